"""Loudness measurement (EBU R 128, ffmpeg's ebur128 filter) and the
loudness table art/sounds/loudness.tsv.

Short effects: an integrated figure needs 400 ms blocks of sound, so a sound
shorter than SHORT_SECONDS is measured as it would sound repeated back to back
for at least TILE_SECONDS. Its figure is the loudness of the effect while it
sounds, and the same target applies.
"""
import fcntl
import math
import re
import subprocess
import wave

from .errors import BakeError

SHORT_SECONDS = 1.0
TILE_SECONDS = 3.0
# A sound that the game restarts on every frame of a finger move is heard as
# its first 1/60 s over and over.
RESTART_SECONDS = 1 / 60
RESTARTED_RUN_SECONDS = 2.0
HEADER = ("file", "integrated_lufs", "true_peak_dbtp", "seconds")


def seconds_of(wav):
    with wave.open(str(wav)) as sound:
        return sound.getnframes() / sound.getframerate()


def ebur128(path, repeats=0):
    """(integrated LUFS, true peak dBTP) of a sound file, played 1 + repeats times."""
    command = ["ffmpeg", "-nostdin", "-nostats", "-hide_banner", "-stream_loop", str(repeats),
               "-i", str(path), "-af", "ebur128=peak=true", "-f", "null", "-"]
    result = subprocess.run(command, capture_output=True, text=True)
    summary = result.stderr.rsplit("Summary:", 1)[-1]
    integrated = re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary)
    peak = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    if result.returncode != 0 or not integrated or not peak:
        raise BakeError("ffmpeg could not measure %s:\n%s" % (path, result.stderr[-2000:]))
    return float(integrated.group(1)), float(peak.group(1))


def measure(wav):
    """(integrated LUFS by the house rule, true peak dBTP, seconds) of a WAV file."""
    seconds = seconds_of(wav)
    _, peak = ebur128(wav)
    repeats = math.ceil(TILE_SECONDS / seconds) - 1 if 0 < seconds < SHORT_SECONDS else 0
    integrated, _ = ebur128(wav, repeats)
    return integrated, peak, seconds


def restarted_loudness(wav, work):
    """Integrated LUFS of a WAV as the game plays it when it restarts it on
    every frame: its first 1/60 s, again and again for two seconds."""
    with wave.open(str(wav)) as sound:
        params = sound.getparams()
        head = sound.readframes(round(sound.getframerate() * RESTART_SECONDS))
    restarted = work / "restarted.wav"
    with wave.open(str(restarted), "wb") as out:
        out.setparams(params)
        out.writeframes(head * round(RESTARTED_RUN_SECONDS / RESTART_SECONDS))
    integrated, _ = ebur128(restarted)
    return integrated


def format_row(name, integrated, peak, seconds):
    return "%s\t%.1f\t%.1f\t%.3f" % (name, integrated, peak, seconds)


def update_table(table, rows):
    """Replaces the rows of the named files (name -> (integrated, peak, seconds))
    and keeps every other row; rows stay sorted by file name. Locked, since
    several artists bake into one table."""
    table.touch()
    with open(table, "r+", encoding="utf-8") as handle:
        fcntl.flock(handle, fcntl.LOCK_EX)
        kept = {}
        for line in handle.read().splitlines():
            fields = line.split("\t")
            if line and tuple(fields) != HEADER:
                kept[fields[0]] = line
        for name, figures in rows.items():
            kept[name] = format_row(name, *figures)
        handle.seek(0)
        handle.truncate()
        handle.write("\n".join(["\t".join(HEADER)] + [kept[name] for name in sorted(kept)]) + "\n")
