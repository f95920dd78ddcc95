#pragma once

#include <cstdint>

// Software decoding of PVRTC (2 and 4 bits per pixel, formats 30 to 33) into RGBA32 pixels (bytes red, green,
// blue, alpha), for reading pixels on the CPU and for devices without the format: blocks of 8 x 4 (2 bpp) or 4 x 4 (4
// bpp) pixels, max(2, side / block side) blocks per axis, stored in twiddled order; the decoded image covers the whole
// block grid (an image smaller than two blocks is decoded as two blocks), of which the top-left `destWidth` x
// `destHeight` pixels are written with row stride destWidth x 4. False, with nothing written, when `sourceBytes` does
// not hold every block the grid addresses.
bool DecodePVRTC(uint8_t* destination, const uint8_t* source, int64_t sourceBytes, int width, int height,
                 bool twoBitsPerPixel, int destWidth, int destHeight);
// The number of bytes a PVRTC image of this size reads (its block grid).
int64_t PVRTCDataSize(int width, int height, bool twoBitsPerPixel);
