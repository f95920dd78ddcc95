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

run_start=$(date +%s.%N)
stage_names=()
stage_walls=()
stage_cpus=()
stage_starts=()
stage_ends=()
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
    stage_starts+=("$wall0")
    stage_ends+=("")
    "$@"
    local i=$((${#stage_names[@]} - 1))
    read_cpu
    stage_ends[i]=$(date +%s.%N)
    stage_walls[i]=$(awk -v a="$wall0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    stage_cpus[i]=$(awk -v a="$cpu0" -v b="$cpu_now" 'BEGIN { printf "%.1f", b - a }')
}
# A stage run beside another at the lowest priority (its own session, so that a failed run can end it), in the cores'
# idle time: started by beside_start, waited for and reported by beside_finish with its own wall and CPU time.
beside_pid=""
beside_start() {
    local name=$1
    shift
    beside_name=$name
    beside_times=$(mktemp)
    # `times` in the child shell counts its own children: the stage's command. Where the kernel groups the processes
    # of a session for scheduling (autogroup), a new session is weighed as much as the shell's whole session, whatever
    # its niceness: it would take a core of two from the build. The session's group is given the lowest priority too.
    setsid nice -n 19 bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true
        wall0=$(date +%s.%N); rc=0; "$@" >"$0.log" 2>&1 || rc=$?
        times >"$0"; echo "$wall0 $(date +%s.%N) $rc" >>"$0"' "$beside_times" "$@" &
    beside_pid=$!
}
beside_finish() {
    local rc=0
    wait "$beside_pid" || rc=$?
    beside_pid=""
    cat "$beside_times.log"
    local figures
    figures=$(awk 'NR <= 2 { for (i = 1; i <= NF; i++) { split($i, p, "m"); sub("s", "", p[2]); c += p[1] * 60 + p[2] } }
        NR == 3 { printf "%.1f %.1f %d %s", $2 - $1, c, $3, $2 }' "$beside_times")
    rm -f "$beside_times" "$beside_times.log"
    read -r wall cpu status end <<<"$figures"
    # The shell counts a child's CPU time once it has reaped it, which it does as soon as the child ends: the stage
    # during which this one ended has it in its own figure, taken out here.
    local i
    for i in "${!stage_ends[@]}"; do
        if [ -n "${stage_cpus[i]}" ] && awk -v e="$end" -v a="${stage_starts[i]}" -v b="${stage_ends[i]}" \
            'BEGIN { exit !(e >= a && e <= b) }'; then
            stage_cpus[i]=$(awk -v a="${stage_cpus[i]}" -v c="$cpu" 'BEGIN { printf "%.1f", a - c }')
        fi
    done
    stage_names+=("$beside_name")
    stage_starts+=("")
    stage_ends+=("")
    [ "${status:-1}" = 0 ] && [ "$rc" = 0 ] || { stage_walls+=(""); stage_cpus+=(""); return 1; }
    stage_walls+=("$wall")
    stage_cpus+=("$cpu")
}
report() {
    local rc=$? i
    rm -f "$times_file"
    if [ -n "$beside_pid" ]; then
        kill -- "-$beside_pid" 2>/dev/null || true
        rm -f "$beside_times" "$beside_times.log"
    fi
    echo
    echo "Stage times (wall s / CPU s, $(nproc) cores; clang-game ran beside the build):"
    for i in "${!stage_names[@]}"; do
        printf '  %-10s %8s %8s\n' "${stage_names[i]}" "${stage_walls[i]:-failed}" "${stage_cpus[i]:-}"
    done
    printf '  %-10s %8s\n' "whole run" "$(awk -v a="$run_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')"
    exit "$rc"
}
trap report EXIT

stage install scripts/install-deps.sh
# What the fuzzing build gives to clang, checked with clang (seconds): the main build below is g++ alone. The fuzz
# targets here, file by file (the build does not compile them); the content builder they link with the build's other
# units in the clang-game stage below, which checked it a second time when both stages took it.
stage clang scripts/clang-check.sh --fuzz-targets
stage configure cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >/dev/null
# Every unit of the build that the fuzzing build shares, and the benchmarks' sources, checked with clang the same way
# (minutes on two cores). It needs only the configured folder (its compile commands, unity batches and precompiled
# headers' lists; no unit includes a file the build makes), so it runs beside the build at the lowest priority, in the
# time the build leaves its cores idle, and what is left of it runs alone once the build is done. Not beside the
# tests: there it slowed every test by about three quarters (a whole-run measurement on two cores; its caches'
# share, as the tests took half as much CPU again), far more than it saved.
beside_start clang-game scripts/clang-check.sh "$build_dir"
# One compile job per core, not ninja's default of one or two more: the compiler's large batches share the cores'
# caches badly, and on two pinned cores the chase library's batches took 9 % more CPU time at four jobs than at two
# (357 against 330 CPU s). What a core leaves idle while a link or the last batch runs alone goes to the clang check.
stage build cmake --build "$build_dir" -j "$(nproc)"
beside_finish
# One and a half tests per core: the world runs start and stop their servers and the server tests wait on sockets and
# timers, so one test per core left a third of the cores idle (1.4 of 2 busy). The longest entries start first
# (tests/CMakeLists.txt, COST).
stage test ctest --test-dir "$build_dir" --output-on-failure -j"$(($(nproc) * 3 / 2 > 0 ? $(nproc) * 3 / 2 : 1))"
