#!/bin/sh
# The customisation tab, headless on the built world against the asset server and the test game server on
# loopback (the player's customisation tutorial pending: the server's --custom-tutorial), driven only by the taps and
# keys of one input file per run. Run "road": a new player's login to "Menu_Home", the bar's customisation button
# ("Menu_Custom"), the tutorial question answered No, its second question Yes (the skip:
# "/update_tutorial_progress", every button on), the presets ("Menu_Custom_ChangeEquip"), preset 3 confirmed, the
# back key ("/change_equip_preset" with "preset_num" 2 sent once, then the hub again), the menus' model display
# standing the rider on each shown set's bike with its weapon (home, the presets, the third set). Run "refused": the
# same with the tutorial skip failing with 225 (the common dialog's Retry sends it again) and the change refused with
# 259 (its box, the presets stay) and a second back that sends it again. The menu switches,
# message boxes, the game server's calls and recorded fields, and frames against reference pictures. Run "follow":
# the tutorial followed, the hub in its tutorial stage with the fever gauge half full. Run "bike": the first preset's
# bike swapped through the bike choice, a tapped bike's comparison and Change ("/change_equip_bike"). Run
# "strengthen": the hub's bike list, a bike's detail, its strengthening ("/pre_composition", "/strengthen_bike"),
# presentation and result, back on the bike's detail; "strengthen-refused" the same refused with 203 (its box) and
# 225 (the common dialog's Retry sends it again); "strengthen-material" its material's tile opening the material's
# detail on the tile's row. Run "sale": the hub's material list, a material's detail and
# its sale ("/sell_material", a total past the 32-bit range). Run "weapon": the hub's weapon list, a weapon's
# detail, its comparison and Change ("/change_equip_weapon"); "weapon-strengthen" a weapon strengthened on the bike's
# frame ("/pre_composition", "/strengthen_weapon", presentation, result, back on the detail). Run "weapon-choice": the first preset's weapon swapped
# through the weapon choice ("/change_equip_weapon" for preset 0). Run "multi-sale": several materials sold at once
# from the material list ("/sell_material" with a row per material chosen, a total past the 32-bit range). Run
# "sort": the material list ordered through the sort window, the order stored and read on the next visit. Run
# "weapon-sort": the weapon list ordered by speed, then by its slots, its cells showing that key's parameter, and the
# weapon choice opened after it in the same order. Run
# "bike-choice-sort": the bike choice ordered by handling, the order kept for its next opening. Run
# "strengthen-ticket": a bike strengthened in bulk with tickets held (asked at once), then with its bike ticket and
# with material tickets through the ways to pay; "weapon-strengthen-shortage": the ways to pay's shortage list;
# "weapon-new": a new weapon's mark cleared by its detail, locally; "orbium-sale-ten": ten orbium sold at once;
# "orbium-strengthen-five": an orbium fed five at once; "sources-supporter": a supporter chosen, then a material's
# source: the mission select gets no supporter; "economy": the server as a person plays it (the present box's orbium,
# no test switches), an orbium, a weapon strengthened and a material sold, the record against the screens, and the
# game relaunched on what it kept; "economy-prizes": the roulettes' parts packs among the materials after road a.
#   CustomRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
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

key() { # FRAME NAME: pressed and released two frames later
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' "$1" "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $(($1 + 2)) "$2"
}

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

# The road to the third preset, up to frame 3950; with "retry", the tutorial skip's failure dialog is answered.
road_to_preset3() {
    new_player_login
    tap 2350 201 300                # the bar's customisation button
    close_explanation 2500          # its explanation page: a new player's first visit
    capture 2600 question
    tap 2650 339 220                # follow the tutorial? No
    capture 2800 reconfirm
    tap 2850 229 220                # skip it? Yes
    if [ "${1:-}" = retry ]; then
        capture 2950 retry
        tap 3000 284 220            # the common dialog's Retry
    fi
    capture 3100 hub
    tap 3150 139 135                # the presets
    capture 3450 presets
    tap 3500 284 72                 # preset 3
    capture 3650 preset-question
    tap 3700 229 220                # Yes
    capture 3900 preset3
}

# Plays INPUT with the game server's ARGS (beyond the customisation tutorial and the preset change's record).
play() { # INPUT FRAMES [ARGS]
    rm -rf "$home" "$work/preset.jsonl" "$work/tutorial.jsonl" "$work/bike.jsonl" \
        "$work/preview.jsonl" "$work/strengthen.jsonl" "$work/sale.jsonl" "$work/weapon.jsonl" \
        "$work/over-limit.jsonl" "$work/sources.jsonl" "$work/create.jsonl" && mkdir -p "$home" # a new player
    # The customisation tutorial pending, the over-limit's and creation's rows kept, the sale's figures past 32 bits;
    # a road of the world as a person plays it sets `play_switches` to its own (empty: none).
    world_server_args="${play_switches---custom-tutorial --custom-hoard} \
--record /change_equip_preset=$work/preset.jsonl --record /update_tutorial_progress=$work/tutorial.jsonl ${3:-}"
    start_world_servers "$home"
    # Stored switches the player's device holds before the run (`play_preferences`, members beginning with a comma).
    if [ -n "${play_preferences:-}" ]; then
        sed "s/\"ket6\": 0/\"ket6\": 0$play_preferences/" "$home/servers.json" >"$home/servers.tmp" &&
            mv "$home/servers.tmp" "$home/servers.json" || fail "the stored switches"
    fi
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$2" --input="$1" >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log" "$work/preset.jsonl" "$work/tutorial.jsonl"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    for text in "no prefab" "ASSERT:no" "missing text key" "no screen for the menu name" "is not available yet" \
        "http=404" "Exception" "no message box for" "doesn't have a clipped shader version"; do
        grep -q "$text" "$work/run.out" "$work/game.log" && fail "the log: $(grep -h -m1 "$text" "$work/run.out" "$work/game.log")"
    done
    explanations_closed
    # Beside the login and the synchronisations, the game server's calls.
    calls=$(cut -d' ' -f1,3 "$work/game.log" | grep -v -e '^/launch ' -e '^/login ' -e '^/create_character ' \
        -e '^/sync_user_data ' -e '^/get_mission ' | tr '\n' ' ')
    moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
    boxes=$(sed -n 's/^MessageBox: //p' "$work/run.out" | tr '\n' ';')
    shop_boxes=$(sed -n 's/^ShopMessageBox: //p' "$work/run.out" | tr '\n' ';')
}

# Holds the frames NAME... against their reference pictures (CUSTOM_ROAD_UPDATE=1 renews them).
frames() {
    for shot in "$@"; do
        reference="$here/reference/custom-$shot.png"
        [ -f "$shots/$shot.png" ] || fail "no frame $shot"
        [ "${CUSTOM_ROAD_UPDATE:-0}" = 1 ] && mkdir -p "$here/reference" && cp "$shots/$shot.png" "$reference"
        "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
    done
}

# The same with at most PERCENT of the pixels differing: for frames whose every widget the screen fills, so that a
# screen leaving some blank fails (the 2% of `frames` would pass it).
frames_within() { # PERCENT SHOT...
    percent=$1
    shift
    for shot in "$@"; do
        [ -f "$shots/$shot.png" ] || fail "no frame $shot"
        "$framecheck" "$shots/$shot.png" "$here/reference/custom-$shot.png" "$percent" || fail "the frame $shot"
    done
}

# Fetched from the asset server once, answered 200: the bundle NAME of the built world.
fetched_once() { # NAME
    md5=$(manifest_field "$1" md5)
    [ -n "$md5" ] || fail "no bundle $1 in the world"
    [ "$(grep -c "\"name\":\"$md5\".*\"status\":200" "$work/assets.jsonl")" = 1 ] || fail "the bundle $1 was not fetched once"
}

# The result screen showed its item's model (kind and model id) on the menus' model display once it had loaded:
# the display's camera on in the result's viewport, the model turned.
models_placed() {
    placed=$(sed -n 's/^ResultModel: \(.*\) placed$/\1;/p' "$work/run.out" | tr '\n' ' ')
    [ "$placed" = "$1; " ] || fail "the result models: $placed"
}

login_boxes='"" "Play the tutorial?";answered No;"" "Really skip the tutorial?";answered Yes;'
hub_boxes='"" "Shall we walk through tuning your gear?";answered No;"" "Really skip the tutorial?";answered Yes;'
preset_box='"" "Switch from set 1 to set 3?";answered Yes;'

if part road; then
    scenario="customisation road"
    { road_to_preset3; key 3950 a; capture 4250 back; } >"$work/input.jsonl"
    play "$work/input.jsonl" 4300
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom, stack [Menu_Home]; " ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes$preset_box" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /change_equip_preset result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/preset.jsonl")" = '{"preset_num":2}' ] || fail "the preset change sent: $(cat "$work/preset.jsonl")"
    # The menus' model display shows the rider on the equipped bike with the equipped weapon on home and again on
    # the presets (the first set is the equipped one), then the third set's (Tide Lance, Night Comet) once both
    # have loaded; each model's bundle is fetched once, the rider's too though it stood on both screens.
    dioramas=$(sed -n 's/^Diorama: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
    [ "$dioramas" = "p001001 on b001003 with w001005; p001001 on b001003 with w001005; \
p001001 on b001005 with w001003; " ] || fail "the sets the model display stood: $dioramas"
    for model in p001001 b001003 w001005 w001003 b001005; do fetched_once "Duel_$model"; done
    frames question hub presets preset3 back
fi

if part refused; then
    # The tutorial skip failing with 225: the common dialog, whose Retry sends the same request. The preset change
    # refused with 259: its box, the presets stay (no switch), the next back sends the same change again and leaves
    # once it is accepted.
    scenario="customisation road, the calls refused"
    { road_to_preset3 retry; key 3950 a; capture 4150 refused; tap 4200 284 220; key 4300 a; capture 4600 back; } \
        >"$work/input.jsonl"
    play "$work/input.jsonl" 4650 "--refuse /change_equip_preset=259 --refuse /update_tutorial_progress=225"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom, stack [Menu_Home]; " ] || fail "the menu moves: $moves"
    retry_box=$(sed -n 's/^MessageBox: //p' "$work/run.out" | sed -n '9,10p' | tr '\n' ';')
    [ "$boxes" = "$login_boxes$hub_boxes$retry_box$preset_box\"Error\" \"The set could not be switched.\";answered Ok;" ] ||
        fail "the boxes: $boxes"
    case $retry_box in *"answered Ok;") ;; *) fail "the failure dialog: $retry_box" ;; esac
    [ "$calls" = "/update_tutorial_progress result=225 /update_tutorial_progress result=0 \
/change_equip_preset result=259 /change_equip_preset result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/tutorial.jsonl" | tr '\n' ' ')" = '{"tutorial_type":0} {"tutorial_type":0} ' ] ||
        fail "the tutorial skips sent: $(cat "$work/tutorial.jsonl")"
    [ "$(cat "$work/preset.jsonl" | tr '\n' ' ')" = '{"preset_num":2} {"preset_num":2} ' ] ||
        fail "the preset changes sent: $(cat "$work/preset.jsonl")"
    frames retry refused back
fi

if part bike; then
    # The first preset's bike swapped: the bike choice ("Menu_Custom_ChangeEquip_Bike", the list's cells built as
    # they come into view), a bike tapped (the comparison), Change ("/change_equip_bike" for preset 0), the result
    # box, the presets again with the new bike.
    scenario="customisation road, the bike choice"
    {
        road_to_preset3 | sed -n '/capture.*presets/q;p'
        capture 3450 presets
        tap 3500 434 224            # the bike's swap
        capture 3800 bikes
        tap 3850 354 235            # Night Comet, the list's second row
        capture 4000 comparison
        tap 4050 229 285            # Change
        capture 4250 changed
        tap 4300 284 220            # the result box's OK
        capture 4600 bike-swapped
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4650 "--record /change_equip_bike=$work/bike.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom_ChangeEquip_Bike, stack [Menu_Home Menu_Custom Menu_Custom_ChangeEquip]; \
Menu_Custom_ChangeEquip_Bike -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 /change_equip_bike result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/bike.jsonl")" = '{"user_bike_id":"202","select_preset":0}' ] || fail "the bike change sent: $(cat "$work/bike.jsonl")"
    frames bikes comparison changed bike-swapped
fi

if part strengthen-material; then
    # A needed material's tile hands its row to the screen: the bike's strengthening, a tap on its material's tile
    # (the material's detail, "Menu_Custom_Material_Selected", on the row the tile was given), back on the
    # strengthening.
    scenario="customisation road, a strengthening's material opened"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        tap 3500 249 115            # the list's first bike
        tap 3800 409 140            # Strengthen
        tap 4200 305 150            # the material's tile
        capture 4500 strengthen-material
        key 4550 a                  # back
        capture 4850 strengthen-material-back
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4900
    case $moves in *"Menu_Custom_Bike_Strengthen -> Menu_Custom_Material_Selected, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected Menu_Custom_Bike_Strengthen]; \
Menu_Custom_Material_Selected -> Menu_Custom_Bike_Strengthen, "*) ;; *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 " ] || fail "the calls: $calls"
    frames strengthen-material strengthen-material-back
fi

if part weapon-strengthen-ticket; then
    # Strengthen tickets held (--custom-tickets): Ember Sabre's execute opens the window of the ways to pay (the
    # tickets held, materials and kor enough), Use a ticket asks with the weapon ticket, Yes sends
    # "/strengthen_weapon" paid by the weapon strengthen ticket (type 5), the presentation, the result, its confirm.
    scenario="customisation road, a weapon strengthened with a ticket"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 249 235            # Ember Sabre, the list's fourth weapon
        tap 3800 409 149            # Strengthen
        capture 4150 weapon-ticket-strengthen
        tap 4200 419 245            # execute: the ways to pay
        capture 4400 weapon-ticket-ways
        tap 4450 424 234            # Use a ticket: its question
        capture 4600 weapon-ticket-question
        tap 4650 229 220            # Yes
        tap 4920 284 160            # a touch ends the presentation
        capture 5200 weapon-ticket-result
        tap 5250 409 235            # confirm
        capture 5550 weapon-ticket-strengthened
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5600 "--custom-tickets --record /strengthen_weapon=$work/strengthen.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /strengthen_weapon result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/strengthen.jsonl")" = '{"user_weapon_id":101,"add_level":1,"is_use_ticket":true,"ticket_type":5}' ] ||
        fail "the strengthening sent: $(cat "$work/strengthen.jsonl")"
    [ "$boxes" = "$login_boxes$hub_boxes\"\" \"Strengthen Ember Sabre (level 12) with a weapon ticket?\";answered Yes;" ] || fail "the boxes: $boxes"
    case $moves in *"Menu_Custom_Weapon_ResultStrengthen -> Menu_Custom_Weapon_Selected, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; ") ;; *) fail "the menu moves: $moves" ;; esac
    frames weapon-ticket-ways weapon-ticket-question weapon-ticket-result
fi

if part strengthen-ticket; then
    # A bike strengthened in bulk and with tickets (--custom-tickets). Bulk asks the bulk preview ({"is_bulk":1}:
    # four levels, eight of the nine steel bolts); its execute, with tickets held, asks at once (no ways to pay) and
    # sends four levels paid with materials. Strengthen again, one bolt short: execute opens the ways (the missing
    # bolt listed, the tickets' counts), Use a ticket asks naming the bike ticket and sends "/strengthen_bike" paid by
    # it (type 6); the result, its confirm, Strengthen again: the ways with the bike ticket spent, the material
    # tickets fill in the missing bolt (type 4).
    scenario="customisation road, a bike strengthened in bulk and with tickets"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        tap 3500 249 115            # the list's first bike
        tap 3800 409 140            # Strengthen
        capture 4150 bike-ticket-strengthen
        tap 4200 314 244            # Bulk: the bulk preview
        capture 4450 bike-bulk
        tap 4500 419 245            # execute: the question at once
        capture 4650 bike-bulk-question
        tap 4700 229 220            # Yes
        tap 4970 284 160            # a touch ends the presentation
        capture 5250 bike-bulk-result
        tap 5300 409 235            # the result's confirm: the detail
        tap 5600 409 140            # Strengthen
        capture 5900 bike-strengthen-again  # entered anew: normal mode, the bulk box unticked
        tap 5950 419 245            # execute: the ways to pay
        capture 6150 bike-ticket-ways
        tap 6200 424 234            # Use a ticket: its question
        capture 6350 bike-ticket-question
        tap 6400 229 220            # Yes
        tap 6670 284 160            # a touch ends the presentation
        tap 7000 409 235            # the result's confirm: the detail
        tap 7300 409 140            # Strengthen
        tap 7650 419 245            # execute: the ways, the bike ticket spent
        capture 7850 bike-ticket-ways-again
        tap 7900 284 234            # Fill in with tickets: its question
        capture 8050 bike-material-ticket-question
        tap 8100 229 220            # Yes
        tap 8370 284 160            # a touch ends the presentation
        capture 8650 bike-material-ticket-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 8700 "--custom-tickets --record /pre_composition=$work/preview.jsonl \
--record /strengthen_bike=$work/strengthen.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /pre_composition result=0 \
/strengthen_bike result=0 /pre_composition result=0 /strengthen_bike result=0 /pre_composition result=0 \
/strengthen_bike result=0 " ] || fail "the calls: $calls"
    normal='{"id":"77","custom_category":2,"custom_execute_type":2,"addition":null}'
    bulk='{"id":"77","custom_category":2,"custom_execute_type":2,"addition":{"is_bulk":1}}'
    [ "$(cat "$work/preview.jsonl" | tr '\n' ' ')" = "$normal $bulk $normal $normal " ] ||
        fail "the previews asked: $(cat "$work/preview.jsonl")"
    sent_bulk='{"user_bike_id":"77","add_level":4,"is_use_ticket":false,"ticket_type":0}'
    sent_ticket='{"user_bike_id":"77","add_level":1,"is_use_ticket":true,"ticket_type":6}'
    sent_material_ticket='{"user_bike_id":"77","add_level":1,"is_use_ticket":true,"ticket_type":4}'
    [ "$(cat "$work/strengthen.jsonl" | tr '\n' ' ')" = "$sent_bulk $sent_ticket $sent_material_ticket " ] ||
        fail "the strengthenings sent: $(cat "$work/strengthen.jsonl")"
    [ "$boxes" = "$login_boxes$hub_boxes\"Strengthen?\" \"Strengthen Harbour Runner (level 12)?\";answered Yes;\"Strengthen?\" \"Strengthen Harbour Runner (level 16) with a bike ticket?\";answered Yes;\"Strengthen?\" \"Strengthen Harbour Runner (level 17) with 1 material tickets?\";answered Yes;" ] ||
        fail "the boxes: $boxes"
    frames bike-ticket-strengthen bike-bulk bike-bulk-question bike-bulk-result bike-strengthen-again bike-ticket-ways \
        bike-ticket-question bike-ticket-ways-again bike-material-ticket-question bike-material-ticket-result
fi

if part weapon-strengthen-shortage; then
    # A weapon's strengthening short of everything (--custom-shortage: one steel bolt of the two, a material never
    # held, 20,000 Kor of the 4,000 held) with the tickets held: the ways to pay list the missing bolt, the material
    # never held by its own caption and the missing Kor; the material tickets and the materials are refused on the
    # Kor (their box each, nothing sent), back returns to the first window with its material cells.
    scenario="customisation road, a weapon's strengthening short of everything"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 249 235            # Ember Sabre, the list's fourth weapon
        tap 3800 409 149            # Strengthen
        capture 4150 weapon-shortage
        tap 4200 419 245            # execute: the ways to pay
        capture 4400 weapon-shortage-ways
        tap 4450 284 234            # Fill in with tickets: Kor short
        capture 4600 weapon-shortage-refused
        tap 4650 284 220            # OK
        tap 4800 144 234            # Use materials: Kor short
        tap 4950 284 220            # OK
        key 5100 a                  # back: the first window
        capture 5300 weapon-shortage-back
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5350 "--custom-tickets --custom-shortage --record /pre_composition=$work/preview.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 " ] || fail "the calls: $calls"
    kor_box='"Error" "Not enough kor.";answered Ok;'
    [ "$boxes" = "$login_boxes$hub_boxes$kor_box$kor_box" ] || fail "the boxes: $boxes"
    case $moves in *"Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_Strengthen, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    frames weapon-shortage weapon-shortage-ways weapon-shortage-refused weapon-shortage-back
fi

if part weapon-new; then
    # A weapon that arrives new (--custom-new-weapon: Ember Sabre): its cell carries the new mark; its detail clears
    # the mark in the local table only (no call), so the list opened again shows it without the mark.
    scenario="customisation road, a new weapon seen"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        capture 3450 weapon-new
        tap 3500 249 235            # Ember Sabre, the list's fourth weapon
        key 3800 a                  # back to the list
        capture 4100 weapon-new-seen
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4150 "--custom-new-weapon"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; " ] ||
        fail "the menu moves: $moves"
    frames weapon-new weapon-new-seen
fi

if part weapon-strengthen; then
    # A weapon strengthened from its detail on the same frame as the bike's: Ember Sabre's detail, Strengthen (its
    # preview "/pre_composition" for a weapon), execute, Yes ("/strengthen_weapon"), the presentation ended by a
    # touch, the result ("Menu_Custom_Weapon_ResultStrengthen") and its confirm back to the weapon's detail.
    scenario="customisation road, a weapon strengthened"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 249 235            # Ember Sabre, the list's fourth weapon
        tap 3800 409 149            # Strengthen
        capture 4150 weapon-strengthen
        tap 4200 419 245            # execute
        capture 4350 weapon-strengthen-question
        tap 4400 229 220            # Yes
        capture 4560 weapon-strengthen-presentation
        tap 4620 284 160            # a touch ends the presentation
        capture 4900 weapon-strengthen-result
        tap 4950 409 235            # confirm
        capture 5250 weapon-strengthened
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5300 \
        "--record /pre_composition=$work/preview.jsonl --record /strengthen_weapon=$work/strengthen.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_Strengthen, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected]; \
Menu_Custom_Weapon_Strengthen -> Menu_Custom_Weapon_ResultStrengthen, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected Menu_Custom_Weapon_Strengthen]; \
Menu_Custom_Weapon_ResultStrengthen -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /strengthen_weapon result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"101","custom_category":1,"custom_execute_type":2,"addition":null}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/strengthen.jsonl")" = '{"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}' ] ||
        fail "the strengthening sent: $(cat "$work/strengthen.jsonl")"
    # The presentation shows the one material spent and starts the plain variant's sound only.
    [ "$(grep '^DirectionStrengthenWeapon:' "$work/run.out")" = \
        "DirectionStrengthenWeapon: 1 sound players started, 1 slots shown" ] ||
        fail "the presentation: $(grep '^DirectionStrengthenWeapon:' "$work/run.out")"
    [ "$(grep '^Presentation:' "$work/run.out")" = "Presentation: weapon model w001002 placed" ] ||
        fail "the presentation's model: $(grep '^Presentation:' "$work/run.out")"
    models_placed "weapon 2"
    frames weapon-strengthen weapon-strengthen-question weapon-strengthen-presentation weapon-strengthen-result \
        weapon-strengthened
fi

