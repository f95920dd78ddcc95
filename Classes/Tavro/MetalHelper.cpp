/*
 * Builds one display's Metal textures and engine surface handles, and takes the display through
 * each frame. The system, target and depth parts are built first, because the engine handles are
 * made from their textures and from the sizes in the surface. A frame then runs from the frame
 * number, through taking a drawable, the screenshot and scaling step and the request to present,
 * to dropping the drawable and committing the command buffer. Which textures exist decides the
 * path: the engine draws into its own target, into a multisampled texture that resolves, or
 * straight into the drawable.
 */
#include "Classes/Tavro/MetalHelper.h"

#include <atomic>

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Tavro/CVTextureCache.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "engine/core/log/Log.h"
#include "engine/gfx/metal/MetalContext.h"
#include "platform/ios/Layer.h"
#include "platform/metal/MetalStandIn.h"

namespace {

// Atomic, so the number can be read while another thread advances it.
std::atomic<uint32_t> s_FrameCounter{0};

// An unchecked downcast: it holds only for handles that were created as Metal surfaces, as those
// in a TavroDisplaySurfaceMTL are.
MetalSurface* MTL(RenderSurfaceBase* surface) {
    return static_cast<MetalSurface*>(surface);
}

TavroSurfaceDescMTL TargetDesc(const TavroDisplaySurfaceMTL* surface) {
    return TavroSurfaceDescMTL{surface->targetW, surface->targetH, unsigned(surface->msaaSamples), 1};
}

TavroSurfaceDescMTL SystemDesc(const TavroDisplaySurfaceMTL* surface) {
    return TavroSurfaceDescMTL{surface->systemW, surface->systemH, 1, 1};
}

std::shared_ptr<metal::Texture> NewTexture(metal::Device* device, uint32_t type, uint32_t format, unsigned width,
                                           unsigned height, int samples) {
    // Without a device the result is empty, and callers treat an empty texture as one that is not
    // there.
    if (device == nullptr)
        return nullptr;
    metal::TextureDescriptor desc;
    desc.textureType = type;
    desc.pixelFormat = format;
    desc.width = int(width);
    desc.height = int(height);
    desc.depth = 1;
    desc.arrayLength = 1;
    desc.mipmapLevelCount = 1;
    desc.sampleCount = samples;
    return device->newTextureWithDescriptor(desc);
}

// The engine pair when both engine handles exist, else the system pair.
void ActivePair(TavroDisplaySurfaceMTL* surface, MetalSurface** color, MetalSurface** depth) {
    // Both handles must exist for the engine pair to be chosen; with only one of them the whole
    // system pair is used, so colour and depth are never mixed between the two.
    const bool engine = surface->engineColorBuffer != nullptr && surface->engineDepthBuffer != nullptr;
    *color = MTL(engine ? surface->engineColorBuffer : surface->systemColorBuffer);
    *depth = MTL(engine ? surface->engineDepthBuffer : surface->systemDepthBuffer);
}

} // namespace

TavroDisplaySurfaceMTL::TavroDisplaySurfaceMTL() {
    api = apiMetal;
}
TavroDisplaySurfaceMTL::~TavroDisplaySurfaceMTL() = default;

uint32_t CurrentFrameNumberMTL() {
    return s_FrameCounter.load();
}

void ResetFrameCounterMTL() {
    s_FrameCounter.store(0);
}

void InitRenderingMTL() {
    g_HasMultisample = true;
    g_HasDiscardFramebuffer = false;
    g_HasPackedDepthStencil = false;
}

