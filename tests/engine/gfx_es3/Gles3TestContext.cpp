/*
 * Gives the GL ES 3 tests a context without a window, plus raw GL helpers to draw and to read
 * pixels back. Making the context current comes first, because the other functions issue GL calls
 * straight away and rely on it. Drawing builds a throwaway program through the linking helper and
 * leaves its result in whichever framebuffer the caller has bound, while reading goes through a
 * temporary framebuffer.
 */
#include "tests/engine/gfx_es3/Gles3TestContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

bool MakeGles3TestContextCurrent() {
    // The static initialiser runs once, so a failure is remembered too and later calls return
    // false without trying EGL again. The context becomes current on the thread that makes the
    // first call.
    static const bool ready = [] {
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // The client extension string is null when EGL has no client extensions, so it is tested
        // before strstr reads it.
        if (client == nullptr || std::strstr(client, "EGL_MESA_platform_surfaceless") == nullptr)
            return false;
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
            return false;
        if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
            return false;
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        // Both surfaces are EGL_NO_SURFACE, so there is no default framebuffer to draw into; a
        // test must bind a framebuffer with its own attachment.
        return context != EGL_NO_CONTEXT &&
               eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
    }();
    return ready;
}

std::vector<uint8_t> ReadGles3Texture(unsigned name, int size, unsigned target) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, name, 0);
    // The filler 7 is what the caller gets if the framebuffer is incomplete: size 2 then gives 16
    // bytes of 7, not an empty vector.
    std::vector<uint8_t> pixels(size_t(size) * size * 4, 7);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

unsigned LinkGles3Program(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    for (GLenum kind : {GLenum(GL_VERTEX_SHADER), GLenum(GL_FRAGMENT_SHADER)}) {
        const char* text = kind == GL_VERTEX_SHADER ? vertex : fragment;
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // Deleting an attached shader merely marks it; GL keeps it until the program that holds it
        // is deleted.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

void DrawFlatGles3(const std::vector<float>& xy, float z, const float color[4], bool depthTest) {
    static const char* kVertex = "#version 300 es\nlayout(location = 0) in vec2 p;\nuniform float z;\n"
                                 "void main() { gl_Position = vec4(p, z, 1.0); }\n";
    static const char* kFragment = "#version 300 es\nprecision mediump float;\nuniform vec4 c;\n"
                                   "out vec4 o;\nvoid main() { o = c; }\n";
    const GLuint program = LinkGles3Program(kVertex, kFragment);
    glUseProgram(program);
    glUniform1f(glGetUniformLocation(program, "z"), z);
    glUniform4fv(glGetUniformLocation(program, "c"), 1, color);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // With no array buffer bound, the attribute pointer below is a client memory address, so xy
    // must stay alive until the draw. Six floats give three vertices, one triangle.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, xy.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(xy.size() / 2));
    glDisableVertexAttribArray(0);
    glUseProgram(0);
    glDeleteProgram(program);
}
