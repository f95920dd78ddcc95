// Render surfaces, render-target switches, read-back and grabs of the Metal device.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/utility/RowFlip.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/image/Blitter.h"

// Sets the surface to fresh values and makes no textures. The assignment releases any texture the
// surface still held, so it suits new surfaces or ones that are being reused.
void InitSurfaceMetal(MetalSurface& s, bool isColor, TextureID texture, uint32_t flags, int width, int height,
                      int samples, bool isHostSurface) {
    s = MetalSurface();
    s.colorSurface = isColor;
    s.width = width;
    s.height = height;
    s.isHostSurface = s.backBuffer = isHostSurface;
    // A placeholder stands for a target that is not backed by a texture: the other flags, the
    // sample count and the texture ID are dropped.
    if (flags & MetalSurface::kFlagNeverUsed) {
        s.samples = 1;
        s.flags = MetalSurface::kFlagNeverUsed;
        return;
    }
    s.flags = flags;
    // Limits the count to 1 to 4: a request for 8 becomes 4 and 0 becomes 1.
    s.samples = std::clamp(samples, 1, 4);
    s.textureID = texture;
}

// The caller owns the returned object. With isHostSurface set, DestroyRenderSurface will not free
// it.
MetalSurface* CreateHostSurfaceMetal(bool isColor, int width, int height, bool isHostSurface) {
    auto* surface = new MetalSurface();
    InitSurfaceMetal(*surface, isColor, TextureID(), MetalSurface::kFlagNeverUsed, width, height, 1, isHostSurface);
    return surface;
}

// With a surface, the texture is registered under that surface's ID, and no ID is made if it has
// none. Without a surface, a texture gets a fresh ID. No device or no usable ID gives an invalid
// one; a null texture registers nothing.
TextureID BindHostTextureMetal(MetalSurface* surface, std::shared_ptr<metal::Texture> texture) {
    GfxDeviceMetal* device = GetMetalFrameState().device;
    if (device == nullptr)
        return TextureID();
    TextureID id = surface != nullptr ? surface->textureID : TextureID();
    if (!id.IsValid() && surface == nullptr && texture)
        id = device->CreateTextureID();
    if (id.IsValid() && texture)
        RegisterTextureMetal(id, std::move(texture), 0);
    return id;
}

namespace {

// Counts halvings of the longer side down to 1: 1024 by 512 gives 11 levels, 5 by 3 gives 3 (5, 2,
// 1) and 1 by 1 gives 1.
int FullMipChain(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size >>= 1)
        ++levels;
    return levels;
}

metal::TextureDescriptor SurfaceTextureDescriptor(const MetalSurface& s, int dimension, uint32_t pixelFormat) {
    metal::TextureDescriptor desc;
    // A cube is chosen before the sample count is looked at; the multisample type applies only to
    // flat textures with two or more samples.
    desc.textureType = dimension == kTexDimCUBE ? metal::kTextureTypeCube
                       : s.samples < 2          ? metal::kTextureType2D
                                                : metal::kTextureType2DMultisample;
    desc.width = s.width;
    desc.height = s.height;
    desc.pixelFormat = pixelFormat;
    desc.mipmapLevelCount = (s.flags & MetalSurface::kFlagMipMaps) ? FullMipChain(s.width, s.height) : 1;
    desc.sampleCount = std::min(s.samples, 4);
    return desc;
}

