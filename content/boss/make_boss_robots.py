#!/usr/bin/env python3
"""Writes the content of bosses 010, 011 (the armed robots), 012, 013 (the behemoths), 014 (the runner) and 015 (the
fire demon):

  parts/boss010.json   bundle "Chase_Boss010": the prefabs boss010 and boss011 (behaviour on the control object with
                       its nine clips in m_AudioClip, the generated body with its animator, the body collision, the
                       shadow), the clips, the Boss005_Type001 effects the robots use that boss 009's bundle does not
                       carry (the field, the shock, the landing, the sweeping laser, the near laser) and their tables
  parts/boss012.json   bundles "Chase_Boss012" and "Chase_Boss013": each behemoth's prefab (the body's "Emitter",
                       the "signal" and "shadow" parts), its sound body (bo_006001, bo_006002), its effect set (Boss006_Type001 and
                       Type002: the shock, the rolling attack, the maelstrom with its collision, the restart, the
                       foot spark, 013's counter aura and regeneration) and projectile templates (the waves with their
                       collision, the comets with their "bomb" collision), the magic circle and the tables
  parts/boss015.json   bundle "Chase_Boss015": the fire demon's prefab (its "Hips", hands, signal and shadow), its
                       sound body bo_008001, the Boss008_Type001 effects and projectile templates and its tables
  parts/boss014.json   bundle "Chase_Boss014": the prefab boss014 ("Emitter" and "signal" parts), its sound body
                       bo_007001 and its tables
  parts/boss017.json   bundle "Chase_Boss017": the storm dragon's prefab, sound body bo_009001 and the Boss009_Type001
                       effects and projectile templates (the ray with its eight attach points, the bursts' "bomb")
  parts/boss018.json   bundle "Chase_Boss018": the drone flyer's prefab (the body's "Hips", "signal", "shadow", the four
                       anchors "posBelly", "posHandR", "posHandL", "Muzzle"), sound body bo_009002 and the
                       Boss009_Type002 effects and projectile templates (the bit muzzle with its six attach points,
                       the bursts' and the wave's "bomb", the sparks' and the laser's "fence", the ring's "anim")
  boss/animators/boss010_robot.json, boss012_behemoth.json, boss014_runner.json, boss015_demon.json,
  boss017_dragon.json, boss018_drone.json
  boss/tables/bossai01NN.json, StageParam01NN.json for 10 to 15 (013's with the counter's
  BOSSVAR_005 to 009: the weak type enabled)

The robots' machine-gun impact, thunder ring, side lasers and muzzle flash are the Boss005_Type001 templates of
"Chase_Boss009": a mission fighting 010 or 011 brings both bundles. Run from the repository root; the output is
the same every run.
"""

import json
import os

from boss_controllers import DRAWN, hurt_once, restart_param, restart_state, to_restart
from boss_effects import growth_clip, shock_ring

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EFF = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/Eff_Boss005_Type001_"
SPARK = "models/bosses/Boss001Spark.gltf"


def write(rel, data):
    path = os.path.join(ROOT, rel)
    if rel.startswith("boss/animators/"):
        hurt_once(data)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def tone(path, hz, ms):
    return {"path": path, "tone": {"hz": hz, "ms": ms}}


def shot_collider(size, center=(0, 0, 0)):
    return {"name": "control_shot",
            "components": [{"class": "BoxCollider",
                            "fields": {"m_IsTrigger": True, "m_Size": list(size), "m_Center": list(center)}},
                           "cChaseCollision"]}


def effect(name, scale, collider=None, lifetime=None):
    children = [{"name": "spark", "scale": list(scale), "model": {"file": SPARK}}]
    if collider is not None:
        children.append(collider)
    prefab = {"name": "Eff_Boss005_Type001_" + name, "children": children}
    if lifetime is not None:
        # The effect ends itself after its time, with the hit volume and any sound playing on it.
        prefab["components"] = [{"class": "cChaseAutoKill", "fields": {"m_KillTime": lifetime}}]
    return {"path": EFF + name + ".prefab", "prefab": prefab}


def shadow(scale):
    return {"name": "shadow", "components": ["cChaseShadow"],
            "children": [{"name": "shadowMesh", "position": [0, 0.02, 0], "scale": list(scale),
                          "model": {"file": SPARK}}]}


def body_collision(size, y):
    # The body the rider's sword meets: solid, on the enemy layer, and on a body that the behaviour moves (a
    # trigger meets no trigger, and the collision dispatch learns of a weapon through contacts only).
    return {"name": "bodycollision", "layer": 10, "position": [0, y, 0],
            "components": [{"class": "BoxCollider", "fields": {"m_IsTrigger": False, "m_Size": list(size)}},
                           {"class": "Rigidbody", "fields": {"m_IsKinematic": True, "m_UseGravity": False}},
                           "cChaseCollision"]}


def bool_param(name):
    return {"name": name, "type": "bool", "default": False}


def to(state, parameter, duration=0.1, mode="if"):
    return {"to": state, "duration": duration, "conditions": [{"parameter": parameter, "mode": mode}]}


# ---- the robots 010 and 011 ----

