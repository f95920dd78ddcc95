#!/usr/bin/env python3
# Writes content/parts/custom_models.json: the menus' shared model display ("Prefabs/Common/CommonModel2", which the
# menu scene loads once: weapon, bike and character displays, each with its own camera drawing only the model layer
# over the menu's backdrop and under its screens), the bike and weapon viewers ("Prefabs/UI/Menu_Custom_Bike_View",
# "Menu_Custom_Weapon_View": the card at the left, the model left clear in the middle) and the "Duel_" model bundles of
# the customisation's rows (the models tools/modelgen writes to content/models/duel). Built with the customisation
# screens' own pieces (make_custom_content.py, which this runs first). Places here are the ones the customisation road
# test taps and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_models.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (UI, BIKE_MODEL_IDS, DESIGN_MODEL_IDS, WEAPON_MODEL_IDS, compact, label,  # noqa: E402
                                 node, ref, sprite)

MODEL_LAYER = 15  # the model displays' layer (mdl_player), which only their cameras draw

# ---- the model display ------------------------------------------------------------------------------------------
CM = "CommonModel2"


def display(name, cls, root_rotation):
    # A display at the world's origin (its fitting moves the root by the model's world centre): the camera 10 units in
    # front looking along +z, the rotation object a drag turns, the root that holds the model (turned so the model
    # shows its side), and the touch collider the drag must cross.
    path = CM + "/" + name
    return {"name": name, "layer": MODEL_LAYER, "position": [0, 0, 0], "components": [{"class": cls, "fields": {
        "m_camera": ref(path + "/Camera", "Camera"), "m_rotObj": ref(path + "/Rot"), "m_root": ref(path + "/Rot/Root"),
        "m_touch": ref(path + "/Touch")}}], "children": [
        {"name": "Camera", "layer": MODEL_LAYER, "position": [0, 0, -10], "components": [{"class": "Camera", "fields": {
            "m_ClearFlags": 3, "orthographic": True, "orthographic size": 1, "near clip plane": 0.1,
            "far clip plane": 30, "m_Depth": 70, "m_CullingMask": 1 << MODEL_LAYER}}]},
        {"name": "Rot", "layer": MODEL_LAYER, "position": [0, 0, 0], "components": [], "children": [
            {"name": "Root", "layer": MODEL_LAYER, "position": [0, 0, 0], "rotation": root_rotation, "components": []}]},
        {"name": "Touch", "layer": MODEL_LAYER, "position": [0, 0, 0], "components": [
            {"class": "BoxCollider", "fields": {"m_Size": [3, 3, 3]}}]}]}


common_model = {"name": CM, "layer": MODEL_LAYER, "position": [0, 0, 0], "components": [{"class": "mbCommonModel2",
                                                                                        "fields": {
    "m_weapon": ref(CM + "/Weapon", "mbCommonModelWeapon"), "m_bike": ref(CM + "/Bike", "mbCommonModelBike"),
    "m_chara": ref(CM + "/Chara", "mbCommonModelChara")}}], "children": [
    display("Weapon", "mbCommonModelWeapon", [0, 0, -35]),
    display("Bike", "mbCommonModelBike", [0, 90, 0]),
    display("Chara", "mbCommonModelChara", [0, 180, 0]),
    {"name": "Light", "layer": MODEL_LAYER, "position": [0, 0, 0], "rotation": [35, -40, 0],
     "components": [{"class": "Light", "fields": {"m_Type": 1, "m_Intensity": 0.9}}]}]}


# ---- the viewers --------------------------------------------------------------------------------------------------
def viewer(menu, cls):
    card = menu + "/Card"
    fields = {"iconBg": ref(card + "/IconBg", "UISprite"), "icon": ref(card + "/Icon"),
              "isEquip": ref(card + "/Equip"), "isProtect": ref(card + "/Protect"), "isNew": ref(card + "/New"),
              "isAntiEnemy": ref(card + "/AntiEnemyMark"), "rarity": ref(card + "/Rarity", "UISprite"),
              "name": ref(card + "/Name", "UILabel")}
    return {"name": menu, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                      {"class": cls, "fields": fields}], "children": [
        node("Card", (-340, 110), [], [
            sprite("Plate", 200, 190, 0, look="Frame"),
            sprite("IconBg", 90, 90, 2, (0, 30), look="icon_bg1"),
            sprite("Icon", 78, 78, 3, (0, 30), look="empty"),
            sprite("Rarity", 60, 12, 4, (0, -24), look="ic_star05"),
            sprite("Equip", 30, 12, 4, (40, 80), colour="#40c0ffff", look="White", active=False),
            sprite("Protect", 12, 12, 4, (64, 80), colour="#ffd040ff", look="White", active=False),
            sprite("New", 30, 12, 4, (-40, 80), colour="#ff4060ff", look="White", active=False),
            sprite("AntiEnemyMark", 16, 16, 4, (-64, 30), look="anti_enemy", active=False),
            label("Name", (0, -60), 190, 40, 4, 16)]),
        label("Hint", (0, -200), 400, 24, 2, 14, key="Label_Custom_View_Hint")]}


bike_view = viewer("Menu_Custom_Bike_View", "UI_Custom_Bike_View")
weapon_view = viewer("Menu_Custom_Weapon_View", "UI_Custom_Weapon_View")

# ---- the rows' models -------------------------------------------------------------------------------------------
def model_bundle(model, standing):
    m = {"file": "models/duel/%s.gltf" % model}
    if standing:
        m.update({"clip": "stand", "loop": ["stand"]})
    return {"name": "Duel_" + model, "version": 1, "assets": [
        {"path": "Assets/Fixdata/Duel/model_prefab/%s.prefab" % model, "main": True, "model": m}]}


# Beside the customisation's rows, the other fixture rows' kinds that had no model bundle: bike 78's 4 and the
# fixture design's 6 (bike 3 and weapon 5 have theirs in content.json).
FIXTURE_BIKE_MODELS = {4, 6}
bundles = ([model_bundle("b%06d" % (1000 + n), True)
            for n in sorted(set(BIKE_MODEL_IDS.values()) | set(DESIGN_MODEL_IDS.values()) | FIXTURE_BIKE_MODELS)] +
           [model_bundle("w%06d" % (1000 + n), False) for n in sorted(set(WEAPON_MODEL_IDS.values()))])
resources = [{"path": "Prefabs/Common/" + CM, "prefab": common_model}] + [
    {"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (bike_view, weapon_view)]
with open(os.path.join(HERE, "..", "parts", "custom_models.json"), "w") as f:
    f.write('{"bundles": [\n  ' + ",\n  ".join(compact(b) for b in bundles) + '\n ],\n "player": {"resources": [\n  ' +
            ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
