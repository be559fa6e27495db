#!/usr/bin/env python3
"""Packs the assets the first screens do not need into one file for the page
to fetch after them (levels.js unpacks it): a line of JSON that lists each
file's path under /assets and size, in order, then the files' bytes.

    pack_levels.py ASSETS FIRST_SCREENS OUTPUT
"""

import json
import os
import sys


def first_screens(listing):
    with open(listing) as lines:
        return [line.strip() for line in lines if line.strip() and not line.startswith("#")]


def levels_files(assets, first):
    """Every file under `assets` that is none of `first`'s nor inside one of
    its folders, but the packed pictures: the page reads their PNGs."""
    found = []
    for folder, folders, names in os.walk(assets):
        folders.sort()
        for name in sorted(names):
            if name.endswith(".packed"):
                continue
            path = os.path.relpath(os.path.join(folder, name), assets).replace(os.sep, "/")
            if not any(path == entry or path.startswith(entry + "/") for entry in first):
                found.append(path)
    return found


def main(assets, listing, output):
    paths = levels_files(assets, first_screens(listing))
    sizes = [os.path.getsize(os.path.join(assets, path)) for path in paths]
    index = json.dumps([["/assets/" + path, size] for path, size in zip(paths, sizes)], separators=(",", ":"))
    with open(output + ".part", "wb") as out:
        out.write(index.encode() + b"\n")
        for path in paths:
            with open(os.path.join(assets, path), "rb") as file:
                out.write(file.read())
    os.replace(output + ".part", output)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
