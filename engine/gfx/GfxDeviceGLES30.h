#pragma once

#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"

class FramebufferCacheGLES30;
class FramebufferGLES30;
class RenderSurfaceGLES30;

// The OpenGL ES 3 device (renderer kind 11). Everything it shares with the GL ES 2 device lives in GfxDeviceGLES;
// this class holds what differs: mesh buffers drawn from pooled GL buffers (gles/GLES3VBO.*), transform-feedback
// skinning, the base device's default render-texture formats, and render targets made of its own surfaces
// (gles/RenderSurfaceGLES30.*) bound through its framebuffer cache (gles/FramebufferCacheGLES30.*).
//
// Render targets (GfxDeviceGLES30RenderTargets.cpp): the shared binding state (requested and applied sets, the lazy
// bind with viewport and scissor, clear hints, render-target counting) holds this device's surfaces, whose record
// derives from the shared one. A set of them is bound through the cache, keyed by the surfaces and the cube face
// (the face only when a cube surface is attached, so a 2D target never gets one framebuffer per face value); the mip
// level is not part of the key (attachments are level 0). The two dummy back-buffer surfaces are the device's
// placeholders, installed as its back-buffer surfaces (and standing in for empty slots): the probed back buffer is a record of its own around the platform's framebuffer, bound like
// the cached ones but never deleted. The shell's buffers become host surfaces, bound through the cache as well; the
// framebuffer of the pair the shell sets as back buffer is the default framebuffer (one record, shared with the
// cache module's own default: a device per process), bound whenever a target's first colour and its depth are the
// back-buffer surfaces.
class GfxDeviceGLES30 : public GfxDeviceGLES {
public:
    GfxDeviceGLES30();
    // Releases the transform-feedback programs and the framebuffers (GL objects of this context) with the device.
    ~GfxDeviceGLES30() override;

    VBO* CreateVBO() override;
    DynamicVBO& GetDynamicVBO() override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    int GetDefaultRTFormat() const override { return GfxNullDevice::GetDefaultRTFormat(); }
    int GetDefaultHDRRTFormat() const override { return GfxNullDevice::GetDefaultHDRRTFormat(); }

    // Surfaces as the GL ES 3 creation rule makes them: a texture ID with one sample gives a texture surface (2D or
    // cube), anything else a renderbuffer (six for a cube), multisampled up to the GPU's maximum; "never used" and
    // depth-format colour surfaces are dummies.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t createFlags) override;
    // Moves targets that use the surface to the back buffer, drops every cached framebuffer that uses it, then
    // destroys it (texture surfaces delete their texture).
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    // A surface attached to the bound framebuffer is invalidated at once; any other is marked and invalidated at the
    // next bind of a framebuffer that holds it.
    void DiscardContents(RenderSurfaceHandle& surface) override;
    unsigned GetFramebufferForSet(const RenderTargetSetGLES& set) override;
    // The shell's buffers as host surfaces (gles/RenderSurfaceGLES30.h): its texture or renderbuffer wrapped (never
    // deleted here: the shell owns them), a dummy when it gives neither; the texture ID of `existing` is kept and the
    // existing record is retired (targets and framebuffers that used it first move to the new one or go).
    RenderSurfaceGLES* CreateColorSurfaceFromPlatform(RenderSurfaceGLES* existing, unsigned glTexture,
                                                      unsigned renderbuffer, int width, int height, bool color32,
                                                      int samples, bool backBuffer) override;
    RenderSurfaceGLES* CreateDepthSurfaceFromPlatform(RenderSurfaceGLES* existing, unsigned glTexture,
                                                      unsigned renderbuffer, int width, int height, bool stencil,
                                                      int samples, bool backBuffer) override;
    void ClearFramebufferCache() override;

    // The colour surface at `index` of the current set (null for an empty slot); its depth surface. Both null before
    // any set was current (the first SetRenderTargets or frame start).
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    // Copies the depth of the current target into `depth` (with `color` the set {colour, depth} of the cache) by a
    // depth blit of the depth surface's size.
    void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    // Screen reads: the current set's first colour surface (its read buffer, resolved through a temporary target of
    // its format when multisampled) or the back buffer (resolved when GL reports sample buffers); a target of a
    // format 8-bit reads cannot take, or a set without colour, says "Active FBO is not compatible with screenshots"
    // and reads nothing. ReadbackImage goes through CaptureScreenshot and converts into the image.
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    // Copies the rectangle of the current target into the surface at (0, 0): from the back buffer straight into a
    // 2D texture surface, otherwise by a blit into the surface's framebuffer (through a temporary target of the
    // source's format for another format or an offset rectangle). Multisampled surfaces are refused.
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;

    FramebufferCacheGLES30& GetFramebufferCacheForTest() { return *m_Framebuffers; }
    FramebufferGLES30* GetDefaultFramebuffer() const { return m_DefaultFramebuffer; }

protected:
    void BindFramebufferForSet(const RenderTargetSetGLES& set) override;
    // The shell's pair as the back buffer: the cache's framebuffer of the pair (the record the shell wrapped, when
    // it did) becomes the default framebuffer, and the dummy back-buffer surfaces take the pair's sizes.
    void EnterBackBufferFramebuffer(const RenderTargetSetGLES& set) override;
    RenderSurfaceGLES* AdoptBackBufferRecord(RenderSurfaceGLES* platform, RenderSurfaceGLES&) override {
        return platform;
    }
    // The resolved copy of a multisampled target is the cache's temporary framebuffer of its format and size.
    RenderSurfaceGLES* MakeResolvedCopy(RenderSurfaceGLES* source) override;
    void ReleaseSurfaceRecord(RenderSurfaceGLES* surface) override;
    bool ReadableAsRGBA8(const RenderSurfaceGLES& surface) const override;
    void FreePlatformRecord(RenderSurfaceGLES* surface) override;

private:
    // What a screen read or grab reads: the current set (bound), whether it is the back buffer, the bound
    // framebuffer and its read buffer, the set's first colour surface present (null for the back buffer or a set
    // without colour) with its read buffer, the colour format and whether it is multisampled.
    struct ReadSourceGLES30 {
        RenderTargetSetGLES current;
        bool backBuffer = false;
        unsigned framebuffer = 0;
        unsigned boundReadBuffer = 0;
        unsigned readBuffer = 0;
        RenderSurfaceGLES* surface = nullptr;
        uint32_t format = 0;
        bool multisampled = false;
    };
    ReadSourceGLES30 CurrentReadSource();
    RenderSurfaceGLES30* MakeHostSurface(RenderSurfaceGLES* existing, unsigned glTexture, unsigned renderbuffer,
                                         int width, int height, bool color, bool highPrecision, int samples,
                                         bool backBuffer);
    void RetirePlatformSurface(RenderSurfaceGLES* existing, RenderSurfaceGLES30* replacement);
    // The framebuffer record of a set of this device's surfaces (and placeholders); null when the set holds a
    // platform record, which the shared scheme binds.
    FramebufferGLES30* FramebufferForSetGLES30(const RenderTargetSetGLES& set);

    FramebufferCacheGLES30* m_Framebuffers;
    RenderSurfaceGLES30* m_BackColorDummy;
    RenderSurfaceGLES30* m_BackDepthDummy;
    FramebufferGLES30* m_BackBufferFramebuffer = nullptr;
    // The default framebuffer the back-buffer surfaces were last given (also kept module-wide); null once a surface
    // it uses is released or the cache is cleared.
    FramebufferGLES30* m_DefaultFramebuffer = nullptr;
    void ForgetReleasedDefaultFramebuffer();
};
