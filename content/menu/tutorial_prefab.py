"""The tutorial layer's prefab line of content/content.json, rewritten in place by the scripts that make its parts
(make_tutorial_overlays.py, make_tutorial_pages.py): content.json is laid out by hand, so only that one line is
written again."""

import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content.json")


def rewrite_tutorial_prefab(rewrite, path=CONTENT):
    """Calls `rewrite(prefab)` on the "Prefabs/UI/UI_Tutorial" prefab and writes its line back."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    n = next(i for i, line in enumerate(lines) if '"path": "Prefabs/UI/UI_Tutorial",' in line)
    line = lines[n]
    indent = line[: len(line) - len(line.lstrip())]
    body = line.strip()
    comma = body.endswith(",")
    entry = json.loads(body[:-1] if comma else body)
    rewrite(entry["prefab"])
    lines[n] = indent + json.dumps(entry, ensure_ascii=False) + ("," if comma else "")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
