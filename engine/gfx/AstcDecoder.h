#pragma once

#include <cstdint>

// Software decoding of ASTC (LDR profile, 2D blocks) into RGBA32 bytes, for GPUs without the ASTC extension: the
// device decompresses such uploads through DecompressNativeTextureFormat. Blocks the LDR profile cannot decode
// (HDR endpoint modes, HDR void extents, reserved or inconsistent block modes) give the error colour, opaque
// magenta, as the format prescribes; no input reads or writes out of bounds.

// One 16-byte block of `blockWidth` x `blockHeight` texels (each 4 to 12): texels row by row, 4 bytes each.
void DecodeASTCBlock(const uint8_t block[16], int blockWidth, int blockHeight, uint8_t* texels);

// A whole image: ceil(width / bw) x ceil(height / bh) blocks in row-major order, `sourceBytes` of them available.
// Writes width x height tightly packed RGBA32 pixels. False when the data is short or a size is not positive.
bool DecodeASTCImage(const uint8_t* source, int64_t sourceBytes, int width, int height, int blockWidth,
                     int blockHeight, uint8_t* destination);
