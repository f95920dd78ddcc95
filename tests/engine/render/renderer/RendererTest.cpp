// Renderer components without a device: scene membership through the update list, material slots and sub-set
// indices, the sort key, instanced materials, the mesh filter's hand-over, bounds (sub-set indices from files are
// clamped to the mesh), the scaled mesh copy and a destroyed mesh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/VertexData.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "tests/support/LogCapture.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/support/RenderContent.h"
#include "tests/engine/shaders/ShaderTestSupport.h"

namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tincture::InitializeGlobalProperties();
        m_Mesh = RenderContent::MakeCubeMesh();
        m_Material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 0, 0, 1});
    }
    void TearDown() override {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        Renderer::UpdateAllRenderers();
        DestroySingleObject(m_Material);
        DestroySingleObject(m_Mesh);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
    }
    MeshRenderer* MakeRenderer(const Vector3f& position = Vector3f(0, 0, 0)) {
        GameObject* gameObject = RenderContent::MakeMeshObject("Cube", m_Mesh, m_Material, position);
        m_Objects.push_back(gameObject);
        return gameObject->QueryComponent<MeshRenderer>();
    }

    Mesh* m_Mesh = nullptr;
    Material* m_Material = nullptr;
    std::vector<GameObject*> m_Objects;
};

// The scene settings' class clean-up destroys the renderer scene: a renderer still in it is told it has no handle,
// so that it neither names a node of the next scene nor logs an invalid handle when it goes.
TEST_F(RendererTest, DestroyingTheSceneLeavesItsRenderersWithoutAHandle) {
    MeshRenderer* first = MakeRenderer();
    MeshRenderer* second = MakeRenderer(Vector3f(2, 0, 0));
    Renderer::UpdateAllRenderers();
    ASSERT_TRUE(first->IsInScene());
    DestroyRendererScene();
    EXPECT_FALSE(first->IsInScene());
    EXPECT_FALSE(second->IsInScene());
    CreateRendererScene();
    MeshRenderer* third = MakeRenderer(Vector3f(4, 0, 0));
    Renderer::UpdateAllRenderers();
    ASSERT_EQ(third->GetSceneHandle(), 0);
    LogCapture log;
    DestroyObjectImmediate(first->GetGameObject());
    m_Objects.erase(m_Objects.begin());
    EXPECT_FALSE(log.Contains("Invalid SceneHandle"));
    EXPECT_EQ(GetRendererScene().GetNode(0).renderer, third) << "the new scene's node is untouched";
}

TEST_F(RendererTest, EnteringTheSceneWaitsForTheUpdateListLeavingIsImmediate) {
    MeshRenderer* renderer = MakeRenderer();
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_TRUE(renderer->IsQueuedForUpdate());
    Renderer::UpdateAllRenderers();
    ASSERT_TRUE(renderer->IsInScene());
    EXPECT_EQ(GetRendererScene().GetNode(renderer->GetSceneHandle()).renderer, renderer);

    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsInScene());
    renderer->SetEnabled(true);
    EXPECT_FALSE(renderer->IsInScene()) << "enabling only queues";
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(renderer->IsInScene());

    // Outside the scene, enabled and disabled again within one frame: still outside after the update.
    renderer->SetEnabled(false);
    renderer->SetEnabled(true);
    renderer->SetEnabled(false);
    Renderer::UpdateAllRenderers();
    EXPECT_FALSE(renderer->IsInScene());

    // Deactivating the game object takes the renderer out too.
    renderer->SetEnabled(true);
    Renderer::UpdateAllRenderers();
    renderer->GetGameObject()->Deactivate(kNormalDeactivate);
    EXPECT_FALSE(renderer->IsInScene());
}

TEST_F(RendererTest, ADestroyedRendererLeavesTheScene) {
    MeshRenderer* renderer = MakeRenderer();
    Renderer::UpdateAllRenderers();
    const int count = GetRendererScene().GetNodeCount();
    DestroyObjectImmediate(renderer);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), count - 1);
}

