#!/usr/bin/env python3
"""Writes the web page's index.html from the form description Unit1.ui.

The controls come from form_reader.py's rows, the same ones the Windows table
is written from, so the form is still declared once; index.html.in is the
page around them. Beside the page it writes texts.json: every fixed text the
page shows, by face, for the font subsets.

    make_page.py Unit1.ui INDEX.html.in STYLE.css OUTPUT_DIR
"""
import base64
import hashlib
import html
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "form"))
import form_reader  # noqa: E402  (found beside the form, above)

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

# The page's own texts, beyond the form's: the error box's button, what is
# left when 退出 cannot close the browser's window, what the box says when the
# query cannot be loaded, and the page's line for search engines.
BOX_BUTTON = "确定"
ENDED_NOTE = "Zelqua 已退出，可以关闭此页。"
NOT_LOADED = "查询未能载入，请重新加载此页。"
DESCRIPTION = "Zelqua 查询一个年份是不是闰年：录入年份，按“查询”，一行彩色的字作答。"
# The conversion error quotes an entry of digits, '-' and blanks in English,
# shortened around an ellipsis.
BOX_MESSAGE_CHARACTERS = "".join(chr(code) for code in range(0x20, 0x7F)) + "…"
# Only the site's own files, and no script but page.js and the module's; the
# style sheet is the page's one <style>, allowed by its hash. A meta tag cannot
# forbid framing by others (frame-ancestors); it forbids frames in the page.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' '{style}'; "
          "object-src 'none'; frame-src 'none'; base-uri 'none'; form-action 'none'")


def css_colour(rgb):
    return "#" + "".join(f"{channel:02x}" for channel in rgb)


def declarations(row, face, pixels):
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


def control_rules(window, rows):
    """Each control's own rule, under the form's id so that it outweighs the class rules."""
    face, pixels = window["font"]
    width, height = window["geometry"][2:]
    form = window["name"]
    rules = [f"#{form}{{width:{width}px;height:{height}px;font-family:{FACES[face]};"
             f"font-size:{pixels}px;color:{css_colour(window['colour'])}}}"]
    rules += [f"#{form} #{row['name']}{{{declarations(row, face, pixels)}}}" for row in rows]
    return "\n".join(rules)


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


def element(row, children, buddies, labelled_by):
    """One control; a caption of a form field is its <label>, others name theirs by aria-labelledby."""
    tag = ELEMENTS[row["kind"]]
    extra = ""
    if row["name"] in buddies and row["name"] not in labelled_by.values():
        tag = "label"
        extra = f' for="{buddies[row["name"]]}"'
    opening = f'<{tag} class="{CLASSES[row["kind"]]}" {attributes(row, labelled_by)}{extra}>'
    if tag == "input":
        return opening
    return opening + html.escape(row["text"]) + "".join(children) + f"</{tag}>"


def check_tab_order(window, rows):
    """The page's Tab order is its document order, which must be the form's."""
    in_document = [row["name"] for row in rows if row["tab"] is not None]
    if in_document != window["tab_stops"]:
        sys.exit(f"make_page.py: the controls {in_document} stand in another order than the "
                 f"form's tab order {window['tab_stops']}; the page would tab through them out of order")


def markup(rows, parent, buddies, labelled_by):
    return "".join(
        element(row, markup(rows, index, buddies, labelled_by), buddies, labelled_by)
        for index, row in enumerate(rows) if row["parent"] == parent)


def texts_by_face(window, rows):
    texts = {face: "" for face in FACES}
    for row in rows:
        texts[row["font"][0]] += row["text"]
    texts["宋体"] += BOX_BUTTON + ENDED_NOTE + window["title"]
    # The box draws in the Tahoma face, its Chinese from the Ming face.
    texts["Tahoma"] += BOX_MESSAGE_CHARACTERS + NOT_LOADED
    answers = next(row["font"][0] for row in rows if row["announced"])
    return {"faces": {face: "".join(sorted(set(text))) for face, text in texts.items()},
            "answers": answers}


def style_sheet(window, rows, own_style):
    faces = "".join(
        f"@font-face{{font-family:'Zelqua {'Ming' if name == '宋体' else name}';"
        f"src:url({path}) format('woff2');font-display:block}}"
        for name, path in FONT_FILES.items())
    return faces + own_style + control_rules(window, rows)


def source_hash(text):
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def page(template, window, rows, own_style):
    buddies = {row["name"]: row["buddy"] for row in rows if row["buddy"]}
    # Captions of controls that a <label> cannot name (the result label).
    labelled_by = {buddy: caption for caption, buddy in buddies.items()
                   if next(r for r in rows if r["name"] == buddy)["kind"] == "kLabel"}
    style = style_sheet(window, rows, own_style)
    fills = {
        "POLICY": POLICY.format(style=source_hash(style)),
        "DESCRIPTION": html.escape(DESCRIPTION),
        "TITLE": html.escape(window["title"]),
        "PRELOADS": "".join(
            f'<link rel="preload" href="{path}" as="font" type="font/woff2" crossorigin>'
            for path in FONT_FILES.values()),
        "STYLE": style,
        "FORM_NAME": window["name"],
        "CONTROLS": markup(rows, None, buddies, labelled_by),
        "BOX_BUTTON": html.escape(BOX_BUTTON),
        "ENDED_NOTE": html.escape(ENDED_NOTE),
        "NOT_LOADED": html.escape(NOT_LOADED),
    }
    for name, value in fills.items():
        template = template.replace(f"@{name}@", value)
    return template


def main(source, template_path, style_path, output_dir):
    window, rows = form_reader.read(source)
    check_tab_order(window, rows)
    output = Path(output_dir)
    output.mkdir(parents=True, exist_ok=True)
    template = Path(template_path).read_text(encoding="utf-8")
    own_style = Path(style_path).read_text(encoding="utf-8")
    (output / "index.html").write_text(page(template, window, rows, own_style), encoding="utf-8")
    (output / "texts.json").write_text(
        json.dumps(texts_by_face(window, rows), ensure_ascii=False, indent=1) + "\n",
        encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
