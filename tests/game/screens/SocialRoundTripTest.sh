#!/bin/sh
# The home and social screens' round trips as one table, headless on the built world against both servers on
# loopback, played by one input file from "Menu_Home" (RoundTripTable.sh): a row per call with the screen, the
# input, the fields sent, the player's record on the server after it and the next screen; every refusal code a
# screen's call knows is a row and gives its box, other codes the common dialog, whose Retry (225) sends the same
# request again and whose Title (any other code) loads the title (the gift receive's Retry sends nothing, and the
# friend removal's, the slot purchase's and the invite code's own answers do nothing); the refusals the screens make
# themselves send nothing.
#   SocialRoundTripTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#                          <deviceservices>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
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
# The gift box: kor 500, gems 5, kor 300, gems 10 and a weapon (ids 11 to 15), the weapon box full at 60 of 60.
row Menu_Home -- the gift button
in tap 464 100
next Menu_Home_GiftBox

row Menu_Home_GiftBox -- the first gift (kor 500), a kind that cannot be received (28): its box
in tap 219 111
refused /receive_gift 28 {"gift_ids":[11]}
state gifts=5 kor=4000
box "Error" "This kind of gift cannot be received."; answered Ok
in ok

row Menu_Home_GiftBox -- the first gift (kor 500), not updated on the server (30): its box
in tap 219 111
refused /receive_gift 30 {"gift_ids":[11]}
state gifts=5 kor=4000
box "Error" "The gift could not be updated."; answered Ok
in ok

row Menu_Home_GiftBox -- the first gift (kor 500), past the gem limit (237): its box
in tap 219 111
refused /receive_gift 237 {"gift_ids":[11]}
state gifts=5 kor=4000
box "Error" "That would take you past the gem limit."; answered Ok
in ok

row Menu_Home_GiftBox -- the first gift, the orbium box full (210) and at its largest: its box
in tap 219 111
refused /receive_gift 210 {"gift_ids":[11]}
state gifts=5 kor=4000
box "Error" "Your orbium box is full and at its largest."; answered Ok
in ok

row Menu_Home_GiftBox -- the first gift, the bike box full (213): the offer of its extension, declined
in tap 219 111
refused /receive_gift 213 {"gift_ids":[11]}
state gifts=5 kor=4000
box shop asks "Extend the bike box" "Your bike box is full. Spend 10 gems to add 10 places to the bike box?"; answered No
in no

row Menu_Home_GiftBox -- the first gift (kor 500), gone on the server: its box
in tap 219 111
refused /receive_gift 37 {"gift_ids":[11]}
state gifts=5 kor=4000
box "Error" "The gift is gone."; answered Ok
in ok

row Menu_Home_GiftBox -- the same gift, the connection lost: the common dialog's Retry sends nothing
in tap 219 111
refused /receive_gift 225 {"gift_ids":[11]}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok

row Menu_Home_GiftBox -- the same gift tapped again: received
in tap 219 111
call /receive_gift {"gift_ids":[11]}
state gifts=4 kor=4500
box "Success" "Received 500 kor."; answered Ok
in ok