TEST_F(RendererTest, MaterialSlotsAndSubsetIndices) {
    MeshRenderer* renderer = MakeRenderer();
    // Growing with sub-set indices [5] keeps them and numbers the new slots.
    renderer->SetSubsetIndex(0, 5);
    renderer->SetMaterialCount(3);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{5, 1, 2}));
    renderer->ClearSubsetIndices();
    EXPECT_EQ(renderer->GetSubsetIndex(2), 2) << "an empty list maps a slot to itself";
    renderer->SetMaterialCount(4);
    EXPECT_TRUE(renderer->GetSubsetIndices().empty()) << "an empty list stays empty";
    renderer->SetMaterialCount(3);
    renderer->SetSubsetIndex(1, 7);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{0, 7, 2}));
    renderer->SetSubsetIndex(9, 1);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{0, 7, 2})) << "an index outside is ignored";

    // An instance for slot 4 of a one-slot renderer: slots 1-3 empty, slot 4 a copy of the default Diffuse material
    // (on the error shader here: no shader named "Diffuse" is listed).
    renderer->ClearSubsetIndices();
    renderer->SetMaterialCount(1);
    Material* instance = renderer->GetMaterialForWriting(4, true);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(renderer->GetMaterialCount(), 5);
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(renderer->GetMaterial(slot).Get(), nullptr) << slot;
    EXPECT_EQ(renderer->GetMaterial(4).Get(), instance);
    const std::string expected = std::string(Material::GetDefaultDiffuseMaterial()->GetName()) + " (Instance)";
    EXPECT_STREQ(instance->GetName(), expected.c_str());
    EXPECT_EQ(renderer->GetMaterialForWriting(4, true), instance) << "asked again, the same instance";
    EXPECT_NE(renderer->GetMaterialForWriting(0, true), m_Material);
    DestroySingleObject(renderer->GetMaterial(0).Get());
    DestroySingleObject(instance);
}

// The class's initialisation makes the hidden identity transform, and its clean-up destroys it.
TEST_F(RendererTest, TheClassOwnsTheSharedDefaultTransform) {
    const auto sharedObjects = [] {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(GameObject::kClassID, &objects, false);
        int count = 0;
        for (Object* object : objects)
            if (std::strcmp(object->GetName(), "SharedDefaultTransform") == 0 && object->GetHideFlags() == 13)
                ++count;
        return count;
    };
    Renderer::UpdateAllRenderers();
    Renderer::CleanupClass();
    EXPECT_EQ(sharedObjects(), 0);
    Renderer::InitializeClass();
    EXPECT_EQ(sharedObjects(), 1);
}

TEST_F(RendererTest, SortKeyPacksOrderAboveLayer) {
    MeshRenderer* renderer = MakeRenderer();
    renderer->SetSortingOrder(-1);
    EXPECT_EQ(renderer->GetSortKey(), 0xffff0000u);
    renderer->SetSortingOrder(3);
    EXPECT_EQ(renderer->GetSortKey(), 0x00030000u);
}

// Light probes are sampled at the anchor's world position while the anchor resolves, else where the caller says.
TEST_F(RendererTest, LightProbesAreSampledAtTheAnchorWhileItResolves) {
    MeshRenderer* renderer = MakeRenderer();
    GameObject* anchor = CreateGameObject("Anchor", {"Transform"});
    anchor->GetTransform()->SetPosition(Vector3f(3, 4, 5));
    const Vector3f fallback(-1, -2, -3);
    EXPECT_EQ(renderer->GetLightProbeInterpolationPosition(fallback), fallback) << "no anchor";
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*renderer, bytes, 0));
    // Outside a file a reference is its instance id and a zero word; the anchor's is followed by the layer id, the
    // 16-bit order and padding.
    const int32_t id = anchor->GetTransform()->GetInstanceID();
    std::memcpy(bytes.data() + bytes.size() - 16, &id, 4);
    ASSERT_TRUE(ReadObjectFromBuffer(*renderer, bytes, 0));
    EXPECT_EQ(renderer->GetLightProbeInterpolationPosition(fallback), Vector3f(3, 4, 5));
    DestroyObjectImmediate(anchor);
    EXPECT_EQ(renderer->GetLightProbeInterpolationPosition(fallback), fallback) << "the anchor is gone";
}

