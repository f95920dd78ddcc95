#!/bin/sh
# The player program boots the game on the built world, as a user runs it: headless, against the asset server
# (strict), a second asset server at the store-review index and the test game server, all on loopback and chosen by
# the player's settings file. What happened is read from the servers' request logs and the player's engine log.
#   PlayerBootTest.sh <player> <contentbuilder> <assetserver> <gameserver> <content folder> <work folder>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
content=$5
work=$6
scenario="content"
fail_logs="$work/run.out $work/assets.jsonl $work/review.jsonl $work/game.log"
. "$(dirname "$0")/../../support/WorldRun.sh"

build_world "$builder" "$content"

# The served file name and the ten-digit version query of a bundle, from the manifest the builder wrote.
target() {
    printf '/iOS/%s?%010d' "$(manifest_field "$1" md5)" $(($(manifest_field "$1" version) + ${2:-0}))
}
for name in version Localization Param Resident Bgm_title; do
    [ -n "$(manifest_field $name md5)" ] || fail "the manifest has no bundle $name"
done
[ "$(target Resident)" = "/iOS/b70432970d92c2d4ff8abaa6624e1ef7?0000000001" ] || fail "resident target $(target Resident)"

# One run of the player against fresh servers. Variables: ASSETS (asset-server options), GAME (game-server
# options), NETWORK_OFF (0 or 1), HOME_DIR (the player's home: its preferences and download cache), FRAMES, INPUT
# (an input script or empty), EXTRA (more player options).
run_player() {
    rm -f "$work/assets.jsonl" "$work/review.jsonl" "$work/game.log"
    assets_url=$(start_server assets "$assetserver" --manifest "$server" --log "$work/assets.jsonl" $ASSETS) ||
        fail "the asset server did not start"
    review_url=$(start_server review "$assetserver" --manifest "$server" --strict --log "$work/review.jsonl") ||
        fail "the review server did not start"
    game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log" $GAME) ||
        fail "the game server did not start"
    mkdir -p "$HOME_DIR"
    urls=""
    for index in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do
        if [ $index -eq 12 ]; then urls="$urls\"$review_url\","; else urls="$urls\"$assets_url\","; fi
    done
    cat >"$HOME_DIR/servers.json" <<JSON
{"assetServers": [${urls%,}], "gameServer": "$game_url",
 "preferences": {"key9": 0, "key13": 0, "key14": 0, "ket6": $NETWORK_OFF}}
JSON
    set -- --headless --home="$HOME_DIR" --bundle="$bundle" --frames "$FRAMES"
    [ -n "$INPUT" ] && set -- "$@" --input="$INPUT"
    "$player" "$@" ${EXTRA:-} >"$work/run.out" 2>&1
    status=$?
    stop_servers
    [ $status -eq 0 ] || fail "the player ended with status $status"
    touch "$work/assets.jsonl" "$work/review.jsonl" "$work/game.log"
}
# The request targets of an asset-server log, in order.
targets() { sed -n 's/.*"path":"\([^"]*\)".*/\1/p' "$1"; }
# The start-up requests: the version bundle first, then the other three in any order (they download together).
startup_targets() {
    targets "$1" | head -n 1
    targets "$1" | sed -n '2,4p' | sort
    targets "$1" | sed -n '5,$p'
}
expected_startup() {
    target version
    echo
    for name in Localization Param Resident; do target $name; echo; done | sort
    # The title scene plays its music, from its own bundle.
    target Bgm_title
}
count_launches() { grep -c '^/launch ' "$work/game.log"; }
reached_title() {
    grep -q "mbGameManager: level QRT_Title loaded" "$work/run.out" || fail "the title scene was not loaded"
    grep -q "mbGameManager: ready at" "$work/run.out" || fail "the start-up sequence did not end ready"
    # The built world holds the game's tables (music, voice, access tables): none is reported missing.
    grep -q "ASSERT:no " "$work/run.out" && fail "$(grep "ASSERT:no " "$work/run.out" | head -n 1)"
    return 0
}

ASSETS="--strict" GAME="" NETWORK_OFF=0 FRAMES=1800 INPUT=""

# Four groups of runs that share nothing (each has homes of its own), one ctest entry each (TAVRO_TEST_PART): the
# first boot with the two boots after it on its home, the store review and the network off, the failed downloads,
# the failed launch.

