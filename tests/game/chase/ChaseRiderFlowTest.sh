#!/bin/sh
# The chase rider on the built world, headless: the mission's chase started as the chase flow run starts it, with the
# player's own bundle (rider, bike and sword models, the rider's animator, the player's effects) and the HUD's bundles
# among the chase's, driven by one input file: touches held on either side steer across the lanes, swipes up jump and
# swipes down slide, and through a "fence01" gate (put ahead of the rider as each slide from 4 s to 12 s starts) a
# good slide, and with the wall-side post (there from 8 s) in the window a best slide; a "highbomb" bar put ahead of the
# first slide from 10 s with no gate is slid under, one put ahead of the upright rider from 21 s is hit; a scripted hazard (a fence's hit at 19 s) costs hit points with the red flash of the stage's
# damage overlay, its camera punch and its damage number (the debug setting that reveals them is on); a tap on the
# full limit gauge fires a burst; late in the race the pause button opens the menu and its retire, answered yes, sends "/retire_mission" once
# (the run stands for a game come through the title flow, where a retire asks the server). What the rider does is
# read from the driver's lines in the engine log.
#   ChaseRiderFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <content> <work>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$5
work=$6
here=$(cd "$(dirname "$0")" && pwd)
scenario="rider"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_driver_world "$builder" "$content" MissionStart '[{"class": "mbMissionStartDriver", "fields": {"m_Bundles": ["Sound_Se", "Chase_Road", "Chase_m001", "Chase_Common", "Chase_Player", "ChaseDuel", "ChaseUI4c_Hud"]}}]'

# Every 240 frames: a touch held on the left for 40 frames, one on the right for 90, a swipe up and a swipe down; in
# the rounds from frames 1260 and 1740 the device is tilted right instead (rolled 20 degrees, held in landscape) for
# 2.5 s: the wall-side post stands beside the rider by then, and the tilt pushes the rider into it and grinds it
# against the wall.
touch() { printf '{"frame": %d, "type": "touch", "phase": "%s", "x": %d, "y": %d}\n' "$1" "$2" "$3" "$4"; }
# held FRAME X Y FRAMES: a touch held still; drag FRAME X0 Y0 X1 Y1 MOVED ENDED: one moved to (X1, Y1) MOVED frames
# after it began and ended there ENDED frames after it began.
held() {
    touch $1 began $2 $3
    touch $(($1 + $4)) ended $2 $3
}
drag() {
    touch $1 began $2 $3
    touch $(($1 + $6)) moved $4 $5
    touch $(($1 + $7)) ended $4 $5
}
: >"$work/input.jsonl"
frame=300
while [ $frame -le 1740 ]; do
    {
        # Two tilts: when the race starts late (a loaded machine), the first can fall into the best slide's slow
        # motion and never reach the wall; the second then pins the post.
        if [ $frame -eq 1260 ] || [ $frame -eq 1740 ]; then
            printf '{"frame": %d, "type": "motion", "attitude": [0.173648, 0, 0, 0.984808]}\n' $((frame + 30))
            printf '{"frame": %d, "type": "motion", "attitude": [0, 0, 0, 1]}\n' $((frame + 180))
        else
            held $frame 60 250 40
            held $((frame + 60)) 508 250 90
            touch $((frame + 160)) began 284 240
            touch $((frame + 161)) moved 284 200
            touch $((frame + 162)) ended 284 160
            touch $((frame + 200)) began 284 150
            touch $((frame + 201)) moved 284 200
            touch $((frame + 202)) ended 284 250
        fi
    } >>"$work/input.jsonl"
    frame=$((frame + 240))
done
tap() { held $1 $2 $3 2; }
# With the glowtide given at the race's start the limit gauge is full: a tap on its button (top right) fires the
# burst. Late in the race: the pause button (top left), the menu's retire button (top right) and the question's
# decide button, each at its middle (the labels show the game's texts, so a button's touch area is its own plate).
{
    tap 1955 524 44
    tap 1990 40 25
    tap 2040 496 25
    tap 2100 344 205
} >>"$work/input.jsonl"

# The debug virtual pad's run: from frame 900 (game second 15, well after the race has started however long the
# load took), every 330 frames a touch begins mid-screen and is dragged 200 px right and held for 1.5 s (from the
# middle lane to the right), then one dragged as far left and held for 3 s (across to the left): the pad's stick
# steers (taps do not while it is on). Steering before the race would leave the rider where the load time decides.
: >"$work/pad.jsonl"
frame=900
while [ $frame -le 1560 ]; do
    {
        drag $frame 400 300 600 300 5 95
        drag $((frame + 120)) 400 300 200 300 5 185
    } >>"$work/pad.jsonl"
    frame=$((frame + 330))
done

