#!/usr/bin/env python3
# Writes content/parts/custom_veyl_orbium.json: the veyl composition's orbium choice
# ("Prefabs/UI/Menu_Custom_VeylCompose_SelectOrbium") and its cell ("Prefabs/UI/UI_VeylComposeOrbiumItem"), built with
# the customisation screens' own pieces (make_custom_content.py, which this runs first) in the orbium list's layout.
# Places here are the ones the customisation road test taps and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_veyl_orbium.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (card_name, card_top, cell_components, CELL_H, CELL_W, LIST_H,  # noqa: E402
                                 LIST_W, UI, button, compact, label, list_view, node, ref,
                                 sort_key_window, sprite)

# ---- a cell: the orbium, its marks and the veyl it gives; covered when it cannot be the catalyst ---------------------
VO = "UI_VeylComposeOrbiumItem"
veyl_orbium_item = {"name": VO, "layer": UI, "components": cell_components(VO, "onClick_SelectOrbiumItem") + [
    {"class": VO, "fields": {
        "iconBg": ref(VO + "/IconBg", "UISprite"), "icon": ref(VO + "/Icon"), "isEquip": ref(VO + "/Equip"),
        "isProtect": ref(VO + "/Protect"), "isNew": ref(VO + "/New"), "protectFilter": ref(VO + "/Filter"),
        "rarity": ref(VO + "/Rarity", "UISprite"), "name": ref(VO + "/Name", "UILabel"),
        "level": ref(VO + "/Level", "UILabel"), "veylEffect": ref(VO + "/Effect", "UILabel"),
        "button": ref(VO, "UIButton")}}],
    "children": [
        *card_top(),
        card_name((0, -26), 24, 4, 16), label("Level", (0, -50), 190, 22, 4, 14),
        label("Effect", (0, -76), 190, 22, 4, 11),
        sprite("Filter", CELL_W - 10, CELL_H - 10, 8, colour="#000000a0", look="White", active=False)]}

# ---- the choice ------------------------------------------------------------------------------------------------------
SO = "Menu_Custom_VeylCompose_SelectOrbium"
SOC = "UI_Custom_VeylCompose_SelectOrbium"
select_orbium = {"name": SO, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": SOC, "fields": {
        "sort": ref(SO + "/Sort", "UILabel"), "scrollView": ref(SO + "/List"), "orbiumParent": ref(SO + "/List/Grid"),
        "feverParent": ref(SO + "/Fever"), "feverPosition": [0, 0, 0], "orbiumBoxParent": ref(SO + "/Box"),
        "orbiumBoxPosition": [0, 0, 0], "sortWindow": ref(SO + "/KeyWindow")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#24203aff", look="White"),
                 label("Caption", (-310, 110), 250, 30, 2, 20, key="Label_Menu_Custom_VeylCompose_HelpSelectOrbium"),
                 label("Sort", (-310, 84), 250, 20, 2, 13),
                 button("SortButton", (-310, 40), 200, 36, 2, SO, SOC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 # The list's own key window: one key, and favourites first.
                 button("SortKey", (-310, -4), 200, 36, 2, SO, SOC, "onClick_SortKey",
                        key="Label_Menu_Custom_Button_SortKey", size=14),
                 list_view("List", (140, 0), LIST_W, LIST_H, "OrbiumGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175)), node("Box", (200, 250)),
                 sort_key_window(SO, "UI_SelectOrbiumSortWindow", {
                     "sortTarget": ref(SO + "/List/Grid"),
                     "favoriteValue": ref(SO + "/KeyWindow/Favorite/Text", "UILabel")}, 4, "onClick_Favorite")]}

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (veyl_orbium_item, select_orbium)]
with open(os.path.join(HERE, "..", "parts", "custom_veyl_orbium.json"), "w") as f:
    f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
