#!/bin/sh
# The boss-defeat event's road on the built world, headless against both servers on loopback, driven by taps
# alone: a new player's login, the home screen's first banner (the boss-defeat event) to its detail screen, its
# missions button to the event mission list (event mission 10 above 9), event mission 10 to its missions, the first
# of them to the mission page, Ready, the free supporter, Ride out: "/start_mission" names the event mission. The
# chase is steered to its goal, the won duel's result and the reward roulette are passed as on the playthrough;
# "/end_mission" names the event mission again and its reply brings the gifts of the quota the clear reached. The
# menus come back on the event mission select, where the event reward window shows those gifts; a tap closes it,
# and leaving the select for a mission page and coming back shows it no more. The back button then leads back
# through the event mission list and the detail screen to the mission menu, whose explanation page a tap closes.
#   EventMissionRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set EVENT_ROAD_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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
    tap 2350 179 100                # the first banner: the boss-defeat event
    capture 2550 detail
    tap 2600 359 247                # its missions button
    capture 2800 list
    tap 2850 284 141                # event mission 10, the first row
    capture 3050 select
    tap 3100 284 193                # its first mission (the second row: largest id first)
    tap 3350 434 230                # Ready
    tap 3650 184 85                 # the free supporter
    tap 3900 444 235                # Ride out: the chase (no story chat)
    chase_moves 4166 5006
    tap 5406 284 160                # the result: on to the ranks
    tap 5886 284 160                # on to the reward roulette
    tap 6366 300 160                # stop
    tap 6596 199 239                # the won pocket's neighbours
    tap 6636 364 239
    tap 6666 477 275                # decide
    tap 6726 412 230                # the confirmation's OK
    tap 7486 300 160                # close the prizes: the menus again
    capture 8366 reward
    tap 8416 284 160                # the window closes
    capture 8516 select-after
    tap 8566 284 141                # a mission's page ...
    tap 8816 484 25                 # ... and back: no second window
    capture 9066 select-again
    tap 9116 484 25                 # back to the event mission list
    tap 9366 484 25                 # back to the detail screen
    tap 9616 484 25                 # back to the mission menu
    close_explanation 9766          # its explanation page: the player's first visit to it
} >"$work/input.jsonl"

world_server_args="--record /start_mission=$work/start.jsonl --record /end_mission=$work/end.jsonl"
start_world_servers "$home"

scenario="event mission road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 9866 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl" "$work/start.jsonl" "$work/end.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"
explanations_closed

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu Chase Duel Roulette QRT_MainMenu " ] || fail "the scenes: $scenes"
moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
road="Menu_Home Menu_Home_BossEventDetail Menu_Mission_EventMissionList"
back="Menu_Home Menu_Mission Menu_Home_BossEventDetail Menu_Mission_EventMissionList"
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_BossEventDetail, stack [Menu_Home]; \
Menu_Home_BossEventDetail -> Menu_Mission_EventMissionList, stack [Menu_Home Menu_Home_BossEventDetail]; \
Menu_Mission_EventMissionList -> Menu_Mission_EventMissionSelect, stack [$road]; \
Menu_Mission_EventMissionSelect -> Menu_MissionSelect, stack [$road Menu_Mission_EventMissionSelect]; \
Menu_MissionSelect -> Menu_Mission_SupportSelect, stack [$road Menu_Mission_EventMissionSelect Menu_MissionSelect]; \
None -> Menu_Mission_EventMissionSelect, stack [$back]; \
Menu_Mission_EventMissionSelect -> Menu_MissionSelect, stack [$back Menu_Mission_EventMissionSelect]; \
Menu_MissionSelect -> Menu_Mission_EventMissionSelect, stack [$back]; \
Menu_Mission_EventMissionSelect -> Menu_Mission_EventMissionList, stack [Menu_Home Menu_Mission Menu_Home_BossEventDetail]; \
Menu_Mission_EventMissionList -> Menu_Home_BossEventDetail, stack [Menu_Home Menu_Mission]; \
Menu_Home_BossEventDetail -> Menu_Mission, stack [Menu_Home]; " ] || fail "the menu moves: $moves"

# The calls in order, each answered with result 0 (the two synchronisations after the login in either order).
calls=$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data|/sync_user_data /get_mission|')
[ "$calls" = "/launch /login /create_character /sync_user_data /get_mission /start_mission /end_mission /add_reward " ] ||
    fail "the calls: $calls"
grep -v ' http=200 result=0$' "$work/game.log" | grep -q . && fail "a refused call: $(grep -v ' result=0$' "$work/game.log")"
grep -q '"mission_id":59001001' "$work/start.jsonl" && grep -q '"event_mission_id":10' "$work/start.jsonl" ||
    fail "the start does not name the event mission: $(cat "$work/start.jsonl")"
grep -q '"mission_id":59001001' "$work/end.jsonl" && grep -q '"event_mission_id":"10"' "$work/end.jsonl" ||
    fail "the end does not name the event mission: $(cut -c1-200 "$work/end.jsonl")"

bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|is due but no such" \
    "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"
# The detail screen's large picture came from its own bundle.
md5=$(manifest_field bnr_event9L md5)
[ -n "$md5" ] || fail "the manifest has no bundle bnr_event9L"
grep "\"name\":\"$md5\"" "$work/assets.jsonl" | grep -q '"status":200' || fail "the event's large picture was not fetched"

# The detail screen, the list (10 above 9, the counters of each), the select (its two missions, the counters), the
# reward window over the select (10 bosses, kor and gems), the select after it, and the same select entered again.
for pair in detail:event-detail list:event-list select:event-select reward:event-reward select-after:event-select-after \
    select-again:event-select-after; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${EVENT_ROAD_UPDATE:-0}" = 1 ] && [ "$shot" != select-again ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "event mission road: banner, detail, event missions, a mission started and ended under event mission 10," \
    "its gifts shown once on the way back"
