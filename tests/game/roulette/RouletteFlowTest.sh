#!/bin/sh
# The reward roulette on the built world, headless against both servers on loopback, reached by the road a person
# takes, driven only by the taps of input files. The first run is a new player's: login, home, missions, Harbour 1,
# Ready, the supporter, Ride out (the mission start marks the installation), and the game is closed in the chase.
# The second starts the game again on the same installation against a game server that reports that mission as
# interrupted at login: the title's login, the bare "/end_mission", the "Roulette" scene with the end reply's wheel;
# a touch during the gauge, a tap that stops the ring, taps on the won pocket's two neighbours, the decide button and
# the confirmation's OK ("/add_reward"), a tap that closes the gotten prizes, and the menu scene. A third start from
# the first run's installation is killed once the ring has stopped; the fourth shows the same won pocket without a
# spin and its decide button claims it alone: its confirmation chosen again by Escape, then decided by Return. A
# start on a fresh installation (no mission ever started there) with the same interruption refuses the restart: the
# first stoppable pocket is claimed unseen and the menus follow, with no roulette.
# What happens is read from the game's own lines in the engine log, the game server's request log and its record of
# the claim, and frames held against reference pictures.
#   RouletteFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
# Set ROULETTE_FLOW_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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
calls() { cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission /sync_user_data|/sync_user_data /get_mission|'; }
scenes() { sed -n 's/^mbGameManager: level \([A-Za-z_0-9]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' '; }

# The runs end some ten seconds after the last screen they check (the road is the same in every run: downloads and
# replies are waited for on the frames' clock).
# Three parts, one ctest entry each (TAVRO_TEST_PART): the first run (ride), the second start (restart), and the
# killed start with the one after it (kept). The last two begin from the first run's installation: run by hand the
# script plays all three in turn; under ctest the ride entry is the others' fixture and they copy its installation
# from ROULETTE_RIDE_HOME.
ride_home="$work/home-ride"
if part ride; then
    # The first run: the menu road to Harbour 1's ride out; the game ends in its chase, before the goal line.
    scenario="ride out"
    {
        new_player_login
        mission_road 1
    } >"$work/input-ride.jsonl"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames 5200 --input="$work/input-ride.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log" "$work/assets.jsonl"
    cp "$work/run.out" "$work/run-ride.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    calls | grep -q "/start_mission $" || fail "game server requests: $(calls)"
    cp -rp "$home" "$work/home-ride"
elif [ "$TAVRO_TEST_PART" != refused ]; then
    # (The refused start begins from a fresh installation of its own.)
    ride_home=${ROULETTE_RIDE_HOME:-}
    [ -n "$ride_home" ] && [ -d "$ride_home" ] || fail "no first run's installation (ROULETTE_RIDE_HOME=$ride_home)"
fi

# The game server of a later start: it knows no player and reports mission 1001 as interrupted at login.
start_interrupt_servers() {
    rm -f "$work/game.log" "$work/assets.jsonl" "$work/add_reward.jsonl"
    assets_url=$(start_server assets "$assetserver" --manifest "$server" --strict --log "$work/assets.jsonl") ||
        fail "the asset server did not start"
    game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log" --roulette-interrupt 1001 \
        --record /add_reward="$work/add_reward.jsonl") || fail "the game server did not start"
    write_server_settings "$home" ""
}

if part restart; then
    # The installation as the first run left it (its times kept).
    rm -rf "$home" && cp -rp "$ride_home" "$home"
    # The second run. The new game server knows no player: the title makes one again (as after a reinstall of the
    # account), and its login reports the interrupted mission 1001. The taps follow the roulette's own pace: the wheel
    # is made about 1500 frames in; the gauge fills, the stop tap meets the steady spin, the stop turns the won pocket
    # to the front (so its neighbours sit where the taps are whichever candidate won), then decide and the
    # confirmation's OK; once the gotten prizes have slid in, a tap closes the list.
    scenario="restart"
    {
        new_player_login
        tap 1720 300 300                # in the gauge's fill
        capture 1740 gauge
        tap 1880 300 160                # stop
        tap 2060 199 239                # the won pocket's neighbours
        tap 2100 364 239
        capture 2140 selected
        tap 2160 477 275                # decide
        tap 2220 412 230                # the confirmation's OK
        capture 2940 gotten
        tap 2980 300 160                # close the list
        close_explanation 3900          # the menus' mission list opens on its explanation page (a new player's)
        capture 4000 menu
    } >"$work/input-restart.jsonl"
    start_interrupt_servers
    "$player" --headless --home="$home" --bundle="$bundle" --frames 4500 --input="$work/input-restart.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log" "$work/assets.jsonl"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    clean_run
    # The mission start of the first run marked the installation: the roulette is shown again, not claimed unseen.
    grep -q "^RouletteRestart: valid$" "$work/run.out" || fail "the restart: $(grep RouletteRestart "$work/run.out")"
    [ "$(scenes)" = "QRT_Title Roulette QRT_MainMenu " ] || fail "the scenes: $(scenes)"
    # The login names the interruption; the bare end, one claim (the reward roulette draws nothing from the server).
    [ "$(calls)" = "/launch /login /create_character /sync_user_data /get_mission /end_mission /add_reward " ] ||
        fail "game server requests: $(calls)"
    # The claim names three neighbouring pockets (the won one and both neighbours, in pocket order) by the draw's
    # prizes: each with its item, count and kind.
    claimed=$(jq -c '[.select_pockets[] | [.pocket, .item_id, .item_count, .item_type]]' "$work/add_reward.jsonl")
    won=$(jq '.select_pockets[1].pocket' "$work/add_reward.jsonl")
    case "$won" in [0-9]) ;; *) fail "the claim: $claimed" ;; esac
    drawn=$(jq -c --argjson p "[$(((won + 9) % 10)), $won, $(((won + 1) % 10))]" \
        '[.[0].reward[] | select(.pocket as $x | $p | index($x)) | [.pocket, (.item_id | tonumber), .count, .type]]' \
        "$content/fixtures/roulette_rewards.json")
    [ "$claimed" = "$drawn" ] || fail "the claim's pockets (won $won): $claimed, the draw's: $drawn"

    # The tap stopped the ring (the stop button's own end comes after 10 s of steady spin), on the won pocket.
    stop=$(sed -n 's/^cResultRoulette: stopped after \([0-9.]*\) s of steady spin on pocket \([0-9]\) .*/\1 \2/p' "$work/run.out")
    awk -v s="${stop% *}" 'BEGIN {exit !(s != "" && s + 0 < 9)}' || fail "the stop: $stop"
    [ "${stop#* }" = "$won" ] || fail "the stop's pocket: $stop, the claim's: $won"

    # The gauge one moment into its fill, the selection with both neighbours' price (12 of the player's 30 gems), the
    # gotten prizes and the menu scene after it. While the gauge fills the ring's cards differ a little from run to run
    # (the capture meets them at slightly different moments): that frame is allowed 4%, the others the default 2%. The
    # won pocket is the stop's: the selection has a reference per won pocket.
    for shot in gauge selected gotten menu; do
        [ -f "$shots/$shot.png" ] || fail "no frame $shot"
        reference="$here/reference/road-$shot.png"
        [ $shot = selected ] && reference="$here/reference/road-$shot-$won.png"
        if [ "${ROULETTE_FLOW_UPDATE:-0}" = 1 ]; then
            mkdir -p "$here/reference" && cp "$shots/$shot.png" "$reference"
        fi
        [ -f "$reference" ] || fail "no reference $(basename "$reference") (ROULETTE_FLOW_UPDATE=1 writes it)"
        limit=2
        [ $shot = gauge ] && limit=4
        "$framecheck" "$shots/$shot.png" "$reference" $limit || fail "the frame $shot"
    done
    echo "roulette flow: the game started again after a mission left: the roulette's gauge, the tapped stop on pocket $won, two neighbours bought and claimed, back to the menu"
