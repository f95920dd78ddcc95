#!/usr/bin/env python3
# Writes content/parts/custom.json: the customisation screens ("Prefabs/UI/Menu_Custom", the hub;
# "Menu_Custom_ChangeEquip", the equipment presets) and their shared widgets ("UI_Fever", the fever gauge, and
# "UI_FeverInformation", its notice). Texts are localisation keys (content/text/Localization.csv). Places here are
# the ones the customisation road test taps and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_content.py
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures")
sys.path.insert(0, os.path.join(HERE, "..", "hud"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.dont_write_bytecode = True
from icon_atlas import icon_atlas_bundle  # noqa: E402  the icon bundles' form, shared
from make_hud_parts import framed, png  # noqa: E402  the HUD part's PNG writer
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button
UI = "UI"
ATLAS = {"resource": "UI/Atlas/CustomAtlas"}
FONT = {"resource": "UI/Font/Dynamic"}
# The customisation screens' own atlas: the kit's plain shapes, the preset buttons' two looks, the icon frames by
# rarity, the rarity stars, the lock of a closed orbium slot and the anti-enemy mark.
ATLAS_DEFINITION = {"padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader", "sprites": [
    {"name": "White", "image": {"size": [4, 4]}},
    {"name": "Frame", "image": {"size": [24, 24], "color": "#203048ff", "frame": "#e0c060ff", "frameWidth": 3},
     "border": [6, 6, 6, 6]},
    {"name": "Button", "image": {"size": [48, 24], "color": "#808080ff", "frame": "#ffffffff", "frameWidth": 2},
     "border": [4, 4, 4, 4]},
    {"name": "btn_common3", "image": {"size": [48, 24], "color": "#404858ff", "frame": "#a0a8b8ff", "frameWidth": 2},
     "border": [4, 4, 4, 4]},
    {"name": "btn_common13", "image": {"size": [48, 24], "color": "#e0a030ff", "frame": "#fff0c0ff",
                                       "frameWidth": 3}, "border": [5, 5, 5, 5]},
    {"name": "empty", "image": {"size": [4, 4], "color": "#00000000"}},
    # The red tag of a thing not seen yet, with its word; it is drawn at the widest tag's size (the smaller tags
    # scale it down).
    {"name": "TagNew", "image": {"size": [36, 16], "color": "#ff4060ff", "frame": "#ffffffff", "frameWidth": 1,
                                 "text": "NEW"}},
    {"name": "lock", "image": {"size": [32, 32], "color": "#303030ff", "frame": "#c0c0c0ff", "frameWidth": 2,
                                "icon": "lock", "iconColor": "#e0e0e0ff"}},
    {"name": "anti_enemy", "image": {"size": [32, 32], "color": "#ff6030ff", "frame": "#ffffffff", "frameWidth": 1,
                                      "icon": "sword"}},
    {"name": "orbium_link", "image": {"size": [8, 4], "color": "#80e0ffff"}}] +
    [{"name": "icon_bg%d" % i, "image": {"size": [16, 16], "color": c, "frame": "#ffffffff", "frameWidth": 1},
      "border": [3, 3, 3, 3]} for i, c in enumerate(
        ["#606060ff", "#4f8f4fff", "#4f6fafff", "#8f4fafff", "#c09030ff", "#707070ff"], 1)] +
    [{"name": "ic_star%02d" % i, "image": {"size": [20 * i, 20], "color": "#00000000", "text": "*" * i,
                                           "textColor": "#ffd040ff"}} for i in range(1, 6)]}
# The orbium sale's pick numbers ("no01" .. "no10": the sale picks at most ten), the number on a blue plate.
ATLAS_DEFINITION["sprites"] += [{"name": "no%02d" % n, "image": {"size": [22, 22], "color": "#2060c0ff",
                                                                  "frame": "#ffffffff", "frameWidth": 1,
                                                                  "text": str(n), "textColor": "#ffffffff"}}
                                for n in range(1, 11)]
ATLAS_SPRITES = {s["name"] for s in ATLAS_DEFINITION["sprites"]}


def node(name, pos=(0, 0), components=(), children=(), active=True):
    o = {"name": name, "layer": UI, "position": [pos[0], pos[1], 0], "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def sprite_comp(name, w, h, depth, colour=None):
    f = {"mAtlas": ATLAS, "mSpriteName": name if name in ATLAS_SPRITES else "White", "mWidth": w, "mHeight": h,
         "mDepth": depth, "mType": "Sliced"}
    if colour:
        f["mColor"] = colour
    return {"class": "UISprite", "fields": f}


def sprite(name, w, h, depth, pos=(0, 0), colour=None, children=(), active=True, look=None):
    return node(name, pos, [sprite_comp(look or name, w, h, depth, colour)], children, active)


def label(name, pos, w, h, depth, size=20, key=None, text="", colour="#ffffffff", active=True):
    comps = [{"class": "UILabel", "fields": {"mTrueTypeFont": FONT, "mFontSize": size, "mText": key or text,
                                             "mWidth": w, "mHeight": h, "mDepth": depth, "mColor": colour}}]
    if key:
        comps.append({"class": "UILocalize", "fields": {"key": key}})
    return node(name, pos, comps, active=active)


def button(name, pos, w, h, depth, target, component, method, key=None, children=(), colour=None, size=20,
           look="Button"):
    kids = list(children)
    if key:
        kids.append(label(name + "Label", (0, 0), w - 10, h - 12, depth + 1, size, key=key))
    return node(name, pos, [sprite_comp(look, w, h, depth, colour),
                            {"class": "BoxCollider", "fields": {"m_Size": [w, h, 1]}},
                            {"class": "UIButton", "fields": {"onClick": [
                                {"mTarget": {"object": target, "component": component}, "mMethodName": method}]}}],
                kids)


# The ways-to-pay window's shortage rows: a column whose hidden rows leave no gap.
SHORTAGE_GRID = {"class": "UIGrid", "fields": {"arrangement": 1, "cellWidth": 300, "cellHeight": 26}}


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


# ---- the lists' own option windows ----------------------------------------------------------------------------
OPTION_W, OPTION_H = 240, 56


def option_item(name, w=OPTION_W, h=OPTION_H - 12, size=16):
    """One option of the lists' own sort and filter windows: the shared option button, its label the value's name."""
    return {"name": name, "layer": UI, "components": [
        sprite_comp("Button", w, h, 22), {"class": "BoxCollider", "fields": {"m_Size": [w, h, 1]}},
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(name, "UI_FilterItem"),
                                                      "mMethodName": "onClick_Filter"}]}},
        {"class": "UI_FilterItem", "fields": {"label": ref(name + "/Label", "UILabel")}}],
        "children": [label("Label", (0, 0), w - 10, h - 12, 23, size)]}


def option_column(path, rows, scrolled, top=None):
    """The column a window fills with its option buttons on every opening, its first cell at the top; a filter
    window's column is a clipped scroll view as well (its scroll returns to the start after the build)."""
    comps = [{"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": OPTION_W, "cellHeight": OPTION_H}}]
    if scrolled:
        comps = [{"class": "UIPanel", "fields": {"mDepth": 21, "mClipping": 3,
                                                 "mClipRange": [0, -(rows - 1) * OPTION_H // 2, OPTION_W + 8,
                                                                rows * OPTION_H],
                                                 "mClipSoftness": [4, 4]}},
                 {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}}] + comps
    return node("Options", (0, (rows - 1) * OPTION_H // 2 if top is None else top), comps)


def material_filter_window(screen):
    """A screen's material kind window (UI_SelectMaterialFilterWindow): All, General, Weapon, Bike in a column."""
    path = screen + "/FilterWindow"
    return node("FilterWindow", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 20}},
                                         {"class": "UI_SelectMaterialFilterWindow", "fields": {
                                             "filterParent": ref(path + "/Options"), "target": ref(screen)}}],
                [sprite("Plate", 300, 260, 0, look="Frame"), option_column(path, 4, True)], active=False)


def sort_key_window(screen, component, fields, rows, favorite, name="KeyWindow"):
    """A list's own sort key window (`component`, the object `name`): its keys in a column and, under them, the
    favourite-first switch: one toggle (the window's `favorite` handler) showing its state's label, or a list of
    (handler, label key) buttons, or none."""
    path = screen + "/" + name
    switches = [] if not favorite else [(favorite, None)] if isinstance(favorite, str) else list(favorite)
    height = rows * OPTION_H + 50 + 56 * len(switches) + (4 if switches else 0)
    f = {"sortParent": ref(path + "/Options"), "target": ref(screen)}
    f.update(fields)
    top = height // 2 - 30 - OPTION_H // 2
    buttons = []
    for i, (method, key) in enumerate(switches):
        y = -height // 2 + 40 + 56 * (len(switches) - 1 - i)
        if key is None:  # the toggle: its label the window's
            buttons.append(button("Favorite", (0, y), 240, 44, 2, path, component, method,
                                  children=[label("Text", (0, 0), 230, 32, 3, 16, key="Label_Common_FavoriteOff")]))
        else:
            buttons.append(button(method[len("onClick_"):], (0, y), 240, 44, 2, path, component, method, key=key,
                                  size=16))
    return node(name, (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 20}}, {"class": component, "fields": f}],
                [sprite("Plate", 300, height, 0, look="Frame"), option_column(path, rows, False, top)] + buttons,
                active=False)


# ---- the fever gauge -------------------------------------------------------------------------------------------
F = "UI_Fever"
fever = {"name": F, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 6}},
    {"class": F, "fields": {
        "feverFriendLabel": ref(F + "/Friend", "UILabel"), "feverGaugeLabel": ref(F + "/State", "UILabel"),
        "feverGaugeSlider": ref(F + "/Gauge", "UISlider"), "feverLimitTime": ref(F + "/LimitTime")}}],
    # 230 wide: on the screens' left it fits between the backdrop's edge and the grids beside it.
    "children": [
        sprite("Plate", 230, 76, 0, look="Frame"),
        label("State", (-55, 18), 100, 24, 2, 16),
        label("Friend", (50, 18), 110, 24, 2, 14),
        node("Gauge", (-25, -14), [{"class": "UISlider", "fields": {
            "mFG": ref(F + "/Gauge/Fill", "UISprite")}}], [
            sprite("Back", 150, 16, 1, (0, 0), colour="#303030ff", look="White"),
            sprite("Fill", 150, 16, 2, colour="#ff9030ff", look="White")]),
        button("Charge", (80, -14), 48, 36, 3, F, F, "onClick_ChargePoint", colour="#ffd060ff",
               children=[label("Plus", (0, 0), 36, 28, 4, 22, text="+")]),
        label("LimitTime", (-25, -30), 150, 14, 3, 12, active=False)]}

FI = "UI_FeverInformation"
fever_information = {"name": FI, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 30}},
    {"class": FI, "fields": {"information": ref(FI + "/Plate/Text", "UILabel")}}],
    "children": [
        node("Plate", (0, 0), [sprite_comp("Frame", 520, 140, 0), {"class": "BoxCollider", "fields": {
            "m_Size": [1400, 800, 1]}}, {"class": "UIButton", "fields": {"onClick": [
                {"mTarget": ref(FI, FI), "mMethodName": "onClick"}]}}],
             [label("Text", (0, 0), 480, 100, 1, 20, key="Message_UI_FeverInformation")])]}

# ---- the hub ---------------------------------------------------------------------------------------------------
H = "Menu_Custom"
# (button, handler, label key, place, colour, effect field or None)
HUB_BUTTONS = [
    ("EquipChange", "onClick_ChangeEquip", "Label_Menu_Custom_Button_ChangeEquip", (-290, 50), "#5080c0ff", None),
    ("Weapon", "onClick_Weapon", "Label_Menu_Custom_Button_Weapon", (0, 50), "#c05050ff", "weaponButtonEffect"),
    ("Bike", "onClick_Bike", "Label_Menu_Custom_Button_Bike", (290, 50), "#50a060ff", "bikeButtonEffect"),
    ("Orbium", "onClick_Orbium", "Label_Menu_Custom_Button_Orbium", (-290, -110), "#9060c0ff", "orbiumButtonEffect"),
    ("Costume", "onClick_Costume", "Label_Menu_Custom_Button_Costume", (0, -110), "#c09040ff", None),
    ("Material", "onClick_Material", "Label_Menu_Custom_Button_Material", (290, -110), "#40a0a0ff", None),
]


def cell_components(cls, method):
    """A list cell's frame, tap area and button (`method` of its own `cls`) and its drag of the list."""
    return [sprite_comp("Frame", 200, 230, 1), {"class": "BoxCollider", "fields": {"m_Size": [200, 230, 1]}},
            {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(cls, cls), "mMethodName": method}]}},
            "UIDragScrollView"]


def hub_button(name, method, key, pos, colour, effect):
    kids = []
    if effect:
        # The highlight of the tutorial's next button: a bright frame around it, hidden until the stage asks.
        kids.append(sprite("Effect", 284, 134, 3, colour="#fff060ff", look="Frame", active=False))
    return button(name, pos, 260, 110, 4, H, "UI_Custom", method, key=key, children=kids, colour=colour, size=26)


hub_fields = {"feverParent": ref(H + "/FeverParent"), "feverPosition": [260, 180, 0]}
for name, method, key, pos, colour, effect in HUB_BUTTONS:
    field = {"EquipChange": "equipChangeButton"}.get(name, name[0].lower() + name[1:] + "Button")
    hub_fields[field] = ref(H + "/" + name, "UIButton")
    if effect:
        hub_fields[effect] = ref(H + "/" + name + "/Effect")
hub = {"name": H, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                              {"class": "UI_Custom", "fields": hub_fields}],
       "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a2cff", look="White"),
                    label("Caption", (-200, 180), 420, 36, 2, 26, key="Label_Menu_Custom_Hub_Caption")] +
                   [hub_button(*b) for b in HUB_BUTTONS] + [node("FeverParent", (0, 0))]}

# ---- the equipment presets ---------------------------------------------------------------------------------------
C = "Menu_Custom_ChangeEquip"
PRESET_X = [-320 + 160 * i for i in range(5)]


def icon_parts(prefix, depth):
    # An item's icon: its frame by rarity, the icon the icon loader fills, the rarity stars and the anti-enemy mark.
    return [sprite(prefix + "IconBg", 96, 96, depth, look="icon_bg1"),
            sprite(prefix + "Icon", 84, 84, depth + 1, look="empty"),
            sprite(prefix + "Rarity", 50, 10, depth + 2, (0, -56), look="ic_star05"),
            sprite(prefix + "AntiEnemy", 24, 24, depth + 2, (38, 38), look="anti_enemy", active=False)]


def orbium_slot(i):
    x = -60 + 40 * i
    return [sprite("OrbiumBg%d" % i, 32, 32, 5, (x, 0), look="icon_bg6"),
            sprite("Orbium%d" % i, 28, 28, 6, (x, 0), look="empty", active=False),
            sprite("OrbiumLock%d" % i, 20, 20, 7, (x, 0), look="lock", active=False)]


def item_panel(kind, pos, info_method, change_method, strengthen_method, extra=()):
    # A column beside the model's window: the caption, the icon with the orbium slots beside it, the name and level
    # under them, the change and strengthen buttons at the foot.
    change_key = "Label_Menu_Custom_Equip_Change" + kind
    return node(kind, pos, [], [
        sprite("Plate", 280, 340, 1, look="Frame"),
        label("Caption", (0, 145), 200, 28, 3, 20, key="Label_Menu_Custom_Equip_" + kind + "Caption"),
        node("IconButton", (-75, 75), [{"class": "BoxCollider", "fields": {"m_Size": [100, 100, 1]}},
                                       {"class": "UIButton", "fields": {"onClick": [
                                           {"mTarget": ref(C, "UI_ChangeEquip"), "mMethodName": info_method}]}}],
             icon_parts("", 3)),
        label("Name", (0, -10), 270, 30, 3, 22),
        label("Level", (0, -40), 270, 26, 3, 18),
        node("Slots", (65, 75), [], list(extra)),
        button("Change", (0, -88), 220, 48, 3, C, "UI_ChangeEquip", change_method, key=change_key),
        button("Strengthen", (0, -140), 220, 48, 3, C, "UI_ChangeEquip", strengthen_method,
               children=[label("Text", (0, 0), 210, 40, 4, 18)])])


weapon_slots = [part for i in range(4) for part in orbium_slot(i)] + [
    sprite("Link%d" % i, 10, 4, 6, (-40 + 40 * i, 0), look="orbium_link", active=False) for i in range(2)] + [
    button("OrbiumButton", (0, 0), 150, 40, 4, C, "UI_ChangeEquip", "onClick_ChangeEquipWeaponOrbium", look="empty")]
# The orbium change button lies under the slots so a tap on them opens the change.
weapon_slots = [weapon_slots[-1]] + weapon_slots[:-1]
weapon_slots[0]["components"][0]["fields"]["mColor"] = "#00000000"
W = C + "/Weapon"
B = C + "/Bike"
S = W + "/Slots"
change_fields = {
    "weaponName": ref(W + "/Name"), "weaponLevel": ref(W + "/Level"), "weaponIconBg": ref(W + "/IconButton/IconBg"),
    "weaponIcon": ref(W + "/IconButton/Icon"), "weaponRarity": ref(W + "/IconButton/Rarity", "UISprite"),
    "weaponIconAntiEnemy": ref(W + "/IconButton/AntiEnemy"),
    "weaponOrbium": [ref(S + "/Orbium%d" % i) for i in range(4)],
    "weaponOrbiumLockIcon": [ref(S + "/OrbiumLock%d" % i) for i in range(4)],
    "weaponOrbiumBackGround": [ref(S + "/OrbiumBg%d" % i) for i in range(4)],
    "orbiumConnection": [ref(S + "/Link%d" % i) for i in range(2)],
    "bikeName": ref(B + "/Name"), "bikeClass": ref(B + "/Level"), "bikeIconBg": ref(B + "/IconButton/IconBg"),
    "bikeRarity": ref(B + "/IconButton/Rarity", "UISprite"), "bikeIcon": ref(B + "/IconButton/Icon"),
    "bikeIconAntiEnemy": ref(B + "/IconButton/AntiEnemy"),
    "weaponStrengthenButton": ref(W + "/Strengthen", "UIButton"),
    "weaponStrengthenLabel": ref(W + "/Strengthen/Text", "UILabel"),
    "bikeStrengthenButton": ref(B + "/Strengthen", "UIButton"),
    "bikeStrengthenLabel": ref(B + "/Strengthen/Text", "UILabel"),
    "presetButtons": [ref(C + "/Presets/Preset%d" % (i + 1), "UIButton") for i in range(5)],
    "presetButtonsSprite": [ref(C + "/Presets/Preset%d" % (i + 1), "UISprite") for i in range(5)],
    "presetButtonsEffect": [ref(C + "/Presets/Preset%d/Effect" % (i + 1)) for i in range(5)],
    "presetButtonsTween": [],
    "selectOnButtonSprite": "btn_common13", "selectOffButtonSprite": "btn_common3"}


def backdrop_around_model(colour):
    # The screen's 900 x 440 backdrop with the model's window left open in the middle (x -150 to 150, from y 140 to
    # the foot), where the menus' model display shows the rider on the bike (content/custom/make_custom_models.py).
    return [sprite("BackdropLeft", 300, 440, 0, (-300, 0), colour=colour, look="White"),
            sprite("BackdropRight", 300, 440, 0, (300, 0), colour=colour, look="White"),
            sprite("BackdropTop", 300, 80, 0, (0, 180), colour=colour, look="White")]


def preset_button(i):
    b = button("Preset%d" % (i + 1), (PRESET_X[i], 0), 140, 50, 3, C, "UI_ChangeEquip", "onClick_Preset%d" % (i + 1),
               children=[label("Number", (0, 0), 120, 36, 5, 22, key="Label_Menu_Custom_Equip_Preset%d" % (i + 1)),
                         sprite("Effect", 150, 8, 5, (0, -32), colour="#ffe080ff", look="White", active=False)])
    b["components"][0]["fields"]["mSpriteName"] = "btn_common3"
    return b


change_equip = {"name": C, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                       {"class": "UI_ChangeEquip", "fields": change_fields}],
                "children": backdrop_around_model("#1c2c3aff") + [
                             node("Presets", (0, 175), [], [preset_button(i) for i in range(5)]),
                             item_panel("Weapon", (-300, -40), "onClick_WeaponInfo", "onClick_ChangeEquipWeapon",
                                        "onClick_EquipWeaponStrengthen", weapon_slots),
                             item_panel("Bike", (300, -40), "onClick_BikeInfo", "onClick_ChangeEquipBike",
                                        "onClick_EquipBikeStrengthen")]}

