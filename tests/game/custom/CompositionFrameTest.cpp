// The presentation frame's start: the menu cameras are off and the veil shows by the time the presentation is made.

#include "game/custom/CompositionFrame.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Transform.h"
#include "game/menu/framework/GlobalFilter.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <gtest/gtest.h>

namespace {

using TavroEngine::GameObject;

// Runs one presentation from start to end against a menu camera and a veil made in place. The
// callback given to startDirection samples both at the moment the presentation is made, because a
// check after the call could not tell which step came first. endDirection must then give the
// camera back and lift the veil.
class CompositionFrameTest : public ModelDisplayTests::ModelDisplayTest {};

TEST_F(CompositionFrameTest, ThePresentationIsMadeUnderTheVeilWithTheMenuCamerasOff) {
    const Obj<GameObject> common = GameObject::Create(System::String(u"UI_Common"));
    const Obj<GameObject> cameraObject = GameObject::Create(System::String(u"Camera"));
    cameraObject->transform()->set_parent(common->transform());
    const Obj<TavroEngine::Camera> camera = cameraObject->AddComponent<TavroEngine::Camera>();
    const Obj<GlobalFilter> veil = GameObject::Create(System::String(u"GlobalFilter"))->AddComponent<GlobalFilter>();
    veil->filter = GameObject::Create(System::String(u"Filter"));
    // The filter starts hidden, so covering can only come from startDirection.
    veil->filter->SetActive(false);
    ASSERT_EQ(GlobalFilter::Instance(), veil);

    Tovrin1::Custom::CompositionFrame frame;
    // Both start at the opposite of what is expected, so a callback that never runs fails the
    // test.
    bool covered = false, cameraOn = true;
    const Obj<GameObject> made = GameObject::Create(System::String(u"Presentation"));
    frame.startDirection([&] {
        covered = GlobalFilter::IsCovering();
        cameraOn = camera->enabled();
        return made;
    });
    EXPECT_TRUE(covered);
    EXPECT_FALSE(cameraOn);
    EXPECT_EQ(frame.DirectionObject, made);
    EXPECT_EQ(frame.directionElapsedMs(), 0.0);
    frame.endDirection();
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(GlobalFilter::IsCovering());
}

} // namespace
