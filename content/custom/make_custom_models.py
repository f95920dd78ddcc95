#!/usr/bin/env python3
# Writes content/parts/custom_models.json: the menus' shared model display ("Prefabs/Common/CommonModel2", which the
# menu scene loads once: weapon, bike and character displays, each with its own camera drawing only the model layer
# over the menu's backdrop and under its screens), the bike and weapon viewers ("Prefabs/UI/Menu_Custom_Bike_View",
# "Menu_Custom_Weapon_View": the card at the left, the model left clear in the middle) and the "Duel_" model bundles of
# the customisation's rows (the models tools/modelgen writes to content/models/duel). Built with the customisation
# screens' own pieces (make_custom_content.py, which this runs first). Places here are the ones the customisation road
# test taps and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_models.py
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (UI, BIKE_MODEL_IDS, DESIGN_MODEL_IDS, WEAPON_MODEL_IDS, compact, label,  # noqa: E402
                                 node, ref, sprite)
sys.path.insert(0, os.path.dirname(HERE))
from rotation import quat  # noqa: E402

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


# ---- the diorama -------------------------------------------------------------------------------------------------
# The duel's builder leaves the rider, bike and weapon at the world's origin at their own size (every re-parenting
# keeps the world pose), and the diorama's camera looks at the rider's "body_core" from one unit away with a narrow
# view. The standing clips therefore seat the rider on the bike at DIORAMA_SCALE (on the animated objects
# themselves), put the weapon in the rider's hand and pose the limbs; the rest of the scene is placed around the
# origin: the rotation object and the root there (a drag turns the model about its own upright), the touch box
# around the model, the camera where it first stands after a build (so the loading plate, placed by its own
# behaviour relative to the diorama, shows where the model will stand) and the diorama object offset so that the
# plate's place lands on the model's. The camera's rectangle keeps the model in the middle band of the screens above
# the menu bar (the home screen and the presets leave it clear).
D = CM + "/Diorama"
DIORAMA_SCALE = 0.08
PLATE_PLACE = (-1.155, 0.159, 0.597)  # the plate's own local place under the diorama
DIORAMA_AT = (-PLATE_PLACE[0], 0.085 - PLATE_PLACE[1], -PLATE_PLACE[2])  # the plate at the model's middle height
DIORAMA_RECT = [0.3, 0.134, 0.7, 0.866]
CLIPS = "Common/CommonModel/Diorama/"


def keys(values, seconds, size):
    flat = [0] * size
    return [[round(seconds * i / (len(values) - 1), 4), v, flat, flat] for i, v in enumerate(values)]


def pose_clip(name, positions, rotations, scale, seconds=2.0):
    # A looping clip: each entry of `positions` / `rotations` is a node path with its values at even steps over
    # `seconds` (the first repeated at the end, so the loop closes; one value holds still); the animated object itself
    # takes `scale`.
    def closed(values):
        return values + [values[0]] if len(values) > 1 else values * 2
    fields = {"m_WrapMode": 2,
              "m_PositionCurves": [{"path": path, "curve": {"m_Curve": keys(closed(v), seconds, 3)}}
                                   for path, v in positions],
              "m_RotationCurves": [{"path": path, "curve": {"m_Curve": keys(closed([quat(*e) for e in v]),
                                                                            seconds, 4)}}
                                   for path, v in rotations],
              "m_ScaleCurves": [{"path": "", "curve": {"m_Curve": keys([[scale] * 3] * 2, seconds, 3)}}]}
    return {"path": CLIPS + name, "engineObject": {"class": "AnimationClip", "fields": fields}}


# The rider's nodes (the generated rider: hips, spine, head, arms, legs; the weapon the builder names "wpn" under
# "weapon_point" on the right arm), in the engine's frame: the bike's front is -z, its seat 0.97 high at z 0.25 and its
# grips 1.12 high at z -0.55.
HIPS, SPINE = "Hips", "Hips/Spine"
HEAD, ARM_L, ARM_R = SPINE + "/Head", SPINE + "/ArmL", SPINE + "/ArmR"
WPN = ARM_R + "/weapon_point/wpn"


