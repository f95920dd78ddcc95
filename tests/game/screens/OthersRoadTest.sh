#!/bin/sh
# The others hub and the achievements on the built world, headless against both servers on loopback, driven by taps
# alone. The game server gives the player four achievements: three cleared and waiting (20, 30 and 5 points), one under
# way. From home the bar's "others" button opens the hub (on its explanation page first: a tap closes it), its
# achievements entry the list; the first row's button receives its reward alone, OK closes the result; receive-all
# takes the two left. The server log holds exactly those two receives, the first naming achievement 1. The bar's button
# again and the hub's settings: a tap at 99.5% of the music bar stores 99 (whole percents truncated), the tilt switch
# turns on, the notices switch is refused while the platform forbids notifications (its box, the switch stays off); the
# header's back returns to the hub. Nothing of the settings goes to the game server.
#   OthersRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set OTHERS_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
    tap 2350 476 300                # the bar's "others" button
    capture 2440 explanation        # its explanation page: a new player's first visit
    close_explanation 2450
    capture 2550 others
    tap 2600 441 120                # the hub's achievements
    capture 2800 achievements
    tap 2850 324 111                # the first row's receive (20 points)
    capture 3050 received-one
    tap 3100 284 220                # OK
    capture 3300 after-one
    tap 3350 434 150                # receive all
    capture 3550 received-all
    tap 3600 284 220                # OK
    capture 3800 all-received
    tap 3850 476 300                # the bar's "others" button again
    tap 4050 126 120                # the hub's settings
    capture 4250 settings
    tap 4300 413 80                 # the music bar at 99.5%
    tap 4400 314 180                # the tilt switch
    capture 4500 tilt
    tap 4550 314 215                # the notices switch
    capture 4750 push
    tap 4800 284 220                # OK
    capture 4950 push-ok
    tap 5000 484 25                 # the header's back
    capture 5200 back
} >"$work/input.jsonl"

world_server_args="--achievements --record /receive_achievement=$work/receive.jsonl"
start_world_servers "$home"

scenario="others road"
# The platform refuses the notices (their registration fails), which the settings' notice switch meets.
"$player" --faults=push --headless --home="$home" --bundle="$bundle" --frames 5250 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/receive.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Others, stack [Menu_Home]; \
Menu_Others -> Menu_Others_AchievementList, stack [Menu_Home Menu_Others]; \
Menu_Others_AchievementList -> Menu_Others, stack [Menu_Home]; \
Menu_Others -> Menu_Others_GameSetting, stack [Menu_Home Menu_Others]; \
Menu_Others_GameSetting -> Menu_Others, stack [Menu_Home]; " ] ||
    fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 6 | tr '\n' ' ')
expected='"Reward received" "You received 20 achievement points."; answered Ok; '
expected="$expected"'"Rewards received" "2 rewards gave you 35 achievement points."; answered Ok; '
expected="$expected"'"Notifications" "Allow notifications for the game in the device'"'"'s settings first."; answered Ok; '
[ "$boxes" = "$expected" ] ||
    fail "the boxes: $boxes"
prefs="$home/Library/Preferences/com.tavro.player.json"
setting() { sed -n "s/.*\"$1\": {\"type\": \"q\", \"value\": \"\([0-9]*\)\"}.*/\1/p" "$prefs"; }
[ "$(setting bgm_volume)/$(setting gyro_sensor)/$(setting push_notification)" = "99/1/0" ] ||
    fail "the settings stored: music $(setting bgm_volume), tilt $(setting gyro_sensor), notices $(setting push_notification)"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /receive_achievement result=0 /receive_achievement_all result=0 " ] ||
    fail "the calls: $calls"
sent=$(tr -d ' ' <"$work/receive.jsonl")
[ "$sent" = '{"id":"1"}' ] || [ "$sent" = '{"id":1}' ] || fail "the achievement sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in explanation others achievements received-one after-one received-all all-received settings tilt push push-ok back; do
    reference="$here/reference/others-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${OTHERS_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    # The hub is held closely (0.1% of the pixels): its entries' texts keep clear of their plates' frames.
    limit=
    [ "$shot" = others ] && limit=0.1
    # shellcheck disable=SC2086 # an empty limit is the check's default
    "$framecheck" "$shots/$shot.png" "$reference" $limit || fail "the frame $shot"
done

echo "others road: the hub, the achievements (one reward, then the other two at once), the settings"
