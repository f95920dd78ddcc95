#!/bin/sh
# The tutorial's road, headless on the built world against the asset server and the test game server on loopback,
# driven only by the taps of one input file: the title, a new player's name, "Play it" at the tutorial question, the
# creation with the tutorial kept, both synchronisations, and the prologue the title starts by itself: the world's
# first mission with its story chat and its chase, the session kept alive once during the prologue's chase, then the
# duel. The game server's log must hold the road's calls in order with result 0 (the creation keeping the tutorial,
# the start naming the world's first mission), the asset server's no 404 and the prologue's bundles, the engine log
# the scenes in order and no download failure; the frame of the tutorial question is held against its
# reference picture.
#   TutorialRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set TUTORIAL_ROAD_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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

# The server replies and downloads take real time while frames take none: the steps are far apart.
{
    tap 420 284 160                 # the title's tap layer
    tap 900 284 150                 # the name field
    printf '{"frame": 930, "type": "text", "text": "ABCDEFGHIJKL"}\n'
    printf '{"frame": 940, "type": "keyboard", "action": "done"}\n'
    tap 980 339 205                 # decide
    capture 1090 question
    tap 1100 229 220                # "Play it"
} >"$work/input.jsonl"

world_server_args="--record /create_character=$work/create.jsonl --record /start_mission=$work/start.jsonl"
start_world_servers "$home"

scenario="tutorial road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 2600 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
# The servers write their logs as they answer; give the last lines a moment.
sleep 0.3
stop_servers
touch "$work/game.log" "$work/assets.jsonl" "$work/create.jsonl" "$work/start.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

# The scenes in their order: the title, the prologue's story chat, its chase, its duel.
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$scenes" = "QRT_Title SimpleChat Chase Duel " ] || fail "the scenes: $scenes"

# The road's calls in order and no other: launch, login, creation, the two synchronisations in either order, the
# prologue's start and the one keep-alive of the forced prologue's chase; every one answered with result 0.
paths() { cut -d' ' -f1 "$work/game.log"; }
[ "$(paths | head -n 3 | tr '\n' ' ')" = "/launch /login /create_character " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
[ "$(paths | sed -n '4,5p' | sort | tr '\n' ' ')" = "/get_mission /sync_user_data " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
[ "$(paths | sed -n '6,$p' | tr '\n' ' ')" = "/start_mission /keep_alive " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# "Play it" kept the tutorial; the title started the world's first mission by itself.
[ "$(wc -l <"$work/create.jsonl")" -eq 1 ] || fail "the creations: $(cat "$work/create.jsonl")"
grep -q '"tutorial_skip": *false' "$work/create.jsonl" || fail "the creation: $(cat "$work/create.jsonl")"
grep -q '"mission_id": *"\{0,1\}50010001' "$work/start.jsonl" || fail "the prologue's start: $(cat "$work/start.jsonl")"

# No download failed; the prologue's bundle, the chase and duel bundle and the chase's HUD came from the asset server.
grep -q '"status":404' "$work/assets.jsonl" && fail "a 404: $(grep -m1 '"status":404' "$work/assets.jsonl")"
for name in mission0001 ChaseDuel Chase_Road ChaseUI4c_Hud; do
    md5=$(manifest_field "$name" md5)
    [ -n "$md5" ] || fail "the manifest has no bundle $name"
    grep "\"name\":\"$md5\"" "$work/assets.jsonl" | grep -q '"status":200' || fail "the bundle $name was not fetched"
done

# The engine log: no failed download or its box, nothing thrown, no missing text key; the only missing prefabs are
# the duel's voice and the rare-drop banners (not built yet).
for text in "cWWW-err" "The download failed." "Exception" "missing text key" "ASSERT:no" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done
unexpected=$(grep 'no prefab' "$work/run.out" |
    grep -v -e 'no prefab:Assets/ABResources/Chase/Char/001/voice003.prefab$' \
        -e 'no prefab:Assets/ABResources/ChaseUI4c/RareDropTopPanel/RareDropTopPanel0[12].prefab$')
[ -z "$unexpected" ] || fail "the engine log: $(echo "$unexpected" | head -n 1)"

for shot in question; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${TUTORIAL_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/tutorial-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/tutorial-$shot.png" || fail "the frame $shot"
done

echo "tutorial road: a new player chose the tutorial and rode the prologue from its story chat into its duel"
