#!/usr/bin/env python3
"""Draws the story chat's pictures and writes content/parts/skit.json, the chat's part of the world:

- the chat scene's own atlas (the player resource "Assets/Fixdata/Skit/atlas/SkitAtlas"): the window and name plate
  pieces stay plain panels, the tap marker is a bobbing arrow, its caption and the skip button say what they do;
- the backdrop of the first map, "SkitBack_m001001": the harbour at dusk, cut into the five upright plates that slide
  in from above and below (each plate a slice of one picture, so the closed row reads as one view);
- the supporters' portraits "iSupportB0001" to "iSupportB0006", one per speaker of the chats (the supporter numbers
  the chat's speakers are), 464 x 568 as the icon loader draws them, on a clear ground. The supporter choice shows the
  same picture, so these bundles are the supporters' pictures everywhere.

Everything is drawn here from shapes and the project's pixel font (content/font/font24_x.json); the lines of the
chats are texts of content/text/Localization.csv. Run from anywhere: python3 content/skit/make_skit_content.py
"""

import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

with open(os.path.join(CONTENT, "font", "font24_x.json"), encoding="utf-8") as f:
    GLYPHS = json.load(f)["glyphs"]


class Canvas:
    """An RGBA picture, y down; every drawing call blends over what is there."""

    def __init__(self, w, h, colour=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(colour) * (w * h))

    def blend(self, x, y, c):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = (y * self.w + x) * 4
        a = c[3] if len(c) > 3 else 255
        if a >= 255:
            self.px[i:i + 4] = bytes((c[0], c[1], c[2], 255))
            return
        if a <= 0:
            return
        da = self.px[i + 3]
        oa = a + da * (255 - a) // 255
        for k in range(3):
            self.px[i + k] = (c[k] * a + self.px[i + k] * da * (255 - a) // 255) // max(oa, 1)
        self.px[i + 3] = oa

    def span(self, y, x0, x1, c):
        for x in range(max(0, int(x0)), min(self.w, int(x1))):
            self.blend(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            self.span(y, x0, x1, c)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(max(0, y0), min(self.h, y1)):
            t = (y - y0) / max(1, y1 - y0 - 1)
            self.span(y, x0, x1, mix(top, bottom, t))

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 1)):
            dy = (y + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            self.span(y, int(round(cx - half)), int(round(cx + half)), c)

    def polygon(self, points, c):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                self.span(y, int(round(a)), int(round(b)), c)

    def line(self, x0, y0, x1, y1, width, c):
        # A thick segment as a quadrilateral.
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], c)

    def text(self, x, y, text, scale, c):
        for ch in text:
            rows = GLYPHS[ch]
            for gy, row in enumerate(rows):
                for gx, bit in enumerate(row):
                    if bit == "#":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
            x += (len(rows[0]) + 1) * scale

    def crop(self, x0, y0, w, h):
        out = Canvas(w, h)
        for y in range(h):
            src = ((y0 + y) * self.w + x0) * 4
            out.px[y * w * 4:(y + 1) * w * 4] = self.px[src:src + w * 4]
        return out

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 4:(y + 1) * self.w * 4]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a[k] + (b[k] - a[k]) * t)) for k in range(len(a)))


def shade(c, f):
    return tuple(min(255, int(v * f)) for v in c[:3]) + tuple(c[3:])


def text_width(text, scale):
    return sum((len(GLYPHS[ch][0]) + 1) * scale for ch in text) - scale


