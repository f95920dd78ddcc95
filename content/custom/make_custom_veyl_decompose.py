#!/usr/bin/env python3
# Writes content/parts/custom_veyl_decompose.json: the veyl decomposition screen ("Prefabs/UI/Menu_Custom_VeylDecompose")
# and its frame entry ("Prefabs/UI/UI_VeylDecomposeItem"), built with the customisation screens' own pieces
# (make_custom_content.py, which this runs first), and the login's veyl release tool's icon bundle. Places here are
# the ones the customisation road test taps and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_veyl_decompose.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import (UI, button, compact, icon_bundle, label, list_view, node, ref, sprite,  # noqa: E402
                                 sprite_comp)

# ---- a frame: the blend, or the empty-frame panel ------------------------------------------------------------------
DI = "UI_VeylDecomposeItem"
ENTRY_W, ENTRY_H = 560, 84
frame_item = {"name": DI, "layer": UI, "components": [
    sprite_comp("Frame", ENTRY_W, ENTRY_H - 6, 1), "UIDragScrollView",
    {"class": DI, "fields": {
        "compositionPanel": ref(DI + "/Composition"), "noCompositionPanel": ref(DI + "/Empty"),
        "title": ref(DI + "/Composition/Name", "UILabel"),
        "elementIcon": ref(DI + "/Composition/Element", "UISprite"),
        "elementTextIcon": ref(DI + "/Composition/ElementText", "UISprite"),
        "effectValue": ref(DI + "/Composition/Effect", "UILabel"),
        "composeRankIcon": ref(DI + "/Composition/RankIcon", "UISprite"),
        "composeRankLabel": ref(DI + "/Composition/Rank", "UILabel")}}],
    "children": [
        node("Composition", (0, 0), [], [
            sprite("Element", 36, 36, 3, (-235, 6), look="White"),
            sprite("ElementText", 36, 11, 3, (-235, -20), look="ic_ele0000"),
            label("Name", (-110, 14), 190, 24, 3, 16), label("Effect", (-110, -14), 190, 22, 3, 13),
            sprite("RankIcon", 28, 28, 3, (20, 0), look="White"), label("Rank", (80, 0), 90, 24, 3, 15),
            button("Decompose", (205, 0), 130, 50, 3, DI, DI, "onClick_Decompose",
                   key="Label_UI_VeylDecomposeItem_Decompose", size=14)]),
        node("Empty", (0, 0), [], [label("Text", (0, 0), 400, 26, 3, 15, key="Label_UI_VeylDecomposeItem_Empty",
                                         colour="#a0a0a0ff")], active=False)]}

# ---- the screen ------------------------------------------------------------------------------------------------------
VD = "Menu_Custom_VeylDecompose"
VDC = "UI_Custom_VeylDecompose"
decompose = {"name": VD, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": VDC, "fields": {
        "scrollView": ref(VD + "/List"), "parent": ref(VD + "/List/Grid"),
        "veylReleaesToolIcon": ref(VD + "/Tool/Icon", "UISprite"),
        "veylReleaseToolCount": ref(VD + "/Tool/Count", "UILabel"),
        "veylFrameCount": ref(VD + "/Frames", "UILabel")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#24203aff", look="White"),
                 label("Caption", (-330, 150), 220, 30, 2, 20, key="Label_Menu_Custom_VeylDecompose_Caption"),
                 label("Frames", (-330, 110), 220, 24, 2, 16),
                 node("Tool", (-330, 0), [], [
                     sprite("Plate", 200, 150, 1, (0, -10), look="Frame"),
                     label("Caption", (0, 48), 180, 20, 3, 13, key="Label_Menu_Custom_VeylDecompose_Tool"),
                     sprite("IconBg", 64, 64, 2, (-40, -10), look="icon_bg2"),
                     sprite("Icon", 56, 56, 3, (-40, -10), look="empty"),
                     label("Count", (45, -10), 80, 26, 3, 18)]),
                 list_view("List", (120, 0), ENTRY_W + 20, 400, "UIGrid", 1, ENTRY_W, ENTRY_H)]}

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (decompose, frame_item)]
# The login's veyl release tool (replies.json names its icon "vr").
bundles = [icon_bundle("vr", "Item", (240, 200, 120))]
with open(os.path.join(HERE, "..", "parts", "custom_veyl_decompose.json"), "w") as f:
    f.write('{"bundles": [\n  ' + ",\n  ".join(compact(b) for b in bundles) + '\n ],\n "player": {"resources": [\n  ' +
            ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
