# Shared pieces of the tests that run the player program on a built world against servers on loopback (sourced by
# PlayerBootTest.sh, WorldAlertsTest.sh, RelativeHomeTest.sh, the chase and road tests). The sourcing script sets
# `work` (its own folder, emptied here), `scenario` (named in failures) and `fail_logs` (files whose tails a failure
# prints).

rm -rf "$work" && mkdir -p "$work"

# Stops every server started by start_server (their pid files) and waits for them: a server finishes the requests in
# service and writes their lines before it ends, so the logs are whole once this returns.
stop_servers() {
    for pidfile in "$work"/*.pid; do
        [ -f "$pidfile" ] || continue
        kill "$(cat "$pidfile")" 2>/dev/null
        rm -f "$pidfile"
    done
    wait 2>/dev/null
}
trap stop_servers EXIT

fail() {
    echo "FAIL ($scenario): $*"
    for f in $fail_logs; do
        [ -f "$f" ] && { echo "--- $f"; tail -n 60 "$f"; }
    done
    exit 1
}

# Builds CONTENT with BUILDER into $work/world and copies the player's data folder to $work/bundle/Data; sets
# `server` (the asset server's manifest folder) and `bundle`.
# Under ctest the game's own content is built once per test run (the BuiltWorld fixture, TAVRO_TEST_WORLD, from
# TAVRO_TEST_CONTENT): $work/world is then a link to that world, which the tests only read.
# A test of several independent runs is registered once per run so that ctest can spread them: TAVRO_TEST_PART names
# the run this entry plays (unset: every run). Each run's block is wrapped as `if part NAME; then ... fi`.
part() { [ -z "${TAVRO_TEST_PART:-}" ] || [ "$TAVRO_TEST_PART" = "$1" ]; }

build_world() {
    if [ -n "${TAVRO_TEST_WORLD:-}" ] && [ -d "$2" ] &&
        [ "$(cd "$2" && pwd -P)" = "$(cd "${TAVRO_TEST_CONTENT:-/nonexistent}" 2>/dev/null && pwd -P)" ]; then
        [ -f "$TAVRO_TEST_WORLD/server/manifest.json" ] || fail "the shared world $TAVRO_TEST_WORLD is not built"
        ln -s "$TAVRO_TEST_WORLD" "$work/world" || fail "linking the shared world"
    else
        "$1" "$2" "$work/world" >"$work/build.out" 2>&1 || { cat "$work/build.out"; fail "the content build"; }
    fi
    server="$work/world/server"
    bundle="$work/bundle"
    # The player only reads its bundle, so the test's copy shares the world's files (hard links: about 20 MB less
    # per test run); a file system without them gets a plain copy.
    mkdir -p "$bundle" &&
        { cp -rl "$work/world/player/Data" "$bundle/Data" 2>/dev/null ||
            { rm -rf "$bundle/Data" && cp -r "$work/world/player/Data" "$bundle/Data"; }; } ||
        fail "copying the world's player data"
}

# The session the world tests' drivers sign in with (never printed by them).
session_id=0123456789abcdef0123456789abcdef
session_key=fedcba9876543210

# Starts the asset server (strict, logging to $work/assets.jsonl, with the options in `world_asset_args` when set,
# such as its faults) and the game server (logging to $work/game.log) on the built world, and writes
# HOME/servers.json naming them, with the boot's debug keys off. With PREFERENCES (a JSON member list beginning with a
# comma, or empty) the game server knows the drivers' session and the settings carry it and the preferences; without,
# the game's own login makes a session.
#   start_world_servers HOME [PREFERENCES]
start_world_servers() {
    rm -f "$work/game.log" "$work/assets.jsonl"
    assets_url=$(start_server assets "$assetserver" --manifest "$server" --strict --log "$work/assets.jsonl" \
        ${world_asset_args:-}) ||
        fail "the asset server did not start"
    if [ $# -ge 2 ]; then
        game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log" ${world_server_args:-} \
            --session "$session_id:$session_key") || fail "the game server did not start"
        preferences=", \"chase_session_id\": \"$session_id\", \"chase_shared_key\": \"$session_key\"$2"
    else
        game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log" ${world_server_args:-}) ||
            fail "the game server did not start"
        preferences=""
    fi
    write_server_settings "$1" "$preferences"
}

# The player's server settings in HOME: every asset server slot on $assets_url, the game server $game_url, the
# preferences every world run starts with and PREFERENCES (a member list beginning with a comma, or empty).
#   write_server_settings HOME [PREFERENCES]
write_server_settings() {
    urls=""
    for index in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do urls="$urls\"$assets_url\","; done
    cat >"$1/servers.json" <<JSON
{"assetServers": [${urls%,}], "gameServer": "$game_url",
 "preferences": {"key9": 0, "key13": 0, "key14": 0, "ket6": 0${2:-}}}
JSON
}

# A field of a bundle's entry in the manifest the builder wrote (NAME FIELD).
manifest_field() {
    tr '{' '\n' <"$server/manifest.json" | grep "\"name\": *\"$1\"" | sed -n "s/.*\"$2\": *\"\{0,1\}\([^,\"}]*\).*/\1/p"
}

