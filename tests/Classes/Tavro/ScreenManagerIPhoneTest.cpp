/*
 * Checks how the screen manager combines what the system reports with what the game asks for.
 * Sizes and orientations come in through ScreenManagerSetSystemSize and the surface callback,
 * wishes come in through the manager's request methods, and the rendering size is worked out from
 * both. The manager is one shared object, created and released around each fixture test, and the
 * order of requests and reports within a test matters because each changes what the next one
 * yields. The last test runs the base class alone, with small recording subclasses.
 */
#include "Classes/Tavro/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "platform/ios/Application.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class ScreenManagerIPhoneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        CreateScreenManager();
        // A fatal failure in SetUp keeps the test body from running, so Screen() is not
        // dereferenced without a manager.
        ASSERT_NE(GetScreenManagerPtr(), nullptr);
    }
    void TearDown() override {
        ReleaseScreenManager();
        // The hook set by one of the tests writes into an array local to that test, so it must not
        // stay installed afterwards.
        SetRenderWindowRectHook(nullptr);
        ShellTest::TearDown();
    }
    ScreenManager& Screen() { return *GetScreenManager(); }
    static std::pair<int32_t, int32_t> RenderingSize() {
        int32_t w = 0, h = 0;
        ScreenManagerGetRenderingSize(&w, &h);
        return {w, h};
    }
};

