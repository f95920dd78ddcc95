#!/usr/bin/env python3
"""Makes the road of chase taps that wins a Proving Grounds boss mission (FieldMissionTest, tests/game/chase), window
by window, as tests/game/chase/play/README.md describes.

Each round plays the mission with the taps kept so far and the target trace on, then adds the taps of the next two
seconds of the chase (from the rider's race start to the next hand-over; a tap before it is not taken):
- strikes on the boss when it is about to pass the rider (tap_targets.py's pick);
- the limit button (top right) once a limit level is stored and the boss is inside the burst's reach; the burst that
  would bring the boss down waits for a strike of the sword on it (the test asks for one);
- with --guard, the guard prompt of each of the boss's duels, tapped in its window (a duel's prompt may be tapped
  perfectly), found by trying a frame after the hand-over and moving it by the time the prompt reads.
The strikes of a window are tried a few ways (aimed where the boss is drawn or a few frames on, more or less often,
or just across the screen's middle on the boss's side, for the strike goes to the tapped half) and the one that
leaves the boss the fewest hit points is kept. Ends once the mission is won (or the rider is lost) and writes the
road without its trial lines.

    boss_road.py NAME [--build DIR] [--guard] [--until FRAMES] [--bursts-only] [--fill] [--keep FRAME] > log
    (NAME b005 ...; the road goes to tests/game/chase/play/proving-grounds/NAME.jsonl; the built world of the build's
    BuiltWorld test is used as it is, so run it once first: ctest --test-dir build -R BuiltWorld)
With --keep the road's own taps before FRAME (from Ride out) stay as they are and the rounds go on from the window
that holds FRAME: a road whose run now parts from the one it was made from partway (a change in timing) is made again
from there alone. The road's comment lines are kept.

The same rounds make a chapter boss run's road (`--chapter`: NAME 025 ..., tests/game/boss/play/NAME.jsonl, played
by ChapterBossTest) or a PlayWinTest run's (`--play-win FILE`: NAME boss ..., tests/game/chase/play/FILE); their
frames are the clock's own (also --keep's). `--enemies` makes an enemy mission's road: the nearest enemy is tapped and
the run is kept at the first window that wins by kills; its ways are scored by kills, then by the fewest hit points
a struck enemy is left with, and with `--push` they include presses on the road just past the enemy on its wall's
side (a road tap, clear of the enemy, which would aim the rider beside it), which drive the rider into it against the
wall: all the window's presses so, or all but its first, which strikes the enemy; or taps on an enemy only while it
is out by a wall, which send the rider to the wall beyond it.
"""
import argparse
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tap_targets  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "tests", "game", "chase", "FieldMissionTest.sh")
LIMIT_BUTTON = (524, 43)
WINDOW = 120
# Set by --bursts-only.
BURSTS_ONLY = False
# Set by --enemies: an enemy mission, won by kills of its type (the nearest enemy is tapped, no bursts).
ENEMIES = False
# How far past an enemy (points, toward its wall) a --push press lands: beyond the touch's reach of the enemy.
PUSH = 34
# How far out (metres beside the rider) an enemy a --push "wide" way taps must be: by a wall.
WIDE = 4.5
# Set by --fill: in a boss mission, while the boss is out of reach the nearest enemy is struck (the weapon's hits
# fill the limit gauge where the enemies riding across have taken the lanes' pick-ups).
FILL = False


def missions():
    """The chapter's missions in the script's order (its MISSIONS list)."""
    text = open(SCRIPT).read()
    block = text.split('MISSIONS="', 1)[1].split('"', 1)[0]
    return [line.split()[0] for line in block.splitlines() if line.strip()]