# Starts a server (NAME, then its command line) and answers its base URL from its first line.
start_server() {
    name=$1
    shift
    # Removed first: the server truncates it only once it runs, and the loop below must not read the last run's.
    rm -f "$work/$name.out"
    "$@" >"$work/$name.out" 2>"$work/$name.err" &
    echo $! >"$work/$name.pid"
    # Polled often: a server is up within some tens of milliseconds, and every world run starts two (up to 10 s).
    i=0
    while [ $i -lt 1000 ]; do
        url=$(sed -n 's/^listening on //p' "$work/$name.out" 2>/dev/null | head -n 1)
        [ -n "$url" ] && { echo "$url"; return 0; }
        sleep 0.01
        i=$((i + 1))
    done
    return 1
}

# Lines of the player's input file, in points (half the pixels) of the 1136 x 640 landscape screen, the design's
# 960 x 640 centred; `capture` writes into $shots.
tap() { # FRAME X Y
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": %d}\n' "$1" "$2" "$3"
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": %d}\n' $(($1 + 2)) "$2" "$3"
}
# Pressed, moved over ten frames, held for five, released: far enough to scroll a list to its end.
drag() { # FRAME X0 Y0 X1 Y1
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": %d}\n' "$1" "$2" "$3"
    i=1
    while [ $i -le 10 ]; do
        printf '{"frame": %d, "type": "touch", "phase": "moved", "x": %d, "y": %d}\n' $(($1 + i)) \
            $(($2 + ($4 - $2) * i / 10)) $(($3 + ($5 - $3) * i / 10))
        i=$((i + 1))
    done
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": %d}\n' $(($1 + 16)) "$4" "$5"
}
# Wheel steps toward the user (down a list), one every three frames, over a point: what a mouse wheel sends.
wheel() { # FRAME X Y STEPS
    i=0
    while [ $i -lt "$4" ]; do
        printf '{"frame": %d, "type": "scroll", "x": %d, "y": %d, "dy": -1}\n' $(($1 + 3 * i)) "$2" "$3"
        i=$((i + 1))
    done
}
capture() { printf '{"frame": %d, "type": "capture", "path": "%s/%s.png"}\n' "$1" "$shots" "$2"; }
# One shot of $shots held against its reference in $here/reference within LIMIT (the frame check's measure; empty:
# its default); with the test's update switch (the variable named SWITCH) at 1 the shot becomes the reference first.
frame_matches() { # SWITCH LIMIT SHOT [REFERENCE]
    local reference="$here/reference/${4:-$3}.png" update
    [ -f "$shots/$3.png" ] || fail "no frame $3"
    eval "update=\${$1:-0}"
    if [ "$update" = 1 ]; then
        cp "$shots/$3.png" "$reference"
    fi
    # shellcheck disable=SC2086 # an empty limit is the check's default
    "$framecheck" "$shots/$3.png" "$reference" $2 || fail "the frame $3"
}

# The taps of a new player's login on the title (tap layer, name, decide, no tutorial, skip it), up to frame 1202.
new_player_login() {
    tap 420 284 160                 # the title's tap layer
    tap 900 284 150                 # the name field
    printf '{"frame": 930, "type": "text", "text": "ABCDEFGHIJKL"}\n'
    printf '{"frame": 940, "type": "keyboard", "action": "done"}\n'
    tap 980 339 205                 # decide
    tap 1100 339 220                # tutorial? no
    tap 1200 229 220                # skip it? yes
}

# A menu's explanation page, shown on a new player's first visit to the roulette, the customisation hub, the mission
# list, the shop and the others screen, closed by a tap on its tap hint (bottom right, beside the menu bar, where
# no screen has a button): the screen under it comes up once it is closed.
close_explanation() { tap "$1" 524 290; } # FRAME

# The story chat's skip button (top right): the chat closes without its lines and the scene it was started for
# follows.
skip_chat() { tap "$1" 529 24; } # FRAME

