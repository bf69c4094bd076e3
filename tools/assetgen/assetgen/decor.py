"""Decor and tool pictures of the main menu and the lesson screen."""
import math

from .draw import (INK, WHITE, BLUE, GREEN, GREY, ORANGE, PINK, PURPLE, RED, TEAL, YELLOW,
                   darker, drop_shadow, fill_outline, gloss, lighter, mix, rgb, rounded_rect,
                   rounded_star_path, vertical_gradient)
from .screens import pencil

WOOD = rgb("#f6cf94")


def _rotated_pencil(cr, w, h, angle, colour, length, thick):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(angle)
    cr.translate(-length / 2, 0)
    pencil(cr, length, thick, colour)
    cr.restore()


def big_pencil(cr, w, h):
    _rotated_pencil(cr, w, h, 0.33, BLUE, 270, 44)


def small_pencil(cr, w, h):
    _rotated_pencil(cr, w, h, 0.0, GREEN, 190, 36)


def pencil_bunch(cr, w, h):
    # a jar of pencils
    for i, c in enumerate([RED, YELLOW, PURPLE, TEAL, ORANGE]):
        cr.save()
        cr.translate(w / 2 + (i - 2) * 26, h - 90)
        cr.rotate(-math.pi / 2 + (i - 2) * 0.12)
        pencil(cr, 200, 30, c)
        cr.restore()
    jar_top = h - 120

    def jar():
        rounded_rect(cr, 25, jar_top, w - 50, 112, 24)

    drop_shadow(cr, jar, 0, 6)
    jar()
    fill_outline(cr, vertical_gradient(jar_top, h, lighter(PINK, 0.2), darker(PINK, 0.1)), 5)
    for i in range(4):
        cr.arc(55 + i * 30, jar_top + 55, 8, 0, 2 * math.pi)
        cr.set_source_rgba(*WHITE, 0.8)
        cr.fill()


def dropper(cr, w, h):
    cx = w / 2
    # glass tube with blue paint, pointing down
    rounded_rect(cr, cx - 14, 70, 28, 100, 10)
    fill_outline(cr, (0.85, 0.95, 1.0), 4)
    rounded_rect(cr, cx - 10, 120, 20, 48, 8)
    cr.set_source_rgb(*BLUE)
    cr.fill()
    cr.move_to(cx - 10, 168)
    cr.line_to(cx, 186)
    cr.line_to(cx + 10, 168)
    cr.close_path()
    fill_outline(cr, (0.85, 0.95, 1.0), 3)
    cr.arc(cx, 192, 6, 0, 2 * math.pi)
    fill_outline(cr, BLUE, 2)
    # rubber bulb
    cr.save()
    cr.translate(cx, 40)
    cr.scale(1.0, 1.25)
    cr.arc(0, 0, 28, 0, 2 * math.pi)
    cr.restore()
    fill_outline(cr, RED, 4)
    gloss(cr, cx - 8, 28, 10, 14, 0.5)


def palette(cr, w, h):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(w / 2 - 8, h / 2 - 8)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    fill_outline(cr, vertical_gradient(0, h, lighter(WOOD, 0.2), darker(WOOD, 0.1)), 5)
    cr.arc(w * 0.72, h * 0.62, 14, 0, 2 * math.pi)
    fill_outline(cr, mix(WOOD, WHITE, 0.6), 4)
    blobs = [(0.2, 0.4, RED), (0.34, 0.27, YELLOW), (0.5, 0.24, GREEN), (0.66, 0.3, BLUE),
             (0.25, 0.68, PURPLE), (0.43, 0.68, PINK)]
    for fx, fy, c in blobs:
        cr.arc(w * fx, h * fy, 17, 0, 2 * math.pi)
        fill_outline(cr, c, 3)
        gloss(cr, w * fx - 5, h * fy - 6, 7, 5, 0.6)


def paper_clip(cr, w, h):
    cr.move_to(w * 0.3, h * 0.8)
    cr.line_to(w * 0.3, h * 0.25)
    cr.arc(w * 0.5, h * 0.25, w * 0.2, math.pi, 2 * math.pi)
    cr.line_to(w * 0.7, h * 0.85)
    cr.arc(w * 0.57, h * 0.85, w * 0.13, 0, math.pi)
    cr.line_to(w * 0.44, h * 0.35)
    for width, colour in ((11, INK), (6, GREY)):
        cr.set_line_width(width)
        cr.set_source_rgb(*colour)
        cr.stroke_preserve()
    cr.new_path()


