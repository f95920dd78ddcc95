#!/bin/sh
# The run command's start-up, headless, on the programs this build made: scripts/run-world.sh builds the world, starts
# the asset server and the test game server on loopback and runs the player past the caution screen to the title,
# leaving its last frame. The frame must show the title drawn through the UI kit, the engine log must reach the title
# and the servers' logs must hold the boot requests.
#   RunWorldTest.sh <source folder> <build folder> <title_frame_check> <work folder>
set -u
src=$1
build=$2
check=$3
work=$4
rm -rf "$work" && mkdir -p "$work"

fail() {
    echo "FAIL: $*"
    tail -n 60 "$work/run.out"
    exit 1
}

# No display: the run is headless whatever the machine has.
env -u DISPLAY -u WAYLAND_DISPLAY TAVRO_PREBUILT=1 TAVRO_BUILD_DIR="$build" TAVRO_WORLD_DIR="$work/world" \
    TAVRO_CAPTURE="$work/frame.png" "$src/scripts/run-world.sh" >"$work/run.out" 2>&1 ||
    fail "run-world.sh ended with status $?"
grep -q "^mbGameManager: level QRT_Title loaded at" "$work/run.out" || fail "the title was not reached"
grep -q "Exception" "$work/run.out" && fail "a script exception: $(grep -m1 Exception "$work/run.out")"
# The boot requests: the launch call, and the version, localisation, parameter and resident bundles; then the title's
# music bundle.
[ "$(cat "$work/world/logs/gameserver.log")" = "/launch http=200 result=0" ] ||
    fail "game server requests: $(tr '\n' ' ' <"$work/world/logs/gameserver.log")"
[ "$(grep -c '"status":200' "$work/world/logs/assetserver.jsonl")" -eq 5 ] ||
    fail "asset requests: $(cat "$work/world/logs/assetserver.jsonl")"
"$check" "$work/frame.png" || fail "the frame does not show the title"
echo "run command: the title is shown"
