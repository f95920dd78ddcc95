/*
 * Decodes ASTC blocks, 16 bytes each, into 8-bit RGBA. DecodeASTCImage walks the blocks and copies
 * the part of each that lies inside the image. DecodeASTCBlock reads the header from the low bits,
 * the colour values upwards from there and the weights downwards from the top, then blends two
 * endpoint colours per texel. Colours and weights share one sequence decoder and differ in how
 * they are unquantized. A block that is refused turns into the error colour and decoding goes on
 * with the next.
 */
#include "engine/gfx/AstcDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

// Quantization levels of the integer sequence encoding: levels, then whether a trit or quint joins `bits` plain bits.
struct AstcRange {
    int levels;
    int trits;
    int quints;
    int bits;
};
// The index into this table is the range number used throughout. The order by rising level count
// matters: the colour range search takes the last entry that fits, and weights use just the first
// twelve entries (2 to 32 levels).
constexpr AstcRange kAstcRanges[] = {
    {2, 0, 0, 1},    {3, 1, 0, 0},    {4, 0, 0, 2},    {5, 0, 1, 0},   {6, 1, 0, 1},    {8, 0, 0, 3},
    {10, 0, 1, 1},   {12, 1, 0, 2},   {16, 0, 0, 4},   {20, 0, 1, 2},  {24, 1, 0, 3},   {32, 0, 0, 5},
    {40, 0, 1, 3},   {48, 1, 0, 4},   {64, 0, 0, 6},   {80, 0, 1, 4},  {96, 1, 0, 5},   {128, 0, 0, 7},
    {160, 0, 1, 5},  {192, 1, 0, 6},  {256, 0, 0, 8},
};
constexpr int kAstcRangeCount = int(sizeof(kAstcRanges) / sizeof(kAstcRanges[0]));
constexpr int kAstcWeightRangeCount = 12;

// Bit `pos` of a 128-bit little-endian block; bits past the end read as 0.
inline int AstcBit(const uint8_t* data, int pos) {
    return pos >= 0 && pos < 128 ? (data[pos >> 3] >> (pos & 7)) & 1 : 0;
}
// The first bit read becomes the lowest. A count of 0 gives 0, which the ranges without plain bits
// rely on.
inline int AstcBits(const uint8_t* data, int pos, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        value |= AstcBit(data, pos + i) << i;
    return value;
}

// Five trits share 8 bits and three quints 7, and a partial group rounds up. Seven values of range
// 4 (a trit and one bit each) take 7 + 12 = 19 bits.
int AstcSequenceBits(int count, int range) {
    const AstcRange& r = kAstcRanges[range];
    return count * r.bits + (r.trits ? (8 * count + 4) / 5 : 0) + (r.quints ? (7 * count + 2) / 3 : 0);
}

// Unpacks five base-3 digits from 8 bits; 243 combinations fit in 256 codes, and the spare codes
// also give digits from 0 to 2. For example t = 5 gives 1, 1, 0, 0, 0.
void AstcDecodeTrits(int t, int out[5]) {
    auto bit = [](int v, int i) { return (v >> i) & 1; };
    int c;
    // This pattern marks the last two digits as both 2; the bits left over are put together into
    // the same 5-bit `c` that the other branch takes directly.
    if (((t >> 2) & 7) == 7) {
        c = (((t >> 5) & 7) << 2) | (t & 3);
        out[4] = out[3] = 2;
    } else {
        c = t & 0x1F;
        if (((t >> 5) & 3) == 3) {
            out[4] = 2;
            out[3] = bit(t, 7);
        } else {
            out[4] = bit(t, 7);
            out[3] = (t >> 5) & 3;
        }
    }
    if ((c & 3) == 3) {
        out[2] = 2;
        out[1] = bit(c, 4);
        out[0] = (bit(c, 3) << 1) | (bit(c, 2) & ~bit(c, 3) & 1);
    } else if (((c >> 2) & 3) == 3) {
        out[2] = 2;
        out[1] = 2;
        out[0] = c & 3;
    } else {
        out[2] = bit(c, 4);
        out[1] = (c >> 2) & 3;
        out[0] = (bit(c, 1) << 1) | (bit(c, 0) & ~bit(c, 1) & 1);
    }
}

