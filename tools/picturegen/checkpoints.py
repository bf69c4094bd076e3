"""Placing a list's checkpoints along its strokes.

Every stroke's start (and the end of an open stroke) is a checkpoint; the
given rows sit at their list positions; the box extremes are checkpoints, so
the list fills its box exactly; the rest are spread evenly by arc length
between those fixed points, as many as the list's count leaves room for. A
list known by its median step mixes hops of exactly that step with others
that make up each stretch, so its median comes out at that step."""

import math
import sys

PIN_TOLERANCE = 0.02
MIN_GAP = 0.97
MAX_HOP = 42.0  # no hop so long that the guide between two checkpoints goes uncounted
PRIORITY = {"pin": 3, "extreme": 2, "start": 1, "end": 1}


class ListError(Exception):
    pass


class ListSpec:
    def __init__(self, name, count, pins, extremes, whole_ok, distinct_everywhere, hop=None):
        self.name = name
        self.hop = hop                    # the median step the list is known by, or None (even spacing)
        self.count = count
        self.pins = pins                  # position -> (x text, y text)
        self.extremes = extremes          # side -> bound value or None (take the lines' own)
        self.whole_ok = whole_ok          # may a coordinate be a whole number
        self.distinct_everywhere = distinct_everywhere  # no X or Y shared anywhere in the list


def fmt(v):
    s = f"{v:.2f}"
    if s == "-0.00":
        s = "0.00"
    s = s.rstrip("0").rstrip(".")
    return s


class Fixed:
    def __init__(self, stroke, s, kind, pos=None, text=None):
        self.stroke, self.s, self.kind, self.pos, self.text = stroke, s, kind, pos, text


def _locate_pins(polys, spec):
    fixed, last = [], (-1, -1.0)
    for pos in sorted(spec.pins):
        xt, yt = spec.pins[pos]
        p = (float(xt), float(yt))
        cands = []
        for j, (poly, _) in enumerate(polys):
            cands += [(j, s) for s in poly.projections(p, PIN_TOLERANCE)]
        cands.sort()
        pick = next((c for c in cands if c > last), None)
        if pick is None:
            near = min(poly.project(p)[0] for poly, _ in polys)
            raise ListError(f"{spec.name}: row {pos} {p} is not on a line after row {last} (nearest {near:.3f})")
        fixed.append(Fixed(pick[0], pick[1], "pin", pos, (xt, yt)))
        last = pick
    return fixed


def _extremes(polys, spec):
    out = []
    for side, bound in spec.extremes.items():
        axis = 0 if side[0] == "x" else 1
        best = None
        for j, (poly, _) in enumerate(polys):
            for i, p in enumerate(poly.pts):
                v = p[axis]
                if best is None or (v < best[0] if side.endswith("min") else v > best[0]):
                    best = (v, j, poly.acc[i])
        if bound is not None and abs(best[0] - bound) > 0.004:
            raise ListError(f"{spec.name}: {side} of the lines is {best[0]:.3f}, wanted {bound}")
        out.append(Fixed(best[1], best[2], "extreme"))
    return out


def _merge(points, poly, closed_wrap):
    """Drop the weaker of two fixed points closer than MIN_GAP along a stroke."""
    points.sort(key=lambda f: (f.s, -PRIORITY[f.kind]))
    kept = []
    for f in points:
        if kept and f.s - kept[-1].s < MIN_GAP:
            if f.kind == "pin" and kept[-1].kind == "pin":
                kept.append(f)
            elif PRIORITY[f.kind] > PRIORITY[kept[-1].kind]:
                kept[-1] = f
            continue
        kept.append(f)
    if closed_wrap and len(kept) > 1 and poly.length - kept[-1].s + kept[0].s < MIN_GAP:
        if kept[0].kind == "start":
            kept.pop(0)
        elif kept[-1].kind != "pin":
            kept.pop()
    return kept


