#!/usr/bin/env python3
"""Writes the paid roulettes the test game server spins (content/fixtures/charge_roulettes.json).

Each roulette: its id, gem price, ticket item (0 for none), whether it has started, its prize records (10 to 30,
each naming a pocket 0 to 9) and the pocket its spin hits. The prizes are the game's own: the soft currency (type 1),
gems (type 2) and ingredients (type 7) by id, with their localisation keys."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "fixtures", "charge_roulettes.json")


def prize(pocket, kind, item_id, count, rarity, name):
    return {
        "item_id": str(item_id),
        "type": kind,
        "count": count,
        "rarity": rarity,
        "icon_background": 0,
        "name": name,
        "level": 1,
        "composition_count": 0,
        "pocket": pocket,
    }


def pockets(total, seed):
    rows = []
    for n in range(total):
        pocket = n % 10
        kind = (1, 2, 7)[(n + seed) % 3]
        if kind == 1:
            rows.append(prize(pocket, 1, 0, 500 * (pocket + 1), 1, "Label_Filter_Item_Kor"))
        elif kind == 2:
            rows.append(prize(pocket, 2, 0, 5 + pocket, 2, "Label_Filter_Item_Gem"))
        else:
            rows.append(prize(pocket, 7, 20 + pocket, 1 + n // 10, 3, "Roulette_Prize_Ingredient_%02d" % pocket))
    return rows


def main():
    roulettes = [
        {"id": "1", "gem": 10, "ticket_id": "0", "started": 1, "hit_pocket": 3, "is_rare": 1,
         "hit_roulette_name": "", "reward": pockets(12, 0)},
        {"id": "2", "gem": 15, "ticket_id": "9001", "started": 1, "hit_pocket": 7, "is_rare": 2,
         "hit_roulette_name": "", "reward": pockets(30, 1)},
        {"id": "3", "gem": 30, "ticket_id": "0", "started": 0, "hit_pocket": 0, "is_rare": 0,
         "hit_roulette_name": "", "reward": pockets(10, 2)},
    ]
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(roulettes, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
