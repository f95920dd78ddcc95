#!/bin/sh
# The home and social screens in one play, headless on the built world against both servers and the store stand-in on
# loopback, from boot to "Menu_Home" and on through every screen by taps, keys and typing alone (one input file, written
# by RoundTripTable.sh from the table below): a new player's login, the first of the server day with a character
# (day 5 of the login bonus over the first home: the board, both bonuses, tomorrow's); the gift box (one
# gift, then receive-all under the gems filter, the rest with the full weapon box's offer taken, the history); the
# friend screens (a rider found by id and asked, a request accepted after the friend-limit offer and one declined, the
# sent request withdrawn, the list ordered by level and a friend removed); the address book (the achievements: one
# received, then the rest; a supporter's page, a talk, her skills); the others menu (settings, name, comment, icon,
# language, nationality, invite code, serial code); the notices page twice; a gem sale paid at the store and never
# credited, which the home screen completes (refused once with 98 and kept, then credited); and a last login the same
# server day, with no bonus. Beside the logins and synchronisations the game server's log holds exactly the table's
# calls in its order, each with its fields and the player's record after it; the boxes, menu moves and levels are the
# table's; frames of the gift box, the shop box, the friend list, the achievements, the supporter's page, the settings
# and the login bonus are held against references.
#   SocialPlaythroughTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#                            <deviceservices>
#   Set SOCIAL_PLAYTHROUGH_UPDATE=1 to copy the captured frames over this test's own reference pictures (after
#   looking at them); the pictures it shares with the single screens' roads are never written here.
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
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"
. "$here/../../support/RoundTripTable.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

cat >"$work/table.txt" <<'TABLE'
# The new player's first home: the character's creation was the server day's first login with a character, so the
# login bonus comes over it: day 5 of seven, days 1 to 4 marked, kor and gems today (Kor 500 and 5 gems, the
# player's from that reply on: the fixture's 4,000 Kor and 30 gems are 4,500 and 35 from the first home).
row Menu_Home -- the new player's first home: the login bonus over it
in capture bonus-board
in tap 284 160
in capture bonus-today
in tap 284 210
in capture bonus-tomorrow
in tap 284 210
in capture home-bonus-closed
in wait 50

# The gift box: kor 500, gems 5, kor 300, gems 10 and a weapon (ids 11 to 15), the weapon box full at 60 of 60, and
# six gifts of a gem (21 to 26).
row Menu_Home -- the gift button, the first gift
in tap 464 100
next Menu_Home_GiftBox
in capture gift-box
in tap 219 111
call /receive_gift {"gift_ids":[11]}
state gifts=10 kor=5000
box "Success" "Received 500 kor."; answered Ok
in ok

# Under the gems filter the list runs past its view: its last rows are still placeholders, and receive-all names
# them first, then the items as they were made.
row Menu_Home_GiftBox -- the gems filter: receive-all takes the gem gifts, placeholders included
in tap 434 237
in tap 339 121
in capture gift-gems
in tap 434 150
call /receive_gift {"gift_ids":[25,26,12,14,21,22,23,24]}
state gifts=2 gems=56
box "Success" "Every gift was received."; answered Ok
in ok

row Menu_Home_GiftBox -- everything again: receive-all takes the kor, the weapon has no room
in tap 434 237
in tap 229 121
in tap 434 150
call /receive_gift {"gift_ids":[13,15]}
state gifts=1 kor=5300
box "Success" "The gifts that had room were received."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon alone: the shop box offers the weapon box's extension
in tap 219 111
answer /receive_gift 212 {"gift_ids":[15]}
box shop asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?"
in capture shop-box
in yes
call /use_crystal {"purpose":7,"is_use_ticket":false,"ticket_type":0}
state gems=46 weapon_box=60/70
box shop tells "Extend the weapon box" "10 gems spent: the weapon box has grown."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon again, then the history
in tap 219 111
call /receive_gift {"gift_ids":[15]}
state gifts=0
box "Success" "Received Bonus ×1."; answered Ok
in ok
in tap 434 195
in capture gift-history
in back
next Menu_Home

# Friends: Ash (801), Bex (802) and Cole (803), no room for another; requests from Dana (row 31) and Eli (32); Finn
# (701) and Gale (702) to be found.
row Menu_Home -- the bar's friend button, the search: riders recommended
in tap 421 300
next Menu_Friend
in tap 231 120
call /search_user {"search_type":1,"target_value":""}
next Menu_Friend_FriendSearch

