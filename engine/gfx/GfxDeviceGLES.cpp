#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceGLES20.h"
#include "engine/gfx/GfxDeviceGLES30.h"
#include "engine/gfx/gles/TransformFeedbackSkinning.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <string>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/DynamicGLES2VBO.h"
#include "engine/gfx/gles/DynamicGLES3VBO.h"
#include "engine/gfx/gles/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"

GfxDeviceShellHooks& GetGfxDeviceShellHooks() {
    static GfxDeviceShellHooks hooks;
    return hooks;
}

GfxDeviceGLES* GetGfxDeviceGLES() {
    GfxDevice* device = GetGfxDevicePtr();
    // Behind the threaded client the GL ES device is the real device, never the main-thread one.
    if (device != nullptr && &GetRealGfxDevice() != device)
        return dynamic_cast<GfxDeviceGLES*>(&GetRealGfxDevice());
    return device != nullptr &&
                   (device->GetRenderer() == kGfxRendererOpenGLES20 || device->GetRenderer() == kGfxRendererOpenGLES30)
               ? static_cast<GfxDeviceGLES*>(device)
               : nullptr;
}

namespace {

// The block names of the generated vertex shaders (devices with uniform buffers) get their property IDs when the
// engine's graphics start, before any fixed-function program is made.
void RegisterFixedFunctionBlockNames() {
    Tincture::PropertyName::Init("_ffTransform");
    Tincture::PropertyName::Init("_ffUVTransform");
}

} // namespace

GfxDeviceGLES::GfxDeviceGLES(int api)
    : m_Api(api), m_State(CreateCachedState()), m_Targets(new RenderTargetStateGLES()) {
    // No world-view product has been made yet.
    m_TransformFlags = kWorldChanged | kViewChanged;
    // The GL ES 2 placeholders: all zero but one sample (and the colour and back-buffer flags set below).
    for (RenderSurfaceGLES* placeholder : {&m_Targets->placeholderColorRecord, &m_Targets->placeholderDepthRecord}) {
        placeholder->samples = 1;
        placeholder->dimension = 0;
    }
    InstallBackBufferPlaceholders(&m_Targets->placeholderColorRecord, &m_Targets->placeholderDepthRecord);
    InitImmediateBuffer();
    CallbackArray& graphicsStarted = GlobalCallbacks::Get()[GlobalCallbacks::kInitializedEngineGraphics];
    graphicsStarted.Unregister(&RegisterFixedFunctionBlockNames);
    graphicsStarted.Register(&RegisterFixedFunctionBlockNames);
    PrintfConsole(api == 3 ? "Creating OpenGL ES 3.0 graphics device\n"
                                 : "Creating OpenGLES2.0 graphics device\n");
    ResetFrameState();
    InvalidateState();
    m_Renderer = RendererKindFromApi(api);
    // GL conventions: clip-space depth runs from -1 to 1 (projections are not remapped to 0..1) and texture rows
    // start at the bottom; no half-texel offset.
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    // Shader passes hand this device the program variant of the current fog mode (SetShadersThreadable).
    m_ThreadableFlag = true;
    // No blend, stencil or raster state is current: the first request of each applies in full.
    m_State->currentBlend = nullptr;
    m_State->currentStencil = nullptr;
    m_State->currentRaster = nullptr;
}

void GfxDeviceGLES::InstallBackBufferPlaceholders(RenderSurfaceGLES* color, RenderSurfaceGLES* depth) {
    // The back buffer starts as the placeholders: the framebuffer bound when the device first needs a target (the
    // one the platform made), unless the platform hands its surfaces over first.
    RenderTargetStateGLES& t = *m_Targets;
    t.framebuffers.erase(t.backBufferSet);
    t.placeholderColor = color;
    t.placeholderDepth = depth;
    color->colorSurface = true;
    depth->colorSurface = false;
    color->backBuffer = depth->backBuffer = true;
    // The back buffer: GL ES 2 copies of the placeholders (records of its own, which the frame's clear and the
    // probe write into, and which no set of an empty slot names); GL ES 3 the placeholder surfaces themselves.
    t.backColor = AdoptBackBufferRecord(color, t.backColorRecord);
    t.backDepth = AdoptBackBufferRecord(depth, t.backDepthRecord);
    t.backBufferSet.colors[0] = t.backColor;
    t.backBufferSet.depth = t.backDepth;
    t.backBufferSet.count = 1;
    t.requested = t.applied = t.backBufferSet;
    t.framebuffers[t.backBufferSet] = CachedFramebufferGLES{0, false};
    GfxDevice::SetBackBufferColorSurface(RenderSurfaceHandle(t.backColor));
    GfxDevice::SetBackBufferDepthSurface(RenderSurfaceHandle(t.backDepth));
}

