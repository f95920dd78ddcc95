#!/usr/bin/env python3
# Writes content/parts/custom_overlimit.json: the bike over-limit's screens ("Prefabs/UI/Menu_Custom_Bike_OverLimit",
# its material choice "Menu_Custom_Bike_OverLimitBikeMaterial", the result "Menu_Custom_Bike_ResultOverLimit"), its
# presentation ("DirectionEvolutionBike", and the orbium evolution's "DirectionEvolutionOrbium") and the weapon's twins of each ("Menu_Custom_Weapon_OverLimit", ...), built with the customisation screens' own pieces
# (make_custom_content.py, which this runs first). Places here are the ones the customisation road test taps and its
# frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_overlimit.py
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (UI, button, compact, label, list_view, node, ref, result_screen,  # noqa: E402
                                 sprite, CELL_W, CELL_H, LIST_W, LIST_H, SHORTAGE_GRID)

# ---- the over-limit screen --------------------------------------------------------------------------------------
OL = "Menu_Custom_Bike_OverLimit"
OLC = "UI_Custom_Bike_OverLimit"
I0 = OL + "/Initial"
PS = OL + "/ProcessSelect"
TICKET_KEYS = ["Label_Menu_Custom_Ticket_BikeOverLimit", "Label_Menu_Custom_Ticket_OverLimit"]


def ticket_row(i, x, y):
    return node("Ticket%d" % i, (x, y), [], [
        sprite("IconBg", 48, 48, 3, look="icon_bg1"), sprite("Icon", 40, 40, 4, look="empty"),
        sprite("Rarity", 40, 8, 5, (0, -30), look="ic_star01"),
        label("Count", (0, -46), 60, 18, 4, 13), label("Caption", (0, 36), 130, 18, 4, 11, key=TICKET_KEYS[i])])


def look_pair(name, pos, w, h, method, key):
    # A way of paying: its button and its usable (0) and unusable (1) looks.
    return button(name, pos, w, h, 3, OL, OLC, method, children=[
        sprite("Usable", w, h, 4, colour="#4f8f4fff", look="Button"),
        sprite("Unusable", w, h, 4, colour="#606060ff", look="Button", active=False),
        label("Text", (0, 0), w - 10, h - 12, 5, 15, key=key)])


def tickets(window):
    return {"%sWindowTicketIcons" % window[0]: [ref(window[1] + "/Tickets/Ticket%d/Icon" % i, "UISprite")
                                                for i in range(2)],
            "%sWindowTicketIconBackgrounds" % window[0]: [ref(window[1] + "/Tickets/Ticket%d/IconBg" % i, "UISprite")
                                                          for i in range(2)],
            "%sWindowTicketRarities" % window[0]: [ref(window[1] + "/Tickets/Ticket%d/Rarity" % i, "UISprite")
                                                   for i in range(2)],
            "%sWindowTicketCountValues" % window[0]: [ref(window[1] + "/Tickets/Ticket%d/Count" % i, "UILabel")
                                                      for i in range(2)]}


fields = {
    "statusParent": ref(I0 + "/Status"), "successValue": ref(I0 + "/Success/Value", "UILabel"),
    "costValue": ref(I0 + "/Cost/Value", "UILabel"), "materialParent": ref(I0 + "/Material/Grid"),
    "feverParent": ref(OL + "/Fever"), "feverPosition": [0, 0, 0], "windowList": [ref(I0), ref(PS)],
    "buttonSpriteList": [ref(I0 + "/Execute/Look%d" % i, "UISprite") for i in range(3)],
    "shortageGrid": ref(PS + "/Shortage", "UIGrid"),
    "shortageItemList": [ref(PS + "/Shortage/Row%d" % i) for i in range(2)],
    "shortageItemNames": [ref(PS + "/Shortage/Row0/Name", "UILabel")],
    "shortageItemLevels": [ref(PS + "/Shortage/Row0/Level", "UILabel")],
    "shortageItemKor": ref(PS + "/Shortage/Row1/Count", "UILabel"),
    "notShortageDescription": ref(PS + "/NotShortage"),
    "overLimitTicketButtonSpriteList": [ref(PS + "/Ticket/" + n, "UISprite") for n in ("Usable", "Unusable")],
    "notUseTicketButtonSpriteList": [ref(PS + "/NeedMaterial/" + n, "UISprite") for n in ("Usable", "Unusable")],
    "descriptionNotUseTicket": ref(PS + "/NotUseTicketDescription", "UILabel"),
    "direction": ref(OL + "/Direction"), "directionSecond": 10.0}
