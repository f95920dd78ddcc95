#!/usr/bin/env python3
# Writes content/parts/title.json: the title scene "QRT_Title" (the title screen with its tap layer, name entry
# panel, title menu and its four pages, the message box and the update box), the home screen's list items
# "Prefabs/UI/UI_EventBannerItem" and "Prefabs/UI/UI_BonusTime", and the home screen "Prefabs/UI/Menu_Home" with the
# menu's start-of-screen pop-ups. The title keeps the places and colours the title frame check expects (frame,
# badge, "tap to start" label: tests/programs/TitleFrameCheck.cpp); change both together.
# Run from the repository root: python3 content/title/make_title.py
import json
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button

HERE = os.path.dirname(os.path.abspath(__file__))
UI = "UI"
ATLAS = {"resource": "UI/Atlas/UIAtlas"}
FONT = {"resource": "UI/Font/Dynamic"}
ROOT = "UI Root"
TITLE = ROOT + "/Title"


def node(name, pos=(0, 0), components=(), children=None, active=True):
    o = {"name": name, "layer": UI, "position": [pos[0], pos[1], 0], "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


# The kit atlas's sprites; an object named otherwise shows the plain white one in its colour.
ATLAS_SPRITES = {"White", "Frame", "Button", "Tile", "Badge", "Marker", "Caution", "TitleLogo", "TagNew", "ArrowLeft",
                 "ArrowRight"}


def sprite(name, w, h, depth, pos=(0, 0), kind="Sliced", colour=None, children=None, active=True, more=()):
    f = {"mAtlas": ATLAS, "mSpriteName": name if name in ATLAS_SPRITES else "White", "mWidth": w, "mHeight": h,
         "mDepth": depth}
    if kind:
        f["mType"] = kind
    if colour:
        f["mColor"] = colour
    return node(name, pos, [{"class": "UISprite", "fields": f}] + list(more), children, active)


def label(name, pos, w, h, depth, size, text="", key=None, colour="#ffffffff"):
    comps = [{"class": "UILabel", "fields": {"mTrueTypeFont": FONT, "mFontSize": size, "mText": text or key or "",
                                             "mWidth": w, "mHeight": h, "mDepth": depth, "mColor": colour}}]
    if key:
        comps.append({"class": "UILocalize", "fields": {"key": key}})
    return node(name, pos, comps)


def name_label(name, pos, w, h, depth, size):
    # A single clipped line: the name field's text.
    n = label(name, pos, w, h, depth, size)
    n["components"][0]["fields"].update({"mMaxLineCount": 1, "mOverflow": "ClampContent"})
    return n


def button(name, pos, w, h, depth, target, component, method, key=None, text=None):
    b = {"name": name, "layer": UI, "position": [pos[0], pos[1], 0], "components": [
        {"class": "UISprite", "fields": {"mAtlas": ATLAS, "mSpriteName": "Button", "mWidth": w, "mHeight": h,
                                         "mDepth": depth, "mType": "Sliced"}},
        {"class": "BoxCollider", "fields": {"m_Size": [w, h, 1]}},
        {"class": "UIButton", "fields": {"onClick": [
            {"mTarget": {"object": target, "component": component}, "mMethodName": method}]}}]}
    if key or text:
        b["children"] = [label(name + "Label", (0, 0), w - 10, h - 16, depth + 1, 20, text=text, key=key)]
    return b


def title_button(name, pos, w, method, key):
    return button(name, pos, w, 44, 12, TITLE, "UI_Title", method, key=key)


def toggle(name, pos, method):
    # A check box: the box, its tick (the toggle's active sprite), a collider; its change calls the title.
    return {"name": name, "layer": UI, "position": [pos[0], pos[1], 0], "components": [
        {"class": "UISprite", "fields": {"mAtlas": ATLAS, "mSpriteName": "Frame", "mWidth": 40, "mHeight": 40,
                                         "mDepth": 12, "mType": "Sliced"}},
        {"class": "BoxCollider", "fields": {"m_Size": [40, 40, 1]}},
        {"class": "UIToggle", "fields": {"activeSprite": {"object": TITLE + "/TitleMenu/InheritConfirmFinal/" +
                                                          name + "/Tick", "component": "UISprite"},
                                         "startsActive": False,
                                         "onChange": [{"mTarget": {"object": TITLE, "component": "UI_Title"},
                                                       "mMethodName": method}]}}],
        "children": [sprite("Tick", 24, 24, 13, kind=None, colour="#60e060ff")]}


def panel_back(w, h, depth):
    return sprite("Frame", w, h, depth)


# ---- the title scene --------------------------------------------------------------------------------------------

title_fields = {
    "filter": {"object": TITLE + "/Filter"},
    "touchFilter": {"object": TITLE + "/TouchScreen", "component": "UIButton"},
    "touchScreen": {"object": TITLE + "/TouchScreen"},
    "nameInput": {"object": TITLE + "/NameInput"},
    "titleScreen": {"object": TITLE + "/TitleScreen"},
    "titleMenu": {"object": TITLE + "/TitleMenu"},
    "titleMenuDetail": [{"object": TITLE + "/TitleMenu/" + p} for p in
                        ("Menu", "InheritConfirmFirst", "InheritConfirmFinal", "InheritDeleted")],
    "inheritConfirmToggle": [{"object": TITLE + "/TitleMenu/InheritConfirmFinal/Check" + n, "component": "UIToggle"}
                             for n in ("1", "2")],
    "inheritExecuteButton": {"object": TITLE + "/TitleMenu/InheritConfirmFinal/Execute", "component": "UIButton"},
    "nameValue": {"object": TITLE + "/NameInput/NameField", "component": "UIInput"},
    "version": {"object": TITLE + "/Version", "component": "UILabel"},
    "menuButtonInfo": {"object": TITLE + "/MenuButton"},
    "inheritButton": {"object": TITLE + "/TitleMenu/Menu/Inherit"},
    "supportButton": {"object": TITLE + "/TitleMenu/Menu/Support"},
    "gpgsButton": {"object": TITLE + "/Gpgs"},
    "maxNameLength": 11,
}

name_input = node("NameInput", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 40}}], [
    # Its back ends below the title's Menu button (the button's foot is at 146).
    sprite("Back", 560, 284, 10, kind=None, colour="#18243aff"),
    label("Caption", (0, 100), 500, 40, 11, 26, key="Label_Title_NameEntry", colour="#ffe080ff"),
    {"name": "NameField", "layer": UI, "position": [0, 20, 0], "components": [
        {"class": "UISprite", "fields": {"mAtlas": ATLAS, "mSpriteName": "Frame", "mWidth": 400, "mHeight": 56,
                                         "mDepth": 11, "mType": "Sliced"}},
        {"class": "BoxCollider", "fields": {"m_Size": [400, 56, 1]}},
        # One line that clips and scrolls with the caret; the field draws its own text and caret, so the keyboard's
        # own input line stays hidden and Return is the keyboard's done: it submits the field, which presses Decide.
        {"class": "UIInput", "fields": {"label": {"object": TITLE + "/NameInput/NameField/Text",
                                                  "component": "UILabel"}, "characterLimit": 0, "hideInput": True,
                                        "onSubmit": [{"mTarget": {"object": TITLE, "component": "UI_Title"},
                                                      "mMethodName": "onClick_NameEntryDecide"}]}}],
     "children": [name_label("Text", (0, 0), 380, 40, 12, 24)]},
    title_button("Decide", (110, -90), 180, "onClick_NameEntryDecide", "Label_Title_NameEntry_Decide"),
    title_button("Cancel", (-110, -90), 180, "onClick_Cancel", "Label_Menu_Cancel"),
], active=False)

