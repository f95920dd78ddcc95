#include "tests/engine/gfx/GlesTestContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "tests/support/LogCapture.h"

namespace {

EGLDisplay g_TestDisplay = EGL_NO_DISPLAY;
EGLContext g_TestContext = EGL_NO_CONTEXT;

// At the program's exit, before EGL's own exit handler takes the display down, the shared context finishes its work
// and goes. The software rasteriser's threads may still be drawing the last frames, and the work they hold (scenes
// with their compiled shaders) is freed only when its context finishes it or is destroyed; left to the display's
// teardown it was lost, which the sanitizer build reported as a leak inside the driver for the tests that draw the
// most, now and then, when the machine was busy. (The display itself is not terminated here: that takes the driver's
// process-long state with it, which the leak check would then report instead.)
void ReleaseGles2TestContext() {
    if (g_TestContext == EGL_NO_CONTEXT)
        return;
    if (eglMakeCurrent(g_TestDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, g_TestContext) == EGL_TRUE)
        glFinish();
    eglMakeCurrent(g_TestDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(g_TestDisplay, g_TestContext);
    g_TestContext = EGL_NO_CONTEXT;
    g_TestDisplay = EGL_NO_DISPLAY;
}

} // namespace

bool MakeGles2TestContextCurrent() {
    static const bool available = [] {
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        return client != nullptr && std::strstr(client, "EGL_MESA_platform_surfaceless") != nullptr;
    }();
    EGLDisplay& display = g_TestDisplay;
    EGLContext& context = g_TestContext;
    if (!available)
        return false;
    // Other code in the same program (the platform layer's headless start and shut-down) makes its own context
    // current and terminates the shared surfaceless display: make ours current again, and anew once it is gone.
    if (context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE)
        return true;
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    context = EGL_NO_CONTEXT;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
        return false;
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
        return false;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    // Registered once the display is up, so it runs before whatever exit handler EGL registered for it.
    static const bool s_Released = (std::atexit(ReleaseGles2TestContext), true);
    (void)s_Released;
    return context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

void ResetGlesTestState() {
    for (GLenum capability :
         {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        glDisable(capability);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFFFFFFFFu);
    glFrontFace(GL_CCW);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    // GL's error flag too: a test that checks for errors must not see one an earlier test left.
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GlesDeviceTest::SetUp() {
    if (!MakeGles2TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL";
    ResetGlesTestState();
    m_SavedCaps = GetDeviceCaps();
    ResetGlesFunctions();
    LogCapture quiet;
    m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
    // The device binds prepared textures on the real device, as a device the engine made would.
    SetRealGfxDevice(m_Device.get());
    FinishDeviceCaps();
}

void GlesDeviceTest::TearDown() {
    if (GetRealGfxDevicePtr() == m_Device.get())
        SetRealGfxDevice(nullptr);
    m_Device.reset();
    GetDeviceCaps() = m_SavedCaps;
    ResetGlesExtensionCache();
}
