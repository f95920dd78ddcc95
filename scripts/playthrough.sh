#!/bin/sh
# Prints the input file of a playthrough of the built world (JSON lines, docs/input-file.md) on standard output: the
# road a person takes from the title, as taps, drags and typing at points of the 1136 x 640 landscape screen (halved:
# x 0..568, y 0..320). scripts/run.sh plays road a by default when it runs headless; tests play the same roads.
#
#   scripts/playthrough.sh [--shots=DIR] [ROAD]
#
# ROAD (default a):
#   a  a new player who plays the tutorial: title, name, "Play it", the prologue's story chat, its chase steered by
#      the input (lane changes, jumps, slides, sword strikes), its won duel's result and the reward roulette's
#      welcome, where the road stops today (see road_a)
#   b  a new player who loses a mission: title, name, "Not now", skip, home, missions, Harbour 2, Ready, supporter,
#      Ride out, its chase run out of time, the lost duel, the continue offer, "Continue", the chase again, the second
#      loss, the give-up offer, retire to the mission list, home
#
# Every screen of the road is captured once, to DIR/NN-<screen>.png (DIR default build/player-frames, as the player's
# working folder sees it): NN counts the screens from 01 in road order and <screen> is the screen's name, so a
# capture's file name says which screen it is. The last line is a comment, "# end frame N": the clock frame at which
# the road is over (run it with --frames N).
#
# Frames are the platform's clock frames (60 a second). The headless clock waits for downloads, server replies and
# loads, so a screen comes up on the same frame on every machine; the steps still leave it some frames to settle.
#
# Extending: one function per screen step. A step captures its screen (`shot NAME`) once it has come up, plays its
# touches relative to `at` and moves `at` on to the frame where the next screen has come up. A road is the list of
# its steps; add steps (and roads) below.
set -eu

shots=build/player-frames
road=a
for arg in "$@"; do
    case $arg in
    --shots=*) shots=${arg#--shots=} ;;
    -h | --help)
        sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    -*)
        echo "playthrough: unknown option $arg" >&2
        exit 1
        ;;
    *) road=$arg ;;
    esac
done

at=0 # the clock frame the current step works from
shot_count=0

# Input lines at a frame `at + OFFSET`.
tap() { # OFFSET X Y
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": %d}\n' $((at + $1)) "$2" "$3"
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": %d}\n' $((at + $1 + 2)) "$2" "$3"
}
# Pressed, moved over ten frames, held for five, released: far enough to scroll a list to its end.
drag() { # OFFSET X0 Y0 X1 Y1
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": %d}\n' $((at + $1)) "$2" "$3"
    i=1
    while [ $i -le 10 ]; do
        printf '{"frame": %d, "type": "touch", "phase": "moved", "x": %d, "y": %d}\n' $((at + $1 + i)) \
            $(($2 + ($4 - $2) * i / 10)) $(($3 + ($5 - $3) * i / 10))
        i=$((i + 1))
    done
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": %d}\n' $((at + $1 + 16)) "$4" "$5"
}
type_text() { # OFFSET TEXT (no quotes or backslashes)
    printf '{"frame": %d, "type": "text", "text": "%s"}\n' $((at + $1)) "$2"
}
keyboard() { # OFFSET ACTION
    printf '{"frame": %d, "type": "keyboard", "action": "%s"}\n' $((at + $1)) "$2"
}
# The screen as it stands at `at`, as the next numbered picture.
shot() { # NAME
    shot_count=$((shot_count + 1))
    printf '{"frame": %d, "type": "capture", "path": "%s/%02d-%s.png"}\n' "$at" "$shots" "$shot_count" "$1"
}

# --- Steps (the title comes up at 400 after the caution screen and the start-up downloads) ---------------------

step_title() {
    at=400
    shot title
    tap 20 284 160 # the tap layer
    at=960
}
step_name() {
    tap -60 284 150 # the name field
    type_text -30 ABCDEFGHIJKL
    keyboard -20 done
    shot name
    tap 20 339 205 # decide
    at=1090
}

