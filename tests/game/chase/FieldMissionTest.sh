#!/bin/sh
# The sixth chapter's missions (Proving Grounds: an enemy type or a boss that no other chapter fields, each on
# Harbour 3's course) on the road a person takes, headless on the built world against the asset server and the test
# game server on loopback: a new player's login, home, missions, the sixth chapter (the list's first row), the
# mission (dragged into view), Ready, the free supporter, Ride out and the chase, ridden untouched.
# An enemy mission brings the boss missions' tables alone and enters its type from the type's own stage; the type
# must act (a projectile fired, or the rider hit). A boss mission brings its boss's bundles and no other boss's; the
# boss enters, is drawn on screen and runs its actions until its special gauge (filled in a few seconds on these
# stages) hands the stage over to its duel. No run may log a line of missing content or fetch a file the server
# does not have.
# Each run leaves one frame of its enemy or boss in the frames folder, whose index.html is the contact sheet.
# Each run also holds the chapter's list as it opens (its first rows, named after their bosses) against a reference.
# A mission with a road of chase taps (tests/game/chase/play/proving-grounds/NAME.jsonl, frames counted from Ride out)
# is won by play instead, as a person wins it: an enemy mission by its goal's kills of its type by the sword (strikes,
# wall attacks), skills or bursts, a boss mission by bringing the boss down, each with the won hand-over (scene 6),
# /end_mission and a clean run. Every enemy mission has its road (the goal is any two kills; the stage fields its type
# alone), made as tests/game/chase/play/README.md says; the run ends 1200 frames after the road's last tap. 021 dies
# only by a fence and enters on the side away from the rider: its stage lays fences along the left outer lane, and its
# road keeps the rider right so that the beasts enter there and run into them.
#   FieldMissionTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work> <frames>
#   Set FIELD_MISSION_FRAMES=N to capture a frame every N frames of the ride instead (to choose the sheet's frame).
#   Set FIELD_MISSION_UPDATE=1 to copy the list's frame over its reference picture (after looking at it).
# One run per mission (TAVRO_TEST_PART the type or boss: e013 ... for the enemies, b005 ... for the bosses).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
frames=$8
here=$(cd "$(dirname "$0")" && pwd)
scenario="field missions"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

# The chapter's missions in the list's order (content/boss/chapter_missions.py): NAME, the frame of the sheet
# counted from Ride out (the enemy or boss in view) and what the enemy must have done: fired that projectile class,
# hit the rider ("hit"), or "-" for the types whose attacks log nothing of their own (they run at the rider, the
# sheet holds them), or "fence" for a type only a fence kills (021: its road wins by the fences the rider's place
# brings the beasts onto); a boss must run an attack before its duel, and a boss's road must hurt it with the sword ("-")
# or, where the sword never reaches it, with the limit bursts ("burst").
MISSIONS="
e005 358 hit
e006 358 hit
e007 558 -
e008 558 -
e010 358 -
e012 458 -
e013 608 -
e015 658 cChaseBulletE0143
e016 658 cChaseBulletE0143
e018 458 -
e019 458 -
e020 458 -
e021 558 fence
e022 558 cChaseBulletE0222
e023 658 cChaseBulletE0231
e025 358 hit
e026 408 -
e031 458 cChaseBulletE0313
e034 558 -
e047 358 cChaseBulletE0471
e052 458 cChaseBulletE0521
e056 358 cChaseBulletE0561
e057 558 cChaseBulletE0571
e058 358 cChaseBulletE0581
e060 358 cChaseBulletE0601
e065 508 cChaseBulletE0651
e068 708 cChaseBulletE0681
e080 658 cChaseBulletE0801
e084 558 cChaseBulletE0841
b005 606 -
b006 604 -
b010 604 -
b011 604 -
b012 606 -
b013 606 -
b014 606 -
b015 606 -
b018 706 -
b019 606 -
b020 604 -
b021 506 -
b022 606 burst
b023 1006 -
b047 606 -
b050 604 -
b053 606 -
b054 606 -
b057 606 -
"
# The sheet lists every mission's frame, whichever runs have left theirs.
mkdir -p "$frames"
{
    echo "<!DOCTYPE html><html><body style=\"background:#222;color:#ddd;font-family:sans-serif\">"
    echo "$MISSIONS" | while read -r name _ _; do
        [ -n "$name" ] && echo "<figure style=\"display:inline-block\"><img src=\"$name.png\" width=\"568\"><figcaption>$name</figcaption></figure>"
    done
    echo "</body></html>"
} >"$frames/index.html"

build_world "$builder" "$content"