# The clip list of m_AudioClip by index: 1 the gun loop, 2 and 3 the rings' loops, 4 and 5 the field's loops, 7 the
# laser loop, 8 the hit and the near lasers' start; 0 and 6 are not played.
ROBOT_CLIPS = [("se_chase_robot_idle", 110, 300), ("se_chase_robot_gun_loop", 420, 600),
               ("se_chase_robot_ring_loop_a", 230, 700), ("se_chase_robot_ring_loop_b", 250, 700),
               ("se_chase_robot_field_loop_a", 90, 800), ("se_chase_robot_field_loop_b", 130, 800),
               ("se_chase_robot_step", 70, 200), ("se_chase_robot_laser_loop", 520, 800),
               ("se_sword_hit_02", 260, 300)]

# The lifetimes of the lasers (s); the side lasers of Chase_Boss009 that near attack A fires stand as long as the
# near laser.
LASER_TIME = 4.0
NEAR_LASER_TIME = 3.0

ROBOT_STATES = ["Attack001_Kamae_Loop", "Attack001_Shot_Loop", "Attack004", "Attack003", "Attack005_Left",
                "Attack005_Right", "Attack006"]


def robot_animator():
    params = [{"name": "Attack001_Kamae", "type": "float", "default": 0.0}]
    params += [bool_param(n) for n in ROBOT_STATES + ["Damage_Left", "Damage_Right", "Death"]]
    params.append(restart_param("Chase_Restart_Enemy"))
    run = {"name": "Run_Normal", "clip": "run",
           "transitions": [to("Death", "Death")] + [to("Attack_" + n, n) for n in ROBOT_STATES] +
                          [to("Damage", "Damage_Left", 0.05), to("Damage", "Damage_Right", 0.05),
                           to_restart("Chase_Restart_Enemy")]}
    states = [run]
    # Each attack's stance holds while its bool is set (the gun stance's bool stays set after attack A: the robot
    # keeps its guns up) and goes back to running when it is cleared.
    for n in ROBOT_STATES:
        states.append({"name": "Attack_" + n, "clip": "aim", "loop": False,
                       "transitions": [to("Death", "Death"), to("Run_Normal", n, 0.15, "ifNot")]})
    states.append({"name": "Damage", "clip": "aim", "loop": False,
                   "transitions": [to("Death", "Death"), {"to": "Run_Normal", "duration": 0.1, "exitTime": 0.5}]})
    states.append(restart_state("Chase_Restart_Enemy", "run"))
    states.append({"name": "Death", "clip": "fall", "loop": False, "transitions": []})
    return {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]}


def robot_prefab(number):
    n = "%03d" % number
    clips = [{"asset": "Assets/ABResources/Chase/Boss/SE/boss%s/%s.wav" % (n, c[0])} for c in ROBOT_CLIPS]
    return {"path": "Assets/ABResources/Chase/Boss/boss%s.prefab" % n, "main": number == 10,
            "prefab": {"name": "boss" + n, "children": [
                {"name": "control_boss" + n, "layer": 10,
                 "components": [{"class": "cBoss%sBehaviour" % n, "fields": {"m_AudioClip": clips}}],
                 "children": [
                     {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss%sRobot.gltf" % n,
                                                "animatorController": "boss/animators/boss010_robot.json"},
                      "components": ["Eff_EnemyFade2"]},
                     body_collision((2.2, 3.0, 1.6), 1.6)]},
                shadow((2.6, 0.02, 2.2))]}}


def tables(number, far, near, hp, defense, extra_params=()):
    n = "01%02d" % number
    params = [("BOSS_HP", hp), ("BOSS_SPEED", 150), ("BOSS_DEFENSE", defense), ("BOSS_ESCAPE", 60),
              ("BOSS_MAX_DISTANCE", 200), ("BOSS_ENERGY", 3), ("BOSS_PARTICLE", 3), ("BOSS_BORDER_LINE", 20),
              ("BOSS_SHIELD_RATE", 0)] + list(extra_params)
    write("boss/tables/StageParam%s.json" % n,
          {"m_Size": len(params), "m_Data": [{"m_Kind": k, "m_Value": v} for k, v in params]})

    def phase(rate, escape, far_kinds, near_kinds):
        return {"hpRate": rate, "escape": escape, "farInterval": 2.5, "farDuration": 12.0,
                "farTable": [{"kind": k, "rate": r} for k, r in far_kinds], "nearInterval": 2.0,
                "nearDuration": 10.0, "nearTable": [{"kind": k, "rate": r} for k, r in near_kinds]}

    # Every phase reaches each attack the boss has; the last one also runs away.
    write("boss/tables/bossai%s.json" % n,
          {"m_Data": [phase(0.66, False, far, near), phase(0.33, False, list(reversed(far)), near),
                      phase(0.0, True, far, list(reversed(near)))]})
    return [{"path": "Assets/ABResources/Chase/MapParts/Road/BossAI/bossai%s.bytes" % n,
             "objectGraph": {"class": "cChaseBossEntryBinary", "file": "boss/tables/bossai%s.json" % n}},
            {"path": "Assets/ABResources/Chase/MapParts/Road/StageParam/StageParam%s.bytes" % n,
             "objectGraph": {"class": "cChaseStageParamsBinary", "file": "boss/tables/StageParam%s.json" % n}}]


