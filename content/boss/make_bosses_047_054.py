#!/usr/bin/env python3
"""Writes the bundles of the chase bosses 047, 050, 053 and 054 (content/parts/bossNNN.json), their animators
(content/boss/animators) and their stage tables (content/boss/tables).

Run from the repository root: python3 content/boss/make_bosses_047_054.py. The files it writes are generated: change
this script and run it again rather than editing them. The shared writers (tables, sound bodies, effects) are those of
make_bosses_019_032.py.

- Boss 047 and boss 050, the winged drainers: a winged body (tools/modelgen's flyer Boss023Caster, which their
  silhouettes share) on one animator with every state name their attacks set, the sound body bo_012002 (050
  plays from the shared set bo_013001, make_bosses_019_032.py), the Boss012_Type002 and Boss013_Type002 effects and projectile templates (the mark with its animator and
  light, the course wave and tornado with their bodies, the drain's catch, hit and orb (the magic aria is Chase_Boss001's), 047's feather wing, its
  searchlights and laser), their
  tables (every attack in a phase; the BOSSVAR blocks inside their ranges, 047's drain allowed twice).
- Boss 053 and boss 054, the horned beast in its two variants: the behemoth body (Boss012Behemoth) on one animator,
  the press's "bomb" hit volume under the control object, the sound bodies bo_014001 and bo_014002, the
  Boss014_Type001 and Boss014_Type002 effects (ring with its growing "anim" child, breath with its "bomb" body, rock
  with its fall effect and body, the head attacks, side presses and counter), their tables (054's block at its
  fallbacks, so its rocks come 7 s apart).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from boss_controllers import DRAWN, restart_param, restart_state, to_restart  # noqa: E402
from boss_effects import shock_ring  # noqa: E402
from make_bosses_019_032 import BOSS, SPARK, boss_body, box, common_params, effect, phase, shot_collider, sound_body, tables, write  # noqa: E402

EFFECTS = "Assets/ABResources/Chase/Effect/Enemy/Boss/"


def animator(path, triggers, bools, floats, run_state="Run_Normal", clips=("run", "rear", "slump")):
    """One layer: the run state, an attack state every trigger and bool leads to, a hit, restart and death."""
    def to(state, parameter, mode="if"):
        return {"to": state, "duration": 0.1, "conditions": [{"parameter": parameter, "mode": mode}]}
    params = [{"name": n, "type": "trigger"} for n in triggers]
    params += [restart_param(n) if n.lower().endswith("restart_enemy") else
               {"name": n, "type": "bool", "default": False} for n in bools]
    params += [{"name": n, "type": "float", "default": 0.0} for n in floats]
    death = [n for n in triggers + bools if n.lower().startswith("death")]
    hurt = [n for n in bools if n.lower().startswith("damage")]
    restart = [n for n in bools if n.lower().endswith("restart_enemy")]
    attacks = [n for n in triggers + bools if n not in death + hurt + restart]
    back = {"to": run_state, "duration": 0.15, "exitTime": 0.9}
    run, act, fall = clips
    states = [
        {"name": run_state, "clip": run, "transitions": [to("Attack", n) for n in attacks] +
         [to("Hit", n) for n in hurt] + [to("Death", n) for n in death] + [to_restart(n) for n in restart]},
        {"name": "Attack", "clip": act, "loop": False, "transitions": [to("Death", n) for n in death] + [back]},
        {"name": "Hit", "clip": act, "loop": False, "transitions": [to("Death", n) for n in death] + [back]},
    ] + [restart_state(n, run, run_state) for n in restart] + [
        {"name": "Death", "clip": fall, "loop": False, "transitions": []},
    ]
    write(path, {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": run_state,
                                                   "states": states}]})


def mark(folder, name):
    """An attack mark: its animator plays the phases, its control child is scaled, its light follows the player."""
    return effect(folder, name, [{"name": "control", "components": ["Animator"], "children": [
        {"name": "mark", "scale": [2.0, 0.02, 2.0], "model": SPARK},
        {"name": "light", "components": ["mbChaseLight"]}]}])


def body(name, size):
    """A projectile's harmful body: a collision named "bomb" with its box."""
    return {"name": "bomb", "components": [box(size), "cChaseCollision"]}


