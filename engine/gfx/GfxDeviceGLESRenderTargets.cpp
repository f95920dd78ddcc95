// Render-target binding of the GL ES device. GL ES 2: SetRenderTargets only records the requested set;
// ApplyRenderTargets binds it (framebuffer, viewport, scissor) when something needs the target, and carries out the
// discard and clear hints of the surfaces on the way. GL ES 3: SetRenderTargets binds the set at once when it is not
// the current one (BindRenderTargetsNow, with the same hints); the lazy path serves only the device's own
// retargeting (a destroyed surface, a new back buffer, a forgotten state).

#include <GLES2/gl2.h>

#include <algorithm>
#include <limits>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"

namespace {

using TargetDiscardFramebufferFn = void (*)(GLenum, GLsizei, const GLenum*);

// The size of what is attached as colour to the bound framebuffer (a renderbuffer or a texture's level 0 is not
// queryable on GL ES 2, so only renderbuffers give a size); 0 x 0 when unknown.
void BoundColorAttachmentSize(int& width, int& height) {
    width = height = 0;
    GLint type = GL_NONE, name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    if (type != GL_RENDERBUFFER)
        return;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &name);
    GLint previous = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(name));
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(previous));
}

} // namespace

void GfxDeviceGLES::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                     int mipLevel, int face) {
    RenderSurfaceGLES* surfaces[4] = {};
    const int n = colors != nullptr ? std::clamp(count, 0, 4) : 0;
    for (int i = 0; i < n; ++i)
        surfaces[i] = static_cast<RenderSurfaceGLES*>(colors[i].object);
    MakeFramebufferNamesGLES20();
    RenderSurfaceGLES* depthSurface = static_cast<RenderSurfaceGLES*>(depth.object);
    // GL ES 3 binds at once; GL ES 2 records the request and binds when something needs the target.
    // GL ES 3 attaches level 0 whatever the level asked (its framebuffer cache keys on the surfaces and the face):
    // a request that differs only in the level is the same target.
    const bool changed = m_Api >= 3 ? BindRenderTargetsNow(n, surfaces, depthSurface, 0, face)
                                    : RequestRenderTargets(n, surfaces, depthSurface, mipLevel, face);
    if (!changed)
        return;
    // The colour mask a blend state computes depends on the target: on GL ES 2 on its format and samples, so a new
    // target forgets the current blend state. GL ES 3's mask depends only on whether the set has colour, so its
    // blend state stays unless the mask it left no longer fits (a set without colour after one with it, or back).
    if (m_Api < 3 || !ColorMaskFitsTargetGLES30())
        m_State->currentBlend = nullptr;
}

bool GfxDeviceGLES::ColorMaskFitsTargetGLES30() const {
    const int mask = m_State->colorWriteMask;
    return mask >= 0 && (mask != 0) == TargetSetHasColorGLES30();
}

void GfxDeviceGLES::MakeFramebufferNamesGLES20() {
    // The GL ES 2 device's two framebuffer names are made with its first render-target operation; nothing binds them.
    RenderTargetStateGLES& t = *m_Targets;
    if (m_Api >= 3 || t.framebufferNamesMade || !GetDeviceCaps().hasRenderToTexture)
        return;
    GetGlesFunctions().GenFramebuffers(2, t.framebufferNames);
    t.framebufferNamesMade = true;
}

RenderTargetSetGLES GfxDeviceGLES::MakeTargetSet(int count, RenderSurfaceGLES* const* colors,
                                                 RenderSurfaceGLES* depth, int mipLevel, int face) {
    RenderTargetStateGLES& t = *m_Targets;
    // A bound set always names its surfaces: a missing one stands in as the placeholder (no storage).
    RenderTargetSetGLES set;
    set.count = std::clamp(count, 0, 4);
    for (int i = 0; i < set.count; ++i)
        set.colors[i] = colors[i] != nullptr ? colors[i] : t.placeholderColor;
    set.depth = depth != nullptr ? depth : t.placeholderDepth;
    set.mipLevel = mipLevel;
    set.face = face;
    return set;
}

bool GfxDeviceGLES::RequestRenderTargets(int count, RenderSurfaceGLES* const* colors, RenderSurfaceGLES* depth,
                                         int mipLevel, int face) {
    RenderTargetStateGLES& t = *m_Targets;
    const RenderTargetSetGLES set = MakeTargetSet(count, colors, depth, mipLevel, face);
    if (set == t.requested)
        return false;
    NoteRenderTargetChange(set);
    return true;
}

