/*
 * Computes gradient noise by hashing the four corners of the unit cell around a point and blending
 * their contributions. PerlinNoise2D mirrors the input, splits each coordinate into a cell index
 * and a fraction, and looks up one hash per corner in the doubled table. Grad turns each hash into
 * a slope along the offset from that corner, and Lerp, weighted by Fade, joins them along x and
 * then y. The table is constant, so calls share no changing state.
 */
#include "engine/core/math/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace {

// The reference permutation of Improved Noise, stored twice so that index sums up to
// 511 need no masking.
constexpr int32_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

struct PermutationTable {
    int32_t p[512];
    constexpr PermutationTable() : p() {
        for (int i = 0; i < 512; ++i)
            p[i] = kPermutation[i & 255];
    }
};

constexpr PermutationTable kTable;

// 6t^5 - 15t^4 + 10t^3: its first and second derivatives are 0 at t = 0 and t = 1, so neighbouring
// cells join smoothly. Fade(0.5) = 0.125 * 4 = 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float w, float p, float q) {
    return p + w * (q - p);
}

// Gradient of Improved Noise at z = 0.
float Grad(int32_t hash, float a, float b) {
    const int32_t h = hash & 15;
    const float s = h < 8 ? a : b;
    // Hashes that would select the z component add 0 here: hash 13 gives s = b and t = 0, and its
    // low bit makes the result -b.
    const float t = h < 4 ? b : (h == 12 || h == 14 ? a : 0.0f);
    return ((h & 1) ? -s : s) + ((h & 2) ? -t : t);
}

// Integer part by truncation, saturating instead of overflowing for huge values (and 0
// for NaN, whose arithmetic then gives NaN anyway).
int32_t TruncateSaturated(float v) {
    if (v >= 2147483648.0f)
        return 2147483647;
    if (!(v >= 0.0f))
        return 0;
    return static_cast<int32_t>(v);
}

} // namespace

float PerlinNoise2D(float x, float y) {
    x = fabsf(x);
    y = fabsf(y);
    const int32_t ix = TruncateSaturated(x);
    const int32_t iy = TruncateSaturated(y);
    const int32_t xi = ix & 255;
    const int32_t yi = iy & 255;
    // The fraction only exceeds 1 where the integer part saturated.
    float fx = x - static_cast<float>(ix);
    float fy = y - static_cast<float>(iy);
    // NaN fails both tests and so carries through to the result.
    if (fx > 1.0f)
        fx = 1.0f;
    if (fy > 1.0f)
        fy = 1.0f;
    const float u = Fade(fx);
    const float v = Fade(fy);

    const int32_t* p = kTable.p;
    // Both terms are at most 255, so a + 1 and b + 1 stay within 511, the last index of the table.
    const int32_t a = p[xi] + yi;
    const int32_t b = p[xi + 1] + yi;
    const int32_t h00 = p[p[a]];
    const int32_t h10 = p[p[b]];
    const int32_t h01 = p[p[a + 1]];
    const int32_t h11 = p[p[b + 1]];

    return Lerp(v, Lerp(u, Grad(h00, fx, fy), Grad(h10, fx - 1.0f, fy)),
                Lerp(u, Grad(h01, fx, fy - 1.0f), Grad(h11, fx - 1.0f, fy - 1.0f)));
}
