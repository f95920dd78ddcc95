#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/TextureFormats.h"

// PNG (libpng) and JPEG (libjpeg-turbo) decoding and encoding of image views. Decoders ask their target for a view
// of the decoded size and format and write the file's top row into the view's last row (textures keep rows
// bottom-up). Library errors are recovered per call and never end the process (libpng's default handler prints
// them as "libpng error: ..." on the error output first; its read warnings are dropped). Any thread; no shared state.

// Images larger than this on either side are refused before anything is allocated (the texture limit).
constexpr int kMaxDecodedImageSide = 10000;

// Where a decoder puts its pixels: asked once with the decoded size and format (RGB24 for JPEG, ARGB32 for PNG);
// a view without pixels (the texture refused the size) makes the decode fail.
class ImageDecodeTarget {
public:
    virtual ImageReference Prepare(int width, int height, int format) = 0;

protected:
    ~ImageDecodeTarget() = default;
};

// False for data that is not a complete-enough image of the kind, too large, or refused by the target. A JPEG cut
// short decodes as far as it goes (the rest as the library fills it); a PNG cut short fails.
bool DecodeJPEG(const uint8_t* data, size_t size, ImageDecodeTarget& target);
bool DecodePNG(const uint8_t* data, size_t size, ImageDecodeTarget& target);

struct jpeg_decompress_struct;
// Points a libjpeg decompressor at a block in memory (the source manager comes from the library's permanent pool,
// once per decompressor). When the block runs out the decompressor gets an end-of-image marker and a
// premature-end warning, so a truncated file ends where its data does.
void SetupJPEGMemorySource(jpeg_decompress_struct* info, const uint8_t* data, size_t size);

// Encoders append to `out`; rows are written from the view's last row to row 0. PNG: RGB24 and RGB565 views as RGB,
// others as RGBA, zlib level 1. JPEG: RGB at the quality (clamped to 1-100). False when the view has no pixels or
// the library fails or the array cannot grow (nothing is then appended).
bool ConvertImageToPNGBuffer(const ImageReference& image, DynamicArray<uint8_t>& out);
bool ConvertImageToJPGBuffer(const ImageReference& image, DynamicArray<uint8_t>& out, int quality);
bool ConvertImageToPNGFile(const ImageReference& image, const std::string& path);

// The version text of the linked libpng.
const char* GetPNGLibraryVersion();
