// Render surfaces and framebuffers of the GL ES 3 device: its own surface classes, bound through its framebuffer
// cache. The binding state machine (what is requested, when it reaches GL) is the one both devices share.

#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES30.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/FramebufferCacheGLES30.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/RenderSurfaceGLES30.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"
#include "engine/gfx/image/Blitter.h"

namespace {

RenderSurfaceGLES* RecordOfHandleGLES30(RenderSurfaceHandle handle) {
    // Both devices' surfaces start with the shared record, whose first part is the engine's.
    return static_cast<RenderSurfaceGLES*>(handle.object);
}

} // namespace

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int, int dimension, int format, uint32_t createFlags) {
    if (!RenderTargetFormatUsableGLES(format))
        return RenderSurfaceHandle();
    // Only the caller's flag makes a surface without storage (the render texture sets it when it needs no colour).
    RenderSurfaceGLES30* surface = CreateColorSurfaceGLES30(this, texture, width, height, samples, dimension, format,
                                                            createFlags, GetDeviceCaps().maxSamples);
    if (surface == nullptr)
        return RenderSurfaceHandle();
    surface->format = format;
    if ((createFlags & (kSurfaceMipMapped | kSurfaceAutoMipMaps)) == kSurfaceMipMapped &&
        surface->type <= kSurfaceGLES30TextureCube) {
        // A mip-mapped texture whose chain is not made when rendering leaves it would stay incomplete on GL ES 3 and
        // sample as black whatever is rendered into it: its chain exists from the start. (The allocation left it
        // bound on unit 0.)
        glGenerateMipmap(surface->type == kSurfaceGLES30TextureCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    }
    return surface->Handle();
}

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int depthFormat, uint32_t createFlags) {
    if (!GetDeviceCaps().hasRenderToTexture)
        return RenderSurfaceHandle();
    RenderSurfaceGLES30* surface = CreateDepthSurfaceGLES30(this, texture, width, height, samples, dimension,
                                                            depthFormat, createFlags, GetDeviceCaps().maxSamples);
    if (surface == nullptr)
        return RenderSurfaceHandle();
    surface->format = depthFormat;
    return surface->Handle();
}

void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceHandle& handle) {
    RenderSurfaceGLES30* surface = RenderSurfaceGLES30::FromRecord(RecordOfHandleGLES30(handle));
    if (surface == nullptr) {
        GfxDeviceGLES::DestroyRenderSurface(handle);
        return;
    }
    // The platform owns the back buffer's surfaces.
    if (surface->backBuffer)
        return;
    // A target that uses the surface becomes the back buffer, bound before the framebuffers go, so none of them is
    // deleted while bound. (Unlike GL ES 2, nothing is reported, and the state shadows stay: deleting the texture
    // already forgets its unit bindings.)
    RetargetSetsUsing(surface);
    m_Framebuffers->ReleaseFramebuffersUsing(surface);
    ForgetReleasedDefaultFramebuffer();
    DestroyRenderSurfaceGLES30(surface);
    handle = RenderSurfaceHandle();
}

