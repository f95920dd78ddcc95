#!/usr/bin/env python3
# Writes content/parts/custom_orbium_growth.json: the orbium's strengthening ("Prefabs/UI/Menu_Custom_Orbium_Strengthen"
# with its cell "UI_StrengthenOrbiumItem" and the cell's marks in the atlas "UI/Atlas/CustomOrbiumMarks", drawn into
# content/custom/marks/; the execution "Menu_Custom_Orbium_StrengthenMaterial" with the fed orbium's
# card "UI_OrbiumStrengthenMaterialItem"), its evolution ("Menu_Custom_Orbium_Evolve", its required material
# "UI_EvolveOrbiumItem", the material selection "Menu_Custom_Orbium_EvolveMaterial" with "UI_OrbiumEvolveMaterialItem"),
# the strengthening's presentation ("DirectionStrengthenOrbium"; the evolution's is make_custom_overlimit.py's) and the
# two result screens
# ("Menu_Custom_Orbium_ResultStrengthen", "Menu_Custom_Orbium_ResultEvolve"), built with the customisation screens' own
# pieces (make_custom_content.py, which this runs first). Places here are the ones the customisation road test taps
# and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_orbium_growth.py
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (card_name, card_marks, card_top, cell_components, CELL_H, CELL_W,  # noqa: E402
                                 LIST_H, LIST_W, UI, button, compact, label, list_view, node, ref,
                                 sort_key_window, sprite, sprite_comp, SHORTAGE_GRID)
# (make_custom_content put the HUD's folder on the path.)
from make_hud_parts import hexrgba, png, segment_on  # noqa: E402

BACKDROP = "#1c2a3aff"


def head_fields(root):
    return {"iconBg": ref(root + "/IconBg", "UISprite"), "icon": ref(root + "/Icon"), "isEquip": ref(root + "/Equip"),
            "isProtect": ref(root + "/Protect"), "isNew": ref(root + "/New"), "rarity": ref(root + "/Rarity", "UISprite")}


# ---- the strengthening's list cell ---------------------------------------------------------------------------------
# The cell's own marks, in an atlas of their own so that the customisation atlas and every screen drawn from it stay
# as they are: the base mark ("orbium_base": an upward arrow on a gold plate) and the pick numbers
# ("orbium_pick01" .. "orbium_pick05": a white seven-segment digit on a blue plate). Drawn here, four samples a
# texel a side for smooth edges, into content/custom/marks/.
MARKS = {"resource": "UI/Atlas/CustomOrbiumMarks"}
MARKS_DIR = os.path.join(HERE, "marks")
MARK = 48
PICKS = 5


