#!/bin/bash
# Something put in its place, 0.5 s: a soft cloth-and-wood "thup" (a short low thump with a
# brush of filtered noise) followed by two bright rising notes (E6, A6) that say "there!". The
# 5 ms soft start keeps it from clicking.
# Baked: -18.0 LUFS integrated, -9.8 dBTP true peak, 0.500 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/thump.wav" synth 0.14 sine 220:120 fade q 0.003 0.14 0.12
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/brush.wav" synth 0.08 pinknoise sinc 600-4000 fade q 0.01 0.08 0.06 gain -8
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/note1.wav" synth 0.18 sine 1318.5 fade q 0.004 0.18 0.15 gain -5 pad 0.12
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/note2.wav" synth 0.22 sine 1760 fade q 0.004 0.22 0.19 gain -5 pad 0.24
silence 0.5 "$work/base.wav"
sox -m "$work/base.wav" "$work/thump.wav" "$work/brush.wav" "$work/note1.wav" "$work/note2.wav" "$work/mix.wav" \
  reverb 15 50 30 remix 1 gain -n -3
soft_start "$work/mix.wav" "$1" 0.005