row Menu_Home_GiftBox -- receive all: the weapon has no room and stays
in tap 434 150
call /receive_gift {"gift_ids":[12,13,14,15]}
state gifts=1 gems=45 kor=4800
box "Success" "The gifts that had room were received."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon alone: the full box offers its extension, Yes: the spending refused, short (40): its box
in tap 219 111
answer /receive_gift 212 {"gift_ids":[15]}
box shop asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?"
in yes
refused /use_crystal 40 {"purpose":7,"is_use_ticket":false,"ticket_type":0}
state gems=45 weapon_box=60/60
box "Error" "Not enough kor."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon alone: the full box offers its extension, Yes: the spending refused, not on sale (41): its box
in tap 219 111
answer /receive_gift 212 {"gift_ids":[15]}
box shop asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?"
in yes
refused /use_crystal 41 {"purpose":7,"is_use_ticket":false,"ticket_type":0}
state gems=45 weapon_box=60/60
box "Error" "That offer is not on sale."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon alone: the full box offers its extension, Yes: the spending refused, the gasoline full (228): its box
in tap 219 111
answer /receive_gift 212 {"gift_ids":[15]}
box shop asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?"
in yes
refused /use_crystal 228 {"purpose":7,"is_use_ticket":false,"ticket_type":0}
state gems=45 weapon_box=60/60
box "Error" "The gasoline is already full."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon alone: the full box offers its extension, Yes: the spending refused, the weapon box at its largest (233): its box
in tap 219 111
answer /receive_gift 212 {"gift_ids":[15]}
box shop asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?"
in yes
refused /use_crystal 233 {"purpose":7,"is_use_ticket":false,"ticket_type":0}
state gems=45 weapon_box=60/60
box "Error" "The weapon box cannot grow any more."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon alone: the full box offers its extension, Yes: the spending refused, the bike box at its largest (234): its box
in tap 219 111
answer /receive_gift 212 {"gift_ids":[15]}
box shop asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?"
in yes
refused /use_crystal 234 {"purpose":7,"is_use_ticket":false,"ticket_type":0}
state gems=45 weapon_box=60/60
box "Error" "The bike box cannot grow any more."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon alone: the full box offers its extension, Yes: the spending refused, the orbium box at its largest (235): its box
in tap 219 111
answer /receive_gift 212 {"gift_ids":[15]}
box shop asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?"
in yes
refused /use_crystal 235 {"purpose":7,"is_use_ticket":false,"ticket_type":0}
state gems=45 weapon_box=60/60
box "Error" "The orbium box cannot grow any more."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon alone: the offer again, Yes: the connection lost, Retry spends the gems
in tap 219 111
answer /receive_gift 212 {"gift_ids":[15]}
box shop asks "Extend the weapon box" "Your weapon box is full. Spend 10 gems to add 10 places to the weapon box?"
in yes
refused /use_crystal 225 {"purpose":7,"is_use_ticket":false,"ticket_type":0}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /use_crystal {"purpose":7,"is_use_ticket":false,"ticket_type":0}
state gems=35 weapon_box=60/70
box shop tells "Extend the weapon box" "10 gems spent: the weapon box has grown."; answered Ok
in ok

row Menu_Home_GiftBox -- the weapon again
in tap 219 111
call /receive_gift {"gift_ids":[15]}
state gifts=0
box "Success" "Received Bonus ×1."; answered Ok
in ok
in back
next Menu_Home

# Friends: Ash (801), Bex (802) and Cole (803), no room for another; requests from Dana (row 31) and Eli (32); Finn
# (701) and Gale (702) to be found.
row Menu_Home -- the bar's friend button, the hub's requests to the player
in tap 421 300
next Menu_Friend
in tap 441 120
next Menu_Friend_AcceptList

row Menu_Friend_AcceptList -- Dana accepted with no room, the offer's Yes: the purchase refused (101), its dialog's choice does nothing
in tap 299 111
answer /accept_friend 189 {"request_id":31}
state friends=3 requests=2
box "More friend slots" "Your friend list is full. Spend 1 gem for 5 more slots?"; answered Yes
in yes
refused /use_crystal 101 {"purpose":5,"is_use_ticket":false,"ticket_type":0}
state gems=35 friend_limit=3
box "Error" "Something unexpected went wrong. Returning to the title."; answered Ok
in ok
in wait 400

row Menu_Friend_AcceptList -- Dana accepted with no room: the offer of five places for a gem
in tap 299 111
answer /accept_friend 189 {"request_id":31}
state friends=3 requests=2
box "More friend slots" "Your friend list is full. Spend 1 gem for 5 more slots?"; answered Yes
in yes

row Menu_Friend_AcceptList -- the places bought, the connection lost: Retry buys nothing
refused /use_crystal 225 {"purpose":5,"is_use_ticket":false,"ticket_type":0}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana accepted with no room again: the offer's Yes buys the places
in tap 299 111
answer /accept_friend 189 {"request_id":31}
state friends=3 requests=2
box "More friend slots" "Your friend list is full. Spend 1 gem for 5 more slots?"; answered Yes
in yes
call /use_crystal {"purpose":5,"is_use_ticket":false,"ticket_type":0}
state gems=34 friend_limit=8
box "Slots added" "You have 5 more friend slots."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, her request gone meanwhile (14): its box
in tap 299 111
refused /accept_friend 14 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, refused 15: the same box
in tap 299 111
refused /accept_friend 15 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, refused 16: the same box
in tap 299 111
refused /accept_friend 16 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, refused 17: the same box
in tap 299 111
refused /accept_friend 17 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, refused 18: the same box
in tap 299 111
refused /accept_friend 18 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, refused 19: the same box
in tap 299 111
refused /accept_friend 19 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, refused 20: the same box
in tap 299 111
refused /accept_friend 20 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, refused 21: the same box
in tap 299 111
refused /accept_friend 21 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, refused 22: the same box
in tap 299 111
refused /accept_friend 22 {"request_id":31}
state friends=3 requests=2
box "Error" "This request is gone."; answered Ok
in ok

