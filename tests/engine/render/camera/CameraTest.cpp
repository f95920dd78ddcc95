// Cameras without a device: pixel viewports and aspect, loaded values made consistent, when a camera may render,
// screen conversions, and the render manager's depth order.
#include <gtest/gtest.h>

#include "engine/render/loop/RenderLoop.h"

#include <cmath>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/settings/RenderQuality.h"
#include "tests/support/RenderContent.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(CameraRect{0, 0, 1024, 768});
    }
    void TearDown() override {
        for (Camera* camera : m_Cameras)
            DestroyObjectImmediate(camera->GetGameObject());
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }
    Camera* MakeCamera(const Vector3f& position = Vector3f(0, 0, 0)) {
        Camera* camera = RenderContent::MakeCameraObject("Camera", position);
        m_Cameras.push_back(camera);
        return camera;
    }

    CameraRect m_SavedWindow;
    std::vector<Camera*> m_Cameras;
};

TEST_F(CameraTest, PixelViewportIsClippedToTheWindowAndSetsTheAspect) {
    Camera* camera = MakeCamera();
    camera->SetNormalizedViewportRect(CameraRect{0, 0, 0.5f, 1});
    EXPECT_EQ(camera->GetScreenViewportRect(), (CameraRect{0, 0, 512, 768}));
    EXPECT_NEAR(camera->GetAspect(), 0.6667f, 0.0001f);
    camera->SetNormalizedViewportRect(CameraRect{0.75f, 0, 0.5f, 1});
    EXPECT_EQ(camera->GetScreenViewportRect(), (CameraRect{768, 0, 256, 768}));

    // An explicit aspect stays until reset.
    camera->SetAspect(2.0f);
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 100, 100});
    EXPECT_EQ(camera->GetAspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_EQ(camera->GetAspect(), 0.25f) << "the clipped viewport, 25 by 100";
}

TEST_F(CameraTest, TheTransparencySortModeChoosesViewDepthOrDistance) {
    // 2: along the view; 1: by distance; any other value follows the projection.
    Camera* camera = MakeCamera();
    const struct {
        int mode;
        bool orthographic;
        bool viewDepth;
    } cases[] = {{2, false, true}, {1, true, false}, {0, true, true}, {0, false, false}, {3, true, true}};
    for (const auto& c : cases) {
        camera->SetTransparencySortMode(c.mode);
        camera->SetOrthographic(c.orthographic);
        RenderLoop loop(*camera);
        loop.PrepareForCamera(false);
        EXPECT_EQ(loop.GetSortByViewDepth(), c.viewDepth) << c.mode << " " << c.orthographic;
    }
}

TEST_F(CameraTest, LoadedValuesAreMadeConsistent) {
    Camera* camera = MakeCamera();
    camera->SetNear(0.0f);
    camera->SetFar(0.005f);
    camera->SetRenderingPath(7);
    camera->CheckConsistency();
    EXPECT_FLOAT_EQ(camera->GetNear(), 0.01f);
    EXPECT_FLOAT_EQ(camera->GetFar(), 0.02f);
    EXPECT_EQ(camera->GetRenderingPathSetting(), 2);
}