def mark_png(name, plate, rim, ink_at):
    """A round plate of colour `plate` with a `rim`, inked where ink_at(x, y) holds (x, y in texels, y down)."""
    def sample(x, y):
        dx, dy = (x - MARK / 2) / (MARK / 2), (y - MARK / 2) / (MARK / 2)
        r = dx * dx + dy * dy
        if r > 1:
            return None
        if ink_at(x, y):
            return (255, 255, 255, 255)
        return rim if r > 0.8 else plate

    def px(x, y):
        hits = [sample(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4)]
        inked = [h for h in hits if h is not None]
        if not inked:
            return (0, 0, 0, 0)
        rgb = [sum(h[k] for h in inked) // len(inked) for k in range(3)]
        return tuple(rgb) + (255 * len(inked) // len(hits),)
    png(os.path.join(MARKS_DIR, name + ".png"), MARK, MARK, px)
    return {"name": name, "image": "custom/marks/%s.png" % name}


def arrow(x, y):
    """An upward arrow: a head over a stem, in the plate's middle."""
    cx = MARK / 2
    if 9 <= y < 25:
        return abs(x - cx) <= (y - 9) * 0.9
    return 25 <= y < 39 and abs(x - cx) <= 4


def pick_digit(number):
    ch = str(number)

    def ink(x, y):
        gx, gy = int(x) - 15, int(y) - 9
        return 0 <= gx < 18 and 0 <= gy < 30 and segment_on(ch, gx, gy, 18, 30, 4)
    return ink


os.makedirs(MARKS_DIR, exist_ok=True)
marks_atlas = {"padding": 1, "filter": "Bilinear", "shader": "shaders/Unlit_TransparentColored.shader", "sprites": [
    mark_png("orbium_base", hexrgba("#c08020ff"), hexrgba("#fff0c0ff"), arrow)] + [
    mark_png("orbium_pick%02d" % n, hexrgba("#2060c0ff"), hexrgba("#ffffffff"), pick_digit(n))
    for n in range(1, PICKS + 1)]}


def mark(name, look, pos, depth):
    return node(name, pos, [{"class": "UISprite", "fields": {
        "mAtlas": MARKS, "mSpriteName": look, "mWidth": 44, "mHeight": 44, "mDepth": depth, "mType": "Sliced"}}],
        active=False)


SOI = "UI_StrengthenOrbiumItem"
f = head_fields(SOI)
f.update({"name": ref(SOI + "/Name", "UILabel"), "level": ref(SOI + "/Level", "UILabel"),
          "cost": ref(SOI + "/Cost", "UILabel"),
          "baseFilter": ref(SOI + "/BaseFilter"), "selectFilter": ref(SOI + "/SelectFilter"),
          "protectFilter": ref(SOI + "/ProtectFilter"), "baseIcon": ref(SOI + "/BaseIcon", "UISprite"),
          "selectIcon": ref(SOI + "/SelectIcon", "UISprite"),
          "selectIconName": ["orbium_pick%02d" % n for n in range(1, PICKS + 1)],
          "audioClipOrbiumSelect": {"resource": "Sound/Se/Custom/se_custom_booster_on"},
          "audioClipOrbiumRelease": {"resource": "Sound/Se/Custom/se_custom_booster_off"},
          "filterObject": ref(SOI + "/Filter")})
strengthen_item = {"name": SOI, "layer": UI, "components": cell_components(SOI, "onClick_StrengthenOrbiumItem") + [
    {"class": SOI, "fields": f}],
    "children": [
        *card_top(),
        card_name((0, -26), 24, 4, 16), label("Level", (0, -52), 190, 22, 4, 14),
        label("Cost", (0, -78), 190, 22, 4, 14, colour="#ffe080ff"),
        sprite("BaseFilter", CELL_W - 10, CELL_H - 10, 8, colour="#a06020a0", look="White", active=False,
               children=[label("Text", (0, -100), 180, 22, 9, 14, key="Label_UI_StrengthenOrbiumItem_Base")]),
        sprite("ProtectFilter", CELL_W - 10, CELL_H - 10, 8, colour="#000000b0", look="White", active=False),
        sprite("SelectFilter", CELL_W - 10, CELL_H - 10, 8, colour="#40a0ff60", look="White", active=False),
        mark("BaseIcon", "orbium_base", (-66, 84), 9),
        mark("SelectIcon", "orbium_pick01", (-66, 84), 9),
        sprite("Filter", CELL_W - 10, CELL_H - 10, 8, colour="#000000a0", look="White", active=False)]}

# ---- the strengthening's selection ---------------------------------------------------------------------------------
ST = "Menu_Custom_Orbium_Strengthen"
STC = "UI_Custom_Orbium_Strengthen"


def value_row(name, pos, key, w=250):
    return node(name, pos, [], [label("Caption", (0, 12), w, 20, 3, 13, key=key),
                                label("Value", (0, -10), w, 24, 3, 17)])


strengthen = {"name": ST, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": STC, "fields": {
        "scrollView": ref(ST + "/List"), "orbiumParent": ref(ST + "/List/Grid"),
        "materialCount": ref(ST + "/Count", "UILabel"), "getExperience": ref(ST + "/Experience/Value", "UILabel"),
        "cost": ref(ST + "/Cost/Value", "UILabel"), "sort": ref(ST + "/Sort", "UILabel"),
        "feverParent": ref(ST + "/Fever"), "feverPosition": [0, 0, 0], "orbiumBoxParent": ref(ST + "/Box"),
        "orbiumBoxPosition": [0, 0, 0], "executeButton": ref(ST + "/Decide", "UIButton"),
        "unselectButton": ref(ST + "/Unselect", "UIButton"),
        "audioClipOrbiumRelease": {"resource": "Sound/Se/Custom/se_custom_booster_off"},
        "keyWindow": ref(ST + "/KeyWindow")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour=BACKDROP, look="White"),
                 label("Sort", (-310, 128), 250, 20, 2, 13),
                 button("SortButton", (-310, 100), 200, 32, 2, ST, STC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 label("Count", (-310, 68), 250, 24, 2, 16),
                 value_row("Experience", (-310, 34), "Label_Menu_Custom_Orbium_Strengthen_Experience"),
                 value_row("Cost", (-310, -10), "Label_Menu_Custom_Strengthen_Cost"),
                 button("Decide", (-310, -60), 200, 50, 3, ST, STC, "onClick_Decide",
                        key="Label_Menu_Custom_Orbium_Strengthen_Decide", size=18),
                 button("Unselect", (-310, -120), 200, 40, 3, ST, STC, "onClick_Unselect",
                        key="Label_Menu_Custom_Orbium_SellList_Unselect", size=15),
                 # The list's own key window: one key, and favourites first.
                 button("SortKey", (-310, -170), 200, 32, 3, ST, STC, "onClick_SortKey",
                        key="Label_Menu_Custom_Button_SortKey", size=14),
                 list_view("List", (140, 0), LIST_W, LIST_H, "OrbiumGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175)), node("Box", (200, 250)),
                 sort_key_window(ST, "UI_StrengthenOrbiumSortWindow", {
                     "sortTarget": ref(ST + "/List/Grid"),
                     "favoriteValue": ref(ST + "/KeyWindow/Favorite/Text", "UILabel")}, 4, "onClick_Favorite")]}

# ---- a fed orbium's card -------------------------------------------------------------------------------------------
SMI = "UI_OrbiumStrengthenMaterialItem"
f = head_fields(SMI)
f["level"] = ref(SMI + "/Level", "UILabel")
strengthen_material_item = {"name": SMI, "layer": UI, "components": [
    sprite_comp("Frame", 80, 100, 1), {"class": "BoxCollider", "fields": {"m_Size": [80, 100, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(SMI, SMI), "mMethodName": "onClick_OrbiumItem"}]}},
    {"class": SMI, "fields": f}],
    "children": [sprite("IconBg", 60, 60, 2, (0, 12), look="icon_bg1"), sprite("Icon", 52, 52, 3, (0, 12), look="empty"),
                 sprite("Rarity", 36, 8, 4, (0, -24), look="ic_star05")] + card_marks(20, 26, 42) +
    [label("Level", (0, -38), 76, 18, 4, 12)]}

# ---- the strengthening's execution ---------------------------------------------------------------------------------
SM = "Menu_Custom_Orbium_StrengthenMaterial"
SMC = "UI_Custom_Orbium_StrengthenMaterial"
BASE = SM + "/Base"


def preview_row(name, y, key):
    return node(name, (0, y), [], [label("Caption", (-90, 0), 150, 22, 3, 14, key=key),
                                   label("Value", (70, 0), 170, 22, 3, 15)])


f = head_fields(BASE)
f.update({"name": ref(BASE + "/Name", "UILabel"), "level": ref(BASE + "/Level/Value", "UILabel"),
          "experience": ref(BASE + "/Experience/Value", "UILabel"),
          "effectType": ref(BASE + "/EffectType/Value", "UILabel"),
          "effectValue": ref(BASE + "/EffectValue/Value", "UILabel"), "coolTime": ref(BASE + "/CoolTime", "UILabel"),
          "effectDescription": ref(BASE + "/Description", "UILabel"),
          "elementIcon": ref(BASE + "/Element", "UISprite"), "elementTextIcon": ref(BASE + "/ElementText", "UISprite"),
          "successValue": ref(SM + "/Success/Value", "UILabel"), "costValue": ref(SM + "/Cost/Value", "UILabel"),
          "getExperience": ref(SM + "/GetExperience/Value", "UILabel"), "materialParent": ref(SM + "/Materials/Grid"),
          "feverParent": ref(SM + "/Fever"), "feverPosition": [0, 0, 0], "direction": ref(SM + "/Direction"),
          "directionSecond": 10.0})


def orbium_card(root_name, pos):
    """The base orbium after the operation: icon, marks, name, element and its values."""
    return node(root_name, pos, [], [
        sprite("Plate", 400, 400, 1, look="Frame"),
        sprite("IconBg", 80, 80, 2, (-140, 140), look="icon_bg1"), sprite("Icon", 70, 70, 3, (-140, 140), look="empty"),
        sprite("Rarity", 50, 10, 4, (-140, 92), look="ic_star05")] + card_marks(30, 34, 186, -140) + [
        label("Name", (50, 150), 240, 26, 3, 18),
        sprite("Element", 24, 24, 3, (-40, 120), look="White"), sprite("ElementText", 39, 13, 3, (-4, 120), look="White"),
        preview_row("Level", 64, "Label_Menu_Custom_Orbium_Selected_Level"),
        preview_row("Experience", 38, "Label_Menu_Custom_Orbium_Selected_Experience"),
        preview_row("EffectType", 12, "Label_Menu_Custom_Orbium_Selected_EffectType"),
        preview_row("EffectValue", -14, "Label_Menu_Custom_Orbium_Selected_EffectValue"),
        label("CoolTime", (0, -46), 360, 22, 3, 14), label("Description", (0, -100), 360, 60, 3, 13)])


strengthen_material = {"name": SM, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                                {"class": SMC, "fields": f}],
    "children": [sprite("Backdrop", 900, 440, 0, colour=BACKDROP, look="White"),
                 orbium_card("Base", (-220, 0)),
                 value_row("Success", (200, 120), "Label_Menu_Custom_Strengthen_GreatSuccess"),
                 value_row("Cost", (200, 78), "Label_Menu_Custom_Strengthen_Cost"),
                 value_row("GetExperience", (200, 36), "Label_Menu_Custom_Orbium_Strengthen_Experience"),
                 node("Materials", (200, -40), [], [
                     label("Caption", (0, 40), 300, 20, 3, 14, key="Label_Menu_Custom_Orbium_StrengthenMaterial_Fed"),
                     node("Grid", (-172, -60), [{"class": "UIGrid", "fields": {"maxPerLine": 5, "cellWidth": 86,
                                                                              "cellHeight": 104}}])]),
                 button("Execute", (200, -190), 240, 48, 3, SM, SMC, "onClick_Execute",
                        key="Label_Menu_Custom_Orbium_StrengthenMaterial_Execute", size=20),
                 node("Fever", (300, 185)),
                 node("Direction", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 60}}])]}