row Menu_Friend_AcceptList -- Dana again, the connection lost: Retry sends the acceptance again
in tap 299 111
refused /accept_friend 225 {"request_id":31}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /accept_friend {"request_id":31}
state friends=4 requests=1
box "Success" "You are friends now."; answered Ok
in ok

row Menu_Friend_AcceptList -- Eli declined, the player's friend list full (189): the offer of more places, declined
in tap 341 111
in yes
refused /request_reject_friend 189 {"request_id":32}
state requests=1
box "Succes" "Decline the request of Eli?"; answered Yes
box "More friend slots" "Your friend list is full. Spend 1 gem for 5 more slots?"; answered No
in no

row Menu_Friend_AcceptList -- Eli declined, his friend list full (190): its box
in tap 341 111
in yes
refused /request_reject_friend 190 {"request_id":32}
state requests=1
box "Succes" "Decline the request of Eli?"; answered Yes
box "Error" "That player's friend list is full."; answered Ok
in ok

row Menu_Friend_AcceptList -- Eli declined
in tap 341 111
in yes
call /request_reject_friend {"request_id":32}
state requests=0
box "Succes" "Decline the request of Eli?"; answered Yes
box "Success" "The request was declined."; answered Ok
in ok
in back
next Menu_Friend

row Menu_Friend -- the friend list
in tap 126 120
next Menu_Friend_FriendList

row Menu_Friend_FriendList -- Bex removed, refused 22: its "Failed" box
in tap 329 153
in yes
refused /reject_friend 22 {"friend_id":802}
state friends=4
box "" "Remove Bex from your friends?"; answered Yes
box "Failed" "Your friends could not be updated."; answered Ok
in ok

row Menu_Friend_FriendList -- Bex again, no longer a friend on the server (21): its "Failed" box
in tap 329 153
in yes
refused /reject_friend 21 {"friend_id":802}
state friends=4
box "" "Remove Bex from your friends?"; answered Yes
box "Failed" "That player is no longer your friend."; answered Ok
in ok

row Menu_Friend_FriendList -- Bex again, the connection lost: the removal's own dialog answer sends nothing again
in tap 329 153
in yes
refused /reject_friend 225 {"friend_id":802}
state friends=4
box "" "Remove Bex from your friends?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok

row Menu_Friend_FriendList -- Ash removed, an abnormal answer: the common dialog closes and the list stays
in tap 329 111
in yes
refused /reject_friend 101 {"friend_id":801}
state friends=4
box "" "Remove Ash from your friends?"; answered Yes
box "Error" "Something unexpected went wrong. Returning to the title."; answered Ok
in ok

row Menu_Friend_FriendList -- back to the friend hub
in back
next Menu_Friend

row Menu_Friend -- the search recommends riders
in tap 231 120
call /search_user {"search_type":1,"target_value":""}
next Menu_Friend_FriendSearch

row Menu_Friend_FriendSearch -- an id no rider has: its box
in tap 434 195
next Menu_Friend_IDSearch
in tap 284 145
in type 999
in tap 284 200
answer /search_user 186 {"search_type":0,"target_value":"999"}
box "Failed" "No player has that id."; answered Ok
in ok

row Menu_Friend_IDSearch -- the same id, refused 15: the same box, the screen kept
in tap 284 200
refused /search_user 15 {"search_type":0,"target_value":"999"}
box "Failed" "No player has that id."; answered Ok
in ok

row Menu_Friend_IDSearch -- the same id, refused 18: the same box, the screen kept
in tap 284 200
refused /search_user 18 {"search_type":0,"target_value":"999"}
box "Failed" "No player has that id."; answered Ok
in ok

