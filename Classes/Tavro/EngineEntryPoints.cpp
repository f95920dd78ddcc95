#include "Classes/Tavro/EngineEntryPoints.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <GLES2/gl2.h>

#include "Classes/Tavro/DeviceServices.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/Tavro/RemoteNotification.h"
#include "Classes/Tavro/ScreenManagerIPhone.h"
#include "Classes/Tavro/Sensors.h"
#include "Classes/TavroAppController.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalContext.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/Player.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/ScreenshotStore.h"
#include "engine/player/SensorInput.h"
#include "engine/player/TouchTracking.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/texture/LowerResBlitTexture.h"
#include "engine/script/ScriptingBackend.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/MetalFramework.h"
#include "platform/ios/Platform.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"

namespace {

IosExitFunction s_Exit = &std::exit;
// One byte per platform event, set by the shell and taken once per frame (IosPlatformEvent order).
bool s_PlatformEvents[kIosPlatformEventCount] = {};

PlayerSettings* Settings() {
    return dynamic_object_cast<PlayerSettings>(GetPlayerSettingsPtr());
}

void Fail(const char* what) {
    PrintfConsole("   %s\n", what);
    s_Exit(1);
}

// Sizes cross into the screen manager's signed fields; nothing real comes near the limit.
int32_t ClampedSize(unsigned size) {
    return size > 0x7FFFFFFFu ? 0x7FFFFFFF : int32_t(size);
}

void StartFrameRenderingFromDevice() {
    DisplayManager::Instance().startFrameRendering();
}

// Both devices hand their frame's statistics along; the present itself does not read them.
void PresentFrameFromDevice(const GfxDeviceStats&) {
    IosPresentFrame();
}

} // namespace

IosShellHooks& GetIosShellHooks() {
    static IosShellHooks hooks;
    return hooks;
}

void IosSetExitFunction(IosExitFunction function) {
    s_Exit = function != nullptr ? function : &std::exit;
}

int IosPreInitEngine(int argc, char** argv) {
    PlayerPreInitialize();
    SetupCommandLine(argc, argv);
    return 1;
}

void IosStartEngine(const std::string& bundlePath) {
    const std::string dataFolder = AppendPathName(bundlePath, "Data");
    if (!ScriptingSetDataDirectory(AppendPathName(dataFolder, "Managed"))) {
        Fail("Kodrel intialization failed");
        return;
    }
    // The preference store must be there when the managers load (the quality level is a preference), and the
    // screen manager, which engine start-up makes through the hook installed here.
    InstallDeviceServices();
    if (!PlayerInitEngineNoGraphics(dataFolder, bundlePath)) {
        Fail("engine intialization failed");
        return;
    }
    PlayerSettings* settings = Settings();
    ScreenManager* screen = GetScreenManager();
    if (settings == nullptr || screen == nullptr)
        return;
    // Portrait, portrait upside down, landscape right, landscape left: the settings' orientations 0 to 3.
    screen->SetAllowedOrientationsFromPlayerSettings(settings->IsOrientationAllowed(0),
                                                     settings->IsOrientationAllowed(1),
                                                     settings->IsOrientationAllowed(2),
                                                     settings->IsOrientationAllowed(3));
    // The settings' default orientation 0 to 3, or 4: auto-rotation.
    if (settings->defaultScreenOrientation == 4)
        screen->RequestOrientation(ScreenManager::kAutoRotation);
    else
        screen->SetOrientationFromPlayerSettings(settings->defaultScreenOrientation);
}

// A headless run draws the screen of the frames it captures (an input file's capture, --capture-every, the last
// frame's --capture) and of those a screenshot is taken of; the others leave their back-buffer draws out.
static bool DrawScreenThisFrame() {
    return ios::Platform::Get().ShouldDrawScreen() || IsScreenshotPending();
}

// The shell's calls into the GL ES device. Behind a threaded client the device belongs to the render worker: a
// call from another thread (the shell's frame preparation, its surface building) holds the device meanwhile.
template <typename Call>
static void WithShellDevice(Call call) {
    GfxDeviceGLES* device = GetGfxDeviceGLES();
    if (device == nullptr)
        return;
    GfxDevice* main = GetGfxDevicePtr();
    const bool hold = main != nullptr && main != device && !IsGfxThreadOwner();
    if (hold)
        main->AcquireThreadOwnership();
    call(*device);
    if (hold)
        main->ReleaseThreadOwnership();
}

