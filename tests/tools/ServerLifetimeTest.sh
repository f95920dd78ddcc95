#!/bin/sh
# A loopback server given --lifetime 0 has no lifetime of its own: it serves for as long as the process that started
# it runs (a person's play in a window, however long) and stops when that process ends, so it never outlives its
# starter. Each of the three server programs, started by a shell that ends after two seconds.
#   ServerLifetimeTest.sh <assetserver> <gameserver> <deviceservices> <work folder>
set -u
work=$4
rm -rf "$work" && mkdir -p "$work/served/iOS"
fail() { echo "FAIL: $*"; cat "$work/err" 2>/dev/null; exit 1; }
check() {
    name=$1
    shift
    rm -f "$work/out" "$work/err" "$work/pid"
    # The starter: the server in the background, then two seconds of its own, then it ends.
    sh -c '"$@" >"$W/out" 2>"$W/err" & echo $! >"$W/pid"; sleep 2' starter "$@" --lifetime 0 &
    starter=$!
    for _ in $(seq 1 100); do
        grep -q "^listening on " "$work/out" 2>/dev/null && break
        sleep 0.05
    done
    grep -q "^listening on " "$work/out" || fail "the $name did not start with --lifetime 0"
    pid=$(cat "$work/pid")
    kill -0 "$pid" 2>/dev/null || fail "the $name ended while its starter ran"
    wait "$starter"
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    kill "$pid"
    fail "the $name outlived the process that started it"
}
export W="$work"
check "asset server" "$1" "$work/served" 0
check "game server" "$2"
check "device services" "$3"
echo "servers of lifetime 0: each stops with its starter"
