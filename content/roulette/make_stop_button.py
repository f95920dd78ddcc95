#!/usr/bin/env python3
"""The roulette set's stop button: its lit cap, the animator controller the stage drives and the small glTF model
whose clips that controller plays (content/roulette/button/). make_roulette_content.py imports this and writes the
files.

The set has two buttons at one place: "Eff_Roulette_buttonOFF", the dark button that always stands there, and
"Eff_Roulette_buttonON", which carries the animator and a lit cap ("Lit") over the dark one. The clips show or hide
the cap by its scale. The stage sets the controller's booleans as the spin goes:
- "Start" (a quarter second into the steady spin): the cap lights with a short swell and stays lit, the sign to tap;
- "Stop" (ten seconds with no tap): the cap blinks for BLINK_TIME seconds, then the layer reaches "End", which the
  stage reads as the button's own stop;
- "ForceEnd" (the spin stopped, by a tap or after "End"): the cap goes dark;
- all three cleared (the paid roulette's next spin): back to dark "Idle", ready to light again.
Transitions are instant, so the cap never shows half lit between states."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gltf_buffer import GltfBuffer, bounds  # noqa: E402  the models' buffer, shared with the other generators

HERE = os.path.dirname(os.path.abspath(__file__))
SET = "Roulette/Set/"
# Source paths, relative to content/.
MODEL = "roulette/button/stop_button.gltf"
CONTROLLER_FILE = "roulette/button/stop_button.json"
CONTROLLER = "StopButton"

# The light-up: the cap swells past its size and settles, in a sixth of a second, then holds.
LIGHT = [(0.0, 0.0), (0.08, 1.15), (0.16, 1.0), (0.5, 1.0)]
# The blink before the self-stop: six flashes, dark and lit an eighth of a second each, ending dark.
BLINK_TIME = 1.5
BLINK = [(0.0, 1.0)]
for k in range(6):
    t = k * 0.25
    BLINK += [(t + 0.12, 1.0), (t + 0.125, 0.0), (t + 0.245, 0.0), (t + 0.25, 1.0 if k < 5 else 0.0)]


def model():
    """A root with the child "Lit" (a tiny mesh: the importer wants one) and the clips "dark", "light", "blink"."""
    buf = GltfBuffer()
    points = [(0, 0, 0), (0.01, 0, 0), (0, 0.01, 0)]
    a_pos = buf.accessor("<3f", points, 5126, "VEC3", bounds(points))
    a_idx = buf.accessor("<H", [0, 1, 2], 5123, "SCALAR")
    animations = []
    for name, keys in (("dark", [(0.0, 0.0), (1.0, 0.0)]), ("light", LIGHT), ("blink", BLINK)):
        times = [t for t, _ in keys]
        t = buf.accessor("<f", times, 5126, "SCALAR", bounds(times))
        out = buf.accessor("<3f", [(s, s, s) for _, s in keys], 5126, "VEC3")
        animations.append({"name": name, "samplers": [{"input": t, "output": out, "interpolation": "LINEAR"}],
                           "channels": [{"sampler": 0, "target": {"node": 1, "path": "scale"}}]})
    return {
        "asset": {"version": "2.0", "generator": "make_stop_button.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "button", "children": [1]}, {"name": "Lit", "mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": a_pos}, "indices": a_idx}]}],
        "animations": animations,
        **buf.fields(),
    }


def controller():
    def when(to, parameter, mode="if"):
        return {"to": to, "conditions": [{"parameter": parameter, "mode": mode}]}
    return {"parameters": [{"name": "Start", "type": "bool"}, {"name": "Stop", "type": "bool"},
                           {"name": "ForceEnd", "type": "bool"}],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": "dark", "transitions": [when("Start", "Start")]},
                {"name": "Start", "clip": "light", "loop": False,
                 "transitions": [when("ForceEnd", "ForceEnd"), when("Stop", "Stop")]},
                {"name": "Stop", "clip": "blink", "loop": False,
                 "transitions": [when("ForceEnd", "ForceEnd"), {"to": "End", "exitTime": 1.0}]},
                {"name": "End", "clip": "dark", "transitions": [when("ForceEnd", "ForceEnd")]},
                {"name": "ForceEnd", "clip": "dark", "transitions": [
                    {"to": "Idle", "conditions": [{"parameter": "ForceEnd", "mode": "ifNot"},
                                                  {"parameter": "Start", "mode": "ifNot"}]}]}]}]}


def write_sources():
    """The model and the controller's description under content/roulette/button/."""
    os.makedirs(os.path.join(HERE, "button"), exist_ok=True)
    for path, value in ((MODEL, model()), (CONTROLLER_FILE, controller())):
        with open(os.path.join(HERE, "..", path), "w") as f:
            json.dump(value, f, indent=1)
            f.write("\n")


def controller_resource():
    """The controller as a player resource ("Roulette/Set/Anim/StopButton"), its clips from the model."""
    return {"path": SET + "Anim/" + CONTROLLER,
            "animatorController": {"file": CONTROLLER_FILE, "model": MODEL, "loop": ["dark"]}}


def stop_buttons(set_mesh, position):
    """The two buttons at `position`: the dark one, and the animated one with its lit cap a little above the dark
    one's top (so the lit faces win the depth test while the cap is shown)."""
    return [
        {"name": "Eff_Roulette_buttonON", "position": list(position),
         "components": [{"class": "Animator", "fields": {"m_Controller": {"resource": SET + "Anim/" + CONTROLLER}}}],
         "children": [{"name": "Lit", "scale": [0, 0, 0],
                       "children": [set_mesh("stop_button", "button_on", position=(0, 0.01, 0))]}]},
        {"name": "Eff_Roulette_buttonOFF", "position": list(position),
         "children": [set_mesh("stop_button", "button_off")]}]
