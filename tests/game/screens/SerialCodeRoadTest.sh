#!/bin/sh
# The serial code on the built world, headless against both servers on loopback, driven by taps and the keyboard
# alone. The game server knows one code, "TAVRO2027", redeeming kor 1000 and gems 3. From home the bar's "others"
# button, the hub's serial code: Enter on the empty field is refused on the spot (its box, nothing sent); the code
# typed and entered ("/input_serial_code") shows its two presents in the reply's order; the result's gift box button
# opens the gift box holding them. The server log holds exactly that one redeem.
#   SerialCodeRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set SERIAL_CODE_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
rm -f "$work/serial.jsonl"

{
    new_player_login
    tap 2350 476 300                # the bar's "others" button
    close_explanation 2450          # its explanation page: a new player's first visit
    tap 2550 126 195                # the hub's serial code
    capture 2750 entry
    tap 2800 284 200                # Enter, the field empty
    capture 2950 refused
    tap 3000 284 220                # OK
    tap 3100 284 140                # the field
    printf '{"frame": 3130, "type": "text", "text": "TAVRO2027"}\n'
    printf '{"frame": 3140, "type": "keyboard", "action": "done"}\n'
    capture 3180 typed
    tap 3200 284 200                # Enter
    capture 3400 presents
    tap 3450 349 220                # to the gift box
    capture 3650 gift-box
} >"$work/input.jsonl"

world_server_args="--serial-code TAVRO2027 --record /input_serial_code=$work/serial.jsonl"
start_world_servers "$home"

scenario="serial code road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 3700 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/serial.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Others, stack [Menu_Home]; \
Menu_Others -> Menu_Others_SerialCode, stack [Menu_Home Menu_Others]; \
Menu_Others_SerialCode -> Menu_Home_GiftBox, stack [Menu_Home Menu_Others Menu_Others_SerialCode]; " ] || fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 2 | tr '\n' ' ')
# The entry's empty-field text is the name entry's, shared as it stands.
[ "$boxes" = '"Error" "Please enter a name."; answered Ok; ' ] || fail "the boxes: $boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /input_serial_code result=0 " ] || fail "the calls: $calls"
sent=$(tr -d ' ' <"$work/serial.jsonl")
[ "$sent" = '{"input_code":"TAVRO2027"}' ] || fail "the code sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in entry refused typed presents gift-box; do
    reference="$here/reference/serial-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${SERIAL_CODE_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "serial code road: the empty code refused on the spot, the code redeemed, its presents in the gift box"
