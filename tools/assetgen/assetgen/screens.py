"""Full-window art for the 1024 x 768 design space.

Pictures are drawn in image coordinates (y down); where a layout position is given in
design units (y up) it is turned with flip_y.
"""
import math

import cairo

from .draw import (INK, WHITE, BLUE, CRAYONS, GREEN, ORANGE, PINK, PURPLE, RED, TEAL, YELLOW,
                   Rng, darker, dots, drop_shadow, fill_outline, gloss, lighter, rgb, rounded_rect, rounded_star_path, vertical_gradient)

H = 768

# The white sheet the strokes go on, in design units: left, bottom, right, top.
# The lesson shows it whole; free drawing shows the desk at 1.1 about the
# window's centre, where the sheet runs plainly off the top and right edges.
SHEET = (100, 140, 1000, 756)


def flip_y(y, h=H):
    return h - y


def cloud(cr, cx, cy, size, alpha=1.0):
    cr.set_source_rgba(*WHITE, alpha)
    for dx, dy, r in ((-0.9, 0.2, 0.55), (-0.3, -0.25, 0.75), (0.45, -0.1, 0.65),
                      (1.0, 0.25, 0.5), (0.1, 0.3, 0.6)):
        cr.arc(cx + dx * size, cy + dy * size, r * size, 0, 2 * math.pi)
        cr.fill()


def hills(cr, w, h, top, colours):
    """Rolling hills along the bottom edge, each colour a hill row in front of the last."""
    for i, c in enumerate(colours):
        base = top + i * 45
        cr.move_to(0, h)
        steps = 64
        for s in range(steps + 1):
            x = w * s / steps
            y = base - 28 * math.sin(x / w * math.pi * (2 + i) + i * 1.3) - 12 * math.sin(x / 57.0 + i)
            cr.line_to(x, y)
        cr.line_to(w, h)
        cr.close_path()
        fill_outline(cr, c, 4)


def scatter_stars(cr, w, h, rng, count, colours, lo=6, hi=16, area=None):
    x0, y0, x1, y1 = area or (0, 0, w, h)
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(lo, hi)
        rounded_star_path(cr, x, y, r, r * 0.5, rotation=rng.uniform(0, 6.28))
        cr.set_source_rgba(*rng.choice(colours), 0.9)
        cr.fill()


