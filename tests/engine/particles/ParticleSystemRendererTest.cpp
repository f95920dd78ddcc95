// The particle renderer component: its stored form, the link the particle code finds it by, scene entry, bounds,
// visibility forwarded to the system and the mesh cache under mesh deletion. Pictures: ParticlePictureTest.cpp.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRendererComponent.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/RenderContent.h"
#include "tests/support/TestComponents.h"

#include "tests/engine/particles/ParticleRendererTestSupport.h"

namespace {

using namespace particletest;

// Checks the component through its fields and its scene state, without drawing. The tests write to
// the live settings that GetSettings returns, then call the step that has to react: the
// consistency check, waking, or Renderer::UpdateAllRenderers, which applies queued scene entry and
// bounds. The particle system's side reaches the renderer through the global link, which
// PrepareParticleRenderer installs anew for each test. Game objects and assets go into two lists
// that the tear-down destroys, after the particle jobs are finished and with the objects before
// the assets they refer to.
class ParticleRendererComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tincture::InitializeGlobalProperties();
        PrepareParticleRenderer();
    }
    void TearDown() override {
        ParticleSystem::SyncJobs();
        for (GameObject* gameObject : m_Objects)
            DestroyTestHierarchy(gameObject);
        // Runs the renderer updates once more after the objects are gone and before the materials
        // and meshes follow.
        Renderer::UpdateAllRenderers();
        for (Object* object : m_Assets)
            if (object != nullptr)
                DestroySingleObject(object);
        // This flag is global and outlives the test that sets it, so it is reset here, where a
        // failed assertion cannot jump over it.
        GameObject::SetWorldPlaying(false);
        ParticleSystemRenderer::CleanupClass();
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
    }
    // Hands the new game object to the tear-down at once, so a test that stops early still has it
    // destroyed. The fixed seed makes the particles repeatable.
    ParticleEffect Effect(const char* name = "effect", uint32_t seed = 77) {
        ParticleEffect effect = MakeEffect(name, seed);
        m_Objects.push_back(effect.gameObject);
        return effect;
    }

    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

// Writes a renderer, reads it into a fresh one, compares the fields, then writes the copy and
// compares the bytes. The type tree at the end pins the names and order of the stored fields.
TEST_F(ParticleRendererComponentTest, StoredFormFollowsTheRendererFieldsAndRoundTrips) {
    ParticleEffect effect = Effect();
    ParticleSystemRenderer& source = *effect.renderer;
    Material* material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 1, 1, 1});
    Mesh* mesh = RenderContent::MakeCubeMesh();
    m_Assets = {material, mesh};
    source.SetMaterialCount(1);
    source.SetMaterial(material, 0);
    source.SetSortingOrder(5);
    ParticleRendererSettings& s = source.GetSettings();
    // The float values all differ, so two fields swapped in the stored form would show. Each is
    // exact in binary, which allows comparison without a tolerance, and each lies within the
    // limits that CheckConsistency enforces.
    s.m_RenderMode = kParticleRenderStretch;
    s.m_MaxParticleSize = 0.25f;
    s.m_CameraVelocityScale = 0.5f;
    s.m_VelocityScale = 1.5f;
    s.m_LengthScale = 3.0f;
    s.m_SortingFudge = -2.0f;
    s.m_NormalDirection = 0.75f;
    s.m_SortMode = kParticleSortOldestFirst;
    // Only the third slot is filled, to show that each slot is stored in its own place and the
    // empty ones are kept.
    s.m_Mesh[2] = mesh;

    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(source, buffer, 0));
    auto* loaded = static_cast<ParticleSystemRenderer*>(
        Object::Produce(ParticleSystemRenderer::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The copy was never added to a game object, so it is destroyed singly along with the assets.
    m_Assets.push_back(loaded);
    // Starts the copy from defaults, so the values found afterwards come from the buffer.
    loaded->Reset();
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, buffer, 0));
    const ParticleRendererSettings& r = loaded->GetSettings();
    EXPECT_EQ(r.m_RenderMode, kParticleRenderStretch);
    EXPECT_EQ(r.m_MaxParticleSize, 0.25f);
    EXPECT_EQ(r.m_CameraVelocityScale, 0.5f);
    EXPECT_EQ(r.m_VelocityScale, 1.5f);
    EXPECT_EQ(r.m_LengthScale, 3.0f);
    EXPECT_EQ(r.m_SortingFudge, -2.0f);
    EXPECT_EQ(loaded->GetSortingFudge(), -2.0f);
    EXPECT_EQ(r.m_NormalDirection, 0.75f);
    EXPECT_EQ(r.m_SortMode, kParticleSortOldestFirst);
    // An empty slot reads back as instance ID 0.
    EXPECT_EQ(r.m_Mesh[0].GetInstanceID(), 0);
    EXPECT_EQ(r.m_Mesh[2].GetInstanceID(), mesh->GetInstanceID());
    EXPECT_EQ(loaded->GetMaterial(0).Get(), material);
    EXPECT_EQ(loaded->GetSortingOrder(), 5);
    EXPECT_EQ(loaded->GetRendererType(), kRendererParticleSystem);

    DynamicArray<uint8_t> again(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*loaded, again, 0));
    // Equal bytes also cover the stored fields that are not compared one by one above.
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.end()), std::vector<uint8_t>(again.begin(), again.end()));

    TypeTree tree;
    BuildTypeTreeOfObject(source, tree, 0);
    EXPECT_EQ(std::string(tree.m_TypeName.c_str()), "ParticleSystemRenderer");
    std::vector<std::string> names;
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        names.push_back(tree.Child(i).m_FieldName.c_str());
    // Only the last twelve names are pinned, so the base renderer may gain fields without touching
    // this list. The first mesh is stored as m_Mesh, without a number.
    const std::vector<std::string> tail = {"m_RenderMode",   "m_MaxParticleSize", "m_CameraVelocityScale",
                                           "m_VelocityScale", "m_LengthScale",     "m_SortingFudge",
                                           "m_NormalDirection", "m_SortMode",      "m_Mesh",
                                           "m_Mesh1",         "m_Mesh2",           "m_Mesh3"};
    // Having more names than the tail keeps names[1] and the iterator arithmetic below within the
    // vector.
    ASSERT_GT(names.size(), tail.size());
    EXPECT_EQ(names.front(), "m_GameObject");
    EXPECT_EQ(names[1], "m_Enabled") << "the renderer's fields come first";
    EXPECT_EQ(std::vector<std::string>(names.end() - long(tail.size()), names.end()), tail);
}

