// Widgets: defaults and smallest sizes, the size setters with their anchor and aspect rules, the pivot setters,
// panel ordering and depth, the alpha chain, the per-frame transform and geometry steps the panel drives, layers
// and the old size-in-scale format.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/script/api/Time.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/Exception.h"
#include "tests/game/uikit/UICoreFixture.h"
#include "tests/support/LogCapture.h"

namespace UICoreTests {
using namespace TavroEngine;

// Adds one measuring helper to the shared fixture. The tests write fields such as mWidth or mDepth
// directly to set up a state without a setter's side effects, then call the setter or pass under
// test.
class UIWidgetTest : public UICoreTest {
protected:
    // Left and right edges of a widget in its parent's space.
    static std::pair<float, float> Edges(const Obj<UIWidget>& w) {
        // The local position is where the pivot sits, so the left edge lies pivotOffset times the
        // width before it. A centred widget 100 wide at x 0 gives 0 - 0.5 * 100 = -50, and its
        // right edge 50.
        const float left = w->cachedTransform()->localPosition().x - w->pivotOffset().x * float(w->width());
        return {left, left + float(w->width())};
    }
};

TEST_F(UIWidgetTest, DefaultsAndTheSmallestSize) {
    Obj<UIWidget> w = Add<UIWidget>("W");
    EXPECT_EQ(w->width(), 100);
    EXPECT_EQ(w->height(), 100);
    EXPECT_EQ(w->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(w->pivot(), UIWidget::Pivot::Center);
    EXPECT_EQ(w->depth(), 0);
    EXPECT_TRUE(w->fillGeometry);
    EXPECT_EQ(w->drawRegion(), Vector4(0, 0, 1, 1));
    EXPECT_EQ(w->aspectRatio, 1);
    EXPECT_TRUE(w->mIsVisibleByAlpha && w->mIsVisibleByPanel && w->mIsInFront);
    // Results are kept by frame number. The value -1 stands for no frame, so nothing counts as
    // already computed on a new widget.
    EXPECT_EQ(w->mAlphaFrameID, -1);
    EXPECT_EQ(w->mMatrixFrame, -1);

    w->set_width(1);
    EXPECT_EQ(w->width(), 2) << "the base widget is at least 2 wide";
    // A negative size takes the same path as one that is too small: -5 is raised to the minimum of
    // 2.
    w->set_height(-5);
    EXPECT_EQ(w->height(), 2);
    Obj<UICoreBigWidget> big = Add<UICoreBigWidget>("Big");
    big->set_width(5);
    EXPECT_EQ(big->width(), 20) << "a subclass's minimum holds";
}

// A 100 x 50 widget spanning -50..50 inside a 200 x 100 target, anchored to it on the sides each row names; then
// `width` is written and the next frame applies the anchors again.
TEST_F(UIWidgetTest, WidthOfAnAnchoredWidgetMovesItsEdgesSoTheAnchorsFollow) {
    using P = UIWidget::Pivot;
    // The flags left and right say which side keeps its anchor target, value is the width written,
    // and the expected edges are in the space of the panel, the parent of both widgets.
    struct Case {
        const char* name;
        P pivot;
        bool left, right;
        int32_t value;
        float expectedLeft, expectedRight;
    };
    // With both sides anchored and a centred pivot, an odd difference drops to the even number
    // below it and is shared: +3 becomes +2 (102 wide), +1 becomes 0 and -1 becomes -2 (98 wide).
    // With one anchor the free edge takes the whole step, again an even one: 102 wide from the
    // left anchor, 104 from the right. Even widths keep a centred pivot on a whole position, here
    // x 1 and x -2.
    const Case cases[] = {
        {"centre, both, 103: one unit each way", P::Center, true, true, 103, -51, 51},
        {"centre, both, 101: odd difference drops to nothing", P::Center, true, true, 101, -50, 50},
        {"centre, both, 99", P::Center, true, true, 99, -49, 49},
        {"left column: the right edge moves", P::Left, true, true, 103, -50, 53},
        {"right column: the left edge moves", P::TopRight, true, true, 103, -53, 50},
        {"only the left anchor (centred: an even step)", P::Center, true, false, 103, -50, 52},
        {"only the right anchor (centred: an even step)", P::Center, false, true, 103, -54, 50},
        {"no anchor: the size alone", P::Left, false, false, 103, -50, 53},
    };
    // Each row builds its own panel, target and widget, so no anchor or size carries over from the
    // row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Obj<UIPanel> panel = Add<UIPanel>("Panel");
        Obj<UIWidget> target = Add<UIWidget>("Target", panel->gameObject());
        // The height stays at the default 100, which completes the 200 x 100 target spanning
        // -100..100 by -50..50.
        target->mWidth = 200;
        Obj<UIWidget> w = Add<UIWidget>("W", panel->gameObject());
        // Written to the field because set_pivot would also move the transform; the position is
        // set by hand further down.
        w->mPivot = c.pivot;
        // The offsets are left, bottom, right and top, inwards from the target's edges: -100 + 50
        // = -50 and 100 - 50 = 50 across, -50 + 25 = -25 and 50 - 25 = 25 upwards. That is where
        // the asserted height of 50 comes from.
        w->SetAnchor(target->gameObject(), 50, 25, -50, -25);
        if (!c.left)
            w->leftAnchor->target = nullptr;
        if (!c.right)
            w->rightAnchor->target = nullptr;
        w->mWidth = 100;
        // Places the pivot so that the left edge is at -50 for every pivot in the table: x is -50
        // for Left, 0 for Center and 50 for TopRight. Sides without an anchor depend on this, as
        // nothing else positions them.
        w->cachedTransform()->set_localPosition(Vector3(-50 + 100 * w->pivotOffset().x, 0, 0));
        // Comes after the targets were cleared and the position was set, so that the next frame
        // works from the final set of anchors.
        w->ResetAnchors();
        NextFrame();
        // An assertion, because the expected edges in the table are all counted from a start at
        // -50..50.
        ASSERT_EQ(Edges(w), std::make_pair(-50.0f, 50.0f));
        ASSERT_EQ(w->height(), 50);

        // The new width has to reach the anchor offsets as well. If it changed the size alone, the
        // anchors would pull the edges back to -50..50 in the next frame.
        w->set_width(c.value);
        NextFrame();
        EXPECT_EQ(Edges(w), std::make_pair(c.expectedLeft, c.expectedRight));
        // A second frame applies the anchors to their own result, which would show a rounding step
        // that repeats and lets the edges creep.
        NextFrame();
        EXPECT_EQ(Edges(w), std::make_pair(c.expectedLeft, c.expectedRight)) << "and it stays there";
    }
}

TEST_F(UIWidgetTest, AspectRulesAndAHeightOfZero) {
    using A = UIWidget::AspectRatioSource;
    Obj<UIWidget> w = Add<UIWidget>("W");

    w->keepAspectRatio = A::BasedOnWidth;
    w->aspectRatio = 2;
    // The ratio is width over height, so the height becomes 100 / 2 = 50 and the 10 passed in is
    // dropped.
    w->SetDimensions(100, 10);
    EXPECT_EQ(w->height(), 50);
    w->set_height(70);
    EXPECT_EQ(w->height(), 50) << "the height follows the width only";
    w->set_width(60);
    EXPECT_EQ(w->height(), 30);

    w->keepAspectRatio = A::BasedOnHeight;
    // Now the height leads: 40 * 2 = 80, and the width of 10 is dropped. Writing a width
    // afterwards changes nothing for the same reason.
    w->SetDimensions(10, 40);
    EXPECT_EQ(w->width(), 80);
    w->set_width(10);
    EXPECT_EQ(w->width(), 80);

    w->keepAspectRatio = A::Free;
    // With no side leading, both sizes are taken as given and the ratio is what gets derived: 30 /
    // 10 = 3.
    w->SetDimensions(30, 10);
    EXPECT_FLOAT_EQ(w->aspectRatio, 3) << "free sizes carry the ratio along";
    // SetDimensions takes the 0 as it is, whereas set_height raises a value that is too small to
    // the minimum of 2.
    w->SetDimensions(30, 0);
    EXPECT_EQ(w->height(), 0);
    EXPECT_FLOAT_EQ(w->aspectRatio, 3) << "a height of 0 keeps the ratio instead of dividing by it";

    w->keepAspectRatio = A::BasedOnWidth;
    w->aspectRatio = 0;
    // A ratio of 0 would mean 50 / 0 for the height, so the rule is passed over and the 7 stands.
    w->SetDimensions(50, 7);
    EXPECT_EQ(w->height(), 7) << "a ratio of 0 leaves the height as given";
}

TEST_F(UIWidgetTest, PivotKeepsTheRectangleWhereRawPivotMovesIt) {
    Obj<TavroEngine::GameObject> parent = Make("Parent");
    Obj<UIWidget> w = Add<UIWidget>("W", parent);
    w->mWidth = 100;
    w->mHeight = 50;
    // The centre of the 100 x 50 rectangle is at the origin, so its bottom left corner, the new
    // pivot, is at (-50, -25). The transform goes there and the corner in the world stays where it
    // was.
    w->set_pivot(UIWidget::Pivot::BottomLeft);
    EXPECT_EQ(w->cachedTransform()->localPosition(), Vector3(-50, -25, 0));
    EXPECT_EQ(w->worldCorners()[0], Vector3(-50, -25, 0));

    // The unchanged position (-50, -25) now means the top right corner, so the bottom left one
    // lies a full size further: -50 - 100 = -150 and -25 - 50 = -75.
    w->set_rawPivot(UIWidget::Pivot::TopRight);
    EXPECT_EQ(w->cachedTransform()->localPosition(), Vector3(-50, -25, 0)) << "the transform stays";
    EXPECT_EQ(w->worldCorners()[0], Vector3(-150, -75, 0)) << "and the rectangle moves";
}

// The widget keeps the engine's answer while the activation change count stands: every change of its own flag, its
// game object's, an ancestor's or of its place in the hierarchy shows in the next test, and the panel's pass sees
// a widget switched off.
TEST_F(UIWidgetTest, TheKeptActiveAnswerFollowsEveryChangeOfTheFlagAndOfTheHierarchy) {
    const Obj<TavroEngine::GameObject> root = Make("Root");
    const Obj<TavroEngine::GameObject> parent = Make("Parent", root);
    // Switched off before anything is put below it, so the later rows change the widget's answer
    // through reparenting alone.
    const Obj<TavroEngine::GameObject> off = Make("Off");
    off->SetActive(false);
    Obj<UIWidget> w = Add<UIWidget>("W", parent);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool active;
    };
    // The rows run in order on the same objects and each starts from the state the one before
    // left. The last two work on the widget because its parent was moved below the Off object by
    // then; inserting or reordering rows changes the expected answers.
    const Step steps[] = {
        {"as made", [] {}, true},
        {"disabled", [&] { w->set_enabled(false); }, false},
        {"enabled", [&] { w->set_enabled(true); }, true},
        {"its object off", [&] { w->gameObject()->SetActive(false); }, false},
        {"its object on", [&] { w->gameObject()->SetActive(true); }, true},
        {"the root off", [&] { root->SetActive(false); }, false},
        {"the root on", [&] { root->SetActive(true); }, true},
        {"moved under an inactive object", [&] { w->transform()->SetParent(off->transform(), false); }, false},
        {"moved back", [&] { w->transform()->SetParent(parent->transform(), false); }, true},
        {"its parent moved there", [&] { parent->transform()->SetParent(off->transform(), false); }, false},
        {"that object on", [&] { off->SetActive(true); }, true},
        {"all below that object off at once", [&] { off->SetActiveRecursively(false); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The first question after a change has to notice it. The next line asks again with
        // nothing changed, which may be answered from the kept value, and compares that with the
        // answer taken from the engine.
        EXPECT_EQ(w->activeAndEnabled(), step.active);
        EXPECT_EQ(w->activeAndEnabled(), w->enabledAndActiveInHierarchy()) << "asked again";
    }
}

TEST_F(UIWidgetTest, PanelOrderIsDepthThenMaterial) {
    Obj<TavroEngine::Material> a = NewMaterial();
    Obj<TavroEngine::Material> b = NewMaterial();
    // Which material gets the lower instance ID is not fixed, so the expected sign for the last
    // row is worked out from the two materials at hand.
    const int32_t aFirst = a.GetInstanceID() < b.GetInstanceID() ? -1 : 1;
    struct Side {
        int32_t depth;
        Obj<TavroEngine::Material> mat;
    };
    struct Case {
        const char* name;
        Side left, right;
        int32_t expected;
    };
    // The first two rows give the two sides different materials as well as different depths, so a
    // comparison that looked at the material first could not pass them reliably.
    const Case cases[] = {
        {"lower depth first", {1, b}, {2, a}, -1},
        {"higher depth after", {2, nullptr}, {1, a}, 1},
        {"same depth, same material", {3, a}, {3, a}, 0},
        {"same depth, no materials", {3, nullptr}, {3, nullptr}, 0},
        {"same depth: a material before none", {3, a}, {3, nullptr}, -1},
        {"same depth: none after a material", {3, nullptr}, {3, b}, 1},
        {"same depth: by material instance", {3, a}, {3, b}, aFirst},
    };
    for (const Case& c : cases) {
        Obj<UICoreQuadWidget> l = Add<UICoreQuadWidget>("L");
        Obj<UICoreQuadWidget> r = Add<UICoreQuadWidget>("R");
        // Depth and material are set on the fields, and neither widget has a panel: the comparison
        // needs nothing but the two widgets.
        l->mDepth = c.left.depth;
        l->mat = c.left.mat;
        r->mDepth = c.right.depth;
        r->mat = c.right.mat;
        EXPECT_EQ(UIWidget::PanelCompareFunc(l, r), c.expected) << c.name;
    }
}

TEST_F(UIWidgetTest, DepthReinsertsTheWidgetAndCountsThePanelsDepthForHits) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel");
    Obj<UIWidget> w1 = Add<UIWidget>("1", panel->gameObject());
    Obj<UIWidget> w2 = Add<UIWidget>("2", panel->gameObject());
    Obj<UIWidget> w3 = Add<UIWidget>("3", panel->gameObject());
    w1->mDepth = 1;
    w2->mDepth = 2;
    w3->mDepth = 3;
    NextFrame();
    ASSERT_EQ(panel->widgets.size, 3);
    // The depths are now 5, 2 and 3, so the sorted list reads w2, w3, w1 straight after the
    // setter, without waiting for a frame.
    w1->set_depth(5);
    EXPECT_EQ(panel->widgets[2], w1) << "moved to its sorted place";
    EXPECT_EQ(panel->widgets[0], w2);

    // The panel's depth counts in steps of 1000 for hits: 2 * 1000 + 5 = 2005. A widget on a
    // higher panel therefore wins over one on a lower panel as long as widget depths stay within a
    // thousand.
    panel->set_depth(2);
    EXPECT_EQ(w1->raycastDepth(), 2005);
    w1->RemoveFromPanel();
    EXPECT_EQ(panel->widgets.size, 2);
    // Tested before raycastDepth is asked again, since that call looks the panel up anew.
    EXPECT_FALSE(w1->panel);
    EXPECT_EQ(w1->raycastDepth(), 2005) << "a widget without a panel finds it again";
}

TEST_F(UIWidgetTest, FinalAlphaMultipliesUpTheTreeOncePerFrame) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel");
    panel->mAlpha = 0.5f;
    Obj<UIWidget> outer = Add<UIWidget>("Outer", panel->gameObject());
    Obj<UIWidget> inner = Add<UIWidget>("Inner", outer->gameObject());
    outer->mColor.a = 0.5f;
    inner->mColor.a = 0.5f;
    // Panel, outer and inner each contribute a half: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(inner->CalculateFinalAlpha(100), 0.125f);
    // A write to the field alone does not drop the result kept for frame 100. In frame 101 the
    // product is made again as 0.5 * 1 * 0.5 = 0.25.
    outer->mColor.a = 1;
    EXPECT_FLOAT_EQ(inner->CalculateFinalAlpha(100), 0.125f) << "computed once per frame";
    EXPECT_FLOAT_EQ(inner->CalculateFinalAlpha(101), 0.25f);
    EXPECT_FLOAT_EQ(inner->CalculateCumulativeAlpha(101), 0.25f);

