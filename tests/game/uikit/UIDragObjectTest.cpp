// The drag components driven through the event camera's state: a dragged object that never jumps at the first
// drag, follows per-axis scales in its own axes, gathers momentum and coasts; a widget resized from its corner; a
// camera moved against the finger; and forwarding to it.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIDragCamera.h"
#include "game/uikit/UIDragObject.h"
#include "game/uikit/UIDragResize.h"
#include "game/uikit/UIDraggableCamera.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/uikit/UIInputTestSupport.h"
#include "tests/support/LogCapture.h"

namespace UIInputTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

// Screen pixel (568 + x, 320 + y) is world (x, y); the pointer state is set by hand.
class UIDragObjectTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        camera = MakeEventCamera("Camera");
        Steps(2);
        touch = MakeRef<UICamera::MouseOrTouch>();
        UICamera::currentTouch = touch;
        UICamera::currentTouchID = 1;
        UICamera::currentCamera = camera->GetComponent<TavroEngine::Camera>();
    }
    void TearDown() override {
        UICamera::currentTouch = nullptr;
        UIInputTest::TearDown();
    }
    // Puts the pointer over world (x, y).
    void PointAt(float x, float y) {
        touch->pos = Vector2(568 + x, 320 + y);
        UICamera::lastWorldPosition = Vector3(x, y, 0);
    }
    Obj<UIDragObject> MakeDrag(const char* name) {
        Obj<GameObject> go = MakeObject(name);
        Obj<UIDragObject> drag = go->AddComponent<UIDragObject>();
        drag->target = go->transform();
        return drag;
    }
    Vector3 At(const Obj<UIDragObject>& d) { return d->target->position(); }

    Obj<UICamera> camera;
    Ref<UICamera::MouseOrTouch> touch;
};

TEST_F(UIDragObjectTest, FirstDragOnlyArmsThenTheTargetFollowsAndCoasts) {
    Obj<UIDragObject> drag = MakeDrag("Box");
    PointAt(0, 0);
    drag->OnPress(true);
    PointAt(10, 0);
    drag->OnDrag(Vector2(10, 0));
    EXPECT_FLOAT_EQ(At(drag).x, 0) << "the first drag never moves";
    PointAt(20, 0);
    drag->OnDrag(Vector2(10, 0));
    EXPECT_NEAR(At(drag).x, 10, 1e-4f);
    EXPECT_NEAR(drag->mMomentum.x, 2.345f, 1e-4f) << "lerp(0, 10 x 0.35, 0.67)";
    EXPECT_EQ(touch->clickNotification, UICamera::ClickNotification::BasedOnDelta);

    UICamera::currentTouchID = 2;
    drag->OnDrag(Vector2(10, 0));
    EXPECT_NEAR(At(drag).x, 10, 1e-4f) << "another touch is ignored";
    UICamera::currentTouchID = 1;

    drag->OnPress(false);
    Step();
    const float first = At(drag).x;
    EXPECT_GT(first, 10) << "coasting after the release";
    Steps(120);
    const float rest = At(drag).x;
    EXPECT_GT(rest, first);
    Step();
    EXPECT_FLOAT_EQ(At(drag).x, rest) << "and comes to rest";
}

// With scale (1, 0, 0) on a target turned a quarter about z, only its local x (world y) follows the finger.
TEST_F(UIDragObjectTest, ScaleWorksInTheTargetsOwnAxes) {
    Obj<UIDragObject> drag = MakeDrag("Turned");
    drag->target->set_rotation(TavroEngine::Quaternion::Euler(0, 0, 90));
    drag->scale = Vector3(1, 0, 0);
    drag->dragEffect = UIDragObject::DragEffect::None;
    PointAt(0, 0);
    drag->OnPress(true);
    drag->OnDrag(Vector2(0, 0));
    PointAt(10, 0);
    drag->OnDrag(Vector2(10, 0));
    EXPECT_NEAR(At(drag).x, 0, 1e-4f);
    EXPECT_NEAR(At(drag).y, 0, 1e-4f);
    PointAt(10, 10);
    drag->OnDrag(Vector2(0, 10));
    EXPECT_NEAR(At(drag).y, 10, 1e-4f);
    EXPECT_NEAR(At(drag).x, 0, 1e-4f);
    EXPECT_EQ(drag->mMomentum, Vector3(0, 0, 0)) << "no drag effect: no momentum";
}

// The default pivot grows the widget right and down with the finger, from the start state on every event.
TEST_F(UIDragObjectTest, ResizeGrowsFromTheDraggedCornerWithinItsLimits) {
    Obj<GameObject> go = MakeObject("Panel");
    Obj<UIWidget> w = go->AddComponent<UIWidget>();
    w->set_width(200);
    w->set_height(200);
    Obj<UIDragResize> resize = go->AddComponent<UIDragResize>();
    resize->target = w;
    resize->maxWidth = 260;
    PointAt(100, -100);
    resize->OnDragStart();
    ASSERT_TRUE(resize->mDragging);
    PointAt(130, -120);
    resize->OnDrag(Vector2(30, -20));
    EXPECT_EQ(w->width(), 230);
    EXPECT_EQ(w->height(), 220);
    PointAt(200, -150);
    resize->OnDrag(Vector2(70, -30));
    EXPECT_EQ(w->width(), 260) << "held at the largest width";
    EXPECT_EQ(w->height(), 250);
    resize->OnDragEnd();
    PointAt(300, -300);
    resize->OnDrag(Vector2(100, -150));
    EXPECT_EQ(w->height(), 250) << "after the end drags do nothing";
}

// The camera moves against the finger, ignoring the first drag of a press; a collider forwards to it; without
// bounds it complains and switches off.
TEST_F(UIDragObjectTest, DraggableCameraMovesAgainstTheFinger) {
    Obj<GameObject> content = MakeObject("Content");
    Obj<GameObject> item = MakeTarget("Item", 0, 0, 2000, 2000);
    item->transform()->set_parent(content->transform());
    item->AddComponent<UIWidget>();
    Obj<UIDraggableCamera> cam = camera->gameObject()->AddComponent<UIDraggableCamera>();
    cam->rootForBounds = content->transform();
    cam->dragEffect = UIDragObject::DragEffect::Momentum;
    Obj<UIDragCamera> forward = item->AddComponent<UIDragCamera>();
    forward->draggableCamera = cam;
    Step();
    const Vector3 start = camera->transform()->localPosition();
    forward->OnPress(true);
    forward->OnDrag(Vector2(10, 0));
    EXPECT_EQ(camera->transform()->localPosition(), start) << "the first drag of a press is ignored";
    forward->OnDrag(Vector2(10, 5));
    EXPECT_NEAR(camera->transform()->localPosition().x, start.x - 10, 1e-4f);
    EXPECT_NEAR(camera->transform()->localPosition().y, start.y - 5, 1e-4f);
    forward->OnPress(false);

    cam->scrollWheelFactor = 1;
    cam->Scroll(2);
    cam->Scroll(-0.5f);
    EXPECT_FLOAT_EQ(cam->mScroll, -0.5f) << "a turn the other way drops the rest of the last one";

    LogCapture log;
    Obj<UIDraggableCamera> loose = MakeObject("Loose")->AddComponent<UIDraggableCamera>();
    Step();
    EXPECT_FALSE(loose->enabled());
    EXPECT_TRUE(log.Contains("needs the 'Root For Bounds' parameter to be set"));
}

} // namespace
} // namespace UIInputTests
