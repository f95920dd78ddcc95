#!/usr/bin/env bash
# Builds the engine and runs its main program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRO_BUILD_TESTS=OFF >/dev/null
cmake --build build --target coredemo
exec build/tools/coredemo/coredemo "$@"
