#!/bin/sh
# Orbium of every skill kind reached the way a person gets them, headless on the built world against both servers
# on loopback, by taps alone: the present box of --orbium-gifts holds one orbium of each kind (the fixture
# orbium_gifts.json, made by content/skills/make_orbium_grants.py); a new player's login, home, the gift box,
# receive all (each gift becomes an orbium row of the player's), the customisation's weapon list, Storm Axe (every
# slot released) equipped, its orbium slots filled from the list, saved ("/change_equip_orbium"), then the mission
# road to Harbour 5, and in its chase a tap on each of the four skill slots. The game's log holds the slots' actions
# the mission start made and the skill objects each tap brought into the stage. One run per four kinds
# (TAVRO_TEST_PART): every kind of the list but the drain, which needs a marked enemy, is cast.
# The gift list dragged down first shows its later gifts (each item draws its content once it comes into the
# list's band), held against a reference frame, as is the slot screen's list of new orbium (their NEW tags, the
# longest name).
#   OrbiumGrantRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#   Set ORBIUM_GRANT_UPDATE=1 to copy the captured frame over the reference picture (after looking at it).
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

# The slot screen's list entries and slots (points) and the chase's skill slots' buttons.
list_x() { echo $((146 + 60 * $1)); }
slot_point() { case $1 in 1) echo 229 ;; 2) echo 294 ;; 3) echo 359 ;; 4) echo 424 ;; esac; }
slot_x() { case $1 in 0) echo 84 ;; 1) echo 144 ;; 2) echo 424 ;; 3) echo 484 ;; esac; }
# A slow drag up the orbium list, a line's height: the view moves down one line.
short_drag() { # FRAME
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": 266, "y": 250}\n' "$1"
    i=1
    while [ $i -le 30 ]; do
        printf '{"frame": %d, "type": "touch", "phase": "moved", "x": 266, "y": %d}\n' $(($1 + i)) $((250 - 3 * i))
        i=$((i + 1))
    done
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": 266, "y": 160}\n' $(($1 + 50))
}
# Input lines with their frames moved N later.
shifted() { # N
    awk -v d="$1" '{ if (match($0, /"frame": [0-9]+/)) $0 = substr($0, 1, RSTART - 1) "\"frame\": " \
        (substr($0, RSTART + 9, RLENGTH - 9) + d) substr($0, RSTART + RLENGTH); print }'
}

