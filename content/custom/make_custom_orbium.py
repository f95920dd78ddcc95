#!/usr/bin/env python3
# Writes content/parts/custom_orbium.json: the orbium list ("Prefabs/UI/Menu_Custom_TopOrbium") with its cell
# ("Prefabs/UI/UI_SelectOrbiumItem") and the orbium detail ("Prefabs/UI/Menu_Custom_Orbium_Selected"), built with the
# customisation screens' own pieces (make_custom_content.py, which this runs first), and the fixture orbium's icon
# bundle "o". Places here are the ones the customisation road test taps and its frame checks expect; change both
# together.
# Run from the repository root: python3 content/custom/make_custom_orbium.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (card_name, card_top, cell_components, CELL_H, CELL_W, LIST_H,  # noqa: E402
                                 LIST_W, UI, button, compact, icon_bundle, label, list_view, node, ref,
                                 sort_key_window, sprite, sprite_comp)

# ---- a cell of the list ----------------------------------------------------------------------------------------------
OI = "UI_SelectOrbiumItem"
orbium_item = {"name": OI, "layer": UI, "components": cell_components(OI, "onClick_SelectOrbiumItem") + [
    {"class": OI, "fields": {
        "iconBg": ref(OI + "/IconBg", "UISprite"), "icon": ref(OI + "/Icon"), "isEquip": ref(OI + "/Equip"),
        "isProtect": ref(OI + "/Protect"), "isNew": ref(OI + "/New"), "rarity": ref(OI + "/Rarity", "UISprite"),
        "name": ref(OI + "/Name", "UILabel"), "effectType": ref(OI + "/Effect/Type", "UILabel"),
        "effectValue": ref(OI + "/Effect/Value", "UILabel"), "level": ref(OI + "/Level/Value", "UILabel"),
        "maxLevel": ref(OI + "/Level/Max", "UILabel"), "filterObject": ref(OI + "/Filter")}}],
    "children": [
        *card_top(),
        card_name((0, -26), 24, 4, 16),
        node("Effect", (0, -52), [], [label("Type", (-30, 0), 120, 22, 4, 13), label("Value", (60, 0), 60, 22, 4, 14)]),
        node("Level", (0, -78), [], [label("Caption", (-50, 0), 50, 22, 4, 13, text="Lv"),
                                     label("Value", (0, 0), 40, 22, 4, 14), label("Slash", (25, 0), 10, 22, 4, 14, text="/"),
                                     label("Max", (50, 0), 40, 22, 4, 14)]),
        sprite("Filter", CELL_W - 10, CELL_H - 10, 8, colour="#000000a0", look="White", active=False)]}