namespace {
void PrepareShellContextForDevice() {
    auto prepare = GetGfxDeviceShellHooks().prepareMainContextForDevice;
    if (prepare == nullptr)
        return;
    int width = 0, height = 0;
    if (!prepare(&width, &height))
        return;
    if (RenderWindowRectHook windowRect = GetRenderWindowRectHook())
        windowRect(0, 0, width, height);
}
} // namespace

GfxDevice* CreateGfxDeviceGLES(int api) {
    PrepareShellContextForDevice();
    if (api == 3) {
        ProbeGLES30Caps(GetDeviceCaps());
        return new GfxDeviceGLES30();
    }
    ProbeGLES20Caps(GetDeviceCaps());
    return new GfxDeviceGLES20();
}

GfxDeviceGLES::~GfxDeviceGLES() {
    // The generated programs are GL objects of this device's context: they go with it (none left current, so the
    // deletion is not deferred past the device).
    glUseProgram(0);
    GlobalCallbacks::Get()[GlobalCallbacks::kInitializedEngineGraphics].Unregister(&RegisterFixedFunctionBlockNames);
    GetFixedFunctionCachesGLES(m_Api).Clear();
    delete m_DynamicVBOGLES;
    delete m_DynamicVBOGLES3;
    if (m_State->immediate.quadIndexBuffer != 0)
        DeleteGlesBuffers(1, &m_State->immediate.quadIndexBuffer);
    ReleaseDataBuffer(m_State->immediate.quadIndexData);
    DestroyCachedState(m_State);
    for (auto& entry : m_Targets->framebuffers)
        if (entry.second.owned && entry.second.name != 0)
            glDeleteFramebuffers(1, &entry.second.name);
    if (!m_Targets->retiredFramebuffers.empty())
        glDeleteFramebuffers(GLsizei(m_Targets->retiredFramebuffers.size()), m_Targets->retiredFramebuffers.data());
    if (m_Targets->framebufferNamesMade)
        glDeleteFramebuffers(2, m_Targets->framebufferNames);
    delete m_Targets;
}

void GfxDeviceGLES::BeginFrame() {
    if (GetGfxDeviceShellHooks().startFrameRendering != nullptr)
        GetGfxDeviceShellHooks().startFrameRendering();
    m_InsideFrame = true;
    // The frame runs in the device's context: what the platform released from its own is deleted here.
    DeleteRetiredFramebuffers();
    m_SkipScreenFrame = !m_ScreenReadOnSkippedFrame && GetGfxDeviceShellHooks().drawScreenThisFrame != nullptr &&
                        !GetGfxDeviceShellHooks().drawScreenThisFrame();
    m_ScreenNotDrawn = m_SkipScreenFrame;
    if (m_SkipScreenFrame)
        ++m_ScreenSkippedFrames;
    RenderTargetStateGLES& t = *m_Targets;
    const bool clearAtStart = GetDeviceCaps().clearTargetsAtStart;
    // The frame starts in the back buffer. GL ES 2 leaves its clear (black, depth 1, stencil 0) pending on both
    // back-buffer surfaces until they are next bound; GL ES 3 clears at once below.
    t.backColor->shouldClear = t.backDepth->shouldClear = m_Api < 3 && clearAtStart;
    t.requested = t.backBufferSet;
    t.isApplied = false;
    if (m_Api < 3 || !clearAtStart)
        return;
    // GL ES 3 binds the back buffer even when another target was left current: clearing whatever the last frame
    // left bound would wipe a render texture that later frames still sample.
    ApplyRenderTargets();
    if (GetFramebufferForSet(t.backBufferSet) == 0)
        return; // a context without a back buffer
    ClearWholeTarget(kGfxClearColor | kGfxClearDepth | kGfxClearStencil);
}

