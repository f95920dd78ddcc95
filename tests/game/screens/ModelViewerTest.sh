#!/bin/sh
# The model viewer, headless on the built world, driven only by the taps of one input file: the boot's debug entry's
# "ModelViewer" opens the level with its 33 prefab slots; the first model (Normal, Fire) shows, "Rare" replaces it
# by slot 2 and the type list's "ModelFire" by slot 5 (rank 2 + 3 x type 1); "Exit" goes back to the boot's entry.
# Frames of the three models against reference pictures; no game server call.
#   ModelViewerTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set MODEL_VIEWER_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking).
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
# centred design space's top left (141.5 pixels in); the rank buttons and the type list are laid out from the right
# edge (283 pixels in), "Exit" from the left.
{
    tap 60 271 224                  # the debug menu's "ModelViewer"
    capture 150 normal-fire
    tap 200 384 24                  # "Rare"
    capture 260 rare-fire
    tap 300 512 114                 # the type "ModelFire"
    capture 360 rare-modelfire
    tap 380 34 286                  # "Exit"
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="model viewer"
"$player" --headless --home="$home" --bundle="$bundle" --frames 460 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "ModelViewer 00Entry " ] || fail "the scenes: $scenes"
shown=$(sed -n 's/^mbViewerTargetManager: showing //p' "$work/run.out" | tr '\n' '|')
[ "$shown" = "Normal Fire (slot 0)|Rare Fire (slot 2)|Rare ModelFire (slot 5)|" ] || fail "the models shown: $shown"

[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for shot in normal-fire rare-fire rare-modelfire; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${MODEL_VIEWER_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/model-viewer-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/model-viewer-$shot.png" || fail "the frame $shot"
done

echo "model viewer: the first model, a rank and a type picked, and the way back"
