#!/bin/bash
# Success star, 1.2 s: a bright "ta-da" chime, a major triad (G5 B5 D6) struck together and
# then its octave (G6), each a bell of sine partials with a quick decay, over a soft rising
# shimmer; a little reverb lets it ring out. The 5 ms soft start keeps it from clicking.
# Baked: -18.0 LUFS integrated, -6.7 dBTP true peak, 1.200 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bell() { # bell FREQUENCY START SECONDS OUT
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$4" synth "$3" sine "$1" sine "$(echo "$1 * 2.76" | bc)" \
    remix 1v0.85,2v0.15 fade q 0.004 "$3" "$(echo "$3 - 0.05" | bc)" pad "$2"
}
bell 783.99 0 0.7 "$work/g.wav"
bell 987.77 0 0.7 "$work/b.wav"
bell 1174.66 0 0.7 "$work/d.wav"
bell 1567.98 0.18 0.9 "$work/g2.wav"
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/shimmer.wav" synth 0.8 sine 3000:5200 tremolo 22 60 \
  fade q 0.1 0.8 0.5 gain -16 pad 0.15
silence 1.2 "$work/base.wav"
sox -m "$work/base.wav" "$work/g.wav" "$work/b.wav" "$work/d.wav" "$work/g2.wav" "$work/shimmer.wav" \
  "$work/mix.wav" reverb 30 50 50 remix 1 fade q 0 1.2 0.35 gain -n -3
soft_start "$work/mix.wav" "$1" 0.005
