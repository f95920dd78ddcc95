#!/usr/bin/env python3
"""Writes the bundles of the chase bosses 057, 065 and 085 that are built (content/parts/bossNNN.json), their
animators (content/boss/animators) and their stage tables (content/boss/tables).

Run from the repository root: python3 content/boss/make_bosses_057_085.py. The files it writes are generated: change
this script and run it again rather than editing them. The shared pieces (tables, sound bodies, effects) are those of
make_bosses_019_032.py.

- Boss 057, the gun rider: a rider and a bike (tools/modelgen Boss021Models' rider and bike) each on its own animator
  (the rider's with the gun hand's states, the bike's with the same parameters), the "MuzzlePos" marker on the right
  hand, the sound body bo_015001, the Boss015_Type001 effects and projectile templates (the shock ring's "anim" grown
  by its own animation, the fireball's "bomb"), its tables: every attack A to E in the far tables, its BOSSVAR blocks
  inside their ranges.
- Boss 065, the fire flyer: its winged body (tools/modelgen Boss008Flyer, the flyers' shape) on one animator with the
  attack triggers and its "damage" and "death" bools, the "Hip" emitter and "headPos" parts, the shared sound
  set bo_013001 (make_bosses_019_032.py), the Boss017_Type001 effects and projectile templates (the pillar with its "control" part and "bomb"
  capsule, the mark with its animator, the ground fire's "bomb", the lasers' hit colliders on layer 11), its tables:
  every attack A to F in the far tables, BOSSVAR_001 to _047 inside their ranges (attack F's three summons of type
  058 at their defaults).
- Boss 085, the ice caster: its body (tools/modelgen Boss023Caster, the casters' shape) on one animator with its six
  attack triggers, the "RightHand" and "handPos" parts, the sound body bo_022001, the Boss022_Type001 effects and
  projectile templates (the spike and spears with their control child, the falling spear's capsule, the ice fall's
  "bomb" under its fall effect, the breath's and tornado's collisions), its tables: every attack A to F in the far
  tables, BOSSVAR_001 to _046 inside their ranges.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_bosses_019_032 as common  # noqa: E402
from boss_effects import growth_clip, shock_ring  # noqa: E402
from boss_controllers import DRAWN, restart_param, restart_state, to_restart  # noqa: E402

BOSS = common.BOSS
SPARK = common.SPARK
spark = common.spark
box = common.box
effect = common.effect
shot_collider = common.shot_collider


def to(state, parameter, mode="if"):
    return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}


def bomb_collider(size):
    """The harmful part the projectiles look up by name: "bomb" with its collision."""
    return {"name": "bomb", "components": [box(size), "cChaseCollision"]}


def fading(name, scale):
    return {"name": name, "scale": list(scale), "model": SPARK, "components": ["Eff_EnemyEffFade"]}


# ---- boss 057 ----

BOSS057_SOUNDS = ["se_chase_haldor_engine_loop", "se_chase_zelk_g_shot", "se_chase_zelk_g_hit",
                  "se_chase_zelk_l_shot_loop", "se_chase_zelk_n_shot_loop", "se_chase_zelk_crash",
                  "se_chase_zelk_stun_loop", "se_chase_zelk_spin_loop", "se_chase_zelk_f_shot", "se_sword_hit_02"]


def boss057_animators():
    triggers = ["Attack001", "Attack002", "Attack003", "Attack004", "Attack005_L", "Attack005_R", "Damage_Spin",
                "Damage_Spin_Off", "Loop_Off", "Death_Left", "Death_Right"]
    params = [{"name": n, "type": "trigger"} for n in triggers]
    params += [{"name": n, "type": "bool", "default": False} for n in ("Damage_Left", "Damage_Right")]
    params += [{"name": "Direction", "type": "float", "default": 0.0}]
    death = [to("Death", "Death_Left"), to("Death", "Death_Right")]
    back = {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}
    states = [
        {"name": "Run_Normal", "clip": "idle", "transitions": [
            to("Aim", "Attack001"), to("Aim", "Attack002"), to("Aim", "Attack003"), to("Rush", "Attack004"),
            to("Spin", "Attack005_L"), to("Spin", "Attack005_R"), to("Stun", "Damage_Spin"),
            to("Hit", "Damage_Left"), to("Hit", "Damage_Right")] + death},
        # The looping attack poses end on Loop_Off.
        {"name": "Aim", "clip": "lean_left", "transitions": [to("Run_Normal", "Loop_Off")] + death},
        {"name": "Rush", "clip": "lean_right", "transitions": [to("Run_Normal", "Loop_Off"),
                                                               to("Stun", "Damage_Spin")] + death},
        {"name": "Spin", "clip": "jump", "loop": False, "transitions": death + [back]},
        {"name": "Stun", "clip": "jump", "transitions": [to("Run_Normal", "Damage_Spin_Off")] + death},
        {"name": "Hit", "clip": "lean_right", "loop": False, "transitions": death + [back]},
        {"name": "Death", "clip": "jump", "loop": False, "transitions": []},
    ]
    common.write("boss/animators/boss057_rider.json", {"parameters": params + common.RIDER_DRIVER_PARAMS, "layers": [
        {"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})
    common.write("boss/animators/boss057_bike.json", {"parameters": params + common.RIDER_DRIVER_PARAMS, "layers": [
        {"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


def boss057():
    boss057_animators()
    tyre = {"file": "models/bosses/Boss001Tire.gltf"}
    bike_collision = lambda name, y: {"name": name, "position": [0, y, 0],
                                      "components": [box((0.6, 0.6, 1.6)), "cChaseCollision"]}
    prefab = {"name": "boss057", "children": [
        {"name": "control_boss057", "layer": 10,
         "components": ["cBoss057Behaviour", common.solid_box((1.0, 1.8, 2.0), (0, 0.9, 0)), "cChaseCollision"],
         "children": [
             {"name": "rider", "position": [0, 0.55, -0.15],
              "model": {"file": "models/bosses/Boss021Rider.gltf",
                        "animatorController": "boss/animators/boss057_rider.json"},
              "components": [{"class": "cPlayerBehaviour", "fields": {"m_IsHuman": True}}, "Eff_EnemyFade2"],
              "children": [{"name": "RightHand", "position": [0.3, 0.7, 0.3], "children": [
                  # The gun's muzzle: its up axis points back along the course, where the fireballs fly.
                  {"name": "MuzzlePos", "position": [0, 0, -0.5], "rotation": [-90, 0, 0]}]}]},
             {"name": "bike", "model": {"file": "models/bosses/Boss021Bike.gltf",
                                        "animatorController": "boss/animators/boss057_bike.json"},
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
    assets = [{"path": BOSS + "boss057.prefab", "main": True, "prefab": prefab}]
    assets += common.sound_body("bo_015001", BOSS057_SOUNDS)
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss015_Type001/"
    e = "Eff_Boss015_Type001_"
    clip = folder + e + "ShockWave_00.anim"
    assets.append(growth_clip(clip, 0.2, 12.0, 5.0))
    assets += [
        effect(folder, e + "Bomb", [spark((1.2, 1.2, 1.2)), shot_collider((1.0, 1.0, 1.0))]),
        effect(folder, e + "MuzzleSmoke_00", [spark((0.4, 0.4, 0.4))]),
        # The cone's marker: its first child is scaled to the cone's width and length.
        effect(folder, e + "AttackRange_00", [{"name": "range", "children": [
            {"name": "plane", "position": [-0.5, 0.02, 0], "scale": [1.0, 0.02, 1.0], "model": SPARK}]}]),
        effect(folder, e + "MolotovCocktail_heap_00", [fading("heap", (0.6, 0.3, 0.6))]),
        {"path": folder + e + "MolotovCocktail_00.prefab", "prefab": {
            "name": e + "MolotovCocktail_00", "components": ["Eff_MolotovCocktailControl"],
            "children": [fading("flame", (6.0, 0.8, 3.0))]}},
        effect(folder, e + "NeedleGun_00", [fading("needles", (0.3, 0.3, 14.0))]),
        effect(folder, e + "NeedleGunSign_00", [fading("sign", (0.3, 0.02, 14.0))]),
        effect(folder, e + "RollingAttack_00", [fading("rolling", (1.6, 1.2, 1.6)), shot_collider((1.6, 1.4, 1.6))]),
        effect(folder, e + "RollingAttack_01", [fading("sparks", (0.5, 0.5, 0.5))]),
        effect(folder, e + "Rush_ConfuMark_00", [spark((0.6, 0.2, 0.6))]),
        effect(folder, e + "FireBall_ShootOut_00", [spark((0.5, 0.5, 0.5))]),
        effect(folder, e + "Explosives_00", [{"name": "control", "children": [spark((0.4, 0.4, 0.4))]}]),
        # The ring grows with its clip over the ring's life of 5 s and fades out before it ends.
        shock_ring(folder + e + "ShockWave_00.prefab", 1.0, 5.0, 0.2, [
            {"class": "Animation", "fields": {"m_Animation": {"asset": clip}, "m_Animations": [{"asset": clip}],
                                              "m_PlayAutomatically": True}}]),
        effect(folder, e + "FireBall_00", [{"name": "control", "children": [spark((0.5, 0.5, 0.5))]},
                                           bomb_collider((0.5, 0.5, 0.5))]),
    ]
    params = common.common_params(9000, 150, 120)
    params += [("BOSS_ATTACK_" + k, 100) for k in ("C", "D", "E")]
    params += [("BOSS_DECELERATION_" + k, 10) for k in ("C", "D", "E")]
    # The stage's boss variables, each block inside its range: the ring at 5 (speed 1), the flame cone, the needle
    # gun, the rush and the fireballs at their own values.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [5, 7, 3, 4, 20, 70, 3, 2, 7, 3, 4, 3, 2, 10, 3, 0.25, 10, 2], start=1)]
    far = lambda *kinds: [("BOSS_ATTACK_" + k, r) for k, r in kinds]
    assets += common.tables(57, [
        common.phase(0.66, False, far(("A", 70), ("B", 60), ("C", 60)), [("BOSS_MOVE_B", 100)]),
        common.phase(0.33, False, far(("D", 80), ("E", 60), ("A", 40)), [("BOSS_MOVE_B", 100)], 2.5, 2.0),
        common.phase(0.0, True, far(("E", 80), ("B", 60), ("C", 60), ("D", 60)), [("BOSS_MOVE_C", 100)], 2.0, 2.0)],
        params)
    common.write("parts/boss057.json", {"bundles": [{"name": "Chase_Boss057", "version": 4, "assets": assets}]})


# ---- boss 065 ----

def boss065_animator():
    triggers = ["Attack001", "Attack002", "Attack003", "Attack004", "Attack005"]
    params = [{"name": n, "type": "trigger"} for n in triggers]
    params += [{"name": n, "type": "bool", "default": False} for n in ("damage", "death")]
    params.append(restart_param("chase_restart_enemy"))
    death = [to("Death", "death")]
    back = {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}
    states = [
        {"name": "Run_Normal", "clip": "fly", "transitions": [
            to("Attack", n) for n in triggers] + [to("Hit", "damage"), to_restart("chase_restart_enemy")] + death},
        {"name": "Attack", "clip": "attack", "loop": False, "transitions": death + [back]},
        {"name": "Hit", "clip": "attack", "loop": False, "transitions": death + [to("Run_Normal", "damage", "ifNot")]},
        restart_state("chase_restart_enemy", "fly"),
        {"name": "Death", "clip": "death", "loop": False, "transitions": []},
    ]
    common.write("boss/animators/boss065_flyer.json", {"parameters": params, "layers": [
        {"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


def laser(name, scale, hurts):
    """A laser from the head: its beam fades; the sweeping one hurts through a collider on layer 11."""
    children = [fading("beam", scale)]
    if hurts:
        children.append({"name": "lasercol", "layer": 11, "position": [0, 0, scale[2] / 2],
                         "components": [box((0.8, 0.8, scale[2])), "cChaseCollision"]})
    return children


def boss065():
    boss065_animator()
    prefab = {"name": "boss065", "children": [
        {"name": "control_boss065", "layer": 10, "components": ["cBoss065Behaviour"], "children": [
            {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss008Flyer.gltf",
                                       "animatorController": "boss/animators/boss065_flyer.json"},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            common.boss_body((1.8, 1.6, 1.8), [0, 1.6, 0]),
            {"name": "Hip", "position": [0, 1.6, 0]},
            {"name": "headPos", "position": [0, 2.2, 1.0]},
            {"name": "signal", "position": [0, 3.2, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.4, 0.02, 2.4], "model": SPARK}]}]}
    assets = [{"path": BOSS + "boss065.prefab", "main": True, "prefab": prefab}]
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss017_Type001/"
    control = lambda *children: {"name": "control", "children": list(children)}
    assets += [
        effect(folder, "Eff_Boss017_Type001_Attack_00", [spark((2.0, 0.4, 3.0)), shot_collider((2.0, 1.5, 3.0))]),
        effect(folder, "Eff_Boss017_Type001_FireHole_00", [spark((1.5, 0.05, 1.5))]),
        effect(folder, "Eff_Boss017_Type001_FireHole_01", [spark((1.2, 0.05, 1.2))]),
        effect(folder, "Eff_boss017_Type001_ExplosionSlash_00", [spark((2.5, 0.6, 2.5))]),
        effect(folder, "Eff_Boss017_Type001_Explosion_00", [{"name": "control_exp", "children": [
            spark((3.0, 2.0, 3.0)), shot_collider((3.0, 2.0, 3.0))]}]),
        effect(folder, "Eff_Boss017_Type001_FireLaser_00", laser("sweep", (0.6, 0.6, 30.0), True)),
        effect(folder, "Eff_Boss017_Type001_FireLaser_01", laser("charge", (0.2, 0.2, 2.0), False)),
        effect(folder, "Eff_Boss017_Type001_FireLaser_02", laser("charge2", (0.3, 0.3, 3.0), False)),
        effect(folder, "Eff_Boss017_Type001_GroundFire_00", [fading("source", (0.8, 0.8, 0.8))]),
        effect(folder, "Eff_Boss017_Type001_FirePointHole_00", [control(spark((1.0, 0.05, 1.0)))]),
        effect(folder, "Eff_Boss017_Type001_FirePoint_00", [{"name": "control_pillar", "children": [
            fading("pillar", (0.8, 4.0, 0.8)),
            {"name": "bomb", "position": [0, 2.0, 0], "components": [capsule(0.5, 4.0), "cChaseCollision"]}]}]),
        # The mark's animator plays its red phase at the speed the boss gives.
        effect(folder, "Eff_boss017_Type001_AttackMark_00", [control(
            {"name": "mark", "scale": [1.5, 0.02, 1.5], "model": SPARK, "components": ["Animator"]})]),
        effect(folder, "Eff_Boss017_Type001_GroundFirePoint_00", [control(spark((0.8, 0.8, 0.8))),
                                                                  bomb_collider((0.8, 0.8, 0.8))]),
        effect(folder, "Eff_boss017_Type001_AttackWind_00", [control(spark((2.0, 0.3, 2.0)))]),
    ]
    params = common.common_params(9000, 150, 120)
    params += [("BOSS_ATTACK_" + k, 100) for k in ("C", "D", "E", "F")]
    params += [("BOSS_DECELERATION_" + k, 10) for k in ("C", "D", "E", "F")]
    var = [7, 2, 70, 10, 1.5, 100,                       # A
           2, 3, 1, 5, 70, 10, 1.5, 100,                 # B (047 below)
           2, 10, 1.5, 1, 70, 10, 1.5, 100,              # C
           5, 2, 40, 70, 10, 1.5, 100,                   # D
           2, 1.5, 7, 3, 70, 10, 1.5, 100,               # E
           3, 1.5, 2, 10, 2, 70, 10, 1.5, 100,           # F
           3]                                            # B's aim recovery
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(var, start=1)]
    # The mission that fields it gives 90 energy a pick-up, as the other boss missions do.
    params += [("GET_ENERGY", 90)]
    far = lambda *kinds: [("BOSS_ATTACK_" + k, r) for k, r in kinds]
    assets += common.tables(65, [
        common.phase(0.66, False, far(("A", 70), ("B", 60), ("D", 60)), [("BOSS_MOVE_B", 100)]),
        common.phase(0.33, False, far(("C", 80), ("E", 60), ("F", 60)), [("BOSS_MOVE_B", 100)], 2.5, 2.0),
        common.phase(0.0, True, far(("A", 60), ("D", 60), ("E", 60), ("F", 60)), [("BOSS_MOVE_C", 100)], 2.0, 2.0)],
        params)
    common.write("parts/boss065.json", {"bundles": [{"name": "Chase_Boss065", "version": 3, "assets": assets}]})


# ---- boss 085 ----

BOSS085_SOUNDS = ["se_chase_frostel_move_loop", "se_chase_frostel_pillar", "se_chase_frostel_pillar_smash",
                  "se_chase_frostel_spair_make", "se_chase_frostel_spair_spin_loop", "se_chase_frostel_spair_shot",
                  "se_chase_frostel_spair_fall", "se_chase_frostel_spair_hit", "se_chase_frostel_rock_make",
                  "se_chase_frostel_rock_fall", "se_chase_frostel_rock_hit", "se_chase_frostel_breath_loop",
                  "se_chase_frostel_sword_make", "se_chase_frostel_sword_hit", "se_chase_frostel_storm_loop",
                  "se_sword_hit_02"]


def capsule(radius, height):
    return {"class": "CapsuleCollider", "fields": {"m_IsTrigger": True, "m_Radius": radius, "m_Height": height,
                                                  "m_Direction": 1}}


def boss085_animator():
    triggers = ["Attack001", "Attack002", "Attack003", "Attack004", "Attack005", "Attack006", "Damage", "Death"]
    params = [{"name": n, "type": "trigger"} for n in triggers]
    params += [restart_param("Chase_Restart_Enemy"), {"name": "Attack004_dir", "type": "float", "default": 0.0}]
    death = [to("Death", "Death")]
    back = {"to": "Run_Normal", "duration": 0.15, "exitTime": 0.9}
    states = [
        {"name": "Run_Normal", "clip": "fly", "transitions": [
            to("Cast", "Attack001"), to("Cast", "Attack002"), to("Cast", "Attack003"), to("Breath", "Attack004"),
            to("Cast", "Attack005"), to("Cast", "Attack006"), to("Hit", "Damage"),
            to_restart("Chase_Restart_Enemy")] + death},
        {"name": "Cast", "clip": "attack", "loop": False, "transitions": death + [back]},
        {"name": "Breath", "clip": "attack", "transitions": [to("Run_Normal", "Attack004")] + death},
        {"name": "Hit", "clip": "attack", "loop": False, "transitions": death + [back]},
        restart_state("Chase_Restart_Enemy", "fly"),
        {"name": "Death", "clip": "death", "loop": False, "transitions": []},
    ]
    common.write("boss/animators/boss085_caster.json", {"parameters": params, "layers": [
        {"name": "Base Layer", "defaultState": "Run_Normal", "states": states}]})


def boss085():
    boss085_animator()
    prefab = {"name": "boss085", "children": [
        {"name": "control_boss085", "layer": 10, "components": ["cBoss085Behaviour"], "children": [
            {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss023Caster.gltf",
                                       "animatorController": "boss/animators/boss085_caster.json"},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            common.boss_body((1.6, 1.6, 1.6), [0, 1.6, 0]),
            {"name": "Hips", "position": [0, 1.6, 0]},
            {"name": "RightHand", "position": [0.7, 1.8, 0.3]},
            {"name": "handPos", "position": [-0.7, 1.8, 0.3]},
            {"name": "signal", "position": [0, 3.0, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.0, 0.02, 2.0], "model": SPARK}]}]}
    assets = [{"path": BOSS + "boss085.prefab", "main": True, "prefab": prefab}]
    assets += common.sound_body("bo_022001", BOSS085_SOUNDS)
    folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss022_Type001/"
    e = "Eff_Boss022_Type001_"
    control = lambda *children: {"name": "control", "children": list(children)}
    assets += [
        effect(folder, e + "FrozenNova_00", [control(spark((0.6, 2.0, 0.6))), shot_collider((0.6, 2.0, 0.6))]),
        effect(folder, e + "IceSpear_00", [control(spark((0.3, 0.3, 1.2)))]),
        effect(folder, e + "IceSpear_01", [spark((0.3, 0.3, 1.4))]),
        effect(folder, e + "IceSpear_02", [spark((1.2, 0.2, 1.2))]),
        # The falling spear: the control child's first child is turned along the path; its strike is a capsule.
        effect(folder, e + "IceSpear_03", [control({"name": "spear", "children": [
            spark((0.3, 1.6, 0.3)),
            {"name": "strike", "components": [capsule(0.3, 2.0), "cChaseCollision"]}]})]),
        effect(folder, e + "IceFall_00", [{"name": "fall", "components": [
            {"class": "Eff_Boss022_Type001_IceFall", "fields": {"m_EffAutoStartTime": 2.5, "m_lifeTime": 8.0}}],
            "children": [{"name": "anim", "children": [spark((1.0, 1.2, 1.0)),
                                                       bomb_collider((1.0, 1.2, 1.0))]}]}]),
        effect(folder, e + "IceSwordBurst_00", [spark((1.4, 1.4, 1.4)), shot_collider((1.4, 1.4, 1.4))]),
        effect(folder, e + "ColdBreath_00", [fading("breath", (2.0, 1.0, 8.0)),
                                             {"name": "breathcol", "position": [0, 1.0, 4.0],
                                              "components": [box((3.0, 2.0, 8.0)), "cChaseCollision"]}]),
        effect(folder, e + "IceSword_00", [fading("blade", (0.15, 0.15, 1.9))]),
        effect(folder, e + "Tornado_00", [{"name": "body", "scale": [1.0, 1.0, 1.0], "children": [
            fading("funnel", (0.8, 3.0, 0.8))]},
            {"name": "tornadocol", "position": [0, 1.5, 0], "components": [capsule(0.5, 3.0), "cChaseCollision"]}]),
    ]
    params = common.common_params(9000, 150, 120)
    params += [("BOSS_ATTACK_" + k, 100) for k in ("C", "D", "E", "F")]
    params += [("BOSS_DECELERATION_" + k, 10) for k in ("C", "D", "E", "F")]
    # BOSSVAR_001 to _046, every block inside its range (attack A at its defaults: a 45-degree fan of 49 rings).
    var = [45, 0.3, 2, 3, 70, 10, 1.5, 100,             # A
           4, 3, 2, 0.7, 15, 3, 70, 10, 1.5, 100,       # B
           0.7, 4, 2.5, 5, 3, 70, 10, 1.5, 100,         # C
           70, 10, 1.5, 100,                            # D
           5, 2, 3, 70, 10, 1.5, 100,                   # E
           1, 2, 3, 3, 70, 10, 1.5, 100]                # F
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(var, start=1)]
    # The mission that fields it gives 90 energy a pick-up, as the other boss missions do.
    params += [("GET_ENERGY", 90)]
    far = lambda *kinds: [("BOSS_ATTACK_" + k, r) for k, r in kinds]
    assets += common.tables(85, [
        common.phase(0.66, False, far(("A", 70), ("B", 60), ("C", 60)), [("BOSS_MOVE_B", 100)]),
        common.phase(0.33, False, far(("D", 80), ("E", 60), ("F", 60)), [("BOSS_MOVE_B", 100)], 2.5, 2.0),
        common.phase(0.0, True, far(("A", 60), ("C", 60), ("E", 60), ("F", 60)), [("BOSS_MOVE_C", 100)], 2.0, 2.0)],
        params)
    common.write("parts/boss085.json", {"bundles": [{"name": "Chase_Boss085", "version": 2, "assets": assets}]})


if __name__ == "__main__":
    boss057()
    boss065()
    boss085()
