"""Strokes as chains of cubic segments, and their flattened polylines."""

import math

KAPPA = 0.5522847498307936  # handle length of a quarter circle of radius 1


class Vertex:
    """A point a smooth stroke passes through, with its tangent rule:
    '' smooth, '!' corner, 'h' horizontal tangent, 'v' vertical tangent;
    or a tangent given as an angle.
    `race_start` marks where a closed stroke starts in the race list."""

    def __init__(self, x, y, rule="", race_start=False, angle=None):
        self.x, self.y, self.rule, self.race_start = x, y, rule, race_start
        self.angle = angle  # tangent direction in degrees, if given


def _unit(dx, dy):
    n = math.hypot(dx, dy)
    return (dx / n, dy / n) if n > 0 else (0.0, 0.0)


def smooth_segments(vertices, closed):
    """Cubic segments through the vertices: each handle points along the
    vertex's tangent and is a third of the chord long, so uneven spacing
    does not overshoot."""
    pts = [(v.x, v.y) for v in vertices]
    n = len(pts)
    count = n if closed else n - 1

    def prev(i):
        return pts[(i - 1) % n] if closed or i > 0 else None

    def nxt(i):
        return pts[(i + 1) % n] if closed or i < n - 1 else None

    def tangent(i, outgoing):
        p, a, b, rule = pts[i], prev(i), nxt(i), vertices[i].rule
        if vertices[i].angle is not None:
            t = (math.cos(math.radians(vertices[i].angle)), math.sin(math.radians(vertices[i].angle)))
            ref = (b[0] - a[0], b[1] - a[1]) if a is not None and b is not None else \
                ((b[0] - p[0], b[1] - p[1]) if b is not None else (p[0] - a[0], p[1] - a[1]))
            return t if t[0] * ref[0] + t[1] * ref[1] >= 0 else (-t[0], -t[1])
        if rule in ("h", "v"):
            if a is not None and b is not None:
                ref = (b[0] - a[0], b[1] - a[1])
            else:
                ref = (b[0] - p[0], b[1] - p[1]) if b is not None else (p[0] - a[0], p[1] - a[1])
            return (math.copysign(1.0, ref[0]), 0.0) if rule == "h" else (0.0, math.copysign(1.0, ref[1]))
        if rule == "!" or a is None or b is None:
            if (outgoing and b is not None) or a is None:
                return _unit(b[0] - p[0], b[1] - p[1])
            return _unit(p[0] - a[0], p[1] - a[1])
        return _unit(b[0] - a[0], b[1] - a[1])

    segs = []
    for i in range(count):
        j = (i + 1) % n
        p0, p3 = pts[i], pts[j]
        d = math.hypot(p3[0] - p0[0], p3[1] - p0[1]) / 3.0
        t0, t1 = tangent(i, True), tangent(j, False)
        c1 = (p0[0] + t0[0] * d, p0[1] + t0[1] * d)
        c2 = (p3[0] - t1[0] * d, p3[1] - t1[1] * d)
        segs.append((p0, c1, c2, p3))
    return segs


def ellipse_segments(cx, cy, rx, ry, start_deg, clockwise, sweep_deg=360.0):
    """An ellipse (or an arc of one) from start_deg, as cubic segments of at
    most a quarter turn each."""
    parts = max(1, int(math.ceil(abs(sweep_deg) / 90.0 - 1e-9)))
    step = math.radians(sweep_deg) / parts * (-1 if clockwise else 1)
    k = 4.0 / 3.0 * math.tan(step / 4.0)
    a = math.radians(start_deg)
    segs = []
    for _ in range(parts):
        b = a + step
        p0 = (cx + rx * math.cos(a), cy + ry * math.sin(a))
        p3 = (cx + rx * math.cos(b), cy + ry * math.sin(b))
        c1 = (p0[0] - k * rx * math.sin(a), p0[1] + k * ry * math.cos(a))
        c2 = (p3[0] + k * rx * math.sin(b), p3[1] - k * ry * math.cos(b))
        segs.append((p0, c1, c2, p3))
        a = b
    return segs


def cubic_point(seg, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = seg
    u = 1 - t
    a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
    return (a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3)


def flatten(segs, piece=0.2):
    """Polyline through the segments, pieces about `piece` units long."""
    pts = [segs[0][0]]
    for seg in segs:
        p0, c1, c2, p3 = seg
        rough = (math.dist(p0, c1) + math.dist(c1, c2) + math.dist(c2, p3) + math.dist(p0, p3)) / 2
        n = max(4, int(math.ceil(rough / piece)))
        for i in range(1, n):
            pts.append(cubic_point(seg, i / n))
        pts.append(p3)
    return pts


def map_segments(segs, f):
    return [tuple(f(p) for p in seg) for seg in segs]


class Polyline:
    """A flattened stroke with its running arc length."""

    def __init__(self, pts):
        self.pts = pts
        self.acc = [0.0]
        for a, b in zip(pts, pts[1:]):
            self.acc.append(self.acc[-1] + math.dist(a, b))
        self.length = self.acc[-1]

    def at(self, s):
        """The point at arc length s (clamped to the ends)."""
        acc = self.acc
        if s <= 0:
            return self.pts[0]
        if s >= self.length:
            return self.pts[-1]
        lo, hi = 0, len(acc) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if acc[mid] <= s:
                lo = mid
            else:
                hi = mid
        a, b = self.pts[lo], self.pts[hi]
        seg = acc[hi] - acc[lo]
        t = 0.0 if seg == 0 else (s - acc[lo]) / seg
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    def project(self, p):
        """(distance, arc length) of the nearest point to p; ties keep the
        smallest arc length."""
        best = (float("inf"), 0.0)
        for i in range(len(self.pts) - 1):
            (ax, ay), (bx, by) = self.pts[i], self.pts[i + 1]
            dx, dy = bx - ax, by - ay
            seg2 = dx * dx + dy * dy
            t = 0.0 if seg2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / seg2))
            qx, qy = ax + dx * t, ay + dy * t
            d = math.hypot(p[0] - qx, p[1] - qy)
            if d < best[0] - 1e-9:
                best = (d, self.acc[i] + math.sqrt(seg2) * t)
        return best

    def projections(self, p, tol):
        """Arc lengths of every place where the polyline passes within tol of p
        (one per pass)."""
        found = []
        for i in range(len(self.pts) - 1):
            (ax, ay), (bx, by) = self.pts[i], self.pts[i + 1]
            dx, dy = bx - ax, by - ay
            seg2 = dx * dx + dy * dy
            t = 0.0 if seg2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / seg2))
            d = math.hypot(p[0] - ax - dx * t, p[1] - ay - dy * t)
            if d <= tol:
                s = self.acc[i] + math.sqrt(seg2) * t
                if not found or s - found[-1][1] > 2.0:
                    found.append([d, s])
                elif d < found[-1][0]:
                    found[-1] = [d, s]
        return [s for _, s in found]
