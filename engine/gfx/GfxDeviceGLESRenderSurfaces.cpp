// Render surfaces of the GL ES device: colour and depth surfaces of render textures, the platform's back-buffer
// surfaces, and the cache of framebuffers that bind a set of surfaces (one framebuffer per distinct set).

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"

namespace {

constexpr float kSurfaceNoBias = std::numeric_limits<float>::infinity();

RenderSurfaceGLES* SurfaceOfHandle(RenderSurfaceHandle handle) {
    // Every surface this device hands out is a RenderSurfaceGLES, whose first part is the engine's record.
    return static_cast<RenderSurfaceGLES*>(handle.object);
}

struct SurfaceTextureFormat {
    GLenum format = 0;
    GLenum type = 0;
};

SurfaceTextureFormat ColorTextureFormatOf(int format, uint32_t flags) {
    const GLenum half = GLenum(GetDeviceCaps().halfFloatType);
    switch (format) {
    case kSurfaceFormatARGB32:
        return {(flags & kSurfaceCreateSRGB) != 0 ? GLenum(kGLSRGBAlphaEXT) : GLenum(GL_RGBA), GL_UNSIGNED_BYTE};
    case kSurfaceFormatARGBHalf:
        return {GL_RGBA, half};
    case kSurfaceFormatRGB565:
        return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case kSurfaceFormatARGB4444:
        return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case kSurfaceFormatARGB1555:
        return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case kSurfaceFormatARGBFloat:
        return {GL_RGBA, GL_FLOAT};
    case kSurfaceFormatRGFloat:
        return {kGLRGEXT, GL_FLOAT};
    case kSurfaceFormatRGHalf:
        return {kGLRGEXT, half};
    case kSurfaceFormatRFloat:
        return {kGLRedEXT, GL_FLOAT};
    case kSurfaceFormatRHalf:
        return {kGLRedEXT, half};
    case kSurfaceFormatR8:
        return {kGLRedEXT, GL_UNSIGNED_BYTE};
    default:
        return {};
    }
}

GLenum ColorRenderbufferFormatOf(int format) {
    return format == kSurfaceFormatARGB32   ? GLenum(kGLRGBA8OES)
           : format == kSurfaceFormatRGB565 ? GLenum(GL_RGB565)
                                            : 0;
}

// The sample count a surface keeps: what was asked for, at most what the GPU offers (0 without multisampling, whose
// surfaces then keep 0). Only "more than one sample" is ever asked of the count, so 0 and 1 both mean single-sampled.
int ClampedSamples(int requested) {
    return std::min(requested, GetDeviceCaps().maxSamples);
}

using SurfaceStorageMultisampleFn = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using SurfaceTexture2DMultisampleFn = void (*)(GLenum, GLenum, GLenum, GLuint, GLint, GLsizei);
using SurfaceDrawBuffersFn = void (*)(GLsizei, const GLenum*);
using SurfaceResolveMultisampleFn = void (*)();

template <class Fn> Fn SurfaceEntryPoint(void* GlesEntryPoints::*slot) {
    const GlesEntryPoints* points = GetActiveGlesEntryPoints();
    return points != nullptr ? reinterpret_cast<Fn>(points->*slot) : nullptr;
}

void AllocateRenderbuffer(RenderSurfaceGLES& surface, GLenum format) {
    GlesFunctions& gl = GetGlesFunctions();
    gl.GenRenderbuffers(1, &surface.renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, surface.renderbuffer);
    auto multisample = SurfaceEntryPoint<SurfaceStorageMultisampleFn>(&GlesEntryPoints::RenderbufferStorageMultisample);
    if (surface.samples >= 2 && GetDeviceCaps().hasMultisample && multisample != nullptr)
        multisample(GL_RENDERBUFFER, surface.samples, format, surface.width, surface.height);
    else
        gl.RenderbufferStorage(GL_RENDERBUFFER, format, surface.width, surface.height);
}

} // namespace