fields.update(tickets(("initial", I0)))
fields.update(tickets(("processSelect", PS)))

over_limit = {"name": OL, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                      {"class": OLC, "fields": fields}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#2c1c3aff", look="White"),
        node("Initial", (0, 0), [], [
            node("Status", (-230, 0)),
            node("Success", (200, 120), [], [label("Caption", (-70, 0), 160, 24, 3, 15,
                                                   key="Label_Menu_Custom_Strengthen_GreatSuccess"),
                                             label("Value", (80, 0), 100, 24, 3, 18)]),
            node("Cost", (200, 94), [], [label("Caption", (-70, 0), 160, 24, 3, 15,
                                                key="Label_Menu_Custom_Strengthen_Cost"),
                                          label("Value", (80, 0), 140, 24, 3, 18)]),
            node("Material", (120, -10), [], [label("Caption", (0, 78), 160, 20, 3, 14,
                                                    key="Label_Menu_Custom_Bike_OverLimit_Material"),
                                              node("Grid", (0, 0), [{"class": "UIGrid", "fields": {
                                                  "maxPerLine": 1, "cellWidth": 120, "cellHeight": 140}}])]),
            node("Tickets", (300, 10), [], [ticket_row(i, -70 + 140 * i, 0) for i in range(2)]),
            button("Execute", (270, -170), 240, 56, 3, OL, OLC, "onClick_SelectBikeMaterial",
                   children=[sprite("Look0", 240, 56, 4, colour="#c05050ff", look="Button"),
                             sprite("Look1", 240, 56, 4, colour="#c09040ff", look="Button", active=False),
                             sprite("Look2", 240, 56, 4, colour="#606060ff", look="Button", active=False),
                             label("Text", (0, 0), 230, 44, 5, 18, key="Label_Menu_Custom_Bike_OverLimit_Execute")])]),
        node("ProcessSelect", (0, 0), [], [
            sprite("Plate", 860, 420, 1, look="Frame"),
            label("Caption", (0, 180), 500, 28, 3, 20, key="Label_Menu_Custom_ProcessSelect_Caption"),
            node("Tickets", (-200, 90), [], [ticket_row(i, -60 + 120 * i, 0) for i in range(2)]),
            node("Shortage", (200, 100), [SHORTAGE_GRID], [
                node("Row0", (0, 0), [], [label("Name", (-60, 0), 200, 22, 3, 14),
                                          label("Level", (100, 0), 100, 22, 3, 14)], active=False),
                node("Row1", (0, -26), [], [label("Name", (-60, 0), 200, 22, 3, 14, key="Label_Menu_Custom_ProcessSelect_Shortage_Kor"),
                                            label("Count", (100, 0), 100, 22, 3, 14)], active=False)]),
            sprite("NotShortage", 300, 60, 2, (200, 60), colour="#304030ff", look="White", active=False),
            label("NotUseTicketDescription", (-200, -80), 300, 40, 3, 12),
            look_pair("NeedMaterial", (-200, -150), 240, 56, "onClick_SelectNeedMaterial",
                      "Label_Menu_Custom_ProcessSelect_NeedMaterial"),
            look_pair("Ticket", (200, -150), 240, 56, "onClick_SelectOverLimitTicket",
                      "Label_Menu_Custom_ProcessSelect_OverLimitTicket")], active=False),
        node("Fever", (300, 180)),
        node("Direction", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 60}}])]}

