"""art/sheets/<path>/<frame>.svg -> assets/<path>.png (the atlas) and assets/<path>.plist.

Frames share one size. Each is cut down to the part that is drawn, with a
transparent MARGIN around it so that filtering at its edges reads the same
pixels as in the whole frame; the plist keeps where that part lay in the
frame and the frame's whole size, so the engine draws it exactly where the
whole frame was. Frames that are pixel for pixel alike share one part. The
parts are packed in rows, tallest first, with PADDING transparent pixels
between them.
"""
import math
from xml.sax.saxutils import escape

import numpy

from .errors import BakeError
from .images import bleed, render_svg, write_picture
from .sources import natural_key

PADDING = 2
MARGIN = 1


def drawn_part(pixels):
    """(x, y, width, height) of the frame's drawn pixels and MARGIN around them,
    within the frame; a frame with nothing drawn keeps one transparent pixel."""
    rows = numpy.flatnonzero(pixels[..., 3].any(axis=1))
    columns = numpy.flatnonzero(pixels[..., 3].any(axis=0))
    if rows.size == 0:
        return 0, 0, 1, 1
    height, width = pixels.shape[:2]
    left, top = max(columns[0] - MARGIN, 0), max(rows[0] - MARGIN, 0)
    right, bottom = min(columns[-1] + 1 + MARGIN, width), min(rows[-1] + 1 + MARGIN, height)
    return int(left), int(top), int(right - left), int(bottom - top)


def shelf_layout(sizes):
    """Top-left corners for parts of the given (width, height), and the atlas size.

    Rows of parts, tallest first, about as wide as the atlas is tall."""
    area = sum((width + PADDING) * (height + PADDING) for width, height in sizes)
    row_width = max(max(width for width, _ in sizes), math.ceil(math.sqrt(area)))
    corners = [None] * len(sizes)
    x = y = row_height = atlas_width = 0
    for index in sorted(range(len(sizes)), key=lambda i: -sizes[i][1]):
        width, height = sizes[index]
        if x > 0 and x + width > row_width:
            x, y, row_height = 0, y + row_height + PADDING, 0
        corners[index] = (x, y)
        atlas_width = max(atlas_width, x + width)
        row_height = max(row_height, height)
        x += width + PADDING
    return corners, (atlas_width, y + row_height)


def sheet_plist(texture, frames):
    """The sheet description; frames is a list of
    (name, x, y, width, height, offset_x, offset_y, original_width, original_height)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0">',
             '<dict>',
             '  <key>texture</key><string>%s</string>' % escape(texture),
             '  <key>frames</key>',
             '  <dict>']
    keys = ("x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight")
    for name, *values in frames:
        lines += ['    <key>%s</key>' % escape(name), '    <dict>']
        lines += ['      <key>%s</key><integer>%d</integer>' % field for field in zip(keys, values)]
        lines += ['    </dict>']
    lines += ['  </dict>', '</dict>', '</plist>', '']
    return "\n".join(lines)


def bake_sheet(job, assets):
    svgs = sorted(job.source.glob("*.svg"), key=lambda svg: natural_key(svg.stem))
    frames = [(svg.stem + ".png", render_svg(svg)) for svg in svgs]
    height, width = frames[0][1].shape[:2]
    for svg, (_, pixels) in zip(svgs, frames):
        if pixels.shape[:2] != (height, width):
            raise BakeError("%s: %dx%d, but the sheet's frames are %dx%d"
                            % (svg, pixels.shape[1], pixels.shape[0], width, height))
    parts = []          # (offset x, offset y, pixels) of each different part
    part_of_frame = []  # index into parts, per frame
    for _, pixels in frames:
        x, y, part_width, part_height = drawn_part(pixels)
        part = (x, y, pixels[y:y + part_height, x:x + part_width])
        same = next((i for i, (px, py, p) in enumerate(parts)
                     if (px, py) == part[:2] and numpy.array_equal(p, part[2])), None)
        if same is None:
            same = len(parts)
            parts.append(part)
        part_of_frame.append(same)
    corners, (atlas_width, atlas_height) = shelf_layout([(p.shape[1], p.shape[0]) for _, _, p in parts])
    atlas = numpy.zeros((atlas_height, atlas_width, 4), dtype=numpy.uint8)
    for (x, y), (_, _, pixels) in zip(corners, parts):
        atlas[y:y + pixels.shape[0], x:x + pixels.shape[1]] = pixels
    texture, plist = job.outputs
    write_picture(bleed(atlas), assets / texture)
    entries = []
    for (name, _), index in zip(frames, part_of_frame):
        offset_x, offset_y, pixels = parts[index]
        x, y = corners[index]
        entries.append((name, x, y, pixels.shape[1], pixels.shape[0], offset_x, offset_y, width, height))
    description = assets / plist
    description.write_text(sheet_plist(texture.rsplit("/", 1)[-1], entries), encoding="utf-8")
