#!/usr/bin/env python3
"""Writes the bundles of the chase bosses 019 to 032 that are built (content/parts/bossNNN.json), their animators
(content/boss/animators) and their stage tables (content/boss/tables).

Run from the repository root: python3 content/boss/make_bosses_019_032.py. The files it writes are generated: change
this script and run it again rather than editing them.

- Boss 019, the magic rider: a rider and a bike (tools/modelgen Boss019Models) on one animator, five clips in the
  behaviour's m_AudioClip (attack start, release, two spares, the hit), the bike's "body" and "body_core" parts its
  entity reads, and its tables (far attacks A and B; the near table moves only).
- Boss 021, the rider with the helicopter: rider, bike (tools/modelgen Boss021Models) and the helicopter with its
  muzzles and hull on their own animators, the sound body bo_010000, the Boss010_Type001 effects and projectile
  templates (the pyramid with its three stages), its tables.
- Boss 022, the sword speaker: its body (tools/modelgen Boss022Swordsman) on one animator, the sound body
  bo_011001 with its voice lines, the Boss011_Type001 effects and projectile templates, its tables with every
  BOSSVAR block inside its range.
- Boss 023, the thunder caster: its winged body (tools/modelgen Boss023Caster) on one animator, the sound body
  bo_004003, the Boss004_Type003 lasers, ring node and pillar templates, its tables.
- Bosses 024 and 025, the winged beasts: boss 023's winged body (tools/modelgen Boss023Caster) on their own
  animators, the sound body bo_012001 and the shared sound set bo_013001 (also 050's and 065's, in a
  bundle of its own), the Boss012_Type001 wing bomb (its travelling "bomb"),
  searchlights and laser (fading with Eff_EnemyEffFade), winds, slash, rush and mark, and the Boss013_Type001 wind
  wall, thunder lines (the striking ones with their collision), winds, slash, rush and mark; their tables (every
  attack; the BOSSVAR blocks in range).
- Boss 031, the storm caster: boss 023's winged body on its own animator, the sound body bo_004004, the
  Boss004_Type004 wind (fading), lasers, tornado (its "bomb" collision), whirlwind ring (its growing "anim" child) and
  the bomb it places, the magic circle and its loop; its tables (every attack; the wind's and ring's blocks in range).
- Boss 032, the horned beast: its body (tools/modelgen Boss032Behemoth) on one animator with the run state
  "Base Layer.Run_Natural" its running sound and foot sparks watch, the sound body bo_006003, the Boss006_Type003
  wave, pillar (its strike a "bomb" collision), hit zones, barriers (fading with Eff_EnemyEffFade), restart and foot
  spark, its tables (every attack A to F; the ring's, the rushes' and the barriers' BOSSVAR blocks in range).
- Boss 020, the second scorpion machine: boss 009's bundle made over for boss 020 (its own model with the "tail1"
  tail, the Boss005_Type004 effect folder, its tables), read from content/parts/boss009.json so that the two stay one
  shape.
"""

import copy
import json
import os

from boss_controllers import DRAWN, hurt_once, restart_param, restart_state, to_restart
from boss_effects import shock_ring

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOSS = "Assets/ABResources/Chase/Boss/"
TABLES = "Assets/ABResources/Chase/MapParts/Road/"



# The rider's driver (cPlayerBehaviour) sets these on the rider's animator every frame.
RIDER_DRIVER_PARAMS = [{"name": "Enable_Jump", "type": "trigger"}, {"name": "Enable_Slide", "type": "trigger"},
                       {"name": "Speed", "type": "float", "default": 0.0},
                       {"name": "Velocity", "type": "float", "default": 0.0}]



