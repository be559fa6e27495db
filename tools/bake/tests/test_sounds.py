import subprocess
import tempfile
import unittest
import wave
from pathlib import Path

import numpy

from bake.errors import BakeError
from bake.loudness import measure, restarted_loudness
from bake.sounds import PEAK_CEILING_DBTP, RESTARTED_MARK, TARGET_LUFS, TOLERANCE_LU, bake_sound, decoded, \
    is_restarted, static_gain
from bake.sources import Job

KIT = Path(__file__).resolve().parents[1] / "sound-kit.sh"
PROJECT = Path(__file__).resolve().parents[3]


def samples(path):
    with wave.open(str(path)) as sound:
        return numpy.frombuffer(sound.readframes(sound.getnframes()), dtype=numpy.int16).astype(float)


class Gain(unittest.TestCase):
    def test_the_gain_reaches_the_target_unless_the_peak_stops_it(self):
        self.assertAlmostEqual(static_gain(-30, -20), 12)
        self.assertLess(static_gain(-30, -5) + -5, PEAK_CEILING_DBTP)


class BakingASound(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        self.assets = self.root / "assets"

    def tearDown(self):
        self.folder.cleanup()

    def recipe(self, name, body):
        path = self.root / (name + ".sh")
        path.write_text("set -eu\n. '%s'\n%s\n" % (KIT, body))
        return path

    def test_a_quiet_recipe_comes_out_at_the_house_loudness_with_one_static_gain(self):
        # a tone that swells and dies away: a dynamic normaliser would flatten it, one gain keeps its shape
        recipe = self.recipe("swell.wav", 'sox -n -r 44100 -b 16 -c 1 "$1" synth 3 sine 440 vol 0.05 fade t 1 3 1.5')
        integrated, peak, seconds = bake_sound(Job("sound", recipe, ("sounds/swell.wav",)), self.assets)
        baked = self.assets / "sounds" / "swell.wav"
        self.assertAlmostEqual(integrated, TARGET_LUFS, delta=0.5)
        self.assertLessEqual(peak, PEAK_CEILING_DBTP)
        self.assertAlmostEqual(seconds, 3.0)
        self.assertEqual((integrated, peak, seconds), measure(baked))

        source = self.root / "source.wav"
        subprocess.run(["bash", str(recipe), str(source)], check=True)
        before, after = samples(source), samples(baked)
        loud = numpy.abs(before) > 200
        ratios = after[loud] / before[loud]
        self.assertLess(numpy.std(ratios) / numpy.mean(ratios), 0.01)

    def test_a_recipe_that_writes_the_wrong_format_is_refused(self):
        recipe = self.recipe("low.wav", 'sox -n -r 22050 -b 16 -c 1 "$1" synth 1 sine 440')
        with self.assertRaises(BakeError):
            bake_sound(Job("sound", recipe, ("sounds/low.wav",)), self.assets)
        self.assertFalse((self.assets / "sounds" / "low.wav").exists())


    def test_a_sound_restarted_on_every_move_must_sound_right_from_its_first_sample(self):
        noise = 'sox -n -r 44100 -b 16 -c 1 "$1" synth 2 pinknoise sinc 1500-6000 %s gain -n -3'
        cases = [("from the first sample", "", True),
                 ("faded in over 50 ms", "fade q 0.05 2 0.05", False)]
        for name, shaping, accepted in cases:
            with self.subTest(name):
                recipe = self.recipe("brush.mp3", "# %s.\n%s" % (RESTARTED_MARK, noise % shaping))
                job = Job("sound", recipe, ("sounds/brush.mp3",))
                if accepted:
                    bake_sound(job, self.assets)
                    self.assertTrue((self.assets / "sounds" / "brush.mp3").exists())
                else:
                    with self.assertRaises(BakeError):
                        bake_sound(job, self.assets)


class RestartedSoundsOfTheGame(unittest.TestCase):
    def test_each_sounds_at_the_house_loudness_restarted_every_frame(self):
        recipes = [recipe for recipe in sorted((PROJECT / "art" / "sounds").glob("*.sh")) if is_restarted(recipe)]
        self.assertIn("toothbrush.mp3.sh", [recipe.name for recipe in recipes])
        for recipe in recipes:
            with self.subTest(recipe.name), tempfile.TemporaryDirectory() as folder:
                baked = PROJECT / "assets" / "sounds" / recipe.name[:-len(".sh")]
                loudness = restarted_loudness(decoded(baked, Path(folder)), Path(folder))
                self.assertLessEqual(abs(loudness - TARGET_LUFS), TOLERANCE_LU, "%.1f LUFS" % loudness)


if __name__ == "__main__":
    unittest.main()
