#!/usr/bin/env python3
"""Writes what the tests need to know of the form Unit1.ui, for shell and Python.

The system tests find the window by its caption, click its controls at their
places and tell its texts by their colours; they read those facts from the
files written here, so that none is typed by hand in a test.

    form_facts.py Unit1.ui OUTPUT.sh OUTPUT.json

OUTPUT.sh is sourced by shell (tests/lib/testlib.sh's load_form_facts):
form_caption, form_caption_pattern (an extended regular expression that
matches the caption alone, for xdotool), form_left, form_top, form_width and
form_height, and for each control form_NAME_left, _top, _width, _height (in
the window's client area), _centre_x, _centre_y, _text and _colour (rrggbb).
OUTPUT.json holds the same, under "window" and "controls".
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import form_reader  # noqa: E402  (beside this script)

EXTENDED_REGEX_SPECIALS = set(".[]()*+?{}|^$\\")


def caption_pattern(caption):
    """An extended regular expression matching exactly the caption."""
    return "^" + "".join("\\" + c if c in EXTENDED_REGEX_SPECIALS else c for c in caption) + "$"


def hex_colour(rgb):
    return "".join(f"{channel:02x}" for channel in rgb)


def placed_controls(rows):
    """Each control's facts, its place counted from the window's client area."""
    controls = {}
    for row in rows:
        left, top, width, height = row["geometry"]
        parent = row["parent"]
        while parent is not None:
            left += rows[parent]["geometry"][0]
            top += rows[parent]["geometry"][1]
            parent = rows[parent]["parent"]
        controls[row["name"]] = {
            "left": left,
            "top": top,
            "width": width,
            "height": height,
            "centre_x": left + width // 2,
            "centre_y": top + height // 2,
            "text": row["text"],
            "colour": hex_colour(row["colour"]),
        }
    return controls


def facts(source):
    window, rows = form_reader.read(source)
    left, top, width, height = window["geometry"]
    return {
        "window": {
            "caption": window["title"],
            "caption_pattern": caption_pattern(window["title"]),
            "left": left,
            "top": top,
            "width": width,
            "height": height,
            "colour": hex_colour(window["colour"]),
        },
        "controls": placed_controls(rows),
    }


def shell_word(value):
    """A value as one shell word: single-quoted text, numbers as they are."""
    if isinstance(value, int):
        return str(value)
    return "'" + value.replace("'", "'\\''") + "'"


def shell_lines(table, origin):
    lines = [f"# Written by form_facts.py from {origin}: edit that, not this."]
    lines += [f"form_{key}={shell_word(value)}" for key, value in table["window"].items()]
    for name, control in table["controls"].items():
        lines += [f"form_{name}_{key}={shell_word(value)}" for key, value in control.items()]
    return lines


def main(source, shell_target, json_target):
    table = facts(source)
    origin = Path(source).name
    with open(shell_target, "w", encoding="utf-8") as output:
        output.write("# shellcheck shell=bash disable=SC2034\n")
        output.write("\n".join(shell_lines(table, origin)) + "\n")
    with open(json_target, "w", encoding="utf-8") as output:
        json.dump(table, output, ensure_ascii=False, indent=1)
        output.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
