/*
 * Checks the script-facing quaternion, vector and matrix maths against values worked out by hand.
 * Rotations are mostly judged by where they send a known vector, because a quaternion and its
 * negation turn vectors alike and so differ in components without differing in effect. The matrix
 * tests cover inversion, element access, projections and text. The last one pins the product down
 * to its bits by comparing it with sums written out in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Quaternion.h"
#include "platform/runtime/Exception.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace QuaternionTestCases {

namespace {

using TavroEngine::Matrix4x4;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;

// The tolerance is absolute and applies to each component by itself, so it suits the small
// coordinates used here; angles in degrees pass a wider 1e-3.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(QuaternionTest, EulerAnglesComeBackInZeroTo360) {
    // A turn of -90 degrees about z must read back as 270, the same angle moved up by a full turn.
    const Quaternion q = Quaternion::Euler(0, 0, -90);
    ExpectNear(q.eulerAngles(), Vector3(0, 0, 270), 1e-3f);
    ExpectNear(Quaternion::Euler(30, 45, 60).eulerAngles(), Vector3(30, 45, 60), 1e-3f);
    // z first, then x, then y.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3(0, -1, 0));
    // A quaternion too short to normalise reads as the identity.
    ExpectNear(Quaternion(0, 0, 0, 0).eulerAngles(), Vector3::zero());
}

TEST(QuaternionTest, InterpolationAndInverse) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    // The interpolation factor is clamped to 0..1: 2 acts as 1 and -1 acts as 0, so neither call
    // goes beyond its end rotation.
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2).Equals(Quaternion::Slerp(a, b, 1)));
    EXPECT_TRUE(Quaternion::Slerp(a, b, -1).Equals(Quaternion::Slerp(a, b, 0)));
    EXPECT_TRUE(Quaternion::Lerp(a, b, 5).Equals(Quaternion::Lerp(a, b, 1)));
    // Half of 90 degrees about up is 45, which takes forward to (sin 45, 0, cos 45).
    ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::forward(), Vector3(0.70710677f, 0, 0.70710677f));
    // The conjugate, not the true inverse of a non-unit quaternion.
    EXPECT_TRUE(Quaternion::Inverse(Quaternion(0, 0, 0, 2)).Equals(Quaternion(-0.0f, -0.0f, -0.0f, 2)));
    // The comparison operators allow a small difference: w is off by 5e-7 here and the two still
    // count as equal.
    EXPECT_FALSE(Quaternion::identity() != Quaternion(0, 0, 0, 0.9999995f));
    EXPECT_TRUE(Quaternion::identity() != b);
    // A zero axis gives no direction to turn about, so the 30 degrees are dropped.
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::zero()).Equals(Quaternion::identity()));
}

TEST(QuaternionTest, LookRotationFallsBackAndLogs) {
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    // Up parallel to forward: the rotation from +z to forward.
    ExpectNear(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(), Vector3::up());
    // The capture has to exist before the call whose message it is asked for.
    LogCapture capture;
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()).Equals(Quaternion::identity()));
    EXPECT_TRUE(capture.Contains("Look rotation viewing vector is zero"));
}

TEST(QuaternionTest, AxisAngleRoundTripAndFromTo) {
    float angle = 0;
    Vector3 axis;
    // The axis has length 2 going in and comes back as a unit vector, with the angle still 60.
    Quaternion::AngleAxis(60, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    ExpectNear(axis, Vector3::up());
    // Both outputs still hold 60 and up from the call before, so this also shows that the identity
    // overwrites them, with angle 0 and the x axis.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(axis.Equals(Vector3::right()));
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right());
    // Opposite vectors leave the turning axis open, so only the place where up lands is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()).Equals(Quaternion::identity()));
    EXPECT_EQ(Quaternion(1, 2, 3, 4).ToString().ToUTF8(), "(1.0, 2.0, 3.0, 4.0)");
}

TEST(QuaternionTest, VectorSlerpAndRotateTowards) {
    // Direction and length are blended apart: halfway between lengths 2 and 4 is 3, at 45 degrees,
    // and 3 * 0.7071 = 2.1213.
    ExpectNear(Vector3::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f), Vector3(2.1213202f, 0, 2.1213202f));
    // The factor 7 is clamped to 1, which gives the end vector even though the zero start has no
    // direction.
    ExpectNear(Vector3::Slerp(Vector3::zero(), Vector3(0, 0, 4), 7), Vector3(0, 0, 4));
    // Opposite vectors turn by exactly the allowed angle.
    const Vector3 turned = Vector3::RotateTowards(Vector3::right(), Vector3::left(), 0.5f, 0);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), turned), 0.5f * 57.29578f, 1e-3f);
    // An angle limit of 10 radians more than covers the quarter turn, so the direction is reached,
    // while the length may grow by only 1: from 1 to 2, not to 3.
    ExpectNear(Vector3::RotateTowards(Vector3::right(), Vector3(0, 3, 0), 10, 1), Vector3(0, 2, 0));
}

TEST(Matrix4x4Test, InversionTransformsAndText) {
    Matrix4x4 inverse;
    // A failed inversion returns false and leaves zero in the output, and the inverse() form gives
    // the same zero matrix.
    EXPECT_FALSE(Matrix4x4::Invert(Matrix4x4::zero(), inverse));
    EXPECT_TRUE(inverse.Equals(Matrix4x4::zero()));
    EXPECT_TRUE(Matrix4x4::zero().inverse().Equals(Matrix4x4::zero()));
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    // Scale, rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to (2, 0, 0) and moves
    // to (3, 2, 3).
    ExpectNear(trs.MultiplyPoint3x4(Vector3::forward()), Vector3(3, 2, 3));
    ExpectNear(trs.inverse().MultiplyPoint(trs.MultiplyPoint(Vector3(4, 5, 6))), Vector3(4, 5, 6));
    EXPECT_TRUE((trs * trs.inverse()) == Matrix4x4::identity());
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    Matrix4x4 almost = Matrix4x4::identity();
    // isIdentity is exact, so even 1e-5 in one element makes it false.
    almost.m03 = 0.00001f;
    EXPECT_FALSE(almost.isIdentity());
    EXPECT_EQ(trs.transpose()(0, 3), trs(3, 0));
    EXPECT_EQ(trs.GetRow(0).w, trs.m03);
    // Flat indices run from 0 to 15 and columns from 0 to 3, so 16 and 4 are the first ones
    // refused.
    EXPECT_THROW((void)trs[16], System::IndexOutOfRangeException);
    EXPECT_THROW(trs.GetColumn(4), System::IndexOutOfRangeException);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-1, 1, -2, 2, 0.5f, 10);
    // The y scale is 2 / (top - bottom) = 2 / 4, and the z offset is -(far + near) / (far - near)
    // = -10.5 / 9.5.
    EXPECT_FLOAT_EQ(ortho.m11, 0.5f);
    EXPECT_FLOAT_EQ(ortho.m23, -10.5f / 9.5f);
    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 3);
    // Half of the 90 degree field has cotangent 1, divided by the aspect of 2. With near 1 and far
    // 3, m22 is -(3 + 1) / (3 - 1) = -2 and m23 is -2 * 3 * 1 / (3 - 1) = -3.
    EXPECT_FLOAT_EQ(perspective.m00, 0.5f);
    EXPECT_FLOAT_EQ(perspective.m22, -2.0f);
    EXPECT_FLOAT_EQ(perspective.m23, -3.0f);
    EXPECT_EQ(perspective.m32, -1.0f);

    EXPECT_EQ(Matrix4x4::identity().ToString().ToUTF8(), "1.00000\t0.00000\t0.00000\t0.00000\n"
                                                         "0.00000\t1.00000\t0.00000\t0.00000\n"
                                                         "0.00000\t0.00000\t1.00000\t0.00000\n"
                                                         "0.00000\t0.00000\t0.00000\t1.00000\n");
}

// Each element of a product is its row-by-column sum taken left to right, so the bits depend on the order: entries
// where another order rounds differently (1e8 + 0.3 - 1e8), signed zeros that a sum started from +0 would lose, and
// an infinity that must stay in its own row.
TEST(Matrix4x4Test, AProductIsEachRowColumnSumTakenInOrder) {
    const float inf = std::numeric_limits<float>::infinity();
    // Storage order: columns of four.
    const float as[16] = {1e8f,  3.0f, -0.0f, 0.5f, 1.0f, -7.25f, -0.0f, 1e-30f,
                          -1e8f, 0.1f, -0.0f, 2.0f, 1.0f, inf,    -0.0f, -3.0f};
    // The last entry of each column is positive, so the infinity in row 1 of the left matrix
    // yields +inf in every column and never a NaN.
    const float bs[16] = {1.0f, 0.3f,  1.0f, 2.0f,   1.0f, 1e30f, -0.0f, 5.0f,
                          1.0f, -0.7f, 1.0f, 0.125f, 1.0f, 4.0f,  9.0f,  9.0f};
    Matrix4x4 a, b;
    for (int i = 0; i < 16; ++i) {
        a[i] = as[i];
        b[i] = bs[i];
    }
    const Matrix4x4 r = a * b;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const float want = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                               a(row, 3) * b(3, column);
            const float got = r(row, column);
            // Compared as bytes because == would accept +0 for -0.
            EXPECT_EQ(std::memcmp(&want, &got, sizeof(float)), 0)
                << "row " << row << ", column " << column << ": " << want << " against " << got;
        }
    // Row 0 by column 0 is 1e8 + 0.3 - 1e8 + 2; adding 1e8 and -1e8 first would keep the 0.3 and
    // give about 2.3.
    EXPECT_EQ(r(0, 0), 2.0f) << "1e8 + 0.3 rounds to 1e8 before the -1e8";
    EXPECT_TRUE(std::signbit(r(2, 0))) << "a sum of negative zeros stays negative";
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(r(1, column), inf);
        EXPECT_TRUE(std::isfinite(r(0, column)) && std::isfinite(r(3, column))) << column;
    }
}

} // namespace

} // namespace QuaternionTestCases
