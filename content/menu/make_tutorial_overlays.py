#!/usr/bin/env python3
# Writes into the tutorial layer "Prefabs/UI/UI_Tutorial" of content/content.json the overlays of the screens the
# step lists reach that had none: the mission select and the support choice of the mission-select hint, the bike's
# top, selected, strengthening and result screens of the bike walk, the weapon's strengthening and result screens,
# and the equipment change. A screen without its overlay shows no step at all (steps are shown as an overlay is
# entered), so a list running there stood still. Each overlay is an object named after its menu with the screen's
# shell class, one holder per `ButtonFilter` member (game/menu/tutorial/TutorialShells.h, in the members' order:
# a step addresses a filter by that index) and a filter under it. A filter over a button of the screen lies where
# that button lies (read from the screen's prefab in content/parts, or, for a button the screen makes at run time, from
# the prefab it makes: the fever gauge's "+", the first material tile) with its size and draws the usual veil; a member
# with no button of its own on the screen (a place a finger points at, a control the screen lacks) gets a filter
# that draws nothing, a widget with its collider. The tutorial menu controller lists every overlay.
# Run from the repository root: python3 content/menu/make_tutorial_overlays.py
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tutorial_prefab import rewrite_tutorial_prefab  # noqa: E402

UI = "UI"
ROOT = "UI_Tutorial"
HERE = os.path.dirname(os.path.abspath(__file__))
VEIL = "#0000004c"
DEPTH = 60

# The existing overlays whose filters the bike's list and selected screens share (their screens are laid out alike).
WEAPON_TOP = "Menu_Custom_TopWeapon"
WEAPON_SELECTED = "Menu_Custom_Weapon_Selected"

# The fever gauge the screens make under their fever holder (at the screen's feverPosition) and the button on it
# that a step's "+" veil covers; the strengthen material tiles the screens lay out in their grid.
FEVER = ("Prefabs/UI/UI_Fever", "Charge")
MATERIAL_TILE = "Prefabs/UI/UI_StrengthenMaterialItem"
ORBIUM_MATERIAL_TILE = "Prefabs/UI/UI_OrbiumStrengthenMaterialItem"