    inner->mIsVisibleByAlpha = false;
    // Needs a frame number not used before, or the 0.25 kept for frame 101 would be returned and
    // the flag would not be seen.
    EXPECT_FLOAT_EQ(inner->CalculateFinalAlpha(102), 0) << "hidden by alpha: nothing";
    EXPECT_FLOAT_EQ(inner->CalculateCumulativeAlpha(102), 0.25f) << "the cumulative product ignores visibility";
}

TEST_F(UIWidgetTest, GeometryIsRefilledOnChangeAndOnlyRetransformedOnMove) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel");
    Obj<UICoreQuadWidget> w = Add<UICoreQuadWidget>("Quad", panel->gameObject());
    w->mat = NewMaterial();
    panel->set_enabled(false); // the test drives the widget's passes itself, not the panel's frame
    NextFrame();
    // The widget still has to find the panel although that is disabled, since its passes work in
    // the panel's space.
    ASSERT_EQ(w->panel, panel);
    // Static so that the lambda can count without capturing anything. It keeps its value when the
    // test is repeated in one process, which is why it is set back to 0 first.
    static int moves;
    moves = 0;
    w->onChange = UIWidget::OnDimensionsChanged([] { ++moves; });

    // Settle: the first fill, and the first move test, which records the corners (from nothing, so it is a move).
    int32_t frame = 100;
    // Both passes of a round get the same frame number and each round a new one, as the panel
    // would do it; a number used twice could be answered with results kept from before.
    for (int i = 0; i < 2; ++i) {
        w->UpdateTransform(++frame);
        w->UpdateGeometry(frame);
    }
    EXPECT_EQ(w->fills, 1);
    ASSERT_TRUE(w->geometry->hasTransformed());
    EXPECT_EQ(w->geometry->mRtpVerts[0], Vector3(-50, -50, 0));
    moves = 0;
    EXPECT_FALSE(w->UpdateTransform(++frame));
    EXPECT_FALSE(w->UpdateGeometry(frame)) << "nothing changed";

    w->cachedTransform()->set_localPosition(Vector3(0.0001f, 0, 0));
    EXPECT_FALSE(w->UpdateTransform(++frame)) << "rounding noise is no move";
    w->cachedTransform()->set_localPosition(Vector3(10, 0, 0));
    EXPECT_TRUE(w->UpdateTransform(++frame));
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(w->UpdateGeometry(frame));
    EXPECT_EQ(w->fills, 1) << "a move only retransforms";
    // The first vertex follows the move, -50 + 10 = -40, while the fill count stays at 1: the
    // vertices in the widget's own space are reused.
    EXPECT_EQ(w->geometry->mRtpVerts[0], Vector3(-40, -50, 0));

    w->fillGeometry = false;
    // The colour setter marks the widget as changed, which would normally lead to a refill. With
    // fillGeometry off the stored vertices are kept, but the pass still reports true.
    w->set_color(Color(1, 0, 0, 1));
    EXPECT_TRUE(w->UpdateGeometry(++frame));
    EXPECT_EQ(w->fills, 1) << "filled by someone else: kept and retransformed";
    w->fillGeometry = true;

    w->set_alpha(0);
    EXPECT_FALSE(w->mIsVisibleByAlpha);
    EXPECT_TRUE(w->UpdateGeometry(++frame)) << "the cleared geometry must leave its draw call";
    EXPECT_FALSE(w->hasVertices());
    // The removal is reported once. There are no vertices left to take away in the following pass,
    // so it has nothing to report.
    EXPECT_FALSE(w->UpdateGeometry(++frame));

    Obj<UICoreQuadWidget> noShader = Add<UICoreQuadWidget>("No material", panel->gameObject());
    NextFrame();
    // Marked by hand so that the refusal below comes from the missing material and not from a lack
    // of changes.
    noShader->mChanged = true;
    EXPECT_FALSE(noShader->UpdateGeometry(++frame));
    EXPECT_EQ(noShader->fills, 0) << "a widget without a shader is never filled";

    BetterList<Vector3> v;
    BetterList<Vector2> u;
    BetterList<Color32> c;
    // Visible again, so the next pass fills anew and picks up the red that was set while filling
    // was off.
    w->set_alpha(1);
    w->UpdateGeometry(++frame);
    w->WriteToBuffers(v, u, c, nullptr, nullptr);
    EXPECT_EQ(v.size, 4);
    EXPECT_EQ(c[0], Color32(255, 0, 0, 255)) << "the fill saw the new colour and final alpha";
}