# Road a: "Play it" and the prologue the title starts by itself.
step_play_tutorial() {
    shot tutorial
    tap 10 229 220 # "Play it"
    at=1380
}
step_prologue_chat() {
    shot prologue-chat # runs by itself into the chase
    at=1600
}
# The chase's own moves (as the chase's flow tests steer it): a touch held left or right changes lanes, a swipe up
# jumps, a swipe down slides, a short tap beside the rider strikes with the sword on that side. Rounds every 120
# frames from OFFSET to LAST.
chase_moves() { # OFFSET LAST
    m=$1
    while [ "$m" -le "$2" ]; do
        hold $m 60 30          # left
        tap $((m + 34)) 200 200 # strike left
        hold $((m + 44)) 508 50 # right
        tap $((m + 98)) 368 200 # strike right
        swipe $((m + 104)) 240 160 # jump
        swipe $((m + 112)) 150 250 # slide
        m=$((m + 120))
    done
}
hold() { # OFFSET X FRAMES: a touch held still low on the screen
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": 250}\n' $((at + $1)) "$2"
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": 250}\n' $((at + $1 + $3)) "$2"
}
swipe() { # OFFSET Y0 Y1: a quick vertical swipe in the middle
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": 284, "y": %d}\n' $((at + $1)) "$2"
    printf '{"frame": %d, "type": "touch", "phase": "moved", "x": 284, "y": %d}\n' $((at + $1 + 1)) $((($2 + $3) / 2))
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": 284, "y": %d}\n' $((at + $1 + 2)) "$3"
}
step_prologue_chase() {
    chase_moves 0 720
    at=2000
    shot prologue-chase
}
# The prologue's duel is won without prompts; its result comes up by itself about 2700.
step_result() {
    at=2760
    shot result # the experience gained
    tap 20 284 160 # on, to the ranks
    at=3250
}
step_result_rank() {
    shot result-rank
    tap 20 284 160 # on, to the reward roulette
    at=3800
}
step_roulette_welcome() {
    shot roulette
    at=4000
}

# Road b: no tutorial, a mission lost and given up.
step_no_tutorial() {
    shot tutorial
    tap 10 339 220 # "Not now"
    at=1190
}
step_skip_question() {
    shot skip
    tap 10 229 220 # skip it
    at=2300
}
step_home() {
    shot home
    tap 50 256 300           # the missions button
    tap 300 284 75           # the story missions
    drag 500 284 220 284 40  # down the chapter list (largest id first: the first chapter is the last row)
    tap 700 284 246          # the first chapter
    drag 1000 284 220 284 40 # to the end of its missions
    at=3450
}
step_missions() {
    shot missions
    tap 50 284 192 # Harbour 2
    at=3800
}
step_mission() {
    shot harbour-2
    tap 50 434 230 # Ready
    tap 400 184 85 # the first supporter
    at=4400
}
step_supporter() {
    shot supporter
    tap 50 444 235 # Ride out
    at=5400
}
step_timed_chase() {
    shot chase # no goal line: its 30 s run out and book the lost duel
    at=6750
}
step_lose() {
    shot lose
    tap 50 284 160 # the lose view's title
    at=7000
}
step_continue_offer() {
    shot continue
    tap 100 224 190 # "Continue": a gem's price, the chase again
    at=8000
}
step_chase_again() {
    shot chase-again
    at=9400
}
step_lose_again() {
    shot lose-again
    tap 100 284 160 # the title
    tap 400 385 190 # the continue offer's Cancel
    at=9950
}
step_give_up() {
    shot give-up
    tap 150 185 200 # Retire: back to the menus, on the mission list
    at=10400
}
step_missions_again() {
    shot missions-again
    tap 50 92 300 # the bar's home button
    at=10800
}
step_back_home() {
    shot home-again
    at=10900
}

# Road a stops at the reward roulette's welcome: after the prologue's won duel the roulette scene shows "WELCOME!"
# and goes no further (no wheel comes, taps do not move it on), so the home, the first mission, its result, the gem
# shop and the way back to the title cannot be played after the tutorial yet.
road_a() {
    step_title
    step_name
    step_play_tutorial
    step_prologue_chat
    step_prologue_chase
    step_result
    step_result_rank
    step_roulette_welcome
}
road_b() {
    step_title
    step_name
    step_no_tutorial
    step_skip_question
    step_home
    step_missions
    step_mission
    step_supporter
    step_timed_chase
    step_lose
    step_continue_offer
    step_chase_again
    step_lose_again
    step_give_up
    step_missions_again
    step_back_home
}

case $road in
a) road_a ;;
b) road_b ;;
*)
    echo "playthrough: no road '$road' (roads: a, b)" >&2
    exit 1
    ;;
esac
printf '# end frame %d\n' "$at"
