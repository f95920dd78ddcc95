#!/bin/sh
# The announcement of a daily chapter come into session reached from the customisation hub, and its mission button,
# on the built world, headless against both servers on loopback, driven by taps alone. The game server's clock starts
# at 10:29:20 (its second daily chapter begins at 10:30). Home's first check only records the chapter in session; the
# bar's customisation button, pressed after 10:30, opens the hub with the announcement over it (under the hub's
# explanation page, which a tap closes first); "To the daily missions" closes it and opens the mission menu on the new
# chapter's missions (its explanation page closed likewise).
#   SpecialNoticeRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set SPECIAL_NOTICE_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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
    tap 4000 201 300                # the bar's customisation button, 10:30 passed
    close_explanation 4150          # its explanation page (a new player's first visit), over the announcement
    capture 4200 custom-notice
    tap 4250 369 235                # To the daily missions
    close_explanation 4400          # the mission list's explanation page, its first visit too
    capture 4500 notice-chapter
} >"$work/input.jsonl"

world_server_args="--server-time 2026/12/17T10:29:20"
start_world_servers "$home"

scenario="special notice"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4550 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"
clean_run

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Mission, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"

for shot in custom-notice notice-chapter; do
    reference="$here/reference/$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${SPECIAL_NOTICE_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "special notice: announced over the customisation hub, its mission button opening the new chapter"
