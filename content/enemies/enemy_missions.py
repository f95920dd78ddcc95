"""The enemies' stages a person rides from the mission list (part of make_enemies.py).

Each is a mixed stage of the enemies' own, laid on Harbour 3's course with pick-ups in every lane, and named by a
mission's file; the mixed stage itself stays the in-process stage of its test.

Dust Valley 4 ("mission0009") rides stage 209 on Harbour 3's course: the gunship 004, the searchlight 011, the flying
bomb 014 and the slasher 017 one after another, then a swarm of three 024 riders striking beside boss 001 (a swarm
needs its boss) and the bike rider 027, with pick-ups in every lane. Stage 9 (the same four types alone) stays the
in-process stage of its test; only the mission file names the new stage.
"""

import json

import enemy_casters as ec
import enemy_riders as er
import enemy_types as et

MISSION_STAGE = "0209"

# Course piece numbers (m_Z): the first four types as stage 9 lays them, the swarm when the slasher has passed, the
# bike rider behind it.
MISSION_ENTRIES = [("ENEMY_004_01", 20, 4, [30, 100, 1, 25, 4]), ("ENEMY_011_01", 20, 10, [30, 100, 50, 100, 10]),
                   ("ENEMY_014_01", 20, 16, [30, 100, 140, 10]),
                   ("ENEMY_017_01", 20, 22, [30, 100, 20, 0, 400, 30, 100]),
                   ("ENEMY_024_03", 10, 26, [30, 200, 150]), ("ENEMY_024_03", 20, 26, [30, 200, 150]),
                   ("ENEMY_024_03", 30, 26, [30, 200, 150]),
                   ("ENEMY_027_01", 20, 28, [30, 10, 100, 20, 200, 50, 30, 10, 100])]


def pickups():
    # Energy in all three lanes every third piece, as the boss missions lay them, so a rider left in the middle lane
    # fills the limit gauge.
    return [("ENERGY01", x, z, []) for z in range(3, 63, 3) for x in (1, 2, 3)]


def untarget_pickups(tables, stage):
    # Pick-ups carry no target (-1), as the course's own entries do.
    entry = tables / ("entry%s.json" % stage)
    rows = json.loads(entry.read_text())["m_Data"]
    for r in rows:
        if r["m_ItemKind"] == "ENERGY01":
            r["m_Target"] = -1
            r.pop("m_Targets", None)
    entry.write_text(json.dumps({"m_Data": rows}, indent=1) + "\n")


def give_90_energy(params):
    # A pick-up gives 90 energy, as on the boss missions' stages.
    for p in params:
        if p["m_Kind"] == "GET_ENERGY":
            p["m_Value"] = 90


def mission_stage(content, tables):
    types = ("004", "011", "014", "017")
    params = {}
    for num in types:
        params.update({"ENEMY_%s_%s" % (num, k): v for k, v in et.TYPES[num]["params"].items()})
    params.update({"ENEMY_024_%s" % k: v for k, v in er.RIDERS["024"]["params"].items()})
    params.update({"ENEMY_027_%s" % k: v for k, v in er.BIKERS["027"]["params"].items()})
    entries = [("BOSS001", 2, 0, [0])] + MISSION_ENTRIES + pickups()
    out = et.stage_tables(content, MISSION_STAGE, {"params": {}, "extra_params": params, "entries": entries}, tables)
    untarget_pickups(tables, MISSION_STAGE)
    # Boss 001's parameters and behaviour table.
    boss = json.loads((content / "boss" / "tables" / "StageParam0101.json").read_text())["m_Data"]
    path = tables / ("StageParam%s.json" % MISSION_STAGE)
    data = json.loads(path.read_text())["m_Data"] + [dict(p) for p in boss]
    give_90_energy(data)
    path.write_text(json.dumps({"m_Size": len(data), "m_Data": data}, indent=1) + "\n")
    stage = tables / ("stage%s.json" % MISSION_STAGE)
    s = json.loads(stage.read_text())
    s["m_BossaiNames"] = ["bossai0101"]
    stage.write_text(json.dumps(s, indent=1) + "\n")
    # The mission file: Dust Valley 4 rides this stage (the stage's own mission file is not needed).
    (tables / ("mission%s.json" % MISSION_STAGE)).unlink()
    (tables / "mission0009.json").write_text(json.dumps({"m_StageNames": ["stage" + MISSION_STAGE]}, indent=1) + "\n")
    return [a for a in out if not a["path"].endswith("/mission%s.bytes" % MISSION_STAGE)]


# Glass Canyon 5 ("mission0015") rides stage 220: stage 120's fire beast 028, winged caster 029, bomb 030, thunder
# pair 032, tornado bomb 033, rushing rider 044 and fire beast 046, in its order, with no boss.
CASTERS_STAGE = "0220"


def casters_stage(content, tables):
    spec = {"params": {}, "extra_params": dict(ec.MIXED["extra_params"]), "entries": ec.MIXED["entries"] + pickups()}
    out = et.stage_tables(content, CASTERS_STAGE, spec, tables)
    untarget_pickups(tables, CASTERS_STAGE)
    path = tables / ("StageParam%s.json" % CASTERS_STAGE)
    data = json.loads(path.read_text())["m_Data"]
    give_90_energy(data)
    path.write_text(json.dumps({"m_Size": len(data), "m_Data": data}, indent=1) + "\n")
    (tables / ("mission%s.json" % CASTERS_STAGE)).unlink()
    (tables / "mission0015.json").write_text(json.dumps({"m_StageNames": ["stage" + CASTERS_STAGE]}, indent=1) + "\n")
    return [a for a in out if not a["path"].endswith("/mission%s.bytes" % CASTERS_STAGE)]


def assets(content):
    tables = content / "enemies" / "tables"
    return mission_stage(content, tables) + casters_stage(content, tables)
