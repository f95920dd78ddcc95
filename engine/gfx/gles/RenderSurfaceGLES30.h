#pragma once

#include <cstdint>

#include "engine/gfx/GfxDeviceAllocation.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/gles/RenderSurfaceGLES.h"

class GfxDevice;

// The GL ES 3 render surfaces: colour and depth targets of render textures and of the screen, backed by a GL texture
// (2D or cube), a renderbuffer (possibly multisampled), six renderbuffers for a cube, or nothing (dummy surfaces for
// "never used" targets and the back-buffer stand-ins). Each knows how to attach itself to the bound framebuffer; the
// framebuffers themselves are cached by FramebufferCacheGLES30, which must drop those using a surface before the
// surface is destroyed. Handles point at the engine's RenderSurfaceBase record inside each surface; the device's
// shared record (RenderSurfaceGLES) sits between, so the binding state both GL ES devices share holds these too (its
// `renderbuffer` is the renderbuffer surface's name, `format` the engine's format number). Everything runs on the GL
// context's thread.

enum RenderSurfaceTypeGLES30 : int32_t {
    kSurfaceGLES30Texture2D = 0,
    kSurfaceGLES30TextureCube = 1,
    kSurfaceGLES30Renderbuffer = 2,
    kSurfaceGLES30RenderbufferCube = 3,
    kSurfaceGLES30Dummy = 4,
};

class RenderSurfaceGLES30 : public RenderSurfaceGLES {
public:
    TAVRO_GFX_DEVICE_OBJECT
    virtual ~RenderSurfaceGLES30() = default;
    RenderSurfaceGLES30(const RenderSurfaceGLES30&) = delete;
    RenderSurfaceGLES30& operator=(const RenderSurfaceGLES30&) = delete;

    // Attaches the surface at GL_COLOR_ATTACHMENT0 + index (or at depth, and stencil when the format has stencil) of
    // the bound framebuffer; `face` picks the cube face (clamped to 0-5) where there is one.
    virtual void AttachColor(int index, int face) = 0;
    virtual void AttachDepth(int face) = 0;

    int32_t type;
    uint32_t glFormat;
    uint32_t surfaceFlags = 0; // bit 0: discard requested, applied at the next bind of a framebuffer holding it

    bool IsDiscardRequested() const { return (surfaceFlags & 1u) != 0; }
    void SetDiscardRequested(bool on) { surfaceFlags = on ? (surfaceFlags | 1u) : (surfaceFlags & ~1u); }

    RenderSurfaceHandle Handle() { return RenderSurfaceHandle(this); }
    static RenderSurfaceGLES30* FromHandle(RenderSurfaceHandle handle) {
        return static_cast<RenderSurfaceGLES30*>(handle.object);
    }
    // The GL ES 3 surface of a shared record, null for the records that are not one (placeholders, platform records).
    static RenderSurfaceGLES30* FromRecord(RenderSurfaceGLES* record) {
        return record != nullptr && record->isGLES30 ? static_cast<RenderSurfaceGLES30*>(record) : nullptr;
    }

protected:
    RenderSurfaceGLES30(int32_t surfaceType, uint32_t format, int w, int h, int sampleCount);
};

class RenderTexture2DGLES30 : public RenderSurfaceGLES30 {
public:
    // Unless `adopt`, names (or finds) the texture's GL texture and allocates level 0 through the device's binding.
    RenderTexture2DGLES30(GfxDevice* device, TextureID texture, uint32_t format, int w, int h, bool adopt);
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

private:
    GfxDevice* m_Device;
};

class RenderTextureCubeGLES30 : public RenderSurfaceGLES30 {
public:
    RenderTextureCubeGLES30(GfxDevice* device, TextureID texture, uint32_t format, int w, int h);
    // Frees its texture like the 2D surface does: nothing else would, and the six faces would stay allocated.
    ~RenderTextureCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

private:
    GfxDevice* m_Device;
};

