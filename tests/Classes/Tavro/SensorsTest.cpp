/*
 * Drives the sensor, game controller and location code with made-up readings and checks what comes
 * out in the sensor records and the input manager. Readings enter in three ways: handed straight
 * to a function or delegate, dispatched as platform events, or read from a JSON-lines script that
 * the platform plays by frame. Most motion tests follow one order: start the sensors, apply a
 * reading, update, then fetch the record, with the content orientation deciding how x and y are
 * turned. The sensor state is global, so the fixture resets it around each test and puts its own
 * input manager in the shared slot.
 */
#include "Classes/Tavro/Sensors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/TouchInput.h"
#include "Classes/TavroAppController.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/Object.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/SensorInput.h"
#include "platform/ios/Faults.h"
#include "platform/ios/InputEvent.h"
#include "platform/ios/Motion.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/View.h"
#include "tests/Classes/ShellTestFixture.h"

namespace {

// The orientation source set in SetUp reads this on each call, so a test can change it between two
// updates without installing a new source.
int32_t s_Orientation = 1;
// SetUp does not reset this, so a test that installs it as the frame source has to assign it
// first.
uint32_t s_Frame = 0;

// Gives each test freshly reset sensors, orientation 1 and an input manager of its own. Sensors
// are not started here: tests that need them call CoreMotionStart themselves, often after setting
// a fault or a setting that the start has to see.
class SensorsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetSensors();
        // Has to follow ResetSensors, which also takes this switch back. Without it
        // CoreMotionStart would bring no gyroscope rates.
        SetGyroscopeEnabled(true); // as the program entry does
        ResetSensorRecord();
        ClearAccelerationEvents();
        s_Orientation = 1;
        SetContentOrientationSource([]() { return s_Orientation; });
        m_Input = static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        m_Input->Reset();
        // Kept so that TearDown can give the slot back as it was found.
        m_PreviousInput = GetManagerPtrFromContext(kInputManagerSlot);
        SetManagerPtrInContext(kInputManagerSlot, m_Input);
    }
    void TearDown() override {
        // The slot is restored before the manager is destroyed, so it does not point at a dead
        // object in between.
        SetManagerPtrInContext(kInputManagerSlot, m_PreviousInput);
        DestroySingleObject(m_Input);
        ResetSensors();
        // Some tests install a frame source, and it must not carry over into the next test.
        SetInputFrameSource(nullptr);
        ShellTest::TearDown();
    }
    // Builds one event with all three readings flagged in its mask and applies it to the motion
    // manager directly, without the platform's dispatch. The engine's record changes only at the
    // next UpdateDeviceMotion.
    static void Motion(const float attitude[4], const float rate[3], const float gravity[3]) {
        ios::InputEvent event;
        event.type = ios::InputEvent::Type::kMotion;
        event.motionMask = ios::InputEvent::kAttitude | ios::InputEvent::kRotationRate | ios::InputEvent::kGravity;
        for (int i = 0; i < 4; ++i)
            event.attitude[i] = attitude[i];
        for (int i = 0; i < 3; ++i)
            event.rotationRate[i] = rate[i], event.gravity[i] = gravity[i];
        ios::MotionManager::Apply(event);
    }
    // Looks the key up by its name, so a check covers both the name table and the button number
    // that the poll reported.
    bool Key(const char* name) const { return m_Input->GetKey(StringToKey(name)); }

    InputManager* m_Input = nullptr;
    Object* m_PreviousInput = nullptr;
};

// Orientation 1 keeps the vector, 2 negates both parts, 3 maps (x, y) to (-y, x) and 4 maps it to
// (y, -x). Values outside 1 to 4, here 0 and 7, leave it alone. The comparison is exact, but a
// negated zero still passes because -0.0f equals 0.0f.
TEST(ContentOrientation, TurnsVectorsIntoTheInterface) {
    struct Case {
        int32_t orientation;
        float x, y, expectedX, expectedY;
    };
    const Case cases[] = {{1, 1, 2, 1, 2},  {2, 1, 2, -1, -2}, {3, 1, 0, 0, 1}, {4, 1, 0, 0, -1},
                          {3, 0, 1, -1, 0}, {4, 0, 1, 1, 0},   {0, 1, 2, 1, 2}, {7, 1, 2, 1, 2}};
    for (const Case& c : cases) {
        float x = c.x, y = c.y;
        TurnIntoContentOrientation(c.orientation, x, y);
        EXPECT_EQ(x, c.expectedX) << c.orientation;
        EXPECT_EQ(y, c.expectedY) << c.orientation;
    }
}