bool RenderTargetFormatUsableGLES(int format) {
    const DeviceCaps& caps = GetDeviceCaps();
    return caps.hasRenderToTexture && format >= 0 && format < DeviceCaps::kRenderTextureFormatCount &&
           caps.renderTextureFormatSupported[format];
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int,
                                                            int dimension, int format, uint32_t createFlags) {
    if (!RenderTargetFormatUsableGLES(format))
        return RenderSurfaceHandle();
    auto* surface = new RenderSurfaceGLES();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = ClampedSamples(samples);
    surface->flags = createFlags;
    surface->colorSurface = true;
    surface->format = format;
    surface->dimension = dimension;
    if (texture.IsValid())
        GetOrCreateTextureNameGLES(texture);
    if (IsDepthRTFormatGLES(format))
        return RenderSurfaceHandle(surface);

    GlesFunctions& gl = GetGlesFunctions();
    const SurfaceTextureFormat gl2 = ColorTextureFormatOf(format, createFlags);
    SetTexture(kShaderFragment, 0, 0, texture, dimension, kSurfaceNoBias);
    if (dimension == kTexDimCUBE) {
        for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
            gl.TexImage2D(face, 0, GLint(gl2.format), width, height, 0, gl2.format, gl2.type, nullptr);
        if ((createFlags & kSurfaceMipMapped) != 0)
            glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    } else if (!texture.IsValid()) {
        AllocateRenderbuffer(*surface, ColorRenderbufferFormatOf(format));
    } else {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(gl2.format), width, height, 0, gl2.format, gl2.type, nullptr);
        if ((createFlags & kSurfaceMipMapped) != 0)
            glGenerateMipmap(GL_TEXTURE_2D);
    }
    return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int,
                                                            int depthFormat, uint32_t createFlags) {
    const DeviceCaps& caps = GetDeviceCaps();
    if (!caps.hasRenderToTexture)
        return RenderSurfaceHandle();
    auto* surface = new RenderSurfaceGLES();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = ClampedSamples(samples);
    surface->flags = createFlags;
    surface->colorSurface = false;
    surface->format = depthFormat;
    surface->dimension = 0;
    if (texture.IsValid())
        GetOrCreateTextureNameGLES(texture);

    GLenum renderbufferFormat = GL_DEPTH_COMPONENT16, textureFormat = GL_DEPTH_COMPONENT, type = GL_UNSIGNED_SHORT;
    if (depthFormat == 2 && caps.hasStencil) {
        surface->packedDepthStencil = true;
        renderbufferFormat = kGLDepth24Stencil8OES;
        textureFormat = kGLDepthStencilOES;
        type = kGLUnsignedInt248OES;
    } else if (depthFormat == 2 && caps.hasDepth24) {
        renderbufferFormat = kGLDepthComponent24OES;
        type = GL_UNSIGNED_INT;
    } else if (caps.hasDepthNonlinear) {
        renderbufferFormat = kGLDepthComponent16NonlinearNV;
    }

    GlesFunctions& gl = GetGlesFunctions();
    if (GetTextureNameGLES(texture) != 0) {
        // A depth render texture that is sampled.
        SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, kSurfaceNoBias);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(textureFormat), width, height, 0, textureFormat, type, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if ((createFlags & kSurfaceCreateShadowmap) != 0) {
            gl.TexParameteri(GL_TEXTURE_2D, kGLTextureCompareModeEXT, kGLCompareRefToTextureEXT);
            gl.TexParameteri(GL_TEXTURE_2D, kGLTextureCompareFuncEXT, GL_LEQUAL);
        }
        SetTexture(kShaderFragment, 0, 0, TextureID(), kTexDim2D, kSurfaceNoBias);
    } else if (depthFormat != 0) {
        AllocateRenderbuffer(*surface, renderbufferFormat);
    }
    return RenderSurfaceHandle(surface);
}

void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceHandle& handle) {
    RenderSurfaceGLES* surface = SurfaceOfHandle(handle);
    if (surface == nullptr)
        return;
    if (!surface->backBuffer) {
        if (surface->textureID.IsValid())
            DeleteTexture(surface->textureID);
        ForgetFramebuffersUsing(surface);
        if (m_Targets->requested.Uses(surface))
            ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        RetargetSetsUsing(surface);
        if (surface->renderbuffer != 0)
            GetGlesFunctions().DeleteRenderbuffers(1, &surface->renderbuffer);
        delete surface;
        handle = RenderSurfaceHandle();
    }
    InvalidateState();
}

