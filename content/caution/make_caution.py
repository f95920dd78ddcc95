#!/usr/bin/env python3
# Draws the boot scene's caution image, content/caution/caution.png: the warning sign and the caution's words in the
# project's pixel font (content/font/font24_x.json), in the game's dark blue with a yellow frame. The entry
# behaviour stretches it over the whole 1136 x 640 screen, so it is drawn at half that size.
# Run from the repository root: python3 content/caution/make_caution.py
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 568, 320
BACK, FRAME, SIGN, TEXT = (20, 24, 32), (230, 190, 40), (230, 190, 40), (236, 236, 236)
LINES = [  # text, scale, colour, top
    ("!", 8, SIGN, 34),
    ("CAUTION", 4, SIGN, 108),
    ("Mind your surroundings while you play.", 2, TEXT, 170),
    ("Take a break now and then.", 2, TEXT, 200),
    ("Ask the bill payer before you buy gems.", 2, TEXT, 230),
]

with open(os.path.join(HERE, "..", "font", "font24_x.json")) as f:
    GLYPHS = json.load(f)["glyphs"]

pixels = [[BACK] * W for _ in range(H)]


def fill(x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(H, y1)):
        row = pixels[y]
        for x in range(max(0, x0), min(W, x1)):
            row[x] = colour


def text_width(text, scale):
    return sum((len(GLYPHS[c][0]) + 1) * scale for c in text) - scale


def draw_text(text, scale, colour, top):
    x = (W - text_width(text, scale)) // 2
    for c in text:
        rows = GLYPHS[c]
        for gy, line in enumerate(rows):
            for gx, bit in enumerate(line):
                if bit == "#":
                    fill(x + gx * scale, top + gy * scale, x + (gx + 1) * scale, top + (gy + 1) * scale, colour)
        x += (len(rows[0]) + 1) * scale


# The frame: a yellow band 6 pixels wide, 10 pixels in from the edges.
fill(10, 10, W - 10, 16, FRAME)
fill(10, H - 16, W - 10, H - 10, FRAME)
fill(10, 10, 16, H - 10, FRAME)
fill(W - 16, 10, W - 10, H - 10, FRAME)
for text, scale, colour, top in LINES:
    draw_text(text, scale, colour, top)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)


raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
with open(os.path.join(HERE, "caution.png"), "wb") as f:
    f.write(png)
