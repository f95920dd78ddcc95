#!/bin/sh
# The game's headless run to the title screen through the threaded device client (the render worker holds the GL
# context) leaves the same last frame, byte for byte, as the same run on the device directly. Then a threaded ride of
# Harbour 3 by the boss road's taps (tests/game/chase/play) through its duels to the reward roulette: the scene
# changes on the way free the earlier scenes' shaders, whose programs the worker deletes behind the draws that used
# them.
#   ThreadedPlayerTest.sh <player> <contentbuilder> <assetserver> <gameserver> <content folder> <work folder>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$5
work=$6
scenario="threaded device"
fail_logs="$work/direct.out $work/threaded.out $work/run.out"
. "$(dirname "$0")/../../support/WorldRun.sh"

build_world "$builder" "$content"

# One run with the given device mode, capturing its last frame to $work/MODE.png.
run_mode() {
    home="$work/home-$1"
    rm -rf "$home" && mkdir -p "$home"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames 800 --capture="$work/$1.png" \
        --gfx-threading="$1" >"$work/$1.out" 2>&1
    status=$?
    stop_servers
    [ $status -eq 0 ] || fail "the $1 run ended with status $status"
    grep -q "mbGameManager: level QRT_Title loaded" "$work/$1.out" || fail "the $1 run did not reach the title"
    [ -s "$work/$1.png" ] || fail "the $1 run wrote no frame"
}

run_mode direct
run_mode threaded
grep -q "GfxDevice: creating device client; threaded=1" "$work/threaded.out" || fail "no device client was made"
grep -q "GL context could not be made current\|OpenGLES error" "$work/threaded.out" &&
    fail "$(grep "GL context could not be made current\|OpenGLES error" "$work/threaded.out" | head -n 1)"
cmp -s "$work/direct.png" "$work/threaded.png" || fail "the threaded frame differs from the direct one"

scenario="threaded ride to the roulette"
home="$work/home-ride"
rm -rf "$home" && mkdir -p "$home"
{
    new_player_login
    mission_road 3
    grep -v '^#' "$(dirname "$0")/../chase/play/harbour-3.jsonl"
} >"$work/input-ride.jsonl"
start_world_servers "$home"
"$player" --headless --home="$home" --bundle="$bundle" --frames 11500 --input="$work/input-ride.jsonl" \
    --gfx-threading=threaded >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the threaded ride ended with status $status"
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')
echo "$scenes" | grep -q "Duel Roulette $" || fail "the threaded ride's scenes: $scenes"
grep -q '^cMakeMap: boss hp 0$' "$work/run.out" || fail "the threaded ride's boss did not fall"
clean_run
echo "PASS"
