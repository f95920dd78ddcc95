#!/bin/sh
# The weapon's orbium skills on the road a person takes, headless on the built world against the asset server and the
# test game server on loopback: a new player's login, home, missions, the first chapter, Harbour 5, Ready, the free
# supporter, Ride out, and in its chase a tap on each of the four skill slots. The server's rows are the world's with
# the equipped weapon's four slots naming orbiums of the player ("/sync_user_data" sends them): the mission start
# turns them into the battle's per-slot skill actions through the orbium-to-action table, the skill panel shows them
# charged, and each tap casts its kind. What happens is read from the game's own log lines (the actions the mission
# start made, the skill objects the stage took in); a frame is held against a reference.
#   OrbiumSkillRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#   Set ORBIUM_SKILL_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
# One run per row of orbiums (TAVRO_TEST_PART).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="orbium skills"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

# The skill slots' buttons (points of the landscape screen) and the frames of the taps: the chase loads at frame 4674
# and its race runs from about 4790 to the hand-over 16.4 s after the load.
slot_x() { case $1 in 0) echo 84 ;; 1) echo 144 ;; 2) echo 424 ;; 3) echo 484 ;; esac; }
tap_frame() { echo $((4900 + 110 * $1)); }

# One run: NAME, four orbium ids for slots 0 to 3 (each with attack 150, element 0, recharge 30 s), the action
# numbers the mission start must make of them, the skill object classes the taps must bring into the stage.
#   cast NAME "IDS" "ACTIONS" "CLASSES"
cast() {
    name=$1
    scenario="orbium skills $name"
    fixtures="$work/fixtures-$name"
    rm -rf "$fixtures" && mkdir -p "$fixtures" && cp "$content/fixtures/"*.json "$fixtures/" || fail "copying the fixtures"
    # The player's orbiums 501 to 504 from the world's orbium row, and the equipped weapon (row 8) with all four
    # slots open holding them.
    ids=$(echo "$2" | tr ' ' ',')
    jq --argjson ids "[$ids]" '. as $rows | [range(0; 4) | . as $i | $rows[0] + {"id": (501 + $i),
            "orbium_id": $ids[$i], "attack_power": 150, "recovery_time": 30000, "is_equipped": true}]' \
        "$content/fixtures/orbiums.json" >"$fixtures/user_orbiums.json" || fail "the orbium rows"
    jq '[.[] | if .id == 8 then . + {"equipped_orbium_id_1": 501, "equipped_orbium_id_2": 502,
            "equipped_orbium_id_3": 503, "equipped_orbium_id_4": 504, "orbium_release_2": true,
            "orbium_release_3": true, "orbium_release_4": true, "relesable_orbium_num": 4} else . end]' \
        "$content/fixtures/weapons.json" >"$fixtures/weapons.json" || fail "the weapon rows"
    world_server_args="--fixtures $fixtures"
    shots="$work/shots-$name"
    home="$work/home-$name"
    rm -rf "$home" "$shots" && mkdir -p "$home" "$shots"
    {
        new_player_login
        mission_road 5
        capture 4880 "$name-charged"
        for slot in 0 1 2 3; do tap "$(tap_frame $slot)" "$(slot_x $slot)" 284; done
    } >"$work/input-$name.jsonl"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames 5900 --input="$work/input-$name.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$name.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"

    bad=$(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'Exception')
    [ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 3 | tr '\n' '|')"
    grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"
    grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"
    # The mission start makes one action per slot from the table, with the orbium's attack.
    made=$(sed -n 's/^cMissionStartBridge: slot \([0-3]\) orbium [0-9]*, action \([0-9]*\) with 0, attack 150$/\2/p' \
        "$work/run.out" | tr '\n' ' ')
    [ "$made" = "$3 " ] || fail "the slots' actions: $(grep 'cMissionStartBridge: slot' "$work/run.out" | tr '\n' ';')"
    # Each tap casts its slot's kind: the kinds' skill objects enter the stage in the order of the taps, during the
    # race and before the hand-over.
    race=$(sed -n '/^cMakeMap: race starts/,/^cMakeMap: to the duel, scene /p' "$work/run.out")
    echo "$race" | grep -q '^cMakeMap: to the duel, scene 6, ' || fail "the hand-over: $(grep 'to the duel' "$work/run.out")"
    order=""
    for class in $(echo "$race" | sed -n 's/^cMakeMap: shot //p'); do
        case " $4 " in *" $class "*) case " $order " in *" $class "*) ;; *) order="$order $class" ;; esac ;; esac
    done
    [ "$order" = " $4" ] || fail "the kinds cast:$order (wanted $4); shots: $(echo "$race" | grep 'shot' | tr '\n' ';')"
    # The skill panel with the four orbiums charged, just before the first tap.
    frame="$name-charged"
    [ -f "$shots/$frame.png" ] || fail "no frame $frame"
    if [ "${ORBIUM_SKILL_UPDATE:-0}" = 1 ]; then
        cp "$shots/$frame.png" "$here/reference/orbium-$frame.png"
    fi
    "$framecheck" "$shots/$frame.png" "$here/reference/orbium-$frame.png" 70 || fail "the frame $frame"
}

# Fire, thunder, cure and the barrier (actions 11, 8, 5, 1002): the fire ball with its muzzle flash, the beam riding
# with the rider, the cure's light and the barrier's shell.
part spells && cast spells "1 7 16 20" "11 8 5 1002" \
    "cChaseOrbium0005010 cChaseOrbium0004010 cChaseOrbium0003010 cChaseOrbium0012010"
# Wind, comet, quake and bio (actions 1, 20, 2006, 2007): the tornado, the comet, the quake and the bio shot.
part others && cast others "10 88 106 111" "1 20 2006 2007" \
    "cChaseOrbium0001010 cChaseOrbium0009010 cChaseOrbium0010010 cChaseOrbium0011010"

echo "orbium skills: the equipped weapon's orbiums become the slots' actions and each tap casts its kind"