title_menu = node("TitleMenu", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 40}}], [
    sprite("Back", 600, 420, 10, kind=None, colour="#18243aff"),
    node("Menu", (0, 0), [], [
        title_button("Inherit", (0, 120), 300, "onClick_Inherit", "Label_Title_Menu_Inherit"),
        title_button("CacheClear", (0, 60), 300, "onClick_CacheClear", "Label_Title_Menu_CacheClear"),
        title_button("Support", (0, 0), 300, "onClick_Support", "Label_Title_Menu_Support"),
        title_button("EMark", (0, -60), 300, "onClick_EMark", "Label_Title_Menu_Portal"),
        title_button("Close", (0, -150), 300, "onClick_ReturnTitle", "Label_Title_Menu_Close")]),
    node("InheritConfirmFirst", (0, 0), [], [
        label("Text", (0, 100), 540, 120, 11, 22, key="Message_Title_Inherit_First"),
        title_button("Help", (0, -20), 300, "onClick_InheritHelp", "Label_Title_Inherit_Help"),
        title_button("Backuped", (110, -150), 200, "onClick_Backuped", "Label_Title_Inherit_Backuped"),
        title_button("Back", (-110, -150), 200, "onClick_Cancel", "Label_Menu_Cancel")], active=False),
    node("InheritConfirmFinal", (0, 0), [], [
        label("Text", (0, 130), 540, 80, 11, 22, key="Message_Title_Inherit_Final"),
        toggle("Check1", (-200, 40), "onConfirmToggleChanged"),
        label("Check1Text", (40, 40), 420, 40, 11, 20, key="Label_Title_Inherit_Check1"),
        toggle("Check2", (-200, -20), "onConfirmToggleChanged"),
        label("Check2Text", (40, -20), 420, 40, 11, 20, key="Label_Title_Inherit_Check2"),
        title_button("Execute", (110, -150), 200, "onClick_IheritExecute", "Label_Title_Inherit_Execute"),
        title_button("Back", (-110, -150), 200, "onClick_Cancel", "Label_Menu_Cancel")], active=False),
    node("InheritDeleted", (0, 0), [], [
        label("Text", (0, 80), 540, 120, 11, 22, key="Message_Title_Inherit_Deleted"),
        title_button("OpenPortway", (0, -120), 300, "onClick_OpenPortway", "Label_Title_Inherit_OpenPortal")],
         active=False),
], active=False)

