#!/bin/sh
# Prints the input file of a playthrough of the built world (JSON lines, docs/input-file.md) on standard output: the
# road a person takes from the title, as taps, drags and typing at points of the 1136 x 640 landscape screen (halved:
# x 0..568, y 0..320). scripts/run.sh plays road a by default when it runs headless; tests play the same roads.
#
#   scripts/playthrough.sh [--shots=DIR] [ROAD]
#
# ROAD (default a):
#   a  a new player who plays the tutorial: title, name, "Play it", the prologue's story chat (each of its five lines
#      tapped on), its chase steered by the input (lane changes, jumps, slides, sword strikes; the tutorial finger's
#      stop answered with a swipe up),
#      its won duel's result, the reward roulette's tutorial (stop, every pocket, claim), home's last tutorial
#      message; then missions (their explanation page, a new player's first visit, read and closed), Harbour 3,
#      Ready, supporter, Ride out, its start demo, its chase steered through the energy to the player's special, the
#      special's three prompts tapped perfectly, the won mission's result, the reward roulette (gauge, tapped stop,
#      both neighbours bought, confirmed, claimed), the mission list, home, the shop (its explanation page closed),
#      its gems (the birthday asked, Return on its question), home, the back key's title question, Yes: the title
#   b  a new player who loses a mission: title, name, "Not now", skip, home, missions (their explanation page
#      closed), Harbour 2, Ready, supporter, Ride out, its chase run out of time, the lost duel, the continue offer,
#      "Continue", the chase again, the second loss, the give-up offer, the back key (its Return: the continue offer
#      again), Cancel, the give-up offer again, retire to the mission list, home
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
        sed -n '2,33p' "$0" | sed 's/^# \{0,1\}//'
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
keyboard_key() { # OFFSET KEY: pressed and released two frames later
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' $((at + $1)) "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $((at + $1 + 2)) "$2"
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
    at=936
    shot name
    keyboard 4 done # the keyboard's Return finishes the name and presses Decide
    at=1090
}

