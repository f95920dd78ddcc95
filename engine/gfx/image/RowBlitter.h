#pragma once

#include <cstdint>

#include "engine/gfx/image/PixelFormat.h"

// The packed-integer part of BlitPixels: RowBlitter::Setup picks one row kernel for a format pair and an operation
// and works out the channel terms once; the blit then hands the kernel one BlitRow per destination row. Both live on
// the caller's stack; nothing here allocates. Any thread.

// The job of one destination row.
struct BlitRow {
    uint8_t* destination = nullptr;
    const uint8_t* source = nullptr;     // the source row at the current y position
    const uint8_t* nextSource = nullptr; // the row below it, or the same row at the last one (bilinear)
    int32_t count = 0;                   // pixels to write
    uint32_t xStart = 0;                 // 16.16 source x of the first destination pixel (scaling)
    uint32_t xStep = 0;                  // 16.16 source distance between destination pixels (scaling)
    uint32_t yFraction = 0;              // low 16 bits of the 16.16 source y (bilinear)
    int32_t sourceCount = 0;             // pixels of the source row: samples are held at its last one
};

// A channel's move: ((pixel >> right) << left) & mask. A zero mask contributes nothing.
struct BlitChannelTerm {
    uint32_t left = 0;
    uint32_t right = 32;
    uint32_t mask = 0;
};

// Operation bits: 1 scale, 2 convert, 4 bilinear.
struct RowBlitter {
    using Kernel = void (*)(const RowBlitter&, const BlitRow&);

    BlitChannelTerm red, green, blue, alpha;
    // Where an 8-bit luminance goes in a two-channel destination, or the luminance window for bilinear.
    BlitChannelTerm luminance;
    uint32_t alphaFill = 0; // ORed into every converted pixel
    PixelFormatDesc destination;
    PixelFormatDesc source;
    int operation = 0;
    Kernel kernel = nullptr;

    // Fills `record` for the pair and operation (1, 2, 3 or 5); a kernel left null means the pair is not handled
    // (more than 32 bits per pixel, or another operation).
    static void Setup(RowBlitter& record, const PixelFormatDesc& destination, const PixelFormatDesc& source,
                      int operation);
};

// The index of a descriptor in the specialised list (1 RGB332, 2 RGB565, 3 RGB888, 4 ARGB1555, 5 ARGB4444,
// 6 ARGB8888), 0 for none.
int GetSpecialisedBlitFormatIndex(const PixelFormatDesc& desc);

// 256 entries of (v * 0.114, v * 0.587, v * 0.299, 0), each product in single precision truncated: the blue, green
// and red parts of a byte's luminance. Built once, on first use.
const uint8_t (&GetLuminanceTable())[256][4];
