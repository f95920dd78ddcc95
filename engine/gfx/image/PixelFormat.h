#pragma once

#include <cstdint>

// Pixel layouts of the software blitter and the views it works on. Code that holds pixels as texture formats turns
// the format into a descriptor (GetPixelFormatDesc), wraps its memory in a BlitSurface and calls BlitPixels
// (Blitter.h). Any thread; nothing here has state.

enum : uint32_t {
    kPixelKindPacked = 0x80000000u,
    kPixelKindHalf = 0x40000000u,
    kPixelKindFloat = 0x20000000u,
    kPixelLayoutRGBA = 0x10000000u,
    kPixelLayoutLumAlpha = 0x08000000u,
};

// Channel order of the width and top-bit arrays.
enum PixelChannel { kChannelBlue = 0, kChannelGreen = 1, kChannelRed = 2, kChannelAlpha = 3 };

// Width (bits from the lowest to the highest set bit) and top bit of a mask; 0 and 255 for an empty mask.
void GetMaskWidthAndTop(uint32_t mask, uint8_t& width, uint8_t& top);

struct PixelFormatDesc {
    uint32_t format = 0; // bits per pixel | kind | layout
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0; // the luminance in the two-channel layout
    uint32_t alphaMask = 0;
    uint8_t widths[4] = {0, 0, 0, 0}; // blue, green, red, alpha
    uint8_t tops[4] = {0, 0, 0, 0};

    PixelFormatDesc() = default;
    // Always the four-channel layout.
    PixelFormatDesc(int bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, uint32_t kind);
    // The packed 8-bit luminance-and-alpha layout.
    static PixelFormatDesc LuminanceAlpha(uint32_t luminance, uint32_t alpha);

    int BitsPerPixel() const { return int(format & 0xFFFF); }
    int BytesPerPixel() const { return int(format & 0xFFFF) / 8; }
    bool IsPacked() const { return (format & kPixelKindPacked) != 0; }
    bool IsHalf() const { return (format & kPixelKindHalf) != 0; }
    bool IsFloat() const { return (format & kPixelKindFloat) != 0; }
    bool IsLuminanceAlpha() const { return (format & kPixelLayoutLumAlpha) != 0; }
    bool IsEmpty() const { return format == 0; }
    // Format words and masks only; widths and top bits are derived.
    bool operator==(const PixelFormatDesc& other) const;
};

// The descriptor of an uncompressed texture format; all zero for formats the blitter does not handle.
PixelFormatDesc GetPixelFormatDesc(int textureFormat);

// A view of pixel memory (not owned). `pixels` is the first byte of the first row.
struct BlitSurface {
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    PixelFormatDesc format;
    uint8_t* pixels = nullptr;

    BlitSurface() = default;
    BlitSurface(int w, int h, int rb, const PixelFormatDesc& desc, void* data)
        : width(w), height(h), rowBytes(rb), format(desc), pixels(static_cast<uint8_t*>(data)) {}
    void Clear() { *this = BlitSurface(); }
    bool IsEmpty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
};

// A surface owning its (uninitialised) pixels, with one spare pixel after the last row; lives for one blit call.
struct ScratchSurface : BlitSurface {
    ScratchSurface(int w, int h, const PixelFormatDesc& desc);
    ~ScratchSurface();
    ScratchSurface(const ScratchSurface&) = delete;
    ScratchSurface& operator=(const ScratchSurface&) = delete;
};

// Float to half as the float blitter rounds (to nearest, ties away from zero; the core's converter truncates), and
// half to float exactly, both through tables: one lookup (plus an add and a shift for normal halves); values outside
// the normal half range take a slower conversion.
uint16_t BlitFloatToHalf(float value);
float BlitHalfToFloat(uint16_t half);
// Fills the half tables; the unit's static initialisation runs it before any blit.
void InitHalfTables();
