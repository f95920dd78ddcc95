// Lights, render settings and skyboxes drawn through the render manager on a strict GL ES 2 device (Mesa's software
// rasteriser, headless) into a 64x64 render texture and read back:
// - a sphere lit by a directional light (base pass) and a red point light (additive pass), compared per pixel with
//   the same lighting computed on the CPU for the ray through each pixel centre (tolerance 8 of 255 per channel,
//   for the tessellated surface; pixels within 0.15 radii of the outline and the outline's neighbours are skipped);
// - the same sphere and lights through the pre-pass path (normals, depth texture, light volumes into the light
//   buffer, final pass; tolerance 10 of 255 for the light buffer's 8-bit exp2 encoding), with a second sphere whose
//   shader has no pre-pass passes drawn forward in the same frame;
// - ambient and linear fog from the render settings on two cubes, and the device's linear, exponential and squared
//   exponential fog on two fixed-function cubes (tolerance 3 of 255);
// - a sphere's shadow from a directional and from a spot light on a plane: sample points in and out of the shadow,
//   classed by brightness (shadowed below 80 of 255, lit above 120; the exact values are 51 and 141 to 168); and a
//   spot light without shadows lighting the circle of its cone (dark outside it by the same classes);
// - a skinned tube with one bone raised: covered and empty pixels where the bones put its ends (covered above 100 of
//   255, empty exactly 0);
// - a six-sided skybox and a cube-map direction skybox (tolerance 3 of 255).
// These run on GL ES 2 here and on GL ES 3 in engine_render_es3_tests (the content's "gles" programs get "gles3"
// twins; the shadow receiver's twin samples GL ES 3's comparing shadow maps).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/lighting/LightCulling.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/ShippedShaders.h"
#include "tests/support/LightingContent.h"
#include "tests/support/RenderContent.h"

namespace {

constexpr int kSize = 64;

class LightingPictureTest : public GlesPictureTest {
protected:
    LightingPictureTest() : GlesPictureTest(kSize) {}
    void SetUp() override {
        GlesPictureTest::SetUp();
        if (IsSkipped())
            return;
        m_Settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Settings->Reset();
        SetManagerPtrInContext(kRenderSettingsSlot, m_Settings);
        m_Assets.push_back(m_Settings);
        m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
        m_Objects.push_back(m_Camera->GetGameObject());
        m_Camera->SetClearFlags(Camera::kSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        m_Camera->SetTargetTexture(m_Target);
    }
    void TearDown() override {
        if (DeviceInstalled())
            CleanupPrePassResources();
        GlesPictureTest::TearDown();
    }
    GameObject* AddMesh(Mesh* mesh, Material* material, const Vector3f& position) {
        m_Assets.push_back(mesh);
        if (std::find(m_Assets.begin(), m_Assets.end(), material) == m_Assets.end())
            m_Assets.push_back(material);
        GameObject* object = RenderContent::MakeMeshObject("Mesh", mesh, material, position);
        m_Objects.push_back(object);
        return object;
    }
    Light* AddLight(LightType type, const Vector3f& position, const ColorRGBAf& color, float intensity, float range) {
        Light* light = LightingContent::MakeLightObject("Lamp", type, position);
        m_Objects.push_back(light->GetGameObject());
        light->SetColor(color);
        light->SetIntensity(intensity);
        light->SetRange(range);
        return light;
    }
    std::vector<uint8_t> RenderAndRead() {
        RenderFrame();
        return ReadTarget();
    }
    static const uint8_t* At(const std::vector<uint8_t>& pixels, int x, int y) {
        return &pixels[(size_t(y) * kSize + size_t(x)) * 4];
    }
    static bool Near(const uint8_t* p, float r, float g, float b, int tolerance) {
        auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return std::abs(p[0] - channel(r)) <= tolerance && std::abs(p[1] - channel(g)) <= tolerance &&
               std::abs(p[2] - channel(b)) <= tolerance;
    }
    // The world direction through a pixel centre of the default 60 degree camera at the origin looking along +z.
    static Vector3f PixelRay(int x, int y) {
        const float t = std::tan(30.0f * 3.14159265f / 180.0f);
        const float nx = (float(x) + 0.5f) / float(kSize) * 2.0f - 1.0f;
        const float ny = (float(y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
        return Normalize(Vector3f(nx * t, ny * t, 1.0f));
    }

    RenderSettings* m_Settings = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(LightingPictureTest, SphereLitByADirectionalAndAPointLight) {
    const Vector3f center(0, 0, 4);
    const float radius = 1.0f;
    Material* material = LightingContent::MakeMaterial(LightingContent::kLitDiffuseShader, ColorValue{1, 1, 1, 1});
    AddMesh(LightingContent::MakeSphereMesh(radius, 48, 48), material, center);
    m_Settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 0.5f, 10.0f); // shines along +z
    const Vector3f pointPosition(0, 2, 3);
    AddLight(kLightPoint, pointPosition, ColorRGBAf(1, 0, 0, 1), 1.0f, 5.0f);

    const std::vector<uint8_t> pixels = RenderAndRead();
    int compared = 0, mismatches = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vector3f ray = PixelRay(x, y);
            // Ray against sphere: |t ray - c|^2 = r^2.
            const float b = Dot(ray, center);
            const float missSq = SqrMagnitude(center) - b * b; // squared distance of the ray from the centre
            const uint8_t* p = At(pixels, x, y);
            if (missSq > (radius * 1.15f) * (radius * 1.15f)) {
                ++compared;
                if (!Near(p, 0, 0, 0, 0) && ++mismatches <= 4)
                    ADD_FAILURE() << "background (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]);
                continue;
            }
            if (missSq > (radius * 0.85f) * (radius * 0.85f))
                continue;
            const float t = b - std::sqrt(radius * radius - missSq);
            const Vector3f hit = ray * t;
            const Vector3f n = (hit - center) / radius;
            const float direct = 0.5f * std::max(0.0f, Dot(n, Vector3f(0, 0, -1)));
            const Vector3f toPoint = pointPosition - hit;
            const float attenuation = 1.0f / (1.0f + SqrMagnitude(toPoint) * 25.0f / 25.0f);
            const float red = std::max(0.0f, Dot(n, Normalize(toPoint))) * attenuation;
            const float base = 0.2f + direct;
            ++compared;
            if (!Near(p, base + red, base, base, 8) && ++mismatches <= 4)
                ADD_FAILURE() << "sphere (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]) << " "
                              << int(p[2]) << ", expected about " << (base + red) * 255 << " " << base * 255;
        }
    EXPECT_EQ(mismatches, 0) << "of " << compared;
    EXPECT_GT(compared, 3000);
    // The point light is above: the top of the sphere is redder than the bottom.
    EXPECT_GT(int(At(pixels, 32, 40)[0]) - int(At(pixels, 32, 40)[1]), int(At(pixels, 32, 24)[0]) - int(At(pixels, 32, 24)[1]) + 20);
}

// A light-probe-lit sphere with two directional lights: the camera's main light (red, the brightest, Auto-baked) and
// a dimmer blue one of render mode Important, which sorts first. Without dual lightmaps the probes stand for the
// Auto-baked light, so the blue one becomes the object's main light and the red one is not drawn; with dual lightmaps
// (lightmap mode 1) the red one stays the main light and the blue one lights in an additive pass.
TEST_F(LightingPictureTest, DualLightmapsKeepAnAutoBakedMainLightOnProbeLitObjects) {
    Material* material = LightingContent::MakeMaterial(LightingContent::kLitDiffuseShader, ColorValue{1, 1, 1, 1});
    GameObject* sphere = AddMesh(LightingContent::MakeSphereMesh(1.0f, 24, 24), material, Vector3f(0, 0, 4));
    sphere->QueryComponent<MeshRenderer>()->SetUseLightProbes(true);
    m_Settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    Light* baked = AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 0, 0, 1), 0.6f, 10.0f);
    baked->SetLightmappingMode(kLightmappingAuto);
    baked->SetActuallyLightmapped(true);
    baked->SetRenderMode(kLightRenderAuto);
    Light* important = AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(0, 0, 1, 1), 0.5f, 10.0f);
    important->SetRenderMode(kLightRenderImportant);

    // One dark tetrahedron around the sphere: the probes add nothing to the picture.
    auto& probes = *static_cast<LightProbes*>(
        Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    probes.positions = {{-20, -20, 0}, {20, -20, 0}, {0, 20, 0}, {0, 0, 20}};
    probes.hullNormals = probes.positions;
    probes.coefficients.assign(4 * 27, 0.0f);
    LightProbeCell cell;
    for (int k = 0; k < 4; ++k)
        cell.indices[k] = k;
    const Vector3f corners[4] = {probes.positions[0], probes.positions[1], probes.positions[2], probes.positions[3]};
    ASSERT_TRUE(LightProbes::ComputeInnerCellMatrix(corners, cell.matrix));
    probes.cells.push_back(cell);
    auto* lightmaps = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    lightmaps->SetLightProbesID(probes.GetInstanceID());
    SetManagerPtrInContext(kLightmapSettingsSlot, lightmaps);
    ASSERT_EQ(GetLightProbes(), &probes);

    for (int mode : {0, 1}) {
        lightmaps->SetLightmapsMode(mode);
        const std::vector<uint8_t> pixels = RenderAndRead();
        const uint8_t* middle = At(pixels, 32, 32);
        EXPECT_NEAR(middle[2], 0.7f * 255.0f, 10.0f) << "mode " << mode << ": the blue light is drawn either way";
        EXPECT_NEAR(middle[0], (mode == 1 ? 0.8f : 0.2f) * 255.0f, 10.0f) << "mode " << mode;
    }
    SetManagerPtrInContext(kLightmapSettingsSlot, nullptr);
    DestroySingleObject(lightmaps);
    DestroySingleObject(&probes);
}

TEST_F(LightingPictureTest, PrePassCameraLightsThroughTheLightBuffer) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    const Vector3f center(0, 0, 4);
    const float radius = 1.0f;
    Material* material = LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1});
    AddMesh(LightingContent::MakeSphereMesh(radius, 48, 48), material, center);
    // Drawn forward: its shader has no pre-pass sub-shader.
    Material* forward = LightingContent::MakeMaterial(LightingContent::kLitDiffuseShader, ColorValue{1, 1, 1, 1});
    const Vector3f fallbackCenter(-1.5f, -1.2f, 4);
    AddMesh(LightingContent::MakeSphereMesh(0.4f, 16, 16), forward, fallbackCenter);
    m_Settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    // The pre-pass light colour is colour x intensity x 2: these give the lights of the forward test above.
    AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 0.25f, 10.0f);
    const Vector3f pointPosition(0, 2, 3);
    AddLight(kLightPoint, pointPosition, ColorRGBAf(1, 0, 0, 1), 0.5f, 5.0f);
    m_Camera->SetRenderingPath(2);
    ASSERT_EQ(m_Camera->GetRenderingPath(), 2);

    const std::vector<uint8_t> pixels = RenderAndRead();
    int compared = 0, mismatches = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vector3f ray = PixelRay(x, y);
            const float b = Dot(ray, center);
            const float missSq = SqrMagnitude(center) - b * b;
            const uint8_t* p = At(pixels, x, y);
            if (missSq > (radius * 1.15f) * (radius * 1.15f)) {
                if (x < kSize / 2)
                    continue; // the forward sphere's half
                ++compared;
                if (!Near(p, 0, 0, 0, 0) && ++mismatches <= 4)
                    ADD_FAILURE() << "background (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]);
                continue;
            }
            if (missSq > (radius * 0.85f) * (radius * 0.85f))
                continue;
            const float t = b - std::sqrt(radius * radius - missSq);
            const Vector3f hit = ray * t;
            const Vector3f n = (hit - center) / radius;
            const float direct = 0.5f * std::max(0.0f, Dot(n, Vector3f(0, 0, -1)));
            const Vector3f toPoint = pointPosition - hit;
            const float attenuation = 1.0f / (1.0f + SqrMagnitude(toPoint) * 25.0f / 25.0f);
            const float red = std::max(0.0f, Dot(n, Normalize(toPoint))) * attenuation;
            const float base = 0.2f + direct;
            ++compared;
            if (!Near(p, base + red, base, base, 10) && ++mismatches <= 4)
                ADD_FAILURE() << "sphere (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]) << " "
                              << int(p[2]) << ", expected about " << (base + red) * 255 << " " << base * 255;
        }
    EXPECT_EQ(mismatches, 0) << "of " << compared;
    EXPECT_GT(compared, 1500);
    // The forward sphere's middle faces the camera: ambient plus the directional light, which the forward loop
    // takes at colour x intensity (0.2 + 0.25 x N.L with N the way back to the camera).
    const float fx = fallbackCenter.x / fallbackCenter.z / std::tan(30.0f * 3.14159265f / 180.0f);
    const float fy = fallbackCenter.y / fallbackCenter.z / std::tan(30.0f * 3.14159265f / 180.0f);
    const uint8_t* f = At(pixels, int((fx * 0.5f + 0.5f) * kSize), int((fy * 0.5f + 0.5f) * kSize));
    const float facing = Dot(Normalize(fallbackCenter), Vector3f(0, 0, 1));
    EXPECT_TRUE(Near(f, 0.2f + 0.25f * facing, 0.2f + 0.25f * facing, 0.2f + 0.25f * facing, 12))
        << "the forward-drawn sphere is " << int(f[0]) << " " << int(f[1]) << " " << int(f[2]);

    // Without the default resource file's light volumes the point light draws nothing: the side facing it keeps only
    // the ambient and the directional light, where it was redder than green before.
    const Vector3f towardPoint = center + Normalize(pointPosition - center) * radius;
    const int px = kSize / 2;
    const int py = int((towardPoint.y / towardPoint.z / std::tan(30.0f * 3.14159265f / 180.0f) * 0.5f + 0.5f) * kSize);
    EXPECT_GT(int(At(pixels, px, py)[0]) - int(At(pixels, px, py)[1]), 20) << "lit red by the point light";
    RemoveShippedLightVolumes();
    CleanupPrePassResources();
    const std::vector<uint8_t> noVolumes = RenderAndRead();
    EXPECT_LE(std::abs(int(At(noVolumes, px, py)[0]) - int(At(noVolumes, px, py)[1])), 6) << "no point light";
    EXPECT_GT(int(At(noVolumes, px, py)[1]), 60) << "the directional light still lights it";
    // Volumes that come to the built-in resources later are looked up again and used from the next frame on.
    InstallShippedLightVolumes();
    const std::vector<uint8_t> volumesBack = RenderAndRead();
    EXPECT_GT(int(At(volumesBack, px, py)[0]) - int(At(volumesBack, px, py)[1]), 20) << "lit red again";

    // Without the shipped light shader no light reaches the pre-pass sphere: its middle has the ambient alone.
    GetScriptMapper().RemoveShader(GetScriptMapper().FindShader("Hidden/Internal-PrePassLighting"));
    CleanupPrePassResources();
    const std::vector<uint8_t> unlit = RenderAndRead();
    const uint8_t* middle = At(unlit, kSize / 2, kSize / 2);
    EXPECT_TRUE(Near(middle, 0.2f, 0.2f, 0.2f, 10))
        << "the unlit sphere is " << int(middle[0]) << " " << int(middle[1]) << " " << int(middle[2]);
}

