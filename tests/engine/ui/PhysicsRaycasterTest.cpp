// The physics raycaster against a real 3D scene: hits come nearest first with their indices continuing the list, the
// camera's culling mask and the raycaster's event mask both filter, and a raycaster without any camera finds nothing;
// the 2D raycaster measures a hit from the camera to the hit's body.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "engine/ui/scripts/EventSystem.h"
#include "engine/ui/scripts/Raycasters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace TavroEngine {
namespace {

// The camera's internal calls: referencing the render bindings links their unit, whose static initialiser queues
// them before the script host starts.
void (*volatile s_KeepRenderBindings)() = &RegisterRenderScriptBindings;
const bool s_RaycasterHostStarts = StartScriptHostForTestProgram();

using EventSystems::Physics2DRaycaster;
using EventSystems::PhysicsRaycaster;
using EventSystems::PointerEventData;
using EventSystems::RaycastResult;

class PhysicsRaycasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_RaycasterHostStarts);
        EnsurePhysicsModuleStarted();
        EnsurePhysics2DModuleStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        GetRenderManager().SetWindowRect(CameraRect{0, 0, 200, 200});
    }
    void TearDown() override {
        for (Obj<GameObject>& gameObject : m_Objects)
            if (gameObject)
                DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
        m_Objects.clear();
        GetRenderManager().SetWindowRect(CameraRect{});
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    Obj<GameObject> Make(const char16_t* name, const Vector3& position, int32_t layer = 0) {
        Obj<GameObject> gameObject = GameObject::Create(System::String(name));
        gameObject->transform()->set_position(position);
        gameObject->set_layer(layer);
        m_Objects.push_back(gameObject);
        return gameObject;
    }
    // A raycast through the middle of the screen into a list that already holds one entry.
    std::vector<RaycastResult> Cast(PhysicsRaycaster& raycaster, const Vector2& position = Vector2(100, 100)) {
        Ref<PointerEventData> data(new PointerEventData(nullptr));
        data->position = position;
        std::vector<RaycastResult> results(1);
        raycaster.Raycast(data, results);
        results.erase(results.begin());
        return results;
    }

    ScriptRuntimeManager* m_Scripts = nullptr;
    std::vector<Obj<GameObject>> m_Objects;
};

TEST_F(PhysicsRaycasterTest, HitsComeNearestFirstAndBothMasksFilter) {
    Obj<GameObject> cameraObject = Make(u"Camera", Vector3(0, 0, 0));
    Obj<Camera> camera = cameraObject->AddComponent<Camera>();
    Obj<PhysicsRaycaster> raycaster = cameraObject->AddComponent<PhysicsRaycaster>();
    std::vector<Obj<GameObject>> boxes;
    for (float z : {5.0f, 2.0f, 9.0f}) {
        boxes.push_back(Make(u"Box", Vector3(0, 0, z), z == 9.0f ? 8 : 0));
        boxes.back()->AddComponent<BoxCollider>();
    }
    std::vector<RaycastResult> results = Cast(*raycaster);
    ASSERT_EQ(results.size(), 3u);
    const int order[] = {1, 0, 2};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i].m_GameObject.GetInstanceID(), boxes[size_t(order[i])].GetInstanceID()) << i;
        EXPECT_FLOAT_EQ(results[i].index, float(i + 1)) << "continues the list";
        EXPECT_FLOAT_EQ(results[i].worldNormal.z, -1.0f);
    }
    // The ray starts on the near plane (0.3): the nearest box's face at 1.5 is 1.2 along it.
    EXPECT_NEAR(results[0].distance, 1.2f, 1e-3f);

    raycaster->set_eventMask(~(1 << 8));
    EXPECT_EQ(Cast(*raycaster).size(), 2u) << "the event mask drops layer 8";
    raycaster->set_eventMask(-1);
    camera->set_cullingMask(1 << 8);
    EXPECT_EQ(Cast(*raycaster).size(), 1u) << "so does the culling mask";
    EXPECT_EQ(raycaster->depth(), 0);

    // Without a camera of its own and without a main camera: nothing, and the depth of "no camera".
    Obj<GameObject> lone = Make(u"Lone", Vector3(0, 0, 0));
    Obj<PhysicsRaycaster> loneRaycaster = lone->AddComponent<PhysicsRaycaster>();
    EXPECT_TRUE(Cast(*loneRaycaster).empty());
    EXPECT_EQ(loneRaycaster->depth(), 0xFFFFFF);
}

// A 2D hit is as far as the object that carries the collider's body, not the collider's own object: a shape
// placed under a body far behind it sorts by the body.
TEST_F(PhysicsRaycasterTest, A2DHitIsMeasuredToItsBody) {
    Obj<GameObject> cameraObject = Make(u"Camera", Vector3(0, 0, 0));
    cameraObject->AddComponent<Camera>();
    Obj<Physics2DRaycaster> raycaster = cameraObject->AddComponent<Physics2DRaycaster>();
    Obj<GameObject> body = Make(u"Body", Vector3(0, 0, 50));
    body->AddComponent<Rigidbody2D>()->set_isKinematic(true);
    Obj<GameObject> shape = Make(u"Shape", Vector3(3, 0, 0));
    shape->transform()->SetParent(body->transform());
    shape->AddComponent<BoxCollider2D>();
    // Right of the centre: the ray's 2D part runs along +x through the shape.
    const std::vector<RaycastResult> results = Cast(*raycaster, Vector2(190, 100));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].m_GameObject.GetInstanceID(), shape.GetInstanceID()) << "the collider's object is the hit";
    EXPECT_NEAR(results[0].distance, 50.0f, 1e-3f);
}

} // namespace
} // namespace TavroEngine