// Ends the open pass and the command buffer, waits for the GPU and reads a rectangle of the surface (origin at the
// bottom left, as the engine gives it). Rows come back top row first.
bool ReadbackActiveTarget(std::vector<uint8_t>& pixels, int& format, int& rowBytes, MetalSurface* surface, int x, int y,
                          int width, int height) {
    MetalFrameState& s = GetMetalFrameState();
    // The pass is about to be cut in two. The second half must load what the first one drew, so a
    // pending discard hint has to go.
    for (MetalSurface* hinted : {s.targets.depth, s.targets.color[0]})
        if (hinted != nullptr)
            hinted->loadHint = hinted->storeHint = 0;
    if (s.encoder) {
        s.encoder->endEncoding();
        s.encoder.reset();
    }
    MetalSurface* first = s.targets.color[0];
    // The same mipmap step as in EndRenderPassMetal, repeated because this path closes the encoder
    // itself.
    if (first != nullptr && first->texture && (first->flags & MetalSurface::kFlagAutoMips) &&
        (first->flags & MetalSurface::kFlagMipMaps) && s.commandBuffer) {
        auto blit = s.commandBuffer->blitCommandEncoder();
        blit->generateMipmapsForTexture(first->texture);
        blit->endEncoding();
    }
    // getBytes reads the texture's memory from the CPU, so the GPU work that fills it has to be
    // finished. A committed buffer cannot be reused, hence the reset. From here on there is no
    // command buffer, and the callers have to make a new one even if the read fails.
    if (s.commandBuffer) {
        s.commandBuffer->commit();
        s.commandBuffer->waitUntilCompleted();
        s.commandBuffer.reset();
    }
    if (surface == nullptr)
        return false;
    // For multisampled colour, extraTexture holds the resolved single-sample image, which is the
    // one that can be read. On a depth surface it would be the stencil, so callers pass colour
    // surfaces.
    const std::shared_ptr<metal::Texture>& source = surface->extraTexture ? surface->extraTexture : surface->texture;
    if (!source || width <= 0 || height <= 0)
        return false;
    format = GetReadbackFormatMetal(source->pixelFormat());
    rowBytes = GetRowBytes(width, format);
    pixels.assign(size_t(rowBytes) * size_t(height), 0);
    return source->getBytes(pixels.data(), rowBytes,
                            metal::Region{{x, surface->height - y - height, 0}, {width, height, 1}}, 0);
}

// Has to follow ReadbackActiveTarget whether it succeeded or not. The targets stay as they were,
// and the next draw or clear opens a new pass on them; the device forgets its bindings because the
// new encoder has none.
void RestartAfterReadback(GfxDeviceMetal& device) {
    MetalFrameState& s = GetMetalFrameState();
    if (s.commandQueue)
        s.commandBuffer = s.commandQueue->commandBuffer();
    s.passState = kPassTargetsSet;
    device.InvalidateState();
}

} // namespace

// A placeholder still yields a valid handle, just without textures, and the pass setup skips it.
// The caller releases the surface through DestroyRenderSurface.
RenderSurfaceHandle GfxDeviceMetal::CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int,
                                                             int dimension, int format, uint32_t createFlags) {
    auto* s = new MetalSurface();
    InitSurfaceMetal(*s, true, texture, createFlags, width, height, samples, false);
    s->dimension = dimension;
    if (!s->IsPlaceholder()) {
        const uint32_t pixelFormat = GetRenderTextureMetalFormat(format, (createFlags & MetalSurface::kFlagSRGB) != 0);
        metal::TextureDescriptor desc = SurfaceTextureDescriptor(*s, dimension, pixelFormat);
        s->texture = m_MetalDevice.newTextureWithDescriptor(desc);
        // Lets the engine's texture ID lead to this texture, so the surface can be sampled after
        // it was rendered to.
        if (s->textureID.IsValid() && s->texture)
            RegisterTextureMetal(s->textureID, s->texture, 0);
        // A multisampled surface needs a second, single-sample texture of the same size and format
        // for BeginRenderPassMetal to resolve into. It reuses the descriptor, so only the sample
        // count and the type change.
        if (s->samples > 1) {
            desc.sampleCount = 1;
            desc.textureType = metal::kTextureType2D;
            s->extraTexture = m_MetalDevice.newTextureWithDescriptor(desc);
        }
    }
    return RenderSurfaceHandle(s);
}

