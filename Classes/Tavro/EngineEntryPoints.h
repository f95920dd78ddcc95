#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/GfxDeviceStats.h"
#include "engine/player/PlayerLoop.h"
#include "platform/ios/PlatformValue.h"

struct RenderSurfaceBase;
struct RenderSurfaceGLES;
namespace ios {
class Touch;
class TouchEvent;
class View;
} // namespace ios
struct MetalSurface;
namespace metal {
class CommandBuffer;
class Texture;
} // namespace metal

// The plain functions through which the shell reaches the engine: life cycle, settings, screen size, the engine's
// render-surface services and input. The shell never touches engine objects otherwise. Main thread only.

// --- Life cycle ----------------------------------------------------------------------------------------------------
// Engine pre-initialisation and the command line; 1 on success.
int IosPreInitEngine(int argc, char** argv);
// Starts the engine without graphics from the bundle folder (data in "<bundle>/Data"); exits with status 1, after
// printing why, when it cannot.
void IosStartEngine(const std::string& bundlePath);
// Creates the graphics device for the selected rendering API and starts graphics; exits with status 1 on failure.
void IosStartGraphics();
void IosLoadFirstLevel();
void IosShutdown();
// One frame unless paused (answers the pause state); a frame that leaves a quit request ends the process.
int IosPlayerLoop();
void IosPlayerLoopForced();
void IosSetFocus(bool focused);
void IosSetPause(bool paused);
bool IosIsPaused();
void IosProcessInput();

// How the process ends (exit by default); tests replace it to see the status.
using IosExitFunction = void (*)(int status);
void IosSetExitFunction(IosExitFunction function);

// --- Settings --------------------------------------------------------------------------------------------------------
bool IosRenderingApiAllowed(int api);
int IosTargetFrameRate();
int IosAccelerometerFrequency();
int IosTargetResolution();
bool IosUse32BitDisplayBuffer();
bool IosUse24BitDepthBuffer();
bool IosUseAnimatedRotation();
int IosAntiAliasingSamples(int defaultValue);
int IosRequestedOrientation();
bool IosAutorotationAllowed(int bit);
bool IosHasGLExtension(const char* name);

