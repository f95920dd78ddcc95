"""The content of the chase enemies 028 to 047 (the casters, bombs, pairs and riders of the second group): per
type its model (a box body under "Hips", with the named nodes the type's code looks up), animator, prefab, sound
prefab with generated tones, effects and its own stage, in the shapes enemy_types.py writes for 004 to 027.
make_enemies.py adds these assets to the enemies' bundle."""

import json
from pathlib import Path

import enemy_types as et

CH = et.CH
NE = et.NE
FADE = et.FADE
ARIA = CH + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"

TYPES = {
    # The fire beast: the fireball leaves from the signal under its "Head".
    "028": {
        "body": "en_011_001_body", "colour": [0.85, 0.35, 0.15], "size": (0.4, 0.4, 0.8), "hips_nodes": ["Head"],
        "animator": dict(bools=["Death", "Attack001"], floats=["Direction"], triggers=["Damage"], held=["Attack001"],
                         once=["Damage"], death="Death"),
        "se": ("en_028001", {"se_appear": 660, "se_chase_footstep_loop": 160, "se_chase_cindrelk_magic_cast": 580,
                             "se_chase_cindrelk_fire": 900, "se_chase_cindrelk_fire_hit": 120,
                             "se_chase_oculith_cry": 380, "se_sword_hit_02": 1200}),
        "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False),
                    (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False), (ARIA, False),
                    (NE + "ne011_001/Eff_ne011_001_ScratchAttack_00.prefab", True),
                    (NE + "ne011_001/Eff_ne011_001_ScratchAttack_01.prefab", False),
                    (NE + "ne011_001/Eff_ne011_001_Fire_00.prefab", False),
                    (NE + "ne011_001/Eff_ne011_001_Bomb.prefab", True),
                    (NE + "ne011_001/Eff_ne011_001_Fire_ShootOut_00.prefab", False),
                    (NE + "ne011_001/Eff_ne011_001_Fire_hit_00.prefab", False)],
        "params": {"HP": 200, "ATTACK1": 40, "ATTACK2": 55, "ATTACK3": 60, "DEFENSE": 6, "PARTICLE": 3},
        # The pass (distance, sign, drift time, drift speed), the claw (distance, sign, run-ahead time, run speed,
        # lunge distance, lunge speed, lunge length), the cast (distance, sign, approach, drift speed, fireball
        # speed and scale, drift after); a refused kind and a short list.
        "entries": [("ENEMY_028_01", 20, 4, [30, 0, 300, 2]), ("ENEMY_028_02", 30, 8, [30, 0, 50, 100, 30, 10, 100]),
                    ("ENEMY_028_03", 20, 12, [30, 0, 50, 1, 10, 10, 100]),
                    ("ENEMY_028_04", 20, 14, [30, 0, 0, 0, 0, 0, 0]), ("ENEMY_028_02", 20, 16, [30, 0])],
    },
    # The winged caster: the drain and the thunder beam.
    "029": {
        "body": "en_012_001_body", "colour": [0.4, 0.35, 0.55], "size": (0.6, 0.3, 0.5),
        "animator": dict(bools=["death"], triggers=["damage", "attack001", "Loop_Off"], once=["damage"],
                         named_once={"attack001": "attack001"}, death="death", run_state="Run Normal"),
        "se": ("en_029001", {"se_appear": 660, "se_chase_flap_loop": 140, "se_chase_cry": 380,
                             "se_chase_gargoyle_magic_cast": 580, "se_chase_gargoyle_magic_circle": 500,
                             "se_chase_gargoyle_drain_loop": 220, "se_chase_gargoyle_bullet": 820,
                             "se_chase_gargoyle_recover": 990, "se_chase_gargoyle_thunder_loop": 90, "se_miss": 300,
                             "se_sword_hit_02": 1200}),
        "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False),
                    (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False), (ARIA, False),
                    (NE + "ne012_001/Eff_ne012_001_Thunder00.prefab", True),
                    (NE + "ne012_001/Eff_ne012_001_Drain_get.prefab", False),
                    (NE + "ne012_001/Eff_ne012_001_AttackMark_00.prefab", False),
                    (NE + "ne012_001/Eff_ne012_001_Drain_ShootOut.prefab", False),
                    (NE + "ne012_001/Eff_ne012_001_Drain_hit.prefab", True),
                    (NE + "ne012_001/Eff_ne012_001_Drain.prefab", False)],
        "params": {"HP": 220, "ATTACK1": 50, "ATTACK2": 65, "DEFENSE": 6, "PARTICLE": 3},
        # The drain (distance, chase, speed, first time, radius, after), the thunder (distance, aim plus wait,
        # aim, range, beam, fade); a refused kind and a short list.
        "entries": [("ENEMY_029_01", 20, 4, [0, 100, 20, 100, 40, 100]),
                    ("ENEMY_029_02", 30, 10, [30, 100, 50, 20, 100, 50]),
                    ("ENEMY_029_03", 20, 14, [30, 0, 0, 0, 0, 0]), ("ENEMY_029_01", 20, 16, [30, 0, 0])],
    },
}


def assets(content, written):
    """The types' assets; `written` holds the paths the bundle already has (shared templates are written once)."""
    models = content / "enemies" / "models"
    tables = content / "enemies" / "tables"
    out = []
    seen = set(written)
    for num, spec in TYPES.items():
        clips = {"idle": et.clip("loop"), "act": et.clip("loop", 0.2), "hit": et.clip("once"),
                 "death": et.clip("once", 0.4)}
        (models / ("enemy%s.gltf" % num)).write_text(json.dumps(
            et.box_model(spec["body"], spec["colour"], spec["size"], clips, spec.get("hips_nodes", ())),
            indent=1) + "\n")
        anim_file = "enemies/enemy%s_animator.json" % num
        (content / anim_file).write_text(json.dumps(et.animator(**spec["animator"]), indent=1) + "\n")
        out.append(et.enemy_prefab(num, spec["body"], anim_file, extra_control=spec.get("extra_control", ()),
                                   extra_root=spec.get("extra_root", ())))
        se_name, ids = spec["se"]
        if se_name not in seen:
            seen.add(se_name)
            out += et.sound_prefab(se_name, ids)
        for path, hurts in spec["effects"]:
            if path not in seen:
                seen.add(path)
                out.append({"path": path, "prefab": et.effect(Path(path).stem, hurts)})
        out += et.stage_tables(content, num, spec, tables)
    return out
