"""Finds what there is to bake under art/ and which asset paths each source makes.

Asset paths are relative to assets/ and use forward slashes; they may hold
spaces ("Spa Scene/next.png").
"""
import re
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Job:
    kind: str            # "picture", "sheet", "particles" or "sound"
    source: Path         # the SVG, the sheet folder, the plist or the recipe
    outputs: tuple       # asset paths this job writes

    @property
    def asset(self):
        return self.outputs[-1]


def natural_key(name):
    """Sorts "bird2" before "bird10"."""
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


def find_jobs(art):
    jobs = []
    pictures = art / "pictures"
    for svg in sorted(pictures.rglob("*.svg")):
        stem = svg.relative_to(pictures).with_suffix("").as_posix()
        jobs.append(Job("picture", svg, (stem + ".png",)))
    sheets = art / "sheets"
    for folder in sorted({svg.parent for svg in sheets.rglob("*.svg")}):
        stem = folder.relative_to(sheets).as_posix()
        jobs.append(Job("sheet", folder, (stem + ".png", stem + ".plist")))
    particles = art / "particles"
    for plist in sorted(particles.rglob("*.plist")):
        jobs.append(Job("particles", plist, (plist.relative_to(particles).as_posix(),)))
    for recipe in sorted((art / "sounds").glob("*.sh")):
        jobs.append(Job("sound", recipe, ("sounds/" + recipe.name[: -len(".sh")],)))
    return jobs


def matches(job, argument, root):
    """Whether a command-line argument names this job.

    An argument is a prefix of an asset path ("main/", "Spa Scene/next"),
    the same under assets/ ("assets/main/tree.png"), or a prefix of a source
    path under art/ ("art/pictures/main", "art/sounds/bg01.mp3.sh"); a file
    inside a sheet folder names its sheet.
    """
    path = Path(argument)
    if path.is_absolute():
        path = path.resolve().relative_to(root)
    text = path.as_posix() + ("/" if argument.endswith("/") else "")
    if text == ".":
        return True
    if text.startswith("art/"):
        source = job.source.relative_to(root).as_posix()
        return source.startswith(text) or text.startswith(source + "/")
    if text.startswith("assets/"):
        text = text[len("assets/"):]
    return any(out.startswith(text) for out in job.outputs)


def select(jobs, arguments, root):
    """The jobs that the arguments name (all of them when there are none),
    and the arguments that named nothing."""
    if not arguments:
        return list(jobs), []
    chosen, unmatched = [], []
    for argument in arguments:
        hits = [job for job in jobs if matches(job, argument, root)]
        if not hits:
            unmatched.append(argument)
        chosen.extend(job for job in hits if job not in chosen)
    return chosen, unmatched
