import subprocess
import tempfile
import unittest
import wave
from pathlib import Path

import numpy

from bake.errors import BakeError
from bake.loudness import measure
from bake.sounds import PEAK_CEILING_DBTP, TARGET_LUFS, bake_sound, static_gain
from bake.sources import Job

KIT = Path(__file__).resolve().parents[1] / "sound-kit.sh"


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


if __name__ == "__main__":
    unittest.main()
