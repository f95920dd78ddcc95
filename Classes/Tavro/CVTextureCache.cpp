/*
 * Makes pixel buffers and the textures laid over them, taking the GL ES or the Metal route by the
 * rendering API selected at the time of each call. A cache comes first; a pixel buffer from
 * MakeCVPixelBuffer and that cache together give a texture, whose handle
 * GetTextureFromCVTextureCache then hands out as a plain integer. Nothing is stored here: the
 * caller keeps cache, buffer and texture alive for as long as it uses the handle.
 */
#include "Classes/Tavro/CVTextureCache.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>

#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/TavroAppController.h"
#include "engine/core/log/Log.h"
#include "platform/metal/MetalStandIn.h"

namespace {

// Asked anew in each call, so a cache and its textures must be used under the same API they were
// made for.
bool MetalSelected() {
    return TavroSelectedRenderingAPI() == apiMetal;
}

} // namespace

ios::CVTextureCacheRef MakeCVTextureCache() {
    ios::CVTextureCacheRef cache;
    const int status = MetalSelected() ? ios::CVMetalTextureCacheCreate(TavroMetalDevice(), &cache)
                                       : ios::CVOpenGLESTextureCacheCreate(TavroMainDisplayGLContext(), &cache);
    // A null cache is an answer callers plan for: the video sampler then uploads its frames into
    // plain GL textures.
    if (status != ios::kCVReturnSuccess) {
        PrintfConsole("Error at CVOpenGLESTextureCacheCreate: %d\n", status);
        return nullptr;
    }
    return cache;
}

// A flush recycles only what nobody holds any more, so the sampler drops its previous texture
// before calling this.
void FlushCVTextureCache(const ios::CVTextureCacheRef& cache) {
    ios::CVTextureCacheFlush(cache);
}

ios::CVTextureRef MakeTextureFromCVTextureCache(const ios::CVTextureCacheRef& cache, const ios::CVPixelBufferRef& image,
                                               int width, int height) {
    if (cache == nullptr || image == nullptr)
        return nullptr;
    ios::CVTextureRef texture;
    // Both branches describe the same bytes, the 32-bit BGRA that MakeCVPixelBuffer lays out.
    // Metal names that in one format; GL ES wants RGBA as the internal format and BGRA as the
    // source order. The 0 is the plane index, as the buffer has a single plane.
    const int status =
        MetalSelected()
            ? ios::CVMetalTextureCacheCreateTextureFromImage(cache, image, metal::kPixelFormatBGRA8Unorm, width, height,
                                                             0, &texture)
            : ios::CVOpenGLESTextureCacheCreateTextureFromImage(cache, image, GL_TEXTURE_2D, GL_RGBA, width, height,
                                                                GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0, &texture);
    if (status != ios::kCVReturnSuccess) {
        PrintfConsole("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", status);
        return nullptr;
    }
    return texture;
}

unsigned GetGLTextureFromCVTextureCache(const ios::CVTextureRef& texture) {
    if (MetalSelected()) {
        ErrorString("TavroSelectedRenderingAPI() != apiMetal");
        return 0;
    }
    return texture != nullptr ? texture->glName : 0;
}

std::shared_ptr<metal::Texture> GetMetalTextureFromCVTextureCache(const ios::CVTextureRef& texture) {
    if (!MetalSelected()) {
        ErrorString("TavroSelectedRenderingAPI() == apiMetal");
        return nullptr;
    }
    return texture != nullptr ? texture->metalTexture : nullptr;
}

uintptr_t GetTextureFromCVTextureCache(const ios::CVTextureRef& texture) {
    // The integer holds no reference: the Metal address stays good only while the texture object,
    // which owns the Metal texture, is kept.
    if (MetalSelected())
        return reinterpret_cast<uintptr_t>(GetMetalTextureFromCVTextureCache(texture).get());
    return GetGLTextureFromCVTextureCache(texture);
}

ios::CVPixelBufferRef MakeCVPixelBuffer(int width, int height) {
    const ios::CVAttributes attributes = {
        {ios::kCVPixelBufferPixelFormatTypeKey, std::to_string(ios::kCVPixelFormatType_32BGRA)},
        {ios::kCVPixelBufferWidthKey, std::to_string(width)},
        {ios::kCVPixelBufferHeightKey, std::to_string(height)},
        {MetalSelected() ? ios::kCVPixelBufferMetalCompatibilityKey : ios::kCVPixelBufferOpenGLESCompatibilityKey, "1"},
        {ios::kCVPixelBufferIOSurfacePropertiesKey, "{}"},
    };
    ios::CVPixelBufferRef buffer;
    if (ios::CVPixelBufferCreate(width, height, ios::kCVPixelFormatType_32BGRA, attributes, &buffer) !=
        ios::kCVReturnSuccess)
        return nullptr;
    return buffer;
}

ios::CVTextureRef MakeCVTargetTexture(const ios::CVTextureCacheRef& cache, int width, int height,
                                      ios::CVPixelBufferRef* pixelBuffer) {
    *pixelBuffer = MakeCVPixelBuffer(width, height);
    // A failed buffer needs no check here, since a null image gives a null texture; the caller
    // then finds both null.
    return MakeTextureFromCVTextureCache(cache, *pixelBuffer, width, height);
}

bool IsCacheTextureFlipped(const ios::CVTextureRef& texture) {
    return texture != nullptr && texture->flipped;
}