void BuildSystemSurfaceMTL(TavroDisplaySurfaceMTL* surface) {
    // Releasing first lets the same surface be built again, for instance after a size change; the
    // other build functions for textures do the same.
    ReleaseSystemSurfaceMTL(surface);
    if (surface->layer != nullptr) {
        // The drawable is presented through the command buffer, not together with a Core Animation
        // transaction.
        surface->layer->SetPresentsWithTransaction(false);
        surface->layer->SetDrawsAsynchronously(true);
        surface->layer->SetBackgroundColor(0.0f, 0.0f, 0.0f, 1.0f);
        surface->layer->SetDevice(surface->device);
        surface->layer->SetPixelFormat(metal::kPixelFormatBGRA8Unorm);
        // Lets the drawable's texture be used for more than a render attachment, such as being
        // read or copied from.
        surface->layer->SetFramebufferOnly(false);
    }
    surface->colorFormat = metal::kPixelFormatBGRA8Unorm;
}

void ReleaseSystemSurfaceMTL(TavroDisplaySurfaceMTL* surface) {
    surface->systemColorRB.reset();
}

void BuildTargetSurfaceMTL(TavroDisplaySurfaceMTL* surface) {
    ReleaseTargetSurfaceMTL(surface);
    // A target is needed when the sizes differ or a pixel buffer is asked for. Rendering 1024x768
    // for a 2048x1536 screen makes one; 2048x1536 on the same screen without the pixel buffer
    // makes none, and the engine draws into the drawable.
    const bool needTarget = surface->targetW != surface->systemW || surface->targetH != surface->systemH ||
                            surface->useCVTextureCache != 0;
    if (needTarget) {
        if (surface->useCVTextureCache)
            surface->cvTextureCache = MakeCVTextureCache();
        // The release above emptied the cache, so it is set here only if it was asked for and
        // could be made.
        if (surface->cvTextureCache != nullptr) {
            surface->cvTextureCacheTexture = MakeCVTargetTexture(surface->cvTextureCache, int(surface->targetW),
                                                                 int(surface->targetH), &surface->cvPixelBuffer);
            surface->targetColorRT = GetMetalTextureFromCVTextureCache(surface->cvTextureCacheTexture);
        }
        // Without a cache, or when it could not make the buffer's texture, a plain texture.
        if (!surface->targetColorRT)
            surface->targetColorRT = NewTexture(surface->device, metal::kTextureType2D, metal::kPixelFormatBGRA8Unorm,
                                                surface->targetW, surface->targetH, 1);
        if (surface->targetColorRT)
            surface->targetColorRT->setLabel("targetColorRT");
    }
    // Metal has multisampling everywhere: no capability check.
    if (surface->msaaSamples >= 2) {
        // Independent of the target above: both can exist, and then this texture resolves into
        // targetColorRT. With 0 or 1 samples it stays empty.
        surface->targetAAColorRT =
            NewTexture(surface->device, metal::kTextureType2DMultisample, metal::kPixelFormatBGRA8Unorm,
                       surface->targetW, surface->targetH, surface->msaaSamples);
        if (surface->targetAAColorRT)
            surface->targetAAColorRT->setLabel("targetAAColorRT");
    }
}

void ReleaseTargetSurfaceMTL(TavroDisplaySurfaceMTL* surface) {
    // Later steps choose their path by whether these textures are set, so both must be emptied
    // before a rebuild; an old one left behind would send the frame down the wrong path.
    surface->targetColorRT.reset();
    surface->targetAAColorRT.reset();
    surface->cvTextureCacheTexture.reset();
    surface->cvPixelBuffer.reset();
    surface->cvTextureCache.reset();
}

void BuildDepthBufferMTL(TavroDisplaySurfaceMTL* surface) {
    ReleaseDepthBufferMTL(surface);
    // 32-bit float depth with a separate 8-bit stencil, whatever the 24-bit depth setting says.
    const bool msaa = surface->msaaSamples >= 2;
    // The attachments of one Metal render pass must have the same sample count, so depth and
    // stencil follow the colour texture: 4 samples give multisampled textures with 4, while 0 or 1
    // give plain textures with 1.
    const uint32_t type = msaa ? metal::kTextureType2DMultisample : metal::kTextureType2D;
    const int samples = msaa ? surface->msaaSamples : 1;
    surface->depthRB = NewTexture(surface->device, type, metal::kPixelFormatDepth32Float, surface->targetW,
                                  surface->targetH, samples);
    surface->stencilRB = NewTexture(surface->device, type, metal::kPixelFormatStencil8, surface->targetW,
                                    surface->targetH, samples);
}

