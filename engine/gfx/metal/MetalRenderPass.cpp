/*
 * Keeps the shared Metal frame state and turns engine calls into command buffers and render
 * passes. The host starts a frame with BeginFrameMetal, which takes its queue and binds the back
 * buffer. SetRenderTargetsMetal only records targets; the pass opens later, at the first clear or
 * draw, because Metal fixes the load actions when an encoder is made. passState follows this
 * through targets set, encoding and ended. The rest maps engine enums to Metal numbers, hands out
 * ring memory governed by the completed frame index, and fills the device caps before the device
 * itself is created.
 */
#include <algorithm>
#include <cstring>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/HalfConverter.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"

// One instance for the whole process, built on first use. The reference is mutable, so the host
// fills in its hooks here, and device creation reads them from the same object.
MetalHostHooks& GetMetalHostHooks() {
    static MetalHostHooks hooks;
    return hooks;
}

MetalFrameState& GetMetalFrameState() {
    static MetalFrameState state;
    return state;
}

metal::Device* GetMetalDevice() {
    // The device's own API device once one is made; the host's before (caps, creation).
    metal::Device* own = GetMetalFrameState().apiDevice;
    return own != nullptr ? own : GetMetalHostHooks().device;
}

// Drops per-frame objects and returns the targets, rectangles and frame counters to their starting
// values. The device pointers in the state are left as they are.
void ResetMetalFrameState() {
    MetalFrameState& s = GetMetalFrameState();
    if (s.encoder) {
        // Metal requires endEncoding before an encoder is released, so this comes before the
        // reset, and the encoder goes before the command buffer it writes into.
        s.encoder->endEncoding();
        s.encoder.reset();
    }
    s.commandBuffer.reset();
    s.commandQueue.reset();
    s.passState = kPassTargetsSet;
    s.targets = MetalTargets();
    std::fill(s.viewport, s.viewport + 4, 0);
    std::fill(s.scissor, s.scissor + 4, 0);
    s.backbufferColor = MetalSurface();
    s.backbufferDepth = MetalSurface();
    s.currentFrame = 0;
    s.completedFrame = 0;
}

// --- Frame entry points of the host ---------------------------------------------------------------------------
void SetBackbufferSurfacesMetal(const MetalSurface* colorSurface, const MetalSurface* depthSurface) {
    // The surfaces are copied into the frame state, so handles to the back buffer point at the
    // same two objects in each frame while their contents change. A null argument keeps the
    // earlier surface, and the address test skips copying a surface onto itself.
    MetalFrameState& s = GetMetalFrameState();
    if (colorSurface != nullptr && colorSurface != &s.backbufferColor)
        s.backbufferColor = *colorSurface;
    if (depthSurface != nullptr && depthSurface != &s.backbufferDepth)
        s.backbufferDepth = *depthSurface;
    // Set after the copies, which would overwrite them with the caller's values. isHostSurface is
    // what makes DestroyRenderSurface leave these two alone.
    s.backbufferColor.isHostSurface = s.backbufferDepth.isHostSurface = true;
    s.backbufferColor.backBuffer = s.backbufferDepth.backBuffer = true;
}

// Expects the previous pass to be over: EndRenderPassMetal nulls the first colour and the depth
// target, so the switch below counts as a change even though the back-buffer addresses are the
// same as last frame.
void BeginFrameMetal(MetalSurface* colorSurface, MetalSurface* depthSurface, int frame) {
    MetalFrameState& s = GetMetalFrameState();
    s.commandQueue = GetMetalHostHooks().commandQueue;
    // A command buffer left over from earlier work is kept and appended to; a new one is made only
    // when there is none.
    if (!s.commandBuffer && s.commandQueue)
        s.commandBuffer = s.commandQueue->commandBuffer();
    SetBackbufferSurfacesMetal(colorSurface, depthSurface);
    // The old back-buffer contents are not needed, so the first pass may skip loading them. A
    // clear that arrives before the first draw still takes precedence, see LoadAction.
    s.backbufferColor.loadHint = MetalSurface::kLoadDiscard;
    s.backbufferDepth.loadHint = MetalSurface::kLoadDiscard;
    if (s.device != nullptr) {
        RenderSurfaceHandle color(&s.backbufferColor);
        s.device->SetRenderTargets(1, &color, RenderSurfaceHandle(&s.backbufferDepth), 0, 0);
        s.device->SetFrameIndex(frame);
    }
}

