// The screen anchor: the nine points of a container widget's box with relative and pixel offsets, rounding, the
// screen of a panel that does not clip, switching off after one placement and placing again on a screen resize.

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "game/uikit/UIAnchor.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/AnimationClipFixtures.h"

// The anchor yields to an animation on its object: the animation module's classes and calls.
const bool g_UIAnchorTestAnimation = (InitializeAnimationModule(), true);

namespace KitTests {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Side = UIAnchor::Side;

class UIAnchorTest : public UIKitTests::UIKitTest {
protected:
    Obj<UIAnchor> Pin(const char* name, const Obj<GameObject>& container, Side side) {
        Obj<GameObject> go = NewObject(name);
        go->transform()->set_position(Vector3(0, 0, 7));
        Obj<UIAnchor> anchor = go->AddComponent<UIAnchor>();
        anchor->container = container;
        anchor->side = side;
        return anchor;
    }
};

TEST_F(UIAnchorTest, PointsOfAContainerWidgetsBoxInItsParentsSpace) {
    // A widget 200 by 100 centred on its parent, whose box runs from (-100, -50) to (100, 50) there.
    Obj<GameObject> parent = NewObject("Parent");
    parent->transform()->set_position(Vector3(300, 200, 0));
    parent->AddComponent<UIPanel>(); // the widget's panel: without one it would make a UI root and move under it
    Obj<GameObject> frame = NewObject("Frame");
    frame->transform()->set_parent(parent->transform());
    frame->transform()->set_localPosition(Vector3::zero());
    Obj<UIWidget> widget = frame->AddComponent<UIWidget>();
    widget->set_width(200);
    widget->set_height(100);

    const struct {
        const char* what;
        Side side;
        Vector2 relative, pixels;
        Vector3 local;
    } rows[] = {
        {"centre", Side::Center, {}, {}, {0, 0, 0}},
        {"left, half the width to the right", Side::Left, {0.5f, 0}, {}, {0, 0, 0}},
        {"10 units inside the top right corner", Side::TopRight, {}, {-10, -10}, {90, 40, 0}},
        {"bottom left", Side::BottomLeft, {}, {}, {-100, -50, 0}},
        {"top", Side::Top, {0, -0.5f}, {}, {0, 0, 0}},
        {"bottom right", Side::BottomRight, {}, {}, {100, -50, 0}},
        {"10.5 rounds to 11", Side::Center, {}, {10.5f, 0}, {11, 0, 0}},
        {"-10.5 rounds to -11", Side::Center, {}, {-10.5f, 0}, {-11, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Obj<UIAnchor> anchor = Pin(row.what, frame, row.side);
        anchor->relativeOffset = row.relative;
        anchor->pixelOffset = row.pixels;
        Step(0.02);
        const Vector3 expected = Vector3(300, 200, 7) + row.local; // the object keeps its own depth
        EXPECT_EQ(anchor->transform()->position(), expected);
        EXPECT_FALSE(anchor->enabled()) << "placed once, then off";
    }

    // Switched off, it still follows a change of screen size.
    Obj<UIAnchor> anchor = Pin("follower", frame, Side::Center);
    Step(0.02);
    parent->transform()->set_position(Vector3(-40, 10, 0));
    EXPECT_EQ(anchor->transform()->position(), Vector3(300, 200, 7));
    UICamera::onScreenResize();
    EXPECT_EQ(anchor->transform()->position(), Vector3(-40, 10, 7));

    // Placed every frame when it runs more than once.
    Obj<UIAnchor> always = Pin("always", frame, Side::Left);
    always->runOnlyOnce = false;
    Step(0.02);
    parent->transform()->set_position(Vector3(0, 0, 0));
    Step(0.02);
    EXPECT_EQ(always->transform()->position(), Vector3(-100, 0, 7));
    EXPECT_TRUE(always->enabled());
}

TEST_F(UIAnchorTest, APanelThatDoesNotClipStandsForTheScreenOfItsRoot) {
    SetScreen(1280, 720);
    Obj<GameObject> rootObject = NewObject("UI Root");
    Obj<UIRoot> root = rootObject->AddComponent<UIRoot>();
    root->scalingStyle = UIRoot::Scaling::FixedSize;
    root->manualHeight = 720;
    Obj<GameObject> panelObject = NewObject("Panel");
    panelObject->transform()->set_parent(rootObject->transform());
    panelObject->AddComponent<UIPanel>();
    Step(0.02); // the root settles its scale

    const struct {
        Side side;
        Vector3 local;
    } rows[] = {{Side::BottomLeft, {-640, -360, 0}}, {Side::TopRight, {640, 360, 0}}, {Side::Right, {640, 0, 0}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.side));
        Obj<UIAnchor> anchor = Pin("Corner", panelObject, row.side);
        anchor->transform()->set_parent(panelObject->transform());
        anchor->transform()->set_localPosition(Vector3::zero());
        Step(0.02);
        const Vector3 local = anchor->transform()->localPosition();
        EXPECT_NEAR(local.x, row.local.x, 0.01f);
        EXPECT_NEAR(local.y, row.local.y, 0.01f);
    }
}

TEST_F(UIAnchorTest, APlayingAnimationOwnsThePositionUntilItStops) {
    Obj<GameObject> parent = NewObject("Parent");
    parent->AddComponent<UIPanel>();
    Obj<GameObject> frame = NewObject("Frame");
    frame->transform()->set_parent(parent->transform());
    frame->AddComponent<UIWidget>();
    // The animation is there when the anchor wakes up, which is when it looks for one.
    Obj<GameObject> go = NewObject("Animated");
    Obj<TavroEngine::Animation> animation = go->AddComponent<TavroEngine::Animation>();
    ::AnimationClip* clip = animfixtures::NewClip("bob");
    animfixtures::AddFloatCurve(*clip, "", "m_Value", 1100, animfixtures::MakeCurve({{0, 0, 0, 0}, {10, 1, 0, 0}}));
    clip->ClipWasModified(false);
    animation->AddClip(Obj<TavroEngine::AnimationClip>(WrapperAs<TavroEngine::AnimationClip>(clip)),
                       System::String(u"bob"));
    Obj<UIAnchor> anchor = go->AddComponent<UIAnchor>();
    anchor->container = frame;
    anchor->runOnlyOnce = false;
    ASSERT_TRUE(animation->Play(System::String(u"bob")));
    anchor->transform()->set_position(Vector3(8, 9, 7));
    Step(0.02);
    EXPECT_EQ(anchor->transform()->position(), Vector3(8, 9, 7)) << "the animation owns the position";
    animation->Stop();
    Step(0.02);
    EXPECT_EQ(anchor->transform()->position(), Vector3(0, 0, 7));
}

TEST_F(UIAnchorTest, WithNothingToFollowNothingMoves) {
    Obj<UIAnchor> anchor = Pin("Alone", nullptr, Side::Center);
    anchor->transform()->set_position(Vector3(3, 4, 5));
    Step(0.02);
    EXPECT_EQ(anchor->transform()->position(), Vector3(3, 4, 5));
}

} // namespace KitTests
