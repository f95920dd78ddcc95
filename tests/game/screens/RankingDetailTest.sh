#!/bin/sh
# The ranking event's detail screen on the built world, headless against both servers on loopback, driven by taps
# alone: a new player's login (the login's ranking record: rank 1234 with 1250 points), the home screen's second
# banner (the ranking event 10, tiers of 1,000, 2,000 and 5,000 points): its picture, description, the rank and
# points, and the 2,000-point tier as the next reward with the 750 points it still takes (kor, with its icon).
# Its Ranking button names a screen not built yet: the common box says so and the detail stays.
#   RankingDetailTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set RANKING_DETAIL_UPDATE=1 to copy the captured frame over the reference picture (after looking at it).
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
    tap 2350 339 100                # the second banner: the ranking event
    capture 2550 detail
    tap 2600 284 250                # its Ranking button
    tap 2750 284 220                # the box's OK
    capture 2900 detail-again
} >"$work/input.jsonl"

start_world_servers "$home"

scenario="ranking detail"
"$player" --headless --home="$home" --bundle="$bundle" --frames 2950 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
sleep 0.3
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_RankingEventDetail, stack [Menu_Home]; \
Menu_Mission_RankingEventRankingList is not available yet; the player is told so; " ] || fail "the menu moves: $moves"
calls=$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data|/sync_user_data /get_mission|')
[ "$calls" = "/launch /login /create_character /sync_user_data /get_mission " ] || fail "the calls: $calls"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|is due but no such" \
    "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"
md5=$(manifest_field bnr_event10L md5)
grep "\"name\":\"$md5\"" "$work/assets.jsonl" | grep -q '"status":200' || fail "the event's large picture was not fetched"

for shot in detail detail-again; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "$shot" = detail ] && [ "${RANKING_DETAIL_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/ranking-detail.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/ranking-detail.png" || fail "the frame $shot"
done

echo "ranking detail: rank 1234, 1250 points, 750 more for the next reward"
