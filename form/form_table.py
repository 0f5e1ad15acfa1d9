#!/usr/bin/env python3
"""Writes the form description Unit1.ui as a C++ table (form_table.h's types).

The Qt window is built from Unit1.ui by uic; the Windows window is built
control by control from this table, so that the form is declared once.

    form_table.py Unit1.ui OUTPUT.h
"""
import sys
import xml.etree.ElementTree as ElementTree

KINDS = {
    "QLabel": "kLabel",
    "QGroupBox": "kGroupBox",
    "QLineEdit": "kEdit",
    "QPushButton": "kButton",
}
TEXT_PROPERTIES = ("text", "title")
# An edit box without a maxLength holds what a QLineEdit holds by default.
DEFAULT_MAX_LENGTH = {"kEdit": 32767}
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


def own_properties(widget):
    return {p.get("name"): p for p in widget.findall("property")}


def geometry(properties):
    rect = properties["geometry"].find("rect")
    return [int(rect.find(edge).text) for edge in ("x", "y", "width", "height")]


def font(properties, inherited):
    face, pixels = inherited
    if "font" in properties:
        family = properties["font"].find("font/family")
        if family is not None:
            face = family.text
    if "fontPixelSize" in properties:
        pixels = int(properties["fontPixelSize"].find("number").text)
    return face, pixels


def colour(properties, inherited):
    if "palette" not in properties:
        return inherited
    role = properties["palette"].find("palette/active/colorrole[@role='WindowText']")
    if role is None:
        return inherited
    rgb = role.find("brush/color")
    return tuple(int(rgb.find(channel).text) for channel in ("red", "green", "blue"))


def text(properties):
    for name in TEXT_PROPERTIES:
        if name in properties:
            # Windows breaks a control's lines at CR LF; the form holds Qt's LF.
            return (properties[name].find("string").text or "").replace("\n", "\r\n")
    return ""


def font_literal(face_and_pixels):
    face, pixels = face_and_pixels
    return f"{{{wide_literal(face)}, {pixels}}}"


def colour_literal(rgb):
    return "{" + ", ".join(str(channel) for channel in rgb) + "}"


def controls(parent_widget, parent_index, inherited_font, inherited_colour, tab_stops, rows):
    for widget in parent_widget.findall("widget"):
        properties = own_properties(widget)
        name = widget.get("name")
        kind = KINDS.get(widget.get("class"))
        if kind is None:
            sys.exit(f"form_table.py: {name} is a {widget.get('class')}, which has no Windows control")
        own_font = font(properties, inherited_font)
        own_colour = colour(properties, inherited_colour)
        max_length = properties.get("maxLength")
        rows.append({
            "name": name,
            "kind": kind,
            "parent": parent_index,
            "geometry": geometry(properties),
            "text": text(properties),
            "font": own_font,
            "colour": own_colour,
            "tab": tab_stops.index(name) if name in tab_stops else None,
            "max_length": int(max_length.find("number").text) if max_length is not None
            else DEFAULT_MAX_LENGTH.get(kind, 0),
        })
        controls(widget, len(rows) - 1, own_font, own_colour, tab_stops, rows)
    return rows


def main(source, target):
    root = ElementTree.parse(source).getroot()
    form = root.find("widget")
    properties = own_properties(form)
    form_font = font(properties, ("", 0))
    form_colour = colour(properties, (0, 0, 0))
    tab_stops = [stop.text for stop in root.findall("tabstops/tabstop")]
    rows = controls(form, "kNoParent", form_font, form_colour, tab_stops, [])

    left, top, width, height = geometry(properties)
    caption = properties["windowTitle"].find("string").text
    lines = [
        f"// Written by form_table.py from {form.get('name')}'s form description: edit that, not this.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstddef>",
        "",
        '#include "form_table.h"',
        "",
        "namespace zelqua::form {",
        "",
        f"inline constexpr Window k{form.get('name')}{{{wide_literal(caption)}, {left}, {top}, {width}, "
        f"{height}, {font_literal(form_font)}, {colour_literal(form_colour)}}};",
        "",
        f"inline constexpr std::array<Control, {len(rows)}> kControls{{{{",
    ]
    for row in rows:
        x, y, w, h = row["geometry"]
        tab = "kNoTabStop" if row["tab"] is None else str(row["tab"])
        lines.append(
            f'    {{"{row["name"]}", Kind::{row["kind"]}, {row["parent"]}, {x}, {y}, {w}, {h}, '
            f'{wide_literal(row["text"])}, {font_literal(row["font"])}, {colour_literal(row["colour"])}, '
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
