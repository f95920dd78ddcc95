#!/usr/bin/env python3
# Writes content/parts/custom_weapon_orbium.json: a weapon's orbium slot screen
# ("Prefabs/UI/Menu_Custom_Weapon_ChangeOrbium") and its list entry ("Prefabs/UI/UI_ChangeOrbiumItem"), built with
# the customisation screens' own pieces (make_custom_content.py). Places here are the ones the customisation road
# test taps and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_weapon_orbium.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (UI, button, card_name, compact, label, list_view, node, ref, sprite, sprite_comp)  # noqa: E402

SE_ON = {"resource": "Sound/Se/Custom/se_custom_booster_on"}
SE_OFF = {"resource": "Sound/Se/Custom/se_custom_booster_off"}


def pressed(target, component, press, release):
    # Press and release of a widget, for the long presses.
    return {"class": "UIEventTrigger", "fields": {
        "onPress": [{"mTarget": {"object": target, "component": component}, "mMethodName": press}],
        "onRelease": [{"mTarget": {"object": target, "component": component}, "mMethodName": release}]}}


# ---- a list entry ----------------------------------------------------------------------------------------------------
EW, EH = 120, 190
CI = "UI_ChangeOrbiumItem"
change_item = {"name": CI, "layer": UI, "components": [
    sprite_comp("Frame", EW - 6, EH - 6, 1), {"class": "BoxCollider", "fields": {"m_Size": [EW - 6, EH - 6, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(CI, CI), "mMethodName": "onClick_ChangeOrbiumItem"}]}},
    pressed(CI, CI, "onPress_ChangeOrbiumItem", "onRelease_ChangeOrbiumItem"),
    "UIDragScrollView",
    {"class": CI, "fields": {
        "iconBg": ref(CI + "/IconBg", "UISprite"), "icon": ref(CI + "/Icon", "UISprite"),
        "rarity": ref(CI + "/Rarity", "UISprite"), "isEquip": ref(CI + "/Equip"), "isProtect": ref(CI + "/Protect"),
        "isNew": ref(CI + "/New"), "name": ref(CI + "/Name", "UILabel"),
        "effectType": ref(CI + "/EffectType", "UILabel"), "effectValue": ref(CI + "/EffectValue", "UILabel"),
        "level": ref(CI + "/Level", "UILabel"), "filter": ref(CI + "/Cover"), "ExecutePressTime": 500.0,
        "TapCheckDistance": 0.05, "audioClipOrbiumEquiment": SE_ON,
        "impossiblePluralEquipFilter": ref(CI + "/Plural"), "filterObject": ref(CI + "/Filter")}}],
    "children": [
        sprite("IconBg", 72, 72, 2, (0, 46), look="icon_bg1"), sprite("Icon", 62, 62, 3, (0, 46), look="empty"),
        sprite("Rarity", 50, 10, 4, (0, 4), look="ic_star05"),
        sprite("New", 36, 16, 5, (-35, 82), look="TagNew", active=False),
        sprite("Equip", 30, 12, 5, (38, 82), colour="#40c0ffff", look="White", active=False),
        sprite("Protect", 12, 12, 5, (44, 66), colour="#ffd040ff", look="White", active=False),
        card_name((0, -16), 22, 4, 14, w=EW - 24),
        label("EffectType", (-20, -40), 70, 20, 4, 11), label("EffectValue", (36, -40), 40, 20, 4, 12),
        label("Level", (0, -64), 112, 20, 4, 12),
        sprite("Plural", EW - 10, EH - 10, 7, colour="#c0303070", look="White", active=False,
               children=[label("Text", (0, -80), 110, 20, 8, 11, key="Label_UI_ChangeOrbiumItem_Plural")]),
        sprite("Cover", EW - 6, EH - 6, 8, colour="#000000a0", look="White", active=False),
        sprite("Filter", EW - 6, EH - 6, 9, colour="#00000080", look="White", active=False)]}

# ---- the screen ------------------------------------------------------------------------------------------------------
S = "Menu_Custom_Weapon_ChangeOrbium"
SC = "UI_Custom_Weapon_ChangeOrbium"
SLOT_X = [-110, 20, 150, 280]
SLOT_Y = 130


def slot(i):
    n = i + 1
    # The slot's button carries no widget of its own: a widget's alpha is its children's too.
    return node("Slot%d" % n, (SLOT_X[i], SLOT_Y), [
        {"class": "BoxCollider", "fields": {"m_Size": [96, 96, 1]}},
        {"class": "UIButton", "fields": {"onClick": [
            {"mTarget": {"object": S, "component": SC}, "mMethodName": "onClick_OrbiumSlot%d" % n}]}},
        pressed(S, SC, "onPress_Orbium%d" % n, "onRelease_Orbium%d" % n)], [
        sprite("Frame", 96, 96, 3, look="Frame"),
        sprite("Icon", 60, 60, 4, (0, 10), look="empty", active=False),
        label("Level", (0, -34), 90, 18, 5, 12, active=False),
        sprite("Lock", 26, 26, 5, (0, 6), look="lock", active=False),
        label("Value", (0, -62), 96, 20, 4, 13, colour="#a0e0ffff")])