if part boot; then
    scenario="first boot"
    HOME_DIR="$work/home"
    # A frame of the caution screen, captured: the game starts in landscape at the phone's full resolution.
    printf '{"frame": 40, "type": "capture", "path": "%s"}\n' "$work/caution.png" >"$work/capture.jsonl"
    INPUT="$work/capture.jsonl"
    run_player
    INPUT=""
    reached_title
    [ "$(od -An -tx1 -j16 -N8 "$work/caution.png" | tr -d ' \n')" = "0000047000000280" ] ||
        fail "the caution frame is not 1136x640: $(od -An -tx1 -j16 -N8 "$work/caution.png")"
    [ "$(startup_targets "$work/assets.jsonl")" = "$(expected_startup)" ] ||
        fail "requests: $(targets "$work/assets.jsonl" | tr '\n' ' ')"
    grep -v '"status":200' "$work/assets.jsonl" | grep -q . && fail "a start-up request failed"
    [ -s "$work/review.jsonl" ] && fail "the review server was asked"
    [ "$(cat "$work/game.log")" = "/launch http=200 result=0" ] ||
        fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"
    # The caution image stays for its fade-in, two seconds and its fade-out: at least 2.25 s of game time.
    shown=$(sed -n 's/^mbEntryMain: caution shown at //p' "$work/run.out")
    removed=$(sed -n 's/^mbEntryMain: caution removed at //p' "$work/run.out")
    [ -n "$shown" ] && [ -n "$removed" ] || fail "no caution image"
    awk -v a="$shown" -v b="$removed" 'BEGIN { exit !(b - a >= 2.25) }' || fail "caution from $shown to $removed"
    # The title follows the caution image.
    title=$(sed -n 's/^mbGameManager: level QRT_Title loaded at //p' "$work/run.out")
    awk -v a="$removed" -v b="$title" 'BEGIN { exit !(b >= a) }' || fail "title at $title before the caution left"
    grep -q "Exception" "$work/run.out" && fail "a script exception"

    # The second boot captures three frames (the caution, the title coming up, the title). A headless run draws the
    # screen of captured frames only: a third boot on the same home, drawing every frame, captures the same bytes.
    scenario="second boot"
    : >"$work/frames.jsonl"
    for f in 40 600 1700; do
        printf '{"frame": %d, "type": "capture", "path": "%s"}\n' $f "$work/skip-$f.png" >>"$work/frames.jsonl"
    done
    INPUT="$work/frames.jsonl"
    run_player
    INPUT=""
    reached_title
    [ -s "$work/assets.jsonl" ] && fail "the second run downloaded: $(targets "$work/assets.jsonl" | tr '\n' ' ')"
    [ "$(count_launches)" -eq 1 ] || fail "launches: $(count_launches)"
    grep -q "every frame is drawn from now on" "$work/run.out" && fail "the screen was read on a frame not drawn"

    scenario="drawing every frame"
    sed 's/skip-/full-/' "$work/frames.jsonl" >"$work/frames-full.jsonl"
    INPUT="$work/frames-full.jsonl" EXTRA="--draw-every-frame" FRAMES=1710
    run_player
    INPUT="" EXTRA="" FRAMES=1800
    reached_title
    for f in 40 600 1700; do
        [ -s "$work/full-$f.png" ] || fail "frame $f was not captured"
        cmp -s "$work/skip-$f.png" "$work/full-$f.png" || fail "frame $f differs when every frame is drawn"
    done

    scenario="raised version"
    ASSETS="" GAME="--raise Param"
    run_player
    reached_title
    [ "$(targets "$work/assets.jsonl")" = "$(target Param 1)" ] ||
        fail "requests: $(targets "$work/assets.jsonl" | tr '\n' ' ')"
    ASSETS="--strict" GAME=""
fi

if part review; then
    scenario="store review"
    HOME_DIR="$work/home-review" GAME="--apple-judging"
    run_player
    reached_title
    [ -s "$work/assets.jsonl" ] && fail "the production server was asked after the launch"
    [ "$(startup_targets "$work/review.jsonl")" = "$(expected_startup)" ] ||
        fail "review requests: $(targets "$work/review.jsonl" | tr '\n' ' ')"
    GAME=""

    scenario="network off"
    HOME_DIR="$work/home-offline" NETWORK_OFF=1
    run_player
    reached_title
    [ -s "$work/game.log" ] && fail "a request reached the game server: $(tr '\n' ' ' <"$work/game.log")"
    NETWORK_OFF=0
fi

# Two bundles fail: one alert collects both; its button, tapped by the input script once both have failed, retries
# both and the start-up completes.
# The tap comes late enough for the failures to have happened however slowly the machine runs the frames.
printf '{"frame": 1200, "type": "alert", "button": 0}\n' >"$work/tap.jsonl"
# An alert was open at the tap, and the start-up ended only after it (frame 1200: 20 s of game time).
ready_after_tap() {
    grep -q "no alert with button" "$work/run.out" && fail "no alert was open at the tap"
    ready=$(sed -n 's/^mbGameManager: ready at //p' "$work/run.out")
    awk -v t="$ready" 'BEGIN { exit !(t >= 19.99) }' || fail "ready at $ready, before the tap"
}
fault_run() {
    HOME_DIR="$work/home-$1" INPUT="$work/tap.jsonl" FRAMES=3600
    ASSETS="--strict --fault $(manifest_field "$2" md5)=$3 --fault $(manifest_field "$4" md5)=$5"
    run_player
    reached_title
    ready_after_tap
    for name in "$2" "$4"; do
        last=$(grep "\"name\":\"$(manifest_field "$name" md5)\"" "$work/assets.jsonl" | tail -n 1)
        echo "$last" | grep -q '"status":200,' || fail "$name was not fetched again"
        echo "$last" | grep -q '"fault":""' || fail "$name's last answer was faulty"
    done
    good=$(grep -c '"status":200,.*"fault":""' "$work/assets.jsonl")
    [ "$good" -eq 5 ] || fail "$good good answers (the start-up's four and the title's music)"
    ASSETS="--strict" INPUT="" FRAMES=1800
}
if part faults; then
    scenario="not found and truncated"
    fault_run notfound Param 404 Resident truncate:40
    scenario="corrupt and not found"
    fault_run corrupt Localization corrupt-headerx2 Resident 404
fi

if part launch; then
    # A failed launch goes to the common error; its button sends the launch again.
    scenario="failed launch"
    HOME_DIR="$work/home-launch" GAME="--fail-launch 1" INPUT="$work/tap.jsonl" FRAMES=3600
    run_player
    reached_title
    [ "$(count_launches)" -eq 2 ] || fail "launches: $(count_launches)"
    ready_after_tap
fi

echo "player boot: all runs behaved"