# The road from the home screen (after new_player_login) into a mission, up to Ride out at frame 4452: the bar's
# mission button, the list's explanation page closed, the normal tab, the chapter (the chapters come largest id first:
# the sixth chapter is the first row, the convoy chapter 5 the second and the fourth the third; the first is the last
# row, the second the row above it and the third the row above that once the list is dragged to its end), the mission
# (its missions come largest id first: 1 to 3 on the list scrolled to its end, 4 and 5 at its top; the convoy chapter's
# second at the top and its first below it), Ready, the free supporter, Ride out. Harbour 1 opens with its story chat
# (from frame 4662), whose skip button is pressed while its backdrop slides in: its chase comes up on frame 4805.
#   mission_road 1|2|3|4|5 [CHAPTER: 1 (default) to 5]
mission_road() {
    tap 2350 256 300
    close_explanation 2500
    tap 2600 284 75
    case ${2:-1} in
    1) drag 2800 284 220 284 40 && tap 3000 284 246 ;;
    2) drag 2800 284 220 284 40 && tap 3000 284 192 ;;
    3) drag 2800 284 220 284 40 && tap 3000 284 140 ;;
    4) tap 3000 284 217 ;;
    5) tap 3000 284 160 ;;
    esac
    case ${2:-1}:$1 in
    5:1) tap 3500 284 158 ;;
    5:2) tap 3500 284 106 ;;
    *:1) drag 3300 284 220 284 40 && tap 3500 284 246 ;;
    *:2) drag 3300 284 220 284 40 && tap 3500 284 192 ;;
    *:3) drag 3300 284 220 284 40 && tap 3500 284 140 ;;
    *:4) tap 3500 284 166 ;;
    *:5) tap 3500 284 114 ;;
    esac
    tap 3850 434 230
    tap 4200 184 85
    tap 4450 444 235
    [ "${2:-1}:$1" != 1:1 ] || skip_chat 4731
}

# The road from the home screen into a mission of the boss-defeat event, up to Ride out at frame 3902: the home
# screen's first banner (the event), its missions button, the event mission (10 is the first row, 9 the second), its
# mission (the second is the first row, the first the second), Ready, the free supporter, Ride out.
#   event_road 9|10 1|2
event_road() {
    tap 2350 179 100
    tap 2600 359 247
    if [ "$1" = 10 ]; then tap 2850 284 141; else tap 2850 284 193; fi
    if [ "$2" = 2 ]; then tap 3100 284 141; else tap 3100 284 193; fi
    tap 3350 434 230
    tap 3650 184 85
    tap 3900 444 235
}

# The chase's own touches (points of the landscape screen): a touch held still on the left or right of the road
# steers that way while it is held; a swipe up jumps, a swipe down slides; a short tap beside the rider strikes with
# the sword on that side. Tilting the device (a "motion" line's attitude) steers when the player's tilt option is on.
chase_hold() { # FRAME X FRAMES
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": 250}\n' "$1" "$2"
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": 250}\n' $(($1 + $3)) "$2"
}
chase_left() { chase_hold "$1" 60 "${2:-40}"; }   # FRAME [FRAMES]
chase_right() { chase_hold "$1" 508 "${2:-40}"; } # FRAME [FRAMES]
chase_jump() { # FRAME
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": 284, "y": 240}\n' "$1"
    printf '{"frame": %d, "type": "touch", "phase": "moved", "x": 284, "y": 200}\n' $(($1 + 1))
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": 284, "y": 160}\n' $(($1 + 2))
}
chase_slide() { # FRAME
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": 284, "y": 150}\n' "$1"
    printf '{"frame": %d, "type": "touch", "phase": "moved", "x": 284, "y": 200}\n' $(($1 + 1))
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": 284, "y": 250}\n' $(($1 + 2))
}
chase_strike() { # FRAME left|right
    if [ "$2" = left ]; then x=200; else x=368; fi
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": 200}\n' "$1" $x
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": 200}\n' $(($1 + 2)) $x
}
# A person's mouse click beside the rider: pressed and released FRAMES later (12: 0.2 s), a tap that strikes.
chase_click() { # FRAME left|right FRAMES
    if [ "$2" = left ]; then x=200; else x=368; fi
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": 200}\n' "$1" $x
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": 200}\n' $(($1 + $3)) $x
}
# A key pressed and released two frames later (an engine key name: "escape" is the device's back key).
key() { # FRAME NAME
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' "$1" "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $(($1 + 2)) "$2"
}
chase_tilt() { # FRAME FRAMES: rolled 20 degrees to the right for FRAMES, then level
    printf '{"frame": %d, "type": "motion", "attitude": [0.173648, 0, 0, 0.984808]}\n' "$1"
    printf '{"frame": %d, "type": "motion", "attitude": [0, 0, 0, 1]}\n' $(($1 + $2))
}
# A round of the chase's moves every 120 frames from FRAME to LAST: left, a strike to the left, right, a strike to
# the right, a jump, a slide.
chase_moves() { # FRAME LAST
    f=$1
    while [ "$f" -le "$2" ]; do
        chase_left "$f" 30
        chase_strike $((f + 34)) left
        chase_right $((f + 44)) 50
        chase_strike $((f + 98)) right
        chase_jump $((f + 104))
        chase_slide $((f + 112))
        f=$((f + 120))
    done
}

