#!/bin/sh
# The profile icon choice on the built world, headless against both servers on loopback, driven by taps alone. The
# game server's --user-icons offers icons 5 to 8 with icon ids 2, 10, 1 and 3 (5 in use). From home the others hub's
# profile and its icon's Change open the choice: the grid holds 7, 5, 8, 6 (by icon id as a number), 5 marked and
# veiled; a tap on it does nothing; a tap on 8 opens the window, Cancel closes it and sends nothing; a tap on 6 and
# Decide send "/change_user_icon" with 6, the success box follows, the grid marks 6; the back button returns to the
# profile, which shows 6. The server log holds exactly that one change.
#   UserIconRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set USER_ICON_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
    tap 2350 476 300                # the bar's "others" button
    close_explanation 2450          # its explanation page: a new player's first visit
    tap 2550 231 120                # the hub's profile
    tap 2750 434 220                # the icon's Change
    capture 2950 choice
    tap 3000 254 85                 # the icon in use: nothing
    tap 3100 304 85                 # icon 8
    capture 3200 confirm
    tap 3250 339 207                # Cancel
    capture 3350 cancelled
    tap 3400 354 85                 # icon 6
    tap 3500 229 207                # Decide
    capture 3650 changed
    tap 3700 284 220                # OK
    capture 3850 after
    tap 3900 119 235                # back
    capture 4100 profile
} >"$work/input.jsonl"

world_server_args="--user-icons --record /change_user_icon=$work/sent.jsonl"
start_world_servers "$home"

scenario="user icon"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4150 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/sent.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Others, stack [Menu_Home]; \
Menu_Others -> Menu_Others_UserSetting, stack [Menu_Home Menu_Others]; \
Menu_Others_UserSetting -> Menu_Others_SelectUserIcon, stack [Menu_Home Menu_Others Menu_Others_UserSetting]; \
Menu_Others_SelectUserIcon -> Menu_Others_UserSetting, stack [Menu_Home Menu_Others]; " ] || fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 2 | tr '\n' ' ')
[ "$boxes" = '"Changed" "Your icon is changed."; answered Ok; ' ] || fail "the boxes: $boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /change_user_icon result=0 " ] || fail "the calls: $calls"
sent=$(tr -d ' ' <"$work/sent.jsonl")
[ "$sent" = '{"user_icon_id":"6"}' ] || fail "the fields sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in choice confirm cancelled changed after profile; do
    reference="$here/reference/user-icon-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${USER_ICON_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "user icon: the icons by their ids, the one in use untouchable, a choice cancelled, another taken"
