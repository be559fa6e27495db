#!/bin/bash
# A name called out, the teacher calls Roy: "Roy!", spoken slowly by a warm female voice, with a
# touch of room so that it carries across the street. The 5 ms soft start keeps it from clicking.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

espeak-ng -v en-gb+f3 -s 120 -p 58 -a 120 -w "$work/voice.wav" "Roy!"
sox "$work/voice.wav" -r "$KIT_RATE" -b 16 -c 1 "$work/room.wav" lowpass 6000 reverb 18 40 30 remix 1 pad 0.05 0.25 gain -n -3
soft_start "$work/room.wav" "$1" 0.005
