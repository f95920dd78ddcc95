#!/usr/bin/env python3
"""Writes the older 2D-layer screens' content: content/parts/old_screens.json (the bundle "Old_Common" with the
resident screen parts under "Assets/ABResources/Old/" - back bar, area menu bar, message line, user status panel,
the tab strip's button, the weapon and rider model viewers -
and the home screen's scroll bar parts; the scenes "StartupTitle" and "HomeTop"; the player levels "Startup" and
"DebugSetting" with the debug menu's build label "Debug/DateTime"; the friend, gacha and crystal shop scenes with the
shop's prefab, sheet and gem icon; the customisation scenes "Custom" and "CustomWeapon" with their icon sheet and badge; the duel test entrance
"DuelEntrance"; the prefab viewer "PrefabViewer" with its tree file "Viewer/PrefabTreeXml" of the player's prefabs
and two models of its own; the request test screen "RequestTest"; the icon download test "WWWResourcesTest" and its ten loose user icons (content/old/user_icon/,
served as files, not bundles); the touch-effect and home test levels
"Test_TouchEffect_30FPS", "Test_TouchEffect_60FPS" and "Test_Home_Scene"; the model viewer "ModelViewer" with
its 33 prefabs)
and the PNG sources under content/old/png/. Run it again after changing it; hand edits of the outputs are lost.
Run from anywhere: python3 content/old/make_old_screens.py"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(CONTENT, "hud"))
sys.dont_write_bytecode = True
from make_hud_parts import LETTERS, hexrgba, png  # noqa: E402  the HUD part's block letters and PNG writer
sys.path.insert(0, CONTENT)
from rotation import quat  # noqa: E402

OLD = "Assets/ABResources/Old/"
SCROLL = "Assets/ABResources/Home/scrollbar/"
LAYER = 30  # the 2D layer
BUNDLE = "Old_Common"
ASSETS = []

# Block letters the HUD's set lacks (5 x 7, our own).
LETTERS = dict(LETTERS)
LETTERS.update({
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
})


# The older scenes' versions where one has risen since the first (the entrance's debugger took its wake-up behaviour).
OLDER_VERSIONS = {"DuelEntrance": 2}


def letters_on(text, w, h, x0=None):
    """Whether pixel (x, y) of a w x h image is inked by `text` in block letters as large as fit, centred."""
    cell = max(1, min((w - 4) // (6 * len(text) - 1), (h - 4) // 7))
    left = (w - cell * (6 * len(text) - 1)) // 2 if x0 is None else x0
    top = (h - cell * 7) // 2

    def on(x, y):
        cx, cy = (x - left) // cell, (y - top) // cell
        if x < left or y < top or cy >= 7 or cx < 0 or cx // 6 >= len(text) or cx % 6 == 5:
            return False
        return LETTERS[text[cx // 6]][cy][cx % 6] == "1"
    return on


def plate(w, h, fill, frame, text=None, ink="#ffffff", frame_w=3, sides="lrtb"):
    """A framed plate with an optional caption; `sides` names the framed sides (the pieces of a button stretched from
    three parts frame only their outer sides)."""
    fill, frame, ink = hexrgba(fill), hexrgba(frame), hexrgba(ink)
    on = letters_on(text, w - 2 * frame_w - 4, h - 2 * frame_w - 4) if text else None

    def px(x, y):
        if (("l" in sides and x < frame_w) or ("t" in sides and y < frame_w) or
                ("r" in sides and x >= w - frame_w) or ("b" in sides and y >= h - frame_w)):
            return frame
        if on and on(x - frame_w - 2, y - frame_w - 2):
            return ink
        return fill
    return px


def looks(w, h, text, colours):
    """Three looks side by side (normal, pressed, disabled) of a w x h icon: each a plate with `text`."""
    pxs = [plate(w, h, fill, frame, text, ink) for fill, frame, ink in colours]
    return lambda x, y: pxs[x // w](x % w, y)


def texture(name, w, h, pixel, wrap="Clamp"):
    path = os.path.join(HERE, "png", name + ".png")
    png(path, w, h, pixel)
    ASSETS.append({"path": OLD + "Textures/" + name + ".png",
                   "texture": {"file": "old/png/" + name + ".png", "wrap": wrap, "filter": "Point"}})
    return OLD + "Textures/" + name + ".png"


def material(name, tex, scale=None):
    env = {"m_Texture": {"asset": tex}}
    shader = "GUI3D_AlphaBlendBack.shader"
    if scale:
        # A part of the sheet: the offset shader places the texture by its scale and offset.
        env["m_Scale"] = scale
        shader = "GUI3D_AlphaBlendBackOffset.shader"
    ASSETS.append({"path": OLD + "Materials/" + name + ".mat", "engineObject": {"class": "Material", "fields": {
        "m_Shader": {"asset": OLD + "Shaders/" + shader},
        "m_SavedProperties": {"m_TexEnvs": [["_MainTex", env]]}}}})
    return {"asset": OLD + "Materials/" + name + ".mat"}


QUADS = set()


def quad_part(name, w, h, mat, pos=(0, 0, 0), components=(), children=(), active=True):
    QUADS.add((w, h))
    node = {"name": name, "layer": LAYER, "position": list(pos),
            "components": [{"class": "MeshFilter", "fields": {"m_Mesh": {"asset": OLD + "Meshes/quad_%dx%d.asset" %
                                                                                  (w, h)}}},
                           {"class": "MeshRenderer", "fields": {"m_Materials": [mat]}}] + list(components)}
    if children:
        node["children"] = list(children)
    if not active:
        node["active"] = False
    return node


def empty(name, pos=(0, 0, 0), components=(), children=()):
    node = {"name": name, "layer": LAYER, "position": list(pos)}
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def clip(path, keys, targets):
    """A clip scaling each target path through `keys` ((time, scale), ...)."""
    ASSETS.append({"path": path, "engineObject": {"class": "AnimationClip", "fields": {
        "m_ScaleCurves": [{"path": t, "curve": {"m_Curve": [[k, [s, s, 1], [0, 0, 0], [0, 0, 0]] for k, s in keys]}}
                          for t in targets]}}})
    return {"asset": path}


def animation(clips):
    return {"class": "Animation", "fields": {"m_Animation": clips[0], "m_Animations": list(clips),
                                             "m_PlayAutomatically": False}}


def prefab(path, root, components=(), children=()):
    node = {"name": root, "layer": LAYER, "components": list(components), "children": list(children)}
    ASSETS.append({"path": path, "prefab": node})


def open_close(folder, part, targets):
    """The part's open (a pop from 0.8 to 1) and close (1 to 0.8) clips, 0.2 s each, on its plates."""
    return [clip(OLD + folder + "/" + part + "Open.anim", [(0, 0.8), (0.2, 1.0)], targets),
            clip(OLD + folder + "/" + part + "Close.anim", [(0, 1.0), (0.2, 0.8)], targets)]


