#!/bin/sh
# A login announcing the ranking event's first-half result, on the built world, headless against both servers on
# loopback, driven by taps alone: after a new player's login the home screen opens the ranking result popup (the
# event's two result pictures fetched, the first-half title), a tap on the title shows the panel with rank 1234,
# 1250 points and the rewards of the band 101 to 5,000; its check button opens the event's ranking list, whose
# "/get_ranking" the server refuses with 122 (no such ranking): the box captioned "Failed", the list empty. The popup
# opens once: back on home it does not come again.
#   RankingResultTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set RANKING_RESULT_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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
    capture 2300 result-title
    tap 2350 284 140                # the title: the panel
    capture 2500 result-panel
    tap 2550 209 205                # its check button: the ranking list
    capture 2800 result-list
    tap 2850 284 220                # the box's OK
    capture 2950 result-list-empty
    tap 3000 484 25                 # back to home: no popup again
    capture 3250 result-home
} >"$work/input.jsonl"

world_server_args="--ranking-result --refuse /get_ranking=122"
start_world_servers "$home"

scenario="ranking result"
"$player" --headless --home="$home" --bundle="$bundle" --frames 3300 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Mission_RankingEventRankingList, stack [Menu_Home]; \
Menu_Mission_RankingEventRankingList -> Menu_Home, stack []; " ] || fail "the menu moves: $moves"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 /get_mission result=0 \
/get_ranking result=122 " ] || fail "the calls: $calls"
grep -q 'MessageBox: "Failed"' "$work/run.out" || fail "no box captioned Failed"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|is due but no such" \
    "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"
for picture in bnr_event10R1 bnr_event10R2; do
    md5=$(manifest_field $picture md5)
    grep "\"name\":\"$md5\"" "$work/assets.jsonl" | grep -q '"status":200' || fail "the picture $picture was not fetched"
done
for shot in result-title result-panel result-list result-list-empty result-home; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${RANKING_RESULT_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/ranking-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/ranking-$shot.png" || fail "the frame $shot"
done
echo "ranking result: the first-half result once, its band's rewards, on to the ranking list"
