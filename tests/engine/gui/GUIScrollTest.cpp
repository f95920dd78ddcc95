// Scrollbars and scroll views driven by queued mouse and wheel events: arrow and trough repeats on a test clock,
// releases, clamping, the bars a scroll view shows and the control IDs it takes.
#include <gtest/gtest.h>

#include "engine/gui/GUIState.h"
#include "engine/gui/api/Event.h"
#include "engine/player/InputEventQueue.h"
#include "tests/engine/gui/GUITestSupport.h"
#include "tests/support/LogCapture.h"

namespace GUITests {
namespace {

using namespace TavroEngine;

double s_Now = 100.0;

class GUIScrollTest : public GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        s_Now = 100.0;
        GUI::SetClock([] { return s_Now; });
        GUI::scrollControlID = 0;
        GUI::nextScrollStepTime = 0.0;
        trough = MakeRef<TavroEngine::GUIStyle>();
        thumb = MakeRef<TavroEngine::GUIStyle>();
        arrow = MakeRef<TavroEngine::GUIStyle>();
        arrow->m_Ptr->m_FixedWidth = 20.0f;
        arrow->m_Ptr->m_FixedHeight = 20.0f;
    }
    void TearDown() override {
        GUI::SetClock(nullptr);
        GUI::scrollControlID = 0;
        GUITest::TearDown();
    }
    void Wait(double seconds) {
        s_Now += seconds;
        Repaint();
    }
    size_t SendWheel(float x, float y, float dx, float dy) {
        InputEvent event;
        event.type = int32_t(EventType::ScrollWheel);
        event.mousePositionX = x;
        event.mousePositionY = y;
        event.deltaX = dx;
        event.deltaY = dy;
        GetInputEventQueue()->Push(event);
        GetGUIManager().ProcessInputEvents();
        const size_t left = GetInputEventQueue()->Count();
        GetInputEventQueue()->Clear();
        return left;
    }
    // A horizontal scroller over (0, 0, 240, 20): arrows of 20 at both ends, a 200-pixel trough without padding and
    // a thumb without a size of its own, so the range 0..100 gives 2 pixels per value.
    void AddScroller(float& value, float left = 0.0f, float right = 100.0f) {
        AddGUIScript("Scroller", [&value, left, right, this](GUIScript&) {
            value = GUI::Scroller(Rect(0, 0, 240, 20), value, 10.0f, left, right, trough.Get(), thumb.Get(),
                                  arrow.Get(), arrow.Get(), true);
        });
    }
    Ref<TavroEngine::GUIStyle> trough, thumb, arrow;
};

TEST_F(GUIScrollTest, AHeldArrowStepsOnceThenRepeatsAfterTheDelaysAndStopsOnRelease) {
    float value = 50.0f;
    AddScroller(value);
    EXPECT_EQ(Send(kDown, 230, 10), 0u) << "the arrow takes the press";
    EXPECT_EQ(value, 50.0f) << "the step comes with the next repaint";
    Repaint();
    EXPECT_EQ(value, 60.0f);
    Wait(0.2);
    EXPECT_EQ(value, 60.0f) << "the first repeat waits 250 ms";
    Wait(0.06);
    EXPECT_EQ(value, 70.0f);
    Wait(0.02);
    EXPECT_EQ(value, 70.0f) << "then every 30 ms";
    Wait(0.01);
    EXPECT_EQ(value, 80.0f);
    Send(kUp, 230, 10);
    EXPECT_EQ(value, 80.0f) << "a release inside before the next step time adds none";
    EXPECT_EQ(GUI::scrollControlID, 0) << "the arrow took the release";
    EXPECT_EQ(GetGUIState().GetHotControl(), 0);
    Wait(1.0);
    EXPECT_EQ(value, 80.0f) << "released: no more steps";

    // Pressed again, it is a first click again; the step past the end is clamped to range minus size.
    Send(kDown, 230, 10);
    Repaint();
    EXPECT_EQ(value, 90.0f);
    Wait(0.3);
    EXPECT_EQ(value, 90.0f);
    Send(kUp, 230, 10);
    // The other arrow steps down.
    Send(kDown, 10, 10);
    Repaint();
    EXPECT_EQ(value, 80.0f);
    Send(kUp, 300, 10); // released outside: no step, and the scroller no longer holds it
    EXPECT_EQ(value, 80.0f);
    EXPECT_EQ(GUI::scrollControlID, 0);
}

