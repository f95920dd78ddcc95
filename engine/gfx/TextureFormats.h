#pragma once

#include <cstdint>

// Texture formats as the devices number them, and the little image handling the GL ES upload and readback paths
// need. The texture subsystem is not built yet; this is its least part.
enum TextureFormat : int {
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatAlphaLum16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRGBAHalf = 17,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_First = 48,
    kTexFormatASTC_Last = 59,
};

// An image in memory: rows of `rowBytes` bytes, bottom row first when it holds read-back pixels.
struct ImageReference {
    int format = 0;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    uint8_t* data = nullptr;

    ImageReference() = default;
    // The view holds `pixels` only when they are given, both sides are at least 1 and the format is
    // pixel-addressable (IsPixelAddressableFormat); otherwise it has no pixels, the other fields stored as passed.
    // Explicit, so that no brace list in the fields' order (format first) can pass for these arguments.
    explicit ImageReference(int width, int height, int rowBytes, int format, void* pixels);

    // The view operations (engine/gfx/image/Blitter.cpp). A view without pixels makes each do nothing and gives an
    // empty sub-view.
    // The sub-view of the rectangle, clamped to the view (a corner outside moves inside without shortening the size).
    ImageReference ClipImage(int x, int y, int width, int height) const;
    // Converts (and with kBlitScale / kBlitBilinear scales) `source` into this view through the one software
    // blitter; nothing without pixels on either side, and nothing for a format that is not pixel-addressable. All
    // CPU-side pixel conversion goes through here: the devices' uploads and read-backs as much as the texture code
    // above them (engine/render/image/Image.h).
    void BlitImage(const ImageReference& source, int blitMode) const;
    // Mirrors the rows in place.
    void FlipImageY() const;
    // Copies `source` with its first pixel at (x, y), clipped to this view, unscaled.
    void PasteImage(int x, int y, const ImageReference& source) const;
};

bool IsCompressedTextureFormat(int format);
// Bytes per pixel of an uncompressed format, 0 for compressed and unknown formats.
int GetBytesPerPixel(int format);
// Bytes of a w x h image (compressed formats by blocks); 0 for formats of unknown size.
int64_t CalculateImageSize(int width, int height, int format);
int GetRowBytes(int width, int format);
// Formats whose pixels can be addressed one by one (and converted by BlitImage): 1 to 8, 13, 14 and 17.
bool IsPixelAddressableFormat(int format);
// Decodes a compressed w x h image (DXT1, DXT3, DXT5, ATC, ASTC; TextureDecompression.cpp) into RGBA32 pixels at
// `destination`, which holds width4 x height4 pixels in rows of width4: the whole image when it fits (callers size
// it to whole blocks), else the top-left min(w, width4) x min(h, height4) pixels; nothing is written past them.
// A caller that wants the w x h pixels tightly packed passes w and h as the destination's size.
// False for the formats no decoder is built for; the destination is then left as it was.
bool DecompressNativeTextureFormat(int format, int width, int height, const void* source, int width4, int height4,
                                   void* destination);
// The same entry for callers that name the mip level too; the level does not change the decoding.
bool DecompressNativeTextureFormat(int format, int width, int height, const void* source, int width4, int height4,
                                   void* destination, int mipLevel);
// Decoders of further formats (PVRTC, ETC2, EAC) live with the image code above the device, which installs them
// here; DecompressNativeTextureFormat hands every format but DXT, ATC and ASTC to the installed decoder (same contract;
// the data holds CalculateImageSize(width, height, format) bytes), ETC1 as ETC2 RGB.
using ExtraTextureDecoder = bool (*)(int format, int width, int height, const void* source, int width4, int height4,
                                     void* destination);
void SetExtraTextureDecoder(ExtraTextureDecoder decoder);
ExtraTextureDecoder GetExtraTextureDecoder();
