#!/usr/bin/env python3
"""The roulette set's animated neon signs and clouds: two small glTF models whose clips the set's animator controllers
play (content/roulette/neon/), the controllers' descriptions, and the set objects that carry the animators.
make_roulette_content.py imports this and writes the files (run it after make_roulette_look.py).

Each sign or cloud holds a lit and a grey version of its shapes ("Lit", "Gray"); the clips swap them by scale. The
lit clip loops (the signs flicker now and then, the clouds drift); the grey clip holds the grey version. The
controllers go to grey on their boolean: "gray" in the reward roulette, "charge_gray" in the paid one (the clouds
always "gray"), with instant transitions, so an animator stopped at speed 0 still turns grey."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gltf_buffer import GltfBuffer, bounds  # noqa: E402  the models' buffer, shared with the other generators

HERE = os.path.dirname(os.path.abspath(__file__))
NEON = os.path.join(HERE, "neon")
SET = "Roulette/Set/"
# Source paths, relative to content/.
SIGN_MODEL = "roulette/neon/neon_sign.gltf"
CLOUD_MODEL = "roulette/neon/cloud.gltf"
CONTROLLERS = {"NeonGray": ("roulette/neon/neon_gray.json", SIGN_MODEL, "gray", "Lit"),
               "NeonChargeGray": ("roulette/neon/neon_charge_gray.json", SIGN_MODEL, "charge_gray", "Lit"),
               "CloudGray": ("roulette/neon/cloud_gray.json", CLOUD_MODEL, "gray", "Drift")}

# The lit clip of a sign, 2 s: on, a short flicker out (the grey tubes showing) at 1.2 s and another at 1.5 s.
FLICKER = [(0.0, 1), (1.2, 1), (1.22, 0), (1.28, 0), (1.3, 1), (1.5, 1), (1.52, 0), (1.56, 1), (2.0, 1)]


def gltf(root, clips):
    """A model of one root node with the children "Lit" and "Gray" (a tiny mesh on "Lit": the importer wants one)
    and the given clips: {name: {"Lit"|"Gray": (times, [(path, values), ...])}}."""
    buf = GltfBuffer()
    a_pos = buf.accessor("<3f", [(0, 0, 0), (0.01, 0, 0), (0, 0.01, 0)], 5126, "VEC3",
                         bounds([(0, 0, 0), (0.01, 0, 0), (0, 0.01, 0)]))
    a_idx = buf.accessor("<H", [0, 1, 2], 5123, "SCALAR")
    nodes = {"Lit": 1, "Gray": 2}
    animations = []
    for name, channels in clips.items():
        samplers, targets = [], []
        for node, (times, tracks) in channels.items():
            t = buf.accessor("<f", times, 5126, "SCALAR", bounds(times))
            for path, values in tracks:
                samplers.append({"input": t, "output": buf.accessor("<3f", values, 5126, "VEC3"),
                                 "interpolation": "LINEAR"})
                targets.append({"sampler": len(samplers) - 1, "target": {"node": nodes[node], "path": path}})
        animations.append({"name": name, "samplers": samplers, "channels": targets})
    return {
        "asset": {"version": "2.0", "generator": "make_roulette_neon.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": root, "children": [1, 2]}, {"name": "Lit", "mesh": 0}, {"name": "Gray"}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": a_pos}, "indices": a_idx}]}],
        "animations": animations,
        **buf.fields(),
    }


def scales(values):
    return [(v, v, v) for v in values]


def sign_model():
    times = [t for t, _ in FLICKER]
    lit = [on for _, on in FLICKER]
    return gltf("pos", {
        "lit": {"Lit": (times, [("scale", scales(lit))]), "Gray": (times, [("scale", scales([1 - on for on in lit]))])},
        "grey": {"Lit": ([0.0, 1.0], [("scale", scales([0, 0]))]), "Gray": ([0.0, 1.0], [("scale", scales([1, 1]))])},
    })


def cloud_model():
    # The lit cloud drifts sideways and swells a little over 6 s; the grey one stands still.
    times = [0.0, 1.5, 3.0, 4.5, 6.0]
    return gltf("cloud", {
        "drift": {"Lit": (times, [("translation", [(0, 0, 0), (0.06, 0.01, 0), (0, 0.02, 0), (-0.06, 0.01, 0),
                                                    (0, 0, 0)]),
                                   ("scale", scales([1, 1.04, 1, 0.97, 1]))]),
                  "Gray": ([0.0, 6.0], [("scale", scales([0, 0]))])},
        "grey": {"Lit": ([0.0, 1.0], [("scale", scales([0, 0]))]), "Gray": ([0.0, 1.0], [("scale", scales([1, 1]))])},
    })


def controller(boolean, lit_state, lit_clip):
    """Two states, the lit one looping and the grey one, switched at once on `boolean`."""
    return {"parameters": [{"name": boolean, "type": "bool"}],
            "layers": [{"name": "Base Layer", "defaultState": lit_state, "states": [
                {"name": lit_state, "clip": lit_clip,
                 "transitions": [{"to": "Gray", "conditions": [{"parameter": boolean, "mode": "if"}]}]},
                {"name": "Gray", "clip": "grey",
                 "transitions": [{"to": lit_state, "conditions": [{"parameter": boolean, "mode": "ifNot"}]}]}]}]}


def write_sources():
    """The models and the controllers' descriptions under content/roulette/neon/."""
    os.makedirs(NEON, exist_ok=True)
    for path, model in ((SIGN_MODEL, sign_model()), (CLOUD_MODEL, cloud_model())):
        with open(os.path.join(HERE, "..", path), "w") as f:
            json.dump(model, f, indent=1)
            f.write("\n")
    for _, (path, _, boolean, state) in CONTROLLERS.items():
        with open(os.path.join(HERE, "..", path), "w") as f:
            json.dump(controller(boolean, state, "lit" if state == "Lit" else "drift"), f, indent=1)
            f.write("\n")


