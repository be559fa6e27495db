#!/bin/bash
# A fish caught, 0.6 s: a soft watery splash (pink noise, band-passed, dying away fast), a
# round "bloop" that slides down from 700 to 260 Hz as the fish flops, and two small drops
# after it. The 5 ms soft start keeps the splash from clicking.
# Baked: -18.0 LUFS integrated, -5.5 dBTP true peak, 0.600 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/splash.wav" synth 0.35 pinknoise \
  sinc 400-5000 fade q 0.004 0.35 0.3 gain -4
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/bloop.wav" synth 0.16 sine 700:260 \
  fade q 0.004 0.16 0.1 gain -2 pad 0.03
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/drop1.wav" synth 0.07 sine 1400:2200 \
  fade q 0.003 0.07 0.05 gain -9 pad 0.3
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/drop2.wav" synth 0.06 sine 1700:2600 \
  fade q 0.003 0.06 0.045 gain -11 pad 0.42
silence 0.6 "$work/base.wav"
sox -m "$work/base.wav" "$work/splash.wav" "$work/bloop.wav" "$work/drop1.wav" "$work/drop2.wav" "$work/mix.wav" \
  reverb 20 50 30 remix 1 trim 0 0.6 fade q 0 0.6 0.15 gain -n -3
soft_start "$work/mix.wav" "$1" 0.005
