#pragma once

#include "engine/gfx/image/PixelFormat.h"

struct ImageReference;

// The one software blit entry: copies `source` into `destination`, converting the pixel format and scaling
// (nearest pixel or bilinear) as needed. Empty surfaces, formats it does not handle and unsupported scalings leave
// the destination unchanged. Safe on any thread; the source is never written.
enum BlitMode { kBlitCopy = 0, kBlitScale = 1, kBlitBilinear = 2 };

void BlitPixels(const BlitSurface& destination, const BlitSurface& source, int mode);

// The float side of BlitPixels (a half or float surface on either side), also callable on its own. Conversions
// without scaling cover the overlap (min width x min height from the top-left corner) and leave the rest of the
// destination unchanged. Packed layouts whose channels are whole bytes (BGRA32, ARGB32, BGR24, RGB24) are read and
// written in place; other packed layouts pass through one BGRA32 scratch surface.
void ConvertPackedToFloat(const BlitSurface& destination, const BlitSurface& packedSource);
void ConvertFloatToPacked(const BlitSurface& packedDestination, const BlitSurface& source);
// Between two half or float surfaces; values copied within one kind keep their bits.
void ConvertFloatKinds(const BlitSurface& destination, const BlitSurface& source);
// Bilinear scaling of 128-bit RGBA float surfaces of one descriptor; false (reported, nothing written) otherwise.
bool BilinearBlitFloat(const BlitSurface& destination, const BlitSurface& source);
// Reports a scaling the float blitter does not do: "only RGBA float" when the descriptors are equal, else
// "different pixel formats". Writes nothing.
void ReportFloatBilinearUnsupported(const BlitSurface& destination, const BlitSurface& source);

// A pixel rectangle: columns x to x + width - 1, rows y to y + height - 1.
struct BlitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    BlitRect() = default;
    BlitRect(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
};

// Writes the overlap of `a` and `b` into `result` and returns true when they overlap.
bool IntersectBlitRects(BlitRect& result, const BlitRect& a, const BlitRect& b);
// Mirrors the surface upside down in place, swapping the first `width` pixels of each row pair unit by unit (the
// bytes of a row past them stay). Half and float kinds swap 2- and 4-byte units; packed kinds of 1 to 4 bytes swap
// whole pixels; other descriptors are left alone.
void FlipSurfaceY(const BlitSurface& surface);
// Copies `source` with its first pixel at (x, y) of `destination`, clipped to the destination, unscaled and
// converted when the formats differ.
void PasteSurface(const BlitSurface& destination, int x, int y, const BlitSurface& source);

// The blit surface over an image view's memory, with the descriptor of its texture format.
BlitSurface GetBlitSurface(const ImageReference& image);