def robots():
    assets = [robot_prefab(10), robot_prefab(11)]
    for number in (10, 11):
        for i, (name, hz, ms) in enumerate(ROBOT_CLIPS):
            assets.append(tone("Assets/ABResources/Chase/Boss/SE/boss%03d/%s.wav" % (number, name),
                               hz + (number - 10) * 15, ms))
    assets += [effect("Electrified_00", (0.8, 0.8, 0.8)),
               effect("Electromagnetic_00", (4.0, 0.3, 4.0), shot_collider((4.0, 1.0, 4.0), (0, 0.5, 0))),
               effect("Landing_00", (1.0, 0.2, 1.0)),
               # The lasers end themselves: the boss leaves one standing at its attack's end. The sweeping laser
               # comes 1 s into its attack's 5 s and ends with the sweep; the near laser stands for 3 s.
               effect("LaserGun_00", (0.4, 0.4, 12.0), shot_collider((0.6, 0.6, 24.0), (0, 0, 12.0)), LASER_TIME),
               effect("NearLaser_00", (0.6, 0.3, 8.0), shot_collider((7.0, 0.6, 16.0), (0, 0.3, -8.0)),
                      NEAR_LASER_TIME)]
    far = [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 70), ("BOSS_ATTACK_C", 60), ("BOSS_ATTACK_D", 60),
           ("BOSS_MOVE_C", 100)]
    near = [("BOSS_ATTACK_NA", 80), ("BOSS_ATTACK_NB", 80), ("BOSS_MOVE_B", 100)]
    decel = [("BOSS_DECELERATION_C", 10), ("BOSS_DECELERATION_D", 10), ("BOSS_DECELERATION_NA", 10),
             ("BOSS_DECELERATION_NB", 10), ("BOSS_ATTACK_A", 100), ("BOSS_ATTACK_B", 100), ("BOSS_ATTACK_C", 60),
             ("BOSS_ATTACK_D", 100), ("BOSS_ATTACK_NA", 100), ("BOSS_ATTACK_NB", 100)]
    assets += tables(10, far, near, 10000, 130, decel)
    assets += tables(11, far, near, 11000, 140, decel)
    write("parts/boss010.json", {"bundles": [{"name": "Chase_Boss010", "version": 3, "assets": assets}]})
    write("boss/animators/boss010_robot.json", robot_animator())


# ---- the behemoths 012 and 013 ----

BEHEMOTH_STATES = ["Attack001", "Attack005", "Attack006_Storm", "Attack006", "Attack007", "Jump"]
# The magic aria these bosses (and 017) cast from is Chase_Boss001's, which the chase scene loads on every stage.


def behemoth_animator():
    damage = ["damage_left", "damage_right", "Damage_Left", "Damage_Right"]
    params = [bool_param(n) for n in BEHEMOTH_STATES + damage + ["death", "Death"]]
    params.append(restart_param("Chase_Restart_Enemy"))
    run = {"name": "Run_Natural", "clip": "run",
           "transitions": [to("Death", "death"), to("Death", "Death")] +
                          [to("Attack_" + n, n) for n in BEHEMOTH_STATES] +
                          [to("Damage", n, 0.05) for n in damage] + [to_restart("Chase_Restart_Enemy")]}
    states = [run]
    for n in BEHEMOTH_STATES:
        states.append({"name": "Attack_" + n, "clip": "rear", "loop": False,
                       "transitions": [to("Death", "death"), to("Death", "Death"),
                                       {"to": "Run_Natural", "duration": 0.15, "exitTime": 0.9}]})
    states.append({"name": "Damage", "clip": "rear", "loop": False,
                   "transitions": [to("Death", "death"), to("Death", "Death"),
                                   {"to": "Run_Natural", "duration": 0.1, "exitTime": 0.5}]})
    states.append(restart_state("Chase_Restart_Enemy", "run", "Run_Natural"))
    states.append({"name": "Death", "clip": "slump", "loop": False, "transitions": []})
    return {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Natural", "states": states}]}


def plain_effect(path, scale, collider=None, extra=()):
    name = path.rsplit("/", 1)[1][:-len(".prefab")]
    children = [{"name": "spark", "scale": list(scale), "model": {"file": SPARK}}]
    if collider is not None:
        children.append(collider)
    children += list(extra)
    return {"path": path, "prefab": {"name": name, "children": children}}


def comet(path):
    # The comet's blast is its "bomb" collision: the comet measures the player's near miss while it is on.
    bomb = {"name": "bomb", "position": [0, 0.5, 0],
            "components": [{"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": [1.6, 1.0, 1.6]}},
                           "cChaseCollision"]}
    return plain_effect(path, (1.0, 1.0, 1.0), None, [{"name": "control", "children": [bomb]}])