void ReleaseDepthBufferMTL(TavroDisplaySurfaceMTL* surface) {
    surface->depthRB.reset();
    surface->stencilRB.reset();
}

void BuildEngineBuffersMTL(TavroDisplaySurfaceMTL* surface) {
    const TavroSurfaceDescMTL target = TargetDesc(surface), system = SystemDesc(surface);
    MetalSurface* engineColor = MTL(surface->engineColorBuffer);
    // The multisampled texture comes first because it is what the engine draws into when it
    // exists; targetColorRT is then its resolve texture. That one is empty when multisampling is
    // used alone, and StartDisplayFrameMTL puts the drawable's texture in its place.
    if (surface->targetAAColorRT)
        engineColor = IosCreateColorSurfaceMTL(engineColor, surface->targetAAColorRT, surface->targetColorRT, target);
    else if (surface->targetColorRT)
        engineColor = IosCreateColorSurfaceMTL(engineColor, surface->targetColorRT, nullptr, target);
    else // the drawable's texture is attached at each frame start
        engineColor = IosCreateDisplaySurfaceMTL(engineColor, true, system);
    // The old handle was passed in and the returned one must be stored, since the two need not be
    // the same.
    surface->engineColorBuffer = engineColor;
    surface->engineDepthBuffer =
        IosCreateDepthSurfaceMTL(MTL(surface->engineDepthBuffer), surface->depthRB, surface->stencilRB, target);
    // Only an off-screen target needs a second pair of handles, for the pass that scales it to the
    // screen.
    if (surface->targetColorRT) {
        surface->systemColorBuffer = IosCreateDisplaySurfaceMTL(MTL(surface->systemColorBuffer), true, system);
        surface->systemDepthBuffer = IosCreateDisplaySurfaceMTL(MTL(surface->systemDepthBuffer), false, system);
    } else {
        // Multisampling alone needs no system handles: the multisampled texture resolves into the drawable.
        IosDestroySurfaceMTL(MTL(surface->systemColorBuffer));
        IosDestroySurfaceMTL(MTL(surface->systemDepthBuffer));
        surface->systemColorBuffer = surface->systemDepthBuffer = nullptr;
    }
}

void ReleaseEngineBuffersMTL(TavroDisplaySurfaceMTL* surface) {
    IosDestroySurfaceMTL(MTL(surface->engineColorBuffer));
    IosDestroySurfaceMTL(MTL(surface->systemColorBuffer));
    // Cleared so that ActivePair and a later build do not pick up destroyed handles.
    surface->engineColorBuffer = surface->systemColorBuffer = nullptr;
    IosDestroySurfaceMTL(MTL(surface->engineDepthBuffer));
    IosDestroySurfaceMTL(MTL(surface->systemDepthBuffer));
    surface->engineDepthBuffer = surface->systemDepthBuffer = nullptr;
}

void PrepareFrameRenderingMTL() {
    // fetch_add returns the old value, so the 1 makes it this frame's number: the first frame
    // after a reset is 1. The counter advances even when there is no main surface to start a frame
    // on.
    const uint32_t frame = s_FrameCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    TavroDisplaySurfaceMTL* surface = main != nullptr ? main->surfaceMTL() : nullptr;
    if (surface == nullptr)
        return;
    MetalSurface *color = nullptr, *depth = nullptr;
    ActivePair(surface, &color, &depth);
    IosStartFrameMTL(color, depth, int(frame));
}

