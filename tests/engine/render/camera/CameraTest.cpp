// Cameras without a device: pixel viewports and aspect, loaded values made consistent, when a camera may render,
// screen conversions, and the render manager's depth order.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/loop/RenderLoop.h"

#include <cmath>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/Allocation.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/core/math/Quaternion.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderUtilities.h"
#include "tests/support/LogCapture.h"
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
    // Buffers of its own give the camera their size.
    RenderSurfaceBase buffer;
    buffer.width = 300;
    buffer.height = 200;
    const RenderSurfaceHandle own(&buffer);
    camera->SetTargetBuffers(nullptr, 1, &own, RenderSurfaceHandle(), nullptr);
    EXPECT_EQ(camera->GetScreenViewportRect(), (CameraRect{225, 0, 75, 200})) << "x 0.75 of 300, clipped";
    camera->SetTargetTexture(nullptr);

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

// The frame's context also takes the camera's target viewport and whether a replacement shader is in use; the
// context is made and deleted through the loop module (null deletes nothing).
TEST_F(CameraTest, TheLoopContextTakesTheTargetViewportAndTheReplacementFlag) {
    Camera* camera = MakeCamera();
    camera->SetNormalizedViewportRect(CameraRect{0.5f, 0.0f, 0.5f, 1.0f});
    RenderLoop* loop = CreateRenderLoop(*camera);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(&loop->GetCamera(), camera);
    EXPECT_EQ(loop->GetShadowCullData(), nullptr);
    loop->PrepareForCamera(true);
    const CameraRect rect = camera->GetCameraTargetRect();
    EXPECT_GT(rect.width, 0.0f);
    EXPECT_EQ(loop->GetViewport()[0], rect.x);
    EXPECT_EQ(loop->GetViewport()[1], rect.y);
    EXPECT_EQ(loop->GetViewport()[2], rect.width);
    EXPECT_EQ(loop->GetViewport()[3], rect.height);
    EXPECT_TRUE(loop->GetHasReplacementShader());
    loop->PrepareForCamera(false);
    EXPECT_FALSE(loop->GetHasReplacementShader());
    DeleteRenderLoop(loop);

    // A new context has no queue range yet; preparing it empties both queues (their storage kept) and its
    // temporaries list, whose leftovers go back to the pool.
    loop = CreateRenderLoop(*camera);
    EXPECT_EQ(loop->m_QueueBegin, 0);
    EXPECT_EQ(loop->m_QueueEnd, 0);
    loop->m_Objects[0].resize(3);
    loop->m_Objects[1].resize(2);
    RenderTexturePool& pool = GetRenderTexturePool();
    RenderTexture* temporary = pool.GetTemporary(4, 4, 0, 0);
    ASSERT_NE(temporary, nullptr);
    const size_t taken = pool.GetTakenCount();
    loop->AddTempRenderTexture(temporary);
    EXPECT_EQ(loop->GetTempRenderTextureCount(), 1);
    loop->PrepareForCamera(false);
    EXPECT_TRUE(loop->m_Objects[0].empty());
    EXPECT_TRUE(loop->m_Objects[1].empty());
    EXPECT_GE(loop->m_Objects[0].capacity(), 3u);
    EXPECT_EQ(loop->GetTempRenderTextureCount(), 0);
    EXPECT_EQ(pool.GetTakenCount(), taken - 1);
    DeleteRenderLoop(loop);
    pool.Cleanup();
    DeleteRenderLoop(nullptr);
}

// Reset gives the settings their defaults, the transparency sort mode among them.
TEST_F(CameraTest, ResetReturnsTheTransparencySortModeToZero) {
    Camera* camera = MakeCamera();
    camera->SetTransparencySortMode(2);
    camera->Reset();
    EXPECT_EQ(camera->GetTransparencySortMode(), 0);
}

// A ray through a pixel: an orthographic camera's runs along its forward axis; a projection that cannot be
// unprojected gives the ray from the camera's position along +z instead of one from the world origin.
TEST_F(CameraTest, ScreenRaysFollowTheProjectionOrFallBackToTheCameraPosition) {
    Camera* camera = MakeCamera(Vector3f(1, 2, 3));
    camera->SetOrthographic(true);
    const Ray side = camera->ScreenPointToRay(Vector3f(100, 700, 0));
    EXPECT_NEAR(side.GetDirection().x, 0.0f, 1e-6f);
    EXPECT_NEAR(side.GetDirection().y, 0.0f, 1e-6f);
    EXPECT_NEAR(side.GetDirection().z, 1.0f, 1e-6f);
    EXPECT_NEAR(side.GetOrigin().z, 3.0f + 0.3f, 1e-4f) << "on the near plane";

    Matrix4x4f flat;
    flat.SetZero();
    camera->SetProjectionMatrix(flat);
    const Ray fallback = camera->ScreenPointToRay(Vector3f(100, 700, 0));
    EXPECT_EQ(fallback.GetOrigin(), Vector3f(1, 2, 3));
    EXPECT_EQ(fallback.GetDirection(), Vector3f(0, 0, 1));
}

