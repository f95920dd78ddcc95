/*
 * Sends finger events through the simulated iOS window and checks the touches, mouse state and GUI
 * events the engine makes of them. Events are gathered as they arrive, but queries keep showing
 * the last frame until InputProcessFrame hands over the next. A test therefore calls Finger, then
 * HandOver, and then reads. The touch slots, event queue, registered view and hooks are shared by
 * the process, so SetUp and TearDown have to install and remove them in matching steps.
 */
#include "engine/player/TouchTracking.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/InputEventQueue.h"
#include "engine/player/InputManager.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TrackingGameView.h"

namespace {

// In pixels, twice the window's 320 x 568 points on each axis, so a distance in points appears
// doubled in m_Position.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 1136;

using EngineView = TrackingGameView;

void TestScreenSize(int& width, int& height) {
    width = kScreenWidth;
    height = kScreenHeight;
}

class TouchTrackingTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        m_Window = std::make_unique<ios::Window>(ios::Screen::Main());
        const ios::Rect bounds = m_Window->Bounds(); // 320 x 568 points
        m_View = std::make_unique<EngineView>(bounds);
        m_Window->AddSubview(m_View.get());
        m_Window->MakeKeyAndVisible();
        SetTouchEngineView(m_View.get());
        SetMultiTouchEnabled(true);
        SetTouchScreenSizeFunction(&TestScreenSize);

        m_Input = static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        ASSERT_NE(m_Input, nullptr);
        // The manager goes into its slot before InputInit, so input code that looks it up from
        // there on finds it.
        SetManagerPtrInContext(kInputManagerSlot, m_Input);
        InputInit();
        GetInputEventQueue()->Clear();
    }

    void TearDown() override {
        InputShutdown();
        GetInputEventQueue()->Clear();
        // The slot is emptied before the manager is destroyed, so it is not left with a pointer to
        // a dead object.
        SetManagerPtrInContext(kInputManagerSlot, nullptr);
        DestroySingleObject(m_Input);
        SetTouchScreenSizeFunction(nullptr);
        // The view is registered by plain pointer, so it is unregistered, and the tracker's
        // touches are dropped, before the view is freed.
        SetTouchEngineView(nullptr);
        ios::TouchTracker::Get().Reset();
        m_View.reset();
        m_Window.reset();
        HeadlessPlatformTest::TearDown();
    }

    // The position is in window points with y growing downwards. The number names the finger to
    // the tracker and need not equal the m_FingerId the engine reports.
    static void Finger(int finger, ios::TouchPhase phase, float x, float y) {
        ios::TouchTracker::Get().Dispatch(finger, phase, ios::Point{x, y});
    }
    static void Advance(double seconds) {
        // The empty call gives the run loop something to wait for, so its time has moved on by
        // this much before the next event is stamped.
        ios::RunLoop::Main().PerformAfterDelay(seconds, [] {});
        ios::RunLoop::Main().RunOnce();
    }
    // One rendered frame's hand-over; the end of the previous frame cleared its one-frame input first.
    void HandOver() {
        m_Input->ClearFrameInput();
        GetInputEventQueue()->Clear();
        InputProcessFrame();
    }
    static std::vector<Touch> Touches() {
        std::vector<Touch> touches(static_cast<size_t>(GetTouchCount()));
        for (size_t i = 0; i < touches.size(); ++i)
            EXPECT_TRUE(GetTouch(static_cast<int>(i), touches[i]));
        return touches;
    }
    // Returns copies, because the next HandOver clears the queue.
    static std::vector<InputEvent> QueuedEvents() {
        std::vector<InputEvent> events;
        for (size_t i = 0; i < GetInputEventQueue()->Count(); ++i)
            events.push_back(GetInputEventQueue()->At(i));
        return events;
    }

    std::unique_ptr<ios::Window> m_Window;
    std::unique_ptr<EngineView> m_View;
    InputManager* m_Input = nullptr;
};

constexpr int32_t kBegan = static_cast<int32_t>(TouchPhase::Began);
constexpr int32_t kMoved = static_cast<int32_t>(TouchPhase::Moved);
constexpr int32_t kStationary = static_cast<int32_t>(TouchPhase::Stationary);
constexpr int32_t kEnded = static_cast<int32_t>(TouchPhase::Ended);
constexpr int32_t kCanceled = static_cast<int32_t>(TouchPhase::Canceled);

