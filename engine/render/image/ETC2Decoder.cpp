/*
 * Decodes ETC2 and EAC blocks of 4 x 4 pixels into four bytes per pixel. The three DecodeETC2
 * entry points share DecodeBlocks, which walks the block grid, has each block decoded into small
 * local arrays and copies out the part that lies inside the destination; DecodeEAC does the same
 * walk for one or two 11-bit channels. Each block is first read as one big-endian 64-bit number,
 * so every field is picked by its bit position. Pixel indices inside a block run down the columns,
 * while the decoded arrays run along the rows, and the block decoders do that swap. Nothing is
 * shared between calls.
 */
#include "engine/render/image/ETC2Decoder.h"

#include <algorithm>

namespace {

// Each row holds a small and a large step. Only the positive values are stored; the colour decoder
// negates them for pixel indices 2 and 3.
const int kEtcModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
const int kEtcDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// In each row the first four entries are negative and the last four are zero or positive, so the
// top bit of a 3-bit index chooses the direction.
const int kEacModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// Takes bits high to low, both included, moved down to bit 0. Bits(v, 39, 37) gives a value from 0
// to 7. The mask shift needs a field narrower than 64 bits.
uint32_t Bits(uint64_t v, int high, int low) {
    return uint32_t((v >> low) & ((uint64_t(1) << (high - low + 1)) - 1));
}
int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}
// Repeats the four bits in both halves of the byte, so 0 stays 0 and 15 becomes 255; 10 becomes
// 170.
int Extend4(uint32_t v) {
    return int(v * 17);
}
// The top bits are repeated in the low ones so that the full range is reached: 31 gives 248 | 7 =
// 255, where a plain shift would stop at 248.
int Extend5(uint32_t v) {
    return int((v << 3) | (v >> 2));
}
int Extend6(uint32_t v) {
    return int((v << 2) | (v >> 4));
}
int Extend7(uint32_t v) {
    return int((v << 1) | (v >> 6));
}
// Reads three bits as two's complement: 3 stays 3, 4 becomes -4 and 7 becomes -1.
int SignExtend3(uint32_t v) {
    return (v & 4) ? int(v) - 8 : int(v);
}
// Byte 0 ends up in bits 63-56 whatever the byte order of the CPU, which the bit numbers used by
// the decoders depend on.
uint64_t ReadBigEndian64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}
// The 2-bit index of pixel (x, y): column-major, MSBs in bits 31-16 and LSBs in bits 15-0.
int PixelIndex(uint64_t block, int x, int y) {
    const int i = x * 4 + y;
    return int(((block >> (16 + i)) & 1) << 1 | ((block >> i) & 1));
}

// Clamping happens here, so callers may pass sums below 0 or above 255.
void WriteColor(uint8_t* colors, int pixel, int r, int g, int b) {
    colors[pixel * 3 + 0] = uint8_t(Clamp255(r));
    colors[pixel * 3 + 1] = uint8_t(Clamp255(g));
    colors[pixel * 3 + 2] = uint8_t(Clamp255(b));
}

// blockBytes and kind must agree: kinds 0 and 1 read 8-byte colour blocks, kind 1 with
// punch-through alpha, and kind 2 reads 16 bytes, an alpha block followed by a colour block.
void DecodeBlocks(uint8_t* destination, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                  int blockBytes, int kind) {
    if (!destination || !source || width <= 0 || height <= 0 || destWidth <= 0 || destHeight <= 0)
        return;
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            // The grid follows the texture size, not the destination size, so a smaller
            // destination still steps over whole source rows. The 64-bit factor keeps the offset
            // from overflowing int.
            const uint8_t* block = source + (int64_t(by) * blocksX + bx) * blockBytes;
            uint8_t colors[16 * 3];
            uint8_t alphas[16];
            std::fill(alphas, alphas + 16, uint8_t(255));
            if (kind == 2) {
                DecodeEACAlphaBlock(ReadBigEndian64(block), alphas);
                // Passing no alpha array matters: the colour decoder would otherwise fill it with
                // 255 and wipe out the values just decoded.
                DecodeETC2ColorBlock(ReadBigEndian64(block + 8), colors, nullptr, false);
            } else {
                DecodeETC2ColorBlock(ReadBigEndian64(block), colors, alphas, kind == 1);
            }
            // Clips the block to the destination. With destWidth 6 the second block writes 2
            // columns; blocks wholly outside give zero or negative counts and the loops write
            // nothing.
            const int rows = std::min(4, destHeight - 4 * by), columns = std::min(4, destWidth - 4 * bx);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < columns; ++x) {
                    uint8_t* out = destination + ((int64_t(4 * by + y) * destWidth) + 4 * bx + x) * 4;
                    const int pixel = y * 4 + x;
                    out[0] = colors[pixel * 3];
                    out[1] = colors[pixel * 3 + 1];
                    out[2] = colors[pixel * 3 + 2];
                    out[3] = alphas[pixel];
                }
        }
    }
}

} // namespace

