#!/bin/sh
# A boss mission on the road a person takes, headless on the built world against the asset server and the test game
# server on loopback: a new player's login, home, missions, the first chapter, Harbour 3, Ready, the free supporter,
# Ride out, the mission's opening duel and its chase. Harbour 3's row of the mission access table brings the boss
# bundle of the boss it fights (Chase_Boss003, with the boss missions' stage tables) and no other boss's; its entry
# table enters the boss, whose table runs its actions until the stage hands it on to the duel. Two runs: "guard"
# rides untouched to the boss's attack duel and wins its guard by a tap; "win" takes the course's energy, fires the
# player's special and beats the boss with three perfect taps, to the mission's result. What happens is read from the
# game's own log lines and the servers' logs; frames are held against references.
#   BossFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#   Set BOSS_FLOW_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
# The boss is the mission's rows: its entry kind (entry0003), stage tables (stage0003), bundle bit (mission_access)
# and the server's boss row; `boss` below names it for the checks.
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
boss=003
scenario="boss $boss on Harbour 3"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

# The road to Harbour 3's Ride out (frame 4450). Harbour 3 is the list's third row from its top (5 at the top,
# unscrolled). Its start demo is a duel: the boss's soldier, then the rider (about frame 4462 to 4802); the chase from
# about 4950.
ride_out_harbour3() {
    new_player_login
    tap 2350 256 300
    close_explanation 2500
    tap 2600 284 75
    drag 2800 284 220 284 40
    tap 3000 284 246
    tap 3500 284 222
    tap 3850 434 230
    tap 4200 184 85
    tap 4450 444 235
}
# One run of the road in $work/input-NAME.jsonl for FRAMES frames; its log is $work/run.out, its frames in $shots.
run_road() { # NAME FRAMES
    home="$work/home-$1"
    rm -rf "$home" && mkdir -p "$home"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$2" --input="$work/input-$1.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$1.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
}
scenes() { sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' '; }
frames_match() { # FRAME...
    for name in "$@"; do frame_matches BOSS_FLOW_UPDATE 70 "$name"; done
}

if part guard; then
scenario="boss $boss on Harbour 3, its guard"
shots="$work/shots-guard" && mkdir -p "$shots"
# Ridden untouched: boss 003 splits into its five bodies racing beside and ahead of the rider on the way to the
# tunnel (its second near attack A, about frame 6794 to 7184); the boss's special gauge fills in a minute of race,
# then the stage hands the chase over to the boss's attack duel (about frame 8672). The guard's rings come up about
# frame 8738, the special's banner folded away by then: the tap at 8794, once the prompt's READY has turned into TAP
# as the growing ring meets the fixed one, is a perfect guard that cuts the hits by the login's guard factor; the
# chase comes back about frame 8925.
{
    ride_out_harbour3
    capture 4762 start-demo
    capture 5022 boss
    capture 7010 split
    tap 8794 284 160
    capture 8824 guard
} >"$work/input-guard.jsonl"
run_road guard 9332

# The run's log up to the hand-over: the duel it hands on to is the duel's own (a boss without its duel rows yet).
to_duel() { sed -n '1,/^cMakeMap: to the duel, scene /p' "$work/run.out" | grep -v '^SQLiteAsync : '; }
to_duel | grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'HTTP 404' -e 'Exception' | grep -q . &&
    fail "the run: $(to_duel | grep -m1 -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'HTTP 404' -e 'Exception')"
# The mission brings its row's bundles, the boss's among them, and only those; the asset server sends them after the
# start of the mission and never another boss's.
brought=$(sed -n 's/^cMissionStartBridge: mission \([a-z0-9]*\) brings bundle \(.*\)$/\1 \2/p' "$work/run.out" | tr '\n' ';')
[ "$brought" = "mission0003 Chase_BossStages;mission0003 Chase_Boss$boss;" ] || fail "the mission's bundles: $brought"
for name in Chase_BossStages Chase_Boss$boss; do
    grep "\"name\":\"$(manifest_field $name md5)\"" "$work/assets.jsonl" | grep -q '"status":200' ||
        fail "the bundle $name was not fetched"
done
for other in 002 003 004 005 006 007 008 009; do
    [ $other = $boss ] && continue
    md5=$(manifest_field Chase_Boss$other md5)
    [ -n "$md5" ] && grep -q "\"name\":\"$md5\"" "$work/assets.jsonl" && fail "the bundle Chase_Boss$other was fetched"
