"""art/pictures/<path>.svg -> assets/<path>.png at the SVG's own size."""
from .images import bleed, render_svg, write_picture


def bake_picture(job, assets):
    write_picture(bleed(render_svg(job.source)), assets / job.outputs[0])
