import tempfile
import unittest
from pathlib import Path

import numpy

from bake.errors import BakeError
from bake.images import EDGE_COLOUR, bleed, render_svg, svg_size, write_png

SQUARE = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="6" viewBox="0 0 10 6">'
          '<rect x="2" y="1" width="3" height="3" fill="#ff0000"/></svg>')


class Bleeding(unittest.TestCase):
    def test_transparent_pixels_take_the_colour_next_to_them(self):
        pixels = numpy.zeros((1, 12, 4), dtype=numpy.uint8)
        pixels[0, 0] = (200, 10, 20, 255)
        out = bleed(pixels)
        self.assertEqual(tuple(out[0, 0]), (200, 10, 20, 255))
        self.assertEqual(tuple(out[0, 5]), (200, 10, 20, 0))
        self.assertEqual(tuple(out[0, 11]), EDGE_COLOUR + (0,))

    def test_neighbours_are_averaged_and_alpha_is_kept(self):
        pixels = numpy.zeros((1, 3, 4), dtype=numpy.uint8)
        pixels[0, 0] = (100, 0, 0, 128)
        pixels[0, 2] = (0, 0, 200, 255)
        out = bleed(pixels)
        self.assertEqual(tuple(out[0, 1]), (50, 0, 100, 0))
        self.assertEqual(tuple(out[0, 0]), (100, 0, 0, 128))


class Rendering(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def svg(self, width):
        path = self.root / "square.svg"
        path.write_text(SQUARE % width)
        return path

    def test_rendered_at_the_svgs_own_size(self):
        pixels = render_svg(self.svg("10"))
        self.assertEqual(pixels.shape, (6, 10, 4))
        self.assertEqual(tuple(pixels[2, 3]), (255, 0, 0, 255))
        self.assertEqual(pixels[0, 0, 3], 0)

    def test_sizes_must_be_whole_pixels(self):
        for width in ("10mm", "10.5", "", "100%"):
            with self.subTest(width=width):
                with self.assertRaises(BakeError):
                    svg_size(self.svg(width))
        self.assertEqual(svg_size(self.svg("10px")), (10, 6))

    def test_the_same_picture_gives_the_same_bytes_and_no_metadata(self):
        first, second = self.root / "a" / "one.png", self.root / "two.png"
        write_png(bleed(render_svg(self.svg("10"))), first)
        write_png(bleed(render_svg(self.svg("10"))), second)
        data = first.read_bytes()
        self.assertEqual(data, second.read_bytes())
        for chunk in (b"tIME", b"tEXt", b"iTXt", b"zTXt", b"pHYs", b"iCCP"):
            self.assertNotIn(chunk, data)
        self.assertEqual(list(self.root.rglob("*.part")), [])


if __name__ == "__main__":
    unittest.main()
