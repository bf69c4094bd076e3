"""Popup boxes, panels, papers, frames and the stars."""
from .draw import (INK, WHITE, BLUE, YELLOW, Rng, darker,
                   drop_shadow, fill_outline, gloss, lighter, rgb, rounded_rect,
                   rounded_star_path, vertical_gradient)


def card(cr, w, h, top, bottom, radius, line=6, margin=8, rim=True):
    def path():
        rounded_rect(cr, margin, margin, w - 2 * margin, h - 2 * margin - 4, radius)

    drop_shadow(cr, path, 0, 6, 0.3)
    path()
    fill_outline(cr, vertical_gradient(margin, h - margin, top, bottom), line)
    if rim:
        inset = margin + 12
        rounded_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset - 4, max(radius - 12, 4))
        cr.set_source_rgba(*WHITE, 0.8)
        cr.set_line_width(4)
        cr.stroke()


def language_box(cr, w, h):
    card(cr, w, h, rgb("#d7f0ff"), rgb("#a9dcff"), 48)
    rng = Rng(41)
    for _ in range(16):
        x, y = rng.uniform(40, w - 40), rng.uniform(40, h - 40)
        rounded_star_path(cr, x, y, 9, 4.5, rotation=rng.uniform(0, 6))
        cr.set_source_rgba(*WHITE, 0.7)
        cr.fill()


def result_paper(cr, w, h):
    def path():
        rounded_rect(cr, 6, 6, w - 12, h - 14, 14)

    drop_shadow(cr, path, 3, 6, 0.25)
    path()
    fill_outline(cr, WHITE, 4)
    # a strip of tape holds the paper at the top
    cr.save()
    cr.translate(w / 2, 10)
    cr.rotate(0.04)
    rounded_rect(cr, -45, -10, 90, 20, 3)
    cr.set_source_rgba(*BLUE, 0.45)
    cr.fill()
    cr.restore()


def star_panel(cr, w, h):
    card(cr, w, h, rgb("#8e5cf7"), rgb("#6a3fd6"), 40, line=5, margin=6)


def star_shape(cr, w, h, fill, shine):
    cx, cy = w / 2, h / 2 + 2
    rounded_star_path(cr, cx + 2, cy + 3, w / 2 - 4, w / 4 - 1)
    cr.set_source_rgba(*INK, 0.25)
    cr.fill()
    rounded_star_path(cr, cx, cy, w / 2 - 4, w / 4 - 1)
    fill_outline(cr, fill, 4)
    if shine:
        gloss(cr, cx - 6, cy - 10, 12, 8, 0.7)


def gold_star(cr, w, h):
    star_shape(cr, w, h, vertical_gradient(0, h, lighter(YELLOW, 0.3), rgb("#ffb000")), True)


def empty_star(cr, w, h):
    star_shape(cr, w, h, vertical_gradient(0, h, (0.38, 0.34, 0.46), (0.26, 0.22, 0.33)), False)


def store_panel(cr, w, h):
    # deep purple so that the notice's white text stands out
    card(cr, w, h, rgb("#7b4ff0"), rgb("#5a2fc4"), 50)
    for x in (60, w - 60):
        for dy in (-30, 30):
            rounded_star_path(cr, x, h / 2 + dy, 14, 7)
            fill_outline(cr, YELLOW, 3)


def gallery_frame(cr, w, h):
    brown = rgb("#b5754c")
    rounded_rect(cr, 3, 3, w - 6, h - 6, 12)
    fill_outline(cr, vertical_gradient(0, h, lighter(brown, 0.15), darker(brown, 0.1)), 4)
    rounded_rect(cr, 11, 3, w - 22, h - 6, 6)
    cr.set_source_rgb(*rgb("#fff8ea"))
    cr.fill()
    rounded_rect(cr, 11, 3, w - 22, h - 6, 6)
    cr.set_source_rgba(*INK, 0.5)
    cr.set_line_width(2)
    cr.stroke()


def alert_body(cr, w, h):
    card(cr, w, h, rgb("#3a4a9f"), rgb("#27306e"), 40)


def alert_button(cr, w, h):
    def path():
        rounded_rect(cr, 4, 4, w - 8, h - 12, (h - 12) / 2)

    drop_shadow(cr, path, 0, 4, 0.3)
    path()
    fill_outline(cr, vertical_gradient(0, h, lighter(YELLOW, 0.3), YELLOW), 4)
    gloss(cr, w / 2, h * 0.3, w * 0.35, h * 0.15, 0.5)


PICTURES = {
    "PopUp_Box.png": language_box,
    "level_complated_Paper_.png": result_paper,
    "level_complated_Pannel.png": star_panel,
    "level_complated_Star.png": gold_star,
    "level_complated_Star_black.png": empty_star,
    "StoreInApp_popup2.png": store_panel,
    "color_view_Brown_Paper_new.png": gallery_frame,
    "alert_body.png": alert_body,
    "alert_button1.png": alert_button,
}