// Moves the command buffer out and leaves the state's pointer null, so the next pass or frame
// start makes a new one. The caller has to end the pass first, since Metal does not accept a
// commit while an encoder is open.
std::shared_ptr<metal::CommandBuffer> TakeCommandBufferMetal() {
    return std::move(GetMetalFrameState().commandBuffer);
}

std::shared_ptr<metal::CommandBuffer> GetCommandBufferMetal() {
    return GetMetalFrameState().commandBuffer;
}

void FrameCompletedMetal(int frame) {
    // Runs on the completion thread: it only stores numbers (the rings read them). The lock keeps the device from
    // going away on its own thread meanwhile.
    MetalFrameState& s = GetMetalFrameState();
    const std::lock_guard<std::mutex> lock(s.deviceLock);
    // With a device, the index goes through it; without one, it is stored straight into the frame
    // state, where BeginRingFrame reads it.
    if (s.device != nullptr)
        s.device->SetCompletedFrameIndex(frame);
    else
        s.completedFrame = frame;
}

// --- Passes -----------------------------------------------------------------------------------------------------
void EndRenderPassMetal() {
    MetalFrameState& s = GetMetalFrameState();
    // Nothing to end unless a pass is open, so repeated calls are harmless and a clear still
    // pending in kPassTargetsSet is not lost.
    if (s.passState != kPassEncoding)
        return;
    if (s.encoder) {
        s.encoder->endEncoding();
        s.encoder.reset();
    }
    // Mipmaps are rebuilt here because the render encoder has to be closed before a blit encoder
    // can open on the same command buffer. Only the first colour target gets this, and only when
    // it has both the mip and the auto-mip flag.
    MetalSurface* first = s.targets.color[0];
    if (first != nullptr && first->texture && (first->flags & MetalSurface::kFlagMipMaps) != 0 &&
        (first->flags & MetalSurface::kFlagAutoMips) != 0 && s.commandBuffer) {
        auto blit = s.commandBuffer->blitCommandEncoder();
        blit->generateMipmapsForTexture(first->texture);
        blit->endEncoding();
    }
    s.passState = kPassEnded;
    // Forgetting the ended pass's surfaces makes the next SetRenderTargets with them a change, so a clear right
    // after it (the back buffer at the next frame start) becomes the new pass's load action again.
    s.targets.color[0] = nullptr;
    s.targets.depth = nullptr;
}

// Ends the old pass while s.targets still names its surfaces, because the mipmap step reads them.
// The new pass is not opened here: kPassTargetsSet leaves room for a following clear to become its
// load action.
void SetRenderTargetsMetal(const MetalTargets& targets) {
    MetalFrameState& s = GetMetalFrameState();
    EndRenderPassMetal();
    s.targets = targets;
    s.passState = kPassTargetsSet;
    const MetalSurface* first = targets.color[0];
    // The rectangles cover the chosen mip level, not the full surface: a 512 by 256 target at mip
    // 2 gives 128 by 64. Without a first colour surface both sizes are 0.
    const int w = first != nullptr ? first->width >> targets.mipLevel : 0;
    const int h = first != nullptr ? first->height >> targets.mipLevel : 0;
    const int rect[4] = {0, 0, w, h};
    std::copy(rect, rect + 4, s.viewport);
    std::copy(rect, rect + 4, s.scissor);
}