// CoreMotionStart is not called, so there is no attitude to turn. The result is then the
// quarter-turn correction for orientation 4, (0, 0, -0.7071, -0.7071), and not the rest attitude
// (0, 0, 0, 1), while gravity stays zero.
TEST_F(SensorsTest, WithoutAManagerLandscapeStoresTheCorrectionItself) {
    s_Orientation = 4;
    UpdateDeviceMotion();
    float q[4];
    GetGyroAttitude(q);
    EXPECT_FLOAT_EQ(q[2], -0.70710677f);
    EXPECT_FLOAT_EQ(q[3], -0.70710677f);
    EXPECT_EQ(GetSensorRecord().gravity[1], 0.0f);
    EXPECT_FALSE(IsGyroAvailable());
}

TEST_F(SensorsTest, TheGyroscopeWaitsForTheProgramEntrysSwitch) {
    // Undoes the switch that SetUp turned on, which leaves the state from before the program entry
    // ran.
    ResetSensors();
    CoreMotionStart();
    const float attitude[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float rate[3] = {1.0f, 0.0f, 0.5f};
    const float gravity[3] = {1.0f, 0.0f, -0.25f};
    Motion(attitude, rate, gravity);
    UpdateDeviceMotion();
    EXPECT_EQ(GetSensorRecord().gyroRotationRate[0], 0.0f) << "no gyroscope updates before the switch is set";
}

TEST_F(SensorsTest, ReadingsReachTheEngineTurnedIntoTheContentOrientation) {
    CoreMotionStart();
    ASSERT_TRUE(IsGyroAvailable());
    const float attitude[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float rate[3] = {1.0f, 0.0f, 0.5f};
    const float gravity[3] = {1.0f, 0.0f, -0.25f};
    Motion(attitude, rate, gravity);

    s_Orientation = 4;
    // Orientation 4 maps (x, y) to (y, -x), so gravity (1, 0, -0.25) becomes (0, -1, -0.25) and
    // the rate (1, 0, 0.5) gets -1 as its y. z passes unchanged. The attitude is the identity, so
    // the stored one equals the correction itself.
    UpdateDeviceMotion();
    SensorRecord record = GetSensorRecord();
    EXPECT_FLOAT_EQ(record.gravity[0], 0.0f);
    EXPECT_FLOAT_EQ(record.gravity[1], -1.0f);
    EXPECT_FLOAT_EQ(record.gravity[2], -0.25f);
    EXPECT_FLOAT_EQ(record.gyroRotationRate[1], -1.0f);
    EXPECT_FLOAT_EQ(record.gyroRotationRateUnbiased[1], -1.0f);
    EXPECT_FLOAT_EQ(record.attitude[2], -0.70710677f);

    // No new motion event is sent: the update turns the same device reading again, starting from
    // the raw values and not from the last result. Gravity x of 1 now lands on y as +1.
    s_Orientation = 3;
    UpdateDeviceMotion();
    // The record is held as a copy, so it has to be fetched again after each update.
    record = GetSensorRecord();
    EXPECT_FLOAT_EQ(record.gravity[1], 1.0f);
    EXPECT_FLOAT_EQ(record.attitude[2], 0.70710677f);
    EXPECT_FLOAT_EQ(record.attitude[3], -0.70710677f);

    // Turned off, the readings pass as the device gives them.
    SetRotateToInterface(false);
    // The orientation is still 3 here, so the unturned values can come only from the switch.
    UpdateDeviceMotion();
    record = GetSensorRecord();
    EXPECT_FLOAT_EQ(record.gravity[0], 1.0f);
    EXPECT_FLOAT_EQ(record.attitude[3], 1.0f);
}

TEST_F(SensorsTest, AbsentGyroscopeGivesZeroVectorsAndTheRestAttitude) {
    // Has to be in place before CoreMotionStart. The readings below are all non-zero where they
    // are checked, so zeros and an attitude w of 1 instead of 0.5 show that none of them got
    // through.
    ios::ScopedFault noGyro(ios::Fault::kGyroAbsent);
    CoreMotionStart();
    EXPECT_FALSE(IsGyroAvailable());
    const float attitude[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    const float rate[3] = {1.0f, 1.0f, 1.0f};
    const float gravity[3] = {0.0f, -1.0f, 0.0f};
    Motion(attitude, rate, gravity);
    UpdateDeviceMotion();
    SensorRecord record = GetSensorRecord();
    EXPECT_EQ(record.gravity[1], 0.0f);
    EXPECT_EQ(record.gyroRotationRate[0], 0.0f);
    EXPECT_EQ(record.attitude[3], 1.0f);
}

TEST_F(SensorsTest, AccelerationSamplesLiveForOneInputFrame) {
    SetInputFrameSource([]() { return s_Frame; });
    s_Frame = 5;
    // The first sample has no earlier one to measure from, so its delta is 0. The second gets
    // 10.25 - 10.0 = 0.25.
    AddAccelerationEvent(1, 0, 0, 10.0);
    AddAccelerationEvent(2, 0, 0, 10.25);
    std::vector<AccelerationEvent> events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(events[1].deltaTime, 0.25f);
    s_Frame = 6;
    // The first sample of a new frame drops those of frame 5, but the time of the last one is
    // remembered: 10.5 - 10.25 = 0.25.
    AddAccelerationEvent(3, 0, 0, 10.5);
    events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 3.0f);
    EXPECT_FLOAT_EQ(events[0].deltaTime, 0.25f);
    ClearAccelerationEvents();
    // Filled with 9 so that the zero checked below must have been written by the call.
    float last[3] = {9, 9, 9};
    GetLastAcceleration(last);
    EXPECT_EQ(last[0], 0.0f);
    EXPECT_TRUE(GetAccelerationEvents().empty());
}

TEST_F(SensorsTest, AccelerometerSamplesArriveTurnedAndFollowTheSettingsFrequency) {
    SetInputFrameSource(&SensorInputFrame);
    s_Orientation = 3;
    const float attitude[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float rate[3] = {0.0f, 0.0f, 0.0f};
    const float gravity[3] = {1.0f, 0.0f, 0.0f};
    Motion(attitude, rate, gravity);
    CoreMotionStart();
    // The callback is empty on purpose: nothing calls UpdateDeviceMotion during the four passes,
    // so the input frame does not move on and the samples are kept.
    ios::DisplayLink link([](ios::DisplayLink&) {});
    link.AddToRunLoop(ios::RunLoop::Main());
    for (int i = 0; i < 4; ++i)
        ios::RunLoop::Main().RunOnce();
    std::vector<AccelerationEvent> events = GetAccelerationEvents();
    ASSERT_FALSE(events.empty());
    // Orientation 3 maps (x, y) to (-y, x), so gravity (1, 0) arrives as (0, 1).
    EXPECT_FLOAT_EQ(events.back().x, 0.0f);
    EXPECT_FLOAT_EQ(events.back().y, 1.0f);
    UpdateDeviceMotion(); // a new input frame: the next sample drops these
    ios::RunLoop::Main().RunOnce();
    // One pass may bring one sample or none. More than one would mean that samples of the earlier
    // frame had survived.
    EXPECT_LE(GetAccelerationEvents().size(), 1u);
    link.Invalidate();

    // A frequency of 0 leaves the accelerometer off while the gyroscope still runs.
    CoreMotionStop();
    // Samples outlive the stop, so they are cleared here. Otherwise the check for an empty list
    // below would find the old ones.
    ClearAccelerationEvents();
    auto* settings = static_cast<PlayerSettings*>(
        Object::Produce(PlayerSettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    settings->accelerometerFrequency = 0;
    Object* previous = GetManagerPtrFromContext(kPlayerSettingsManagerSlot);
    // The settings have to be in the slot before CoreMotionStart for their frequency to count.
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, settings);
    CoreMotionStart();
    ios::DisplayLink again([](ios::DisplayLink&) {});
    again.AddToRunLoop(ios::RunLoop::Main());
    for (int i = 0; i < 4; ++i)
        ios::RunLoop::Main().RunOnce();
    again.Invalidate();
    EXPECT_TRUE(GetAccelerationEvents().empty());
    EXPECT_TRUE(IsGyroAvailable());
    // As in TearDown, the slot is given back before the object it held is destroyed.
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, previous);
    DestroySingleObject(settings);
}

TEST_F(SensorsTest, ControllersReportAxesButtonsAndOneFramePause) {
    InitGameControllers();
    ios::GameController* pad = ios::GameController::Connect(0, true);
    // Pad 0 is joystick 1 to the engine. The left stick gives axes 0 and 1, the right one axes 2
    // and 3, and the vertical values change sign: 0.25 becomes -0.25 and 1.0 becomes -1.0.
    pad->SetStick("left", 0.5f, 0.25f);
    pad->SetStick("right", -1.0f, 1.0f);
    pad->SetButton("a", true, 1.0f);
    pad->SetButton("rightTrigger", true, 1.0f);
    PollGameControllers();
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxisValue(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxisValue(1, 1), -0.25f);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxisValue(1, 2), -1.0f);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxisValue(1, 3), -1.0f);
    EXPECT_TRUE(Key("joystick 1 button 14"));
    // The name without a joystick number answers for a press on a numbered pad too.
    EXPECT_TRUE(Key("joystick button 14"));
    EXPECT_TRUE(Key("joystick 1 button 11"));
    EXPECT_FALSE(Key("joystick 1 button 0"));
    EXPECT_TRUE(pad->HasPauseHandler());

    pad->PressPause();
    PollGameControllers();
    EXPECT_TRUE(Key("joystick 1 button 0"));
    m_Input->ClearFrameInput();
    // The poll above used up the press, so this one reports button 0 as up again.
    PollGameControllers();
    EXPECT_FALSE(Key("joystick 1 button 0"));
    pad->PressPause();
    pad->PressPause(); // two presses in one frame cancel out
    PollGameControllers();
    EXPECT_FALSE(Key("joystick 1 button 0"));

    // A standard gamepad reports its d-pad as axes 0 and 1 and has no triggers.
    ios::GameController* small = ios::GameController::Connect(1, false);
    // The vertical sign changes here too, so (-1, -1) reads as axes -1 and 1. The trigger is set
    // to show that button 10 stays up on such a pad.
    small->SetStick("dpad", -1.0f, -1.0f);
    small->SetButton("leftTrigger", true, 1.0f);
    PollGameControllers();
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxisValue(2, 0), -1.0f);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxisValue(2, 1), 1.0f);
    EXPECT_TRUE(Key("joystick 2 button 7"));
    EXPECT_FALSE(Key("joystick 2 button 10"));
}