# ---- the presentations (the over-limit presentations' form) ----------------------------------------------------------


FED_POSITIONS = 5  # the strengthening takes up to five orbium at once


def strengthen_triple(name, x, size, depth=2):
    # One icon triple: the background by rarity, the icon, the rarity frame under it.
    return node(name, (x, 10), [], [sprite("IconBg", size, size, depth, look="icon_bg1"),
                                    sprite("Icon", size - 12, size - 12, depth + 1, look="empty"),
                                    sprite("Rarity", size * 2 // 3, 12, depth + 2, (0, -(size // 2 + 10)),
                                           look="ic_star05")])


def direction(name, flash, caption_key):
    # The spent orbium on the left (up to five small triples), an arrow, and the strengthened orbium on the right;
    # the plain and the great flash, the great caption. The code writes no text: captions are the prefab's.
    fed = ["Fed%d" % i for i in range(FED_POSITIONS)]
    positions = ["Result"] + fed
    return {"name": name, "layer": UI, "components": [
        {"class": "UIPanel", "fields": {"mDepth": 61}},
        {"class": name, "fields": {
            "success": [ref(name + "/Flash")], "greatSuccess": [ref(name + "/GreatFlash"), ref(name + "/GreatSuccess")],
            "addOrbiumIcons": [ref(name + "/" + f) for f in fed],
            "icons": [ref(name + "/" + p + "/Icon") for p in positions],
            "iconBgs": [ref(name + "/" + p + "/IconBg", "UISprite") for p in positions],
            "rarities": [ref(name + "/" + p + "/Rarity", "UISprite") for p in positions]}}],
        "children": [sprite("Flash", 700, 300, 0, colour=flash, look="White"),
                     sprite("GreatFlash", 700, 300, 0, colour="#ffe080ff", look="White", active=False),
                     label("Caption", (0, 110), 600, 40, 2, 32, key=caption_key, colour="#002040ff"),
                     label("Arrow", (120, 10), 40, 40, 2, 30, text=">", colour="#002040ff"),
                     strengthen_triple("Result", 230, 90)] +
                    [strengthen_triple(f, -300 + 68 * i, 60) for i, f in enumerate(fed)] +
                    [label("GreatSuccess", (0, -100), 400, 30, 2, 24, key="Label_Common_GreatSuccess",
                           colour="#c02000ff", active=False)]}