def paint_bucket(cr, w, h):
    def bucket():
        cr.move_to(20, 38)
        cr.line_to(w - 20, 38)
        cr.line_to(w - 30, h - 10)
        cr.line_to(30, h - 10)
        cr.close_path()

    drop_shadow(cr, bucket, 0, 4)
    bucket()
    fill_outline(cr, vertical_gradient(38, h, lighter(BLUE, 0.2), darker(BLUE, 0.1)), 5)
    cr.save()
    cr.translate(w / 2, 38)
    cr.scale(w / 2 - 20, 12)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    fill_outline(cr, RED, 4)
    cr.move_to(w * 0.6, 38)
    cr.curve_to(w * 0.62, 60, w * 0.7, 62, w * 0.7, 80)
    cr.arc(w * 0.7 - 6, 80, 6, 0, math.pi)
    cr.curve_to(w * 0.64, 64, w * 0.56, 58, w * 0.52, 40)
    fill_outline(cr, RED, 3)
    cr.set_line_width(5)
    cr.set_source_rgb(*INK)
    cr.arc(w / 2, 40, w / 2 - 26, math.pi, 2 * math.pi)
    cr.stroke()


def ball(cr, w, h):
    r = min(w, h) / 2 - 8
    cx, cy = w / 2, h / 2
    cr.save()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.clip()
    for i, c in enumerate([RED, YELLOW, BLUE, GREEN, ORANGE, PURPLE]):
        a0 = i * math.pi / 3
        cr.move_to(cx, cy)
        cr.arc(cx, cy, r + 2, a0, a0 + math.pi / 3)
        cr.close_path()
        cr.set_source_rgb(*c)
        cr.fill()
    cr.restore()
    cr.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
    fill_outline(cr, WHITE, 3)
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source_rgb(*INK)
    cr.set_line_width(5)
    cr.stroke()
    gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.22, 0.6)


def star(cr, w, h):
    cx, cy = w / 2, h / 2 + 3
    rounded_star_path(cr, cx, cy, w / 2 - 6, w / 4 - 2)
    fill_outline(cr, vertical_gradient(0, h, lighter(YELLOW, 0.3), darker(ORANGE, 0.0)), 5)
    gloss(cr, cx - 8, cy - 14, 16, 10, 0.6)
    _face(cr, cx, cy + 4, w * 0.1)


def _face(cr, cx, cy, s):
    for ex in (-s, s):
        cr.arc(cx + ex, cy - s * 0.3, s * 0.28, 0, 2 * math.pi)
        cr.set_source_rgb(*INK)
        cr.fill()
    cr.set_line_width(max(s * 0.22, 2))
    cr.arc(cx, cy + s * 0.1, s * 0.6, 0.35, math.pi - 0.35)
    cr.stroke()


def flower_pot(cr, w, h):
    cx = w / 2
    cr.set_source_rgb(*GREEN)
    cr.set_line_width(6)
    cr.move_to(cx, h - 40)
    cr.curve_to(cx - 6, 60, cx + 6, 50, cx, 38)
    cr.stroke()
    cr.save()
    cr.translate(cx + 14, 62)
    cr.rotate(-0.5)
    cr.scale(14, 7)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    fill_outline(cr, GREEN, 3)
    for i in range(6):
        a = i * math.pi / 3
        cr.arc(cx + 14 * math.cos(a), 34 + 14 * math.sin(a), 11, 0, 2 * math.pi)
        fill_outline(cr, PINK, 3)
    cr.arc(cx, 34, 9, 0, 2 * math.pi)
    fill_outline(cr, YELLOW, 3)
    pot_top = h - 42
    cr.move_to(cx - 32, pot_top)
    cr.line_to(cx + 32, pot_top)
    cr.line_to(cx + 24, h - 6)
    cr.line_to(cx - 24, h - 6)
    cr.close_path()
    fill_outline(cr, ORANGE, 4)
    rounded_rect(cr, cx - 38, pot_top - 10, 76, 16, 6)
    fill_outline(cr, darker(ORANGE, 0.05), 4)