def behemoth(number, se_name, sounds, folder, files, spark):
    n = "%03d" % number
    eff = "Assets/ABResources/Chase/Effect/Enemy/Boss/%s/" % folder
    se = "Assets/ABResources/Chase/Boss/SE/" + se_name
    assets = [{"path": "Assets/ABResources/Chase/Boss/boss%s.prefab" % n, "main": True,
               "prefab": {"name": "boss" + n, "children": [
                   {"name": "control_boss" + n, "layer": 10, "components": ["cBoss%sBehaviour" % n],
                    "children": [
                        {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss%sBehemoth.gltf" % n,
                                                   "animatorController": "boss/animators/boss012_behemoth.json"},
                         "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
                        body_collision((2.0, 2.4, 3.2), 1.6),
                        {"name": "signal", "position": [0, 3.6, 0]}]},
                   shadow((2.6, 0.02, 3.6))]}}]
    assets += [tone("%s/%s.wav" % (se, s), hz, ms) for s, hz, ms in sounds]
    assets.append({"path": se + ".prefab", "prefab": {"name": se_name, "children": [
        {"name": s, "components": [{"class": "AudioSource",
                                    "fields": {"m_audioClip": {"asset": "%s/%s.wav" % (se, s)}}}]}
        for s, _, _ in sounds]}})
    wave_collider = shot_collider((5.0, 1.2, 1.0), (0, 0.6, 0))
    storm_collider = shot_collider((4.0, 2.0, 4.0), (0, 1.0, 0))
    for f in files:
        path = eff + f + ".prefab"
        if "GrandShock" in f:
            # The stamp's shock about the boss: a ring that grows to 6 m over its 1.5 s and fades.
            clip = eff + f + ".anim"
            assets.append(growth_clip(clip, 0.1, 6.0, 1.5))
            assets.append(shock_ring(path, 1.0, 1.5, 0.1, [
                {"class": "Animation", "fields": {"m_Animation": {"asset": clip}, "m_Animations": [{"asset": clip}],
                                                  "m_PlayAutomatically": True}}]))
        elif "Comet" in f:
            assets.append(comet(path))
        elif "Whirlwind" in f or "Attack_00" in f:
            assets.append(plain_effect(path, (4.0, 1.2, 0.6), wave_collider))
        elif "Maelstrom_01" in f or "RollingAttack" in f:
            assets.append(plain_effect(path, (3.0, 1.5, 3.0), storm_collider))
        else:
            assets.append(plain_effect(path, (1.2, 1.2, 1.2)))
    assets.append(plain_effect(eff + spark, (0.6, 0.2, 0.6)))
    return assets


BEHEMOTH_SOUNDS = [("se_chase_behemoth_run", 90, 800), ("se_chase_behemoth_shockwave", 120, 500),
                   ("se_chase_behemoth_firewave", 180, 600), ("se_chase_behemoth_charge", 210, 700),
                   ("se_chase_behemoth_charge_end", 160, 400), ("se_chase_behemoth_comet_aura", 300, 700),
                   ("se_sword_hit_02", 260, 300)]


def behemoths():
    b12 = behemoth(12, "bo_006001", BEHEMOTH_SOUNDS, "Boss006_Type001",
                   ["Eff_Boss012_GrandShock_00", "Eff_Boss012_RollingAttack_00", "Eff_Boss012_NearRollingAttack_00",
                    "Eff_Boss006_Type001_NearMaelstrom_00", "Eff_Boss006_Type001_NearMaelstrom_01",
                    "Eff_Boss006_Type001_Restart_00", "Eff_Boss006_Type001_Whirlwind_00",
                    "Eff_Boss006_Type001_Comet00", "Eff_Enemy_Gravemaw_Attack_00"],
                   "Eff_Boss012_FootSpark_Instance_00.prefab")
    b12 += tables(12, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_C", 70), ("BOSS_MOVE_C", 100)],
                  [("BOSS_ATTACK_NA", 70), ("BOSS_ATTACK_NB", 70), ("BOSS_ATTACK_NC", 70), ("BOSS_MOVE_B", 100)],
                  12000, 130, [("BOSS_DECELERATION_NA", 10), ("BOSS_DECELERATION_NB", 10),
                               ("BOSS_DECELERATION_NC", 10), ("BOSS_ATTACK_A", 100), ("BOSS_ATTACK_NA", 100),
                               ("BOSS_ATTACK_NB", 100), ("BOSS_ATTACK_NC", 100)])
    sounds13 = BEHEMOTH_SOUNDS + [("se_chase_grumhorn_counter", 330, 500), ("se_chase_grumhorn_magic_cast", 360, 700),
                                  ("se_chase_grumhorn_regene", 440, 900)]
    b13 = behemoth(13, "bo_006002", sounds13, "Boss006_Type002",
                   ["Eff_Boss006_Type002_NearRollingAttack_00", "Eff_Boss006_Type002_NearMaelstrom_00",
                    "Eff_Boss006_Type002_NearMaelstrom_01", "Eff_Boss006_Type002_Restart_00",
                    "Eff_Boss006_Type002_Counter_00", "Eff_Boss006_Type002_Regen_00", "Eff_Boss006_Type002_Comet_00",
                    "Eff_Boss006_Type002_Attack_00", "Eff_Boss013_BigFireBall_00", "Eff_Boss013_SmallFireBall_00"],
                   "Eff_Boss006_Type002_FootSpark_Instance_00.prefab")
    # The counter answers an orbium hit of the weak type (BOSSVAR_005); the comets and heals keep their defaults
    # (BOSSVAR_002 and 011 at 0).
    bossvars = [("BOSSVAR_%03d" % i, 1 if i == 5 else 0) for i in range(1, 13)]
    b13 += tables(13, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 70), ("BOSS_MOVE_C", 100)],
                  [("BOSS_ATTACK_NA", 70), ("BOSS_ATTACK_NB", 70), ("BOSS_ATTACK_NC", 50), ("BOSS_MOVE_B", 100)],
                  13000, 140, [("BOSS_DECELERATION_B", 10), ("BOSS_DECELERATION_NA", 10),
                               ("BOSS_DECELERATION_NB", 10), ("BOSS_ATTACK_A", 100), ("BOSS_ATTACK_B", 100),
                               ("BOSS_ATTACK_NA", 100), ("BOSS_ATTACK_NB", 100)] + bossvars)
    write("parts/boss012.json", {"bundles": [{"name": "Chase_Boss012", "version": 4, "assets": b12},
                                             {"name": "Chase_Boss013", "version": 3, "assets": b13}]})
    write("boss/animators/boss012_behemoth.json", behemoth_animator())


# ---- the fire demon 015 ----