// Unpacks three base-5 digits from 7 bits; each of the 128 codes gives digits from 0 to 4. For
// example q = 5 has 5 in its low three bits, the mark for a middle digit of 4, and gives 0, 4, 0.
void AstcDecodeQuints(int q, int out[3]) {
    auto bit = [](int v, int i) { return (v >> i) & 1; };
    if (((q >> 1) & 3) == 3 && ((q >> 5) & 3) == 0) {
        out[2] = (bit(q, 0) << 2) | ((bit(q, 4) & ~bit(q, 0) & 1) << 1) | (bit(q, 3) & ~bit(q, 0) & 1);
        out[1] = out[0] = 4;
        return;
    }
    int c;
    if (((q >> 1) & 3) == 3) {
        out[2] = 4;
        c = (((q >> 3) & 3) << 3) | ((~(q >> 5) & 3) << 1) | (q & 1);
    } else {
        out[2] = (q >> 5) & 3;
        c = q & 0x1F;
    }
    if ((c & 7) == 5) {
        out[1] = 4;
        out[0] = (c >> 3) & 3;
    } else {
        out[1] = (c >> 3) & 3;
        out[0] = c & 7;
    }
}

// Decodes `count` values of `range` starting at bit `pos`: their plain bits and their trit or quint digit.
void AstcDecodeSequence(const uint8_t* data, int pos, int count, int range, uint8_t* plain, uint8_t* digit) {
    const AstcRange& r = kAstcRanges[range];
    const int mask = (1 << r.bits) - 1;
    if (r.trits) {
        // Per five values: m0 T1:0 m1 T3:2 m2 T4 m3 T6:5 m4 T7; digits of values that do not exist are not stored.
        static const int kTritBits[5] = {2, 2, 1, 2, 1};
        for (int first = 0; first < count; first += 5) {
            int t = 0, tPos = 0, m[5] = {};
            // A last group with fewer than five values ends early; the bits of `t` that were not
            // stored stay 0, as the format expects.
            for (int i = 0; i < 5 && first + i < count; ++i) {
                m[i] = AstcBits(data, pos, r.bits);
                pos += r.bits;
                t |= AstcBits(data, pos, kTritBits[i]) << tPos;
                pos += kTritBits[i];
                tPos += kTritBits[i];
            }
            int trits[5];
            AstcDecodeTrits(t, trits);
            for (int i = 0; i < 5 && first + i < count; ++i) {
                plain[first + i] = uint8_t(m[i] & mask);
                digit[first + i] = uint8_t(trits[i]);
            }
        }
    } else if (r.quints) {
        // Per three values: m0 Q2:0 m1 Q4:3 m2 Q6:5.
        static const int kQuintBits[3] = {3, 2, 2};
        for (int first = 0; first < count; first += 3) {
            int q = 0, qPos = 0, m[3] = {};
            for (int i = 0; i < 3 && first + i < count; ++i) {
                m[i] = AstcBits(data, pos, r.bits);
                pos += r.bits;
                q |= AstcBits(data, pos, kQuintBits[i]) << qPos;
                pos += kQuintBits[i];
                qPos += kQuintBits[i];
            }
            int quints[3];
            AstcDecodeQuints(q, quints);
            for (int i = 0; i < 3 && first + i < count; ++i) {
                plain[first + i] = uint8_t(m[i] & mask);
                digit[first + i] = uint8_t(quints[i]);
            }
        }
    } else {
        for (int i = 0; i < count; ++i, pos += r.bits) {
            plain[i] = uint8_t(AstcBits(data, pos, r.bits));
            // No digit in this kind of range; 0 keeps the output defined for the unquantizers,
            // which take both parts.
            digit[i] = 0;
        }
    }
}

// Repeats the low `bits` bits of `value` from the top of a `width`-bit result down.
int AstcReplicate(int value, int bits, int width) {
    // Without this, `shift` would never fall and the loop below would not end.
    if (bits == 0)
        return 0;
    int result = 0;
    int shift = width - bits;
    // The value 5 (101) widened from 3 to 8 bits gives 10110110, or 182: copies at shifts 5 and 2,
    // then the last one cut off on the right. The lowest code maps to 0 and the highest to all
    // ones.
    while (shift > -bits) {
        result |= shift >= 0 ? value << shift : value >> -shift;
        shift -= bits;
    }
    return result & ((1 << width) - 1);
}

