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


def bomb(num, folder, states, se, params, entries, extra_effects=()):
    """A self-destructing bomb: "scale" under its control object (the swell's second effect), "shadow" on its root;
    the attack bool held through the swell, the death bool."""
    death, damage, a1, a3, a4 = states
    return {
        "body": "mdl_all", "colour": [0.5, 0.5, 0.55], "size": (0.5, 0.5, 0.5),
        "extra_control": ["scale"], "extra_root": ["shadow"],
        "animator": dict(bools=[death, damage, a1, a3, a4], held=[a4], once=[damage], death=death),
        "se": se,
        "effects": [(FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                    (CH + "Effect/Enemy/Eff_Enemy_in_00.prefab", False),
                    (NE + "%s/Eff_%s_Destruct_00.prefab" % (folder, folder), False),
                    (NE + "%s/Eff_%s_Destruct_01.prefab" % (folder, folder), False),
                    (NE + "%s/Eff_%s_Destruct_02.prefab" % (folder, folder), True)] + list(extra_effects),
        "params": params, "entries": entries,
    }


_BOMB_SE = {"se_appear": 660, "se_chase_bomb_fly_loop": 140, "se_chase_bomb_swell": 300, "se_chase_bomb_charge": 520,
            "se_sword_hit_02": 1200}
# The flying bomb: distance, approach time, swell time (hundredths), bomb scale (x 0.35), approach speed (x 0.05);
# refused kinds and a short list.
TYPES["030"] = bomb("030", "ne005_003", ("death", "damage", "attack001", "attack003", "attack004"),
                    ("en_030001", dict(_BOMB_SE, se_chase_bomb_explosion=70)),
                    {"HP": 150, "ATTACK1": 80, "DEFENSE": 4, "PARTICLE": 3},
                    [("ENEMY_030_01", 20, 4, [30, 300, 150, 2, 4]), ("ENEMY_030_01", 30, 8, [45, 250, 150, 3, 4]),
                     ("ENEMY_030_01", 10, 12, [30, 300, 150, 2, 4]), ("ENEMY_030_02", 20, 14, [30, 300, 150, 2, 4]),
                     ("ENEMY_030_01", 20, 16, [30, 300])])
# The ice bomber: the same with the approach speed in tenths and the ice pillar's speed (tenths) last. The pillar
# carries the hurting "col" and its "bomb".
_PILLAR = NE + "ne005_005/Eff_ne005_005_NearFireWall_00.prefab"
TYPES["031"] = bomb("031", "ne005_005", ("Death", "Damage", "Attack001", "Attack003", "Attack004"),
                    ("en_031001", dict(_BOMB_SE, se_chase_fvolcano_explosion=75, se_chase_fvolcano_make_ice=820,
                                       se_chase_fvolcano_crash_ice=260)),
                    {"HP": 160, "ATTACK1": 85, "DEFENSE": 4, "PARTICLE": 3},
                    [("ENEMY_031_01", 20, 4, [30, 300, 150, 2, 2, 60]), ("ENEMY_031_01", 30, 8, [45, 250, 150, 3, 2, 60]),
                     ("ENEMY_031_01", 10, 12, [30, 300, 150, 2, 2, 60]), ("ENEMY_031_04", 20, 14, [30, 300, 150, 2, 2, 60]),
                     ("ENEMY_031_01", 20, 16, [30, 300, 150, 2, 2])],
                    [(_PILLAR, "pillar"), (NE + "ne005_005/Eff_ne005_005_NearFireWallCrash_00.prefab", False)])

# The charging bombs 032 and 033: the bombs' prefab; their hurting parts are "bomb" children (the sparks' and the
# tornado's in place every second frame, the thunder line's a box the behaviour lays between the pair's hips).
SPARK_MODEL = {"file": "models/bosses/Boss001Spark.gltf"}


def _bomb_collider(collider):
    return {"name": "bomb", "layer": 11, "components": [collider, "cChaseCollision"]}


def spark_effect(name):
    """A spark on the enemy: "control" with its look and the hurting "bomb" sphere."""
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [
        {"name": "control", "children": [{"name": "spark", "scale": [0.9, 0.9, 0.9], "model": SPARK_MODEL}]},
        _bomb_collider({"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.9}})]}


def thunder_line(notice):
    """The line from the enemy's hips to its partner's: "ThunderControl" stretched by its resizer, the hurting box."""
    def make(name):
        # The resizer turns "ThunderControl" to the partner and stretches its child along Z to the distance; the
        # look under it keeps its width and runs from the hips (0) to the partner (the child's 1).
        width = 0.12 if notice else 0.3
        look = {"name": "line", "children": [{"name": "look", "position": [0, 0, 0.5], "scale": [width, width, 1.0],
                                               "model": SPARK_MODEL}]}
        return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [
            {"name": "control", "children": [
                {"name": "ThunderControl", "components": [{"class": "mbChaseResize", "fields": {
                    "m_MyRadius": 0.0, "m_TargetRadius": 0.0, "m_Look": True, "m_Axis2": 2}}],
                 "children": [look]}]},
            _bomb_collider({"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": [1.0, 0.5, 0.5]}})]}
    return make


def tornado(name):
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [
        {"name": "control", "children": [
            {"name": "funnel", "position": [0, 1.2, 0], "scale": [1.2, 2.4, 1.2], "model": SPARK_MODEL}]},
        _bomb_collider({"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 1.0}})]}


_E32 = NE + "ne005_006/Eff_ne005_006_"
TYPES["032"] = dict(bomb("032", "ne005_006", ("Death", "Damage", "Attack006", "Attack007", "Loop_Off"),
                         ("en_032001", dict(_BOMB_SE, se_chase_evolcano_spark_loop=880,
                                            se_chase_evolcano_shock_loop=95)),
                         {"HP": 170, "ATTACK1": 80, "ATTACK2": 90, "DEFENSE": 4, "PARTICLE": 3},
                         # The spark (depth, approach speed in fiftieths, approach, swell, spark scale x 0.35, spark
                         # time), the pair (depth, the partner's lane and depth codes, swell, spin direction, speed,
                         # spin time, spark scale, sparks on), the jump; a refused kind and a short list.
                         [("ENEMY_032_01", 20, 4, [30, 10, 100, 150, 2, 140]),
                          ("ENEMY_032_02", 10, 8, [45, 30, 45, 300, 1, 50, 200, 2, 0]),
                          ("ENEMY_032_03", 30, 12, [75, 10, 100, 150, 2, 140]),
                          ("ENEMY_032_04", 20, 14, [30, 10, 100, 150, 2, 140]),
                          ("ENEMY_032_02", 20, 16, [45, 30, 45])]))
TYPES["032"]["animator"] = dict(bools=["Death", "Damage", "Attack006", "Attack007", "Loop_Off"],
                                held=["Attack006", "Attack007"], once=["Damage"], death="Death")
TYPES["032"]["effects"] = TYPES["032"]["effects"][:4]
TYPES["032"]["special_effects"] = {_E32 + "Destruct_02.prefab": spark_effect, _E32 + "Destruct_04.prefab": spark_effect,
                                   _E32 + "ThunderLine_00.prefab": thunder_line(False),
                                   _E32 + "ThunderLine_01.prefab": thunder_line(True)}
TYPES["032"]["effects"].append((_E32 + "Destruct_03.prefab", False))
_E33 = NE + "ne005_004/Eff_ne005_004_"
TYPES["033"] = dict(bomb("033", "ne005_004", ("Death", "Damage", "Attack005", "Attack007", "Loop_Off"),
                         ("en_033001", dict(_BOMB_SE, se_chase_avolcano_tornado_loop=110)),
                         {"HP": 170, "ATTACK1": 85, "DEFENSE": 4, "PARTICLE": 3},
                         # The tornado (depth, approach speed in fiftieths, approach, swell, tornado scale x 0.35,
                         # tornado time) and the jump; refused kinds and a short list.
                         [("ENEMY_033_01", 20, 4, [30, 10, 100, 150, 2, 200]),
                          ("ENEMY_033_02", 30, 9, [75, 10, 100, 150, 2, 200]),
                          ("ENEMY_033_03", 20, 14, [30, 10, 100, 150, 2, 200]),
                          ("ENEMY_033_01", 20, 16, [30, 10, 100])]))
# The spin-up holds "Attack004_2" while "Attack005" is up (the behaviour waits for that state).
TYPES["033"]["animator"] = dict(bools=["Death", "Damage", "Attack005", "Attack007", "Loop_Off"],
                                held=["Attack005", "Attack007"], named_held={"Attack005": "Attack004_2"},
                                once=["Damage"], death="Death")
TYPES["033"]["effects"] = TYPES["033"]["effects"][:4]
TYPES["033"]["special_effects"] = {_E33 + "Tornado_00.prefab": tornado}

# The rushing fire caster: 028's shape with a rush and a fan of fireballs. The rush (distance, sign, run-ahead
# time, run speed, rush distance, rush speed, rush length), the fan (distance, sign, approach, drift speed, fireball
# speed and scale, drift after, the fan's angle in tenths of a degree); refused kinds and a short list.
TYPES["046"] = {
    "body": "en_011_002_body", "colour": [0.9, 0.5, 0.1], "size": (0.4, 0.4, 0.8), "hips_nodes": ["Head"],
    "animator": dict(bools=["Death", "Attack001"], floats=["Direction"], triggers=["Damage"], held=["Attack001"],
                     once=["Damage"], death="Death"),
    "se": ("en_046001", {"se_appear": 660, "se_chase_footstep_loop": 160, "se_chase_cindrelk_magic_cast": 580,
                         "se_chase_cindrelk_fire": 900, "se_chase_cindrelk_fire_hit": 120,
                         "se_chase_oculith_cry": 380, "se_sword_hit_02": 1200}),
    "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False), (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                (ARIA, False), (NE + "ne011_002/Eff_ne011_002_Rush_00.prefab", True),
                (NE + "ne011_002/Eff_ne011_002_ScratchAttack_01.prefab", False),
                (NE + "ne011_002/Eff_ne011_002_Fire_00.prefab", False),
                (NE + "ne011_002/Eff_ne011_002_Bomb.prefab", True),
                (NE + "ne011_002/Eff_ne011_002_Fire_ShootOut_00.prefab", False),
                (NE + "ne011_002/Eff_ne011_002_Fire_hit_00.prefab", False)],
    "params": {"HP": 210, "ATTACK1": 55, "ATTACK3": 60, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_046_01", 20, 4, [30, 0, 50, 100, 30, 10, 100]),
                ("ENEMY_046_02", 30, 8, [45, 0, 50, 1, 10, 10, 200, 200]),
                ("ENEMY_046_02", 10, 12, [45, 1, 50, 1, 10, 10, 200, 150]),
                ("ENEMY_046_03", 20, 14, [30, 0, 50, 1, 10, 10, 200, 200]),
                ("ENEMY_046_02", 20, 16, [45, 0, 50, 1, 10, 10, 200])],
}

# The rushing ice caster: 046's twin, its spell a block of ice dropped above the player (its "bomb" hurting), with
# its shadow and splinters. The rush as 046's; the ice (distance, sign, approach, drift speed, the ice's wait
# (hundredths, no fallback), speed and scale, drift after); refused kinds and a short list.
TYPES["047"] = {
    "body": "en_011_003_body", "colour": [0.55, 0.75, 0.95], "size": (0.4, 0.4, 0.8), "hips_nodes": ["Head"],
    "animator": dict(bools=["Death", "Attack001", "Damage"], floats=["Direction"], held=["Attack001"],
                     once=["Damage"], death="Death"),
    "se": ("en_047001", {"se_appear": 660, "se_chase_footstep_loop": 160, "se_chase_cindrelk_magic_cast": 580,
                         "se_chase_nightmare_fall_ice": 700, "se_chase_nightmare_crash_ice": 260,
                         "se_chase_oculith_cry": 380, "se_sword_hit_02": 1200}),
    "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False), (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                (ARIA, False), (NE + "ne011_003/Eff_ne011_003_Rush_00.prefab", True),
                (NE + "ne011_003/Eff_ne011_003_ScratchAttack_01.prefab", False),
                (NE + "ne011_003/Eff_ne011_003_Rimefall_00.prefab", "ice"),
                (NE + "ne011_003/Eff_ne011_003_Rimefall_01.prefab", False),
                (NE + "ne011_003/Eff_ne011_003_Rimefall_02.prefab", "splinters")],
    "params": {"HP": 210, "ATTACK1": 55, "ATTACK2": 60, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_047_01", 20, 4, [30, 0, 50, 100, 30, 10, 100]),
                ("ENEMY_047_02", 30, 8, [45, 0, 50, 1, 100, 10, 10, 200]),
                ("ENEMY_047_02", 10, 12, [45, 1, 50, 1, 100, 10, 10, 150]),
                ("ENEMY_047_03", 20, 14, [30, 0, 50, 1, 100, 10, 10, 200]),
                ("ENEMY_047_02", 20, 16, [45, 0, 50, 1, 100, 10, 10])],
}

# The masked caster: fades in, waits and leaves at its depth (distance, wait, warps, bullet speed and scale, the
# last three kept for its caster's names); refused kinds and a short list.
TYPES["034"] = {
    "body": "en_008_001_body", "colour": [0.75, 0.75, 0.85], "size": (0.45, 0.6, 0.35),
    "animator": dict(bools=["death", "damage"], triggers=["Attack002", "Appear", "Disappear"], once=["damage"],
                     death="death"),
    "se": ("en_034001", {"se_appear": 660, "se_chase_wispmask_move_loop": 230, "se_chase_wispmask_magic_cast": 580,
                         "se_chase_wispmask_magic_invocation": 640, "se_chase_wispmask_lightwall_loop": 300,
                         "se_chase_wispmask_warp": 900, "se_chase_wispmask_warp_out": 700,
                         "se_chase_wispmask_shot": 1000, "se_chase_wispmask_cry": 380, "se_sword_hit_02": 1200}),
    "effects": [(FADE + "Eff_AnimalEnemyFadeIn_M_00.prefab", False), (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                (ARIA, False), (NE + "ne008_001/Eff_ne008_001_WarpIce_MuzzleFlare_00.prefab", False)],
    "params": {"HP": 180, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_034_01", 20, 4, [30, 200, 1, 10, 10]), ("ENEMY_034_01", 30, 8, [45, 150, 1, 10, 10]),
                ("ENEMY_034_01", 10, 12, [30, 300, 1, 10, 10]), ("ENEMY_034_03", 20, 14, [30, 200, 1, 10, 10]),
                ("ENEMY_034_01", 20, 16, [30, 200])],
}


# The rushing rider: a bike rider of 026's shape (its sound prefab "en_026001", written with the riders), the rush's
# state "Base.Attack002_bike_1" entered after the bool "Attack002". Distance, closing speed, weave speeds across and
# along, weave time, dash length, rush speed (tenths, the weave time hundredths); refused kinds and a short list.
RUSHER = {
    "num": "044", "colour": [0.6, 0.3, 0.3], "nodes": ("bi_001_009_body",),
    "animator": dict(bools=["Damage_Right", "Damage_Left", "Death_Left", "Death_Right", "Attack002", "Loop_Off"],
                     floats=["Direction"], once=["Damage_Right", "Damage_Left"], death="Death_Right",
                     named_once={"Attack002": "Attack002_bike_1"}),
    "effects": [(NE + "ne010_001/Eff_ne010_Type001_Rush_smoke_00.prefab", False),
                (NE + "ne010_001/Eff_ne010_Type001_Rush_00.prefab", True),
                (NE + "ne010_001/Eff_ne010_Type001_Rush_01.prefab", False)],
    "params": {"HP": 230, "ATTACK1": 70, "DEFENSE": 8, "PARTICLE": 3},
    "entries": [("ENEMY_044_01", 20, 4, [30, 20, 20, 10, 200, 200, 30]),
                ("ENEMY_044_01", 30, 8, [45, 20, 20, 10, 0, 200, 30]),
                ("ENEMY_044_01", 10, 12, [30, 20, 20, 10, 200, 200, 30]),
                ("ENEMY_044_02", 20, 14, [30, 20, 20, 10, 200, 200, 30]), ("ENEMY_044_01", 20, 16, [30, 20])],
}


def rusher(content, models, tables, seen):
    import enemy_riders
    spec = RUSHER
    num = spec["num"]
    clips = {"idle": et.clip("loop"), "act": et.clip("loop", 0.2), "hit": et.clip("once"),
             "death": et.clip("once", 0.4)}
    (models / ("enemy%s.gltf" % num)).write_text(json.dumps(et.box_model(
        "mdl_all", spec["colour"], (0.3, 0.5, 0.8), clips, extra_nodes=spec["nodes"], shape=num), indent=1) + "\n")
    anim_file = "enemies/enemy%s_animator.json" % num
    (content / anim_file).write_text(json.dumps(enemy_riders.biker_animator(spec["animator"]), indent=1) + "\n")
    out = [et.enemy_prefab(num, "mdl_all", anim_file, extra_control=["scale"], extra_root=["shadow"])]
    for path, hurts in spec["effects"]:
        if path not in seen:
            seen.add(path)
            out.append({"path": path, "prefab": et.effect(Path(path).stem, hurts)})
    return out + et.stage_tables(content, num, spec, tables)


def effect(path, hurts):
    """An effect prefab; "pillar": the hurting "col" beside the "bomb" under its control object; "ice": the falling
    block's hurting "bomb"; "splinters": the "pos" the splinters set."""
    if hurts == "ice":
        prefab = et.effect(Path(path).stem, False)
        prefab["children"][0]["children"].append({"name": "bomb", "layer": 11, "components": [
            {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.6}}, "cChaseCollision"]})
        return prefab
    if hurts == "splinters":
        prefab = et.effect(Path(path).stem, True)
        prefab["children"][0]["children"].append({"name": "pos"})
        return prefab
    if hurts != "pillar":
        return et.effect(Path(path).stem, hurts)
    prefab = et.effect(Path(path).stem, True)
    prefab["children"][0]["children"].append({"name": "bomb"})
    return prefab


# The mixed stage of these types (stage 120): the fire beast, the winged caster, a bomb, a thunder pair, a tornado
# bomb, the rushing rider and the rushing fire caster, one after another.
MIXED = {
    "params": {},
    "stage_id": "0120",
    "extra_params": {},
    "entries": [("ENEMY_028_03", 20, 4, [30, 0, 50, 1, 10, 10, 100]),
                ("ENEMY_029_02", 30, 8, [30, 100, 50, 20, 100, 50]),
                ("ENEMY_030_01", 20, 12, [30, 300, 150, 2, 4]),
                ("ENEMY_032_02", 10, 16, [45, 30, 45, 300, 1, 50, 200, 2, 0]),
                ("ENEMY_033_01", 20, 20, [30, 10, 100, 150, 2, 200]),
                ("ENEMY_044_01", 20, 24, [30, 20, 20, 10, 200, 200, 30]),
                ("ENEMY_046_02", 30, 28, [45, 0, 50, 1, 10, 10, 200, 200])],
}


def mixed_stage(content, tables):
    for num in ("028", "029", "030", "032", "033", "046"):
        MIXED["extra_params"].update({"ENEMY_%s_%s" % (num, k): v for k, v in TYPES[num]["params"].items()})
    MIXED["extra_params"].update({"ENEMY_044_%s" % k: v for k, v in RUSHER["params"].items()})
    return et.stage_tables(content, "120", MIXED, tables)


def assets(content, written):
    """The types' assets; `written` holds the paths the bundle already has (shared templates are written once)."""
    models = content / "enemies" / "models"
    tables = content / "enemies" / "tables"
    out = []
    seen = set(written)
    for num, spec in TYPES.items():
        out += et.type_assets(content, num, spec, seen, effect)
    out += rusher(content, models, tables, seen)
    return out + mixed_stage(content, tables)
