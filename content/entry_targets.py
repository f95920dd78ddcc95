"""The entry tables' target lists. An entry record has one target value; an enemy kind that reads several (distance,
lanes, times, speeds) gets its list from a second entry table of the stage, named after the first with "_targets":
one record per value, of the enemy's kind, with the enemy record's index in the entry table as m_X, the value's place
in its list as m_Z, no delay and the value as m_Target. The stage table names it after the entry table (its
m_EntryNames[1]); the enemy entry component reads it.

The generators build their rows with an "m_Targets" list where an enemy reads several values; `split` takes those
lists out into the second table's rows, `join` puts them back on the rows of a table read again (a generator that
copies another's rows)."""

import json
import os


def targets_name(entry):
    return entry + "_targets"


def split(rows):
    """(the entry table's rows without their lists, the target table's rows). A list that is the record's one value
    (or empty) needs no rows."""
    main, targets = [], []
    for i, row in enumerate(rows):
        row = dict(row)
        values = row.pop("m_Targets", None) or []
        if values and list(values) != [row["m_Target"]]:
            assert row["m_ItemKind"].startswith("ENEMY_"), "a target list on %s" % row["m_ItemKind"]
            targets += [{"m_ItemKind": row["m_ItemKind"], "m_X": i, "m_Z": k, "m_Delay": 0, "m_Target": v}
                        for k, v in enumerate(values)]
        main.append(row)
    return main, targets


def join(rows, target_rows):
    """The rows with their lists again (a copy)."""
    rows = [dict(r) for r in rows]
    for t in target_rows:
        rows[t["m_X"]].setdefault("m_Targets", []).append(t["m_Target"])
    return rows


def read(path):
    """The rows of the entry table at `path` (a .json file) with their lists from its target table beside it."""
    with open(path) as f:
        rows = json.load(f)["m_Data"]
    base, ext = os.path.splitext(path)
    if os.path.exists(base + "_targets" + ext):
        with open(base + "_targets" + ext) as f:
            rows = join(rows, json.load(f)["m_Data"])
    return rows


def write(path, rows, dump=None):
    """Writes the entry table at `path` (a .json file) and, when an enemy reads several values, its target table
    beside it (removing a stale one otherwise). `dump(data)` gives a file's text (indented JSON by default). Answers
    whether a target table was written."""
    dump = dump or (lambda data: json.dumps(data, indent=1) + "\n")
    main, targets = split(rows)
    with open(path, "w") as f:
        f.write(dump({"m_Data": main}))
    base, ext = os.path.splitext(path)
    other = base + "_targets" + ext
    if targets:
        with open(other, "w") as f:
            f.write(dump({"m_Data": targets}))
    elif os.path.exists(other):
        os.remove(other)
    return bool(targets)


def entry_names(entry, has_targets):
    """The stage table's m_EntryNames."""
    return [entry, targets_name(entry)] if has_targets else [entry]
