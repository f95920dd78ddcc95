#!/usr/bin/env python3
# Writes content/parts/custom_weapon_create.json: the weapon creation ("Prefabs/UI/Menu_Custom_Weapon_CreateList",
# the designs; "Menu_Custom_Weapon_Create", one design's creation; "DirectionCreateWeapon", its presentation;
# "Menu_Custom_Weapon_ResultCreate", its result) and decomposition ("Menu_Custom_Weapon_Decomposition",
# "Menu_Custom_Weapon_ResultDecomposition") built with the customisation screens' own pieces
# (make_custom_content.py), and the designs the player may make (content/fixtures/custom_unlock_weapons.json, the test
# game server's "unlock_weapon" table). Places here are the ones the customisation road test taps and its frame
# checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_weapon_create.py
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (create_screen, CELL_H, CELL_W, LIST_H, LIST_W, UI,  # noqa: E402
                                 button, compact, label, list_view, node, ref, result_screen, spent_slot,
                                 spent_slot_fields, sprite, weapon_model_stage)

# ---- the designs ------------------------------------------------------------------------------------------------------
WCL = "Menu_Custom_Weapon_CreateList"
WCLC = "UI_Custom_Weapon_CreateList"
create_list = {"name": WCL, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": WCLC, "fields": {
        "scrollView": ref(WCL + "/List"), "parent": ref(WCL + "/List/Grid"),
        "sortLabel": ref(WCL + "/Sort", "UILabel"), "filterLabel": ref(WCL + "/Filter/Text", "UILabel"),
        "feverParent": ref(WCL + "/Fever"), "feverPosition": [0, 0, 0]}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a2c1cff", look="White"),
                 label("Caption", (-310, 110), 250, 30, 2, 22, key="Label_Menu_Custom_Weapon_CreateList_Caption"),
                 label("Sort", (-310, 84), 250, 20, 2, 13),
                 button("Filter", (-310, 50), 200, 36, 2, WCL, WCLC, "onClick_Filter",
                        children=[label("Text", (0, 0), 190, 28, 3, 13)]),
                 button("SortButton", (-310, 8), 200, 36, 2, WCL, WCLC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 list_view("List", (140, 0), LIST_W, LIST_H, "UnlockWeaponGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175))]}

# ---- one design's creation --------------------------------------------------------------------------------------------
WC = "Menu_Custom_Weapon_Create"
WCC = "UI_Custom_Weapon_Create"
weapon_create = create_screen(WC, WCC, "weapon", "#3a2c1cff", success_text="-")

# The presentation: the new weapon's model at the left, the recipe's materials at the right (two lines of three, one
# slot per material a recipe may hold), over the plain or the great-success plate.
DCW = "DirectionCreateWeapon"
SLOTS = 6
direction = {"name": DCW, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 61}},
    {"class": DCW, "fields": {
        "success": [ref(DCW + "/Plain"), ref(DCW + "/PlainCaption")],
        "greatSuccess": [ref(DCW + "/Great"), ref(DCW + "/GreatCaption")],
        **spent_slot_fields(DCW, SLOTS),
        "createWeaponParent": ref(DCW + "/Stage/Weapon")}}],
    "children": [sprite("Plain", 700, 320, 0, colour="#ffe0c8ff", look="White"),
                 sprite("Great", 700, 320, 0, colour="#ffd860ff", look="White", active=False),
                 label("PlainCaption", (0, 124), 600, 40, 2, 32, key="Label_DirectionCreateWeapon_Success",
                       colour="#482010ff"),
                 label("GreatCaption", (0, 124), 600, 40, 2, 32, key="Label_Common_GreatSuccess",
                       colour="#a02000ff", active=False),
                 weapon_model_stage(-1.2, -0.25)] +
                [spent_slot(i, (20 + 110 * (i % 3), 20 - 100 * (i // 3))) for i in range(SLOTS)]}

WRC = "Menu_Custom_Weapon_ResultCreate"
result = result_screen(WRC, "UI_Custom_Weapon_ResultCreate", "#3a2c2cff", "weaponStatusParent")

# ---- the decomposition and its result ---------------------------------------------------------------------------------
WD = "Menu_Custom_Weapon_Decomposition"
WDC = "UI_Custom_Weapon_Decomposition"
decomposition = {"name": WD, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": WDC, "fields": {
        "weaponStatusParent": ref(WD + "/Status"), "materialParent": ref(WD + "/Materials"),
        "buttonDecomposition": ref(WD + "/Execute", "UIButton"), "buttonState": ref(WD + "/State"),
        "buttonStateLabel": ref(WD + "/State/Text", "UILabel")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a2c1cff", look="White"),
        node("Status", (-230, 0)),
        label("Caption", (200, 150), 360, 28, 3, 20, key="Label_Menu_Custom_Weapon_Decomposition_Caption"),
        label("Gives", (200, 110), 360, 22, 3, 15, key="Label_Menu_Custom_Bike_Decomposition_Gives"),
        node("Materials", (42, 20), [{"class": "UIGrid", "fields": {"maxPerLine": 4, "cellWidth": 105,
                                                                     "cellHeight": 130}}]),
        button("Execute", (270, -170), 240, 56, 3, WD, WDC, "onClick_Execute",
               key="Label_Menu_Custom_Weapon_Decomposition_Execute", colour="#c05050ff", size=18),
        node("State", (270, -120), [], [sprite("Back", 240, 30, 5, colour="#000000b0", look="White"),
                                        label("Text", (0, 0), 230, 24, 6, 14)], active=False)]}
WRD = "Menu_Custom_Weapon_ResultDecomposition"
WRDC = "UI_Custom_Weapon_ResultDecomposition"
result_decomposition = {"name": WRD, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": WRDC, "fields": {"success": ref(WRD + "/Success"), "resultMessage": ref(WRD + "/Message", "UILabel"),
                              "scrollView": ref(WRD + "/List"), "parent": ref(WRD + "/List/Grid")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a2c1cff", look="White"),
                 label("Caption", (0, 170), 500, 34, 2, 26,
                       key="Label_Menu_Custom_Weapon_ResultDecomposition_Caption"),
                 label("Message", (0, 130), 700, 30, 2, 18),
                 label("Success", (0, 96), 300, 30, 2, 22, key="Label_Common_GreatSuccess", colour="#ffb040ff",
                       active=False),
                 list_view("List", (0, -10), 640, 140, "UIGrid", 4, 160, 140),
                 button("Confirm", (0, -160), 240, 56, 2, WRD, WRDC, "onClick_Confirm", key="Label_MessageBox_Ok")]}

# ---- the designs the player may make: one payable, one closed ----------------------------------------------------------
# (id, weapon kind, name key, rarity, create cost, open, great-success rate, icon, [(material item id, count)]). The
# kinds are model ids (those of weapons 104 and 103), so the result screen shows the made weapon's model.
DESIGNS = [(801, 6, 6104, 2, 1200, True, 30, "iWeapon0104", [(301, 2), (302, 5)]),
           (802, 4, 6103, 6, 60000, False, 10, "iWeapon0103", [(303, 3), (304, 1)])]
MATERIAL_LOOKS = {301: ("iMaterial301", 2), 302: ("iMaterial302", 1), 303: ("iMaterial303", 4),
                  304: ("iMaterial304", 5)}
designs = []
for (i, kind, name, rarity, cost, open_, great, icon, materials) in DESIGNS:
    designs.append({
        "id": i, "weapon_id": kind, "sort": i - 790, "name": name, "rarity": rarity, "level": 1, "limit_level": 30,
        "attack_base": 80 + 10 * rarity, "attacking_count": 2, "attacking_speed": 10, "is_join_1": True,
        "is_join_3": False, "is_create": open_, "create_cost": cost, "asset_bundle_name": icon,
        "orbium_performance_1": 10, "orbium_performance_2": 20, "orbium_performance_3": 30, "orbium_performance_4": 40,
        "orbium_release_1": True, "orbium_release_2": False, "orbium_release_3": False, "orbium_release_4": False,
        "relesable_orbium_num": 2, "unlock_orbium_slot_num": 1, "anti_enemy_info": [], "weapon_skill_info": [],
        "materials": [{"item_id": m, "count": c, "asset_bundle_name": MATERIAL_LOOKS[m][0],
                       "rarity": MATERIAL_LOOKS[m][1]} for m, c in materials],
        "great_success_prob": great})

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (create_list, weapon_create, direction, result, decomposition, result_decomposition)]
with open(os.path.join(HERE, "..", "parts", "custom_weapon_create.json"), "w") as f:
    f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
with open(os.path.join(HERE, "..", "fixtures", "custom_unlock_weapons.json"), "w") as f:
    json.dump(designs, f, indent=2)
    f.write("\n")