def sun(cr, w, h):
    cx, cy = w / 2, h / 2
    for i in range(12):
        a = i * math.pi / 6
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(a)
        cr.move_to(30, -8)
        cr.line_to(50, 0)
        cr.line_to(30, 8)
        cr.close_path()
        cr.restore()
        fill_outline(cr, ORANGE, 3)
    cr.arc(cx, cy, 32, 0, 2 * math.pi)
    fill_outline(cr, vertical_gradient(cy - 32, cy + 32, lighter(YELLOW, 0.3), YELLOW), 5)
    _face(cr, cx, cy + 2, 9)
    for ex in (-18, 18):
        cr.arc(cx + ex, cy + 8, 5, 0, 2 * math.pi)
        cr.set_source_rgba(*RED, 0.45)
        cr.fill()


def step_board(cr, w, h):
    """The board the small step images appear on: a light card with tape at the top."""
    def card():
        rounded_rect(cr, 8, 14, w - 16, h - 26, 26)

    drop_shadow(cr, card, 4, 8, 0.25)
    card()
    fill_outline(cr, vertical_gradient(14, h, rgb("#fffdf5"), rgb("#fff3d6")), 5)
    rounded_rect(cr, 22, 28, w - 44, h - 54, 16)
    cr.set_source_rgba(*ORANGE, 0.6)
    cr.set_dash([10, 8])
    cr.set_line_width(3)
    cr.stroke()
    cr.set_dash([])
    cr.save()
    cr.translate(w / 2, 14)
    cr.rotate(-0.05)
    rounded_rect(cr, -50, -12, 100, 24, 4)
    cr.set_source_rgba(*YELLOW, 0.8)
    cr.fill()
    cr.restore()


# The cup stands at the right edge and the pots in the top-left corner: each
# is drawn inside the part of its picture that the window shows.
CUP_SHOWN_WIDTH = 90
POTS_HIDDEN_LEFT, POTS_HIDDEN_TOP = 22, 7


def crayon_cup(cr, w, h):
    cx = CUP_SHOWN_WIDTH / 2
    for i, c in enumerate([BLUE, RED, YELLOW]):
        cr.save()
        cr.translate(cx + (i - 1) * 16, h - 100)
        cr.rotate(-math.pi / 2 + (i - 1) * 0.1)
        pencil(cr, 140, 22, c)
        cr.restore()

    def cup():
        rounded_rect(cr, 8, h - 120, CUP_SHOWN_WIDTH - 16, 112, 18)

    drop_shadow(cr, cup, 0, 5)
    cup()
    fill_outline(cr, vertical_gradient(h - 120, h, lighter(TEAL, 0.2), darker(TEAL, 0.1)), 5)
    for i in range(3):
        rounded_star_path(cr, cx - 22 + i * 22, h - 62, 8, 4)
        cr.set_source_rgba(*WHITE, 0.85)
        cr.fill()


def paint_pots(cr, w, h):
    for i, c in enumerate([RED, YELLOW, BLUE]):
        x = POTS_HIDDEN_LEFT + 6 + i * 40
        rounded_rect(cr, x, 34, 38, 48, 10)
        fill_outline(cr, (0.92, 0.97, 1.0), 4)
        rounded_rect(cr, x + 5, 44, 28, 33, 7)
        cr.set_source_rgb(*c)
        cr.fill()
        rounded_rect(cr, x - 2, POTS_HIDDEN_TOP + 17, 42, 14, 5)
        fill_outline(cr, c, 4)
        gloss(cr, x + 12, 54, 5, 10, 0.5)


def push_pin(cr, w, h):
    cx, cy, r = w / 2, h / 2 - 2, w / 2 - 6
    cr.arc(cx + 3, cy + 4, r, 0, 2 * math.pi)
    cr.set_source_rgba(*INK, 0.25)
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    fill_outline(cr, vertical_gradient(cy - r, cy + r, lighter(RED, 0.25), darker(RED, 0.15)), 3)
    cr.arc(cx, cy, r * 0.5, 0, 2 * math.pi)
    fill_outline(cr, lighter(RED, 0.2), 2)
    gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.25, 0.7)


