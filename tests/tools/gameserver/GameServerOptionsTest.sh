#!/bin/sh
# The test game server refuses a numeric option it cannot read, by name and value, before it listens.
#   GameServerOptionsTest.sh <gameserver> <work folder>
set -u
server=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; cat "$work/err" 2>/dev/null; exit 1; }
for bad in "--crystals abc" "--gem-gifts 12x" "--lifetime 99999999999999999999" "--lifetime -1" "--fail-launch -1" \
    "--fever-point 1e3" "--login-bonus-day ''" "--refuse /launch=abc" "--bonus-time 5.5" "--roulette-interrupt x" \
    "--gasoline -4"; do
    eval "set -- $bad"
    "$server" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ $status -ne 0 ] || fail "$bad was accepted"
    grep -q "listening" "$work/out" && fail "the server listened despite $bad"
    value=$2
    option=$1
    [ "$option" = "--refuse" ] && option="--refuse /launch" && value=abc
    grep -q -F -- "gameserver: bad value '$value' for $option" "$work/err" || fail "no message naming $bad"
done
# A good value still starts it (a lifetime of one second ends it by itself).
"$server" --crystals 5 --gasoline 4 --lifetime 1 >"$work/out" 2>"$work/err" || fail "good options were refused"
grep -q "^listening on " "$work/out" || fail "no listening line with good options"
echo "game server options: all refused by name"
