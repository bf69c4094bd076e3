"""Button pictograms, drawn in a unit box from -1 to 1 (y down), white with an ink outline.

Each function draws its pictogram on a context already translated and scaled so that the
unit box covers the button's face; lw is the outline width in unit coordinates.
"""
import math

from .draw import INK, WHITE, fill_outline, rounded_rect, mix, RED, YELLOW, SKY, GREEN


def _white(cr, lw):
    fill_outline(cr, WHITE, lw)


def home(cr, lw):
    cr.move_to(-0.85, -0.05)
    cr.line_to(0.0, -0.85)
    cr.line_to(0.85, -0.05)
    cr.line_to(0.62, -0.05)
    cr.line_to(0.62, 0.8)
    cr.line_to(-0.62, 0.8)
    cr.line_to(-0.62, -0.05)
    cr.close_path()
    _white(cr, lw)
    rounded_rect(cr, -0.2, 0.25, 0.4, 0.55, 0.12)
    fill_outline(cr, RED, lw)


def arrow_right(cr, lw):
    cr.move_to(-0.8, -0.28)
    cr.line_to(0.05, -0.28)
    cr.line_to(0.05, -0.72)
    cr.line_to(0.85, 0.0)
    cr.line_to(0.05, 0.72)
    cr.line_to(0.05, 0.28)
    cr.line_to(-0.8, 0.28)
    cr.close_path()
    _white(cr, lw)


def arrow_left(cr, lw):
    cr.save()
    cr.scale(-1, 1)
    arrow_right(cr, lw)
    cr.restore()


def camera(cr, lw):
    rounded_rect(cr, -0.42, -0.72, 0.5, 0.3, 0.1)
    _white(cr, lw)
    rounded_rect(cr, -0.9, -0.52, 1.8, 1.25, 0.28)
    _white(cr, lw)
    cr.arc(0.0, 0.1, 0.45, 0, 2 * math.pi)
    fill_outline(cr, INK, lw)
    cr.arc(0.0, 0.1, 0.3, 0, 2 * math.pi)
    fill_outline(cr, SKY, lw * 0.7)
    cr.arc(-0.1, 0.0, 0.1, 0, 2 * math.pi)
    cr.set_source_rgb(*WHITE)
    cr.fill()
    cr.arc(0.62, -0.28, 0.1, 0, 2 * math.pi)
    fill_outline(cr, YELLOW, lw * 0.6)


def share(cr, lw):
    nodes = [(0.5, -0.55), (-0.5, 0.0), (0.5, 0.55)]
    cr.set_line_width(lw * 4.5)
    cr.set_source_rgb(*INK)
    cr.move_to(*nodes[0])
    cr.line_to(*nodes[1])
    cr.line_to(*nodes[2])
    cr.stroke()
    cr.set_line_width(lw * 2.2)
    cr.set_source_rgb(*WHITE)
    cr.move_to(*nodes[0])
    cr.line_to(*nodes[1])
    cr.line_to(*nodes[2])
    cr.stroke()
    for x, y in nodes:
        cr.arc(x, y, 0.3, 0, 2 * math.pi)
        _white(cr, lw)


def _speaker_body(cr, lw):
    cr.move_to(-0.85, -0.3)
    cr.line_to(-0.45, -0.3)
    cr.line_to(0.05, -0.75)
    cr.line_to(0.05, 0.75)
    cr.line_to(-0.45, 0.3)
    cr.line_to(-0.85, 0.3)
    cr.close_path()
    _white(cr, lw)


def _thick_line(cr, lw, points, colour=WHITE, width=1.8, closed=False):
    """A stroke drawn twice, ink under white, so it reads as an outlined shape."""
    for line_width, c in ((lw * width + 2 * lw, INK), (lw * width, colour)):
        cr.set_line_width(line_width)
        cr.set_source_rgb(*c)
        for i, p in enumerate(points):
            if i == 0:
                cr.move_to(*p)
            else:
                cr.line_to(*p)
        if closed:
            cr.close_path()
        cr.stroke()