// Bit 33 either selects differential mode or, with punchThrough, is the opaque flag while
// differential mode is implied. In differential mode a second base colour outside 0 to 31 is not
// an error but the signal for another mode: red selects T, green H and blue planar, tested in that
// order. If no sum leaves the range, the block is decoded as two halves.
void DecodeETC2ColorBlock(uint64_t block, uint8_t colors[16 * 3], uint8_t* alphas, bool punchThrough) {
    const bool flagBit = (block >> 33) & 1;
    const bool opaque = punchThrough ? flagBit : true;
    const bool differential = punchThrough ? true : flagBit;
    if (alphas)
        std::fill(alphas, alphas + 16, uint8_t(255));
    // A transparent pixel also gets black as its colour, so colors is fully written even when no
    // alpha array is given.
    auto transparent = [&](int pixel) {
        WriteColor(colors, pixel, 0, 0, 0);
        if (alphas)
            alphas[pixel] = 0;
    };
    int base[2][3];
    if (!differential) {
        for (int c = 0; c < 3; ++c) {
            base[0][c] = Extend4(Bits(block, 63 - 8 * c, 60 - 8 * c));
            base[1][c] = Extend4(Bits(block, 59 - 8 * c, 56 - 8 * c));
        }
    } else {
        int sums[3];
        for (int c = 0; c < 3; ++c) {
            const int b5 = int(Bits(block, 63 - 8 * c, 59 - 8 * c));
            // The second base is the first plus a signed 3-bit difference, summed before widening
            // to 8 bits. A first value of 30 with difference 3 gives 33, which is out of range and
            // switches the mode.
            sums[c] = b5 + SignExtend3(Bits(block, 58 - 8 * c, 56 - 8 * c));
            base[0][c] = Extend5(uint32_t(b5));
            base[1][c] = (sums[c] >= 0 && sums[c] <= 31) ? Extend5(uint32_t(sums[c])) : 0;
        }
        if (sums[0] < 0 || sums[0] > 31) {
            // T mode.
            const int c1[3] = {Extend4(Bits(block, 60, 59) << 2 | Bits(block, 57, 56)), Extend4(Bits(block, 55, 52)),
                               Extend4(Bits(block, 51, 48))};
            const int c2[3] = {Extend4(Bits(block, 47, 44)), Extend4(Bits(block, 43, 40)),
                               Extend4(Bits(block, 39, 36))};
            // Bit 33 between the two parts is skipped because it is the flag. Bits 35-34 = 2 and
            // bit 32 = 1 give index 5, a distance of 32.
            const int d = kEtcDistances[Bits(block, 35, 34) << 1 | Bits(block, 32, 32)];
            const int paint[4][3] = {{c1[0], c1[1], c1[2]},
                                     {c2[0] + d, c2[1] + d, c2[2] + d},
                                     {c2[0], c2[1], c2[2]},
                                     {c2[0] - d, c2[1] - d, c2[2] - d}};
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const int index = PixelIndex(block, x, y);
                    if (!opaque && index == 2)
                        transparent(y * 4 + x);
                    else
                        WriteColor(colors, y * 4 + x, paint[index][0], paint[index][1], paint[index][2]);
                }
            return;
        }
        if (sums[1] < 0 || sums[1] > 31) {
            // H mode.
            const uint32_t r1 = Bits(block, 62, 59), g1 = Bits(block, 58, 56) << 1 | Bits(block, 52, 52),
                           b1 = Bits(block, 51, 51) << 3 | Bits(block, 49, 47);
            const uint32_t r2 = Bits(block, 46, 43), g2 = Bits(block, 42, 39), b2 = Bits(block, 38, 35);
            // Packing the channels into 12 bits lets one comparison order the colours by red, then
            // green, then blue.
            const uint32_t v1 = r1 << 8 | g1 << 4 | b1, v2 = r2 << 8 | g2 << 4 | b2;
            // The lowest index bit is not stored but follows from the order of the two colours.
            // With colours 0x123 and 0x456, bit 34 set and bit 32 clear, the index is 4 and the
            // distance 23; swapping the colours makes it 5 and 32.
            const int d = kEtcDistances[Bits(block, 34, 34) << 2 | Bits(block, 32, 32) << 1 | (v1 >= v2 ? 1 : 0)];
            const int c1[3] = {Extend4(r1), Extend4(g1), Extend4(b1)};
            const int c2[3] = {Extend4(r2), Extend4(g2), Extend4(b2)};
            const int paint[4][3] = {{c1[0] + d, c1[1] + d, c1[2] + d},
                                     {c1[0] - d, c1[1] - d, c1[2] - d},
                                     {c2[0] + d, c2[1] + d, c2[2] + d},
                                     {c2[0] - d, c2[1] - d, c2[2] - d}};
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const int index = PixelIndex(block, x, y);
                    if (!opaque && index == 2)
                        transparent(y * 4 + x);
                    else
                        WriteColor(colors, y * 4 + x, paint[index][0], paint[index][1], paint[index][2]);
                }
            return;
        }
        if (sums[2] < 0 || sums[2] > 31) {
            // Planar mode: always opaque.
            const int o[3] = {Extend6(Bits(block, 62, 57)), Extend7(Bits(block, 56, 56) << 6 | Bits(block, 54, 49)),
                              Extend6(Bits(block, 48, 48) << 5 | Bits(block, 44, 43) << 3 | Bits(block, 41, 39))};
            const int h[3] = {Extend6(Bits(block, 38, 34) << 1 | Bits(block, 32, 32)), Extend7(Bits(block, 31, 25)),
                              Extend6(Bits(block, 24, 19))};
            const int v[3] = {Extend6(Bits(block, 18, 13)), Extend7(Bits(block, 12, 6)), Extend6(Bits(block, 5, 0))};
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    int rgb[3];
                    // Interpolates in quarters, with 2 added to round. For o = v = 0, h = 255 and
                    // x = 1 this is (255 + 2) >> 2 = 64. The plane can leave 0 to 255 at the far
                    // corner, which WriteColor clamps.
                    for (int c = 0; c < 3; ++c)
                        rgb[c] = (x * (h[c] - o[c]) + y * (v[c] - o[c]) + 4 * o[c] + 2) >> 2;
                    WriteColor(colors, y * 4 + x, rgb[0], rgb[1], rgb[2]);
                }
            return;
        }
    }
    // Individual or differential ETC1 mode: two half-blocks, each a base colour and a modifier table.
    const bool flip = (block >> 32) & 1;
    const int tables[2] = {int(Bits(block, 39, 37)), int(Bits(block, 36, 34))};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // With flip the halves are the upper and lower two rows, otherwise the left and right
            // two columns.
            const int half = flip ? (y >= 2) : (x >= 2);
            const int index = PixelIndex(block, x, y);
            const int a = kEtcModifiers[tables[half]][0], b = kEtcModifiers[tables[half]][1];
            // One modifier shifts all three channels. Table 3 on a base of 100 gives 113, 142, 87
            // and 58 for indices 0 to 3; in a punch-through block that is not opaque it gives 100,
            // 142, transparent and 58.
            int modifier = index == 0 ? a : index == 1 ? b : index == 2 ? -a : -b;
            if (!opaque) {
                if (index == 2) {
                    transparent(y * 4 + x);
                    continue;
                }
                if (index == 0)
                    modifier = 0;
            }
            WriteColor(colors, y * 4 + x, base[half][0] + modifier, base[half][1] + modifier,
                       base[half][2] + modifier);
        }
}

