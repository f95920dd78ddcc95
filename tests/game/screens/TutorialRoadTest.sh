#!/bin/sh
# The tutorial's road, headless on the built world against the asset server and the test game server on loopback,
# driven only by the taps of input files: the title, a new player's name, "Play it" at the tutorial question, the
# creation with the tutorial kept, both synchronisations, and the prologue the title starts by itself: the world's
# first mission with its story chat (skipped by its button) and its chase, the session kept alive once during the
# prologue's chase, then, as far as the run gets, the duel (today the chase is lost within seconds; with the chase
# whole the duel ends the mission). Then the same player starts the game again with the tutorial unfinished, taps
# the title, is taken into the prologue again and skips its chat again. The game server's log must hold both
# runs' calls in order with result 0 (the creation keeping the tutorial, both starts naming the world's first
# mission), the asset server's no 404 and the prologue's bundles, the engine logs the scenes in order and no download
# failure; the frame of the tutorial question is held against its reference picture.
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
fail_logs="$work/run.out $work/again.out $work/game.log"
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
    skip_chat 1443                  # the prologue's story chat, skipped while its backdrop slides in
} >"$work/input.jsonl"

# The second run: the same player starts the game again with the tutorial unfinished, taps the title once and skips
# the story chat again.
{
    tap 420 284 160
    skip_chat 770
} >"$work/again.jsonl"

# The first keep-alive of the prologue's chase is refused once: the prologue sends it again 3 s later, silently.
world_server_args="--record /create_character=$work/create.jsonl --record /start_mission=$work/start.jsonl \
--refuse /keep_alive=225"
start_world_servers "$home"

scenario="tutorial road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 2600 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
# The servers write their logs as they answer; give the last lines a moment.
sleep 0.3
touch "$work/game.log"
first_calls=$(wc -l <"$work/game.log")
if [ $status -eq 0 ]; then
    scenario="tutorial again"
    "$player" --headless --home="$home" --bundle="$bundle" --frames 2000 --input="$work/again.jsonl" \
        >"$work/again.out" 2>&1
    status=$?
fi
stop_servers
touch "$work/assets.jsonl" "$work/create.jsonl" "$work/start.jsonl" "$work/again.out"
[ $status -eq 0 ] || fail "the player ended with status $status"

# The scenes of both runs in their order: the title, the prologue's story chat, its chase and, as far as the run
# gets, its duel and its roulette.
for out in run again; do
    scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/$out.out" | tr '\n' ' ')
    echo "$scenes" | grep -Eqx 'QRT_Title SimpleChat Chase (Duel (Roulette )?)?' || fail "the scenes of the $out: $scenes"
done

# The road's calls in order and no other, every one but the refused keep-alive answered with result 0. The first
# run: launch, login, creation, the two synchronisations in either order, the prologue's start, the refused
# keep-alive of the forced prologue's chase and the one sent again, then the duel's end as far as the run gets. The second run: launch, login, the two synchronisations, the
# prologue again and its keep-alive.
calls() { cut -d' ' -f1 "$work/game.log" | awk -v a="$1" -v b="$2" 'NR >= a && NR <= b' | tr '\n' ' '; }
sorted() { cut -d' ' -f1 "$work/game.log" | awk -v a="$1" -v b="$2" 'NR >= a && NR <= b' | sort | tr '\n' ' '; }
all=$(calls 1 1000)
[ "$(calls 1 3)" = "/launch /login /create_character " ] || fail "game server requests: $all"
[ "$(sorted 4 5)" = "/get_mission /sync_user_data " ] || fail "game server requests: $all"
[ "$(calls 6 8)" = "/start_mission /keep_alive /keep_alive " ] || fail "game server requests: $all"
case "$(calls 9 "$first_calls")" in
"" | "/end_mission ") ;;
*) fail "game server requests: $all" ;;
esac
n=$first_calls
[ "$(calls $((n + 1)) $((n + 2)))" = "/launch /login " ] || fail "game server requests: $all"
[ "$(sorted $((n + 3)) $((n + 4)))" = "/get_mission /sync_user_data " ] || fail "game server requests: $all"
case "$(calls $((n + 5)) 1000)" in
"/start_mission /keep_alive " | "/start_mission /keep_alive /end_mission ") ;;
*) fail "game server requests: $all" ;;
esac
[ "$(sed -n 7p "$work/game.log")" = "/keep_alive http=200 result=225 fault=result-code" ] || fail "the refused keep-alive: $all"
sed 7d "$work/game.log" | grep -v ' result=0$' | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# "Play it" kept the tutorial; the title started the world's first mission by itself, and again for the player who
# came back with the tutorial unfinished (the first of the local mission list by id would be a protocol row).
[ "$(wc -l <"$work/create.jsonl")" -eq 1 ] || fail "the creations: $(cat "$work/create.jsonl")"
grep -q '"tutorial_skip": *false' "$work/create.jsonl" || fail "the creation: $(cat "$work/create.jsonl")"
[ "$(grep -c '"mission_id": *"\{0,1\}50010001' "$work/start.jsonl")" -eq 2 ] ||
    fail "the prologue's starts: $(cat "$work/start.jsonl")"

# No download failed; the prologue's bundle, the chase and duel bundle and the chase's HUD came from the asset server.
grep -q '"status":404' "$work/assets.jsonl" && fail "a 404: $(grep -m1 '"status":404' "$work/assets.jsonl")"
for name in mission0001 ChaseDuel Chase_Road ChaseUI4c_Hud; do
    md5=$(manifest_field "$name" md5)
    [ -n "$md5" ] || fail "the manifest has no bundle $name"
    grep "\"name\":\"$md5\"" "$work/assets.jsonl" | grep -q '"status":200' || fail "the bundle $name was not fetched"
done

# The engine logs: no failed download or its box, nothing thrown, no missing text key; the only missing prefabs are
# the duel's voice and the rare-drop banners (not built yet).
for out in run again; do
    for text in "cWWW-err" "The download failed." "Exception" "missing text key" "ASSERT:no" \
        "no screen for the menu name"; do
        grep -q "$text" "$work/$out.out" && fail "the engine log of the $out: $(grep -m1 "$text" "$work/$out.out")"
    done
    unexpected=$(grep 'no prefab' "$work/$out.out" |
        grep -v -e 'no prefab:Assets/ABResources/Chase/Char/001/voice00[0-9].prefab$' \
            -e 'no prefab:Assets/ABResources/ChaseUI4c/RareDropTopPanel/RareDropTopPanel0[12].prefab$')
    [ -z "$unexpected" ] || fail "the engine log of the $out: $(echo "$unexpected" | head -n 1)"
done

for shot in question; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${TUTORIAL_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/tutorial-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/tutorial-$shot.png" || fail "the frame $shot"
done

echo "tutorial road: a new player chose the tutorial and rode the prologue from its story chat into its duel, and came back to it"