direction_strengthen = direction("DirectionStrengthenOrbium", "#c0e8ffff", "Label_DirectionStrengthenOrbium_Caption")

# ---- the result screens --------------------------------------------------------------------------------------------


def result(menu, cls):
    card = menu + "/Card"
    f = head_fields(card)
    f.update({"name": ref(card + "/Name", "UILabel"), "level": ref(card + "/Level/Value", "UILabel"),
              "experience": ref(card + "/Experience/Value", "UILabel"),
              "effectType": ref(card + "/EffectType/Value", "UILabel"),
              "effectValue": ref(card + "/EffectValue/Value", "UILabel"), "coolTime": ref(card + "/CoolTime", "UILabel"),
              "effectDescription": ref(card + "/Description", "UILabel"),
              "elementIcon": ref(card + "/Element", "UISprite"), "elementTextIcon": ref(card + "/ElementText", "UISprite"),
              "successMessage": ref(menu + "/Success")})
    return {"name": menu, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                       {"class": cls, "fields": f}],
            "children": [sprite("Backdrop", 900, 440, 0, colour=BACKDROP, look="White"),
                         label("Caption", (250, 150), 300, 34, 2, 26, key="Label_" + menu + "_Caption"),
                         orbium_card("Card", (-200, 0)),
                         label("Success", (250, 90), 300, 30, 2, 22, key="Label_Common_GreatSuccess",
                               colour="#ffb040ff", active=False),
                         button("Confirm", (250, -150), 240, 56, 2, menu, cls, "onClick_Confirm",
                                key="Label_MessageBox_Ok")]}


