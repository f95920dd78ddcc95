#!/usr/bin/env bash
# Builds the fuzz targets (clang, engine libraries instrumented, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for a bounded time on its seeds and its growing corpus.
#
#   scripts/fuzz.sh [-j jobs] [seconds-per-target] [target...]
#
# Defaults: 60 seconds, every target. -j (or FUZZ_BUILD_JOBS, default 4) sets the compile jobs; FUZZ_PARALLEL
# (default 2) targets run at once, one process each. The player is built too, so the instrumented configuration keeps
# building the whole program. Logs go to build-fuzz/fuzz-logs/ (each cut to its last FUZZ_LOG_BYTES, default 4 MB,
# where a crash report ends), each target's exit status beside its log (<target>.status, written by the target's own
# run), crashing inputs to build-fuzz/fuzz-artifacts/; the corpora stay in build-fuzz/fuzz-corpus/ for the next run.
# The exit status is non-zero when a target crashed or left no status. FUZZ_BUILD_DIR names another build folder;
# FUZZ_NO_BUILD=1 runs the targets already built there on the seeds already made (the script's own test).
# See docs/fuzzing.md.
set -euo pipefail
cd "$(dirname "$0")/.."

build_jobs="${FUZZ_BUILD_JOBS:-4}"
while getopts "j:" option; do
    case "$option" in
    j) build_jobs="$OPTARG" ;;
    *) echo "usage: scripts/fuzz.sh [-j jobs] [seconds-per-target] [target...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
case "$build_jobs" in
'' | *[!0-9]* | 0) echo "fuzz.sh: the job count must be a positive number" >&2; exit 2 ;;
esac

seconds="${1:-60}"
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
    # Every reader of outside bytes has a target; new ones join this list and tools/fuzz/CMakeLists.txt.
    targets=(SerializedFileFuzzer ScriptFieldFuzzer ResourceImageFuzzer AssetBundleFuzzer InputScriptFuzzer
             PreferencesFuzzer WebStreamFuzzer ShaderLanguageFuzzer MeshFuzzer TextureImageFuzzer
             ServerReplyFuzzer ParticleSystemFuzzer TextMarkupFuzzer FontFuzzer SpriteFuzzer TerrainDataFuzzer NavMeshTileFuzzer AnimationClipFuzzer BinaryObjectGraphFuzzer
             SerializeUtilFuzzer XmlSerializerFuzzer ContentDescriptionFuzzer ModelImportFuzzer
             AnimatorDescriptionFuzzer ChaseStageFileFuzzer ClientDatabaseFuzzer
             LocalizationTextFuzzer OrbiumPrefabPathFuzzer ChaseCameraSpeedTableFuzzer BitmapFontDataFuzzer
             KeychainFileFuzzer ResponsesFuzzer ServerSettingsFuzzer UnfinishedTransactionsFuzzer SkitDataFuzzer)
fi
parallel="${FUZZ_PARALLEL:-2}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"
log_bytes="${FUZZ_LOG_BYTES:-4000000}"

if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    if ! command -v clang++ >/dev/null; then
        echo "fuzz.sh: clang++ is needed (scripts/install-deps.sh installs it)" >&2
        exit 2
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DTAVRO_FUZZ=ON -DTAVRO_BUILD_TESTS=OFF -DTAVRO_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" -j"$build_jobs" --target "${targets[@]}" MakeFuzzSeeds player

    rm -rf "$build/fuzz-seeds"
    "$build/tools/fuzz/MakeFuzzSeeds" "$build/fuzz-seeds" >"$build/fuzz-seeds.log" 2>&1 || {
        cat "$build/fuzz-seeds.log" >&2
        exit 1
    }
fi
mkdir -p "$build/fuzz-logs" "$build/fuzz-artifacts"
# Inputs that once crashed a target stay among its seeds (tools/fuzz/inputs/<target>-*).
for target in "${targets[@]}"; do
    for input in tools/fuzz/inputs/"$target"-*; do
        if [ -f "$input" ]; then
            mkdir -p "$build/fuzz-seeds/$target"
            cp "$input" "$build/fuzz-seeds/$target/"
        fi
    done
done

# Leak detection stays on: what the engine keeps for the whole process (interned names, class records, a target's
# kept objects) is still reachable at each check, so only memory an input lost is reported.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_target() {
    local target="$1"
    local corpus="$build/fuzz-corpus/$target"
    local seeds="$build/fuzz-seeds/$target"
    local status_file="$build/fuzz-logs/$target.status"
    mkdir -p "$corpus" "$seeds"
    rm -f "$status_file"
    # A target's dictionary (the keys of the text it reads), when it has one.
    local dict=()
    if [ -f "tools/fuzz/$target.dict" ]; then
        dict=(-dict="tools/fuzz/$target.dict")
    fi
    # The target writes its own exit status; the log keeps the output's end (the final statistics and any crash
    # report), so a chatty target cannot fill the disk.
    {
        local rc=0
        "$build/tools/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
            "${dict[@]}" -artifact_prefix="$build/fuzz-artifacts/$target-" "$corpus" "$seeds" 2>&1 || rc=$?
        echo "$rc" >"$status_file"
    } | tail -c "$log_bytes" >"$build/fuzz-logs/$target.log" || true
}

# Each target runs in a background job; its outcome is read from the status file it leaves, never from the shell's
# job table (a job that ended while the table was polled is no longer the shell's to wait for).
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        sleep 1
    done
    run_target "$target" &
done
wait || true

status=0
printf '%-22s %8s %12s %8s %8s %8s\n' target result executions exec/s cov ft
for target in "${targets[@]}"; do
    log="$build/fuzz-logs/$target.log"
    status_file="$build/fuzz-logs/$target.status"
    if [ ! -f "$status_file" ]; then
        result=NOSTATUS
        status=1
    elif [ "$(cat "$status_file")" = 0 ]; then
        result=ok
    else
        result=CRASH
        status=1
    fi
    # A log without a figure (a target that ended at once) shows "-" for it, it does not end the script.
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null | tail -1 || true)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" 2>/dev/null | tail -1 || true)
    cov=$(grep -ao 'cov: [0-9]*' "$log" 2>/dev/null | tail -1 | cut -d' ' -f2 || true)
    ft=$(grep -ao 'ft: [0-9]*' "$log" 2>/dev/null | tail -1 | cut -d' ' -f2 || true)
    printf '%-22s %8s %12s %8s %8s %8s\n' "$target" "$result" "${execs:--}" "${rate:--}" "${cov:--}" "${ft:--}"
done
exit "$status"
