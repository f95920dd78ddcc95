#pragma once

#include <cstdint>
#include <memory>

#include "engine/gfx/TextureFormats.h" // ImageReference and its operations, IsPixelAddressableFormat, CalculateImageSize

// Image views and owned images of uncompressed texture formats, and the size arithmetic of texture images.
// ImageReference (the view) is the graphics device's record; these are the operations the texture code does on it.
// Row 0 is the first row in memory (textures keep their bottom row there). Any thread.

// A view that holds the pixel pointer only when it is not null, both sides are at least 1 and the format is
// pixel-addressable; the other fields are stored as given.
ImageReference MakeImageReference(int width, int height, int rowBytes, int format, void* pixels);
// The view's own operations (ClipImage, BlitImage, FlipImageY, PasteImage) are members of ImageReference.

// An owned image: packed rows, 16 spare bytes; no block for formats that are not pixel-addressable or empty sizes.
// The block is 16-byte aligned (vector pixel code reads whole registers) and charged to the texture label.
class Image {
public:
    Image() = default;
    Image(int width, int height, int format);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&&) = default;
    Image& operator=(Image&&) = default;

    // Changes size and format without keeping the content; keeps the block when it is big enough (exactly the
    // needed size when `exactSize`).
    void SetImage(int width, int height, int format, bool exactSize);
    // Becomes `source` converted to (width, height, format); the source may be this image.
    void ReformatImage(const ImageReference& source, int width, int height, int format, int blitMode);
    void ReformatImage(int width, int height, int format, int blitMode);

    ImageReference GetReference() const;
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetFormat() const { return m_Format; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Pixels.get(); }

private:
    int m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    struct PixelsDeleter {
        void operator()(uint8_t* pixels) const;
    };
    std::unique_ptr<uint8_t[], PixelsDeleter> m_Pixels;
};

// Sizes are 64-bit: texture sizes from files multiply past 32 bits.
int64_t CalculateMipLevelsSize(int width, int height, int format, int levels);
int64_t CalculateMipMapChainSize(int width, int height, int format);
int CalculateMipMapCount3D(int width, int height, int depth);
int64_t CalculateUploadImageSize(int width, int height, int format);
// Writes levels 1 and up after level 0 at `pixels` (uncompressed formats), each scaled down bilinearly; volumes
// average pairs of slices.
void CreateMipMap(uint8_t* pixels, int width, int height, int depth, int format);
// Block-compressed images: copies the ceil(sh / 4) block rows of a sw x sh image to the starts of the block rows of a
// dw x dh image (rows ceil(dw / 4) blocks apart); with zeroFill the rest of each row and the rows after are zeroed.
// Blocks are 8 bytes for formats 10, 34, 35, 41, 42, 45 and 46, 16 otherwise. The destination is at least as large.
void PadCompressedImageBlocks(int format, const uint8_t* source, int sw, int sh, uint8_t* destination, int dw, int dh,
                              bool zeroFill);
// Each DXT1 block of a width x height image becomes a DXT5 block (an alpha block of 255 everywhere, then the colour
// block); destination block rows are ceil(destinationWidth / 4) blocks apart.
void ConvertDXT1ToDXT5Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth);
// Repeats the last valid column and row of an image whose first validWidth x validHeight pixels matter.
void PadImageEdges(const ImageReference& image, int validWidth, int validHeight);
void PadImageEdges(Image& image, int validWidth, int validHeight);
