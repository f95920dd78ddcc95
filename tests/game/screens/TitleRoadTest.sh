#!/bin/sh
# The menu road from the title, headless on the built world against the asset server and the test game server on
# loopback, driven by one input file: the title's tap, a new player's login, a twelve-character name (the field
# keeps eleven), the tutorial questions answered no, then yes (skip), the character creation, both
# synchronisations and the menu scene one second after the game manager is ready, on the home screen. A second run
# of the same home logs in as a created player and reaches the menu. Frames of the title, the name entry and the
# home screen are held against reference pictures; the game server's log must hold the road's calls.
#   TitleRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set TITLE_ROAD_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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

# The taps: the title's tap layer, the name field, the message box's yes and no buttons; the keyboard's done (its
# Return) presses the name entry's Decide. The server replies take real time while frames take none: the steps are
# far apart.
{
    capture 400 title
    tap 420 284 160
    tap 900 284 150
    printf '{"frame": 930, "type": "text", "text": "ABCDEFGHIJKL"}\n'
    capture 936 name
    printf '{"frame": 940, "type": "keyboard", "action": "done"}\n'
    tap 1100 339 220
    tap 1200 229 220
    capture 2600 home
} >"$work/input.jsonl"

# The servers run across both runs of the player: the game server keeps the player it created.
rm -f "$work/game.log" "$work/assets.jsonl"
assets_url=$(start_server assets "$assetserver" --manifest "$server" --log "$work/assets.jsonl") ||
    fail "the asset server did not start"
game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log") ||
    fail "the game server did not start"
write_server_settings "$home"
run_player() { # FRAMES INPUT
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$1" --input="$2" >"$work/run.out" 2>&1
    status=$?
    # The server writes its log as it answers; give the last line a moment.
    sleep 0.3
    [ $status -eq 0 ] || fail "the player ended with status $status"
    touch "$work/game.log"
}
# The request paths of the game server's log from line FIRST on.
paths() { cut -d' ' -f1 "$work/game.log" | sed -n "${first:-1},\$p"; }
loaded_at() { sed -n "s/^mbGameManager: level $1 loaded at //p" "$work/run.out" | head -n 1; }

scenario="new player"
run_player 5400 "$work/input.jsonl"
cp "$work/run.out" "$work/run-first.out"
[ -n "$(loaded_at QRT_Title)" ] || fail "the title was not loaded"
[ -n "$(loaded_at QRT_MainMenu)" ] || fail "the menu scene was not loaded: $(paths | tr '\n' ' ')"
# The road's calls: launch, login, creation, then the two synchronisations in either order.
[ "$(paths | head -n 3 | tr '\n' ' ')" = "/launch /login /create_character " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
[ "$(paths | sed -n '4,5p' | sort | tr '\n' ' ')" = "/get_mission /sync_user_data " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
[ "$(paths | wc -l)" -eq 5 ] || fail "game server requests: $(paths | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"
# The menu one second (or a frame more) after the game manager was ready, and the home screen opened.
ready=$(sed -n 's/^mbGameManager: ready at //p' "$work/run.out")
menu=$(loaded_at QRT_MainMenu)
awk -v a="$ready" -v b="$menu" 'BEGIN { exit !(b - a >= 1.0) }' || fail "the menu at $menu, ready at $ready"
grep -q "Exception" "$work/run.out" && fail "a script exception: $(grep -m1 Exception "$work/run.out")"
grep -q "missing text key" "$work/run.out" && fail "a text without its row: $(grep -m1 "missing text key" "$work/run.out")"
for shot in title name home; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${TITLE_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/road-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/road-$shot.png" || fail "the frame $shot"
done

scenario="created player"
first=$(($(wc -l <"$work/game.log") + 1))
: >"$work/second.jsonl"
tap 420 284 160 >>"$work/second.jsonl"
run_player 2800 "$work/second.jsonl"
[ -n "$(loaded_at QRT_MainMenu)" ] || fail "the menu scene was not loaded: $(paths | tr '\n' ' ')"
[ "$(paths | head -n 2 | tr '\n' ' ')" = "/launch /login " ] || fail "game server requests: $(paths | tr '\n' ' ')"
[ "$(paths | sed -n '3,4p' | sort | tr '\n' ' ')" = "/get_mission /sync_user_data " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"

stop_servers
echo "title road: a new player and a created one reached the menu"
