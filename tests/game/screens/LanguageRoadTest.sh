#!/bin/sh
# The language and the nationality on the built world, headless against both servers on loopback, driven by taps
# alone. The game server's --nationalities sends three nationalities (text keys 81 to 83: Japan, Korea, United
# States), the player's record naming 81. From home the bar's "others" button and the hub's language: the screen
# shows English; Japanese switches the texts (the font draws no Japanese: its labels go blank) and English switches
# them back, nothing sent. The nationality button shows the window with Japan chosen; the drop-down lists the three,
# Korea is picked; Change asks, Yes sends its id ("/change_nationality") and the window closes after the result.
#   LanguageRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set LANGUAGE_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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
rm -f "$work/sent.jsonl"

{
    new_player_login
    tap 2350 476 300                # the bar's "others" button
    close_explanation 2450          # its explanation page: a new player's first visit
    tap 2550 336 120                # the hub's language
    capture 2750 english
    tap 2800 219 135                # Japanese
    capture 2900 japanese
    tap 2950 349 135                # English
    tap 3100 284 190                # nationality
    capture 3300 window
    tap 3350 284 135                # the drop-down
    capture 3450 list
    tap 3500 284 166                # Korea
    capture 3600 korea
    tap 3650 219 220                # change
    capture 3750 ask
    tap 3800 229 220                # Yes
    tap 4000 284 220                # the result's OK
    capture 4150 closed
} >"$work/input.jsonl"

world_server_args="--nationalities --record /change_nationality=$work/sent.jsonl"
start_world_servers "$home"

scenario="language road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4200 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/sent.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Others, stack [Menu_Home]; \
Menu_Others -> Menu_Others_Language, stack [Menu_Home Menu_Others]; " ] || fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 4 | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'BOXES'
"Nationality" "Make Korea your nationality?"; answered Yes;
"Changed" "Your nationality is Korea now."; answered Ok;
BOXES
)
[ "$boxes" = "$expected" ] || fail "the boxes: $boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /change_nationality result=0 " ] || fail "the calls: $calls"
sent=$(tr -d ' ' <"$work/sent.jsonl")
[ "$sent" = '{"nationality_id":"2"}' ] || fail "the nationality sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in english japanese window list korea ask closed; do
    reference="$here/reference/language-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${LANGUAGE_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "language road: Japanese and back to English on the device, Korea chosen and stored as the nationality"
