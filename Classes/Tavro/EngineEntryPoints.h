#pragma once

#include <string>

struct RenderSurfaceGLES;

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
void IosAfterSurfaceRecreated(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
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
void IosDetachDisplayCameras(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
// Called by the device when a frame is to be shown.
void IosPresentFrame();

// --- Input and events --------------------------------------------------------------------------------------------------
void IosUpdateDisplayList();

// Where touch tracking and the motion sensors plug in (both installed by their own modules): the frame's input
// hand-over (sensors, then touches) and the display list's script-side callback. Null entries do nothing.
struct IosShellHooks {
    void (*processSensors)() = nullptr;
    void (*processTouches)() = nullptr;
    void (*displayListChanged)(int count) = nullptr;
    void (*startSensors)() = nullptr;
};
IosShellHooks& GetIosShellHooks();