// Depth is kept as 32-bit float whichever non-zero format is asked for; the format only decides
// whether a stencil texture is added.
RenderSurfaceHandle GfxDeviceMetal::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                             int dimension, int depthFormat, uint32_t createFlags) {
    auto* s = new MetalSurface();
    InitSurfaceMetal(*s, false, texture, createFlags, width, height, samples, false);
    s->dimension = dimension;
    // Depth format none makes no texture here (what the API would give for pixel format 0 is not relied upon).
    if (!s->IsPlaceholder() && depthFormat != 0) {
        metal::TextureDescriptor desc = SurfaceTextureDescriptor(*s, dimension, metal::kPixelFormatDepth32Float);
        s->texture = m_MetalDevice.newTextureWithDescriptor(desc);
        if (s->textureID.IsValid() && s->texture)
            RegisterTextureMetal(s->textureID, s->texture, 0);
        // Stencil lives in a texture of its own with the same size and sample count, stored in
        // extraTexture, where the pass setup and the pipeline key look for it.
        if (depthFormat == 2) {
            desc.pixelFormat = metal::kPixelFormatStencil8;
            s->extraTexture = m_MetalDevice.newTextureWithDescriptor(desc);
        }
    }
    return RenderSurfaceHandle(s);
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceHandle& handle) {
    if (!handle.IsValid())
        return;
    auto* s = static_cast<MetalSurface*>(handle.object);
    // Host surfaces belong to the host, and the back-buffer ones are members of the frame state
    // rather than heap objects, so deleting them would be an error. The handle is left unchanged.
    if (s->isHostSurface)
        return;
    // A surface that is still a target stops being one: later passes must not reach freed memory.
    MetalFrameState& fs = GetMetalFrameState();
    bool active = fs.targets.depth == s;
    for (MetalSurface* c : fs.targets.color)
        active = active || c == s;
    // Switching to the back buffer also ends a pass still drawing into this surface, so it has to
    // come before the texture and the surface are deleted.
    if (active) {
        RenderSurfaceHandle color(&fs.backbufferColor);
        SetRenderTargets(1, &color, RenderSurfaceHandle(&fs.backbufferDepth), 0, 0);
    }
    if (s->textureID.IsValid()) {
        DeleteTexture(s->textureID);
        UnregisterNativeTexture(s->textureID);
    }
    delete s;
    handle = RenderSurfaceHandle();
}

// Builds the target set from the handles and passes it on only if it differs. Out-of-range input
// is clamped: five colours become four, a negative mip becomes 0 and the face stays within 0 to 5.
void GfxDeviceMetal::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      int mipLevel, int face) {
    MetalTargets t;
    t.colorCount = std::clamp(count, 0, 4);
    for (int i = 0; i < t.colorCount; ++i)
        t.color[i] = colors != nullptr ? static_cast<MetalSurface*>(colors[i].object) : nullptr;
    t.depth = static_cast<MetalSurface*>(depth.object);
    t.mipLevel = std::max(0, mipLevel);
    t.face = std::clamp(face, 0, 5);
    MetalFrameState& s = GetMetalFrameState();
    // Setting the same targets again keeps the open pass and its bindings. Reopening it would cost
    // a store and a load of each attachment.
    if (t == s.targets)
        return;
    m_Stats->GetWritableCounters().stateChanges[GfxDeviceStats::kRenderTargetChanges]++;
    InvalidateState();
    SetRenderTargetsMetal(t);
    // SetRenderTargetsMetal has reset both rectangles to the full target, so the device's own
    // copies have to follow.
    std::copy(s.viewport, s.viewport + 4, m_Viewport);
    std::copy(s.scissor, s.scissor + 4, m_Scissor);
}

// No pixels are copied here. The resolve was done by the store action at the end of the source's
// pass, and the destination simply takes over that texture.
void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    if (!source.IsValid() || !destination.IsValid())
        return;
    auto* src = static_cast<MetalSurface*>(source.object);
    auto* dst = static_cast<MetalSurface*>(destination.object);
    if (!src->extraTexture)
        return;
    // Both surfaces now share one texture, so later rendering into the source shows through the
    // destination as well. The destination's earlier texture is let go.
    dst->texture = src->extraTexture;
    if (dst->textureID.IsValid())
        RegisterTextureMetal(dst->textureID, dst->texture, 0);
}

