/*
 * Checks the script-side Input calls against the engine state behind them. Simulated fingers go
 * through the touch tracker and reach scripts after NextFrame, while keys, mouse, axes and text
 * are written straight into the InputManager and are visible at once. The fixture builds a
 * headless window and view, puts a fresh manager into the context slot and removes it all again,
 * because the tracker, the event queue and the slot are shared by the whole process.
 */
#include "engine/script/api/Input.h"

#include <memory>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/InputEventQueue.h"
#include "engine/player/InputManager.h"
#include "engine/player/SensorInput.h"
#include "engine/player/TouchTracking.h"
#include "engine/script/api/TavroException.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"
#include "platform/runtime/Array.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/TrackingGameView.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace InputTestCases {

namespace {

using TavroEngine::Input;
using TavroEngine::KeyCode;
using TavroEngine::TouchPhase;

using EngineView = TrackingGameView;

// Size in pixels, not points. The height matters for flipping y: a touch 200 points from the top
// is 400 pixels down and reads as 1136 - 400 = 736.
void ScreenSize(int& width, int& height) {
    width = 640;
    height = 1136;
}

// Script code polling input that the headless platform and the engine's managers deliver, frame by frame.
class InputApiTest : public ScriptApiTest {
protected:
    // The order carries dependencies: the platform comes up before the window that is built from
    // its main screen, the view takes its size from the window, and the manager sits in its slot
    // before InputInit runs.
    void SetUp() override {
        ScriptApiTest::SetUp();
        m_Platform.SetUp();
        m_Window = std::make_unique<ios::Window>(ios::Screen::Main());
        m_View = std::make_unique<EngineView>(m_Window->Bounds());
        // The window gets only a raw pointer; m_View keeps the ownership, so TearDown frees the
        // view itself, ahead of the window.
        m_Window->AddSubview(m_View.get());
        m_Window->MakeKeyAndVisible();
        // Registered before multi-touch is switched on, since that setting is passed on to the
        // registered view.
        SetTouchEngineView(m_View.get());
        SetTouchScreenSizeFunction(&ScreenSize);
        SetMultiTouchEnabled(true);
        input = static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use input
        // without checking it.
        ASSERT_NE(input, nullptr);
        SetManagerPtrInContext(kInputManagerSlot, input);
        InputInit();
    }
    // Undoes SetUp with the users of an object going before the object: the slot is emptied before
    // the manager is destroyed, and the engine lets go of the view before the view is freed. The
    // tracker is reset because it outlives the fixture and would hand its fingers to the next
    // test.
    void TearDown() override {
        InputShutdown();
        GetInputEventQueue()->Clear();
        SetManagerPtrInContext(kInputManagerSlot, nullptr);
        DestroySingleObject(input);
        SetTouchScreenSizeFunction(nullptr);
        SetTouchEngineView(nullptr);
        ios::TouchTracker::Get().Reset();
        m_View.reset();
        m_Window.reset();
        m_Platform.TearDown();
        ScriptApiTest::TearDown();
    }

    // The end of the previous frame, then this frame's hand-over of the platform's input.
    void NextFrame() {
        // Must come before InputProcessFrame, which fills in the new frame; clearing afterwards
        // would wipe what has just arrived. Held keys survive this call, only their down and up
        // marks go.
        input->ClearFrameInput();
        GetInputEventQueue()->Clear();
        InputProcessFrame();
    }
    // Takes points measured from the top left, as the platform reports them; scripts see pixels
    // measured from the bottom left.
    static void Finger(int finger, ios::TouchPhase phase, float x, float y) {
        ios::TouchTracker::Get().Dispatch(finger, phase, ios::Point{x, y});
    }