// The lighting pass leaves the camera's built-ins as the camera's set-up wrote them, so the shaders drawn after it
// (final pass, leftovers, transparent queue) read what they read on the forward path: the camera's frame without a z
// flip, the position with w 0 and the depth parameters of the projection's planes (here a script-set projection whose
// planes are not the camera's clip planes). The turned camera still lights its sphere through the quad rays.
TEST_F(LightingPictureTest, ThePrePassLeavesTheCamerasBuiltinValuesToTheShadersAfterIt) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    Transform& cameraTransform = *m_Camera->GetGameObject()->GetTransform();
    cameraTransform.SetPosition(Vector3f(1, 0.5f, -1));
    cameraTransform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.2f));
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 40.0f);
    m_Camera->SetProjectionMatrix(projection);
    AddMesh(LightingContent::MakeSphereMesh(1.0f, 24, 24),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}),
            Vector3f(1.6f, 0.5f, 2));
    AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 0.5f, 10.0f);
    m_Camera->SetRenderingPath(2);
    const std::vector<uint8_t> pixels = RenderAndRead();
    EXPECT_GT(At(pixels, kSize / 2, kSize / 2)[0], 100) << "the sphere in the middle is lit";

    BuiltinShaderParamValues& builtins = GetGfxDevice().GetBuiltinParamValues();
    const int positionSlot = FindBuiltinVectorParam("_WorldSpaceCameraPos");
    const int zBufferSlot = FindBuiltinVectorParam("_ZBufferParams");
    const int cameraToWorldSlot = FindBuiltinMatrixParam("_CameraToWorld");
    const BuiltinVector4 position = builtins.GetVector(positionSlot), zBuffer = builtins.GetVector(zBufferSlot);
    const Matrix4x4f cameraToWorld = builtins.GetMatrix(cameraToWorldSlot);
    m_Camera->SetupShaderGlobals();
    const BuiltinVector4 setupPosition = builtins.GetVector(positionSlot), setupZ = builtins.GetVector(zBufferSlot);
    EXPECT_EQ(position.w, 0.0f);
    EXPECT_EQ(std::vector<float>({position.x, position.y, position.z}),
              std::vector<float>({setupPosition.x, setupPosition.y, setupPosition.z}));
    EXPECT_EQ(std::vector<float>({zBuffer.x, zBuffer.y, zBuffer.z, zBuffer.w}),
              std::vector<float>({setupZ.x, setupZ.y, setupZ.z, setupZ.w}));
    EXPECT_NEAR(zBuffer.y, 40.0f / 0.5f, 0.01f) << "far / near of the projection";
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(cameraToWorld.m_Data[i], builtins.GetMatrix(cameraToWorldSlot).m_Data[i]) << "element " << i;
    EXPECT_GT(cameraToWorld.m_Data[10], 0.9f) << "the frame's z axis points forward, along +z";
}

// The lighting pass binds the scene depth globally only where packed depth-stencil textures can be sampled (native
// depth textures alone are not enough), at the camera target's texel size.
TEST_F(LightingPictureTest, ThePrePassBindsTheSceneDepthWhereDepthStencilTexturesCanBeSampled) {
    if (!DeviceSupportsPrePassLighting() || !GetDeviceCaps().hasDepthStencilTexture)
        GTEST_SKIP() << "the device cannot run the pre-pass path with a depth texture";
    // Such a device gives the camera's target a depth surface that is a texture of its own.
    EXPECT_TRUE(m_Target->GetDepthTextureID().IsValid());
    AddMesh(LightingContent::MakeSphereMesh(0.5f, 12, 12),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}),
            Vector3f(0, 0, 4));
    AddLight(kLightPoint, Vector3f(0, 1, 3), ColorRGBAf(1, 1, 1, 1), 1.0f, 5.0f);
    m_Camera->SetRenderingPath(2);
    const int32_t depthID = Tincture::PropertyNameRegistry::Init("_CameraDepthTexture");
    Tincture::PropertySheet& globals = Tincture::GetGlobalProperties();
    auto texelX = [&] {
        const Tincture::PropertySheet::TextureProperty* property = globals.GetTextureProperty(depthID);
        return property != nullptr && property->texelSizeVector != nullptr ? property->texelSizeVector[0] : -1.0f;
    };
    const bool savedNative = GetDeviceCaps().hasNativeDepthTexture;
    for (const bool packed : {true, false}) {
        globals.SetTextureWithID(depthID, TextureID(0x7fff0001), 8, 8, 0.125f, 0.125f, 1.0f, 1.0f);
        GetDeviceCaps().hasDepthStencilTexture = packed;
        GetDeviceCaps().hasNativeDepthTexture = true;
        RenderAndRead();
        GetDeviceCaps().hasDepthStencilTexture = true;
        GetDeviceCaps().hasNativeDepthTexture = savedNative;
        EXPECT_FLOAT_EQ(texelX(), packed ? m_Target->GetTexelSizeX() : 0.125f) << "packed " << packed;
    }
}

std::vector<uint8_t> g_ScreenCameraPicture;
void ReadScreenCameraPicture(Component*, RenderTexture* source, RenderTexture*) {
    g_ScreenCameraPicture.assign(size_t(kSize) * kSize * 4, 0);
    RenderTexture::SetActive(nullptr);
    RenderTexture::SetActive(source);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, g_ScreenCameraPicture.data());
}

// A pre-pass camera without a target texture (drawing to the screen) lights through the pre-pass as one with a
// target does: it draws into its opaque image-effect texture, which a final image filter reads here.
TEST_F(LightingPictureTest, APrePassCameraWithoutATargetDrawsThroughThePrePass) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    AddMesh(LightingContent::MakeSphereMesh(1.0f, 24, 24),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}),
            Vector3f(0, 0, 4));
    m_Settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 0.25f, 10.0f);
    AddLight(kLightPoint, Vector3f(0, 2, 3), ColorRGBAf(1, 0, 0, 1), 0.5f, 5.0f);
    m_Camera->SetRenderingPath(2);
    const std::vector<uint8_t> withTarget = RenderAndRead();
    EXPECT_GT(At(withTarget, 32, 36)[0], 100) << "the pre-pass lights the sphere";

    RenderManager& manager = GetRenderManager();
    const CameraRect savedWindow = manager.GetWindowRect();
    manager.SetWindowRect(CameraRect{0, 0, float(kSize), float(kSize)});
    m_Camera->SetTargetTexture(nullptr);
    m_Camera->AddImageFilter(ImageFilter{m_Camera, &ReadScreenCameraPicture, false, false});
    g_ScreenCameraPicture.clear();
    Renderer::UpdateAllRenderers();
    manager.RenderCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
    m_Camera->RemoveImageFilter(m_Camera, &ReadScreenCameraPicture);
    manager.SetWindowRect(savedWindow);
    ASSERT_EQ(g_ScreenCameraPicture.size(), withTarget.size()) << "the camera drew into a texture of its own";
    int mismatches = 0;
    for (size_t i = 0; i < withTarget.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(int(g_ScreenCameraPicture[i + k]) - int(withTarget[i + k])) > 2 && ++mismatches <= 4)
                ADD_FAILURE() << "pixel " << i / 4 << " channel " << k << ": " << int(g_ScreenCameraPicture[i + k])
                              << " on screen, " << int(withTarget[i + k]) << " into the target";
    EXPECT_EQ(mismatches, 0);
}

// A pre-pass camera that asks for a depth texture gets its transparent objects into it as well: the built-in depth
// shader draws each object whose "RenderType" one of its sub-shaders carries, once more after the transparent pass.
// An object of another type adds nothing (the engine's own depth shader, used while the world brings none, knows
// only "Opaque" and "TransparentCutout").
// A pre-pass camera's cull marks the renderers its forward loop will draw (a material without a pre-pass sub-shader)
// and lists per-object lights for those only; with none of them it lists no lights at all.
TEST_F(LightingPictureTest, APrePassCullListsLightsOnlyForTheForwardRenderers) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    GameObject* prePass = AddMesh(LightingContent::MakeSphereMesh(0.5f, 8, 8),
                                  LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader,
                                                                ColorValue{1, 1, 1, 1}),
                                  Vector3f(-1, 0, 5));
    GameObject* forward = AddMesh(LightingContent::MakeSphereMesh(0.5f, 8, 8),
                                  LightingContent::MakeMaterial(LightingContent::kLitDiffuseShader,
                                                                ColorValue{1, 1, 1, 1}),
                                  Vector3f(1, 0, 5));
    AddLight(kLightPoint, Vector3f(0, 0, 4), ColorRGBAf(1, 1, 1, 1), 1.0f, 10.0f);
    m_Camera->SetRenderingPath(2);
    const auto lightsOf = [](const CullResults& results, const GameObject* object) {
        for (size_t i = 0; i < results.renderNodes.size(); ++i)
            if (results.renderNodes[i].renderer == object->QueryComponent<MeshRenderer>())
                return GetObjectLights(results, i).count;
        return -1;
    };
    Renderer::UpdateAllRenderers();
    {
        CullResults results;
        m_Camera->Cull(results);
        EXPECT_TRUE(results.sceneCullParameters.needsPerObjectLights);
        EXPECT_TRUE(forward->QueryComponent<MeshRenderer>()->GetNeedsForwardLighting());
        EXPECT_FALSE(prePass->QueryComponent<MeshRenderer>()->GetNeedsForwardLighting());
        EXPECT_EQ(lightsOf(results, forward), 1);
        EXPECT_EQ(lightsOf(results, prePass), 0);
    }
    forward->SetActive(false);
    Renderer::UpdateAllRenderers();
    CullResults results;
    m_Camera->Cull(results);
    EXPECT_FALSE(results.sceneCullParameters.needsPerObjectLights);
    EXPECT_EQ(lightsOf(results, prePass), 0);
}

TEST_F(LightingPictureTest, ThePrePassLeftoversDrawOneByOneWhereAForwardCameraBatchesThem) {
    // Two small cubes of one forward-only material: a forward camera joins them into one batch; as the pre-pass's
    // leftover queue each draws alone (only a static batch keeps its objects together there).
    const bool batching = GetRenderLoopDynamicBatching();
    SetRenderLoopDynamicBatching(true);
    Material* material = LightingContent::MakeMaterial(LightingContent::kAmbientFogShader, ColorValue{1, 1, 1, 1});
    AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(-1, 0, 5));
    GameObject* second = AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(1, 0, 5));
    const auto draws = [&](int path, bool both) {
        m_Camera->SetRenderingPath(path);
        second->SetActive(both);
        GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        RenderFrame();
        return counters.drawCalls;
    };
    EXPECT_EQ(draws(1, true), draws(1, false)) << "the forward camera batches the two";
    EXPECT_EQ(draws(2, true), draws(2, false) + 1) << "the leftover queue draws each alone";
    SetRenderLoopDynamicBatching(batching);
}