DEMON_SOUNDS = [("se_chase_efreet_fireball", 240, 500), ("se_chase_efreet_fireball_hit", 150, 400),
                ("se_chase_efreet_firewall_loop", 110, 900), ("se_chase_efreet_firepillar", 200, 600),
                ("se_chase_efreet_move_loop", 80, 900), ("se_sword_hit_02", 260, 300)]
DEMON_BOOLS = ["attack002", "attack005_left", "attack005_right", "Attack007", "Attack008", "Attack009"]


def demon_animator():
    params = [bool_param(n) for n in DEMON_BOOLS + ["damage", "death"]] + [restart_param("chase_restart_enemy")]
    params.append({"name": "Attack010", "type": "trigger"})
    run = {"name": "Run_Normal", "clip": "run",
           "transitions": [to("Death", "death")] + [to("Attack_" + n, n) for n in DEMON_BOOLS] +
                          [to("Attack_Attack010", "Attack010"), to("Damage", "damage", 0.05),
                           to_restart("chase_restart_enemy")]}
    states = [run]
    for n in DEMON_BOOLS:
        # Attack B's lunge is its own state, "Attack002_01", which the attack waits for.
        nxt = "Attack002_01" if n == "attack002" else "Run_Normal"
        states.append({"name": "Attack_" + n, "clip": "aim", "loop": False,
                       "transitions": [to("Death", "death"), {"to": nxt, "duration": 0.1, "exitTime": 0.9}]})
    states.append({"name": "Attack002_01", "clip": "aim", "loop": False,
                   "transitions": [to("Death", "death"), to("Run_Normal", "attack002", 0.15, "ifNot")]})
    states.append({"name": "Attack_Attack010", "clip": "aim", "loop": False,
                   "transitions": [to("Death", "death"), {"to": "Run_Normal", "duration": 0.1, "exitTime": 0.9}]})
    states.append({"name": "Damage", "clip": "aim", "loop": False,
                   "transitions": [to("Death", "death"), {"to": "Run_Normal", "duration": 0.1, "exitTime": 0.5}]})
    states.append(restart_state("chase_restart_enemy", "run"))
    states.append({"name": "Death", "clip": "fall", "loop": False, "transitions": []})
    return {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]}


def demon():
    eff = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss008_Type001/Eff_Boss008_Type001_"
    se = "Assets/ABResources/Chase/Boss/SE/bo_008001"
    # The prefab turns the spinning laser at 90 degrees a second (the class's own 1.0 takes 90 s each way).
    assets = [{"path": "Assets/ABResources/Chase/Boss/boss015.prefab", "main": True,
               "prefab": {"name": "boss015", "children": [
                   {"name": "control_boss015", "layer": 10,
                    "components": [{"class": "cBoss015Behaviour", "fields": {"ATK_G_ROT1": 90.0, "ATK_G_ROT2": 90.0}}],
                    "children": [
                        {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss015Demon.gltf",
                                                   "animatorController": "boss/animators/boss015_demon.json"},
                         "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
                        {"name": "LeftHandIndex", "position": [1.0, 2.1, 0.9]},
                        {"name": "RightHandIndex", "position": [-1.0, 2.1, 0.9]},
                        body_collision((2.0, 3.0, 1.4), 1.6),
                        {"name": "signal", "position": [0, 3.6, 0]}]},
                   shadow((2.2, 0.02, 1.8))]}}]
    assets += [tone("%s/%s.wav" % (se, n), hz, ms) for n, hz, ms in DEMON_SOUNDS]
    assets.append({"path": se + ".prefab", "prefab": {"name": "bo_008001", "children": [
        {"name": n, "components": [{"class": "AudioSource",
                                    "fields": {"m_audioClip": {"asset": "%s/%s.wav" % (se, n)}}}]}
        for n, _, _ in DEMON_SOUNDS]}})
    hurting = shot_collider((1.2, 1.2, 1.2))
    for f, scale, collider in [("Boost_00", (1.0, 1.0, 1.0), None),
                               ("NearRollingAttack_00", (3.0, 1.5, 3.0), shot_collider((3.0, 2.0, 3.0), (0, 1, 0))),
                               ("FireLaser_00", (0.4, 0.4, 10.0), shot_collider((0.6, 0.6, 20.0), (0, 0, 10))),
                               ("FireLaser_01", (0.4, 0.4, 10.0), shot_collider((0.6, 0.6, 20.0), (0, 0, 10))),
                               ("FireWall_00", (4.0, 1.2, 0.4), None), ("FireWall_03", (4.0, 1.2, 0.4), None),
                               ("Attack_00", (2.4, 2.4, 2.4), shot_collider((2.4, 2.4, 2.4), (0, 1.2, 0))),
                               ("FirePoint_00", (0.8, 1.6, 0.8), hurting), ("DashAttack_00", (4.0, 1.0, 1.0), hurting),
                               ("FireBall_00", (1.0, 1.0, 1.0), hurting),
                               ("FireWall_01", (4.0, 1.5, 0.5), shot_collider((5.0, 1.5, 0.6), (0, 0.75, 0))),
                               ("GrandIn_00", (2.0, 0.2, 2.0), hurting), ("BigFireBall_00", (1.6, 1.6, 1.6), hurting)]:
        assets.append(plain_effect(eff + f + ".prefab", scale, collider))
    assets += tables(15, [("BOSS_ATTACK_B", 60), ("BOSS_ATTACK_C", 60), ("BOSS_ATTACK_E", 70),
                          ("BOSS_ATTACK_G", 50), ("BOSS_MOVE_C", 100)],
                     [("BOSS_ATTACK_NA", 70), ("BOSS_ATTACK_NB", 70), ("BOSS_MOVE_B", 100)], 14000, 150,
                     [("BOSS_DECELERATION_B", 10), ("BOSS_DECELERATION_C", 10), ("BOSS_DECELERATION_E", 10),
                      ("BOSS_DECELERATION_G", 10), ("BOSS_DECELERATION_NA", 10), ("BOSS_DECELERATION_NB", 10),
                      ("BOSS_ATTACK_B", 100), ("BOSS_ATTACK_C", 100), ("BOSS_ATTACK_E", 100), ("BOSS_ATTACK_G", 100),
                      ("BOSS_ATTACK_NA", 100), ("BOSS_ATTACK_NB", 100)])
    write("parts/boss015.json", {"bundles": [{"name": "Chase_Boss015", "version": 2, "assets": assets}]})
    write("boss/animators/boss015_demon.json", demon_animator())


