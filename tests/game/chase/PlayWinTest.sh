#!/bin/sh
# Missions won by play, on the road a person takes, headless on the built world against the asset server and the
# test game server on loopback: a new player's login, the mission list, the mission, Ready, the free supporter, Ride
# out, then the chase taps of tests/game/chase/play (each a tap on the target about to pass the rider, which sends
# the rider toward it and strikes on that side). One run per part:
#   harbour2  Harbour 2 ("Defeat the targets") won by sword kills alone: two of its enemy 002 dead by the weapon, no
#             special, nothing killed by a fence; the first, entry 3 of the list, yields the roulette drop the start
#             reply grants that entry. Then again at a person's pace (three taps a second on the saucer drawn
#             nearest the rider), won in its first 15 s.
#   harbour4  Harbour 4 won inside its time limit by shooting down two of its gunships with the sword.
#   canyon5   Glass Canyon 5 (any four of the casters' stage) won by sword kills alone, nothing killed by a fence.
#   canyon4   Glass Canyon 4, the convoy, won: the escorted vehicle reaches the goal line alive, the five riders 024
#             bombing it struck down by the sword.
#   convoy1   Convoy Road 1 (the escort bike) and convoy2 Convoy Road 2 (the escort truck's second variant) won the
#   convoy2   same way.
#   boss      Harbour 3 won against its boss with strikes and one special: the limit gauge fills, a touch on the boss
#             gauge's prompt fires the special, its three prompts are tapped, and the strikes (and the wall attacks
#             they lead to) bring the boss down; the reward roulette's tap stops it on one of the three pockets drawn.
#   dustvalley4  Dust Valley 4 (boss 001 on the enemies' mixed stage) won by strikes and the limit burst: no special of
#             the rider's; the boss's own special (its duel's caption names it, the Blade Rider in its own colours)
#             and after it the boss rolls up within the sword's reach and the taps on it strike it, and the bursts of
#             the gauge the lanes' pick-ups filled bring it down.
#   event9   The boss-defeat event's enemy missions (event 9's and event 10's second) won by sword kills alone: its two
#   event10  enemies 002 dead by the weapon inside its 30 s, no special; its page says so (the ride's goal and time).
#   unison   Harbour 3 with the boss's road's taps, the free supporter's skill learned as the unison special attack (the
#             run's own server rows): the player's special leaves the boss standing, the supporter follows it up once
#             (its duel model's bundle comes with the duel's), seen for its 4 s (frames of it are held against
#             references), and its blows bring the boss down to the mission's result.
# Each checks the game's own log lines (the kills, the hits, the hand-over of the won stage), the game server's
# /end_mission, and that no line of a broken stage ("needs N target values", "nothing entered") or of missing content
# appears.
#   PlayWinTest.sh <player> <contentbuilder> <assetserver> <gameserver> <content> <work> <chase_frame_check>
#   Set PLAY_WIN_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$5
work=$6
framecheck=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="play win"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

# Plays MISSION of CHAPTER (the first when not given; e9 or e10: the boss-defeat event's) with the chase taps of FILE
# until clock frame FRAMES.
play() { # NAME MISSION FILE FRAMES [CHAPTER]
    scenario="play win: $1"
    home="$work/home-$1"
    shots="$work/shots-$1"
    mkdir -p "$home" "$shots"
    {
        new_player_login
        case ${5:-1} in
        e*) event_road "${5#e}" "$2" ;;
        *) mission_road "$2" "${5:-1}" ;;
        esac
        grep -v '^#' "$here/play/$3"
        [ -z "${captures:-}" ] || for c in $captures; do capture "${c%%:*}" "${c#*:}"; done
    } >"$work/input-$1.jsonl"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$4" --input="$work/input-$1.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    [ $status -eq 0 ] || fail "the player ended with status $status"
}

# What every won run holds: the stage handed over as won (scene 6), the mission ended on the server, and a clean run
# (no failed call, no line of a broken stage or missing content).
won() {
    handed=$(sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), .*/\1/p' "$work/run.out" | tail -n 1)
    [ "$handed" = 6 ] || fail "the stage was not won: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')"
    grep -q '^/end_mission http=200 result=0$' "$work/game.log" ||
        fail "no mission end: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
    clean_run
    return 0
}
scenes() { sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' '; }
# The frames held against tests/game/chase/reference: the duel's scenes play on game time from where the chase hands
# over, so a small margin serves.
frames_match() { # FRAME...
    for name in "$@"; do frame_matches PLAY_WIN_UPDATE 5 "$name"; done
}
weapon_kills() { grep -c "^cChaseEnemy: $1 dead by weapon, " "$work/run.out"; }
specials() { grep -c '^cMakeMap: to the duel, scene 2, ' "$work/run.out"; }