# ---- the list --------------------------------------------------------------------------------------------------------
TO = "Menu_Custom_TopOrbium"
TOC = "UI_Custom_TopOrbium"
top_orbium = {"name": TO, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": TOC, "fields": {
        "scrollView": ref(TO + "/List"), "orbiumParent": ref(TO + "/List/Grid"), "sort": ref(TO + "/Sort", "UILabel"),
        "filter": ref(TO + "/Filter/Text", "UILabel"), "feverParent": ref(TO + "/Fever"), "feverPosition": [0, 0, 0],
        "customShortcutParent": ref(TO + "/Shortcut"), "customShortcutPosition": [0, 0, 0],
        "orbiumBoxParent": ref(TO + "/Box"), "orbiumBoxPosition": [0, 0, 0]}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c2a3aff", look="White"),
                 label("Caption", (-310, 110), 250, 30, 2, 22, key="Label_Menu_Custom_Button_Orbium"),
                 label("Sort", (-310, 84), 250, 20, 2, 13),
                 button("Filter", (-310, 50), 200, 36, 2, TO, TOC, "onClick_Filter",
                        children=[label("Text", (0, 0), 190, 28, 3, 13)]),
                 button("SortButton", (-362, 8), 96, 36, 2, TO, TOC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 button("Sell", (-258, 8), 96, 36, 2, TO, TOC, "onClick_SellOrbium",
                        key="Label_Menu_Custom_TopOrbium_Sell", size=14),
                 list_view("List", (140, 0), LIST_W, LIST_H, "OrbiumGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175)), node("Shortcut", (-310, -115)), node("Box", (200, 250))]}

# ---- the detail ------------------------------------------------------------------------------------------------------
OS = "Menu_Custom_Orbium_Selected"
OSC = "UI_Custom_Orbium_Selected"


def row(name, y, key):
    return node(name, (-200, y), [], [label("Caption", (-80, 0), 140, 22, 3, 14, key=key),
                                      label("Value", (60, 0), 180, 22, 3, 15)])


orbium_detail = {"name": OS, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": OSC, "fields": {
        "iconBg": ref(OS + "/IconBg", "UISprite"), "icon": ref(OS + "/Icon"), "isEquip": ref(OS + "/Equip"),
        "isProtect": ref(OS + "/Protect"), "isNew": ref(OS + "/New"), "rarity": ref(OS + "/Rarity", "UISprite"),
        "name": ref(OS + "/Name", "UILabel"), "level": ref(OS + "/Level/Value", "UILabel"),
        "experience": ref(OS + "/Experience/Value", "UILabel"), "effectType": ref(OS + "/EffectType/Value", "UILabel"),
        "effectValue": ref(OS + "/EffectValue/Value", "UILabel"), "coolTime": ref(OS + "/CoolTime", "UILabel"),
        "effectDescription": ref(OS + "/Description", "UILabel"),
        "elementIcon": ref(OS + "/Element", "UISprite"), "elementTextIcon": ref(OS + "/ElementText", "UISprite"),
        "buttonStrengthen": ref(OS + "/Strengthen", "UIButton"), "buttonEvolve": ref(OS + "/Evolve", "UIButton"),
        "buttonFavorite": ref(OS + "/Favorite", "UIButton"), "buttonRemove": ref(OS + "/Remove", "UIButton"),
        "spriteFavoriteIcon": ref(OS + "/Favorite/Lock", "UISprite")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c2a3aff", look="White"),
                 sprite("Plate", 420, 400, 1, (-200, 0), look="Frame"),
                 sprite("IconBg", 80, 80, 2, (-350, 140), look="icon_bg1"),
                 sprite("Icon", 70, 70, 3, (-350, 140), look="empty"),
                 sprite("Rarity", 50, 10, 4, (-350, 92), look="ic_star05"),
                 sprite("Equip", 30, 12, 4, (-320, 186), colour="#40c0ffff", look="White", active=False),
                 sprite("Protect", 12, 12, 4, (-300, 186), colour="#ffd040ff", look="White", active=False),
                 sprite("New", 30, 12, 4, (-380, 186), look="TagNew", active=False),
                 label("Name", (-150, 150), 260, 26, 3, 18),
                 sprite("Element", 24, 24, 3, (-250, 120), look="White"),
                 sprite("ElementText", 39, 13, 3, (-214, 120), look="White"),
                 row("Level", 70, "Label_Menu_Custom_Orbium_Selected_Level"),
                 row("Experience", 44, "Label_Menu_Custom_Orbium_Selected_Experience"),
                 row("EffectType", 18, "Label_Menu_Custom_Orbium_Selected_EffectType"),
                 row("EffectValue", -8, "Label_Menu_Custom_Orbium_Selected_EffectValue"),
                 label("CoolTime", (-200, -40), 360, 22, 3, 14),
                 label("Description", (-200, -90), 360, 60, 3, 13),
                 button("Strengthen", (250, 140), 260, 50, 2, OS, OSC, "onClick_Strengthen",
                        key="Label_Menu_Custom_Orbium_Selected_ButtonStrengthen", size=18),
                 button("Evolve", (250, 76), 260, 50, 2, OS, OSC, "onClick_Evolve",
                        key="Label_Menu_Custom_Orbium_Selected_ButtonEvolve", size=18),
                 button("Favorite", (250, 12), 260, 50, 2, OS, OSC, "onClick_Favorite",
                        key="Label_Menu_Custom_Orbium_Selected_ButtonFavorite", size=18,
                        children=[sprite("Lock", 20, 20, 4, (-110, 0), look="lock")]),
                 button("Remove", (250, -52), 260, 50, 2, OS, OSC, "onClick_Remove",
                        key="Label_Menu_Custom_Orbium_Selected_ButtonRemove", size=18)]}

# ---- the sale: its list cell, the list, the check's cell and the check ---------------------------------------------
SOI = "UI_SellOrbiumItem"
sell_item = {"name": SOI, "layer": UI, "components": cell_components(SOI, "onClick_SelectOrbiumItem") + [
    {"class": SOI, "fields": {
        "button": ref(SOI, "UIButton"), "iconBg": ref(SOI + "/IconBg", "UISprite"), "icon": ref(SOI + "/Icon"),
        "isEquip": ref(SOI + "/Equip"), "isProtect": ref(SOI + "/Protect"), "isNew": ref(SOI + "/New"),
        "rarity": ref(SOI + "/Rarity", "UISprite"), "name": ref(SOI + "/Name", "UILabel"),
        "level": ref(SOI + "/Level", "UILabel"), "sellMoney": ref(SOI + "/Price", "UILabel"),
        "protectFilter": ref(SOI + "/ProtectFilter"), "selectFilter": ref(SOI + "/SelectFilter"),
        "selectNumberSprite": ref(SOI + "/Number", "UISprite"),
        "audioClipOrbiumSelect": {"resource": "Sound/Se/Custom/se_custom_booster_on"},
        "audioClipOrbiumRelease": {"resource": "Sound/Se/Custom/se_custom_booster_off"},
        "filterObject": ref(SOI + "/Filter")}}],
    "children": [
        *card_top(),
        card_name((0, -26), 24, 4, 16), label("Level", (0, -52), 190, 22, 4, 14),
        label("Price", (0, -78), 190, 22, 4, 14, colour="#ffe080ff"),
        sprite("ProtectFilter", CELL_W - 10, CELL_H - 10, 8, colour="#000000b0", look="White", active=False),
        sprite("SelectFilter", CELL_W - 10, CELL_H - 10, 8, colour="#40a0ff60", look="White", active=False),
        sprite("Number", 44, 44, 9, (-66, 84), look="no01", active=False),
        sprite("Filter", CELL_W - 10, CELL_H - 10, 8, colour="#000000a0", look="White", active=False)]}

SL = "Menu_Custom_Orbium_SellList"
SLC = "UI_Custom_Orbium_SellList"
sell_list = {"name": SL, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": SLC, "fields": {
        "sort": ref(SL + "/Sort", "UILabel"), "sellCount": ref(SL + "/Count", "UILabel"),
        "sellMoney": ref(SL + "/Money/Value", "UILabel"), "scrollView": ref(SL + "/List"),
        "orbiumParent": ref(SL + "/List/Grid"), "orbiumBoxParent": ref(SL + "/Box"), "orbiumBoxPosition": [0, 0, 0],
        "executeButton": ref(SL + "/Execute", "UIButton"), "unselectButton": ref(SL + "/Unselect", "UIButton"),
        "audioClipOrbiumRelease": {"resource": "Sound/Se/Custom/se_custom_booster_off"},
        "keyWindow": ref(SL + "/KeyWindow")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c2a3aff", look="White"),
                 label("Caption", (-310, 180), 250, 30, 2, 22, key="Label_Menu_Custom_TopOrbium_Sell"),
                 label("Sort", (-310, 150), 250, 20, 2, 13),
                 button("SortButton", (-310, 112), 200, 36, 2, SL, SLC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 label("Count", (-310, 60), 250, 24, 2, 16),
                 node("Money", (-310, 10), [], [label("Caption", (0, 14), 200, 22, 3, 14,
                                                     key="Label_Menu_Custom_Material_Sell_Total"),
                                               label("Value", (0, -12), 230, 26, 3, 17)]),
                 button("Execute", (-310, -60), 200, 50, 3, SL, SLC, "onClick_Execute",
                        key="Label_Menu_Custom_Orbium_SellList_Execute", size=18),
                 button("Unselect", (-310, -120), 200, 40, 3, SL, SLC, "onClick_Unselect",
                        key="Label_Menu_Custom_Orbium_SellList_Unselect", size=15),
                 # The list's own key window: one key, and favourites first.
                 button("SortKey", (-310, -170), 200, 32, 3, SL, SLC, "onClick_SortKey",
                        key="Label_Menu_Custom_Button_SortKey", size=14),
                 list_view("List", (140, 0), LIST_W, LIST_H, "OrbiumGrid", 3, CELL_W, CELL_H),
                 node("Box", (200, 250)),
                 sort_key_window(SL, "UI_SellOrbiumSortWindow", {
                     "sortTarget": ref(SL + "/List/Grid"),
                     "favoriteValue": ref(SL + "/KeyWindow/Favorite/Text", "UILabel")}, 3, "onClick_Favorite")]}

SCI = "UI_SellCheckOrbiumItem"
check_item = {"name": SCI, "layer": UI, "components": [
    sprite_comp("Frame", 100, 120, 1), {"class": "BoxCollider", "fields": {"m_Size": [100, 120, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(SCI, SCI), "mMethodName": "onClick_SelectOrbiumItem"}]}},
    {"class": SCI, "fields": {
        "iconBg": ref(SCI + "/IconBg", "UISprite"), "icon": ref(SCI + "/Icon"), "isEquip": ref(SCI + "/Equip"),
        "isProtect": ref(SCI + "/Protect"), "isNew": ref(SCI + "/New"), "rarity": ref(SCI + "/Rarity", "UISprite"),
        "level": ref(SCI + "/Level", "UILabel")}}],
    "children": [sprite("IconBg", 72, 72, 2, (0, 16), look="icon_bg1"), sprite("Icon", 64, 64, 3, (0, 16), look="empty"),
                 sprite("Rarity", 40, 8, 4, (0, -26), look="ic_star05"),
                 sprite("New", 24, 10, 5, (-30, 52), look="TagNew", active=False),
                 sprite("Equip", 24, 10, 5, (30, 52), colour="#40c0ffff", look="White", active=False),
                 sprite("Protect", 10, 10, 5, (36, 38), colour="#ffd040ff", look="White", active=False),
                 label("Level", (0, -44), 96, 20, 4, 13)]}