def rider_clip(name, lean, reach, head):
    # Seated, leaning forward by `lean`, the arms reaching down to the grips, the legs forward and apart round the
    # tank, the blade held up from the right fist. The pose holds still: a model bundle may arrive a frame later from
    # one run to the next, and a moving pose would then be caught at another phase.
    return pose_clip(name, [
        (HIPS, [[0, 1.08, 0.22]]),
        (WPN, [[-0.08, -0.26, 0.0]])], [
        (SPINE, [[-lean, 0, 0]]),
        (HEAD, [[head, 0, 0]]),
        (ARM_L, [[reach, 0, 12]]), (ARM_R, [[reach, 0, -12]]),
        (HIPS + "/LegL", [[28, 0, 14]]), (HIPS + "/LegR", [[28, 0, -14]]),
        (WPN, [[lean - reach - 45, 0, 0]])], DIORAMA_SCALE)


def bike_clip(name):
    # The bike stands still at the diorama's size; its front light's place is held so the clip has a length.
    return pose_clip(name, [("eff_frontlight", [[0, 0.85, -0.72]])], [], DIORAMA_SCALE)


# Element 0 for bikes of category 1 (and any other), element 1 for category 2: the lower, sportier crouch.
diorama_clips = [rider_clip("RiderStand1", 30, 62, 24), rider_clip("RiderStand2", 42, 52, 34),
                 bike_clip("BikeStand1"), bike_clip("BikeStand2")]


def clip_ref(name):
    return {"resource": CLIPS + name}


def diorama_camera_place():
    # Where the camera stands after the first build: one unit along -x from the rider's pelvis turned by the build's
    # -30 degrees, raised by its 0.005 and moved by the default target offset; in the diorama's frame.
    hips_y, hips_z = 1.08 + 0.05, 0.22
    a = math.radians(-30)
    target = (hips_z * math.sin(a) * DIORAMA_SCALE, hips_y * DIORAMA_SCALE + 0.005 + 0.09,
              hips_z * math.cos(a) * DIORAMA_SCALE - 0.13)
    return [round(target[0] - 1 - DIORAMA_AT[0], 4), round(target[1] - DIORAMA_AT[1], 4),
            round(target[2] - DIORAMA_AT[2], 4)]


def local(world):
    return [round(world[i] - DIORAMA_AT[i], 4) for i in range(3)]


diorama = {"name": "Diorama", "layer": MODEL_LAYER, "position": list(DIORAMA_AT), "components": [
    {"class": "mbCommonModelDiorama", "fields": {
        "m_camera": ref(D + "/Camera", "Camera"), "m_rotObj": ref(D + "/Rot"), "m_root": ref(D + "/Rot/Root"),
        "m_touch": ref(D + "/Touch"),
        "m_bikeAnim": [clip_ref("BikeStand1"), clip_ref("BikeStand2")],
        "m_charaAnim": [clip_ref("RiderStand1"), clip_ref("RiderStand2")],
        "m_homeLoadingPrefab": {"resource": "Prefabs/Common/HomeLoadingPlate"}}}], "children": [
    {"name": "Camera", "layer": MODEL_LAYER, "position": diorama_camera_place(), "rotation": [0, 90, 0],
     "components": [{"class": "Camera", "fields": {
         "m_ClearFlags": 3, "orthographic": False, "field of view": 22.2, "near clip plane": 0.05,
         "far clip plane": 10, "m_Depth": 70, "m_CullingMask": 1 << MODEL_LAYER,
         "m_NormalizedViewPortRect": DIORAMA_RECT}}]},
    {"name": "Rot", "layer": MODEL_LAYER, "position": local((0, 0, 0)), "components": [], "children": [
        {"name": "Root", "layer": MODEL_LAYER, "position": [0, 0, 0], "components": []}]},
    # The touch box: about the model's size round its middle, inside the screens' window for it.
    {"name": "Touch", "layer": MODEL_LAYER, "position": local((0, 0.09, 0)), "components": [
        {"class": "BoxCollider", "fields": {"m_Size": [0.2, 0.2, 0.2]}}]}]}

