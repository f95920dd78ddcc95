"""The content of the enemy types on the common frame (004 and on): per type its model (glTF with clips, a box
body under "Hips"), its animator, its prefab "Assets/ABResources/Chase/Enemy/enemyNNN.prefab" (behaviour, "control",
"Hips", the body root and its "dummy" twin, the weapon's body collision), its sound prefab with a child per sound
id and generated tones, its effects and its stage tables (one stage per type: entry table, stage parameters,
stage and mission records). make_enemies.py adds these assets to the enemies' bundle."""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from gltf_buffer import GltfBuffer  # noqa: E402  the models' buffer, shared with the other generators
import entry_targets  # noqa: E402  the enemies' target lists in a table of their own
import enemy_shapes  # noqa: E402

CH = "Assets/ABResources/Chase/"
NE = CH + "Effect/Enemy/NormalEnemy/"
FADE = CH + "Effect/Enemy/Boss/Common000/Eff_Fade_00/"


def box_model(body_name, colour, size, clips, extra_nodes=(), shape=None):
    """A model: "model" -> "Hips" -> body (a box mesh, or type `shape`'s shaped mesh in the same bounds:
    enemy_shapes.py, drawn `enemy_shapes.BODY_SCALE` times larger), each clip a translation track of the hips."""
    sx, sy, sz = size
    buf = GltfBuffer()
    if shape is None:
        pos = [(x, y, z) for x in (-sx, sx) for y in (-sy, sy) for z in (-sz, sz)]
        idx = [0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7,
               3]
        a_pos = buf.accessor("<3f", pos, 5126, "VEC3", {"min": [-sx, -sy, -sz], "max": [sx, sy, sz]})
        a_idx = buf.accessor("<H", idx, 5123, "SCALAR")
        mesh = {"primitives": [{"attributes": {"POSITION": a_pos}, "indices": a_idx, "material": 0}]}
        materials = [{"pbrMetallicRoughness": {"baseColorFactor": colour + [1.0]}}]
    else:
        mesh, materials = enemy_shapes.shaped_mesh(buf, shape, colour, size)
    animations = buf.translation_clips(clips, 1)  # the hips
    body = {"name": body_name, "mesh": 0}
    if shape is not None:
        body.update(enemy_shapes.drawn_larger(sy))
    nodes = [{"name": "model", "children": [1]}, {"name": "Hips", "children": [2]}, body]
    for n in extra_nodes:
        nodes[1]["children"].append(len(nodes))
        nodes.append({"name": n})
    return {
        "asset": {"version": "2.0", "generator": "enemy_types.py"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": nodes,
        "meshes": [mesh], "materials": materials,
        "animations": animations, **buf.fields(),
    }


LOOP = [0.0, 0.5, 1.0]
ONCE = [0.0, 0.25, 0.5]


def clip(kind, dy=0.1):
    if kind == "loop":
        return (LOOP, [(0, 0, 0), (0, dy, 0), (0, 0, 0)])
    return (ONCE, [(0, 0, 0), (0, -dy, 0.1), (0, 0, 0)])


def animator(bools, floats=(), triggers=(), held=(), once=(), death=None, run_state="Run", named_once=None,
             named_held=None):
    """Base Layer with its run state first ("Run" unless named): each bool of `held` holds its state while set (a
    state of another name for those in `named_held`), each of `once` plays its state once and returns; `death` names
    the bool of the death state (plays once, stays)."""
    params = [{"name": b, "type": "bool"} for b in bools]
    params += [{"name": f, "type": "float"} for f in floats]
    params += [{"name": t, "type": "trigger"} for t in triggers]
    run = {"name": run_state, "clip": "idle", "transitions": []}
    states = [run]
    if death:
        run["transitions"].append({"to": "Death", "duration": 0.1, "conditions": [{"parameter": death, "mode": "if"}]})
        states.append({"name": "Death", "clip": "death", "loop": False})
    for b in held:
        state = (named_held or {}).get(b, b)
        run["transitions"].append({"to": state, "duration": 0.1, "conditions": [{"parameter": b, "mode": "if"}]})
        states.append({"name": state, "clip": "act", "transitions": [
            {"to": run_state, "duration": 0.1, "conditions": [{"parameter": b, "mode": "ifNot"}]}]})
    for b in once:
        mode = "if"
        run["transitions"].append({"to": b, "duration": 0.1, "conditions": [{"parameter": b, "mode": mode}]})
        states.append({"name": b, "clip": "hit", "loop": False,
                       "transitions": [{"to": run_state, "duration": 0.1, "exitTime": 0.9}]})
    for b, state in (named_once or {}).items():
        run["transitions"].append({"to": state, "duration": 0.1, "conditions": [{"parameter": b, "mode": "if"}]})
        states.append({"name": state, "clip": "hit", "loop": False,
                       "transitions": [{"to": run_state, "duration": 0.1, "exitTime": 0.9}]})
    return {"parameters": params, "layers": [{"name": "Base Layer", "defaultState": run_state, "states": states}]}


def effect(name, hurts=False):
    control = {"name": "control", "children": [] if not hurts else [{"name": "col", "layer": 11, "components": [
        {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.5}}, "cChaseCollision"]}]}
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [control]}


