"""Brush textures and particle textures: white with alpha, so that tints colour them."""
import math

import cairo

from .draw import WHITE, rounded_rect, star_path


def hard_dot(cr, w, h):
    cr.arc(w / 2, h / 2, w / 2 - 2, 0, 2 * math.pi)
    cr.set_source_rgb(*WHITE)
    cr.fill()


def soft_dot(cr, w, h):
    # Stamps overlap every design unit along a stroke, so the peak stays low and the
    # falloff long: the stroke builds up a solid core with a soft edge.
    r = w / 2 - 1
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, r)
    for i in range(11):
        t = i / 10
        g.add_color_stop_rgba(t, 1, 1, 1, 0.3 * math.exp(-4.0 * t * t) * (1 - t))
    cr.set_source(g)
    cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    cr.fill()


def particle_star(cr, w, h):
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.8)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.paint()
    star_path(cr, w / 2, h / 2, w / 2 - 2, w / 5)
    cr.set_source_rgb(*WHITE)
    cr.fill()


def particle_confetti(cr, w, h):
    rounded_rect(cr, 1, 1, w - 2, h - 2, 3)
    cr.set_source_rgb(*WHITE)
    cr.fill()


PICTURES = {
    "White_Dot.png": hard_dot,
    "blurbrush.png": soft_dot,
    "particle_star.png": particle_star,
    "particle_confetti.png": particle_confetti,
}
