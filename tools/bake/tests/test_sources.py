import tempfile
import unittest
from pathlib import Path

from bake.sources import find_jobs, natural_key, select


def touch(root, *paths):
    for path in paths:
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text("")


class FindingJobs(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        touch(self.root, "art/pictures/Spa Scene/next.svg", "art/pictures/main/bg.svg",
              "art/sheets/main/animation/bird1.svg", "art/sheets/main/animation/bird2.svg",
              "art/particles/particals/cloth_stars.plist", "art/sounds/ok male.mp3.sh",
              "art/sounds/sparkle.wav.sh")
        self.jobs = find_jobs(self.root / "art")

    def tearDown(self):
        self.folder.cleanup()

    def test_each_source_names_its_assets(self):
        outputs = {job.source.relative_to(self.root).as_posix(): job.outputs for job in self.jobs}
        self.assertEqual(outputs, {
            "art/pictures/Spa Scene/next.svg": ("Spa Scene/next.png",),
            "art/pictures/main/bg.svg": ("main/bg.png",),
            "art/sheets/main/animation": ("main/animation.png", "main/animation.plist"),
            "art/particles/particals/cloth_stars.plist": ("particals/cloth_stars.plist",),
            "art/sounds/ok male.mp3.sh": ("sounds/ok male.mp3",),
            "art/sounds/sparkle.wav.sh": ("sounds/sparkle.wav",),
        })

    def test_arguments_choose_jobs(self):
        cases = [
            (["main/"], {"main/bg.png", "main/animation.plist"}),
            (["Spa Scene/next"], {"Spa Scene/next.png"}),
            (["assets/sounds/ok male.mp3"], {"sounds/ok male.mp3"}),
            (["art/sounds/sparkle.wav.sh"], {"sounds/sparkle.wav"}),
            (["art/sheets/main/animation/bird2.svg"], {"main/animation.plist"}),
            (["art/pictures/main"], {"main/bg.png"}),
            (["main/bg", "main/bg.png"], {"main/bg.png"}),
        ]
        for arguments, expected in cases:
            with self.subTest(arguments=arguments):
                chosen, unmatched = select(self.jobs, arguments, self.root)
                self.assertEqual({job.asset for job in chosen}, expected)
                self.assertEqual(len(chosen), len(expected))
                self.assertEqual(unmatched, [])

    def test_an_argument_that_names_nothing_is_reported(self):
        chosen, unmatched = select(self.jobs, ["main/", "mian/"], self.root)
        self.assertEqual(unmatched, ["mian/"])

    def test_no_argument_chooses_everything(self):
        chosen, _ = select(self.jobs, [], self.root)
        self.assertEqual(len(chosen), len(self.jobs))


class NaturalOrder(unittest.TestCase):
    def test_numbers_sort_by_value(self):
        names = ["bird10", "bird2", "bird1", "b2", "boyb1"]
        self.assertEqual(sorted(names, key=natural_key), ["b2", "bird1", "bird2", "bird10", "boyb1"])


if __name__ == "__main__":
    unittest.main()