TEST_F(SensorsTest, ControllersAreNeverPolledWithoutTheFramework) {
    // The pad below still connects and holds its button, so the silent key shows that polling was
    // left out.
    ios::ScopedFault missing(ios::Fault::kGameControllersAbsent);
    InitGameControllers();
    ios::GameController::Connect(0, true)->SetButton("a", true, 1.0f);
    PollGameControllers();
    EXPECT_FALSE(Key("joystick 1 button 14"));
}

TEST_F(SensorsTest, HeadingAndLocationRecords) {
    LocationServiceDelegate delegate;
    // Orientation 4 takes 90 degrees off a heading and wraps it into the circle: 350 becomes 260,
    // and 10 becomes -80, which is 280. The raw vector turns like the other readings, so x of 1
    // ends up as y of -1.
    s_Orientation = 4;
    HeadingSample heading;
    heading.trueHeading = 350.0;
    heading.magneticHeading = 10.0;
    heading.x = 1.0;
    delegate.DidUpdateHeading(heading);
    EXPECT_FLOAT_EQ(GetLastHeading().trueHeading, 260.0f);
    EXPECT_FLOAT_EQ(GetLastHeading().magneticHeading, 280.0f);
    EXPECT_FLOAT_EQ(GetLastHeading().raw[1], -1.0f);
    EXPECT_EQ(LocationServiceDelegate::HeadingStatus(), 2);
    EXPECT_FALSE(delegate.ShouldDisplayHeadingCalibration());

    LocationSample location;
    location.latitude = 48.5;
    location.timestamp = 1.5e9;
    delegate.DidUpdateToLocation(location);
    EXPECT_FLOAT_EQ(GetLastLocation().latitude, 48.5f);
    EXPECT_EQ(GetLastLocation().timestamp, 1.5e9);
    // One failure sets both statuses to 3, although a heading and a location had already arrived.
    delegate.DidFailWithError();
    EXPECT_EQ(LocationServiceDelegate::LocationStatus(), 3);
    EXPECT_EQ(LocationServiceDelegate::HeadingStatus(), 3);
}