// Each alpha is the base plus a table entry times the multiplier, clamped: base 100, multiplier 3
// and entry 9 give 127. A multiplier of 0 makes all 16 alphas equal to the base.
void DecodeEACAlphaBlock(uint64_t block, uint8_t alphas[16]) {
    const int base = int(Bits(block, 63, 56));
    const int multiplier = int(Bits(block, 55, 52));
    const int* table = kEacModifiers[Bits(block, 51, 48)];
    for (int i = 0; i < 16; ++i) {
        const int index = int(Bits(block, 47 - 3 * i, 45 - 3 * i));
        // Indices are stored column by column from bit 47 down. Number 6, in bits 29-27, belongs
        // to x = 1, y = 2 and goes to alphas[9].
        const int x = i / 4, y = i % 4;
        alphas[y * 4 + x] = uint8_t(Clamp255(base + table[index] * multiplier));
    }
}

void DecodeETC2RGB(uint8_t* destination, const uint8_t* source, int width, int height, int destWidth, int destHeight) {
    DecodeBlocks(destination, source, width, height, destWidth, destHeight, 8, 0);
}
void DecodeETC2RGBA1(uint8_t* destination, const uint8_t* source, int width, int height, int destWidth,
                     int destHeight) {
    DecodeBlocks(destination, source, width, height, destWidth, destHeight, 8, 1);
}
void DecodeETC2RGBA8(uint8_t* destination, const uint8_t* source, int width, int height, int destWidth,
                     int destHeight) {
    DecodeBlocks(destination, source, width, height, destWidth, destHeight, 16, 2);
}