if part weapon-choice; then
    # The first preset's weapon swapped: the weapon choice ("Menu_Custom_ChangeEquip_Weapon", the preset's weapon in
    # its panel, the others as cells), a weapon tapped (the comparison, opened on its comparing view), its tabs (the
    # equipped weapon's full panel, the chosen one's, the comparing view again), Change ("/change_equip_weapon" for
    # preset 0), the result box, the presets again with the new weapon.
    scenario="customisation road, the weapon choice"
    {
        road_to_preset3 | sed -n '/capture.*presets/q;p'
        capture 3450 presets
        tap 3500 134 224            # the weapon's swap
        capture 3800 weapons
        tap 3850 354 235            # the list's fifth weapon
        capture 4000 weapon-choice-comparison
        tap 4050 199 42             # the equipped weapon's tab
        capture 4150 weapon-choice-before
        tap 4200 369 42             # the chosen weapon's tab
        capture 4300 weapon-choice-after
        tap 4350 284 42             # the comparing tab
        capture 4450 weapon-choice-compare-again
        tap 4500 229 285            # Change
        capture 4700 weapon-choice-changed
        tap 4750 284 220            # the result box's OK
        capture 5050 weapon-swapped
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5100 "--record /change_equip_weapon=$work/weapon.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom_ChangeEquip_Weapon, stack [Menu_Home Menu_Custom Menu_Custom_ChangeEquip]; \
Menu_Custom_ChangeEquip_Weapon -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"Weapon changed\" \"The set has its new weapon.\";answered Ok;" ] ||
        fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /change_equip_weapon result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/weapon.jsonl")" = '{"user_weapon_id":"103","select_preset":0}' ] ||
        fail "the weapon change sent: $(cat "$work/weapon.jsonl")"
    frames weapons weapon-choice-comparison weapon-choice-before weapon-choice-after weapon-choice-changed weapon-swapped
    cmp -s "$shots/weapon-choice-comparison.png" "$shots/weapon-choice-compare-again.png" ||
        "$framecheck" "$shots/weapon-choice-compare-again.png" "$here/reference/custom-weapon-choice-comparison.png" ||
        fail "the comparing tab again"
fi

if part strengthen; then
    # A bike strengthened from the hub's bike button: the bike list ("Menu_Custom_TopBike", cells made as they come
    # into view), the first bike's detail, Strengthen (its preview "/pre_composition" and the material rows), execute
    # (the icon box's question), Yes ("/strengthen_bike"), the presentation ended by a touch, the result
    # ("Menu_Custom_Bike_ResultStrengthen") and its confirm back to the bike's detail.
    scenario="customisation road, a bike strengthened"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        capture 3100 hub
        tap 3150 429 135            # the hub's bike button
        capture 3450 top-bike
        tap 3500 249 115            # the list's first bike
        capture 3750 bike-detail
        tap 3800 409 140            # Strengthen
        capture 4150 bike-strengthen
        tap 4200 419 245            # execute
        capture 4350 strengthen-question
        tap 4400 229 220            # Yes
        capture 4560 strengthen-presentation
        tap 4620 284 160            # a touch ends the presentation
        capture 4900 strengthen-result
        tap 4950 409 235            # confirm
        capture 5250 strengthened
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5300 "--record /pre_composition=$work/preview.jsonl --record /strengthen_bike=$work/strengthen.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopBike -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_Bike_Strengthen, stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected]; \
Menu_Custom_Bike_Strengthen -> Menu_Custom_Bike_ResultStrengthen, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected Menu_Custom_Bike_Strengthen]; \
Menu_Custom_Bike_ResultStrengthen -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; " ] ||
        fail "the menu moves: $moves"
    # The icon box opens without texts of its own and shows the screen's (its frame holds the question).
    [ "$boxes" = "$login_boxes$hub_boxes\"Strengthen?\" \"Strengthen Harbour Runner (level 12)?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /strengthen_bike result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"77","custom_category":2,"custom_execute_type":2,"addition":null}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/strengthen.jsonl")" = '{"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}' ] ||
        fail "the strengthening sent: $(cat "$work/strengthen.jsonl")"
    models_placed "bike 3"
    frames top-bike bike-detail bike-strengthen strengthen-question strengthen-presentation strengthen-result strengthened
fi

if part strengthen-refused; then
    # The strengthening refused: first with 203 (its own box, "Not enough materials.", the screen as it was), then,
    # asked again, with 225 (the common dialog, whose Retry sends the same request), and then accepted: three equal
    # requests, the presentation and the result.
    scenario="customisation road, a bike strengthening refused"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        tap 3500 249 115            # the list's first bike
        tap 3800 409 140            # Strengthen
        tap 4200 419 245            # execute
        tap 4400 229 220            # Yes
        capture 4550 strengthen-refused
        tap 4600 284 220            # the box's OK
        capture 4750 strengthen-kept
        tap 4800 419 245            # execute again
        tap 5000 229 220            # Yes
        capture 5150 strengthen-retry
        tap 5200 284 220            # the common dialog's Retry
        tap 5400 284 160            # a touch ends the presentation
        capture 5650 strengthen-refused-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5700 \
        "--record /strengthen_bike=$work/strengthen.jsonl --refuse /strengthen_bike=203 --refuse /strengthen_bike=225"
    case $moves in *"Menu_Custom_Bike_Strengthen -> Menu_Custom_Bike_ResultStrengthen"*) ;;
    *) fail "the menu moves: $moves" ;; esac
    case $boxes in *'"Error" "Not enough materials.";answered Ok;'*) ;; *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /strengthen_bike result=203 \
/strengthen_bike result=225 /strengthen_bike result=0 " ] || fail "the calls: $calls"
    sent='{"user_bike_id":"77","add_level":1,"is_use_ticket":false,"ticket_type":0}'
    [ "$(cat "$work/strengthen.jsonl" | tr '\n' ' ')" = "$sent $sent $sent " ] ||
        fail "the strengthenings sent: $(cat "$work/strengthen.jsonl")"
    frames strengthen-refused strengthen-kept strengthen-retry strengthen-refused-result
fi

if part sale; then
    # A material sold from the hub's material button: the list ("Menu_Custom_TopMaterial", held rows by rarity), the
    # sand held three thousand million times, its detail, the sale, Max (every piece: the 64-bit count), execute,
    # Yes ("/sell_material" with the whole count; the total of 9,000,000,000 kor, past the 32-bit range), and the
    # list again with the menu stack cut back to it.
    scenario="customisation road, a material sold"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 215            # the hub's material button
        capture 3450 top-material
        tap 3500 236 90             # the list's first material
        capture 3750 material-detail
        tap 3800 409 130            # Sell
        capture 4050 material-sell
        tap 4100 369 205            # Max
        capture 4200 material-max
        tap 4250 419 240            # execute
        capture 4400 sale-question
        tap 4450 229 220            # Yes
        capture 4750 sold
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4800 "--record /sell_material=$work/sale.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopMaterial -> Menu_Custom_Material_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopMaterial]; \
Menu_Custom_Material_Selected -> Menu_Custom_Material_Sell, \
stack [Menu_Home Menu_Custom Menu_Custom_TopMaterial Menu_Custom_Material_Selected]; \
Menu_Custom_Material_Sell -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"Sell?\" \"Sell for 9,000,000,000 KOR?\";answered Yes;" ] ||
        fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /sell_material result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/sale.jsonl")" = '{"sell_materials":[{"id":3020,"count":3000000000}]}' ] ||
        fail "the sale sent: $(cat "$work/sale.jsonl")"
    frames top-material material-detail material-max sale-question sold
fi

# The multi-sale's road up to its question (frame 4500): the material list's "Sell several", entries stepped, the
# kind filter, execute.
multi_sale_to_question() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 429 215            # the hub's material button
    tap 3500 129 152            # multi-sell
    capture 3800 multi-sale
    tap 3850 310 108            # the sand +1
    tap 3870 240 108            # and -1: 0 again
    tap 3890 337 178            # the bolts +10: the 9 held
    tap 3910 240 178            # -1
    tap 3930 310 248            # the star shard +1, three times
    tap 3950 310 248
    tap 3970 310 248
    capture 4050 multi-chosen
    tap 4100 129 104            # the kind filter
    tap 4150 284 202            # bike materials: the star shards out of view
    capture 4300 multi-filtered
    tap 4350 129 225            # execute
    capture 4500 multi-question
}

if part multi-sale; then
    # Several materials sold at once from the material list's multi-sell button ("Menu_Custom_Material_SellList"):
    # every material held, by rarity; the sand stepped up and back to 0 (not sold), the bolts +10 (held 9: 9) and
    # -1, three star shards (900,000,000 kor each): a total of 2,700,000,960 kor, past the 32-bit range; execute,
    # Yes: "/sell_material" with the two rows in list order, and the list again with the stack cut back to it.
    scenario="customisation road, several materials sold"
    { multi_sale_to_question; tap 4550 229 220; capture 4850 multi-sold; } >"$work/input.jsonl" # Yes
    play "$work/input.jsonl" 4900 "--record /sell_material=$work/sale.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopMaterial -> Menu_Custom_Material_SellList, stack [Menu_Home Menu_Custom Menu_Custom_TopMaterial]; \
Menu_Custom_Material_SellList -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"Sell?\" \"Sell for 2,700,000,960 KOR?\";answered Yes;" ] ||
        fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /sell_material result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/sale.jsonl")" = '{"sell_materials":[{"id":3010,"count":8},{"id":3040,"count":3}]}' ] ||
        fail "the sale sent: $(cat "$work/sale.jsonl")"
    frames multi-sale multi-chosen multi-filtered multi-question multi-sold
fi

if part multi-sale-refused; then
    # The same sale refused with 183 (its "Failed" box; the screen stays with its counts, execute again) and then
    # with 225 (the common dialog, whose Retry sends the same rows): three equal records, then the list.
    scenario="customisation road, several materials sold after refusals"
    {
        multi_sale_to_question
        tap 4550 229 220            # Yes
        capture 4700 multi-refused
        tap 4750 284 220            # its OK
        capture 4850 multi-kept
        tap 4900 129 225            # execute again
        tap 5050 229 220            # Yes
        tap 5250 284 220            # the common dialog's Retry
        capture 5550 multi-refused-sold
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5600 \
        "--record /sell_material=$work/sale.jsonl --refuse /sell_material=183 --refuse /sell_material=225"
    case $moves in *"Menu_Custom_Material_SellList -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    case $boxes in *'"Failed" '*';answered Ok;"Sell?" "Sell for 2,700,000,960 KOR?";answered Yes;'*) ;;
    *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /sell_material result=183 /sell_material result=225 \
/sell_material result=0 " ] || fail "the calls: $calls"
    sent='{"sell_materials":[{"id":3010,"count":8},{"id":3040,"count":3}]}'
    [ "$(cat "$work/sale.jsonl" | tr '\n' ' ')" = "$sent $sent $sent " ] || fail "the sales sent: $(cat "$work/sale.jsonl")"
    frames multi-refused multi-kept multi-refused-sold
fi

if part sort; then
    # The material list's order through the sort window, kept for the next visit: Order, key 1, a key, Decide (the
    # list reordered and the setting stored under "HaveMaterial"); the back key to the hub, the list again in the
    # stored order.
    scenario="customisation road, the material list's order"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 215            # the hub's material button
        tap 3500 129 134            # Order
        capture 3650 sort-window
        tap 3700 254 75             # key 1
        capture 3850 sort-keys
        tap 3900 229 80             # Count
        tap 4000 394 75             # its order: descending
        capture 4100 sort-chosen
        tap 4150 364 275            # Decide
        capture 4300 sort-count
        key 4350 a                  # back to the hub
        tap 4650 429 215            # the material list again
        capture 4950 sort-kept
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5000
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopMaterial -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    prefs="$home/Library/Preferences/com.tavro.player.json"
    stored=$(python3 -c 'import json, sys; v = json.load(open(sys.argv[1]))["values"]
print(" ".join(k + "=" + v[k]["value"] for k in ("HaveMaterialsort_type1", "HaveMaterialorder_type1") if k in v))' "$prefs")
    [ "$stored" = "HaveMaterialsort_type1=2 HaveMaterialorder_type1=1" ] || fail "the stored order: $stored"
    frames sort-window sort-keys sort-chosen sort-count sort-kept
fi

# The stored sort setting NAME's first key and its order ("" when the player never chose one).
stored_sort() { # NAME
    python3 -c 'import json, sys; v = json.load(open(sys.argv[1]))["values"]
print(" ".join(k + "=" + v[k]["value"] for k in (sys.argv[2] + "sort_type1", sys.argv[2] + "order_type1") if k in v))' \
        "$home/Library/Preferences/com.tavro.player.json" "$1"
}

if part weapon-sort; then
    # The weapon list ordered by another key through the sort window: its cells show that key's parameter. Speed
    # (each cell's attacking speed under its caption), then the slots now (each cell's orbium slot strip in place of
    # the caption and value); the setting stored under "HaveWeapon", which the presets' weapon choice shares: opened
    # next, its cells and the current weapon's panel show their slot strips.
    scenario="customisation road, the weapon list by another key"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 129 135            # Order
        tap 3650 254 75             # key 1
        capture 3800 weapon-sort-keys
        tap 3850 324 80             # Speed
        tap 3950 364 275            # Decide
        capture 4100 weapon-sort-speed
        tap 4150 129 135            # Order
        tap 4300 254 75             # key 1
        tap 4450 134 80             # Slots now
        tap 4550 364 275            # Decide
        capture 4700 weapon-sort-slots
        key 4750 a                  # back to the hub
        tap 5100 139 135            # the presets
        tap 5450 134 224            # the weapon's swap
        capture 5800 weapon-sort-choice
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5850
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom_ChangeEquip_Weapon, stack [Menu_Home Menu_Custom Menu_Custom_ChangeEquip]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ "$(stored_sort HaveWeapon)" = "HaveWeaponsort_type1=25 HaveWeaponorder_type1=0" ] ||
        fail "the stored order: $(stored_sort HaveWeapon)"
    frames weapon-sort-keys weapon-sort-speed weapon-sort-slots weapon-sort-choice
fi

if part bike-choice-sort; then
    # The bike choice ordered through the sort window: handling (the cells and the current bike's panel show each
    # bike's handling), Decide, the back key to the presets, the choice again in the stored order ("HaveBike", which
    # the hub's bike list shares).
    scenario="customisation road, the bike choice's order"
    {
        road_to_preset3 | sed -n '/capture.*presets/q;p'
        tap 3500 434 224            # the bike's swap
        capture 3800 bike-choice-default
        tap 3850 129 255            # Order
        tap 4000 254 75             # key 1
        tap 4150 229 80             # Handling
        tap 4250 364 275            # Decide
        capture 4400 bike-choice-handling
        key 4450 a                  # back to the presets
        tap 4750 434 224            # the bike's swap again
        capture 5100 bike-choice-kept
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5150
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom_ChangeEquip_Bike, stack [Menu_Home Menu_Custom Menu_Custom_ChangeEquip]; \
Menu_Custom_ChangeEquip_Bike -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom_ChangeEquip_Bike, stack [Menu_Home Menu_Custom Menu_Custom_ChangeEquip]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ "$(stored_sort HaveBike)" = "HaveBikesort_type1=18 HaveBikeorder_type1=0" ] ||
        fail "the stored order: $(stored_sort HaveBike)"
    # The reordered grid stands a few pixels off its rest until the choice is opened again.
    frames bike-choice-default bike-choice-handling bike-choice-kept
fi

if part weapon; then
    # A weapon equipped from the hub's weapon button: the weapon list ("Menu_Custom_TopWeapon"), a weapon's detail, Equip (the comparison with the equipped weapon), Change ("/change_equip_weapon" for the active preset),
    # the result box, and the back key to the list.
    scenario="customisation road, a weapon equipped"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        capture 3450 top-weapon
        tap 3500 354 235            # Tide Lance, the list's fifth weapon
        capture 3750 weapon-detail
        tap 3800 409 85             # Equip
        capture 3950 weapon-comparison
        tap 4000 229 285            # Change
        capture 4200 weapon-changed
        tap 4250 284 220            # the result box's OK
        capture 4400 weapon-equipped
        key 4450 a                  # back
        capture 4750 weapon-back
        tap 4800 129 134            # Order: the sort window
        tap 4950 484 25             # the header's back: the window closes, the list stays
        capture 5100 weapon-sort-closed
        tap 5150 484 25             # the header's back again: the hub
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5450 "--record /change_equip_weapon=$work/weapon.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom, stack [Menu_Home]; " ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"Equipped\" \"You wield this weapon now.\";answered Ok;" ] ||
        fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /change_equip_weapon result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/weapon.jsonl")" = '{"user_weapon_id":"102","select_preset":0}' ] ||
        fail "the weapon change sent: $(cat "$work/weapon.jsonl")"
    frames top-weapon weapon-detail weapon-comparison weapon-changed weapon-equipped weapon-back weapon-sort-closed
fi

# The road to Night Comet's over-limit screen, up to frame 4200.
road_to_over_limit() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 429 135                # the hub's bike button
    tap 3500 458 220                # Night Comet, the list's sixth bike
    capture 3750 over-limit-detail
    tap 3800 409 140                # Break the limit
    capture 4150 over-limit
}
over_limit_stack="Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected"
over_limit_moves="None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopBike -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_Bike_OverLimit, stack [$over_limit_stack]; "
over_limit_ticket='{"over_limit_bike_id":"202","material_bike_id":"0","is_use_ticket":true,"ticket_type":9}'

if part over-limit; then
    # A bike taken past its cap with a ticket: the hub's bike list, Night Comet (at its cap, 40 of 60), its detail's
    # Break the limit ("Menu_Custom_Bike_OverLimit": the over-limit preview "/pre_composition", the tickets, the
    # same-kind bike read), the over-limit button (a ticket is held: the way of paying), the ticket, Yes
    # ("/over_limit_bike" with the bike's own ticket, type 9), the presentation ended by a touch, the result
    # ("Menu_Custom_Bike_ResultOverLimit") and its confirm back to the bike's detail, now at a cap of 50.
    scenario="customisation road, a bike over-limited with a ticket"
    {
        road_to_over_limit
        tap 4200 419 245            # the over-limit button
        capture 4350 over-limit-ways
        tap 4400 384 235            # the ticket
        capture 4550 over-limit-question
        tap 4600 229 220            # Yes
        capture 4760 over-limit-presentation
        tap 4820 284 160            # a touch ends the presentation
        capture 5100 over-limit-result
        tap 5150 409 235            # confirm
        capture 5450 over-limited
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5500 \
        "--custom-stock --record /pre_composition=$work/preview.jsonl --record /over_limit_bike=$work/over-limit.jsonl"
    [ "$moves" = "${over_limit_moves}\
Menu_Custom_Bike_OverLimit -> Menu_Custom_Bike_ResultOverLimit, stack [$over_limit_stack Menu_Custom_Bike_OverLimit]; \
Menu_Custom_Bike_ResultOverLimit -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"\" \"Break the limit of Night Comet (Lv.40) with a bike limit ticket?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /over_limit_bike result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"202","custom_category":2,"custom_execute_type":4,"addition":null}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/over-limit.jsonl")" = "$over_limit_ticket" ] || fail "the over-limit sent: $(cat "$work/over-limit.jsonl")"
    # The ticket in the middle (the test login names no icon for it), the bike before and after around it.
    grep -q '^DirectionEvolution: bike icons iBike0202, , iBike0202$' "$work/run.out" ||
        fail "the presentation: $(grep '^DirectionEvolution' "$work/run.out" | tr '\n' ';')"
    models_placed "bike 5"
    frames over-limit-detail over-limit over-limit-ways over-limit-question over-limit-presentation over-limit-result \
        over-limited
fi

if part over-limit-short; then
    # Without the stock: no over-limit ticket, 4,000 kor against the cost of 5,000 and no second Night Comet. The
    # over-limit button wears its third look and answers with the Kor box (Kor is told before the material); the
    # screen stays, nothing is sent.
    scenario="customisation road, a bike over-limit short of Kor"
    {
        road_to_over_limit
        tap 4200 419 245            # the over-limit button
        capture 4350 over-limit-short
        tap 4400 284 220            # the box's OK
        capture 4550 over-limit-short-kept
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4600 "--record /over_limit_bike=$work/over-limit.jsonl"
    case $moves in *"Menu_Custom_Bike_Selected -> Menu_Custom_Bike_OverLimit, stack [$over_limit_stack]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$boxes" = "$login_boxes$hub_boxes\"Error\" \"Not enough kor.\";answered Ok;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 " ] || fail "the calls: $calls"
    frames over-limit-short over-limit-short-kept
fi

if part over-limit-material; then
    # The same bike taken past its cap with the other Night Comet as material: the way of paying's material button
    # ("Menu_Custom_Bike_OverLimitBikeMaterial": the bikes of its kind but itself), the twin tapped, the final
    # question, Yes ("/over_limit_bike" with the twin and no ticket), the presentation ended by a touch, the result
    # and back on the detail; the twin is gone from the bike list.
    scenario="customisation road, a bike over-limited with a same-kind bike"
    {
        road_to_over_limit
        tap 4200 419 245            # the over-limit button
        tap 4400 184 235            # Use materials
        capture 4700 over-limit-materials
        tap 4750 249 115            # the twin, the list's only bike
        capture 4900 over-limit-material-question
        tap 4950 229 220            # Yes
        tap 5170 284 160            # a touch ends the presentation
        capture 5450 over-limit-material-result
        tap 5500 409 235            # confirm
        key 5800 a                  # back to the bike list
        capture 6100 over-limit-material-bikes
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6150 "--custom-stock --record /over_limit_bike=$work/over-limit.jsonl"
    [ "$moves" = "${over_limit_moves}\
Menu_Custom_Bike_OverLimit -> Menu_Custom_Bike_OverLimitBikeMaterial, stack [$over_limit_stack Menu_Custom_Bike_OverLimit]; \
Menu_Custom_Bike_OverLimitBikeMaterial -> Menu_Custom_Bike_ResultOverLimit, \
stack [$over_limit_stack Menu_Custom_Bike_OverLimit Menu_Custom_Bike_OverLimitBikeMaterial]; \
Menu_Custom_Bike_ResultOverLimit -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"The material\" \"Use the chosen bike to break the limit of Night Comet (Lv.40)?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /over_limit_bike result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/over-limit.jsonl")" = '{"over_limit_bike_id":"202","material_bike_id":"205","is_use_ticket":false,"ticket_type":0}' ] ||
        fail "the over-limit sent: $(cat "$work/over-limit.jsonl")"
    grep -q '^DirectionEvolution: bike icons iBike0202, iBike0202, iBike0202$' "$work/run.out" ||
        fail "the presentation: $(grep '^DirectionEvolution' "$work/run.out" | tr '\n' ';')"
    frames over-limit-materials over-limit-material-question over-limit-material-result over-limit-material-bikes
fi

if part over-limit-refused; then
    # The ticket's over-limit refused: 206 (its box under the literal caption "Failed", the screen as it was), then,
    # asked again, 225 (the common dialog, whose Retry sends the same request), then accepted: three equal requests.
    scenario="customisation road, a bike over-limit refused"
    {
        road_to_over_limit
        tap 4200 419 245            # the over-limit button
        tap 4400 384 235            # the ticket
        tap 4600 229 220            # Yes
        capture 4750 over-limit-refused
        tap 4800 284 220            # the box's OK
        capture 4950 over-limit-kept
        tap 5000 384 235            # the ticket again
        tap 5200 229 220            # Yes
        capture 5350 over-limit-retry
        tap 5400 284 220            # the common dialog's Retry
        tap 5600 284 160            # a touch ends the presentation
        capture 5850 over-limit-refused-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5900 "--custom-stock --record /over_limit_bike=$work/over-limit.jsonl \
--refuse /over_limit_bike=206 --refuse /over_limit_bike=225"
    case $moves in *"Menu_Custom_Bike_OverLimit -> Menu_Custom_Bike_ResultOverLimit"*) ;;
    *) fail "the menu moves: $moves" ;; esac
    case $boxes in *'"Failed" "The limit could not be broken.";answered Ok;'*) ;; *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /over_limit_bike result=206 \
