/*
 * Turns PVRTC data into RGBA32 pixels in two stages. DecodePVRTC first copies the blocks out of
 * their twiddled order into a plain row-by-row array, and gives up before any pixel is written
 * when one lies outside the data. It then takes groups of four neighbouring blocks and fills the
 * pixels between their centres: two low-resolution colours, A and B, are interpolated from the
 * four blocks and mixed by a per-pixel weight from the modulation bits. The four blocks share one
 * ModulationGrid, which must be refilled for a group before ModulationAt reads it.
 */
#include "engine/render/image/PVRTCDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Colour channels in 5 bits, alpha in 4 (the published decoder's intermediate precision).
struct PvrColor {
    int r, g, b, a;
};

// One 8-byte block in stored order. Bit 0 of `color` is the modulation mode; its low half holds
// colour A and its high half colour B.
struct PvrBlock {
    uint32_t modulation;
    uint32_t color;
};

// Bit 15 marks an opaque colour. Blue is one bit shorter than red and green because bit 0 of the
// word is the modulation mode. Short channels are widened by repeating their top bits at the
// bottom, so full stays full: a 4-bit 15 becomes 31, and 8 becomes 17.
PvrColor UnpackColorA(uint32_t word) {
    if (word & 0x8000)
        return {int((word >> 10) & 0x1F), int((word >> 5) & 0x1F), int((word & 0x1E) | ((word & 0x1E) >> 4)), 0xF};
    // The 3-bit alpha is only doubled, so 7 becomes 14 and this layout never reaches the opaque
    // 15.
    return {int(((word & 0xF00) >> 7) | ((word & 0xF00) >> 11)), int(((word & 0xF0) >> 3) | ((word & 0xF0) >> 7)),
            int(((word & 0xE) << 1) | ((word & 0xE) >> 2)), int((word & 0x7000) >> 11)};
}

// The high half has no mode bit to make room for, so blue is as wide as red and green here.
PvrColor UnpackColorB(uint32_t word) {
    if (word & 0x80000000u)
        return {int((word >> 26) & 0x1F), int((word >> 21) & 0x1F), int((word >> 16) & 0x1F), 0xF};
    return {int(((word & 0xF000000) >> 23) | ((word & 0xF000000) >> 27)),
            int(((word & 0xF00000) >> 19) | ((word & 0xF00000) >> 23)),
            int(((word & 0xF0000) >> 15) | ((word & 0xF0000) >> 19)), int((word & 0x70000000) >> 27)};
}

// The block index of block (x, y): bits of y and x interleaved (y in the even positions) up to the shorter axis's
// size, the longer axis's remaining bits above.
uint32_t TwiddleBlockIndex(uint32_t blocksX, uint32_t blocksY, uint32_t x, uint32_t y) {
    uint32_t minimum = blocksX, rest = y;
    if (blocksY < blocksX) {
        minimum = blocksY;
        rest = x;
    }
    uint32_t twiddled = 0, source = 1, destination = 1;
    int shift = 0;
    while (source < minimum) {
        if (y & source)
            twiddled |= destination;
        if (x & source)
            twiddled |= destination << 1;
        source <<= 1;
        destination <<= 2;
        ++shift;
    }
    // In a grid 4 blocks wide and 2 high, block (3, 1) interleaves one bit of each axis into 3,
    // then adds (3 >> 1) << 2 = 4. The index is 7, the last of the 8 blocks.
    return twiddled | ((rest >> shift) << (2 * shift));
}

// Modulation of the 2 x 2 block neighbourhood: values and modes per pixel, [x][y] over 2 blocks each way.
struct ModulationGrid {
    // For 2 bpp a value is an index from 0 to 3 into the weight table. For 4 bpp it is the weight
    // itself, plus 10 for punch-through.
    int values[16][8];
    int modes[16][8];
};

