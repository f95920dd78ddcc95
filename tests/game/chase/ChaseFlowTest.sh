#!/bin/sh
# A mission's chase on the built world, headless: the game's content with a first level that starts the mission
# (mbMissionStartDriver: "/start_mission" to the test game server, the mission flow's hand-over, the chase bundles
# from the asset server, all on loopback), then "Chase" runs from one input file. What the stage does is read from
# the driver's lines in the engine log, the servers' request logs and two captured frames held against reference
# pictures. One run per goal: TIMELIMIT (30 s from the stage parameters) and ARRIVAL (the goal line).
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

# The world: the game's content, its first level without the boot's entry and with the driver (the chase's bundles
# are named there, as the mission flow's access table would give them).
build_driver_world "$builder" "$content" MissionStart '[{"class": "mbMissionStartDriver", "fields": {"m_Bundles": ["Sound_Se", "Chase_Road", "Chase_m001", "Chase_Common"]}}]'

# Swipes up (finger 0, 80 points in 2 frames) every 90 frames: the stage starts after downloads that take real time
# while frames take none, so some land before the race and the rest in it.
: >"$work/input.jsonl"
frame=300
while [ $frame -le 3000 ]; do
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": 284, "y": 240}\n' $frame >>"$work/input.jsonl"
    printf '{"frame": %d, "type": "touch", "phase": "moved", "x": 284, "y": 200}\n' $((frame + 1)) >>"$work/input.jsonl"
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": 284, "y": 160}\n' $((frame + 2)) >>"$work/input.jsonl"
    frame=$((frame + 90))
done


# One run: NAME, goal number, mission table, frames.
run_chase() {
    name=$1
    home="$work/home-$name"
    shots="$work/shots-$name"
    rm -rf "$home" "$shots" && mkdir -p "$home" "$shots"
    start_world_servers "$home" ", \"chase_goal\": $2, \"chase_mission\": \"$3\", \"chase_capture_dir\": \"$shots\""
    rm -f "$work/sound-$name.wav"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$4" --input="$work/input.jsonl" \
        --audio-wav="$work/sound-$name.wav" \
        >"$work/run.out" 2>&1
    status=$?
    sleep 0.3
    stop_servers
    cp "$work/run.out" "$work/run-$name.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
}
# The driver's lines (without their game time).
said() { sed -n 's/^mbMissionStartDriver: \(.*\) at [0-9.]*$/\1/p' "$work/run.out"; }
# The game time of the driver's first line matching PATTERN.
said_at() { sed -n "s/^mbMissionStartDriver: $1 at \([0-9.]*\)$/\1/p" "$work/run.out" | head -n 1; }
duel_loads() { grep -c '^mbGameManager: level Duel loaded at' "$work/run.out"; }

# What every run shows: the mission started, the ring, the rail clips at the course speed, pieces re-linked ahead,
# energy placed, a latched jump, and only the mission start at the game server. The time-limit run, which passes
# the tunnel part and comes round again, also shows energy taken and the tunnel's switch.
common_checks() {
    said | grep -q "^mission 1001 started with 2 rare drops$" || fail "the mission did not start: $(said | head -n 1)"
    grep -q '^mbGameManager: level Chase loaded at' "$work/run.out" || fail "Chase was not loaded"
    said | grep -q "^ring of 10 pieces, 9 joints meet$" || fail "the ring: $(said | grep ring)"
    said | grep -q "^energy placed [1-9]" || fail "no energy was placed: $(said | grep placed)"
    # Every clip is the piece's own, played at the course speed.
    said | grep '^piece [0-9]* kind' | awk '{ if ($6 != "clip" $4 || ($8 - $11) > 1e-3 || ($11 - $8) > 1e-3) bad = $0 }
                                END { if (bad != "") { print bad; exit 1 } }' || fail "a rail clip"
    said | grep -q '^piece [0-9]* re-linked, joint gap 0.0000' || fail "no piece was re-linked behind the player"
    said | grep '^piece [0-9]* re-linked' | awk '$6 > 1e-4 { exit 1 }' || fail "a re-linked piece does not meet"
    said | grep -q '^jump latched$' || fail "no swipe latched a jump"
    [ "$(cut -d' ' -f1 "$work/game.log" | sort -u)" = "/start_mission" ] ||
        fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"
    # The client's tables come with the master database the boot downloads; a driven start has none, so the reply's
    # table writes are refused (logged by the database layer) and the mission goes on.
    grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
        fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"
    return 0
}
frames_match() {
    for shot in chase-2s chase-20s; do
        [ -f "$shots/$shot.png" ] || fail "no frame $shot"
        if [ "${CHASE_FLOW_UPDATE:-0}" = 1 ]; then
            cp "$shots/$shot.png" "$here/reference/$1-$shot.png"
        fi
        "$framecheck" "$shots/$shot.png" "$here/reference/$1-$shot.png" || fail "the frame $shot"
    done
}

scenario="time limit"
# The stage of mission0002 has no goal line (a time mission that reaches one wins there).
run_chase timelimit 6 mission0002 4800
common_checks
said | grep -q '^lap 1$' || fail "no lap was counted"
# The player's bodies take energy on the course: the count rises and the pick-up sound plays.
said | grep -q '^energy [1-9]' || fail "no energy was picked up: $(said | grep '^energy' | tr '\n' ' ')"
said | grep -q '^sound get_energy plays$' || fail "the pick-up sound did not play"
# ... and is heard on the offline output (its 880 Hz tone is no other sound's).
"$tonecheck" "$work/sound-timelimit.wav" 880 || fail "the pick-up sound is not on the offline output"
# Through the tunnel part: its marks switch the tunnel in and out, with the setting's lights and the tunnel loop.
for line in "tunnel in" "tunnel lights on" "tunnel loop plays" "sound se_tunnel_loop plays" "tunnel out" \
    "tunnel lights off" "tunnel loop stops"; do
    said | grep -qx "$line" || fail "not seen: $line"
done
[ "$(said | grep -n -x -e 'tunnel in' -e 'tunnel out' | cut -d: -f2 | tr '\n' ' ')" = "tunnel in tunnel out " ] ||
    fail "the tunnel: $(said | grep '^tunnel' | tr '\n' ' ')"
# Nothing ends at 30.0 s; past it the stage closes and books one losing duel.
closing=$(said | sed -n 's/^race CLOSING, chase time \(.*\)$/\1/p')
[ -n "$closing" ] || fail "the stage did not close"
awk -v t="$closing" 'BEGIN { exit !(t > 30.0 && t < 30.2) }' || fail "closed at chase time $closing"
said | grep -q '^duel booked 4$' || fail "the duel booked: $(said | grep 'duel booked' | tr '\n' ' ')"
[ "$(duel_loads)" -eq 1 ] || fail "Duel loaded $(duel_loads) times"
frames_match timelimit

scenario="arrival"
run_chase arrival 5 mission0001 4800
common_checks
said | grep -q '^race CLOSING' || fail "the goal line did not close the stage"
said | grep -q '^duel booked [56]$' || fail "the win's duel: $(said | grep 'duel booked' | tr '\n' ' ')"
[ "$(duel_loads)" -eq 1 ] || fail "Duel loaded $(duel_loads) times"

echo "chase flow: both goals ran to their duel"