/over_limit_bike result=225 /over_limit_bike result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/over-limit.jsonl" | tr '\n' ' ')" = "$over_limit_ticket $over_limit_ticket $over_limit_ticket " ] ||
        fail "the over-limits sent: $(cat "$work/over-limit.jsonl")"
    frames over-limit-refused over-limit-kept over-limit-retry over-limit-refused-result
fi

# The road to Tide Lance's over-limit screen (at its cap, 31 of 60), up to frame 4200.
road_to_weapon_over_limit() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 284 135                # the hub's weapon button
    tap 3500 354 235                # Tide Lance, the list's fifth weapon
    capture 3750 weapon-over-limit-detail
    tap 3800 409 149                # Break the limit
    capture 4150 weapon-over-limit
}
weapon_over_limit_stack="Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected"
weapon_over_limit_moves="None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_OverLimit, stack [$weapon_over_limit_stack]; "

if part weapon-over-limit; then
    # The weapon's twin of the bike's run: Tide Lance's Break the limit ("Menu_Custom_Weapon_OverLimit": the
    # preview, the weapon over-limit ticket and the general ones, the same-kind weapons read), the way of paying,
    # the ticket, Yes ("/over_limit_weapon" with the player's own weapon ticket row, type 8), the presentation ended
    # by a touch, the result ("Menu_Custom_Weapon_ResultOverLimit") and its confirm back to the weapon's detail.
    scenario="customisation road, a weapon over-limited with a ticket"
    {
        road_to_weapon_over_limit
        tap 4200 419 245            # the over-limit button
        capture 4350 weapon-over-limit-ways
        tap 4400 384 235            # the ticket
        capture 4550 weapon-over-limit-question
        tap 4600 229 220            # Yes
        capture 4760 weapon-over-limit-presentation
        tap 4820 284 160            # a touch ends the presentation
        capture 5100 weapon-over-limit-result
        tap 5150 409 235            # confirm
        capture 5450 weapon-over-limited
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5500 \
        "--custom-stock --record /pre_composition=$work/preview.jsonl --record /over_limit_weapon=$work/over-limit.jsonl"
    [ "$moves" = "${weapon_over_limit_moves}\
Menu_Custom_Weapon_OverLimit -> Menu_Custom_Weapon_ResultOverLimit, \
stack [$weapon_over_limit_stack Menu_Custom_Weapon_OverLimit]; \
Menu_Custom_Weapon_ResultOverLimit -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"\" \"Break the limit of Tide Lance (Lv.31) with a weapon limit ticket?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /over_limit_weapon result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"102","custom_category":1,"custom_execute_type":4,"addition":null}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/over-limit.jsonl")" = \
        '{"over_limit_weapon_id":"102","material_weapon_id":"0","is_use_ticket":true,"ticket_type":8}' ] ||
        fail "the over-limit sent: $(cat "$work/over-limit.jsonl")"
    # The ticket in the spent weapon's place, the two models beside it.
    [ "$(grep '^DirectionEvolutionWeapon' "$work/run.out" | tr '\n' ';')" = \
"DirectionEvolutionWeapon: model Assets/Fixdata/Duel/model_prefab/w001003.prefab placed;\
DirectionEvolutionWeapon: model Assets/Fixdata/Duel/model_prefab/w001003.prefab placed;\
DirectionEvolutionWeapon: shown with the ticket;" ] ||
        fail "the presentation: $(grep '^DirectionEvolution' "$work/run.out" | tr '\n' ';')"
    models_placed "weapon 3"
    frames weapon-over-limit-detail weapon-over-limit weapon-over-limit-ways weapon-over-limit-question \
        weapon-over-limit-presentation weapon-over-limit-result weapon-over-limited
fi

if part weapon-over-limit-material; then
    # The weapon over-limited with its twin: the way of paying's material button
    # ("Menu_Custom_Weapon_OverLimitWeaponMaterial": the weapons of its kind but itself, no fever gauge), the twin
    # tapped (over-limited twice, more than the weapon: the warning first), the final question, Yes ("/over_limit_weapon" with the twin and no ticket), the presentation ended by
    # a touch, the result and back on the detail.
    scenario="customisation road, a weapon over-limited with a same-kind weapon"
    {
        road_to_weapon_over_limit
        tap 4200 419 245            # the over-limit button
        tap 4400 184 235            # Use materials
        capture 4700 weapon-over-limit-materials
        tap 4750 249 115            # the twin, the list's only weapon
        capture 4900 weapon-over-limit-material-warning
        tap 4950 229 220            # Use it (the veyl box's Yes)
        capture 5100 weapon-over-limit-material-question
        tap 5150 229 220            # Yes
        tap 5370 284 160            # a touch ends the presentation
        capture 5650 weapon-over-limit-material-result
        tap 5700 409 235            # confirm
        capture 6000 weapon-over-limit-material-detail
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6050 "--custom-stock --record /over_limit_weapon=$work/over-limit.jsonl"
    [ "$moves" = "${weapon_over_limit_moves}\
Menu_Custom_Weapon_OverLimit -> Menu_Custom_Weapon_OverLimitWeaponMaterial, \
stack [$weapon_over_limit_stack Menu_Custom_Weapon_OverLimit]; \
Menu_Custom_Weapon_OverLimitWeaponMaterial -> Menu_Custom_Weapon_ResultOverLimit, \
stack [$weapon_over_limit_stack Menu_Custom_Weapon_OverLimit Menu_Custom_Weapon_OverLimitWeaponMaterial]; \
Menu_Custom_Weapon_ResultOverLimit -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; " ] ||
        fail "the menu moves: $moves"
    # The twin's warning is the veyl box (its veyl composition is lost with it), not a message box.
    [ "$boxes" = "$login_boxes$hub_boxes\"The material\" \"Use the chosen weapon to break the limit of Tide Lance (Lv.31)?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /over_limit_weapon result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/over-limit.jsonl")" = \
        '{"over_limit_weapon_id":"102","material_weapon_id":"105","is_use_ticket":false,"ticket_type":0}' ] ||
        fail "the over-limit sent: $(cat "$work/over-limit.jsonl")"
    # The presentation's three models (the weapon, its twin, the raised weapon), shown once all are in place.
    [ "$(grep -c '^DirectionEvolutionWeapon: model Assets/Fixdata/Duel/model_prefab/w001003.prefab placed$' \
"$work/run.out")" = 3 ] && grep -q '^DirectionEvolutionWeapon: shown with three models$' "$work/run.out" ||
        fail "the presentation: $(grep '^DirectionEvolution' "$work/run.out" | tr '\n' ';')"
    frames weapon-over-limit-materials weapon-over-limit-material-warning weapon-over-limit-material-question \
        weapon-over-limit-material-result weapon-over-limit-material-detail
fi

if part weapon-over-limit-refused; then
    # The weapon's ticket over-limit refused with 201 (its box under the literal caption "Failed", the screen as it
    # was), then asked again and accepted: two equal requests.
    scenario="customisation road, a weapon over-limit refused"
    {
        road_to_weapon_over_limit
        tap 4200 419 245            # the over-limit button
        tap 4400 384 235            # the ticket
        tap 4600 229 220            # Yes
        capture 4750 weapon-over-limit-refused
        tap 4800 284 220            # the box's OK
        tap 5000 384 235            # the ticket again
        tap 5200 229 220            # Yes
        tap 5420 284 160            # a touch ends the presentation
        capture 5700 weapon-over-limit-refused-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5750 "--custom-stock --record /over_limit_weapon=$work/over-limit.jsonl \
--refuse /over_limit_weapon=201"
    case $moves in *"Menu_Custom_Weapon_OverLimit -> Menu_Custom_Weapon_ResultOverLimit"*) ;;
    *) fail "the menu moves: $moves" ;; esac
    case $boxes in *'"Failed" "The limit could not be broken.";answered Ok;'*) ;; *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /over_limit_weapon result=201 \
/over_limit_weapon result=0 " ] || fail "the calls: $calls"
    sent='{"over_limit_weapon_id":"102","material_weapon_id":"0","is_use_ticket":true,"ticket_type":8}'
    [ "$(cat "$work/over-limit.jsonl" | tr '\n' ' ')" = "$sent $sent " ] ||
        fail "the over-limits sent: $(cat "$work/over-limit.jsonl")"
    frames weapon-over-limit-refused weapon-over-limit-refused-result
fi

if part sources; then
    # Where a material is found: the hub's material list, the first material's detail, its sources
    # ("Menu_Custom_Material_WayOfTaken": "/get_way_of_take_material", the missions in numeric order, each with its
    # dropping enemies, a boss in the big frame), back, the sources again (from memory: no second call), and a
    # source's mission ("Menu_MissionSelect" with that mission). Back, the open daily chapter's mission (the chapter
    # handed over), back, the event source's mission (its event runs: the mission select with the event mission and
    # the event read; the daily chapter stays as the daily press left it), back, and the shut daily chapter's
    # button, which does nothing.
    scenario="customisation road, a material's sources"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 215            # the hub's material button
        tap 3500 236 90             # the list's first material
        tap 3800 409 170            # Where to find
        capture 4100 sources
        key 4150 a                  # back
        tap 4450 409 170            # Where to find, again
        capture 4750 sources-again
        tap 4800 444 77             # the first source's mission
        capture 5150 sources-mission
        key 5200 a                  # back to the sources
        tap 5500 444 155            # the open daily chapter's mission
        capture 5850 sources-daily
        key 5900 a
        tap 6200 444 235            # the event source's mission
        capture 6550 sources-event
        key 6600 a
        tap 6900 444 195            # the shut daily chapter's button: off
        capture 7050 sources-shut
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 7100 "--record /get_way_of_take_material=$work/sources.jsonl"
    material_stack="Menu_Home Menu_Custom Menu_Custom_TopMaterial Menu_Custom_Material_Selected"
    to_sources="Menu_MissionSelect -> Menu_Custom_Material_WayOfTaken, stack [$material_stack]; "
    to_mission="Menu_Custom_Material_WayOfTaken -> Menu_MissionSelect, stack [$material_stack Menu_Custom_Material_WayOfTaken]; "
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopMaterial -> Menu_Custom_Material_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopMaterial]; \
Menu_Custom_Material_Selected -> Menu_Custom_Material_WayOfTaken, stack [$material_stack]; \
Menu_Custom_Material_WayOfTaken -> Menu_Custom_Material_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopMaterial]; \
Menu_Custom_Material_Selected -> Menu_Custom_Material_WayOfTaken, stack [$material_stack]; \
$to_mission$to_sources$to_mission$to_sources$to_mission$to_sources" ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes" ] || fail "the boxes: $boxes"
    # Every visit after the first is shown from memory: one call.
    [ "$calls" = "/update_tutorial_progress result=0 /get_way_of_take_material result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/sources.jsonl")" = '{"item_id":"302"}' ] || fail "the sources asked: $(cat "$work/sources.jsonl")"
    # The normal mission goes without a chapter or an event; the daily one's with its chapter; the event's with its
    # event mission and event, the daily chapter left as it was (only a daily press sets it).
    handed=$(sed -n 's/^Material_WayOfTaken: //p' "$work/run.out" | tr '\n' ';')
    alone="supporter none, raid none"
    [ "$handed" = "mission 50010001, daily chapter none, event mission none, event none, $alone;\
mission 50010003, daily chapter 71, event mission none, event none, $alone;\
mission 59000901, daily chapter 71, event mission 9, event 9, $alone;" ] ||
        fail "the missions handed over: $handed"
    # The sources' enemy icons: their bundles fetched once each.
    for icon in iBoss0001 iEnemy0001 iEnemy0002; do fetched_once "$icon"; done
    frames sources sources-again sources-mission sources-event sources-daily sources-shut
fi

if part sources-supporter; then
    # A supporter chosen on a mission's supporter choice and left there: the customisation's material sources, a
    # source's mission: the mission select is handed no supporter (nor a raid).
    scenario="customisation road, a material's source after a supporter was chosen"
    {
        new_player_login
        mission_road 5 | sed -n '/4450/q;p' # up to the free supporter, not riding out
        tap 4500 201 300            # the bar's customisation button
        close_explanation 4650      # its explanation page: a new player's first visit
        tap 4800 339 220            # follow the tutorial? No
        tap 5000 229 220            # skip it? Yes
        tap 5300 429 215            # the hub's material button
        tap 5650 236 90             # the list's first material
        tap 5950 409 170            # Where to find
        tap 6300 444 77             # the first source's mission
        capture 6650 sources-supporter
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6700
    case $moves in *"Menu_MissionSelect -> Menu_Mission_SupportSelect"*"Menu_Custom_Material_WayOfTaken -> Menu_MissionSelect"*) ;;
    *) fail "the menu moves: $moves" ;; esac
    handed=$(sed -n 's/^Material_WayOfTaken: //p' "$work/run.out" | tr '\n' ';')
    [ "$handed" = "mission 50010001, daily chapter none, event mission none, event none, supporter none, raid none;" ] ||
        fail "the mission handed over: $handed"
    frames sources-supporter
fi

if part follow; then
    # The tutorial followed: the hub in its tutorial stage (every stage pending: only the weapon button on, and
    # marked), no skip sent; the fever gauge half full (the server's fever point 5000).
    scenario="customisation road, the tutorial followed"
    {
        new_player_login
        tap 2350 201 300
        close_explanation 2500
        tap 2650 229 220
        capture 2900 hub-tutorial
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 2950 "--fever-point 5000"
    [ "$boxes" = "$login_boxes\"\" \"Shall we walk through tuning your gear?\";answered Yes;" ] ||
        fail "the boxes: $boxes"
    [ -z "$calls" ] || fail "the calls: $calls"
    frames hub-tutorial
fi

# The road to a design's creation screen from the hub: the bike list, its Build button, the designs, the first one.
road_to_create() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 429 135                # the hub's bike button
    capture 3450 top-bike-create
    tap 3500 385 25                 # Build a bike
    capture 3800 create-list
    tap 3850 249 115                # the first design (Sea Breeze Cruiser, the lowest rarity)
    capture 4150 create
}
create_moves="None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopBike -> Menu_Custom_Bike_CreateList, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_CreateList -> Menu_Custom_Bike_Create, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_CreateList]; "

if part create; then
    # A bike built from the hub's bike button: the bike list's Build button, the designs
    # ("Menu_Custom_Bike_CreateList"), the first design ("Menu_Custom_Bike_Create": its preview "/pre_composition"
    # with execute type Create, its materials' held counts), execute (the icon box's question), Yes ("/create_bike",
    # a great success by the server's switch), the presentation ended by a touch after a second (its voice once,
    # at the end, as its own time is later), the result ("Menu_Custom_Bike_ResultCreate") and its confirm back to the
    # bike list with the new bike.
    scenario="customisation road, a bike built"
    {
        road_to_create
        tap 4200 419 245            # execute
        capture 4350 create-question
        tap 4400 229 220            # Yes
        capture 4440 create-presentation
        tap 4480 284 160            # a touch ends the presentation
        capture 4750 create-result
        tap 4800 409 235            # confirm
        drag 5050 354 250 354 60    # the list to its end, where the new bike is
        capture 5250 created
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5300 "--custom-great-success --record /pre_composition=$work/preview.jsonl \
--record /create_bike=$work/create.jsonl"
    [ "$moves" = "${create_moves}\
Menu_Custom_Bike_Create -> Menu_Custom_Bike_ResultCreate, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_CreateList Menu_Custom_Bike_Create]; \
Menu_Custom_Bike_ResultCreate -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"Build a bike\" \"Build the Sea Breeze Cruiser?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /create_bike result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"501","custom_category":2,"custom_execute_type":1,"addition":null}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/create.jsonl")" = '{"unlock_bike_id":"501"}' ] || fail "the creation sent: $(cat "$work/create.jsonl")"
    [ "$(grep -c '^UI_Custom_Bike_Create: voice vo_custom_create_' "$work/run.out")" = 1 ] ||
        fail "the voices: $(grep 'UI_Custom_Bike_Create: voice' "$work/run.out")"
    models_placed "bike 9"
    frames top-bike-create create-list create create-question create-presentation create-result created
fi

if part create-refused; then
    # The creation refused: first with 203 (its own box under the literal caption "Failed", the screen as it was),
    # then, asked again, with 225 (the common dialog, whose Retry sends the same creation), then accepted: three equal
    # requests, the presentation and the result.
    scenario="customisation road, a bike creation refused"
    {
        road_to_create
        tap 4200 419 245            # execute
        tap 4400 229 220            # Yes
        capture 4550 create-refused
        tap 4600 284 220            # the box's OK
        capture 4750 create-kept
        tap 4800 419 245            # execute again
        tap 5000 229 220            # Yes
        tap 5200 284 220            # the common dialog's Retry
        tap 5400 284 160            # a touch ends the presentation
        capture 5650 create-refused-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5700 \
        "--record /create_bike=$work/create.jsonl --refuse /create_bike=203 --refuse /create_bike=225"
    case $moves in *"Menu_Custom_Bike_Create -> Menu_Custom_Bike_ResultCreate"*) ;;
    *) fail "the menu moves: $moves" ;; esac
    case $boxes in *'"Failed" "Not enough materials.";answered Ok;'*) ;; *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /create_bike result=203 \
/create_bike result=225 /create_bike result=0 " ] || fail "the calls: $calls"
    sent='{"unlock_bike_id":"501"}'
    [ "$(cat "$work/create.jsonl" | tr '\n' ' ')" = "$sent $sent $sent " ] ||
        fail "the creations sent: $(cat "$work/create.jsonl")"
    frames create-refused create-kept create-refused-result
fi

if part decompose; then
    # The bike just built taken apart: its detail from the end of the bike list, Take apart
    # ("Menu_Custom_Bike_Decomposition": the materials it gives, the button on as no preset rides it), the icon box's
    # question, Yes ("/decompose_bike"), the result ("Menu_Custom_Bike_ResultDecomposition": the materials got) and
    # its confirm back to the bike list, the bike gone.
    scenario="customisation road, a bike taken apart"
    {
        road_to_create
        tap 4200 419 245            # execute
        tap 4400 229 220            # Yes
        tap 4480 284 160            # a touch ends the presentation
        tap 4800 409 235            # the result's confirm
        drag 5050 354 250 354 60    # the list to its end
        tap 5300 459 205            # the new bike
        capture 5550 decompose-detail
        tap 5600 409 220            # Take apart
        capture 5850 decompose
        tap 5900 419 245            # execute
        capture 6050 decompose-question
        tap 6100 229 220            # Yes
        capture 6350 decompose-result
        tap 6400 284 240            # confirm
        drag 6650 354 250 354 60    # the list to its end
        capture 6850 decomposed
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6900 "--record /decompose_bike=$work/create.jsonl"
    [ "$moves" = "${create_moves}\
Menu_Custom_Bike_Create -> Menu_Custom_Bike_ResultCreate, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_CreateList Menu_Custom_Bike_Create]; \
Menu_Custom_Bike_ResultCreate -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopBike -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_Bike_Decomposition, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected]; \
Menu_Custom_Bike_Decomposition -> Menu_Custom_Bike_ResultDecomposition, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected Menu_Custom_Bike_Decomposition]; \
Menu_Custom_Bike_ResultDecomposition -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"Build a bike\" \"Build the Sea Breeze Cruiser?\";answered Yes;\"Take apart\" \"Take the Sea Breeze Cruiser (level 1) apart?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /create_bike result=0 \
/decompose_bike result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/create.jsonl")" = '{"user_bike_id":"260"}' ] || fail "the decomposition sent: $(cat "$work/create.jsonl")"
    frames decompose-detail decompose decompose-question decompose-result decomposed
fi

if part veyl; then
    # The first bike's veyl composition hub from its detail ("Menu_Custom_Bike_VeylCompose": two veyl stones held,
    # crumbs for four blends (5 / 2 and 7 / 3; a row needing none counts none), no orbium), and a way to blend
    # refused by the bike's endurance (its frames are free, its blends used up): the box, the hub as it was.
    scenario="customisation road, the veyl composition hub"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        tap 3500 249 115            # the list's first bike
        tap 3800 409 180            # Veyl
        capture 4100 veyl
        tap 4150 399 120            # Veyl stones
        capture 4300 veyl-refused
        tap 4350 284 220            # the box's OK
        capture 4500 veyl-kept
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4550 "--custom-veyl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopBike -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_Bike_VeylCompose, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected]; " ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"Error\" \"No veyl blends are left.\";answered Ok;" ] ||
        fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    frames veyl veyl-refused veyl-kept
fi

# Moss Rover's veyl hub, the stone, the support items, the first booster chosen and released, compose and Yes (at
# frame 5550).
veyl_compose_road() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 429 135            # the hub's bike button
    drag 3450 354 250 354 60    # the list to its end
    tap 3650 354 205            # Moss Rover
    tap 3950 409 180            # Veyl
    tap 4250 399 120            # Veyl stones
    capture 4550 veyl-stones
    tap 4600 204 107            # the veyl stone
    capture 4900 veyl-support
    tap 4950 344 150            # the first booster
    capture 5100 veyl-booster
    tap 5150 344 150            # and released
    capture 5300 veyl-booster-off
    tap 5350 419 245            # compose
    capture 5500 veyl-question
    tap 5550 229 220            # Yes
}

if part veyl-stone-change; then
    # The support items' Change opens the stone choice stacked on them; the stone chosen there goes back to them
    # instead of stacking the support items a second time.
    scenario="customisation road, a veyl blend's stone changed"
    {
        veyl_compose_road | sed -n '/capture.*veyl-support/q;p'
        capture 4900 veyl-support
        tap 4950 474 72             # Change: the stones again
        tap 5250 204 107            # the veyl stone: back on the support items
        capture 5550 veyl-stone-changed
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5600 "--custom-veyl"
    bike_veyl="Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected Menu_Custom_Bike_VeylCompose"
    case $moves in *"Menu_Custom_Bike_VeylComposeSupportItem -> Menu_Custom_VeylCompose_SelectVeylStone, \
stack [$bike_veyl Menu_Custom_VeylCompose_SelectVeylStone Menu_Custom_Bike_VeylComposeSupportItem]; \
Menu_Custom_VeylCompose_SelectVeylStone -> Menu_Custom_Bike_VeylComposeSupportItem, \
stack [$bike_veyl Menu_Custom_VeylCompose_SelectVeylStone]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /pre_composition result=0 " ] ||
        fail "the calls: $calls"
fi

