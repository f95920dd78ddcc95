#!/usr/bin/env python3
# Writes content/parts/custom_sources.json: the material sources screen ("Prefabs/UI/Menu_Custom_Material_WayOfTaken")
# and its entry ("UI_MaterialWayOfTakenItem"), built with the customisation screens' own pieces
# (make_custom_content.py, which this runs first). Places here are the ones the customisation road test taps and its
# frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_sources.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import UI, button, compact, label, list_view, node, ref, sprite, sprite_comp  # noqa: E402

# ---- a source: the two dropping enemies, the mission's category, chapter, name, stamina and the to-mission button --
# Each enemy has a big frame (a boss) and a small one (any other enemy) at one place; the row shows one of them.
SI = "UI_MaterialWayOfTakenItem"
ENTRY_W, ENTRY_H = 600, 80


def enemy(side, x):
    return node(side, (x, 0), [], [sprite("Frame", 66, 66, 2, look="icon_bg1"),
                                    sprite("Big", 60, 60, 3, look="empty"),
                                    sprite("Small", 44, 44, 3, look="empty")])


source_item = {"name": SI, "layer": UI, "components": [
    sprite_comp("Frame", ENTRY_W, ENTRY_H - 6, 1), "UIDragScrollView",
    {"class": SI, "fields": {"leftIconBig": ref(SI + "/Left/Big"), "leftIconSmall": ref(SI + "/Left/Small"),
                             "rightIconBig": ref(SI + "/Right/Big"), "rightIconSmall": ref(SI + "/Right/Small"),
                             "missionCategory": ref(SI + "/Category", "UILabel"),
                             "chapterName": ref(SI + "/Chapter", "UILabel"),
                             "missionName": ref(SI + "/Mission", "UILabel"),
                             "gasoline": ref(SI + "/Gasoline/Value", "UILabel"),
                             "toMissionButton": ref(SI + "/ToMission", "UIButton")}}],
    "children": [enemy("Left", -258), enemy("Right", -186),
                 label("Category", (-50, 23), 160, 18, 3, 13, colour="#ffd060ff"),
                 label("Chapter", (-50, 4), 160, 20, 3, 13),
                 label("Mission", (-50, -20), 160, 24, 3, 16),
                 node("Gasoline", (110, 0), [], [label("Caption", (0, 18), 90, 18, 3, 12,
                                                       key="Label_UI_MaterialWayOfTakenItem_Gasoline"),
                                                 label("Value", (0, -10), 90, 24, 3, 18)]),
                 button("ToMission", (220, 0), 140, 56, 3, SI, SI, "onClick_ToMission",
                        key="Label_UI_MaterialWayOfTakenItem_ToMission", size=15)]}

# ---- the screen ---------------------------------------------------------------------------------------------------
WT = "Menu_Custom_Material_WayOfTaken"
WTC = "UI_Custom_Material_WayOfTaken"
way_of_taken = {"name": WT, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": WTC, "fields": {
        "icon": ref(WT + "/Material/Icon"), "iconBackground": ref(WT + "/Material/IconBg", "UISprite"),
        "rarity": ref(WT + "/Material/Rarity", "UISprite"), "name": ref(WT + "/Material/Name", "UILabel"),
        "type": ref(WT + "/Material/Type", "UILabel"), "count": ref(WT + "/Material/Count", "UILabel"),
        "scrollView": ref(WT + "/List"), "parent": ref(WT + "/List/Grid")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a3aff", look="White"),
                 node("Material", (-330, 60), [], [
                     sprite("Plate", 200, 300, 1, (0, -30), look="Frame"),
                     sprite("IconBg", 96, 96, 2, (0, 60), look="icon_bg1"),
                     sprite("Icon", 84, 84, 3, (0, 60), look="empty"),
                     sprite("Rarity", 50, 10, 4, (0, 4), look="ic_star03"),
                     label("Name", (0, -24), 180, 26, 3, 17), label("Type", (0, -54), 180, 22, 3, 13),
                     label("Count", (0, -84), 180, 22, 3, 15)]),
                 list_view("List", (110, 0), 620, 420, "UIGrid", 1, ENTRY_W, ENTRY_H)]}

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (way_of_taken, source_item)]
with open(os.path.join(HERE, "..", "parts", "custom_sources.json"), "w") as f:
    f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
