#!/bin/sh
# The enemies' and boss 001's chase on the built world, headless: the game's content with a first level that starts
# the mission (mbMissionStartDriver: "/start_mission" to the test game server, the hand-over, the chase bundles
# from the asset server, all on loopback) and watches the enemies (mbChaseEnemyWatch, which also lands the run's
# scripted weapon hits through the collision dispatch). "Chase" runs mission0003's stage: its entry table enters
# enemies 001 to 003 and boss 001; each enemy fires and dies to the player's weapon, the boss runs the attacks its
# table picks, dies, and the stage goes on to the duel. Two frames (a volley, the boss's death) are held against
# reference pictures.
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

build_driver_world "$builder" "$content" MissionStart '[{"class": "mbMissionStartDriver", "fields": {"m_Bundles": ["Sound_Se", "Chase_Road", "Chase_m001", "Chase_Common", "Chase_Player", "Chase_Enemy", "Chase_Boss001", "Chase_Boss001_Shots", "ChaseUI4c_Hud"]}}, {"class": "mbChaseEnemyWatch", "fields": {"m_HoldBossSpecial": true, "m_BossHp": 3000, "m_Seed": 1234, "m_BossDefence": 120}}]'

# No touches: the rider keeps its lane; the watch lands the weapon's hits.
: >"$work/input.jsonl"

home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"
start_world_servers "$home" ", \"chase_goal\": 2, \"chase_mission\": \"mission0003\", \"chase_capture_dir\": \"$shots\""
"$player" --headless --home="$home" --bundle="$bundle" --frames 9000 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
sleep 0.3
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"

said() { sed -n 's/^mbMissionStartDriver: \(.*\) at [0-9.]*$/\1/p' "$work/run.out"; }
saw() { sed -n 's/^mbChaseEnemyWatch: \(.*\) at [0-9.]*$/\1/p' "$work/run.out"; }

said | grep -q "^mission 1001 started" || fail "the mission did not start: $(said | head -n 1)"
grep -q '^mbGameManager: level Chase loaded at' "$work/run.out" || fail "Chase was not loaded"
# Only the mission start at the game server: nothing during the stage.
[ "$(cut -d' ' -f1 "$work/game.log" | sort -u)" = "/start_mission" ] ||
    fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"
grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
    fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"

# The entry table's five enemies enter in its order, each at its distance ahead of the player (20 + target[0])
# and lane, with its type's hit points from the stage parameters.
entered=$(saw | sed -n 's/^enemy \(enemy00[0-9_]*\) entered \(.*\)$/\1 \2/p' | head -n 5)
expected="enemy001_01 x 0.00 z 50.00 hp 300
enemy001_02 x -2.00 z 45.00 hp 300
enemy002_01 x 0.00 z 40.00 hp 400
enemy003_01 x 0.00 z 40.00 hp 250
enemy003_02 x -1.00 z 45.00 hp 250"
[ "$entered" = "$expected" ] || fail "the entries: $(echo "$entered" | tr '\n' ';')"
# They attack: the thunder balls of both kinds of 001, the wheel of thunder of 002, the ram of 003's first pattern
# and the ball of its second.
for line in "shot cChaseBulletE0011 by enemy001_01" "shot cChaseBulletE0011 by enemy001_02" \
    "shot cChaseBulletE0011 by enemy003_02" \
    "enemy enemy002_01 attacks with Eff_ne001_002_WheelThunder_00(Clone)" "enemy enemy003_01 attacks with its body"; do
    saw | grep -qx "$line" || fail "not seen: $line"
done
# 003's second pattern fires its one ball as its counted pause ends (its step 12, the pause, then the next move).
saw | awk '/^enemy enemy003_02 step 12 / { paused = 1 } /^shot cChaseBulletE0011 by enemy003_02$/ { if (paused) ok = 1; exit }
           END { exit !ok }' || fail "003's second pattern fired no ball from its pause: $(saw | grep 'enemy003_02' | head -n 8 | tr '\n' ';')"
