#!/bin/sh
# Buttons whose screens are not built yet, message boxes answered by keys, and a download that keeps failing, headless
# on the built world against the asset server and the test game server on loopback, driven only by the taps and keys
# of one input file. A new player's login to "Menu_Home" with a plain campaign running (the game server's
# --plain-campaign): its banner, the home's first, opens the campaign's detail, whose menu link names a screen not
# built yet: the link shows the common "not available yet" box, Return answers it; the link again, answered by
# Escape; and once more, answered by a tap on OK; the player stays on the detail throughout, and the header's back
# returns home. Then the bar's roulette and "Spin the
# roulette", whose scene needs the bundle "ChaseDuel", which the asset server refuses (404) three times: each download
# alert has its one button, which retries, answered by Return, Escape and Return again, and the fourth request brings
# the bundle, so the roulette's scene comes.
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
    tap 2350 179 100                # the first banner: the plain campaign's detail
    capture 2500 detail
    tap 2550 284 207                # its menu link
    capture 2620 link
    key 2650 return
    capture 2720 link-return
    tap 2750 284 207                # the link again
    key 2850 escape
    capture 2920 link-escape
    tap 2950 284 207                # and once more
    capture 3020 link-again
    tap 3050 284 220                # its box's OK
    capture 3120 link-ok
    tap 3150 484 25                 # the header's back: home
    tap 3300 146 300                # the bar's roulette
    close_explanation 3450          # its explanation page: a new player's first visit
    tap 3600 284 260                # "Spin the roulette"
    key 3800 return                 # the first failure's alert: retry
    key 4000 escape                 # the second's: its one button, retry
    capture 4180 alert
    key 4200 return                 # the third's: retry, and the bundle comes
} >"$work/input.jsonl"

world_asset_args="--fault $(manifest_field ChaseDuel md5)=404x3"
world_server_args="--plain-campaign"
start_world_servers "$home"

scenario="no dead end"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4650 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

# The title, the menus, and the roulette's scene once its bundle came.
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu ChargeRoulette " ] || fail "the scenes: $scenes"

# The campaign's detail throughout the three boxes, home again, then the roulette menu.
moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; \
Menu_Home -> Menu_Home_EventDetail, stack [Menu_Home]; \
Menu_Others_FriendCode is not available yet; the player is told so; \
Menu_Others_FriendCode is not available yet; the player is told so; \
Menu_Others_FriendCode is not available yet; the player is told so; \
Menu_Home_EventDetail -> Menu_Home, stack []; \
Menu_Home -> Menu_Roulette, stack [Menu_Home]; " ] || fail "the menu moves: $moves"

# Each box shown once and answered once, in order (the login's two questions first).
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 6 | tr '\n' ' ')
[ "$boxes" = '"" "This screen is not available yet."; answered Ok; "" "This screen is not available yet."; answered Ok; "" "This screen is not available yet."; answered Ok; ' ] ||
    fail "the boxes: $boxes"

# Three alerts for the refused bundle, each with its one button, each answered by it; the fourth request is served.
alerts=$(grep -c '^Alert: "Error" "The download failed." buttons: \[0\] "OK"$' "$work/run.out")
[ "$alerts" = 3 ] || fail "$alerts one-button alerts: $(grep '^Alert:' "$work/run.out")"
[ "$(grep -c '^Alert:' "$work/run.out")" = 6 ] || fail "other alerts: $(grep '^Alert:' "$work/run.out")"
[ "$(grep -c '^Alert: "Error" answered with button 0$' "$work/run.out")" = 3 ] || fail "the alerts' answers"
refused=$(grep -c "\"name\":\"$(manifest_field ChaseDuel md5)\".*\"status\":404" "$work/assets.jsonl")
[ "$refused" = 3 ] || fail "ChaseDuel was refused $refused times"
served=$(grep -c "\"name\":\"$(manifest_field ChaseDuel md5)\".*\"status\":200" "$work/assets.jsonl")
[ "$served" = 1 ] || fail "ChaseDuel was served $served times"

for text in "no message box for" "no screen for the menu name" "Exception" "ASSERT:no" "no prefab"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# The home screen with the campaign's banner first, the campaign's detail, the box over it, the detail after each
# answer, and the download alert with its one button.
for pair in home:no-dead-end-home detail:no-dead-end-detail link:no-dead-end-box link-return:no-dead-end-detail \
    link-escape:no-dead-end-detail link-again:no-dead-end-box link-ok:no-dead-end-detail alert:no-dead-end-alert; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    case "${pair#*:}" in no-dead-end-*) [ "${NO_DEAD_END_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference" ;; esac
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "no dead end: three taps on a link without its screen told so and stayed on the campaign's detail," \
    "boxes answered by Return, Escape and a tap; the refused bundle's alerts retried it until it came"
