"""The packed form of a picture, which the game decodes far faster than a PNG.

Beside every assets/<path>.png the bake writes assets/<path>.packed: the
magic b"TDPK", then the version, the width, the height and the CRC-32 of the
rest as four bytes each, least significant first, then one zstd frame of the
RGBA pixels, rows from the top, that says its size. The check is over the
packed bytes, as a PNG's are: zstd's own over the pixels costs the game a
third of each decode.
"""
import struct
import zlib

import numpy
import zstandard

MAGIC = b"TDPK"
VERSION = 1
# Packing is done once, here; the level changes the size, not the time a
# decode takes.
LEVEL = 19


def packed_path(png_path):
    return png_path.with_suffix(".packed")


def pack(pixels):
    """The packed bytes of an RGBA array of shape (height, width, 4)."""
    pixels = numpy.ascontiguousarray(pixels, dtype=numpy.uint8)
    height, width, channels = pixels.shape
    assert channels == 4
    compressor = zstandard.ZstdCompressor(level=LEVEL, write_checksum=False, write_content_size=True)
    frame = compressor.compress(pixels.tobytes())
    return MAGIC + struct.pack("<IIII", VERSION, width, height, zlib.crc32(frame)) + frame


def unpack(data):
    """The RGBA array of packed bytes (for the bake's own checks)."""
    if data[:4] != MAGIC:
        raise ValueError("not a packed picture")
    version, width, height, check = struct.unpack("<IIII", data[4:20])
    if version != VERSION:
        raise ValueError("packed picture of version %d" % version)
    if zlib.crc32(data[20:]) != check:
        raise ValueError("packed picture failing its check")
    raw = zstandard.ZstdDecompressor().decompress(data[20:])
    return numpy.frombuffer(raw, dtype=numpy.uint8).reshape(height, width, 4)


def write_packed(pixels, path):
    temporary = path.with_name(path.name + ".part")
    temporary.write_bytes(pack(pixels))
    temporary.replace(path)
