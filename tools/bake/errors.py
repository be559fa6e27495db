"""The one error the bake reports: a source that cannot become its asset."""


class BakeError(Exception):
    pass
