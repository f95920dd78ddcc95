// Culling through the occlusion kit: the renderer scene's static nodes in the data's object order (holes where a
// renderer is missing or a user value is bad), camera and shadow-caster culling of the five lists, and the fall-back
// to plane culling when the query fails.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/OcclusionPortal.h"
#include "engine/render/renderer/RendererScene.h"
#include "platform/occlusion/OcclusionKit.h"

namespace {

class BoxRenderer : public BaseRenderer {
public:
    explicit BoxRenderer(const AABB& box = AABB(Vector3f(0, 0, 0), Vector3f(0.1f, 0.1f, 0.1f)))
        : BaseRenderer(kRendererIntermediate) {
        m_TransformDirty = m_BoundsDirty = false;
        m_TransformInfo.worldAABB = box;
    }
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    void RendererBecameVisible() override { ++becameVisible; }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    int becameVisible = 0;
};

OcclusionBox KitBox(float x, float y, float z, float half = 0.1f) {
    return OcclusionBox{{x - half, y - half, z - half}, {x + half, y + half, z + half}};
}

struct OwnedData {
    OcclusionDataSet* data = nullptr;
    OwnedData(const std::vector<int32_t>& users, const std::vector<OcclusionBox>& boxes,
              const std::vector<int32_t>& portalUsers = {}) {
        const std::vector<OcclusionBox> portalBoxes(portalUsers.size(), KitBox(0, 0, 0));
        const std::vector<uint8_t> bytes = OcclusionWriteDataSet(users.data(), boxes.data(), int(users.size()),
                                                                 portalUsers.data(), portalBoxes.data(),
                                                                 int(portalUsers.size()));
        EXPECT_EQ(OcclusionLoadDataSet(bytes.data(), bytes.size(), &data), kOcclusionLoaded);
    }
    ~OwnedData() { OcclusionFreeDataSet(data); }
};

// Parameters that see the cube from -1 to 1 (identity world-to-clip), with the scene's lists 0 and 1.
SceneCullingParameters UnitViewParameters(const RendererScene& scene) {
    SceneCullingParameters parameters;
    ExtractProjectionPlanes(Matrix4x4f(), parameters.cullingPlanes);
    parameters.cullingPlaneCount = 6;
    parameters.worldToClipMatrix = Matrix4x4f();
    const int statics = scene.GetStaticCount();
    parameters.renderers[kStaticRenderers] = RendererList{scene.GetBounds(), scene.GetNodes(), statics};
    parameters.renderers[kDynamicRenderers] =
        RendererList{scene.GetBounds() + statics, scene.GetNodes() + statics, scene.GetNodeCount() - statics};
    parameters.occlusionData = scene.GetOcclusionData();
    parameters.occlusionQuery = scene.GetOcclusionQuery();
    parameters.useOcclusionCulling = parameters.useShadowCasterOcclusion = true;
    return parameters;
}

std::vector<int> Visible(const IndexList& list) {
    return std::vector<int>(list.indices.begin(), list.indices.begin() + list.size);
}

TEST(OcclusionSceneSetup, StaticNodesFollowTheObjectOrderWithHolesForMissingRenderers) {
    // Ten objects; object i names user value 9 - i. User value 2 (object 7) has no renderer.
    std::vector<BoxRenderer> renderers(12);
    RendererScene scene;
    for (BoxRenderer& renderer : renderers)
        scene.AddRenderer(renderer);
    OcclusionSetup setup;
    setup.objects.resize(10);
    for (int v = 0; v < 10; ++v)
        if (v != 2)
            setup.objects[size_t(v)] = OcclusionObjectRef{&renderers[size_t(v)], v};
    std::vector<int32_t> users;
    for (int i = 0; i < 10; ++i)
        users.push_back(9 - i);
    OwnedData data(users, std::vector<OcclusionBox>(10, KitBox(0, 0, 0)));
    setup.data = data.data;
    scene.RebuildOcclusion(setup);

    ASSERT_EQ(scene.GetStaticCount(), 10);
    ASSERT_EQ(scene.GetNodeCount(), 13) << "twelve renderers and one hole";
    EXPECT_EQ(scene.GetOcclusionDataExtra(), 0);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scene.GetNodes()[i].occlusionIndex, i);
        EXPECT_EQ(scene.GetNodes()[i].renderer, i == 7 ? nullptr : &renderers[size_t(9 - i)]);
    }
    for (int i = 10; i < 13; ++i)
        EXPECT_EQ(scene.GetNodes()[i].occlusionIndex, -1);

    // A static removal leaves a hole; dynamic ones still move the last node.
    EXPECT_EQ(scene.RemoveRenderer(3), &renderers[6]);
    EXPECT_EQ(scene.GetNodeCount(), 13);
    EXPECT_EQ(scene.GetNodes()[3].renderer, nullptr);
    EXPECT_EQ(scene.GetNodes()[3].occlusionIndex, 3);

    // Clearing forgets the data and drops the holes.
    scene.ClearOcclusion();
    EXPECT_EQ(scene.GetStaticCount(), 0);
    EXPECT_EQ(scene.GetOcclusionData(), nullptr);
    EXPECT_EQ(scene.GetNodeCount(), 11);
    for (int i = 0; i < scene.GetNodeCount(); ++i) {
        EXPECT_NE(scene.GetNodes()[i].renderer, nullptr);
        EXPECT_EQ(scene.GetNodes()[i].occlusionIndex, -1);
    }
}