// Mesh renderers that carry equal property blocks batch like renderers without one, and the batch draws with the
// block's values; blocks of other values end the run, and each object draws with its own.
TEST_F(LightingPictureTest, MeshRenderersWithEqualPropertyBlocksBatchAndDrawWithTheirValues) {
    const bool batching = GetRenderLoopDynamicBatching();
    SetRenderLoopDynamicBatching(true);
    Material* material = LightingContent::MakeMaterial(RenderContent::kUnlitColorProgramShader, ColorValue{1, 1, 1, 1});
    GameObject* left = AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(-1, 0, 5));
    GameObject* right = AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(1, 0, 5));
    const int32_t colorID = Tincture::PropertyNameRegistry::Init("_Color");
    const auto setColor = [&](GameObject* object, float r, float g, float b) {
        auto* renderer = object->QueryComponent<Renderer>();
        MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
        block.Clear();
        const float color[4] = {r, g, b, 1};
        block.AddPropertyVector(colorID, color);
        renderer->UpdateCustomPropertiesHash();
    };
    const auto draw = [&](bool both, std::vector<uint8_t>* pixels) {
        right->SetActive(both);
        GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        if (pixels != nullptr)
            *pixels = RenderAndRead();
        else
            RenderFrame();
        return counters.drawCalls;
    };
    // The cube centres: x = +-1/5 over tan 30 degrees of the half width.
    const int leftX = int((-0.2f / std::tan(30.0f * 3.14159265f / 180.0f) * 0.5f + 0.5f) * kSize);
    const int rightX = kSize - 1 - leftX;
    const struct {
        float right[3];
        bool batched;
    } cases[] = {{{0, 1, 0}, true}, {{0, 0, 1}, false}};
    for (const auto& c : cases) {
        setColor(left, 0, 1, 0);
        setColor(right, c.right[0], c.right[1], c.right[2]);
        std::vector<uint8_t> pixels;
        const int both = draw(true, &pixels);
        EXPECT_EQ(both, draw(false, nullptr) + (c.batched ? 0 : 1)) << "batched " << c.batched;
        EXPECT_TRUE(Near(At(pixels, leftX, kSize / 2), 0, 1, 0, 2)) << "left " << int(At(pixels, leftX, 32)[1]);
        EXPECT_TRUE(Near(At(pixels, rightX, kSize / 2), c.right[0], c.right[1], c.right[2], 2))
            << "right " << int(At(pixels, rightX, 32)[0]) << " " << int(At(pixels, rightX, 32)[1]) << " "
            << int(At(pixels, rightX, 32)[2]);
    }
    SetRenderLoopDynamicBatching(batching);
}

// The lighting pass reads scene depth: GL ES 2 draws the pre-pass objects a third time for it (base, depth, final),
// GL ES 3 copies the target's depth instead (base, final).
TEST_F(LightingPictureTest, APrePassObjectIsDrawnAgainForDepthOnlyOnGlEs2) {
    if (!DeviceSupportsPrePassLighting() || !GetDeviceCaps().hasNativeDepthTexture)
        GTEST_SKIP() << "the device cannot run the pre-pass path into depth textures";
    Material* material = LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1});
    AddMesh(LightingContent::MakeSphereMesh(0.5f, 16, 16), material, Vector3f(-1, 0, 5));
    Mesh* sphere = LightingContent::MakeSphereMesh(0.5f, 16, 16);
    GameObject* second = AddMesh(sphere, material, Vector3f(1, 0, 5));
    AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 0.5f, 10.0f);
    m_Camera->SetRenderingPath(2);
    const auto triangles = [&](bool both) {
        second->SetActive(both);
        GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        RenderFrame();
        return counters.triangles;
    };
    const int one = triangles(false), two = triangles(true);
    const int perSphere = int(sphere->GetTotalIndexCount() / 3);
    ASSERT_GT(perSphere, 0);
    const bool gles3 = GetGfxDevice().GetRenderer() == kGfxRendererOpenGLES30;
    EXPECT_EQ(two - one, perSphere * (gles3 ? 2 : 3)) << "renderer " << GetGfxDevice().GetRenderer();
    // The depth texture GL ES 3 copies into is a pool temporary taken with the depth-surface flag; the one GL ES 2
    // draws into is not.
    std::vector<Object*> textures;
    Object::FindObjectsOfType(RenderTexture::kClassID, &textures, false);
    int flagged = 0, plain = 0;
    for (Object* object : textures) {
        const RenderTexture* texture = static_cast<const RenderTexture*>(object);
        if (texture->GetColorFormat() == kRenderTexFormatDepth)
            ++(texture->GetDepthSurfaceFlag() ? flagged : plain);
    }
    EXPECT_EQ(flagged, gles3 ? 1 : 0);
    EXPECT_EQ(plain, gles3 ? 0 : 1);
}

// A batch draws with one object's lightmap tiling: objects whose lightmap scale and offset differ draw apart.
TEST_F(LightingPictureTest, ForwardObjectsWithDifferentLightmapTilingDoNotBatch) {
    const bool batching = GetRenderLoopDynamicBatching();
    SetRenderLoopDynamicBatching(true);
    Material* material = LightingContent::MakeMaterial(LightingContent::kAmbientFogShader, ColorValue{1, 1, 1, 1});
    AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(-1, 0, 5));
    GameObject* second = AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(1, 0, 5));
    m_Camera->SetRenderingPath(1);
    const auto draws = [&] {
        GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        RenderFrame();
        return counters.drawCalls;
    };
    const int together = draws();
    const float tiling[4] = {0.5f, 0.5f, 0.25f, 0};
    second->QueryComponent<MeshRenderer>()->SetLightmapTilingOffset(tiling);
    EXPECT_EQ(draws(), together + 1);
    SetRenderLoopDynamicBatching(batching);
}

TEST_F(LightingPictureTest, APrePassDepthTextureTakesTheTransparentObjectsOfItsTypes) {
    if (!DeviceSupportsPrePassLighting() || !GetDeviceCaps().hasNativeDepthTexture)
        GTEST_SKIP() << "the device cannot run the pre-pass path into depth textures";
    AddMesh(LightingContent::MakeSphereMesh(1.0f, 16, 16),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}),
            Vector3f(0, 0, 4));
    auto glass = [](const char* type) {
        return "Shader \"Test/Glass\" { SubShader { Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"" +
               std::string(type) + "\" } Pass { Blend SrcAlpha OneMinusSrcAlpha Color (1, 1, 1, 0.5) } } }";
    };
    Material* tagged = Material::CreateMaterialFromShaderText(glass("Glassy"), 0);
    Material* other = Material::CreateMaterialFromShaderText(glass("Smoky"), 0);
    m_Assets.push_back(tagged);
    m_Assets.push_back(other);
    GameObject* pane = AddMesh(LightingContent::MakeSphereMesh(0.3f, 8, 8), tagged, Vector3f(1, 1, 3));
    m_Camera->SetRenderingPath(2);

    auto drawsWithDepthTexture = [&](uint32_t mode) {
        m_Camera->SetDepthTextureMode(mode);
        GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        RenderFrame();
        return counters.drawCalls;
    };
    const int without = drawsWithDepthTexture(0);
    EXPECT_EQ(drawsWithDepthTexture(1), without) << "the shipped depth shader has no \"Glassy\" type";

    Shader* depthShader = Shader::CreateShaderFromText(
        "Shader \"Hidden/Camera-DepthTexture\" { SubShader { Tags { \"RenderType\" = \"Glassy\" } Pass { } } }");
    ASSERT_NE(depthShader, nullptr);
    m_Assets.push_back(depthShader);
    GetScriptMapper().AddShader(depthShader);
    EXPECT_EQ(drawsWithDepthTexture(0), without);
    EXPECT_EQ(drawsWithDepthTexture(1), without + 1) << "the glass sphere joins the depth texture";
    // Depth textures alone are not enough: the glass is drawn with the target's depth-stencil surface.
    GetDeviceCaps().hasDepthStencilTexture = false;
    EXPECT_EQ(drawsWithDepthTexture(1), without) << "no packed depth-stencil textures";
    GetDeviceCaps().hasDepthStencilTexture = true;
    pane->QueryComponent<MeshRenderer>()->SetMaterial(other, 0);
    EXPECT_EQ(drawsWithDepthTexture(1), without) << "a type the depth shader does not draw";
    GetScriptMapper().RemoveShader(depthShader);
}

// Camera depth textures, seen through a viewer: a transparent sphere around the camera that draws, over every
// pixel, the texture the camera exposes under that name, read at the pixel (red, green and alpha into red, green
// and blue). Depth is cleared to 1 (255); the near plane is at 1 so that nearby depth stands well apart.
class DepthTexturePictureTest : public LightingPictureTest {
protected:
    void SetUp() override {
        LightingPictureTest::SetUp();
        if (IsSkipped())
            return;
        const DeviceCaps& caps = GetDeviceCaps();
        if (!caps.hasRenderToTexture || !caps.renderTextureFormatSupported[1] || !caps.hasNativeDepthTexture)
            GTEST_SKIP() << "the device cannot render depth textures";
        m_Camera->SetNear(1.0f);
    }
    void TearDown() override {
        SetRenderQuality(RenderQualityValues());
        LightingPictureTest::TearDown();
    }
    void AddViewer(const std::string& texture) {
        const std::string text =
            "Shader \"Test/Viewer\" { SubShader { Tags { \"Queue\" = \"Transparent\" }\n"
            "  Pass { Cull Off ZWrite Off ZTest Always\n"
            "    Program \"vp\" { SubProgram \"gles \" { SetTexture 0 [" + texture + "] 2D \"!!GLES\n"
            "#ifdef VERTEX\n"
            "attribute vec4 _glesVertex;\n"
            "uniform mat4 glstate_matrix_mvp;\n"
            "varying highp vec4 v_screen;\n"
            "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_screen = gl_Position; }\n"
            "#endif\n"
            "#ifdef FRAGMENT\n"
            "uniform sampler2D " + texture + ";\n"
            "varying highp vec4 v_screen;\n"
            "void main() {\n"
            "  highp vec4 t = texture2D(" + texture + ", v_screen.xy / v_screen.w * 0.5 + 0.5);\n"
            "  gl_FragColor = vec4(t.r, t.g, t.a, 1.0);\n"
            "}\n"
            "#endif\n"
            "\" } }\n  }\n} }\n";
        AddMesh(LightingContent::MakeSphereMesh(20.0f, 12, 12),
                LightingContent::MakeMaterial(text.c_str(), ColorValue{1, 1, 1, 1}), Vector3f(0, 0, 0));
    }
    // An unlit sphere drawn forward; with a type, its sub-shader carries that "RenderType".
    GameObject* AddForwardSphere(const char* type, const Vector3f& center, float radius) {
        const std::string tags = type != nullptr ? std::string("Tags { \"RenderType\" = \"") + type + "\" } " : "";
        const std::string text = "Shader \"Test/Unlit " + std::string(type != nullptr ? type : "untyped") +
                                 "\" { SubShader { " + tags + "Pass { Color (1, 1, 1, 1) } } }";
        return AddMesh(LightingContent::MakeSphereMesh(radius, 16, 16),
                       LightingContent::MakeMaterial(text.c_str(), ColorValue{1, 1, 1, 1}), center);
    }
    const uint8_t* PixelOf(const std::vector<uint8_t>& pixels, const Vector3f& world) const {
        const Vector3f ndc = m_Camera->GetWorldToClipMatrix().PerspectiveMultiplyPoint3(world);
        return At(pixels, std::clamp(int((ndc.x + 1.0f) * 0.5f * kSize), 0, kSize - 1),
                  std::clamp(int((ndc.y + 1.0f) * 0.5f * kSize), 0, kSize - 1));
    }
};

// A forward camera that asks for a depth texture draws its visible objects into "_CameraDepthTexture" before the
// scene, each with the built-in depth shader's sub-shader of its "RenderType"; an object without the tag stays out.
TEST_F(DepthTexturePictureTest, AForwardCameraDrawsItsDepthTextureByRenderType) {
    const Vector3f typed(-1.2f, 0, 4), untyped(1.2f, 0, 4);
    AddForwardSphere("Opaque", typed, 0.8f);
    AddForwardSphere(nullptr, untyped, 0.8f);
    AddViewer("_CameraDepthTexture");
    m_Camera->SetDepthTextureMode(1);
    const std::vector<uint8_t> pixels = RenderAndRead();
    // Depth of the nearest point (view depth 3.2) with near 1 and far 1000: about 0.69.
    EXPECT_NEAR(PixelOf(pixels, typed)[0], 0.69f * 255.0f, 12.0f) << "the typed sphere is in the depth texture";
    EXPECT_GE(PixelOf(pixels, untyped)[0], 250) << "an object without \"RenderType\" is not";
    EXPECT_GE(PixelOf(pixels, Vector3f(0, 2, 4))[0], 250) << "the background keeps the cleared depth";
    EXPECT_EQ(m_Camera->GetDepthTexture(), nullptr) << "released when the render ended";

    // Without the shipped depth shader no depth texture is drawn.
    const auto drawCalls = [&](uint32_t mode) {
        m_Camera->SetDepthTextureMode(mode);
        GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        RenderFrame();
        return counters.drawCalls;
    };
    ASSERT_GT(drawCalls(1), drawCalls(0));
    GetScriptMapper().RemoveShader(GetScriptMapper().FindShader("Hidden/Camera-DepthTexture"));
    EXPECT_EQ(GetCameraDepthTextureShader(), nullptr);
    EXPECT_EQ(drawCalls(1), drawCalls(0));
}

