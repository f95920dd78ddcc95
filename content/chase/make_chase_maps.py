#!/usr/bin/env python3
"""Writes content/parts/chase_maps.json: the chase's course parts of every map, bundle "Chase_m001" (which the chase
scene's row of the access table brings to every chase), in the folders "Assets/ABResources/Chase/MapParts/BG/mAAA/00C/"
of area AAA's three maps: the harbour (m001) and the areas of the later chapters and modes (m002 .. m008).

Every map's course is the harbour's first map (harbour_map.json beside this script, one row per asset under the map's
folder): the same road part models with the same colliders, lights and gimmicks, and the middle backgrounds at the
same places (the recorded play roads steer by them). What an area changes is what is drawn beside the road and its
light: its middle backgrounds are its own models (models/roadbg/*_BGnn.obj, written by tools/modelgen after the
area's look) and its base and tunnel light take its colours; each map has its area's sky ("skybox.prefab") and a
reflection cube map in the sky's colours over the area's ground ("reflection.cubemap", which the riders' paint and
chrome show). All maps
share one bundle: a mission's download count is part of its timing, so an area of its own would cost every mission on
it a fetch more than the harbour's."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
BG = "Assets/ABResources/Chase/MapParts/BG/"
BUNDLE_VERSION = 8

# Each area's light, after the chapter it is named for: (base light colour, intensity, tunnel light colour); the
# harbour keeps the pattern's.
LIGHTS = {
    1: None,
    2: ("#ffd9a0ff", 0.36, "#ffa040ff"),  # Dust Valley: low desert sun
    3: ("#d8f0ffff", 0.32, "#80d0ffff"),  # Glass Canyon: cold light off the glass
    4: ("#c8c8d8ff", 0.26, "#ff8040ff"),  # Iron Pass: overcast, furnace-lit tunnels
    5: ("#ffc890ff", 0.32, "#ffb366ff"),  # Convoy Road: evening
    6: ("#ffffffff", 0.32, "#ff6060ff"),  # Proving Grounds: flood-lit
    7: ("#b0a8ffff", 0.24, "#60f0ffff"),  # the first versus map: night
    8: ("#eef4ffff", 0.38, "#a0c0ffff"),  # the second versus map: snow
}


# Each area's reflection: (zenith, horizon, ground). The sky's two are its dome's (tools/modelgen SkyLooks); the
# ground is the area's road and land as a rider's paint would mirror it.
REFLECTIONS = {
    1: ("#4d85dbff", "#b8d6f2ff", "#3a3a42ff"),  # harbour: blue sky over the asphalt
    2: ("#9e99b8ff", "#f5d194ff", "#8a7050ff"),  # Dust Valley: sand
    3: ("#80bde6ff", "#dbf2faff", "#6a8090ff"),  # Glass Canyon: glass and rock
    4: ("#616673ff", "#9e9ea3ff", "#303036ff"),  # Iron Pass: overcast over iron
    5: ("#5c4d8cff", "#faa880ff", "#40343cff"),  # Convoy Road: evening
    6: ("#99a8bdff", "#e6e6e0ff", "#505058ff"),  # Proving Grounds
    7: ("#0a0a1fff", "#3d2e66ff", "#101018ff"),  # night
    8: ("#a3b8d6ff", "#ebf0faff", "#c8d0dcff"),  # snow
}


def reflection_asset(area, folder):
    """The map's reflection ("reflection.cubemap", which the game's map model loads for the riders' reflective
    materials): a 32 x 32 cube of the area's sky fading to its horizon and its ground."""
    sky, horizon, ground = REFLECTIONS[area]
    return {"path": folder + "reflection.cubemap",
            "cubemap": {"size": 32, "sky": sky, "horizon": horizon, "ground": ground}}


def pattern():
    with open(os.path.join(HERE, "harbour_map.json")) as f:
        return json.load(f)


def map_asset(row, area, folder):
    asset = {"path": folder + row["part"]}
    asset.update(json.loads(json.dumps({k: v for k, v in row.items() if k != "part"})))
    if area == 1:
        return asset
    if row["part"].startswith("mid/"):
        # The middle background's own model for the area: "Straight00_BG00.obj" becomes "Straight00_BG02.obj".
        asset["model"]["file"] = asset["model"]["file"].replace("_BG00.", "_BG%02d." % area)
        if not os.path.isfile(os.path.join(CONTENT, asset["model"]["file"])):
            raise SystemExit("no middle background %s (run modelgen content/models)" % asset["model"]["file"])
    elif row["part"] == "setting.prefab":
        base, intensity, tunnel = LIGHTS[area]
        for child in asset["prefab"]["children"]:
            fields = {"BaseLight": {"m_Color": base, "m_Intensity": intensity},
                      "TunnelLight": {"m_Color": tunnel}}.get(child["name"])
            if fields:
                child["components"][0]["fields"].update(fields)
    return asset


def sky_asset(area, folder):
    """The map's sky ("skybox.prefab", which the stage places and keeps over the rider): the area's dome
    (models/roadbg/Sky_BGnn.obj, written by tools/modelgen), unlit. It follows the rider across the ground only, never
    turning with the bike nor rising with a jump."""
    model = "models/roadbg/Sky_BG%02d.obj" % (0 if area == 1 else area)
    if not os.path.isfile(os.path.join(CONTENT, model)):
        raise SystemExit("no sky %s (run modelgen content/models)" % model)
    follow = {"m_LockX": True, "m_LockY": True, "m_LockZ": True, "m_LockPosX": False, "m_LockPosY": True,
              "m_LockPosZ": False, "m_Offset": [0, 0, 0]}
    return {"path": folder + "skybox.prefab",
            "prefab": {"name": "skybox", "components": [{"class": "cChaseShadow", "fields": follow}],
                       "children": [{"name": "dome", "model": {"file": model,
                                                              "shader": "shaders/Tavro_VertexColorUnlit.shader"}}]}}


def assets():
    rows = pattern()
    out = []
    for area in sorted(LIGHTS):
        for condition in (1, 2, 3):
            folder = BG + "m%03d/%03d/" % (area, condition)
            out += [map_asset(r, area, folder) for r in rows]
            out.append(sky_asset(area, folder))
            out.append(reflection_asset(area, folder))
    return out


def main():
    with open(os.path.join(CONTENT, "parts", "chase_maps.json"), "w") as f:
        f.write("{\n \"bundles\": [\n  {\"name\": \"Chase_m001\", \"version\": %d, \"assets\": [\n" % BUNDLE_VERSION)
        f.write(",\n".join("   " + json.dumps(a) for a in assets()))
        f.write("\n  ]}\n ]\n}\n")


if __name__ == "__main__":
    main()
