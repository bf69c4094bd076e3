"""The eleven flags, one per language, drawn flat and then framed like a sticker.

Arabic is shown with the flag of the United Arab Emirates, English with the Union flag
and Hindi with the flag of India.
"""
import math

from .draw import INK, WHITE, rgb, gloss, rounded_rect, star_path

FLAG_RED = rgb("#de2910")


def _bands_h(cr, w, h, colours):
    band = h / len(colours)
    for i, c in enumerate(colours):
        cr.set_source_rgb(*c)
        cr.rectangle(0, i * band, w, band + 0.5)
        cr.fill()


def _bands_v(cr, w, h, colours):
    band = w / len(colours)
    for i, c in enumerate(colours):
        cr.set_source_rgb(*c)
        cr.rectangle(i * band, 0, band + 0.5, h)
        cr.fill()


def china(cr, w, h):
    cr.set_source_rgb(*FLAG_RED)
    cr.paint()
    u = h / 20
    cr.set_source_rgb(*rgb("#ffde00"))
    star_path(cr, 5 * u, 5 * u, 3 * u, 1.15 * u)
    cr.fill()
    for x, y in ((10, 2), (12, 4), (12, 7), (10, 9)):
        a = math.atan2(5 - y, 5 - x)
        star_path(cr, x * u, y * u, 1 * u, 0.38 * u, rotation=a + math.pi)
        cr.fill()


def france(cr, w, h):
    _bands_v(cr, w, h, [rgb("#0055a4"), WHITE, rgb("#ef4135")])


def germany(cr, w, h):
    _bands_h(cr, w, h, [(0.05, 0.05, 0.05), rgb("#dd0000"), rgb("#ffce00")])


def spain(cr, w, h):
    red, yellow = rgb("#c60b1e"), rgb("#ffc400")
    cr.set_source_rgb(*red)
    cr.paint()
    cr.set_source_rgb(*yellow)
    cr.rectangle(0, h / 4, w, h / 2)
    cr.fill()


def russia(cr, w, h):
    _bands_h(cr, w, h, [WHITE, rgb("#0039a6"), rgb("#d52b1e")])


def korea(cr, w, h):
    cr.set_source_rgb(*WHITE)
    cr.paint()
    cx, cy, r = w / 2, h / 2, h / 4
    red, blue = rgb("#cd2e3a"), rgb("#0047a0")
    tilt = math.atan2(2, 3)
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(tilt)
    cr.set_source_rgb(*red)
    cr.arc(0, 0, r, math.pi, 2 * math.pi)
    cr.fill()
    cr.set_source_rgb(*blue)
    cr.arc(0, 0, r, 0, math.pi)
    cr.fill()
    cr.set_source_rgb(*red)
    cr.arc(-r / 2, 0, r / 2, 0, 2 * math.pi)
    cr.fill()
    cr.set_source_rgb(*blue)
    cr.arc(r / 2, 0, r / 2, 0, 2 * math.pi)
    cr.fill()
    cr.restore()
    # the four trigrams, each three bars (broken where the pattern says so)
    patterns = {  # bars from the centre outward: True = solid
        "geon": (True, True, True), "gon": (False, False, False),
        "gam": (False, True, False), "ri": (True, False, True),
    }
    placements = [(-1, -1, "geon"), (1, 1, "gon"), (1, -1, "gam"), (-1, 1, "ri")]
    bar_w, bar_h, gap = r * 1.0, r * 0.17, r * 0.1
    cr.set_source_rgb(0, 0, 0)
    for sx, sy, name in placements:
        angle = math.atan2(sy * 2, sx * 3)
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(angle)
        for i, solid in enumerate(patterns[name]):
            d = r * 1.45 + i * (bar_h + gap)
            cr.save()
            cr.translate(d, 0)
            if solid:
                cr.rectangle(-bar_h / 2, -bar_w / 2, bar_h, bar_w)
            else:
                cr.rectangle(-bar_h / 2, -bar_w / 2, bar_h, bar_w * 0.45)
                cr.rectangle(-bar_h / 2, bar_w * 0.05, bar_h, bar_w * 0.45)
            cr.fill()
            cr.restore()
        cr.restore()


def japan(cr, w, h):
    cr.set_source_rgb(*WHITE)
    cr.paint()
    cr.set_source_rgb(*rgb("#bc002d"))
    cr.arc(w / 2, h / 2, h * 0.3, 0, 2 * math.pi)
    cr.fill()


def netherlands(cr, w, h):
    _bands_h(cr, w, h, [rgb("#ae1c28"), WHITE, rgb("#21468b")])


