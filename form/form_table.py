#!/usr/bin/env python3
"""Writes the form description Unit1.ui as a C++ table (form_table.h's types).

The Qt window is built from Unit1.ui by uic; the Windows window is built
control by control from this table, so that the form is declared once.

    form_table.py Unit1.ui OUTPUT.h
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import form_reader  # noqa: E402  (beside this script)

ESCAPES = {"\r": "\\r", "\n": "\\n", "\t": "\\t"}


def wide_literal(text):
    """A wide string literal for any text: plain ASCII as it is, the rest escaped."""
    out = []
    for character in text:
        code = ord(character)
        if character in '\\"':
            out.append("\\" + character)
        elif character in ESCAPES:
            out.append(ESCAPES[character])
        elif code < 0x20 or 0x7F <= code < 0xA0:
            out.append(f"\\{code:03o}")
        elif code < 0x7F:
            out.append(character)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04X}")
        else:
            out.append(f"\\U{code:08X}")
    return 'L"' + "".join(out) + '"'


def windows_text(text):
    """Windows breaks a control's lines at CR LF; the form holds Qt's LF."""
    return text.replace("\n", "\r\n")


def font_literal(face_and_pixels):
    face, pixels = face_and_pixels
    return f"{{{wide_literal(face)}, {pixels}}}"


def colour_literal(rgb):
    return "{" + ", ".join(str(channel) for channel in rgb) + "}"


def main(source, target):
    window, rows = form_reader.read(source)
    form_font, form_colour = window["font"], window["colour"]
    left, top, width, height = window["geometry"]
    caption = window["title"]
    lines = [
        f"// Written by form_table.py from {window['name']}'s form description: edit that, not this.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstddef>",
        "",
        '#include "form_table.h"',
        "",
        "namespace zelqua::form {",
        "",
        f"inline constexpr Window k{window['name']}{{{wide_literal(caption)}, {left}, {top}, {width}, "
        f"{height}, {font_literal(form_font)}, {colour_literal(form_colour)}}};",
        "",
        f"inline constexpr std::array<Control, {len(rows)}> kControls{{{{",
    ]
    for row in rows:
        x, y, w, h = row["geometry"]
        tab = "kNoTabStop" if row["tab"] is None else str(row["tab"])
        parent = "kNoParent" if row["parent"] is None else row["parent"]
        lines.append(
            f'    {{"{row["name"]}", Kind::{row["kind"]}, {parent}, {x}, {y}, {w}, {h}, '
            f'{wide_literal(windows_text(row["text"]))}, {font_literal(row["font"])}, {colour_literal(row["colour"])}, '
            f'{tab}, {row["max_length"]}}},')
    lines.append("}};")
    lines.append("")
    lines.append("// Each control's place in kControls, by its name.")
    lines.append("namespace index {")
    for number, row in enumerate(rows):
        lines.append(f"inline constexpr std::size_t {row['name']} = {number};")
    lines.append("}  // namespace index")
    lines.append("")
    lines.append("}  // namespace zelqua::form")
    with open(target, "w", encoding="utf-8") as output:
        output.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
