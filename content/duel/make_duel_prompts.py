#!/usr/bin/env python3
"""Gives the duel's prompts their pictures: the tap and guard rings, the hit and just-hit reactions, the side
shields of a raised guard, the "TAP" mark and the "MISS", "GOOD" and "PERFECT" captions, all on the 2D layer, in
the "Duel_CommonAssets" bundle of content/parts/duel.json (written in place; the prompt objects keep their paths).
The prompts place their rings at the 2D layer's origin, the screen's centre, and scale them themselves: a ring's
quad is its full size at scale 1. Pictures are our own (content/duel/prompts/*.png). Run it again after a change."""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(CONTENT, "hud"))
sys.dont_write_bytecode = True
from make_hud_parts import hexrgba, png, words  # noqa: E402  the HUD part's PNG writer and block letters

LAYER = 30  # the 2D layer
BUNDLE = "Duel_CommonAssets"
# The bundle's version, raised with each change of what this script writes into it (a player's download cache keeps
# a bundle until its version changes).
VERSION = 4
OWN = "Assets/ABResources/Duel/qte/Parts/"
QTE = "Assets/ABResources/Duel/qte/"
GUI = "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/"
SHADER = OWN + "Shaders/GUI3D_AlphaBlendBack.shader"


def ring(size, width, colour):
    """A ring of outer radius size/2 and `width` texels, soft by one texel at both edges."""
    r_out = size / 2 - 1
    r_in = r_out - width

    def px(x, y):
        d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5)
        a = max(0.0, min(1.0, r_out - d + 0.5, d - r_in + 0.5))
        return (colour[0], colour[1], colour[2], int(colour[3] * a))
    return px


def edged_ring(size, width, edge):
    """A white ring of outer radius size/2 and `width` texels with rims of `edge` (1.25 texels): the prompts tint it
    as a whole, and the dark rims keep it seen on a sky of its own tint."""
    r_out = size / 2 - 1
    r_in = r_out - width

    def px(x, y):
        d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5)
        a = max(0.0, min(1.0, r_out - d + 0.5, d - r_in + 0.5))
        rim = min(d - r_in, r_out - d)
        c = WHITE if rim >= 1.25 else edge
        return (c[0], c[1], c[2], int(255 * a))
    return px


def mark(size, line, gap, edge):
    """The target of a tap ring: two thin edged lines round a groove as wide as the closing ring's body, so the ring
    is told from its mark when both take the same tint, and fills the groove as it closes on it."""
    outer = edged_ring(size, line, edge)
    inner = edged_ring(size - 2 * (line + gap), line, edge)
    shift = line + gap

    def px(x, y):
        o = outer(x, y)
        if o[3] > 0:
            return o
        if shift <= x < size - shift and shift <= y < size - shift:
            return inner(x - shift, y - shift)
        return (0, 0, 0, 0)
    return px


def burst(size, colour):
    """A disc that fades from its centre out: the flash of a hit (a just hit flashes a gold ring)."""
    def px(x, y):
        d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
        return (colour[0], colour[1], colour[2], int(colour[3] * max(0.0, 1 - d) ** 1.5))
    return px


def shield(w, h, colour):
    """A tall plate brightest at its outer edge (x = 0), fading towards the screen's centre."""
    def px(x, y):
        fade = max(0.0, 1 - x / w)
        return (colour[0], colour[1], colour[2], int(colour[3] * fade))
    return px


WHITE = (255, 255, 255, 255)
NAVY = hexrgba("#102040ff")
# name: (texture w, h, pixel function)
TEXTURES = {
    "ring": (128, 128, ring(128, 8, WHITE)),
    "ring_tap": (128, 128, edged_ring(128, 10, NAVY)),
    "ring_mark": (128, 128, mark(128, 5, 4, NAVY)),
    "ring_guard": (128, 128, ring(128, 12, hexrgba("#80c0ffff"))),
    "burst": (128, 128, burst(128, WHITE)),
    "burst_just": (128, 128, ring(128, 14, hexrgba("#ffe060ff"))),
    "shield": (64, 256, shield(64, 256, hexrgba("#4090ffc0"))),
    "number_back": (64, 32, lambda x, y: hexrgba("#102040c0")),
    "tap": (200, 72, words("TAP", 200, 72, hexrgba("#fff060"), hexrgba("#704000"))),
    "miss": (240, 72, words("MISS", 240, 72, hexrgba("#c0c0c0"), hexrgba("#303030"))),
    "good": (240, 72, words("GOOD", 240, 72, hexrgba("#60e0ff"), hexrgba("#104060"))),
    "perfect": (360, 72, words("PERFECT", 360, 72, hexrgba("#ffe040"), hexrgba("#803000"))),
}

