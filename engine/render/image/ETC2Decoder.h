#pragma once

#include <cstdint>

// Software decoding of the ETC2 formats into RGBA32 pixels (bytes red, green, blue, alpha), for reading pixels on
// the CPU and for devices that cannot sample them. `width` x `height` is the texture's size (its block grid is
// ceil(width / 4) x ceil(height / 4) blocks in row-major order, which `source` must hold); `destWidth` x
// `destHeight` is the area written, row stride destWidth x 4. Pixels outside it are not written.
void DecodeETC2RGB(uint8_t* destination, const uint8_t* source, int width, int height, int destWidth, int destHeight);
void DecodeETC2RGBA1(uint8_t* destination, const uint8_t* source, int width, int height, int destWidth,
                     int destHeight);
void DecodeETC2RGBA8(uint8_t* destination, const uint8_t* source, int width, int height, int destWidth,
                     int destHeight);

// One 64-bit colour block (read big-endian): 16 colours of 3 bytes and, when `alphas` is given, 16 alphas, both
// row by row. With `punchThrough` bit 33 is the opaque flag.
void DecodeETC2ColorBlock(uint64_t block, uint8_t colors[16 * 3], uint8_t* alphas, bool punchThrough);
// One EAC alpha block (8 bytes read big-endian): 16 alphas row by row.
void DecodeEACAlphaBlock(uint64_t block, uint8_t alphas[16]);

// EAC R11 / RG11 (8-byte blocks per channel, read big-endian; the red block first for RG): 4 x 4 blocks in
// row-major order. The 11-bit values become bytes (unsigned: v x 255 / 2047; signed: -1023 .. 1023 mapped onto
// 0 .. 255), green is 0 for the single-channel formats, blue 0 and alpha 255. Pixels outside `destWidth` x
// `destHeight` are not written (row stride destWidth x 4).
void DecodeEAC(uint8_t* destination, const uint8_t* source, int width, int height, bool twoChannels, bool isSigned,
               int destWidth, int destHeight);
// One 11-bit EAC block: 16 values row by row (unsigned 0 .. 2047 or signed -1023 .. 1023).
void DecodeEAC11Block(uint64_t block, bool isSigned, int values[16]);