def _thick_arc(cr, lw, cx, cy, r, a0, a1, colour=WHITE, width=1.6):
    for line_width, c in ((lw * width + 2 * lw, INK), (lw * width, colour)):
        cr.set_line_width(line_width)
        cr.set_source_rgb(*c)
        cr.new_sub_path()
        cr.arc(cx, cy, r, a0, a1)
        cr.stroke()


def sound_on(cr, lw):
    cr.translate(-0.12, 0)
    _speaker_body(cr, lw)
    _thick_arc(cr, lw, 0.1, 0.0, 0.38, -0.9, 0.9)
    _thick_arc(cr, lw, 0.1, 0.0, 0.7, -0.85, 0.85)


def sound_off(cr, lw):
    cr.translate(-0.18, 0)
    _speaker_body(cr, lw)
    _thick_line(cr, lw, [(0.35, -0.35), (0.95, 0.35)], colour=RED)
    _thick_line(cr, lw, [(0.35, 0.35), (0.95, -0.35)], colour=RED)


def gear(cr, lw):
    teeth = 8
    cr.new_sub_path()
    for i in range(teeth * 4):
        a = i * 2 * math.pi / (teeth * 4)
        r = 0.85 if (i % 4) in (1, 2) else 0.62
        x, y = r * math.cos(a), r * math.sin(a)
        if i == 0:
            cr.move_to(x, y)
        else:
            cr.line_to(x, y)
    cr.close_path()
    cr.new_sub_path()
    cr.arc_negative(0, 0, 0.26, 2 * math.pi, 0)
    cr.close_path()
    _white(cr, lw)


def picture_frame(cr, lw):
    rounded_rect(cr, -0.85, -0.7, 1.7, 1.4, 0.15)
    _white(cr, lw)
    rounded_rect(cr, -0.65, -0.5, 1.3, 1.0, 0.08)
    cr.set_source_rgb(*SKY)
    cr.fill()
    cr.move_to(-0.65, 0.5)
    cr.line_to(-0.2, -0.05)
    cr.line_to(0.1, 0.25)
    cr.line_to(0.3, 0.05)
    cr.line_to(0.65, 0.5)
    cr.close_path()
    cr.set_source_rgb(*GREEN)
    cr.fill()
    cr.arc(0.35, -0.22, 0.13, 0, 2 * math.pi)
    cr.set_source_rgb(*YELLOW)
    cr.fill()
    rounded_rect(cr, -0.65, -0.5, 1.3, 1.0, 0.08)
    cr.set_source_rgb(*INK)
    cr.set_line_width(lw * 0.8)
    cr.stroke()


def stacked_frames(cr, lw):
    cr.save()
    cr.translate(0.2, -0.18)
    cr.rotate(0.18)
    cr.scale(0.72, 0.72)
    rounded_rect(cr, -0.85, -0.7, 1.7, 1.4, 0.15)
    _white(cr, lw / 0.72)
    cr.restore()
    cr.save()
    cr.translate(-0.1, 0.15)
    cr.rotate(-0.12)
    cr.scale(0.78, 0.78)
    picture_frame(cr, lw / 0.78)
    cr.restore()


def tiles(cr, lw):
    for x in (-0.8, 0.08):
        for y in (-0.8, 0.08):
            rounded_rect(cr, x, y, 0.72, 0.72, 0.18)
            _white(cr, lw)


def play(cr, lw):
    cr.move_to(-0.45, -0.8)
    cr.line_to(0.85, 0.0)
    cr.line_to(-0.45, 0.8)
    cr.close_path()
    _white(cr, lw)


def _face(cr, lw, cx, cy, r, colour):
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    fill_outline(cr, colour, lw)
    for ex in (-0.35, 0.35):
        cr.arc(cx + ex * r, cy - 0.15 * r, 0.12 * r, 0, 2 * math.pi)
        cr.set_source_rgb(*INK)
        cr.fill()
    cr.set_line_width(lw)
    cr.set_source_rgb(*INK)
    cr.arc(cx, cy + 0.05 * r, 0.45 * r, 0.3, math.pi - 0.3)
    cr.stroke()


