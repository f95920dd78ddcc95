"""The content of the chase enemy types 052 on (called by make_enemies.py): per type its box model with clips, its
animator, its prefab (behaviour, "control" with "model", the weapon's "bodycollision" and the type's named nodes,
the "dummy" twin, "shadow"), its sound prefab with a tone per sound id, its effects (the hurting parts as "bomb"
children) and its stage (mission00NN -> stage00NN -> entry00NN and StageParam00NN, with a refused kind and a short
entry). Written beside enemy_types.py, whose helpers it takes, so the two sets of types grow apart."""

import enemy_types as et

CH = et.CH
NE = et.NE
FADE = et.FADE


def blizzard(name):
    """The blizzard: an Eff_MagicGrade root (its fade-out), "control", and the hurting "bomb" ring about the enemy."""
    return {"name": name, "components": ["Eff_MagicGrade"], "children": [
        {"name": "control"},
        {"name": "bomb", "layer": 11, "components": [
            {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 1.6}}, "cChaseCollision"]}]}


TYPES = {
    "052": {
        "body": "mdl_all", "colour": [0.55, 0.75, 0.95], "size": (0.5, 0.8, 0.4),
        "animator": dict(bools=["Death", "Damage", "Fire_Hit"], once=["Damage"], held=["Fire_Hit"], death="Death"),
        "se": ("en_052001", {"se_chase_thornvane_cross_light": 760, "se_appear": 660,
                             "se_chase_thornvane_move_loop": 210, "se_magic_cast": 580,
                             "se_chase_thornvane_blizzard_loop": 330, "se_sword_hit_02": 1200}),
        "extra_control": ("scale", "gaugeAttackPoint"),
        "extra_root": ("shadow",),
        "effects": [(CH + "Effect/Enemy/Eff_Enemy_in_00.prefab", False),
                    (NE + "ne013_001/Eff_ne013_001_FadeIn_00.prefab", False),
                    (CH + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_01.prefab", False),
                    (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                    (NE + "ne013_001/Eff_ne013_001_Blizzard_00_hit.prefab", False)],
        "special_effects": {NE + "ne013_001/Eff_ne013_001_Blizzard_00.prefab": blizzard},
        "params": {"HP": 240, "ATTACK1": 55, "DEFENSE": 8, "PARTICLE": 3},
        # Depth, drift, wait (hundredths), fire-hit push, its recovery (hundredths): two casters, a refused kind and
        # a short list (refused).
        # The drift is 3.8 x the camera speed plus the correction: a negative one slows it to a walk.
        "entries": [("ENEMY_052_01", 20, 6, [90, -7, 150, 2, 300]), ("ENEMY_052_01", 30, 12, [105, -6, 100, 2, 200]),
                    ("ENEMY_052_02", 20, 16, [90, -7, 150, 2, 300]), ("ENEMY_052_01", 20, 18, [60, 0])],
    },
    "056": {
        "body": "mdl_all", "colour": [0.85, 0.55, 0.2], "size": (0.7, 0.3, 0.6),
        "animator": dict(bools=["Death", "Damage", "Attack008", "Escape"], once=["Damage"], held=["Escape"],
                         named_once={"Attack008": "Attack008_00"}, death="Death"),
        # Type 057 plays this sound prefab too (its cast and its thunder line).
        "se": ("en_056001", {"se_appear": 660, "se_chase_garuda_flap": 190, "se_chase_thunderbird_rush": 540,
                             "se_sword_hit_02": 1200, "se_magic_cast": 580, "se_chase_thunderbird_spark_loop": 350}),
        "extra_root": ("shadow",),
        # The rush trail is the rush's hitting part.
        "effects": [(NE + "ne014_001/Eff_ne014_001_dust_00.prefab", False),
                    (NE + "ne014_001/Eff_ne014_001_Rush_00.prefab", True),
                    (NE + "ne014_001/Eff_ne014_001_Rush_01.prefab", False)],
        "params": {"HP": 200, "ATTACK1": 60, "DEFENSE": 6, "PARTICLE": 3},
        # Depth, hover (hundredths), rush speed (tenths), exit hover (hundredths): a rush down the middle, one
        # from the side, a refused kind and a short list (refused).
        "entries": [("ENEMY_056_01", 20, 6, [60, 100, 100, 300]), ("ENEMY_056_01", 35, 12, [75, 150, 120, 200]),
                    ("ENEMY_056_03", 20, 16, [60, 100, 100, 300]), ("ENEMY_056_01", 20, 18, [60, 100])],
    },
    # No course kind enters 064: its stage's entries are all refused (the first logged), and it places nothing.
    "064": {
        "body": "mdl_all", "colour": [0.75, 0.6, 0.3], "size": (0.5, 0.5, 0.8),
        "animator": dict(bools=["Death", "Damage"], once=["Damage"], death="Death"),
        "se": ("en_064001", {"se_chase_sennai_engine_loop": 160, "se_chase_sennai_steal_energy": 880,
                             "se_dead": 240, "se_sword_hit_02": 1200}),
        "extra_control": ("scale",),
        "extra_root": ("shadow",),
        "effects": [(NE + "ne016_001/Eff_ne010_003_EnergyDown_00.prefab", False)],
        # The stage parameters have no rows of 064's.
        "params": {},
        "entries": [("ENEMY_064_01", 20, 6, [60]), ("ENEMY_064_02", 30, 10, [60]), ("ENEMY_064_01", 20, 14, [])],
    },
}


def self_driven_animator():
    """080's controller moves by itself (its behaviour's bool names are empty): the run, the tail attack, the tornado
    attack and the escape, each after the one before it has played."""
    def state(name, clip, to=None, loop=False):
        st = {"name": name, "clip": clip, "loop": loop, "transitions": []}
        if to:
            st["transitions"].append({"to": to, "duration": 0.1, "exitTime": 0.9})
        return st
    return {"parameters": [{"name": "Damage", "type": "bool"}],
            "layers": [{"name": "Base Layer", "defaultState": "Run", "states": [
                state("Run", "idle", "Attack001_00"), state("Attack001_00", "act", "Attack002_00"),
                state("Attack002_00", "act", "Escape"), state("Escape", "idle", loop=True)]}]}


def thrust(name):
    """The tail's thrust: its hurting collision (the behaviour tags it with 080's first attack) and its fade."""
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [
        {"name": "control"},
        {"name": "col", "layer": 11, "components": [
            {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.8}}, "cChaseCollision"]}]}