def rideout_frame(n):
    # As FieldMissionTest.sh's rideout_frame.
    down = 48 - n
    return 4250 if down <= 2 else 3300 + 90 * ((down + 1) // 3) + 30 + 950


class Mission:
    """A run whose road is made: a Proving Grounds mission (frames from its Ride out), or with KIND "chapter" or
    "playwin" (ROAD the file's name) a chapter boss run or a PlayWinTest run (frames of the clock)."""

    def __init__(self, name, build, kind="field", road=None):
        self.name = name
        self.build = build
        self.kind = kind
        self.comments = []
        if kind == "field":
            self.script = SCRIPT
            self.out = rideout_frame(missions().index(name) + 1)
            self.road = os.path.join(ROOT, "tests", "game", "chase", "play", "proving-grounds", name + ".jsonl")
            self.work = os.path.join(build, "tests", "field-mission-test-" + name)
            self.shots = os.path.join(self.work, "shots-" + name)
        elif kind == "chapter":
            self.script = os.path.join(ROOT, "tests", "game", "boss", "ChapterBossTest.sh")
            self.out = 0
            self.road = os.path.join(ROOT, "tests", "game", "boss", "play", name + ".jsonl")
            self.work = os.path.join(build, "tests", "chapter-boss-test-" + name)
            self.shots = os.path.join(self.work, "shots-" + name)
        else:
            self.script = os.path.join(ROOT, "tests", "game", "chase", "PlayWinTest.sh")
            self.out = 0
            self.road = os.path.join(ROOT, "tests", "game", "chase", "play", road)
            self.work = os.path.join(build, "tests", "play-win-test-" + name)
            self.shots = os.path.join(self.work, "shots-" + name)

    def kept(self, before):
        """The road file's comment lines and its taps (frame from Ride out, x, y) before BEFORE."""
        comments, taps = [], []
        with open(self.road) as f:
            for line in f:
                if line.startswith("#"):
                    comments.append(line.rstrip("\n"))
                elif line.strip():
                    e = json.loads(line)
                    if e.get("type") == "touch" and e.get("phase") == "began" and e["frame"] < before:
                        taps.append((e["frame"], e["x"], e["y"]))
        return comments, taps

    def args(self):
        b = self.build
        tools = [os.path.join(b, "Classes", "player"), os.path.join(b, "tools", "contentbuilder", "contentbuilder"),
                 os.path.join(b, "tools", "assetserver", "assetserver"),
                 os.path.join(b, "tools", "gameserver", "gameserver")]
        content = os.path.join(ROOT, "content")
        frames = os.path.join(b, "tests", "chase_frame_check")
        if self.kind == "playwin":
            # The script stops at once without its frame check, and the run before's output would be read again.
            return tools + [content, self.work, frames]
        if self.kind == "chapter":
            return tools + [frames, content, self.work]
        return tools + [frames, content, self.work, os.path.join(b, "tests", "field-mission-frames-" + self.name)]

    def play(self, taps, until=None):
        """Plays the mission with TAPS (frame from Ride out, x, y); UNTIL (a frame) keeps the run going that long
        with a capture line. Answers the script's status and the run's output."""
        lines = list(self.comments)
        for f, x, y in sorted(taps):
            for offset, phase in ((0, "began"), (2, "ended")):
                lines.append(json.dumps({"frame": f + offset, "type": "touch", "phase": phase, "x": x, "y": y}))
        if until is not None and self.kind == "field":
            # Into the run's own frames folder (the script makes it afresh each run).
            lines.append(json.dumps({"frame": until, "type": "capture",
                                     "path": os.path.join(self.shots, "until.png")}))
        os.makedirs(os.path.dirname(self.road), exist_ok=True)
        with open(self.road, "w") as f:
            f.write("\n".join(lines) + "\n")
        b = self.build
        env = dict(os.environ, TAVRO_TEST_WORLD=os.path.join(b, "tests", "built-world"),
                   TAVRO_TEST_CONTENT=os.path.join(ROOT, "content"), TAVRO_TEST_PART=self.name, TAVRO_TRACE_TARGETS="1",
                   TAVRO_PLAY_TRACE="1")
        os.makedirs(self.work, exist_ok=True)
        r = subprocess.run(["sh", self.script] + self.args(), env=env, capture_output=True, text=True)
        try:
            text = open(os.path.join(self.work, "run.out"), errors="replace").read()
        except OSError:
            text = ""
        return r.returncode, text


def events_of(text):
    """The run's stage lines, each with the clock of the trace line before it."""
    events, clock = [], 0
    for line in text.splitlines():
        p = line.split()
        if len(p) == 9 and p[0] == "targets":
            clock = int(p[1])
        elif line.startswith(("cMakeMap:", "cBossBehaviour:", "mbQteGuard:")):
            events.append((clock, line))
    return events


def hp_of(line):
    """The boss's hit points a stage line gives, or None."""
    m = re.match(r"cMakeMap: boss hp (\d+)", line) or re.match(r"cMakeMap: to the duel, .* boss hp (\d+)", line)
    return int(m.group(1)) if m else None


def boss_hp(events, before=None):
    hp = None
    for c, line in events:
        if before is not None and c >= before:
            break
        hp = hp_of(line) if hp_of(line) is not None else hp
    return hp


def kills(text):
    return sum(1 for line in text.splitlines() if re.match(r"cChaseEnemy: \S+ dead by (?!fence)", line))


def least_hp(text):
    """The fewest hit points an enemy still alive was left with by a hit, or a large number."""
    hps = [int(m.group(1)) for m in re.finditer(r"^cChaseEnemy: \S+ hit by \S+ for \d+, hp (\d+)$", text, re.M)]
    return min((h for h in hps if h > 0), default=10 ** 9)


def won(text):
    if ENEMIES:
        return "cMakeMap: to the duel, scene 6," in text and kills(text) > 0 and " dead by fence" not in text
    return "cMakeMap: to the duel, scene 6," in text and "hit by PLAYER_WEAPON" in text


def score(text):
    if ENEMIES:
        # Then by the fewest hit points a struck enemy is left with: the strikes that fall on one of a type that
        # takes three come before as many spread over several.
        return (-10 ** 9, 0, 0) if won(text) else (-kills(text), 10 ** 9 if " dead by fence" in text else 0,
                                                     least_hp(text))
    if won(text):
        return (-10 ** 9, 0)
    if "cMakeMap: to the duel, scene 6," in text:
        return (10 ** 9, 0)  # brought down without a strike: the test takes no such win
    ev = events_of(text)
    hps = [hp_of(l) for c, l in ev if hp_of(l) is not None]
    strikes = sum(1 for c, l in ev if "hit by PLAYER_WEAPON" in l)
    return (min(hps, default=10 ** 9) - (500 if strikes else 0), -strikes)


def live_spans(events):
    """The clock spans in which the rider's taps count: from a race start to the next hand-over."""
    spans, start = [], None
    for c, line in events:
        if line.startswith("cMakeMap: race starts"):
            start = c
        elif line.startswith("cMakeMap: to the duel") and start is not None:
            spans.append((start + 4, c))
            start = None
    if start is not None:
        spans.append((start + 4, 10 ** 9))
    return spans


def in_burst_reach(boss):
    # The burst reaches 8 m across and 25 m ahead of where it is fired; a little is kept in hand.
    return abs(boss[3]) <= 7.6 and 0.0 <= boss[4] <= 24.3


def window_taps(frames, seen, events, taps, lo, hi, out, lead, step, side):
    spans = live_spans(events)
    live = lambda c: any(a <= c < b for a, b in spans)
    level = 0
    for c, line in events:
        if c > lo:
            break
        m = re.match(r"cMakeMap: limit level (\d+)", line)
        if m:
            level = int(m.group(1))
    struck = BURSTS_ONLY or any("hit by PLAYER_WEAPON" in l for c, l in events if c < lo)
    hp = boss_hp(events, lo)
    if not struck and hp is not None and hp <= 3200:
        level = 0
    burst_at = None
    if level >= 1 and not ENEMIES and not any(lo - 100 <= f + out < hi for f, x, y in taps if (x, y) == LIMIT_BUTTON):
        burst_at = next((c for c in sorted(seen) if lo <= c < hi and live(c)
                         and any(t[0] == "boss" and in_burst_reach(t) for t in seen[c])), None)
    new, last = [], None
    clocks = sorted(set(frames) | ({burst_at} if burst_at is not None else set()))
    for c in clocks:
        if c < lo or c >= hi or not live(c):
            continue
        if c == burst_at:
            new.append((c + 2 - out, *LIMIT_BUTTON))
            last = c
            continue
        if last is not None and c - last < step:
            continue
        here = frames.get(c, [])
        if side == 4:
            # Only an enemy out by a wall: aimed at, the rider runs to the wall beyond it and pins it there.
            here = [t for t in here if abs(t[3]) >= WIDE]
        t = tap_targets.pick(here, not ENEMIES)
        if t is None and FILL:
            t = tap_targets.pick(frames.get(c, []), False)
        if t is None:
            continue
        aim = t
        if lead:
            later = [k for k in clocks if c < k <= c + lead and tap_targets.pick(frames.get(k, []), not ENEMIES) is not None]
            if later:
                aim = tap_targets.pick(frames[later[-1]], not ENEMIES)
        x, y = int(aim[1]), int(aim[2])
        if side == 2 or (side == 3 and new):
            # A press on the road just past the enemy on its wall's side, clear of the enemy itself: a road tap
            # (a touch on the enemy would aim the rider beside it), which drives the rider into it and pins it
            # against the wall.
            if abs(aim[3]) < 0.5:
                continue
            x = min(560, max(8, x + (PUSH if aim[3] > 0 else -PUSH)))
            y = min(300, y + 12)
        elif side == 1:
            if aim[3] < -0.5 and x >= 284:
                x = 270
            elif aim[3] > 0.5 and x < 284:
                x = 298
        new.append((c + 2 - out, x, y))
        last = c
    return new


def guard_duels(mission, taps, text, hi, guarded, offset, log):
    """Taps the guard prompt of each duel handed over before HI that has none yet; answers the last run."""
    out = mission.out
    for i, d in enumerate([c for c, l in events_of(text) if l.startswith("cMakeMap: to the duel, scene 3")]):
        if d >= hi or i in guarded:
            continue
        guarded.add(i)
        g = d + offset[0]
        for attempt in range(6):
            rc, trial = mission.play(taps + [(g - out, 284, 200)], hi - out + 240)
            guards = [l for l in trial.splitlines() if l.startswith("mbQteGuard:")]
            got = guards[i] if i < len(guards) else "none"
            print(mission.name, "guard of duel", i, "at", g, "->", got, file=log, flush=True)
            m = re.match(r"mbQteGuard: tapped at ([0-9.]+) s, (\w+)", got)
            if m and m.group(2) == "Perfect":
                taps.append((g - out, 284, 200))
                offset[0] = g - d
                text = trial
                break
            # The prompt's window is 0.7 to 1.2 s of its clock, which runs at the clock frames' pace.
            g += int(round((0.95 - float(m.group(1))) * 60)) if m else (-40, 80, -120, 160, -200, 240)[attempt]
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("name")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--guard", action="store_true", help="tap the guard prompt of the boss's duels")
    parser.add_argument("--until", type=int, default=9000, help="last frame from Ride out to play to")
    parser.add_argument("--bursts-only", action="store_true",
                        help="a boss the sword never reaches: the bursts bring it down without waiting for a strike")
    parser.add_argument("--enemies", action="store_true", help="an enemy mission: tap the nearest enemy, win by kills")
    parser.add_argument("--fill", action="store_true",
                        help="a boss mission: strike the nearest enemy while the boss is out of reach")
    parser.add_argument("--push", action="store_true",
                        help="with --enemies, also try road presses just past the enemy on its wall's side")
    parser.add_argument("--step", type=int, help="with --enemies, the clock frames between taps (default 10)")
    parser.add_argument("--chapter", action="store_true", help="a chapter boss run of ChapterBossTest")
    parser.add_argument("--play-win", metavar="FILE", help="a PlayWinTest run whose road is FILE")
    parser.add_argument("--keep", type=int, metavar="FRAME",
                        help="keep the road's taps before FRAME (from Ride out) and go on from the window holding it")
    args = parser.parse_args()
    global BURSTS_ONLY, ENEMIES, FILL
    BURSTS_ONLY = args.bursts_only
    ENEMIES = args.enemies
    FILL = args.fill
    kind = "chapter" if args.chapter else "playwin" if args.play_win else "field"
    mission = Mission(args.name, os.path.abspath(args.build), kind, args.play_win)
    out, log = mission.out, sys.stdout
    taps, guarded, offset = [], set(), [150]
    w = 0
    if args.keep is not None:
        mission.comments, taps = mission.kept(args.keep)
        w = args.keep // WINDOW * WINDOW
        # The duels already played keep their guard taps.
        if args.guard:
            rc, text = mission.play(taps, w)
            duels = [c for c, l in events_of(text) if l.startswith("cMakeMap: to the duel, scene 3")]
            guarded.update(i for i, c in enumerate(duels) if c < out + w)
    rc, text = mission.play(taps, w + 1000)
    while w < args.until and not won(text):
        lo, hi = out + w, out + w + WINDOW
        if args.guard:
            text = guard_duels(mission, taps, text, hi, guarded, offset, log)
        frames = tap_targets.parse_trace(text.splitlines())
        seen = tap_targets.parse_trace(text.splitlines(), keep_off=True)
        if not seen or max(seen) < lo - 1300:
            print(mission.name, "the chase ended at", max(seen, default=0), file=log, flush=True)
            break
        events = events_of(text)
        tried = []
        ways = ((0, 10, 0), (6, 10, 0), (0, 6, 0), (12, 8, 0), (0, 4, 0), (3, 5, 0), (0, 10, 1), (0, 5, 1))
        if ENEMIES:
            # An enemy window's taps at the spacing asked for, a few frames on, sparser, tighter; or none (new
            # strikes may cut short a wall attack under way).
            ways = ((0, args.step or 10, 0), (6, args.step or 10, 0), (0, 20, 0), (0, 6, 0))
            if args.push:
                # Presses beside the enemy on its wall's side, which pin it there (wall attacks).
                ways += ((0, args.step or 10, 2), (0, 20, 2), (0, args.step or 10, 3), (0, 20, 3),
                         (0, args.step or 10, 4), (0, 20, 4))
        for lead, step, side in ways:
            v = window_taps(frames, seen, events, taps, lo, hi, out, lead, step, side)
            if v and v not in tried:
                tried.append(v)
        if ENEMIES and tried:
            tried.append([])
        if tried:
            best = None
            for v in tried:
                r = mission.play(taps + v, w + 360)
                if best is None or score(r[1]) < best[0]:
                    best = (score(r[1]), v, r)
            taps += best[1]
            rc, text = best[2]
            print(mission.name, "window", w, "taps", len(taps), "boss hp", boss_hp(events_of(text)), "kills",
                  kills(text), file=log, flush=True)
        w += WINDOW
        if not won(text) and (not seen or out + w + 240 > max(seen)):
            rc, text = mission.play(taps, w + 1000)
    rc, text = mission.play(taps)
    print(mission.name, "won" if won(text) and rc == 0 else "not won", "with", len(taps), "taps", file=log)
    return 0 if won(text) and rc == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
