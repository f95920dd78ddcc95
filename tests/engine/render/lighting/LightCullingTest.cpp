// Light culling through a camera's cull, without pixels: which lights become active, in which groups and with which
// fade, the main directional light, screen rectangles, and the per-object lists.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/LightCulling.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/support/LightingContent.h"
#include "tests/support/RenderContent.h"

namespace {

// Runs complete camera culls on small scenes and reads the active lights, the per-object light
// lists and the shadow data from the results. The camera sits at the origin with a square 90
// degree view from 1 to 100, and the positions in the tests are worked out from that. MakeLight
// and MakeCube register what they create for TearDown. Cull writes into the one m_Results member,
// so a reference it returned shows the new data after the next Cull, and checks on the old data
// have to come first.
class LightCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedWindow = GetRenderManager().GetWindowRect();
        // Equal width and height make the horizontal angle 90 degrees too, which puts the side
        // planes at x = z and x = -z.
        GetRenderManager().SetWindowRect(CameraRect{0, 0, 100, 100});
        Tincture::InitializeGlobalProperties();
        m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
        m_Camera->SetFieldOfView(90.0f);
        m_Camera->SetNear(1.0f);
        m_Camera->SetFar(100.0f);
        m_Objects.push_back(m_Camera->GetGameObject());
    }
    void TearDown() override {
        // Objects are destroyed before the mesh and material they use, with a renderer update in
        // between to process the removals.
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        Renderer::UpdateAllRenderers();
        for (Object* asset : m_Assets)
            DestroySingleObject(asset);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        // Some tests change shadow settings in the global quality values; the defaults go back for
        // the next test.
        SetRenderQuality(RenderQualityValues());
    }
    Light* MakeLight(LightType type, const Vector3f& position, float range = 1.0f) {
        Light* light = LightingContent::MakeLightObject("Lamp", type, position);
        light->SetRange(range);
        m_Objects.push_back(light->GetGameObject());
        return light;
    }
    MeshRenderer* MakeCube(const Vector3f& position) {
        // The mesh and material are made on first use and shared by later cubes. The assignment to
        // m_Assets replaces the whole list, so other assets are added after the first cube.
        if (m_Mesh == nullptr) {
            m_Mesh = RenderContent::MakeCubeMesh();
            m_Material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 1, 1, 1});
            m_Assets = {m_Mesh, m_Material};
        }
        GameObject* cube = RenderContent::MakeMeshObject("Cube", m_Mesh, m_Material, position);
        m_Objects.push_back(cube);
        return cube->QueryComponent<MeshRenderer>();
    }
    const CullResults& Cull() {
        // Cubes created or moved since the last cull have to be brought up to date before the
        // camera looks for them.
        Renderer::UpdateAllRenderers();
        // Starts from empty results so that no light or node of the previous cull can satisfy a
        // check.
        m_Results = CullResults();
        m_Camera->Cull(m_Results);
        return m_Results;
    }

    CameraRect m_SavedWindow;
    Camera* m_Camera = nullptr;
    Mesh* m_Mesh = nullptr;
    Material* m_Material = nullptr;
    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
    CullResults m_Results;
};

TEST_F(LightCullingTest, NoLightsGiveEmptyListsAndEmptyRuns) {
    // The cube supplies a render node, so the test covers an object with an empty list and not
    // just an empty scene.
    MakeCube(Vector3f(0, 0, 5));
    const CullResults& results = Cull();
    EXPECT_TRUE(results.activeLights.lights.empty());
    EXPECT_FALSE(results.activeLights.hasMainLight);
    EXPECT_EQ(results.activeLights.numDirLights + results.activeLights.numSpotLights +
                  results.activeLights.numPointLights + results.activeLights.numOffscreenSpotLights +
                  results.activeLights.numOffscreenPointLights,
              0);
    // The lists count as made even without lights, which is different from a cull that did not
    // make them.
    ASSERT_TRUE(results.objectLights.listed);
    EXPECT_EQ(GetObjectLights(results, 0).count, 0);
    EXPECT_EQ(GetObjectLights(results, 1).count, 0); // past the nodes: empty
}

