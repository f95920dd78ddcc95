// The engine's render-surface and frame services for the shell's Metal surface.
#include <algorithm>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalContext.h"
#include "platform/metal/MetalStandIn.h"

namespace {

// The shell's surfaces are host surfaces: the device never frees them or their textures.
MetalSurface* Prepare(MetalSurface* existing, bool color, const TavroSurfaceDescMTL& desc, bool placeholder) {
    MetalSurface* surface = existing != nullptr ? existing : new MetalSurface();
    InitSurfaceMetal(*surface, color, TextureID(), placeholder ? uint32_t(MetalSurface::kFlagNeverUsed) : 0u,
                     int(desc.width), int(desc.height), int(std::max(desc.samples, 1u)), true);
    return surface;
}

} // namespace

MetalSurface* IosCreateColorSurfaceMTL(MetalSurface* existing, std::shared_ptr<metal::Texture> texture,
                                       std::shared_ptr<metal::Texture> resolve, const TavroSurfaceDescMTL& desc) {
    MetalSurface* surface = Prepare(existing, true, desc, false);
    surface->texture = std::move(texture);
    surface->extraTexture = std::move(resolve);
    return surface;
}

MetalSurface* IosCreateDepthSurfaceMTL(MetalSurface* existing, std::shared_ptr<metal::Texture> depth,
                                       std::shared_ptr<metal::Texture> stencil, const TavroSurfaceDescMTL& desc) {
    MetalSurface* surface = Prepare(existing, false, desc, false);
    surface->texture = std::move(depth);
    surface->extraTexture = std::move(stencil);
    return surface;
}

MetalSurface* IosCreateDisplaySurfaceMTL(MetalSurface* existing, bool color, const TavroSurfaceDescMTL& desc) {
    return Prepare(existing, color, desc, true);
}

void IosDestroySurfaceMTL(MetalSurface* surface) {
    if (surface == nullptr)
        return;
    // A surface still set as a target stops being one before it goes: later passes must not reach freed memory.
    MetalFrameState& state = GetMetalFrameState();
    bool active = state.targets.depth == surface;
    for (MetalSurface* color : state.targets.color)
        active = active || color == surface;
    if (active) {
        EndRenderPassMetal();
        state.targets = MetalTargets();
    }
    delete surface;
}

void IosSetBackbufferMTL(MetalSurface* color, MetalSurface* depth) {
    SetBackbufferSurfacesMetal(color, depth);
}

void IosSetRenderTargetMTL(MetalSurface* color, MetalSurface* depth) {
    GfxDeviceMetal* device = GetMetalFrameState().device;
    if (device == nullptr || color == nullptr)
        return;
    RenderSurfaceHandle colorHandle(color);
    device->SetRenderTargets(1, &colorHandle, RenderSurfaceHandle(depth), 0, 0);
}

void IosBlitToScreenMTL(const std::shared_ptr<metal::Texture>& texture, unsigned srcW, unsigned srcH, unsigned dstW,
                        unsigned dstH) {
    MetalFrameState& state = GetMetalFrameState();
    const std::shared_ptr<metal::Texture>& screen = state.backbufferColor.texture;
    if (!texture || !screen || !state.commandBuffer)
        return;
    EndRenderPassMetal();
    // The stand-in draws no pixels, so the scaled draw is a copy of the part both sizes share.
    const int width = int(std::min({srcW, dstW, unsigned(texture->width()), unsigned(screen->width())}));
    const int height = int(std::min({srcH, dstH, unsigned(texture->height()), unsigned(screen->height())}));
    if (width <= 0 || height <= 0)
        return;
    auto blit = state.commandBuffer->blitCommandEncoder();
    blit->copyFromTexture(texture, 0, 0, metal::Origin{}, metal::Size{width, height, 1}, screen, 0, 0,
                          metal::Origin{});
    blit->endEncoding();
}

void IosStartFrameMTL(MetalSurface* color, MetalSurface* depth, int frame) {
    BeginFrameMetal(color, depth, frame);
}

std::shared_ptr<metal::CommandBuffer> IosTakeCommandBufferMTL() {
    // A pass still open (a frame that was not presented) is closed before the buffer is committed.
    EndRenderPassMetal();
    return TakeCommandBufferMetal();
}

void IosFrameCompletedMTL(int frame) {
    FrameCompletedMetal(frame);
}

std::shared_ptr<metal::CommandBuffer> GetCurrentCommandBufferMTL() {
    return GetCommandBufferMetal();
}