def _allocate(lengths, free):
    """Interior point counts per gap that spread `free` points evenly."""
    if free == 0:
        return [0] * len(lengths)
    if not lengths:
        raise ListError("no room on the lines for the points between two given rows")
    lo, hi = 1e-9, max(lengths) * 2 + 1
    for _ in range(200):
        d = (lo + hi) / 2
        if sum(max(0.0, L / d - 1) for L in lengths) > free:
            lo = d
        else:
            hi = d
    ideal = [max(0.0, L / hi - 1) for L in lengths]
    counts = [int(math.floor(v)) for v in ideal]
    rest = free - sum(counts)
    order = sorted(range(len(lengths)), key=lambda i: (-(ideal[i] - counts[i]), i))
    for i in order[:rest]:
        counts[i] += 1
    return counts


def place(polys, spec):
    """polys: per stroke (Polyline, includes_end). Returns a list of
    (x text, y text, x, y, stroke index, kind)."""
    fixed = _locate_pins(polys, spec) + _extremes(polys, spec)
    per_stroke = []
    for j, (poly, with_end) in enumerate(polys):
        pts = [f for f in fixed if f.stroke == j] + [Fixed(j, 0.0, "start")]
        if with_end:
            pts.append(Fixed(j, poly.length, "end"))
        per_stroke.append(_merge(pts, poly, closed_wrap=not with_end))
    seq = [f for fs in per_stroke for f in fs]
    pins_in_order = [f.pos for f in seq if f.kind == "pin"]
    if pins_in_order != sorted(spec.pins):
        raise ListError(f"{spec.name}: given rows out of line order: {pins_in_order}")

    # Gaps: between neighbours on one stroke, and a closed stroke's way back
    # to its start. A gap belongs to the block of the last given row before it.
    gaps, block = [], 0
    blocks_fixed = [0]
    for j, fs in enumerate(per_stroke):
        poly, with_end = polys[j]
        for i, f in enumerate(fs):
            if f.kind == "pin":
                block += 1
                blocks_fixed.append(0)
            else:
                blocks_fixed[block] += 1
            if i + 1 < len(fs):
                gaps.append((block, j, f.s, fs[i + 1].s))
            elif not with_end:
                gaps.append((block, j, f.s, poly.length))
    bounds = [0] + sorted(spec.pins) + [spec.count + 1]
    counts = {}
    for b in range(len(bounds) - 1):
        free = bounds[b + 1] - bounds[b] - 1 - blocks_fixed[b]
        mine = [i for i, g in enumerate(gaps) if g[0] == b]
        if free < 0:
            raise ListError(f"{spec.name}: {-free} too many fixed points between rows {bounds[b]} and {bounds[b + 1]}")
        try:
            alloc = _allocate([gaps[i][3] - gaps[i][2] for i in mine], free)
        except ListError as e:
            raise ListError(f"{spec.name}: rows {bounds[b]}..{bounds[b + 1]}: {e}") from e
        counts.update(zip(mine, alloc))

    if spec.hop is None:
        items = _walk(per_stroke, gaps, counts, None)
    else:
        items = _hop_at(per_stroke, gaps, counts, polys, spec.hop)
    if len(items) != spec.count:
        raise ListError(f"{spec.name}: made {len(items)} points, wanted {spec.count}")
    return _round(items, polys, spec)


def _walk(per_stroke, gaps, counts, pattern):
    """The strokes in order with their fixed points and gap points; a gap's
    points spread evenly, or by `pattern` (hops, given the gap's length and
    point count)."""
    items = []  # (stroke, s, kind, pin text, lo, hi): lo/hi bound a movable point
    gi = 0
    for j, fs in enumerate(per_stroke):
        for f in fs:
            items.append((j, f.s, f.kind, f.text, None, None))
            while gi < len(gaps) and gaps[gi][1] == j and gaps[gi][2] == f.s:
                _, _, a, b = gaps[gi]
                n = counts[gi]
                hops = pattern(b - a, n) if pattern else [(b - a) / (n + 1)] * (n + 1)
                at = a
                for m in range(n):
                    at += hops[m]
                    items.append((j, at, "gap", None, a, b))
                gi += 1
    return items


