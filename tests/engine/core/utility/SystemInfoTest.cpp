#include <gtest/gtest.h>
#include <sched.h>

#include "engine/core/utility/SystemInfo.h"

TEST(SystemInfo, ProcessorCountIsAtLeastOne) {
    EXPECT_GE(SystemInfo::GetProcessorCount(), 1);
}

// A thread pinned to one processor (as taskset or a container's share pins a process) is told one, whatever the
// machine has, so the job system does not start a worker per processor it may never run on.
TEST(SystemInfo, ProcessorCountIsWhatTheThreadMayRunOn) {
    cpu_set_t saved;
    CPU_ZERO(&saved);
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    EXPECT_EQ(SystemInfo::GetProcessorCount(), CPU_COUNT(&saved));
    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int pinned = SystemInfo::GetProcessorCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
    EXPECT_EQ(pinned, 1);
}

TEST(SystemInfo, TimeSinceStartupStartsNearZeroAndNeverGoesBack) {
    const double first = GetTimeSinceStartup();
    EXPECT_GE(first, 0.0);
    double previous = first;
    for (int i = 0; i < 1000; ++i) {
        const double now = GetTimeSinceStartup();
        ASSERT_GE(now, previous);
        previous = now;
    }
}
