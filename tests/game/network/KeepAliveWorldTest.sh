#!/bin/sh
# The keep-alive sender on the built world, headless against both servers on loopback: a new player signs in by taps
# and then stays on the home screen. The login's interval (1800 s in the fixtures, longer than any other world run, whose
# call lists hold no keep-alive) is counted on the frames' clock from the menu scene on (the title, where the login is
# made, is one of the scenes it keeps quiet in), so one "/keep_alive" follows the menu's calls after half an hour of
# frames and no second one before the run ends.
#   KeepAliveWorldTest.sh <player> <contentbuilder> <assetserver> <gameserver> <content> <work>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$5
work=$6
here=$(cd "$(dirname "$0")" && pwd)
scenario="keep-alive"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
mkdir -p "$home"
new_player_login >"$work/input.jsonl"
start_world_servers "$home"
"$player" --headless --home="$home" --bundle="$bundle" --frames 112000 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"
calls=$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')
echo "game server requests: $calls"
[ "$(grep -c '^/keep_alive ' "$work/game.log")" -eq 1 ] || fail "not one keep-alive: $calls"
# Sent from the home, after the menu's synchronisation; none on the title.
echo "$calls" | grep -q "/sync_user_data .*/keep_alive" || fail "the keep-alive came before the menu: $calls"
clean_run
echo "PASS"