// Maps a colour code to 0..255. The lowest plain bit selects the mirrored half: `a` flips the
// scaled sum, so odd codes count down from 255. In range 4, digit 1 gives 204 >> 2 = 51 with bit 0
// and 255 - 51 = 204 with bit 1.
int AstcUnquantizeColor(int range, int m, int d) {
    const AstcRange& r = kAstcRanges[range];
    if (!r.trits && !r.quints)
        return AstcReplicate(m, r.bits, 8);
    const int a = (m & 1) ? 0x1FF : 0;
    const int b = (m >> 1) & 1, c = (m >> 2) & 1, e3 = (m >> 3) & 1, e4 = (m >> 4) & 1, f = (m >> 5) & 1;
    // `C` scales the digit and `B` spreads the remaining plain bits over 9 bits. Both are fixed by
    // the format for each bit count, so changing one alters the decoded colours.
    int B = 0, C = 0;
    if (r.trits) {
        switch (r.bits) {
        case 1: C = 204; break;
        case 2: B = (b << 8) | (b << 4) | (b << 2) | (b << 1); C = 93; break;
        case 3: B = (c << 8) | (b << 7) | (c << 3) | (b << 2) | (c << 1) | b; C = 44; break;
        case 4: B = (e3 << 8) | (c << 7) | (b << 6) | (e3 << 2) | (c << 1) | b; C = 22; break;
        case 5: B = (e4 << 8) | (e3 << 7) | (c << 6) | (b << 5) | (e4 << 1) | e3; C = 11; break;
        case 6: B = (f << 8) | (e4 << 7) | (e3 << 6) | (c << 5) | (b << 4) | f; C = 5; break;
        default: break;
        }
    } else {
        switch (r.bits) {
        case 1: C = 113; break;
        case 2: B = (b << 8) | (b << 3) | (b << 2); C = 54; break;
        case 3: B = (c << 8) | (b << 7) | (c << 2) | (b << 1) | c; C = 26; break;
        case 4: B = (e3 << 8) | (c << 7) | (b << 6) | (e3 << 1) | c; C = 13; break;
        case 5: B = (e4 << 8) | (e3 << 7) | (c << 6) | (b << 5) | e4; C = 6; break;
        default: break;
        }
    }
    int t = d * C + B;
    t ^= a;
    return (a & 0x80) | (t >> 2);
}

// Maps a weight code to 0..64, by replication, a small table or the same mirrored scheme as for
// colours, in 7 bits. In range 4, digit 1 gives 12 with bit 0 and 52 with bit 1, which add up to
// 64.
int AstcUnquantizeWeight(int range, int m, int d) {
    const AstcRange& r = kAstcRanges[range];
    int t;
    if (!r.trits && !r.quints) {
        t = AstcReplicate(m, r.bits, 6);
    } else if (r.bits == 0) {
        static const int kTrit0[3] = {0, 32, 63};
        static const int kQuint0[5] = {0, 16, 32, 47, 63};
        t = r.trits ? kTrit0[std::min(d, 2)] : kQuint0[std::min(d, 4)];
    } else {
        const int a = (m & 1) ? 0x7F : 0;
        const int b = (m >> 1) & 1, c = (m >> 2) & 1;
        int B = 0, C = 0;
        if (r.trits) {
            if (r.bits == 1) C = 50;
            else if (r.bits == 2) B = (b << 6) | (b << 2) | b, C = 23;
            else B = (c << 6) | (b << 5) | (c << 1) | b, C = 11;
        } else {
            if (r.bits == 1) C = 28;
            else B = (b << 6) | (b << 1), C = 13;
        }
        t = d * C + B;
        t ^= a;
        t = (a & 0x20) | (t >> 2);
    }
    // Everything above 32 moves up by one so that the top code, 63, becomes 64 and selects the
    // second endpoint in full.
    return t > 32 ? t + 1 : t;
}

// The two RGBA ends of one partition's colour line. They are written through AstcSet, which
// clamps, so the blend can count on 0..255.
struct AstcEndpoints {
    int e0[4];
    int e1[4];
};