TEST_F(GUIScrollTest, AReversedScrollerStepsTheOtherWayAndClampsToItsRange) {
    struct Case {
        float start, left, right;
        float x; // the arrow pressed
        float expected;
    };
    const Case cases[] = {
        {50.0f, 100.0f, 0.0f, 230.0f, 40.0f}, // the right arrow goes towards the right value
        {50.0f, 100.0f, 0.0f, 10.0f, 60.0f},
        {85.0f, 100.0f, 0.0f, 10.0f, 90.0f}, // clamped to the larger value minus size
        {5.0f, 100.0f, 0.0f, 230.0f, 0.0f},
        {5.0f, 0.0f, 100.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float value = c.start;
        AddScroller(value, c.left, c.right);
        Send(kDown, c.x, 10);
        Repaint();
        Send(kUp, c.x, 10);
        EXPECT_EQ(value, c.expected) << c.start << " in " << c.left << ".." << c.right << " arrow at " << c.x;
        TearDown();
        SetUp();
    }
}

TEST_F(GUIScrollTest, ASliderJumpsUnderAPressAndFollowsTheDrag) {
    // A 110-pixel trough without padding and a 10-pixel thumb: one value per pixel over 0..100.
    thumb->m_Ptr->m_FixedWidth = 10.0f;
    struct Case {
        float start, end, value;
        float press, drag;
        float afterPress, afterDrag;
        bool changedByPress;
    };
    const Case cases[] = {
        {0, 100, 0, 60, 70, 55, 65, true},   // the thumb centres on the press, then follows
        {100, 0, 100, 60, 70, 45, 35, true}, // reversed: moving right lowers the value
        {0, 100, 0, 5, 15, 0, 10, false},    // a press on the thumb changes nothing yet
    };
    for (const Case& c : cases) {
        float value = c.value;
        bool changed = false;
        AddGUIScript("Slider", [&](GUIScript&) {
            const Rect r(0, 0, 110, 20);
            const int32_t id = GUIUtility::GetControlID(GUI::HintOf("Slider"), FocusType::Native, r);
            GUI::set_changed(false);
            value = GUI::Slider(r, value, 0, c.start, c.end, trough.Get(), thumb.Get(), true, id);
            changed = GUI::changed();
        });
        Send(kDown, c.press, 10);
        EXPECT_FLOAT_EQ(value, c.afterPress) << c.start << ".." << c.end << " pressed at " << c.press;
        EXPECT_EQ(changed, c.changedByPress);
        Send(kDrag, c.drag, 10);
        EXPECT_FLOAT_EQ(value, c.afterDrag) << c.start << ".." << c.end << " dragged to " << c.drag;
        EXPECT_TRUE(changed);
        Send(kUp, c.drag, 10);
        TearDown();
        SetUp();
        thumb->m_Ptr->m_FixedWidth = 10.0f;
    }
}

TEST_F(GUIScrollTest, ATroughPressPagesAndRepeatsUntilTheThumbReachesTheMouse) {
    float value = 0.0f;
    AddScroller(value);
    // The thumb covers 20..40 (value 0, 10 wide at 2 pixels per value); the press is to its right.
    Send(kDown, 200, 10);
    EXPECT_FLOAT_EQ(value, 9.0f) << "one page (0.9 x size) at once";
    Repaint();
    EXPECT_FLOAT_EQ(value, 9.0f);
    Wait(0.26);
    EXPECT_FLOAT_EQ(value, 18.0f);
    Wait(0.01);
    EXPECT_FLOAT_EQ(value, 18.0f);
    for (int k = 0; k < 20; ++k)
        Wait(0.031);
    // At 81 the thumb covers 182..202 and sits under the mouse: the repeats end.
    EXPECT_FLOAT_EQ(value, 81.0f);
    EXPECT_EQ(GetGUIState().GetHotControl(), 0);
    Send(kUp, 200, 10);
    EXPECT_FLOAT_EQ(value, 81.0f);

    // A press to the left of the thumb pages back.
    Send(kDown, 30, 10);
    EXPECT_FLOAT_EQ(value, 72.0f);
    Send(kUp, 30, 10);
}

TEST_F(GUIScrollTest, AScrollViewsArrowsAndWheelMoveItsContent) {
    Vector2 scroll;
    Vector2 mouseInView;
    Rect clipWidth;
    AddGUIScript("View", [&](GUIScript&) {
        Obj<GUISkin> skin = GUI::skin();
        skin->m_verticalScrollbar->m_Ptr->m_FixedWidth = 16.0f;
        skin->m_verticalScrollbar->m_Ptr->m_Margin.m_Left = 0;
        skin->m_verticalScrollbarUpButton->m_Ptr->m_FixedHeight = 16.0f;
        skin->m_verticalScrollbarDownButton->m_Ptr->m_FixedHeight = 16.0f;
        scroll = GUI::BeginScrollView(Rect(0, 0, 100, 100), scroll, Rect(0, 0, 80, 300));
        if (Event::current()->type() == EventType::MouseDown)
            mouseInView = Event::current()->mousePosition();
        GUI::EndScrollView();
    });
    Repaint();
    // The bar sits at x 84..100: the down arrow at y 84..100, the up arrow at 0..16.
    Send(kDown, 92, 92);
    Repaint();
    Send(kUp, 92, 92);
    EXPECT_FLOAT_EQ(scroll.y, 10.0f);
    EXPECT_FLOAT_EQ(scroll.x, 0.0f);
    Send(kDown, 10, 50);
    EXPECT_FLOAT_EQ(mouseInView.y, 60.0f) << "the content moved up by the step";
    Send(kUp, 10, 50);

    Send(kDown, 92, 8);
    Repaint();
    Send(kUp, 92, 8);
    EXPECT_FLOAT_EQ(scroll.y, 0.0f);

    // A wheel step of 3 scrolls 60 pixels with the next pass; a large one stops at the bottom (300 - 100).
    EXPECT_EQ(SendWheel(50, 50, 0, 3), 0u);
    EXPECT_FLOAT_EQ(scroll.y, 0.0f);
    Repaint();
    EXPECT_FLOAT_EQ(scroll.y, 60.0f);
    SendWheel(50, 50, 0, 50);
    Repaint();
    EXPECT_FLOAT_EQ(scroll.y, 200.0f);
}

TEST_F(GUIScrollTest, AScrollViewShowsTheBarsItsContentNeedsAndKeepsTheIDsAfterIt) {
    struct Case {
        Rect view;
        bool noneBars;
        Vector2 start;
        Vector2 expected;
    };
    // The default skin's bars; the view is 100 x 100.
    const Case cases[] = {
        {Rect(0, 0, 80, 80), false, Vector2(20, 20), Vector2(0, 0)},     // fits: no bars, reset to 0
        {Rect(0, 0, 120, 80), true, Vector2(30, 30), Vector2(20, 0)},    // no bar styles: clamped instead
        {Rect(0, 0, 80, 300), false, Vector2(20, 20), Vector2(0, 20)},   // only the vertical bar
        {Rect(0, 0, 300, 300), false, Vector2(20, 20), Vector2(20, 20)}, // both
    };
    for (const Case& c : cases) {
        Vector2 scroll = c.start;
        std::vector<int32_t> idsAfter;
        AddGUIScript("View", [&](GUIScript&) {
            const Ref<TavroEngine::GUIStyle> none = TavroEngine::GUIStyle::none();
            Obj<GUISkin> skin = GUI::skin();
            TavroEngine::GUIStyle* h = c.noneBars ? none.Get() : skin->m_horizontalScrollbar.Get();
            TavroEngine::GUIStyle* v = c.noneBars ? none.Get() : skin->m_verticalScrollbar.Get();
            scroll = GUI::BeginScrollView(Rect(0, 0, 100, 100), scroll, c.view, false, false, h, v, none.Get());
            GUI::EndScrollView();
            idsAfter.push_back(GUIUtility::GetControlID(GUI::HintOf("After"), FocusType::Passive));
        });
        Repaint();
        Send(kDown, 300, 300);
        Send(kUp, 300, 300);
        EXPECT_FLOAT_EQ(scroll.x, c.expected.x) << c.view.m_Width << " x " << c.view.m_Height;
        EXPECT_FLOAT_EQ(scroll.y, c.expected.y) << c.view.m_Width << " x " << c.view.m_Height;
        ASSERT_FALSE(idsAfter.empty());
        for (int32_t id : idsAfter)
            EXPECT_EQ(id, idsAfter.front()) << "the view takes the same IDs on every event";
        TearDown();
        SetUp();
    }
}

TEST_F(GUIScrollTest, AMissingStyleNameGivesTheErrorStyleAndAnUnmatchedEndScrollViewThrows) {
    bool threw = false;
    Ref<TavroEngine::GUIStyle> found;
    LogCapture log;
    AddGUIScript("Names", [&](GUIScript&) {
        found = GUI::skin()->GetStyle(System::String(u"NoSuchStyle"));
        try {
            GUI::EndScrollView();
        } catch (const System::InvalidOperationException&) {
            threw = true;
        }
    });
    Repaint();
    ASSERT_NE(found, nullptr) << log.Text();
    EXPECT_TRUE(found->m_Ptr->m_StretchHeight);
    EXPECT_EQ(found->m_Ptr->m_Normal.m_TextColor.r, 1.0f);
    EXPECT_EQ(found->m_Ptr->m_Normal.m_TextColor.g, 0.0f);
    EXPECT_TRUE(log.Contains("Unable to find style 'NoSuchStyle' in skin '")) << log.Text();
    EXPECT_TRUE(log.Contains("' Repaint")) << log.Text();
    EXPECT_TRUE(threw);
}

// The scroll view's state is GUI's nested type, made zeroed by its default constructor.
TEST(GUIScrollViewStateTest, ANestedTypeOfGUIMadeZeroed) {
    const ScriptClass& klass = GUI::ScrollViewState::StaticClass();
    EXPECT_EQ(klass.namespaceName, "TavroEngine");
    EXPECT_EQ(klass.name, "GUI/ScrollViewState");
    Ref<GUI::ScrollViewState> state = RefAs<GUI::ScrollViewState>(klass.CreateInstance());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->position.m_Width, 0.0f);
    EXPECT_EQ(state->viewRect.m_XMin, 0.0f);
    EXPECT_EQ(state->scrollPosition.y, 0.0f);
    EXPECT_FALSE(state->apply);
}

} // namespace
} // namespace GUITests
