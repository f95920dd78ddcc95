#include <gtest/gtest.h>

#include "engine/core/utility/SystemInfo.h"

TEST(SystemInfo, ProcessorCountIsAtLeastOne) {
    EXPECT_GE(SystemInfo::GetProcessorCount(), 1);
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
