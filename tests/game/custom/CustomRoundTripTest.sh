#!/bin/sh
# The customisation hub's (its fever charge too), the presets' and the bike screens' round trips as one table,
# headless on the built world against both servers on loopback (the customisation tutorial pending), played by one
# input file from "Menu_Home" (tests/support/RoundTripTable.sh): a row per call with the screen, the input, the path and fields sent, the
# player's record on the server after it and the next menu. Every code a screen's call knows is a row: it gives its
# box and leaves the screen as it was (some under "Failed"); 225 gives the common dialog, whose Retry sends the same
# request again (two equal records); another code gives the dialog whose Title loads the title; 259 on the preset
# keeps the screen and the next leave sends again.
#   CustomRoundTripTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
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
# The hub with its tutorial pending: skipped.
row Menu_Home -- the bar's customisation button: the tutorial asked, declined and its skip confirmed
in tap 201 300
in explanation
in wait 100
next Menu_Custom
in no
in yes
refused /update_tutorial_progress 225 {"tutorial_type":0}
state custom_tutorial=1
box "" "Shall we walk through tuning your gear?"; answered No
box "" "Really skip the tutorial?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /update_tutorial_progress {"tutorial_type":0}
state custom_tutorial=0

# The presets: the third chosen, the change sent on leaving.
row Menu_Custom -- the presets, the third one chosen
in tap 139 135
in wait 150
next Menu_Custom_ChangeEquip
in tap 284 72
box "" "Switch from set 1 to set 3?"; answered Yes
in yes

row Menu_Custom_ChangeEquip -- the back key: the change refused with 259, its box, the presets stay
in key a
in wait 150
refused /change_equip_preset 259 {"preset_num":2}
state preset=0
box "Error" "The set could not be switched."; answered Ok
in ok

row Menu_Custom_ChangeEquip -- the back key: the set's bike gone meanwhile (45), its box, the presets stay
in key a
in wait 150
refused /change_equip_preset 45 {"preset_num":2}
state preset=0
box "Error" "That bike is not in your garage."; answered Ok
in ok

row Menu_Custom_ChangeEquip -- the back key: the set's weapon gone meanwhile (48), its box, the presets stay
in key a
in wait 150
refused /change_equip_preset 48 {"preset_num":2}
state preset=0
box "Error" "That weapon is not in your rack."; answered Ok
in ok

row Menu_Custom_ChangeEquip -- the back key again: the connection lost, Retry sends the change again, the hub
in key a
in wait 150
refused /change_equip_preset 225 {"preset_num":2}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
in wait 150
call /change_equip_preset {"preset_num":2}
state preset=2
next Menu_Custom

# The hub's fever gauge charged with a gem.
row Menu_Custom -- the fever gauge's charge, Yes: refused with 41, its box, the gauge and the gems as they were
in tap 450 76
box "Charge the fever" "Spend 1 gem to charge? Gems 30 -> 29"; answered Yes
in yes
refused /use_crystal 41 {"purpose":6,"is_use_ticket":false,"ticket_type":0}
state gems=30 fever=0
box "Error" "That offer is not on sale."; answered Ok
in ok

row Menu_Custom -- charged again, Yes: short of gems (39), the charge's own box, not the common dialog's
in tap 450 76
box "Charge the fever" "Spend 1 gem to charge? Gems 30 -> 29"; answered Yes
in yes
refused /use_crystal 39 {"purpose":6,"is_use_ticket":false,"ticket_type":0}
state gems=30 fever=0
box "Error" "Not enough gems."; answered Ok
in ok

row Menu_Custom -- charged again, the connection lost: Retry sends the same charge, one gem fills the gauge
in tap 450 76
box "Charge the fever" "Spend 1 gem to charge? Gems 30 -> 29"; answered Yes
in yes
refused /use_crystal 225 {"purpose":6,"is_use_ticket":false,"ticket_type":0}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /use_crystal {"purpose":6,"is_use_ticket":false,"ticket_type":0}
state gems=29 fever=10000
box "Fever" "The fever gauge is charged."; answered Ok
in ok

# The third preset's bike (Night Comet, 202) swapped for Dune Runner (201).
row Menu_Custom -- the presets, the bike's swap, Dune Runner's comparison, Change: the bike gone meanwhile (40)
in tap 139 135
in wait 150
next Menu_Custom_ChangeEquip
in tap 434 224
in wait 150
next Menu_Custom_ChangeEquip_Bike
in tap 354 235
in tap 229 285
refused /change_equip_bike 40 {"user_bike_id":"201","select_preset":2}
state preset_bike=202
box "Error" "That bike is not in your garage."; answered Ok
in ok

