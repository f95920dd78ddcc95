#!/bin/sh
# The friend screens on the built world, headless against both servers on loopback, driven by taps and the keyboard
# alone. The game server's --friends gives three friends (Ash, Bex, Cole), requests from Dana and Eli, and two riders
# the search knows (Finn 701, Gale 702). From home the bar's friend button opens the hub; the friend list removes Bex
# after its question ("/reject_friend") and is read again; the requests to the player accept Dana ("/accept_friend")
# and decline Eli after its question ("/request_reject_friend"); the search lists the recommended riders
# ("/search_user"), the id search finds 702 ("/search_user" by id) and goes back to the search, where a tap on Gale
# asks her ("/request_friend"); the sent requests list her and, after their question, withdraw the request
# ("/request_cancel_friend").
# The server log holds exactly these calls, in this order, with the fields checked.
#   FriendRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set FRIEND_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
    capture 2480 hub
    tap 2500 126 120                # the hub's friend list
    capture 2650 list
    tap 2700 329 153                # Bex's remove
    tap 2850 229 220                # Yes
    tap 3000 284 220                # the removal's OK
    capture 3100 list-after
    tap 3150 484 25                 # the header's back
    tap 3300 441 120                # the hub's requests to the player
    capture 3450 accept
    tap 3500 299 111                # Dana's accept
    tap 3650 284 220                # OK
    tap 3800 341 111                # Eli's decline
    tap 3950 229 220                # Yes
    tap 4100 284 220                # OK
    capture 4200 accept-after
    tap 4250 484 25                 # back
    tap 4400 231 120                # the hub's search
    tap 4600 434 195                # by id
    tap 4800 284 145                # the field
    printf '{"frame": 4830, "type": "text", "text": "702"}\n'
    printf '{"frame": 4840, "type": "keyboard", "action": "done"}\n'
    capture 4880 id-typed
    tap 4900 284 200                # search
    capture 5100 found
    tap 5150 219 111                # Gale: ask her
    tap 5300 284 220                # OK
    tap 5400 484 25                 # back
    tap 5550 126 195                # the hub's sent requests
    capture 5700 sent
    tap 5750 329 111                # Gale's withdraw
    tap 5850 229 220                # Yes
    tap 6000 284 220                # OK
    capture 6150 sent-after
} >"$work/input.jsonl"

recorded=""
for path in /reject_friend /accept_friend /request_reject_friend /search_user /request_friend /request_cancel_friend; do
    recorded="$recorded --record $path=$work/sent.jsonl"
done
world_server_args="--friends$recorded"
start_world_servers "$home"

scenario="friend road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 6200 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/sent.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Friend, stack [Menu_Home]; \
Menu_Friend -> Menu_Friend_FriendList, stack [Menu_Home Menu_Friend]; Menu_Friend_FriendList -> Menu_Friend, stack [Menu_Home]; \
Menu_Friend -> Menu_Friend_AcceptList, stack [Menu_Home Menu_Friend]; Menu_Friend_AcceptList -> Menu_Friend, stack [Menu_Home]; \
Menu_Friend -> Menu_Friend_FriendSearch, stack [Menu_Home Menu_Friend]; \
Menu_Friend_FriendSearch -> Menu_Friend_IDSearch, stack [Menu_Home Menu_Friend Menu_Friend_FriendSearch]; \
Menu_Friend_IDSearch -> Menu_Friend_FriendSearch, stack [Menu_Home Menu_Friend]; \
Menu_Friend_FriendSearch -> Menu_Friend, stack [Menu_Home]; \
Menu_Friend -> Menu_Friend_RequestList, stack [Menu_Home Menu_Friend]; " ] || fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 16 | tr '\n' ' ')
# "Succes" is the decline question's caption as the screens spell it.
expected=$(tr '\n' ' ' <<'BOXES'
"" "Remove Bex from your friends?"; answered Yes;
"" "Bex is no longer your friend."; answered Ok;
"Success" "You are friends now."; answered Ok;
"Succes" "Decline the request of Eli?"; answered Yes;
"Success" "The request was declined."; answered Ok;
"Success" "Your friend request is sent."; answered Ok;
"Succes" "Withdraw your request to Gale?"; answered Yes;
"Succes" "The request is withdrawn."; answered Ok;
BOXES
)
[ "$boxes" = "$expected" ] || fail "the boxes: $boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /reject_friend result=0 /accept_friend result=0 /request_reject_friend result=0 \
/search_user result=0 /search_user result=0 /request_friend result=0 /request_cancel_friend result=0 " ] ||
    fail "the calls: $calls"
# The removed friend's user id, the two requests' row ids, the recommendation and the id search, the asked rider,
# and the sent request's row id (the server numbers new requests from 1000).
sent=$(tr -d ' ' <"$work/sent.jsonl" | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'SENT'
{"friend_id":802}
{"request_id":31}
{"request_id":32}
{"search_type":1,"target_value":""}
{"search_type":0,"target_value":"702"}
{"request_user_id":702}
{"cancel_request_id":1000}
SENT
)
[ "$sent" = "$expected" ] ||
    fail "the fields sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in hub list list-after accept accept-after id-typed found sent sent-after; do
    reference="$here/reference/friend-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${FRIEND_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "friend road: a friend removed, a request accepted and one declined, a rider found by id, asked and withdrawn"
