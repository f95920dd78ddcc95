#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking on) in build-sanitize and
# runs every test there. `-j N` (or SANITIZE_JOBS) sets the compile and test jobs (default: the number of cores); the
# other arguments go to ctest (for example: scripts/sanitize.sh -j 4 -R PlayerPrefs).
# Unoptimised and without debug tables: the sanitizers still name every function, and the build takes far less time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${SANITIZE_JOBS:-$(nproc)}"
if [ "${1:-}" = "-j" ]; then
    jobs="${2:-}"
    shift 2 || true
elif [[ "${1:-}" == -j?* ]]; then
    jobs="${1#-j}"
    shift
fi
case "$jobs" in
'' | *[!0-9]* | 0) echo "sanitize.sh: the job count must be a positive number" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g0" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g0" \
    -DTAVRO_SANITIZE=address,undefined -DTAVRO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
# The test programs set their own sanitizer options; these cover the player program that a test runs. The leak
# check does not follow __tls_get_addr: this toolchain's checker then records dynamic TLS ranges of the GL driver's
# threads, and scanning one of a thread that is ending at exit crashed it now and then ("Tracer caught signal 11",
# once in a few hundred player runs). Those blocks are heap blocks the threads' TLS still points to, so the check
# scans them anyway.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" "$@"