def rainbow(cr, cx, cy, radius, band, colours=None):
    colours = colours or [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
    cr.save()
    cr.set_line_cap(cairo.LINE_CAP_BUTT)
    for i, c in enumerate(colours):
        r = radius - i * band
        cr.set_source_rgb(*c)
        cr.set_line_width(band + 1)
        cr.arc(cx, cy, r, math.pi, 2 * math.pi)
        cr.stroke()
    cr.set_source_rgb(*INK)
    cr.set_line_width(4)
    cr.arc(cx, cy, radius + band / 2, math.pi, 2 * math.pi)
    cr.stroke()
    cr.arc(cx, cy, radius - (len(colours) - 0.5) * band, math.pi, 2 * math.pi)
    cr.stroke()
    cr.restore()


def pencil(cr, length, thick, body, tip_up=False):
    """A pencil lying along +x from 0 to length, centred on y = 0, tip at +x."""
    wood = rgb("#f6cf94")
    tip = length * 0.2
    rounded_rect(cr, 0, -thick / 2, length - tip + 2, thick, thick * 0.25)
    fill_outline(cr, vertical_gradient(-thick / 2, thick / 2, lighter(body, 0.3), darker(body, 0.1)),
                 max(thick * 0.1, 2))
    cr.set_source_rgba(*WHITE, 0.45)
    cr.rectangle(thick * 0.4, -thick * 0.28, length - tip - thick * 0.5, thick * 0.12)
    cr.fill()
    cr.move_to(length - tip, -thick / 2)
    cr.line_to(length, 0)
    cr.line_to(length - tip, thick / 2)
    cr.close_path()
    fill_outline(cr, wood, max(thick * 0.1, 2))
    cr.move_to(length - tip * 0.35, -thick * 0.175)
    cr.line_to(length, 0)
    cr.line_to(length - tip * 0.35, thick * 0.175)
    cr.close_path()
    cr.set_source_rgb(*body)
    cr.fill()
    rounded_rect(cr, -thick * 0.1, -thick / 2, thick * 0.55, thick, thick * 0.2)
    fill_outline(cr, rgb("#ff8fab"), max(thick * 0.1, 2))


def smiling_pencil(cr, cx, cy, size):
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(-math.pi / 2 + 0.25)
    pencil(cr, size, size * 0.3, ORANGE)
    cr.restore()
    # a face on the body
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(0.25)
    fy = -size * 0.35
    for ex in (-size * 0.05, size * 0.05):
        cr.arc(ex, fy, size * 0.018, 0, 2 * math.pi)
        cr.set_source_rgb(*INK)
        cr.fill()
    cr.set_line_width(size * 0.012)
    cr.arc(0, fy + size * 0.03, size * 0.045, 0.3, math.pi - 0.3)
    cr.stroke()
    for ex in (-size * 0.09, size * 0.09):
        cr.arc(ex, fy + size * 0.04, size * 0.022, 0, 2 * math.pi)
        cr.set_source_rgba(*RED, 0.5)
        cr.fill()
    cr.restore()


def splash(cr, w, h):
    cr.set_source(vertical_gradient(0, h, rgb("#6ec6ff"), rgb("#fff3b0")))
    cr.paint()
    rng = Rng(7)
    for x, y, s in ((150, 140, 50), (860, 110, 60), (560, 80, 38), (300, 300, 30)):
        cloud(cr, x, y, s, 0.95)
    rainbow(cr, w / 2, h * 0.78, 360, 34)
    hills(cr, w, h, h * 0.8, [rgb("#7bd389"), rgb("#4cb963")])
    scatter_stars(cr, w, h, rng, 26, [YELLOW, WHITE, PINK], area=(40, 30, w - 40, h * 0.55))
    # crayons fanned out under the rainbow, with the smiling pencil in the middle
    for i, c in enumerate(CRAYONS):
        a = math.pi + (i + 0.5) * math.pi / len(CRAYONS)
        cr.save()
        cr.translate(w / 2 + 110 * math.cos(a), h * 0.78 + 110 * math.sin(a))
        cr.rotate(a)
        pencil(cr, 150, 34, c)
        cr.restore()
    smiling_pencil(cr, w / 2 - 20, h * 0.78 - 60, 360)
    gloss(cr, w / 2, h * 0.2, 300, 60, 0.25)


def main_menu(cr, w, h):
    cr.set_source(vertical_gradient(0, h, rgb("#7fd3ff"), rgb("#e6f9ff")))
    cr.paint()
    rng = Rng(11)
    for x, y, s in ((90, 90, 40), (700, 60, 46), (990, 180, 36), (420, 40, 30)):
        cloud(cr, x, y, s)
    hills(cr, w, h, h - 120, [rgb("#9be7a0"), rgb("#5fcf7a")])
    scatter_stars(cr, w, h, rng, 14, [YELLOW, WHITE], area=(20, 20, w - 20, 300))
    board(cr, 250, flip_y(690), 550, 292)


def board(cr, x, y, bw, bh):
    """The title board: a wooden frame around a sunny picture with a rainbow and crayons."""
    frame = rgb("#c98b55")

    def outer():
        rounded_rect(cr, x, y, bw, bh, 36)

    drop_shadow(cr, outer, 0, 10, 0.25)
    outer()
    fill_outline(cr, vertical_gradient(y, y + bh, lighter(frame, 0.2), darker(frame, 0.1)), 6)
    ix, iy, iw, ih = x + 22, y + 22, bw - 44, bh - 44
    rounded_rect(cr, ix, iy, iw, ih, 22)
    fill_outline(cr, vertical_gradient(iy, iy + ih, rgb("#fffdf4"), rgb("#fff1c9")), 4)
    cr.save()
    rounded_rect(cr, ix, iy, iw, ih, 22)
    cr.clip()
    rainbow(cr, ix + iw / 2, iy + ih + 40, 230, 22)
    for i, c in enumerate(CRAYONS):
        cr.save()
        cr.translate(ix + 40 + i * (iw - 80) / (len(CRAYONS) - 1), iy + ih - 20)
        cr.rotate(-math.pi / 2 + (i - 3.5) * 0.06)
        pencil(cr, 110, 26, c)
        cr.restore()
    scatter_stars(cr, iw, ih, Rng(5), 10, [YELLOW, PINK, TEAL], 8, 14,
                  area=(ix + 20, iy + 20, ix + iw - 20, iy + ih * 0.45))
    cr.restore()
    for nx in (x + 40, x + bw - 40):
        cr.arc(nx, y + 30, 9, 0, 2 * math.pi)
        fill_outline(cr, rgb("#8a8fa0"), 3)


def title_board(cr, w, h):
    board(cr, 8, 8, w - 16, h - 24)


def picker(cr, w, h):
    cr.set_source(vertical_gradient(0, h, rgb("#c9b6ff"), rgb("#ffd6e8")))
    cr.paint()
    rng = Rng(23)
    for _ in range(18):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(30, 90)
        cr.arc(x, y, r, 0, 2 * math.pi)
        cr.set_source_rgba(*WHITE, 0.18)
        cr.fill()
    scatter_stars(cr, w, h, rng, 30, [WHITE, YELLOW], 6, 14)
    # a soft floor; the picker shows this background too, so nothing here
    # belongs to the gallery alone
    cr.set_source_rgba(*WHITE, 0.35)
    cr.rectangle(0, flip_y(60), w, 60)
    cr.fill()


def desk(cr, w, h):
    cr.set_source(vertical_gradient(0, h, rgb("#bfe8ff"), rgb("#d9f3e6")))
    cr.paint()
    dots(cr, w, h, WHITE, 0.45, 48, 7)
    sheet(cr)


def sheet(cr):
    left, bottom, right, top = SHEET
    x, y, sw, sh = left, flip_y(top), right - left, top - bottom

    def path():
        rounded_rect(cr, x, y, sw, sh, 20)

    drop_shadow(cr, path, 6, 10, 0.22)
    path()
    fill_outline(cr, WHITE, 5)


def lesson_sheet(cr, w, h):
    sheet(cr)


def race(cr, w, h):
    halves = ((0, rgb("#e8f4ff"), BLUE), (w / 2, rgb("#eafaf0"), GREEN))
    for x0, paper, band in halves:
        cr.set_source_rgb(*paper)
        cr.rectangle(x0, 0, w / 2, h)
        cr.fill()
        cr.save()
        cr.rectangle(x0, 0, w / 2, flip_y(640))
        cr.clip()
        cr.set_source(vertical_gradient(0, flip_y(640), lighter(band, 0.15), band))
        cr.paint()
        dots(cr, w, flip_y(640), WHITE, 0.3, 36, 5)
        cr.restore()
        cr.set_source_rgb(*INK)
        cr.set_line_width(5)
        cr.move_to(x0, flip_y(640))
        cr.line_to(x0 + w / 2, flip_y(640))
        cr.stroke()
        # faint stars on the drawing paper, kept away from the middle
        scatter_stars(cr, w, h, Rng(int(x0) + 3), 10, [lighter(band, 0.7)], 8, 16,
                      area=(x0 + 20, flip_y(620), x0 + w / 2 - 20, flip_y(20)))


def dim(alpha):
    def paint(cr, w, h):
        cr.set_source_rgba(*INK, alpha)
        cr.paint()
    return paint


def transparent(cr, w, h):
    pass


def lesson_complete(cr, w, h):
    dim(0.45)(cr, w, h)
    cx, cy, cw, ch = w / 2, h / 2, 600, 660
    x, y = cx - cw / 2, cy - ch / 2

    def card():
        rounded_rect(cr, x, y, cw, ch, 44)

    drop_shadow(cr, card, 0, 12, 0.35)
    card()
    fill_outline(cr, vertical_gradient(y, y + ch, rgb("#fff6c2"), rgb("#ffd88a")), 7)
    rounded_rect(cr, x + 18, y + 18, cw - 36, ch - 36, 30)
    cr.set_source_rgba(*WHITE, 0.9)
    cr.set_line_width(6)
    cr.stroke()
    rng = Rng(31)
    cr.save()
    card()
    cr.clip()
    for _ in range(40):
        px, py = rng.uniform(x + 30, x + cw - 30), rng.uniform(y + 30, y + ch - 30)
        if abs(px - cx) < 200 and y + 60 < py < y + ch - 60:
            continue
        cr.save()
        cr.translate(px, py)
        cr.rotate(rng.uniform(0, 3.14))
        rounded_rect(cr, -8, -4, 16, 8, 3)
        cr.set_source_rgba(*rng.choice(CRAYONS), 0.9)
        cr.fill()
        cr.restore()
    cr.restore()
    # a ribbon across the top of the card
    ry = y - 10
    cr.move_to(cx - 230, ry + 8)
    cr.line_to(cx + 230, ry + 8)
    cr.line_to(cx + 200, ry + 38)
    cr.line_to(cx + 230, ry + 68)
    cr.line_to(cx - 230, ry + 68)
    cr.line_to(cx - 200, ry + 38)
    cr.close_path()
    fill_outline(cr, vertical_gradient(ry, ry + 70, lighter(RED, 0.15), darker(RED, 0.1)), 5)
    for i in range(3):
        rounded_star_path(cr, cx + (i - 1) * 70, ry + 38, 22 if i == 1 else 17, 10 if i == 1 else 8)
        fill_outline(cr, YELLOW, 3)


def white(cr, w, h):
    cr.set_source_rgb(*WHITE)
    cr.paint()


def flash(cr, w, h):
    cr.set_source_rgb(*WHITE)
    cr.paint()
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w * 0.6)
    g.add_color_stop_rgba(0, 1, 1, 0.93, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.paint()


PICTURES = {
    "splash_tulmora.png": splash,
    "main_screen_background.png": main_menu,
    "main_class_1.png": title_board,
    "level_screen_Bg.png": picker,
    "drawing_back_ground.png": desk,
    "drawing_main_objects_1.png": lesson_sheet,
    "twoPlayerBg.png": race,
    "Complete_PopupBg.png": dim(0.55),
    "levelcomplated_Transperent_Layer.png": transparent,
    "levelcomplated_pop_up.png": lesson_complete,
    "alertbg.png": white,
    "cameraFlash.jpg": flash,
    "Popup_Transperent.png": transparent,
}