TEST_F(UIWidgetTest, AMoveBackAfterAWidgetIsEnabledElsewhereIsAMove) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel");
    Obj<UICoreQuadWidget> w = Add<UICoreQuadWidget>("Quad", panel->gameObject());
    w->mat = NewMaterial();
    panel->set_enabled(false); // the test drives the widget's passes itself
    NextFrame();
    ASSERT_EQ(w->panel, panel);
    int32_t frame = 100;
    for (int i = 0; i < 2; ++i) {
        w->UpdateTransform(++frame);
        w->UpdateGeometry(frame);
    }
    ASSERT_EQ(w->geometry->mRtpVerts[0], Vector3(-50, -50, 0));

    // Hidden, moved away and shown again: placed where it is now.
    w->gameObject()->SetActive(false);
    // Moved while inactive and without a pass, so the widget's move test does not see this step as
    // it happens.
    w->cachedTransform()->set_localPosition(Vector3(0, 200, 0));
    w->gameObject()->SetActive(true);
    NextFrame();
    ASSERT_EQ(w->panel, panel);
    w->UpdateTransform(++frame);
    w->UpdateGeometry(frame);
    // Placed from the current position: -50 + 200 = 150.
    EXPECT_EQ(w->geometry->mRtpVerts[0], Vector3(-50, 150, 0));

    // Then back to where it stood before it was hidden: a move like any other.
    w->cachedTransform()->set_localPosition(Vector3(0, 0, 0));
    // The move test compares with corners it recorded earlier. If it still held those from before
    // the hiding, this position would match them, the move would go unnoticed and the vertices
    // would stay at y 150.
    EXPECT_TRUE(w->UpdateTransform(++frame));
    EXPECT_TRUE(w->UpdateGeometry(frame));
    EXPECT_EQ(w->geometry->mRtpVerts[0], Vector3(-50, -50, 0));
}

