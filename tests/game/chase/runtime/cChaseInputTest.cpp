// The chase input: gestures from a finger's track (taps, swipes, the swipe window), presses of a person's lengths
// through the platform's input and the mouse emulation (click, hold, swipe), the latching readers, the gyro's
// steering grade from device attitudes, the tilt option off leaving the handle to the pad, and the debug virtual
// pad's stick.

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/mbVirtualPad.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/sys/cDebugSetting.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/TempDirectory.h"

#include <cmath>
#include <string>
#include <vector>

namespace ChaseInputTests {
namespace {

using TavroEngine::TouchPhase;
using TavroEngine::Vector2;
using Tovrin1::Chase::cChaseInput;
using Tovrin1::Chase::cTouch;
using Tovrin1::Chase::eOperate;

class cChaseInputTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        savedSwipeTime = Tovrin1_Debug::cDebugSetting::swipeTime();
        Tovrin1_Debug::cDebugSetting::set_swipeTime(0.02f);
        input = MakeRef<cChaseInput>();
        // A 1000-pixel-wide screen at layout scale 1 with the default tap tolerance of 22 points.
        input->m_screenCenterX = 500;
        input->m_moveDelta = 22.0f * 22.0f;
        input->m_moveDelta2 = 33.0f * 33.0f;
    }
    void TearDown() override {
        Tovrin1_Debug::cDebugSetting::set_swipeTime(savedSwipeTime);
        input = nullptr;
        ChaseStageTest::TearDown();
    }
    // Feeds finger 0: the first point begins, the last ends, the ones between move; one frame of `dt` each.
    void Track(const std::vector<Vector2>& points, float dt) {
        const Ref<cTouch> t = (*input->m_touches)[0];
        for (size_t i = 0; i < points.size(); ++i) {
            input->m_deltaTime = dt;
            t->position = points[i];
            t->phase = i == 0 ? TouchPhase::Began : i + 1 == points.size() ? TouchPhase::Ended : TouchPhase::Moved;
            input->Update(t);
        }
    }
    // A straight track from `from` to `to` in `frames` frames.
    static std::vector<Vector2> Line(Vector2 from, Vector2 to, int frames) {
        std::vector<Vector2> points;
        for (int i = 0; i <= frames; ++i)
            points.push_back(from + (to - from) * (float(i) / float(frames)));
        return points;
    }
    static Vector2 Polar(Vector2 from, float degrees, float length) {
        const float r = degrees / 57.29578f;
        return from + Vector2(std::cos(r), std::sin(r)) * length;
    }

    Ref<cChaseInput> input;
    float savedSwipeTime = 0;
};

