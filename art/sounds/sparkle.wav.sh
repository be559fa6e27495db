#!/bin/bash
# Success twinkle, 0.9 s: a quick rising arpeggio of four bell-like notes (C6 E6 G6 C7), each
# with a quiet octave partial and a fast decay, over a faint shimmer; a little reverb lets it
# sparkle out. The 5 ms soft start keeps the first note from clicking.
# Baked: -18.0 LUFS integrated, -7.0 dBTP true peak, 0.900 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

notes=(1046.5 1318.5 1568.0 2093.0)
parts=()
for i in "${!notes[@]}"; do
  f=${notes[$i]}
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/note$i.wav" synth 0.45 sine "$f" sine "$(echo "$f * 2.01" | bc)" \
    remix 1v0.8,2v0.2 fade q 0.004 0.45 0.41 pad "$(echo "$i * 0.07" | bc)"
  parts+=("$work/note$i.wav")
done
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/shimmer.wav" synth 0.6 sine 4186 tremolo 18 70 fade q 0.05 0.6 0.4 \
  gain -14 pad 0.1
silence 0.9 "$work/base.wav"
sox -m "$work/base.wav" "${parts[@]}" "$work/shimmer.wav" "$work/mix.wav" reverb 25 50 40 remix 1 fade q 0 0.9 0.3
soft_start "$work/mix.wav" "$1" 0.005
