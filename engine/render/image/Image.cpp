/*
 * Manages owned pixel blocks and does the size, mipmap and padding arithmetic for textures. An
 * Image owns its block and hands out non-owning views through GetReference; conversion and scaling
 * go through BlitImage on such views. CreateMipMap builds temporary views over one packed buffer
 * in the same way. The functions for compressed images move whole 4 x 4 blocks and never look at
 * single pixels. Outside Image there is no state, and callers provide buffers of the right size.
 */
#include "engine/render/image/Image.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "engine/core/memory/Allocation.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/render/texture/TextureFormatInfo.h"

ImageReference MakeImageReference(int width, int height, int rowBytes, int format, void* pixels) {
    return ImageReference(width, height, rowBytes, format, pixels);
}

// Must use the same memory label as the allocation in SetImage.
void Image::PixelsDeleter::operator()(uint8_t* pixels) const {
    TAVRO_FREE(kMemTexture, pixels);
}

Image::Image(int width, int height, int format) {
    SetImage(width, height, format, true);
}

void Image::SetImage(int width, int height, int format, bool exactSize) {
    // What the old fields need, not what was last allocated: a block kept for a smaller image counts as that size.
    // Without a block nothing is kept, so an image never stays without pixels for a size that needs them.
    const int64_t oldCapacity =
        m_Pixels ? int64_t(m_Height) * m_RowBytes + GetBytesPerPixel(m_Format) : -1;
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = width * GetBytesPerPixel(format);
    const int64_t need = int64_t(height) * m_RowBytes + GetBytesPerPixel(format);
    // The fields are already updated here, so only the block is kept. A 4 x 4 image with 4 bytes
    // per pixel needs 64 + 4 = 68 bytes, the same as 8 x 2, so even exactSize reuses the block
    // between those two.
    if (oldCapacity >= 0 && (exactSize ? oldCapacity == need : oldCapacity >= need))
        return;
    // Frees the old block before asking for the new one, so the two are not held together, and
    // leaves no block when the condition below fails.
    m_Pixels.reset();
    if (IsPixelAddressableFormat(format) && width > 0 && height > 0)
        m_Pixels.reset(static_cast<uint8_t*>(
            TAVRO_MALLOC(kMemTexture, size_t(int64_t(height) * m_RowBytes) + size_t(GetMaxBytesPerPixel()))));
}

// Converts into a separate image first, because source may point into this image's own pixels. The
// swap then hands the old block to fresh, which frees it on return; views taken of this image
// before the call must not be used afterwards.
void Image::ReformatImage(const ImageReference& source, int width, int height, int format, int blitMode) {
    Image fresh(width, height, format);
    fresh.GetReference().BlitImage(source, blitMode);
    std::swap(m_Pixels, fresh.m_Pixels);
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = fresh.m_RowBytes;
}

void Image::ReformatImage(int width, int height, int format, int blitMode) {
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    ReformatImage(GetReference(), width, height, format, blitMode);
}

// The view does not own the pixels. It is valid only until the block is replaced or the image is
// destroyed.
ImageReference Image::GetReference() const {
    return MakeImageReference(m_Width, m_Height, m_RowBytes, m_Format, m_Pixels.get());
}

int CalculateMipMapCount3D(int width, int height, int depth) {
    // The 0 in the list turns negative sizes into 0 before the cast, which would otherwise make
    // them huge.
    const uint32_t largest = uint32_t(std::max({width, height, depth, 0}));
    // Counts the bits of the largest side: 256 gives 9 levels, and 5 gives 3, for sizes 5, 2 and
    // 1.
    return largest == 0 ? 0 : 32 - std::countl_zero(largest);
}

int64_t CalculateMipLevelsSize(int width, int height, int format, int levels) {
    if (width <= 0 || height <= 0 || levels <= 0)
        return 0;
    int64_t total = 0;
    for (int i = 0; i < levels; ++i) {
        // Shifting an int by 32 or more is undefined, so the shift stops at 31. Levels past the
        // end of the chain count as 1 x 1: 8 x 2 with 5 levels sums 8 x 2, 4 x 1, 2 x 1, 1 x 1 and
        // 1 x 1.
        const int s = std::min(i, 31);
        total += CalculateImageSize(std::max(width >> s, 1), std::max(height >> s, 1), format);
    }
    return total;
}

int64_t CalculateMipMapChainSize(int width, int height, int format) {
    // Depth is taken as 1, so the result covers a single 2D chain and not a volume.
    return CalculateMipLevelsSize(width, height, format, CalculateMipMapCount3D(width, height, 1));
}

int64_t CalculateUploadImageSize(int width, int height, int format) {
    // Formats 3 and 8 are counted at the size of format 5; all others at their own size.
    return CalculateImageSize(width, height, format == 3 || format == 8 ? 5 : format);
}