TEST_F(cChaseInputTest, GesturesFromTracks) {
    const Vector2 left(200, 300), right(800, 300), centre(500, 300);
    // The drift-then-flick track: 100 px to the right over 0.3 s (the swipe window restarts at 0.26 s), then 40 px
    // up. From where the touch began that is 22 degrees (nothing); from the current window's pivot it is a jump.
    std::vector<Vector2> driftThenFlick = Line(Vector2(700, 300), Vector2(800, 300), 15);
    driftThenFlick.push_back(Vector2(800, 320));
    driftThenFlick.push_back(Vector2(800, 340));
    const struct {
        const char* what;
        std::vector<Vector2> track;
        float dt;
        eOperate expected;
    } cases[] = {
        {"short tap left", Line(left, left + Vector2(5, 0), 4), 1 / 60.0f, eOperate::L_ATTACK},
        {"short tap right", Line(right, right + Vector2(0, 5), 4), 1 / 60.0f, eOperate::R_ATTACK},
        {"short tap exactly at the centre", Line(centre, centre, 4), 1 / 60.0f, eOperate::R_ATTACK},
        {"tap at the tolerance is no move", Line(left, left + Vector2(22, 0), 4), 1 / 60.0f, eOperate::L_ATTACK},
        // A touch's time counts its first frame as well: a track of n steps lasts n + 1 frames.
        {"tap of 7 frames (0.117 s)", Line(left, left, 6), 1 / 60.0f, eOperate::L_ATTACK},
        {"tap of 9 frames (0.15 s)", Line(left, left, 8), 1 / 60.0f, eOperate::NONE},
        {"tap of 5 frames at 30 a second (0.167 s)", Line(right, right, 4), 1 / 30.0f, eOperate::NONE},
        {"tap of 3 frames at 30 a second (0.1 s)", Line(right, right, 2), 1 / 30.0f, eOperate::R_ATTACK},
        {"swipe up right", Line(right, Polar(right, 90, 60), 4), 1 / 60.0f, eOperate::JUMP},
        {"140 degrees left", Line(left, Polar(left, 140, 60), 4), 1 / 60.0f, eOperate::JUMP},
        {"140 degrees right", Line(right, Polar(right, 140, 60), 4), 1 / 60.0f, eOperate::NONE},
        {"40 degrees right", Line(right, Polar(right, 40, 60), 4), 1 / 60.0f, eOperate::JUMP},
        {"40 degrees left", Line(left, Polar(left, 40, 60), 4), 1 / 60.0f, eOperate::NONE},
        {"down swipe below 1.5 tolerances", Line(right, Polar(right, -90, 30), 4), 1 / 60.0f, eOperate::NONE},
        {"down swipe beyond 1.5 tolerances", Line(right, Polar(right, -90, 40), 4), 1 / 60.0f, eOperate::SLIDE},
        {"down swipe at -125 degrees", Line(right, Polar(right, -125, 60), 4), 1 / 60.0f, eOperate::NONE},
        {"moved but shorter than the swipe time", Line(right, Polar(right, 90, 60), 1), 0.005f, eOperate::NONE},
        {"swipe measured from the window's pivot", driftThenFlick, 0.02f, eOperate::JUMP},
    };
    for (const auto& c : cases) {
        input->m_operate = eOperate::NONE;
        Track(c.track, c.dt);
        EXPECT_EQ(input->m_operate, c.expected) << c.what;
        EXPECT_EQ(input->m_handleId, -1) << c.what << ": the ended finger no longer steers";
    }
}

