#!/bin/sh
# The playthrough: both roads of scripts/playthrough.sh (the input scripts/run.sh plays), each from a fresh home on
# the built world, headless against the asset server and the test game server on loopback. Road a: a new player
# plays the tutorial (the prologue's story chat tapped through line by line, its chase steered by the input, its won
# duel with its result's prompts tapped, the reward roulette's own tutorial, home), then Harbour 3 (supporter, chase,
# the special's prompts, won duel, result, roulette), home, the gem shop and back to the title. Road b: a new player skips it, rides Harbour 2 until its time runs out, loses the duel, continues once,
# loses again, declines, takes the give-up offer's Return back to the continue offer with the back key, declines again
# and retires to the menus and home: the duel's lose road, which DuelFlowTest leaves to it (playing only its gem-short
# variant). Each road's calls must reach the game server in order with result 0, its scenes load in order, every
# captured screen match its reference picture and keep every label's text inside its boxes, and the engine log name
# no missing prefab, text key or menu screen, no failed assertion and no 404 but those named below.
#   PlaythroughTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set PLAYTHROUGH_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
playthrough="$here/../../scripts/playthrough.sh"
scenario="content"
fail_logs="$work/run.out $work/game.log"
. "$here/../support/WorldRun.sh"

build_world "$builder" "$content"

# Plays ROAD from a fresh home to its end frame; its log, the servers' logs and its frames stay in $work.
play_road() {
    scenario="road $1"
    home="$work/home-$1"
    shots="$work/shots-$1"
    mkdir -p "$home" "$shots"
    sh "$playthrough" --shots="$shots" "$1" >"$work/input-$1.jsonl" || fail "the playthrough script"
    end=$(sed -n 's/^# end frame //p' "$work/input-$1.jsonl")
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$end" --input="$work/input-$1.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log" "$work/assets.jsonl"
    cp "$work/run.out" "$work/run-$1.out"
    cp "$work/game.log" "$work/game-$1.log"
    cp "$work/assets.jsonl" "$work/assets-$1.jsonl"
    [ $status -eq 0 ] || fail "the player ended with status $status"
}
scenes() { sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' '; }
# The calls in order (the two synchronisations after the login come in either order).
calls() { cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data|/sync_user_data /get_mission|'; }

# Every call answered with result 0; no missing prefab, text key or menu screen, failed assertion or 404 but the
# lines EXPECTED (a grep -E pattern of whole lines) names.

# Every chase of the road (COUNT) rides with its rider and sword, and none of its boss's or enemies' templates is
# missing (a scene change before a later chase must not leave it without them).
chases_whole() {
    riders=$(grep -c '^cChaseBike: rider on bike[0-9]*, char[0-9]* with wep[0-9]*$' "$work/run.out")
    [ "$riders" -eq "$1" ] || fail "riders in $riders of the $1 chases: $(grep '^cChaseBike: rider' "$work/run.out")"
    grep -q -E 'entry refused, no template|the boss prefab .* is not loaded' "$work/run.out" &&
        fail "a missing template: $(grep -m1 -E 'entry refused, no template|is not loaded' "$work/run.out")"
    return 0
}

# Every screen the road captured against tests/game/reference/playthrough-<road>-NN-<screen>.png. The chase's frames
# may differ by 10% of their pixels (as in the chase's flow tests), the supporter list's by 5% (each supporter's
# wall-clock countdown to its next help), the rest by 2%.
frames_match() {
    count=0
    for frame in "$shots"/[0-9][0-9]-*.png; do
        [ -f "$frame" ] || continue
        count=$((count + 1))
        name=$(basename "$frame")
        reference="$here/reference/playthrough-$1-$name"
        [ "${PLAYTHROUGH_UPDATE:-0}" = 1 ] && cp "$frame" "$reference"
        [ -f "$reference" ] || fail "no reference for $name (PLAYTHROUGH_UPDATE=1 writes it)"
        case $name in
        *chase*) limit=10 ;;
        *supporter*) limit=5 ;;
        *) limit=2 ;;
        esac
        "$framecheck" "$frame" "$reference" $limit || fail "the frame $name"
    done
    # As many pictures as the road names screens.
    [ "$count" -eq "$(grep -c '"type": "capture"' "$work/input-$1.jsonl")" ] || fail "$count frames of the road"
}