inline int AstcClamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}
// Turns `a` into a signed offset of -32..31 and gives its top bit to the base `b`. The base comes
// first because it needs that bit before `a` is shifted: a = 193, b = 65 become a = -32, b = 160.
inline void AstcBitTransferSigned(int& a, int& b) {
    b >>= 1;
    b |= a & 0x80;
    a >>= 1;
    a &= 0x3F;
    if (a & 0x20)
        a -= 0x40;
}
inline void AstcSet(int out[4], int r, int g, int b, int a) {
    out[0] = AstcClamp255(r), out[1] = AstcClamp255(g), out[2] = AstcClamp255(b), out[3] = AstcClamp255(a);
}
// Averages red and green with blue, undoing an encoding that stores them relative to blue: red 200
// with blue 100 gives 150.
inline void AstcBlueContract(int out[4], int r, int g, int b, int a) {
    AstcSet(out, (r + b) >> 1, (g + b) >> 1, b, a);
}

// False for the HDR endpoint modes.
bool AstcDecodeEndpoints(int mode, const int* v, AstcEndpoints& e) {
    int v0 = v[0], v1 = v[1], v2 = v[2], v3 = v[3], v4 = v[4], v5 = v[5], v6 = v[6], v7 = v[7];
    switch (mode) {
    case 0:
        AstcSet(e.e0, v0, v0, v0, 255);
        AstcSet(e.e1, v1, v1, v1, 255);
        return true;
    case 1: {
        // The base is 8 bits made from the upper six of v0 and the top two of v1; the low six of
        // v1 are an offset. v0 = 0x40 and v1 = 0x85 give 144 and 149.
        const int l0 = (v0 >> 2) | (v1 & 0xC0);
        const int l1 = std::min(l0 + (v1 & 0x3F), 255);
        AstcSet(e.e0, l0, l0, l0, 255);
        AstcSet(e.e1, l1, l1, l1, 255);
        return true;
    }
    case 4:
        AstcSet(e.e0, v0, v0, v0, v2);
        AstcSet(e.e1, v1, v1, v1, v3);
        return true;
    case 5:
        AstcBitTransferSigned(v1, v0);
        AstcBitTransferSigned(v3, v2);
        AstcSet(e.e0, v0, v0, v0, v2);
        AstcSet(e.e1, v0 + v1, v0 + v1, v0 + v1, v2 + v3);
        return true;
    case 6:
        // The first endpoint is the second one scaled by v3 / 256: a red of 200 with v3 = 128
        // gives 100.
        AstcSet(e.e0, (v0 * v3) >> 8, (v1 * v3) >> 8, (v2 * v3) >> 8, 255);
        AstcSet(e.e1, v0, v1, v2, 255);
        return true;
    case 8:
    case 12: {
        const int a0 = mode == 12 ? v6 : 255, a1 = mode == 12 ? v7 : 255;
        // The order of the two sums carries one extra bit. When the second colour is the darker
        // one, the endpoints trade places, alpha included, and both are blue contracted.
        if (v1 + v3 + v5 >= v0 + v2 + v4) {
            AstcSet(e.e0, v0, v2, v4, a0);
            AstcSet(e.e1, v1, v3, v5, a1);
        } else {
            AstcBlueContract(e.e0, v1, v3, v5, a1);
            AstcBlueContract(e.e1, v0, v2, v4, a0);
        }
        return true;
    }
    case 9:
    case 13: {
        AstcBitTransferSigned(v1, v0);
        AstcBitTransferSigned(v3, v2);
        AstcBitTransferSigned(v5, v4);
        int a0 = 255, a1 = 255;
        if (mode == 13) {
            AstcBitTransferSigned(v7, v6);
            a0 = v6;
            a1 = v6 + v7;
        }
        // In the offset modes the sign of the summed offsets plays the part that the order of the
        // sums plays above.
        if (v1 + v3 + v5 >= 0) {
            AstcSet(e.e0, v0, v2, v4, a0);
            AstcSet(e.e1, v0 + v1, v2 + v3, v4 + v5, a1);
        } else {
            AstcBlueContract(e.e0, v0 + v1, v2 + v3, v4 + v5, a1);
            AstcBlueContract(e.e1, v0, v2, v4, a0);
        }
        return true;
    }
    case 10:
        AstcSet(e.e0, (v0 * v3) >> 8, (v1 * v3) >> 8, (v2 * v3) >> 8, v4);
        AstcSet(e.e1, v0, v1, v2, v5);
        return true;
    default:
        return false; // HDR modes 2, 3, 7, 11, 14, 15
    }
}

