// The engine's render-surface and frame services for the shell's Metal surface.
#include <algorithm>
#include <vector>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalContext.h"
#include "engine/gfx/metal/MetalTextures.h"
#include "engine/render/texture/LowerResBlitTexture.h"
#include "platform/metal/MetalStandIn.h"

namespace {

// A surface that stops carrying a texture takes the texture's entry with it.
void ForgetHostTexture(const MetalSurface& surface) {
    GfxDeviceMetal* device = GetMetalFrameState().device;
    if (surface.textureID.IsValid() && device != nullptr)
        device->DeleteTexture(surface.textureID);
}

// The shell's surfaces are host surfaces: the device never frees them or their textures. A surface with a texture
// has the texture registered with the device under the surface's texture ID (a new one the first time), so it can
// be bound and read like any texture.
MetalSurface* Prepare(MetalSurface* existing, bool color, const std::shared_ptr<metal::Texture>& texture,
                      const TavroSurfaceDescMTL& desc) {
    MetalSurface* surface = existing != nullptr ? existing : new MetalSurface();
    if (!texture)
        ForgetHostTexture(*surface);
    const TextureID id =
        texture ? BindHostTextureMetal(surface->textureID.IsValid() ? surface : nullptr, texture) : TextureID();
    InitSurfaceMetal(*surface, color, id, 0u, int(desc.width), int(desc.height), int(std::max(desc.samples, 1u)), true);
    return surface;
}

} // namespace

MetalSurface* IosCreateColorSurfaceMTL(MetalSurface* existing, std::shared_ptr<metal::Texture> texture,
                                       std::shared_ptr<metal::Texture> resolve, const TavroSurfaceDescMTL& desc) {
    MetalSurface* surface = Prepare(existing, true, texture, desc);
    surface->texture = std::move(texture);
    surface->extraTexture = std::move(resolve);
    return surface;
}

MetalSurface* IosCreateDepthSurfaceMTL(MetalSurface* existing, std::shared_ptr<metal::Texture> depth,
                                       std::shared_ptr<metal::Texture> stencil, const TavroSurfaceDescMTL& desc) {
    MetalSurface* surface = Prepare(existing, false, depth, desc);
    surface->texture = std::move(depth);
    surface->extraTexture = std::move(stencil);
    return surface;
}

MetalSurface* IosCreateDisplaySurfaceMTL(MetalSurface* existing, bool color, const TavroSurfaceDescMTL& desc) {
    // The display's own buffers stand in the back-buffer set without being drawn into: never-used records.
    if (existing == nullptr)
        return CreateHostSurfaceMetal(color, int(desc.width), int(desc.height), true);
    ForgetHostTexture(*existing);
    InitSurfaceMetal(*existing, color, TextureID(), MetalSurface::kFlagNeverUsed, int(desc.width), int(desc.height), 1,
                     true);
    return existing;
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
    ForgetHostTexture(*surface);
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

namespace {

void CopyToScreenMTL(const std::shared_ptr<metal::Texture>& texture, int srcWidth, int srcHeight, int width,
                     int height, const std::shared_ptr<metal::Texture>& screen) {
    MetalFrameState& state = GetMetalFrameState();
    if (!texture)
        return;
    // The target drawn scaled over the presented buffer. The stand-in draws no pixels, so the scaled draw is a
    // nearest-sample resize into a texture of the screen's size (made on the CPU, as the stand-in's copies are made
    // when encoded), copied to the screen; at the same size the target is copied as it is.
    std::shared_ptr<metal::Texture> source = texture;
    const int pixel = metal::PixelFormatBytes(texture->pixelFormat());
    metal::Device* device = TavroMetalDevice();
    if ((srcWidth != width || srcHeight != height) && pixel > 0 && device != nullptr) {
        std::vector<uint8_t> in(size_t(srcWidth) * size_t(srcHeight) * size_t(pixel));
        if (!texture->getBytes(in.data(), srcWidth * pixel,
                               metal::Region{metal::Origin{}, metal::Size{srcWidth, srcHeight, 1}}, 0))
            return;
        std::vector<uint8_t> out(size_t(width) * size_t(height) * size_t(pixel));
        for (int y = 0; y < height; ++y) {
            const int sy = int((int64_t(y) * 2 + 1) * srcHeight / (int64_t(height) * 2));
            for (int x = 0; x < width; ++x) {
                const int sx = int((int64_t(x) * 2 + 1) * srcWidth / (int64_t(width) * 2));
                std::copy_n(in.data() + (size_t(sy) * size_t(srcWidth) + size_t(sx)) * size_t(pixel), pixel,
                            out.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(pixel));
            }
        }
        metal::TextureDescriptor desc;
        desc.pixelFormat = texture->pixelFormat();
        desc.width = width;
        desc.height = height;
        source = device->newTextureWithDescriptor(desc);
        if (source == nullptr)
            return;
        source->setLabel(texture->Name() + " scaled");
        source->replaceRegion(metal::Region{metal::Origin{}, metal::Size{width, height, 1}}, 0, out.data(),
                              width * pixel);
    }
    auto blit = state.commandBuffer->blitCommandEncoder();
    blit->copyFromTexture(source, 0, 0, metal::Origin{},
                          metal::Size{std::min(width, source->width()), std::min(height, source->height()), 1}, screen,
                          0, 0, metal::Origin{});
    blit->endEncoding();
}

} // namespace

void IosBlitToScreenMTL(const std::shared_ptr<metal::Texture>& texture, unsigned srcW, unsigned srcH, unsigned dstW,
                        unsigned dstH) {
    MetalFrameState& state = GetMetalFrameState();
    const std::shared_ptr<metal::Texture>& screen = state.backbufferColor.texture;
    if (!texture || !screen || !state.commandBuffer)
        return;
    EndRenderPassMetal();
    const int srcWidth = int(std::min(srcW, unsigned(texture->width())));
    const int srcHeight = int(std::min(srcH, unsigned(texture->height())));
    const int width = int(std::min(dstW, unsigned(screen->width())));
    const int height = int(std::min(dstH, unsigned(screen->height())));
    if (srcWidth <= 0 || srcHeight <= 0 || width <= 0 || height <= 0)
        return;
    // As on GL ES, the frame goes through the screen manager's lower-resolution blit texture: sized by the frame,
    // with the target attached to its texture ID while the copy reads it (and detached after, as the shell remakes
    // the target with its surface).
    ScreenManager* screenManager = GetScreenManager();
    LowerResBlitTexture* blit = screenManager != nullptr ? screenManager->GetLowerResBlitTexture() : nullptr;
    if (blit == nullptr || state.device == nullptr)
        return;
    blit->SetSize(int(srcW), int(srcH));
    const TextureID blitID = blit->GetTextureID();
    std::shared_ptr<metal::Texture> attached = texture;
    state.device->RegisterNativeTexture(blitID, reinterpret_cast<intptr_t>(&attached));
    CopyToScreenMTL(GetTextureEntryMetal(blitID), srcWidth, srcHeight, width, height, screen);
    state.device->UnregisterNativeTexture(blitID);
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