// A scroll moves the panel's transform: the widgets below count as unmoved unless something between them and the
// panel moved too, their size or pivot changed, or another panel came between.
TEST_F(UIWidgetTest, AMoveWithinThePanelIsFoundWhateverElseMovedInTheFrame) {
    Obj<TavroEngine::GameObject> outer = Make("Outer");
    Obj<UIPanel> panel = Add<UIPanel>("Panel", outer);
    // Sits between panel and widget, so that a move can reach the widget without its own local
    // position changing.
    Obj<TavroEngine::GameObject> holder = Make("Holder", panel->gameObject());
    Obj<UICoreQuadWidget> w = Add<UICoreQuadWidget>("Quad", holder);
    w->mat = NewMaterial();
    panel->set_enabled(false); // the test drives the widget's passes itself
    NextFrame();
    ASSERT_EQ(w->panel, panel);
    static int moves;
    w->onChange = UIWidget::OnDimensionsChanged([] { ++moves; });
    int32_t frame = 100;
    for (int i = 0; i < 2; ++i) {
        w->UpdateTransform(++frame);
        w->UpdateGeometry(frame);
    }
    ASSERT_EQ(w->geometry->mRtpVerts[0], Vector3(-50, -50, 0));

    // Shifts are relative and add up over the cases, so each expected corner includes all the
    // holder's moves before it.
    auto shift = [](const Obj<TavroEngine::GameObject>& go, Vector3 by) {
        go->transform()->set_localPosition(go->transform()->localPosition() + by);
    };
    // The corners can be followed row by row in x: -50, then -40 and -30 after two holder moves of
    // 10. Growing to 120 wide takes another 10 off, -40. The centre is at 20 by then, so the
    // bottom left pivot puts the corner at (20, 0), and the last holder move makes it 30.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool moved;
        Vector3 corner; // the first vertex in the panel's space afterwards
    } cases[] = {
        {"the panel's parent moved", [&] { shift(outer, Vector3(30, 0, 0)); }, false, Vector3(-50, -50, 0)},
        {"the panel moved", [&] { shift(panel->gameObject(), Vector3(0, 40, 0)); }, false, Vector3(-50, -50, 0)},
        {"the holder moved", [&] { shift(holder, Vector3(10, 0, 0)); }, true, Vector3(-40, -50, 0)},
        {"the panel and the holder moved",
         [&] {
             shift(panel->gameObject(), Vector3(5, 0, 0));
             shift(holder, Vector3(10, 0, 0));
         },
         true, Vector3(-30, -50, 0)},
        {"the panel moved and the widget grew",
         [&] {
             shift(panel->gameObject(), Vector3(0, 5, 0));
             w->SetDimensions(120, 100);
         },
         true, Vector3(-40, -50, 0)},
        {"the panel moved and the pivot changed in place",
         [&] {
             shift(panel->gameObject(), Vector3(0, 5, 0));
             w->set_rawPivot(UIWidget::Pivot::BottomLeft);
         },
         true, Vector3(20, 0, 0)},
        {"a panel set up on the holder", [&] { holder->AddComponent<UIPanel>()->set_enabled(false); }, false,
         Vector3(20, 0, 0)},
        {"the holder, now a panel, moved", [&] { shift(holder, Vector3(10, 0, 0)); }, true, Vector3(30, 0, 0)},
    };
    // No frame runs between the cases, so the widget stays with its first panel even after the
    // holder got one. That is why the holder's last move still counts as a move.
    for (const Case& c : cases) {
        moves = 0;
        c.change();
        panel->mMatrixFrame = -1; // the panel's pass starts with its matrix, once a frame
        panel->UpdateTransformMatrix();
        EXPECT_EQ(w->UpdateTransform(++frame), c.moved) << c.name;
        // The callback goes with the answer: one call for a move within the panel and none for a
        // scroll, even though the corners in the world changed.
        EXPECT_EQ(moves, c.moved ? 1 : 0) << c.name;
        w->UpdateGeometry(frame);
        EXPECT_EQ(w->geometry->mRtpVerts[0], c.corner) << c.name;
        // The transform's change report has to be used up also when the answer was no move;
        // otherwise it would still be pending in the next pass.
        EXPECT_FALSE(w->cachedTransform()->hasChanged()) << c.name;
    }
}