TAP = None


def button_tap():
    global TAP
    if TAP is None:
        TAP = clip(OLD + "Common/ButtonTap.anim", [(0, 1.0), (0.15, 0.9), (0.3, 1.0)], [""])
    return TAP


# ---- the parts ----

def back_bar():
    normal = material("back_normal", texture("back_normal", 128, 56, plate(128, 56, "#304878", "#a0c0ff", "BACK")))
    touch = material("back_touch", texture("back_touch", 128, 56, plate(128, 56, "#182440", "#ffffff", "BACK")))
    root = "CommonBack"
    item = {"class": "Tovrin1.Common.mbCommonBackItem", "fields": {"m_normal": {"object": root + "/Plate/Normal"},
                                                    "m_touch": {"object": root + "/Plate/Touch"}}}
    prefab(OLD + "CommonBack/CommonBack.prefab", root,
           [animation(open_close("CommonBack", "CommonBack", ["Plate"]))],
           # The root sits at the design centre under the right-edge layout; the plate hangs in the canvas's top
           # right corner, clear of the screens' titles, tabs and status panels along the top.
           [empty("Plate", (355, 270, 0), [animation([button_tap()]), item],
                  [quad_part("Normal", 128, 56, normal), quad_part("Touch", 128, 56, touch, active=False)])])


CAPTIONS = [(1, "HOME", "#3070c0"), (2, "MISSION", "#c05030"), (3, "CUSTOM", "#30a050"), (4, "GACHA", "#a040c0"),
            (5, "FRIEND", "#c0a020"), (6, "ETC", "#408090")]


def menu_bar():
    root = "CommonMenu"
    w, h = 128, 64
    back = material("menu_back", texture("menu_back", 853, 96, plate(853, 96, "#101828e0", "#6080c0", None, frame_w=2)))
    new = material("menu_new", texture("menu_new", 48, 24, plate(48, 24, "#e02020", "#ffffff", "NEW", frame_w=2)))
    children = [quad_part("Back", 853, 96, back, (0, -272, 10), [{"class": "Tovrin1.Common.mbCommonMenuBack"}])]
    for caption, text, colour in CAPTIONS:
        icon = texture("menu_%s" % text.lower(), 3 * w, h,
                       looks(w, h, text, [(colour, "#ffffff", "#ffffff"), ("#202020", colour, "#ffffff"),
                                          ("#404040", "#606060", "#808080")]))
        # The icon shows one look (a third of its sheet); the item moves the offset by a third per look.
        mat = material("menu_%s" % text.lower(), icon, [1.0 / 3, 1])
        x = -355 + 142 * (caption - 1)
        item = {"class": "Tovrin1.Common.mbCommonMenuItem", "fields": {
            "m_caption": caption, "m_texOffset": [[0, 0], [1.0 / 3, 0], [2.0 / 3, 0]]}}
        children.append(empty("Button%d" % caption, (x, -272, 0), [animation([button_tap()]), item],
                              [quad_part("Icon", w, h, mat), quad_part("NewIcon", 48, 24, new, (50, 28, -1))]))
    prefab(OLD + "CommonMenu/CommonMenu.prefab", root,
           [animation(open_close("CommonMenu", "CommonMenu", ["Back"])), {"class": "Tovrin1.Common.mbCommonMenu"}], children)


def message_line():
    root = "CommonMessage"
    # The plate holds the longest caption of the screens at its own size (twenty full-width letters, the orbium
    # synthesis's first step: about 535 units) from the placeholder 12 units in from its left edge. Where the status
    # panel is shown (its opaque frame from design x 442), the plate's right part lies hidden behind the frame, one
    # unit farther; the captions of those screens end well before it.
    w = 560
    mat = material("message_plate", texture("message_plate", w, 48,
                                            plate(w, 48, "#102040e0", "#80a0e0", None, frame_w=2)))
    prefab(OLD + "CommonMessage/CommonMessage.prefab", root,
           [animation(open_close("CommonMessage", "CommonMessage", ["Plate"]))],
           [quad_part("Plate", w, 48, mat, (-410 + w / 2, 284, 1), [{"class": "Tovrin1.Common.mbCommonMessageItem"}],
                      [empty("Text", (12 - w / 2, 0, -1))])])


def user_status():
    root = "UserStatus"
    # Opaque: the message line's wide plate runs on behind the frame's left part.
    frame = material("status_frame", texture("status_frame", 400, 116,
                                             plate(400, 116, "#182030ff", "#c0a040", None, frame_w=2)))
    gauge = material("status_gauge", texture("status_gauge", 16, 8, plate(16, 8, "#30d060", "#30d060", None, frame_w=1)))
    gauge_back = material("status_gauge_back", texture("status_gauge_back", 16, 8,
                                                       plate(16, 8, "#303030", "#303030", None, frame_w=1)))
    labels = {}
    for name, text in (("lv", "LV"), ("crystal", "CRYSTAL"), ("stamina", "STAMINA"), ("kor", "KOR")):
        w = 16 * len(text) + 8
        labels[name] = (w, material("status_" + name, texture("status_" + name, w, 20,
                                                             plate(w, 20, "#00000000", "#00000000", text,
                                                                   "#e0d0a0", frame_w=1))))
    x0, y0 = 216, 250  # the frame's centre
    left = x0 - 190

    def caption(name, x, y):
        w, mat = labels[name]
        return quad_part("Caption_" + name, w, 20, mat, (x + w / 2, y, -1))

    kids = [quad_part("Frame", 400, 116, frame, (x0, y0, 0), [{"class": "mbUserStatusFrame"}]),
            empty("Name", (x0, y0 + 40, -2)),
            caption("lv", left, y0 + 12), empty("Level", (left + 48, y0 + 22, -2)),
            caption("crystal", left + 110, y0 + 12), empty("Crystal", (left + 240, y0 + 22, -2)),
            caption("stamina", left, y0 - 16), empty("Stamina", (left + 136, y0 - 6, -2)),
            quad_part("GaugeBack", 166, 10, gauge_back, (left + 200 + 83, y0 - 16, -1)),
            quad_part("Gauge", 166, 10, gauge, (left + 200 + 83, y0 - 16, -2)),
            caption("kor", left, y0 - 42), empty("Kor", (left + 80, y0 - 32, -2))]
    status = {"class": "mbUserStatus", "fields": {
        "m_name": {"object": root + "/Name"}, "m_level": {"object": root + "/Level"},
        "m_crystal": {"object": root + "/Crystal"}, "m_stamina": {"object": root + "/Stamina"},
        "m_kor": {"object": root + "/Kor"}, "m_gauge": {"object": root + "/Gauge"}}}
    prefab(OLD + "UserStatus/UserStatus.prefab", root,
           [animation(open_close("UserStatus", "UserStatus", ["Frame"])), status], kids)