# One run: NAME, the four picks on the slot screen's orbium list (DRAGS:POSITION, the entry at POSITION 1 to 5 of
# the line in view after DRAGS drags toward the list's end; a placed entry leaves the list), the actions the mission
# start must make of the four slots, and the skill object classes the taps must bring into the stage, in the order
# of the taps.
#   cast NAME "PICKS" "ACTIONS" "CLASSES"
cast() {
    name=$1
    scenario="orbium gifts $name"
    home="$work/home-$name"
    shots="$work/shots-$name"
    rm -rf "$home" "$shots" "$work/receive.jsonl" "$work/equip.jsonl" && mkdir -p "$home" "$shots"
    {
        new_player_login
        tap 2400 464 100            # home: the gift button
        drag 2450 219 250 219 40    # the list dragged down
        capture 2550 gifts-end
        drag 2560 219 40 219 250    # and back to its top
        tap 2700 434 150            # receive all
        tap 2950 284 220            # OK
        tap 3500 201 300            # the bar's customisation button
        close_explanation 3650      # its explanation page: a new player's first visit
        tap 3850 284 135            # the hub's weapon button
        tap 4200 459 235            # Storm Axe, the list's sixth weapon
        tap 4500 409 85             # Equip
        tap 4700 229 285            # Change
        tap 4950 284 220            # OK
        tap 5150 409 117            # Orbium: the slot screen
        # Each pick: the list dragged DRAGS times toward its end (s: one slow drag, a line), then the entry at
        # POSITION into the next slot.
        slot=1
        for pick in $2; do
            f=$((5150 + 260 * slot))
            case ${pick%:*} in
            s) short_drag "$f" ;;
            *)
                i=0
                while [ $i -lt "${pick%:*}" ]; do
                    drag $((f + 40 * i)) 266 250 266 60
                    i=$((i + 1))
                done
                ;;
            esac
            # The list's line in view before the first pick (its tags and names held against a reference).
            [ $slot = 1 ] && capture $((f + 100)) slot-list
            tap $((f + 110)) "$(list_x "${pick#*:}")" 215
            tap $((f + 160)) "$(slot_point "$slot")" 95
            slot=$((slot + 1))
        done
        key 6450 a                  # back: saved
        # The mission road from the bar's mission button, 4300 frames later than a road from home at frame 2350.
        mission_road 5 | shifted 4300
        for slot in 0 1 2 3; do tap $((9200 + 110 * slot)) "$(slot_x $slot)" 284; done
    } >"$work/input-$name.jsonl"
    world_server_args="--orbium-gifts --record /receive_gift=$work/receive.jsonl \
--record /change_equip_orbium=$work/equip.jsonl"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames 10200 --input="$work/input-$name.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$name.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    clean_run
    [ -f "$shots/gifts-end.png" ] || fail "no frame gifts-end"
    [ "${ORBIUM_GRANT_UPDATE:-0}" = 1 ] && cp "$shots/gifts-end.png" "$here/reference/orbium-gifts-end.png"
    "$framecheck" "$shots/gifts-end.png" "$here/reference/orbium-gifts-end.png" || fail "the frame gifts-end"
    # The guards' run shows the third line (bio, barrier, magic barrier, slow, protect): each new orbium's tag says
    # NEW, and the longest name shrinks on its line inside its entry's frame. The menus stand still: a tenth of a
    # percent of the pixels may differ.
    if [ "$name" = guards ]; then
        [ -f "$shots/slot-list.png" ] || fail "no frame slot-list"
        [ "${ORBIUM_GRANT_UPDATE:-0}" = 1 ] && cp "$shots/slot-list.png" "$here/reference/orbium-slot-list.png"
        "$framecheck" "$shots/slot-list.png" "$here/reference/orbium-slot-list.png" 0.1 || fail "the frame slot-list"
    fi
    calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ')
    case $calls in *"/receive_gift result=0 /change_equip_weapon result=0 /change_equip_orbium result=0 \
/start_mission result=0 "*) ;; *) fail "the calls: $calls" ;; esac
    # Every gift was received at once, and each became an orbium row of the player's.
    sent=$(sed -n 's/.*"gift_ids": *\[\([^]]*\)\].*/\1/p' "$work/receive.jsonl" | tr -d ' "' | tr ',' '\n' | sort -n |
        tr '\n' ' ')
    [ "$sent" = "41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 " ] || fail "the gift ids sent: $sent"
    # The mission start made one action per slot from the orbiums the slot screen saved.
    made=$(sed -n 's/^cMissionStartBridge: slot [0-3] orbium [0-9]*, action \([0-9]*\) with 0, attack [0-9]*$/\1/p' \
        "$work/run.out" | tr '\n' ' ')
    [ "$made" = "$3 " ] || fail "the slots' actions: $(grep 'cMissionStartBridge: slot' "$work/run.out" | tr '\n' ';')"
    # Each tap cast its slot's kind during the race.
    race=$(sed -n '/^cMakeMap: race starts/,$p' "$work/run.out")
    order=""
    for class in $(echo "$race" | sed -n 's/^cMakeMap: shot //p'); do
        case " $4 " in *" $class "*) case " $order " in *" $class "*) ;; *) order="$order $class" ;; esac ;; esac
    done
    [ "$order" = " $4" ] || fail "the kinds cast:$order (wanted $4); shots: $(echo "$race" | grep 'shot' | tr '\n' ';')"
}

# The slot screen lists the orbium by row, five a line: wind, gravity, cure, thunder, fire | blizzard, drain, poison,
# comet, quake | bio, barrier, magic barrier, slow, protect | haste. The drain (action 17) takes aim at the enemy the
# player marked: with none marked it casts nothing, so only its action is checked.
part spells && cast spells "0:1 0:1 0:1 0:1" "1 4 5 8" \
    "cChaseOrbium0001010 cChaseOrbium0002011 cChaseOrbium0003010 cChaseOrbium0004010"
part shots && cast shots "s:1 s:1 s:1 s:1" "14 17 19 20" "cChaseOrbium0006010 cChaseOrbium0008010 cChaseOrbium0009010"
part guards && cast guards "2:1 2:1 2:1 2:1" "2007 1002 2008 1001" \
    "cChaseOrbium0011010 cChaseOrbium0012010 cChaseOrbium0013010 cChaseOrbium1001010"
part assists && cast assists "s:5 1:4 1:4 0:5" "2006 1003 1004 11" \
    "cChaseOrbium0010010 cChaseOrbium1003010 cChaseOrbium1004010 cChaseOrbium0005010"

echo "orbium gifts: each kind received, set into the weapon's slots and cast in the chase"
