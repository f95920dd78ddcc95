#!/bin/sh
# The developers' touch-effect and home test levels, headless on the built world, driven only by the taps of one
# input file: the boot's debug entry's "TouchEffect" opens "Test_TouchEffect_60FPS" (a touch makes the touch effect
# where the screen was touched, the read-out counts 60 frames a second), its "FPS_Mode30" loads the 30 frames a
# second level (the read-out counts 30), and "New Home SCene" the home test level with its in and out buttons.
# Frames of the three levels against reference pictures; no game server call.
#   TestScenesTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set TEST_SCENES_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="content"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

# Points of the landscape screen (halved pixels): the debug menu's buttons are 160 x 128 design units from the
# centred design space's top left (141.5 pixels in); the test buttons stand at x 400 to 600 pixels, 70 high.
{
    tap 60 271 160                  # the debug menu's "TouchEffect"
    tap 200 200 300                 # a touch in the middle of the screen's lower half
    capture 300 touch60
    tap 320 250 117                 # "FPS_Mode30"
    capture 400 touch30
    tap 420 250 197                 # "New Home SCene"
    capture 500 home
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="test scenes"
"$player" --headless --home="$home" --bundle="$bundle" --frames 520 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

# The touch test levels run without the game manager (they remove it), so only the first level's load is logged.
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "Test_TouchEffect_60FPS " ] || fail "the scenes: $scenes"
grep -qx 'Touch_Test: a touch effect at (400, 40) on the screen' "$work/run.out" ||
    fail "the touch: $(grep '^Touch_Test' "$work/run.out")"

[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for shot in touch60 touch30 home; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${TEST_SCENES_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/test-scenes-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/test-scenes-$shot.png" || fail "the frame $shot"
done

echo "test scenes: the touch effect, both frame rates and the home test level"
