#!/usr/bin/python3
"""Renders the thirty pictures' step images, picker and race pictures from
their line sources, and writes the checkpoint tables that follow the lines.

Same sources, same output, byte for byte.

  picturegen.py                  everything into the repository
  picturegen.py --out DIR        the PNG assets into DIR (and nothing else
                                 unless asked: --tables, --sheet, --cards,
                                 --lines)
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import emit  # noqa: E402
import facts  # noqa: E402
import render  # noqa: E402
import sheet  # noqa: E402
from checkpoints import ListError  # noqa: E402
from picture import Picture  # noqa: E402
from source import SourceError, read_picture  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCES = os.path.join(ROOT, "assets", "source", "pictures")


def load_pictures(only=None):
    pictures = []
    for row in facts.STEP_ROWS:
        if only and row.k not in only:
            continue
        src = read_picture(os.path.join(SOURCES, row.stem + ".txt"), row.stem)
        pictures.append(Picture(src, row))
    return pictures


def check(pic):
    """Problems with a picture's lists, as text (empty when all is well)."""
    problems = []
    for name, pts, box, pins, dups in (
        ("lesson", pic.lesson, pic.lesson_box(), pic.src.lesson_pins, set()),
        ("race", pic.race, pic.race_box, pic.src.race_pins, set()),
    ):
        x0, y0, x1, y1 = box
        for i, (tx, ty, x, y, *_r) in enumerate(pts, 1):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                problems.append(f"{name} {i} ({tx}, {ty}) outside {box}")
        for pos, (tx, ty) in pins.items():
            if (pts[pos - 1][0], pts[pos - 1][1]) != (tx, ty):
                problems.append(f"{name} row {pos} is {pts[pos - 1][:2]}, wanted ({tx}, {ty})")
        seen = {}
        for i, p in enumerate(pts, 1):
            seen.setdefault(p[:2], []).append(i)
        for p, where in seen.items():
            if len(where) > 1:
                given = all(pins.get(w) == p for w in where)
                if not given:
                    problems.append(f"{name} point {p} repeated at {where}")
        for i in range(1, len(pts)):
            a, b = pts[i - 1], pts[i]
            d = ((a[2] - b[2]) ** 2 + (a[3] - b[3]) ** 2) ** 0.5
            if d < 0.97 and not (a[:2] == b[:2] and pins.get(i) == a[:2]):
                problems.append(f"{name} {i}->{i + 1} only {d:.2f} apart")
        if name == "lesson":
            for axis in (0, 1):
                vals = [p[axis] for p in pts]
                shared = len(vals) - len(set(vals))
                if shared > (1 if pic.k == 24 else 0):
                    problems.append(f"lesson: {shared} repeated {'XY'[axis]} values")
        else:
            if any("." not in p[0] or "." not in p[1] for p in pts):
                problems.append("race: a whole-number coordinate")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", help="folder for the PNG assets (default: the repository's assets/)")
    ap.add_argument("--tables", help="folder for the C++ tables")
    ap.add_argument("--sheet", help="contact sheet PNG")
    ap.add_argument("--cards", help="sheet of the thirty cards at the size the picker shows them")
    ap.add_argument("--lines", help="line file for the tests")
    ap.add_argument("--only", type=int, action="append", help="picture number (for a quick look)")
    args = ap.parse_args()
    if args.out is None:
        args.out = os.path.join(ROOT, "assets")
        args.tables = args.tables or os.path.join(ROOT, "game", "tables")
        args.sheet = args.sheet or os.path.join(ROOT, "docs", "pictures.png")
        args.cards = args.cards or os.path.join(ROOT, "docs", "picture-cards.png")
        args.lines = args.lines or os.path.join(ROOT, "tests", "tables", "data", "picture_lines.txt")
    try:
        pictures = load_pictures(args.only)
    except (SourceError, ListError, ValueError) as e:
        print(f"picturegen: {e}", file=sys.stderr)
        return 1
    bad = False
    for pic in pictures:
        for p in check(pic):
            print(f"picturegen: {pic.k} {pic.stem}: {p}", file=sys.stderr)
            bad = True
    os.makedirs(args.out, exist_ok=True)
    for pic in pictures:
        for s in range(pic.row.steps):
            render.render_big(pic, s, os.path.join(args.out, render.big_name(pic, s)))
            render.render_small(pic, s, os.path.join(args.out, render.small_name(pic, s)))
        render.render_picker(pic, os.path.join(args.out, f"level_screen_{pic.k}.png"), pic.k - 1)
        render.render_race(pic, os.path.join(args.out, f"VS_main_{pic.k}.png"))
    if args.sheet:
        os.makedirs(os.path.dirname(os.path.abspath(args.sheet)), exist_ok=True)
        sheet.render_sheet(pictures, args.out, args.sheet)
    if args.cards:
        os.makedirs(os.path.dirname(os.path.abspath(args.cards)), exist_ok=True)
        sheet.render_card_sheet(pictures, args.out, args.cards)
    complete = len(pictures) == len(facts.STEP_ROWS)
    if args.tables and complete:
        os.makedirs(args.tables, exist_ok=True)
        emit.write_step_table(args.tables)
        emit.write_path_table(args.tables, pictures)
        emit.write_race_table(args.tables, pictures)
    if args.lines and complete:
        os.makedirs(os.path.dirname(os.path.abspath(args.lines)), exist_ok=True)
        emit.write_lines(args.lines, pictures)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