class RenderBufferGLES30 : public RenderSurfaceGLES30 {
public:
    // A non-zero `existing` renderbuffer is adopted (no storage call) and still deleted with the surface.
    RenderBufferGLES30(uint32_t format, int w, int h, int sampleCount, unsigned existing);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

    bool adopted = false; // the renderbuffer was given, not made here
};

class RenderBufferCubeGLES30 : public RenderSurfaceGLES30 {
public:
    RenderBufferCubeGLES30(uint32_t format, int w, int h, int sampleCount);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

    RenderBufferGLES30* faces[6] = {};
};

class DummyRenderSurfaceGLES30 : public RenderSurfaceGLES30 {
public:
    DummyRenderSurfaceGLES30(int w, int h) : RenderSurfaceGLES30(kSurfaceGLES30Dummy, 0, w, h, 1) {}
    void AttachColor(int, int) override {}
    void AttachDepth(int) override {}
};

// Format tables (render-texture format and depth format numbers of the engine to sized GL formats).
uint32_t GetColorFormatGLES30(int format);
uint32_t GetShadowMapDepthFormatGLES30(int depthFormat);
uint32_t GetDepthFormatGLES30(int depthFormat);
// The format and type a sized internal format is uploaded with (0, 0 for an unknown format).
void GetUploadFormatAndTypeGLES30(uint32_t internalFormat, uint32_t* format, uint32_t* type);
bool FormatHasStencilGLES30(uint32_t internalFormat);

// Surface creation as the GL ES 3 device does it: null for a dimension other than 2D or cube. `maxSamples` bounds the
// sample count of renderbuffers.
RenderSurfaceGLES30* CreateColorSurfaceGLES30(GfxDevice* device, TextureID texture, int w, int h, int samples,
                                              int dimension, int format, uint32_t createFlags, int maxSamples);
RenderSurfaceGLES30* CreateDepthSurfaceGLES30(GfxDevice* device, TextureID texture, int w, int h, int samples,
                                              int dimension, int depthFormat, uint32_t createFlags, int maxSamples);

// The back-buffer stand-ins made with the device: dummies flagged as back buffer (the colour one as colour), kept in
// module-wide pointers until destroyed.
RenderSurfaceGLES30* CreateDummyBackBufferColorSurfaceGLES30();
RenderSurfaceGLES30* CreateDummyBackBufferDepthSurfaceGLES30();
RenderSurfaceGLES30* GetDummyBackBufferColorSurfaceGLES30();
RenderSurfaceGLES30* GetDummyBackBufferDepthSurfaceGLES30();
// Frees a surface made here; the module-wide dummy pointers are cleared when they name it.
void DestroyRenderSurfaceGLES30(RenderSurfaceGLES30* surface);

// Host-shell surfaces, made whenever the host (re)creates its GL surfaces: the host's texture (when not 0) or its
// renderbuffer (adopted; a new one when 0) wrapped as a surface. The texture ID of `previous` is kept (else the
// device makes one) and the host texture is recorded under it. Colour is GL_RGBA8 with `color32`, else GL_RGB565;
// depth is always GL_DEPTH24_STENCIL8. The host owns its texture: destroying such a surface never deletes it.
RenderSurfaceGLES30* CreateColorSurfaceForHostGLES30(GfxDevice* device, RenderSurfaceGLES30* previous,
                                                     unsigned hostTexture, unsigned hostRenderbuffer, int w, int h,
                                                     bool color32, int samples, bool backBuffer);
RenderSurfaceGLES30* CreateDepthSurfaceForHostGLES30(GfxDevice* device, RenderSurfaceGLES30* previous,
                                                     unsigned hostTexture, unsigned hostRenderbuffer, int w, int h,
                                                     bool depth24, int samples, bool backBuffer);
void DestroyColorSurfaceForHostGLES30(RenderSurfaceGLES30* surface);
void DestroyDepthSurfaceForHostGLES30(RenderSurfaceGLES30* surface);
