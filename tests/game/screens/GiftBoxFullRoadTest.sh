#!/bin/sh
# The gift box's full-box offer on the built world, headless against both servers on loopback, driven by taps alone.
# The game server's --full-weapon-box gives the world's four kor and gem gifts and a weapon gift, the weapon box full
# (60 of 60, the login naming 100 as its largest). Receive-all takes the four and skips the weapon; a tap on the weapon
# is refused with 212, which opens the gem-spending box's weapon-slot offer; Yes spends the gems ("/use_crystal"
# purpose 7) and its result shows the box's room and the gems before and after; the weapon tapped again is received.
#   GiftBoxFullRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set GIFT_BOX_FULL_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
#   them).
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
rm -f "$work/sent.jsonl"

{
    new_player_login
    tap 2400 464 100                # home: the gift button
    capture 2600 box
    tap 2700 434 150                # receive all
    tap 2950 284 220                # OK
    capture 3150 weapon-left
    tap 3200 219 111                # the weapon gift
    capture 3400 offer
    tap 3450 229 220                # Yes
    capture 3650 extended
    tap 3700 284 220                # OK
    tap 3850 219 111                # the weapon again
    tap 4100 284 220                # OK
    capture 4300 empty
} >"$work/input.jsonl"

world_server_args="--full-weapon-box --record /receive_gift=$work/sent.jsonl --record /use_crystal=$work/sent.jsonl"
start_world_servers "$home"

scenario="full gift box road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4350 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/sent.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_GiftBox, stack [Menu_Home]; " ] ||
    fail "the menu moves: $moves"
boxes=$(sed -n 's/^\(\(Shop\)\{0,1\}MessageBox: .*\)$/\1;/p' "$work/run.out" | tail -n 7 | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'BOXES'
MessageBox: "Success" "The gifts that had room were received."; MessageBox: answered Ok;
ShopMessageBox: asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?";
ShopMessageBox: tells "Extend the weapon box" "10 gems spent: the weapon box has grown."; ShopMessageBox: answered Ok;
MessageBox: "Success" "Received Bonus ×1."; MessageBox: answered Ok;
BOXES
)
[ "$boxes" = "$expected" ] || fail "the boxes: $boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /receive_gift result=0 /receive_gift result=212 /use_crystal result=0 \
/receive_gift result=0 " ] || fail "the calls: $calls"
# Receive-all names every gift shown, the weapon among them; the taps name the weapon alone.
sent=$(tr -d ' ' <"$work/sent.jsonl" | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'SENT'
{"gift_ids":[11,12,13,14,15]}
{"gift_ids":[15]}
{"purpose":7,"is_use_ticket":false,"ticket_type":0}
{"gift_ids":[15]}
SENT
)
[ "$sent" = "$expected" ] || fail "the fields sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in box weapon-left offer extended empty; do
    reference="$here/reference/gift-full-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${GIFT_BOX_FULL_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "full gift box road: the weapon skipped by receive-all, the slot offer taken, the weapon received"
