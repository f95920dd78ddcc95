// The screen manager base, as a platform without a screen of its own sees it.
#include "engine/core/gfx/ScreenManager.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenManagerTest, TheBaseHasNoSleepTimeoutToKeep) {
    ScreenManager screen;
    EXPECT_EQ(screen.SleepTimeout(), -1);
    screen.SetSleepTimeout(15);
    EXPECT_EQ(screen.SleepTimeout(), -1) << "the setting is ignored";
}

} // namespace