    // HeadlessPlatformTest is a test fixture itself, and InputApiTest already derives from another
    // one, so it is held as a member. The overrides make SetUp and TearDown callable from outside,
    // and the empty TestBody fills in the pure virtual function without which no object could be
    // made.
    struct Platform : HeadlessPlatformTest {
        void SetUp() override { HeadlessPlatformTest::SetUp(); }
        void TearDown() override { HeadlessPlatformTest::TearDown(); }
        void TestBody() override {}
    } m_Platform;
    std::unique_ptr<ios::Window> m_Window;
    std::unique_ptr<EngineView> m_View;
    // Owned by the fixture and destroyed in TearDown; the context slot merely points to it, which
    // lets a test empty the slot without losing the manager.
    InputManager* input = nullptr;
};

// Turns the expected exception into text so that one comparison checks both that it was raised and
// what it says. An exception of another type passes through and fails the test.
template <class F> std::string TavroMessage(F&& call) {
    try {
        call();
    } catch (const TavroEngine::TavroException& exception) {
        return exception.what();
    }
    return "(nothing raised)";
}

TEST_F(InputApiTest, TouchesOfTheFrameAsScriptValues) {
    EXPECT_EQ(Input::touchCount(), 0);
    // With no touches the result is an array of length 0 rather than null, so a script can loop
    // over it unchecked.
    Ref<System::Array<TavroEngine::Touch>> none = Input::touches();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Length(), 0);
    EXPECT_EQ(TavroMessage([] { Input::GetTouch(0); }), "Index out of bounds.");

    Finger(0, ios::TouchPhase::kBegan, 100, 200);
    Finger(1, ios::TouchPhase::kBegan, 10, 20);
    NextFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    Ref<System::Array<TavroEngine::Touch>> touches = Input::touches();
    ASSERT_EQ(touches->Length(), 2);
    // Each script touch is compared with the engine's ::Touch of the same index, which tests the
    // conversion between the two types apart from the actual coordinates checked further down.
    for (int32_t i = 0; i < 2; ++i) {
        ::Touch engine;
        ASSERT_TRUE(GetTouch(i, engine));
        const TavroEngine::Touch& script = (*touches)[i];
        EXPECT_EQ(script.fingerId(), engine.m_FingerId);
        EXPECT_EQ(script.position().x, engine.m_Position.x);
        EXPECT_EQ(script.position().y, engine.m_Position.y);
        EXPECT_EQ(script.m_RawPosition.x, engine.m_RawPosition.x);
        EXPECT_EQ(script.tapCount(), engine.m_TapCount);
        EXPECT_EQ(script.phase(), TouchPhase::Began);
    }
    // Points of a 2x screen: the first finger is at (200, 1136 - 400) pixels, origin bottom left.
    EXPECT_EQ(Input::GetTouch(0).position().x, 200.0f);
    EXPECT_EQ(Input::GetTouch(0).position().y, 736.0f);
    // With two touches the valid indexes are 0 and 1, so this is the first one past the end.
    EXPECT_EQ(TavroMessage([] { Input::GetTouch(2); }), "Index out of bounds.");
    EXPECT_EQ(TavroMessage([] { Input::GetTouch(-1); }), "Index out of bounds.");

