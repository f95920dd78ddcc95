"""The riders on motorbikes (types 024 and 025, and the bike riders 026 and 027 at the end): per type a bike model (its body, the tyres and the signal node)
and a rider model, each with its own animator carrying the riders' parameters, the prefab
"Assets/ABResources/Chase/Enemy/enemyNNN.prefab" (the behaviour with its bike and rider set, "control", the weapon's
body collision, the "dummy" fade twin), the sound prefab "en_024001" they share, their effects; the stage of each
type and the swarm stage (boss 001 with the riders of both types in every variant). make_enemies.py adds these
assets to the enemies' bundle."""

import json
from pathlib import Path

import enemy_types as et

CH = et.CH
NE = et.NE

# Both animators carry every parameter the behaviours and the logic set: the lean and jump floats, the attack
# triggers (Attack01 stands for all four attack motions), the damage and side-attack bools, the death triggers.
ANIMATOR = dict(bools=["Enable_Jump", "Enable_Jump_2", "Enable_Slide", "damage_left", "damage_right", "Attack007_R",
                       "Attack007_L", "Target_Insite"],
                floats=["Direction", "Speed"], triggers=["Attack01", "Death_Left", "Death_Right"],
                held=["Attack007_R", "Attack007_L"], once=["damage_left", "damage_right"], death="Death_Left")

SE = ("en_024001", {"se_chase_haldor_zako_engine_loop": 120, "se_chase_haldor_zako_explosion_grenade": 80,
                    "se_chase_haldor_zako_laser_loop": 880, "se_chase_haldor_zako_landing": 200,
                    "se_chase_haldor_shield_loop": 520, "se_sword_hit_02": 1200})

RIDERS = {
    "024": {
        "body": "bi_002_008_body", "colour": [0.35, 0.35, 0.45], "folder": "ne009_001",
        "effects": ["LaserDrum_Demo_00", "Boss_Jump_out_00"],
        "params": {"HP": 260, "ATTACK1": 50, "ATTACK2": 60, "ATTACK3": 70, "ATTACK4": 60, "ATTACK5": 55,
                   "DEFENSE": 10, "PARTICLE": 3},
        # Kind 01 (distance, shot speed), 02 (distance, wait, -, angle, drift speed, interval, throws, jump), 05
        # (distance, approach, weave, keep-level speed, fire time, reach, opening, retreat); a swarm kind without a
        # boss and a short list (both refused).
        "entries": [("ENEMY_024_01", 30, 4, [60, 10]), ("ENEMY_024_02", 10, 8, [30, 150, 0, 10, 20, 100, 2, 1]),
                    ("ENEMY_024_05", 20, 12, [30, 100, 10, 10, 100, 10, 10, 100]),
                    ("ENEMY_024_03", 20, 14, [30, 100, 100]), ("ENEMY_024_02", 20, 16, [30, 100])],
    },
    "025": {
        "body": "bi_002_009_body", "colour": [0.45, 0.3, 0.3], "folder": "ne009_002",
        "effects": ["BarrierAttack_00"],
        "params": {"HP": 300, "ATTACK1": 60, "ATTACK2": 55, "ATTACK3": 70, "ATTACK4": 60, "DEFENSE": 12,
                   "PARTICLE": 3},
        # Kind 01 (distance, approach, weave, keep-level speed, fire time, shield wait, blow speed), 02 (as 024's
        # 05); the refused kind 05 and a short list.
        "entries": [("ENEMY_025_01", 20, 4, [30, 100, 10, 10, 100, 100, 10]),
                    ("ENEMY_025_02", 30, 8, [30, 100, 10, 10, 100, 10, 10, 100]),
                    ("ENEMY_025_05", 20, 12, [30, 100, 10, 10, 100, 10, 10, 100]),
                    ("ENEMY_025_01", 20, 14, [30, 100])],
    },
}

# The swarm stage: boss 001 ahead, the riders of both types in every variant, three and two to a swarm.
SWARM_STAGE = "2425"
SWARM_ENTRIES = [("ENEMY_024_03", 10, 2, [30, 200, 150]), ("ENEMY_024_03", 20, 2, [30, 200, 150]),
                 ("ENEMY_024_03", 30, 2, [30, 200, 150]), ("ENEMY_025_04", 15, 4, [40, 200, 70]),
                 ("ENEMY_025_04", 25, 4, [40, 200, 70]), ("ENEMY_024_04", 20, 6, [40, 200, 70]),
                 ("ENEMY_025_03", 10, 6, [30, 200, 150]), ("ENEMY_025_03", 30, 6, [30, 200, 150]),
                 ("ENEMY_025_01", 20, 8, [30, 100, 10, 10, 100, 100, 10]),
                 ("ENEMY_024_05", 20, 9, [30, 100, 10, 10, 100, 10, 10, 100]), ("ENEMY_024_01", 30, 10, [60, 10]),
                 ("ENEMY_024_02", 10, 11, [30, 150, 0, 10, 40, 150, 2, 1]),
                 ("ENEMY_025_02", 30, 12, [30, 100, 10, 10, 100, 10, 10, 100])]


