#!/usr/bin/env python3
"""Writes the site's service worker from its source: the files it keeps are
the site's, and its version is a digest of them all, so that any change to
the build makes a new worker and a new cache.

    stamp_worker.py SOURCE SITE FILE...
"""

import hashlib
import json
import os
import sys

WORKER = "service-worker.js"


def version(site, files):
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as file:
            for block in iter(lambda: file.read(1 << 20), b""):
                digest.update(block)
    return digest.hexdigest()[:16]


def main(source, site, *files):
    files = sorted(os.path.basename(file) for file in files)
    with open(source) as template:
        worker = template.read()
    worker = worker.replace("@VERSION@", version(site, files)).replace("@FILES@", json.dumps(files))
    with open(os.path.join(site, WORKER), "w") as out:
        out.write(worker)
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