result_strengthen = result("Menu_Custom_Orbium_ResultStrengthen", "UI_Custom_Orbium_ResultStrengthen")
result_evolve = result("Menu_Custom_Orbium_ResultEvolve", "UI_Custom_Orbium_ResultEvolve")

# ---- the evolution's required material ------------------------------------------------------------------------------
EOI = "UI_EvolveOrbiumItem"
evolve_required_item = {"name": EOI, "layer": UI, "components": [
    sprite_comp("Frame", 100, 120, 1),
    {"class": EOI, "fields": {"iconBg": ref(EOI + "/IconBg", "UISprite"), "icon": ref(EOI + "/Icon"),
                              "rarity": ref(EOI + "/Rarity", "UISprite"), "count": ref(EOI + "/Level", "UILabel")}}],
    "children": [sprite("IconBg", 72, 72, 2, (0, 16), look="icon_bg1"), sprite("Icon", 64, 64, 3, (0, 16), look="empty"),
                 sprite("Rarity", 40, 8, 4, (0, -26), look="ic_star05"), label("Level", (0, -44), 96, 20, 4, 13)]}

# ---- the evolution ---------------------------------------------------------------------------------------------------
EV = "Menu_Custom_Orbium_Evolve"
EVC = "UI_Custom_Orbium_Evolve"
I0 = EV + "/Initial"
PS = EV + "/ProcessSelect"


