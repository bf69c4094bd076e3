"""Every picture by name: the drawing function and how it is written."""
import os
import tempfile

from . import brushes, buttons, decor, flags, icon, popups, race, screens
from .commands import run
from .draw import new_surface


def registry():
    table = {}
    for part in (screens.PICTURES, decor.PICTURES, popups.PICTURES, race.PICTURES,
                 brushes.PICTURES, icon.PICTURES, flags.pictures()):
        for name, paint in part.items():
            assert name not in table, name
            table[name] = paint
    for name in buttons.BUTTONS:
        assert name not in table, name
        table[name] = buttons.make(name)
    return table


def render(paint, w, h):
    surface, cr = new_surface(w, h)
    paint(cr, w, h)
    surface.flush()
    return surface


def write(name, paint, w, h, out_dir):
    path = os.path.join(out_dir, name)
    surface = render(paint, w, h)
    if name.endswith(".png"):
        surface.write_to_png(path)
    elif name.endswith(".jpg"):
        write_jpeg(surface, path)
    else:
        raise ValueError(f"{name}: unknown picture format")


def write_jpeg(surface, path):
    # cairo writes only PNG; ffmpeg turns it into a JPEG without any metadata, on its
    # plain C code paths so that every machine writes the same bytes.
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "in.png")
        surface.write_to_png(png)
        run(["ffmpeg", "-nostdin", "-loglevel", "error", "-cpuflags", "0", "-y",
                        "-i", png, "-frames:v", "1", "-q:v", "3", "-pix_fmt", "yuvj420p",
                        "-fflags", "+bitexact", "-flags", "+bitexact", "-map_metadata", "-1",
                        "-f", "image2", "-c:v", "mjpeg", path])