// The depth-normals texture holds the view-space normal (stereographic, 0.5 facing the camera) in red and green and
// the depth over the far plane in blue and alpha; uncovered pixels keep the clear value (0.5, 0.5, 1, 1).
TEST_F(DepthTexturePictureTest, TheDepthNormalsTextureHoldsViewNormalsAndDepth) {
    const Vector3f center(0, 0, 4);
    AddForwardSphere("Opaque", center, 1.0f);
    AddViewer("_CameraDepthNormalsTexture");
    m_Camera->SetDepthTextureMode(2);
    const std::vector<uint8_t> pixels = RenderAndRead();
    const uint8_t* facing = PixelOf(pixels, Vector3f(0, 0, 3));
    EXPECT_NEAR(facing[0], 128, 6);
    EXPECT_NEAR(facing[1], 128, 6);
    // Depth 3 / 1000 in two 8-bit halves: the high half is 0, the low one fract(0.003 x 255) = 0.765.
    EXPECT_NEAR(facing[2], 0.765f * 255.0f, 10.0f);
    EXPECT_GT(PixelOf(pixels, Vector3f(0.8f, 0, 3.4f))[0], 160) << "the right side faces right";
    EXPECT_GT(PixelOf(pixels, Vector3f(0, 0.8f, 3.4f))[1], 160) << "the top faces up";
    const uint8_t* background = PixelOf(pixels, Vector3f(2.5f, 2.5f, 4));
    EXPECT_NEAR(background[0], 128, 2);
    EXPECT_NEAR(background[1], 128, 2);
    EXPECT_EQ(background[2], 255);
}

// "SOFTPARTICLES_ON" is on while a camera renders with soft particles and a depth texture, or in the pre-pass path
// (whose depth is always there); off otherwise, also when the device has no depth render textures.
TEST_F(DepthTexturePictureTest, SoftParticlesNeedTheQualitySettingAndADepthTexture) {
    AddForwardSphere("Opaque", Vector3f(0, 0, 4), 1.0f);
    struct Case {
        bool softParticles;
        uint32_t depthTextureMode;
        int renderingPath;
        bool depthFormat;
        bool keyword;
    };
    std::vector<Case> cases = {{true, 1, 1, true, true},
                               {false, 1, 1, true, false},
                               {true, 0, 1, true, false},
                               {true, 2, 1, true, false},
                               {true, 1, 1, false, false}};
    if (DeviceSupportsPrePassLighting())
        cases.push_back({true, 0, 2, true, true});
    for (const Case& c : cases) {
        RenderQualityValues quality;
        quality.softParticles = c.softParticles;
        SetRenderQuality(quality);
        m_Camera->SetDepthTextureMode(c.depthTextureMode);
        m_Camera->SetRenderingPath(c.renderingPath);
        GetDeviceCaps().renderTextureFormatSupported[1] = c.depthFormat;
        g_ShaderKeywords.Enable(ShaderKeyword::kSoftParticlesOn);
        RenderFrame();
        GetDeviceCaps().renderTextureFormatSupported[1] = true;
        EXPECT_EQ(g_ShaderKeywords.IsEnabled(ShaderKeyword::kSoftParticlesOn), c.keyword)
            << "soft particles " << c.softParticles << ", mode " << c.depthTextureMode << ", path "
            << c.renderingPath << ", depth format " << c.depthFormat;
    }
    g_ShaderKeywords.Disable(ShaderKeyword::kSoftParticlesOn);
}

// The objects a pre-pass camera leaves to the forward loop join the scene depth its lighting reads when the camera
// asked for a depth texture, or when the main directional light casts shadows; then only shadow receivers.
TEST_F(DepthTexturePictureTest, APrePassPutsItsForwardObjectsIntoTheSceneDepth) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    const Vector3f prePass(-1.2f, 0, 4), forward(1.2f, 0, 4);
    AddMesh(LightingContent::MakeSphereMesh(0.8f, 16, 16),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}), prePass);
    MeshRenderer* leftover = AddForwardSphere("Opaque", forward, 0.8f)->QueryComponent<MeshRenderer>();
    AddViewer("_CameraDepthTexture");
    m_Camera->SetRenderingPath(2);
    Light* sun = AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 0.5f, 10.0f);
    struct Case {
        uint32_t depthTextureMode;
        int shadows;
        bool receives;
        bool inDepth;
    };
    const Case cases[] = {{1, kShadowNone, true, true},
                          {0, kShadowNone, true, false},
                          {0, kShadowHard, true, true},
                          {0, kShadowHard, false, false},
                          {1, kShadowHard, false, true}};
    for (const Case& c : cases) {
        if (c.shadows != kShadowNone && !SupportsShadows())
            continue;
        m_Camera->SetDepthTextureMode(c.depthTextureMode);
        sun->SetShadows(c.shadows);
        leftover->SetReceiveShadows(c.receives);
        const std::vector<uint8_t> pixels = RenderAndRead();
        const std::string label = "mode " + std::to_string(c.depthTextureMode) + ", shadows " +
                                  std::to_string(c.shadows) + ", receives " + std::to_string(c.receives);
        EXPECT_LT(PixelOf(pixels, prePass)[0], 220) << label << ": the pre-pass object's own depth";
        if (c.inDepth)
            EXPECT_NEAR(PixelOf(pixels, forward)[0], 0.69f * 255.0f, 12.0f) << label;
        else
            EXPECT_GE(PixelOf(pixels, forward)[0], 250) << label;
    }
}

// A sphere above a plane, both receivers and casters, seen from above; `light` casts hard shadows. Answers the pixel
// under each world point given.
class ShadowPictureTest : public LightingPictureTest {
protected:
    void SetUp() override {
        LightingPictureTest::SetUp();
        if (IsSkipped())
            return;
        if (!SupportsShadows())
            GTEST_SKIP() << "the device cannot render depth shadow maps";
        RenderQualityValues quality;
        quality.shadowResolution = 3;
        quality.shadowDistance = 14.0f;
        SetRenderQuality(quality);
        m_Camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 3, 0));
        m_Camera->GetGameObject()->GetTransform()->SetRotation(
            AxisAngleToQuaternion(Vector3f(1, 0, 0), 30.0f * 3.14159265f / 180.0f));
        Material* material =
            LightingContent::MakeMaterial(LightingContent::kShadowedDiffuseShader, ColorValue{1, 1, 1, 1});
        m_Plane = AddMesh(LightingContent::MakePlaneMesh(6.0f), material, Vector3f(0, -1, 6));
        m_Sphere = AddMesh(LightingContent::MakeSphereMesh(1.0f, 24, 24), material, Vector3f(0, 0.5f, 6));
        m_Settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    }
    void TearDown() override {
        SetRenderQuality(RenderQualityValues());
        SetRenderBuildFlags(RenderBuildFlags());
        LightingPictureTest::TearDown();
    }
    Light* AddShadowLight(LightType type, const Vector3f& position, const Quaternionf& rotation) {
        Light* light = LightingContent::MakeLightObject("Shadow Light", type, position, rotation);
        m_Objects.push_back(light->GetGameObject());
        light->SetIntensity(0.5f);
        light->SetShadows(kShadowHard);
        return light;
    }
    // A directional light shining down and towards +x (45 degrees about z).
    Light* AddSunShadowLight() {
        const Quaternionf down = AxisAngleToQuaternion(Vector3f(0, 0, 1), 3.14159265f / 4.0f) *
                                 AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f);
        return AddShadowLight(kLightDirectional, Vector3f(0, 10, 0), down);
    }
    // Lightmap settings installed for the scene; RemoveLightmapSettings takes them away.
    LightmapSettings* InstallLightmapSettings() {
        auto* lightmaps = static_cast<LightmapSettings*>(
            Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerPtrInContext(kLightmapSettingsSlot, lightmaps);
        return lightmaps;
    }
    static void RemoveLightmapSettings(LightmapSettings* lightmaps) {
        SetManagerPtrInContext(kLightmapSettingsSlot, nullptr);
        DestroySingleObject(lightmaps);
    }
    // For calling the shadow pass directly: the camera's cull as a frame would run it, and the plane's world box as
    // the receiver bounds.
    MinMaxAABB CullWithPlaneReceivers(CullResults& results) {
        Renderer::UpdateAllRenderers();
        m_Camera->Cull(results);
        MinMaxAABB receivers;
        const AABB& plane = m_Plane->QueryComponent<MeshRenderer>()->GetTransformInfo().worldAABB;
        receivers.Encapsulate(plane.GetMin());
        receivers.Encapsulate(plane.GetMax());
        return receivers;
    }
    std::vector<const uint8_t*> RenderAt(const std::vector<Vector3f>& points) {
        m_Pixels = RenderAndRead();
        std::vector<const uint8_t*> out;
        for (const Vector3f& world : points) {
            const Vector3f ndc = m_Camera->GetWorldToClipMatrix().PerspectiveMultiplyPoint3(world);
            out.push_back(At(m_Pixels, std::clamp(int((ndc.x + 1.0f) * 0.5f * kSize), 0, kSize - 1),
                             std::clamp(int((ndc.y + 1.0f) * 0.5f * kSize), 0, kSize - 1)));
        }
        return out;
    }

    // Renders; the first `shadowed` points must be in shadow, the rest lit.
    void ExpectShadowedThenLit(const std::vector<Vector3f>& points, size_t shadowed) {
        const std::vector<const uint8_t*> pixels = RenderAt(points);
        for (size_t i = 0; i < points.size(); ++i) {
            if (i < shadowed)
                EXPECT_LT(pixels[i][1], 80) << "shadowed " << points[i].x << " " << points[i].z;
            else
                EXPECT_GT(pixels[i][1], 120) << "lit " << points[i].x << " " << points[i].z;
        }
    }

    std::vector<uint8_t> m_Pixels;
    GameObject* m_Plane = nullptr;
    GameObject* m_Sphere = nullptr;
};

TEST_F(ShadowPictureTest, ADirectionalLightThrowsASphereShadowOnAPlane) {
    AddSunShadowLight();
    // Traced back along the light, the first two plane points meet the sphere, the others miss it.
    const std::vector<Vector3f> points = {Vector3f(1.8f, -1, 6), Vector3f(1.4f, -1, 5.6f), Vector3f(3.2f, -1, 6),
                                          Vector3f(-2.0f, -1, 6), Vector3f(1.5f, -1, 8.5f)};
    ExpectShadowedThenLit(points, 2);
}

// With dual lightmaps in the forward path the main light's receivers get shadow data without its fade terms, while
// the lightmap fade keeps them; without them both carry the same values.
TEST_F(ShadowPictureTest, DualLightmapsDropTheMainLightsShadowFadeTerms) {
    AddSunShadowLight();
    LightmapSettings* lightmaps = InstallLightmapSettings();
    auto vectorOf = [](const char* name) {
        return GetGfxDevice().GetBuiltinParamValues().GetVector(FindBuiltinVectorParam(name));
    };
    for (bool dual : {false, true}) {
        lightmaps->SetLightmapsMode(1);
        lightmaps->SetUseDualLightmapsInForward(dual);
        RenderAndRead();
        const BuiltinVector4 shadowData = vectorOf("_LightShadowData");
        const BuiltinVector4 fade = vectorOf("tavro_LightmapFade");
        EXPECT_NE(fade.z, 0.0f) << dual;
        EXPECT_EQ(shadowData.z, dual ? 0.0f : fade.z) << dual;
        EXPECT_EQ(shadowData.w, dual ? 0.0f : fade.w) << dual;
    }
    RemoveLightmapSettings(lightmaps);
}

// In the forward path a lightmapped renderer's baked light already holds its shadow: it casts in real time only
// when dual lightmaps are used in the forward path.
TEST_F(ShadowPictureTest, LightmappedCastersCastOnlyWithDualLightmapsInForward) {
    AddSunShadowLight();
    m_Sphere->QueryComponent<MeshRenderer>()->SetLightmapIndexInt(0);
    LightmapSettings* lightmaps = InstallLightmapSettings();
    lightmaps->SetLightmapsMode(1);
    const std::vector<Vector3f> underSphere = {Vector3f(1.8f, -1, 6), Vector3f(1.4f, -1, 5.6f)};
    lightmaps->SetUseDualLightmapsInForward(false);
    ExpectShadowedThenLit(underSphere, 0);
    lightmaps->SetUseDualLightmapsInForward(true);
    ExpectShadowedThenLit(underSphere, 2);
    RemoveLightmapSettings(lightmaps);
}

// A caster outside the camera's view that throws its shadow into it was seen this frame: it is told it became
// visible like the renderers the camera sees; one the light does not keep (it casts no shadow) is not.
TEST_F(ShadowPictureTest, ACasterSeenOnlyByTheLightIsToldItBecameVisible) {
    AddSunShadowLight();
    Material* material =
        LightingContent::MakeMaterial(LightingContent::kShadowedDiffuseShader, ColorValue{1, 1, 1, 1});
    GameObject* offscreen = AddMesh(LightingContent::MakeSphereMesh(0.5f, 12, 12), material, Vector3f(-7, 6, 6));
    MeshRenderer* renderer = offscreen->QueryComponent<MeshRenderer>();
    GameObject* notCasting = AddMesh(LightingContent::MakeSphereMesh(0.5f, 12, 12), material, Vector3f(-7, 7.5f, 6));
    MeshRenderer* noCaster = notCasting->QueryComponent<MeshRenderer>();
    noCaster->SetCastShadows(false);
    RenderAndRead();
    EXPECT_TRUE(m_Sphere->QueryComponent<MeshRenderer>()->IsVisibleInScene());
    EXPECT_TRUE(renderer->IsVisibleInScene()) << "seen by the light only";
    EXPECT_FALSE(noCaster->IsVisibleInScene()) << "casts no shadow: the light did not keep it";
}