// The location service over the platform's scripted stand-in: a fix and a heading reach the engine's records (the
// heading turned into the content orientation), a nearer fix than 500 m does not, stopping sets the statuses back.
TEST_F(SensorsTest, TheLocationServiceFeedsTheEngineRecordsFromThePlatform) {
    LocationServiceStart();
    EXPECT_EQ(LocationServiceDelegate::LocationStatus(), 0);
    ios::InputEvent fix;
    fix.type = ios::InputEvent::Type::kLocation;
    // Slot 0 is the latitude, 1 the longitude and 3 the horizontal accuracy, as the checks and the
    // later move in latitude show.
    fix.geo[0] = 35.5, fix.geo[1] = 139.25, fix.geo[2] = 12.0, fix.geo[3] = 1000.0, fix.geo[4] = 20.0;
    fix.timestamp = 1.6e9;
    ios::Platform::Get().Dispatch(fix);
    EXPECT_EQ(LocationServiceDelegate::LocationStatus(), 2);
    EXPECT_FLOAT_EQ(GetLastLocation().longitude, 139.25f);
    EXPECT_FLOAT_EQ(GetLastLocation().horizontalAccuracy, 1000.0f);
    EXPECT_EQ(GetLastLocation().timestamp, 1.6e9);
    fix.geo[0] = 35.501; // about 111 m on
    // The time changes along with the place, so a fix that was let through would show in the
    // record's timestamp.
    fix.timestamp = 1.7e9;
    ios::Platform::Get().Dispatch(fix);
    EXPECT_EQ(GetLastLocation().timestamp, 1.6e9);

    s_Orientation = 3;
    ios::InputEvent heading;
    heading.type = ios::InputEvent::Type::kHeading;
    // The magnetic heading comes first and the true one second. Orientation 3 adds 90 degrees: 100
    // becomes 190, and 300 becomes 390, which wraps to 30.
    heading.geo[0] = 100.0, heading.geo[1] = 300.0;
    ios::Platform::Get().Dispatch(heading);
    EXPECT_EQ(LocationServiceDelegate::HeadingStatus(), 2);
    EXPECT_FLOAT_EQ(GetLastHeading().magneticHeading, 190.0f);
    EXPECT_FLOAT_EQ(GetLastHeading().trueHeading, 30.0f);

    LocationServiceStop();
    EXPECT_EQ(LocationServiceDelegate::LocationStatus(), 0);
    EXPECT_EQ(LocationServiceDelegate::HeadingStatus(), 0);

    // With the service off, the start fails from the run loop.
    ios::SetFault(ios::Fault::kLocationUnavailable, true);
    LocationServiceStart();
    // The failure is not reported within the start call but by a block on the main run loop. The
    // limit of four passes keeps the test from hanging if blocks go on being posted.
    for (int i = 0; i < 4 && ios::RunLoop::Main().PendingBlockCount() > 0; ++i)
        ios::RunLoop::Main().RunOnce();
    EXPECT_EQ(LocationServiceDelegate::LocationStatus(), 3);
    LocationServiceStop();
}

} // namespace