# The throwing swarm (024 kind 04) keeps station a few metres ahead of the rider (course unit 34; the rider rides at
# about 20) and throws over it at the boss ahead, within reach of the rider's sword.
STATION = {"024": {"ATK4_POS_Z1": 34.0}}


def rider_prefab(num, body, bike_anim, human_anim):
    root = "enemy" + num
    model = lambda part, anim: {"name": part, "model": {"file": "enemies/models/enemy%s_%s.gltf" % (num, part),
                                                        "animatorController": anim, "loop": ["idle"]}}
    return {"path": CH + "Enemy/%s.prefab" % root, "prefab": {
        "name": root,
        "components": [{"class": "mbChaseEnemy" + num, "fields": dict({
            "m_BikeObject": {"object": root + "/control/bike"}, "m_HumanObject": {"object": root + "/control/human"}},
            **STATION.get(num, {}))}],
        "children": [
            {"name": "control", "children": [
                model("bike", bike_anim), model("human", human_anim),
                {"name": "bodycollision", "layer": 10, "components": [
                    {"class": "SphereCollider", "fields": {"m_IsTrigger": False, "m_Radius": 0.8}}, "cChaseCollision"]}]},
            {"name": "dummy", "children": [{"name": body}]}]}}


def assets(content):
    models = content / "enemies" / "models"
    tables = content / "enemies" / "tables"
    out = []
    clips = {"idle": et.clip("loop"), "act": et.clip("loop", 0.2), "hit": et.clip("once"), "death": et.clip("once", 0.4)}
    for num, spec in RIDERS.items():
        (models / ("enemy%s_bike.gltf" % num)).write_text(json.dumps(et.box_model(
            spec["body"], spec["colour"], (0.3, 0.4, 0.9), clips, extra_nodes=("front_tire", "rear_tire", "signal"),
            shape=num + "_bike"),
            indent=1) + "\n")
        (models / ("enemy%s_human.gltf" % num)).write_text(json.dumps(et.box_model(
            "rider_body", [0.8, 0.7, 0.5], (0.25, 0.5, 0.25), clips, shape=num + "_human"), indent=1) + "\n")
        anims = []
        for part in ("bike", "human"):
            anim_file = "enemies/enemy%s_%s_animator.json" % (num, part)
            (content / anim_file).write_text(json.dumps(et.animator(**ANIMATOR), indent=1) + "\n")
            anims.append(anim_file)
        out.append(rider_prefab(num, spec["body"], *anims))
        folder = NE + spec["folder"] + "/Eff_" + spec["folder"] + "_"
        for name in ["AttackRange_00", "MuzzleFlare_L_00", "MuzzleFlare_R_00"] + spec["effects"]:
            out.append({"path": folder + name + ".prefab", "prefab": et.effect(Path(folder + name).stem)})
        out.append({"path": folder + "Bomb.prefab", "prefab": et.effect("Eff_%s_Bomb" % spec["folder"], True)})
        out += et.stage_tables(content, num, spec, tables)
    out += et.sound_prefab(*SE)
    out.append({"path": CH + "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeIn_M_00.prefab",
                "prefab": et.effect("Eff_RobotEnemyFadeIn_M_00")})
    out += swarm_stage(content, tables)
    out += bikers(content, models, tables)
    return out


def swarm_stage(content, tables):
    """Stage 2425 (mission2425): boss 001 and the riders; the riders' and the boss's parameters."""
    params = {}
    for num, spec in RIDERS.items():
        params.update({"%s_%s" % (num, k): v for k, v in spec["params"].items()})
    spec = {"params": {}, "extra_params": {"ENEMY_" + k: v for k, v in params.items()},
            "entries": SWARM_ENTRIES + [("BOSS001", 2, 0, [0])]}
    out = et.stage_tables(content, SWARM_STAGE, spec, tables)
    boss = json.loads((content / "boss" / "tables" / "StageParam0101.json").read_text())["m_Data"]
    path = tables / ("StageParam%s.json" % SWARM_STAGE)
    data = json.loads(path.read_text())["m_Data"] + [dict(p) for p in boss]
    path.write_text(json.dumps({"m_Size": len(data), "m_Data": data}, indent=1) + "\n")
    stage = tables / ("stage%s.json" % SWARM_STAGE)
    s = json.loads(stage.read_text())
    s["m_BossaiNames"] = ["bossai0101"]
    stage.write_text(json.dumps(s, indent=1) + "\n")
    return out


# ---- the bike riders 026 and 027 (one model and animator each, the sound prefab "en_026001" they share) ----

BIKER_SE = ("en_026001", {"se_chase_sennai_engine_loop": 130, "se_chase_sennai_steal_energy": 740,
                          "se_chase_sennai_standby": 450, "se_chase_sennai_shot": 1500, "se_dead": 240,
                          "se_sword_hit_02": 1200,
                          # The rushing rider 044 shares this prefab.
                          "se_chase_sennai_rush": 620, "se_chase_sennai_speedup": 380, "se_chase_sennai_turn": 520})
