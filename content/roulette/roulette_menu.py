"""The menus' objects inside the roulette scenes: "UI Root" as the UI kit's root with an event camera over the
roulette (depth-only clear, the kit's layer only, so nothing of it draws while everything is hidden), the menus'
message box (the one the common error dialog opens and the spin's request waits on), and the two screens the
reward roulette visits inside its scene, listed in the 2D registry `mbLoomObjects`: the gem shop "Menu_Shop_Jem"
and the reward detail "Menu_Mission_ClearRewardDetail"; and the selection's gem window objects "CenterWindow" and
"CautionWindow", and the paid header's start buttons "ChargeRouletteCenter" and "ChargeRouletteRight". The screens are the menus' own prefabs (content/parts/
shop.json, content.json's message box) copied in place and hidden; the detail screen is a direct child of "UI Root",
where the material panel its cells open is made and removed.

Imported by make_roulette_content.py; run make_shop_content.py first (the screens are read from its part)."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = "UI Root"
SCREENS = ("Menu_Shop_Jem", "Menu_Mission_ClearRewardDetail")


def _resources(path):
    with open(path, encoding="utf-8") as f:
        return {r["path"]: r["prefab"] for r in json.load(f)["player"].get("resources", []) if "prefab" in r}


def _placed(prefab, name, active):
    """The prefab as an object under "UI Root": its object paths rewritten from the prefab's root to the scene's."""
    root = prefab["name"]
    text = json.dumps(prefab).replace('"%s/' % root, '"%s/%s/' % (ROOT, name)) \
                             .replace('"object": "%s"' % root, '"object": "%s/%s"' % (ROOT, name))
    obj = json.loads(text)
    obj["name"] = name
    if not active:
        obj["active"] = False
    return obj


# The gem window's scene objects (cRouletteGemWindow finds them in the 2D registry): "CenterWindow", the cost of the
# choice against the player's gems under its caption, at the top centre above the ring; "CautionWindow", the hint
# shown while nothing is reserved, under it. Both in the UI kit's units (960 by 640, origin at the centre).
def _label(name, pos, w, h, depth, size, text="", pivot=None, active=True):
    fields = {"mTrueTypeFont": {"resource": "UI/Font/Dynamic"}, "mFontSize": size, "mText": text, "mWidth": w,
              "mHeight": h, "mDepth": depth, "mColor": "#ffffffff"}
    if pivot:
        fields["mPivot"] = pivot
    obj = {"name": name, "layer": "UI", "position": [pos[0], pos[1], 0],
           "components": [{"class": "UILabel", "fields": fields}]}
    if not active:
        obj["active"] = False
    return obj


def _frame(name, w, h, pos, children):
    # Each window is its own panel: "UI Root" has none, and widgets that made one for themselves as they woke could
    # end in a second panel drawn before the frame (the held gem count lay under it).
    return {"name": name, "layer": "UI", "position": [pos[0], pos[1], 0], "components": [
        {"class": "UIPanel", "fields": {"mDepth": 10}},
        {"class": "UISprite", "fields": {"mAtlas": {"resource": "UI/Atlas/UIAtlas"}, "mSpriteName": "Frame",
                                         "mWidth": w, "mHeight": h, "mDepth": 40, "mType": "Sliced",
                                         "mColor": "#102040d0"}}], "children": children}


def gem_windows():
    # The tutorial's help line is the centre window's last row, inside its frame; the caution sits below it.
    centre = _frame("CenterWindow", 300, 112, (0, 205), [
        _label("Label_Caption", (0, 36), 280, 24, 41, 18),
        _label("Label_Large", (-24, 4), 120, 36, 41, 30, pivot=5),
        _label("Label_Cross", (0, 4), 24, 36, 41, 30, "/"),
        _label("Label_Small", (24, 4), 120, 36, 41, 30, pivot=3),
        _label("TutorialHelp", (0, -36), 280, 24, 41, 18)])
    caution = _frame("CautionWindow", 520, 36, (0, 120), [_label("Label_Caution", (0, 0), 500, 28, 41, 18)])
    # Hidden until the selection's gem window shows them.
    for window in (centre, caution):
        window["active"] = False
    return [centre, caution]


GEM_WINDOWS = ("CenterWindow", "CautionWindow")


# The paid roulette header's start buttons (mbChargeRouletteStartButton): the ticket's at the bottom centre, the
# campaign's where the selection's own start button stands (layout (697, 586) from the right); hidden until the
# paid selection shows one in place of its own.
def _start_button(name, x):
    path = "%s/%s" % (ROOT, name)
    label = _label("Label", (0, 0), 260, 40, 51, 22)
    # A panel of its own, as the windows have: under "UI Root", which has none, the label would make one for itself
    # as it wakes, drawn before the button's sprite and hidden by it.
    return {"name": name, "layer": "UI", "position": [x, -266, 0], "active": False, "components": [
        {"class": "UIPanel", "fields": {"mDepth": 10}},
        {"class": "UISprite", "fields": {"mAtlas": {"resource": "UI/Atlas/UIAtlas"}, "mSpriteName": "Button",
                                         "mWidth": 280, "mHeight": 64, "mDepth": 50, "mType": "Sliced"}},
        {"class": "BoxCollider", "fields": {"m_Size": [280, 64, 1]}},
        {"class": "Tovrin1.Duel.mbChargeRouletteStartButton", "fields": {"m_Label": {"object": path + "/Label",
                                                                                  "component": "UILabel"},
                                                                        "m_Sprite": {"object": path, "component": "UISprite"}}},
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": {"object": path,
                                                                  "component": "Tovrin1.Duel.mbChargeRouletteStartButton"},
                                                      "mMethodName": "onClickStart"}]}}],
        "children": [label]}


START_BUTTONS = ("ChargeRouletteCenter", "ChargeRouletteRight")


def menus_root(screens, extras=(), registry_extras=()):
    """A "UI Root" holding the menus' message box and `screens` (the menus' own prefabs, hidden) with its event
    camera; `extras` are further objects under it; the 2D registry lists the screens and `registry_extras`."""
    menus = _resources(os.path.join(HERE, "..", "content.json"))
    menus.update(_resources(os.path.join(HERE, "..", "parts", "shop.json")))
    camera = {"name": "Camera", "layer": "UI", "components": [
        {"class": "Camera", "fields": {"m_ClearFlags": 3, "orthographic": True, "orthographic size": 1,
                                       "near clip plane": -10, "far clip plane": 10, "m_Depth": 120,
                                       "m_CullingMask": 32}},
        {"class": "UICamera", "fields": {"eventType": "UI_3D", "eventReceiverMask": 32}}]}
    # The box hides itself from its start; the screens stay hidden until a visit shows them.
    children = [camera, _placed(menus["Prefabs/UI/UI_MessageBox"], "MessageBox", True)]
    children += [_placed(menus["Prefabs/UI/" + name], name, False) for name in screens]
    children += list(extras)
    return {"name": ROOT, "layer": "UI", "components": [
        {"class": "UIRoot", "fields": {"scalingStyle": "FixedSize", "manualHeight": 640}},
        {"class": "LoomUtilScalableUIRoot", "fields": {"manualWidth": 960, "manualHeight": 640}},
        {"class": "Tovrin1.Duel.mbLoomObjects",
         "fields": {"m_Objects": [{"object": "%s/%s" % (ROOT, name)} for name in tuple(screens) + tuple(registry_extras)]}}],
        "children": children}


def ui_root():
    # The detail's list clips itself above the host's back arrow (content/shop/make_shop_content.py), so a tap on
    # the arrow never reaches a cell scrolled under it.
    return menus_root(SCREENS, gem_windows() + [_start_button("ChargeRouletteCenter", 0),
                                                _start_button("ChargeRouletteRight", 360)], GEM_WINDOWS + START_BUTTONS)


# The paid roulettes' banners on the roulette menu (their rows' "asset_bundle_name", spelling kept): icon bundles of
# the same form as the prizes', one picture each.
BANNER_BUNDLES = [("iChargeRoutelle%04d" % n, "ChargeRoulette", rgb)
                  for n, rgb in ((101, (210, 80, 60)), (102, (80, 160, 90)), (103, (90, 90, 180)))]
# Each banner carries its roulette's name (the rows' names, ChargeRoulette_Name_<id>).
BANNER_WORDS = {"iChargeRoutelle0101": "CAMPAIGN\nROULETTE", "iChargeRoutelle0102": "TICKET\nROULETTE",
                "iChargeRoutelle0103": "COMING\nROULETTE"}