def two_faces(cr, lw):
    _face(cr, lw, -0.42, 0.0, 0.55, WHITE)
    _face(cr, lw, 0.42, 0.0, 0.55, YELLOW)


def pencil_on_paper(cr, lw):
    cr.save()
    cr.rotate(-0.12)
    rounded_rect(cr, -0.8, -0.75, 1.3, 1.5, 0.12)
    _white(cr, lw)
    cr.set_source_rgb(*mix(SKY, INK, 0.2))
    cr.set_line_width(lw * 0.8)
    for y in (-0.35, 0.0, 0.35):
        cr.move_to(-0.55, y)
        cr.line_to(0.25, y)
    cr.stroke()
    cr.restore()
    cr.save()
    cr.translate(0.35, 0.05)
    cr.rotate(math.pi / 4)
    rounded_rect(cr, -0.17, -0.85, 0.34, 1.15, 0.06)
    fill_outline(cr, YELLOW, lw)
    cr.move_to(-0.17, 0.3)
    cr.line_to(0.0, 0.72)
    cr.line_to(0.17, 0.3)
    cr.close_path()
    fill_outline(cr, rgb_wood(), lw)
    cr.move_to(-0.06, 0.58)
    cr.line_to(0.0, 0.72)
    cr.line_to(0.06, 0.58)
    cr.close_path()
    cr.set_source_rgb(*INK)
    cr.fill()
    rounded_rect(cr, -0.17, -0.85, 0.34, 0.25, 0.06)
    fill_outline(cr, RED, lw)
    cr.restore()


def rgb_wood():
    return (0.96, 0.80, 0.58)


def globe(cr, lw):
    cr.arc(0, 0, 0.82, 0, 2 * math.pi)
    fill_outline(cr, SKY, lw)
    cr.save()
    cr.arc(0, 0, 0.82, 0, 2 * math.pi)
    cr.clip()
    cr.set_source_rgb(*GREEN)
    cr.move_to(-0.7, -0.45)
    cr.curve_to(-0.3, -0.75, 0.05, -0.5, -0.1, -0.2)
    cr.curve_to(-0.25, 0.1, 0.1, 0.3, -0.15, 0.6)
    cr.curve_to(-0.45, 0.75, -0.85, 0.2, -0.7, -0.45)
    cr.fill()
    cr.move_to(0.3, -0.6)
    cr.curve_to(0.7, -0.55, 0.9, -0.1, 0.6, 0.15)
    cr.curve_to(0.45, 0.35, 0.6, 0.6, 0.35, 0.65)
    cr.curve_to(0.1, 0.5, 0.2, 0.0, 0.3, -0.6)
    cr.fill()
    cr.restore()
    cr.set_source_rgb(*WHITE)
    cr.set_line_width(lw * 0.5)
    cr.save()
    cr.scale(0.38, 1.0)
    cr.arc(0, 0, 0.82, 0, 2 * math.pi)
    cr.restore()
    cr.stroke()
    cr.move_to(-0.82, 0)
    cr.line_to(0.82, 0)
    cr.stroke()
    cr.arc(0, 0, 0.82, 0, 2 * math.pi)
    cr.set_source_rgb(*INK)
    cr.set_line_width(lw)
    cr.stroke()


def cross(cr, lw):
    cr.save()
    cr.rotate(math.pi / 4)
    a, b = 0.85, 0.24
    cr.move_to(-b, -a)
    for x, y in ((b, -a), (b, -b), (a, -b), (a, b), (b, b), (b, a), (-b, a), (-b, b),
                 (-a, b), (-a, -b), (-b, -b)):
        cr.line_to(x, y)
    cr.close_path()
    _white(cr, lw)
    cr.restore()
