"""Round-cornered toy buttons: a coloured face with a white rim, a shine and a pictogram.

A button is designed in a square of the picture's height and stretched to the picture's
width: pictures shown at an x scale of 0.8 are 1.25 times as wide as high, so that on
screen the button is square again.
"""
from . import glyphs
from .draw import (WHITE, darker, drop_shadow, fill_outline, gloss, lighter,
                   rounded_rect, vertical_gradient)


def button(cr, w, h, colour, glyph, round_face=False, top=0):
    """`top` rows of the picture stay clear: the button is drawn, with the same
    proportions, in the rest, centred across."""
    s = float(h - top)
    cr.save()
    cr.translate(w * top / h / 2, top)
    cr.scale(w / h, 1.0)
    m = 0.06 * s
    face_h = s - 2 * m - 0.04 * s
    radius = face_h / 2 if round_face else 0.3 * s

    def face_path():
        rounded_rect(cr, m, m, s - 2 * m, face_h, radius)

    drop_shadow(cr, face_path, 0, 0.04 * s, 0.28)
    face_path()
    fill_outline(cr, vertical_gradient(m, m + face_h, lighter(colour, 0.25), darker(colour, 0.12)),
                 0.045 * s)
    inset = 0.075 * s
    rounded_rect(cr, m + inset, m + inset, s - 2 * m - 2 * inset, face_h - 2 * inset,
                 max(radius - inset, 2))
    cr.set_source_rgba(*WHITE, 0.85)
    cr.set_line_width(0.03 * s)
    cr.stroke()
    gloss(cr, s / 2, m + face_h * 0.27, (s - 2 * m) * 0.36, face_h * 0.17, 0.45)
    cr.translate(s / 2, m + face_h / 2)
    scale = 0.29 * s
    cr.scale(scale, scale)
    glyph(cr, 0.045 * s / scale)
    cr.restore()


BUTTONS = {
    "btn_setting.png": ((0.55, 0.60, 0.78), glyphs.gear),
    "btn_menu.png": ((1.0, 0.62, 0.11), glyphs.tiles),
    "btn_share.png": ((0.18, 0.77, 0.71), glyphs.share),
    "btn_sound-on.png": ((0.24, 0.77, 0.43), glyphs.sound_on),
    "btn_sound-off.png": ((0.62, 0.62, 0.70), glyphs.sound_off),
    "btn_privios.png": ((0.23, 0.53, 1.0), glyphs.arrow_left),
    "btn_Camera.png": ((0.56, 0.36, 0.97), glyphs.camera),
    "btn_Home.png": ((1.0, 0.50, 0.25), glyphs.home),
    "btn_next.png": ((0.24, 0.77, 0.43), glyphs.arrow_right),
    "btn_Next_2.png": ((0.24, 0.77, 0.43), glyphs.arrow_right),
    "btn_gallery.png": ((1.0, 0.44, 0.65), glyphs.picture_frame),
    "PopUp_Close.png": ((1.0, 0.35, 0.37), glyphs.cross),
    "Mainscreen_play.png": ((0.24, 0.77, 0.43), glyphs.play),
    "Mainscreen_multy.png": ((0.23, 0.53, 1.0), glyphs.globe),
    "main_Sound_On.png": ((1.0, 0.75, 0.20), glyphs.sound_on),
    "main_Sound_Off.png": ((0.62, 0.62, 0.70), glyphs.sound_off),
    "mainscreen_2_Player.png": ((1.0, 0.35, 0.37), glyphs.two_faces),
    "mainscreen_Edit.png": ((0.18, 0.77, 0.71), glyphs.pencil_on_paper),
    "Mainscreen_History_.png": ((1.0, 0.44, 0.65), glyphs.stacked_frames),
}

ROUND = {"Mainscreen_play.png", "btn_Next_2.png", "PopUp_Close.png"}

# The main menu's sound button pulses up to 1.1 times its height just below
# the title area, which takes the taps above it: its face sits low in its box.
CLEAR_ROWS_ON_TOP = {"main_Sound_On.png": 8, "main_Sound_Off.png": 8}


def make(name):
    colour, glyph = BUTTONS[name]
    top = CLEAR_ROWS_ON_TOP.get(name, 0)
    return lambda cr, w, h: button(cr, w, h, colour, glyph, round_face=name in ROUND, top=top)
