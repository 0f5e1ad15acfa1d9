#!/usr/bin/env python3
"""Writes the page's two faces as WOFF2 subsets of just the characters it shows.

    subset_fonts.py TEXTS.json ANSWERS.txt OUTPUT_DIR

TEXTS.json (from make_page.py) holds the fixed texts by face and names the
face of the result label, whose lines ANSWERS.txt holds.
"""
import json
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# Each face of the form: the file Debian installs, the face's index in it, the
# subset's name in the site.
SOURCES = {
    "宋体": ("/usr/share/fonts/truetype/arphic/uming.ttc", 0, "uming.woff2"),
    "Tahoma": ("/usr/share/wine/fonts/tahoma.ttf", 0, "tahoma.woff2"),
}
# Outlines only: a browser draws a web font's outlines, never its bitmaps, and
# the page sets no vertical text.
UNUSED_TABLES = {"EBDT", "EBLC", "BDF ", "FFTM", "VORG", "vhea", "vmtx"}


def options():
    chosen = subset.Options()
    chosen.flavor = "woff2"
    chosen.hinting = False
    chosen.name_IDs = ["*"]
    chosen.notdef_outline = True
    return chosen


def write_subset(face, characters, output_dir):
    path, number, name = SOURCES[face]
    font = TTFont(path, fontNumber=number)
    for tag in UNUSED_TABLES.intersection(font.keys()):
        del font[tag]
    cmap = font.getBestCmap()
    wanted = {ord(c) for c in characters if ord(c) in cmap and c not in "\n\r\t"}
    subsetter = subset.Subsetter(options())
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    font.flavor = "woff2"
    font.save(Path(output_dir) / name)


def main(texts_path, answers_path, output_dir):
    texts = json.loads(Path(texts_path).read_text(encoding="utf-8"))
    faces = texts["faces"]
    faces[texts["answers"]] += Path(answers_path).read_text(encoding="utf-8")
    # Wine's Tahoma has no Chinese: what it lacks falls to the Ming face.
    faces["宋体"] += faces["Tahoma"]
    Path(output_dir).mkdir(parents=True, exist_ok=True)
    for face, characters in faces.items():
        write_subset(face, characters, output_dir)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
