#!/usr/bin/env python3
# Writes content/parts/custom_veyl_direction.json and content/custom/veyl/: the veyl composition presentation of the
# bike's and the weapon's support-item screens. Ten presentation prefabs per kind, one per element
# ("Prefabs/Custom/Veyl/VeylComposeDirection_Bike_00" ... "_09", "VeylComposeDirection_Weapon_00" ... "_09"), each
# with its own camera over the menus, the model's place (a placeholder, and for a bike an old bike the presentation
# removes), five balls in the element's colour, an effect and a sound object per result rank, the particle anchor
# "pos" and the two white-out planes; the caption panel "UI_VeylComposeDirection" (rank, element, booster); the flash
# controller the planes' animators play ("Blink" and "white_out_Trigger") and its small model of clips. The code
# finds the parts by their names (game/custom/VeylDirectionRules.h): change both together.
# Run from the repository root: python3 content/custom/make_custom_veyl_direction.py
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))
sys.dont_write_bytecode = True
from gltf_buffer import GltfBuffer, bounds  # noqa: E402
from make_custom_content import SOUND, UI, compact, label, node, ref, sprite  # noqa: E402

VEYL = "Custom/Veyl/"
PREFABS = "Prefabs/Custom/Veyl/"
FLASH_MODEL = "custom/veyl/veyl_flash.gltf"
FLASH_CONTROLLER = "custom/veyl/veyl_flash.json"
DEFAULT_LAYER = 0
# The elements' colours (None, Fire, Thunder, Freeze, Water, Air, Earth, Gravity, Poison, Holy).
ELEMENT_COLOURS = ["#c0c0c0ff", "#ff5030ff", "#ffe040ff", "#a0e8ffff", "#3080ffff", "#80ff90ff", "#b08040ff",
                   "#9050e0ff", "#a0ff30ff", "#fff8d0ff"]
# The result ranks' colours (F to A).
RANK_COLOURS = ["#808080ff", "#60a060ff", "#6080e0ff", "#c060e0ff", "#ffa030ff", "#ff4060ff"]
RANK_SOUNDS = [{"path": SOUND + "se_custom_veyl_rank%d" % r, "tone": {"hz": hz, "ms": 400}}
               for r, hz in zip(range(1, 7), (392, 440, 523, 587, 698, 880))]


def flash_model():
    """One root with a "Lit" child (a tiny mesh: the importer wants one) and three clips of its scale: "idle" (hidden),
    "flash" (a quick small blink) and "whiteout" (up, held, gone after 1.6 s)."""
    buf = GltfBuffer()
    pts = [(0, 0, 0), (0.01, 0, 0), (0, 0.01, 0)]
    a_pos = buf.accessor("<3f", pts, 5126, "VEC3", bounds(pts))
    a_idx = buf.accessor("<H", [0, 1, 2], 5123, "SCALAR")
    clips = {"idle": ([0.0, 1.0], [0, 0]), "flash": ([0.0, 0.15, 0.4], [0, 0.3, 0]),
             "whiteout": ([0.0, 0.5, 1.3, 1.6], [0, 1, 1, 0])}
    animations = []
    for name, (times, s) in clips.items():
        t = buf.accessor("<f", times, 5126, "SCALAR", bounds(times))
        v = buf.accessor("<3f", [(x, x, x) for x in s], 5126, "VEC3")
        animations.append({"name": name, "samplers": [{"input": t, "output": v, "interpolation": "LINEAR"}],
                           "channels": [{"sampler": 0, "target": {"node": 1, "path": "scale"}}]})
    return {"asset": {"version": "2.0", "generator": "make_custom_veyl_direction.py"}, "scene": 0,
            "scenes": [{"nodes": [0]}],
            "nodes": [{"name": "flash", "children": [1]}, {"name": "Lit", "mesh": 0, "scale": [0, 0, 0]}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": a_pos}, "indices": a_idx}]}],
            "animations": animations, **buf.fields()}


def flash_controller():
    """Idle; a "Blink" trigger flashes once and comes back; "white_out_Trigger" holds the white-out."""
    return {"parameters": [{"name": "Blink", "type": "trigger"},
                           {"name": "white_out_Trigger", "type": "bool", "default": False}],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": "idle", "transitions": [
                    {"to": "WhiteOut", "duration": 0.0, "conditions": [{"parameter": "white_out_Trigger", "mode": "if"}]},
                    {"to": "Flash", "duration": 0.0, "conditions": [{"parameter": "Blink", "mode": "if"}]}]},
                {"name": "Flash", "clip": "flash", "loop": False,
                 "transitions": [{"to": "Idle", "duration": 0.0, "exitTime": 0.95}]},
                {"name": "WhiteOut", "clip": "whiteout", "loop": False, "transitions": [
                    {"to": "Flash", "duration": 0.0, "conditions": [{"parameter": "Blink", "mode": "if"}]}]}]}]}