// A perspective ray runs from the pixel on the near plane towards the same pixel 1000 units further on: the far
// point keeps the direction's precision.
TEST_F(CameraTest, PerspectiveRaysAimAtThePointAThousandBeyondTheNearPlane) {
    Camera* camera = MakeCamera(Vector3f(1, 2, 3));
    const Vector3f pixels[] = {{100, 700, 0}, {13, 17, 0}, {511, 3, 0}, {777, 333, 0}, {1, 767, 0}};
    for (const Vector3f& pixel : pixels) {
        const Ray ray = camera->ScreenPointToRay(pixel);
        const Vector3f origin = camera->ScreenToWorldPoint(Vector3f(pixel.x, pixel.y, 0.3f));
        const Vector3f further = camera->ScreenToWorldPoint(Vector3f(pixel.x, pixel.y, 0.3f + 1000.0f));
        const Vector3f expected = Normalize(further - origin);
        EXPECT_EQ(ray.GetOrigin(), origin) << pixel.x << "," << pixel.y;
        EXPECT_EQ(ray.GetDirection(), expected) << pixel.x << "," << pixel.y;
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

// New target buffers take the camera out of the manager and back in; it stays the current camera only when it drew
// into a texture before and still does.
TEST_F(CameraTest, NewTargetBuffersKeepTheCurrentCameraOnlyFromTextureToTexture) {
    Camera* screen = MakeCamera();
    Camera* camera = MakeCamera();
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    RenderSurfaceBase buffer;
    const RenderSurfaceHandle own(&buffer), none;
    RenderManager& manager = GetRenderManager();
    struct Step {
        RenderTexture* buffersTexture;
        bool staysCurrent;
    };
    // none -> texture, texture -> texture, texture -> none, none -> none
    const Step steps[] = {{texture, false}, {texture, true}, {nullptr, false}, {nullptr, false}};
    const RenderSurfaceHandle* colors[] = {&own, &none, &own, &none};
    for (int i = 0; i < 4; ++i) {
        manager.SetCurrentCamera(camera);
        camera->SetTargetBuffers(nullptr, 1, colors[i], RenderSurfaceHandle(), steps[i].buffersTexture);
        EXPECT_EQ(manager.GetCurrentCamera(), steps[i].staysCurrent ? camera : screen) << "step " << i;
    }
    DestroySingleObject(texture);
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

// A camera on a further display measures its viewport in that display's pixels; a display the platform cannot
// find or size leaves the main window's.
TEST_F(CameraTest, ACameraOnAFurtherDisplayTakesThatDisplaysSize) {
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    static int external = 0;
    ApplicationPlatformHooks two = saved;
    two.displayCount = [] { return int32_t(2); };
    two.displayAt = [](int32_t index) -> void* { return index == 1 ? &external : nullptr; };
    two.displaySurfaceSize = [](void* display, int32_t* width, int32_t* height) {
        if (display == &external) {
            *width = 300;
            *height = 200;
        }
    };
    SetApplicationPlatformHooks(two);
    Camera* camera = MakeCamera();
    camera->SetNormalizedViewportRect(CameraRect{0.5f, 0, 1, 1});
    EXPECT_EQ(camera->GetScreenViewportRect(), (CameraRect{512, 0, 512, 768})) << "display 0: the window";
    camera->SetTargetDisplay(1);
    EXPECT_EQ(camera->GetScreenViewportRect(), (CameraRect{150, 0, 150, 200}));
    two.displayAt = [](int32_t) -> void* { return nullptr; };
    SetApplicationPlatformHooks(two);
    EXPECT_EQ(camera->GetScreenViewportRect(), (CameraRect{512, 0, 512, 768})) << "no such display";
    SetApplicationPlatformHooks(saved);
}

} // namespace

namespace {

// CopyFrom takes the other camera's place and settings, but the copy keeps its own scale.
TEST_F(CameraTest, CopyFromTakesPositionRotationAndSettingsButNotScale) {
    Camera* source = MakeCamera(Vector3f(1, 2, 3));
    Camera* copy = MakeCamera();
    source->GetGameObject()->QueryComponent<Transform>()->SetLocalScale(Vector3f(2, 2, 2));
    copy->GetGameObject()->QueryComponent<Transform>()->SetLocalScale(Vector3f(0.5f, 0.5f, 0.5f));
    source->SetNear(0.5f);
    copy->CopyFrom(*source);
    const Transform* transform = copy->GetGameObject()->QueryComponent<Transform>();
    EXPECT_EQ(transform->GetPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(transform->GetLocalScale(), Vector3f(0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(copy->GetNear(), 0.5f);

    // The copy measures its next frame from where the other camera last stood (not from its own new place), also
    // though taking the other's depth re-adds the copy to the render manager.
    source->GetGameObject()->QueryComponent<Transform>()->SetPosition(Vector3f(4, 2, 3));
    copy->CopyFrom(*source);
    ASSERT_NE(source->GetLastPosition(), Vector3f(4, 2, 3));
    EXPECT_EQ(copy->GetLastPosition(), source->GetLastPosition());
    EXPECT_EQ(copy->GetVelocity(), source->GetVelocity());

    // The replacement shader and tag and the target buffers come along too.
    Shader* replacement = dynamic_object_cast<Shader>(
        Object::Produce(Shader::kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault));
    source->SetReplacementShader(replacement, "RenderType");
    RenderSurfaceBase color, depth;
    const RenderSurfaceHandle colors[2] = {RenderSurfaceHandle(&color), RenderSurfaceHandle(&color)};
    source->SetTargetBuffers(nullptr, 2, colors, RenderSurfaceHandle(&depth), nullptr);
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->GetReplacementShader(), replacement);
    EXPECT_EQ(copy->GetReplacementTag(), "RenderType");
    EXPECT_EQ(copy->GetTargetColorBufferCount(), 2);
    EXPECT_EQ(copy->GetTargetColorBuffer(1), RenderSurfaceHandle(&color));
    EXPECT_EQ(copy->GetTargetDepthBuffer(), RenderSurfaceHandle(&depth));
    source->SetTargetTexture(nullptr);
    copy->SetTargetTexture(nullptr);
    source->ResetReplacementShader();
    copy->ResetReplacementShader();
    DestroySingleObject(replacement);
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

// A loaded camera whose HDR request cannot hold says why: multisampling on the forward path, or a device without
// its HDR render-texture format. Nothing is said when HDR is off or usable.
TEST_F(CameraTest, ALoadedHDRCameraWarnsWhenItsBuffersCannotBeHDR) {
    auto* device = new GfxNullDevice();
    SetGfxDevice(device);
    const DeviceCaps savedCaps = GetDeviceCaps();
    const RenderQualityValues savedQuality = GetRenderQuality();
    GetDeviceCaps().shaderLevel = 30;
    const int format = device->GetDefaultHDRRTFormat();
    Camera* camera = MakeCamera();
    camera->SetRenderingPath(1);
    const std::string multisample = "HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported.";
    const std::string noFormat = "HDR RenderTexture format is not supported on this platform.";
    const struct {
        bool hdr;
        int antiAliasing;
        bool formatSupported;
        bool warnsMultisample;
        bool warnsFormat;
    } cases[] = {{true, 2, false, true, true}, {true, 0, true, false, false}, {false, 2, false, false, false},
                 {true, 0, false, false, true}};
    for (const auto& c : cases) {
        camera->SetHDR(c.hdr);
        RenderQualityValues quality;
        quality.antiAliasing = c.antiAliasing;
        SetRenderQuality(quality);
        GetDeviceCaps().renderTextureFormatSupported[format] = c.formatSupported;
        LogCapture log;
        camera->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(log.Contains(multisample), c.warnsMultisample) << c.hdr << " " << c.antiAliasing;
        EXPECT_EQ(log.Contains(noFormat), c.warnsFormat) << c.hdr << " " << c.formatSupported;
    }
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

namespace {

// A screen that shows both eyes, and a device that notes which display each view matrix was set for.
class StereoScreen : public ScreenManager {
public:
    bool IsStereoscopic() const override { return true; }
};

class DisplayRecordingDevice : public GfxNullDevice {
public:
    void SetActiveDisplay(int displayIndex) override {
        m_Displays.push_back(displayIndex);
        GfxNullDevice::SetActiveDisplay(displayIndex);
    }
    void SetViewMatrix(const float matrix[16]) override {
        if (!m_Displays.empty() && m_Displays.back() != 0)
            m_RightEyeViewX.push_back(matrix[12]);
        else if (!m_Displays.empty())
            m_LeftEyeViewX.push_back(matrix[12]);
        GfxNullDevice::SetViewMatrix(matrix);
    }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override {
        if (!m_Displays.empty())
            (m_Displays.back() != 0 ? m_RightEyeSkew : m_LeftEyeSkew).push_back(matrix.m_Data[8]);
        GfxNullDevice::SetProjectionMatrix(matrix);
    }
    std::vector<int> m_Displays;
    std::vector<float> m_LeftEyeViewX, m_RightEyeViewX, m_LeftEyeSkew, m_RightEyeSkew;
};

} // namespace

// On a stereoscopic screen the render manager renders an on-screen camera once per eye, on display 0 then 1 and
// back to 0: each eye's view moves sideways by half the separation and its projection skews by the convergence
// shift over the frustum's half width. The camera's own matrices come back afterwards, still following its
// settings; a camera with a target texture is never stereo.
TEST_F(CameraTest, AStereoScreenRendersEachEyeWithItsOwnShiftedMatrices) {
    auto* device = new DisplayRecordingDevice();
    SetGfxDevice(device);
    InitScreenManager(TAVRO_NEW(StereoScreen, kMemManager)());
    Camera* camera = MakeCamera(Vector3f(0, 0, -5));
    camera->SetNear(0.5f);
    camera->SetFieldOfView(90.0f);
    ASSERT_TRUE(camera->GetStereoEnabled());
    const Matrix4x4f view = camera->GetWorldToCameraMatrix();
    const Matrix4x4f projection = camera->GetProjectionMatrix();

    GetRenderManager().RenderCameras();

    EXPECT_EQ(device->m_Displays, (std::vector<int>{0, 1, 0}));
    const float h = 0.022f / 2.0f;
    const float skew = -(h * 0.5f) / 10.0f / (0.5f * 1.0f * camera->GetAspect()); // tan(45 degrees) = 1
    ASSERT_FALSE(device->m_LeftEyeViewX.empty());
    ASSERT_FALSE(device->m_RightEyeViewX.empty());
    EXPECT_NEAR(device->m_LeftEyeViewX.back(), view.m_Data[12] - h, 1e-6f);
    EXPECT_NEAR(device->m_RightEyeViewX.back(), view.m_Data[12] + h, 1e-6f);
    ASSERT_FALSE(device->m_LeftEyeSkew.empty());
    ASSERT_FALSE(device->m_RightEyeSkew.empty());
    EXPECT_NEAR(device->m_LeftEyeSkew.back(), projection.m_Data[8] - skew, 1e-6f);
    EXPECT_NEAR(device->m_RightEyeSkew.back(), projection.m_Data[8] + skew, 1e-6f);

    EXPECT_TRUE(camera->IsImplicitWorldToCameraMatrix());
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(camera->GetWorldToCameraMatrix().m_Data[i], view.m_Data[i]) << "view element " << i;
        EXPECT_FLOAT_EQ(camera->GetProjectionMatrix().m_Data[i], projection.m_Data[i]) << "projection " << i;
    }
    camera->SetFieldOfView(60.0f);
    const Matrix4x4f withNear = camera->GetProjectionMatrixWithNear(1.0f);
    const Matrix4x4f expected = camera->GetImplicitProjectionMatrix(1.0f, camera->GetFar());
    EXPECT_FLOAT_EQ(withNear.m_Data[5], expected.m_Data[5]) << "no eye's frustum is left as the skybox's";

    auto* target = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    target->Reset();
    camera->SetTargetTexture(target);
    EXPECT_FALSE(camera->GetStereoEnabled());
    camera->SetTargetTexture(nullptr);
    DestroyObjectImmediate(target);
    ReleaseScreenManager();
    DestroyGfxDevice();
}

namespace {

class FaceRecordingDevice : public GfxNullDevice {
public:
    // Surfaces that exist (never drawn into), so that a render texture can be created and activated.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID, int, int, int, int, int, int, uint32_t) override {
        return RenderSurfaceHandle(m_Surfaces.emplace_back(std::make_unique<RenderSurfaceBase>()).get());
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int, int, int, int, int, uint32_t) override {
        return RenderSurfaceHandle(m_Surfaces.emplace_back(std::make_unique<RenderSurfaceBase>()).get());
    }
    std::vector<std::unique_ptr<RenderSurfaceBase>> m_Surfaces;
    void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int mipLevel, int face, uint32_t flags) override {
        m_Faces.push_back(face);
        GfxNullDevice::SetRenderTargetsWithFlags(count, colors, depth, mipLevel, face, flags);
    }
    std::vector<int> m_Faces;
};

} // namespace

// Only a camera of the main display sets the device viewport to its own when it sets up its target; one of another
// display keeps what activating the back buffer gave, the window rectangle.
TEST_F(CameraTest, OnlyACameraOfTheMainDisplaySetsTheViewport) {
    SetGfxDevice(new GfxNullDevice());
    Camera* camera = MakeCamera();
    camera->SetNormalizedViewportRect(CameraRect{0, 0, 0.5f, 0.5f});
    const int window = int(GetRenderManager().GetWindowRect().width);
    ASSERT_NE(window, 512);
    for (const auto& [display, expected] : {std::pair{1u, window}, {0u, 512}}) {
        GetGfxDevice().SetViewport(0, 0, 7, 7);
        camera->SetTargetDisplay(display);
        camera->SetupRender(Camera::kRenderFlagSetupTarget);
        int viewport[4];
        GetGfxDevice().GetViewport(viewport);
        EXPECT_EQ(viewport[2], expected) << "display " << display;
    }
    camera->SetTargetDisplay(0);
    DestroyGfxDevice();
}

// A device that counts the rows of its targets from the top (no OpenGL conventions), with a 768-row target.
class TopDownDevice : public GfxNullDevice {
public:
    TopDownDevice() {
        m_UsesOpenGLTextureCoords = false;
        m_Renderer = kGfxRendererMetal;
    }
    int GetCurrentTargetHeight() const override { return 768; }
};

// On such a device the camera's clear rectangle and its viewport into buffers of its own are flipped to count from
// the top; SetupAsCurrent makes the camera current and sets the device up for it; the clear's time is counted.
TEST_F(CameraTest, RectanglesOfATopDownDeviceAreFlipped) {
    auto* device = new TopDownDevice();
    SetGfxDevice(device);
    Camera* camera = MakeCamera();
    camera->SetNormalizedViewportRect(CameraRect{0, 0, 0.5f, 0.5f});
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetupAsCurrent();
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), camera);
    int viewport[4];
    device->GetViewport(viewport);
    EXPECT_EQ(viewport[3], 384) << "the device viewport was set";
    EXPECT_EQ(viewport[1], 768 - 384) << "the back-buffer viewport is flipped as the clear's scissor is";
    camera->Clear();
    int scissor[4];
    device->GetScissorRect(scissor);
    EXPECT_EQ(scissor[0], 0);
    EXPECT_EQ(scissor[1], 768 - 384) << "bottom-up rows 0..383 are the top-down rows 384..767";
    EXPECT_EQ(scissor[3], 384);
    EXPECT_GE(device->GetFrameStats().GetCounters().clearTicks, 0);

    RenderSurfaceBase buffer;
    buffer.width = 1024;
    buffer.height = 768;
    const RenderSurfaceHandle own(&buffer);
    camera->SetTargetBuffers(nullptr, 1, &own, RenderSurfaceHandle(), nullptr);
    camera->SetNormalizedViewportRect(CameraRect{0, 0, 0.25f, 0.25f});
    camera->SetupRender(Camera::kRenderFlagSetupTarget);
    device->GetViewport(viewport);
    EXPECT_EQ(viewport[1], 768 - 192);
    EXPECT_EQ(viewport[3], 192);
    camera->SetTargetTexture(nullptr);
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyGfxDevice();
}

// A camera drawing into a cube render texture activates the face it was given; a flat target gets no face.
TEST_F(CameraTest, ACubeTargetIsDrawnIntoTheCamerasFace) {
    auto* device = new FaceRecordingDevice();
    SetGfxDevice(device);
    const DeviceCaps savedCaps = GetDeviceCaps();
    GetDeviceCaps().hasRenderToTexture = true;
    GetDeviceCaps().hasRenderToCubemap = true;
    for (bool& supported : GetDeviceCaps().renderTextureFormatSupported)
        supported = true;
    Camera* camera = MakeCamera();
    EXPECT_EQ(camera->GetTargetCubemapFace(), -1);
    for (const auto& [dimension, face, expected] : {std::tuple{int(kTexDimCUBE), 3, 3}, {int(kTexDimCUBE), 0, 0},
                                                     {int(kTexDim2D), 3, -1}}) {
        auto* target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        target->Reset();
        target->SetWidth(16);
        target->SetHeight(16);
        target->SetDimension(dimension);
        camera->SetTargetTexture(target);
        camera->SetTargetCubemapFace(face);
        device->m_Faces.clear();
        camera->SetupRender(Camera::kRenderFlagSetupTarget);
        ASSERT_FALSE(device->m_Faces.empty()) << dimension;
        EXPECT_EQ(device->m_Faces.back(), expected) << "dimension " << dimension << ", face " << face;
        RenderTexture::SetActive(nullptr);
        camera->SetTargetTexture(nullptr);
        DestroyObjectImmediate(target);
    }
    GetDeviceCaps() = savedCaps;
    DestroyGfxDevice();
}

// The camera's frames reach shaders: "_WorldToCamera" and "_CameraToWorld" are the transform's without its scale,
// "_Reflection" the camera-to-world frame mirrored in y (a global matrix).
TEST_F(CameraTest, TheShaderGlobalsCarryTheCamerasFrames) {
    SetGfxDevice(new GfxNullDevice());
    Camera* camera = MakeCamera(Vector3f(1, 2, 3));
    Transform* transform = camera->GetGameObject()->GetTransform();
    transform->SetLocalScale(Vector3f(2, 2, 2));
    transform->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f));
    camera->SetupShaderGlobals();
    const BuiltinShaderParamValues& builtins = GetGfxDevice().GetBuiltinParamValues();
    const Matrix4x4f worldToLocal = transform->GetWorldToLocalMatrixNoScale();
    const Matrix4x4f localToWorld = transform->GetLocalToWorldMatrixNoScale();
    Matrix4x4f mirror;
    mirror.SetScale(Vector3f(1, -1, 1));
    const Matrix4x4f reflection = camera->GetInverseWorldToCameraMatrix() * mirror;
    int count = 0;
    const float* stored = Tincture::GetGlobalProperties().GetMatrixData(
        Tincture::PropertyNameRegistry::Init("_Reflection"), &count);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(count, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(builtins.GetMatrix(FindBuiltinMatrixParam("_WorldToCamera")).m_Data[i], worldToLocal.m_Data[i]);
        EXPECT_FLOAT_EQ(builtins.GetMatrix(FindBuiltinMatrixParam("_CameraToWorld")).m_Data[i], localToWorld.m_Data[i]);
        EXPECT_FLOAT_EQ(stored[i], reflection.m_Data[i]) << i;
    }
    DestroyGfxDevice();
}

