#!/bin/bash
# A tool slides back to its place, 0.45 s: a soft downward "whoop" (a tone gliding from 900 to
# 380 Hz with a quiet fifth above) that lands on a gentle wooden tap. The 5 ms soft start keeps
# it from clicking.
# Baked: -18.0 LUFS integrated, -11.4 dBTP true peak, 0.450 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/glide.wav" synth 0.32 sine 900:380 sine 1350:570 \
  remix 1v0.8,2v0.2 fade q 0.02 0.32 0.12
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/tap.wav" synth 0.12 sine 260:200 fade q 0.002 0.12 0.1 gain -3 pad 0.3
silence 0.45 "$work/base.wav"
sox -m "$work/base.wav" "$work/glide.wav" "$work/tap.wav" "$work/mix.wav" gain -n -3
soft_start "$work/mix.wav" "$1" 0.005