void IosStartGraphics() {
    const int api = TavroSelectedRenderingAPI();
    if (api != apiOpenGLES2 && api != apiOpenGLES3 && api != apiMetal) {
        Fail("gfx device intialization failed");
        return;
    }
    unsigned width = 0, height = 0;
    StartMainScreenRendering(&width, &height);
    if (api == apiMetal) {
        // The device draws with the process-wide device object and the main display's command queue.
        MetalHostHooks& host = GetMetalHostHooks();
        host = MetalHostHooks();
        host.device = TavroMetalDevice();
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        if (TavroDisplaySurfaceMTL* surface = main != nullptr ? main->surfaceMTL() : nullptr)
            host.commandQueue = surface->commandQueue;
        host.screenWidth = int(width);
        host.screenHeight = int(height);
        host.osVersionAtLeast81 = TavroSystemAtLeast(TavroSystemVersion::k81);
        host.startFrameRendering = &StartFrameRenderingFromDevice;
        host.presentFrame = &PresentFrameFromDevice;
        host.classNamed = [](const char* name) {
            const ios::MetalFrameworkBundle* bundle = ios::GetMetalFrameworkBundle();
            return bundle != nullptr && bundle->ClassNamed(name);
        };
    } else {
        GetGfxDeviceShellHooks().startFrameRendering = &StartFrameRenderingFromDevice;
        GetGfxDeviceShellHooks().presentFrame = &PresentFrameFromDevice;
        GetGfxDeviceShellHooks().prepareMainContextForDevice = &PrepareMainContextForDevice;
        InstallGlesDeviceContextHooks();
    }
    // Metal draws only on the main display's command queue: without one there is no device.
    if (api == apiMetal && GetMetalHostHooks().commandQueue == nullptr) {
        Fail("gfx device intialization failed");
        return;
    }
    // The device selection makes the device through the engine's real-device factory, installs it and finishes the
    // capability record; it puts the device client in front of it only when the command line asks.
    SetRealGfxDeviceFactory(&CreateRealGfxDevice);
    // The player renders on the main thread with the device made directly (the player settings' multithreaded
    // rendering flag is not read); the command line may put the GL ES device behind the device client.
    RequestGfxDeviceClient(api != apiMetal ? ios::Platform::Get().Options().gfxThreading : kGfxDeviceClientNone);
    if (!CreateGfxDevice(api)) {
        Fail("gfx device intialization failed");
        return;
    }
    if (api != apiMetal) {
        // Only a device driven on this thread asks which frames are looked at: behind a client its frames start
        // out of step with the platform's clock.
        GetGfxDeviceShellHooks().drawScreenThisFrame =
            &GetRealGfxDevice() == GetGfxDevicePtr() ? &DrawScreenThisFrame : nullptr;
    }
    // The shell builds its surfaces with GL on this thread: behind a threaded client it holds the device meanwhile.
    if (TavroAppController* controller = TavroAppController::Current()) {
        GfxDevice* device = GetGfxDevicePtr();
        const bool behindClient = device != nullptr && &GetRealGfxDevice() != device;
        if (behindClient)
            device->AcquireThreadOwnership();
        controller->callbackGfxInited();
        if (behindClient)
            device->ReleaseThreadOwnership();
    }
    if (!PlayerInitEngineGraphics()) {
        Fail("gfx intialization failed");
        return;
    }
    if (GetIosShellHooks().startSensors != nullptr)
        GetIosShellHooks().startSensors();
    InputInit();
}

void IosLoadFirstLevel() {
    PlayerLoadFirstLevel();
    if (GfxDevice* device = GetGfxDevicePtr())
        device->StartFrameStatistics();
}

void IosShutdown() {
    PlayerCleanup(true, true);
    RemoveDeviceServices();
    DestroyGfxDevice();
    // The frame's command buffer and queue go before the Metal device object they were made on.
    ResetMetalFrameState();
    GetMetalHostHooks() = MetalHostHooks();
    PlayerStaticShutdown();
}

int IosPlayerLoop() {
    if (GetPlayerPause() != kPlayerRunning)
        return GetPlayerPause();
    PlayerLoop();
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr && input->quitRequested && PlayerCleanup(true, false)) {
        DestroyGfxDevice();
        PlayerStaticShutdown();
        s_Exit(0);
    }
    return kPlayerRunning;
}

void IosPlayerLoopForced() {
    PlayerLoop();
}

void IosSetFocus(bool focused) {
    SetPlayerFocus(focused);
}

void IosSetPause(bool paused) {
    SetPlayerPause(paused ? kPlayerPaused : kPlayerRunning);
    CallPlayerHook(GetPlayerHooks().flushPreferences);
}

