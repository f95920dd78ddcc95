// The OnGUI pass through script behaviours: who sees which event in which order, used events leaving the queue,
// controls, windows, layout and the faults the pass must survive.
#include <gtest/gtest.h>

#include <type_traits>

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/UserAuthorizationState.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/gui/GUIClipState.h"
#include "engine/gui/GUIWindows.h"
#include "engine/gui/api/Event.h"
#include "engine/gui/api/UserAuthorizationDialog.h"
#include "engine/player/InputEventQueue.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Application.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/gui/GUITestSupport.h"
#include "tests/support/LogCapture.h"

namespace GUITests {

// Stands in for GUIUtility's begin and end steps in the well-known table, recording their arguments.
class PassSteps : public System::Object {
    TAVRO_SCRIPT_CLASS(PassSteps, System::Object)
    static void Begin(int32_t skinMode, int32_t instanceID, int32_t layoutMode) {
        Calls().push_back("begin " + std::to_string(skinMode) + " " + std::to_string(instanceID) + " " +
                          std::to_string(layoutMode));
    }
    static void End(int32_t layoutMode) { Calls().push_back("end " + std::to_string(layoutMode)); }
};
TAVRO_REGISTER_SCRIPT_CLASS(PassSteps, "Game", "Tovrin1.dll") {
    klass.Method<&PassSteps::Begin>();
    klass.Method<&PassSteps::End>();
}

namespace {

using namespace TavroEngine;

TEST_F(GUITest, AButtonReportsTheClickOnReleaseAndItsEventsLeaveTheQueue) {
    int clicks = 0;
    AddGUIScript("Buttons", [&](GUIScript&) {
        if (GUI::Button(Rect(10, 10, 100, 30), System::String(u"OK")))
            ++clicks;
    });
    EXPECT_EQ(Send(kDown, 20, 20), 0u); // used: removed from the queue
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Send(kUp, 25, 22), 0u);
    EXPECT_EQ(clicks, 1);