TEST_F(RendererTest, FilterHandsItsMeshToAnExactMeshRendererWhicheverComesFirst) {
    GameObject* filterFirst = CreateGameObject("FilterFirst", {"Transform", "MeshFilter"});
    m_Objects.push_back(filterFirst);
    filterFirst->QueryComponent<MeshFilter>()->SetSharedMesh(m_Mesh);
    AddComponentByName(*filterFirst, "MeshRenderer");
    EXPECT_EQ(filterFirst->QueryComponent<MeshRenderer>()->GetCachedMesh(), m_Mesh);

    GameObject* rendererFirst = CreateGameObject("RendererFirst", {"Transform", "MeshRenderer"});
    m_Objects.push_back(rendererFirst);
    AddComponentByName(*rendererFirst, "MeshFilter");
    rendererFirst->QueryComponent<MeshFilter>()->SetSharedMesh(m_Mesh);
    EXPECT_EQ(rendererFirst->QueryComponent<MeshRenderer>()->GetCachedMesh(), m_Mesh);
}

// A filter's own mesh: a copy of a mesh with vertex data on the CPU, else the filter's mesh (or a new empty one)
// taken over in place and named after the filter's object; asked again, the same mesh. It becomes the filter's
// mesh, and so the renderer's.
TEST_F(RendererTest, FilterInstantiatesItsOwnMeshOnce) {
    MeshRenderer* renderer = MakeRenderer();
    auto* filter = renderer->GetGameObject()->QueryComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    Mesh* copy = filter->GetInstantiatedMesh();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m_Mesh);
    EXPECT_EQ(std::string(copy->GetName()), std::string(m_Mesh->GetName()) + " Instance");
    EXPECT_EQ(copy->GetVertexCount(), m_Mesh->GetVertexCount());
    EXPECT_EQ(copy->GetOwnerInstanceID(), filter->GetInstanceID());
    EXPECT_EQ(m_Mesh->GetOwnerInstanceID(), 0) << "the shared mesh stays shared";
    EXPECT_EQ(filter->GetInstantiatedMesh(), copy);
    EXPECT_EQ(filter->GetSharedMesh().Get(), copy);
    EXPECT_EQ(renderer->GetSharedMesh().Get(), copy);

    GameObject* empty = CreateGameObject("Empty", {"Transform", "MeshFilter"});
    m_Objects.push_back(empty);
    auto* emptyFilter = empty->QueryComponent<MeshFilter>();
    Mesh* made = emptyFilter->GetInstantiatedMesh();
    ASSERT_NE(made, nullptr) << "a filter without a mesh gets a new one";
    EXPECT_STREQ(made->GetName(), "Empty");
    EXPECT_EQ(emptyFilter->GetInstantiatedMesh(), made);
    emptyFilter->SetInstantiatedMesh(nullptr);
    EXPECT_EQ(emptyFilter->GetSharedMesh().Get(), nullptr);
    DestroySingleObject(made);
    DestroySingleObject(copy);

    // Outside play the copy is still made, with the error that it leaks.
    {
        LogCapture log;
        GameObject::SetWorldPlaying(false);
        Mesh* editCopy = emptyFilter->GetInstantiatedMesh();
        GameObject::SetWorldPlaying(true);
        EXPECT_NE(editCopy, nullptr);
        EXPECT_TRUE(log.Contains("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak "
                                 "meshes. Please use MeshFilter.sharedMesh instead."));
        emptyFilter->SetInstantiatedMesh(nullptr);
        DestroySingleObject(editCopy);
    }
}

