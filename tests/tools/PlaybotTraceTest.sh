#!/bin/sh
# PlaybotTraceTest.sh SOURCE: tools/playbot reads the player's target trace out of a log it shares its stream with.
# A log line written into the middle of a trace line (the player's stdout and stderr go to one file) must cost that
# one line only: the trace lines around it are read, and the rounds that read them go on.
set -eu
source=$1
PYTHONDONTWRITEBYTECODE=1 python3 - "$source/tools/playbot" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import tap_targets

lines = [
    "targets 100 boss boss032(Clone) 284 148 0.00 3.00 road",
    "targets 103 boss boss032(Clone) 28MainCamera: FastBloom is Disable coms:0",
    "targets 103 enemy e1 1-UnloadTime: 1.9 ms off road",
    "targets 106 escort truck 200 150 1.00 4.00 road",
    "targets 109 enemy e2 300 160 -1.50 2.00 off",
    "level Chase loaded at 84.0",
]
got = tap_targets.parse_trace(lines)
assert got == {100: [("boss", 284.0, 148.0, 0.0, 3.0)]}, got
seen = tap_targets.parse_trace(lines, keep_off=True)
assert sorted(seen) == [100, 109], seen
print("the trace is read past a line the log broke into")
PY