// What a person's press does in the chase, as the window's mouse (finger 0) and the input file give it: the
// platform's touch, the touch tracking's hand-over once per presented frame (every second clock frame, 30 a second)
// and its mouse emulation, read by the chase input's own Update with the stage's frame time. A press that comes up
// under 0.13333334 s, its first frame counted (so up by the second presented frame after it went down), and travels
// at most the tap tolerance (22 pixels, 11 points of the window) is a tap and strikes on its half of the screen; a
// longer one is a hold, which strikes nothing (its press point steers, through the chase camera's floor tap); one
// that travels farther is a swipe (up: jump, down: slide) or, sideways, nothing. Each press is played twice, going
// down on a presented frame's clock frame and on the one between, and gives the same answer both times (a press of
// 90 to 120 ms could land on either side, as its down and up fall between frames: no row lies there).
TEST_F(cChaseInputTest, APersonsPressLengthsStrikeSteerOrSwipe) {
    TempDirectory temp;
    GameSysTests::ScriptedInput scripted;
    ASSERT_TRUE(scripted.Start(temp.Path()));
    // The 1136 x 640 pixel screen at layout scale 1 (640 pixels high), the default tap tolerance of 22.
    input->m_screenCenterX = 568;
    const bool savedGyro = cChaseInput::s_GyroSensor;
    cChaseInput::set_GyroSensor(false);
    enum Outcome { STRIKE_LEFT, STRIKE_RIGHT, STEER, JUMP, SLIDE, NOTHING };
    const struct {
        const char* what;
        int ms;       // from the press to the release
        float x, y;   // where it goes down, in points of the window (568 x 320, top left origin)
        float dx, dy; // how far it travels by the release (points; the window's y grows downwards)
        Outcome outcome;
    } rows[] = {
        {"a quick click left", 30, 150, 200, 0, 0, STRIKE_LEFT},
        {"a quick click right", 30, 420, 200, 0, 0, STRIKE_RIGHT},
        {"a click of 60 ms", 60, 150, 200, 0, 0, STRIKE_LEFT},
        {"a click of 60 ms right", 60, 420, 200, 0, 0, STRIKE_RIGHT},
        {"a click that slips 5 points", 60, 150, 200, 5, 3, STRIKE_LEFT},
        {"a click that slips 10 points", 60, 420, 200, -10, 0, STRIKE_RIGHT},
        {"a press of 150 ms", 150, 150, 200, 0, 0, STEER},
        {"a press of 200 ms", 200, 420, 200, 0, 0, STEER},
        {"a press of 270 ms", 270, 150, 200, 0, 0, STEER},
        {"a press of 300 ms", 300, 420, 200, 0, 0, STEER},
        {"a press held half a second", 500, 150, 250, 0, 0, STEER},
        {"a press held a second", 1000, 420, 250, 0, 0, STEER},
        {"a quick drag up (the playthrough's swipe)", 30, 284, 240, 0, -80, JUMP},
        {"a quick drag down", 30, 284, 150, 0, 100, SLIDE},
        {"a drag up of 100 ms", 100, 420, 200, 0, -40, JUMP},
        {"a drag down of 150 ms", 150, 150, 150, 0, 40, SLIDE},
        {"a drag up of 200 ms", 200, 150, 220, 0, -30, JUMP},
        {"a quick drag sideways", 100, 150, 200, 40, 0, NOTHING},
        {"a click that slips 15 points", 100, 150, 200, 15, 0, NOTHING},
    };
    // Every press from frame 10 on, each 120 clock frames after the one before.
    std::string lines;
    int64_t at = 10;
    for (int phase = 0; phase < 2; ++phase)
        for (const auto& row : rows) {
            const int frames = int(std::lround(row.ms * 60.0 / 1000.0));
            const auto touch = [&](int64_t frame, const char* touchPhase, float x, float y) {
                lines += "{\"frame\": " + std::to_string(frame) + ", \"type\": \"touch\", \"phase\": \"" + touchPhase +
                         "\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
            };
            const int64_t down = at + phase;
            touch(down, "began", row.x, row.y);
            for (int i = 1; i < frames; ++i)
                touch(down + i, "moved", row.x + row.dx * float(i) / float(frames),
                      row.y + row.dy * float(i) / float(frames));
            touch(down + frames, "ended", row.x + row.dx, row.y + row.dy);
            at += 120;
        }
    ASSERT_TRUE(scripted.Load(lines));
    for (int phase = 0; phase < 2; ++phase)
        for (const auto& row : rows) {
            std::vector<eOperate> seen;
            int downs = 0;
            // 120 clock frames: 60 presented frames of 1/30 s; what the press gave is read as the stage reads it.
            for (int f = 0; f < 60; ++f) {
                scripted.Deliver(2);
                downs += TavroEngine::Input::GetMouseButtonDown(0);
                input->Update(1.0f / 30.0f);
                if (input->m_operate != eOperate::NONE) {
                    seen.push_back(input->m_operate);
                    input->m_operate = eOperate::NONE;
                }
            }
            const std::string what = std::string(row.what) + (phase == 0 ? "" : " (down between frames)");
            EXPECT_EQ(downs, 1) << what << ": the press went down once (the chase camera's floor tap reads it)";
            const eOperate expected = row.outcome == STRIKE_LEFT    ? eOperate::L_ATTACK
                                      : row.outcome == STRIKE_RIGHT ? eOperate::R_ATTACK
                                      : row.outcome == JUMP         ? eOperate::JUMP
                                      : row.outcome == SLIDE        ? eOperate::SLIDE
                                                                    : eOperate::NONE;
            if (expected == eOperate::NONE)
                EXPECT_TRUE(seen.empty()) << what << ": gave " << int(seen.front());
            else
                EXPECT_EQ(seen, std::vector<eOperate>{expected}) << what;
            EXPECT_EQ(input->m_handleId, -1) << what << ": released";
        }
    cChaseInput::set_GyroSensor(savedGyro);
    scripted.Stop();
}