row Menu_Custom_ChangeEquip_Bike -- Dune Runner again, the connection lost: Retry sends the change again
in tap 354 235
in tap 229 285
refused /change_equip_bike 225 {"user_bike_id":"201","select_preset":2}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /change_equip_bike {"user_bike_id":"201","select_preset":2}
state preset_bike=201
box "Bike changed" "The set rides the new bike now."; answered Ok
in ok
in wait 150
next Menu_Custom_ChangeEquip

# The third preset's weapon swapped.
row Menu_Custom_ChangeEquip -- the weapon's swap, the fifth weapon's comparison, Change: the weapon gone (48)
in tap 134 224
in wait 150
next Menu_Custom_ChangeEquip_Weapon
in tap 354 235
in tap 229 285
refused /change_equip_weapon 48 {"user_weapon_id":"103","select_preset":2}
state preset_weapon=102
box "Error" "That weapon is not in your rack."; answered Ok
in ok

row Menu_Custom_ChangeEquip_Weapon -- the fifth weapon again, the connection lost: Retry sends the change again
in tap 354 235
in tap 229 285
refused /change_equip_weapon 225 {"user_weapon_id":"103","select_preset":2}
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /change_equip_weapon {"user_weapon_id":"103","select_preset":2}
state preset_weapon=103
box "Weapon changed" "The set has its new weapon."; answered Ok
in ok
in wait 150
next Menu_Custom_ChangeEquip

row Menu_Custom_ChangeEquip -- the back key: the set unchanged, nothing sent
in key a
in wait 150
next Menu_Custom

# A veyl blend on Moss Rover (204, at the end of the bike list) with the held stone (4010).
row Menu_Custom -- the bike list, Moss Rover's page
in tap 429 135
in wait 150
next Menu_Custom_TopBike
in drag 354 250 354 60
in wait 50
in tap 354 205
in wait 150
next Menu_Custom_Bike_Selected

# Its status panel's favourite lock.
row Menu_Custom_Bike_Selected -- the lock, Yes: the bike gone meanwhile (45), its box, the panel as it was
in tap 268 77
in yes
refused /change_favorite_bike 45 {"user_bike_id":"204"}
box "Favourite" "Keep this one as a favourite?"; answered Yes
box "Error" "That bike is not in your garage."; answered Ok
in ok

row Menu_Custom_Bike_Selected -- the lock again, the connection lost: Retry sends the same change, a favourite now
in tap 268 77
in yes
refused /change_favorite_bike 225 {"user_bike_id":"204"}
box "Favourite" "Keep this one as a favourite?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /change_favorite_bike {"user_bike_id":"204"}
box "Favourite" "It is a favourite now."; answered Ok
in ok

row Menu_Custom_Bike_Selected -- the lock again, Yes: no longer a favourite
in tap 268 77
in yes
call /change_favorite_bike {"user_bike_id":"204"}
box "Favourite" "Stop keeping this one as a favourite?"; answered Yes
box "Favourite" "It is no longer a favourite."; answered Ok
in ok

row Menu_Custom_Bike_Selected -- its veyl hub, the stones, the stone: the support items' preview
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

row Menu_Custom_Bike_VeylComposeSupportItem -- a booster chosen and released, compose, Yes: short of kor (40), its "Failed" box
in tap 344 150
in tap 344 150
in tap 419 245
in yes
refused /veyl_compose_bike 40 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Failed" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: the bike gone (45), its box
in tap 419 245
in yes
refused /veyl_compose_bike 45 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "That bike is not in your garage."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: an orbium gone (60), its box
in tap 419 245
in yes
refused /veyl_compose_bike 60 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "That orbium is gone."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: the bike protected (196), its box
in tap 419 245
in yes
refused /veyl_compose_bike 196 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "This cannot be taken apart."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: short of materials (203), its box
in tap 419 245
in yes
refused /veyl_compose_bike 203 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "Not enough materials."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: no material chosen (250), its box
in tap 419 245
in yes
refused /veyl_compose_bike 250 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "Pick something to blend with."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: no blends left (251), its box
in tap 419 245
in yes
refused /veyl_compose_bike 251 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "No veyl blends are left."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: every frame in use (252), its box
in tap 419 245
in yes
refused /veyl_compose_bike 252 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "Every veyl frame is in use."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: a material not to be blended (254), its box
in tap 419 245
in yes
refused /veyl_compose_bike 254 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "That cannot be blended."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: an orbium not to be blended (255), its box
in tap 419 245
in yes
refused /veyl_compose_bike 255 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "That orbium cannot be blended."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: 253, a code of no box of its own here: the common dialog, whose Title loads the title
in tap 419 245
in yes
refused /veyl_compose_bike 253 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "Something unexpected went wrong. Returning to the title."; answered Ok
in ok
in wait 400
scene QRT_Title

