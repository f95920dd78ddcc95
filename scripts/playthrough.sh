#!/bin/sh
# Prints the input file of a playthrough of the built world (JSON lines, docs/input-file.md) on standard output: the
# road a person takes from the title, as taps, drags and typing at points of the 1136 x 640 landscape screen (halved:
# x 0..568, y 0..320). scripts/run.sh plays road a by default when it runs headless; tests play the same roads.
#
#   scripts/playthrough.sh [--shots=DIR] [ROAD]
#
# ROAD (default a):
#   a  a new player: title, name, "Not now" to the tutorial, skip it, home, missions, Harbour 1, Ready, supporter,
#      Ride out, the story chat, the chase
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
        sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'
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
step_tutorial_question() {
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
    tap 50 256 300        # the missions button
    tap 300 284 75        # the story missions
    drag 500 284 220 284 40 # down the chapter list
    tap 700 284 246       # the first chapter
    drag 1000 284 220 284 40 # to its first mission
    at=3450
}
step_missions() {
    shot missions
    tap 50 284 246 # Harbour 1
    at=3800
}
step_mission() {
    shot harbour-1
    tap 50 434 230 # Ready
    tap 400 184 85 # the first supporter
    at=4400
}
step_supporter() {
    shot supporter
    tap 50 444 235 # Ride out
    at=4640
}
step_story_chat() {
    shot story-chat
    at=4760
}
step_chase() {
    shot chase
    at=4800
}

road_a() {
    step_title
    step_name
    step_tutorial_question
    step_skip_question
    step_home
    step_missions
    step_mission
    step_supporter
    step_story_chat
    step_chase
}

case $road in
a) road_a ;;
*)
    echo "playthrough: no road '$road' (roads: a)" >&2
    exit 1
    ;;
esac
printf '# end frame %d\n' "$at"
