#!/bin/sh
# The chase rider on the road a person takes, headless on the built world against the asset server and the test game
# server on loopback: a new player's login, home, missions, Harbour 2, Ready, the free supporter, Ride out, and its
# chase, played from one input file: touches held on either side steer across the lanes, a quick click beside the
# rider (under two presented frames) strikes on that side, swipes up jump and swipes down slide; late in the race the back key (the
# window's Escape) opens the pause menu and resumes it, the pause button opens it and its play button resumes, and
# the back key opens it again for its retire, which, answered yes, sends "/retire_mission" once and goes back to the
# menus; the pause menu is captured as it shows (pause-by-key.png, pause-by-button.png in the work folder). A second
# run steers by tilting the device (the player's tilt option on,
# as the configuration stores it), a third by the debug virtual pad (its debug setting on), where taps do not steer.
# What the rider does is read from the game's own log lines and the game server's log.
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

build_world "$builder" "$content"
shots="$work/shots"
mkdir -p "$shots"

# The race starts near frame 4850 (the road is the same in every run: downloads are waited for on the frames' clock)
# and Harbour 2's stage, which has no goal line, runs 30 s of game time (which stands while the pause is open): the
# moves come in rounds from frame 4950 to 5900, the pauses late in the race; the retire is back in the menus some
# two seconds after its decide, the others' duels load by 109 s (frame 6535). Each run ends some ten seconds later.
# Each round of 240 frames: a touch held on the left for 40 frames, one on the right for 90, a swipe up, a swipe
# down and a click of 4 frames (0.067 s, a quick click; rounds in turn left and right).
{
    new_player_login
    mission_road 2
    f=4950
    side=left
    while [ $f -le 5900 ]; do
        chase_left $f 40
        chase_right $((f + 60)) 90
        chase_jump $((f + 160))
        chase_slide $((f + 200))
        chase_click $((f + 214)) $side 4
        if [ $side = left ]; then side=right; else side=left; fi
        f=$((f + 240))
    done
    # The back key opens the pause menu and closes it again; the pause button (top left) opens it and its play
    # button (in the same place) closes it; the back key opens it again, then the menu's retire button (at the
    # top right, over the limit button) and the question's decide button.
    capture 5930 race
    key 5950 escape
    capture 5990 pause-by-key
    key 6020 escape
    tap 6090 40 25
    capture 6120 pause-by-button
    tap 6150 40 25
    key 6220 escape
    tap 6270 496 25
    tap 6330 344 205
    capture 6600 after-retire
} >"$work/touches.jsonl"
# Tilted right (rolled 20 degrees, held in landscape) for 2 s, level for 1 s, in rounds through the race.
{
    new_player_login
    mission_road 2
    f=4950
    while [ $f -le 6000 ]; do
        chase_tilt $f 120
        f=$((f + 180))
    done
} >"$work/tilt.jsonl"
# The virtual pad: every 330 frames a touch begins mid-screen, is dragged 100 points right and held for 1.5 s, then
# one dragged as far left and held for 3 s: the pad's stick steers.
pad_drag() { # FRAME X1 HOLD
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": 284, "y": 200}\n' "$1"
    printf '{"frame": %d, "type": "touch", "phase": "moved", "x": %d, "y": 200}\n' $(($1 + 5)) "$2"
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": 200}\n' $(($1 + $3)) "$2"
}
{
    new_player_login
    mission_road 2
    f=4950
    while [ $f -le 6000 ]; do
        pad_drag $f 384 95
        pad_drag $((f + 120)) 184 185
        f=$((f + 330))
    done
} >"$work/pad.jsonl"

# One run: NAME, input file, preferences the player's home starts with (a member list beginning with a comma).
run_rider() {
    home="$work/home-$1"
    rm -rf "$home" && mkdir -p "$home"
    start_world_servers "$home"
    write_server_settings "$home" "$3"
    "$player" --headless --home="$home" --bundle="$bundle" --frames 7200 --input="$2" >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$1.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    grep -q '^cMakeMap: race starts' "$work/run.out" || fail "the race did not start"
    grep -q '^cChaseBike: rider on bike001003, char001001 with wep001005$' "$work/run.out" ||
        fail "the rider was not assembled from the player's equipment: $(grep '^cChase.*rider' "$work/run.out")"
    grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
        fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"
    return 0
}
said() { grep -qx "cChasePlayer: $1" "$work/run.out"; }

if part touches; then
scenario="touches"
run_rider touches "$work/touches.jsonl" ""
said jump || fail "no swipe up jumped"
said slide || fail "no swipe down slid"
said "lane left" || fail "no touch steered left"
said "lane right" || fail "no touch steered right"
# The clicks strike (the rounds' held touches do not: no more strikes than clicks).
said "sword attack left" || fail "no click struck left"
said "sword attack right" || fail "no click struck right"
strikes=$(grep -c '^cChasePlayer: sword attack' "$work/run.out")
[ "$strikes" -le 4 ] || fail "$strikes strikes from 4 clicks: a held touch struck"
# The pause: opened by the back key and resumed by it, opened by the button and resumed by its play button, opened by
# the back key again and retired.
pauses=$(sed -n 's/^cPauseManager: //p' "$work/run.out" | tr '\n' '|')
[ "$pauses" = "pause menu opened by the back key|resumed by the back key|pause menu opened by the pause button|\
resumed by the play button|pause menu opened by the back key|pause menu's retire|retire question answered yes|" ] ||
    fail "the pause: $pauses"
for shot in pause-by-key pause-by-button; do
    [ -s "$shots/$shot.png" ] || fail "no picture of the pause menu ($shot)"
done
# The retire: once to the game server, and the stage never hands over to a duel.
retires=$(grep -c '^/retire_mission http=200 result=0' "$work/game.log")
[ "$retires" -eq 1 ] || fail "the menu's retire reached the game server $retires times: $(tr '\n' ' ' <"$work/game.log")"
grep -q '^cMakeMap: to the duel' "$work/run.out" && fail "the retired stage went on: $(grep 'to the duel' "$work/run.out")"
# Back in the menus while the game runs (a change still waiting when the run ends loads its level as the player shuts
# down, so only the lines before the end count).
[ "$(awk '/^-> applicationWillTerminate/ {exit} /^mbGameManager: level QRT_MainMenu loaded at/ {n++} END {print n + 0}' \
    "$work/run.out")" -eq 2 ] ||
    fail "the retire did not go back to the menus: $(grep '^mbGameManager: level\|^-> applicationWillTerminate' \
        "$work/run.out" | tr '\n' ';')"
fi

if part tilt; then
scenario="tilt"
run_rider tilt "$work/tilt.jsonl" ', "gyro_sensor": 1'
said "lane right" || fail "the tilt did not steer right: $(grep '^cChasePlayer: lane' "$work/run.out" | tr '\n' ';')"
said "lane left" && fail "the tilt to the right steered left"
fi

if part pad; then
scenario="virtual pad"
run_rider pad "$work/pad.jsonl" ', "key17": 1'
said "lane right" || fail "the pad's stick did not steer right: $(grep '^cChasePlayer: lane' "$work/run.out" | tr '\n' ';')"
said "lane left" || fail "the pad's stick did not steer left: $(grep '^cChasePlayer: lane' "$work/run.out" | tr '\n' ';')"
fi

echo "chase rider flow: the rider rode, steered (touches, tilt, the virtual pad), jumped and slid; the pause menu retired the mission"
