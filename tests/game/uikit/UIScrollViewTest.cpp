// The scroll view driven through its items' drag forwarding from the headless platform's input file: the content
// follows the finger, coasts, springs back past an edge and moves its bar; and its placing and conversion rules.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/uikit/SpringPanel.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIDragScrollView.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollBar.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/uikit/UIInputTestSupport.h"

namespace UIInputTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

// A horizontal list in a 400 x 200 clipped view centred on the screen: eight items of 100 x 100, 110 apart, the
// first one's left edge on the view's left edge. Screen pixel (568 + x, 320 + y) is world (x, y).
class UIScrollViewTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        MakeEventCamera("Camera");
        Obj<GameObject> go = MakeObject("List");
        panel = go->AddComponent<UIPanel>();
        panel->set_clipping(UIDrawCall::Clipping::SoftClip);
        panel->set_baseClipRegion(Vector4(0, 0, 400, 200));
        panel->set_clipSoftness(Vector2(0, 0));
        view = go->AddComponent<UIScrollView>();
        for (int i = 0; i < 8; ++i) {
            const std::string name = "Item" + std::to_string(i);
            Obj<GameObject> item = MakeTarget(name.c_str(), -150.0f + 110.0f * float(i), 0, 100, 100);
            item->transform()->set_parent(go->transform());
            Obj<UIWidget> w = item->AddComponent<UIWidget>();
            w->set_width(100);
            w->set_height(100);
            item->AddComponent<UIDragScrollView>();
        }
        Obj<GameObject> barGo = MakeObject("Bar");
        bar = barGo->AddComponent<UIScrollBar>();
        bar->set_value(0);
        view->horizontalScrollBar = bar;
    }
    float ContentX() { return view->transform()->localPosition().x; }
    // The content and the clip offset move together, so the clipped window stays put (the panel ignores clip moves
    // of a thousandth of a unit or less, so the coasting's last steps may leave a sub-pixel difference).
    void ExpectWindowStill() { EXPECT_NEAR(panel->clipOffset().x, -ContentX(), 0.01f); }
    // A press at world x, moved by `dx` in steps of `step` pixels one frame apart, then released.
    std::string Drag(int64_t frame, float x, float dx, float step) {
        std::string lines = Touch(frame, "began", 568 + x, 320);
        const int moves = int(std::fabs(dx) / step);
        for (int i = 1; i <= moves; ++i)
            lines += Touch(frame + i, "moved", 568 + x + std::copysign(step * float(i), dx), 320);
        lines += Touch(frame + moves + 1, "ended", 568 + x + dx, 320);
        return lines;
    }

    Obj<UIPanel> panel;
    Obj<UIScrollView> view;
    Obj<UIScrollBar> bar;
};

TEST_F(UIScrollViewTest, DraggingMovesTheContentWhichCoastsAndMovesItsBar) {
    Steps(2);
    EXPECT_FLOAT_EQ(bar->value(), 0) << "the list starts at its left end";
    LoadScript(Drag(3, -40, -300, 30));
    Steps(13); // up to the release
    const float atRelease = ContentX();
    EXPECT_LT(atRelease, -200) << "the content followed the finger (less the smooth start's 40 pixels)";
    ExpectWindowStill();
    EXPECT_GT(bar->value(), 0.3f);
    EXPECT_LT(bar->barSize(), 1.0f) << "the thumb is the visible share";
    Steps(10);
    EXPECT_LT(ContentX(), atRelease - 20) << "the released content coasts on";
    ExpectWindowStill();
    Steps(200);
    const float atRest = ContentX();
    Step();
    EXPECT_FLOAT_EQ(ContentX(), atRest) << "and comes to rest";
    EXPECT_EQ(UICamera::touchCount(), 0);
}

// The phone's touch scheme hovers nothing, yet a desktop wheel over an item scrolls the list (through the item's
// forwarding, as a finger's drag does); over no list it scrolls nothing.
TEST_F(UIScrollViewTest, TheWheelOverAnItemScrollsTheListUnderTheTouchScheme) {
    Steps(2);
    ASSERT_FALSE(UICamera::list[0]->useMouse) << "the phone platform's scheme";
    // Points from the top left: world (x, y) is point ((568 + x) / 2, (320 - y) / 2).
    auto wheel = [](int64_t frame, float wx, float wy, int steps) {
        return "{\"frame\": " + std::to_string(frame) +
               ", \"type\": \"scroll\", \"x\": " + std::to_string((568 + wx) / 2) +
               ", \"y\": " + std::to_string((320 - wy) / 2) + ", \"dy\": " + std::to_string(steps) + "}\n";
    };
    const int64_t f = m_Input.frame();
    LoadScript(wheel(f + 1, 0, 250, 3) + wheel(f + 3, -40, 0, 3) + wheel(f + 4, -40, 0, 3) + wheel(f + 5, -40, 0, 3));
    Steps(2);
    EXPECT_EQ(ContentX(), 0) << "above the list: nothing under the wheel";
    EXPECT_TRUE(EventsOf("Item").empty());
    Steps(40);
    EXPECT_EQ(EventsOf("Item1 OnScroll"),
              (std::vector<std::string>{"Item1 OnScroll(0.3)", "Item1 OnScroll(0.3)", "Item1 OnScroll(0.3)"}));
    // The kit's wheel impulse is in world units, which are pixels here (a scaled UI root moves further per step).
    EXPECT_LT(ContentX(), -0.2f) << "turned up, the horizontal list moved on towards its later items";
    ExpectWindowStill();
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(EventsOf("Item1 OnPress").empty()) << "the wheel is no touch";
}

