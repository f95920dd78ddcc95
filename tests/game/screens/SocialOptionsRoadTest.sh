#!/bin/sh
# The option windows of the gift box and the friend list on the built world, headless against both servers on
# loopback, driven by taps alone. The game server's box holds kor 500, gems 5, kor 300 and gems 10 (ids 11 to 14);
# its --friends gives Ash (level 12), Bex (30) and Cole (7). From home the gift button opens the box; the filter
# window's gems leave the two gem gifts in the list, and receive-all takes only those; the list, read again, stays
# under the filter (empty) until the filter goes back to everything. Back home, the bar's friend button and the hub's
# list; the sort window's back closes it unchanged, its level orders the friends Cole, Ash, Bex; the first row's
# removal takes Cole ("/reject_friend") and the list read again keeps the order. Back on the hub, the board shows its
# page and the invite code the player's own code (--invite-code gives the tiers), each back to the hub.
#   SocialOptionsRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set SOCIAL_OPTIONS_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking).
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
    tap 2600 434 237                # the filter button
    capture 2700 gift-filter
    tap 2750 339 121                # gems
    capture 2850 gift-gems
    tap 2900 434 150                # receive all
    tap 3100 284 220                # OK
    capture 3300 gift-gems-after
    tap 3350 434 237                # the filter button
    tap 3450 229 121                # everything
    capture 3550 gift-rest
    tap 3600 484 25                 # the header's back: home
    tap 3750 421 300                # the bar's friend button
    tap 3900 126 120                # the hub's friend list
    tap 4050 434 100                # the sort button
    capture 4150 friend-sort
    tap 4200 284 205                # the window's back
    capture 4300 friend-unsorted
    tap 4350 434 100                # the sort button
    tap 4450 284 173                # level
    capture 4550 friend-level
    tap 4600 329 111                # the first row's remove (Cole)
    tap 4750 229 220                # Yes
    tap 4900 284 220                # OK
    capture 5050 friend-after
    tap 5100 484 25                 # the header's back: the friend hub
    tap 5250 231 195                # the hub's board
    capture 5400 board
    tap 5450 484 25                 # back
    tap 5600 336 195                # the hub's invite code
    capture 5750 invite
    tap 5800 484 25                 # back
    capture 5950 hub
} >"$work/input.jsonl"

world_server_args="--gifts --friends --invite-code FRIEND42 --record /receive_gift=$work/sent.jsonl --record /reject_friend=$work/sent.jsonl"
start_world_servers "$home"

scenario="social options"
"$player" --headless --home="$home" --bundle="$bundle" --frames 6000 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/sent.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_GiftBox, stack [Menu_Home]; \
Menu_Home_GiftBox -> Menu_Home, stack []; Menu_Home -> Menu_Friend, stack [Menu_Home]; \
Menu_Friend -> Menu_Friend_FriendList, stack [Menu_Home Menu_Friend]; \
Menu_Friend_FriendList -> Menu_Friend, stack [Menu_Home]; \
Menu_Friend -> Menu_Friend_BulletinBoard, stack [Menu_Home Menu_Friend]; \
Menu_Friend_BulletinBoard -> Menu_Friend, stack [Menu_Home]; \
Menu_Friend -> Menu_Friend_InviteCode, stack [Menu_Home Menu_Friend]; \
Menu_Friend_InviteCode -> Menu_Friend, stack [Menu_Home]; " ] || fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 6 | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'BOXES'
"Success" "Every gift was received."; answered Ok;
"" "Remove Cole from your friends?"; answered Yes;
"" "Cole is no longer your friend."; answered Ok;
BOXES
)
[ "$boxes" = "$expected" ] || fail "the boxes: $boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /receive_gift result=0 /reject_friend result=0 " ] || fail "the calls: $calls"
sent=$(tr -d ' ' <"$work/sent.jsonl" | tr '\n' ' ')
[ "$sent" = '{"gift_ids":[12,14]} {"friend_id":803} ' ] || fail "the fields sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in gift-filter gift-gems gift-gems-after gift-rest friend-sort friend-unsorted friend-level friend-after board invite hub; do
    reference="$here/reference/options-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${SOCIAL_OPTIONS_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "social options: the gem gifts received under the filter, the friends ordered by level and the order kept, the board and the invite code"