// A cull that leaves the lights out leaves the shadow cull data empty as well; with lights it is filled for the camera.
TEST_F(LightCullingTest, TheShadowCullDataIsFilledOnlyWhenLightsAreCulled) {
    MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    // CullWithFlags is called directly here, so the update that the Cull helper would do is
    // repeated by hand.
    Renderer::UpdateAllRenderers();
    CullResults withoutLights;
    m_Camera->CullWithFlags(0, withoutLights);
    EXPECT_EQ(withoutLights.shadowCullData.camera, nullptr);
    EXPECT_TRUE(withoutLights.activeLights.lights.empty());
    EXPECT_EQ(Cull().shadowCullData.camera, m_Camera);
}

TEST_F(LightCullingTest, IntensityThresholdAndTheMainLight) {
    // Three directional lights around the intensity threshold: 0.005 is left out, while both at
    // 0.01 become active and tie for the main light.
    Light* faint = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    faint->SetIntensity(0.005f);
    Light* first = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    first->SetIntensity(0.01f);
    Light* second = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    second->SetIntensity(0.01f);
    const ActiveLights& lights = Cull().activeLights;
    ASSERT_EQ(lights.numDirLights, 2) << "0.005 is never active, 0.01 is";
    EXPECT_TRUE(lights.hasMainLight);
    EXPECT_EQ(lights.lights[0].light, first) << "equal scores: the light that joined first";
    EXPECT_EQ(lights.lights[1].light, second);

    // With the second light disabled, the first is the sole active light, so the missing main
    // light can only come from its render mode.
    first->SetRenderMode(kLightRenderNotImportant);
    second->SetEnabled(false);
    const ActiveLights& after = Cull().activeLights;
    EXPECT_EQ(after.numDirLights, 1);
    EXPECT_FALSE(after.hasMainLight) << "a not-important light is active but never the main light";

    // The second light returns dimmer than the first but with shadows. It takes index 0, the main
    // light's place, so score decides before joining order does.
    second->SetEnabled(true);
    second->SetShadows(kShadowHard);
    second->SetIntensity(0.01f);
    first->SetRenderMode(kLightRenderAuto);
    first->SetIntensity(0.1f);
    EXPECT_EQ(Cull().activeLights.lights[0].light, second) << "shadows weigh 16: 0.16 beats 0.1";
}

TEST_F(LightCullingTest, LightsJustOutsideTheViewFadeAndFartherOnesAreDropped) {
    // With a 90 degree square view the left plane is x = -z: a light at (-5 - t sqrt2, 0, 5) lies t behind it and in
    // front of every other plane. The distance that counts is the smallest one behind a plane.
    struct Case {
        float behind;
        bool active;
        float fade;
    };
    // With range 1 the fade is full up to distance 1 and runs out at 2: at 1.5 it is 1 - (1.5 - 1)
    // = 0.5. At 2 nothing is left and the light is dropped rather than kept with fade 0.
    const Case cases[] = {{0.5f, true, 1.0f}, {1.5f, true, 0.5f}, {2.0f, false, 0.0f}};
    for (const Case& c : cases) {
        // The plane is at 45 degrees, so moving t * sqrt(2) along x moves the light t away from
        // it. For 1.5 the x is about -7.12, and (7.12 - 5) / 1.414 gives 1.5 again.
        Light* light = MakeLight(kLightPoint, Vector3f(-5.0f - c.behind * std::sqrt(2.0f), 0, 5), 1.0f);
        const ActiveLights& lights = Cull().activeLights;
        if (!c.active) {
            EXPECT_TRUE(lights.lights.empty()) << c.behind;
        } else {
            ASSERT_EQ(lights.lights.size(), 1u) << c.behind;
            EXPECT_NEAR(lights.lights[0].fade, c.fade, 1e-5f) << c.behind;
        }
        // Earlier lights live until TearDown, so each is switched off to leave the next case with
        // a single light.
        light->SetEnabled(false);
    }
}

