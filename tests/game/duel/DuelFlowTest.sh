#!/bin/sh
# The duel's continue offer one gem short, on the built world, headless against both servers on loopback, driven only
# by the taps of one input file as a person plays it: a new player's login, home, missions, Harbour 2, Ready, the
# supporter, Ride out and its chase, which has no goal line: its time limit of 30 s closes it and books the losing
# duel. The player holds one gem fewer than the price: the lose view's title tapped, Continue opens the gem shop,
# whose back button returns to the offer, and the player gives up. The lose road itself (Continue paid, the chase
# again, its second loss, the give-up offer's Return by the back key, Retire) is the playthrough's road b
# (tests/game/PlaythroughTest.sh), which holds its checks.
# What happens is read from the game's own lines in the engine log (the scenes loaded, the lose view's screens), the
# game server's request log and captured frames held against reference pictures.
#   DuelFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
# Set DUEL_FLOW_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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

# The menu road to Harbour 2's ride out, up to frame 4452. Its chase is ridden untouched to the time limit (about frame
# 6550, the lose view's title from about 6700).
ride_out_harbour2() {
    new_player_login
    mission_road 2
}
# The lose view's places: its title (any touch), the continue offer's Continue, Cancel (clear of the labels that
# overhang the neighbouring button) and the give-up offer's Retire.
tap_title() { tap "$1" 284 160; }
tap_continue() { tap "$1" 224 190; }
tap_cancel() { tap "$1" 385 190; }
tap_retire() { tap "$1" 185 200; }

# One run: NAME, frames; the input is in $work/input-NAME.jsonl, the servers' fixtures in ${fixtures:-}.
run_road() {
    scenario=$1
    home="$work/home-$1"
    rm -rf "$home" && mkdir -p "$home"
    world_server_args="${fixtures:+--fixtures $fixtures} ${world_server_args_convoy:-}"
    start_world_servers "$home"
    world_server_args=""
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$2" --input="$work/input-$1.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log" "$work/assets.jsonl"
    cp "$work/run.out" "$work/run-$1.out"
    cp "$work/game.log" "$work/game-$1.log"
    [ $status -eq 0 ] || fail "the player ended with status $status"
}
scenes() { sed -n 's/^mbGameManager: level \([A-Za-z_0-9]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' '; }
screens() { sed -n 's/^cDuelLoseView: //p' "$work/run.out" | tr '\n' '|'; }
calls() { cut -d' ' -f1 "$work/game.log" | tr '\n' ' '; }
# Every call answered with result 0; no line of a missing prefab, text or screen, no 404, no script exception.
frames_match() {
    for shot in $2; do frame_matches DUEL_FLOW_UPDATE "" "$shot" "$1-$shot"; done
}

# The headless clock waits for replies, downloads and loads, so each screen comes on the same frame every run; the
# steps keep a margin of a hundred frames or more around them.

# One gem short: the fixtures' player holds 4 of the 5 the continue costs.
if part shop; then
mkdir -p "$work/poor"
cp -r "$content/fixtures/." "$work/poor/"
jq '.[0].crystal = 4' "$content/fixtures/users.json" >"$work/poor/users.json" || fail "the poor player's fixture"
shots="$work/shots-shop"
mkdir -p "$shots"
{
    ride_out_harbour2
    tap_title 6850
    capture 7100 continue-offer     # the offer's box: its frame, caption band, question and the gem count
    tap_continue 7150
    capture 7350 gem-shop
    tap 7450 528 296                # the gem shop's back button
    tap_cancel 7750
    capture 8000 give-up-offer
    tap_retire 8050
} >"$work/input-shop.jsonl"
fixtures="$work/poor"
run_road shop 8400
fixtures=""
clean_run
[ "$(screens)" = "lose (4 of 5 gems)|continue offer (4 of 5 gems)|gem shop (4 of 5 gems)|\
continue offer (4 of 5 gems)|give-up offer (4 of 5 gems)|done (4 of 5 gems)|" ] || fail "the lose view: $(screens)"
calls | grep -q "/use_crystal" && fail "a continue without its gems: $(calls)"
calls | grep -q "/start_mission /retire_mission $" || fail "game server requests: $(calls)"
[ "$(scenes)" = "QRT_Title QRT_MainMenu Chase Duel QRT_MainMenu " ] || fail "the scenes: $(scenes)"
frames_match shop "continue-offer gem-shop give-up-offer"
fi

# Convoy Road 1 continued: the untouched escort is brought down at 7.57 s, the lose view's prompt tapped and Continue
# paid (5 gems); the continued ride reaches the goal at 9.57 s, the escort hit once on the way (4 of its 5 left). The
# end tells the whole mission (both rides' 17.13 s, the escort's 120 %: brought down, then a fifth again, summed in
# single precision), and the ranks show that damage inside its line (at most 100 %).
if part convoy; then
shots="$work/shots-convoy"
mkdir -p "$shots"
rm -f "$work/end.jsonl"
{
    new_player_login
    mission_road 1 5
    tap_title 6200
    tap_continue 6500
    tap 8100 284 160                # the result: on to the ranks
    capture 8600 convoy-ranks
} >"$work/input-convoy.jsonl"
world_server_args_convoy="--record /end_mission=$work/end.jsonl"
fixtures=""
run_road convoy 8700
clean_run
[ "$(screens)" = "lose (30 of 5 gems)|continue offer (30 of 5 gems)|done (30 of 5 gems)|" ] ||
    fail "the lose view: $(screens)"
ends=$(sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), chase time \([0-9.]*\),.*/\1 \2/p' "$work/run.out" | tr '\n' ',')
[ "$ends" = "4 7.57,6 9.57," ] || fail "the rides' ends: $ends"
calls | grep -q "/start_mission /use_crystal /end_mission" || fail "game server requests: $(calls)"
figures=$(jq -c '{hundredths: (.clear_time * 100 | round), target_damaged_rate, damaged_rate}' "$work/end.jsonl")
[ "$figures" = '{"hundredths":1713,"target_damaged_rate":120.00001,"damaged_rate":0}' ] || fail "the end told $figures"
frames_match convoy "convoy-ranks"

# Convoy Road 1 lost near its goal: the play-win taps up to frame 4896 keep the escort alive until 13.43 s, under 3 s
# short of the goal (the next strike, at 4930, brings it there at 16.17 s). The continue restarts the ride 25 frames behind
# where it was lost: the vehicle, entered again at its lead, soon reaches the goal, and the continued ride is won.
{
    new_player_login
    mission_road 1 5
    grep -v '^#' "$here/../chase/play/convoy-road-1.jsonl" | jq -c 'select(.frame <= 4896)'
    tap_title 6650
    tap_continue 6950
    capture 7300 convoy-late-continued  # the continued race
} >"$work/input-convoy-late.jsonl"
world_server_args_convoy=""
run_road convoy-late 9500
clean_run
[ "$(screens)" = "lose (30 of 5 gems)|continue offer (30 of 5 gems)|done (30 of 5 gems)|" ] ||
    fail "the late lose view: $(screens)"
ends=$(sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), chase time \([0-9.]*\),.*/\1 \2/p' "$work/run.out" | tr '\n' ',')
case $ends in
"4 13.43,6 "*) ;;
*) fail "the late rides' ends: $ends" ;;
esac
fi

echo "duel flow: one gem short, the continue offer through the gem shop to giving up; a convoy continued to its goal"
