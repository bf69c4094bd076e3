"""The race's divider, finish track and knob, result panels, frame and countdown numbers."""
import math

from .draw import (INK, WHITE, BLUE, CRAYONS, GREEN, ORANGE, PINK, PURPLE, RED, YELLOW, Rng,
                   darker, drop_shadow, fill_outline, gloss, lighter, rgb, rounded_rect,
                   rounded_star_path, vertical_gradient)


def digit_path(cr, digit):
    """The outline strokes of a digit in a 100 x 130 box (y down)."""
    if digit == 1:
        cr.move_to(28, 38)
        cr.line_to(56, 16)
        cr.line_to(56, 114)
        cr.move_to(30, 114)
        cr.line_to(82, 114)
    elif digit == 2:
        cr.move_to(22, 42)
        cr.curve_to(24, 4, 82, 6, 78, 44)
        cr.curve_to(76, 70, 40, 86, 24, 114)
        cr.line_to(80, 114)
    elif digit == 3:
        cr.move_to(22, 30)
        cr.curve_to(36, 4, 84, 8, 76, 40)
        cr.curve_to(72, 58, 56, 62, 46, 62)
        cr.curve_to(62, 62, 84, 70, 80, 94)
        cr.curve_to(76, 124, 30, 128, 20, 100)


def draw_digit(cr, digit, colour, x, y, size):
    """A fat, outlined digit whose 100 x 130 box is scaled to size units high."""
    cr.save()
    cr.translate(x, y)
    k = size / 130.0
    cr.scale(k, k)
    for width, c in ((34, INK), (24, colour)):
        digit_path(cr, digit)
        cr.set_source_rgb(*c)
        cr.set_line_width(width)
        cr.stroke()
    digit_path(cr, digit)
    cr.set_source_rgba(*WHITE, 0.55)
    cr.set_line_width(6)
    cr.translate(-4, -4)
    cr.stroke()
    cr.restore()


def countdown_number(digit, colour):
    # The digit's box is centred across the picture, so its fat outline stays inside it.
    def paint(cr, w, h):
        size = h - 16
        draw_digit(cr, digit, colour, (w - size * 100 / 130) / 2, 8, size)
    return paint


def separator(cr, w, h):
    rounded_rect(cr, 4, -10, w - 8, h + 20, 8)
    fill_outline(cr, WHITE, 3)
    seg = 40
    for i in range(h // seg + 1):
        rounded_rect(cr, 8, i * seg + 6, w - 16, seg - 12, 5)
        cr.set_source_rgb(*CRAYONS[i % len(CRAYONS)])
        cr.fill()


def finish_track(cr, w, h):
    """Drawn for player 2, who pulls the knob to the left: the finish is at the left end."""
    x, y, tw, th = 10, (h - 56) / 2, w - 20, 56

    def groove():
        rounded_rect(cr, x, y, tw, th, th / 2)

    drop_shadow(cr, groove, 0, 4, 0.25)
    groove()
    fill_outline(cr, vertical_gradient(y, y + th, rgb("#fff6d5"), rgb("#ffe08a")), 4)
    for i in range(4):
        cx = x + 80 + i * 32
        cr.move_to(cx + 8, h / 2 - 12)
        cr.line_to(cx - 6, h / 2)
        cr.line_to(cx + 8, h / 2 + 12)
        cr.set_source_rgba(*ORANGE, 0.5 + 0.12 * (3 - i))
        cr.set_line_width(7)
        cr.stroke()
    rounded_star_path(cr, x + 34, h / 2, 24, 11)
    fill_outline(cr, YELLOW, 3)


def finish_knob(cr, w, h):
    # a 66-unit knob in a transparent 90-unit touch box; no arrow, since it is not mirrored
    cx, cy, r = w / 2, h / 2, 33
    cr.arc(cx + 2, cy + 4, r, 0, 2 * math.pi)
    cr.set_source_rgba(*INK, 0.3)
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    fill_outline(cr, vertical_gradient(cy - r, cy + r, lighter(RED, 0.3), darker(RED, 0.1)), 5)
    cr.arc(cx, cy, r - 9, 0, 2 * math.pi)
    cr.set_source_rgba(*WHITE, 0.8)
    cr.set_line_width(3)
    cr.stroke()
    for dx in (-10, 0, 10):
        cr.move_to(cx + dx, cy - 12)
        cr.line_to(cx + dx, cy + 12)
    cr.set_source_rgb(*WHITE)
    cr.set_line_width(5)
    cr.stroke()
    gloss(cr, cx - 10, cy - 16, 12, 7, 0.5)


def result_panel(colour, number, turn):
    """A player's result panel; turn is the quarter turn that faces the player's edge."""
    def paint(cr, w, h):
        cr.set_source(vertical_gradient(0, h, lighter(colour, 0.25), colour))
        cr.paint()
        rng = Rng(50 + number)
        for _ in range(60):
            cr.save()
            cr.translate(rng.uniform(0, w), rng.uniform(0, h))
            cr.rotate(rng.uniform(0, 3.14))
            rounded_rect(cr, -9, -4, 18, 8, 3)
            cr.set_source_rgba(*rng.choice([WHITE, YELLOW, PINK, ORANGE]), 0.85)
            cr.fill()
            cr.restore()
        cr.set_source_rgb(*INK)
        cr.set_line_width(6)
        cr.rectangle(3, 3, w - 6, h - 6)
        cr.stroke()
        # the player's number on a medal in the free band at the bottom
        mx, my = w / 2, h - 44
        cr.arc(mx, my, 36, 0, 2 * math.pi)
        fill_outline(cr, vertical_gradient(my - 36, my + 36, lighter(YELLOW, 0.3), ORANGE), 5)
        cr.save()
        cr.translate(mx, my)
        cr.rotate(turn)
        draw_digit(cr, number, WHITE, -22, -29, 58)
        cr.restore()
    return paint


def result_frame(cr, w, h):
    def path():
        rounded_rect(cr, 8, 8, w - 16, h - 20, 30)

    drop_shadow(cr, path, 0, 8, 0.3)
    path()
    fill_outline(cr, rgb("#fffaf0"), 6)
    rounded_rect(cr, 22, 22, w - 44, h - 48, 20)
    cr.set_dash([14, 10])
    cr.set_source_rgba(*PURPLE, 0.6)
    cr.set_line_width(4)
    cr.stroke()
    cr.set_dash([])


PICTURES = {
    "Separator_line.png": separator,
    "ClosePanal.png": finish_track,
    "close_button.png": finish_knob,
    "player1LavelCopmlite.png": result_panel(BLUE, 1, math.pi / 2),
    "player2LavelCopmlite.png": result_panel(GREEN, 2, -math.pi / 2),
    "VS_Page_Updated.png": result_frame,
    "level_complated_number_1.png": countdown_number(1, GREEN),
    "level_complated_number_2.png": countdown_number(2, ORANGE),
    "level_complated_number_3.png": countdown_number(3, RED),
}