if part harbour2; then
    # The goal popup a second after the first kill: one still to defeat, its words in its window and apart.
    captures="5024:harbour2-goal-popup"
    play harbour2 2 harbour-2.jsonl 7000
    captures=
    won
    grep '^UILayout: .*Norma_Progress' "$work/run.out" &&
        fail "the goal popup's texts: $(grep -m1 '^UILayout: .*Norma_Progress' "$work/run.out")"
    frames_match harbour2-goal-popup
    grep -q '^cMakeMap: race starts, goal ENEMY, ' "$work/run.out" || fail "not the enemy goal: $(grep 'race starts' "$work/run.out")"
    [ "$(weapon_kills enemy002_01)" -ge 2 ] || fail "the kills: $(grep 'dead by' "$work/run.out" | tr '\n' ';')"
    grep 'dead by' "$work/run.out" | grep -qv 'dead by weapon' &&
        fail "a kill not by the sword: $(grep 'dead by' "$work/run.out" | grep -v 'dead by weapon' | head -n 1)"
    [ "$(specials)" = 0 ] || fail "a special was fired"
    # Three strikes bring an enemy 002 down, each taking hit points off it.
    grep -q '^cChaseEnemy: enemy002_01 hit by PLAYER_WEAPON for [1-9][0-9]*, hp [0-9]*$' "$work/run.out" ||
        fail "no strike hurt an enemy"
    grep -q '^cChaseEnemy: enemy002_01 of entry 3 drops rare (definite slot -1, roulette slot 0)$' "$work/run.out" ||
        fail "entry 3's rare drop: $(grep 'drops rare' "$work/run.out" | tr '\n' ';')"
    # A person's pace: three taps a second on the saucer drawn nearest the rider. The saucers that pass the rider on
    # the jump piece's road ride on over it (the road under its rising jump course is laid whole), so the ones met in
    # the first seconds stay in reach: two fall to the sword there, and no later wave is waited for.
    play harbour2taps 2 harbour-2-taps.jsonl 7000
    won
    [ "$(weapon_kills enemy002_01)" -ge 2 ] || fail "a person's taps: $(grep 'dead by' "$work/run.out" | tr '\n' ';')"
    time=$(sed -n 's/^cMakeMap: to the duel, scene 6, chase time \([0-9.]*\), .*/\1/p' "$work/run.out")
    awk -v t="${time:-999}" 'BEGIN { exit !(t < 15) }' || fail "a person's taps won late: $time"
fi

if part harbour4; then
    play harbour4 4 harbour-4.jsonl 6500
    won
    [ "$(weapon_kills 'ENEMY_004_0[12]')" -ge 2 ] || fail "the kills: $(grep 'dead by' "$work/run.out" | tr '\n' ';')"
    time=$(sed -n 's/^cMakeMap: to the duel, scene 6, chase time \([0-9.]*\), .*/\1/p' "$work/run.out")
    awk -v t="${time:-999}" 'BEGIN { exit !(t < 150) }' || fail "not won inside the time limit: $time"
fi

# The boss-defeat event's enemy missions (event 9's and event 10's second: its two enemies 002 in 30 s), won by sword
# kills alone.
for e in 9 10; do
    if part event$e; then
        # The mission's page before Ready: its clear conditions are the ride's (two enemies 002 in 30 s).
        captures="3300:event$e-page"
        play event$e 2 event-$e-2.jsonl 5000 e$e
        captures=
        won
        outline_is_the_ride $((59000002 + e * 100)) ENEMY mission_events
        frames_match event$e-page
        grep -q '^cMakeMap: race starts, goal ENEMY, ' "$work/run.out" || fail "not the enemy goal: $(grep 'race starts' "$work/run.out")"
        [ "$(weapon_kills enemy002_01)" -ge 2 ] ||
            fail "the kills: $(grep 'dead by' "$work/run.out" | tr '\n' ';')"
        grep 'dead by' "$work/run.out" | grep -qv 'dead by weapon' &&
            fail "a kill not by the sword: $(grep 'dead by' "$work/run.out" | grep -v 'dead by weapon' | head -n 1)"
        [ "$(specials)" = 0 ] || fail "a special was fired"
    fi
done

if part canyon5; then
    play canyon5 5 glass-canyon-5.jsonl 7000 3
    won
    grep -q '^cMakeMap: race starts, goal ENEMY, ' "$work/run.out" || fail "not the enemy goal: $(grep 'race starts' "$work/run.out")"
    [ "$(grep -c '^cChaseEnemy: .* dead by weapon, ' "$work/run.out")" -ge 4 ] ||
        fail "the kills: $(grep 'dead by' "$work/run.out" | tr '\n' ';')"
    grep 'dead by' "$work/run.out" | grep -qv 'dead by weapon' &&
        fail "a kill not by the sword: $(grep 'dead by' "$work/run.out" | grep -v 'dead by weapon' | head -n 1)"
