#!/bin/sh
# The older home screen ("HomeTop") on the game's own 2D layer, headless on the built world against the asset
# server and the test game server on loopback, driven only by the taps and drags of one input file. A developer
# has the boot's debug entry switched on and the network off (stored switches "debug_entry" and "ket6"): the boot
# scene shows its debug menu; "Startup" (the second way in) goes to "StartupTitle", whose tap opens "HomeTop": the
# area menu bar with home, gacha, friends and etc disabled, the message line, and the status panel from the local
# record (level 0 shown as 1, 999 crystals, stamina 30 of 60 as a half gauge). A tap on the disabled gacha button does
# nothing; a drag of the screen brings the hidden "00entry" button down, whose tap loads the boot scene again; the
# second way in once more, and the bar's mission button changes to "MissionSelect". Frames of the debug menu, the
# home screen and the scrolled home screen against reference pictures; the engine log's scenes; the game server
# sees no call (the older screens run on the local model).
#   OldHomeTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set OLD_HOME_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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

# Points of the landscape screen: the debug menu's buttons are 160 x 128 design units from the centred design
# space's top left (141.5 pixels in); the menu bar's buttons lie at design y 592 (pixel x = 141.5 + 426 + offset).
{
    capture 60 entry
    tap 90 271 32                   # the debug menu's "Startup"
    tap 700 284 160                 # the start-up title
    capture 1000 home
    tap 1050 319 296                # the gacha button (disabled)
    capture 1100 gacha
    drag 1150 284 100 284 200       # the screen dragged down: the hidden "00entry" button comes into view
    capture 1250 scrolled
    tap 1300 284 32                 # "00entry"
    capture 1400 entry2
    tap 1450 271 32                 # "Startup" again
    tap 2050 284 160
    tap 2400 177 296                # the mission button
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="older home"
"$player" --headless --home="$home" --bundle="$bundle" --frames 2800 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "Startup StartupTitle HomeTop 00Entry Startup StartupTitle HomeTop MissionSelect " ] ||
    fail "the scenes: $scenes"
[ "$(grep -c '^mbEntryMain: debug entry$' "$work/run.out")" = 2 ] || fail "the debug entry was not shown twice"

# The network is off: not even the launch is sent.
[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

# The disabled gacha button left the screen as it was; the second entry looks as the first.
for pair in entry:old-entry home:old-home gacha:old-home scrolled:old-scrolled entry2:old-entry; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${OLD_HOME_UPDATE:-0}" = 1 ] && [ "${pair#*:}" = "old-$shot" ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "older home: the debug entry's second way in, the home's furniture, the hidden entry button, the mission button"