# Every label of the captured screens keeps its text inside its own box and the widget it sits on, and off the
# other labels' texts: the player names each one that does not ("UILayout: ...") on the frames it captures.
# EXPECTED (an extended regular expression) lets through the lines a run knows of.
#   layout_clean [EXPECTED]
# The mission page's clear conditions (the test game server's rows, $content/fixtures/mission_chapters.json, or
# FIXTURE.json there: mission_events for an event's missions) say what the ride in $work/run.out asks: a condition of
# the goal's kind (clear time 3, enemy 0 or sweep 5, boss 1, escort 2, range 4), the stage's time limit as the clear
# time of a goal that has one, the goal line's distance as an arrival's range.
#   outline_is_the_ride MISSION_ID GOAL [FIXTURE]
outline_is_the_ride() {
    said=$(python3 -c 'import json, sys
row = next(r for r in json.load(open(sys.argv[1])) if r["id"] == int(sys.argv[2]))
print(" ".join("%d:%d" % (c["type"], c["need_value"]) for c in row["clear_condition"]))' \
        "$content/fixtures/${3:-mission_chapters}.json" "$1")
    race=$(grep -m1 '^cMakeMap: race starts' "$work/run.out")
    limit=$(echo "$race" | sed -n 's/.*, time limit \([0-9]*\) s$/\1/p')
    line=$(echo "$race" | sed -n 's/.*, goal line \([0-9]*\) m ahead,.*/\1/p')
    case $2 in
    TIMELIMIT) want="3:$limit" ;;
    ENEMY) want="[05]:[0-9]* 3:$limit" ;;
    BOSS) want="1:0 3:$limit" ;;
    CONVOY) want="2:0" ;;
    ARRIVAL) want="4:$line" ;;
    esac
    echo "$said" | grep -qx "$want" || fail "mission $1's page says \"$said\", its ride \"$race\""
}

layout_clean() {
    bad=$(grep '^UILayout: ' "$work/run.out" | grep -v -E "${1:-^$}" | sort -u)
    [ -z "$bad" ] || fail "texts out of their boxes: $(echo "$bad" | head -n 5 | tr '\n' '|')"
    return 0
}

# What every clean run of the player holds ($work/run.out, $work/game.log, $work/assets.jsonl): every game server call
# answered, no asset refused, no script exception, and no line of missing content or of a broken stage ("no prefab",
# "ASSERT:no", a missing text key or menu, an HTTP 404, a course part not found, an entry short of its target values,
# an effect that entered nothing). EXPECTED (an extended regular expression) lets through the lines a run expects.
#   clean_run [EXPECTED]
clean_run() {
    grep -v ' http=200 result=0$' "$work/game.log" | grep -q . &&
        fail "a refused call: $(grep -v ' http=200 result=0$' "$work/game.log")"
    bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|^(Map\.m[0-9]+|Road) is not found\.|needs [0-9]+ target values|nothing entered" \
        "$work/run.out" | grep -v -x -E "${1:-}")
    [ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"
    grep -q '"status":404' "$work/assets.jsonl" && fail "a 404: $(grep -m1 '"status":404' "$work/assets.jsonl")"
    grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
        fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"
    explanations_closed
}

# Every explanation page the run showed was closed again: a page left up holds its screen back (the screen under it
# waits for it), so a road that meets one gives the tap that closes it (close_explanation).
explanations_closed() {
    shown=$(sed -n 's/^UI_Tutorial: the explanation page of \(.*\) shown$/\1/p' "$work/run.out" | tr '\n' ' ')
    [ "$shown" = "$(pages_closed)" ] || fail "explanation pages shown: $shown; closed: $(pages_closed)"
    return 0
}
# The menus whose explanation page the run closed, in order.
pages_closed() { sed -n 's/^UI_Tutorial: the explanation page of \(.*\) closed$/\1/p' "$work/run.out" | tr '\n' ' '; }
