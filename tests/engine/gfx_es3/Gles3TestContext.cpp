#include "tests/engine/gfx_es3/Gles3TestContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

bool MakeGles3TestContextCurrent() {
    static const bool ready = [] {
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (client == nullptr || std::strstr(client, "EGL_MESA_platform_surfaceless") == nullptr)
            return false;
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
            return false;
        if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
            return false;
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        return context != EGL_NO_CONTEXT &&
               eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
    }();
    return ready;
}
