#!/usr/bin/env python3
# Writes content/parts/custom_equipment.json: the window of newly usable equipment ("Prefabs/UI/CustomEquipment",
# which content/menu/make_menu_scene.py places under the menus' pop-ups: a dimmed cover, the plate, its caption, the
# scrolled list of entries on a CustomEquipmentGrid and the close button) and its entry
# ("Prefabs/UI/UI_CustomEquipmentItem": icon, marks, name, level, key value, the composition badges, the create or
# strengthen text and the grey cover shown when Kor is short). Built with the customisation screens' own pieces
# (make_custom_content.py, which this runs first). Places here are the ones the customisation road test taps and its
# frame checks expect; change both together; run content/menu/make_menu_scene.py after this.
# Run from the repository root: python3 content/custom/make_custom_equipment.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import UI, button, compact, label, node, ref, sprite, sprite_comp  # noqa: E402

ENTRY_W, ENTRY_H = 600, 90

# ---- the entry ----------------------------------------------------------------------------------------------------
CI = "UI_CustomEquipmentItem"
entry = {"name": CI, "layer": UI, "components": [
    sprite_comp("Frame", ENTRY_W - 10, ENTRY_H - 8, 1),
    {"class": "BoxCollider", "fields": {"m_Size": [ENTRY_W - 10, ENTRY_H - 8, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": {"object": CI, "component": CI},
                                                  "mMethodName": "onClick_Item"}]}},
    "UIDragScrollView",
    {"class": CI, "fields": {
        "filterObject": ref(CI + "/Filter"), "icon": ref(CI + "/Icon"), "iconBg": ref(CI + "/IconBg", "UISprite"),
        "newObject": ref(CI + "/New"), "equipObject": ref(CI + "/Equip"), "favoriteObject": ref(CI + "/Protect"),
        "isAntiEnemy": ref(CI + "/AntiEnemyMark"), "rarity": ref(CI + "/Rarity", "UISprite"),
        "name": ref(CI + "/Name", "UILabel"), "level": ref(CI + "/Level", "UILabel"),
        "parameterLabel": ref(CI + "/Parameter/Caption", "UILabel"),
        "parameterValue": ref(CI + "/Parameter/Value", "UILabel"),
        "overLimitObject": ref(CI + "/OverLimit"), "overLimitLabel": ref(CI + "/OverLimit/Text", "UILabel"),
        "veylCompositionObject": ref(CI + "/Veyl"), "veylCompositionLabel": ref(CI + "/Veyl/Text", "UILabel"),
        "customTypeLabel": ref(CI + "/CustomType", "UILabel")}}], "children": [
    sprite("IconBg", 66, 66, 2, (-250, 0), look="icon_bg1"),
    sprite("Icon", 58, 58, 3, (-250, 0), look="empty"),
    sprite("Rarity", 44, 8, 4, (-250, -34), look="ic_star05"),
    sprite("Equip", 26, 10, 4, (-226, 30), colour="#40c0ffff", look="White", active=False),
    sprite("Protect", 10, 10, 4, (-206, 30), colour="#ffd040ff", look="White", active=False),
    sprite("New", 26, 10, 4, (-274, 30), look="TagNew", active=False),
    sprite("AntiEnemyMark", 14, 14, 4, (-280, -10), look="anti_enemy", active=False),
    label("Name", (-100, 20), 200, 26, 3, 16),
    label("Level", (-100, -12), 200, 22, 3, 14),
    node("Parameter", (120, 20), [], [label("Caption", (-40, 0), 110, 22, 3, 13),
                                     label("Value", (50, 0), 80, 22, 3, 15)]),
    node("OverLimit", (80, -14), [], [label("Text", (0, 0), 90, 20, 3, 12, colour="#ffd080ff")], active=False),
    node("Veyl", (165, -14), [], [label("Text", (0, 0), 90, 20, 3, 12, colour="#c0a0ffff")], active=False),
    label("CustomType", (240, 0), 90, 30, 3, 16, colour="#80ff80ff"),
    sprite("Filter", ENTRY_W - 10, ENTRY_H - 8, 6, colour="#000000a0", look="White", active=False)]}

# ---- the window ---------------------------------------------------------------------------------------------------
CE = "CustomEquipment"
LIST_H = 3 * ENTRY_H
window = {"name": CE, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 34}},
    {"class": "Tovrin1.Custom.CustomEquipment", "fields": {"scrollView": ref(CE + "/List"),
                                                           "parent": ref(CE + "/List/Grid")}}], "children": [
    node("Cover", (0, 0), [sprite_comp("White", 1400, 800, 0, "#000000a0"),
                           {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 1]}}]),
    sprite("Plate", 680, 440, 1, (0, 0), look="Frame"),
    label("Caption", (0, 186), 600, 30, 2, 20, key="Label_CustomEquipment_Caption"),
    node("List", (0, 10), [{"class": "UIPanel", "fields": {"mDepth": 35, "mClipping": 3,
                                                           "mClipRange": [0, 0, ENTRY_W + 10, LIST_H],
                                                           "mClipSoftness": [4, 4]}},
                           {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0],
                                                                "scrollWheelFactor": 3.0}}],
         [node("Grid", (0, LIST_H // 2 - ENTRY_H // 2),
               [{"class": "CustomEquipmentGrid", "fields": {"maxPerLine": 1, "cellWidth": ENTRY_W,
                                                            "cellHeight": ENTRY_H}}])]),
    button("Close", (0, -180), 200, 46, 3, CE, "Tovrin1.Custom.CustomEquipment", "onClick_Close",
           key="Label_MessageBox_Close")]}

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (entry, window)]
with open(os.path.join(HERE, "..", "parts", "custom_equipment.json"), "w") as f:
    f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
