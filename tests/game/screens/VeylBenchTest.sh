#!/bin/sh
# The veyl presentation bench, headless on the built world against the asset server and the test game server on
# loopback, driven only by the keys and taps of one input file. The boot's debug entry (stored switches
# "debug_entry" and "ket6", the network off) offers "Veyl", which loads the bench's scene "veylTest" on the weapon;
# B turns it to the bike before the first frame is taken. The arrow keys choose and step its rows (the id row down
# to 63 from 1, then the composition rank), B switches to the weapon, S
# asks for the presentation, as does the GUI's "start" button, and "element up" steps the element; the six lines
# follow every change. The weapon has no presentation prefabs (logged); back on the bike, S plays the customisation's
# presentation of the chosen element, the GUI's "skip" fast-forwards it and "end" removes it.
#   VeylBenchTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set VEYL_BENCH_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
#   them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="content"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

key() { # FRAME NAME: pressed and released two frames later
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' "$1" "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $(($1 + 2)) "$2"
}

# Points of the landscape screen (input points are halved pixels): the debug menu draws in the centred 853 x 640
# design space (141.5 pixels in); the bench's GUI lays its buttons out from the screen's top left.
{
    tap 90 111 224                  # the debug menu's "Veyl"
    key 294 b                       # the bench opens on the weapon: the bike
    capture 300 bench
    key 320 down                    # row 1, the id
    key 330 left                    # bike 1 wraps to 63
    key 340 down                    # row 2, the composition rank
    key 350 right                   # 2
    key 360 b                       # the weapon
    key 370 s                       # the presentation asked for
    tap 390 24 24                   # "start"
    tap 420 115 87                  # "element up"
    capture 480 bench2
    key 500 b                       # the bike again
    key 505 up                      # row 1, the id
    key 510 right                   # bike 63 wraps to 1 (the world has no model bundle of bike 63)
    key 520 s                       # its presentation of element Fire
    capture 570 presentation
    tap 620 71 24                   # "skip", past the half second in which skips are refused
    tap 720 118 24                  # "end"
    capture 760 ended
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="veyl bench"
"$player" --headless --home="$home" --bundle="$bundle" --frames 780 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "veylTest " ] || fail "the scenes: $scenes"
sed -n 's/^\(veylTest: .*\)$/\1/p' "$work/run.out" >"$work/steps.txt"
cat >"$work/steps.expected" <<'STEPS'
veylTest: Weapon / None / w001001 / rank : 1 / RankA / support : -1
veylTest: Bike / None / b001001 / rank : 1 / RankA / support : -1
veylTest: Bike / None / b002035 / rank : 1 / RankA / support : -1
veylTest: Bike / None / b002035 / rank : 2 / RankA / support : -1
veylTest: Weapon / None / w001001 / rank : 2 / RankA / support : -1
veylTest: Weapon / Fire / w001001 / rank : 2 / RankA / support : -1
veylTest: Bike / Fire / b002035 / rank : 2 / RankA / support : -1
veylTest: Bike / Fire / b001001 / rank : 2 / RankA / support : -1
STEPS
diff "$work/steps.expected" "$work/steps.txt" >"$work/steps.diff" || fail "the steps: $(cat "$work/steps.diff")"
# The weapon's two requests (S and "start") find no prefab for its element; the bike's plays once, is
# fast-forwarded once by "skip", and "end" leaves nothing running.
[ "$(grep -c 'no presentation for element 0' "$work/run.out")" = 2 ] ||
    fail "the weapon's requests: $(grep 'VeylComposeDirection' "$work/run.out")"
[ "$(grep -c '^VeylComposeDirectionCreater: bike presentation of element 1, ' "$work/run.out")" = 1 ] ||
    fail "the bike's presentation: $(grep 'VeylComposeDirection' "$work/run.out")"
[ "$(grep -c '^VeylComposeDirectionSetting: fast-forward at ' "$work/run.out")" = 1 ] ||
    fail "the skip: $(grep 'VeylComposeDirection' "$work/run.out")"
grep -q 'veylTest: no veyl composition presentation\|veylTest: nothing to' "$work/run.out" &&
    fail "the bench without its presentation: $(grep -m1 'veylTest: no\|veylTest: nothing' "$work/run.out")"

[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for shot in bench bench2 presentation ended; do
    reference="$here/reference/veyl-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${VEYL_BENCH_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "veyl bench: its scene from the debug entry, the rows by keys and buttons, the bike's presentation started, skipped and ended"