def write_sources():
    os.makedirs(os.path.join(HERE, "veyl"), exist_ok=True)
    for path, value in ((FLASH_MODEL, flash_model()), (FLASH_CONTROLLER, flash_controller())):
        with open(os.path.join(HERE, "..", path), "w") as f:
            json.dump(value, f, indent=1)
            f.write("\n")


def solid(name, colour):
    return {"path": VEYL + "Mat/" + name, "engineObject": {"class": "Material", "fields": {
        "m_Shader": {"resource": "Shaders/GUI3D/Solid Color"}, "m_SavedProperties": {"m_Colors": [["_Color", colour]]}}}}


def shape(name, mesh, material, position=(0, 0, 0), rotation=(0, 0, 0), components=(), children=(), active=True):
    o = {"name": name, "layer": DEFAULT_LAYER, "position": list(position), "rotation": list(rotation),
         "components": [{"class": "MeshFilter", "fields": {"m_Mesh": {"resource": VEYL + "Mesh/" + mesh}}},
                        {"class": "MeshRenderer", "fields": {"m_Materials": [{"resource": VEYL + "Mat/" + material}]}}]
         + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def empty(name, position=(0, 0, 0), components=(), children=(), active=True):
    o = {"name": name, "layer": DEFAULT_LAYER, "position": list(position), "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def flash_plane(name, position):
    """An animator whose "Lit" child is a white plane facing the camera, hidden (scale 0) until its clips grow it."""
    return empty(name, position, [{"class": "Animator", "fields": {"m_Controller": {"resource": VEYL + "Anim/Flash"}}}],
                 [dict(shape("Lit", "plane", "white"), scale=[0, 0, 0])])


def ball(d, element):
    # Exactly 15 characters with the ball's digit last; the orb sits out on the ring the ball's yaw turns.
    return empty("eff_veyl_ball_%d" % d, children=[shape("orb", "ball", "element%02d" % element, (1.4, 0.7, 0))])


def rank_parts(r):
    # A rank-only ring (11 characters, the rank 6th), a rank-or-more pillar (14 characters) and the rank's sound
    # (the rank 9th).
    only = shape("Crank%d_ring" % r, "ring", "rank%d" % r, (0, 0.02, 0))
    more = shape("Crank%d_pillars" % r, "pillar", "rank%d" % r, (-2.2 + 0.55 * (r - 1), 0.5, 1.6))
    sound = empty("se_rank_%d" % r, components=[{"class": "Tovrin1.Duel.mbSePlayerByAnimation", "fields": {
        "m_PlayDatas": [{"Clip": {"resource": SOUND + "se_custom_veyl_rank%d" % r}, "StartTime": 0.3, "EndTime": 0,
                         "isLoop": False}]}}])
    return [only, more, sound]


def presentation(element, bike=True):
    """One element's presentation of a bike's or a weapon's blend: the same scene; a bike's model place also holds
    an old bike, which the presentation removes, and its shadow goes once the model is in."""
    name = "VeylComposeDirection_%s_%02d" % ("Bike" if bike else "Weapon", element)
    model = [shape("placeholder", "ball", "white")]
    if bike:
        model.append(shape("bike_placeholdr", "pillar", "shadow", (0, 0.3, 0)))
    root = {"name": name, "layer": DEFAULT_LAYER, "components": [
        {"class": "VeylComposeDirectionSetting", "fields": {
            "m_effMaterial": ref(name + "/Balls"), "createModelParent": ref(name + "/model"), "isBike": bike}}],
        "children": [
            # Over the menus (their camera is at depth 100), drawing the default layer and the model's.
            {"name": "Camera", "layer": DEFAULT_LAYER, "position": [0, 2.4, -7.0], "rotation": [14, 0, 0],
             "components": [{"class": "Camera", "fields": {"m_ClearFlags": 3, "field of view": 40,
                                                           "near clip plane": 0.1, "far clip plane": 40,
                                                           "m_Depth": 101, "m_CullingMask": 65537}}]},
            empty("model", children=model),
            shape("shadow", "ring", "shadow", (0, 0.01, 0)),
            # The balls circle the model: the ball effect object turns, each ball keeps the yaw its digit gives.
            empty("Balls", components=["VeylComposeBallEffectSetting",
                                       {"class": "Eff_RotationObject", "fields": {"Y_rotation": 90.0}}],
                  children=[ball(d, element) for d in range(5)]),
            empty("pos", children=[empty("C_glow"), empty("ALL", children=[empty("p_dust"), empty("t_trail"),
                                                                           empty("e_spark")])]),
            flash_plane("white_out_touch", (0, 1.6, -5.0)),
            flash_plane("white_out_00", (0, 1.6, -4.9))] +
        [p for r in range(1, 7) for p in rank_parts(r)]}
    return name, root


OV = "UI_VeylComposeDirection"
# The caption panel over the presentation: the composition rank top left, the element top right, the support item
# at the bottom (its icon, rarity and rank, or the empty text, which starts hidden).
overlay = {"name": OV, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 62}},
    {"class": OV, "fields": {
        "m_elementLabel": ref(OV + "/Element/Caption", "UILabel"), "m_supportLabel": ref(OV + "/Support/Caption", "UILabel"),
        "m_composeLabel": ref(OV + "/Rank/Caption", "UILabel"), "m_element": ref(OV + "/Element/Icon", "UISprite"),
        "m_support": ref(OV + "/Support/Icon"), "m_supportRarity": ref(OV + "/Support/Icon/Rarity", "UISprite"),
        "m_supportRank": ref(OV + "/Support/Icon/Rank", "UISprite"),
        "m_supportNoneLabel": ref(OV + "/Support/None", "UILabel"),
        "m_composeRank": ref(OV + "/Rank/Icon", "UISprite")}}],
    "children": [
        node("Rank", (-330, 190), [], [label("Caption", (-30, 0), 200, 30, 3, 20),
                                       sprite("Icon", 30, 30, 3, (90, 0), look="icon_rank_00")]),
        node("Element", (330, 190), [], [label("Caption", (-30, 0), 200, 30, 3, 20),
                                         sprite("Icon", 30, 30, 3, (90, 0), look="icon_mt0")]),
        node("Support", (0, -200), [], [
            label("Caption", (-40, 0), 200, 26, 3, 17),
            sprite("Icon", 44, 44, 3, (90, 0), look="empty", children=[
                sprite("Rarity", 40, 8, 4, (0, -28), look="ic_star05"),
                sprite("Rank", 18, 18, 4, (26, 20), look="icon_rank_00")]),
            label("None", (110, 0), 140, 26, 3, 17, colour="#a0a0a0ff", active=False)])]}

