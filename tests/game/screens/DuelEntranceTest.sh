#!/bin/sh
# The duel test entrance, headless on the built world against the asset server and the test game server on
# loopback, driven only by the taps of one input file. The boot's debug entry (stored switches "debug_entry" and
# "ket6", the network off) opens "DuelEntrance" from its "DuelDemo" button: the settings page with the stored or
# default choices (character 1, bike 1, weapon 1, no boss); the map and supporter button opens the sub-menu (its map
# phase, then its supporter phase) and closes it again; "DuelTest開始" stores the choices, fills the duel's
# settings with the chosen unions, registers the duel's bundle list and changes to "Duel". The seven choices are
# in the player's preference file; every "Duel_" bundle of the list is fetched once; the game server sees no call.
#   DuelEntranceTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set DUEL_ENTRANCE_UPDATE=1 to copy the captured frame over this test's reference picture (after looking at it).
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
# centred design space's top left (141.5 pixels in); the entrance's start button is laid out from the right edge.
{
    tap 60 111 160                  # the debug menu's "DuelDemo"
    capture 300 entrance
    tap 320 136 8                   # the map and supporter button: the sub-menu, its map phase
    capture 400 submenu
    tap 420 54 64                   # the supporter phase
    capture 500 support
    tap 520 136 8                   # back to the settings page
    tap 620 504 16                  # "DuelTest開始"
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="duel test entrance"
"$player" --headless --home="$home" --bundle="$bundle" --frames 900 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "DuelEntrance Duel " ] || fail "the scenes: $scenes"
grep -q '^mbDuelEntrance: player up001001001001001001, enemy , support $' "$work/run.out" ||
    fail "the duel's unions: $(grep -m1 '^mbDuelEntrance: player' "$work/run.out")"
bundles=$(sed -n 's/^mbDuelEntrance: duel bundles \(.*\)$/\1/p' "$work/run.out")
case " $bundles " in
*" Duel_CommonAssets "*) ;;
*) fail "the duel's bundle list: $bundles" ;;
esac

# The seven choices, stored as the preference store types them.
prefs="$home/Library/Preferences/com.tavro.player.json"
for pair in DuelPlayerCharacter:1 DuelPlayerBike:1 DuelPlayerWeapon:1 DuelEnemyUnion:0 DuelTestMap:3 \
    DuelTestMiddleBg:1 DuelTestSupport:0; do
    key=${pair%%:*}
    grep -q "\"$key\": {\"type\": \"q\", \"value\": \"${pair#*:}\"}" "$prefs" ||
        fail "the stored $key: $(grep -o "\"$key\": {[^}]*}" "$prefs")"
done

# Every duel bundle of the list fetched once (the asset server's paths are the checksums of the files' names).
for name in $bundles; do
    sum=$(printf '%s' "$name.tavro3d" | md5sum | cut -d' ' -f1)
    [ "$(grep -c "\"path\":\"/iOS/$sum?" "$work/assets.jsonl")" = 1 ] || fail "the bundle $name was not fetched once"
done

[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for shot in entrance submenu support; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${DUEL_ENTRANCE_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/duel-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/duel-$shot.png" || fail "the frame $shot"
done

echo "duel test entrance: the stored choices, the duel's unions and bundles, the duel scene"
