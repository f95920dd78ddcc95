#!/usr/bin/env python3
"""Generates the enemies' and projectiles' content: the saucer models (glTF, with their clips), the saucers'
animator, and content/parts/enemies.json (enemy prefabs 001 to 003, the saucers' sound prefab, the hit and fade
effects and every projectile template the built classes load, each with a "control" child and colliders where it
hurts). Run from the repository root: python3 content/enemies/make_enemies.py"""

import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from gltf_buffer import GltfBuffer  # noqa: E402  the models' buffer, shared with the other generators
import enemy_shapes  # noqa: E402  the enemies' shaped bodies
import entry_targets  # noqa: E402  the enemies' target lists in a table of their own

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
CH = "Assets/ABResources/Chase/"
NE = CH + "Effect/Enemy/NormalEnemy/"
BOSS = CH + "Effect/Enemy/Boss/"

# ---- the saucer model: a disc body under "Hips", the mark node "S_body" on it ----

def saucer_gltf(num, body_name, colour):
    times_loop = [0.0, 0.5, 1.0]
    times_once = [0.0, 0.25, 0.5]
    buf = GltfBuffer()
    # The saucer's shape (enemy_shapes.py) in the bounds of the flat box it was.
    mesh, materials = enemy_shapes.shaped_mesh(buf, num, colour, (0.6, 0.2, 0.6))
    clips = {
        "idle": (times_loop, [(0, 0, 0), (0, 0.1, 0), (0, 0, 0)]),
        "attack001": (times_once, [(0, 0, 0), (0, 0, -0.3), (0, 0, 0)]),
        "attack002": (times_once, [(0, 0, 0), (0, 0.3, 0), (0, 0, 0)]),
        "Attack003": (times_once, [(0, 0, 0), (0.2, 0, 0), (0, 0, 0)]),
        "damage": (times_once, [(0, 0, 0), (0, -0.15, 0.1), (0, 0, 0)]),
        "death": (times_once, [(0, 0, 0), (0, -0.3, 0), (0, -0.6, 0)]),
    }
    animations = buf.translation_clips(clips, 1)  # the hips
    return {
        "asset": {"version": "2.0", "generator": "make_enemies.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [
            {"name": "model", "children": [1]},
            {"name": "Hips", "children": [2]},
            {"name": body_name, "mesh": 0, "children": [3], **enemy_shapes.drawn_larger(0.2)},
            {"name": "S_body", "translation": [0, 0.3, 0]},
        ],
        "meshes": [mesh],
        "materials": materials,
        "animations": animations,
        **buf.fields(),
    }


ANIMATOR = {
    "parameters": [
        {"name": "death", "type": "bool"}, {"name": "damage", "type": "bool"},
        {"name": "attack001", "type": "bool"}, {"name": "attack002", "type": "trigger"},
        {"name": "Attack003", "type": "bool"}, {"name": "Attack004", "type": "bool"},
    ],
    "layers": [{"name": "Base Layer", "defaultState": "Run", "states": [
        {"name": "Run", "clip": "idle", "transitions": [
            {"to": "Death", "duration": 0.1, "conditions": [{"parameter": "death", "mode": "if"}]},
            {"to": "Damage", "duration": 0.1, "conditions": [{"parameter": "damage", "mode": "if"}]},
            {"to": "Attack1", "duration": 0.1, "conditions": [{"parameter": "attack001", "mode": "if"}]},
            {"to": "Attack2", "duration": 0.1, "conditions": [{"parameter": "attack002", "mode": "if"}]},
            {"to": "Attack3", "duration": 0.1, "conditions": [{"parameter": "Attack003", "mode": "if"}]}]},
        {"name": "Damage", "clip": "damage", "loop": False, "transitions": [{"to": "Run", "duration": 0.1, "exitTime": 0.9}]},
        {"name": "Attack1", "clip": "attack001"},
        {"name": "Attack2", "clip": "attack002", "loop": False, "transitions": [{"to": "Run", "duration": 0.1, "exitTime": 0.9}]},
        {"name": "Attack3", "clip": "Attack003", "transitions": [
            {"to": "Run", "duration": 0.1, "conditions": [{"parameter": "Attack003", "mode": "ifNot"}]}]},
        {"name": "Death", "clip": "death", "loop": False},
    ]}],
}

