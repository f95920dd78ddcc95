#!/bin/sh
# The paid roulette on the world scripts/run.sh builds, headless, reached from boot by taps: a new player's login to
# "Menu_Home", the bar's roulette button ("Menu_Roulette" with the paid roulettes of "/sync_user_data"), its start
# button (the hand-over and the scene "ChargeRoulette"), the start button there, the payment's confirmation, one
# "/draw_roulette", the spotlight started and stopped by touches onto the server's pocket, the prize message until a
# touch, then the back arrow to the roulette menu. Two more runs have the spin refused by the test game server: 256
# (not started: its box, back to the menu) and 225 (the connection: the common dialog's Retry sends it once more).
# What the game logs (the scenes, the menus, its message boxes, the won pocket), the game server's request log and
# frames of the screens held against reference pictures are read.
#   ChargeRouletteFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   CHARGE_ROULETTE_UPDATE=1 copies the captured frames over the references (after looking at them).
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

# Input points are the 568 by 320 screen's (the menus' 960 by 640 design at half size, centred); the roulette's
# buttons sit at their 853 by 640 layout points scaled to it. A refused spin's message box (the menus' common one)
# has its button at (284, 220); LATE shifts the spin's touches past it. The run ends ten seconds after the last
# capture (the road is the same in every run: downloads are waited for on the frames' clock).
taps() { # LATE
    new_player_login
    tap 2350 146 300                # the bar's roulette button
    capture 2490 explanation        # its explanation page: a new player's first visit
    close_explanation 2500
    capture 2650 menu
    tap 2700 284 260                # "Menu_Roulette": the first roulette's start button (a campaign's)
    capture 3250 select
    tap 3300 464 293                # "ChargeRoulette": the start button
    capture 3450 confirm
    tap 3500 404 207                # the payment's confirmation: pay
    [ "$1" -gt 0 ] && capture 3650 refusal && tap 3700 284 220  # the refusal's box
    tap $((3900 + $1)) 284 160      # a touch starts the spotlight
    tap $((4100 + $1)) 284 160      # a touch stops it
    capture $((4300 + $1)) stop
    capture $((4650 + $1)) prize
    tap $((4700 + $1)) 284 160      # the prize message goes
    capture $((4950 + $1)) again
    tap $((5000 + $1)) 53 296       # the back arrow
    capture $((5550 + $1)) back
}

