#!/usr/bin/env python3
"""The menus' short interface sounds that the 2D screens' sound stores play by name (taps, choices, windows, the
roulette's and the result's cues): one generated tone each, loaded by resource path. Run it to write
content/parts/ui_sounds.json and the duel's store "DuelAudio" in content/parts/duel.json; the roulettes' store
"RouletteAudio" takes `store_clips()` from roulette/make_roulette_content.py."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PART = os.path.join(HERE, "parts", "ui_sounds.json")
DUEL = os.path.join(HERE, "parts", "duel.json")

# (name, pitch in Hz, length in ms). se_ui_tap_general and se_ui_skip come with the story chat (content.json).
UI = [("se_ui_back", 660, 60), ("se_ui_cancel", 520, 70), ("se_ui_execution", 1320, 90),
      ("se_ui_select_no", 440, 60), ("se_ui_select_yes", 1175, 60), ("se_ui_switch", 990, 40),
      ("se_ui_window_close", 587, 80), ("se_ui_window_open", 880, 80)]
SYS = [("se_sys_beep", 1000, 100), ("se_sys_get_present", 1568, 250), ("se_sys_result_burst_rank", 392, 300),
       ("se_sys_result_light_orbit", 1760, 200), ("se_sys_roulette_blink", 2093, 30),
       ("se_sys_roulette_blink_last", 1865, 60), ("se_sys_roulette_blink_last_02", 1661, 90),
       ("se_sys_roulette_display_bonus", 784, 200), ("se_sys_roulette_info", 698, 120),
       ("se_sys_roulette_info_bonus", 831, 150), ("se_sys_roulette_item_bonus", 932, 150),
       ("se_sys_roulette_light_fly_loop", 1175, 400),
       ("se_sys_roulette_light_on", 1245, 80), ("se_sys_roulette_push_start", 349, 200),
       ("se_sys_roulette_remove_mask", 1397, 120), ("se_sys_roulette_roll_loop", 1318, 400),
       ("se_sys_roulette_set_reward", 1047, 150),
       ("se_sys_roulette_twinkle_cheap", 1109, 250), ("se_sys_roulette_twinkle_gourjeus", 2217, 400),
       ("se_sys_roulette_twinkle_middle", 1480, 300), ("se_sys_roulette_welcome", 523, 400)]


def paths():
    """Every sound's resource path, the story chat's two first."""
    return (["Sound/Se/ui/se_ui_tap_general", "Sound/Se/ui/se_ui_skip"] + ["Sound/Se/ui/" + n for n, _, _ in UI] +
            ["Sound/Se/sys/" + n for n, _, _ in SYS])


def store_clips():
    """A sound store's m_AudioClips: every sound by its resource."""
    return [{"resource": p} for p in paths()]


def main():
    rows = [{"path": "Sound/Se/ui/" + n, "tone": {"hz": hz, "ms": ms}} for n, hz, ms in UI]
    rows += [{"path": "Sound/Se/sys/" + n, "tone": {"hz": hz, "ms": ms}} for n, hz, ms in SYS]
    with open(PART, "w") as f:
        json.dump({"player": {"resources": rows}}, f, indent=1)
        f.write("\n")
    # The duel scene's store, in the duel's part as its other generators keep it (content/duel/make_duel_*.py).
    with open(DUEL) as f:
        doc = json.load(f)
    stores = [o for o in walk(doc) if o.get("name") == "DuelAudio"]
    if len(stores) != 1:
        raise SystemExit("ui_sounds.py: duel.json holds %d objects named DuelAudio" % len(stores))
    stores[0]["components"] = [{"class": "Tovrin1.Common.mbAudioStore", "fields": {"m_AudioClips": store_clips()}}]
    with open(DUEL, "w") as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


def walk(node):
    """Every object (dict) of a JSON document."""
    if isinstance(node, dict):
        yield node
        for value in node.values():
            yield from walk(value)
    elif isinstance(node, list):
        for value in node:
            yield from walk(value)


if __name__ == "__main__":
    main()