# menu: (shell class, [(member, where)]), where is ("button", path in the screen's prefab), ("fever", path of the
# screen's fever holder) for the gauge's "+" button, ("cell", path of the screen's grid, tile prefab) for the grid's
# first tile, ("place", x, y, w, h) for a member without a button, or ("copy", overlay, member) for a filter laid
# out as another overlay's.
OVERLAYS = {
    "Menu_MissionSelect": ("UI_TutorialMissionSelect", [
        ("Ready", ("button", "Ready")),
        ("ChangeWeapon", ("button", "ChangeEquip")),
        ("ClearItem", ("place", -150, 120, 300, 60)),
        ("EnemyInformation", ("place", -150, -100, 300, 60)),
        ("GSIconFingerParent", ("place", 350, 120, 100, 30)),        # the gasoline the player has
        ("ConsumeGSIconFingerParent", ("place", 235, 120, 110, 26)),  # the gasoline the mission takes
    ]),
    "Menu_Mission_SupportSelect": ("UI_TutorialMission_SupportSelect", [
        ("MissionStart", ("button", "Main/Start")),
        ("SelectCharacter", ("place", 220, 50, 98, 120)),  # the chosen supporter's picture, once chosen
        ("SelectCancel", ("button", "Main/Release")),
        ("CmnBtnChange", ("place", -200, -180, 420, 60)),
        ("List1", ("place", -200, 150, 400, 110, True)),  # the supporter rows (cells of 420 x 116 from y 150)
        ("List2", ("place", -200, 34, 400, 110, True)),
        ("List3", ("place", -200, -82, 400, 110, True)),
    ]),
    "Menu_Custom_TopBike": ("UI_TutorialCustom_TopBike", [
        ("CreateWeapon", ("button", "Create")),
        ("Sort", ("button", "SortButton")),
        ("Filter", ("button", "Filter")),
        ("Plus", ("fever", "Fever")),
    ] + [("ListItem%d" % i, ("copy", WEAPON_TOP, "ListItem%d" % i)) for i in range(1, 9)]),
    "Menu_Custom_Bike_Selected": ("UI_TutorialCustom_Bike_Selected", [
        ("Equip", ("button", "Equip")),
        ("Strengthen", ("button", "Strengthen")),
        ("Decomposition", ("button", "Decomposition")),
        ("Favorite", ("copy", WEAPON_SELECTED, "Favorite")),
        ("ViewWeapon", ("copy", WEAPON_SELECTED, "ViewWeapon")),
    ]),
    "Menu_Custom_Bike_Strengthen": ("UI_TutorialCustom_Bike_Strengthen", [
        ("Execute", ("button", "Initial/Execute")),
        ("ChangeFieverGauge", ("fever", "Initial/Fever")),
        ("MaterialList", ("cell", "Initial/Materials/Grid", MATERIAL_TILE)),
    ]),
    "Menu_Custom_Bike_ResultStrengthen": ("UI_TutorialCustom_Bike_ResultStrengthen", [
        ("Confirm", ("button", "Confirm")),
    ]),
    "Menu_Custom_Weapon_Strengthen": ("UI_TutorialCustom_Weapon_Strengthen", [
        ("Execute", ("button", "Initial/Execute")),
        ("ChangeFieverGauge", ("fever", "Initial/Fever")),
        ("MaterialList", ("cell", "Initial/Materials/Grid", MATERIAL_TILE)),
    ]),
    "Menu_Custom_Weapon_ResultStrengthen": ("UI_TutorialCustom_Weapon_ResultStrengthen", [
        ("Confirm", ("button", "Confirm")),
    ]),
    "Menu_Custom_ChangeEquip": ("UI_TutorialCustom_ChangeEquip", [
        ("ChangeEquipWeapon", ("button", "Weapon/Change")),
        ("ChangeEquipOrbium", ("button", "Weapon/Slots/OrbiumButton")),
        ("EquipWeaponStrengthen", ("button", "Weapon/Strengthen")),
        ("WeaponView", ("button", "Weapon/IconButton")),
        ("ChangeEquipBike", ("button", "Bike/Change")),
        ("StrengthenBike", ("button", "Bike/Strengthen")),
        ("BikeView", ("button", "Bike/IconButton")),
        ("ChangeEquipCostume", ("place", 0, -180, 160, 48)),
    ]),
}

# Members of overlays made by hand that this script places all the same (their screens' buttons moved under them).
PLACED = {
    # The customisation hub: its six buttons in two rows and the fever gauge's "+" (the shell's members in order).
    "Menu_Custom": [("ChangeFieverGauge", ("fever", "FeverParent")), ("EquipChange", ("button", "EquipChange")),
                    ("Weapon", ("button", "Weapon")), ("Orbium", ("button", "Orbium")), ("Bike", ("button", "Bike")),
                    ("Costume", ("button", "Costume")), ("Material", ("button", "Material"))],
    WEAPON_TOP: [("Plus", ("fever", "Fever")), ("Filter", ("button", "Filter"))],
    "Menu_Custom_TopOrbium": [("Plus", ("fever", "Fever"))],
    "Menu_Custom_Orbium_Strengthen": [("Plus", ("fever", "Fever"))],
    "Menu_Custom_Orbium_StrengthenMaterial": [("ChangeFieverGauge", ("fever", "Fever")),
                                              ("MaterialList", ("cell", "Materials/Grid", ORBIUM_MATERIAL_TILE))],
}


def resources():
    # Every prefab of content/parts by its resource path.
    found = {}
    parts = os.path.join(HERE, "..", "parts")
    for name in sorted(os.listdir(parts)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(parts, name), encoding="utf-8") as f:
            for r in json.load(f).get("player", {}).get("resources", []):
                if "prefab" in r:
                    found[r["path"]] = r["prefab"]
    return found


def screens():
    # Every screen prefab of content/parts by its menu name.
    prefix = "Prefabs/UI/"
    return {path[len(prefix):]: prefab for path, prefab in resources().items() if path.startswith(prefix + "Menu_")}


def node_place(prefab, path):
    # The object at `path` below the prefab's root and its place (the positions along the way added).
    node, x, y = prefab, 0, 0
    for part in path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == part)
        p = node.get("position", [0, 0, 0])
        x, y = x + p[0], y + p[1]
    return node, x, y