# A grade's caption is left to itself once shown: it goes after a second of game time.
GONE = {"class": "cChaseAutoKill", "fields": {"m_KillTime": 1.0}}

# The screen shield's motions, which the barrier plays by name on its legacy animation: it opens across (in), folds
# away (out) and flinches at a hit (guard). They scale the shield's picture ("Panel"), so that the mirror and the
# layout scale the barrier gives the root stay as they are.
SHIELD = OWN + "Anim/Eff_qte_guard_interaction_02"
SHIELD_MOTIONS = {"_in": [(0, 0.0), (0.2, 1.0)], "_out": [(0, 1.0), (0.2, 0.0)],
                  "_guard": [(0, 1.0), (0.1, 1.15), (0.3, 1.0)]}
SHIELD_CLIPS = {"class": "Animation", "fields": {
    "m_Animation": {"asset": SHIELD + "_in.anim"},
    "m_Animations": [{"asset": SHIELD + m + ".anim"} for m in SHIELD_MOTIONS],
    "m_PlayAutomatically": False}}


# A reaction is a flash, not a mark left on the screen: shown at a tap, its picture ("Panel") springs up and is gone
# within a fraction of a second (held at nothing after), while its prompt keeps it until the window or the guard ends.
# The hit reaction's white flash would otherwise stay over the picture and the just-hit's gold ring over the prompt
# for as long as the attack runs on (about 2 s after a guard).
REACTION = OWN + "Anim/Eff_qte_reaction"
REACTION_MOTIONS = {"_00": [(0, 0.7), (0.08, 1.1), (0.3, 0.0)], "_01": [(0, 0.85), (0.12, 1.1), (0.4, 1.0), (0.6, 0.0)]}


def reaction_clips(motion):
    # Played on each showing (the prompts show a reaction by activating it) and held at its last key.
    return {"class": "Animation", "fields": {"m_Animation": {"asset": REACTION + motion + ".anim"},
                                             "m_Animations": [{"asset": REACTION + motion + ".anim"}],
                                             "m_PlayAutomatically": True, "m_WrapMode": 8}}


def scale_clip(path, keys, axes):
    return {"path": path, "engineObject": {"class": "AnimationClip", "fields": {
        "m_ScaleCurves": [{"path": "Panel", "curve": {"m_Curve": [
            [t, axes(v), [0, 0, 0], [0, 0, 0]] for t, v in keys]}}]}}}


def motion_clips():
    return [scale_clip(SHIELD + m + ".anim", keys, lambda v: [v, 1, 1]) for m, keys in SHIELD_MOTIONS.items()] + \
        [scale_clip(REACTION + m + ".anim", keys, lambda v: [v, v, 1]) for m, keys in REACTION_MOTIONS.items()]