# ---- the bike cell and its small widgets ------------------------------------------------------------------------
BI = "UI_BikeItem"
bike_item = {"name": BI, "layer": UI, "components": cell_components(BI, "onClick_BikeItem") + [
    {"class": BI, "fields": {
        "icon": ref(BI + "/Icon"), "iconBg": ref(BI + "/IconBg", "UISprite"), "newObject": ref(BI + "/New"),
        "equipObject": ref(BI + "/Equip"), "favoriteObject": ref(BI + "/Favorite"),
        "isAntiEnemy": ref(BI + "/AntiEnemy"), "rarity": ref(BI + "/Rarity", "UISprite"),
        "name": ref(BI + "/Name", "UILabel"), "level": ref(BI + "/Level", "UILabel"),
        "parameter": ref(BI + "/Parameter"), "parameterLabel": ref(BI + "/Parameter/Caption", "UILabel"),
        "parameterValue": ref(BI + "/Parameter/Value", "UILabel"),
        "element": ref(BI + "/Parameter/Element", "UISprite"),
        "elementText": ref(BI + "/Parameter/Element/Text", "UISprite"),
        "overLimitObject": ref(BI + "/OverLimit"), "overLimitLabel": ref(BI + "/OverLimit/Text", "UILabel"),
        "veylCompositionObject": ref(BI + "/Veyl"), "veylCompositionLabel": ref(BI + "/Veyl/Text", "UILabel"),
        "touchFilter": ref(BI + "/TouchFilter"), "filterObject": ref(BI + "/Filter")}}],
    "children": [
        sprite("IconBg", 96, 96, 2, (0, 50), look="icon_bg1"),
        sprite("Icon", 84, 84, 3, (0, 50), look="empty"),
        sprite("Rarity", 50, 10, 4, (0, -4), look="ic_star05"),
        sprite("New", 36, 16, 5, (-70, 96), look="TagNew", active=False),
        sprite("Equip", 36, 16, 5, (70, 96), colour="#40c0ffff", look="White", active=False),
        sprite("Favorite", 16, 16, 5, (70, 76), colour="#ffd040ff", look="White", active=False),
        sprite("AntiEnemy", 20, 20, 5, (-70, 72), look="anti_enemy", active=False),
        label("Name", (0, -26), 190, 24, 4, 16),
        label("Level", (0, -50), 190, 22, 4, 14),
        node("Parameter", (0, -76), [], [label("Caption", (-30, 0), 110, 22, 4, 13),
                                          label("Value", (60, 0), 70, 22, 4, 14),
                                          sprite("Element", 18, 18, 5, (-92, 0), look="empty", active=False,
                                                 children=[sprite("Text", 18, 10, 5, (0, -12), look="empty")])]),
        node("OverLimit", (-50, -100), [], [label("Text", (0, 0), 100, 18, 4, 11)], active=False),
        node("Veyl", (50, -100), [], [label("Text", (0, 0), 100, 18, 4, 11)], active=False),
        sprite("Filter", 200, 230, 8, colour="#000000a0", look="White", active=False),
        sprite("TouchFilter", 200, 230, 9, colour="#00000060", look="White", active=False)]}

BO = "UI_BikeOverLimitMaterialItem"
bike_over_limit_item = {"name": BO, "layer": UI, "components": [
    sprite_comp("Frame", 120, 140, 1),
    {"class": BO, "fields": {"iconBg": ref(BO + "/IconBg", "UISprite"), "icon": ref(BO + "/Icon"),
                             "isEquip": ref(BO + "/Equip"), "isProtect": ref(BO + "/Protect"),
                             "isNew": ref(BO + "/New"), "rarity": ref(BO + "/Rarity", "UISprite"),
                             "count": ref(BO + "/Count", "UILabel")}}],
    "children": [sprite("IconBg", 96, 96, 2, (0, 16), look="icon_bg1"), sprite("Icon", 84, 84, 3, (0, 16), look="empty"),
                 sprite("Equip", 30, 14, 4, (30, 58), colour="#40c0ffff", look="White", active=False),
                 sprite("Protect", 14, 14, 4, (-40, 58), colour="#ffd040ff", look="White", active=False),
                 sprite("New", 30, 14, 4, (-30, 58), look="TagNew", active=False),
                 sprite("Rarity", 50, 10, 4, (0, -40), look="ic_star05"), label("Count", (0, -58), 110, 20, 4, 13)]}


# ---- the bike status panel and the comparison ------------------------------------------------------------------
ELEMENTS = ["None", "Fire", "Thunder", "Freeze", "Water", "Air", "Earth", "Gravity", "Poison", "Holy"]
BS = "UI_BikeStatus"


def value_row(name, pos, caption_key, depth=6):
    # A caption, its value and the change beside it.
    return node(name, pos, [], [label("Caption", (-110, 0), 130, 22, depth, 14, key=caption_key),
                                label("Value", (10, 0), 90, 22, depth, 15),
                                label("Add", (100, 0), 90, 22, depth, 13, colour="#80ff80ff")])


def element_rows(prefix, x0, y0):
    return [node(prefix + e, (x0 + 180 * (i % 2), y0 - 22 * (i // 2)), [], [
        label("Caption", (-50, 0), 90, 20, 6, 12, key="Label_Element_" + e),
        label("Value", (20, 0), 50, 20, 6, 13), label("Add", (70, 0), 60, 20, 6, 12, colour="#80ff80ff")])
        for i, e in enumerate(ELEMENTS)]


bs_fields = {
    "baseStatus": [ref(BS + "/Base")], "specialStatus": [ref(BS + "/Special")],
    "antiEnemyStatus": [ref(BS + "/AntiEnemy")], "veylStatus": [ref(BS + "/Veyl")],
    "name": ref(BS + "/Name", "UILabel"), "icon": ref(BS + "/Icon"), "iconBackground": ref(BS + "/IconBg"),
    "iconBackgroundAdd": ref(BS + "/IconBgAdd"), "isEquip": ref(BS + "/Equip"), "isProtect": ref(BS + "/Protect"),
    "isNew": ref(BS + "/New"), "isAntiEnemy": ref(BS + "/AntiEnemyMark"),
    "rarity": ref(BS + "/Rarity", "UISprite"), "rarityAdd": ref(BS + "/RarityAdd", "UISprite"),
    "level": ref(BS + "/Level/Value", "UILabel"), "levelAddValue": ref(BS + "/Level/Add", "UILabel"),
    "hitPoint": ref(BS + "/Base/HitPoint/Value", "UILabel"),
    "hitPointAddValue": ref(BS + "/Base/HitPoint/Add", "UILabel"),
    "acceleration": ref(BS + "/Base/Acceleration/Value", "UILabel"),
    "accelerationAddValue": ref(BS + "/Base/Acceleration/Add", "UILabel"),
    "handling": ref(BS + "/Base/Handling/Value", "UILabel"),
    "handlingAddValue": ref(BS + "/Base/Handling/Add", "UILabel"),
    "defence": ref(BS + "/Base/Defence/Value", "UILabel"), "defenceAddValue": ref(BS + "/Base/Defence/Add", "UILabel"),
    "defenceElement": [ref(BS + "/Base/Element" + e + "/Value", "UILabel") for e in ELEMENTS],
    "defenceElementAddValue": [ref(BS + "/Base/Element" + e + "/Add", "UILabel") for e in ELEMENTS],
    "bikeSkill": [ref(BS + "/Special/Skill", "UILabel")],
    "overLimitObject": ref(BS + "/Special/OverLimit"), "overLimitLabel": ref(BS + "/Special/OverLimit/Text", "UILabel"),
    "veylCompositionObject": [ref(BS + "/Special/Veyl")],
    "veylCompositionLabel": [ref(BS + "/Special/Veyl/Text", "UILabel")],
    "antiEnemyDescription": ref(BS + "/AntiEnemy/Description", "UILabel"),
    "antiEnemyTarget": ref(BS + "/AntiEnemy/Target", "UILabel"),
    "antiEnemyStartDate": ref(BS + "/AntiEnemy/Start", "UILabel"),
    "antiEnemyEndDate": ref(BS + "/AntiEnemy/End", "UILabel"),
    "veylCompatibilitySprite": [ref(BS + "/Veyl/Compatibility%d" % i, "UISprite") for i in range(10)],
    "veylEndurance": ref(BS + "/Veyl/Endurance", "UILabel"), "veylFrame": ref(BS + "/Veyl/Frame", "UILabel"),
    "veylScrollView": ref(BS + "/Veyl/List"), "veylParent": ref(BS + "/Veyl/List/Grid"),
    "favoriteButton": ref(BS + "/Favorite"), "spriteFavoriteIcon": ref(BS + "/Favorite/Lock", "UISprite"),
    "panels": [ref(BS, "UIPanel")]}
bike_status = {"name": BS, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 4}},
                                                       {"class": BS, "fields": bs_fields}],
               "children": [
                   sprite("Plate", 420, 400, 0, look="Frame"),
                   sprite("IconBg", 72, 72, 2, (-160, 150), look="icon_bg1"),
                   sprite("IconBgAdd", 72, 72, 2, (-160, 150), look="icon_bg1", active=False),
                   sprite("Icon", 62, 62, 3, (-160, 150), look="empty"),
                   # The current stars fade in and out with their "Fade" child's alpha while a preview raises the
                   # rarity, as on the weapon panel.
                   node("Rarity", (-160, 104), [sprite_comp("ic_star05", 50, 10, 4),
                                                {"class": "LinkedTweenAlpha_Child"}],
                        [sprite("Fade", 1, 1, 0, look="empty")]),
                   sprite("RarityAdd", 50, 10, 4, (-160, 92), look="ic_star05", active=False),
                   sprite("Equip", 30, 12, 4, (-130, 184), colour="#40c0ffff", look="White", active=False),
                   sprite("Protect", 12, 12, 4, (-110, 184), colour="#ffd040ff", look="White", active=False),
                   sprite("New", 30, 12, 4, (-190, 184), look="TagNew", active=False),
                   sprite("AntiEnemyMark", 16, 16, 4, (-196, 120), look="anti_enemy", active=False),
                   label("Name", (10, 166), 260, 26, 4, 18),
                   node("Level", (40, 136), [], [label("Value", (0, 0), 160, 22, 4, 15),
                                                 label("Add", (110, 0), 80, 22, 4, 13, colour="#80ff80ff")]),
                   button("TabBase", (-150, 96), 96, 30, 4, BS, BS, "onClick_BaseStatus", key="Label_BikeStatus_Tab_Base",
                          size=12),
                   button("TabSpecial", (-50, 96), 96, 30, 4, BS, BS, "onClick_SpecialStatus",
                          key="Label_BikeStatus_Tab_Special", size=12),
                   button("TabAntiEnemy", (50, 96), 96, 30, 4, BS, BS, "onClick_AntiEnemyStatus",
                          key="Label_BikeStatus_Tab_AntiEnemy", size=12),
                   button("TabVeyl", (150, 96), 96, 30, 4, BS, BS, "onClick_VeylStatus", key="Label_BikeStatus_Tab_Veyl",
                          size=12),
                   node("Base", (0, 0), [], [
                       value_row("HitPoint", (-60, 62), "Label_Menu_Common_Bike_HitPoint"),
                       value_row("Acceleration", (-60, 38), "Label_Menu_Common_Bike_Acceleration"),
                       value_row("Handling", (-60, 14), "Label_Menu_Common_Bike_Handling"),
                       value_row("Defence", (-60, -10), "Label_Menu_Common_Bike_Defence")] +
                       element_rows("Element", -100, -40)),
                   node("Special", (0, 0), [], [
                       label("SkillCaption", (-100, 62), 160, 22, 6, 14, key="Label_BikeStatus_Skill"),
                       label("Skill", (0, 30), 380, 40, 6, 14),
                       node("OverLimit", (-100, -20), [], [label("Text", (0, 0), 160, 22, 6, 14)], active=False),
                       node("Veyl", (100, -20), [], [label("Text", (0, 0), 160, 22, 6, 14)], active=False)],
                       active=False),
                   node("AntiEnemy", (0, 0), [], [
                       label("Description", (0, 62), 380, 22, 6, 14), label("Target", (0, 38), 380, 22, 6, 14),
                       label("Start", (0, 0), 380, 22, 6, 14), label("End", (0, -24), 380, 22, 6, 14)], active=False),
                   node("Veyl", (0, 0), [], [
                       label("Endurance", (-100, 62), 180, 22, 6, 14), label("Frame", (100, 62), 180, 22, 6, 14)] +
                       [sprite("Compatibility%d" % i, 30, 10, 6, (-170 + 38 * i, 36), look="ic_star01", active=False)
                        for i in range(10)] +
                       [node("List", (0, -80), [{"class": "UIScrollView", "fields": {"movement": "Vertical",
                                                                                      "scale": [0, 0, 0]}}],
                             [node("Grid", (0, 0), [{"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": 380,
                                                                                   "cellHeight": 30}}])])],
                       active=False),
                   button("Favorite", (170, 166), 40, 30, 4, BS, BS, "onClick_Favorite",
                          children=[sprite("Lock", 20, 20, 5, look="lock")])]}

def card_marks(size=36, x=70, y=96, cx=0, protect="Protect"):
    """The new, equip and protect marks of a card, about its icon at `cx`."""
    return [sprite("New", size, size * 4 // 9, 5, (cx - x, y), look="TagNew", active=False),
            sprite("Equip", size, size * 4 // 9, 5, (cx + x, y), colour="#40c0ffff", look="White", active=False),
            sprite(protect, size * 4 // 9, size * 4 // 9, 5, (cx + x, y - 20), colour="#ffd040ff", look="White",
                   active=False)]


def card_top(protect="Protect"):
    """A list card's icon with its frame and rarity, and its marks."""
    return [sprite("IconBg", 96, 96, 2, (0, 50), look="icon_bg1"), sprite("Icon", 84, 84, 3, (0, 50), look="empty"),
            sprite("Rarity", 50, 10, 4, (0, -4), look="ic_star05")] + card_marks(protect=protect)


def comparison_frame(cls, kind):
    """The comparison popups' frame: the cover, the plate, the three tabs and the two full panels' holders."""
    return [
        node("Cover", (0, 0), [sprite_comp("White", 960, 640, 0, "#000000c0"),
                               {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 1]}}]),
        sprite("Plate", 560, 560, 1, (0, -10), look="Frame"),
        button("TabBefore", (-170, 235), 160, 40, 3, cls, cls, "onClick_Equiped",
               key="Label_" + kind + "Comparison_Tab_Before", size=15),
        button("TabComparison", (0, 235), 160, 40, 3, cls, cls, "onClick_Comparison",
               key="Label_" + kind + "Comparison_Tab_Comparison", size=15),
        button("TabAfter", (170, 235), 160, 40, 3, cls, cls, "onClick_Selected",
               key="Label_" + kind + "Comparison_Tab_After", size=15),
        node("Before", (0, 0), [], [], active=False),
        node("After", (0, 0), [], [], active=False)]


def comparison_fields(popup, window, values):
    """A comparison popup's fields: its views and tabs, the header of the comparing window, the popup's own value
    rows, then the over-limit and veyl badges."""
    return {
        "equipedStatusParent": ref(popup + "/Before"), "selectedStatusParent": ref(popup + "/After"),
        "statusComparisonWindow": ref(window),
        "tabsButtonList": [ref(popup + "/Tab" + t, "UIButton") for t in ("Before", "Comparison", "After")],
        "name": ref(window + "/Name", "UILabel"), "icon": ref(window + "/Icon"),
        "iconBackground": ref(window + "/IconBg"),
        "isEquip": ref(window + "/Equip"), "isProtect": ref(window + "/Protect"), "isNew": ref(window + "/New"),
        "isAntiEnemy": ref(window + "/AntiEnemyMark"), "rarity": ref(window + "/Rarity", "UISprite"),
        "level": ref(window + "/Level", "UILabel"),
        **values,
        "overLimitObject": ref(window + "/OverLimit"), "overLimitLabel": ref(window + "/OverLimit/Text", "UILabel"),
        "veylCompositionObject": ref(window + "/Veyl"),
        "veylCompositionLabel": ref(window + "/Veyl/Text", "UILabel")}


def comparison_header():
    """The comparing window's header: the chosen item's icon, rarity, marks, name and level."""
    return [
        sprite("IconBg", 80, 80, 2, (-190, 150), look="icon_bg1"),
        sprite("Icon", 70, 70, 3, (-190, 150), look="empty"),
        sprite("Rarity", 50, 10, 4, (-190, 100), look="ic_star05"),
        sprite("Equip", 30, 12, 4, (-160, 186), colour="#40c0ffff", look="White", active=False),
        sprite("Protect", 12, 12, 4, (-140, 186), colour="#ffd040ff", look="White", active=False),
        sprite("New", 30, 12, 4, (-220, 186), look="TagNew", active=False),
        sprite("AntiEnemyMark", 16, 16, 4, (-226, 120), look="anti_enemy", active=False),
        label("Name", (40, 166), 340, 28, 4, 20), label("Level", (40, 134), 200, 22, 4, 16)]


CP = "UI_BikeStatusComparison"
CW = CP + "/Comparison"
comparison = {"name": CP, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 20}}, {
    "class": CP, "fields": comparison_fields(CP, CW, {
        "hitPoint": ref(CW + "/HitPoint/Value", "UILabel"), "hitPointAddValue": ref(CW + "/HitPoint/Add", "UILabel"),
        "acceleration": ref(CW + "/Acceleration/Value", "UILabel"),
        "accelerationAddValue": ref(CW + "/Acceleration/Add", "UILabel"),
        "handling": ref(CW + "/Handling/Value", "UILabel"), "handlingAddValue": ref(CW + "/Handling/Add", "UILabel"),
        "defence": ref(CW + "/Defence/Value", "UILabel"), "defenceAddValue": ref(CW + "/Defence/Add", "UILabel"),
        "defenceElement": [ref(CW + "/Element" + e + "/Value", "UILabel") for e in ELEMENTS],
        "defenceElementAddValue": [ref(CW + "/Element" + e + "/Add", "UILabel") for e in ELEMENTS]})}],
    "children": [
        *comparison_frame(CP, "Bike"),
        node("Comparison", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 21}}], [
            *comparison_header(),
            value_row("HitPoint", (-60, 80), "Label_Menu_Common_Bike_HitPoint"),
            value_row("Acceleration", (-60, 54), "Label_Menu_Common_Bike_Acceleration"),
            value_row("Handling", (-60, 28), "Label_Menu_Common_Bike_Handling"),
            value_row("Defence", (-60, 2), "Label_Menu_Common_Bike_Defence"),
            node("OverLimit", (-120, -150), [], [label("Text", (0, 0), 160, 22, 6, 14)], active=False),
            node("Veyl", (100, -150), [], [label("Text", (0, 0), 160, 22, 6, 14)], active=False)] +
            element_rows("Element", -100, -30)),
        button("Change", (-110, -250), 200, 50, 3, CP, CP, "onClick_Change", key="Label_BikeComparison_Change"),
        button("Cancel", (110, -250), 200, 50, 3, CP, CP, "onClick_Cancel", key="Label_Menu_Cancel")]}

# ---- the bike choice of a preset ---------------------------------------------------------------------------------
CB = "Menu_Custom_ChangeEquip_Bike"
LIST_W, LIST_H, CELL_W, CELL_H = 630, 420, 210, 240
# A card's name line: 20 units clear of its frame on each side and one line high, so a long name shrinks on its
# line (the label's overflow rule) before it reaches the frame.
CARD_NAME_W = CELL_W - 40


def card_name(pos, h, depth, size, w=CARD_NAME_W):
    name = label("Name", pos, w, h, depth, size)
    name["components"][0]["fields"]["mMaxLineCount"] = 1
    return name
# The long lists cull their cells outside the view while they scroll too: drawn whole during a drag, a list of
# 1,000 built cells passes the panel's vertex limit and shows nothing.
# The preset choices' lists leave the backdrop's top band to the box widget above them.
CHOICE_LIST_H = LIST_H - 50
CHOICE_LIST_Y = -25
bike_list = node("List", (140, CHOICE_LIST_Y), [{"class": "UIPanel", "fields": {
    "mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, LIST_W, CHOICE_LIST_H], "mClipSoftness": [4, 4],
    "cullWhileDragging": True}},
    {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0], "scrollWheelFactor": 3.0}}],
    [node("Grid", (-LIST_W // 2 + CELL_W // 2, CHOICE_LIST_H // 2 - CELL_H // 2),
          [{"class": "BikeGrid", "fields": {"maxPerLine": 3, "cellWidth": CELL_W, "cellHeight": CELL_H}}])])