def ticket_row(x, y):
    return node("Ticket0", (x, y), [], [
        sprite("IconBg", 48, 48, 3, look="icon_bg1"), sprite("Icon", 40, 40, 4, look="empty"),
        sprite("Rarity", 40, 8, 5, (0, -30), look="ic_star01"),
        label("Count", (0, -46), 60, 18, 4, 13), label("Caption", (0, 36), 160, 18, 4, 11,
                                                       key="Label_Menu_Custom_Ticket_OrbiumEvolve")])


def look_pair(name, pos, w, h, method, key):
    # A way of paying: its button and its usable (0) and unusable (1) looks.
    return button(name, pos, w, h, 3, EV, EVC, method, children=[
        sprite("Usable", w, h, 4, colour="#4f8f4fff", look="Button"),
        sprite("Unusable", w, h, 4, colour="#606060ff", look="Button", active=False),
        label("Text", (0, 0), w - 10, h - 12, 5, 15, key=key)])


def evolve_card(name, pos, method, caption_key):
    root = I0 + "/" + name
    return button(name, pos, 190, 250, 2, EV, EVC, method, children=[
        label("Caption", (0, 106), 180, 20, 3, 13, key=caption_key),
        sprite("IconBg", 80, 80, 3, (0, 44), look="icon_bg1"), sprite("Icon", 70, 70, 4, (0, 44), look="empty"),
        sprite("Rarity", 50, 10, 5, (0, -4), look="ic_star05")] + card_marks(26, 40, 84) + [
        label("Name", (0, -30), 180, 24, 3, 16), label("Level", (0, -58), 180, 22, 3, 14),
        label("EffectValue", (0, -86), 180, 22, 3, 14)])


def card_fields(prefix, root):
    cap = prefix[0].upper() + prefix[1:]
    return {prefix + "IconBg": ref(root + "/IconBg", "UISprite"), prefix + "Icon": ref(root + "/Icon"),
            "is" + cap + "Equip": ref(root + "/Equip"), "is" + cap + "Protect": ref(root + "/Protect"),
            "is" + cap + "New": ref(root + "/New"), prefix + "Rarity": ref(root + "/Rarity", "UISprite"),
            prefix + "Name": ref(root + "/Name", "UILabel"), prefix + "Level": ref(root + "/Level", "UILabel"),
            prefix + "EffectValue": ref(root + "/EffectValue", "UILabel")}


def tickets(window, root):
    return {window + "WindowTicketIcons": [ref(root + "/Tickets/Ticket0/Icon", "UISprite")],
            window + "WindowTicketIconBackgrounds": [ref(root + "/Tickets/Ticket0/IconBg", "UISprite")],
            window + "WindowTicketRarities": [ref(root + "/Tickets/Ticket0/Rarity", "UISprite")],
            window + "WindowTicketCountValues": [ref(root + "/Tickets/Ticket0/Count", "UILabel")]}


f = {"successValue": ref(I0 + "/Success/Value", "UILabel"), "costValue": ref(I0 + "/Cost/Value", "UILabel"),
     "materialParent": ref(I0 + "/Material/Grid"), "feverParent": ref(EV + "/Fever"), "feverPosition": [0, 0, 0],
     "windowList": [ref(I0), ref(PS)],
     "buttonSpriteList": [ref(I0 + "/Execute/Look%d" % i, "UISprite") for i in range(3)],
     "shortageGrid": ref(PS + "/Shortage", "UIGrid"),
     "shortageItemList": [ref(PS + "/Shortage/Row%d" % i) for i in range(2)],
     "shortageItemNames": [ref(PS + "/Shortage/Row0/Name", "UILabel")],
     "shortageItemLevels": [ref(PS + "/Shortage/Row0/Level", "UILabel")],
     "shortageItemKor": ref(PS + "/Shortage/Row1/Count", "UILabel"), "notShortageDescription": ref(PS + "/NotShortage"),
     "overLimitTicketButtonSpriteList": [ref(PS + "/Ticket/" + n, "UISprite") for n in ("Usable", "Unusable")],
     "notUseTicketButtonSpriteList": [ref(PS + "/NeedMaterial/" + n, "UISprite") for n in ("Usable", "Unusable")],
     "descriptionNotUseTicket": ref(PS + "/NotUseTicketDescription", "UILabel"),
     "direction": ref(EV + "/Direction"), "directionSecond": 10.0}
