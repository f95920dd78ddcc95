#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/gfx/TextureFormats.h"

// Single pixels, bilinear samples and rectangles of an image's CPU copy, for the formats script code can address.
// `wrapMode` 0 repeats coordinates, any other value clamps them. Raw-pointer reads use row bytes = width x bytes per
// pixel. Failures are logged; failed reads give opaque white. Any thread.

void SetImagePixel(const ImageReference& image, int x, int y, int wrapMode, const ColorRGBAf& color);
ColorRGBA32 GetImagePixel32(const uint8_t* pixels, int width, int height, int format, int wrapMode, int x, int y);
ColorRGBAf GetImagePixelBilinear(const uint8_t* pixels, int width, int height, int format, int wrapMode, float u,
                                 float v);
// Writes w x h colours row by row; false (logged) for empty or out-of-bounds rectangles and other formats.
bool GetImagePixels(const uint8_t* pixels, int width, int height, int format, int x, int y, int w, int h,
                    ColorRGBAf* destination);

// Decodes a compressed image (DXT through the device's decoder; ETC2, EAC and PVRTC here) into RGBA32 pixels at
// `destination`, which holds destWidth x destHeight pixels (rows of destWidth). `sourceBytes` is checked against the
// image's size first. False for formats without a decoder and for data that does not hold the image.
bool DecompressTextureImage(int format, int width, int height, const uint8_t* source, int64_t sourceBytes,
                            int destWidth, int destHeight, uint8_t* destination);