namespace {
// A new encoder knows nothing of rectangles set earlier, so the remembered ones are sent to it as
// soon as the pass opens.
void ApplyViewportAndScissor() {
    MetalFrameState& s = GetMetalFrameState();
    if (s.passState != kPassEncoding || !s.encoder)
        return;
    s.encoder->setViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3], 0.0, 1.0);
    s.encoder->setScissorRect(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
}

// A requested clear outranks the discard hint. Without a clear, the old contents are loaded unless
// the hint says they may be dropped.
uint32_t LoadAction(bool clear, const MetalSurface& surface) {
    if (clear)
        return metal::kLoadActionClear;
    return surface.loadHint == MetalSurface::kLoadDiscard ? metal::kLoadActionDontCare : metal::kLoadActionLoad;
}
} // namespace

// Opens the encoder for the recorded targets. clearFlags decides, per attachment, between clearing
// and what the surface's load hint says; the clear values are copied in either way but matter only
// with a clear action.
void BeginRenderPassMetal(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    MetalFrameState& s = GetMetalFrameState();
    if (!s.commandBuffer && s.commandQueue)
        s.commandBuffer = s.commandQueue->commandBuffer();
    // passState stays as it was, so a later draw or clear tries again. Callers therefore test
    // s.encoder before using it.
    if (!s.commandBuffer)
        return;
    metal::RenderPassDescriptor pass;
    for (int i = 0; i < s.targets.colorCount && i < 4; ++i) {
        MetalSurface* surface = s.targets.color[i];
        // Placeholders and empty slots are skipped but keep their index, so a surface in slot 2 is
        // still attachment 2 when slot 1 is empty.
        if (surface == nullptr || !surface->texture)
            continue;
        metal::RenderPassAttachmentDescriptor& a = pass.colorAttachments[i];
        a.texture = surface->texture;
        a.slice = s.targets.face;
        std::copy(color, color + 4, a.clearColor);
        a.level = s.targets.mipLevel;
        a.loadAction = LoadAction((clearFlags & kGfxClearColor) != 0, *surface);
        // A multisampled colour surface is drawn in its own texture and resolved into extraTexture
        // at the end of the pass. The samples themselves are not stored, so later readers take
        // extraTexture.
        if (surface->samples >= 2) {
            a.storeAction = metal::kStoreActionMultisampleResolve;
            a.resolveTexture = surface->extraTexture;
        } else {
            a.storeAction = surface->storeHint == MetalSurface::kStoreDiscard ? metal::kStoreActionDontCare
                                                                              : metal::kStoreActionStore;
        }
        // Hints hold for one pass only. If they stayed, the next pass on this surface would also
        // discard contents it means to keep.
        surface->loadHint = surface->storeHint = 0;
    }
    if (MetalSurface* d = s.targets.depth) {
        // Multisampled depth and stencil are dropped at the end of the pass whatever the hint
        // says, so a later pass cannot count on loading them.
        const bool dropStore = d->storeHint == MetalSurface::kStoreDiscard || d->samples >= 2;
        if (d->texture) {
            metal::RenderPassAttachmentDescriptor& a = pass.depthAttachment;
            a.texture = d->texture;
            a.slice = s.targets.face;
            a.clearDepth = depth;
            a.loadAction = LoadAction((clearFlags & kGfxClearDepth) != 0, *d);
            a.storeAction = dropStore ? metal::kStoreActionDontCare : metal::kStoreActionStore;
        }
        // For a depth surface, extraTexture is the separate stencil texture, not a resolve target
        // as it is for colour.
        if (d->extraTexture) {
            metal::RenderPassAttachmentDescriptor& a = pass.stencilAttachment;
            a.texture = d->extraTexture;
            a.slice = s.targets.face;
            a.clearStencil = uint32_t(stencil);
            a.loadAction = LoadAction((clearFlags & kGfxClearStencil) != 0, *d);
            a.storeAction = dropStore ? metal::kStoreActionDontCare : metal::kStoreActionStore;
        }
        d->loadHint = d->storeHint = 0;
    }
    s.encoder = s.commandBuffer->renderCommandEncoderWithDescriptor(pass);
    s.passState = kPassEncoding;
    ApplyViewportAndScissor();
}

