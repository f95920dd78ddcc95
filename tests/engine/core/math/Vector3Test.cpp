/*
 * Checks the free vector functions against results small enough to work out by hand. Values that
 * must match to the last bit are compared with EXPECT_EQ; values where rounding may creep in go
 * through EXPECT_NEAR, EXPECT_FLOAT_EQ or VectorNear, mostly with a tolerance of 1e-6. The tests
 * share no state apart from one constant helper, so they can run in any order.
 */
#include "engine/core/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/MathConstants.h"
#include "tests/engine/core/math/MathTestHelpers.h"

namespace {
// About 0.7071. Two components of this size and a zero make a unit vector, since 0.5 + 0.5 = 1.
float kH() {
    return sqrtf(0.5f);
}
} // namespace

TEST(Vector3, BasicOperations) {
    const Vector3f a(1, 2, 3), b(-2, 0.5f, 4);
    // 1 * -2 + 2 * 0.5 + 3 * 4 = 11, with every term exact in float.
    EXPECT_EQ(Dot(a, b), 11.0f);
    EXPECT_EQ(Cross(Vector3f::xAxis, Vector3f::yAxis), Vector3f::zAxis);
    // x = 2 * 4 - 3 * 0.5, y = 3 * -2 - 1 * 4, z = 1 * 0.5 - 2 * -2. Swapped arguments would flip
    // all three signs.
    EXPECT_EQ(Cross(a, b), Vector3f(6.5f, -10, 4.5f));
    EXPECT_EQ(Magnitude(Vector3f(3, 4, 12)), 13.0f);
    // A length of 1e-6 is too short to normalize, so the second argument comes back instead of the
    // z axis.
    EXPECT_EQ(NormalizeSafe(Vector3f(0, 0, 1e-6f), Vector3f::yAxis), Vector3f::yAxis);
    EXPECT_EQ(Min(a, b), Vector3f(-2, 0.5f, 3));
    EXPECT_EQ(Max(a, b), Vector3f(1, 2, 4));
    EXPECT_EQ(Scale(a, b), Vector3f(-2, 1, 12));
    EXPECT_EQ(Lerp(a, b, 0.5f), Vector3f(-0.5f, 1.25f, 3.5f));
}

TEST(Vector3, AnyPerpendicularIsAUnitNormal) {
    const Vector3f normals[] = {Vector3f::xAxis,
                                Vector3f::yAxis,
                                Vector3f::zAxis,
                                -Vector3f::zAxis,
                                Normalize(Vector3f(1, 1, 1)),
                                Normalize(Vector3f(0.1f, -0.2f, 0.97f)),
                                Normalize(Vector3f(-3, 0.001f, 0.5f))};
    for (const Vector3f& n : normals) {
        Vector3f p = AnyPerpendicular(n);
        EXPECT_NEAR(Dot(n, p), 0.0f, 1e-6f);
        EXPECT_NEAR(Magnitude(p), 1.0f, 1e-6f);
    }
    // Many vectors are perpendicular to an axis; these two lines pin which one is chosen, sign
    // included. The Orthonormalize cases with parallel inputs expect the same two vectors.
    EXPECT_EQ(AnyPerpendicular(Vector3f::zAxis), Vector3f(0, -1, 0));
    EXPECT_EQ(AnyPerpendicular(Vector3f::xAxis), Vector3f(0, 1, 0));
}

