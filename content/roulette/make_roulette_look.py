#!/usr/bin/env python3
"""Writes the roulettes' look: content/parts/roulette_look.json (the roulette atlas "Roulette/Atlas/Roulette" with
every sprite the roulette scenes draw, and the set's meshes and materials under "Roulette/Set/") and the atlas's
drawn pictures under content/roulette/atlas/ (digits in a seven-segment style of our own, the pocket numbers, the
caption bands and buttons with a stripe pattern, the windows' frame strips). make_roulette_content.py takes the
set's mesh components from here (`set_mesh`, `ring_segments`), so run this first and then that.
Run it again after changing it; hand edits of the outputs are lost."""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
PART = os.path.join(CONTENT, "parts", "roulette_look.json")
ATLAS_DIR = os.path.join(HERE, "atlas")
ATLAS = "Roulette/Atlas/Roulette"
SET = "Roulette/Set/"

# The PNG writer, colour parser and seven-segment glyphs of the HUD's generator serve the roulette's pictures too.
sys.path.insert(0, os.path.join(CONTENT, "hud"))
from make_hud_parts import png, segment_on, words  # noqa: E402
from make_hud_parts import hexrgba as rgba  # noqa: E402


CLEAR = (0, 0, 0, 0)


def one_on(x, y, w, h, t):
    """A 1 that reads as one beside the seven-segment digits: a centred stem with a flag down to the left at its top
    and a foot across its bottom. The segments' own 1, a lone bar at the right edge, read as "|" after a times sign."""
    half = t // 2
    m = half + 1
    top, bot, cx = m, h - 1 - m, w // 2
    if abs(x - cx) <= half and top <= y <= bot:
        return True
    if abs(y - bot) <= half and cx - w // 4 - 1 <= x <= cx + w // 4 + 1:
        return True
    # The flag: a stroke from the stem's top to a quarter of the width left of it, a fifth of the height down.
    x0, y0, x1, y1 = cx, top, cx - w // 4 - 2, top + h // 6
    dx, dy = x1 - x0, y1 - y0
    k = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(x - (x0 + k * dx), y - (y0 + k * dy)) <= half - 0.5


