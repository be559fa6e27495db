"""art/particles/<path>.plist is checked and copied as it is to assets/<path>.plist.

The check catches what the engine would silently read as a default: an
unknown (misspelt) key, a value of the wrong kind, or a texture that no
picture bakes.
"""
import shutil
import xml.etree.ElementTree as ElementTree

from .errors import BakeError

NUMBER = ("integer", "real")
FLAG = ("true", "false")
DEFAULT_TEXTURE = "star.png"

# key -> (value element kinds, array length or None)
KEYS = {
    "texture": (("string",), None),
    "maxParticles": (NUMBER, None),
    "emissionRate": (NUMBER, None),
    "duration": (NUMBER, None),
    "life": (NUMBER, None), "lifeVariance": (NUMBER, None),
    "startColor": (("array",), 4), "startColorVariance": (("array",), 4),
    "endColor": (("array",), 4), "endColorVariance": (("array",), 4),
    "startSize": (NUMBER, None), "startSizeVariance": (NUMBER, None),
    "endSize": (NUMBER, None), "endSizeVariance": (NUMBER, None),
    "angle": (NUMBER, None), "angleVariance": (NUMBER, None),
    "speed": (NUMBER, None), "speedVariance": (NUMBER, None),
    "gravity": (("array",), 2),
    "radialAcceleration": (NUMBER, None), "radialAccelVariance": (NUMBER, None),
    "tangentialAcceleration": (NUMBER, None), "tangentialAccelVariance": (NUMBER, None),
    "positionVariance": (("array",), 2),
    "startSpin": (NUMBER, None), "startSpinVariance": (NUMBER, None),
    "endSpin": (NUMBER, None), "endSpinVariance": (NUMBER, None),
    "additive": (FLAG, None),
}


def particle_values(plist):
    """The plist's key/value pairs, checked against KEYS; raises BakeError."""
    try:
        root = ElementTree.parse(plist).getroot()
    except ElementTree.ParseError as error:
        raise BakeError("%s: not well-formed XML: %s" % (plist, error))
    table = root.find("dict")
    if root.tag != "plist" or table is None:
        raise BakeError("%s: expected <plist><dict>...</dict></plist>" % plist)
    items = list(table)
    if len(items) % 2:
        raise BakeError("%s: a key without a value" % plist)
    values = {}
    for key, value in zip(items[::2], items[1::2]):
        if key.tag != "key" or key.text not in KEYS:
            raise BakeError("%s: unknown key %r" % (plist, key.text if key.tag == "key" else key.tag))
        kinds, length = KEYS[key.text]
        if value.tag not in kinds:
            raise BakeError("%s: %s must be %s, not <%s>" % (plist, key.text, " or ".join(kinds), value.tag))
        if length is not None:
            reals = [item for item in value if item.tag in NUMBER]
            if len(reals) != length or len(value) != length:
                raise BakeError("%s: %s must hold %d numbers" % (plist, key.text, length))
        values[key.text] = value
    return values


def bake_particles(job, art, assets):
    values = particle_values(job.source)
    asset = job.outputs[0]
    folder = asset.rsplit("/", 1)[0] + "/" if "/" in asset else ""
    picture = folder + (values["texture"].text if "texture" in values else DEFAULT_TEXTURE)
    source = art / "pictures" / (picture[: -len(".png")] + ".svg")
    if not (picture.endswith(".png") and (source.exists() or (assets / picture).exists())):
        raise BakeError("%s: its texture %s is neither drawn (%s) nor in assets/"
                        % (job.source, picture, source.relative_to(art.parent)))
    target = assets / asset
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(job.source, target)