def tornado(name):
    """080's tornado: "control" with a visible funnel and the hurting "bomb" (taken away when it fades)."""
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [
        {"name": "control", "children": [
            {"name": "funnel", "position": [0, 1.2, 0], "scale": [1.0, 2.4, 1.0],
             "model": {"file": "models/bosses/Boss001Spark.gltf"}}]},
        {"name": "bomb", "layer": 11, "components": [
            {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.9}}, "cChaseCollision"]}]}


# The second family: the winged creature 080 (its tail attack: depth, approach speed, dash time and speed, wait,
# poison rate, time, interval and damage; its tornado: depth, hover, tornado time and speed, wait); a refused kind
# and a short list.
TYPES["080"] = {
    "body": "mdl_all", "colour": [0.45, 0.6, 0.35], "size": (0.7, 0.35, 0.7),
    "animator_json": self_driven_animator(),
    "se": ("en_080001", {"se_appear": 660, "se_chase_lesser_lesservendrok_flap": 180,
                         "se_chase_lesser_lesservendrok_thrust": 720,
                         "se_chase_lesser_lesservendrok_tornado_loop": 130, "se_sword_hit_02": 1200}),
    "extra_root": ("shadow",),
    "effects": [(CH + "Effect/Enemy/Eff_Enemy_in_00.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                (NE + "ne020_001/Eff_ne020_001_Destruct_00.prefab", False)],
    "special_effects": {NE + "ne020_001/Eff_ne020_001_scorpionTail_00.prefab": thrust,
                        NE + "ne020_001/Eff_ne020_001_Tornado_00.prefab": tornado},
    "params": {"HP": 230, "ATTACK1": 60, "ATTACK2": 70, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_080_01", 20, 6, [60, 20, 60, 30, 100, 300, 300, 50, 5]),
                ("ENEMY_080_02", 30, 12, [75, 100, 300, 30, 100]),
                ("ENEMY_080_03", 20, 16, [60, 20, 60, 30, 100]), ("ENEMY_080_01", 20, 18, [60, 20])],
}


# The second family's flying fire rusher 058, which boss 065 also summons (its rush: depth, hover (hundredths),
# rush speed (tenths), exit hover (hundredths), burn rate (tenths of a percent), burn time and interval
# (hundredths), burn damage): a rush that always burns, one from the side that never does (damage 0 gives 1), a
# refused kind and a short list. It plays 056's sound prefab.
TYPES["058"] = {
    "body": "mdl_all", "colour": [0.9, 0.35, 0.15], "size": (0.7, 0.3, 0.6),
    "animator": dict(bools=["Death", "Damage", "Attack001", "Escape"], once=["Damage"], held=["Escape"],
                     named_once={"Attack001": "Attack002_00"}, death="Death"),
    "se": ("en_056001", {"se_appear": 660, "se_chase_garuda_flap": 190, "se_chase_thunderbird_rush": 540,
                         "se_sword_hit_02": 1200}),
    "extra_root": ("shadow",),
    # The rush trail is the rush's hitting part.
    "effects": [(CH + "Effect/Enemy/Eff_Enemy_in_00.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                (NE + "ne014_003/Eff_ne014_003_dust_00.prefab", False),
                (NE + "ne014_003/Eff_ne014_003_Rush_00.prefab", True),
                (NE + "ne014_003/Eff_ne014_003_Rush_01.prefab", False)],
    "params": {"HP": 200, "ATTACK1": 60, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_058_01", 20, 6, [60, 100, 100, 200, 1000, 300, 50, 5]),
                ("ENEMY_058_01", 35, 12, [75, 150, 120, 200, 0, 300, 50, 0]),
                ("ENEMY_058_02", 20, 16, [60, 100, 100, 200, 1000, 300, 50, 5]),
                ("ENEMY_058_01", 20, 18, [60, 100, 100])],
}


def thunder_line(name):
    """057's thunder line: "control" (stretched along the facing by the line's range) holding the hurting "bomb"
    parts along its length (one under each segment: a path names one object), and the fade-out."""
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [
        {"name": "control", "children": [
            {"name": "segment%d" % i, "position": [0, 0, -0.5 * i], "children": [
                {"name": "bomb", "layer": 11, "components": [
                    {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.4}}, "cChaseCollision"]}]}
            for i in range(1, 4)]}]}


# The thunder flyer 057: its rush (depth, hover, rush speed, exit hover; hundredths and tenths) and its thunder
# (depth, hover, longest wait for the player in front, range, thunder time, exit hover); a refused kind and a short
# list. It plays 056's sound prefab.
TYPES["057"] = {
    "body": "mdl_all", "colour": [0.85, 0.8, 0.25], "size": (0.7, 0.3, 0.6),
    "animator": dict(bools=["Death", "Damage", "Attack002", "Attack001", "Escape"], once=["Damage"], held=["Escape"],
                     named_once={"Attack002": "Attack002_00", "Attack001": "Attack001_00"}, death="Death"),
    "se": ("en_056001", {}),
    "extra_root": ("shadow",),
    "effects": [(CH + "Effect/Enemy/Eff_Enemy_in_00.prefab", False),
                (CH + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab", False),
                (NE + "ne014_002/Eff_ne014_Type002_beakstrike_00.prefab", False),
                (NE + "ne014_002/Eff_ne014_002_ThunderLine_01.prefab", False),
                (NE + "ne014_002/Eff_ne014_Type002_beakstrike_01.prefab", True),
                (NE + "ne014_002/Eff_ne014_Type002_beakstrike_02.prefab", False),
                (NE + "ne014_002/Eff_ne014_002_Thunder_00_hit.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
    "special_effects": {NE + "ne014_002/Eff_ne014_002_Thunder_00.prefab": thunder_line},
    "params": {"HP": 220, "ATTACK1": 60, "ATTACK2": 75, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_057_01", 20, 6, [60, 100, 100, 300]), ("ENEMY_057_02", 25, 10, [90, 100, 200, 60, 100, 200]),
                ("ENEMY_057_03", 20, 16, [60, 100, 100, 300]), ("ENEMY_057_02", 20, 18, [60, 100, 100])],
}


def acid_animator():
    """060's animator: the hover first; the rush motion once; the acid's charge held while "Attack002" is set and its
    spit once when it is lowered; the edge's hit once."""
    a = et.animator(bools=["Death", "Damage", "Hovering", "Attack001", "Attack001_ifWallTouch", "Attack002"],
                    once=["Damage", "Attack001_ifWallTouch"], held=["Attack002"], named_held={"Attack002": "Attack002_01"},
                    named_once={"Attack001": "Attack001_00"}, death="Death", run_state="Hovering")
    states = a["layers"][0]["states"]
    for st in states:
        if st["name"] == "Attack002_01":
            st["transitions"] = [{"to": "Attack002_02", "duration": 0.1,
                                  "conditions": [{"parameter": "Attack002", "mode": "ifNot"}]}]
    states.append({"name": "Attack002_02", "clip": "hit", "loop": False,
                   "transitions": [{"to": "Hovering", "duration": 0.1, "exitTime": 0.9}]})
    return a


def acid(name):
    """060's acid: "control" with the hurting "bomb" (taken away when it fades) and the fade-out."""
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [
        {"name": "control"},
        {"name": "bomb", "layer": 11, "components": [
            {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.6}}, "cChaseCollision"]}]}


# The acid hoverer 060: its rush (depth, hover, side moves, rush speed, exit hover) and its acid (depth, approach
# speed, kept distance, circling, charge, acid speed, exit hover (tenths and hundredths), poison rate, time,
# interval, damage); a refused kind and a short list.
TYPES["060"] = {
    "body": "mdl_all", "colour": [0.4, 0.7, 0.3], "size": (0.6, 0.35, 0.6),
    "animator_json": acid_animator(),
    "se": ("en_060001", {"se_appear": 660, "se_chase_kaikichuu_wing": 200, "se_chase_kaikichuu_charge": 420,
                         "se_chase_kaikichuu_rush": 540, "se_sword_hit_02": 1200}),
    "extra_root": ("shadow",),
    "effects": [(NE + "ne015_001/Eff_ne015_001_Rush_00.prefab", True),
                (NE + "ne015_001/Eff_ne015_001_ShotOut_01.prefab", False),
                (NE + "ne015_001/Eff_ne015_001_ShotOut_00.prefab", False),
                (NE + "ne015_001/Eff_ne015_001_Rush_01.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_S_00.prefab", False)],
    "special_effects": {NE + "ne015_001/Eff_ne015_001_Acid_00.prefab": acid},
    "params": {"HP": 200, "ATTACK1": 60, "ATTACK2": 50, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_060_01", 20, 6, [90, 100, 1, 100, 200]),
                ("ENEMY_060_02", 30, 10, [90, 60, 60, 150, 150, 40, 100, 500, 500, 50, 5]),
                ("ENEMY_060_03", 20, 16, [90, 100, 1, 100, 200]), ("ENEMY_060_02", 20, 18, [60, 10, 10])],
}


# The acid rider 065: both kinds read depth, first move time and speed, follow time and speed, the acid's reach,
# the wait after it (hundredths and tenths), poison rate (tenths of a percent), time, interval and damage; kind 01
# first rides back towards the player, kind 02 forwards. A refused kind and a short list.
TYPES["065"] = {
    "body": "mdl_all", "colour": [0.55, 0.65, 0.25], "size": (0.5, 0.6, 0.9),
    "animator": dict(bools=["Death", "Damage", "Attack001"], floats=["Direction"], once=["Damage"],
                     named_once={"Attack001": "Attack001_00"}, death="Death"),
    "se": ("en_065001", {"se_appear": 660, "se_chase_sennai_engine_loop": 160, "se_chase_aepyornis_smoke": 300,
                         "se_chase_aepyornis_charge": 420, "se_dead": 240, "se_sword_hit_02": 1200}),
    "extra_control": ("scale",),
    "extra_root": ("shadow",),
    "effects": [(CH + "Effect/Enemy/Eff_Enemy_in_00.prefab", False),
                (NE + "ne016_002/Eff_ne016_002_ShotOut_00_L.prefab", False),
                (NE + "ne016_002/Eff_ne016_002_ShotOut_00_R.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
    "special_effects": {NE + "ne016_002/Eff_ne016_002_Acid_00.prefab": acid},
    "params": {"HP": 200, "ATTACK1": 55, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_065_01", 15, 6, [90, 100, 20, 200, 30, 30, 50, 1000, 500, 50, 5]),
                ("ENEMY_065_02", 30, 10, [60, 100, 20, 150, 30, 30, 50, 500, 500, 50, 0]),
                ("ENEMY_065_03", 20, 16, [90, 100, 20, 200, 30, 30, 50, 1000, 500, 50, 5]),
                ("ENEMY_065_01", 20, 18, [60, 10, 10])],
}


def bandit_animator():
    """068's animator under the layer "Base" (its behaviour names "Base.Attack001_bike" and "Base.Attack002_bike_1"):
    the throw and the taunt each once from "Attack001" and "Attack002", the hit reactions once, the lean a float."""
    a = et.animator(bools=["Damage_Right", "Damage_Left", "Death_Left", "Death_Right", "Attack001", "Attack002",
                           "Loop_Off"], floats=["Direction"], once=["Damage_Right", "Damage_Left"],
                    death="Death_Right", named_once={"Attack002": "Attack002_bike_1", "Attack001": "Attack001_bike"})
    a["layers"][0]["name"] = "Base"
    # The bools stay set once raised: the taunt's transition is tested first, then the throw's, then the hit
    # reactions, so that a hit before the throw does not keep the motions from their states.
    run = a["layers"][0]["states"][0]
    rank = {"Death": 0, "Attack002_bike_1": 1, "Attack001_bike": 2}
    run["transitions"].sort(key=lambda t: rank.get(t["to"], 3))
    return a


def pillar(name):
    """068's element pillar: "control", the hurting "bomb" (its capsule's radius is the pillar's reach for the
    player check), the "col" the stage renders, and the fade."""
    return {"name": name, "components": ["Eff_EnemyEffFade"], "children": [
        {"name": "control"},
        {"name": "bomb", "layer": 11, "components": [
            {"class": "CapsuleCollider", "fields": {"m_IsTrigger": True, "m_Radius": 1.0, "m_Height": 2.0}},
            "cChaseCollision"]},
        {"name": "col"}]}


NE017 = NE + "ne017_001/Eff_ne017_001_"

# The bomb-throwing bandit 068, one kind per element (fire, ice, thunder, wind): depth, approach speed, weave speeds
# across and along (tenths), the two weaves' times (hundredths; the first 0: no throw), an unread value, the
# pillar's speed (tenths), the taunt's time (hundredths; below 0: no taunt), the energy per theft tick; a refused
# kind and a short list.
TYPES["068"] = {
    "body": "bi_002_013_body", "colour": [0.6, 0.3, 0.3], "size": (0.3, 0.5, 0.8), "hips_nodes": ("hips",),
    "animator_json": bandit_animator(),
    "se": ("en_068001", {"se_chase_bandit_engine_loop": 150, "se_chase_bandit_throw": 520,
                         "se_chase_bandit_steal_energy": 740, "se_chase_bandit_explosion": 90,
                         "se_chase_bandit_fire": 300, "se_chase_bandit_ice": 900, "se_chase_bandit_lightning": 1300,
                         "se_chase_bandit_tornado": 200, "se_dead": 240, "se_sword_hit_02": 1200}),
    "extra_control": ("scale",),
    "extra_root": ("shadow",),
    "effects": [(CH + "Effect/Enemy/Eff_Enemy_in_00.prefab", False),
                (NE017 + "Grenadel_00.prefab", False),
                (NE017 + "NearIceWallCrash_00.prefab", False),
                (NE017 + "EnergyDown_00.prefab", False), (NE017 + "EnergyDown_01.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False)],
    "special_effects": {NE017 + f: pillar for f in ("NearFireWall_00.prefab", "NearIceWall_00.prefab",
                                                    "ThunderPillar_00.prefab", "Tornado_00.prefab")},
    "params": {"HP": 220, "ATTACK1": 50, "DEFENSE": 7, "PARTICLE": 3},
    "extra_params": {"ENEMY_068_ATTACK1_0": 45, "ENEMY_068_ATTACK1_1": 55, "ENEMY_068_ATTACK1_2": 40},
    "entries": [("ENEMY_068_01", 15, 4, [-15, 30, 20, 20, 150, 450, 0, 30, 300, 20]),
                ("ENEMY_068_02", 25, 12, [-15, 30, 20, 20, 0, 450, 0, 30, -1, 20]),
                ("ENEMY_068_03", 20, 18, [-15, 30, 20])],
}


def falling_ice(name):
    """084's ice block: "control" holding the hurting "bomb" (taken away when it lands), and the fade."""
    prefab = et.effect(name, False)
    prefab["children"][0]["children"].append({"name": "bomb", "layer": 11, "components": [
        {"class": "SphereCollider", "fields": {"m_IsTrigger": True, "m_Radius": 0.6}}, "cChaseCollision"]})
    return prefab


def ice_splinters(name):
    """084's splinters: the hurting "col" and the "pos" they set."""
    prefab = et.effect(name, True)
    prefab["children"][0]["children"].append({"name": "pos"})
    return prefab


NE021 = NE + "ne021_001/Eff_ne021_001_"
COMMON = CH + "Effect/Enemy/Boss/Common000/"

# The ice-and-claw beast 084 (the second family): the claw rush (depth, a reversal flag, the run-ahead wait
# (hundredths) and speed (twentieths), the rush's reach (tenths), speed (fifths) and length (tenths)) and the ice
# (depth, the flag, the advance's time (hundredths) and speed, the ice's delay (hundredths), speed and scale
# (tenths), the wait after the cast (hundredths)); a refused kind and a short list.
TYPES["084"] = {
    "body": "en_021_001_body", "colour": [0.7, 0.8, 0.9], "size": (0.4, 0.4, 0.7), "hips_nodes": ("Head",),
    "animator": dict(bools=["Death", "Damage", "Attack001"], floats=["Direction"], once=["Damage"],
                     named_once={"Attack001": "Attack001_00"}, death="Death"),
    "se": ("en_084001", {"se_appear": 660, "se_chase_footstep_loop": 140, "se_chase_thornvale_magic_cast": 580,
                         "se_chase_nightmare_make_ice": 820, "se_chase_nightmare_fall_ice": 610,
                         "se_chase_nightmare_crash_ice": 1000, "se_chase_vexmaw_cry": 350,
                         "se_sword_hit_02": 1200}),
    "extra_root": ("shadow",),
    "effects": [(COMMON + "Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab", False),
                (FADE + "Eff_AnimalEnemyFadeOut_M_00.prefab", False),
                (COMMON + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab", False),
                (NE021 + "ScratchAttack_00.prefab", True), (NE021 + "ScratchAttack_01.prefab", False),
                (NE021 + "Rimefall_01.prefab", False)],
    "special_effects": {NE021 + "Rimefall_00.prefab": falling_ice, NE021 + "Rimefall_02.prefab": ice_splinters},
    "params": {"HP": 200, "ATTACK1": 60, "ATTACK2": 45, "DEFENSE": 6, "PARTICLE": 3},
    "entries": [("ENEMY_084_01", 20, 4, [45, 0, 100, 10, 20, 10, 40]),
                ("ENEMY_084_02", 30, 8, [45, 0, 100, 2, 50, 10, 10, 300]),
                ("ENEMY_084_03", 20, 12, [45, 0, 100, 10, 20, 10, 40]),
                ("ENEMY_084_02", 20, 14, [45, 0, 100, 2, 50, 10, 10])],
}


def assets(content, seen):
    out = []
    for num, spec in TYPES.items():
        out += et.type_assets(content, num, spec, seen)
    return out