row Menu_Friend_IDSearch -- the same id, refused 19: the same box, the screen kept
in tap 284 200
refused /search_user 19 {"search_type":0,"target_value":"999"}
box "Failed" "No player has that id."; answered Ok
in ok

row Menu_Friend_IDSearch -- the same id, refused 21: the same box, the screen kept
in tap 284 200
refused /search_user 21 {"search_type":0,"target_value":"999"}
box "Failed" "No player has that id."; answered Ok
in ok

row Menu_Friend_IDSearch -- the same id, refused 187: the same box, the screen kept
in tap 284 200
refused /search_user 187 {"search_type":0,"target_value":"999"}
box "Failed" "No player has that id."; answered Ok
in ok

row Menu_Friend_IDSearch -- Gale's id: back on the search with her
in tap 284 145
in backspace 3
in type 702
in tap 284 200
call /search_user {"search_type":0,"target_value":"702"}
next Menu_Friend_FriendSearch

row Menu_Friend_FriendSearch -- Gale asked, refused 15: its box
in tap 219 111
refused /request_friend 15 {"request_user_id":702}
box "Error" "The friend request could not be sent."; answered Ok
in ok

row Menu_Friend_FriendSearch -- Gale asked, refused 19: the same box
in tap 219 111
refused /request_friend 19 {"request_user_id":702}
box "Error" "The friend request could not be sent."; answered Ok
in ok

row Menu_Friend_FriendSearch -- Gale asked, refused 21: the same box
in tap 219 111
refused /request_friend 21 {"request_user_id":702}
box "Error" "The friend request could not be sent."; answered Ok
in ok

row Menu_Friend_FriendSearch -- Gale asked, the connection lost: Retry asks again
in tap 219 111
refused /request_friend 225 {"request_user_id":702}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /request_friend {"request_user_id":702}
state requests=1
box "Success" "Your friend request is sent."; answered Ok
in ok

row Menu_Friend_FriendSearch -- Gale asked a second time: the server's answer (18) gives the request-failed box
in tap 219 111
answer /request_friend 18 {"request_user_id":702}
state requests=1
box "Error" "The friend request could not be sent."; answered Ok
in ok
in back
next Menu_Friend

row Menu_Friend -- the sent requests: Gale's withdrawn, answered meanwhile (13): its "Failed" box
in tap 126 195
next Menu_Friend_RequestList
in tap 329 111
in yes
refused /request_cancel_friend 13 {"cancel_request_id":1000}
state requests=1
box "Succes" "Withdraw your request to Gale?"; answered Yes
box "Failed" "This request is gone."; answered Ok
in ok

row Menu_Friend_RequestList -- Gale's request withdrawn
in tap 329 111
in yes
call /request_cancel_friend {"cancel_request_id":1000}
state requests=0
box "Succes" "Withdraw your request to Gale?"; answered Yes
box "Succes" "The request is withdrawn."; answered Ok
in ok

# The others menu: the profile's icon (icons 5 to 8, 5 in use), name and comment.
row Menu_Friend_RequestList -- the bar's others button, the profile, its icon
in tap 476 300
in explanation
next Menu_Others
in tap 231 120
next Menu_Others_UserSetting
in tap 434 220
next Menu_Others_SelectUserIcon

row Menu_Others_SelectUserIcon -- icon 8 decided, not updated (43): its box
in tap 304 85
in tap 229 207
refused /change_user_icon 43 {"user_icon_id":"8"}
state icon=-1
box "Error" "Your profile could not be updated."; answered Ok
in ok

row Menu_Others_SelectUserIcon -- icon 8 decided, gone on the server (103): its box
in tap 304 85
in tap 229 207
refused /change_user_icon 103 {"user_icon_id":"8"}
state icon=-1
box "Error" "This icon is not yours to take."; answered Ok
in ok

row Menu_Others_SelectUserIcon -- icon 8 again, the connection lost: Retry sends it again
in tap 304 85
in tap 229 207
refused /change_user_icon 225 {"user_icon_id":"8"}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /change_user_icon {"user_icon_id":"8"}
state icon=8
box "Changed" "Your icon is changed."; answered Ok
in ok
in tap 119 235
next Menu_Others_UserSetting