# Each road is one part, a ctest entry of its own (TAVRO_TEST_PART; the road's block is left unindented).
if part a; then
# Road a. The prologue's story chat shows its five lines, each until it is tapped on; its chase runs to its end,
# which books the won duel (scene 5, or 6 without the win's demo); the win ends the mission at the server, the
# result's panels wait for their taps and the duel hands on to the reward roulette, whose tutorial claims every pocket
# ("/add_reward") and leads home. Then Harbour 3, the first boss mission, from the mission list: its start demo, its
# chase steered through the lanes' energy to the player's special, whose three prompts are tapped in their perfect
# windows and beat the boss; the won mission's roulette with the stop tapped and both neighbours bought, the claim,
# the mission list, home, the shop's gems (the birthday asked and sent) and the back key's question answered Yes:
# the title.
play_road a
clean_run
layout_clean
[ "$(scenes)" = "QRT_Title SimpleChat Chase Duel Roulette QRT_MainMenu Duel Chase Duel Roulette QRT_MainMenu \
QRT_Title " ] || fail "the scenes: $(scenes)"
[ "$(calls)" = "/launch /login /create_character /sync_user_data /get_mission /start_mission /keep_alive \
/end_mission /add_reward /start_mission /end_mission /add_reward /set_birthday " ] || fail "game server requests: $(calls)"
chases_whole 2
# A new player's first visits: the mission list's and the shop's explanation pages, each read and closed.
[ "$(pages_closed)" = "Menu_Mission Menu_Shop " ] || fail "the explanation pages: $(pages_closed)"
# The prologue's chat: its lines in order with their speakers, each shown until its tap, then on to the chase.
[ "$(sed -n 's/^mbSkit: //p' "$work/run.out" | tr '\n' '|')" = "line 1 of 5, MIRA: The harbour gates open only until \
the tide turns.|line 1 tapped on|line 2 of 5, KAELO: Then we ride now. Is the cargo tied down?|line 2 tapped on|\
line 3 of 5, MIRA: Tight. But a Haldor patrol is on the quay already.|line 3 tapped on|line 4 of 5, KAELO: Let them \
chase us. My sword is ready.|line 4 tapped on|line 5 of 5, MIRA: Keep to the lanes, jump the fences. Now go!|\
line 5 tapped on|on to Chase|" ] || fail "the story chat: $(grep '^mbSkit' "$work/run.out" | tr '\n' ';')"
# The prologue's duel (the boss's defeat) has no quick-time prompt; both duels' results went on from each panel's
# prompt by a tap, and the special's three prompts were tapped in their perfect windows.
[ "$(sed -n -e 's/^cDuelResultView: \(.*\) tapped on$/\1/p' -e 's/^cQuickTimeActionTap: tapped at [0-9.]* of 1.50 s, /prompt /p' \
    "$work/run.out" | tr '\n' '|')" = "growth panel|score panel|prompt Perfect|prompt Perfect|prompt Perfect|\
growth panel|score panel|" ] ||
    fail "the duels' prompts: $(grep -e '^cDuelResultView: .* tapped on$' -e '^cQuickTimeAction' "$work/run.out" | tr '\n' ';')"
# The prologue's end books its won duel; Harbour 3's chase hands over to the player's special (scene 2), whose three
# prompts are all perfect.
[ "$(sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), .*/\1/p' "$work/run.out" | tr '\n' ' ')" = "6 2 " ] ||
    fail "the chases' ends: $(grep '^cMakeMap: to the duel' "$work/run.out")"
[ "$(grep -c '^cQuickTimeActionTap: tapped at [0-9.]* of 1.50 s, Perfect$' "$work/run.out")" -eq 3 ] ||
    fail "the special's prompts: $(grep '^cQuickTimeActionTap' "$work/run.out" | tr '\n' ';')"