void GfxDeviceGLES::ForgetFramebuffersUsing(const RenderSurfaceGLES* surface, bool retire) {
    GlesFunctions& gl = GetGlesFunctions();
    RenderTargetStateGLES& t = *m_Targets;
    // The back buffer's copy of a platform record stands for the same buffers: its framebuffers go with the record's.
    const RenderSurfaceGLES* copy = surface == nullptr             ? nullptr
                                    : surface == t.backColorSource ? t.backColor
                                    : surface == t.backDepthSource ? t.backDepth
                                                                   : nullptr;
    if (copy == surface)
        copy = nullptr;
    for (auto it = m_Targets->framebuffers.begin(); it != m_Targets->framebuffers.end();) {
        const RenderTargetSetGLES& set = it->first;
        if (!set.Uses(surface) && !set.Uses(copy)) {
            ++it;
            continue;
        }
        if (it->second.owned && it->second.name != 0 && retire) {
            m_Targets->retiredFramebuffers.push_back(it->second.name);
        } else if (it->second.owned && it->second.name != 0) {
            // Detached first, so that a driver keeping the framebuffer alive a little longer holds no storage.
            GLint previous = 0;
            gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            gl.BindFramebuffer(GL_FRAMEBUFFER, it->second.name);
            for (int i = 0; i < set.count; ++i)
                gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_RENDERBUFFER, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous) == it->second.name ? 0 : GLuint(previous));
            gl.DeleteFramebuffers(1, &it->second.name);
            // The target bound in GL went with it: the next use binds the requested set again (a re-made platform
            // record of the bound back buffer would otherwise leave draws going to framebuffer 0).
            if (GLuint(previous) == it->second.name)
                m_Targets->isApplied = false;
        }
        it = m_Targets->framebuffers.erase(it);
    }
}

void GfxDeviceGLES::RetargetSetsUsing(const RenderSurfaceGLES* surface, bool bind) {
    RenderTargetStateGLES& t = *m_Targets;
    bool changed = false;
    if (t.requested.Uses(surface)) {
        t.requested = t.backBufferSet;
        changed = true;
    }
    if (t.applied.Uses(surface)) {
        t.applied = t.backBufferSet;
        changed = true;
    }
    if (!bind) {
        // Bound later, from the device's own context: the next use of the target binds it.
        if (changed)
            t.isApplied = false;
        return;
    }
    // GL ES 2 binds the requested set whether or not it changed; GL ES 3 binds only a set that moved.
    if (changed || m_Api < 3) {
        ProbeBackBuffer();
        BindRequestedFramebuffer();
    }
}

unsigned GfxDeviceGLES::GetFramebufferForSet(const RenderTargetSetGLES& set) {
    auto found = m_Targets->framebuffers.find(set);
    if (found != m_Targets->framebuffers.end())
        return found->second.name;
    const DeviceCaps& caps = GetDeviceCaps();
    GlesFunctions& gl = GetGlesFunctions();
    GLuint framebuffer = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLenum drawBuffers[4] = {};
    bool multisampled = false;
    for (int i = 0; i < set.count && i < 4; ++i) {
        const RenderSurfaceGLES* color = set.colors[i];
        const GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + i);
        drawBuffers[i] = attachment;
        const GLuint texture = GetTextureNameGLES(color->textureID);
        if (texture == 0 || IsDepthRTFormatGLES(color->format)) {
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, color->renderbuffer);
            if (color->renderbuffer == 0)
                drawBuffers[i] = GL_NONE;
            if (color->samples > 1 && !caps.hasMultisampleAutoResolve)
                multisampled = true;
        } else if (color->dimension == kTexDimCUBE) {
            const int face = std::clamp(set.face, 0, 5);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), texture,
                                    set.mipLevel);
        } else if (auto msaa = SurfaceEntryPoint<SurfaceTexture2DMultisampleFn>(
                       &GlesEntryPoints::FramebufferTexture2DMultisample);
                   color->samples > 1 && caps.hasMultisampledRenderToTexture && msaa != nullptr) {
            msaa(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel, color->samples);
            multisampled = true;
        } else {
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel);
        }
    }
    if (auto drawBuffersNV = SurfaceEntryPoint<SurfaceDrawBuffersFn>(&GlesEntryPoints::DrawBuffersNV);
        caps.hasNVDrawBuffers && drawBuffersNV != nullptr)
        drawBuffersNV(std::clamp(set.count, 0, 4), drawBuffers);

    const RenderSurfaceGLES* depth = set.depth;
    const bool packed = caps.hasStencil && depth->packedDepthStencil;
    const GLuint depthTexture = GetTextureNameGLES(depth->textureID);
    if (depthTexture != 0 && !multisampled) {
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                                caps.hasRenderTargetStencil && packed ? depthTexture : 0, 0);
    } else {
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->renderbuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   packed ? depth->renderbuffer : 0);
    }
    // Completeness is asked for (drivers settle the attachments then) but an incomplete one is used all the same.
    gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    m_Targets->framebuffers[set] = CachedFramebufferGLES{framebuffer, true};
    return framebuffer;
}