// An empty slot gives a handle with a null object, as an index outside 0 to 3 does, so callers
// test IsValid.
RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderColorSurface(int index) {
    if (index < 0 || index >= 4)
        return RenderSurfaceHandle();
    return RenderSurfaceHandle(GetMetalFrameState().targets.color[index]);
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderDepthSurface() {
    return RenderSurfaceHandle(GetMetalFrameState().targets.depth);
}

bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    // Refused before anything is touched. Past this point the command buffer gets committed, so
    // the function has to reach RestartAfterReadback.
    if (rgba32 == nullptr || width <= 0 || height <= 0)
        return false;
    MetalFrameState& s = GetMetalFrameState();
    std::vector<uint8_t> pixels;
    int format = 0, rowBytes = 0;
    const bool ok = ReadbackActiveTarget(pixels, format, rowBytes, &s.backbufferColor, left, bottom, width, height);
    if (ok) {
        // The read-back delivers the top row first, while the engine's images start at the bottom,
        // so the rows are reversed before conversion.
        FlipRowsInPlace(pixels.data(), rowBytes, size_t(rowBytes), height);
        ImageReference src(width, height, rowBytes, format, pixels.data());
        // rgba32 is written in tightly packed rows and has to hold width * height * 4 bytes.
        ImageReference dst(width, height, width * 4, kTexFormatRGBA32, rgba32);
        if (IsPixelAddressableFormat(format))
            dst.BlitImage(src, kBlitCopy);
        else
            ErrorString("Metal: screenshot pixels could not be converted");
    }
    RestartAfterReadback(*this);
    return ok;
}

bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY) {
    // A rectangle that does not fit the image is refused rather than written past it.
    if (image.data == nullptr || width <= 0 || height <= 0 || destX < 0 || destY < 0 || destX + width > image.width ||
        destY + height > image.height || image.rowBytes < GetRowBytes(image.width, image.format))
        return false;
    // Reads the first colour target, where CaptureScreenshot reads the back buffer whatever is
    // bound. With no target bound the read fails, but the frame's work has been committed by then,
    // so the restart below runs anyway.
    MetalFrameState& s = GetMetalFrameState();
    std::vector<uint8_t> pixels;
    int format = 0, rowBytes = 0;
    const bool ok = ReadbackActiveTarget(pixels, format, rowBytes, s.targets.color[0], left, bottom, width, height);
    if (ok) {
        FlipRowsInPlace(pixels.data(), rowBytes, size_t(rowBytes), height);
        ImageReference src(width, height, rowBytes, format, pixels.data());
        // The destination starts destY rows down and destX pixels in, and keeps the image's full
        // row stride, so pixels beside the rectangle stay untouched. The 64-bit product keeps
        // large images from overflowing int.
        ImageReference dst(width, height, image.rowBytes, image.format, image.data + int64_t(destY) * image.rowBytes + GetRowBytes(destX, image.format));
        if (IsPixelAddressableFormat(format) && IsPixelAddressableFormat(image.format))
            dst.BlitImage(src, kBlitCopy);
        else
            ErrorString("Metal: read-back pixels could not be converted");
    }
    RestartAfterReadback(*this);
    return ok;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                                           int height) {
    MetalFrameState& s = GetMetalFrameState();
    // Works only while a pass is open, as the grab takes what that pass has drawn so far.
    if (!s.encoder || !color.IsValid())
        return;
    auto* target = static_cast<MetalSurface*>(color.object);
    MetalSurface* sourceSurface = s.targets.color[0];
    if (sourceSurface == nullptr || !target->texture)
        return;
    const std::shared_ptr<metal::Texture>& source =
        sourceSurface->extraTexture ? sourceSurface->extraTexture : sourceSurface->texture;
    if (!source)
        return;
    // The copy never reaches past either texture: the rectangle is refused when it does not fit.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > source->width() || y + height > source->height() ||
        width > target->texture->width() || height > target->texture->height()) {
        ErrorString("Metal: grab rectangle does not fit its textures");
        return;
    }
    // Equal formats can be copied on the GPU within the same command buffer, without waiting.
    // Other pairs need the slower route through the CPU in the branch below.
    if (source->pixelFormat() == target->texture->pixelFormat()) {
        // The interrupted pass will be reopened on the same targets, and a leftover discard hint
        // would lose what was drawn before the grab.
        for (MetalSurface* hinted : {s.targets.depth, s.targets.color[0]})
            if (hinted != nullptr)
                hinted->loadHint = hinted->storeHint = 0;
        // Closing the encoder carries out the multisample resolve, so extraTexture is up to date
        // when the blit reads it. Metal also allows only one open encoder per command buffer.
        s.encoder->endEncoding();
        s.encoder.reset();
        auto blit = s.commandBuffer->blitCommandEncoder();
        blit->copyFromTexture(source, 0, 0, metal::Origin{x, y, 0}, metal::Size{width, height, 1}, target->texture, 0,
                              0, metal::Origin{0, 0, 0});
        blit->endEncoding();
    } else {
        std::vector<uint8_t> pixels;
        int format = 0, rowBytes = 0;
        if (ReadbackActiveTarget(pixels, format, rowBytes, sourceSurface, x, y, width, height)) {
            // Converted on the CPU into the destination's own format (half floats or 8-bit channels); other
            // destination formats are refused rather than filled with bytes of the wrong layout.
            std::vector<uint8_t> rgba(size_t(width) * height * 4);
            ImageReference src(width, height, rowBytes, format, pixels.data());
            // RGBA with 8 bits per channel is the common middle format; both destination layouts
            // below are made from it. The rows are not reversed here, because replaceRegion
            // expects the top row first, just as they were read.
            ImageReference mid(width, height, width * 4, kTexFormatRGBA32, rgba.data());
            mid.BlitImage(src, kBlitCopy);
            const uint32_t dstFormat = target->texture->pixelFormat();
            const metal::Region region{{0, 0, 0}, {width, height, 1}};
            if (dstFormat == metal::kPixelFormatRGBA16Float) {
                std::vector<float> unit(rgba.size());
                for (size_t i = 0; i < unit.size(); ++i)
                    unit[i] = rgba[i] / 255.0f;
                std::vector<uint16_t> half(unit.size());
                FloatToHalf(unit.data(), half.data(), int(half.size()));
                // Four half floats make 8 bytes per pixel, hence the row length of width * 8.
                target->texture->replaceRegion(region, 0, 0, half.data(), width * 8, width * 8 * height);
            } else if (metal::PixelFormatBytes(dstFormat) == 4 &&
                       (dstFormat == 70 || dstFormat == 71 || dstFormat == 80 || dstFormat == 81)) {
                // These two destination formats store the first and third channels the other way
                // round: bytes 10, 20, 30, 255 become 30, 20, 10, 255. For 70 and 71 the bytes go
                // in as they are.
                if (dstFormat == 80 || dstFormat == 81)
                    for (size_t i = 0; i < rgba.size(); i += 4)
                        std::swap(rgba[i], rgba[i + 2]);
                target->texture->replaceRegion(region, 0, 0, rgba.data(), width * 4, width * 4 * height);
            } else {
                ErrorString("Metal: grab into this render-texture format is not supported");
            }
        }
        // The read-back has committed and dropped the command buffer, even when it failed, so a
        // new one is made outside the success branch.
        if (s.commandQueue)
            s.commandBuffer = s.commandQueue->commandBuffer();
    }
    // Both routes closed the encoder. The next draw or clear reopens a pass on the same targets,
    // and the bindings are forgotten because the new encoder starts empty.
    s.passState = kPassTargetsSet;
    InvalidateState();
}