# Each dies to the player's weapon (hits through the collision dispatch, each with its hit flash), counted once.
for name in enemy001_01 enemy001_02 enemy002_01 enemy003_01 enemy003_02; do
    [ "$(saw | grep -m1 "^enemy $name dead by")" = "enemy $name dead by weapon" ] || fail "$name did not die to the weapon"
done
saw | grep -qx "shot cChaseBulletH001" || fail "no hit flash"
saw | grep -qx "kills 5" || fail "the kill count: $(saw | grep '^kills' | tr '\n' ' ')"
# The count only rises, and ends at the number of deaths the run saw.
saw | awk '/^kills / { if ($2 <= last) exit 1; last = $2 } / dead by / { deaths++ } END { exit !(last == deaths) }' ||
    fail "the kill count: $(saw | grep '^kills' | tr '\n' ' ') for $(saw | grep -c ' dead by ') deaths"

# The start reply's enemy rows (by enemy type) give each type's kill its gauge points; with the HUD loaded every
# glowtide particle flies to the limit gauge, and the gauge's energy only rises, past the five kills' points.
said | grep -qx "enemy records 3" || fail "the start's enemy rows: $(said | grep '^enemy records')"
for pair in enemy001_01:20.00 enemy001_02:20.00 enemy002_01:30.00 enemy003_01:25.00 enemy003_02:25.00; do
    name=${pair%%:*}
    [ "$(saw | grep -m1 "^enemy $name limit points")" = "enemy $name limit points ${pair##*:}" ] ||
        fail "the gauge points of $name: $(saw | grep -m1 "^enemy $name limit points")"
done
saw | grep -q '^glowtide [1-9][0-9]*, ' || fail "no glowtide"
saw | awk -F'[ ,]+' '/^glowtide / { if ($2 != $3) exit 1 }' ||
    fail "glowtide with no gauge to fly to: $(saw | grep '^glowtide' | head -n 3 | tr '\n' ';')"
said | awk '/^energy [0-9]+$/ { if ($2 < last) exit 1; last = $2 } END { exit !(last >= 120) }' ||
    fail "the limit gauge's energy: $(said | grep '^energy [0-9]*$' | tr '\n' ' ')"

# Boss 001: the attacks its table picks (far A and B, near A, B and C), its guides, its hit points falling on its
# gauge, its death and fade; then one duel.
for action in ACTION_ATTACK_A ACTION_ATTACK_B ACTION_NEAR_ATTACK_A ACTION_NEAR_ATTACK_B ACTION_NEAR_ATTACK_C; do
    saw | grep -qx "boss action $action" || fail "boss 001 did not run $action"
done
saw | grep -q '^boss guides [1-9]' || fail "no guide was shown"
saw | sed -n 's/^boss hp \([0-9]*\) gauge \([0-9.]*\)$/\1 \2/p' |
    awk 'BEGIN { last = 3001 } { if ($1 > last || ($1 / 3000 - $2) > 0.006 || ($2 - $1 / 3000) > 0.006) { print; exit 1 } last = $1 }
         END { if (last != 0) exit 1 }' || fail "the boss's hit points and gauge"
for line in "boss dead" "boss fades out"; do
    saw | grep -qx "$line" || fail "not seen: $line"
done
said | grep -q '^duel booked [56]$' || fail "the win's duel: $(said | grep 'duel booked' | tr '\n' ' ')"
[ "$(grep -c '^mbGameManager: level Duel loaded at' "$work/run.out")" -eq 1 ] || fail "Duel was not loaded once"

# The frames: a volley, and the boss's death. The stage's opening fades in on real time, which moves the course
# against the run's events by a few frames from run to run: hence a margin of 10 % of the pixels (a view that
# moved, a course or a model not drawn still fail).
for shot in volley:10 boss-death:10; do
    name=${shot%%:*}
    [ -f "$shots/$name.png" ] || fail "no frame $name"
    if [ "${ENEMY_FLOW_UPDATE:-0}" = 1 ]; then
        cp "$shots/$name.png" "$here/reference/$name.png"
    fi
    "$framecheck" "$shots/$name.png" "$here/reference/$name.png" "${shot##*:}" || fail "the frame $name"
done
echo "enemy flow: five enemies and boss 001 to the duel"