TEST_F(RendererTest, BoundsFollowTheTransformAndTheMesh) {
    MeshRenderer* renderer = MakeRenderer(Vector3f(3, 0, 0));
    Renderer::UpdateAllRenderers();
    EXPECT_EQ(renderer->GetWorldAABB().GetCenter(), Vector3f(3, 0, 0));
    EXPECT_EQ(renderer->GetWorldAABB().GetExtent(), Vector3f(0.5f, 0.5f, 0.5f));

    renderer->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 4, 0));
    GetRendererScene().UpdateDirtyBounds();
    EXPECT_EQ(GetRendererScene().GetBounds()[renderer->GetSceneHandle()].GetCenter(), Vector3f(0, 4, 0));

    m_Mesh->SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(2, 2, 2)));
    EXPECT_EQ(renderer->GetWorldAABB().GetExtent(), Vector3f(2, 2, 2)) << "the mesh told its renderer";
}

// Sub-set indices come from files: indices past the mesh's sub-meshes read the last one instead of past the list.
TEST_F(RendererTest, SubsetIndicesPastTheSubMeshesAreClampedForBounds) {
    Mesh* split = RenderContent::MakeSplitCubesMesh(3);
    MeshRenderer* renderer = MakeRenderer();
    renderer->SetSharedMesh(split);
    renderer->SetMaterialCount(2);
    renderer->SetSubsetIndex(0, 2);
    renderer->SetSubsetIndex(1, 0);
    AABB bounds = renderer->GetTransformInfo().localAABB;
    EXPECT_EQ(bounds.GetMin(), Vector3f(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(bounds.GetMax(), Vector3f(4.5f, 0.5f, 0.5f)) << "union of sub-meshes 2 and 0";

    renderer->SetSubsetIndex(0, 1000);
    renderer->SetSubsetIndex(1, 1000);
    bounds = renderer->GetTransformInfo().localAABB;
    EXPECT_EQ(bounds.GetCenter(), Vector3f(4, 0, 0)) << "both clamp to the last sub-mesh";

    // One slot keeps its sub-mesh's box exactly: a centre far smaller than its extents would not survive a
    // min/max round trip ((0.1 - 1e8) + (0.1 + 1e8)) / 2 = 0.
    const AABB thin(Vector3f(0.1f, 0, 0), Vector3f(1e8f, 1, 1));
    split->SetSubMeshBounds(1, thin);
    renderer->SetMaterialCount(1);
    renderer->SetSubsetIndex(0, 1);
    bounds = renderer->GetTransformInfo().localAABB;
    EXPECT_EQ(bounds.GetCenter(), thin.GetCenter());
    EXPECT_EQ(bounds.GetExtent(), thin.GetExtent());
    renderer->SetSharedMesh(PPtr<Mesh>());
    DestroySingleObject(split);
}

TEST_F(RendererTest, NonUniformScaleDrawsAScaledCopyRebuiltOnlyWhenTheScaleChanges) {
    MeshRenderer* renderer = MakeRenderer();
    Transform* transform = renderer->GetGameObject()->GetTransform();
    EXPECT_EQ(renderer->GetMeshForRendering(), m_Mesh);

    transform->SetLocalScale(Vector3f(1, 2, 1));
    Mesh* copy = renderer->GetMeshForRendering();
    ASSERT_NE(copy, m_Mesh);
    EXPECT_EQ(copy->GetMemoryLabel(), kMemDefault);
    copy->RecalculateBounds();
    EXPECT_EQ(copy->GetLocalAABB().GetExtent(), Vector3f(0.5f, 1.0f, 0.5f)) << "the copy's vertices carry the scale";
    const int32_t copyID = copy->GetInstanceID();

    transform->SetLocalScale(Vector3f(1, 2.000001f, 1));
    EXPECT_EQ(renderer->GetMeshForRendering(), copy) << "within the tolerance: reused";
    transform->SetLocalScale(Vector3f(1, 3, 1));
    renderer->GetMeshForRendering()->RecalculateBounds();
    EXPECT_EQ(renderer->GetScaledMeshCopy()->GetLocalAABB().GetExtent(), Vector3f(0.5f, 1.5f, 0.5f));
    EXPECT_EQ(renderer->GetScaledMeshCopy()->GetInstanceID(), copyID) << "rebuilt in place";
    transform->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(renderer->GetMeshForRendering(), m_Mesh);
    EXPECT_EQ(renderer->GetScaledMeshCopy(), nullptr);
    EXPECT_EQ(Object::IDToPointer(copyID), nullptr) << "the copy is destroyed";
}

TEST_F(RendererTest, ADestroyedMeshLeavesTheRendererWithNothingToDraw) {
    Mesh* doomed = RenderContent::MakeCubeMesh();
    MeshRenderer* renderer = MakeRenderer();
    renderer->SetSharedMesh(doomed);
    ASSERT_EQ(renderer->GetMeshForRendering(), doomed);
    DestroySingleObject(doomed);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->GetMeshForRendering(), nullptr);
    EXPECT_EQ(renderer->GetTransformInfo().localAABB.GetExtent(), Vector3f(0, 0, 0));
}

} // namespace

