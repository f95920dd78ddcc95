#!/usr/bin/env python3
# Writes content/parts/custom.json: the customisation screens ("Prefabs/UI/Menu_Custom", the hub;
# "Menu_Custom_ChangeEquip", the equipment presets) and their shared widgets ("UI_Fever", the fever gauge, and
# "UI_FeverInformation", its notice). Texts are localisation keys (content/text/Localization.csv). Places here are
# the ones the customisation road test taps and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_content.py
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
UI = "UI"
ATLAS = {"resource": "UI/Atlas/UIAtlas"}
FONT = {"resource": "UI/Font/Dynamic"}
ATLAS_SPRITES = {"White", "Frame", "Button", "Tile", "Badge", "Marker"}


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


def button(name, pos, w, h, depth, target, component, method, key=None, children=(), colour=None, size=20):
    kids = list(children)
    if key:
        kids.append(label(name + "Label", (0, 0), w - 10, h - 12, depth + 1, size, key=key))
    return node(name, pos, [sprite_comp("Button", w, h, depth, colour),
                            {"class": "BoxCollider", "fields": {"m_Size": [w, h, 1]}},
                            {"class": "UIButton", "fields": {"onClick": [
                                {"mTarget": {"object": target, "component": component}, "mMethodName": method}]}}],
                kids)


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


# ---- the fever gauge -------------------------------------------------------------------------------------------
F = "UI_Fever"
fever = {"name": F, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 6}},
    {"class": F, "fields": {
        "feverFriendLabel": ref(F + "/Friend", "UILabel"), "feverGaugeLabel": ref(F + "/State", "UILabel"),
        "feverGaugeSlider": ref(F + "/Gauge", "UISlider"), "feverLimitTime": ref(F + "/LimitTime")}}],
    "children": [
        sprite("Plate", 300, 76, 0, look="Frame"),
        label("State", (-80, 18), 120, 24, 2, 16),
        label("Friend", (60, 18), 160, 24, 2, 14),
        node("Gauge", (-20, -14), [{"class": "UISlider", "fields": {
            "mFG": ref(F + "/Gauge/Fill", "UISprite")}}], [
            sprite("Back", 220, 16, 1, (0, 0), colour="#303030ff", look="White"),
            sprite("Fill", 220, 16, 2, colour="#ff9030ff", look="White")]),
        button("Charge", (116, -14), 56, 36, 3, F, F, "onClick_ChargePoint", colour="#ffd060ff",
               children=[label("Plus", (0, 0), 40, 28, 4, 22, text="+")]),
        label("LimitTime", (-20, -36), 200, 18, 3, 12, active=False)]}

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


def hub_button(name, method, key, pos, colour, effect):
    kids = []
    if effect:
        # The highlight of the tutorial's next button: a bright frame around it, hidden until the stage asks.
        kids.append(sprite("Effect", 284, 134, 3, colour="#fff060ff", look="Frame", active=False))
    return button(name, pos, 260, 110, 4, H, H, method, key=key, children=kids, colour=colour, size=26)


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

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (hub, fever, fever_information)]


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


with open(os.path.join(HERE, "..", "parts", "custom.json"), "w") as f:
    f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