def sound_prefab(se_name, ids):
    root = CH + "Enemy/SE/"
    assets = [{"path": root + se_name + "/" + sid + ".wav", "tone": {"hz": hz, "ms": 200}} for sid, hz in ids.items()]
    assets.append({"path": root + se_name + ".prefab", "prefab": {"name": se_name, "children": [
        {"name": sid, "components": [{"class": "AudioSource", "fields": {
            "m_audioClip": {"asset": root + se_name + "/" + sid + ".wav"}, "m_PlayOnAwake": False}}]}
        for sid in ids]}})
    return assets


def enemy_prefab(num, body, animator_file, body_radius=0.8, dummy_in_control=False, behaviour=True, clips=None,
                 extra_control=(), extra_root=(), attack_box=False):
    """The enemy prefab; the fade twin "dummy" under "control" for the types whose vanishing clears the root's
    other children."""
    dummy = {"name": "dummy", "children": [{"name": body}]}
    # The armed runners' attack collider (layer 11), off until they arm their attack.
    attack = {"name": "attack", "layer": 11, "components": [
        {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Enabled": False, "m_Size": [0.8, 0.8, 1.2]}},
        "cChaseCollision"]}
    return {"path": CH + "Enemy/enemy%s.prefab" % num, "prefab": {
        "name": "enemy" + num,
        "behaviours": ["mbChaseEnemy" + num] if behaviour else [],
        "children": [
            {"name": "control", "children": [
                {"name": "model", "model": {"file": "enemies/models/enemy%s.gltf" % num,
                                            "animatorController": animator_file, "loop": ["idle"]}},
                # The body the player's weapon touches (the collision dispatch's enemy layer).
                {"name": "bodycollision", "layer": 10, "components": [
                    {"class": "SphereCollider", "fields": {"m_IsTrigger": False, "m_Radius": body_radius}},
                    "cChaseCollision"]}] + ([attack] if attack_box else []) + ([dummy] if dummy_in_control else []) +
                [{"name": n} for n in extra_control]},
        ] + ([] if dummy_in_control else [dummy]) + [{"name": n} for n in extra_root] + ([{"name": "sound", "components": [
            {"class": "cChaseAudioClip", "fields": {"m_AudioClip": [{"asset": c} for c in clips]}}]}] if clips else [])}}


# ---- the types ----

TYPES = {
    "004": {
        "body": "en_002_001_body", "colour": [0.5, 0.6, 0.7], "size": (0.9, 0.3, 0.6),
        "animator": dict(bools=["Death", "damage", "Attack"], floats=["Direction"], held=["Attack"], once=["damage"],
                         death="Death"),
        "se": ("en_004001", {"se_chase_rotorwasp_fly_loop": 140, "se_chase_rotorwasp_standby": 300,
                             "se_chase_rotorwasp_shot": 950, "se_dead": 240, "se_sword_hit_02": 1200}),
        # The bomb of 005 and 006 hurts (004 only loads it).
        "effects": [(CH + "Effect/Vortane/Eff_HeliAttack_00.prefab", True),
                    (CH + "Effect/Vortane/Eff_HeliAttack_MuzzleFlash_00.prefab", False),
                    (CH + "Effect/Vortane/Eff_HeliAttackSpot_00.prefab", False),
                    (NE + "ne002_001/Eff_ne002_001_MuzzleFlash_00.prefab", False),
                    (FADE + "Eff_RobotEnemyFadeOut_M_00.prefab", False)],
        "params": {"HP": 200, "ATTACK1": 45, "DEFENSE": 10, "PARTICLE": 3},
        # Distance, wait, speed, fire interval, shots. Harbour 4 rides this stage, so it holds no refused entry.
        "entries": [("ENEMY_004_01", 20, 6, [30, 100, 1, 25, 4]), ("ENEMY_004_01", 30, 12, [45, 150, 1, 30, 3]),
                    ("ENEMY_004_02", 10, 18, [30, 100, 1, 25, 4])],
    },
    "017": {
        "body": "mdl_all", "colour": [0.7, 0.5, 0.3], "size": (0.6, 0.6, 0.5),
        "animator": dict(
            bools=["death_right", "death_left", "Damage_Right", "Damage_Left", "Damage_Right_Right", "Damage_Left_Left",
                   "Damage_Right_Back", "Damage_Left_Back", "right_rotation", "left_rotation", "Attack003"],
            triggers=["right_rotation_switch", "left_rotation_switch"],
            held=["right_rotation", "left_rotation", "Attack003"],
            once=["Damage_Right_Right", "Damage_Left_Left", "Damage_Right_Back", "Damage_Left_Back"],
            death="death_right"),
        "se": ("en_017001", {"se_chase_slasher_motor_loop": 110, "se_chase_slasher_spin_arm_loop": 420,
                             "se_dead": 240, "se_sword_hit_02": 1200}),
        "effects": [(NE + "ne006_001/Eff_ne006_001_RollingAttack_00.prefab", True),
                    (NE + "ne006_001/Eff_en006_001_DrillAttack_00.prefab", False),
                    (NE + "ne006_001/Eff_en006_001_TyphoonAttack_00.prefab", False),
                    (FADE + "Eff_RobotEnemyFadeOut_M_00.prefab", False)],
        "params": {"HP": 300, "ATTACK1": 50, "DEFENSE": 12, "PARTICLE": 4},
        # Kind 01: distance, up time, speed, angle, sway time, sway speed, rolling time; kinds 03/04: distance in
        # thousands, sway time in tenths; one short list (refused).
        "entries": [("ENEMY_017_01", 20, 6, [30, 100, 20, 0, 400, 30, 100]), ("ENEMY_017_03", 101, 10, [3020]),
                    ("ENEMY_017_04", 103, 14, [2020]), ("ENEMY_017_01", 20, 18, [30])],
    },
    "020": {
        "body": "en_007_001_body", "colour": [0.3, 0.7, 0.3], "size": (0.4, 0.8, 0.4),
        "animator": dict(bools=["death", "damage", "Attack002", "Provocation"], held=["Attack002", "Provocation"],
                         once=["damage"], death="death", run_state="Run_Nomal"),
        "se": ("en_020001", {"se_chase_cactus_cross_light": 760, "se_appear": 660, "se_chase_cactus_run_loop": 200,
                             "se_chase_cactus_jump": 520, "se_chase_cactus_cry": 340, "se_sword_hit_02": 1200}),
        "effects": [(NE + "ne007_001/Eff_ne007_001_FadeIn_00.prefab", False),
                    (NE + "ne007_001/Eff_ne007_001_WarningArea_00.prefab", False),
                    (NE + "ne007_001/Eff_ne007_001_ThousandNeedle_00.prefab", True),
                    (NE + "ne007_001/Eff_ne007_001_FootSmoke_00.prefab", False),
                    (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
        "params": {"HP": 250, "ATTACK1": 55, "DEFENSE": 8, "PARTICLE": 3},
        # Distance, run time, run speed, taunt time, after-attack time, leave speed, skip; a declined kind and one
        # short list (both refused).
        "entries": [("ENEMY_020_01", 20, 6, [30, 100, 2, 100, 50, 10, 0]), ("ENEMY_020_01", 35, 12, [40, 80, 2, 50, 30, 8, 1]),
                    ("ENEMY_020_02", 20, 16, [30, 100, 2, 100, 50, 10, 0]), ("ENEMY_020_01", 20, 18, [30, 100])],
    },
    "022": {
        "body": "en_008_001_body", "colour": [0.6, 0.4, 0.8], "size": (0.5, 0.7, 0.4), "dummy_in_control": True,
        "animator": dict(bools=["death", "damage"], triggers=["Attack002", "Appear", "Disappear"], once=["damage"],
                         death="death"),
        "se": ("en_022001", {"se_appear": 660, "se_chase_wispmask_move_loop": 230, "se_chase_wispmask_magic_cast": 580,
                             "se_chase_wispmask_magic_invocation": 640, "se_chase_wispmask_lightwall_loop": 300,
                             "se_chase_wispmask_warp": 900, "se_chase_wispmask_warp_out": 700,
                             "se_chase_wispmask_shot": 1000, "se_chase_wispmask_cry": 380, "se_sword_hit_02": 1200}),
        "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False),
                    (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                    (CH + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab", False),
                    (NE + "ne008_001/Eff_ne008_001_WarpIce_MuzzleFlare_00.prefab", False)],
        "params": {"HP": 200, "ATTACK1": 60, "DEFENSE": 6, "PARTICLE": 3},
        # Wait, warps, bullet speed, bullet scale (tenths); a declined kind and a short list (refused).
        "entries": [("ENEMY_022_01", 30, 6, [30, 100, 2, 10, 10]), ("ENEMY_022_01", 10, 10, [30, 200, 1, 10, 20]),
                    ("ENEMY_022_01", 20, 14, [30, 300, 1, 10, 10]), ("ENEMY_022_03", 20, 16, [30, 100, 1, 10, 10]),
                    ("ENEMY_022_01", 20, 18, [30, 100])],
    },
    "023": {
        "body": "en_008_002_body", "colour": [0.8, 0.3, 0.5], "size": (0.5, 0.7, 0.4), "dummy_in_control": True,
        "animator": dict(bools=["Death", "Damage"], triggers=["Attack002", "Appear", "Disappear"], once=["Damage"],
                         death="Death"),
        "se": ("en_023001", {"se_appear": 660, "se_chase_wispmask_move_loop": 230, "se_chase_wispmask_magic_cast": 580,
                             "se_chase_wispmask_warp": 900, "se_chase_wispmask_warp_out": 700,
                             "se_chase_wispmask_shot": 1000, "se_chase_nightmare_shot": 1050, "se_cry": 380,
                             "se_scream": 420, "se_chase_nightmare_make_ice": 820, "se_chase_nightmare_fall_ice": 500,
                             "se_chase_nightmare_crash_ice": 260, "se_sword_hit_02": 1200}),
        "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False),
                    (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                    (CH + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab", False)],
        "params": {"HP": 220, "ATTACK1": 60, "ATTACK2": 70, "DEFENSE": 6, "PARTICLE": 3},
        # Wait, warps, spell speed, spell scale: the fire kind and the ice kind, a declined kind, a short list.
        "entries": [("ENEMY_023_01", 30, 6, [30, 100, 1, 10, 10]), ("ENEMY_023_02", 10, 10, [30, 100, 1, 10, 40]),
                    ("ENEMY_023_01", 20, 14, [30, 300, 1, 10, 10]), ("ENEMY_023_04", 20, 16, [30, 100, 1, 10, 10]),
                    ("ENEMY_023_02", 20, 18, [30, 100])],
    },
    # No behaviour: the logic plays its sounds by their paths.
    "021": {
        "body": "mdl_all", "colour": [0.6, 0.45, 0.3], "size": (0.4, 0.4, 0.8), "behaviour": False,
        "animator": dict(bools=["Death_Normal"], death="Death_Normal"),
        "sounds": {"Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_arrive.wav": 440,
                   "Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_footstep_loop.wav": 150,
                   "Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_erase.wav": 620,
                   "Assets/ABResources/Sound/Se/se_sword_hit_02.wav": 1200},
        "effects": [(CH + "Effect/Enemy/Eff_Enemy_out_00.prefab", False),
                    (CH + "Effect/Enemy/Eff_Enemy002_Attack_00.prefab", False)],
        "params": {"HP": 150, "ATTACK1": 40, "DEFENSE": 5, "PARTICLE": 2},
        # The target list is not read.
        "entries": [("ENEMY_021_01", 1, 4, [0]), ("ENEMY_021_03", 3, 8, [0]), ("ENEMY_021_04", 3, 12, [0])],
    },
}

TYPES["014"] = {
    "body": "mdl_all", "colour": [0.9, 0.5, 0.1], "size": (0.5, 0.5, 0.5),
    # The swelling node under the control node, the shadow under the root.
    "extra_control": ["scale"], "extra_root": ["shadow"],
    "animator": dict(bools=["death", "damage", "attack003", "attack004"], held=["attack003", "attack004"],
                     once=["damage"], death="death"),
    "se": ("en_014001", {"se_appear": 660, "se_chase_bomb_fly_loop": 170, "se_chase_bomb_charge": 520,
                         "se_chase_bomb_explosion": 90, "se_chase_bomb_swell": 300, "se_sword_hit_02": 1200}),
    "effects": [(NE + "ne005_001/Eff_en005_001_BigBurst_InforLoop_00.prefab", False),
                (NE + "ne005_001/Eff_en005_001_BigBurst_01.prefab", False),
                (NE + "ne005_001/Eff_ne005_001_Destruct_00.prefab", False),
                (NE + "ne005_001/Eff_ne005_001_Destruct_01.prefab", False),
                (CH + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
    "params": {"HP": 150, "ATTACK1": 60, "ATTACK2": 50, "ATTACK3": 80, "ATTACK5": 90, "DEFENSE": 4, "PARTICLE": 3},
    # Pattern 1 (distance, wait, swell time, bomb scale), 2 (the swing code), 3 (the swell code); kind 04 (no enemy)
    # and a short list, both refused. Pattern 5 needs a boss and has no place on this stage.
    "entries": [("ENEMY_014_01", 20, 6, [30, 100, 140, 10]), ("ENEMY_014_02", 3, 10, [5 * 100000 + 90 * 100 + 10]),
                ("ENEMY_014_03", 2, 14, [20]), ("ENEMY_014_04", 2, 16, [10]), ("ENEMY_014_01", 20, 18, [30, 100])],
}


# 013: the beast of 021's design with its own sounds; its glowtide counts 011's particle parameter.
TYPES["013"] = {
    "body": "mdl_all", "colour": [0.45, 0.35, 0.25], "size": (0.4, 0.4, 0.7), "behaviour": False,
    "animator": dict(bools=["Death_Normal"], death="Death_Normal"),
    "sounds": {"Assets/ABResources/Sound/Se/Enemy/en_007001/se_quillmaw_arrive.wav": 400,
               "Assets/ABResources/Sound/Se/Enemy/en_007001/se_quillmaw_footstep_loop.wav": 160,
               "Assets/ABResources/Sound/Se/Enemy/en_007001/se_quillmaw_erase.wav": 600,
               "Assets/ABResources/Sound/Se/se_sword_hit_02.wav": 1200},
    "effects": [(CH + "Effect/Enemy/Eff_Enemy_out_00.prefab", False),
                (CH + "Effect/Enemy/Eff_Enemy002_Attack_00.prefab", False)],
    # The stage parameters have no entries of type 013.
    "params": {},
    "extra_params": {"ENEMY_011_PARTICLE": 2},
    "entries": [("ENEMY_013_01", 1, 4, [0]), ("ENEMY_013_02", 3, 8, [0]), ("ENEMY_013_04", 3, 12, [0])],
}


TYPES["007"] = {
    "body": "mdl_all", "colour": [0.5, 0.4, 0.3], "size": (0.4, 0.4, 0.8),
    "animator": dict(bools=["Death_Normal", "damage", "Attack_BackJump"], held=["Attack_BackJump"], once=["damage"],
                     death="Death_Normal"),
    "se": ("en_007001", {"se_appear": 660, "se_chase_mirelurk_footstep_loop": 150, "se_chase_saucer_charge": 520,
                         "se_chase_mirelurk_erase": 600, "se_sword_hit_02": 1200}),
    "effects": [(CH + "Effect/Enemy/Eff_Enemy002_Attack_00.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
    "params": {"HP": 150, "ATTACK1": 40, "DEFENSE": 5, "PARTICLE": 2},
    # Distance, direction (0 ahead), running time in hundredths, speed in tenths; a short list (refused).
    "entries": [("ENEMY_007_01", 20, 4, [30, 0, 300, 10]), ("ENEMY_007_02", 40, 8, [45, 1, 400, 10]),
                ("ENEMY_007_03", 0, 12, [30])],
}


SEARCHLIGHT_MODEL = "enemies/models/searchlight_beam.gltf"


def searchlight(name):
    """The searchlights' light (011, 012): a pale beam from the hips towards the player, turning with the control
    object as the light sweeps."""
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [{"name": "control", "children": [
        {"name": "light", "position": [0, -0.1, -3.0], "scale": [0.9, 0.12, 6.0],
         "model": {"file": SEARCHLIGHT_MODEL}}]}]}


TYPES["011"] = {
    "body": "en_004_001_body", "colour": [0.4, 0.3, 0.7], "size": (0.5, 0.5, 0.5),
    "animator": dict(bools=["death", "damage", "attack001"], triggers=["Loop_Off"], held=["attack001"], once=["damage"],
                     death="death"),
    "se": ("en_011001", {"se_appear": 660, "se_chase_oculith_flap_loop": 190, "se_chase_oculith_seach_loop": 350,
                         "se_chase_oculith_flasheye": 980, "se_chase_oculith_laser_loop": 720,
                         "se_chase_oculith_cry": 410, "se_sword_hit_02": 1200}),
    "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False),
                (NE + "ne004_001/Eff_ne004_001_Laser_00.prefab", True),
                (NE + "ne004_001/Eff_ne004_001_EyeLight_00.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
    "params": {"HP": 180, "ATTACK1": 55, "DEFENSE": 6, "PARTICLE": 3},
    # Distance, hover time, sweep speed (x 0.02 per s), sweep time, leaving speed; a refused kind.
    "entries": [("ENEMY_011_01", 20, 4, [30, 100, 50, 100, 10]), ("ENEMY_011_01", 35, 10, [40, 150, 40, 120, 8]),
                ("ENEMY_011_02", 20, 16, [30, 100, 50, 100, 10])],
}

TYPES["011"]["special_effects"] = {NE + "ne004_001/Eff_ne004_001_Searchlight_00.prefab": searchlight}


TYPES["012"] = {
    "body": "en_004_002_body", "colour": [0.7, 0.3, 0.4], "size": (0.5, 0.5, 0.5),
    "animator": dict(bools=["death", "damage", "attack001"], triggers=["Loop_Off"], held=["attack001"], once=["damage"],
                     death="death"),
    # The sound prefab of 011.
    "se": ("en_011001", {}),
    "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False),
                (NE + "ne004_002/Eff_ne004_002_Laser_00.prefab", True),
                (NE + "ne004_002/Eff_ne004_002_EyeLight_00.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
    "params": {"HP": 200, "ATTACK1": 65, "DEFENSE": 7, "PARTICLE": 3},
    # Distance, hover time, sweep speed (x 0.02 per s), sweep time, laser swing speed (tenths), laser time, leaving
    # speed; a short list and a refused kind.
    "entries": [("ENEMY_012_01", 20, 4, [30, 100, 50, 100, 10, 100, 10]),
                ("ENEMY_012_01", 35, 10, [40, 150, 40, 120, 15, 80, 8]),
                ("ENEMY_012_01", 5, 12, [30, 100, 50, 100, 10, 100, 10]),
                ("ENEMY_012_01", 20, 14, [30, 100, 50, 100, 10]),
                ("ENEMY_012_02", 20, 16, [30, 100, 50, 100, 10, 100, 10])],
}
TYPES["012"]["special_effects"] = {NE + "ne004_002/Eff_ne004_002_Searchlight_00.prefab": searchlight}

def gunship(num, colour, entries):
    se = CH + "Enemy/SE/en_005001/"
    return {
        "body": "mdl_all", "colour": colour, "size": (0.9, 0.3, 0.6),
        "animator": dict(bools=["Death", "damage", "Attack"], floats=["Direction", "Attack2_Direction"],
                         triggers=["Attack2"], held=["Attack"], once=["damage"], death="Death",
                         named_once={"Attack2": "Attack2"}),
        # The model's clip list by index: flight loop, alert, shelling, bomb impact, explosion, drill loop, sword hit.
        "clips": {se + "se_chase_vortane_fly_loop.wav": 140, se + "se_chase_vortane_alert.wav": 880,
                  se + "se_chase_vortane_shelling.wav": 520, se + "se_chase_vortane_bomb_hit.wav": 90,
                  se + "se_chase_vortane_explosion.wav": 70, se + "se_chase_vortane_drill_loop.wav": 310,
                  se + "se_sword_hit_02.wav": 1200},
        "effects": [(CH + "Effect/Vortane/Eff_HeliAttack_Death_00.prefab", False),
                    (CH + "Effect/Vortane/Eff_HeliAttack_Death_Durst_Demo00.prefab", False)],
        "params": {"HP": 200, "ATTACK1": 50, "ATTACK2": 60, "DEFENSE": 10, "PARTICLE": 3},
        "entries": entries,
    }


# The shelling run from behind on lane 0 and from above on lane 4, the run without the sideways approach on lane 1,
# and the drill dive from lane 2 at lane 4 (the player's lane when the target is -1). Every kind reads one value.
TYPES["005"] = gunship("005", [0.45, 0.55, 0.65], [("ENEMY_005_01", 0, 4, [-1]), ("ENEMY_005_02", 4, 8, [-1]),
                                                   ("ENEMY_005_03", 1, 12, [-1]), ("ENEMY_005_04", 2, 16, [4])])
# The chase's own road holds a stage 5 (the harbour's fifth mission): type 005's stage is stage 105.
TYPES["005"]["stage_id"] = "0105"
TYPES["006"] = gunship("006", [0.65, 0.5, 0.4], [("ENEMY_006_01", 0, 4, [-1]), ("ENEMY_006_02", 4, 8, [-1]),
                                                 ("ENEMY_006_03", 1, 12, [-1]), ("ENEMY_006_04", 2, 16, [-1])])

def runner(colour, entries, **more):
    row = {
        "body": "mdl_all", "colour": colour, "size": (0.4, 0.4, 0.8), "attack_box": True,
        "animator": dict(bools=["Death_Normal", "damage", "Attack_BackJump"], held=["Attack_BackJump"],
                         once=["damage"], death="Death_Normal"),
        # The appear effect "Eff_Enemy_in_00" is the saucers' (make_enemies.py).
        "effects": [(CH + "Effect/Enemy/Eff_Enemy002_Attack_00.prefab", False),
                    (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
        "entries": entries,
    }
    row.update(more)
    return row


# The dash (distance, direction, running time, speed, standing time, dash time, dash speed), attack A, attack D,
# attack E at lane 3, and a dash with a short list (refused).
TYPES["008"] = runner([0.55, 0.35, 0.3], [("ENEMY_008_01", 20, 4, [30, 0, 100, 10, 0, 50, 20]),
                                          ("ENEMY_008_03", 1, 8, [0]), ("ENEMY_008_04", 3, 12, [0]),
                                          ("ENEMY_008_05", 2, 16, [5]), ("ENEMY_008_01", 20, 18, [30, 0, 100])],
                      se=("en_007001", {}), params={"HP": 160, "ATTACK1": 45, "DEFENSE": 5, "PARTICLE": 2})
# 010's clips by position: the dash's appear, the death, the run loop, the lunge loop, the hit; the arrive sound by
# its path (013's).
_SE010 = CH + "Enemy/SE/en_010001/"
TYPES["010"] = runner([0.35, 0.45, 0.3], [("ENEMY_010_01", 20, 4, [30, 0, 100, 10, 0, 50, 20]),
                                          ("ENEMY_010_03", 1, 8, [0]), ("ENEMY_010_04", 3, 12, [0]),
                                          ("ENEMY_010_05", 2, 16, [5]), ("ENEMY_010_02", 20, 18, [30])],
                      clips={_SE010 + "se_quillmaw_dash.wav": 470, _SE010 + "se_quillmaw_erase.wav": 600,
                             _SE010 + "se_quillmaw_footstep_loop.wav": 160, _SE010 + "se_quillmaw_lunge_loop.wav": 280,
                             _SE010 + "se_sword_hit_02.wav": 1200},
                      sounds={"Assets/ABResources/Sound/Se/Enemy/en_007001/se_quillmaw_arrive.wav": 400},
                      params={"HP": 170, "ATTACK1": 50, "DEFENSE": 6, "PARTICLE": 2})

def marker_bomb(num, colour):
    se = CH + "Enemy/SE/en_%s001/" % num
    return {
        "body": "mdl_all", "colour": colour, "size": (0.5, 0.5, 0.5),
        "extra_control": ["scale"], "extra_root": ["shadow"],
        "animator": dict(bools=["death", "damage", "attack001", "attack002", "attack004"],
                         held=["attack001", "attack002", "attack004"], once=["damage"], death="death"),
        # The model's clip list: the hit sound first.
        "clips": {se + "se_sword_hit_02.wav": 1200},
        "effects": [(NE + "ne005_001/Eff_en005_001_BigBurst_InforLoop_00.prefab", False),
                    (NE + "ne005_001/Eff_en005_001_BigBurst_01.prefab", False),
                    (CH + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab", False),
                    (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
        "params": {"HP": 120, "ATTACK1": 70, "ATTACK2": 50, "ATTACK3": 80, "DEFENSE": 4, "PARTICLE": 3},
        # Pattern 1 (the swing code), 2 (the swing code), 3 (the swell code); kind 04 (no enemy, refused).
        "entries": [("ENEMY_%s_01" % num, 2, 4, [0]), ("ENEMY_%s_02" % num, 3, 8, [3 * 100000 + 10]),
                    ("ENEMY_%s_03" % num, 1, 12, [20]), ("ENEMY_%s_04" % num, 2, 16, [0])],
    }


TYPES["015"] = marker_bomb("015", [0.9, 0.7, 0.1])
TYPES["016"] = marker_bomb("016", [0.9, 0.3, 0.6])


def spinner(num, colour):
    se = CH + "Enemy/SE/en_%s001/" % num
    return {
        "body": "mdl_all", "colour": colour, "size": (0.5, 0.6, 0.5),
        "animator": dict(
            bools=["death_right", "death_left", "damage_right", "damage_left", "attack001_right", "attack001_left",
                   "attack002_right", "attack002_left", "right_rotation", "left_rotation", "right_rotation_switch",
                   "left_rotation_switch"],
            held=["right_rotation", "left_rotation"], once=["damage_right", "damage_left"], death="death_right",
            # The swerve ends when the attack's turn state plays (ATK01_TURN_R_END and the rest).
            named_once={"attack001_right": "attack001_00 0", "attack001_left": "attack001_00",
                        "attack002_right": "attack002_00 0", "attack002_left": "attack002_00"}),
        # The model's clips by index: drill loop, motor loop, typhoon loop, sword hit.
        "clips": {se + "se_chase_spinner_drill_loop.wav": 330, se + "se_chase_spinner_motor_loop.wav": 120,
                  se + "se_chase_spinner_typhoon_loop.wav": 260, se + "se_sword_hit_02.wav": 1200},
        "effects": [(NE + "ne006_001/Eff_en006_001_DrillAttack_00.prefab", True),
                    (NE + "ne006_001/Eff_en006_001_TyphoonAttack_00.prefab", True),
                    (FADE + "Eff_RobotEnemyFadeOut_M_00.prefab", False)],
        "params": {"HP": 250, "ATTACK1": 50, "ATTACK2": 60, "DEFENSE": 10, "PARTICLE": 3},
        # Variant 01 to swerve lane 3 (right-hand), 02 to lane 1, 03 weaving 3 s after 2 more, 04 likewise. (An
        # entry always carries at least its one target value, all these kinds read.)
        "entries": [("ENEMY_%s_01" % num, 2, 4, [103]), ("ENEMY_%s_02" % num, 2, 8, [1]),
                    ("ENEMY_%s_03" % num, 100, 12, [2030]), ("ENEMY_%s_04" % num, 104, 16, [2030])],
    }


TYPES["018"] = spinner("018", [0.5, 0.5, 0.6])
TYPES["019"] = spinner("019", [0.6, 0.5, 0.5])


def mixed_stage(types, entries):
    """A stage of several types: each type's own stage parameters, its entries in table order."""
    params = {}
    for num in types:
        params.update({"ENEMY_%s_%s" % (num, k): v for k, v in TYPES[num]["params"].items()})
    return {"params": {}, "extra_params": params, "entries": entries}


# The mixed stage 9 (the second chapter's fourth mission, whose file no type's stage holds): a gunship, a
# searchlight, a flying bomb and a slasher, one after another. The swarm of 024 and type 027 join it once built.
MIXED_STAGES = {
    "009": mixed_stage(("004", "011", "014", "017"),
                       [("ENEMY_004_01", 20, 4, [30, 100, 1, 25, 4]), ("ENEMY_011_01", 20, 10, [30, 100, 50, 100, 10]),
                        ("ENEMY_014_01", 20, 16, [30, 100, 140, 10]),
                        ("ENEMY_017_01", 20, 22, [30, 100, 20, 0, 400, 30, 100])]),
}

def stage_tables(content, num, spec, tables):
    """Stage NNN (mission00NN -> stage00NN): the type's entry table and parameters, the course's own parameters as
    stage 1 has them."""
    course = json.loads((content / "chase" / "tables" / "StageParam0001.json").read_text())["m_Data"]
    params = [dict(p) for p in course if not p["m_Kind"].startswith("BOSS_")]
    for p in params:
        if p["m_Kind"] == "STAGE_TIME_LIMIT":
            p["m_Value"] = 150
    params += [{"m_Kind": "ENEMY_%s_%s" % (num, k), "m_Value": v} for k, v in spec["params"].items()]
    params += [{"m_Kind": k, "m_Value": v} for k, v in spec.get("extra_params", {}).items()]
    sid = spec.get("stage_id", "%04d" % int(num))
    (tables / ("StageParam" + sid + ".json")).write_text(
        json.dumps({"m_Size": len(params), "m_Data": params}, indent=1) + "\n")
    # The course entries read the list in course order (ascending steps): an entry that comes after a later step
    # is passed over, which left the pick-ups laid after a stage's enemies on no road. The sort is stable, so the
    # boss entry at step 0 stays first; no stage here has a group range, whose own steps a sort would break.
    assert not any(kind.endswith(("_START", "_END")) for kind, _, _, _ in spec["entries"])
    entries = [{"m_ItemKind": kind, "m_X": x, "m_Z": z, "m_Delay": 0, "m_Target": target[0] if target else 0, "m_Targets": target}
               for kind, x, z, target in sorted(spec["entries"], key=lambda e: e[2])]
    listed = entry_targets.write(str(tables / ("entry" + sid + ".json")), entries)
    (tables / ("stage" + sid + ".json")).write_text(json.dumps({
        "m_StageParam": "StageParam" + sid, "m_EntryNames": entry_targets.entry_names("entry" + sid, listed),
        "m_MapNames": ["map001"], "m_SetNames": [], "m_BossaiNames": []}, indent=1) + "\n")
    (tables / ("mission" + sid + ".json")).write_text(json.dumps({"m_StageNames": ["stage" + sid]}, indent=1) + "\n")
    road = CH + "MapParts/Road/"
    return [{"path": road + folder + "/" + name + ".bytes",
             "objectGraph": {"class": cls, "file": "enemies/tables/" + name + ".json"}}
            for folder, name, cls in (("Mission", "mission" + sid, "cChaseMissionBinary"),
                                      ("Stage", "stage" + sid, "cChaseStageBinary"),
                                      ("Entry", "entry" + sid, "cChaseMapEntryBinary"),
                                      ("StageParam", "StageParam" + sid, "cChaseStageParamsBinary")) +
            ((("Entry", entry_targets.targets_name("entry" + sid), "cChaseMapEntryBinary"),) if listed else ())]


def type_assets(content, num, spec, seen, effect_prefab=None):
    """One type's assets, as every type generator writes them: its box model with the four clips, its animator, its
    prefab, its clips' and sounds' tones, its sound prefab, its effects (made by `effect_prefab(path, hurts)`, the
    plain effect by default) and special effects, and its stage tables. `seen` holds the paths already written
    (shared ones are written once)."""
    models = content / "enemies" / "models"
    tables = content / "enemies" / "tables"
    out = []
    clips = {"idle": clip("loop"), "act": clip("loop", 0.2), "hit": clip("once"), "death": clip("once", 0.4)}
    (models / ("enemy%s.gltf" % num)).write_text(json.dumps(
        box_model(spec["body"], spec["colour"], spec["size"], clips, spec.get("hips_nodes", ()), shape=num), indent=1) + "\n")
    anim_file = "enemies/enemy%s_animator.json" % num
    controller = spec["animator_json"] if "animator_json" in spec else animator(**spec["animator"])
    (content / anim_file).write_text(json.dumps(controller, indent=1) + "\n")
    out.append(enemy_prefab(num, spec["body"], anim_file, dummy_in_control=spec.get("dummy_in_control", False),
                            behaviour=spec.get("behaviour", True), clips=list(spec.get("clips", {})),
                            extra_control=spec.get("extra_control", ()), extra_root=spec.get("extra_root", ()),
                            attack_box=spec.get("attack_box", False)))
    for path, hz in list(spec.get("clips", {}).items()) + list(spec.get("sounds", {}).items()):
        if path not in seen:
            seen.add(path)
            out.append({"path": path, "tone": {"hz": hz, "ms": 200}})
    se_name, ids = spec.get("se", (None, {}))
    if se_name is not None and se_name not in seen:
        seen.add(se_name)
        out += sound_prefab(se_name, ids)
    for path, hurts in spec["effects"]:
        if path not in seen:
            seen.add(path)
            out.append({"path": path, "prefab": effect_prefab(path, hurts) if effect_prefab
                        else effect(Path(path).stem, hurts)})
    for path, make in spec.get("special_effects", {}).items():
        if path not in seen:
            seen.add(path)
            out.append({"path": path, "prefab": make(Path(path).stem)})
    return out + stage_tables(content, num, spec, tables)


def assets(content):
    tables = content / "enemies" / "tables"
    out = []
    (content / SEARCHLIGHT_MODEL).write_text(json.dumps(
        box_model("beam", [1.0, 0.95, 0.6], (0.5, 0.5, 0.5), {}), indent=1) + "\n")
    seen = set()
    for num, spec in TYPES.items():
        out += type_assets(content, num, spec, seen)
    for sid, spec in MIXED_STAGES.items():
        out += stage_tables(content, sid, spec, tables)
    return out
