"""The game's icon for the desktop's menu: a sheet of paper with a rainbow stroke and a
pencil drawing it, in the sizes of the freedesktop hicolor theme."""
import math

from .draw import BLUE, GREEN, ORANGE, PURPLE, RED, YELLOW, fill_outline, rgb, rounded_rect
from .screens import pencil

SIZES = (48, 64, 128, 256)


def icon(cr, w, h):
    # Drawn on a 256 grid and scaled, so every size shows the same picture.
    cr.scale(w / 256, h / 256)
    rounded_rect(cr, 18, 18, 220, 220, 44)
    fill_outline(cr, rgb("#fff6e0"), 10)
    # A rainbow of strokes, as a child traces one.
    for i, colour in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE)):
        cr.set_source_rgb(*colour)
        cr.set_line_width(12)
        cr.arc(112, 164, 80 - i * 11, math.pi, 2 * math.pi)
        cr.stroke()
    # The pencil lifts off the rainbow's end, tip down to the left.
    cr.save()
    cr.translate(196, 172)
    cr.rotate(0.75 * math.pi)
    cr.translate(-110, 0)
    pencil(cr, 110, 30, ORANGE)
    cr.restore()


PICTURES = {f"chalkstudio_icon_{size}.png": icon for size in SIZES}