void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle& handle) {
    RenderSurfaceGLES30* surface = RenderSurfaceGLES30::FromRecord(RecordOfHandleGLES30(handle));
    if (surface == nullptr) {
        GfxDeviceGLES::DiscardContents(handle);
        return;
    }
    // Nothing is cleared: a draw over invalidated contents is the caller's choice (it discards what it will redraw).
    const RenderTargetStateGLES& t = TargetState();
    if (!t.isApplied || !t.applied.Uses(surface)) {
        surface->SetDiscardRequested(true);
        return;
    }
    // The system framebuffer (name 0, the probed back buffer) names its buffers, not attachments.
    const bool system = GetFramebufferForSet(t.applied) == 0;
    GLenum attachments[5];
    int count = 0;
    for (int i = 0; i < t.applied.count && i < 4; ++i)
        if (t.applied.colors[i] == surface)
            attachments[count++] = system ? GLenum(GL_COLOR) : GLenum(GL_COLOR_ATTACHMENT0 + i);
    if (t.applied.depth == surface) {
        if (system) {
            attachments[count++] = GL_DEPTH;
            attachments[count++] = GL_STENCIL;
        } else {
            attachments[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
        }
    }
    GetGlesFunctions().InvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

FramebufferGLES30* GfxDeviceGLES30::FramebufferForSetGLES30(const RenderTargetSetGLES& set) {
    RenderTargetStateGLES& t = TargetState();
    // Each surface of the set is this device's or a placeholder (standing in as the dummy back-buffer surface).
    auto keySurface = [&](RenderSurfaceGLES* record, bool color, RenderSurfaceGLES30** out) {
        if (RenderSurfaceGLES30* surface = RenderSurfaceGLES30::FromRecord(record)) {
            *out = surface;
            return true;
        }
        if (record == nullptr || record == t.placeholderColor || record == t.placeholderDepth) {
            *out = record == nullptr ? nullptr : color ? m_BackColorDummy : m_BackDepthDummy;
            return true;
        }
        return false;
    };
    FramebufferKeyGLES30 key;
    key.colorCount = std::clamp(set.count, 0, 4);
    bool cube = false;
    for (int i = 0; i < key.colorCount; ++i) {
        if (!keySurface(set.colors[i], true, &key.colors[i]))
            return nullptr;
        cube = cube || (key.colors[i] != nullptr && key.colors[i]->dimension == kTexDimCUBE);
    }
    if (!keySurface(set.depth, false, &key.depth))
        return nullptr;
    cube = cube || (key.depth != nullptr && key.depth->dimension == kTexDimCUBE);
    key.face = cube ? std::clamp(set.face, 0, 5) : -1;
    if (set.count >= 1 && set.colors[0] == t.backColor && set.depth == t.backDepth)
        if (FramebufferGLES30* host = m_DefaultFramebuffer;
            host != nullptr && host->GetColor(0) == key.colors[0] && host->GetDepth() == key.depth)
            return host;
    if (key.colorCount == 1 && key.colors[0] == m_BackColorDummy && key.depth == m_BackDepthDummy) {
        // The probed back buffer: the platform's framebuffer in a record of its own (the cache would delete it).
        ProbeBackBuffer();
        if (m_BackBufferFramebuffer == nullptr)
            m_BackBufferFramebuffer = new FramebufferGLES30(t.defaultFramebuffer, key);
        return m_BackBufferFramebuffer;
    }
    return m_Framebuffers->GetFramebuffer(key, -1);
}

void GfxDeviceGLES30::EnterBackBufferFramebuffer(const RenderTargetSetGLES& set) {
    RenderSurfaceGLES30* color = RenderSurfaceGLES30::FromRecord(set.colors[0]);
    // A shell that gives no depth buffer leaves the placeholder, which stands in as the dummy depth surface.
    RenderSurfaceGLES30* depth =
        set.depth == TargetState().placeholderDepth ? m_BackDepthDummy : RenderSurfaceGLES30::FromRecord(set.depth);
    if (color == nullptr || depth == nullptr) {
        // A record of the shared scheme: its framebuffer is made the shared way.
        GfxDeviceGLES::EnterBackBufferFramebuffer(set);
        return;
    }
    m_DefaultFramebuffer = SetBackBufferFramebufferGLES30(*m_Framebuffers, color, depth);
}

void GfxDeviceGLES30::ForgetReleasedDefaultFramebuffer() {
    // The cache drops the module-wide default with the record; the device's copy goes with it.
    if (GetDefaultFramebufferGLES30() != m_DefaultFramebuffer)
        m_DefaultFramebuffer = nullptr;
}

unsigned GfxDeviceGLES30::GetFramebufferForSet(const RenderTargetSetGLES& set) {
    if (FramebufferGLES30* framebuffer = FramebufferForSetGLES30(set))
        return framebuffer->name;
    return GfxDeviceGLES::GetFramebufferForSet(set);
}

void GfxDeviceGLES30::BindFramebufferForSet(const RenderTargetSetGLES& set) {
    FramebufferGLES30* framebuffer = FramebufferForSetGLES30(set);
    if (framebuffer == nullptr) {
        GfxDeviceGLES::BindFramebufferForSet(set);
    } else if (framebuffer == GetDefaultFramebufferGLES30()) {
        // The back buffer is the default framebuffer; discards asked of its surfaces still take effect at the bind.
        BindDefaultFramebufferGLES30();
        framebuffer->InvalidateRequestedDiscards();
    } else {
        framebuffer->Bind();
    }
}

void GfxDeviceGLES30::ClearFramebufferCache() {
    GfxDeviceGLES::ClearFramebufferCache();
    m_Framebuffers->ForgetGLObjects();
    m_DefaultFramebuffer = nullptr;
    delete m_BackBufferFramebuffer;
    m_BackBufferFramebuffer = nullptr;
    // Nothing is bound any more: the next use of the target binds it again, even when it is the same set.
    TargetState().isApplied = false;
}

RenderSurfaceGLES* GfxDeviceGLES30::MakeResolvedCopy(RenderSurfaceGLES* source) {
    const RenderSurfaceGLES30* surface = RenderSurfaceGLES30::FromRecord(source);
    // The placeholders (and platform records) have no format of their own: the back buffer's.
    const uint32_t format =
        surface != nullptr && surface->glFormat != 0 ? surface->glFormat : GetDefaultFramebufferFormatGLES30();
    if (source == nullptr || format == 0 || source->width <= 0 || source->height <= 0)
        return nullptr;
    // GL cannot read multisampled pixels: the bound framebuffer is blitted into a single-sampled one, left bound.
    GlesFunctions& gl = GetGlesFunctions();
    GLint bound = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    FramebufferGLES30* copy = m_Framebuffers->GetTemporaryFramebuffer(format, 0, source->width, source->height);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, copy->name);
    glBlitFramebuffer(0, 0, source->width, source->height, 0, 0, source->width, source->height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, copy->name);
    return copy->GetColor(0);
}

void GfxDeviceGLES30::ReleaseSurfaceRecord(RenderSurfaceGLES* surface) {
    // The resolved copies are the cache's temporaries, kept for the next read of that format and size.
    if (RenderSurfaceGLES30::FromRecord(surface) == nullptr)
        GfxDeviceGLES::ReleaseSurfaceRecord(surface);
}

bool GfxDeviceGLES30::ReadableAsRGBA8(const RenderSurfaceGLES& record) const {
    const RenderSurfaceGLES30* surface = RenderSurfaceGLES30::FromRecord(const_cast<RenderSurfaceGLES*>(&record));
    if (surface == nullptr || surface->glFormat == 0)
        return true; // a platform record or a dummy: the shell's 8-bit buffers
    switch (surface->glFormat) {
    case GL_RGB8: case GL_RGBA4: case GL_RGB5_A1: case GL_RGBA8: case GL_RGB10_A2: case GL_R8: case GL_RG8:
    case GL_SRGB8: case GL_SRGB8_ALPHA8: case GL_RGB565:
        return true;
    default:
        return false;
    }
}

// The shell's buffers.

RenderSurfaceGLES30* GfxDeviceGLES30::MakeHostSurface(RenderSurfaceGLES* existing, unsigned glTexture,
                                                      unsigned renderbuffer, int width, int height, bool color,
                                                      bool highPrecision, int samples, bool backBuffer) {
    RenderSurfaceGLES30* previous = RenderSurfaceGLES30::FromRecord(existing);
    RenderSurfaceGLES30* surface = nullptr;
    // A shell that gives no buffer gets one made for the surface (and deleted with it).
    if (color) {
        surface = CreateColorSurfaceForHostGLES30(this, previous, glTexture, renderbuffer, width, height,
                                                  highPrecision, samples, backBuffer);
    } else {
        surface = CreateDepthSurfaceForHostGLES30(this, previous, glTexture, renderbuffer, width, height,
                                                  highPrecision, samples, backBuffer);
    }
    surface->colorSurface = color;
    // The numbers the shared binding reads: render-texture format of the colour, depth format of the depth.
    surface->format = color ? (highPrecision ? kSurfaceFormatARGB32 : kSurfaceFormatRGB565) : (highPrecision ? 2 : 1);
    surface->packedDepthStencil = !color && highPrecision;
    if (existing != nullptr)
        RetirePlatformSurface(existing, surface);
    return surface;
}

RenderSurfaceGLES* GfxDeviceGLES30::CreateColorSurfaceFromPlatform(RenderSurfaceGLES* existing, unsigned glTexture,
                                                                   unsigned renderbuffer, int width, int height,
                                                                   bool color32, int samples, bool backBuffer) {
    return MakeHostSurface(existing, glTexture, renderbuffer, width, height, true, color32, samples, backBuffer);
}

RenderSurfaceGLES* GfxDeviceGLES30::CreateDepthSurfaceFromPlatform(RenderSurfaceGLES* existing, unsigned glTexture,
                                                                   unsigned renderbuffer, int width, int height,
                                                                   bool stencil, int samples, bool backBuffer) {
    return MakeHostSurface(existing, glTexture, renderbuffer, width, height, false, stencil, samples, backBuffer);
}

void GfxDeviceGLES30::RetirePlatformSurface(RenderSurfaceGLES* existing, RenderSurfaceGLES30* replacement) {
    // The shell keeps using the new record where it used the old one: so does the back buffer.
    RenderTargetStateGLES& t = TargetState();
    if (t.backColorSource == existing || t.backDepthSource == existing)
        SetBackBufferSurfaces(t.backColorSource == existing ? replacement : t.backColorSource,
                              t.backDepthSource == existing ? replacement : t.backDepthSource);
    if (RenderSurfaceGLES30::FromRecord(existing) == nullptr) {
        // A shared record (kept its own texture ID): released the shared way.
        DeletePlatformSurface(existing);
        return;
    }
    RetargetSetsUsing(existing);
    // The texture ID went to the replacement with its name entry: the old record leaves both alone.
    FreePlatformRecord(existing);
}

void GfxDeviceGLES30::FreePlatformRecord(RenderSurfaceGLES* record) {
    RenderSurfaceGLES30* surface = RenderSurfaceGLES30::FromRecord(record);
    if (surface == nullptr) {
        GfxDeviceGLES::FreePlatformRecord(record);
        return;
    }
    // No GL call here either (the platform may free the record in its display's context): the framebuffers go with
    // the device's next frame start.
    m_Framebuffers->ReleaseFramebuffersUsing(surface, &TargetState().retiredFramebuffers);
    ForgetReleasedDefaultFramebuffer();
    // An adopted renderbuffer is the shell's, which deletes it itself (a name deleted twice may by then be another
    // buffer); one made for the surface goes with it.
    if (surface->type == kSurfaceGLES30Renderbuffer && static_cast<RenderBufferGLES30*>(surface)->adopted)
        surface->renderbuffer = 0;
    if (surface->colorSurface)
        DestroyColorSurfaceForHostGLES30(surface);
    else
        DestroyDepthSurfaceForHostGLES30(surface);
}

// The current target's surfaces and screen reads.

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderColorSurface(int index) {
    const RenderTargetStateGLES& t = TargetState();
    if (!t.hasCurrentSet || index < 0 || index >= t.requested.count || index >= 4)
        return RenderSurfaceHandle();
    RenderSurfaceGLES* surface = t.requested.colors[index];
    // An empty slot holds the placeholder, which is a surface only as the colour of the back-buffer set.
    if (surface == t.placeholderColor && !(surface == t.backColor && t.requested.depth == t.backDepth))
        return RenderSurfaceHandle();
    return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderDepthSurface() {
    const RenderTargetStateGLES& t = TargetState();
    if (!t.hasCurrentSet)
        return RenderSurfaceHandle();
    RenderSurfaceGLES* surface = t.requested.depth;
    // A set made without depth holds the placeholder, which is a surface only as the depth of the back-buffer set.
    if (surface == nullptr || (surface == t.placeholderDepth && !(t.requested == t.backBufferSet)))
        return RenderSurfaceHandle();
    return RenderSurfaceHandle(surface);
}

void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) {
    RenderSurfaceGLES* depth = RecordOfHandleGLES30(depthHandle);
    if (depth == nullptr || depth->width <= 0 || depth->height <= 0)
        return;
    ApplyRenderTargets(); // the current set is bound
    RenderTargetStateGLES& t = TargetState();
    const RenderTargetSetGLES current = t.applied;
    RenderTargetSetGLES set;
    RenderSurfaceGLES* color = RecordOfHandleGLES30(colorHandle);
    set.colors[0] = color != nullptr ? color : t.placeholderColor;
    set.depth = depth;
    set.count = 1;
    GlesFunctions& gl = GetGlesFunctions();
    const GLuint source = GetFramebufferForSet(current);
    const GLuint destination = GetFramebufferForSet(set);
    gl.BindFramebuffer(GL_FRAMEBUFFER, destination);
    glReadBuffer(GL_NONE);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, depth->width, depth->height, 0, 0, depth->width, depth->height, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    BindFramebufferForSet(current);
}

GfxDeviceGLES30::ReadSourceGLES30 GfxDeviceGLES30::CurrentReadSource() {
    ApplyRenderTargets(); // the target requested last, not one still bound from before
    RenderTargetStateGLES& t = TargetState();
    ReadSourceGLES30 r;
    r.current = t.applied;
    r.backBuffer = IsBackBufferColor(r.current.colors[0]) && r.current.depth == t.backDepth;
    GlesFunctions& gl = GetGlesFunctions();
    GLint bound = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    r.framebuffer = GLuint(bound);
    // The system framebuffer (0) reads its back buffer; every framebuffer of ours reads an attachment.
    r.boundReadBuffer = bound == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0;
    r.readBuffer = r.boundReadBuffer;
    r.format = GetDefaultFramebufferFormatGLES30();
    if (r.backBuffer) {
        GLint sampleBuffers = 0, samples = 0;
        gl.GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        gl.GetIntegerv(GL_SAMPLES, &samples);
        r.multisampled = sampleBuffers > 0 || samples > 1;
        return r;
    }
    const int index = FirstColorSurfaceIndex(r.current);
    if (index < 0)
        return r;
    r.surface = r.current.colors[index];
    if (const RenderSurfaceGLES30* own = RenderSurfaceGLES30::FromRecord(r.surface))
        r.format = own->glFormat != 0 ? own->glFormat : r.format;
    r.readBuffer = GLenum(GL_COLOR_ATTACHMENT0 + index);
    r.multisampled = r.surface->samples > 1;
    return r;
}

bool GfxDeviceGLES30::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    if (rgba32 == nullptr || width <= 0 || height <= 0)
        return false;
    const ReadSourceGLES30 r = CurrentReadSource();
    if (!r.backBuffer && (r.surface == nullptr || !ReadableAsRGBA8(*r.surface))) {
        ErrorString("Active FBO is not compatible with screenshots");
        return false;
    }
    NoteScreenRead();
    GlesFunctions& gl = GetGlesFunctions();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (!r.multisampled || r.format == 0) {
        glReadBuffer(r.readBuffer);
        glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
        return true;
    }
    // GL cannot read multisampled pixels: resolved into a temporary target of the cache first. A surface is
    // resolved whole; the back buffer up to the rectangle's far corner.
    const int w = r.backBuffer ? left + width : r.surface->width;
    const int h = r.backBuffer ? bottom + height : r.surface->height;
    FramebufferGLES30* temporary = m_Framebuffers->GetTemporaryFramebuffer(r.format, 0, w, h);
    const GLenum attachment0 = GL_COLOR_ATTACHMENT0;
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, temporary->name);
    gl.DrawBuffers(1, &attachment0);
    glReadBuffer(r.readBuffer);
    glBlitFramebuffer(0, 0, left + width, bottom + height, 0, 0, left + width, bottom + height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, temporary->name);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    BindFramebufferForSet(r.current);
    glReadBuffer(r.boundReadBuffer);
    return true;
}