void GfxDeviceGLES::NoteRenderTargetChange(const RenderTargetSetGLES& set) {
    RenderTargetStateGLES& t = *m_Targets;
    ++t.changeCount;
    m_Stats->GetWritableCounters().stateChanges[GfxDeviceStats::kRenderTargetChanges]++;
    ProbeBackBuffer();
    // What rendering leaves behind is discarded now, before the target changes (and a discarded surface is cleared
    // when it is bound again: its invalidated contents are undefined, and a later draw tested against them would
    // show nothing).
    ProcessPendingSurfaceActions(false);
    t.requested = set;
    t.isApplied = false;
}

bool GfxDeviceGLES::BindRenderTargetsNow(int count, RenderSurfaceGLES* const* colors, RenderSurfaceGLES* depth,
                                         int mipLevel, int face) {
    RenderTargetStateGLES& t = *m_Targets;
    // The back buffer's colour and depth make the default set, whatever the count and face asked for.
    const bool backBuffer = count >= 1 && colors[0] == t.backColor && depth == t.backDepth;
    const RenderTargetSetGLES set = backBuffer ? t.backBufferSet : MakeTargetSet(count, colors, depth, mipLevel, face);
    // Binding the current set again changes nothing and counts nothing.
    if (t.isApplied && set == t.applied)
        return false;
    NoteRenderTargetChange(set);
    ApplyRenderTargets();
    return true;
}

void GfxDeviceGLES::ApplyRenderTargets() {
    RenderTargetStateGLES& t = *m_Targets;
    if (t.isApplied)
        return;
    t.isApplied = true;
    t.hasCurrentSet = true;
    RenderSurfaceGLES* previous = t.applied.colors[0];
    t.applied = t.requested;
    ProbeBackBuffer();
    BindRequestedFramebuffer();
    ProcessPendingSurfaceActions(true);
    if (t.requested.depth != nullptr)
        t.requested.depth->shouldClear = false;
    if (t.requested.colors[0] != nullptr)
        t.requested.colors[0]->shouldClear = false;
    RegenerateMipsOnLeaving(previous);
}

