// Basic controls driven by queued mouse events: the selection grid as one control over its cells, and groups that
// report the mouse as used only when they draw something.
#include <gtest/gtest.h>

#include "engine/gui/GUIState.h"
#include "engine/gui/api/Event.h"
#include "platform/runtime/Exception.h"
#include "tests/engine/gui/GUITestSupport.h"
#include "tests/support/LogCapture.h"

namespace GUITests {
namespace {

std::vector<System::String> Names(int count) {
    std::vector<System::String> names;
    for (int k = 0; k < count; ++k)
        names.emplace_back(std::to_string(k).c_str());
    return names;
}

TEST_F(GUITest, ASelectionGridTakesTheNearestCellAcrossItsGaps) {
    using namespace TavroEngine;
    // Five cells in rows of two over 200 x 90, margins of 10: cells 95 wide with a 10-pixel gap, rows 23.3 high
    // 10 apart.
    Ref<TavroEngine::GUIStyle> style = MakeRef<TavroEngine::GUIStyle>();
    style->m_Ptr->m_Margin = {10, 10, 10, 10};
    int32_t selected = -1;
    bool changed = false;
    AddGUIScript("Grid", [&](GUIScript&) {
        selected = GUI::SelectionGrid(Rect(0, 0, 200, 90), selected, Names(5), 2, style.Get());
        changed = changed || GUI::changed();
    });
    EXPECT_EQ(Send(kDown, 100, 10), 0u) << "a press in the gap still finds a cell";
    EXPECT_EQ(GetGUIState().GetHotControl() != 0, true);
    EXPECT_EQ(selected, -1);
    Send(kUp, 102, 40); // between cells 2 and 3, nearer to 3
    EXPECT_EQ(selected, 3);
    EXPECT_TRUE(changed);
    EXPECT_EQ(GetGUIState().GetHotControl(), 0);
    Send(kDown, 20, 80); // cell 4
    Send(kUp, 20, 300);  // released far below: still the nearest cell
    EXPECT_EQ(selected, 4);
    Send(kDown, 250, 10); // outside the grid
    EXPECT_EQ(GetGUIState().GetHotControl(), 0);
}

// A grid with a style per cell position: the gaps are the larger of the facing margins of neighbouring cells, so
// with first.right = last.left = 30 and no other margins, three columns over 300 are cells 0-80, 110-190, 220-300.
TEST_F(GUITest, AButtonGridSpacesItsCellsByTheirOwnStyles) {
    using namespace TavroEngine;
    auto make = [](int left, int right) {
        Ref<TavroEngine::GUIStyle> style = MakeRef<TavroEngine::GUIStyle>();
        style->m_Ptr->m_Margin = {left, right, 0, 0};
        return style;
    };
    Ref<TavroEngine::GUIStyle> plain = make(0, 0), first = make(0, 30), mid = make(0, 0), last = make(30, 0);
    std::vector<Ref<TavroEngine::GUIContent>> cells;
    for (int k = 0; k < 3; ++k)
        cells.push_back(MakeRef<TavroEngine::GUIContent>(System::String(std::to_string(k).c_str())));
    int32_t selected = -1;
    AddGUIScript("Grid", [&](GUIScript&) {
        selected = GUI::DoButtonGrid(Rect(0, 0, 300, 40), selected, cells, 3, plain.Get(), first.Get(), mid.Get(),
                                     last.Get());
    });
    const struct {
        float x;
        int32_t cell;
    } releases[] = {{79, 0}, {90, 0}, {100, 1}, {110, 1}, {189, 1}, {200, 1}, {210, 2}, {220, 2}, {299, 2}};
    for (const auto& r : releases) {
        Send(kDown, 150, 20);
        Send(kUp, r.x, 20);
        EXPECT_EQ(selected, r.cell) << "released at " << r.x;
    }
}

// The button's control ID comes from its fixed hint: a control asking for that hint in the button's place next pass
// keeps the button's ID.
TEST_F(GUITest, TheButtonsControlIDComesFromItsFixedHint) {
    using namespace TavroEngine;
    bool asButton = true;
    int32_t inItsPlace = 0;
    AddGUIScript("Button", [&](GUIScript&) {
        if (asButton)
            GUI::Button(Rect(0, 0, 100, 30), System::String(u"OK"));
        else
            inItsPlace = GUIUtility::GetControlID(2001146706, FocusType::Native, Rect(0, 0, 100, 30));
    });
    Send(kDown, 10, 10);
    const int32_t button = GUIUtility::hotControl();
    ASSERT_NE(button, 0);
    asButton = false;
    Repaint();
    EXPECT_EQ(inItsPlace, button);
}

// A null style is a script error, not a control that draws nothing: the label, button and toggle fail on every
// event, the box and a scroll view's background only on the repaint, the one event that draws with them.
TEST_F(GUITest, ANullStyleRaisesTheNullReferenceError) {
    using namespace TavroEngine;
    struct Case {
        const char* control;
        std::function<void()> call;
        bool onInput;
    };
    const std::vector<Case> cases = {
        {"Label", [] { GUI::Label(Rect(0, 0, 50, 20), System::String(u"L"), nullptr); }, true},
        {"Button", [] { GUI::Button(Rect(0, 0, 50, 20), System::String(u"B"), nullptr); }, true},
        {"Toggle", [] { GUI::Toggle(Rect(0, 0, 50, 20), false, System::String(u"T"), nullptr); }, true},
        {"Box", [] { GUI::Box(Rect(0, 0, 50, 20), TavroEngine::GUIContent::Temp(System::String(u"X")).Get(), nullptr); },
         false},
        {"ScrollView",
         [] {
             TavroEngine::GUIStyle* none = TavroEngine::GUIStyle::none().Get();
             GUI::BeginScrollView(Rect(0, 0, 50, 50), Vector2(), Rect(0, 0, 40, 40), false, false, none, none, nullptr);
             GUI::EndScrollView();
         },
         false},
    };
    for (const Case& c : cases) {
        std::vector<EventType> raised;
        GUIScript* script = AddGUIScript(c.control, [&](GUIScript&) {
            const EventType type = Event::current()->type();
            try {
                c.call();
            } catch (const System::NullReferenceException&) {
                raised.push_back(type);
            }
        });
        Send(kDown, 300, 300);
        Repaint();
        const std::vector<EventType> expected =
            c.onInput ? std::vector<EventType>{EventType::Layout, EventType::MouseDown, EventType::Layout,
                                               EventType::Repaint}
                      : std::vector<EventType>{EventType::Repaint};
        EXPECT_EQ(raised, expected) << c.control;
        script->onGUI = nullptr;
    }
}

// A box, a repeat button and a group drawn with no content go through the style's own draw: its error, nothing drawn.
TEST_F(GUITest, ControlsDrawnWithoutContentReportTheStylesDrawError) {
    using namespace TavroEngine;
    struct Case {
        const char* control;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"Box", [] { GUI::Box(Rect(0, 0, 50, 20), nullptr, GUISkin::current()->box().Get()); }},
        {"RepeatButton",
         [] { GUI::DoRepeatButton(Rect(0, 0, 50, 20), nullptr, GUISkin::current()->button().Get(), FocusType::Passive); }},
        {"BeginGroup",
         [] {
             GUI::BeginGroup(Rect(0, 0, 50, 20), nullptr, GUISkin::current()->box().Get());
             GUI::EndGroup();
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GUIScript* script = AddGUIScript(c.control, [&](GUIScript&) { c.call(); });
        Repaint();
        EXPECT_TRUE(log.Contains("Style.Draw may not be called with GUIContent that is null.")) << c.control << log.Text();
        EXPECT_FALSE(log.Contains("GUIContent is null. Use GUIContent.none.")) << c.control;
        script->onGUI = nullptr;
    }
}

TEST_F(GUITest, ASelectionGridWithoutColumnsWarnsAndKeepsTheSelection) {
    using namespace TavroEngine;
    LogCapture log;
    int32_t selected = 1;
    AddGUIScript("Grid", [&](GUIScript&) { selected = GUI::SelectionGrid(Rect(0, 0, 200, 90), selected, Names(3), 0); });
    Send(kDown, 10, 10);
    Send(kUp, 10, 10);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(log.Contains("You are trying to create a SelectionGrid with zero or less elements")) << log.Text();
}

TEST_F(GUITest, DrawTextureWithoutAnImageWarnsOnRepaintOnly) {
    using namespace TavroEngine;
    LogCapture log;
    AddGUIScript("Image", [&](GUIScript&) {
        GUI::DrawTexture(Rect(0, 0, 100, 100), Obj<TavroEngine::Object>(), ScaleMode::StretchToFill, true, 0.0f);
    });
    Send(kDown, 10, 10);
    EXPECT_FALSE(log.Contains("null texture passed to GUI.DrawTexture")) << "only the repaint draws";
    Repaint();
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u) << log.Text();
    EXPECT_EQ(entries[0].consoleType, kConsoleWarning);
    EXPECT_NE(entries[0].text.find("null texture passed to GUI.DrawTexture"), std::string::npos);
}

TEST_F(GUITest, OnlyAGroupThatDrawsMarksTheMouseUsed) {
    using namespace TavroEngine;
    bool bareUsed = true, boxUsed = false;
    AddGUIScript("Groups", [&](GUIScript&) {
        GUIUtility::set_mouseUsed(false);
        GUI::BeginGroup(Rect(0, 0, 100, 100));
        GUI::EndGroup();
        bareUsed = GUIUtility::mouseUsed();
        GUI::BeginGroup(Rect(0, 0, 100, 100), TavroEngine::GUIContent::none().Get(), GUI::skin()->box().Get());
        GUI::EndGroup();
        boxUsed = GUIUtility::mouseUsed();
    });
    Send(kDown, 50, 50);
    EXPECT_FALSE(bareUsed);
    EXPECT_TRUE(boxUsed);
}

TEST_F(GUITest, AHorizontalGroupWithOnlyAContentDrawsItsBoxAndAVerticalOneDoesNot) {
    using namespace TavroEngine;
    // The box is a control: it takes an ID between the two taken around the group.
    int32_t taken[2] = {0, 0};
    AddGUIScript("Groups", [&](GUIScript&) {
        Ref<TavroEngine::GUIContent> content = MakeRef<TavroEngine::GUIContent>(System::String(u"x"));
        for (int vertical = 0; vertical < 2; ++vertical) {
            const int32_t before = GUIUtility::GetControlID(FocusType::Passive);
            if (vertical != 0)
                GUILayout::BeginVertical(content.Get(), TavroEngine::GUIStyle::none().Get());
            else
                GUILayout::BeginHorizontal(content.Get(), TavroEngine::GUIStyle::none().Get());
            vertical != 0 ? GUILayout::EndVertical() : GUILayout::EndHorizontal();
            taken[vertical] = GUIUtility::GetControlID(FocusType::Passive) - before - 1;
        }
    });
    Repaint();
    EXPECT_EQ(taken[0], 1);
    EXPECT_EQ(taken[1], 0);
}

TEST_F(GUITest, SkinNamesIgnoreCaseAndCustomStylesShadowBuiltInOnes) {
    using namespace TavroEngine;
    Obj<GUISkin> skin = GUISkin::GetBuiltinSkin();
    ASSERT_NE(skin, nullptr);
    for (const char16_t* name : {u"Button", u"BUTTON", u"button"})
        EXPECT_EQ(skin->GetStyle(System::String(name)).Get(), skin->button().Get());
    Ref<TavroEngine::GUIStyle> custom = MakeRef<TavroEngine::GUIStyle>();
    custom->set_name(System::String(u"Label"));
    Ref<System::Array<Ref<TavroEngine::GUIStyle>>> saved = skin->customStyles();
    auto customs = MakeRef<System::Array<Ref<TavroEngine::GUIStyle>>>(1);
    (*customs)[0] = custom;
    skin->set_customStyles(customs);
    EXPECT_EQ(skin->GetStyle(System::String(u"label")).Get(), custom.Get());
    EXPECT_NE(skin->label().Get(), custom.Get()) << "the property keeps the built-in style";

    // The cache enumerates in entry order: the built-in slots, a shadowing custom style in its slot's place, then
    // the custom styles of new names. Case is ignored beyond ASCII too.
    Ref<TavroEngine::GUIStyle> accented = MakeRef<TavroEngine::GUIStyle>();
    accented->set_name(System::String(u"\u00C9tiquette"));
    auto more = MakeRef<System::Array<Ref<TavroEngine::GUIStyle>>>(2);
    (*more)[0] = custom;
    (*more)[1] = accented;
    skin->set_customStyles(more);
    const std::vector<Ref<TavroEngine::GUIStyle>> styles = skin->GetEnumerator();
    ASSERT_EQ(styles.size(), 21u);
    EXPECT_EQ(styles[0].Get(), skin->box().Get());
    EXPECT_EQ(styles[1].Get(), skin->button().Get());
    EXPECT_EQ(styles[3].Get(), custom.Get()) << "in the label slot's place";
    EXPECT_EQ(styles[4].Get(), skin->window().Get());
    EXPECT_EQ(styles[19].Get(), skin->scrollView().Get());
    EXPECT_EQ(styles[20].Get(), accented.Get());
    EXPECT_EQ(skin->FindStyle(System::String(u"\u00E9TIQUETTE")).Get(), accented.Get());
    skin->set_customStyles(saved);
}

// A style setter rebuilds the cache, so names find the new style at once; making a skin current tells the
// skin-changed delegate; a missing style's warning names the event type as controls see it.
TEST_F(GUITest, SkinSettersRebuildTheCacheAndMissingStylesNameTheEventsType) {
    using namespace TavroEngine;
    Obj<GUISkin> skin = ScriptableObject::CreateInstance<GUISkin>();
    Ref<TavroEngine::GUIStyle> replacement = MakeRef<TavroEngine::GUIStyle>();
    skin->set_verticalScrollbarUpButton(replacement);
    EXPECT_EQ(skin->GetStyle(System::String(u"VerticalScrollbarUpButton")).Get(), replacement.Get());
    EXPECT_EQ(replacement->name().ToUTF8(), "verticalscrollbarupbutton");
    EXPECT_EQ(skin->GetEnumerator().size(), 20u);

    int changes = 0;
    GUISkin::m_SkinChanged = GUISkin::SkinChangedDelegate(System::Unbound([&] { ++changes; }));
    skin->MakeCurrent();
    EXPECT_EQ(changes, 1);
    GUISkin::m_SkinChanged = nullptr;

    LogCapture log;
    AddGUIScript("Styles", [&](GUIScript&) {
        if (Event::current()->rawType() != EventType::MouseDown)
            return;
        // A press outside the group is Ignore to the controls inside it.
        GUI::BeginGroup(Rect(100, 100, 10, 10));
        skin->GetStyle(System::String(u"missing"));
        GUI::EndGroup();
    });
    Send(kDown, 10, 10);
    EXPECT_TRUE(log.Contains("Unable to find style 'missing' in skin '' Ignore")) << log.Text();
    TavroEngine::Object::DestroyImmediate(skin);
}

// A skin has its settings from the start, before anything applies it.
TEST(GUISkinTest, ASkinHasItsSettingsFromTheStart) {
    using namespace TavroEngine;
    GUISkin skin;
    ASSERT_NE(skin.settings(), nullptr);
    EXPECT_TRUE(skin.settings()->m_DoubleClickSelectsWord);
}

// A skin without styles (a new one, or an asset whose style fields are missing) is made whole when it is enabled:
// every slot gets a style named after its key, and names resolve through the cache. Without custom styles the
// rebuild says so.
TEST_F(GUITest, ASkinIsMadeWholeWhenEnabled) {
    using namespace TavroEngine;
    Obj<GUISkin> skin = ScriptableObject::CreateInstance<GUISkin>();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->window(), nullptr) << "enabling the skin built its cache";
    EXPECT_EQ(skin->window()->name().ToUTF8(), "window");
    EXPECT_EQ(skin->FindStyle(System::String(u"HorizontalScrollbarThumb")).Get(),
              skin->m_horizontalScrollbarThumb.Get());
    LogCapture log;
    skin->set_customStyles(nullptr);
    EXPECT_NE(log.Text().find("custom styles is null"), std::string::npos);
    EXPECT_EQ(skin->FindStyle(System::String(u"box")).Get(), skin->box().Get()) << "treated as none";
    skin->MakeCurrent();
    EXPECT_EQ(GUISkin::current(), skin);
    EXPECT_EQ(TavroEngine::GUIStyle::op_Implicit(System::String(u"TEXTAREA")).Get(), skin->textArea().Get())
        << "a style named by a string comes from the current skin";
    TavroEngine::Object::DestroyImmediate(skin);
    LogCapture named;
    EXPECT_EQ(TavroEngine::GUIStyle::op_Implicit(System::String(u"box")).Get(), GUISkin::error().Get());
    EXPECT_NE(named.Text().find("Unable to use a named GUIStyle without a current skin"), std::string::npos);
}

} // namespace
} // namespace GUITests