TEST_F(ParticleRendererComponentTest, ConsistencyClampsSizeAndNormalDirection) {
    ParticleEffect effect = Effect();
    struct Case {
        float maxSize, normal, wantMaxSize, wantNormal;
    };
    // The size is raised to 0 but not cut from above, so 2 stays 2. The normal direction is held
    // within 0 to 1: 1.7 becomes 1, -0.2 becomes 0 and 0.5 is kept.
    for (const Case& c : {Case{-1.0f, 1.7f, 0.0f, 1.0f}, Case{0.3f, -0.2f, 0.3f, 0.0f}, Case{2.0f, 0.5f, 2.0f, 0.5f}}) {
        effect.renderer->GetSettings().m_MaxParticleSize = c.maxSize;
        effect.renderer->GetSettings().m_NormalDirection = c.normal;
        // Writing to the settings does not clamp by itself, so the check is called by hand.
        effect.renderer->CheckConsistency();
        EXPECT_EQ(effect.renderer->GetSettings().m_MaxParticleSize, c.wantMaxSize) << c.maxSize;
        EXPECT_EQ(effect.renderer->GetSettings().m_NormalDirection, c.wantNormal) << c.normal;
    }
}

TEST_F(ParticleRendererComponentTest, SystemFindsItsRendererWhichEntersTheSceneOnlyWithASystem) {
    // The system adds its renderer when fitted; the new renderer has one empty material slot.
    GameObject* bare = MakeTestGameObject("fitted");
    m_Objects.push_back(bare);
    auto* system = AddTestComponent<ParticleSystem>(*bare);
    // The test adds only the system; this call is what creates the renderer found on the next
    // line.
    system->ResetToFit();
    auto* fitted = bare->QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(fitted, nullptr);
    ASSERT_EQ(fitted->GetMaterialCount(), 1);
    EXPECT_EQ(fitted->GetMaterial(0).GetInstanceID(), 0);
    // The link must return the component's own settings, not a copy, hence the comparison of
    // addresses.
    EXPECT_EQ(GetParticleRendererLink().findSettings(*bare), &fitted->GetSettings());

    // A renderer without a system stays out of the scene.
    GameObject* lonely = MakeTestGameObject("lonely");
    m_Objects.push_back(lonely);
    auto* alone = AddTestComponent<ParticleSystemRenderer>(*lonely);
    // The settings are found even though this renderer has no system and will not enter the scene.
    EXPECT_EQ(GetParticleRendererLink().findSettings(*lonely), &alone->GetSettings());
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(fitted->IsInScene());
    EXPECT_TRUE(fitted->HasContent());
    EXPECT_TRUE(GetParticleRendererLink().isInScene(*bare));
    EXPECT_FALSE(alone->IsInScene());
    // The renderer left out is not kept in the queue either, so it is not tried again on each
    // update.
    EXPECT_FALSE(alone->IsQueuedForUpdate());

    // Only the system empties the renderer's material when fitting: the renderer's own fitting keeps slot 0.
    Material* material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 1, 1, 1});
    m_Assets = {material};
    fitted->SetMaterial(material, 0);
    fitted->ResetToFit();
    EXPECT_EQ(fitted->GetMaterial(0).Get(), material);

    // Once it has had a system the renderer keeps its place in the scene; without one nothing queues it again.
    DestroyObjectImmediate(system);
    ASSERT_EQ(bare->QueryComponent<ParticleSystem>(), nullptr);
    // Forces one more update with the system gone, which must neither remove the renderer nor
    // leave it queued.
    fitted->SetNeedsUpdate(true);
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(fitted->HasContent());
    EXPECT_TRUE(fitted->IsInScene());
    EXPECT_FALSE(fitted->IsQueuedForUpdate());
}

