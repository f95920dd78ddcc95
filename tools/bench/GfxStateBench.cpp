// The GL ES device's render-state cache against issuing the same GL calls every time, and the program-binary cache
// against compiling and linking, on Mesa's software renderer (headless, strict GL ES 2).
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log/LogCallbacks.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles/GlesProgramBinaryCache.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

namespace {

// Makes two comparisons: setting unchanged render state through the device against plain GL calls,
// and creating a program from cached binaries against building it from source. Each benchmark
// first asks for the one shared context and skips if there is none. The device is built on first
// use and shared by the benchmarks that need it, while the raw GL loop uses the context alone.
// Nothing is drawn, so no framebuffer is set up. The program-binary cache is global, so each
// program run opens it on a fresh folder and shuts it down again.
bool MakeContext() {
    static const bool ready = [] {
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE ||
            eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
            return false;
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        return context != EGL_NO_CONTEXT &&
               eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
    }();
    return ready;
}

int Quiet(int, const char*, va_list) {
    return 1;
}

// Needs a current context, so callers run MakeContext() first. The console callback is installed
// before creation, so it is already in place while the device starts up.
GfxDeviceGLES& Device() {
    static std::unique_ptr<GfxDeviceGLES> device = [] {
        SetConsoleCallback(&Quiet);
        return std::unique_ptr<GfxDeviceGLES>(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
    }();
    return *device;
}

struct States {
    const DeviceBlendState* blend;
    const DeviceDepthState* depth;
    const DeviceRasterState* raster;
};

// Fields not set here keep the defaults of their descriptions. The factors, depth function and
// cull mode chosen match the constants in UnchangedStateRawGL; change them together or the two
// loops stop being comparable.
States MakeStates(GfxDeviceGLES& device) {
    GfxBlendStateDesc blend;
    blend.srcBlend = blend.srcBlendAlpha = kBlendSrcAlpha;
    blend.dstBlend = blend.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    GfxDepthStateDesc depth;
    depth.depthFunc = kFuncLEqual;
    GfxRasterStateDesc raster;
    raster.cullMode = kCullBack;
    return States{device.CreateBlendState(blend), device.CreateDepthState(depth), device.CreateRasterState(raster)};
}

// A pass's state set again with nothing changed: the usual case between draws of one material.
void UnchangedStateThroughCache(benchmark::State& state) {
    if (!MakeContext()) {
        state.SkipWithError("no surfaceless EGL");
        return;
    }
    GfxDeviceGLES& device = Device();
    // Created outside the loop, so only setting is timed. The same pointers are passed on every
    // pass, so from the second iteration on nothing differs from the previous call.
    const States s = MakeStates(device);
    for (auto _ : state) {
        device.SetBlendState(s.blend, 0.0f);
        device.SetDepthState(s.depth);
        device.SetRasterState(s.raster);
        device.SetStencilState(nullptr, 0);
    }
}
BENCHMARK(UnchangedStateThroughCache);

// The same state issued to GL every time, as without a cache.
void UnchangedStateRawGL(benchmark::State& state) {
    if (!MakeContext()) {
        state.SkipWithError("no surfaceless EGL");
        return;
    }
    // These calls bypass the device, so its cache does not learn of them. One iteration is eleven
    // GL calls, against four device calls in the cached loop.
    for (auto _ : state) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glEnable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
        glPolygonOffset(0.0f, 0.0f);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}
BENCHMARK(UnchangedStateRawGL);

// The warm-up and the timed loop both use this same text, which lets the loop find the binary that
// the warm-up stored.
const char* const kProgram = "!!GLES\n"
                             "#ifdef VERTEX\n"
                             "attribute vec4 _glesVertex;\nattribute vec4 _glesColor;\nvarying lowp vec4 c;\n"
                             "uniform mat4 m;\n"
                             "void main() { gl_Position = m * _glesVertex; c = _glesColor; }\n"
                             "#endif\n"
                             "#ifdef FRAGMENT\n"
                             "varying lowp vec4 c;\nvoid main() { gl_FragColor = c * c.a; }\n"
                             "#endif\n";

void ProgramCreation(benchmark::State& state, bool fromCache) {
    if (!MakeContext()) {
        state.SkipWithError("no surfaceless EGL");
        return;
    }
    GfxDeviceGLES& device = Device();
    // A writable array is required, because mkdtemp replaces the X characters in place. The new
    // folder starts empty, so no binary from an earlier run can be picked up.
    char folder[] = "/tmp/gfxbench.XXXXXX";
    if (mkdtemp(folder) == nullptr || !GlesProgramBinaryCache::Initialize(folder)) {
        state.SkipWithError("no program-binary cache");
        return;
    }
    // The compile case also opens the cache first and then closes it, so both cases skip alike on
    // a system where the cache cannot start.
    if (!fromCache)
        GlesProgramBinaryCache::Shutdown();
    {
        GpuProgramCreateInfo warm;
        device.DeleteGpuProgram(device.CreateGpuProgram(kProgram, warm)); // fills the cache
    }
    for (auto _ : state) {
        GpuProgramCreateInfo output;
        GpuProgram* program = device.CreateGpuProgram(kProgram, output);
        // Checks the path actually taken: a compiled program in the cached case, or a cached one
        // in the compile case, marks the run as an error instead of reporting a misleading time.
        if (fromCache != static_cast<GlslGpuProgramGLES*>(program)->IsLoadedFromCache())
            state.SkipWithError("program did not come from where the benchmark expects");
        // Deletion is inside the loop, so each figure is creation plus deletion, and programs do
        // not pile up.
        device.DeleteGpuProgram(program);
    }
    // In the compile case this is the second shutdown, so Shutdown must accept being called when
    // the cache is already closed. It comes before the folder is removed, so the cache is not left
    // open on a deleted path.
    GlesProgramBinaryCache::Shutdown();
    std::filesystem::remove_all(folder);
}
void ProgramFromBinaryCache(benchmark::State& state) {
    ProgramCreation(state, true);
}
void ProgramCompileAndLink(benchmark::State& state) {
    ProgramCreation(state, false);
}
BENCHMARK(ProgramFromBinaryCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgramCompileAndLink)->Unit(benchmark::kMicrosecond);

} // namespace