// The split spheres and distances two cascades hand on: stable fit's spheres come from the camera's own projection
// (a script-set one changes nothing) and leave the split step's distances alone; close fit gives no sphere, so its
// split spheres keep the initial radius of -1e9 (r² 1e18).
TEST_F(ShadowPictureTest, CascadeSplitSpheresAndDistances) {
    AddSunShadowLight();
    GetDeviceCaps().hasScreenSpaceShadows = true;
    struct Split {
        Vector4f spheres[2];
        float distances[3];
    };
    const auto render = [&](int projection) {
        RenderQualityValues quality;
        quality.shadowResolution = 3;
        quality.shadowDistance = 14.0f;
        quality.shadowCascades = 2;
        quality.shadowProjection = projection;
        SetRenderQuality(quality);
        CullResults results;
        const MinMaxAABB receivers = CullWithPlaneReceivers(results);
        EXPECT_FALSE(results.activeLights.lights.empty());
        ShadowCullData data = results.shadowCullData;
        Matrix4x4f matrices[4];
        Split split{};
        if (results.activeLights.lights.empty())
            return split;
        RenderTexture* map = RenderShadowMap(data, results.activeLights.lights[0], receivers, matrices);
        EXPECT_NE(map, nullptr);
        if (map != nullptr)
            GetRenderTexturePool().ReleaseTemporary(map);
        RenderTexture::SetActive(nullptr);
        std::copy_n(data.splitSpheres, 2, split.spheres);
        std::copy_n(data.splitDistances, 3, split.distances);
        return split;
    };
    const Split closeFit = render(0);
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(closeFit.spheres[i].w, 1e18f) << i;
    const Split stable = render(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(stable.distances[i], closeFit.distances[i]) << "split step's distance " << i;
    EXPECT_GT(stable.spheres[0].w, 0.0f);
    EXPECT_LT(stable.spheres[0].w, 1e6f);
    Matrix4x4f narrow;
    narrow.SetPerspective(20.0f, m_Camera->GetAspect(), m_Camera->GetNear(), m_Camera->GetFar());
    m_Camera->SetProjectionMatrix(narrow);
    const Split custom = render(1);
    m_Camera->ResetProjectionMatrix();
    GetDeviceCaps().hasScreenSpaceShadows = false;
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(custom.spheres[i].x, stable.spheres[i].x, 1e-3f) << i;
        EXPECT_NEAR(custom.spheres[i].y, stable.spheres[i].y, 1e-3f) << i;
        EXPECT_NEAR(custom.spheres[i].z, stable.spheres[i].z, 1e-3f) << i;
        EXPECT_NEAR(custom.spheres[i].w, stable.spheres[i].w, 1e-3f * stable.spheres[i].w) << i;
    }
}

// A directional light whose shadow range is empty (the range ends before the near plane) leaves its cascade
// invalid: the cleared map comes back with an identity matrix rather than no map at all.
TEST_F(ShadowPictureTest, AnEmptyDirectionalRangeGivesTheClearedMapAndAnIdentityMatrix) {
    AddSunShadowLight();
    CullResults results;
    const MinMaxAABB receivers = CullWithPlaneReceivers(results);
    ASSERT_FALSE(results.activeLights.lights.empty());
    ShadowCullData data = results.shadowCullData;
    Matrix4x4f matrices[4];
    auto isIdentity = [](const Matrix4x4f& m) {
        return std::memcmp(m.m_Data, Matrix4x4f().m_Data, sizeof(m.m_Data)) == 0;
    };
    RenderTexture* map = RenderShadowMap(data, results.activeLights.lights[0], receivers, matrices);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(isIdentity(matrices[0])) << "a real range";
    GetRenderTexturePool().ReleaseTemporary(map);
    data = results.shadowCullData;
    data.cameraNear = data.shadowDistance * 2.0f;
    map = RenderShadowMap(data, results.activeLights.lights[0], receivers, matrices);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(isIdentity(matrices[0]));
    GetRenderTexturePool().ReleaseTemporary(map);
    RenderTexture::SetActive(nullptr);
}

// Close fit: receivers that lie nowhere in the shadowed slice of the view (here a box behind the camera) leave the
// cascade invalid: no caster is drawn and the matrix is the identity, rather than a map squeezed to nothing.
TEST_F(ShadowPictureTest, CloseFitWithReceiversOutsideTheSliceDrawsNothing) {
    AddSunShadowLight();
    RenderQualityValues quality = GetRenderQuality();
    quality.shadowProjection = 0;
    SetRenderQuality(quality);
    CullResults results;
    CullWithPlaneReceivers(results);
    ASSERT_FALSE(results.activeLights.lights.empty());
    MinMaxAABB behind;
    behind.Encapsulate(Vector3f(-1, -1, -12));
    behind.Encapsulate(Vector3f(1, 1, -10));
    ShadowCullData data = results.shadowCullData;
    Matrix4x4f matrices[4];
    const int drawsBefore = GetGfxDevice().GetFrameStats().GetCounters().drawCalls;
    RenderTexture* map = RenderShadowMap(data, results.activeLights.lights[0], behind, matrices);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(GetGfxDevice().GetFrameStats().GetCounters().drawCalls - drawsBefore, 0);
    EXPECT_EQ(std::memcmp(matrices[0].m_Data, Matrix4x4f().m_Data, sizeof matrices[0].m_Data), 0);
    GetRenderTexturePool().ReleaseTemporary(map);
    RenderTexture::SetActive(nullptr);
}

// Where shadows are collected in screen space a directional light's map holds the quality level's cascades as
// tiles: two side by side in a map half as high as wide, each cascade's matrix mapping its slice of the view into
// its own tile (close fit: the split at a third of the range, 0.3 + 13.7 / 3 along the view). A caster is drawn
// only into the cascades whose caster volume it meets.
TEST_F(ShadowPictureTest, TwoCascadesShareTheMapSideBySide) {
    AddSunShadowLight();
    RenderQualityValues quality = GetRenderQuality();
    quality.shadowCascades = 2;
    quality.shadowProjection = 0;
    SetRenderQuality(quality);
    CullResults results;
    const MinMaxAABB receivers = CullWithPlaneReceivers(results);
    ASSERT_FALSE(results.activeLights.lights.empty());
    ShadowCullData data = results.shadowCullData;
    Matrix4x4f matrices[4];
    GetDeviceCaps().hasScreenSpaceShadows = true;
    const int drawsBefore = GetGfxDevice().GetFrameStats().GetCounters().drawCalls;
    RenderTexture* map = RenderShadowMap(data, results.activeLights.lights[0], receivers, matrices);
    const int draws = GetGfxDevice().GetFrameStats().GetCounters().drawCalls - drawsBefore;
    GetDeviceCaps().hasScreenSpaceShadows = false;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(data.splitCount, 2);
    EXPECT_EQ(draws, 3) << "each caster is drawn only into the cascades whose volume it meets (4 in both)";
    EXPECT_EQ(map->GetDataWidth(), 2 * map->GetDataHeight());
    const Vector3f nearPoint(0, -1, 2.8f), farPoint(0, -1, 9); // view depths about 4.4 and 9.8
    const Vector3f inFirst = matrices[0].MultiplyPoint3(nearPoint), inSecond = matrices[1].MultiplyPoint3(farPoint);
    EXPECT_GE(inFirst.x, 0.0f);
    EXPECT_LE(inFirst.x, 0.5f) << "the first cascade's tile is the left half";
    EXPECT_GE(inSecond.x, 0.5f) << "the second cascade's tile is the right half";
    EXPECT_LE(inSecond.x, 1.0f);
    for (const Vector3f& uv : {inFirst, inSecond}) {
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    for (int i = 2; i < 4; ++i)
        for (float v : matrices[i].m_Data)
            EXPECT_EQ(v, 0.0f) << "matrix " << i << " past the split count";
    GetRenderTexturePool().ReleaseTemporary(map);
    RenderTexture::SetActive(nullptr);
}

// Casters of one material and mesh come together in the shadow pass (the mesh-buffer key sits above the depth in
// the sort key) and are drawn as one batch: two small cubes of one mesh with a cube of another mesh between them in
// depth make two draws, not three. Every caster part counts in the device's shadow-caster statistic, and the
// frustum-plane constants are those of the shadow camera the casters were drawn with.
TEST_F(ShadowPictureTest, CastersOfOneMaterialAndMeshDrawAsOneBatch) {
    AddSunShadowLight();
    GfxDevice& device = GetGfxDevice();
    const auto render = [&](int& draws, int& casters) {
        CullResults results;
        const MinMaxAABB receivers = CullWithPlaneReceivers(results);
        ASSERT_FALSE(results.activeLights.lights.empty());
        ShadowCullData data = results.shadowCullData;
        Matrix4x4f matrices[4];
        const GfxDeviceStats::Counters before = device.GetFrameStats().GetCounters();
        RenderTexture* map = RenderShadowMap(data, results.activeLights.lights[0], receivers, matrices);
        ASSERT_NE(map, nullptr);
        draws = device.GetFrameStats().GetCounters().drawCalls - before.drawCalls;
        casters = device.GetFrameStats().GetCounters().shadowCasters - before.shadowCasters;
        GetRenderTexturePool().ReleaseTemporary(map);
        RenderTexture::SetActive(nullptr);
    };
    int baseDraws = 0, baseCasters = 0;
    render(baseDraws, baseCasters);
    EXPECT_EQ(baseCasters, 2) << "the plane and the sphere";

    Material* material = LightingContent::MakeMaterial(LightingContent::kShadowedDiffuseShader, ColorValue{1, 1, 1, 1});
    Mesh* cube = RenderContent::MakeCubeMesh(0.2f);
    Mesh* otherCube = RenderContent::MakeCubeMesh(0.2f);
    AddMesh(cube, material, Vector3f(-1.5f, -0.5f, 3.5f));
    AddMesh(otherCube, material, Vector3f(0, -0.5f, 4.5f));
    m_Objects.push_back(RenderContent::MakeMeshObject("Mesh", cube, material, Vector3f(1.5f, -0.5f, 5.5f)));
    int draws = 0, casters = 0;
    render(draws, casters);
    EXPECT_EQ(casters - baseCasters, 3);
    EXPECT_EQ(draws - baseDraws, 2) << "the two cubes of one mesh are one batch";

    Matrix4x4f projection, view;
    std::memcpy(projection.m_Data, device.GetProjectionMatrix(), sizeof projection.m_Data);
    std::memcpy(view.m_Data, device.GetViewMatrix(), sizeof view.m_Data);
    Plane planes[6];
    ExtractProjectionPlanes(projection * view, planes);
    const int first = FindBuiltinVectorParam("tavro_CameraWorldClipPlanes0");
    for (int i = 0; i < 6; ++i) {
        const auto& value = device.GetBuiltinParamValues().GetVector(first + i);
        EXPECT_NEAR(value.x, planes[i].normal.x, 1e-4f) << "plane " << i;
        EXPECT_NEAR(value.w, planes[i].distance, 1e-3f) << "plane " << i;
    }
}

// On a device that collects shadows in screen space, a pre-pass camera's forward leftovers sample the main light's
// shadows the pre-pass collected (a screen-sized texture) rather than rendering a shadow map of their own.
TEST_F(ShadowPictureTest, APrePassHandsItsScreenSpaceShadowsToItsForwardLeftovers) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    AddSunShadowLight();
    AddMesh(LightingContent::MakeSphereMesh(0.5f, 12, 12),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}),
            Vector3f(-2, 0, 6));
    m_Camera->SetRenderingPath(2);
    // A collection that leaves everything lit: the pre-pass then hands over a screen-sized texture.
    Shader* collect = Shader::CreateShaderFromText("Shader \"Hidden/Internal-PrePassCollectShadows\" { SubShader { "
                                                   "Pass { ZTest Always Cull Off ZWrite Off Color (1, 1, 1, 1) } } }");
    ASSERT_NE(collect, nullptr);
    m_Assets.push_back(collect);
    GetScriptMapper().AddShader(collect);
    auto offsetX = [] {
        return GetGfxDevice().GetBuiltinParamValues().GetVector(FindBuiltinVectorParam("_ShadowOffsets0")).x;
    };
    RenderAndRead();
    EXPECT_NEAR(offsetX(), -0.5f / 256.0f, 1e-7f) << "without screen-space collection: the leftovers' own map";
    GetDeviceCaps().hasScreenSpaceShadows = true;
    RenderAndRead();
    GetDeviceCaps().hasScreenSpaceShadows = false;
    EXPECT_NEAR(offsetX(), -0.5f / float(kSize), 1e-7f) << "the pre-pass's screen-sized shadows";
    CleanupPrePassResources();
    GetScriptMapper().RemoveShader(collect);
}

// A GL ES program of a pass: its keywords, and the colour its fragments get (v_clip: the clip-space position).
#define PASS_PROGRAM(KEYWORDS, COLOR)                                                                             \
    "      SubProgram \"gles \" { " KEYWORDS " \"!!GLES\n"                                                       \
    "varying highp vec4 v_clip;\n"                                                                               \
    "#ifdef VERTEX\n"                                                                                            \
    "attribute vec4 _glesVertex;\n"                                                                              \
    "uniform mat4 glstate_matrix_mvp;\n"                                                                         \
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_clip = gl_Position; }\n"                    \
    "#endif\n"                                                                                                   \
    "#ifdef FRAGMENT\n"                                                                                          \
    "uniform sampler2D _ShadowMapTexture;\n"                                                                     \
    "void main() { gl_FragColor = " COLOR "; }\n"                                                                \
    "#endif\n"                                                                                                   \
    "\" }\n"