# ---- bosses 047 and 050 ----

WINGED_ANIMATOR = "boss/animators/boss047_winged.json"
SOUNDS_047 = ["se_chase_gryphon_atk_sign", "se_chase_gryphon_swoop", "se_chase_gryphon_claw", "se_sword_hit_02",
              "se_magic_cast", "se_magic_circle", "se_chase_simorgh_drain_loop", "se_chase_simorgh_bullet",
              "se_chase_simorgh_recover", "se_chase_simorgh_miss"]
def winged_prefab(number):
    return {"name": "boss%03d" % number, "children": [
        {"name": "control_boss%03d" % number, "layer": 10, "components": ["cBoss%03dBehaviour" % number], "children": [
            {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss023Caster.gltf",
                                       "animatorController": WINGED_ANIMATOR},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            boss_body((1.6, 1.6, 1.6), [0, 1.6, 0]),
            {"name": "Hips", "position": [0, 1.6, 0]},
            {"name": "signal", "position": [0, 3.0, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.0, 0.02, 2.0], "model": SPARK}]}]}


def winged_effects(folder, e, mark_file, wave, drain_hit, drain_get):
    return [
        mark(folder, mark_file),
        effect(folder, e + wave, [{"name": "control", "children": [spark_wall(), shot_collider((5.2, 1.5, 1.0))]}]),
        effect(folder, e + "Drain_ShootOut_00", [{"name": "control", "children": [
            {"name": "ring", "scale": [1.0, 1.0, 1.0], "model": SPARK}]}]),
        effect(folder, e + drain_hit, [{"name": "control", "children": [
            {"name": "hit", "scale": [0.8, 0.8, 0.8], "model": SPARK}, shot_collider((1.0, 1.0, 1.0))]}]),
        effect(folder, e + "Drain_00", [{"name": "control", "children": [
            {"name": "orb", "scale": [0.4, 0.4, 0.4], "model": SPARK}]}]),
        effect(folder, e + drain_get, [{"name": "heal", "scale": [1.2, 1.2, 1.2], "model": SPARK}]),
    ]


def searchlight_beam(name, y, width):
    """A searchlight's pale beam along the holder's forward, `y` below it, fading when its light is stopped."""
    return {"name": name, "position": [0, y, 30.0], "scale": [width, 0.05, 60.0],
            "model": {"file": "enemies/models/searchlight_beam.gltf"}, "components": ["Eff_EnemyEffFade"]}


def spark_wall():
    return {"name": "wall", "scale": [4.0, 1.2, 0.3], "model": SPARK}