TEST_F(CameraTest, OnlyAUsableCameraMayRender) {
    Camera* camera = MakeCamera();
    EXPECT_TRUE(camera->IsValidToRender());
    struct Case {
        const char* name;
        CameraRect viewport;
        float nearPlane, farPlane, fieldOfView;
        bool valid;
    };
    const Case cases[] = {
        {"default", {0, 0, 1, 1}, 0.3f, 1000, 60, true},
        {"zero width", {0, 0, 0, 1}, 0.3f, 1000, 60, false},
        {"right of the target", {1, 0, 1, 1}, 0.3f, 1000, 60, false},
        {"below the target", {0, -1, 1, 1}, 0.3f, 1000, 60, false},
        {"near equals far", {0, 0, 1, 1}, 5, 5, 60, false},
        {"zero field of view", {0, 0, 1, 1}, 0.3f, 1000, 0, false},
        {"NaN viewport", {0, 0, std::nanf(""), 1}, 0.3f, 1000, 60, false},
    };
    for (const Case& c : cases) {
        camera->SetNormalizedViewportRect(c.viewport);
        camera->SetNear(c.nearPlane);
        camera->SetFar(c.farPlane);
        camera->SetFieldOfView(c.fieldOfView);
        EXPECT_EQ(camera->IsValidToRender(), c.valid) << c.name;
    }
}

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    Camera* camera = MakeCamera(Vector3f(0, 0, -10));
    const Vector3f center = camera->WorldToScreenPoint(Vector3f(0, 0, 0));
    EXPECT_NEAR(center.x, 512.0f, 0.01f);
    EXPECT_NEAR(center.y, 384.0f, 0.01f);
    EXPECT_NEAR(center.z, 10.0f, 0.001f);
    const Vector3f back = camera->ScreenToWorldPoint(Vector3f(700, 200, 25));
    const Vector3f again = camera->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 700.0f, 0.05f);
    EXPECT_NEAR(again.y, 200.0f, 0.05f);
    EXPECT_NEAR(again.z, 25.0f, 0.01f);
    const Vector3f viewport = camera->WorldToViewportPoint(Vector3f(0, 0, 0));
    EXPECT_NEAR(viewport.x, 0.5f, 0.0001f);

    // Moving the camera dirties its matrices.
    camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 0, -20));
    EXPECT_NEAR(camera->WorldToScreenPoint(Vector3f(0, 0, 0)).z, 20.0f, 0.001f);
}

TEST_F(CameraTest, RenderManagerKeepsCamerasInDepthThenAdditionOrder) {
    Camera* first = MakeCamera();
    first->SetDepth(1);
    Camera* behind = MakeCamera();
    behind->SetDepth(-1);
    Camera* second = MakeCamera();
    second->SetDepth(1);
    const auto order = [] {
        return std::vector<int32_t>(GetRenderManager().GetOnscreenCameraIDs().begin(),
                                    GetRenderManager().GetOnscreenCameraIDs().end());
    };
    EXPECT_EQ(order(), (std::vector<int32_t>{behind->GetInstanceID(), first->GetInstanceID(),
                                             second->GetInstanceID()}));
    behind->SetDepth(5);
    EXPECT_EQ(order(), (std::vector<int32_t>{first->GetInstanceID(), second->GetInstanceID(),
                                             behind->GetInstanceID()}));
    GetRenderManager().AddCamera(first);
    EXPECT_EQ(order().size(), 3u) << "adding twice leaves one entry";

    GetRenderManager().SetCurrentCamera(first);
    first->SetEnabled(false);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), second) << "the first on-screen camera becomes current";
    EXPECT_EQ(order().size(), 2u);
}

// A camera aimed at a display the platform does not have turns itself off when it joins the manager; the main
// display (0) is always there, the platform's count decides the others.
TEST_F(CameraTest, ACameraAimedAtAMissingDisplayTurnsItselfOff) {
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    Camera* second = MakeCamera();
    second->SetEnabled(false);
    second->SetTargetDisplay(1);
    second->SetEnabled(true);
    EXPECT_FALSE(second->GetEnabled()) << "no platform: the main screen alone";
    EXPECT_EQ(GetRenderManager().GetOnscreenCameraIDs().size(), 0u);

    ApplicationPlatformHooks two = saved;
    two.displayCount = [] { return int32_t(2); };
    SetApplicationPlatformHooks(two);
    second->SetEnabled(true);
    EXPECT_TRUE(second->GetEnabled());
    second->SetEnabled(false);
    second->SetTargetDisplay(2);
    second->SetEnabled(true);
    EXPECT_FALSE(second->GetEnabled());
    Camera* main = MakeCamera();
    EXPECT_TRUE(main->GetEnabled());
    SetApplicationPlatformHooks(saved);
}

} // namespace

