#!/bin/sh
# The announcement of a daily chapter come into session, on the built world, headless against both servers on
# loopback, driven by taps alone. The game server's clock starts at 10:29:20; of its two daily chapters one is in
# session all day, the other from 10:30 on. The home screen's first check only records the first; the mission
# button, pressed after the second has come into session, opens the announcement naming both; OK closes it; home
# and the mission menu again announce nothing more.
#   DailyNoticeTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set DAILY_NOTICE_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
    capture 2300 home               # the first check: nothing announced
    tap 4000 256 300                # the bar's mission button, 10:30 passed
    close_explanation 4150          # the list's explanation page (a new player's first visit), over the notice
    capture 4200 notice
    tap 4250 199 235                # OK
    capture 4400 closed
    tap 4500 92 300                 # the bar's home button
    capture 4700 home-again
    tap 4800 256 300                # the mission button again
    capture 5000 missions-again
} >"$work/input.jsonl"

world_server_args="--server-time 2026/12/17T10:29:20"
start_world_servers "$home"

scenario="daily notice"
"$player" --headless --home="$home" --bundle="$bundle" --frames 5050 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Mission, stack [Menu_Home]; \
Menu_Mission -> Menu_Home, stack []; \
Menu_Home -> Menu_Mission, stack [Menu_Home]; " ] || fail "the menu moves: $moves"
calls=$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data|/sync_user_data /get_mission|')
[ "$calls" = "/launch /login /create_character /sync_user_data /get_mission " ] || fail "the calls: $calls"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|is due but no such" \
    "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

# Home and the mission menu as the menu road shows them, before and after the one announcement.
for pair in home:menu-home notice:daily-notice closed:back-mission home-again:menu-home missions-again:back-mission; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "$shot" = notice ] && [ "${DAILY_NOTICE_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "daily notice: recorded first, announced once when the second chapter began"