row Menu_Others_UserSetting -- twelve letters typed for the name, eleven sent, a word refused (11): its box
in tap 434 130
next Menu_Others_ChangeName
in tap 284 140
in backspace 11
in type MNOPQRSTUVWX
in tap 349 200
refused /change_name 11 {"name":"MNOPQRSTUVW"}
state name=ABCDEFGHIJK
box "Error" "The name holds a word that cannot be used."; answered Ok
in ok

row Menu_Others_ChangeName -- decided again, not updated (43): its box, the name kept in the field
in tap 349 200
refused /change_name 43 {"name":"MNOPQRSTUVW"}
state name=ABCDEFGHIJK
box "Error" "Your profile could not be updated."; answered Ok
in ok

row Menu_Others_ChangeName -- decided again, empty on the server (227): its box, the name kept in the field
in tap 349 200
refused /change_name 227 {"name":"MNOPQRSTUVW"}
state name=ABCDEFGHIJK
box "Error" "Please enter a name."; answered Ok
in ok

row Menu_Others_ChangeName -- decided again, a character refused (231): its box, the name kept in the field
in tap 349 200
refused /change_name 231 {"name":"MNOPQRSTUVW"}
state name=ABCDEFGHIJK
box "Error" "The name holds a character that cannot be used."; answered Ok
in ok

row Menu_Others_ChangeName -- decided again: the profile
in tap 349 200
call /change_name {"name":"MNOPQRSTUVW"}
state name=MNOPQRSTUVW
next Menu_Others_UserSetting

row Menu_Others_UserSetting -- a blank comment: refused here, nothing sent
in tap 434 170
next Menu_Others_ChangeComment
in tap 349 200
box "Error" "Please enter a name."; answered Ok
in ok

row Menu_Others_ChangeComment -- a comment, a word refused (11): its box, the comment kept in the field
in tap 284 140
in type Ride safe
in tap 349 200
refused /change_introduction 11 {"introduction":"Ridesafe"}
state comment=-
box "Error" "The name holds a word that cannot be used."; answered Ok
in ok

row Menu_Others_ChangeComment -- decided again, not updated (43): its box
in tap 349 200
refused /change_introduction 43 {"introduction":"Ridesafe"}
box "Error" "Your profile could not be updated."; answered Ok
in ok

row Menu_Others_ChangeComment -- decided again, empty on the server (227): its box
in tap 349 200
refused /change_introduction 227 {"introduction":"Ridesafe"}
box "Error" "Please enter a name."; answered Ok
in ok

row Menu_Others_ChangeComment -- decided again, a character refused (231): its box
in tap 349 200
refused /change_introduction 231 {"introduction":"Ridesafe"}
box "Error" "The name holds a character that cannot be used."; answered Ok
in ok

row Menu_Others_ChangeComment -- decided again, the connection lost: Retry sends it again
in tap 349 200
refused /change_introduction 225 {"introduction":"Ridesafe"}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /change_introduction {"introduction":"Ridesafe"}
state comment=Ride_safe
next Menu_Others_UserSetting

# The language screen's nationality (Japan, Korea, United States; Japan the record's).
row Menu_Others_UserSetting -- back on the hub, the language, Korea chosen and refused (43): its box
in back
next Menu_Others
in tap 336 120
next Menu_Others_Language
in tap 284 190
in tap 284 135
in tap 284 166
in tap 219 220
in yes
refused /change_nationality 43 {"nationality_id":"2"}
state nationality=-1
box "Nationality" "Make Korea your nationality?"; answered Yes
box "Error" "Your profile could not be updated."; answered Ok
in ok

row Menu_Others_Language -- Korea again, the connection lost: Retry sends it again
in tap 219 220
in yes
refused /change_nationality 225 {"nationality_id":"2"}
box "Nationality" "Make Korea your nationality?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /change_nationality {"nationality_id":"2"}
state nationality=82
box "Changed" "Your nationality is Korea now."; answered Ok
in ok

