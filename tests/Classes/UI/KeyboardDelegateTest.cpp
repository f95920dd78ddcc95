/*
 * Drives the on-screen keyboard through its free functions and checks what they report against the
 * editor views, the simulated system keyboard and the touch input. Showing the keyboard creates
 * one shared KeyboardDelegate, which places its editor in whatever engine view it was last given,
 * so each test needs that view set before it shows anything. The show itself is queued on the main
 * run loop: state such as active or the text can be read at once, while focus and layout are
 * checked after the loop has turned. The later tests add touches, rotation and scripted input on
 * top of the same sequence.
 */
#include "Classes/UI/Keyboard/KeyboardDelegate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Classes/TavroAppController.h"
#include "Classes/UI/TavroView.h"
#include "Classes/UI/TavroViewController.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Application.h"
#include "platform/ios/Keyboard.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Each test starts with an engine view of 320 by 568 points and no delegate instance; the expected
// rectangles below are worked out from that size.
class KeyboardDelegateTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_View = std::make_unique<ios::View>(ios::MakeRect(0, 0, 320, 568));
        KeyboardDelegate::SetEngineView(m_View.get());
        // The setting can be given before an instance exists, so it is put back here for each
        // test. The call itself must not create the delegate, as the first test goes on to check.
        KeyboardSetInputHidden(false);
    }
    // The order matters: the delegate goes while its engine view is still alive, and the raw
    // pointer is cleared before the view is freed.
    void TearDown() override {
        KeyboardDelegate::Destroy();
        KeyboardDelegate::SetEngineView(nullptr);
        m_View.reset();
        ShellTest::TearDown();
    }
    // Lets the queued show and the system keyboard's notifications run.
    static void Settle() {
        // A fixed number of turns, not a wait for a condition: if showing ever took a longer chain
        // of queued work, this count would have to grow with it.
        for (int i = 0; i < 3; ++i)
            ios::RunLoop::Main().RunOnce();
    }
    // Dereferences without a check, so call it only after KeyboardShow or Initialize has made the
    // instance.
    static KeyboardDelegate& Keyboard() { return *KeyboardDelegate::Existing(); }

    // Owned by the fixture; the delegate is handed only the raw pointer.
    std::unique_ptr<ios::View> m_View;
};

TEST_F(KeyboardDelegateTest, AskingBeforeAnyKeyboardCreatesNothing) {
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardWasCanceled());
    EXPECT_EQ(KeyboardGetText(), "");
    // Hiding with no keyboard must be harmless too, and like the queries it must not create the
    // instance.
    KeyboardHide();
    EXPECT_EQ(KeyboardDelegate::Existing(), nullptr);
}

TEST_F(KeyboardDelegateTest, TypingAndDoneReportTheText) {
    // The second of the four flags picks the editor: false gives the single-line field inside the
    // bar, true the multi-line text view.
    KeyboardShow(0, true, false, false, false, "start", "name");
    // Active is reported before the queued show has run, so a caller polling straight after
    // KeyboardShow does not take the keyboard for closed.
    EXPECT_TRUE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    Settle();
    ios::TextInputView* field = Keyboard().textField();
    EXPECT_TRUE(field->IsFirstResponder());
    EXPECT_EQ(field->Placeholder(), "name");
    EXPECT_EQ(Keyboard().editView()->Superview(), m_View.get());
    // The bar sits right above the keyboard (216 high at the bottom, status bar 0 without an application).
    EXPECT_EQ(Keyboard().fieldToolbar()->Frame(), ios::MakeRect(0, 568 - 216 - 48, 320, 48));
    // The bar keeps 154 points of its width for itself, which leaves the field 320 - 154 = 166.
    EXPECT_EQ(field->Frame().size.width, 320 - 154);
    // The reported area is bar and keyboard together: it starts at 568 - 216 - 48 = 304 and is 264
    // high, reaching the bottom of the view.
    EXPECT_EQ(Keyboard().queryArea(), ios::MakeRect(0, 568 - 216 - 48, 320, 216 + 48));

    ios::SoftKeyboard::Get().TypeText("ed");
    // Typing appends to the text given at show: "start" and "ed" make "started".
    EXPECT_EQ(KeyboardGetText(), "started");
    ios::SoftKeyboard::Get().PressReturn();
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardWasCanceled());
    EXPECT_EQ(KeyboardGetText(), "started");
    // Active until the system keyboard has gone.
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_EQ(Keyboard().queryArea(), ios::Rect{});
}