void GfxDeviceGLES::ClearFramebufferCache() {
    m_Targets->framebuffers.clear();
    m_Targets->retiredFramebuffers.clear();
}

void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceHandle sourceHandle, RenderSurfaceHandle destinationHandle) {
    MakeFramebufferNamesGLES20();
    RenderSurfaceGLES* source = SurfaceOfHandle(sourceHandle);
    RenderSurfaceGLES* destination = SurfaceOfHandle(destinationHandle);
    if (m_Api >= 3) {
        // GL ES 3 resolves by blitting between the framebuffers of the two one-surface sets, then binds the current
        // set's framebuffer again (whatever was bound before the call).
        if (source == nullptr || destination == nullptr)
            return;
        GlesFunctions& gl = GetGlesFunctions();
        RenderTargetSetGLES from, to;
        from.colors[0] = source;
        to.colors[0] = destination;
        from.depth = to.depth = m_Targets->placeholderDepth;
        from.count = to.count = 1;
        const GLuint read = GetFramebufferForSet(from), draw = GetFramebufferForSet(to);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, read);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
        glBlitFramebuffer(0, 0, destination->width, destination->height, 0, 0, destination->width, destination->height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        BindFramebufferForSet(m_Targets->applied);
        return;
    }
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface) {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    if (source->renderbuffer == 0 || GetTextureNameGLES(destination->textureID) == 0) {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    ResolveMultisampleInto(destination);
}

void GfxDeviceGLES::ResolveMultisampleInto(RenderSurfaceGLES* surface) {
    if (m_Api >= 3 && surface != nullptr) {
        // GL ES 3: the bound (multisampled) framebuffer is blitted into the surface's.
        GlesFunctions& gl = GetGlesFunctions();
        GLint source = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &source);
        RenderTargetSetGLES set;
        set.colors[0] = surface;
        set.depth = m_Targets->placeholderDepth;
        set.count = 1;
        const GLuint destination = GetFramebufferForSet(set);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(source));
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
        glBlitFramebuffer(0, 0, surface->width, surface->height, 0, 0, surface->width, surface->height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(source));
        return;
    }
    auto resolve = SurfaceEntryPoint<SurfaceResolveMultisampleFn>(&GlesEntryPoints::ResolveMultisampleFramebufferAPPLE);
    if (!GetDeviceCaps().hasAppleMultisample || resolve == nullptr)
        return;
    RenderTargetStateGLES& t = *m_Targets;
    GlesFunctions& gl = GetGlesFunctions();
    if (t.applied.depth != nullptr && t.applied.depth->shouldDiscard) {
        DiscardAttachments(false, true, GL_FRAMEBUFFER);
        t.applied.depth->shouldDiscard = false;
    }
    GLint source = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &source);
    RenderTargetSetGLES set;
    set.colors[0] = surface != nullptr ? surface : t.placeholderColor;
    set.depth = t.placeholderDepth;
    set.count = 1;
    const GLuint destination = GetFramebufferForSet(set);
    gl.BindFramebuffer(kGLDrawFramebufferAPPLE, destination);
    gl.BindFramebuffer(kGLReadFramebufferAPPLE, GLuint(source));
    resolve();
    DiscardAttachments(true, false, GL_FRAMEBUFFER);
    if (t.applied.colors[0] != nullptr)
        t.applied.colors[0]->shouldDiscard = false;
}

void GfxDeviceGLES::DiscardContents(RenderSurfaceHandle& surface) {
    MarkSurfaceDiscarded(SurfaceOfHandle(surface));
}

RenderSurfaceHandle GfxDeviceGLES::GetActiveRenderColorSurface(int) {
    return RenderSurfaceHandle(m_Targets->requested.colors[0]);
}