# ---- the loading plate ----------------------------------------------------------------------------------------
# "Prefabs/Common/HomeLoadingPlate": a dark plate with a gold frame and three dots that light up in turn
# ("ShowHomeLoading", repeated while it shows), shrinking away when the model stands ("FadeHomeLoading"). Its parts
# colour their meshes (mbAnimMaterialColor each, switched to mesh colouring by the plate); the plate's own colour
# behaviour waits for the fade. The shadow under it is the duel's shadow, which the plate drops after a frame. Sizes
# are in the plate's units (the plate scales itself by 0.0005).
PL = "HomeLoadingPlate"
PLATE_ASSETS = "Common/CommonModel/HomeLoading/"
DOT_X = (-60, 0, 60)


def plate_part(name, mesh, material, colour, pos, active_colour=True):
    return {"name": name, "layer": MODEL_LAYER, "position": list(pos), "components": [
        {"class": "MeshFilter", "fields": {"m_Mesh": {"resource": PLATE_ASSETS + mesh}}},
        {"class": "MeshRenderer", "fields": {"m_Materials": [{"resource": PLATE_ASSETS + material}]}},
        {"class": "Tovrin1.Common.mbAnimMaterialColor", "fields": {"m_materialColor": colour}}]}


PLATE_SCALE = 0.0005  # the scale the plate's behaviour gives it (mbHomeLoadingPlate.SetObjPosition)


def plate_clip(name, seconds, curves, wrap=1):
    # Scale curves (x and y; z stays 1); the plate's own ("") relative to the scale its behaviour gives it.
    def scaled(path, v):
        return v * PLATE_SCALE if path == "" else v
    return {"path": PLATE_ASSETS + name, "engineObject": {"class": "AnimationClip", "fields": {
        "m_WrapMode": wrap, "m_ScaleCurves": [{"path": path, "curve": {"m_Curve": [
            [t, [scaled(path, v), scaled(path, v), 1], [0, 0, 0], [0, 0, 0]] for t, v in points]}}
            for path, points in curves]}}}


# Each dot swells in its third of the 0.9 s show clip; the fade shrinks the whole plate to nothing in 0.3 s.
show_clip = plate_clip("ShowHomeLoading", 0.9, [
    ("Dot%d" % i, [(0, 1), (0.3 * i, 1), (0.3 * i + 0.15, 1.6), (0.3 * i + 0.3, 1), (0.9, 1)]) for i in range(3)])