TEST_F(KeyboardDelegateTest, CancelReturnsTheTextGivenAtShow) {
    KeyboardShow(0, false, true, true, true, "keep", nullptr);
    Settle();
    ios::TextInputView* view = Keyboard().textView();
    EXPECT_TRUE(view->IsFirstResponder());
    EXPECT_EQ(view->Traits().autocorrectionType, 1);
    EXPECT_EQ(view->Traits().keyboardAppearance, 1);
    EXPECT_TRUE(view->Traits().secureTextEntry);
    // Multi-line: the view sits above the keyboard, 75 high on a dense screen.
    EXPECT_EQ(view->Frame(), ios::MakeRect(0, 568 - 216 - 75, 320, 75));
    // Typing changes the editor's text, so the final check proves that cancelling goes back to
    // "keep" and does not just return what the editor holds.
    ios::SoftKeyboard::Get().TypeText(" changed");
    EXPECT_TRUE(ios::SoftKeyboard::Get().PressToolbarButton(ios::BarButtonItem::Kind::kCancel));
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_TRUE(KeyboardWasCanceled());
    EXPECT_EQ(KeyboardGetText(), "keep");
}

TEST_F(KeyboardDelegateTest, ShowWhileActiveShowsAgainWithTheNewOptions) {
    KeyboardShow(0, true, false, false, false, "one", "");
    Settle();
    // No hide comes first: the second show has to replace type, editor and text while the first is
    // still up, here going from the field to the text view.
    KeyboardShow(4, true, true, false, false, "two", "");
    EXPECT_TRUE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    Settle();
    EXPECT_TRUE(Keyboard().textView()->IsFirstResponder());
    // The field stays a child of its bar when the multi-line editor takes over; it is the bar that
    // leaves the engine view.
    EXPECT_EQ(Keyboard().textField()->Superview(), Keyboard().fieldToolbar());
    EXPECT_EQ(Keyboard().fieldToolbar()->Superview(), nullptr);
    EXPECT_EQ(KeyboardGetText(), "two");
}

TEST_F(KeyboardDelegateTest, HiddenInputDependsOnTheKeyboardType) {
    // Set before the show, so the choice is made when the keyboard type is known: type 4 keeps its
    // bar despite the setting, type 0 does not.
    KeyboardSetInputHidden(true);
    KeyboardShow(4, true, false, false, false, "", ""); // number pad: the bar stays
    Settle();
    EXPECT_FALSE(Keyboard().inputHidden());
    EXPECT_FALSE(Keyboard().fieldToolbar()->IsHidden());
    EXPECT_EQ(Keyboard().textField()->Traits().returnKeyType, 0);

    KeyboardShow(0, true, false, false, false, "", "");
    Settle();
    EXPECT_TRUE(Keyboard().inputHidden());
    EXPECT_TRUE(Keyboard().fieldToolbar()->IsHidden());
    EXPECT_EQ(Keyboard().textField()->Traits().returnKeyType, 9);
    // With the bar hidden its 48 points drop out of the area, which now starts at the keyboard's
    // own top, 568 - 216 = 352.
    EXPECT_EQ(Keyboard().queryArea(), ios::MakeRect(0, 568 - 216, 320, 216));

    KeyboardSetInputHidden(false); // applied at once while active
    // Checked without Settle, since the change must not wait for the run loop.
    EXPECT_FALSE(Keyboard().fieldToolbar()->IsHidden());
}

