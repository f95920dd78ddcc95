#!/usr/bin/env bash
# Runs the game against the test world: builds the content (content/ -> <build>/world; see world_stamp below for when
# it is built again), starts the local asset server and the test game server on loopback (ports chosen by the
# system; the game server's data from content/fixtures),
# writes the player's server settings file into a home folder of its own (every server index pointing at the local
# asset server, preference keys preset so bundles are downloaded), and starts the player. When the player ends, both
# servers' request logs are printed and the servers stop. In a window the servers live as long as the run (however
# long a person plays; they stop with it even if it is killed), and the player's home and the test game server's
# player are kept between runs, so a person goes on where the last run ended; --fresh starts a new player instead.
# Headless runs stop their servers after an hour and always start from a fresh home and a fresh server.
# A failed build, content build or server start stops the run with its message; a server that dies while the player
# runs stops the player and the run the same way.
# Arguments go to the player but --fresh and --help (this text, then the player's options). Without a display server it runs headless and, unless an input file is given (--input=
# FILE or TAVRO_INPUT), plays
# the playthrough road a (scripts/playthrough.sh) from a fresh home: one frame per screen is left as
# <build>/player-frames/NN-<screen>.png with <build>/player-frames/index.html showing them in order, and a line per
# screen is printed as it is captured. Headless runs end at the road's end (or at --frames N, clock frames) and leave
# their last frame as <build>/player-frame.png (unless --capture names another file).
# TAVRO_BUILD_DIR picks the build folder (default: build), TAVRO_JOBS the number of compile jobs (default: the number
# of cores) and TAVRO_CMAKE_ARGS adds configure options, as for scripts/test.sh. TAVRO_PREBUILT=1 uses the programs
# already built there without configuring or building; TAVRO_WORLD_DIR picks the world folder (default:
# <build>/world), TAVRO_CAPTURE the headless run's last-frame picture and TAVRO_FRAMES_DIR the playthrough's frames
# folder (default: <build>/player-frames).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TAVRO_BUILD_DIR:-build}
window=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then window=1; fi

fresh=0
player_args=()
for arg in "$@"; do
    case $arg in
    --fresh) fresh=1 ;;
    --help | -h)
        cat <<'USAGE'
usage: scripts/run.sh [--fresh] [player options]
Builds the game and its world, starts the local asset, game and store servers on loopback and plays the game
against them: in a window when a display server exists, otherwise headless (the playthrough road unless --input
names an input file).
  --fresh   in a window, start a new player: the player's home (its account, settings and downloads) and the test
            game server's kept player are removed first. Without it a window's run goes on with the player the last
            run left (the home is <world>/home, the server's player <world>/gameserver-state.txt). Headless runs
            always start fresh.
  --help    this text, then the player's options
Every other argument goes to the player; --verbose also prints the play-by-play the plain run keeps quiet
and every asset request.
USAGE
        if [ -x "$build_dir/Classes/player" ]; then
            echo
            "$build_dir/Classes/player" --help
        fi
        exit 0
        ;;
    *) player_args+=("$arg") ;;
    esac
done
set -- ${player_args[@]+"${player_args[@]}"}
jobs=${TAVRO_JOBS:-$(nproc)}
read -r -a cmake_args <<<"${TAVRO_CMAKE_ARGS:-}"

die() {
    echo "run-world: $*" >&2
    exit 1
}