fade_clip = plate_clip("FadeHomeLoading", 0.3, [("", [(0, 1), (0.3, 0)])])
plate_assets = [
    {"path": PLATE_ASSETS + "plate_tex", "texture": {"image": {"size": [32, 16], "color": "#182438e0",
                                                               "frame": "#e0c060ff", "frameWidth": 2},
                                                     "filter": "Point"}},
    {"path": PLATE_ASSETS + "dot_tex", "texture": {"image": {"size": [8, 8], "color": "#ffffffff"},
                                                   "filter": "Point"}},
    {"path": PLATE_ASSETS + "shadow_tex", "texture": {"image": {"size": [8, 8], "color": "#00000060"},
                                                      "filter": "Point"}}] + [
    # The dots draw after the plate whatever their distance (the turned plate puts the first dot behind its middle).
    {"path": PLATE_ASSETS + name + "_mat", "engineObject": {"class": "Material", "fields": {
        "m_Shader": {"resource": "Shaders/GUI3D/Alpha Blend Back"}, "m_CustomRenderQueue": queue,
        "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"resource": PLATE_ASSETS + name + "_tex"}}]]}}}}
    for name, queue in (("plate", 3000), ("dot", 3001), ("shadow", 3000))] + [
    {"path": PLATE_ASSETS + "plate_quad", "mesh": {"quad": [260, 90]}},
    {"path": PLATE_ASSETS + "dot_quad", "mesh": {"quad": [24, 24]}},
    {"path": PLATE_ASSETS + "shadow_quad", "mesh": {"quad": [240, 60]}},
    show_clip, fade_clip]
plate = {"name": PL, "layer": MODEL_LAYER, "components": [
    {"class": "Animation", "fields": {"m_Animation": {"resource": PLATE_ASSETS + "ShowHomeLoading"},
                                      "m_Animations": [{"resource": PLATE_ASSETS + "ShowHomeLoading"},
                                                       {"resource": PLATE_ASSETS + "FadeHomeLoading"}],
                                      "m_PlayAutomatically": False}},
    {"class": "Tovrin1.Common.mbAnimMaterialColor", "fields": {"m_Enabled": False, "m_materialColor": "#ffffffff"}},
    {"class": "mbHomeLoadingPlate", "fields": {
        "m_ColorScript": ref(PL, "Tovrin1.Common.mbAnimMaterialColor"), "m_shadowObj": ref(PL + "/Shadow")}}],
    "children": [
        plate_part("Plate", "plate_quad", "plate_mat", "#ffffffff", (0, 0, 0))] + [
        plate_part("Dot%d" % i, "dot_quad", "dot_mat", "#ffd060ff", (x, 0, -0.002)) for i, x in enumerate(DOT_X)] + [
        {"name": "Shadow", "layer": MODEL_LAYER, "position": [0, -70, 0], "components": [
            {"class": "mbDuelShadow", "fields": {"m_Enabled": False}}], "children": [
            plate_part("shadow_00", "shadow_quad", "shadow_mat", "#ffffffff", (0, 0, 0))]}]}

common_model = {"name": CM, "layer": MODEL_LAYER, "position": [0, 0, 0], "components": [{"class": "mbCommonModel2",
                                                                                        "fields": {
    "m_diorama": ref(D, "mbCommonModelDiorama"),
    "m_weapon": ref(CM + "/Weapon", "mbCommonModelWeapon"), "m_bike": ref(CM + "/Bike", "mbCommonModelBike"),
    "m_chara": ref(CM + "/Chara", "mbCommonModelChara")}}], "children": [
    diorama,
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
            sprite("New", 30, 12, 4, (-40, 80), look="TagNew", active=False),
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
    # The bikes' paint and chrome took the map's reflection in their second version.
    return {"name": "Duel_" + model, "version": 2 if model.startswith("b") else 1, "assets": [
        {"path": "Assets/Fixdata/Duel/model_prefab/%s.prefab" % model, "main": True, "model": m}]}


# Beside the customisation's rows, the other fixture rows' kinds that had no model bundle: bike 78's 4 and the
# fixture design's 6 (bike 3 and weapon 5 have theirs in content.json).
FIXTURE_BIKE_MODELS = {4, 6}
bundles = ([model_bundle("b%06d" % (1000 + n), True)
            for n in sorted(set(BIKE_MODEL_IDS.values()) | set(DESIGN_MODEL_IDS.values()) | FIXTURE_BIKE_MODELS)] +
           [model_bundle("w%06d" % (1000 + n), False) for n in sorted(set(WEAPON_MODEL_IDS.values()))])
resources = diorama_clips + plate_assets + [{"path": "Prefabs/Common/" + PL, "prefab": plate},
                                           {"path": "Prefabs/Common/" + CM, "prefab": common_model}] + [
    {"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (bike_view, weapon_view)]
with open(os.path.join(HERE, "..", "parts", "custom_models.json"), "w") as f:
    f.write('{"bundles": [\n  ' + ",\n  ".join(compact(b) for b in bundles) + '\n ],\n "player": {"resources": [\n  ' +
            ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