# ---- the weapon's over-limit: the bike's screen made over for the weapon ----------------------------------------
WOL = "Menu_Custom_Weapon_OverLimit"
weapon_over_limit = json.loads(json.dumps(over_limit).replace(OL, WOL).replace(OLC, "UI_Custom_Weapon_OverLimit")
                               .replace("Label_Menu_Custom_Ticket_BikeOverLimit",
                                        "Label_Menu_Custom_Ticket_WeaponOverLimit")
                               .replace("#2c1c3aff", "#3a1c2cff")
                               .replace('"onClick_SelectBikeMaterial"', '"onClick_SelectedMaterialWeapon"'))
# The required material is the weapon itself, shown in place: its icon, frame, stars and cap.
WI0 = WOL + "/Initial"
wfields = weapon_over_limit["components"][1]["fields"]
del wfields["materialParent"]
wfields.update({"weaponMaterialIcon": ref(WI0 + "/Material/Icon"),
                "weaponMaterialIconBackground": ref(WI0 + "/Material/IconBg", "UISprite"),
                "weaponMaterialRarity": ref(WI0 + "/Material/Rarity", "UISprite"),
                "weaponMaterialLabel": ref(WI0 + "/Material/Level", "UILabel")})
for child in weapon_over_limit["children"][1]["children"]:
    if child["name"] == "Material":
        child["children"] = [child["children"][0],
                             sprite("Frame", 120, 140, 2, look="Frame"),
                             sprite("IconBg", 96, 96, 3, (0, 16), look="icon_bg1"),
                             sprite("Icon", 84, 84, 4, (0, 16), look="empty"),
                             sprite("Rarity", 50, 10, 5, (0, -40), look="ic_star05"),
                             label("Level", (0, -58), 110, 20, 5, 13)]

# ---- the material choice ----------------------------------------------------------------------------------------
OM = "Menu_Custom_Bike_OverLimitBikeMaterial"
OMC = "UI_Custom_Bike_OverLimitBikeMaterial"
over_limit_material = {"name": OM, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": OMC, "fields": {"scrollView": ref(OM + "/List"), "materialParent": ref(OM + "/List/Grid"),
                             "feverParent": ref(OM + "/Fever"), "feverPosition": [0, 0, 0],
                             "direction": ref(OM + "/Direction"), "directionSecond": 10.0}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#2c1c3aff", look="White"),
                 label("Caption", (-310, 110), 250, 60, 2, 20,
                       key="Label_Menu_Custom_Bike_OverLimitBikeMaterial_Caption"),
                 list_view("List", (140, 0), LIST_W, LIST_H, "BikeGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175)),
                 node("Direction", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 60}}])]}

WOM = "Menu_Custom_Weapon_OverLimitWeaponMaterial"
weapon_over_limit_material = json.loads(
    json.dumps(over_limit_material).replace(OM, WOM).replace(OMC, "UI_Custom_Weapon_OverLimitWeaponMaterial")
    .replace('"BikeGrid"', '"WeaponGrid"').replace("Label_Menu_Custom_Bike_OverLimitBikeMaterial_Caption",
                                                   "Label_Menu_Custom_Weapon_OverLimitWeaponMaterial_Caption")
    .replace("#2c1c3aff", "#3a1c2cff"))
# The weapon's choice shows no fever gauge.
del weapon_over_limit_material["components"][1]["fields"]["feverParent"]
weapon_over_limit_material["children"] = [c for c in weapon_over_limit_material["children"] if c["name"] != "Fever"]

# ---- the presentations ------------------------------------------------------------------------------------------
# Three items side by side: before, what was spent, after. The bike's and the orbium's are icon triples; the weapon's
# content (its first child, hidden until the three models are in place) holds a 3D stage, counter-scaled to world
# units under the UI root's 1/320, with its own camera over the model layer 16 and three holders whose mount's
# placeholder each model replaces, and the ticket's icon triple in the middle holder's place.
def icon_triple(name, x, depth=2):
    return node(name, (x, 10), [], [sprite("IconBg", 90, 90, depth, look="icon_bg1"),
                                    sprite("Icon", 78, 78, depth + 1, look="empty"),
                                    sprite("Rarity", 60, 12, depth + 2, (0, -56), look="ic_star05")])


