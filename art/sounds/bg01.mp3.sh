#!/bin/bash
# The title music: a cheerful, gentle 32 s loop in C major at 120 beats a
# minute. A bell-like melody over plucked broken chords, a soft bass and a
# light beat (kick, hand clap, shaker), with a little room reverb whose tail
# is folded back onto the start so that the loop has no seam.
set -euo pipefail
. "$(dirname "$0")/../../tools/bake/sound-kit.sh"
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

BEAT=0.5
BARS=16
LOOP_SECONDS=32

declare -A SEMITONE=(  # from A4 = 440 Hz
  [F2]=-28 [G2]=-26 [A2]=-24 [C3]=-21 [D3]=-19 [E3]=-17 [F3]=-16 [G3]=-14 [A3]=-12 [B3]=-10
  [C4]=-9 [D4]=-7 [E4]=-5 [F4]=-4 [G4]=-2 [A4]=0 [B4]=2
  [C5]=3 [D5]=5 [E5]=7 [F5]=8 [G5]=10 [A5]=12)

CHORDS=(C G Am F C F G C C G Am F C F G C)
declare -A ARPEGGIO=(
  [C]="C4 E4 G4 E4 C5 G4 E4 G4" [G]="G3 B3 D4 B3 G4 D4 B3 D4"
  [Am]="A3 C4 E4 C4 A4 E4 C4 E4" [F]="F3 A3 C4 A3 F4 C4 A3 C4")
declare -A BASS=([C]="C3:2 G2:2" [G]="G2:2 D3:2" [Am]="A2:2 E3:2" [F]="F2:2 C3:2")
MELODY=(
  "G4:1 C5:1 E5:1 G5:1" "F5:1 E5:1 D5:2" "C5:1 E5:1 A5:1 G5:1" "F5:1 E5:0.5 D5:0.5 C5:2"
  "E5:1 G5:1 E5:1 C5:1" "D5:1 F5:1 A5:2" "G5:1 F5:0.5 E5:0.5 D5:1 B4:1" "C5:3 R:1"
  "E5:0.5 F5:0.5 G5:1 G5:1 E5:1" "D5:0.5 E5:0.5 F5:1 D5:2" "E5:1 A5:1 G5:1 E5:1" "F5:1 A5:1 G5:2"
  "G5:1 E5:1 C5:1 E5:1" "F5:1 A5:1 G5:1 F5:1" "E5:1 D5:1 F5:0.5 E5:0.5 D5:1" "C5:2 R:2")
# An eighth-note grid per bar: x sounds, . rests.
KICK="x...x..."
CLAP="..x...x."
SHAKER=".x.x.x.x"

seconds() { awk -v beats="$1" -v beat="$BEAT" 'BEGIN { print beats * beat }'; }

# sound INSTRUMENT NOTE BEATS: prints the path of that sound, made once.
sound() {
  local instrument=$1 note=$2 beats=$3
  local file="$work/$instrument-$note-$beats.wav" length
  if [ ! -e "$file" ]; then
    length=$(seconds "$beats")
    local base=(sox -n -r 44100 -b 16 -c 1 "$file" synth "$length")
    local s=${SEMITONE[$note]:-0}
    case $instrument in
      rest)   "${base[@]}" sine 0 vol 0 ;;
      bell)   "${base[@]}" sine "%$s" sine "%$((s + 12))" remix 1v0.85,2v0.15 \
                fade q 0.01 "$length" "$(awk -v l="$length" 'BEGIN { print l * 0.85 }')" ;;
      pluck)  "${base[@]}" pluck "%$s" fade q 0.004 "$length" 0.06 ;;
      bass)   "${base[@]}" sine "%$s" fade q 0.02 "$length" 0.15 ;;
      kick)   "${base[@]}" sine 110:45 fade q 0.002 "$length" 0.2 ;;
      clap)   "${base[@]}" pinknoise gain -6 highpass 1200 lowpass 5000 fade q 0.002 "$length" 0.2 ;;
      shaker) "${base[@]}" whitenoise gain -6 highpass 6000 fade q 0.004 "$length" 0.14 ;;
    esac
  fi
  echo "$file"
}

# track NAME FILE...: joins the sounds end to end.
track() { local name=$1; shift; sox "$@" "$work/$name.wav"; }

melody=() arpeggio=() bass=() kick=() clap=() shaker=()
for ((bar = 0; bar < BARS; bar++)); do
  chord=${CHORDS[$bar]}
  for event in ${MELODY[$bar]}; do
    note=${event%%:*} beats=${event##*:}
    if [ "$note" = R ]; then melody+=("$(sound rest R "$beats")"); else melody+=("$(sound bell "$note" "$beats")"); fi
  done
  for note in ${ARPEGGIO[$chord]}; do arpeggio+=("$(sound pluck "$note" 0.5)"); done
  for event in ${BASS[$chord]}; do bass+=("$(sound bass "${event%%:*}" "${event##*:}")"); done
  for ((slot = 0; slot < 8; slot++)); do
    for part in kick clap shaker; do
      pattern=${part^^}
      if [ "${!pattern:$slot:1}" = x ]; then instrument=$part; else instrument=rest; fi
      eval "$part+=(\"\$(sound $instrument R 0.5)\")"
    done
  done
done
track melody "${melody[@]}"
track arpeggio "${arpeggio[@]}"
track bass "${bass[@]}"
track kick "${kick[@]}"
track clap "${clap[@]}"
track shaker "${shaker[@]}"

sox -m -v 0.3 "$work/melody.wav" -v 0.22 "$work/arpeggio.wav" -v 0.28 "$work/bass.wav" \
  -v 0.28 "$work/kick.wav" -v 0.5 "$work/clap.wav" -v 0.2 "$work/shaker.wav" "$work/dry.wav"
# One pass plus two seconds for the reverb to ring out, then the tail goes round.
sox "$work/dry.wav" "$work/wet.wav" gain -4 pad 0 2 reverb 25 50 60 gain -n -3
seamless_loop "$work/wet.wav" "$LOOP_SECONDS" "$out"
