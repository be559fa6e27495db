#!/bin/bash
# Munching, a 2 s loop of four chews (two a second). Each chew is a crisp bite of band-passed
# noise that crackles (fast tremolo) and dies away in 0.2 s, over a soft, low, wet squelch;
# every chew starts and ends inside the loop, in silence, so the seam has no step.
# Baked: -19.1 LUFS integrated (the peak ceiling stops it there), -1.1 dBTP true peak, 2.000 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

loop=2.0
parts=()
k=0
# start, band of the crunch, level of the crunch
while read -r start band level; do
  # shellcheck disable=SC2086  # the band is two words on purpose
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/crunch$k.wav" synth 0.2 whitenoise sinc $band \
    tremolo 55 70 fade q 0.006 0.2 0.16 gain "$level" pad "$start"
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/squelch$k.wav" synth 0.16 brownnoise lowpass 500 \
    synth 0.16 sine amod 9 fade q 0.02 0.16 0.1 gain -4 pad "$(echo "$start + 0.12" | bc)"
  parts+=("$work/crunch$k.wav" "$work/squelch$k.wav")
  k=$((k + 1))
done <<'CHEWS'
0.03 1400-5200 0
0.53 1200-4600 -2
1.03 1500-5600 -1
1.53 1100-4400 -3
CHEWS
silence "$loop" "$work/base.wav"
sox -m "$work/base.wav" "${parts[@]}" "$1" trim 0 "$loop" gain -n -3
