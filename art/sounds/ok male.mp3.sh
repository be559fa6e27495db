#!/bin/bash
# A boy's answer to his name: a cheerful "Okay!", spoken by a young male voice (a male
# voice pitched up). The 5 ms soft start keeps it from clicking.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

espeak-ng -v en-gb+m3 -s 135 -p 80 -a 120 -w "$work/voice.wav" "Okay!"
sox "$work/voice.wav" -r "$KIT_RATE" -b 16 -c 1 "$work/room.wav" lowpass 6500 reverb 12 40 25 remix 1 pad 0.03 0.2 gain -n -3
soft_start "$work/room.wav" "$1" 0.005