# Road a: "Play it" and the prologue the title starts by itself.
step_play_tutorial() {
    shot tutorial
    tap 10 229 220 # "Play it"
    at=1446
}
# The prologue's story chat: its backdrop slides in, then the window with the first of its five lines (Nera and
# Kaelo in turn); each tap on the window's tap marker moves on to the next line, and the tap after the last closes
# the chat and changes to the chase (it comes up 80 frames later).
step_prologue_chat() {
    at=1444
    shot prologue-chat # the first line
    for o in 10 70 130 190 250; do
        tap $o 472 272
    done
    at=1918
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
# In round 480, just before its jump, the tutorial's finger stops the ride (the game's clock stands still) and shows
# the swipe up it waits for: a swipe down does not end the wait, the swipe up does and is the round's jump, and the
# rest of the chase goes on 54 frames later.
step_prologue_chase() {
    chase_moves 0 360
    hold 480 60 30
    tap 514 200 200
    hold 524 508 50
    tap 578 368 200
    swipe 600 150 250 # down: not the finger's gesture
    at=$((at + 615))
    shot prologue-chase # the finger's wait
    swipe 15 240 160 # up: the ride goes on
    swipe $((592 + 54 - 615)) 150 250
    chase_moves $((600 + 54 - 615)) $((720 + 54 - 615))
    hold 280 508 80 # held on: from the middle lane into the right one
}
# The prologue's duel: its chase ended on the goal line, so the duel is the boss's defeat alone, which has no
# quick-time prompt; its result comes up by itself about 3022, and each of its panels waits for a tap on its prompt
# ("TAP TO GO ON" at the foot of the screen).
step_result() {
    at=3150
    shot result # the experience gained
    tap 20 284 300 # the prompt: on, to the ranks
    at=3640
}
step_result_rank() {
    shot result-rank
    tap 20 284 300 # the prompt: on, to the reward roulette
    at=3774
}
# The reward roulette after the prologue: the bonus gauge filling (the gauge runs the scene four times as fast; the
# result's welcome is over by then, as the prizes' icons load while the result shows), then the roulette's own
# tutorial pages, each turned by a tap.
step_roulette_gauge() {
    shot roulette-gauge
    at=4090
}
step_roulette_tutorial() {
    shot roulette-tutorial
    tap 20 284 160 # the next page
    tap 80 284 160 # the window closes, the ring spins up
    at=4280
}
step_roulette_spin() {
    shot roulette-spin
    tap 10 284 160 # a tap anywhere stops the ring once the button is lit
    at=4515
}
step_roulette_stopped() {
    shot roulette-stopped # the won pocket in front, the tutorial's pages on what follows
    tap 10 284 160
    tap 70 284 160
    at=4630
}
# The tutorial's selection: every other pocket, each tapped once going round from the won pocket's right
# neighbour (the stop turns the won pocket to the front, so the pockets sit at the same places whichever won).
step_roulette_select() {
    shot roulette-select
    o=10
    for p in "366 240" "398 200" "382 160" "338 136" "284 128" "201 240" "169 200" "185 160" "229 136"; do
        tap $o ${p% *} ${p#* }
        o=$((o + 20))
    done
    at=4840
}
step_roulette_selected() {
    shot roulette-selected
    tap 10 477 275 # decide: the tutorial's pockets are free, no confirmation
    at=5330
}
step_roulette_gotten() {
    shot roulette-gotten # the claim is made ("/add_reward"), the prizes sliding in
    tap 20 284 160 # the rest of the prizes at once
    tap 60 284 160 # on, to the menus
    at=5790
}
# The tutorial's end at home: its last message, closed by a tap.
step_tutorial_end() {
    shot tutorial-end
    tap 10 284 270 # the message box
    at=5890
}
# Home after the tutorial, its finger on the missions button.
step_home_after_tutorial() {
    shot home
    tap 50 256 300 # the missions button
    at=6040
}
# A new player's first visit to a menu (the mission list, the shop) opens on its explanation page; a tap on its tap
# hint closes it, and the screen under it comes up.
step_missions_explanation() {
    shot missions-explanation
    tap 10 524 290 # the page's tap hint
    at=$((at + 50))
}
# The story's first chapter.
step_story_chapter_1() {
    tap 100 284 75          # the story missions
    drag 300 284 220 284 40 # down the chapter list
    tap 500 284 246         # the first chapter
    at=7040
}
# The chapter's first boss mission: Harbour 3, the list's third row from its top.
step_missions_harbour_3() {
    shot missions
    tap 50 284 222 # Harbour 3
    at=7390
}
step_harbour_3() {
    shot harbour-3
    tap 50 434 230 # Ready
    tap 400 184 85 # the first supporter
    at=7990
}
step_ride_out() {
    shot supporter
    tap 50 444 235 # Ride out
    at=8320
}
# Harbour 3 starts with its demo: the boss's soldier, then the rider.
step_start_demo() {
    shot start-demo
    at=8518
}
# Harbour 3's chase, steered onto the lanes' energy pick-ups (laid on the first lap alone): they fill the limit gauge
# about 9 s into the race, and a touch on the boss gauge's prompt, drawn over the boss ahead, fires the player's
# special (its duel from about 9598 + late); after the last round the rider rides on untouched. `late` is how many frames the touch waits past the last round's end (1052); every screen after it comes
# up that much later.
late=208
step_boss_chase() {
    # A tap on each energy pick-up coming up the lanes (the right lane's, the left lane's twice, back to the middle)
    # fills the gauge, after four rounds of the prologue's moves; those rounds to the end of the lap left the
    # pick-ups to the enemies riding across.
    chase_moves 100 460
    tap 592 306 114
    tap 664 252 113
    tap 696 256 118
    tap 748 296 114
    tap $((1052 + late)) 283 111 # the boss gauge's prompt
    at=9318
    shot chase
    at=$((9598 + late))
}
# The special's duel: three tap prompts 2 s apart, each 1.5 s long; a tap 0.97 s into each, as the closing ring
# meets the fixed one, is perfect. Three perfect prompts (x2.50) beat the boss: the mission is won.
step_special() {
    tap 57 284 160
    tap 177 284 160
    tap 297 284 160
    at=$((9738 + late))
    shot special
    at=$((10438 + late))
}
step_harbour_result() {
    shot harbour-result
    tap 20 284 300 # the prompt: on, to the ranks
    at=$((10918 + late))
}
step_harbour_result_rank() {
    shot harbour-result-rank
    tap 20 284 300 # the prompt: on, to the reward roulette
    at=$((11352 + late))
}
# The mission's reward roulette: the ring spins up by itself after the gauge; a tap stops it, the won pocket turns
# to the front; both its neighbours are bought with gems, decided and confirmed; the claim ("/add_reward") lists the
# prizes, a tap closes the list.
step_roulette() {
    shot roulette
    tap 50 300 160 # stop
    at=$((11632 + late))
}
step_roulette_neighbours() {
    shot roulette-won
    tap 0 199 239 # the won pocket's neighbours
    tap 40 364 239
    at=$((11702 + late))
}
step_roulette_decide() {
    shot roulette-bought
    tap 0 477 275  # decide
    tap 60 412 230 # the confirmation's OK
    at=$((12502 + late))
}
step_roulette_prizes() {
    shot roulette-prizes
    tap 20 300 160 # close the list
    at=$((13402 + late))
}
# Back on the mission list after the roulette: home, the shop and its gems (the birthday asked on the first visit),
# back to home, and the back key's question there answered Yes: the title.
step_missions_after() {
    shot missions-after
    tap 20 92 300 # the bar's home button
    at=$((13702 + late))
}
step_home_again() {
    shot home-again
    tap 20 366 300 # the bar's shop button
    at=$((13852 + late))
}
step_shop_explanation() {
    shot shop-explanation
    tap 10 524 290 # the page's tap hint
    at=$((13952 + late))
}
step_shop() {
    shot shop
    tap 20 174 85   # buy gems
    keyboard_key 220 return # the birthday question: Return, on to the steppers
    tap 320 224 105 # year up
    tap 370 344 175 # month down
    tap 470 284 220 # decide
    at=$((14552 + late))
}
step_birthday() {
    shot birthday
    tap 20 214 215 # submit ("/set_birthday"), then the offers
    at=$((14852 + late))
}
step_gem_shop() {
    shot gem-shop
    tap 20 484 25   # the header's back: the shop
    tap 220 91 300  # the bar's home button
    keyboard_key 520 a # the back key: the title question
    at=$((15602 + late))
}
step_title_question() {
    shot title-question
    tap 20 229 220 # Yes
    at=$((16102 + late))
}
step_title_again() {
    shot title-again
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
    tap 50 256 300 # the missions button
    at=2450
}
step_story_chapter_1_missions() {
    tap 100 284 75          # the story missions
    drag 300 284 220 284 40 # down the chapter list (largest id first: the first chapter is the last row)
    tap 500 284 246         # the first chapter
    drag 800 284 220 284 40 # to the end of its missions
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
    at=5362
}
step_timed_chase() {
    shot chase # no goal line: its 30 s run out and book the lost duel
    at=6712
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
    keyboard_key 50 escape # the device's back key: the give-up offer's Return, back to the continue offer
    tap 150 385 190        # the continue offer's Cancel again: the give-up offer
    tap 400 185 200        # Retire: back to the menus, on the mission list
    at=10650
}
step_missions_again() {
    shot missions-again
    tap 50 92 300 # the bar's home button
    at=11050
}
step_back_home() {
    shot home-again
    at=11150
}

road_a() {
    step_title
    step_name
    step_play_tutorial
    step_prologue_chat
    step_prologue_chase
    step_result
    step_result_rank
    step_roulette_gauge
    step_roulette_tutorial
    step_roulette_spin
    step_roulette_stopped
    step_roulette_select
    step_roulette_selected
    step_roulette_gotten
    step_tutorial_end
    step_home_after_tutorial
    step_missions_explanation
    step_story_chapter_1
    step_missions_harbour_3
    step_harbour_3
    step_ride_out
    step_start_demo
    step_boss_chase
    step_special
    step_harbour_result
    step_harbour_result_rank
    step_roulette
    step_roulette_neighbours
    step_roulette_decide
    step_roulette_prizes
    step_missions_after
    step_home_again
    step_shop_explanation
    step_shop
    step_birthday
    step_gem_shop
    step_title_question
    step_title_again
}
road_b() {
    step_title
    step_name
    step_no_tutorial
    step_skip_question
    step_home
    step_missions_explanation
    step_story_chapter_1_missions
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
