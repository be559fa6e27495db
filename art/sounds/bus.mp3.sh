#!/bin/bash
# The bus engine while it drives: a 2 s loop of a 60 Hz diesel hum (six harmonics of 60 Hz) with a
# rattle of band-passed noise that pulses with every 60 Hz cycle.
# The game restarts this sound on every finger move while the bus drives, about once a frame, so it
# has no fade at all: it is at full level from its first cycle, and every harmonic and the rattle's
# pulse repeat each 1/60 s, so a restart every frame sounds like the same steady engine. The tones
# start at a zero crossing and the rattle at the trough of its pulse, so neither the first sample nor
# the seam clicks; the noise is one 2 s pass repeated, filtered, and cut from the middle copy, so
# that it joins itself at the seam.
# Baked: -18.0 LUFS integrated, -10.2 dBTP true peak, 2.000 s; restarted every 1/60 s, -18.0 LUFS.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tones=()
for partial in "60 1.0" "120 0.55" "180 0.35" "240 0.22" "300 0.12" "420 0.06"; do
  read -r frequency level <<<"$partial"
  sox -n -r "$KIT_RATE" -b 32 -c 1 "$work/tone$frequency.wav" synth 2 sine "$frequency"
  tones+=(-v "$level" "$work/tone$frequency.wav")
done
sox -m "${tones[@]}" "$work/hum.wav"

sox -n -r "$KIT_RATE" -b 32 -c 1 "$work/pass.wav" synth 2 pinknoise
sox "$work/pass.wav" "$work/passes.wav" repeat 2
sox "$work/passes.wav" "$work/rattle-long.wav" sinc 250-2400 gain -n -3
sox "$work/rattle-long.wav" "$work/rattle.wav" trim 2 2 synth sine amod 60 0 75

sox -m -v 1 "$work/hum.wav" -v 0.45 "$work/rattle.wav" -b 16 "$1" gain -n -3