RenderSurfaceHandle GfxDeviceGLES::GetActiveRenderDepthSurface() {
    return RenderSurfaceHandle(m_Targets->requested.depth);
}

bool GfxDeviceGLES::CanResolveMultisample() const {
    return m_Api >= 3 || GetDeviceCaps().hasAppleMultisample;
}

RenderSurfaceGLES* GfxDeviceGLES::MakeResolvedCopy(RenderSurfaceGLES* source) {
    RenderSurfaceHandle copy =
        CreateRenderColorSurface(CreateTextureID(), source->width, source->height, 1, 0, kTexDim2D, source->format, 0);
    RenderSurfaceGLES* surface = SurfaceOfHandle(copy);
    if (surface == nullptr)
        return nullptr;
    ResolveMultisampleInto(surface);
    RenderTargetSetGLES set;
    set.colors[0] = surface;
    set.depth = m_Targets->placeholderDepth;
    set.count = 1;
    GetGlesFunctions().BindFramebuffer(GL_FRAMEBUFFER, GetFramebufferForSet(set));
    return surface;
}

void GfxDeviceGLES::ReleaseSurfaceRecord(RenderSurfaceGLES* surface) {
    if (surface == nullptr)
        return;
    if (surface->textureID.IsValid())
        DeleteTexture(surface->textureID);
    ForgetFramebuffersUsing(surface);
    if (surface->renderbuffer != 0)
        GetGlesFunctions().DeleteRenderbuffers(1, &surface->renderbuffer);
    delete surface;
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle, int x, int y, int width,
                                          int height) {
    MakeFramebufferNamesGLES20();
    RenderSurfaceGLES* surface = SurfaceOfHandle(colorHandle);
    if (surface == nullptr || surface->backBuffer)
        return;
    // A multisampled surface of GL ES 3 is a renderbuffer: there is no texture to copy into.
    if (m_Api >= 3 && surface->samples >= 2) {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    // The copy lands at (0, 0) of the surface's level 0; a rectangle that does not fit there is refused by GL and
    // leaves the texture as it was.
    ApplyRenderTargets();
    NoteScreenRead();
    GlesFunctions& gl = GetGlesFunctions();
    GLint previous = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    RenderSurfaceGLES* current = m_Targets->requested.colors[0];
    RenderSurfaceGLES* temporary = nullptr;
    if (current != nullptr && current->samples >= 2 && CanResolveMultisample()) {
        if (m_Api < 3 && x == 0 && y == 0 && width == current->width && height == current->height) {
            ResolveMultisampleInto(surface);
            gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
            return;
        }
        temporary = MakeResolvedCopy(current);
    }
    SetTexture(kShaderFragment, 0, 0, surface->textureID, kTexDim2D, kSurfaceNoBias);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    if (temporary != nullptr) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        ReleaseSurfaceRecord(temporary);
    }
}

// The platform's surfaces.

RenderSurfaceGLES* GfxDeviceGLES::CreateColorSurfaceFromPlatform(RenderSurfaceGLES* existing, unsigned glTexture,
                                                                 unsigned renderbuffer, int width, int height,
                                                                 bool color32, int samples, bool backBuffer) {
    RenderSurfaceGLES* surface = existing != nullptr ? existing : new RenderSurfaceGLES();
    // Framebuffers built over the record's former buffers are stale now.
    ForgetFramebuffersUsing(surface);
    const TextureID texture =
        existing != nullptr && existing->textureID.IsValid() ? existing->textureID : CreateTextureID();
    SetTextureNameGLES(texture, glTexture);
    RenderSurfaceGLES fresh;
    fresh.textureID = texture;
    fresh.width = width;
    fresh.height = height;
    fresh.samples = ClampedSamples(samples);
    fresh.dimension = kTexDim2D;
    fresh.colorSurface = true;
    fresh.backBuffer = backBuffer;
    fresh.renderbuffer = renderbuffer;
    fresh.format = color32 ? kSurfaceFormatARGB32 : kSurfaceFormatRGB565;
    *surface = fresh;
    RefreshBackBufferCopy(surface);
    return surface;
}