// A refill takes the widget's quad into its panel's space through the matrix the widget keeps while neither the
// panel's matrix nor the transform's answer changed: after any of these changes the matrix must be, to the bit, the
// product made afresh (the panel and the holder turned and scaled, so the products round).
TEST_F(UIWidgetTest, TheMatrixIntoThePanelIsAlwaysTheFreshProductAtARefill) {
    Obj<TavroEngine::GameObject> outer = Make("Outer");
    Obj<UIPanel> panel = Add<UIPanel>("Panel", outer, Vector3(3.3f, -7.1f, 0));
    Obj<UIPanel> other = Add<UIPanel>("Other", outer, Vector3(-11.7f, 2.9f, 0));
    Obj<TavroEngine::GameObject> holder = Make("Holder", panel->gameObject(), Vector3(0.7f, 0.1f, 0));
    Obj<UICoreQuadWidget> w = Add<UICoreQuadWidget>("Quad", holder, Vector3(1.3f, 2.2f, 0));
    w->mat = NewMaterial();
    // Turned by angles whose sines and cosines are not exact in floating point, so a matrix put
    // together in another way would differ in its last bits.
    panel->cachedTransform()->set_localEulerAngles(Vector3(0, 0, 30));
    other->cachedTransform()->set_localEulerAngles(Vector3(0, 0, -17));
    holder->transform()->set_localScale(Vector3(1.5f, 0.75f, 1));
    panel->set_enabled(false); // the test drives the widget's passes itself
    other->set_enabled(false);
    NextFrame();
    ASSERT_EQ(w->panel, panel);

    auto shift = [](const Obj<TavroEngine::GameObject>& go, Vector3 by) {
        go->transform()->set_localPosition(go->transform()->localPosition() + by);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"nothing moved", [] {}},
        {"the widget moved", [&] { shift(w->gameObject(), Vector3(0.1f, 0, 0)); }},
        {"the widget moved and its change report was taken by someone else",
         [&] {
             shift(w->gameObject(), Vector3(0, 0.3f, 0));
             // Clears the report before the widget's pass can read it. A kept matrix that relied
             // on this flag alone would be out of date here.
             w->cachedTransform()->set_hasChanged(false);
         }},
        {"the holder turned, its report taken",
         [&] {
             holder->transform()->set_localEulerAngles(Vector3(0, 0, 11));
             w->cachedTransform()->TakeChange();
         }},
        {"the panel moved (a scroll)", [&] { shift(panel->gameObject(), Vector3(0.37f, 0.5f, 0)); }},
        {"the panel's parent moved", [&] { shift(outer, Vector3(-0.9f, 0.2f, 0)); }},
        {"the holder moved while the widget was switched off",
         [&] {
             // While disabled the widget misses both the move and its report, so enabling it again
             // must not bring the old matrix back. The frame at the end gives it its panel again
             // before the loop reads it.
             w->set_enabled(false);
             shift(holder, Vector3(0.25f, 0, 0));
             w->cachedTransform()->TakeChange();
             w->set_enabled(true);
             NextFrame();
         }},
        {"the holder moved to the other panel",
         [&] {
             // The local values are kept, so the widget's place in the world changes along with
             // its panel, and both factors of the product are new.
             holder->transform()->SetParent(other->cachedTransform(), false);
             LoomTools::MarkParentAsChanged(holder); // as the kit's callers tell a reparented tree
             NextFrame();
             EXPECT_EQ(w->panel, other);
         }},
        {"the other panel, now its own, marked its widgets static and moved",
         [&] {
             // The flag stays set for the next row as well, where the widget itself moves: a
             // refill must use the fresh product on a static panel too.
             other->widgetsAreStatic = true;
             shift(other->gameObject(), Vector3(0, -0.6f, 0));
         }},
        {"a static panel's widget moved", [&] { shift(w->gameObject(), Vector3(0.5f, 0, 0)); }},
    };
    int32_t frame = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refill of the settled widget, then the change and a refill again.
        for (int step = 0; step < 2; ++step) {
            // The first round refills the widget as the previous case left it, so the second
            // starts from a matrix that is already kept and has to be recognised as outdated.
            if (step == 1)
                c.change();
            // Read after the change, because one of the cases hands the widget over to the other
            // panel.
            const Obj<UIPanel> owner = w->panel;
            ASSERT_TRUE(owner);
            owner->mMatrixFrame = -1; // the panel's pass starts with its matrix, once a frame
            owner->UpdateTransformMatrix();
            // Forces a refill in every round, including the case where nothing moved, so that
            // UpdateGeometry must return true.
            w->MarkAsChanged();
            w->UpdateTransform(++frame);
            ASSERT_TRUE(w->UpdateGeometry(frame));
            const Matrix4x4 fresh = owner->worldToLocal * w->cachedTransform()->localToWorldMatrix();
            // Compared as bytes, which allows no tolerance and even tells 0 from -0. The factors
            // must therefore be multiplied in this same order, the panel's matrix on the left.
            EXPECT_EQ(std::memcmp(&w->mLocalToPanel, &fresh, sizeof(Matrix4x4)), 0);
            const Vector3 corner = fresh.MultiplyPoint3x4(Vector3(-50, -50, 0));
            EXPECT_EQ(std::memcmp(&w->geometry->mRtpVerts[0], &corner, sizeof(Vector3)), 0);
        }
    }
}