namespace {

// Keeps every property block handed to the device.
class PropertyBlockRecordingDevice : public GfxNullDevice {
public:
    void SetMaterialProperties(const MaterialPropertyBlock& properties) override {
        blocks.push_back(properties);
        handed.push_back(&properties);
        GfxNullDevice::SetMaterialProperties(properties);
    }
    std::vector<MaterialPropertyBlock> blocks;
    // The block objects themselves: a renderer hands its own, with no copy per draw.
    std::vector<const MaterialPropertyBlock*> handed;
};

} // namespace

TEST_F(RendererTest, PerRendererValuesReachTheDeviceAndNeverTheSharedMaterial) {
    auto* device = new PropertyBlockRecordingDevice();
    SetGfxDevice(device);
    const int32_t colorID = Tincture::PropertyNameRegistry::Init("_Color");
    const int32_t unusedID = Tincture::PropertyNameRegistry::Init("_NotInTheShader");
    MeshRenderer* first = MakeRenderer();
    MeshRenderer* second = MakeRenderer(Vector3f(2, 0, 0));
    const float green[4] = {0, 1, 0, 1};
    first->GetOrCreatePropertyBlock().AddPropertyVector(colorID, green);
    first->GetOrCreatePropertyBlock().AddPropertyFloat(unusedID, 3.0f);

    first->ApplyCustomProperties(*m_Material, m_Material->GetShader(), 0);
    const ColorValue shared = m_Material->GetColor(colorID);
    EXPECT_EQ(shared.r, 1.0f) << "the shared material took a per-renderer value";
    EXPECT_EQ(shared.g, 0.0f);
    ASSERT_EQ(device->blocks.size(), 1u);
    ASSERT_EQ(device->blocks[0].GetProperties().size(), 1u) << "only values the sub-shader uses";
    EXPECT_EQ(device->blocks[0].GetProperties()[0].nameID, colorID);
    EXPECT_EQ(std::vector<float>(device->blocks[0].GetValues().begin(), device->blocks[0].GetValues().end()),
              std::vector<float>(green, green + 4));

    second->ApplyCustomProperties(*m_Material, m_Material->GetShader(), 0); // no block: nothing
    EXPECT_EQ(device->blocks.size(), 1u);

    // A one-frame mesh (Graphics.DrawMesh) hands its whole block, matrices included, to every pass it draws.
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    MaterialPropertyBlock block;
    block.AddPropertyMatrix(Tincture::PropertyNameRegistry::Init("_Skew"), matrix);
    MeshIntermediateRenderer oneFrame(Matrix4x4f(), m_Mesh, AABB(), m_Material->GetInstanceID(), 0, false,
                                      false, 0);
    oneFrame.SetPropertyBlock(block);
    VertexChannelBindings channels;
    oneFrame.Render(0, channels);
    oneFrame.Render(0, channels);
    ASSERT_EQ(device->blocks.size(), 3u);
    ASSERT_EQ(device->blocks[2].GetProperties().size(), 1u);
    EXPECT_EQ(device->blocks[2].GetProperties()[0].rows, 4);
    EXPECT_EQ(std::vector<float>(device->blocks[2].GetValues().begin(), device->blocks[2].GetValues().end()),
              std::vector<float>(matrix, matrix + 16));
    EXPECT_EQ(device->handed[2], oneFrame.GetCustomProperties()) << "the renderer's own block, not a copy";

    // A mesh renderer's draw hands its block itself too.
    first->Render(0, channels);
    ASSERT_EQ(device->handed.size(), 4u);
    EXPECT_EQ(device->handed[3], first->GetCustomProperties());
    DestroyGfxDevice();
}

