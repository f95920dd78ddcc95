#!/bin/sh
# The player started with a home folder named relative to its working folder, twice, against the asset server and the
# test game server on loopback: the first run downloads the start-up bundles into the home's download cache, the
# second finds them there and downloads nothing (the asset server's request log stays empty).
#   RelativeHomeTest.sh <player> <contentbuilder> <assetserver> <gameserver> <content folder> <work folder>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$5
work=$6
scenario="content"
fail_logs="$work/run.out $work/assets.jsonl $work/game.log"
. "$(dirname "$0")/../support/WorldRun.sh"
build_world "$builder" "$content"

run_player() {
    rm -f "$work/assets.jsonl" "$work/game.log"
    assets_url=$(start_server assets "$assetserver" --manifest "$work/world/server" --strict \
        --log "$work/assets.jsonl") || fail "the asset server did not start"
    game_url=$(start_server game "$gameserver" --manifest "$work/world/server" --log "$work/game.log") ||
        fail "the game server did not start"
    mkdir -p "$work/home"
    write_server_settings "$work/home"
    # The working folder is the test's folder; the home is named relative to it.
    (cd "$work" && "$player" --headless --home=home --bundle="$work/bundle" --frames 1800) >"$work/run.out" 2>&1
    status=$?
    # A stopped server logs the requests still in service before it ends: the logs are whole after this.
    stop_servers
    [ $status -eq 0 ] || fail "the player ended with status $status"
    grep -q "mbGameManager: ready at" "$work/run.out" || fail "the start-up sequence did not end ready"
    touch "$work/assets.jsonl"
}

scenario="first run"
run_player
[ "$(grep -c '"status":200' "$work/assets.jsonl")" -eq 5 ] ||
    fail "not the four start-up bundles and the title's music, once each"
[ -d "$work/home/Library/TavroCache" ] || fail "no download cache in the relative home"
[ -d "$work/bundle/Data/home" ] && fail "the home was made inside the data folder"

scenario="second run"
run_player
[ -s "$work/assets.jsonl" ] && fail "the second run downloaded: $(tr '\n' ' ' <"$work/assets.jsonl")"
grep -q '^/launch ' "$work/game.log" || fail "the game server was not asked for the versions"

echo "relative home: the second run downloaded nothing"