def digit_png(name, ch, w, h, ink, edge):
    t = max(3, w // 5)

    def on(x, y):
        return one_on(x, y, w, h, t) if ch == "1" else segment_on(ch, x, y, w, h, t)

    def px(x, y):
        if on(x, y):
            return ink
        if any(on(x + dx, y + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2)):
            return edge
        return CLEAR
    png(os.path.join(ATLAS_DIR, name + ".png"), w, h, px)


def pocket_number_png(n):
    """"no01" .. "no10": the pocket's number, two digits on a round plate."""
    w, h = 64, 48
    plate, rim, ink = rgba("#182030e0"), rgba("#e0c060ff"), rgba("#ffffffff")
    text = "%02d" % n

    def px(x, y):
        dx, dy = (x - w / 2 + 0.5) / (w / 2), (y - h / 2 + 0.5) / (h / 2)
        r = dx * dx + dy * dy
        if r > 1:
            return CLEAR
        for i, ch in enumerate(text):
            gx, gy = x - (12 + 21 * i), y - 10
            if 0 <= gx < 18 and 0 <= gy < 28 and segment_on(ch, gx, gy, 18, 28, 4):
                return ink
        return rim if r > 0.78 else plate
    png(os.path.join(ATLAS_DIR, "no%02d.png" % n), w, h, px)


def band_png(name, w, h, fill, stripe, edge, text=""):
    """A caption band or button: a fill with slanted stripes of our own and a bright edge top and bottom, with its
    caption's words (if any) in white block letters across the middle."""
    f, s, e = rgba(fill), rgba(stripe), rgba(edge)
    tall = h * 3 // 5
    top = (h - tall) // 2
    ink = words(text, w, tall, (255, 255, 255, 255), (30, 20, 10, 255)) if text else None

    def px(x, y):
        if ink is not None and 0 <= y - top < tall:
            letter = ink(x, y - top)
            if letter[3]:
                return letter
        if y < 3 or y >= h - 3:
            return e
        return s if ((x + y) // 6) % 4 == 0 else f
    png(os.path.join(ATLAS_DIR, name + ".png"), w, h, px)


def title_piece_png(name, w, h, side):
    """A piece of the title bar: a dark fill, a bright edge at the top and bottom and, on a cap, at its outer side
    (the middle piece is stretched, so it has no stripes)."""
    f, e = rgba("#243450ff"), rgba("#ffe080ff")

    def px(x, y):
        if y < 3 or y >= h - 3:
            return e
        if (side == "left" and x < 3) or (side == "right" and x >= w - 3):
            return e
        return f
    png(os.path.join(ATLAS_DIR, name + ".png"), w, h, px)


def ring_png(name, size, inner, outer, colour):
    c = rgba(colour)

    def px(x, y):
        d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
        return c if inner <= d <= outer else CLEAR
    png(os.path.join(ATLAS_DIR, name + ".png"), size, size, px)


def diamond_png(name, w, h, colour, rim):
    c, r = rgba(colour), rgba(rim)

    def px(x, y):
        d = abs(x - w / 2 + 0.5) / (w / 2) + abs(y - h / 2 + 0.5) / (h / 2)
        return CLEAR if d > 1 else (r if d > 0.8 else c)
    png(os.path.join(ATLAS_DIR, name + ".png"), w, h, px)


def stars_png(name, count, cell, colour, rim):
    """`count` five-pointed stars side by side, one a square cell each, with a dark rim on a clear ground: a prize's
    rarity as the cards show it."""
    c, r = rgba(colour), rgba(rim)
    points = []
    for i in range(10):
        radius = 0.48 if i % 2 == 0 else 0.2
        angle = math.pi * (i / 5 - 0.5)
        points.append((0.5 + radius * math.cos(angle), 0.54 + radius * math.sin(angle)))

    def inside(x, y, grow):
        # Even-odd crossings of the star's outline, grown about its centre by `grow`.
        pts = [(0.5 + (px - 0.5) * grow, 0.54 + (py - 0.54) * grow) for px, py in points]
        hit = False
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    def px(x, y):
        u, v = ((x % cell) + 0.5) / cell, (y + 0.5) / cell
        if inside(u, v, 0.8):
            return c
        return r if inside(u, v, 1.0) else CLEAR
    png(os.path.join(ATLAS_DIR, name + ".png"), count * cell, cell, px)


def arrow_png(name, w, h, colour):
    """A downward pointer (the stop marker): a triangle with a dark rim."""
    c, r = rgba(colour), rgba("#201000ff")

    def px(x, y):
        half = (w / 2) * (1 - y / h)
        d = abs(x - w / 2 + 0.5)
        if d > half:
            return CLEAR
        return r if d > half - 3 or y < 3 else c
    png(os.path.join(ATLAS_DIR, name + ".png"), w, h, px)


def gauge_frame_png(name, w=860, h=56):
    """The gauge's frame: a dark window over the bar's fillable part (x 89 to 516 of the bar's 605 units), a gold
    rim, a star plate on the left and a plate on the right that holds the value and capacity ("045/100", a size-24
    text whose left edge stands 260 units right of the gauge's middle: the frame is centred, so it reaches 430 units
    each way) and a capped right end."""
    rim, plate, window, star = rgba("#e0c060ff"), rgba("#402810f0"), rgba("#081018e0"), rgba("#ffe060ff")

    def px(x, y):
        if y < 4 or y >= h - 4 or x < 4 or x >= w - 5:
            return rim if x < w - 5 or y < 4 or y >= h - 4 else CLEAR
        if 85 <= x <= 520 and 10 <= y < h - 10:
            return window if x > 88 and x < 517 else rim
        if x < 80:
            dx, dy = abs(x - 42 + 0.5), abs(y - h / 2 + 0.5)
            return star if dx + dy < 18 or (dx < 4 and dy < 24) or (dy < 4 and dx < 24) else plate
        return plate
    png(os.path.join(ATLAS_DIR, name + ".png"), w, h, px)


def gauge_bar_png(name, w=605, h=36):
    """The gauge's bar: its fillable part (x 89 to 516) a green to yellow gradient with a light top edge; the rest is
    clear, as the bar's mesh only ever shows that part."""
    def px(x, y):
        if not 89 <= x < 517:
            return CLEAR
        t = (x - 89) / 427
        if y < 5:
            return (200, 255, 200, 255)
        return (int(64 + 180 * t), int(224 - 24 * t), int(96 - 64 * t), 255)
    png(os.path.join(ATLAS_DIR, name + ".png"), w, h, px)


def box(w, h, colour, frame=None, width=2, text=None):
    image = {"size": [w, h], "color": colour}
    if frame:
        image.update({"frame": frame, "frameWidth": width})
    if text:
        image["text"] = text
    return image


def drawn(name):
    return "roulette/atlas/%s.png" % name


def atlas_sprites():
    """Every sprite of the roulette scenes, by the names their code asks for."""
    os.makedirs(ATLAS_DIR, exist_ok=True)
    sprites = []

    def add(name, image, border=None):
        entry = {"name": name, "image": image}
        if border:
            entry["border"] = border
        sprites.append(entry)

    # Digits of the price tags, the gauge and the gem window, and the signs they use.
    for ch in "0123456789":
        digit_png("dmgf_" + ch, ch, 32, 48, rgba("#fff4c0ff"), rgba("#402800ff"))
        add("dmgf_" + ch, drawn("dmgf_" + ch))
    # The times sign sits on the digits' middle line with a margin on each side, so it never runs into the number
    # it leads.
    for name, pixel in (("dmgf_x", lambda x, y: rgba("#fff4c0ff") if 7 <= x <= 24 and 15 <= y <= 32 and
                         (abs((x - 7) - (y - 15)) < 3 or abs((x - 7) + (y - 15) - 17) < 3) else CLEAR),
                        ("dmgf_dot", lambda x, y: rgba("#fff4c0ff") if 12 <= x < 20 and 36 <= y < 44 else CLEAR),
                        ("dmgf_colon", lambda x, y: rgba("#fff4c0ff") if 12 <= x < 20 and (12 <= y < 20 or 32 <= y < 40) else CLEAR),
                        ("dmgf_slash", lambda x, y: rgba("#fff4c0ff") if 4 <= y < 44 and abs((31 - x) - (y - 4) * 0.6) < 3 else CLEAR),
                        ("dmgf_LV", lambda x, y: rgba("#80e0ffff") if (x < 6 or y > 40) else CLEAR)):
        png(os.path.join(ATLAS_DIR, name + ".png"), 32, 48, pixel)
        add(name, drawn(name))
    # The pockets' numbers: drawn here, laid in the chase/duel atlas (content.json), which the pockets take them from.
    for n in range(1, 11):
        pocket_number_png(n)
    # Caption bands of the fly-ins and the spin, and the prompts.
    # The hit marker over a pocket carries no words.
    for name, w, h, fill, stripe, text in (
            ("roulette_bonus", 853, 96, "#a04010e8", "#c06020e8", "ITEM BONUS"),
            ("roulette_rarebonus", 853, 96, "#6020a0e8", "#8040c0e8", "RARE BONUS"),
            ("roulette_start", 853, 96, "#106040e8", "#208060e8", "ROULETTE START"),
            ("roulette_hit", 853, 96, "#a08010e8", "#c0a030e8", ""),
            ("tap_to_roulette_start", 420, 64, "#103070e0", "#2050a0e0", "TAP TO START")):
        band_png(name, w, h, fill, stripe, "#ffe080ff", text)
        add(name, drawn(name))
    # The paid roulette's title bar: a left cap, a middle stretched to the title's length and a right cap.
    for name, side in (("rlt_tit1", "left"), ("rlt_tit2", None), ("rlt_tit3", "right")):
        title_piece_png(name, 24 if side else 16, 56, side)
        add(name, drawn(name))
    # The buttons of the selection and the shortage.
    for name, fill in (("roulette_button_decide", "#c04020ff"), ("roulette_button_decide2", "#803020ff"),
                       ("roulette_button_detail", "#2060c0ff"), ("roulette_button_select_again", "#208060ff"),
                       ("roulette_button_go_to_shop", "#c08020ff"), ("dummy_button", "#606060ff")):
        add(name, box(200, 64, fill, "#ffffffff", 3), [8, 8, 8, 8])
    # Window frames: the result window's strips, the gem and price windows, the tutorial window.
    add("result_win1", box(64, 24, "#1c2840f0", "#e0c060ff", 3), [8, 8, 8, 0])
    add("result_win2", box(64, 16, "#1c2840f0"), [8, 0, 8, 0])
    add("result_win3", box(64, 24, "#1c2840f0", "#e0c060ff", 3), [8, 0, 8, 8])
    add("result_window", box(48, 48, "#1c2840f0", "#e0c060ff", 4), [12, 12, 12, 12])
    add("tutorial_window", box(48, 48, "#203048f0", "#80c0ffff", 3), [10, 10, 10, 10])
    add("roulette_price_left", box(24, 80, "#302010f0", "#ffd060ff", 3), [8, 8, 0, 8])
    add("roulette_price_center", box(16, 80, "#302010f0"), [0, 8, 0, 8])
    add("roulette_price_right", box(24, 80, "#302010f0", "#ffd060ff", 3), [0, 8, 8, 8])
    # The caption board is laid from these pieces side by side (the first twice) and reaches past both sides of
    # the screen: each piece frames its top and bottom only, so the joints draw no lines across the board.
    add("result_itembg1", dict(box(300, 36, "#283850f0", "#c0a050ff", 2), frameSides="tb"))
    add("result_itembg2", dict(box(40, 36, "#384860f0", "#c0a050ff", 2), frameSides="tb"))
    add("result_itembg3", dict(box(300, 36, "#283850f0", "#c0a050ff", 2), frameSides="tb"))
    for rank, colour in (("s", "#ffd040ff"), ("a", "#ff6040ff"), ("b", "#40a0ffff"), ("c", "#a0a0a0ff")):
        add("result_" + rank, box(64, 64, colour, "#ffffffff", 3))
    # The gauge.
    gauge_frame_png("roulette_guage_frame")
    add("roulette_guage_frame", drawn("roulette_guage_frame"))
    gauge_bar_png("roulette_guage")
    add("roulette_guage", drawn("roulette_guage"))
    add("point", box(24, 24, "#ffffffff"))
    # The gem, the flash, the cards' backs and marks.
    diamond_png("roulette_jem", 64, 64, "#40c0ffff", "#e0f8ffff")
    add("roulette_jem", drawn("roulette_jem"))
    # The overflow flash lies over the whole gauge: white, brightest along the bar, fading to the ends.
    png(os.path.join(ATLAS_DIR, "roulette_flash.png"), 605, 56,
        lambda x, y: (255, 255, 230, int(200 * (1 - abs(y - 27.5) / 28) * min(1, (605 - x) / 60, (x + 1) / 60))))
    add("roulette_flash", drawn("roulette_flash"))
    arrow_png("stoppoint", 64, 56, "#ff4020ff")
    add("stoppoint", drawn("stoppoint"))
    arrow_png("cursor_osusume", 64, 56, "#40ff60ff")
    add("cursor_osusume", drawn("cursor_osusume"))
    for i, colour in enumerate(("#405060ff", "#406050ff", "#405080ff", "#604080ff", "#806020ff", "#304050ff"), 1):
        add("icon_bg%d" % i, box(114, 114, colour, "#ffffffff", 3))
    for i, colour in enumerate(("#505070ff", "#507050ff", "#705050ff", "#707050ff", "#507070ff"), 1):
        add("icon_vybg%d" % i, box(114, 114, colour, "#e0e0ffff", 3))
        add("icon_vybg_s%d" % i, box(114, 114, colour, "#ffe0a0ff", 3))
    # The cards' back lights: drawn here, laid in the chase/duel atlas (content.json) as the no01 .. no10 above.
    for name, colour in (("item_effect", "#ffffa060"), ("item_effect_jem", "#a0e0ff60"), ("item_effect_veylu", "#ffa0ff60")):
        ring_png(name, 128, 0.55, 1.0, colour)
    # A prize's rarity: as many stars as its rank (they were a plain yellow bar).
    for r in range(1, 7):
        stars_png("ic_star%02d" % r, r, 16, "#ffe040ff", "#806000ff")
        add("ic_star%02d" % r, drawn("ic_star%02d" % r))
    # The marks say what they mark: a rare prize, a special one, a limited one, a rare drop.
    add("ic_raremark", box(40, 40, "#ff4080ff", "#ffffffff", 2, "RARE"))
    add("ic_spmark", box(40, 40, "#40c0ffff", "#ffffffff", 2, "SP"))
    add("ic_limitmark", box(48, 24, "#ff2020ff", "#ffffffff", 2, "LIMIT"))
    add("ic_special_effect", box(40, 40, "#a0ff40c0"))
    add("ic_special_effect_w", box(40, 40, "#ffffffc0"))
    add("ic_raredrop1", box(72, 56, "#a06020ff", "#ffe080ff", 3, "RARE\nDROP"))
    add("ic_raredrop1b", box(72, 56, "#ffd060ff", "#ffffffff", 3, "RARE\nDROP"))
    # The paid roulette's cover over each pocket until the prizes show: a prize not told yet.
    add("icon_anonymous", dict(box(114, 114, "#303040ff", "#8080a0ff", 4, "?"), textColor="#e0e0f0ff", textScale=6))
    add("veyl_yerrow", box(128, 128, "#ffe04040"))
    add("veyl_red", box(128, 128, "#ff404040"))
    add("charge", box(64, 64, "#ffe080ff"))
    add("charge_gray", box(64, 64, "#808080ff"))
    add("gray", box(8, 8, "#00000080"))
    add("cloud", box(64, 32, "#ffffffc0"))
    for name in ("dummy", "dummy_icon", "dummy_back", "dummy_star"):
        add(name, box(32, 32, "#505058ff", "#a0a0a8ff", 2))
    return sprites


def material(name, colour):
    # The see-through colours (beams, veils) draw with the textured blending shader over a white picture, so their
    # alpha counts; the others are flat.
    if name in BLENDED:
        return {"path": SET + "Mat/" + name, "engineObject": {"class": "Material", "fields": {
            "m_Shader": {"resource": "Shaders/GUI3D/Alpha Blend Back"},
            "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"resource": SET + "Tex/white"}}]],
                                  "m_Colors": [["_Color", colour]]}}}}
    return {"path": SET + "Mat/" + name, "engineObject": {"class": "Material", "fields": {
        "m_Shader": {"resource": "Shaders/GUI3D/Solid Color"},
        "m_SavedProperties": {"m_Colors": [["_Color", colour]]}}}}


def textured_material(name, texture, colour="#ffffffff"):
    """A picture drawn with the blending shader, times `colour`."""
    return {"path": SET + "Mat/" + name, "engineObject": {"class": "Material", "fields": {
        "m_Shader": {"resource": "Shaders/GUI3D/Alpha Blend Back"},
        "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"resource": SET + "Tex/" + texture}}]],
                              "m_Colors": [["_Color", colour]]}}}}


