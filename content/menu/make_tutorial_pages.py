#!/usr/bin/env python3
# Writes the menus' explanation pages into the tutorial overlay "Prefabs/UI/UI_Tutorial" of content/content.json:
# one page per menu whose first visit explains it (the roulette, the customisation hub, the mission list, the shop,
# the others screen), each an object of the overlay's root named "Explanation_<menu>" that the menu's overlay names
# as its `explanation`. The overlay hides itself while its page shows, so a page cannot be the overlay's child. The
# roulette, the shop and the others screen restrict no button: their overlays are bare TutorialMenuContents objects,
# added here with their pages, so that the tutorial has an overlay to show the page on.
# A page: the area's header icon, the screen's title, its explanation and the hint that a tap closes it, on a framed
# panel above the tutorial's full-screen filter (which takes the tap). Texts are localisation keys
# (content/text/Localization.csv).
# Run from the repository root: python3 content/menu/make_tutorial_pages.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tutorial_prefab import rewrite_tutorial_prefab  # noqa: E402

UI = "UI"
UI_ATLAS = {"resource": "UI/Atlas/UIAtlas"}
MENU_ATLAS = {"resource": "UI/Atlas/MenuAtlas"}
DYNAMIC = {"resource": "UI/Font/Dynamic"}
ROOT = "UI_Tutorial"

PAGES = [  # menu, header icon, accent colour (the area's on the menu bar)
    ("Roulette", "hd_roulette", "#e0c040ff"),
    ("Custom", "hd_custom", "#40c060ff"),
    ("Mission", "hd_mission", "#e06040ff"),
    ("Shop", "hd_shop", "#40c0c0ff"),
    ("Others", "hd_etc", "#808080ff"),
]
BARE_OVERLAYS = ["Roulette", "Shop", "Others"]  # menus without an overlay of their own before this script

# Above the filter window of the message box (depth 74, its tap hint 75): the page draws undimmed over it.
DEPTH = 76
PANEL_W, PANEL_H = 720, 400


def sprite(atlas, name, w, h, depth, color=None, sliced=False):
    f = {"mAtlas": atlas, "mSpriteName": name, "mWidth": w, "mHeight": h, "mDepth": depth}
    if sliced:
        f["mType"] = "Sliced"
    if color:
        f["mColor"] = color
    return {"class": "UISprite", "fields": f}


def label(key, size, w, h, depth, color="#ffffffff", pivot=None):
    f = {"mTrueTypeFont": DYNAMIC, "mFontSize": size, "mText": "", "mWidth": w, "mHeight": h, "mDepth": depth,
         "mColor": color}
    if pivot:
        f["mPivot"] = pivot
    return [{"class": "UILabel", "fields": f}, {"class": "UILocalize", "fields": {"key": key}}]


def node(name, pos, components, active=None):
    n = {"name": name, "layer": UI}
    if active is not None:
        n["active"] = active
    if pos != (0, 0):
        n["position"] = [pos[0], pos[1], 0]
    n["components"] = components
    return n


def page(menu, icon, accent):
    top = PANEL_H // 2
    children = [
        node("Accent", (0, top - 6), [sprite(UI_ATLAS, "White", PANEL_W - 16, 6, DEPTH + 1, accent)]),
        node("Icon", (-PANEL_W // 2 + 64, top - 58), [sprite(MENU_ATLAS, icon, 64, 64, DEPTH + 2)]),
        node("Title", (20, top - 58), label("Menu_%s_Title" % menu, 30, 520, 40, DEPTH + 2, accent)),
        node("Message", (0, -10), label("Tutorial_Explanation_%s" % menu, 24, PANEL_W - 80, 200, DEPTH + 2)),
        node("Hint", (0, -top + 36), label("Tutorial_Explanation_Hint", 20, 400, 28, DEPTH + 2, "#c0c8d8ff")),
    ]
    p = node("Explanation_" + menu, (0, 0), [sprite(UI_ATLAS, "Frame", PANEL_W, PANEL_H, DEPTH, sliced=True)],
             active=False)
    p["children"] = children
    return p


def ref(path):
    return {"object": ROOT + "/" + path}


def rewrite(prefab):
    children = [c for c in prefab["children"] if not c["name"].startswith("Explanation_")]
    by_name = {c["name"]: c for c in children}
    controller = next(c for c in prefab["components"] if isinstance(c, dict) and c["class"] == "TutorialMenuController")
    menu_list = controller["fields"]["menuList"]
    for menu in BARE_OVERLAYS:
        name = "Menu_" + menu
        if name not in by_name:
            shell = node(name, (0, 0), [{"class": "TutorialMenuContents", "fields": {"filters": []}}], active=False)
            children.append(shell)
            by_name[name] = shell
        if ref(name) not in menu_list:
            menu_list.append(ref(name))
    for menu, icon, accent in PAGES:
        shell = by_name["Menu_" + menu]
        contents = next(c for c in shell["components"] if isinstance(c, dict) and "filters" in c.get("fields", {}))
        contents["fields"]["explanation"] = ref("Explanation_" + menu)
        children.append(page(menu, icon, accent))
    prefab["children"] = children


def main():
    rewrite_tutorial_prefab(rewrite)


if __name__ == "__main__":
    main()