// Mixes the seed into the 32 bits that shape a partition pattern. The steps and their order are
// part of the format, and the wrapping of unsigned arithmetic is needed: another result would
// assign texels to other partitions.
uint32_t AstcHash52(uint32_t p) {
    p ^= p >> 15;
    p -= p << 17;
    p += p << 7;
    p += p << 4;
    p ^= p >> 5;
    p += p << 16;
    p ^= p >> 7;
    p ^= p >> 3;
    p ^= p << 6;
    p ^= p >> 17;
    return p;
}

// Computes which partition a texel belongs to instead of looking it up: up to four wave-like
// functions of x and y are evaluated modulo 64 and the largest wins.
int AstcSelectPartition(int seed, int x, int y, int partitionCount, bool smallBlock) {
    if (smallBlock) {
        x <<= 1;
        y <<= 1;
    }
    // The seed has 10 bits, so the partition count goes above it and each count has patterns of
    // its own: seed 5 with three partitions becomes 2053.
    seed += (partitionCount - 1) * 1024;
    const uint32_t rnum = AstcHash52(uint32_t(seed));
    int s[13];
    s[1] = rnum & 0xF;
    s[2] = (rnum >> 4) & 0xF;
    s[3] = (rnum >> 8) & 0xF;
    s[4] = (rnum >> 12) & 0xF;
    s[5] = (rnum >> 16) & 0xF;
    s[6] = (rnum >> 20) & 0xF;
    s[7] = (rnum >> 24) & 0xF;
    s[8] = (rnum >> 28) & 0xF;
    s[9] = (rnum >> 18) & 0xF;
    s[10] = (rnum >> 22) & 0xF;
    s[11] = (rnum >> 26) & 0xF;
    s[12] = ((rnum >> 30) | (rnum << 2)) & 0xF;
    // Squaring favours small factors over an even spread; the shifts below then bring 0..225 down
    // to at most 14.
    for (int i = 1; i <= 12; ++i)
        s[i] *= s[i];
    int sh1, sh2;
    if (seed & 1) {
        sh1 = (seed & 2) ? 4 : 5;
        sh2 = partitionCount == 3 ? 6 : 5;
    } else {
        sh1 = partitionCount == 3 ? 6 : 5;
        sh2 = (seed & 2) ? 4 : 5;
    }
    const int sh3 = (seed & 0x10) ? sh1 : sh2;
    for (int i = 1; i <= 8; ++i)
        s[i] >>= (i & 1) ? sh1 : sh2;
    for (int i = 9; i <= 12; ++i)
        s[i] >>= sh3;
    // z is 0 for 2D blocks, so seeds 9 to 12 only enter through the shifts.
    int a = int((uint32_t(s[1] * x + s[2] * y) + (rnum >> 14)) & 0x3F);
    int b = int((uint32_t(s[3] * x + s[4] * y) + (rnum >> 10)) & 0x3F);
    int c = int((uint32_t(s[5] * x + s[6] * y) + (rnum >> 6)) & 0x3F);
    int d = int((uint32_t(s[7] * x + s[8] * y) + (rnum >> 2)) & 0x3F);
    // Partitions that do not exist are set to 0. Ties go to the lower index in the tests below, so
    // the result stays under partitionCount.
    if (partitionCount < 4)
        d = 0;
    if (partitionCount < 3)
        c = 0;
    if (a >= b && a >= c && a >= d)
        return 0;
    if (b >= c && b >= d)
        return 1;
    if (c >= d)
        return 2;
    return 3;
}

void AstcFill(uint8_t* texels, int count, const uint8_t rgba[4]) {
    for (int i = 0; i < count; ++i)
        std::memcpy(texels + i * 4, rgba, 4);
}

// Opaque magenta, for blocks that cannot be decoded.
constexpr uint8_t kAstcErrorColor[4] = {255, 0, 255, 255};

} // namespace