TEST_F(LightCullingTest, TheOcclusionViewDropsOnlyLightsInView) {
    // At z = 10 the view reaches from x = -10 to 10, so this light and the right one are both well
    // inside the camera's view.
    Light* left = MakeLight(kLightPoint, Vector3f(-3, 0, 10), 1.0f);
    Light* right = MakeLight(kLightPoint, Vector3f(3, 0, 10), 1.0f);
    Light* outside = MakeLight(kLightPoint, Vector3f(-5.0f - 1.5f * std::sqrt(2.0f), 0, 5), 1.0f);
    // Run for the culling parameters and shadow cull data it leaves in m_Results, which the direct
    // CullLights call below needs.
    Cull();
    // A view narrower than the camera's: only x >= 0 can be seen.
    OcclusionBuffer buffer;
    buffer.hasView = true;
    // The plane keeps x >= 0. The left light's sphere ends at x = -2, entirely behind it.
    const float keepRight[4] = {1, 0, 0, 0};
    OcclusionFrustumAddPlane(buffer.frustum, keepRight);
    // A copy, so the occlusion settings and the pointer to the local buffer do not end up in
    // m_Results.
    SceneCullingParameters parameters = m_Results.sceneCullParameters;
    parameters.useOcclusionCulling = true;
    parameters.occlusionBuffer = &buffer;
    ActiveLights lights;
    CullLights(parameters, m_Results.shadowCullData, lights);
    ASSERT_EQ(lights.numPointLights, 1);
    EXPECT_EQ(lights.lights[0].light, right);
    // The outside light is also at negative x, so an occlusion test would have removed it.
    // Off-screen point lights follow the on-screen ones, which puts it at index 1.
    ASSERT_EQ(lights.numOffscreenPointLights, 1) << "lights just outside the view are not occlusion-tested";
    EXPECT_EQ(lights.lights[1].light, outside);
    (void)left;
}

TEST_F(LightCullingTest, GroupsScreenRectanglesAndNearPlaneCrossing) {
    // Created in a different order from the one expected: directional lights come first in the
    // list, then spot lights, then point lights.
    Light* spot = MakeLight(kLightSpot, Vector3f(0, 0, 10), 5.0f);
    Light* point = MakeLight(kLightPoint, Vector3f(0, 0, 20), 5.0f);
    Light* dir = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    // The sphere reaches from z = -2.5 to 1.5, past the near plane at 1, although its centre is
    // behind the camera.
    Light* behind = MakeLight(kLightPoint, Vector3f(0, 0, -0.5f), 2.0f); // reaches into the view from behind
    const ActiveLights& lights = Cull().activeLights;
    ASSERT_EQ(lights.lights.size(), 4u);
    EXPECT_EQ(lights.numDirLights, 1);
    EXPECT_EQ(lights.numSpotLights, 1);
    EXPECT_EQ(lights.numPointLights, 2);
    EXPECT_EQ(lights.lights[0].light, dir);
    EXPECT_EQ(lights.lights[1].light, spot);
    // The order of the two point lights is not part of the test, so each is looked up by pointer.
    const ActiveLight& p = lights.lights[2].light == point ? lights.lights[2] : lights.lights[3];
    // The cube of half size 5 around z = 20 seen with a 90 degree view: x from -5/15 to 5/15 in clip space.
    EXPECT_NEAR(p.screenRect[0], 0.5f - 5.0f / 30.0f, 1e-3f);
    // Element 2 is a width, not a right edge. Clip space -1/3 to 1/3 maps to 1/3 to 2/3 of the
    // screen, so the rectangle is 1/3 wide.
    EXPECT_NEAR(p.screenRect[2], 10.0f / 30.0f, 1e-3f);
    EXPECT_FALSE(p.intersectsNear);
    const ActiveLight& b = lights.lights[2].light == behind ? lights.lights[2] : lights.lights[3];
    EXPECT_TRUE(b.intersectsNear);
    // A light whose bounds touch the view is not faded, even with its centre outside.
    EXPECT_FLOAT_EQ(b.fade, 1.0f);
}

