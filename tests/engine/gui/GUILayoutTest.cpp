// Automatic layout: groups, spaces and options.
#include <gtest/gtest.h>

#include "engine/gui/api/Event.h"
#include "tests/engine/gui/GUITestSupport.h"
#include "tests/support/LogCapture.h"

namespace GUITests {
namespace {

// A style handed to the layout as none at all fails the pass with the null reference reading it would raise: a
// laid-out rectangle, a group, an area and a styled label alike.
TEST_F(GUITest, ALayoutGivenNoStyleRaisesTheNullReferenceError) {
    using namespace TavroEngine;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"GetRect", [] { GUILayoutUtility::GetRect(10, 10, nullptr, {}); }},
        {"GetRect content",
         [] { GUILayoutUtility::GetRect(TavroEngine::GUIContent::Temp(System::String(u"x")).Get(), nullptr, {}); }},
        {"BeginLayoutGroup",
         [] { GUILayoutUtility::BeginLayoutGroup(nullptr, {}, &GUILayoutUtility::TypeOf<GUILayoutGroup>); }},
        {"Label", [] { GUILayout::Label(System::String(u"x"), nullptr); }},
    };
    for (const auto& [name, call] : cases) {
        bool raised = false;
        GUIScript* script = AddGUIScript(name, [&](GUIScript&) {
            if (Event::current()->type() != EventType::Layout)
                return;
            try {
                call();
            } catch (const System::NullReferenceException&) {
                raised = true;
            }
        });
        Repaint();
        EXPECT_TRUE(raised) << name;
        script->onGUI = nullptr;
    }
}

TEST_F(GUITest, AHorizontalGroupPushesControlsApartWithAFlexibleSpaceAndMarginsCollapse) {
    using namespace TavroEngine;
    Rect left, right, below, fixed;
    AddGUIScript("Layout", [&](GUIScript&) {
        // A flexible space only spreads room the group has: the top level is no wider than its contents.
        GUILayout::BeginHorizontal({GUILayout::Width(320)});
        GUILayout::Button(System::String(u"L"), {GUILayout::Width(50)});
        left = GUILayoutUtility::GetLastRect();
        GUILayout::FlexibleSpace();
        GUILayout::Button(System::String(u"R"), {GUILayout::Width(50)});
        right = GUILayoutUtility::GetLastRect();
        GUILayout::EndHorizontal();
        GUILayout::Space(20);
        GUILayout::Button(System::String(u"B"), {GUILayout::Height(30), GUILayout::ExpandWidth(false)});
        below = GUILayoutUtility::GetLastRect();
        GUILayout::Box(System::String(u"F"), {GUILayout::Width(70), GUILayout::Height(40)});
        fixed = GUILayoutUtility::GetLastRect();
    });
    Repaint();
    // Groups without a style adopt their children's outer margins and hand them back to the children: the
    // buttons' outer margins (4) do not indent the row, so it spans its 320 pixels.
    EXPECT_FLOAT_EQ(left.m_XMin, 0.0f);
    EXPECT_FLOAT_EQ(left.m_Width, 50.0f);
    EXPECT_FLOAT_EQ(right.m_XMin + right.m_Width, 320.0f);
    EXPECT_FLOAT_EQ(below.m_Height, 30.0f);
    EXPECT_GE(below.m_YMin, left.m_YMin + left.m_Height + 20.0f);
    EXPECT_LT(below.m_Width, 300.0f); // does not stretch
    EXPECT_FLOAT_EQ(fixed.m_Width, 70.0f);
    EXPECT_FLOAT_EQ(fixed.m_Height, 40.0f);
    // Neighbours are separated by the larger facing margin (4), not the sum.
    EXPECT_FLOAT_EQ(fixed.m_YMin - (below.m_YMin + below.m_Height), 4.0f);
}

