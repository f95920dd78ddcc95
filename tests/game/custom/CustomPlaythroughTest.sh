#!/bin/sh
# The customisation tab played in one run, headless on the built world against both servers on loopback, from
# "Menu_Home" by one input file (tests/support/RoundTripTable.sh): the hub with its tutorial pending (declined, the
# skip confirmed: "/update_tutorial_progress", every button on), the presets (the third chosen, the back key sends
# "/change_equip_preset" once before the hub opens), the third set's bike and weapon swapped through their choices
# and comparisons, a bike built from its first design (its preview, the presentation ended by a touch after a
# second, its voice once, the result), a veyl blend on Moss Rover (the support items' preview, a booster chosen and
# released, the presentation left to its end, the result, back on the veyl hub) with the bike status panel's tabs on
# the way, and a weapon strengthened through the ways to pay (materials and kor), its presentation and result.
# Beside the logins and the synchronisations the server's log holds exactly these calls in this order; the player's
# record (rows, kor, materials) follows each; the frames of the hub per tutorial stage, the presets, both
# comparisons, each status tab and the fever gauge at 50% match their reference pictures.
#   CustomPlaythroughTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set CUSTOM_ROAD_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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
. "$here/../../support/RoundTripTable.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

# "items" counts every item held, a material of three thousand million among them: the creation pays seven
# materials, the blend its stone, the strengthening two.
cat >"$work/table.txt" <<'TABLE'
# The hub with its tutorial pending: declined, the skip confirmed, every button on; the fever gauge half full.
row Menu_Home -- the bar's customisation button: the tutorial asked, declined and its skip confirmed
in tap 201 300
in explanation
in wait 100
next Menu_Custom
in capture hub-pending
in no
in capture hub-reconfirm
in yes
call /update_tutorial_progress {"tutorial_type":0}
state custom_tutorial=0
box "" "Shall we walk through tuning your gear?"; answered No
box "" "Really skip the tutorial?"; answered Yes
in capture hub

# The presets: the third chosen, the change sent once on leaving, before the hub opens.
row Menu_Custom -- the presets, the third one chosen, the back key
in tap 139 135
in wait 150
next Menu_Custom_ChangeEquip
in capture presets
in tap 284 72
box "" "Switch from set 1 to set 3?"; answered Yes
in yes
in capture preset3
in wait 10
in key a
in wait 150
call /change_equip_preset {"preset_num":2}
state preset=2 items=3000000047
next Menu_Custom

# The third set's bike (Night Comet, 202) swapped for Dune Runner (201), then its weapon for the fifth weapon.
row Menu_Custom -- the presets, the bike's swap, Dune Runner's comparison, Change
in tap 139 135
in wait 150
next Menu_Custom_ChangeEquip
in tap 434 224
in wait 150
next Menu_Custom_ChangeEquip_Bike
in tap 354 235
in capture bike-comparison
in tap 229 285
call /change_equip_bike {"user_bike_id":"201","select_preset":2}
state preset_bike=201
box "Bike changed" "The set rides the new bike now."; answered Ok
in ok
in wait 150
next Menu_Custom_ChangeEquip

row Menu_Custom_ChangeEquip -- the weapon's swap, the fifth weapon's comparison, Change, the back key
in tap 134 224
in wait 150
next Menu_Custom_ChangeEquip_Weapon
in tap 354 235
in capture weapon-comparison
in tap 229 285
call /change_equip_weapon {"user_weapon_id":"103","select_preset":2}
state preset_weapon=103
box "Weapon changed" "The set has its new weapon."; answered Ok
in ok
in wait 150
next Menu_Custom_ChangeEquip
in key a
in wait 150
next Menu_Custom

# A bike built from its first design: the presentation ended by a touch after a second.
row Menu_Custom -- the bike list, Build, the first design: its preview
in tap 429 135
in wait 150
next Menu_Custom_TopBike
in tap 385 25
in wait 150
next Menu_Custom_Bike_CreateList
in tap 249 115
in wait 150
call /pre_composition {"id":"501","custom_category":2,"custom_execute_type":1,"addition":null}
next Menu_Custom_Bike_Create

row Menu_Custom_Bike_Create -- execute, Yes: built, the presentation touched after a second, the result, the list
in tap 419 245
in yes
call /create_bike {"unlock_bike_id":"501"}
state made_bikes=1 bikes=9 kor=2500 items=3000000040
box "Build a bike" "Build the Sea Breeze Cruiser?"; answered Yes
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Bike_ResultCreate
in tap 409 235
in wait 150
next Menu_Custom_TopBike