TEST_F(LightCullingTest, PerObjectListsFollowLayersAndRanges) {
    MeshRenderer* near = MakeCube(Vector3f(0, 0, 5));
    MeshRenderer* far = MakeCube(Vector3f(0, 0, 40));
    Light* dir = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    // The sphere ends at z = 4.6, far short of the cube at 40, while the directional light has no
    // range to limit it.
    Light* point = MakeLight(kLightPoint, Vector3f(0, 0, 3), 1.6f); // reaches the near cube only
    (void)point;
    const CullResults& results = Cull();
    ASSERT_EQ(results.renderNodes.size(), 2u);
    // Captures the results by reference. That is the m_Results member, so the same lambda reads
    // the new lists after the second Cull. Nodes are searched by renderer, as their order is not
    // assumed.
    auto lightsOf = [&](const Renderer* renderer) {
        std::vector<const Light*> out;
        for (size_t i = 0; i < results.renderNodes.size(); ++i)
            if (results.renderNodes[i].renderer == renderer)
                for (int k = 0; k < GetObjectLights(results, i).count; ++k)
                    out.push_back(results.activeLights.lights[GetObjectLights(results, i).indices[k]].light);
        return out;
    };
    // An object's list follows the order of the active lights, with the directional light ahead of
    // the point light.
    EXPECT_EQ(lightsOf(near), (std::vector<const Light*>{dir, point}));
    EXPECT_EQ(lightsOf(far), (std::vector<const Light*>{dir}));

    // The cubes are on layer 0, so clearing bit 0 keeps the light away from both of them.
    dir->SetCullingMask(~1u); // layer 0 excluded
    const CullResults& masked = Cull();
    (void)masked;
    EXPECT_EQ(lightsOf(far), (std::vector<const Light*>{}));
}

TEST_F(LightCullingTest, LightmappedObjectsKeepAutoDirectionalLightsOnlyWithDualLightmaps) {
    MeshRenderer* cube = MakeCube(Vector3f(0, 0, 5));
    // A lightmap index is what makes this renderer count as lightmapped; the light must be marked
    // as baked as well for the rule to apply.
    cube->SetLightmapIndexInt(0);
    Light* dir = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    // The test depends on the default lightmapping mode, so it stops here if that default changes.
    ASSERT_EQ(dir->GetLightmappingMode(), kLightmappingAuto);
    dir->SetActuallyLightmapped(true);
    auto* lightmaps = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kLightmapSettingsSlot, lightmaps);
    // The light stays on the object in mode 1, dual lightmaps, and is left out in modes 0 and 2.
    for (int mode : {0, 1, 2}) {
        lightmaps->SetLightmapsMode(mode);
        const CullResults& results = Cull();
        ASSERT_EQ(results.renderNodes.size(), 1u);
        EXPECT_EQ(GetObjectLights(results, 0).count, mode == 1 ? 1 : 0) << "lightmaps mode " << mode;
    }
    // The slot is emptied before the settings are destroyed, so the context does not keep a
    // pointer to a dead object.
    SetManagerPtrInContext(kLightmapSettingsSlot, nullptr);
    DestroySingleObject(lightmaps);
}

// The view's shadowed lights: on screen, in the shadow range and casting; none while the quality level has shadows
// off. The loops shadow only the lights that have an entry.
TEST_F(LightCullingTest, OnlyCastingLightsOnScreenGetAShadowEntry) {
    MakeCube(Vector3f(0, 0, 5));
    Light* casting = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    casting->SetShadows(kShadowHard);
    Light* plain = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    (void)plain;
    const CullResults& results = Cull();
    ASSERT_EQ(results.activeLights.lights.size(), 2u);
    ASSERT_EQ(results.shadowedLights.size(), 1u);
    // An entry of shadowedLights converts to the index of its light in the active list, and the
    // light's shadowInfo points back at that entry. Both sides have to agree.
    const ActiveLight& shadowed = results.activeLights.lights[size_t(results.shadowedLights[0])];
    EXPECT_EQ(shadowed.light, casting);
    EXPECT_EQ(shadowed.shadowInfo, &results.shadowedLights[0]);
    for (const ActiveLight& a : results.activeLights.lights) {
        if (a.light != casting) {
            EXPECT_EQ(a.shadowInfo, nullptr);
        }
    }

    RenderQualityValues quality;
    // Shadows are turned off in the quality level alone; the casting light keeps its own setting.
    quality.shadows = 0;
    SetRenderQuality(quality);
    const CullResults& off = Cull();
    // The earlier reference named results refers to the same member as this one, so its checks
    // were finished before the second cull.
    EXPECT_TRUE(off.shadowedLights.empty());
    for (const ActiveLight& a : off.activeLights.lights)
        EXPECT_EQ(a.shadowInfo, nullptr);
}