// A directional light's receivers take the screen-space shadow variant of their base pass also where the device does
// not collect shadows in screen space (that variant then samples the map itself): the plane's "SHADOWS_SCREEN"
// program draws red, its other one green.
TEST_F(ShadowPictureTest, DirectionalReceiversTakeTheScreenVariantWithoutCollection) {
    ASSERT_FALSE(GetDeviceCaps().hasScreenSpaceShadows);
    const char* text = "Shader \"Content/Screen Variant\" {\n"
                       "SubShader {\n"
                       "  Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off\n"
                       "    Program \"vp\" {\n" PASS_PROGRAM("Keywords { \"SHADOWS_SCREEN\" }",
                                                                "vec4(1.0, 0.0, 0.0, 1.0)")
                           PASS_PROGRAM("", "vec4(0.0, 1.0, 0.0, 1.0)") "    }\n"
                       "  }\n"
                       "}\n"
                       "}\n";
    Material* variant = LightingContent::MakeMaterial(text, ColorValue{1, 1, 1, 1});
    m_Assets.push_back(variant);
    m_Plane->QueryComponent<MeshRenderer>()->SetMaterial(PPtr<Material>(variant), 0);
    AddSunShadowLight();
    const std::vector<const uint8_t*> pixels = RenderAt({Vector3f(-2.0f, -1, 6)});
    EXPECT_GT(pixels[0][0], 200);
    EXPECT_LT(pixels[0][1], 50);
}

// A receiver's base pass whose "SHADOWS_SCREEN" program shows the red of the collected shadows at its screen
// position, and whose other program draws green.
#define COLLECTED_RECEIVER_BASE_PASS                                                                              \
    "  Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off\n"                                               \
    "    Program \"vp\" {\n" PASS_PROGRAM(                                                                       \
        "Keywords { \"SHADOWS_SCREEN\" } SetTexture 0 [_ShadowMapTexture] 2D",                                   \
        "vec4(texture2D(_ShadowMapTexture, v_clip.xy / v_clip.w * 0.5 + 0.5).r, 0.0, 0.0, 1.0)")                 \
        PASS_PROGRAM("", "vec4(0.0, 1.0, 0.0, 1.0)") "    }\n"                                                     \
    "  }\n"

// Where the device collects shadows in screen space, a directional light's receivers are drawn once with their
// shadow-collector pass into a screen-sized texture, which their base pass then samples by screen position: the
// plane's collector writes a quarter red, which its base pass shows (the shadow map itself holds depths).
TEST_F(ShadowPictureTest, ADeviceThatCollectsInScreenSpaceSamplesTheCollectedShadows) {
    const char* text =
        "Shader \"Content/Collected Receiver\" {\n"
        "SubShader {\n"
        COLLECTED_RECEIVER_BASE_PASS
        "  Pass { Tags { \"LightMode\" = \"ShadowCollector\" } Cull Off\n"
        "    Program \"vp\" {\n" PASS_PROGRAM("", "vec4(0.25, 0.0, 0.0, 1.0)") "    }\n"
        "  }\n"
        "}\n"
        "}\n";
    Material* collected = LightingContent::MakeMaterial(text, ColorValue{1, 1, 1, 1});
    m_Assets.push_back(collected);
    m_Plane->QueryComponent<MeshRenderer>()->SetMaterial(PPtr<Material>(collected), 0);
    AddSunShadowLight();
    const size_t takenBefore = GetRenderTexturePool().GetTakenCount();
    GetDeviceCaps().hasScreenSpaceShadows = true;
    const std::vector<const uint8_t*> pixels = RenderAt({Vector3f(-2.0f, -1, 6), Vector3f(3.2f, -1, 6)});
    GetDeviceCaps().hasScreenSpaceShadows = false;
    for (const uint8_t* pixel : pixels) {
        EXPECT_NEAR(pixel[0], 64, 16) << "what the plane's collector wrote";
        EXPECT_LT(pixel[1], 40);
    }
    EXPECT_EQ(GetRenderTexturePool().GetTakenCount(), takenBefore) << "the map and the collected texture go back";
}

// A pre-pass camera's collection pass runs with the shadow-map keywords (its "SHADOWS_SCREEN" program would sample
// the collected texture it is writing), and its forward leftovers then take the screen-sampling variant: the
// plane's "SHADOWS_SCREEN" program shows the red the collection's plain program wrote.
TEST_F(ShadowPictureTest, APrePassCollectsWithTheShadowMapKeywordsAndSamplesWithTheScreenOnes) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    if (GetDeviceCaps().hasNativeShadowMap)
        GTEST_SKIP() << "a native shadow map takes a collection program with a comparison sampler";
    const char* receiver =
        "Shader \"Content/Collected Receiver\" {\n"
        "SubShader {\n"
        COLLECTED_RECEIVER_BASE_PASS
        "}\n"
        "}\n";
    Material* collected = LightingContent::MakeMaterial(receiver, ColorValue{1, 1, 1, 1});
    m_Assets.push_back(collected);
    m_Plane->QueryComponent<MeshRenderer>()->SetMaterial(PPtr<Material>(collected), 0);
    AddMesh(LightingContent::MakeSphereMesh(0.5f, 12, 12),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}),
            Vector3f(-2, 0, 6));
    AddSunShadowLight();
    m_Camera->SetRenderingPath(2);
    Shader* collect = Shader::CreateShaderFromText(
        "Shader \"Hidden/Internal-PrePassCollectShadows\" {\n"
        "SubShader {\n"
        "  Pass { ZTest Always Cull Off ZWrite Off\n"
        "    Program \"vp\" {\n" PASS_PROGRAM("Keywords { \"SHADOWS_SCREEN\" }", "vec4(0.0, 0.0, 0.0, 1.0)")
            PASS_PROGRAM("", "vec4(0.75, 0.0, 0.0, 1.0)") "    }\n"
        "  }\n"
        "}\n"
        "}\n");
    ASSERT_NE(collect, nullptr);
    m_Assets.push_back(collect);
    GetScriptMapper().AddShader(collect);
    GetDeviceCaps().hasScreenSpaceShadows = true;
    const std::vector<const uint8_t*> pixels = RenderAt({Vector3f(3.2f, -1, 6)});
    GetDeviceCaps().hasScreenSpaceShadows = false;
    EXPECT_NEAR(pixels[0][0], 191, 16) << "what the collection's shadow-map program wrote";
    EXPECT_LT(pixels[0][1], 40) << "the leftovers sample the collected texture";
    CleanupPrePassResources();
    GetScriptMapper().RemoveShader(collect);
}

// A pre-pass light runs also when a built-in shader of the pre-pass is missing: without the light shader its draws
// draw nothing but the main light's collected shadows still reach the forward leftovers, and without the collection
// shader its map is still made and the collected texture stays cleared to "unshadowed" (red 1) for them. The plane
// is a forward leftover whose base pass shows the red of the texture it samples; its own collector pass would write
// a quarter red, the pre-pass collection three quarters.
TEST_F(ShadowPictureTest, APrePassMissingABuiltinShaderStillHandsItsMainLightShadowsOn) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    const char* receiver =
        "Shader \"Content/Collected Receiver\" {\n"
        "SubShader {\n"
        COLLECTED_RECEIVER_BASE_PASS
        "  Pass { Tags { \"LightMode\" = \"ShadowCollector\" } Cull Off\n"
        "    Program \"vp\" {\n" PASS_PROGRAM("", "vec4(0.25, 0.0, 0.0, 1.0)") "    }\n"
        "  }\n"
        "}\n"
        "}\n";
    Material* collected = LightingContent::MakeMaterial(receiver, ColorValue{1, 1, 1, 1});
    m_Assets.push_back(collected);
    m_Plane->QueryComponent<MeshRenderer>()->SetMaterial(PPtr<Material>(collected), 0);
    AddMesh(LightingContent::MakeSphereMesh(0.5f, 12, 12),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}),
            Vector3f(-2, 0, 6));
    AddSunShadowLight();
    m_Camera->SetRenderingPath(2);
    Shader* collect = Shader::CreateShaderFromText("Shader \"Hidden/Internal-PrePassCollectShadows\" { SubShader { "
                                                   "Pass { ZTest Always Cull Off ZWrite Off "
                                                   "Color (0.75, 0, 0, 1) } } }");
    ASSERT_NE(collect, nullptr);
    m_Assets.push_back(collect);
    Shader* lighting = GetScriptMapper().FindShader("Hidden/Internal-PrePassLighting");
    ASSERT_NE(lighting, nullptr);
    struct Case {
        const char* what;
        bool lightShader, collectionShader;
        int red;
    } cases[] = {
        {"both shaders", true, true, 191},
        {"no light shader", false, true, 191},
        {"no collection shader", true, false, 255},
    };
    GetDeviceCaps().hasScreenSpaceShadows = true;
    for (const Case& c : cases) {
        if (c.lightShader)
            GetScriptMapper().AddShader(lighting);
        else
            GetScriptMapper().RemoveShader(lighting);
        if (c.collectionShader)
            GetScriptMapper().AddShader(collect);
        else
            GetScriptMapper().RemoveShader(collect);
        CleanupPrePassResources();
        const std::vector<const uint8_t*> pixels = RenderAt({Vector3f(3.2f, -1, 6)});
        EXPECT_NEAR(pixels[0][0], c.red, 16) << c.what;
    }
    GetDeviceCaps().hasScreenSpaceShadows = false;
    GetScriptMapper().AddShader(lighting);
    GetScriptMapper().RemoveShader(collect);
    CleanupPrePassResources();
}

// A sub-shader tagged "ForceNoShadowCasting" casts nothing, though its shader has a shadow-caster pass: the sphere's
// shadow is gone and the plane is lit where it fell.
TEST_F(ShadowPictureTest, ASubShaderThatForbidsCastingThrowsNoShadow) {
    std::string text = LightingContent::kShadowedDiffuseShader;
    const size_t subShader = text.find("SubShader {");
    ASSERT_NE(subShader, std::string::npos);
    text.insert(subShader + 11, " Tags { \"ForceNoShadowCasting\" = \"true\" }");
    Material* uncasting = LightingContent::MakeMaterial(text.c_str(), ColorValue{1, 1, 1, 1});
    m_Assets.push_back(uncasting);
    m_Sphere->QueryComponent<MeshRenderer>()->SetMaterial(PPtr<Material>(uncasting), 0);
    AddSunShadowLight();
    ExpectShadowedThenLit({Vector3f(1.8f, -1, 6), Vector3f(1.4f, -1, 5.6f)}, 0);
}

// Rendered with a replacement shader and a tag, only materials whose shader carries the tag cast, like they are the
// only ones drawn: the untagged sphere is neither drawn nor throws its shadow on the tagged plane.
TEST_F(ShadowPictureTest, WithAReplacementTagOnlyTaggedMaterialsCast) {
    std::string tagged = LightingContent::kShadowedDiffuseShader;
    tagged.insert(tagged.find("SubShader {") + 11, " Tags { \"RenderType\" = \"Opaque\" }");
    Material* plane = LightingContent::MakeMaterial(tagged.c_str(), ColorValue{1, 1, 1, 1});
    m_Assets.push_back(plane);
    m_Plane->QueryComponent<MeshRenderer>()->SetMaterial(PPtr<Material>(plane), 0);
    AddSunShadowLight();
    m_Camera->RenderWithShader(Camera::kRenderFlagSetupTarget, plane->GetShader(), "RenderType");
    m_Pixels = ReadTarget();
    for (const Vector3f& world : {Vector3f(1.8f, -1, 6), Vector3f(1.4f, -1, 5.6f)}) {
        const Vector3f ndc = m_Camera->GetWorldToClipMatrix().PerspectiveMultiplyPoint3(world);
        const uint8_t* pixel = At(m_Pixels, std::clamp(int((ndc.x + 1.0f) * 0.5f * kSize), 0, kSize - 1),
                                  std::clamp(int((ndc.y + 1.0f) * 0.5f * kSize), 0, kSize - 1));
        EXPECT_GT(pixel[1], 120) << "lit " << world.x << " " << world.z;
    }
}

TEST_F(ShadowPictureTest, ASpotLightThrowsASphereShadowOnAPlane) {
    // Straight down from 4.5 above the sphere's centre: its shadow on the plane has a radius of about 1.4.
    Light* spot = AddShadowLight(kLightSpot, Vector3f(0, 5, 6),
                                 AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f));
    spot->SetSpotAngle(90.0f);
    spot->SetRange(12.0f);
    // The first three plane points are shadowed (their rays to the light pass within 0.75 of the centre), the others
    // lit (1.7 and more); the camera sees every one of them.
    const std::vector<Vector3f> points = {Vector3f(0.5f, -1, 5.2f), Vector3f(-0.6f, -1, 5.3f), Vector3f(0, -1, 5.0f),
                                          Vector3f(2.5f, -1, 6), Vector3f(-2.5f, -1, 6), Vector3f(0, -1, 3.5f)};
    ExpectShadowedThenLit(points, 3);
}

// The shadow maps of a frame: the depth and shadow-map render textures left in the pool after it.
std::vector<RenderTexture*> ShadowMapsOfTheFrame() {
    std::vector<Object*> all;
    Object::FindObjectsOfType(RenderTexture::kClassID, &all, true);
    std::vector<RenderTexture*> maps;
    for (Object* object : all) {
        auto* texture = static_cast<RenderTexture*>(object);
        if (texture->GetColorFormat() == kRenderTexFormatDepth || texture->GetColorFormat() == kRenderTexFormatShadowmap)
            maps.push_back(texture);
    }
    return maps;
}