    // Press on the button, release elsewhere: no click; a press beside it stays queued for others.
    EXPECT_EQ(Send(kDown, 20, 20), 0u);
    EXPECT_EQ(Send(kUp, 200, 200), 0u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Send(kDown, 200, 200), 1u);
    EXPECT_EQ(GUIUtility::hotControl(), 0);
}

TEST_F(GUITest, BehavioursRunByDepthForInputAndBackToFrontForRepaint) {
    std::vector<std::string> order;
    auto record = [&](const char* name, int depth) {
        return [&order, name, depth](GUIScript&) {
            GUI::set_depth(depth);
            if (Event::current()->type() != EventType::Layout)
                order.push_back(name);
        };
    };
    AddGUIScript("Back", record("Back", 5));
    AddGUIScript("Front", record("Front", -1));
    AddGUIScript("Free", [&](GUIScript&) { order.push_back("Free"); }, false);
    Send(kDown, 300, 300);
    EXPECT_EQ(order, (std::vector<std::string>{"Free", "Front", "Back"}));
    order.clear();
    Repaint();
    EXPECT_EQ(order, (std::vector<std::string>{"Free", "Back", "Front"}));
}

TEST_F(GUITest, ABehaviourDestroyedByAnotherDuringAnEventIsSkipped) {
    GUIScript* victim = nullptr;
    AddGUIScript("Killer", [&](GUIScript&) {
        if (Event::current()->type() == EventType::MouseDown && victim != nullptr) {
            DestroyObjectImmediate(GameObjectOf(victim));
            victim = nullptr;
        }
    });
    int victimCalls = 0;
    victim = AddGUIScript("Victim", [&](GUIScript&) { ++victimCalls; });
    Send(kDown, 50, 50);
    const int before = victimCalls;
    Repaint();
    EXPECT_EQ(victimCalls, before); // never called again, and nothing crashed
}

// The walk takes each behaviour off a waiting list just before visiting it: one that an earlier OnGUI disables is not
// visited, and one that re-registers (disabled and enabled again) has moved to the end and waits for the next event.
TEST_F(GUITest, ABehaviourDisabledOrReRegisteredDuringTheWalkIsNotVisited) {
    GUIScript* later = nullptr;
    bool reRegister = false;
    AddGUIScript("First", [&](GUIScript&) {
        if (Event::current()->type() != EventType::MouseDown)
            return;
        later->set_enabled(false);
        if (reRegister)
            later->set_enabled(true);
    }, false);
    std::vector<std::string> seen;
    later = AddGUIScript("Later", [&](GUIScript&) { seen.push_back(EventTypeName(int32_t(Event::current()->type()))); },
                         false);
    Send(kDown, 50, 50);
    EXPECT_TRUE(seen.empty());

    later->set_enabled(true);
    reRegister = true;
    Send(kDown, 50, 50);
    EXPECT_TRUE(seen.empty());
    Repaint(); // now last in the list, it is visited again
    EXPECT_EQ(seen, (std::vector<std::string>{"Repaint"}));
}

// A behaviour's passes use the control-ID list it holds itself, the same one pass after pass.
TEST_F(GUITest, EachPassUsesTheBehavioursOwnControlIDList) {
    std::vector<IDList*> used;
    GUIScript* script = AddGUIScript("Ids", [&](GUIScript&) { used.push_back(GetGUIState().GetIDList()); });
    auto* native = static_cast<::ScriptBehaviour*>(GameObjectOf(script)->QueryComponent(kScriptBehaviourClassID));
    Repaint();
    Send(kDown, 5, 5);
    ASSERT_FALSE(used.empty());
    ASSERT_NE(native->GetIDList(), nullptr);
    for (IDList* ids : used)
        EXPECT_EQ(ids, native->GetIDList());
}

TEST_F(GUITest, ExitGUIEndsThePassQuietlyAndOtherExceptionsAreLogged) {
    int after = 0;
    AddGUIScript("Exit", [&](GUIScript&) {
        GUIUtility::ExitGUI();
    });
    AddGUIScript("Throws", [&](GUIScript&) {
        GUI::BeginGroup(Rect(0, 0, 10, 10)); // left open by the exception
        throw System::InvalidOperationException(System::String(u"broken control"));
    });
    AddGUIScript("After", [&](GUIScript&) { ++after; });
    LogCapture log;
    Repaint();
    EXPECT_FALSE(log.Contains("ExitGUIException"));
    EXPECT_TRUE(log.Contains("broken control"));
    EXPECT_GT(after, 0);
    EXPECT_EQ(GetGUIState().GetPassDepth(), 0);
    EXPECT_EQ(GetGUIState().GetClipState().Depth(), 0u);
}

// Each behaviour's pass runs the begin and end steps the well-known table names; a missing step is skipped.
TEST_F(GUITest, ThePassCallsTheTablesBeginAndEndSteps) {
    CommonScriptingClasses& common = GetCommonScriptingClasses();
    const ScriptMethod* begin = common.guiUtilityBeginGUI;
    const ScriptMethod* end = common.guiUtilityEndGUI;
    ASSERT_NE(begin, nullptr);
    ASSERT_NE(end, nullptr);
    GUIScript* script = AddGUIScript("Steps", nullptr, false);
    common.guiUtilityBeginGUI = PassSteps::StaticClass().FindMethod("Begin", 3);
    common.guiUtilityEndGUI = PassSteps::StaticClass().FindMethod("End", 1);
    Calls().clear();
    Repaint();
    const std::string id = std::to_string(script->GetInstanceID());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"begin 0 " + id + " 0", "Steps", "end 0"}));
    common.guiUtilityBeginGUI = nullptr;
    common.guiUtilityEndGUI = nullptr;
    Calls().clear();
    Repaint();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Steps"}));
    common.guiUtilityBeginGUI = begin;
    common.guiUtilityEndGUI = end;
}

TEST_F(GUITest, GUIFunctionsOutsideOnGUIThrow) {
    EXPECT_THROW(GUI::Label(Rect(0, 0, 10, 10), System::String(u"x")), System::ArgumentException);
    EXPECT_THROW(GUI::set_skin(nullptr), System::ArgumentException) << "setting the skin checks too";
    const int32_t a = GUIUtility::GetControlID(FocusType::Passive);
    EXPECT_GT(GUIUtility::GetControlID(FocusType::Passive), a);
}

