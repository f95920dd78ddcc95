#!/usr/bin/env python3
# Writes content/parts/custom_veyl_campaign.json: a veyl composition campaign's page
# ("Prefabs/UI/Menu_Custom_VeylCompose_Campaign": the banner and the description in a clipped scroll view, the web
# page's button and the ways to the weapon's and the bike's veyl hubs), built with the customisation screens' own
# pieces (make_custom_content.py, which this runs first). Places here are the ones the customisation road test taps
# and its frame checks expect; change both together.
# Run from the repository root: python3 content/custom/make_custom_veyl_campaign.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from make_custom_content import UI, button, compact, label, node, ref, sprite  # noqa: E402

VC = "Menu_Custom_VeylCompose_Campaign"
VCC = "UI_Custom_VeylCompose_Campaign"
description = label("Description", (130, 50), 440, 40, 4, 16)
description["components"][0]["fields"].update({"mPivot": "Top", "mOverflow": "ResizeHeight"})
description["components"] += [{"class": "BoxCollider", "fields": {"m_Size": [880, 40, 1]}}, "UIDragScrollView"]
campaign = {"name": VC, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": VCC, "fields": {
        "scrollView": ref(VC + "/Detail"), "banner": ref(VC + "/Detail/Banner", "UISprite"),
        "detail": ref(VC + "/Detail/Description", "UILabel"),
        "detailCollider": ref(VC + "/Detail/Description", "BoxCollider"), "detailButton": ref(VC + "/Web")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#24203aff", look="White"),
        node("Detail", (0, 40), [{"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3,
                                                                 "mClipRange": [0, 0, 860, 260], "mClipSoftness": [4, 4]}},
                                 {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}}],
             [sprite("Banner", 300, 120, 3, (-250, 40), colour="#ffffffff", look="White"), description]),
        button("Web", (-300, -170), 200, 50, 2, VC, VCC, "onClick_Detail", key="Label_Menu_Custom_VeylCompose_Campaign_Web",
               size=15),
        button("Weapon", (0, -170), 240, 56, 2, VC, VCC, "onClick_ComposeWeapon",
               key="Label_Menu_Custom_VeylCompose_Campaign_Weapon", size=16),
        button("Bike", (270, -170), 240, 56, 2, VC, VCC, "onClick_ComposeBike",
               key="Label_Menu_Custom_VeylCompose_Campaign_Bike", size=16)]}

resources = [{"path": "Prefabs/UI/" + VC, "prefab": campaign}]
with open(os.path.join(HERE, "..", "parts", "custom_veyl_campaign.json"), "w") as f:
    f.write('{"player": {"resources": [\n  ' + ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