row Menu_Friend_FriendSearch -- by id: Gale found and asked
in tap 434 195
next Menu_Friend_IDSearch
in tap 284 145
in type 702
in tap 284 200
call /search_user {"search_type":0,"target_value":"702"}
next Menu_Friend_FriendSearch
in tap 219 111
call /request_friend {"request_user_id":702}
state requests=3
box "Success" "Your friend request is sent."; answered Ok
in ok
in back
next Menu_Friend

row Menu_Friend -- the requests to the player: Dana accepted with no room, the offer of five places for a gem
in tap 441 120
next Menu_Friend_AcceptList
in tap 299 111
answer /accept_friend 189 {"request_id":31}
state friends=3
box "More friend slots" "Your friend list is full. Spend 1 gem for 5 more slots?"; answered Yes
in yes
call /use_crystal {"purpose":5,"is_use_ticket":false,"ticket_type":0}
state gems=45 friend_limit=8
box "Slots added" "You have 5 more friend slots."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, then Eli declined
in tap 299 111
call /accept_friend {"request_id":31}
state friends=4 requests=2
box "Success" "You are friends now."; answered Ok
in ok
in tap 341 111
in yes
call /request_reject_friend {"request_id":32}
state requests=1
box "Succes" "Decline the request of Eli?"; answered Yes
box "Success" "The request was declined."; answered Ok
in ok
in back
next Menu_Friend

row Menu_Friend -- the sent requests: Gale's withdrawn
in tap 126 195
next Menu_Friend_RequestList
in tap 329 111
in yes
call /request_cancel_friend {"cancel_request_id":33}
state requests=0
box "Succes" "Withdraw your request to Gale?"; answered Yes
box "Succes" "The request is withdrawn."; answered Ok
in ok
in back
next Menu_Friend

row Menu_Friend -- the friend list by level, the first removed, the list read again
in tap 126 120
next Menu_Friend_FriendList
in tap 434 100
in tap 284 173
in capture friend-list
in tap 329 111
in yes
call /reject_friend {"friend_id":803}
state friends=3
box "" "Remove Cole from your friends?"; answered Yes
box "" "Cole is no longer your friend."; answered Ok
in ok
in capture friend-list-after
in back
next Menu_Friend

# The address book: the talk costs points the new player has only from the achievements (1 to 3 cleared: 20, 30
# and 5 points; 4 under way), whose list the book opens.
row Menu_Friend -- the bar's talk button, the book's achievements, the first received
in tap 311 300
next Menu_Address
in tap 434 150
next Menu_Others_AchievementList
in capture achievements
in tap 324 111
call /receive_achievement {"id":"1"}
state ap=21
box "Reward received" "You received 20 achievement points."; answered Ok
in ok

row Menu_Others_AchievementList -- receive all
in tap 434 150
call /receive_achievement_all {}
state ap=56
box "Rewards received" "2 rewards gave you 35 achievement points."; answered Ok
in ok
in back
next Menu_Address

row Menu_Address -- Mira's page, the talk, her skills
in tap 219 111
next Menu_Address_CharacterInfo
in capture supporter-page
in tap 449 200
in yes
call /talk_supporter {"user_supporter_id":"11"}
state ap=54
box "" "Talk with Mira? AP 56 → 54"; answered Yes
in tap 339 230
in tap 449 130
next Menu_Address_SkillList
in back
next Menu_Address_CharacterInfo

# The others menu: the settings (music at 99.9% of its bar, the notices refused by the platform), nothing sent.
row Menu_Address_CharacterInfo -- the bar's others button, the settings
in tap 476 300
in explanation
next Menu_Others
in tap 126 120
next Menu_Others_GameSetting
in capture settings
in tap 413.8 80
in tap 314 215
box "Notifications" "Allow notifications for the game in the device's settings first."; answered Ok
in ok
in back
next Menu_Others

# The profile: the name (twelve letters typed, eleven sent), the comment, the icon (5 to 8, 5 in use).
row Menu_Others -- the profile's name
in tap 231 120
next Menu_Others_UserSetting
in tap 434 130
next Menu_Others_ChangeName
in tap 284 140
in backspace 11
in type MNOPQRSTUVWX
in tap 349 200
call /change_name {"name":"MNOPQRSTUVW"}
state name=MNOPQRSTUVW
next Menu_Others_UserSetting

row Menu_Others_UserSetting -- the comment
in tap 434 170
next Menu_Others_ChangeComment
in tap 284 140
in type Ride safe
in tap 349 200
call /change_introduction {"introduction":"Ridesafe"}
state comment=Ride_safe
next Menu_Others_UserSetting