# A drag held still for a second before it is let go: the list keeps no momentum and moves by the drag alone, less
# its first two steps (the press becomes a drag only then), so 65 points of drag move it one row of 52.
still_drag() { # FRAME X0 Y0 X1 Y1
    drag "$@" | sed '$d'
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": %d}\n' $(($1 + 70)) "$4" "$5"
}
# The frame of Ride out on the road to the sixth chapter's mission N (as field_road below takes it).
rideout_frame() { # N
    down=$((48 - $1))
    if [ $down -le 2 ]; then echo $((3300 + 950)); else echo $((3300 + 90 * ((down + 1) / 3) + 30 + 950)); fi
}
# The road to the sixth chapter's mission N (1 to 48) and its Ride out: the chapter is the list's first row; its
# missions come largest first, three rows in view (48, 47 and 46 unscrolled). A row further down is dragged to the
# second row, three rows a drag; the last two are where the list stops at its end. Prints the frame of Ride out.
field_road() { # N
    tap 2350 256 300
    close_explanation 2500
    tap 2600 284 75
    tap 3000 284 103
    down=$((48 - $1))
    f=3300
    if [ $down -le 2 ]; then
        tap $f 284 $((114 + 52 * down))
    else
        r=$((down - 1))
        while [ $r -gt 0 ]; do
            step=$r
            [ $step -gt 3 ] && step=3
            still_drag $f 284 250 284 $((250 - 65 * step))
            r=$((r - step))
            f=$((f + 90))
        done
        f=$((f + 30))
        case $1 in
        1) tap $f 284 237 ;;
        2) tap $f 284 185 ;;
        *) tap $f 284 166 ;;
        esac
    fi
    tap $((f + 350)) 434 230
    tap $((f + 700)) 184 85
    tap $((f + 950)) 444 235
}

# The lines of a road file (comments aside) with their frames moved on by OFFSET, and the last frame it names.
shift_frames() { # OFFSET
    grep -v '^#' | awk -v o="$1" '{ if (match($0, /"frame": *[0-9]+/)) { n = substr($0, RSTART, RLENGTH); sub(/"frame": */, "", n)
        $0 = substr($0, 1, RSTART - 1) "\"frame\": " (n + o) substr($0, RSTART + RLENGTH) } print }'
}
road_end() { # FILE
    grep -v '^#' "$1" | sed -n 's/.*"frame": *\([0-9]*\).*/\1/p' | sort -n | tail -n 1
}
# A mission won by play: the stage handed over as won, the mission ended on the server; an enemy mission by a kill of
# its type by the rider's means, none by a fence; a boss mission by the boss's fall, with at least one strike of the
# sword on it.
won_by_play() { # NAME NUM DONE
    handed=$(sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), .*/\1/p' "$work/run.out" | tail -n 1)
    [ "$handed" = 6 ] || fail "the mission was not won: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')"
    grep -q '^/end_mission http=200 result=0$' "$work/game.log" ||
        fail "no mission end: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
    case $1 in
    e*)
        # A type only a fence kills: its kills are the fences', where the rider brought it; no other death.
        if [ "$3" = fence ]; then
            [ "$(grep -c "^cChaseEnemy: [A-Za-z_]*0*$2[^ ]* dead by fence, " "$work/run.out")" -ge 2 ] ||
                fail "no two enemies of type $2 on the fences: $(grep 'dead by' "$work/run.out" | tr '\n' ';')"
            grep 'dead by' "$work/run.out" | grep -v -q 'dead by fence' &&
                fail "a death of another cause: $(grep 'dead by' "$work/run.out" | grep -v -m1 'dead by fence')"
            return 0
        fi
        # Killed by the rider's means (not a fence, nor its own fall).
        grep -q "^cChaseEnemy: [A-Za-z_]*0*$2[^ ]* dead by \(weapon\|sliding\|orbium\|limit burst\|peakburst\|wall attack\), " \
            "$work/run.out" ||
            fail "no enemy of type $2 killed: $(grep 'dead by' "$work/run.out" | tr '\n' ';')"
        grep 'dead by' "$work/run.out" | grep -q 'dead by fence' &&
            fail "a kill by a fence: $(grep -m1 'dead by fence' "$work/run.out")"
        ;;
    b*)
        # Boss 022 keeps 9 m and more ahead of the rider whatever it does, out of the sword's reach: the limit bursts
        # the lanes' energy gives bring it down ("burst" in the list).
        if [ "$3" = burst ]; then
            grep -q '^cBossBehaviour: hit by LIMIT_BURST for [1-9][0-9]*$' "$work/run.out" || fail "no burst hurt the boss"
        else
            grep -q '^cBossBehaviour: hit by PLAYER_WEAPON for [1-9][0-9]*$' "$work/run.out" || fail "no strike hurt the boss"
        fi
        grep -q '^cMakeMap: boss hp 0$' "$work/run.out" ||
            fail "the boss did not fall: $(grep 'boss hp' "$work/run.out" | tail -n 1)"
        grep -q '^cMakeMap: boss action ACTION_DEAD$' "$work/run.out" || fail "the boss's death did not start"
        ;;
    esac
    return 0
}

scenes() { sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' '; }
# The lines of the run up to the stage's first hand-over to a duel (all of them when there is none).
before_duel() { sed -n '1,/^cMakeMap: to the duel, scene /p' "$work/run.out"; }