SC = "Menu_Custom_Orbium_SellCheck"
SCC = "UI_Custom_Orbium_SellCheck"
sell_check = {"name": SC, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": SCC, "fields": {"sellValue": ref(SC + "/Total/Value", "UILabel"), "orbiumParent": ref(SC + "/Grid")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c2a3aff", look="White"),
                 label("Caption", (0, 170), 600, 30, 2, 20, key="Message_Menu_Custom_Orbium_SellCheck_Question"),
                 # Ten orbium (two rows of five) fit between the question and the total.
                 node("Grid", (-270, 92), [{"class": "UIGrid", "fields": {"maxPerLine": 5, "cellWidth": 110,
                                                                          "cellHeight": 124}}]),
                 node("Total", (0, -120), [], [label("Caption", (-80, 0), 160, 24, 3, 16,
                                                    key="Label_Menu_Custom_Material_Sell_Total"),
                                              label("Value", (80, 0), 200, 26, 3, 18)]),
                 button("Yes", (-110, -170), 200, 50, 3, SC, SCC, "onClick_Yes", key="Label_MessageBox_Yes"),
                 button("No", (110, -170), 200, 50, 3, SC, SCC, "onClick_No", key="Label_MessageBox_No")]}

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p}
             for p in (top_orbium, orbium_item, orbium_detail, sell_item, sell_list, check_item, sell_check)]
# The fixture orbium's icon (orbiums.json names it "o").
bundles = [icon_bundle("o", "Orbium", (120, 200, 255))]
with open(os.path.join(HERE, "..", "parts", "custom_orbium.json"), "w") as f:
    f.write('{"bundles": [\n  ' + ",\n  ".join(compact(b) for b in bundles) + '\n ],\n "player": {"resources": [\n  ' +
            ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