void GfxDeviceGLES::ClearWholeTarget(uint32_t flags) {
    // The whole target: a scissor in force is switched off around the clear, the viewport opened to the largest
    // target, and both restored to what the cache holds. Through the state cache, so that its shadow of the colour
    // mask, depth and stencil state stays true.
    GlesFunctions& gl = GetGlesFunctions();
    const bool scissor = m_State->scissorEnabled == 1;
    if (scissor)
        gl.Disable(GL_SCISSOR_TEST);
    const int* viewport = m_Targets->viewport;
    gl.Viewport(0, 0, 4096, 4096);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Clear(flags, black, 1.0f, 0);
    gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        gl.Enable(GL_SCISSOR_TEST);
}

bool GfxDeviceGLES::IsBackBufferColor(const RenderSurfaceGLES* color) const {
    return color == m_Targets->backColor || (color != nullptr && color->backBuffer);
}

bool GfxDeviceGLES::SkipsScreenDraw() const {
    return m_SkipScreenFrame && IsBackBufferColor(m_Targets->applied.colors[0]);
}

void GfxDeviceGLES::NoteScreenRead() {
    if (!m_ScreenNotDrawn || !IsBackBufferColor(m_Targets->applied.colors[0]))
        return;
    WarningString("GL ES device: the screen was read on a frame whose drawing was left out; every frame is drawn "
                  "from now on");
    m_ScreenReadOnSkippedFrame = true;
    m_SkipScreenFrame = m_ScreenNotDrawn = false;
}

void GfxDeviceGLES::EndFrame() {
    m_SkipScreenFrame = false;
    if (m_Api >= 3) {
        // Nothing reads the back buffer's depth after the frame: the driver may drop it instead of storing it.
        if (m_Targets->isApplied && IsBackBufferColor(m_Targets->applied.colors[0])) {
            GLint bound = 0;
            GetGlesFunctions().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            // The window's own framebuffer names its depth GL_DEPTH; a framebuffer object its attachment.
            const GLenum depth = bound == 0 ? GLenum(GL_DEPTH) : GLenum(GL_DEPTH_ATTACHMENT);
            GetGlesFunctions().InvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
        }
    } else {
        DiscardBackBufferDepth();
    }
    // The shell resolves and presents from its own contexts: what was drawn here must reach the shared objects.
    glFlush();
    m_InsideFrame = false;
    // The pooled GL ES 3 buffers count frames: a buffer drawn two frames ago may be written or handed out again.
    if (m_Api >= 3)
        GetDataBufferPoolGLES30().EndFrame();
    if (GetDeviceCaps().finishBeforeTextureReupload)
        ClearTextureReuploadFinishMarkGLES();
}

void GfxDeviceGLES::PresentFrame() {
    ++m_PresentCount;
    if (GetGfxDeviceShellHooks().presentFrame != nullptr)
        GetGfxDeviceShellHooks().presentFrame(*m_Stats);
}

bool GfxDeviceGLES::HandleInvalidState() {
    bool reloadResources = false;
    bool handled = true;
    if (GetGfxDeviceShellHooks().handleInvalidState != nullptr)
        handled = GetGfxDeviceShellHooks().handleInvalidState(&reloadResources);
    if (!handled)
        return false; // the shell cannot tell: the frame is skipped and nothing is touched
    if (reloadResources)
        ReloadResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES::AcquireThreadOwnership() {
    if (GetGfxDeviceShellHooks().acquireContext != nullptr)
        GetGfxDeviceShellHooks().acquireContext();
}

void GfxDeviceGLES::ReleaseThreadOwnership() {
    if (GetGfxDeviceShellHooks().releaseContext != nullptr)
        GetGfxDeviceShellHooks().releaseContext();
}

void GfxDeviceGLES::FinishRendering() {
    glFinish();
}

bool GfxDeviceGLES::BeginScreenCopy(int dstWidth, int dstHeight) {
    RenderTargetStateGLES& t = *m_Targets;
    if (GetFramebufferForSet(t.backBufferSet) == 0)
        return false;
    RequestRenderTargets(1, &t.backColor, t.backDepth, 0, -1);
    ApplyRenderTargets();
    if (SkipsScreenDraw())
        return false;
    SetViewport(0, 0, dstWidth, dstHeight);
    return true;
}

void GfxDeviceGLES::EndScreenCopy() {
    // The screen's buffers are presented from the display's own context.
    glFlush();
}

