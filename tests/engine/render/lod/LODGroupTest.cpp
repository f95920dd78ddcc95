// LOD groups: level selection by distance, bias, maximum level and cross-fade band; renderers claimed with their
// level bits in the scene records; a renderer listed by two groups; slots renumbered on removal; a disabled group
// leaves its renderers without level control; moves without scale keep the distances; the stored form.
#include "engine/render/lod/LODGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"

namespace {

LOD Level(float height, std::vector<Renderer*> renderers = {}) {
    LOD lod;
    lod.screenRelativeHeight = height;
    for (Renderer* renderer : renderers)
        lod.renderers.push_back(LODRenderer{PPtr<Renderer>(renderer)});
    return lod;
}

class LODGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tincture::InitializeGlobalProperties();
        m_Mesh = RenderContent::MakeCubeMesh();
        m_Material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 1, 1, 1});
    }
    void TearDown() override {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        Renderer::UpdateAllRenderers();
        DestroySingleObject(m_Material);
        DestroySingleObject(m_Mesh);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        GetLODGroupRegistry().SetMaximumLODLevel(0);
        GetLODGroupRegistry().SetLODBias(1.0f);
    }
    LODGroup* MakeGroup(const std::vector<LOD>& lods, const Vector3f& position = Vector3f(0, 0, 0)) {
        GameObject* gameObject = CreateGameObject("Group", {"Transform", "LODGroup"});
        m_Objects.push_back(gameObject);
        gameObject->GetTransform()->SetPosition(position);
        auto* group = gameObject->QueryComponent<LODGroup>();
        group->SetLODs(lods);
        group->AwakeFromLoad(kDefaultAwakeFromLoad);
        return group;
    }
    MeshRenderer* MakeRenderer(const char* name) {
        GameObject* gameObject = RenderContent::MakeMeshObject(name, m_Mesh, m_Material, Vector3f(0, 0, 0));
        m_Objects.push_back(gameObject);
        auto* renderer = gameObject->QueryComponent<MeshRenderer>();
        Renderer::UpdateAllRenderers();
        return renderer;
    }
    const SceneNode& Node(Renderer* renderer) { return GetRendererScene().GetNode(renderer->GetSceneHandle()); }
    // Mask and fade of one group for a perspective camera (60 degrees) at distance `d` along z.
    std::pair<int, float> Select(const LODGroup& group, float d, bool orthographic = false, float orthoSize = 5) {
        const LODGroupRegistry& registry = GetLODGroupRegistry();
        std::vector<uint8_t> masks(registry.GetSlotCount());
        std::vector<float> fades(registry.GetSlotCount());
        LODCameraParameters camera;
        camera.position = Vector3f(0, 0, -d);
        camera.isOrthographic = orthographic;
        camera.orthoSize = orthoSize;
        registry.SelectLevels(camera, masks.data(), fades.data());
        return {masks[size_t(group.GetRegistryIndex())], fades[size_t(group.GetRegistryIndex())]};
    }

    Mesh* m_Mesh = nullptr;
    Material* m_Material = nullptr;
    std::vector<GameObject*> m_Objects;
};

TEST_F(LODGroupTest, LevelsFollowTheDistance) {
    // Size 1; 60 degrees: relative distance = d × 2 tan(30°) ≈ 1.1547 d. Level distances 1.67, 3.33, 10.
    LODGroup* group = MakeGroup({Level(0.6f), Level(0.3f), Level(0.1f)});
    ASSERT_GT(group->GetRegistryIndex(), 0);
    struct Case {
        float distance;
        int mask;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{5, 4}, Case{10, 0}}) {
        const auto [mask, fade] = Select(*group, c.distance);
        EXPECT_EQ(mask, c.mask) << c.distance;
        EXPECT_EQ(fade, c.mask != 0 ? 1.0f : 0.0f) << c.distance;
    }
    // The maximum level skips the finer ones; the bias scales the distances.
    GetLODGroupRegistry().SetMaximumLODLevel(2);
    EXPECT_EQ(Select(*group, 1).first, 4);
    GetLODGroupRegistry().SetMaximumLODLevel(0);
    GetLODGroupRegistry().SetLODBias(2.0f);
    EXPECT_EQ(Select(*group, 2).first, 1) << "twice the bias keeps level 0 twice as far";
    GetLODGroupRegistry().SetLODBias(1.0f);
    // Orthographic: the view size (2 × 5 = 10) against the distances: past level 2's 10 nothing shows.
    EXPECT_EQ(Select(*group, 1, true, 1).first, 2);
    EXPECT_EQ(Select(*group, 1, true, 5).first, 0);
    // No levels: never drawn.
    LODGroup* empty = MakeGroup({});
    EXPECT_EQ(Select(*empty, 0.1f).first, 0);
}

