"""Rendering the step images, the picker and race pictures and the contact
sheet. Every picture is drawn from its design-space strokes through one
affine mapping into the PNG's pixels, so what is shown lines up with the
checkpoints once the game places the PNG."""

import math

import cairo

import facts
from geometry import flatten, map_segments

OUTLINE = (0.16, 0.14, 0.24)
GUIDE_WIDTH = 6.0      # design units, as the guide is shown
SMALL_WIDTH = 2.6      # board units
RACE_WIDTH = 5.0
PICKER_WIDTH = 3.6
RACE_SQUEEZE = 0.8     # the race shows its pictures at 0.8 along their own x
PICKER_SQUEEZE = 0.85  # the picker shows its buttons at 0.85 along x
# The card as shown, inside a 450 x 300 slot; low enough that the top cards
# stay clear of the back button in the picker's top-left corner.
PICKER_SIZE = (410.0, 242.0)
# The board's light face where the small step images show (design units,
# the board at rest), kept clear of its rounded corners.
BOARD_SAFE = (722.0, 546.0, 982.0, 734.0)
# An edge closes a fill where no guide line runs: thinner than the outline
# and in a darker shade of the fill, so it reads as the shape's border and
# never as a line to trace.
EDGE_SHARE = 0.45
EDGE_SHADE = 0.6
CARD_COLOURS = ["#ffb74d", "#81c784", "#64b5f6", "#f06292", "#ba68c8", "#4db6ac"]


def rgb(hexcolour):
    h = hexcolour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def edge_colour(fill):
    return tuple(c * EDGE_SHADE for c in rgb(fill))


def _pen_line(ctx, width, colour, pen):
    ctx.save()
    ctx.scale(*pen)
    ctx.set_line_width(width)
    ctx.set_source_rgb(*colour)
    ctx.stroke()
    ctx.restore()


def _path(ctx, segs, closed):
    ctx.move_to(*segs[0][0])
    for _, c1, c2, p3 in segs:
        ctx.curve_to(*c1, *c2, *p3)
    if closed:
        ctx.close_path()


def _box(seg_lists):
    pts = [p for segs in seg_lists for p in flatten(segs, 1.0)]
    return (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))


def _surface(w, h):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)


def _write(surface, path):
    surface.flush()
    surface.write_to_png(path)


def _centred_size(box, centre, per_unit, pad):
    """Pixel size of an image shown centred at `centre` that holds `box`."""
    x0, y0, x1, y1 = box
    hx = max(centre[0] - x0, x1 - centre[0]) + pad
    hy = max(centre[1] - y0, y1 - centre[1]) + pad
    return 2 * int(math.ceil(hx * per_unit)), 2 * int(math.ceil(hy * per_unit))