void UnpackModulation(const PvrBlock& block, int offsetX, int offsetY, bool twoBpp, ModulationGrid& grid) {
    uint32_t bits = block.modulation;
    int mode = int(block.color & 1);
    if (twoBpp) {
        if (mode) {
            // The centre pixel's low bit chooses between horizontal-only and vertical-only filling; with bit 20
            // clear both neighbours pairs are averaged.
            if (bits & (1u << 20)) {
                mode = (bits & (1u << 21)) ? 3 : 2;
                if (bits & (1u << 21))
                    bits |= 1u << 20;
                else
                    bits &= ~(1u << 20);
            }
            if (bits & 2)
                bits |= 1;
            else
                bits &= ~1u;
            // The sixteen 2-bit values cover only the pixels with x + y even. The others get just
            // the mode, and their `values` entry keeps whatever was there, so it must not be read.
            // Block offsets are even, which keeps the pattern unbroken across blocks.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 8; ++x) {
                    grid.modes[x + offsetX][y + offsetY] = mode;
                    if (((x ^ y) & 1) == 0) {
                        grid.values[x + offsetX][y + offsetY] = int(bits & 3);
                        bits >>= 2;
                    }
                }
        } else {
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 8; ++x) {
                    grid.modes[x + offsetX][y + offsetY] = 0;
                    grid.values[x + offsetX][y + offsetY] = (bits & 1) ? 3 : 0;
                    bits >>= 1;
                }
        }
        return;
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            int value = int(bits & 3);
            bits >>= 2;
            if (mode) {
                // 0, 4, 4 with alpha cleared (tagged by +10), 8.
                static const int kPunchThrough[4] = {0, 4, 14, 8};
                // Plain weights stop at 8, so a value above 10 can only be the tagged one.
                value = kPunchThrough[value];
            } else {
                static const int kWeights[4] = {0, 3, 5, 8};
                value = kWeights[value];
            }
            grid.modes[x + offsetX][y + offsetY] = mode;
            grid.values[x + offsetX][y + offsetY] = value;
        }
}

// Returns the weight of colour B in eighths. In the 2 bpp interpolated modes a pixel with x + y
// odd averages neighbours with x + y even, which do hold a value. This reads one pixel beyond (x,
// y), so the caller must stay off the grid's border; DecodePVRTC keeps to x 4 to 11 and y 2 to 5
// for 2 bpp.
int ModulationAt(const ModulationGrid& grid, int x, int y, bool twoBpp) {
    if (!twoBpp)
        return grid.values[x][y];
    static const int kWeights[4] = {0, 3, 5, 8};
    const int mode = grid.modes[x][y];
    if (mode == 0 || ((x ^ y) & 1) == 0)
        return kWeights[grid.values[x][y]];
    if (mode == 1)
        return (kWeights[grid.values[x][y - 1]] + kWeights[grid.values[x][y + 1]] + kWeights[grid.values[x - 1][y]] +
                kWeights[grid.values[x + 1][y]] + 2) /
               4;
    if (mode == 2)
        return (kWeights[grid.values[x - 1][y]] + kWeights[grid.values[x + 1][y]] + 1) / 2;
    return (kWeights[grid.values[x][y - 1]] + kWeights[grid.values[x][y + 1]] + 1) / 2;
}

// Colour at (x, y) of the neighbourhood, measured from P's centre, bilinear between the four blocks' colours,
// widened to 8 bits.
PvrColor Interpolate(const PvrColor& p, const PvrColor& q, const PvrColor& r, const PvrColor& s, int x, int y,
                     int blockWidth) {
    // The four weights add up to w * h, so the result is the colour times 32 for 8-pixel blocks
    // and times 16 for 4-pixel ones. At x = 0, y = 0 only P counts.
    const int w = blockWidth, h = 4;
    auto mix = [&](int cp, int cq, int cr, int cs) {
        // Scaled by 4 × blockWidth: P × 4 × w at the centre of P, as the published decoder.
        return (cp * (w - x) * (h - y) + cq * x * (h - y) + cr * (w - x) * y + cs * x * y) * 4 * w / (w * h);
    };
    const int red = mix(p.r, q.r, r.r, s.r), green = mix(p.g, q.g, r.g, s.g), blue = mix(p.b, q.b, r.b, s.b),
              alpha = mix(p.a, q.a, r.a, s.a);
    // Adding the top bits again makes full intensity 255: with 8-pixel blocks, red 31 arrives as
    // 992 and gives 7 + 248, and alpha 15 arrives as 480 and gives 15 + 240.
    if (w == 8)
        return {(red >> 7) + (red >> 2), (green >> 7) + (green >> 2), (blue >> 7) + (blue >> 2),
                (alpha >> 5) + (alpha >> 1)};
    return {(red >> 6) + (red >> 1), (green >> 6) + (green >> 1), (blue >> 6) + (blue >> 1), (alpha >> 4) + alpha};
}

} // namespace

int64_t PVRTCDataSize(int width, int height, bool twoBitsPerPixel) {
    const int blockWidth = twoBitsPerPixel ? 8 : 4;
    // A 4 x 4 image at 4 bpp still counts 2 x 2 blocks, which is 32 bytes.
    const int64_t blocksX = std::max(2, width / blockWidth), blocksY = std::max(2, height / 4);
    return blocksX * blocksY * 8;
}

