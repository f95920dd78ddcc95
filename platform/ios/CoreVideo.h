#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace metal {
class Device;
class Texture;
} // namespace metal

namespace ios {

class GLContext;

// Pixel buffers and the texture caches that turn them into textures of a rendering device. On the phone a cache
// texture shares the pixel buffer's memory; this stand-in copies the buffer's pixels into the texture when the
// texture is made (no part of the system reads a buffer back after rendering into its texture). Main thread.

inline constexpr uint32_t kCVPixelFormatType_32BGRA = 0x42475241; // 'BGRA'
inline constexpr int kCVReturnSuccess = 0;
inline constexpr int kCVReturnInvalidArgument = -6661;
inline constexpr int kCVReturnInvalidPixelFormat = -6680;
inline constexpr int kCVReturnPixelBufferNotOpenGLCompatible = -6683;
inline constexpr int kCVReturnPixelBufferNotMetalCompatible = -6684;

// The attribute keys a pixel buffer is made with (values are texts: "1" for yes, numbers in decimal; the IOSurface
// properties are an empty dictionary, written "{}").
inline constexpr const char* kCVPixelBufferPixelFormatTypeKey = "PixelFormatType";
inline constexpr const char* kCVPixelBufferWidthKey = "Width";
inline constexpr const char* kCVPixelBufferHeightKey = "Height";
inline constexpr const char* kCVPixelBufferMetalCompatibilityKey = "MetalCompatibility";
inline constexpr const char* kCVPixelBufferOpenGLESCompatibilityKey = "OpenGLESCompatibility";
inline constexpr const char* kCVPixelBufferIOSurfacePropertiesKey = "IOSurfaceProperties";

using CVAttributes = std::map<std::string, std::string>;

// BGRA pixels, tightly packed, rows top-down unless `rowsBottomUp` (a camera that delivers them so).
struct CVPixelBuffer {
    int width = 0;
    int height = 0;
    uint32_t pixelFormat = 0;
    CVAttributes attributes;
    std::vector<uint8_t> bytes;
    bool rowsBottomUp = false;
    bool HasAttribute(const std::string& key) const { return attributes.count(key) != 0; }
};
using CVPixelBufferRef = std::shared_ptr<CVPixelBuffer>;

// Only 32-bit BGRA with positive sizes is made; otherwise an error status and no buffer.
int CVPixelBufferCreate(int width, int height, uint32_t pixelFormat, const CVAttributes& attributes,
                        CVPixelBufferRef* out);

// A cache bound to one GL ES context (its textures are made there) or to one Metal device.
struct CVTextureCache {
    GLContext* context = nullptr;
    metal::Device* device = nullptr;
    int flushes = 0;
};
using CVTextureCacheRef = std::shared_ptr<CVTextureCache>;

// A texture made by a cache from a pixel buffer; its GL name is deleted (in the cache's context) with it.
struct CVTexture {
    ~CVTexture();
    CVTextureCacheRef cache;
    CVPixelBufferRef buffer;
    unsigned glName = 0;
    std::shared_ptr<metal::Texture> metalTexture;
    bool flipped = false; // the buffer's rows run bottom-up
};
using CVTextureRef = std::shared_ptr<CVTexture>;

// Null context or device: kCVReturnInvalidArgument.
int CVOpenGLESTextureCacheCreate(GLContext* context, CVTextureCacheRef* out);
int CVMetalTextureCacheCreate(metal::Device* device, CVTextureCacheRef* out);
void CVTextureCacheFlush(const CVTextureCacheRef& cache);

// The GL form takes (target, internal format, width, height, format, type, plane) as the phone does; only
// GL_TEXTURE_2D, GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, plane 0 of a GL ES compatible BGRA buffer of that size is
// made. The Metal form takes the pixel format (80, BGRA8 unorm), size and plane, of a Metal compatible buffer.
int CVOpenGLESTextureCacheCreateTextureFromImage(const CVTextureCacheRef& cache, const CVPixelBufferRef& image,
                                                 unsigned target, int internalFormat, int width, int height,
                                                 unsigned format, unsigned type, int plane, CVTextureRef* out);
int CVMetalTextureCacheCreateTextureFromImage(const CVTextureCacheRef& cache, const CVPixelBufferRef& image,
                                              uint32_t pixelFormat, int width, int height, int plane,
                                              CVTextureRef* out);

} // namespace ios