TEST_F(GUITest, AnAreaKeepsItsSizeWhateverItsContents) {
    using namespace TavroEngine;
    Rect wide, filler, tall;
    AddGUIScript("Area", [&](GUIScript&) {
        GUILayout::BeginArea(Rect(10, 20, 200, 100));
        GUILayout::Box(System::String(u""), {GUILayout::Width(300), GUILayout::Height(150)});
        wide = GUILayoutUtility::GetLastRect();
        GUILayout::Box(System::String(u""), {GUILayout::ExpandWidth(true), GUILayout::Height(10)});
        filler = GUILayoutUtility::GetLastRect();
        GUILayout::EndArea();
        GUILayout::BeginArea(Rect(0, 0, 200, 100));
        GUILayout::Box(System::String(u""), {GUILayout::ExpandWidth(true), GUILayout::ExpandHeight(true)});
        tall = GUILayoutUtility::GetLastRect();
        GUILayout::EndArea();
    });
    Repaint();
    EXPECT_FLOAT_EQ(wide.m_Width, 300.0f) << "a fixed child keeps its own size";
    // The expanding child fills the area's 200 pixels less its margins, not the 300 of its wide sibling.
    EXPECT_LE(filler.m_Width, 200.0f);
    EXPECT_GE(filler.m_Width, 190.0f);
    EXPECT_LE(tall.m_Height, 100.0f);
    EXPECT_GE(tall.m_Height, 90.0f);
}

// An area with a style is a group that draws: a press inside it marks the mouse used, a bare area does not.
TEST_F(GUITest, AStyledAreaDrawsItsGroupAndABareOneDoesNot) {
    using namespace TavroEngine;
    bool styled = true;
    AddGUIScript("Area", [&](GUIScript&) {
        if (styled)
            GUILayout::BeginArea(Rect(10, 10, 100, 100), TavroEngine::GUIContent::none().Get(),
                                 GUI::skin()->box().Get());
        else
            GUILayout::BeginArea(Rect(10, 10, 100, 100));
        GUILayout::EndArea();
    });
    Send(kDown, 50, 50);
    EXPECT_TRUE(GetGUIManager().GetMouseUsed());
    styled = false;
    Repaint(); // the flag carries from event to event until a repaint clears it
    Send(kDown, 50, 50);
    EXPECT_FALSE(GetGUIManager().GetMouseUsed());
}

// A group begun in an event a control already used is a new one, added to the group it is begun in.
TEST_F(GUITest, AGroupBegunInAUsedEventJoinsTheTopLevelGroup) {
    using namespace TavroEngine;
    size_t before = 0, after = 0;
    AddGUIScript("Used", [&](GUIScript&) {
        if (Event::current()->type() == EventType::MouseDown)
            Event::current()->Use();
        if (Event::current()->type() != EventType::Used)
            return;
        before = GUILayoutUtility::current().topLevel->entries.size();
        GUILayout::BeginVertical();
        GUILayout::EndVertical();
        after = GUILayoutUtility::current().topLevel->entries.size();
    });
    Send(kDown, 50, 50);
    EXPECT_EQ(after, before + 1);
}

// The diagnostic dump: a group's line (indented twice when nested), its children four further in, stretch marks.
TEST_F(GUITest, LayoutEntriesAndGroupsDumpTheirTree) {
    using namespace TavroEngine;
    GUILayoutGroup group;
    group.m_Style = nullptr;
    group.rect = Rectf(0, 0, 100, 50);
    group.minWidth = 10, group.maxWidth = 100, group.minHeight = 5, group.maxHeight = 50;
    group.stretchWidth = 0, group.stretchHeight = 1;
    group.childMinHeight = 12.5f;
    auto child = std::make_shared<GUILayoutEntry>(10.0f, 20.0f, 5.0f, 5.0f, nullptr);
    child->m_Style = nullptr;
    child->rect = Rectf(1, 2, 10, 5);
    child->stretchWidth = 1, child->stretchHeight = 0;
    group.Add(child);
    EXPECT_EQ(group.ToString().ToUTF8(),
              "TavroEngine.GUILayoutGroup-NULL (x:0-100, y:0-50)   -   W: 10-100, H: 5-50+ Margins: 12.5 {\n"
              "    TavroEngine.GUILayoutEntry-NULL (x:1-11, y:2-7)   -   W: 10-20+, H: 5-5\n"
              "}");
    EXPECT_EQ(GUILayoutEntry::indent, 0);
}

