// Shadow set-up without pixels: split distances, map sizes, fade centre and light shadow data, the keyword rule,
// caster culling volumes, and the early refusals of the shadow-map pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/shaders/Material.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderKeywords.h"
#include "tests/support/LightingContent.h"
#include "tests/support/RenderContent.h"

namespace {

class ShadowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedCaps = GetDeviceCaps();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(CameraRect{0, 0, 100, 100});
        Tincture::InitializeGlobalProperties();
    }
    void TearDown() override {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GetDeviceCaps() = m_SavedCaps;
        SetRenderQuality(RenderQualityValues());
        g_ShaderKeywords.Clear();
    }
    Camera* MakeCamera() {
        Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
        m_Objects.push_back(camera->GetGameObject());
        return camera;
    }
    static bool On(const char* keyword) { return g_ShaderKeywords.IsEnabled(ShaderKeyword::Create(keyword)); }

    DeviceCaps m_SavedCaps;
    CameraRect m_SavedWindow;
    std::vector<GameObject*> m_Objects;
};

TEST_F(ShadowsTest, SplitDistancesForOneTwoAndFourCascades) {
    float d[5], f[5];
    CalculateShadowSplitDistances(1.0f, 31.0f, 4, d, f);
    EXPECT_FLOAT_EQ(f[1], 0.06666667f);
    EXPECT_FLOAT_EQ(f[2], 0.2f);
    EXPECT_FLOAT_EQ(f[3], 0.46666667f);
    EXPECT_FLOAT_EQ(d[1], 3.0f);
    EXPECT_FLOAT_EQ(d[4], 31.0f);
    CalculateShadowSplitDistances(1.0f, 31.0f, 2, d, f);
    EXPECT_FLOAT_EQ(f[1], 0.33333334f);
    EXPECT_FLOAT_EQ(d[2], 31.0f);
    CalculateShadowSplitDistances(1.0f, 31.0f, 1, d, f);
    EXPECT_FLOAT_EQ(d[0], 1.0f);
    EXPECT_FLOAT_EQ(d[1], 31.0f);
    EXPECT_FLOAT_EQ(f[1], 1.0f);
}

TEST_F(ShadowsTest, MapSizesFollowViewportResolutionAndMemory) {
    struct Case {
        int type;
        float rect;
        int shift;
        float memory;
        int expected;
    };
    const Case cases[] = {
        {1, 1.0f, 0, 256.0f, 2048},  // 1000 * 3.8 -> 4096, capped at 2048 below 480 MB
        {1, 1.0f, 0, 512.0f, 4096},  // ... and at 4096 from 480 MB
        {1, 1.0f, 3, 512.0f, 512},   // resolution 0 divides by 8
        {0, 0.25f, 0, 256.0f, 512},  // spot: 2 * 250 -> 512
        {0, 1.0f, 0, 256.0f, 1024},  // spot cap below 480 MB
        {2, 0.25f, 0, 256.0f, 256},  // point: 250 -> 256
        {2, 1.0f, 0, 512.0f, 1024},  // point cap from 480 MB
        {2, 0.001f, 0, 256.0f, 16},  // lower bound
        {3, 1.0f, 0, 256.0f, 128},   // other types
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculateShadowMapSize(c.type, 1000.0f, 600.0f, c.rect, c.rect, c.shift, c.memory, 8192, 8192),
                  c.expected)
            << c.type << " " << c.rect << " " << c.shift << " " << c.memory;
}