slot_path = [S + "/Slots/Slot%d" % (i + 1) for i in range(4)]
screen = {"name": S, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": SC, "fields": {
        "weaponIcon": ref(S + "/Weapon/Icon"), "iconBackground": ref(S + "/Weapon/IconBg", "UISprite"),
        "rarity": ref(S + "/Weapon/Rarity", "UISprite"), "name": ref(S + "/Weapon/Name", "UILabel"),
        "level": ref(S + "/Weapon/Level", "UILabel"), "isEquip": ref(S + "/Weapon/Equip"),
        "isProtect": ref(S + "/Weapon/Protect"), "isNew": ref(S + "/Weapon/New"),
        "isAntiEnemy": ref(S + "/Weapon/AntiEnemy"),
        "equipOrbiumButton": [ref(p, "UIButton") for p in slot_path],
        "orbiumIcons": [ref(p + "/Icon") for p in slot_path],
        "orbiumLevels": [ref(p + "/Level", "UILabel") for p in slot_path],
        "orbiumValues": [ref(p + "/Value", "UILabel") for p in slot_path],
        "weaponOrbiumLock": [ref(p + "/Lock") for p in slot_path],
        "orbiumBackGround": [ref(p + "/Frame") for p in slot_path],
        "orbiumPossesion": [ref(S + "/Slots/Anchor%d" % (i + 1)) for i in range(4)],
        "orbiumPossesionBase": ref(S + "/Slots/Base"),
        "orbiumConnections": [ref(S + "/Slots/Join1"), ref(S + "/Slots/Join2")],
        "selectCursor": ref(S + "/Cursor"), "selectMessage": ref(S + "/Message", "UILabel"),
        "equipOrbiumInfo": ref(S + "/Info"), "equipOrbiumIcon": ref(S + "/Info/Icon"),
        "equipOrbiumName": ref(S + "/Info/Name", "UILabel"), "equipOrbiumLevel": ref(S + "/Info/Level", "UILabel"),
        "removeButton": ref(S + "/Remove"), "idleCollider": ref(S + "/Idle"),
        "scrollView": ref(S + "/List"), "orbiumParent": ref(S + "/List/Grid"), "sortLabel": ref(S + "/Sort", "UILabel"),
        "customBoxParent": ref(S + "/Box"), "customBoxPosition": [0, 0, 0],
        "audioClipOrbiumSelect": SE_ON, "audioClipOrbiumEquip": SE_ON, "audioClipOrbiumExchange": SE_ON,
        "audioClipOrbiumRelease": SE_OFF, "audioClipHoldGeneral": SE_ON, "ExecutePressTime": 500.0}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#2a1c3aff", look="White"),
        node("Weapon", (-330, 130), [], [
            sprite("Plate", 220, 130, 1, look="Frame"),
            sprite("IconBg", 64, 64, 2, (-64, 16), look="icon_bg1"), sprite("Icon", 56, 56, 3, (-64, 16), look="empty"),
            sprite("Rarity", 50, 10, 4, (-64, -26), look="ic_star05"),
            sprite("Equip", 30, 12, 4, (-36, 52), colour="#40c0ffff", look="White", active=False),
            sprite("Protect", 12, 12, 4, (-16, 52), colour="#ffd040ff", look="White", active=False),
            sprite("New", 30, 12, 4, (-92, 52), look="TagNew", active=False),
            sprite("AntiEnemy", 16, 16, 4, (90, 50), look="anti_enemy", active=False),
            label("Name", (36, 20), 130, 24, 3, 15), label("Level", (36, -6), 130, 22, 3, 13)]),
        node("Slots", (0, 0), [], [slot(i) for i in range(4)] +
             [node("Anchor%d" % (i + 1), (SLOT_X[i], SLOT_Y)) for i in range(4)] + [node("Base", (0, SLOT_Y + 50))] +
             [sprite("Join1", 34, 8, 3, ((SLOT_X[0] + SLOT_X[1]) // 2, SLOT_Y), look="orbium_link", active=False),
              sprite("Join2", 34, 8, 3, ((SLOT_X[2] + SLOT_X[3]) // 2, SLOT_Y), look="orbium_link",
                     active=False)]),
        sprite("Cursor", 40, 16, 6, (0, 0), colour="#ffe040ff", look="White", active=False),
        label("Message", (85, 44), 500, 24, 3, 15),
        node("Info", (-330, 10), [], [
            sprite("Plate", 220, 90, 1, look="Frame"),
            sprite("Icon", 56, 56, 3, (-70, 0), look="empty"),
            label("Name", (30, 14), 140, 22, 3, 14), label("Level", (30, -12), 140, 22, 3, 13)], active=False),
        button("Remove", (-390, -70), 100, 40, 3, S, SC, "onClick_ChangeOrbium_Off",
               key="Label_Menu_Custom_Weapon_ChangeOrbium_Off", size=14),
        button("Release", (-275, -70), 100, 40, 3, S, SC, "onClick_ChangeOrbium_Release",
               key="Label_Menu_Cancel", size=14),
        label("Idle", (-330, 10), 220, 20, 3, 12, key="Label_Menu_Custom_Weapon_ChangeOrbium_Idle",
              colour="#c0c0c0ff"),
        label("Sort", (-330, -120), 220, 20, 2, 13),
        button("SortButton", (-330, -160), 200, 36, 2, S, SC, "onClick_Sort", key="Label_Menu_Custom_Button_Sort",
               size=14),
        list_view("List", (85, -110), 600, 200, "ChangeWeaponOrbiumGrid", 5, EW, EH + 10),
        node("Box", (200, 250))]}

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (screen, change_item)]
with open(os.path.join(HERE, "..", "parts", "custom_weapon_orbium.json"), "w") as f:
    f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
