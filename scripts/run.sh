#!/usr/bin/env bash
# Builds and runs the game: installs what the build needs, builds the player, the content builder and both local
# servers, builds the game's world from content/, starts the asset server and the test game server on loopback and
# runs the player on the world against them (scripts/run-world.sh). In a window when a display server exists;
# otherwise headless, playing the playthrough road (scripts/playthrough.sh a) unless --input=FILE is given: a frame of
# every screen goes to build/player-frames/NN-<screen>.png with build/player-frames/index.html, a line per screen is
# printed as it goes, and the last frame is left as build/player-frame.png. The servers stop with the player.
# In a window the servers last as long as the player and the player is kept between runs (--fresh starts a new one);
# headless runs start anew. Arguments go to the player but --fresh and --help (which lists these options and then
# the player's).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
exec scripts/run-world.sh "$@"
