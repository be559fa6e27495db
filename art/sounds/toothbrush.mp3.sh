#!/bin/bash
# Tooth brushing, a 2 s loop of eight scrubbing strokes (four a second): a softer backward stroke
# and a brighter forward one in turn, band-passed noise with a fast bristle flutter, over a
# steady quieter bed of the same scrub so that the loop never drops out.
# The game restarts this sound on every finger move, so it is heard as its first 1/60 s over
# and over: each stroke therefore starts at its full level and only dies away in its last 40 ms,
# with no fade-in; the softer stroke comes first, so that the restarted sound is no louder than
# the loop; the flutter (60 Hz) completes a cycle within the first 16 ms. The strokes
# and the bed are continuous noise, so the loop's seam is a stroke's start like any other.
# Baked: -18.0 LUFS integrated, -7.7 dBTP true peak, 2.000 s; restarted every 1/60 s, -16.5 LUFS.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

strokes=()
for i in 0 1 2 3 4 5 6 7; do
  if [ $((i % 2)) -eq 1 ]; then band="sinc 2200-7500"; level=0; else band="sinc 1600-5500"; level=-2; fi
  # shellcheck disable=SC2086  # the band is two words on purpose
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/stroke$i.wav" synth 0.25 whitenoise $band \
    tremolo 60 30 fade q 0 0.25 0.04 gain "$level"
  strokes+=("$work/stroke$i.wav")
done
sox "${strokes[@]}" "$work/strokes.wav"
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/bed.wav" synth 2 whitenoise sinc 1800-6500 tremolo 60 30 gain -6
sox -m "$work/strokes.wav" "$work/bed.wav" "$1" gain -n -3
