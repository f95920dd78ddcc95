#!/bin/sh
# The prefab viewer, headless on the built world against the asset server and the test game server on loopback,
# driven only by the taps and drags of one input file. The boot's debug entry (stored switches "debug_entry" and
# "ket6", the network off) opens "PrefabViewer": its folders come from the tree file "Viewer/PrefabTreeXml" the
# content build wrote from the player's prefabs. The folder "Viewer", then "Models", is entered; the prefab "Gem" is
# shown at the origin; the mode button switches to turning and a drag across the screen turns the model. Frames of
# the root, the entered folder, the shown and the turned model against reference pictures; no game server call.
#   PrefabViewerTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set PREFAB_VIEWER_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking).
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

# Points of the landscape screen (halved pixels): the debug menu's buttons are 160 x 128 design units from the
# centred design space's top left (141.5 pixels in); the viewer's lists are laid out from the left edge, its mode
# button from the right.
{
    tap 60 191 160                  # the debug menu's "PrefabViewer"
    capture 300 root
    tap 320 207 35                  # the folder "Viewer" (the third of the top row)
    tap 400 99 35                   # the folder "Models"
    capture 480 models
    tap 500 42 124                  # the prefab "Gem" (the second of the column)
    capture 580 shown
    tap 600 541 115                 # "Move Mode": turning
    drag 700 284 200 330 200        # a short drag to the right: the model turns about its vertical axis
    capture 800 turned
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="prefab viewer"
"$player" --headless --home="$home" --bundle="$bundle" --frames 840 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "PrefabViewer " ] || fail "the scenes: $scenes"
folders=$(sed -n 's/^cPrefabViewer: folder \(.*\)$/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$folders" = "Viewer/ Viewer/Models/ " ] || fail "the folders entered: $folders"
grep -q '^cPrefabViewer: showing Viewer/Models/Gem$' "$work/run.out" || fail "the gem was not shown"
grep -q 'cResourceTree:\|cPrefabViewer: no' "$work/run.out" && fail "the tree: $(grep -m1 'cResourceTree:\|cPrefabViewer: no' "$work/run.out")"

[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for shot in root models shown turned; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${PREFAB_VIEWER_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/viewer-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/viewer-$shot.png" || fail "the frame $shot"
done
# The drag turned the model: the turned frame is not the shown one.
"$framecheck" "$shots/turned.png" "$shots/shown.png" >/dev/null 2>&1 && fail "the drag did not turn the model"

echo "prefab viewer: the tree file's folders entered, the gem shown and turned by a drag"
