#!/bin/bash
# A campfire burning, a 4 s loop: the soft roar of the flames (brown noise, lows and highs taken
# off, flickering slowly) under a quiet flame hiss, with the wood's crackle on top: short pops of
# band-passed noise, small bright ones and now and then a deeper snap, at uneven times drawn
# from a fixed seed. The bed is built one pass plus a quarter-sine tail and folded over its seam;
# the pops that ring past the end land again at the start.
# Baked: -19.0 LUFS integrated, -1.1 dBTP true peak, 4.000 s (the crackle's peaks hold it a little under -18).
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

loop=4.0
tail=0.5
total=$(echo "$loop + $tail" | bc)

sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/roar.wav" synth "$total" brownnoise highpass 90 lowpass 700 \
  tremolo 1.5 30 tremolo 0.5 20 fade q "$tail" 0 "$tail"
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/hiss.wav" synth "$total" pinknoise sinc 1800-6000 \
  tremolo 3 40 fade q "$tail" 0 "$tail" gain -24
sox -m -v 1 "$work/roar.wav" -v 1 "$work/hiss.wav" "$work/bed.wav"

# The crackle: silence and pops one after another until past the loop's end.
RANDOM=2718
parts=()
at=0
i=0
while [ "$(echo "$at < $loop" | bc)" -eq 1 ]; do
  gap=$(printf '0.%03d' $((30 + RANDOM % 220)))
  silence "$gap" "$work/gap$i.wav"
  if [ $((RANDOM % 7)) -eq 0 ]; then
    # a deeper snap: two quick clicks of lower noise
    length=0.030
    sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/pop$i.wav" synth "$length" whitenoise sinc 250-3200 \
      tremolo 70 90 fade h 0.0008 "$length" 0.026 gain 3
  else
    length=$(printf '0.%03d' $((6 + RANDOM % 10)))
    low=$((1200 + RANDOM % 1500))
    sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/pop$i.wav" synth "$length" whitenoise sinc "$low-8000" \
      fade h 0.0005 "$length" "$(echo "$length - 0.001" | bc)" gain -$((2 + RANDOM % 7))
  fi
  parts+=("$work/gap$i.wav" "$work/pop$i.wav")
  at=$(echo "$at + $gap + $length" | bc)
  i=$((i + 1))
done
silence "$tail" "$work/end.wav"
sox "${parts[@]}" "$work/end.wav" "$work/crackle.wav"
sox "$work/crackle.wav" "$work/crackle-cut.wav" trim 0 "$total"

sox -m -v 1 "$work/bed.wav" -v 0.8 "$work/crackle-cut.wav" "$work/pass.wav" gain -n -3
seamless_loop "$work/pass.wav" "$loop" "$1"
