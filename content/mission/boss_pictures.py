"""The bosses' pictures of the mission page's enemy tab: one drawn picture per boss the fixture missions field, of the
boss's own kind (a rider on a bike, a tank, a robot, a beast, a flyer, a dragon, a caster, a winged raider) in the
boss's colour, on a dusk ground under a thin frame. The large form the boss row loads ("iBoss1NNNL", NNN the boss's
number) is drawn 96 x 64, the shape of the row's picture box, so it is not stretched. make_mission_content.py writes
the pictures (content/mission/bosses/) and their bundles."""

import colorsys
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "skit"))
sys.dont_write_bytecode = True
from make_skit_content import Canvas, mix, shade  # noqa: E402  the story chat's drawing canvas

W, H = 96, 64
LINE = (20, 16, 24, 255)

# A boss's kind from its English name.
KINDS = [("Tank", "tank"), ("Robot", "robot"), ("Machine", "robot"), ("Behemoth", "beast"), ("Beast", "beast"),
         ("Flyer", "flyer"), ("Dragon", "dragon"), ("Winged", "winged"), ("Drainer", "winged"), ("Caster", "caster"),
         ("Caller", "caster"), ("Speaker", "caster"), ("Demon", "caster")]


def kind_of(name):
    for word, kind in KINDS:
        if word in name:
            return kind
    return "rider"  # the riders, runners and the harbour's warden


def colour_of(number):
    # Hues spread by the golden angle over the boss numbers, so neighbours differ.
    r, g, b = colorsys.hsv_to_rgb((number * 0.381966) % 1.0, 0.65, 0.9)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def outlined(c, draw):
    # The shape in the outline colour a pixel out on every side, then in its own colour.
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        draw(dx, dy, LINE)
    draw(0, 0, None)


def poly(c, pts, colour):
    outlined(c, lambda dx, dy, k: c.polygon([(x + dx, y + dy) for x, y in pts], k or colour))


def oval(c, cx, cy, rx, ry, colour):
    outlined(c, lambda dx, dy, k: c.ellipse(cx + dx, cy + dy, rx, ry, k or colour))


def wheel(c, cx, cy, r):
    oval(c, cx, cy, r, r, (50, 50, 60, 255))
    c.ellipse(cx, cy, r * 0.45, r * 0.45, (170, 170, 180, 255))


def rider(c, body, dark):
    wheel(c, 26, 50, 9)
    wheel(c, 70, 50, 9)
    poly(c, [(24, 48), (40, 36), (64, 36), (74, 48), (60, 46), (40, 46)], dark)
    poly(c, [(38, 36), (46, 18), (56, 18), (60, 36)], body)
    oval(c, 52, 13, 7, 7, body)
    c.rect(50, 10, 58, 14, (220, 230, 240, 255))
    c.line(58, 24, 70, 32, 3, body)


def tank(c, body, dark):
    poly(c, [(12, 44), (84, 44), (88, 56), (8, 56)], (60, 60, 66, 255))
    for x in range(18, 82, 12):
        c.ellipse(x, 50, 4, 4, (140, 140, 150, 255))
    poly(c, [(16, 32), (80, 32), (84, 44), (12, 44)], body)
    poly(c, [(32, 20), (62, 20), (66, 32), (28, 32)], dark)
    c.line(62, 25, 90, 21, 4, dark)


def robot(c, body, dark):
    poly(c, [(34, 22), (62, 22), (64, 46), (32, 46)], body)
    poly(c, [(38, 8), (58, 8), (58, 21), (38, 21)], dark)
    c.rect(42, 12, 54, 16, (255, 90, 80, 255))
    for x0, x1 in ((22, 33), (63, 74)):
        poly(c, [(x0, 24), (x1, 24), (x1, 42), (x0, 42)], dark)
    for x0, x1 in ((35, 45), (51, 61)):
        poly(c, [(x0, 46), (x1, 46), (x1, 60), (x0, 60)], dark)


def beast(c, body, dark):
    oval(c, 46, 38, 28, 15, body)
    for x in (26, 40, 54, 66):
        poly(c, [(x - 4, 46), (x + 4, 46), (x + 4, 60), (x - 4, 60)], dark)
    oval(c, 76, 30, 12, 10, body)
    poly(c, [(80, 22), (90, 8), (86, 24)], (240, 230, 200, 255))
    poly(c, [(72, 22), (74, 8), (78, 22)], (240, 230, 200, 255))
    c.ellipse(80, 28, 2, 2, (255, 220, 60, 255))


def flyer(c, body, dark):
    oval(c, 48, 36, 38, 9, body)
    oval(c, 48, 28, 16, 10, dark)
    c.ellipse(48, 26, 9, 5, (160, 220, 255, 255))
    for x in (22, 38, 58, 74):
        c.ellipse(x, 38, 3, 2, (255, 240, 150, 255))
    c.polygon([(40, 45), (56, 45), (62, 60), (34, 60)], (255, 240, 150, 90))


