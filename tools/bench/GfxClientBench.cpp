// The threaded device client's main-thread cost: a draw written as commands against the same draw made directly on
// the device, and calling a 100-command display list against recording it again (the real device is the null
// device, so these figures are the client's own overhead); and a GL ES 2 frame drawn directly and threaded (below).
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/log/LogCallbacks.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"

namespace {

const float kBenchMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
const float kBenchColor[4] = {1, 0.5f, 0.25f, 1};

// One object's worth of device calls: transform, state, colour and a small immediate triangle.
void OneDraw(GfxDevice& device, const DeviceBlendState* blend) {
    device.SetWorldMatrix(kBenchMatrix);
    device.SetBlendState(blend, 0.0f);
    device.SetColor(kBenchColor);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(0, 1, 0);
    device.ImmediateEnd();
}

void BM_DirectDraw(benchmark::State& state) {
    std::unique_ptr<GfxDevice> device(CreateNullGfxDevice());
    const DeviceBlendState* blend = device->CreateBlendState(GfxBlendStateDesc());
    for (auto _ : state)
        OneDraw(*device, blend);
}

void BM_RecordedDraw(benchmark::State& state) {
    GfxDeviceClient client(CreateNullGfxDevice(), true);
    const DeviceBlendState* blend = client.CreateBlendState(GfxBlendStateDesc());
    int64_t count = 0;
    for (auto _ : state) {
        OneDraw(client, blend);
        // Keep the queue from growing without bound; the wait is the worker's time, not the main thread's.
        if ((++count & 1023) == 0) {
            state.PauseTiming();
            client.Flush();
            state.ResumeTiming();
        }
    }
    client.Flush();
}

// 100 commands: 25 colour / viewport / matrix / scissor groups.
void HundredCommands(GfxDevice& device) {
    for (int i = 0; i < 25; ++i) {
        device.SetColor(kBenchColor);
        device.SetViewport(0, 0, 64 + i, 64);
        device.SetWorldMatrix(kBenchMatrix);
        device.DisableScissor();
    }
}

void BM_DisplayListCall(benchmark::State& state) {
    GfxDeviceClient client(CreateNullGfxDevice(), true);
    client.BeginRecording();
    HundredCommands(client);
    ThreadedDisplayList* list = nullptr;
    client.EndRecording(&list);
    int64_t count = 0;
    for (auto _ : state) {
        list->Call(client);
        if ((++count & 255) == 0) {
            state.PauseTiming();
            client.Flush();
            state.ResumeTiming();
        }
    }
    client.Flush();
    list->Release();
}

void BM_DisplayListRerecord(benchmark::State& state) {
    GfxDeviceClient client(CreateNullGfxDevice(), true);
    int64_t count = 0;
    for (auto _ : state) {
        client.BeginRecording();
        HundredCommands(client);
        ThreadedDisplayList* list = nullptr;
        client.EndRecording(&list);
        list->Release();
        if ((++count & 255) == 0) {
            state.PauseTiming();
            client.Flush();
            state.ResumeTiming();
        }
    }
    client.Flush();
}

} // namespace

// A GL ES 2 frame on Mesa's software renderer (headless): 500 objects, each a world matrix, a GLSL program with its
// values and a small mesh draw, then a finish. Drawn directly on the device, and through the threaded client whose
// worker holds the context. The counters are CPU time per frame: of the main thread, and of the worker (its replay),
// read from each thread's own CPU clock.
namespace {

bool MakeFrameContext() {
    static const bool ready = [] {
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE ||
            eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
            return false;
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT || eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE)
            return false;
        GLuint color = 0, framebuffer = 0;
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* RGBA8 */, 128, 128);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        // The device gives the context up and takes it on whichever thread owns it.
        static EGLDisplay s_Display = display;
        static EGLContext s_Context = context;
        GetGfxDeviceShellHooks().acquireContext = [] {
            eglMakeCurrent(s_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, s_Context);
        };
        GetGfxDeviceShellHooks().releaseContext = [] {
            eglMakeCurrent(s_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        };
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }();
    return ready;
}

int QuietFrameConsole(int, const char*, va_list) {
    return 1;
}

const char* const kFrameProgram = "!!GLES\n"
                                  "#ifdef VERTEX\n"
                                  "attribute vec4 _glesVertex;\nattribute vec4 _glesColor;\nvarying lowp vec4 c;\n"
                                  "uniform mat4 glstate_matrix_mvp;\n"
                                  "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; c = _glesColor; }\n"
                                  "#endif\n"
                                  "#ifdef FRAGMENT\n"
                                  "varying lowp vec4 c;\nvoid main() { gl_FragColor = c; }\n"
                                  "#endif\n";

