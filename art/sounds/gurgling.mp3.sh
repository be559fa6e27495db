#!/bin/bash
# Gargling water, a 2 s loop: a low, rattling water bed (brown noise through a low-pass,
# fluttering 14 times a second, so 28 whole flutters per loop) with small bubbles popping on
# top (short rising tones). The bed is cross-faded over its seam, which falls in a quiet
# trough of the flutter; no bubble crosses it.
# Baked: -18.0 LUFS integrated, -1.2 dBTP true peak, 2.000 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

loop=2.0
fade=0.3
sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/bed.wav" synth "$(echo "$loop + $fade" | bc)" brownnoise \
  highpass 60 lowpass 900 lowpass 900 tremolo 14 95 gain -8 fade t "$fade" 0 "$fade"
seamless_loop "$work/bed.wav" "$loop" "$work/bed-peak.wav"
# tremolo starts on a crest; turning the loop by half a flutter (1575 samples) puts a quiet
# trough on the seam, where an encoder's smearing cannot be heard
sox "$work/bed-peak.wav" "$work/bed-a.wav" trim 1575s
sox "$work/bed-peak.wav" "$work/bed-b.wav" trim 0 1575s
sox "$work/bed-a.wav" "$work/bed-b.wav" "$work/bed-loop.wav"

# bubbles: start time, start and end pitch; all end before the seam
bubbles="0.05 320 640
0.21 380 760
0.34 300 560
0.52 420 820
0.66 340 700
0.81 360 720
0.97 300 600
1.12 440 860
1.26 330 650
1.43 390 780
1.58 310 620
1.74 410 800"
parts=()
k=0
while read -r start low high; do
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/b$k.wav" synth 0.06 sine "$low:$high" fade q 0.004 0.06 0.05 pad "$start"
  parts+=("$work/b$k.wav")
  k=$((k + 1))
done <<< "$bubbles"
silence "$loop" "$work/base.wav"
sox -m "$work/base.wav" "${parts[@]}" "$work/bubbles.wav" trim 0 "$loop"
sox -m -v 0.9 "$work/bed-loop.wav" -v 0.7 "$work/bubbles.wav" "$1" trim 0 "$loop"
