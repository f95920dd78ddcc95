#!/usr/bin/env bash
# Builds the player, writes a data folder for it with the data generator and starts it. Without a display server
# the player runs headless (give it --frames N to end after N frames). Arguments go to the player.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRO_BUILD_TESTS=OFF >/dev/null
cmake --build build --target player datagen
bundle=build/player-bundle
rm -rf "$bundle/Data"
mkdir -p "$bundle"
build/tools/datagen/datagen "$bundle/Data" >/dev/null
args=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    args+=(--headless)
    # Headless with no frame count given: a short run that leaves its last frame as a picture.
    case " $* " in *" --frames"*) ;; *) args+=(--frames 120 --capture="$PWD/build/player-frame.png") ;; esac
fi
exec build/Classes/player --bundle="$bundle" "${args[@]}" "$@"