RenderSurfaceGLES* GfxDeviceGLES::CreateDepthSurfaceFromPlatform(RenderSurfaceGLES* existing, unsigned glTexture,
                                                                 unsigned renderbuffer, int width, int height,
                                                                 bool stencil, int samples, bool backBuffer) {
    RenderSurfaceGLES* surface = existing != nullptr ? existing : new RenderSurfaceGLES();
    ForgetFramebuffersUsing(surface);
    const TextureID texture =
        existing != nullptr && existing->textureID.IsValid() ? existing->textureID : CreateTextureID();
    SetTextureNameGLES(texture, glTexture);
    RenderSurfaceGLES fresh;
    fresh.textureID = texture;
    fresh.width = width;
    fresh.height = height;
    fresh.samples = ClampedSamples(samples);
    fresh.dimension = kTexDim2D;
    fresh.colorSurface = false;
    fresh.backBuffer = backBuffer;
    fresh.renderbuffer = renderbuffer;
    fresh.format = stencil ? 2 : 1;
    fresh.packedDepthStencil = stencil;
    *surface = fresh;
    RefreshBackBufferCopy(surface);
    return surface;
}

void GfxDeviceGLES::DeletePlatformSurface(RenderSurfaceGLES* surface) {
    if (surface == nullptr)
        return;
    RenderTargetStateGLES& t = *m_Targets;
    // The platform frees its records in its display's own context, so nothing here may reach GL: framebuffer names
    // of this device mean nothing, or another framebuffer, there. The record is forgotten at once (a later record at
    // the same address must not find this one's framebuffers); the framebuffers themselves are deleted in this
    // device's context at the next frame start.
    ForgetFramebuffersUsing(surface, true);
    // A pair that lost one of its records is not the platform's back buffer any more: the back buffer is the
    // placeholders' until the platform hands over a new pair (keeping the other record would mean building a
    // framebuffer for it here).
    if (t.backColorSource == surface || t.backDepthSource == surface)
        SetBackBufferSurfaces(nullptr, nullptr);
    RetargetSetsUsing(surface, false);
    // The GL texture is the platform's: only the name entry goes.
    SetTextureNameGLES(surface->textureID, 0);
    FreePlatformRecord(surface);
}

void GfxDeviceGLES::DeleteRetiredFramebuffers() {
    std::vector<GLuint>& retired = m_Targets->retiredFramebuffers;
    if (retired.empty())
        return;
    GlesFunctions& gl = GetGlesFunctions();
    GLint bound = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    for (GLuint name : retired) {
        // Detached first, as ForgetFramebuffersUsing does, so that the storage is not held past the deletion.
        gl.BindFramebuffer(GL_FRAMEBUFFER, name);
        for (int i = 0; i < 4; ++i)
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_RENDERBUFFER, 0);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (GLuint(bound) == name)
            bound = 0;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    gl.DeleteFramebuffers(GLsizei(retired.size()), retired.data());
    retired.clear();
    // The binding GL holds may have been one of them: the next use of the target binds it again.
    m_Targets->isApplied = false;
}

void GfxDeviceGLES::FreePlatformRecord(RenderSurfaceGLES* surface) {
    delete surface;
}

void GfxDeviceGLES::RegisterSurfaceFramebuffer(RenderSurfaceGLES* color, RenderSurfaceGLES* depth,
                                               unsigned framebuffer) {
    RenderTargetSetGLES set;
    set.colors[0] = color != nullptr ? color : m_Targets->placeholderColor;
    set.depth = depth != nullptr ? depth : m_Targets->placeholderDepth;
    set.count = 1;
    auto found = m_Targets->framebuffers.find(set);
    if (found != m_Targets->framebuffers.end() && found->second.owned && found->second.name != framebuffer)
        GetGlesFunctions().DeleteFramebuffers(1, &found->second.name);
    m_Targets->framebuffers[set] = CachedFramebufferGLES{framebuffer, false};
}

RenderSurfaceGLES* GfxDeviceGLES::AdoptBackBufferRecord(RenderSurfaceGLES* platform, RenderSurfaceGLES& own) {
    own = *platform;
    return &own;
}

void GfxDeviceGLES::RefreshBackBufferCopy(const RenderSurfaceGLES* platform) {
    RenderTargetStateGLES& t = *m_Targets;
    if (platform == nullptr)
        return;
    if (platform == t.backColorSource && t.backColor != platform) {
        *t.backColor = *platform;
        t.backBufferColorFormat = platform->format;
    }
    if (platform == t.backDepthSource && t.backDepth != platform) {
        *t.backDepth = *platform;
        m_DepthBufferBitsMode = platform->format;
    }
}

