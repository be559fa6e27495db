#!/bin/bash
# A running shower, a 3 s loop: a steady hiss of falling water (pink noise, lows and highest
# highs taken off, a slow gentle swell) with the patter of drops on the tray (soft band-passed
# noise ticks) on top. Built one pass plus a tail and cross-faded over its seam.
# Baked: -18.0 LUFS integrated, -7.0 dBTP true peak, 3.000 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

loop=3.0
fade=0.4
total=$(echo "$loop + $fade" | bc)
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/hiss.wav" synth "$total" pinknoise highpass 350 lowpass 8000 \
  tremolo 0.6667 12 fade t "$fade" 0 "$fade"
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/patter.wav" synth "$total" whitenoise sinc 900-3000 \
  tremolo 23 60 tremolo 7 40 fade t "$fade" 0 "$fade" gain -6
sox -m "$work/hiss.wav" "$work/patter.wav" "$work/pass.wav"
seamless_loop "$work/pass.wav" "$loop" "$1"
