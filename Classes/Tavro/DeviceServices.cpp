/*
 * Connects the engine's hook tables to the device code of the shell, and takes the connections out
 * again at shut-down. The engine never calls the shell by name: it calls function pointers set by
 * InstallDeviceServices, which lead to the small adapters above it or straight to functions of
 * other shell modules. The adapters hold no state of their own; they look up the current screen
 * manager on each call, because it is made at engine start-up, after the hooks are in place, and
 * released last. Removal must therefore come after the engine's final use of these hooks.
 */
#include "Classes/Tavro/DeviceServices.h"
#include "Classes/Plugins/WebViewPlugin.h"
#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/GameCenter.h"
#include "Classes/Tavro/PlatformServices.h"

#include "Classes/Tavro/ApplicationPlatformServices.h"
#include "Classes/Tavro/CMVideoSampling.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/GameCenterScriptBindings.h"
#include "Classes/Tavro/GraphicsScriptServices.h"
#include "Classes/Tavro/PlayerPrefsIPhone.h"
#include "Classes/Tavro/ScreenManagerIPhone.h"
#include "Classes/Tavro/Sensors.h"
#include "Classes/UI/Keyboard/KeyboardDelegate.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/player/HardwareStatistics.h"
#include "engine/player/ServerSettings.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/SensorInput.h"
#include "engine/player/TouchTracking.h"
#include "Classes/TavroAppController.h"
#include "platform/ios/AssetReader.h"
#include "platform/ios/CameraCapture.h"
#include "platform/ios/Device.h"

#include <unistd.h>

namespace {

void FlushPreferences() {
    PlayerPrefs::Sync();
}

// Without a screen manager, as before start-up or after removal, the size is 0 by 0.
void GetScreenSize(int* width, int* height) {
    const ScreenManager* screen = GetScreenManager();
    *width = screen != nullptr ? screen->GetWidth() : 0;
    *height = screen != nullptr ? screen->GetHeight() : 0;
}

bool ApplyPendingScreenChanges() {
    ScreenManager* screen = GetScreenManager();
    // False means nothing was changed, which is also the answer while there is no screen manager.
    return screen != nullptr && screen->ApplyRequestedResolution();
}

// The content orientation the surface last reported; the main screen's before the first report.
int32_t ContentOrientationFromScreenManager() {
    const ScreenManager* screen = GetScreenManager();
    const int32_t orientation = screen != nullptr ? screen->GetScreenOrientation() : 0;
    // Only 1 to 4 are accepted as orientations; 0, which also stands for no screen manager, goes
    // to the fallback below.
    if (orientation >= 1 && orientation <= 4)
        return orientation;
    // This function is itself the installed source, so it steps aside while asking for the
    // fallback; left in place, the question would come straight back here and recurse. It is put
    // back before returning.
    SetContentOrientationSource(nullptr);
    const int32_t fallback = GetContentOrientation();
    SetContentOrientationSource(&ContentOrientationFromScreenManager);
    return fallback;
}

void EndOrientationNotifications() {
    ios::Device& device = ios::Device::Current();
    // Asked first so that an end call is made only while notifications are running, even if
    // quitting runs this more than once.
    if (device.IsGeneratingDeviceOrientationNotifications())
        device.EndGeneratingDeviceOrientationNotifications();
}


// The camera's frame sampler: each capture controller has one, so the camera's frames become textures as the
// video player's do.
void* NewCameraVideoSampling() {
    // The capture code holds the sampler as an untyped pointer and owns it; it must come back
    // through FreeCameraVideoSampling, the one place that knows its type for deletion.
    auto* sampling = new CMVideoSampling();
    CMVideoSampling_Initialize(sampling);
    return sampling;
}
uintptr_t SampleCameraFrame(void* sampling, std::shared_ptr<const ios::VideoSample> frame, int* width, int* height) {
    return CMVideoSampling_SampleBuffer(static_cast<CMVideoSampling*>(sampling), std::move(frame), width, height);
}
bool IsCameraFrameFlipped(const void* sampling) {
    return CMVideoSampling_IsFlipped(static_cast<const CMVideoSampling*>(sampling));
}
void FreeCameraVideoSampling(void* sampling) {
    // Has to precede the delete: the struct has no destructor that would delete its plain GL
    // texture names.
    CMVideoSampling_Uninitialize(static_cast<CMVideoSampling*>(sampling));
    delete static_cast<CMVideoSampling*>(sampling);
}

} // namespace

// What the hardware report needs to know of the device.
static HardwareStatisticsFacts HardwareStatisticsFactsOfDevice() {
    HardwareStatisticsFacts facts;
    facts.os = GetOperatingSystem();
    facts.cpu = GetProcessorType();
    facts.cpuCount = GetProcessorCount();
    facts.ramMB = GetPhysicalMemoryMB();
    // A device without a vendor identifier reports an empty text here.
    facts.uuid = GetVendorIdentifier().value_or("");
    facts.model = GetDeviceMachineName();
    return facts;
}