TEST_F(GUITest, AFlexibleSpaceTakesTenThousandPartsOfTheExtraRoomForEachPartOfAnExpandingControl) {
    using namespace TavroEngine;
    Rect grow, space;
    AddGUIScript("Weights", [&](GUIScript&) {
        GUILayout::BeginHorizontal({GUILayout::Width(300)});
        GUILayout::Space(0);
        space = GUILayoutUtility::GetLastRect();
        GUILayout::FlexibleSpace();
        GUILayout::Box(System::String(u""), {GUILayout::Width(100), GUILayout::ExpandWidth(true)});
        grow = GUILayoutUtility::GetLastRect();
        GUILayout::EndHorizontal();
    });
    Repaint();
    // 200 pixels of extra room over 10001 parts: the box gets 200 / 10001 of it, rounded away.
    EXPECT_FLOAT_EQ(grow.m_Width, 100.0f);
    EXPECT_NEAR(grow.m_XMin, 200.0f, 1.0f);
}

TEST_F(GUITest, ALayoutSelectionGridReservesRowsOfEqualButtonsSpacedByTheirMargins) {
    using namespace TavroEngine;
    Rect grid;
    float buttonHeight = 0;
    int32_t selected = 0;
    AddGUIScript("Grid", [&](GUIScript&) {
        std::vector<System::String> texts;
        for (const char16_t* t : {u"a", u"b", u"c", u"d", u"e"})
            texts.emplace_back(t);
        selected = GUILayout::SelectionGrid(selected, texts, 2);
        grid = GUILayoutUtility::GetLastRect();
        buttonHeight = GUI::skin()->button()->CalcSize(TavroEngine::GUIContent::Temp(System::String(u"a")).Get()).y;
    });
    Repaint();
    // Three rows of the measured button height with the larger vertical margin (4) between them.
    EXPECT_FLOAT_EQ(grid.m_Height, 3 * buttonHeight + 2 * 4);
    // A press in the second row's right cell selects entry 3.
    const float y = grid.m_YMin + buttonHeight + 4 + buttonHeight / 2;
    Send(kDown, grid.m_XMin + grid.m_Width - 5, y);
    Send(kUp, grid.m_XMin + grid.m_Width - 5, y);
    EXPECT_EQ(selected, 3);
}