BIKER_BOOLS = ["Damage_Right", "Damage_Left", "Death_Left", "Death_Right"]
NE010 = NE + "ne010_00%d/Eff_ne010_00%d_"

BIKERS = {
    "026": {
        "colour": [0.3, 0.55, 0.5], "nodes": ("bi_001_009_body",),
        "animator": dict(bools=BIKER_BOOLS + ["Attack006", "Loop_Off"], floats=["Direction"],
                         once=["Damage_Right", "Damage_Left"], death="Death_Right",
                         # The gesture's state, where the drain starts; it plays again while the bool holds.
                         named_once={"Attack006": "Attack006_bike"}),
        "effects": [(NE010 % (3, 3) + "EnergyDown_00.prefab", False), (NE010 % (3, 3) + "EnergyDown_01.prefab", False)],
        "params": {"HP": 220, "ATTACK1": 40, "DEFENSE": 8, "PARTICLE": 3},
        # Distance, ride speed, ride time, keeping speed, keeping time, exit speed, energy per steal; a kind without
        # a provoke (keeping time 0), a refused kind and a short list.
        "entries": [("ENEMY_026_01", 20, 4, [30, 10, 100, 10, 300, 10, 20]),
                    ("ENEMY_026_02", 30, 8, [45, 10, 100, 10, 0, 10, 20]),
                    ("ENEMY_026_03", 20, 12, [30, 10, 100, 10, 300, 10, 20]), ("ENEMY_026_01", 20, 14, [30, 10])],
    },
    "027": {
        "colour": [0.55, 0.45, 0.3], "nodes": ("S_body1", "wpn_part_a"), "extra_control": ["scale"],
        "animator": dict(bools=BIKER_BOOLS + ["Attack003", "Target_Insite"], floats=["Direction", "Aim_Direction"],
                         triggers=["Loop_Off"], held=["Attack003"], once=["Damage_Right", "Damage_Left"],
                         death="Death_Right"),
        "effects": [(NE010 % (2, 2) + "Bomb.prefab", True), (NE010 % (2, 2) + "MuzzleFlare_00.prefab", False),
                    (NE010 % (2, 2) + "AttackRange_00.prefab", False)],
        "params": {"HP": 240, "ATTACK1": 55, "DEFENSE": 9, "PARTICLE": 3},
        # Distance, ride speed, ride time, weave speed, weave time, cone length, cone half angle (halves), exit
        # speed, aiming time; a kind without a shot, a refused kind and a short list.
        "entries": [("ENEMY_027_01", 20, 4, [30, 10, 100, 20, 200, 50, 30, 10, 100]),
                    ("ENEMY_027_02", 30, 8, [45, 10, 100, 20, 0, 50, 30, 10, 100]),
                    ("ENEMY_027_03", 20, 12, [30, 10, 100, 20, 200, 50, 30, 10, 100]),
                    ("ENEMY_027_01", 20, 14, [30, 10, 100])],
    },
}


def biker_animator(spec):
    a = et.animator(**spec)
    # The behaviours name their states under the layer "Base" ("Base.Attack006_bike", "Base.Run").
    a["layers"][0]["name"] = "Base"
    if "Attack003" not in spec.get("held", ()):
        return a
    # The aim holds while "Attack003" is set; the "Loop_Off" trigger (spent as the fire state begins) fires, and the
    # fire state goes back to the run state.
    states = a["layers"][0]["states"]
    aim = next(st for st in states if st["name"] == "Attack003")
    aim["transitions"].insert(0, {"to": "Fire", "duration": 0.05, "conditions": [{"parameter": "Loop_Off", "mode": "if"}]})
    states.append({"name": "Fire", "clip": "hit", "loop": False,
                   "transitions": [{"to": "Run", "duration": 0.1, "exitTime": 0.9}]})
    return a


def bikers(content, models, tables):
    out = []
    clips = {"idle": et.clip("loop"), "act": et.clip("loop", 0.2), "hit": et.clip("once"), "death": et.clip("once", 0.4)}
    for num, spec in BIKERS.items():
        (models / ("enemy%s.gltf" % num)).write_text(json.dumps(et.box_model(
            "mdl_all", spec["colour"], (0.3, 0.5, 0.8), clips, extra_nodes=spec["nodes"], shape=num), indent=1) + "\n")
        anim_file = "enemies/enemy%s_animator.json" % num
        (content / anim_file).write_text(json.dumps(biker_animator(spec["animator"]), indent=1) + "\n")
        out.append(et.enemy_prefab(num, "mdl_all", anim_file, extra_control=spec.get("extra_control", ()),
                                   extra_root=["shadow"]))
        for path, hurts in spec["effects"]:
            eff = et.effect(Path(path).stem, hurts)
            if path.endswith("AttackRange_00.prefab"):
                # The wedge the shot's cone scales.
                eff["children"][0]["children"].append({"name": "pos_scale_control"})
            out.append({"path": path, "prefab": eff})
        out += et.stage_tables(content, num, spec, tables)
    out += et.sound_prefab(*BIKER_SE)
    return out
