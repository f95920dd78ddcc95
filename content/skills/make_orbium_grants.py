"""The orbiums a person can be given, one of every skill kind, from the one list below: the rewards the test game
server's present box holds under --orbium-gifts (content/fixtures/orbium_gifts.json, each received as an orbium row
of the player's, which the weapon's orbium slots take), and the icon bundles of the orbiums whose icon no other
content draws (content/parts/orbium_grants.json: a cut stone in the kind's own colour on a dark square).
The gifts' texts are the text table's keys 941000 (the message) and 941000 + orbium id (the name); the orbium's own
name is its "Orbium_Name_<id>" key.
Run from the repository root: python3 content/skills/make_orbium_grants.py"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")

# (skill kind, orbium id, the icon colour): the first orbium of each kind in the orbium-to-action table
# (game/model/cOrbiumActionTable.cpp). Kinds 0012 and 0013 are the barrier and the magic barrier; 1001, 1003 and
# 1004 the slow, protect and haste assists.
ORBIUM_KINDS = [
    ("0001", 10, "#60d070ff"), ("0002", 13, "#8050c0ff"), ("0003", 16, "#f0f0a0ff"), ("0004", 7, "#f0e040ff"),
    ("0005", 1, "#e05030ff"), ("0006", 4, "#70c0f0ff"), ("0007", 15, "#a02050ff"), ("0008", 17, "#50a030ff"),
    ("0009", 88, "#f0a0f0ff"), ("0010", 106, "#a07040ff"), ("0011", 111, "#709020ff"), ("0012", 20, "#c0c0d0ff"),
    ("0013", 116, "#9090f0ff"), ("1001", 21, "#4060a0ff"), ("1003", 22, "#d0a060ff"), ("1004", 23, "#f07050ff"),
]
GIFT_TEXTS = 941000  # the gifts' text keys (numbers, as gift rows give them): the message, then 941000 + orbium id
FIRST_GIFT = 41  # gift ids: past the world's gifts (11 to 15), gem gifts (21 to 30) and serial presents (31, 32)
ICON = "Assets/ABResources/Icon/Orbium/"


def icon_name(orbium):
    return "iOrbium%04d" % orbium


def drawn_elsewhere():
    """The icon bundles the other content already builds."""
    names = set()
    with open(os.path.join(ROOT, "content.json"), encoding="utf-8") as f:
        names.update(b["name"] for b in json.load(f)["bundles"])
    parts = os.path.join(ROOT, "parts")
    for name in sorted(os.listdir(parts)):
        if name.endswith(".json") and name != "orbium_grants.json":
            with open(os.path.join(parts, name), encoding="utf-8") as f:
                names.update(b["name"] for b in json.load(f).get("bundles", []))
    return names


def icon_bundle(orbium, colour, shader):
    name = icon_name(orbium)
    base = ICON + name
    return {"name": name, "version": 1, "assets": [
        {"path": base + ".prefab", "main": True, "prefab": {"components": [{"class": "UIAtlas", "fields": {
            "material": {"asset": base + ".mat"},
            "mSprites": [{"name": name, "x": 0, "y": 0, "width": 114, "height": 114}]}}]}},
        {"path": base + ".mat", "engineObject": {"class": "Material", "fields": {
            "m_Shader": {"asset": base + ".shader"},
            "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"asset": base + ".png"}}]]}}}},
        {"path": base + ".shader", "engineObject": {"class": "Shader", "fields": {"m_Script": shader}}},
        # The orbium's cut stone in its kind's colour on a dark square framed in that colour, as the roulette's
        # prize icons draw their kinds.
        {"path": base + ".png", "texture": {"image": {"size": [114, 114], "color": "#1c2430ff", "frame": colour,
                                                      "frameWidth": 6, "icon": "gem", "iconColor": colour}}}]}


def gift(n, orbium):
    return {"id": FIRST_GIFT + n, "item_id": orbium, "item_type": 4, "name": GIFT_TEXTS + orbium,
            "rarity": 2, "icon_background": 0, "count": 1, "level": 1, "composition_count": 0,
            "message": str(GIFT_TEXTS), "limited_time": "2027/01/31 00:00:00",
            "get_time": "2026/12/16 09:00:00", "received": False, "asset_bundle_name": icon_name(orbium)}


def main():
    with open(os.path.join(ROOT, "shaders", "GUI3D_AlphaBlendBack.shader"), encoding="utf-8") as f:
        shader = f.read()
    have = drawn_elsewhere()
    bundles = [icon_bundle(orbium, colour, shader) for _, orbium, colour in ORBIUM_KINDS
               if icon_name(orbium) not in have]
    with open(os.path.join(ROOT, "parts", "orbium_grants.json"), "w", encoding="utf-8") as f:
        f.write('{"bundles": [\n  ' + ",\n  ".join(json.dumps(b, ensure_ascii=False) for b in bundles) + "\n ]}\n")
    gifts = [gift(n, orbium) for n, (_, orbium, _) in enumerate(ORBIUM_KINDS)]
    with open(os.path.join(ROOT, "fixtures", "orbium_gifts.json"), "w", encoding="utf-8") as f:
        json.dump(gifts, f, indent=1)
        f.write("\n")


main()