TEST_F(cChaseInputTest, OperationsAreLatchedUntilTheirReaderConsumesThem) {
    input->m_operate = eOperate::SLIDE;
    EXPECT_FALSE(input->get_isJump());
    EXPECT_FALSE(input->get_isLeftAttack());
    EXPECT_TRUE(input->get_peekSlide());
    EXPECT_TRUE(input->get_isSlide());
    EXPECT_FALSE(input->get_isSlide()) << "consumed once";

    // A later gesture overwrites an unread one.
    input->m_operate = eOperate::JUMP;
    Track(Line(Vector2(100, 100), Vector2(100, 100), 2), 1 / 60.0f);
    EXPECT_FALSE(input->get_isJump());
    EXPECT_TRUE(input->get_isJumpAttack());

    // Disabled: the pending jump is consumed and reported false; steering reads 0; attacks still come through.
    input->m_handle = 1000;
    input->m_accel = -500;
    EXPECT_FLOAT_EQ(input->get_handle(), 2.0f);
    EXPECT_FLOAT_EQ(input->get_accel(), 1.0f);
    input->set_enable(false);
    EXPECT_EQ(input->get_handle(), 0.0f);
    EXPECT_EQ(input->get_accel(), 0.0f);
    EXPECT_FALSE(input->get_isHandleRight());
    input->m_operate = eOperate::JUMP;
    EXPECT_FALSE(input->get_peekJump());
    EXPECT_FALSE(input->get_isJump());
    EXPECT_EQ(input->m_operate, eOperate::NONE);
    input->m_operate = eOperate::R_ATTACK;
    EXPECT_TRUE(input->get_isSlideAttack());
}

TEST_F(cChaseInputTest, SwipesWaitWhileThePlayerIsParalysedUnlessNeglected) {
    // A paralysed active player.
    const Obj<TavroEngine::GameObject> rider = TavroEngine::GameObject::Create("rider");
    const Obj<cChasePlayer> saved = cChasePlayer::s_Current;
    cChasePlayer::s_Current = rider->AddComponent<cChasePlayer>();
    cChasePlayer::s_Current->m_Ill = rider->AddComponent<mbChaseIll>();
    cChasePlayer::SetIllTime(mbChaseIll::SD_PARALIZE, 1);
    Track(Line(Vector2(800, 300), Vector2(800, 360), 4), 1 / 60.0f);
    EXPECT_EQ(input->m_operate, eOperate::NONE);
    input->set_isNeglectPlayerMode(true);
    Track(Line(Vector2(800, 300), Vector2(800, 360), 4), 1 / 60.0f);
    EXPECT_EQ(input->m_operate, eOperate::JUMP);
    cChasePlayer::s_Current = saved;
}