def tab():
    """The tab strip's button: caps and centre of 8 x 50 in a normal and a pressed look; each piece frames its outer
    sides only, so the stretched centre carries no side lines."""
    root = "CommonTab"
    looks = []
    for look, fill, frame, active in (("Normal", "#304878", "#a0c0ff", True), ("Touch", "#c08020", "#ffe0a0", False)):
        mats = {}
        for part, sides in (("Left", "ltb"), ("Center", "tb"), ("Right", "rtb")):
            name = "tab_" + look.lower() + "_" + part.lower()
            mats[part] = material(name, texture(name, 8, 50, plate(8, 50, fill, frame, None, frame_w=1, sides=sides)))
        node = empty(look, children=[quad_part(p, 8, 50, mats[p]) for p in ("Left", "Center", "Right")])
        if not active:
            node["active"] = False
        looks.append(node)
    parts = lambda look: [{"object": root + "/" + look + "/" + p} for p in ("Left", "Center", "Right")]
    prefab(OLD + "CommonTab/CommonTab.prefab", root,
           [{"class": "mbCommonTab", "fields": {"m_normal": {"object": root + "/Normal"},
                                                 "m_touch": {"object": root + "/Touch"},
                                                 "m_normalParts": parts("Normal"), "m_touchParts": parts("Touch")}}],
           looks)


def scroll_bar():
    mat = material("scrollbar", texture("scrollbar", 8, 8, plate(8, 8, "#405070", "#8090b0", None, frame_w=1)))
    knob = material("scrollbar_knob", texture("scrollbar_knob", 8, 8, plate(8, 8, "#c0d0f0", "#ffffff", None, frame_w=1)))
    # The bar places each part by its top-left corner and stretches the middle downward (a y scale), so each part's
    # quad hangs right and down from its object's origin.
    for part, w, h, m in (("top", 24, 24, mat), ("middle", 24, 24, mat), ("bottom", 24, 24, mat),
                          ("knob", 11, 22, knob)):
        prefab(SCROLL + "scrollbar_" + part + ".prefab", "scrollbar_" + part, [],
               [quad_part("quad", w, h, m, pos=(w / 2, -h / 2, 0))])


# ---- the crystal shop ----

SHOP = "Assets/ABResources/Shop/"


def sheet(path, name, w, h, rects):
    """A sheet of w x h with framed plates at `rects` ((x, y from the lower-left corner, w, h, fill, frame, text),
    ...), the duel's texture table cutting it by the same rectangles."""
    plates = [(x, h - y - rh, rw, rh, plate(rw, rh, fill, frame, text)) for x, y, rw, rh, fill, frame, text in rects]

    def px(px_, py_):
        for x, top, rw, rh, p in plates:
            if x <= px_ < x + rw and top <= py_ < top + rh:
                return p(px_ - x, py_ - top)
        return hexrgba("#00000000")
    file = os.path.join(HERE, "png", name + ".png")
    png(file, w, h, px)
    ASSETS.append({"path": path, "texture": {"file": "old/png/" + name + ".png", "wrap": "Clamp", "filter": "Point"}})


def shop():
    # The shop sheet: the offer window, the three bonus badges, the gem and count captions, the two legal-notice
    # buttons with their pressed looks. A badge's plate fills 216 of its 224 texels: placed 56 into its offer, it
    # ends with the offer's window, short of the next offer.
    sheet(SHOP + "shop_mate.tga", "shop_mate", 512, 384, [
        (0, 224, 272, 160, "#8c7850", "#f0e0b0", None),
        (272, 336, 216, 48, "#e0b030", "#fff0a0", None),
        (272, 288, 216, 48, "#c0c8d0", "#ffffff", None),
        (272, 240, 216, 48, "#b07040", "#f0c090", None),
        (312, 216, 128, 24, "#00000000", "#00000000", "GEM"),
        (440, 208, 32, 32, "#00000000", "#00000000", "X"),
        (0, 168, 312, 56, "#304878", "#a0c0ff", "SETTLEMENT"),
        (0, 112, 312, 56, "#182440", "#ffffff", "SETTLEMENT"),
        (0, 56, 312, 56, "#304878", "#a0c0ff", "TRADING"),
        (0, 0, 312, 56, "#182440", "#ffffff", "TRADING")])
    # The gem icon: a blue lozenge.
    def gem(x, y):
        d = abs(x - 60) + abs(y - 60)
        if d < 44:
            return hexrgba("#60c0ff") if (x + y) % 16 < 12 else hexrgba("#a0e0ff")
        return hexrgba("#ffffff") if d < 48 else hexrgba("#00000000")
    png(os.path.join(HERE, "png", "item_icon002.png"), 120, 120, gem)
    ASSETS.append({"path": "Assets/ABResources/Custom/item/item_icon002.tga",
                   "texture": {"file": "old/png/item_icon002.png", "wrap": "Clamp", "filter": "Point"}})
    ASSETS.append({"path": SHOP + "CrystalShop.prefab", "prefab": {
        "name": "CrystalShop", "layer": LAYER, "components": [{"class": "Tovrin1.Shop.mbCrystalShop"}]}})


# ---- the older customisation mode ----

def custom():
    # The customisation top's icon sheet: the five icons, their selected looks and their captions, in the order
    # orbium, deck, weapon, character, machine.
    icons = [("ORB", "ORBIUM", "#6040c0"), ("DECK", "DECK", "#c06030"), ("ARMS", "WEAPON", "#c03040"),
             ("CHARA", "CHARA", "#30a060"), ("BIKE", "MACHINE", "#3070c0")]
    rects = []
    for i, (icon, caption, colour) in enumerate(icons):
        rects.append((112 * i, 120, 112, 96, colour, "#ffffff", icon))
        rects.append((112 * i, 24, 112, 96, "#f0f0f0", colour, icon))
        rects.append((112 * i, 0, 112, 24, "#00000000", "#00000000", caption))
    sheet("Assets/ABResources/Custom/cstm_icon.tga", "cstm_icon", 560, 216, rects)
    sheet("Assets/ABResources/Custom/sign_badge.tga", "sign_badge", 48, 24,
          [(0, 0, 48, 24, "#e02020", "#ffffff", "NEW")])