// A render on request puts the caller's matrices back and the frustum-plane constants with them: the planes shaders
// read afterwards are those of the restored matrices. The canvas hook runs before the camera becomes current.
TEST_F(CameraTest, ARenderOnRequestRestoresTheClipPlanesOfTheCallersMatrices) {
    SetGfxDevice(new GfxNullDevice());
    GfxDevice& device = GetGfxDevice();
    Camera* camera = MakeCamera(Vector3f(0, 0, -10));
    Matrix4x4f callerView;
    callerView.SetTranslate(Vector3f(3, 0, 0));
    Matrix4x4f callerProjection;
    callerProjection.SetOrtho(-1, 1, -2, 2, 0.5f, 50.0f);
    device.SetViewMatrix(callerView.GetPtr());
    device.SetProjectionMatrix(callerProjection);
    SetCameraClipPlaneConstants(device);
    const int first = FindBuiltinVectorParam("tavro_CameraWorldClipPlanes0");
    BuiltinVector4 expected[6];
    for (int i = 0; i < 6; ++i)
        expected[i] = device.GetBuiltinParamValues().GetVector(first + i);

    GetRenderManager().SetCurrentCamera(nullptr);
    static std::vector<const Camera*> s_CurrentInHook;
    s_CurrentInHook.clear();
    Camera::SetOnDemandRenderHook([](Camera&) { s_CurrentInHook.push_back(GetRenderManager().GetCurrentCamera()); });
    camera->RenderWithShader(Camera::kRenderFlagSetupTarget, nullptr, "");
    Camera::SetOnDemandRenderHook(nullptr);
    EXPECT_EQ(s_CurrentInHook, std::vector<const Camera*>{nullptr});
    for (int i = 0; i < 6; ++i) {
        const BuiltinVector4& plane = device.GetBuiltinParamValues().GetVector(first + i);
        EXPECT_FLOAT_EQ(plane.x, expected[i].x) << "plane " << i;
        EXPECT_FLOAT_EQ(plane.w, expected[i].w) << "plane " << i;
    }
    DestroyGfxDevice();
}

