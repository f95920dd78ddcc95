#!/usr/bin/env bash
# Runs the game against the test world: builds the content (content/ -> <build>/world), starts the local asset server
# and the test game server on loopback (ports chosen by the system; the game server's data from content/fixtures),
# writes the player's server settings file into a home folder of its own (every server index pointing at the local
# asset server, preference keys preset so bundles are downloaded), and starts the player. When the player ends, both
# servers' request logs are printed and the servers stop (they also stop by themselves after an hour).
# A failed build, content build or server start stops the run with its message; a server that dies while the player
# runs stops the player and the run the same way.
# Arguments go to the player; without a display server it runs headless for 900 frames (past the caution screen to
# the title) and leaves its last frame as <build>/player-frame.png.
# TAVRO_BUILD_DIR picks the build folder (default: build), TAVRO_JOBS the number of compile jobs (default: the number
# of cores) and TAVRO_CMAKE_ARGS adds configure options, as for scripts/test.sh. TAVRO_PREBUILT=1 uses the programs
# already built there without configuring or building; TAVRO_WORLD_DIR picks the world folder (default:
# <build>/world) and TAVRO_CAPTURE the headless run's last-frame picture.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TAVRO_BUILD_DIR:-build}
jobs=${TAVRO_JOBS:-$(nproc)}
read -r -a cmake_args <<<"${TAVRO_CMAKE_ARGS:-}"

die() {
    echo "run-world: $*" >&2
    exit 1
}

if [ "${TAVRO_PREBUILT:-0}" != 1 ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >/dev/null ||
        die "configuring $build_dir failed"
    cmake --build "$build_dir" -j"$jobs" --target player contentbuilder assetserver gameserver ||
        die "the build failed"
fi
world=${TAVRO_WORLD_DIR:-$build_dir/world}
capture=${TAVRO_CAPTURE:-$build_dir/player-frame.png}
builder=$build_dir/tools/contentbuilder/contentbuilder
builder_err=$(mktemp)
if ! "$builder" content "$world" 2>"$builder_err"; then
    # A bundle whose bytes changed under the same version (the builder's code changed since this world was built):
    # this world is the local one only, so it is built again from nothing, with a fresh home and download cache.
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

logs="$world/logs"
mkdir -p "$logs"
rm -f "$logs/assetserver.jsonl" "$logs/gameserver.log"
pids=()
names=()
player_pid=
player_started=0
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
    echo "--- asset server requests ($logs/assetserver.jsonl)"
    cat "$logs/assetserver.jsonl" 2>/dev/null || true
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
    "$@" >"$logs/$name.out" 2>"$logs/$name.err" &
    local pid=$!
    pids+=("$pid")
    names+=("$name")
    for _ in $(seq 1 200); do
        url=$(sed -n 's/^listening on //p' "$logs/$name.out" | head -1)
        [ -n "$url" ] && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" && rc=0 || rc=$?
            server_failure "$name" "$rc"
        fi
        sleep 0.05
    done
    die "the $name did not start within 10 seconds; see $logs/$name.err"
}

start_server assetserver "$build_dir/tools/assetserver/assetserver" --manifest "$world/server" --strict \
    --log "$logs/assetserver.jsonl"
asset_url=$url
start_server gameserver "$build_dir/tools/gameserver/gameserver" --manifest "$world/server" \
    --fixtures content/fixtures --log "$logs/gameserver.log"
game_url=$url
echo "asset server: $asset_url (requests in $logs/assetserver.jsonl)"
echo "game server:  $game_url (requests in $logs/gameserver.log)"

home="$world/home"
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
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    args+=(--headless)
    case " $* " in *" --frames"*) ;; *) args+=(--frames 900 --capture="$capture") ;; esac
fi
"$build_dir/Classes/player" "${args[@]}" "$@" &
player_pid=$!
player_started=1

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

for name in gameserver assetserver; do
    if [ -s "$logs/$name.err" ]; then
        echo "--- $name errors"
        cat "$logs/$name.err"
    fi
done
exit "$status"
