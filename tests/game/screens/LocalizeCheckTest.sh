#!/bin/sh
# The localisation checker, headless on the built world against the asset server and the test game server on
# loopback, driven only by the taps of one input file. With the boot's debug entry switched on (the stored switch
# "debug_entry") the boot scene shows its debug menu; "LocalizeTest" changes to the checker, which loads the early
# and the main dictionaries: the main dictionary's key page, a key's text in the 2D layer's dialog window, "NEXT" to
# the following key, "RETURN" to the key page and "EXIT" back to the boot scene's debug menu. Frames of the pages
# against reference pictures; the engine log's scenes.
#   LocalizeCheckTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set LOCALIZE_CHECK_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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

# Points of the landscape screen (the GUI draws in the centred 853 x 640 design space, 141.5 pixels in).
{
    tap 90 110 96                   # the debug menu's "LocalizeTest"
    capture 400 dics
    tap 420 147 25                  # "MainDic"
    capture 480 keys
    tap 500 182 41                  # the key "Error_Message"
    capture 560 text
    tap 580 251 25                  # "NEXT"
    capture 640 next
    tap 660 95 76                   # "RETURN"
    capture 720 back
    tap 740 95 26                   # "EXIT"
    capture 840 entry
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 0, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="localisation checker"
"$player" --headless --home="$home" --bundle="$bundle" --frames 880 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "LocalizeTest 00Entry " ] || fail "the scenes: $scenes"
[ "$(grep -c '^mbEntryMain: debug entry$' "$work/run.out")" = 2 ] || fail "the debug entry was not shown twice"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"
for text in "no prefab" "ASSERT:no" "Exception" "missing text key"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

# "RETURN" from the second key shows the key page as it was.
for pair in dics:localize-dics keys:localize-keys text:localize-text next:localize-next back:localize-keys; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${LOCALIZE_CHECK_UPDATE:-0}" = 1 ] && [ "${pair#*:}" = "localize-$shot" ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done
"$framecheck" "$shots/entry.png" "$here/reference/old-entry.png" || fail "the frame entry"

echo "localisation checker: the main dictionary's keys, a text in the dialog window, the next one, back and out"
