#!/bin/sh
# Every mission a new player can open, ridden untouched from boot on the built world, headless against the asset
# server and the test game server on loopback: a new player's login, the mission list (the chapters and the convoy
# chapter) or the boss-defeat event's banner, the mission, Ready, the free supporter, Ride out, and no chase input.
# Each chase must end, and end the way its goal says a ride without input ends: won at its goal line (a time-limit
# or arrival goal), lost at its time limit (the enemy and boss goals, each at its own stage's limit), lost when the
# escorted vehicle is brought down by its attackers (the convoys) or when the rider's hit points run out. No run may log a
# line of a broken stage or of missing content, nor fetch a file the server does not have.
# One run per chapter (TAVRO_TEST_PART chapter1 to chapter4, convoy, event): each plays its missions one after
# another. The sixth chapter's missions are FieldMissionTest's (each up to its enemies' attacks or its boss's duel).
#   MissionSweepTest.sh <player> <contentbuilder> <assetserver> <gameserver> <content> <work>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$5
work=$6
here=$(cd "$(dirname "$0")" && pwd)
scenario="mission sweep"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

# Rides mission NAME (chapter CHAPTER's MISSION, or the event's: CHAPTER e9 or e10) untouched for 18000 frames and
# checks its goal and its end: "won" (the stage handed over as won and the mission ended on the server), "time
# LIMIT" (lost at the stage's time limit of LIMIT seconds), "escort" (lost with the escorted vehicle at 0 hit
# points), "duel" (lost in a boss's attack duel) or "down" (lost with the rider at 0).
#   ride NAME CHAPTER MISSION GOAL END [LIMIT]
ride() {
    scenario="mission sweep: $1"
    home="$work/home-$1"
    rm -rf "$home" && mkdir -p "$home"
    {
        new_player_login
        case $2 in
        e*) event_road "${2#e}" "$3" ;;
        *) mission_road "$3" "$2" ;;
        esac
    } >"$work/input-$1.jsonl"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames 18000 --input="$work/input-$1.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$1.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    grep -q "^cMakeMap: race starts, goal $4, " "$work/run.out" ||
        fail "not the $4 goal: $(grep -m1 'race starts' "$work/run.out")"
    case $2 in
    e*) ;;
    5) outline_is_the_ride $((50010030 + $3)) "$4" ;;
    *) outline_is_the_ride $((50010000 + ($2 - 1) * 5 + $3)) "$4" ;;
    esac
    clean_run
    bad=$(grep -m1 'not found' "$work/run.out")
    [ -z "$bad" ] || fail "missing content: $bad"
    # The chase's last hand-over (a boss's own attacks hand over to the duel and come back: scene 3) ends it.
    last=$(grep '^cMakeMap: to the duel, scene ' "$work/run.out" | tail -n 1)
    scene=$(echo "$last" | sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), .*/\1/p')
    time=$(echo "$last" | sed -n 's/.*, chase time \([0-9.]*\), .*/\1/p')
    case $5 in
    won)
        [ "$scene" = 6 ] || fail "not won: ${last:-the chase never ended}"
        grep -q '^/end_mission http=200 result=0$' "$work/game.log" || fail "no mission end on the server"
        ;;
    time)
        [ "$scene" = 4 ] || fail "not lost: ${last:-the chase never ended}"
        awk -v t="$time" -v l="$6" 'BEGIN { exit !(t >= l && t < l + 0.5) }' ||
            fail "not lost at the time limit $6: $last"
        ;;
    escort)
        case "$last" in *"scene 4, "*", boss hp 0") ;; *) fail "not lost with the escort: ${last:-never ended}" ;; esac ;;
    duel)
        [ "$scene" = 3 ] && sed -n "/^cMakeMap: to the duel, scene 3, chase time $time,/,\$p" "$work/run.out" |
            grep -q '^cDuelLoseView: lose ' || fail "not lost in the boss's attack duel: ${last:-never ended}" ;;
    down)
        case "$last" in *"scene 4, "*", player hp 0, "*) ;; *) fail "not lost with the rider down: ${last:-never ended}" ;; esac ;;
    esac
}

if part chapter1; then
    ride harbour1 1 1 TIMELIMIT won
    ride harbour2 1 2 ENEMY time 30
    ride harbour3 1 3 BOSS time 180
    ride harbour4 1 4 ENEMY time 150
    ride harbour5 1 5 ARRIVAL won
fi
if part chapter2; then
    for m in 1 2 3 5; do ride dust$m 2 $m BOSS time 180; done
    # The mixed stage's enemies wear the untouched rider down before its limit: at 208 of its 900, 124.7 s in, the
    # boss's attack duel (its guard not tapped) finishes it.
    ride dust4 2 4 BOSS duel
fi
if part chapter3; then
    for m in 1 2 3; do ride canyon$m 3 $m BOSS time 180; done
    ride canyon4 3 4 CONVOY escort
    # The casters wear the untouched rider down to 350 of its 900 by the limit: the stage is lost at its time limit.
    ride canyon5 3 5 ENEMY time 150
fi
if part chapter4; then
    for m in 1 2 3 4 5; do ride iron$m 4 $m BOSS time 180; done
fi
if part convoy; then
    ride convoy1 5 1 CONVOY escort
    ride convoy2 5 2 CONVOY escort
fi
if part event; then
    for e in 9 10; do
        ride event$e-1 e$e 1 TIMELIMIT won
        ride event$e-2 e$e 2 ENEMY time 30
    done
fi

echo "mission sweep: every mission ridden untouched ends as its goal says"
