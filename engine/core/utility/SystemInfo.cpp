#include "engine/core/utility/SystemInfo.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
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
    // The processors this process may run on, not all the machine has: a process pinned to two of sixteen cores
    // (taskset, a container's share) that sized its worker pool by the machine ran fifteen workers on two cores, each
    // spinning a while after every burst of jobs, in time its own main thread and its neighbours needed.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count >= 1)
            return count;
    }
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : int(count);
}

namespace {
std::atomic<int32_t (*)()> g_PhysicalMemorySource{nullptr};
} // namespace

int32_t GetPhysicalMemoryMB() {
    if (int32_t (*source)() = g_PhysicalMemorySource.load(std::memory_order_acquire))
        return source();
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? int32_t((long long)pages * pageSize / (1024 * 1024)) : 0;
}

void SetPhysicalMemorySource(int32_t (*source)()) {
    g_PhysicalMemorySource.store(source, std::memory_order_release);
}
} // namespace SystemInfo
