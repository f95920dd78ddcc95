#!/usr/bin/env python3
"""Writes the duel stage's clip-driven objects into content/parts/duel.json (run again after changing the tables
below; the rest of the file is left as it is). Run it after make_duel_sounds.py, which rebuilds the sound prefabs.

- Each effect manager prefab gets an effect demo for the player's L3 attack: a cDemoAnimNotClone on the cue model
  (models/duel/DuelSoundCue.gltf, clip "cue") whose clip starts its one entry, plays a common sound, sets the random
  range and plays a random one, and swaps the cue's material through an mbDuelMaterialChanger on the same object.
  The entry's effect is itself a cue whose clip asks its Eff_DemoAnimEffect to spawn a piece.
- The attack's sound prefab gets an audio source of its own, which its clip starts and stops by the clip's name.
- The "Duel" level gets "DuelStageLights": the sky, road, model-shine and sun behaviours on a cue whose clip selects
  their parameter sets. The sets keep the stage's look (end levels of 1, no turn), so the reference frames hold;
  the flow driver reads the selected set and the saved state."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = os.path.join(HERE, "..", "parts", "duel.json")
EFFECTS = "Assets/Fixdata/Duel/effect_prefab/"
CUE = "models/duel/DuelSoundCue.gltf"
ATTACK = "duel_attack_KaeloL3"
ATTACK_SE = "Assets/Fixdata/Duel/se_prefab/se_up001001001001001001_duel_attack_KaeloL3.prefab"
ENGINE_HUM = "Assets/ABResources/Sound/Se/Duel/se_duel_engine_hum.wav"

DEMO_EVENTS = [
    {"time": 0.3, "function": "ParticlePlay", "int": 0},
    {"time": 0.5, "function": "SePlay", "int": 1},          # DECIDE: "menu_decide"
    {"time": 0.7, "function": "SeRandomCount", "int": 1},
    {"time": 0.9, "function": "SeRandomPlay", "int": 3},    # CURSOR, the only one of a range of 1: "menu_select"
    {"time": 1.1, "function": "exchangeMaterial", "int": 0},
]
SPARK_EVENTS = [{"time": 0.2, "function": "ParticlePlay", "int": 0}]
SOURCE_EVENTS = [
    {"time": 0.8, "function": "playAudioSource", "data": "se_duel_engine_hum"},
    {"time": 1.3, "function": "stopAudioSource", "data": "se_duel_engine_hum"},
]
LIGHT_EVENTS = [
    {"time": 0.1, "function": "changeCelestialLight", "int": 1},
    {"time": 0.1, "function": "pushRoadLight"},
    {"time": 0.1, "function": "pushMaterialParameter"},
    {"time": 0.2, "function": "changeRoadLight", "int": 1},
    {"time": 0.2, "function": "changeMaterialParameter", "int": 1},
    {"time": 0.3, "function": "changeDirectionalLight", "int": 1},
    {"time": 1.4, "function": "popRoadLight"},
    {"time": 1.5, "function": "popMaterialParameter"},
    {"time": 1.6, "function": "resetCelestialColor"},
    {"time": 1.7, "function": "resetDirectionalLight"},
]


def cue(events, auto=False):
    return {"file": CUE, "playAutomatically": auto, "wrapMode": "Once", "events": {"cue": events}}


def fades(seconds):
    return [{"TimeRange": s, "StartVolume": 1, "EndVolume": 1} for s in seconds]


def effect_assets(manager):
    folder = EFFECTS + manager + "/"
    spark, piece = folder + "eff_demo_spark.prefab", folder + "eff_demo_spark_piece.prefab"
    mats = [folder + "Cue.mat", folder + "CueLit.mat"]
    demo = {"name": "demo_" + ATTACK, "model": cue(DEMO_EVENTS), "components": [
        {"class": "Tovrin1.Effect.cDemoAnimNotClone", "fields": {"m_Label": ATTACK, "m_Particle": [
            {"EffectObject": {"asset": spark}, "RootAttachName": "", "NodeAttachName": "", "EndTime": 1.2,
             "JustStart": False}]}},
        {"class": "Tovrin1.Duel.mbDuelMaterialChanger", "fields": {"m_Datas": [
            {"dummy": "cue lit", "TargetObjectName": "", "TargetMaterial": {"asset": mats[0]},
             "ChangeMaterial": {"asset": mats[1]}}]}}]}
    assets = [
        {"path": spark, "prefab": {"name": "eff_demo_spark", "model": cue(SPARK_EVENTS), "components": [
            {"class": "Eff_DemoAnimEffect", "fields": {"m_particle": [{"m_effectObject": {"asset": piece}}]}}]}},
        {"path": piece, "prefab": {"name": "eff_demo_spark_piece"}},
    ] + [{"path": m, "engineObject": {"class": "Material", "fields": {}}} for m in mats]
    return folder, demo, assets


def main():
    with open(PARTS, encoding="utf-8") as f:
        doc = json.load(f)
    for bundle in doc["bundles"]:
        assets = bundle["assets"]
        for asset in list(assets):
            path = asset["path"]
            if path.startswith(EFFECTS) and path.count("/") == EFFECTS.count("/") and "prefab" in asset and \
                    "Tovrin1.Duel.mbDuelEffectManager" in asset["prefab"].get("components", []):
                manager = os.path.splitext(os.path.basename(path))[0]
                folder, demo, extra = effect_assets(manager)
                assets[:] = [a for a in assets if not a["path"].startswith(folder)]
                asset["prefab"]["children"] = [demo]
                assets.extend(extra)
            if path == ATTACK_SE:
                prefab = asset["prefab"]
                prefab["model"]["events"]["cue"] = [e for e in prefab["model"]["events"]["cue"]
                                                    if e["function"] not in ("playAudioSource", "stopAudioSource")]
                prefab["model"]["events"]["cue"] += SOURCE_EVENTS
                prefab["components"] = [c for c in prefab["components"] if c.get("class") != "AudioSource"]
                prefab["components"].append({"class": "AudioSource", "fields": {"m_audioClip": {"asset": ENGINE_HUM},
                                                                                   "m_PlayOnAwake": False}})
                assets[:] = [a for a in assets if a["path"] != ENGINE_HUM]
                assets.append({"path": ENGINE_HUM, "tone": {"hz": 2390, "ms": 2000}})
    level = doc["player"]["levels"]["Duel"]
    level[:] = [o for o in level if o.get("name") != "DuelStageLights"]
    level.append({"name": "DuelStageLights", "model": cue(LIGHT_EVENTS, auto=True), "components": [
        {"class": "Tovrin1.Duel.mbDuelCelestialColor", "fields": {"m_Params": fades([0.4, 0.6])}},
        {"class": "Tovrin1.Duel.mbDuelRoadLight", "fields": {"m_Params": fades([0.4, 0.6])}},
        {"class": "Tovrin1.Duel.mbDuelModelColor", "fields": {"m_Params": fades([0.4, 0.6])}},
        {"class": "Tovrin1.Duel.mbDuelDirectionalLight", "fields": {"m_Params": [{"Angles": [0, 0, 0]}] * 2}}]})
    with open(PARTS, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