TEST_F(TouchTrackingTest, QuickTapIsReportedAsBeganThenEndedAndItsSlotIsReused) {
    Finger(0, ios::TouchPhase::kBegan, 100, 200);
    // Both events arrive before one hand-over. The end is held back a frame, so code that looks
    // once per frame still sees the touch begin.
    Finger(0, ios::TouchPhase::kEnded, 110, 200);
    HandOver();
    std::vector<Touch> touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_Phase, kBegan);
    EXPECT_EQ(touches[0].m_FingerId, 0);
    // The touch counts as active until its end has been reported, although the finger is already
    // up.
    EXPECT_EQ(GetActiveTouchCount(), 1);

    HandOver();
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_Phase, kEnded);
    EXPECT_EQ(touches[0].m_FingerId, 0);
    EXPECT_EQ(touches[0].m_PositionDelta.x, 0.0f);
    EXPECT_EQ(touches[0].m_PositionDelta.y, 0.0f);
    EXPECT_EQ(GetActiveTouchCount(), 0);

    HandOver();
    EXPECT_EQ(GetTouchCount(), 0);
    // Another finger receives id 0, since m_FingerId is the number of the slot and not of the
    // finger.
    Finger(1, ios::TouchPhase::kBegan, 50, 50);
    HandOver();
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_FingerId, 0); // the lowest free slot, the tap's old one
}

TEST_F(TouchTrackingTest, EventsOfOneInputFrameMergeIntoOneRecord) {
    Finger(0, ios::TouchPhase::kBegan, 100, 200);
    HandOver();
    Advance(0.25);
    // The two moves add up in one record: 30 points to the right and 10 up make 60 and 20 pixels,
    // and 0.25 + 0.5 seconds make a time delta of 0.75. The position is the last one, 190 points
    // or 380 pixels below the top edge.
    Finger(0, ios::TouchPhase::kMoved, 110, 200);
    Advance(0.5);
    Finger(0, ios::TouchPhase::kMoved, 130, 190);
    HandOver();
    std::vector<Touch> touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_Phase, kMoved);
    EXPECT_FLOAT_EQ(touches[0].m_PositionDelta.x, 60.0f); // 30 points at 2 pixels each
    EXPECT_FLOAT_EQ(touches[0].m_PositionDelta.y, 20.0f); // upwards is positive
    EXPECT_FLOAT_EQ(touches[0].m_Position.x, 260.0f);
    EXPECT_FLOAT_EQ(touches[0].m_Position.y, kScreenHeight - 380.0f);
    EXPECT_FLOAT_EQ(touches[0].m_RawPosition.x, 130.0f);
    EXPECT_FLOAT_EQ(touches[0].m_RawPosition.y, 190.0f);
    EXPECT_NEAR(touches[0].m_TimeDelta, 0.75f, 1e-5f);
    const float timeDelta = touches[0].m_TimeDelta;
    const int32_t tapCount = touches[0].m_TapCount;

    // Held without events: stationary, no movement, the last time delta and tap count.
    for (int frame = 0; frame < 2; ++frame) {
        HandOver();
        touches = Touches();
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].m_Phase, kStationary);
        EXPECT_EQ(touches[0].m_PositionDelta.x, 0.0f);
        EXPECT_EQ(touches[0].m_TimeDelta, timeDelta);
        EXPECT_EQ(touches[0].m_TapCount, tapCount);
    }
}

TEST_F(TouchTrackingTest, PhasesMergeWithinAnInputFrame) {
    struct Case {
        std::vector<ios::TouchPhase> phases; // after a began that was handed over already
        int32_t reported;
    };
    const Case cases[] = {
        {{ios::TouchPhase::kStationary, ios::TouchPhase::kMoved}, kMoved},
        {{ios::TouchPhase::kMoved, ios::TouchPhase::kStationary}, kMoved},
        {{ios::TouchPhase::kMoved, ios::TouchPhase::kEnded}, kEnded},
        {{ios::TouchPhase::kStationary, ios::TouchPhase::kCancelled}, kCanceled},
    };
    // Grows by 5 with each later event, so the events differ in position as well as in phase.
    float x = 10;
    for (const Case& test : cases) {
        Finger(0, ios::TouchPhase::kBegan, x, 100);
        HandOver();
        for (ios::TouchPhase phase : test.phases)
            Finger(0, phase, x += 5, 100);
        HandOver();
        std::vector<Touch> touches = Touches();
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].m_Phase, test.reported);
        // Rows that end in a move leave the finger down, so it is lifted here to let the next row
        // begin a new touch.
        if (test.reported == kMoved)
            Finger(0, ios::TouchPhase::kEnded, x, 100);
        // After a lift, the first hand-over reports the end and the second removes it, so the next
        // row finds no touch left over.
        HandOver();
        HandOver();
    }
    // A stationary event never downgrades Began.
    Finger(3, ios::TouchPhase::kBegan, 20, 20);
    Finger(3, ios::TouchPhase::kStationary, 20, 20);
    HandOver();
    ASSERT_EQ(GetTouchCount(), 1);
    Touch touch;
    ASSERT_TRUE(GetTouch(0, touch));
    EXPECT_EQ(touch.m_Phase, kBegan);
    EXPECT_FALSE(GetTouch(1, touch));
}

