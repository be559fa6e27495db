import itertools
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from bake.errors import BakeError
from bake.sheets import PADDING, bake_sheet, grid_layout
from bake.sources import Job

FRAME = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
         '<rect width="100%%" height="100%%" fill="%s"/></svg>')


def plist_frames(path):
    """{frame name: (x, y, width, height)} and the texture name of a sheet plist."""
    root = ElementTree.parse(path).getroot().find("dict")
    items = list(root)
    table = dict(zip((key.text for key in items[::2]), items[1::2]))
    frames = {}
    entries = list(table["frames"])
    for key, value in zip(entries[::2], entries[1::2]):
        fields = list(value)
        rect = {k.text: int(v.text) for k, v in zip(fields[::2], fields[1::2])}
        frames[key.text] = (rect["x"], rect["y"], rect["width"], rect["height"])
    return table["texture"].text, frames, [key.text for key in entries[::2]]


class GridLayout(unittest.TestCase):
    def test_frames_do_not_touch_and_fill_the_atlas(self):
        for count in (1, 2, 3, 4, 5, 9, 10):
            with self.subTest(count=count):
                corners, (width, height) = grid_layout(count, 30, 20)
                boxes = [(x, y, x + 30, y + 20) for x, y in corners]
                for a, b in itertools.combinations(boxes, 2):
                    apart = max(b[0] - a[2], a[0] - b[2], b[1] - a[3], a[1] - b[3])
                    self.assertGreaterEqual(apart, PADDING)
                self.assertEqual(max(box[2] for box in boxes), width)
                self.assertEqual(max(box[3] for box in boxes), height)
                self.assertEqual(min(box[0] for box in boxes), 0)


class BakingASheet(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        self.sheet = self.root / "art" / "sheets" / "main" / "animation"
        self.sheet.mkdir(parents=True)
        self.assets = self.root / "assets"

    def tearDown(self):
        self.folder.cleanup()

    def frame(self, name, width=12, height=8, colour="#00ff00"):
        (self.sheet / (name + ".svg")).write_text(FRAME % (width, height, colour))

    def bake(self):
        bake_sheet(Job("sheet", self.sheet, ("main/animation.png", "main/animation.plist")), self.assets)

    def test_atlas_and_plist_describe_the_same_frames(self):
        from PIL import Image
        for name in ("bird10", "bird2", "bird1"):
            self.frame(name, colour={"bird1": "#ff0000", "bird2": "#00ff00", "bird10": "#0000ff"}[name])
        self.bake()
        texture, frames, order = plist_frames(self.assets / "main" / "animation.plist")
        self.assertEqual(texture, "animation.png")
        self.assertEqual(order, ["bird1.png", "bird2.png", "bird10.png"])
        atlas = Image.open(self.assets / "main" / "animation.png").convert("RGBA")
        for name, colour in (("bird1.png", (255, 0, 0, 255)), ("bird2.png", (0, 255, 0, 255)), ("bird10.png", (0, 0, 255, 255))):
            x, y, width, height = frames[name]
            self.assertEqual((width, height), (12, 8))
            self.assertEqual(atlas.getpixel((x, y)), colour)
            self.assertEqual(atlas.getpixel((x + width - 1, y + height - 1)), colour)

    def test_frames_of_different_sizes_are_refused(self):
        self.frame("bird1")
        self.frame("bird2", width=13)
        with self.assertRaises(BakeError):
            self.bake()


if __name__ == "__main__":
    unittest.main()