f.update(tickets("initial", I0))
f.update(tickets("processSelect", PS))
f.update(card_fields("before", I0 + "/Before"))
f.update(card_fields("after", I0 + "/After"))
evolve = {"name": EV, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                  {"class": EVC, "fields": f}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#1c3a34ff", look="White"),
        node("Initial", (0, 0), [], [
            evolve_card("Before", (-330, 0), "onClick_BeforeOrbium", "Label_Menu_Custom_Orbium_Evolve_Before"),
            label("Arrow", (-210, 0), 40, 40, 2, 30, text=">"),
            evolve_card("After", (-90, 0), "onClick_AfterOrbium", "Label_Menu_Custom_Orbium_Evolve_After"),
            value_row("Success", (250, 150), "Label_Menu_Custom_Strengthen_GreatSuccess", 200),
            value_row("Cost", (250, 104), "Label_Menu_Custom_Strengthen_Cost", 200),
            node("Material", (160, -10), [], [label("Caption", (0, 78), 180, 20, 3, 13,
                                                    key="Label_Menu_Custom_Orbium_Evolve_Material"),
                                              node("Grid", (0, 0), [{"class": "UIGrid", "fields": {
                                                  "maxPerLine": 1, "cellWidth": 120, "cellHeight": 140}}])]),
            node("Tickets", (330, -10), [], [ticket_row(0, 0)]),
            button("Execute", (260, -170), 240, 56, 3, EV, EVC, "onClick_SelectOrbium",
                   children=[sprite("Look0", 240, 56, 4, colour="#40a080ff", look="Button"),
                             sprite("Look1", 240, 56, 4, colour="#c09040ff", look="Button", active=False),
                             sprite("Look2", 240, 56, 4, colour="#606060ff", look="Button", active=False),
                             label("Text", (0, 0), 230, 44, 5, 18, key="Label_Menu_Custom_Orbium_Evolve_Execute")])]),
        node("ProcessSelect", (0, 0), [], [
            sprite("Plate", 860, 420, 1, look="Frame"),
            label("Caption", (0, 180), 500, 28, 3, 20, key="Label_Menu_Custom_ProcessSelect_Caption"),
            node("Tickets", (-200, 90), [], [ticket_row(0, 0)]),
            node("Shortage", (200, 100), [SHORTAGE_GRID], [
                node("Row0", (0, 0), [], [label("Name", (-60, 0), 200, 22, 3, 14),
                                          label("Level", (100, 0), 100, 22, 3, 14)], active=False),
                node("Row1", (0, -26), [], [label("Name", (-60, 0), 200, 22, 3, 14,
                                                  key="Label_Menu_Custom_ProcessSelect_Shortage_Kor"),
                                            label("Count", (100, 0), 100, 22, 3, 14)], active=False)]),
            sprite("NotShortage", 300, 60, 2, (200, 60), colour="#304030ff", look="White", active=False),
            label("NotUseTicketDescription", (-200, -80), 300, 40, 3, 12),
            look_pair("NeedMaterial", (-200, -150), 240, 56, "onClick_SelectNeedMaterial",
                      "Label_Menu_Custom_ProcessSelect_NeedMaterial"),
            look_pair("Ticket", (200, -150), 240, 56, "onClick_SelectOrbiumEvoutionTicket",
                      "Label_Menu_Custom_ProcessSelect_OrbiumEvoutionTicket")], active=False),
        node("Fever", (-310, 185)),
        node("Direction", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 60}}])]}

