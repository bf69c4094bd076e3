"""fonts.conf: maps the labels' font name to free fonts from Debian packages.

The labels ask for "Arial Rounded MT Bold", which is not free. This fontconfig file makes
that name mean Comfortaa Bold (fonts-comfortaa), followed by the fonts that cover the
scripts Comfortaa lacks: WenQuanYi Micro Hei for Chinese, Japanese and Korean
(fonts-wqy-microhei), Amiri for Arabic (fonts-hosny-amiri) and Lohit Devanagari for Hindi
(fonts-lohit-deva).
"""
import os

LABEL_FONT = "Arial Rounded MT Bold"
FAMILIES = ["Comfortaa", "WenQuanYi Micro Hei", "Amiri", "Lohit Devanagari"]

FONT_FILES = [
    ("Comfortaa", "fonts-comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
     "SIL Open Font License 1.1"),
    ("WenQuanYi Micro Hei", "fonts-wqy-microhei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
     "Apache License 2.0, or GPL-3+ with the font exception"),
    ("Amiri", "fonts-hosny-amiri", "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf",
     "SIL Open Font License 1.1"),
    ("Lohit Devanagari", "fonts-lohit-deva", "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf",
     "SIL Open Font License 1.1"),
]


def config():
    prefer = "".join(f"      <family>{f}</family>\n" for f in FAMILIES)
    return ('<?xml version="1.0"?>\n'
            '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
            '<fontconfig>\n'
            f'  <!-- "{LABEL_FONT}" is a bold face: ask for the bold weight of its stand-ins -->\n'
            '  <match target="pattern">\n'
            f'    <test name="family"><string>{LABEL_FONT}</string></test>\n'
            '    <edit name="weight" mode="assign"><const>bold</const></edit>\n'
            '  </match>\n'
            '  <alias binding="same">\n'
            f'    <family>{LABEL_FONT}</family>\n'
            '    <prefer>\n'
            f'{prefer}'
            '    </prefer>\n'
            '  </alias>\n'
            '</fontconfig>\n')


def write(entry, out_dir):
    with open(os.path.join(out_dir, entry.name), "w", encoding="utf-8", newline="\n") as f:
        f.write(config())