TEST_F(UIWidgetTest, MaterialSettersOfTheBaseClassRefuse) {
    Obj<UICoreQuadWidget> w = Add<UICoreQuadWidget>("W");
    // Caught by hand, unlike the two below, because the message is checked too: it names the class
    // of the object itself and not the base class that throws.
    try {
        w->set_material(nullptr);
        FAIL() << "no material setter";
    } catch (const System::NotImplementedException& e) {
        EXPECT_EQ(e.Message().ToUTF8(), "UICoreQuadWidget has no material setter");
    }
    EXPECT_THROW(w->set_mainTexture(nullptr), System::NotImplementedException);
    EXPECT_THROW(w->set_shader(nullptr), System::NotImplementedException);
}

TEST_F(UIWidgetTest, AWidgetMovesToItsPanelsLayerWithOneWarning) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel");
    panel->gameObject()->set_layer(5);
    Obj<UIWidget> w = Add<UIWidget>("W", panel->gameObject());
    // Has to be in place before the frame, since it is during that frame that the widget joins the
    // panel and the warning is logged.
    LogCapture log;
    NextFrame();
    EXPECT_EQ(w->gameObject()->layer(), 5);
    EXPECT_TRUE(log.Contains("You can't place widgets on a layer different than the UIPanel that manages them."));
    EXPECT_EQ(log.Entries().size(), 1u);
    log.Clear();
    // Goes through the same check once more, but the layers agree now and there is nothing left to
    // warn about.
    w->MarkAsChanged();
    NextFrame();
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(UIWidgetTest, ASizeSavedInTheScaleComesBackAsTheSize) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel");
    Obj<TavroEngine::GameObject> go = Make("Old", panel->gameObject());
    // The scale is set before the component is added, so the widget finds it there when it starts.
    // Its length is about 302.6, far above the limit of 8, and x and y become width and height.
    go->transform()->set_localScale(Vector3(300, 40, 1));
    Obj<UIWidget> w = go->AddComponent<UIWidget>();
    NextFrame();
    EXPECT_EQ(w->width(), 300);
    EXPECT_EQ(w->height(), 40);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));

    Obj<TavroEngine::GameObject> small = Make("Small", panel->gameObject());
    // The length is the root of 4 + 9 + 1, about 3.7, so this stays an ordinary scale and the
    // widget keeps its default size.
    small->transform()->set_localScale(Vector3(2, 3, 1));
    Obj<UIWidget> kept = small->AddComponent<UIWidget>();
    NextFrame();
    EXPECT_EQ(kept->width(), 100) << "a scale of length 8 or less is a scale";
    EXPECT_EQ(small->transform()->localScale(), Vector3(2, 3, 1));
}

