#!/usr/bin/env python3
"""Writes the roulettes' content: the scenes "Roulette" and "ChargeRoulette" (content/parts/roulette.json) and the
paid roulettes the test game server spins (content/fixtures/charge_roulettes.json).

Both scenes hold the scene driver (mbRouletteManager, m_ChargeMode set for the paid roulette), "UI Root" with the 2D
object registry, the sound store "RouletteAudio", the carried-over result object "ForRouletteObject" and the 3D set
("Eff_Roulette_ALL", "Eff_Roulette_ALL_itudemo" for the paid roulette) with its camera, turntable, stop button,
searchlights, launch pad, the prize cards' flash and the bonus cursor, named as the roulette's stage looks them up.

Each roulette: its id, gem price, ticket item (0 for none), whether it has started, its prize records (10 to 30,
each naming a pocket 0 to 9) and the pocket its spin hits. The prizes are the game's own: the soft currency (type 1),
gems (type 2) and ingredients (type 7) by id, with their localisation keys."""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "fixtures", "charge_roulettes.json")
PARTS = os.path.join(HERE, "..", "parts", "roulette.json")


def roulette_set(name):
    pillars = [{"name": "Eff_Roulette_pillar%02d" % i,
                "position": [round(0.8 * math.sin(i * 0.6283185), 4), 0,
                             round(0.8 * math.cos(i * 0.6283185), 4)]} for i in range(10)]
    return {"name": name, "children": [
        {"name": "RouletteCamera", "position": [0, 1.6, -2.4], "rotation": [30, 0, 0],
         "components": [{"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#201830ff",
                                                       "field of view": 45, "near clip plane": 0.1,
                                                       "far clip plane": 100, "m_CullingMask": 4294967263}}]},
        {"name": "RouletteTurnTable", "children": [
            {"name": "pos_Roulette_pillar_00", "children": pillars}]},
        {"name": "Eff_Roulette_buttonON", "position": [0, 0.2, -1.0]},
        {"name": "Eff_Roulette_buttonOFF", "position": [0, 0.2, -1.0]},
        {"name": "pos_Serchlight_ALL_00"},
        {"name": "Eff_LaunchPad_01"},
        {"name": "RareDropBonusItem"},
        # The prize cards' flash: each card keeps a copy and lets it off where the card opens or closes.
        {"name": "pos_bonusItem_Hide_00"},
        {"name": "pos_Roulette_bonuslight_01", "position": [0, 1.2, 0]},
    ]}


def scene(charge):
    return [
        {"name": "mbRouletteManager",
         "components": [{"class": "Tovrin1.Duel.mbRouletteManager", "fields": {"m_ChargeMode": charge}}]},
        {"name": "UI Root", "layer": "UI", "components": ["Tovrin1.Duel.mbLoomObjects"]},
        {"name": "RouletteAudio", "components": ["Tovrin1.Common.mbAudioStore"]},
        {"name": "ForRouletteObject"},
        roulette_set("Eff_Roulette_ALL_itudemo" if charge else "Eff_Roulette_ALL"),
        {"name": "Light", "rotation": [50, -30, 0], "components": [{"class": "Light", "fields": {"m_Type": 1}}]},
    ]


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
        {"id": "101", "gem": 10, "ticket_id": "0", "started": 1, "hit_pocket": 3, "is_rare": 1,
         "hit_roulette_name": "", "reward": pockets(12, 0)},
        {"id": "102", "gem": 15, "ticket_id": "9001", "started": 1, "hit_pocket": 7, "is_rare": 2,
         "hit_roulette_name": "", "reward": pockets(30, 1)},
        {"id": "103", "gem": 30, "ticket_id": "0", "started": 0, "hit_pocket": 0, "is_rare": 0,
         "hit_roulette_name": "", "reward": pockets(10, 2)},
    ]
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(roulettes, f, indent=1, ensure_ascii=False)
        f.write("\n")
    parts = {"player": {"levels": {"Roulette": scene(False), "ChargeRoulette": scene(True)}}}
    with open(PARTS, "w", encoding="utf-8") as f:
        json.dump(parts, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
