#!/bin/sh
# The enemies' mixed stages on the road a person takes, headless on the built world against the asset server and the
# test game server on loopback: a new player's login, home, missions, the second chapter, Dust Valley 4, Ready, the
# free supporter, Ride out, the opening duel and the chase. Its stage fields boss 001 ahead and, one after another,
# the gunship 004, the searchlight 011, the flying bomb 014, the slasher 017, a swarm of three 024 riders striking
# beside the boss and the bike rider 027. Glass Canyon 5 (the third chapter's fifth mission) fields, with no boss,
# the fire beast 028, the winged caster 029, the bomb 030, the thunder pair 032, the tornado bomb 033, the rushing
# rider 044 and the fire beast 046. Ridden untouched in the middle lane, the rider meets each of them.
# What happens is read from the game's own log lines and the servers' logs; frames are held against references.
#   EnemyMissionTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#   Set ENEMY_MISSION_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
#   Set ENEMY_MISSION_FRAMES=N to play N frames and stop after the run (to look at a longer ride); the frames are
#   captured every ENEMY_MISSION_EVERY (150) from ENEMY_MISSION_FROM (4950).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="enemy missions"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

# The road to a mission's Ride out (frame 4450): the chapter's row (the chapters come largest id first: the sixth
# chapter is the list's first row, the convoy chapter 5 its second; the second is the second row from the end and the
# third the third once the list is dragged there), then the mission: its missions come largest id first, 5 at the top, 4 the second row (the
# convoy chapter's second and first).
ride_out() { # CHAPTER MISSION
    new_player_login
    tap 2350 256 300
    close_explanation 2500
    tap 2600 284 75
    case $1 in
    5) tap 3000 284 160 ;;
    3) drag 2800 284 220 284 40 && tap 3000 284 140 ;;
    2) drag 2800 284 220 284 40 && tap 3000 284 192 ;;
    esac
    case $2 in
    5) tap 3500 284 106 ;;
    4) tap 3500 284 158 ;;
    esac
    tap 3850 434 230
    tap 4200 184 85
    tap 4450 444 235
}
frames_match() { # FRAME...
    for name in "$@"; do frame_matches ENEMY_MISSION_UPDATE 70 "$name"; done
}
# Plays NAME's input file for FRAMES frames against fresh servers.
play() { # NAME FRAMES
    home="$work/home-$1"
    rm -rf "$home" && mkdir -p "$home"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$2" --input="$work/input-$1.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$1.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    bad=$(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'Exception')
    [ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 3 | tr '\n' '|')"
    grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"
    # The server hears the start of the mission and nothing during the stage.
    [ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tr '\n' ' ')" = "/start_mission " ] ||
        fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
    grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"
}

entered() { sed -n 's/^cMakeMap: enemy \([A-Za-z0-9_]*\)\((Clone)\)\{0,1\} entered .*/\1/p' "$1" | tr '\n' ' '; }
# The lines of the run up to the end of the course's first round.
first_round() { sed -n '1,/^cMakeMap: round of the course done/p' "$work/run.out"; }