// A render on request of the camera that is already current sets it up again afterwards, as it would any other
// saved camera: what its GUI layer changed (here the camera position and the current viewport) is put back.
TEST_F(CameraTest, ARenderOnRequestOfTheCurrentCameraSetsItUpAgain) {
    SetGfxDevice(new GfxNullDevice());
    Camera* camera = MakeCamera(Vector3f(1, 2, -10));
    camera->SetNormalizedViewportRect(CameraRect{0, 0, 0.5f, 0.5f});
    GetRenderManager().SetCurrentCamera(camera);
    const int position = FindBuiltinVectorParam("_WorldSpaceCameraPos");
    ASSERT_GE(position, 0);
    const Camera::GUILayerHook savedHook = Camera::GetGUILayerHook();
    Camera::SetGUILayerHook([](Camera&) {
        GetGfxDevice().GetBuiltinParamValues().SetVector(FindBuiltinVectorParam("_WorldSpaceCameraPos"), 7, 7, 7, 0);
        const int other[4] = {5, 6, 7, 8};
        GetRenderManager().SetCurrentViewport(other);
    });
    camera->RenderWithShader(Camera::kRenderFlagSetupTarget, nullptr, "");
    Camera::SetGUILayerHook(savedHook);
    const BuiltinVector4& stored = GetGfxDevice().GetBuiltinParamValues().GetVector(position);
    EXPECT_FLOAT_EQ(stored.x, 1.0f);
    EXPECT_FLOAT_EQ(stored.y, 2.0f);
    const int* viewport = GetRenderManager().GetCurrentViewport();
    EXPECT_EQ((std::vector<int>(viewport, viewport + 4)), (std::vector<int>{0, 0, 512, 384}));
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), camera);
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyGfxDevice();
}