CUR = CB + "/Current"
change_bike = {"name": CB, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_ChangeEquipBike", "fields": {
        "scrollView": ref(CB + "/List"), "bikeParent": ref(CB + "/List/Grid"), "feverParent": ref(CB + "/Fever"),
        "feverPosition": [0, 0, 0], "bikeBoxParent": ref(CB + "/Box"), "sortWindow": ref(CB + "/SortWindow"),
        "sortLabel": ref(CUR + "/Sort", "UILabel"),
        "currentBikeName": ref(CUR + "/Name", "UILabel"), "currentBikeIcon": ref(CUR + "/Icon", "UISprite"),
        "currentBikeIconBg": ref(CUR + "/IconBg", "UISprite"), "currentBikeEquip": ref(CUR + "/Equip"),
        "currentBikeProtect": ref(CUR + "/Protect"), "currentBikeNew": ref(CUR + "/New"),
        "currentBikeAntiEnemy": ref(CUR + "/AntiEnemy"), "currentBikeRarity": ref(CUR + "/Rarity", "UISprite"),
        "currentBikeLevel": ref(CUR + "/Level", "UILabel"), "parameter": ref(CUR + "/Parameter"),
        "parameterLabel": ref(CUR + "/Parameter/Caption", "UILabel"),
        "parameterValue": ref(CUR + "/Parameter/Value", "UILabel"),
        "element": ref(CUR + "/Parameter/Element", "UISprite"),
        "elementText": ref(CUR + "/Parameter/Element/Text", "UISprite"),
        "overLimitObject": ref(CUR + "/OverLimit"), "overLimitLabel": ref(CUR + "/OverLimit/Text", "UILabel"),
        "veylCompositionObject": ref(CUR + "/Veyl"), "veylCompositionLabel": ref(CUR + "/Veyl/Text", "UILabel")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#1c2c3aff", look="White"),
        node("Current", (-310, -40), [], [
            sprite("Plate", 250, 340, 1, look="Frame"),
            label("Caption", (0, 156), 220, 24, 3, 16, key="Label_Menu_Custom_ChangeEquip_Bike_Current"),
            sprite("IconBg", 96, 96, 2, (0, 90), look="icon_bg1"),
            sprite("Icon", 84, 84, 3, (0, 90), look="empty"),
            sprite("Rarity", 50, 10, 4, (0, 34), look="ic_star05"),
            sprite("Equip", 36, 14, 4, (40, 136), colour="#40c0ffff", look="White", active=False),
            sprite("Protect", 14, 14, 4, (70, 136), colour="#ffd040ff", look="White", active=False),
            sprite("New", 36, 14, 4, (-40, 136), look="TagNew", active=False),
            sprite("AntiEnemy", 18, 18, 4, (-60, 120), look="anti_enemy", active=False),
            label("Name", (0, 6), 230, 26, 3, 18), label("Level", (0, -22), 230, 22, 3, 15),
            node("Parameter", (0, -52), [], [label("Caption", (-30, 0), 130, 22, 3, 14),
                                              label("Value", (70, 0), 70, 22, 3, 15),
                                              sprite("Element", 18, 18, 4, (-110, 0), look="empty", active=False,
                                                     children=[sprite("Text", 18, 10, 4, (0, -12), look="empty")])]),
            node("OverLimit", (0, -84), [], [label("Text", (0, 0), 200, 20, 3, 13)], active=False),
            node("Veyl", (0, -106), [], [label("Text", (0, 0), 200, 20, 3, 13)], active=False),
            label("Sort", (0, -124), 230, 20, 3, 13),
            button("SortButton", (0, -150), 200, 32, 3, CB, "UI_ChangeEquipBike", "onClick_Sort",
                   key="Label_Menu_Custom_Button_Sort", size=14)]),
        # The screen's own key window ("Quick order" in the header's free band), which the favourite-first message
        # hides too.
        button("SortKey", (202, 270), 240, 50, 2, CB, "UI_ChangeEquipBike", "onClick_SortKey",
               key="Label_Menu_Custom_Button_SortKey", size=16),
        sort_key_window(CB, "UI_StrengthenBikeSortWindow", {
            "bikeParent": ref(CB + "/List/Grid"), "favoriteOnOff": ref(CB + "/SortWindow/Favorite/Text", "UILabel")},
            7, "onClick_Favorite", name="SortWindow"),
        bike_list, node("Fever", (-310, 180)), node("Box", (300, 192))]}

# The preset screen's bike swap opens the choice (its button is wired in change_equip's item panel).

# ---- the shortcut bar and the box widget --------------------------------------------------------------------------
SC = "UI_CustomShortcut"
SHORTCUTS = [("Weapon", "Label_Menu_Custom_Button_Weapon"), ("Orbium", "Label_Menu_Custom_Button_Orbium"),
             ("Bike", "Label_Menu_Custom_Button_Bike"), ("Costume", "Label_Menu_Custom_Button_Costume"),
             ("Material", "Label_Menu_Custom_Button_Material")]
shortcut = {"name": SC, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 5}}, {"class": SC}],
            "children": [button(n, (0, 88 - 44 * i), 200, 40, 2, SC, SC, "onClick_" + n, key=k, size=15)
                         for i, (n, k) in enumerate(SHORTCUTS)]}
CBX = "UI_CustomBox"
custom_box = {"name": CBX, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 5}},
    {"class": CBX, "fields": {"boxLabel": ref(CBX + "/Label", "UILabel"), "boxValue": ref(CBX + "/Value", "UILabel")}}],
    "children": [sprite("Plate", 200, 56, 0, look="Frame"), label("Label", (-30, 12), 130, 22, 2, 13),
                 label("Value", (-30, -12), 130, 22, 2, 15),
                 button("Extend", (70, 0), 50, 40, 2, CBX, CBX, "onClick_Extend",
                        children=[label("Plus", (0, 0), 40, 28, 3, 20, text="+")])]}


def list_view(name, pos, w, h, grid_class, per_line, cell_w, cell_h):
    # A clipped, vertically scrolled view and its grid, whose first cell sits in the top left corner; it culls the
    # cells outside it while it scrolls too (as the bike choice's list).
    return node(name, pos, [{"class": "UIPanel", "fields": {
        "mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, w, h], "mClipSoftness": [4, 4], "cullWhileDragging": True}},
        {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0], "scrollWheelFactor": 3.0}}],
        [node("Grid", (-w // 2 + cell_w // 2, h // 2 - cell_h // 2),
              [{"class": grid_class, "fields": {"maxPerLine": per_line, "cellWidth": cell_w, "cellHeight": cell_h}}])])


# ---- the bike list --------------------------------------------------------------------------------------------
TB = "Menu_Custom_TopBike"
top_bike = {"name": TB, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_Custom_TopBike", "fields": {
        "scrollView": ref(TB + "/List"), "bikeParent": ref(TB + "/List/Grid"), "sort": ref(TB + "/Sort", "UILabel"),
        "filterButtonLabel": ref(TB + "/Filter/Text", "UILabel"), "feverParent": ref(TB + "/Fever"),
        "feverPosition": [0, 0, 0], "customShortcutParent": ref(TB + "/Shortcut"),
        "customShortcutPosition": [0, 0, 0], "customBoxParent": ref(TB + "/Box"), "customBoxPosition": [0, 0, 0]}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a2cff", look="White"),
                 # The box widget takes the caption's place (the header names the list already).
                 node("Box", (-300, 109)), label("Sort", (-310, 75), 250, 20, 2, 13),
                 button("Filter", (-310, 50), 200, 36, 2, TB, "UI_Custom_TopBike", "onClick_Filter",
                        children=[label("Text", (0, 0), 190, 28, 3, 13)]),
                 button("SortButton", (-310, 8), 200, 36, 2, TB, "UI_Custom_TopBike", "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 list_view("List", (140, 0), LIST_W, LIST_H, "BikeGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175)), node("Shortcut", (-310, -115)),
                 button("Create", (202, 270), 240, 50, 2, TB, "UI_Custom_TopBike", "onClick_CreateBike",
                        key="Label_Menu_Custom_TopBike_Create", size=16)]}

# ---- the costume list: a shell that lists nothing ------------------------------------------------------------------
TC = "Menu_Custom_TopCostume"
TCC = "UI_Custom_TopCostume"
top_costume = {"name": TC, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {"class": TCC}],
               "children": [sprite("Backdrop", 900, 440, 0, colour="#2c1c3aff", look="White"),
                            label("Caption", (-310, 110), 250, 30, 2, 22, key="Label_Menu_Custom_Button_Costume"),
                            button("Favorite", (-310, 50), 200, 36, 2, TC, TCC, "onClick_Favorite",
                                   key="Label_SortFilterWindow_FilterFavorite", size=14),
                            button("SortButton", (-310, 8), 200, 36, 2, TC, TCC, "onClick_Sort",
                                   key="Label_Menu_Custom_Button_Sort", size=14),
                            label("Empty", (140, 0), 400, 30, 2, 16, key="Label_Menu_Custom_TopCostume_Empty")]}
# Its entry, which nothing makes yet: an outfit's icon in its frame, its name and the new mark.
SCI = "UI_SelectCostumeItem"
select_costume_item = {"name": SCI, "layer": UI, "components": cell_components(SCI, "onClick_SelectCostumeItem") + [
    {"class": SCI, "fields": {"icon": ref(SCI + "/Icon", "UISprite"), "name": ref(SCI + "/Name", "UILabel"),
                              "newObject": ref(SCI + "/New")}}],
    "children": [sprite("IconBg", 96, 96, 2, (0, 50), look="icon_bg1"),
                 sprite("Icon", 84, 84, 3, (0, 50), look="empty"),
                 sprite("New", 36, 16, 5, (-70, 96), look="TagNew", active=False),
                 label("Name", (0, -30), 190, 24, 4, 16)]}

# ---- a bike's detail --------------------------------------------------------------------------------------------
BD = "Menu_Custom_Bike_Selected"
BDS = "UI_Custom_Bike_Selected"
bike_detail = {"name": BD, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": BDS, "fields": {
        "buttonEquip": ref(BD + "/Equip", "UIButton"), "buttonEquipLabel": ref(BD + "/Equip/Text", "UILabel"),
        "buttonStrengthen": ref(BD + "/Strengthen"),
        "buttonStrengthenLabel": ref(BD + "/Strengthen/Text", "UILabel"),
        "buttonDecomposition": ref(BD + "/Decomposition", "UIButton"), "bikeStatusParent": ref(BD + "/Status")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a2cff", look="White"),
                 node("Status", (-200, 0)),
                 button("Equip", (250, 120), 260, 56, 2, BD, BDS, "onClick_Equip",
                        children=[label("Text", (0, 0), 250, 44, 3, 18)]),
                 button("Strengthen", (250, 40), 260, 56, 2, BD, BDS, "onClick_Strengthen",
                        children=[label("Text", (0, 0), 250, 44, 3, 18)]),
                 button("VeylCompose", (250, -40), 260, 56, 2, BD, BDS, "onClick_VeylCompose",
                        key="Label_Menu_Custom_Bike_Selected_ButtonVeylCompose", size=18),
                 button("Decomposition", (250, -120), 260, 56, 2, BD, BDS, "onClick_Decomposition",
                        key="Label_Menu_Custom_Bike_Selected_ButtonDecomposition", size=18)]}

# ---- a needed material ------------------------------------------------------------------------------------------
SM = "UI_StrengthenMaterialItem"
strengthen_material = {"name": SM, "layer": UI, "components": [
    sprite_comp("Frame", 100, 120, 1), {"class": "BoxCollider", "fields": {"m_Size": [100, 120, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(SM, SM),
                                                  "mMethodName": "onClick_StrengthenMaterialItem"}]}},
    {"class": SM, "fields": {
        "icon": ref(SM + "/Icon", "UISprite"), "iconBackground": ref(SM + "/IconBg", "UISprite"),
        "rarity": ref(SM + "/Rarity", "UISprite"), "count": ref(SM + "/Count", "UILabel"),
        "needCount": ref(SM + "/Need", "UILabel"), "button": ref(SM, "UIButton"), "filter": ref(SM + "/Filter"),
        "countBackGround": ref(SM + "/CountBack", "UISprite")}}],
    # The held count on its own background (red when short), the need beside it; both "-" until the row is given.
    "children": [sprite("IconBg", 72, 72, 2, (0, 14), look="icon_bg1"), sprite("Icon", 62, 62, 3, (0, 14), look="empty"),
                 sprite("Rarity", 50, 10, 4, (0, -26), look="ic_star05"),
                 sprite("CountBack", 46, 18, 3, (-24, -44), colour="#203850ff", look="White"),
                 label("Count", (-24, -44), 44, 18, 4, 13, text="-", colour="#c0e0ffff"),
                 label("Need", (24, -44), 46, 18, 4, 13, text="-"),
                 sprite("Filter", 100, 120, 6, colour="#00000090", look="White", active=False)]}

# ---- the bike strengthening ---------------------------------------------------------------------------------------
BSN = "Menu_Custom_Bike_Strengthen"
BSC = "UI_Custom_Bike_Strengthen"
I0 = BSN + "/Initial"
PS = BSN + "/ProcessSelect"
TICKET_KEYS = ["Label_Menu_Custom_Ticket_StrengthenMaterial", "Label_Menu_Custom_Ticket_BikeStrengthen",
               "Label_Menu_Custom_Ticket_Strengthen"]


def ticket_row(i, x, y):
    return node("Ticket%d" % i, (x, y), [], [
        sprite("IconBg", 48, 48, 3, look="icon_bg1"), sprite("Icon", 40, 40, 4, look="empty"),
        sprite("Rarity", 40, 8, 5, (0, -30), look="ic_star01"),
        label("Count", (0, -46), 60, 18, 4, 13), label("Caption", (0, 36), 110, 18, 4, 11, key=TICKET_KEYS[i])])


def look_pair(name, pos, w, h, method, key):
    # A way of paying: its button and its usable (0) and unusable (1) looks.
    return button(name, pos, w, h, 3, BSN, BSC, method, children=[
        sprite("Usable", w, h, 4, colour="#4f8f4fff", look="Button"),
        sprite("Unusable", w, h, 4, colour="#606060ff", look="Button", active=False),
        label("Text", (0, 0), w - 10, h - 12, 5, 15, key=key)])


def bulk_toggle(bulk):
    # The bulk control is also a check box: its tick (the toggle's active sprite) shows whether bulk mode is on.
    bulk["components"].append({"class": "UIToggle", "fields": {
        "activeSprite": ref(I0 + "/Bulk/Tick", "UISprite"), "startsActive": False, "functionName": ""}})
    return bulk


bike_strengthen = {"name": BSN, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": BSC, "fields": {
        "successValue": ref(I0 + "/Success/Value", "UILabel"), "costValue": ref(I0 + "/Cost/Value", "UILabel"),
        "statusParent": ref(I0 + "/Status"), "materialScrollView": ref(I0 + "/Materials"),
        "materialParent": ref(I0 + "/Materials/Grid"), "feverParent": ref(I0 + "/Fever"),
        "feverPosition": [0, 0, 0], "direction": ref(BSN + "/Direction"), "directionSecond": 10.0,
        "windowList": [ref(I0), ref(PS)],
        "initialWindowTicketIcons": [ref(I0 + "/Tickets/Ticket%d/Icon" % i, "UISprite") for i in range(3)],
        "initialWindowTicketIconBackgrounds": [ref(I0 + "/Tickets/Ticket%d/IconBg" % i, "UISprite") for i in range(3)],
        "initialWindowTicketRarities": [ref(I0 + "/Tickets/Ticket%d/Rarity" % i, "UISprite") for i in range(3)],
        "initialWindowTicketCountValues": [ref(I0 + "/Tickets/Ticket%d/Count" % i, "UILabel") for i in range(3)],
        "buttonLabel": ref(I0 + "/Execute/Text", "UILabel"),
        "buttonSpriteList": [ref(I0 + "/Execute/Look%d" % i, "UISprite") for i in range(3)],
        "processSelectWindowTicketIcons": [ref(PS + "/Tickets/Ticket%d/Icon" % i, "UISprite") for i in range(3)],
        "processSelectWindowTicketIconBackgrounds": [ref(PS + "/Tickets/Ticket%d/IconBg" % i, "UISprite")
                                                     for i in range(3)],
        "processSelectWindowTicketRarities": [ref(PS + "/Tickets/Ticket%d/Rarity" % i, "UISprite") for i in range(3)],
        "processSelectWindowTicketCountValues": [ref(PS + "/Tickets/Ticket%d/Count" % i, "UILabel") for i in range(3)],
        "processSelectWindowStrengthenMaterialTicketNeedCountValue": ref(PS + "/NeedCount", "UILabel"),
        "shortageGrid": ref(PS + "/Shortage", "UIGrid"),
        "shortageItemList": [ref(PS + "/Shortage/Row%d" % i) for i in range(4)],
        "shortageItemNames": [ref(PS + "/Shortage/Row%d/Name" % i, "UILabel") for i in range(3)],
        "shortageItemCounts": [ref(PS + "/Shortage/Row%d/Count" % i, "UILabel") for i in range(3)],
        "shortageItemKor": ref(PS + "/Shortage/Row3/Count", "UILabel"),
        "notShortageDescription": ref(PS + "/NotShortage"),
        "descriptionStrengthenMaterialTicket": ref(PS + "/MaterialTicketDescription", "UILabel"),
        "descriptionNotUseTicket": ref(PS + "/NotUseTicketDescription", "UILabel"),
        "strengthenMaterialTicketButtonSpriteList": [ref(PS + "/MaterialTicket/" + n, "UISprite")
                                                     for n in ("Usable", "Unusable")],
        "strengthenTicketButtonSpriteList": [ref(PS + "/Ticket/" + n, "UISprite") for n in ("Usable", "Unusable")],
        "notUseTicketButtonSpriteList": [ref(PS + "/NeedMaterial/" + n, "UISprite") for n in ("Usable", "Unusable")],
        "bulkButton": ref(I0 + "/Bulk", "UIButton"), "bulkLabel": ref(I0 + "/Bulk/Text", "UILabel"),
        "bulkComposition": ref(I0 + "/Bulk", "UIToggle")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#1c3a2cff", look="White"),
        node("Initial", (0, 0), [], [
            node("Status", (-230, 0)),
            node("Success", (200, 120), [], [label("Caption", (-70, 0), 160, 24, 3, 15,
                                                   key="Label_Menu_Custom_Strengthen_GreatSuccess"),
                                             label("Value", (80, 0), 100, 24, 3, 18)]),
            node("Cost", (200, 94), [], [label("Caption", (-70, 0), 160, 24, 3, 15,
                                                key="Label_Menu_Custom_Strengthen_Cost"),
                                          label("Value", (80, 0), 140, 24, 3, 18)]),
            list_view("Materials", (200, 10), 420, 130, "UIGrid", 4, 105, 130),
            node("Tickets", (200, -88), [], [ticket_row(i, -130 + 130 * i, 0) for i in range(3)]),
            bulk_toggle(button("Bulk", (60, -170), 160, 50, 3, BSN, BSC, "onClick_BulkComposition",
                               children=[label("Text", (8, 0), 130, 40, 4, 15,
                                               key="Label_Menu_Custom_Bike_Strengthen_Bulk"),
                                         sprite("Tick", 16, 16, 5, (-64, 0), colour="#60e060ff", look="White")])),
            button("Execute", (270, -170), 240, 56, 3, BSN, BSC, "onClick_Execute",
                   children=[sprite("Look0", 240, 56, 4, colour="#c05050ff", look="Button"),
                             sprite("Look1", 240, 56, 4, colour="#c09040ff", look="Button", active=False),
                             sprite("Look2", 240, 56, 4, colour="#606060ff", look="Button", active=False),
                             label("Text", (0, 0), 230, 44, 5, 18)]),
            # The fever gauge belongs to the first window: the ways-to-pay window takes the whole plate.
            node("Fever", (200, 180))]),
        node("ProcessSelect", (0, 0), [], [
            sprite("Plate", 860, 420, 1, look="Frame"),
            label("Caption", (0, 180), 500, 28, 3, 20, key="Label_Menu_Custom_ProcessSelect_Caption"),
            node("Tickets", (-220, 90), [], [ticket_row(i, -130 + 130 * i, 0) for i in range(3)]),
            # The material tickets a shortage needs, under the material ticket's column.
            label("NeedCount", (-350, 20), 120, 20, 3, 14),
            node("Shortage", (220, 90), [SHORTAGE_GRID], [node("Row%d" % i, (0, -26 * i), [], [
                label("Name", (-60, 0), 200, 22, 3, 14), label("Count", (100, 0), 100, 22, 3, 14)], active=False)
                for i in range(4)]),
            sprite("NotShortage", 300, 60, 2, (220, 60), colour="#304030ff", look="White", active=False),
            label("NotUseTicketDescription", (-280, -70), 260, 40, 3, 12),
            label("MaterialTicketDescription", (0, -70), 260, 40, 3, 12),
            look_pair("NeedMaterial", (-280, -150), 240, 56, "onClick_SelectNeedMaterial",
                      "Label_Menu_Custom_ProcessSelect_NeedMaterial"),
            look_pair("MaterialTicket", (0, -150), 240, 56, "onClick_SelectStrengthenMaterialTicket",
                      "Label_Menu_Custom_ProcessSelect_StrengthenMaterialTicket"),
            look_pair("Ticket", (280, -150), 240, 56, "onClick_SelectStrengthenTicket",
                      "Label_Menu_Custom_ProcessSelect_StrengthenTicket")], active=False),
        node("Direction", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 60}}])]}

