#!/bin/sh
# The run command, headless, on the programs this build made: scripts/run-world.sh builds the world, starts the asset
# server and the test game server on loopback and, given no input file, plays the playthrough road a from a fresh home:
# a line per screen as it goes, a frame of each screen with an index page, the last frame. The title's frame must show
# the title drawn through the UI kit, and the game server's log must hold the road's calls in order. Played twice, the
# road is the same: scenes on the same frames, the same calls, the same pictures. A run given --frames still leaves its
# last frame.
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
run_world() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u TAVRO_INPUT TAVRO_PREBUILT=1 TAVRO_BUILD_DIR="$build" \
        TAVRO_WORLD_DIR="$work/world" TAVRO_CAPTURE="$work/frame.png" TAVRO_FRAMES_DIR="$work/frames" \
        "$src/scripts/run-world.sh" "$@" >"$work/run.out" 2>&1 || fail "run-world.sh $* ended with status $?"
}
run_world
grep -q "^mbGameManager: level QRT_Title loaded at" "$work/run.out" || fail "the title was not reached"
grep -q "Exception" "$work/run.out" && fail "a script exception: $(grep -m1 Exception "$work/run.out")"
# One line per screen, in road order, each naming its picture, and the index page showing them in that order.
screens=$(sh "$src/scripts/playthrough.sh" a | sed -n 's/.*"type": "capture", "path": "[^"]*\/[0-9][0-9]-\([^"]*\)\.png".*/\1/p')
[ "$(echo $screens | wc -w)" -gt 30 ] || fail "the road's screens: $screens"
n=0
order=
for screen in $screens; do
    n=$((n + 1))
    picture=$(printf '%s/frames/%02d-%s.png' "$work" "$n" "$screen")
    grep -qxF "screen $(printf %02d $n): $screen ($picture)" "$work/run.out" || fail "no line for screen $n ($screen)"
    [ -s "$picture" ] || fail "no frame of the screen $screen"
    order="$order$(printf '%02d-%s.png' "$n" "$screen") "
done
[ "$(grep -o 'img src="[^"]*"' "$work/frames/index.html" | sed 's/img src="//; s/"$//' | tr '\n' ' ')" = "$order" ] ||
    fail "the index page does not show the screens in order"
[ -s "$work/frame.png" ] || fail "no last frame"
"$check" "$work/frames/01-title.png" || fail "the title's frame does not show the title"
# The road's game server calls, in order, each answered with result 0. The user data and the mission list are asked
# for in the same frame, on connections of their own, so the server may take either first.
road_calls() {
    cut -d' ' -f1 "$1" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data |/sync_user_data /get_mission |'
}
calls=$(road_calls "$work/world/logs/gameserver.log")
[ "$calls" = "/launch /login /create_character /sync_user_data /get_mission /start_mission /keep_alive /end_mission \
/add_reward /start_mission /end_mission /add_reward /set_birthday " ] ||
    fail "game server requests: $calls"
grep -v -q " result=0" "$work/world/logs/gameserver.log" && fail "a call failed: $(grep -v ' result=0' "$work/world/logs/gameserver.log")"
# The boot's bundles (version, localisation, parameter, resident) came first.
[ "$(head -n 5 "$work/world/logs/assetserver.jsonl" | grep -c '"status":200')" -eq 5 ] ||
    fail "asset requests: $(head -n 5 "$work/world/logs/assetserver.jsonl")"

# The same road again, here: the headless clock waits for downloads, replies and loads, so every scene comes up on
# the same frame, the calls come in the same order (but the two asked in one frame) and the screens look the same
# (but the supporter's, which shows a rest time counted on the wall clock).
mv "$work/run.out" "$work/first.out"
mv "$work/frames" "$work/first-frames"
cp "$work/world/logs/gameserver.log" "$work/first-game.log"
run_world
# The world the first run built is played again as it is: nothing it was built from changed.
grep -q "^run-world: the world in .* is built from this content and builder already$" "$work/run.out" ||
    fail "the second run built the world again"
[ "$(grep '^mbGameManager: level' "$work/run.out")" = "$(grep '^mbGameManager: level' "$work/first.out")" ] ||
    fail "the scenes came up on other frames the second time: $(grep '^mbGameManager: level' "$work/run.out" | tr '\n' ' ')"
[ "$(road_calls "$work/world/logs/gameserver.log")" = "$(road_calls "$work/first-game.log")" ] &&
    [ "$(sort "$work/world/logs/gameserver.log")" = "$(sort "$work/first-game.log")" ] ||
    fail "the second road's calls differ: $(tr '\n' ' ' <"$work/world/logs/gameserver.log")"
for picture in "$work"/first-frames/*.png; do
    name=$(basename "$picture")
    case $name in *-supporter.png) continue ;; esac
    cmp -s "$picture" "$work/frames/$name" || fail "the screen $name looks different the second time"
done

# --frames ends the run early and the last frame is still left: the title, 1800 clock frames in (the title's tap
# layer is not touched: the input file is the caller's and plays nothing).
rm -f "$work/frame.png"
printf '# nothing to play\n' >"$work/empty.jsonl"
run_world --frames 1800 --input="$work/empty.jsonl"
[ -s "$work/frame.png" ] || fail "a run given --frames left no last frame"
"$check" "$work/frame.png" || fail "the last frame of the short run does not show the title"
[ "$(cat "$work/world/logs/gameserver.log")" = "/launch http=200 result=0" ] ||
    fail "game server requests of the short run: $(tr '\n' ' ' <"$work/world/logs/gameserver.log")"
echo "run command: the playthrough's screens are shown, and a short run leaves its last frame"