TEST(Vector3, Orthonormalize) {
    struct Case {
        Vector3f a, b, expectedA, expectedB;
    };
    // A zero first vector becomes the x axis. Otherwise the first is normalized and its part is
    // taken out of the second: (3, 4, 0) minus 3 * (1, 0, 0) leaves (0, 4, 0), then (0, 1, 0).
    // When nothing is left, as with parallel inputs, a perpendicular is used.
    const Case cases[] = {
        {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(2, 0, 0), Vector3f(3, 4, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(0, 0, 5), Vector3f(0, 0, -1), Vector3f(0, 0, 1), Vector3f(0, -1, 0)},
        {Vector3f(0, 3, 0), Vector3f(1, 1, 1), Vector3f(0, 1, 0), Vector3f(kH(), 0, kH())},
    };
    for (const Case& c : cases) {
        // Orthonormalize rewrites both arguments, so it gets copies of the const table entry.
        Vector3f a = c.a, b = c.b;
        Orthonormalize(a, b);
        EXPECT_TRUE(VectorNear(a, c.expectedA, 1e-6f));
        EXPECT_TRUE(VectorNear(b, c.expectedB, 1e-6f));
    }
}

TEST(Vector3, MoveTowards) {
    // The difference is (3, 4, 0), so the distance is exactly 5. A step of 5 already counts as
    // arriving, and 2.5 stops halfway.
    const Vector3f current(1, 1, 1), target(4, 5, 1);
    EXPECT_EQ(MoveTowards(current, target, 10), target); // exact, not recomputed
    EXPECT_EQ(MoveTowards(current, target, 5), target);
    EXPECT_TRUE(VectorNear(MoveTowards(current, target, 2.5f), Vector3f(2.5f, 3, 1), 1e-6f));
    // Distance and step are both zero here; dividing by the distance would give NaN.
    EXPECT_EQ(MoveTowards(current, current, 0), current);
    // A step too small to have a direction stays put.
    EXPECT_EQ(MoveTowards(current, current + Vector3f(1e-6f, 0, 0), 0), current);
}

TEST(Vector3, RotateTowards) {
    // 45 degrees in the xy plane with length 1 + 0.5.
    Vector3f r = RotateTowards(Vector3f(1, 0, 0), Vector3f(0, 2, 0), kPI / 4, 0.5f);
    // The step limits angle and length separately: the full turn is 90 degrees and the length
    // difference 1, so both stop halfway.
    EXPECT_NEAR(Magnitude(r), 1.5f, 1e-6f);
    EXPECT_TRUE(VectorNear(r, Vector3f(1.5f * kH(), 1.5f * kH(), 0), 1e-6f));

    // Enough budget reaches the target; shrinking is limited the same way.
    EXPECT_TRUE(VectorNear(RotateTowards(Vector3f(1, 0, 0), Vector3f(0, 2, 0), 10, 10), Vector3f(0, 2, 0), 1e-6f));
    // Parallel vectors need no turn, so only the length changes, from 3 to 2.5. The zero tolerance
    // asks for the exact result.
    EXPECT_TRUE(VectorNear(RotateTowards(Vector3f(0, 0, 3), Vector3f(0, 0, 1), 1, 0.5f), Vector3f(0, 0, 2.5f), 0));

    // Opposite: turns about a perpendicular axis by the full step.
    Vector3f opposite = RotateTowards(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), kHalfPI, 0);
    // The choice of perpendicular axis is left open: only the quarter turn and the unchanged
    // length are checked.
    EXPECT_NEAR(Dot(opposite, Vector3f(1, 0, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(Magnitude(opposite), 1.0f, 1e-6f);

    // Zero-length current: moves linearly.
    EXPECT_TRUE(VectorNear(RotateTowards(Vector3f(0, 0, 0), Vector3f(0, 4, 0), 1, 1), Vector3f(0, 1, 0), 0));
}

TEST(Vector3, SlerpVector3) {
    // Halfway means 45 degrees of the 90, and a length of 1.5 between 1 and 2.
    Vector3f half = SlerpVector3(Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.5f);
    EXPECT_TRUE(VectorNear(half, Vector3f(1.5f * kH(), 1.5f * kH(), 0), 1e-6f));
    EXPECT_TRUE(VectorNear(SlerpVector3(Vector3f(1, 0, 0), Vector3f(0, 2, 0), 1), Vector3f(0, 2, 0), 1e-6f));

    // Opposite vectors turn about a perpendicular axis through t * pi.
    Vector3f opposite = SlerpVector3(Vector3f(0, 0, 2), Vector3f(0, 0, -2), 0.5f);
    // Half of pi is a quarter turn, so z vanishes while the length stays 2. Plain linear
    // interpolation would pass through the zero vector here.
    EXPECT_NEAR(opposite.z, 0.0f, 1e-6f);
    EXPECT_NEAR(Magnitude(opposite), 2.0f, 1e-6f);

    // Degenerate and parallel inputs interpolate linearly.
    EXPECT_EQ(SlerpVector3(Vector3f(0, 0, 0), Vector3f(0, 4, 0), 0.25f), Vector3f(0, 1, 0));
    EXPECT_EQ(SlerpVector3(Vector3f(1, 0, 0), Vector3f(3, 0, 0), 0.5f), Vector3f(2, 0, 0));
}

TEST(Vector3, NormalizeStable) {
    struct Case {
        Vector3f v, expected;
        float inverseScaledLength, largestComponent;
    };
    // The vector is divided by its largest absolute component before its length is taken, so 1e30
    // is never squared, which would overflow a float. For (-3, 4, 0) the scaled vector is (-0.75,
    // 1, 0) with length 1.25, whose inverse is 0.8. Vectors too small to normalize give the y axis
    // with 0 and 1.
    const Case cases[] = {
        {Vector3f(1e30f, 1e30f, 0), Vector3f(kH(), kH(), 0), kH(), 1e30f},
        {Vector3f(1e-6f, 0, 0), Vector3f(0, 1, 0), 0, 1},
        {Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0, 1},
        {Vector3f(-3, 4, 0), Vector3f(-0.6f, 0.8f, 0), 0.8f, 4},
        {Vector3f(0, 0, -2), Vector3f(0, 0, -1), 1, 2},
        // Ties keep the earlier component.
        {Vector3f(-2, 0, 2), Vector3f(-kH(), 0, kH()), kH(), 2},
        // Components below 1e-5 count as zero.
        {Vector3f(5e-6f, 1, 0), Vector3f(0, 1, 0), 1, 1},
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output that is left unwritten fails the checks.
        float inverseScaledLength = -1, largestComponent = -1;
        Vector3f r = NormalizeStable(c.v, inverseScaledLength, largestComponent);
        EXPECT_TRUE(VectorNear(r, c.expected, 1e-6f)) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(inverseScaledLength, c.inverseScaledLength, 1e-6f);
        EXPECT_FLOAT_EQ(largestComponent, c.largestComponent);
    }

    float inverseLength = -1;
    EXPECT_TRUE(
        VectorNear(NormalizeStableWithInverseLength(Vector3f(0, 3, 4), inverseLength), Vector3f(0, 0.6f, 0.8f), 1e-6f));
    EXPECT_FLOAT_EQ(inverseLength, 0.2f);
    // An inverse length of 0 marks the input that had no direction.
    NormalizeStableWithInverseLength(Vector3f(0, 0, 0), inverseLength);
    EXPECT_EQ(inverseLength, 0.0f);
    NormalizeStableWithInverseLength(Vector3f(1e30f, 0, 0), inverseLength);
    EXPECT_FLOAT_EQ(inverseLength, 1e-30f);
}
