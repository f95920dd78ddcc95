#!/bin/sh
# The menus' back moves, headless on the built world against the asset server and the test game server on loopback,
# driven only by the taps and keys of one input file: a new player's login to "Menu_Home", the bar's custom button (the
# customisation hub pushed on the stack, its explanation page closed), its presets and the header's back there (the hub
# again, popped from the stack), the bar's mission button ("Menu_Mission" pushed, the header's title, help line and
# area icon, the bar's mark), the back key there (the screen offers no back of its own: home with a push), the back key
# on "Menu_Home" (the title question in the scene's message box) answered by No, then by the back key (its default,
# No), then by Yes, which loads "QRT_Title" once. Frames of each screen against reference pictures; the engine log's
# scenes, menu switches and stacks, the game server's calls.
#   MenuBackTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set MENU_BACK_UPDATE=1 to copy the captured frames over this test's own reference pictures (after looking at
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

key() { # FRAME NAME: pressed and released two frames later
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' "$1" "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $(($1 + 2)) "$2"
}

# The login as the menu road has it; the menu steps are far apart (each screen fades in 0.1 s, the bar comes back
# after 0.5 s, the mission screen asks the server for its lists).
{
    new_player_login
    capture 2300 home
    tap 2350 201 300                # the bar's custom button: the customisation hub
    capture 2490 custom-explanation # its explanation page: a new player's first visit
    close_explanation 2500
    capture 2600 custom
    tap 2650 139 135                # the hub's presets
    tap 2950 484 25                 # the header's back there
    capture 3250 back
    tap 3300 256 300                # the bar's mission button
    close_explanation 3450          # its explanation page likewise
    capture 3600 mission
    key 3650 a                      # the back key on the mission screen
    key 3950 a                      # the back key on the home screen: the title question
    tap 4150 339 220                # No
    capture 4300 declined
    key 4350 a                      # the question again
    key 4500 a                      # the back key answers its default, No
    capture 4650 defaulted
    key 4700 a                      # the question again
    capture 4850 question
    tap 4900 229 220                # Yes
    capture 5350 title
} >"$work/input.jsonl"

start_world_servers "$home"

scenario="menu back"
"$player" --headless --home="$home" --bundle="$bundle" --frames 10200 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

# The title, the menus, the title again after Yes.
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu QRT_Title " ] || fail "the scenes: $scenes"

# Each switch and the stack after it: the hub and its presets pushed, the header's back went to the hub without a
# push, the mission screen pushed, the back key there went home with a push (the header's back with no screen
# handler).
moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom, stack [Menu_Home]; Menu_Custom -> Menu_Mission, stack [Menu_Home Menu_Custom]; \
Menu_Mission -> Menu_Home, stack []; " ] || fail "the menu moves: $moves"

# The login's calls, the mission screen's lists, and no failure; nothing after the title question.
paths() { cut -d' ' -f1 "$work/game.log"; }
[ "$(paths | head -n 3 | tr '\n' ' ')" = "/launch /login /create_character " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
[ "$(paths | sed -n '4,5p' | sort | tr '\n' ' ')" = "/get_mission /sync_user_data " ] ||
    fail "game server requests: $(paths | tr '\n' ' ')"
grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

for text in "no message box for" "no screen for the menu name" "Exception" "missing text key"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

# The home screen and the title after Yes look as the menu road's first ones do (its pictures).
# The header's back leaves the hub as it came; a question answered No (by a tap or the key) leaves the home screen
# as the mission screen's back key left it.
for pair in home:menu-home custom-explanation:back-custom-explanation custom:back-custom back:back-custom mission:back-mission declined:back-declined \
    defaulted:back-declined question:back-question title:menu-title; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${MENU_BACK_UPDATE:-0}" = 1 ] && [ "${pair#*:}" = "back-$shot" ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "menu back: the bar's screens pushed, the header's back went to the hub, the back key home, Yes to the title"
