#!/bin/sh
# The boss-defeat event's road on the built world, headless against both servers on loopback, driven by taps
# alone: a new player's login, the home screen's first banner (the boss-defeat event) to its detail screen, its
# missions button to the event mission list (event mission 10 above 9), event mission 10 to its missions, the first
# of them to the mission page, Ready, the free supporter, Ride out: "/start_mission" names the event mission. The
# player starts with 4 gasoline of 20 (--gasoline): the first Ride out is refused for the mission's 6, the refill offer
# spends 10 gems on a full tank, and Ride out again starts the mission. The
# chase is steered to its goal, the won duel's result and the reward roulette are passed as on the playthrough;
# "/end_mission" names the event mission again and its reply brings the gifts of the quota the clear reached. The
# menus come back on the event mission select, where the event reward window shows those gifts; a tap closes it,
# and leaving the select for a mission page and coming back shows it no more. The back button then leads back
# through the event mission list and the detail screen to the mission menu, whose explanation page a tap closes, and
# home's bar shows the gasoline, gems and Kor the server's record holds (the quota's rewards credited).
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
    tap 3900 444 235                # Ride out: the tank's 4 gasoline do not pay the 6, the refill offer
    capture 4050 refill
    tap 4100 229 220                # Yes: 10 gems, the tank full
    tap 4300 284 220                # the result's OK
    tap 4450 444 235                # Ride out again: the chase (no story chat)
    chase_moves 4716 5556
    tap 5956 284 160                # the result: on to the ranks
    tap 6436 284 160                # on to the reward roulette
    tap 6916 300 160                # stop
    tap 7146 199 239                # the won pocket's neighbours
    tap 7186 364 239
    tap 7216 477 275                # decide
    tap 7276 412 230                # the confirmation's OK
    capture 8000 prizes             # the prizes: the common end reply's wheel, every pocket named
    tap 8036 300 160                # close the prizes: the menus again
    capture 8916 reward
    tap 8966 284 160                # the window closes
    capture 9066 select-after
    tap 9116 284 141                # a mission's page ...
    tap 9366 484 25                 # ... and back: no second window
    capture 9616 select-again
    tap 9666 484 25                 # back to the event mission list
    tap 9916 484 25                 # back to the detail screen
    tap 10166 484 25                # back to the mission menu
    close_explanation 10316         # its explanation page: the player's first visit to it
    tap 10416 91 300                # home, whose bar shows the gasoline, gems and Kor
    capture 10616 home
} >"$work/input.jsonl"

world_server_args="--gasoline 4 --state $work/state.txt --record /start_mission=$work/start.jsonl \
--record /end_mission=$work/end.jsonl"
start_world_servers "$home"

scenario="event mission road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 10716 --input="$work/input.jsonl" \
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
Menu_Home_BossEventDetail -> Menu_Mission, stack [Menu_Home]; Menu_Mission -> Menu_Home, stack []; " ] || fail "the menu moves: $moves"

# The calls in order, each answered with result 0 but the first start (the two synchronisations after the login in
# either order): 4 gasoline do not pay the mission's 6, the start is refused (47) and the refill offer's Yes fills
# the tank for 10 gems.
calls=$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data|/sync_user_data /get_mission|')
[ "$calls" = "/launch /login /create_character /sync_user_data /get_mission /start_mission /use_crystal /start_mission \
/end_mission /add_reward " ] || fail "the calls: $calls"
[ "$(grep -v ' http=200 result=0$' "$work/game.log")" = "/start_mission http=200 result=47" ] ||
    fail "the refused calls: $(grep -v ' result=0$' "$work/game.log" | tr '\n' ';')"
boxes=$(sed -n 's/^\(ShopMessageBox: .*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$boxes" = 'ShopMessageBox: asks "Refill the gasoline" "Spend 10 gems to fill the gasoline up?"; ShopMessageBox: tells "Refill the gasoline" "10 gems spent: the gasoline is full."; ShopMessageBox: answered Ok; ' ] ||
    fail "the refill offer: $boxes"
# What the status bar showed, as it changed: the tank of 4, full after the refill, 14 after the 6 the ride cost; the
# end's 1,500 Kor and 5 gems of the quota (the reward window's), less the roulette's 2 gems. Its last figures are the
# server's record of the player after its last call.
bar=$(sed -n 's/^UI_TopPlayerStatus: //p' "$work/run.out" | tr '\n' '|')
[ "$bar" = "gasoline 4/20, gems 30, kor 4000|gasoline 20/20, gems 20, kor 4000|gasoline 14/20, gems 20, kor 4000|\
gasoline 14/20, gems 23, kor 5600|" ] || fail "the status bar: $bar"
record=$(tail -n 1 "$work/state.txt" | tr ' ' '\n' | grep -E '^(gems|kor|gasoline)=' | sort | tr '\n' ' ')
shown=$(sed -n 's/^UI_TopPlayerStatus: gasoline \([0-9]*\)\/[0-9]*, gems \([0-9]*\), kor \([0-9]*\)$/gasoline=\1 gems=\2 kor=\3 /p' \
    "$work/run.out" | tail -n 1)
[ "$record" = "$shown" ] || fail "the status bar shows $shown, the server's record holds $record"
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
# refill offer over the supporter choice, the roulette's prizes (named: the common end reply names every pocket),
# the reward window over the select (10 bosses, kor and gems), the select
# after it, the same select entered again, and home's bar (14 of 20 gasoline, 23 gems, 5,600 Kor).
for pair in detail:event-detail list:event-list select:event-select refill:event-refill prizes:event-prizes reward:event-reward \
    select-after:event-select-after select-again:event-select-after home:event-home; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${EVENT_ROAD_UPDATE:-0}" = 1 ] && [ "$shot" != select-again ] && cp "$shots/$shot.png" "$reference"
    # The prizes are held closely (0.1% of the pixels): a pocket's name is a short line of the list.
    limit=
    [ "$shot" = prizes ] && limit=0.1
    # shellcheck disable=SC2086 # an empty limit is the check's default
    "$framecheck" "$shots/$shot.png" "$reference" $limit || fail "the frame $shot"
done

echo "event mission road: banner, detail, event missions, a start refused for its gasoline and refilled, a mission" \
    "started and ended under event mission 10, its gifts shown once on the way back and credited on home's bar"
