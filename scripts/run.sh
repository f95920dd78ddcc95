#!/usr/bin/env bash
# Builds and runs the game: installs what the build needs, builds the player, the content builder and both local
# servers, builds the game's world from content/, starts the asset server and the test game server on loopback and
# runs the player on the world against them (scripts/run-world.sh). In a window when a display server exists;
# otherwise headless for 900 frames, past the caution screen to the title, leaving the last frame as
# build/player-frame.png. The servers stop with the player. Arguments go to the player.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
exec scripts/run-world.sh "$@"
