#!/usr/bin/env python3
"""Writes the chapters' mission tables (content/boss/missions, bundle Chase_BossStages in
content/parts/boss_missions.json) and their rows of the mission access table (content/param/mission_access.json)
from the list in chapter_missions.py.

A mission file is named by the mission (what the client's mission table and the server's rows call it); its stage
and entry tables are numbered 3000 + the mission's number, a range no other bundle writes (the enemies' bundle holds
each type's own stage under the type's number).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chapter_missions as cm  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import entry_targets  # noqa: E402  the enemies' target lists in a table of their own

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
ROOT = "Assets/ABResources/Chase/MapParts/Road/"
BUNDLE_VERSION = 8


def pickups(layout):
    if layout == "weave":
        return [("ENERGY01", 1 + (k + 1) % 3, 3 * (k + 1)) for k in range(20)]
    return [("ENERGY01", x, z) for z in range(3, 63, 3) for x in (1, 2, 3)]


def entry_rows(boss, layout):
    rows = [{"m_ItemKind": "BOSS" + boss, "m_X": 2, "m_Z": 0, "m_Delay": 0, "m_Target": 0}]
    rows += [{"m_ItemKind": k, "m_X": x, "m_Z": z, "m_Delay": 0, "m_Target": -1} for k, x, z in pickups(layout)]
    return rows


def write(name, text):
    with open(os.path.join(HERE, "missions", name + ".json"), "w") as f:
        f.write(text)


def write_entry(name, rows):
    # Answers whether the entries' target lists took a table of their own (the stage names it after the entries).
    return entry_targets.write(os.path.join(HERE, "missions", name + ".json"), rows,
                               lambda data: "{\"m_Data\": [\n" + ",\n".join("  " + json.dumps(r) for r in data["m_Data"]) +
                               "\n]}\n")


def write_stage(name, param, entry, bossai, listed=False):
    write(name, "{\"m_StageParam\": \"%s\", \"m_EntryNames\": [%s], \"m_MapNames\": [\"map001\"], "
                "\"m_SetNames\": [],\n \"m_BossaiNames\": [%s]}\n" % (
                    param, ", ".join('"%s"' % e for e in entry_targets.entry_names(entry, listed)),
                    ", ".join('"%s"' % b for b in bossai)))


def entry_assets(entry, listed):
    names = entry_targets.entry_names(entry, listed)
    return [asset("Entry", name, "cChaseMapEntryBinary", name) for name in names]


def write_mission(name, stage):
    write(name, "{\"m_StageNames\": [\"%s\"]}\n" % stage)


def field_stage_param(boss):
    # The boss's own parameters, each pick-up worth 90 energy, and the boss's special gauge filled within a short
    # ride (the stage parameter takes the place of the game's minute).
    with open(os.path.join(HERE, "tables", "StageParam01%s.json" % boss[1:])) as f:
        data = json.load(f)["m_Data"]
    data = [dict(p) for p in data if p["m_Kind"] not in ("GET_ENERGY", "BOSS_LB_TIME")]
    data += [{"m_Kind": "GET_ENERGY", "m_Value": 90}, {"m_Kind": "BOSS_LB_TIME", "m_Value": cm.FIELD_BOSS_LB_TIME_OF.get(boss[-3:], cm.FIELD_BOSS_LB_TIME)}]
    return {"m_Size": len(data), "m_Data": data}


def asset(kind, name, cls, file):
    return {"path": ROOT + "%s/%s.bytes" % (kind, name), "objectGraph": {"class": cls, "file": "boss/missions/%s.json" % file}}


def main():
    os.makedirs(os.path.join(HERE, "missions"), exist_ok=True)
    for old in os.listdir(os.path.join(HERE, "missions")):
        if old != "bossai0007.json":
            os.remove(os.path.join(HERE, "missions", old))
    assets, access = [], []
    for mission, boss, bundles, bossai, layout, *own in cm.CHAPTER_BOSSES:
        number = 3000 + int(mission[-4:])
        stage, entry = "stage%04d" % number, "entry%04d" % number
        listed = write_entry(entry, entry_rows(boss, layout))
        param = "StageParam01" + boss[1:]
        if own:
            param = "StageParam%04d" % number
            with open(os.path.join(HERE, "tables", "StageParam01%s.json" % boss[1:])) as f:
                write(param, f.read())
            assets.append({"path": ROOT + "StageParam/%s.bytes" % param,
                           "objectGraph": {"class": "cChaseStageParamsBinary", "file": "boss/missions/%s.json" % param}})
        write_stage(stage, param, entry, [bossai or "bossai01" + boss[1:]], listed)
        write_mission(mission, stage)
        assets += [asset("Mission", mission, "cChaseMissionBinary", mission),
                   asset("Stage", stage, "cChaseStageBinary", stage)] + entry_assets(entry, listed)
        if bossai == "bossai0007":
            assets.append(asset("BossAI", bossai, "cChaseBossEntryBinary", bossai))
        access.append((mission, bundles))
    for _, mission, what, bundles in cm.field_missions():
        num = cm.field_number(what)
        number = 3000 + int(mission[-4:])
        if what.startswith("ENEMY_"):
            # The type's own parameters (in the enemies' bundle) and the entries of its stage that enter.
            stage, entry = "stage%04d" % number, "entry%04d" % number
            own = cm.FIELD_ENEMY_STAGE.get(num, "0" + num)
            rows = entry_targets.read(os.path.join(CONTENT, "enemies", "tables", "entry%s.json" % own))
            rows = [rows[k] for k in cm.FIELD_ENEMY_ROWS.get(num, range(len(rows)))]
            rows += [{"m_ItemKind": k, "m_X": x, "m_Z": z, "m_Delay": 0, "m_Target": -1}
                     for k, x, z in cm.FIELD_ENEMY_FENCES.get(num, [])]
            # The stage reads its entries in course order (a stable sort keeps an index's own order).
            listed = write_entry(entry, sorted(rows, key=lambda r: r["m_Z"]))
            write_stage(stage, "StageParam" + own, entry, [], listed)
            write_mission(mission, stage)
            assets += [asset("Mission", mission, "cChaseMissionBinary", mission),
                       asset("Stage", stage, "cChaseStageBinary", stage)] + entry_assets(entry, listed)
        else:
            stage, entry, param = "stage%04d" % number, "entry%04d" % number, "StageParam%04d" % number
            listed = write_entry(entry, entry_rows(num, "lanes"))
            write_stage(stage, param, entry, ["bossai01" + num[1:]], listed)
            write_mission(mission, stage)
            write(param, json.dumps(field_stage_param(what[4:]), indent=1) + "\n")
            assets += [asset("Mission", mission, "cChaseMissionBinary", mission),
                       asset("Stage", stage, "cChaseStageBinary", stage)] + entry_assets(entry, listed) + [
                       {"path": ROOT + "StageParam/%s.bytes" % param,
                        "objectGraph": {"class": "cChaseStageParamsBinary", "file": "boss/missions/%s.json" % param}}]
        access.append((mission, bundles))
    with open(os.path.join(CONTENT, "parts", "boss_missions.json"), "w") as f:
        f.write("{\n \"bundles\": [\n  {\n   \"name\": \"Chase_BossStages\",\n   \"version\": %d,\n   \"assets\": [\n"
                % BUNDLE_VERSION)
        f.write(",\n".join("    " + json.dumps(a) for a in assets))
        f.write("\n   ]\n  }\n ]\n}\n")
    write_access(access)


def write_access(access):
    # The mission access rows: a bit per column of "MissionAccessTable" (content/content.json), in 32-bit words.
    with open(os.path.join(CONTENT, "content.json")) as f:
        content = json.load(f)
    columns = None
    for b in content["bundles"]:
        for a in b.get("assets", []):
            if a["path"].endswith("/MissionAccessTable.asset"):
                columns = a["scriptObject"]["fields"]["m_accessTable"]["m_ABnames"]
    path = os.path.join(CONTENT, "param", "mission_access.json")
    with open(path) as f:
        rows = json.load(f)
    ours = {m for m, _ in access}
    # The sixth chapter's files (mission0301 on) are all this list's, also those a shorter list no longer has.
    rows = [r for r in rows if r["name"] not in ours and not r["name"].startswith("mission03")]
    for mission, bundles in access:
        bits = [columns.index(n) for n in ["Chase_BossStages"] + bundles]
        words = [0] * (max(bits) // 32 + 1)
        for b in bits:
            words[b // 32] |= 1 << (b % 32)
        words = [w - (1 << 32) if w >= 1 << 31 else w for w in words]
        rows.append({"name": mission, "flags": words})
    with open(path, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]\n")


if __name__ == "__main__":
    main()
