#!/bin/sh
# What goes wrong shows: the player program on the built world, headless, with a dead game server, a corrupt bundle
# and a malformed settings file. Each gives its line in the engine log and an alert that is drawn over the frame
# within a few seconds (a captured frame is checked for the overlay) and answered from the input file.
#   WorldAlertsTest.sh <player> <contentbuilder> <assetserver> <gameserver> <alert_frame_check> <content> <work>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
scenario="content"
fail_logs="$work/run.out $work/assets.jsonl"
. "$(dirname "$0")/../../support/WorldRun.sh"
build_world "$builder" "$content"

# The headless clock does not wait for the network (downloads take real time while frames take none), so the
# alert is looked at late enough for a slow machine: at frame 1000, tapped at 1100, looked at again at 1160.
cat >"$work/input.jsonl" <<JSON
{"frame": 1000, "type": "capture", "path": "$work/alert.png"}
{"frame": 1100, "type": "alert", "button": 0}
{"frame": 1160, "type": "capture", "path": "$work/after.png"}
JSON

# One run. SETTINGS: "good" (both servers, the game server GAME_URL), or the literal text of the settings file.
run_player() {
    home="$work/home-$1"
    rm -rf "$home" "$work/alert.png" "$work/after.png" && mkdir -p "$home"
    assets_url=$(start_server assets "$assetserver" --manifest "$server" --log "$work/assets.jsonl" $ASSETS) ||
        fail "the asset server did not start"
    if [ "$SETTINGS" = good ]; then
        urls=""
        for index in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do urls="$urls\"$assets_url\","; done
        cat >"$home/servers.json" <<JSON
{"assetServers": [${urls%,}], "gameServer": "$GAME_URL",
 "preferences": {"key9": 0, "key13": 0, "key14": 0, "ket6": 0}}
JSON
    else
        printf '%s' "$SETTINGS" >"$home/servers.json"
    fi
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$FRAMES" --input="$work/input.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    [ $status -eq 0 ] || fail "the player ended with status $status"
}
alert_shown_and_answered() {
    grep -q '^Alert: ' "$work/run.out" || fail "no alert in the log"
    [ -f "$work/alert.png" ] || fail "no frame captured"
    "$framecheck" "$work/alert.png" >>"$work/frames.out" || fail "the alert is not drawn: $(tail -n 1 "$work/frames.out")"
    grep -q 'answered with button 0' "$work/run.out" || fail "the input file did not answer the alert"
    grep -q "no alert with button" "$work/run.out" && fail "no alert was open at the tap"
    return 0
}

scenario="dead game server"
ASSETS="--strict" SETTINGS=good GAME_URL="http://127.0.0.1:1/api" FRAMES=2400
run_player dead
grep -q '\[HttpClient\] .*/launch failed: ' "$work/run.out" || fail "no line for the failed launch"
alert_shown_and_answered

scenario="corrupt bundle"
# Twice: a stream that fails while it is written to the cache is fetched once more at once, kept in memory.
game_url=$(start_server game "$gameserver" --manifest "$server") || fail "the game server did not start"
ASSETS="--strict --fault $(manifest_field Param md5)=corrupt-headerx2" SETTINGS=good GAME_URL="$game_url" FRAMES=4200
run_player corrupt
grep -q '\[cWWW-err\].*(Param)' "$work/run.out" || fail "no line for the corrupt bundle"
alert_shown_and_answered
# The retry fetched it whole, and the start-up went on.
grep -q "mbGameManager: ready at" "$work/run.out" || fail "the start-up did not end after the retry"
"$framecheck" "$work/after.png" absent >>"$work/frames.out" || fail "the alert stayed drawn after its answer"

scenario="malformed settings file"
ASSETS="--strict" SETTINGS='{"assetServers": [' FRAMES=2400
run_player settings
grep -q 'The server settings .*servers.json are ignored: ' "$work/run.out" || fail "no line for the settings file"
# With the file ignored no server is known: the first call out (the launch, or a download) fails and says so.
grep -q '\[cWWW-err\]\|\[HttpClient\] .* failed: ' "$work/run.out" || fail "no line for the call that had no server"
alert_shown_and_answered

echo "world alerts: every fault was told and shown"