# The strengthening's presentation: the strengthened bike's icon in the middle of a bright plate.
DS = "DirectionStrengthenBike"
direction_strengthen = {"name": DS, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 61}},
    {"class": DS, "fields": {"icon": ref(DS + "/Icon"), "success": [ref(DS + "/Flash")],
                             "greatSuccess": [ref(DS + "/GreatFlash"), ref(DS + "/GreatSuccess")],
                             "iconBg": ref(DS + "/IconBg", "UISprite"), "rarity": ref(DS + "/Rarity", "UISprite")}}],
    "children": [sprite("Flash", 700, 300, 0, colour="#fff0b0ff", look="White"),
                 sprite("GreatFlash", 700, 300, 0, colour="#ffc850ff", look="White", active=False),
                 label("Caption", (0, 110), 600, 40, 2, 32, key="Label_DirectionStrengthenBike_Caption",
                       colour="#402000ff"),
                 sprite("IconBg", 116, 116, 1, (0, 0), look="icon_bg1"),
                 sprite("Rarity", 80, 14, 3, (0, -66), look="ic_star05"),
                 sprite("Icon", 100, 100, 2, (0, 0), look="empty"),
                 label("GreatSuccess", (0, -100), 400, 30, 2, 24, key="Label_Common_GreatSuccess",
                       colour="#c02000ff", active=False)]}

# ---- the strengthening's result ------------------------------------------------------------------------------------
def result_screen(menu, cls, backdrop, status="bikeStatusParent"):
    """An operation's result screen: the bike's or weapon's status panel (the field `status` names), the
    great-success mark and the confirm button under the menu's own caption ("Label_<menu>_Caption"). The backdrop
    lies under the status panel only: the menus' model display draws the item's model under the screens, in the
    right part of the screen."""
    return {"name": menu, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
        "class": cls, "fields": {status: ref(menu + "/Status"), "success": ref(menu + "/Success")}}],
        "children": [sprite("Backdrop", 500, 440, 0, (-200, 0), colour=backdrop, look="White"),
                     label("Caption", (250, 150), 300, 34, 2, 26, key="Label_" + menu + "_Caption"),
                     node("Status", (-200, 0)),
                     label("Success", (250, 90), 300, 30, 2, 22, key="Label_Common_GreatSuccess",
                           colour="#ffb040ff", active=False),
                     button("Confirm", (250, -150), 240, 56, 2, menu, cls, "onClick_Confirm",
                            key="Label_MessageBox_Ok")]}


BR = "Menu_Custom_Bike_ResultStrengthen"
BRC = "UI_Custom_Bike_ResultStrengthen"
bike_result = result_screen(BR, BRC, "#2c3a1cff")


# ---- the material list, a material's detail and its sale -----------------------------------------------------------
TM = "Menu_Custom_TopMaterial"
TMC = "UI_Custom_TopMaterial"
MAT_W, MAT_H, MAT_CELL_W, MAT_CELL_H = 630, 420, 157, 140
top_material = {"name": TM, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": TMC, "fields": {
        "scrollView": ref(TM + "/List"), "materialParent": ref(TM + "/List/Grid"),
        "filterWindow": ref(TM + "/FilterWindow"), "customShortcutParent": ref(TM + "/Shortcut"),
        "customShortcutPosition": [0, 0, 0], "sortLabel": ref(TM + "/Sort", "UILabel"),
        "filter": ref(TM + "/Filter/Text", "UILabel"),
        "allMaterialFilterLabel": ref(TM + "/AllMaterial/Text", "UILabel")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a3aff", look="White"),
                 label("Caption", (-310, 180), 250, 30, 2, 22, key="Label_Menu_Custom_Button_Material"),
                 label("Sort", (-310, 150), 250, 20, 2, 13),
                 button("Filter", (-310, 124), 200, 32, 2, TM, TMC, "onClick_Filter",
                        children=[label("Text", (0, 0), 190, 26, 3, 14)]),
                 button("AllMaterial", (-310, 88), 200, 32, 2, TM, TMC, "onClick_AllMaterialFilter",
                        children=[label("Text", (0, 0), 190, 26, 3, 12)]),
                 button("SortButton", (-310, 52), 200, 32, 2, TM, TMC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 button("MultiSell", (-310, 16), 200, 32, 2, TM, TMC, "onClick_MultiSell",
                        key="Label_Menu_Custom_Button_MultiSell", size=14),
                 list_view("List", (140, 0), MAT_W, MAT_H, "MaterialGrid", 4, MAT_CELL_W, MAT_CELL_H),
                 node("Shortcut", (-310, -115)),
                 material_filter_window(TM)]}

SMI = "UI_SelectMaterialItem"
select_material = {"name": SMI, "layer": UI, "components": [
    sprite_comp("Frame", 150, 134, 1), {"class": "BoxCollider", "fields": {"m_Size": [150, 134, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(SMI, SMI),
                                                  "mMethodName": "onClick_SelectMaterialItem"}]}},
    "UIDragScrollView",
    {"class": SMI, "fields": {
        "iconBg": ref(SMI + "/IconBg", "UISprite"), "rarity": ref(SMI + "/Rarity", "UISprite"),
        "icon": ref(SMI + "/Icon", "UISprite"), "newObject": ref(SMI + "/New"), "name": ref(SMI + "/Name", "UILabel"),
        "materialType": ref(SMI + "/Type", "UILabel"), "count": ref(SMI + "/Count", "UILabel"),
        "button": ref(SMI, "UIButton"), "audioClipTapGeneral": {"resource": "Sound/Se/menu_select"}}}],
    "children": [sprite("IconBg", 64, 64, 2, (0, 30), look="icon_bg1"), sprite("Icon", 56, 56, 3, (0, 30), look="empty"),
                 sprite("Rarity", 40, 8, 4, (0, -6), look="ic_star03"),
                 sprite("New", 30, 14, 5, (-56, 56), look="TagNew", active=False),
                 label("Name", (0, -22), 144, 18, 4, 13), label("Type", (0, -39), 144, 16, 4, 11, colour="#a0c0ffff"),
                 label("Count", (0, -55), 144, 18, 4, 12)]}

MD = "Menu_Custom_Material_Selected"
MDC = "UI_Custom_Material_Selected"
CR = MD + "/Creatable"
material_detail = {"name": MD, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": MDC, "fields": {
        "iconBg": ref(MD + "/IconBg", "UISprite"), "rarity": ref(MD + "/Rarity", "UISprite"), "icon": ref(MD + "/Icon"),
        "isNew": ref(MD + "/New"), "name": ref(MD + "/Name", "UILabel"), "type": ref(MD + "/Type", "UILabel"),
        "sellPrice": ref(MD + "/Price/Value", "UILabel"), "count": ref(MD + "/Count", "UILabel"),
        "sellButton": ref(MD + "/Sell", "UIButton"), "creatableParent": ref(CR),
        "creatableMaterialName": ref(CR + "/MaterialName"), "creatableEquipmentName": ref(CR + "/Name"),
        "creatableEquipmentCount": ref(CR + "/Count"), "creatableEquipementIcon": ref(CR + "/Icon"),
        "creatableEquipementIconBackground": ref(CR + "/IconBg"),
        "creatableEquipmentRarity": ref(CR + "/Rarity", "UISprite"), "createButton": ref(CR + "/Create")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a3aff", look="White"),
                 sprite("Plate", 420, 360, 1, (-200, 0), look="Frame"),
                 sprite("IconBg", 110, 110, 2, (-320, 110), look="icon_bg1"),
                 sprite("Icon", 96, 96, 3, (-320, 110), look="empty"),
                 sprite("Rarity", 50, 10, 4, (-320, 46), look="ic_star03"),
                 sprite("New", 36, 16, 5, (-370, 162), look="TagNew", active=False),
                 label("Name", (-130, 140), 240, 30, 3, 22), label("Type", (-130, 104), 240, 24, 3, 15),
                 node("Price", (-200, 0), [], [label("Caption", (-80, 0), 160, 24, 3, 15,
                                                     key="Label_Menu_Custom_Material_Selected_Price"),
                                               label("Value", (90, 0), 180, 24, 3, 17)]),
                 label("Count", (-200, -40), 360, 24, 3, 17),
                 node("Creatable", (-200, -120), [], [
                     label("MaterialName", (0, 40), 380, 22, 3, 13), sprite("IconBg", 56, 56, 3, (-150, -10),
                                                                             look="icon_bg1"),
                     sprite("Icon", 48, 48, 4, (-150, -10), look="empty"),
                     sprite("Rarity", 40, 8, 5, (-150, -44), look="ic_star03"),
                     label("Name", (20, 0), 240, 22, 3, 14), label("Count", (20, -24), 240, 22, 3, 13),
                     button("Create", (150, -10), 100, 40, 3, MD, MDC, "onClick_Create",
                            key="Label_Menu_Custom_Material_Selected_Create", size=14)], active=False),
                 button("Sell", (250, 60), 260, 56, 2, MD, MDC, "onClick_Sell",
                        key="Label_Menu_Custom_Material_Selected_Sell", size=18),
                 button("WayOfTaken", (250, -20), 260, 56, 2, MD, MDC, "onClick_WayOfTaken",
                        key="Label_Menu_Custom_Material_Selected_WayOfTaken", size=18)]}

MS = "Menu_Custom_Material_Sell"
MSC = "UI_Custom_Material_Sell"
STEPS = [("TenMinus", "-10"), ("OneMinus", "-1"), ("OnePlus", "+1"), ("TenPlus", "+10")]
material_sell = {"name": MS, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": MSC, "fields": {
        "iconBg": ref(MS + "/IconBg", "UISprite"), "rarity": ref(MS + "/Rarity", "UISprite"), "icon": ref(MS + "/Icon"),
        "isNew": ref(MS + "/New"), "name": ref(MS + "/Name", "UILabel"), "count": ref(MS + "/Count", "UILabel"),
        "sellPrice": ref(MS + "/Price/Value", "UILabel"), "sellCount": ref(MS + "/Stepper/Value", "UILabel"),
        "totalSellPrice": ref(MS + "/Total/Value", "UILabel")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a3aff", look="White"),
                 sprite("IconBg", 96, 96, 2, (-330, 120), look="icon_bg1"),
                 sprite("Icon", 84, 84, 3, (-330, 120), look="empty"),
                 sprite("Rarity", 50, 10, 4, (-330, 62), look="ic_star03"),
                 sprite("New", 36, 16, 5, (-370, 166), look="TagNew", active=False),
                 label("Name", (-120, 140), 300, 30, 3, 22), label("Count", (-120, 104), 300, 24, 3, 16),
                 node("Price", (-120, 70), [], [label("Caption", (-70, 0), 140, 24, 3, 15,
                                                     key="Label_Menu_Custom_Material_Selected_Price"),
                                               label("Value", (80, 0), 160, 24, 3, 16)]),
                 node("Stepper", (0, -10), [], [
                     button(n, (-330 + 110 * i + (220 if i > 1 else 0), 0), 96, 56, 3, MS, MSC, "onClick_" + n,
                            children=[label("Text", (0, 0), 86, 40, 4, 20, text=t)])
                     for i, (n, t) in enumerate(STEPS)] + [label("Value", (0, 0), 120, 40, 3, 30)]),
                 button("Reset", (-170, -90), 180, 48, 3, MS, MSC, "onClick_Reset",
                        key="Label_Menu_Custom_Material_Sell_Reset", size=16),
                 button("Max", (170, -90), 180, 48, 3, MS, MSC, "onClick_Max",
                        key="Label_Menu_Custom_Material_Sell_Max", size=16),
                 node("Total", (-120, -160), [], [label("Caption", (-80, 0), 160, 26, 3, 16,
                                                       key="Label_Menu_Custom_Material_Sell_Total"),
                                                 label("Value", (110, 0), 260, 30, 3, 20)]),
                 button("Execute", (270, -160), 240, 56, 3, MS, MSC, "onClick_Execute",
                        key="Label_Menu_Custom_Material_Sell_Execute", size=18)]}

# The sale of several materials: every material held, each entry with its own stepper, and one total.
MSL = "Menu_Custom_Material_SellList"
MSLC = "UI_Custom_Material_SellList"
material_sell_list = {"name": MSL, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": MSLC, "fields": {
        "filter": ref(MSL + "/Filter/Text", "UILabel"), "totalSellPrice": ref(MSL + "/Total/Value", "UILabel"),
        "sortLabel": ref(MSL + "/Sort", "UILabel"), "filterWindow": ref(MSL + "/FilterWindow"),
        "scrollView": ref(MSL + "/List"), "parent": ref(MSL + "/List/Grid"),
        "executeButton": ref(MSL + "/Execute", "UIButton"), "keyWindow": ref(MSL + "/KeyWindow")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c3a3aff", look="White"),
                 label("Caption", (-310, 180), 250, 30, 2, 22, key="Label_Menu_Custom_Button_MultiSell"),
                 label("Sort", (-310, 150), 250, 20, 2, 13),
                 button("Filter", (-310, 112), 200, 36, 2, MSL, MSLC, "onClick_Filter",
                        children=[label("Text", (0, 0), 190, 28, 3, 14)]),
                 button("SortButton", (-310, 68), 200, 36, 2, MSL, MSLC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 button("SortKey", (-310, 24), 200, 36, 2, MSL, MSLC, "onClick_SortKey",
                        key="Label_Menu_Custom_Button_SortKey", size=14),
                 node("Total", (-310, -60), [], [label("Caption", (0, 16), 200, 24, 3, 15,
                                                      key="Label_Menu_Custom_Material_Sell_Total"),
                                                label("Value", (0, -14), 230, 28, 3, 16)]),
                 button("Execute", (-310, -130), 200, 50, 3, MSL, MSLC, "onClick_Execute",
                        key="Label_Menu_Custom_Material_Sell_Execute", size=18),
                 list_view("List", (140, 0), MAT_W, MAT_H, "MaterialGrid", 2, 315, 140),
                 material_filter_window(MSL),
                 sort_key_window(MSL, "UI_SellMaterialSortWindow", {"sortTarget": ref(MSL + "/List/Grid")}, 3, None)]}

MSI = "UI_MultiSellMaterialItem"
multi_sell_item = {"name": MSI, "layer": UI, "components": [
    sprite_comp("Frame", 308, 134, 1), "UIDragScrollView",
    {"class": MSI, "fields": {
        "iconBg": ref(MSI + "/IconBg", "UISprite"), "rarity": ref(MSI + "/Rarity", "UISprite"),
        "icon": ref(MSI + "/Icon"), "isNew": ref(MSI + "/New"), "name": ref(MSI + "/Name", "UILabel"),
        "sellPrice": ref(MSI + "/SellPrice", "UILabel"), "sellCount": ref(MSI + "/Stepper/Value", "UILabel"),
        "haveCount": ref(MSI + "/HaveCount", "UILabel")}}],
    "children": [sprite("IconBg", 64, 64, 2, (-112, 22), look="icon_bg1"),
                 sprite("Icon", 56, 56, 3, (-112, 22), look="empty"),
                 sprite("Rarity", 40, 8, 4, (-112, -16), look="ic_star03"),
                 sprite("New", 30, 14, 5, (-136, 56), look="TagNew", active=False),
                 label("Name", (40, 42), 210, 20, 4, 13),
                 # The price of one piece and the count held, each under its caption.
                 label("PriceCaption", (-14, 22), 90, 18, 4, 11, key="Label_UI_MultiSellMaterialItem_Price",
                       colour="#a0c0ffff"),
                 label("SellPrice", (86, 22), 120, 18, 4, 12),
                 label("HaveCaption", (-14, 2), 90, 18, 4, 11, key="Label_UI_MultiSellMaterialItem_Have",
                       colour="#a0c0ffff"),
                 label("HaveCount", (86, 2), 120, 18, 4, 12),
                 node("Stepper", (0, -36), [], [
                     button(n, ((-124, -70, 70, 124)[i], 0), 48, 40, 4, MSI, MSI, "onClick_" + n,
                            children=[label("Text", (0, 0), 44, 30, 5, 14, text=t)])
                     for i, (n, t) in enumerate(STEPS)] + [label("Value", (0, 0), 80, 30, 4, 16)])]}


# ---- the weapon list, a weapon's detail, its status panel and comparison ---------------------------------------------
def weapon_slot_strip(pos, depth, active=False):
    """The four orbium slots of a weapon cell or panel in a row (frame, icon, lock) with the joins between them."""
    return node("OrbiumSlot", pos, [], [
        part for i in range(4) for part in (
            sprite("Back%d" % i, 28, 28, depth, (-60 + 40 * i, 0), look="icon_bg6"),
            sprite("Icon%d" % i, 24, 24, depth + 1, (-60 + 40 * i, 0), look="empty", active=False),
            sprite("Lock%d" % i, 18, 18, depth + 2, (-60 + 40 * i, 0), look="lock", active=False))] + [
        sprite("Join%d" % i, 12, 4, depth, (-40 + 40 * i, 0), look="orbium_link", active=False) for i in range(3)],
        active=active)


def weapon_parameter_fields(path):
    """The fields of a weapon's parameter area under `path`: caption group, element, orbium slot strip."""
    return {"parameter": ref(path + "/Parameter"), "parameterLabel": ref(path + "/Parameter/Caption", "UILabel"),
            "parameterValue": ref(path + "/Parameter/Value", "UILabel"),
            "element": ref(path + "/Parameter/Element", "UISprite"),
            "elementText": ref(path + "/Parameter/Element/Text", "UISprite"),
            "orbiumSlot": ref(path + "/OrbiumSlot"),
            "orbiumIcon": [ref(path + "/OrbiumSlot/Icon%d" % i) for i in range(4)],
            "orbiumSlotBack": [ref(path + "/OrbiumSlot/Back%d" % i) for i in range(4)],
            "orbiumSlotLock": [ref(path + "/OrbiumSlot/Lock%d" % i) for i in range(4)],
            "orbiumSlotJoint": [ref(path + "/OrbiumSlot/Join%d" % i) for i in range(3)],
            "overLimitObject": ref(path + "/OverLimit"), "overLimitLabel": ref(path + "/OverLimit/Text", "UILabel"),
            "veylCompositionObject": ref(path + "/Veyl"),
            "veylCompositionLabel": ref(path + "/Veyl/Text", "UILabel")}


WI = "UI_WeaponItem"
weapon_item = {"name": WI, "layer": UI, "components": cell_components(WI, "onClick_WeaponItem") + [
    {"class": WI, "fields": {
        "icon": ref(WI + "/Icon"), "iconBg": ref(WI + "/IconBg", "UISprite"), "newObject": ref(WI + "/New"),
        "equipObject": ref(WI + "/Equip"), "favoriteObject": ref(WI + "/Favorite"),
        "isAntiEnemy": ref(WI + "/AntiEnemy"),
        "rarity": ref(WI + "/Rarity", "UISprite"), "name": ref(WI + "/Name", "UILabel"),
        "level": ref(WI + "/Level", "UILabel"), **weapon_parameter_fields(WI), "touchFilter": ref(WI + "/TouchFilter"),
        "filterObject": ref(WI + "/Filter")}}],
    "children": [
        *card_top(protect="Favorite"),
        sprite("AntiEnemy", 20, 20, 5, (-70, 72), look="anti_enemy", active=False),
        label("Name", (0, -26), 190, 24, 4, 16), label("Level", (0, -50), 190, 22, 4, 14),
        node("Parameter", (0, -76), [], [label("Caption", (-30, 0), 110, 22, 4, 13),
                                          label("Value", (60, 0), 70, 22, 4, 14),
                                          sprite("Element", 18, 18, 5, (-92, 0), look="empty", active=False,
                                                 children=[sprite("Text", 18, 10, 5, (0, -12), look="empty")])]),
        weapon_slot_strip((0, -76), 5),
        node("OverLimit", (-50, -100), [], [label("Text", (0, 0), 100, 18, 4, 11)], active=False),
        node("Veyl", (50, -100), [], [label("Text", (0, 0), 100, 18, 4, 11)], active=False),
        sprite("Filter", 200, 230, 8, colour="#000000a0", look="White", active=False),
        sprite("TouchFilter", 200, 230, 9, colour="#00000060", look="White", active=False)]}

