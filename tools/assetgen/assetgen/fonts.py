"""The free fonts that stand in for the labels' font, for assets/LICENSES.

The labels ask for "Arial Rounded MT Bold", which is not free. The engine's font
resolver (engine/text/font_resolver.cpp) draws that name in Comfortaa Bold
(fonts-comfortaa), followed by the fonts that cover the scripts Comfortaa lacks:
WenQuanYi Micro Hei for Chinese, Japanese and Korean (fonts-wqy-microhei), Amiri for
Arabic (fonts-hosny-amiri) and Lohit Devanagari for Hindi (fonts-lohit-deva).
"""

LABEL_FONT = "Arial Rounded MT Bold"

# In the resolver's order: family, Debian package, the file it uses, licence.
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

# The Pango family list the resolver gives the label font; it is bold.
LABEL_FAMILIES = ", ".join(family for family, _, _, _ in FONT_FILES)