# Dust Valley 4: the searchlight's light sweeps the road (about frames 5160 to 5290) and the swarm rides in the three
# lanes around the boss (about frames 5950 to 6060, before the tunnel).
if part mixed; then
    scenario="the mixed stage on Dust Valley 4"
    shots="$work/shots-mixed" && mkdir -p "$shots"
    frames=${ENEMY_MISSION_FRAMES:-6058}
    {
        ride_out 2 4
        capture 5238 mixed-searchlight
        capture 6008 mixed-swarm
        if [ -n "${ENEMY_MISSION_FRAMES:-}" ]; then
            f=${ENEMY_MISSION_FROM:-4950}
            while [ $f -lt "$frames" ]; do capture $f "at-$f"; f=$((f + ${ENEMY_MISSION_EVERY:-150})); done
        fi
    } >"$work/input-mixed.jsonl"
    play mixed "$frames"
    [ "$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')" = \
      "QRT_Title QRT_MainMenu Duel Chase " ] || fail "the scenes: $(grep 'level .* loaded' "$work/run.out" | tr '\n' ';')"
    grep -q '^cMakeMap: race starts, goal BOSS' "$work/run.out" || fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
    # No bundle beyond the chase's own: the stage's types and boss 001 are in Chase_Enemy and Chase_Boss001.
    grep -q '^cMissionStartBridge: mission .* brings bundle' "$work/run.out" &&
        fail "the mission brought $(grep -m1 'brings bundle' "$work/run.out")"
    # Every type of the stage enters from the mission's entry table, in the course's order: the swarm's three riders
    # together; its riders strike beside the boss (their shots), the gunship lays its marks, the bomb its blast.
    got=$(first_round | entered /dev/stdin)
    [ "$got" = "ENEMY_004_01 enemy011_01 enemy014_01 enemy017_01 enemy024 enemy024 enemy024 enemy027_01 " ] ||
        fail "the entries of the first round: $got"
    for shot in cChaseBulletE0041 cChaseBulletE0142 cChaseBulletE0245; do
        first_round | grep -q "^cMakeMap: shot $shot$" || fail "no $shot in the first round"
    done
    # Each type takes its defence from the start reply's enemy rows (its stage's defence there).
    got=$(first_round | sed -n 's/^cMakeMap: enemy \([A-Za-z0-9_]*\)\((Clone)\)\{0,1\} entered .* defence \([0-9-]*\)$/\1 \3/p' |
        tr '\n' ' ')
    [ "$got" = "ENEMY_004_01 10 enemy011_01 6 enemy014_01 4 enemy017_01 12 enemy024 10 enemy024 10 enemy024 10 enemy027_01 9 " ] ||
        fail "the entries' defence: $got"
    [ "${ENEMY_MISSION_UPDATE:-0}" = 1 ] || [ -z "${ENEMY_MISSION_FRAMES:-}" ] || exit 0
    # The frames: the race starts after downloads that take real time while frames take none, so the margin holds
    # the view whole rather than every pixel.
    frames_match mixed-searchlight mixed-swarm
fi

# Glass Canyon 5: the thunder pair's line across the road at the rider (about frames 5120 to 5170) and the tornado
# beside the rider (about frames 5210 to 5340).
if part casters; then
    scenario="the casters' mixed stage on Glass Canyon 5"
    shots="$work/shots-casters" && mkdir -p "$shots"
    frames=${ENEMY_MISSION_FRAMES:-5500}
    {
        ride_out 3 5
        capture 5150 casters-thunder
        capture 5250 casters-tornado
        if [ -n "${ENEMY_MISSION_FRAMES:-}" ]; then
            f=${ENEMY_MISSION_FROM:-4950}
            while [ $f -lt "$frames" ]; do capture $f "at-$f"; f=$((f + ${ENEMY_MISSION_EVERY:-150})); done
        fi
    } >"$work/input-casters.jsonl"
    play casters "$frames"
    # A mission with an enemy goal and no opening duel.
    [ "$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')" = \
      "QRT_Title QRT_MainMenu Chase " ] || fail "the scenes: $(grep 'level .* loaded' "$work/run.out" | tr '\n' ';')"
    grep -q '^cMakeMap: race starts, goal ENEMY' "$work/run.out" || fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
    grep -q '^cMissionStartBridge: mission .* brings bundle' "$work/run.out" &&
        fail "the mission brought $(grep -m1 'brings bundle' "$work/run.out")"
    # Every type enters in the course's order, the thunder pair's partner with it; the fire beast's claws, the bomb's
    # blast, the pair's notice and thunder line, the tornado and the beast's three fireballs are fired.
    got=$(first_round | entered /dev/stdin)
    [ "$got" = "enemy028_03 enemy029_02 enemy030_01 enemy032_02 enemy032_02 enemy033_01 enemy044_01 enemy046_02 " ] ||
        fail "the entries of the first round: $got"
    for shot in cChaseBulletE0281 cChaseBulletE0303 cChaseBulletE0326 cChaseBulletE0324 cChaseBulletE0333; do
        first_round | grep -q "^cMakeMap: shot $shot$" || fail "no $shot in the first round"
    done
    [ "$(first_round | grep -c '^cMakeMap: shot cChaseBulletE0461$')" -eq 3 ] || fail "the fireballs of 046"
    [ "${ENEMY_MISSION_UPDATE:-0}" = 1 ] || [ -z "${ENEMY_MISSION_FRAMES:-}" ] || exit 0
    frames_match casters-thunder casters-tornado