done
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | head -n 5 | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu Duel Chase Duel " ] || fail "the scenes: $scenes"
# Both duels have their sides: the equipped rider and the first boss's soldier, whose bundles the mission brings.
grep -q '^cMissionStartBridge: duel bundles .*Duel_p001001.*Duel_e001001' "$work/run.out" ||
    fail "the duel's bundles: $(grep 'duel bundles' "$work/run.out")"
# The boss's attack duel: the guard prompt answered by the tap, in its perfect window, and the chase again.
guard=$(sed -n 's/^mbQteGuard: //p' "$work/run.out" | tr '\n' ';')
case $guard in "tapped at "*", Perfect;") ;; *) fail "the guard: $guard" ;; esac
[ "$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | sed -n 6p)" = Chase ] ||
    fail "no chase after the attack duel"
grep -q '^cMakeMap: race starts, goal BOSS' "$work/run.out" || fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
# The boss enters from the mission's entry table and its own behaviour table runs its actions.
grep -q '^cMakeMap: boss action ACTION_\(ATTACK\|NEAR_ATTACK\)_[A-C]$' "$work/run.out" ||
    fail "the boss ran no attack: $(grep 'boss action' "$work/run.out" | tr '\n' ';')"
# The stage hands over to the duel once; the server hears the start of the mission and nothing during the stage.
[ "$(to_duel | grep -c '^cMakeMap: to the duel, scene ')" -eq 1 ] ||
    fail "the hand-over: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')"
[ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tr '\n' ' ')" = "/start_mission " ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# The frames: the boss's moves come from the game's random draws and the race starts after downloads that take real
# time while frames take none, so the margin holds the view whole rather than every pixel (as the enemies' run).
frames_match boss start-demo split guard
fi

if part win; then
scenario="boss $boss on Harbour 3, beaten"
shots="$work/shots-win" && mkdir -p "$shots"
# Steered through the lanes, the rider takes the course's energy (90 a piece on this stage): the pick-ups weave from
# lane to lane (middle, right, left, middle), and the strikes' dashes to either side take the rider across to each as
# it comes up (the middle lane's at about frame 5572, the right one's 5656, the left one's 5734, the middle one's 5810);
# the fourth gives the limit gauge its first level 12 s into the race (the lap's later pick-ups are gone by then).
# A touch on the boss's gauge then fires the player's special (frame 7262, on the gauge's touch prompt where it is
# drawn over the boss, then 22 m ahead just right of the middle; the frame "gauge" shows it there). Its duel has three tap prompts, each 1.5 s
# long and 2 s apart (from about frame 7287); a tap 0.97 s into each, as the closing ring meets the fixed one, is
# perfect. Three perfect prompts (x2.50) are more than the boss's hit points: the duel wins the mission, its end goes
# to the server and the result comes up.
{
    ride_out_harbour3
    chase_strike 5610 right
    chase_strike 5680 left
    chase_strike 5706 left
    chase_strike 5760 right
    tap 7262 331 80
    tap 7345 284 160
    tap 7465 284 160
    tap 7585 284 160
    capture 7262 gauge
    capture 7430 prompt
    capture 8330 result
} >"$work/input-win.jsonl"
run_road win 8434
grep -q '^cMakeMap: limit level 1, ' "$work/run.out" || fail "no limit level: $(grep 'limit level' "$work/run.out")"
[ "$(grep -c '^cMakeMap: to the duel, scene 2, ' "$work/run.out")" -eq 1 ] ||
    fail "the player's special: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')"
[ "$(sed -n 's/^cQuickTimeActionTap: //p' "$work/run.out" | tr '\n' ';')" = \
  "tapped at 0.99 of 1.50 s, Perfect;tapped at 0.99 of 1.50 s, Perfect;tapped at 0.99 of 1.50 s, Perfect;" ] ||
    fail "the prompts: $(grep '^cQuickTimeActionTap' "$work/run.out" | tr '\n' ';')"
[ "$(scenes)" = "QRT_Title QRT_MainMenu Duel Chase Duel " ] || fail "the scenes: $(scenes)"
[ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tr '\n' ' ')" = "/start_mission /end_mission " ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"
bad=$(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'Exception')
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 3 | tr '\n' '|')"
frames_match gauge prompt result
fi

echo "boss flow: Harbour 3 brings boss $boss's bundle alone; its attack duel's guard won by a tap; the player's special with three perfect taps beats the boss"
