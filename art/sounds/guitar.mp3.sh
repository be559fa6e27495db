#!/bin/bash
# The teacher's guitar for the sing-along: an 8 s loop of four bars at 120 beats a minute, in C major
# like the title music, the chords C, Am, F and G, each bar strummed on an eighth-note grid as down,
# rest, down, up, up, down, up, rest (the down strums stronger). Each strum is its five or six strings
# plucked a few milliseconds apart, low to high going down and high to low going up, ringing over the
# next; a little room reverb's tail is folded back onto the start so that the loop has no seam.
# Baked: -18.0 LUFS integrated, -4.1 dBTP true peak, 8.000 s.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

EIGHTH=0.25
BARS=4
LOOP_SECONDS=8
CHORDS=(C Am F G)
declare -A STRINGS=(  # semitones from A4 = 440 Hz, lowest string first
  [C]="-21 -17 -14 -9 -5" [Am]="-24 -17 -12 -9 -5" [F]="-28 -21 -16 -12 -9 -4"
  [G]="-26 -22 -19 -14 -10 -2")
# One bar of strums: D down, U up, . rest; down strums are louder.
PATTERN="D.DUUDU."
STRING_GAP=0.012
RING=1.2

# strum CHORD DIRECTION: a strum's WAV, made once.
strum() {
  local chord=$1 direction=$2 file="$work/strum-$1-$2.wav"
  if [ ! -e "$file" ]; then
    local notes=(${STRINGS[$chord]}) parts=() i n note level
    n=${#notes[@]}
    for ((i = 0; i < n; i++)); do
      if [ "$direction" = D ]; then note=${notes[$i]}; level=1.0; else note=${notes[$((n - 1 - i))]}; level=0.6; fi
      sox -n -r "$KIT_RATE" -b 16 -c 1 "$work/s$i.wav" synth "$RING" pluck "%$note" \
        fade q 0.002 "$RING" 0.5 vol "$level" pad "$(awk -v i="$i" -v g="$STRING_GAP" 'BEGIN { print i * g }')"
      parts+=("$work/s$i.wav")
    done
    sox -m "${parts[@]}" "$file" vol 0.4
  fi
  echo "$file"
}

# Every strum laid on one eighth-note grid, each allowed to ring over the next.
events=()
for ((bar = 0; bar < BARS; bar++)); do
  chord=${CHORDS[$bar]}
  for ((slot = 0; slot < 8; slot++)); do
    kind=${PATTERN:$slot:1}
    [ "$kind" = . ] && continue
    start=$(awk -v b="$bar" -v s="$slot" -v e="$EIGHTH" 'BEGIN { print (b * 8 + s) * e }')
    sox "$(strum "$chord" "$kind")" "$work/event-$bar-$slot.wav" pad "$start"
    events+=("$work/event-$bar-$slot.wav")
  done
done
sox -m "${events[@]}" "$work/dry.wav" gain -n -6
# One pass plus the ring and the reverb's tail, which then goes round to the start.
sox "$work/dry.wav" "$work/wet.wav" pad 0 2 reverb 20 50 50 gain -n -3
seamless_loop "$work/wet.wav" "$LOOP_SECONDS" "$out"
