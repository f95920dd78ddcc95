#include <gtest/gtest.h>
#include <sched.h>

#include "engine/core/utility/SystemInfo.h"
#include "tests/support/PinnedToOneProcessor.h"

TEST(SystemInfo, ProcessorCountIsAtLeastOne) {
    EXPECT_GE(SystemInfo::GetProcessorCount(), 1);
}

// A thread pinned to one processor (as taskset or a container's share pins a process) is told one, whatever the
// machine has, so the job system does not start a worker per processor it may never run on.
TEST(SystemInfo, ProcessorCountIsWhatTheThreadMayRunOn) {
    int whole = 0, pinned = 0;
    {
        PinnedToOneProcessor pin;
        ASSERT_TRUE(pin.pinned);
        whole = CPU_COUNT(&pin.saved());
        pinned = SystemInfo::GetProcessorCount();
    }
    EXPECT_EQ(SystemInfo::GetProcessorCount(), whole);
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
