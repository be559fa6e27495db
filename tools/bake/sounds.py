"""art/sounds/<name>.sh -> assets/sounds/<name>, at the house loudness.

The recipe writes an unnormalised 44.1 kHz 16-bit WAV to its first argument.
The bake measures it, applies one static gain (never a dynamic normaliser, so
that loops stay seamless), encodes to the format the name asks for, decodes
the result and measures it again; those final figures go into the loudness
table.
"""
import os
import shutil
import subprocess
import tempfile
import wave
from pathlib import Path

from .errors import BakeError
from .loudness import measure, restarted_loudness

TARGET_LUFS = -18.0
TOLERANCE_LU = 3.0
PEAK_CEILING_DBTP = -1.0
PEAK_MARGIN_DB = 0.3      # encoding may lift the peak a little
LOUDNESS_SLACK_LU = 0.2   # encoding may lower the loudness a little; closer than this is left alone
CLOSE_TO_CEILING = PEAK_CEILING_DBTP - 0.5
SAMPLE_RATE = 44100
LAME_SETTINGS = ["--silent", "--noreplaygain", "-q", "2", "--cbr", "-b", "128"]
# A recipe that says this makes a sound the game restarts on every finger
# move: it must sound at the house loudness played that way too.
RESTARTED_MARK = "The game restarts this sound on every finger move"


def is_restarted(recipe):
    return RESTARTED_MARK in Path(recipe).read_text(encoding="utf-8")


def run(command, what, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    if result.returncode != 0:
        raise BakeError("%s failed:\n%s%s" % (what, result.stdout[-2000:], result.stderr[-2000:]))


def check_recipe_output(recipe, wav):
    if not wav.exists():
        raise BakeError("%s wrote nothing to its $1" % recipe)
    try:
        with wave.open(str(wav)) as sound:
            rate, width, frames = sound.getframerate(), sound.getsampwidth(), sound.getnframes()
    except (wave.Error, EOFError) as error:
        raise BakeError("%s: its output is not a PCM WAV file: %s" % (recipe, error))
    if rate != SAMPLE_RATE or width != 2 or frames == 0:
        raise BakeError("%s: wrote %d Hz, %d-bit, %d samples; expected %d Hz 16-bit sound"
                        % (recipe, rate, 8 * width, frames, SAMPLE_RATE))


def static_gain(integrated, peak):
    """The one gain that brings the sound to the target, as far as the peak allows."""
    return min(TARGET_LUFS - integrated, PEAK_CEILING_DBTP - PEAK_MARGIN_DB - peak)


def encode(wav, gain, target, work):
    gained = work / "gained.wav"
    run(["sox", "-R", str(wav), "-b", "16", "-e", "signed-integer", str(gained), "gain", "%.2f" % gain],
        "sox gain")
    if target.suffix == ".wav":
        gained.replace(target)
    elif target.suffix == ".mp3":
        run(["lame"] + LAME_SETTINGS + [str(gained), str(target)], "lame")
    else:
        raise BakeError("%s: sounds are baked to .mp3 or .wav only" % target.name)


def decoded(path, work):
    if path.suffix == ".wav":
        return path
    wav = work / "decoded.wav"
    run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", str(path), "-c:a", "pcm_s16le", str(wav)],
        "ffmpeg decode")
    return wav


def bake_sound(job, assets):
    """Bakes one sound; returns its final (integrated LUFS, true peak dBTP, seconds)."""
    target = assets / job.outputs[0]
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="bake-sound-") as folder:
        work = Path(folder)
        raw = work / "recipe.wav"
        environment = dict(os.environ, SOX_OPTS="-R")
        run(["bash", str(job.source), str(raw)], job.source.name, cwd=work, env=environment)
        check_recipe_output(job.source, raw)
        integrated, peak, _ = measure(raw)
        gain = static_gain(integrated, peak)
        partial = work / ("baked" + target.suffix)
        for _ in range(3):
            encode(raw, gain, partial, work)
            figures = measure(decoded(partial, work))
            loudness_error = TARGET_LUFS - figures[0]
            overshoot = figures[1] - PEAK_CEILING_DBTP
            held_by_peak = loudness_error > 0 and figures[1] > CLOSE_TO_CEILING
            if overshoot <= 0 and (abs(loudness_error) <= LOUDNESS_SLACK_LU or held_by_peak):
                break
            gain += min(loudness_error, -overshoot - 0.1)
        if figures[1] > PEAK_CEILING_DBTP:
            raise BakeError("%s: true peak stays above %.1f dBTP" % (job.source, PEAK_CEILING_DBTP))
        if abs(figures[0] - TARGET_LUFS) > TOLERANCE_LU:
            raise BakeError("%s: %.1f LUFS with a %.1f dBTP peak: too peaky for the house loudness; "
                            "soften its loudest moments in the recipe" % (job.source, figures[0], figures[1]))
        if is_restarted(job.source):
            restarted = restarted_loudness(decoded(partial, work), work)
            if abs(restarted - TARGET_LUFS) > TOLERANCE_LU:
                raise BakeError("%s: restarted every 1/60 s it sounds at %.1f LUFS; a sound restarted on every "
                                "move is at full level, with its texture, from its first sample"
                                % (job.source, restarted))
        shutil.move(str(partial), str(target))
    return figures