def boss047():
    animator(WINGED_ANIMATOR,
             ["Attack005", "Attack006_triger", "Attack006"],
             ["Attack001", "Attack002_bool", "Attack002_trigger", "Attack003", "Attack004", "Attack006_bool",
              "Attack007", "damage", "death", "chase_restart_enemy"], [], clips=("fly", "attack", "death"))
    folder = EFFECTS + "Boss012_Type002/"
    e = "Eff_Boss012_Type002_"
    assets = [{"path": BOSS + "boss047.prefab", "main": True, "prefab": winged_prefab(47)}]
    assets += sound_body("bo_012002", SOUNDS_047)
    assets += winged_effects(folder, e, e + "NearAttack1_AttackMark_00", "FarAttack2_00", "Drain_Hit_00",
                             "Drain_Get_00")
    assets.append(effect(folder, e + "FarAttack1_Wing_00", [{"name": "control", "children": [
        {"name": "wing", "scale": [0.3, 0.05, 1.2], "model": SPARK}]}]))
    # The bomb each wing carries (its "bomb" part slides forward; its box sets the dodge's measure), the winds, the
    # claw slash and the rush.
    assets.append(effect(folder, e + "FarAttack1_Bomb", [
        {"name": "bomb", "components": [box((2.0, 5.0, 10.0), (0, 2.5, -5.0)), "cChaseCollision"],
         "children": [{"name": "glow", "scale": [0.6, 0.6, 0.6], "model": SPARK}]}]))
    for name, scale in (("FarAttack1_Wind_00", (2.0, 0.3, 2.0)), ("NearAttack1_Wind_00", (2.5, 0.3, 2.5)),
                        ("NearAttack1_Slash_00", (1.5, 0.2, 0.6))):
        assets.append(effect(folder, e + name, [{"name": "fx", "scale": list(scale), "model": SPARK}]))
    assets.append(effect(folder, e + "NearRushAttack_00", [{"name": "fx", "scale": [2.0, 1.5, 3.0], "model": SPARK},
                                                           shot_collider((2.0, 1.5, 3.0))]))
    # Attack B: the first searchlight hangs at the signal, the second at the control object (both pale beams down
    # the road toward the player, fading out when their time is up); the laser hangs at the signal, a beam low over
    # the road whose hit volume the attack turns from a move-past to a slide-under, its gun pacing its fade.
    assets += [
        effect(folder, e + "SearchLight_00", [searchlight_beam("light", -2.9, 1.4)]),
        effect(folder, e + "SearchLight_01", [searchlight_beam("light", 0.05, 1.0)]),
        {"path": folder + e + "Laser_00.prefab", "prefab": {
            "name": e + "Laser_00", "components": ["Eff_Boss012_Type002_LaserGun_scale"], "children": [
                {"name": "laser", "position": [0, -2.4, 32.0], "scale": [0.35, 0.35, 64.0], "model": SPARK,
                 "components": ["Eff_EnemyEffFade"]},
                {"name": "lasercol", "layer": 11, "position": [0, -2.4, 32.0],
                 "components": [box((0.8, 0.8, 64.0)), "cChaseCollision"]}]}}]
    params = common_params(9000, 150, 120)
    params += [("BOSS_ATTACK_E", 100), ("BOSS_DECELERATION_E", 10), ("BOSS_ATTACK_F", 100),
               ("BOSS_DECELERATION_F", 10)]
    # The stage's boss variables inside their ranges: feathers at 5 (angle 30), the laser's 5, 2, 40, the wave at 7,
    # the drain's approach 8 s at 2 with a 1.5 s cast and a circle of 5, twice a battle, its closing 3 s.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [5, 30, 5, 2, 40, 0, 0, 0, 0, 0, 7, 8, 2, 1.5, 5, 2, 3, 1], start=1)]
    assets += tables(47, [
        phase(0.66, False, [("BOSS_ATTACK_E", 80), ("BOSS_ATTACK_A", 60)], [("BOSS_ATTACK_F", 80)]),
        phase(0.33, False, [("BOSS_ATTACK_E", 80), ("BOSS_ATTACK_B", 60)], [("BOSS_ATTACK_F", 80)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_E", 80)], [("BOSS_ATTACK_F", 80), ("BOSS_ATTACK_C", 60)], 2.0, 2.0)],
        params)
    write("parts/boss047.json", {"bundles": [{"name": "Chase_Boss047", "version": 4, "assets": assets}]})


def boss050():
    folder = EFFECTS + "Boss013_Type002/"
    e = "Eff_Boss013_Type002_"
    prefab = winged_prefab(50)
    prefab["children"][0]["children"][0]["model"]["animatorController"] = WINGED_ANIMATOR
    assets = [{"path": BOSS + "boss050.prefab", "main": True, "prefab": prefab}]
    # The lower-case "boss" and "hit" are the files' own.
    assets += winged_effects(folder, e, "Eff_boss013_Type002_NearAttack1_AttackMark_00", "FarAttack2_00",
                             "Drain_hit_00", "Drain_get_00")
    for name, scale in (("NearAttack1_wind_00", (2.5, 0.3, 2.5)), ("NearAttack1_Slash_00", (1.5, 0.2, 0.6))):
        assets.append(effect(folder, "Eff_boss013_Type002_" + name, [{"name": "fx", "scale": list(scale),
                                                                      "model": SPARK}]))
    assets.append(effect(folder, e + "Tornado_00", [{"name": "control", "children": [
        {"name": "funnel", "scale": [0.8, 2.5, 0.8], "model": SPARK}, body("bomb", (1.2, 3.0, 1.2))]}]))
    params = common_params(9000, 150, 120)
    # Tornadoes at 7, 1 s apart; the wind at 5; the drain's chase 3 s at 2, a circle of 5, cast 2 s, closing 3 s.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [7, 1, 5, 2, 10, 1.5, 3, 2, 5, 2, 3, 0, 0, 0, 0, 0, 0, 0], start=1)]
    assets += tables(50, [
        phase(0.66, False, [("BOSS_ATTACK_A", 80), ("BOSS_ATTACK_B", 60)], [("BOSS_ATTACK_NB", 80)]),
        phase(0.33, False, [("BOSS_ATTACK_B", 80), ("BOSS_ATTACK_A", 60)], [("BOSS_ATTACK_NB", 80)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 80)], [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.0, 2.0)],
        params)
    write("parts/boss050.json", {"bundles": [{"name": "Chase_Boss050", "version": 4, "assets": assets}]})


# ---- bosses 053 and 054 ----

BEAST_ANIMATOR = "boss/animators/boss053_beast.json"
SOUNDS_053 = ["se_chase_ramquill_poison", "se_sword_hit_02"]
SOUNDS_054 = ["se_chase_ramquill_poison", "se_chase_plodmire_fall_rock", "se_chase_plodmire_hit_rock",
              "se_sword_hit_02"]


def beast_prefab(number):
    return {"name": "boss%03d" % number, "children": [
        {"name": "control_boss%03d" % number, "layer": 10, "components": ["cBoss%03dBehaviour" % number], "children": [
            {"name": "body", **DRAWN, "model": {"file": "models/bosses/Boss012Behemoth.gltf",
                                       "animatorController": BEAST_ANIMATOR},
             "components": ["cChaseAudioClip", "Eff_EnemyFade2"]},
            boss_body((2.4, 2.4, 3.0), [0, 1.4, 0]),
            # The press's hit volume beside the body: armed by attack A only.
            {"name": "bomb", "position": [0, 1.0, 0],
             "components": [{"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Enabled": False,
                                                                 "m_Size": [3.6, 2.0, 3.0]}}, "cChaseCollision"]},
            {"name": "Emitter", "position": [0, 2.0, 1.2]},
            {"name": "signal", "position": [0, 3.0, 0]}]},
        {"name": "shadow", "components": ["cChaseShadow"], "children": [
            {"name": "shadowMesh", "position": [0, 0.02, 0], "scale": [2.4, 0.02, 3.0], "model": SPARK}]}]}


def beast_effects(folder, e, ring_bomb, ring_radius):
    assets = [
        # The stamp's shock ring, its front on the ring's hit line (the boss's collision scale), fading out before
        # the ring's life of 3 s ends.
        shock_ring(folder + e + "GrandShock_00.prefab", ring_radius, 3.0),
        effect(folder, e + "Breath_00", [{"name": "control", "children": [
            {"name": "cloud", "scale": [0.8, 0.8, 0.8], "model": SPARK}, body("bomb", (1.0, 1.0, 1.0))]}]),
    ]
    for part in ("HeadAttack_00", "HeadAttack_01", "SidePress_L_00", "SidePress_R_00", "Counter_00"):
        assets.append(effect(folder, e + part, [{"name": "flash", "scale": [0.8, 0.8, 0.8], "model": SPARK}]))
    if ring_bomb:
        assets.append(effect(folder, e + "Bomb", [{"name": "burst", "scale": [1.0, 1.0, 1.0], "model": SPARK},
                                                  shot_collider((1.0, 1.0, 1.0))]))
    return assets


def boss053():
    animator(BEAST_ANIMATOR,
             ["Attack003_Left", "Attack003_Right", "Attack003_RunFast", "Attack003_End", "Attack004", "Attack005",
              "Death_Right", "Death_Left", "Jump"],
             ["Attack001", "Attack002", "Damage_Left", "Damage_Right", "Chase_Restart_Enemy"], ["Direction"],
             run_state="Run_Natural")
    folder = EFFECTS + "Boss014_Type001/"
    assets = [{"path": BOSS + "boss053.prefab", "main": True, "prefab": beast_prefab(53)}]
    assets += sound_body("bo_014001", SOUNDS_053)
    assets += beast_effects(folder, "Eff_Boss014_Type001_", True, 1.0)
    params = common_params(9000, 150, 120)
    # The ring at 5, closing 3; the burst at 5, waits 3 and 1; rams at 5, three, 2 s apart; a 30 % counter; the
    # press at 5 for 2 s; poison 70 % for 10 s every 1.5 s at 100; spread 0.5.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [5, 3, 5, 3, 1, 5, 3, 2, 30, 5, 2, 70, 10, 1.5, 100, 0.5, 0, 0], start=1)]
    assets += tables(53, [
        phase(0.66, False, [("BOSS_ATTACK_A", 80)], [("BOSS_ATTACK_NA", 80), ("BOSS_ATTACK_NB", 60)]),
        phase(0.33, False, [("BOSS_ATTACK_A", 80)], [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NC", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 80)], [("BOSS_ATTACK_NC", 80), ("BOSS_ATTACK_NA", 60)], 2.0, 2.0)],
        params)
    write("parts/boss053.json", {"bundles": [{"name": "Chase_Boss053", "version": 4, "assets": assets}]})


def boss054():
    folder = EFFECTS + "Boss014_Type002/"
    e = "Eff_Boss014_Type002_"
    assets = [{"path": BOSS + "boss054.prefab", "main": True, "prefab": beast_prefab(54)}]
    assets += sound_body("bo_014002", SOUNDS_054)
    assets += beast_effects(folder, e, False, 4.5)
    assets.append(effect(folder, e + "rockFall_00", [{"name": "control", "components": ["Eff_RockFall"],
                                                      "children": [
        {"name": "rock", "scale": [1.0, 1.0, 1.0], "model": SPARK}, body("bomb", (1.2, 1.2, 1.2))]}]))
    params = common_params(9000, 150, 120)
    # BOSSVAR_001 at 0: the rock fall's block takes its fallbacks (7 s between four rocks, 2 s fall wait, ring at 5);
    # the rams' 5, three, 1 s; the spit's 5, 3, 1 and darkness 70 % for 10 s every 70; a 30 % counter; press 5, 2 s.
    params += [("BOSSVAR_%03d" % i, v) for i, v in enumerate(
        [0, 4, 2, 5, 5, 3, 1, 5, 3, 1, 70, 10, 70, 4, 30, 5, 2, 0], start=1)]
    assets += tables(54, [
        phase(0.66, False, [("BOSS_ATTACK_A", 80)], [("BOSS_ATTACK_NA", 80), ("BOSS_ATTACK_NC", 60)]),
        phase(0.33, False, [("BOSS_ATTACK_A", 80)], [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NC", 60)], 2.5, 2.0),
        phase(0.0, True, [("BOSS_ATTACK_A", 80)], [("BOSS_ATTACK_NB", 80), ("BOSS_ATTACK_NA", 60)], 2.0, 2.0)],
        params)
    write("parts/boss054.json", {"bundles": [{"name": "Chase_Boss054", "version": 4, "assets": assets}]})


if __name__ == "__main__":
    boss047()
    boss050()
    boss053()
    boss054()
