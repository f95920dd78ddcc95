#!/bin/sh
# The address book and a supporter's page on the built world, headless against both servers on loopback, driven by
# taps alone. The game server's --achievements gives three waiting rewards (55 points), --supporter-talks the
# supporters' lines. From home the bar's talk button opens the address book with the player's supporters and 1
# point; its achievements button and receive-all bring the points to 56; back in the book, a tap on Mira opens her
# page: her learned skill, both countdowns passed, the talk's cost. The talk asks first ("/talk_supporter" after Yes),
# the result replaces the countdowns with its line and the supporter's; closed, the page counts down to the next talk
# with the points paid. Its skill list shows Mira's friendship and every skill of hers, those past her friendship
# veiled; the header's back returns to her page.
#   SupporterRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set SUPPORTER_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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
rm -f "$work/talk.jsonl"

{
    new_player_login
    tap 2350 311 300                # the bar's talk button
    capture 2500 address
    tap 2550 434 150                # the book's achievements
    tap 2750 434 150                # receive all
    tap 2950 284 220                # OK
    tap 3050 484 25                 # the header's back
    capture 3200 address-after
    tap 3250 219 111                # Mira
    capture 3450 page
    tap 3500 449 200                # talk
    capture 3600 talk-ask
    tap 3650 229 220                # Yes
    capture 3800 result
    tap 3850 339 230                # the result's OK
    capture 4000 after
    tap 4050 449 130                # all skills
    capture 4250 skills
    tap 4300 484 25                 # the header's back
    capture 4450 page-again
} >"$work/input.jsonl"

world_server_args="--achievements --supporter-talks --record /talk_supporter=$work/talk.jsonl"
start_world_servers "$home"

scenario="supporter road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4500 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/talk.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Address, stack [Menu_Home]; \
Menu_Address -> Menu_Others_AchievementList, stack [Menu_Home Menu_Address]; \
Menu_Others_AchievementList -> Menu_Address, stack [Menu_Home]; \
Menu_Address -> Menu_Address_CharacterInfo, stack [Menu_Home Menu_Address]; \
Menu_Address_CharacterInfo -> Menu_Address_SkillList, stack [Menu_Home Menu_Address Menu_Address_CharacterInfo]; \
Menu_Address_SkillList -> Menu_Address_CharacterInfo, stack [Menu_Home Menu_Address]; " ] || fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 4 | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'BOXES'
"Rewards received" "3 rewards gave you 55 achievement points."; answered Ok;
"" "Talk with Mira? AP 56 → 54"; answered Yes;
BOXES
)
[ "$boxes" = "$expected" ] || fail "the boxes: $boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /receive_achievement_all result=0 /talk_supporter result=0 " ] || fail "the calls: $calls"
sent=$(tr -d ' ' <"$work/talk.jsonl")
[ "$sent" = '{"user_supporter_id":"11"}' ] || fail "the talk sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in address address-after page talk-ask result after skills page-again; do
    reference="$here/reference/supporter-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${SUPPORTER_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "supporter road: the points received from the book, a talk with Mira paid and counted down, her skill list"