// Opens a pass that clears nothing, for draws and binds that arrive before any clear. The colour
// and depth values passed here go unused because the flags are 0.
void EnsureRenderPassMetal() {
    if (GetMetalFrameState().passState != kPassEncoding) {
        const float none[4] = {0, 0, 0, 0};
        BeginRenderPassMetal(0, none, 1.0f, 0);
    }
}

// Returns false when the clear was handed to a new pass and true when the caller has to draw it.
// Only kPassTargetsSet can absorb a clear, as the load actions of an open pass are already fixed.
bool ClearMetal(uint32_t flags, const float color[4], float depth, int stencil) {
    if (GetMetalFrameState().passState == kPassTargetsSet) {
        BeginRenderPassMetal(flags, color, depth, stencil);
        return false;
    }
    return true;
}

// The rectangle is stored even with no pass open; BeginRenderPassMetal sends it then. With a pass
// open it also goes to the encoder at once.
void SetViewportMetal(const int rect[4]) {
    MetalFrameState& s = GetMetalFrameState();
    std::copy(rect, rect + 4, s.viewport);
    if (s.passState == kPassEncoding && s.encoder)
        s.encoder->setViewport(rect[0], rect[1], rect[2], rect[3], 0.0, 1.0);
}

void SetScissorMetal(const int rect[4]) {
    MetalFrameState& s = GetMetalFrameState();
    std::copy(rect, rect + 4, s.scissor);
    if (s.passState == kPassEncoding && s.encoder)
        s.encoder->setScissorRect(rect[0], rect[1], rect[2], rect[3]);
}

void DisableScissorMetal() {
    const MetalSurface* first = GetMetalFrameState().targets.color[0];
    const int rect[4] = {0, 0, first != nullptr ? first->width : 0, first != nullptr ? first->height : 0};
    SetScissorMetal(rect);
}

// --- Tables ----------------------------------------------------------------------------------------------------
uint32_t MetalPrimitiveType(int topology) {
    static const uint32_t kTable[] = {3, 4, 3, 1, 2, 0};
    return topology >= 0 && topology < 6 ? kTable[topology] : 3;
}

int MetalPrimitiveCount(int n, int topology) {
    switch (topology) {
    case kPrimitiveTriangles:
        return n / 3;
    case kPrimitiveTriangleStrip:
        return n - 2;
    case kPrimitiveQuads:
        // Two triangles per whole quad. Dividing first drops an incomplete one: 10 vertices give
        // 10 / 4 * 2 = 4 triangles, not 5.
        return n / 4 * 2;
    case kPrimitiveLines:
        return n / 2;
    case kPrimitiveLineStrip:
        return n - 1;
    case kPrimitivePoints:
        return n;
    }
    return 0;
}

// Engine functions start one higher than Metal's numbers: 1 becomes 0 and 8 becomes 7. Function 0
// and values out of range become 7 too, which in Metal lets each fragment pass.
uint32_t MetalCompareFunction(int function) {
    static const uint32_t kTable[] = {7, 0, 1, 2, 3, 4, 5, 6, 7};
    return function >= 0 && function < 9 ? kTable[function] : 7;
}
uint32_t MetalBlendFactor(int factor) {
    static const uint32_t kTable[] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};
    return factor >= 0 && factor < 11 ? kTable[factor] : 1;
}
uint32_t MetalBlendOperation(int op) {
    return op >= 0 && op < 5 ? uint32_t(op) : 0; // the logical operations (5-20) have no Metal form: add
}
uint32_t MetalStencilOperation(int op) {
    return op >= 0 && op < 8 ? uint32_t(op) : 0;
}

