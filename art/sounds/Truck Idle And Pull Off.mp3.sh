#!/bin/bash
# The bus engine, 5 s (as long as the bus takes to start and drive off): a diesel idle chugging for a little over a second, then the revs rise
# as the bus pulls away and the rumble fades into the distance. A sawtooth throb (the
# cylinders firing, with a 14 Hz flutter) over low brown noise, all below 700 Hz so it stays
# soft; the 10 ms soft start keeps it from clicking.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/idle.wav" synth 1.3 sawtooth 36 tremolo 14 60
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/pull.wav" synth 3.7 sawtooth 36:78 tremolo 22 45
sox "$work/idle.wav" "$work/pull.wav" "$work/engine.wav" splice -q 1.3,0.06
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/rumble.wav" synth 5.06 brownnoise lowpass 300 gain -6
sox -m "$work/engine.wav" "$work/rumble.wav" "$work/mix.wav" lowpass 700 lowpass 700 \
  fade q 0 5.0 2.0 trim 0 5.0 gain -n -3
soft_start "$work/mix.wav" "$1" 0.01