TEST_F(ParticleRendererComponentTest, BoundsFromTheSystemArePlacedWithoutScale) {
    ParticleEffect effect = Effect();
    Transform& transform = *effect.gameObject->GetTransform();
    transform.SetPosition(Vector3f(5, 0, 0));
    // The scale must not reach the bounds: if it did, the extents below would be three times as
    // large and the centre would lie at z = -3.
    transform.SetLocalScale(Vector3f(3, 3, 3));
    // A quarter turn about y: local x becomes world -z.
    transform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f));
    // Empties the update queue first, so that the queued state checked below can only come from
    // the new bounds.
    Renderer::UpdateAllRenderers();
    // The local centre (1, 0, 0) turns into (0, 0, -1), and the position moves it to (5, 0, -1).
    // The extents (2, 1, 0.5) swap x and z under the quarter turn and become (0.5, 1, 2).
    GetParticleRendererLink().setLocalBounds(*effect.gameObject, Vector3f(1, 0, 0), Vector3f(2, 1, 0.5f));
    EXPECT_TRUE(effect.renderer->IsQueuedForUpdate()) << "new bounds queue the renderer's update";
    Renderer::UpdateAllRenderers();
    const AABB& world = effect.renderer->GetWorldAABB();
    EXPECT_NEAR(world.GetCenter().x, 5.0f, 1e-5f);
    EXPECT_NEAR(world.GetCenter().z, -1.0f, 1e-5f);
    EXPECT_NEAR(world.GetExtent().x, 0.5f, 1e-5f);
    EXPECT_NEAR(world.GetExtent().y, 1.0f, 1e-5f);
    EXPECT_NEAR(world.GetExtent().z, 2.0f, 1e-5f);
}

TEST_F(ParticleRendererComponentTest, VisibilityChangesCullAndResumeTheSystem) {
    GameObject::SetWorldPlaying(true);
    ParticleEffect effect = Effect();
    effect.system->m_Emission.rate = MinMaxCurve(50.0f);
    effect.system->Play();
    // Half a second at 50 a second gives about 25 particles, so the count of zero after culling
    // means something.
    effect.system->Simulate(0.5f, false);
    effect.system->Play();
    Renderer::UpdateAllRenderers();
    ASSERT_TRUE(effect.renderer->IsInScene());
    ASSERT_GT(effect.system->GetParticleCount(), 0u);

    // Makes the renderer visible first, so that the next call is a real change from visible to
    // invisible.
    effect.renderer->RendererBecameVisible();
    effect.renderer->RendererBecameInvisible();
    EXPECT_TRUE(effect.system->GetState().culled);
    // Culling drops the live particles; they are simulated again when the renderer returns to
    // view.
    EXPECT_EQ(effect.system->GetParticleCount(), 0u);
    effect.renderer->RendererBecameVisible();
    EXPECT_FALSE(effect.system->GetState().culled);
    EXPECT_GT(effect.system->GetParticleCount(), 0u) << "the simulation caught up on becoming visible";
}

TEST_F(ParticleRendererComponentTest, MeshCacheCompactsAndForgetsADeletedMesh) {
    ParticleEffect effect = Effect();
    Mesh* first = RenderContent::MakeCubeMesh(0.5f);
    Mesh* split = RenderContent::MakeSplitCubesMesh(2);
    Mesh* last = RenderContent::MakeCubeMesh(0.25f);
    // The first mesh is left out because the test deletes it itself; listing it would destroy it
    // twice.
    m_Assets = {split, last};
    // A reference into the live settings, so the later checks see the cache change without
    // fetching it again.
    ParticleRendererSettings& s = effect.renderer->GetSettings();
    s.m_Mesh[0] = PPtr<Mesh>();
    s.m_Mesh[1] = first;
    s.m_Mesh[2] = split; // two sub-meshes: never cached
    s.m_Mesh[3] = last;
    // Waking builds the cache from the four mesh fields. The empty field and the split mesh are
    // passed over, so fields 1 and 3 land in slots 0 and 1, and slot 2 stays unused.
    effect.renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(s.meshSlots[0].meshInstanceID, first->GetInstanceID());
    EXPECT_EQ(s.meshSlots[1].meshInstanceID, last->GetInstanceID());
    EXPECT_FALSE(s.meshSlots[2].used);

    // Nothing else is called before the checks: the deletion itself has to reach the cache. The
    // slots are not packed again, so the last mesh stays in slot 1 behind an empty slot 0.
    DestroySingleObject(first);
    EXPECT_FALSE(s.meshSlots[0].used) << "the deleted mesh's slot is emptied";
    EXPECT_TRUE(s.meshSlots[1].used) << "the other slot keeps its place";
    EXPECT_EQ(s.meshSlots[1].meshInstanceID, last->GetInstanceID());
}

} // namespace
