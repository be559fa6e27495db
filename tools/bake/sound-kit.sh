# Helpers for the sound recipes under art/sounds/. A recipe sources this file:
#   . "$(dirname "$0")/../../tools/bake/sound-kit.sh"
# and then writes its unnormalised 44.1 kHz 16-bit WAV to "$1".

# Repeatable: sox seeds its noise and dither the same way on every run.
export SOX_OPTS="-R"

KIT_RATE=44100

# silence SECONDS OUT: a mono WAV of silence, the base that events are mixed onto.
silence() {
  sox -n -r "$KIT_RATE" -b 16 -c 1 "$2" trim 0 "$1"
}

# soft_start IN OUT [SECONDS]: fades the start in (5 ms unless given), so an
# effect never starts with a click.
soft_start() {
  sox "$1" "$2" fade t "${3:-0.005}"
}

# seamless_loop IN SECONDS OUT: cuts IN to SECONDS and mixes everything that
# rings on after SECONDS (echoes, reverb, long notes) back onto the start. A
# loop built so sounds the same on every pass and has no step at its seam, as
# long as IN was made by rendering one pass plus its tail.
seamless_loop() {
  local in=$1 seconds=$2 out=$3 work
  work=$(mktemp -d)
  sox "$in" "$work/head.wav" trim 0 "$seconds"
  sox "$in" "$work/tail.wav" trim "$seconds"
  if [ "$(soxi -s "$work/tail.wav")" -gt 0 ]; then
    sox -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" "$out"
  else
    cp "$work/head.wav" "$out"
  fi
  rm -r "$work"
}