namespace {

TEST_F(SensorsTest, HeadlessMotionComesFromTheInputScript) {
    const std::string path = m_Temp.Path() + "/tilt.jsonl";
    {
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // Rolled 90 degrees about y: gravity follows the attitude onto the device's x axis.
        std::fputs("{\"frame\": 2, \"type\": \"motion\", \"attitude\": [0, 0.70710678, 0, 0.70710678]}\n", file);
        // Closing writes out the buffered text, so it has to come before LoadInput reads the file.
        std::fclose(file);
    }
    ASSERT_TRUE(ios::Platform::Get().LoadInput(path));
    CoreMotionStart();
    // Unlike the empty links above, this one updates the motion in its callback, so the record
    // follows the script as the frames pass.
    ios::DisplayLink link([](ios::DisplayLink&) { UpdateDeviceMotion(); });
    link.AddToRunLoop(ios::RunLoop::Main());
    // Three passes, so that the event of frame 2 is reached and an update follows it.
    for (int i = 0; i < 3; ++i)
        ios::RunLoop::Main().RunOnce();
    link.Invalidate();
    SensorRecord record = GetSensorRecord();
    EXPECT_NEAR(record.attitude[1], 0.70710678f, 1e-6f);
    EXPECT_NEAR(record.attitude[3], 0.70710678f, 1e-6f);
    // Only the size is checked, so the test does not depend on which way the roll sends gravity
    // along x.
    EXPECT_NEAR(std::fabs(record.gravity[0]), 1.0f, 1e-5f);
    EXPECT_NEAR(record.gravity[2], 0.0f, 1e-5f);
}

// The application delegate stops the motion sensors as it goes.
TEST_F(SensorsTest, TheControllerStopsTheSensorsAsItGoes) {
    CoreMotionStart();
    ASSERT_TRUE(IsGyroAvailable());
    // Creates the controller and destroys it in the same statement, so its destructor alone has to
    // stop the sensors started above.
    std::make_unique<TavroAppController>().reset();
    EXPECT_FALSE(IsGyroAvailable());
}

} // namespace