def colour_strip_tray(cr, w, h):
    def tray():
        rounded_rect(cr, 6, 4, w - 12, h - 10, 28)

    drop_shadow(cr, tray, 0, 5, 0.25)
    tray()
    fill_outline(cr, vertical_gradient(0, h, lighter(WOOD, 0.25), WOOD), 5)
    rounded_rect(cr, 12, 14, w - 24, h - 30, 20)
    cr.set_source_rgba(*WHITE, 0.5)
    cr.fill()


def tool_tray(cr, w, h):
    """A whole tray resting on the bottom edge, rounded all round."""
    def tray():
        rounded_rect(cr, 6, 8, w - 12, h - 14, 40)

    drop_shadow(cr, tray, 0, -4, 0.2)
    tray()
    fill_outline(cr, vertical_gradient(0, h, lighter(WOOD, 0.25), darker(WOOD, 0.05)), 6)
    rounded_rect(cr, 20, 22, w - 40, h - 42, 28)
    cr.set_source_rgba(*WHITE, 0.4)
    cr.fill()


def size_track(cr, w, h):
    rounded_rect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2)
    fill_outline(cr, WHITE, 3)
    for i in range(5):
        r = 3 + i * 3
        cr.arc(20 + i * (w - 40) / 4, h / 2, r, 0, 2 * math.pi)
        cr.set_source_rgba(*INK, 0.55)
        cr.fill()


def size_knob(cr, w, h):
    # a 52-unit knob in the middle of a transparent 90-unit touch box
    cx, cy, r = w / 2, h / 2, 26
    cr.arc(cx + 2, cy + 4, r, 0, 2 * math.pi)
    cr.set_source_rgba(*INK, 0.25)
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    fill_outline(cr, vertical_gradient(cy - r, cy + r, lighter(ORANGE, 0.3), ORANGE), 4)
    cr.arc(cx, cy, r * 0.45, 0, 2 * math.pi)
    fill_outline(cr, WHITE, 3)
    gloss(cr, cx - 8, cy - 12, 10, 6, 0.6)


# The tools stand tip up with their lower part below the bottom edge, in the
# lesson and in free drawing alike; each is drawn whole above the row where
# the window ends for it in either screen (less a margin for its pulse), and
# the rest of its touch box stays transparent.
PENCIL_GROUND = 110
BRUSH_GROUND = 110
HIGHLIGHTER_GROUND = 90
ERASER_GROUND = 118


def _tool_body(cr, w, top, bottom, colour, width=44):
    rounded_rect(cr, w / 2 - width / 2, top, width, bottom - top, 10)
    fill_outline(cr, colour, 4)
    # a stripe of shine down the body
    cr.rectangle(w / 2 - width / 2 + 10, top + 6, 7, bottom - top - 12)
    cr.set_source_rgba(*WHITE, 0.45)
    cr.fill()


def pencil_tool(cr, w, h):
    cx = w / 2
    ground = PENCIL_GROUND
    _tool_body(cr, w, 62, ground - 16, YELLOW)
    # the pink rubber on its end
    rounded_rect(cr, cx - 22, ground - 22, 44, 20, 8)
    fill_outline(cr, rgb("#ff8fab"), 4)
    cr.move_to(cx - 22, 64)
    cr.line_to(cx, 6)
    cr.line_to(cx + 22, 64)
    cr.close_path()
    fill_outline(cr, WOOD, 4)
    cr.move_to(cx - 8, 27)
    cr.line_to(cx, 6)
    cr.line_to(cx + 8, 27)
    cr.close_path()
    cr.set_source_rgb(*INK)
    cr.fill()


def brush_tool(cr, w, h):
    cx = w / 2
    ground = BRUSH_GROUND
    rounded_rect(cr, cx - 11, 76, 22, ground - 78, 11)
    fill_outline(cr, rgb("#c0783c"), 4)
    rounded_rect(cr, cx - 16, 58, 32, 26, 6)
    fill_outline(cr, vertical_gradient(58, 84, (0.9, 0.92, 0.96), (0.6, 0.64, 0.72)), 4)
    cr.move_to(cx - 14, 60)
    cr.curve_to(cx - 19, 32, cx - 5, 16, cx, 6)
    cr.curve_to(cx + 5, 16, cx + 19, 32, cx + 14, 60)
    cr.close_path()
    fill_outline(cr, vertical_gradient(6, 60, BLUE, rgb("#5b3a1a")), 4)
    gloss(cr, cx - 5, 34, 4, 12, 0.5)


