"""The contact sheet: each picture's guides as the lesson places them and its
race picture as the race places it, with the checkpoints drawn over them."""

import math
import os

import cairo

from render import big_name

STEP_COLOURS = ["#e53935", "#1e88e5", "#43a047", "#fb8c00", "#8e24aa", "#00acc1", "#c0ca33", "#6d4c41", "#d81b60"]
LESSON_VIEW = (150.0, 150.0, 890.0, 670.0)   # design region shown for a lesson
RACE_VIEW = (80.0, 120.0, 432.0, 648.0)       # left half region shown for the race
CELL_H = 250
LESSON_W = int(round((LESSON_VIEW[2] - LESSON_VIEW[0]) * (CELL_H - 30) / (LESSON_VIEW[3] - LESSON_VIEW[1])))
RACE_W = int(round((RACE_VIEW[2] - RACE_VIEW[0]) * (CELL_H - 30) / (RACE_VIEW[3] - RACE_VIEW[1])))
COLUMNS = 5


def _hex(c):
    return tuple(int(c[i:i + 2], 16) / 255 for i in (1, 3, 5))


def place_sprite(ctx, png_path, centre, scale, rotation_deg=0.0):
    """Draws a PNG as the engine places a sprite: centred at `centre` (design
    units, y up), scaled along its own axes, turned clockwise."""
    img = cairo.ImageSurface.create_from_png(png_path)
    ctx.save()
    ctx.translate(centre[0], 768 - centre[1])
    ctx.rotate(math.radians(rotation_deg))   # y down: positive turns clockwise on screen
    ctx.scale(*scale)
    ctx.translate(-img.get_width() / 2, -img.get_height() / 2)
    ctx.set_source_surface(img, 0, 0)
    ctx.paint()
    ctx.restore()


def _panel(ctx, view, width, draw_sprites, points, step_of):
    x0, y0, x1, y1 = view
    k = width / (x1 - x0)
    ctx.save()
    ctx.rectangle(0, 0, width, CELL_H - 30)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    ctx.clip()
    ctx.scale(k, k)
    ctx.translate(-x0, -(768 - y1))
    draw_sprites(ctx)
    for i, (_, _, x, y, stroke, _) in enumerate(points):
        ctx.arc(x, 768 - y, 5.5, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        ctx.arc(x, 768 - y, 4.0, 0, 2 * math.pi)
        ctx.set_source_rgb(*_hex(STEP_COLOURS[step_of[stroke] % len(STEP_COLOURS)]))
        ctx.fill()
    if points:
        # The list starts here.
        ctx.arc(points[0][2], 768 - points[0][3], 10, 0, 2 * math.pi)
        ctx.set_line_width(3)
        ctx.set_source_rgb(0, 0, 0)
        ctx.stroke()
    ctx.restore()


def render_sheet(pictures, asset_dir, path):
    rows = int(math.ceil(len(pictures) / COLUMNS))
    cell_w = LESSON_W + RACE_W + 24
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, COLUMNS * cell_w + 10, rows * CELL_H + 10)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.86, 0.86, 0.9)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(15)
    for n, pic in enumerate(pictures):
        ox, oy = 10 + (n % COLUMNS) * cell_w, 10 + (n // COLUMNS) * CELL_H
        ctx.save()
        ctx.translate(ox, oy)
        ctx.set_source_rgb(0.1, 0.1, 0.15)
        ctx.move_to(2, 16)
        ctx.show_text(f"{pic.k} {pic.stem}: {len(pic.lesson)} / race {len(pic.race)}")
        ctx.translate(0, 24)

        def lesson_sprites(c, pic=pic):
            for s in range(pic.row.steps):
                f = pic.row.big_scale
                place_sprite(c, os.path.join(asset_dir, big_name(pic, s)), pic.row.big_positions[s], (f, f))

        _panel(ctx, LESSON_VIEW, LESSON_W, lesson_sprites, pic.lesson, pic.step_of)
        ctx.translate(LESSON_W + 6, 0)

        def race_sprites(c, pic=pic):
            place_sprite(c, os.path.join(asset_dir, f"VS_main_{pic.k}.png"), (256, 384), (0.8, 1.0), 90)

        _panel(ctx, RACE_VIEW, RACE_W, race_sprites, pic.race, pic.step_of)
        ctx.restore()
    surface.flush()
    surface.write_to_png(path)


CARD_SHOWN = (410, 242)  # a card as the picker shows it (squeezed to 0.85 along x)
CARD_COLUMNS = 6


def render_card_sheet(pictures, asset_dir, path):
    """The thirty cards side by side at the size a child sees them."""
    cw, ch = CARD_SHOWN
    rows = int(math.ceil(len(pictures) / CARD_COLUMNS))
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, CARD_COLUMNS * (cw + 8) + 8, rows * (ch + 8) + 8)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.86, 0.86, 0.9)
    ctx.paint()
    for n, pic in enumerate(pictures):
        ox, oy = 8 + (n % CARD_COLUMNS) * (cw + 8), 8 + (n // CARD_COLUMNS) * (ch + 8)
        img = cairo.ImageSurface.create_from_png(os.path.join(asset_dir, f"level_screen_{pic.k}.png"))
        ctx.save()
        ctx.translate(ox, oy)
        ctx.scale(cw / img.get_width(), ch / img.get_height())
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()
    surface.flush()
    surface.write_to_png(path)
