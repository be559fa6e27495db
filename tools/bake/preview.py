"""Composes a screen from baked pictures as the game places them, for looking at.

A layout is JSON:

    {"canvas": [960, 640],
     "nodes": [
       {"image": "main/sky.png", "at": [480, 320], "z": 0},
       {"image": "main/animation.plist#bird1.png", "at": [907.07, 519.18]},
       {"image": "main/character/character.png", "at": [875.49, 164], "z": 2,
        "children": [{"image": "main/character/left-hand.png", "at": [280.79, 368.49],
                      "z": 5, "anchor": [1, 0], "rotation": -10}]}]}

Positions are canvas points, origin bottom-left; a child's are in its parent
picture's own points (origin at the parent's bottom-left corner); "centre"
stands for the middle of the canvas or of the parent picture. "anchor"
defaults to [0.5, 0.5], "scale" (a number or [x, y]) to 1, "rotation"
(degrees, clockwise) to 0, "opacity" (0 to 255) to 255, "z" to 0. Children
with a negative z are drawn before their parent, the others after it; equal
z keeps the order of the list. "image" is an asset path, or a sheet's plist
and a frame name joined by "#". "box": true outlines the node's bounding box,
the area a touch is tested against.
"""
import json
import math
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageDraw

BOX_COLOUR = (255, 0, 160, 255)


def load_picture(assets, name, cache):
    if name not in cache:
        if "#" in name:
            sheet, frame = name.split("#", 1)
            cache[name] = sheet_frame(assets, sheet, frame)
        else:
            cache[name] = Image.open(assets / name).convert("RGBA")
    return cache[name]


def sheet_frame(assets, sheet, frame):
    root = ElementTree.parse(assets / sheet).getroot().find("dict")
    items = list(root)
    table = {key.text: value for key, value in zip(items[::2], items[1::2])}
    folder = (assets / sheet).parent
    atlas = Image.open(folder / table["texture"].text).convert("RGBA")
    frames = list(table["frames"])
    for key, value in zip(frames[::2], frames[1::2]):
        if key.text == frame:
            fields = list(value)
            rect = {k.text: int(v.text) for k, v in zip(fields[::2], fields[1::2])}
            return atlas.crop((rect["x"], rect["y"], rect["x"] + rect["width"], rect["y"] + rect["height"]))
    raise KeyError("%s has no frame %s" % (sheet, frame))


def multiply(a, b):
    """Product of two 2D affine matrices given as (a, b, c, d, e, f): x' = a x + b y + c, y' = d x + e y + f."""
    return (a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5])


def node_matrix(node, size, parent_size):
    """Maps the node's own points (origin bottom-left, y up) to its parent's."""
    at = node.get("at", (0, 0))
    x, y = (parent_size[0] / 2, parent_size[1] / 2) if at == "centre" else at
    anchor_x, anchor_y = node.get("anchor", (0.5, 0.5))
    scale = node.get("scale", 1)
    scale_x, scale_y = (scale, scale) if isinstance(scale, (int, float)) else scale
    turn = math.radians(-node.get("rotation", 0))
    cos, sin = math.cos(turn), math.sin(turn)
    place = (cos * scale_x, -sin * scale_y, x, sin * scale_x, cos * scale_y, y)
    return multiply(place, (1, 0, -anchor_x * size[0], 0, 1, -anchor_y * size[1]))


def invert(m):
    a, b, c, d, e, f = m
    det = a * e - b * d
    return (e / det, -b / det, (b * f - c * e) / det, -d / det, a / det, (c * d - a * f) / det)


def draw(canvas, node, parent, parent_size, assets, cache, boxes):
    picture = load_picture(assets, node["image"], cache)
    width, height = picture.size
    matrix = multiply(parent, node_matrix(node, picture.size, parent_size))
    children = sorted(enumerate(node.get("children", [])), key=lambda item: (item[1].get("z", 0), item[0]))
    for _, child in children:
        if child.get("z", 0) < 0:
            draw(canvas, child, matrix, picture.size, assets, cache, boxes)
    # pixel of the picture (y down) -> canvas pixel (y down)
    flip_in = (1, 0, 0, 0, -1, height)
    flip_out = (1, 0, 0, 0, -1, canvas.size[1])
    to_canvas = multiply(flip_out, multiply(matrix, flip_in))
    layer = picture
    opacity = node.get("opacity", 255)
    if opacity < 255:
        layer = picture.copy()
        layer.putalpha(picture.getchannel("A").point(lambda a: a * opacity // 255))
    placed = layer.transform(canvas.size, Image.AFFINE, invert(to_canvas), resample=Image.BILINEAR)
    canvas.alpha_composite(placed)
    if boxes or node.get("box"):
        corners = [(to_canvas[0] * u + to_canvas[1] * v + to_canvas[2], to_canvas[3] * u + to_canvas[4] * v + to_canvas[5])
                   for u, v in ((0, 0), (width, 0), (0, height), (width, height))]
        xs, ys = [p[0] for p in corners], [p[1] for p in corners]
        ImageDraw.Draw(canvas).rectangle((min(xs), min(ys), max(xs), max(ys)), outline=BOX_COLOUR, width=2)
    for _, child in children:
        if child.get("z", 0) >= 0:
            draw(canvas, child, matrix, picture.size, assets, cache, boxes)


def compose(layout, assets, boxes=False):
    width, height = layout.get("canvas", (960, 640))
    canvas = Image.new("RGBA", (width, height), (40, 40, 40, 255))
    cache = {}
    roots = sorted(enumerate(layout["nodes"]), key=lambda item: (item[1].get("z", 0), item[0]))
    for _, node in roots:
        draw(canvas, node, (1, 0, 0, 0, 1, 0), (width, height), assets, cache, boxes)
    return canvas


def main(arguments, root):
    import argparse
    parser = argparse.ArgumentParser(prog="tools/preview-layout",
                                     description="Composes a layout (JSON) of baked pictures into one PNG.")
    parser.add_argument("layout", help="the layout, JSON (see tools/bake/preview.py)")
    parser.add_argument("output", help="the PNG to write")
    parser.add_argument("--boxes", action="store_true", help="outline every node's bounding box")
    options = parser.parse_args(arguments)
    with open(options.layout, encoding="utf-8") as handle:
        layout = json.load(handle)
    compose(layout, root / "assets", options.boxes).save(options.output)
    return 0
