#!/bin/sh
# The first enemies and boss 001 in the chase of the road a person takes, headless on the built world against the asset
# server and the test game server on loopback: a new player's login, home, missions, Harbour 1, Ready, the free
# supporter, Ride out, its story chat (skipped by its button) and its chase. Harbour 1's entry table enters enemies 001
# to 003 and boss 001 ahead of its goal line; the enemies fire on the rider, who strikes left and right from the input
# file's taps, the boss runs attacks its table picks, and the goal line hands the stage on to the won duel. What happens
# is read from the game's own log lines and the servers' logs; two frames of the fight are held against reference
# pictures.
#   EnemyFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#   Set ENEMY_FLOW_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="enemies and boss 001"
fail_logs="$work/run.out $work/game.log"
. "$here/../../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"
# Through the chase (its race starts near frame 4900): strikes to the left and to the right, in turns.
{
    new_player_login
    mission_road 1
    f=4900
    while [ $f -le 6000 ]; do
        chase_strike $f left
        chase_strike $((f + 12)) right
        f=$((f + 24))
    done
    capture 5300 volley
    capture 5500 fight
} >"$work/input.jsonl"
start_world_servers "$home"
"$player" --headless --home="$home" --bundle="$bundle" --frames 13200 --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"

chase_log() { sed -n '/^mbGameManager: level Chase loaded/,/^mbGameManager: level Duel loaded/p' "$work/run.out"; }
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | head -n 4 | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu SimpleChat Chase " ] || fail "the scenes: $scenes"
grep -q '^cMakeMap: race starts, goal TIMELIMIT, goal line [1-9][0-9]* m ahead, time limit [0-9]* s$' "$work/run.out" ||
    fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
chase_log | grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'no rider model' -e 'HTTP 404' | grep -q . &&
    fail "the chase: $(chase_log | grep -m1 -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'no rider model' -e 'HTTP 404')"
grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
    fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"

# The entry table's five enemies enter in its order, each at its distance ahead of the player (20 + target[0])
# and lane, with its type's hit points from the stage parameters and its defence from the start reply's enemy rows.
entered=$(sed -n 's/^cMakeMap: enemy \(enemy00[0-9_]*\) entered \(.*\)$/\1 \2/p' "$work/run.out" | head -n 5)
expected="enemy001_01 x 0.00 z 50.00 hp 300 defence 50
enemy001_02 x -2.00 z 45.00 hp 300 defence 50
enemy002_01 x 0.00 z 40.00 hp 400 defence 50
enemy003_01 x 0.00 z 40.00 hp 250 defence 50
enemy003_02 x -1.00 z 45.00 hp 250 defence 50"
[ "$entered" = "$expected" ] || fail "the entries: $(echo "$entered" | tr '\n' ';')"
# The 001s and 003's second pattern fire thunder balls at the rider (which of them, by the game's random draws),
# and the rider is hit.
grep -q '^cChaseEnemy: enemy00[13]_0[12] fires a thunder ball$' "$work/run.out" || fail "no enemy fired a thunder ball"
grep -qx 'cMakeMap: shot cChaseBulletE0011' "$work/run.out" || fail "no thunder ball on the course"
grep -q '^cChasePlayer: hit for [1-9][0-9]*, hp [0-9]*$' "$work/run.out" || fail "nothing hit the rider"
# The taps strike on both sides.
grep -qx 'cChasePlayer: sword attack left' "$work/run.out" || fail "no strike to the left"
grep -qx 'cChasePlayer: sword attack right' "$work/run.out" || fail "no strike to the right"
# Enemies die on the course, each counted once: the count only rises, one a death; each type's kill carries its
# gauge points from the start reply's enemy rows.
deaths=$(grep '^cChaseEnemy: enemy00[0-9_]* dead by ' "$work/run.out")
[ -n "$deaths" ] || fail "no enemy died"
echo "$deaths" | sed 's/.* kills \([0-9]*\), .*/\1/' | awk '$1 != NR { exit 1 }' ||
    fail "the kill count: $(echo "$deaths" | tr '\n' ';')"
echo "$deaths" | sed 's/^cChaseEnemy: enemy\(00[0-9]\)_.* limit points \(.*\)$/\1 \2/' |
    awk '{ want = $1 == "001" ? "20.00" : $1 == "002" ? "30.00" : "25.00"; if ($2 != want) exit 1 }' ||
    fail "the gauge points of a kill: $(echo "$deaths" | tr '\n' ';')"

# Boss 001 runs a far attack and a near one of those its table picks (by the game's random draws).
grep -qx 'cMakeMap: boss action ACTION_ATTACK_[AB]' "$work/run.out" ||
    fail "boss 001 ran no far attack: $(grep 'boss action' "$work/run.out" | tr '\n' ';')"
grep -qx 'cMakeMap: boss action ACTION_NEAR_ATTACK_[ABC]' "$work/run.out" ||
    fail "boss 001 ran no near attack: $(grep 'boss action' "$work/run.out" | tr '\n' ';')"
# The goal line closes the stage, won (scene 5, or 6 without the win's demo), once; the win tells the server.
handed=$(sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), .*/\1/p' "$work/run.out")
[ "$handed" = 5 ] || [ "$handed" = 6 ] || fail "the hand-over to the duel: $(grep 'to the duel' "$work/run.out")"
[ "$(grep -c '^mbGameManager: level Duel loaded at' "$work/run.out")" -eq 1 ] || fail "Duel was not loaded once"
[ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tr '\n' ' ')" = "/start_mission /end_mission " ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# The frames: the enemies' and the boss's moves come from the game's random draws, and the race starts after
# downloads that take real time while frames take none, so two runs show the fight at other moments and differ in
# much of the road's pixels. The margin of 70 % holds the view whole (the frame's size, not one colour, the HUD,
# the sky and the course where they stand); a headless clock that waits for the downloads lets it shrink.
for name in volley fight; do
    [ -f "$shots/$name.png" ] || fail "no frame $name"
    if [ "${ENEMY_FLOW_UPDATE:-0}" = 1 ]; then
        cp "$shots/$name.png" "$here/reference/$name.png"
    fi
    "$framecheck" "$shots/$name.png" "$here/reference/$name.png" 70 || fail "the frame $name"
done
echo "enemy flow: five enemies and boss 001 on Harbour 1's road, to the duel"