namespace {

// CopyFrom takes the other camera's place, size and settings.
TEST_F(CameraTest, CopyFromTakesScalePositionRotationAndSettings) {
    Camera* source = MakeCamera(Vector3f(1, 2, 3));
    Camera* copy = MakeCamera();
    source->GetGameObject()->QueryComponent<Transform>()->SetLocalScale(Vector3f(2, 2, 2));
    copy->GetGameObject()->QueryComponent<Transform>()->SetLocalScale(Vector3f(0.5f, 0.5f, 0.5f));
    source->SetNear(0.5f);
    copy->CopyFrom(*source);
    const Transform* transform = copy->GetGameObject()->QueryComponent<Transform>();
    EXPECT_EQ(transform->GetPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(transform->GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_FLOAT_EQ(copy->GetNear(), 0.5f);
}

} // namespace

namespace {
int32_t g_SettingsPath = 1;
} // namespace

// A camera set to use the player settings' rendering path takes it from there (forward without settings); its own
// path wins otherwise. The device's limits still apply: pre-pass needs pre-pass support, an orthographic camera
// renders forward.
TEST_F(CameraTest, RenderingPathMinusOneFollowsThePlayerSettings) {
    Camera* camera = MakeCamera();
    camera->SetRenderingPath(-1);
    Object* savedSettings = GetManagerPtrFromContext(kPlayerSettingsManagerSlot);
    const PlayerSettingsRenderingPathFunction savedFunction = GetPlayerSettingsRenderingPathFunction();
    const DeviceCaps savedCaps = GetDeviceCaps();
    GetDeviceCaps().shaderLevel = 30;
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, nullptr);
    EXPECT_EQ(camera->GetRenderingPath(), 1) << "no settings: forward";
    SetPlayerSettingsRenderingPathFunction([](Object&) { return g_SettingsPath; });
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, camera); // any object stands for the settings here
    g_SettingsPath = 0;
    EXPECT_EQ(camera->GetRenderingPath(), 0);
    camera->SetRenderingPath(1);
    EXPECT_EQ(camera->GetRenderingPath(), 1) << "the camera's own path";
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, savedSettings);
    SetPlayerSettingsRenderingPathFunction(savedFunction);
    GetDeviceCaps() = savedCaps;
}

// A pre-pass camera renders pre-pass only where the device runs the path into render textures and the camera is
// perspective; forward otherwise.
TEST_F(CameraTest, APrePassRequestNeedsRenderTexturesAndAPerspective) {
    Camera* camera = MakeCamera();
    camera->SetRenderingPath(2);
    const DeviceCaps savedCaps = GetDeviceCaps();
    GetDeviceCaps().shaderLevel = 30;
    GetDeviceCaps().prePassLightingSupported = true;
    struct Case {
        bool renderTextures;
        bool orthographic;
        int path;
    };
    for (const Case& c : {Case{true, false, 2}, Case{false, false, 1}, Case{true, true, 1}}) {
        GetDeviceCaps().hasRenderToTexture = c.renderTextures;
        camera->SetOrthographic(c.orthographic);
        EXPECT_EQ(camera->GetRenderingPath(), c.path)
            << "render textures " << c.renderTextures << ", orthographic " << c.orthographic;
    }
    GetDeviceCaps() = savedCaps;
}