// In a linear colour space a block's colour is stored linear when it is added; the device gets those values as they
// are (a second conversion would darken them), and the renderer's own draw hands the same.
TEST_F(RendererTest, PerRendererColoursReachTheDeviceConvertedOnce) {
    auto* device = new PropertyBlockRecordingDevice();
    SetGfxDevice(device);
    ScopedColorSpace linear(true);
    const int32_t colorID = Tincture::PropertyNameRegistry::Init("_Color");
    MeshRenderer* renderer = MakeRenderer();
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
    renderer->GetOrCreatePropertyBlock().AddPropertyColor(colorID, grey);
    const float stored = renderer->GetCustomProperties()->FindVector(colorID)[0];
    ASSERT_NEAR(stored, 0.214f, 1e-3f) << "stored linear";
    renderer->ApplyCustomProperties(*m_Material, m_Material->GetShader(), 0);
    VertexChannelBindings channels;
    renderer->Render(0, channels);
    ASSERT_EQ(device->blocks.size(), 2u);
    for (const MaterialPropertyBlock& block : device->blocks)
        EXPECT_FLOAT_EQ(block.FindVector(colorID)[0], stored);
    DestroyGfxDevice();
}

namespace {

// A drawn mesh is placed on a layer culling can shift by (40 and -1 go to 0), draws a sub-mesh it has (one past the
// mesh draws sub-mesh 0), carries the normalisation of its matrix's scale and counts as visible from the start.
TEST_F(RendererTest, DrawnMeshesClampLayerAndSubMeshAndKeepTheirScale) {
    m_Mesh->SetSubMeshCount(2, false);
    Matrix4x4f doubled;
    doubled.SetScale(Vector3f(2, 2, 2));
    Matrix4x4f stretched;
    stretched.SetScale(Vector3f(1, 3, 1));
    const struct {
        int layer, subMesh;
        const Matrix4x4f* matrix;
        int expectedLayer, expectedSubMesh;
        float invScale;
        int transformType;
    } cases[] = {
        {40, 5, &doubled, 0, 0, 0.5f, kUniformScale}, {7, 1, &doubled, 7, 1, 0.5f, kUniformScale},
        {-1, -1, &stretched, 0, 0, 1.0f, kNonUniformScale}, {31, 2, &stretched, 31, 0, 1.0f, kNonUniformScale},
    };
    IntermediateRenderers& list = GetSceneIntermediateRenderers();
    for (const auto& c : cases) {
        MeshIntermediateRenderer* drawn = DrawMeshWithMatrix(*c.matrix, m_Mesh, PPtr<Material>(m_Material), c.layer,
                                                             false, false, c.subMesh, nullptr);
        EXPECT_EQ(drawn->GetLayer(), c.expectedLayer) << c.layer;
        EXPECT_EQ(list.GetList().nodes[list.GetCount() - 1].layer, c.expectedLayer) << c.layer;
        EXPECT_EQ(drawn->GetSubsetIndex(0), c.expectedSubMesh) << c.subMesh;
        EXPECT_FLOAT_EQ(drawn->GetTransformInfo().invScale, c.invScale) << c.layer;
        EXPECT_EQ(int(drawn->GetTransformInfo().transformType), c.transformType) << c.layer;
        EXPECT_TRUE(drawn->IsVisibleInScene());
    }
    // Clearing from an index keeps the renderers before it.
    ASSERT_EQ(list.GetCount(), 4u);
    MeshIntermediateRenderer* first = static_cast<MeshIntermediateRenderer*>(list.GetList().nodes[0].renderer);
    list.Clear(1);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetList().nodes[0].renderer, first);
    EXPECT_EQ(list.GetList().count, 1);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);

    // With a distance sorting order and bounds of the caller's (the canvas UI's batches).
    const AABB bounds(Vector3f(1, 0, 0), Vector3f(2, 2, 2));
    MeshIntermediateRenderer* sorted = DrawMeshWithDistanceSortingOrder(
        doubled, m_Mesh, 7, bounds, PPtr<Material>(m_Material), 3, false, false, 1, nullptr);
    EXPECT_EQ(sorted->GetDistanceSortingOrder(), 7);
    EXPECT_EQ(sorted->GetTransformInfo().localAABB.GetCenter(), Vector3f(1, 0, 0));
    EXPECT_EQ(sorted->GetTransformInfo().worldAABB.GetCenter(), Vector3f(2, 0, 0));
    EXPECT_EQ(list.GetCount(), 1u);
    list.Clear();
}

