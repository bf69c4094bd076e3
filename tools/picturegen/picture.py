"""A picture with its strokes in design coordinates, the race mapping and
the two checkpoint lists."""

from checkpoints import ListSpec, place
from geometry import Polyline, flatten, map_segments
import facts


def _box(seg_lists):
    xs, ys = [], []
    for segs in seg_lists:
        for x, y in flatten(segs):
            xs.append(x)
            ys.append(y)
    return min(xs), min(ys), max(xs), max(ys)


class RaceMap:
    """Design space to the race's left half: the picture is shown turned a
    quarter turn clockwise, so design y runs along screen X and design x
    runs down screen Y. Fitted so the lines fill the race box exactly."""

    def __init__(self, design_box, race_box):
        self.d, self.r = design_box, race_box
        x0, y0, x1, y1 = design_box
        X0, Y0, X1, Y1 = race_box
        self.kx = (X1 - X0) / (y1 - y0)
        self.ky = (Y1 - Y0) / (x1 - x0)

    def __call__(self, p):
        x, y = p
        return (self.r[0] + (y - self.d[1]) * self.kx, self.r[3] - (x - self.d[0]) * self.ky)

    def inverse(self, q):
        X, Y = q
        return (self.d[0] + (self.r[3] - Y) / self.ky, self.d[1] + (X - self.r[0]) / self.kx)


class Picture:
    def __init__(self, src, row):
        self.src, self.row, self.k, self.stem = src, row, row.k, row.stem
        if len(src.steps) != row.steps:
            raise ValueError(f"{self.stem}: {len(src.steps)} steps in the source, {row.steps} in the step table")
        self.strokes = src.strokes()
        self.step_of = [i for i, step in enumerate(src.steps) for _ in step.strokes]
        self.race_count, self.race_box = facts.RACE_ROWS[self.k]
        self._resolve_race_vertices()
        self.segments = [s.segments() for s in self.strokes]
        self.checked = [s.checked for s in self.strokes]
        self.lesson_polys = [(Polyline(flatten(segs)), not s.closed or "keepend" in s.flags)
                             for segs, s in zip(self.segments, self.strokes)]
        self.race_segments = [self._race_segments(s) for s in self.strokes]
        self.race_polys = [(Polyline(flatten(segs)), not s.closed or "rkeepend" in s.flags)
                           for segs, s in zip(self.race_segments, self.strokes)]
        self.checked_index = [i for i, s in enumerate(self.strokes) if s.checked]
        order = src.race_order if src.race_order is not None else range(len(self.strokes))
        self.race_index = [i for i in order if self.strokes[i].checked]
        self.lesson = self._lesson_list()
        self.race = self._race_list()

    def _resolve_race_vertices(self):
        refs = [r for s in self.strokes for r in s.race_refs]
        for _ in range(200):
            self.race_map = RaceMap(_box([s.segments() for s in self.strokes if s.checked]), self.race_box)
            moved = 0.0
            for v, q in refs:
                x, y = self.race_map.inverse(q)
                moved = max(moved, abs(x - v.x), abs(y - v.y))
                v.x, v.y = x, y
            if moved < 1e-10:
                break
        else:
            raise ValueError(f"{self.stem}: race vertices do not settle")
        self.race_map = RaceMap(_box([s.segments() for s in self.strokes if s.checked]), self.race_box)

    def _race_segments(self, stroke):
        segs = stroke.segments()
        if stroke.closed and stroke.kind == "curve":
            i = stroke.race_start_index()
            segs = segs[i:] + segs[:i]
        if "rrev" in stroke.flags:
            segs = [(p3, c2, c1, p0) for (p0, c1, c2, p3) in reversed(segs)]
        return map_segments(segs, self.race_map)

    def _lesson_list(self):
        if self.k in facts.LESSON_BOXES:
            x0, y0, x1, y1 = facts.LESSON_BOXES[self.k]
            extremes = {"xmin": x0, "ymin": y0, "xmax": x1, "ymax": y1}
        else:
            x0, y0, x1, y1 = facts.LESSON_BOX_1_TO_22
            all_sides = {"xmin": x0, "ymin": y0, "xmax": x1, "ymax": y1}
            extremes = {side: all_sides[side] for side in self.src.lesson_extremes}
        spec = ListSpec(f"lesson {self.k} {self.stem}", facts.LESSON_COUNTS[self.k - 1],
                        self.src.lesson_pins, extremes, whole_ok=True, distinct_everywhere=True,
                        hop=facts.LESSON_MEDIAN_STEPS.get(self.k))
        return self._place(self.lesson_polys, spec, self.checked_index)

    def _race_list(self):
        X0, Y0, X1, Y1 = self.race_box
        spec = ListSpec(f"race {self.k} {self.stem}", self.race_count, self.src.race_pins,
                        {"xmin": X0, "ymin": Y0, "xmax": X1, "ymax": Y1}, whole_ok=False,
                        distinct_everywhere=False)
        return self._place(self.race_polys, spec, self.race_index)

    def _place(self, polys, spec, order):
        points = place([polys[i] for i in order], spec)
        return [(tx, ty, x, y, order[j], kind) for tx, ty, x, y, j, kind in points]

    def lesson_box(self):
        if self.k in facts.LESSON_BOXES:
            return facts.LESSON_BOXES[self.k]
        return facts.LESSON_BOX_1_TO_22

    def design_box(self):
        return _box([segs for segs, s in zip(self.segments, self.strokes) if s.outlined or s.fill])
