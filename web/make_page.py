#!/usr/bin/env python3
"""Writes the web page's index.html from the form description Unit1.ui.

The controls come from form_table.py's reading of the form, the same one the
Windows table is written from, so the form is still declared once. Beside the
page it writes texts.json: every fixed text the page shows, by face, for the
font subsets.

    make_page.py Unit1.ui STYLE.css OUTPUT_DIR
"""
import html
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "form"))
import form_table  # noqa: E402  (found beside the form, above)

# The web faces that stand for the form's faces, each with the desktop names
# after it, so that what a person types falls back to the device's fonts. The
# Chinese of a Tahoma text comes from the Ming face before any device face is
# looked up (no Tahoma has Chinese), which spares a first layout that lookup.
FACES = {
    "Tahoma": "'Zelqua Tahoma', 'Zelqua Ming', Tahoma, sans-serif",
    "宋体": "'Zelqua Ming', 宋体, SimSun, 'AR PL UMing CN', serif",
}
FONT_FILES = {"Tahoma": "fonts/tahoma.woff2", "宋体": "fonts/uming.woff2"}
ELEMENTS = {"kLabel": "div", "kGroupBox": "div", "kEdit": "input", "kButton": "button"}
CLASSES = {"kLabel": "label", "kGroupBox": "group", "kEdit": "edit", "kButton": "button"}
# Qt's QLineEdit has no length limit at this value; HTML needs no attribute.
NO_LENGTH_LIMIT = 2147483647

# The page's own texts, beyond the form's: the error box's button, and what is
# left when 退出 cannot close the browser's window.
BOX_BUTTON = "确定"
ENDED_NOTE = "Zelqua 已退出，可以关闭此页。"
# The conversion error quotes an entry of digits, '-' and blanks in English,
# shortened around an ellipsis.
BOX_MESSAGE_CHARACTERS = "".join(chr(code) for code in range(0x20, 0x7F)) + "…"


def css_colour(rgb):
    return "#" + "".join(f"{channel:02x}" for channel in rgb)


def style(row, face, pixels):
    """Position, size, font and colour of one control, as the form has them."""
    x, y, w, h = row["geometry"]
    lines = row["text"].count("\n") + 1
    rules = [f"left:{x}px", f"top:{y}px", f"width:{w}px", f"height:{h}px"]
    if row["font"] != (face, pixels):
        rules += [f"font-family:{FACES[row['font'][0]]}", f"font-size:{row['font'][1]}px"]
    if row["kind"] == "kLabel":
        rules += [f"--colour:{css_colour(row['colour'])}", f"line-height:{h // lines}px"]
    if row["announced"]:
        # The result label sizes itself to its text.
        rules[2] = f"min-width:{w}px"
    return ";".join(rules)


def attributes(row, labelled_by):
    name = row["name"]
    found = {"id": name}
    if row["kind"] == "kEdit":
        found.update(type="text", autocomplete="off", spellcheck="false")
        if row["max_length"] < NO_LENGTH_LIMIT:
            found["maxlength"] = str(row["max_length"])
        if row["tab"] == 0:
            found["autofocus"] = ""
    if row["kind"] == "kButton":
        found["type"] = "button"
    if row["kind"] == "kGroupBox":
        found["role"] = "group"
    if row["announced"]:
        found.update({"role": "status", "aria-live": "polite", "aria-atomic": "true"})
    if name in labelled_by:
        found["aria-labelledby"] = labelled_by[name]
    return " ".join(f'{key}="{html.escape(value)}"' if value else key for key, value in found.items())


def element(row, children, form_font, buddies, labelled_by):
    """One control; a caption of a form field is its <label>, others name theirs by aria-labelledby."""
    tag = ELEMENTS[row["kind"]]
    extra = ""
    if row["name"] in buddies and row["name"] not in labelled_by.values():
        tag = "label"
        extra = f' for="{buddies[row["name"]]}"'
    opening = (f'<{tag} class="{CLASSES[row["kind"]]}" {attributes(row, labelled_by)}{extra} '
               f'style="{style(row, *form_font)}">')
    if tag == "input":
        return opening
    return opening + html.escape(row["text"]) + "".join(children) + f"</{tag}>"


