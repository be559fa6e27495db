import struct
import zlib
import tempfile
import unittest
from pathlib import Path

import numpy
from PIL import Image

from bake.images import write_picture
from bake.packed import pack, unpack


class Packed(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        # Every channel of every pixel differs from its neighbours', alpha too.
        self.pixels = (numpy.arange(7 * 5 * 4, dtype=numpy.uint32) * 2654435761 >> 24).astype(numpy.uint8)
        self.pixels = self.pixels.reshape(5, 7, 4)

    def tearDown(self):
        self.folder.cleanup()

    def test_the_header_says_the_magic_the_version_and_the_size(self):
        data = pack(self.pixels)
        self.assertEqual(data[:4], b"TDPK")
        self.assertEqual(struct.unpack("<III", data[4:16]), (1, 7, 5))
        self.assertEqual(struct.unpack("<I", data[16:20])[0], zlib.crc32(data[20:]))
        self.assertTrue((unpack(data) == self.pixels).all())

    def test_every_png_the_bake_writes_has_its_packed_form_beside_it_with_the_same_pixels(self):
        write_picture(self.pixels, self.root / "a" / "picture.png")
        written = self.root / "a" / "picture.packed"
        self.assertEqual(written.read_bytes(), pack(self.pixels), "the same picture gives the same bytes")
        png = numpy.asarray(Image.open(self.root / "a" / "picture.png").convert("RGBA"))
        self.assertTrue((unpack(written.read_bytes()) == png).all())
        self.assertEqual(list(self.root.rglob("*.part")), [])

    def test_a_damaged_frame_fails_its_check(self):
        data = bytearray(pack(self.pixels))
        data[len(data) // 2 + 8] ^= 0x55
        with self.assertRaises(Exception):
            unpack(bytes(data))


if __name__ == "__main__":
    unittest.main()