// A render on request whose device is in an invalid state after the frame began ends that frame and stops: no
// render, no restore of the caller's camera, target or viewport.
TEST_F(CameraTest, ARenderOnRequestOnAnInvalidDeviceEndsTheFrameAndStops) {
    struct InvalidDevice : GfxNullDevice {
        mutable std::vector<std::string> calls;
        void OnCall(const char* operation) const override { calls.push_back(operation); }
        bool IsValidState() override {
            GfxNullDevice::IsValidState();
            return false;
        }
    };
    auto* device = new InvalidDevice();
    SetGfxDevice(device);
    Camera* caller = MakeCamera();
    Camera* camera = MakeCamera(Vector3f(0, 0, -10));
    GetRenderManager().SetCurrentCamera(caller);
    device->calls.clear();
    camera->RenderWithShader(Camera::kRenderFlagSetupTarget, nullptr, "");
    const auto valid = std::find(device->calls.begin(), device->calls.end(), "IsValidState");
    ASSERT_NE(valid, device->calls.end());
    ASSERT_NE(valid + 1, device->calls.end());
    EXPECT_EQ(*(valid + 1), "EndFrame");
    EXPECT_EQ(std::count(valid, device->calls.end(), std::string("SetViewport")), 0);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), camera);
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyGfxDevice();
}