void GfxDeviceGLES::SetBackBufferSurfaces(RenderSurfaceGLES* color, RenderSurfaceGLES* depth) {
    RenderTargetStateGLES& t = *m_Targets;
    const RenderTargetSetGLES previous = t.backBufferSet;
    t.backColorSource = color;
    t.backDepthSource = depth;
    t.backColor = AdoptBackBufferRecord(color != nullptr ? color : t.placeholderColor, t.backColorRecord);
    t.backDepth = AdoptBackBufferRecord(depth != nullptr ? depth : t.placeholderDepth, t.backDepthRecord);
    // A record back to the placeholder's copy is the probed framebuffer again, as the probe found it.
    if (color == nullptr && t.backColor != t.placeholderColor) {
        TakeProbedFacts(t.backColor, nullptr);
        if (t.probeRan)
            t.backBufferColorFormat = t.probedColorFormat;
    }
    if (depth == nullptr && t.backDepth != t.placeholderDepth) {
        TakeProbedFacts(nullptr, t.backDepth);
        if (t.probeRan)
            m_DepthBufferBitsMode = t.probedDepthMode;
    }
    GfxDevice::SetBackBufferColorSurface(RenderSurfaceHandle(t.backColor));
    GfxDevice::SetBackBufferDepthSurface(RenderSurfaceHandle(t.backDepth));
    t.backBufferSet.colors[0] = t.backColor;
    t.backBufferSet.depth = t.backDepth;
    // A target that was the back buffer stays the back buffer when it moved to other records.
    if (t.requested == previous)
        t.requested = t.backBufferSet;
    if (t.applied == previous)
        t.applied = t.backBufferSet;
    bool bindingMoved = t.applied == t.backBufferSet;
    if (color != nullptr) {
        // The platform's buffers are the back buffer: a framebuffer of this context over them, entered for the
        // back-buffer set as well (GL ES 2, whose set names the copies; the device never deletes it through that
        // entry). A framebuffer made now is left bound.
        RenderTargetSetGLES platform;
        platform.colors[0] = color;
        platform.depth = depth != nullptr ? depth : t.placeholderDepth;
        platform.count = 1;
        bindingMoved = bindingMoved || t.framebuffers.count(platform) == 0;
        EnterBackBufferFramebuffer(platform);
        if (!(platform == t.backBufferSet)) {
            const GLuint name = GetFramebufferForSet(platform);
            auto found = t.framebuffers.find(t.backBufferSet);
            if (found != t.framebuffers.end() && found->second.owned && found->second.name != 0 &&
                found->second.name != name)
                GetGlesFunctions().DeleteFramebuffers(1, &found->second.name);
            t.framebuffers[t.backBufferSet] = CachedFramebufferGLES{name, false};
        }
        t.backBufferColorFormat = color->format;
        m_DepthBufferBitsMode = t.backDepth->format;
    } else if (t.backBufferProbed) {
        t.framebuffers[t.backBufferSet] = CachedFramebufferGLES{t.defaultFramebuffer, false};
    }
    // GL no longer has the applied set's framebuffer bound when the back buffer's framebuffer is another one now or
    // one was made (and left bound) just now: the next use binds the requested set again. Without this a scaled copy
    // to the screen right after the switch would draw into the off-screen target it reads.
    if (bindingMoved)
        t.isApplied = false;
}

void GfxDeviceGLES::SetPlatformBackBufferSurfaces(RenderSurfaceGLES* color, RenderSurfaceGLES* depth) {
    SetBackBufferSurfaces(color, depth);
    RenderTargetStateGLES& t = *m_Targets;
    // Probed only with a colour surface: without one the back buffer is still the framebuffer the platform binds,
    // which the probe has yet to find (marked probed, the device would draw into framebuffer 0).
    if (color != nullptr)
        t.backBufferProbed = true;
    t.backColor->shouldClear = t.backDepth->shouldClear = true;
    t.requested = t.backBufferSet;
    t.isApplied = false;
}

RenderSurfaceGLES* GfxDeviceGLES::GetBackBufferColor() const {
    return m_Targets->backColor;
}