void StartDisplayFrameMTL(TavroDisplaySurfaceMTL* surface) {
    // Lets go of the previous drawable before asking for the next. The layer has only a few, and
    // assigning directly would still hold the old one during the request.
    surface->drawable.reset();
    surface->drawable = surface->layer != nullptr ? surface->layer->NextDrawable() : nullptr;
    // No drawable this frame: nothing is attached and nothing will be presented.
    surface->systemColorRB = surface->drawable ? surface->drawable->texture : nullptr;
    // With a target the engine's own handles stay as they were built, and only the system colour
    // handle changes to this frame's texture.
    if (surface->targetColorRT) {
        surface->systemColorBuffer = IosCreateColorSurfaceMTL(MTL(surface->systemColorBuffer), surface->systemColorRB,
                                                              nullptr, SystemDesc(surface));
    } else if (surface->targetAAColorRT) {
        // The engine keeps drawing into the same multisampled texture; only the resolve texture
        // changes from frame to frame.
        surface->engineColorBuffer = IosCreateColorSurfaceMTL(MTL(surface->engineColorBuffer),
                                                              surface->targetAAColorRT, surface->systemColorRB,
                                                              TargetDesc(surface));
    } else {
        surface->engineColorBuffer = IosCreateColorSurfaceMTL(MTL(surface->engineColorBuffer), surface->systemColorRB,
                                                              nullptr, TargetDesc(surface));
    }
    MetalSurface *color = nullptr, *depth = nullptr;
    // Chosen after the handles above were stored, because those calls may have replaced the one
    // that is used here.
    ActivePair(surface, &color, &depth);
    IosSetBackbufferMTL(color, depth);
}

void PreparePresentMTL(TavroDisplaySurfaceMTL* surface) {
    // Done before the scaling step, while the active pair still holds the engine's picture at its
    // own size.
    if (surface->allowScreenshot && IosScreenshotPending()) {
        MetalSurface *color = nullptr, *depth = nullptr;
        ActivePair(surface, &color, &depth);
        IosSetRenderTargetMTL(color, depth);
        IosTakePendingScreenshot();
    }
    if (surface->targetColorRT) {
        if (surface->systemColorBuffer == nullptr || surface->systemDepthBuffer == nullptr) {
            ErrorString("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        } else {
            // The system pair becomes the destination before the blit, so the target is drawn into
            // the drawable. StartDisplayFrameMTL sets the active pair again at the next frame.
            IosSetBackbufferMTL(MTL(surface->systemColorBuffer), MTL(surface->systemDepthBuffer));
            IosSetRenderTargetMTL(MTL(surface->systemColorBuffer), MTL(surface->systemDepthBuffer));
            IosBlitToScreenMTL(surface->targetColorRT, surface->targetW, surface->targetH, surface->systemW,
                               surface->systemH);
        }
    }
    // After the scale to the screen on Metal (before it on GL ES), for every display's frame.
    RenderDelegateFrameResolved();
}

void PresentSurfaceMTL(TavroDisplaySurfaceMTL* surface) {
    // A frame that got no drawable is still drawn and committed, but shows nothing new.
    if (!surface->drawable || !surface->drawable->texture)
        return;
    // This only records the request. Presentation follows the commit in TeardownFrameRenderingMTL,
    // so it has to be called before that.
    if (std::shared_ptr<metal::CommandBuffer> buffer = GetCurrentCommandBufferMTL())
        buffer->presentDrawable(surface->drawable->texture);
}

void EndDisplayFrameMTL(TavroDisplaySurfaceMTL* surface) {
    // Both references go, so that the layer can use the drawable again; PresentSurfaceMTL needs
    // them and must have run by now.
    surface->systemColorRB.reset();
    surface->drawable.reset();
}

void TeardownFrameRenderingMTL() {
    // Without a command buffer there is nothing to commit, and no completion is reported for this
    // frame.
    std::shared_ptr<metal::CommandBuffer> buffer = IosTakeCommandBufferMTL();
    if (!buffer)
        return;
    // Copied into the handler by value, because the counter may have moved on to a later frame by
    // the time the GPU finishes this one.
    const int frame = int(s_FrameCounter.load());
    // Metal accepts completion handlers only before the commit, so these two calls cannot change
    // places.
    buffer->addCompletedHandler([frame](metal::CommandBuffer&) { IosFrameCompletedMTL(frame); });
    buffer->commit();
}