if part veyl-compose; then
    # A bike with veyl blends left (Moss Rover, at the end of the bike list): its veyl hub, the veyl stones
    # ("Menu_Custom_VeylCompose_SelectVeylStone": the stone held; crumbs are not listed), the stone chosen, the support
    # items ("Menu_Custom_Bike_VeylComposeSupportItem": the preview "/pre_composition" with the stone, its chances),
    # the first booster chosen (its chances marked, none held: compose off) and released again, compose, Yes
    # ("/veyl_compose_bike" with the stone and no booster), the result ("Menu_Custom_Bike_VeylComposeResult") and its
    # confirm back to the veyl hub with the blend counted.
    scenario="customisation road, a veyl blend"
    {
        veyl_compose_road
        capture 5700 veyl-presentation
        capture 6250 veyl-result    # untouched, it ends after 10 s
        tap 6300 409 235            # confirm
        capture 6600 veyl-blended
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6650 "--custom-veyl --record /pre_composition=$work/preview.jsonl \
--record /veyl_compose_bike=$work/create.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopBike -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_Bike_VeylCompose, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected]; \
Menu_Custom_Bike_VeylCompose -> Menu_Custom_VeylCompose_SelectVeylStone, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected Menu_Custom_Bike_VeylCompose]; \
Menu_Custom_VeylCompose_SelectVeylStone -> Menu_Custom_Bike_VeylComposeSupportItem, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected Menu_Custom_Bike_VeylCompose \
Menu_Custom_VeylCompose_SelectVeylStone]; \
Menu_Custom_Bike_VeylComposeSupportItem -> Menu_Custom_Bike_VeylComposeResult, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected Menu_Custom_Bike_VeylCompose \
Menu_Custom_VeylCompose_SelectVeylStone Menu_Custom_Bike_VeylComposeSupportItem]; \
Menu_Custom_Bike_VeylComposeResult -> Menu_Custom_Bike_VeylCompose, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected]; " ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"\" \"Blend veyl into the Moss Rover (level 18)?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /veyl_compose_bike result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = \
        '{"id":"204","custom_category":2,"custom_execute_type":6,"addition":{"material":{"item_type":9,"user_item_id":4010}}}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/create.jsonl")" = '{"user_bike_id":"204","user_material_id":"4010"}' ] ||
        fail "the blend sent: $(cat "$work/create.jsonl")"
    [ "$(grep '^UI_Custom_Bike_VeylComposeSupportItem: booster' "$work/run.out" | tr '\n' ';')" = \
        "UI_Custom_Bike_VeylComposeSupportItem: booster 501 chosen;UI_Custom_Bike_VeylComposeSupportItem: booster 501 released;" ] ||
        fail "the boosters: $(grep 'booster' "$work/run.out")"
    # Thunder's presentation: the stone's catalyst rank 2 shows two balls; the new blend's rank D (3) keeps the ring
    # of 3, the pillars of 1 to 3 and the sound of 3.
    [ "$(grep '^VeylComposeDirection\|presentation ended' "$work/run.out" | tr '\n' ';')" = \
"VeylComposeDirectionCreater: bike presentation of element 2, 2 balls, result rank 3: 4 effects shown, 8 hidden, \
sound se_rank_3;VeylComposeDirectionSetting: model Assets/Fixdata/Duel/model_prefab/b001008.prefab placed;\
UI_Custom_Bike_VeylComposeSupportItem: presentation ended after 10.00 s; the result opens;" ] ||
        fail "the presentation: $(grep 'VeylCompose\|presentation' "$work/run.out")"
    models_placed "bike 8"
    frames veyl-stones veyl-support veyl-booster veyl-booster-off veyl-question veyl-presentation veyl-result \
        veyl-blended
    # The bike's support items fill the widgets the weapon's do: its marks and badges, the element's icon, name and
    # stars, the material's rarity, each booster's rarity and rank.
    frames_within 0.5 veyl-support veyl-booster
fi

if part veyl-skip; then
    # The presentation touched: a touch in its first half second does nothing, one after it races it through the
    # white-out, a touch during that does nothing, and the first touch after it has settled ends it.
    scenario="customisation road, a veyl presentation skipped"
    {
        veyl_compose_road
        tap 5598 284 160            # too early (0.3 s in)
        tap 5640 284 160            # the fast-forward
        capture 5648 veyl-white-out
        tap 5700 284 160            # during it: nothing
        tap 5900 284 160            # it has settled: the result
        capture 6100 veyl-skip-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6150 "--custom-veyl"
    [ "$(grep -c '^VeylComposeDirectionSetting: fast-forward' "$work/run.out")" = 1 ] ||
        fail "the fast-forwards: $(grep 'fast-forward' "$work/run.out")"
    grep -q '^VeylComposeDirectionSetting: fast-forward at 0\.[5-9][0-9] s\|^VeylComposeDirectionSetting: fast-forward at 1\.[0-9][0-9] s' \
        "$work/run.out" || fail "the fast-forward's time: $(grep 'fast-forward' "$work/run.out")"
    grep -q '^VeylComposeDirectionSetting: raced through the white-out' "$work/run.out" || fail "no race"
    ended=$(sed -n 's/^UI_Custom_Bike_VeylComposeSupportItem: presentation ended after \([0-9.]*\) s.*/\1/p' "$work/run.out")
    case $ended in [3-6].*) ;; *) fail "the presentation ended after '$ended' s" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /veyl_compose_bike result=0 " ] ||
        fail "the calls: $calls"
    case $moves in *"Menu_Custom_Bike_VeylComposeSupportItem -> Menu_Custom_Bike_VeylComposeResult"*) ;;
    *) fail "the menu moves: $moves" ;; esac
    frames veyl-white-out veyl-skip-result
fi

if part veyl-decompose; then
    # The blend made on Moss Rover taken off again: the presentation skipped, the result's confirm back on the hub,
    # Decompose ("Menu_Custom_VeylDecompose": the new blend in the first of three frames, two release tools), the
    # blend's Take off, Yes ("/veyl_decompose_bike" with the blend and the tool), the result box naming the frames
    # before and after, and its OK back on the hub with the decomposition screen off the stack.
    scenario="customisation road, a veyl blend taken off"
    {
        veyl_compose_road
        tap 5640 284 160            # the fast-forward
        tap 5900 284 160            # the result
        tap 6000 409 235            # confirm: the hub
        tap 6300 399 242            # Decompose
        capture 6600 veyl-decompose
        tap 6650 441 81             # the first frame's Take off
        capture 6800 veyl-decompose-question
        tap 6850 229 220            # Yes
        capture 7050 veyl-decompose-result
        tap 7100 284 220            # OK
        capture 7400 veyl-decomposed
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 7450 "--custom-veyl --record /veyl_decompose_bike=$work/create.jsonl"
    case $moves in *"Menu_Custom_Bike_VeylCompose -> Menu_Custom_VeylDecompose, \
stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected Menu_Custom_Bike_VeylCompose]; \
Menu_Custom_VeylDecompose -> Menu_Custom_Bike_VeylCompose, stack [Menu_Home Menu_Custom Menu_Custom_TopBike \
Menu_Custom_Bike_Selected]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /veyl_compose_bike result=0 \
/veyl_decompose_bike result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/create.jsonl")" = '{"user_bike_id":"204","user_bike_veyl_id":"900","user_release_item_id":"4050"}' ] ||
        fail "the decomposition sent: $(cat "$work/create.jsonl")"
    case $boxes in *'answered Yes;"" "Thunder veyl (Thunder guard +30) is off. Frames 1/3 now 0/3.";answered Ok;') ;;
    *) fail "the boxes: $boxes" ;; esac
    frames veyl-decompose veyl-decompose-question veyl-decompose-result veyl-decomposed
fi

if part veyl-decompose-refused; then
    # The decomposition refused with 253 (no release tool): its box, the frames stay; the second try is sent again
    # and taken.
    scenario="customisation road, a veyl blend's removal refused"
    {
        veyl_compose_road
        tap 5640 284 160            # the fast-forward
        tap 5900 284 160            # the result
        tap 6000 409 235            # confirm: the hub
        tap 6300 399 242            # Decompose
        tap 6650 441 81             # Take off
        tap 6850 229 220            # Yes: refused
        capture 7050 veyl-decompose-refused
        tap 7100 284 220            # OK: the frames stay
        tap 7250 441 81             # Take off again
        tap 7450 229 220            # Yes
        tap 7700 284 220            # the result's OK
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 7950 "--custom-veyl --refuse /veyl_decompose_bike=253"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /veyl_compose_bike result=0 \
/veyl_decompose_bike result=253 /veyl_decompose_bike result=0 " ] || fail "the calls: $calls"
    case $boxes in *'answered Yes;"Error" "You hold no Veyl release tool.";answered Ok;"" "Take Thunder veyl (Thunder guard +30) off Moss Rover Lv18? This uses one Veyl release tool.";answered Yes;"" "Thunder veyl (Thunder guard +30) is off. Frames 1/3 now 0/3.";answered Ok;') ;;
    *) fail "the boxes: $boxes" ;; esac
    case $moves in *"Menu_Custom_VeylDecompose -> Menu_Custom_Bike_VeylCompose"*) ;; *) fail "the menu moves: $moves" ;; esac
    frames veyl-decompose-refused
fi

if part orbium; then
    # The hub's orbium button: the orbium list ("Menu_Custom_TopOrbium", the four rows of --custom-orbium), the
    # equipped one's detail ("Menu_Custom_Orbium_Selected"), its favourite mark set ("/change_protected_orbium"), taken
    # off every weapon ("/remove_all_equip_orbium": its button off and the mark gone), and back to the list.
    scenario="customisation road, an orbium's favourite mark and removal"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 139 215            # the hub's orbium button
        capture 3450 orbium-list
        tap 3500 354 115            # the second orbium (equipped)
        capture 3800 orbium-detail
        tap 3850 409 154            # Favourite
        tap 4000 229 220            # Yes
        capture 4200 orbium-favourite
        tap 4250 284 220            # OK
        tap 4400 409 186            # Take off all: the window of the weapons it sits on
        capture 4540 orbium-remove-window
        tap 4550 229 242            # Take off
        tap 4750 284 220            # OK
        capture 4900 orbium-removed
        key 4950 a                  # back
        capture 5250 orbium-back
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5300 "--custom-orbium --record /change_protected_orbium=$work/create.jsonl \
--record /remove_all_equip_orbium=$work/sale.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopOrbium, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopOrbium -> Menu_Custom_Orbium_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; \
Menu_Custom_Orbium_Selected -> Menu_Custom_TopOrbium, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 /change_protected_orbium result=0 /remove_all_equip_orbium result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/create.jsonl")" = '{"user_orbium_id":"602"}' ] || fail "the favourite sent: $(cat "$work/create.jsonl")"
    [ "$(cat "$work/sale.jsonl")" = '{"user_orbium_id":"602"}' ] || fail "the removal sent: $(cat "$work/sale.jsonl")"
    grep -q "UI_OrbiumEquipWeaponWindow: orbium 602 on 1 weapons" "$work/run.out" || fail "the window's weapons"
    frames orbium-list orbium-detail orbium-favourite orbium-remove-window orbium-removed orbium-back
fi

if part orbium-sale; then
    # The orbium list's Sell ("Menu_Custom_Orbium_SellList"): the protected orbium cannot be picked, two are picked
    # and the equipped one after its question (numbered 1 to 3, the sum of their prices), Sell these
    # ("Menu_Custom_Orbium_SellCheck": the three and the total), Yes ("/sell_orbium" with the three in picking order)
    # and back on the list with the protected one left and nothing picked.
    scenario="customisation road, an orbium sale"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 139 215            # the hub's orbium button
        tap 3450 155 156            # Sell
        tap 3750 249 115            # the protected orbium: nothing
        tap 3800 459 115            # the third
        tap 3850 249 235            # the fourth
        tap 3900 354 115            # the equipped one: the window of the weapons it sits on
        capture 4040 orbium-sale-window
        tap 4050 229 242            # Pick
        capture 4250 orbium-sale-picked
        tap 4300 129 190            # Sell these
        capture 4600 orbium-sale-check
        tap 4650 229 245            # Yes
        capture 4950 orbium-sold
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5000 "--custom-orbium --record /sell_orbium=$work/sale.jsonl"
    case $moves in *"Menu_Custom_TopOrbium -> Menu_Custom_Orbium_SellList, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; \
Menu_Custom_Orbium_SellList -> Menu_Custom_Orbium_SellCheck, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_SellList]; \
Menu_Custom_Orbium_SellCheck -> Menu_Custom_Orbium_SellList, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /sell_orbium result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/sale.jsonl")" = '{"user_orbium_ids":[603,604,602]}' ] || fail "the sale sent: $(cat "$work/sale.jsonl")"
    grep -q "UI_OrbiumEquipWeaponWindow: orbium 602 on 1 weapons" "$work/run.out" || fail "the window's weapons"
    frames orbium-sale-window orbium-sale-picked orbium-sale-check orbium-sold
fi

if part orbium-sale-ten; then
    # Ten orbium sold at once (--custom-many-orbium: 13 more, level 1): four picked on the list's first rows, the
    # list dragged down, six more; back up, the equipped one picked through its window as an eleventh is not taken
    # (ten at most); Sell these (the ten and their total), Yes ("/sell_orbium" with the ten in picking order), the
    # list again.
    scenario="customisation road, ten orbium sold"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 139 215            # the hub's orbium button
        tap 3450 155 156            # Sell
        tap 3750 459 115            # 603, 604, 605, 606
        tap 3800 249 235
        tap 3850 354 235
        tap 3900 459 235
        drag 3950 354 260 354 20    # two rows down
        tap 4150 249 120            # the third row: 607, 608, 609
        tap 4200 354 120
        tap 4250 459 120
        tap 4300 249 200            # the fourth: 610, 611, 612
        tap 4350 354 200
        tap 4400 459 200
        capture 4550 orbium-sale-ten
        drag 4600 354 80 354 265    # back up
        tap 4800 354 80             # 602, the equipped one: the window of its weapons
        tap 4850 229 242            # Pick: an eleventh, not taken
        capture 4950 orbium-sale-eleventh
        tap 5000 129 190            # Sell these
        capture 5300 orbium-sale-ten-check
        tap 5350 229 245            # Yes
        capture 5650 orbium-sold-ten
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5700 "--custom-many-orbium --record /sell_orbium=$work/sale.jsonl"
    case $moves in *"Menu_Custom_Orbium_SellList -> Menu_Custom_Orbium_SellCheck, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_SellList]; \
Menu_Custom_Orbium_SellCheck -> Menu_Custom_Orbium_SellList, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /sell_orbium result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/sale.jsonl")" = '{"user_orbium_ids":[603,604,605,606,607,608,609,610,611,612]}' ] ||
        fail "the sale sent: $(cat "$work/sale.jsonl")"
    frames orbium-sale-ten orbium-sale-eleventh orbium-sale-ten-check orbium-sold-ten
fi

# The road to the first orbium's strengthening (601, a favourite at level 3 of 4), its five-pick list up to frame
# 4100: the hub's orbium button, the list, the first orbium's detail, Strengthen.
orbium_strengthen_road() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 139 215                # the hub's orbium button
    tap 3500 249 115                # the first orbium
    tap 3800 409 90                 # Strengthen
    capture 4100 orbium-strengthen
    tap 4150 249 115                # the base itself: nothing
    tap 4200 459 115                # 603: 1
    tap 4250 354 115                # 602, equipped: the window of the weapons it sits on
    key 4300 a                      # back closes the window only
    tap 4340 354 115                # 602 again: the window again
    capture 4390 orbium-strengthen-window
    tap 4400 229 242                # Pick
    tap 4550 249 235                # 604: 3
    tap 4600 459 115                # 603 again: out, 602 and 604 move up to 1 and 2
    capture 4750 orbium-strengthen-picked
    tap 4800 129 190                # Use these
    capture 5150 orbium-strengthen-material
    tap 5200 384 255                # Strengthen
    capture 5350 orbium-strengthen-question
    tap 5400 229 220                # Yes
}

if part orbium-strengthen; then
    # The first orbium strengthened: the list of every orbium (the base and the favourite not pickable, the equipped
    # one after its question), two fed in picking order, the execution's preview ("/pre_composition" with the fed
    # ids), the icon box's question, "/strengthen_orbium", the presentation ended by a touch, the result and its
    # confirm back on the orbium's detail at its new level, the strengthening's screens off the stack.
    scenario="customisation road, an orbium strengthened"
    {
        orbium_strengthen_road
        capture 5560 orbium-strengthen-presentation
        tap 5620 284 160            # a touch ends the presentation
        capture 5900 orbium-strengthen-result
        tap 5950 409 235            # confirm
        capture 6250 orbium-strengthened
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6300 "--custom-orbium --record /pre_composition=$work/preview.jsonl \
--record /strengthen_orbium=$work/strengthen.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopOrbium, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopOrbium -> Menu_Custom_Orbium_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; \
Menu_Custom_Orbium_Selected -> Menu_Custom_Orbium_Strengthen, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected]; \
Menu_Custom_Orbium_Strengthen -> Menu_Custom_Orbium_StrengthenMaterial, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Strengthen]; \
Menu_Custom_Orbium_StrengthenMaterial -> Menu_Custom_Orbium_ResultStrengthen, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Strengthen Menu_Custom_Orbium_StrengthenMaterial]; \
Menu_Custom_Orbium_ResultStrengthen -> Menu_Custom_Orbium_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"Strengthen orb\" \"Strengthen Blue orb Lv3? The orbs fed to it are used up.\";answered Yes;" ] || fail "the boxes: $boxes"
    grep -q "UI_OrbiumEquipWeaponWindow: orbium 602 on 1 weapons" "$work/run.out" || fail "the window's weapons"
    # The presentation: the strengthened orbium and both spent ones.
    grep -q "^DirectionStrengthenOrbium: 2 spent, 3 icons$" "$work/run.out" || fail "the presentation's icons"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /strengthen_orbium result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"601","custom_category":3,"custom_execute_type":2,"addition":{"orbium_id_list":[602,604]}}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/strengthen.jsonl")" = '{"target_orbium_id":601,"orbium_ids":[602,604]}' ] ||
        fail "the strengthening sent: $(cat "$work/strengthen.jsonl")"
    frames orbium-strengthen orbium-strengthen-window orbium-strengthen-picked orbium-strengthen-material orbium-strengthen-question \
        orbium-strengthen-presentation orbium-strengthen-result orbium-strengthened
fi

if part orbium-strengthen-five; then
    # The first orbium fed five at once (--custom-many-orbium): four picked on the list, the equipped one through its
    # window; a sixth after a drag is not taken (five at most); Use these (the preview with the five), Strengthen,
    # Yes ("/strengthen_orbium" with the five in picking order), the presentation, the result.
    scenario="customisation road, an orbium fed five"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 139 215            # the hub's orbium button
        tap 3500 249 115            # the first orbium
        tap 3800 409 90             # Strengthen
        tap 4150 459 115            # 603, 604, 605, 606
        tap 4200 249 235
        tap 4250 354 235
        tap 4300 459 235
        tap 4350 354 115            # 602, equipped: the window of its weapons
        tap 4400 229 242            # Pick: the fifth
        capture 4550 orbium-strengthen-five
        drag 4600 354 260 354 20    # two rows down
        tap 4800 249 120            # a sixth: not taken
        capture 4950 orbium-strengthen-sixth
        tap 5000 129 190            # Use these
        capture 5350 orbium-strengthen-five-material
        tap 5400 384 255            # Strengthen
        tap 5550 229 220            # Yes
        tap 5820 284 160            # a touch ends the presentation
        capture 6100 orbium-strengthen-five-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6150 "--custom-many-orbium --record /pre_composition=$work/preview.jsonl \
--record /strengthen_orbium=$work/strengthen.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /strengthen_orbium result=0 " ] ||
        fail "the calls: $calls"
    five='[603,604,605,606,602]'
    [ "$(cat "$work/preview.jsonl")" = \
        "{\"id\":\"601\",\"custom_category\":3,\"custom_execute_type\":2,\"addition\":{\"orbium_id_list\":$five}}" ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/strengthen.jsonl")" = "{\"target_orbium_id\":601,\"orbium_ids\":$five}" ] ||
        fail "the strengthening sent: $(cat "$work/strengthen.jsonl")"
    case $moves in *"Menu_Custom_Orbium_StrengthenMaterial -> Menu_Custom_Orbium_ResultStrengthen"*) ;;
    *) fail "the menu moves: $moves" ;; esac
    # All five spent orbium are shown beside the strengthened one.
    grep -q "^DirectionStrengthenOrbium: 5 spent, 6 icons$" "$work/run.out" || fail "the presentation's icons"
    frames orbium-strengthen-five orbium-strengthen-sixth orbium-strengthen-five-material orbium-strengthen-five-result
fi

if part orbium-strengthen-refused; then
    # The strengthening refused with 40 (its box, the screen as it was), then 225 (the common dialog, whose Retry
    # sends the same strengthening), which is refused with 232 (no orbium fed): its box, and OK goes back to the
    # list, whose picks start again.
    scenario="customisation road, an orbium's strengthening refused"
    {
        orbium_strengthen_road
        capture 5600 orbium-strengthen-kor
        tap 5650 284 220            # OK
        tap 5700 384 255            # Strengthen
        tap 5850 229 220            # Yes
        tap 6050 284 220            # the common dialog's Retry
        capture 6250 orbium-strengthen-refused
        tap 6300 284 220            # OK
        capture 6600 orbium-strengthen-again
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6650 "--custom-orbium --refuse /strengthen_orbium=40 --refuse /strengthen_orbium=225 \
--refuse /strengthen_orbium=232 --record /strengthen_orbium=$work/strengthen.jsonl"
    [ "$(sort -u "$work/strengthen.jsonl")" = '{"target_orbium_id":601,"orbium_ids":[602,604]}' ] &&
        [ "$(wc -l <"$work/strengthen.jsonl")" -eq 3 ] || fail "the strengthenings sent: $(cat "$work/strengthen.jsonl")"
    case $boxes in *'"Error" "Not enough kor.";answered Ok;"Strengthen orb" "Strengthen Blue orb Lv3? The orbs fed to it are used up.";answered Yes;"Error" "The connection failed. The request will be sent again.";answered Ok;"Error" "No orb was picked to feed it.";answered Ok;') ;;
    *) fail "the boxes: $boxes" ;; esac
    case $moves in *"Menu_Custom_Orbium_Strengthen -> Menu_Custom_Orbium_StrengthenMaterial, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Strengthen]; \
Menu_Custom_Orbium_StrengthenMaterial -> Menu_Custom_Orbium_Strengthen, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /strengthen_orbium result=40 \
/strengthen_orbium result=225 /strengthen_orbium result=232 " ] || fail "the calls: $calls"
    frames orbium-strengthen-kor orbium-strengthen-refused orbium-strengthen-again
fi

if part orbium-tutorial; then
    # The orbium strengthening tutorial followed as a person does (the server leaves only that stage pending): the
    # hub with only the orbium button marked, the orbium list of the server's tutorial orbium ("/get_tutorial_orbium":
    # the unequipped ones) with the guide's finger on the first, its detail with the finger on Strengthen, the
    # picking list (the tutorial's rows, which do not scroll) after a word from the guide, the second orbium fed,
    # Use these, the execution's Strengthen and the box's Yes ("/strengthen_orbium", which ends the stage), the
    # presentation ended by a touch, the result's closing word and the finger on the bar's customisation button, and
    # that button back to the hub with every button on. No tutorial progress is reported: only a skip would.
    scenario="customisation road, the orbium strengthening tutorial"
    {
        new_player_login
        tap 2350 201 300            # the bar's customisation button
        close_explanation 2500      # its explanation page: a new player's first visit
        tap 2650 229 220            # follow the tutorial? Yes
        capture 2900 orbium-tutorial-hub
        tap 2950 139 215            # the orbium button
        capture 3250 orbium-tutorial-list
        tap 3300 249 115            # the first orbium, as the finger shows
        capture 3550 orbium-tutorial-detail
        tap 3600 409 90             # Strengthen
        capture 3900 orbium-tutorial-word
        tap 3950 284 270            # the guide's word
        capture 4050 orbium-tutorial-pick
        drag 4060 354 200 354 40    # the tutorial's list stays put
        tap 4150 354 115            # the second orbium
        capture 4250 orbium-tutorial-picked
        tap 4300 129 190            # Use these
        capture 4600 orbium-tutorial-material
        tap 4650 384 255            # Strengthen
        capture 4800 orbium-tutorial-question
        tap 4850 229 220            # Yes
        tap 5100 284 160            # a touch ends the presentation
        capture 5400 orbium-tutorial-result
        tap 5450 284 270            # the guide's closing word
        capture 5550 orbium-tutorial-end
        tap 5600 201 300            # the bar's customisation button, as the finger shows
        capture 5900 orbium-tutorial-hub-after
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5950 "--custom-orbium --custom-tutorial-stage orbium-strengthen \
--record /strengthen_orbium=$work/strengthen.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopOrbium, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopOrbium -> Menu_Custom_Orbium_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; \
Menu_Custom_Orbium_Selected -> Menu_Custom_Orbium_Strengthen, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected]; \
Menu_Custom_Orbium_Strengthen -> Menu_Custom_Orbium_StrengthenMaterial, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Strengthen]; \
Menu_Custom_Orbium_StrengthenMaterial -> Menu_Custom_Orbium_ResultStrengthen, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Strengthen Menu_Custom_Orbium_StrengthenMaterial]; \
Menu_Custom_Orbium_ResultStrengthen -> Menu_Custom, stack [Menu_Home]; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes\"\" \"Shall we walk through tuning your gear?\";answered Yes;\"Strengthen orb\" \"Strengthen Blue orb Lv3? The orbs fed to it are used up.\";answered Yes;" ] ||
        fail "the boxes: $boxes"
    [ "$calls" = "/get_tutorial_orbium result=0 /pre_composition result=0 /strengthen_orbium result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/strengthen.jsonl")" = '{"target_orbium_id":601,"orbium_ids":[603]}' ] ||
        fail "the strengthening sent: $(cat "$work/strengthen.jsonl")"
    frames orbium-tutorial-hub orbium-tutorial-list orbium-tutorial-detail orbium-tutorial-word orbium-tutorial-pick \
        orbium-tutorial-picked orbium-tutorial-material orbium-tutorial-question orbium-tutorial-result \
        orbium-tutorial-end orbium-tutorial-hub-after
