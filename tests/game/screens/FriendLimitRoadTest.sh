#!/bin/sh
# The friend box's extension on the built world, headless against both servers on loopback, driven by taps alone.
# The game server's --friend-box-full gives the friends of --friends with no room for another. From home the bar's
# friend button and the hub's requests to the player: Dana's accept is refused with 189, which opens the offer of
# five more places for a gem; Yes spends it ("/use_crystal" purpose 5) and the success box follows; Dana's accept
# again makes her a friend. The server log holds exactly those three calls.
#   FriendLimitRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set FRIEND_LIMIT_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
    tap 2350 421 300                # the bar's friend button
    tap 2500 441 120                # the hub's requests to the player
    tap 2650 299 111                # Dana's accept: the box is full
    capture 2800 offer
    tap 2850 229 220                # Yes
    capture 3000 extended
    tap 3050 284 220                # OK
    tap 3200 299 111                # Dana's accept again
    capture 3350 accepted
    tap 3400 284 220                # OK
    capture 3600 after
} >"$work/input.jsonl"

world_server_args="--friend-box-full --record /accept_friend=$work/sent.jsonl --record /use_crystal=$work/sent.jsonl"
start_world_servers "$home"

scenario="friend limit"
"$player" --headless --home="$home" --bundle="$bundle" --frames 3650 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/sent.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Friend, stack [Menu_Home]; \
Menu_Friend -> Menu_Friend_AcceptList, stack [Menu_Home Menu_Friend]; " ] || fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 6 | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'BOXES'
"More friend slots" "Your friend list is full. Spend 1 gem for 5 more slots?"; answered Yes;
"Slots added" "You have 5 more friend slots."; answered Ok;
"Success" "You are friends now."; answered Ok;
BOXES
)
[ "$boxes" = "$expected" ] || fail "the boxes: $boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /accept_friend result=189 /use_crystal result=0 /accept_friend result=0 " ] ||
    fail "the calls: $calls"
sent=$(tr -d ' ' <"$work/sent.jsonl" | tr '\n' ' ')
[ "$sent" = '{"request_id":31} {"purpose":5,"is_use_ticket":false,"ticket_type":0} {"request_id":31} ' ] || fail "the fields sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in offer extended accepted after; do
    reference="$here/reference/friend-limit-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${FRIEND_LIMIT_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "friend limit: an approval refused with 189, five places bought for a gem, the approval again"
