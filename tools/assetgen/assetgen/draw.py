"""Drawing helpers shared by every picture: the palette, shapes, shading and output."""
import math

import cairo

# One dark ink for every outline keeps the style consistent.
INK = (0.20, 0.13, 0.30)
WHITE = (1.0, 1.0, 1.0)


def rgb(hex_string):
    h = hex_string.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.25):
    return mix(c, (0.0, 0.0, 0.0), t)


def new_surface(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(surface)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, cr


def rounded_rect(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    cr.close_path()


def star_path(cr, cx, cy, outer, inner, points=5, rotation=-math.pi / 2):
    cr.new_sub_path()
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        a = rotation + i * math.pi / points
        x, y = cx + radius * math.cos(a), cy + radius * math.sin(a)
        if i == 0:
            cr.move_to(x, y)
        else:
            cr.line_to(x, y)
    cr.close_path()


def rounded_star_path(cr, cx, cy, outer, inner, points=5, rotation=-math.pi / 2, round_by=0.18):
    """A star whose tips and notches are rounded, friendlier than sharp points."""
    pts = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        a = rotation + i * math.pi / points
        pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    n = len(pts)
    cr.new_sub_path()
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = mix(p1, p0, round_by)
        b = mix(p1, p2, round_by)
        if i == 0:
            cr.move_to(*a)
        else:
            cr.line_to(*a)
        cr.curve_to(p1[0], p1[1], p1[0], p1[1], *b)
    cr.close_path()


def vertical_gradient(y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    return g


def radial_gradient(cx, cy, r, stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for offset, colour, alpha in stops:
        g.add_color_stop_rgba(offset, *colour, alpha)
    return g


def fill_outline(cr, fill, line_width, ink=INK):
    """Fills the current path (a colour or a pattern) and strokes it with ink."""
    if isinstance(fill, cairo.Pattern):
        cr.set_source(fill)
    else:
        cr.set_source_rgb(*fill)
    cr.fill_preserve()
    cr.set_source_rgb(*ink)
    cr.set_line_width(line_width)
    cr.stroke()


def drop_shadow(cr, path, dx, dy, alpha=0.22):
    """Draws path (a callable that builds it) offset, in translucent ink."""
    cr.save()
    cr.translate(dx, dy)
    path()
    cr.set_source_rgba(*INK, alpha)
    cr.fill()
    cr.restore()


def gloss(cr, cx, cy, rx, ry, alpha=0.35):
    """A soft white highlight ellipse, the shine on plastic buttons."""
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.fill()
    cr.restore()


def dots(cr, w, h, colour, alpha, spacing, radius, offset=0.0):
    """A regular polka-dot pattern, offset every other row."""
    cr.set_source_rgba(*colour, alpha)
    row = 0
    y = spacing / 2
    while y < h + spacing:
        x = spacing / 2 + (spacing / 2 if row % 2 else 0) + offset
        while x < w + spacing:
            cr.arc(x, y, radius, 0, 2 * math.pi)
            cr.fill()
            x += spacing
        y += spacing
        row += 1


class Rng:
    """A small deterministic random source, so decor scatter is the same on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        # xorshift32
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() / 4294967295.0)

    def choice(self, items):
        return items[self.next() % len(items)]


# The game's bright colours.
RED = rgb("#ff5a5f")
ORANGE = rgb("#ff9f1c")
YELLOW = rgb("#ffd23f")
GREEN = rgb("#3ec46d")
TEAL = rgb("#2ec4b6")
BLUE = rgb("#3a86ff")
SKY = rgb("#8ecae6")
PURPLE = rgb("#8e5cf7")
PINK = rgb("#ff70a6")
BROWN = rgb("#b5754c")
GREY = rgb("#8d99ae")
CRAYONS = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK]
