#!/bin/sh
# The in-game help on the built world, headless against both servers on loopback, driven by taps and drags alone.
# From home the others hub's guide (its help button opens the help site) opens the help: the three categories the
# localisation texts hold; Friends lists its two topics, the second shows its text under its title; the header's
# back returns to the topics and then to the categories (the title "GUIDE" again); Riding's steering text is taller
# than its view and a drag scrolls it; three backs leave to the others hub. No call reaches the server.
#   HelpRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set HELP_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
    tap 2350 476 300                # the bar's "others" button
    close_explanation 2450          # its explanation page: a new player's first visit
    tap 2550 441 247                # the hub's guide
    capture 2750 categories
    tap 2800 284 160                # Friends
    capture 2900 topics
    tap 2950 284 128                # Invite codes
    capture 3050 text
    tap 3100 484 25                 # back: the topics
    capture 3200 topics-again
    tap 3250 484 25                 # back: the categories
    capture 3350 categories-again
    tap 3400 284 96                 # Riding
    tap 3500 284 96                 # Steering
    capture 3600 long-text
    drag 3650 284 200 284 80        # the text up
    capture 3800 dragged
    tap 3850 484 25                 # back
    tap 3950 484 25                 # back
    tap 4050 484 25                 # back: the others hub
    capture 4250 hub
} >"$work/input.jsonl"

start_world_servers "$home"

scenario="help road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4300 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Others, stack [Menu_Home]; \
Menu_Others -> Menu_Others_Help, stack [Menu_Home Menu_Others]; Menu_Others_Help -> Menu_Others, stack [Menu_Home]; " ] ||
    fail "the menu moves: $moves"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 " ] || fail "the calls: $calls"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"
"$framecheck" "$shots/dragged.png" "$shots/long-text.png" >/dev/null 2>&1 && fail "the long text did not move"

for shot in categories topics text topics-again categories-again long-text dragged hub; do
    reference="$here/reference/help-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${HELP_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "help road: the categories, a topic's text and back, a long text dragged, back to the hub"