TEST_F(ShadowsTest, FadeCentreAndLightShadowData) {
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(90.0f);
    camera->SetFar(100.0f);
    RenderQualityValues quality;
    quality.shadowDistance = 20.0f;
    quality.shadowProjection = 1;
    SetRenderQuality(quality);
    Vector3f center;
    float radius = 1e15f;
    ASSERT_EQ(CalculateShadowFadeCenter(*camera, center, radius), 1);
    // k = 0.4 * (1 - 90/180) = 0.2: the centre 4 in front of the camera, radius 16.
    EXPECT_NEAR(center.z, 4.0f, 1e-4f);
    EXPECT_NEAR(radius, 16.0f, 1e-4f);

    Vector4f data, fade;
    CalculateLightShadowData(*camera, 0.75f, data, fade);
    const float s = 16.0f - 4.0f;
    EXPECT_FLOAT_EQ(data.x, 0.25f);
    EXPECT_FLOAT_EQ(data.y, 100.0f / 20.0f);
    EXPECT_NEAR(data.z, 1.0f / (16.0f - s), 1e-6f);
    EXPECT_NEAR(data.w, -s / (16.0f - s), 1e-5f);
    EXPECT_EQ(fade.w, 1.0f);

    // Stable fit slices up to depth d * f, where the far corner ray (1, 1, -1) of this 90 degree square view meets
    // the fade sphere: |d f (1, 1, -1) - (0, 0, -4)| = 16 gives f = (0.2 + sqrt(1.84)) / 3.
    {
        ShadowCullData cull;
        SetupShadowCullData(*camera, Vector3f(0, 0, 0), nullptr, 0, false, nullptr, cull);
        const float f = StableFitRangeFactor(cull);
        EXPECT_NEAR(f, (0.2f + std::sqrt(1.84f)) / 3.0f, 1e-4f);
        const float q = 20.0f * f;
        EXPECT_NEAR(std::sqrt(2.0f * q * q + (4.0f - q) * (4.0f - q)), 16.0f, 1e-3f);
    }

    quality.shadowProjection = 0;
    SetRenderQuality(quality);
    {
        ShadowCullData cull;
        SetupShadowCullData(*camera, Vector3f(0, 0, 0), nullptr, 0, false, nullptr, cull);
        EXPECT_EQ(StableFitRangeFactor(cull), 1.0f) << "close fit slices the distance itself";
    }
    radius = 7.0f;
    EXPECT_EQ(CalculateShadowFadeCenter(*camera, center, radius), 0);
    EXPECT_EQ(radius, 7.0f) << "close fit changes nothing";

    // A far clip below the quality distance limits the shadow distance.
    camera->SetFar(10.0f);
    ShadowCullData cull;
    SetupShadowCullData(*camera, Vector3f(0, 0, 0), nullptr, 0, false, nullptr, cull);
    EXPECT_FLOAT_EQ(cull.shadowDistance, 10.0f);
    EXPECT_NEAR(cull.viewDir.z, 1.0f, 1e-6f);
}

TEST_F(ShadowsTest, KeywordRule) {
    GetDeviceCaps().hasNativeShadowMap = true;
    RenderQualityValues quality;
    quality.shadowProjection = 1;
    SetRenderQuality(quality);

    SetShadowKeywords(kLightDirectional, kShadowSoft, false, false);
    EXPECT_TRUE(On("SHADOWS_DEPTH"));
    EXPECT_FALSE(On("SHADOWS_SOFT")) << "soft shadows not allowed";
    EXPECT_TRUE(On("SHADOWS_SPLIT_SPHERES"));
    EXPECT_TRUE(On("SHADOWS_NATIVE"));
    EXPECT_FALSE(On("SHADOWS_OFF"));

    SetShadowKeywords(kLightPoint, kShadowSoft, false, true);
    EXPECT_TRUE(On("SHADOWS_CUBE"));
    EXPECT_TRUE(On("SHADOWS_SOFT"));
    EXPECT_FALSE(On("SHADOWS_DEPTH"));
    EXPECT_FALSE(On("SHADOWS_NATIVE"));
    EXPECT_FALSE(On("SHADOWS_SPLIT_SPHERES"));

    quality.shadowProjection = 0;
    SetRenderQuality(quality);
    SetShadowKeywords(kLightDirectional, kShadowHard, true, true);
    EXPECT_TRUE(On("SHADOWS_SCREEN"));
    EXPECT_FALSE(On("SHADOWS_SPLIT_SPHERES")) << "close fit";
    EXPECT_TRUE(On("SHADOWS_NATIVE")) << "native maps without screen-space collection";

    // A device that keeps spot lights off native shadow maps gives them plain depth maps: the native variant
    // stays off for spots only.
    GetDeviceCaps().noNativeShadowMapsForSpots = true;
    SetShadowKeywords(kLightSpot, kShadowHard, false, true);
    EXPECT_TRUE(On("SHADOWS_DEPTH"));
    EXPECT_FALSE(On("SHADOWS_NATIVE")) << "spot drawn into a depth map";
    SetShadowKeywords(kLightDirectional, kShadowHard, false, true);
    EXPECT_TRUE(On("SHADOWS_NATIVE")) << "directional lights keep native maps";
    GetDeviceCaps().noNativeShadowMapsForSpots = false;

    SetNoShadowKeywords();
    EXPECT_TRUE(On("SHADOWS_OFF"));
    for (const char* k : {"SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES",
                          "SHADOWS_NATIVE"})
        EXPECT_FALSE(On(k)) << k;

    quality.shadows = 2;
    SetRenderQuality(quality);
    EXPECT_TRUE(AreSoftShadowsAllowed());
    RenderBuildFlags noSoft;
    noSoft.softShadows = false;
    SetRenderBuildFlags(noSoft);
    EXPECT_FALSE(AreSoftShadowsAllowed()) << "a build without soft shadows";
    SetRenderBuildFlags(RenderBuildFlags());
    GetDeviceCaps().noSoftShadows = true;
    EXPECT_FALSE(AreSoftShadowsAllowed()) << "a device that rules soft shadows out";
    GetDeviceCaps().noSoftShadows = false;
    quality.shadows = 1;
    SetRenderQuality(quality);
    EXPECT_FALSE(AreSoftShadowsAllowed());
    quality.shadows = 2;
    quality.shadowDistance = 0.0f;
    SetRenderQuality(quality);
    EXPECT_FALSE(AreSoftShadowsAllowed());
}