    // Finger 0 moves 10 points, which is a delta of 20 pixels at 2x. Finger 1 sends nothing in
    // this frame and so turns from Began to Stationary.
    Finger(0, ios::TouchPhase::kMoved, 110, 200);
    NextFrame();
    EXPECT_EQ(Input::GetTouch(0).phase(), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).m_PositionDelta.x, 20.0f);
    EXPECT_EQ(Input::GetTouch(1).phase(), TouchPhase::Stationary);

    // The setting has to reach both the engine's flag and the platform view, so both are read
    // back.
    Input::set_multiTouchEnabled(false);
    EXPECT_FALSE(IsMultiTouchEnabled());
    EXPECT_FALSE(m_View->IsMultipleTouchEnabled());
    Input::set_multiTouchEnabled(true);
    EXPECT_TRUE(m_View->IsMultipleTouchEnabled());
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputApiTest, KeysByCodeAndByName) {
    const int32_t a = StringToKey("a");
    ASSERT_EQ(a, static_cast<int32_t>(KeyCode::A));
    // Set directly on the manager, so no NextFrame is needed: the key is held and marked as
    // pressed this frame straight away.
    input->SetKeyState(a, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(u"a"));
    EXPECT_TRUE(Input::GetKeyDown(u"a"));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::anyKeyDown());

    NextFrame(); // still held: only GetKey stays true
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(u"a"));
    EXPECT_FALSE(Input::anyKeyDown());

    // A release takes effect within the same frame: the up mark appears and the held state goes
    // together.
    input->SetKeyState(a, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));

    // The last valid code is tested, 0 is quietly false, anything else outside 1..569 raises.
    input->SetKeyState(569, true);
    EXPECT_TRUE(Input::GetKey(static_cast<KeyCode>(569)));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::None));
    // 570 is the first code above the range, the other two lie below it. All three queries have to
    // refuse them with the same text.
    for (int32_t bad : {570, -1, INT32_MIN}) {
        EXPECT_EQ(TavroMessage([bad] { Input::GetKey(static_cast<KeyCode>(bad)); }), "Invalid KeyCode enum.") << bad;
        EXPECT_EQ(TavroMessage([bad] { Input::GetKeyDown(static_cast<KeyCode>(bad)); }), "Invalid KeyCode enum.");
        EXPECT_EQ(TavroMessage([bad] { Input::GetKeyUp(static_cast<KeyCode>(bad)); }), "Invalid KeyCode enum.");
    }
    EXPECT_EQ(TavroMessage([] { Input::GetKey(u"no such key"); }), "Input Key named: no such key is unknown");
    // Key names are case sensitive: "a" was found above, "A" is not a name.
    EXPECT_EQ(TavroMessage([] { Input::GetKeyDown(u"A"); }), "Input Key named: A is unknown");
    // A null string is formatted as empty text, which leaves two spaces in the message.
    EXPECT_EQ(TavroMessage([] { Input::GetKey(System::String()); }), "Input Key named:  is unknown");
}

TEST_F(InputApiTest, MouseButtonsAreKeyCodesFrom323) {
    // Button n is read as key 323 + n, so 323 is button 0 and 325 is button 2; 324, button 1,
    // stays up.
    input->SetKeyState(323, true);
    input->SetKeyState(325, true);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButton(2));
    NextFrame();
    // After the frame change, button 0 is released and shows its up mark, while button 2 has lost
    // its down mark but still counts as held.
    input->SetKeyState(323, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetMouseButton(2));
    // Button numbers are not checked by the script API; ones outside the key codes are simply not pressed.
    for (int32_t button : {-324, -1, 247, INT32_MAX, INT32_MIN})
        EXPECT_FALSE(Input::GetMouseButton(button)) << button;

    // The manager stores two components each for position and scroll; the script gets a Vector3
    // whose z is 0.
    input->mousePosition[0] = 12.5f;
    input->mousePosition[1] = 40.0f;
    input->mouseScrollDelta[0] = -1.0f;
    input->mouseScrollDelta[1] = 3.0f;
    const TavroEngine::Vector3 position = Input::mousePosition();
    const TavroEngine::Vector3 scroll = Input::mouseScrollDelta();
    EXPECT_EQ(position.x, 12.5f);
    EXPECT_EQ(position.y, 40.0f);
    EXPECT_EQ(position.z, 0.0f);
    EXPECT_EQ(scroll.x, -1.0f);
    EXPECT_EQ(scroll.y, 3.0f);
    EXPECT_EQ(scroll.z, 0.0f);
}