TEST_F(LODGroupTest, TheTransitionBandCrossFades) {
    // Fade width = 1 / (0.6 - 0.1) - 1 / 0.6 = 1/3. At relative distance 1.5 level 0 ends 1/6 later: half way.
    LODGroup* group = MakeGroup({Level(0.6f), Level(0.3f)});
    group->SetScreenRelativeTransitionHeight(0.1f);
    group->SetLODs(group->GetLODs()); // registers again with the band
    const float d = 1.5f / 1.1547005f;
    const auto [mask, fade] = Select(*group, d);
    EXPECT_EQ(mask, 3);
    EXPECT_NEAR(fade, 0.5f, 1e-3f);
}

TEST_F(LODGroupTest, RenderersAreClaimedWithTheirLevels) {
    MeshRenderer* both = MakeRenderer("Both");
    MeshRenderer* last = MakeRenderer("Last");
    LODGroup* group = MakeGroup({Level(0.6f, {both}), Level(0.3f), Level(0.1f, {both, last})});
    EXPECT_EQ(both->GetLODGroup(), group);
    EXPECT_EQ(Node(both).lodGroupIndex, group->GetRegistryIndex());
    EXPECT_EQ(Node(both).lodIndexMask, 0b101);
    EXPECT_EQ(Node(last).lodIndexMask, 0b100);

    // A second group listing a claimed renderer: warned, the first keeps it.
    {
        LogCapture log;
        MakeGroup({Level(0.5f, {last})});
        EXPECT_TRUE(log.Contains("Renderer 'Last' is registered with more than one LODGroup ('Group' and 'Group')."));
    }
    EXPECT_EQ(last->GetLODGroup(), group);

    // Culling uses the pass's masks: at distance 1 level 0 shows "Both" only.
    SceneCullingParameters parameters;
    parameters.cullingMask = ~0u;
    parameters.layerCull = kLayerCullNone;
    std::vector<uint8_t> masks(GetLODGroupRegistry().GetSlotCount());
    std::vector<float> fades(masks.size());
    LODCameraParameters camera;
    camera.position = Vector3f(0, 0, -1);
    GetLODGroupRegistry().SelectLevels(camera, masks.data(), fades.data());
    parameters.lodMasks = masks.data();
    parameters.lodGroupCount = int(masks.size());
    EXPECT_TRUE(IsNodeVisible(Node(both), AABB(), parameters));
    EXPECT_FALSE(IsNodeVisible(Node(last), AABB(), parameters));

    // Disabled: still claimed, but under no group control (index 0) and visible.
    group->SetEnabled(false);
    EXPECT_EQ(group->GetRegistryIndex(), 0);
    EXPECT_EQ(Node(last).lodGroupIndex, 0);
    EXPECT_TRUE(IsNodeVisible(Node(last), AABB(), parameters));
    // Unregistered: released.
    group->GetGameObject()->Deactivate(kNormalDeactivate);
    EXPECT_EQ(both->GetLODGroup(), nullptr);
    EXPECT_EQ(Node(both).lodIndexMask, 0);
}

TEST_F(LODGroupTest, RemovingASlotMovesTheLastOneIntoIt) {
    MeshRenderer* renderer = MakeRenderer("Moved");
    LODGroup* first = MakeGroup({Level(0.5f)});
    MakeGroup({Level(0.5f)});
    LODGroup* third = MakeGroup({Level(0.5f, {renderer})});
    const int32_t firstIndex = first->GetRegistryIndex();
    first->GetGameObject()->Deactivate(kNormalDeactivate);
    EXPECT_EQ(first->GetRegistryIndex(), -1);
    EXPECT_EQ(third->GetRegistryIndex(), firstIndex);
    EXPECT_EQ(Node(renderer).lodGroupIndex, firstIndex) << "the moved group's renderers are renumbered";
    // A destroyed renderer leaves its group.
    GameObject* owner = renderer->GetGameObject();
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), owner));
    DestroyObjectImmediate(owner);
    EXPECT_TRUE(third->GetClaimedRenderers().empty());
}

