#!/usr/bin/env bash
# Compiles, with clang and without building anything, the sources that only the fuzzing build (scripts/fuzz.sh)
# gives to clang: the fuzz targets and the content builder they link. The main build is g++ alone, so a construct
# clang refuses there (a structured binding captured by a lambda, for one) would otherwise stay unseen until
# someone fuzzes. A syntax check of each file: seconds, not the instrumented build's hour. `-j N` sets the jobs
# (default: the number of cores). CI runs it (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = "-j" ]; then
    jobs="${2:-}"
elif [[ "${1:-}" == -j?* ]]; then
    jobs="${1#-j}"
fi
case "$jobs" in
'' | *[!0-9]* | 0) echo "clang-check.sh: the job count must be a positive number" >&2; exit 2 ;;
esac
if ! command -v clang++ >/dev/null; then
    echo "clang-check.sh: clang++ is needed (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
printf '%s\0' tools/fuzz/*.cpp tools/contentbuilder/*.cpp |
    xargs -0 -P "$jobs" -n 1 clang++ -std=c++20 -fsyntax-only -Wall -Wextra -I. -isystem /usr/include/libpng16 \
        -isystem /usr/include/freetype2 -DEGL_NO_X11
echo "clang-check.sh: the fuzz targets and the content builder compile with clang"
