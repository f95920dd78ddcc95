#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
# scripts/sanitize.sh runs the same tests under AddressSanitizer and UndefinedBehaviorSanitizer (docs/architecture.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j"$(nproc)"