TEST_F(TouchTrackingTest, ForgottenTouchIsCanceledOnceWithAnError) {
    Finger(0, ios::TouchPhase::kBegan, 100, 100);
    HandOver();
    // The last argument makes the tracker drop the finger without sending an ended or cancelled
    // event, so the engine's slot stays open.
    ios::TouchTracker::Get().Dispatch(0, ios::TouchPhase::kMoved, ios::Point{}, true); // the system forgets it
    HandOver();
    EXPECT_EQ(GetTouchCount(), 1); // still held as far as the engine knows
    LogCapture log;
    // An event brings along the full set of touches on the screen. Finger 0 is missing from it
    // while its slot is open, and that is how the stale slot is found.
    Finger(1, ios::TouchPhase::kBegan, 200, 200);
    EXPECT_TRUE(log.Contains("Stale touch detected!"));
    log.Clear();
    // The slot was closed by the first report, so a further event does not log it again.
    Finger(1, ios::TouchPhase::kMoved, 210, 200);
    EXPECT_FALSE(log.Contains("Stale touch detected!"));
    HandOver();
    std::vector<Touch> touches = Touches();
    ASSERT_EQ(touches.size(), 1u); // the stale slot keeps its old stamp and is not reported
    // Slot 0 was still taken when this finger came down, so it was given slot 1.
    EXPECT_EQ(touches[0].m_FingerId, 1);
    EXPECT_EQ(GetActiveTouchCount(), 1);
}

TEST_F(TouchTrackingTest, AnEmptyFullTouchSetMarksEveryOpenSlotStale) {
    Finger(0, ios::TouchPhase::kBegan, 100, 100);
    Finger(1, ios::TouchPhase::kBegan, 150, 100);
    LogCapture log;
    // With no touches at all in the full set, both open slots are stale and each logs an entry.
    // Both began since the last hand-over, so unlike the stale touch in the test above they carry
    // a current stamp and their cancellation is reported.
    ProcessTouchEvents({}, {});
    EXPECT_EQ(log.Entries().size(), 2u);
    HandOver();
    std::vector<Touch> touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].m_Phase, kCanceled);
    EXPECT_EQ(touches[1].m_Phase, kCanceled);
    EXPECT_EQ(GetActiveTouchCount(), 0);
}

TEST_F(TouchTrackingTest, WithoutAHandOverQueriesKeepTheLastFrame) {
    Finger(0, ios::TouchPhase::kBegan, 100, 100);
    HandOver();
    // These events are gathered but not handed over, so the queries below still show one touch at
    // 100 points, which is 200 pixels.
    Finger(0, ios::TouchPhase::kMoved, 120, 100);
    Finger(1, ios::TouchPhase::kBegan, 10, 10);
    std::vector<Touch> touches = Touches(); // the player is paused: no hand-over
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_Phase, kBegan);
    EXPECT_FLOAT_EQ(touches[0].m_Position.x, 200.0f);
}

TEST_F(TouchTrackingTest, TouchesBeyondTheSlotsAreIgnored) {
    // Runs up to and including kMaxTouchSlots, which is one finger more than there are slots. The
    // remainder keeps x inside the window's 320 points.
    for (int finger = 0; finger <= kMaxTouchSlots; ++finger)
        Finger(finger, ios::TouchPhase::kBegan, static_cast<float>(finger % 300), 100);
    HandOver();
    EXPECT_EQ(GetTouchCount(), kMaxTouchSlots);
    Touch last;
    ASSERT_TRUE(GetTouch(kMaxTouchSlots - 1, last));
    EXPECT_EQ(last.m_FingerId, kMaxTouchSlots - 1);
}