// Both tables must keep the same 21 entries in the same order. They differ only at 0, 7, 16 and
// 20; the other formats give the same result with or without srgb. A 0 entry, as for a format out
// of range, means there is no Metal format.
uint32_t GetRenderTextureMetalFormat(int format, bool srgb) {
    static const uint32_t kLinear[21] = {80,  0,   115, 0,  40, 42, 41,  70,  90, 92, 0,
                                         125, 105, 65,  55, 25, 10, 123, 103, 53, 80};
    static const uint32_t kSRGB[21] = {81,  0,   115, 0,  40, 42, 41,  71,  90, 92, 0,
                                       125, 105, 65,  55, 25, 11, 123, 103, 53, 81};
    if (format < 0 || format > 20)
        return 0;
    return srgb ? kSRGB[format] : kLinear[format];
}

int GetReadbackFormatMetal(uint32_t pixelFormat) {
    if (pixelFormat == 70 || pixelFormat == 71)
        return 4;
    if (pixelFormat == 115)
        return 17;
    return 14;
}

uint16_t FloatToHalf(float value) {
    // The engine's table conversion (truncating, like the GPU-side data the programs expect).
    return GetHalfConverter().ConvertFloatToHalf(value);
}

void FloatToHalf(const float* values, uint16_t* out, int count) {
    if (count > 0)
        GetHalfConverter().ConvertFloatsToHalves(values, out, size_t(count));
}

// --- Rings --------------------------------------------------------------------------------------------------------
uint8_t* ReserveRing(MetalRingBuffer& record, int length) {
    const int raised = RoundUp64(length);
    if (!record.buffer || record.used + raised > record.capacity) {
        metal::Device* device = GetMetalDevice();
        if (device == nullptr)
            return nullptr;
        // The GPU keeps its own reference to the old buffer while it reads it.
        record.buffer = device->newBufferWithLength(size_t(record.used + raised), 0);
        record.capacity = record.used + raised;
        record.used = 0;
    }
    return record.buffer->contents() + record.used;
}

void BeginRingFrame(MetalRingBuffer records[3], MetalRingBuffer*& current, int frame) {
    // Three records take turns, so frame 4 uses record 1, last used by frame 1 when frames run in
    // sequence. Adding 3 before the second modulo keeps a negative frame in range: -1 gives record
    // 2.
    MetalRingBuffer& record = records[((frame % 3) + 3) % 3];
    current = &record;
    // If the GPU has not finished the frame that last filled this record, its bytes must not be
    // overwritten. Setting capacity to 0 makes the next request too big for it.
    if (GetMetalFrameState().completedFrame.load() < record.frame)
        record.capacity = 0; // the GPU may still read it: the next reservation makes a fresh buffer
    record.frame = frame;
    record.used = 0;
}

// --- Creation ------------------------------------------------------------------------------------------------------
namespace {
// Runs before the device object exists, so GetMetalDevice answers with the host's device unless
// one is already recorded.
void InitMetalCaps(DeviceCaps& caps) {
    PrintfConsole("Initializing Metal device caps\n");
    caps.rendererName = GetMetalDevice() != nullptr ? GetMetalDevice()->name() : std::string();
    caps.vendorName = "Apple";
    caps.versionText = caps.versionName = caps.driverVersion = "Metal";
    caps.vendorID = caps.rendererID = 0;
    caps.shaderLevel = 30;
    caps.videoMemoryMB = 128.0f;
    caps.maxLights = 8;
    caps.maxAnisotropy = 16;
    caps.maxTextureImageUnits = caps.maxTextureCoords = caps.maxTextureUnits = 16;
    caps.maxTextureSize = caps.maxCubemapSize = caps.maxRenderTextureSize = 4096;
    // Matches the four colour slots that the targets, the pass setup and the pipeline key are
    // built around; raising it alone would not be enough.
    caps.maxRenderTargets = 4;
    caps.hasAnisoFilter = caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.hasBlendMinMax = true;
    caps.npotSupport = caps.npotRenderTextures = 2;
    caps.hasRenderToCubemap = caps.supports3DTextures = caps.hasStencil = caps.hasSRGB = true;
    caps.hasRenderToTexture = caps.hasRenderTargetStencil = caps.hasGrabScreen = true;
    caps.hasStencilInDepthTexture = caps.hasNativeDepthTexture = caps.hasNativeShadowMap = true;
    caps.hasDepthStencilTexture = true;
    caps.hasHalfVertexFormats = true;
    caps.hasSeparateBlend = caps.hasBlendSubtract = caps.hasTwoSidedStencil = true;
    caps.hasMultisample = caps.hasMultisampleAutoResolve = true;
    // A clear becomes the load action of a whole pass: it does not stop at the viewport.
    caps.clearIsViewportLimited = false;
    // Only the listed texture formats are written; other entries keep their value. The
    // render-texture loop below, by contrast, writes each entry, false ones included.
    for (int format : {14, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47})
        caps.textureFormatSupported[format] = true;
    for (int f = 0; f < DeviceCaps::kRenderTextureFormatCount; ++f)
        caps.renderTextureFormatSupported[f] = !(f == 7 || f == 9 || f == 10 || f == 20);
}
} // namespace