TEST_F(KeyboardDelegateTest, KeyboardLeavingTheViewHidesTheBarWithoutDone) {
    KeyboardShow(0, true, false, false, false, "x", "");
    Settle();
    ios::Notification moved;
    moved.name = ios::kKeyboardDidChangeFrameNotification;
    moved.hasKeyboardFrame = true;
    // A top edge of 600 lies below the view's bottom at 568, so the keyboard no longer overlaps
    // the view although its frame is not empty.
    moved.keyboardFrameEnd = ios::MakeRect(0, 600, 320, 216);
    ios::NotificationCenter::Default().Post(moved);
    EXPECT_EQ(Keyboard().queryArea(), ios::Rect{});
    EXPECT_TRUE(Keyboard().fieldToolbar()->IsHidden());
    EXPECT_FALSE(KeyboardIsDone());
    EXPECT_TRUE(KeyboardIsActive()); // the editor still holds the focus
    ios::SoftKeyboard::Get().Dismiss();
    EXPECT_FALSE(KeyboardIsActive());
    // Dismissing the system keyboard ends the active state but is not a done; compare return,
    // cancel and KeyboardHide, which do report done.
    EXPECT_FALSE(KeyboardIsDone());
}

// A did-show without user info is ignored; with user info but no keyboard frame the input is placed by a zero
// rectangle and the keyboard is active. The editors carry the fonts, border and clear button they are made with.
TEST_F(KeyboardDelegateTest, DidShowWithoutAFrameTakesAZeroRectangle) {
    KeyboardShow(0, true, false, false, false, "x", "");
    Settle();
    EXPECT_EQ(Keyboard().textField()->FontSize(), 20.0f);
    EXPECT_EQ(Keyboard().textField()->BorderStyle(), 3);
    EXPECT_EQ(Keyboard().textField()->ClearButtonMode(), 1);
    EXPECT_EQ(Keyboard().textView()->FontSize(), 18.0f);
    const ios::Rect shown = Keyboard().fieldToolbar()->Frame();
    // Guards the checks that follow: if the bar had no width to begin with, the later zero width
    // would prove nothing.
    ASSERT_GT(shown.size.width, 0.0f);
    ios::NotificationCenter::Default().Post(ios::kKeyboardDidShowNotification);
    EXPECT_EQ(Keyboard().fieldToolbar()->Frame(), shown);
    ios::NotificationCenter::Default().Post(ios::kKeyboardDidShowNotification, nullptr, {{"source", "test"}});
    EXPECT_EQ(Keyboard().fieldToolbar()->Frame().size.width, 0.0f);
    // A keyboard top of 0 puts the 48 high bar at 0 - 48 = -48 or higher.
    EXPECT_LE(Keyboard().fieldToolbar()->Frame().origin.y, -48.0f);
    // Taking 154 from a width of 0 would give -154, so the width has to be clamped.
    EXPECT_EQ(Keyboard().textField()->Frame().size.width, 0.0f); // never a negative width
    EXPECT_TRUE(KeyboardIsActive());
}

// A game view that hands the tracking every touch of each event it gets, as the system passes touches of views
// that do not take them (the keyboard's bar and editors here) up to the game view.
class PassUpGameView : public ios::View {
public:
    explicit PassUpGameView(const ios::Rect& frame) : View(frame) {}
    void TouchesBegan(const ios::TouchSet&, const ios::TouchEvent& e) override { PassUp(e); }
    void TouchesMoved(const ios::TouchSet&, const ios::TouchEvent& e) override { PassUp(e); }
    void TouchesEnded(const ios::TouchSet&, const ios::TouchEvent& e) override { PassUp(e); }
    void TouchesCancelled(const ios::TouchSet&, const ios::TouchEvent& e) override { PassUp(e); }

private:
    // Passes all touches of the event as both arguments, ignoring the set meant for this view.
    // Touches on the editor therefore do reach the tracking, which has to drop them itself.
    static void PassUp(const ios::TouchEvent& e) { ProcessTouchEvents(e.AllTouches(), e.AllTouches()); }
};