// The camera's velocity is its displacement times the clock's inverse frame time, which is 1 for a frame of at most
// 1e-5 s (a paused clock included): such a frame gives the displacement itself.
TEST_F(CameraTest, VelocityIsTheDisplacementTimesTheInverseFrameTime) {
    struct Clock : ITimeManager {
        float delta = 0;
        double GetCurTime() const override { return 1.0; }
        int32_t GetFrameCount() const override { return 0; }
        float GetDeltaTime() const override { return delta; }
    } clock;
    ITimeManager* previous = GetITimeManager();
    SetITimeManager(&clock);
    SetGfxDevice(new GfxNullDevice());
    Camera* camera = MakeCamera();
    Transform* transform = camera->GetGameObject()->QueryComponent<Transform>();
    const struct {
        float delta;
        float expectedX;
    } cases[] = {{0.5f, 4.0f}, {1e-5f, 2.0f}, {0.0f, 2.0f}, {1e-6f, 2.0f}};
    float x = 0;
    for (const auto& c : cases) {
        clock.delta = c.delta;
        x += 2.0f;
        transform->SetPosition(Vector3f(x, 0, 0));
        camera->RenderWithShader(Camera::kRenderFlagSetupTarget, nullptr, "");
        EXPECT_FLOAT_EQ(camera->GetVelocity().x, c.expectedX) << "delta " << c.delta;
    }
    SetITimeManager(previous);
    DestroyGfxDevice();
}

