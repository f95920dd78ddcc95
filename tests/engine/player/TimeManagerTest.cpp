/*
 * Drives a TimeManager with a fake clock, so that the length of each frame is chosen by the test.
 * A test moves gNow, calls AdvanceFrame and reads the frame clock, then may call NextFixedStep
 * until it returns false to let the fixed clock catch up. The first two frames after a reset do
 * not follow the real clock, which is why many tests go through PastStartFrames first. gNow is
 * shared by the tests and set back in SetUp.
 */
#include "engine/player/TimeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "tests/support/LogCapture.h"

namespace {

// In seconds. SetUp starts it at 100 rather than 0, so a game time of 0 after a reset shows that
// time is counted from the reset and not from the clock's own origin.
double gNow = 0.0;
double FakeClock() {
    return gNow;
}

// Carries the type name and field names under which a TimeManager is stored. Tests can thereby put
// values into a buffer that the setter would refuse, and read back what the manager writes.
struct StoredTime {
    float fixedTimestep = 0.02f;
    float maximumAllowedTimestep = 1.0f / 3.0f;
    float timeScale = 1.0f;
    static const char* GetTypeString() { return "TimeManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(fixedTimestep, "Fixed Timestep");
        transfer.Transfer(maximumAllowedTimestep, "Maximum Allowed Timestep");
        transfer.Transfer(timeScale, "m_TimeScale");
    }
};

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gNow = 100.0;
        // Installed before the manager is produced, so a clock reading taken during creation would
        // already be the fake one.
        SetRealClockFunction(&FakeClock);
        time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        ASSERT_NE(time, nullptr);
    }
    void TearDown() override {
        DestroySingleObject(time);
        SetRealClockFunction(nullptr);
    }
    // Runs the two start-up frames so the real clock drives the next one.
    void PastStartFrames() {
        time->AdvanceFrame();
        time->AdvanceFrame();
    }
    // The call that returns false also ends the fixed step, so afterwards GetDeltaTime gives the
    // frame clock's delta again.
    int RunFixedSteps() {
        int steps = 0;
        while (time->NextFixedStep())
            ++steps;
        return steps;
    }
    TimeManager* time = nullptr;
};