TEST(OcclusionSceneSetup, BadUserValuesBecomeHolesAndPortalGatesAreSet) {
    BoxRenderer a, b;
    RendererScene scene;
    const int ha = scene.AddRenderer(a), hb = scene.AddRenderer(b);
    OcclusionSetup setup;
    setup.objects = {{&a, ha}, {&b, hb}, {&b, 7}};
    // -5 and 99 are out of range, the second 0 names a renderer object 0 took, 2 a handle past the nodes.
    OwnedData data({0, -5, 99, 0, 2, 1}, std::vector<OcclusionBox>(6, KitBox(0, 0, 0)), {3, 4, 5, 50});
    setup.data = data.data;
    // Portal user values 3, 4, 5: a portal without a game object (open), no portal, the same portal again (its
    // index is the last portal that names it); 50 is out of range.
    auto* portal = static_cast<OcclusionPortal*>(
        Object::Produce(OcclusionPortal::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    setup.portals = {portal, nullptr, portal};
    scene.RebuildOcclusion(setup);
    EXPECT_EQ(portal->GetPortalIndex(), 2);
    DestroySingleObject(portal);
    ASSERT_EQ(scene.GetStaticCount(), 6);
    const BaseRenderer* expected[] = {&a, nullptr, nullptr, nullptr, nullptr, &b};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(scene.GetNodes()[i].renderer, expected[i]) << i;
    EXPECT_EQ(scene.GetNodeCount(), 6);
    EXPECT_EQ(scene.GetGateStates(), (std::vector<uint8_t>{1, 0, 1, 0}));
}

TEST(OcclusionCulling, CameraListsComeFromTheQueryAndItsView) {
    BoxRenderer inside, outside, dynamicInside, dynamicOutside(AABB(Vector3f(4, 0, 0), Vector3f(0.1f, 0.1f, 0.1f)));
    RendererScene scene;
    const int hi = scene.AddRenderer(inside), ho = scene.AddRenderer(outside);
    scene.AddRenderer(dynamicInside);
    scene.AddRenderer(dynamicOutside);
    OcclusionSetup setup;
    setup.objects = {{&inside, hi}, {&outside, ho}};
    // The kit judges static objects by the data's boxes: object 1 is out of view there.
    OwnedData data({0, 1}, {KitBox(0, 0, 0), KitBox(0, 3, 0)});
    setup.data = data.data;
    scene.RebuildOcclusion(setup);

    SceneCullingParameters parameters = UnitViewParameters(scene);
    OcclusionBuffer buffer;
    parameters.occlusionBuffer = &buffer;
    IndexList lists[kRendererListCount];
    CullRendererListsWithOcclusion(parameters, lists);
    EXPECT_TRUE(parameters.useOcclusionCulling);
    EXPECT_EQ(Visible(lists[kStaticRenderers]), std::vector<int>{0});
    EXPECT_EQ(Visible(lists[kDynamicRenderers]), std::vector<int>{0});
    EXPECT_TRUE(buffer.hasView) << "light culling reads the view the query left";

    // Both static nodes count as seen; the first camera that sees one tells it.
    scene.UpdateVisibility(Visible(lists[kStaticRenderers]).data(), 1, nullptr, 0);
    EXPECT_EQ(inside.becameVisible, 1);
    EXPECT_EQ(outside.becameVisible, 0);

    // A scene out of step with its data fails the query: both flags are cleared and the planes decide.
    parameters.renderers[kStaticRenderers].count = 1;
    IndexList planeLists[kRendererListCount];
    CullRendererListsWithOcclusion(parameters, lists);
    CullRendererLists(parameters, planeLists);
    EXPECT_FALSE(parameters.useOcclusionCulling);
    EXPECT_FALSE(parameters.useShadowCasterOcclusion);
    for (int list = 0; list < kRendererListCount; ++list)
        EXPECT_EQ(Visible(lists[list]), Visible(planeLists[list])) << list;
}

TEST(OcclusionCulling, ShadowCastersReturnToTheirListsAndPassTheFilter) {
    // The light shines downwards: casters above the view fall into it.
    BoxRenderer above(AABB(Vector3f(0, 5, 0), Vector3f(0.1f, 0.1f, 0.1f)));
    BoxRenderer below(AABB(Vector3f(0, -5, 0), Vector3f(0.1f, 0.1f, 0.1f)));
    BoxRenderer aside(AABB(Vector3f(5, 5, 0), Vector3f(0.1f, 0.1f, 0.1f)));
    RendererScene scene;
    scene.AddRenderer(above);
    scene.AddRenderer(below);
    const int staticHandle = scene.AddRenderer(aside);
    OcclusionSetup setup;
    setup.objects = {{&aside, staticHandle}};
    OwnedData data({0}, {KitBox(0, 5, 0)});
    setup.data = data.data;
    scene.RebuildOcclusion(setup);
    ASSERT_EQ(scene.GetNodes()[0].renderer, &aside);

    SceneCullingParameters parameters = UnitViewParameters(scene);
    // Camera-own intermediate list: one box above the view, one excluded from every result.
    const AABB cameraBounds[] = {AABB(Vector3f(0, 3, 0), Vector3f(0.1f, 0.1f, 0.1f)),
                                 AABB(Vector3f(0, 3, 0), Vector3f(0.1f, 0.1f, 0.1f))};
    SceneNode cameraNodes[2];
    cameraNodes[0].renderer = cameraNodes[1].renderer = &above;
    cameraNodes[1].disabled = 1;
    parameters.renderers[kCameraIntermediateRenderers] = RendererList{cameraBounds, cameraNodes, 2};
    parameters.occlusionLightDir = Vector3f(0, 1, 0);
    IndexList lists[kRendererListCount];
    CullShadowCastersWithOcclusion(parameters, lists);
    EXPECT_EQ(Visible(lists[kStaticRenderers]), std::vector<int>{0}) << "the data's box sits above the view";
    const std::vector<int> dynamicCasters = Visible(lists[kDynamicRenderers]);
    ASSERT_EQ(dynamicCasters.size(), 1u);
    EXPECT_EQ(scene.GetNodes()[scene.GetStaticCount() + dynamicCasters[0]].renderer, &above);
    EXPECT_EQ(Visible(lists[kSceneIntermediateRenderers]), std::vector<int>{});
    EXPECT_EQ(Visible(lists[kCameraIntermediateRenderers]), std::vector<int>{0});

    // Asked again with its lists already sized, a small scene's query works on the stack alone.
    const uint64_t before = GetThreadHeapAllocationCount();
    CullShadowCastersWithOcclusion(parameters, lists);
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);
    EXPECT_EQ(Visible(lists[kCameraIntermediateRenderers]), std::vector<int>{0});
}

} // namespace

