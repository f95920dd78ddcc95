// A mesh draw through the GL ES device with nothing changed since the previous draw, against a raw glDrawElements
// loop on the same target, on Mesa's software renderer (headless, strict GL ES 2). The triangle covers one pixel so
// the figures are the CPU cost of a draw, not rasterisation.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log/LogCallbacks.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/VertexData.h"

namespace {

// Times one repeated draw on two paths, the engine device and bare GL. Every benchmark here
// follows the same order: get the context, get the shared scene, set the shaders, draw untimed at
// least once, call glFinish, then start the timed loop. The context and the scene are each built
// once and shared, so GL state left by one benchmark is still there when the next begins; that is
// why each one sets its shaders again. The context must come first, because building the scene
// creates GL objects.
bool MakeDrawContext() {
    // The static initialiser runs on the first call only. A failure is remembered too, so later
    // benchmarks skip at once instead of trying EGL again.
    static const bool ready = [] {
        // Set ahead of the EGL calls because Mesa takes the override from the environment; the
        // last argument replaces a value that is already there.
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE ||
            eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
            return false;
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        // With no surface there is no default framebuffer to draw into, so the framebuffer object
        // made below is the only target. It is left bound.
        if (context == EGL_NO_CONTEXT || eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE)
            return false;
        // The target: a 64 x 64 texture behind a framebuffer.
        GLuint texture = 0, framebuffer = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The null pointer allocates level 0 without filling it. One level is enough, since the
        // texture is rendered to and not sampled.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }();
    return ready;
}

int QuietConsole(int, const char*, va_list) {
    return 1;
}

// One string holds both stages, separated by the VERTEX and FRAGMENT macros. The varying is
// declared in each half, and its name and type must agree or linking fails.
const char* const kDrawProgram = "!!GLES\n"
                                 "#ifdef VERTEX\n"
                                 "attribute vec4 _glesVertex;\nattribute vec4 _glesColor;\nvarying lowp vec4 c;\n"
                                 "uniform mat4 glstate_matrix_mvp;\nuniform vec4 _Tint;\n"
                                 "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; c = _glesColor * _Tint; }\n"
                                 "#endif\n"
                                 "#ifdef FRAGMENT\n"
                                 "varying lowp vec4 c;\nvoid main() { gl_FragColor = c; }\n"
                                 "#endif\n";

// Sixteen bytes: 12 of position, then 4 of colour. Scene() repeats this layout by hand in its
// channel offsets, so change both together.
struct DrawVertex {
    float position[3];
    uint8_t color[4];
};
// One triangle inside one pixel of the 64 x 64 target.
const DrawVertex kTriangle[3] = {{{0.0f, 0.0f, 0}, {255, 255, 255, 255}},
                                 {{0.01f, 0.0f, 0}, {255, 255, 255, 255}},
                                 {{0.0f, 0.01f, 0}, {255, 255, 255, 255}}};
const uint16_t kTriangleIndices[3] = {0, 1, 2};

// Members are destroyed in reverse order, so the program goes before the device that created it.
// Keep device first.
struct DrawScene {
    std::unique_ptr<GfxDeviceGLES> device;
    std::unique_ptr<GpuProgram> program;
    GpuProgramCreateInfo output;
    std::vector<uint8_t> values;
    VBO* vbo = nullptr;
    VertexChannelBindings bindings;
};

// Call only after MakeDrawContext() has returned true. The scene is built on the first call and
// then lives until the process exits, so references and pointers into it stay valid between
// benchmarks.
DrawScene& Scene() {
    static DrawScene scene = [] {
        DrawScene s;
        SetConsoleCallback(&QuietConsole);
        s.device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // Across 64 pixels one unit of normalised device coordinates is 32 pixels, so an edge of
        // 0.01 in those coordinates is 0.32 of a pixel.
        s.device->SetViewport(0, 0, 64, 64);
        s.device->SetWorldMatrix(identity);
        s.device->SetViewMatrix(identity);
        s.device->SetProjectionMatrix(Matrix4x4f());
        // Creation comes before PrepareValues, which works from the parameters that creation puts
        // into output.
        s.program.reset(s.device->CreateGpuProgram(kDrawProgram, s.output));
        s.output.GetParameters().PrepareValues(s.values, nullptr, nullptr);
        VertexDataRecord record;
        record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        record.channels[kShaderChannelColor] = {0, 12, 2, 1};
        // Shifts bind tighter than the bitwise or, so this sets one bit per channel: position and
        // colour are interleaved in stream 0.
        record.streams[0].channelMask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
        record.streams[0].stride = sizeof(DrawVertex);
        // The record only points at the vertices. The array is static, so the pointer cannot
        // dangle; 3 vertices of 16 bytes make a dataSize of 48.
        record.data = reinterpret_cast<const uint8_t*>(kTriangle);
        record.dataSize = sizeof(kTriangle);
        record.vertexCount = 3;
        s.vbo = s.device->CreateVBO();
        s.vbo->UpdateVertexData(record);
        s.vbo->UpdateIndexData(IndexDataRecord{kTriangleIndices, 3, 0});
        s.bindings.Bind(kShaderChannelVertex, 1);
        s.bindings.Bind(kShaderChannelColor, 2);
        return s;
    }();
    return scene;
}

// Both loops finish the GPU's queue every 256 draws, so the software renderer's queue stays bounded alike.
constexpr int kFinishEvery = 256;

void DrawThroughDevice(benchmark::State& state, bool glsl) {
    if (!MakeDrawContext()) {
        state.SkipWithError("no surfaceless EGL");
        return;
    }
    DrawScene& s = Scene();
    // Unlisted entries are null. With glsl false the program slot is null as well, which selects
    // the fixed-function case, while the parameter and value arrays stay the same.
    GpuProgram* programs[kShaderTypeCount] = {nullptr, glsl ? s.program.get() : nullptr};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &s.output.GetParameters()};
    const uint8_t* values[kShaderTypeCount] = {nullptr, s.values.data()};
    s.device->SetShadersThreadable(nullptr, programs, params, values);
    s.device->SetVertexColorsPresentGLES(true);
    // Untimed draws, so that work done only on the first draws after a shader change stays out of
    // both the timing and the allocation count.
    for (int i = 0; i < 16; ++i)
        s.vbo->DrawVBO(s.bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    glFinish();
    // Read after the warm-up and after glFinish, so the difference taken at the end covers the
    // timed loop and not the setup.
    const uint64_t allocationsBefore = GetThreadHeapAllocationCount();
    int n = 0;
    for (auto _ : state) {
        s.vbo->DrawVBO(s.bindings, 0, 3, kPrimitiveTriangles, 0, 3);
        // The count is raised before the test, so the first finish follows draw 256, not draw 1.
        // It is inside the timed region, and its cost is spread over the draws.
        if (++n % kFinishEvery == 0)
            glFinish();
    }
    glFinish();
    // The lower bound of 1 avoids dividing by zero when no iteration ran. For example, 512
    // allocations over 256 draws report 2.0.
    state.counters["allocations_per_draw"] =
        double(GetThreadHeapAllocationCount() - allocationsBefore) / double(std::max<int64_t>(state.iterations(), 1));
}

void DrawUnchangedGlslProgram(benchmark::State& state) {
    DrawThroughDevice(state, true);
}
void DrawUnchangedFixedFunction(benchmark::State& state) {
    DrawThroughDevice(state, false);
}
BENCHMARK(DrawUnchangedGlslProgram);
BENCHMARK(DrawUnchangedFixedFunction);

// The same triangle with the program, buffers and attributes set once and glDrawElements alone in the loop.
void RawDrawElements(benchmark::State& state) {
    if (!MakeDrawContext()) {
        state.SkipWithError("no surfaceless EGL");
        return;
    }
    DrawScene& s = Scene();
    GpuProgram* programs[kShaderTypeCount] = {nullptr, s.program.get()};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &s.output.GetParameters()};
    const uint8_t* values[kShaderTypeCount] = {nullptr, s.values.data()};
    s.device->SetShadersThreadable(nullptr, programs, params, values);
    s.vbo->DrawVBO(s.bindings, 0, 3, kPrimitiveTriangles, 0, 3); // leaves program, index buffer and attributes set
    GLint indexBuffer = 0, vertexBuffer = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &vertexBuffer);
    // Zero means no buffer is bound. The null index argument in the loop below would then be a
    // client memory address instead of an offset, so the run stops here.
    if (indexBuffer == 0 || vertexBuffer == 0) {
        state.SkipWithError("the mesh is not in GL buffers");
        return;
    }
    glFinish();
    int n = 0;
    for (auto _ : state) {
        // With an index buffer bound, nullptr means byte offset 0. The type must match the 16-bit
        // elements of kTriangleIndices.
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
        if (++n % kFinishEvery == 0)
            glFinish();
    }
    glFinish();
}
BENCHMARK(RawDrawElements);

} // namespace
