#pragma once

#include <cstdint>
#include <memory>

#include "platform/ios/PlatformOptions.h"

// Internal to platform/ios: the seam between the platform services and the two back ends.
namespace ios {
class GLContext;
namespace detail {

class Backend {
public:
    virtual ~Backend() = default;
    virtual BackendChoice Kind() const = 0;
    // Opens the back end (GL display, window); false when it cannot.
    virtual bool Open(const PlatformOptions& options) = 0;
    virtual void Close() = 0;
    virtual double Now() const = 0;
    virtual int64_t Frame() const = 0;
    // Moves the clock on to `targetFrame` and delivers system input on the way. With `wait` false it
    // only polls. Headless jumps straight there; the window back end sleeps until then, an event or Wake.
    virtual void AdvanceTo(int64_t targetFrame, bool wait) = 0;
    // Any thread: a block was queued for the main thread.
    virtual void Wake() {}
    // Shows a presented colour renderbuffer of `width` x `height` pixels. The context is current.
    virtual void Show(GLContext& context, unsigned renderbuffer, int width, int height) {
        (void)context, (void)renderbuffer, (void)width, (void)height;
    }
    // The main screen's interface orientation changed its width and height.
    virtual void ScreenSizeChanged() {}
};

std::unique_ptr<Backend> CreateHeadlessBackend();
// Null when the build has no window back end.
std::unique_ptr<Backend> CreateSdl2Backend();

// Shared EGL state, filled by the back end that opened it. Opaque here so that no EGL header
// reaches this file; the GL code casts them back.
struct EglHandles {
    void* display = nullptr;       // EGLDisplay, null when there is no GL
    void* config = nullptr;        // EGLConfig, null for configless contexts
    void* windowSurface = nullptr; // EGLSurface of the window (sdl2), else null
    bool ownsDisplay = false;      // eglTerminate at close
};
EglHandles& Egl();
// Opens the Mesa surfaceless display; false (logged) when it cannot.
bool OpenSurfacelessEgl();
void CloseEgl();

} // namespace detail
} // namespace ios
