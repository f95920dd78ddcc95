#!/bin/sh
# The profile on the built world, headless against both servers on loopback, driven by taps and the keyboard alone.
# From home the bar's "others" button, the hub's profile: the new player's id, name and empty comment. The name's
# editor: the old name taken back by eleven backspaces, twelve letters typed, Decide sends the first eleven ("/change_name") and returns to the profile showing
# them; the comment's editor: a comment longer than twenty typed, Decide sends its first twenty ("/change_introduction"). The server log holds exactly
# those two changes.
#   ProfileRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set PROFILE_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
rm -f "$work/name.jsonl" "$work/comment.jsonl"

backspaces() { # FRAME COUNT: one press every four frames
    i=0
    while [ $i -lt "$2" ]; do
        printf '{"frame": %d, "type": "key", "key": "backspace", "down": true}\n' $(($1 + 4 * i))
        printf '{"frame": %d, "type": "key", "key": "backspace", "down": false}\n' $(($1 + 4 * i + 2))
        i=$((i + 1))
    done
}

{
    new_player_login
    tap 2350 476 300                # the bar's "others" button
    close_explanation 2450          # its explanation page: a new player's first visit
    tap 2550 231 120                # the hub's profile
    capture 2750 profile
    tap 2800 434 130                # the name's Change
    capture 3000 name-editor
    tap 3050 284 140                # the field
    backspaces 3070 11
    printf '{"frame": 3120, "type": "text", "text": "MNOPQRSTUVWX"}\n'
    capture 3125 name-typed
    printf '{"frame": 3130, "type": "keyboard", "action": "done"}\n'
    tap 3200 349 200                # Decide
    capture 3400 name-changed
    tap 3450 434 170                # the comment's Change
    tap 3650 284 140                # the field
    printf '{"frame": 3680, "type": "text", "text": "Ride safe and ride far away"}\n'
    printf '{"frame": 3690, "type": "keyboard", "action": "done"}\n'
    capture 3750 comment-typed
    tap 3800 349 200                # Decide
    capture 4000 comment-changed
} >"$work/input.jsonl"

world_server_args="--record /change_name=$work/name.jsonl --record /change_introduction=$work/comment.jsonl"
start_world_servers "$home"

scenario="profile road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4050 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/name.jsonl" "$work/comment.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Others, stack [Menu_Home]; \
Menu_Others -> Menu_Others_UserSetting, stack [Menu_Home Menu_Others]; \
Menu_Others_UserSetting -> Menu_Others_ChangeName, stack [Menu_Home Menu_Others Menu_Others_UserSetting]; \
Menu_Others_ChangeName -> Menu_Others_UserSetting, stack [Menu_Home Menu_Others]; \
Menu_Others_UserSetting -> Menu_Others_ChangeComment, stack [Menu_Home Menu_Others Menu_Others_UserSetting]; \
Menu_Others_ChangeComment -> Menu_Others_UserSetting, stack [Menu_Home Menu_Others]; " ] ||
    fail "the menu moves: $moves"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /change_name result=0 /change_introduction result=0 " ] ||
    fail "the calls: $calls"
sent="$(tr -d ' ' <"$work/name.jsonl")|$(tr -d ' ' <"$work/comment.jsonl")"
[ "$sent" = '{"name":"MNOPQRSTUVW"}|{"introduction":"Ridesafeandridef"}' ] || fail "the changes sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in profile name-editor name-typed name-changed comment-typed comment-changed; do
    reference="$here/reference/profile-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${PROFILE_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "profile road: twelve letters typed, eleven sent as the name, and the comment"
