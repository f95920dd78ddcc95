/*
 * Checks that the static time properties mirror the time manager registered in the manager
 * context, and what they answer when none is registered. The fixture replaces the real clock with
 * a hand-driven one, creates a manager, puts it in the context slot and steps it until there is a
 * real frame delta. Expected values are read from the same manager, so the tests compare two paths
 * to one state. The last test runs without the fixture and needs the slot to be empty.
 */
#include "engine/script/api/Time.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/TimeManager.h"
#include "engine/script/api/Mathf.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace TimeTestCases {

namespace {

using TavroEngine::Mathf;
using TavroEngine::Time;

// A global because the clock hook takes a plain function pointer, which cannot carry state; SetUp
// resets it for each test.
double g_Now = 0.0;
double FakeClock() {
    return g_Now;
}

class TimeApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Now = 50.0;
        SetRealClockFunction(&FakeClock);
        time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        ASSERT_NE(time, nullptr);
        // The static properties find the manager through this slot, so it must be filled before a
        // test reads them.
        SetManagerPtrInContext(kTimeManagerSlot, time);
        // Past the two start-up frames, then one real step of a quarter second.
        time->AdvanceFrame();
        time->AdvanceFrame();
        g_Now += 0.25;
        time->AdvanceFrame();
    }
    void TearDown() override {
        // The slot is emptied before the manager is destroyed, so it never points at a dead
        // object.
        SetManagerPtrInContext(kTimeManagerSlot, nullptr);
        DestroySingleObject(time);
        SetRealClockFunction(nullptr);
    }
    TimeManager* time = nullptr;
};

TEST_F(TimeApiTest, ClocksComeFromTheTimeManager) {
    // The expected value gets the same narrowing to float as the property, which makes exact
    // comparison possible.
    EXPECT_EQ(Time::time(), float(time->GetCurTime()));
    EXPECT_EQ(Time::deltaTime(), time->GetDeltaTime());
    EXPECT_GT(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::timeSinceLevelLoad(), float(time->GetTimeSinceLevelLoad()));
    EXPECT_EQ(Time::unscaledTime(), float(time->GetUnscaledTime()));
    EXPECT_EQ(Time::unscaledDeltaTime(), float(time->GetUnscaledDeltaTime()));
    EXPECT_EQ(Time::frameCount(), time->GetFrameCount());
    EXPECT_EQ(Time::realtimeSinceStartup(), float(time->GetRealtimeSinceStartup()));

    // The short SmoothDamp forms step over the last frame, without a speed limit.
    float velocityA = 0.0f, velocityB = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocityA, 0.3f),
              Mathf::SmoothDamp(0.0f, 10.0f, velocityB, 0.3f, Mathf::Infinity, Time::deltaTime()));
    EXPECT_EQ(velocityA, velocityB);
    // Both velocities are equal after the first pair of calls, so this pair starts from the same
    // state too.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocityA, 0.3f, 1.0f),
              Mathf::SmoothDamp(0.0f, 10.0f, velocityB, 0.3f, 1.0f, Time::deltaTime()));
}

TEST_F(TimeApiTest, TimeScaleOutsideZeroToHundredIsRefused) {
    // Comparisons with NaN are false, so a check that just looks for values below 0 or above 100
    // would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float value;
        bool accepted;
    } rows[] = {{100.0f, true},  {0.0f, true},   {0.5f, true},   {100.5f, false},
                {101.0f, false}, {-0.1f, false}, {-0.5f, false}, {nan, false}};
    for (const auto& row : rows) {
        // Starts each row from 2, a value no row uses, so a refused write can be told from an
        // accepted one.
        Time::set_timeScale(2.0f);
        // Created after the reset, so it captures the output of the write under test alone.
        LogCapture log;
        Time::set_timeScale(row.value);
        if (row.accepted) {
            EXPECT_EQ(Time::timeScale(), row.value);
            EXPECT_EQ(log.Text(), "") << row.value;
        } else {
            EXPECT_EQ(Time::timeScale(), 2.0f) << row.value;
            EXPECT_TRUE(log.Contains("Time.timeScale is out of range. Needs to be between 0 and 100.")) << row.value;
        }
    }
}

TEST(TimeApiWithoutManagerTest, ReadsZeroAndIgnoresWrites) {
    // Stops the test if a manager is still registered, since the values below would then come from
    // it.
    ASSERT_EQ(GetTimeManagerPtr(), nullptr);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    Time::set_timeScale(3.0f);
    // Without a manager the scale reads 1, neither 0 like the clocks nor the 3 just written.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace

} // namespace TimeTestCases