fi

if part orbium-slots-tutorial; then
    # The orbium equipping tutorial followed as a person does (the server leaves only that stage pending; its record
    # names the tutorial's orbium, 601, the first one on no weapon): the login opens the weapon list with the guide's
    # finger on the first weapon, its detail with the finger on Orbium, the slot screen ("Menu_Custom_Weapon_ChangeOrbium":
    # the tutorial's orbium first, the list neither sorted nor scrolled) with three words from the guide, the finger on
    # the first slot, then on the list's first orbium, which goes into the slot, two more words and the finger on the
    # bar's customisation button, which leaves the slots: "/change_equip_orbium" once with 601 in the first slot, which
    # ends the stage and the tutorial (the hub with every button on). The tab to the area the screens walked belong to
    # leaves no road behind (the road of areas had only this one).
    scenario="customisation road, the orbium equipping tutorial"
    {
        new_player_login
        capture 2900 slots-tutorial-list
        tap 3300 249 115            # the first weapon, as the finger shows
        capture 3550 slots-tutorial-detail
        tap 3600 409 117            # Orbium
        capture 3900 slots-tutorial-word
        tap 3950 284 270            # the guide's words
        tap 4100 284 270
        tap 4250 284 270
        capture 4350 slots-tutorial-slot
        tap 4400 229 95             # the first slot
        capture 4500 slots-tutorial-orbium
        tap 4550 206 215            # the list's first orbium
        capture 4650 slots-tutorial-placed
        tap 4700 284 270            # the guide's words
        tap 4850 284 270
        capture 4950 slots-tutorial-end
        tap 5000 201 300            # the bar's customisation button, as the finger shows
        close_explanation 5150      # its explanation page: a new player's first visit
        capture 5300 slots-tutorial-hub
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5350 "--custom-weapon-orbium --custom-tutorial-stage equip-orbium \
--record /change_equip_orbium=$work/weapon.jsonl"
    [ "$moves" = "None -> Menu_Custom_TopWeapon, stack []; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_ChangeOrbium, stack [Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected]; \
Menu_Custom_Weapon_ChangeOrbium -> Menu_Custom, stack []; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes" ] || fail "the boxes: $boxes"
    [ "$calls" = "/change_equip_orbium result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/weapon.jsonl")" = '{"weapon_id":8,"equip_orbium_list":[{"slot_number":1,"orbium_id":601},{"slot_number":2,"orbium_id":0},{"slot_number":3,"orbium_id":0},{"slot_number":4,"orbium_id":0}]}' ] ||
        fail "the slots sent: $(cat "$work/weapon.jsonl")"
    frames slots-tutorial-list slots-tutorial-detail slots-tutorial-word slots-tutorial-slot slots-tutorial-orbium \
        slots-tutorial-placed slots-tutorial-end slots-tutorial-hub
fi

# The road to the third orbium's evolution (603, of 604's kind, both at their cap), up to frame 4100 (captured as
# NAME).
orbium_evolve_road() { # NAME
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 139 215                # the hub's orbium button
    tap 3500 459 115                # the third orbium
    tap 3800 409 122                # Evolve
    capture 4100 "$1"
}

if part orbium-evolve; then
    # The third orbium evolved with the one orbium evolution ticket held: the evolution's preview (the cards before
    # and after), execute (a ticket held: the process-select window), the ticket way, the icon box's question,
    # "/evolve_orbium" with the ticket, the presentation ended by a touch, the result and its confirm back on the
    # orbium's detail.
    scenario="customisation road, an orbium evolved with a ticket"
    {
        orbium_evolve_road orbium-evolve
        tap 4150 414 245            # execute
        capture 4400 orbium-evolve-process
        tap 4450 384 235            # use a ticket
        capture 4600 orbium-evolve-question
        tap 4650 229 220            # Yes
        tap 4900 284 160            # a touch ends the presentation
        capture 5200 orbium-evolve-result
        tap 5250 409 235            # confirm
        capture 5550 orbium-evolved
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5600 "--custom-orbium --record /pre_composition=$work/preview.jsonl \
--record /evolve_orbium=$work/over-limit.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopOrbium, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopOrbium -> Menu_Custom_Orbium_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; \
Menu_Custom_Orbium_Selected -> Menu_Custom_Orbium_Evolve, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected]; \
Menu_Custom_Orbium_Evolve -> Menu_Custom_Orbium_ResultEvolve, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Evolve]; \
Menu_Custom_Orbium_ResultEvolve -> Menu_Custom_Orbium_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /evolve_orbium result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"603","custom_category":3,"custom_execute_type":5,"addition":null}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/over-limit.jsonl")" = '{"orbium_id":603,"material_orbium_id":0,"is_use_ticket":true,"ticket_type":11}' ] ||
        fail "the evolution sent: $(cat "$work/over-limit.jsonl")"
    frames orbium-evolve orbium-evolve-process orbium-evolve-question orbium-evolve-result orbium-evolved
fi

if part orbium-evolve-material; then
    # The third orbium evolved with the fourth: the process-select window's material way, the material selection
    # ("Menu_Custom_Orbium_EvolveMaterial": the fourth orbium at its cap), its question, "/evolve_orbium" with both,
    # the presentation left to its end, the result.
    scenario="customisation road, an orbium evolved with another of its kind"
    {
        orbium_evolve_road orbium-evolve-material-road
        tap 4150 414 245            # execute
        tap 4400 184 235            # pay with material
        capture 4700 orbium-evolve-material
        tap 4750 249 115            # the fourth orbium
        capture 4900 orbium-evolve-material-question
        tap 4950 229 220            # Yes
        capture 5900 orbium-evolve-material-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5950 "--custom-orbium --record /evolve_orbium=$work/over-limit.jsonl"
    case $moves in *"Menu_Custom_Orbium_Evolve -> Menu_Custom_Orbium_EvolveMaterial, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Evolve]; \
Menu_Custom_Orbium_EvolveMaterial -> Menu_Custom_Orbium_ResultEvolve, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected Menu_Custom_Orbium_Evolve Menu_Custom_Orbium_EvolveMaterial]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /evolve_orbium result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/over-limit.jsonl")" = '{"orbium_id":603,"material_orbium_id":604,"is_use_ticket":false,"ticket_type":0}' ] ||
        fail "the evolution sent: $(cat "$work/over-limit.jsonl")"
    frames orbium-evolve-material orbium-evolve-material-question orbium-evolve-material-result
fi

if part orbium-evolve-refused; then
    # The evolution's preview refused with 204 (not a target): its box, and OK goes back to the orbium's detail.
    scenario="customisation road, an orbium's evolution refused"
    {
        orbium_evolve_road orbium-evolve-not-target
        tap 4150 284 220            # OK
        capture 4450 orbium-evolve-refused
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4500 "--custom-orbium --refuse /pre_composition=204"
    case $moves in *"Menu_Custom_Orbium_Selected -> Menu_Custom_Orbium_Evolve, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected]; \
Menu_Custom_Orbium_Evolve -> Menu_Custom_Orbium_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    case $boxes in *'"Error" "This orb cannot evolve.";answered Ok;') ;; *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=204 " ] || fail "the calls: $calls"
    frames orbium-evolve-not-target orbium-evolve-refused
fi

if part orbium-evolve-refusals; then
    # The ticket evolution refused with 247 (its box, the screen as it was), then 40 (the literal "Failed" caption),
    # then 225 (the common dialog, whose Retry sends the same evolution, which goes through): four equal requests.
    scenario="customisation road, an orbium's evolution refused three times"
    {
        orbium_evolve_road orbium-evolve-refusals-road
        tap 4150 414 245            # execute
        tap 4450 384 235            # use a ticket
        tap 4600 229 220            # Yes
        capture 4800 orbium-evolve-247
        tap 4850 284 220            # OK
        tap 4950 384 235            # use a ticket
        tap 5100 229 220            # Yes
        capture 5300 orbium-evolve-40
        tap 5350 284 220            # OK
        tap 5450 384 235            # use a ticket
        tap 5600 229 220            # Yes
        tap 5850 284 220            # the common dialog's Retry
        tap 6100 284 160            # a touch ends the presentation
        capture 6400 orbium-evolve-retried
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6450 "--custom-orbium --refuse /evolve_orbium=247 --refuse /evolve_orbium=40 \
--refuse /evolve_orbium=225 --record /evolve_orbium=$work/over-limit.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /evolve_orbium result=247 \
/evolve_orbium result=40 /evolve_orbium result=225 /evolve_orbium result=0 " ] || fail "the calls: $calls"
    [ "$(sort -u "$work/over-limit.jsonl")" = '{"orbium_id":603,"material_orbium_id":0,"is_use_ticket":true,"ticket_type":11}' ] &&
        [ "$(wc -l <"$work/over-limit.jsonl")" -eq 4 ] || fail "the evolutions sent: $(cat "$work/over-limit.jsonl")"
    case $boxes in *'"Error" "You hold no orb evolution ticket.";answered Ok;"" "Evolve Blue orb Lv4 with a ticket?";answered Yes;"Failed" "Not enough kor.";answered Ok;'*) ;;
    *) fail "the boxes: $boxes" ;; esac
    case $moves in *"Menu_Custom_Orbium_Evolve -> Menu_Custom_Orbium_ResultEvolve"*) ;; *) fail "the menu moves: $moves" ;; esac
    frames orbium-evolve-247 orbium-evolve-40 orbium-evolve-retried
fi

# The road to Storm Axe's orbium slots ("Menu_Custom_Weapon_ChangeOrbium"), up to frame 4100: the hub's weapon
# button, the list's sixth weapon, its detail's Orbium button. With --custom-weapon-orbium its first slot holds the
# equipped orbium (602) and the list the other three (601, 603, 604; the last two of a kind that may not be equipped
# twice).
road_to_weapon_orbium() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 284 135                # the hub's weapon button
    tap 3500 459 235                # Storm Axe, the list's sixth weapon
    tap 3800 409 117                # Orbium
    capture 4100 weapon-orbium
}
# The slots worked: 603 into the empty second slot (its entry goes), 604 refused beside its kind, the first slot's
# orbium swapped into the third slot.
weapon_orbium_moves() {
    tap 4150 266 215                # 603, the list's second entry
    tap 4200 294 95                 # the second slot
    capture 4350 weapon-orbium-placed
    tap 4400 266 215                # 604, now the second entry: refused
    capture 4550 weapon-orbium-plural
    tap 4600 284 220                # OK
    tap 4750 229 95                 # the first slot
    capture 4780 weapon-orbium-chosen
    tap 4800 359 95                 # the third slot: swapped
    capture 4950 weapon-orbium-swapped
}
weapon_orbium_stack="Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected"
weapon_orbium_moves_to="None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_ChangeOrbium, stack [$weapon_orbium_stack]; "
weapon_orbium_sent='{"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":0},{"slot_number":2,"orbium_id":603},{"slot_number":3,"orbium_id":602},{"slot_number":4,"orbium_id":0}]}'
plural_box='"" "Blue orb cannot sit beside another of its kind.";answered Ok;'

if part weapon-orbium; then
    # Storm Axe's slots worked (weapon_orbium_moves), then the back key: "/change_equip_orbium" once with the four
    # slots, the weapon row read back, and its detail showing the new slots.
    scenario="customisation road, a weapon's orbium slots"
    { road_to_weapon_orbium; weapon_orbium_moves; key 5000 a; capture 5300 weapon-orbium-saved; } >"$work/input.jsonl"
    play "$work/input.jsonl" 5350 "--custom-weapon-orbium --record /change_equip_orbium=$work/weapon.jsonl"
    [ "$moves" = "${weapon_orbium_moves_to}Menu_Custom_Weapon_ChangeOrbium -> Menu_Custom_Weapon_Selected, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; " ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes$plural_box" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /change_equip_orbium result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/weapon.jsonl")" = "$weapon_orbium_sent" ] || fail "the slots sent: $(cat "$work/weapon.jsonl")"
    # Placing from the list plays nothing; choosing a slot, then swapping its orbium away.
    [ "$(sed -n 's/^UI_Custom_Weapon_ChangeOrbium: sound //p' "$work/run.out" | tr '\n' ' ')" = \
        "se_custom_booster_on se_custom_booster_on " ] ||
        fail "the sounds: $(grep '^UI_Custom_Weapon_ChangeOrbium: sound' "$work/run.out")"
    frames weapon-orbium weapon-orbium-placed weapon-orbium-plural weapon-orbium-chosen weapon-orbium-swapped \
        weapon-orbium-saved
fi

if part weapon-orbium-refused; then
    # The save refused with 54: its box, the screen kept with its slots and its list built again from them (601
    # quick-equipped into the first slot by two taps, 602 taken out of the third), the next back sends again and is
    # refused with 225: the common dialog, whose Retry sends the same slots; then the detail.
    scenario="customisation road, a weapon's orbium slots refused"
    {
        road_to_weapon_orbium; weapon_orbium_moves
        key 5000 a                  # back: refused
        capture 5200 weapon-orbium-refused
        tap 5250 284 220            # OK
        capture 5400 weapon-orbium-kept
        tap 5450 206 215            # 601, the first entry
        tap 5500 206 215            # again: into the first empty slot
        capture 5650 weapon-orbium-quick
        tap 5700 359 95             # the third slot (602)
        tap 5750 89 195             # Take out: 602 listed last
        capture 5900 weapon-orbium-taken-out
        key 5950 a                  # back: the common dialog
        tap 6200 284 220            # Retry
        capture 6500 weapon-orbium-refused-saved
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6550 "--custom-weapon-orbium --record /change_equip_orbium=$work/weapon.jsonl \
--refuse /change_equip_orbium=54 --refuse /change_equip_orbium=225"
    [ "$moves" = "${weapon_orbium_moves_to}Menu_Custom_Weapon_ChangeOrbium -> Menu_Custom_Weapon_Selected, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; " ] || fail "the menu moves: $moves"
    case $boxes in "$login_boxes$hub_boxes$plural_box"'"" "The orbium could not be set.";answered Ok;'*) ;;
    *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /change_equip_orbium result=54 /change_equip_orbium result=225 \
/change_equip_orbium result=0 " ] || fail "the calls: $calls"
    quick=$(echo "$weapon_orbium_sent" | sed -e 's/"slot_number":1,"orbium_id":0/"slot_number":1,"orbium_id":601/' \
        -e 's/"slot_number":3,"orbium_id":602/"slot_number":3,"orbium_id":0/')
    [ "$(cat "$work/weapon.jsonl" | tr '\n' ' ')" = "$weapon_orbium_sent $quick $quick " ] ||
        fail "the slots sent: $(cat "$work/weapon.jsonl")"
    frames weapon-orbium-refused weapon-orbium-kept weapon-orbium-quick weapon-orbium-taken-out \
        weapon-orbium-refused-saved
fi

if part weapon-orbium-hold; then
    # A list entry held: the orbium's detail ("Menu_Custom_Orbium_Selected") with that orbium; nothing was changed,
    # so leaving the slots sent nothing (the weapon row only read back). Back returns to the slots; there the sort
    # window opens, and the back key closes it and nothing else.
    scenario="customisation road, a weapon's orbium held"
    {
        road_to_weapon_orbium
        printf '{"frame": 4150, "type": "touch", "phase": "began", "x": 206, "y": 215}\n'
        printf '{"frame": 4210, "type": "touch", "phase": "ended", "x": 206, "y": 215}\n'
        capture 4450 weapon-orbium-held
        key 4500 a                  # back
        capture 4800 weapon-orbium-back
        tap 4850 119 240            # Order: the sort window
        capture 5000 weapon-orbium-sort
        key 5050 a                  # back closes the window only
        capture 5250 weapon-orbium-sort-closed
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5300 "--custom-weapon-orbium --record /change_equip_orbium=$work/weapon.jsonl"
    [ "$moves" = "${weapon_orbium_moves_to}Menu_Custom_Weapon_ChangeOrbium -> Menu_Custom_Orbium_Selected, \
stack [$weapon_orbium_stack Menu_Custom_Weapon_ChangeOrbium]; \
Menu_Custom_Orbium_Selected -> Menu_Custom_Weapon_ChangeOrbium, stack [$weapon_orbium_stack]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ ! -s "$work/weapon.jsonl" ] || fail "the slots sent: $(cat "$work/weapon.jsonl")"
    frames weapon-orbium-held weapon-orbium-back weapon-orbium-sort weapon-orbium-sort-closed
fi

# The road to the first weapon design's creation ("Menu_Custom_Weapon_Create"), up to frame 4150: the hub's weapon
# button, the weapon list's Make, the designs ("Menu_Custom_Weapon_CreateList", the lowest rarity first).
road_to_weapon_create() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 284 135                # the hub's weapon button
    capture 3450 top-weapon-create
    tap 3500 385 25                 # Make a weapon
    capture 3800 weapon-create-list
    tap 3850 249 115                # the first design (Quiet Fang's, the lowest rarity)
    capture 4150 weapon-create
}
weapon_create_moves="None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_CreateList, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_CreateList -> Menu_Custom_Weapon_Create, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_CreateList]; \
Menu_Custom_Weapon_Create -> Menu_Custom_Weapon_ResultCreate, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_CreateList Menu_Custom_Weapon_Create]; \
Menu_Custom_Weapon_ResultCreate -> Menu_Custom_Weapon_CreateList, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; "

if part weapon-orbium-locked; then
    # Ember Sabre's slots: two, the first released (its performance shown), the second framed under its lock, the
    # last two neither; a tap on the locked slot changes nothing, and the back key sends nothing.
    scenario="customisation road, a weapon's locked orbium slots"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 249 235            # Ember Sabre, the list's fourth weapon
        tap 3800 409 117            # Orbium
        tap 4150 294 95             # the locked second slot: nothing
        capture 4300 weapon-orbium-locked
        key 4350 a                  # back
        capture 4650 weapon-orbium-locked-back
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4700 "--custom-weapon-orbium --record /change_equip_orbium=$work/weapon.jsonl"
    case $moves in *"Menu_Custom_Weapon_ChangeOrbium -> Menu_Custom_Weapon_Selected, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; ") ;; *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ -z "$(grep '^UI_Custom_Weapon_ChangeOrbium: sound' "$work/run.out")" ] || fail "a sound played"
    frames weapon-orbium-locked weapon-orbium-locked-back
fi

if part weapon-orbium-long; then
    # Storm Axe's slots beside sixteen orbium (the server's --custom-many-orbium: 601, 603, 604 and thirteen at level
    # 1), five a line under a view one line high; the entries turn as the list nears them. 601 into the empty second
    # slot (the later entries move up a place); at the list's end, made as the view neared it, its last entry (617)
    # chosen and put into the third slot; 601 taken out again: a new entry, laid out at its place in the grid's order
    # (first) and made there; back: the slots sent once.
    scenario="customisation road, a weapon's orbium slots beside a long list"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 459 235            # Storm Axe, the list's sixth weapon
        tap 3800 409 117            # Orbium
        capture 4100 orbium-long
        tap 4150 294 95             # the second slot
        tap 4200 206 215            # 601, the first entry: into the slot
        capture 4350 orbium-long-placed
        drag 4400 266 250 266 60    # the list to its end
        drag 4600 266 250 266 60
        capture 4850 orbium-long-end
        tap 4900 446 215            # 617, the last entry
        tap 4950 359 95             # the third slot
        capture 5100 orbium-long-end-placed
        tap 5150 294 95             # the second slot (601)
        tap 5200 89 195             # Take out: 601 back at its place in the grid's order, the list at its top
        capture 5350 orbium-long-taken-out
        key 5400 a                  # back
        capture 5700 orbium-long-saved
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5750 "--custom-many-orbium --record /change_equip_orbium=$work/weapon.jsonl"
    [ "$moves" = "${weapon_orbium_moves_to}Menu_Custom_Weapon_ChangeOrbium -> Menu_Custom_Weapon_Selected, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; " ] || fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 /change_equip_orbium result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/weapon.jsonl")" = '{"weapon_id":103,"equip_orbium_list":[{"slot_number":1,"orbium_id":602},{"slot_number":2,"orbium_id":0},{"slot_number":3,"orbium_id":617},{"slot_number":4,"orbium_id":0}]}' ] ||
        fail "the slots sent: $(cat "$work/weapon.jsonl")"
    frames orbium-long orbium-long-placed orbium-long-end orbium-long-end-placed orbium-long-taken-out \
        orbium-long-saved
fi

if part weapon-create; then
    # A weapon made: the first design's creation (its preview "/pre_composition" with category Weapon and execute
    # type Create, its materials' held counts), execute (the icon box's question), Yes ("/create_weapon", a great
    # success by the server's switch), the presentation ended by a touch (its voice once), the result and its confirm
    # back to the designs, the stack cut back to them.
    scenario="customisation road, a weapon made"
    {
        road_to_weapon_create
        tap 4200 419 245            # execute
        capture 4350 weapon-create-question
        tap 4400 229 220            # Yes
        capture 4440 weapon-create-presentation
        tap 4480 284 160            # a touch ends the presentation
        capture 4750 weapon-create-result
        tap 4800 409 235            # confirm
        capture 5100 weapon-created
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5150 "--custom-great-success --record /pre_composition=$work/preview.jsonl \
--record /create_weapon=$work/create.jsonl"
    [ "$moves" = "$weapon_create_moves" ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"\" \"Make Quiet Fang?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /create_weapon result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"801","custom_category":1,"custom_execute_type":1,"addition":null}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/create.jsonl")" = '{"unlock_weapon_id":"801"}' ] || fail "the creation sent: $(cat "$work/create.jsonl")"
    [ "$(grep -c '^UI_Custom_Weapon_Create: voice vo_custom_create_' "$work/run.out")" = 1 ] ||
        fail "the voices: $(grep 'UI_Custom_Weapon_Create: voice' "$work/run.out")"
    # The presentation shows the recipe's two materials and the new weapon's model (w001006) in its holder.
    [ "$(grep -e '^DirectionCreateWeapon:' -e '^Presentation:' "$work/run.out" | tr '\n' ';')" = \
        "DirectionCreateWeapon: 2 slots shown;Presentation: weapon model w001006 placed;" ] ||
        fail "the presentation: $(grep -e '^DirectionCreateWeapon:' -e '^Presentation:' "$work/run.out")"
    models_placed "weapon 6"
    frames top-weapon-create weapon-create-list weapon-create weapon-create-question weapon-create-presentation \
        weapon-create-result weapon-created
fi

if part weapon-create-refused; then
    # The creation refused: with 203 (its box under the literal caption "Failed", the screen as it was), then, asked
    # again, with 225 (the common dialog, whose Retry sends the same creation), then made: three equal requests.
    scenario="customisation road, a weapon creation refused"
    {
        road_to_weapon_create
        tap 4200 419 245            # execute
        tap 4400 229 220            # Yes
        capture 4550 weapon-create-refused
        tap 4600 284 220            # the box's OK
        tap 4800 419 245            # execute again
        tap 5000 229 220            # Yes
        tap 5200 284 220            # the common dialog's Retry
        tap 5400 284 160            # a touch ends the presentation
        capture 5650 weapon-create-refused-result
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5700 \
        "--record /create_weapon=$work/create.jsonl --refuse /create_weapon=203 --refuse /create_weapon=225"
    case $moves in *"Menu_Custom_Weapon_Create -> Menu_Custom_Weapon_ResultCreate"*) ;;
    *) fail "the menu moves: $moves" ;; esac
    case $boxes in *'"Failed" "Not enough materials.";answered Ok;'*) ;; *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /create_weapon result=203 \
