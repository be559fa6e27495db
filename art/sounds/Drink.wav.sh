#!/bin/bash
# Drinking, 1.9 s: three gulps, each a low "glug" (a quick falling tone with a bubble rising
# over it) and a soft swallow of low noise, then a small, pleased sigh of filtered noise.
# Every part fades in and out, so nothing clicks.
# Baked: -18.0 LUFS integrated, -4.4 dBTP true peak, 1.900 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

parts=()
k=0
for start in 0.02 0.5 0.98; do
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/glug$k.wav" synth 0.12 sine 420:170 fade q 0.008 0.12 0.07 pad "$start"
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/bubble$k.wav" synth 0.05 sine 700:1300 fade q 0.005 0.05 0.03 \
    gain -8 pad "$(echo "$start + 0.06" | bc)"
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/swallow$k.wav" synth 0.18 brownnoise lowpass 350 \
    fade q 0.03 0.18 0.12 gain -6 pad "$(echo "$start + 0.14" | bc)"
  parts+=("$work/glug$k.wav" "$work/bubble$k.wav" "$work/swallow$k.wav")
  k=$((k + 1))
done
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/sigh.wav" synth 0.45 pinknoise bandpass 900 400h \
  fade q 0.08 0.45 0.3 gain -10 pad 1.42
parts+=("$work/sigh.wav")
silence 1.9 "$work/base.wav"
sox -m "$work/base.wav" "${parts[@]}" "$work/mix.wav" trim 0 1.9 gain -n -3
soft_start "$work/mix.wav" "$1" 0.005