// The two kinds of one-frame renderer come from their own fixed-size pools; a plain one has no distance order.
TEST_F(RendererTest, OneFrameRenderersComeFromTheirPools) {
    IntermediateRenderers& list = GetSceneIntermediateRenderers();
    MeshIntermediateRenderer* plain =
        DrawMeshWithMatrix(Matrix4x4f(), m_Mesh, PPtr<Material>(m_Material), 40, false, false, 0, nullptr);
    EXPECT_EQ(plain->GetLayer(), 0);
    EXPECT_EQ(plain->GetLayerMask(), 1u);
    EXPECT_EQ(dynamic_cast<MeshIntermediateRendererWithDistanceSortingOrder*>(plain), nullptr);
    EXPECT_EQ(GetMeshIntermediateRendererPool()->GetBubbleSize(), 65536);
    EXPECT_GT(GetMeshIntermediateRendererPool()->GetBubbleCount(), 0u);
    const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    MeshIntermediateRendererWithDistanceSortingOrder* sorted = DrawMeshWithDistanceSortingOrder(
        Matrix4x4f(), m_Mesh, 3, bounds, PPtr<Material>(m_Material), 5, false, false, 0, nullptr);
    EXPECT_EQ(sorted->GetLayerMask(), 1u << 5);
    EXPECT_GT(GetMeshIntermediateRendererWithDistanceSortingOrderPool()->GetBubbleCount(), 0u);
    list.Clear();
    // Freed blocks go back to the pool: the next renderer takes the last one freed.
    MeshIntermediateRenderer* again =
        DrawMeshWithMatrix(Matrix4x4f(), m_Mesh, PPtr<Material>(m_Material), 0, false, false, 0, nullptr);
    EXPECT_EQ(static_cast<void*>(again), static_cast<void*>(plain));
    list.Clear();
}