# The prologue's tutorial finger stopped the ride once and showed the swipe up; the swipe down made during its wait
# (frame 2518) did not end it, the swipe up (frame 2548) did: its wait ends on frame 2552 (the game's clock stood
# still meanwhile, so the real-time stamps are the headless clock's frames).
[ "$(sed -n 's/^mbTutorialFinger: //p' "$work/run.out" | tr '\n' '|')" = "swipe up shown at 41.833|swipe up done at 42.533|" ] ||
    fail "the tutorial finger: $(grep '^mbTutorialFinger' "$work/run.out" | tr '\n' ';')"
# The input steered the rider: both lanes, a jump, a slide and sword strikes to both sides, in both chases.
for move in "lane left" "lane right" jump slide "sword attack left" "sword attack right"; do
    chases=$(awk -v m="cChasePlayer: $move" '/level Chase loaded/ {c++} $0 == m {seen[c] = 1}
        END {n = 0; for (k in seen) n++; print n}' "$work/run.out")
    [ "$chases" -eq 2 ] || fail "the chases' moves: $move in $chases of the two chases"
done
# Both roulettes stopped by the tap (the stop button's own end comes after 10 s of steady spin), the tutorial's
# pockets claimed free and the mission's won pocket with both neighbours.
[ "$(grep -c '^cResultRoulette: stopped after [0-9]\.[0-9]* s ' "$work/run.out")" -eq 2 ] ||
    fail "the roulettes' stops: $(grep '^cResultRoulette: stopped' "$work/run.out")"
[ "$(grep -c '^MessageBox: "Confirm" "Go back to the title screen?"$' "$work/run.out")" -eq 1 ] ||
    fail "the title question: $(grep '^MessageBox' "$work/run.out")"
frames_match a
fi

if part b; then
# Road b. Harbour 2's chase has no goal line: its time limit books the losing duel (scene 4), twice.
play_road b
clean_run
layout_clean
[ "$(scenes)" = "QRT_Title QRT_MainMenu Chase Duel Chase Duel QRT_MainMenu " ] || fail "the scenes: $(scenes)"
[ "$(calls)" = "/launch /login /create_character /sync_user_data /get_mission /start_mission /use_crystal \
/retire_mission " ] || fail "game server requests: $(calls)"
chases_whole 2
[ "$(pages_closed)" = "Menu_Mission " ] || fail "the explanation pages: $(pages_closed)"
[ "$(grep -c '^cMakeMap: to the duel, scene 4, ' "$work/run.out")" -eq 2 ] ||
    fail "the lost chases: $(grep '^cMakeMap: to the duel' "$work/run.out")"
# Both chases field Harbour 2's targets: the continue's chase, after the duel released the bundles under the enemies'
# templates, makes them again.
[ "$(awk '/^mbGameManager: level Chase loaded/ { n++ } /^cMakeMap: enemy enemy002_01 entered / { c[n]++ }
    END { print (c[1] > 0) + (c[2] > 0) }' "$work/run.out")" = 2 ] ||
    fail "a chase fielded no enemy: $(grep -c 'entered' "$work/run.out") entries"
# The continue cost its 5 gems of 30; the second offer is declined, the give-up offer's Return (the back key) goes
# back to the continue offer, which is declined again, and the mission given up.
[ "$(sed -n 's/^cDuelLoseView: //p' "$work/run.out" | tr '\n' '|')" = "lose (30 of 5 gems)|\
continue offer (30 of 5 gems)|done (30 of 5 gems)|lose (25 of 5 gems)|continue offer (25 of 5 gems)|\
give-up offer (25 of 5 gems)|continue offer (25 of 5 gems)|give-up offer (25 of 5 gems)|done (25 of 5 gems)|" ] ||
    fail "the lose view: $(grep '^cDuelLoseView' "$work/run.out")"
frames_match b
fi

echo "playthrough: road ${TAVRO_TEST_PART:-a and road b} played on the built world (a: the tutorial, Harbour 3's boss beaten by the special's prompts and its roulette claimed, the gem shop, the title; b: Harbour 2 lost, continued once, lost, the give-up offer's Return, retired to home)"