def evolution_dressing(root, caption_key, colour):
    # The plain and great looks: the flash, and for a great success the gold flash and its caption.
    return [sprite("Flash", 760, 320, 0, colour=colour, look="White"),
            sprite("GreatFlash", 760, 320, 0, colour="#ffe080ff", look="White", active=False),
            label("Caption", (0, 124), 600, 40, 2, 30, key=caption_key, colour="#300040ff"),
            label("Plus", (-115, 10), 40, 40, 2, 30, text="+", colour="#300040ff"),
            label("Arrow", (115, 10), 40, 40, 2, 30, text=">", colour="#300040ff"),
            label("GreatSuccess", (0, -112), 400, 30, 2, 24, key="Label_Common_GreatSuccess", colour="#c02000ff",
                  active=False)]


def icon_evolution(name, caption_key, colour):
    return {"name": name, "layer": UI, "components": [
        {"class": "UIPanel", "fields": {"mDepth": 61}},
        {"class": name, "fields": {
            "success": [ref(name + "/Flash")], "greatSuccess": [ref(name + "/GreatFlash"), ref(name + "/GreatSuccess")],
            "icons": [ref(name + "/Pos%d/Icon" % i) for i in range(3)],
            "iconBgs": [ref(name + "/Pos%d/IconBg" % i, "UISprite") for i in range(3)],
            "rarities": [ref(name + "/Pos%d/Rarity" % i, "UISprite") for i in range(3)]}}],
        "children": evolution_dressing(name, caption_key, colour) +
        [icon_triple("Pos%d" % i, x) for i, x in enumerate((-230, 0, 230))]}


DE = "DirectionEvolutionBike"
direction_evolution = icon_evolution(DE, "Label_DirectionEvolutionBike_Caption", "#e0c0ffff")
direction_evolution_orbium = icon_evolution("DirectionEvolutionOrbium", "Label_DirectionEvolutionOrbium_Caption",
                                            "#c0e0ffff")

DEW = "DirectionEvolutionWeapon"
MODEL_LAYER = 16  # mdl_enemy, where the presentation puts the loaded models


def weapon_holder(name, x):
    return {"name": name, "layer": MODEL_LAYER, "position": [x, -0.55, 0], "components": [], "children": [
        {"name": "mount", "layer": MODEL_LAYER, "position": [0, 0, 0], "rotation": [0, 0, -18], "components": [],
         "children": [{"name": "placeholder", "layer": MODEL_LAYER, "position": [0, 0, 0], "components": []}]}]}


stage = {"name": "Stage", "layer": MODEL_LAYER, "position": [0, 0, 0], "scale": [320, 320, 320], "components": [],
         "children": [
             {"name": "Camera", "layer": MODEL_LAYER, "position": [0, 0.1, -5], "components": [
                 {"class": "Camera", "fields": {"m_ClearFlags": 3, "field of view": 40, "near clip plane": 0.1,
                                                "far clip plane": 40, "m_Depth": 101,
                                                "m_CullingMask": 1 << MODEL_LAYER}}]},
             weapon_holder("Base", -1.3), weapon_holder("Add", 0), weapon_holder("Evolve", 1.3)]}