fi

# A convoy's attackers: the swarms' riders 024 (five at most alive at once) and the bursts of their grenades that hit
# the vehicle, each for one hit point (the world's start reply gives no enemy attack rows): left alone, they bring it
# down before it reaches the stage's fence.
convoy_attackers() {
    got=$(entered "$work/run.out")
    [ "$got" = "enemy024 enemy024 enemy024 enemy024 enemy024 " ] || fail "the attackers: $got"
    got=$(sed -n 's/^cBossBehaviour: hit by \([A-Z0-9_]*\) for 1$/\1/p' "$work/run.out" | sort -u | tr '\n' ' ')
    [ "$got" = "ENEMY_024_ATTACK4 " ] || fail "the vehicle's hits: $got"
}

# Glass Canyon 4: the convoy. Its access row brings the escorts' bundle, whose stage puts escort 001 on the course as
# the stage's guarded vehicle: it keeps station ahead of the rider (the moves of its behaviour table) and is bombed
# by the swarms of riders 024 that ride between it and the rider, one hit point a burst of its six: it smokes in three
# levels as they go, crashes at 0 before the goal line and the stage is lost. The rider, who strikes nothing, keeps to the left lane from frame 5100 to see it; frames of the vehicle
# ahead, of its smoke and of its crash (the frames between the lethal hit and the lose scene).
if part convoy; then
    scenario="the convoy on Glass Canyon 4"
    shots="$work/shots-convoy" && mkdir -p "$shots"
    frames=${ENEMY_MISSION_FRAMES:-5900}
    {
        ride_out 3 4
        capture 4900 convoy-ahead
        chase_left 5100 60
        capture 5200 convoy-smoke
        # The stage is left within a few frames of the lethal hit, as soon as the lose scene is loaded: every frame
        # around it is taken (the crash comes some 25 frames into them; each picture is a frame drawn and written, so
        # not many more), and the chase's last one is the crash.
        f=5490
        while [ $f -le 5560 ]; do capture $f "crash-$f"; f=$((f + 1)); done
        if [ -n "${ENEMY_MISSION_FRAMES:-}" ]; then
            f=${ENEMY_MISSION_FROM:-4950}
            while [ $f -lt "$frames" ]; do capture $f "at-$f"; f=$((f + ${ENEMY_MISSION_EVERY:-150})); done
        fi
    } >"$work/input-convoy.jsonl"
    play convoy "$frames"
    # The lost convoy ends in the duel level's lose view.
    [ "$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')" = \
      "QRT_Title QRT_MainMenu Chase Duel " ] || fail "the scenes: $(grep 'level .* loaded' "$work/run.out" | tr '\n' ';')"
    brought=$(sed -n 's/^cMissionStartBridge: mission \([a-z0-9]*\) brings bundle \(.*\)$/\1 \2/p' "$work/run.out" | tr '\n' ';')
    [ "$brought" = "mission0014 Chase_Escort;" ] || fail "the mission's bundles: $brought"
    grep "\"name\":\"$(manifest_field Chase_Escort md5)\"" "$work/assets.jsonl" | grep -q '"status":200' ||
        fail "the bundle Chase_Escort was not fetched"
    grep -q '^cMakeMap: race starts, goal CONVOY' "$work/run.out" || fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
    # The escort is the stage's guarded vehicle with the mission's hit points; it moves by its table's moves only
    # and no enemy of the type stage of that file number enters: only the convoy's swarms of riders 024.
    grep -q '^cMissionStartBridge: player hp 900, boss hp 6$' "$work/run.out" || fail "the hit points"
    actions=$(sed -n 's/^cMakeMap: boss action //p' "$work/run.out" | sort -u | tr '\n' ' ')
    case "$actions" in *ACTION_MOVE_A*) ;; *) fail "the escort's moves: $actions" ;; esac
    echo "$actions" | grep -q 'ATTACK' && fail "the escort attacked: $actions"
    convoy_attackers
    # Each burst costs the vehicle one hit point, a second apart at least; the smoke follows the ratio
    # (none from 0.7 up, then levels 1, 2 and 3), the last hit starts its death and the stage is lost on it; the
    # rider is not hurt by the vehicle's hits.
    got=$(sed -n 's/^cMakeMap: boss hp //p' "$work/run.out" | tr '\n' ' ')
    [ "$got" = "5 4 3 2 1 0 " ] || fail "the escort's hit points: $got"
    got=$(sed -n 's/^cChaseEscort001: smoke level \(-\{0,1\}[0-9]\) at hp \([0-9]*\) of 6$/\1@\2/p' "$work/run.out" | tr '\n' ' ')
    [ "$got" = "-1@5 1@4 2@2 3@0 " ] || fail "the smoke levels: $got"
    sed -n '/^cMakeMap: boss hp 1$/,$p' "$work/run.out" | grep -q '^cMakeMap: boss action ACTION_DEAD$' ||
        fail "no death action at the lethal hit"
    grep -q '^cMakeMap: to the duel, scene 4, chase time [0-9.]*, player hp 900, boss hp 0$' "$work/run.out" ||
        fail "the stage's end: $(grep '^cMakeMap: to the duel' "$work/run.out")"
    # The crash: the chase's last frame, the one before the scene change's one-colour frame.
    f=5490
    while [ $f -lt 5560 ] && "$framecheck" "$shots/crash-$((f + 1)).png" "$shots/crash-$((f + 1)).png" >/dev/null 2>&1; do
        f=$((f + 1))
    done
    [ $f -lt 5560 ] || fail "no change of scene between frames 5490 and 5690"
    cp "$shots/crash-$f.png" "$shots/convoy-crash.png"
    [ "${ENEMY_MISSION_UPDATE:-0}" = 1 ] || [ -z "${ENEMY_MISSION_FRAMES:-}" ] || exit 0
    frames_match convoy-ahead convoy-smoke convoy-crash