def highlighter_tool(cr, w, h):
    cx = w / 2
    green = rgb("#b6f542")
    ground = HIGHLIGHTER_GROUND
    _tool_body(cr, w, 50, ground - 2, mix(green, WHITE, 0.1))
    rounded_rect(cr, cx - 18, 32, 36, 24, 6)
    fill_outline(cr, (0.25, 0.25, 0.3), 4)
    cr.move_to(cx - 12, 34)
    cr.line_to(cx - 12, 18)
    cr.line_to(cx + 12, 6)
    cr.line_to(cx + 12, 34)
    cr.close_path()
    fill_outline(cr, green, 4)
    cr.arc(cx, ground - 18, 5, 0, 2 * math.pi)
    cr.set_source_rgba(*WHITE, 0.8)
    cr.fill()


def eraser_tool(cr, w, h):
    cx = w / 2
    pink = rgb("#ff8fab")
    ground = ERASER_GROUND
    rounded_rect(cr, cx - 22, 8, 44, 70, 14)
    fill_outline(cr, vertical_gradient(8, 78, lighter(pink, 0.2), pink), 4)
    rounded_rect(cr, cx - 25, 60, 50, ground - 62, 10)
    fill_outline(cr, vertical_gradient(60, ground, lighter(BLUE, 0.2), BLUE), 4)
    gloss(cr, cx - 8, 26, 9, 7, 0.6)
    rounded_star_path(cr, cx, 90, 12, 6)
    fill_outline(cr, WHITE, 2)


def swatch(cr, w, h):
    """A white paint blob with light grey shading: the code's tint gives it its colour.

    The picture is as small as the strips allow: at rest the next swatch beyond
    either strip's end lies wholly past it, picture and touch box alike."""
    cx, cy = w / 2, h / 2
    points = 10
    rx, ry = w / 2 - 5, h / 2 - 5
    cr.new_sub_path()
    for i in range(points * 2 + 1):
        a = i * math.pi / points
        k = 1.0 if i % 2 == 0 else 0.9
        x, y = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
        if i == 0:
            cr.move_to(x, y)
        else:
            prev = (i - 0.5) * math.pi / points
            cr.curve_to(cx + rx * math.cos(prev), cy + ry * math.sin(prev),
                        cx + rx * math.cos(prev), cy + ry * math.sin(prev), x, y)
    cr.close_path()
    fill_outline(cr, vertical_gradient(0, h, WHITE, (0.86, 0.86, 0.86)), 4, ink=(0.45, 0.45, 0.45))
    gloss(cr, cx - 0.16 * w, cy - 0.22 * h, 0.22 * w, 0.16 * h, 0.9)


PICTURES = {
    "main_Pencil_Big.png": big_pencil,
    "main_Pencil_Small.png": small_pencil,
    "main_Pencil_Bunch.png": pencil_bunch,
    "main_Color_dropper.png": dropper,
    "main_Color_pallet.png": palette,
    "main_U_Pin.png": paper_clip,
    "main_object_1.png": paint_bucket,
    "main_object_2.png": ball,
    "main_object_3.png": star,
    "main_object_4.png": flower_pot,
    "main_object_5.png": sun,
    "drawing_main_objects_3.png": step_board,
    "drawing_main_objects_4.png": crayon_cup,
    "drawing_main_objects_5.png": paint_pots,
    "drawing_main_objects_paper-pin.png": push_pin,
    "drawing_pannel_Small_new.png": colour_strip_tray,
    "drawing_Pannel_New.png": tool_tray,
    "drawing_brush-size-pannel.png": size_track,
    "drawing_size-increaser.png": size_knob,
    "drawing_Pencil_New.png": pencil_tool,
    "drawing_brush.png": brush_tool,
    "drawing_enlighter.png": highlighter_tool,
    "drawing_Eraser_New.png": eraser_tool,
    "drawing_White_.png": swatch,
}
