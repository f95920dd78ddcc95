#!/bin/sh
# The paid roulette on the built world, headless, from the menu road: a new player's login to "Menu_Home", the bar's
# roulette button ("Menu_Roulette" with the paid roulettes of "/sync_user_data"), its start button (the hand-over
# and the scene "ChargeRoulette"), the start button there, the payment's confirmation, one "/draw_roulette", the
# spotlight started and stopped by touches onto the server's pocket, the prize text until a touch, then the back
# arrow to the menu. A watching driver beside the game's start prints the paid roulette's steps and its prize; the
# game server's request log shows the one spin.
#   ChargeRouletteFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <content> <work>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$5
work=$6
here=$(cd "$(dirname "$0")" && pwd)
scenario="content"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

# The game's own world with a watching driver beside its start.
mkdir -p "$work/src" && cp -r "$content/." "$work/src/" || fail "copying the content"
jq '.player.levels["00Entry"] += [{"name": "RouletteWatch",
      "behaviours": [{"class": "mbRouletteFlowDriver", "fields": {"m_MissionId": ""}}]}]' \
    "$content/content.json" >"$work/src/content.json" || fail "the world's description"
build_world "$builder" "$work/src"

home="$work/home"
mkdir -p "$home"
said() { sed -n 's/^mbRouletteFlowDriver: \(.*\) at frame [0-9]*$/\1/p' "${1:-$work/run.out}"; }

# Input points are the 568 by 320 screen's (the menus' 960 by 640 design at half size, centred); the roulette's
# buttons sit at their 853 by 640 layout points scaled to it.
{
    new_player_login
    tap 2350 146 300                # the bar's roulette button
    tap 2700 284 260                # "Menu_Roulette": the first roulette's start button (a campaign's)
    tap 3300 464 293                # "ChargeRoulette": the start button
    tap 3500 404 207                # the payment's confirmation: pay
    tap 3900 284 160                # a touch starts the spotlight
    tap 4100 284 160                # a touch stops it
    tap 4700 284 160                # the prize text goes
    tap 5000 53 296                 # the back arrow
} >"$work/input.jsonl"

scenario="paid"
start_world_servers "$home"
"$player" --headless --home="$home" --bundle="$bundle" --frames 5600 --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
sleep 0.3
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

# The steps in order: the start (0), the confirmation (1), the spin (3) with its prize, the start again, the end (5).
[ "$(said | grep '^charge phase' | sed 's/^charge phase //' | tr '\n' ' ')" = "0 1 3 0 5 " ] ||
    fail "the paid steps: $(said | grep '^charge phase' | tr '\n' '|')"
# The spotlight stops on the server's pocket (roulette 101 hits pocket 3: 2000 Kor).
[ "$(said | sed -n 's/^prize //p')" = "pocket 3: You got 2000Kor" ] || fail "the prize: $(said | grep '^prize')"
# Both scene changes, and the menu opens on the roulette menu again (the hand-over's return menu).
[ "$(said | grep '^scene' | tr '\n' '|')" = "scene 00Entry|scene QRT_Title|scene QRT_MainMenu 1|scene ChargeRoulette|scene QRT_MainMenu 2|" ] ||
    fail "the scenes: $(said | grep '^scene' | tr '\n' '|')"
grep -q "^MenuController: None -> Menu_Roulette" "$work/run.out" ||
    fail "the menu after the roulette: $(grep '^MenuController' "$work/run.out" | tail -n 1)"
# One spin on the server, and no refused call.
[ "$(cut -d' ' -f1 "$work/game.log" | grep -c '^/draw_roulette$')" = 1 ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a refused call: $(grep -v ' result=0$' "$work/game.log")"
for text in "reply table not written" "Exception"; do
    grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "$text" &&
        fail "the engine log: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 "$text")"
done

echo "paid roulette: the menu's start, the confirmation, one spin onto pocket 3, the prize, back to the roulette menu"