def glow_png(name, size, core, colour):
    """A round glow: opaque within `core` of the radius, fading out to the edge."""
    def px(x, y):
        d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
        a = 1.0 if d < core else max(0.0, 1 - (d - core) / (1 - core))
        return (colour[0], colour[1], colour[2], int(255 * a * a))
    png(os.path.join(ATLAS_DIR, name + ".png"), size, size, px)


def burst_png(name, size):
    """The rank's burst: a bright ring with eight rays."""
    def px(x, y):
        dx, dy = x - size / 2 + 0.5, y - size / 2 + 0.5
        d = math.hypot(dx, dy) / (size / 2)
        ring = max(0.0, 1 - abs(d - 0.6) / 0.12)
        angle = math.atan2(dy, dx)
        ray = max(0.0, 1 - abs(math.sin(4 * angle)) * 6) * max(0.0, 1 - d) if d < 1 else 0.0
        a = min(1.0, ring + ray)
        return (255, 240, 170, int(255 * a))
    png(os.path.join(ATLAS_DIR, name + ".png"), size, size, px)


def backdrop_material():
    """The backdrop: its picture times the material colour, so the paid roulette's dimming (Eff_MaterialColor on
    "Eff_Roulette_BG_00") darkens it and white gives it back."""
    return {"path": SET + "Mat/backdrop_lit", "engineObject": {"class": "Material", "fields": {
        "m_Shader": {"resource": "Shaders/GUI3D/Alpha Blend Back"},
        "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"resource": SET + "Tex/backdrop"}}]],
                              "m_Colors": [["_Color", "#ffffffff"]]}}}}


