#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test. At the end (also after a failure) it prints the
# wall time and the CPU time of each stage, so every run shows its own cost.
# TAVRO_CMAKE_ARGS adds configure options; TAVRO_BUILD_DIR picks the build folder (default: build). The build carries
# line tables only (-DTAVRO_DEBUG_INFO=line, as CI), also in a folder configured earlier with full information: pass
# TAVRO_CMAKE_ARGS=-DTAVRO_DEBUG_INFO=full to debug.
# scripts/sanitize.sh runs the same tests under AddressSanitizer and UndefinedBehaviorSanitizer (docs/modules/build.md).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TAVRO_BUILD_DIR:-build}
read -r -a cmake_args <<<"-DTAVRO_DEBUG_INFO=line ${TAVRO_CMAKE_ARGS:-}"

stage_names=()
stage_walls=()
stage_cpus=()
times_file=$(mktemp)
# CPU seconds (user + system) of all finished child processes of this shell so far, in $cpu_now. `times` runs in this
# shell (a subshell would count only its own children).
read_cpu() {
    times >"$times_file"
    cpu_now=$(awk 'END { s = 0
        for (i = 1; i <= NF; i++) { split($i, p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] }
        printf "%.1f", s }' "$times_file")
}
stage() {
    local name=$1 wall0 cpu0
    shift
    wall0=$(date +%s.%N)
    read_cpu
    cpu0=$cpu_now
    stage_names+=("$name")
    stage_walls+=("")
    stage_cpus+=("")
    "$@"
    local i=$((${#stage_names[@]} - 1))
    read_cpu
    stage_walls[i]=$(awk -v a="$wall0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    stage_cpus[i]=$(awk -v a="$cpu0" -v b="$cpu_now" 'BEGIN { printf "%.1f", b - a }')
}
report() {
    local rc=$? i
    rm -f "$times_file"
    echo
    echo "Stage times (wall s / CPU s, $(nproc) cores):"
    for i in "${!stage_names[@]}"; do
        printf '  %-10s %8s %8s\n' "${stage_names[i]}" "${stage_walls[i]:-failed}" "${stage_cpus[i]:-}"
    done
    exit "$rc"
}
trap report EXIT

stage install scripts/install-deps.sh
# What the fuzzing build gives to clang, checked with clang (seconds): the main build below is g++ alone. The fuzz
# targets here, file by file (the build does not compile them); the content builder they link with the build's other
# units in the clang-game stage below, which checked it a second time when both stages took it.
stage clang scripts/clang-check.sh --fuzz-targets
stage configure cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >/dev/null
stage build cmake --build "$build_dir"
# Every unit of the build that the fuzzing build shares, checked with clang the same way (minutes on two cores).
stage clang-game scripts/clang-check.sh "$build_dir"
# One and a half tests per core: the world runs start and stop their servers and the server tests wait on sockets and
# timers, so one test per core left a third of the cores idle (1.4 of 2 busy). The longest entries start first
# (tests/CMakeLists.txt, COST).
stage test ctest --test-dir "$build_dir" --output-on-failure -j"$(($(nproc) * 3 / 2 > 0 ? $(nproc) * 3 / 2 : 1))"
