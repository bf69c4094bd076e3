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
        "sources in this repository (drawing code, sound recipes, the music's notes, texts).\n"
        "No third-party artwork, photograph or recording is copied: pictures are drawn with\n"
        "cairo; speech is synthesised by Festival with the HTS voice cmu_us_slt_arctic_hts\n"
        "(Debian package festvox-us-slt-hts, Carnegie Mellon University, free to use and\n"
        "modify, see /usr/share/doc/festvox-us-slt-hts/copyright); the music and the tuned\n"
        "effects are played by FluidSynth on the Fluid (R3) General MIDI sound font (Debian\n"
        "package fluid-soundfont-gm, Frank Wen, MIT licence, see\n"
        "/usr/share/doc/fluid-soundfont-gm/copyright); the other effects are shaped with sox;\n"
        "everything is encoded with lame and ffmpeg. They are original works of this project\n"
        "and are distributed under the same terms as the project itself. (The programs, the\n"
        "voice and the sound font used to make them are Debian packages under their own\n"
        "licences, named above, which allow this use.)\n\n"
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
