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
# buttons sit at their 853 by 640 layout points scaled to it. A refused spin's message box (the menus' common one)
# has its button at (284, 220); `late` shifts the spin's touches past it.
taps() { # LATE
    new_player_login
    tap 2350 146 300                # the bar's roulette button
    tap 2700 284 260                # "Menu_Roulette": the first roulette's start button (a campaign's)
    tap 3300 464 293                # "ChargeRoulette": the start button
    tap 3500 404 207                # the payment's confirmation: pay
    [ "$1" -gt 0 ] && tap 3700 284 220  # the refusal's box
    tap $((3900 + $1)) 284 160      # a touch starts the spotlight
    tap $((4100 + $1)) 284 160      # a touch stops it
    tap $((4700 + $1)) 284 160      # the prize text goes
    tap $((5000 + $1)) 53 296       # the back arrow
}

# The servers with the game server's extra switches (a refused spin).
run_paid() { # SCENARIO LATE [GAMESERVER ARGS...]
    scenario=$1
    late=$2
    shift 2
    rm -rf "$home" && mkdir -p "$home"
    rm -f "$work/game.log" "$work/assets.jsonl"
    taps "$late" >"$work/input.jsonl"
    assets_url=$(start_server assets "$assetserver" --manifest "$server" --strict --log "$work/assets.jsonl") ||
        fail "the asset server did not start"
    game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log" "$@") ||
        fail "the game server did not start"
    write_server_settings "$home" ", \"roulette_capture_dir\": \"$work/shots-$scenario\""
    rm -rf "$work/shots-$scenario" && mkdir -p "$work/shots-$scenario"
    "$player" --headless --home="$home" --bundle="$bundle" --frames $(((5600 + late) * 2)) --input="$work/input.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    sleep 0.3
    stop_servers
    touch "$work/game.log"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    for text in "reply table not written" "Exception"; do
        grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "$text" &&
            fail "the engine log: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 "$text")"
    done
}
spins() { cut -d' ' -f1 "$work/game.log" | grep -c '^/draw_roulette$'; }

run_paid paid 0
# The paid selection draws its back arrow and its start button from the duel atlas (the scene's bundle); the start
# button stays hidden for a campaign's roulette, which starts from the header's own button.
[ "$(said | grep '^drawn' | head -n 1)" = "drawn start labelled (hidden) back" ] ||
    fail "the paid selection's drawn buttons: $(said | grep '^drawn')"
# Three frames are kept for a look (no reference): the selection with its drawn buttons, the spotlight at its stop and
# the prize with its effect.
for shot in charge-select charge-stop charge-prize; do
    [ -f "$work/shots-paid/$shot.png" ] || fail "no frame $shot"
done
# The steps in order: the start (0), the confirmation (1), the spin (3) with its prize, the start again, the end (5).
# The paid set as the content builds it: every piece the stage looks for is there.
[ "$(said | sed -n 's/^stage //p' | head -n 1)" = "spotlight 1 beams 3 red 4 light 1 backdrop 1 flash 1" ] ||
    fail "the paid set's pieces: $(said | grep '^stage')"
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
[ "$(spins)" = 1 ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a refused call: $(grep -v ' result=0$' "$work/game.log")"

# A spin refused with 256 (not started): its own box, closed by its button, then back to the menu without a spin.
run_paid notstarted 400 --refuse /draw_roulette=256
[ "$(spins)" = 1 ] || fail "game server requests: $(cut -d' ' -f1,4 "$work/game.log" | tr '\n' ' ')"
[ "$(said | grep '^message box' | tr '\n' '|')" = "message box shown: This roulette has not started yet.|message box closed|" ] ||
    fail "the refusal's box: $(said | grep '^message box' | tr '\n' '|')"
said | grep -q '^prize' && fail "a prize without a spin: $(said | grep '^prize')"
[ "$(said | grep '^scene QRT_MainMenu' | tail -n 1)" = "scene QRT_MainMenu 2" ] ||
    fail "the menu after the refusal: $(said | grep '^scene' | tr '\n' '|')"

# A spin refused with 225 (the connection failed): the common error dialog on the scene's message box, its button
# tapped (Retry), and exactly one spin more, which goes through to the prize and the roulette menu.
run_paid retry 400 --refuse /draw_roulette=225
[ "$(cut -d' ' -f1,3 "$work/game.log" | grep '^/draw_roulette ' | tr '\n' '|')" = \
  "/draw_roulette result=225|/draw_roulette result=0|" ] ||
    fail "the spins: $(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ')"
[ "$(said | grep '^message box' | tr '\n' '|')" = "message box shown: The connection failed. The request will be sent again.|message box closed|" ] ||
    fail "the refusal's box: $(said | grep '^message box' | tr '\n' '|')"
[ "$(said | sed -n 's/^prize //p')" = "pocket 3: You got 2000Kor" ] || fail "the prize after the retry: $(said | grep '^prize')"
[ "$(said | grep '^scene' | tr '\n' '|')" = "scene 00Entry|scene QRT_Title|scene QRT_MainMenu 1|scene ChargeRoulette|scene QRT_MainMenu 2|" ] ||
    fail "the scenes after the retry: $(said | grep '^scene' | tr '\n' '|')"

echo "paid roulette: the menu's start, the confirmation, one spin onto pocket 3, the prize, back to the roulette menu; 256 back to the menu; 225 retried once by the box"