fi

# A convoy won: the escorted vehicle reaches the goal line alive, its attackers (the swarm's riders 024, whose grenade
# bursts cost it a hit point each) struck down by the sword, every one of the five.
convoy_won() {
    grep -q '^cMakeMap: race starts, goal CONVOY, goal line [0-9]* m ahead, time limit [0-9]* s$' "$work/run.out" ||
        fail "not a convoy with a goal line: $(grep 'race starts' "$work/run.out")"
    [ "$(weapon_kills 'enemy024(Clone)')" -eq 5 ] || fail "the kills: $(grep 'dead by' "$work/run.out" | tr '\n' ';')"
    grep 'dead by' "$work/run.out" | grep -qv 'dead by weapon' &&
        fail "a kill not by the sword: $(grep 'dead by' "$work/run.out" | grep -v 'dead by weapon' | head -n 1)"
    grep -q '^cBossBehaviour: hit by ENEMY_024_ATTACK4 for 1$' "$work/run.out" || fail "no burst reached the vehicle"
    sed -n 's/^cMakeMap: to the duel, scene 6, .*, boss hp \([0-9]*\)$/\1/p' "$work/run.out" | grep -q '^[1-9]' ||
        fail "the vehicle did not arrive alive"
}

if part canyon4; then
    play canyon4 4 glass-canyon-4.jsonl 7000 3
    won
    convoy_won
fi

if part convoy1; then
    play convoy1 1 convoy-road-1.jsonl 7000 5
    won
    convoy_won
fi

if part convoy2; then
    play convoy2 2 convoy-road-2.jsonl 7000 5
    won
    convoy_won
fi

if part boss; then
    # The boss gauge's prompt once the limit gauge is full: the SPECIAL button with its TAP! tab, which the road's
    # touch takes (on the tab, above where a plate of the word alone was).
    captures="5996:boss-prompt"
    play boss 3 harbour-3.jsonl 11500
    captures=
    won
    frames_match boss-prompt
    grep -q '^cMakeMap: race starts, goal BOSS, ' "$work/run.out" || fail "not the boss goal: $(grep 'race starts' "$work/run.out")"
    [ "$(specials)" = 1 ] || fail "specials fired: $(specials)"
    [ "$(grep -c '^cQuickTimeActionTap: tapped at ' "$work/run.out")" = 3 ] || fail "the special's prompts were not tapped"
    grep -q '^cBossBehaviour: hit by PLAYER_WEAPON for [1-9][0-9]*$' "$work/run.out" || fail "no strike hurt the boss"
    grep -q '^cMakeMap: boss hp 0$' "$work/run.out" || fail "the boss did not fall: $(grep 'boss hp' "$work/run.out" | tail -n 1)"
    # The reward roulette after it: the end drew three pockets the ring may stop on, and the road's tap stopped it on
    # one of them (which one is the tap's moment's: the drawn pocket the turning ring brings up first).
    candidates=$(sed -n 's/^StoppableIndexes: \(.*\)$/\1/p' "$work/run.out" | tail -n 1)
    [ "$(echo "$candidates" | wc -w)" = 3 ] || fail "the wheel's stoppable pockets: \"$candidates\""
    stop=$(sed -n 's/^cResultRoulette: stopped after [0-9.]* s of steady spin on pocket \([0-9]\) .*/\1/p' "$work/run.out")
    echo " $candidates " | grep -q " ${stop:-x} " || fail "the ring stopped on \"$stop\", not one of \"$candidates\""
fi

