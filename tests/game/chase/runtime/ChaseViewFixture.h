#pragma once

// A chase stage test with a view: a 640 x 480 window and a perspective camera 10 m behind the origin looking down
// +z (60° field of view, near plane 0.3), made the chase camera's own, and the 3D colliders, so screen and viewport
// points of the colliders under test are known.

#include "engine/physics/PhysicsManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cChaseCamera.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

class ChaseViewTest : public ChaseStageTest {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted(); // the 3D colliders, before the script runtime looks up its classes
        ChaseStageTest::SetUp();
        GetRenderManager().SetWindowRect(CameraRect{0, 0, 640, 480});
        const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create("ChaseView");
        obj->transform()->set_position(TavroEngine::Vector3(0, 0, -10));
        view = obj->AddComponent<TavroEngine::Camera>();
        view->set_fieldOfView(60);
        view->set_nearClipPlane(0.3f);
        cChaseCamera::m_TrueCamera = obj;
    }
    void TearDown() override {
        cChaseCamera::m_TrueCamera = nullptr;
        GetRenderManager().SetWindowRect(CameraRect{0, 0, 128, 128});
        ChaseStageTest::TearDown();
    }
    // An object at `position` (world) on `layer`.
    Obj<TavroEngine::GameObject> Thing(TavroEngine::Vector3 position, int32_t layer = 10) {
        const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create("Thing");
        obj->transform()->set_position(position);
        obj->set_layer(layer);
        return obj;
    }

    Obj<TavroEngine::Camera> view;
};

} // namespace ChaseStageTests