if [ "${TAVRO_PREBUILT:-0}" != 1 ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >/dev/null ||
        die "configuring $build_dir failed"
    cmake --build "$build_dir" -j"$jobs" --target player contentbuilder assetserver gameserver deviceservices ||
        die "the build failed"
fi
world=${TAVRO_WORLD_DIR:-$build_dir/world}
capture=${TAVRO_CAPTURE:-$build_dir/player-frame.png}
builder=$build_dir/tools/contentbuilder/contentbuilder
# What a world is built from: every file of content/ (names and bytes), the builder program and the machine fonts its
# pixel fonts are filled from. Two builds from the same make the same bytes (ContentBuilderTest builds content/ twice),
# so a world whose stamp (<world>/built-from) holds the same is not built again: a run or a test that plays the world
# several times pays the ten seconds of its build once. Anything changed, and the world is built as before.
world_stamp() {
    {
        find content -type f ! -path '*/__pycache__/*' -print0 | LC_ALL=C sort -z | xargs -0 sha1sum
        sha1sum <"$builder" 2>/dev/null || echo "no builder"
        find /usr/share/fonts/truetype/misaki -type f -print0 2>/dev/null | LC_ALL=C sort -z | xargs -0 -r sha1sum
    } | sha1sum | cut -d' ' -f1
}
stamp=$(world_stamp)
if [ -f "$world/server/manifest.json" ] && [ "$(cat "$world/built-from" 2>/dev/null)" = "$stamp" ]; then
    echo "run-world: the world in $world is built from this content and builder already"
else
    rm -f "$world/built-from"
    builder_err=$(mktemp)
    if ! "$builder" content "$world" 2>"$builder_err"; then
        # A bundle whose bytes changed under the same version (the builder's code changed since this world was
        # built): this world is the local one only, so it is built again from nothing, with a fresh home and
        # download cache.
        grep -q "changed but its version stayed" "$builder_err" || {
            cat "$builder_err" >&2
            rm -f "$builder_err"
            die "the content build failed (above)"
        }
        echo "run-world: $(cat "$builder_err"); building the local world again from nothing"
        rm -rf "$world"
        "$builder" content "$world" || die "the content build failed (above)"
    fi
    rm -f "$builder_err"
    echo "$stamp" >"$world/built-from"
fi

logs="$world/logs"
mkdir -p "$logs"
rm -f "$logs/assetserver.jsonl" "$logs/gameserver.log" "$logs/deviceservices.log"
pids=()
names=()
player_pid=
player_started=0
verbose=0
case " $* " in *" --verbose "*) verbose=1 ;; esac
# Stops what is still running; once the player has run, prints both servers' request logs (also after an interrupt
# or a server failure).
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    print_logs
}
print_logs() {
    [ "$player_started" = 1 ] || return 0
    player_started=0
    echo "--- game server requests ($logs/gameserver.log)"
    cat "$logs/gameserver.log" 2>/dev/null || true
    if [ -s "$logs/deviceservices.log" ]; then
        echo "--- store and device services requests ($logs/deviceservices.log)"
        cat "$logs/deviceservices.log"
    fi
    # The asset server logs each request as a JSON line: a plain run counts them and names the ones not answered
    # 200; --verbose prints them all.
    if [ "$verbose" = 1 ]; then
        echo "--- asset server requests ($logs/assetserver.jsonl)"
        cat "$logs/assetserver.jsonl" 2>/dev/null || true
    else
        local total ok
        total=$(grep -c . "$logs/assetserver.jsonl" 2>/dev/null || true)
        ok=$(grep -c '"status":200,' "$logs/assetserver.jsonl" 2>/dev/null || true)
        echo "--- asset server requests: ${total:-0}, ${ok:-0} answered 200 (each in $logs/assetserver.jsonl)"
        grep -v '"status":200,' "$logs/assetserver.jsonl" 2>/dev/null |
            sed -n 's/.*"path":"\([^"]*\)".*"status":\([0-9]*\).*"fault":"\([^"]*\)".*/  \2 \1 \3/p' || true
    fi
}
trap cleanup EXIT

# What a server wrote to its error output, as the reason it stopped.
server_failure() {
    local name=$1 status=$2
    print_logs
    echo "run-world: the $name stopped (status $status):" >&2
    sed 's/^/  /' "$logs/$name.err" >&2
    exit 1
}