TW = "Menu_Custom_TopWeapon"
top_weapon = {"name": TW, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_Custom_TopWeapon", "fields": {
        "scrollView": ref(TW + "/List"), "weaponParent": ref(TW + "/List/Grid"), "sortLabel": ref(TW + "/Sort", "UILabel"),
        "feverParent": ref(TW + "/Fever"), "feverPosition": [0, 0, 0], "customShortcutParent": ref(TW + "/Shortcut"),
        "customShortcutPosition": [0, 0, 0], "customBoxParent": ref(TW + "/Box"), "customBoxPosition": [0, 0, 0],
        "filterLabel": ref(TW + "/Filter/Text", "UILabel")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a1c1cff", look="White"),
                 # The box widget takes the caption's place (the header names the list already).
                 node("Box", (-300, 109)), label("Sort", (-310, 75), 250, 20, 2, 13),
                 button("SortButton", (-310, 50), 200, 36, 2, TW, "UI_Custom_TopWeapon", "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 # The strengthen filter's toggle, its caption the screen's.
                 button("Filter", (-310, 16), 200, 26, 2, TW, "UI_Custom_TopWeapon", "onClick_Filter",
                        children=[label("Text", (0, 0), 190, 22, 3, 12)]),
                 list_view("List", (140, 0), LIST_W, LIST_H, "WeaponGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175)), node("Shortcut", (-310, -115)),
                 button("Create", (202, 270), 240, 50, 2, TW, "UI_Custom_TopWeapon", "onClick_CreateWeapon",
                        key="Label_Menu_Custom_TopWeapon_Create", size=16)]}

WS = "UI_WeaponStatus"
WS_ELEMENTS = [node("Element" + e, (-100 + 180 * (i % 2), -40 - 22 * (i // 2)), [], [
    label("Caption", (-50, 0), 90, 20, 6, 12, key="Label_Element_" + e), label("Value", (20, 0), 50, 20, 6, 13),
    label("Add", (70, 0), 60, 20, 6, 12, colour="#80ff80ff")]) for i, e in enumerate(ELEMENTS)]
weapon_status = {"name": WS, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 4}}, {
    "class": WS, "fields": {
        "icon": ref(WS + "/Icon"), "isEquip": ref(WS + "/Equip"), "isProtect": ref(WS + "/Protect"),
        "isNew": ref(WS + "/New"), "iconBackground": ref(WS + "/IconBg"),
        "rarity": ref(WS + "/Rarity", "UISprite"), "name": ref(WS + "/Name", "UILabel"),
        "level": ref(WS + "/Level/Value", "UILabel"), "levelAddValue": ref(WS + "/Level/Add", "UILabel"),
        "attackPower": ref(WS + "/Attack/Value", "UILabel"), "attackPowerAddValue": ref(WS + "/Attack/Add", "UILabel"),
        "attackSpeed": ref(WS + "/Speed/Value", "UILabel"), "attackSpeedAddValue": ref(WS + "/Speed/Add", "UILabel"),
        "attackCount": ref(WS + "/Count/Value", "UILabel"), "attackCountAddValue": ref(WS + "/Count/Add", "UILabel"),
        "iconBackgroundAdd": ref(WS + "/IconBgAdd"), "rarityAdd": ref(WS + "/RarityAdd", "UISprite"),
        "panels": [ref(WS, "UIPanel")],
        "totalAttackPower": ref(WS + "/Total/Value", "UILabel"), "totalAttackPowerAddValue": ref(WS + "/Total/Add", "UILabel"),
        "attackElement": [ref(WS + "/Element" + e + "/Value", "UILabel") for e in ELEMENTS],
        "attackElementAddValue": [ref(WS + "/Element" + e + "/Add", "UILabel") for e in ELEMENTS]}}],
    "children": [sprite("Plate", 420, 400, 0, look="Frame"),
                 sprite("IconBg", 72, 72, 1, (-160, 150), look="icon_bg1"),
                 # The raised rarity of a preview: its background over the current one, its stars below the current
                 # stars, which fade in and out with the alpha of their "Fade" child while the rarity rises (the
                 # panel gives "Fade" its tween: the content builder makes none).
                 sprite("IconBgAdd", 72, 72, 2, (-160, 150), look="icon_bg1", active=False),
                 sprite("Icon", 62, 62, 3, (-160, 150), look="empty"),
                 sprite("RarityAdd", 50, 8, 4, (-160, 91), look="ic_star05", active=False),
                 node("Rarity", (-160, 104), [sprite_comp("ic_star05", 50, 10, 4), {"class": "LinkedTweenAlpha_Child"}],
                      [sprite("Fade", 1, 1, 0, look="empty")]),
                 sprite("Equip", 30, 12, 4, (-130, 184), colour="#40c0ffff", look="White", active=False),
                 sprite("Protect", 12, 12, 4, (-110, 184), colour="#ffd040ff", look="White", active=False),
                 sprite("New", 30, 12, 4, (-190, 184), look="TagNew", active=False),
                 label("Name", (40, 166), 300, 26, 4, 18),
                 # The level's change left of the level: the view button stands right of it.
                 node("Level", (40, 136), [], [label("Value", (0, 0), 160, 22, 4, 15),
                                               label("Add", (-115, 0), 70, 22, 4, 13, colour="#80ff80ff")]),
                 value_row("Attack", (-60, 70), "Label_Menu_Common_Weapon_AttackPower"),
                 value_row("Speed", (-60, 44), "Label_Menu_Common_Weapon_AttackingSpeed"),
                 value_row("Count", (-60, 18), "Label_Menu_Common_Weapon_AttackingCount"),
                 node("Total", (-60, -8), [], [   # a longer caption than the rows above, in a smaller size
                     label("Caption", (-84, 0), 130, 22, 6, 11, key="Label_Menu_Common_Weapon_TotalAttackPower"),
                     label("Value", (10, 0), 90, 22, 6, 15),
                     label("Add", (100, 0), 90, 22, 6, 13, colour="#80ff80ff")])] + WS_ELEMENTS}

WC = "UI_WeaponStatusComparison"
WCW = WC + "/Comparison"
# Three views under the tabs: the equipped weapon's full panel ("Before"), the window comparing the chosen weapon
# with it ("Comparison", its orbium slots added below) and the chosen weapon's full panel ("After"). The window's
# panel depth lifts the two full panels above the popup.
weapon_comparison = {"name": WC, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 20}}, {
    "class": WC, "fields": comparison_fields(WC, WCW, {
        "totalAttackPower": ref(WCW + "/Total/Value", "UILabel"),
        "totalAttackPowerAddValue": ref(WCW + "/Total/Add", "UILabel"),
        "attackPower": ref(WCW + "/Attack/Value", "UILabel"),
        "attackPowerAddValue": ref(WCW + "/Attack/Add", "UILabel"),
        "attackElement": [ref(WCW + "/Element" + e + "/Value", "UILabel") for e in ELEMENTS],
        "attackElementAddValue": [ref(WCW + "/Element" + e + "/Add", "UILabel") for e in ELEMENTS]})}],
    "children": [
        *comparison_frame(WC, "Weapon"),
        node("Comparison", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 21}}], [
            *comparison_header(),
            node("Total", (-40, 60), [], [  # a longer caption than the row below, in a smaller size
                label("Caption", (-110, 0), 130, 22, 6, 11, key="Label_Menu_Common_Weapon_TotalAttackPower"),
                label("Value", (10, 0), 90, 22, 6, 15),
                label("Add", (100, 0), 90, 22, 6, 13, colour="#80ff80ff")]),
            value_row("Attack", (-40, 34), "Label_Menu_Common_Weapon_AttackPower"),
            node("OverLimit", (-120, -200), [], [label("Text", (0, 0), 160, 22, 6, 14)], active=False),
            node("Veyl", (100, -200), [], [label("Text", (0, 0), 160, 22, 6, 14)], active=False)] +
            element_rows("Element", -100, 0)),
        button("Change", (-110, -250), 200, 50, 3, WC, WC, "onClick_Change", key="Label_WeaponComparison_Change"),
        button("Cancel", (110, -250), 200, 50, 3, WC, WC, "onClick_Cancel", key="Label_Menu_Cancel")]}

WD = "Menu_Custom_Weapon_Selected"
WDC = "UI_Custom_Weapon_Selected"
weapon_detail = {"name": WD, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": WDC, "fields": {
        "buttonEquip": ref(WD + "/Equip", "UIButton"), "buttonEquipLabel": ref(WD + "/Equip/Text", "UILabel"),
        "buttonStrengthen": ref(WD + "/Strengthen", "UIButton"),
        "buttonStrengthenLabel": ref(WD + "/Strengthen/Text", "UILabel"),
        "buttonDecomposition": ref(WD + "/Decomposition", "UIButton"), "weaponStatusParent": ref(WD + "/Status")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a1c1cff", look="White"),
                 node("Status", (-200, 0)),
                 button("Equip", (250, 150), 260, 50, 2, WD, WDC, "onClick_Equip",
                        children=[label("Text", (0, 0), 250, 40, 3, 18)]),
                 button("Orbium", (250, 86), 260, 50, 2, WD, WDC, "onClick_EquipOrbium",
                        key="Label_Menu_Custom_Weapon_Selected_ButtonOrbium", size=18),
                 button("Strengthen", (250, 22), 260, 50, 2, WD, WDC, "onClick_Strengthen",
                        children=[label("Text", (0, 0), 250, 40, 3, 18)]),
                 button("VeylCompose", (250, -42), 260, 50, 2, WD, WDC, "onClick_VeylCompose",
                        key="Label_Menu_Custom_Bike_Selected_ButtonVeylCompose", size=18),
                 button("Decomposition", (250, -106), 260, 50, 2, WD, WDC, "onClick_Decomposition",
                        key="Label_Menu_Custom_Bike_Selected_ButtonDecomposition", size=18)]}


# ---- the weapon choice of a preset ---------------------------------------------------------------------------------
CW_ = "Menu_Custom_ChangeEquip_Weapon"
CWC = CW_ + "/Current"
change_weapon = {"name": CW_, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_ChangeEquipWeapon", "fields": {
        "scrollView": ref(CW_ + "/List"), "parent": ref(CW_ + "/List/Grid"), "feverParent": ref(CW_ + "/Fever"),
        "sortWindow": ref(CW_ + "/SortWindow"),
        "feverPosition": [0, 0, 0], "customBoxParent": ref(CW_ + "/Box"), "customBoxPosition": [0, 0, 0],
        "sortLabel": ref(CWC + "/Sort", "UILabel"), "currentWeaponName": ref(CWC + "/Name", "UILabel"),
        "currentWeaponLevel": ref(CWC + "/Level", "UILabel"), **weapon_parameter_fields(CWC),
        "currentWeaponAntiEnemy": ref(CWC + "/AntiEnemy"),
        "currentWeaponIcon": ref(CWC + "/Icon", "UISprite"), "currentWeaponIconBg": ref(CWC + "/IconBg", "UISprite"),
        "currentWeaponRarity": ref(CWC + "/Rarity", "UISprite"), "currentWeaponEquip": ref(CWC + "/Equip"),
        "currentWeaponProtect": ref(CWC + "/Protect"), "currentWeaponNew": ref(CWC + "/New")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a1c1cff", look="White"),
        node("Current", (-310, -40), [], [
            sprite("Plate", 250, 340, 1, look="Frame"),
            label("Caption", (0, 156), 220, 24, 3, 16, key="Label_Menu_Custom_ChangeEquip_Weapon_Current"),
            sprite("IconBg", 96, 96, 2, (0, 90), look="icon_bg1"), sprite("Icon", 84, 84, 3, (0, 90), look="empty"),
            sprite("Rarity", 50, 10, 4, (0, 34), look="ic_star05"),
            sprite("Equip", 36, 14, 4, (40, 136), colour="#40c0ffff", look="White", active=False),
            sprite("Protect", 14, 14, 4, (70, 136), colour="#ffd040ff", look="White", active=False),
            sprite("New", 36, 14, 4, (-40, 136), look="TagNew", active=False),
            sprite("AntiEnemy", 18, 18, 4, (-60, 120), look="anti_enemy", active=False),
            label("Name", (0, 6), 230, 26, 3, 18), label("Level", (0, -22), 230, 22, 3, 15),
            node("Parameter", (0, -52), [], [label("Caption", (-30, 0), 130, 22, 3, 14),
                                              label("Value", (70, 0), 70, 22, 3, 15),
                                              sprite("Element", 18, 18, 4, (-110, 0), look="empty", active=False,
                                                     children=[sprite("Text", 18, 10, 4, (0, -12), look="empty")])]),
            weapon_slot_strip((0, -52), 4),
            node("OverLimit", (0, -84), [], [label("Text", (0, 0), 200, 20, 3, 13)], active=False),
            node("Veyl", (0, -106), [], [label("Text", (0, 0), 200, 20, 3, 13)], active=False),
            label("Sort", (0, -124), 230, 20, 3, 13),
            button("SortButton", (0, -150), 200, 32, 3, CW_, "UI_ChangeEquipWeapon", "onClick_Sort",
                   key="Label_Menu_Custom_Button_Sort", size=14)]),
        # The screen's own key window ("Quick order" in the header's free band; hidden on enter): its favourite
        # buttons are the screen's messages.
        button("SortKey", (202, 270), 240, 50, 2, CW_, "UI_ChangeEquipWeapon", "onClick_SortKey",
               key="Label_Menu_Custom_Button_SortKey", size=16),
        sort_key_window(CW_, "UI_ChangeEquipWeaponSortWindow", {"weaponParent": ref(CW_ + "/List/Grid")}, 5,
                        [("onClick_FavoriteOn", "Label_Common_FavoriteOn"),
                         ("onClick_FavoriteOff", "Label_Common_FavoriteOff")], name="SortWindow"),
        list_view("List", (140, CHOICE_LIST_Y), LIST_W, CHOICE_LIST_H, "WeaponGrid", 3, CELL_W, CELL_H),
        node("Fever", (-310, 180)), node("Box", (300, 192))]}


# ---- the weapon strengthening: the bike's screen made over for the weapon ------------------------------------------
weapon_strengthen = json.loads(json.dumps(bike_strengthen).replace("Menu_Custom_Bike_Strengthen",
                                                                   "Menu_Custom_Weapon_Strengthen")
                               .replace("UI_Custom_Bike_Strengthen", "UI_Custom_Weapon_Strengthen")
                               .replace("Label_Menu_Custom_Ticket_BikeStrengthen",
                                        "Label_Menu_Custom_Ticket_WeaponStrengthen")
                               .replace("#1c3a2cff", "#3a1c1cff"))
# The weapon strengthening's presentation: the bike's plate with the plain and great variants (each with its own
# timed sound), and four slots for what was spent.
DW = "DirectionStrengthenWeapon"
SOUND = "Sound/Se/Custom/"
STRENGTHEN_SOUNDS = [{"path": SOUND + n, "tone": {"hz": hz, "ms": 300}}
                     for n, hz in (("se_custom_strengthen", 784), ("se_custom_strengthen_great", 1047))]


def timed_sound(name, clip, start):
    return node(name, (0, 0), [{"class": "Tovrin1.Duel.mbSePlayerByAnimation", "fields": {
        "m_PlayDatas": [{"Clip": {"resource": SOUND + clip}, "StartTime": start, "EndTime": 0, "isLoop": False}]}}])


def spent_slot(i, at=None):
    return node("Slot%d" % i, at or (-165 + 110 * i, -105), [], [
        sprite("IconBg", 64, 64, 2, look="icon_bg1"), sprite("Icon", 56, 56, 3, look="empty"),
        sprite("Rarity", 44, 8, 4, (0, -38), look="ic_star05")])


def spent_slot_fields(root, count):
    """The presentation's fields naming the parts of its `count` spent_slot children under `root`."""
    slots = ["%s/Slot%d" % (root, i) for i in range(count)]
    return {"materialIcons": [ref(slot) for slot in slots],
            "materialIconImages": [ref(slot + "/Icon") for slot in slots],
            "materialIconBgs": [ref(slot + "/IconBg", "UISprite") for slot in slots],
            "materialRarities": [ref(slot + "/Rarity", "UISprite") for slot in slots]}


MODEL_STAGE_LAYER = 16  # mdl_enemy, where the weapon presentations put the loaded model


def weapon_model_stage(x, y):
    """The weapon presentations' model stage: a camera drawing only the model layer over the presentation, and the
    holder (`createWeaponParent`) at (x, y) in the stage's units, turned so the blade leans, whose first child is the
    placeholder the model replaces. One stage unit is about 176 pixels of the 640-pixel-high screen."""
    return {"name": "Stage", "layer": MODEL_STAGE_LAYER, "position": [0, 0, 0], "scale": [320, 320, 320],
            "components": [], "children": [
                {"name": "Camera", "layer": MODEL_STAGE_LAYER, "position": [0, 0.1, -5], "components": [
                    {"class": "Camera", "fields": {"m_ClearFlags": 3, "field of view": 40, "near clip plane": 0.1,
                                                   "far clip plane": 40, "m_Depth": 101,
                                                   "m_CullingMask": 1 << MODEL_STAGE_LAYER}}]},
                {"name": "Weapon", "layer": MODEL_STAGE_LAYER, "position": [x, y, 0], "rotation": [0, 0, -18],
                 "components": [], "children": [
                     {"name": "placeholder", "layer": MODEL_STAGE_LAYER, "position": [0, 0, 0], "components": []}]}]}


direction_strengthen_weapon = {"name": DW, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 61}},
    {"class": DW, "fields": {
        "success": [ref(DW + "/Flash"), ref(DW + "/PlainSound")],
        "greatSuccess": [ref(DW + "/GreatFlash"), ref(DW + "/GreatSuccess"), ref(DW + "/GreatSound")],
        **spent_slot_fields(DW, 4),
        "createWeaponParent": ref(DW + "/Stage/Weapon")}}],
    "children": [sprite("Flash", 700, 320, 0, colour="#fff0b0ff", look="White"),
                 sprite("GreatFlash", 700, 320, 0, colour="#ffc850ff", look="White", active=False),
                 label("Caption", (0, 125), 600, 40, 2, 32, key="Label_DirectionStrengthenBike_Caption",
                       colour="#402000ff"),
                 label("GreatSuccess", (110, 50), 400, 30, 2, 24, key="Label_Common_GreatSuccess",
                       colour="#c02000ff", active=False),
                 timed_sound("PlainSound", "se_custom_strengthen", 0.1),
                 timed_sound("GreatSound", "se_custom_strengthen_great", 0.1),
                 weapon_model_stage(-1.2, -0.25)] + [spent_slot(i, (-55 + 110 * i, -40)) for i in range(4)]}
WR = "Menu_Custom_Weapon_ResultStrengthen"
weapon_result = result_screen(WR, "UI_Custom_Weapon_ResultStrengthen", "#3a2c1cff", "weaponStatusParent")


# ---- the bike creation: the designs, one design's creation, its presentation and result -------------------------
BCL = "Menu_Custom_Bike_CreateList"
BCLC = "UI_Custom_Bike_CreateList"
create_list = {"name": BCL, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": BCLC, "fields": {
        "scrollView": ref(BCL + "/List"), "bikeParent": ref(BCL + "/List/Grid"),
        "sortLabel": ref(BCL + "/Sort", "UILabel"), "filterLabel": ref(BCL + "/Filter/Text", "UILabel"),
        "feverParent": ref(BCL + "/Fever"), "feverPosition": [0, 0, 0]}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#1c2c3aff", look="White"),
                 label("Caption", (-310, 110), 250, 30, 2, 22, key="Label_Menu_Custom_Bike_CreateList_Caption"),
                 label("Sort", (-310, 84), 250, 20, 2, 13),
                 button("Filter", (-310, 50), 200, 36, 2, BCL, BCLC, "onClick_Filter",
                        children=[label("Text", (0, 0), 190, 28, 3, 13)]),
                 button("SortButton", (-310, 8), 200, 36, 2, BCL, BCLC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=14),
                 list_view("List", (140, 0), LIST_W, LIST_H, "UnlockBikeGrid", 3, CELL_W, CELL_H),
                 node("Fever", (-310, 175))]}