def collider_size(node):
    size = next(c["fields"]["m_Size"] for c in node["components"] if isinstance(c, dict) and c["class"] == "BoxCollider")
    return size[0], size[1]


def button_place(prefab, path):
    # The button at `path` below the screen's root: its place and the size of its collider.
    node, x, y = node_place(prefab, path)
    return (x, y) + collider_size(node)


def fever_place(prefab, holder, everything):
    # The fever gauge's "+" button as the screen makes the gauge: at its holder, the button where the gauge has it.
    _, x, y = node_place(prefab, holder)
    screen = next(c["fields"] for c in prefab["components"] if isinstance(c, dict) and "feverPosition" in c.get("fields", {}))
    fx, fy = screen["feverPosition"][0], screen["feverPosition"][1]
    bx, by, w, h = button_place(everything[FEVER[0]], FEVER[1])
    return x + fx + bx, y + fy + by, w, h


def cell_place(prefab, grid, tile, everything):
    # The first tile of a grid stands at the grid's own place; its size is the tile's collider.
    _, x, y = node_place(prefab, grid)
    return (x, y) + collider_size(everything[tile])


def member_place(menu, where, prefabs, everything):
    if where[0] == "button":
        return button_place(prefabs[menu], where[1])
    if where[0] == "fever":
        return fever_place(prefabs[menu], where[1], everything)
    return cell_place(prefabs[menu], where[1], where[2], everything)


def filter_node(w, h, drawn):
    look = ({"class": "UISprite", "fields": {"mAtlas": {"resource": "UI/Atlas/UIAtlas"}, "mSpriteName": "White",
                                            "mWidth": w, "mHeight": h, "mDepth": DEPTH, "mColor": VEIL}}
            if drawn else {"class": "UIWidget", "fields": {"mWidth": w, "mHeight": h, "mDepth": DEPTH}})
    return {"name": "Filter", "layer": UI, "components": [look, {"class": "BoxCollider", "fields": {"m_Size": [w, h, 1]}}]}


def overlay(menu, shell, members, by_name, prefabs, everything):
    holders, refs = [], []
    for member, where in members:
        if where[0] in ("button", "fever", "cell"):
            x, y, w, h = member_place(menu, where, prefabs, everything)
            f = filter_node(w, h, True)
        elif where[0] == "place":
            x, y, w, h = where[1:5]
            f = filter_node(w, h, len(where) > 5 and where[5])
        else:
            source = next(c for c in by_name[where[1]]["children"] if c["name"] == where[2])
            x, y = source["position"][0], source["position"][1]
            f = json.loads(json.dumps(source["children"][0]))
        holders.append({"name": member, "layer": UI, "position": [x, y, 0], "children": [f]})
        refs.append({"object": "%s/%s/%s/Filter" % (ROOT, menu, member)})
    return {"name": menu, "layer": UI, "active": False,
            "components": [{"class": shell, "fields": {"filters": refs}}], "children": holders}


def rewrite(prefab):
    prefabs = screens()
    everything = resources()
    by_name = {c["name"]: c for c in prefab["children"]}
    controller = next(c for c in prefab["components"] if isinstance(c, dict) and c["class"] == "TutorialMenuController")
    menu_list = controller["fields"]["menuList"]
    for menu, members in PLACED.items():
        for member, where in members:
            holder = next(c for c in by_name[menu]["children"] if c["name"] == member)
            x, y, w, h = member_place(menu, where, prefabs, everything)
            holder["position"] = [x, y, 0]
            holder["children"] = [filter_node(w, h, True)]
    for menu, (shell, members) in OVERLAYS.items():
        made = overlay(menu, shell, members, by_name, prefabs, everything)
        if menu in by_name:
            prefab["children"][prefab["children"].index(by_name[menu])] = made
        else:
            # Before the explanation pages, which content/menu/make_tutorial_pages.py keeps last.
            pages = [i for i, c in enumerate(prefab["children"]) if c["name"].startswith("Explanation_")]
            prefab["children"].insert(pages[0] if pages else len(prefab["children"]), made)
        by_name[menu] = made
        ref = {"object": "%s/%s" % (ROOT, menu)}
        if ref not in menu_list:
            menu_list.append(ref)


def main():
    rewrite_tutorial_prefab(rewrite)


if __name__ == "__main__":
    main()
