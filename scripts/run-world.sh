#!/usr/bin/env bash
# Runs the game against the test world: builds the content (content/ -> build/world), starts the local asset server
# and the test game server on loopback (ports chosen by the system), writes the player's server settings file into
# a home folder of its own (every server index pointing at the local asset server, preference keys preset so bundles
# are downloaded), and starts the player. Both servers stop when the player ends (and by themselves after an hour).
# Arguments go to the player; without a display server it runs headless for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRO_BUILD_TESTS=OFF >/dev/null
cmake --build build -j3 --target player contentbuilder assetserver gameserver
world=build/world
build/tools/contentbuilder/contentbuilder content "$world"

logs="$world/logs"
mkdir -p "$logs"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Starts a server whose first line is "listening on <url>" and prints that URL.
start_server() {
    local name=$1
    shift
    "$@" >"$logs/$name.out" 2>"$logs/$name.err" &
    pids+=($!)
    for _ in $(seq 1 100); do
        if grep -q '^listening on ' "$logs/$name.out" 2>/dev/null; then
            sed -n 's/^listening on //p' "$logs/$name.out" | head -1
            return 0
        fi
        sleep 0.05
    done
    echo "$name did not start; see $logs/$name.err" >&2
    exit 1
}

asset_url=$(start_server assetserver build/tools/assetserver/assetserver --manifest "$world/server" --strict \
    --log "$logs/assetserver.jsonl")
game_url=$(start_server gameserver build/tools/gameserver/gameserver --manifest "$world/server")
echo "asset server: $asset_url (requests in $logs/assetserver.jsonl)"
echo "game server:  ${game_url}"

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
    case " $* " in *" --frames"*) ;; *) args+=(--frames 120) ;; esac
fi
build/Classes/player "${args[@]}" "$@"
