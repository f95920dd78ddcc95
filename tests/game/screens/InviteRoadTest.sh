#!/bin/sh
# The invite programme on the built world, headless against both servers on loopback, driven by taps and the
# keyboard alone. The game server's --invite-code FRIEND42 accepts that code and has every login announce tiers at 1,
# 5 and 10 registrations of the player's own code (4711), three done. From home the bar's "others" button and the
# hub's invite code open the invite hub; invite friends shows the code, 3 of 10 and the next tier (2 more for gems);
# copy puts the code on the clipboard and says so; text presents the message composer with the invitation (sent) and
# social the share sheet (cancelled), each over the game and each a share; all rewards lists the four rewards, the first tier marked done,
# 7 invites left. Back on the hub, the registration takes FRIEND42 ("/input_invite_code") and announces its reward
# in the icon box (the gems' picture beside the text); closed, the screen shows the code registered, and the
# attribution tracker (the services' stand-in) has received the invite event once. The hub's summary opens the
# programme's page in the web view, the header's back closes it and stays, a second back leaves the hub.
#   InviteRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#                     <deviceservices>
#   Set INVITE_ROAD_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
services=$8
here=$(cd "$(dirname "$0")" && pwd)
scenario="content"
fail_logs="$work/run.out $work/game.log $work/services.log"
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
    tap 2550 231 195                # the hub's invite code
    capture 2750 hub
    tap 2800 164 160                # invite friends
    capture 3000 friend
    tap 3050 309 85                 # copy
    tap 3200 284 220                # OK
    tap 3220 449 234                # text: the message composer over the game
    capture 3240 sms
    printf '{"frame": 3245, "type": "composer", "result": "sent"}\n'
    tap 3255 229 234                # social: the share sheet
    capture 3275 share
    printf '{"frame": 3280, "type": "alert", "button": 0}\n'
    tap 3300 434 85                 # all rewards
    capture 3500 rewards
    tap 3550 484 25                 # back
    tap 3700 484 25                 # back to the invite hub
    tap 3850 284 160                # enter a code
    tap 4100 284 135                # the field
    printf '{"frame": 4130, "type": "text", "text": "FRIEND42"}\n'
    printf '{"frame": 4140, "type": "keyboard", "action": "done"}\n'
    capture 4180 typed
    tap 4200 284 235                # enter
    capture 4400 registered
    tap 4450 339 220                # close
    capture 4600 after
    tap 4650 484 25                 # back
    tap 4800 404 160                # about invites
    tap 5000 484 25                 # back: the page closes
    tap 5150 484 25                 # back: the hub is left
} >"$work/input.jsonl"

world_server_args="--invite-code FRIEND42 --record /input_invite_code=$work/sent.jsonl"
start_world_servers "$home"
services_url=$(start_server services "$services" --log "$work/services.log") ||
    fail "the services stand-in did not start"

scenario="invite road"
TAVRO_SERVICES_URL="$services_url" "$player" --headless --home="$home" --bundle="$bundle" --frames 5300 \
    --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/sent.jsonl" "$work/services.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'MOVES'
None -> Menu_Home, stack [];
Menu_Home -> Menu_Others, stack [Menu_Home];
Menu_Others -> Menu_Others_InviteCode, stack [Menu_Home Menu_Others];
Menu_Others_InviteCode -> Menu_Others_InviteCodeInviteFriend, stack [Menu_Home Menu_Others Menu_Others_InviteCode];
Menu_Others_InviteCodeInviteFriend -> Menu_Others_InviteCodeReward, stack [Menu_Home Menu_Others Menu_Others_InviteCode Menu_Others_InviteCodeInviteFriend];
Menu_Others_InviteCodeReward -> Menu_Others_InviteCodeInviteFriend, stack [Menu_Home Menu_Others Menu_Others_InviteCode];
Menu_Others_InviteCodeInviteFriend -> Menu_Others_InviteCode, stack [Menu_Home Menu_Others];
Menu_Others_InviteCode -> Menu_Others_InviteCodeRegisterCode, stack [Menu_Home Menu_Others Menu_Others_InviteCode];
Menu_Others_InviteCodeRegisterCode -> Menu_Others_InviteCode, stack [Menu_Home Menu_Others];
Menu_Others_InviteCode -> Menu_Others, stack [Menu_Home];
MOVES
)
[ "$moves" = "$expected" ] || fail "the menu moves: $moves"
boxes=$(sed -n 's/^MessageBox: \(.*\)$/\1;/p' "$work/run.out" | tail -n 4 | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'BOXES'
"" "Your invite code is copied."; answered Ok;
"" "Registered. Gems ×10 wait in your gift box."; answered No;
BOXES
)
[ "$boxes" = "$expected" ] || fail "the boxes: $boxes"
loads=$(sed -n 's/^WebView: load \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$loads" = "https://tavro.example/invite; " ] || fail "the pages: $loads"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /input_invite_code result=0 " ] || fail "the calls: $calls"
sent=$(tr -d ' ' <"$work/sent.jsonl")
[ "$sent" = '{"input_code":"FRIEND42"}' ] || fail "the code sent: $sent"
# The tracking client's start at boot (application id 360, this world's empty key, debug information open in this
# debug build), then the login's and the new character's events (GameConfig::AdTracking_Id_Login, _Name), a share
# (_Share) for the text and one for the social button (the copy shares nothing), then the invite event (_Invite)
# once, after the registration.
tracked=$(grep '^/tracking/' "$work/services.log" | tr '\n' '|')
[ "$tracked" = "/tracking/start http=200 start=360//debug|/tracking/events http=200 event=18357|\
/tracking/events http=200 event=18355|/tracking/events http=200 event=36356|/tracking/events http=200 event=36356|\
/tracking/events http=200 event=36357|" ] ||
    fail "the tracker's reports: $tracked"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

# Each composer showed with the invitation: the message composer finished as sent (its panel withdrawn), the share
# sheet cancelled from its panel.
composers=$(sed -n 's/^Alert: "\(New Message\|Facebook\)" \(.*\)$/\1 \2;/p' "$work/run.out" | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'COMPOSERS'
New Message "Ride with me! Invite code 4711" buttons: [0] "Cancel" [1] "Send";
New Message withdrawn;
Facebook "Ride with me! Invite code 4711" buttons: [0] "Cancel" [1] "Post";
Facebook answered with button 0;
COMPOSERS
)
[ "$composers" = "$expected" ] || fail "the composers: $composers"
for shot in hub friend sms share rewards typed registered after; do
    reference="$here/reference/invite-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${INVITE_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    # After the registration only the small "Registered: FRIEND42" box tells the player what was registered, under
    # 1% of the frame: that frame is held tighter than the usual 2%, which would pass it gone.
    limit=2
    [ "$shot" = after ] && limit=0.3
    "$framecheck" "$shots/$shot.png" "$reference" "$limit" || fail "the frame $shot"
done

echo "invite road: the own code, the tiers and the rewards, a friend's code registered, the summary page closed by back"
