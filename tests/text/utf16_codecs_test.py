#!/usr/bin/env python3
"""The UTF-8 and UTF-16 converter against Python's own codecs, both ways.

Every boundary sequence (each lead byte with followers at the edges of its
bounds, cut short, overlong, surrogates and past U+10FFFF; every lone and
reversed surrogate) and many random pieces, seeded so that a failure repeats.
Python replaces each longest broken beginning of a UTF-8 character with one
U+FFFD, as the converter does; UTF-16 is read with its surrogates passed
through, and each unpaired one replaced here.

    utf16_codecs_test.py [RUNNER...] CONVERTER
"""
import random
import subprocess
import sys

SEED = 20261218
RANDOM_PIECES = 20000


def utf8_to_utf16(data: bytes) -> list[int]:
    encoded = data.decode("utf-8", errors="replace").encode("utf-16-le")
    return [int.from_bytes(encoded[i:i + 2], "little") for i in range(0, len(encoded), 2)]


def utf16_to_utf8(units: list[int]) -> bytes:
    raw = b"".join(unit.to_bytes(2, "little") for unit in units)
    text = raw.decode("utf-16-le", errors="surrogatepass")
    return "".join("\ufffd" if 0xD800 <= ord(c) <= 0xDFFF else c for c in text).encode("utf-8")


def boundary_utf8() -> list[bytes]:
    followers = [0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF]
    pieces = [bytes([b]) for b in range(256)]
    for lead in range(0x80, 0x100):
        for second in followers:
            pieces.append(bytes([lead, second]))
            pieces.append(bytes([lead, second, 0x80]))
            pieces.append(bytes([lead, second, 0x80, 0x80]))
            pieces.append(bytes([lead, second, 0xBF, 0xBF, 0x41]))
            pieces.append(bytes([lead, 0x80, second]))
            pieces.append(bytes([lead, 0x80, 0x80, second]))
    # Each code point at the edge of a length, a surrogate or the end.
    for code in [0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF]:
        pieces.append(chr(code).encode("utf-8"))
    return pieces


def boundary_utf16() -> list[list[int]]:
    edges = [0x0000, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF,
             0xE000, 0xFFFF]
    pieces = [[a] for a in edges]
    pieces += [[a, b] for a in edges for b in edges]
    pieces += [[a, b, c] for a in (0xD800, 0xDBFF, 0xDC00) for b in edges for c in edges]
    return pieces


def random_utf8(rng: random.Random) -> bytes:
    # Mostly bytes near the edges, so that broken sequences are common.
    choices = [0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
               0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF]
    length = rng.randint(1, 12)
    return bytes(rng.choice(choices) if rng.random() < 0.7 else rng.randrange(256)
                 for _ in range(length))


def random_utf16(rng: random.Random) -> list[int]:
    choices = [0x41, 0x7FF, 0x800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF]
    length = rng.randint(1, 8)
    return [rng.choice(choices) if rng.random() < 0.7 else rng.randrange(0x10000)
            for _ in range(length)]


def main() -> int:
    converter = sys.argv[1:]
    if not converter:
        print(__doc__, file=sys.stderr)
        return 2
    rng = random.Random(SEED)
    utf8_pieces = boundary_utf8() + [random_utf8(rng) for _ in range(RANDOM_PIECES)]
    utf16_pieces = boundary_utf16() + [random_utf16(rng) for _ in range(RANDOM_PIECES)]
    requests = [f"8 {piece.hex().upper()}" for piece in utf8_pieces]
    requests += ["16 " + "".join(f"{unit:04X}" for unit in piece) for piece in utf16_pieces]
    answered = subprocess.run(converter, input="\n".join(requests) + "\n", capture_output=True,
                              text=True, check=True).stdout.split("\n")
    answers = [line.rstrip("\r") for line in answered][:len(requests)]
    if len(answers) != len(requests):
        print(f"FAIL: {len(answers)} answers to {len(requests)} pieces", file=sys.stderr)
        return 1
    failures = []
    for piece, answer in zip(utf8_pieces, answers):
        expected = "".join(f"{unit:04X}" for unit in utf8_to_utf16(piece))
        if answer != expected:
            failures.append(f"UTF-8 {piece.hex(' ').upper()}: got {answer}, expected {expected}")
    for piece, answer in zip(utf16_pieces, answers[len(utf8_pieces):]):
        expected = utf16_to_utf8(piece).hex().upper()
        if answer != expected:
            units = " ".join(f"{unit:04X}" for unit in piece)
            failures.append(f"UTF-16 {units}: got {answer}, expected {expected}")
    for failure in failures[:40]:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        print(f"{len(failures)} of {len(requests)} pieces differ (seed {SEED})", file=sys.stderr)
        return 1
    print(f"{len(requests)} pieces converted as Python's codecs convert them (seed {SEED})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