TEST_F(GUITest, TabMovesKeyboardFocusAndAClickOnEmptySpaceClearsIt) {
    std::vector<int32_t> ids;
    AddGUIScript("Fields", [&](GUIScript&) {
        ids.clear();
        for (int k = 0; k < 2; ++k) {
            GUI::TextField(Rect(10, 10 + 30 * float(k), 100, 20), System::String(u"abc"));
            ids.push_back(GUIUtility::GetControlID(FocusType::Passive)); // the next ID marks the field's position
        }
    });
    SendKey(9, 9);
    const int32_t first = GUIUtility::keyboardControl();
    EXPECT_NE(first, 0);
    SendKey(9, 9);
    const int32_t second = GUIUtility::keyboardControl();
    EXPECT_NE(second, first);
    SendKey(9, 9);
    EXPECT_EQ(GUIUtility::keyboardControl(), first);
    SendKey(25, 9, 1); // Shift+Tab goes back
    EXPECT_EQ(GUIUtility::keyboardControl(), second);
    Send(kDown, 300, 400);
    EXPECT_EQ(GUIUtility::keyboardControl(), 0);
}

// A stand-in for the shell's on-screen keyboard.
struct FakeKeyboard {
    static std::string& Text() {
        static std::string s_Text;
        return s_Text;
    }
    static bool& Done() {
        static bool s_Done = false;
        return s_Done;
    }
    static void Install() {
        Text().clear();
        Done() = false;
        DeviceFactsHooks hooks;
        hooks.keyboardShow = [](int32_t, bool, bool, bool, bool, const char* text, const char*) {
            Text() = text != nullptr ? text : "";
            Done() = false;
        };
        hooks.keyboardGetText = [] { return Text(); };
        hooks.keyboardIsDone = [] { return Done(); };
        hooks.keyboardIsActive = [] { return !Done(); };
        SetDeviceFactsHooks(hooks);
    }
};

// With an on-screen keyboard a tapped field opens it with its text and follows it on every repaint until it reports
// done (then GUI.changed is set once and the keyboard is let go); a limited field cuts what the keyboard holds.
TEST_F(GUITest, ATappedTextFieldFollowsTheOnScreenKeyboardUntilItIsDone) {
    FakeKeyboard::Install();
    System::String text(u"ab"), limited(u"xy");
    std::vector<bool> changes;
    AddGUIScript("Fields", [&](GUIScript&) {
        text = GUI::TextField(Rect(10, 10, 200, 20), text);
        changes.push_back(GUI::changed());
        limited = GUI::TextField(Rect(10, 40, 200, 20), limited, 3);
    });
    Send(kDown, 150, 15);
    Send(kUp, 150, 15);
    EXPECT_EQ(FakeKeyboard::Text(), "ab") << "opened with the field's text";
    FakeKeyboard::Text() = "hello";
    changes.clear();
    Repaint();
    EXPECT_EQ(text.ToUTF8(), "hello");
    EXPECT_EQ(std::count(changes.begin(), changes.end(), true), 0) << "following the keyboard is no change yet";
    FakeKeyboard::Done() = true;
    Repaint();
    EXPECT_EQ(changes.back(), true) << "changed on the repaint that sees the keyboard done";
    FakeKeyboard::Text() = "later";
    Repaint();
    EXPECT_EQ(text.ToUTF8(), "hello") << "the keyboard was let go";

    Send(kDown, 150, 45);
    Send(kUp, 150, 45);
    FakeKeyboard::Text() = "abcdef";
    Repaint();
    EXPECT_EQ(limited.ToUTF8(), "abc");
    EXPECT_EQ(text.ToUTF8(), "hello") << "the first field no longer reads the keyboard";
    SetDeviceFactsHooks(DeviceFactsHooks());
}

