// The kit's unscaled clock: made on first read, frame time clamped to 0..1 second, running at time scale 0.

#include <gtest/gtest.h>

#include "engine/player/TimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/uikit/RealTime.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace KitTests {

using RealTimeTest = UIKitTests::UIKitTest;

// Steps frames of chosen length and compares the kit's clock with the engine's. Each test reads
// the time before stepping, because that read creates the object that measures the frames.
TEST_F(RealTimeTest, TheFirstReadMakesTheClockAndFramesAreClampedToOneSecond) {
    EXPECT_EQ(TavroEngine::GameObject::Find(System::String(u"_RealTime")), nullptr);
    const float created = RealTime::time();
    EXPECT_NE(TavroEngine::GameObject::Find(System::String(u"_RealTime")), nullptr) << "made on first use";
    EXPECT_EQ(created, TavroEngine::Time::realtimeSinceStartup());
    EXPECT_EQ(RealTime::deltaTime(), 0.0f) << "no frame has passed yet";

    // The 2 second frame reports 1 and the -0.5 frame reports 0, yet the running time adds the
    // full 2 and then goes back by 0.5.
    const struct {
        double step;
        float delta;
    } frames[] = {{0.25, 0.25f}, {0.125, 0.125f}, {2.0, 1.0f}, {0.0, 0.0f}, {-0.5, 0.0f}, {0.5, 0.5f}};
    float expectedTime = created;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.step);
        Step(frame.step);
        expectedTime += float(frame.step);
        EXPECT_FLOAT_EQ(RealTime::deltaTime(), frame.delta);
        EXPECT_FLOAT_EQ(RealTime::time(), expectedTime) << "the time itself is not clamped";
    }
}

TEST_F(RealTimeTest, RunsWhileTheEngineIsPaused) {
    // Read only for its side effect: the clock has to exist before the step.
    RealTime::time();
    m_Time->SetTimeScale(0);
    Step(0.25);
    EXPECT_EQ(TavroEngine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(RealTime::deltaTime(), 0.25f);
}

} // namespace KitTests