fi

# The convoy chapter (the list's first row): Convoy Road 1 (its second row) rides stage 202 with the escort bike 002,
# Convoy Road 2 (its first) stage 203 with the second variant of the escort truck 001. The same swarms cost each
# vehicle one of its five hit points a burst: the bike shows them on the enemy gauge, the truck smokes; both
# crash at the fifth, before the goal line, and the stage is lost. Frames of the vehicle ahead, later (the bike's
# gauge nearly empty, the truck smoking) and of the crash.
convoy_chapter() { # NAME MISSION ENTRY-LINE FRAMES LATE-FRAME CRASH-FROM
    scenario="the convoy chapter's $1"
    shots="$work/shots-$1" && mkdir -p "$shots"
    frames=${ENEMY_MISSION_FRAMES:-$4}
    {
        ride_out 5 "$2"
        capture 4900 "$1-ahead"
        chase_left 4950 60
        capture "$5" "$1-late"
        # Every frame around the lethal hit (it comes some 30 to 40 frames after CRASH-FROM): the chase's last one is
        # the crash.
        f=$6
        while [ $f -le $(($6 + 70)) ]; do capture $f "crash-$f"; f=$((f + 1)); done
        f=${ENEMY_MISSION_FROM:-4950}
        while [ -n "${ENEMY_MISSION_FRAMES:-}" ] && [ $f -lt "$frames" ]; do
            capture $f "at-$f"
            f=$((f + ${ENEMY_MISSION_EVERY:-150}))
        done
    } >"$work/input-$1.jsonl"
    play "$1" "$frames"
    [ "$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')" = \
      "QRT_Title QRT_MainMenu Chase Duel " ] || fail "the scenes: $(grep 'level .* loaded' "$work/run.out" | tr '\n' ';')"
    file=mission003$(($2 - 3))
    brought=$(sed -n 's/^cMissionStartBridge: mission \([a-z0-9]*\) brings bundle \(.*\)$/\1 \2/p' "$work/run.out" | tr '\n' ';')
    [ "$brought" = "$file Chase_Escort;" ] || fail "the mission's bundles: $brought"
    grep -q '^cMakeMap: race starts, goal CONVOY' "$work/run.out" || fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
    grep -q '^cMissionStartBridge: player hp 900, boss hp 5$' "$work/run.out" || fail "the hit points"
    grep -q "^$3 on the course" "$work/run.out" || fail "the escort: $(grep -m1 '^cChaseEscort' "$work/run.out")"
    actions=$(sed -n 's/^cMakeMap: boss action //p' "$work/run.out" | sort -u | tr '\n' ' ')
    case "$actions" in *ACTION_MOVE_A*) ;; *) fail "the escort's moves: $actions" ;; esac
    echo "$actions" | grep -q 'ATTACK' && fail "the escort attacked: $actions"
    convoy_attackers
    got=$(sed -n 's/^cMakeMap: boss hp //p' "$work/run.out" | tr '\n' ' ')
    [ "$got" = "4 3 2 1 0 " ] || fail "the escort's hit points: $got"
    sed -n '/^cMakeMap: boss hp 1$/,$p' "$work/run.out" | grep -q '^cMakeMap: boss action ACTION_DEAD$' ||
        fail "no death action at the lethal hit"
    grep -q '^cMakeMap: to the duel, scene 4, chase time [0-9.]*, player hp 900, boss hp 0$' "$work/run.out" ||
        fail "the stage's end: $(grep '^cMakeMap: to the duel' "$work/run.out")"
    # The crash: the chase's last frame, the one before the scene change's one-colour frame.
    f=$6
    while [ $f -lt $(($6 + 70)) ] && "$framecheck" "$shots/crash-$((f + 1)).png" "$shots/crash-$((f + 1)).png" >/dev/null 2>&1; do
        f=$((f + 1))
    done
    [ $f -lt $(($6 + 70)) ] || fail "no change of scene between frames $6 and $(($6 + 70))"
    cp "$shots/crash-$f.png" "$shots/$1-crash.png"
}
if part convoy_bike; then
    convoy_chapter convoy_bike 4 "cChaseEscort002: vehicle002(Clone)" 5400 5150 5180
    # The bike has no smoke; its hits show on the enemy gauge.
    grep -q '^cChaseEscort001: smoke level' "$work/run.out" && fail "the bike smoked"
    [ "${ENEMY_MISSION_UPDATE:-0}" = 1 ] || [ -z "${ENEMY_MISSION_FRAMES:-}" ] || exit 0
    frames_match convoy_bike-ahead convoy_bike-late convoy_bike-crash
fi
if part convoy_variant; then
    convoy_chapter convoy_variant 5 "cChaseEscort001: vehicle001_02(Clone)" 5900 5150 5280
    # The variant's own vehicle (not the first variant's), smoking as its ratio falls: none at 4 of 5, then 1, 2, 3.
    got=$(sed -n 's/^cChaseEscort001: smoke level \(-\{0,1\}[0-9]\) at hp \([0-9]*\) of 5$/\1@\2/p' "$work/run.out" | tr '\n' ' ')
    [ "$got" = "-1@4 1@3 2@1 3@0 " ] || fail "the smoke levels: $got"
    [ "${ENEMY_MISSION_UPDATE:-0}" = 1 ] || [ -z "${ENEMY_MISSION_FRAMES:-}" ] || exit 0
    frames_match convoy_variant-ahead convoy_variant-late convoy_variant-crash
fi

echo "enemy missions: the mission's stage fields its types on the course a person rides"