def _mixed_hops(hop, share):
    """Hops of a gap: about `share` of them exactly `hop`, the others equal
    and making up the gap's length, mixed evenly along it. A gap that cannot
    take that keeps even hops."""
    def pattern(length, n):
        total = n + 1
        k = min(total, int(round(share * total)))
        even = [length / total] * total
        if k == total or k == 0:
            return even
        other = (length - k * hop) / (total - k)
        if not MIN_GAP * 1.05 <= other <= MAX_HOP:
            return even
        # Spread the k exact hops evenly among the others.
        return [hop if (i + 1) * k // total > i * k // total else other for i in range(total)]
    return pattern


def _median_step(items, polys):
    pts = [polys[j][0].at(s) for j, s, *_rest in items]
    steps = sorted(math.dist(a, b) for a, b in zip(pts, pts[1:]))
    n = len(steps)
    return steps[n // 2] if n % 2 else (steps[n // 2 - 1] + steps[n // 2]) / 2


def _hop_at(per_stroke, gaps, counts, polys, hop):
    """Points walked so that the list's median step is `hop`: the share of
    exact hops and their arc length (chords run a little short on curves)
    tried in turn, the closest median kept."""
    best = None
    for share in [0.2 + 0.05 * i for i in range(16)]:
        for stretch in [1.0 + 0.01 * i for i in range(-4, 9)]:
            items = _walk(per_stroke, gaps, counts, _mixed_hops(hop * stretch, share))
            miss = abs(_median_step(items, polys) - hop)
            if best is None or miss < best[0] - 1e-9:
                best = (miss, items)
    return best[1]


def _round(items, polys, spec):
    xs, ys = set(), set()
    out = [None] * len(items)
    # Given rows and extremes first: they cannot move, the others avoid them.
    for idx, (j, s, kind, text, _, _) in enumerate(items):
        if kind in ("pin", "extreme"):
            if text is None:
                x, y = polys[j][0].at(s)
                text = (fmt(x), fmt(y))
            out[idx] = (text[0], text[1], float(text[0]), float(text[1]), j, kind)
            if spec.distinct_everywhere:
                xs.add(text[0])
                ys.add(text[1])

    pairs = {(o[0], o[1]) for o in out if o is not None}

    def bad(tx, ty, idx):
        if not spec.whole_ok and ("." not in tx or "." not in ty):
            return True
        if (tx, ty) in pairs:
            return True
        if spec.distinct_everywhere:
            return tx in xs or ty in ys
        prev = out[idx - 1] if idx > 0 else None
        nxt = out[idx + 1] if idx + 1 < len(out) else None
        return any(o is not None and (o[0] == tx or o[1] == ty) for o in (prev, nxt))

    for idx, (j, s, kind, text, lo, hi) in enumerate(items):
        if out[idx] is not None:
            continue
        poly = polys[j][0]
        lo = 0.0 if lo is None else lo
        hi = poly.length if hi is None else hi
        chosen = None
        for step in range(0, 61):
            d = (step + 1) // 2 * 0.07 * (1 if step % 2 else -1)
            t = s + d
            if not (lo + 0.3 < t < hi - 0.3) and step:
                continue
            x, y = poly.at(t)
            tx, ty = fmt(x), fmt(y)
            if not bad(tx, ty, idx):
                chosen = (tx, ty)
                break
        if chosen is None:
            x, y = poly.at(s)
            chosen = (fmt(x), fmt(y))
            print(f"picturegen: {spec.name}: point {idx + 1} {chosen} shares a coordinate", file=sys.stderr)
        out[idx] = (chosen[0], chosen[1], float(chosen[0]), float(chosen[1]), j, kind)
        pairs.add(chosen)
        if spec.distinct_everywhere:
            xs.add(chosen[0])
            ys.add(chosen[1])
    return out