TEST_F(ScreenManagerIPhoneTest, SystemSizeCorrectsTheOrientation) {
    struct Case {
        int32_t w, h, given, expected;
    };
    // 1 and 2 belong to a tall screen, 3 and 4 to a wide one. An orientation that contradicts the
    // reported size is replaced: 1 becomes 3, 2 becomes 4, 3 becomes 2 and 4 becomes 1, so
    // correcting twice does not lead back to the start. One that fits, a square size and the value
    // 0 leave it as given.
    const Case cases[] = {
        {1136, 640, 1, 3}, {1136, 640, 2, 4}, {640, 1136, 3, 2}, {640, 1136, 4, 1},
        {640, 1136, 1, 1}, {1136, 640, 4, 4}, {640, 640, 3, 3}, {1136, 640, 0, 0},
    };
    for (const Case& c : cases) {
        ScreenManagerSetSystemSize(c.w, c.h, c.given);
        EXPECT_EQ(Screen().GetScreenOrientation(), c.expected) << c.w << "x" << c.h << " " << c.given;
        int32_t w = 0, h = 0;
        ScreenManagerGetSystemSize(&w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(Screen().GetWidth(), c.w);
    }
}

TEST_F(ScreenManagerIPhoneTest, RequestedResolutionFollowsTheOrientation) {
    ScreenManagerSetSystemSize(640, 1136, 1);
    Screen().RequestOrientation(ScreenManager::kPortrait);
    // The two sides are reordered to suit the orientation: 1024 by 768 asked for in portrait
    // renders at 768 by 1024.
    Screen().RequestResolution(1024, 768, true, -1);
    EXPECT_EQ(RenderingSize(), std::make_pair(768, 1024));

    // Turning to landscape swaps the request; the next surface report takes it as the screen size.
    Screen().RequestOrientation(ScreenManager::kLandscapeRight);
    EXPECT_EQ(RenderingSize(), std::make_pair(1024, 768));
    ScreenManagerSetSystemSize(1136, 640, 4);
    // The system reported 1136 by 640, but while a resolution is requested the screen takes the
    // requested size.
    EXPECT_EQ(Screen().GetWidth(), 1024);
    EXPECT_EQ(Screen().GetHeight(), 768);

    // Auto-rotation follows the current orientation (landscape here).
    Screen().RequestOrientation(ScreenManager::kAutoRotation);
    Screen().RequestResolution(600, 800, true, -1);
    EXPECT_EQ(RenderingSize(), std::make_pair(800, 600));
    // The request reads back as auto-rotation itself, not as the orientation it currently follows.
    EXPECT_EQ(ScreenManagerRequestedOrientation(), ScreenManager::kAutoRotation);

    // 0 by 0 clears the request: the rendering size falls back to the screen size.
    Screen().RequestResolution(0, 0, true, -1);
    // The last report left the screen at the requested 1024 by 768, so a new one is made after the
    // request is cleared to bring back the system's size.
    ScreenManagerSetSystemSize(1136, 640, 4);
    EXPECT_EQ(RenderingSize(), std::make_pair(1136, 640));
}

TEST_F(ScreenManagerIPhoneTest, PendingRequestIsReportedOnceAndSurfaceSetsTheSize) {
    Screen().RequestResolution(320, 480, true, 30);
    EXPECT_TRUE(Screen().ApplyRequestedResolution());
    EXPECT_FALSE(Screen().ApplyRequestedResolution());
    // The rate asked for was 30; the current resolution reports 60 all the same.
    EXPECT_EQ(Screen().GetCurrentResolution().refreshRate, 60);

    int32_t rect[4] = {-1, -1, -1, -1};
    // The hook lambda captures nothing and reaches the local array through this static pointer. It
    // is assigned in a separate statement because a static initializer runs once, and a repeated
    // run of the test would keep the old address.
    static int32_t* s_Rect = nullptr;
    s_Rect = rect;
    SetRenderWindowRectHook([](int32_t x, int32_t y, int32_t w, int32_t h) {
        s_Rect[0] = x, s_Rect[1] = y, s_Rect[2] = w, s_Rect[3] = h;
    });
    // Differs from the requested 320 by 480 on purpose: the size of the recreated surface becomes
    // the current resolution and is passed on to the window rectangle hook.
    ScreenManagerAfterSurfaceRecreated(480, 720);
    EXPECT_EQ(Screen().GetCurrentResolution().width, 480);
    EXPECT_EQ(Screen().GetCurrentResolution().height, 720);
    EXPECT_EQ(rect[2], 480);
    EXPECT_EQ(rect[3], 720);
}

TEST_F(ScreenManagerIPhoneTest, SleepTimeoutDrivesTheIdleTimer) {
    ios::Application app(nullptr);
    EXPECT_EQ(Screen().GetScreenTimeout(), 15);
    // -1 means never sleep, which disables the application's idle timer.
    Screen().SetScreenTimeout(-1);
    EXPECT_TRUE(app.IsIdleTimerDisabled());
    EXPECT_EQ(Screen().GetScreenTimeout(), -1);
    Screen().SetScreenTimeout(300);
    EXPECT_FALSE(app.IsIdleTimerDisabled());
    // The 300 is not kept: with the idle timer running again, the timeout reads as 15, the same as
    // at the start.
    EXPECT_EQ(Screen().GetScreenTimeout(), 15);
}

TEST_F(ScreenManagerIPhoneTest, DpiComesFromTheDeviceAndSetOrientationIsRefused) {
    EXPECT_EQ(Screen().GetDPI(), 326.0f);
    // Puts the screen in a known portrait state, so the refused call below can be seen to change
    // nothing.
    ScreenManagerSetSystemSize(640, 1136, 1);
    LogCapture log;
    Screen().SetScreenOrientation(ScreenManager::kLandscapeLeft);
    EXPECT_TRUE(log.Contains("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation"));
    EXPECT_EQ(Screen().GetScreenOrientation(), ScreenManager::kPortrait);
}

TEST_F(ScreenManagerIPhoneTest, DefaultOrientationAndAllowedMaskFromSettings) {
    Screen().SetAllowedOrientationsFromPlayerSettings(true, false, true, false);
    EXPECT_EQ(Screen().AllowedOrientations(), ScreenManager::kAllowPortrait | ScreenManager::kAllowLandscapeRight);
    // Indexed by the setting. The last two are crossed: setting 2 asks for orientation 4 and
    // setting 3 for orientation 3.
    const int32_t expected[] = {1, 2, 4, 3};
    for (int32_t setting = 0; setting < 4; ++setting) {
        Screen().SetOrientationFromPlayerSettings(setting);
        EXPECT_EQ(ScreenManagerRequestedOrientation(), expected[setting]);
    }
    // Any other value (auto-rotation, 4, is the shell's own request) asks for nothing and reports nothing.
    LogCapture log;
    for (const int32_t other : {4, 9, -1}) {
        Screen().SetOrientationFromPlayerSettings(other);
        // 3 is left over from the last round of the loop above, which shows that an unknown
        // setting leaves the earlier request in place.
        EXPECT_EQ(ScreenManagerRequestedOrientation(), 3) << other;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ScreenManagerBase, AnswersNeutrallyWithoutAPlatformManager) {
    ReleaseScreenManager();
    EXPECT_EQ(GetScreenManager(), nullptr) << "none before the platform creates one";
    ScreenManager screen;
    EXPECT_EQ(screen.GetWidth(), 0);
    screen.RequestResolution(10, 20, false, 60);
    EXPECT_TRUE(screen.HasPendingResolution());
    // Applying uses up the pending request, so the second call below returns false.
    EXPECT_TRUE(screen.ApplyRequestedResolution());
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_FALSE(screen.ApplyRequestedResolution());

    // A request without a height applies its full-screen wish alone (a size of -1 is never applied), at once at
    // the current size with refresh rate 0; the base has no screen, so the state stays as it was.
    struct Recorder : ScreenManager {
        // The rate starts at -1, so the 0 checked later must have come from a call.
        int applied = 0, width = 0, height = 0, rate = -1;
        bool fullScreen = false;
        bool SetResolutionImmediate(int32_t w, int32_t h, bool full, int32_t r) override {
            ++applied, width = w, height = h, rate = r, fullScreen = full;
            // Passes the call on to the base, so its own answer still decides whether the
            // full-screen state changes.
            return ScreenManager::SetResolutionImmediate(w, h, full, r);
        }
    } recorder;
    EXPECT_FALSE(recorder.IsFullScreen());
    EXPECT_EQ(recorder.AllowedOrientations(), 0u);
    // The width 640 and the rate 60 are dropped along with the missing height: the call arrives
    // with the current size and rate 0.
    recorder.RequestResolution(640, -1, true, 60);
    EXPECT_TRUE(recorder.ApplyRequestedResolution());
    EXPECT_EQ(recorder.applied, 1);
    EXPECT_TRUE(recorder.fullScreen);
    EXPECT_EQ(recorder.height, 0);
    EXPECT_EQ(recorder.rate, 0);
    EXPECT_FALSE(recorder.IsFullScreen());
    EXPECT_FALSE(recorder.ApplyRequestedResolution());

    // The base records the size (rounded to whole pixels) and the orientation it is given.
    recorder.SetScreenSize(639.6f, 480.4f);
    EXPECT_EQ(recorder.GetWidth(), 640);
    EXPECT_EQ(recorder.GetHeight(), 480);
    EXPECT_EQ(recorder.GetCurrentResolution().width, 640);
    EXPECT_EQ(recorder.GetScreenOrientation(), ScreenManager::kPortrait);
    recorder.SetScreenOrientation(ScreenManager::kLandscapeLeft);
    EXPECT_EQ(recorder.GetScreenOrientation(), ScreenManager::kLandscapeLeft);
    // Asking for the state it has changes nothing.
    recorder.SetIsFullScreen(false);
    // Still 1 from the request above, so setting the same state made no further call.
    EXPECT_EQ(recorder.applied, 1);
    EXPECT_FALSE(recorder.SetResolutionImmediate(1, 1, true, 0));

    // The base shows the cursor and never locks it; entering the window re-shows it as the screen answers, and
    // forbidding the lock unlocks.
    struct CursorRecorder : ScreenManager {
        std::vector<std::string> calls;
        // Answering false makes the re-show on entering the window appear as "hide", which tells
        // it apart from an unconditional show.
        bool GetShowCursor() const override { return false; }
        void SetShowCursor(bool show) override { calls.push_back(show ? "show" : "hide"); }
        void SetLockCursor(bool lock) override { calls.push_back(lock ? "lock" : "unlock"); }
    } cursor;
    EXPECT_TRUE(screen.GetShowCursor());
    screen.SetLockCursor(true);
    EXPECT_FALSE(screen.GetLockCursor());
    EXPECT_TRUE(cursor.GetAllowCursorLock());
    cursor.SetCursorInsideWindow(true);
    EXPECT_TRUE(cursor.GetCursorInsideWindow());
    cursor.SetAllowCursorLock(true);
    cursor.SetAllowCursorLock(false);
    EXPECT_FALSE(cursor.GetAllowCursorLock());
    // Two calls for three actions: allowing the lock triggers nothing by itself, while entering
    // the window and forbidding the lock each make one call.
    EXPECT_EQ(cursor.calls, (std::vector<std::string>{"hide", "unlock"}));
}

} // namespace
