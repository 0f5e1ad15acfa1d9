#!/usr/bin/python3
"""Draws Zelqua's application icon: a tear-off calendar page showing 闰.

The icon is drawn here rather than kept only as a binary so that it can be
changed and reproduced; every run writes byte-identical files. Each size is
drawn on its own pixel grid, so edges stay sharp instead of being blurred by
scaling one large picture down. The ICO is written by hand because Pillow's
ICO writer cannot store the 16- and 256-colour images that old Windows shells
and small-icon views still pick.
"""

import struct
from dataclasses import dataclass
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

HERE = Path(__file__).resolve().parent
FONT_PATH = "/usr/share/fonts/truetype/arphic/uming.ttc"
FONT_FACE = "AR PL UMing CN"
GLYPH = "闰"

SUPERSAMPLE = 8

TRUE_COLOUR_SIZES = (128, 48, 32, 24, 16)
PALETTE_SIZES = (48, 32, 24, 16)

HEADER = (214, 64, 58)
RING = (40, 48, 70)
PAGE = (255, 255, 255)
EDGE = (150, 158, 170)
INK = (30, 44, 78)

# The standard Windows 16-colour palette, in its usual order; index 0 must stay
# black because transparent pixels point at it.
VGA_PALETTE = (
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
)

# The VGA colours the picture can honestly become: black, maroon, navy,
# silver, grey, red and white. Blended edges would otherwise pick greens,
# teals and purples as their nearest colour.
VGA_CHOICES = (0, 1, 4, 7, 8, 9, 15)

# Below 48 pixels the font's thin strokes blur into grey, so these sizes get 闰
# drawn pixel by pixel: the dot, the 门 frame ending in its hook, 王 inside.
PIXEL_GLYPHS = {
    16: (
        ".#.######",
        "#.......#",
        "#.#####.#",
        "#...#...#",
        "#..###..#",
        "#...#...#",
        "#.#####.#",
        "#......##",
    ),
    24: (
        ".#...........",
        "..#.#########",
        "#...........#",
        "#..#######..#",
        "#.....#.....#",
        "#.....#.....#",
        "#...#####...#",
        "#.....#.....#",
        "#.....#.....#",
        "#.#########.#",
        "#...........#",
        "#..........##",
    ),
    32: (
        ".##..............",
        "..##.############",
        "...#.############",
        "##.............##",
        "##.............##",
        "##..#########..##",
        "##......#......##",
        "##......#......##",
        "##......#......##",
        "##...#######...##",
        "##......#......##",
        "##......#......##",
        "##......#......##",
        "##.###########.##",
        "##.............##",
        "##...........####",
    ),
}


@dataclass(frozen=True)
class Layout:
    """Where the parts of the picture lie, in whole pixels of one size."""

    size: int
    page: tuple[int, int, int, int]
    header_bottom: int
    radius: int
    edge: int
    rings: tuple[tuple[int, int, int, int], ...]
    glyph_box: tuple[int, int, int, int]


