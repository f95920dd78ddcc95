#!/bin/sh
# The ranking event's detail screen on the built world, headless against both servers on loopback, driven by taps
# alone: a new player's login (the login's ranking record: rank 1234 with 1250 points), the home screen's second
# banner (the ranking event 10, tiers of 1,000, 2,000 and 5,000 points): its picture, description, the rank and
# points, and the 2,000-point tier as the next reward with the 750 points it still takes (kor, with its icon).
# Its Ranking button opens the ranking list: one "/get_ranking" per choice (around the player's rank, the daily
# category from the right button, the range window's start rank 101, the day window's 12/16, the first-half category
# from the left button after the total one), a 100-row reply with the player's row in the middle; back on the detail, the Rewards button
# opens the reward bands with the final ranking's bands first.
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
    tap 2300 267 100                # the banner strip's right arrow: the second banner (one shows at a time)
    tap 2350 174 100                # the second banner: the ranking event
    capture 2550 detail
    tap 2600 284 250                # its Ranking button: the total ranking around the player
    capture 2800 list-total
    capture 2860 list-total-swapped
    tap 2900 449 129                # right: the daily ranking
    capture 3100 list-daily
    tap 3150 204 149                # the range window
    capture 3250 range-window
    tap 3300 204 219                # its third choice: from rank 101
    capture 3500 list-daily-101
    tap 3520 364 149                # the day window
    capture 3580 day-window
    tap 3600 364 197                # its second day: 12/16
    capture 3700 list-daily-16
    tap 3750 119 129                # left: back to the total ranking (the day stays)
    tap 3950 119 129                # left again: the first half
    capture 4150 list-first-half
    tap 4200 484 25                 # the header's back
    capture 4400 detail-again
    tap 4450 154 250                # its Rewards button: the reward bands
    capture 4650 rewards
} >"$work/input.jsonl"

world_server_args="--record /get_ranking=$work/ranking.jsonl"
start_world_servers "$home"

scenario="ranking detail"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4700 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_RankingEventDetail, stack [Menu_Home]; \
Menu_Home_RankingEventDetail -> Menu_Mission_RankingEventRankingList, stack [Menu_Home Menu_Home_RankingEventDetail]; \
Menu_Mission_RankingEventRankingList -> Menu_Home_RankingEventDetail, stack [Menu_Home]; \
Menu_Home_RankingEventDetail -> Menu_Mission_RankingEventReward, stack [Menu_Home Menu_Home_RankingEventDetail]; " ] ||
    fail "the menu moves: $moves"
calls=$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data|/sync_user_data /get_mission|')
[ "$calls" = "/launch /login /create_character /sync_user_data /get_mission /get_ranking /get_ranking /get_ranking \
/get_ranking /get_ranking /get_ranking " ] || fail "the calls: $calls"
# The choices as sent: category, range and start rank, and every request with a date.
sent=$(sed 's/.*"ranking_type":\([0-9]*\).*/\1/' "$work/ranking.jsonl" | tr '\n' ' ')
ranges=$(sed 's/.*"range_type":\([0-9]*\).*/\1/' "$work/ranking.jsonl" | tr '\n' ' ')
starts=$(sed 's/.*"start_rank":\([0-9]*\).*/\1/' "$work/ranking.jsonl" | tr '\n' ' ')
days=$(sed 's/.*"date":"\([0-9/]*\)".*/\1/' "$work/ranking.jsonl" | tr '\n' ' ')
[ "$sent/$ranges/$starts" = "0 1 1 1 0 2 /1 1 2 2 1 1 /0 0 101 101 101 101 " ] ||
    fail "the ranking requests: $sent/$ranges/$starts"
# Every request carries the chosen day, whatever the category.
[ "$days" = "2026/12/17 2026/12/17 2026/12/17 2026/12/16 2026/12/16 2026/12/16 " ] || fail "the requests' days: $days"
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
for shot in list-total list-daily range-window list-daily-101 day-window list-daily-16 list-first-half rewards; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${RANKING_DETAIL_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/ranking-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/ranking-$shot.png" || fail "the frame $shot"
done

echo "ranking detail: rank 1234, 1250 points, 750 more for the next reward"
