// The script skinned mesh renderer reaches its native renderer: root bone, quality, offscreen updates, local
// bounds and blend-shape weights (a write past the mesh's channels is refused with the native error).
#include "engine/render/api/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

// The constant exists for its initialiser, which makes the call during static initialisation,
// before any test body runs.
const bool s_SkinnedBindingsScriptHost = StartScriptHostForTestProgram();

// Gives each test its own script runtime manager, woken before the test body so that native
// objects can be given script wrappers, and destroyed after it.
class SkinnedMeshRendererBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureScriptHostStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // Set before AwakeFromLoad, so that the manager wakes with its assembly list in place.
        m_Scripts->SetAssemblyNames({"TavroEngine.dll"});
        LogCapture quiet; // script API classes that do not exist yet are reported
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override {
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    ScriptRuntimeManager* m_Scripts = nullptr;
};

TEST_F(SkinnedMeshRendererBindingsTest, MembersReachTheNativeRenderer) {
    Mesh* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    // Two channels make 0 and 1 the valid blend-shape indices for the weight checks further down.
    mesh->GetBlendShapeData().channels = {MeshBlendShapeChannel{"A", 0, 0, 0}, MeshBlendShapeChannel{"B", 0, 0, 0}};
    GameObject* object = CreateGameObject("Skinned", {"Transform", "SkinnedMeshRenderer"});
    GameObject* bone = CreateGameObject("Bone", {"Transform"});
    // The leading :: picks the native class; the script class of the same name lives in
    // TavroEngine.
    auto* native = object->QueryComponent<::SkinnedMeshRenderer>();
    native->SetMesh(PPtr<Mesh>(mesh));

    auto* renderer = dynamic_cast<TavroEngine::SkinnedMeshRenderer*>(GetScriptingWrapper(native));
    ASSERT_NE(renderer, nullptr);
    auto* boneWrapper = dynamic_cast<TavroEngine::Transform*>(GetScriptingWrapper(bone->GetTransform()));
    ASSERT_NE(boneWrapper, nullptr);
    EXPECT_EQ(renderer->rootBone(), nullptr);
    renderer->set_rootBone(Obj<TavroEngine::Transform>(boneWrapper));
    EXPECT_EQ(native->GetRootBone().Get(), bone->GetTransform());
    // Compares pointers: reading the root bone back must give the very wrapper that was set, not a
    // second one for the same transform.
    EXPECT_EQ(renderer->rootBone().Get(), boneWrapper);

    renderer->set_quality(TavroEngine::SkinQuality::Bone2);
    EXPECT_EQ(native->GetQuality(), 2);
    EXPECT_EQ(renderer->quality(), TavroEngine::SkinQuality::Bone2);
    renderer->set_updateWhenOffscreen(true);
    EXPECT_TRUE(native->GetUpdateWhenOffscreen());

    renderer->set_localBounds(TavroEngine::Bounds(TavroEngine::Vector3(1, 2, 3), TavroEngine::Vector3(2, 4, 6)));
    // The script Bounds is built from a centre and a full size, the native AABB from a centre and
    // half extents, so size (2, 4, 6) arrives as (1, 2, 3).
    EXPECT_EQ(native->GetLocalAABB(), AABB(Vector3f(1, 2, 3), Vector3f(1, 2, 3)));
    EXPECT_FLOAT_EQ(renderer->localBounds().extents().z, 3.0f);

    renderer->SetBlendShapeWeight(1, 60);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(1), 60.0f);
    // Reading past the two channels yields 0 instead of a stored weight.
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(7), 0.0f);
    {
        // The inner scope limits the capture to this one write. Index 2 equals the channel count,
        // which makes it the first invalid index.
        LogCapture log;
        renderer->SetBlendShapeWeight(2, 1);
        EXPECT_TRUE(log.Contains("Array index (2) is out of bounds (size=2)"));
    }
    // Destroying the object takes its renderer with it, so the mesh goes last, once that renderer
    // no longer refers to it.
    DestroyObjectImmediate(object);
    DestroyObjectImmediate(bone);
    DestroySingleObject(mesh);
}

} // namespace