# The set's shapes: (mesh name, box size), and the colours they are drawn in.
MESHES = {"ring_segment": [0.3, 0.04, 0.14], "hub": [0.9, 0.05, 0.9], "pillar": [0.16, 0.05, 0.16],
          "stop_button": [0.24, 0.06, 0.16], "launch_pad": [0.5, 0.02, 0.3], "stop_pointer": [0.06, 0.1, 0.06],
          "backdrop": [8, 4, 0.05], "link": [0.36, 0.03, 0.05],
          # A pillar's own shape: the stage lays the pillars down (world x -90), so its height is the local z.
          "pillar_body": [0.16, 0.16, 0.08],
          # The rare-drop flash's burst (a core and a cross), the searchlights' and spotlight's beams, the prize
          # effects' columns and rings, and the neon signs' tubes.
          "flash_core": [0.3, 0.3, 0.02], "flash_ray": [0.9, 0.05, 0.02], "beam": [0.08, 2.4, 0.08],
          "spot_beam": [0.22, 0.02, 1.2], "spot_head": [0.16, 0.16, 0.16], "column": [0.5, 1.6, 0.5],
          "veil_ring": [1.0, 0.02, 1.0],
          # The neon signs: a tube a unit long (each scaled to its length) and the sign's backing plate.
          "neon_tube_unit": [1.0, 0.04, 0.02], "neon_plate": [0.68, 0.68, 0.02]}