# The invite code (the player's own is 4711; FRIEND42 registers).
row Menu_Others_Language -- the invite code's entry: the player's own code is refused here, nothing sent
in back
next Menu_Others
in tap 231 195
next Menu_Others_InviteCode
in tap 284 160
next Menu_Others_InviteCodeRegisterCode
in tap 284 135
in type 4711
in tap 284 235
box "Error" "You cannot register your own invite code."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- the field emptied by that refusal, register: refused here, nothing sent
in tap 284 235
box "Error" "Please enter an invite code."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- a friend's code, refused 116: its box
in tap 284 135
in type FRIEND42
in tap 284 235
refused /input_invite_code 116 {"input_code":"FRIEND42"}
state invite=-
box "Error" "This invite code cannot be used."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, no invite event (113): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 113 {"input_code":"FRIEND42"}
state invite=-
box "Error" "There is no invite event now."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, a player barred (114): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 114 {"input_code":"FRIEND42"}
state invite=-
box "Error" "This player cannot register a code."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, not registered (115): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 115 {"input_code":"FRIEND42"}
state invite=-
box "Error" "The code could not be registered."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, the reward taken (117): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 117 {"input_code":"FRIEND42"}
state invite=-
box "Error" "The reward was received already."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, the code used up (118): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 118 {"input_code":"FRIEND42"}
state invite=-
box "Error" "This code has been used too often."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, not recorded (119): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 119 {"input_code":"FRIEND42"}
state invite=-
box "Error" "The registration could not be recorded."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, the reward not received (120): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 120 {"input_code":"FRIEND42"}
state invite=-
box "Error" "The reward could not be received."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, a code registered already (221): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 221 {"input_code":"FRIEND42"}
state invite=-
box "Error" "An invite code is registered already."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, a character refused (231): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 231 {"input_code":"FRIEND42"}
state invite=-
box "Error" "The name holds a character that cannot be used."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, each other's code (240): its box, the code kept in the field
in tap 284 235
refused /input_invite_code 240 {"input_code":"FRIEND42"}
state invite=-
box "Error" "Two players cannot invite each other."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, the account service unreachable (12): the common dialog, the screen kept
in tap 284 235
refused /input_invite_code 12 {"input_code":"FRIEND42"}
state invite=-
box "Error" "The account service could not be reached. Returning to the title."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, the connection lost: the common dialog's Retry sends nothing here
in tap 284 235
refused /input_invite_code 225 {"input_code":"FRIEND42"}
state invite=-
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok

row Menu_Others_InviteCodeRegisterCode -- again, registered: the reward waits in the gift box
in tap 284 235
call /input_invite_code {"input_code":"FRIEND42"}
state invite=FRIEND42
box "" "Registered. Gems ×10 wait in your gift box."; answered No
in no
in back
next Menu_Others_InviteCode
in back
next Menu_Others

# The serial code TAVRO2027 (kor 1000 and gems 3).
row Menu_Others -- the serial code's entry: a blank code is refused here, nothing sent
in tap 126 195
next Menu_Others_SerialCode
in tap 284 200
box "Error" "Please enter a name."; answered Ok
in ok

row Menu_Others_SerialCode -- a code of other than single-byte characters: refused here, nothing sent
in tap 284 140
in type コード
in tap 284 200
box "Error" "The name holds a character that cannot be used."; answered Ok
in ok

row Menu_Others_SerialCode -- an unknown code: its box
in tap 284 140
in backspace 3
in type BADCODE
in tap 284 200
answer /input_serial_code 219 {"input_code":"BADCODE"}
box "Error" "This serial code cannot be used."; answered Ok
in ok

row Menu_Others_SerialCode -- the code, a character refused on the server (231): its box
in tap 284 140
in type TAVRO2027
in tap 284 200
refused /input_serial_code 231 {"input_code":"TAVRO2027"}
box "Error" "The name holds a character that cannot be used."; answered Ok
in ok

row Menu_Others_SerialCode -- the code, the account service unreachable (12): the common dialog, the screen kept
in tap 284 140
in type TAVRO2027
in tap 284 200
refused /input_serial_code 12 {"input_code":"TAVRO2027"}
box "Error" "The account service could not be reached. Returning to the title."; answered Ok
in ok

row Menu_Others_SerialCode -- the code, the connection lost: Retry sends it again, its presents listed
in tap 284 140
in type TAVRO2027
in tap 284 200
refused /input_serial_code 225 {"input_code":"TAVRO2027"}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /input_serial_code {"input_code":"TAVRO2027"}
state serials_used=1 gifts=2