// Uses the layout of the alpha block but keeps 11 bits, so the base and the scaled modifiers are
// multiplied by 8.
void DecodeEAC11Block(uint64_t block, bool isSigned, int values[16]) {
    const int multiplier = int(Bits(block, 55, 52));
    const int* table = kEacModifiers[Bits(block, 51, 48)];
    int base = int(Bits(block, 63, 56));
    if (isSigned) {
        base = int(int8_t(uint8_t(base)));
        // A stored -128 is treated as -127, so the signed base range is symmetric around zero.
        base = std::max(base, -127);
    }
    for (int i = 0; i < 16; ++i) {
        const int modifier = table[Bits(block, 47 - 3 * i, 45 - 3 * i)];
        int value = isSigned ? base * 8 : base * 8 + 4;
        // A multiplier of 0 still applies the modifier, at the finest step, unlike in
        // DecodeEACAlphaBlock. An unsigned base of 100 starts at 804; with modifier 9 it becomes
        // 813 for multiplier 0 and 948 for multiplier 2.
        value += multiplier != 0 ? modifier * multiplier * 8 : modifier;
        value = isSigned ? std::clamp(value, -1023, 1023) : std::clamp(value, 0, 2047);
        const int x = i / 4, y = i % 4;
        values[y * 4 + x] = value;
    }
}

void DecodeEAC(uint8_t* destination, const uint8_t* source, int width, int height, bool twoChannels, bool isSigned,
               int destWidth, int destHeight) {
    if (!destination || !source || width <= 0 || height <= 0 || destWidth <= 0 || destHeight <= 0)
        return;
    auto toByte = [isSigned](int v) {
        // Signed values are moved to 0 .. 2046 before dividing, so that adding half the divisor
        // rounds to the nearest byte. A signed 0 becomes 128, not 0.
        return isSigned ? uint8_t(((v + 1023) * 255 + 1023) / 2046) : uint8_t((v * 255 + 1023) / 2047);
    };
    const int blockBytes = twoChannels ? 16 : 8;
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            const uint8_t* block = source + (int64_t(by) * blocksX + bx) * blockBytes;
            int red[16], green[16] = {};
            DecodeEAC11Block(ReadBigEndian64(block), isSigned, red);
            if (twoChannels)
                DecodeEAC11Block(ReadBigEndian64(block + 8), isSigned, green);
            const int rows = std::min(4, destHeight - 4 * by), columns = std::min(4, destWidth - 4 * bx);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < columns; ++x) {
                    uint8_t* out = destination + ((int64_t(4 * by + y) * destWidth) + 4 * bx + x) * 4;
                    out[0] = toByte(red[y * 4 + x]);
                    out[1] = twoChannels ? toByte(green[y * 4 + x]) : 0;
                    out[2] = 0;
                    out[3] = 255;
                }
        }
    }
}