fi

if part refused; then
    # A fresh installation (no mission ever started there, no "1stLaunch") outside the forced prologue: the restart is
    # refused, so the roulette is not shown; the reward at the first stoppable pocket is claimed unseen and the game
    # goes on to the menus.
    scenario="refused restart"
    rm -rf "$home" && mkdir -p "$home"
    {
        new_player_login
        close_explanation 2600          # the menus' mission list opens on its explanation page (a new player's)
    } >"$work/input-refused.jsonl"
    start_interrupt_servers
    "$player" --headless --home="$home" --bundle="$bundle" --frames 2800 --input="$work/input-refused.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log" "$work/assets.jsonl"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    clean_run
    grep -q "^RouletteRestart: invalid$" "$work/run.out" || fail "the restart: $(grep RouletteRestart "$work/run.out")"
    [ "$(scenes)" = "QRT_Title QRT_MainMenu " ] || fail "the scenes: $(scenes)"
    [ "$(calls)" = "/launch /login /create_character /sync_user_data /get_mission /end_mission /add_reward " ] ||
        fail "game server requests: $(calls)"
    first=$(sed -n 's/^HitPockets: \([0-9]*\).*/\1/p' "$work/run.out" | head -n 1)
    [ -n "$first" ] || fail "no hit pockets logged"
    [ "$(jq -c '[.select_pockets[] | .pocket]' "$work/add_reward.jsonl")" = "[$first]" ] ||
        fail "the claim of the first stoppable pocket $first: $(cat "$work/add_reward.jsonl")"
    echo "roulette flow: a restart on a fresh installation claims pocket $first unseen and goes on to the menus"
