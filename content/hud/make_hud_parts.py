#!/usr/bin/env python3
"""Writes the chase HUD's content: content/parts/hud.json (the HUD prefabs under "Assets/ABResources/ChaseUI4c/",
their clips and materials, the limit-link effect) and the PNG sources under content/hud/ (flat panel colours and the
chase/duel atlas sprites the panels draw: digits in a seven-segment style of our own, pies, fans, plates, bars).
Run it again after changing it; hand edits of the outputs are lost. The atlas sprites are listed by
content/content.json's ChaseDuel atlas entry."""

import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
UI = "Assets/ABResources/ChaseUI4c/"
LAYER = 30  # the 2D layer


def png(path, w, h, pixel):
    """A w x h RGBA PNG whose pixel(x, y) (y down) gives (r, g, b, a)."""
    rows = b""
    for y in range(h):
        rows += b"\0" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(w))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def hexrgba(c):
    c = c.lstrip("#")
    if len(c) == 6:
        c += "ff"
    return tuple(int(c[i:i + 2], 16) for i in range(0, 8, 2))


# ---- atlas sprites ----

SEGMENTS = {  # a, b, c, d, e, f, g
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc", "7": "abc",
    "8": "abcdefg", "9": "abcdfg"}


def segment_on(ch, x, y, w, h, t, side=0):
    """Whether pixel (x, y) of a w x h seven-segment glyph of `ch` with strokes t wide is inked; `side` columns on
    each side stay blank, so that digits laid at their width keep a gap between them."""
    m = t // 2 + 1
    segs = SEGMENTS[ch]
    top, mid, bot = m, h // 2, h - 1 - m
    left, right = m + side, w - 1 - m - side
    horiz = lambda yy: abs(y - yy) <= t // 2 and left <= x <= right
    vert = lambda xx, y0, y1: abs(x - xx) <= t // 2 and y0 <= y <= y1
    return (("a" in segs and horiz(top)) or ("g" in segs and horiz(mid)) or ("d" in segs and horiz(bot)) or
            ("f" in segs and vert(left, top, mid)) or ("b" in segs and vert(right, top, mid)) or
            ("e" in segs and vert(left, mid, bot)) or ("c" in segs and vert(right, mid, bot)))


