#include "engine/core/utility/SystemInfo.h"

#include <time.h>
#include <unistd.h>

#include <cstdint>

int64_t GetMonotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double GetTimeSinceStartup() {
    // The origin is taken once, on the first call (thread-safe function-local static).
    static const int64_t origin = GetMonotonicNanoseconds();
    return double(GetMonotonicNanoseconds() - origin) * 1e-9;
}

namespace SystemInfo {
int GetProcessorCount() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : int(count);
}
} // namespace SystemInfo