fi

if part kept; then
    # The stop kept: the game is killed (no orderly end, so no write of the preferences at termination) once the ring
    # has stopped; the stop record must already be on disk. Started again, the roulette shows the same won pocket
    # without a spin, and the decide button claims it alone after its confirmation.
    scenario="kept stop"
    rm -rf "$home" && cp -r "$ride_home" "$home"
    {
        new_player_login
        tap 1720 300 300
        tap 1880 300 160
    } >"$work/input-killed.jsonl"
    start_interrupt_servers
    "$player" --headless --home="$home" --bundle="$bundle" --frames 6000 --input="$work/input-killed.jsonl" \
        >"$work/run.out" 2>&1 &
    first=$!
    # The kill waits on the ring's stop line in real time: up to five minutes, for a machine under heavy load (the road
    # itself runs on the frames' clock and does not move with it).
    for _ in $(seq 1 3000); do
        grep -q "^cResultRoulette: stopped" "$work/run.out" && break
        kill -0 $first 2>/dev/null || break
        sleep 0.1
    done
    sleep 0.3
    kill -9 $first 2>/dev/null
    wait $first 2>/dev/null
    stop_servers
    cp "$work/run.out" "$work/run-killed.out"
    kept=$(sed -n 's/^cResultRoulette: stopped after .* on pocket \([0-9]\) .*/\1/p' "$work/run.out")
    [ -n "$kept" ] || fail "the ring did not stop before the kill: $(tail -n 3 "$work/run.out" | tr '\n' '|')"
    # The confirmation answers the keys as every dialog does: Escape chooses again, Return decides.
    {
        new_player_login
        tap 1600 477 275                # decide
        capture 1650 confirm
        key 1660 escape                 # choose again
        tap 1700 477 275                # decide
        key 1760 return                 # the confirmation's Decide
        tap 2500 300 160                # close the gotten list
        close_explanation 3400          # the menus' mission list opens on its explanation page (a new player's)
    } >"$work/input-kept.jsonl"
    start_interrupt_servers
    "$player" --headless --home="$home" --bundle="$bundle" --frames 3500 --input="$work/input-kept.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log" "$work/assets.jsonl"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    clean_run
    grep -q "^RouletteRestart: valid$" "$work/run.out" || fail "the restart: $(grep RouletteRestart "$work/run.out")"
    grep -q "^cResultRoulette: stopped" "$work/run.out" && fail "the restart spun the ring again"
    [ "$(scenes)" = "QRT_Title Roulette QRT_MainMenu " ] || fail "the scenes: $(scenes)"
    [ "$(calls)" = "/launch /login /create_character /sync_user_data /get_mission /end_mission /add_reward " ] ||
        fail "game server requests: $(calls)"
    [ "$(jq -c '[.select_pockets[] | .pocket]' "$work/add_reward.jsonl")" = "[$kept]" ] ||
        fail "the claim after the kept stop on pocket $kept: $(cat "$work/add_reward.jsonl")"
    # The confirmation of the won pocket alone, its question inside its frame (on the won pocket's own selection).
    [ -f "$shots/confirm.png" ] || fail "no frame confirm"
    reference="$here/reference/road-confirm-$kept.png"
    if [ "${ROULETTE_FLOW_UPDATE:-0}" = 1 ]; then
        mkdir -p "$here/reference" && cp "$shots/confirm.png" "$reference"
    fi
    [ -f "$reference" ] || fail "no reference $(basename "$reference") (ROULETTE_FLOW_UPDATE=1 writes it)"
    "$framecheck" "$shots/confirm.png" "$reference" 2 || fail "the frame confirm"
    echo "roulette flow: a stop kept over a kill shown again (pocket $kept), chosen again by Escape and claimed alone by Return"
fi