// The runtime's start-up makes the one-frame renderers' pools and its clean-up destroys them, except a pool whose
// renderers are still held (a renderer's destructor runs in its block): that one goes on serving them.
TEST_F(RendererTest, OneFrameRendererPoolsLiveBetweenTheRuntimesStartUpAndCleanUp) {
    const RuntimeInitCleanupRegistry& registry = RuntimeInitCleanupRegistry::GetGlobal();
    bool registered = false;
    for (int i = 0; i < registry.GetCount(); ++i)
        registered |= registry.GetEntry(i).initialize == &CreateIntermediateRendererPools &&
                      registry.GetEntry(i).cleanup == &DestroyIntermediateRendererPools;
    EXPECT_TRUE(registered);

    IntermediateRenderers& list = GetSceneIntermediateRenderers();
    list.Clear();
    DrawMeshWithMatrix(Matrix4x4f(), m_Mesh, PPtr<Material>(m_Material), 0, false, false, 0, nullptr);
    DestroyIntermediateRendererPools();
    EXPECT_NE(GetMeshIntermediateRendererPool(), nullptr) << "a renderer still holds a block";
    EXPECT_EQ(GetMeshIntermediateRendererWithDistanceSortingOrderPool(), nullptr);
    EXPECT_EQ(GetSpriteIntermediateRendererPool(), nullptr) << "nothing allocates from the sprite pool";
    list.Clear();
    DestroyIntermediateRendererPools();
    EXPECT_EQ(GetMeshIntermediateRendererPool(), nullptr);
    // After the clean-up a renderer is an ordinary allocation, freed as one even when the pools come back.
    DrawMeshWithMatrix(Matrix4x4f(), m_Mesh, PPtr<Material>(m_Material), 0, false, false, 0, nullptr);
    CreateIntermediateRendererPools();
    list.Clear();
    ASSERT_NE(GetMeshIntermediateRendererPool(), nullptr);
    EXPECT_EQ(GetMeshIntermediateRendererPool()->GetBubbleSize(), 65536);
    ASSERT_NE(GetSpriteIntermediateRendererPool(), nullptr) << "the start-up makes all three pools";
    EXPECT_EQ(GetSpriteIntermediateRendererPool()->GetBubbleSize(), 65536);
    EXPECT_EQ(GetSpriteIntermediateRendererPool()->GetBubbleCount(), 0u);
}

// A mesh renderer adds no fields: its stored form is the renderer's, under a root typed "Renderer".
TEST_F(RendererTest, MeshRendererIsStoredAsARenderer) {
    MeshRenderer* renderer = MakeRenderer();
    TypeTree tree;
    BuildTypeTreeOfObject(*renderer, tree, 0);
    EXPECT_STREQ(tree.m_TypeName.c_str(), "Renderer");
    ASSERT_GT(tree.ChildCount(), 0u);
    EXPECT_STREQ(tree.Child(0).m_FieldName.c_str(), "m_GameObject");
}

// The lightmap index is a byte: -1 is none (255), other values keep their low byte (-2 is the "indexed but not
// lightmapped" 254); 256 or more is refused.
TEST_F(RendererTest, LightmapIndexIsStoredAsAByte) {
    MeshRenderer* renderer = MakeRenderer();
    struct Case {
        int index, stored;
        bool error;
    };
    const Case cases[] = {{0, 0, false},   {253, 253, false}, {255, -1, false}, {-1, -1, false},
                          {-2, 254, false}, {256, -1, true},  {300, -1, true},  {-3, 253, false}};
    for (const Case& c : cases) {
        renderer->SetLightmapIndexInt(7);
        LogCapture log;
        renderer->SetLightmapIndexInt(c.index);
        EXPECT_EQ(renderer->GetLightmapIndexInt(), c.stored) << c.index;
        EXPECT_EQ(log.Contains("Lightmap index must be less than 256"), c.error) << c.index;
    }
    renderer->SetLightmapIndexInt(-2);
    EXPECT_TRUE(renderer->HasLightmapIndex());
    EXPECT_FALSE(renderer->IsLightmapped());
}

} // namespace
