"""art/sheets/<path>/<frame>.svg -> assets/<path>.png (the atlas) and assets/<path>.plist.

Frames share one size and are packed in a grid, in frame-name order (numbers
by value: bird2 before bird10), with PADDING transparent pixels between them.
"""
import math
from xml.sax.saxutils import escape

import numpy

from .errors import BakeError
from .images import bleed, render_svg, write_png
from .sources import natural_key

PADDING = 2


def grid_layout(count, width, height):
    """Top-left corners of `count` frames of one size, and the atlas size."""
    columns = math.ceil(math.sqrt(count))
    rows = math.ceil(count / columns)
    corners = [((index % columns) * (width + PADDING), (index // columns) * (height + PADDING))
               for index in range(count)]
    return corners, (columns * width + (columns - 1) * PADDING, rows * height + (rows - 1) * PADDING)


def sheet_plist(texture, frames):
    """The sheet description; frames is a list of (name, x, y, width, height)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0">',
             '<dict>',
             '  <key>texture</key><string>%s</string>' % escape(texture),
             '  <key>frames</key>',
             '  <dict>']
    for name, x, y, width, height in frames:
        lines += ['    <key>%s</key>' % escape(name),
                  '    <dict>',
                  '      <key>x</key><integer>%d</integer>' % x,
                  '      <key>y</key><integer>%d</integer>' % y,
                  '      <key>width</key><integer>%d</integer>' % width,
                  '      <key>height</key><integer>%d</integer>' % height,
                  '    </dict>']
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
    corners, (atlas_width, atlas_height) = grid_layout(len(frames), width, height)
    atlas = numpy.zeros((atlas_height, atlas_width, 4), dtype=numpy.uint8)
    for (x, y), (_, pixels) in zip(corners, frames):
        atlas[y:y + height, x:x + width] = pixels
    texture, plist = job.outputs
    write_png(bleed(atlas), assets / texture)
    entries = [(name, x, y, width, height) for (x, y), (name, _) in zip(corners, frames)]
    description = assets / plist
    description.write_text(sheet_plist(texture.rsplit("/", 1)[-1], entries), encoding="utf-8")
