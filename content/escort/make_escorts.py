#!/usr/bin/env python3
"""Generates the escort vehicles' content: the two vehicles' box models (glTF with their clips), the vehicles'
animators, and content/parts/escort.json (the bundle "Chase_Escort": vehicle001 and its variants 01 to 03,
vehicle002, the engine sound object vi_001 with its tones, the three smoke levels and the tail lamp, and the convoy
stages: mission0201 -> stage0201 -> entry0201 with ESCORT001, the swarms of riders 024 that throw at it and its goal
line, StageParam0201 with BOSSVAR_001 and the riders' parameters, bossai0201).
Run from the repository root: python3 content/escort/make_escorts.py"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from gltf_buffer import GltfBuffer, bounds  # noqa: E402  the models' buffer, shared with the other generators

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "enemies"))
import enemy_riders  # noqa: E402  the riders 024's parameters, as their own stages give them
import entry_targets  # noqa: E402  the enemies' target lists in a table of their own

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
CH = "Assets/ABResources/Chase/"
ESC = CH + "Escort/"
ROAD = CH + "MapParts/Road/"


def box(cx, cy, cz, sx, sy, sz):
    p = []
    for x in (-sx, sx):
        for y in (-sy, sy):
            for z in (-sz, sz):
                p.append((cx + x, cy + y, cz + z))
    idx = [0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3]
    return p, idx


def merge(boxes):
    pos, idx = [], []
    for p, i in boxes:
        base = len(pos)
        pos += p
        idx += [base + k for k in i]
    return pos, idx


# The truck of kind 001: a cab and a cargo box under "Hips"; its variants differ in colour and cargo height.
VEHICLE001 = [("vehicle001", [0.85, 0.75, 0.2], 0.9), ("vehicle001_01", [0.3, 0.7, 0.35], 1.1),
              ("vehicle001_02", [0.3, 0.5, 0.9], 1.3), ("vehicle001_03", [0.85, 0.35, 0.3], 0.7)]


def vehicle_gltf(colour, cargo, bike):
    if bike:
        # The bike of kind 002: a low body with two wheels, each its own node so the chase object turns them.
        body = merge([box(0, 0.7, 0, 0.35, 0.3, 1.0), box(0, 1.2, 0.2, 0.25, 0.25, 0.35)])
        wheel = box(0, 0, 0, 0.12, 0.4, 0.4)
    else:
        body = merge([box(0, 1.0, -1.2, 0.9, 0.8, 0.6), box(0, 0.5 + cargo, 0.6, 1.0, cargo, 1.4)])
        wheel = box(0, 0, 0, 0.2, 0.35, 0.35)
    buf = GltfBuffer()
    a_body = buf.accessor("<3f", body[0], 5126, "VEC3", bounds(body[0]))
    a_body_i = buf.accessor("<H", body[1], 5123, "SCALAR")
    a_wheel = buf.accessor("<3f", wheel[0], 5126, "VEC3", bounds(wheel[0]))
    a_wheel_i = buf.accessor("<H", wheel[1], 5123, "SCALAR")
    loop = [0.0, 0.5, 1.0]
    once = [0.0, 0.2, 0.4]
    clips = {
        "run": (loop, [(0, 0, 0), (0, 0.05, 0), (0, 0, 0)]),
        "damage": (once, [(0, 0, 0), (0, 0.25, 0), (0, 0, 0)]),
        "damage_left": (once, [(0, 0, 0), (-0.3, 0.1, 0), (0, 0, 0)]),
        "damage_right": (once, [(0, 0, 0), (0.3, 0.1, 0), (0, 0, 0)]),
        "death": (once, [(0, 0, 0), (0, -0.2, 0.3), (0, -0.4, 0.6)]),
    }
    animations = buf.translation_clips(clips, 1)  # the hips
    if bike:
        nodes = [
            {"name": "model", "children": [1]},
            {"name": "Hips", "children": [2]},
            {"name": "bi_002_004_body", "mesh": 0, "children": [3, 4, 5]},
            {"name": "front_tire", "mesh": 1, "translation": [0, 0.4, -0.9]},
            {"name": "rear_tire", "mesh": 1, "translation": [0, 0.4, 0.9]},
            {"name": "body_core", "translation": [0, 0.8, 1.0]},
        ]
    else:
        nodes = [
            {"name": "model", "children": [1]},
            {"name": "Hips", "children": [2]},
            {"name": "body", "mesh": 0, "children": [3, 4]},
            {"name": "wheel_f", "mesh": 1, "translation": [0, 0.35, -1.2]},
            {"name": "wheel_r", "mesh": 1, "translation": [0, 0.35, 1.3]},
        ]
    return {
        "asset": {"version": "2.0", "generator": "make_escorts.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": nodes,
        "meshes": [
            {"primitives": [{"attributes": {"POSITION": a_body}, "indices": a_body_i, "material": 0}]},
            {"primitives": [{"attributes": {"POSITION": a_wheel}, "indices": a_wheel_i, "material": 1}]},
        ],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": colour + [1.0]}},
                      {"pbrMetallicRoughness": {"baseColorFactor": [0.1, 0.1, 0.1, 1.0]}}],
        "animations": animations,
        **buf.fields(),
    }


def back(to, param):
    return {"to": to, "duration": 0.1, "conditions": [{"parameter": param, "mode": "if"}]}


# Kind 001 steers by "Direction" and shakes on "Damage_Vertical"; kind 002 turns to the side it was hit from and
# falls on "death".
ANIMATOR001 = {
    "parameters": [{"name": "Direction", "type": "float"}, {"name": "Damage_Vertical", "type": "bool"},
                   {"name": "Damage_Horizontal", "type": "bool"}],
    "layers": [{"name": "Base Layer", "defaultState": "Run", "states": [
        {"name": "Run", "clip": "run", "transitions": [back("Damage", "Damage_Vertical")]},
        {"name": "Damage", "clip": "damage", "loop": False, "transitions": [
            {"to": "Run", "duration": 0.1, "conditions": [{"parameter": "Damage_Vertical", "mode": "ifNot"}]}]},
    ]}],
}
ANIMATOR002 = {
    "parameters": [{"name": "damage_left", "type": "bool"}, {"name": "damage_right", "type": "bool"},
                   {"name": "death", "type": "bool"}, {"name": "Attack01", "type": "bool"}],
    "layers": [{"name": "Base Layer", "defaultState": "Run", "states": [
        {"name": "Run", "clip": "run", "transitions": [back("Death", "death"), back("DamageL", "damage_left"),
                                                       back("DamageR", "damage_right")]},
        {"name": "DamageL", "clip": "damage_left", "loop": False, "transitions": [
            back("Death", "death"),
            {"to": "Run", "duration": 0.1, "conditions": [{"parameter": "damage_left", "mode": "ifNot"}]}]},
        {"name": "DamageR", "clip": "damage_right", "loop": False, "transitions": [
            back("Death", "death"),
            {"to": "Run", "duration": 0.1, "conditions": [{"parameter": "damage_right", "mode": "ifNot"}]}]},
        {"name": "Death", "clip": "death", "loop": False},
    ]}],
}

SE001 = {"se_engine_loop": (150, 1000), "se_damage": (900, 200)}
SE002 = {"se_escort_bike_appear": (420, 400)}


def shadow():
    return {"name": "shadow", "components": ["cChaseShadow"], "children": [
        {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.0, 0.02, 3.0],
         "model": {"file": "models/bosses/Boss001Spark.gltf"}}]}


def vehicle_prefab(name, bike):
    behaviour = "mbChaseEscort002" if bike else "mbChaseEscort001"
    fields = {}
    if bike:
        fields = {"m_AudioClip": [{"asset": ESC + "SE/vi_002/se_escort_bike_appear.wav"}]}
    body_size = [1.0, 1.4, 2.4] if bike else [2.0, 2.4, 4.0]
    control = {
        "name": "control_escort",
        "layer": 10,
        "components": [{"class": behaviour, "fields": fields} if fields else behaviour,
                       {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": body_size,
                                                           "m_Center": [0, body_size[1] / 2, 0]}},
                       "cChaseCollision"],
        "children": [
            {"name": "model", "model": {"file": "escort/models/%s.gltf" % name,
                                        "animatorController": "escort/escort%s_animator.json" % ("002" if bike
                                                                                                  else "001"),
                                        "loop": ["run"]},
             "components": ["cChaseAudioClip"]},
            # The body the player's weapon touches (the collision dispatch's enemy layer).
            {"name": "bodycollision", "layer": 10, "components": [
                {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": body_size,
                                                    "m_Center": [0, body_size[1] / 2, 0]}}, "cChaseCollision"]},
            # The body the course's objects meet (the collision dispatch's escort case): on the player's layer with
            # a simulated body frozen on every axis, as the rider's bodies: the course's colliders are static, and
            # neither a static nor a kinematic body is paired with them.
            {"name": "escortcollision", "layer": 12, "components": [
                {"class": "BoxCollider", "fields": {"m_IsTrigger": False, "m_Size": body_size,
                                                    "m_Center": [0, body_size[1] / 2, 0]}},
                {"class": "Rigidbody", "fields": {"m_IsKinematic": False, "m_UseGravity": False,
                                                  "m_Constraints": 126}},
                {"class": "cChaseCollision", "fields": {"m_EscortTarget": True}}]},
            {"name": "signal", "position": [0, body_size[1] + 0.6, 0]},
        ],
    }
    return {"name": name, "children": [control, shadow()]}


def block_gltf(colour):
    pos, idx = box(0, 0, 0, 0.5, 0.5, 0.5)
    buf = GltfBuffer()
    a_pos = buf.accessor("<3f", pos, 5126, "VEC3", bounds(pos))
    a_idx = buf.accessor("<H", idx, 5123, "SCALAR")
    return {
        "asset": {"version": "2.0", "generator": "make_escorts.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "block", "mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": a_pos}, "indices": a_idx, "material": 0}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": colour + [1.0]}}],
        **buf.fields(),
    }


# The smoke of each level (lighter to darker grey) and the tail lamp.
BLOCKS = {"smoke1": [0.75, 0.75, 0.75], "smoke2": [0.45, 0.45, 0.45], "smoke3": [0.15, 0.15, 0.15],
          "taillamp": [1.0, 0.1, 0.1]}


def smoke(level):
    # Puffs over the vehicle: more and darker with each level.
    puffs = []
    for i in range(level * 2):
        puffs.append({"name": "puff%d" % i, "position": [0.5 * (i % 2) - 0.25, 2.4 + 0.5 * i, 0.8 - 0.3 * i],
                      "scale": [0.5 + 0.15 * level, 0.4 + 0.1 * level, 0.5 + 0.15 * level],
                      "model": {"file": "escort/models/smoke%d.gltf" % level}})
    return {"name": "Eff_VehicleCrash_LV%d_00" % level, "children": [{"name": "control", "children": puffs}]}


def tones(folder, table):
    out = []
    for sid, (hz, ms) in table.items():
        out.append({"path": ESC + "SE/%s/%s.wav" % (folder, sid), "tone": {"hz": hz, "ms": ms}})
    return out


def se_prefab(folder, table):
    return {"path": ESC + "SE/%s.prefab" % folder, "prefab": {"name": folder, "children": [
        {"name": sid, "components": [{"class": "AudioSource", "fields": {
            "m_audioClip": {"asset": ESC + "SE/%s/%s.wav" % (folder, sid)}, "m_PlayOnAwake": False}}]}
        for sid in table]}}


# The convoy stage: the escort in the boss's place, energy along the road, the hit blink of BOSSVAR_001 (also the
# vehicle's second of invincibility after a hit), and the parameters of the riders 024 that attack it (their own
# stages' values but their hit points).
CONVOY_PARAMS = ([("BOSS_HP", 6000), ("BOSS_SPEED", 150), ("BOSS_DEFENSE", 60), ("BOSS_ENERGY", 2),
                  ("BOSS_PARTICLE", 2), ("BOSS_BORDER_LINE", 20), ("BOSSVAR_001", 1.0), ("STAGE_TIME_LIMIT", 120)] +
                 [("ENEMY_024_" + k, v) for k, v in enemy_riders.RIDERS["024"]["params"].items() if k != "HP"] +
                 # Lighter than on their own stages: a strike of the sword brings a convoy's rider down.
                 [("ENEMY_024_HP", 90)])

# The course's steps (m_Z) of what the vehicle meets on its way to the goal: two swarms of riders 024 of kind 04 (they
# keep station a few metres ahead of the rider and throw grenades over it at the vehicle, one hit point a burst,
# until they are struck down; the stage lets five live at once), the second when the first has thrown a while; the
# goal line, within the course's first round (368 m, some 16 s). Left alone, the swarms bring the vehicle down in
# about 10 s; a rider who strikes the five down as they come brings it home with a hit point or two left. The stage
# lays no fence: a fence costs the vehicle a hit point no rider can save it, and with the bursts already in the air
# when their throwers fall, it left no margin.
CONVOY_SWARMS = ((8, (10, 20, 30)), (16, (10, 30)))
CONVOY_SWARM_TARGETS = [40, 100, 70]  # distance (tenths of a metre), approach time and throwing time (hundredths)
CONVOY_GOAL = 45

# The convoy stages by their escort, and the missions that ride them.
CONVOY_STAGES = {201: "ESCORT001", 202: "ESCORT002", 203: "ESCORT001_02"}
CONVOY_MISSIONS = {"mission0031": 202, "mission0032": 203}


def convoy_tables():
    # The stage reads the entries in the order of their steps.
    data = ([{"m_ItemKind": "ENERGY01", "m_X": 1 + (i % 3), "m_Z": 3 * (i + 1), "m_Delay": 0, "m_Target": -1}
             for i in range(12)] +
            [{"m_ItemKind": "ENEMY_024_04", "m_X": x, "m_Z": z, "m_Delay": 0, "m_Target": CONVOY_SWARM_TARGETS[0],
              "m_Targets": list(CONVOY_SWARM_TARGETS)} for z, lanes in CONVOY_SWARMS for x in lanes] +
            [{"m_ItemKind": "GOAL01", "m_X": 2, "m_Z": CONVOY_GOAL, "m_Delay": 0, "m_Target": -1}])

    def entry(kind):
        return {"m_Data": [{"m_ItemKind": kind, "m_X": 2, "m_Z": 0, "m_Delay": 0, "m_Target": 0}] +
                sorted(data, key=lambda e: e["m_Z"])}

    def stage(num, listed):
        # Every convoy stage shares the parameters and the moves of the first; only its escort differs.
        return {"m_StageParam": "StageParam0201", "m_EntryNames": entry_targets.entry_names("entry%04d" % num, listed),
                "m_MapNames": ["map001"], "m_SetNames": [], "m_BossaiNames": ["bossai0201"]}

    params = {"m_Size": len(CONVOY_PARAMS), "m_Data": [{"m_Kind": k, "m_Value": v} for k, v in CONVOY_PARAMS]}
    # Moves only: an escort has no attacks.
    bossai = {"m_Data": [{"hpRate": 0.0, "escape": False, "farInterval": 3.0, "farDuration": 12.0,
                          "farTable": [{"kind": "BOSS_MOVE_C", "rate": 100}], "nearInterval": 3.0,
                          "nearDuration": 12.0, "nearTable": [{"kind": "BOSS_MOVE_B", "rate": 100}]}]}
    tables = {
        "mission0201": {"m_StageNames": ["stage0201"]},
        # Glass Canyon 4 (the third chapter's convoy mission) rides the convoy stage: its access row brings this
        # bundle, whose mission file stands in for the enemies' one of that name.
        "mission0014": {"m_StageNames": ["stage0201"]},
    }
    # The convoy chapter's missions (their files are this bundle's alone): the escort bike on stage 202, the
    # second variant of the escort truck on stage 203, on the same course with the same swarms and goal.
    for mission, num in CONVOY_MISSIONS.items():
        tables[mission] = {"m_StageNames": ["stage%04d" % num]}
    for num, kind in CONVOY_STAGES.items():
        rows, targets = entry_targets.split(entry(kind)["m_Data"])
        tables["stage%04d" % num] = stage(num, bool(targets))
        tables["entry%04d" % num] = {"m_Data": rows}
        if targets:
            tables[entry_targets.targets_name("entry%04d" % num)] = {"m_Data": targets}
    tables["StageParam0201"] = params
    tables["bossai0201"] = bossai
    return tables


def main():
    models = CONTENT / "escort" / "models"
    models.mkdir(parents=True, exist_ok=True)
    for name, colour, cargo in VEHICLE001:
        (models / (name + ".gltf")).write_text(json.dumps(vehicle_gltf(colour, cargo, False), indent=1) + "\n")
    (models / "vehicle002.gltf").write_text(json.dumps(vehicle_gltf([0.6, 0.6, 0.65], 0, True), indent=1) + "\n")
    for name, colour in BLOCKS.items():
        (models / (name + ".gltf")).write_text(json.dumps(block_gltf(colour), indent=1) + "\n")
    (CONTENT / "escort" / "escort001_animator.json").write_text(json.dumps(ANIMATOR001, indent=1) + "\n")
    (CONTENT / "escort" / "escort002_animator.json").write_text(json.dumps(ANIMATOR002, indent=1) + "\n")

    assets = []
    for name, _, _ in VEHICLE001:
        assets.append({"path": ESC + name + ".prefab", "prefab": vehicle_prefab(name, False)})
    assets.append({"path": ESC + "vehicle002.prefab", "prefab": vehicle_prefab("vehicle002", True)})
    assets += tones("vi_001", SE001) + tones("vi_002", SE002)
    assets.append(se_prefab("vi_001", SE001))
    for level in (1, 2, 3):
        assets.append({"path": CH + "Effect/Escort/Vehicle/Eff_VehicleCrash_LV%d_00.prefab" % level,
                       "prefab": smoke(level)})
    assets.append({"path": CH + "Effect/EnemyBikeLight/Eff_Enemy_TailLamp_00.prefab", "prefab": {
        "name": "Eff_Enemy_TailLamp_00", "children": [
            {"name": "lamp", "scale": [1.2, 0.6, 0.3], "model": {"file": "escort/models/taillamp.gltf"}}]}})

    tables = convoy_tables()
    tables_dir = CONTENT / "escort" / "tables"
    tables_dir.mkdir(parents=True, exist_ok=True)
    kinds = {"mission": ("Mission", "cChaseMissionBinary"), "stage": ("Stage", "cChaseStageBinary"),
             "entry": ("Entry", "cChaseMapEntryBinary"), "StageParam": ("StageParam", "cChaseStageParamsBinary"),
             "bossai": ("BossAI", "cChaseBossEntryBinary")}
    for name, table in tables.items():
        (tables_dir / (name + ".json")).write_text(json.dumps(table, indent=1) + "\n")
        prefix = name.split("_")[0].rstrip("0123456789")
        folder, klass = kinds[prefix]
        assets.append({"path": ROAD + "%s/%s.bytes" % (folder, name),
                       "objectGraph": {"class": klass, "file": "escort/tables/%s.json" % name}})

    part = {"bundles": [{"name": "Chase_Escort", "version": 4, "assets": assets}]}
    out = CONTENT / "parts" / "escort.json"
    out.write_text(json.dumps(part, indent=1) + "\n")


if __name__ == "__main__":
    main()
