/*
 * Checks two-dimensional gradient noise against reference values and against properties that hold
 * without a table: zero at integer points, symmetry about zero, and a period of 256 on each axis.
 * It also covers inputs too large for an integer, infinities and NaN.
 */
#include "engine/core/math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PerlinNoise, KnownValues) {
    // Reference values of Improved Noise at z = 0 (computed in double from the float inputs).
    struct Case {
        float x, y, value;
    };
    const Case cases[] = {
        {0.5f, 0.5f, -0.25f},
        {0.25f, 0.75f, -0.07763671875f},
        {2.5f, 3.25f, -0.064697265625f},
        {1.5f, 2.5f, 0.125f},
        {255.5f, 0.5f, -0.25f},
        {37.125f, 13.875f, 0.13529032841324806f},
        {10.3f, 7.9f, -0.15533774520042082f},
        {100.77f, 200.13f, -0.27628171536130874f},
        {0.1f, 0.9f, -0.007704021930396307f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PerlinNoise2D(c.x, c.y), c.value, 1e-6f) << c.x << ", " << c.y;
}

TEST(PerlinNoise, ZeroOnTheIntegerLattice) {
    // The ranges start below zero and run past 256, so mirrored and wrapped cells are covered too.
    for (int x = -3; x <= 300; x += 7)
        for (int y = -2; y <= 260; y += 13)
            EXPECT_EQ(PerlinNoise2D(static_cast<float>(x), static_cast<float>(y)), 0.0f) << x << ", " << y;
}

TEST(PerlinNoise, MirroredAndPeriodic) {
    EXPECT_EQ(PerlinNoise2D(-2.5f, 3.25f), PerlinNoise2D(2.5f, 3.25f));
    EXPECT_EQ(PerlinNoise2D(2.5f, -3.25f), PerlinNoise2D(2.5f, 3.25f));
    // These inputs are exact in float, so dropping 256 leaves the same fraction, and equality can
    // be exact.
    EXPECT_EQ(PerlinNoise2D(256.5f, 0.25f), PerlinNoise2D(0.5f, 0.25f));
    EXPECT_EQ(PerlinNoise2D(0.75f, 512.125f), PerlinNoise2D(0.75f, 0.125f));
    EXPECT_NE(PerlinNoise2D(0.5f, 0.25f), 0.0f);
}

TEST(PerlinNoise, HugeAndNonFiniteInputsStayDefined) {
    // The integer part saturates; the fraction is limited to 1, so the value is finite.
    for (float v : {3e9f, 1e30f, INFINITY}) {
        float n = PerlinNoise2D(v, 0.5f);
        EXPECT_TRUE(std::isfinite(n)) << v;
        EXPECT_EQ(n, PerlinNoise2D(-v, 0.5f));
    }
    EXPECT_TRUE(std::isnan(PerlinNoise2D(NAN, 0.5f)));
}
