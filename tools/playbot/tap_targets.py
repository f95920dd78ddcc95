#!/usr/bin/env python3
"""Writes the chase taps a person makes on the targets coming up the road, for a player-program test's input file.

A person who plays the chase taps the enemy (or the boss) that is about to pass the rider: the tap sends the rider
toward it and strikes on that side. This tool reads where the targets were in a run (the player's target trace,
TAVRO_TRACE_TARGETS=1: "targets CLOCK enemy|boss|escort NAME X Y ACROSS AHEAD ROAD" lines, X and Y in the input
file's points, ACROSS and AHEAD metres beside the rider, ROAD "road" when a tap there lands on the road part the rider
is on and so counts, "off" when the game ignores it; a convoy's escorted vehicle is no target) and writes a tap on the
nearest of them every STEP clock frames in the frame range, as input-file lines (docs/input-file.md).

The taps move the rider, and the targets answer the rider's moves, so a tap list made from a run without taps does
not fit the run with them. Play the run again with the taps, trace it and write the taps anew: a few rounds settle
(tests/game/chase/play/README.md says how the tests' lists were made).

    tap_targets.py TRACE FIRST LAST [--step N] [--boss-only] > taps.jsonl
"""
import argparse
import json
import sys


def parse_trace(lines, keep_off=False):
    """The trace's targets by clock frame: (kind, x, y, across, ahead) each; with KEEP_OFF also those a tap on which
    would not count (where the target is, not where to tap)."""
    frames = {}
    for line in lines:
        parts = line.split()
        if len(parts) != 9 or parts[0] != "targets":
            continue
        # The player's log shares the trace's stream: another line written into a trace line's middle leaves it
        # with nine words that are not all numbers, and that line is skipped rather than ending the rounds.
        try:
            clock = int(parts[1])
            x, y, across, ahead = (float(v) for v in parts[4:8])
        except ValueError:
            continue
        kind = parts[2]
        # A convoy's escorted vehicle is traced to show where its attackers are; a strike on it would hurt it.
        # A tap off the rider's road part is no tap.
        if kind == "escort" or (parts[8] != "road" and not keep_off):
            continue
        frames.setdefault(clock, []).append((kind, x, y, across, ahead))
    return frames


def read_trace(path):
    with open(path, errors="replace") as f:
        return parse_trace(f)


def pick(targets, boss_only):
    # In reach soon: from just behind the rider to a few metres ahead, on the screen; the nearest along the road,
    # then across, wins.
    near = [t for t in targets if -1.5 < t[4] < 8 and 0 <= t[1] <= 568 and 0 <= t[2] <= 320
            and (not boss_only or t[0] == "boss")]
    return min(near, key=lambda t: abs(t[4] - 1.0) + 0.3 * abs(t[3])) if near else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("trace")
    parser.add_argument("first", type=int)
    parser.add_argument("last", type=int)
    parser.add_argument("--step", type=int, default=10, help="clock frames between taps (default 10)")
    parser.add_argument("--boss-only", action="store_true", help="tap the boss alone")
    args = parser.parse_args()
    frames = read_trace(args.trace)
    last_tap = None
    for clock in sorted(frames):
        if clock < args.first or clock > args.last or (last_tap is not None and clock - last_tap < args.step):
            continue
        target = pick(frames[clock], args.boss_only)
        if target is None:
            continue
        x, y = int(target[1]), int(target[2])
        # Delivered two frames on (the trace is of the frame before), released two frames later: a short click.
        for offset, phase in ((2, "began"), (4, "ended")):
            print(json.dumps({"frame": clock + offset, "type": "touch", "phase": phase, "x": x, "y": y}))
        last_tap = clock
    return 0


if __name__ == "__main__":
    sys.exit(main())