SAUCERS = [("001", "en_001_001_body", [0.8, 0.8, 0.2]), ("002", "en_001_002_body", [0.3, 0.6, 0.9]),
           ("003", "en_001_003_body", [0.9, 0.4, 0.3])]
SE_IDS = {"se_appear": 660, "se_chase_saucer_run_loop": 180, "se_chase_saucer_charge": 520,
          "se_chase_saucer_thunder_bullet": 880, "se_chase_saucer_thunder": 820, "se_sword_hit_02": 1200}


def hurt_child(radius=0.5):
    return {"name": "col", "layer": 11, "components": [
        {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": radius}}, "cChaseCollision"]}


def effect(name, hurts=False, extra_children=None, fade=True):
    control = {"name": "control", "children": ([hurt_child()] if hurts else []) + (extra_children or [])}
    comps = ["Eff_EnemyEffFade"] if fade else []
    return {"name": name, "components": comps, "children": [control]}


def prefab_asset(path, desc):
    return {"path": path, "prefab": desc}


def enemy_prefab(num, body, clips):
    return {
        "name": "enemy" + num,
        "behaviours": ["mbChaseEnemy" + num],
        "children": [
            {"name": "control", "children": [
                {"name": "model", "model": {"file": "enemies/models/enemy%s.gltf" % num,
                                            "animatorController": "enemies/saucer_animator.json", "loop": ["idle"]}},
                # The body the player's weapon touches (the collision dispatch's enemy layer).
                {"name": "bodycollision", "layer": 10, "components": [
                    {"class": "SphereCollider", "fields": {"m_IsTrigger": False, "m_Radius": 0.8}}, "cChaseCollision"]},
                {"name": "attack", "layer": 11, "components": [
                    {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.6, "m_Enabled": False}},
                    "cChaseCollision"]}]},
            {"name": "dummy", "children": [{"name": body}]},
        ] + clips,
    }


def main():
    models = CONTENT / "enemies" / "models"
    models.mkdir(parents=True, exist_ok=True)
    for num, body, colour in SAUCERS:
        (models / ("enemy%s.gltf" % num)).write_text(json.dumps(saucer_gltf(num, body, colour), indent=1) + "\n")
    (CONTENT / "enemies" / "saucer_animator.json").write_text(json.dumps(ANIMATOR, indent=1) + "\n")

    se_root = CH + "Enemy/SE/"
    assets = []
    for sid, hz in SE_IDS.items():
        assets.append({"path": se_root + "en_001001/" + sid + ".wav", "tone": {"hz": hz, "ms": 200}})
    assets.append(prefab_asset(se_root + "en_001001.prefab", {
        "name": "en_001001",
        "children": [{"name": sid, "components": [
            {"class": "AudioSource", "fields": {"m_audioClip": {"asset": se_root + "en_001001/" + sid + ".wav"},
                                               "m_PlayOnAwake": False}}]} for sid in SE_IDS]}))
    # Enemy 003 plays from its clip list: charge, run loop, hit.
    clip003 = [{"name": "sound", "components": [{"class": "cChaseAudioClip", "fields": {"m_AudioClip": [
        {"asset": se_root + "en_001001/" + s + ".wav"}
        for s in ("se_chase_saucer_charge", "se_chase_saucer_run_loop", "se_sword_hit_02")]}}]}]
    for num, body, _ in SAUCERS:
        assets.append(prefab_asset(CH + "Enemy/enemy%s.prefab" % num,
                                   enemy_prefab(num, body, clip003 if num == "003" else [])))

    # The effects the enemies spawn, the hit flashes and the magic shot.
    for p in ["Effect/Hit/Eff_Hit_Demo_00.prefab", "Effect/Hit/Eff_KnockHit_Demo_00.prefab",
              "Effect/Hit/Eff_Hit_BigType_00.prefab", "Effect/Enemy/Eff_Enemy_in_00.prefab",
              "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeIn_S_00.prefab",
              "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeOut_S_00.prefab",
              "Effect/Enemy/NormalEnemy/ne001_001/Eff_ne001_001_ThunderBallStart_00.prefab",
              "Effect/Player/Magic/Attack/Eff_Fire_00.prefab",
              "Effect/MagicSet/Thunder/Eff_Thunder_Demo_00.prefab"]:
        assets.append(prefab_asset(CH + p, effect(Path(p).stem)))
    # The flash of a reflected shot, under the player: it goes by itself after half a second.
    reflect = effect("Eff_ReflectHit_00", fade=False)
    reflect["components"] = [{"class": "cChaseAutoKill", "fields": {"m_KillTime": 0.5}}]
    assets.append(prefab_asset(CH + "Effect/Hit/Eff_ReflectHit_00.prefab", reflect))
    # Every projectile template, hurting where its row has an attack record.
    templates = [
        (NE + "ne001_001/Eff_ne001_001_ThunderBall_00.prefab", True),
        (NE + "ne001_002/Eff_ne001_002_WheelThunder_00.prefab", True),
        (NE + "ne002_001/Eff_ne002_001_DestructMark_00.prefab", False),
        (NE + "ne002_001/Eff_ne002_001_Destruct_00.prefab", True),
        (NE + "ne004_001/Eff_ne004_001_Fire_00.prefab", True),
        (NE + "ne005_001/Eff_en005_001_Burst_01.prefab", False),
        (NE + "ne005_001/Eff_ne005_001_Destruct_02.prefab", True),
        (NE + "ne005_001/Eff_en005_001_Fire_00.prefab", True),
        (NE + "ne005_001/Eff_en005_001_BigBurst_02.prefab", True),
        (NE + "ne008_001/Eff_ne008_001_WarpIce_Warp_00.prefab", False),
        (NE + "ne008_001/Eff_ne008_001_WarpIce_Bullet_00.prefab", True),
        (NE + "ne008_001/Eff_ne008_001_WarpIce_Hit_00.prefab", False),
        (NE + "ne008_001/Eff_ne008_001_WarpIce_Warp_Later_00.prefab", False),
        (NE + "ne008_002/Eff_ne008_002_Warp_00.prefab", False),
        (NE + "ne008_002/Eff_ne008_002_Warp_01.prefab", False),
        (NE + "ne008_002/Eff_ne008_002_Fire_00.prefab", True),
        (NE + "ne008_002/Eff_ne008_002_Fire_ShootOut_00.prefab", False),
        (NE + "ne008_002/Eff_ne008_002_Fire_hit_00.prefab", False),
        (NE + "ne008_002/Eff_ne008_002_Rimefall_00.prefab", True),
        (NE + "ne008_002/Eff_ne008_002_Rimefall_01.prefab", True),
        (NE + "ne008_002/Eff_ne008_002_Rimefall_02.prefab", True),
        (BOSS + "Common000/Eff_Attck_00/Eff_TackleHit_00.prefab", True),
        (CH + "Effect/MagicSet/Freeze/Eff_Freeze_Bullet_00.prefab", False),
        (CH + "Effect/Enemy/Eff_Enemy_Behemoth_Attack_00.prefab", False),
        (BOSS + "Boss001_Type001/Thunder/Eff_Boss001_Type001_Thunder_Bullet_00.prefab", True),
        (BOSS + "Boss001_Type001/LaserDrum/Eff_Boss001_Type001_LaserDrum_00.prefab", True),
        (BOSS + "Boss001_Type001/Eff_Boss001_Type001_PlasmaGrenade_00.prefab", True),
        (BOSS + "Boss001_Type001/Eff_Boss001_Type001_PlasmaGrenade_01.prefab", True),
        (BOSS + "Boss001_Type001/Eff_Boss001_Type001_Mine_00.prefab", False),
        (BOSS + "Boss001_Type001/Eff_Boss001_Type001_ElectromagneticNet_00.prefab", True),
        (BOSS + "Boss001_Type002/Eff_Boss001_Type002_Mine_00.prefab", True),
        (BOSS + "Boss001_Type002/Eff_Boss001_Type002_DoubleLaserDrum_00.prefab", True),
        (BOSS + "Boss001_Type002/Eff_Boss001_Type002_ShockWave_00.prefab", True),
        (BOSS + "Boss001_Type002/Eff_Boss001_Type002_ThunderGrandSpark_00.prefab", True),
    ]
    # The riders' grenades carry no attack of their own: the burst where one lands does (the riders 024's throw at
    # the boss's place, which on a convoy is the escorted vehicle).
    for folder in ("ne009_001", "ne009_002"):
        templates += [(NE + folder + "/Eff_ne009_001_Boss_Mine_00.prefab", True),
                      (NE + folder + "/Eff_ne009_001_Explosives_Burst_00.prefab", folder == "ne009_001"),
                      (NE + folder + "/Eff_ne009_001_Grenadel_01.prefab", folder != "ne009_001")]
    templates.append((NE + "ne009_001/Eff_ne009_001_Boss_LaserDrum_00.prefab", True))
    for path, hurts in templates:
        extra = []
        name = Path(path).stem
        if name == "Eff_Freeze_Bullet_00" or name.endswith("Thunder_Bullet_00"):
            extra = [{"name": "Eff_Freeze_Bullet_Rotation_00"}]
        if name == "Eff_ne008_002_Rimefall_00":
            extra = [{"name": "bomb"}]
        if name == "Eff_ne008_002_Rimefall_02":
            extra = [{"name": "pos"}]
        assets.append(prefab_asset(path, effect(name, hurts, extra)))

    # Stage tables of the enemies' stage (mission0003 -> stage0003): its entry table (the five enemies with their
    # target lists, then boss 001) and its stage parameters: the course's own (as stage 1 has them, with a longer
    # time limit), the enemies' and boss 001's (as its own table has them).
    tables = CONTENT / "enemies" / "tables"
    tables.mkdir(parents=True, exist_ok=True)
    course = json.loads((CONTENT / "chase" / "tables" / "StageParam0001.json").read_text())["m_Data"]
    boss = json.loads((CONTENT / "boss" / "tables" / "StageParam0101.json").read_text())["m_Data"]
    params = [dict(p) for p in course if not p["m_Kind"].startswith("BOSS_")]
    for p in params:
        if p["m_Kind"] == "STAGE_TIME_LIMIT":
            p["m_Value"] = 150
    for num, hp, atk, defense, particle in (("001", 300, 40, 10, 3), ("002", 400, 60, 12, 4), ("003", 250, 50, 8, 3)):
        params += [{"m_Kind": "ENEMY_%s_HP" % num, "m_Value": hp},
                   {"m_Kind": "ENEMY_%s_ATTACK1" % num, "m_Value": atk},
                   {"m_Kind": "ENEMY_%s_DEFENSE" % num, "m_Value": defense},
                   {"m_Kind": "ENEMY_%s_PARTICLE" % num, "m_Value": particle}]
    params += [dict(p) for p in boss]
    (tables / "StageParam0003.json").write_text(json.dumps({"m_Size": len(params), "m_Data": params}, indent=1) + "\n")
    # Type 001 kind 01: distance, second lane, lifetime, speeds, pause, counted pauses, shot speed and scale
    # (hundredths and tenths as the kind reads them); type 002: the same without the scale, wheel scale last.
    entries = [{"m_ItemKind": "ENEMY_001_01", "m_X": 20, "m_Z": 6, "m_Delay": 0, "m_Target": 30,
                "m_Targets": [30, 40, 3000, 10, 10, 50, 2, 30, 10]},
               {"m_ItemKind": "ENEMY_001_02", "m_X": 0, "m_Z": 10, "m_Delay": 0, "m_Target": 303},
               {"m_ItemKind": "ENEMY_002_01", "m_X": 20, "m_Z": 14, "m_Delay": 0, "m_Target": 20,
                "m_Targets": [20, 30, 3000, 10, 10, 40, 2, 30]},
               {"m_ItemKind": "ENEMY_003_01", "m_X": 2, "m_Z": 18, "m_Delay": 0, "m_Target": 0},
               # 003 kind 02 right behind the ram: later, the course's jump part reaches it before its first pause ends.
               {"m_ItemKind": "ENEMY_003_02", "m_X": 1, "m_Z": 19, "m_Delay": 0, "m_Target": 104},
               {"m_ItemKind": "BOSS001", "m_X": 2, "m_Z": 0, "m_Delay": 0, "m_Target": 0}]
    listed = entry_targets.write(str(tables / "entry0003.json"), entries)
    (tables / "stage0003.json").write_text(json.dumps({
        "m_StageParam": "StageParam0003", "m_EntryNames": entry_targets.entry_names("entry0003", listed),
        "m_MapNames": ["map001"], "m_SetNames": [], "m_BossaiNames": ["bossai0101"]}, indent=1) + "\n")
    (tables / "mission0003.json").write_text(json.dumps({"m_StageNames": ["stage0003"]}, indent=1) + "\n")
    road = CH + "MapParts/Road/"
    for folder, name, cls in (("Mission", "mission0003", "cChaseMissionBinary"), ("Stage", "stage0003", "cChaseStageBinary"),
                              ("Entry", "entry0003", "cChaseMapEntryBinary"),
                              ("StageParam", "StageParam0003", "cChaseStageParamsBinary")) + (
                              (("Entry", "entry0003_targets", "cChaseMapEntryBinary"),) if listed else ()):
        assets.append({"path": road + folder + "/" + name + ".bytes",
                       "objectGraph": {"class": cls, "file": "enemies/tables/" + name + ".json"}})

    # The types on the common frame (004 and on), each with its stage.
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import enemy_types
    assets += enemy_types.assets(CONTENT)
    # The riders 024 and 025 and their swarm stage.
    import enemy_riders
    assets += enemy_riders.assets(CONTENT)
    # The casters, bombs, pairs and riders 028 to 047.
    import enemy_casters
    assets += enemy_casters.assets(CONTENT, {a["path"] for a in assets})
    # The types 052 on (their effects shared with the types above are written once).
    import enemy_first_family
    assets += enemy_first_family.assets(CONTENT, {a["path"] for a in assets})
    # The stage Dust Valley 4 rides (its mission file names it).
    import enemy_missions
    assets += enemy_missions.assets(CONTENT)

    # A mission file of the world's missions whose stage lies in another bundle (the boss stages', the convoys') is
    # that bundle's: the types' own stages of the same numbers keep their stage and entry tables, reached by name.
    elsewhere = set()
    for other in ("boss_missions.json", "escort.json"):
        for b in json.loads((CONTENT / "parts" / other).read_text())["bundles"]:
            elsewhere |= {a["path"] for a in b["assets"] if "/Mission/" in a["path"]}
    # The chase scene loads Chase_Boss001 and its shots beside this bundle on every stage, so the fades, the magic
    # aria and boss 001's projectile templates the enemies also fire are theirs: one copy of each path.
    for b in json.loads((CONTENT / "parts" / "boss.json").read_text())["bundles"]:
        if b["name"] in ("Chase_Boss001", "Chase_Boss001_Shots"):
            elsewhere |= {a["path"] for a in b["assets"]}
    assets = [a for a in assets if a["path"] not in elsewhere]

    part = {"bundles": [{"name": "Chase_Enemy", "version": 14, "assets": assets}]}
    out = CONTENT / "parts" / "enemies.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(part, indent=1) + "\n")


if __name__ == "__main__":
    main()
