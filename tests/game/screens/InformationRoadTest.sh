#!/bin/sh
# The notices on the built world, headless against both servers on loopback, driven by taps alone. The login names
# the notices' update time (--information-update-time), so the home screen shows its information button, and the
# notices page (every login reply's "information_url"). The button opens "Menu_Home_InformationList", whose web view
# loads the page; the header's back goes home; the second visit loads the page again. Nothing goes to the game server.
#   InformationRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set INFORMATION_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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

{
    new_player_login
    capture 2300 home
    tap 2350 464 150                # the home screen's information button
    capture 2550 notices
    tap 2600 484 25                 # the header's back
    tap 2800 464 150                # the button again
    tap 3050 484 25                 # back
} >"$work/input.jsonl"

world_server_args="--information-update-time 2026/12/16T09:00:00"
start_world_servers "$home"

scenario="information road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 3200 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
visit="Menu_Home -> Menu_Home_InformationList, stack [Menu_Home]; Menu_Home_InformationList -> Menu_Home, stack []; "
[ "$moves" = "None -> Menu_Home, stack []; $visit$visit" ] || fail "the menu moves: $moves"
loads=$(sed -n 's/^WebView: load \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$loads" = "https://tavro.example/information; https://tavro.example/information; " ] || fail "the pages: $loads"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 " ] || fail "the calls: $calls"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in home notices; do
    reference="$here/reference/information-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${INFORMATION_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "information road: the notices page loaded in the web view on each visit"
