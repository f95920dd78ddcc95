// The screen manager base, as a platform without a screen of its own sees it.
#include "engine/core/gfx/ScreenManager.h"

#include <gtest/gtest.h>

#include "engine/core/memory/Allocation.h"

namespace {

// The base keeps no sleep timeout and none of the platform switches: each answers its fixed value whatever was set.
TEST(ScreenManagerTest, TheBaseKeepsNoTimeoutAndNoPlatformSwitch) {
    ScreenManager screen;
    EXPECT_EQ(screen.GetScreenTimeout(), -1);
    screen.SetScreenTimeout(15);
    EXPECT_EQ(screen.GetScreenTimeout(), -1) << "the setting is ignored";
    screen.SetFirstPlatformFlag(false);
    screen.SetSecondPlatformFlag(false);
    EXPECT_TRUE(screen.GetFirstPlatformFlag());
    EXPECT_TRUE(screen.GetSecondPlatformFlag());
    EXPECT_FALSE(screen.IsStereoscopic());
    EXPECT_EQ(screen.GetPlatformQuery(), 0);
}

// There is no screen manager before the platform creates one, nor after its release.
TEST(ScreenManagerTest, TheSingletonIsNullBeforeCreationAndAfterRelease) {
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    EXPECT_EQ(GetScreenManager(), nullptr);
    ScreenManager* made = TAVRO_NEW(ScreenManager, kMemManager)();
    InitScreenManager(made);
    EXPECT_EQ(GetScreenManager(), made);
    EXPECT_EQ(GetScreenManagerPtr(), made);
    ReleaseScreenManager();
    EXPECT_EQ(GetScreenManager(), nullptr);
}

} // namespace