def _draw(ctx, strokes, seg_lists, width, fills, pen=(1.0, 1.0)):
    """Fills first (an open stroke is closed by its chord), each with its
    edge if it has one, so a later fill covers the edge as it covers the
    fill; then every outline over them, so no traced line is hidden under
    a later fill."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if fills:
        # Parts marked `back` lie behind the others (an ear behind a head).
        layered = sorted(zip(strokes, seg_lists), key=lambda p: "back" not in p[0].flags)
        for stroke, segs in layered:
            if stroke.fill:
                _path(ctx, segs, True)
                ctx.set_source_rgb(*rgb(stroke.fill))
                if stroke.edged:
                    ctx.fill_preserve()
                    _pen_line(ctx, width * EDGE_SHARE, edge_colour(stroke.fill), pen)
                else:
                    ctx.fill()
    for stroke, segs in zip(strokes, seg_lists):
        if stroke.outlined:
            _path(ctx, segs, stroke.closed)
            _pen_line(ctx, width, OUTLINE, pen)


def _step_strokes(pic, s):
    idx = [i for i, st in enumerate(pic.step_of) if st == s]
    return [pic.strokes[i] for i in idx], [pic.segments[i] for i in idx]


def big_name(pic, s):
    return f"cut_big_{pic.row.big_stem}_image_{s + 1}.png"


def small_name(pic, s):
    return f"cut_{pic.stem}_image_{s + 1}.png"


def render_big(pic, s, path):
    """Step s shown at its big position and the big scale puts each line at
    its design coordinates: one design unit is 1/f pixels."""
    f = pic.row.big_scale
    cx, cy = pic.row.big_positions[s]
    strokes, segs = _step_strokes(pic, s)
    w, h = _centred_size(_box([g for g, st in zip(segs, strokes) if st.outlined]), (cx, cy), 1 / f, GUIDE_WIDTH + 2)
    surface = _surface(w, h)
    ctx = cairo.Context(surface)
    to_px = lambda p: ((p[0] - cx) / f + w / 2, h / 2 - (p[1] - cy) / f)
    _draw(ctx, strokes, [map_segments(g, to_px) for g in segs], GUIDE_WIDTH / f, fills=False)
    _write(surface, path)


def board_scale_factor():
    """One factor c for all pictures: a picture's board scale is c / f.
    Least squares over the step positions, each picture about its own mean."""
    num = den = 0.0
    for row in facts.STEP_ROWS:
        n = len(row.big_positions)
        bx = sum(p[0] for p in row.big_positions) / n
        by = sum(p[1] for p in row.big_positions) / n
        sx = sum(p[0] for p in row.small_positions) / n
        sy = sum(p[1] for p in row.small_positions) / n
        for b, sm in zip(row.big_positions, row.small_positions):
            u = ((b[0] - bx) / row.big_scale, (b[1] - by) / row.big_scale)
            num += u[0] * (sm[0] - sx) + u[1] * (sm[1] - sy)
            den += u[0] * u[0] + u[1] * u[1]
    return num / den


def board_mapping(pic):
    """Design space to the small board: the scale c / f and the offset that
    best carries the big positions onto the small ones, then shrunk and
    shifted as little as it takes to keep the whole picture on the board's
    face. One mapping serves every step, so the steps still line up."""
    row = pic.row
    a = board_scale_factor() / row.big_scale
    n = len(row.big_positions)
    bx = sum(p[0] - a * q[0] for p, q in zip(row.small_positions, row.big_positions)) / n
    by = sum(p[1] - a * q[1] for p, q in zip(row.small_positions, row.big_positions)) / n
    drawn = [g for g, st in zip(pic.segments, pic.strokes) if st.outlined or st.fill]
    x0, y0, x1, y1 = _box([map_segments(g, lambda p: (a * p[0] + bx, a * p[1] + by)) for g in drawn])
    fx0, fy0, fx1, fy1 = BOARD_SAFE
    rim = SMALL_WIDTH / 2 + 1
    k = min(1.0, (fx1 - fx0 - 2 * rim) / (x1 - x0), (fy1 - fy0 - 2 * rim) / (y1 - y0))
    # Shrink about the picture's middle, then slide it back inside.
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 * k + rim, (y1 - y0) / 2 * k + rim
    nx = min(max(mx, fx0 + hx), fx1 - hx)
    ny = min(max(my, fy0 + hy), fy1 - hy)
    return a * k, (nx + k * (bx - mx), ny + k * (by - my))


def render_small(pic, s, path):
    a, (bx, by) = board_mapping(pic)
    sx, sy = pic.row.small_positions[s]
    strokes, segs = _step_strokes(pic, s)
    board = [map_segments(g, lambda p: (a * p[0] + bx, a * p[1] + by)) for g in segs]
    w, h = _centred_size(_box(board), (sx, sy), 1.0, SMALL_WIDTH + 2)
    surface = _surface(w, h)
    ctx = cairo.Context(surface)
    to_px = lambda p: (p[0] - sx + w / 2, h / 2 - (p[1] - sy))
    _draw(ctx, strokes, [map_segments(g, to_px) for g in board], SMALL_WIDTH, fills=True)
    _write(surface, path)


def race_pixel_mapping(w, h):
    """Race screen point to a pixel of a picture that the race shows turned
    90 degrees clockwise about (256, 384), squeezed to 0.8 along its own x."""
    return lambda q: ((384 - q[1]) / RACE_SQUEEZE + w / 2, h / 2 - (q[0] - 256))


def render_race(pic, path):
    drawn = [g for g, st in zip(pic.race_segments, pic.strokes) if st.outlined or st.fill]
    x0, y0, x1, y1 = _box(drawn)
    pad = RACE_WIDTH + 2
    w = 2 * int(math.ceil((max(384 - y0, y1 - 384) + pad) / RACE_SQUEEZE))
    h = 2 * int(math.ceil(max(256 - x0, x1 - 256) + pad))
    surface = _surface(w, h)
    ctx = cairo.Context(surface)
    to_px = race_pixel_mapping(w, h)
    _draw(ctx, pic.strokes, [map_segments(g, to_px) for g in pic.race_segments], RACE_WIDTH,
          fills=True, pen=(1 / RACE_SQUEEZE, 1.0))
    _write(surface, path)


def render_picker(pic, path, colour_index):
    """The whole picture, coloured, on a card; drawn wide by 1/0.85 so the
    picker's squeeze shows it true."""
    cw, ch = PICKER_SIZE
    w, h = int(math.ceil(cw / PICKER_SQUEEZE)), int(ch)
    surface = _surface(w, h)
    ctx = cairo.Context(surface)
    ctx.scale(1 / PICKER_SQUEEZE, 1.0)
    r, m = 28.0, 5.0
    ctx.new_sub_path()
    ctx.arc(cw - m - r, m + r, r, -math.pi / 2, 0)
    ctx.arc(cw - m - r, ch - m - r, r, 0, math.pi / 2)
    ctx.arc(m + r, ch - m - r, r, math.pi / 2, math.pi)
    ctx.arc(m + r, m + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()
    ctx.set_source_rgb(1.0, 0.98, 0.93)
    ctx.fill_preserve()
    ctx.set_line_width(8)
    ctx.set_source_rgb(*rgb(CARD_COLOURS[colour_index % len(CARD_COLOURS)]))
    ctx.stroke()
    x0, y0, x1, y1 = pic.design_box()
    inner = (cw - 70, ch - 56)
    k = min(inner[0] / (x1 - x0), inner[1] / (y1 - y0))
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    to_card = lambda p: (cw / 2 + (p[0] - mx) * k, ch / 2 - (p[1] - my) * k)
    segs = [map_segments(g, to_card) for g in pic.segments]
    _draw(ctx, pic.strokes, segs, PICKER_WIDTH, fills=True)
    _write(surface, path)