bool IosIsPaused() {
    return GetPlayerPause() == kPlayerPaused;
}

void IosProcessInput() {
    if (GetPlayerPause() != kPlayerRunning)
        return;
    const IosShellHooks& hooks = GetIosShellHooks();
    if (hooks.processSensors != nullptr)
        hooks.processSensors();
    if (hooks.processTouches != nullptr)
        hooks.processTouches();
}

bool IosRenderingApiAllowed(int api) {
    PlayerSettings* settings = Settings();
    return settings == nullptr || settings->targetIOSGraphics == -1 || settings->targetIOSGraphics >= api;
}

int IosTargetFrameRate() {
    const int rate = GetTargetFrameRate();
    return rate <= 0 ? 30 : (rate > 60 ? 60 : rate);
}

int IosAccelerometerFrequency() {
    PlayerSettings* settings = Settings();
    return settings != nullptr ? settings->accelerometerFrequency : 60;
}

int IosTargetResolution() {
    PlayerSettings* settings = Settings();
    return settings != nullptr ? settings->targetResolution : 0;
}

bool IosUse32BitDisplayBuffer() {
    PlayerSettings* settings = Settings();
    return settings == nullptr || settings->use32BitDisplayBuffer;
}

bool IosUse24BitDepthBuffer() {
    PlayerSettings* settings = Settings();
    return settings == nullptr || settings->use24BitDepthBuffer;
}

bool IosUseAnimatedRotation() {
    PlayerSettings* settings = Settings();
    return settings != nullptr && settings->useOSAutorotation;
}

int IosAntiAliasingSamples(int defaultValue) {
    QualitySettings* quality = dynamic_object_cast<QualitySettings>(GetQualitySettingsPtr());
    int samples = quality != nullptr ? quality->GetCurrent().antiAliasing : defaultValue;
    return samples < 0 ? 0 : (samples > 4 ? 4 : samples);
}

int IosRequestedOrientation() {
    return ScreenManagerRequestedOrientation();
}

bool IosAutorotationAllowed(int bit) {
    const ScreenManager* screen = GetScreenManager();
    return screen != nullptr && screen->IsOrientationEnabled(unsigned(bit));
}