# The title: the tap layer carries the label and a full-screen collider, the title screen the logo (the game's wheel
# and name).
title = {"name": "Title", "layer": UI, "components": ["UIPanel", {"class": "UI_Title", "fields": title_fields}],
         "children": [
             sprite("Frame", 640, 400, 0),
             node("TitleScreen", (0, 0), [], [sprite("TitleLogo", 128, 128, 1, pos=(0, 60), kind=None)]),
             {"name": "TouchScreen", "layer": UI, "components": [
                 {"class": "BoxCollider", "fields": {"m_Size": [960, 640, 1]}},
                 {"class": "UIButton", "fields": {"onClick": [
                     {"mTarget": {"object": TITLE, "component": "UI_Title"}, "mMethodName": "onClick_TouchScreen"}]}}],
              "children": [label("TapToStart", (0, -120), 480, 48, 2, 32, key="Title_TapToStart",
                                 colour="#ffe080ff")]},
             label("Version", (-200, -176), 200, 24, 2, 16, colour="#a0b0c0ff"),
             button("MenuButton", (250, 166), 110, 40, 3, TITLE, "UI_Title", "onClick_Menu",
                    key="Label_Title_Menu"),
             node("Gpgs", (0, 0), [], active=False),
             # The input blocker lies behind the name entry and the title menu, which stay usable above it.
             dict(node("Filter", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 30}}], [
                 sprite("White", 1400, 800, 0, kind=None, colour="#00000001",
                        more=[{"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 1]}}])]), position=[0, 0, 5]),
             name_input, title_menu]}


def boxes():
    # The message box and the update box of the title, made from the message box prefab of content.json.
    with open(os.path.join(HERE, "..", "content.json")) as f:
        text = f.read()
    line = next(l for l in text.split("\n") if l.strip().startswith('{"path": "Prefabs/UI/UI_MessageBox"'))
    prefab = json.loads(line.strip().rstrip(","))["prefab"]
    box = json.loads(json.dumps(prefab).replace('"UI_MessageBox/', '"%s/MessageBox/' % ROOT)
                     .replace('"object": "UI_MessageBox"', '"object": "%s/MessageBox"' % ROOT))
    box["name"] = "MessageBox"
    update = json.loads(json.dumps(prefab).replace('"UI_MessageBox/', '"%s/UpdateMessageBox/' % ROOT)
                        .replace('"object": "UI_MessageBox"', '"object": "%s/UpdateMessageBox"' % ROOT)
                        .replace('"MessageBox"', '"UpdateMessageBox"'))
    update["name"] = "UpdateMessageBox"
    for c in update["components"]:
        if isinstance(c, dict) and c.get("class") == "UpdateMessageBox":
            c["fields"]["storeMessage"] = {"object": ROOT + "/UpdateMessageBox/Store"}
    update["children"].append(label("Store", (0, -50), 560, 32, 51, 20, colour="#a0d0ffff"))
    return box, update


box, update_box = boxes()
camera = {"name": "Camera", "layer": UI, "components": [
    {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#101828ff", "orthographic": True,
                                   "orthographic size": 1, "near clip plane": -10, "far clip plane": 10,
                                   "m_Depth": 100, "m_CullingMask": 32}},
    {"class": "UICamera", "fields": {"eventType": "UI_3D", "eventReceiverMask": 32}}]}
root = {"name": ROOT, "layer": UI, "components": [
    {"class": "UIRoot", "fields": {"scalingStyle": "FixedSize", "manualHeight": 640}},
    {"class": "LoomUtilScalableUIRoot", "fields": {"manualWidth": 960, "manualHeight": 640}}],
    "children": [camera, title, box, update_box]}


# ---- the home screen and its list items --------------------------------------------------------------------------

HOME = "Menu_Home"
# Page dots of the home's event banner strip: one per banner, more than the events the home lists at once.
EVENT_PAGES = 8
home_fields = {
    "eventInfoObj": {"object": HOME + "/Events"},
    "eventInfoListParent": {"object": HOME + "/Events/Grid"},
    "scrollView": {"object": HOME + "/Events/Grid", "component": "UIScrollView"},
    "scrollBanner": {"object": HOME + "/Events/Pages", "component": "UI_ScrollBanner"},
    "giftBoxBadgeObj": {"object": HOME + "/Gift/Badge"},
    "giftBoxBadgeValue": {"object": HOME + "/Gift/Badge/Badge/Value", "component": "UILabel"},
    "informationObj": {"object": HOME + "/Information"},
    "informationLabel": {"object": HOME + "/Information/Date", "component": "UILabel"},
    "informationReadHideObject": {"object": HOME + "/Information/Unread"},
    "guerrillaObj": {"object": HOME + "/Guerrilla"},
    "guerrillaRemainTimeLabel": {"object": HOME + "/Guerrilla/Minutes", "component": "UILabel"},
    "raidObj": {"object": HOME + "/Raid"},
    "runningLabelObj": {"object": HOME + "/Raid/Running"}, "rescueLabelObj": {"object": HOME + "/Raid/Rescue"},
    "enconterRateUpLabelObj": {"object": HOME + "/Raid/RateUp"},
    "raidNotRecieveLabelObj": {"object": HOME + "/Raid/Receive"},
    "endRaidLabelObj": {"object": HOME + "/Raid/Plain"}, "raidCautionObj": {"object": HOME + "/Raid/Caution"},
    "runningRaidLostLimitLabel": {"object": HOME + "/Raid/Running/P0/P1/P2/Time", "component": "UILabel"},
    "rescueRaidLostLimitLabel": {"object": HOME + "/Raid/Rescue/P0/P1/P2/Time", "component": "UILabel"},
    "enconterRateUpLimitLabel": {"object": HOME + "/Raid/RateUp/P0/P1/P2/Time", "component": "UILabel"},
    "raidRecieveLimitLabel": {"object": HOME + "/Raid/Receive/Time", "component": "UILabel"},
}


def home_button(name, pos, w, h, method, key):
    return button(name, pos, w, h, 3, HOME, "UI_Home", method, key=key)


# The raid button (the home screen's widgets): the button, the plain label, the attention mark, and the running,
# rescue, raised-rate and receive labels with their countdowns. Each of the first three labels sits in nested
# holders: the label's own object for its single scale tween, then one holder per place it can take beside the others
# (P0 first of two, P1 second of two, P2 one of three); the screen puts the tweens on them when it first sets the
# button up.
RAID = HOME + "/Raid"


def raid_label(name, pos, key):
    inner = node("P2", (0, 0), [], [
        label("Caption", (-46, 0), 110, 22, 5, 14, key=key), label("Time", (50, 0), 90, 22, 5, 14, colour="#ffe080ff")])
    return node(name, pos, [], [node("P0", (0, 0), [], [node("P1", (0, 0), [], [inner])])], active=False)


def raid_button():
    return node("Raid", (300, -120), [], [
        button("RaidButton", (0, 0), 220, 64, 3, HOME, "UI_Home", "onClick_Raid",
               key="Label_Menu_Home_RaidButton"),
        # The caution: a raid of the player's about to be lost ("!" on red).
        sprite("Caution", 24, 24, 5, pos=(100, 26), kind=None, active=False),
        node("Plain", (0, -46), [], [label("Label", (0, 0), 220, 22, 4, 14, key="Label_Menu_Home_RaidButton_Plain")],
             active=False),
        raid_label("Running", (0, -46), "Label_Menu_Home_RaidButton_Running"),
        raid_label("Rescue", (0, -68), "Label_Menu_Home_RaidButton_Rescue"),
        raid_label("RateUp", (0, -90), "Label_Menu_Home_RaidButton_RateUp"),
        node("Receive", (0, -46), [], [
            label("Caption", (-46, 0), 110, 22, 5, 14, key="Label_Menu_Home_RaidButton_Receive"),
            label("Time", (50, 0), 90, 22, 5, 14, colour="#ffe080ff")], active=False)], active=False)


def arrow(name, x, method):
    b = button(name, (x, 0), 32, 64, 4, HOME + "/Events/Pages", "UI_ScrollBanner", method)
    b["components"][0]["fields"]["mSpriteName"] = "Arrow" + name
    return b


# The screen fills the area between the header and the menu bar in the home colour, but for the window in the middle
# (x -150 to 150, from y 140 to the foot) where the menus' model display shows the player's rider on the bike
# (content/custom/make_custom_models.py, the same window as the presets'); the banner strip across the top, the gift
# and information blocks on the right, the guerrilla shortcut and the screen's name on the left.
menu_home = {"name": HOME, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 1}},
                                                      {"class": "UI_Home", "fields": home_fields}],
             "children": [
                 sprite("BackdropLeft", 300, 440, 0, pos=(-300, 0), kind=None, colour="#2f6fb0ff"),
                 sprite("BackdropRight", 300, 440, 0, pos=(300, 0), kind=None, colour="#2f6fb0ff"),
                 sprite("BackdropTop", 300, 80, 0, pos=(0, 180), kind=None, colour="#2f6fb0ff"),
                 node("Events", (-210, 120), [], [
                     # A page is one banner: a turn springs the strip by the clip range's width, the cell's. The
                     # strip is clipped to that range: unclipped, the next banner stood over the rider's window
                     # and a turning strip ran out past the screen's left edge.
                     {"name": "Grid", "layer": UI, "components": [
                         {"class": "UIPanel", "fields": {"mDepth": 2, "mClipping": 3, "mClipRange": [0, 0, 320, 110],
                                                         "mClipSoftness": [4, 4]}},
                         {"class": "UIScrollView", "fields": {"movement": "Horizontal"}},
                         {"class": "UIGrid", "fields": {"arrangement": "Horizontal", "maxPerLine": 0,
                                                        "cellWidth": 320, "cellHeight": 110}}]},
                     node("Pages", (0, -70), [{"class": "UI_ScrollBanner", "fields": {
                         "bannerPages": [{"object": HOME + "/Events/Pages/Dots/Dot%d" % i, "component": "UISprite"}
                                         for i in range(EVENT_PAGES)],
                         "bannerPageOn": {"object": HOME + "/Events/Pages/DotOn", "component": "UISprite"},
                         "bannerPagesGrid": {"object": HOME + "/Events/Pages/Dots", "component": "UIGrid"},
                         "scrollView": {"object": HOME + "/Events/Grid", "component": "UIScrollView"}}}],
                          [node("Dots", (0, 0), [{"class": "UIGrid", "fields": {
                              "arrangement": "Horizontal", "maxPerLine": 0, "cellWidth": 24, "cellHeight": 16,
                              "hideInactive": True, "pivot": "Center"}}],
                                [sprite("Tile", 16, 16, 5, pos=(24 * i, 0), kind=None) | {"name": "Dot%d" % i}
                                 for i in range(EVENT_PAGES)]),
                           sprite("Badge", 16, 16, 6, kind=None) | {"name": "DotOn"}]),
                      # The strip's arrows beside the clip range: with one banner in view, they reach the others
                      # without waiting for the automatic turn.
                      arrow("Left", -176, "onClick_BannerLeft"), arrow("Right", 176, "onClick_BannerRight")],
                      active=False),
                 node("Gift", (360, 120), [], [
                     home_button("GiftButton", (0, 0), 160, 64, "onClick_GiftBox", "Label_Menu_Home_GiftBox"),
                     # The count sits on the badge's disc, drawn over the button's corner.
                     node("Badge", (70, 28), [], [sprite("Badge", 32, 32, 5, kind=None,
                                                         children=[label("Value", (0, 0), 30, 24, 6, 18)])])]),
                 node("Information", (360, 20), [], [
                     home_button("InformationButton", (0, 0), 160, 64, "onClick_InformationList",
                                 "Label_Menu_Home_Information"),
                     # The date stays inside the right-hand block (which ends 90 to the button's right).
                     label("Date", (-10, -50), 190, 28, 4, 16),
                     node("Unread", (52, 30), [], [sprite("TagNew", 52, 20, 5, kind=None)])], active=False),
                 node("Guerrilla", (-300, -120), [], [
                     home_button("GuerrillaButton", (0, 0), 220, 64, "onClick_GuerrillaShortcut",
                                 "Label_Menu_Home_Guerrilla"),
                     label("Minutes", (0, -50), 220, 28, 4, 18)], active=False),
                 raid_button(),
                 label("Name", (-300, -20), 280, 40, 1, 28, key=HOME + "_Title")]}

