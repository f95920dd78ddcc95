#!/bin/sh
# The limit gauge after the special, on the road a person takes: road a of scripts/playthrough.sh up to Harbour 3's
# chase and the touch on the boss gauge's prompt that fires the special (its steps are taken from the script itself),
# headless on the built world against the asset server and the test game server on loopback. The special's three prompts
# are played as a new player plays them: one tapped early (Good), two let go (Miss), which leaves the boss about half
# its hit points. Back in the chase the rider rides on (one touch takes it to the left lane after the boss's second
# special) while the limit button is touched once a second: the lanes' energy fills the gauge again (a second special is
# to be had) and each full gauge fires the limit burst, whose effect enters and strikes the boss ahead, until the boss
# falls and the mission is won, by play, inside its time limit. What happens is read from the game's own log lines;
# frames are held against references.
#   LimitGaugeRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#   Set LIMIT_GAUGE_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
playthrough="$here/../../../scripts/playthrough.sh"
scenario="the limit gauge after the special"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
shots="$work/shots"
home="$work/home"
mkdir -p "$shots" "$home"

# The road's own steps: everything of the playthrough script before its roads, then the steps of road a from the
# title to the touch that fires the special (step_boss_chase, about frame 9778 at the prompt; `late` is its own).
road="$work/road.sh"
sed -n '1,/^road_a() {/p' "$playthrough" | sed '$d' >"$road" || fail "the playthrough script"
cat >>"$road" <<'EOF'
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
# The special's duel (from about 9806): the first prompt tapped 0.39 s in, too early for a perfect one; the other two
# not tapped.
tap 20 284 160
at=$((10138 + late))
# Back in the chase: the limit button (the round gauge at the top right) touched once a second; a touch below a full
# level does nothing.
m=0
while [ $m -le "$FRAME_BURST" ]; do
    tap $m 524 43
    # Back in the chase after the boss's second special the rider takes the left lane, whose pick-ups fill the gauge
    # for the last burst (riding on in the middle lane it fills only after a third special, at the time limit).
    [ $m -eq 6900 ] && tap 6920 150 230
    m=$((m + 60))
done
at=$((10138 + late + FRAME_BURST))
shot burst
at=$((10138 + late + FRAME_WON))
shot won
printf '# end frame %d\n' "$at"
EOF
# The gauge fills again from the lanes' energy of each chase the road comes back to (a lap's pick-ups, once taken,
# stay gone): its first burst at chase time 56.9, as the chase comes back from the boss's special (the boss standing
# its distance offset further), takes the boss to 525; the second, after the boss's next special and the left lane's
# pick-ups, brings it down at 124.2 (the touches take those duels' guard prompts too early). The burst's frame is 14
# frames after the touch that fires the last one (7260), before the win's white fades in; the won frame shows the
# duel's result.
FRAME_BURST=7274 FRAME_WON=7408 sh "$road" --shots="$shots" >"$work/input.jsonl" || fail "the road's input"
end=$(sed -n 's/^# end frame //p' "$work/input.jsonl")
start_world_servers "$home"
"$player" --headless --home="$home" --bundle="$bundle" --frames $((end + 60)) --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"

bad=$(grep -v '^SQLiteAsync : ' "$work/run.out" |
    grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'Exception' -e 'not found' -e 'nothing entered')
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 3 | tr '\n' '|')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# Harbour 3's chase (the second chase of the road) from the special on.
after=$(sed -n '/^cMakeMap: to the duel, scene 2, /,$p' "$work/run.out")
[ -n "$after" ] || fail "no special: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')"
[ "$(echo "$after" | sed -n 's/^cQuickTimeActionTap: //p' | tr '\n' ';')" = \
  "tapped at 0.39 of 1.50 s, Good;not tapped, Miss;not tapped, Miss;" ] ||
    fail "the prompts: $(echo "$after" | grep '^cQuickTimeActionTap' | tr '\n' ';')"
# The special spends the gauge, and back in the chase it fills again: a second special is to be had.
echo "$after" | sed -n '/^mbGameManager: level Chase loaded/,$p' | grep -q '^cMakeMap: limit level 1, ' ||
    fail "the gauge never filled again: $(grep 'limit level' "$work/run.out" | tr '\n' ';')"
# Each full gauge the limit button fires a burst: its effect enters, strikes the boss (its hit points fall on the
# burst's frame) and the boss's hit points come down to 0.
echo "$after" | grep -A8 '^cMakeMap: shot cChaseLimitBurst003$' | grep -q '^cMakeMap: boss hp ' ||
    fail "no burst struck the boss: $(echo "$after" | grep -e 'boss hp' -e LimitBurst | tr '\n' ';')"
echo "$after" | grep -q '^cMakeMap: boss hp 0$' || fail "the boss stood: $(grep 'boss hp' "$work/run.out" | tr '\n' ';')"
# Won inside the time limit: the win's hand-over (scene 6) with the boss down, and the mission's end at the server.
won=$(echo "$after" | sed -n 's/^cMakeMap: to the duel, scene 6, chase time \([0-9.]*\), .*, boss hp 0$/\1/p')
[ -n "$won" ] || fail "not won: $(echo "$after" | grep 'to the duel' | tr '\n' ';')"
awk -v t="$won" 'BEGIN { exit !(t < 180) }' || fail "won after the time limit, at $won s"
[ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tail -n +2 | grep -c '^/start_mission$')" -eq 1 ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '^/end_mission ' "$work/game.log" || fail "no /end_mission: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"

# The frames: the road as the last burst brings the boss down (the win clears the burst's light with every other
# projectile, and the boss fades out white) and the won duel.
for name in 23-burst 24-won; do
    [ -f "$shots/$name.png" ] || fail "no frame $name"
    [ "${LIMIT_GAUGE_UPDATE:-0}" = 1 ] && cp "$shots/$name.png" "$here/reference/limit-gauge-$name.png"
    "$framecheck" "$shots/$name.png" "$here/reference/limit-gauge-$name.png" 10 || fail "the frame $name"
done
echo "limit gauge: after the special the gauge filled again, its bursts entered and struck, the boss fell by play"