def read_form(source):
    """The form's window settings and its controls, each with its parent, as form_table reads them."""
    root = form_table.ElementTree.parse(source).getroot()
    form = root.find("widget")
    properties = form_table.own_properties(form)
    form_font = form_table.font(properties, ("", 0))
    form_colour = form_table.colour(properties, (0, 0, 0))
    tab_stops = [stop.text for stop in root.findall("tabstops/tabstop")]
    rows = form_table.controls(form, None, form_font, form_colour, tab_stops, [])
    widgets = {widget.get("name"): widget for widget in form.iter("widget")}
    buddies = {}
    for row in rows:
        own = form_table.own_properties(widgets[row["name"]])
        # Windows' CR LF line breaks back to the page's LF.
        row["text"] = row["text"].replace("\r\n", "\n")
        row["announced"] = "announced" in own
        if "buddy" in own:
            buddies[row["name"]] = own["buddy"].find("cstring").text
    window = {
        "name": form.get("name"),
        "title": properties["windowTitle"].find("string").text,
        "size": form_table.geometry(properties)[2:],
        "font": form_font,
        "colour": form_colour,
    }
    return window, rows, buddies, tab_stops


def check_tab_order(rows, tab_stops):
    """The page's Tab order is its document order, which must be the form's."""
    in_document = [row["name"] for row in rows if row["tab"] is not None]
    if in_document != tab_stops:
        sys.exit(f"make_page.py: the controls {in_document} stand in another order than the "
                 f"form's tab order {tab_stops}; the page would tab through them out of order")


def markup(rows, parent, form_font, buddies, labelled_by):
    return "".join(
        element(row, markup(rows, index, form_font, buddies, labelled_by), form_font, buddies,
                labelled_by)
        for index, row in enumerate(rows) if row["parent"] == parent)


def texts_by_face(window, rows):
    texts = {face: "" for face in FACES}
    for row in rows:
        texts[row["font"][0]] += row["text"]
    texts["宋体"] += BOX_BUTTON + ENDED_NOTE + window["title"]
    texts["Tahoma"] += BOX_MESSAGE_CHARACTERS
    answers = next(row["font"][0] for row in rows if row["announced"])
    return {"faces": {face: "".join(sorted(set(text))) for face, text in texts.items()},
            "answers": answers}


def page(window, rows, buddies, style_sheet):
    face, pixels = window["font"]
    # Captions of controls that a <label> cannot name (the result label).
    labelled_by = {buddy: caption for caption, buddy in buddies.items()
                   if next(r for r in rows if r["name"] == buddy)["kind"] == "kLabel"}
    width, height = window["size"]
    preloads = "".join(
        f'<link rel="preload" href="{path}" as="font" type="font/woff2" crossorigin>'
        for path in FONT_FILES.values())
    faces = "".join(
        f"@font-face{{font-family:'Zelqua {'Ming' if name == '宋体' else name}';"
        f"src:url({path}) format('woff2');font-display:block}}"
        for name, path in FONT_FILES.items())
    form_style = (f"width:{width}px;height:{height}px;font-family:{FACES[face]};"
                  f"font-size:{pixels}px;color:{css_colour(window['colour'])}")
    return f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="theme-color" content="#f0f0f0">
<title>{html.escape(window['title'])}</title>
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icon-192.png" type="image/png">
{preloads}
<style>{faces}{style_sheet}</style>
</head>
<body>
<main id="{window['name']}" aria-label="{html.escape(window['title'])}" style="{form_style}"><h1 class="hidden">{html.escape(window['title'])}</h1>{markup(rows, None, window['font'], buddies, labelled_by)}</main>
<dialog id="ErrorBox" role="alertdialog" aria-modal="true" aria-labelledby="ErrorBoxTitle" aria-describedby="ErrorBoxText">
<div id="ErrorBoxTitle" class="box-title"></div>
<div class="box-body"><svg class="box-icon" viewBox="0 0 32 32" width="32" height="32" aria-hidden="true"><circle cx="16" cy="16" r="15" fill="#d32f2f" stroke="#8b0000"/><path d="M10 10L22 22M22 10L10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/></svg><div id="ErrorBoxText"></div></div>
<div class="box-buttons"><button id="ErrorBoxOk" type="button" autofocus>{BOX_BUTTON}</button></div>
</dialog>
<template id="Ended"><p class="ended">{html.escape(ENDED_NOTE)}</p></template>
<script src="page.js" defer></script>
</body>
</html>
"""


def main(source, style_path, output_dir):
    window, rows, buddies, tab_stops = read_form(source)
    check_tab_order(rows, tab_stops)
    output = Path(output_dir)
    output.mkdir(parents=True, exist_ok=True)
    style_sheet = Path(style_path).read_text(encoding="utf-8")
    (output / "index.html").write_text(page(window, rows, buddies, style_sheet), encoding="utf-8")
    (output / "texts.json").write_text(
        json.dumps(texts_by_face(window, rows), ensure_ascii=False, indent=1) + "\n",
        encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