// A soft-shadowed spot light's map: a filtered native shadow map, unless the device keeps spot lights off native
// shadow maps (a plain depth map, point-sampled) or forbids filtering them.
TEST_F(ShadowPictureTest, DeviceFlagsKeepSpotLightsOffNativeShadowMapsAndShadowMapsUnfiltered) {
    if (!GetDeviceCaps().hasNativeShadowMap)
        GTEST_SKIP() << "the device has no native shadow maps";
    Light* spot = AddShadowLight(kLightSpot, Vector3f(0, 5, 6),
                                 AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f));
    spot->SetSpotAngle(90.0f);
    spot->SetRange(12.0f);
    spot->SetShadows(kShadowSoft);
    struct Case {
        bool noNativeForSpots, noFiltering;
        int format, filter;
    };
    const Case cases[] = {
        {false, false, kRenderTexFormatShadowmap, 1},
        {true, false, kRenderTexFormatDepth, 0},
        {false, true, kRenderTexFormatShadowmap, 0},
    };
    for (const Case& c : cases) {
        GetDeviceCaps().noNativeShadowMapsForSpots = c.noNativeForSpots;
        GetDeviceCaps().noShadowMapFiltering = c.noFiltering;
        GetRenderTexturePool().Cleanup();
        RenderAndRead();
        const std::vector<RenderTexture*> maps = ShadowMapsOfTheFrame();
        ASSERT_EQ(maps.size(), 1u) << c.noNativeForSpots << " " << c.noFiltering;
        EXPECT_EQ(maps[0]->GetColorFormat(), c.format) << c.noNativeForSpots << " " << c.noFiltering;
        EXPECT_EQ(maps[0]->GetSettings().m_FilterMode, c.filter) << c.noNativeForSpots << " " << c.noFiltering;
    }
}

// A spot light's shadow map is made only for receivers whose additive pass samples shadows: a plane drawn with an
// additive pass that has no shadow variant takes none.
TEST_F(ShadowPictureTest, AdditiveLightsShadowOnlyReceiversWhoseAdditivePassTakesShadows) {
    Light* spot = AddShadowLight(kLightSpot, Vector3f(0, 5, 6),
                                 AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f));
    spot->SetSpotAngle(90.0f);
    spot->SetRange(12.0f);
    m_Sphere->QueryComponent<MeshRenderer>()->SetReceiveShadows(false);
    GetRenderTexturePool().Cleanup();
    RenderAndRead();
    EXPECT_EQ(ShadowMapsOfTheFrame().size(), 1u) << "the shadowed plane takes the spot's map";
    Material* unshadowed = LightingContent::MakeMaterial(LightingContent::kLitDiffuseShader, ColorValue{1, 1, 1, 1});
    m_Assets.push_back(unshadowed);
    m_Plane->QueryComponent<MeshRenderer>()->SetMaterial(PPtr<Material>(unshadowed), 0);
    GetRenderTexturePool().Cleanup();
    RenderAndRead();
    EXPECT_TRUE(ShadowMapsOfTheFrame().empty());
}

// The memory fit counts the textures the device holds as well as the render textures: with 1 MB of video memory,
// 900 KB of uploaded texture leaves a budget that halves the spot light's 128-texel map.
TEST_F(ShadowPictureTest, TheShadowMapMemoryFitCountsUploadedTextures) {
    Light* spot = AddShadowLight(kLightSpot, Vector3f(0, 5, 6),
                                 AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f));
    spot->SetSpotAngle(90.0f);
    spot->SetRange(12.0f);
    GetDeviceCaps().videoMemoryMB = 1.0f;
    auto mapWidth = [] {
        GetRenderTexturePool().Cleanup();
        RenderFrame();
        const std::vector<RenderTexture*> maps = ShadowMapsOfTheFrame();
        return maps.size() == 1 ? maps[0]->GetWidth() : -1;
    };
    EXPECT_EQ(mapWidth(), 128);
    const int side = 480;
    std::vector<uint8_t> pixels(size_t(side) * side * 4, 128);
    GfxDevice& device = GetGfxDevice();
    const TextureID texture = device.CreateTextureID();
    const int64_t before = GetDeviceTextureMemoryBytes();
    device.UploadTexture2D(texture, kTexDim2D, pixels.data(), int(pixels.size()), side, side, kTexFormatRGBA32, 1, 0, 0,
                           0, 0);
    EXPECT_EQ(GetDeviceTextureMemoryBytes() - before, int64_t(pixels.size()));
    EXPECT_EQ(mapWidth(), 64);
    device.DeleteTexture(texture);
    device.FreeTextureID(texture);
    EXPECT_EQ(GetDeviceTextureMemoryBytes(), before) << "a deleted texture leaves the count";
    EXPECT_EQ(mapWidth(), 128);
}

// A draw's shadow-receiver flag counts the main shadow light also when its map could not be made (here: no video
// memory left for it), so a receiver and a non-receiver draw apart just as they do when the map exists.
TEST_F(ShadowPictureTest, AReceiverAndANonReceiverDrawApartAlsoWithoutTheMainShadowMap) {
    const bool batching = GetRenderLoopDynamicBatching();
    SetRenderLoopDynamicBatching(true);
    m_Plane->SetActive(false);
    m_Sphere->SetActive(false);
    Material* material = LightingContent::MakeMaterial(LightingContent::kShadowedDiffuseShader, ColorValue{1, 1, 1, 1});
    AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(-1, 0, 6));
    GameObject* second = AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(1, 0, 6));
    AddSunShadowLight();
    const float memory = GetDeviceCaps().videoMemoryMB;
    GetDeviceCaps().videoMemoryMB = 0.0f;
    const auto draws = [&] {
        GetRenderTexturePool().Cleanup();
        GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        RenderFrame();
        EXPECT_TRUE(ShadowMapsOfTheFrame().empty());
        return counters.drawCalls;
    };
    const int together = draws();
    second->QueryComponent<MeshRenderer>()->SetReceiveShadows(false);
    EXPECT_EQ(draws(), together + 1);
    GetDeviceCaps().videoMemoryMB = memory;
    SetRenderLoopDynamicBatching(batching);
}

// A build without shadows casts none; one without local-light shadows keeps the directional light's shadow but
// drops the spot light's.
TEST_F(ShadowPictureTest, TheBuildsShadowSwitchesTurnShadowsOff) {
    const Quaternionf down = AxisAngleToQuaternion(Vector3f(0, 0, 1), 3.14159265f / 4.0f) *
                             AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f);
    Light* directional = AddShadowLight(kLightDirectional, Vector3f(0, 10, 0), down);
    const std::vector<Vector3f> underDirectional = {Vector3f(1.8f, -1, 6), Vector3f(1.4f, -1, 5.6f)};
    RenderBuildFlags flags;
    flags.shadows = false;
    SetRenderBuildFlags(flags);
    ExpectShadowedThenLit(underDirectional, 0);
    flags = RenderBuildFlags();
    flags.localLightShadows = false;
    SetRenderBuildFlags(flags);
    ExpectShadowedThenLit(underDirectional, 2);

    directional->GetGameObject()->SetActive(false);
    Light* spot = AddShadowLight(kLightSpot, Vector3f(0, 5, 6),
                                 AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f));
    spot->SetSpotAngle(90.0f);
    spot->SetRange(12.0f);
    const std::vector<Vector3f> underSpot = {Vector3f(0.5f, -1, 5.2f), Vector3f(0, -1, 5.0f)};
    ExpectShadowedThenLit(underSpot, 0);
    SetRenderBuildFlags(RenderBuildFlags());
    ExpectShadowedThenLit(underSpot, 2);
}

// The same sphere and plane under a point light where the spot light stood: the six faces of its cube map hold the
// casters' distances, and the plane under the sphere reads them back as shadow.
TEST_F(ShadowPictureTest, APointLightThrowsASphereShadowOnAPlane) {
    if (!GetDeviceCaps().hasRenderToCubemap)
        GTEST_SKIP() << "the device cannot render to cube maps";
    Light* point = AddShadowLight(kLightPoint, Vector3f(0, 5, 6), Quaternionf());
    point->SetRange(12.0f);
    const std::vector<Vector3f> points = {Vector3f(0.5f, -1, 5.2f), Vector3f(-0.6f, -1, 5.3f), Vector3f(0, -1, 5.0f),
                                          Vector3f(2.5f, -1, 6), Vector3f(-2.5f, -1, 6), Vector3f(0, -1, 3.5f)};
    ExpectShadowedThenLit(points, 3);
}

// A spot light without shadows gets its additive pass with no shadow values set: the receivers take their
// SHADOWS_OFF programs. Its 40 degree cone reaches 2.2 from the axis on the plane.
TEST_F(ShadowPictureTest, AShadowlessSpotLightLightsItsConeOnTheReceivers) {
    Light* spot = AddShadowLight(kLightSpot, Vector3f(0, 5, 6),
                                 AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f));
    spot->SetShadows(kShadowNone);
    spot->SetSpotAngle(40.0f);
    spot->SetRange(12.0f);
    // Outside the cone first: beside it, in front of it, and diagonally out of the circle but inside its bounding
    // square (2.7 from the axis); then lit points in it, under the sphere as well as beside it.
    const std::vector<Vector3f> points = {Vector3f(3.2f, -1, 6),   Vector3f(-3.2f, -1, 6),   Vector3f(0, -1, 3.0f),
                                          Vector3f(2.0f, -1, 4.2f), Vector3f(0.5f, -1, 5.2f), Vector3f(0, -1, 5.0f),
                                          Vector3f(1.5f, -1, 6),   Vector3f(-1.5f, -1, 6),   Vector3f(0, -1, 4.2f)};
    ExpectShadowedThenLit(points, 4);
}

// Where the device compares depth in the sampler (GL ES 3), a Shadowmap render texture's depth texture is made to
// compare: the receivers sample it with a shadow sampler, which reads a plain depth texture's depth instead.
TEST_F(LightingPictureTest, AShadowmapRenderTextureComparesInItsSampler) {
    if (!GetDeviceCaps().hasNativeShadowMap || !GetDeviceCaps().renderTextureFormatSupported[kRenderTexFormatShadowmap])
        GTEST_SKIP() << "the device has no native shadow maps";
    auto* map = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    m_Assets.push_back(map);
    map->Reset();
    map->SetWidth(16);
    map->SetHeight(16);
    map->SetColorFormat(kRenderTexFormatShadowmap);
    map->SetDepthFormat(1);
    ASSERT_TRUE(map->Create());
    glBindTexture(GL_TEXTURE_2D, GetTextureNameGLES(map->GetTextureID()));
    GLint mode = 0, func = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, &mode);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, &func);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(mode, GLint(GL_COMPARE_REF_TO_TEXTURE_EXT));
    EXPECT_EQ(func, GLint(GL_LEQUAL));
}

TEST_F(LightingPictureTest, ASkinnedTubeIsDrawnWhereItsBonesPutIt) {
    // A tube 3 long at z = 5 (about 11 pixels a unit, 2.8 pixels of radius), its right bone raised by 1.2: the left
    // end stays on the middle row, the right end leaves it for the row 13 pixels up.
    Mesh* mesh = LightingContent::MakeSkinnedTubeMesh(3.0f, 0.25f, 24, 12);
    Material* material = LightingContent::MakeMaterial(LightingContent::kLitDiffuseShader, ColorValue{1, 1, 1, 1});
    m_Assets.push_back(mesh);
    m_Assets.push_back(material);
    GameObject* root = CreateGameObject("Tube", {"Transform", "SkinnedMeshRenderer"});
    root->GetTransform()->SetPosition(Vector3f(0, 0, 5));
    std::vector<PPtr<Transform>> bones;
    for (float x : {-0.75f, 0.75f}) {
        GameObject* bone = CreateGameObject("Bone", {"Transform"});
        bone->GetTransform()->SetParent(root->GetTransform());
        bone->GetTransform()->SetLocalPosition(Vector3f(x, x > 0 ? 1.2f : 0.0f, 0));
        bones.push_back(PPtr<Transform>(bone->GetTransform()));
        m_Objects.push_back(bone); // destroyed before their parent
    }
    m_Objects.push_back(root);
    auto* renderer = root->QueryComponent<SkinnedMeshRenderer>();
    renderer->SetBones(bones);
    renderer->SetMesh(PPtr<Mesh>(mesh));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
    m_Settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 0.5f, 10.0f);

    const std::vector<uint8_t> pixels = RenderAndRead();
    // Covered pixels face the light (0.2 + 0.5 x N.L: 0.7 where the tube faces the camera), so above 100 of 255;
    // uncovered ones are the black background.
    auto covered = [&](int x, int y) { return At(pixels, x, y)[1] > 100; };
    auto empty = [&](int x, int y) { return Near(At(pixels, x, y), 0, 0, 0, 0); };
    EXPECT_TRUE(covered(18, 32)) << "the left end";
    EXPECT_TRUE(empty(18, 45));
    EXPECT_TRUE(covered(46, 45)) << "the right end, raised";
    EXPECT_TRUE(empty(46, 32)) << "the unskinned place of the right end";
    EXPECT_TRUE(empty(32, 55));
    EXPECT_TRUE(empty(32, 10));
}