// `texels` must hold bw * bh * 4 bytes, and both sides must be at least 2 because the infill
// divides by side - 1. Every way out fills the whole block.
void DecodeASTCBlock(const uint8_t block[16], int bw, int bh, uint8_t* texels) {
    const int texelCount = bw * bh;
    auto fail = [&] { AstcFill(texels, texelCount, kAstcErrorColor); };
    const int mode = AstcBits(block, 0, 11);

    // Void extent: one constant colour.
    if ((mode & 0x1FF) == 0x1FC) {
        // HDR constants, the two reserved bits not set, or an extent whose low end is not below its high end.
        if ((mode & 0x200) || AstcBits(block, 10, 2) != 3)
            return fail();
        const int sLow = AstcBits(block, 12, 13), sHigh = AstcBits(block, 25, 13);
        const int tLow = AstcBits(block, 38, 13), tHigh = AstcBits(block, 51, 13);
        // All ones in the four coordinates means that no extent is given, so the order test below
        // must not apply.
        const bool noExtent = sLow == 0x1FFF && sHigh == 0x1FFF && tLow == 0x1FFF && tHigh == 0x1FFF;
        if (!noExtent && (sLow >= sHigh || tLow >= tHigh))
            return fail();
        uint8_t rgba[4];
        for (int c = 0; c < 4; ++c)
            rgba[c] = uint8_t(AstcBits(block, 64 + 16 * c + 8, 8)); // top byte of the UNORM16 value
        AstcFill(texels, texelCount, rgba);
        return;
    }

    // Block mode: weight grid, weight range, dual plane.
    int gridW = 0, gridH = 0, r = 0;
    bool highPrecision = (mode >> 9) & 1, dualPlane = (mode >> 10) & 1;
    const int a = (mode >> 5) & 3;
    // The mode has two layouts, told apart by its low two bits. They keep the grid size and the
    // parts of `r` in different places. Mode 0x42 takes this branch: a 4x4 grid with r = 4.
    if (mode & 3) {
        r = ((mode >> 4) & 1) | ((mode & 3) << 1);
        const int b = (mode >> 7) & 3;
        switch ((mode >> 2) & 3) {
        case 0: gridW = b + 4, gridH = a + 2; break;
        case 1: gridW = b + 8, gridH = a + 2; break;
        case 2: gridW = a + 2, gridH = b + 8; break;
        default:
            // Bit 8 picks between two grid shapes here, so just the low bit of `b` is left for the
            // size.
            if (mode & 0x100)
                gridW = (b & 1) + 2, gridH = a + 2;
            else
                gridW = a + 2, gridH = (b & 1) + 6;
            break;
        }
    } else {
        if ((mode & 0xF) == 0)
            return fail(); // reserved
        r = ((mode >> 4) & 1) | (((mode >> 2) & 3) << 1);
        const int b = (mode >> 9) & 3;
        switch ((mode >> 7) & 3) {
        case 0: gridW = 12, gridH = a + 2; break;
        case 1: gridW = a + 2, gridH = 12; break;
        case 2:
            gridW = a + 6, gridH = b + 6;
            // This layout spends bits 9 and 10 on the grid height, so the two flags read from them
            // above must be cleared.
            highPrecision = dualPlane = false;
            break;
        default:
            if (a == 0)
                gridW = 6, gridH = 10;
            else if (a == 1)
                gridW = 10, gridH = 6;
            else
                return fail(); // reserved
            break;
        }
    }
    // `r` runs from 2 to 7 and gives ranges 0 to 5, or 6 to 11 with high precision. Mode 0x42 gets
    // range 2: four levels, 2 bits a weight and 32 bits in all.
    const int weightRange = (highPrecision ? 6 : 0) + r - 2;
    if (weightRange < 0 || weightRange >= kAstcWeightRangeCount || gridW > bw || gridH > bh)
        return fail();
    const int planes = dualPlane ? 2 : 1;
    const int weightCount = gridW * gridH * planes;
    const int weightBits = AstcSequenceBits(weightCount, weightRange);
    // The limit of 64 also keeps the weights within the arrays of 64 below.
    if (weightCount > 64 || weightBits < 24 || weightBits > 96)
        return fail();

    const int partitions = AstcBits(block, 11, 2) + 1;
    if (dualPlane && partitions == 4)
        return fail();

    // Endpoint modes per partition.
    int cem[4] = {};
    // Colour data follow the header: 11 mode bits, 2 for the partition count and 4 for the
    // endpoint mode make 17. With several partitions a 10-bit seed and a 6-bit mode field make it
    // 29.
    int colorStart = 17;
    // The upper end of the colour data. It moves down as further fields are taken from just below
    // the weights, first the extra mode bits and then the plane selector, so that order must stay.
    int belowWeights = 128 - weightBits;
    int partitionSeed = 0;
    if (partitions == 1) {
        cem[0] = AstcBits(block, 13, 4);
    } else {
        partitionSeed = AstcBits(block, 13, 10);
        colorStart = 29;
        const int field = AstcBits(block, 23, 6);
        // Low bits of 0 mean that one mode serves all partitions.
        if ((field & 3) == 0) {
            for (int p = 0; p < partitions; ++p)
                cem[p] = field >> 2;
        } else {
            // Separate modes need 2 + 3 * partitions bits. Six are in the header and the rest lie
            // below the weights: 2 bits for two partitions, 8 for four.
            const int extraBits = 3 * partitions - 4;
            belowWeights -= extraBits;
            const int all = field | (AstcBits(block, belowWeights, extraBits) << 6);
            // The base class is shared; each partition adds 0 or 1 to it and has its own two low
            // bits. With two partitions, all = 11 gives base 2 and the modes 8 and 12.
            const int base = (all & 3) - 1;
            for (int p = 0; p < partitions; ++p) {
                const int c = (all >> (2 + p)) & 1;
                const int m = (all >> (2 + partitions + 2 * p)) & 3;
                cem[p] = ((base + c) << 2) | m;
            }
        }
    }
    int componentSelector = -1;
    if (dualPlane) {
        belowWeights -= 2;
        componentSelector = AstcBits(block, belowWeights, 2);
    }

    int valueCount = 0;
    // The upper two bits of a mode give its number of value pairs less one: mode 8 takes 6 values,
    // mode 12 takes 8.
    for (int p = 0; p < partitions; ++p)
        valueCount += 2 * ((cem[p] >> 2) + 1);
    const int colorBits = belowWeights - colorStart;
    // The limit of 18 matches the `values` array. The bit minimum is what range 4 needs, so the
    // search below ends at range 4 or higher, and the ranges without plain bits do not reach
    // AstcUnquantizeColor.
    if (valueCount > 18 || colorBits < (13 * valueCount + 4) / 5)
        return fail();
    int colorRange = -1;
    // The colour range is not stored but follows from the space left: the finest one that fits.
    // One partition with 32 weight bits leaves 79 bits, so 6 values get the full 8 bits each (48).
    for (int i = kAstcRangeCount - 1; i >= 0; --i)
        if (AstcSequenceBits(valueCount, i) <= colorBits) {
            colorRange = i;
            break;
        }
    if (colorRange < 0)
        return fail();

    // Both arrays are used again for the weights, so the colours must be unquantized before the
    // second AstcDecodeSequence call.
    uint8_t plain[64], digit[64];
    AstcDecodeSequence(block, colorStart, valueCount, colorRange, plain, digit);
    int values[18] = {};
    for (int i = 0; i < valueCount; ++i)
        values[i] = AstcUnquantizeColor(colorRange, plain[i], digit[i]);
    AstcEndpoints endpoints[4];
    for (int p = 0, offset = 0; p < partitions; offset += 2 * ((cem[p] >> 2) + 1), ++p) {
        int v[8] = {};
        std::copy(values + offset, values + offset + 2 * ((cem[p] >> 2) + 1), v);
        // One partition with an HDR mode refuses the whole block, whatever the others hold.
        if (!AstcDecodeEndpoints(cem[p], v, endpoints[p]))
            return fail();
    }

    // Weights are stored from the top of the block down: read them from the bit-reversed block.
    uint8_t reversed[16];
    // Bit i of the block becomes bit 127 - i, which lets the same forward decoder read the
    // weights.
    for (int i = 0; i < 16; ++i) {
        uint8_t byte = block[15 - i], out = 0;
        for (int bit = 0; bit < 8; ++bit)
            out |= uint8_t(((byte >> bit) & 1) << (7 - bit));
        reversed[i] = out;
    }
    AstcDecodeSequence(reversed, 0, weightCount, weightRange, plain, digit);
    int gridWeights[64];
    for (int i = 0; i < weightCount; ++i)
        gridWeights[i] = AstcUnquantizeWeight(weightRange, plain[i], digit[i]);

    // Infill from the grid to the texels, then interpolate per texel.
    const int ds = (1024 + bw / 2) / (bw - 1);
    const int dt = (1024 + bh / 2) / (bh - 1);
    const bool smallBlock = texelCount < 31;
    for (int t = 0; t < bh; ++t) {
        for (int s = 0; s < bw; ++s) {
            // The grid position in sixteenths: in a block 8 wide with a grid 4 wide, ds is 146 and
            // texel 1 lands on 7, which is 7/16 of the way from column 0 to column 1.
            const int gs = (ds * s * (gridW - 1) + 32) >> 6;
            const int gt = (dt * t * (gridH - 1) + 32) >> 6;
            const int js = gs >> 4, fs = gs & 0xF, jt = gt >> 4, ft = gt & 0xF;
            // The four factors add up to 16 because w11 is rounded once and the others derive from
            // it. With fs = ft = 8 each one is 4.
            const int w11 = (fs * ft + 8) >> 4;
            const int w10 = ft - w11, w01 = fs - w11, w00 = 16 - fs - ft + w11;
            // Holds the right and lower neighbours inside the grid for texels on its last column
            // or row.
            const int x0 = std::min(js, gridW - 1), x1 = std::min(js + 1, gridW - 1);
            const int y0 = std::min(jt, gridH - 1), y1 = std::min(jt + 1, gridH - 1);
            int weight[2] = {};
            for (int plane = 0; plane < planes; ++plane) {
                // With two planes the weights alternate, plane 0 first, for each grid point.
                auto at = [&](int x, int y) { return gridWeights[(y * gridW + x) * planes + plane]; };
                weight[plane] = (at(x0, y0) * w00 + at(x1, y0) * w01 + at(x0, y1) * w10 + at(x1, y1) * w11 + 8) >> 4;
            }
            const int partition = partitions > 1 ? AstcSelectPartition(partitionSeed, s, t, partitions, smallBlock) : 0;
            const AstcEndpoints& e = endpoints[partition];
            uint8_t* out = texels + (t * bw + s) * 4;
            for (int c = 0; c < 4; ++c) {
                // The selector is -1 with a single plane, so no channel matches and all of them
                // use the first weight.
                const int w = c == componentSelector ? weight[1] : weight[0];
                // Blends in 16 bits, where e * 257 maps 255 to 65535, then rounds and keeps the
                // top byte. Ends of 0 and 255 at weight 32 give 32768, which becomes 128.
                const int c0 = (e.e0[c] << 8) | e.e0[c], c1 = (e.e1[c] << 8) | e.e1[c];
                out[c] = uint8_t(((c0 * (64 - w) + c1 * w + 32) >> 6) >> 8);
            }
        }
    }
}