// Through a camera: the scene's settings carry the data, the scene rebuilds at the next camera, and the camera's
// cull takes its static renderers from the kit.
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/SceneSettings.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "tests/support/RenderContent.h"

namespace {

TEST(OcclusionCulling, ACameraCullsStaticRenderersThroughTheSceneData) {
    const CameraRect savedWindow = GetRenderManager().GetWindowRect();
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 100, 100});
    Tincture::InitializeGlobalProperties();
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
    Mesh* mesh = RenderContent::MakeCubeMesh();
    Material* material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 1, 1, 1});
    // Three cubes in view: two static ones (the data puts the second far above the view) and a dynamic one.
    std::vector<GameObject*> objects = {camera->GetGameObject()};
    MeshRenderer* cubes[3];
    for (int i = 0; i < 3; ++i) {
        objects.push_back(RenderContent::MakeMeshObject("Cube", mesh, material, Vector3f(float(i) - 1.0f, 0, 5)));
        cubes[i] = objects.back()->QueryComponent<MeshRenderer>();
    }
    Renderer::UpdateAllRenderers();

    auto* settings = static_cast<SceneSettings*>(
        Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const int32_t users[] = {1, 0};
    const OcclusionBox boxes[] = {KitBox(-1, 0, 5, 0.5f), KitBox(0, 500, 5, 0.5f)};
    ASSERT_TRUE(settings->SetOcclusionBytes(OcclusionWriteDataSet(users, boxes, 2, nullptr, nullptr, 0)));
    settings->GetObjects() = {PPtr<Renderer>(cubes[1]), PPtr<Renderer>(cubes[0])};
    SetManagerPtrInContext(kSceneSettingsSlot, settings);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    RendererScene& scene = GetRendererScene();
    scene.BeginCameraRender();
    ASSERT_EQ(scene.GetStaticCount(), 2);
    EXPECT_EQ(cubes[0]->GetSceneHandle(), 0);
    EXPECT_EQ(cubes[1]->GetSceneHandle(), 1);

    auto drawn = [&](bool occlusion) {
        camera->SetOcclusionCulling(occlusion);
        CullResults results;
        camera->Cull(results);
        std::vector<BaseRenderer*> renderers;
        for (const RenderNode& node : results.renderNodes)
            renderers.push_back(node.renderer);
        return renderers;
    };
    EXPECT_EQ(drawn(true), (std::vector<BaseRenderer*>{cubes[0], cubes[2]}));
    EXPECT_EQ(drawn(false), (std::vector<BaseRenderer*>{cubes[0], cubes[1], cubes[2]}))
        << "without occlusion culling the planes decide";

    SetManagerPtrInContext(kSceneSettingsSlot, nullptr);
    DestroySingleObject(settings);
    EXPECT_EQ(scene.GetStaticCount(), 0);
    for (GameObject* object : objects)
        DestroyObjectImmediate(object);
    Renderer::UpdateAllRenderers();
    DestroySingleObject(mesh);
    DestroySingleObject(material);
    ::Shader::CleanupClass();
    Tincture::CleanupGlobalProperties();
    GetRenderManager().SetWindowRect(savedWindow);
}

} // namespace

namespace {

// The set-up keeps the value the settings hold with the data until it is cleared.
TEST(OcclusionSceneSetup, TheDatasCompanionValueIsKeptWithTheSetUp) {
    RendererScene scene;
    BoxRenderer renderer;
    scene.AddRenderer(renderer);
    OcclusionSetup setup;
    setup.objects = {OcclusionObjectRef{&renderer, 0}};
    OwnedData data(std::vector<int32_t>{0}, std::vector<OcclusionBox>(1, KitBox(0, 0, 0)));
    setup.data = data.data;
    setup.dataExtra = 7;
    scene.RebuildOcclusion(setup);
    EXPECT_EQ(scene.GetOcclusionDataExtra(), 7);
    scene.ClearOcclusion();
    EXPECT_EQ(scene.GetOcclusionDataExtra(), 0);
}

} // namespace