void GfxDeviceGLES::RegenerateMipsOnLeaving(RenderSurfaceGLES* previous) {
    // A mip-mapped render texture gets its chain once rendering has left it.
    if (previous == nullptr ||
        (previous->flags & (kSurfaceMipMapped | kSurfaceAutoMipMaps)) != (kSurfaceMipMapped | kSurfaceAutoMipMaps))
        return;
    SetTexture(kShaderFragment, 0, 0, previous->textureID, previous->dimension, std::numeric_limits<float>::infinity());
    glGenerateMipmap(previous->dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
}

void GfxDeviceGLES::BindRequestedFramebuffer() {
    RenderTargetStateGLES& t = *m_Targets;
    GlesFunctions& gl = GetGlesFunctions();
    BindFramebufferForSet(t.requested);
    gl.Viewport(t.viewport[0], t.viewport[1], t.viewport[2], t.viewport[3]);
    gl.Scissor(t.scissor[0], t.scissor[1], t.scissor[2], t.scissor[3]);
}

void GfxDeviceGLES::BindFramebufferForSet(const RenderTargetSetGLES& set) {
    GetGlesFunctions().BindFramebuffer(GL_FRAMEBUFFER, GetFramebufferForSet(set));
}

void GfxDeviceGLES::SetViewportGLES(int x, int y, int width, int height) {
    RenderTargetStateGLES& t = *m_Targets;
    t.viewport[0] = x, t.viewport[1] = y, t.viewport[2] = width, t.viewport[3] = height;
    if (t.isApplied)
        GetGlesFunctions().Viewport(x, y, width, height);
}

void GfxDeviceGLES::SetScissorGLES(int x, int y, int width, int height) {
    RenderTargetStateGLES& t = *m_Targets;
    t.scissor[0] = x, t.scissor[1] = y, t.scissor[2] = width, t.scissor[3] = height;
    if (t.isApplied)
        GetGlesFunctions().Scissor(x, y, width, height);
}

void GfxDeviceGLES::ProcessPendingSurfaceActions(bool justBound) {
    RenderTargetStateGLES& t = *m_Targets;
    RenderSurfaceGLES* color = t.applied.colors[0];
    RenderSurfaceGLES* depth = t.applied.depth;
    bool colorFlag = false, depthFlag = false;
    if (justBound) {
        if (color != nullptr)
            std::swap(colorFlag, color->shouldClear);
        if (depth != nullptr)
            std::swap(depthFlag, depth->shouldClear);
        if (colorFlag || depthFlag)
            ClearAttachments(colorFlag, depthFlag);
    } else {
        if (color != nullptr)
            std::swap(colorFlag, color->shouldDiscard);
        if (depth != nullptr)
            std::swap(depthFlag, depth->shouldDiscard);
        if (colorFlag || depthFlag)
            DiscardAttachments(colorFlag, depthFlag, GL_FRAMEBUFFER);
    }
}

void GfxDeviceGLES::MarkSurfaceDiscarded(RenderSurfaceGLES* surface) {
    if (surface == nullptr)
        return;
    const DeviceCaps& caps = GetDeviceCaps();
    const RenderTargetSetGLES& requested = m_Targets->requested;
    const bool active = surface->colorSurface ? requested.colors[0] == surface : requested.depth == surface;
    surface->shouldDiscard = caps.hasDiscardFramebuffer && active;
    surface->shouldClear = caps.clearTargetsAtStart;
}

void GfxDeviceGLES::DiscardAttachments(bool color, bool depth, unsigned target) {
    const GlesEntryPoints* points = GetActiveGlesEntryPoints();
    if (!GetDeviceCaps().hasDiscardFramebuffer || points == nullptr || points->DiscardFramebufferEXT == nullptr ||
        !(color || depth))
        return;
    GLint bound = 0;
    GetGlesFunctions().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const RenderSurfaceGLES* active = m_Targets->requested.colors[0];
    const bool defaultFramebuffer = active != nullptr && active->backBuffer && bound == 0;
    const GLenum colorName = defaultFramebuffer ? GLenum(kGLColorEXT) : GLenum(GL_COLOR_ATTACHMENT0);
    const GLenum depthName = defaultFramebuffer ? GLenum(kGLDepthEXT) : GLenum(GL_DEPTH_ATTACHMENT);
    const GLenum stencilName = defaultFramebuffer ? GLenum(kGLStencilEXT) : GLenum(GL_STENCIL_ATTACHMENT);
    GLenum names[3] = {};
    GLsizei count = 0;
    if (color)
        names[count++] = colorName;
    if (depth) {
        names[count++] = depthName;
        names[count++] = stencilName;
    }
    reinterpret_cast<TargetDiscardFramebufferFn>(points->DiscardFramebufferEXT)(GLenum(target), count, names);
}

void GfxDeviceGLES::ClearAttachments(bool color, bool depth) {
    if (!GetDeviceCaps().clearTargetsAtStart)
        return;
    uint32_t flags = 0;
    if (color)
        flags |= kGfxClearColor;
    if (depth)
        flags |= kGfxClearDepth | kGfxClearStencil;
    // A pending clear covers the whole surface, whatever scissor is in force when it is bound: a frame-start clear
    // limited to a scissor would let the back buffer show what an earlier frame left there.
    ClearWholeTarget(flags);
}

void GfxDeviceGLES::DiscardBackBufferDepth() {
    if (m_Targets->applied.depth == m_Targets->backDepth)
        DiscardAttachments(false, true, GL_FRAMEBUFFER);
}

void GfxDeviceGLES::ProbeBackBuffer() {
    RenderTargetStateGLES& t = *m_Targets;
    if (t.backBufferProbed)
        return;
    t.backBufferProbed = true;
    GlesFunctions& gl = GetGlesFunctions();
    // The back buffer is whatever framebuffer the platform bound before the device first needed it.
    GLint framebuffer = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    t.defaultFramebuffer = GLuint(framebuffer);
    // The platform's surfaces, handed over before anything needed a target, are the back buffer already: their
    // framebuffer and formats stand.
    if (t.backColorSource != nullptr)
        return;
    GLint r = 0, g = 0, b = 0, a = 0, depthBits = 0;
    gl.GetIntegerv(GL_RED_BITS, &r);
    gl.GetIntegerv(GL_GREEN_BITS, &g);
    gl.GetIntegerv(GL_BLUE_BITS, &b);
    gl.GetIntegerv(GL_ALPHA_BITS, &a);
    t.backBufferColorFormat = 0;
    if (r == 4 && g == 4 && b == 4 && a == 4)
        t.backBufferColorFormat = kSurfaceFormatARGB4444;
    else if (r == 5 && g == 5 && b == 5 && a == 1)
        t.backBufferColorFormat = kSurfaceFormatARGB1555;
    else if (r == 5 && g == 6 && b == 5 && a == 0)
        t.backBufferColorFormat = kSurfaceFormatRGB565;
    t.framebuffers[t.backBufferSet] = CachedFramebufferGLES{t.defaultFramebuffer, false};
    gl.GetIntegerv(GL_DEPTH_BITS, &depthBits);
    m_DepthBufferBitsMode = depthBits == 0 ? 0 : depthBits == 16 ? 1 : 2;
    // The back-buffer records stand for the platform's framebuffer: they take its size, so the frame's viewport and
    // readback cover it.
    int width = 0, height = 0;
    if (framebuffer != 0)
        BoundColorAttachmentSize(width, height);
    t.probeRan = true;
    t.probedWidth = width;
    t.probedHeight = height;
    t.probedColorFormat = t.backBufferColorFormat;
    t.probedDepthMode = m_DepthBufferBitsMode;
    TakeProbedFacts(t.backColor, t.backDepthSource == nullptr ? t.backDepth : nullptr);
}

void GfxDeviceGLES::TakeProbedFacts(RenderSurfaceGLES* color, RenderSurfaceGLES* depth) {
    const RenderTargetStateGLES& t = *m_Targets;
    if (!t.probeRan)
        return;
    for (RenderSurfaceGLES* record : {color, depth}) {
        if (record == nullptr)
            continue;
        record->width = t.probedWidth;
        record->height = t.probedHeight;
    }
    if (color != nullptr)
        color->format = t.probedColorFormat;
    if (depth != nullptr)
        depth->format = t.probedDepthMode;
}

bool GfxDeviceGLES::ActiveTargetHasColor() const {
    const RenderSurfaceGLES* color = m_Targets->requested.colors[0];
    return color == nullptr || color->backBuffer || !IsDepthRTFormatGLES(color->format);
}

int GfxDeviceGLES::FirstColorSurfaceIndex(const RenderTargetSetGLES& set) const {
    const RenderTargetStateGLES& t = *m_Targets;
    // An empty slot holds the placeholder, which is a surface only as the colour of the back-buffer set.
    const bool placeholderIsBackBuffer = t.backColor == t.placeholderColor && set.depth == t.backDepth;
    for (int i = 0; i < set.count && i < 4; ++i)
        if (set.colors[i] != nullptr && (set.colors[i] != t.placeholderColor || placeholderIsBackBuffer))
            return i;
    return -1;
}

bool GfxDeviceGLES::TargetSetHasColorGLES30() const {
    return FirstColorSurfaceIndex(m_Targets->requested) >= 0;
}

bool GfxDeviceGLES::ActiveTargetIsMultisampled() const {
    const RenderSurfaceGLES* color = m_Targets->requested.colors[0];
    return color != nullptr && color->samples > 1;
}

int GfxDeviceGLES::GetSurfaceColorFormat(const RenderSurfaceGLES* surface) const {
    return surface == nullptr || surface->backBuffer ? m_Targets->backBufferColorFormat : surface->format;
}

int GfxDeviceGLES::GetRenderTextureFormatGLES(const RenderSurfaceBase* surface) const {
    const auto* color = static_cast<const RenderSurfaceGLES*>(surface);
    // A texture made while a shadow map is the target would otherwise be made a depth texture.
    if (color != nullptr && !color->backBuffer && IsDepthRTFormatGLES(color->format))
        color = nullptr;
    return RenderableFormatOrARGB32(GetSurfaceColorFormat(color));
}

int GfxDeviceGLES::RenderableFormatOrARGB32(int format) {
    const auto& supported = GetDeviceCaps().renderTextureFormatSupported;
    if (format < 0 || format >= int(sizeof(supported) / sizeof(supported[0])))
        return kSurfaceFormatARGB32;
    return supported[format] ? format : kSurfaceFormatARGB32;
}

void GfxDeviceGLES::BeginPluginEvent() {
    // GL ES 2 binds a pending set for the plug-in; GL ES 3 has bound its set already.
    if (m_Api < 3)
        ApplyRenderTargets();
}

void GfxDeviceGLES::EndPluginEvent() {
    InvalidateState();
}