CM = "UI_CreateMaterialItem"
create_material = {"name": CM, "layer": UI, "components": [
    sprite_comp("Frame", 100, 120, 1), {"class": "BoxCollider", "fields": {"m_Size": [100, 120, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(CM, CM), "mMethodName": "onClick_Item"}]}},
    {"class": CM, "fields": {
        "icon": ref(CM + "/Icon"), "iconBackground": ref(CM + "/IconBg", "UISprite"),
        "rarity": ref(CM + "/Rarity", "UISprite"), "iconFilter": ref(CM + "/Filter"), "countPanel": ref(CM + "/Count"),
        "needCount": ref(CM + "/Count/Need", "UILabel"), "currentCount": ref(CM + "/Count/Current", "UILabel"),
        "countSprite": ref(CM + "/Count/Back", "UISprite"), "button": ref(CM, "UIButton")}}],
    "children": [sprite("IconBg", 72, 72, 2, (0, 16), look="icon_bg1"),
                 sprite("Icon", 62, 62, 3, (0, 16), look="empty"),
                 sprite("Rarity", 50, 10, 4, (0, -24), look="ic_star05"),
                 node("Count", (0, -44), [], [sprite("Back", 92, 22, 4, colour="#334059ff", look="White"),
                                              label("Current", (-16, 0), 58, 18, 5, 13),
                                              label("Slash", (16, 0), 10, 18, 5, 13, text="/"),
                                              label("Need", (32, 0), 26, 18, 5, 13)], active=False),
                 sprite("Filter", 100, 120, 6, colour="#00000090", look="White", active=False)]}

BC = "Menu_Custom_Bike_Create"
BCC = "UI_Custom_Bike_Create"
VOICES = ["vo_custom_create_1", "vo_custom_create_2"]

def create_screen(menu, cls, kind, backdrop, success_text=""):
    """One design's creation screen of a kind ("bike", "weapon"): the status panel, the great-success rate and the
    cost, the materials, the execute button, the fever gauge and the presentation's parent."""
    title = kind.capitalize()
    return {"name": menu, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
        "class": cls, "fields": {
            kind + "StatusParent": ref(menu + "/Status"), "successValue": ref(menu + "/Success/Value", "UILabel"),
            "costValue": ref(menu + "/Cost/Value", "UILabel"), "materialParent": ref(menu + "/Materials"),
            "feverParent": ref(menu + "/Fever"), "feverPosition": [0, 0, 0], "direction": ref(menu + "/Direction"),
            "directionSecond": 10.0, "voiceStartSec": 2.0,
            "voiceClips": [{"resource": "Sound/Voice/Custom/" + v} for v in VOICES]}}],
        "children": [
            sprite("Backdrop", 900, 440, 0, colour=backdrop, look="White"),
            node("Status", (-230, 0)),
            label("Caption", (200, 150), 360, 28, 3, 20, key="Label_Menu_Custom_%s_Create_Caption" % title),
            node("Success", (200, 120), [], [label("Caption", (-70, 0), 160, 24, 3, 15,
                                                   key="Label_Menu_Custom_Strengthen_GreatSuccess"),
                                             label("Value", (80, 0), 100, 24, 3, 18, text=success_text)]),
            node("Cost", (200, 94), [], [label("Caption", (-70, 0), 160, 24, 3, 15,
                                                key="Label_Menu_Custom_Strengthen_Cost"),
                                          label("Value", (80, 0), 140, 24, 3, 18)]),
            node("Materials", (42, 0), [{"class": "UIGrid", "fields": {"maxPerLine": 4, "cellWidth": 105,
                                                                        "cellHeight": 130}}]),
            button("Execute", (270, -170), 240, 56, 3, menu, cls, "onClick_Execute",
                   key="Label_Menu_Custom_%s_Create_Execute" % title, colour="#c05050ff", size=18),
            node("Fever", (230, -95)),
            node("Direction", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 60}}])]}


def create_direction(kind, plain, caption_colour):
    """The creation's presentation of a kind ("bike", "weapon"): the made item's icon, its background and rarity,
    over the plain or the great-success objects."""
    name = "DirectionCreate" + kind.capitalize()
    return {"name": name, "layer": UI, "components": [
        {"class": "UIPanel", "fields": {"mDepth": 61}},
        {"class": name, "fields": {
            "success": [ref(name + "/Plain"), ref(name + "/PlainCaption")],
            "greatSuccess": [ref(name + "/Great"), ref(name + "/GreatCaption")],
            kind + "Icon": ref(name + "/Icon"), kind + "IconBg": ref(name + "/IconBg", "UISprite"),
            kind + "Rarity": ref(name + "/Rarity", "UISprite")}}],
        "children": [sprite("Plain", 700, 320, 0, colour=plain, look="White"),
                     sprite("Great", 700, 320, 0, colour="#ffd860ff", look="White", active=False),
                     sprite("Ring", 180, 180, 1, colour="#ffffffff", look="Frame"),
                     sprite("IconBg", 140, 140, 2, look="icon_bg1"),
                     sprite("Icon", 120, 120, 3, look="empty"),
                     sprite("Rarity", 100, 18, 4, (0, -84), look="ic_star05"),
                     label("PlainCaption", (0, 124), 600, 40, 2, 32, key="Label_%s_Success" % name,
                           colour=caption_colour),
                     label("GreatCaption", (0, 124), 600, 40, 2, 32, key="Label_Common_GreatSuccess",
                           colour="#a02000ff", active=False)]}


bike_create = create_screen(BC, BCC, "bike", "#1c2c3aff")
direction_create = create_direction("bike", "#c8e8ffff", "#203048ff")

BRC_ = "Menu_Custom_Bike_ResultCreate"
BRCC = "UI_Custom_Bike_ResultCreate"
bike_result_create = result_screen(BRC_, BRCC, "#1c3a3aff")
CREATE_PREFABS = [create_list, create_material, bike_create, direction_create, bike_result_create]
# The creation's voices: our own tones.
CREATE_SOUNDS = [{"path": "Sound/Voice/Custom/" + v, "tone": {"hz": hz, "ms": 500}}
                 for v, hz in zip(VOICES, (523, 659))]

# ---- the bike decomposition and its result --------------------------------------------------------------------------
DM = "UI_DecomposeMaterialItem"
decompose_material = {"name": DM, "layer": UI, "components": [
    sprite_comp("Frame", 100, 120, 1), {"class": "BoxCollider", "fields": {"m_Size": [100, 120, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(DM, DM), "mMethodName": "onClick_Item"}]}},
    {"class": DM, "fields": {
        "icon": ref(DM + "/Icon", "UISprite"), "filter": ref(DM + "/Filter"), "iconBackground": ref(DM + "/IconBg", "UISprite"),
        "rarity": ref(DM + "/Rarity", "UISprite"), "count": ref(DM + "/Count", "UILabel"), "button": ref(DM, "UIButton")}}],
    "children": [sprite("IconBg", 72, 72, 2, (0, 16), look="icon_bg1"),
                 sprite("Icon", 62, 62, 3, (0, 16), look="empty"),
                 sprite("Rarity", 50, 10, 4, (0, -24), look="ic_star05"),
                 label("Count", (0, -44), 92, 18, 5, 13),
                 sprite("Filter", 100, 120, 6, colour="#00000090", look="White", active=False)]}
DR = "UI_DecomposeResultItem"
decompose_result_item = {"name": DR, "layer": UI, "components": [
    sprite_comp("Frame", 150, 130, 1),
    {"class": DR, "fields": {
        "iconBg": ref(DR + "/IconBg", "UISprite"), "icon": ref(DR + "/Icon"), "isNew": ref(DR + "/New"),
        "rarity": ref(DR + "/Rarity", "UISprite"), "count": ref(DR + "/Count", "UILabel"),
        "countSuccess": ref(DR + "/CountSuccess"), "name": ref(DR + "/Name", "UILabel")}}],
    "children": [sprite("IconBg", 64, 64, 2, (0, 22), look="icon_bg1"),
                 sprite("Icon", 56, 56, 3, (0, 22), look="empty"),
                 sprite("New", 30, 12, 4, (-44, 50), look="TagNew", active=False),
                 sprite("Rarity", 50, 10, 4, (0, -14), look="ic_star05"),
                 label("Name", (0, -34), 140, 18, 5, 13), label("Count", (0, -52), 140, 18, 5, 13),
                 label("CountSuccess", (48, -52), 50, 16, 5, 11, key="Label_UI_DecomposeResultItem_CountSuccess",
                       colour="#ffc040ff", active=False)]}

BDC = "Menu_Custom_Bike_Decomposition"
BDCC = "UI_Custom_Bike_Decomposition"
bike_decomposition = {"name": BDC, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": BDCC, "fields": {
        "bikeStatusParent": ref(BDC + "/Status"), "successValue": ref(BDC + "/Success/Value", "UILabel"),
        "materialParent": ref(BDC + "/Materials"), "feverParent": ref(BDC + "/Fever"), "feverPosition": [0, 0, 0],
        "buttonDecomposition": ref(BDC + "/Execute", "UIButton"), "buttonState": ref(BDC + "/State"),
        "buttonStateLabel": ref(BDC + "/State/Text", "UILabel")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a2c1cff", look="White"),
        node("Status", (-230, 0)),
        label("Caption", (200, 150), 360, 28, 3, 20, key="Label_Menu_Custom_Bike_Decomposition_Caption"),
        node("Success", (200, 120), [], [label("Caption", (-70, 0), 160, 24, 3, 15,
                                               key="Label_Menu_Custom_Strengthen_GreatSuccess"),
                                         label("Value", (80, 0), 100, 24, 3, 18)]),
        label("Gives", (200, 90), 360, 22, 3, 15, key="Label_Menu_Custom_Bike_Decomposition_Gives"),
        node("Materials", (42, 10), [{"class": "UIGrid", "fields": {"maxPerLine": 4, "cellWidth": 105,
                                                                     "cellHeight": 130}}]),
        button("Execute", (270, -170), 240, 56, 3, BDC, BDCC, "onClick_Execute",
               key="Label_Menu_Custom_Bike_Decomposition_Execute", colour="#c05050ff", size=18),
        node("State", (270, -120), [], [sprite("Back", 240, 30, 5, colour="#000000b0", look="White"),
                                        label("Text", (0, 0), 230, 24, 6, 14)], active=False),
        node("Fever", (200, 195))]}

BRD = "Menu_Custom_Bike_ResultDecomposition"
BRDC = "UI_Custom_Bike_ResultDecomposition"
bike_result_decomposition = {"name": BRD, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": BRDC, "fields": {"success": ref(BRD + "/Success"), "resultMessage": ref(BRD + "/Message", "UILabel"),
                              "scrollView": ref(BRD + "/List"), "materialParent": ref(BRD + "/List/Grid")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a2c1cff", look="White"),
                 label("Caption", (0, 170), 500, 34, 2, 26, key="Label_Menu_Custom_Bike_ResultDecomposition_Caption"),
                 label("Message", (0, 130), 700, 30, 2, 18),
                 label("Success", (0, 96), 300, 30, 2, 22, key="Label_Common_GreatSuccess", colour="#ffb040ff",
                       active=False),
                 list_view("List", (0, -10), 640, 140, "UIGrid", 4, 160, 140),
                 button("Confirm", (0, -160), 240, 56, 2, BRD, BRDC, "onClick_Confirm", key="Label_MessageBox_Ok")]}
DECOMPOSE_PREFABS = [decompose_material, decompose_result_item, bike_decomposition, bike_result_decomposition]

# ---- the bike's veyl composition hub --------------------------------------------------------------------------------
VC = "Menu_Custom_Bike_VeylCompose"
VCC = "UI_Custom_Bike_VeylCompose"


def veyl_element_row(i, e):
    # An element's defence, its compatibility as text (none) or as stars (some).
    return node("Element" + e, (-330 + 190 * (i % 2), 10 - 24 * (i // 2)), [], [
        label("Caption", (-50, 0), 90, 20, 4, 12, key="Label_Element_" + e),
        label("Value", (15, 0), 50, 20, 4, 13), label("Compatibility", (65, 0), 50, 20, 4, 12),
        sprite("Stars", 40, 10, 4, (65, 0), look="ic_star01", active=False)])


def veyl_way(name, pos, method, key, VC, VCC):
    return node(name, pos, [], [button("Button", (0, 0), 240, 46, 3, VC, VCC, method, key=key, size=16),
                                label("Count", (0, -34), 240, 20, 3, 13)])


def veyl_hub(VC, VCC, total_field, total_key):
    """The veyl composition hub of a bike or a weapon: the same layout, the total defence or attack as named."""
    return {"name": VC, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": VCC, "fields": {
        "name": ref(VC + "/Name", "UILabel"), "icon": ref(VC + "/Icon"), "iconBackground": ref(VC + "/IconBg"),
        "rarity": ref(VC + "/Rarity", "UISprite"), "isEquip": ref(VC + "/Equip"), "isProtect": ref(VC + "/Protect"),
        "isNew": ref(VC + "/New"), "isAntiEnemy": ref(VC + "/AntiEnemy"), "level": ref(VC + "/Level", "UILabel"),
        "veylEndurance": ref(VC + "/Endurance", "UILabel"), "veylFrame": ref(VC + "/Frames", "UILabel"),
        total_field: ref(VC + "/TotalDefence/Value", "UILabel"),
        "effectValue": [ref(VC + "/Element%s/Value" % e, "UILabel") for e in ELEMENTS],
        "veylCompatibilitySprite": [ref(VC + "/Element%s/Stars" % e, "UISprite") for e in ELEMENTS],
        "veylCompatibility": [ref(VC + "/Element%s/Compatibility" % e, "UILabel") for e in ELEMENTS],
        "physicalValue": ref(VC + "/Physical/Value", "UILabel"),
        "physicalCompotibility": ref(VC + "/Physical/Compatibility", "UILabel"),
        "overLimitObject": ref(VC + "/OverLimit"), "overLimitLabel": ref(VC + "/OverLimit/Text", "UILabel"),
        "veylCompositionObject": ref(VC + "/Veyl"), "veylCompositionLabel": ref(VC + "/Veyl/Text", "UILabel"),
        "decompose": ref(VC + "/Decompose", "UIButton"), "stoneCompose": ref(VC + "/Stone/Button", "UIButton"),
        "crumbCompose": ref(VC + "/Crumb/Button", "UIButton"), "orbiumCompose": ref(VC + "/Orbium/Button", "UIButton"),
        "stoneComposeCount": ref(VC + "/Stone/Count", "UILabel"), "crumbComposeCount": ref(VC + "/Crumb/Count", "UILabel"),
        "orbiumComposeCount": ref(VC + "/Orbium/Count", "UILabel")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#24203aff", look="White"),
        sprite("Plate", 420, 420, 1, (-230, 0), look="Frame"),
        sprite("IconBg", 72, 72, 2, (-380, 150), look="icon_bg1"), sprite("Icon", 62, 62, 3, (-380, 150), look="empty"),
        sprite("Rarity", 50, 10, 4, (-380, 108), look="ic_star05"),
        sprite("Equip", 28, 12, 5, (-404, 178), colour="#ff4060ff", look="White", active=False),
        sprite("Protect", 12, 12, 5, (-350, 178), colour="#40c0ffff", look="White", active=False),
        sprite("New", 12, 12, 5, (-336, 178), colour="#ffe040ff", look="White", active=False),
        sprite("AntiEnemy", 16, 16, 5, (-410, 124), look="anti_enemy", active=False),
        label("Name", (-200, 160), 240, 26, 3, 18), label("Level", (-200, 132), 240, 22, 3, 15),
        label("Endurance", (-320, 80), 180, 22, 3, 14), label("Frames", (-140, 80), 180, 22, 3, 14),
        node("TotalDefence", (-230, 56), [], [label("Caption", (-60, 0), 160, 22, 3, 14, key=total_key),
                                              label("Value", (70, 0), 80, 22, 3, 15)]),
        node("Physical", (-330, 32), [], [label("Caption", (-50, 0), 90, 20, 4, 12, key="Label_Element_Physical"),
                                          label("Value", (15, 0), 50, 20, 4, 13),
                                          label("Compatibility", (65, 0), 50, 20, 4, 12)])] +
        [veyl_element_row(i, e) for i, e in enumerate(ELEMENTS)] + [
        node("OverLimit", (140, 170), [], [sprite("Back", 160, 28, 3, colour="#803040ff", look="White"),
                                           label("Text", (0, 0), 150, 22, 4, 13)], active=False),
        node("Veyl", (320, 170), [], [sprite("Back", 160, 28, 3, colour="#304080ff", look="White"),
                                      label("Text", (0, 0), 150, 22, 4, 13)], active=False),
        label("Caption", (230, 130), 360, 26, 3, 19, key="Label_Menu_Custom_Bike_VeylCompose_Caption"),
        veyl_way("Stone", (230, 80), "onClick_StoneCompose", "Label_Menu_Custom_Bike_VeylCompose_Stone", VC, VCC),
        veyl_way("Crumb", (230, 5), "onClick_CrumbCompose", "Label_Menu_Custom_Bike_VeylCompose_Crumb", VC, VCC),
        veyl_way("Orbium", (230, -70), "onClick_OrbiumCompose", "Label_Menu_Custom_Bike_VeylCompose_Orbium", VC, VCC),
        button("Decompose", (230, -165), 240, 46, 3, VC, VCC, "onClick_Decompose",
               key="Label_Menu_Custom_Bike_VeylCompose_Decompose", size=16)]}


veyl_compose = veyl_hub(VC, VCC, "totalDefence", "Label_Menu_Custom_Bike_VeylCompose_TotalDefence")
weapon_veyl_compose = veyl_hub("Menu_Custom_Weapon_VeylCompose", "UI_Custom_Weapon_VeylCompose", "totalAttackPower",
                               "Label_Menu_Custom_Weapon_VeylCompose_TotalAttack")

# ---- the veyl stone selection ---------------------------------------------------------------------------------------
VS = "UI_VeylComposeVeylStoneItem"
veyl_stone_item = {"name": VS, "layer": UI, "components": [
    sprite_comp("Frame", 300, 100, 1), {"class": "BoxCollider", "fields": {"m_Size": [300, 100, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(VS, VS), "mMethodName": "onClick_SelectMaterialItem"}]}},
    {"class": VS, "fields": {
        "iconBg": ref(VS + "/IconBg", "UISprite"), "icon": ref(VS + "/Icon", "UISprite"), "name": ref(VS + "/Name", "UILabel"),
        "veylEffect": ref(VS + "/Effect", "UILabel"), "count": ref(VS + "/Count", "UILabel"),
        "newObject": ref(VS + "/New"), "button": ref(VS, "UIButton"), "rarity": ref(VS + "/Rarity", "UISprite"),
        "protectFilter": ref(VS + "/Filter"), "needCountObject": ref(VS + "/Need"),
        "needCountLabel": ref(VS + "/Need/Text", "UILabel")}}],
    "children": [sprite("IconBg", 64, 64, 2, (-110, 6), look="icon_bg1"),
                 sprite("Icon", 56, 56, 3, (-110, 6), look="empty"),
                 sprite("Rarity", 44, 8, 4, (-110, -34), look="ic_star05"),
                 sprite("New", 12, 12, 5, (-136, 36), colour="#ffe040ff", look="White", active=False),
                 label("Name", (40, 28), 200, 22, 3, 15), label("Effect", (40, 4), 200, 20, 3, 11),
                 label("Count", (100, -24), 80, 20, 3, 14),
                 node("Need", (0, -24), [], [label("Text", (0, 0), 110, 20, 3, 12)]),
                 sprite("Filter", 300, 100, 6, colour="#00000090", look="White", active=False)]}
VSS = "Menu_Custom_VeylCompose_SelectVeylStone"
VSSC = "UI_Custom_VeylCompose_SelectVeylStone"
select_veyl_stone = {"name": VSS, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": VSSC, "fields": {"scrollView": ref(VSS + "/List"), "materialParent": ref(VSS + "/List/Grid"),
                              "helpLabel": ref(VSS + "/Help", "UILabel"), "filterWindow": ref(VSS + "/FilterWindow"),
                              "filter": ref(VSS + "/Filter/Text", "UILabel"), "sortLabel": ref(VSS + "/Sort", "UILabel")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#24203aff", look="White"),
                 label("Help", (0, 180), 700, 26, 2, 18),
                 # The order and the kind beside the list, on its right.
                 label("Sort", (385, 150), 124, 20, 2, 12),
                 button("SortButton", (385, 110), 120, 36, 2, VSS, VSSC, "onClick_Sort",
                        key="Label_Menu_Custom_Button_Sort", size=13),
                 button("Filter", (385, 50), 120, 36, 2, VSS, VSSC, "onClick_Filter",
                        children=[label("Text", (0, 0), 112, 26, 3, 12)]),
                 list_view("List", (0, -20), 640, 360, "MaterialGrid", 2, 320, 110),
                 material_filter_window(VSS)]}


