"""Reads manifest.txt, the list of every asset the generator writes."""
import os
from dataclasses import dataclass

MANIFEST_PATH = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                             "manifest.txt")


@dataclass(frozen=True)
class Entry:
    name: str
    kind: str
    size: str
    role: str

    @property
    def pixels(self):
        """(width, height) of an image entry."""
        w, h = self.size.split("x")
        return int(w), int(h)

    @property
    def duration_range(self):
        """(min, max) seconds of a sound entry."""
        lo, hi = self.size.rstrip("s").split("-")
        return float(lo), float(hi)


def load(path=MANIFEST_PATH):
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 4:
                raise ValueError(f"{path}:{number}: expected 4 tab-separated fields")
            entries.append(Entry(*fields))
    names = [e.name for e in entries]
    if len(set(names)) != len(names):
        raise ValueError(f"{path}: a name is listed twice")
    return entries
