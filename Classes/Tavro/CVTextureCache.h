#pragma once

#include <cstdint>
#include <memory>

#include "platform/ios/CoreVideo.h"

// Pixel buffers and the texture caches over them, for the selected rendering API: a GL ES cache is bound to the
// main display surface's context (every surface shares its objects), a Metal cache to the process's Metal device.
// Every object is the caller's; failures print their message and give null. Main thread.

ios::CVTextureCacheRef MakeCVTextureCache();
void FlushCVTextureCache(const ios::CVTextureCacheRef& cache);
// A texture over the image buffer; null for a null cache or image (silently) or when the cache refuses it.
ios::CVTextureRef MakeTextureFromCVTextureCache(const ios::CVTextureCacheRef& cache, const ios::CVPixelBufferRef& image,
                                               int width, int height);
// GL ES only (0 on Metal, after the failed check) and Metal only (null on GL ES, likewise).
unsigned GetGLTextureFromCVTextureCache(const ios::CVTextureRef& texture);
std::shared_ptr<metal::Texture> GetMetalTextureFromCVTextureCache(const ios::CVTextureRef& texture);
// The GL name as an integer value, or the Metal texture's address, by the selected API.
uintptr_t GetTextureFromCVTextureCache(const ios::CVTextureRef& texture);
// A renderable 32-bit BGRA buffer compatible with the selected API, backed by an IOSurface.
ios::CVPixelBufferRef MakeCVPixelBuffer(int width, int height);
// A new pixel buffer (stored through `pixelBuffer`) and its cache texture.
ios::CVTextureRef MakeCVTargetTexture(const ios::CVTextureCacheRef& cache, int width, int height,
                                      ios::CVPixelBufferRef* pixelBuffer);
bool IsCacheTextureFlipped(const ios::CVTextureRef& texture);
