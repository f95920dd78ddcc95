#!/usr/bin/env python3
"""Writes the duel situations' sound prefabs into content/parts/duel.json (run again after changing the table below;
the rest of the file is left as it is; make_duel_motions.py writes the situations' clips, the camera moves with
their events among them).

Sound prefabs: a situation with sounds names its sound prefab in its mbDuelSituationAssets (SePrefab), "se_" + the
situation's name under "se_prefab/" in the situation's bundle; each holds one mbSePlayerByAnimation whose timed list
plays a voice ("na_" clips go to the voice channel). The voices are our own tones, each at a pitch no other sound of
the duel uses, so the offline mix shows which one played."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = os.path.join(HERE, "..", "parts", "duel.json")
SITUATION = "Assets/Fixdata/Duel/situation_prefab/"
SE = "Assets/Fixdata/Duel/se_prefab/"
VOICE = "Assets/ABResources/Sound/Voice/Duel/"
SITUATION_ASSETS = "Tovrin1.Duel.mbDuelSituationAssets"

# bundle -> (situation name, voice clip name, tone Hz, start time in s, cue): the voice plays from the timed list;
# a cue (voice, Hz, time in s) is a second voice the sound prefab's own clip ("cue" of models/duel/DuelSoundCue.gltf,
# which has no mesh) plays through its event playSeByName.
SOUNDS = {
    "Duel_Situation_up001001001001001001_Common":
        ("up001001001001001001_mission_start_player", "na_kaelo_start", 1610, 0.4, None),
    "Duel_Situation_up001001001001001001_duel_attack_KaeloL3":
        ("up001001001001001001_duel_attack_KaeloL3", "na_kaelo_attack", 1870, 0.5, ("na_kaelo_cry", 2130, 1.5)),
}


def main():
    with open(PARTS, encoding="utf-8") as f:
        doc = json.load(f)
    for bundle in doc["bundles"]:
        assets = bundle["assets"]
        sound = SOUNDS.get(bundle["name"])
        assets[:] = [a for a in assets if not a["path"].startswith((SE, VOICE))]
        for asset in assets:
            if not asset["path"].startswith(SITUATION):
                continue
            name = os.path.splitext(os.path.basename(asset["path"]))[0]
            prefab = asset.setdefault("prefab", {"name": name})
            component = next((c for c in prefab.setdefault("components", []) if c.get("class") == SITUATION_ASSETS),
                             None)
            if component is None:
                component = {"class": SITUATION_ASSETS, "fields": {}}
                prefab["components"].append(component)
            fields = component.setdefault("fields", {})
            fields.pop("SePrefab", None)
            if sound and sound[0] == name:
                fields["SePrefab"] = {"asset": SE + "se_" + name + ".prefab"}
        if sound:
            situation, voice, hz, start, cue = sound
            clip = VOICE + voice + ".wav"
            assets.append({"path": clip, "tone": {"hz": hz, "ms": 400}})
            clips = [{"asset": clip}]
            prefab = {"name": "se_" + situation}
            if cue:
                cue_voice, cue_hz, cue_time = cue
                assets.append({"path": VOICE + cue_voice + ".wav", "tone": {"hz": cue_hz, "ms": 400}})
                clips.append({"asset": VOICE + cue_voice + ".wav"})
                prefab["model"] = {"file": "models/duel/DuelSoundCue.gltf", "playAutomatically": False,
                                   "wrapMode": "Once",
                                   "events": {"cue": [{"time": cue_time, "function": "playSeByName",
                                                       "data": cue_voice}]}}
            prefab["components"] = [{"class": "Tovrin1.Duel.mbSePlayerByAnimation", "fields": {
                "m_AudioClips": clips,
                "m_PlayDatas": [{"Clip": {"asset": clip}, "StartTime": start, "EndTime": 0, "isLoop": False}]}}]
            assets.append({"path": SE + "se_" + situation + ".prefab", "prefab": prefab})
    with open(PARTS, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