bool DecodePVRTC(uint8_t* destination, const uint8_t* source, int64_t sourceBytes, int width, int height,
                 bool twoBitsPerPixel, int destWidth, int destHeight) {
    if (!destination || !source || width <= 0 || height <= 0 || destWidth <= 0 || destHeight <= 0)
        return false;
    const int blockWidth = twoBitsPerPixel ? 8 : 4, blockHeight = 4;
    const uint32_t blocksX = uint32_t(std::max(2, width / blockWidth));
    const uint32_t blocksY = uint32_t(std::max(2, height / blockHeight));
    // Every block the twiddled grid addresses must lie in the data (sides that are not powers of two address
    // past the grid's own count).
    std::vector<PvrBlock> blocks(size_t(blocksX) * blocksY);
    for (uint32_t y = 0; y < blocksY; ++y)
        for (uint32_t x = 0; x < blocksX; ++x) {
            const uint64_t offset = uint64_t(TwiddleBlockIndex(blocksX, blocksY, x, y)) * 8;
            if (sourceBytes < 0 || offset + 8 > uint64_t(sourceBytes))
                return false;
            PvrBlock& block = blocks[size_t(y) * blocksX + x];
            std::memcpy(&block.modulation, source + offset, 4);
            std::memcpy(&block.color, source + offset + 4, 4);
        }
    const int fullWidth = int(blocksX) * blockWidth, fullHeight = int(blocksY) * blockHeight;
    ModulationGrid grid;
    for (uint32_t by = 0; by < blocksY; ++by) {
        for (uint32_t bx = 0; bx < blocksX; ++bx) {
            // P, Q, R, S: this block, its right, lower and lower-right neighbours (wrapping at the edges).
            const uint32_t x1 = (bx + 1) % blocksX, y1 = (by + 1) % blocksY;
            const PvrBlock* quad[4] = {&blocks[by * blocksX + bx], &blocks[by * blocksX + x1],
                                       &blocks[y1 * blocksX + bx], &blocks[y1 * blocksX + x1]};
            PvrColor a[4], b[4];
            for (int i = 0; i < 4; ++i) {
                a[i] = UnpackColorA(quad[i]->color);
                b[i] = UnpackColorB(quad[i]->color);
                UnpackModulation(*quad[i], (i & 1) * blockWidth, (i >> 1) * blockHeight, twoBitsPerPixel, grid);
            }
            // The pixels between the four block centres.
            for (int y = 0; y < blockHeight; ++y) {
                // A group starts at the centre of P, half a block in, so the last groups wrap
                // round to the first pixels. For 8 x 8 pixels at 4 bpp, block column 1 writes x =
                // 6, 7, 0 and 1.
                const int py = (int(by) * blockHeight + blockHeight / 2 + y) % fullHeight;
                if (py >= destHeight)
                    continue;
                for (int x = 0; x < blockWidth; ++x) {
                    const int px = (int(bx) * blockWidth + blockWidth / 2 + x) % fullWidth;
                    if (px >= destWidth)
                        continue;
                    const PvrColor ca = Interpolate(a[0], a[1], a[2], a[3], x, y, blockWidth);
                    const PvrColor cb = Interpolate(b[0], b[1], b[2], b[3], x, y, blockWidth);
                    // Interpolate counts from P's centre but the grid counts from P's corner,
                    // hence the added half block.
                    int weight = ModulationAt(grid, x + blockWidth / 2, y + blockHeight / 2, twoBitsPerPixel);
                    bool punchThrough = false;
                    if (weight > 10) {
                        punchThrough = true;
                        weight -= 10;
                    }
                    uint8_t* out = destination + (int64_t(py) * destWidth + px) * 4;
                    // Weight 0 gives A and 8 gives B. With A = 255, B = 0 and weight 3 the result
                    // is 255 * 5 / 8 = 159.
                    out[0] = uint8_t((ca.r * (8 - weight) + cb.r * weight) / 8);
                    out[1] = uint8_t((ca.g * (8 - weight) + cb.g * weight) / 8);
                    out[2] = uint8_t((ca.b * (8 - weight) + cb.b * weight) / 8);
                    out[3] = punchThrough ? 0 : uint8_t((ca.a * (8 - weight) + cb.a * weight) / 8);
                }
            }
        }
    }
    return true;
}
