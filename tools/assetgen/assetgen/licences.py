"""assets/LICENSES: where every asset comes from and under which terms."""
import os

from .fonts import FONT_FILES, LABEL_FONT


def text(entries):
    generated = "".join(f"  {e.name}\n" for e in entries)
    fonts = "".join(f"  {family}: {path}\n    Debian package {package}; {licence}; the full text is in\n"
                    f"    /usr/share/doc/{package}/copyright\n"
                    for family, package, path, licence in FONT_FILES)
    return (
        "Licences of the game's assets\n"
        "=============================\n\n"
        "Generated assets\n"
        "----------------\n"
        "The files below are made by this project's own generator, tools/assetgen, from its\n"
        "sources in this repository (drawing code, sound recipes, texts). No third-party\n"
        "artwork, photograph, sample or recording is used: pictures are drawn with cairo,\n"
        "speech is synthesised by espeak-ng, sounds and music by sox and by the generator\n"
        "itself, and encoded with lame and ffmpeg. They are original works of this project\n"
        "and are distributed under the same terms as the project itself. (The programs used\n"
        "to make them are Debian packages under their own licences, which do not extend to\n"
        "their output.)\n\n"
        f"{generated}\n"
        "Other helpers' assets\n"
        "---------------------\n"
        "The lesson step images (cut_*_image_%d.png, cut_big_*_image_%d.png), the picker's\n"
        "pictures (level_screen_%d.png) and the race pictures (VS_main_%d.png) come from the\n"
        "project's picture generator; they are the project's own work too.\n\n"
        "Fonts\n"
        "-----\n"
        f"The labels name the font \"{LABEL_FONT}\", which is not free and is not shipped.\n"
        "The game's font resolver (engine/text/font_resolver.cpp) draws that name with\n"
        "these free fonts, installed from Debian packages (scripts/packages.txt) and not\n"
        "copied into the repository:\n"
        f"{fonts}")


def write(entries, out_dir):
    with open(os.path.join(out_dir, "LICENSES"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text(entries))