namespace {

// A camera's HDR request holds only where the build has render textures, the device has its HDR format, and the
// quality level's multisampling is off or the camera draws pre-pass.
TEST_F(CameraTest, HDRNeedsRenderTexturesTheFormatAndNoForwardMultisampling) {
    auto* device = new GfxNullDevice();
    SetGfxDevice(device);
    const DeviceCaps savedCaps = GetDeviceCaps();
    const RenderQualityValues savedQuality = GetRenderQuality();
    const RenderBuildFlags savedFlags = GetRenderBuildFlags();
    GetDeviceCaps().shaderLevel = 30;
    GetDeviceCaps().prePassLightingSupported = true;
    GetDeviceCaps().hasRenderToTexture = true;
    const int format = device->GetDefaultHDRRTFormat();
    Camera* camera = MakeCamera();
    struct Case {
        bool hdr;
        bool renderTextures;
        bool formatSupported;
        int antiAliasing;
        int path;
        bool usingHDR;
    };
    const Case cases[] = {
        {true, true, true, 0, 1, true},   {false, true, true, 0, 1, false}, {true, false, true, 0, 1, false},
        {true, true, false, 0, 1, false}, {true, true, true, 2, 1, false},  {true, true, true, 4, 0, false},
        {true, true, true, 2, 2, true},   {true, false, true, 0, 2, false},
    };
    for (const Case& c : cases) {
        camera->SetHDR(c.hdr);
        camera->SetRenderingPath(c.path);
        RenderBuildFlags flags;
        flags.renderTextures = c.renderTextures;
        SetRenderBuildFlags(flags);
        RenderQualityValues quality;
        quality.antiAliasing = c.antiAliasing;
        SetRenderQuality(quality);
        GetDeviceCaps().renderTextureFormatSupported[format] = c.formatSupported;
        EXPECT_EQ(camera->CalculateUsingHDR(), c.usingHDR)
            << "hdr " << c.hdr << ", render textures " << c.renderTextures << ", format " << c.formatSupported
            << ", anti-aliasing " << c.antiAliasing << ", path " << c.path;
    }
    SetRenderBuildFlags(savedFlags);
    SetRenderQuality(savedQuality);
    GetDeviceCaps() = savedCaps;
    DestroyGfxDevice();
}

} // namespace

// Another near plane keeps the projection's shape: the settings' projection while it is implicit, and a script-set
// off-centre frustum's slopes and shift when it is not (the skybox draws with it).
TEST_F(CameraTest, TheProjectionWithAnotherNearKeepsASetFrustumsShape) {
    Camera* camera = MakeCamera();
    camera->SetNear(0.5f);
    camera->SetFar(100.0f);
    const Matrix4x4f implicit = camera->GetProjectionMatrixWithNear(0.005f);
    const Matrix4x4f expected = camera->GetImplicitProjectionMatrix(0.005f, 100.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(implicit.m_Data[i], expected.m_Data[i]) << "element " << i;

    Matrix4x4f offCentre; // left -0.2, right 0.6, bottom -0.1, top 0.3 at near 0.5
    offCentre.SetZero();
    offCentre(0, 0) = 2 * 0.5f / 0.8f;
    offCentre(0, 2) = 0.4f / 0.8f;
    offCentre(1, 1) = 2 * 0.5f / 0.4f;
    offCentre(1, 2) = 0.2f / 0.4f;
    offCentre(2, 2) = -100.5f / 99.5f;
    offCentre(2, 3) = -100.0f / 99.5f;
    offCentre(3, 2) = -1;
    camera->SetProjectionMatrix(offCentre);
    const Matrix4x4f nearer = camera->GetProjectionMatrixWithNear(0.005f);
    for (auto [row, column] : {std::pair{0, 0}, {0, 2}, {1, 1}, {1, 2}})
        EXPECT_NEAR(nearer(row, column), offCentre(row, column), 1e-5f) << row << "," << column;
    EXPECT_FLOAT_EQ(nearer(3, 2), -1.0f);
    EXPECT_NEAR(nearer(2, 3), -2.0f * 100.0f * 0.005f / (100.0f - 0.005f), 1e-6f) << "cut at the new near plane";
    EXPECT_FALSE(camera->GetStereoEnabled()) << "no screen of this platform is stereoscopic";
}