// Writes tightly packed rows of width * 4 bytes. False comes back before anything is written; a
// block that cannot be decoded still counts as success and shows the error colour.
bool DecodeASTCImage(const uint8_t* source, int64_t sourceBytes, int width, int height, int blockWidth,
                     int blockHeight, uint8_t* destination) {
    if (source == nullptr || destination == nullptr || width <= 0 || height <= 0 || blockWidth < 4 ||
        blockWidth > 12 || blockHeight < 4 || blockHeight > 12)
        return false;
    // Rounds up, as partly used blocks at the edges are stored whole: a width of 10 with blocks 4
    // wide takes 3.
    const int blocksX = (width + blockWidth - 1) / blockWidth;
    const int blocksY = (height + blockHeight - 1) / blockHeight;
    // Multiplied in 64 bits, so a large image cannot wrap the size and pass the test.
    if (sourceBytes < int64_t(blocksX) * blocksY * 16)
        return false;
    // Room for the largest footprint accepted above, 12x12.
    uint8_t texels[12 * 12 * 4];
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            DecodeASTCBlock(source + (int64_t(by) * blocksX + bx) * 16, blockWidth, blockHeight, texels);
            for (int y = 0; y < blockHeight; ++y) {
                const int py = by * blockHeight + y;
                if (py >= height)
                    break;
                const int px = bx * blockWidth;
                // Cuts the last column of blocks at the image edge: with width 10 and blocks 4
                // wide, the third starts at 8 and copies 2 texels. The source step stays the full
                // block width.
                const int run = std::min(blockWidth, width - px);
                std::memcpy(destination + (int64_t(py) * width + px) * 4, texels + y * blockWidth * 4,
                            size_t(run) * 4);
            }
        }
    }
    return true;
}