# ---- the runner 014 ----

RUNNER_SOUNDS = [("se_chase_run_loop", 160, 800), ("se_sword_hit_02", 260, 300)]


def runner():
    se = "Assets/ABResources/Chase/Boss/SE/bo_007001"
    assets = [{"path": "Assets/ABResources/Chase/Boss/boss014.prefab", "main": True,
               "prefab": {"name": "boss014", "children": [
                   {"name": "control_boss014", "layer": 10, "components": ["cBoss014Behaviour"],
                    "children": [
                        {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss014Runner.gltf",
                                                   "animatorController": "boss/animators/boss014_runner.json"},
                         "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
                        body_collision((1.2, 2.4, 1.0), 1.3),
                        {"name": "signal", "position": [0, 3.0, 0]}]},
                   shadow((1.6, 0.02, 1.4))]}}]
    assets += [tone("%s/%s.wav" % (se, n), hz, ms) for n, hz, ms in RUNNER_SOUNDS]
    assets.append({"path": se + ".prefab", "prefab": {"name": "bo_007001", "children": [
        {"name": n, "components": [{"class": "AudioSource",
                                    "fields": {"m_audioClip": {"asset": "%s/%s.wav" % (se, n)}}}]}
        for n, _, _ in RUNNER_SOUNDS]}})
    assets += tables(14, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 70), ("BOSS_MOVE_C", 100)],
                     [("BOSS_MOVE_B", 100)], 6000, 100)
    write("parts/boss014.json", {"bundles": [{"name": "Chase_Boss014", "version": 3, "assets": assets}]})
    write("boss/animators/boss014_runner.json", {
        "parameters": [bool_param(n) for n in ("damage", "death")] + [restart_param("chase_restart_enemy")],
        "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": [
            {"name": "Run_Normal", "clip": "run",
             "transitions": [to("Death", "death"), to("Damage", "damage", 0.05),
                             to_restart("chase_restart_enemy")]},
            {"name": "Damage", "clip": "run", "loop": False,
             "transitions": [to("Death", "death"), {"to": "Run_Normal", "duration": 0.1, "exitTime": 0.5}]},
            restart_state("chase_restart_enemy", "run"),
            {"name": "Death", "clip": "fall", "loop": False, "transitions": []}]}]})


# ---- the storm dragon 017 ----

DRAGON_SOUNDS = [("se_chase_skarvel_ray_hit", 330, 400), ("se_chase_skarvel_tornado_loop", 140, 900),
                 ("se_chase_skarvel_lightning_loop", 480, 900), ("se_sword_hit_02", 260, 300)]
DRAGON_BOOLS = ["attack_002", "attack_003", "attack_004", "attack_005", "attack_005_R", "attack_006", "attack_007"]