// Lightmapped renderers keep their baked shadow in the forward path, and cast a real-time one only where dual
// lightmaps are used in forward; the vertex-lit path never excludes them.
TEST_F(LightCullingTest, ForwardCullingExcludesLightmappedCastersUnlessDualLightmapsAreUsed) {
    // One settings object serves all cases. It is freed through m_Assets, after the slot has been
    // cleared at the end of the test.
    auto* settings = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Assets.push_back(settings);
    // Path 1 is forward and path 0 vertex-lit. In forward, casters are kept only when settings
    // exist, the mode is 1 and the forward flag is set. The fourth row shows that the flag alone
    // is not enough in mode 2.
    const struct {
        int path;
        bool withSettings;
        int mode;
        bool dualInForward;
        bool excluded;
    } cases[] = {
        {1, false, 1, false, true}, {1, true, 1, true, false},  {1, true, 1, false, true},
        {1, true, 2, true, true},   {0, true, 1, false, false},
    };
    for (const auto& c : cases) {
        settings->SetLightmapsMode(c.mode);
        settings->SetUseDualLightmapsInForward(c.dualInForward);
        // The first case runs with an empty slot, which has to behave as if dual lightmaps were
        // not used.
        SetManagerPtrInContext(kLightmapSettingsSlot, c.withSettings ? settings : nullptr);
        m_Camera->SetRenderingPath(c.path);
        const CullResults& results = Cull();
        // Confirms that the camera culled with the requested path, since the expected exclusion
        // depends on it.
        EXPECT_EQ(results.sceneCullParameters.renderPath, c.path);
        EXPECT_EQ(results.sceneCullParameters.excludeLightmappedShadowCasters, c.excluded)
            << c.path << " " << c.withSettings << " " << c.mode << " " << c.dualInForward;
    }
    SetManagerPtrInContext(kLightmapSettingsSlot, nullptr);
}

TEST_F(LightCullingTest, LightmappedAutoLightBeyondTheShadowDistanceIsNotOnScreen) {
    RenderQualityValues quality;
    quality.shadowDistance = 10.0f;
    quality.shadowProjection = 0;
    SetRenderQuality(quality);
    // The sphere begins at z = 28, well past the shadow distance of 10, but it is in the middle of
    // the view.
    Light* light = MakeLight(kLightPoint, Vector3f(0, 0, 30), 2.0f);
    light->SetActuallyLightmapped(true);
    const ActiveLights& lights = Cull().activeLights;
    // The light stays in the active list. It is only marked as not visible, and its screen
    // rectangle keeps a width of 0.
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_EQ(lights.lights[0].lightmappingMode, kLightmappingAuto);
    EXPECT_FALSE(lights.lights[0].inShadowRange);
    EXPECT_FALSE(lights.lights[0].visibleOnScreen);
    EXPECT_EQ(lights.lights[0].screenRect[2], 0.0f);
}

