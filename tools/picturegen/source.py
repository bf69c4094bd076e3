"""Reader of the picture sources (format in assets/source/pictures/README.md)."""

import re

from geometry import Vertex, ellipse_segments, smooth_segments

POINT = re.compile(r"^(%?)(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)(?:~(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?))?([!hv*]*)(?:/(-?\d+(?:\.\d+)?))?$")
COMMENT = re.compile(r"(?:^|\s)#(?:\s|$)")
FLAGS = {"closed", "keepend", "rkeepend", "nocheck", "paint", "edge", "rrev", "back"}


class SourceError(Exception):
    pass


class Stroke:
    """One line of a step. Curves may hold race vertices (given in race
    coordinates, placed where the race mapping takes them)."""

    def __init__(self, kind, flags, fill, args, where):
        self.kind, self.flags, self.fill, self.where = kind, flags, fill, where
        self.closed = "closed" in flags or kind in ("circle", "ellipse")
        self.checked = not flags & {"nocheck", "paint", "edge"}
        self.outlined = not flags & {"paint", "edge"}
        # Closed by a thin darker line that is no part of the guide.
        self.edged = "edge" in flags
        if self.edged and not fill:
            raise SourceError(f"{where}: edge needs a fill")
        self.vertices, self.race_refs = [], []
        if kind == "curve":
            for tok in args:
                m = POINT.match(tok)
                if not m:
                    raise SourceError(f"{where}: bad point {tok!r}")
                race, x, y, gx, gy, mods, angle = m.groups()
                rule = "".join(c for c in mods if c in "!hv")
                v = Vertex(float(x), float(y), rule, "*" in mods, None if angle is None else float(angle))
                if race:
                    # Start from the guess (or the race point itself) until the
                    # race mapping is known.
                    v.x, v.y = (float(gx), float(gy)) if gx is not None else (512.0, 384.0)
                    self.race_refs.append((v, (float(x), float(y))))
                self.vertices.append(v)
            if len(self.vertices) < 2:
                raise SourceError(f"{where}: a curve needs two points")
        elif kind in ("circle", "ellipse", "arc"):
            nums = [a for a in args if a != "cw"]
            self.clockwise = "cw" in args
            try:
                cx, cy = map(float, nums[0].split(","))
                vals = [float(a) for a in nums[1:]]
            except (ValueError, IndexError) as e:
                raise SourceError(f"{where}: bad {kind} {args}") from e
            self.centre = (cx, cy)
            if kind == "circle":
                self.radii, rest = (vals[0], vals[0]), vals[1:]
                self.start, self.sweep = (rest[0] if rest else 90.0), 360.0
            elif kind == "ellipse":
                self.radii, rest = (vals[0], vals[1]), vals[2:]
                self.start, self.sweep = (rest[0] if rest else 90.0), 360.0
            else:
                self.radii = (vals[0], vals[0])
                self.start, self.sweep = vals[1], abs(vals[2] - vals[1])
                self.clockwise = vals[2] < vals[1]
        else:
            raise SourceError(f"{where}: unknown stroke kind {kind!r}")
        if flags & {"keepend", "rkeepend"} and not self.closed:
            raise SourceError(f"{where}: keepend needs a closed stroke")

    def segments(self):
        if self.kind == "curve":
            return smooth_segments(self.vertices, self.closed)
        (cx, cy), (rx, ry) = self.centre, self.radii
        return ellipse_segments(cx, cy, rx, ry, self.start, self.clockwise, self.sweep)

    def race_start_index(self):
        for i, v in enumerate(self.vertices):
            if v.race_start:
                return i
        return 0


class Step:
    def __init__(self, name):
        self.name, self.strokes = name, []


class PictureSource:
    def __init__(self, stem):
        self.stem = stem
        self.steps = []
        self.lesson_pins = {}   # position -> (x text, y text)
        self.race_pins = {}
        self.lesson_extremes = set()  # sides whose global bound this picture reaches
        self.race_order = None        # stroke numbers (1-based) in race list order

    def strokes(self):
        return [s for step in self.steps for s in step.strokes]


def _pin_text(tok, where):
    m = re.match(r"^(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)$", tok)
    if not m:
        raise SourceError(f"{where}: bad pin {tok!r}")
    return m.group(1), m.group(2)


def read_picture(path, stem):
    pic = PictureSource(stem)
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = COMMENT.split(raw, 1)[0].strip()
            where = f"{path}:{n}"
            if not line:
                continue
            words = line.split()
            head = words[0]
            if head == "picture":
                if words[1] != stem:
                    raise SourceError(f"{where}: picture {words[1]} in the file of {stem}")
            elif head in ("lesson", "race") and words[1] == "pin":
                pins = pic.lesson_pins if head == "lesson" else pic.race_pins
                pins[int(words[2])] = _pin_text(words[3], where)
            elif head == "lesson" and words[1] == "extreme":
                pic.lesson_extremes.update(words[2:])
            elif head == "race" and words[1] == "order":
                pic.race_order = [int(w) - 1 for w in words[2:]]
            elif head == "step":
                pic.steps.append(Step(" ".join(words[1:])))
            else:
                if not pic.steps:
                    raise SourceError(f"{where}: stroke before the first step")
                if ":" not in line:
                    raise SourceError(f"{where}: expected 'kind options : geometry'")
                left, right = line.split(":", 1)
                lw = left.split()
                flags = {w for w in lw[1:] if w in FLAGS}
                fills = [w[5:] for w in lw[1:] if w.startswith("fill=")]
                unknown = [w for w in lw[1:] if w not in FLAGS and not w.startswith("fill=")]
                if unknown:
                    raise SourceError(f"{where}: unknown options {unknown}")
                pic.steps[-1].strokes.append(Stroke(lw[0], flags, fills[0] if fills else None, right.split(), where))
    n = len(pic.strokes())
    if pic.race_order is not None and sorted(pic.race_order) != list(range(n)):
        raise SourceError(f"{path}: race order must name each of the {n} strokes once")
    return pic
