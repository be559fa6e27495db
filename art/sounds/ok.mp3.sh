#!/bin/bash
# A girl's answer to her name: a bright, happy "Okay!", spoken by a high female voice.
# The 5 ms soft start keeps it from clicking.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

espeak-ng -v en-gb+f4 -s 135 -p 85 -a 120 -w "$work/voice.wav" "Okay!"
sox "$work/voice.wav" -r "$KIT_RATE" -b 16 -c 1 "$work/room.wav" lowpass 7000 reverb 12 40 25 remix 1 pad 0.03 0.2 gain -n -3
soft_start "$work/room.wav" "$1" 0.005