# One run with the game server's extra switches (a refused spin); the frames go to $work/shots-SCENARIO.
run_paid() { # SCENARIO LATE [GAMESERVER ARGS...]
    scenario=$1
    late=$2
    shift 2
    shots="$work/shots-$scenario"
    rm -rf "$home" "$shots" && mkdir -p "$home" "$shots"
    taps "$late" >"$work/input.jsonl"
    world_server_args="$*" start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames $((6200 + late)) --input="$work/input.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log"
    cp "$work/run.out" "$work/run-$scenario.out"
    cp "$work/game.log" "$work/game-$scenario.log"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    for text in "reply table .*not written" "Exception" "no prefab" "ASSERT:no" "missing text key" \
        "no screen for the menu name"; do
        grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "$text" &&
            fail "the engine log: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 "$text")"
    done
    grep -v '"status":200' "$work/assets.jsonl" | grep -q . &&
        fail "a failed download: $(grep -v '"status":200' "$work/assets.jsonl")"
    return 0
}
spins() { cut -d' ' -f1,3 "$work/game.log" | grep '^/draw_roulette ' | tr '\n' '|'; }
# The message boxes the game logged from the home screen on (the login's questions before it are the title's).
boxes() { sed -n '/^MenuController: None -> Menu_Home/,$s/^MessageBox: "[^"]*" "\(.*\)"$/\1/p' "$work/run.out" | tr '\n' '|'; }
prize() { sed -n 's/^ChargeRoulette: //p' "$work/run.out" | tr '\n' '|'; }
# The scenes in order, and the menu the roulette hands back to.
scenes() { sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' '; }
back_on_roulette_menu() {
    [ "$(scenes)" = "QRT_Title QRT_MainMenu ChargeRoulette QRT_MainMenu " ] || fail "the scenes: $(scenes)"
    [ "$(grep '^MenuController: ' "$work/run.out" | sed 's/, stack.*//' | tr '\n' '|')" = \
      "MenuController: None -> Menu_Home|MenuController: Menu_Home -> Menu_Roulette|MenuController: None -> Menu_Roulette|" ] ||
        fail "the menus: $(grep '^MenuController: ' "$work/run.out" | tr '\n' '|')"
}
renewed=""
# The frames NAMES of this run against tests/game/roulette/reference/charge-NAME.png, PERCENT of the pixels allowed to
# differ: few for the menus, which stand still; 2% for the set and the confirmation over it, whose neon switches with
# the moments the scene's load and the replies end (a box, a prize window or another pocket differ by far more).
#   frames PERCENT NAMES...
frames() {
    percent=$1
    shift
    for shot in "$@"; do
        [ -f "$shots/$shot.png" ] || fail "no frame $shot"
        reference="$here/reference/charge-$shot.png"
        # Renewed from the first run that takes the frame; the later runs are held against it.
        if [ "${CHARGE_ROULETTE_UPDATE:-0}" = 1 ] && ! echo " $renewed " | grep -q " $shot "; then
            cp "$shots/$shot.png" "$reference"
            renewed="$renewed $shot"
        fi
        [ -f "$reference" ] || fail "no reference $(basename "$reference") (CHARGE_ROULETTE_UPDATE=1 writes it)"
        "$framecheck" "$shots/$shot.png" "$reference" "$percent" || fail "the frame $shot"
    done
}

if part paid; then
run_paid paid 0
back_on_roulette_menu
# One spin on the server, and no refused call; no box; the spotlight stopped on the server's pocket (roulette 101
# hits pocket 3: 2000 Kor).
[ "$(spins)" = "/draw_roulette result=0|" ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a refused call: $(grep -v ' result=0$' "$work/game.log")"
[ "$(boxes)" = "" ] || fail "a box: $(boxes)"
[ "$(prize)" = "pocket 3 won: You got 2000Kor|" ] || fail "the prize: $(prize)"
# The roulette menu's explanation page (a new player's first visit); the menu with its banner and start button; the
# paid selection with its back arrow and the campaign's start button in the header; the payment's confirmation; the
# spotlight at its stop; the lifted prize with its message; the selection again; the roulette menu again.
frames 0.003 explanation menu back
frames 2 select confirm stop prize again
fi

# A spin refused with 256 (not started): its own box, closed by its button, then back to the menu without a spin.
if part notstarted; then
run_paid notstarted 400 --refuse /draw_roulette=256
back_on_roulette_menu
[ "$(spins)" = "/draw_roulette result=256|" ] || fail "the spins: $(spins)"
[ "$(boxes)" = "This roulette has not started yet.|" ] || fail "the refusal's box: $(boxes)"
[ -n "$(prize)" ] && fail "a prize without a spin: $(prize)"
frames 2 refusal
fi

# A spin refused with 225 (the connection failed): the common error dialog on the scene's message box, its button
# tapped (Retry), and exactly one spin more, which goes through to the prize and the roulette menu.
if part retry; then
run_paid retry 400 --refuse /draw_roulette=225
back_on_roulette_menu
[ "$(spins)" = "/draw_roulette result=225|/draw_roulette result=0|" ] || fail "the spins: $(spins)"
[ "$(boxes)" = "The connection failed. The request will be sent again.|" ] || fail "the refusal's box: $(boxes)"
[ "$(prize)" = "pocket 3 won: You got 2000Kor|" ] || fail "the prize after the retry: $(prize)"
shots="$work/shots-retry"
frames 2 prize
fi

echo "paid roulette: the menu's start, the confirmation, one spin onto pocket 3, the prize, back to the roulette menu; 256 back to the menu; 225 retried once by the box"