def digit(ch, w, h, ink, edge=None, t=None, side=0):
    t = t or max(2, w // 5)
    def on(x, y):
        return segment_on(ch, x, y, w, h, t, side)
    def px(x, y):
        if on(x, y):
            return ink
        if edge and any(on(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            return edge
        return (0, 0, 0, 0)
    return px


def solid(c):
    return lambda x, y: c


def disc(c, w, h):
    r = min(w, h) / 2 - 0.5
    return lambda x, y: c if (x - w / 2 + 0.5) ** 2 + (y - h / 2 + 0.5) ** 2 <= r * r else (0, 0, 0, 0)


def framed(c, frame, width, sides="lrtb"):
    """A plate framed on `sides`: the pieces of a bar laid from a left cap, a stretched centre and a right cap frame
    only their outer sides, so the joints draw no lines across the bar."""
    l, r, t, b = ("l" in sides), ("r" in sides), ("t" in sides), ("b" in sides)

    def make(w, h):
        return lambda x, y: frame if ((l and x < width) or (t and y < width) or (r and x >= w - width) or
                                      (b and y >= h - width)) else c
    return make


WHITE, EDGE = (255, 255, 255, 255), (40, 40, 40, 255)
SPRITES = []  # (name, w, h, pixel)
for d in "0123456789":
    # The HP gauge draws its maximum at a fifth of this size: strokes a quarter of the width stay two pixels there
    # (a fifth gave the 9's upper left stroke one pixel, and "900" read as "300"), and the blank sides keep the
    # digits of "900" apart.
    SPRITES.append(("dmgf_" + d, 44, 64, digit(d, 44, 64, WHITE, EDGE, 11, 3)))
    SPRITES.append(("chain_" + d, 24, 32, digit(d, 24, 32, hexrgba("#ffb020"), EDGE)))
    SPRITES.append(("countf_glay_" + d, 20, 36, digit(d, 20, 36, WHITE, EDGE)))
for d in "0123":
    SPRITES.append(("countf_" + d, 60, 84, digit(d, 60, 84, WHITE, EDGE, 9)))
SPRITES.append(("dmgf_slash", 24, 64, lambda x, y: WHITE if abs((63 - y) * 24 / 64 - x) < 4 else (0, 0, 0, 0)))
for name, w, h, make in [
        # The grey plate is 64 high: the goal popup's window is (its prefix stands on a line 12 above the middle,
        # its count hangs from 8 above it), and the goal view's rows, 68 apart, hold it.
        ("enemyinfo_s00", 16, 64, framed(hexrgba("#505050"), hexrgba("#909090"), 2, "ltb")),
        ("enemyinfo_s01", 32, 64, framed(hexrgba("#505050"), hexrgba("#909090"), 2, "tb")),
        ("enemyinfo_s02", 16, 64, framed(hexrgba("#505050"), hexrgba("#909090"), 2, "rtb")),
        ("demo_skilln1", 16, 40, framed(hexrgba("#601030"), hexrgba("#f0c040"), 2, "ltb")),
        ("demo_skilln2", 32, 40, framed(hexrgba("#601030"), hexrgba("#f0c040"), 2, "tb")),
        ("demo_skilln3", 16, 40, framed(hexrgba("#601030"), hexrgba("#f0c040"), 2, "rtb")),
        ("demo_skill1", 16, 40, framed(hexrgba("#203060"), hexrgba("#80c0ff"), 2, "ltb")),
        ("demo_skill2", 32, 40, framed(hexrgba("#203060"), hexrgba("#80c0ff"), 2, "tb")),
        ("demo_skill3", 16, 40, framed(hexrgba("#203060"), hexrgba("#80c0ff"), 2, "rtb")),
        ("button_green_left", 16, 48, framed(hexrgba("#208030"), WHITE, 2, "ltb")),
        ("button_green_center", 32, 48, framed(hexrgba("#208030"), WHITE, 2, "tb")),
        ("win_gn01", 40, 30, framed(hexrgba("#203050"), hexrgba("#c0a050"), 2)),
        ("win_gn02", 640, 30, framed(hexrgba("#203050"), hexrgba("#c0a050"), 2)),
        ("win_gn03", 40, 30, framed(hexrgba("#203050"), hexrgba("#c0a050"), 2)),
        ("win_gn04", 40, 20, framed(hexrgba("#182438"), hexrgba("#182438"), 0)),
        ("win_gn05", 40, 20, framed(hexrgba("#203050"), hexrgba("#c0a050"), 2)),
        ("winc_status1", 16, 40, framed(hexrgba("#404040"), hexrgba("#808080"), 2, "ltb")),
        ("winc_status2", 200, 40, framed(hexrgba("#000060"), hexrgba("#808080"), 2, "tb")),
        ("winc_status3", 16, 40, framed(hexrgba("#404040"), hexrgba("#808080"), 2, "rtb")),
        ("speed_gauge3", 100, 20, framed(hexrgba("#40d0ff"), WHITE, 1)),
        ("hud_bar", 22, 12, lambda w, h: solid(WHITE)),
        ("white", 16, 16, lambda w, h: solid(WHITE)),
        ("button", 100, 40, framed(hexrgba("#303030"), WHITE, 2)),
        ("back_arrow", 30, 30, lambda w, h: (lambda x, y: WHITE if abs(y - 15) <= (x - 4) // 2 and x < 26 else (0, 0, 0, 0))),
]:
    SPRITES.append((name, w, h, make(w, h)))
SPRITES += [
    ("debuff_gauge", 40, 40, disc((0, 0, 0, 170), 40, 40)),
    ("limit_gauge2", 120, 120, disc(hexrgba("#30d0ff"), 120, 120)),
    ("progres_g", 20, 20, disc(hexrgba("#30ff60"), 20, 20)),
    ("target_cursor", 48, 48, lambda x, y: hexrgba("#ff3030") if min(x, y, 47 - x, 47 - y) < 3 and
     (min(x, 47 - x) < 12 or min(y, 47 - y) < 12) else (0, 0, 0, 0)),
]

# Block letters of our own (5 x 7 cells) for the captions' words.
LETTERS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    " ": ["00000"] * 7,
}


def words(text, w, h, ink, edge, back=(0, 0, 0, 0)):
    """`text` in the block letters, as large as fits a w x h sprite, centred, with a one-texel edge."""
    cell = max(1, min((w - 4) // (6 * len(text) - 1), (h - 4) // 7))
    x0 = (w - cell * (6 * len(text) - 1)) // 2
    y0 = (h - cell * 7) // 2
    def on(x, y):
        cx, cy = (x - x0) // cell, (y - y0) // cell
        if x < x0 or y < y0 or cy >= 7 or cx < 0 or cx // 6 >= len(text) or cx % 6 == 5:
            return False
        return LETTERS[text[cx // 6]][cy][cx % 6] == "1"
    def px(x, y):
        if on(x, y):
            return ink
        if any(on(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            return edge
        return back
    return px


def plate_words(text, plate, frame, width):
    """A framed plate (as `framed`) with `text` in white block letters over it."""
    def make(w, h):
        back = framed(plate, frame, width)(w, h)
        ink = words(text, w, h, WHITE, EDGE)
        return lambda x, y: ink(x, y) if ink(x, y)[3] else back(x, y)
    return make


# The hurry-up notice's plates, each with its word: "TIME", the count, then its unit.
SPRITES += [(name, w, h, plate_words(text, hexrgba(colour), WHITE, 2)(w, h))
            for name, w, h, text, colour in [("countf_left", 72, 36, "TIME", "#c03030"),
                                             ("countf_sec", 64, 36, "SEC", "#303030"),
                                             ("countf_min", 64, 36, "MIN", "#303060")]]


def band(core, rim, w, h):
    """A band across the screen: a core colour between bright rims, fading out at both ends."""
    def px(x, y):
        fade = min(1.0, min(x, w - 1 - x) / (w * 0.12))
        c = rim if y < 4 or y >= h - 4 else core
        return (c[0], c[1], c[2], int(c[3] * fade))
    return px


def glyph(w, h, parts):
    """A damage-font glyph w x h (the digits' height) that is ink where one of `parts` (x, y -> bool) holds."""
    def on(x, y):
        return any(p(x, y) for p in parts)
    def px(x, y):
        if on(x, y):
            return WHITE
        if any(on(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            return EDGE
        return (0, 0, 0, 0)
    return px


# Sprites added to the finished atlas: packed after the others ("late"), so no earlier sprite moves.
LATE_SPRITES = [
    ("caption_peakburst_line", 840, 72, band(hexrgba("#102c70e0"), hexrgba("#f0c040ff"), 840, 72)),
    ("caption_peakburst_line_e", 840, 72, band(hexrgba("#701018e0"), hexrgba("#ff8040ff"), 840, 72)),
    ("welcome_cutin", 360, 64, words("WELCOME!", 360, 64, hexrgba("#fff0a0"), hexrgba("#803000"))),
    ("btn_common22", 200, 64, framed(hexrgba("#d06010"), hexrgba("#ffe080"), 3)(200, 64)),
    ("caption_peakburst_text", 400, 56, words("PEAKBURST", 400, 56, WHITE, hexrgba("#2050c0"))),
    ("caption_peakburst_text_e", 400, 56, words("PEAKBURST", 400, 56, hexrgba("#ffe0d0"), hexrgba("#c02020"))),
    ("dmgf_LV", 68, 64, words("LV", 68, 64, WHITE, EDGE)),
    ("dmgf_x", 44, 64, glyph(44, 64, [lambda x, y: 8 <= x <= 35 and 20 <= y <= 47 and
                                      (abs((x - 8) - (y - 20)) <= 3 or abs((x - 8) - (47 - y)) <= 3)])),
    ("dmgf_dot", 20, 64, glyph(20, 64, [lambda x, y: 6 <= x <= 13 and 48 <= y <= 55])),
    ("dmgf_colon", 20, 64, glyph(20, 64, [lambda x, y: 6 <= x <= 13 and (20 <= y <= 27 or 44 <= y <= 51)])),
    # The auto-play toggle: lit green while auto play is on, grey while it is off.
    ("bt_at2A", 96, 48, words("AUTO", 96, 48, WHITE, hexrgba("#0c4018"), hexrgba("#30c050ff"))),
    ("bt_at1", 96, 48, words("AUTO", 96, 48, hexrgba("#c0c0c0"), hexrgba("#202020"), hexrgba("#505050ff"))),
    # The pause's play (resume) button: the pause button's plate with a play triangle, where the pause button was.
    ("ic_play", 124, 64, lambda x, y: WHITE if 50 <= x <= 77 and abs(y - 31.5) <= 16 * (77 - x) / 27
     else hexrgba("#202830")),
    # The blue and red plates of the duel's and the roulette's buttons (the green ones are above), which the
    # buttons drew without before: their words stood on nothing.
    ("button_blue_left", 16, 48, framed(hexrgba("#2050c0"), WHITE, 2, "ltb")(16, 48)),
    ("button_blue_center", 32, 48, framed(hexrgba("#2050c0"), WHITE, 2, "tb")(32, 48)),
    ("button_red_left", 16, 48, framed(hexrgba("#c02828"), WHITE, 2, "ltb")(16, 48)),
    ("button_red_center", 32, 48, framed(hexrgba("#c02828"), WHITE, 2, "tb")(32, 48)),
]


def write_atlas():
    folder = os.path.join(HERE, "atlas")
    os.makedirs(folder, exist_ok=True)
    entries = []
    for name, w, h, pixel in SPRITES:
        png(os.path.join(folder, name + ".png"), w, h, pixel)
        entries.append({"name": name, "image": "hud/atlas/" + name + ".png"})
    for name, w, h, pixel in LATE_SPRITES:
        png(os.path.join(folder, name + ".png"), w, h, pixel)
        entries.append({"name": name, "image": "hud/atlas/" + name + ".png", "late": True})
    return entries


# ---- prefabs ----

COLOURS = {"white": "#ffffff", "bar": "#20d040", "damage": "#e02020", "heal": "#20a0ff", "attack": "#ffe020",
           "plate": "#303848", "cursor": "#ff3030", "goal": "#ffe020", "rare": "#ff40ff", "buff": "#20ff90",
           "debuff": "#a020ff", "pie": "#000000aa", "limit": "#30d0ff", "light": "#ffffff80", "line": "#8080ff",
           "guard": "#4080ff", "element0": "#c8c8d0", "element1": "#ff8020", "element2": "#2080ff", "element3": "#20e060",
           "element4": "#f0f020", "panel": "#202830", "digit": "#ffb020", "back": "#c00000"}
BUNDLE = []  # assets of the HUD bundle


def flag_picture(ink, back, w, h):
    """A flag on its pole, filling a w x h texture over `back`."""
    def px(x, y):
        u, v = x / w, y / h
        if 0.18 <= u <= 0.26 and 0.08 <= v <= 0.92:
            return ink
        if u > 0.26 and 0.1 <= v <= 0.56 and (u - 0.26) / 0.62 <= 1 - abs(v - 0.33) / 0.23:
            return ink
        return back
    return px


def bracket_picture(ink, w, h, thick=3, arm=9):
    """Four corner brackets round an open middle, filling a w x h texture: the goal mark over a goal enemy, which as a
    filled square hid the enemy's body behind a plain yellow box."""
    def px(x, y):
        near_x = x < thick or x >= w - thick
        near_y = y < thick or y >= h - thick
        in_arm_x = x < arm or x >= w - arm
        in_arm_y = y < arm or y >= h - arm
        if (near_x and in_arm_y) or (near_y and in_arm_x):
            return ink
        return (0, 0, 0, 0)
    return px


def gem_picture(ink, back, w, h):
    """A cut gem (a table above a point), filling a w x h texture over `back`."""
    def px(x, y):
        u, v = x / w - 0.5, y / h
        if 0.15 <= v <= 0.4 and abs(u) <= 0.22 + (v - 0.15) * 0.9:
            return ink
        if 0.4 < v <= 0.88 and abs(u) <= 0.445 * (0.88 - v) / 0.48:
            return ink
        return back
    return px


def inside(poly, x, y):
    """Whether the texel centre (x, y) lies inside the polygon `poly` (a list of (x, y) corners)."""
    px, py, hit = x + 0.5, y + 0.5, False
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def finger_picture(w, h):
    """The tutorial's pointing hand (y down): an index finger raised from a fist, pale with a dark rim."""
    def shape(x, y):
        cx = x + 0.5
        if abs(cx - w * 0.5) <= w * 0.16 and h * 0.1 <= y + 0.5 <= h * 0.55:
            return True  # the finger
        if (cx - w * 0.5) ** 2 + (y + 0.5 - h * 0.1) ** 2 <= (w * 0.16) ** 2:
            return True  # its rounded tip
        return inside([(w * 0.12, h * 0.5), (w * 0.88, h * 0.5), (w * 0.88, h * 0.98), (w * 0.12, h * 0.98)], x, y)
    def px(x, y):
        if shape(x, y):
            return hexrgba("#fff0dc") if all(shape(x + dx, y + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2)) \
                else EDGE
        return (0, 0, 0, 0)
    return px


def arrow_picture(ink, w, h, up):
    """A thick arrow pointing up (or down) over a transparent ground: the swipe the tutorial asks for."""
    def px(x, y):
        v = (y + 0.5) / h if up else 1 - (y + 0.5) / h
        u = abs((x + 0.5) / w - 0.5)
        if v <= 0.5 and u <= v:
            return ink  # the head
        if v > 0.5 and u <= 0.18:
            return ink  # the stem
        return (0, 0, 0, 0)
    return px


def ring_picture(ink, w, h):
    """A ring: where the tutorial asks for a tap."""
    def px(x, y):
        r = ((x + 0.5 - w / 2) ** 2 + (y + 0.5 - h / 2) ** 2) ** 0.5 / (w / 2)
        return ink if 0.7 <= r <= 0.95 else (0, 0, 0, 0)
    return px


# The limit button's bolt, in the 120 x 120 face's texels.
BOLT = [(70, 10), (44, 46), (58, 46), (48, 72), (78, 34), (63, 34), (76, 10)]


def limit_face(w, h):
    """The limit button's face over its fan: a bolt above the word LIMIT, both edged dark so that they read on
    the empty button and on the full cyan fan alike; transparent elsewhere, so the fan shows through."""
    ink, edge = WHITE, hexrgba("#102030")
    label = words("LIMIT", w, 32, ink, edge)
    def bolt(x, y):
        return inside(BOLT, x, y)
    def px(x, y):
        if 76 <= y < 108:
            return label(x, y - 76)
        if bolt(x, y):
            return ink
        if any(bolt(x + dx, y + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2)):
            return edge
        return (0, 0, 0, 0)
    return px


# The boss gauge's break prompt: a "TAP!" tab over a "SPECIAL" button (texel rows from the top).
BREAK_W, BREAK_H, BREAK_TAB_W, BREAK_TAB_H = 104, 54, 64, 22


def break_button():
    ink, edge, plate = hexrgba("#202830"), hexrgba("#fff0a0"), hexrgba("#ffe020ff")
    tab = words("TAP!", BREAK_TAB_W, BREAK_TAB_H, ink, edge, plate)
    button = words("SPECIAL", BREAK_W, BREAK_H - BREAK_TAB_H, ink, edge, plate)
    left = (BREAK_W - BREAK_TAB_W) // 2
    def px(x, y):
        if y < BREAK_TAB_H:
            return tab(x - left, y) if left <= x < left + BREAK_TAB_W else (0, 0, 0, 0)
        return button(x, y - BREAK_TAB_H)
    return px


def break_glow():
    # A white frame three texels wide around the button's outline (tab and button).
    left = (BREAK_W - BREAK_TAB_W) // 2
    def inside(x, y):
        if y < 0 or y >= BREAK_H or x < 0 or x >= BREAK_W:
            return False
        return y >= BREAK_TAB_H or left <= x < left + BREAK_TAB_W
    def px(x, y):
        if not inside(x, y):
            return (0, 0, 0, 0)
        near_edge = any(not inside(x + dx, y + dy) for dx in (-3, 0, 3) for dy in (-3, 0, 3))
        return WHITE if near_edge else (0, 0, 0, 0)
    return px


# Plates drawn with a face rather than a flat colour: name -> (width, height, pixel).
FACES = {"slot": (114, 114, words("SKILL", 114, 114, hexrgba("#506070"), hexrgba("#202830"), hexrgba("#202830ff"))),
         "rare_item": (40, 40, gem_picture(hexrgba("#ff40ff"), (0, 0, 0, 0), 40, 40)),
         "goal_item": (40, 40, flag_picture(hexrgba("#ffe020"), (0, 0, 0, 0), 40, 40)),
         "goal_mark": (28, 28, bracket_picture(hexrgba("#ffe020"), 28, 28)),
         "limit_face": (120, 120, limit_face(120, 120)),
         # Shown under the limit button while a full level is stored: the button fires the burst when tapped.
         "limit_fire": (84, 24, words("TAP!", 84, 24, hexrgba("#202830"), hexrgba("#fff0a0"), hexrgba("#ffe020ff"))),
         # The boss's break prompt over its gauge: a tap on it fires the player's special. The steady part is the
         # button, "SPECIAL" with a "TAP!" tab as the limit button has, in that tab's colours (a blinking word alone,
         # gone half the time, was read as a label, and players tapped the lit limit button instead, which fires the
         # plain limit burst); the blinking part is a glowing frame around it, as large as the button, and is what
         # takes the tap.
         "break_tap": (BREAK_W, BREAK_H, break_button()),
         "break_glow": (BREAK_W, BREAK_H, break_glow()),
         # The pause's settings view: its title, the gyro steering's two buttons and the volume sliders' names.
         "config_title": (300, 40, plate_words("SETTINGS", hexrgba("#303848"), hexrgba("#c0a050"), 2)(300, 40)),
         "gyro_on": (120, 50, plate_words("ON", hexrgba("#20a0ff"), WHITE, 2)(120, 50)),
         "gyro_off": (120, 50, plate_words("OFF", hexrgba("#303848"), WHITE, 2)(120, 50)),
         "volume_music": (110, 30, words("MUSIC", 110, 30, WHITE, EDGE)),
         "volume_sound": (110, 30, words("SOUND", 110, 30, WHITE, EDGE)),
         "volume_voice": (110, 30, words("VOICE", 110, 30, WHITE, EDGE)),
         # The chain counter's word beside its digits, in the digits' own ink, and the praise banners' words on
         # their plates: as flat plates they drew plain orange, blue and yellow boxes over the road.
         "chain_word": (80, 28, words("CHAIN", 80, 28, hexrgba("#ffb020"), EDGE)),
         "attack_up": (160, 36, plate_words("ATTACK UP", hexrgba("#ffe020"), WHITE, 2)(160, 36)),
         # The tutorial's finger and the gesture each of its marks asks for.
         "finger": (40, 64, finger_picture(40, 64)),
         "swipe_up": (40, 40, arrow_picture(hexrgba("#ffe020"), 40, 40, True)),
         "swipe_down": (40, 40, arrow_picture(hexrgba("#ffe020"), 40, 40, False)),
         "tap_ring": (40, 40, ring_picture(hexrgba("#ffe020"), 40, 40))}
# The chain banners name their grade (eChainKill 1 to 6), the dodge banners theirs (01 nice, 02 cool), each on its
# plate of the banner's size.
for g, word in enumerate(["GOOD", "GREAT", "AMAZING", "FANTASTIC", "AWESOME", "INCREDIBLE"], 1):
    FACES["chain_grade%d" % g] = (120 + 20 * g, 36, plate_words(word, hexrgba("#ffb020"), WHITE, 2)(120 + 20 * g, 36))
for g, word in enumerate(["NICE", "COOL"], 1):
    FACES["cool_grade%d" % g] = (140 + 40 * g, 36, plate_words(word, hexrgba("#20a0ff"), WHITE, 2)(140 + 40 * g, 36))


def mat(colour):
    return {"asset": UI + "Materials/" + colour + ".mat"}


def quad(w, h):
    return {"asset": UI + "Meshes/quad_%dx%d.asset" % (w, h)}


QUADS = set()


def part(name, w, h, colour, pos=(0, 0, 0), children=None, active=True, components=None, mesh=None):
    """A flat w x h plate of `colour`; `mesh` names another mesh asset of that size (a bar's, below)."""
    if mesh is None:
        QUADS.add((w, h))
        mesh = quad(w, h)
    node = {"name": name, "layer": LAYER, "position": list(pos),
            "components": [{"class": "MeshFilter", "fields": {"m_Mesh": mesh}},
                           {"class": "MeshRenderer", "fields": {"m_Materials": [mat(colour)]}}] + (components or [])}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


BARS = set()


def bar(name, w, h, colour, pos=(0, 0, 0)):
    """A part whose mesh starts at its left edge (vertices top-left, top-right, bottom-right, bottom-left): a bar
    that code cuts to a level by moving its right-edge vertices."""
    BARS.add((w, h))
    return part(name, w, h, colour, pos, mesh={"asset": UI + "Meshes/bar_%dx%d.asset" % (w, h)})


def empty(name, pos=(0, 0, 0), children=None, components=None, active=True):
    node = {"name": name, "layer": LAYER, "position": list(pos)}
    if children:
        node["children"] = children
    if components:
        node["components"] = components
    if not active:
        node["active"] = False
    return node


TEXT_PLACES = []


def text_place(prefab_name, name, pos=(0, 0, 0), children=None):
    """A place the HUD writes a bitmap string into (the time, counters): a mesh of its own, empty until the text
    code writes it, drawn with a material named after the string font, which the game swaps for the player's
    "Font/font_nrodin1" when the bundle is registered."""
    mesh = UI + "Meshes/text_%s_%s.asset" % (prefab_name, name)
    TEXT_PLACES.append(mesh)
    node = empty(name, pos, children)
    node["components"] = [{"class": "MeshFilter", "fields": {"m_Mesh": {"asset": mesh}}},
                          {"class": "MeshRenderer", "fields": {"m_Materials": [{"asset": STRING_FONT_MAT}]}}]
    return node


STRING_FONT_MAT = UI + "Materials/font_nrodin1.mat"


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


def clip(path, seconds, scale_from=1.0, scale_to=1.0, target=""):
    BUNDLE.append({"path": path, "engineObject": {"class": "AnimationClip", "fields": {
        "m_ScaleCurves": [{"path": target, "curve": {"m_Curve": [
            [0, [scale_from, scale_from, 1], [0, 0, 0], [0, 0, 0]],
            [seconds, [scale_to, scale_to, 1], [0, 0, 0], [0, 0, 0]]]}}]}}})
    return {"asset": path}


def animation(clips, play=False):
    return {"class": "Animation", "fields": {"m_Animation": clips[0], "m_Animations": clips,
                                             "m_PlayAutomatically": play}}


def prefab(folder, file, root, components=None, children=None):
    p = {"name": root, "layer": LAYER}
    if components:
        p["components"] = components
    if children:
        p["children"] = children
    BUNDLE.append({"path": UI + folder + "/" + file + ".prefab", "prefab": p})


def gauge(root_path, name, wid, pos=(0, 0, 0), back=True):
    """A gauge bar (mbHpGaugeParts): main, damage and heal bars and the low-HP plate."""
    path = root_path + "/" + name
    # The bars grow from their left edge (the gauge scales each from where it places it): with a centred quad a full
    # bar reached half its length past the frame's left end, where the band hid it, and looked two-thirds full.
    children = [bar("barB", 22, 12, "bar", (-wid / 2, 0, -1)), bar("barR", 22, 12, "damage", (0, 0, -1)),
                bar("barC", 22, 12, "heal", (0, 0, -2)), part("frame", wid + 4, 16, "panel", (0, 0, 1))]
    fields = {"m_barB": ref(path + "/barB"), "m_barR": ref(path + "/barR"), "m_barC": ref(path + "/barC"),
              "m_wid": wid}
    if back:
        children.append(part("back", wid + 4, 16, "back", (0, 0, 0.5), active=False))
        fields["m_back"] = ref(path + "/back")
    return empty(name, pos, children, [{"class": "Tovrin1.Chase.mbHpGaugeParts", "fields": fields}])


def build_prefabs():
    # Boss gauge.
    r = "BossGaugePanel"
    prefab(r, r, r, [{"class": "Tovrin1.Chase.mbBossGaugePanel", "fields": {
        "m_hpGauge": ref(r + "/HpGauge"), "m_atkGauge": ref(r + "/AtkGauge"), "m_guard": ref(r + "/Guard"),
        "m_touch": ref(r + "/Touch"), "m_touch1": ref(r + "/Touch/Touch1"), "m_touch2": ref(r + "/Touch/Touch2")}}],
        [gauge(r, "HpGauge", 120),
         empty("AtkGauge", (0, -12, 0), [bar("barY", 22, 6, "attack", (-60, 0, -1))],
               [{"class": "Tovrin1.Chase.mbAtkGaugeParts", "fields": {"m_barY": ref(r + "/AtkGauge/barY"),
                                                                     "m_wid": 120}}]),
         part("Guard", 20, 20, "guard", (-72, 0, -1)),
         # The break prompt above the bars: the button steady, its glowing frame (the part that blinks and takes the
         # tap) over it.
         empty("Touch", (0, 8 + BREAK_H // 2, -2), [part("Touch1", BREAK_W, BREAK_H, "break_tap"),
                                                   part("Touch2", BREAK_W, BREAK_H, "break_glow", (0, 0, -1))])])
    # Target, goal and rare-pop marks.
    r = "TargetMarkPanel"
    prefab(r, r, r, [animation([clip(UI + r + "/TargetMarkOpen.anim", 0.2, 1.6, 1.0),
                                clip(UI + r + "/TargetMarkClose.anim", 0.2, 1.0, 0.0)]),
                     {"class": "mbTargetMarkPanel", "fields": {"m_gauge": ref(r + "/Gauge"),
                                                               "m_cursor": ref(r + "/Cursor")}}],
        [part("Cursor", 48, 48, "cursor", (0, 0, 1), components=[{"class": "mbTargetMarkCursor"}]),
         gauge(r, "Gauge", 60, (0, -34, 0), back=False)])
    prefab("GoalMarkPanel", "GoalMarkPanel", "GoalMarkPanel", [{"class": "Tovrin1.Chase.mbGoalMarkPanel"}],
           [part("Mark", 28, 28, "goal_mark")])
    prefab("RarePopPanel", "RarePopPanel01", "RarePopPanel01", [{"class": "mbRarePopPanel"}],
           [part("Mark", 24, 24, "rare")])
    # Damage numbers.
    r = "EnemyDamagePanel"
    prefab(r, r, r, [animation([clip(UI + r + "/EnemyDamageOpen1.anim", 0.6, 1.4, 1.0),
                                clip(UI + r + "/EnemyDamageOpen2.anim", 0.8, 1.8, 1.0)]),
                     {"class": "Tovrin1.Common.mbEnemyDamagePanel", "fields": {
                         "m_numA": ref(r + "/numA"), "m_numB": ref(r + "/numB"), "m_anim": ref(r, "Animation")}}],
        [empty("numA"), empty("numB", (3, -3, 1))])
    # Player HP band and limit panel.
    r = "PlayerHpPanel"
    prefab(r, r, r, [{"class": "mbPlayerHpPanel", "fields": {
        "m_hpGauge": ref(r + "/HpGauge", "Tovrin1.Chase.mbHpGaugeParts"), "m_backL": ref(r + "/backL"),
        "m_backR": ref(r + "/backR")}}],
        [part("backL", 16, 40, "panel", (0, 0, 2)), part("backR", 16, 40, "panel", (0, 0, 2)),
         part("backC", 200, 40, "plate", (0, 0, 2)), gauge(r, "HpGauge", 176, (0, 8, 0))])
    # The HP gauge panels the duel shows (hidden in the chase): a plate, the bar, the fighter's name centred above the
    # bar inside the plate.
    for side in ("Player", "Enemy"):
        r = side + "HpGaugePanel"
        prefab("HpGaugePanel", r, r, [{"class": "Tovrin1.Chase.mbHpGaugePanel", "fields": {
            "m_panel": ref(r + "/Panel"), "m_nameText": ref(r + "/Name"),
            "m_parts": ref(r + "/Panel/HpGauge", "Tovrin1.Chase.mbHpGaugeParts")}}],
            [empty("Panel", children=[part("Plate", 322, 74, "plate", (0, 0, 2)),
                                      gauge(r + "/Panel", "HpGauge", 280, (0, 8, 0))]),
             dict(empty("Name", (0, 27, -1)), scale=[0.85, 0.85, 1])])
    r = "PlayerLimitPanel"
    prefab(r, r, r, [{"class": "mbPlayerLimitPanel", "fields": {
        "m_gauge": ref(r + "/Gauge"), "m_button": ref(r + "/Button"), "m_burst": ref(r + "/Burst"),
        "m_light": ref(r + "/Light"), "m_light2": ref(r + "/Light2"), "m_backEff": ref(r + "/BackEff")}}],
        [part("Gauge", 120, 120, "limit"), part("Button", 130, 130, "panel", (0, 0, 1)),
         part("Burst", 84, 24, "limit_fire", (0, -62, -5), active=False),
         part("Light", 120, 120, "light", (0, 0, -2), active=False),
         part("Light2", 100, 100, "light", (0, 0, -3), active=False),
         empty("BackEff", active=False, children=[empty("Loop", components=[
             animation([clip(UI + r + "/BackEffLoop.anim", 1.0, 1.0, 1.1)])])]),
         # What the button is, in front of the fan and of the blinking lights.
         part("Face", 120, 120, "limit_face", (0, 0, -4))])
    # Buff, debuff and element icons.
    for i in range(2):
        n = "BuffIconPanel%02d" % i
        prefab("BuffIconPanel", n, n, [{"class": "Tovrin1.Chase.mbBuffIconPanel", "fields": {
            "m_gauge": ref(n + "/Gauge"), "m_icon": ref(n + "/Icon")}}],
            [part("Icon", 40, 40, "buff", (0, 0, 1)), part("Gauge", 40, 40, "pie", (0, 0, -1))])
    for i in range(16):
        n = "DebuffIconPanel%02d" % i
        prefab("DebuffIconPanel", n, n, [{"class": "Tovrin1.Chase.mbDebuffIconPanel", "fields": {
            "m_gauge": ref(n + "/Gauge"), "m_icon": ref(n + "/Icon")}}],
            [part("Icon", 40, 40, "debuff", (0, 0, 1)), part("Gauge", 40, 40, "pie", (0, 0, -1))])
    # Element 0 too: a boss's caption lists the indices of its attack's positive values, and a kind with one
    # value (boss 031's gale) names element 0.
    for i in range(0, 5):
        n = "ElementIconPanel%d" % i
        prefab("ElementIconPanel", n, n, children=[part("Icon", 84, 84, "element%d" % i)])
    # Chain counter and banners.
    r = "ChainNumsPanel"
    prefab("ChainKillPanel", r, r, [{"class": "Tovrin1.Chase.mbChainNumsPanel", "fields": {
        "m_nums": [ref(r + "/Num0"), ref(r + "/Num1"), ref(r + "/Num2")], "m_chain": ref(r + "/Chain")}}],
        [part("Num%d" % i, 24, 32, "digit", (-26 * i, 0, 0)) for i in range(3)] +
        [part("Chain", 80, 28, "chain_word", (60, 0, 0))])
    open_clip = clip(UI + "ChainKillPanel/ChainKillOpen.anim", 1.0, 1.5, 1.0)
    for g in range(1, 7):
        n = "ChainKillPanel%02d" % g
        prefab("ChainKillPanel", n, n, [animation([open_clip]), {"class": "Tovrin1.Chase.mbChainKillPanel"}],
               [part("Banner", 120 + 20 * g, 36, "chain_grade%d" % g)])
    cool = clip(UI + "CoolActionPanel/CoolActionOpen.anim", 1.0, 1.5, 1.0)
    for g in (1, 2):
        n = "CoolActionPanel%02d" % g
        prefab("CoolActionPanel", n, n, [animation([cool]), {"class": "Tovrin1.Chase.mbCoolActionPanel"}],
               [part("Banner", 140 + 40 * g, 36, "cool_grade%d" % g)])
    prefab("AttackUpPanel", "AttackUpPanel", "AttackUpPanel",
           [animation([clip(UI + "AttackUpPanel/AttackUpOpen.anim", 1.0, 1.5, 1.0)]),
            {"class": "Tovrin1.Chase.mbAttackUpPanel"}], [part("Banner", 160, 36, "attack_up")])
    # Action guide: six clips on the guide's parts.
    r = "ActionGuidePanel"
    names = ["GuideJump", "GuideSlide", "GuideMove", "GuideJumpTutorial", "GuideSlideTutorial", "GuideMoveTutorial"]
    clips = [clip(UI + r + "/" + n + ".anim", 1.0, 0.8, 1.0, "Part") for n in names]
    prefab(r, r, r, [animation(clips), {"class": "Tovrin1.Chase.mbActionGuidePanel", "fields": {
        "m_anim": ref(r, "Animation"), "m_animNames": names, "m_objs": [ref(r + "/Part")]}}],
        [part("Part", 80, 80, "white", active=False)])
    # Speed progress panel.
    r = "SpeedProgressPanel"
    pr = r + "/Progress"
    prefab(r, r, r, [{"class": "mbSpeedProgressPanel", "fields": {
        "m_progress": ref(pr, "mbProgressParts")}}],
        [empty("Progress", components=[{"class": "mbProgressParts", "fields": {
            "m_time": ref(pr + "/TimeGroup/Time"), "m_timeFrame": ref(pr + "/TimeGroup/Frame"),
            "m_timeEffect": ref(pr + "/TimeGroup/Effect"), "m_player": ref(pr + "/Player"),
            "m_boss": ref(pr + "/Boss"), "m_remain": ref(pr + "/Remain"),
            "m_remainText": ref(pr + "/Remain/Text")}}],
            children=[part("Line", 189, 6, "line", (13.5, -8, 1)), part("Player", 20, 20, "white", (-81, -8, -1)),
                      part("Boss", 20, 20, "damage", (-81, -8, -2)),
                      empty("TimeGroup", (0, -34, 0), [text_place(r, "Time", (0, 0, -1)),
                                                         part("Frame", 120, 30, "panel"),
                                                         part("Effect", 130, 34, "attack", (0, 0, 0.5), active=False)]),
                      empty("Remain", (0, -64, 0), [text_place(r, "Text", (0, 0, -1))])])])
    # Rare drops.
    drop_open = clip(UI + "RareDropPanel/RareDropOpen.anim", 0.8, 0.2, 1.0)
    # 20 and 21 show a definite drop, 10 and 11 a roulette drop (the duel's finishing blow launches both rows).
    for n, colour in (("RareDropPanel20", "rare"), ("RareDropPanel21", "goal"), ("RareDropPanel10", "rare_item"),
                      ("RareDropPanel11", "goal_item")):
        prefab("RareDropPanel", n, n, [animation([drop_open]),
                                       {"class": "mbRareDropPanel", "fields": {
                                           "m_anim": ref(n, "Animation"), "m_WaitCount": 0.6,
                                           "m_ItemObj": ref(n + "/Item")}}],
               [part("Item", 40, 40, colour)])
    for i, colour in ((1, "rare_item"), (2, "goal_item")):
        n = "RareDropTopPanel%02d" % i
        prefab("RareDropTopPanel", n, n, [{"class": "mbRareDropTopPanel", "fields": {
            "m_num": ref(n + "/Num"), "m_item": ref(n + "/Item"), "m_Effect": ref(n + "/Effect")}}],
            # The count at its font's own size (the counter's 0.8 is its only scale): at three quarters its digits
            # stood 14 pixels tall in the window and read as blocks. The item is small enough that "x00" ends
            # before the next counter's item, 95 units on (SPACE_W at ICON_SCALE); its left edge stays at the
            # pause button's.
            [part("Item", 25, 25, colour, (-31.5, 0, 0)), text_place(n, "Num", (-19, 0, -1)),
             part("Effect", 70, 70, "light", (0, 0, -2), active=False)])
    # Orbium mount halves: two slots each (button, item root, charge overlay, push effect, disable mark).
    for half, xs in (("OrbiumMountPanelL", (-60, 60)), ("OrbiumMountPanelR", (-60, 60))):
        slots = []
        for i, x in enumerate(xs):
            slots += [part("Hole%d" % i, 114, 114, "slot", (x, 0, 1)), empty("Item%d" % i, (x, 0, 0)),
                      part("Charge%d" % i, 130, 130, "pie", (x, 0, -3)),
                      empty("Push%d" % i, (x, 0, -4), active=False),
                      part("Disable%d" % i, 40, 40, "damage", (x, 40, -5), active=False)]
        prefab("OrbiumMountPanel", half, half, [{"class": "Tovrin1.Chase.mbOrbiumMountPanel", "fields": {
            "m_item": [ref(half + "/Item%d" % i) for i in range(2)],
            "m_hole": [ref(half + "/Hole%d" % i) for i in range(2)],
            "m_charge": [ref(half + "/Charge%d" % i) for i in range(2)],
            "m_pushEff": [ref(half + "/Push%d" % i) for i in range(2)],
            "m_disableMark": [ref(half + "/Disable%d" % i) for i in range(2)],
            "m_joint": ref(half + "/Joint")}}],
            slots + [part("Joint", 24, 12, "limit", (0, 0, 0.5), active=False)])
    # Support and treasure panel: three supporter-skill slots in their group, the two special slots in theirs (at
    # the same place: the specials take it when there are no supporter skills), and the two box counters.
    r = "SupportTreasurePanel"
    prefab(r, r, r, [{"class": "mbSupportTreasurePanel", "fields": {
        "m_boxNum1": ref(r + "/Treasure/Num1"), "m_boxNum2": ref(r + "/Treasure/Num2"),
        "m_SupportIcons": [ref(r + "/Support/Icon%d" % i) for i in range(3)],
        "m_SpecialIcons": [ref(r + "/Special/Icon%d" % i) for i in range(2)]}}],
        [part("Back", 128, 120, "panel", (0, 0, 2)),
         empty("Support", (0, 15, 0), [part("Icon%d" % i, 36, 36, "plate", (-42 + 42 * i, 0, 0)) for i in range(3)]),
         empty("Special", (0, 15, 0), [part("Icon%d" % i, 36, 36, "plate", (-21 + 42 * i, 0, 0)) for i in range(2)]),
         empty("Treasure", (0, -42, 0), [part("Box1", 38, 30, "attack", (-48, 0, 0)), text_place(r, "Num1", (-12, 0, -1)),
                                         part("Box2", 38, 30, "rare", (20, 0, 0)), text_place(r, "Num2", (56, 0, -1))])])
    # Pause panels.
    r = "PauseButtonPanel"
    # A plate with the pause sign (two white bars).
    prefab("PausePanel", r, r, children=[part("Icon", 124, 64, "panel", children=[
        part("BarL", 10, 32, "white", (-9, 0, -1)), part("BarR", 10, 32, "white", (9, 0, -1))])])
    r = "PauseMenuPanel"
    prefab("PausePanel", r, r, [{"class": "mbPauseMenuPanel", "fields": {
        "m_retireButton": ref(r + "/Retire"), "m_configButton": ref(r + "/Config"),
        "m_main_retire_text": ref(r + "/Retire/Text"), "m_main_config_text": ref(r + "/Config/Text")}}],
        # The retire button is moved to the right by the panel (on layout side RIGHT at (746, 194)), under the
        # limit button; the settings button sits at the top left under the resume button, clear of the limit
        # button's caption and of the mission's goal rows the pause shows at the centre.
        [part("Retire", 200, 60, "damage", (0, 60, 0), [empty("Text", (0, 0, -1))]),
         part("Config", 200, 60, "plate", (-448, 190, 0), [empty("Text", (0, 0, -1))])])
    r = "PauseRetirePanel"
    prefab("PausePanel", r, r, [{"class": "mbPauseRetirePanel", "fields": {
        "m_cancelButton": ref(r + "/Cancel"), "m_decideButton": ref(r + "/Decide"),
        "m_retire_cancel_text": ref(r + "/Cancel/Text"), "m_retire_decide_text": ref(r + "/Decide/Text")}}],
        # A plain panel behind the question and its buttons (the wide window's framed pieces are not part of this
        # prefab), and buttons wide enough for the longer caption ("KEEP RIDING") at the panel's font size 24.
        [part("Back", 760, 280, "panel", (0, 0, 2)),
         empty("Window", (0, 60, 1), [empty("Text", (0, 0, -1))], [{"class": "mbWideWindow", "fields": {
             "m_main_text": ref(r + "/Window/Text"), "m_hei": 160}}]),
         part("Cancel", 250, 60, "plate", (-145, -90, 0), [empty("Text", (0, 0, -1))]),
         part("Decide", 250, 60, "damage", (145, -90, 0), [empty("Text", (0, 0, -1))])])
    r = "PauseConfigPanel"
    # A volume slider: the knob runs from x -134 (level 0) to 228 (level 100), so the bar (a mesh whose origin is its
    # left edge: the slider moves its right-edge vertices to the level) starts under the knob's level 0 and the frame
    # encloses both; the channel's name stands to the left.
    slider = lambda name, kind, y, label: empty(name, (0, y, 0), [
        part("Label", 110, 30, label, (-225, 0, 0)), part("Frame", 410, 30, "panel", (47, 0, 0)),
        bar("Bar", 378, 20, "limit", (-142, 0, -1)), part("Knob", 24, 40, "white", (0, 0, -2))],
        [{"class": "Tovrin1.Chase.mbVolumeSlider", "fields": {
            "m_Frame": ref(r + "/" + name + "/Frame"), "m_Knob": ref(r + "/" + name + "/Knob"),
            "m_Bar": ref(r + "/" + name + "/Bar"), "m_Kind": kind}}])
    # The gyro buttons are moved down by 50 and the sliders by 60 when the view is set up; the gyro state text
    # stands at y 100 over the chosen button, so the buttons sit below it.
    prefab("PausePanel", r, r, [{"class": "Tovrin1.Chase.mbPauseConfigPanel", "fields": {
        "m_GyroOn": ref(r + "/GyroOn"), "m_GyroOff": ref(r + "/GyroOff"), "m_BgmBar": ref(r + "/Bgm"),
        "m_SeBar": ref(r + "/Se"), "m_VoiceBar": ref(r + "/Voice"), "m_Title": ref(r + "/Title")}}],
        [part("Title", 300, 40, "config_title", (0, 200, 0)), part("GyroOn", 120, 50, "gyro_on", (-163, 95, 0)),
         part("GyroOff", 120, 50, "gyro_off", (163, 95, 0)), slider("Bgm", 1, 40, "volume_music"),
         slider("Se", 2, -30, "volume_sound"), slider("Voice", 3, -100, "volume_voice")])


def build_link():
    d = "Assets/Fixdata/Quen/GUIEffect/Prefab/Eff_LimitBurstBreak_Link/"
    BUNDLE.append({"path": d + "eff_LimitBurstBreak_Link_01.prefab", "prefab": {
        "name": "eff_LimitBurstBreak_Link_01", "layer": LAYER, "children": [part("Mark", 40, 40, "limit")]}})
    BUNDLE.append({"path": d + "eff_LimitBurstBreak_Link_00.prefab", "prefab": {
        "name": "eff_LimitBurstBreak_Link_00", "layer": LAYER, "children": [part("Beam", 12, 320, "limit",
                                                                                  (0, 160, 0))]}})


def build_announce():
    """The raid announcement's light effect ("start": a flash that widens, "wait": a streak that breathes, each with
    its clip) and its three sounds (generated tones)."""
    d = "Assets/ABResources/Chase/Effect/UI/AnnounceMessage/"
    start = clip(d + "Eff_AnnounceMessage_start.anim", 0.2, 0.2, 3.0)
    wait = clip(d + "Eff_AnnounceMessage_wait.anim", 2.0, 1.0, 1.3)
    BUNDLE.append({"path": d + "Eff_AnnounceMessage.prefab", "prefab": {
        "name": "Eff_AnnounceMessage", "layer": LAYER, "children": [
            empty("start", children=[part("Flash", 240, 24, "light")], components=[animation([start], True)]),
            # Hidden until the band has opened: the announcement shows it for the text's flow.
            empty("wait", children=[part("Streak", 900, 4, "light", (0, 30, -1)),
                                    part("Streak2", 900, 4, "light", (0, -30, -1))],
                  components=[animation([wait], True)], active=False)]}})
    se = "Assets/ABResources/Sound/Se/sys/"
    for name, hz, ms in (("se_sys_raid_line_effect", 1320, 200), ("se_sys_raid_announce_encounter_loop", 520, 1000),
                         ("se_sys_raid_announce_report_loop", 440, 1000)):
        BUNDLE.append({"path": se + name + ".wav", "tone": {"hz": hz, "ms": ms}})


def build_finger():
    """The tutorial finger: one child per gesture (swipe up, swipe down, tap), each a finger with its looping clip,
    hidden until the finger shows it."""
    d = "Assets/Fixdata/Quen/GUIEffect/Prefab/Tutorial/"
    r = "Tutorial_FingerAction"
    children = []
    for name, finger_at, arrow_at, grow, mark in (("SwipeUp", (0, -50, 0), (0, 30, 0), (0.8, 1.2), "swipe_up"),
                                                    ("SwipeDown", (0, 50, 0), (0, -30, 0), (0.8, 1.2), "swipe_down"),
                                                    ("Tap", (0, -20, 0), (0, 40, 0), (1.0, 0.7), "tap_ring")):
        loop = clip(d + "Tutorial_Finger" + name + ".anim", 1.0, grow[0], grow[1], "Finger")
        children.append(empty(name, active=False, components=[animation([loop], True)], children=[
            part("Finger", 40, 64, "finger", finger_at), part("Mark", 40, 40, mark, arrow_at, components=None)]))
    BUNDLE.append({"path": d + r + ".prefab", "prefab": {
        "name": r, "layer": LAYER, "children": children,
        "components": [{"class": "Tovrin1.Chase.mbTutorialFinger", "fields": {
            "m_Objects": [ref(r + "/" + n) for n in ("SwipeUp", "SwipeDown", "Tap")]}}]}})


def main():
    build_prefabs()
    build_link()
    build_announce()
    build_finger()
    colours = os.path.join(HERE, "colours")
    os.makedirs(colours, exist_ok=True)
    # The bundle's own copy of the 2D layer's alpha-blend shader (bundle materials cannot name the player's).
    with open(os.path.join(CONTENT, "shaders", "GUI3D_AlphaBlendBack.shader")) as f:
        shader_text = f.read()
    extra = [{"path": UI + "Shaders/GUI3D_AlphaBlendBack.shader",
              "engineObject": {"class": "Shader", "fields": {"m_Script": shader_text}}}]
    for name, c in sorted(COLOURS.items()) + sorted((n, None) for n in FACES):
        if c is None:
            w, h, pixel = FACES[name]
            png(os.path.join(colours, name + ".png"), w, h, pixel)
        else:
            png(os.path.join(colours, name + ".png"), 4, 4, solid(hexrgba(c)))
        extra.append({"path": UI + "Textures/" + name + ".png", "png": "hud/colours/" + name + ".png"})
        extra.append({"path": UI + "Materials/" + name + ".mat", "engineObject": {"class": "Material", "fields": {
            "m_Shader": {"asset": UI + "Shaders/GUI3D_AlphaBlendBack.shader"},
            "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"asset": UI + "Textures/" + name +
                                                                            ".png"}}]]}}}})
    for w, h in sorted(QUADS):
        extra.append({"path": UI + "Meshes/quad_%dx%d.asset" % (w, h), "mesh": {"quad": [w, h]}})
    # The string font's stand-in (no sheet of its own: the game draws with the player's material of that name).
    extra.append({"path": STRING_FONT_MAT, "engineObject": {"class": "Material", "fields": {
        "m_Shader": {"asset": UI + "Shaders/GUI3D_AlphaBlendBack.shader"}}}})
    for mesh in TEXT_PLACES:
        extra.append({"path": mesh, "mesh": {"empty": True}})
    for w, h in sorted(BARS):
        extra.append({"path": UI + "Meshes/bar_%dx%d.asset" % (w, h), "mesh": {"quad": [w, h], "leftOrigin": True}})
    atlas = write_atlas()
    with open(os.path.join(CONTENT, "parts", "hud.json"), "w") as f:
        json.dump({"bundles": [{"name": "ChaseUI4c_Hud", "version": 17, "assets": extra + BUNDLE}]}, f, indent=1)
        f.write("\n")
    with open(os.path.join(HERE, "atlas_sprites.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