COLOURS = {"ring": "#c0a040ff", "hub": "#30284aff", "pillar_on": "#e0e0f0ff", "pillar_off": "#606070ff",
           "button_on": "#e04020ff", "button_off": "#602010ff", "pad": "#405060ff", "pointer": "#ff6020ff",
           "backdrop": "#181028ff", "link_on": "#ffe060ff", "link_off": "#504830ff", "flash": "#fff6c0ff",
           "searchlight": "#a0c0ff50", "spot": "#fff0b060", "spot_head": "#e0e0e0ff", "veil_red": "#ff304050",
           "veil_red_bright": "#ff6060a0", "veil_yellow": "#ffe04050", "veil_yellow_bright": "#fff080a0",
           "neon_pink": "#ff7ad0ff", "neon_cyan": "#7af6ffff", "neon_yellow": "#ffe870ff", "neon_grey": "#4a4452ff",
           "neon_plate": "#120a1cff"}
# The soft pictures' colours: the neon's glow behind its lit tubes and the clouds' puffs (lit by the neon, or grey).
GLOWS = {"neon_glow_pink": ("wisp", "#ff40c0a0"), "neon_glow_cyan": ("wisp", "#30e0ffa0"),
         "cloud_lit": ("cloud", "#b890e0b0"),
         "cloud_lit_glow": ("cloud", "#ff70c870"), "cloud_grey": ("cloud", "#5c5868a0")}