// The render manager lives between its creation and destruction (the graphics settings' class callbacks): before and
// after, TryGetRenderManager is null, a camera leaves no list and no behaviour stays linked to a dead list.
TEST_F(CameraTest, TheRenderManagerLivesBetweenItsClassCallbacks) {
    Camera* camera = MakeCamera();
    ListNode<ScriptBehaviour> script(nullptr);
    GetRenderManager().GetOnRenderObjectCallbacks().push_back(script);
    ASSERT_NE(TryGetRenderManager(), nullptr);
    CleanupRenderManager();
    EXPECT_EQ(TryGetRenderManager(), nullptr);
    EXPECT_FALSE(script.IsInList()) << "destruction unlinks every OnRenderObject node";
    camera->RemoveFromManager(); // nothing to leave, and no manager made for it
    EXPECT_EQ(TryGetRenderManager(), nullptr);
    InitializeRenderManager();
    ASSERT_NE(TryGetRenderManager(), nullptr);
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameraIDs().empty());
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 1024, 768});
    camera->AddToManager();
}

// Where the opaque filters draw: their own texture on the pre-pass path or when they exist, except while the back
// buffer is multisampled (anti-aliasing above 1 on a device with multisampling), which every forward camera without
// a target then draws into and copies from, as it does when it keeps what lies below it.
TEST_F(CameraTest, MultisamplingKeepsTheSceneInTheBackBuffer) {
    SetGfxDevice(new GfxNullDevice());
    const DeviceCaps savedCaps = GetDeviceCaps();
    const RenderQualityValues savedQuality = GetRenderQuality();
    GetDeviceCaps().shaderLevel = 30;
    Camera* camera = MakeCamera();
    camera->SetRenderingPath(1);
    camera->AddImageFilter(ImageFilter{camera, nullptr, false, true});
    const struct {
        bool multisample;
        int antiAliasing;
        uint32_t clearFlags;
        bool opaqueTexture, intermediate;
    } cases[] = {
        {false, 0, Camera::kSolidColor, true, false}, {true, 4, Camera::kSolidColor, false, true},
        {true, 1, Camera::kSolidColor, true, false},  {false, 4, Camera::kSolidColor, true, false},
    };
    for (const auto& c : cases) {
        GetDeviceCaps().hasMultisample = c.multisample;
        RenderQualityValues quality;
        quality.antiAliasing = c.antiAliasing;
        SetRenderQuality(quality);
        camera->SetClearFlags(c.clearFlags);
        EXPECT_EQ(camera->GetRenderOpaqueImageEffectsIntoTexture(), c.opaqueTexture) << c.multisample << c.antiAliasing;
        EXPECT_EQ(camera->GetUsesIntermediateBackBuffer(), c.intermediate) << c.multisample << c.antiAliasing;
    }
    camera->RemoveImageFilter(camera, nullptr);
    // Without filters a camera keeping what lies below draws over the back buffer; one drawing into buffers of its
    // own does not.
    SetRenderQuality(RenderQualityValues());
    camera->SetClearFlags(Camera::kDepthOnly);
    EXPECT_TRUE(camera->GetUsesIntermediateBackBuffer());
    RenderSurfaceBase surface;
    const RenderSurfaceHandle own(&surface);
    camera->SetTargetBuffers(nullptr, 1, &own, RenderSurfaceHandle(), nullptr);
    EXPECT_FALSE(camera->GetUsesIntermediateBackBuffer());
    camera->SetTargetTexture(nullptr);
    SetRenderQuality(savedQuality);
    GetDeviceCaps() = savedCaps;
    DestroyGfxDevice();
}