// Dragged past its left edge, the content follows at half speed and springs back at strength 13 after the release.
TEST_F(UIScrollViewTest, ContentDraggedPastAnEdgeSpringsBack) {
    Steps(2);
    LoadScript(Drag(3, -40, 150, 30));
    Steps(6); // up to the last move
    EXPECT_GT(ContentX(), 0);
    EXPECT_LT(ContentX(), 110) << "past the edge it follows at half speed";
    Steps(1); // the release
    Obj<SpringPanel> spring = view->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    EXPECT_FLOAT_EQ(spring->strength, 13);
    EXPECT_FLOAT_EQ(spring->target.x, 0);
    Steps(120);
    EXPECT_FALSE(spring->enabled());
    EXPECT_NEAR(ContentX(), 0, 0.32f) << "an outside offset of 0.1 squared or less is left as it is";
    ExpectWindowStill();
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

// Moving the bar moves the content: value 1 shows the right end.
TEST_F(UIScrollViewTest, TheBarMovesTheContent) {
    Steps(2);
    bar->set_value(1);
    Step();
    const TavroEngine::Bounds b = view->bounds();
    const Vector4 clip = panel->finalClipRegion();
    EXPECT_NEAR(b.max().x + ContentX(), clip.x + clip.z / 2 + ContentX(), 0.01f) << "right edges aligned";
    ExpectWindowStill();
}

TEST_F(UIScrollViewTest, ResetPositionAlignsTheContentPivotWithTheView) {
    struct Case {
        UIWidget::Pivot pivot;
        float contentX; // where the content's transform ends up
    };
    // Content spans -200 .. 670 around its own origin; the view spans -200 .. 200.
    const Case cases[] = {
        {UIWidget::Pivot::TopLeft, 0}, {UIWidget::Pivot::Center, -235}, {UIWidget::Pivot::BottomRight, -470}};
    Steps(2);
    for (const Case& c : cases) {
        view->contentPivot = c.pivot;
        view->ResetPosition();
        EXPECT_NEAR(ContentX(), c.contentX, 0.01f) << int(c.pivot);
        ExpectWindowStill();
    }
}

// The wheel: an impulse of the other sign cancels the pending one; a factor of 0 ignores the wheel and stops no spring.
TEST_F(UIScrollViewTest, WheelImpulsesAndTheirSigns) {
    Steps(2);
    view->Scroll(1);
    EXPECT_FLOAT_EQ(view->mScroll, 0.25f);
    view->Scroll(-2);
    EXPECT_FLOAT_EQ(view->mScroll, -0.5f) << "the pending impulse is dropped first";
    view->Scroll(0);
    EXPECT_FLOAT_EQ(view->mScroll, 0) << "a delta of 0 counts as positive";
    SpringPanel::Begin(view->gameObject(), Vector3(-10, 0, 0), 13);
    view->scrollWheelFactor = 0;
    view->Scroll(1);
    EXPECT_TRUE(view->GetComponent<SpringPanel>()->enabled());
}

// Content exactly as wide as the view does not move when it need not; a unit wider, it does. Older stored movement
// scales are converted once.
TEST_F(UIScrollViewTest, FittingContentAndOlderSettings) {
    Steps(2);
    view->disableDragIfFits = true;
    panel->set_baseClipRegion(Vector4(235, 0, 870, 200)); // exactly the content
    Step();
    view->Press(true); // a press asks whether the content should move
    EXPECT_FALSE(view->mShouldMove);
    EXPECT_FALSE(view->mPressed) << "content that need not move is not pressed";
    panel->set_baseClipRegion(Vector4(235, 0, 868, 200));
    Step();
    view->Press(true);
    EXPECT_TRUE(view->mShouldMove);
    view->Press(false);

    struct Case {
        Vector3 scale;
        UIScrollView::Movement movement;
        Vector2 custom;
    };
    const Case cases[] = {
        {Vector3(0.5f, 0.5f, 0), UIScrollView::Movement::Custom, Vector2(0.5f, 0.5f)},
        {Vector3(0, 1, 0), UIScrollView::Movement::Vertical, Vector2(1, 0)},
        {Vector3(0, 0, 0), UIScrollView::Movement::Horizontal, Vector2(1, 0)},
    };
    for (const Case& c : cases) {
        Obj<GameObject> go = MakeObject("Old");
        go->SetActive(false);
        Obj<UIScrollView> old = go->AddComponent<UIScrollView>();
        old->scale = c.scale;
        go->SetActive(true);
        EXPECT_EQ(old->movement, c.movement);
        EXPECT_EQ(old->customMovement, c.custom);
        EXPECT_EQ(old->scale, Vector3(0, 0, 0)) << "converted once";
    }
}

} // namespace
} // namespace UIInputTests
