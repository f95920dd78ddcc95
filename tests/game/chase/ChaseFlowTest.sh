#!/bin/sh
# A mission's chase on the road a person takes, headless on the built world against the asset server and the test
# game server on loopback: a new player's login, home, missions, the first chapter, a mission, Ready, the free
# supporter, Ride out, and its chase, steered by the input file's touches (swipes up jump). What the stage does is
# read from the game's own log lines, the servers' request logs, the offline sound mix and captured frames held against
# reference pictures. One run per way a stage ends: Harbour 2 (its stage has no goal line: the stage's time limit of
# 30 s closes it and books the losing duel) and Harbour 5 (an arrival mission: its goal line closes it, won).
#   ChaseFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#                    <wav_tone_check>
# The player mixes its sound offline at the frames' pace (--audio-wav); the pick-up sound is looked for in that mix.
#   Set CHASE_FLOW_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
tonecheck=$8
here=$(cd "$(dirname "$0")" && pwd)
scenario="content"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

# One run: NAME, the mission's place on the list, the frames the chase's jumps and captures start at, frames.
# Swipes up every 90 frames through the chase. The road is the same in every run (downloads are waited for on the
# frames' clock): the chase loads at 77.1 s (frame 4624) and hands over to the duel by 109.2 s (frame 6551), so the runs
# end some ten seconds after the last scene they check.
run_chase() {
    name=$1
    home="$work/home-$name"
    shots="$work/shots-$name"
    rm -rf "$home" "$shots" && mkdir -p "$home" "$shots"
    {
        new_player_login
        mission_road "$2"
        f=$3
        while [ $f -le $(($3 + 2200)) ]; do
            chase_jump $f
            f=$((f + 90))
        done
        capture $(($3 + 300)) chase-early
        capture $(($3 + 900)) chase-late
    } >"$work/input-$name.jsonl"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$4" --input="$work/input-$name.jsonl" \
        --audio-wav="$work/sound-$name.wav" >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$name.out"
    cp "$work/game.log" "$work/game-$name.log"
    [ $status -eq 0 ] || fail "the player ended with status $status"
}
# The stage's hand-over line: its duel scene and chase time.
handed() { sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), chase time \([0-9.]*\), .*/\1 \2/p' "$work/run.out"; }
# The engine log from the chase's load to the duel's.
chase_log() { sed -n '/^mbGameManager: level Chase loaded/,/^mbGameManager: level Duel loaded/p' "$work/run.out"; }

# What every run shows: the scenes in order, the rider assembled from the player's equipment, the race, jumps, the
# tunnel part of the course entered, one hand-over to the duel, the game server's calls answered, and a chase that
# names no missing prefab, text key or download.
common_checks() {
    # (the duel hands on to later scenes of the mission; those are the duel's)
    scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | head -n 4 | tr '\n' ' ')
    [ "$scenes" = "QRT_Title QRT_MainMenu Chase Duel " ] || fail "the scenes: $scenes"
    grep -q '^cChaseBike: rider on bike001003, char001001 with wep001005$' "$work/run.out" ||
        fail "the rider: $(grep '^cChase.*rider' "$work/run.out")"
    grep -q '^cMakeMap: race starts, goal ' "$work/run.out" || fail "the race did not start"
    [ "$(grep -c '^cChasePlayer: jump$' "$work/run.out")" -ge 3 ] || fail "the swipes up did not jump"
    [ "$(chase_log | grep -m1 -x -e 'cMakeMap: tunnel in' -e 'cMakeMap: tunnel out')" = "cMakeMap: tunnel in" ] ||
        fail "the tunnel: $(grep 'tunnel' "$work/run.out" | tr '\n' ' ')"
    [ "$(handed | wc -l)" -eq 1 ] || fail "hand-overs to the duel: $(handed | tr '\n' ';')"
    [ "$(grep -c '^mbGameManager: level Duel loaded at' "$work/run.out")" -eq 1 ] || fail "Duel was not loaded once"
    grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"
    grep -q '^/start_mission http=200 result=0$' "$work/game.log" || fail "no mission start: $(tr '\n' ' ' <"$work/game.log")"
    chase_log | grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'no rider model' -e 'HTTP 404' |
        grep -q . && fail "the chase: $(chase_log | grep -m1 -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'no rider model' -e 'HTTP 404')"
    return 0
}
# The frames, with a margin of 10 % of the pixels: the race starts after downloads that take real time, which moves
# the course against the frames by a few frames from run to run (a view that moved, a course or a model not drawn
# still fail).
frames_match() {
    for shot in chase-early chase-late; do frame_matches CHASE_FLOW_UPDATE 10 "$shot" "$1-$shot"; done
}

if part timelimit; then
scenario="time limit"
run_chase timelimit 2 4662 7362
common_checks
grep -q '^cMakeMap: race starts, goal ENEMY, goal line 0 m ahead, time limit [0-9]* s$' "$work/run.out" ||
    fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
grep -q '^cMakeMap: round of the course done' "$work/run.out" || fail "no round of the course was done"
# The pick-up sound's 880 Hz tone (no other sound's) on the offline output: the rider took energy on the way.
"$tonecheck" "$work/sound-timelimit.wav" 880 || fail "the pick-up sound is not on the offline output"
[ "$(chase_log | grep -x -e 'cMakeMap: tunnel in' -e 'cMakeMap: tunnel out' | head -n 2 | tr '\n' ' ')" = \
    "cMakeMap: tunnel in cMakeMap: tunnel out " ] || fail "through the tunnel: $(grep 'tunnel' "$work/run.out" | tr '\n' ' ')"
# Nothing ends at 30.0 s; past it the stage closes and books one losing duel (scene 4); the server hears nothing more.
set -- $(handed)
[ "${1:-}" = 4 ] || fail "the duel booked: $(handed)"
awk -v t="${2:-0}" 'BEGIN { exit !(t > 30.0 && t < 30.2) }' || fail "closed at chase time ${2:-}"
[ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tr '\n' ' ')" = "/start_mission " ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
frames_match timelimit
fi

if part goalline; then
scenario="goal line"
run_chase goalline 5 4662 7162
common_checks
grep -q '^cMakeMap: race starts, goal ARRIVAL, goal line [1-9][0-9]* m ahead, time limit [0-9]* s$' "$work/run.out" ||
    fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
# The goal line closes the stage before the time limit, won (scene 5, or 6 without the win's demo); the win tells
# the game server the mission's end.
set -- $(handed)
[ "${1:-}" = 5 ] || [ "${1:-}" = 6 ] || fail "the win's duel: $(handed)"
awk -v t="${2:-0}" 'BEGIN { exit !(t > 5 && t < 30) }' || fail "closed at chase time ${2:-}"
[ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tr '\n' ' ')" = "/start_mission /end_mission " ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
frames_match goalline
fi

echo "chase flow: both missions' chases ran on the road to their duel"
