#!/usr/bin/env python3
"""Draws the web app's icons at the sizes an installed web app asks for, from
the application icon's own drawing.

    draw_icons.py OUTPUT_DIR SIZE...
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "res"))
import draw_icon  # noqa: E402  (found beside the icon, above)

if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    for size in sys.argv[2:]:
        draw_icon.render(int(size)).save(Path(sys.argv[1]) / f"icon-{size}.png", optimize=True)
