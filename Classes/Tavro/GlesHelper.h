#pragma once

#include <cstdint>
#include <memory>

#include "platform/ios/CoreVideo.h"

struct RenderSurfaceBase;
namespace ios {
class GLContext;
class GLLayer;
} // namespace ios

// Rendering API codes of the shell.
enum TavroRenderingAPI : int { apiNone = 0, apiOpenGLES2 = 2, apiOpenGLES3 = 3, apiMetal = 4 };

// One display's rendering surface: what the system presents, an optional target texture when the engine renders at
// another size, an optional multisampled buffer, the depth buffer and the engine's handles over them. The handles
// are the selected device's surfaces (GL ES or Metal, see `api`).
struct TavroDisplaySurfaceBase {
    virtual ~TavroDisplaySurfaceBase() = default;
    RenderSurfaceBase* engineColorBuffer = nullptr;
    RenderSurfaceBase* engineDepthBuffer = nullptr;
    RenderSurfaceBase* systemColorBuffer = nullptr; // only while the engine renders off-screen
    RenderSurfaceBase* systemDepthBuffer = nullptr;
    // A target in a pixel buffer (asked for with `useCVTextureCache`): the cache, the buffer's texture, the buffer.
    ios::CVTextureCacheRef cvTextureCache;
    ios::CVTextureRef cvTextureCacheTexture;
    ios::CVPixelBufferRef cvPixelBuffer;
    unsigned targetW = 0, targetH = 0;     // what the engine renders
    unsigned systemW = 0, systemH = 0;     // the presented buffer (the screen in pixels)
    int msaaSamples = 0;
    int useCVTextureCache = 0;
    int use32bitColor = 0;
    int use24bitDepth = 0;
    int allowScreenshot = 0;
    int api = apiNone;
};

struct TavroDisplaySurfaceGLES : TavroDisplaySurfaceBase {
    ios::GLLayer* layer = nullptr;               // not owned
    std::unique_ptr<ios::GLContext> context;     // the surface's own context, sharing the main one's objects
    unsigned systemFB = 0, systemColorRB = 0;
    unsigned targetFB = 0, targetColorRT = 0;
    unsigned msaaFB = 0, msaaColorRB = 0;
    unsigned depthRB = 0;
    unsigned colorFormat = 0, depthFormat = 0;

    TavroDisplaySurfaceGLES();
    ~TavroDisplaySurfaceGLES() override;
};

// Capability flags, read from the extension string of GL ES 2 and true on GL ES 3.
extern bool g_HasDiscardFramebuffer;
extern bool g_HasMultisample;
extern bool g_HasPackedDepthStencil;

// Sets the capability flags for the selected API (GL ES 2 or 3).
void InitRenderingGLES();

void BuildSystemSurfaceGLES(TavroDisplaySurfaceGLES* surface);
void ReleaseSystemSurfaceGLES(TavroDisplaySurfaceGLES* surface);
void BuildTargetSurfaceGLES(TavroDisplaySurfaceGLES* surface);
void ReleaseTargetSurfaceGLES(TavroDisplaySurfaceGLES* surface);
void BuildDepthBufferGLES(TavroDisplaySurfaceGLES* surface);
void ReleaseDepthBufferGLES(TavroDisplaySurfaceGLES* surface);
void BuildEngineBuffersGLES(TavroDisplaySurfaceGLES* surface);
void ReleaseEngineBuffersGLES(TavroDisplaySurfaceGLES* surface);
// Resolves, scales to the screen and discards what is not needed any more; then presents.
void PreparePresentGLES(TavroDisplaySurfaceGLES* surface);
void PresentSurfaceGLES(TavroDisplaySurfaceGLES* surface);
// Makes the main display's engine buffers the device's back buffer.
void PrepareFrameRenderingGLES();
void StartDisplayFrameGLES(TavroDisplaySurfaceGLES* surface);
void EndDisplayFrameGLES(TavroDisplaySurfaceGLES* surface);
void TeardownFrameRenderingGLES();

// The GL ES device's context hooks: its state is always valid, recovery needs no resource reload, and taking the
// context makes the context the device draws with current (the shell's main one, whose framebuffers the device
// builds over the displays' shared buffers); giving it up makes none current. Installed with the device.
void InstallGlesDeviceContextHooks();

// A new context sharing `parent`'s objects; without a parent GL ES 3 first, then GL ES 2, each only when allowed.
std::unique_ptr<ios::GLContext> MakeRenderingContext(ios::GLContext* parent);
void MakeContextCurrent(ios::GLContext* context);

// Makes a context current for its scope and restores the previous one.
class CurrentContextScope {
public:
    explicit CurrentContextScope(ios::GLContext* context);
    ~CurrentContextScope();
    CurrentContextScope(const CurrentContextScope&) = delete;
    CurrentContextScope& operator=(const CurrentContextScope&) = delete;

private:
    ios::GLContext* m_Previous;
    ios::GLContext* m_Context;
};

// Prints "OpenGLES error 0x%04X in %s:%i\n" when GL reports an error; the caller carries on.
void ReportGLError(const char* file, int line);
#define GLES_CHK(call)                                                                                                 \
    do {                                                                                                               \
        call;                                                                                                          \
        ReportGLError(__FILE__, __LINE__);                                                                             \
    } while (0)
