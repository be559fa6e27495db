"""tools/bake-assets [PREFIX...]: bakes all of art/, or only what the prefixes name."""
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from .errors import BakeError
from .loudness import update_table
from .particles import bake_particles
from .pictures import bake_picture
from .sheets import bake_sheet
from .sounds import bake_sound
from .sources import find_jobs, select

USAGE = """usage: tools/bake-assets [PREFIX...]

Bakes the sources under art/ into assets/. With no PREFIX, everything; else
only what a PREFIX names: the start of an asset path ("main/", "Spa Scene/next",
"assets/sounds/bg01.mp3") or of a source path ("art/pictures/main",
"art/sheets/main/animation", "art/sounds/bg01.mp3.sh").
"""


def main(arguments):
    if any(argument in ("-h", "--help") for argument in arguments):
        print(USAGE, end="")
        return 0
    root = Path(__file__).resolve().parents[2]
    art, assets = root / "art", root / "assets"
    jobs, unmatched = select(find_jobs(art), arguments, root)
    for argument in unmatched:
        print("bake-assets: nothing under art/ makes %r" % argument, file=sys.stderr)
    if unmatched:
        return 2

    def bake(job):
        if job.kind == "picture":
            bake_picture(job, assets)
        elif job.kind == "sheet":
            bake_sheet(job, assets)
        elif job.kind == "particles":
            bake_particles(job, art, assets)
        else:
            return bake_sound(job, assets)

    def attempt(job):
        try:
            return job, bake(job), None
        except BakeError as error:
            return job, None, error

    failures, loudness = 0, {}
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for job, figures, error in pool.map(attempt, jobs):
            if error:
                failures += 1
                print("bake-assets: %s" % error, file=sys.stderr)
                continue
            print("baked %s" % ", ".join("assets/" + out for out in job.outputs))
            if figures:
                loudness[job.asset[len("sounds/"):]] = figures
    if loudness:
        update_table(art / "sounds" / "loudness.tsv", loudness)
    return 1 if failures else 0