// The wiring end to end: the input script's pad events are applied by the platform at their frame, and the shell's
// per-frame input step (the touch hand-over, which polls the controllers last) brings them to the input manager.
TEST_F(SensorsTest, ScriptedPadEventsReachTheInputThroughTheFrameStep) {
    const std::string path = m_Temp.Path() + "/pad.jsonl";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // One JSON object per line. Button a goes down in frame 1 and up in frame 3, so frame 2 shows
    // a held button beside the one-frame pause press.
    std::fputs(R"({"frame":1,"type":"pad","pad":0,"event":"connect"}
{"frame":1,"type":"pad","pad":0,"button":"a","pressed":true}
{"frame":1,"type":"pad","pad":0,"stick":"left","x":0.5,"y":0.25}
{"frame":2,"type":"pad","pad":0,"event":"pause"}
{"frame":3,"type":"pad","pad":0,"button":"a","pressed":false}
)",
               file);
    std::fclose(file);
    ASSERT_TRUE(ios::Platform::Get().LoadInput(path));
    InitGameControllers();
    ios::View view(ios::MakeRect(0, 0, 320, 568));
    InstallTouchInput(&view);
    // As the player loop: the input manager starts each frame afresh, then the platform's events, then the step.
    auto step = [this](int64_t frame) {
        m_Input->ClearFrameInput();
        // Delivery changes the pad's state and IosProcessInput then polls it. In the opposite
        // order the input manager would see each event one frame late.
        ios::Platform::Get().DeliverScriptedInput(frame);
        IosProcessInput();
    };

    step(1);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxisValue(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxisValue(1, 1), -0.25f);
    EXPECT_TRUE(Key("joystick 1 button 14"));
    EXPECT_FALSE(Key("joystick 1 button 0"));
    step(2);
    EXPECT_TRUE(Key("joystick 1 button 0"));  // the pause press, for this frame only
    EXPECT_TRUE(Key("joystick 1 button 14")); // still held
    step(3);
    EXPECT_FALSE(Key("joystick 1 button 0"));
    EXPECT_FALSE(Key("joystick 1 button 14"));
    // The view is a local of this test, so touch input has to let go of it before it is destroyed.
    InstallTouchInput(nullptr);
}
