import itertools
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from bake.errors import BakeError
from bake.sheets import MARGIN, PADDING, bake_sheet, shelf_layout
from bake.sources import Job

FRAME = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
         '<rect width="100%%" height="100%%" fill="%s"/></svg>')
# A frame that draws only a small square somewhere in it.
SPOT = ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">'
        '<rect x="%d" y="%d" width="6" height="4" fill="#ff0000"/></svg>')


def plist_frames(path):
    """{frame name: {field: value}}, the texture name and the frame order of a sheet plist."""
    root = ElementTree.parse(path).getroot().find("dict")
    items = list(root)
    table = dict(zip((key.text for key in items[::2]), items[1::2]))
    frames = {}
    entries = list(table["frames"])
    for key, value in zip(entries[::2], entries[1::2]):
        fields = list(value)
        frames[key.text] = {k.text: int(v.text) for k, v in zip(fields[::2], fields[1::2])}
    return table["texture"].text, frames, [key.text for key in entries[::2]]


class ShelfLayout(unittest.TestCase):
    def test_parts_do_not_touch_and_fill_the_atlas(self):
        cases = ([(30, 20)], [(30, 20)] * 5, [(30, 20), (5, 40), (12, 3), (60, 8)], [(7, 9)] * 10)
        for sizes in cases:
            with self.subTest(sizes=sizes):
                corners, (width, height) = shelf_layout(sizes)
                boxes = [(x, y, x + w, y + h) for (x, y), (w, h) in zip(corners, sizes)]
                for a, b in itertools.combinations(boxes, 2):
                    apart = max(b[0] - a[2], a[0] - b[2], b[1] - a[3], a[1] - b[3])
                    self.assertGreaterEqual(apart, PADDING)
                self.assertEqual(max(box[2] for box in boxes), width)
                self.assertEqual(max(box[3] for box in boxes), height)
                self.assertEqual(min(box[0] for box in boxes), 0)
                self.assertEqual(min(box[1] for box in boxes), 0)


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

    def spot(self, name, x, y):
        (self.sheet / (name + ".svg")).write_text(SPOT % (x, y))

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
            frame = frames[name]
            # Drawn to its edges: nothing to cut off.
            self.assertEqual((frame["width"], frame["height"], frame["offsetX"], frame["offsetY"]), (12, 8, 0, 0))
            self.assertEqual((frame["originalWidth"], frame["originalHeight"]), (12, 8))
            self.assertEqual(atlas.getpixel((frame["x"], frame["y"])), colour)
            self.assertEqual(atlas.getpixel((frame["x"] + 11, frame["y"] + 7)), colour)

    def test_a_frame_keeps_its_drawn_part_and_where_it_lay(self):
        from PIL import Image
        for name, x, y in (("spot1", 10, 5), ("spot2", 0, 26), ("spot3", 34, 0)):
            self.spot(name, x, y)
        self.bake()
        _, frames, _ = plist_frames(self.assets / "main" / "animation.plist")
        atlas = Image.open(self.assets / "main" / "animation.png").convert("RGBA")
        # The spot and a transparent margin, cut short where the frame ends.
        expected = {"spot1.png": (10 - MARGIN, 5 - MARGIN, 6 + 2 * MARGIN, 4 + 2 * MARGIN),
                    "spot2.png": (0, 26 - MARGIN, 6 + MARGIN, 4 + MARGIN),
                    "spot3.png": (34 - MARGIN, 0, 6 + MARGIN, 4 + MARGIN)}
        for name, (offset_x, offset_y, width, height) in expected.items():
            with self.subTest(name=name):
                frame = frames[name]
                self.assertEqual((frame["offsetX"], frame["offsetY"], frame["width"], frame["height"]),
                                 (offset_x, offset_y, width, height))
                self.assertEqual((frame["originalWidth"], frame["originalHeight"]), (40, 30))
                spot_x = frame["x"] + (10, 0, 34)[int(name[4]) - 1] - offset_x
                spot_y = frame["y"] + (5, 26, 0)[int(name[4]) - 1] - offset_y
                self.assertEqual(atlas.getpixel((spot_x, spot_y)), (255, 0, 0, 255))
                self.assertEqual(atlas.getpixel((spot_x + 5, spot_y + 3)), (255, 0, 0, 255))
                if offset_x > 0:
                    self.assertEqual(atlas.getpixel((spot_x - 1, spot_y))[3], 0)

    def test_alike_frames_share_one_part_and_empty_ones_keep_a_pixel(self):
        self.spot("spot1", 10, 5)
        self.spot("spot2", 20, 5)
        self.spot("spot3", 10, 5)
        (self.sheet / "spot4.svg").write_text('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"/>')
        self.bake()
        _, frames, _ = plist_frames(self.assets / "main" / "animation.plist")
        place = {name: (f["x"], f["y"]) for name, f in frames.items()}
        self.assertEqual(place["spot1.png"], place["spot3.png"])
        self.assertNotEqual(place["spot1.png"], place["spot2.png"])
        empty = frames["spot4.png"]
        self.assertEqual((empty["width"], empty["height"], empty["originalWidth"], empty["originalHeight"]),
                         (1, 1, 40, 30))

    def test_frames_of_different_sizes_are_refused(self):
        self.frame("bird1")
        self.frame("bird2", width=13)
        with self.assertRaises(BakeError):
            self.bake()


if __name__ == "__main__":
    unittest.main()
