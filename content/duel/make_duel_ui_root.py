#!/usr/bin/env python3
"""Writes the duel scene's "UI Root" into content/parts/duel.json: the UI kit's root over the duel with its event
camera, the menus' message box, and the gem shop "Menu_Shop_Jem" the lose view opens from the continue offer's Shop
button (found through the 2D registry `mbLoomObjects`, hidden until then) - the same objects the roulette scenes
hold (content/roulette/roulette_menu.py). Run it after make_shop_content.py, as the roulette's content is."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "roulette"))
from roulette_menu import ROOT, menus_root  # noqa: E402

PARTS = os.path.join(HERE, "..", "parts", "duel.json")


def main():
    with open(PARTS, encoding="utf-8") as f:
        doc = json.load(f)
    objects = doc["player"]["levels"]["Duel"]
    index = next(i for i, o in enumerate(objects) if o["name"] == ROOT)
    objects[index] = menus_root(("Menu_Shop_Jem",))
    with open(PARTS, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