def emirates(cr, w, h):
    _bands_h(cr, w, h, [rgb("#00732f"), WHITE, (0.05, 0.05, 0.05)])
    cr.set_source_rgb(*rgb("#ff0000"))
    cr.rectangle(0, 0, w / 4, h)
    cr.fill()


def india(cr, w, h):
    _bands_h(cr, w, h, [rgb("#ff9933"), WHITE, rgb("#138808")])
    navy = rgb("#000080")
    cx, cy, r = w / 2, h / 2, h / 6 * 0.92
    cr.set_source_rgb(*navy)
    cr.set_line_width(max(r * 0.12, 1.0))
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.stroke()
    cr.set_line_width(max(r * 0.05, 0.6))
    for i in range(24):
        a = i * 2 * math.pi / 24
        cr.move_to(cx, cy)
        cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.stroke()
    cr.arc(cx, cy, r * 0.2, 0, 2 * math.pi)
    cr.fill()


def united_kingdom(cr, w, h):
    blue, red = rgb("#012169"), rgb("#c8102e")
    cr.set_source_rgb(*blue)
    cr.paint()
    diag = math.hypot(w, h)
    cr.save()
    cr.set_line_cap(0)
    cr.set_source_rgb(*WHITE)
    cr.set_line_width(h * 0.2)
    cr.move_to(0, 0)
    cr.line_to(w, h)
    cr.move_to(w, 0)
    cr.line_to(0, h)
    cr.stroke()
    # the red saltire is offset, as on the real flag
    cr.set_source_rgb(*red)
    cr.set_line_width(h * 0.067)
    off = h * 0.033
    nx, ny = -h / diag, w / diag
    for (x0, y0, x1, y1), sign in (((0, 0, w / 2, h / 2), 1), ((w / 2, h / 2, w, h), -1),
                                   ((w, 0, w / 2, h / 2), 1), ((w / 2, h / 2, 0, h), -1)):
        dx, dy = (nx * off * sign, ny * off * sign) if x1 > x0 else (-ny * off * sign, nx * off * sign)
        cr.move_to(x0 + dx, y0 + dy)
        cr.line_to(x1 + dx, y1 + dy)
        cr.stroke()
    cr.restore()
    cr.set_source_rgb(*WHITE)
    cr.rectangle(w / 2 - h / 6, 0, h / 3, h)
    cr.rectangle(0, h / 3, w, h / 3)
    cr.fill()
    cr.set_source_rgb(*red)
    cr.rectangle(w / 2 - h / 10, 0, h / 5, h)
    cr.rectangle(0, h * 0.4, w, h * 0.2)
    cr.fill()


# In LanguageID order: 0 Chinese ... 10 English.
BY_LANGUAGE = [china, france, germany, spain, russia, korea, japan, netherlands, emirates,
               india, united_kingdom]

MAIN_MENU_NAMES = ["Chinese.png", "French.png", "German.png", "Spanish.png", "Russian.png",
                   "Korian.png", "japanese.png", "Dutch.png", "Arabic.png", "Hindi.png",
                   "English.png"]


def sticker(flag, aspect=None):
    """The flag with rounded corners, a white border, an ink outline and a soft shine;
    with an aspect (width / height), drawn that shape in the middle of a taller picture."""
    def paint(cr, w, h):
        if aspect:
            cr.translate(0, (h - w / aspect) / 2)
            h = w / aspect
        border = max(h * 0.06, 3)
        outline = max(h * 0.025, 1.5)
        x, y = outline, outline
        fw, fh = w - 2 * outline, h - 2 * outline - border * 0.4
        r = h * 0.14
        rounded_rect(cr, x + border * 0.2, y + border * 0.4, fw, fh, r)
        cr.set_source_rgba(*INK, 0.25)
        cr.fill()
        rounded_rect(cr, x, y, fw, fh, r)
        cr.set_source_rgb(*WHITE)
        cr.fill()
        ix, iy, iw, ih = x + border, y + border, fw - 2 * border, fh - 2 * border
        cr.save()
        rounded_rect(cr, ix, iy, iw, ih, max(r - border, 1))
        cr.clip()
        cr.translate(ix, iy)
        flag(cr, iw, ih)
        cr.restore()
        gloss(cr, x + fw * 0.3, y + fh * 0.25, fw * 0.35, fh * 0.18, 0.3)
        rounded_rect(cr, x, y, fw, fh, r)
        cr.set_source_rgb(*INK)
        cr.set_line_width(outline * 2 / 1.5 * 0.75)
        cr.stroke()
    return paint


def pictures():
    table = {}
    for k, flag in enumerate(BY_LANGUAGE):
        # the popup's touch boxes are taller than its flags
        table[f"Language_{k}.png"] = sticker(flag, aspect=1.5)
        table[MAIN_MENU_NAMES[k]] = sticker(flag)
    return table
