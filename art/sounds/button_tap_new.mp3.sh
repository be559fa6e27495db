#!/bin/bash
# The button tap: a soft, bright "bloop" of 0.2 s, a tone rising from 660 to
# 1320 Hz with a quieter octave above, dying away quickly. The 4 ms soft start
# keeps it from clicking.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/tone.wav" synth 0.2 sine 660:1320 sine 1320:2640 \
  remix 1v0.8,2v0.2 fade l 0 0.2 0.19 gain -3
soft_start "$work/tone.wav" "$1" 0.004