class Random:
    """A small fixed-seed generator, so the pictures are the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


# --- The chat scene's atlas pieces -------------------------------------------------------------------------------

GOLD, INK, PAPER = (224, 192, 96, 255), (16, 24, 40, 255), (236, 236, 236, 255)


def tap_marker():
    # The arrow that bobs at the window's right end: "tap to go on".
    c = Canvas(24, 24)
    c.polygon([(3, 6), (21, 6), (12, 19)], shade(GOLD, 0.55))
    c.polygon([(4, 4), (20, 4), (12, 16)], GOLD)
    return c


def tap_caption():
    c = Canvas(48, 16)
    c.text((48 - text_width("TAP", 2)) // 2, 1, "TAP", 2, PAPER)
    return c


def skip_button():
    # A framed button with the word and a fast-forward mark.
    c = Canvas(124, 64, (48, 48, 56, 255))
    c.rect(0, 0, 124, 3, PAPER)
    c.rect(0, 61, 124, 64, PAPER)
    c.rect(0, 0, 3, 64, PAPER)
    c.rect(121, 0, 124, 64, PAPER)
    c.text(14, 22, "SKIP", 3, PAPER)
    for x in (88, 100):
        c.polygon([(x, 20), (x + 12, 32), (x, 44)], GOLD)
    return c


# --- The first map's backdrop: the harbour at dusk ---------------------------------------------------------------

# Each plate is as wide as the scenery's pitch between plates, so the closed row shows no gaps between them.
PLATES, PLATE_PITCH = 5, 228
PLATE_W = PLATE_PITCH
BACK_W, BACK_H = PLATES * PLATE_PITCH, 640


def harbour():
    c = Canvas(BACK_W, BACK_H, (0, 0, 0, 255))
    horizon = 392
    c.vgradient(0, 0, BACK_W, 200, (18, 26, 64, 255), (70, 60, 110, 255))
    c.vgradient(0, 200, BACK_W, horizon, (70, 60, 110, 255), (236, 140, 84, 255))
    rnd = Random(7)
    for _ in range(90):
        x, y = rnd.next(BACK_W), rnd.next(170)
        c.rect(x, y, x + 2, y + 2, (230, 230, 250, 120 + rnd.next(120)))
    # The moon and its glow.
    c.ellipse(860, 110, 70, 70, (250, 230, 200, 40))
    c.ellipse(860, 110, 38, 38, (250, 240, 220, 255))
    c.ellipse(874, 100, 34, 34, (70, 60, 110, 90))
    # The far shore: a low city with lit windows.
    x = 0
    while x < BACK_W:
        w, h = 30 + rnd.next(60), 40 + rnd.next(110)
        c.rect(x, horizon - h, x + w, horizon, (40, 34, 64, 255))
        for wy in range(horizon - h + 8, horizon - 6, 14):
            for wx in range(x + 6, x + w - 6, 12):
                if rnd.next(3) == 0:
                    c.rect(wx, wy, wx + 5, wy + 6, (250, 200, 110, 255))
        x += w + rnd.next(12)
    # Cranes on the quay, as the chase's harbour has them.
    for base, reach, height in ((150, 1, 230), (470, -1, 260), (760, 1, 210), (1040, -1, 240)):
        top = horizon - height
        crane = (200, 170, 90, 255)
        c.rect(base - 7, top, base + 7, horizon + 40, crane)
        c.rect(base - 60 * (1 - reach), top, base + 60 * (1 + reach), top + 10, crane)
        c.line(base, top - 30, base + 110 * reach, top + 4, 4, crane)
        c.line(base, top - 30, base - 50 * reach, top + 4, 4, crane)
        c.rect(base + 96 * reach - 2, top + 10, base + 96 * reach + 2, top + 90, (90, 80, 60, 255))
        c.rect(base + 96 * reach - 12, top + 90, base + 96 * reach + 12, top + 104, (190, 60, 50, 255))
    # The water, with the sunset and the lights broken into ripples.
    c.vgradient(0, horizon, BACK_W, BACK_H, (90, 80, 120, 255), (14, 30, 54, 255))
    for y in range(horizon + 4, BACK_H, 9):
        for _ in range(10):
            x, w = rnd.next(BACK_W), 20 + rnd.next(90)
            c.rect(x, y, x + w, y + 2, (250, 170, 110, max(30, 150 - (y - horizon) // 2)))
    # The quay in front: a kerb, the road and its lamps.
    c.rect(0, 520, BACK_W, 534, (120, 110, 100, 255))
    c.vgradient(0, 534, BACK_W, BACK_H, (52, 52, 60, 255), (30, 30, 36, 255))
    for x in range(0, BACK_W, 120):
        c.rect(x + 30, 584, x + 90, 590, (220, 220, 210, 255))
    for x in range(60, BACK_W, 240):
        c.rect(x - 3, 430, x + 3, 522, (70, 70, 80, 255))
        c.rect(x - 14, 424, x + 14, 432, (70, 70, 80, 255))
        c.ellipse(x, 436, 40, 22, (255, 220, 140, 50))
        c.rect(x - 10, 432, x + 10, 438, (255, 230, 160, 255))
    return c


# --- The supporters' portraits -----------------------------------------------------------------------------------

PORTRAIT_W, PORTRAIT_H = 464, 568
LINE = (24, 20, 28, 255)


def outlined(draw, width=5):
    # The shape once in the outline colour around it, then in its own colour over that.
    for dx, dy in ((-width, 0), (width, 0), (0, -width), (0, width), (-width, -width), (width, width), (-width, width),
                   (width, -width)):
        draw(dx, dy, LINE)
    draw(0, 0, None)


def body(c, jacket, trim, broad=0):
    pts = [(36 - broad, 568), (62 - broad, 450), (150 - broad // 2, 400), (314 + broad // 2, 400),
           (402 + broad, 450), (428 + broad, 568)]
    outlined(lambda dx, dy, k: c.polygon([(x + dx, y + dy) for x, y in pts], k or jacket))
    c.polygon([(150, 404), (232, 500), (314, 404), (280, 404), (232, 456), (184, 404)], trim)
    c.line(110 - broad, 470, 150 - broad, 568, 10, shade(jacket, 0.75))
    c.line(354 + broad, 470, 314 + broad, 568, 10, shade(jacket, 0.75))


def head(c, skin, eyes, jaw=0):
    outlined(lambda dx, dy, k: c.rect(202 + dx, 320 + dy, 262 + dx, 420 + dy, k or shade(skin, 0.85)))
    outlined(lambda dx, dy, k: c.ellipse(140 + dx, 262 + dy, 20, 30, k or skin))
    outlined(lambda dx, dy, k: c.ellipse(324 + dx, 262 + dy, 20, 30, k or skin))
    outlined(lambda dx, dy, k: c.ellipse(232 + dx, 250 + dy, 94 + jaw, 116, k or skin))
    for ex in (194, 270):
        c.ellipse(ex, 268, 13, 17, (250, 250, 250, 255))
        c.ellipse(ex + 2, 270, 9, 13, eyes)
        c.ellipse(ex + 2, 271, 5, 7, LINE)
        c.rect(ex - 1, 262, ex + 4, 266, (255, 255, 255, 255))
    c.rect(228, 286, 236, 316, shade(skin, 0.8))
    c.ellipse(232, 340, 22, 6, shade(skin, 0.6))
    c.ellipse(232, 337, 22, 5, skin)


def brows(c, colour, tilt=0):
    c.line(172, 242 + tilt, 214, 238 - tilt, 8, colour)
    c.line(250, 238 - tilt, 292, 242 + tilt, 8, colour)


def navigator(c):
    # Mira, the navigator: long dark-red hair, a headset, the teal coat of the harbour crews.
    hair = (150, 40, 50, 255)
    outlined(lambda dx, dy, k: c.ellipse(232 + dx, 236 + dy, 124, 136, k or hair))
    outlined(lambda dx, dy, k: c.polygon([(108 + dx, 240 + dy), (150 + dx, 240 + dy), (140 + dx, 470 + dy),
                                         (96 + dx, 450 + dy)], k or hair))
    outlined(lambda dx, dy, k: c.polygon([(356 + dx, 240 + dy), (314 + dx, 240 + dy), (324 + dx, 470 + dy),
                                         (368 + dx, 450 + dy)], k or hair))
    body(c, (30, 128, 140, 255), (230, 220, 200, 255))
    head(c, (246, 214, 190, 255), (40, 120, 110, 255))
    c.polygon([(130, 230), (170, 150), (250, 126), (330, 160), (336, 226), (296, 196), (256, 214), (214, 190),
               (170, 220)], hair)
    brows(c, shade(hair, 0.7))
    c.line(120, 170, 232, 118, 10, (60, 60, 70, 255))
    c.line(232, 118, 344, 170, 10, (60, 60, 70, 255))
    c.ellipse(130, 262, 20, 28, (60, 60, 70, 255))
    c.line(132, 286, 186, 332, 6, (60, 60, 70, 255))
    c.ellipse(190, 334, 8, 8, (230, 90, 60, 255))


def mechanic(c):
    # Jin, the mechanic: short brown hair, goggles pushed up, orange overalls.
    hair = (110, 74, 44, 255)
    body(c, (222, 120, 40, 255), (70, 70, 80, 255))
    head(c, (226, 180, 140, 255), (90, 60, 30, 255))
    outlined(lambda dx, dy, k: c.polygon([(136 + dx, 240 + dy), (142 + dx, 170 + dy), (180 + dx, 136 + dy),
                                         (232 + dx, 126 + dy), (290 + dx, 136 + dy), (326 + dx, 176 + dy),
                                         (330 + dx, 240 + dy), (300 + dx, 196 + dy), (262 + dx, 206 + dy),
                                         (232 + dx, 186 + dy), (196 + dx, 206 + dy), (164 + dx, 196 + dy)], k or hair))
    for x, y in ((170, 130), (220, 112), (276, 122)):
        c.polygon([(x - 20, y + 30), (x, y - 10), (x + 26, y + 30)], hair)
    c.rect(140, 186, 326, 200, (70, 60, 50, 255))
    for gx in (192, 272):
        c.ellipse(gx, 190, 32, 24, LINE)
        c.ellipse(gx, 190, 26, 18, (120, 200, 220, 255))
        c.ellipse(gx - 8, 184, 8, 6, (230, 250, 255, 255))
    brows(c, shade(hair, 0.7), 2)
    c.rect(300, 460, 360, 520, (70, 70, 80, 255))
    c.line(312, 474, 348, 506, 8, (200, 200, 210, 255))


def rider(c):
    # Kaelo, the rider: the yellow helmet with its visor up, the navy suit with gold stripes, a red scarf.
    helmet = (238, 196, 40, 255)
    body(c, (34, 44, 90, 255), (200, 50, 50, 255))
    c.line(96, 470, 130, 568, 10, (230, 190, 60, 255))
    c.line(368, 470, 334, 568, 10, (230, 190, 60, 255))
    outlined(lambda dx, dy, k: c.ellipse(232 + dx, 236 + dy, 134, 150, k or helmet))
    c.ellipse(232, 236, 124, 140, shade(helmet, 1.08))
    head(c, (232, 196, 160, 255), (60, 80, 150, 255))
    outlined(lambda dx, dy, k: c.polygon([(110 + dx, 200 + dy), (150 + dx, 120 + dy), (232 + dx, 100 + dy),
                                         (314 + dx, 120 + dy), (354 + dx, 200 + dy), (300 + dx, 178 + dy),
                                         (164 + dx, 178 + dy)], k or helmet), 4)
    c.polygon([(150, 176), (314, 176), (300, 150), (164, 150)], (60, 70, 100, 255))
    c.rect(160, 156, 304, 162, (140, 170, 220, 255))
    c.polygon([(170, 210), (190, 200), (220, 206), (232, 222), (244, 206), (274, 200), (294, 210)], (120, 80, 40, 255))
    brows(c, (90, 60, 30, 255), -2)
    c.rect(224, 80, 240, 110, (200, 60, 50, 255))


def scout(c):
    # Lisk, the scout: a green hood, a pale fringe, freckles.
    hood = (70, 130, 70, 255)
    outlined(lambda dx, dy, k: c.polygon([(232 + dx, 96 + dy), (352 + dx, 170 + dy), (392 + dx, 430 + dy),
                                         (72 + dx, 430 + dy), (112 + dx, 170 + dy)], k or hood))
    body(c, (84, 110, 60, 255), (190, 170, 110, 255))
    head(c, (240, 214, 196, 255), (70, 110, 60, 255))
    c.polygon([(138, 230), (160, 160), (232, 138), (304, 160), (326, 230), (292, 190), (262, 216), (236, 182),
               (204, 214), (172, 190)], (236, 220, 160, 255))
    c.polygon([(124, 220), (150, 140), (232, 112), (314, 140), (340, 220), (330, 160), (232, 128), (134, 160)],
              shade(hood, 0.8))
    brows(c, (180, 160, 110, 255), 1)
    for fx, fy in ((182, 300), (196, 306), (172, 310), (268, 306), (282, 300), (292, 310)):
        c.rect(fx, fy, fx + 4, fy + 4, (190, 120, 90, 255))


def driver(c):
    # Brunek, the driver: broad shoulders, a shaven head, a full beard, the grey jacket of the haulers.
    beard = (120, 70, 40, 255)
    body(c, (110, 112, 120, 255), (60, 60, 66, 255), broad=20)
    head(c, (210, 160, 120, 255), (70, 50, 30, 255), jaw=8)
    c.ellipse(232, 200, 90, 60, (218, 170, 130, 255))
    c.polygon([(140, 270), (154, 330), (200, 372), (232, 380), (264, 372), (310, 330), (324, 270), (300, 300),
               (270, 320), (232, 312), (194, 320), (164, 300)], beard)
    c.ellipse(232, 332, 26, 10, (90, 50, 30, 255))
    brows(c, shade(beard, 0.8), -3)
    c.line(286, 200, 300, 236, 5, (170, 110, 90, 255))


def leader(c):
    # Elvaine, the leader: long silver hair, a high-collared violet coat with a gold brooch.
    hair = (200, 206, 220, 255)
    outlined(lambda dx, dy, k: c.ellipse(232 + dx, 240 + dy, 122, 134, k or hair))
    outlined(lambda dx, dy, k: c.polygon([(110 + dx, 240 + dy), (150 + dx, 240 + dy), (156 + dx, 500 + dy),
                                         (100 + dx, 480 + dy)], k or hair))
    outlined(lambda dx, dy, k: c.polygon([(354 + dx, 240 + dy), (314 + dx, 240 + dy), (308 + dx, 500 + dy),
                                         (364 + dx, 480 + dy)], k or hair))
    body(c, (92, 54, 130, 255), (240, 230, 240, 255))
    c.polygon([(160, 400), (196, 360), (232, 420), (268, 360), (304, 400), (232, 470)], (70, 40, 100, 255))
    head(c, (244, 222, 210, 255), (110, 70, 150, 255))
    c.polygon([(132, 240), (150, 160), (232, 126), (314, 160), (332, 240), (300, 180), (232, 160), (164, 180)], hair)
    c.polygon([(232, 160), (200, 230), (188, 170)], hair)
    brows(c, shade(hair, 0.75))
    c.ellipse(232, 470, 16, 16, GOLD)
    c.ellipse(232, 470, 8, 8, (200, 60, 80, 255))


PORTRAITS = [navigator, mechanic, rider, scout, driver, leader]  # speakers 1 to 6, by the names the tables give


def portrait(draw):
    c = Canvas(PORTRAIT_W, PORTRAIT_H)
    draw(c)
    return c


# --- The part ----------------------------------------------------------------------------------------------------

def skit_atlas():
    plain = [  # the window's and the name plate's own panel pieces
        {"name": "ev_win_left", "image": {"size": [32, 64], "color": "#101828e0", "frame": "#e0c060ff", "frameWidth": 3}},
        {"name": "ev_win_center", "image": {"size": [16, 64], "color": "#101828e0"}},
        {"name": "ev_name_center", "image": {"size": [16, 32], "color": "#304878ff"}},
        {"name": "ev_name_right", "image": {"size": [16, 32], "color": "#6080c0ff"}},
    ]
    drawn = [{"name": name, "image": "skit/atlas/%s.png" % name} for name in ("ev_tap", "ev_tapf", "ic_skip")]
    return {"path": "Assets/Fixdata/Skit/atlas/SkitAtlas", "atlas": {
        "padding": 1, "filter": "Point", "layerAtlas": True, "shaderName": "GUI3D/Alpha Blend Back",
        "sprites": plain + drawn}}


def backdrop_bundle():
    sprites = [{"name": "m001001_%d" % i, "image": "skit/back/m001001_%d.png" % i} for i in range(PLATES)]
    return {"name": "SkitBack_m001001", "version": 3, "assets": [
        {"path": "Assets/Fixdata/Skit/atlas/SkitBack_m001001.prefab", "main": True, "atlas": {
            # Point sampling: a bilinear sample at a plate's edge takes in the page's clear padding, which drew a
            # light line down every joint of the row.
            "padding": 1, "filter": "Point", "wrap": "Clamp", "layerAtlas": True,
            "shader": "shaders/GUI3D_AlphaBlendBack.shader", "sprites": sprites}}]}


def portrait_bundle(n):
    # One picture filling its page (no padding, the page its own size): the icon loader draws the page's lower-left
    # 464 x 568 texels, the supporter choice the sprite.
    name = "iSupportB%04d" % n
    return {"name": name, "version": 3, "assets": [
        {"path": "Assets/ABResources/Icon/Supporter/%s.prefab" % name, "main": True, "atlas": {
            "padding": 0, "powerOfTwo": False, "filter": "Bilinear", "wrap": "Clamp",
            "shader": "shaders/Unlit_TransparentColored.shader",
            "sprites": [{"name": name, "image": "skit/portraits/%s.png" % name}]}}]}


def main():
    tap_marker().save(os.path.join(HERE, "atlas", "ev_tap.png"))
    tap_caption().save(os.path.join(HERE, "atlas", "ev_tapf.png"))
    skip_button().save(os.path.join(HERE, "atlas", "ic_skip.png"))
    scene = harbour()
    for i in range(PLATES):
        scene.crop(i * PLATE_PITCH, 0, PLATE_W, BACK_H).save(os.path.join(HERE, "back", "m001001_%d.png" % i))
    for n, draw in enumerate(PORTRAITS, start=1):
        portrait(draw).save(os.path.join(HERE, "portraits", "iSupportB%04d.png" % n))
    part = {"bundles": [backdrop_bundle()] + [portrait_bundle(n) for n in range(1, len(PORTRAITS) + 1)],
            "player": {"resources": [skit_atlas()]}}
    with open(os.path.join(CONTENT, "parts", "skit.json"), "w", encoding="utf-8") as f:
        json.dump(part, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