write_sources()
prefabs = [presentation(e) for e in range(10)] + [presentation(e, bike=False) for e in range(10)]
resources = ([{"path": VEYL + "Mesh/ball", "mesh": {"box": [0.26, 0.26, 0.26]}},
              {"path": VEYL + "Mesh/ring", "mesh": {"box": [1.8, 0.02, 1.8]}},
              {"path": VEYL + "Mesh/pillar", "mesh": {"box": [0.24, 1.0, 0.24]}},
              {"path": VEYL + "Mesh/plane", "mesh": {"quad": [3.2, 2.0]}},
              solid("white", "#ffffffff"), solid("shadow", "#101018ff")] +
             [solid("element%02d" % e, c) for e, c in enumerate(ELEMENT_COLOURS)] +
             [solid("rank%d" % r, c) for r, c in enumerate(RANK_COLOURS, 1)] +
             [{"path": VEYL + "Anim/Flash", "animatorController": {"file": FLASH_CONTROLLER, "model": FLASH_MODEL}}] +
             [{"path": PREFABS + n, "prefab": p} for n, p in prefabs] +
             [{"path": "Prefabs/UI/" + OV, "prefab": overlay}] + RANK_SOUNDS +
             # The creater alone, with the same prefabs and overlay, for the developers' veyl bench (scene "veylTest").
             [{"path": PREFABS + "VeylComposeDirectionCreater", "prefab": {
                 "name": "VeylComposeDirectionCreater", "layer": UI, "components": [
                     {"class": "VeylComposeDirectionCreater", "fields": {
                         "m_bikeDirections": [{"resource": PREFABS + n} for n, _ in prefabs],
                         "m_weaponDirections": [], "m_uiOrg": {"resource": "Prefabs/UI/" + OV}}}]}}])
if __name__ == "__main__":
    with open(os.path.join(HERE, "..", "parts", "custom_veyl_direction.json"), "w") as f:
        f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
