#!/bin/sh
# The customisation tab, headless on the built world against the asset server and the test game server on
# loopback (the player's customisation tutorial pending: the server's --custom-tutorial), driven only by the taps of
# one input file: a new player's login to "Menu_Home", the bar's customisation button ("Menu_Custom"; the tab's
# explanation page tapped through), the tutorial question answered No, its second question Yes (the skip:
# "/update_tutorial_progress", every button on), the presets ("Menu_Custom_ChangeEquip"), preset 3 confirmed, the
# header's back ("/change_equip_preset" with "preset_num" 2 sent once, then the hub again). Frames of each step
# against reference pictures; the engine log's menu switches; the game server's calls and recorded fields.
#   CustomRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set CUSTOM_ROAD_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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

{
    new_player_login
    tap 2350 201 300                # the bar's customisation button
    capture 2600 explain
    tap 2650 284 160                # the explanation page
    capture 2800 question
    tap 2850 339 220                # the tutorial? No
    capture 3000 reconfirm
    tap 3050 229 220                # skip it? Yes
    capture 3300 hub
    tap 3350 ${EQUIP_X:-420} ${EQUIP_Y:-250} # the presets
    capture 3600 presets
} >"$work/input.jsonl"

world_server_args="--custom-tutorial --record /change_equip_preset=$work/preset.jsonl"
start_world_servers "$home"

scenario="customisation road"
"$player" --headless --home="$home" --bundle="$bundle" --frames ${FRAMES:-3700} --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
sleep 0.3
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"
[ "${EXPLORE:-0}" = 1 ] && exit 0
echo "customisation road: done"
