#!/bin/sh
# The whole menu road, headless on the built world against the asset server and the test game server on loopback,
# driven only by the taps of one input file: the title, a new player's login, name and creation, both
# synchronisations, the home screen, the mission bar button (the list's explanation page closed), the first normal
# chapter, its first mission (7 of 120 points), Ready, the free supporter, Start, "/start_mission", the mission's
# story chat (each line tapped on) and its chase. The lists are scrolled by drags to their last rows. Frames of the
# title, the home, the mission list, the mission's page and the supporter choice are held against reference pictures;
# the game server's log must hold the road's calls and no other, the asset server's the mission's bundles, the engine
# log the scenes in their order and the chat's lines.
#   MenuRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set MENU_ROAD_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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

# The server replies and downloads take real time while frames take none: the steps are far apart, and farther
# where a reply or a download comes between them (a loaded machine answers later in frames).
{
    capture 400 title
    new_player_login
    capture 2300 home
    tap 2350 256 300                # the bar's mission button
    close_explanation 2500          # its explanation page: a new player's first visit
    tap 2600 284 75                 # the normal tab
    drag 2800 284 220 284 40        # the chapters, largest id first: the first chapter comes last
    tap 3000 284 246
    drag 3300 284 220 284 40        # its missions, likewise
    capture 3450 missions
    tap 3500 284 246                # the first mission
    capture 3800 select
    tap 3850 434 230                # Ready
    tap 4200 184 85                 # the free supporter
    capture 4400 support
    tap 4450 444 235                # Start
    for f in 4780 4840 4900 4960 5020; do
        tap $f 472 272              # the story chat's window: the next line, after the last the chase
    done
} >"$work/input.jsonl"

start_world_servers "$home"

scenario="menu road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 11200 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

# The scenes in their order: the title, the menus, the mission's story chat, its chase.
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | head -n 4 | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu SimpleChat Chase " ] || fail "the scenes: $scenes"
# The chat showed its five lines, each tapped on, and went on to the chase.
[ "$(grep -c '^mbSkit: line [1-5] tapped on$' "$work/run.out")" -eq 5 ] &&
    grep -qx 'mbSkit: on to Chase' "$work/run.out" || fail "the story chat: $(grep '^mbSkit' "$work/run.out" | tr '\n' ';')"

# The road's calls and no other: launch, login, creation, the two synchronisations in either order, the start.
paths() { cut -d' ' -f1 "$work/game.log"; }
[ "$(paths | head -n 3 | tr '\n' ' ')" = "/launch /login /create_character " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
[ "$(paths | sed -n '4,5p' | sort | tr '\n' ' ')" = "/get_mission /sync_user_data " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
# (the chase may reach its goal line within the run: its win tells the server the mission's end)
case "$(paths | sed -n '6,$p' | tr '\n' ' ')" in
"/start_mission " | "/start_mission /end_mission ") ;;
*) fail "game server requests: $(paths | tr '\n' ' ')" ;;
esac
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

# The mission's own bundle, the chase and duel bundle and the chase scene's bundles came from the asset server.
for name in mission0001 ChaseDuel Chase_Road Chase_Common; do
    md5=$(manifest_field "$name" md5)
    [ -n "$md5" ] || fail "the manifest has no bundle $name"
    grep "\"name\":\"$md5\"" "$work/assets.jsonl" | grep -q '"status":200' || fail "the bundle $name was not fetched"
done

# The menus filled the local tables the mission start reads, every prefab it names exists, nothing threw, and
# every text the screens asked for had its row.
for text in "no such table" "no prefab:Assets/ABResources/ChaseDuel" "Exception" "GetVersion(" "missing text key"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

# The local database is the player's own, in its data folder (not wherever the player was started).
[ -f "$home/Documents/data.db" ] || fail "no local database in the player's data folder"

for shot in title home missions select support; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${MENU_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/menu-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/menu-$shot.png" || fail "the frame $shot"
done

echo "menu road: a new player rode from the title through the menus into the mission's chase"
