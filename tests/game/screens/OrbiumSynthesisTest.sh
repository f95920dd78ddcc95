#!/bin/sh
# The older orbium synthesis on the game's own 2D layer, headless on the built world against the asset server and
# the test game server on loopback, driven only by the taps of one input file. The boot's debug entry (stored
# switches "debug_entry" and "ket6", the network off) leads to the debug settings' item page, whose grant puts one
# orbium of every kind into the local box; "EXIT", the friend menu and its home button reach "HomeTop", whose
# customisation button opens "Custom" and its orbium icon the orbium top "CustomOrbium".
# - Synthesis: the sort window opened, HP chosen and closed (the highest HP first), No.004 as the base, the material
#   route, the synthesis materials No.101 to No.105 (a sixth plays the refusal), decide, the
#   forecast (two levels), decide, the placeholder presentation, the result: the gauge fills twice with the level-up
#   sound and stops inside level 3, the numbers roll, a tap applies it: the base at level 3 with 450 experience, the
#   five materials gone from the box; the orbium top's buttons again, the back bar to "Custom".
# Frames of each step against reference pictures; the game server sees no call (the local model only).
#   OrbiumSynthesisTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set ORBIUM_SYNTHESIS_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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

# Points of the landscape screen (input points are halved pixels). The debug GUI draws in the centred 853 x 640
# design space (141.5 pixels in), its item page on the left edge; the orbium top's sprites are laid out from the
# right edge (283 pixels in), the lists and windows from the centre; sprites hang from their top left corner.
{
    tap 90 191 32                   # the debug menu's "DebugSetting"
    tap 230 254 187                 # "Item"
    tap 300 80 232                  # "全オルビウム一個づつ"
    tap 340 64 16                   # "戻る"
    tap 400 100 52                  # "EXIT"
    tap 500 191 96                  # the debug menu's "FriendTop"
    tap 800 106 296                 # the menu bar's home button
    tap 1100 248 296                # the menu bar's customisation button
    tap 1400 492 136                # the orbium icon
    capture 1700 top
    tap 1720 478 89                 # "Synthesis"
    capture 1760 base
    tap 1770 536 99                 # the sort button
    capture 1785 sort
    tap 1790 334 193                # "HP"
    tap 1800 378 101                # the close cross: sorted by HP, the highest first
    capture 1815 sorted
    tap 1820 171 68                 # the first panel, No.004 (HP 100), the base
    capture 1900 confirm
    tap 1920 294 189                # the dimmed orbium route: refused
    tap 1960 294 221                # the material route
    tap 2040 140 64                 # No.101 .. No.105, the synthesis materials
    tap 2070 210 64
    tap 2100 280 64
    tap 2130 350 64
    tap 2160 140 134
    tap 2190 210 134                # a sixth: refused
    capture 2260 materials
    tap 2280 332 292                # decide
    capture 2360 forecast
    tap 2380 340 237                # synthesize
    capture 2460 demonstration
    tap 2480 284 160                # anywhere: the result
    capture 2600 gauge
    capture 2900 rolled
    tap 2920 284 160                # anywhere: applied
    capture 3000 top2
    tap 3020 532 25                 # the back bar: "Custom"
    capture 3320 custom
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="orbium synthesis"
"$player" --headless --home="$home" --bundle="$bundle" --frames 3360 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "DebugSetting 00Entry FriendTop HomeTop Custom CustomOrbium Custom " ] || fail "the scenes: $scenes"

sed -n 's/^\(cOrbiumSynthesis[A-Za-z]*: .*\|mbCustomOrbiumTop: .*\)$/\1/p' "$work/run.out" >"$work/steps.txt"
cat >"$work/steps.expected" <<'STEPS'
mbCustomOrbiumTop: synthesis
cOrbiumSynthesisMode: base No.004
cOrbiumSynthesisMode: phase 2
cOrbiumSynthesisConfirm: the orbium route is refused
cOrbiumSynthesisMode: phase 4
cOrbiumSynthesisMode: 1 materials
cOrbiumSynthesisMode: 2 materials
cOrbiumSynthesisMode: 3 materials
cOrbiumSynthesisMode: 4 materials
cOrbiumSynthesisMode: 5 materials
cOrbiumSynthesisMode: no room for a sixth material
cOrbiumSynthesisMode: phase 5
cOrbiumSynthesisMode: phase 6
cOrbiumSynthesisMode: phase 7
cOrbiumSynthesisResult: level up 1
cOrbiumSynthesisResult: level up 2
cOrbiumSynthesisResult: No.004 level 1 -> 3, exp 450, 5 materials gone, 119 orbium left
cOrbiumSynthesisMode: phase 0
mbCustomOrbiumTop: back to Custom
STEPS
diff "$work/steps.expected" "$work/steps.txt" >"$work/steps.diff" || fail "the steps: $(cat "$work/steps.diff")"

# The network is off and the synthesis is local: not even the launch is sent.
[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
# Every text of the captured screens stays on its plate, off the buttons and off the other texts.
layout_clean
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name" \
    "Not Loaded Texture" "font not found"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for shot in top base sort sorted confirm materials forecast demonstration gauge rolled top2 custom; do
    reference="$here/reference/orbium-synthesis-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${ORBIUM_SYNTHESIS_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "orbium synthesis: base, five materials (a sixth refused), forecast, the gauge twice, level 3, materials gone"