TEST_F(TimeManagerTest, ResetInPlayModeGivesNominalDeltaAndInstallsTheCoreSeam) {
    EXPECT_EQ(time->GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(time->GetInvDeltaTime(), 50.0f);
    EXPECT_EQ(GetITimeManager(), time);
    time->AdvanceFrame();
    EXPECT_EQ(GetGameFrameCount(), 1);
}

TEST_F(TimeManagerTest, ResetOutsidePlayModeGivesNoDelta) {
    // The flag is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    const bool wasPlaying = GameObject::IsWorldPlaying();
    GameObject::SetWorldPlaying(false);
    PastStartFrames();
    time->ResetClock();
    EXPECT_EQ(time->GetCurTime(), 0.0);
    EXPECT_EQ(time->GetDeltaTime(), 0.0f);
    EXPECT_EQ(time->GetInvDeltaTime(), 0.0f) << "not the 1 of a too-short step";
    GameObject::SetWorldPlaying(true);
    time->ResetClock();
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    GameObject::SetWorldPlaying(wasPlaying);
}

TEST_F(TimeManagerTest, StartFramesThenRealClock) {
    time->SetTimeScale(2.0f);
    gNow += 5.0; // whatever passes before the first two frames does not count
    time->AdvanceFrame();
    EXPECT_EQ(time->GetFrameCount(), 1);
    EXPECT_EQ(time->GetCurTime(), 0.0);
    time->AdvanceFrame();
    // The second frame is a nominal 0.02 step times the scale of 2. The 0.05 of real time that
    // follows at scale 1 brings the total to 0.09.
    EXPECT_NEAR(time->GetCurTime(), 0.04, 1e-7);
    time->SetTimeScale(1.0f);
    gNow += 0.05;
    time->AdvanceFrame();
    EXPECT_NEAR(time->GetDeltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(time->GetCurTime(), 0.09, 1e-6);
    EXPECT_EQ(time->GetFrameCount(), 3);
}

TEST_F(TimeManagerTest, FrameStepCases) {
    struct Case {
        float scale;
        double realStep;
        float expectedDelta;
    };
    // The real step is cut to 1/3 first and scaled afterwards, so 5 seconds at scale 2 give 2/3.
    // For the same reason the last row may reach 1.0, well above the maximum: 0.01 is within the
    // limit before it is multiplied by 100.
    const Case cases[] = {
        {1.0f, 0.05, 0.05f},              // follows the real clock
        {1.0f, 1.0, 1.0f / 3.0f},         // a stall advances by the maximum only
        {2.0f, 0.01, 0.02f},              // scaled
        {2.0f, 5.0, 2.0f / 3.0f},         // the maximum is taken before scaling
        {1.0f, 0.0, 1e-5f},               // never zero while the scale is above 0
        {0.0f, 0.05, 0.0f},               // stands still
        {100.0f, 0.01, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " step " << c.realStep);
        // One manager serves all rows, so each starts from a reset clock.
        time->ResetClock();
        time->SetTimeScale(c.scale);
        PastStartFrames();
        // Taken after the start-up frames, whose nominal steps would otherwise be counted in the
        // difference.
        const double before = time->GetCurTime();
        gNow += c.realStep;
        time->AdvanceFrame();
        EXPECT_NEAR(time->GetDeltaTime(), c.expectedDelta, 1e-6);
        EXPECT_NEAR(time->GetCurTime() - before, c.expectedDelta, 1e-6);
        EXPECT_FLOAT_EQ(time->GetInvDeltaTime(), CalcInvDeltaTime(c.expectedDelta));
    }
}

TEST_F(TimeManagerTest, ScaledStepRebasesTheClockSoDroppedTimeIsNotCaughtUp) {
    time->SetTimeScale(2.0f);
    PastStartFrames();
    gNow += 0.01;
    time->AdvanceFrame();
    gNow += 0.01;
    time->AdvanceFrame();
    EXPECT_NEAR(time->GetDeltaTime(), 0.02f, 1e-6); // measured from the end of the last update, not doubled

    time->SetTimeScale(1.0f);
    // The 3 second stall advances the game by 1/3 and leaves about 2.67 seconds uncounted. If that
    // remainder were kept, the next frame would again be cut to 1/3 instead of giving 0.05.
    gNow += 3.0;
    time->AdvanceFrame();
    gNow += 0.05;
    time->AdvanceFrame();
    EXPECT_NEAR(time->GetDeltaTime(), 0.05f, 1e-6); // the stall's remainder is dropped
}

TEST_F(TimeManagerTest, ZeroScaleStopsTimeButNotUnscaledTime) {
    time->SetTimeScale(0.0f);
    PastStartFrames();
    EXPECT_EQ(RunFixedSteps(), 1); // the first step after a reset runs anyway
    for (int frame = 0; frame < 3; ++frame) {
        gNow += 0.1;
        time->AdvanceFrame();
        EXPECT_EQ(time->GetDeltaTime(), 0.0f);
        // A zero delta has 1 as its inverse here, so readers get a finite number.
        EXPECT_EQ(time->GetInvDeltaTime(), 1.0f);
        // The frame clock stays at 0, where the fixed clock has already taken its step, so no
        // further step comes due.
        EXPECT_EQ(RunFixedSteps(), 0);
        EXPECT_NEAR(time->GetUnscaledDeltaTime(), 0.1, 1e-9);
    }
    EXPECT_EQ(time->GetCurTime(), 0.0);
}

TEST_F(TimeManagerTest, FixedStepsCatchUpToTheFrameClockAndAreBoundedByTheMaximum) {
    EXPECT_TRUE(time->NextFixedStep());
    EXPECT_TRUE(time->IsInFixedStep());
    EXPECT_EQ(time->GetFixedClockTime(), 0.0);
    // The next step would be at 0.02, ahead of the frame clock at 0, so it has to wait.
    EXPECT_FALSE(time->NextFixedStep());
    EXPECT_FALSE(time->IsInFixedStep());

    PastStartFrames(); // frame clock at 0.02
    EXPECT_EQ(RunFixedSteps(), 1);
    EXPECT_NEAR(time->GetFixedClockTime(), 0.02, 1e-7);

    // The frame clock goes from 0.02 to 0.12, which makes room for 0.1 / 0.02 = 5 steps.
    gNow += 0.1;
    time->AdvanceFrame();
    EXPECT_TRUE(time->NextFixedStep());
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f); // readers see the fixed clock during a step
    int steps = 1 + RunFixedSteps();
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(time->GetDeltaTime(), 0.1f, 1e-6); // and the frame clock again afterwards

    gNow += 60.0; // a long stall runs only the steps that fit in the maximum
    time->AdvanceFrame();
    steps = RunFixedSteps();
    // The stall counts as 1/3 second, and 1/3 / 0.02 is about 16.7. So 16 steps fit, and the range
    // leaves room for one more from rounding or time left over.
    EXPECT_GE(steps, 16);
    EXPECT_LE(steps, 17);
    EXPECT_LE(time->GetFixedClockTime(), time->GetDynamicTime().curTime);
}

TEST_F(TimeManagerTest, SmoothingStartsFromTheFirstDeltaAndRestartsAfterNominalStep) {
    PastStartFrames();
    EXPECT_EQ(time->GetActiveTime().smoothingWeight, 0.0f);
    gNow += 0.05;
    time->AdvanceFrame();
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 0.05f, 1e-6);
    EXPECT_FLOAT_EQ(time->GetActiveTime().smoothingWeight, 0.2f);
    gNow += 0.01;
    time->AdvanceFrame();
    // The old weight of 0.2 fades to 0.16 and gains 0.2, giving 0.36. The new delta's share is 0.2
    // / 0.36, about 0.56, so 0.05 followed by 0.01 smooths to about 0.0278.
    const float w = 0.2f * 0.8f + 0.2f;
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 0.01f * (0.2f / w) + (1.0f - 0.2f / w) * 0.05f, 1e-6);

    // A change of pause makes the next frame a nominal one and sets the weight to 0, so smoothing
    // begins again from the delta after it.
    time->OnPauseChanged();
    gNow += 10.0; // paused time is not counted
    time->AdvanceFrame();
    EXPECT_NEAR(time->GetDeltaTime(), 0.02f, 1e-6);
    EXPECT_EQ(time->GetActiveTime().smoothingWeight, 0.0f);
}