# The tap rings stand nearest the 2D camera (its near plane is at z -1001), before the special's banner (-995) and
# its bursts (-1000), which fold away over the first tap prompt of a player's special: the prompt stays seen through
# them. (The prompts scale the rings and leave their place to the prefab.)
RING_Z = -1000.5
# Each prefab with a material of its own: the prompts tint their rings one by one.
PREFABS = [
    # path, root name, texture, quad w, h, components of the root
    (GUI + "Eff_qte_ring_00.prefab", "Eff_qte_ring_00", "ring_tap", 260, 260, ["Tovrin1.Duel.mbQteRing"]),
    (GUI + "Eff_qte_ring_01.prefab", "Eff_qte_ring_01", "ring_mark", 260, 260, ["Tovrin1.Duel.mbQteRing"]),
    (GUI + "Eff_qte_reaction_00.prefab", "Eff_qte_reaction_00", "burst", 240, 240,
     ["Tovrin1.Duel.mbQteRing", reaction_clips("_00")]),
    (GUI + "Eff_qte_reaction_01.prefab", "Eff_qte_reaction_01", "burst_just", 200, 200,
     ["Tovrin1.Duel.mbQteRing", reaction_clips("_01")]),
    (GUI + "Eff_qte_guard_interaction_00.prefab", "Eff_qte_guard_interaction_00", "ring_guard", 240, 240, []),
    (GUI + "Eff_qte_guard_interaction_01.prefab", "Eff_qte_guard_interaction_01", "ring", 240, 240, []),
    (GUI + "Eff_qte_guard_interaction_02.prefab", "Eff_qte_guard_interaction_02", "shield", 256, 1280, [SHIELD_CLIPS]),
    (GUI + "Eff_qte_guard_NumberBackground_00.prefab", "Eff_qte_guard_NumberBackground_00", "number_back", 240, 64,
     []),
    (QTE + "qte2dTap.prefab", "qte2dTap", "tap", 200, 72, []),
    (QTE + "qte2dMiss.prefab", "qte2dMiss", "miss", 240, 72, [GONE]),
    (QTE + "qte2dGood.prefab", "qte2dGood", "good", 240, 72, [GONE]),
    (QTE + "qte2dPerfect.prefab", "qte2dPerfect", "perfect", 360, 72, [GONE]),
]


def main():
    folder = os.path.join(HERE, "prompts")
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, pixel) in sorted(TEXTURES.items()):
        png(os.path.join(folder, name + ".png"), w, h, pixel)
    with open(os.path.join(CONTENT, "shaders", "GUI3D_AlphaBlendBack.shader")) as f:
        shader_text = f.read()

    parts = [{"path": SHADER, "engineObject": {"class": "Shader", "fields": {"m_Script": shader_text}}}]
    parts += motion_clips()
    for name in sorted(TEXTURES):
        parts.append({"path": OWN + "Textures/" + name + ".png", "png": "duel/prompts/" + name + ".png"})
    quads = sorted({(w, h) for _, _, _, w, h, _ in PREFABS})
    for w, h in quads:
        parts.append({"path": OWN + "Meshes/quad_%dx%d.asset" % (w, h), "mesh": {"quad": [w, h]}})
    prefabs = {}
    for path, root, texture, w, h, components in PREFABS:
        material = OWN + "Materials/" + root + ".mat"
        parts.append({"path": material, "engineObject": {"class": "Material", "fields": {
            "m_Shader": {"asset": SHADER},
            "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"asset": OWN + "Textures/" + texture +
                                                                            ".png"}}]]}}}})
        picture = [{"class": "MeshFilter", "fields": {"m_Mesh": {"asset": OWN + "Meshes/quad_%dx%d.asset" % (w, h)}}},
                   {"class": "MeshRenderer", "fields": {"m_Materials": [{"asset": material}]}}]
        if any(isinstance(c, dict) and c.get("class") == "Animation" for c in components):
            # The picture of a shield or a reaction is a child its motions scale: the prompts scale the root.
            node = {"name": root, "layer": LAYER, "components": list(components),
                    "children": [{"name": "Panel", "layer": LAYER, "components": picture}]}
        else:
            node = {"name": root, "layer": LAYER, "components": list(components) + picture}
        if root.startswith("Eff_qte_ring_"):
            node["position"] = [0, 0, RING_Z]
        prefabs[path] = {"path": path, "prefab": node}

    target = os.path.join(CONTENT, "parts", "duel.json")
    with open(target) as f:
        world = json.load(f)
    bundle = next(b for b in world["bundles"] if b["name"] == BUNDLE)
    bundle["version"] = VERSION
    kept = []
    for asset in bundle["assets"]:
        if asset["path"].startswith(OWN):
            continue  # this script's own parts, written again below
        if asset["path"] in prefabs:
            replaced = dict(prefabs.pop(asset["path"]))
            if asset.get("main"):
                replaced = {"path": replaced["path"], "main": True, "prefab": replaced["prefab"]}
            kept.append(replaced)
        else:
            kept.append(asset)
    kept.extend(prefabs.values())
    bundle["assets"] = kept + parts
    with open(target, "w") as f:
        json.dump(world, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