TEST_F(UIWidgetTest, InvalidationDecidesVisibilityByAlphaAndByTheClipArea) {
    Obj<UIPanel> panel = Add<UIPanel>("Clipping");
    panel->mClipping = UIDrawCall::Clipping::SoftClip;
    // Centre and size: the clip area spans -50..50 both ways. The first widget covers 5..15 in x
    // and lies within it, the second covers 495..505 and lies far outside.
    panel->mClipRange = Vector4(0, 0, 100, 100);
    Obj<UIWidget> inside = Add<UIWidget>("Inside", panel->gameObject(), Vector3(10, 0, 0));
    Obj<UIWidget> outside = Add<UIWidget>("Outside", panel->gameObject(), Vector3(500, 0, 0));
    inside->mWidth = inside->mHeight = outside->mWidth = outside->mHeight = 10;
    NextFrame();
    ASSERT_EQ(outside->panel, panel);

    // A changed colour makes the widget work out its visibility at once; no frame runs between the
    // setter and the expectations.
    inside->set_color(Color(0, 1, 0, 1));
    outside->set_color(Color(0, 1, 0, 1));
    EXPECT_TRUE(inside->mIsVisibleByPanel);
    EXPECT_FALSE(outside->mIsVisibleByPanel) << "outside the soft clip";
    EXPECT_FALSE(outside->isVisible());

    inside->set_alpha(0.0005f);
    EXPECT_FALSE(inside->mIsVisibleByAlpha) << "0.001 or less counts as invisible";
    EXPECT_FALSE(inside->isVisible());
    inside->set_alpha(1);
    EXPECT_TRUE(inside->isVisible());

    // Cleared by hand so that the expectation after MarkAsChanged shows whether that call set it.
    inside->mChanged = false;
    inside->set_enabled(false);
    inside->MarkAsChanged();
    EXPECT_FALSE(inside->mChanged) << "a widget that is not live ignores changes";
    EXPECT_FALSE(inside->panel) << "and has left its panel";
    inside->set_enabled(true);
    // Cleared again because enabling may have set it, which would hide what the two pause calls
    // do.
    inside->mChanged = false;
    inside->OnApplicationPause(true);
    EXPECT_FALSE(inside->mChanged);
    inside->OnApplicationPause(false);
    EXPECT_TRUE(inside->mChanged) << "resuming redraws";
}

} // namespace UICoreTests