def dragon():
    eff = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/Eff_Boss009_Type001_"
    se = "Assets/ABResources/Chase/Boss/SE/bo_009001"
    assets = [{"path": "Assets/ABResources/Chase/Boss/boss017.prefab", "main": True,
               "prefab": {"name": "boss017", "children": [
                   {"name": "control_boss017", "layer": 10, "components": ["cBoss017Behaviour"],
                    "children": [
                        {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss017Dragon.gltf",
                                                   "animatorController": "boss/animators/boss017_dragon.json"},
                         "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
                        body_collision((2.4, 1.6, 2.4), 1.6),
                        {"name": "signal", "position": [0, 3.2, 0]}]},
                   shadow((2.4, 0.02, 2.4))]}}]
    assets += [tone("%s/%s.wav" % (se, n), hz, ms) for n, hz, ms in DRAGON_SOUNDS]
    assets.append({"path": se + ".prefab", "prefab": {"name": "bo_009001", "children": [
        {"name": n, "components": [{"class": "AudioSource",
                                    "fields": {"m_audioClip": {"asset": "%s/%s.wav" % (se, n)}}}]}
        for n, _, _ in DRAGON_SOUNDS]}})
    # The ray with its eight ray-ball attach points, four a side.
    ray = plain_effect(eff + "Ray_00.prefab", (0.6, 0.6, 0.6), None, [
        {"name": "Attach_RayBall_%s_%02d" % (side, i), "position": [x * (0.6 + 0.3 * i), 1.6 + 0.2 * i, 0.4]}
        for side, x in (("R", -1), ("L", 1)) for i in range(4)])
    bomb = lambda size: {"name": "control", "children": [{"name": "bomb", "components": [
        {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": list(size)}}, "cChaseCollision"]}]}
    assets += [
        ray,
        plain_effect(eff + "RayBall_00.prefab", (0.5, 0.5, 0.5)),
        plain_effect(eff + "RayBurst_00.prefab", (1.0, 0.6, 1.0), None, [bomb((1.2, 1.0, 1.2))]),
        plain_effect(eff + "Tornado_00.prefab", (1.0, 3.0, 1.0), shot_collider((1.2, 3.0, 1.2), (0, 1.5, 0))),
        plain_effect(eff + "Thunder_00.prefab", (0.5, 3.0, 0.5), shot_collider((0.8, 3.0, 0.8), (0, 1.5, 0))),
        plain_effect(eff + "LaserGun_L_00.prefab", (0.6, 0.6, 12.0), shot_collider((0.8, 0.8, 24.0))),
        plain_effect(eff + "LaserGun_R_00.prefab", (0.6, 0.6, 12.0), shot_collider((0.8, 0.8, 24.0))),
        plain_effect(eff + "NearRushAttack_00.prefab", (2.0, 1.0, 3.0), shot_collider((2.4, 1.5, 3.0))),
        plain_effect(eff + "NearTailAttack_wait_00.prefab", (0.8, 0.8, 0.8)),
        plain_effect(eff + "NearTailAttack_00.prefab", (2.0, 0.6, 1.0), shot_collider((2.4, 1.0, 1.2))),
    ]
    # The landing and the big ray the behaviour's set loads: no attack places them, so they are bare.
    assets += [{"path": eff + n + ".prefab", "prefab": {"name": "Eff_Boss009_Type001_" + n}}
               for n in ("Landing_00", "BigRayAttack_00")]
    assets += tables(17, [("BOSS_ATTACK_B", 70), ("BOSS_ATTACK_C", 60), ("BOSS_ATTACK_D", 70),
                          ("BOSS_ATTACK_E", 60), ("BOSS_MOVE_C", 100)],
                     [("BOSS_ATTACK_NA", 70), ("BOSS_ATTACK_NB", 70), ("BOSS_MOVE_B", 100)], 15000, 140,
                     [("BOSS_ATTACK_" + k, 100) for k in ("B", "C", "D", "E", "NA", "NB")] +
                     [("BOSS_DECELERATION_" + k, 10) for k in ("B", "C", "D", "E", "NA", "NB")] +
                     # The mission that fields it gives 90 energy a pick-up, as the first boss mission does.
                     [("GET_ENERGY", 90)])
    write("parts/boss017.json", {"bundles": [{"name": "Chase_Boss017", "version": 5, "assets": assets}]})
    states = [{"name": "Run_Normal", "clip": "fly",
               "transitions": [to("Death", "death"), to_restart("Chase_Restart_Enemy")] +
                              [to("Attack_" + n, n) for n in DRAGON_BOOLS] +
                              [to("Damage", n, 0.05) for n in ("damage_L", "damage_R")]}]
    for n in DRAGON_BOOLS:
        states.append({"name": "Attack_" + n, "clip": "attack",
                       "transitions": [to("Death", "death"), to("Run_Normal", n, 0.15, "ifNot")]})
    states.append({"name": "Damage", "clip": "attack", "loop": False,
                   "transitions": [to("Death", "death"), {"to": "Run_Normal", "duration": 0.1, "exitTime": 0.5}]})
    states.append(restart_state("Chase_Restart_Enemy", "fly"))
    states.append({"name": "Death", "clip": "death", "loop": False, "transitions": []})
    write("boss/animators/boss017_dragon.json", {
        "parameters": [bool_param(n) for n in DRAGON_BOOLS + ["damage_L", "damage_R", "death"]] +
                      [restart_param("Chase_Restart_Enemy")] +
                      [{"name": n, "type": "float", "default": 0.0} for n in ("attack_003_go", "attack_003_back")],
        "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


# ---- the drone flyer 018 ----

DRONE_SOUNDS = [("se_chase_skarvelfury_fly_loop", 160, 900), ("se_chase_skarvelfury_bit_fly", 620, 300),
                ("se_chase_skarvelfury_bit_hit", 300, 300), ("se_chase_skarvelfury_lightball_hit", 360, 400),
                ("se_chase_skarvelfury_spark_loop", 700, 900), ("se_chase_skarvelfury_laser_loop", 540, 900),
                ("se_sword_hit_02", 260, 300)]
DRONE_TRIGGERS = ["Attack00%d" % i for i in range(1, 7)]


def drone():
    eff = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type002/Eff_Boss009_Type002_"
    se = "Assets/ABResources/Chase/Boss/SE/bo_009002"
    anchors = [("posBelly", [0, 0.9, 0.2]), ("posHandR", [-0.9, 1.5, 0.7]), ("posHandL", [0.9, 1.5, 0.7]),
               ("Muzzle", [0, 1.7, 1.2])]
    assets = [{"path": "Assets/ABResources/Chase/Boss/boss018.prefab", "main": True,
               "prefab": {"name": "boss018", "children": [
                   {"name": "control_boss018", "layer": 10, "components": ["cBoss018Behaviour"],
                    "children": [
                        {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss018Drone.gltf",
                                                   "animatorController": "boss/animators/boss018_drone.json"},
                         "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
                        body_collision((2.4, 1.6, 2.4), 1.6),
                        {"name": "signal", "position": [0, 1.6, 0]}] +
                       [{"name": n, "position": at} for n, at in anchors]},
                   shadow((2.4, 0.02, 2.4))]}}]
    assets += [tone("%s/%s.wav" % (se, n), hz, ms) for n, hz, ms in DRONE_SOUNDS]
    assets.append({"path": se + ".prefab", "prefab": {"name": "bo_009002", "children": [
        {"name": n, "components": [{"class": "AudioSource",
                                    "fields": {"m_audioClip": {"asset": "%s/%s.wav" % (se, n)}}}]}
        for n, _, _ in DRONE_SOUNDS]}})
    named = lambda name, size, center=(0, 0, 0): {"name": name, "position": list(center), "components": [
        {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": list(size)}}, "cChaseCollision"]}
    control = lambda *children: {"name": "control", "children": list(children)}
    # The bit muzzle with its six light-bit attach points, three a side.
    muzzle = plain_effect(eff + "BitMuzzle_00.prefab", (0.6, 0.6, 0.6), None, [
        {"name": "Attach_RayBall_%s_%02d" % (side, i), "position": [x * (1.0 + 0.4 * i), 1.5 + 0.2 * i, 0.5]}
        for side, x in (("R", -1), ("L", 1)) for i in range(3)])
    # The ring's "anim" child: its x scale is the ring's radius in units of the ring's COLLISION_SCALE (the boss's
    # ATK_C_COLLISION_SCALE, 1); the ring fades out before its life of 3 s ends.
    ring = shock_ring(eff + "Attack03_02.prefab", 1.0, 3.0)
    assets += [
        muzzle,
        plain_effect(eff + "BitMuzzle_01.prefab", (0.6, 0.6, 0.6)),
        plain_effect(eff + "Attack02_01.prefab", (0.4, 0.4, 0.4)),
        plain_effect(eff + "Attack02_02.prefab", (0.8, 0.8, 0.8)),
        plain_effect(eff + "Attack03_03.prefab", (0.8, 0.8, 0.8)),
        plain_effect(eff + "Attack04_02.prefab", (1.0, 0.4, 2.0)),
        plain_effect(eff + "SaveLaserGun_00.prefab", (0.8, 0.8, 0.8)),
        plain_effect(eff + "LaserGun_00.prefab", (0.6, 0.6, 12.0), None,
                     [named("fence", (0.8, 0.8, 24.0), (0, 0, 12.0))]),
        plain_effect(eff + "Bit_00.prefab", (0.4, 0.4, 0.4), None, [control()]),
        plain_effect(eff + "BitBurst_00.prefab", (1.0, 0.6, 1.0), None, [control(named("bomb", (1.2, 1.0, 1.2)))]),
        plain_effect(eff + "Attack02_03.prefab", (0.5, 0.5, 0.5), None, [control(named("col", (0.8, 0.8, 0.8)))]),
        plain_effect(eff + "Attack03_01.prefab", (0.6, 0.6, 0.6), None, [control()]),
        ring,
        plain_effect(eff + "Bomb.prefab", (1.2, 1.2, 1.2), shot_collider((1.4, 1.4, 1.4))),
        plain_effect(eff + "Attack04_01.prefab", (0.6, 0.8, 3.0), None, [control(named("bomb", (0.8, 1.2, 3.0)))]),
        plain_effect(eff + "Attack05_01.prefab", (0.3, 0.3, 0.3), None, [control(named("fence", (0.5, 0.5, 0.5)))]),
        plain_effect(eff + "BitBurstSign_00.prefab", (1.0, 0.02, 1.0), None, [control()]),
    ]
    assets += tables(18, [("BOSS_ATTACK_A", 70), ("BOSS_ATTACK_B", 70), ("BOSS_ATTACK_C", 60),
                          ("BOSS_ATTACK_D", 60), ("BOSS_ATTACK_E", 60), ("BOSS_ATTACK_F", 60), ("BOSS_MOVE_C", 100)],
                     [("BOSS_MOVE_A", 100), ("BOSS_MOVE_B", 100)], 16000, 140,
                     [("BOSS_ATTACK_" + k, 100) for k in "ABCDEF"] +
                     [("BOSS_DECELERATION_" + k, 10) for k in "ABCDEF"] + [("GET_ENERGY", 90)])
    write("parts/boss018.json", {"bundles": [{"name": "Chase_Boss018", "version": 4, "assets": assets}]})
    params = [{"name": n, "type": "trigger"} for n in DRONE_TRIGGERS]
    params += [bool_param(n) for n in ("Damage", "death")] + [restart_param("Chase_Restart_Enemy")]
    states = [{"name": "Run_Normal", "clip": "fly",
               "transitions": [to("Death", "death"), to_restart("Chase_Restart_Enemy"),
                               to("Damage", "Damage", 0.05)] + [to("Attack_" + n, n) for n in DRONE_TRIGGERS]}]
    for n in DRONE_TRIGGERS:
        states.append({"name": "Attack_" + n, "clip": "attack", "loop": False,
                       "transitions": [to("Death", "death"), {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}]})
    states.append({"name": "Damage", "clip": "attack", "loop": False,
                   "transitions": [to("Death", "death"), {"to": "Run_Normal", "duration": 0.1, "exitTime": 0.5}]})
    states.append(restart_state("Chase_Restart_Enemy", "fly"))
    states.append({"name": "Death", "clip": "death", "loop": False, "transitions": []})
    write("boss/animators/boss018_drone.json", {
        "parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


if __name__ == "__main__":
    robots()
    behemoths()
    demon()
    runner()
    dragon()
    drone()