bool IosHasGLExtension(const char* name) {
    static std::string s_Extensions;
    static bool s_Read = false;
    if (!s_Read && ios::GLContext::Current() != nullptr) {
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        s_Extensions = extensions != nullptr ? extensions : "";
        s_Read = true;
    }
    if (name == nullptr || *name == '\0')
        return false;
    const size_t length = std::strlen(name);
    for (size_t at = s_Extensions.find(name); at != std::string::npos; at = s_Extensions.find(name, at + 1)) {
        const bool starts = at == 0 || s_Extensions[at - 1] == ' ';
        const bool ends = at + length == s_Extensions.size() || s_Extensions[at + length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

void IosRequestResolution(unsigned width, unsigned height) {
    PrintfConsole("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* screen = GetScreenManager())
        screen->RequestResolution(ClampedSize(width), ClampedSize(height), true, -1);
}

void IosGetRenderingSize(unsigned* width, unsigned* height) {
    int32_t w = 0, h = 0;
    ScreenManagerGetRenderingSize(&w, &h);
    *width = unsigned(w > 0 ? w : 0);
    *height = unsigned(h > 0 ? h : 0);
}

void IosGetSystemSize(unsigned* width, unsigned* height) {
    int32_t w = 0, h = 0;
    ScreenManagerGetSystemSize(&w, &h);
    *width = unsigned(w > 0 ? w : 0);
    *height = unsigned(h > 0 ? h : 0);
}

void IosSetSystemSize(unsigned width, unsigned height, int orientation) {
    ScreenManagerSetSystemSize(ClampedSize(width), ClampedSize(height), orientation);
}

void IosAfterSurfaceRecreated(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    // The device draws into the new buffers from now on (the Metal one is also handed its pair at each frame start,
    // with the frame's drawable).
    if (TavroSelectedRenderingAPI() == apiMetal) {
        IosSetBackbufferMTL(static_cast<MetalSurface*>(color), static_cast<MetalSurface*>(depth));
    } else {
        WithShellDevice([&](GfxDeviceGLES& device) {
            device.SetPlatformBackBufferSurfaces(static_cast<RenderSurfaceGLES*>(color),
                                                 static_cast<RenderSurfaceGLES*>(depth));
        });
    }
    if (color != nullptr)
        ScreenManagerAfterSurfaceRecreated(color->width, color->height);
}

void IosWaitForGpu() {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
}

RenderSurfaceGLES* IosCreateColorSurfaceGLES(int, RenderSurfaceGLES* existing, unsigned texture, unsigned renderbuffer,
                                             unsigned width, unsigned height, int highPrecision, int samples,
                                             int backBuffer) {
    RenderSurfaceGLES* result = existing;
    WithShellDevice([&](GfxDeviceGLES& device) {
        result = device.CreateColorSurfaceFromPlatform(existing, texture, renderbuffer, int(width), int(height),
                                                       highPrecision != 0, samples, backBuffer != 0);
    });
    return result;
}

RenderSurfaceGLES* IosCreateDepthSurfaceGLES(int, RenderSurfaceGLES* existing, unsigned texture, unsigned renderbuffer,
                                             unsigned width, unsigned height, int highPrecision, int samples,
                                             int backBuffer) {
    RenderSurfaceGLES* result = existing;
    WithShellDevice([&](GfxDeviceGLES& device) {
        result = device.CreateDepthSurfaceFromPlatform(existing, texture, renderbuffer, int(width), int(height),
                                                       highPrecision != 0, samples, backBuffer != 0);
    });
    return result;
}

void IosDestroyColorSurfaceGLES(int, RenderSurfaceGLES* surface) {
    WithShellDevice([&](GfxDeviceGLES& device) { device.DeletePlatformSurface(surface); });
}

void IosDestroyDepthSurfaceGLES(int, RenderSurfaceGLES* surface) {
    WithShellDevice([&](GfxDeviceGLES& device) { device.DeletePlatformSurface(surface); });
}

void IosBindRenderTargetGLES(int, RenderSurfaceGLES*, RenderSurfaceGLES*, unsigned) {
    // The shell's framebuffer is made in its display's own context, and contexts share textures and renderbuffers
    // but not framebuffer objects: entered in the device's cache (RegisterSurfaceFramebuffer), its name would bind
    // nothing, or another framebuffer, in the main context the device draws in. The device builds its own over the
    // same (shared) buffers when the pair becomes the back buffer.
}

void IosSetBackbufferGLES(int, RenderSurfaceGLES* color, RenderSurfaceGLES* depth) {
    // The shell's switch between its pairs (each frame start, and the screen's pair before the scaled copy): the
    // target the engine asked for stays requested; only a re-made surface restarts the back buffer.
    // Not SetAndBindBackBufferFramebufferGLES30: a bind here would leave the device's record of the bound target wrong.
    WithShellDevice([&](GfxDeviceGLES& device) { device.SetBackBufferSurfaces(color, depth); });
}

void IosBlitToScreenGLES(unsigned texture, unsigned srcW, unsigned srcH, unsigned dstW, unsigned dstH) {
    WithShellDevice([&](GfxDeviceGLES& device) {
        // The reduced-resolution frame is drawn as the screen manager's lower-resolution blit texture: sized (and its
        // texel size set) by the frame, with the frame buffer's image attached to its texture ID for the copy. The
        // image is detached afterwards: the shell deletes or remakes it with its surface, and a name left behind
        // could come to stand for another texture.
        ScreenManager* screen = GetScreenManager();
        LowerResBlitTexture* blit = screen != nullptr ? screen->GetLowerResBlitTexture() : nullptr;
        Material* material = GetBlitCopyMaterial();
        if (blit == nullptr || material == nullptr)
            return;
        blit->SetSize(int(srcW), int(srcH));
        const TextureID id = blit->GetTextureID();
        SetTextureNameGLES(id, texture);
        if (device.BeginScreenCopy(int(dstW), int(dstH))) {
            // Drawn with the blit-copy material through the engine's device (the threaded client forwards while
            // this thread owns the device). The target holds the frame upright, as the engine drew it: the copy
            // does not flip it, whatever the texel size says.
            DrawBlitQuad(GetGfxDevice(), blit, material, -1, LowerResBlitTexture::GetMainTexPropertyID(), false);
            device.EndScreenCopy();
        }
        SetTextureNameGLES(id, 0);
    });
}

bool IosScreenshotPending() {
    return IsScreenshotPending();
}

void IosTakePendingScreenshot() {
    CapturePendingScreenshot();
}

void IosDetachDisplayCameras(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    // The GPU is done with the display's buffers before any camera lets go of them.
    IosWaitForGpu();
    std::vector<Object*> cameras;
    Object::FindObjectsOfType(Camera::kClassID, &cameras, false);
    for (Object* object : cameras) {
        auto* camera = static_cast<Camera*>(object);
        // An invalid handle is the device's back buffer, never a display's surface.
        bool onDisplay = depth != nullptr && camera->GetTargetDepthBuffer().object == depth;
        for (int i = 0; !onDisplay && color != nullptr && i < camera->GetTargetColorBufferCount(); ++i)
            onDisplay = camera->GetTargetColorBuffer(i).object == color;
        if (onDisplay)
            camera->SetTargetTexture(nullptr);
    }
}

TavroFrameStats IosFrameStatistics() {
    TavroFrameStats stats;
    stats.timings = GetPlayerLoopTimings();
    if (GfxDevice* device = GetGfxDevicePtr())
        stats.device = device->GetFrameStats().GetCounters();
    return stats;
}

void IosPresentFrame() {
    if (TavroAppController* controller = TavroAppController::Current())
        controller->callbackPresent(IosFrameStatistics());
}

void IosTouchesBegan(const std::vector<ios::Touch*>& touches, const ios::TouchEvent& event) {
    ProcessTouchEvents(touches, event.AllTouches());
}

void IosTouchesEnded(const std::vector<ios::Touch*>& touches, const ios::TouchEvent& event) {
    ProcessTouchEvents(touches, event.AllTouches());
}

void IosTouchesCancelled(const std::vector<ios::Touch*>& touches, const ios::TouchEvent& event) {
    ProcessTouchEvents(touches, event.AllTouches());
}

void IosTouchesMoved(const std::vector<ios::Touch*>& touches, const ios::TouchEvent& event) {
    ProcessTouchEvents(touches, event.AllTouches());
}

void IosSetTouchView(const ios::View* view, int32_t mode) {
    SetViewTouchProcessing(view, mode);
}

void IosRemoveTouchView(const ios::View* view) {
    DropViewTouchProcessing(view);
}

void IosSetJoystickAxis(int32_t joystick, int32_t axis, float value) {
    SetJoystickAxis(joystick, axis, value);
}

void IosSetKey(int32_t key, bool down) {
    SetKeyState(key, down);
}

int32_t IosKeyFromName(const char* name) {
    return StringToKey(name != nullptr ? name : "");
}

void IosSetGyroRotationRate(float x, float y, float z) {
    SetGyroRotationRate(x, y, z);
}

void IosSetGyroRotationRateUnbiased(float x, float y, float z) {
    SetGyroRotationRateUnbiased(x, y, z);
}

void IosSetGravity(float x, float y, float z) {
    SetGravity(x, y, z);
}

void IosSetUserAcceleration(float x, float y, float z) {
    SetUserAcceleration(x, y, z);
}

void IosSetAttitude(float x, float y, float z, float w) {
    SetGyroAttitude(x, y, z, w);
}

void IosQueueAcceleration(float x, float y, float z, double timestamp) {
    AddAccelerationEvent(x, y, z, timestamp);
}

bool IosGyroAvailable() {
    return IsGyroAvailable();
}

const char* IosLaunchStoryboardName() {
    return GetLaunchStoryboardName();
}

void IosRaiseAdEvent1() {
    s_PlatformEvents[kIosBannerWasClicked] = true;
}

void IosRaiseAdEvent2() {
    s_PlatformEvents[kIosBannerWasLoaded] = true;
}

void IosRaiseAdEvent3() {
    s_PlatformEvents[kIosInterstitialWasLoaded] = true;
}

bool IosTakePlatformEvent(IosPlatformEvent event) {
    if (event < 0 || event >= kIosPlatformEventCount || !s_PlatformEvents[event])
        return false;
    s_PlatformEvents[event] = false;
    return true;
}

void IosUpdateDisplayList() {
    s_PlatformEvents[kIosDisplayListChanged] = true;
    int count = 0;
    for (ios::Screen* screen : ios::Screen::Screens())
        count += DisplayManager::Instance().displayAvailable(screen) ? 1 : 0;
    if (GetIosShellHooks().displayListChanged != nullptr)
        GetIosShellHooks().displayListChanged(count);
}

void IosQueueLocalNotification(const ios::PlatformValue& notification) {
    AddLocalNotification(notification);
}

void IosQueueRemoteNotification(const ios::PlatformValue& payload) {
    AddRemoteNotification(payload);
}

void IosDeviceTokenRegistered(const std::vector<uint8_t>& token) {
    SetRemoteNotificationDeviceToken(token);
}

void IosDeviceTokenFailed(const std::string& error) {
    SetRemoteNotificationError(error);
}