struct FrameVertex {
    float position[3];
    uint8_t color[4];
};
const FrameVertex kFrameQuad[4] = {{{0, 0, 0}, {255, 0, 0, 255}},
                                   {{0.02f, 0, 0}, {0, 255, 0, 255}},
                                   {{0.02f, 0.02f, 0}, {0, 0, 255, 255}},
                                   {{0, 0.02f, 0}, {255, 255, 0, 255}}};
const uint16_t kFrameQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int kFrameObjects = 500;

double ThreadSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One frame's calls; the program is made once per device.
struct FrameScene {
    GpuProgram* program = nullptr;
    GpuProgramCreateInfo output;
    std::vector<uint8_t> values;
    VBO* vbo = nullptr;
    VertexChannelBindings bindings;

    void Make(GfxDevice& device) {
        program = device.CreateGpuProgram(kFrameProgram, output);
        output.GetParameters().PrepareValues(values, nullptr, nullptr);
        VertexDataRecord record;
        record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        record.channels[kShaderChannelColor] = {0, 12, 2, 1};
        record.streams[0].channelMask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
        record.streams[0].stride = sizeof(FrameVertex);
        record.data = reinterpret_cast<const uint8_t*>(kFrameQuad);
        record.dataSize = sizeof(kFrameQuad);
        record.vertexCount = 4;
        vbo = device.CreateVBO();
        vbo->UpdateVertexData(record);
        vbo->UpdateIndexData(IndexDataRecord{kFrameQuadIndices, 6, 0});
        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelColor, 2);
    }
    void Release(GfxDevice& device) {
        device.DeleteVBO(vbo);
        device.DeleteGpuProgram(program);
    }
    void Draw(GfxDevice& device) {
        static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        auto& threadable = dynamic_cast<GfxThreadableDevice&>(device);
        device.BeginFrame();
        device.SetViewport(0, 0, 128, 128);
        device.SetViewMatrix(identity);
        device.SetProjectionMatrix(Matrix4x4f());
        const float clear[4] = {0, 0, 0, 1};
        device.Clear(kGfxClearColor, clear, 1.0f, 0);
        GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
        const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &output.GetParameters()};
        const uint8_t* programValues[kShaderTypeCount] = {nullptr, values.data()};
        for (int i = 0; i < kFrameObjects; ++i) {
            float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            world[12] = float(i % 25) * 0.08f - 1.0f;
            world[13] = float(i / 25) * 0.1f - 1.0f;
            device.SetWorldMatrix(world);
            threadable.SetShadersThreadable(nullptr, programs, params, programValues);
            vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
        }
        device.EndFrame();
        device.PresentFrame();
        device.FinishRendering();
    }
};

void BM_GlesFrameDirect(benchmark::State& state) {
    if (!MakeFrameContext()) {
        state.SkipWithError("no surfaceless EGL");
        return;
    }
    SetConsoleCallback(&QuietFrameConsole);
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES(2));
    FrameScene scene;
    scene.Make(*device);
    scene.Draw(*device);
    const double mainStart = ThreadSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state)
        scene.Draw(*device);
    const double frames = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["main_us_per_frame"] = (ThreadSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart) * 1e6 / frames;
    state.counters["worker_us_per_frame"] = 0.0; // no worker: every call is made on the main thread
    scene.Release(*device);
}
BENCHMARK(BM_GlesFrameDirect)->Unit(benchmark::kMicrosecond);

void BM_GlesFrameThreaded(benchmark::State& state) {
    if (!MakeFrameContext()) {
        state.SkipWithError("no surfaceless EGL");
        return;
    }
    SetConsoleCallback(&QuietFrameConsole);
    std::unique_ptr<GfxDevice> real(CreateGfxDeviceGLES(2));
    {
        GfxDeviceClient client(real.get(), true, false);
        FrameScene scene;
        scene.Make(client);
        scene.Draw(client);
        clockid_t workerClock{};
        pthread_getcpuclockid(client.Worker().NativeHandle(), &workerClock);
        const double mainStart = ThreadSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double workerStart = ThreadSeconds(workerClock);
        for (auto _ : state)
            scene.Draw(client);
        const double frames = double(std::max<int64_t>(state.iterations(), 1));
        state.counters["main_us_per_frame"] = (ThreadSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart) * 1e6 / frames;
        state.counters["worker_us_per_frame"] = (ThreadSeconds(workerClock) - workerStart) * 1e6 / frames;
        scene.Release(client);
        client.Flush();
    }
}
BENCHMARK(BM_GlesFrameThreaded)->Unit(benchmark::kMicrosecond);

// Registered after the frame benchmarks: the CSV format takes its counter columns from the first benchmark
// reported, and every later run may only use those (the draws have none).
BENCHMARK(BM_DirectDraw);
BENCHMARK(BM_RecordedDraw);
BENCHMARK(BM_DisplayListCall);
BENCHMARK(BM_DisplayListRerecord);

} // namespace