banner_item = {"name": "UI_EventBannerItem", "layer": UI, "components": [
    {"class": "UISprite", "fields": {"mAtlas": ATLAS, "mSpriteName": "Button", "mWidth": 300, "mHeight": 100,
                                     "mDepth": 3, "mType": "Sliced"}},
    {"class": "BoxCollider", "fields": {"m_Size": [300, 100, 1]}},
    {"class": "UIButton", "fields": {"onClick": [
        {"mTarget": {"object": "UI_EventBannerItem", "component": "UI_EventBannerItem"},
         "mMethodName": "onClick_EventBannerItem"}]}},
    {"class": "UI_EventBannerItem", "fields": {
        "sprite": {"object": "UI_EventBannerItem/Picture", "component": "UISprite"},
        "bonusTime": {"object": "UI_EventBannerItem/BonusTime"}}}],
    "children": [sprite("Picture", 288, 88, 4, kind=None, colour="#ffffffff"),
                 node("BonusTime", (100, 35))]}
# The picture is the event's banner sprite, loaded by name when the item is set up; until then it draws nothing.
del banner_item["children"][0]["components"][0]["fields"]["mSpriteName"]

bonus_time = {"name": "UI_BonusTime", "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 6}},
    {"class": "UI_BonusTime", "fields": {
        "bonusLimitTime": {"object": "UI_BonusTime/Limit", "component": "UILabel"},
        "panel": {"object": "UI_BonusTime", "component": "UIPanel"}}}],
    "children": [sprite("Frame", 120, 28, 6, colour="#e04040ff"),
                 label("Limit", (0, 0), 116, 24, 7, 16)]}

