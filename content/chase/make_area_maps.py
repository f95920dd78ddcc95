#!/usr/bin/env python3
"""Writes content/parts/chase_areas.json: the chase parts of every area after the harbour, one bundle per area
("Chase_m002" .. "Chase_m008", folders "Assets/ABResources/Chase/MapParts/BG/mAAA/00C/" for its three maps), which
the mission riding one of its maps brings with it (the harbour's "Chase_m001" comes with every chase).

An area's course is the harbour's: the same road part models with the same colliders, lights and gimmicks, and the
same middle backgrounds' places (the recorded play roads steer by them). What differs is what is drawn beside the
road and the light: each area's middle backgrounds are its own models (models/roadbg/*_BGnn.obj, written by
tools/modelgen after the area's look) and its base and tunnel light take the area's colours. The harbour's first map
in content/content.json is the pattern, read from there so the courses cannot drift apart."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
BG = "Assets/ABResources/Chase/MapParts/BG/"
PATTERN = BG + "m001/001/"
BUNDLE_VERSION = 1

# Each area's light, after the chapter it is named for: (base light colour, intensity, tunnel light colour).
LIGHTS = {
    2: ("#ffd9a0ff", 0.36, "#ffa040ff"),  # Dust Valley: low desert sun
    3: ("#d8f0ffff", 0.32, "#80d0ffff"),  # Glass Canyon: cold light off the glass
    4: ("#c8c8d8ff", 0.26, "#ff8040ff"),  # Iron Pass: overcast, furnace-lit tunnels
    5: ("#ffc890ff", 0.32, "#ffb366ff"),  # Convoy Road: evening
    6: ("#ffffffff", 0.32, "#ff6060ff"),  # Proving Grounds: flood-lit
    7: ("#b0a8ffff", 0.24, "#60f0ffff"),  # the first versus map: night
    8: ("#eef4ffff", 0.38, "#a0c0ffff"),  # the second versus map: snow
}


def pattern():
    """The harbour's first map: its assets with paths relative to the map's folder."""
    with open(os.path.join(CONTENT, "content.json")) as f:
        content = json.load(f)
    for bundle in content["bundles"]:
        if bundle["name"] == "Chase_m001":
            return [a for a in bundle["assets"] if a["path"].startswith(PATTERN)]
    raise SystemExit("content.json has no Chase_m001 bundle")


def area_asset(asset, area, folder):
    row = json.loads(json.dumps(asset))
    rel = asset["path"][len(PATTERN):]
    row["path"] = folder + rel
    if rel.startswith("mid/"):
        # The middle background's own model for the area: "Straight00_BG00.obj" becomes "Straight00_BG02.obj".
        model = row["model"]["file"]
        row["model"]["file"] = model.replace("_BG00.", "_BG%02d." % area)
        if not os.path.isfile(os.path.join(CONTENT, row["model"]["file"])):
            raise SystemExit("no middle background %s (run modelgen content/models)" % row["model"]["file"])
    elif rel == "setting.prefab":
        base, intensity, tunnel = LIGHTS[area]
        for child in row["prefab"]["children"]:
            fields = {"BaseLight": {"m_Color": base, "m_Intensity": intensity},
                      "TunnelLight": {"m_Color": tunnel}}.get(child["name"])
            if fields:
                child["components"][0]["fields"].update(fields)
    return row


def bundles():
    assets = pattern()
    out = []
    for area in sorted(LIGHTS):
        rows = []
        for condition in (1, 2, 3):
            folder = BG + "m%03d/%03d/" % (area, condition)
            rows += [area_asset(a, area, folder) for a in assets]
        out.append({"name": "Chase_m%03d" % area, "version": BUNDLE_VERSION, "assets": rows})
    return out


def main():
    with open(os.path.join(CONTENT, "parts", "chase_areas.json"), "w") as f:
        f.write("{\n \"bundles\": [\n")
        parts = []
        for b in bundles():
            parts.append("  {\"name\": \"%s\", \"version\": %d, \"assets\": [\n" % (b["name"], b["version"])
                         + ",\n".join("   " + json.dumps(a) for a in b["assets"]) + "\n  ]}")
        f.write(",\n".join(parts))
        f.write("\n ]\n}\n")


if __name__ == "__main__":
    main()