row Menu_Others_UserSetting -- the icon: 6 taken
in tap 434 220
next Menu_Others_SelectUserIcon
in tap 354 85
in tap 229 207
call /change_user_icon {"user_icon_id":"6"}
state icon=6
box "Changed" "Your icon is changed."; answered Ok
in ok
in tap 119 235
next Menu_Others_UserSetting
in back
next Menu_Others

# The language screen: the device's language (Japanese and back, nothing sent), then the nationality (Japan, Korea,
# United States; Japan the record's).
row Menu_Others -- the language, Korea as the nationality
in tap 336 120
next Menu_Others_Language
in tap 219 135
in capture language-japanese
in tap 349 135
in tap 284 190
in tap 284 135
in tap 284 166
in tap 219 220
in yes
call /change_nationality {"nationality_id":"2"}
state nationality=82
box "Nationality" "Make Korea your nationality?"; answered Yes
box "Changed" "Your nationality is Korea now."; answered Ok
in ok
in back
next Menu_Others

# The codes: a friend's invite code (FRIEND42) and the serial code TAVRO2027 (kor 1000 and gems 3 to the gift box).
# Their results are held to the calls and fields: their boxes and lists are the codes' screens' own.
row Menu_Others -- the invite code registered
in tap 231 195
next Menu_Others_InviteCode
in tap 284 160
next Menu_Others_InviteCodeRegisterCode
in tap 284 135
in type FRIEND42
in tap 284 235
call /input_invite_code {"input_code":"FRIEND42"}
state invite=FRIEND42
box ...
in no
in back
next Menu_Others_InviteCode
in back
next Menu_Others

row Menu_Others -- the serial code redeemed
in tap 126 195
next Menu_Others_SerialCode
in tap 284 140
in type TAVRO2027
in tap 284 200
call /input_serial_code {"input_code":"TAVRO2027"}
state serials_used=1 gifts=2
box ...

# The notices page: made on the first visit, loaded again on the second.
row Menu_Others_SerialCode -- the bar's home button, the notices twice
in tap 91 300
next Menu_Home
in tap 464 150
next Menu_Home_InformationList
in back
next Menu_Home
in tap 464 150
next Menu_Home_InformationList
in back
next Menu_Home

# A gem sale the store paid and the game server never credited: the gem screen's finish refused with 100 leaves the
# store transaction unfinished (RECEIPT stands for the store stand-in's receipt of it, sent with every finish).
row Menu_Home -- the bar's shop button, its gem button: the birthday asked on the first entry
in tap 366 300
in explanation
next Menu_Shop
in tap 174 85
next Menu_Shop_Jem
in tap 284 210
in tap 224 105
in tap 344 175
in tap 284 220
in tap 214 215
call /set_birthday {"year":2001,"month":12}

row Menu_Shop_Jem -- the first offer, paid at the store: the finish refused with 100
in wait 150
in tap 284 102
in yes
box "" "Buy 100 gems for 120?"; answered Yes
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 100 {"portway_trans_id":"pt1","shop_id":"1",RECEIPT}
state gems=45 shop_credits=0
box "Failed" "The purchase could not be processed."; answered Ok
in wait 300
in ok

row Menu_Shop_Jem -- the bar's home button: the sale offered for completion, the receipt refused (98) and kept
in tap 91 300
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 98 {"portway_trans_id":"pt2","shop_id":"1",RECEIPT}
state gems=45 shop_credits=0
box "Failed" "The store receipt was not accepted."; answered Ok
in ok

row Menu_Home -- into the gift box and back: offered again, credited once
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
call /finish_portway_transaction {"portway_trans_id":"pt3","shop_id":"1",RECEIPT}
state gems=145 shop_credits=1
box "" "Bought 100 of Small gem pouch."; answered Ok
in ok
in wait 150
in capture home-before
in wait 50

# The same server day's next login goes straight home.
row Menu_Home -- the back key, the title, in again: no bonus
in key a
box "Confirm" "Go back to the title screen?"; answered Yes
in yes
in wait 300
scene QRT_Title
in tap 284 160
in wait 700
scene QRT_MainMenu
next Menu_Home
in capture home-after
TABLE