# ---- the player's customisation rows ----------------------------------------------------------------------------
# The test game server's presets 2 to 5 name these (content/fixtures/custom_weapons.json, custom_bikes.json, written
# here from the first fixture weapon and bike): levels below the cap, at the cap (an over-limit) and at the highest
# level (the strengthen limit), so each strengthen text shows on some preset.
# (id, name key, level, limit, over limit, strengthen limit, rarity, icon, opened slots, slots)
CUSTOM_WEAPONS = [(101, 6101, 12, 30, 0, 60, 3, "iWeapon0101", 1, 2),
                  (102, 6102, 31, 30, 1, 60, 5, "iWeapon0102", 2, 4),
                  (103, 6103, 60, 50, 10, 60, 6, "iWeapon0103", 4, 4),
                  (104, 6104, 1, 20, 0, 40, 1, "iWeapon0104", 0, 1)]
# (id, name key, level, limit, over limit, strengthen limit, rarity, icon)
CUSTOM_BIKES = [(201, 7201, 5, 40, 0, 60, 2, "iBike0201"),
                (202, 7202, 40, 40, 0, 60, 5, "iBike0202"),
                (203, 7203, 60, 50, 10, 60, 6, "iBike0203"),
                (204, 7204, 18, 30, 0, 45, 3, "iBike0204")]
ICON_COLOURS = [(200, 90, 70), (70, 140, 210), (220, 190, 60), (120, 200, 120)]
# The player's materials (content/fixtures/custom_materials.json; the test game server's bike strengthening takes the
# first): (item id, name key, use type (1 general, 2 weapon, 3 bike material), rarity, price, count, icon). These are
# the counts and prices a person plays with; the server's --custom-hoard holds the sand three thousand million times
# and prices the star shard at 900,000,000 Kor, so that the tests' sales leave the 32-bit range.
CUSTOM_MATERIALS = [(301, 9301, 3, 2, 120, 9, "iMaterial301"),
                    (302, 9302, 1, 1, 3, 40, "iMaterial302"),
                    (303, 9303, 2, 4, 800, 1, "iMaterial303"),
                    (304, 9304, 1, 5, 2500, 4, "iMaterial304")]


# The designs the player may make (content/fixtures/custom_unlock_bikes.json, the test game server's "unlock_bike"
# table): one the player can pay for, one closed (and past the player's Kor), one short of a material.
# (id, name key, rarity, create cost, open, great-success rate, icon, [(material item id, count)])
CUSTOM_DESIGNS = [(501, 7501, 2, 1500, True, 25, "iBike0501", [(301, 2), (302, 5)]),
                  (502, 7502, 6, 50000, False, 10, "iBike0502", [(303, 3), (304, 1)]),
                  (503, 7503, 3, 800, True, 40, "iBike0503", [(303, 3)])]


CUSTOM_VEYL_ITEMS = [(401, 9401, 7, 3, 2, 1, 2, "iMaterial301"),
                     (402, 9402, 8, 2, 5, 2, 1, "iMaterial303"),
                     (403, 9402, 8, 2, 7, 3, 1, "iMaterial303"),
                     (404, 9402, 8, 2, 4, 0, 1, "iMaterial303")]


# The model ids the rows name (their "weapon_id" / "bike_id": the duel model "w001…" / "b001…" of that number, which
# the viewers and presentations load as "Duel_" + model; content/custom/make_custom_models.py adds the bundles).
WEAPON_MODEL_IDS = {101: 2, 102: 3, 103: 4, 104: 6}
# The ids differ from the other fixture rows' (bikes 3 and 4, the design's 6, weapons 5): a bike of another kind is no
# over-limit material.
BIKE_MODEL_IDS = {201: 2, 202: 5, 203: 7, 204: 8}
DESIGN_MODEL_IDS = {501: 9, 502: 10, 503: 11}


def fixture_rows():
    with open(os.path.join(FIXTURES, "weapons.json")) as f:
        weapon = json.load(f)[0]
    with open(os.path.join(FIXTURES, "bikes.json")) as f:
        bike = json.load(f)[0]
    weapons = []
    for wid, name, level, limit, over, top, rarity, icon, opened, slots in CUSTOM_WEAPONS:
        w = copy.deepcopy(weapon)
        w.update({"id": wid, "weapon_id": WEAPON_MODEL_IDS[wid], "name": name, "level": level, "limit_level": limit,
                  "over_limit_level": over, "strengthen_limit": top, "rarity": rarity, "asset_bundle_name": icon,
                  "relesable_orbium_num": slots, "is_join_1": opened >= 2})
        for n in range(1, 5):
            w["orbium_release_%d" % n] = n <= opened
        w.update(WEAPON_ORBIUM_OPENING.get(wid, {}))
        if wid == 102:  # the one weapon with veyl blends left (the weapon's veyl composition road)
            w["veyl_composition_limit_count"] = 4
            # Its status panel's special and anti-enemy tabs: two skills and a free one, a normal and a boss
            # peakburst, and a bane whose period lies after the server's default day (the tabs' road sets the
            # server's clock inside it).
            w.update({"peakburst_normal_name": 6211, "peakburst_normal_level_1": 2, "peakburst_boss_name": 6212,
                      "peakburst_boss_level_1": 1, "anti_enemy_description": 6301, "anti_enemy_target": 6302,
                      "anti_enemy_id_start_date": "2027/01/10 00:00:00",
                      "anti_enemy_id_end_date": "2027/01/20 23:59:59",
                      "weapon_skill_info": [
                          {"id": 1, "description": 6201, "type": 1, "base_skill_value": 10, "add_skill_value": 2,
                           "skill_value": 12, "skill_release_level": 1, "is_release": True},
                          {"id": 2, "description": 6202, "type": 2, "base_skill_value": 5, "add_skill_value": 0,
                           "skill_value": 5, "skill_release_level": 20, "is_release": True}]})
        weapons.append(w)
    bikes = []
    for i, (bid, name, level, limit, over, top, rarity, icon) in enumerate(CUSTOM_BIKES):
        b = copy.deepcopy(bike)
        # Values that differ from the fixture bike's, so a comparison shows rises and falls.
        b.update({"id": bid, "bike_id": BIKE_MODEL_IDS[bid], "name": name, "level": level, "limit_level": limit,
                  "over_limit_level": over, "strengthen_limit": top, "rarity": rarity, "asset_bundle_name": icon,
                  "is_new": False, "hit_point": 840 + 60 * i, "handling": 48 + 7 * i, "acceleration": 70 - 4 * i,
                  "defence": 90 + 15 * i, "defence_element_3": 40 - 10 * i, "defence_element_%d" % (i + 5): 25})
        if bid == 204:  # the one bike with veyl blends left (the veyl composition's road)
            b["veyl_composition_limit_count"] = 4
        bikes.append(b)
    materials = [{"id": mid * 10, "item_id": mid, "name": name, "use_type": use, "material_type": 0, "rarity": rarity,
                  "price": price, "count": count, "is_new": False, "asset_bundle_name": icon}
                 for mid, name, use, rarity, price, count, icon in CUSTOM_MATERIALS]
    with open(os.path.join(FIXTURES, "unlock_bikes.json")) as f:
        design = json.load(f)[0]
    icons = {m[0]: m[6] for m in CUSTOM_MATERIALS}
    rarities = {m[0]: m[3] for m in CUSTOM_MATERIALS}
    designs = []
    for i, (uid, name, rarity, cost, is_open, prob, icon, needs) in enumerate(CUSTOM_DESIGNS):
        d = copy.deepcopy(design)
        d.update({"id": uid, "bike_id": DESIGN_MODEL_IDS[uid], "sort": 10 + i, "name": name, "rarity": rarity,
                  "create_cost": cost, "is_create": is_open, "great_success_prob": prob, "asset_bundle_name": icon,
                  "skill_name": 801, "skill_description": 802, "skill_type": 3,
                  "hit_point": 780 + 70 * i, "handling": 44 + 6 * i, "acceleration": 58 + 5 * i,
                  "defence": 80 + 20 * i,
                  "materials": [{"item_id": mid, "count": n, "asset_bundle_name": icons[mid], "rarity": rarities[mid]}
                                for mid, n in needs]})
        designs.append(d)
    # The veyl stones and crumbs the test game server gives with its --custom-veyl (a crumb row needing none counts
    # for no composition): (item id, name key, use type (7 stone, 8 crumb), rarity, count, need, catalyst rank, icon)
    veyl = [{"id": vid * 10, "item_id": vid, "name": name, "use_type": use, "material_type": 0, "rarity": rarity,
             "price": 10, "count": count, "is_new": False, "asset_bundle_name": icon, "need_count": need,
             "catalyst_id": use - 6, "catalyst_rank": rank, "veyl_compose_effect": str(name + 50)}
            for vid, name, use, rarity, count, need, rank, icon in CUSTOM_VEYL_ITEMS]
    # Two veyl release tools (a consumption item of material type 16), which the veyl decomposition spends.
    veyl.append({"id": 4050, "item_id": 405, "name": 9406, "use_type": 6, "material_type": 16, "rarity": 2,
                 "price": 10, "count": 2, "is_new": False, "asset_bundle_name": "vr"})
    for name, rows in (("custom_weapons", weapons), ("custom_bikes", bikes), ("custom_materials", materials),
                       ("custom_unlock_bikes", designs), ("custom_veyl_items", veyl)):
        with open(os.path.join(FIXTURES, name + ".json"), "w") as f:
            json.dump(rows, f, ensure_ascii=False, indent=2)
            f.write("\n")


def icon_picture(name, folder):
    # What an icon shows: a weapon a sword, a bike a bike, a ticket a plus, a veyl booster a star, the player's first
    # item a gift, a material a ring.
    if folder in ("Weapon", "Bike"):
        return "sword" if folder == "Weapon" else "bike"
    if name.startswith("t_"):
        return "plus"
    if name in ("v1", "v2"):
        return "star"
    return "gift" if name == "i" else "ring"


def icon_bundle(name, folder, rgb):
    # The kind's own picture over the icon's colour in a light frame.
    return icon_atlas_bundle(name, folder, 2, {"size": [32, 32], "color": "#%02x%02x%02xff" % rgb,
                                               "frame": "#e6e6e6ff", "frameWidth": 2,
                                               "icon": icon_picture(name, folder), "iconColor": "#ffffffff"})


# ---- the bike's veyl composition with support items, and its result -------------------------------------------------
SI = "Menu_Custom_Bike_VeylComposeSupportItem"
SIC = "UI_Custom_Bike_VeylComposeSupportItem"
RANKS = ["F", "E", "D", "C", "B", "A"]


def rate_row(i, r):
    return node("Rank" + r, (-330, 40 - 26 * i), [], [
        label("Caption", (-60, 0), 60, 22, 4, 14, text="Rank " + r),
        label("Rate", (20, 0), 90, 22, 4, 14), label("UpDown", (90, 0), 60, 22, 4, 12),
        label("Add", (160, 0), 60, 22, 4, 14)])


def support_slot(i, SI, SIC):
    # Blank until a booster of the login's list fills the slot.
    extra = [sprite("Rarity", 44, 8, 6, (0, -16), look="empty"),
             sprite("Rank", 24, 12, 6, (30, 36), look="empty")]
    return node("Support%d" % i, (120 + 110 * i, 20), [], [
        button("Button", (0, 0), 96, 96, 3, SI, SIC, "onClick_SupportItem%02d" % (i + 1), children=[
            sprite("Effect", 104, 104, 2, colour="#ffd040ff", look="Frame", active=False),
            sprite("Icon", 60, 60, 5, (0, 10), look="empty"), label("Text", (0, -32), 90, 18, 5, 11)] + extra),
        label("Count", (0, -62), 100, 18, 3, 12)])


def support_screen(SI, SIC, weapon):
    """The support items of a bike's or a weapon's veyl composition: one layout with the item's marks, badges, the
    element's compatibility stars, the catalyst's frame and rarity and each booster's rarity and rank; the caption of
    the element's value names the weapon's attack or the bike's defence."""
    screen = {"name": SI, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": SIC, "fields": {
        "name": ref(SI + "/Name", "UILabel"), "icon": ref(SI + "/Icon"), "iconBackground": ref(SI + "/IconBg"),
        "rarity": ref(SI + "/Rarity", "UISprite"), "level": ref(SI + "/Level", "UILabel"),
        ("elementPower" if weapon else "elementDefence"): ref(SI + "/Element/Defence", "UILabel"),
        "elementCompatibility": ref(SI + "/Element/Compatibility", "UILabel"),
        "veylRate": [ref(SI + "/Rank%s/Rate" % r, "UILabel") for r in RANKS],
        "veylRateUpDown": [ref(SI + "/Rank%s/UpDown" % r, "UILabel") for r in RANKS],
        "veylElementAddValue": [ref(SI + "/Rank%s/Add" % r, "UILabel") for r in RANKS],
        "materialTitle": ref(SI + "/Material/Title", "UILabel"), "materialIcon": ref(SI + "/Material/Icon"),
        "materialName": ref(SI + "/Material/Name", "UILabel"), "materialEffect": ref(SI + "/Material/Effect", "UILabel"),
        "materialUseCount": ref(SI + "/Material/Use", "UILabel"),
        "supportItemIcon": [ref(SI + "/Support%d/Button/Icon" % i) for i in range(3)],
        "supportItemIconEffect": [ref(SI + "/Support%d/Button/Effect" % i) for i in range(3)],
        "supportItemCount": [ref(SI + "/Support%d/Count" % i, "UILabel") for i in range(3)],
        "supportItemButtonLabel": [ref(SI + "/Support%d/Button/Text" % i, "UILabel") for i in range(3)],
        "supportItemButton": [ref(SI + "/Support%d/Button" % i, "UIButton") for i in range(3)],
        "cost": ref(SI + "/Cost/Value", "UILabel"), "composeButton": ref(SI + "/Compose", "UIButton"),
        "composeLabel": ref(SI + "/Compose/Text", "UILabel"), "composeHelpObject": ref(SI + "/Help"),
        "composeHelpLabel": ref(SI + "/Help/Text", "UILabel"),
        "selectSupportItem": {"resource": SOUND + "se_custom_booster_on"},
        "releaseSupportItem": {"resource": SOUND + "se_custom_booster_off"},
        "rateUpColorString": "", "rateDownColorString": "", "direction": ref(SI, "VeylComposeDirectionCreater"),
        "directionSecond": 10.0}},
    # The veyl presentation's prefabs by element and its overlay (make_custom_veyl_direction.py).
    {"class": "VeylComposeDirectionCreater", "fields": {
        "m_bikeDirections": [] if weapon else [{"resource": "Prefabs/Custom/Veyl/VeylComposeDirection_Bike_%02d" % e}
                                               for e in range(10)],
        "m_weaponDirections": [{"resource": "Prefabs/Custom/Veyl/VeylComposeDirection_Weapon_%02d" % e}
                               for e in range(10)] if weapon else [],
        "m_uiOrg": {"resource": "Prefabs/UI/UI_VeylComposeDirection"}}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#24203aff", look="White"),
        sprite("Plate", 420, 420, 1, (-230, 0), look="Frame"),
        sprite("IconBg", 72, 72, 2, (-380, 150), look="icon_bg1"), sprite("Icon", 62, 62, 3, (-380, 150), look="empty"),
        sprite("Rarity", 50, 10, 4, (-380, 108), look="ic_star05"),
        label("Name", (-200, 160), 240, 26, 3, 18), label("Level", (-200, 132), 240, 22, 3, 15),
        node("Element", (-230, 80), [], [
            label("Caption", (-100, 0), 160, 22, 3, 14,
                  key="Label_Menu_Custom_Weapon_VeylComposeSupportItem_Element" if weapon
                  else "Label_Menu_Custom_Bike_VeylComposeSupportItem_Element"),
            label("Defence", (20, 0), 70, 22, 3, 15), label("Compatibility", (100, 0), 90, 22, 3, 14)])] +
        [rate_row(i, r) for i, r in enumerate(RANKS)] + [
        node("Material", (230, 130), [], [
            label("Title", (0, 45), 380, 22, 3, 15),
            button("Change", (150, 45), 80, 24, 3, SI, SIC, "onClick_ChangeMaterial",
                   key="Label_Menu_Custom_VeylComposeSupportItem_ChangeMaterial", size=11), sprite("IconBg", 60, 60, 2, (-140, 0), look="icon_bg1"),
            sprite("Icon", 52, 52, 3, (-140, 0), look="empty"), label("Name", (40, 14), 260, 22, 3, 15),
            label("Effect", (40, -8), 260, 18, 3, 11), label("Use", (40, -28), 260, 18, 3, 12)]),
        label("SupportCaption", (230, 75), 380, 20, 3, 14,
              key="Label_Menu_Custom_Bike_VeylComposeSupportItem_SupportCaption")] +
        [support_slot(i, SI, SIC) for i in range(3)] + [
        node("Cost", (230, -75), [], [label("Caption", (-70, 0), 160, 24, 3, 15,
                                            key="Label_Menu_Custom_Strengthen_Cost"),
                                      label("Value", (80, 0), 140, 24, 3, 18)]),
        node("Help", (270, -122), [], [sprite("Back", 300, 30, 5, colour="#000000b0", look="White"),
                                       label("Text", (0, 0), 290, 24, 6, 13)], active=False),
        button("Compose", (270, -170), 240, 56, 3, SI, SIC, "onClick_Compose", colour="#c05050ff",
               children=[label("Text", (0, 0), 230, 44, 5, 17)])]}
    fields = screen["components"][1]["fields"]
    fields.update({
        "isEquip": ref(SI + "/Equip"), "isProtect": ref(SI + "/Protect"), "isNew": ref(SI + "/New"),
        "isAntiEnemy": ref(SI + "/AntiEnemy"),
        "elementCompatibilitySprite": ref(SI + "/Element/Stars", "UISprite"),
        "elementIcon": [ref(SI + "/Element/Icon", "UISprite")],
        "elementTextIcon": [ref(SI + "/Element/Text", "UISprite")],
        "overLimitObject": ref(SI + "/OverLimit"), "overLimitLabel": ref(SI + "/OverLimit/Text", "UILabel"),
        "veylCompositionObject": ref(SI + "/Veyl"), "veylCompositionLabel": ref(SI + "/Veyl/Text", "UILabel"),
        "materialIconBackground": ref(SI + "/Material/IconBg"),
        "materialRarity": ref(SI + "/Material/Rarity", "UISprite"),
        "supportItemRarity": [ref(SI + "/Support%d/Button/Rarity" % i, "UISprite") for i in range(3)],
        "supportItemRank": [ref(SI + "/Support%d/Button/Rank" % i, "UISprite") for i in range(3)],
        "enableSupportItemColor": "#ffffffff", "disableSupportItemColor": "#8c8c8cff",
        "selectedSupportItemButtonColor": "#ffd860ff", "elementColor": [t + "ff" for t in VEYL_ELEMENT_TINTS]})
    kids = screen["children"]
    kids += [sprite("Equip", 28, 12, 5, (-404, 178), colour="#ff4060ff", look="White", active=False),
             sprite("Protect", 12, 12, 5, (-350, 178), colour="#40c0ffff", look="White", active=False),
             sprite("New", 12, 12, 5, (-336, 178), colour="#ffe040ff", look="White", active=False),
             sprite("AntiEnemy", 16, 16, 5, (-410, 124), look="anti_enemy", active=False),
             node("OverLimit", (-110, 104), [], [sprite("Back", 120, 22, 3, colour="#803040ff", look="White"),
                                                 label("Text", (0, 0), 116, 18, 4, 12)], active=False),
             node("Veyl", (10, 104), [], [sprite("Back", 120, 22, 3, colour="#304080ff", look="White"),
                                          label("Text", (0, 0), 116, 18, 4, 12)], active=False)]
    for k in kids:
        if k["name"] == "Element":
            # Inside the item's plate (its right edge 210 from the element row's middle).
            k["children"] += [sprite("Icon", 18, 18, 4, (160, 0), look="icon_mt0"),
                              sprite("Text", 26, 8, 4, (186, 0), look="ic_ele0000"),
                              sprite("Stars", 40, 10, 4, (100, -18), look="empty")]
        if k["name"] == "Material":
            k["children"].append(sprite("Rarity", 44, 8, 4, (-140, -34), look="ic_star05"))
    return screen


