#pragma once

#include "engine/render/image/PixelFormat.h"

// The one software blit entry: copies `source` into `destination`, converting the pixel format and scaling
// (nearest pixel or bilinear) as needed. Empty surfaces, formats it does not handle and unsupported scalings leave
// the destination unchanged. Safe on any thread; the source is never written.
enum BlitMode { kBlitCopy = 0, kBlitScale = 1, kBlitBilinear = 2 };

void BlitPixels(const BlitSurface& destination, const BlitSurface& source, int mode);