TEST_F(InputApiTest, AxesButtonsAndText) {
    // A reference to the manager's own list, so changes here are seen by the next Input call. It
    // is cleared first so that no axis besides the ones added below can answer.
    std::vector<InputAxis>& axes = input->GetAxes();
    axes.clear();
    auto addAxis = [&](const char* name, float value) {
        InputAxis axis(name);
        axis.type = InputAxis::kMouseMovement; // the value is read as it is
        axis.value = value;
        axes.push_back(axis);
    };
    // Axes may share a name, and the value furthest from zero wins: 0.8 beats 0.5 whatever the
    // sign. For "Tie" both are 0.5 away, and a later axis replaces an earlier one only if it is
    // strictly further.
    addAxis("Steer", 0.5f);
    addAxis("Steer", -0.8f);
    addAxis("Tie", 0.5f);
    addAxis("Tie", -0.5f);
    EXPECT_EQ(Input::GetAxis(u"Steer"), -0.8f);
    EXPECT_EQ(Input::GetAxis(u"Tie"), 0.5f) << "the earlier axis wins a tie";
    EXPECT_EQ(Input::GetAxisRaw(u"Steer"), -0.8f);
    // An unknown axis name reads as 0, unlike an unknown key name, which raises.
    EXPECT_EQ(Input::GetAxis(u"Nothing"), 0.0f);
    EXPECT_EQ(Input::GetAxis(System::String()), 0.0f);

    InputAxis fire("Fire");
    // Either key triggers the button; the test presses the second one, to show that it counts as
    // much as the first.
    fire.MakeButtonAxis(StringToKey("space"), StringToKey("left ctrl"));
    axes.push_back(fire);
    EXPECT_FALSE(Input::GetButtonDown(u"Fire"));
    input->SetKeyState(StringToKey("left ctrl"), true);
    EXPECT_TRUE(Input::GetButtonDown(u"Fire"));
    EXPECT_FALSE(Input::GetButtonDown(u"Steer")) << "only axes of the key-or-button kind count";

    // The manager keeps UTF-8 and scripts get UTF-16: the two bytes C3 A9 become the single unit
    // 00E9.
    input->inputString = "h\xC3\xA9";
    EXPECT_EQ(Input::inputString(), System::String(u"h\u00e9"));
    input->compositionString = "ka";
    EXPECT_EQ(Input::compositionString(), System::String(u"ka"));
    Input::set_imeCompositionMode(TavroEngine::IMECompositionMode::Off);
    EXPECT_EQ(input->imeCompositionMode, 2);
    Input::set_compositionCursorPos(TavroEngine::Vector2(4.0f, 9.0f));
    EXPECT_EQ(input->compositionCursorPos[0], 4.0f);
    EXPECT_EQ(input->compositionCursorPos[1], 9.0f);
}

TEST_F(InputApiTest, WithoutAnInputManagerNothingIsPressed) {
    // Only the slot is emptied; the manager lives on in input and goes back at the end, so that
    // TearDown finds the state SetUp left.
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(u"space"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_EQ(Input::GetAxis(u"Horizontal"), 0.0f);
    EXPECT_EQ(Input::mousePosition().x, 0.0f);
    EXPECT_EQ(Input::inputString(), System::String(u""));
    // Without a manager a setter has nowhere to write and must simply return.
    Input::set_compositionCursorPos(TavroEngine::Vector2(1.0f, 1.0f));
    // The range check does not depend on the manager: a bad code raises even when there is nothing
    // to ask.
    EXPECT_EQ(TavroMessage([] { Input::GetKey(static_cast<KeyCode>(600)); }), "Invalid KeyCode enum.");
    SetManagerPtrInContext(kInputManagerSlot, input);
}

TEST_F(InputApiTest, GyroIsOneObjectReadingTheLastAttitude) {
    Ref<TavroEngine::Gyroscope> gyro = Input::gyro();
    ASSERT_NE(gyro, nullptr);
    EXPECT_EQ(Input::gyro().Get(), gyro.Get());
    // A unit quaternion, as 0.36 + 0.64 = 1. It is set after the gyro object was fetched, so the
    // reads below show that the object looks up the current attitude instead of keeping a copy.
    SetGyroAttitude(0.0f, 0.6f, 0.0f, 0.8f);
    const TavroEngine::Quaternion attitude = gyro->attitude();
    EXPECT_EQ(attitude.x, 0.0f);
    EXPECT_EQ(attitude.y, 0.6f);
    EXPECT_EQ(attitude.z, 0.0f);
    EXPECT_EQ(attitude.w, 0.8f);
    const TavroEngine::Quaternion other = TavroEngine::Gyroscope::attitude_Internal(7);
    EXPECT_EQ(other.y, 0.6f) << "the index is not used";
    // The reset record reads as the identity rotation, with w at 1.
    ResetSensorRecord();
    EXPECT_EQ(gyro->attitude().w, 1.0f);
}

} // namespace

} // namespace InputTestCases
