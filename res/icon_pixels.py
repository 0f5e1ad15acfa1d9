#!/usr/bin/env python3
"""Writes the 32-bit images of an ICO file as bare pixels, one file a size.

The Qt window takes its icon from these, compiled into the program: Qt reads
an ICO only through an image format plugin that it loads first, and even a
PNG costs more to decode than the rest of the icon's way to the screen. The
ICO stays the one source of the icon; its 16- and 256-colour images are left
out, since a window never shows them beside a 32-bit image of the same size.

Usage: icon_pixels.py ICON OUTPUT_DIR SIZE...
writes OUTPUT_DIR/SIZE.rgba for each SIZE: SIZE rows of SIZE pixels from the
top, each pixel 4 bytes, red, green, blue and alpha (not premultiplied). Fails
if the icon holds no 32-bit image of a SIZE, or holds one of a size not asked
for.
"""

import struct
import sys
from pathlib import Path

INFO_HEADER_SIZE = 40


def true_colour_images(icon):
    """{size: BGRA rows from the bottom up} for each 32-bit image."""
    _, _, count = struct.unpack_from("<HHH", icon, 0)
    images = {}
    for entry in range(count):
        _, _, _, _, _, bits, _, offset = struct.unpack_from("<BBBBHHII", icon, 6 + 16 * entry)
        if bits != 32:
            continue
        header_size, width, double_height = struct.unpack_from("<Iii", icon, offset)
        if header_size != INFO_HEADER_SIZE or double_height != 2 * width:
            sys.exit(f"image at {offset}: not an uncompressed square bitmap")
        start = offset + INFO_HEADER_SIZE
        images[width] = icon[start:start + width * width * 4]
    return images


def rgba_from_the_top(size, bottom_up_bgra):
    row_bytes = size * 4
    pixels = bytearray()
    for y in reversed(range(size)):
        bgra = bottom_up_bgra[y * row_bytes:(y + 1) * row_bytes]
        rgba = bytearray(row_bytes)
        rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = bgra[2::4], bgra[1::4], bgra[0::4], bgra[3::4]
        pixels += rgba
    return bytes(pixels)


def main():
    icon_path, output_dir, *sizes = sys.argv[1:]
    images = true_colour_images(Path(icon_path).read_bytes())
    wanted = sorted(int(size) for size in sizes)
    if sorted(images) != wanted:
        sys.exit(f"{icon_path} holds 32-bit images of {sorted(images)} pixels, not {wanted}")
    output = Path(output_dir)
    output.mkdir(parents=True, exist_ok=True)
    for size in wanted:
        (output / f"{size}.rgba").write_bytes(rgba_from_the_top(size, images[size]))


if __name__ == "__main__":
    main()
