#!/bin/sh
# The boss-defeat event's reward screen on the built world, headless against both servers on loopback, driven by
# taps alone: a new player's login, the home screen's first banner (the boss-defeat event), its Rewards button: the
# pull-down names the event mission with the smallest id (9), its counters and the reward items of each of its
# quotas (kor and gems for 10 bosses, an orbium for 20); the pull-down opened lists 9 above 10; 10 chosen rebuilds
# the counters and the rewards (its second quota at 30 bosses). Only the login's calls reach the game server.
#   EventRewardsTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set EVENT_REWARDS_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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
    tap 2600 209 247                # its Rewards button
    capture 2800 rewards
    tap 2850 199 128                # the pull-down
    capture 2900 open
    tap 2950 199 158                # its second entry: event mission 10
    capture 3100 chosen
} >"$work/input.jsonl"

start_world_servers "$home"

scenario="event rewards"
"$player" --headless --home="$home" --bundle="$bundle" --frames 3150 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_BossEventDetail, stack [Menu_Home]; \
Menu_Home_BossEventDetail -> Menu_Mission_EventMissionReward, stack [Menu_Home Menu_Home_BossEventDetail]; " ] ||
    fail "the menu moves: $moves"
calls=$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data|/sync_user_data /get_mission|')
[ "$calls" = "/launch /login /create_character /sync_user_data /get_mission " ] || fail "the calls: $calls"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|is due but no such" \
    "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"

for shot in rewards open chosen; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${EVENT_REWARDS_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/event-rewards-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/event-rewards-$shot.png" || fail "the frame $shot"
done

echo "event rewards: event mission 9 first, its quotas' rewards, 10 chosen from the pull-down"