# A veyl blend on Moss Rover (204, on the list's last row beside the new bike) with the held stone (4010); the bike
# status panel's four tabs on its detail first.
row Menu_Custom_TopBike -- the list to its end, Moss Rover: its status tabs, its veyl hub, the stone: the preview
in drag 354 250 354 60
in wait 50
in tap 354 205
in wait 150
next Menu_Custom_Bike_Selected
in tap 159 112
in capture bike-tab-special
in tap 209 112
in capture bike-tab-anti-enemy
in tap 259 112
in capture bike-tab-veyl
in tap 108 112
in capture bike-tab-base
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

row Menu_Custom_Bike_VeylComposeSupportItem -- a booster chosen and released, compose, Yes: untouched to its end
in tap 344 150
in tap 344 150
in tap 419 245
in yes
call /veyl_compose_bike {"user_bike_id":"204","user_material_id":"4010"}
state veyl_blends=1 kor=1300 items=3000000039
box "" "Blend veyl into the Moss Rover (level 18)?"; answered Yes
in wait 650
next Menu_Custom_Bike_VeylComposeResult
in tap 409 235
in wait 150
next Menu_Custom_Bike_VeylCompose

# Ember Sabre (101) strengthened, paid with materials and kor through the ways to pay.
row Menu_Custom_Bike_VeylCompose -- the bar's customisation button, the weapons, Ember Sabre, Strengthen: its preview
in tap 201 300
in wait 100
next Menu_Custom
in tap 284 135
in wait 150
next Menu_Custom_TopWeapon
in tap 249 235
in wait 150
next Menu_Custom_Weapon_Selected
in tap 409 149
in wait 150
call /pre_composition {"id":"101","custom_category":1,"custom_execute_type":2,"addition":null}
next Menu_Custom_Weapon_Strengthen
in capture weapon-strengthen-fever

row Menu_Custom_Weapon_Strengthen -- execute: the ways to pay, materials, Yes: the presentation touched, the result
in tap 419 245
in capture weapon-ways
in tap 144 234
box "" "Strengthen Ember Sabre (level 12)?"; answered Yes
in yes
call /strengthen_weapon {"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}
state kor=800 items=3000000037
in wait 60
in tap 284 160
in wait 150
next Menu_Custom_Weapon_ResultStrengthen
in tap 409 235
in wait 150
next Menu_Custom_Weapon_Selected
TABLE

table_play "$work/table.txt"
world_server_args="--custom-tutorial --custom-hoard --custom-veyl --custom-tickets --fever-point 5000$table_args"
{
    new_player_login
    cat "$work/input.jsonl"
} >"$work/input.all.jsonl"
start_world_servers "$home"

scenario="customisation playthrough"
"$player" --headless --home="$home" --bundle="$bundle" --frames $((table_frames + 100)) \
    --input="$work/input.all.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"
table_check
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|is not available yet|HTTP 404|http=404|Exception|doesn't have a clipped shader version" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"
# The creation's voice once; the booster chosen and released; the blend's presentation left to its end.
[ "$(grep -c '^UI_Custom_Bike_Create: voice vo_custom_create_' "$work/run.out")" = 1 ] ||
    fail "the creation's voices: $(grep 'UI_Custom_Bike_Create: voice' "$work/run.out")"
[ "$(grep '^UI_Custom_Bike_VeylComposeSupportItem: ' "$work/run.out" | tr '\n' ';')" = \
"UI_Custom_Bike_VeylComposeSupportItem: booster 501 chosen;UI_Custom_Bike_VeylComposeSupportItem: booster 501 released;\
UI_Custom_Bike_VeylComposeSupportItem: presentation ended after 10.00 s; the result opens;" ] ||
    fail "the support items: $(grep 'UI_Custom_Bike_VeylComposeSupportItem' "$work/run.out")"

# A frame the other roads show as well is held against their picture (SHOT=REFERENCE).
for entry in hub-pending hub-reconfirm hub presets=custom-presets preset3=custom-preset3 bike-comparison \
    weapon-comparison bike-tab-special bike-tab-anti-enemy bike-tab-veyl bike-tab-base weapon-strengthen-fever \
    weapon-ways=custom-weapon-ticket-ways; do
    shot=${entry%%=*}
    name=playthrough-$shot
    case $entry in *=*) name=${entry#*=} ;; esac
    reference="$here/reference/$name.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${CUSTOM_ROAD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done
echo "customisation playthrough: $(wc -l <"$work/expected.calls") calls in order, the frames as their references"