namespace {
// Runs parallel to g_MetalClassResolved by index. The list has to fill all kMetalClassCount slots,
// since a missing one would be a null pointer handed to strcmp.
const char* const kMetalClassNames[kMetalClassCount] = {
    "MTLDepthStencilDescriptor",
    "MTLStencilDescriptor",
    "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor",
    "MTLRenderPassDescriptor",
    "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor",
    "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor",
    "MTLSamplerDescriptor",
    "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor",
    "MTLVertexBufferLayoutDescriptor",
    "MTLTextureDescriptor",
};
bool g_MetalClassResolved[kMetalClassCount] = {};
} // namespace

// Asks the host for each class by name, stores the answers for IsMetalClassResolved and returns
// how many were found. Without a classNamed hook the whole table becomes false and the result is
// 0.
int ResolveMetalClasses() {
    const MetalHostHooks& host = GetMetalHostHooks();
    int found = 0;
    for (int i = 0; i < kMetalClassCount; ++i) {
        g_MetalClassResolved[i] = host.classNamed != nullptr && host.classNamed(kMetalClassNames[i]);
        found += g_MetalClassResolved[i] ? 1 : 0;
    }
    return found;
}

// False for a name that is not in the table, and also for a listed one until ResolveMetalClasses
// has run.
bool IsMetalClassResolved(const char* name) {
    for (int i = 0; i < kMetalClassCount; ++i)
        if (std::strcmp(kMetalClassNames[i], name) == 0)
            return g_MetalClassResolved[i];
    return false;
}

// Reports the screen rectangle even if no device follows. Returns null when the host supplied no
// Metal device; otherwise the caps are filled first, so the device constructor can already read
// them.
GfxDevice* CreateGfxDeviceMetal() {
    MetalHostHooks& host = GetMetalHostHooks();
    PrintfConsole("Init: screen size %ix%i\n", host.screenWidth, host.screenHeight);
    // The render manager draws into the whole screen from the start, before the screen manager first reports.
    if (RenderWindowRectHook windowRect = GetRenderWindowRectHook())
        windowRect(0, 0, host.screenWidth, host.screenHeight);
    if (host.device == nullptr)
        return nullptr;
    InitMetalCaps(GetDeviceCaps());
    return new GfxDeviceMetal(*host.device);
}

// Picks the backend by renderer kind. An unknown kind gives null, as does Metal without a host
// device, so callers have to test the result.
GfxDevice* CreateRealGfxDevice(int rendererKind, bool /*creationFlag*/) {
    switch (rendererKind) {
    case kGfxRendererOpenGLES20:
        return CreateGfxDeviceGLES(2);
    case kGfxRendererOpenGLES30:
        return CreateGfxDeviceGLES(3);
    case kGfxRendererMetal:
        return CreateGfxDeviceMetal();
    }
    return nullptr;
}