// Each level is made from the one before it, not from level 0, and follows it without a gap. The
// buffer must already have room for the whole chain: for 4 x 4 pixels of 4 bytes, level 1 starts
// at byte 64 and level 2 at byte 80.
void CreateMipMap(uint8_t* pixels, int width, int height, int depth, int format) {
    const int b = GetBytesPerPixel(format);
    if (!pixels || b <= 0 || !IsPixelAddressableFormat(format))
        return;
    const int levels = CalculateMipMapCount3D(width, height, depth);
    int w = width, h = height, d = std::max(depth, 1);
    uint8_t* current = pixels;
    std::vector<uint8_t> scratch;
    for (int level = 1; level < levels; ++level) {
        const int w2 = std::max(w / 2, 1), h2 = std::max(h / 2, 1), d2 = std::max(d / 2, 1);
        uint8_t* next = current + int64_t(w) * h * b * d;
        const int64_t slice = int64_t(w) * h * b, slice2 = int64_t(w2) * h2 * b;
        if (d == 1) {
            MakeImageReference(w2, h2, w2 * b, format, next).BlitImage(MakeImageReference(w, h, w * b, format, current), kBlitBilinear);
        } else {
            // Sized once, at the first level that needs it; later levels have smaller slices, so
            // it stays large enough.
            if (scratch.empty())
                scratch.resize(size_t(b + slice2));
            // Source slices 2k and 2k + 1 are scaled separately and then averaged into slice k. A
            // depth of 4 gives 0 with 1 and 2 with 3.
            for (int k = 0; k < d2; ++k) {
                uint8_t* out = next + k * slice2;
                MakeImageReference(w2, h2, w2 * b, format, out).BlitImage(MakeImageReference(w, h, w * b, format, current + 2 * k * slice), kBlitBilinear);
                if (2 * k + 1 < d) {
                    (MakeImageReference(w2, h2, w2 * b, format, scratch.data())).BlitImage(MakeImageReference(w, h, w * b, format, current + (2 * k + 1) * slice), kBlitBilinear);
                    for (int64_t i = 0; i < slice2; ++i)
                        out[i] = uint8_t((unsigned(out[i]) + scratch[size_t(i)]) >> 1);
                }
            }
        }
        current = next;
        w = w2, h = h2, d = d2;
    }
}

void PadImageEdges(const ImageReference& image, int validWidth, int validHeight) {
    uint8_t* data = image.data;
    const int b = GetBytesPerPixel(image.format);
    const int width = image.width, height = image.height, rowBytes = image.rowBytes;
    if (!data || validWidth < 1 || validHeight < 1 || validWidth > width || validHeight > height)
        return;
    // Widens the valid rows first. With 3 x 2 valid pixels in a 4 x 4 image, column 3 of rows 0
    // and 1 copies column 2; rows 2 and 3 are then filled from row 1, and their column 3 takes its
    // corner pixel.
    for (int y = 0; y < validHeight; ++y) {
        uint8_t* row = data + int64_t(y) * rowBytes;
        for (int x = validWidth; x < width; ++x)
            std::memcpy(row + x * b, row + (validWidth - 1) * b, size_t(b));
    }
    const uint8_t* last = data + int64_t(validHeight - 1) * rowBytes;
    for (int y = validHeight; y < height; ++y) {
        uint8_t* row = data + int64_t(y) * rowBytes;
        std::memcpy(row, last, size_t(validWidth) * b);
        for (int x = validWidth; x < width; ++x)
            std::memcpy(row + x * b, last + (validWidth - 1) * b, size_t(b));
    }
}

void PadImageEdges(Image& image, int validWidth, int validHeight) {
    PadImageEdges(image.GetReference(), validWidth, validHeight);
}

namespace {
int CompressedBlockBytes(int format) {
    switch (format) {
    case 10: case 34: case 35: case 41: case 42: case 45: case 46:
        return 8;
    // Every other number gets 16, uncompressed formats included, so callers must pass a
    // block-compressed format.
    default:
        return 16;
    }
}
} // namespace

void PadCompressedImageBlocks(int format, const uint8_t* source, int sw, int sh, uint8_t* destination, int dw, int dh,
                              bool zeroFill) {
    const int64_t blockBytes = CompressedBlockBytes(format);
    const int64_t sourceRow = blockBytes * ((int64_t(sw) + 3) / 4);
    const int64_t destRow = blockBytes * ((int64_t(dw) + 3) / 4);
    // The test for sh > 0 keeps this from going negative. A height of -7 would give -1, and the
    // zero fill below would start before the destination.
    const int64_t sourceRows = sh > 0 ? (int64_t(sh) + 3) / 4 : 0;
    const int64_t destRows = (int64_t(std::max(dh, 0)) + 3) / 4;
    for (int64_t row = 0; row < sourceRows; ++row) {
        // Source rows are packed while destination rows are destRow apart. With 8-byte blocks, sw
        // = 5 and dw = 12 give rows of 16 and 24 bytes, leaving 8 bytes to clear.
        std::memcpy(destination + row * destRow, source + row * sourceRow, size_t(sourceRow));
        if (zeroFill && destRow > sourceRow)
            std::memset(destination + row * destRow + sourceRow, 0, size_t(destRow - sourceRow));
    }
    if (zeroFill)
        for (int64_t row = sourceRows; row < destRows; ++row)
            std::memset(destination + row * destRow, 0, size_t(destRow));
}

// Output blocks are twice as large as input blocks, so writing would overtake reading in a shared
// buffer; the two must not overlap.
void ConvertDXT1ToDXT5Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth) {
    if (height <= 0)
        return;
    const int64_t blocksWide = (int64_t(width) + 3) / 4;
    const int64_t destRow = ((int64_t(destinationWidth) + 3) / 4) * 16;
    for (int64_t row = 0; row < (int64_t(height) + 3) / 4; ++row)
        for (int64_t block = 0; block < blocksWide; ++block) {
            uint8_t* out = destination + row * destRow + block * 16;
            // All bits set means both alpha endpoints are 255 and every 3-bit index is 7, which
            // DXT5 decodes as 255 when the first endpoint is not larger than the second.
            std::memset(out, 0xFF, 8);
            std::memcpy(out + 8, source + (row * blocksWide + block) * 8, 8);
        }
}