TEST_F(KeyboardDelegateTest, TouchesOnTheShownEditorNeverReachTheGame) {
    ios::Window window(ios::Screen::Main());
    PassUpGameView game(window.Bounds());
    game.SetMultipleTouchEnabled(true);
    window.AddSubview(&game);
    window.MakeKeyAndVisible();
    // Both the keyboard and the touch tracking must point at this view, because the test compares
    // editor positions with touches inside it.
    KeyboardDelegate::SetEngineView(&game);
    SetTouchEngineView(&game);
    InputInit();
    ios::TouchTracker& fingers = ios::TouchTracker::Get();
    // Touches on the editor first, then one on the game that brings every touch of the event along.
    auto gameTouchesWith = [&](std::initializer_list<ios::Point> editorPoints) {
        int finger = 0;
        for (ios::Point point : editorPoints)
            fingers.Dispatch(finger++, ios::TouchPhase::kBegan, point);
        // The point (160, 100) is well above the editor, so this finger always counts for the game
        // and a result of 1 means every editor touch was dropped.
        fingers.Dispatch(finger, ios::TouchPhase::kBegan, ios::Point{160, 100});
        InputProcessFrame();
        const int count = GetTouchCount();
        fingers.CancelAll();
        // The cancelled touches are run through two frames so that none is left over in the count
        // of the next call.
        InputProcessFrame();
        InputProcessFrame();
        return count;
    };

    // Single line: the bar sits at y 304 to 352 with the field at its left, 166 wide and 30 high.
    KeyboardShow(0, true, false, false, false, "", "");
    Settle();
    ASSERT_FALSE(Keyboard().fieldToolbar()->IsHidden());
    // Both points are on the bar, whose height spans 304 to 352, one near each end of it.
    EXPECT_EQ(gameTouchesWith({ios::Point{20, 310}, ios::Point{300, 340}}), 1);
    // Multi-line: the editor fills 100 points above the keyboard.
    KeyboardShow(0, true, true, false, false, "", "");
    Settle();
    ASSERT_EQ(Keyboard().editView()->Superview(), &game);
    EXPECT_EQ(gameTouchesWith({ios::Point{160, 300}}), 1);
    // Hidden, the game takes touches where the editor was.
    KeyboardHide();
    Settle();
    // The same point as before now counts, giving 2 with the finger at (160, 100): the area is
    // blocked only while the editor is shown.
    EXPECT_EQ(gameTouchesWith({ios::Point{160, 300}}), 2);

    // The window and game view are locals that die before TearDown runs, so input is shut down and
    // each pointer to the view is replaced first. The keyboard gets the fixture's view back
    // because Destroy still runs after this.
    InputShutdown();
    SetTouchEngineView(nullptr);
    fingers.Reset();
    KeyboardDelegate::SetEngineView(m_View.get());
}

TEST_F(KeyboardDelegateTest, HideBeforeTheQueuedShowKeepsTheKeyboardDown) {
    KeyboardShow(0, true, false, false, false, "", "");
    KeyboardHide();
    Settle();
    EXPECT_FALSE(ios::SoftKeyboard::Get().IsVisible());
    // Hiding counts as done even when the keyboard never came up, so a caller waiting for done is
    // not left hanging.
    EXPECT_TRUE(KeyboardIsDone());
}

TEST_F(KeyboardDelegateTest, RotationTakesTheEditorDownAndBack) {
    KeyboardShow(0, true, false, false, false, "r", "");
    Settle();
    KeyboardDelegate::StartReorientation();
    EXPECT_TRUE(Keyboard().rotating());
    EXPECT_EQ(Keyboard().fieldToolbar()->Superview(), nullptr);
    KeyboardDelegate::FinishReorientation();
    Settle();
    EXPECT_FALSE(Keyboard().rotating());
    EXPECT_TRUE(Keyboard().textField()->IsFirstResponder());
    EXPECT_TRUE(KeyboardIsActive());
    // Taking the editor down for a turn also takes its focus away, which must not be mistaken for
    // the user finishing.
    EXPECT_FALSE(KeyboardIsDone());
}

TEST_F(KeyboardDelegateTest, SetTextOnSeven) {
    ios::PlatformOptions options = DefaultOptions();
    options.systemVersion = "7.1";
    Restart(options);
    // Given again after the restart and before the show, which needs a view to put the editor in.
    KeyboardDelegate::SetEngineView(m_View.get());
    KeyboardShow(0, true, false, false, false, "old", "");
    KeyboardSetText("new");
    EXPECT_EQ(KeyboardGetText(), "new");
    EXPECT_FALSE(Keyboard().textField()->IsAllSelected());
}

TEST_F(KeyboardDelegateTest, SecondInitializeIsReportedAndKeepsTheInstance) {
    KeyboardDelegate::Initialize();
    KeyboardDelegate* first = KeyboardDelegate::Existing();
    // Capturing starts after the first call, so the message found can only come from the second.
    LogCapture log;
    KeyboardDelegate::Initialize();
    EXPECT_TRUE(log.Contains("[KeyboardDelegate Initialize] called after creating keyboard"));
    EXPECT_EQ(KeyboardDelegate::Existing(), first);
}

} // namespace

