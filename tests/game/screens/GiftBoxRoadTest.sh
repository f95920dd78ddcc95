#!/bin/sh
# The gift box on the built world, headless against both servers on loopback, driven by taps alone. The game
# server's box holds four gifts (kor 500, gems 5, kor 300, gems 10; ids 11 to 14). From home the gift button opens
# the box; a tap on the first gift receives it alone, OK closes the result and the box is read again; receive-all
# takes the three left; the history button shows the four received. The server log holds exactly those two receives,
# with the ids each sent.
#   GiftBoxRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set GIFT_BOX_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
rm -f "$work/receive.jsonl"

{
    new_player_login
    capture 2300 home
    tap 2400 464 100                # home: the gift button
    capture 2600 box
    tap 2700 219 111                # the first gift (kor 500)
    capture 2900 received-one
    tap 2950 284 220                # OK
    capture 3150 after-one
    tap 3250 434 150                # receive all
    capture 3450 received-all
    tap 3500 284 220                # OK
    capture 3700 empty
    tap 3800 434 195                # the history
    capture 4000 history
} >"$work/input.jsonl"

world_server_args="--gifts --record /receive_gift=$work/receive.jsonl"
start_world_servers "$home"

scenario="gift box"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4050 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/receive.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_GiftBox, stack [Menu_Home]; " ] ||
    fail "the menu moves: $moves"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /receive_gift result=0 /receive_gift result=0 " ] ||
    fail "the calls: $calls"
sent=$(sed -n 's/.*"gift_ids": *\[\([^]]*\)\].*/\1/p' "$work/receive.jsonl" | tr -d ' "' | tr '\n' ';')
[ "$sent" = "11;12,13,14;" ] || fail "the gift ids sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in box received-one after-one received-all empty history; do
    reference="$here/reference/gift-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${GIFT_BOX_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "gift box: one gift received, then the other three at once, and the four in the history"