content = DEW + "/Content"
direction_evolution_weapon = {"name": DEW, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 61}},
    {"class": DEW, "fields": {
        "success": [ref(content + "/Flash")], "greatSuccess": [ref(content + "/GreatFlash"),
                                                              ref(content + "/GreatSuccess")],
        "baseWeaponParent": ref(content + "/Stage/Base"), "addWeaponParent": ref(content + "/Stage/Add"),
        "evolveWeaponParent": ref(content + "/Stage/Evolve"), "ticketParent": ref(content + "/Ticket"),
        "ticketIcon": ref(content + "/Ticket/Icon"), "ticketIconBg": ref(content + "/Ticket/IconBg", "UISprite"),
        "ticketRarity": ref(content + "/Ticket/Rarity", "UISprite")}}],
    "children": [node("Content", (0, 0), [], evolution_dressing(DEW, "Label_DirectionEvolutionWeapon_Caption",
                                                                "#ffd0c0ff") + [icon_triple("Ticket", 0), stage])]}

# ---- the result -------------------------------------------------------------------------------------------------
OR = "Menu_Custom_Bike_ResultOverLimit"
ORC = "UI_Custom_Bike_ResultOverLimit"
over_limit_result = result_screen(OR, ORC, "#2c1c3aff")

WOR = "Menu_Custom_Weapon_ResultOverLimit"
weapon_over_limit_result = result_screen(WOR, "UI_Custom_Weapon_ResultOverLimit", "#3a1c2cff",
                                         "weaponStatusParent")

# ---- the veyl boxes of the material choices -------------------------------------------------------------------------
def add_veyl_box(screen, cls):
    """The box that lists a tapped material's veyl compositions before it is used up (hidden until asked)."""
    root = screen["name"] + "/VeylBox"
    screen["components"][1]["fields"]["veylMessageBox"] = ref(root, cls)
    screen["children"] = screen["children"] + [node("VeylBox", (0, 0), [
        {"class": "UIPanel", "fields": {"mDepth": 40}},
        {"class": cls, "fields": {
            "messageLabel": ref(root + "/Message", "UILabel"), "veylCount": ref(root + "/Frames/Value", "UILabel"),
            "overLimitCount": ref(root + "/OverLimit/Value", "UILabel"), "veylScrollView": ref(root + "/List"),
            "veylParent": ref(root + "/List/Grid"), "initializeListCount": 5}}], [
        node("Cover", (0, 0), [{"class": "UISprite", "fields": {"mSpriteName": "White", "mWidth": 1400,
                                                                  "mHeight": 800, "mDepth": 0, "mColor": "#000000a0"}},
                               {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 1]}}]),
        sprite("Plate", 480, 300, 1, (0, 0), look="Frame"),
        label("Message", (0, 115), 440, 44, 3, 15),
        node("Frames", (-110, 80), [], [label("Caption", (-40, 0), 100, 20, 3, 13,
                                             key="Label_UI_VeylMessageBox_Frames"),
                                       label("Value", (50, 0), 70, 20, 3, 14)]),
        node("OverLimit", (110, 80), [], [label("Caption", (-40, 0), 100, 20, 3, 13,
                                               key="Label_UI_VeylMessageBox_OverLimit"),
                                         label("Value", (50, 0), 70, 20, 3, 14)]),
        node("List", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 41, "mClipping": 3,
                                                              "mClipRange": [0, 0, 400, 120], "mClipSoftness": [4, 4]}},
                              {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}}],
             [node("Grid", (0, 45), [{"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": 380,
                                                                   "cellHeight": 30}}])]),
        # Yes and No where the plain Yes/No box has them.
        button("Yes", (-110, -120), 200, 50, 3, root, cls, "onClick_Yes", key="Label_MessageBox_Yes"),
        button("No", (110, -120), 200, 50, 3, root, cls, "onClick_No", key="Label_Menu_Cancel")], active=False)]


add_veyl_box(over_limit_material, "UI_BikeVeylMessageBox")
add_veyl_box(weapon_over_limit_material, "UI_WeaponVeylMessageBox")

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p}
             for p in (over_limit, over_limit_material, direction_evolution, over_limit_result, weapon_over_limit,
                       weapon_over_limit_material, direction_evolution_weapon, weapon_over_limit_result,
                       direction_evolution_orbium)]
with open(os.path.join(HERE, "..", "parts", "custom_overlimit.json"), "w") as f:
    f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