# The elements' tints of the compatibility stars (None, Fire, Thunder, Freeze, Water, Air, Earth, Gravity, Poison,
# Holy).
VEYL_ELEMENT_TINTS = ["#c0c0c0", "#ff6040", "#ffe040", "#a0e8ff", "#4090ff", "#80ff90", "#c09050", "#a070f0",
                      "#a0ff40", "#fff8d0"]
support_items = support_screen(SI, SIC, False)
weapon_support_items = support_screen("Menu_Custom_Weapon_VeylComposeSupportItem",
                                      "UI_Custom_Weapon_VeylComposeSupportItem", True)

VR = "Menu_Custom_Bike_VeylComposeResult"
VRC = "UI_Custom_Bike_VeylComposeResult"
veyl_result = result_screen(VR, VRC, "#24203aff")
BOOSTER_SOUNDS = [{"path": SOUND + n, "tone": {"hz": hz, "ms": 120}}
                  for n, hz in (("se_custom_booster_on", 988), ("se_custom_booster_off", 659))]
weapon_veyl_result = result_screen("Menu_Custom_Weapon_VeylComposeResult", "UI_Custom_Weapon_VeylComposeResult",
                                   "#24203aff", status="weaponStatusParent")
VEYL_PREFABS = [veyl_compose, veyl_stone_item, select_veyl_stone, support_items, veyl_result, weapon_veyl_compose,
                weapon_support_items, weapon_veyl_result]


# ---- the weapon status views' orbium slots --------------------------------------------------------------------------
# What opens each slot of the player's weapons (level and over-limit count per slot), so the status views show both
# conditions: Tide Lance's third and fourth slots need the same over-limit, which is named once.
WEAPON_ORBIUM_OPENING = {
    wid: {("orbium_release_%s_%d" % (kind, n + 1)): v for n in range(4)
          for kind, v in (("level", levels[n]), ("over_limit", over_limits[n]))}
    for wid, levels, over_limits in ((101, (1, 20, 40, 60), (0, 0, 1, 2)), (102, (1, 20, 40, 60), (0, 0, 1, 1)),
                                     (103, (1, 20, 40, 60), (0, 0, 1, 1)), (104, (1, 20, 40, 60), (0, 0, 0, 0)))}


def add_weapon_orbium_slots(prefab, x0, y0, panel, holder=None):
    """Four slots (frame, icon, lock, the panel's opening mark), a value line and a delta under each, three joins;
    under the prefab's root, or under its child named `holder`."""
    fields = prefab["components"][1]["fields"]
    root = prefab["name"]
    parent = prefab
    if holder is not None:
        parent = next(c for c in prefab["children"] if c["name"] == holder)
        root += "/" + holder
    kids = []
    for i in range(4):
        x = x0 + 90 * i
        kids += [sprite("OrbiumBg%d" % i, 34, 34, 5, (x, y0), look="icon_bg6"),
                 sprite("Orbium%d" % i, 30, 30, 6, (x, y0), look="empty", active=False),
                 sprite("OrbiumLock%d" % i, 20, 20, 7, (x, y0), look="lock", active=False),
                 label("OrbiumValue%d" % i, (x, y0 - 28), 88, 18, 6, 11),
                 label("OrbiumAdd%d" % i, (x + 30, y0 + 12), 50, 16, 8, 11, colour="#80ff80ff")]
        if panel:
            kids.append(sprite("OrbiumNew%d" % i, 30, 10, 8, (x, y0 + 20), colour="#ff4060ff", look="White",
                               active=False))
    kids += [sprite("OrbiumJoin%d" % i, 56, 6, 4, (x0 + 45 + 90 * i, y0), colour="#ffd040ff", look="White",
                    active=False) for i in range(3)]
    parent["children"] = parent["children"] + kids
    fields["orbium"] = [ref(root + "/Orbium%d" % i) for i in range(4)]
    fields["orbiumLockIcon"] = [ref(root + "/OrbiumLock%d" % i) for i in range(4)]
    fields["orbiumBackGround"] = [ref(root + "/OrbiumBg%d" % i) for i in range(4)]
    fields["orbiumValue"] = [ref(root + "/OrbiumValue%d" % i, "UILabel") for i in range(4)]
    fields["orbiumAddValue"] = [ref(root + "/OrbiumAdd%d" % i, "UILabel") for i in range(4)]
    if panel:
        fields["orbiumNewIcon"] = [ref(root + "/OrbiumNew%d" % i) for i in range(4)]
        for i in range(3):
            fields["orbiumConnection%d" % (i + 1)] = ref(root + "/OrbiumJoin%d" % i)
    else:
        fields["orbiumConnection"] = [ref(root + "/OrbiumJoin%d" % i) for i in range(3)]


add_weapon_orbium_slots(weapon_status, -135, -158, True)
add_weapon_orbium_slots(weapon_comparison, -135, -135, False, "Comparison")


def add_weapon_status_tabs(prefab):
    """The weapon status panel's tabs: everything below the header moves into "Base" (its references follow), the
    special ("Special"), anti-enemy ("AntiEnemy") and veyl tabs ("Veyl": the over-limit and veyl badges, endurance,
    frames, compatibility stars and the frame rows' list) are added hidden, with the four tab buttons above them."""
    root = prefab["name"]
    header = {"Plate", "IconBg", "IconBgAdd", "Icon", "Rarity", "RarityAdd", "Equip", "Protect", "New",
              "Name", "Level"}
    kids = prefab["children"]
    moved = [k for k in kids if k["name"] not in header]
    names = {k["name"] for k in moved}

    def follow(value):
        if isinstance(value, dict):
            if "object" in value and value["object"].startswith(root + "/"):
                first = value["object"][len(root) + 1:].split("/")[0]
                if first in names:
                    value["object"] = root + "/Base/" + value["object"][len(root) + 1:]
            for v in value.values():
                follow(v)
        elif isinstance(value, list):
            for v in value:
                follow(v)

    fields = prefab["components"][1]["fields"]
    follow(fields)
    veyl = node("Veyl", (0, 0), [], [
        node("OverLimit", (-100, 70), [], [sprite("Back", 150, 24, 5, colour="#803040ff", look="White"),
                                           label("Text", (0, 0), 146, 20, 6, 13)], active=False),
        node("Blends", (80, 70), [], [sprite("Back", 150, 24, 5, colour="#304080ff", look="White"),
                                      label("Text", (0, 0), 146, 20, 6, 13)], active=False),
        label("Endurance", (-100, 42), 180, 22, 6, 14), label("Frame", (80, 42), 180, 22, 6, 14)] +
        [sprite("Compatibility%d" % i, 30, 10, 6, (-170 + 38 * i, 16), look="ic_star01", active=False)
         for i in range(10)] +
        [node("List", (0, -60), [{"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}}],
              [node("Grid", (0, 50), [{"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": 380,
                                                                    "cellHeight": 30}}])])], active=False)
    # The special tab: the three skills and the two peakburst names; the anti-enemy tab: the bane's description,
    # target and period.
    special = node("Special", (0, 0), [], [
        label("SkillCaption", (-110, 70), 160, 20, 6, 13, key="Label_WeaponStatus_Skills", colour="#a0c0ffff"),
        label("Skill1", (0, 46), 380, 22, 6, 14), label("Skill2", (0, 22), 380, 22, 6, 14),
        label("Skill3", (0, -2), 380, 22, 6, 14),
        label("PeakburstCaption", (-110, -34), 160, 20, 6, 13, key="Label_WeaponStatus_Peakburst",
              colour="#a0c0ffff"),
        label("Peakburst1", (60, -34), 220, 22, 6, 14),
        label("PeakburstBossCaption", (-110, -58), 160, 20, 6, 13, key="Label_WeaponStatus_PeakburstBoss",
              colour="#a0c0ffff"),
        label("Peakburst2", (60, -58), 220, 22, 6, 14)], active=False)
    anti_enemy = node("AntiEnemy", (0, 0), [], [
        label("Description", (0, 66), 380, 22, 6, 14), label("Target", (0, 40), 380, 22, 6, 14),
        label("StartCaption", (-130, 4), 100, 20, 6, 13, key="Label_WeaponStatus_AntiEnemyStart", colour="#a0c0ffff"),
        label("Start", (40, 4), 240, 22, 6, 14),
        label("EndCaption", (-130, -22), 100, 20, 6, 13, key="Label_WeaponStatus_AntiEnemyEnd", colour="#a0c0ffff"),
        label("End", (40, -22), 240, 22, 6, 14)], active=False)
    tabs = [("TabBase", "onClick_BaseStatus", "Label_BikeStatus_Tab_Base"),
            ("TabSpecial", "onClick_SpecialStatus", "Label_BikeStatus_Tab_Special"),
            ("TabAntiEnemy", "onClick_AntiEnemyStatus", "Label_BikeStatus_Tab_AntiEnemy"),
            ("TabVeyl", "onClick_VeylStatus", "Label_BikeStatus_Tab_Veyl")]
    prefab["children"] = [k for k in kids if k["name"] in header] + [
        sprite("AntiEnemyMark", 16, 16, 4, (-196, 120), look="anti_enemy", active=False)] + [
        button(name, (-80 + 83 * i, 104), 78, 24, 4, root, root, method, key=key, size=11)
        for i, (name, method, key) in enumerate(tabs)] + [
        node("Base", (0, 0), [], moved), special, anti_enemy, veyl]
    prefab["children"].append(button("Favorite", (-94, 166), 36, 24, 4, root, root, "onClick_Favorite",
                                     children=[sprite("Lock", 16, 16, 5, look="lock")]))
    fields.update({
        "favoriteButton": ref(root + "/Favorite"), "spriteFavoriteIcon": ref(root + "/Favorite/Lock", "UISprite"),
        "baseStatus": [ref(root + "/Base")], "veylStatus": [ref(root + "/Veyl")],
        "specialStatus": [ref(root + "/Special")], "antiEnemyStatus": [ref(root + "/AntiEnemy")],
        "weaponSkill1": ref(root + "/Special/Skill1", "UILabel"), "weaponSkill2": ref(root + "/Special/Skill2", "UILabel"),
        "weaponSkill3": ref(root + "/Special/Skill3", "UILabel"),
        "peakburst1": ref(root + "/Special/Peakburst1", "UILabel"),
        "peakburst2": ref(root + "/Special/Peakburst2", "UILabel"),
        "antiEnemyDescription": ref(root + "/AntiEnemy/Description", "UILabel"),
        "antiEnemyTarget": ref(root + "/AntiEnemy/Target", "UILabel"),
        "antiEnemyStartDate": ref(root + "/AntiEnemy/Start", "UILabel"),
        "antiEnemyEndDate": ref(root + "/AntiEnemy/End", "UILabel"), "isAntiEnemy": ref(root + "/AntiEnemyMark"),
        "veylCompatibilitySprite": [ref(root + "/Veyl/Compatibility%d" % i, "UISprite") for i in range(10)],
        "overLimitObject": ref(root + "/Veyl/OverLimit"),
        "overLimitLabel": ref(root + "/Veyl/OverLimit/Text", "UILabel"),
        "veylCompositionObject": [ref(root + "/Veyl/Blends")],
        "veylCompositionLabel": [ref(root + "/Veyl/Blends/Text", "UILabel")],
        "veylEndurance": ref(root + "/Veyl/Endurance", "UILabel"), "veylFrame": ref(root + "/Veyl/Frame", "UILabel"),
        "veylScrollView": ref(root + "/Veyl/List"), "veylParent": ref(root + "/Veyl/List/Grid")})


add_weapon_status_tabs(weapon_status)


# ---- the veyl composition row of the status panels ---------------------------------------------------------------
# Element icons and name plates ("icon_mt<n>", "ic_ele000<n>": the element's picture, its name's first four)
# and the rank badges ("cmp_veylu_rslt01" A .. 05 E, 06 none), drawn here for the custom atlas.
VEYL_ROW_COLOURS = ["#a0a0a0ff", "#e05030ff", "#e0d040ff", "#60b0f0ff", "#3070e0ff", "#60d080ff", "#a07040ff",
                    "#8050c0ff", "#a040a0ff", "#f0f0c0ff"]
# Each element's picture (fire and frost share a first letter, so letters would not tell them apart); no element a
# dash.
ELEMENT_ICONS = [None, "flame", "bolt", "snow", "drop", "wind", "peak", "weight", "bubbles", "holy"]
VEYL_ROW_SPRITES = ([{"name": "icon_mt%d" % i, "image": dict({"size": [16, 16], "color": c, "frame": "#ffffffff",
                                                               "frameWidth": 1},
                                                              **({"icon": ELEMENT_ICONS[i], "iconColor": "#101820ff"}
                                                                 if ELEMENT_ICONS[i] else
                                                                 {"text": "-", "textColor": "#101820ff"}))}
                     for i, c in enumerate(VEYL_ROW_COLOURS)] +
                    [{"name": "ic_ele000%d" % i, "image": {"size": [26, 9], "color": c,
                                                           "text": ELEMENTS[i][:4].upper(), "textColor": "#101820ff"}}
                     for i, c in enumerate(VEYL_ROW_COLOURS)] +
                    [{"name": "cmp_veylu_rslt%02d" % i, "image": {"size": [16, 11], "color": c, "frame": "#ffffffff",
                                                                  "frameWidth": 1, "text": rank,
                                                                  "textColor": "#101820ff"}}
                     for i, (c, rank) in enumerate(zip(["#ff5050ff", "#ff9040ff", "#f0d040ff", "#60c060ff",
                                                        "#5080e0ff", "#505050ff"], "ABCDE-"), 1)])
# The veyl presentation panel's rank badges ("icon_rank_0" + the rank: the composition's and a booster's catalyst
# rank; 10 and more keep the "0"), one colour per rank, the rank's number on it.
VEYL_ROW_SPRITES += [{"name": "icon_rank_0%d" % r, "image": {"size": [18, 18], "color": c, "frame": "#ffffffff",
                                                              "frameWidth": 2, "text": str(r),
                                                              "textColor": "#101820ff"}}
                     for r, c in enumerate(["#505050ff", "#808080ff", "#60a060ff", "#6080e0ff", "#c060e0ff",
                                            "#ffa030ff", "#ff4060ff", "#40d0d0ff", "#d0d040ff", "#d08080ff",
                                            "#ffffffff"])]
# The status panels' favourite locks: "icon_lock2" open (not a favourite: a grey lock), "icon_lock3" shut (a
# favourite: a gold one).
VEYL_ROW_SPRITES += [{"name": "icon_lock2", "image": {"size": [16, 16], "color": "#00000000", "icon": "lock",
                                                      "iconColor": "#90a0b0ff"}},
                     {"name": "icon_lock3", "image": {"size": [16, 16], "color": "#00000000", "icon": "lock",
                                                      "iconColor": "#f0c040ff"}}]
ATLAS_DEFINITION["sprites"] += [x for x in VEYL_ROW_SPRITES if x["name"] not in ATLAS_SPRITES]
ATLAS_SPRITES.update(x["name"] for x in VEYL_ROW_SPRITES)
VS = "UI_VeylStatusItem"
veyl_status_item = {"name": VS, "layer": UI, "components": [{"class": VS, "fields": {
    "compositionPanel": ref(VS + "/Composition"), "noCompositionLabel": ref(VS + "/Empty"),
    "titleLabel": ref(VS + "/Composition/Title", "UILabel"), "valueLabel": ref(VS + "/Composition/Value", "UILabel"),
    "newIcon": ref(VS + "/Composition/New"), "rankIcon": ref(VS + "/Composition/Rank", "UISprite"),
    "elementIcon": ref(VS + "/Composition/Element", "UISprite"),
    "elementTextIcon": ref(VS + "/Composition/ElementText", "UISprite")}}],
    "children": [sprite("Back", 376, 26, 6, colour="#00000060", look="White"),
                 node("Composition", (0, 0), [], [
                     sprite("Element", 20, 20, 7, (-172, 0), look="icon_mt0"),
                     sprite("ElementText", 30, 9, 7, (-140, 0), look="ic_ele0000"),
                     label("Title", (-45, 0), 150, 22, 7, 13), label("Value", (95, 0), 130, 22, 7, 12),
                     sprite("Rank", 30, 15, 7, (170, 0), look="cmp_veylu_rslt06"),
                     sprite("New", 26, 8, 8, (-172, 11), look="TagNew", active=False)],
                      active=False),
                 label("Empty", (0, 0), 300, 22, 7, 13, key="Label_UI_VeylStatusItem_NoComposition",
                       colour="#a0a0a0ff", active=False)]}
VEYL_PREFABS.append(veyl_status_item)


fixture_rows()

# ---- the status panels' view buttons (the bike and weapon viewers, content/custom/make_custom_models.py) ----------
for panel, fields, cls, method, at in (
        (bike_status, bs_fields, BS, "onClick_ViewBike", (165, -178)),
        (weapon_status, weapon_status["components"][1]["fields"], WS, "onClick_ViewWeapon", (165, 140))):
    panel["children"].append(button("View", at, 64, 26, 5, cls, cls, method, key="Label_Custom_View", size=12))
    fields["viewButton"] = ref(cls + "/View", "UIButton")
# The icons of the player's weapons and bikes: the fixture rows' and the customisation rows'.
# (iWeapon0003 is the roulette content's.)
bundles = ([icon_bundle("wp", "Weapon", (180, 180, 200)), icon_bundle("bk", "Bike", (120, 160, 200))] +
           [icon_bundle(w[7], "Weapon", ICON_COLOURS[i]) for i, w in enumerate(CUSTOM_WEAPONS)] +
           [icon_bundle(b[7], "Bike", ICON_COLOURS[i]) for i, b in enumerate(CUSTOM_BIKES)] +
           [icon_bundle(m[6], "Item", ICON_COLOURS[i]) for i, m in enumerate(CUSTOM_MATERIALS)] +
           # The fixture player's first item (items.json names its icon "i"), which the material list shows too,
           # and the login's strengthen tickets (replies.json: the weapon's, the bike's, the general one and the
           # material ticket), which the strengthen screens show.
           [icon_bundle("i", "Item", (160, 120, 200)), icon_bundle("t_ws", "Item", (200, 160, 90)),
            icon_bundle("t_bs", "Item", (90, 170, 220)), icon_bundle("t_st", "Item", (210, 110, 110)),
            icon_bundle("t_sm", "Item", (130, 200, 140))] +
           # The login's veyl boosters (replies.json names their icons "v1" and "v2").
           [icon_bundle("v1", "Item", (230, 120, 200)), icon_bundle("v2", "Item", (120, 220, 230))] +
           # The designs' bikes.
           [icon_bundle(d[6], "Bike", ICON_COLOURS[(i + 1) % len(ICON_COLOURS)]) for i, d in enumerate(CUSTOM_DESIGNS)])

resources = [{"path": "UI/Atlas/CustomAtlas", "atlas": ATLAS_DEFINITION}] + [
    {"path": "Prefabs/UI/" + p["name"], "prefab": p}
    for p in (hub, fever, fever_information, change_equip, bike_item, bike_over_limit_item, bike_status, comparison,
              change_bike, shortcut, custom_box, top_bike, top_costume, select_costume_item, bike_detail, strengthen_material, bike_strengthen,
              direction_strengthen, bike_result, top_material, select_material, material_detail, material_sell,
              material_sell_list, multi_sell_item,
              weapon_item, top_weapon, weapon_status, weapon_comparison, weapon_detail, change_weapon,
              weapon_strengthen, direction_strengthen_weapon, weapon_result)] + [
    {"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in CREATE_PREFABS + DECOMPOSE_PREFABS + VEYL_PREFABS] + [
    # The option buttons of the lists' own sort windows and of the material kind windows.
    {"path": "Prefabs/UI/" + n, "prefab": option_item(n)} for n in ("UI_WeaponFilterItem", "UI_MaterialFilterItem")] + CREATE_SOUNDS + STRENGTHEN_SOUNDS + BOOSTER_SOUNDS



def compact(value):
    return json.dumps(with_button_sounds(value), ensure_ascii=False, separators=(", ", ": "))


with open(os.path.join(HERE, "..", "parts", "custom.json"), "w") as f:
    f.write('{"bundles": [\n  ' + ",\n  ".join(compact(b) for b in bundles) + '\n ],\n "player": {"resources": [\n  ' +
            ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
