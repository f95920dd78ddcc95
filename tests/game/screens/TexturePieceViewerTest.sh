#!/bin/sh
# The texture-piece viewer, headless on the built world against the asset server and the test game server on
# loopback, driven only by the taps of one input file. With the boot's debug entry switched on (the stored switch
# "debug_entry") the boot scene shows its debug menu; "TexturePieces" changes to the viewer: the list of every piece
# of the older 2D screens by its name on the right; a tap on one shows that piece on the left, a tap on another
# replaces it, and "Exit" goes back to the boot scene's debug menu. Frames against reference pictures; the engine
# log's scenes and the pieces shown.
#   TexturePieceViewerTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set TEXTURE_PIECES_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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

# Points of the landscape screen (the debug menu draws in the centred 853 x 640 design space, 141.5 pixels in).
{
    tap 90 110 288                  # the debug menu's "TexturePieces"
    capture 400 list
    tap 420 489 123                 # "UpdateBadge"
    capture 480 badge
    drag 600 564 63 564 76          # the list's scroll bar down to the customisation top's pieces
    capture 640 scrolled
    tap 660 489 116                 # "CustomTop_WeaponIcon"
    capture 720 weapon
    tap 740 489 204                 # "CustomTop_MachineIcon"
    capture 800 machine
    tap 820 16 304                  # "Exit"
    capture 940 entry
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 0, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="texture-piece viewer"
"$player" --headless --home="$home" --bundle="$bundle" --frames 980 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "TexturePieceViewer 00Entry " ] || fail "the scenes: $scenes"
[ "$(grep -c '^mbEntryMain: debug entry$' "$work/run.out")" = 2 ] || fail "the debug entry was not shown twice"
# The badge's sheet is not in the test world: its piece is logged and the viewer stays empty.
shown=$(sed -n 's/^mbGuiTextureText: showing //p; s/^Not Loaded Texture: \(.*\)$/not loaded: \1/p' "$work/run.out" |
    tr '\n' ';')
[ "$shown" = "not loaded: NewNumber;CustomTop_WeaponIcon;CustomTop_MachineIcon;" ] || fail "the pieces: $shown"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
for text in "no prefab" "ASSERT:no" "Exception" "missing text key"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for shot in list badge scrolled weapon machine; do
    reference="$here/reference/texture-pieces-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${TEXTURE_PIECES_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done
"$framecheck" "$shots/entry.png" "$here/reference/old-entry.png" || fail "the frame entry"

echo "texture-piece viewer: the pieces listed by name, one not loaded, two shown in turn, and back to the entry"