row QRT_Title -- the title's tap: home, the hub, Moss Rover's veyl hub, the stone: the support items' preview again
in tap 284 160
in wait 700
scene QRT_MainMenu
next Menu_Home
in tap 201 300
in wait 100
next Menu_Custom
in tap 429 135
in wait 150
next Menu_Custom_TopBike
in drag 354 250 354 60
in wait 50
in tap 354 205
in wait 150
next Menu_Custom_Bike_Selected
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

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, Yes: the stone gone (249)
in tap 419 245
in yes
refused /veyl_compose_bike 249 {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=0 kor=4000
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "That material is gone."; answered Ok
in ok

row Menu_Custom_Bike_VeylComposeSupportItem -- compose again, the connection lost: Retry blends it, the presentation left to its end, the result
in tap 419 245
in yes
refused /veyl_compose_bike 225 {"user_bike_id":"204","user_material_id":"4010"}
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /veyl_compose_bike {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=1 kor=2800
in wait 650
next Menu_Custom_Bike_VeylComposeResult
in tap 409 235
in wait 150
next Menu_Custom_Bike_VeylCompose
in key a
in wait 150
next Menu_Custom_Bike_Selected
in key a
in wait 150
next Menu_Custom_TopBike

# A bike built from its first design.
row Menu_Custom_TopBike -- Build, the first design: its preview
in tap 385 25
in wait 150
next Menu_Custom_Bike_CreateList
in tap 249 115
in wait 150
call /pre_composition {"id":"501","custom_category":2,"custom_execute_type":1,"addition":null}
next Menu_Custom_Bike_Create

row Menu_Custom_Bike_Create -- execute, Yes: short of kor (40), its "Failed" box
in tap 419 245
in yes
refused /create_bike 40 {"unlock_bike_id":"501"}
state made_bikes=0 kor=2800
box "Build a bike" "Build the Sea Breeze Cruiser?"; answered Yes
box "Failed" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Bike_Create -- execute, Yes: the design closed (191), its "Failed" box
in tap 419 245
in yes
refused /create_bike 191 {"unlock_bike_id":"501"}
state made_bikes=0 kor=2800
box "Build a bike" "Build the Sea Breeze Cruiser?"; answered Yes
box "Failed" "This bike cannot be built."; answered Ok
in ok

row Menu_Custom_Bike_Create -- execute, Yes: the bike box full (213), its "Failed" box
in tap 419 245
in yes
refused /create_bike 213 {"unlock_bike_id":"501"}
state made_bikes=0 kor=2800
box "Build a bike" "Build the Sea Breeze Cruiser?"; answered Yes
box "Failed" "Your bike box is full."; answered Ok
in ok

row Menu_Custom_Bike_Create -- execute, Yes: short of materials (203), its "Failed" box
in tap 419 245
in yes
refused /create_bike 203 {"unlock_bike_id":"501"}
state made_bikes=0 kor=2800
box "Build a bike" "Build the Sea Breeze Cruiser?"; answered Yes
box "Failed" "Not enough materials."; answered Ok
in ok

row Menu_Custom_Bike_Create -- again, the connection lost: Retry builds it, the presentation ended by a touch
in tap 419 245
in yes
refused /create_bike 225 {"unlock_bike_id":"501"}
box "Build a bike" "Build the Sea Breeze Cruiser?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /create_bike {"unlock_bike_id":"501"}
state made_bikes=1 bikes=9 kor=1300
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Bike_ResultCreate
in tap 409 235
in wait 150
next Menu_Custom_TopBike

# The bike just built (260) taken apart.
row Menu_Custom_TopBike -- the list to its end, the new bike, Take apart, execute, Yes: protected (196), its box
in drag 354 250 354 60
in wait 50
in tap 459 205
in wait 150
next Menu_Custom_Bike_Selected
in tap 409 220
in wait 150
next Menu_Custom_Bike_Decomposition
in tap 419 245
in yes
refused /decompose_bike 196 {"user_bike_id":"260"}
state bikes=9
box "Take apart" "Take the Sea Breeze Cruiser (level 1) apart?"; answered Yes
box "Error" "This cannot be taken apart."; answered Ok
in ok

row Menu_Custom_Bike_Decomposition -- again, Yes: the bike gone meanwhile (45), its box
in tap 419 245
in yes
refused /decompose_bike 45 {"user_bike_id":"260"}
state bikes=9
box "Take apart" "Take the Sea Breeze Cruiser (level 1) apart?"; answered Yes
box "Error" "That bike is not in your garage."; answered Ok
in ok

row Menu_Custom_Bike_Decomposition -- again, the connection lost: Retry takes it apart, the result, the list
in tap 419 245
in yes
refused /decompose_bike 225 {"user_bike_id":"260"}
box "Take apart" "Take the Sea Breeze Cruiser (level 1) apart?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /decompose_bike {"user_bike_id":"260"}
state bikes=8
in wait 150
next Menu_Custom_Bike_ResultDecomposition
in tap 284 240
in wait 150
next Menu_Custom_TopBike

# A weapon strengthened: Ember Sabre (101).
row Menu_Custom_TopBike -- the bar's customisation button, the weapons, Ember Sabre's page
in tap 201 300
in wait 100
next Menu_Custom
in tap 284 135
in wait 150
next Menu_Custom_TopWeapon
in tap 249 235
in wait 150
next Menu_Custom_Weapon_Selected

row Menu_Custom_Weapon_Selected -- its status panel's lock, Yes: the weapon gone meanwhile (48), its box
in tap 137 77
in yes
refused /change_favorite_weapon 48 {"user_weapon_id":"101"}
box "Favourite" "Keep this one as a favourite?"; answered Yes
box "Error" "That weapon is not in your rack."; answered Ok
in ok

row Menu_Custom_Weapon_Selected -- Strengthen: its preview
in tap 409 149
in wait 150
call /pre_composition {"id":"101","custom_category":1,"custom_execute_type":2,"addition":null}
next Menu_Custom_Weapon_Strengthen

row Menu_Custom_Weapon_Strengthen -- execute, Yes: short of kor (40), its box
in tap 419 245
in yes
refused /strengthen_weapon 40 {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=1300
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
box "Error" "Not enough kor."; answered Ok
in ok

row Menu_Custom_Weapon_Strengthen -- execute, Yes: the weapon gone (48), its box
in tap 419 245
in yes
refused /strengthen_weapon 48 {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=1300
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
box "Error" "That weapon is not in your rack."; answered Ok
in ok

row Menu_Custom_Weapon_Strengthen -- execute, Yes: a material gone (90), its box
in tap 419 245
in yes
refused /strengthen_weapon 90 {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=1300
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
box "Error" "The material is gone."; answered Ok
in ok

row Menu_Custom_Weapon_Strengthen -- execute, Yes: short of materials (203), its box
in tap 419 245
in yes
refused /strengthen_weapon 203 {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=1300
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
box "Error" "Not enough materials."; answered Ok
in ok

row Menu_Custom_Weapon_Strengthen -- execute, Yes: short of material tickets (244), its box
in tap 419 245
in yes
refused /strengthen_weapon 244 {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=1300
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
box "Error" "Not enough material tickets."; answered Ok
in ok

row Menu_Custom_Weapon_Strengthen -- execute, Yes: no strengthen ticket (245), its box
in tap 419 245
in yes
refused /strengthen_weapon 245 {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=1300
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
box "Error" "No strengthen ticket."; answered Ok
in ok

row Menu_Custom_Weapon_Strengthen -- execute, Yes: at its strengthening limit (193), its box
in tap 419 245
in yes
refused /strengthen_weapon 193 {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=1300
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
box "Error" "The weapon cannot be strengthened further."; answered Ok
in ok

row Menu_Custom_Weapon_Strengthen -- again, the connection lost: Retry strengthens it, the presentation ended by a touch
in tap 419 245
in yes
refused /strengthen_weapon 225 {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
box "Error" "The connection failed. The request will be sent again."; answered Ok
in ok
call /strengthen_weapon {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=800
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Weapon_ResultStrengthen
in tap 409 235
in wait 150
next Menu_Custom_Weapon_Selected

row Menu_Custom_Weapon_Selected -- Strengthen again: the preview refused, an abnormal answer: the Title loads the title
in tap 409 149
in wait 150
refused /pre_composition 101 {"id":"101","custom_category":1,"custom_execute_type":2,"addition":null}
next Menu_Custom_Weapon_Strengthen
box "Error" "Something unexpected went wrong. Returning to the title."; answered Ok
in ok
in wait 400
scene QRT_Title

# Back in through the title: the menus' controller of the first visit is gone with its scene, so the presets' back
# key is answered once (a second answer went on from the hub to home).
row QRT_Title -- the title's tap: home again, the hub, the presets, the back key: the hub, and there it stays
in tap 284 160
in wait 700
scene QRT_MainMenu
next Menu_Home
in tap 201 300
in wait 100
next Menu_Custom
in tap 139 135
in wait 150
next Menu_Custom_ChangeEquip
in key a
in wait 300
next Menu_Custom
stack Menu_Home
TABLE

table_play "$work/table.txt"
world_server_args="--custom-tutorial --custom-hoard --custom-veyl$table_args"
{
    new_player_login
    cat "$work/input.jsonl"
} >"$work/input.all.jsonl"
start_world_servers "$home"

scenario="customisation round trips"
"$player" --headless --home="$home" --bundle="$bundle" --frames $((table_frames + 100)) \
    --input="$work/input.all.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"
table_check
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

echo "customisation round trips: $(wc -l <"$work/expected.calls") calls as the table says"