TEST_F(LightingPictureTest, AVertexLitCameraLightsPerVertexWithDeviceLights) {
    const char kVertexLitShader[] = "Shader \"Content/Vertex Lit\" {\n"
                                    "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } Cull Off\n"
                                    "  Material { Diffuse (1, 1, 1, 1) Ambient (1, 1, 1, 1) } Lighting On } }\n"
                                    "}\n";
    m_Camera->SetRenderingPath(0);
    Material* material = LightingContent::MakeMaterial(kVertexLitShader, ColorValue{1, 1, 1, 1});
    AddMesh(LightingContent::MakeSphereMesh(1.0f, 32, 32), material, Vector3f(0, 0, 4));
    m_Settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    const std::vector<uint8_t> dark = RenderAndRead();
    AddLight(kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 0.5f, 10.0f);
    const std::vector<uint8_t> lit = RenderAndRead();
    // The centre faces the light: ambient (0.2 x 0.5 on the device) plus the light's 0.5; without the light only
    // the ambient. Tolerance 12 of 255 for the per-vertex interpolation.
    const uint8_t* d = At(dark, 32, 32);
    const uint8_t* l = At(lit, 32, 32);
    EXPECT_TRUE(Near(d, 0.1f, 0.1f, 0.1f, 12)) << int(d[0]);
    EXPECT_TRUE(Near(l, 0.6f, 0.6f, 0.6f, 12)) << int(l[0]);
    EXPECT_TRUE(Near(At(lit, 2, 2), 0, 0, 0, 0)) << "background";
}

TEST_F(LightingPictureTest, AmbientAndLinearFogFromTheRenderSettings) {
    Material* material = LightingContent::MakeMaterial(LightingContent::kAmbientFogShader, ColorValue{1, 1, 1, 1});
    AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(-1, 0, 5));
    AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(1.5f, 0, 15));
    m_Settings->SetAmbientLight(ColorRGBAf(0.5f, 0.25f, 0.0f, 1));
    m_Settings->SetFogColor(ColorRGBAf(0, 0, 1, 1));
    m_Settings->SetFogMode(1);
    m_Settings->SetLinearFogStart(0.0f);
    m_Settings->SetLinearFogEnd(20.0f);
    m_Settings->SetFog(true);

    const std::vector<uint8_t> pixels = RenderAndRead();
    auto expected = [](float depth) {
        const float f = (20.0f - depth) / 20.0f;
        return Vector3f(0.5f * f, 0.25f * f, 1.0f - f);
    };
    // Pixel centres straight at the front faces (depth 4.5 and 14.5).
    auto pixelOf = [](const Vector3f& p) {
        const float t = std::tan(30.0f * 3.14159265f / 180.0f);
        return std::pair<int, int>(int((p.x / p.z / t + 1.0f) * 0.5f * kSize), int((p.y / p.z / t + 1.0f) * 0.5f * kSize));
    };
    const auto nearPixel = pixelOf(Vector3f(-1, 0, 4.5f));
    const auto farPixel = pixelOf(Vector3f(1.5f, 0, 14.5f));
    const Vector3f nearColor = expected(4.5f), farColor = expected(14.5f);
    const uint8_t* p = At(pixels, nearPixel.first, nearPixel.second);
    EXPECT_TRUE(Near(p, nearColor.x, nearColor.y, nearColor.z, 3)) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    p = At(pixels, farPixel.first, farPixel.second);
    EXPECT_TRUE(Near(p, farColor.x, farColor.y, farColor.z, 3)) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);

    // Fog off: the device gets the far-away values and the cubes show the ambient colour alone.
    m_Settings->SetFog(false);
    EXPECT_EQ(GetGlobalFogMode(), 0);
    const std::vector<uint8_t> clear = RenderAndRead();
    p = At(clear, farPixel.first, farPixel.second);
    EXPECT_TRUE(Near(p, 0.5f, 0.25f, 0.0f, 3)) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
}

TEST_F(LightingPictureTest, LinearExponentialAndSquaredExponentialFog) {
    // A red fixed-function cube near and one far, blue fog; the device fogs by the vertex's clip-space z. Both front
    // faces lie at one depth, so each face has one fog value. Tolerance 3 of 255.
    Material* material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 0, 0, 1});
    AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(-1, 0, 5));
    AddMesh(RenderContent::MakeCubeMesh(0.5f), material, Vector3f(1.5f, 0, 15));
    m_Settings->SetFogColor(ColorRGBAf(0, 0, 1, 1));
    m_Settings->SetLinearFogStart(0.0f);
    m_Settings->SetLinearFogEnd(20.0f);
    m_Settings->SetFogDensity(0.08f);
    m_Settings->SetFog(true);
    auto pixelOf = [](const Vector3f& p) {
        const float t = std::tan(30.0f * 3.14159265f / 180.0f);
        return std::pair<int, int>(int((p.x / p.z / t + 1.0f) * 0.5f * kSize), int((p.y / p.z / t + 1.0f) * 0.5f * kSize));
    };
    const Vector3f faces[2] = {Vector3f(-1, 0, 4.5f), Vector3f(1.5f, 0, 14.5f)};
    struct Case {
        int mode;
        float (*kept)(float z); // the share of the object's colour at clip-space z
    };
    const Case cases[] = {
        {1, [](float z) { return std::clamp((20.0f - z) / 20.0f, 0.0f, 1.0f); }},
        {2, [](float z) { return std::exp(-0.08f * z); }},
        {3, [](float z) { return std::exp(-(0.08f * z) * (0.08f * z)); }},
    };
    for (const Case& c : cases) {
        m_Settings->SetFogMode(c.mode);
        const std::vector<uint8_t> pixels = RenderAndRead();
        const Matrix4x4f& clip = m_Camera->GetWorldToClipMatrix();
        for (const Vector3f& face : faces) {
            const float z = clip.Get(2, 0) * face.x + clip.Get(2, 1) * face.y + clip.Get(2, 2) * face.z + clip.Get(2, 3);
            const float f = c.kept(z);
            const auto at = pixelOf(face);
            const uint8_t* p = At(pixels, at.first, at.second);
            EXPECT_TRUE(Near(p, f, 0.0f, 1.0f - f, 3))
                << "mode " << c.mode << " depth " << face.z << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2])
                << ", expected red " << f;
        }
    }
}

TEST_F(LightingPictureTest, SixSidedSkyboxDrawsOneFacePerPass) {
    Material* sky = LightingContent::MakeMaterial(LightingContent::kSixSidedSkyboxShader, ColorValue{1, 1, 1, 1});
    m_Assets.push_back(sky);
    m_Settings->SetSkyboxMaterial(sky);
    m_Camera->SetClearFlags(Camera::kSkybox);
    struct View {
        Quaternionf rotation;
        int face;
    };
    const float half = 3.14159265f / 2.0f;
    const View views[] = {{Quaternionf::identity(), 0},
                          {AxisAngleToQuaternion(Vector3f(0, 1, 0), half), 2},
                          {AxisAngleToQuaternion(Vector3f(0, 1, 0), -half), 3},
                          {AxisAngleToQuaternion(Vector3f(1, 0, 0), -half), 4}};
    for (const View& view : views) {
        m_Camera->GetGameObject()->GetTransform()->SetRotation(view.rotation);
        const std::vector<uint8_t> pixels = RenderAndRead();
        const ColorValue& c = LightingContent::kSkyboxFaceColors[view.face];
        int mismatches = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                mismatches += Near(At(pixels, x, y), c.r, c.g, c.b, 3) ? 0 : 1;
        EXPECT_EQ(mismatches, 0) << "face " << view.face << ": centre " << int(At(pixels, 32, 32)[0]) << " "
                                 << int(At(pixels, 32, 32)[1]) << " " << int(At(pixels, 32, 32)[2]);
    }
}

TEST_F(LightingPictureTest, SinglePassSkyboxLooksUpCubeDirections) {
    Material* sky = LightingContent::MakeMaterial(LightingContent::kDirectionSkyboxShader, ColorValue{1, 1, 1, 1});
    m_Assets.push_back(sky);
    m_Settings->SetSkyboxMaterial(sky);
    m_Camera->SetClearFlags(Camera::kSkybox);
    const std::vector<uint8_t> pixels = RenderAndRead();
    int mismatches = 0;
    for (int y = 0; y < kSize; y += 7)
        for (int x = 0; x < kSize; x += 7) {
            const Vector3f d = PixelRay(x, y);
            if (!Near(At(pixels, x, y), d.x * 0.5f + 0.5f, d.y * 0.5f + 0.5f, d.z * 0.5f + 0.5f, 3) && ++mismatches <= 4)
                ADD_FAILURE() << "(" << x << ", " << y << ") is " << int(At(pixels, x, y)[0]) << " "
                              << int(At(pixels, x, y)[1]) << " " << int(At(pixels, x, y)[2]);
        }
    EXPECT_EQ(mismatches, 0);
}

} // namespace

namespace {

// In the forward path a lightmapped renderer casts no realtime shadow: its shadow is in the lightmap (without dual
// lightmaps used in the forward path, which the cull parameters test covers).
TEST_F(ShadowPictureTest, AForwardCameraLeavesLightmappedCastersOut) {
    const Quaternionf down = AxisAngleToQuaternion(Vector3f(0, 0, 1), 3.14159265f / 4.0f) *
                             AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f);
    AddShadowLight(kLightDirectional, Vector3f(0, 10, 0), down);
    m_Camera->SetRenderingPath(1);
    ASSERT_EQ(m_Camera->GetRenderingPath(), 1);
    m_Sphere->QueryComponent<MeshRenderer>()->SetLightmapIndexInt(0);
    const std::vector<Vector3f> underTheSphere = {Vector3f(1.8f, -1, 6), Vector3f(1.4f, -1, 5.6f)};
    ExpectShadowedThenLit(underTheSphere, 0);
}

} // namespace

namespace {

// A pre-pass spot light without a cookie of its own draws with the render settings' default spot cookie.
Material* FindPrePassLightMaterial() {
    std::vector<Object*> materials;
    Object::FindObjectsOfType(Material::kClassID, &materials, true);
    for (Object* object : materials)
        if (auto* m = static_cast<Material*>(object);
            m->GetShader() != nullptr && std::string(m->GetShader()->GetName()) == "Hidden/Internal-PrePassLighting")
            return m;
    return nullptr;
}

// A pre-pass spot light's shadow map is the light material's own "_ShadowMapTexture" (the forward plane sets the
// global one for its own draws).
TEST_F(ShadowPictureTest, APrePassSpotLightHandsItsShadowMapToTheLightMaterial) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    Light* spot = AddShadowLight(kLightSpot, Vector3f(0, 5, 6),
                                 AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f));
    spot->SetSpotAngle(90.0f);
    spot->SetRange(12.0f);
    AddMesh(LightingContent::MakeSphereMesh(0.5f, 12, 12),
            LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1}),
            Vector3f(0, -0.5f, 6));
    m_Camera->SetRenderingPath(2);
    const int32_t shadowMapID = Tincture::PropertyNameRegistry::Init("_ShadowMapTexture");
    RenderAndRead();
    Material* lightMaterial = FindPrePassLightMaterial();
    ASSERT_NE(lightMaterial, nullptr);
    ASSERT_NE(lightMaterial->GetPropertySheet(), nullptr);
    const Tincture::TexEnv* binding = lightMaterial->GetPropertySheet()->GetTexEnv(shadowMapID);
    ASSERT_NE(binding, nullptr);
    auto* map = dynamic_cast<RenderTexture*>(binding->GetTexture());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->GetColorFormat() == kRenderTexFormatDepth || map->GetColorFormat() == kRenderTexFormatShadowmap);
    CleanupPrePassResources();
}

TEST_F(LightingPictureTest, APrePassSpotLightWithoutCookieTakesTheDefaultSpotCookie) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the device cannot run the pre-pass path";
    Material* material = LightingContent::MakeMaterial(LightingContent::kPrePassDiffuseShader, ColorValue{1, 1, 1, 1});
    AddMesh(LightingContent::MakeSphereMesh(1.0f, 24, 24), material, Vector3f(0, 0, 4));
    Light* spot = AddLight(kLightSpot, Vector3f(0, 0, 1), ColorRGBAf(1, 1, 1, 1), 0.5f, 10.0f);
    spot->SetSpotAngle(60.0f);
    auto* cookie = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    cookie->Reset();
    ASSERT_TRUE(cookie->InitTexture(8, 8, kTexFormatAlpha8, 0, 1));
    m_Settings->SetSpotCookieID(cookie->GetInstanceID());
    m_Camera->SetRenderingPath(2);
    ASSERT_EQ(m_Camera->GetRenderingPath(), 2);
    RenderAndRead();

    Material* lightMaterial = FindPrePassLightMaterial();
    ASSERT_NE(lightMaterial, nullptr);
    ASSERT_NE(lightMaterial->GetPropertySheet(), nullptr);
    const Tincture::TexEnv* binding =
        lightMaterial->GetPropertySheet()->GetTexEnv(Tincture::PropertyNameRegistry::Init("_LightTexture0"));
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->GetTexture(), static_cast<Tincture::TexEnvTexture*>(cookie));
    EXPECT_EQ(binding->GetMipBias(), -8.0f) << "the cookie is sampled at its top level";
    m_Settings->SetSpotCookieID(0);
    DestroySingleObject(cookie);
}

} // namespace