def write(rel, data):
    path = os.path.join(ROOT, rel)
    if rel.startswith("boss/animators/"):
        hurt_once(data)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def box(size, center=(0, 0, 0)):
    return {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": list(size), "m_Center": list(center)}}


def solid_box(size, center=(0, 0, 0)):
    """A boss control's own body box: solid, as the rider's sword meets a body through contacts only."""
    return {"class": "BoxCollider", "fields": {"m_IsTrigger": False, "m_Size": list(size), "m_Center": list(center)}}


def boss_body(size, position, name="bodycollision"):
    """A boss's body, where the rider's sword meets it: solid, on the enemy layer, on a body that the behaviour moves
    (a trigger meets no trigger, and the collision dispatch learns of a weapon through contacts only)."""
    return {"name": name, "layer": 10, "position": list(position),
            "components": [{"class": "BoxCollider", "fields": {"m_IsTrigger": False, "m_Size": list(size)}},
                           {"class": "Rigidbody", "fields": {"m_IsKinematic": True, "m_UseGravity": False}},
                           "cChaseCollision"]}


def tone(path, hz, ms):
    return {"path": path, "tone": {"hz": hz, "ms": ms}}


def tables(number, phases, params):
    """The boss-behaviour table and the stage parameters of boss `number` as assets of its bundle."""
    name = "%04d" % (100 + number)
    write("boss/tables/bossai%s.json" % name, {"m_Data": phases})
    write("boss/tables/StageParam%s.json" % name, {"m_Size": len(params), "m_Data": [
        {"m_Kind": k, "m_Value": v} for k, v in params]})
    return [
        {"path": TABLES + "BossAI/bossai%s.bytes" % name,
         "objectGraph": {"class": "cChaseBossEntryBinary", "file": "boss/tables/bossai%s.json" % name}},
        {"path": TABLES + "StageParam/StageParam%s.bytes" % name,
         "objectGraph": {"class": "cChaseStageParamsBinary", "file": "boss/tables/StageParam%s.json" % name}},
    ]


def phase(hp_rate, escape, far, near, far_interval=3.0, near_interval=2.5):
    return {"hpRate": hp_rate, "escape": escape, "farInterval": far_interval, "farDuration": 12.0,
            "farTable": [{"kind": k, "rate": r} for k, r in far], "nearInterval": near_interval,
            "nearDuration": 10.0, "nearTable": [{"kind": k, "rate": r} for k, r in near]}


def common_params(hp, speed, defense):
    """The rows every boss stage carries: its strength, the attack and deceleration kinds at the riders' values."""
    rows = [("BOSS_HP", hp), ("BOSS_SPEED", speed), ("BOSS_DEFENSE", defense), ("BOSS_ESCAPE", 60),
            ("BOSS_MAX_DISTANCE", 200), ("BOSS_ENERGY", 3), ("BOSS_PARTICLE", 3), ("BOSS_BORDER_LINE", 20),
            ("BOSS_SHIELD_RATE", 0), ("BOSS_DECELERATION_NC", 10)]
    rows += [("BOSS_ATTACK_" + k, 100) for k in ("A", "B", "NA", "NB", "NC")]
    rows += [("BOSS_DECELERATION_" + k, 10) for k in ("A", "B", "NA", "NB")]
    return rows


# ---- boss 019 ----

def boss019_animator():
    def to(state, parameter, mode="if"):
        return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}
    params = [{"name": "Attack01", "type": "trigger"}, {"name": "damage_left", "type": "bool", "default": False},
              {"name": "damage_right", "type": "bool", "default": False}, {"name": "Death_Left", "type": "trigger"},
              {"name": "Death_Right", "type": "trigger"}, restart_param("Chase_Restart_Enemy")]
    states = [
        {"name": "Run_Normal", "clip": "idle", "transitions": [
            to("Attack", "Attack01"), to("Hit", "damage_left"), to("Hit", "damage_right"),
            to("Death", "Death_Left"), to("Death", "Death_Right"), to_restart("Chase_Restart_Enemy")]},
        {"name": "Attack", "clip": "lean_left", "loop": False, "transitions": [
            to("Death", "Death_Left"), to("Death", "Death_Right"),
            {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]},
        {"name": "Hit", "clip": "lean_right", "loop": False, "transitions": [
            to("Death", "Death_Left"), to("Death", "Death_Right"),
            {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]},
        restart_state("Chase_Restart_Enemy", "jump"),
        {"name": "Death", "clip": "jump", "loop": False, "transitions": []},
    ]
    write("boss/animators/boss019_rider.json",
          {"parameters": params + RIDER_DRIVER_PARAMS, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


def boss019():
    boss019_animator()
    se = BOSS + "SE/bo_019001/"
    clips = ["se_chase_magic_rider_cast", "se_chase_magic_rider_release", "se_chase_magic_rider_spare1",
             "se_chase_magic_rider_spare2", "se_sword_hit_02"]
    tyre = {"file": "models/bosses/Boss001Tire.gltf"}
    bike_collision = lambda name, y: {"name": name, "position": [0, y, 0],
                                      "components": [box((0.6, 0.6, 1.6)), "cChaseCollision"]}
    prefab = {"name": "boss019", "children": [
        {"name": "control_boss019", "layer": 10,
         "components": [{"class": "cBoss019Behaviour",
                         "fields": {"m_AudioClip": [{"asset": se + c + ".wav"} for c in clips]}},
                        solid_box((1.0, 1.8, 2.0), (0, 0.9, 0)), "cChaseCollision"],
         "children": [
             {"name": "rider", "position": [0, 0.55, -0.15],
              "model": {"file": "models/bosses/Boss019Rider.gltf",
                        "animatorController": "boss/animators/boss019_rider.json"},
              "components": [{"class": "cPlayerBehaviour", "fields": {"m_IsHuman": True}}, "Eff_EnemyFade2"]},
             {"name": "bike",
              "model": {"file": "models/bosses/Boss019Bike.gltf",
                        "animatorController": "boss/animators/boss019_rider.json"},
              "components": ["cPlayerBehaviour", "Eff_EnemyFade2"],
              "children": [
                  {"name": "body", "children": [
                      {"name": "front_tire", "position": [0, 0.36, 0.72], "model": tyre},
                      {"name": "rear_tire", "position": [0, 0.36, -0.72], "model": tyre},
                      {"name": "body_core", "position": [0, 0.8, -0.7]}]},
                  bike_collision("bikecollisionU", 1.0), bike_collision("bikecollisionD", 0.3)]},
             {"name": "signal", "position": [0, 2.6, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [1.2, 0.02, 2.2],
             "model": {"file": "models/bosses/Boss001Spark.gltf"}}]}]}
    assets = [{"path": BOSS + "boss019.prefab", "main": True, "prefab": prefab}]
    assets += [tone(se + c + ".wav", 180 + 40 * i, 300) for i, c in enumerate(clips)]
    assets += tables(19, [
        phase(0.66, False, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 40), ("BOSS_MOVE_C", 100)],
              [("BOSS_MOVE_B", 100)]),
        phase(0.33, False, [("BOSS_ATTACK_A", 80), ("BOSS_ATTACK_B", 60)], [("BOSS_MOVE_B", 100)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 80), ("BOSS_ATTACK_B", 40)], [("BOSS_MOVE_C", 100)], 2.0, 2.0)],
        common_params(8000, 150, 100))
    write("parts/boss019.json", {"bundles": [{"name": "Chase_Boss019", "version": 3, "assets": assets}]})


# ---- boss 021 ----

SPARK = {"file": "models/bosses/Boss001Spark.gltf"}


def spark(scale):
    return {"name": "spark", "scale": list(scale), "model": SPARK}


def shot_collider(size):
    return {"name": "control_shot", "components": [box(size), "cChaseCollision"]}


def effect(folder, name, children):
    return {"path": folder + name + ".prefab", "prefab": {"name": name, "children": children}}


def boss021_animators():
    def to(state, parameter, mode="if"):
        return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}
    params = [{"name": n, "type": "trigger"} for n in ("Attack003", "Attack004", "Attack005", "Loop_Off", "Death")]
    params += [{"name": n, "type": "bool", "default": False}
               for n in ("Attack01", "Attack002", "Attack007", "damage_left", "damage_right")]
    params.append(restart_param("Chase_Restart_Enemy"))
    states = [
        {"name": "Run_Normal", "clip": "idle", "transitions": [
            to("Attack", "Attack004"), to("Attack", "Attack005"), to("Attack", "Attack003"),
            to("Hold", "Attack01"), to("Hold", "Attack002"), to("Spin", "Attack007"), to("Hit", "damage_left"),
            to("Hit", "damage_right"), to("Death", "Death"), to_restart("Chase_Restart_Enemy")]},
        {"name": "Attack", "clip": "lean_left", "loop": False, "transitions": [
            to("Death", "Death"), {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]},
        {"name": "Hold", "clip": "lean_right", "transitions": [
            to("Run_Normal", "Attack01", "ifNot"), to("Death", "Death")]},
        {"name": "Spin", "clip": "jump", "transitions": [to("Run_Normal", "Loop_Off"), to("Death", "Death")]},
        {"name": "Hit", "clip": "lean_right", "loop": False, "transitions": [
            to("Death", "Death"), {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]},
        restart_state("Chase_Restart_Enemy", "jump"),
        {"name": "Death", "clip": "jump", "loop": False, "transitions": []},
    ]
    write("boss/animators/boss021_rider.json",
          {"parameters": params + RIDER_DRIVER_PARAMS, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})
    heli_params = [{"name": n, "type": "trigger"}
                   for n in ("Attack001_heli", "Attack002_heli", "Attack003_heli", "Loop_Off")]
    heli_states = [
        {"name": "Hover", "clip": "hover", "transitions": [
            to("Dive", "Attack001_heli"), to("Dive", "Attack002_heli"), to("Dive", "Attack003_heli"),
            to("Away", "Loop_Off")]},
        {"name": "Dive", "clip": "dive", "loop": False, "transitions": [to("Away", "Loop_Off")]},
        {"name": "Away", "clip": "away", "loop": False, "transitions": []},
    ]
    write("boss/animators/boss021_heli.json", {"parameters": heli_params, "layers": [
        {"name": "Base Layer", "defaultState": "Hover", "states": heli_states}]})


BOSS021_SOUNDS = ["se_chase_haldor_engine_loop", "se_chase_haldor_magic_circle", "se_chase_dask_heli_loop",
                  "se_chase_dask_heli_rocket_shot", "se_chase_dask_heli_rocket_explosion", "se_chase_dask_pyramid",
                  "se_chase_dask_guide_shot", "se_chase_haldor_explosion_p_grenade", "se_chase_dask_heli_rush",
                  "se_chase_dask_heli_gun_loop", "se_chase_haldor_spin_loop", "se_chase_dask_lightning",
                  "se_sword_hit_02", "na_04_001_002_dask", "na_04_002_001_dask", "na_04_003_001_dask",
                  "na_07_001_001_dask", "na_07_002_001_dask"]


def sound_body(name, sounds):
    """The sound set prefab (a child with an AudioSource per sound id) and its generated clips."""
    folder = BOSS + "SE/" + name + "/"
    assets = [tone(folder + sound + ".wav", 160 + 23 * i, 800 if sound.endswith("_loop") else 300)
              for i, sound in enumerate(sounds)]
    assets.append({"path": BOSS + "SE/" + name + ".prefab", "prefab": {"name": name, "children": [
        {"name": sound, "components": [{"class": "AudioSource", "fields": {
            "m_audioClip": {"asset": folder + sound + ".wav"}}}]} for sound in sounds]}})
    return assets


def boss021():
    boss021_animators()
    tyre = {"file": "models/bosses/Boss001Tire.gltf"}
    bike_collision = lambda name, y: {"name": name, "position": [0, y, 0],
                                      "components": [box((0.6, 0.6, 1.6)), "cChaseCollision"]}
    animator = "boss/animators/boss021_rider.json"
    prefab = {"name": "boss021", "children": [
        {"name": "control_boss021", "layer": 10,
         "components": ["cBoss021Behaviour", solid_box((1.0, 1.8, 2.0), (0, 0.9, 0)), "cChaseCollision"],
         "children": [
             {"name": "rider", "position": [0, 0.55, -0.15],
              "model": {"file": "models/bosses/Boss021Rider.gltf", "animatorController": animator},
              "components": [{"class": "cPlayerBehaviour", "fields": {"m_IsHuman": True}}, "Eff_EnemyFade2"]},
             {"name": "bike", "model": {"file": "models/bosses/Boss021Bike.gltf", "animatorController": animator},
              "components": ["cPlayerBehaviour", "Eff_EnemyFade2"],
              "children": [
                  {"name": "bi_002_004_body", "children": [
                      {"name": "front_tire", "position": [0, 0.36, 0.72], "model": tyre},
                      {"name": "rear_tire", "position": [0, 0.36, -0.72], "model": tyre}]},
                  bike_collision("bikecollisionU", 1.0), bike_collision("bikecollisionD", 0.3)]},
             {"name": "emitter", "position": [0, 1.2, 0]},
             {"name": "effect", "position": [0, 1.0, 0.5]},
             {"name": "signal", "position": [0, 2.6, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [1.2, 0.02, 2.2], "model": SPARK}]}]}
    assets = [{"path": BOSS + "boss021.prefab", "main": True, "prefab": prefab}]
    assets += sound_body("bo_010000", BOSS021_SOUNDS)
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss010_Type001/"
    e = "Eff_Boss010_Type001_"
    assets += [
        effect(folder, e + "MuzzleSmoke_00", [spark((0.4, 0.4, 0.4))]),
        effect(folder, e + "NearRushAttack_00", [spark((3.0, 1.0, 3.0)), shot_collider((3.0, 2.0, 3.0))]),
        effect(folder, e + "MachineGun_MuzzleFlash_00", [spark((0.3, 0.3, 0.6))]),
        effect(folder, e + "SpinAttack_00", [{"name": "spin", "scale": [1.4, 0.2, 1.4], "model": SPARK,
                                              "components": ["Eff_EnemyEffFade"]}]),
        effect(folder, e + "SpinAttack_01", [{"name": "spin", "scale": [2.0, 0.3, 2.0], "model": SPARK,
                                              "components": ["Eff_EnemyEffFade"]},
                                             shot_collider((2.0, 1.5, 2.0))]),
        effect(folder, e + "RayBall_00", [{"name": "control", "children": [spark((0.5, 0.5, 0.5))]},
                                          shot_collider((0.5, 0.5, 0.5))]),
        effect(folder, e + "Bomb", [spark((1.2, 1.2, 1.2))]),
        effect(folder, e + "RayBallHit_00", [spark((0.9, 0.9, 0.9))]),
        effect(folder, e + "Pyramid_00", [{"name": "control", "children": [
            {"name": e + "Pyramid_00_start", "scale": [1.5, 2.0, 1.5], "model": SPARK},
            {"name": e + "Pyramid_01_loop", "scale": [1.6, 2.2, 1.6], "model": SPARK},
            {"name": e + "Pyramid_02_end", "scale": [1.2, 1.6, 1.2], "model": SPARK}]}]),
        effect(folder, e + "Mine_00", [spark((0.5, 0.5, 0.5)), shot_collider((0.6, 0.6, 0.6))]),
        effect(folder, e + "PlasmaGrenade_01", [spark((0.8, 0.4, 0.8)), shot_collider((0.8, 0.8, 0.8))]),
        effect(folder, e + "Heli", [{"name": "heli", "model": {"file": "models/bosses/Boss021Heli.gltf",
                                                               "animatorController": "boss/animators/boss021_heli.json"},
                                     "children": [{"name": "body", "position": [0, 3.0, 0], "children": [
                                         {"name": "muzzleR1", "position": [0.8, -0.4, 1.0]},
                                         {"name": "muzzleL1", "position": [-0.8, -0.4, 1.0]}]}]}]),
        effect(folder, e + "Rocket_00", [{"name": "control", "children": [spark((0.2, 0.2, 0.8))]},
                                         shot_collider((0.4, 0.4, 0.8))]),
        effect(folder, e + "RocketBurst_00", [spark((1.6, 0.6, 1.6)), shot_collider((1.6, 1.0, 1.6))]),
        effect(folder, e + "Hovering_00", [{"name": "control"}]),
        effect(folder, e + "DangerMarker_00", [spark((0.8, 0.05, 0.8))]),
        effect(folder, e + "MachineGun_00", [spark((0.3, 0.3, 0.3)), shot_collider((0.5, 0.5, 0.5))]),
    ]
    assets += tables(21, [
        phase(0.66, False, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 70), ("BOSS_ATTACK_C", 60)],
              [("BOSS_ATTACK_NA", 80), ("BOSS_MOVE_B", 100)]),
        phase(0.33, False, [("BOSS_ATTACK_B", 80), ("BOSS_ATTACK_C", 60)],
              [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 80), ("BOSS_ATTACK_C", 60)],
              [("BOSS_ATTACK_NC", 80), ("BOSS_ATTACK_NB", 60)], 2.0, 2.0)],
        common_params(9000, 150, 120) + [("BOSS_ATTACK_C", 100), ("BOSS_DECELERATION_C", 10)])
    write("parts/boss021.json", {"bundles": [{"name": "Chase_Boss021", "version": 3, "assets": assets}]})


# ---- boss 022 ----

BOSS022_SOUNDS = ["se_chase_malvekos_move_loop", "se_chase_malvekos_scratch_road", "se_chase_malvekos_shockwave_fire",
                  "se_chase_malvekos_white_smoke", "se_chase_malvekos_ice_pillar", "se_chase_malvekos_darkball",
                  "se_chase_malvekos_black_spot", "se_chase_malvekos_tornado_loop", "se_sword_hit_02",
                  "na_04_001_001_malvek", "na_04_002_001_malvek", "na_04_003_001_malvek", "na_04_004_001_malvek",
                  "na_04_005_001_malvek", "na_04_006_001_malvek", "na_04_006_002_malvek", "na_07_003_001_malvek",
                  "na_07_004_001_malvek"]


def boss022_animator():
    def to(state, parameter, mode="if"):
        return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}
    triggers = ["Attack001", "Attack003", "Attack004", "Attack005", "Damage", "Death"]
    params = [{"name": n, "type": "trigger"} for n in triggers]
    params += [{"name": "Attack002", "type": "bool", "default": False}, restart_param("Chase_Restart_Enemy")]
    states = [
        {"name": "Run_Normal", "clip": "idle", "transitions": [
            to("Strike", "Attack001"), to("Strike", "Attack003"), to("Strike", "Attack004"),
            to("Strike", "Attack005"), to("Dash", "Attack002"), to("Hit", "Damage"), to("Death", "Death"),
            to_restart("Chase_Restart_Enemy")]},
        {"name": "Strike", "clip": "lean_left", "loop": False, "transitions": [
            to("Death", "Death"), {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]},
        {"name": "Dash", "clip": "lean_left", "transitions": [to("Run_Normal", "Attack002", "ifNot"), to("Death", "Death")]},
        {"name": "Hit", "clip": "lean_left", "loop": False, "transitions": [
            to("Death", "Death"), {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]},
        restart_state("Chase_Restart_Enemy", "idle"),
        {"name": "Death", "clip": "jump", "loop": False, "transitions": []},
    ]
    write("boss/animators/boss022_swordsman.json",
          {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


def boss022():
    boss022_animator()
    prefab = {"name": "boss022", "children": [
        {"name": "control_boss022", "layer": 10, "components": ["cBoss022Behaviour"], "children": [
            {"name": "body", "model": {"file": "models/bosses/Boss022Swordsman.gltf",
                                       "animatorController": "boss/animators/boss022_swordsman.json"},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            boss_body((1.2, 2.2, 1.2), [0, 1.2, 0]),
            {"name": "hip", "position": [0, 1.1, 0]},
            {"name": "signal", "position": [0, 2.8, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [1.4, 0.02, 1.4], "model": SPARK}]}]}
    assets = [{"path": BOSS + "boss022.prefab", "main": True, "prefab": prefab}]
    assets += sound_body("bo_011001", BOSS022_SOUNDS)
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss011_Type001/"
    e = "Eff_Boss011_Type001_"
    control = lambda scale, *more: {"name": "control", "children": [spark(scale)] + list(more)}
    fading = lambda scale: {"name": "fade", "scale": list(scale), "model": SPARK, "components": ["Eff_EnemyEffFade"]}
    assets += [effect(folder, e + n, [spark(sc)]) for n, sc in (
        ("Attack_SwordLine_01", (2.0, 0.1, 0.3)), ("Attack_Swordshine_00", (0.6, 0.6, 0.6)),
        ("FarAttack2_Dash_00", (1.0, 0.4, 2.0)), ("FarAttack2_Kick_00", (0.8, 0.8, 0.8)),
        ("FarAttack3_Charge_00", (0.7, 0.7, 0.7)), ("FarAttack3_Shot_00", (0.5, 0.5, 1.2)),
        ("BackStep_00", (1.2, 0.3, 1.2)), ("Earth_Hand_00", (1.0, 2.0, 1.0)), ("Warp_00", (1.5, 2.5, 1.5)))]
    assets += [
        effect(folder, e + "FarAttack1_CrackFire_00", [spark((0.6, 0.3, 3.0)), shot_collider((0.8, 1.0, 3.0))]),
        effect(folder, e + "FarAttack2_Slash_00", [spark((2.5, 1.0, 0.3)), shot_collider((2.5, 1.5, 0.6))]),
        effect(folder, e + "FarAttack3_Bullet_00", [control((0.4, 0.4, 0.9)), shot_collider((0.5, 0.5, 0.9))]),
        effect(folder, e + "Attack_Blizzadrd", [spark((0.9, 1.2, 1.5)), shot_collider((0.9, 1.5, 1.5))]),
        effect(folder, e + "ball_00", [{"name": "Eff_Freeze_Bullet_04", "scale": [0.5, 0.5, 0.5], "model": SPARK},
                                       shot_collider((0.5, 0.5, 0.5))]),
        effect(folder, e + "Stain_00", [control((1.0, 0.02, 1.0)), fading((1.0, 0.02, 1.0))]),
        effect(folder, e + "Tornado_00", [control((0.8, 3.0, 0.8)), fading((0.8, 3.0, 0.8)),
                                          shot_collider((1.0, 3.0, 1.0))]),
    ]
    params = common_params(9000, 150, 120) + [("BOSS_ATTACK_C", 100), ("BOSS_DECELERATION_C", 10),
                                              ("BOSS_DECELERATION_NC", 10)]
    # The stage's boss variables: every block at a value inside its range (BOSSVAR_001 to _013), and 014 to 018
    # at 0 (this boss reads none of them).
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [12, 2, 3, 10, 10, 2.5, 10, 5, 3, 0.5, 1, 1, 1.5, 0, 0, 0, 0, 0], start=1)]
    assets += tables(22, [
        phase(0.66, False, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 60), ("BOSS_ATTACK_C", 60)],
              [("BOSS_ATTACK_NA", 80), ("BOSS_ATTACK_NB", 60)]),
        phase(0.33, False, [("BOSS_ATTACK_B", 80), ("BOSS_ATTACK_C", 60)],
              [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NC", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 80), ("BOSS_ATTACK_B", 60)],
              [("BOSS_ATTACK_NC", 80), ("BOSS_ATTACK_NA", 60)], 2.0, 2.0)], params)
    write("parts/boss022.json", {"bundles": [{"name": "Chase_Boss022", "version": 2, "assets": assets}]})


# ---- boss 023 ----

BOSS023_SOUNDS = ["se_chase_thunderstorm_move_loop", "se_chase_risky_laser_loop", "se_chase_thunderstorm_pillar",
                  "se_chase_thunderstorm_stream_loop", "se_chase_thunderstorm_spark_circle", "se_sword_hit_02",
                  "se_chase_thunderstorm_magic_cast"]


def boss023_animator():
    def to(state, parameter, mode="if"):
        return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}
    params = [{"name": n, "type": "trigger"} for n in ("Attack003", "Attack004", "Attack005", "Attack006", "Loop_Off")]
    params += [{"name": n, "type": "bool", "default": False} for n in ("Damage", "Death")]
    params.append(restart_param("Chase_Restart_Enemy"))
    states = [
        {"name": "Run_Normal", "clip": "fly", "transitions": [
            to("Cast", "Attack003"), to("Cast", "Attack004"), to("Cast", "Attack005"), to("Cast", "Attack006"),
            to("Hit", "Damage"), to("Death", "Death"), to_restart("Chase_Restart_Enemy")]},
        {"name": "Cast", "clip": "attack", "loop": False, "transitions": [
            to("Death", "Death"), {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]},
        {"name": "Hit", "clip": "attack", "loop": False, "transitions": [
            to("Death", "Death"), to("Run_Normal", "Damage", "ifNot")]},
        restart_state("Chase_Restart_Enemy", "fly"),
        {"name": "Death", "clip": "death", "loop": False, "transitions": []},
    ]
    write("boss/animators/boss023_caster.json",
          {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


def boss023():
    boss023_animator()
    prefab = {"name": "boss023", "children": [
        {"name": "control_boss023", "layer": 10, "components": ["cBoss023Behaviour"], "children": [
            {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss023Caster.gltf",
                                       "animatorController": "boss/animators/boss023_caster.json"},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            boss_body((1.6, 1.6, 1.6), [0, 1.6, 0]),
            {"name": "Hips", "position": [0, 1.6, 0]},
            {"name": "signal", "position": [0, 3.0, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.0, 0.02, 2.0], "model": SPARK}]}]}
    assets = [{"path": BOSS + "boss023.prefab", "main": True, "prefab": prefab}]
    assets += sound_body("bo_004003", BOSS023_SOUNDS)
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type003/"
    e = "Eff_Boss004_Type003_"
    assets += [
        effect(folder, e + "ThunderLaser_00", [spark((0.3, 0.3, 2.0))]),
        effect(folder, e + "ThunderLaser_01", [{"name": "laser", "scale": [0.6, 0.6, 12.0], "model": SPARK,
                                                "components": ["Eff_EnemyEffFade"]},
                                               shot_collider((0.8, 0.8, 24.0))]),
        effect(folder, e + "ThunderRing_00", [spark((0.8, 0.8, 0.2)), {"name": "bomb"},
                                              {"name": "link", "components": ["mbChaseResize"]},
                                              {"name": "linkCollider", "components": [
                                                  "mbChaseColliderResize", box((0.3, 0.3, 1.0)), "cChaseCollision"]},
                                              shot_collider((0.8, 0.8, 0.3))]),
        effect(folder, e + "ThunderPillar_00", [spark((0.6, 4.0, 0.6)), {"name": "bomb"},
                                                shot_collider((0.8, 4.0, 0.8))]),
    ]
    params = common_params(9000, 150, 120)
    # The stage's boss variables: the laser 2 s, three pillars at 1.5 times their speed, two servants, the ring at
    # its own speed.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [2, 2, 1.5, 0.7, 2, 1, 5, 1, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0], start=1)]
    assets += tables(23, [
        phase(0.66, False, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 60)], [("BOSS_ATTACK_NA", 80), ("BOSS_MOVE_B", 100)]),
        phase(0.33, False, [("BOSS_ATTACK_B", 80), ("BOSS_ATTACK_A", 60)],
              [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 80), ("BOSS_ATTACK_B", 60)],
              [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.0, 2.0)], params)
    write("parts/boss023.json", {"bundles": [{"name": "Chase_Boss023", "version": 3, "assets": assets}]})


# ---- bosses 024 and 025 ----

BOSS024_SOUNDS = ["se_chase_gryphon_atk_sign", "se_chase_gryphon_swoop", "se_chase_gryphon_claw", "se_sword_hit_02"]
# The sound set bo_013001, which bosses 025, 050 and 065 play from: one set in a bundle of its own, which their
# missions bring beside their boss's (a boss bundle each carrying a set under the same paths would leave the one
# that finished loading first in effect).
BO_013001_SOUNDS = ["se_chase_garuda_wallwind", "se_chase_garuda_atk_sign", "se_chase_garuda_swoop",
                    "se_chase_garuda_claw", "se_magic_cast", "se_chase_garuda_sign_loop",
                    "se_chase_garuda_lightning_loop", "se_sword_hit_02", "se_chase_garuda_rising",
                    "se_chase_simorgh_tornado_loop", "se_chase_simorgh_drain_loop", "se_chase_simorgh_bullet",
                    "se_chase_simorgh_recover", "se_chase_simorgh_miss", "se_magic_circle",
                    "se_chase_cindrel_pillar", "se_chase_cindrel_explosion", "se_chase_cindrel_atk_sign",
                    "se_chase_cindrel_swoop", "se_chase_cindrel_claw", "se_chase_cindrel_flame"]


def sound_set_013001():
    write("parts/boss_sound013001.json", {"bundles": [
        {"name": "Chase_BossSound013001", "version": 1, "assets": sound_body("bo_013001", BO_013001_SOUNDS)}]})


def winged_animator(number, bools, triggers):
    def to(state, parameter, mode="if"):
        return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}
    params = [{"name": n, "type": "bool", "default": False} for n in bools + ["damage", "death"]]
    params.append(restart_param("chase_restart_enemy"))
    params += [{"name": n, "type": "trigger"} for n in triggers]
    back = {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}
    states = [
        {"name": "Run_Normal", "clip": "fly", "transitions": [to("Death", "death")] +
         [to("Attack", n) for n in bools + triggers] +
         [to("Hit", "damage"), to_restart("chase_restart_enemy")]},
        {"name": "Attack", "clip": "attack", "loop": False, "transitions": [to("Death", "death"), back]},
        {"name": "Hit", "clip": "attack", "loop": False, "transitions": [
            to("Death", "death"), to("Run_Normal", "damage", "ifNot")]},
        restart_state("chase_restart_enemy", "fly"),
        {"name": "Death", "clip": "death", "loop": False, "transitions": []},
    ]
    write("boss/animators/boss%03d_winged.json" % number,
          {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


def winged_prefab(number):
    return {"name": "boss%03d" % number, "children": [
        {"name": "control_boss%03d" % number, "layer": 10, "components": ["cBoss%03dBehaviour" % number], "children": [
            {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss023Caster.gltf",
                                       "animatorController": "boss/animators/boss%03d_winged.json" % number},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            boss_body((1.8, 1.6, 1.8), [0, 1.6, 0]),
            {"name": "Hips", "position": [0, 1.6, 0]},
            {"name": "signal", "position": [0, 3.0, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.4, 0.02, 2.4], "model": SPARK}]}]}


def fading(name, scale):
    return {"name": name, "scale": list(scale), "model": SPARK, "components": ["Eff_EnemyEffFade"]}


def boss024():
    winged_animator(24, ["Attack001", "Attack002_bool", "Attack002_trigger", "Attack003", "Attack004"], [])
    assets = [{"path": BOSS + "boss024.prefab", "main": True, "prefab": winged_prefab(24)}]
    assets += sound_body("bo_012001", BOSS024_SOUNDS)
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type001/"
    e = "Eff_boss012_Type001_"
    assets += [
        effect(folder, e + "FarAttack1_wing_L_00", [spark((2.0, 0.2, 1.0))]),
        effect(folder, e + "FarAttack1_bomb", [{"name": "bomb", "children": [
            spark((0.8, 0.8, 0.8)), shot_collider((1.2, 1.2, 1.2))]}]),
        effect(folder, e + "FarAttack1_wind_00", [spark((2.0, 0.4, 2.0))]),
        effect(folder, e + "NearAttack1_wind_00", [spark((2.4, 0.3, 2.4))]),
        effect(folder, e + "Searchlight_00", [fading("light", (0.6, 0.6, 8.0))]),
        effect(folder, e + "Searchlight_01", [fading("light", (0.6, 0.6, 8.0))]),
        effect(folder, e + "Laser_00", [fading("laser", (0.4, 0.4, 30.0)), shot_collider((0.6, 0.6, 60.0))]),
        effect(folder, e + "NearAttack1_Slash_00", [spark((2.4, 0.4, 1.2)), shot_collider((3.0, 1.2, 2.0))]),
        effect(folder, "Eff_Boss012_Type001_NearRushAttack_00", [spark((1.6, 1.2, 3.0)),
                                                                 shot_collider((2.0, 1.6, 4.0))]),
        effect(folder, e + "NearAttack1_AttackMark_00", [spark((1.4, 0.02, 1.4))]),
    ]
    params = common_params(9500, 150, 120)
    # The stage's boss variables: feathers at 5, searchlights 5 s, a 2 s sweep over 40 degrees, the swoop held 2 s
    # at speed 10 with 1.5 s on the ground, the rush at 7 and 2 s back.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [5, 5, 2, 40, 2, 10, 7, 1.5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0], start=1)]
    # The mission that fields it gives 90 energy a pick-up, as the first boss mission does.
    params += [("GET_ENERGY", 90)]
    assets += tables(24, [
        phase(0.66, False, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 60)], [("BOSS_ATTACK_NA", 80), ("BOSS_MOVE_B", 100)]),
        phase(0.33, False, [("BOSS_ATTACK_B", 80), ("BOSS_ATTACK_A", 60)],
              [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 80), ("BOSS_ATTACK_B", 60)],
              [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.0, 2.0)], params)
    write("parts/boss024.json", {"bundles": [{"name": "Chase_Boss024", "version": 3, "assets": assets}]})


def boss025():
    winged_animator(25, ["Attack005", "Attack007"], ["Attack003", "Attack006"])
    assets = [{"path": BOSS + "boss025.prefab", "main": True, "prefab": winged_prefab(25)}]
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type001/"
    e = "Eff_Boss013_Type001_"
    line = lambda i, strike: effect(folder, e + "ThunderLine_0%d" % i, [fading("line", (0.2, 0.2, 16.0))] + (
        [{"name": "strike", "components": [box((0.6, 3.0, 32.0)), "cChaseCollision"]}] if strike else []))
    assets += [
        effect(folder, "Eff_boss013_Type001_NearAttack1_wind_00", [spark((2.4, 0.3, 2.4))]),
        line(0, True), line(1, False), line(2, False), line(3, False),
        effect(folder, e + "NearRushAttack_00", [spark((1.6, 1.2, 3.0)), shot_collider((2.0, 1.6, 4.0))]),
        effect(folder, "Eff_boss013_Type001_NearAttack1_Slash_00", [spark((2.4, 0.4, 1.2)),
                                                                    shot_collider((3.0, 1.2, 2.0))]),
        effect(folder, e + "FarAttack2_00", [spark((5.0, 2.0, 0.4)), shot_collider((6.0, 2.4, 1.0))]),
        effect(folder, "Eff_boss013_Type001_NearAttack1_AttackMark_00", [spark((1.4, 0.02, 1.4))]),
    ]
    params = common_params(10000, 150, 130)
    # The stage's boss variables: the wall at 5, the swoop held 2 s at speed 10 with 1.5 s down, two waves of 2 s
    # notices and strikes over fans 45 degrees apart with 3 s after, the rush at 7 and 2 s back.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [5, 2, 10, 1.5, 2, 45, 2, 2, 3, 7, 2, 0, 0, 0, 0, 0, 0, 0], start=1)]
    params += [("GET_ENERGY", 90)]  # the mission's pick-ups, as above
    assets += tables(25, [
        phase(0.66, False, [("BOSS_ATTACK_A", 100)], [("BOSS_ATTACK_NA", 80), ("BOSS_ATTACK_NB", 60)]),
        phase(0.33, False, [("BOSS_ATTACK_A", 100)], [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NC", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 100)], [("BOSS_ATTACK_NC", 80), ("BOSS_ATTACK_NA", 60)], 2.0, 2.0)],
        params)
    write("parts/boss025.json", {"bundles": [{"name": "Chase_Boss025", "version": 4, "assets": assets}]})


# ---- boss 031 ----

BOSS031_SOUNDS = ["se_chase_hurricane_strongwind_loop", "se_chase_hurricane_tornado_loop",
                  "se_chase_thunderstorm_move_loop", "se_chase_hurricane_shockwave",
                  "se_chase_thunderstorm_magic_cast", "se_sword_hit_02"]


def boss031():
    def to(state, parameter, mode="if"):
        return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}
    triggers = ["Attack003", "Attack004", "Attack006", "Attack007", "Attack008", "Loop_Off"]
    params = [{"name": n, "type": "trigger"} for n in triggers]
    params += [{"name": n, "type": "bool", "default": False} for n in ("Damage", "Death")]
    params.append(restart_param("Chase_Restart_Enemy"))
    states = [
        {"name": "Run_Normal", "clip": "fly", "transitions": [to("Cast", n) for n in triggers[:5]] + [
            to("Hit", "Damage"), to("Death", "Death"), to_restart("Chase_Restart_Enemy")]},
        {"name": "Cast", "clip": "attack", "loop": False, "transitions": [
            to("Death", "Death"), to("Run_Normal", "Loop_Off"), {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]},
        {"name": "Hit", "clip": "attack", "loop": False, "transitions": [
            to("Death", "Death"), to("Run_Normal", "Damage", "ifNot")]},
        restart_state("Chase_Restart_Enemy", "fly"),
        {"name": "Death", "clip": "death", "loop": False, "transitions": []},
    ]
    write("boss/animators/boss031_caster.json",
          {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})
    prefab = {"name": "boss031", "children": [
        {"name": "control_boss031", "layer": 10, "components": ["cBoss031Behaviour"], "children": [
            {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss023Caster.gltf",
                                       "animatorController": "boss/animators/boss031_caster.json"},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            boss_body((1.6, 1.6, 1.6), [0, 1.6, 0]),
            {"name": "Hips", "position": [0, 1.6, 0]},
            {"name": "signal", "position": [0, 3.0, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.0, 0.02, 2.0], "model": SPARK}]}]}
    assets = [{"path": BOSS + "boss031.prefab", "main": True, "prefab": prefab}]
    assets += sound_body("bo_004004", BOSS031_SOUNDS)
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type004/"
    e = "Eff_Boss004_Type004_"
    magic = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/"
    assets += [
        effect(folder, e + "wind_00", [fading("wind", (6.0, 0.2, 6.0))]),
        effect(folder, e + "Laser_00", [spark((0.3, 0.3, 2.0))]),
        effect(folder, e + "Laser_01", [fading("laser", (0.6, 0.6, 12.0)), shot_collider((0.8, 0.8, 24.0))]),
        effect(folder, e + "Tornado_00", [spark((1.0, 3.0, 1.0)), {"name": "bomb", "components": [
            box((1.2, 3.0, 1.2)), "cChaseCollision"]}]),
        # The whirlwind ring about the boss, its front on the ring's hit line (collision scale 1), fading out before
        # the ring's life of 3 s ends.
        shock_ring(folder + e + "whirlwind_00.prefab", 1.0, 3.0),
        effect(folder, e + "Bomb", [spark((0.8, 0.8, 0.8)), shot_collider((1.0, 1.0, 1.0))]),
        effect(magic, "Eff_EnemyMagicAria_Loop_00", [spark((2.0, 0.05, 2.0))]),
    ]
    params = common_params(9000, 150, 120)
    # The stage's boss variables: a 3.5 s laser, the tornado at 7, three servants 0.7 s apart, the ring at 5 with a
    # 3 s hold, the wind at 5 from sides 1 and 3 mostly.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [3.5, 7, 0.7, 3, 2, 1, 5, 1, 3, 5, 3, 0, 5, 40, 40, 10, 10, 0], start=1)]
    params += [("BOSS_ATTACK_C", 100), ("BOSS_DECELERATION_C", 10)]
    params += [("GET_ENERGY", 90)]  # the mission's pick-ups, as above
    assets += tables(31, [
        phase(0.66, False, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 60), ("BOSS_ATTACK_C", 60)],
              [("BOSS_ATTACK_NA", 80), ("BOSS_MOVE_B", 100)]),
        phase(0.33, False, [("BOSS_ATTACK_C", 80), ("BOSS_ATTACK_A", 60)],
              [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_B", 80), ("BOSS_ATTACK_C", 60)],
              [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.0, 2.0)], params)
    write("parts/boss031.json", {"bundles": [{"name": "Chase_Boss031", "version": 3, "assets": assets}]})


# ---- boss 032 ----

BOSS032_SOUNDS = ["se_chase_behemoth_run", "se_chase_behemoth_shockwave", "se_chase_tuskhulk_magic_cast",
                  "se_chase_humbaba_thunder", "se_chase_humbaba_roar", "se_chase_humbaba_barrier", "se_sword_hit_02"]


def boss032_animator():
    def to(state, parameter, mode="if"):
        return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}
    bools = ["Attack003", "Attack008", "Attack005", "Damage_Left", "Damage_Right", "Death", "Jump"]
    params = [{"name": n, "type": "bool", "default": False} for n in bools] + [restart_param("Chase_Restart_Enemy")]
    params += [{"name": n, "type": "trigger"} for n in ("Attack007", "Attack009")]
    back = {"to": "Run_Natural", "duration": 0.15, "exitTime": 0.9}
    states = [
        {"name": "Run_Natural", "clip": "run", "transitions": [
            to("Death", "Death"), to("Shock", "Attack003"), to("Cast", "Attack007"), to("Rush", "Attack008"),
            to("Swoop", "Attack005"), to("Cast", "Attack009"), to("Damage", "Damage_Left"),
            to("Damage", "Damage_Right"), to("Jump", "Jump"), to_restart("Chase_Restart_Enemy")]},
        {"name": "Shock", "clip": "rear", "loop": False, "transitions": [to("Death", "Death"), back]},
        {"name": "Cast", "clip": "rear", "loop": False, "transitions": [to("Death", "Death"), back]},
        {"name": "Rush", "clip": "run", "transitions": [to("Death", "Death"), to("Run_Natural", "Attack008", "ifNot")]},
        {"name": "Swoop", "clip": "rear", "loop": False, "transitions": [to("Death", "Death"), back]},
        {"name": "Damage", "clip": "rear", "loop": False, "transitions": [
            to("Death", "Death"), {"to": "Run_Natural", "duration": 0.1, "exitTime": 0.5}]},
        {"name": "Jump", "clip": "rear", "loop": False, "transitions": [to("Death", "Death"), back]},
        restart_state("Chase_Restart_Enemy", "run", "Run_Natural"),
        {"name": "Death", "clip": "slump", "loop": False, "transitions": []},
    ]
    write("boss/animators/boss032_beast.json",
          {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Natural", "states": states}]})


def boss032():
    boss032_animator()
    collision = lambda name, size, y: boss_body(size, [0, y, 0], name)
    prefab = {"name": "boss032", "children": [
        {"name": "control_boss032", "layer": 10, "components": ["cBoss032Behaviour"], "children": [
            {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss032Behemoth.gltf",
                                       "animatorController": "boss/animators/boss032_beast.json"},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            collision("bodycollision", (2.0, 2.4, 3.2), 1.6),
            collision("bikecollisionU", (2.0, 0.8, 3.2), 2.6),
            {"name": "signal", "position": [0, 3.6, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.6, 0.02, 3.6], "model": SPARK}]}]}
    assets = [{"path": BOSS + "boss032.prefab", "main": True, "prefab": prefab}]
    assets += sound_body("bo_006003", BOSS032_SOUNDS)
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type003/"
    e = "Eff_Boss006_Type003_"
    fading = lambda scale: {"name": "shell", "scale": list(scale), "model": SPARK, "components": ["Eff_EnemyEffFade"]}
    strike = {"name": "bomb", "position": [0, 2.0, 0], "components": [box((1.2, 4.0, 1.2)), "cChaseCollision"]}
    assets += [
        effect(folder, e + "Attack_00", [spark((4.0, 1.2, 0.6)), shot_collider((5.0, 1.2, 1.0))]),
        effect(folder, e + "ThunderPillar_00", [{"name": "pillar", "scale": [0.6, 4.0, 0.6], "model": SPARK,
                                                 "components": ["Eff_EnemyEffFade"]},
                                                {"name": "control", "children": [strike]}]),
        effect(folder, e + "HeadAttack_00", [spark((2.0, 1.5, 1.0)), shot_collider((2.4, 2.0, 2.0))]),
        effect(folder, e + "HeadAttack_01", [spark((1.2, 1.2, 2.4))]),
        effect(folder, e + "NearRollingAttack_00", [spark((3.0, 1.5, 3.0)), shot_collider((4.0, 2.0, 4.0))]),
        effect(folder, e + "Barrier_00", [fading((3.2, 3.2, 3.2))]),
        effect(folder, e + "MBarrier_00", [fading((3.4, 3.4, 3.4))]),
        effect(folder, e + "Restart_00", [spark((1.2, 1.2, 1.2))]),
        effect(folder, e + "FootSpark_Instance_00", [spark((0.6, 0.2, 0.6))]),
    ]
    params = common_params(14000, 150, 140)
    params += [("BOSS_ATTACK_" + k, 100) for k in ("C", "D")] + [("BOSS_DECELERATION_" + k, 10) for k in ("C", "D")]
    # The mission that fields it gives 90 energy a pick-up, as the first boss mission does.
    params += [("GET_ENERGY", 90)]
    # The stage's boss variables: the wave at 5 (speed 4), a ring of six pillars 0.25 s apart at radius 8 with a
    # 70 % slip of 8 s, three rushes at 5 with 2 s pauses, barriers of 10 s.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [5, 6, 0.25, 8, 5, 3, 2, 10, 10, 70, 8, 0, 0, 0, 0, 0, 0, 0], start=1)]
    assets += tables(32, [
        phase(0.66, False, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 70), ("BOSS_ATTACK_C", 70)],
              [("BOSS_ATTACK_D", 80), ("BOSS_MOVE_B", 100)]),
        phase(0.33, False, [("BOSS_ATTACK_E", 80), ("BOSS_ATTACK_C", 70), ("BOSS_ATTACK_B", 60)],
              [("BOSS_ATTACK_D", 80), ("BOSS_ATTACK_F", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_F", 80), ("BOSS_ATTACK_C", 70), ("BOSS_ATTACK_A", 60)],
              [("BOSS_ATTACK_D", 80), ("BOSS_ATTACK_B", 60)], 2.0, 2.0)], params)
    write("parts/boss032.json", {"bundles": [{"name": "Chase_Boss032", "version": 2, "assets": assets}]})


# ---- boss 020 ----

def retarget(node, old, new):
    """Every string of `node` with `old` replaced by `new`."""
    if isinstance(node, dict):
        return {k: retarget(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [retarget(v, old, new) for v in node]
    if isinstance(node, str):
        return node.replace(old, new)
    return node


def boss020():
    with open(os.path.join(ROOT, "parts/boss009.json")) as f:
        bundle = json.load(f)["bundles"][0]
    assets = []
    for asset in bundle["assets"]:
        path = asset["path"]
        if "/MapParts/" in path:
            continue  # boss 020's own tables below
        if "/Boss/SE/bo_005001" in path:
            continue  # the sound body is boss 009's: a mission of boss 020 brings Chase_Boss009 as well
        a = copy.deepcopy(asset)
        if path.endswith("boss009.prefab"):
            a = retarget(a, "boss009.prefab", "boss020.prefab")
            a = retarget(a, "control_boss009", "control_boss020")
            a = retarget(a, "cBoss009Behaviour", "cBoss020Behaviour")
            a = retarget(a, "Boss009Scorpion", "Boss020Scorpion")
            a["prefab"]["name"] = "boss020"
        # The shell's stand keeps its name: the explosive looks it up by "Eff_Boss003_Type001_Explosives_00".
        a = retarget(a, "Boss005_Type001/Eff_Boss005_Type001", "Boss005_Type004/Eff_Boss005_Type004")
        if "prefab" in a and a["prefab"].get("name", "").startswith("Eff_Boss005_Type001"):
            a["prefab"]["name"] = a["prefab"]["name"].replace("Type001", "Type004")
        assets.append(a)
    with open(os.path.join(ROOT, "boss/tables/bossai0109.json")) as f:
        phases = json.load(f)["m_Data"]
    with open(os.path.join(ROOT, "boss/tables/StageParam0109.json")) as f:
        params = [(p["m_Kind"], p["m_Value"]) for p in json.load(f)["m_Data"]]
    # Its stage parameters are its missions' own (Chase_BossStages): the enemies' bundle writes StageParam0120 for
    # the casters' stage.
    assets += [a for a in tables(20, phases, params) if not a["path"].endswith("/StageParam0120.bytes")]
    write("parts/boss020.json", {"bundles": [{"name": "Chase_Boss020", "version": 4, "assets": assets}]})


if __name__ == "__main__":
    boss019()
    boss020()
    boss021()
    boss022()
    boss023()
    boss024()
    boss025()
    sound_set_013001()
    boss031()
    boss032()