/create_weapon result=225 /create_weapon result=0 " ] || fail "the calls: $calls"
    sent='{"unlock_weapon_id":"801"}'
    [ "$(cat "$work/create.jsonl" | tr '\n' ' ')" = "$sent $sent $sent " ] ||
        fail "the creations sent: $(cat "$work/create.jsonl")"
    frames weapon-create-refused weapon-create-refused-result
fi

if part weapon-decompose; then
    # The weapon just made taken apart: back from the designs to the weapon list, the new weapon's detail at the
    # list's end, Dismantle ("Menu_Custom_Weapon_Decomposition": the materials it gives, the button on as no preset
    # holds it), the icon box's question, Yes ("/decompose_weapon", a great success by the server's switch), the
    # result ("Menu_Custom_Weapon_ResultDecomposition": the materials got, each with its great-success mark) and its
    # confirm back to the weapon list, the stack cut back to it and the weapon gone.
    scenario="customisation road, a weapon taken apart"
    {
        road_to_weapon_create
        tap 4200 419 245            # execute
        tap 4400 229 220            # Yes
        tap 4480 284 160            # a touch ends the presentation
        tap 4800 409 235            # the result's confirm
        key 5050 a                  # back to the weapon list
        drag 5300 354 250 354 60    # the list to its end
        capture 5500 weapon-decompose-list
        tap 5550 354 205            # the new weapon
        capture 5800 weapon-decompose-detail
        tap 5850 409 213            # Dismantle
        capture 6100 weapon-decompose
        tap 6150 419 245            # execute
        capture 6300 weapon-decompose-question
        tap 6350 229 220            # Yes
        capture 6600 weapon-decompose-result
        tap 6650 284 240            # confirm
        drag 6900 354 250 354 60    # the list to its end
        capture 7100 weapon-decomposed
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 7150 "--custom-great-success --record /decompose_weapon=$work/create.jsonl"
    [ "$moves" = "${weapon_create_moves}\
Menu_Custom_Weapon_CreateList -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_Decomposition, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected]; \
Menu_Custom_Weapon_Decomposition -> Menu_Custom_Weapon_ResultDecomposition, \
stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected Menu_Custom_Weapon_Decomposition]; \
Menu_Custom_Weapon_ResultDecomposition -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; " ] ||
        fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"\" \"Make Quiet Fang?\";answered Yes;\"\" \"Dismantle Quiet Fang Lv 1?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /create_weapon result=0 \
/decompose_weapon result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/create.jsonl")" = '{"user_weapon_id":"150"}' ] ||
        fail "the decomposition sent: $(cat "$work/create.jsonl")"
    frames weapon-decompose-list weapon-decompose-detail weapon-decompose weapon-decompose-question \
        weapon-decompose-result weapon-decomposed
fi

if part weapon-decompose-refused; then
    # The equipped weapon (the list's first) cannot be taken apart: its button is off under its note, a tap on it does
    # nothing. Ember Sabre (101) is in a preset: its question names the preset; refused with 196 (its box under
    # "Error", the screen as it was), then with 225 (the common dialog, whose Retry sends the same request, which the
    # server refuses as the preset's weapon: 196 again). Three equal requests, the screen kept.
    scenario="customisation road, a weapon decomposition refused"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 249 115            # the equipped weapon, the list's first
        tap 3800 409 213            # Dismantle
        capture 4100 weapon-decompose-equipped
        tap 4150 419 245            # execute: off
        key 4300 a                  # back to the detail
        key 4550 a                  # back to the list
        tap 4800 249 235            # Ember Sabre, the list's fourth weapon
        tap 5100 409 213            # Dismantle
        capture 5400 weapon-decompose-preset
        tap 5450 419 245            # execute
        capture 5600 weapon-decompose-preset-question
        tap 5650 229 220            # Yes: refused
        capture 5850 weapon-decompose-refused
        tap 5900 284 220            # OK
        tap 6050 419 245            # execute again
        tap 6250 229 220            # Yes: the common dialog
        tap 6500 284 220            # Retry
        capture 6750 weapon-decompose-kept
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6800 "--record /decompose_weapon=$work/create.jsonl --refuse /decompose_weapon=196 \
--refuse /decompose_weapon=225"
    case $boxes in "$login_boxes$hub_boxes"'"" "Dismantle Ember Sabre Lv 12? Set 2 uses it.";answered Yes;"Error" "'*';answered Ok;'*) ;;
    *) fail "the boxes: $boxes" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 /decompose_weapon result=196 /decompose_weapon result=225 \
/decompose_weapon result=196 " ] || fail "the calls: $calls"
    sent='{"user_weapon_id":"101"}'
    [ "$(cat "$work/create.jsonl" | tr '\n' ' ')" = "$sent $sent $sent " ] ||
        fail "the decompositions sent: $(cat "$work/create.jsonl")"
    frames weapon-decompose-equipped weapon-decompose-preset weapon-decompose-preset-question \
        weapon-decompose-refused weapon-decompose-kept
fi

# Tide Lance's veyl hub from its detail, the stone, the support items, compose and Yes (at frame 5250).
weapon_veyl_road() {
    road_to_preset3 | sed -n '/capture.*hub/q;p'
    tap 3150 284 135            # the hub's weapon button
    tap 3500 354 235            # Tide Lance, the list's fifth weapon
    tap 3800 409 181            # Veyl
    capture 4100 weapon-veyl
    tap 4150 399 120            # Veyl stones
    tap 4450 204 107            # the veyl stone
    capture 4750 weapon-veyl-support
    tap 4800 344 150            # the first booster (none held: compose off)
    capture 4950 weapon-veyl-booster
    tap 5000 344 150            # and released
    tap 5100 419 245            # compose
    capture 5200 weapon-veyl-question
    tap 5250 229 220            # Yes
}
weapon_veyl_stack="Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected"
weapon_veyl_moves="None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_VeylCompose, stack [$weapon_veyl_stack]; \
Menu_Custom_Weapon_VeylCompose -> Menu_Custom_VeylCompose_SelectVeylStone, \
stack [$weapon_veyl_stack Menu_Custom_Weapon_VeylCompose]; \
Menu_Custom_VeylCompose_SelectVeylStone -> Menu_Custom_Weapon_VeylComposeSupportItem, \
stack [$weapon_veyl_stack Menu_Custom_Weapon_VeylCompose Menu_Custom_VeylCompose_SelectVeylStone]; \
Menu_Custom_Weapon_VeylComposeSupportItem -> Menu_Custom_Weapon_VeylComposeResult, \
stack [$weapon_veyl_stack Menu_Custom_Weapon_VeylCompose Menu_Custom_VeylCompose_SelectVeylStone \
Menu_Custom_Weapon_VeylComposeSupportItem]; \
Menu_Custom_Weapon_VeylComposeResult -> Menu_Custom_Weapon_VeylCompose, stack [$weapon_veyl_stack]; "

if part weapon-veyl; then
    # A weapon's veyl blend: Tide Lance's veyl hub ("Menu_Custom_Weapon_VeylCompose": two stones, crumbs for four
    # blends, endurance 4, no frame used), the stone, the support items ("Menu_Custom_Weapon_VeylComposeSupportItem":
    # the weapon's preview "/pre_composition" with the stone), a booster chosen and released, compose, Yes
    # ("/veyl_compose_weapon" with the stone and no booster), the weapon's presentation left alone for its 10 s, the
    # result ("Menu_Custom_Weapon_VeylComposeResult": the status panel on its veyl tab, the new blend marked; its base
    # tab) and its confirm back to the hub with the blend counted.
    scenario="customisation road, a weapon's veyl blend"
    {
        weapon_veyl_road
        capture 5400 weapon-veyl-presentation
        capture 5950 weapon-veyl-result # untouched, it ends after 10 s: the status panel's veyl tab
        tap 5960 144 108            # the panel's base tab
        capture 6000 weapon-veyl-result-base
        tap 6050 409 235            # confirm
        capture 6350 weapon-veyl-blended
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6400 "--custom-veyl --record /pre_composition=$work/preview.jsonl \
--record /veyl_compose_weapon=$work/create.jsonl"
    [ "$moves" = "$weapon_veyl_moves" ] || fail "the menu moves: $moves"
    [ "$boxes" = "$login_boxes$hub_boxes\"\" \"Blend veyl into the Tide Lance (level 31)?\";answered Yes;" ] || fail "the boxes: $boxes"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /veyl_compose_weapon result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = \
        '{"id":"102","custom_category":1,"custom_execute_type":6,"addition":{"material":{"item_type":9,"user_item_id":4010}}}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/create.jsonl")" = '{"user_weapon_id":"102","user_material_id":"4010"}' ] ||
        fail "the blend sent: $(cat "$work/create.jsonl")"
    [ "$(grep '^UI_Custom_Weapon_VeylComposeSupportItem: booster' "$work/run.out" | tr '\n' ';')" = \
        "UI_Custom_Weapon_VeylComposeSupportItem: booster 501 chosen;UI_Custom_Weapon_VeylComposeSupportItem: booster 501 released;" ] ||
        fail "the boosters: $(grep 'booster' "$work/run.out")"
    # The weapon's thunder presentation: two balls for the stone's catalyst rank 2, rank D's parts and sound, the
    # weapon's model (Tide Lance's, model 3).
    [ "$(grep '^VeylComposeDirection\|Weapon_VeylComposeSupportItem: presentation ended' "$work/run.out" | tr '\n' ';')" = \
"VeylComposeDirectionCreater: weapon presentation of element 2, 2 balls, result rank 3: 4 effects shown, 8 hidden, \
sound se_rank_3;VeylComposeDirectionSetting: model Assets/Fixdata/Duel/model_prefab/w001003.prefab placed;\
UI_Custom_Weapon_VeylComposeSupportItem: presentation ended after 10.00 s; the result opens;" ] ||
        fail "the presentation: $(grep 'VeylCompose\|presentation' "$work/run.out")"
    models_placed "weapon 3"
    frames weapon-veyl weapon-veyl-support weapon-veyl-booster weapon-veyl-question weapon-veyl-presentation \
        weapon-veyl-result weapon-veyl-result-base weapon-veyl-blended
fi

if part weapon-veyl-refused; then
    # The blend refused: 252 (the frames full, as another device may have left them) gives its box and keeps the
    # screen; the next compose is refused with 225, which is not the screen's: the common dialog, whose Retry sends
    # the same blend (three equal records), and the presentation plays; the header's back on the result confirms it
    # (the hub again).
    scenario="customisation road, a weapon's veyl blend refused"
    {
        weapon_veyl_road
        capture 5400 weapon-veyl-refused
        tap 5450 284 220            # OK: the screen as it was
        tap 5550 419 245            # compose again
        tap 5700 229 220            # Yes: 225
        capture 5850 weapon-veyl-retry
        tap 5900 284 220            # the common dialog's Retry
        tap 6200 284 160            # the presentation: fast-forward
        tap 6500 284 160            # the result
        capture 6700 weapon-veyl-retried
        key 6750 a                  # back confirms the result as its button does
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 7050 "--custom-veyl --refuse /veyl_compose_weapon=252 --refuse /veyl_compose_weapon=225 \
--record /veyl_compose_weapon=$work/create.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /veyl_compose_weapon result=252 \
/veyl_compose_weapon result=225 /veyl_compose_weapon result=0 " ] || fail "the calls: $calls"
    [ "$(sort -u "$work/create.jsonl")" = '{"user_weapon_id":"102","user_material_id":"4010"}' ] &&
        [ "$(wc -l <"$work/create.jsonl")" -eq 3 ] || fail "the blends sent: $(cat "$work/create.jsonl")"
    case $boxes in *'"" "Blend veyl into the Tide Lance (level 31)?";answered Yes;"Error" "Every veyl frame is in use.";answered Ok;"" "Blend veyl into the Tide Lance (level 31)?";answered Yes;'*) ;;
    *) fail "the boxes: $boxes" ;; esac
    [ "$moves" = "$weapon_veyl_moves" ] || fail "the menu moves: $moves"
    frames weapon-veyl-refused weapon-veyl-retry weapon-veyl-retried
fi

if part weapon-veyl-decompose; then
    # The blend made on Tide Lance taken off again: the presentation skipped, the result's confirm back on the hub,
    # Take veyl out ("Menu_Custom_VeylDecompose" on the weapon: the new blend in the first of three frames with its
    # attack, two release tools), the blend's Take off, Yes ("/veyl_decompose_weapon" with the blend and the tool),
    # the result box naming the frames before and after, and its OK back on the hub (the blend's frame free, the
    # endurance spent) with the decomposition screen off the stack.
    scenario="customisation road, a weapon's veyl blend taken off"
    {
        weapon_veyl_road
        tap 5340 284 160            # the fast-forward
        tap 5600 284 160            # the result
        tap 5700 409 235            # confirm: the hub
        tap 6000 399 242            # Take veyl out
        capture 6300 weapon-veyl-decompose
        tap 6350 441 81             # the first frame's Take off
        tap 6500 229 220            # Yes
        capture 6700 weapon-veyl-decompose-result
        tap 6750 284 220            # OK
        capture 7050 weapon-veyl-decomposed
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 7100 "--custom-veyl --record /veyl_decompose_weapon=$work/sale.jsonl"
    [ "$moves" = "${weapon_veyl_moves}Menu_Custom_Weapon_VeylCompose -> Menu_Custom_VeylDecompose, \
stack [$weapon_veyl_stack Menu_Custom_Weapon_VeylCompose]; \
Menu_Custom_VeylDecompose -> Menu_Custom_Weapon_VeylCompose, stack [$weapon_veyl_stack]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /veyl_compose_weapon result=0 \
/veyl_decompose_weapon result=0 " ] || fail "the calls: $calls"
    [ "$(cat "$work/sale.jsonl")" = \
        '{"user_weapon_id":"102","user_weapon_veyl_id":"900","user_release_item_id":"4050"}' ] ||
        fail "the decomposition sent: $(cat "$work/sale.jsonl")"
    case $boxes in *'answered Yes;"" "Thunder veyl (Thunder attack +30) is off. Frames 1/3 now 0/3.";answered Ok;') ;;
    *) fail "the boxes: $boxes" ;; esac
    frames weapon-veyl-decompose weapon-veyl-decompose-result weapon-veyl-decomposed
fi

if part weapon-veyl-orbium; then
    # A weapon's veyl blend with an orbium (--custom-orbium: four held, the first protected, the second equipped):
    # Tide Lance's hub, An orbium ("Menu_Custom_VeylCompose_SelectOrbium": the protected one covered and not taken),
    # the equipped one's window of the weapons it sits on closed by back, a third one chosen, the support items with the orbium as the
    # material (the preview "/pre_composition" with item type 4), Change (the choice again) and the fourth one,
    # compose, Yes ("/veyl_compose_weapon" with the orbium), the presentation skipped, the result and back on the hub
    # with the orbium used up.
    scenario="customisation road, a weapon's veyl blend with an orbium"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 354 235            # Tide Lance, the list's fifth weapon
        tap 3800 409 181            # Veyl
        capture 4100 weapon-veyl-orbium-hub
        tap 4150 399 195            # An orbium
        capture 4450 weapon-veyl-orbium
        tap 4500 249 115            # the protected orbium: nothing
        tap 4600 354 115            # the equipped one: the window of the weapons it sits on
        capture 4750 weapon-veyl-orbium-question
        key 4800 a                  # back: the window closes, the choice stays
        tap 4900 459 115            # the third orbium
        capture 5200 weapon-veyl-orbium-support
        tap 5250 474 72             # Change: the choice again
        tap 5550 249 235            # the fourth orbium: back on the support items
        capture 5850 weapon-veyl-orbium-changed
        tap 5900 419 245            # compose
        tap 6050 229 220            # Yes
        tap 6140 284 160            # the fast-forward
        tap 6400 284 160            # the result
        tap 6500 409 235            # confirm: the hub
        capture 6800 weapon-veyl-orbium-blended
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6850 "--custom-veyl --custom-orbium --record /pre_composition=$work/preview.jsonl \
--record /veyl_compose_weapon=$work/create.jsonl"
    # Each visit of the support items asks for its preview.
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /pre_composition result=0 \
/veyl_compose_weapon result=0 " ] || fail "the calls: $calls"
    asked='{"id":"102","custom_category":1,"custom_execute_type":6,"addition":{"material":{"item_type":4,"user_item_id":'
    [ "$(cat "$work/preview.jsonl" | tr '\n' ' ')" = "${asked}603}}} ${asked}604}}} " ] ||
        fail "the previews asked: $(cat "$work/preview.jsonl")"
    [ "$(cat "$work/create.jsonl")" = '{"user_weapon_id":"102","user_orbium_id":"604"}' ] ||
        fail "the blend sent: $(cat "$work/create.jsonl")"
    # The support items' Change opens the choice stacked on them, and the choice goes back to them.
    case $moves in *"Menu_Custom_Weapon_VeylCompose -> Menu_Custom_VeylCompose_SelectOrbium, \
stack [$weapon_veyl_stack Menu_Custom_Weapon_VeylCompose]; \
Menu_Custom_VeylCompose_SelectOrbium -> Menu_Custom_Weapon_VeylComposeSupportItem, \
stack [$weapon_veyl_stack Menu_Custom_Weapon_VeylCompose Menu_Custom_VeylCompose_SelectOrbium]; \
Menu_Custom_Weapon_VeylComposeSupportItem -> Menu_Custom_VeylCompose_SelectOrbium, \
stack [$weapon_veyl_stack Menu_Custom_Weapon_VeylCompose Menu_Custom_VeylCompose_SelectOrbium \
Menu_Custom_Weapon_VeylComposeSupportItem]; \
Menu_Custom_VeylCompose_SelectOrbium -> Menu_Custom_Weapon_VeylComposeSupportItem, \
stack [$weapon_veyl_stack Menu_Custom_Weapon_VeylCompose Menu_Custom_VeylCompose_SelectOrbium]; "*"\
Menu_Custom_Weapon_VeylComposeResult -> Menu_Custom_Weapon_VeylCompose, stack [$weapon_veyl_stack]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$boxes" = "$login_boxes$hub_boxes\"\" \"Blend veyl into the Tide Lance (level 31)?\";answered Yes;" ] || fail "the boxes: $boxes"
    grep -q "UI_OrbiumEquipWeaponWindow: orbium 602 on 1 weapons" "$work/run.out" || fail "the window's weapons"
    # The orbium's catalyst rank 3 gives three balls.
    grep -q '^VeylComposeDirectionCreater: weapon presentation of element 2, 3 balls' "$work/run.out" ||
        fail "the presentation: $(grep 'VeylComposeDirectionCreater' "$work/run.out")"
    frames weapon-veyl-orbium-hub weapon-veyl-orbium weapon-veyl-orbium-question weapon-veyl-orbium-support \
        weapon-veyl-orbium-changed weapon-veyl-orbium-blended
fi

if part veyl-campaign; then
    # A veyl composition campaign (--custom-veyl-campaign): the home's first banner opens its page
    # ("Menu_Custom_VeylCompose_Campaign": banner, description, no web page button); its weapon way reads the weapon
    # in hand and opens the weapon's veyl hub with it, back, and its bike way the bike's hub with the bike in hand.
    scenario="customisation road, the veyl campaign's page"
    {
        new_player_login
        tap 2350 179 100            # the first banner: the veyl campaign
        capture 2650 veyl-campaign
        tap 2700 284 245            # the weapon's veyl composition
        capture 3000 veyl-campaign-weapon
        key 3050 a                  # back
        tap 3350 419 245            # the bike's veyl composition
        capture 3650 veyl-campaign-bike
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 3700 "--custom-veyl-campaign"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom_VeylCompose_Campaign, stack [Menu_Home]; \
Menu_Custom_VeylCompose_Campaign -> Menu_Custom_Weapon_VeylCompose, stack [Menu_Home Menu_Custom_VeylCompose_Campaign]; \
Menu_Custom_Weapon_VeylCompose -> Menu_Custom_VeylCompose_Campaign, stack [Menu_Home]; \
Menu_Custom_VeylCompose_Campaign -> Menu_Custom_Bike_VeylCompose, stack [Menu_Home Menu_Custom_VeylCompose_Campaign]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "" ] || fail "the calls: $calls"
    frames veyl-campaign veyl-campaign-weapon veyl-campaign-bike
fi


if part bike-view; then
    # The bike status panel's View on Harbour Runner's detail: the bike viewer ("Menu_Custom_Bike_View") shows its
    # card and its model (model id 3, "Duel_b001003", fetched once) on the menus' model display, whose lights go
    # off when found and on two frames later; a drag across the model turns it; back returns to the detail with the
    # display emptied, and a second View shows the same model again without another fetch.
    scenario="customisation road, a bike viewed"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        tap 3500 249 115            # the list's first bike
        capture 3750 bike-view-detail
        tap 3800 266 249            # the status panel's View
        capture 4000 bike-view
        drag 4050 200 160 330 160   # across the model
        capture 4150 bike-view-turned
        key 4200 a                  # back
        capture 4450 bike-view-back
        tap 4500 266 249            # View again
        capture 4700 bike-view-again
        key 4750 a
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5000
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopBike -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_Bike_View, stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected]; \
Menu_Custom_Bike_View -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_Bike_View, stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected]; \
Menu_Custom_Bike_View -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ "$(grep -c '^UI_Custom_Bike_View: model b001003(Clone), 2 lights off$' "$work/run.out")" = 2 ] ||
        fail "the lights found: $(grep 'UI_Custom_Bike_View' "$work/run.out" | tr '\n' ' ')"
    [ "$(grep -c '^UI_Custom_Bike_View: 2 lights on$' "$work/run.out")" = 2 ] || fail "the lights back on"
    fetched_once Duel_b001003
    frames bike-view-detail bike-view bike-view-turned bike-view-back bike-view-again
fi

if part weapon-view; then
    # The weapon status panel's View on Tide Lance's detail: the weapon viewer ("Menu_Custom_Weapon_View") shows its
    # card and its model (model id 3, "Duel_w001003", fetched once); back returns to the detail without the model;
    # First Blade, the list's first weapon, then shows its own model ("Duel_w001005").
    scenario="customisation road, a weapon viewed"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 354 235            # Tide Lance, the list's fifth weapon
        capture 3750 weapon-view-detail
        tap 3800 266 90             # the status panel's View
        capture 4000 weapon-view
        key 4050 a                  # back
        capture 4300 weapon-view-back
        key 4350 a                  # back to the list
        tap 4650 249 115            # the list's first weapon
        tap 4900 266 90             # View
        capture 5100 weapon-view-other
        key 5150 a
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5400
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_View, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected]; \
Menu_Custom_Weapon_View -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_Weapon_View, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon Menu_Custom_Weapon_Selected]; \
Menu_Custom_Weapon_View -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ "$(sed -n 's/^UI_Custom_Weapon_View: //p' "$work/run.out" | tr '\n' ' ')" = "weapon 3 weapon 5 " ] ||
        fail "the weapons shown: $(grep 'UI_Custom_Weapon_View' "$work/run.out" | tr '\n' ' ')"
    fetched_once Duel_w001003
    fetched_once Duel_w001005
    frames weapon-view-detail weapon-view weapon-view-back weapon-view-other
