#!/bin/sh
# FuzzScriptTest.sh SOURCE WORK: scripts/fuzz.sh reports each target by the status the target itself left, keeps
# every log to its tail, and exits 0 only when every target ended clean. Stand-in targets (shell scripts in a build
# folder of their own, run with FUZZ_NO_BUILD) end clean at once, end clean after the others, print a flood of one
# warning, or crash.
set -eu
source=$1
work=$2
rm -rf "$work"
mkdir -p "$work/build/tools/fuzz" "$work/build/fuzz-seeds"
fake() {
    printf '#!/bin/sh\n%s\n' "$2" >"$work/build/tools/fuzz/$1"
    chmod +x "$work/build/tools/fuzz/$1"
}
fake QuickFuzzer 'echo "stat::number_of_executed_units: 7"; echo "Done 7 runs"; exit 0'
fake SlowFuzzer 'sleep 3; echo "#2 INITED cov: 12 ft: 34"; echo "Done 76631 runs"; exit 0'
fake NoisyFuzzer 'yes "cOrbiumPrefabPathDB: a row that does not parse is dropped" | head -n 400000; echo "Done 5 runs"'
fake CrashFuzzer 'echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow"; exit 77'
run() {
    (cd "$source" && FUZZ_NO_BUILD=1 FUZZ_BUILD_DIR="$work/build" FUZZ_PARALLEL=2 FUZZ_LOG_BYTES=100000 \
        bash scripts/fuzz.sh 1 "$@") >"$work/out.txt" 2>&1
}
fail() {
    echo "FAIL: $1"
    cat "$work/out.txt"
    exit 1
}

# Clean targets, one of them still running when the others have ended: every one is ok and the run exits 0.
run QuickFuzzer SlowFuzzer NoisyFuzzer QuickFuzzer || fail "a clean run exited non-zero"
grep -q "not a child" "$work/out.txt" && fail "a target's status was lost"
for target in QuickFuzzer SlowFuzzer NoisyFuzzer; do
    grep -Eq "^$target +ok" "$work/out.txt" || fail "$target is not reported ok"
done
grep -Eq "^QuickFuzzer +ok +7 " "$work/out.txt" || fail "the executions are not read from the log"
size=$(wc -c <"$work/build/fuzz-logs/NoisyFuzzer.log")
[ "$size" -le 100000 ] || fail "the noisy target's log holds $size bytes"
tail -n 1 "$work/build/fuzz-logs/NoisyFuzzer.log" | grep -q "Done 5 runs" || fail "the log lost its end"

# A crash is reported as one and fails the run; the clean target beside it stays ok.
if run QuickFuzzer CrashFuzzer; then
    fail "a crashed target left the run's status 0"
fi
grep -Eq "^CrashFuzzer +CRASH" "$work/out.txt" || fail "the crash is not reported"
grep -Eq "^QuickFuzzer +ok" "$work/out.txt" || fail "the clean target beside the crash is not ok"
grep -q "heap-buffer-overflow" "$work/build/fuzz-logs/CrashFuzzer.log" || fail "the crash report is not in the log"
echo "fuzz.sh reads each target's own status and keeps its logs small"
