"""Reads the form description Unit1.ui into neutral rows, for every writer.

Each window's writer (form_table.py for the C++ table, web/make_page.py for the
page) starts from these rows, so that the form is read in one place. A row
holds the form's own values: texts with the form's LF line breaks, a parent
as the index of its row (None for the window), colours as (red, green, blue).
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
            return properties[name].find("string").text or ""
    return ""


def max_length(properties, kind):
    found = properties.get("maxLength")
    return int(found.find("number").text) if found is not None else DEFAULT_MAX_LENGTH.get(kind, 0)


def buddy(properties):
    found = properties.get("buddy")
    return found.find("cstring").text if found is not None else None


def controls(parent_widget, parent_index, inherited_font, inherited_colour, tab_stops, rows):
    for widget in parent_widget.findall("widget"):
        properties = own_properties(widget)
        name = widget.get("name")
        kind = KINDS.get(widget.get("class"))
        if kind is None:
            sys.exit(f"form_reader.py: {name} is a {widget.get('class')}, which no window can build")
        own_font = font(properties, inherited_font)
        own_colour = colour(properties, inherited_colour)
        rows.append({
            "name": name,
            "kind": kind,
            "parent": parent_index,
            "geometry": geometry(properties),
            "text": text(properties),
            "font": own_font,
            "colour": own_colour,
            "tab": tab_stops.index(name) if name in tab_stops else None,
            "max_length": max_length(properties, kind),
            "buddy": buddy(properties),
            "announced": "announced" in properties,
        })
        controls(widget, len(rows) - 1, own_font, own_colour, tab_stops, rows)
    return rows


def read(source):
    """The form's window (name, title, geometry, font, colour, tab order) and its controls' rows."""
    root = ElementTree.parse(source).getroot()
    form = root.find("widget")
    properties = own_properties(form)
    window = {
        "name": form.get("name"),
        "title": properties["windowTitle"].find("string").text,
        "geometry": geometry(properties),
        "font": font(properties, ("", 0)),
        "colour": colour(properties, (0, 0, 0)),
        "tab_stops": [stop.text for stop in root.findall("tabstops/tabstop")],
    }
    rows = controls(form, None, window["font"], window["colour"], window["tab_stops"], [])
    return window, rows
