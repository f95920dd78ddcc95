/*
 * Provides pixel buffers held in ordinary memory and turns them into GL ES or Metal textures
 * through a cache object. A cache is bound to one GL context or one Metal device when created, and
 * each texture keeps references to its cache and source buffer. Creating a texture uploads the
 * pixels as they are at that moment, so later writes to the buffer need a new texture. Creation
 * calls clear their output first and return a status code, leaving null on failure.
 */
#include "platform/ios/CoreVideo.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "platform/ios/GLContext.h"
#include "platform/metal/MetalStandIn.h"

namespace ios {

namespace {

// Makes `context` current for the scope and restores the previous one.
class ContextScope {
public:
    // Switches only when the context differs, so nesting scopes on the same context costs no extra
    // switch.
    explicit ContextScope(GLContext* context) : m_Previous(GLContext::Current()) {
        if (context != m_Previous)
            GLContext::SetCurrent(context);
    }
    // Compares with the context current now, not the one set at entry, so the earlier one returns
    // even if the code in between switched again.
    ~ContextScope() {
        if (GLContext::Current() != m_Previous)
            GLContext::SetCurrent(m_Previous);
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    // Not owned; the earlier context has to outlive the scope.
    GLContext* m_Previous;
};

// The buffer's BGRA rows as RGBA, which every GL ES implementation takes.
std::vector<uint8_t> AsRGBA(const CVPixelBuffer& buffer) {
    // Works on a copy, so the buffer itself stays BGRA. Bytes 10 20 30 255 become 30 20 10 255;
    // green and alpha keep their places.
    std::vector<uint8_t> rgba(buffer.bytes);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        std::swap(rgba[i], rgba[i + 2]);
    return rgba;
}

} // namespace

// Only 32-bit BGRA is supported. The size is checked before the format, so a call wrong in both
// reports the invalid argument. The pixels start zeroed, in rows of width * 4 bytes without
// padding.
int CVPixelBufferCreate(int width, int height, uint32_t pixelFormat, const CVAttributes& attributes,
                        CVPixelBufferRef* out) {
    *out = nullptr;
    if (width <= 0 || height <= 0)
        return kCVReturnInvalidArgument;
    if (pixelFormat != kCVPixelFormatType_32BGRA)
        return kCVReturnInvalidPixelFormat;
    auto buffer = std::make_shared<CVPixelBuffer>();
    buffer->width = width;
    buffer->height = height;
    buffer->pixelFormat = pixelFormat;
    buffer->attributes = attributes;
    buffer->bytes.assign(size_t(width) * size_t(height) * 4, 0);
    *out = std::move(buffer);
    return kCVReturnSuccess;
}

// A GL name has meaning only in its context (or its share group), so the cache's context is made
// current for the delete. The cache holds a plain pointer, which means the context must outlive
// the textures made from it.
CVTexture::~CVTexture() {
    if (glName != 0 && cache != nullptr && cache->context != nullptr) {
        ContextScope scope(cache->context);
        glDeleteTextures(1, &glName);
    }
}

int CVOpenGLESTextureCacheCreate(GLContext* context, CVTextureCacheRef* out) {
    *out = nullptr;
    if (context == nullptr)
        return kCVReturnInvalidArgument;
    *out = std::make_shared<CVTextureCache>();
    (*out)->context = context;
    return kCVReturnSuccess;
}

int CVMetalTextureCacheCreate(metal::Device* device, CVTextureCacheRef* out) {
    *out = nullptr;
    if (device == nullptr)
        return kCVReturnInvalidArgument;
    *out = std::make_shared<CVTextureCache>();
    (*out)->device = device;
    return kCVReturnSuccess;
}

// Only counts the call: no texture is released here, as textures live by their references.
void CVTextureCacheFlush(const CVTextureCacheRef& cache) {
    if (cache != nullptr)
        ++cache->flushes;
}

int CVOpenGLESTextureCacheCreateTextureFromImage(const CVTextureCacheRef& cache, const CVPixelBufferRef& image,
                                                 unsigned target, int internalFormat, int width, int height,
                                                 unsigned format, unsigned type, int plane, CVTextureRef* out) {
    *out = nullptr;
    // The size must match the image exactly; scaling and cropping are not offered. Callers ask for
    // BGRA here although the upload below is RGBA.
    if (cache == nullptr || cache->context == nullptr || image == nullptr || target != GL_TEXTURE_2D ||
        internalFormat != GL_RGBA || format != GL_BGRA_EXT || type != GL_UNSIGNED_BYTE || plane != 0 ||
        width != image->width || height != image->height)
        return kCVReturnInvalidArgument;
    // Compatibility has to be requested when the buffer is created; the key's presence counts,
    // whatever its value.
    if (image->attributes.count(kCVPixelBufferOpenGLESCompatibilityKey) == 0)
        return kCVReturnPixelBufferNotOpenGLCompatible;
    ContextScope scope(cache->context);
    auto texture = std::make_shared<CVTexture>();
    // Set before the name is generated, because the destructor needs the cache to delete that
    // name.
    texture->cache = cache;
    texture->buffer = image;
    texture->flipped = image->rowsBottomUp;
    glGenTextures(1, &texture->glName);
    glBindTexture(GL_TEXTURE_2D, texture->glName);
    const std::vector<uint8_t> rgba = AsRGBA(*image);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Leaves the context's 2D binding at 0 rather than at what was bound before, so a caller using
    // this context must bind its own texture again.
    glBindTexture(GL_TEXTURE_2D, 0);
    *out = std::move(texture);
    return kCVReturnSuccess;
}

int CVMetalTextureCacheCreateTextureFromImage(const CVTextureCacheRef& cache, const CVPixelBufferRef& image,
                                              uint32_t pixelFormat, int width, int height, int plane,
                                              CVTextureRef* out) {
    *out = nullptr;
    if (cache == nullptr || cache->device == nullptr || image == nullptr ||
        pixelFormat != metal::kPixelFormatBGRA8Unorm || plane != 0 || width != image->width ||
        height != image->height)
        return kCVReturnInvalidArgument;
    // As on the GL path, only the key's presence is tested.
    if (image->attributes.count(kCVPixelBufferMetalCompatibilityKey) == 0)
        return kCVReturnPixelBufferNotMetalCompatible;
    metal::TextureDescriptor desc;
    desc.pixelFormat = pixelFormat;
    desc.width = width;
    desc.height = height;
    auto texture = std::make_shared<CVTexture>();
    texture->cache = cache;
    texture->buffer = image;
    texture->flipped = image->rowsBottomUp;
    texture->metalTexture = cache->device->newTextureWithDescriptor(desc);
    if (texture->metalTexture == nullptr)
        return kCVReturnInvalidArgument;
    // The rows go up in BGRA order as stored, since the texture has that same format. The stride
    // is width * 4 because the buffer has no padding.
    texture->metalTexture->replaceRegion(metal::Region{metal::Origin{0, 0, 0}, metal::Size{width, height, 1}}, 0, image->bytes.data(), width * 4);
    *out = std::move(texture);
    return kCVReturnSuccess;
}

} // namespace ios
