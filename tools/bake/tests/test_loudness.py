import subprocess
import tempfile
import unittest
from pathlib import Path

from bake.loudness import HEADER, measure, update_table


class LoudnessTable(unittest.TestCase):
    def test_baking_some_sounds_rewrites_only_their_rows_and_keeps_them_sorted(self):
        with tempfile.TemporaryDirectory() as folder:
            table = Path(folder) / "loudness.tsv"
            table.write_text("\t".join(HEADER) + "\n"
                             "bg01.mp3\t-18.0\t-5.0\t32.000\n"
                             "ok male.mp3\t-18.2\t-2.0\t0.800\n"
                             "tap.mp3\t-30.0\t-9.0\t0.100\n")
            update_table(table, {"tap.mp3": (-18.04, -3.06, 0.2), "another.wav": (-17.5, -1.5, 2.0)})
            self.assertEqual(table.read_text().splitlines(), [
                "file\tintegrated_lufs\ttrue_peak_dbtp\tseconds",
                "another.wav\t-17.5\t-1.5\t2.000",
                "bg01.mp3\t-18.0\t-5.0\t32.000",
                "ok male.mp3\t-18.2\t-2.0\t0.800",
                "tap.mp3\t-18.0\t-3.1\t0.200",
            ])

    def test_a_new_table_gets_its_header(self):
        with tempfile.TemporaryDirectory() as folder:
            table = Path(folder) / "loudness.tsv"
            update_table(table, {"tap.mp3": (-18, -3, 0.2)})
            self.assertEqual(table.read_text(), "\t".join(HEADER) + "\ntap.mp3\t-18.0\t-3.0\t0.200\n")


class ShortEffects(unittest.TestCase):
    def tone(self, folder, seconds):
        path = Path(folder) / ("tone-%s.wav" % seconds)
        subprocess.run(["sox", "-R", "-n", "-r", "44100", "-b", "16", "-c", "1", str(path),
                        "synth", str(seconds), "sine", "1000", "vol", "0.25"], check=True)
        return path

    def test_a_short_effect_measures_as_loud_as_the_same_sound_held(self):
        with tempfile.TemporaryDirectory() as folder:
            short, _, short_seconds = measure(self.tone(folder, 0.2))
            held, _, _ = measure(self.tone(folder, 4))
        self.assertAlmostEqual(short_seconds, 0.2)
        self.assertAlmostEqual(short, held, delta=0.5)


if __name__ == "__main__":
    unittest.main()