TEST_F(GUITest, ControlsAfterTheOneThatUsedTheEventMayDifferFromTheLayout) {
    using namespace TavroEngine;
    bool open = false;
    int clicks = 0;
    LogCapture log;
    AddGUIScript("Menu", [&](GUIScript&) {
        if (GUILayout::Button(System::String(u"Menu"))) {
            ++clicks;
            open = !open;
            // Shown from the click on: not in the tree the layout event built for this event.
            GUILayout::BeginVertical();
            GUILayout::Label(System::String(u"first"));
            GUILayout::Space(5);
            GUILayout::Label(System::String(u"second"));
            GUILayout::EndVertical();
        }
    });
    Repaint();
    Send(kDown, 10, 10);
    Send(kUp, 10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(open);
    EXPECT_FALSE(log.Contains("Getting control")) << log.Text();
    EXPECT_FALSE(log.Contains("Mismatched")) << log.Text();
}

TEST_F(GUITest, CallsThatStopMatchingTheLayoutRaiseAnError) {
    using namespace TavroEngine;
    int extra = 0;
    AddGUIScript("Changing", [&](GUIScript&) {
        GUILayout::Label(System::String(u"one"));
        if (Event::current()->type() == EventType::Repaint)
            for (int k = 0; k < extra; ++k)
                GUILayout::Label(System::String(u"more"));
    });
    LogCapture log;
    extra = 1;
    Repaint();
    EXPECT_TRUE(log.Contains("Getting control 1's position in a group with only 1 controls when doing Repaint\nAborting"))
        << log.Text();
}

// A group begun where the layout put a plain entry is a mismatch named after the event as script code sees it: a
// press outside the clip is Ignore.
TEST_F(GUITest, AMismatchedGroupNamesTheEventAsControlsSeeIt) {
    using namespace TavroEngine;
    std::string message;
    AddGUIScript("Mismatch", [&](GUIScript&) {
        GUI::BeginGroup(Rect(100, 100, 10, 10));
        if (Event::current()->rawType() == EventType::Layout) {
            GUILayout::Label(System::String(u"one"));
        } else if (Event::current()->rawType() == EventType::MouseDown) {
            try {
                GUILayout::BeginVertical();
            } catch (const System::ArgumentException& e) {
                message = e.Message().ToUTF8();
            }
        }
        GUI::EndGroup();
    });
    Send(kDown, 10, 10);
    EXPECT_EQ(message, "GUILayout: Mismatched LayoutGroup.Ignore");
}

// The working cache is one object whose fields follow the selected cache: while groups are open its topLevel is the
// innermost one, the stored cache keeps the root, and a window's Layout starts the window's own tree whatever cache
// was selected. Outside Layout the tree of the last Layout replays from where its cursors stand.
TEST_F(GUITest, TheWorkingLayoutCacheFollowsTheInnermostGroupAndTheSelectedCache) {
    using namespace TavroEngine;
    const LayoutCache* working = &GUILayoutUtility::current();
    std::shared_ptr<GUILayoutGroup> root, inner, innerSeen, afterEnd, windowRoot, storedWindowRoot;
    int32_t windowID = 0;
    std::string replay;
    AddGUIScript("Cache", [&](GUIScript& script) {
        const EventType type = Event::current()->type();
        if (type == EventType::Layout) {
            root = GUILayoutUtility::current().topLevel;
            inner = GUILayoutUtility::BeginLayoutGroup(TavroEngine::GUIStyle::none().Get(), {},
                                                       &GUILayoutUtility::TypeOf<GUILayoutGroup>);
            innerSeen = GUILayoutUtility::current().topLevel;
            GUILayoutUtility::EndLayoutGroup();
            afterEnd = GUILayoutUtility::current().topLevel;
            GUILayout::Label(System::String(u"one"));
            GUILayoutUtility::BeginWindow(77, TavroEngine::GUIStyle::none()->m_Ptr.get(), {});
            windowRoot = GUILayoutUtility::current().topLevel;
            windowID = windowRoot->windowID;
            storedWindowRoot = GUILayoutUtility::SelectIDList(77, true).topLevel;
            GUILayoutUtility::SelectIDList(script.GetInstanceID(), false);
        } else if (type == EventType::Repaint) {
            GUILayoutUtility::BeginLayoutGroup(TavroEngine::GUIStyle::none().Get(), {},
                                               &GUILayoutUtility::TypeOf<GUILayoutGroup>);
            GUILayoutUtility::EndLayoutGroup();
            GUILayout::Label(System::String(u"one"));
            // A second replay of the same tree without a Layout event in between runs past it.
            GUILayoutUtility::Begin(script.GetInstanceID());
            try {
                GUILayout::Label(System::String(u"one"));
            } catch (const System::ArgumentException& e) {
                replay = e.Message().ToUTF8();
            }
        }
    });
    Repaint();
    EXPECT_EQ(&GUILayoutUtility::current(), working) << "never replaced";
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(innerSeen, inner);
    EXPECT_NE(inner, root);
    EXPECT_EQ(afterEnd, root);
    EXPECT_NE(windowRoot, root);
    EXPECT_EQ(storedWindowRoot, windowRoot) << "the window's Layout started the window's cache";
    EXPECT_EQ(windowID, 77);
    EXPECT_EQ(replay, "Getting control 2's position in a group with only 2 controls when doing Repaint\nAborting");
}

// An area ended in an event a control already used stays open for the rest of that event (its group is still the
// innermost one); in any other event the end closes it.
TEST_F(GUITest, AnAreaEndedInAUsedEventStaysOpen) {
    using namespace TavroEngine;
    std::vector<std::pair<EventType, size_t>> depths;
    AddGUIScript("Area", [&](GUIScript&) {
        if (Event::current()->type() == EventType::MouseDown)
            Event::current()->Use();
        const EventType type = Event::current()->type();
        const size_t before = GUILayoutUtility::current().layoutGroups->size();
        GUILayout::BeginArea(Rect(10, 10, 50, 50));
        GUILayout::EndArea();
        depths.emplace_back(type, GUILayoutUtility::current().layoutGroups->size() - before);
    });
    Send(kDown, 20, 20);
    EXPECT_EQ(depths, (std::vector<std::pair<EventType, size_t>>{{EventType::Layout, 0}, {EventType::Used, 1}}));
}

// An End without its Begin fails the pass instead of passing unnoticed; the tree stays readable.
TEST_F(GUITest, AnUnmatchedEndOfAGroupFailsThePass) {
    using namespace TavroEngine;
    bool threw = false;
    Rect label;
    AddGUIScript("Ends", [&](GUIScript&) {
        GUILayout::Label(System::String(u"one"));
        label = GUILayoutUtility::GetLastRect();
        try {
            GUILayout::EndVertical();
        } catch (const System::InvalidOperationException&) {
            threw = true;
        }
    });
    Repaint();
    EXPECT_TRUE(threw);
    EXPECT_GT(label.m_Width, 0.0f) << "the root group is still there to read";
}

struct PlainEntry : TavroEngine::GUILayoutEntry {
    PlainEntry() : GUILayoutEntry(0, 0, 0, 0, nullptr) {}
};

// Spaces are entries in the shared space style, which never stretches its width however a script sets it; a group
// of any kind but a layout group is refused.
TEST_F(GUITest, SpacesTakeTheSpaceStyleAndOnlyLayoutGroupsCanBeBegun) {
    using namespace TavroEngine;
    const ::GUIStyle* spaceEntryStyle = nullptr;
    AddGUIScript("Spaces", [&](GUIScript&) {
        GUILayout::Space(10);
        if (Event::current()->type() == EventType::Layout)
            spaceEntryStyle = GUILayoutUtility::current().topLevel->entries.back()->style();
    });
    Repaint();
    GUILayoutUtility::spaceStyle()->set_stretchWidth(true);
    Ref<TavroEngine::GUIStyle> space = GUILayoutUtility::spaceStyle();
    EXPECT_FALSE(space->stretchWidth());
    EXPECT_EQ(spaceEntryStyle, space->m_Ptr.get());
    try {
        GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(&GUILayoutUtility::TypeOf<PlainEntry>);
        ADD_FAILURE() << "a plain entry is no group";
    } catch (const System::ArgumentException& e) {
        EXPECT_EQ(e.Message().ToUTF8(), "LayoutType needs to be of type GUILayoutGroup");
    }
    EXPECT_NE(std::dynamic_pointer_cast<GUIScrollGroup>(
                  GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(&GUILayoutUtility::TypeOf<GUIScrollGroup>)),
              nullptr);
}

// Option values are floats for the size rules and ints for the stretch rules and spacing; a value of the other
// kind is an invalid cast, as unboxing it would be.
TEST_F(GUITest, AnOptionValueOfTheWrongKindIsAnInvalidCast) {
    using namespace TavroEngine;
    GUILayoutGroup group;
    group.ApplyOptions({GUILayout::Width(30), GUILayout::ExpandHeight(true), {GUILayoutOption::spacing, int32_t(4)}});
    EXPECT_EQ(group.minWidth, 30.0f);
    EXPECT_EQ(group.stretchHeight, 1);
    EXPECT_EQ(group.spacing, 4.0f);
    const GUILayoutOption wrong[] = {{GUILayoutOption::fixedWidth, int32_t(30)},
                                     {GUILayoutOption::stretchWidth, 1.0f},
                                     {GUILayoutOption::spacing, 4.0f}};
    for (const GUILayoutOption& option : wrong)
        EXPECT_THROW(group.ApplyOptions({option}), System::InvalidCastException) << int(option.type);
}

// Only the plain entry constructor stands the none style in for a missing one; the form with options, like setting a
// style, raises the null-reference error.
TEST_F(GUITest, OnlyThePlainEntryConstructorTakesAMissingStyle) {
    using namespace TavroEngine;
    GUILayoutEntry plain(10, 20, 30, 40, nullptr);
    EXPECT_EQ(plain.style(), TavroEngine::GUIStyle::none()->m_Ptr.get());
    EXPECT_THROW(GUILayoutEntry(10, 20, 30, 40, nullptr, GUILayoutOptions{GUILayout::Width(5)}),
                 System::NullReferenceException);
    EXPECT_THROW(plain.set_style(nullptr), System::NullReferenceException);
    EXPECT_EQ(plain.style(), TavroEngine::GUIStyle::none()->m_Ptr.get()) << "the style it had stays";
}

} // namespace
} // namespace GUITests