fi

if part weapon-tabs; then
    # The weapon status panel's four tabs on Tide Lance's detail, on a server day inside its bane's period (the
    # server's clock set to 2027/01/15): its special tab (two skills and a free one, the normal and the boss
    # peakburst), its anti-enemy tab (description, target and both dates in yellow, the header's mark), the veyl tab
    # and the base tab again; then First Blade, the list's first weapon, whose anti-enemy tab has no period (the empty
    # dates in white, no mark).
    scenario="customisation road, the weapon status tabs"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 354 235            # Tide Lance, the list's fifth weapon
        tap 3800 185 108            # the panel's special tab
        capture 3900 weapon-tabs-special
        tap 3950 227 108            # the anti-enemy tab
        capture 4050 weapon-tabs-anti-enemy
        tap 4100 268 108            # the veyl tab
        capture 4200 weapon-tabs-veyl
        tap 4250 144 108            # the base tab
        capture 4350 weapon-tabs-base
        key 4400 a                  # back to the list
        tap 4700 249 115            # the list's first weapon
        tap 5000 227 108            # its anti-enemy tab
        capture 5100 weapon-tabs-no-period
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5150 "--server-time 2027/01/15T10:00:00"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_Weapon_Selected -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_Weapon_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    frames weapon-tabs-special weapon-tabs-anti-enemy weapon-tabs-veyl weapon-tabs-base weapon-tabs-no-period
fi

if part bike-favourite; then
    # Harbour Runner made a favourite from its status panel's lock, Yes: "/change_favorite_bike", the result box;
    # then the lock again, Yes: the favourite taken off, its result box.
    scenario="customisation road, a bike made a favourite"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        tap 3500 249 115            # Harbour Runner, the list's first bike
        tap 3800 268 77             # the panel's lock
        tap 3950 229 220            # Yes
        capture 4150 bike-favourite-done
        tap 4200 284 220            # OK
        tap 4300 268 77             # the lock again
        tap 4450 229 220            # Yes
        tap 4650 284 220            # OK
        capture 4800 bike-favourite-off
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4850 "--record /change_favorite_bike=$work/bike.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /change_favorite_bike result=0 /change_favorite_bike result=0 " ] ||
        fail "the calls: $calls"
    [ "$(sort -u "$work/bike.jsonl")" = '{"user_bike_id":"77"}' ] && [ "$(wc -l <"$work/bike.jsonl")" -eq 2 ] || fail "the changes sent: $(cat "$work/bike.jsonl")"
    [ "$boxes" = "$login_boxes$hub_boxes\"Favourite\" \"Keep this one as a favourite?\";answered Yes;\
\"Favourite\" \"It is a favourite now.\";answered Ok;\"Favourite\" \"Stop keeping this one as a favourite?\";answered Yes;\
\"Favourite\" \"It is no longer a favourite.\";answered Ok;" ] || fail "the boxes: $boxes"
    frames bike-favourite-done bike-favourite-off
fi

if part weapon-favourite; then
    # Tide Lance made a favourite from its status panel's lock: the question answered No sends nothing; Yes is
    # refused with 48 (its box, the panel as it was), then with 225 (the common dialog, whose Retry sends the same
    # change: two equal records), then done: the result box, the lock shut; back on the list the weapon carries the
    # favourite mark.
    scenario="customisation road, a weapon made a favourite"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 354 235            # Tide Lance, the list's fifth weapon
        tap 3800 137 77             # the panel's lock
        capture 3950 weapon-favourite-question
        tap 4000 339 220            # No
        tap 4100 137 77             # the lock again
        tap 4250 229 220            # Yes: 48
        capture 4400 weapon-favourite-gone
        tap 4450 284 220            # OK
        tap 4550 137 77             # the lock again
        tap 4700 229 220            # Yes: 225
        capture 4850 weapon-favourite-retry
        tap 4900 284 220            # the common dialog's Retry
        capture 5100 weapon-favourite-done
        tap 5150 284 220            # OK
        capture 5300 weapon-favourite-locked
        key 5350 a                  # back to the list
        capture 5650 weapon-favourite-list
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5700 "--refuse /change_favorite_weapon=48 --refuse /change_favorite_weapon=225 \
--record /change_favorite_weapon=$work/weapon.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /change_favorite_weapon result=48 /change_favorite_weapon result=225 \
/change_favorite_weapon result=0 " ] || fail "the calls: $calls"
    [ "$(sort -u "$work/weapon.jsonl")" = '{"user_weapon_id":"102"}' ] && [ "$(wc -l <"$work/weapon.jsonl")" -eq 3 ] ||
        fail "the changes sent: $(cat "$work/weapon.jsonl")"
    case $boxes in "$login_boxes$hub_boxes"'"Favourite" '*';answered No;"Favourite" '*';answered Yes;"Error" "That weapon is not in your rack.";answered Ok;"Favourite" '*';answered Yes;"Error" '*';answered Ok;'*';answered Ok;') ;;
    *) fail "the boxes: $boxes" ;; esac
    frames weapon-favourite-question weapon-favourite-gone weapon-favourite-retry weapon-favourite-done \
        weapon-favourite-locked weapon-favourite-list
fi

# Home's gift box, the first gift received and its box answered, then back home: the receipt listed equipment to work
# on (the server's --custom-equipment), so the window of newly usable equipment opens over home. Up to frame 3300.
road_to_equipment_popup() {
    new_player_login
    tap 2400 464 100                # home: the gift button
    tap 2700 219 111                # the first gift
    tap 2950 284 220                # its box's OK
    key 3050 a                      # back home
    capture 3300 "$1"
}

if part equipment-popup; then
    # The window lists Tide Lance to tune up (greyed: Kor short), Harbour's bike 201 to tune up and design 501 to
    # build, in the grid's order; the greyed weapon still opens its strengthening with gv's weapon set; back home the
    # window does not come again. A second receipt brings it back; Close empties the list, so neither the close nor
    # the next visit home opens it again.
    scenario="customisation road, the equipment window"
    {
        road_to_equipment_popup equipment-popup
        tap 3350 284 110            # the first entry: the weapon to tune up
        capture 3700 equipment-weapon
        key 3750 a                  # back home
        capture 4000 equipment-home
        tap 4100 464 100            # the gift button
        tap 4400 219 111            # the next gift
        tap 4650 284 220            # OK
        key 4750 a                  # back home
        capture 5000 equipment-popup-again
        tap 5050 284 250            # Close
        capture 5250 equipment-closed
        tap 5300 464 100            # the gift button
        key 5600 a                  # back home
        capture 5850 equipment-home-again
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5900 "--gifts --custom-equipment --record /pre_composition=$work/preview.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_GiftBox, stack [Menu_Home]; \
Menu_Home_GiftBox -> Menu_Home, stack []; Menu_Home -> Menu_Custom_Weapon_Strengthen, stack [Menu_Home]; \
Menu_Custom_Weapon_Strengthen -> Menu_Home, stack []; Menu_Home -> Menu_Home_GiftBox, stack [Menu_Home]; \
Menu_Home_GiftBox -> Menu_Home, stack []; Menu_Home -> Menu_Home_GiftBox, stack [Menu_Home]; \
Menu_Home_GiftBox -> Menu_Home, stack []; " ] || fail "the menu moves: $moves"
    [ "$(sed -n 's/^CustomEquipment: //p' "$work/run.out" | tr '\n' ';')" = \
"3 entries;Menu_Custom_Weapon_Strengthen for 102;closed;3 entries;closed;" ] ||
        fail "the window: $(grep '^CustomEquipment' "$work/run.out" | tr '\n' ';')"
    [ "$calls" = "/receive_gift result=0 /pre_composition result=0 /receive_gift result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/preview.jsonl")" = '{"id":"102","custom_category":1,"custom_execute_type":2,"addition":null}' ] ||
        fail "the preview asked: $(cat "$work/preview.jsonl")"
    frames equipment-popup equipment-weapon equipment-home equipment-popup-again equipment-closed equipment-home-again
fi

if part equipment-popup-create; then
    # The window's design to build opens the bike creation ("Menu_Custom_Bike_Create") with gv's design 501 set:
    # its preview asks for the design's creation. Built ("/create_bike"), its result's confirm finds no bike list on
    # the menu stack: the stack is cut to its bottom entry and the bike list opens, where the bike strengthening
    # tutorial still pending starts: the guide's word at the bottom, the finger on the first bike, the others veiled.
    scenario="customisation road, a design built from the equipment window"
    {
        road_to_equipment_popup equipment-popup-create
        tap 3350 284 200            # the third entry: the design to build
        capture 3700 equipment-create
        tap 3750 419 245            # execute
        tap 3950 229 220            # Yes
        tap 4030 284 160            # a touch ends the presentation
        tap 4350 409 235            # the result's confirm
        capture 4650 equipment-created
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4700 "--gifts --custom-equipment --record /pre_composition=$work/preview.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Home_GiftBox, stack [Menu_Home]; \
Menu_Home_GiftBox -> Menu_Home, stack []; Menu_Home -> Menu_Custom_Bike_Create, stack [Menu_Home]; \
Menu_Custom_Bike_Create -> Menu_Custom_Bike_ResultCreate, stack [Menu_Home Menu_Custom_Bike_Create]; \
Menu_Custom_Bike_ResultCreate -> Menu_Custom_TopBike, stack [Menu_Home]; " ] ||
        fail "the menu moves: $moves"
    [ "$(sed -n 's/^CustomEquipment: //p' "$work/run.out" | tr '\n' ';')" = \
"3 entries;Menu_Custom_Bike_Create for 501;closed;" ] ||
        fail "the window: $(grep '^CustomEquipment' "$work/run.out" | tr '\n' ';')"
    [ "$calls" = "/receive_gift result=0 /pre_composition result=0 /create_bike result=0 " ] || fail "the calls: $calls"
    frames equipment-popup-create equipment-create equipment-created
fi

if part equipment-after-mission; then
    # The playthrough's road a up to its second mission's reward (the reply lists the equipment; the prologue's
    # does not): back on the mission list, the menu scene's first pop-up check opens the window; Close empties the
    # list and the list screen stays.
    scenario="customisation road, the equipment window after a mission"
    {
        sh "$here/../../../scripts/playthrough.sh" --shots="$shots" a |
            awk -F'"frame": ' '/"type": "capture"/ {next} /^#/ {next} {split($2, f, ","); if (f[1] + 0 < 13402) print}'
        capture 13402 equipment-after-mission
        tap 13480 284 250           # Close
        capture 13730 equipment-after-mission-closed
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 13780 "--custom-equipment"
    [ "$(sed -n 's/^CustomEquipment: //p' "$work/run.out" | tr '\n' ';')" = "3 entries;closed;" ] ||
        fail "the window: $(grep '^CustomEquipment' "$work/run.out" | tr '\n' ';')"
    [ "$(sed -n 's/^MenuController: .* -> \([A-Za-z_]*\), stack.*$/\1/p' "$work/run.out" | tail -n 1)" = Menu_Mission ] ||
        fail "the last screen: $(grep '^MenuController' "$work/run.out" | tail -n 1)"
    frames equipment-after-mission equipment-after-mission-closed
fi

if part bike-box; then
    # The bike list's box (the player's bikes against the bike box, 1 of 40): its extend button, the gem box's
    # question (10 gems for 10 places), Yes ("/use_crystal" purpose 9), the result (40 -> 50), OK and the box at its
    # new size; extended again at its largest size, the server's 234 and its box, the size kept.
    scenario="customisation road, the bike box extended"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        capture 3450 bike-box
        tap 3500 169 105            # the box's extend button
        capture 3650 bike-box-question
        tap 3700 229 220            # Yes
        capture 3900 bike-box-result
        tap 3950 284 220            # OK
        capture 4100 bike-box-extended
        tap 4150 169 105            # extend again
        tap 4300 229 220            # Yes
        capture 4500 bike-box-full
        tap 4550 284 220            # OK
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4700 "--record /use_crystal=$work/sale.jsonl"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 /use_crystal result=0 /use_crystal result=234 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/sale.jsonl" | tr '\n' ' ')" = '{"purpose":9,"is_use_ticket":false,"ticket_type":0} {"purpose":9,"is_use_ticket":false,"ticket_type":0} ' ] ||
        fail "the spendings sent: $(cat "$work/sale.jsonl")"
    asked='asks "Extend the bike box" "Spend 10 gems to add 10 places to the bike box?";'
    [ "$shop_boxes" = "$asked"'tells "Extend the bike box" "10 gems spent: the bike box has grown.";answered Ok;'"$asked" ] ||
        fail "the gem boxes: $shop_boxes"
    case $boxes in *'"Error" "The bike box cannot grow any more.";answered Ok;') ;; *) fail "the boxes: $boxes" ;; esac
    frames bike-box bike-box-question bike-box-result bike-box-extended bike-box-full
fi

if part costume; then
    # The hub's Outfits button opens the costume list (a shell: nothing read or listed, shown at once); back returns
    # to the hub. The weapon list's shortcut bar opens it too, and back returns to the weapon list.
    scenario="customisation road, the costume list"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 215            # the hub's Outfits
        capture 3400 costume
        key 3450 a                  # back
        capture 3700 costume-back
        tap 3750 284 135            # the hub's weapon button
        tap 4050 129 238            # the shortcut bar's Outfits
        capture 4300 costume-shortcut
        key 4350 a                  # back
        capture 4650 costume-shortcut-back
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4700
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopCostume, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopCostume -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom_TopCostume, stack [Menu_Home Menu_Custom Menu_Custom_TopWeapon]; \
Menu_Custom_TopCostume -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ "$boxes" = "$login_boxes$hub_boxes" ] || fail "the boxes: $boxes"
    frames costume costume-back costume-shortcut costume-shortcut-back
fi

if part fever-charge; then
    # The fever gauge charged on a bike's strengthening (the gauge half full): its charge button, the question (1
    # gem of the 30 held), Charge ("/use_crystal" purpose 6), the notice, and the gauge full with the great-success
    # chance the reply gave (50%) on the screen.
    scenario="customisation road, the fever gauge charged"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        tap 3500 249 115            # the list's first bike
        tap 3800 409 140            # Strengthen
        capture 4150 fever-strengthen
        tap 4200 420 76             # the fever gauge's charge button
        capture 4350 fever-question
        tap 4400 229 220            # Charge
        capture 4600 fever-charged
        tap 4650 284 220            # OK
        capture 4800 fever-after
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4850 "--fever-point 5000 --record /use_crystal=$work/sale.jsonl"
    [ "$calls" = "/update_tutorial_progress result=0 /pre_composition result=0 /use_crystal result=0 " ] ||
        fail "the calls: $calls"
    [ "$(cat "$work/sale.jsonl")" = '{"purpose":6,"is_use_ticket":false,"ticket_type":0}' ] || fail "the charge sent: $(cat "$work/sale.jsonl")"
    [ "$boxes" = "$login_boxes$hub_boxes\"Charge the fever\" \"Spend 1 gem to charge? Gems 30 -> 29\";answered Yes;\
\"Fever\" \"The fever gauge is charged.\";answered Ok;" ] || fail "the boxes: $boxes"
    frames fever-strengthen fever-question fever-charged fever-after
fi

if part bike-tutorial; then
    # The bike strengthening tutorial followed (only that stage pending): the hub with the bike button marked, the
    # bike list in its default order with the guide's word at the bottom and the finger on the first bike (the other
    # cells veiled), a drag from that bike that leaves the tutorial's list where it is, then the bike tapped as the
    # finger shows: its detail with the guide's next word and the finger on Strengthen, which opens the strengthening
    # (its veils over its own fever "+" and first material tile, nothing else veiled).
    scenario="customisation road, the bike list in its tutorial"
    {
        new_player_login
        tap 2350 201 300            # the bar's customisation button
        close_explanation 2500      # its explanation page: a new player's first visit
        tap 2650 229 220            # follow the tutorial? Yes
        capture 2900 bike-tutorial-hub
        tap 2950 429 135            # the bike button
        capture 3250 bike-tutorial-list
        drag 3300 249 115 249 20    # from the one bike the guide leaves free: the list stays put
        capture 3450 bike-tutorial-dragged
        tap 3500 249 115            # the first bike, as the finger shows
        capture 3800 bike-tutorial-detail
        tap 3850 409 140            # Strengthen, as the finger shows
        capture 4150 bike-tutorial-strengthen
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4200 "--custom-tutorial-stage bike-strengthen"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopBike, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopBike -> Menu_Custom_Bike_Selected, stack [Menu_Home Menu_Custom Menu_Custom_TopBike]; \
Menu_Custom_Bike_Selected -> Menu_Custom_Bike_Strengthen, stack [Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected]; " ] ||
        fail "the menu moves: $moves"
    [ "$calls" = "/pre_composition result=0 " ] || fail "the calls: $calls"
    frames bike-tutorial-hub bike-tutorial-list bike-tutorial-detail bike-tutorial-strengthen
    # A veil is small: one standing off its button moves 0.2% of the frame, well inside the 2% of `frames`.
    frames_within 0.1 bike-tutorial-list bike-tutorial-strengthen
    "$framecheck" "$shots/bike-tutorial-dragged.png" "$here/reference/custom-bike-tutorial-list.png" ||
        fail "the tutorial's list scrolled"
fi

if part weapon-tutorial; then
    # The weapon strengthening tutorial followed (only that stage pending): the weapon list in its default order, and
    # a drag that leaves the tutorial's list where it is.
    scenario="customisation road, the weapon list in its tutorial"
    {
        new_player_login
        tap 2350 201 300            # the bar's customisation button
        close_explanation 2500      # its explanation page: a new player's first visit
        tap 2650 229 220            # follow the tutorial? Yes
        tap 2950 284 135            # the weapon button
        capture 3250 weapon-tutorial-list
        drag 3300 249 115 249 20    # from the one weapon the guide leaves free: the list stays put
        capture 3450 weapon-tutorial-dragged
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 3500 "--custom-tutorial-stage weapon-strengthen"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    [ -z "$calls" ] || fail "the calls: $calls"
    frames weapon-tutorial-list
    frames_within 0.1 weapon-tutorial-list # its veils over the fever "+" and the filter button (see bike-tutorial)
    "$framecheck" "$shots/weapon-tutorial-dragged.png" "$here/reference/custom-weapon-tutorial-list.png" ||
        fail "the tutorial's list scrolled"
fi

if part orbium-debug; then
    # The debug menu switch on (the stored "key31"): the orbium list shows ten cells per orbium, and scrolled down
    # the next orbium's ten.
    scenario="customisation road, the orbium list with the debug menu switch"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 139 215            # the hub's orbium button
        capture 3450 orbium-debug-list
        wheel 3500 354 200 12       # twelve rows down
        capture 3700 orbium-debug-scrolled
    } >"$work/input.jsonl"
    play_preferences=', "key31": 1'
    play "$work/input.jsonl" 3750 "--custom-orbium"
    play_preferences=""
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopOrbium, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    frames orbium-debug-list orbium-debug-scrolled
fi

if part diorama; then
    # The home screen's rider while its model loads: the rider's bundle refused once (its alert up meanwhile), so the
    # diorama waits with the bike and the weapon loaded; three seconds on the loading plate shows in the model's
    # window. The alert's retry fetches the rider, the plate shrinks away once the rider stands on the bike, and a
    # drag across the model turns it.
    scenario="customisation road, the home's rider and its loading plate"
    {
        new_player_login
        key 1700 return             # the refused bundle's alert: retry
        capture 1700 diorama-plate
        capture 1730 diorama-stood
        drag 1750 260 210 300 210   # across the model
        capture 1800 diorama-turned
    } >"$work/input.jsonl"
    world_asset_args="--fault $(manifest_field Duel_p001001 md5)=404x1"
    play "$work/input.jsonl" 1850
    world_asset_args=""
    [ "$moves" = "None -> Menu_Home, stack []; " ] || fail "the menu moves: $moves"
    [ "$(grep -c '^Alert: "Error" "The download failed." buttons: \[0\] "OK"$' "$work/run.out")" = 1 ] ||
        fail "the alerts: $(grep '^Alert:' "$work/run.out")"
    [ "$(grep '^Diorama: ' "$work/run.out" | tr '\n' ';')" = \
        "Diorama: the loading plate shows;Diorama: p001001 on b001003 with w001005;" ] ||
        fail "the model display: $(grep '^Diorama: ' "$work/run.out" | tr '\n' ';')"
    for model in p001001 b001003 w001005; do fetched_once "Duel_$model"; done
    frames diorama-plate diorama-stood diorama-turned
fi

if part hub-stages; then
    # The hub in the tutorial stages of the weapons' and the bikes' strengthening, followed: the server leaves that
    # stage alone pending, and the hub marks and enables that stage's button only. (The orbium slots' stage opens
    # the weapon list directly and the orbium strengthening's hub is the orbium-tutorial run's.)
    scenario="customisation road, the hub in its tutorial stages"
    for stage in weapon-strengthen bike-strengthen; do
        {
            new_player_login
            tap 2350 201 300
            close_explanation 2500
            tap 2650 229 220
            capture 3100 "hub-stage-$stage"
        } >"$work/input.jsonl"
        play "$work/input.jsonl" 3150 "--custom-tutorial-stage $stage"
        [ "$boxes" = "$login_boxes\"\" \"Shall we walk through tuning your gear?\";answered Yes;" ] ||
            fail "the boxes in the stage $stage: $boxes"
        [ -z "$calls" ] || fail "the calls in the stage $stage: $calls"
        frames "hub-stage-$stage"
    done
fi

# The lists' own option windows. Run "veyl-stone-sort": the veyl stone crumbs ordered through the shared sort window
# and filtered through the screen's kind window; "material-filter": the material list's kind window; "weapon-filter":
# the weapon list's strengthen filter; "orbium-strengthen-sort": the orbium strengthening's own key window;
# "sale-sort": the multi-sale's and the orbium sale's key windows; "veyl-orbium-sort": the veyl orbium choice's;
# "choice-sort": the preset choices'.

if part veyl-stone-sort; then
    # Moss Rover's veyl hub, the crumbs ("Menu_Custom_VeylCompose_SelectVeylStone" listing veyl stone crumbs, by rarity
    # then as held: 5 then 7 pieces), Order: Count descending, Decide (7 first; stored under "HaveMaterial"); the kind
    # window: bike materials (no crumb is one: the list empty), then every kind again; back closes the window first,
    # then leaves for the hub.
    scenario="customisation road, the veyl stone crumbs ordered and filtered"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 135            # the hub's bike button
        drag 3450 354 250 354 60    # the list to its end
        tap 3650 354 205            # Moss Rover
        tap 3950 409 180            # Veyl
        tap 4250 399 157            # Veyl stone crumbs
        capture 4550 veyl-crumbs
        tap 4600 476 105            # Order
        tap 4700 254 75             # key 1
        tap 4850 229 80             # Count
        tap 4950 394 75             # its order: descending
        tap 5050 364 275            # Decide
        capture 5200 veyl-crumbs-count
        tap 5250 476 135            # the kind window
        capture 5400 veyl-crumbs-kinds
        tap 5450 284 202            # bike materials
        capture 5600 veyl-crumbs-bike
        tap 5650 476 135            # the kind window again
        key 5750 a                  # back: the window closes, the screen stays
        capture 5900 veyl-crumbs-kept
        tap 5950 476 135            # the kind window
        tap 6050 284 118            # every kind
        capture 6200 veyl-crumbs-all
        key 6250 a                  # back to the hub
        capture 6500 veyl-crumbs-back
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 6550 "--custom-veyl"
    bike_veyl="Menu_Home Menu_Custom Menu_Custom_TopBike Menu_Custom_Bike_Selected"
    case $moves in *"Menu_Custom_Bike_VeylCompose -> Menu_Custom_VeylCompose_SelectVeylStone, \
stack [$bike_veyl Menu_Custom_Bike_VeylCompose]; \
Menu_Custom_VeylCompose_SelectVeylStone -> Menu_Custom_Bike_VeylCompose, stack [$bike_veyl]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$calls" = "/update_tutorial_progress result=0 " ] || fail "the calls: $calls"
    [ "$(stored_sort HaveMaterial)" = "HaveMaterialsort_type1=2 HaveMaterialorder_type1=1" ] ||
        fail "the stored order: $(stored_sort HaveMaterial)"
    frames veyl-crumbs veyl-crumbs-count veyl-crumbs-kinds veyl-crumbs-bike veyl-crumbs-kept veyl-crumbs-all