def controller_resources():
    """The controllers as player resources ("Roulette/Set/Anim/NeonGray" ...), their clips from the models."""
    return [{"path": SET + "Anim/" + name,
             "animatorController": {"file": path, "model": model, "loop": ["lit" if state == "Lit" else "drift"]}}
            for name, (path, model, _, state) in CONTROLLERS.items()]


def animator(name):
    return {"class": "Animator", "fields": {"m_Controller": {"resource": SET + "Anim/" + name}}}


def piece(name, mesh, colour, position, rotation=0.0, scale=(1, 1, 1)):
    return {"name": name, "position": [round(c, 4) for c in position], "rotation": [0, 0, round(rotation, 3)],
            "scale": list(scale),
            "components": [{"class": "MeshFilter", "fields": {"m_Mesh": {"resource": SET + "Mesh/" + mesh}}},
                           {"class": "MeshRenderer", "fields": {"m_Materials": [{"resource": SET + "Mat/" + colour}]}}]}


def tubes(points, closed=False):
    """Tube segments (centre, length, angle) along a polyline."""
    pairs = list(zip(points, points[1:] + (points[:1] if closed else [])))
    out = []
    for (ax, ay), (bx, by) in pairs:
        length = math.hypot(bx - ax, by - ay)
        out.append(((ax + bx) / 2, (ay + by) / 2, length + 0.03, math.degrees(math.atan2(by - ay, bx - ax))))
    return out


def lit_and_grey(segments, colour, glow=None):
    """The "Lit" and "Gray" children of an animator: the same tubes bright (with a soft glow behind, when given) and
    grey."""
    def group(name, material, scale):
        children = [piece("Tube%d" % i, "neon_tube_unit", material, (x, y, 0), angle, (length, 1, 1))
                    for i, (x, y, length, angle) in enumerate(segments)]
        if name == "Lit" and glow is not None:
            children.append(piece("Glow", "neon_glow_quad", glow, (0, 0, 0.05)))
        return {"name": name, "scale": [scale] * 3, "children": children}
    return [group("Lit", colour, 1), group("Gray", "neon_grey", 0)]


def star(radius):
    corners = [(radius * math.cos(math.radians(90 + 144 * k)), radius * math.sin(math.radians(90 + 144 * k)))
               for k in range(5)]
    return tubes(corners, closed=True)


def bolt():
    return tubes([(-0.09, 0.22), (0.075, 0.03), (-0.06, 0.0), (0.105, -0.22)])


def frame(half):
    return tubes([(-half, -half), (half, -half), (half, half), (-half, half)], closed=True)


def sign(name, position, yaw, shape, colour, glow, controller_name):
    """A sign on a dark plate: the shape's animator is the "pos" one (stopped while grey), its frame's runs on."""
    return {"name": name, "position": list(position), "rotation": [20, yaw, 0], "children": [
        {"name": "pos", "components": [animator(controller_name)], "children": lit_and_grey(shape, colour, glow)},
        {"name": "Frame", "components": [animator(controller_name)],
         "children": lit_and_grey(frame(0.3), "neon_yellow")},
        piece("Plate", "neon_plate", "neon_plate", (0, 0, 0.1))]}


def neon_signs(charge):
    """"pos_neon_All": a pink star and a cyan bolt to the sides of the ring's top, where the set's camera sees them.
    The set draws see-through, sorted by distance: the signs stand nearer the camera than the backdrop's centre, and
    each sign's plate and glow well behind its tubes."""
    controller_name = "NeonChargeGray" if charge else "NeonGray"
    return {"name": "pos_neon_All", "children": [
        sign("NeonLeft", (-1.75, 0.3, 1.6), 0, star(0.22), "neon_pink", "neon_glow_pink", controller_name),
        sign("NeonRight", (1.75, 0.3, 1.6), 0, bolt(), "neon_cyan", "neon_glow_cyan", controller_name)]}


def puffs(colour, glow):
    return [piece("Puff%d" % i, "cloud_puff", colour if i < 3 else glow, (x, y, z), 0, (s, s, 1))
            for i, (x, y, z, s) in enumerate([(-0.3, 0, 0, 0.8), (0, 0.08, -0.01, 1.1), (0.3, 0, 0, 0.85), (0, 0.02, 0.01, 1.6)])]


def clouds():
    """The scenery "cloud": two low clouds beside the ring, tinted by the neon while it is lit, grey while off."""
    def cloud(name, position):
        return {"name": name, "position": list(position), "components": [animator("CloudGray")], "children": [
            {"name": "Lit", "children": puffs("cloud_lit", "cloud_lit_glow")},
            {"name": "Gray", "scale": [0, 0, 0], "children": puffs("cloud_grey", "cloud_grey")}]}
    # Nearer the camera than the backdrop's centre, like the signs.
    return {"name": "cloud", "children": [cloud("CloudLeft", (-2.2, -0.3, 1.4)), cloud("CloudRight", (2.2, -0.3, 1.4))]}