# ---- the prefab viewer ----

VIEWER_RESOURCES = []


def viewer_models():
    """Two models of our own under "Viewer/Models/" (player resources): the gem and the new-item badge on quads,
    which the viewer places at the origin in front of its scene's camera."""
    # Their shader: the 2D layer's alpha blend drawing both faces, so a turned model shows its back.
    with open(os.path.join(CONTENT, "shaders", "GUI3D_AlphaBlendBack.shader")) as f:
        two_sided = f.read().replace('Shader "GUI3D/Alpha Blend Back"', 'Shader "Viewer/Alpha Blend Two Sided"')
    assert "Cull Back" in two_sided
    VIEWER_RESOURCES.append({"path": "Viewer/Models/TwoSided", "engineObject": {"class": "Shader", "fields": {
        "m_Script": two_sided.replace("Cull Back", "Cull Off")}}})
    for name, png_name, w, h in (("Gem", "item_icon002", 120, 120), ("Badge", "sign_badge", 48, 24)):
        base = "Viewer/Models/" + name
        VIEWER_RESOURCES.extend([
            {"path": base + "_tex", "texture": {"file": "old/png/" + png_name + ".png", "filter": "Point"}},
            {"path": base + "_mat", "engineObject": {"class": "Material", "fields": {
                "m_Shader": {"resource": "Viewer/Models/TwoSided"},
                "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"resource": base + "_tex"}}]]}}}},
            {"path": base + "_quad", "mesh": {"quad": [2 * w, 2 * h]}},
            {"path": base, "prefab": {"name": name, "components": [
                {"class": "MeshFilter", "fields": {"m_Mesh": {"resource": base + "_quad"}}},
                {"class": "MeshRenderer", "fields": {"m_Materials": [{"resource": base + "_mat"}]}}]}}])


# The model viewer's eleven types (its type list's order) and three ranks.
TARGET_TYPES = ["Fire", "ModelFire", "SceneFire", "Ice", "ModelIce", "SceneIce", "Bolt", "SceneBolt", "Special1",
                "Special2", "Event"]
TARGET_COLOURS = ["#e8502a", "#f08a3c", "#b83a20", "#5ab4f0", "#8ad0f8", "#2a78c0", "#f0d84a", "#c0a020",
                  "#3ad0a0", "#d04a90", "#a0a0b0"]
TARGET_RANKS = ["Normal", "High", "Rare"]
# A letter a plate: F(ire), I(ce), B(olt), the two specials and the event.
TARGET_MARKS = ["F", "F", "F", "I", "I", "I", "B", "B", "S", "S", "E"]


def target_path(type_index, rank):
    return "Viewer/Targets/%s_%s" % (TARGET_TYPES[type_index], TARGET_RANKS[rank])


def viewer_targets():
    """The model viewer's 33 prefabs under "Viewer/Targets/": a plate per type in its colour with its element's
    letter, larger and more framed with each rank."""
    for t, colour in enumerate(TARGET_COLOURS):
        for r, rank in enumerate(TARGET_RANKS):
            name = "%s_%s" % (TARGET_TYPES[t], rank)
            base = "Viewer/Targets/" + name
            png_name = "target_%02d_%d" % (t, r)
            png(os.path.join(HERE, "png", png_name + ".png"), 64, 64,
                plate(64, 64, colour, ["#404048", "#c0c0c8", "#f0d040"][r], TARGET_MARKS[t],
                      frame_w=3 + 3 * r))
            size = 160 + 40 * r
            VIEWER_RESOURCES.extend([
                {"path": base + "_tex", "texture": {"file": "old/png/" + png_name + ".png", "filter": "Point"}},
                {"path": base + "_mat", "engineObject": {"class": "Material", "fields": {
                    "m_Shader": {"resource": "Viewer/Models/TwoSided"},
                    "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"resource": base + "_tex"}}]]}}}},
                {"path": base + "_quad", "mesh": {"quad": [size, size]}},
                {"path": base, "prefab": {"name": name, "components": [
                    {"class": "MeshFilter", "fields": {"m_Mesh": {"resource": base + "_quad"}}},
                    {"class": "MeshRenderer", "fields": {"m_Materials": [{"resource": base + "_mat"}]}}]}}])


def prefab_tree():
    """The viewer's tree file: every prefab the player's resources hold (folders before files, each sorted), in
    the element-per-field XML form the viewer reads."""
    paths = [r["path"] for r in VIEWER_RESOURCES if "prefab" in r]
    for name in ["content.json"] + sorted(os.listdir(os.path.join(CONTENT, "parts"))):
        file = os.path.join(CONTENT, name if name == "content.json" else os.path.join("parts", name))
        if name == "old_screens.json" or not file.endswith(".json"):
            continue
        with open(file) as f:
            player = json.load(f).get("player", {})
        paths += [r["path"] for r in player.get("resources", []) if "prefab" in r]
    tree = {}
    for path in sorted(set(paths)):
        node = tree
        *dirs, leaf = path.split("/")
        for d in dirs:
            node = node.setdefault(d + "/", {})
        node[leaf] = None

    def esc(t):
        return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")

    def write(name, node, tag):
        out = ["<%s><Name>%s</Name><Children>" % (tag, esc(name.rstrip("/")))]
        for d in sorted(k for k in node if k.endswith("/")):
            out.append(write(d, node[d], "cResourceTreeNode"))
        for leaf in sorted(k for k in node if not k.endswith("/")):
            out.append("<cResourceTreeNode><Name>%s</Name><Extension>.prefab</Extension><Children />"
                       "</cResourceTreeNode>" % esc(leaf))
        out.append("</Children></%s>" % tag)
        return "".join(out)
    text = '\ufeff<?xml version="1.0" encoding="utf-8"?>\n<cResourceTree>' + write("", tree, "m_RootNode") + \
        "</cResourceTree>\n"
    with open(os.path.join(HERE, "PrefabTreeXml.bytes"), "w", encoding="utf-8") as f:
        f.write(text)


# ---- the older weapon screens' icons ----

DIGITS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}
LETTERS.update(DIGITS)
# Weapon kinds 1 to 63 (the debug item page's grant and the creatable ones); 3 and 20 are the roulette's and the
# customisation hub's own icons. The colour follows the local table's rarity (five kinds to a step).
WEAPON_ICON_KINDS = [n for n in range(1, 64) if n not in (3, 20)]
RARITY_COLOURS = ["#607080", "#3c8c50", "#3c64b4", "#8c46b4", "#c8a028"]

# The texts the weapon screens write (captions, buttons, messages), for the 2D layer's font to carry their glyphs.
WEAPON_SCREEN_TEXTS = [
    "装備武器変更", "オルビウム装着", "武器作成", "武器強化", "解体", "レアリティ", "攻撃力", "名前", "入手順", "所持数:",
    "特性", "特効", "なし", "Grade :", "攻撃力 :", "攻撃速度 :", "オルビウム穴", "必要素材 (必要 / 所持)", "素材",
    "コスト コル", "所持", "追加素材", "オルビウム力 +", "作成する", "装備する", "キャンセル", "オルビウム変更", "確定",
    "全て外す", "強化する", "この素材を投入", "を作成しました", "を装備しました", "のオルビウムを設定しました",
    "を強化しました", "オルビウムメニュー", "合成強化したいオルビウムを選んでください", "強化方法を選んでください",
    "強化素材を5つまで選んでください", "合成結果予想", "製品版では合成演出が入ります。", "タップして進みます。", "合成演出",
    "合成結果", "何も選択されて居ません。", "合成に使用するアイテムを選んでください。", "5個まで選択できます。",
    "武器が作成できません！", "武器が強化できません！", "＜理由＞", "・コルが足りません",
    "・素材が足りません", "・これ以上武器が持てません", "これ以上強化できません", "この武器にはオルビウム穴がありません",
    "費用:", "所持金:", "必要数", "オルビウム補正 :", "タップで選択", "EXP :", "3D VIEW", "―", "Level", "Rarity", "Cost",
    "戻る", "￥",
]


def custom_detail():
    """The detail sheet of the weapon screens, as far as they cut it: the selection numbers 1 to 7 (orange plates
    with the pit number) the lists put on a thumbnail."""
    sheet("Assets/ABResources/Custom/cstm_detail.tga", "cstm_detail", 512, 400,
          [(288 + 32 * i, 272, 32, 32, "#e07020", "#ffffff", str(i + 1)) for i in range(7)] + DETAIL_PLATES)


# The orbium top's and synthesis's buttons (cstm_button.tga, 592 x 640), the decide and clear buttons
# (button.tga, 512 x 512) and the status window's plates, caption, rule and gauge (cstm_detail.tga), cut by the duel's
# texture table: (x, y from the lower-left corner, w, h, fill, frame, text).
CUSTOM_BUTTONS = []
for row, (y, w, text) in enumerate([(584, 296, "SYNTHESIS"), (528, 296, "EVOLUTION"), (472, 296, "SELL"),
                                    (416, 296, "BOX"), (360, 288, "BY ORBIUM"), (304, 288, "BY MATERIAL"),
                                    (248, 288, "CANCEL")]):
    CUSTOM_BUTTONS += [(0, y, w, 56, "#2c4c8c", "#a0c0ff", text), (w, y, w, 56, "#a0c0ff", "#2c4c8c", text)]
CUSTOM_BUTTONS += [(0, 200, 312, 48, "#8c2c2c", "#ffb0a0", "GO"),
                   (0, 152, 312, 48, "#ffb0a0", "#8c2c2c", "GO")]
YES_NO_BUTTONS = [(0, 464, 192, 48, "#505868", "#c0c8d8", "CLEAR"), (0, 416, 192, 48, "#c0c8d8", "#505868", "CLEAR"),
                  (0, 368, 192, 48, "#2c8c4c", "#b0ffc0", "DECIDE"), (0, 320, 192, 48, "#b0ffc0", "#2c8c4c", "DECIDE")]
DETAIL_PLATES = [(0, 368, 200, 32, "#304060", "#8090c0", "LV"), (0, 336, 200, 32, "#304060", "#8090c0", "ATK"),
                 (0, 304, 200, 32, "#304060", "#8090c0", "HP"), (200, 368, 200, 32, "#304060", "#8090c0", "SKILL"),
                 (200, 304, 200, 32, "#304060", "#8090c0", "EXP"),
                 (336, 248, 120, 24, "#00000000", "#00000000", "ORBIUM"),
                 (168, 248, 168, 24, "#101820", "#c0c0c0", None), (171, 224, 162, 24, "#40c0ff", "#40c0ff", None),
                 (0, 168, 440, 8, "#a0a0a0", "#a0a0a0", None)]


def weapon_model():
    # The older screens' weapon viewer: its behaviour on the root and a camera of its own that draws only the model
    # layer (the behaviour sets its mask and depth), clearing depth only, so the model stands over the 2D layer.
    camera = {"name": "Camera", "layer": LAYER, "position": [0, 0, -300], "components": [
        {"class": "Camera", "fields": {"m_ClearFlags": 3, "m_BackGroundColor": "#00000000", "field of view": 30,
                                       "near clip plane": 1, "far clip plane": 1000, "m_Depth": 70,
                                       "m_CullingMask": 0}}]}
    prefab(OLD + "WeaponModel/WeaponModel.prefab", "WeaponModel",
           [{"class": "mbWeaponModel", "fields": {"m_camera": {"object": "WeaponModel/Camera"}}}], [camera])


def stand_clip(path, positions, rotations, seconds=2.0):
    """A looping clip that holds one pose: node paths with a position or Euler rotation each."""
    def still(v, size):
        return {"m_Curve": [[t, v, [0] * size, [0] * size] for t in (0, seconds)]}
    ASSETS.append({"path": path, "engineObject": {"class": "AnimationClip", "fields": {
        "m_WrapMode": 2,
        "m_PositionCurves": [{"path": n, "curve": still(v, 3)} for n, v in positions],
        "m_RotationCurves": [{"path": n, "curve": still(quat(*e), 4)} for n, e in rotations]}}})
    return {"asset": path}


def look_yaw(frm, to):
    """The y rotation (degrees) that turns +z from `frm` towards `to`."""
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])), 3)


def common_model():
    # The older screens' rider viewer: the duel's first rider on the bike with the weapon, built under "Chara" when
    # the behaviour starts, lit by its own light, on a stage that follows the rider, in front of a backdrop that a
    # second camera draws behind it. The behaviour sets the cameras' masks and depths (70 for the rider, 60 for the
    # backdrop) and the layers; both cameras draw the same part of the screen, the left of the older home's middle.
    root = "CommonModel"
    rect = [0.04, 0.22, 0.46, 0.62]
    target = (0, 0.8, 0)
    eye = (3.2, 1.3, -1.6)
    pitch = round(math.degrees(math.atan2(eye[1] - target[1], math.hypot(eye[0] - target[0], eye[2] - target[2]))), 3)

    def camera(name, pos, rotation, clear):
        return {"name": name, "layer": LAYER, "position": list(pos), "rotation": rotation, "components": [
            {"class": "Camera", "fields": {"m_ClearFlags": clear, "m_BackGroundColor": "#102030ff",
                                           "field of view": 30, "near clip plane": 0.1, "far clip plane": 100,
                                           "m_Depth": 70, "m_CullingMask": 0, "m_NormalizedViewPortRect": rect}}]}

    # The rider's standing poses (its generated nodes: seated on the bike, the hands on the grips) and the bike's.
    hips, spine = "Hips", "Hips/Spine"
    rider = stand_clip(OLD + "CommonModel/RiderStand.anim", [(hips, [0, 1.08, 0.22])],
                       [(spine, (-30, 0, 0)), (spine + "/Head", (24, 0, 0)), (spine + "/ArmL", (62, 0, 12)),
                        (spine + "/ArmR", (62, 0, -12)), (hips + "/LegL", (28, 0, 14)), (hips + "/LegR", (28, 0, -14))])
    bike = stand_clip(OLD + "CommonModel/BikeStand.anim", [("eff_frontlight", [0, 0.85, -0.72])], [])
    stage = material("model_stage", texture("model_stage", 16, 16, plate(16, 16, "#30384880", "#6878a0c0", None,
                                                                         frame_w=1)))
    backdrop = material("model_backdrop", texture("model_backdrop", 64, 36, plate(64, 36, "#1c2a40ff", "#3a5070ff",
                                                                                  None, frame_w=2)))
    # The backdrop stands apart from the rider (they are drawn by different cameras on different layers).
    bg_at = (0, 50, 0)
    behaviour = {"class": "mbCommonModel", "fields": {
        "m_ChObj": {"object": root + "/Chara"}, "m_ChCamera": {"object": root + "/CharaCamera"},
        "m_ChLight": {"object": root + "/CharaLight"}, "m_BgObj": {"object": root + "/Backdrop"},
        "m_BgCamera": {"object": root + "/BackdropCamera"}, "m_ChStage": {"object": root + "/Stage"},
        "m_KaeloAnim": rider, "m_BikeAnim": bike}}
    stage_part = quad_part("Stage", 2, 2, stage, (0, 0.01, 0))
    stage_part["rotation"] = [90, 0, 0]
    prefab(OLD + "CommonModel/CommonModel.prefab", root, [behaviour], [
        empty("Chara"),
        camera("CharaCamera", eye, [pitch, look_yaw(eye, target), 0], 3),
        empty("CharaLight", children=[{"name": "Light", "layer": LAYER, "rotation": [35, -40, 0],
                                        "components": [{"class": "Light", "fields": {"m_Type": 1,
                                                                                     "m_Intensity": 0.9}}]}]),
        stage_part,
        quad_part("Backdrop", 16, 9, backdrop, bg_at),
        camera("BackdropCamera", (bg_at[0], bg_at[1], bg_at[2] - 20), [0, 0, 0], 2)])


def orbium_sheets():
    """The orbium lists' sheets, cut by the duel's texture table: the sort window (filter.tga: eight sort labels
    plain and highlighted, ten element icons plain and highlighted, the caption), the sort button (sort_icon.tga),
    the orbium box's badges, rank plates and captions (orbiumbox.tga) and the window sheet's close cross
    (window0.tga). (x, y from the lower-left corner, w, h, fill, frame, text)."""
    sorts = ["ELEMENT", "RARITY", "ATK", "FAVORITE", "LEVEL", "COST", "HP", "DATE"]
    labels = []
    for j, text in enumerate(sorts):
        x, y = 168 * (j // 4), 280 - 40 * (j % 4)
        labels += [(x, y, 168, 40, "#303848", "#a0b0d0", text), (x, y - 160, 168, 40, "#f0c040", "#603000", text)]
    elements = ["FI", "IC", "TH", "EA", "PO", "GR", "WA", "AI", "HO", "NO"]
    colours = ["#c03020", "#60c0f0", "#e0d020", "#a06030", "#8040a0", "#404060", "#2050c0", "#60c060", "#f0f0c0",
               "#808080"]
    icons = []
    for i, (text, colour) in enumerate(zip(elements, colours)):
        x, y = 336 + 56 * (i // 5), 240 - 56 * (i % 5)
        # The window sets its icons 33 apart: each icon is a 30 x 30 plate at its cell's top left, the rest clear.
        icons += [(x, y + 26, 30, 30, "#202020", colour, text), (x + 112, y + 26, 30, 30, colour, "#ffffff", text)]
    sheet("Assets/ABResources/Custom/filter.tga", "filter", 560, 320,
          labels + icons + [(336, 296, 96, 24, "#00000000", "#00000000", "SORT")])
    sheet("Assets/ABResources/Custom/sort_icon.tga", "sort_icon", 112, 216,
          [(0, 120, 112, 96, "#2c4c8c", "#a0c0ff", "SORT"), (0, 24, 112, 96, "#a0c0ff", "#2c4c8c", "SORT")])
    ranks = [(0, 64, "N"), (0, 32, "R"), (96, 64, "SR"), (96, 32, "SSR"), (0, 0, "N+"), (192, 0, "R+"),
             (96, 0, "SR+")]
    sheet("Assets/ABResources/Custom/orbiumbox.tga", "orbiumbox", 512, 216,
          [(x, y, 96, 32, "#503010", "#f0c060", text.replace("+", "P")) for x, y, text in ranks] +
          [(352, 64, 64, 32, "#c02020", "#ffffff", "NEW"), (352, 32, 72, 32, "#2060c0", "#ffffff", "E"),
           (416, 72, 24, 24, "#f0c040", "#ffffff", None), (192, 32, 88, 32, "#303848", "#a0b0d0", "SORT"),
           (448, 8, 32, 24, "#00000000", "#00000000", "LV"), (384, 8, 64, 24, "#00000000", "#00000000", "COST")])
    sheet("Assets/ABResources/Custom/window0.tga", "window0", 820, 512,
          [(80, 440, 32, 32, "#802020", "#ffffff", "X")])


def synthesis_content():
    sheet("Assets/ABResources/Custom/cstm_button.tga", "cstm_button", 592, 640, CUSTOM_BUTTONS)
    sheet("Assets/ABResources/Custom/button.tga", "button", 512, 512, YES_NO_BUTTONS)
    # The level-up and status-up sounds of the synthesis result (tones of our own).
    ASSETS.append({"path": "Assets/ABResources/Sound/Se/get_orbrevolver.wav", "tone": {"hz": 1320, "ms": 160}})
    ASSETS.append({"path": "Assets/ABResources/Sound/Se/se_skill_status_up.wav", "tone": {"hz": 990, "ms": 240}})


def weapon_screen_texts():
    with open(os.path.join(HERE, "WeaponScreenTexts.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(WEAPON_SCREEN_TEXTS) + "\n")


def weapon_icons():
    """One icon bundle per weapon kind, as the icon loader reads it: a blade on a plate of the kind's rarity colour
    with the kind's number."""
    bundles = []
    for n in WEAPON_ICON_KINDS:
        name = "iWeapon%04d" % n
        fill = hexrgba(RARITY_COLOURS[min(4, (n - 1) // 5)])
        frame, blade, ink = hexrgba("#e6e6e6"), hexrgba("#d0d8e0"), hexrgba("#ffffff")
        number = letters_on(str(n), 60, 30)

        def px(x, y, fill=fill, number=number):
            if x < 4 or y < 4 or x >= 110 or y >= 110:
                return frame
            if 76 <= y < 106 and 50 <= x < 110 and number(x - 50, y - 76):
                return ink
            # A diagonal blade from the lower left to the upper right.
            if abs((x - 14) - (100 - y)) < 6 and 14 <= x < 96:
                return blade
            return fill
        png(os.path.join(HERE, "png", name + ".png"), 114, 114, px)
        bundles.append({"name": name, "version": 1, "assets": [
            {"path": "Assets/ABResources/Icon/Weapon/%s.prefab" % name, "main": True, "atlas": {
                "padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader",
                "sprites": [{"name": name, "image": "old/png/" + name + ".png"}]}}]})
    return bundles


# ---- scenes ----

# ---- the icon download test's user icons ----

# The riders of the icon download test's list, in its order, with the colours of their icons (our own).
USER_ICONS = [("Elvaine", "#c04848"), ("Brunek", "#4870c0"), ("Pawlen", "#48a058"), ("Tev", "#c09030"),
              ("Kaelo", "#8050b0"), ("Fennor", "#30a0a0"), ("Malvek", "#a04880"), ("Nera", "#607080"),
              ("Corvel", "#b06830"), ("Lisk", "#5a8a30")]


def user_icons():
    """Loose PNG files (not bundles) that the icon download test fetches by name: a disc in the rider's colour on a
    dark plate with the rider's initial."""
    folder = os.path.join(HERE, "user_icon")
    os.makedirs(folder, exist_ok=True)
    files = []
    size = 100
    for rider, colour in USER_ICONS:
        disc, frame, ink, back = hexrgba(colour), hexrgba("#e8e0d0"), hexrgba("#ffffff"), hexrgba("#202830")
        on = letters_on(rider[0], 44, 44)

        def px(x, y, disc=disc, on=on):
            if x < 3 or y < 3 or x >= size - 3 or y >= size - 3:
                return frame
            if (x - 50) ** 2 + (y - 50) ** 2 <= 40 ** 2:
                return ink if 28 <= x < 72 and 28 <= y < 72 and on(x - 28, y - 28) else disc
            return back
        name = "icon_%s_00.png" % rider
        png(os.path.join(folder, name), size, size, px)
        files.append({"name": "user_icon/" + name, "png": "old/user_icon/" + name, "version": 1})
    return files


def scenes():
    # A scene bundle's objects can name no asset: the scenes carry their behaviours only, and what they show comes
    # from the resident parts (the home) or is left to the 2D camera's clear colour (the start-up title).
    home = [{"name": "HomeTop", "components": [{"class": "mbHomeTopMain"}]}]
    startup_title = [{"name": "StartupTitle", "components": [{"class": "mbStartupTitleMain"}]}]
    # The second way in logs in too: its boot loader makes the keep-alive sender (the title's prefab) once.
    # The start-up's progress line ("Login.....", "Login OK." ...) is shown in the object's GUI text element, at the
    # screen's centre in the built-in font.
    startup = [{"name": "Startup", "position": [0.5, 0.5, 0], "components": [
                   {"class": "GUIText", "fields": {"m_Anchor": 4, "m_Alignment": 1, "m_FontSize": 24}},
                   {"class": "mbStartupMain"}]},
               {"name": "KeepAliveLoader", "behaviours": [
                   {"class": "BootLoader", "fields": {"objects": [{"resource": "Prefabs/Common/RegularHttpRequest"}]}}]}]
    # The debug settings scene: its menus in the GUI's default skin (the player's own skin draws no button faces).
    debug = [{"name": "DebugSetting", "components": [{"class": "mbDebugSettingMain"}]}]
    # The localisation checker (the boot's debug entry changes to it through the scene manager).
    localize = [{"name": "LocalizeTest", "components": [{"class": "mbLocalizeCheck"}]}]
    # The friend menu, its five sub-screens, the gacha placeholder and the crystal shop.
    older = {"FriendTop": "mbFriendTopMain", "FriendList": "mbFriendListMain", "FriendSearch": "mbFriendSearchMain",
             "FriendAccept": "mbFriendAcceptMain", "FriendRequest": "mbFriendRequestMain",
             "FriendInvite": "mbFriendInviteMain", "GachaTop": "mbGachaTopMain",
             "CrystalShop": "Tovrin1.Shop.mbCrystalShopTester",
             "Custom": "Tovrin1.Custom.mbCustomTop", "CustomWeapon": "Tovrin1.Custom.mbCustomWeaponTop",
             "CustomOrbium": "Tovrin1.Custom.mbCustomOrbiumTop", "veylTest": "veylTest",
             "DuelEntrance": "Tovrin1_Debug.mbDuelEntrance", "PrefabViewer": "mbViewerMain",
             "RequestTest": "UI_RequestTest", "TexturePieceViewer": "mbGuiTextureText",
             "WWWResourcesTest": "Tovrin1_Debug.mbWWWResourcesTest"}
    older = {scene: [{"name": scene, "components": [{"class": cls}]}] for scene, cls in older.items()}
    # The prefab viewer's camera, looking at the origin from 400 units before it (the default layer only).
    older["PrefabViewer"].append({"name": "ViewerCamera", "position": [0, 0, -400], "components": [
        {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#283040ff", "field of view": 60,
                                       "near clip plane": 1, "far clip plane": 2000, "m_Depth": 0,
                                       "m_CullingMask": 1}}]})
    # The duel test entrance's demo debugger, which the duel keeps when the entrance starts one. Its wake-up
    # behaviour registers it as the duel's debugger and sets up the parameter data and the 2D layer's common assets,
    # which a duel reached this way has had no start-up path to make.
    older["DuelEntrance"].append({"name": "DuelDemoDebugger",
                                  "components": [{"class": "Tovrin1.Duel.mbDuelDemoDebugger"},
                                                 {"class": "Tovrin1.Duel.mbDuelDebugAwake"}]})
    return home, startup_title, startup, debug, localize, older


def test_levels():
    # The touch-effect test levels (from the boot's debug entry): a camera that makes the touch effect where the
    # screen is touched, the frame-rate read-out and the rate the level fixes, and the test buttons that load the
    # other levels. The home button sets those buttons swap in are not made (no such prefabs yet): they make nothing.
    def touch(rate):
        return [{"name": "Main Camera", "position": [0, 0, -10], "components": [
                    {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#1a2a38ff",
                                                   "field of view": 60, "near clip plane": 0.3,
                                                   "far clip plane": 100, "m_Depth": 0}},
                    {"class": "Touch_Test", "fields": {"Eff_TouchEffect": {"resource": "Common/TouchEffect/Eff_TouchEffect"}}}]},
                {"name": "FrameRate", "components": [{"class": "FPS_Mode%d" % rate}, {"class": "FPS_Counter"}]},
                {"name": "TestButtons", "components": [{"class": "Test_GuiButton"}]}]
    # The new home test level: the in and out buttons over the five home parts (named as the buttons find them).
    home_parts = ["button_menu_set_transform", "button_bunner_set_transform", "chara_icon_transform",
                  "header_line_transform", "statas_transform"]
    home = ([{"name": "Main Camera", "components": [
                 {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#202830ff"}}]},
             {"name": "HomeButtons", "components": [{"class": "Test_GuiButton2"}]}] +
            [{"name": name} for name in home_parts])
    # The model viewer: its camera 400 units before the origin (as the prefab viewer's) and the manager with its
    # 33 prefab slots, slot r + 3 x t for rank r and type t.
    slots = [None] * 33
    for t in range(len(TARGET_TYPES)):
        for r in range(len(TARGET_RANKS)):
            slots[r + 3 * t] = {"resource": target_path(t, r)}
    model = [{"name": "ViewerCamera", "position": [0, 0, -400], "components": [
                 {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#283040ff",
                                                "field of view": 60, "near clip plane": 1, "far clip plane": 2000,
                                                "m_Depth": 0, "m_CullingMask": 1}}]},
             {"name": "ModelViewer", "components": [
                 {"class": "Tovrin1.GM.mbViewerTargetManager", "fields": {"m_Prefabs": slots}}]}]
    return {"Test_TouchEffect_30FPS": touch(30), "Test_TouchEffect_60FPS": touch(60), "Test_Home_Scene": home,
            "ModelViewer": model}


def main():
    os.makedirs(os.path.join(HERE, "png"), exist_ok=True)
    back_bar()
    menu_bar()
    message_line()
    user_status()
    tab()
    scroll_bar()
    shop()
    custom()
    viewer_models()
    viewer_targets()
    prefab_tree()
    weapon_screen_texts()
    custom_detail()
    synthesis_content()
    orbium_sheets()
    weapon_model()
    common_model()
    home, startup_title, startup, debug, localize, older = scenes()
    with open(os.path.join(HERE, "DateTime.txt"), "w") as f:
        f.write("test world\n")
    with open(os.path.join(CONTENT, "shaders", "GUI3D_AlphaBlendBack.shader")) as f:
        shader_text = f.read()
    # The bundle's own copies of the 2D layer's alpha-blend shader (bundle materials cannot name the player's), one
    # of them placing its texture by the material's scale and offset (the menu icons' looks are thirds of a sheet).
    offset_text = shader_text.replace('Shader "GUI3D/Alpha Blend Back"', 'Shader "GUI3D/Alpha Blend Back Offset"')
    offset_text = offset_text.replace("uniform mat4 glstate_matrix_mvp;",
                                      "uniform mat4 glstate_matrix_mvp;\nuniform vec4 _MainTex_ST;")
    offset_text = offset_text.replace("xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;",
                                      "xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;")
    assert "_MainTex_ST.zw" in offset_text
    extra = [{"path": OLD + "Shaders/GUI3D_AlphaBlendBack.shader",
              "engineObject": {"class": "Shader", "fields": {"m_Script": shader_text}}},
             {"path": OLD + "Shaders/GUI3D_AlphaBlendBackOffset.shader",
              "engineObject": {"class": "Shader", "fields": {"m_Script": offset_text}}}]
    for w, h in sorted(QUADS):
        extra.append({"path": OLD + "Meshes/quad_%dx%d.asset" % (w, h), "mesh": {"quad": [w, h]}})
    out = {"bundles": [{"name": BUNDLE, "version": 4, "assets": extra + ASSETS}] + weapon_icons(),
           # The icon download test's files, served as they are.
           "files": user_icons(),
           "sceneBundles": [{"scene": "HomeTop", "version": 2, "objects": home},
                            {"scene": "StartupTitle", "version": 2, "objects": startup_title},
                            {"scene": "LocalizeTest", "version": 1, "objects": localize}] +
                           [{"scene": scene, "version": OLDER_VERSIONS.get(scene, 1), "objects": objects}
                            for scene, objects in older.items()],
           "player": {"levels": {"Startup": startup, "DebugSetting": debug, **test_levels()},
                      # The debug menu's build label.
                      "resources": [{"path": "Debug/DateTime", "textFile": "old/DateTime.txt"},
                                    # The prefab viewer's tree file and its two models.
                                    {"path": "Viewer/PrefabTreeXml", "textFile": "old/PrefabTreeXml.bytes"}] +
                      VIEWER_RESOURCES}}
    with open(os.path.join(CONTENT, "parts", "old_screens.json"), "w") as f:
        json.dump(out, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