# Starts a server whose first line is "listening on <url>" and sets `url` to that URL (in this shell, so its pid is
# kept for stopping it); a server that ends first stops the run with its message.
start_server() {
    local name=$1
    shift
    # Removed first: the server's output is truncated only once its process runs, and the loop below must not read
    # the URL a server of the last run printed (on a loaded machine that run's port answered nothing).
    rm -f "$logs/$name.out"
    "$@" >"$logs/$name.out" 2>"$logs/$name.err" &
    local pid=$!
    pids+=("$pid")
    names+=("$name")
    for _ in $(seq 1 200); do
        # The server's output file appears only once its process has started: until then there is nothing to read
        # (and under `set -e` a failed read would end the run).
        url=$(sed -n 's/^listening on //p' "$logs/$name.out" 2>/dev/null | head -1 || true)
        [ -n "$url" ] && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" && rc=0 || rc=$?
            server_failure "$name" "$rc"
        fi
        sleep 0.05
    done
    die "the $name did not start within 10 seconds; see $logs/$name.err"
}

# A window's servers have no lifetime of their own: they last as long as this script (a person may play for hours) and
# end with it however it ends. Headless runs keep the servers' hour, a bound on a run nobody watches.
if [ "$window" = 1 ]; then lifetime=0; else lifetime=3600; fi
start_server assetserver "$build_dir/tools/assetserver/assetserver" --manifest "$world/server" --strict \
    --log "$logs/assetserver.jsonl" --lifetime "$lifetime"
asset_url=$url
# In a window a person plays, so the test game server gives the new player something in each home and social screen
# (waiting gifts and an orbium of every skill kind, achievements to receive, friends with requests, supporter talks)
# and runs a raid period. Headless
# runs play what their input expects: the plain server. TAVRO_SERVER_ARGS replaces these (empty: the plain server).
if [ "$window" = 1 ]; then
    # The login bonus of the round's first day and a notices page updated this morning come with the first login of
    # each server day (the window's server clock runs, so a day change brings the next day's bonus). The serial code
    # TAVRO2027 redeems 1,000 Kor and 3 gems into the gift box (any other code is refused as unknown).
    default_server_args="--gifts --orbium-gifts --achievements --friends --supporter-talks --raids --login-bonus-day 1 \
--information-update-time 2026/12/17T09:00:00 --serial-code TAVRO2027"
else
    default_server_args=
fi
read -r -a server_args <<<"${TAVRO_SERVER_ARGS-$default_server_args}"
# In a window the game server's clock runs with the wall clock, so every countdown counts on across its replies; a
# headless run keeps the fixed clock its timelines are written for.
home="$world/home"
kept_state="$world/gameserver-state.txt"
# In a window the player is kept between runs: the home (the account the player signed in with) and the game
# server's record of that player (every call it answered, played again at its start) go on together, and --fresh
# removes both. Headless runs and the tests play a new player: a saved account or download cache would change the road.
if [ "$window" = 1 ]; then
    server_args+=(--running-clock --keep-state "$kept_state")
    if [ "$fresh" = 1 ]; then
        rm -rf "$home" "$kept_state"
        echo "run-world: a new player (--fresh)"
    elif [ -s "$kept_state" ]; then
        echo "run-world: going on with the last run's player (--fresh starts a new one)"
    fi
else
    rm -rf "$home" "$kept_state"
fi
start_server gameserver "$build_dir/tools/gameserver/gameserver" --manifest "$world/server" \
    --fixtures content/fixtures --log "$logs/gameserver.log" --lifetime "$lifetime" ${server_args[@]+"${server_args[@]}"}
game_url=$url
# The store and the device services (the phone's purchases, push registration, game centre) answer from the local
# stand-in, in a window as headless, so the gem shop sells what the game server lists; TAVRO_SERVICES_URL set by the
# caller points elsewhere instead.
if [ -z "${TAVRO_SERVICES_URL:-}" ]; then
    start_server deviceservices "$build_dir/tools/deviceservices/deviceservices" --fixtures content/fixtures \
        --log "$logs/deviceservices.log" --lifetime "$lifetime"
    export TAVRO_SERVICES_URL=$url
fi
# The player's once-per-installation hardware report goes to the same services (their "/HWStats.cgi"), never to the
# engine's own service.
export TAVRO_HWSTATS_URL=${TAVRO_HWSTATS_URL:-$TAVRO_SERVICES_URL/HWStats.cgi}
echo "asset server: $asset_url (requests in $logs/assetserver.jsonl)"
echo "game server:  $game_url (requests in $logs/gameserver.log)"
echo "services:     $TAVRO_SERVICES_URL (requests in $logs/deviceservices.log)"