namespace {

// The editor goes down for a turn only when the view controllers or a forced orientation say so, after the game
// view has turned (its notifications alone move nothing), and comes back after the view (and, when forced, the
// status bar) has finished turning.
TEST_F(KeyboardDelegateTest, RotationsTakeTheEditorDownAfterTheViewTurnsAndBringItBackAfterward) {
    KeyboardShow(0, true, false, false, false, "", "");
    Settle();
    ios::NotificationCenter::Default().Post("kTavroViewWillRotate");
    EXPECT_FALSE(Keyboard().rotating());
    ios::NotificationCenter::Default().Post("kTavroViewDidRotate");
    EXPECT_FALSE(Keyboard().rotating());

    auto controller = std::make_unique<TavroAppController>();
    controller->initTavroView();
    std::vector<std::string> seen;
    ios::NotificationCenter& center = ios::NotificationCenter::Default();
    // The observers note whether the editor is down at the moment each notice arrives, which fixes
    // the order of the steps and not just the end state. The address of the list serves as owner
    // key for removing both.
    center.AddObserver("kTavroViewWillRotate", nullptr, [&](const ios::Notification&) {
        seen.push_back(Keyboard().rotating() ? "will: down" : "will: up"); }, &seen);
    center.AddObserver("kTavroViewDidRotate", nullptr, [&](const ios::Notification&) {
        seen.push_back(Keyboard().rotating() ? "did: down" : "did: up"); }, &seen);

    TavroDefaultViewController root;
    root.assignTavroView(controller->tavroView());
    root.WillRotateToInterfaceOrientation(ios::InterfaceOrientation::kLandscapeRight, 0.3);
    EXPECT_TRUE(Keyboard().rotating());
    root.DidRotateFromInterfaceOrientation(ios::InterfaceOrientation::kPortrait);
    EXPECT_FALSE(Keyboard().rotating());
    // Turned by the view controller, the editor is still up when the view hears of the turn and
    // still down when the view reports it finished; it comes back only after that.
    EXPECT_EQ(seen, (std::vector<std::string>{"will: up", "did: down"}));

    seen.clear();
    // Lets the editor come fully back before the second turn starts.
    Settle();
    controller->orientTavro(1);
    EXPECT_FALSE(Keyboard().rotating());
    // A forced orientation runs the whole turn within one call and takes the editor down earlier,
    // before the view's first notice.
    EXPECT_EQ(seen, (std::vector<std::string>{"will: down", "did: down"}));
    // The observers hold a reference to the local list, so they must be gone before it is.
    center.RemoveObserversOwnedBy(&seen);
}

TEST_F(KeyboardDelegateTest, HeadlessTextComesFromTheInputScript) {
    const std::string path = m_Temp.Path() + "/typing.jsonl";
    {
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("{\"frame\": 3, \"type\": \"text\", \"text\": \"Ki\"}\n"
                   "{\"frame\": 3, \"type\": \"key\", \"key\": \"backspace\", \"down\": true}\n"
                   "{\"frame\": 4, \"type\": \"text\", \"text\": \"ra\"}\n"
                   "{\"frame\": 5, \"type\": \"keyboard\", \"action\": \"done\"}\n",
                   file);
        // Closed before loading, so that the buffered lines are in the file when it is read.
        std::fclose(file);
    }
    ASSERT_TRUE(ios::Platform::Get().LoadInput(path));
    KeyboardShow(0, true, false, false, false, "", "name");
    // The callback is empty; the link is there to have the run loop produce display frames, which
    // the script's frame numbers refer to.
    ios::DisplayLink link([](ios::DisplayLink&) {});
    link.AddToRunLoop(ios::RunLoop::Main());
    // Six turns, to get past frame 5, the last one in the script.
    for (int i = 0; i < 6; ++i)
        ios::RunLoop::Main().RunOnce();
    link.Invalidate();
    // Events of one frame apply in file order: "Ki" loses its last letter to backspace in frame 3,
    // leaving "K", and frame 4 adds "ra".
    EXPECT_EQ(KeyboardGetText(), "Kra");
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardWasCanceled());
}

} // namespace
