// Widget layout: corners and sides by pivot, bounds, following anchors (one target or edge by edge, unclamped
// relatives, aspect rules), placing by a rectangle with the anchors kept in step, and pixel-perfect snapping.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Transform.h"
#include "tests/game/uikit/UICoreFixture.h"

namespace UICoreTests {
using namespace TavroEngine;

using UIWidgetLayoutTest = UICoreTest;

// The pivot is the local origin, and the rectangle is laid out around it. Corners run bottom left,
// top left, top right, bottom right; sides run left, top, right, bottom, each being the midpoint
// between two neighbouring corners.
TEST_F(UIWidgetLayoutTest, CornersAndSidesFollowThePivot) {
    struct Case {
        UIWidget::Pivot pivot;
        Vector3 corners[4];
        Vector3 sides[4];
    };
    const Case cases[] = {
        {UIWidget::Pivot::BottomLeft,
         {{0, 0, 0}, {0, 50, 0}, {100, 50, 0}, {100, 0, 0}},
         {{0, 25, 0}, {50, 50, 0}, {100, 25, 0}, {50, 0, 0}}},
        {UIWidget::Pivot::Center,
         {{-50, -25, 0}, {-50, 25, 0}, {50, 25, 0}, {50, -25, 0}},
         {{-50, 0, 0}, {0, 25, 0}, {50, 0, 0}, {0, -25, 0}}},
        {UIWidget::Pivot::TopRight,
         {{-100, -50, 0}, {-100, 0, 0}, {0, 0, 0}, {0, -50, 0}},
         {{-100, -25, 0}, {-50, 0, 0}, {0, -25, 0}, {-50, -50, 0}}},
    };
    for (const Case& c : cases) {
        Obj<UIWidget> w = Add<UIWidget>("W");
        w->mPivot = c.pivot;
        w->mWidth = 100;
        w->mHeight = 50;
        Vector3* corners = w->localCorners();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(corners[i], c.corners[i]) << int(c.pivot) << " corner " << i;
        Vector3* sides = w->GetSides(nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(sides[i], c.sides[i]) << int(c.pivot) << " side " << i;
        EXPECT_EQ(w->localSize(), Vector2(100, 50));
        // Corners 0 and 2 are diagonal, so their mean is the centre for every pivot: (50, 25) for
        // BottomLeft and (0, 0) for Center.
        EXPECT_EQ(w->localCenter(), (c.corners[0] + c.corners[2]) * 0.5f);
    }

    // Moved and scaled: world corners go through the transform, sides can be taken into another object's space.
    Obj<TavroEngine::GameObject> frame = Make("Frame", nullptr, Vector3(1000, 0, 0));
    Obj<UIWidget> w = Add<UIWidget>("W", nullptr, Vector3(10, 20, 0));
    w->mWidth = 100;
    w->mHeight = 50;
    // The scale of 2 doubles the half size of 50 x 25 around (10, 20). The top right world corner
    // is thus (10 + 100, 20 + 50), and the left side is at world x -90, which is -1090 seen from
    // the frame at 1000.
    w->cachedTransform()->set_localScale(Vector3(2, 2, 1));
    EXPECT_EQ(w->worldCorners()[2], Vector3(110, 70, 0));
    EXPECT_EQ(w->GetSides(frame->transform())[0], Vector3(-1090, 20, 0));
    EXPECT_EQ(w->worldCenter(), Vector3(10, 20, 0));

    // Without an argument the bounds are in the widget's own space, so neither position nor scale
    // shows in them. Relative to the frame both do: world x from -90 to 110 becomes -1090 to -890.
    const Bounds local = w->CalculateBounds();
    EXPECT_EQ(local.min(), Vector3(-50, -25, 0));
    EXPECT_EQ(local.max(), Vector3(50, 25, 0));
    const Bounds inFrame = w->CalculateBounds(frame->transform());
    EXPECT_EQ(inFrame.min(), Vector3(-1090, -30, 0));
    EXPECT_EQ(inFrame.max(), Vector3(-890, 70, 0));
}

// A centre-pivot widget anchored to a 200 x 100 target at the origin of the same parent.
TEST_F(UIWidgetLayoutTest, AnchorsToOneTargetPlaceAndSizeTheWidget) {
    struct Case {
        const char* name;
        float relatives[4]; // left, right, bottom, top
        int32_t absolutes[4];
        UIWidget::AspectRatioSource aspect;
        Vector2 position;
        int32_t width, height;
    };
    using A = UIWidget::AspectRatioSource;
    // The target spans -100 to 100 and -50 to 50; an edge is its relative point on that span plus
    // the absolute offset. The inset runs from -90 to 90, 180 wide. With a right relative of 1.5
    // the right edge is -100 + 300 - 10 = 190, so the width is 280 and the centre 50. In the last
    // row the anchored height of 90 replaces the width of 180.
    const Case cases[] = {
        {"inset", {0, 1, 0, 1}, {10, -10, 5, -5}, A::Free, {0, 0}, 180, 90},
        {"right relative 1.5, not clamped", {0, 1.5f, 0, 1}, {10, -10, 5, -5}, A::Free, {50, 0}, 280, 90},
        {"all at the centre: the smallest size", {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 0}, A::Free, {0, 0}, 2, 2},
        {"width from the height", {0, 1, 0, 1}, {10, -10, 5, -5}, A::BasedOnHeight, {0, 0}, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Obj<TavroEngine::GameObject> parent = Make("Parent");
        Obj<UIWidget> target = Add<UIWidget>("Target", parent);
        target->mWidth = 200;
        target->mHeight = 100;
        // The starting position (33, 44) matches none of the expected ones, so a layout that
        // failed to move the widget would be noticed.
        Obj<UIWidget> w = Add<UIWidget>("W", parent, Vector3(33, 44, 0));
        w->keepAspectRatio = c.aspect;
        w->SetAnchor(target->cachedTransform());
        AnchorPoint* anchors[4] = {w->leftAnchor.Get(), w->rightAnchor.Get(), w->bottomAnchor.Get(),
                                   w->topAnchor.Get()};
        for (int i = 0; i < 4; ++i) {
            anchors[i]->relative = c.relatives[i];
            anchors[i]->absolute = c.absolutes[i];
        }
        // The setup may already have marked the widget as changed. Clearing the flag here ties the
        // later check to this OnAnchor call.
        w->mChanged = false;
        w->OnAnchor();
        const Vector3 pos = w->cachedTransform()->localPosition();
        EXPECT_EQ(Vector2(pos.x, pos.y), c.position);
        EXPECT_EQ(w->width(), c.width);
        EXPECT_EQ(w->height(), c.height);
        EXPECT_TRUE(w->mChanged);

        // The second pass starts from its own result and must find nothing to change. If rounding
        // made it drift, a widget at rest would be redrawn again and again.
        w->mChanged = false;
        w->OnAnchor();
        EXPECT_FALSE(w->mChanged) << "a steady layout asks for no redraw";
    }
}

TEST_F(UIWidgetLayoutTest, EdgesAnchoredToDifferentTargetsAreFoundOneByOne) {
    Obj<TavroEngine::GameObject> parent = Make("Parent");
    Obj<UIWidget> leftTarget = Add<UIWidget>("Left", parent, Vector3(-300, 0, 0));
    Obj<TavroEngine::GameObject> point = Make("Point", parent, Vector3(120.4f, 60, 0));
    Obj<UIWidget> w = Add<UIWidget>("W", parent, Vector3(0, 10, 0));
    w->mPivot = UIWidget::Pivot::BottomLeft;
    w->mHeight = 30;
    w->leftAnchor->target = leftTarget->cachedTransform();
    w->leftAnchor->relative = 1; // its right side, at -250
    w->rightAnchor->target = point->transform();
    w->rightAnchor->absolute = -20; // a plain transform: its position (no camera) is this rect's own
    // The targets were written straight into the anchor points rather than through SetAnchor, so
    // the anchors are reset before the layout uses them.
    w->ResetAnchors();
    w->OnAnchor();
    EXPECT_EQ(w->cachedTransform()->localPosition(), Vector3(-250, 10, 0));
    // The left edge is at -250 and the right one at 0 - 20 = -20, hence 230. The point's own x of
    // 120.4 plays no part without a camera.
    EXPECT_EQ(w->width(), 230) << "right edge: the widget's own x (0) - 20";
    EXPECT_EQ(w->height(), 30) << "free bottom and top keep the height";
}

// The x and y given to SetRect are the rectangle's lower left corner, whatever the pivot; the
// transform is then moved to where the pivot falls inside it.
TEST_F(UIWidgetLayoutTest, SetRectSnapsCentredSizesToEvenAndKeepsTheAnchorsInStep) {
    struct Case {
        UIWidget::Pivot pivot;
        float x, y, width, height;
        Vector2 position;
        int32_t w, h;
    };
    using P = UIWidget::Pivot;
    // Position and size are rounded separately. For the centred 101 x 50 the pivot comes from the
    // requested width, 50.5 rounded to 51, while the width drops to the even 100. BottomLeft keeps
    // the odd 101. TopRight lands at 40.4 and 30.6, rounded to 40 and 31. The 1 x 1 case is raised
    // to the smallest size of 2.
    const Case cases[] = {
        {P::Center, 0, 0, 101, 50, {51, 25}, 100, 50},
        {P::BottomLeft, 0, 0, 101, 50, {0, 0}, 101, 50},
        {P::TopRight, 10, 10, 30.4f, 20.6f, {40, 31}, 30, 21},
        {P::Center, 0, 0, 1, 1, {1, 1}, 2, 2},
    };
    for (const Case& c : cases) {
        Obj<UIWidget> w = Add<UIWidget>("W");
        w->mPivot = c.pivot;
        w->SetRect(c.x, c.y, c.width, c.height);
        const Vector3 pos = w->cachedTransform()->localPosition();
        EXPECT_EQ(Vector2(pos.x, pos.y), c.position) << int(c.pivot) << " " << c.width;
        EXPECT_EQ(w->width(), c.w) << int(c.pivot) << " " << c.width;
        EXPECT_EQ(w->height(), c.h) << int(c.pivot) << " " << c.width;
    }

    // Anchored: the anchors are told where the edges now are, so the next anchoring keeps the new rectangle.
    Obj<TavroEngine::GameObject> parent = Make("Parent");
    Obj<UIWidget> target = Add<UIWidget>("Target", parent);
    target->mWidth = 200;
    Obj<UIWidget> w = Add<UIWidget>("Anchored", parent);
    w->mPivot = P::BottomLeft;
    w->SetAnchor(target->gameObject(), 0, 0, 0, 0);
    w->SetRect(-60, -20, 100, 30);
    // Each offset is the new edge minus the target's edge. The rectangle spans -60 to 40 and -20
    // to 10, the target -100 to 100 and -50 to 50, giving 40, -60, 30 and -40.
    EXPECT_EQ(w->leftAnchor->absolute, 40);
    EXPECT_EQ(w->rightAnchor->absolute, -60);
    EXPECT_EQ(w->bottomAnchor->absolute, 30);
    EXPECT_EQ(w->topAnchor->absolute, -40);
    // Had the offsets stayed at 0, this pass would stretch the widget back over the whole target.
    w->OnAnchor();
    EXPECT_EQ(w->cachedTransform()->localPosition(), Vector3(-60, -20, 0));
    EXPECT_EQ(w->width(), 100);
    EXPECT_EQ(w->height(), 30);
}

TEST_F(UIWidgetLayoutTest, MakePixelPerfectRoundsThePositionAndKeepsOnlyTheScalesSigns) {
    Obj<UIWidget> w = Add<UIWidget>("W", nullptr, Vector3(10.5f, -2.5f, 0.4f));
    // Negative, zero and positive scales are covered in one go. Each axis ends at a size of 1, so
    // a scale of 0 becomes 1 and does not leave the widget flat.
    w->cachedTransform()->set_localScale(Vector3(-2, 0, 5));
    w->MakePixelPerfect();
    EXPECT_EQ(w->cachedTransform()->localPosition(), Vector3(11, -3, 0)) << "halves away from zero";
    EXPECT_EQ(w->cachedTransform()->localScale(), Vector3(-1, 1, 1)) << "the sign of 0 is 1";
}

// With a camera drawing the layer, a plain-transform target is found through the cameras' viewports; behind the
// camera it hides a widget that asks for it.
TEST_F(UIWidgetLayoutTest, APlainTargetBehindTheCameraHidesAWidgetThatHidesOffScreen) {
    // The camera stands at z -10 and looks along positive z, so the target at z 5 is in front of
    // it and the later z of -50 is behind.
    Obj<TavroEngine::GameObject> eye = Make("Camera", nullptr, Vector3(0, 0, -10));
    ASSERT_TRUE(eye->AddComponent<TavroEngine::Camera>());
    Obj<TavroEngine::GameObject> frame = Make("Frame", nullptr, Vector3(100, 0, 0));
    Obj<TavroEngine::GameObject> target = Make("Target", nullptr, Vector3(10.4f, 20.6f, 5));

    Obj<UIWidget> w = Add<UIWidget>("W", frame);
    w->SetAnchor(target->transform());
    // The rest of the test depends on this camera: without one, a plain target's position would be
    // taken as the widget's own, as in the edge by edge test.
    ASSERT_TRUE(w->anchorCamera());
    // In the frame's space the target is at 10.4 - 100 = -89.6 and 20.6, which snap to -90 and 21;
    // z is passed on as it is.
    EXPECT_EQ(w->GetLocalPos(w->leftAnchor, frame->transform()), Vector3(-90, 21, 5))
        << "into the frame's space, x and y snapped";
    // No OnAnchor call comes before this check, so anchoring has already placed the widget. It
    // takes over x and y only, and its z stays 0 though the target is at 5.
    EXPECT_EQ(w->cachedTransform()->localPosition(), Vector3(-90, 21, 0));
    EXPECT_EQ(w->width(), 2) << "all edges at one point: the smallest size";
    EXPECT_TRUE(w->mIsInFront);

    w->hideIfOffScreen = true;
    // The new x is -20 - 100 = -120 in the frame. The widget still follows its target there while
    // hidden, so it is in the right place when it shows again.
    target->transform()->set_position(Vector3(-20, 30, -50));
    w->mChanged = false;
    w->OnAnchor();
    EXPECT_FALSE(w->mIsInFront);
    EXPECT_EQ(w->cachedTransform()->localPosition(), Vector3(-120, 30, 0));
    EXPECT_FALSE(w->mChanged) << "moves out of view ask for no redraw";
    // Hiding works through the alpha: the cleared mIsInFront turns the final alpha into 0 when it
    // is next computed.
    w->UpdateFinalAlpha(1);
    EXPECT_EQ(w->finalAlpha, 0);

    // The target remains behind the camera, so the flag alone decides the result of this second
    // layout.
    w->hideIfOffScreen = false;
    w->OnAnchor();
    EXPECT_TRUE(w->mIsInFront) << "only a widget that asks is hidden";
}

} // namespace UICoreTests
