#!/bin/sh
# A supporter's skills on the road a person takes, headless on the built world against the asset server and the test
# game server on loopback: a new player's login, home, missions, the first chapter, Harbour 5, Ready, the free
# supporter, Ride out. The server's supporter rows are the world's with the free supporter's skill learned: the
# regeneration with its four values (heal share, interval, barrier points and seconds). The mission opens on the
# supporter's demo (its duel model plays its attack while the opponent stays hidden), fades out and goes on to the
# chase, which shows the support view and panel, raises the supporter's barriers at the stage start and heals the
# rider at the skill's interval. What happens is read from the game's own log lines; frames are held against
# references.
#   SupportSkillRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#   Set SUPPORT_SKILL_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="supporter skills"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

# The world's fixtures with the free supporter's (row 11) skill learned, as the regeneration: 1000 (10 % of the
# rider's hit points), every 4 s, a barrier of 500 points for 12 s.
fixtures="$work/fixtures"
mkdir -p "$fixtures" && cp "$content/fixtures/"*.json "$fixtures/" || fail "copying the fixtures"
jq '[.[] | if .id == 11 then .skills = [.skills[0] + {"learned": true, "type": 9, "effect_value": 1000,
        "effect_value_2": 4, "effect_value_3": 500, "effect_value_4": 12}] else . end]' \
    "$content/fixtures/mission_supporters.json" >"$fixtures/mission_supporters.json" || fail "the supporter rows"
world_server_args="--fixtures $fixtures"

shots="$work/shots"
home="$work/home"
rm -rf "$home" "$shots" && mkdir -p "$home" "$shots"
# The duel loads at about frame 4650 (the road's downloads are waited for on the frames' clock) for the supporter's
# demo, its attack for the 4 s of its camera move: the supporter rides in under its caption and strikes twice while
# the rider gives way, then the screen fades. The chase loads about 270 frames later and hands over to the duel
# 16.2 s after that; the frames hold the demo, the support view, then the barrier round the rider with the support
# panel.
{
    new_player_login
    mission_road 5
    capture 4690 support-demo-arrive
    capture 4750 support-demo-blow
    capture 4810 support-demo-second
    capture 5107 support-view
    capture 5167 support-panel
} >"$work/input.jsonl"
start_world_servers "$home"
"$player" --headless --home="$home" --bundle="$bundle" --frames 6200 --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"

bad=$(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'Exception')
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 3 | tr '\n' '|')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# The mission start hands the supporter's learned skill to the battle, by type with its four values.
[ "$(sed -n 's/^cMissionStartBridge: support skill //p' "$work/run.out" | tr '\n' ';')" = \
  "9 (1000, 4, 500, 12) from supporter 1;" ] ||
    fail "the support skills: $(grep 'support skill' "$work/run.out" | tr '\n' ';')"
# The regeneration has a supporter's demo after the mission start: the mission opens in the duel, whose bundles
# bring the supporter's duel model, for that demo alone (the supporter's attack, played for its camera move and
# fading out over its last 0.3 s, neither cut short nor waited on for ever), then goes on to the chase.
sed -n 's/^cMissionStartBridge: duel bundles //p' "$work/run.out" | grep -q 'Duel_p002001' ||
    fail "the supporter's duel model is not among the duel's bundles"
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu Duel Chase Duel " ] || fail "the scenes: $scenes"
demo=$(sed -n '/^mbGameManager: level Duel loaded/,/^mbGameManager: level Chase loaded/p' "$work/run.out")
[ "$(echo "$demo" | sed -n "s/^cPhaseMissionStart: the supporter's demo \(duel_attack_[A-Za-z]*\) at 0.00 s$/\1/p")" = \
  duel_attack_NeraAssist ] || fail "the supporter's demo: $(echo "$demo" | grep 'cPhase' | tr '\n' ';')"
ended=$(echo "$demo" | sed -n "s/^cPhaseMissionStart: the supporter's demo ends after \([0-9.]*\) s, faded out$/\1/p")
awk -v t="${ended:-0}" 'BEGIN { exit !(t >= 3.9 && t < 4.5) }' ||
    fail "the supporter's demo's length: $(echo "$demo" | grep 'demo ends' | tr '\n' ';')"
# The first turn raises both of the supporter's barriers with its points and seconds before the race starts.
chase=$(sed -n '/^mbGameManager: level Chase loaded/,/^cMakeMap: to the duel, scene /p' "$work/run.out")
[ "$(echo "$chase" | sed -n '1,/^cMakeMap: race starts/s/^cChaseOrbiumBarrier: //p' | tr '\n' ';')" = \
  "the supporter's barrier 20, 500 points for 12 s;the supporter's barrier 116, 500 points for 12 s;" ] ||
    fail "the supporter's barriers: $(echo "$chase" | grep 'Barrier' | tr '\n' ';')"
# The regeneration heals 10 % of the rider's 900 hit points at once and every 4 s of the 16.1 s chase (the chase
# after the demo's duel counts less of its opening than one loaded straight from the menus; since the scenes' fades
# without a span take half a second it counts 0.16 s less than before).
echo "$chase" | grep -q '^cMakeMap: to the duel, scene 6, chase time 16.07, ' ||
    fail "the hand-over: $(echo "$chase" | grep 'to the duel')"
heals=$(echo "$chase" | grep -c "^cChaseOrbium0003Beh: the supporter's regeneration heals 90, ")
[ "$heals" -eq 5 ] || fail "$heals regeneration casts: $(echo "$chase" | grep 'regeneration' | tr '\n' ';')"

for name in support-demo-arrive support-demo-blow support-demo-second support-view support-panel; do
    [ -f "$shots/$name.png" ] || fail "no frame $name"
    if [ "${SUPPORT_SKILL_UPDATE:-0}" = 1 ]; then
        cp "$shots/$name.png" "$here/reference/$name.png"
    fi
    "$framecheck" "$shots/$name.png" "$here/reference/$name.png" 70 || fail "the frame $name"
done

echo "supporter skills: the supporter's demo opens the mission, the regeneration raises its barriers and heals on time"