def layout_for(size):
    """Snaps the proportions of the drawing to the pixel grid of one size."""
    margin = max(1, round(size * 0.06))
    top = round(size * 0.125)
    bottom = size - round(size * 0.02)
    header_bottom = top + round(size * 0.2)
    edge = max(1, round(size / 40))
    ring_width = max(1, round(size * 0.08))
    ring_bottom = top + max(2, round(size * 0.1))
    rings = tuple(
        (x, 0, x + ring_width, ring_bottom)
        for x in (round(size * 0.3) - ring_width // 2,
                  size - round(size * 0.3) - (ring_width + 1) // 2)
    )
    gap = edge + max(1, round(size * 0.06))
    glyph_box = (margin + gap, header_bottom + gap - edge, size - margin - gap, bottom - gap)
    return Layout(size, (margin, top, size - margin, bottom), header_bottom,
                  max(1, round(size * 0.08)), edge, rings, glyph_box)


def scaled(box):
    return tuple(v * SUPERSAMPLE for v in box)


def draw_page(draw, lay):
    """The page with its border, the coloured header band and the rings."""
    left, top, right, bottom = scaled(lay.page)
    radius = lay.radius * SUPERSAMPLE
    edge = lay.edge * SUPERSAMPLE
    draw.rounded_rectangle((left, top, right - 1, bottom - 1), radius, fill=EDGE)
    draw.rounded_rectangle((left + edge, top + edge, right - edge - 1, bottom - edge - 1),
                           max(0, radius - edge), fill=PAGE)
    header_bottom = lay.header_bottom * SUPERSAMPLE
    draw.rounded_rectangle((left, top, right - 1, header_bottom - 1), radius, fill=HEADER)
    draw.rectangle((left, header_bottom - radius, right - 1, header_bottom - 1), fill=HEADER)
    for ring in lay.rings:
        x0, y0, x1, y1 = scaled(ring)
        draw.rounded_rectangle((x0, y0, x1 - 1, y1 - 1), (x1 - x0) // 2, fill=RING)


def load_font(pixels):
    """Picks the Simplified Chinese face out of the font collection."""
    index = 0
    while True:
        try:
            font = ImageFont.truetype(FONT_PATH, pixels, index=index)
        except OSError:
            raise SystemExit(f"{FONT_PATH} has no face {FONT_FACE!r}") from None
        if font.getname()[0] == FONT_FACE:
            return font
        index += 1


def font_glyph(lay):
    """The glyph's coverage from the font, fitted to the glyph box.

    The face is a light Ming, so its strokes are thickened; after scaling down
    the coverage is steepened so that stroke edges do not fade into grey.
    """
    x0, y0, x1, y1 = scaled(lay.glyph_box)
    stroke = round(SUPERSAMPLE * lay.size / 64)
    big = Image.new("L", (lay.size * SUPERSAMPLE,) * 2, 0)
    draw = ImageDraw.Draw(big)
    font = load_font(y1 - y0)
    ink = draw.textbbox((0, 0), GLYPH, font=font, stroke_width=stroke)
    scale = min((x1 - x0) / (ink[2] - ink[0]), (y1 - y0) / (ink[3] - ink[1]))
    font = load_font(int((y1 - y0) * scale))
    ink = draw.textbbox((0, 0), GLYPH, font=font, stroke_width=stroke)
    origin = ((x0 + x1 - ink[0] - ink[2]) // 2, (y0 + y1 - ink[1] - ink[3]) // 2)
    draw.text(origin, GLYPH, font=font, fill=255, stroke_width=stroke, stroke_fill=255)
    coverage = big.resize((lay.size, lay.size), Image.Resampling.BOX)
    return coverage.point(lambda v: min(255, max(0, (v - 32) * 255 // 192)))


def pixel_glyph(lay, rows):
    """A hand-drawn glyph centred in the glyph box, one cell per pixel."""
    x0, y0, x1, y1 = lay.glyph_box
    left = x0 + (x1 - x0 - len(rows[0])) // 2
    top = y0 + (y1 - y0 - len(rows)) // 2
    coverage = Image.new("L", (lay.size, lay.size), 0)
    for dy, row in enumerate(rows):
        for dx, cell in enumerate(row):
            if cell == "#":
                coverage.putpixel((left + dx, top + dy), 255)
    return coverage


def render(size):
    """One RGBA picture of the given size."""
    lay = layout_for(size)
    big = Image.new("RGBA", (size * SUPERSAMPLE,) * 2, (0, 0, 0, 0))
    draw_page(ImageDraw.Draw(big), lay)
    picture = big.resize((size, size), Image.Resampling.BOX)
    rows = PIXEL_GLYPHS.get(size)
    ink = Image.new("RGBA", (size, size), INK)
    ink.putalpha(pixel_glyph(lay, rows) if rows else font_glyph(lay))
    picture.alpha_composite(ink)
    return picture


def opaque_mask(picture):
    """1 where a pixel counts as drawn; the ICO's AND mask is its inverse."""
    return [a >= 128 for a in picture.getchannel("A").getdata()]


def nearest_vga(colour):
    return min(VGA_CHOICES,
               key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, VGA_PALETTE[i])))


def to_vga(picture):
    """Indices into the VGA palette, nearest colour without dithering."""
    drawn = opaque_mask(picture)
    pixels = picture.convert("RGB").getdata()
    return [nearest_vga(p) if d else 0 for p, d in zip(pixels, drawn)], VGA_PALETTE


def to_adaptive(picture):
    """Indices into a palette made for this picture, black first for the holes."""
    drawn = opaque_mask(picture)
    quantized = picture.convert("RGB").quantize(255, Image.Quantize.MEDIANCUT,
                                                dither=Image.Dither.NONE)
    flat = quantized.getpalette()[:255 * 3]
    palette = [(0, 0, 0)] + [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    indices = [i + 1 if d else 0 for i, d in zip(quantized.getdata(), drawn)]
    return indices, tuple(palette)


def pack_rows(values, size, bits):
    """Bottom-up DIB rows of `bits`-wide values, each row padded to 4 bytes."""
    stride = (size * bits + 31) // 32 * 4
    out = bytearray()
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            bit = x * bits
            row[bit // 8] |= values[y * size + x] << (8 - bits - bit % 8)
        out += row
    return bytes(out)


def dib(picture, bits, palette, xor_bits):
    """BITMAPINFOHEADER, palette, XOR bitmap and AND mask of one ICO image."""
    size = picture.width
    and_mask = pack_rows([0 if d else 1 for d in opaque_mask(picture)], size, 1)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0,
                         len(xor_bits) + len(and_mask), 0, 0, 0, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + colours + xor_bits + and_mask


def palette_image(picture, bits, convert):
    indices, palette = convert(picture)
    return dib(picture, bits, palette, pack_rows(indices, picture.width, bits))


def true_colour_image(picture):
    bottom_up = picture.transpose(Image.Transpose.FLIP_TOP_BOTTOM)
    return dib(picture, 32, (), bottom_up.tobytes("raw", "BGRA"))


def write_ico(path, images):
    """images: (size, bits, DIB bytes), written in the given order."""
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, bits, data in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256,
                                 16 if bits == 4 else 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    path.write_bytes(directory + b"".join(data for _, _, data in images))


def main():
    pictures = {size: render(size) for size in TRUE_COLOUR_SIZES}
    images = [(s, 4, palette_image(pictures[s], 4, to_vga)) for s in PALETTE_SIZES]
    images += [(s, 8, palette_image(pictures[s], 8, to_adaptive)) for s in PALETTE_SIZES]
    images += [(s, 32, true_colour_image(pictures[s])) for s in TRUE_COLOUR_SIZES]
    write_ico(HERE / "zelqua.ico", images)
    for size, picture in pictures.items():
        picture.save(HERE / f"zelqua-{size}.png", optimize=True)


if __name__ == "__main__":
    main()