TEST_F(GUITest, ASliderFollowsADragAndAnEmptySliderNeverDividesByZero) {
    float value = 0.0f, empty = 3.0f, cramped = 1.0f;
    AddGUIScript("Sliders", [&](GUIScript&) {
        value = GUI::HorizontalSlider(Rect(10, 10, 112, 12), value, 0.0f, 100.0f);
        empty = GUI::HorizontalSlider(Rect(10, 40, 112, 12), empty, 3.0f, 3.0f);
        // Exactly the room of its thumb: no pixels per value.
        cramped = GUI::HorizontalSlider(Rect(10, 70, 10, 12), cramped, 0.0f, 10.0f);
    });
    Send(kDown, 16, 15); // on the thumb
    Send(kDrag, 66, 15);
    EXPECT_NEAR(value, 50.0f, 1.0f);
    Send(kUp, 66, 15);

    for (float x : {60.0f, 15.0f}) {
        Send(kDown, x, 45);
        Send(kDrag, x + 30, 45);
        Send(kUp, x + 30, 45);
    }
    for (float x : {12.0f, 15.0f}) { // on the thumb, then a drag that does not move
        Send(kDown, x, 75);
        Send(kDrag, x, 75);
        Send(kUp, x, 75);
    }
    Repaint();
    EXPECT_EQ(empty, 3.0f);
    EXPECT_TRUE(std::isfinite(cramped));
    EXPECT_GE(cramped, 0.0f);
    EXPECT_LE(cramped, 10.0f);
}

// The slider that takes its styles: a thumb 32 pixels wide leaves 80 pixels of a 112-pixel track for the range, so a
// drag of 40 pixels is half of it (the skin's thumb would make it less).
TEST_F(GUITest, ASliderWithItsOwnStylesMeasuresByItsThumb) {
    Ref<TavroEngine::GUIStyle> track = MakeRef<TavroEngine::GUIStyle>();
    Ref<TavroEngine::GUIStyle> thumb = MakeRef<TavroEngine::GUIStyle>();
    thumb->m_Ptr->m_FixedWidth = 32.0f;
    float value = 0.0f, unstyled = 4.0f;
    AddGUIScript("StyledSlider", [&](GUIScript&) {
        value = GUI::HorizontalSlider(Rect(10, 10, 112, 12), value, 0.0f, 100.0f, track.Get(), thumb.Get());
        unstyled = GUI::HorizontalSlider(Rect(10, 40, 112, 12), unstyled, 0.0f, 10.0f, nullptr, thumb.Get());
    });
    Send(kDown, 20, 15); // on the thumb
    Send(kDrag, 60, 15);
    Send(kUp, 60, 15);
    EXPECT_NEAR(value, 50.0f, 0.5f);
    Send(kDown, 20, 45);
    Send(kDrag, 90, 45);
    Send(kUp, 90, 45);
    EXPECT_EQ(unstyled, 4.0f) << "without a track style the value stays";
}

TEST_F(GUITest, AWindowComesToTheFrontAndDrags) {
    Rect window(50, 50, 150, 100);
    int windowCalls = 0;
    AddGUIScript("Windows", [&](GUIScript&) {
        window = GUI::Window(7, window, GUI::WindowFunction(System::Unbound([&](int32_t id) {
                                 EXPECT_EQ(id, 7);
                                 ++windowCalls;
                                 GUI::DragWindow(Rect(0, 0, 10000, 20));
                             })),
                             System::String(u"Tools"));
    });
    Repaint();
    EXPECT_GT(windowCalls, 0);
    EXPECT_EQ(Send(kDown, 60, 55), 0u); // on the title bar
    Send(kDrag, 90, 75);
    Send(kUp, 90, 75);
    Repaint(); // the moved rectangle reaches the script with the next registration
    EXPECT_FLOAT_EQ(window.m_XMin, 80.0f);
    EXPECT_FLOAT_EQ(window.m_YMin, 70.0f);
}

