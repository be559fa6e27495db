import tempfile
import unittest
from pathlib import Path

from bake.errors import BakeError
from bake.particles import bake_particles
from bake.sources import Job

PLIST = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>star.png</string>
  %s
</dict></plist>
"""


class CheckingParticles(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        self.art, self.assets = self.root / "art", self.root / "assets"
        (self.art / "pictures" / "particals").mkdir(parents=True)
        (self.art / "pictures" / "particals" / "star.svg").write_text("<svg/>")
        (self.art / "particles" / "particals").mkdir(parents=True)

    def tearDown(self):
        self.folder.cleanup()

    def bake(self, entries, texture_folder="particals"):
        source = self.art / "particles" / texture_folder / "burst.plist"
        source.parent.mkdir(parents=True, exist_ok=True)
        source.write_text(PLIST % entries)
        bake_particles(Job("particles", source, (texture_folder + "/burst.plist",)), self.art, self.assets)
        return source

    def test_a_good_file_is_copied_as_it_is(self):
        source = self.bake('<key>maxParticles</key><integer>80</integer>'
                           '<key>gravity</key><array><real>0</real><real>-900</real></array>'
                           '<key>additive</key><false/>')
        self.assertEqual((self.assets / "particals" / "burst.plist").read_bytes(), source.read_bytes())

    def test_mistakes_the_engine_would_read_as_defaults_are_refused(self):
        cases = {
            "misspelt key": '<key>emisionRate</key><real>300</real>',
            "number as text": '<key>speed</key><string>fast</string>',
            "short colour": '<key>startColor</key><array><real>1</real><real>1</real><real>1</real></array>',
            "flag as number": '<key>additive</key><integer>1</integer>',
            "key without value": '<key>life</key>',
        }
        for name, entries in cases.items():
            with self.subTest(name):
                with self.assertRaises(BakeError):
                    self.bake(entries)

    def test_a_texture_nobody_draws_is_refused(self):
        with self.assertRaises(BakeError):
            self.bake("", texture_folder="camp")


if __name__ == "__main__":
    unittest.main()
