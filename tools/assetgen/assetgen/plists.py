"""XML property lists: the three particle descriptions and the localisation dictionary.

Written by hand rather than with plistlib so that the bytes never depend on the Python
version: keys in the order given, reals with a fixed number of decimals.
"""
import os
from xml.sax.saxutils import escape

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
          '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
          '<plist version="1.0">\n')
FOOTER = '</plist>\n'


def _value(v, indent):
    pad = "\t" * indent
    if isinstance(v, bool):
        return f"{pad}<{'true' if v else 'false'}/>\n"
    if isinstance(v, int):
        return f"{pad}<integer>{v}</integer>\n"
    if isinstance(v, float):
        text = f"{v:.4f}".rstrip("0").rstrip(".") if v != int(v) else f"{int(v)}.0"
        return f"{pad}<real>{text}</real>\n"
    if isinstance(v, str):
        return f"{pad}<string>{escape(v)}</string>\n"
    if isinstance(v, list):
        return f"{pad}<array>\n" + "".join(_value(x, indent + 1) for x in v) + f"{pad}</array>\n"
    if isinstance(v, dict):
        body = "".join(f"{pad}\t<key>{escape(k)}</key>\n" + _value(x, indent + 1)
                       for k, x in v.items())
        return f"{pad}<dict>\n{body}{pad}</dict>\n"
    raise TypeError(type(v))


def document(root):
    return HEADER + _value(root, 0) + FOOTER


def _colour(prefix, rgba, variance):
    out = {}
    for channel, v in zip(("Red", "Green", "Blue", "Alpha"), rgba):
        out[f"{prefix}Color{channel}"] = float(v)
    for channel, var in zip(("Red", "Green", "Blue", "Alpha"), variance):
        out[f"{prefix}ColorVariance{channel}"] = float(var)
    return out


def particle(texture, max_particles, rate, duration, life, life_var, speed, speed_var,
             angle, angle_var, gravity, source_var, start_size, start_size_var, end_size,
             start, start_var, end, end_var, rotation=None, blend=("ONE", "ONE_MINUS_SRC_ALPHA")):
    d = {
        "texture": texture,
        "maxParticles": max_particles,
        "emissionRate": float(rate),
        "duration": float(duration),
        "life": float(life),
        "lifeVariance": float(life_var),
        "speed": float(speed),
        "speedVariance": float(speed_var),
        "angle": float(angle),
        "angleVariance": float(angle_var),
        "gravityX": float(gravity[0]),
        "gravityY": float(gravity[1]),
        "sourcePositionVarianceX": float(source_var[0]),
        "sourcePositionVarianceY": float(source_var[1]),
        "startSize": float(start_size),
        "startSizeVariance": float(start_size_var),
        "endSize": float(end_size),
    }
    d.update(_colour("start", start, start_var))
    d.update(_colour("end", end, end_var))
    if rotation:
        d["rotationStart"], d["rotationStartVariance"], d["rotationEnd"], d["rotationEndVariance"] = (
            float(x) for x in rotation)
    d["blendSource"], d["blendDestination"] = blend
    return d


PARTICLES = {
    # a small trail of warm sparkles left behind the finger, drawn over white paper
    "title.plist": particle(
        "particle_star.png", 60, 50, -1, 0.6, 0.2, 40, 20, 90, 180, (0, -30), (6, 6),
        22, 8, 4, (1.0, 0.6, 0.15, 1.0), (0.0, 0.35, 0.15, 0.0),
        (1.0, 0.6, 0.15, 0.0), (0.0, 0.35, 0.15, 0.0), rotation=(0, 180, 180, 90)),
    # one burst of stars that fly out and fall
    "Play_btn_particale.plist": particle(
        "particle_star.png", 120, 1200, 0.1, 0.9, 0.3, 260, 80, 90, 180, (0, -250), (10, 10),
        34, 10, 8, (0.9, 0.7, 0.4, 1.0), (0.1, 0.3, 0.6, 0.0),
        (0.9, 0.7, 0.4, 0.0), (0.1, 0.3, 0.6, 0.0), rotation=(0, 180, 360, 180)),
    # confetti raining down over the whole width from above the top edge
    "CompletionParticle.plist": particle(
        "particle_confetti.png", 400, 90, 3.0, 5.0, 0.8, 90, 40, 270, 20, (0, -50), (520, 10),
        18, 6, -1, (0.6, 0.55, 0.5, 1.0), (0.4, 0.45, 0.5, 0.0),
        (0.6, 0.55, 0.5, 1.0), (0.4, 0.45, 0.5, 0.0), rotation=(0, 180, 720, 360)),
}

SAVED_KEY = "Drawing saved successfully. Check it here Gallery icon"

# "Drawing saved! You will find it here:" in LanguageID order; the popup shows the
# gallery picture under the text.
SAVED_TEXTS = [
    "图画已保存！你可以在这里找到它：",  # 0 Chinese
    "Dessin enregistré\u00a0! Tu le trouveras ici\u00a0:",  # 1 French
    "Bild gespeichert! Du findest es hier:",  # 2 German
    "¡Dibujo guardado! Lo encontrarás aquí:",  # 3 Spanish
    "Рисунок сохранён! Ты найдёшь его здесь:",  # 4 Russian
    "그림이 저장되었어요! 여기에서 찾을 수 있어요:",  # 5 Korean
    "絵をほぞんしたよ！ここで見つけられるよ：",  # 6 Japanese
    "Tekening opgeslagen! Je vindt hem hier:",  # 7 Dutch
    "تم حفظ الرسم! ستجده هنا:",  # 8 Arabic
    "चित्र सेव हो गया! यह तुम्हें यहाँ मिलेगा:",  # 9 Hindi
    "Drawing saved! You will find it here:",  # 10 English
]

DICTIONARY = {SAVED_KEY: SAVED_TEXTS}


def write(entry, out_dir):
    root = PARTICLES[entry.name] if entry.kind == "particle" else DICTIONARY
    with open(os.path.join(out_dir, entry.name), "w", encoding="utf-8", newline="\n") as f:
        f.write(document(root))
