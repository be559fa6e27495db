"""SVG rendering and deterministic PNG writing.

Pictures are RGBA with straight alpha. Fully transparent pixels take the
colour of their nearest drawn neighbours ("bleeding"), so that a texture
filtered or scaled by the engine fades out to its own edge colour instead
of to black.
"""
import io
import re
import subprocess
import xml.etree.ElementTree as ElementTree

import numpy
from PIL import Image

from .errors import BakeError
from .packed import packed_path, write_packed

BLEED_STEPS = 8
EDGE_COLOUR = (0x3B, 0x2A, 0x20)  # the house outline, for pixels far from any drawing


def svg_size(svg):
    """The SVG's own width and height in pixels (unitless or px only)."""
    root = ElementTree.parse(svg).getroot()
    size = []
    for name in ("width", "height"):
        value = root.get(name)
        match = re.fullmatch(r"\s*(\d+)(px)?\s*", value or "")
        if not match:
            raise BakeError("%s: %s must be a whole number of pixels, not %r" % (svg, name, value))
        size.append(int(match.group(1)))
    return tuple(size)


def render_svg(svg):
    """Renders an SVG at its own size; returns an RGBA array (rows, columns, 4)."""
    width, height = svg_size(svg)
    result = subprocess.run(["rsvg-convert", "--format=png", str(svg)], capture_output=True)
    if result.returncode != 0:
        raise BakeError("%s: rsvg-convert failed: %s" % (svg, result.stderr.decode(errors="replace").strip()))
    image = Image.open(io.BytesIO(result.stdout)).convert("RGBA")
    if image.size != (width, height):
        raise BakeError("%s: rendered at %dx%d, expected %dx%d" % ((svg,) + image.size + (width, height)))
    return numpy.array(image)


def bleed(pixels):
    """Gives transparent pixels the average colour of their drawn 4-neighbours,
    growing outwards BLEED_STEPS times; the rest get EDGE_COLOUR."""
    rgb = pixels[..., :3].astype(numpy.int64)
    known = pixels[..., 3] > 0
    for _ in range(BLEED_STEPS):
        if known.all():
            break
        total = numpy.zeros_like(rgb)
        count = numpy.zeros(known.shape, dtype=numpy.int64)
        for shifted_rgb, shifted_known in neighbours(rgb, known):
            total += shifted_rgb * shifted_known[..., None]
            count += shifted_known
        grow = ~known & (count > 0)
        rgb[grow] = (total[grow] + count[grow, None] // 2) // count[grow, None]
        known = known | grow
    rgb[~known] = EDGE_COLOUR
    out = pixels.copy()
    out[..., :3] = rgb.astype(numpy.uint8)
    return out


def neighbours(rgb, known):
    """The four axis neighbours of every pixel; outside the picture counts as unknown."""
    padded_rgb = numpy.pad(rgb, ((1, 1), (1, 1), (0, 0)))
    padded_known = numpy.pad(known, 1)
    height, width = known.shape
    for dy, dx in ((0, 1), (2, 1), (1, 0), (1, 2)):
        yield (padded_rgb[dy:dy + height, dx:dx + width],
               padded_known[dy:dy + height, dx:dx + width])


def write_picture(pixels, path):
    """Writes an RGBA array as a PNG and, beside it, in its packed form."""
    write_png(pixels, path)
    write_packed(pixels, packed_path(path))


def write_png(pixels, path):
    """Writes an RGBA array as a PNG with no timestamp, text or colour chunks."""
    path.parent.mkdir(parents=True, exist_ok=True)
    image = Image.fromarray(numpy.ascontiguousarray(pixels, dtype=numpy.uint8), "RGBA")
    temporary = path.with_name(path.name + ".part")
    # zlib's fastest level: our flat, clean pictures then decode two to three
    # times as fast (the slower levels find matches a few bytes back, which
    # inflate copies slowly), for files about a quarter larger. Decoding is
    # what a scene's hand-over waits for.
    image.save(temporary, format="PNG", compress_level=1)
    temporary.replace(path)
