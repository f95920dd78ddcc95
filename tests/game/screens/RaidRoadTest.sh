#!/bin/sh
# The raids on the built world, headless against both servers on loopback (the game server's raid period on), driven
# by taps alone: a new player's home shows the raid button with its running, help-call and raised-rate labels; the
# button opens the raid history on its encounter tab (raids 40, 41, 42), the help tab (the call 50, minutes from
# escape) and the end tab: finished raids 7, 20, 12, 3 (waiting rewards first, then collected, then none), the badge
# at 2. Collecting the helper raid 20 is one "/add_raid_reward" naming its owner; its message, the row collected and
# the badge at 1 (a first try answered 257, the gift box full, shows its box and collects nothing); the row's body opens the helper ranking, which back only hides. On the encounter tab, raid 42's
# fight goes through the mission select and the supporter choice to "/start_mission" with its "user_raid_id": the
# server answers 261 (beaten meanwhile), the client deletes the row and the history lists 40 and 41. The player's own
# finished raid 7 is collected through the raid roulette ("/add_raid_reward" without a rescuer, the "Roulette"
# scene, "/add_raid_roulette_reward") and the menus come back on the history's end tab with the reward's message.
#   RaidRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set RAID_ROAD_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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
    capture 2300 raid-home
    tap 2350 434 220                # the raid button
    capture 2550 raid-encounter
    tap 2600 284 76                 # the help tab
    capture 2800 raid-help
    tap 2850 409 76                 # the end tab
    capture 3050 raid-end
    tap 3100 456 180                # raid 20's Collect (the second row): the gift box is full (257)
    capture 3250 raid-box-full
    tap 3300 284 220                # the box's OK: nothing collected
    tap 3350 456 180                # Collect again
    capture 3400 raid-collected-box
    tap 3420 284 220                # the box's OK
    capture 3480 raid-collected
    tap 3500 159 76                 # the encounter tab again
    tap 3700 234 130                # raid 40's body (the first row): its helper ranking
    capture 3850 raid-ranking
    tap 3900 484 25                 # back: the window hides, the history stays
    capture 4050 raid-ranking-closed
    tap 4100 456 230                # raid 42's Fight (the third row)
    capture 4350 raid-mission
    tap 4400 434 230                # Ready
    tap 4700 184 85                 # the free supporter
    tap 4950 444 235                # Ride out: the server answers 261
    capture 5200 raid-dead-box
    tap 5250 284 220                # the box's OK
    capture 5500 raid-after-dead
    tap 5550 434 220                # the raid button again: the encounter tab without raid 42
    capture 5800 raid-encounter-after
    tap 5850 409 76                 # the end tab
    tap 6050 456 130                # raid 7's Collect (own, its roulette not run): the raid roulette
    tap 6742 300 160                # stop
    capture 6992 raid-roulette
    tap 7042 477 275                # decide
    tap 7242 412 230                # the confirmation's OK
    capture 7792 raid-prizes
    tap 7842 300 160                # close the prizes: the menus again, on the history's end tab
    capture 8492 raid-roulette-back
} >"$work/input.jsonl"

world_server_args="--raids --refuse /add_raid_reward=257 --record /start_mission=$work/start.jsonl --record /add_raid_reward=$work/reward.jsonl --record /add_raid_roulette_reward=$work/claim.jsonl"
start_world_servers "$home"

scenario="raid road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 8542 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Mission_RaidHistory, stack [Menu_Home]; \
Menu_Mission_RaidHistory -> Menu_MissionSelect, stack [Menu_Home Menu_Mission_RaidHistory]; \
Menu_MissionSelect -> Menu_Mission_SupportSelect, stack [Menu_Home Menu_Mission_RaidHistory Menu_MissionSelect]; \
Menu_Mission_SupportSelect -> Menu_Home, stack [Menu_Home Menu_Mission_SupportSelect]; \
Menu_Home -> Menu_Mission_RaidHistory, stack [Menu_Home Menu_Mission_SupportSelect Menu_Home]; \
None -> Menu_Mission_RaidHistory, stack [Menu_Home]; " ] ||
    fail "the menu moves: $moves"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /add_raid_reward result=257 /add_raid_reward result=0 /start_mission result=261 \
/add_raid_reward result=0 /add_raid_roulette_reward result=0 " ] || fail "the calls: $calls"
# The helper's collection names the raid's owner; the raid's start names the raid (and no mission).
[ "$(sort -u "$work/reward.jsonl" | tr '\n' ' ')" = '{"user_raid_id":"20","rescue_user_id":777001} {"user_raid_id":"7"} ' ] ||
    fail "the reward request: $(cat "$work/reward.jsonl")"
grep -q '"user_raid_id":42' "$work/start.jsonl" && ! grep -q '"mission_id"' "$work/start.jsonl" ||
    fail "the raid's start: $(cat "$work/start.jsonl")"
# The roulette stops on pocket 1, whose prize the reply names (two of parts pack 1): the claim takes that prize.
grep -q '"select_pockets":\[{"item_id":1,"item_count":2,"pocket":1,' "$work/claim.jsonl" ||
    fail "the roulette's claim: $(cat "$work/claim.jsonl")"
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z_]*\) loaded.*/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu Roulette QRT_MainMenu " ] || fail "the scenes: $scenes"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|is due but no such" \
    "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in raid-home raid-encounter raid-help raid-end raid-box-full raid-collected-box raid-collected raid-ranking \
    raid-ranking-closed raid-mission raid-dead-box raid-encounter-after raid-roulette raid-prizes raid-roulette-back; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${RAID_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/$shot.png" || fail "the frame $shot"
done
echo "raid road: the raid button, the history's tabs, a helper's reward, the helper ranking, a beaten raid's start"
