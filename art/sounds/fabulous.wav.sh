#!/bin/bash
# The teacher's praise "Fabulous!": espeak-ng's English voice in a female variant, slow, warm and
# a little high, with a touch of room. The 5 ms soft start keeps it from clicking.
# Baked: -18.0 LUFS integrated, -2.0 dBTP true peak, 1.444 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

espeak-ng -v en-us+f3 -s 125 -p 62 -a 120 -w "$work/voice.wav" "Fabulous!"
sox "$work/voice.wav" -r "$KIT_RATE" -b 16 -c 1 "$work/shaped.wav" highpass 120 reverb 12 50 20 remix 1 gain -n -3
soft_start "$work/shaped.wav" "$1" 0.005