row Menu_Others_SerialCode -- another code: the same one again, the server's answer (220) gives its box
in tap 219 220
in tap 284 140
in type TAVRO2027
in tap 284 200
answer /input_serial_code 220 {"input_code":"TAVRO2027"}
state serials_used=1 gifts=2
box "Error" "This serial code was used already."; answered Ok
in ok
in tap 476 300
next Menu_Others

# The achievements: 1 to 3 cleared (20, 30 and 5 points), 4 under way.
row Menu_Others -- the first receive, received already on the server (217): its box
in tap 441 120
next Menu_Others_AchievementList
in tap 324 111
refused /receive_achievement 217 {"id":"1"}
state ap=1
box "Error" "This reward was received already."; answered Ok
in ok

row Menu_Others_AchievementList -- the first receive, not achieved on the server (216): its box
in tap 324 111
refused /receive_achievement 216 {"id":"1"}
state ap=1
box "Error" "This goal is not reached yet."; answered Ok
in ok

row Menu_Others_AchievementList -- received
in tap 324 111
call /receive_achievement {"id":"1"}
state ap=21
box "Reward received" "You received 20 achievement points."; answered Ok
in ok

row Menu_Others_AchievementList -- receive all, none on the server (241): its box
in tap 434 150
refused /receive_achievement_all 241 {}
box "Error" "There is no reward to receive."; answered Ok
in ok

row Menu_Others_AchievementList -- receive all, the connection lost: Retry sends it again
in tap 434 150
refused /receive_achievement_all 225 {}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /receive_achievement_all {}
state ap=56
box "Rewards received" "2 rewards gave you 35 achievement points."; answered Ok
in ok

# A supporter's talk.
row Menu_Others_AchievementList -- the bar's talk button, Mira's page, the talk
in tap 311 300
next Menu_Address
in tap 219 111
next Menu_Address_CharacterInfo
in tap 449 200
in yes
refused /talk_supporter 225 {"user_supporter_id":"11"}
box "" "Talk with Mira? AP 56 → 54"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /talk_supporter {"user_supporter_id":"11"}
state ap=54
in capture talk-result
in tap 339 230
# A gem purchase the store paid and the game server never credited: the gem screen's finish refused with 100 leaves
# the store transaction unfinished (RECEIPT stands for the store stand-in's receipt of it, sent with every finish).
# Each entry of the home screen then offers to complete it: the start's and the finish's own codes give their
# "Failed" boxes and leave it unfinished for the next entry (through the gift box and back); 225 gives the common
# dialog, whose Retry sends the same request again; the last finish credits it and the store transaction is
# finished.
row Menu_Address_CharacterInfo -- the bar's shop button, its gem button: the birthday asked on the first entry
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
state gems=34 shop_credits=0
box "Failed" "The purchase could not be processed."; answered Ok
in wait 300
in ok

row Menu_Shop_Jem -- the bar's home button: the sale offered for completion, its start refused with 100
in tap 91 300
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
refused /start_portway_transaction 100 {"shop_id":"1"}
box "Failed" "The purchase could not be processed."; answered Ok
in ok

row Menu_Home -- into the gift box and back: offered again, the start refused with 222
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
refused /start_portway_transaction 222 {"shop_id":"1"}
box "Failed" "That goes over the purchase limit for your age."; answered Ok
in ok

row Menu_Home -- again: the start refused with 237
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
refused /start_portway_transaction 237 {"shop_id":"1"}
box "Failed" "That would take you past the gem limit."; answered Ok
in ok

row Menu_Home -- again: the start refused with 39, whose dialog has neither Retry nor Title: the purchase failed
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
refused /start_portway_transaction 39 {"shop_id":"1"}
box "Error" "You do not have enough crystals."; answered Ok
in ok
box "Failed" "Gems cannot be bought right now."; answered Ok
in ok

row Menu_Home -- again: the start's connection lost, Retry sends it again; the finish refused with 4
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
refused /start_portway_transaction 225 {"shop_id":"1"}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 4 {"portway_trans_id":"pt2","shop_id":"1",RECEIPT}
state shop_credits=0
box "Failed" "The request was not valid."; answered Ok
in ok