TEST_F(ShadowsTest, CasterVolumesForADirectionalAndAPointLight) {
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(90.0f);
    camera->SetNear(1.0f);
    camera->SetFar(20.0f);
    ShadowCullData cull;
    SetupShadowCullData(*camera, Vector3f(0, 0, 0), nullptr, 0, false, nullptr, cull);
    const bool noSkip[6] = {};

    // A light shining along the view: only planes whose normal points against the light are kept (the far plane);
    // its edges with the side planes become silhouette planes along the light, a prism reaching back to the light.
    ShadowCasterVolume volume;
    CalculateShadowCasterCullPlanes(cull.shadowCullPlanes, cull.clipToWorld, cull.cameraPosition, 1.0f, 1.0f,
                                    kLightDirectional, Vector3f(0, 0, 1), volume, noSkip);
    ASSERT_GE(volume.count, 1);
    // A caster between the light (behind the camera) and the view is inside the volume; one beyond the far plane
    // casts towards nothing the camera sees.
    const AABB behind(Vector3f(0, 0, -5), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB beyond(Vector3f(0, 0, 40), Vector3f(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(IntersectAABBPlanes(behind, volume.planes, volume.count));
    EXPECT_FALSE(IntersectAABBPlanes(beyond, volume.planes, volume.count));

    // A point light inside the frustum: every plane faces it; nothing is dropped and the volume is the frustum.
    CalculateShadowCasterCullPlanes(cull.shadowCullPlanes, cull.clipToWorld, cull.cameraPosition, 1.0f, 1.0f,
                                    kLightPoint, Vector3f(0, 0, 10), volume, noSkip);
    EXPECT_EQ(volume.count, 6);
    EXPECT_LE(volume.count, 10);
}

// Which renderers a light's caster collection keeps: a lightmapped renderer only when lightmapped casters are not
// excluded, and a material whose own shader is unusable only under a replacement without a tag, which draws it with
// the replacement's first sub-shader.
TEST_F(ShadowsTest, CasterCollectionExcludesLightmappedRenderersAndTaglessReplacementsIgnoreTheOwnShader) {
    Camera* camera = MakeCamera();
    Light* light = LightingContent::MakeLightObject("Sun", kLightDirectional, Vector3f(0, 0, 0));
    m_Objects.push_back(light->GetGameObject());
    Mesh* mesh = RenderContent::MakeCubeMesh();
    Material* shadowed = LightingContent::MakeMaterial(LightingContent::kShadowedDiffuseShader, ColorValue{1, 1, 1, 1});
    // A shader loaded on the loading thread has no parsed form until the main thread parses it.
    auto* bareShader = static_cast<::Shader*>(
        Object::Produce(::Shader::kClassID, 0, kMemShader, ObjectCreationMode::CreateOnLoadingThread));
    bareShader->AfterLoadOnLoadingThread();
    Material* bare = Material::CreateMaterial(bareShader, 0);
    ASSERT_EQ(bare->GetShader()->GetParsedForm(), nullptr);
    GameObject* lightmappedObject = RenderContent::MakeMeshObject("Lightmapped", mesh, shadowed, Vector3f(0, 0, 5));
    GameObject* bareObject = RenderContent::MakeMeshObject("Bare", mesh, bare, Vector3f(1.5f, 0, 5));
    m_Objects.push_back(lightmappedObject);
    m_Objects.push_back(bareObject);
    auto* lightmapped = lightmappedObject->QueryComponent<MeshRenderer>();
    lightmapped->SetLightmapIndexInt(0);
    BaseRenderer* bareRenderer = bareObject->QueryComponent<MeshRenderer>();
    Renderer::UpdateAllRenderers();
    CullResults results;
    camera->Cull(results);

    const auto collect = [&](Shader* replacement, bool excludeLightmapped) {
        ShadowCullData cull;
        SetupShadowCullData(*camera, Vector3f(0, 0, 0), replacement, 0, false, &results.sceneCullParameters, cull);
        IndexList lists[kRendererListCount];
        CullShadowCasters(*light, cull, excludeLightmapped, lists);
        std::vector<ShadowCasterInfo> casters;
        std::vector<ShadowCasterPart> parts;
        MinMaxAABB bounds;
        CollectShadowCasters(*light, cull, lists, bounds, casters, parts);
        std::vector<BaseRenderer*> renderers;
        for (const ShadowCasterInfo& caster : casters)
            renderers.push_back(caster.renderer);
        return renderers;
    };
    EXPECT_EQ(collect(nullptr, false), std::vector<BaseRenderer*>{lightmapped});
    EXPECT_TRUE(collect(nullptr, true).empty());
    const std::vector<BaseRenderer*> replaced = collect(shadowed->GetShader(), true);
    EXPECT_EQ(replaced, std::vector<BaseRenderer*>{bareRenderer});

    for (GameObject* gameObject : {lightmappedObject, bareObject})
        DestroyObjectImmediate(gameObject);
    m_Objects.resize(m_Objects.size() - 2);
    Renderer::UpdateAllRenderers();
    for (Object* object : std::initializer_list<Object*>{bare, bareShader, shadowed, mesh})
        DestroySingleObject(object);
}

// A spot light keeps a caster only when the renderer's own box, in its own space, meets the light's frustum: a
// diagonal stick just outside the frustum's right side, whose world box reaches into the frustum, casts nothing.
TEST_F(ShadowsTest, SpotCastersAreTestedByTheirOwnBoundsToo) {
    Camera* camera = MakeCamera();
    Light* spot = LightingContent::MakeLightObject("Spot", kLightSpot, Vector3f(0, 0, 0));
    m_Objects.push_back(spot->GetGameObject());
    spot->SetSpotAngle(20.0f);
    spot->SetRange(20.0f);
    Mesh* mesh = RenderContent::MakeCubeMesh();
    Material* material = LightingContent::MakeMaterial(LightingContent::kShadowedDiffuseShader, ColorValue{1, 1, 1, 1});
    GameObject* onAxis = RenderContent::MakeMeshObject("OnAxis", mesh, material, Vector3f(0, 0, 10));
    GameObject* stick = RenderContent::MakeMeshObject("Stick", mesh, material, Vector3f(4, 0, 10));
    stick->GetTransform()->SetLocalScale(Vector3f(7, 0.1f, 0.1f));
    stick->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), -0.78539816f));
    m_Objects.push_back(onAxis);
    m_Objects.push_back(stick);
    Renderer::UpdateAllRenderers();
    CullResults results;
    camera->Cull(results);
    ShadowCullData cull;
    SetupShadowCullData(*camera, Vector3f(0, 0, 0), nullptr, 0, false, &results.sceneCullParameters, cull);
    // The frustum's right side is x = tan(10 degrees) z: the stick's world box reaches over it, the stick does not.
    const float slope = std::tan(10.0f * 3.14159265f / 180.0f);
    const AABB& stickWorld = stick->QueryComponent<MeshRenderer>()->GetWorldAABB();
    ASSERT_LT(stickWorld.GetMin().x, slope * stickWorld.GetMax().z);

    IndexList lists[kRendererListCount];
    CullShadowCasters(*spot, cull, false, lists);
    std::vector<BaseRenderer*> kept;
    for (int list = 0; list < kRendererListCount; ++list) {
        const RendererList& renderers = results.sceneCullParameters.renderers[list];
        for (int i = 0; i < lists[list].size; ++i)
            kept.push_back(renderers.nodes[lists[list].indices[size_t(i)]].renderer);
    }
    EXPECT_EQ(kept, std::vector<BaseRenderer*>{onAxis->QueryComponent<MeshRenderer>()});

    for (GameObject* gameObject : {onAxis, stick})
        DestroyObjectImmediate(gameObject);
    m_Objects.resize(m_Objects.size() - 2);
    Renderer::UpdateAllRenderers();
    DestroySingleObject(material);
    DestroySingleObject(mesh);
}

