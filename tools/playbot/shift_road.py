#!/usr/bin/env python3
"""Moves a road's frames by the shift of the scene each falls in.

When a change makes the scenes of a run come up at other frames but leaves what happens inside each scene as it
was (a screen fade of another length, bundles that load sooner), a road's taps are moved rather than made again:
each frame by the shift of the scene it falls in, read off the two runs' "mbGameManager: level NAME loaded at T"
lines (T in seconds of the headless clock, 60 frames a second). The two runs must load the same scenes in the same
order as far as both go; a scene is taken only while its shift grows by at most half a second over the one before
(a scene that comes sooner or much later is where the runs parted), and a frame past the last scene taken moves by
that scene's shift; a frame before the first load keeps its place. Play the moved road and hold its stage lines
against the old run's: where they still part, make the road again from there (boss_road.py --keep).

  shift_road.py OLD_RUN NEW_RUN FILE... [--offset N]   rewrite the road files in place ("frame": F on each line)
  shift_road.py OLD_RUN NEW_RUN --frames F...          print each frame moved (a script's captures, its last frame)

--offset N: the files' frames count from clock frame N of the old run (a road counted from Ride out); the new
offset is the old one moved the same way, so the frames in the file move by their scene's shift less the offset's.
"""

import re
import sys

LOAD = re.compile(r"^mbGameManager: level (\S+) loaded at ([0-9.]+)$")
FRAME = re.compile(r'"frame": *([0-9]+)')


def loads(path):
    out = []
    with open(path, errors="replace") as f:
        for line in f:
            m = LOAD.match(line.rstrip("\n"))
            if m:
                out.append((m.group(1), round(float(m.group(2)) * 60)))
    return out


def mover(old_run, new_run):
    old, new = loads(old_run), loads(new_run)
    # The new run may stop short (its taps miss once the scenes move): the scenes both runs load are compared.
    both = min(len(old), len(new))
    if [n for n, _ in old][:both] != [n for n, _ in new][:both]:
        sys.exit("the runs load other scenes: %s / %s" % ([n for n, _ in old], [n for n, _ in new]))

    # A scene change of the new run is taken while its shift grows by at most half a second over the one before
    # (what a longer fade adds); a scene that comes sooner or much later is where the new run parted from the old
    # (its taps in the scene before missed), and it and the scenes after it move as the last one taken.
    shifts = []
    for (_, at_old), (_, at_new) in zip(old, new):
        shift = at_new - at_old
        before = shifts[-1][1] if shifts else 0
        if not before <= shift <= before + 31:
            break
        shifts.append((at_old, shift))

    def move(frame):
        shift = 0
        for at_old, s in shifts:
            if at_old > frame:
                break
            shift = s
        return frame + shift

    return move


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    move = mover(argv[0], argv[1])
    rest = argv[2:]
    if rest[0] == "--frames":
        print(" ".join(str(move(int(f))) for f in rest[1:]))
        return
    offset = 0
    if "--offset" in rest:
        i = rest.index("--offset")
        offset = int(rest[i + 1])
        rest = rest[:i] + rest[i + 2 :]
    new_offset = move(offset) if offset else 0
    for path in rest:
        with open(path) as f:
            lines = f.readlines()
        out = []
        for line in lines:
            m = FRAME.search(line) if not line.startswith("#") else None
            if m:
                moved = move(int(m.group(1)) + offset) - new_offset
                line = line[: m.start(1)] + str(moved) + line[m.end(1) :]
            out.append(line)
        with open(path, "w") as f:
            f.writelines(out)


if __name__ == "__main__":
    main(sys.argv[1:])