# The store stand-in's receipt of the sale, as the finish sends it (spaces dropped, as the table compares fields).
receipt='"receipt":"{\"payment_productIdentifier\":\"tavro.gem.100\",\"payment_quantity\":1,\"transactionDate\":\"2026-12-1712:00:00+0000\",\"transactionIdentifier\":\"T1000\",\"transactionReceipt\":\"cmVjZWlwdC1ieXRlcw==\",\"transactionState\":1}","purchase_info":"","signature":""'
RECEIPT="$receipt" awk '{ while ((i = index($0, "RECEIPT")) > 0) $0 = substr($0, 1, i - 1) ENVIRON["RECEIPT"] substr($0, i + 7); print }' \
    "$work/table.txt" >"$work/table.full.txt"
table_play "$work/table.full.txt"
world_server_args="--full-weapon-box --gem-gifts 6 --friend-box-full --achievements --user-icons --nationalities \
--supporter-talks --serial-code TAVRO2027 --invite-code FRIEND42 --login-bonus-day 5 \
--information-update-time 2026/12/16T09:00:00$table_args"
{
    new_player_login
    cat "$work/input.jsonl"
} >"$work/input.all.jsonl"
start_world_servers "$home"
store_url=$(start_server store "$services" --log "$work/store.log") || fail "the store stand-in did not start"

scenario="social playthrough"
# The platform refuses the notices (their registration fails), which the settings' notice switch meets.
TAVRO_SERVICES_URL="$store_url" "$player" --faults=push --headless --home="$home" --bundle="$bundle" \
    --frames $((table_frames + 100)) --input="$work/input.all.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/store.log"
[ $status -eq 0 ] || fail "the player ended with status $status"
table_check

# The settings stay on the device: music 99 (99.9% of the bar, whole percents cut), the notices off.
prefs="$home/Library/Preferences/com.tavro.player.json"
setting() { sed -n "s/.*\"$1\": {\"type\": \"q\", \"value\": \"\([0-9]*\)\"}.*/\1/p" "$prefs"; }
[ "$(setting bgm_volume)/$(setting push_notification)" = "99/0" ] ||
    fail "the settings stored: music $(setting bgm_volume), notices $(setting push_notification)"
# ... and so does the language, English again after Japanese.
language=$(sed -n 's/.*"language": {"type": "string", "value": "\([A-Za-z]*\)"}.*/\1/p' "$prefs")
[ "$language" = English ] || fail "the language stored: $language"
# The notices page in the platform's web view, once per visit.
loads=$(sed -n 's/^WebView: load \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$loads" = "https://tavro.example/information; https://tavro.example/information; " ] || fail "the pages: $loads"
# One payment at the store; the 98 left it unfinished (offered again), the credit finished it once.
store_calls=$(grep '^/store/' "$work/store.log" | tr '\n' '|')
[ "$store_calls" = "/store/payments http=200 product=tavro.gem.100 transaction=T1000 state=1|/store/finish http=200 transaction=T1000|" ] ||
    fail "the store's calls: $store_calls"
grep -qs transactionIdentifier "$home/Library/StoreKit/unfinished.json" && fail "a transaction left unfinished in the store"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"
grep -v '"status":200' "$work/assets.jsonl" | grep -q . && fail "a failed download: $(grep -v '"status":200' "$work/assets.jsonl")"

# The frames: where the screen is the one a single screen's road shows, its reference; otherwise this test's own
# (playthrough-*.png: the login bonus over a home with gifts and news, the list with Dana). The menus stand still, so
# at most 0.003% of the pixels (about 20) may differ and a changed number shows. The last login's home is the one the
# purchase left (no popup again).
for pair in bonus-board:playthrough-bonus-board bonus-today:playthrough-bonus-today \
    bonus-tomorrow:playthrough-bonus-tomorrow \
    gift-box:playthrough-gift-box gift-gems:playthrough-gift-gems shop-box:playthrough-shop-box \
    gift-history:gift-history \
    friend-list:playthrough-friend-list friend-list-after:playthrough-friend-list-after \
    achievements:others-achievements supporter-page:supporter-page settings:others-settings \
    language-japanese:language-japanese; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    case "${pair#*:}" in playthrough-*) [ "${SOCIAL_PLAYTHROUGH_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference" ;; esac
    "$framecheck" "$shots/$shot.png" "$reference" 0.003 || fail "the frame $shot"
done
for pair in home-after:home-before; do
    [ -f "$shots/${pair%%:*}.png" ] && [ -f "$shots/${pair#*:}.png" ] || fail "no frames $pair"
    "$framecheck" "$shots/${pair%%:*}.png" "$shots/${pair#*:}.png" 0.003 || fail "the home frames $pair"
done

echo "social playthrough: $(wc -l <"$work/expected.calls") calls as the table says, from the login bonus to the completed purchase"