// With stable fit a caster whose light-space circle misses every cascade's sphere keeps mask 0 and is never drawn;
// close fit with one cascade leaves every mask as it is.
TEST_F(ShadowsTest, StableFitCastersOutsideTheCascadeSphereGetNoCascade) {
    const AABB near(Vector3f(1, 1, 10), Vector3f(0.5f, 0.5f, 0.5f));
    // 2.5 from the centre in y, within radius + the extents' length (2.87); its depth does not matter.
    const AABB beside(Vector3f(0, 2.5f, 40), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB far(Vector3f(10, 0, 10), Vector3f(0.5f, 0.5f, 0.5f));
    ShadowCascadeInfo cascade;
    cascade.valid = true;
    cascade.sphereCenter = Vector3f(0, 0, 10);
    cascade.sphereRadius = 2.0f;
    ShadowCullData cull;
    const struct {
        int projection;
        std::vector<int> masks;
    } cases[] = {{1, {1, 1, 0}}, {0, {1, 1, 1}}};
    for (const auto& c : cases) {
        RenderQualityValues quality;
        quality.shadowProjection = c.projection;
        SetRenderQuality(quality);
        std::vector<ShadowCasterInfo> casters(3);
        casters[0].bounds = &near;
        casters[1].bounds = &beside;
        casters[2].bounds = &far;
        AssignCastersToCascades(casters, &cascade, 1, Quaternionf::identity(), Vector3f(0, 0, 1), cull);
        std::vector<int> masks;
        for (const ShadowCasterInfo& caster : casters)
            masks.push_back(caster.cascadeMask);
        EXPECT_EQ(masks, c.masks) << c.projection;
    }
}

// Stable fit's range factor reads the camera's own projection for its near and far: a custom projection a script
// set (here a much narrower one) does not change how far the cascades reach.
TEST_F(ShadowsTest, StableFitRangeFactorIgnoresACustomProjection) {
    RenderQualityValues quality;
    quality.shadowProjection = 1;
    SetRenderQuality(quality);
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(60.0f);
    ShadowCullData cull;
    SetupShadowCullData(*camera, Vector3f(0, 0, 0), nullptr, 0, false, nullptr, cull);
    const float own = StableFitRangeFactor(cull);
    Matrix4x4f narrow;
    narrow.SetPerspective(10.0f, 1.0f, camera->GetNear(), camera->GetFar());
    camera->SetProjectionMatrix(narrow);
    EXPECT_FLOAT_EQ(StableFitRangeFactor(cull), own);
    camera->ResetProjectionMatrix();
}

// Close fit's point set keeps the part of the view slice inside the receivers' box: a box wholly inside the slice (no
// face of the slice reaches it) gives its own corners, one across the slice's side gives the overlap, one apart gives
// none. The points towards the light stay inside the box, so they never widen the fit.
TEST_F(ShadowsTest, CloseFitPointsAreTheSlicePartInsideTheReceivers) {
    // A slice that is the box (0..10)^3, corners in the frustum's order (near ring at z = 0, then far ring).
    const Vector3f slice[8] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                               {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}};
    const struct {
        Vector3f min, max;
        bool empty;
        Vector3f fitMin, fitMax;
    } cases[] = {
        {{4, 4, 4}, {6, 6, 6}, false, {4, 4, 4}, {6, 6, 6}},
        {{8, 2, 3}, {14, 5, 7}, false, {8, 2, 3}, {10, 5, 7}},
        {{12, 0, 0}, {14, 10, 10}, true, {}, {}},
    };
    for (const auto& c : cases) {
        MinMaxAABB box;
        box.Encapsulate(c.min);
        box.Encapsulate(c.max);
        std::vector<Vector3f> points;
        ClipFrustumToBoundsAndExtrude(slice, Vector3f(0, -1, 0), box, points);
        EXPECT_EQ(points.empty(), c.empty) << c.min.x;
        if (c.empty)
            continue;
        MinMaxAABB fit;
        for (const Vector3f& p : points)
            fit.Encapsulate(p);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(fit.m_Min[axis], c.fitMin[axis], 1e-4f) << c.min.x << " axis " << axis;
            EXPECT_NEAR(fit.m_Max[axis], c.fitMax[axis], 1e-4f) << c.min.x << " axis " << axis;
        }
    }
}

TEST_F(ShadowsTest, EmptyReceiversTakeNoTexture) {
    Light* light = LightingContent::MakeLightObject("Sun", kLightDirectional, Vector3f(0, 0, 0));
    m_Objects.push_back(light->GetGameObject());
    ActiveLight active;
    active.light = light;
    ShadowCullData cull;
    Matrix4x4f matrices[4];
    EXPECT_EQ(RenderShadowMap(cull, active, MinMaxAABB(), matrices), nullptr);
}

} // namespace
