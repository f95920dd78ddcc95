#!/usr/bin/env python3
"""Writes the duel scene's "UI Root" into content/parts/duel.json: the UI kit's root over the duel with its event
camera, the menus' message box, and the gem shop "Menu_Shop_Jem" the lose view opens from the continue offer's Shop
button (found through the 2D registry `mbLoomObjects`, hidden until then) - the same objects the roulette scenes
hold (content/roulette/roulette_menu.py) - and the raid ranking window "UI_RaidRankingWindow" the result shows after
a raid battle (registered there too, hidden until then). Run it after make_shop_content.py, as the roulette's
content is, and after make_event_content.py (the window is read from its part)."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "roulette"))
from roulette_menu import ROOT, _placed, _resources, menus_root  # noqa: E402
sys.path.insert(0, os.path.join(HERE, ".."))
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button

PARTS = os.path.join(HERE, "..", "parts", "duel.json")
EVENTS = os.path.join(HERE, "..", "parts", "events.json")
RAID_RANKING = "UI_RaidRankingWindow"


def main():
    with open(PARTS, encoding="utf-8") as f:
        doc = json.load(f)
    objects = doc["player"]["levels"]["Duel"]
    index = next(i for i, o in enumerate(objects) if o["name"] == ROOT)
    window = _placed(_resources(EVENTS)["Prefabs/UI/" + RAID_RANKING], RAID_RANKING, False)
    objects[index] = menus_root(("Menu_Shop_Jem",), [window], (RAID_RANKING,))
    with open(PARTS, "w", encoding="utf-8") as f:
        json.dump(with_button_sounds(doc), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