# One run: NAME, input file, extra preferences[, frames].
run_rider() {
    home="$work/home-$1"
    rm -rf "$home" && mkdir -p "$home"
    start_world_servers "$home" ", \"chase_goal\": 6, \"chase_mission\": \"mission0002\"$3"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "${4:-4800}" --input="$2" >"$work/run.out" 2>&1
    status=$?
    sleep 0.3
    stop_servers
    cp "$work/run.out" "$work/run-$1.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
}
said() { sed -n 's/^mbMissionStartDriver: \(.*\) at [0-9.]*$/\1/p' "$work/run.out"; }
no_exception() {
    grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
        fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"
    return 0
}

run_rider touches "$work/input.jsonl" ', "chase_title_flow": 1, "chase_energy": 360, "chase_hazard_at": 19, "chase_reveal_hp": 1, "chase_wall_post_at": 8, "chase_wall_post_hp": 800, "gyro_sensor": 1, "chase_gates_from": 4, "chase_gates_until": 12, "chase_highbomb_at": 10, "chase_highbomb_upright_at": 21'
said | grep -q "^mission 1001 started" || fail "the mission did not start: $(said | head -n 1)"
grep -q '^mbGameManager: level Chase loaded at' "$work/run.out" || fail "Chase was not loaded"
said | grep -q '^race RACE' || fail "the race did not start"
said | grep -q '^rider player001 char001 sword001 with its rider behaviour$' ||
    fail "the rider was not assembled from its models: $(said | grep '^rider')"
said | grep -q '^jump latched$' || fail "no swipe up jumped"
said | grep -q '^slide latched$' || fail "no swipe down slid"
said | grep -q '^lane left$' || fail "no touch steered left"
said | grep -q '^lane right$' || fail "no touch steered right"
# Slides through "fence01" gates: before the wall-side post stands there is nothing in the window (a good slide); with
# the post beside the rider the slide is a best one, slowing the game while the camera circles the bike.
said | grep -q '^good slide$' || fail "no slide through a gate was a good slide: $(said | grep 'slide\|gate')"
said | grep -q '^best slide$' || fail "no slide through a gate with the post in the window was a best slide: $(said | grep 'slide\|gate')"
# The swing turns the camera 180 to 210 degrees round (150 to 180 away from its rest, the short way).
said | grep -q '^best slide camera swing 1[4-8][0-9] degrees, time scale 0.3$' ||
    fail "the best slide did not swing the camera round at 0.3: $(said | grep '^best slide camera')"
# A "highbomb" bar put ahead of the bike as a slide starts: the sliding rider goes under it with no fence hit; one put
# ahead of the upright rider is hit.
said | grep -q '^slid under highbomb$' || fail "the sliding rider did not pass under the highbomb: $(said | grep 'highbomb')"
said | grep -q '^highbomb hit, player hp [0-9]*$' ||
    fail "the upright rider did not hit the highbomb: $(said | grep 'highbomb')"
said | grep -q '^hazard hit [1-9][0-9]*, red flash, camera punch, damage number$' ||
    fail "the scripted hazard did not hit as a hazard does: $(said | grep '^hazard')"
said | grep -q '^player hp ' || fail "the hazard's damage did not reach the hit points"
# The tilt pushes the rider into the wall-side post: the wall attack pins it and grinds it tick by tick with sparks
# until it dies; the kill pops the chain counter and glowtide flies to the limit gauge.
said | grep -q '^wall attack on the post$' || fail "no wall attack on the post: $(said | grep '^wall')"
[ "$(said | grep -c '^wall post hp [0-9]*, ground$')" -ge 2 ] || fail "the grind's damage ticks: $(said | grep '^wall post hp')"
said | grep -q '^wall sparks [1-9]' || fail "no sparks off the wall"
said | grep -q '^wall post gone, killed by the wall attack$' || fail "the post was not ground to death: $(said | grep '^wall post gone')"
said | grep -q '^chain 1$' || fail "the kill did not pop the chain counter"
said | grep -q '^glowtide [1-9][0-9]* flying$' || fail "no glowtide flew to the limit gauge"
said | grep -q '^limit burst asked$' && said | grep -q '^limit burst fired$' ||
    fail "the full limit gauge's button fired no burst: $(said | grep '^limit\|^energy')"
said | grep -q '^pause menu$' || fail "the pause button did not open the menu: $(said | grep '^pause')"
retires=$(grep -c '^/retire_mission http=200 result=0' "$work/game.log")
[ "$retires" -eq 1 ] || fail "the menu's retire reached the game server $retires times"
no_exception

run_rider pad "$work/pad.jsonl" ', "key17": 1' 3800
said | grep -q '^race RACE' || fail "the pad run's race did not start"
said | grep -q '^virtual pad handle 1000$' || fail "the pad's stick never read full right: $(said | grep '^virtual pad')"
said | grep -q '^virtual pad handle -1000$' || fail "the pad's stick never read full left: $(said | grep '^virtual pad')"
said | grep -q '^lane right$' || fail "the pad's stick did not steer right: $(said | grep '^lane\|^virtual')"
said | grep -q '^lane left$' || fail "the pad's stick did not steer left: $(said | grep '^lane\|^virtual')"
no_exception

echo "chase rider flow: the rider rode, steered (touches, tilt, the virtual pad), jumped, slid through gates; the pause menu retired the mission"