# One bundle per banner picture the events of the fixtures name (content/fixtures/home_events.json): an atlas
# holding the one sprite of that name, which the banner loads by name; and its small form (the name and "S"), which
# the mission screen's event chapters show.
with open(os.path.join(HERE, "..", "fixtures", "home_events.json")) as f:
    events = json.load(f)
BANNER_COLOURS = ["#c04848ff", "#48a0c0ff", "#a0c048ff", "#c0a048ff"]
bundles = []
for i, event in enumerate(events):
    number = event["asset_bundle_name"][len("bnr_event"):]
    # One size of letters for every banner of a kind, whatever the length of its number.
    for name, size, word, scale in ((event["asset_bundle_name"], [144, 44], "EVENT " + number, 2),
                                    (event["asset_bundle_name"] + "S", [96, 30], "EV " + number, 3)):
        bundles.append({"name": name, "version": 2, "assets": [
            {"path": "Assets/ABResources/Banner/%s.prefab" % name, "main": True, "atlas": {
                "padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader", "sprites": [
                    {"name": name, "image": {"size": size, "color": BANNER_COLOURS[i % len(BANNER_COLOURS)],
                                             "frame": "#ffffffff", "frameWidth": 1, "text": word,
                                             "textScale": scale}}]}}]})

resources = [{"path": "Prefabs/UI/Menu_Home", "prefab": menu_home},
             {"path": "Prefabs/UI/UI_EventBannerItem", "prefab": banner_item},
             {"path": "Prefabs/UI/UI_BonusTime", "prefab": bonus_time},
             # The keep-alive sender's persistent object, made once by the boot loaders of the scenes that log in.
             {"path": "Prefabs/Common/RegularHttpRequest",
              "prefab": {"behaviours": ["Tovrin1.Network.RegularHttpRequest"]}}]
# The title logs in: its boot loader makes the keep-alive sender (once for the run) before the login reply sets it.
keep_alive_loader = {"name": "KeepAliveLoader", "behaviours": [
    {"class": "BootLoader", "fields": {"objects": [{"resource": "Prefabs/Common/RegularHttpRequest"}]}}]}


def compact(value):
    return json.dumps(with_button_sounds(value), ensure_ascii=False, separators=(", ", ": "))


with open(os.path.join(HERE, "..", "parts", "title.json"), "w") as f:
    f.write('{"bundles": [\n  ' + ",\n  ".join(compact(b) for b in bundles) + '\n ],\n "player": {\n "levels": {'
            '"QRT_Title": [\n  ' + compact(root) + ',\n  ' + compact(keep_alive_loader) +
            '\n ]},\n "resources": [\n  ' +
            ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