if part unison; then
    fixtures="$work/fixtures"
    mkdir -p "$fixtures" && cp "$content/fixtures/"*.json "$fixtures/" || fail "copying the fixtures"
    jq '[.[] | if .id == 11 then .skills = [.skills[0] + {"learned": true, "type": 1}] else . end]' \
        "$content/fixtures/mission_supporters.json" >"$fixtures/mission_supporters.json" || fail "the supporter rows"
    world_server_args="--fixtures $fixtures"
    # The follow-up starts about frame 6460, 4 s long: the supporter rides in under its caption, the boss's guard
    # meets the first blow (1.5 s in), the second (2.5 s) throws it back.
    captures="6482:unison-arrive 6552:unison-guard 6600:unison-blow"
    play unison 3 harbour-3.jsonl 11500
    world_server_args= captures=
    # The follow-up brings the boss down in the duel itself, so the chase never hands a won stage over: the mission
    # ends from the duel (its result view's panels are tapped by the road's later taps) and the roulette follows.
    grep -q '^/end_mission http=200 result=0$' "$work/game.log" ||
        fail "no mission end: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
    clean_run
    # The start demo's duel, the chase, the special's duel (the follow-up's too), then the roulette: no chase after it.
    [ "$(scenes)" = "QRT_Title QRT_MainMenu Duel Chase Duel Roulette " ] ||
        fail "the mission did not end from the follow-up's duel: $(scenes)"
    [ "$(sed -n 's/^cMissionStartBridge: support skill //p' "$work/run.out" | tr '\n' ';')" = \
      "1 (10, 0, 0, 0) from supporter 1;" ] || fail "the support skills: $(grep 'support skill' "$work/run.out" | tr '\n' ';')"
    sed -n 's/^cMissionStartBridge: duel bundles //p' "$work/run.out" | grep -q 'Duel_p002001' ||
        fail "the supporter's duel model is not among the duel's bundles"
    [ "$(specials)" = 1 ] || fail "specials fired: $(specials)"
    # One follow-up for the special that left the boss standing, never a second one after the supporter's.
    follows=$(grep -c '^cPhaseBattleDemo: the supporter follows up for [1-9][0-9]*, boss hp [1-9][0-9]*$' "$work/run.out")
    [ "$follows" = 1 ] || fail "$follows follow-ups: $(grep 'follows up' "$work/run.out" | tr '\n' ';')"
    # It plays for its camera move's 4 s (with nothing to play it settled on its first frame) and the boss falls.
    ended=$(sed -n "s/^cPhaseBattleDemo: the supporter's follow-up ends after \([0-9.]*\) s, boss hp 0$/\1/p" "$work/run.out")
    awk -v t="${ended:-0}" 'BEGIN { exit !(t >= 4.0) }' ||
        fail "the follow-up: $(grep "follow-up ends" "$work/run.out" | tr '\n' ';')"
    grep -q '^cDuelResultView: score panel tapped on$' "$work/run.out" || fail "the result's score panel was not reached"
    frames_match unison-arrive unison-guard unison-blow
fi

if part dustvalley4; then
    # The boss's special opens in its duel under the name of boss 001's own special (not the name every boss shared).
    captures="8878:dustvalley4-special"
    play dustvalley4 4 dust-valley-4.jsonl 10400 2
    captures=
    won
    [ "$(sed -n 's/^cPhaseBattleDemo: the attack.s caption "\(.*\)"$/\1/p' "$work/run.out")" = "Blade Storm" ] ||
        fail "the captions of the duels: $(grep 'caption' "$work/run.out" | tr '\n' ';')"
    # Both duels are fought with the Blade Rider as the chase fielded it (its own colours), not the duel's plain rig.
    [ "$(grep -c "^cDuelBossLook: the duel's enemy wears boss 001's colours$" "$work/run.out")" = 2 ] ||
        fail "the duels' enemy is not boss 001: $(grep 'cDuelBossLook' "$work/run.out" | tr '\n' ';')"
    frames_match dustvalley4-special
    grep -q '^cMakeMap: race starts, goal BOSS, ' "$work/run.out" || fail "not the boss goal: $(grep 'race starts' "$work/run.out")"
    grep -q '^cMakeMap: limit level 1, energy [0-9]*, chase time ' "$work/run.out" || fail "the limit gauge never filled"
    [ "$(specials)" = 0 ] || fail "a special of the rider's was fired: $(specials)"
    # The boss's special: its duel, then the chase again, where the boss rolls up within the sword's reach.
    [ "$(grep -c '^cMakeMap: to the duel, scene 3, ' "$work/run.out")" = 1 ] || fail "the boss's special did not come"
    [ "$(grep -c '^cMakeMap: race starts, goal BOSS, ' "$work/run.out")" = 2 ] || fail "the chase did not come back"
    grep -q '^cBossBehaviour: hit by PLAYER_WEAPON for [1-9][0-9]*$' "$work/run.out" || fail "no strike hurt the boss"
    # Boss 001 stays within the sword's reach only a short while after its special, so the run's wall attacks are not
    # asked for here; the wall attack is held by chapter bosses 002 and 004 (ChapterBossTest).
    grep -q '^cBossBehaviour: hit by LIMIT_BURST for [1-9][0-9]*$' "$work/run.out" ||
        fail "no burst struck the boss: $(grep 'cBossBehaviour: hit by' "$work/run.out" | sort | uniq -c | tr '\n' ';')"
    grep -q '^cMakeMap: boss hp 0$' "$work/run.out" || fail "the boss did not fall: $(grep 'boss hp' "$work/run.out" | tail -n 1)"
    grep -q '^cMakeMap: boss action ACTION_DEAD$' "$work/run.out" || fail "the boss's death did not start"
fi

echo "play win: Harbour 2 and Glass Canyon 5 won by sword kills, the three convoys brought home, Harbour 4 by shooting down its gunships, Harbour 3's boss by strikes and one special, Dust Valley 4's by strikes and the limit burst, the event's enemy missions by sword kills, Harbour 3 again with the unison supporter's follow-up"
