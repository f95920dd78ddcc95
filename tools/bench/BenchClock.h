#pragma once

// The calling thread's CPU time, for benchmarks that time two loops in turn and report their ratio (the shared
// machine's load then falls on both alike).
#include <ctime>

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