// --- Screen ----------------------------------------------------------------------------------------------------------
void IosRequestResolution(unsigned width, unsigned height);
void IosGetRenderingSize(unsigned* width, unsigned* height);
void IosGetSystemSize(unsigned* width, unsigned* height);
void IosSetSystemSize(unsigned width, unsigned height, int orientation);
void IosAfterSurfaceRecreated(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void IosWaitForGpu();

// --- Render-surface services of the graphics device ------------------------------------------------------------------
RenderSurfaceGLES* IosCreateColorSurfaceGLES(int api, RenderSurfaceGLES* existing, unsigned texture,
                                             unsigned renderbuffer, unsigned width, unsigned height,
                                             int highPrecision, int samples, int backBuffer);
RenderSurfaceGLES* IosCreateDepthSurfaceGLES(int api, RenderSurfaceGLES* existing, unsigned texture,
                                             unsigned renderbuffer, unsigned width, unsigned height,
                                             int highPrecision, int samples, int backBuffer);
void IosDestroyColorSurfaceGLES(int api, RenderSurfaceGLES* surface);
void IosDestroyDepthSurfaceGLES(int api, RenderSurfaceGLES* surface);
void IosBindRenderTargetGLES(int api, RenderSurfaceGLES* color, RenderSurfaceGLES* depth, unsigned framebuffer);
void IosSetBackbufferGLES(int api, RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
void IosBlitToScreenGLES(unsigned texture, unsigned srcW, unsigned srcH, unsigned dstW, unsigned dstH);
bool IosScreenshotPending();
void IosTakePendingScreenshot();
void IosDetachDisplayCameras(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Called by the device when a frame is to be shown.
// The frame statistics record the present callback receives: the player loop's timings, then the device's counters of
// the frame.
struct TavroFrameStats {
    PlayerLoopTimings timings{};
    GfxDeviceStats::Counters device;
};
TavroFrameStats IosFrameStatistics();
void IosPresentFrame();

// --- Render-surface services of the Metal device ------------------------------------------------------------------------
// What a Metal surface is described with: width, height, sample count and a flag the shell always sets.
struct TavroSurfaceDescMTL {
    unsigned width = 0, height = 0, samples = 1, flag = 1;
};
// A colour surface over `texture` (resolving into `resolve` when that is given); `existing` is updated in place.
MetalSurface* IosCreateColorSurfaceMTL(MetalSurface* existing, std::shared_ptr<metal::Texture> texture,
                                       std::shared_ptr<metal::Texture> resolve, const TavroSurfaceDescMTL& desc);
MetalSurface* IosCreateDepthSurfaceMTL(MetalSurface* existing, std::shared_ptr<metal::Texture> depth,
                                       std::shared_ptr<metal::Texture> stencil, const TavroSurfaceDescMTL& desc);
// A surface without a texture yet (the presented buffer, attached later).
MetalSurface* IosCreateDisplaySurfaceMTL(MetalSurface* existing, bool color, const TavroSurfaceDescMTL& desc);
void IosDestroySurfaceMTL(MetalSurface* surface);
void IosSetBackbufferMTL(MetalSurface* color, MetalSurface* depth);
void IosSetRenderTargetMTL(MetalSurface* color, MetalSurface* depth);
void IosBlitToScreenMTL(const std::shared_ptr<metal::Texture>& texture, unsigned srcW, unsigned srcH, unsigned dstW,
                        unsigned dstH);
void IosStartFrameMTL(MetalSurface* color, MetalSurface* depth, int frame);
// The frame's command buffer, which the engine then forgets (null when it has none).
std::shared_ptr<metal::CommandBuffer> IosTakeCommandBufferMTL();
// Any thread: the GPU finished the frame.
void IosFrameCompletedMTL(int frame);
// The frame's command buffer without taking it.
std::shared_ptr<metal::CommandBuffer> GetCurrentCommandBufferMTL();

// --- Input and events --------------------------------------------------------------------------------------------------
// The game view's touch handlers: the touches of the call and the event's whole touch set go to touch tracking.
void IosTouchesBegan(const std::vector<ios::Touch*>& touches, const ios::TouchEvent& event);
void IosTouchesEnded(const std::vector<ios::Touch*>& touches, const ios::TouchEvent& event);
void IosTouchesCancelled(const std::vector<ios::Touch*>& touches, const ios::TouchEvent& event);
void IosTouchesMoved(const std::vector<ios::Touch*>& touches, const ios::TouchEvent& event);
// Registers (or removes) a view whose touches touch tracking treats by mode (TouchTracking.h).
void IosSetTouchView(const ios::View* view, int32_t mode);
void IosRemoveTouchView(const ios::View* view);

// Input manager: a joystick axis value, a key's state (with its down and up edges), a key name's code.
void IosSetJoystickAxis(int32_t joystick, int32_t axis, float value);
void IosSetKey(int32_t key, bool down);
int32_t IosKeyFromName(const char* name);

// This frame's motion values; IosQueueAcceleration may come from the motion-sensor queue (its list is locked).
void IosSetGyroRotationRate(float x, float y, float z);
void IosSetGyroRotationRateUnbiased(float x, float y, float z);
void IosSetGravity(float x, float y, float z);
void IosSetUserAcceleration(float x, float y, float z);
void IosSetAttitude(float x, float y, float z, float w);
void IosQueueAcceleration(float x, float y, float z, double timestamp);
bool IosGyroAvailable();

// The Info.plist's "UILaunchStoryboardName", read once; null when missing.
const char* IosLaunchStoryboardName();

// Platform events raised by the shell and delivered to scripts once per frame by the player loop, in this order:
// the display list changed, an ad banner was clicked, a banner loaded, an interstitial ad loaded.
enum IosPlatformEvent : int {
    kIosDisplayListChanged,
    kIosBannerWasClicked,
    kIosBannerWasLoaded,
    kIosInterstitialWasLoaded,
    kIosPlatformEventCount
};
void IosRaiseAdEvent1(); // banner clicked
void IosRaiseAdEvent2(); // banner loaded
void IosRaiseAdEvent3(); // interstitial loaded
// Whether the event was raised since it was last taken; taking it clears it.
bool IosTakePlatformEvent(IosPlatformEvent event);

void IosUpdateDisplayList();

// Received notifications: a copy queued for scripts (NotificationServices). The device token, or the registration
// failure's text ("unknown error" when empty), kept by the push layer.
void IosQueueLocalNotification(const ios::PlatformValue& notification);
void IosQueueRemoteNotification(const ios::PlatformValue& payload);
void IosDeviceTokenRegistered(const std::vector<uint8_t>& token);
void IosDeviceTokenFailed(const std::string& error);

// Where touch tracking and the motion sensors plug in (both installed by their own modules): the frame's input
// hand-over (sensors, then touches) and the display list's script-side callback. Null entries do nothing.
struct IosShellHooks {
    void (*processSensors)() = nullptr;
    void (*processTouches)() = nullptr;
    void (*displayListChanged)(int count) = nullptr;
    void (*startSensors)() = nullptr;
};
IosShellHooks& GetIosShellHooks();