TEST_F(TimeManagerTest, TimeSinceLevelLoad) {
    PastStartFrames();
    gNow += 0.5;
    time->AdvanceFrame();
    time->OnLevelLoaded();
    EXPECT_EQ(time->GetTimeSinceLevelLoad(), 0.0);
    // The frames after a load go like those after a reset: the first counts nothing, the second a
    // nominal 0.02 in place of the real 0.1, and the third follows the clock, giving 0.07.
    gNow += 0.1;
    time->AdvanceFrame();
    EXPECT_EQ(time->GetTimeSinceLevelLoad(), 0.0);
    gNow += 0.1;
    time->AdvanceFrame();
    EXPECT_NEAR(time->GetTimeSinceLevelLoad(), 0.02, 1e-6);
    gNow += 0.05;
    time->AdvanceFrame();
    EXPECT_NEAR(time->GetTimeSinceLevelLoad(), 0.07, 1e-6);
}

TEST_F(TimeManagerTest, TimeScaleLimits) {
    struct Case {
        float value;
        bool accepted;
    };
    // Not-a-number compares false with both limits, so a check that merely looks for values below
    // 0 or above 100 would let it through.
    const Case cases[] = {{0.0f, true},    {100.0f, true},  {0.5f, true},
                          {100.5f, false}, {-0.1f, false},  {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A value that is neither limit, so a refused scale is seen to leave the old one standing
        // instead of being clamped to 0 or 100.
        time->SetTimeScale(3.0f);
        LogCapture log;
        time->SetTimeScale(c.value);
        if (c.accepted) {
            EXPECT_EQ(time->GetTimeScale(), c.value);
            EXPECT_EQ(log.Text(), "");
        } else {
            EXPECT_EQ(time->GetTimeScale(), 3.0f);
            EXPECT_TRUE(log.Contains("Time.timeScale is out of range. Needs to be between 0 and 100."));
        }
    }
}

TEST_F(TimeManagerTest, LoadedValuesAreRepaired) {
    struct Case {
        float fixedStep, maximum;
        float expectedFixed, expectedMaximum;
    };
    // The fixed step is brought into 0.0001 to 10 first, and then the maximum is raised to at
    // least that step. A step of 20 becomes 10 and pulls the maximum from 0.5 up to 10.
    const Case cases[] = {
        {0.0f, 0.5f, 0.0001f, 0.5f},
        {20.0f, 0.5f, 10.0f, 10.0f},
        {0.02f, 0.01f, 0.02f, 0.02f},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.0001f, 0.5f},
    };
    for (const Case& c : cases) {
        StoredTime stored;
        stored.fixedTimestep = c.fixedStep;
        stored.maximumAllowedTimestep = c.maximum;
        stored.timeScale = 0.5f;
        DynamicArray<uint8_t> buffer;
        ASSERT_TRUE(WriteValueToBuffer(stored, buffer));
        LogCapture log;
        ASSERT_TRUE(ReadObjectFromBuffer(*time, buffer, 0));
        // The repair comes after the raw values are read and before AwakeFromLoad. The fixed
        // clock's delta, inverse and smoothed delta are then checked against the repaired step,
        // not the stored one.
        time->CheckConsistency();
        time->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), c.expectedFixed);
        EXPECT_FLOAT_EQ(time->GetMaximumAllowedTimestep(), c.expectedMaximum);
        EXPECT_FLOAT_EQ(time->GetFixedTime().invDeltaTime, 1.0f / c.expectedFixed);
        EXPECT_FLOAT_EQ(time->GetFixedTime().smoothDeltaTime, c.expectedFixed);
        EXPECT_EQ(time->GetTimeScale(), 0.5f);
        EXPECT_EQ(log.Text(), ""); // repaired silently
    }

    // The manager still has the repaired step of the last row, so 0.0001 is what must turn up in
    // the written data.
    time->SetTimeScale(2.0f);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*time, buffer, 0));
    StoredTime written;
    ASSERT_TRUE(ReadValueFromBuffer(written, buffer));
    EXPECT_EQ(written.timeScale, 2.0f);
    EXPECT_FLOAT_EQ(written.fixedTimestep, 0.0001f);
}

} // namespace
