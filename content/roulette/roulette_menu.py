"""The menus' objects inside the roulette scenes: "UI Root" as the UI kit's root with an event camera over the
roulette (depth-only clear, the kit's layer only, so nothing of it draws while everything is hidden), the menus'
message box (the one the common error dialog opens and the spin's request waits on), and the two screens the
reward roulette visits inside its scene, listed in the 2D registry `mbLoomObjects`: the gem shop "Menu_Shop_Jem"
and the reward detail "Menu_Mission_ClearRewardDetail". The screens are the menus' own prefabs (content/parts/
shop.json, content.json's message box) copied in place and hidden; the detail screen is a direct child of "UI Root",
where the material panel its cells open is made and removed.

Imported by make_roulette_content.py; run make_shop_content.py first (the screens are read from its part)."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = "UI Root"
SCREENS = ("Menu_Shop_Jem", "Menu_Mission_ClearRewardDetail")


def _resources(path):
    with open(path, encoding="utf-8") as f:
        return {r["path"]: r["prefab"] for r in json.load(f)["player"].get("resources", []) if "prefab" in r}


def _placed(prefab, name, active):
    """The prefab as an object under "UI Root": its object paths rewritten from the prefab's root to the scene's."""
    root = prefab["name"]
    text = json.dumps(prefab).replace('"%s/' % root, '"%s/%s/' % (ROOT, name)) \
                             .replace('"object": "%s"' % root, '"object": "%s/%s"' % (ROOT, name))
    obj = json.loads(text)
    obj["name"] = name
    if not active:
        obj["active"] = False
    return obj


def ui_root():
    menus = _resources(os.path.join(HERE, "..", "content.json"))
    menus.update(_resources(os.path.join(HERE, "..", "parts", "shop.json")))
    camera = {"name": "Camera", "layer": "UI", "components": [
        {"class": "Camera", "fields": {"m_ClearFlags": 3, "orthographic": True, "orthographic size": 1,
                                       "near clip plane": -10, "far clip plane": 10, "m_Depth": 120,
                                       "m_CullingMask": 32}},
        {"class": "UICamera", "fields": {"eventType": "UI_3D", "eventReceiverMask": 32}}]}
    # The box hides itself from its start; the screens stay hidden until a visit shows them.
    children = [camera, _placed(menus["Prefabs/UI/UI_MessageBox"], "MessageBox", True)]
    children += [_placed(menus["Prefabs/UI/" + name], name, False) for name in SCREENS]
    # The detail's list is clipped above the host's back arrow (anchor right, layout (773, 592)), so a tap on the
    # arrow never reaches a cell scrolled under it.
    for screen in children:
        if screen["name"] == "Menu_Mission_ClearRewardDetail":
            for part in screen["children"]:
                if part["name"] == "Rewards":
                    part["components"][0]["fields"].update(
                        {"mClipping": 3, "mClipRange": [0, 10, 900, 470], "mClipSoftness": [4, 4]})
    return {"name": ROOT, "layer": "UI", "components": [
        {"class": "UIRoot", "fields": {"scalingStyle": "FixedSize", "manualHeight": 640}},
        {"class": "LoomUtilScalableUIRoot", "fields": {"manualWidth": 960, "manualHeight": 640}},
        {"class": "Tovrin1.Duel.mbLoomObjects",
         "fields": {"m_Objects": [{"object": "%s/%s" % (ROOT, name)} for name in SCREENS]}}],
        "children": children}


# The paid roulettes' banners on the roulette menu (their rows' "asset_bundle_name", spelling kept): icon bundles of
# the same form as the prizes', one picture each.
BANNER_BUNDLES = [("iChargeRoutelle%04d" % n, "ChargeRoulette", rgb)
                  for n, rgb in ((101, (210, 80, 60)), (102, (80, 160, 90)), (103, (90, 90, 180)))]