// The far plane's world width follows the field of view and the aspect; a viewport point in camera space lies on the
// frustum's edge at its distance.
TEST_F(CameraTest, FarPlaneWidthAndViewportToCameraPoints) {
    Camera* camera = MakeCamera(Vector3f(5, 0, 0));
    camera->SetFieldOfView(90.0f);
    camera->SetFar(100.0f);
    const float aspect = camera->GetAspect();
    EXPECT_NEAR(camera->GetFarPlaneWorldWidth(), 2.0f * 100.0f * aspect, 0.05f);
    const Vector3f corner = camera->ViewportToCameraPoint(Vector3f(1, 1, camera->GetNear()));
    EXPECT_NEAR(corner.x, camera->GetNear() * aspect, 1e-4f);
    EXPECT_NEAR(corner.y, camera->GetNear(), 1e-4f);
    EXPECT_EQ(corner.z, camera->GetNear());
    const Vector3f centre = camera->ViewportToCameraPoint(Vector3f(0.5f, 0.5f, 10.0f));
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
}

// The terrain renderers a cull collects belong to its results: culling the same camera again (as a stereo render does
// for its second eye before drawing the first) leaves the first results' terrain list as it was.
TEST_F(CameraTest, EachCullKeepsItsOwnTerrainRenderers) {
    SetGfxDevice(new GfxNullDevice());
    static int calls = 0;
    calls = 0;
    SetCameraCollectRenderersHook([](Camera&, std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) {
        SceneNode node;
        node.layer = ++calls;
        nodes.push_back(node);
        bounds.push_back(AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1)));
    });
    Camera* camera = MakeCamera();
    CullResults first, second;
    camera->Cull(first);
    camera->Cull(second);
    SetCameraCollectRenderersHook(nullptr);
    ASSERT_EQ(calls, 2);
    const RendererList& kept = first.sceneCullParameters.renderers[kTerrainRenderers];
    ASSERT_EQ(kept.count, 1);
    EXPECT_EQ(kept.nodes[0].layer, 1);
    EXPECT_EQ(second.sceneCullParameters.renderers[kTerrainRenderers].nodes[0].layer, 2);
    first.Reset();
    EXPECT_TRUE(first.m_TerrainNodes.empty() && first.m_TerrainBounds.empty());
    DestroyGfxDevice();
}

// The cull parameters say per path whether lightmapped renderers cast realtime shadows (not in the forward path,
// unless dual lightmaps are used there) and whether objects are lit one by one (forward and vertex-lit).
TEST_F(CameraTest, CullParametersFollowThePathAndTheLightmapSettings) {
    SetGfxDevice(new GfxNullDevice());
    const DeviceCaps savedCaps = GetDeviceCaps();
    GetDeviceCaps().shaderLevel = 30;
    Camera* camera = MakeCamera();
    const struct {
        int path;
        bool exclude, perObject;
    } cases[] = {{1, true, true}, {0, false, true}};
    for (const auto& c : cases) {
        camera->SetRenderingPath(c.path);
        CullResults results;
        camera->Cull(results);
        EXPECT_EQ(results.sceneCullParameters.excludeLightmappedShadowCasters, c.exclude) << c.path;
        EXPECT_EQ(results.sceneCullParameters.needsPerObjectLights, c.perObject) << c.path;
    }
    GetDeviceCaps() = savedCaps;
    DestroyGfxDevice();
}