// The windows take their turn around the trigger behaviour's pass: when the target window uses the press, that
// behaviour still runs (seeing it Used) and the walk stops there, so deeper behaviours never see it.
TEST_F(GUITest, AWindowUsingAPressStillRunsTheTriggerBehaviourAndStopsTheWalk) {
    std::vector<EventType> seen;
    AddGUIScript("Windows", [&](GUIScript&) {
        seen.push_back(Event::current()->type());
        GUI::Window(7, Rect(50, 50, 150, 100),
                    GUI::WindowFunction(System::Unbound([](int32_t) { GUI::DragWindow(Rect(0, 0, 10000, 20)); })),
                    System::String(u"Tools"));
    });
    int deeper = 0;
    AddGUIScript("Deeper", [&](GUIScript&) {
        GUI::set_depth(2);
        if (Event::current()->type() != EventType::Layout)
            ++deeper;
    });
    Repaint();
    seen.clear();
    deeper = 0;
    EXPECT_EQ(Send(kDown, 60, 55), 0u);
    EXPECT_EQ(seen, (std::vector<EventType>{EventType::Layout, EventType::Used}));
    EXPECT_EQ(deeper, 0);
    Send(kUp, 60, 55);
}

// A window function runs with the skin it was registered with; afterwards the caller's skin is current again
// (through the setter, so GUISkin.current follows), and controls after the window see it.
TEST_F(GUITest, AWindowsSkinIsCurrentOnlyInsideItsFunction) {
    Obj<GUISkin> outer = ScriptableObject::CreateInstance<GUISkin>();
    Obj<GUISkin> inner = ScriptableObject::CreateInstance<GUISkin>();
    Obj<GUISkin> inWindow, afterWindow;
    AddGUIScript("Windows", [&](GUIScript&) {
        GUI::set_skin(inner);
        GUI::Window(4, Rect(10, 10, 100, 80), GUI::WindowFunction(System::Unbound([&](int32_t) {
                        inWindow = GUISkin::current();
                    })),
                    System::String(u"W"));
        GUI::set_skin(outer);
    });
    Repaint();
    EXPECT_EQ(inWindow, inner);
    // The windows run after the behaviour's pass, which left `outer` as the skin.
    afterWindow = GUISkin::current();
    EXPECT_EQ(afterWindow, outer);
    TavroEngine::Object::DestroyImmediate(inner);
    TavroEngine::Object::DestroyImmediate(outer);
}

TEST_F(GUITest, LayoutPlacesControlsUnderEachOtherAndAButtonInALayoutWindowClicks) {
    Rect label, button;
    int clicks = 0;
    AddGUIScript("Layout", [&](GUIScript&) {
        GUILayout::Label(System::String(u"Name"));
        label = GUILayoutUtility::GetLastRect();
        GUILayout::Window(3, Rect(100, 100, 120, 80), GUI::WindowFunction(System::Unbound([&](int32_t) {
                              if (GUILayout::Button(System::String(u"Go")))
                                  ++clicks;
                              button = GUILayoutUtility::GetLastRect();
                          })),
                          System::String(u"W"));
    });
    Repaint();
    EXPECT_GT(label.m_Height, 0.0f);
    EXPECT_GT(button.m_Width, 0.0f);
    // The button's rectangle is in window coordinates; the window sits at (100, 100).
    const float x = 100 + button.m_XMin + button.m_Width / 2, y = 100 + button.m_YMin + button.m_Height / 2;
    Send(kDown, x, y);
    Send(kUp, x, y);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GUITest, EventsInsideAGroupAreLocalAndOutsideItAreIgnored) {
    Vector2 inside;
    EventType typeInGroup = EventType::Used, rawInGroup = EventType::Used;
    AddGUIScript("Group", [&](GUIScript&) {
        GUI::BeginGroup(Rect(100, 50, 200, 100));
        inside = Event::current()->mousePosition();
        typeInGroup = Event::current()->type();
        rawInGroup = Event::current()->rawType();
        GUI::EndGroup();
    });
    Send(kDown, 150, 60);
    EXPECT_FLOAT_EQ(inside.x, 50.0f);
    EXPECT_FLOAT_EQ(inside.y, 10.0f);
    EXPECT_EQ(typeInGroup, EventType::MouseDown);
    Send(kDown, 10, 10);
    EXPECT_EQ(typeInGroup, EventType::Ignore);
    EXPECT_EQ(rawInGroup, EventType::MouseDown);
}

