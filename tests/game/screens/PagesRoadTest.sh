#!/bin/sh
# The others menu's static pages on the built world, headless against both servers on loopback, driven by taps and
# keys alone. From home the bar's "others" button; the hub's licences (three texts stacked, each where the one before
# ends), back; the terms of use, back; the credits, whose own back opens the hub with the credits kept under it, and
# the credits again, where the back key takes the header's own back home (the page sets none); the bar's button to
# the hub once more (no explanation the second time); the data backup: No returns,
# Yes opens the account portal's page in the system browser (the headless platform's "Link" alert, answered by
# Return) and returns. Nothing is sent.
#   PagesRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set PAGES_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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

key() { # FRAME NAME: pressed and released two frames later
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' "$1" "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $(($1 + 2)) "$2"
}

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

{
    new_player_login
    tap 2350 476 300                # the bar's "others" button
    close_explanation 2450          # its explanation page: a new player's first visit
    capture 2550 hub
    tap 2600 126 247                # licences
    capture 2800 licences
    tap 2850 484 25                 # back
    tap 3000 231 247                # terms of use
    capture 3200 terms
    tap 3250 484 25                 # back
    tap 3400 441 195                # credits
    capture 3600 credits
    tap 3650 284 235                # the credits' back
    tap 3800 441 195                # credits again
    key 3950 escape                 # the back key: the header's own, home
    tap 4100 476 300                # the bar's "others" button again
    tap 4250 336 247                # data backup
    capture 4450 backup
    tap 4500 349 210                # No
    tap 4650 336 247                # data backup again
    tap 4850 219 210                # Yes
    key 4950 return                 # the browser's alert
} >"$work/input.jsonl"

start_world_servers "$home"

scenario="pages road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 5050 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'MOVES'
None -> Menu_Home, stack [];
Menu_Home -> Menu_Others, stack [Menu_Home];
Menu_Others -> Menu_Others_License, stack [Menu_Home Menu_Others];
Menu_Others_License -> Menu_Others, stack [Menu_Home];
Menu_Others -> Menu_Others_UsePolicy, stack [Menu_Home Menu_Others];
Menu_Others_UsePolicy -> Menu_Others, stack [Menu_Home];
Menu_Others -> Menu_Others_Credit, stack [Menu_Home Menu_Others];
Menu_Others_Credit -> Menu_Others, stack [Menu_Home Menu_Others Menu_Others_Credit];
Menu_Others -> Menu_Others_Credit, stack [Menu_Home Menu_Others Menu_Others_Credit Menu_Others];
Menu_Others_Credit -> Menu_Home, stack [];
Menu_Home -> Menu_Others, stack [Menu_Home];
Menu_Others -> Menu_Others_DataBackup, stack [Menu_Home Menu_Others];
Menu_Others_DataBackup -> Menu_Others, stack [Menu_Home];
Menu_Others -> Menu_Others_DataBackup, stack [Menu_Home Menu_Others];
Menu_Others_DataBackup -> Menu_Others, stack [Menu_Home];
MOVES
)
[ "$moves" = "$expected" ] || fail "the menu moves: $moves"
alerts=$(grep -c '^Alert: "Link" "No web browser on this device: https://' "$work/run.out")
[ "$alerts" = 1 ] || fail "the browser's alerts: $(grep '^Alert:' "$work/run.out" | tr '\n' '|')"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 " ] || fail "the calls: $calls"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in hub licences terms credits backup; do
    reference="$here/reference/pages-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${PAGES_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "pages road: licences, terms, credits and the data backup's question, the browser opened once"