fi

if part material-filter; then
    # The material list's kind window: weapon materials only, then the window opened again and closed by back (the
    # list stays as filtered, nothing else happens), then every kind again. Nothing is stored.
    scenario="customisation road, the material list filtered"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 215            # the hub's material button
        capture 3450 material-all
        tap 3500 129 98             # the kind window
        capture 3650 material-kinds
        tap 3700 284 174            # weapon materials
        capture 3850 material-weapon
        tap 3900 129 98             # the kind window again
        key 4000 a                  # back: only the window closes
        capture 4150 material-weapon-kept
        tap 4200 129 98             # the kind window
        tap 4300 284 118            # every kind
        capture 4450 material-all-again
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4500
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    [ "$(stored_sort HaveMaterial)" = "" ] || fail "the kind window stored: $(stored_sort HaveMaterial)"
    frames material-all material-kinds material-weapon material-weapon-kept material-all-again
fi

if part weapon-filter; then
    # The weapon list's strengthen filter: on (the strengthenable weapons first, the others greyed), kept with its
    # caption for the next visit, then off again.
    scenario="customisation road, the weapon list's strengthen filter"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 129 152            # the strengthen filter
        capture 3650 weapon-filter-on
        key 3700 a                  # back to the hub
        tap 4000 284 135            # the weapon list again
        capture 4300 weapon-filter-kept
        tap 4350 129 152            # the strengthen filter: off
        capture 4500 weapon-filter-off
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 4550
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopWeapon -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopWeapon, stack [Menu_Home Menu_Custom]; " ] || fail "the menu moves: $moves"
    frames weapon-filter-on weapon-filter-kept weapon-filter-off
fi

if part orbium-strengthen-sort; then
    # The orbium strengthening's own key window ("Quick order"): Level (602 at level 2 first, the base 601 at 3
    # next); again with favourites first switched on in it (the protected 601 first); back closes the window first.
    # The key is the list's for the visit only: nothing is stored under "HaveOrbium".
    scenario="customisation road, the orbium strengthening's key window"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 139 215            # the hub's orbium button
        tap 3500 249 115            # the first orbium
        tap 3800 409 90             # Strengthen
        tap 4150 129 245            # Quick order
        capture 4300 orbium-keys
        tap 4350 284 161            # Level
        capture 4500 orbium-keys-level
        tap 4550 129 245            # Quick order
        tap 4650 284 223            # favourites first
        capture 4750 orbium-keys-favourite
        tap 4800 284 161            # Level
        capture 4950 orbium-keys-level-favourite
        tap 5000 129 245            # Quick order
        key 5100 a                  # back: only the window closes
        capture 5250 orbium-keys-closed
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5300 "--custom-orbium"
    case $moves in *"Menu_Custom_Orbium_Selected -> Menu_Custom_Orbium_Strengthen, \
stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium Menu_Custom_Orbium_Selected]; ") ;;
    *) fail "the menu moves: $moves" ;; esac
    [ "$(stored_sort HaveOrbium)" = "" ] || fail "the key window stored: $(stored_sort HaveOrbium)"
    frames orbium-keys orbium-keys-level orbium-keys-favourite orbium-keys-level-favourite orbium-keys-closed
fi

if part sale-sort; then
    # The two sale lists' own key windows, for the visit only: the multi-sale by price (the cheapest first, the star
    # shards last), back on the material list and the hub; the orbium sale by price (all alike: the order stays, the
    # caption follows). Nothing is stored.
    scenario="customisation road, the sale lists' key windows"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 429 215            # the hub's material button
        tap 3500 129 152            # multi-sell
        tap 3800 129 148            # Quick order
        capture 3950 sale-keys
        tap 4000 284 190            # Price
        capture 4150 sale-price
        key 4200 a                  # back to the material list
        key 4500 a                  # and the hub
        tap 4800 139 215            # the hub's orbium button
        tap 5100 155 156            # Sell
        tap 5400 129 245            # Quick order
        capture 5550 orbium-sale-keys
        tap 5600 284 175            # Price
        capture 5750 orbium-sale-price
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5800 "--custom-orbium"
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopMaterial -> Menu_Custom_Material_SellList, stack [Menu_Home Menu_Custom Menu_Custom_TopMaterial]; \
Menu_Custom_Material_SellList -> Menu_Custom_TopMaterial, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopMaterial -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_TopOrbium, stack [Menu_Home Menu_Custom]; \
Menu_Custom_TopOrbium -> Menu_Custom_Orbium_SellList, stack [Menu_Home Menu_Custom Menu_Custom_TopOrbium]; " ] ||
        fail "the menu moves: $moves"
    [ "$(stored_sort HaveMaterial)$(stored_sort HaveOrbium)" = "" ] ||
        fail "the key windows stored: $(stored_sort HaveMaterial) $(stored_sort HaveOrbium)"
    frames sale-keys sale-price orbium-sale-keys orbium-sale-price
fi

if part veyl-orbium-sort; then
    # The veyl orbium choice's own key window (Tide Lance's hub, An orbium): Level (602 at level 2 first), then
    # favourites first switched on in the window, which back closes; the flag takes effect at the next key (the
    # protected 601 first). Nothing is stored under "HaveOrbium".
    scenario="customisation road, the veyl orbium choice's key window"
    {
        road_to_preset3 | sed -n '/capture.*hub/q;p'
        tap 3150 284 135            # the hub's weapon button
        tap 3500 354 235            # Tide Lance, the list's fifth weapon
        tap 3800 409 181            # Veyl
        tap 4150 399 195            # An orbium
        tap 4450 129 162            # Quick order
        capture 4600 veyl-orbium-keys
        tap 4650 284 161            # Level
        capture 4800 veyl-orbium-level
        tap 4850 129 162            # Quick order
        tap 4950 284 223            # favourites first
        key 5050 a                  # back: only the window closes
        capture 5200 veyl-orbium-favourite
        tap 5250 129 162            # Quick order
        tap 5350 284 161            # Level
        capture 5500 veyl-orbium-level-favourite
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5550 "--custom-orbium"
    case $moves in *"Menu_Custom_Weapon_VeylCompose -> Menu_Custom_VeylCompose_SelectOrbium, "*) ;;
    *) fail "the menu moves: $moves" ;; esac
    case $moves in *"Menu_Custom_VeylCompose_SelectOrbium -> "*) fail "the choice was left: $moves" ;; esac
    [ "$(stored_sort HaveOrbium)" = "" ] || fail "the key window stored: $(stored_sort HaveOrbium)"
    frames veyl-orbium-keys veyl-orbium-level veyl-orbium-favourite veyl-orbium-level-favourite
fi

if part choice-sort; then
    # The preset choices' own key windows, for the visit only: the bike choice by handling (the cells and the current
    # bike's panel show it), favourites first switched in it and back closing it; the weapon choice by attack, its
    # favourite buttons the screen's. Nothing is stored under "HaveBike" or "HaveWeapon".
    scenario="customisation road, the preset choices' key windows"
    {
        road_to_preset3 | sed -n '/capture.*presets/q;p'
        tap 3500 434 224            # the bike's swap
        tap 3800 385 25             # Quick order
        capture 3950 choice-bike-keys
        tap 4000 284 175            # Handling
        capture 4150 choice-bike-handling
        tap 4200 385 25             # Quick order
        tap 4300 284 265            # favourites first
        key 4400 a                  # back: only the window closes
        capture 4550 choice-bike-favourite
        key 4600 a                  # back to the presets
        tap 4900 134 224            # the weapon's swap
        tap 5200 385 25             # Quick order
        capture 5350 choice-weapon-keys
        tap 5400 284 223            # favourites first
        tap 5450 284 161            # Attack
        capture 5600 choice-weapon-attack
    } >"$work/input.jsonl"
    play "$work/input.jsonl" 5650
    [ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Custom, stack [Menu_Home]; \
Menu_Custom -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom_ChangeEquip_Bike, stack [Menu_Home Menu_Custom Menu_Custom_ChangeEquip]; \
Menu_Custom_ChangeEquip_Bike -> Menu_Custom_ChangeEquip, stack [Menu_Home Menu_Custom]; \
Menu_Custom_ChangeEquip -> Menu_Custom_ChangeEquip_Weapon, stack [Menu_Home Menu_Custom Menu_Custom_ChangeEquip]; " ] ||
        fail "the menu moves: $moves"
    [ "$(stored_sort HaveBike)$(stored_sort HaveWeapon)" = "" ] ||
        fail "the key windows stored: $(stored_sort HaveBike) $(stored_sort HaveWeapon)"
    frames choice-bike-keys choice-bike-handling choice-bike-favourite choice-weapon-keys choice-weapon-attack
fi

if part economy; then
    # The economy as a person plays it: the test game server without the customisation tests' switches (the orbium
    # are the present box's of the window's --orbium-gifts, the previews and the materials the world's own). A new
    # player receives every gift (sixteen orbium), feeds the first orbium two others (the server's preview, Yes,
    # "/strengthen_orbium"), its list again; Ember Sabre strengthened with two of the nine steel bolts held and 500
    # kor; a star shard sold for its 2,500 kor; the Sea Breeze Cruiser built and taken apart, Quiet Fang made and
    # dismantled; the record the server keeps after each call against what the screens showed. Then the game
    # relaunched on the kept home and record: the orbium box still holds fourteen, the first at level 4, and the
    # materials are the decompositions'.
    scenario="customisation road, the economy"
    kept="$work/kept-state.txt"
    rm -f "$kept" "$work/state.txt"
    {
        new_player_login
        tap 2400 464 100            # home: the gift button
        tap 2700 434 150            # receive all
        tap 2950 284 220            # OK
        tap 3500 201 300            # the bar's customisation button
        close_explanation 3650      # its explanation page: a new player's first visit
        tap 3900 139 215            # the hub's orbium button
        capture 4200 economy-orbium-list
        tap 4250 249 115            # the first orbium (Wind orbium, level 1)
        tap 4600 409 90             # Strengthen
        tap 4950 354 115            # the second and third orbium fed to it
        tap 5000 459 115
        tap 5200 129 190            # Use these: the preview
        capture 5550 economy-orbium-preview
        tap 5600 384 255            # Strengthen
        tap 5800 229 220            # Yes
        tap 6020 284 160            # a touch ends the presentation
        capture 6300 economy-orbium-result
        tap 6350 409 235            # confirm: the orbium's detail
        key 6700 a                  # back: the list
        capture 7000 economy-orbium-after
        tap 7050 201 300            # the bar's customisation button
        tap 7300 284 135            # the hub's weapon button
        tap 7650 249 235            # Ember Sabre
        tap 8000 409 149            # Strengthen: the preview
        capture 8300 economy-weapon-preview
        tap 8350 419 245            # execute
        tap 8550 229 220            # Yes
        tap 8770 284 160            # a touch ends the presentation
        capture 9050 economy-weapon-result
        tap 9100 409 235            # confirm
        tap 9450 201 300            # the bar's customisation button
        tap 9650 429 215            # the hub's material button
        capture 9950 economy-materials
        tap 10000 236 162           # the star shard
        tap 10350 409 130           # Sell
        capture 10650 economy-sell
        tap 10700 419 240           # Sell
        tap 10900 229 220           # Yes
        capture 11200 economy-sold
        tap 11250 201 300           # the bar's customisation button
        tap 11500 429 135           # the hub's bike button
        tap 11850 385 25            # Build a bike
        tap 12150 249 115           # the first design (Sea Breeze Cruiser)
        capture 12450 economy-create
        tap 12500 419 245           # execute
        tap 12700 229 220           # Yes
        tap 12780 284 160           # a touch ends the presentation
        capture 13050 economy-created
        tap 13100 409 235           # confirm: the bike list
        drag 13350 354 250 354 60   # the list to its end, where the new bike is
        tap 13600 459 205           # the new bike
        tap 13900 409 220           # Take apart
        capture 14150 economy-decompose
        tap 14200 419 245           # execute
        tap 14350 229 220           # Yes
        capture 14600 economy-decomposed
        tap 14650 284 240           # confirm: the bike list
        drag 14900 354 250 354 60   # the list to its end: the bike gone
        capture 15100 economy-bikes
        tap 15150 201 300           # the bar's customisation button
        tap 15400 284 135           # the hub's weapon button
        tap 15750 385 25            # Make a weapon
        tap 16050 249 115           # the first design (Quiet Fang's)
        capture 16350 economy-weapon-create
        tap 16400 419 245           # execute
        tap 16600 229 220           # Yes
        tap 16680 284 160           # a touch ends the presentation
        tap 17000 409 235           # confirm
        key 17250 a                 # back to the weapon list
        drag 17500 354 250 354 60   # the list to its end
        tap 17750 354 205           # the new weapon
        tap 18050 409 213           # Dismantle
        capture 18300 economy-weapon-decompose
        tap 18350 419 245           # execute
        tap 18500 229 220           # Yes
        capture 18800 economy-weapon-decomposed
    } >"$work/input.jsonl"
    play_switches=""
    play "$work/input.jsonl" 18850 "--orbium-gifts --keep-state $kept --state $work/state.txt \
--record /strengthen_orbium=$work/strengthen.jsonl --record /strengthen_weapon=$work/weapon.jsonl \
--record /sell_material=$work/sale.jsonl --record /create_bike=$work/create.jsonl"
    unset play_switches
    [ "$calls" = "/receive_gift result=0 /pre_composition result=0 /strengthen_orbium result=0 \
/pre_composition result=0 /strengthen_weapon result=0 /sell_material result=0 \
/pre_composition result=0 /create_bike result=0 /decompose_bike result=0 \
/pre_composition result=0 /create_weapon result=0 /decompose_weapon result=0 " ] || fail "the calls: $calls"
    [ "$boxes" = "$login_boxes\"Success\" \"Every gift was received.\";answered Ok;\
\"Strengthen orb\" \"Strengthen Wind orbium Lv1? The orbs fed to it are used up.\";answered Yes;\
\"\" \"Strengthen Ember Sabre (level 12)?\";answered Yes;\"Sell?\" \"Sell for 2,500 KOR?\";answered Yes;\
\"Build a bike\" \"Build the Sea Breeze Cruiser?\";answered Yes;\
\"Take apart\" \"Take the Sea Breeze Cruiser (level 1) apart?\";answered Yes;\
\"\" \"Make Quiet Fang?\";answered Yes;\"\" \"Dismantle Quiet Fang Lv 1?\";answered Yes;" ] ||
        fail "the boxes: $boxes"
    [ "$(cat "$work/strengthen.jsonl")" = '{"target_orbium_id":701,"orbium_ids":[702,703]}' ] ||
        fail "the strengthening sent: $(cat "$work/strengthen.jsonl")"
    [ "$(cat "$work/weapon.jsonl")" = '{"user_weapon_id":101,"add_level":1,"is_use_ticket":false,"ticket_type":0}' ] ||
        fail "the weapon's strengthening sent: $(cat "$work/weapon.jsonl")"
    [ "$(cat "$work/sale.jsonl")" = '{"sell_materials":[{"id":3040,"count":1}]}' ] ||
        fail "the sale sent: $(cat "$work/sale.jsonl")"
    # The record after each call, as the screens showed it: the result's Wind orbium at level 4 of 4 and the box at
    # 14 of 100 (the two fed gone), 22 kor paid; Ember Sabre at level 13, the bolts 9 -> 7 (the list's 7), 500 kor;
    # the star shards 4 -> 3 and 2,500 kor more.
    record() { sed -n "s|^$1 ||p" "$work/state.txt" | tr ' ' '\n' | grep -E "^($2)=" | tr '\n' ' '; }
    [ "$(record /strengthen_orbium 'kor|orbium')" = "kor=3978 orbium=14 " ] ||
        fail "the record after the orbium's strengthening: $(record /strengthen_orbium 'kor|orbium')"
    case ",$(record /strengthen_orbium orbium_levels | sed 's/^orbium_levels=//; s/ $//')," in
    *,702:*|*,703:*) fail "the fed orbium kept: $(record /strengthen_orbium orbium_levels)" ;;
    *,701:4,*) ;;
    *) fail "the orbium's levels: $(record /strengthen_orbium orbium_levels)" ;; esac
    case " $(record /strengthen_weapon 'kor|weapon_levels|held') " in
    *" kor=3478 "*"weapon_levels="*"101:13,"*" held="*"301:7,302:40,303:1,304:4 "*) ;;
    *) fail "the record after the weapon's strengthening: $(record /strengthen_weapon 'kor|weapon_levels|held')" ;;
    esac
    case " $(record /sell_material 'kor|held') " in *" kor=5978 held="*"304:3 "*) ;;
    *) fail "the record after the sale: $(record /sell_material 'kor|held')" ;; esac
    # The Sea Breeze Cruiser built as its screen priced it (1,500 kor, two of the 7 bolts and five of the 40 grains
    # of sand shown held), the ninth bike; taken apart for the bolt and the two grains its screens showed, the bike
    # box at 8 again.
    [ "$(cat "$work/create.jsonl")" = '{"unlock_bike_id":"501"}' ] || fail "the creation sent: $(cat "$work/create.jsonl")"
    [ "$(record /create_bike 'kor|bikes|made_bikes|held')" = "kor=4478 bikes=9 made_bikes=1 held=12:4,301:5,302:35,303:1,304:3 " ] ||
        fail "the record after the creation: $(record /create_bike 'kor|bikes|made_bikes|held')"
    [ "$(record /decompose_bike 'kor|bikes|held')" = "kor=4478 bikes=8 held=12:4,301:6,302:37,303:1,304:3 " ] ||
        fail "the record after the decomposition: $(record /decompose_bike 'kor|bikes|held')"
    # Quiet Fang made for the 1,200 kor, two bolts and five grains of sand of its screen, and dismantled for a bolt
    # and two grains: the weapons as they were.
    [ "$(record /create_weapon 'kor|weapons|held')" = "kor=3278 weapons=8 held=12:4,301:4,302:32,303:1,304:3 " ] ||
        fail "the record after the weapon's making: $(record /create_weapon 'kor|weapons|held')"
    [ "$(record /decompose_weapon 'kor|weapons|held')" = "kor=3278 weapons=7 held=12:4,301:5,302:34,303:1,304:3 " ] ||
        fail "the record after the weapon's dismantling: $(record /decompose_weapon 'kor|weapons|held')"
    frames economy-orbium-list economy-orbium-preview economy-orbium-result economy-orbium-after \
        economy-weapon-preview economy-weapon-result economy-materials economy-sell economy-sold \
        economy-create economy-created economy-decompose economy-decomposed economy-bikes economy-weapon-create \
        economy-weapon-decompose economy-weapon-decomposed

    # Relaunched on the same home and the kept record: the title's tap signs the player in, home, the orbium list;
    # the materials as the decompositions left them (5 bolts, 34 grains of sand, 3 star shards).
    scenario="customisation road, the economy after a relaunch"
    {
        tap 420 284 160             # the title's tap layer
        tap 1500 201 300            # the bar's customisation button
        tap 1800 139 215            # the hub's orbium button
        capture 2100 economy-relaunched
        tap 2150 201 300            # the bar's customisation button
        tap 2400 429 215            # the hub's material button
        capture 2700 economy-relaunched-materials
    } >"$work/input.jsonl"
    world_server_args="--orbium-gifts --keep-state $kept --state $work/state.txt"
    rm -f "$work/state.txt"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames 2750 --input="$work/input.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    [ $status -eq 0 ] || fail "the relaunched player ended with status $status"
    case " $(tail -n 1 "$work/state.txt") " in *" kor=3278 "*" weapons=7 bikes=8 "*" held=12:4,301:5,302:34,303:1,304:3 "*) ;;
    *) fail "the record relaunched: $(tail -n 1 "$work/state.txt")" ;; esac
    frames economy-relaunched economy-relaunched-materials
fi

if part economy-prizes; then
    # The roulettes' parts packs among the materials: road a of scripts/playthrough.sh (the prologue's reward
    # roulette, every pocket; Harbour 3's, both neighbours bought) on the server as a person plays it, back to the
    # title; signed in again, the customisation's material list of general materials: the parts packs the record
    # holds, by their names and counts; the orbium list with the wheels' Blue orbium.
    scenario="customisation road, the roulettes' parts packs"
    rm -f "$work/state.txt"
    {
        sh "$here/../../../scripts/playthrough.sh" --shots="$shots" a |
            awk -F'"frame": ' '/"type": "capture"/ {next} /^#/ {next} {print}'
        tap 16400 284 160           # the title's tap layer: signed in again
        tap 17450 201 300           # the bar's customisation button
        close_explanation 17600     # its explanation page: the player's first visit
        tap 17850 429 215           # the hub's material button
        tap 18150 129 98            # the kind window
        tap 18300 284 146           # general materials
        capture 18450 economy-prizes
        tap 18500 201 300           # the bar's customisation button
        tap 18750 139 215           # the hub's orbium button
        capture 19050 economy-prizes-orbium
    } >"$work/input.jsonl"
    play_switches=""
    play "$work/input.jsonl" 19100 "--state $work/state.txt"
    unset play_switches
    case $calls in *"/add_reward result=0 "*"/add_reward result=0 "*) ;; *) fail "the claims: $calls" ;; esac
    held=$(sed -n 's|^/add_reward .* held=\([^ ]*\).*$|\1|p' "$work/state.txt" | tail -n 1)
    case ",$held," in *,21:10,23:5,*) ;; *) fail "the parts packs held: $held" ;; esac
    # The wheels' Blue orbium (eight won) are orbium of the box, not items of id 1 (listed as a second roulette
    # ticket): the material list holds the four tickets alone, the orbium list the eight.
    case ",$held," in *,1:*) fail "an orbium held as an item: $held" ;; esac
    orbium=$(sed -n 's|^/add_reward .* orbium=\([0-9]*\) .*$|\1|p' "$work/state.txt" | tail -n 1)
    [ "$orbium" = 8 ] || fail "the orbium won: $orbium"
    [ "$(sed -n 's/^MenuController: .* -> \([A-Za-z_]*\), stack.*$/\1/p' "$work/run.out" | tail -n 1)" = \
        Menu_Custom_TopOrbium ] || fail "the last screen: $(grep '^MenuController' "$work/run.out" | tail -n 1)"
    frames economy-prizes economy-prizes-orbium
fi

echo "customisation road: the run ${TAVRO_TEST_PART:-of every part} passed"