TEST_F(GUITest, EventObjectsOwnTheirRecordAndReleaseItOnce) {
    auto event = MakeRef<Event>();
    EXPECT_EQ(event->rawType(), EventType::Ignore);
    EXPECT_EQ(event->commandName().ToUTF8(), "");
    event->Use();
    EXPECT_EQ(event->rawType(), EventType::Used);
    event->Cleanup();
    event->Cleanup(); // the pointer was cleared: nothing is freed twice
    EXPECT_EQ(event->m_Ptr, 0);
    try {
        event->type();
        FAIL() << "no exception";
    } catch (const System::NullReferenceException& e) {
        EXPECT_EQ(e.Message().ToUTF8(), "GetRef");
    }
    // PopEvent takes the oldest queued event; an empty queue leaves the target alone.
    auto popped = MakeRef<Event>();
    InputEvent queued;
    queued.type = 4;
    queued.keyCode = 97;
    GetInputEventQueue()->Push(queued);
    EXPECT_TRUE(Event::PopEvent(popped.Get()));
    EXPECT_EQ(popped->keyCode(), 97);
    EXPECT_FALSE(Event::PopEvent(popped.Get()));
    EXPECT_EQ(popped->keyCode(), 97);
}

} // namespace
} // namespace GUITests

namespace GUITests {
namespace {

// The player finds the dialog's class through its built-in script asset; tests have no built-in resources, so the
// dialog object is made here the way the authorisation manager makes it.
struct DialogScript {
    DialogScript() {
        ::GameObject* gameObject = CreateGameObject("", {"Transform"});
        ScriptingClass* opaque = reinterpret_cast<ScriptingClass*>(
            const_cast<ScriptClass*>(&TavroEngine::UserAuthorizationDialog::StaticClass()));
        AddComponent(*gameObject, kScriptBehaviourClassID, opaque);
        GetUserAuthorizationManager().m_Dialog = PPtr<::GameObject>(gameObject);
    }
    ~DialogScript() {
        GetUserAuthorizationManager().m_Requested = 0;
        GetUserAuthorizationManager().GetAuthorizationDialogBehaviour();
    }
};

::ScriptBehaviour* PendingDialog() {
    return static_cast<::ScriptBehaviour*>(GetUserAuthorizationManager().GetAuthorizationDialogBehaviour());
}

TEST_F(GUITest, WhileAnAuthorisationRequestIsPendingItsDialogIsTheOnlyReceiverAndOwnsOneSkin) {
    GUIClipState::SetTargetSizeFunction([](int* w, int* h) { *w = 800, *h = 600; });
    DialogScript dialogScript;
    AddGUIScript("Other", nullptr);
    GetUserAuthorizationManager().m_Requested = 1;
    Repaint();
    Repaint();
    EXPECT_TRUE(Calls().empty());
    ::ScriptBehaviour* native = PendingDialog();
    ASSERT_NE(native, nullptr);
    auto* dialog = dynamic_cast<TavroEngine::UserAuthorizationDialog*>(native->GetInstance());
    ASSERT_NE(dialog, nullptr);
    // The warning picture is held as a texture (the built-in "WarningSign.psd"; this test has no resource file).
    static_assert(std::is_same_v<decltype(dialog->warningIcon), Obj<TavroEngine::Texture>>);
    const int32_t skinID = dialog->skin.GetInstanceID();
    EXPECT_NE(skinID, 0);
    EXPECT_FLOAT_EQ(dialog->windowRect.m_XMin, 208.0f);
    Repaint();
    EXPECT_EQ(dialog->skin.GetInstanceID(), skinID); // made once, not per event

    TavroEngine::Application::ReplyToUserAuthorizationRequest(true);
    Repaint(); // no request: the dialog goes, its skin with it, and the others get events again
    EXPECT_EQ(::Object::IDToPointer(skinID), nullptr);
    EXPECT_FALSE(Calls().empty());
}

int& TooSmallLogMode() {
    static int mode = -1;
    return mode;
}

TEST_F(GUITest, AScreenTooSmallForTheAuthorisationDialogDeniesTheRequest) {
    DialogScript dialogScript;
    LogCapture log;
    SetLogPreprocessCallback([](const std::string& message, std::string&, std::string&, int, std::string&, int&,
                                int mode, int) {
        if (message.find("Screen is to small") != std::string::npos)
            TooSmallLogMode() = mode;
    });
    GetUserAuthorizationManager().m_Requested = 2;
    Repaint(); // 320 x 480 is narrower than the dialog
    EXPECT_TRUE(log.Contains("Screen is to small to display authorization dialog. Authorization denied."));
    // Logged as script code logs an error (Debug.LogError), so it takes the script error's mode and stack trace.
    EXPECT_EQ(TooSmallLogMode(), kScriptingError);
    SetLogPreprocessCallback(nullptr);
    EXPECT_EQ(GetUserAuthorizationManager().m_Requested, 0);
    Repaint();
    EXPECT_EQ(PendingDialog(), nullptr);
}

// The text editor's selection operations and the copy buffer, as other code uses them through free-standing
// editors; focus follows the keyboard control.
TEST_F(GUITest, TextEditorsSelectDeleteReplaceAndGoThroughTheCopyBuffer) {
    using TavroEngine::GUIUtility;
    using TavroEngine::TextEditor;
    auto editor = MakeRef<TextEditor>();
    editor->set_text(System::String(u"abcdefg"));
    editor->pos = 5;
    editor->selectPos = 2;
    EXPECT_TRUE(editor->DeleteSelection());
    EXPECT_EQ(editor->text().ToUTF8(), "abfg");
    EXPECT_EQ(editor->pos, 2);
    EXPECT_EQ(editor->selectPos, 2);
    EXPECT_FALSE(editor->DeleteSelection()) << "nothing selected";
    editor->ReplaceSelection(System::String(u"XY"));
    EXPECT_EQ(editor->text().ToUTF8(), "abXYfg");
    EXPECT_EQ(editor->pos, 4);

    GUIUtility::set_systemCopyBuffer(System::String(u"kept"));
    editor->Copy(); // no selection
    EXPECT_EQ(GUIUtility::systemCopyBuffer().ToUTF8(), "kept");
    editor->isPasswordField = true;
    editor->SelectAll();
    editor->Copy();
    EXPECT_EQ(GUIUtility::systemCopyBuffer().ToUTF8(), "kept") << "a password field copies nothing";
    editor->isPasswordField = false;
    editor->OnFocus(); // single line: select all
    editor->Copy();
    EXPECT_EQ(GUIUtility::systemCopyBuffer().ToUTF8(), "abXYfg");
    EXPECT_EQ(GetSystemCopyBuffer(), "abXYfg") << "the GUI copies into the engine's process-wide buffer";
    auto pasted = MakeRef<TextEditor>();
    EXPECT_TRUE(pasted->Paste());
    EXPECT_EQ(pasted->text().ToUTF8(), "abXYfg");
    GUIUtility::set_systemCopyBuffer(System::String(u""));
    EXPECT_FALSE(pasted->Paste());
    EXPECT_EQ(pasted->text().ToUTF8(), "abXYfg");

    // ClampPos: a multi-line editor taking the keyboard control puts cursor and anchor at the start; indices are
    // clamped to the text; another keyboard control takes the focus away.
    auto field = MakeRef<TextEditor>();
    field->set_text(System::String(u"abc"));
    field->multiline = true;
    field->controlID = 77;
    field->pos = 2;
    field->selectPos = 1;
    GetGUIState().keyboardControl = 77;
    field->ClampPos();
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->pos, 0);
    EXPECT_EQ(field->selectPos, 0);
    field->pos = 9;
    field->selectPos = -4;
    field->ClampPos();
    EXPECT_EQ(field->pos, 3);
    EXPECT_EQ(field->selectPos, 0);
    GetGUIState().keyboardControl = 0;
    field->ClampPos();
    EXPECT_FALSE(field->hasFocus());
}

} // namespace
} // namespace GUITests