void InstallDeviceServices() {
    SetHardwareStatisticsFactsSource(&HardwareStatisticsFactsOfDevice);
    // The engine's system information reports the phone's memory (the graphics memory estimate and the lighting
    // pre-pass check read it), not the host's.
    SystemInfo::SetPhysicalMemorySource(&GetPhysicalMemoryMB);
    // Comes before the server settings below, which write preference keys and so need the store in
    // place.
    PlayerPrefsIPhone::Install();
    // The settings file may preset preference keys (content sources, server choice) for a test world.
    ApplyServerSettingsPreferences();
    InstallApplicationPlatformServices();
    InstallGraphicsScriptServices();
    InstallGameCenterScriptBindings();
    RegisterAlertPluginCalls();
    // A reference to the engine's own table, so each assignment takes effect at once; the level
    // hooks further down are a copy that must be set back.
    PlayerHooks& player = GetPlayerHooks();
    // Engine start-up makes it.
    player.createScreenManager = &CreateScreenManager;
    player.flushPreferences = &FlushPreferences;
    player.deliverGameCenterResult = &FlushGameCenterCallbacks;
    player.getScreenSize = &GetScreenSize;
    player.applyPendingScreenChanges = &ApplyPendingScreenChanges;
    // Quitting resets the touches, clears the acceleration events and ends the orientation notifications.
    player.inputShutdown = &InputShutdown;
    // A replacing level load takes the on-screen keyboard away first.
    LevelIntegrationHooks level = GetLevelIntegrationHooks();
    level.hideKeyboard = &KeyboardHide;
    // The table was read, changed in one entry and written back, which keeps level hooks that
    // others have set.
    SetLevelIntegrationHooks(&level);
    IosShellHooks& shell = GetIosShellHooks();
    shell.startSensors = &CoreMotionStart;
    shell.processSensors = &UpdateDeviceMotion;
    SetContentOrientationSource(&ContentOrientationFromScreenManager);
    SetInputFrameSource(&SensorInputFrame);
    // Starts from an empty table and replaces the installed one whole, as the camera table below
    // does.
    TouchInputPlatformHooks touch;
    touch.pollGameControllers = &PollGameControllers;
    touch.clearAccelerationEvents = &ClearAccelerationEvents;
    touch.endOrientationNotifications = &EndOrientationNotifications;
    SetTouchInputPlatformHooks(touch);
    ios::CameraCaptureShellHooks camera;
    camera.capturePermission = &GetCapturePermission;
    camera.currentOrientation = &TavroCurrentOrientation;
    camera.videoSamplingInitialize = &NewCameraVideoSampling;
    camera.videoSamplingSample = &SampleCameraFrame;
    camera.videoSamplingIsFlipped = &IsCameraFrameFlipped;
    camera.videoSamplingUninitialize = &FreeCameraVideoSampling;
    ios::SetCameraCaptureShellHooks(camera);
}

void RemoveDeviceServices() {
    SetHardwareStatisticsFactsSource(nullptr);
    SystemInfo::SetPhysicalMemorySource(nullptr);
    // Stops the motion updates themselves; clearing the shell's sensor entries further down only
    // keeps them from being started or processed again.
    CoreMotionStop();
    RemoveApplicationPlatformServices();
    RemoveGraphicsScriptServices();
    RemoveGameCenterScriptBindings();
    PlayerHooks& player = GetPlayerHooks();
    player.createScreenManager = nullptr;
    player.flushPreferences = nullptr;
    player.deliverGameCenterResult = nullptr;
    player.getScreenSize = nullptr;
    player.applyPendingScreenChanges = nullptr;
    player.inputShutdown = nullptr;
    // Again only the keyboard entry is cleared, leaving the other level hooks as they are.
    LevelIntegrationHooks level = GetLevelIntegrationHooks();
    level.hideKeyboard = nullptr;
    SetLevelIntegrationHooks(&level);
    IosShellHooks& shell = GetIosShellHooks();
    shell.startSensors = nullptr;
    shell.processSensors = nullptr;
    SetContentOrientationSource(nullptr);
    SetInputFrameSource(nullptr);
    SetTouchInputPlatformHooks(TouchInputPlatformHooks());
    ios::SetCameraCaptureShellHooks({});
    KeyboardDelegate::Destroy();
    // Writes out pending preferences while the store is still there; after the next line there
    // would be nothing to write them to.
    PlayerPrefs::Sync();
    PlayerPrefs::SetStore(nullptr);
    // Last, once the hooks that look up the screen manager are gone.
    ReleaseScreenManager();
}
