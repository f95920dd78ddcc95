#!/usr/bin/env python3
"""Writes the older mission select's content: content/parts/old_select.json (the bundle "Old_Mission" with the
select's eight atlases under "Assets/ABResources/Old/Mission/", each drawn for the rectangle table the select
reads, and the scene "MissionSelect" carrying the select's controller) and the PNG sources under
content/oldselect/png/. Run it again after changing it; hand edits of the outputs are lost.
Run from anywhere: python3 content/oldselect/make_old_select.py"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(CONTENT, "hud"))
sys.path.insert(0, os.path.join(CONTENT, "old"))
sys.dont_write_bytecode = True
import make_old_screens as old  # noqa: E402  the older screens' block letters, colours and PNG writer

MISSION = "Assets/ABResources/Old/Mission/"
BUNDLE = "Old_Mission"

# The older screens' letters and digits, with the few more the select's captions use.
LETTERS = old.LETTERS
LETTERS.update({
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
})

# The rectangle tables of the select (x, y, width, height from the top-left corner), as the controller lists them.
BN000 = ([(0, 0, 368, 72), (0, 176, 336, 72), (0, 72, 288, 40), (0, 112, 232, 32), (0, 144, 184, 32),
          (0, 248, 280, 32), (0, 280, 224, 40), (224, 280, 8, 40), (184, 144, 168, 32), (288, 72, 32, 16)] +
         [(288 + 16 * i, 88, 16, 16) for i in range(5)] + [(288 + 16 * i, 104, 16, 16) for i in range(5)] +
         [(368, 24 * i, 128, 24) for i in range(9)] + [(0, 320, 336, 72)])
BOSS = ([(0, 0, 288, 136), (0, 160, 40, 24)] + [(40 + 24 * i, 160, 24, 24) for i in range(10)] +
        [(0, 184, 40, 24)] + [(40 + 24 * i, 184, 24, 24) for i in range(10)] +
        [(0, 208, 40, 16), (40, 208, 40, 16)] + [(24 * i, 136, 24, 24) for i in range(10)] +
        [(80, 208, 184, 24), (0, 232, 232, 24), (244, 232, 8, 24)])
ORBE = [(0, 0, 504, 40), (400, 40, 8, 40), (0, 40, 384, 56), (0, 96, 384, 56)]
DECK = ([(0, 0, 496, 112), (0, 112, 32, 32), (32, 112, 32, 32), (64, 112, 32, 32), (96, 112, 200, 32),
         (0, 144, 72, 24), (72, 144, 72, 24), (144, 144, 72, 24)] + [(216 + 16 * i, 144, 16, 24) for i in range(10)] +
        [(0, 168, 264, 8), (376, 112, 48, 72)] +
        [(x, 176, 24, 24) for x in (216, 0, 48, 24, 144, 168, 72, 120, 96, 192)])

DAYS = ["SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"]


def plate(w, h, fill, frame, text=None, ink="#ffffff", frame_w=3):
    return old.plate(w, h, fill, frame, text, ink, frame_w) if text is None or all(c in LETTERS for c in text) \
        else old.plate(w, h, fill, frame, None, ink, frame_w)


def arrow(w, h, colour):
    c = old.hexrgba(colour)
    clear = (0, 0, 0, 0)

    def px(x, y):
        # A left-pointing arrow head.
        return c if abs(y - h / 2) < (x + 1) * h / (2 * w) else clear
    return px


def atlas(name, w, h, looks):
    """One atlas: each (rectangle, pixel function) drawn at its place; the rest clear."""
    clear = (0, 0, 0, 0)

    def px(x, y):
        for (rx, ry, rw, rh), look in looks:
            if rx <= x < rx + rw and ry <= y < ry + rh:
                return look(x - rx, y - ry)
        return clear
    old.png(os.path.join(HERE, "png", name + ".png"), w, h, px)
    return {"path": MISSION + name + ".tga",
            "texture": {"file": "oldselect/png/" + name + ".png", "wrap": "Clamp", "filter": "Bilinear"}}


def bn000():
    r = BN000
    looks = [(r[0], plate(368, 72, "#203a68", "#8fb4ff", frame_w=4)),
             (r[1], plate(336, 72, "#e8eef8", "#5070a8", frame_w=4)),
             (r[2], plate(288, 40, "#a02828", "#ffd0d0", "RAID")),
             (r[3], plate(232, 32, "#287040", "#c0ffd0", "DAILY")),
             (r[4], plate(184, 32, "#284880", "#c0d8ff", "NORMAL")),
             (r[5], plate(280, 32, "#101828", "#ffc040", "MISSION SELECT", ink="#ffc040")),
             (r[6], plate(224, 40, "#101828", "#ffc040")),
             # The band is drawn over the banner's caption (piece 2 after piece 0): see-through, so the caption shows.
             (r[7], plate(8, 40, "#10182860", "#10182860", frame_w=0)),
             (r[8], plate(168, 32, "#c06000", "#ffe0a0", "LIMITED")),
             (r[9], plate(32, 16, "#404040", "#ffffff", "ST", frame_w=1))]
    for i in range(10):
        looks.append((r[10 + i], plate(16, 16, "#00000000", "#00000000", str(i), ink="#202020", frame_w=0)))
    for i, day in enumerate(DAYS):
        looks.append((r[20 + i], plate(128, 24, "#6040a0", "#e0d0ff", day, frame_w=2)))
    looks.append((r[27], plate(128, 24, "#c02020", "#ffffff", "NEW", frame_w=2)))
    looks.append((r[28], plate(128, 24, "#208040", "#ffffff", "CLEAR", frame_w=2)))
    looks.append((r[29], plate(336, 72, "#f0e8d8", "#a07840", frame_w=4)))
    return atlas("msn_bn000", 512, 512, looks)


def boss_st():
    r = BOSS
    looks = [(r[0], plate(288, 136, "#281818", "#e08080", frame_w=4)),
             (r[1], plate(40, 24, "#00000000", "#00000000", "LV", frame_w=0)),
             (r[12], plate(40, 24, "#00000000", "#00000000", "HP", frame_w=0)),
             (r[23], plate(40, 16, "#00000000", "#00000000", "WEAK", frame_w=0)),
             (r[24], plate(40, 16, "#00000000", "#00000000", "TOL", frame_w=0)),
             (r[35], plate(184, 24, "#c02020", "#ffffff", "BOSS", frame_w=2)),
             (r[36], plate(232, 24, "#000000", "#ffffff", frame_w=2)),
             (r[37], plate(8, 24, "#40e040", "#40e040", frame_w=0))]
    for i in range(10):
        looks.append((r[2 + i], plate(24, 24, "#00000000", "#00000000", str(i), frame_w=0)))
        looks.append((r[13 + i], plate(24, 24, "#00000000", "#00000000", str(i), frame_w=0)))
        looks.append((r[25 + i], plate(24, 24, "#4060a0", "#ffffff", str(i + 1)[-1], frame_w=1)))
    return atlas("boss_st", 512, 256, looks)


def orbe():
    r = ORBE
    looks = [(r[0], plate(504, 40, "#202840", "#80a0e0", "ORBIUM REVOLVER")),
             (r[1], plate(8, 40, "#202840", "#80a0e0", frame_w=0)),
             (r[2], plate(384, 56, "#c04010", "#ffd080", "MISSION START", frame_w=4)),
             (r[3], plate(384, 56, "#ff8030", "#ffffff", "MISSION START", frame_w=4))]
    return atlas("msn_orbe", 512, 256, looks)


def deck():
    r = DECK
    looks = [(r[0], plate(496, 112, "#202020", "#a0a0a0")), (r[19], arrow(48, 72, "#ffc040"))]
    return atlas("deck", 512, 256, looks)


def main():
    os.makedirs(os.path.join(HERE, "png"), exist_ok=True)
    assets = [
        bn000(),
        atlas("msn_bn001", 512, 256, [((0, 0, 368, 144), plate(368, 144, "#203a68", "#8fb4ff"))]),
        boss_st(),
        orbe(),
        deck(),
        atlas("msn_title001", 512, 256, [((0, 0, 400, 144), plate(400, 144, "#182848", "#8fb4ff", frame_w=4))]),
        atlas("msn_title_t001", 512, 64, [((0, 0, 374, 46), plate(374, 46, "#ffc040", "#101828", "MISSION",
                                                                     ink="#101828"))]),
        atlas("enemy_ic01", 128, 128, [((0, 0, 96, 96), plate(96, 96, "#803030", "#ffffff", "BOSS"))]),
    ]
    out = {
        "bundles": [{"name": BUNDLE, "version": 1, "assets": assets}],
        "sceneBundles": [{"scene": "MissionSelect", "version": 2,
                          "objects": [{"name": "MissionSelect", "components": [{"class": "cMissionSelect"}]}]}],
    }
    with open(os.path.join(CONTENT, "parts", "old_select.json"), "w") as f:
        json.dump(out, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