TEST_F(LODGroupTest, MovesWithoutScaleKeepTheDistances) {
    LODGroup* group = MakeGroup({Level(0.5f)});
    const size_t slot = size_t(group->GetRegistryIndex());
    group->GetGameObject()->GetTransform()->SetPosition(Vector3f(4, 0, 0));
    EXPECT_EQ(GetLODGroupRegistry().GetRecord(slot).worldReferencePoint, Vector3f(4, 0, 0));
    EXPECT_FLOAT_EQ(GetLODGroupRegistry().GetRecord(slot).distances[0], 2.0f);
    group->GetGameObject()->GetTransform()->SetLocalScale(Vector3f(1, 3, 1));
    EXPECT_FLOAT_EQ(GetLODGroupRegistry().GetRecord(slot).distances[0], 6.0f) << "the largest scale component";
}

TEST_F(LODGroupTest, StoredFormRoundTrips) {
    MeshRenderer* renderer = MakeRenderer("Stored");
    LODGroup* group = MakeGroup({Level(0.6f, {renderer}), Level(0.2f)});
    group->SetSize(2.5f);
    group->SetLocalReferencePoint(Vector3f(1, 2, 3));
    group->SetScreenRelativeTransitionHeight(0.05f);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*group, buffer, 0));
    GameObject* other = CreateGameObject("Copy", {"Transform", "LODGroup"});
    m_Objects.push_back(other);
    auto* copy = other->QueryComponent<LODGroup>();
    copy->GetGameObject()->Deactivate(kNormalDeactivate);
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_FLOAT_EQ(copy->GetSize(), 2.5f);
    EXPECT_EQ(copy->GetLocalReferencePoint(), Vector3f(1, 2, 3));
    EXPECT_FLOAT_EQ(copy->GetScreenRelativeTransitionHeight(), 0.05f);
    ASSERT_EQ(copy->GetLODs().size(), 2u);
    ASSERT_EQ(copy->GetLODs()[0].renderers.size(), 1u);
    EXPECT_EQ(copy->GetLODs()[0].renderers[0].renderer, PPtr<Renderer>(renderer));
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectToBuffer(*copy, again, 0));
    ASSERT_EQ(again.size(), buffer.size());
    EXPECT_EQ(std::memcmp(again.data(), buffer.data(), buffer.size()), 0);
}

} // namespace

namespace {

TEST_F(LODGroupTest, AGroupDestroyedWithoutDeactivationLeavesTheRegistry) {
    // Destruction without a deactivation first would otherwise leave its slot pointing at freed memory, and its
    // renderers' scene records holding a slot another group moves into.
    MeshRenderer* renderer = MakeRenderer("Claimed");
    auto* group = static_cast<LODGroup*>(
        Object::Produce(LODGroup::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    group->Reset();
    group->SetLODs({Level(0.5f, {renderer})});
    const size_t before = GetLODGroupRegistry().GetSlotCount();
    group->Register();
    ASSERT_EQ(GetLODGroupRegistry().GetSlotCount(), before + 1);
    ASSERT_EQ(Node(renderer).lodGroupIndex, group->GetRegistryIndex());
    LODGroup* other = MakeGroup({Level(0.5f)}); // takes the slot after it
    DestroySingleObject(group);
    EXPECT_EQ(GetLODGroupRegistry().GetSlotCount(), before + 1);
    EXPECT_EQ(GetLODGroupRegistry().GetRecord(size_t(other->GetRegistryIndex())).group, other);
    EXPECT_EQ(renderer->GetLODGroup(), nullptr);
    EXPECT_EQ(Node(renderer).lodGroupIndex, 0);
    EXPECT_EQ(Node(renderer).lodIndexMask, 0);
}

} // namespace

namespace {

// Engine clean-up frees the registry and the next start builds a fresh one: no group slot, LOD bias or maximum
// level of the last run survives.
TEST(LODGroupRegistryLifecycleTest, CleanUpForgetsSlotsBiasAndMaximumLevel) {
    LODGroupRegistry& before = GetLODGroupRegistry();
    before.SetLODBias(2.5f);
    before.SetMaximumLODLevel(3);
    DestroyLODGroupRegistry();
    CreateLODGroupRegistry();
    const LODGroupRegistry& fresh = GetLODGroupRegistry();
    EXPECT_EQ(fresh.GetSlotCount(), 1u);
    EXPECT_EQ(fresh.GetLODBias(), 1.0f);
    EXPECT_EQ(fresh.GetMaximumLODLevel(), 0);
}

} // namespace