# Colours drawn with the blending flat shader (their alpha counts): beams, veils.
BLENDED = {"searchlight", "spot", "veil_red", "veil_red_bright", "veil_yellow", "veil_yellow_bright"}


def mesh_components(mesh, colour):
    """The components drawing one of the set's shapes on the object that carries them."""
    return [{"class": "MeshFilter", "fields": {"m_Mesh": {"resource": SET + "Mesh/" + mesh}}},
            {"class": "MeshRenderer", "fields": {"m_Materials": [{"resource": SET + "Mat/" + colour}]}}]


def set_mesh(mesh, colour, name="mesh", position=(0, 0, 0), rotation=(0, 0, 0), layer=None):
    """A child object drawing one of the set's shapes (kept off the named object, so its placement stays the
    stage's)."""
    obj = {"name": name, "position": list(position), "rotation": list(rotation),
           "components": mesh_components(mesh, colour)}
    if layer is not None:
        obj["layer"] = layer
    return obj


def pocket_links(lit, radius=0.8):
    """The ten links between neighbouring pockets ("Eff_Roulette_Link_00".."09", link i between pockets i and
    i + 1), lit or unlit: the stage shows the lit ones beside the won and bought pockets."""
    out = []
    for i in range(10):
        a = 2 * math.pi * (i + 0.5) / 10
        out.append({"name": "Eff_Roulette_Link_%02d" % i,
                    "position": [round(radius * math.sin(a), 4), -0.08, round(radius * math.cos(a), 4)],
                    "rotation": [0, round(math.degrees(a), 3), 0],
                    "children": [set_mesh("link", "link_on" if lit else "link_off")]})
    return out


