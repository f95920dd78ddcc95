#!/usr/bin/env bash
# Compiles, with clang and without building anything, the sources that only the fuzzing build (scripts/fuzz.sh)
# gives to clang: the fuzz targets and the content builder they link. The main build is g++ alone, so a construct
# clang refuses there (a structured binding captured by a lambda, for one) would otherwise stay unseen until
# someone fuzzes. A syntax check of each file: seconds, not the instrumented build's hour. `-j N` sets the jobs
# (default: the number of cores). CI runs it (scripts/test.sh).
#   scripts/clang-check.sh [-j N] [--fuzz-targets] [BUILD_DIR]
# --fuzz-targets leaves the content builder out: for a run that checks a build folder afterwards, whose units (the
# content builder's among them, as the build groups them) that check covers (CI: scripts/test.sh).
# With a configured build folder it checks, the same way, every unit of that build the fuzzing build also compiles
# (engine, game, platform, tools; scripts/clang-check-build.py): a header only the game includes is seen too. CI runs
# that after its build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = "-j" ]; then
    jobs="${2:-}"
    shift 2 || shift $#
elif [[ "${1:-}" == -j?* ]]; then
    jobs="${1#-j}"
    shift
fi
sources=(tools/fuzz/*.cpp tools/contentbuilder/*.cpp)
what="the fuzz targets and the content builder"
if [ "${1:-}" = "--fuzz-targets" ]; then
    sources=(tools/fuzz/*.cpp)
    what="the fuzz targets"
    shift
fi
build_dir="${1:-}"
case "$jobs" in
'' | *[!0-9]* | 0) echo "clang-check.sh: the job count must be a positive number" >&2; exit 2 ;;
esac
if ! command -v clang++ >/dev/null; then
    echo "clang-check.sh: clang++ is needed (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
if [ -n "$build_dir" ]; then
    exec python3 scripts/clang-check-build.py "$build_dir" "$jobs"
fi
printf '%s\0' "${sources[@]}" |
    xargs -0 -P "$jobs" -n 1 clang++ -std=c++20 -fsyntax-only -Wall -Wextra -I. -isystem /usr/include/libpng16 \
        -isystem /usr/include/freetype2 -DEGL_NO_X11
echo "clang-check.sh: $what compile with clang"
