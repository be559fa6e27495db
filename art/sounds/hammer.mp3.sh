#!/bin/bash
# A friendly hammer blow, 0.35 s: a short wooden "tok" (a low thump of 180 Hz falling to 90 Hz
# under a brief band of knock noise) with a small metallic ring of 1.9 kHz dying away. Soft at
# the edges: a 3 ms fade-in, no harsh click.
# Baked: -18.0 LUFS integrated, -7.1 dBTP true peak, 0.350 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/thump.wav" synth 0.25 sine 180:90 fade q 0.002 0.25 0.22
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/knock.wav" synth 0.06 pinknoise sinc 400-3000 fade q 0.001 0.06 0.05 gain -4
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/ring.wav" synth 0.35 sine 1900 sine 2870 remix 1v0.7,2v0.3 \
  fade q 0.002 0.35 0.33 gain -14
silence 0.35 "$work/base.wav"
sox -m "$work/base.wav" "$work/thump.wav" "$work/knock.wav" "$work/ring.wav" "$work/mix.wav" gain -n -3
soft_start "$work/mix.wav" "$1" 0.003
