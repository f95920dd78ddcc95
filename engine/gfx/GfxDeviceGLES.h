#pragma once

#include <map>
#include <utility>

#include "engine/gfx/GfxNullDevice.h"

// An engine render surface over GL objects the shell made: a colour texture or renderbuffer, or a depth
// renderbuffer (0 for a depth partner without storage of its own).
struct RenderSurfaceGLES {
    int api = 0;
    bool isColor = true;
    unsigned texture = 0;
    unsigned renderbuffer = 0;
    unsigned framebuffer = 0; // the shell's framebuffer the surface was registered with (its own context's)
    int width = 0;
    int height = 0;
    int samples = 1;
    bool highPrecision = false;
};

// What the device needs of the shell: the display's frame start and the present of a drawn frame.
struct GfxDeviceShellHooks {
    void (*startFrameRendering)() = nullptr;
    void (*presentFrame)() = nullptr;
};
GfxDeviceShellHooks& GetGfxDeviceShellHooks();

// The GL ES 2 / GL ES 3 device. It draws with the GL context that is current when it is created (the shell's main
// context) and renders into framebuffers of its own built over the shared colour and depth objects of its back
// buffer, since framebuffer objects are not shared between contexts. Operations not built yet keep the null
// device's behaviour.
class GfxDeviceGLES : public GfxNullDevice {
public:
    explicit GfxDeviceGLES(int api);
    ~GfxDeviceGLES() override;

    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override;

    // The colour the frame starts from (nothing else draws yet).
    void SetClearColor(float r, float g, float b, float a);

    RenderSurfaceGLES* CreateColorSurface(RenderSurfaceGLES* existing, unsigned texture, unsigned renderbuffer,
                                          int width, int height, bool highPrecision, int samples);
    RenderSurfaceGLES* CreateDepthSurface(RenderSurfaceGLES* existing, unsigned renderbuffer, int width, int height,
                                          bool highPrecision, int samples);
    void DestroySurface(RenderSurfaceGLES* surface);
    void BindRenderTarget(RenderSurfaceGLES* color, RenderSurfaceGLES* depth, unsigned framebuffer);
    void SetBackBuffer(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
    RenderSurfaceGLES* GetBackBufferColor() const { return m_BackColor; }
    // Draws `texture` scaled over the whole back buffer.
    void BlitToBackBuffer(unsigned texture, int srcWidth, int srcHeight, int dstWidth, int dstHeight);
    // Frames presented so far.
    long long GetPresentCount() const { return m_PresentCount; }

private:
    unsigned FramebufferFor(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
    void ForgetFramebuffers(RenderSurfaceGLES* surface);
    bool EnsureBlitProgram();

    int m_Api;
    RenderSurfaceGLES* m_BackColor = nullptr;
    RenderSurfaceGLES* m_BackDepth = nullptr;
    std::map<std::pair<RenderSurfaceGLES*, RenderSurfaceGLES*>, unsigned> m_Framebuffers;
    float m_Clear[4] = {0.12f, 0.16f, 0.22f, 1.0f};
    unsigned m_BlitProgram = 0;
    unsigned m_BlitBuffer = 0;
    long long m_PresentCount = 0;
};

// The device as a GL ES device, or null when there is none or it is another kind.
GfxDeviceGLES* GetGfxDeviceGLES();
