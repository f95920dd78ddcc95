#!/bin/sh
# The customisation operations' round trips as one table, headless on the built world against both servers on
# loopback, played by one input file from "Menu_Home" (tests/support/RoundTripTable.sh): a row per screen and call
# with the input, the path and fields sent (ticket rows, picks, counts), the player's record on the server after
# it, the next menu and the stack after it. Each screen's own codes give their box with its caption (some under
# "Failed") and leave the screen as it was (204 on the evolution's preview goes back to the detail, 232 back to the
# strengthening's picks), one row per code: the bike strengthening's, the weapon veyl blend's, the weapon
# creation's, the orbium strengthening's and sale's, the weapon slots', the bike detail's equip; 225 gives the
# common dialog, whose Retry sends the same request again (two equal records);
# another code gives the dialog whose Title loads the title, and the road goes on through the title's tap.
#   CustomOperationsRoundTripTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content>
#                                    <work>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$6
work=$7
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
# A bike strengthened: the first bike of the list (77).
row Menu_Home -- the bar's customisation button, the bike list, the first bike, Strengthen: its preview
in tap 201 300
in explanation
in wait 100
next Menu_Custom
in tap 429 135
in wait 150
next Menu_Custom_TopBike
in tap 249 115
in wait 150
next Menu_Custom_Bike_Selected
in tap 409 140
in wait 150
call /pre_composition {"id":"77","custom_category":2,"custom_execute_type":2,"addition":null}
next Menu_Custom_Bike_Strengthen
stack Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected

row Menu_Custom_Bike_Strengthen -- execute, Yes: short of materials (203), its box
in tap 419 245
in yes
refused /strengthen_bike 203 {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=14000
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
box "Error" "Not enough materials."; answered Ok
in ok

row Menu_Custom_Bike_Strengthen -- execute, Yes: short of kor (40), its box
in tap 419 245
in yes
refused /strengthen_bike 40 {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
box "Error" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Bike_Strengthen -- execute, Yes: the bike gone (45), its box
in tap 419 245
in yes
refused /strengthen_bike 45 {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
box "Error" "That bike is not in your garage."; answered Ok
in ok

row Menu_Custom_Bike_Strengthen -- execute, Yes: its material gone (167), its box
in tap 419 245
in yes
refused /strengthen_bike 167 {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
box "Error" "The material is gone."; answered Ok
in ok

row Menu_Custom_Bike_Strengthen -- execute, Yes: at its limit (192), its box
in tap 419 245
in yes
refused /strengthen_bike 192 {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
box "Error" "The bike cannot be strengthened further."; answered Ok
in ok

row Menu_Custom_Bike_Strengthen -- execute, Yes: material tickets short (244), its box
in tap 419 245
in yes
refused /strengthen_bike 244 {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
box "Error" "Not enough material tickets."; answered Ok
in ok

row Menu_Custom_Bike_Strengthen -- execute, Yes: no strengthen ticket (245), its box
in tap 419 245
in yes
refused /strengthen_bike 245 {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
box "Error" "No strengthen ticket."; answered Ok
in ok

row Menu_Custom_Bike_Strengthen -- again, the connection lost: Retry strengthens it; the presentation, the result
in tap 419 245
in yes
refused /strengthen_bike 225 {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /strengthen_bike {"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=13500
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Bike_ResultStrengthen
in tap 409 235
in wait 150
next Menu_Custom_Bike_Selected
stack Menu_Home Menu_Custom Menu_Custom_TopBike

# Night Comet (202, at its cap) past its limit with its own ticket (type 9).
row Menu_Custom_Bike_Selected -- back, Night Comet, Break the limit: its preview
in key a
in wait 150
next Menu_Custom_TopBike
in tap 458 220
in wait 150
next Menu_Custom_Bike_Selected
in tap 409 140
in wait 150
call /pre_composition {"id":"202","custom_category":2,"custom_execute_type":4,"addition":null}
next Menu_Custom_Bike_OverLimit
stack Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected

row Menu_Custom_Bike_OverLimit -- the over-limit button, the ticket, Yes: refused 206, its "Failed" box
in tap 419 245
in tap 384 235
in yes
refused /over_limit_bike 206 {"over_limit_bike_id":"202","material_bike_id":"0","is_use_ticket":true,"ticket_type":9}
box "" "Break the limit of Night Comet (Lv.40) with a bike limit ticket?"; answered Yes
box "Failed" "The limit could not be broken."; answered Ok
in ok

row Menu_Custom_Bike_OverLimit -- the ticket again, the connection lost: Retry sends it again; the result, the detail
in tap 384 235
in yes
refused /over_limit_bike 225 {"over_limit_bike_id":"202","material_bike_id":"0","is_use_ticket":true,"ticket_type":9}
box "" "Break the limit of Night Comet (Lv.40) with a bike limit ticket?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /over_limit_bike {"over_limit_bike_id":"202","material_bike_id":"0","is_use_ticket":true,"ticket_type":9}
state kor=8500
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Bike_ResultOverLimit
in tap 409 235
in wait 150
next Menu_Custom_Bike_Selected
stack Menu_Home Menu_Custom Menu_Custom_TopBike

# The second Harbour Runner (78) ridden from its detail: Equip opens the comparison with the bike ridden, Change
# sends it.
row Menu_Custom_Bike_Selected -- back, the second bike, Equip, Change: gone (45), its box; the detail as it was
in key a
in wait 150
next Menu_Custom_TopBike
in tap 354 115
in wait 150
next Menu_Custom_Bike_Selected
stack Menu_Home Menu_Custom Menu_Custom_TopBike
in tap 409 100
in tap 229 285
refused /change_equip_bike 45 {"user_bike_id":"78","select_preset":0}
state preset_bike=77
box "Error" "That bike is not in your garage."; answered Ok
in ok

row Menu_Custom_Bike_Selected -- Equip, back closes only the comparison; Equip, Change, 225: Retry equips it
in tap 409 100
in key a
in tap 409 100
in tap 229 285
refused /change_equip_bike 225 {"user_bike_id":"78","select_preset":0}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /change_equip_bike {"user_bike_id":"78","select_preset":0}
state preset_bike=78
box "Equipped" "You ride Harbour Runner now."; answered Ok
in ok

# Tide Lance (102) equipped and past its limit with the weapon ticket (type 8).
row Menu_Custom_Bike_Selected -- the bar's customisation button, the weapons, Tide Lance, Equip, Change: gone (48)
in tap 201 300
in wait 100
next Menu_Custom
in tap 284 135
in wait 150
next Menu_Custom_TopWeapon
in tap 354 235
in wait 150
next Menu_Custom_Weapon_Selected
in tap 409 85
in tap 229 285
refused /change_equip_weapon 48 {"user_weapon_id":"102","select_preset":0}
state preset_weapon=9
box "Error" "That weapon is not in your rack."; answered Ok
in ok

row Menu_Custom_Weapon_Selected -- Equip, Change
in tap 409 85
in tap 229 285
call /change_equip_weapon {"user_weapon_id":"102","select_preset":0}
state preset_weapon=102
box "Equipped" "You wield this weapon now."; answered Ok
in ok

row Menu_Custom_Weapon_Selected -- Break the limit: its preview
in tap 409 149
in wait 150
call /pre_composition {"id":"102","custom_category":1,"custom_execute_type":4,"addition":null}
next Menu_Custom_Weapon_OverLimit
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected

row Menu_Custom_Weapon_OverLimit -- the over-limit button, the ticket, Yes: no ticket on the server (246), its box
in tap 419 245
in tap 384 235
in yes
refused /over_limit_weapon 246 {"over_limit_weapon_id":"102","material_weapon_id":"0","is_use_ticket":true,"ticket_type":8}
box "" "Break the limit of Tide Lance (Lv.31) with a weapon limit ticket?"; answered Yes
box "Error" "You have no limit ticket."; answered Ok
in ok

row Menu_Custom_Weapon_OverLimit -- the ticket again, Yes: the result and back on the detail
in tap 384 235
in yes
call /over_limit_weapon {"over_limit_weapon_id":"102","material_weapon_id":"0","is_use_ticket":true,"ticket_type":8}
state kor=5500
box "" "Break the limit of Tide Lance (Lv.31) with a weapon limit ticket?"; answered Yes
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Weapon_ResultOverLimit
in tap 409 235
in wait 150
next Menu_Custom_Weapon_Selected

# A thunder veyl blended into Tide Lance with a veyl stone (4010), and taken out again with a release tool (4050).
row Menu_Custom_Weapon_Selected -- Veyl, Veyl stones, the stone: the support items with the preview, compose, Yes: the frames full (252), its box
in tap 409 181
in wait 150
next Menu_Custom_Weapon_VeylCompose
in tap 399 120
in wait 150
next Menu_Custom_VeylCompose_SelectVeylStone
in tap 204 107
in wait 150
call /pre_composition {"id":"102","custom_category":1,"custom_execute_type":6,"addition":{"material":{"item_type":9,"user_item_id":4010}}}
next Menu_Custom_Weapon_VeylComposeSupportItem
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected Menu_Custom_Weapon_VeylCompose Menu_Custom_VeylCompose_SelectVeylStone
in tap 419 245
in yes
refused /veyl_compose_weapon 252 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "Every veyl frame is in use."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: short of kor (40), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 40 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Failed" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: the weapon gone (48), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 48 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "That weapon is not in your rack."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: an orbium gone (60), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 60 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "That orbium is gone."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: a protected item (196), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 196 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "This cannot be taken apart."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: short of materials (203), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 203 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "Not enough materials."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: no material picked (250), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 250 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "Pick something to blend with."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: no blends left (251), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 251 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "No veyl blends are left."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: not a veyl material (254), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 254 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "That cannot be blended."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: not a veyl orbium (255), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 255 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "That orbium cannot be blended."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose, Yes: the stone gone (249), its box
in tap 419 245
in yes
refused /veyl_compose_weapon 249 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "That material is gone."; answered Ok
in ok

row Menu_Custom_Weapon_VeylComposeSupportItem -- compose again, the connection lost: Retry blends it; the presentation, the result, the hub
in tap 419 245
in yes
refused /veyl_compose_weapon 225 {"user_weapon_id":"102","user_material_id":"4010"}
box "" "Blend veyl into the Tide Lance (level 31)?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /veyl_compose_weapon {"user_weapon_id":"102","user_material_id":"4010"}
state kor=4300 veyl_blends=1
in wait 60
in tap 284 160
in wait 150
in tap 284 160
in wait 150
next Menu_Custom_Weapon_VeylComposeResult
in tap 409 235
in wait 150
next Menu_Custom_Weapon_VeylCompose
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected

row Menu_Custom_Weapon_VeylCompose -- Take veyl out, the blend's Take off, Yes: no release tool on the server (253), its box
in tap 399 242
in wait 150
next Menu_Custom_VeylDecompose
in tap 441 81
in yes
refused /veyl_decompose_weapon 253 {"user_weapon_id":"102","user_weapon_veyl_id":"900","user_release_item_id":"4050"}
box "" "Take Thunder veyl (Thunder attack +30) off Tide Lance Lv31? This uses one Veyl release tool."; answered Yes
box "Error" "You hold no Veyl release tool."; answered Ok
in ok

row Menu_Custom_VeylDecompose -- Take off again, the connection lost: Retry takes it out; its box, the hub
in tap 441 81
in yes
refused /veyl_decompose_weapon 225 {"user_weapon_id":"102","user_weapon_veyl_id":"900","user_release_item_id":"4050"}
box "" "Take Thunder veyl (Thunder attack +30) off Tide Lance Lv31? This uses one Veyl release tool."; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /veyl_decompose_weapon {"user_weapon_id":"102","user_weapon_veyl_id":"900","user_release_item_id":"4050"}
box "" "Thunder veyl (Thunder attack +30) is off. Frames 1/3 now 0/3."; answered Ok
in ok
in wait 150
next Menu_Custom_Weapon_VeylCompose
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected
in key a
in wait 150
next Menu_Custom_Weapon_Selected

# Storm Axe's (103) orbium slots: 603 into the empty second slot, 604 refused beside its kind, the first slot's
# orbium (602) swapped into the third; saved on leaving.
row Menu_Custom_Weapon_Selected -- back, Storm Axe, Orbium: its slots worked, the back key: refused (54), the slots kept
in key a
in wait 150
next Menu_Custom_TopWeapon
in tap 459 235
in wait 150
next Menu_Custom_Weapon_Selected
in tap 409 117
in wait 150
next Menu_Custom_Weapon_ChangeOrbium
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected
in tap 266 215
in tap 294 95
in tap 266 215
box "" "Blue orb cannot sit beside another of its kind."; answered Ok
in ok
in tap 229 95
in tap 359 95
in key a
in wait 150
refused /change_equip_orbium 54 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again: refused 55, the same box, the slots kept
in key a
in wait 150
refused /change_equip_orbium 55 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again: refused 56, the same box, the slots kept
in key a
in wait 150
refused /change_equip_orbium 56 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again: refused 57, the same box, the slots kept
in key a
in wait 150
refused /change_equip_orbium 57 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again: refused 59, the same box, the slots kept
in key a
in wait 150
refused /change_equip_orbium 59 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again: refused 60, the same box, the slots kept
in key a
in wait 150
refused /change_equip_orbium 60 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again: refused 64, the same box, the slots kept
in key a
in wait 150
refused /change_equip_orbium 64 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again: refused 78, the same box, the slots kept
in key a
in wait 150
refused /change_equip_orbium 78 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again: refused 82, the same box, the slots kept
in key a
in wait 150
refused /change_equip_orbium 82 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "" "The orbium could not be set."; answered Ok
in ok

row Menu_Custom_Weapon_ChangeOrbium -- the back key again, the connection lost: Retry saves the same slots, the detail
in key a
in wait 150
refused /change_equip_orbium 225 {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /change_equip_orbium {"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}
in wait 150
next Menu_Custom_Weapon_Selected
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon

# A weapon made from the first design (801) and taken apart again.
row Menu_Custom_Weapon_Selected -- back, Make a weapon, the first design: its preview
in key a
in wait 150
next Menu_Custom_TopWeapon
in tap 385 25
in wait 150
next Menu_Custom_Weapon_CreateList
in tap 249 115
in wait 150
call /pre_composition {"id":"801","custom_category":1,"custom_execute_type":1,"addition":null}
next Menu_Custom_Weapon_Create
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_CreateList

row Menu_Custom_Weapon_Create -- execute, Yes: short of materials (203), its "Failed" box
in tap 419 245
in yes
refused /create_weapon 203 {"unlock_weapon_id":"801"}
box "" "Make Quiet Fang?"; answered Yes
box "Failed" "Not enough materials."; answered Ok
in ok

row Menu_Custom_Weapon_Create -- execute, Yes: short of kor (40), its "Failed" box
in tap 419 245
in yes
refused /create_weapon 40 {"unlock_weapon_id":"801"}
box "" "Make Quiet Fang?"; answered Yes
box "Failed" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Weapon_Create -- execute, Yes: the design closed (169), its "Failed" box
in tap 419 245
in yes
refused /create_weapon 169 {"unlock_weapon_id":"801"}
box "" "Make Quiet Fang?"; answered Yes
box "Failed" "This weapon cannot be made."; answered Ok
in ok

row Menu_Custom_Weapon_Create -- execute, Yes: the weapon box full (212), its "Failed" box
in tap 419 245
in yes
refused /create_weapon 212 {"unlock_weapon_id":"801"}
box "" "Make Quiet Fang?"; answered Yes
box "Failed" "Your weapon box is full."; answered Ok
in ok

row Menu_Custom_Weapon_Create -- again, the connection lost: Retry makes it; the presentation, the result, the designs
in tap 419 245
in yes
refused /create_weapon 225 {"unlock_weapon_id":"801"}
box "" "Make Quiet Fang?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /create_weapon {"unlock_weapon_id":"801"}
state kor=3100 weapons=9
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Weapon_ResultCreate
in tap 409 235
in wait 150
next Menu_Custom_Weapon_CreateList
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon
in key a
in wait 150
next Menu_Custom_TopWeapon

row Menu_Custom_TopWeapon -- the list to its end, the weapon made, Dismantle, execute, Yes: in a preset on the server (196), its box
in drag 354 250 354 60
in wait 50
in tap 459 205
in wait 150
next Menu_Custom_Weapon_Selected
in tap 409 213
in wait 150
next Menu_Custom_Weapon_Decomposition
stack Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected
in tap 419 245
in yes
refused /decompose_weapon 196 {"user_weapon_id":"150"}
box "" "Dismantle Quiet Fang Lv 1?"; answered Yes
box "Error" "This cannot be taken apart."; answered Ok
in ok

row Menu_Custom_Weapon_Decomposition -- again, the connection lost: Retry takes it apart; the result, the list with the stack cut back
in tap 419 245
in yes
refused /decompose_weapon 225 {"user_weapon_id":"150"}
box "" "Dismantle Quiet Fang Lv 1?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /decompose_weapon {"user_weapon_id":"150"}
state weapons=8
in wait 150
next Menu_Custom_Weapon_ResultDecomposition
in tap 284 240
in wait 150
next Menu_Custom_TopWeapon
stack Menu_Home Menu_Custom
in tap 354 235
in wait 150
next Menu_Custom_Weapon_Selected

# The sand (3020, held three thousand million times, less the five the creation took and the two its decomposition
# gave back) sold whole, and its sources.
row Menu_Custom_Weapon_Selected -- the bar's customisation button, the materials, the sand, Sell, Max, execute, Yes: 183
in tap 201 300
in wait 100
next Menu_Custom
in tap 429 215
in wait 150
next Menu_Custom_TopMaterial
in tap 236 90
in wait 150
next Menu_Custom_Material_Selected
in tap 409 130
in wait 150
next Menu_Custom_Material_Sell
in tap 369 205
in tap 419 240
in yes
refused /sell_material 183 {"sell_materials":[{"id":3020,"count":2999999997}]}
state kor=3100
box "Sell?" "Sell for 8,999,999,991 KOR?"; answered Yes
box "Failed" "That material cannot be sold."; answered Ok
in ok

row Menu_Custom_Material_Sell -- execute again, the connection lost: Retry sells them, the list with the stack cut back
in tap 419 240
in yes
refused /sell_material 225 {"sell_materials":[{"id":3020,"count":2999999997}]}
box "Sell?" "Sell for 8,999,999,991 KOR?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /sell_material {"sell_materials":[{"id":3020,"count":2999999997}]}
state kor=9000003091
in wait 150
next Menu_Custom_TopMaterial
stack Menu_Home Menu_Custom

row Menu_Custom_TopMaterial -- the first material left, Where to find: its sources read once, from memory the second time
in tap 236 90
in wait 150
next Menu_Custom_Material_Selected
in tap 409 170
in wait 150
call /get_way_of_take_material {"item_id":"12"}
next Menu_Custom_Material_WayOfTaken
in key a
in wait 150
next Menu_Custom_Material_Selected
in tap 409 170
in wait 150
next Menu_Custom_Material_WayOfTaken
in key a
in wait 150
next Menu_Custom_Material_Selected

# The equipped orbium (602): its favourite mark, then its removal from every weapon.
row Menu_Custom_Material_Selected -- the bar's customisation button, the orbium, the second one, Favourite: gone (60)
in tap 201 300
in wait 100
next Menu_Custom
in tap 139 215
in wait 150
next Menu_Custom_TopOrbium
in tap 354 115
in wait 150
next Menu_Custom_Orbium_Selected
in tap 409 154
in yes
refused /change_protected_orbium 60 {"user_orbium_id":"602"}
box "Favourite" "Keep this one as a favourite?"; answered Yes
box "Error" "That orbium is gone."; answered Ok
in ok

row Menu_Custom_Orbium_Selected -- Favourite again
in tap 409 154
in yes
call /change_protected_orbium {"user_orbium_id":"602"}
box "Favourite" "Keep this one as a favourite?"; answered Yes
box "Favourite" "It is a favourite now."; answered Ok
in ok

row Menu_Custom_Orbium_Selected -- Take off all (the window of the weapons it sits on), an abnormal answer: the common dialog's Title loads the title
in tap 409 186
in tap 229 242
refused /remove_all_equip_orbium 101 {"user_orbium_id":"602"}
box "Error" "Something unexpected went wrong. Returning to the title."; answered Ok
in ok
in wait 400
scene QRT_Title

# Back in through the title: the third orbium (603, at its cap) evolved with the one evolution ticket (type 11).
row QRT_Title -- the title's tap, the hub, the orbium, the third one, Evolve: its preview refused (204), back on the detail
in tap 284 160
in wait 700
scene QRT_MainMenu
next Menu_Home
in tap 201 300
in wait 100
next Menu_Custom
in tap 139 215
in wait 150
next Menu_Custom_TopOrbium
in tap 459 115
in wait 150
next Menu_Custom_Orbium_Selected
in tap 409 122
in wait 150
refused /pre_composition 204 {"id":"603","custom_category":3,"custom_execute_type":5,"addition":null}
next Menu_Custom_Orbium_Evolve
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected
box "Error" "This orb cannot evolve."; answered Ok
in ok
in wait 150
next Menu_Custom_Orbium_Selected
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium

row Menu_Custom_Orbium_Selected -- Evolve again: its preview, execute, the ticket, Yes: no ticket on the server (247)
in tap 409 122
in wait 150
call /pre_composition {"id":"603","custom_category":3,"custom_execute_type":5,"addition":null}
next Menu_Custom_Orbium_Evolve
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected
in tap 414 245
in tap 384 235
in yes
refused /evolve_orbium 247 {"orbium_id":603,"material_orbium_id":0,"is_use_ticket":true,"ticket_type":11}
box "" "Evolve Blue orb Lv4 with a ticket?"; answered Yes
box "Error" "You hold no orb evolution ticket."; answered Ok
in ok

row Menu_Custom_Orbium_Evolve -- the ticket again: short of kor (40), its "Failed" box
in tap 384 235
in yes
refused /evolve_orbium 40 {"orbium_id":603,"material_orbium_id":0,"is_use_ticket":true,"ticket_type":11}
box "" "Evolve Blue orb Lv4 with a ticket?"; answered Yes
box "Failed" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Orbium_Evolve -- the ticket again, the connection lost: Retry evolves it; the presentation, the result, the detail
in tap 384 235
in yes
refused /evolve_orbium 225 {"orbium_id":603,"material_orbium_id":0,"is_use_ticket":true,"ticket_type":11}
box "" "Evolve Blue orb Lv4 with a ticket?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /evolve_orbium {"orbium_id":603,"material_orbium_id":0,"is_use_ticket":true,"ticket_type":11}
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Orbium_ResultEvolve
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Evolve
in tap 409 235
in wait 150
next Menu_Custom_Orbium_Selected
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium

# The first orbium (601) strengthened with the third and fourth.
row Menu_Custom_Orbium_Selected -- back, the first orbium, Strengthen, the third (in Storm Axe's slots: picked through the window of its weapons) and the fourth, Use these: the preview with their ids
in key a
in wait 150
next Menu_Custom_TopOrbium
stack Menu_Home Menu_Custom
in tap 249 115
in wait 150
next Menu_Custom_Orbium_Selected
in tap 409 90
in wait 150
next Menu_Custom_Orbium_Strengthen
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected
in tap 459 115
in tap 229 242
in tap 249 235
in tap 129 190
in wait 200
call /pre_composition {"id":"601","custom_category":3,"custom_execute_type":2,"addition":{"orbium_id_list":[603,604]}}
next Menu_Custom_Orbium_StrengthenMaterial
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Strengthen

row Menu_Custom_Orbium_StrengthenMaterial -- Strengthen, Yes: short of kor (40), its box
in tap 384 255
in yes
refused /strengthen_orbium 40 {"target_orbium_id":601,"orbium_ids":[603,604]}
box "Strengthen orb" "Strengthen Blue orb Lv3? The orbs fed to it are used up."; answered Yes
box "Error" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Orbium_StrengthenMaterial -- Strengthen, Yes: an orbium gone (60), its box
in tap 384 255
in yes
refused /strengthen_orbium 60 {"target_orbium_id":601,"orbium_ids":[603,604]}
box "Strengthen orb" "Strengthen Blue orb Lv3? The orbs fed to it are used up."; answered Yes
box "Error" "That orbium is gone."; answered Ok
in ok

row Menu_Custom_Orbium_StrengthenMaterial -- Strengthen, Yes: the player's record not found (63), its box
in tap 384 255
in yes
refused /strengthen_orbium 63 {"target_orbium_id":601,"orbium_ids":[603,604]}
box "Strengthen orb" "Strengthen Blue orb Lv3? The orbs fed to it are used up."; answered Yes
box "Error" "Your player record was not found."; answered Ok
in ok

row Menu_Custom_Orbium_StrengthenMaterial -- Strengthen, Yes: a count it cannot feed (78), its box
in tap 384 255
in yes
refused /strengthen_orbium 78 {"target_orbium_id":601,"orbium_ids":[603,604]}
box "Strengthen orb" "Strengthen Blue orb Lv3? The orbs fed to it are used up."; answered Yes
box "Error" "That number of orbs cannot be fed."; answered Ok
in ok

row Menu_Custom_Orbium_StrengthenMaterial -- again, the connection lost: Retry sends it, refused with no orbium fed (232): back to the picks
in tap 384 255
in yes
refused /strengthen_orbium 225 {"target_orbium_id":601,"orbium_ids":[603,604]}
box "Strengthen orb" "Strengthen Blue orb Lv3? The orbs fed to it are used up."; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
refused /strengthen_orbium 232 {"target_orbium_id":601,"orbium_ids":[603,604]}
box "Error" "No orb was picked to feed it."; answered Ok
in ok
in wait 150
next Menu_Custom_Orbium_Strengthen
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected

row Menu_Custom_Orbium_Strengthen -- the two picked again, Use these, Strengthen, Yes: the presentation, the result, the detail
in tap 459 115
in tap 229 242
in tap 249 235
in tap 129 190
in wait 200
call /pre_composition {"id":"601","custom_category":3,"custom_execute_type":2,"addition":{"orbium_id_list":[603,604]}}
next Menu_Custom_Orbium_StrengthenMaterial
in tap 384 255
in yes
call /strengthen_orbium {"target_orbium_id":601,"orbium_ids":[603,604]}
state kor=9000003069
box "Strengthen orb" "Strengthen Blue orb Lv3? The orbs fed to it are used up."; answered Yes
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Orbium_ResultStrengthen
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Strengthen Menu_Custom_Orbium_StrengthenMaterial
in tap 409 235
in wait 150
next Menu_Custom_Orbium_Selected
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium

# The equipped orbium (602, the one left beside the first) no favourite any more, and sold: each of the sale's own
# codes gives its box and leaves the check as it was; then sold, back on the list.
row Menu_Custom_Orbium_Selected -- back, the equipped orbium, Favourite: off
in key a
in wait 150
next Menu_Custom_TopOrbium
in tap 354 115
in wait 150
next Menu_Custom_Orbium_Selected
in tap 409 154
in yes
call /change_protected_orbium {"user_orbium_id":"602"}
box "Favourite" "Stop keeping this one as a favourite?"; answered Yes
box "Favourite" "It is no longer a favourite."; answered Ok
in ok

row Menu_Custom_Orbium_Selected -- back, Sell, the favourite (nothing), the equipped one (the window of its weapons, Pick), Sell these
in key a
in wait 150
next Menu_Custom_TopOrbium
in tap 155 156
in wait 150
next Menu_Custom_Orbium_SellList
in tap 249 115
in tap 354 115
in tap 229 242
in tap 129 190
in wait 150
next Menu_Custom_Orbium_SellCheck
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_SellList

row Menu_Custom_Orbium_SellCheck -- Yes: refused 33, its box
in tap 229 245
refused /sell_orbium 33 {"user_orbium_ids":[602]}
box "Error" "The Kor could not be added."; answered Ok
in ok

row Menu_Custom_Orbium_SellCheck -- Yes: refused 38, its box
in tap 229 245
refused /sell_orbium 38 {"user_orbium_ids":[602]}
box "Error" "No payment was found."; answered Ok
in ok

row Menu_Custom_Orbium_SellCheck -- Yes: refused 40, its box
in tap 229 245
refused /sell_orbium 40 {"user_orbium_ids":[602]}
box "Error" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Orbium_SellCheck -- Yes: refused 60, its box
in tap 229 245
refused /sell_orbium 60 {"user_orbium_ids":[602]}
box "Error" "That orbium is gone."; answered Ok
in ok

row Menu_Custom_Orbium_SellCheck -- Yes: refused 61, its box
in tap 229 245
refused /sell_orbium 61 {"user_orbium_ids":[602]}
box "Error" "The orbium could not be sold."; answered Ok
in ok

row Menu_Custom_Orbium_SellCheck -- Yes: refused 104, its box
in tap 229 245
refused /sell_orbium 104 {"user_orbium_ids":[602]}
box "Error" "A favourite orbium cannot be sold."; answered Ok
in ok

row Menu_Custom_Orbium_SellCheck -- Yes: sold, the list again
in tap 229 245
in wait 150
call /sell_orbium {"user_orbium_ids":[602]}
state kor=9000003077
next Menu_Custom_Orbium_SellList
stack Menu_Home Menu_Custom Menu_Custom_TopOrbium

# The ridden bike (the second Harbour Runner) strengthened from the presets: its result goes back to the strengthen screen it
# came from (the presets' strengthening), not to a bike detail that is not on the stack.
row Menu_Custom_Orbium_SellList -- the bar's customisation button, the presets, the bike's Strengthen: its preview
in tap 201 300
in wait 100
next Menu_Custom
in tap 139 135
in wait 200
next Menu_Custom_ChangeEquip
in tap 434 249
in wait 150
call /pre_composition {"id":"78","custom_category":2,"custom_execute_type":2,"addition":null}
next Menu_Custom_Bike_Strengthen
stack Menu_Home Menu_Custom Menu_Custom_ChangeEquip

row Menu_Custom_Bike_Strengthen -- execute, Yes: the presentation, the result, its confirm back on the strengthening (from memory), back on the presets
in tap 419 245
in yes
call /strengthen_bike {"user_bike_id":"78","add_level":1,"is_use_ticket":false,"ticket_type":0}
box "Strengthen?" "Strengthen Harbour Runner (level 12)?"; answered Yes
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Bike_ResultStrengthen
in tap 409 235
in wait 150
next Menu_Custom_Bike_Strengthen
stack Menu_Home Menu_Custom Menu_Custom_ChangeEquip
in key a
in wait 150
next Menu_Custom_ChangeEquip

# Moss Rover (204) given a thunder veyl with the second veyl stone, and taken out again with the second release tool.
row Menu_Custom_ChangeEquip -- the bar's customisation button, the bikes to the list's end, Moss Rover
in tap 201 300
in wait 100
next Menu_Custom
in tap 429 135
in wait 150
next Menu_Custom_TopBike
in drag 354 250 354 60
in wait 100
in tap 354 205
in wait 150
next Menu_Custom_Bike_Selected
stack Menu_Home Menu_Custom Menu_Custom_TopBike

row Menu_Custom_Bike_Selected -- Veyl, Veyl stones, the stone: the support items with the preview, compose, Yes: the presentation skipped, the result, the hub
in tap 409 180
in wait 150
next Menu_Custom_Bike_VeylCompose
in tap 399 120
in wait 150
next Menu_Custom_VeylCompose_SelectVeylStone
in tap 204 107
in wait 150
call /pre_composition {"id":"204","custom_category":2,"custom_execute_type":6,"addition":{"material":{"item_type":9,"user_item_id":4010}}}
next Menu_Custom_Bike_VeylComposeSupportItem
in tap 419 245
in yes
call /veyl_compose_bike {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=2
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
in wait 90
in tap 284 160
in wait 260
in tap 284 160
in wait 100
next Menu_Custom_Bike_VeylComposeResult
in tap 409 235
in wait 150
next Menu_Custom_Bike_VeylCompose

row Menu_Custom_Bike_VeylCompose -- Decompose, the blend's Take off, Yes: its box, the hub
in tap 399 242
in wait 150
next Menu_Custom_VeylDecompose
in tap 441 81
in yes
call /veyl_decompose_bike {"user_bike_id":"204","user_bike_veyl_id":"901","user_release_item_id":"4050"}
box "" "Take Thunder veyl (Thunder guard +30) off Moss Rover Lv18? This uses one Veyl release tool."; answered Yes
box "" "Thunder veyl (Thunder guard +30) is off. Frames 1/3 now 0/3."; answered Ok
in ok
in wait 150
next Menu_Custom_Bike_VeylCompose

# Night Comet's twin (205, at its cap) past its limit with Night Comet itself (202, beyond that cap) as material.
row Menu_Custom_Bike_VeylCompose -- back twice, the list to its end, the twin, Break the limit: its preview
in key a
in wait 150
next Menu_Custom_Bike_Selected
in key a
in wait 150
next Menu_Custom_TopBike
in drag 354 250 354 60
in wait 100
in tap 459 205
in wait 150
next Menu_Custom_Bike_Selected
in tap 409 140
in wait 150
call /pre_composition {"id":"205","custom_category":2,"custom_execute_type":4,"addition":null}
next Menu_Custom_Bike_OverLimit

row Menu_Custom_Bike_OverLimit -- the over-limit button, Use materials: Night Comet (its own limit broken: a warning), Yes: the result, the detail
in tap 419 245
in tap 184 235
in wait 150
next Menu_Custom_Bike_OverLimitBikeMaterial
in tap 249 115
in yes
in yes
call /over_limit_bike {"over_limit_bike_id":"205","material_bike_id":"202","is_use_ticket":false,"ticket_type":0}
state bikes=8
box "" "The material broke its limit 2 times. Use it?"; answered Yes
box "The material" "Use the chosen bike to break the limit of Night Comet (Lv.40)? The material is in set 3."; answered Yes
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Bike_ResultOverLimit
in tap 409 235
in wait 150
next Menu_Custom_Bike_Selected
TABLE

table_play "$work/table.txt"
world_server_args="--custom-hoard --custom-stock --custom-weapon-orbium --custom-veyl$table_args"
{
    new_player_login
    cat "$work/input.jsonl"
} >"$work/input.all.jsonl"
start_world_servers "$home"

scenario="customisation operations round trips"
"$player" --headless --home="$home" --bundle="$bundle" --frames $((table_frames + 100)) \
    --input="$work/input.all.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"
table_check
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

echo "customisation operations round trips: $(wc -l <"$work/expected.calls") calls as the table says"
