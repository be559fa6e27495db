#!/bin/bash
# Tooth brushing, a 2 s loop of eight scrubbing strokes (four a second), alternating a brighter
# forward stroke and a softer backward one: band-passed noise shaped by a swell and fade per
# stroke. Every stroke starts and ends in silence, so the loop has no step at its seam.
# Baked: -18.0 LUFS integrated, -5.5 dBTP true peak, 2.000 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

strokes=()
for i in 0 1 2 3 4 5 6 7; do
  if [ $((i % 2)) -eq 0 ]; then band="sinc 2200-7500"; level=0; else band="sinc 1600-5500"; level=-3; fi
  # shellcheck disable=SC2086  # the band is two words on purpose
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/stroke$i.wav" synth 0.25 whitenoise $band \
    tremolo 38 35 fade q 0.05 0.25 0.09 gain "$level"
  strokes+=("$work/stroke$i.wav")
done
sox "${strokes[@]}" "$1"