# ---- the evolution's material selection ------------------------------------------------------------------------------
EMI = "UI_OrbiumEvolveMaterialItem"
f = head_fields(EMI)
f.update({"name": ref(EMI + "/Name", "UILabel"), "level": ref(EMI + "/Level", "UILabel"),
          "effectType": ref(EMI + "/Effect/Type", "UILabel"), "effectValue": ref(EMI + "/Effect/Value", "UILabel"),
          "filter": ref(EMI + "/Filter")})
evolve_material_item = {"name": EMI, "layer": UI,
                        "components": cell_components(EMI, "onClick_OrbiumEvolveMaterialItem") + [
    {"class": EMI, "fields": f}],
    "children": [
        *card_top(),
        card_name((0, -26), 24, 4, 16), label("Level", (0, -52), 190, 22, 4, 14),
        node("Effect", (0, -78), [], [label("Type", (-30, 0), 120, 22, 4, 13), label("Value", (60, 0), 60, 22, 4, 14)]),
        sprite("Filter", CELL_W - 10, CELL_H - 10, 8, colour="#000000a0", look="White", active=False)]}

EM = "Menu_Custom_Orbium_EvolveMaterial"
EMC = "UI_Custom_Orbium_EvolveMaterial"
evolve_material = {"name": EM, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": EMC, "fields": {"scrollView": ref(EM + "/List"), "evolveMaterialParent": ref(EM + "/List/Grid"),
                             "feverParent": ref(EM + "/Fever"), "feverPosition": [0, 0, 0],
                             "direction": ref(EM + "/Direction"), "directionSecond": 10.0}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a34ff", look="White"),
                 label("Caption", (-310, 40), 250, 80, 2, 18, key="Label_Menu_Custom_Orbium_EvolveMaterial_Caption"),
                 list_view("List", (140, 0), LIST_W, LIST_H, "UIGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175)),
                 node("Direction", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 60}}])]}

# ---- the equip-weapon window (made under the screen that opens it) ---------------------------------------------------
EW = "UI_OrbiumEquipWeaponWindow"
equip_weapon_window = {"name": EW, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 30}},
    {"class": EW, "fields": {"scrollView": ref(EW + "/List"), "weaponParent": ref(EW + "/List/Grid"),
                             "message": ref(EW + "/Message", "UILabel"),
                             "executeButton": ref(EW + "/Execute/Text", "UILabel")}}],
    "children": [
        node("Cover", (0, 0), [{"class": "UISprite", "fields": {"mSpriteName": "White", "mWidth": 1400, "mHeight": 800,
                                                                  "mDepth": 0, "mColor": "#000000a0"}},
                               {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 1]}}]),
        sprite("Plate", 680, 420, 1, look="Frame"),
        label("Message", (0, 172), 620, 50, 3, 15),
        node("List", (0, 10), [{"class": "UIPanel", "fields": {"mDepth": 31, "mClipping": 3,
                                                              "mClipRange": [0, 0, 640, 250], "mClipSoftness": [4, 4]}},
                               {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}}],
             [node("Grid", (-320 + CELL_W // 2, 125 - CELL_H // 2),
                   [{"class": "WeaponGrid", "fields": {"maxPerLine": 3, "cellWidth": CELL_W, "cellHeight": CELL_H}}])]),
        button("Execute", (-110, -165), 200, 50, 3, EW, EW, "onClick_Execute",
               children=[label("Text", (0, 0), 190, 38, 4, 18)]),
        button("Cancel", (110, -165), 200, 50, 3, EW, EW, "onClick_Cancel", key="Label_Menu_Cancel")]}

prefabs = [strengthen_item, strengthen, strengthen_material_item, strengthen_material, direction_strengthen,
           result_strengthen, result_evolve, evolve_required_item, evolve, evolve_material_item,
           evolve_material, equip_weapon_window]
resources = [{"path": MARKS["resource"], "atlas": marks_atlas}] + [
    {"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in prefabs]
with open(os.path.join(HERE, "..", "parts", "custom_orbium_growth.json"), "w") as out:
    out.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