bool GfxDeviceGLES30::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY) {
    if (!ReadbackFitsImage(image, width, height, destX, destY))
        return false;
    uint8_t* destination = image.data + int64_t(destY) * image.rowBytes;
    if (image.format == kTexFormatRGBA32 && destX == 0 && image.rowBytes == width * 4)
        return CaptureScreenshot(left, bottom, width, height, destination);
    std::vector<uint8_t> rgba(size_t(width) * 4 * size_t(height), 0);
    if (!CaptureScreenshot(left, bottom, width, height, rgba.data()))
        return false;
    const ImageReference source(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    ImageReference target(width, height, image.rowBytes, image.format, destination + int64_t(destX) * GetBytesPerPixel(image.format));
    if (!IsPixelAddressableFormat(image.format))
        return false;
    target.BlitImage(source, kBlitCopy);
    return true;
}

void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle, int x,
                                            int y, int width, int height) {
    RenderSurfaceGLES30* surface = RenderSurfaceGLES30::FromRecord(RecordOfHandleGLES30(colorHandle));
    if (surface == nullptr) {
        if (colorHandle.IsValid())
            GfxDeviceGLES::GrabIntoRenderTexture(colorHandle, depthHandle, x, y, width, height);
        return;
    }
    if (surface->samples >= 2) {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    // The copy lands at (0, 0) of the surface: what passes its edges is clipped by the blit.
    const ReadSourceGLES30 r = CurrentReadSource();
    if (!r.backBuffer && r.surface == nullptr)
        return; // a target without colour has nothing to copy
    NoteScreenRead();
    GlesFunctions& gl = GetGlesFunctions();
    // The source: the current set's first colour surface, or the back buffer up to the rectangle's far corner.
    const int sourceWidth = r.backBuffer ? x + width : r.surface->width;
    const int sourceHeight = r.backBuffer ? y + height : r.surface->height;
    if (surface->type == kSurfaceGLES30Texture2D && r.backBuffer && !r.multisampled) {
        // Straight from the back buffer into the texture.
        SetTexture(kShaderFragment, 0, 0, surface->textureID, kTexDim2D, std::numeric_limits<float>::infinity());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    // Otherwise blitted into the surface's framebuffer; a source of another format, or an offset rectangle, goes
    // through a temporary target of the source's format first (a multisampled source blits only whole and alike).
    RenderTargetSetGLES destinationSet;
    destinationSet.colors[0] = surface;
    destinationSet.depth = TargetState().placeholderDepth;
    destinationSet.count = 1;
    const GLuint destination = GetFramebufferForSet(destinationSet);
    const GLenum attachment0 = GL_COLOR_ATTACHMENT0;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, r.framebuffer);
    glReadBuffer(r.readBuffer);
    if ((r.format != surface->glFormat || x != 0 || y != 0) && r.format != 0 && sourceWidth > 0 && sourceHeight > 0) {
        FramebufferGLES30* temporary =
            m_Framebuffers->GetTemporaryFramebuffer(r.format, 0, sourceWidth, sourceHeight);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, r.framebuffer);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, temporary->name);
        gl.DrawBuffers(1, &attachment0);
        glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, temporary->name);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    gl.DrawBuffers(1, &attachment0);
    glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    BindFramebufferForSet(r.current);
    glReadBuffer(r.boundReadBuffer);
}
