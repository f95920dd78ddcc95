#!/bin/sh
# Buttons whose screens are not built yet, message boxes answered by keys, and a download that keeps failing, headless
# on the built world against the asset server and the test game server on loopback, driven only by the taps and keys
# of one input file. A new player's login to "Menu_Home" with a plain campaign running (the game server's
# --plain-campaign): its banner, the home's first (no campaign detail screen yet), shows the common "not available
# yet" box, Return answers it; the banner again, answered by Escape; and once more, answered by a tap on OK; the player
# stays on the home screen throughout. Then the bar's roulette and "Spin the
# roulette", whose scene needs the bundle "ChaseDuel", which the asset server refuses (404) every time: the download
# alert is answered by Return (its one button retries) twice, the third failure in a row offers "Back to the title"
# beside "Retry", and Escape (its first button) goes back to the title, which loads once more.
#   NoDeadEndTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set NO_DEAD_END_UPDATE=1 to copy the captured frames over this test's own reference pictures (after looking at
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

key() { # FRAME NAME: pressed and released two frames later
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' "$1" "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $(($1 + 2)) "$2"
}

{
    new_player_login
    capture 2300 home
    tap 2350 179 100                # the first banner: the plain campaign
    capture 2420 gifts
    key 2450 return
    capture 2520 gifts-return
    tap 2600 179 100                # the banner again
    key 2700 escape
    capture 2770 talk-escape
    tap 2850 179 100                # and once more
    capture 2920 banner
    tap 2950 284 220                # its box's OK
    capture 3020 banner-ok
    tap 3100 146 300                # the bar's roulette
    tap 3400 284 260                # "Spin the roulette"
    key 3600 return                 # the first failure's alert: retry
    key 3800 return                 # the second's: retry
    capture 3980 alert
    key 4000 escape                 # the third's first button: back to the title
    capture 4400 title
} >"$work/input.jsonl"

world_asset_args="--fault $(manifest_field ChaseDuel md5)=404x-1"
world_server_args="--plain-campaign"
start_world_servers "$home"

scenario="no dead end"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4450 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
sleep 0.3
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

# The title, the menus, and the title again: the roulette's scene never came.
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu QRT_Title " ] || fail "the scenes: $scenes"

# Home throughout the three boxes, then the roulette menu.
moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; \
Menu_Home_EventDetail is not available yet; the player is told so; \
Menu_Home_EventDetail is not available yet; the player is told so; \
Menu_Home_EventDetail is not available yet; the player is told so; \
Menu_Home -> Menu_Roulette, stack [Menu_Home]; " ] || fail "the menu moves: $moves"

# Each box shown once and answered once, in order (the login's two questions first).
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 6 | tr '\n' ' ')
[ "$boxes" = '"" "This screen is not available yet."; answered Ok; "" "This screen is not available yet."; answered Ok; "" "This screen is not available yet."; answered Ok; ' ] ||
    fail "the boxes: $boxes"

# Three alerts for the refused bundle, the third with the way back, answered by its first button.
alerts=$(grep -c '^Alert: "Error" "The download failed." buttons: \[0\] "OK"$' "$work/run.out")
[ "$alerts" = 2 ] || fail "$alerts one-button alerts: $(grep '^Alert:' "$work/run.out")"
grep -q '^Alert: "Error" "The download failed." buttons: \[0\] "Back to the title" \[1\] "Retry"$' "$work/run.out" ||
    fail "no alert with the way back: $(grep '^Alert:' "$work/run.out")"
grep -q 'ChaseDuel failed 3 times in a row (404' "$work/run.out" ||
    fail "the third failure is not logged with the bundle and the status"
grep -q 'ChaseDuel is given up; back to the title' "$work/run.out" || fail "the way back is not logged"
[ "$(grep -c '^Alert: "Error" answered with button 0$' "$work/run.out")" = 3 ] || fail "the alerts' answers"
refused=$(grep -c "\"name\":\"$(manifest_field ChaseDuel md5)\".*\"status\":404" "$work/assets.jsonl")
[ "$refused" = 3 ] || fail "ChaseDuel was asked for $refused times"

for text in "no message box for" "no screen for the menu name" "Exception" "ASSERT:no" "no prefab"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# The home screen with the campaign's banner first, the box over it, the home screen after each answer, the alert
# with the way back, and the title it leads to.
for pair in home:no-dead-end-home gifts:no-dead-end-box gifts-return:no-dead-end-home talk-escape:no-dead-end-home \
    banner:no-dead-end-box banner-ok:no-dead-end-home alert:no-dead-end-alert title:menu-title; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    case "${pair#*:}" in no-dead-end-*) [ "${NO_DEAD_END_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference" ;; esac
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "no dead end: three taps on a button without its screen told so and stayed home, boxes answered by Return, Escape and a" \
    "tap; the refused bundle's third alert went back to the title"