# Headless without an input file of the caller's: the playthrough.
playthrough=0
if [ "$window" = 0 ] && [ -z "${TAVRO_INPUT:-}" ]; then
    case " $* " in *" --input="* | *" --input "*) ;; *) playthrough=1 ;; esac
fi
mkdir -p "$home"
servers=$(printf '"%s",' $(for _ in $(seq 0 14); do echo "$asset_url"; done))
cat >"$home/servers.json" <<JSON
{
  "assetServers": [${servers%,}],
  "gameServer": "${game_url}",
  "preferences": {"key9": 0, "key13": 0, "key14": 0, "ket6": 0, "key16": 14}
}
JSON

bundle="$world/player-bundle"
rm -rf "$bundle"
mkdir -p "$bundle"
cp -r "$world/player/Data" "$bundle/Data"
args=(--bundle="$bundle" --home="$home")
frames_dir=
if [ "$window" = 0 ]; then
    args+=(--headless)
    given=" $* "
    if [ "$playthrough" = 1 ]; then
        # Its frames go into a folder of their own, emptied first.
        frames_dir=${TAVRO_FRAMES_DIR:-$build_dir/player-frames}
        rm -rf "$frames_dir"
        mkdir -p "$frames_dir"
        frames_dir=$(cd "$frames_dir" && pwd)
        scripts/playthrough.sh --shots="$frames_dir" a >"$frames_dir/input.jsonl"
        args+=(--input="$frames_dir/input.jsonl")
        case $given in *" --frames"*) ;; *)
            args+=(--frames "$(sed -n 's/^# end frame //p' "$frames_dir/input.jsonl")") ;;
        esac
        echo "playing the playthrough (scripts/playthrough.sh a); a frame of each screen goes to $frames_dir"
    fi
    # Past the caution screen to the title when nothing else says how long.
    case $given in *" --frames"*) ;; *) [ -n "$frames_dir" ] || args+=(--frames 1800) ;; esac
    case $given in *" --capture "* | *" --capture="*) ;; *) args+=(--capture="$capture") ;; esac
fi
"$build_dir/Classes/player" "${args[@]}" ${player_args[@]+"${player_args[@]}"} &
player_pid=$!
player_started=1

# The player tells each screen's picture on its own line as it writes it; the index page shows them in order.
write_frames_index() {
    [ -n "$frames_dir" ] || return 0
    {
        echo '<!DOCTYPE html>'
        echo '<html><head><meta charset="utf-8"><title>Playthrough a</title>'
        echo '<style>body{font-family:sans-serif;background:#222;color:#eee}img{width:568px;display:block}'
        echo 'figure{display:inline-block;margin:8px}</style></head><body>'
        echo "<h1>Playthrough a: the screens in order</h1>"
        for picture in "$frames_dir"/[0-9][0-9]-*.png; do
            [ -f "$picture" ] || continue
            name=$(basename "$picture" .png)
            echo "<figure><img src=\"$name.png\" alt=\"${name#*-}\"><figcaption>${name%%-*} ${name#*-}</figcaption></figure>"
        done
        echo '</body></html>'
    } >"$frames_dir/index.html"
    echo "frames of the screens: $frames_dir/index.html"
}
# Waits for the player; a server that ends first stops it.
status=0
while :; do
    ended=
    wait -n -p ended "$player_pid" "${pids[@]}" && rc=0 || rc=$?
    if [ -z "$ended" ] || [ "$ended" = "$player_pid" ]; then # the player ended (or nothing is left to wait for)
        status=$rc
        player_pid=
        break
    fi
    for i in "${!pids[@]}"; do
        if [ "${pids[i]}" = "$ended" ]; then
            kill "$player_pid" 2>/dev/null || true
            wait "$player_pid" 2>/dev/null || true
            player_pid=
            server_failure "${names[i]}" "$rc"
        fi
    done
done

write_frames_index
for name in gameserver assetserver deviceservices; do
    if [ -s "$logs/$name.err" ]; then
        echo "--- $name errors"
        cat "$logs/$name.err"
    fi
done
exit "$status"