# One mission's run: NAME, its place N in the chapter, the frame of the sheet (counted from Ride out) and what it must
# have done.
ride() { # NAME N SHEET DONE
    name=$1
    num=${name#?}
    scenario="field mission $2 ($name)"
    shots="$work/shots-$name" && mkdir -p "$shots"
    out=$(rideout_frame "$2")
    # A boss's duel comes 1400 to 2400 frames after Ride out (its special gauge fills in 15 s: a person has time to
    # strike it between its duels); the frame of the sheet comes before it.
    case $name in b*) last=$((out + 2700)) ;; *) last=$((out + 1600)) ;; esac
    road="$here/play/proving-grounds/$name.jsonl"
    [ -f "$road" ] || road=""
    # A road plays the mission out: up to its last tap and the hand-over after it (20 s).
    [ -n "$road" ] && last=$((out + $(road_end "$road") + 1200))
    {
        new_player_login
        capture 3290 list           # the chapter's list as it opens, before the road drags it
        field_road "$2"
        if [ -n "${FIELD_MISSION_FRAMES:-}" ]; then
            f=${FIELD_MISSION_FROM:-250}
            while [ $f -lt 2300 ]; do capture $((out + f)) "at-$f"; f=$((f + FIELD_MISSION_FRAMES)); done
        else
            capture $((out + $3)) "$name"
        fi
        [ -z "$road" ] || shift_frames "$out" <"$road"
    } >"$work/input-$name.jsonl"
    home="$work/home-$name"
    rm -rf "$home" && mkdir -p "$home"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$last" --input="$work/input-$name.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$name.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    clean_run
    # A motion a prefab's animation lacks ("could not be played") counts as missing content too.
    bad=$(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -e 'not found' -e 'nothing entered' -e 'Exception' \
        -e 'could not be played')
    [ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 3 | tr '\n' '|')"
    grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"
    mission=$(printf 'mission%04d' $((300 + $2)))
    brought=$(sed -n 's/^cMissionStartBridge: mission \([a-z0-9]*\) brings bundle \(.*\)$/\1 \2/p' "$work/run.out" | tr '\n' ';')
    case $name in
    e*)
        grep -q '^cMakeMap: race starts, goal ENEMY' "$work/run.out" || fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
        outline_is_the_ride $((50010040 + $2)) ENEMY
        [ "$brought" = "$mission Chase_BossStages;" ] || fail "the mission's bundles: $brought"
        got=$(sed -n 's/^cMakeMap: enemy \([A-Za-z0-9_]*\)\((Clone)\)\{0,1\} entered .*/\1/p' "$work/run.out" | sort -u | tr '\n' ' ')
        case "$got" in *"$num"*) ;; *) fail "no enemy of type $num entered: $got" ;; esac
        # A road may strike the type down before it acts.
        [ -n "$road" ] ||
        case $4 in
        -) ;;
        hit) grep -q '^cChasePlayer: hit for ' "$work/run.out" || fail "the rider was never hit" ;;
        *) grep -q "^cMakeMap: shot $4$" "$work/run.out" || fail "no $4 fired" ;;
        esac
        ;;
    b*)
        grep -q '^cMakeMap: race starts, goal BOSS' "$work/run.out" || fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
        outline_is_the_ride $((50010040 + $2)) BOSS
        case "$brought" in "$mission Chase_BossStages;"*"$mission Chase_Boss"*) ;; *) fail "the mission's bundles: $brought" ;; esac
        before_duel | grep -q '^cMakeMap: boss on screen' || fail "the boss was never on screen before its duel"
        before_duel | grep -q -E '^cMakeMap: boss action ACTION_(NEAR_)?ATTACK_' || fail "the boss ran no attack before its duel"
        # Ridden untouched, the boss's special gauge brings its duel; a road may bring it down before.
        [ -n "$road" ] || grep -q '^cMakeMap: to the duel, scene 3, ' "$work/run.out" ||
            fail "no duel of the boss: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')"
        ;;
    esac
    if [ -n "$road" ]; then
        won_by_play "$name" "$num" "$4"
    fi
    [ -n "${FIELD_MISSION_FRAMES:-}" ] && return 0
    [ -f "$shots/$name.png" ] || fail "no frame $name"
    cp "$shots/$name.png" "$frames/$name.png"
    # The list's first rows name their missions after the boss each fields. The menus stand still: a tenth of a
    # percent of the pixels may differ.
    [ -f "$shots/list.png" ] || fail "no frame list"
    [ "${FIELD_MISSION_UPDATE:-0}" = 1 ] && cp "$shots/list.png" "$here/reference/field-mission-list.png"
    "$framecheck" "$shots/list.png" "$here/reference/field-mission-list.png" 0.1 || fail "the frame list"
}

n=0
echo "$MISSIONS" | while read -r name sheet done; do
    [ -n "$name" ] || continue
    n=$((n + 1))
    part "$name" || continue
    ride "$name" $n "$sheet" "$done"
done || exit 1
echo "field missions: each brings its content, fields its enemy or boss, and the boss reaches its duel"
