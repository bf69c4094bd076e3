"""Brush textures and particle textures: white with alpha, so that tints colour them."""
import math

import cairo

from .draw import WHITE, rounded_rect, star_path


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def radial_profile(cr, w, h, radius, alpha_at, stops=32):
    """A white dot whose alpha at distance t * radius from the centre is alpha_at(t)."""
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, radius)
    for i in range(stops + 1):
        t = i / stops
        g.add_color_stop_rgba(t, 1, 1, 1, alpha_at(t))
    cr.set_source(g)
    cr.arc(w / 2, h / 2, radius, 0, 2 * math.pi)
    cr.fill()


def hard_dot(cr, w, h):
    # Solid to near the edge, then a rim a few pixels wide: scaled down to the smallest
    # brush it still spans about a pixel, so a stroke's edge is smooth, not stepped.
    radius = w / 2 - 1
    rim = 9.0 / radius
    radial_profile(cr, w, h, radius, lambda t: 1 - smoothstep((t - (1 - rim)) / rim), stops=64)


def soft_dot(cr, w, h):
    # A full dab of paint: an even body, then a long feathered edge. Stamps overlap every
    # design unit along a stroke, so the body stays below half and the strokes build up
    # a solid core that fades out softly.
    body, peak = 0.3, 0.45
    radial_profile(cr, w, h, w / 2 - 1, lambda t: peak * (1 - smoothstep((t - body) / (1 - body))) ** 1.5)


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