TEST_F(cChaseInputTest, TheVirtualPadStickStepsByItsDeadZoneAndTravel) {
    using Tovrin1::Chase::mbVirtualPad;
    // Finger offsets in layout points: scaled by 112/176 within 176, held at 112 beyond; each axis counts past 64.
    const struct {
        Vector2 offset;
        Vector2 value;
        Vector2 stick;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{100, 0}, {0, 0}, {63.6364f, 0}},  // 63.6: still centred
        {{100.57f, 0}, {0, 0}, {64.0f, 0}}, // exactly the dead zone counts as centred
        {{101, 0}, {1, 0}, {64.2728f, 0}},
        {{0, -150}, {0, -1}, {0, -95.4546f}},
        {{120, 120}, {1, 1}, {76.3637f, 76.3637f}}, // a diagonal within the travel: both axes past 64
        {{300, 0}, {1, 0}, {112, 0}},               // clamped to the stick's travel
        {{-300, -300}, {-1, -1}, {-79.196f, -79.196f}},
    };
    for (const auto& c : cases) {
        Vector2 stick;
        const Vector2 value = mbVirtualPad::StickValue(c.offset, &stick);
        EXPECT_NEAR(stick.x, c.stick.x, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick.y, c.stick.y, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(value, c.value) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(cChaseInputTest, WithTheVirtualPadOnAHeldTouchSteersInFullStepsUntilItEnds) {
    const bool saved = Tovrin1_Debug::cDebugSetting::isVirtualPad();
    Tovrin1_Debug::cDebugSetting::set_isVirtualPad(true);
    const Ref<cTouch> t = (*input->m_touches)[0];
    const auto step = [&](TouchPhase phase, Vector2 at) {
        input->m_deltaTime = 1 / 60.0f;
        t->phase = phase;
        t->position = at;
        input->Update(t);
    };
    step(TouchPhase::Began, Vector2(300, 300));
    ASSERT_NE(input->m_virtualPad, nullptr) << "the touch made the pad";
    EXPECT_EQ(input->m_virtualID, 0);
    const Obj<TavroEngine::GameObject> pad = input->m_virtualPad->gameObject();
    EXPECT_EQ(pad->name().ToUTF8(), "mbVirtualPad");
    ASSERT_NE(input->m_virtualPad->m_Frame, nullptr);
    ASSERT_NE(input->m_virtualPad->m_Stick, nullptr);
    EXPECT_EQ(input->m_virtualPad->m_Frame->name().ToUTF8(), "dummy_pad");
    EXPECT_EQ(input->m_virtualPad->m_Stick->transform()->parent(), pad->transform());
    EXPECT_EQ(input->m_handle, 0) << "centred";
    // Dragged right past the dead zone (a stage without a layout takes pixels as points): a full right stick,
    // which the player reads as 2.
    step(TouchPhase::Moved, Vector2(450, 300));
    EXPECT_EQ(input->m_handle, 1000);
    EXPECT_FLOAT_EQ(input->get_handle(), 2.0f);
    EXPECT_EQ(input->m_virtualPad->m_Frame->transform()->localPosition().x, 300);
    EXPECT_NEAR(input->m_virtualPad->m_Stick->transform()->localPosition().x, 300 + 150 * 0.636364f, 1e-2f);
    EXPECT_EQ(input->m_virtualPad->m_Stick->transform()->localPosition().z, -951);
    step(TouchPhase::Moved, Vector2(100, 300));
    EXPECT_EQ(input->m_handle, -1000) << "and as far left";
    step(TouchPhase::Moved, Vector2(330, 300));
    EXPECT_EQ(input->m_handle, 0) << "back within the dead zone";
    step(TouchPhase::Moved, Vector2(600, 300));
    step(TouchPhase::Ended, Vector2(600, 300));
    EXPECT_EQ(input->m_handle, 0) << "released";
    EXPECT_EQ(input->m_virtualPad, nullptr);
    EXPECT_EQ(input->m_virtualID, -1);
    Tovrin1_Debug::cDebugSetting::set_isVirtualPad(saved);
}

TEST_F(cChaseInputTest, GyroGradeFromTheDeviceAttitude) {
    // Device lying in landscape (z 90): a roll of x degrees steers; upright (z 0): a tilt about y steers the other way.
    const struct {
        float x, y, z;
        int32_t handle;
    } cases[] = {
        {0, 0, 90, 0},      {9, 0, 90, 0},     {10, 0, 90, -875}, {20, 0, 90, -937}, {30, 0, 90, -1000},
        {60, 0, 90, -1000}, {-10, 0, 90, 875}, {-20, 0, 90, 937}, {-9, 0, 90, 0},    {0, 20, 0, 937},
        {0, -20, 0, -937},  {0, 9, 0, 0},      {15, 0, 270, 906}, {0, 30, 0, 1000},  {0, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cChaseInput::HandleFromAttitude(TavroEngine::Quaternion::Euler(c.x, c.y, c.z)), c.handle)
            << c.x << ", " << c.y << ", " << c.z;
}

// The input reads the tilt only with the tilt option on; with it off the desktop's steering keys (which the platform
// turns into the device's tilt) do not reach the handle: the pad's or the last value stands.
TEST_F(cChaseInputTest, WithTheTiltOffTheSteeringKeysLeaveTheHandleAlone) {
    InputManager* keys = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    InputManager* saved = GetInputManagerPtr();
    SetManagerPtrInContext(kInputManagerSlot, keys);
    const bool savedGyro = cChaseInput::s_GyroSensor;
    cChaseInput::set_GyroSensor(false); // the tilt option off: a new player's
    for (const int32_t start : {0, 400}) {
        input->m_handle = start;
        for (const std::vector<const char*>& held :
             std::vector<std::vector<const char*>>{{"left"}, {}, {"d"}, {"a"}, {"right"}, {}}) {
            for (const char* key : {"left", "right", "a", "d"})
                keys->SetKeyState(StringToKey(key), false);
            for (const char* key : held)
                keys->SetKeyState(StringToKey(key), true);
            input->Update(1.0f / 60.0f);
            EXPECT_EQ(input->m_handle, start) << held.size() << " keys";
            keys->ClearFrameInput(); // the frame ends
        }
    }
    cChaseInput::set_GyroSensor(savedGyro);
    SetManagerPtrInContext(kInputManagerSlot, saved);
    DestroySingleObject(keys);
}

} // namespace
} // namespace ChaseInputTests