def dragon(c, body, dark):
    poly(c, [(40, 30), (14, 6), (24, 28), (6, 26), (34, 40)], dark)
    poly(c, [(56, 30), (82, 6), (72, 28), (90, 26), (62, 40)], dark)
    oval(c, 48, 40, 16, 12, body)
    poly(c, [(42, 34), (50, 14), (58, 18), (54, 34)], body)
    oval(c, 56, 14, 9, 6, body)
    c.ellipse(58, 12, 2, 2, (255, 220, 60, 255))
    poly(c, [(40, 48), (20, 58), (36, 50)], body)


def caster(c, body, dark):
    poly(c, [(48, 14), (70, 60), (26, 60)], body)
    oval(c, 48, 14, 8, 8, (230, 200, 180, 255))
    poly(c, [(36, 10), (48, -6), (60, 10)], dark)
    c.line(72, 10, 66, 60, 3, (150, 110, 70, 255))
    c.ellipse(72, 9, 6, 6, (255, 255, 255, 200))
    c.ellipse(72, 9, 4, 4, mix(body, (255, 255, 255, 255), 0.5))


def winged(c, body, dark):
    poly(c, [(44, 30), (6, 12), (16, 30), (4, 40), (40, 40)], body)
    poly(c, [(52, 30), (90, 12), (80, 30), (92, 40), (56, 40)], body)
    oval(c, 48, 34, 9, 14, dark)
    oval(c, 48, 18, 7, 7, dark)
    c.ellipse(45, 17, 2, 2, (255, 80, 80, 255))
    c.ellipse(51, 17, 2, 2, (255, 80, 80, 255))


DRAW = {"rider": rider, "tank": tank, "robot": robot, "beast": beast, "flyer": flyer, "dragon": dragon,
        "caster": caster, "winged": winged}


def what_it_leaves(c, name):
    # The riders' own weapons, behind them on the road or in hand: caltrops, mines, a blade, a gun.
    steel = (200, 205, 215, 255)
    if "Caltrop" in name:
        for x in (6, 13, 20):
            poly(c, [(x - 3, 60), (x, 54), (x + 3, 60)], steel)
    elif "Mine" in name:
        for x in (8, 18):
            oval(c, x, 58, 4, 3, (70, 70, 80, 255))
            c.ellipse(x, 56, 1, 1, (255, 60, 60, 255))
    elif "Blade" in name or "Sword" in name:
        c.line(60, 26, 84, 8, 3, steel)
    elif "Gun" in name:
        c.line(60, 26, 80, 26, 4, (60, 60, 70, 255))


def dusk(w, h, body):
    """The pictures' ground: a dusk sky tinted with the body's colour over a dark road strip 10 pixels high."""
    c = Canvas(w, h)
    c.vgradient(0, 0, w, h, mix((40, 44, 70, 255), body, 0.15), (16, 18, 30, 255))
    c.rect(0, h - 10, w, h, (30, 26, 30, 255))
    return c


def frame(c):
    """The thin light frame round a picture's edge."""
    for x0, y0, x1, y1 in ((0, 0, c.w, 2), (0, c.h - 2, c.w, c.h), (0, 0, 2, c.h), (c.w - 2, 0, c.w, c.h)):
        c.rect(x0, y0, x1, y1, (230, 230, 240, 255))


def picture(number, name):
    body = colour_of(number)
    c = dusk(W, H, body)
    DRAW[kind_of(name)](c, body, shade(body, 0.55))
    what_it_leaves(c, name)
    frame(c)
    return c


def square(number, name):
    """The square form of a boss's picture (a raid's boss row, a goal line's icon: square boxes): the same figure on a
    W x W ground, standing on its road strip, so the square box does not squeeze it."""
    body = colour_of(number)
    figure = Canvas(W, H)
    DRAW[kind_of(name)](figure, body, shade(body, 0.55))
    what_it_leaves(figure, name)
    c = dusk(W, W, body)
    for y in range(H):
        for x in range(W):
            i = (y * W + x) * 4
            if figure.px[i + 3]:
                c.blend(x, y + W - H, tuple(figure.px[i:i + 4]))
    frame(c)
    return c


def asset_name(number):
    """The boss row's asset name; the picture is its large form, this name with "L" after it."""
    return "iBoss1%03d" % int(number)


def write(bosses, folder):
    """Draws each (number, English name) into `folder`; answers the bundles that carry them."""
    bundles = []
    for number, name in bosses:
        file = asset_name(number) + "L"
        picture(int(number), name).save(os.path.join(folder, file + ".png"))
        bundles.append(picture_bundle(file, "Boss", "bosses"))
    return bundles


def picture_bundle(file, kind, folder):
    """The icon bundle `file` of a drawn picture: its atlas prefab under the icons of `kind`, one sprite from
    content/mission/`folder`/`file`.png."""
    return {"name": file, "version": 1, "assets": [
        {"path": "Assets/ABResources/Icon/%s/%s.prefab" % (kind, file), "main": True, "atlas": {
            "padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader",
            "sprites": [{"name": file, "image": "mission/%s/%s.png" % (folder, file)}]}}]}