def ring_segments(radius=0.8, count=20):
    """The ring under the pockets: `count` gold segments around the turntable."""
    out = []
    for i in range(count):
        a = 2 * math.pi * (i + 0.5) / count
        out.append(set_mesh("ring_segment", "ring", "RingSegment%02d" % i,
                            (round(radius * math.sin(a), 4), -0.12, round(radius * math.cos(a), 4)),
                            (0, round(math.degrees(a), 3), 0)))
    return out


def resources():
    res = [{"path": ATLAS, "atlas": {"padding": 2, "filter": "Bilinear", "mipmaps": False, "layerAtlas": True,
                                     "shader": "shaders/GUI3D_AlphaBlendBack.shader", "sprites": atlas_sprites()}}]
    res += [{"path": SET + "Mesh/" + name, "mesh": {"box": size}} for name, size in MESHES.items()]
    res += [material(name, colour) for name, colour in COLOURS.items()]
    # The set's pictures: plain white for the blended colours, the backdrop's dusk with a lighter horizon.
    png(os.path.join(ATLAS_DIR, "set_white.png"), 4, 4, lambda x, y: (255, 255, 255, 255))
    png(os.path.join(ATLAS_DIR, "set_backdrop.png"), 16, 64,
        lambda x, y: (int(24 + 40 * max(0, 1 - abs(y - 40) / 24)), int(16 + 20 * max(0, 1 - abs(y - 40) / 24)),
                      int(40 + 48 * max(0, 1 - abs(y - 40) / 24)), 255))
    glow_png("set_wisp", 32, 0.25, (255, 255, 255))
    glow_png("set_cloud", 32, 0.5, (255, 255, 255))
    burst_png("set_burst", 128)
    res += [{"path": SET + "Tex/white", "png": drawn("set_white")},
            {"path": SET + "Tex/backdrop", "png": drawn("set_backdrop")},
            {"path": SET + "Mesh/backdrop_quad", "mesh": {"quad": [8, 4]}},
            backdrop_material(),
            # The gauge's effects, drawn on the 2D layer in its units: the wisps, the rank's burst and the glow
            # riding the end of the fill.
            {"path": SET + "Tex/wisp", "png": drawn("set_wisp")},
            {"path": SET + "Tex/burst", "png": drawn("set_burst")},
            {"path": SET + "Tex/cloud", "png": drawn("set_cloud")},
            {"path": SET + "Mesh/neon_glow_quad", "mesh": {"quad": [0.66, 0.66]}},
            {"path": SET + "Mesh/cloud_puff", "mesh": {"quad": [0.7, 0.36]}},
            {"path": SET + "Mesh/wisp_quad", "mesh": {"quad": [28, 28]}},
            {"path": SET + "Mesh/burst_quad", "mesh": {"quad": [160, 160]}},
            {"path": SET + "Mesh/gauge_glow_quad", "mesh": {"quad": [56, 56]}},
            textured_material("wisp", "wisp", "#c0ffb0ff"),
            textured_material("burst", "burst"),
            *(textured_material(name, texture, colour) for name, (texture, colour) in GLOWS.items()),
            textured_material("gauge_glow", "wisp", "#fff0a0c0"),
            # The rare-drop flash: the burst grows out of nothing, flares and is gone in 0.6 s.
            {"path": SET + "Anim/RareDropFlash", "engineObject": {"class": "AnimationClip", "fields": {
                "m_ScaleCurves": [{"path": "Flash", "curve": {"m_Curve": [
                    [0, [0, 0, 0], [0, 0, 0], [0, 0, 0]], [0.15, [1.6, 1.6, 1.6], [0, 0, 0], [0, 0, 0]],
                    [0.35, [1.0, 1.0, 1.0], [0, 0, 0], [0, 0, 0]], [0.6, [0, 0, 0], [0, 0, 0], [0, 0, 0]]]}}]}}}]
    return res


def main():
    with open(PART, "w") as f:
        json.dump({"player": {"resources": resources()}}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