TEST_F(TouchTrackingTest, PositionsAreScreenPixelsWithYGrowingUpwards) {
    Finger(0, ios::TouchPhase::kBegan, 0, 0);
    // 567 points are 1134 pixels from the top, leaving 1136 - 1134 = 2 from the bottom. At the
    // other end y equals the full height, so it must not be used as a pixel row without a check.
    Finger(1, ios::TouchPhase::kBegan, 160, 568 - 1);
    HandOver();
    std::vector<Touch> touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_FLOAT_EQ(touches[0].m_Position.x, 0.0f);
    EXPECT_FLOAT_EQ(touches[0].m_Position.y, static_cast<float>(kScreenHeight)); // the top edge
    EXPECT_FLOAT_EQ(touches[1].m_Position.x, 320.0f);
    EXPECT_NEAR(touches[1].m_Position.y, 2.0f, 1e-3f);
}

TEST_F(TouchTrackingTest, IgnoredAndRemeasuredViews) {
    EngineView toolbar(ios::MakeRect(0, 0, 320, 44));
    EngineView banner(ios::MakeRect(0, 500, 320, 68));
    // Later in this test each of these views receives a second finger while its first is still
    // down, which a view accepts only with multiple touches enabled.
    toolbar.SetMultipleTouchEnabled(true);
    banner.SetMultipleTouchEnabled(true);
    m_Window->AddSubview(&toolbar);
    m_Window->AddSubview(&banner);
    SetViewTouchProcessing(&toolbar, kViewTouchesIgnored);
    SetViewTouchProcessing(&banner, kViewTouchesRemeasured);

    Finger(0, ios::TouchPhase::kBegan, 10, 10);   // the toolbar
    Finger(1, ios::TouchPhase::kBegan, 160, 534); // the banner, 34 points into it
    HandOver();
    std::vector<Touch> touches = Touches();
    // The toolbar's touch takes no slot. The banner's is measured in the engine view, so its y is
    // 534 points, not 34.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_FLOAT_EQ(touches[0].m_RawPosition.y, 534.0f);
    EXPECT_FLOAT_EQ(touches[0].m_Position.y, kScreenHeight - 1068.0f);

    // Switching a view's mode replaces the old one; dropping leaves the view measured by itself.
    SetViewTouchProcessing(&toolbar, kViewTouchesRemeasured);
    DropViewTouchProcessing(&banner);
    Finger(2, ios::TouchPhase::kBegan, 10, 10);
    Finger(3, ios::TouchPhase::kBegan, 160, 534);
    HandOver();
    touches = Touches();
    // The banner's first touch is still held in slot 0, so the new fingers follow at index 1 and
    // 2.
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_FLOAT_EQ(touches[1].m_RawPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(touches[2].m_RawPosition.y, 34.0f);
    // A view measured by itself is stretched over the whole screen: 34 of the banner's 68 points
    // is half, so y is 568 pixels although the finger is near the bottom.
    EXPECT_FLOAT_EQ(touches[2].m_Position.y, (1.0f - 34.0f / 68.0f) * kScreenHeight);

    // Both views live on the stack, so their registration, their touches and their place in the
    // window must end before they go out of scope.
    DropViewTouchProcessing(&toolbar);
    ios::TouchTracker::Get().CancelAll();
    toolbar.RemoveFromSuperview();
    banner.RemoveFromSuperview();
}

TEST_F(TouchTrackingTest, MultiTouchSwitchReachesTheEngineView) {
    SetMultiTouchEnabled(false);
    EXPECT_FALSE(m_View->IsMultipleTouchEnabled());
    SetTouchEngineView(nullptr);
    // Set while no view is registered, so the switch has to be remembered until one is.
    SetMultiTouchEnabled(true);
    SetTouchEngineView(m_View.get()); // a view set later takes the switch
    EXPECT_TRUE(m_View->IsMultipleTouchEnabled());
}

TEST_F(TouchTrackingTest, TwoFingersPressTwoMouseButtonsAndDragWithTheSecond) {
    Finger(0, ios::TouchPhase::kBegan, 100, 200);
    Finger(1, ios::TouchPhase::kBegan, 140, 300);
    HandOver();
    EXPECT_TRUE(m_Input->GetKeyDown(323));
    EXPECT_TRUE(m_Input->GetKeyDown(324));
    EXPECT_FALSE(m_Input->GetKey(325));
    // The pointer sits midway between the fingers: x is (100 + 140) / 2 = 120 points or 240
    // pixels, and y is 250 points or 500 pixels from the top.
    EXPECT_FLOAT_EQ(m_Input->mousePosition[0], 240.0f);
    EXPECT_FLOAT_EQ(m_Input->mousePosition[1], kScreenHeight - 500.0f);
    std::vector<InputEvent> events = QueuedEvents();
    ASSERT_EQ(events.size(), 3u); // the pointer moved from the origin, then the two presses
    EXPECT_EQ(events[0].type, InputEvent::kMouseMove);
    EXPECT_EQ(events[1].type, InputEvent::kMouseDown);
    EXPECT_EQ(events[1].button, 0);
    EXPECT_FLOAT_EQ(events[1].mousePositionY, 500.0f); // the GUI's origin is the top left
    EXPECT_EQ(events[1].pressure, 1.0f);
    EXPECT_EQ(events[1].clickCount, 1);
    EXPECT_EQ(events[2].type, InputEvent::kMouseDown);
    EXPECT_EQ(events[2].button, 1);

    Finger(0, ios::TouchPhase::kMoved, 110, 200);
    Finger(1, ios::TouchPhase::kMoved, 150, 300);
    HandOver();
    EXPECT_TRUE(m_Input->GetKey(323));
    EXPECT_FALSE(m_Input->GetKeyDown(323));
    // Both fingers move 10 points to the right, so the point between them does too, which is 20
    // pixels.
    EXPECT_FLOAT_EQ(m_Input->mouseDelta[0], 20.0f);
    events = QueuedEvents();
    // Two held buttons still give one drag event, and it names the second button.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::kMouseDrag);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_FLOAT_EQ(events[0].deltaX, 20.0f);
}

TEST_F(TouchTrackingTest, LiftingTheOnlyFingerReleasesTheButtonAndMovesThePointerAway) {
    Finger(0, ios::TouchPhase::kBegan, 100, 200);
    HandOver();
    Finger(0, ios::TouchPhase::kEnded, 100, 200);
    HandOver(); // reports Ended: no active touch any more
    EXPECT_TRUE(m_Input->GetKeyUp(323));
    EXPECT_FALSE(m_Input->GetKey(323));
    std::vector<InputEvent> events = QueuedEvents();
    // The first event releases the button where the finger was. The second puts the pointer at
    // FLT_MAX, outside the screen, so it no longer rests where the finger left it.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEvent::kMouseUp);
    EXPECT_EQ(events[0].button, 0);
    EXPECT_FLOAT_EQ(events[0].mousePositionX, 200.0f);
    EXPECT_EQ(events[1].type, InputEvent::kMouseUp);
    EXPECT_EQ(events[1].mousePositionX, FLT_MAX);
    EXPECT_EQ(events[1].mousePositionY, FLT_MAX);

    // The release lasts for one frame, and with no finger down the pointer is not sent away again.
    HandOver();
    EXPECT_FALSE(m_Input->GetKeyUp(323));
    EXPECT_EQ(GetInputEventQueue()->Count(), 0u);
}

TEST_F(TouchTrackingTest, WithoutMouseEmulationTheKeysStayButThePointerFollows) {
    m_Input->emulateMouseFromTouches = false;
    Finger(0, ios::TouchPhase::kBegan, 100, 200);
    HandOver();
    EXPECT_FALSE(m_Input->GetKey(323));
    EXPECT_FLOAT_EQ(m_Input->mousePosition[0], 200.0f);
    std::vector<InputEvent> events = QueuedEvents();
    // The switch holds back the key state but not the GUI events: the pointer's move from the
    // origin and the press are still queued.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, InputEvent::kMouseDown);
    Finger(0, ios::TouchPhase::kEnded, 100, 200);
    HandOver();
    HandOver();
    EXPECT_FALSE(m_Input->GetKeyUp(323));
}

TEST_F(TouchTrackingTest, HooksRunAtTheirSteps) {
    // Static, so the lambdas can reach them without a capture. They keep their values between runs
    // in one process, hence the reset below.
    static int polls;
    static int clears;
    static int orientationEnds;
    polls = clears = orientationEnds = 0;
    TouchInputPlatformHooks hooks;
    hooks.pollGameControllers = [] { ++polls; };
    hooks.clearAccelerationEvents = [] { ++clears; };
    hooks.endOrientationNotifications = [] { ++orientationEnds; };
    SetTouchInputPlatformHooks(hooks);
    InputInit();
    HandOver();
    HandOver();
    InputShutdown();
    // Empty hooks are put back before TearDown calls InputShutdown a second time, so neither that
    // call nor a later test reaches these lambdas.
    SetTouchInputPlatformHooks(TouchInputPlatformHooks());
    // Two hand-overs give two of each, so polling and clearing happen once per InputProcessFrame
    // and not in InputInit or InputShutdown.
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(clears, 2);
    EXPECT_EQ(orientationEnds, 1);
}

} // namespace