row Menu_Home -- again: the finish refused with 38
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 38 {"portway_trans_id":"pt3","shop_id":"1",RECEIPT}
box "Failed" "No payment was found."; answered Ok
in ok

row Menu_Home -- again: the finish refused with 41
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 41 {"portway_trans_id":"pt4","shop_id":"1",RECEIPT}
box "Failed" "That offer is not on sale."; answered Ok
in ok

row Menu_Home -- again: the finish refused with 88
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 88 {"portway_trans_id":"pt5","shop_id":"1",RECEIPT}
box "Failed" "The device is not known."; answered Ok
in ok

row Menu_Home -- again: the finish refused with 98
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 98 {"portway_trans_id":"pt6","shop_id":"1",RECEIPT}
box "Failed" "The store receipt was not accepted."; answered Ok
in ok

row Menu_Home -- again: the finish refused with 100
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 100 {"portway_trans_id":"pt7","shop_id":"1",RECEIPT}
state shop_credits=0
box "Failed" "The purchase could not be processed."; answered Ok
in ok

row Menu_Home -- again: the finish's connection lost, Retry sends the same finish, the gems credited once
in tap 464 100
next Menu_Home_GiftBox
in back
next Menu_Home
in wait 150
box "" "A purchase did not finish. It will be completed now."; answered Ok
in ok
call /start_portway_transaction {"shop_id":"1"}
refused /finish_portway_transaction 225 {"portway_trans_id":"pt8","shop_id":"1",RECEIPT}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /finish_portway_transaction {"portway_trans_id":"pt8","shop_id":"1",RECEIPT}
state gems=134 shop_credits=1
box "" "Bought 100 of Small gem pouch."; answered Ok
in ok
in wait 150

# Last, since the screen it leaves has no way on: a failed first search leaves the search unfaded (its rows fade in
# only with a result), under the filter that covers a screen until it has faded in.
row Menu_Home -- the bar's friend button, the search's recommendation, no rider found (186): its box
in tap 421 300
next Menu_Friend
in tap 231 120
refused /search_user 186 {"search_type":1,"target_value":""}
box "Error" "No such player."; answered Ok
in ok
next Menu_Friend_FriendSearch
TABLE

# The store stand-in's receipt of the sale, as the finish sends it (spaces dropped, as the table compares fields).
receipt='"receipt":"{\"payment_productIdentifier\":\"tavro.gem.100\",\"payment_quantity\":1,\"transactionDate\":\"2026-12-1712:00:00+0000\",\"transactionIdentifier\":\"T1000\",\"transactionReceipt\":\"cmVjZWlwdC1ieXRlcw==\",\"transactionState\":1}","purchase_info":"","signature":""'
RECEIPT="$receipt" awk '{ while ((i = index($0, "RECEIPT")) > 0) $0 = substr($0, 1, i - 1) ENVIRON["RECEIPT"] substr($0, i + 7); print }' \
    "$work/table.txt" >"$work/table.full.txt"
table_play "$work/table.full.txt"
world_server_args="--full-weapon-box --friend-box-full --achievements --user-icons --nationalities --supporter-talks \
--serial-code TAVRO2027 --invite-code FRIEND42$table_args"
{
    new_player_login
    cat "$work/input.jsonl"
} >"$work/input.all.jsonl"
start_world_servers "$home"
store_url=$(start_server store "$services" --log "$work/store.log") || fail "the store stand-in did not start"

scenario="social round trips"
TAVRO_SERVICES_URL="$store_url" "$player" --headless --home="$home" --bundle="$bundle" \
    --frames $((table_frames + 100)) --input="$work/input.all.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"
table_check
# One payment at the store, and that transaction finished once, after the server credited it.
store_calls=$(grep '^/store/' "$work/store.log" | tr '\n' '|')
[ "$store_calls" = "/store/payments http=200 product=tavro.gem.100 transaction=T1000 state=1|/store/finish http=200 transaction=T1000|" ] ||
    fail "the store's calls: $store_calls"
grep -qs transactionIdentifier "$home/Library/StoreKit/unfinished.json" && fail "a transaction left unfinished in the store"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

echo "social round trips: $(wc -l <"$work/expected.calls") calls as the table says"