TEST_F(LightCullingTest, PointLightsKeepSpritesWheneverTheBoxesOverlap) {
    ActiveLights lights;
    // The light's box starts at 0.4 and the object's ends at 0.5, so they overlap. The nearest
    // corner is 0.9 * sqrt(2), about 1.27, from the centre, beyond the radius of 1.
    Light* light = MakeLight(kLightPoint, Vector3f(1.4f, 1.4f, 0), 1.0f);
    Cull();
    ActiveLight a;
    a.light = light;
    a.cullingMask = ~0u;
    a.bounds = AABB(light->GetWorldPosition(), Vector3f(1, 1, 1));
    lights.lights.push_back(a);
    // The count has to match the entry added above, because the groups within the list are
    // described by these counts.
    lights.numPointLights = 1;
    const AABB box(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    Matrix4x4f identity;
    // The boxes overlap, but the sphere of radius 1 around (1.4, 1.4, 0) misses the corner (0.5, 0.5).
    std::vector<uint32_t> mesh, sprite;
    // Both calls differ only in the renderer type and the output list, so the different results
    // come from the type: a mesh gets the exact sphere test, a sprite the box test alone.
    CullPerObjectLights(lights, box, box, identity, 1.0f, kRendererMesh, 1u, false, false, mesh);
    CullPerObjectLights(lights, box, box, identity, 1.0f, kRendererSprite, 1u, false, false, sprite);
    EXPECT_TRUE(mesh.empty());
    EXPECT_EQ(sprite.size(), 1u);
}

// A light the "OnWillRenderObject" script of a visible renderer turns off (a mesh filter's handler stands in for the
// script here) is still among the frame's lights: the lights and their shadow data are taken before the renderers'
// scripts run. The shadow cull data is ready by then. The script also moves its renderer out of the light's reach:
// the renderer keeps the lights of the place it was culled at.
Light* g_LightTheScriptTurnsOff = nullptr;
// The handler is a plain function without user data, so the test passes its targets through
// globals. Null turns the matching step off.
Transform* g_TransformTheScriptMoves = nullptr;
bool g_ShadowDataReadyForTheScript = false;
const CullResults* g_ResultsTheScriptSees = nullptr;

void TurnTheLightOff(Object*, int32_t, MessageArgument&) {
    // The camera pointer tells whether the data is filled, as in the shadow cull data test. It has
    // to be read here, in the middle of the cull, because afterwards it would be set either way.
    if (g_ResultsTheScriptSees != nullptr)
        g_ShadowDataReadyForTheScript = g_ResultsTheScriptSees->shadowCullData.camera != nullptr;
    if (g_LightTheScriptTurnsOff != nullptr)
        g_LightTheScriptTurnsOff->SetEnabled(false);
    // z = 40 is far outside the reach of the lamp but still inside the camera's far plane of 100.
    if (g_TransformTheScriptMoves != nullptr)
        g_TransformTheScriptMoves->SetPosition(Vector3f(0, 0, 40));
}

TEST_F(LightCullingTest, LightsAreCulledBeforeTheRenderersScripts) {
    // The test does not take the registration back, so clearing the globals later is what keeps
    // the handler from acting again. Registration has to come before CloseMessageHandlers.
    RegisterMessageHandler(MeshFilter::kClassID, kOnWillRenderObject, &TurnTheLightOff, kNoParameter);
    CloseMessageHandlers();
    MeshRenderer* cube = MakeCube(Vector3f(0, 0, 5));
    Renderer::UpdateAllRenderers();
    cube->WantedMessagesChanged(16); // as a script with "OnWillRenderObject" would ask
    // The lamp reaches from z = 1 to 7: the cube is inside at 5 and outside once the handler has
    // moved it to 40.
    Light* lamp = MakeLight(kLightPoint, Vector3f(0, 0, 4), 3.0f);
    g_LightTheScriptTurnsOff = lamp;
    g_TransformTheScriptMoves = cube->GetGameObject()->QueryComponent<Transform>();
    // Cull assigns new contents to m_Results but does not move it, so the address stays right
    // while the handler runs.
    g_ResultsTheScriptSees = &m_Results;
    const CullResults& results = Cull();
    // Cleared right after the cull so that the second one below runs without the handler changing
    // anything.
    g_LightTheScriptTurnsOff = nullptr;
    g_TransformTheScriptMoves = nullptr;
    g_ResultsTheScriptSees = nullptr;
    EXPECT_FALSE(lamp->GetEnabled()) << "the script ran";
    EXPECT_TRUE(g_ShadowDataReadyForTheScript);
    ASSERT_EQ(results.activeLights.lights.size(), 1u);
    EXPECT_EQ(results.activeLights.lights[0].light, lamp);
    ASSERT_EQ(results.renderNodes.size(), 1u);
    EXPECT_GT(results.renderNodes[0].worldAABB.GetCenter().z, 30.0f) << "the node is written after the script";
    const ObjectLightList list = GetObjectLights(results, 0);
    // Node and list disagree on purpose: the node has the moved bounds, while its light list still
    // comes from the old place at z = 5.
    ASSERT_EQ(list.count, 1) << "the list was made where the cube was culled, within the lamp's reach";
    EXPECT_EQ(list.indices[0], 0u);
    EXPECT_EQ(GetObjectLights(results, 1).count, 0) << "past the nodes";
    // This cull overwrites the member behind results, so it comes after the checks on the first
    // frame.
    EXPECT_TRUE(Cull().activeLights.lights.empty()) << "the next frame has it off";
}

} // namespace
