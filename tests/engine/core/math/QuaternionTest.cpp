/*
 * Checks quaternion products, conversions to and from Euler angles and matrices, interpolation,
 * and the builders that turn directions into rotations. Angles are in radians. Since q and -q
 * describe the same rotation, results whose sign is not determined are compared as rotations, and
 * the others component by component. Several expected values are composed from
 * AxisAngleToQuaternion, so a fault there would show up in many tests at once.
 */
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Matrix3x3.h"
#include "tests/engine/core/math/MathTestHelpers.h"

namespace {

// Sine and cosine of 45 degrees: a quaternion holds half angles, so this is the component size of
// a quarter turn.
const float kH = 0.70710678f;

Matrix3x3f RotationMatrix(const Quaternionf& q) {
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return m;
}

} // namespace

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternionf a = AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI);
    const Quaternionf b = AxisAngleToQuaternion(Vector3f::xAxis, kHalfPI);
    // a * b: b takes y to z, then a leaves z alone. b * a: a takes y to -x, then b leaves -x alone.
    EXPECT_TRUE(VectorNear((a * b) * Vector3f::yAxis, Vector3f::zAxis, 1e-6f));
    EXPECT_TRUE(VectorNear((b * a) * Vector3f::yAxis, Vector3f(-1, 0, 0), 1e-6f));
    const Vector3f v(0.3f, -2, 1.5f);
    EXPECT_TRUE(VectorNear((a * b) * v, a * (b * v), 1e-5f));
    EXPECT_TRUE(VectorNear(Inverse(a) * (a * v), v, 1e-5f));
    // The default quaternion is the identity, and multiplying by it must not round at all.
    EXPECT_TRUE(QuaternionNear(Quaternionf() * a, a, 0));
}

TEST(Quaternion, EulerToQuaternionAppliesZThenXThenY) {
    struct Case {
        Vector3f euler;
        Quaternionf q;
    };
    // The case with two quarter turns fixes the order: y * x gives z = -0.5, whereas x * y would
    // give z = +0.5.
    const Case cases[] = {
        {Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1)},
        {Vector3f(0, kHalfPI, 0), Quaternionf(0, kH, 0, kH)},
        {Vector3f(kHalfPI, 0, 0), Quaternionf(kH, 0, 0, kH)},
        {Vector3f(0, 0, kHalfPI), Quaternionf(0, 0, kH, kH)},
        {Vector3f(0, 0, kPI), Quaternionf(0, 0, 1, 0)},
        {Vector3f(kHalfPI, kHalfPI, 0), Quaternionf(0.5f, 0.5f, -0.5f, 0.5f)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(QuaternionNear(EulerToQuaternion(c.euler), c.q, 1e-6f))
            << c.euler.x << " " << c.euler.y << " " << c.euler.z;

    const Vector3f e(0.4f, -1.3f, 2.2f);
    // The rightmost factor acts first, so this product turns about z, then x, then y.
    const Quaternionf composed = AxisAngleToQuaternion(Vector3f::yAxis, e.y) *
                                 AxisAngleToQuaternion(Vector3f::xAxis, e.x) *
                                 AxisAngleToQuaternion(Vector3f::zAxis, e.z);
    EXPECT_TRUE(QuaternionNear(EulerToQuaternion(e), composed, 1e-6f));
}

TEST(Quaternion, QuaternionToEulerRegularAndSingular) {
    struct Case {
        Quaternionf q;
        Vector3f euler;
    };
    const Case cases[] = {
        {Quaternionf(0, kH, 0, kH), Vector3f(0, kHalfPI, 0)},
        // -90 degrees about x: the singular branch, x = 3*pi/2.
        {AxisAngleToQuaternion(Vector3f::xAxis, -kHalfPI), Vector3f(4.712389f, 0, 0)},
        {AxisAngleToQuaternion(Vector3f::xAxis, kHalfPI), Vector3f(kHalfPI, 0, 0)},
        // Negative angles come back wrapped into [0, 2*pi).
        {AxisAngleToQuaternion(Vector3f::zAxis, -0.5f), Vector3f(0, 0, kTwoPI - 0.5f)},
        {EulerToQuaternion(Vector3f(0.3f, 1.2f, 2.0f)), Vector3f(0.3f, 1.2f, 2.0f)},
        {EulerToQuaternion(Vector3f(-0.3f, -1.2f, -2.0f)), Vector3f(kTwoPI - 0.3f, kTwoPI - 1.2f, kTwoPI - 2.0f)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(VectorNear(QuaternionToEuler(c.q), c.euler, 2e-5f)) << c.q.x << " " << c.q.y << " " << c.q.z;
}

TEST(Quaternion, EulerRoundTripsAtTheGimbalKeepTheRotation) {
    // At x = +-90 degrees only one combination of y and z is defined: z comes back as 0
    // and y absorbs it, but the rotation is the same.
    const Vector3f gimbal[] = {Vector3f(kHalfPI, 0.4f, 0.3f), Vector3f(-kHalfPI, 1.0f, -0.7f),
                               Vector3f(kHalfPI, -2.0f, 2.5f)};
    for (const Vector3f& e : gimbal) {
        Quaternionf q = EulerToQuaternion(e);
        Vector3f back;
        // False reports the singular case, yet the angles are still written and usable.
        EXPECT_FALSE(MatrixToEuler(RotationMatrix(q), back));
        EXPECT_EQ(back.z, 0.0f);
        EXPECT_TRUE(SameRotation(EulerToQuaternion(back), q, 1e-3f)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Quaternion, MatrixToEulerWrapsOnlyBeyondTheTolerance) {
    Vector3f e;
    EXPECT_TRUE(MatrixToEuler(Matrix3x3f(), e));
    EXPECT_TRUE(VectorNear(e, Vector3f(0, 0, 0), 0));

    Matrix3x3f m;
    // An angle this close below zero stays negative, so rounding noise around 0 does not jump to
    // nearly a full turn. At -0.0002 the wrap applies and the result is 2*pi - 0.0002.
    m.SetAxisAngle(Vector3f::zAxis, -0.00005f);
    EXPECT_TRUE(MatrixToEuler(m, e));
    EXPECT_NEAR(e.z, -0.00005f, 1e-8f);
    m.SetAxisAngle(Vector3f::zAxis, -0.0002f);
    EXPECT_TRUE(MatrixToEuler(m, e));
    EXPECT_NEAR(e.z, kTwoPI - 0.0002f, 1e-6f);
}

TEST(Quaternion, MatrixToQuaternionEveryBranch) {
    // The trace is 1 + 2*cos(angle). For the last three angles it is negative, about -0.98, -0.60
    // and -0.88, so they use the largest diagonal element with all components non-zero, unlike the
    // pure half turns.
    const Quaternionf rotations[] = {
        Quaternionf(0, 0, 0, 1),                                          // trace 3
        AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 0.5f),        // trace > 0
        Quaternionf(1, 0, 0, 0),                                          // half turns: largest diagonal x, y, z
        Quaternionf(0, 1, 0, 0),                                          //
        Quaternionf(0, 0, 1, 0),                                          //
        AxisAngleToQuaternion(Normalize(Vector3f(-1, 0.2f, 0.1f)), 3.0f), //
        AxisAngleToQuaternion(Normalize(Vector3f(0.1f, 1, -0.3f)), 2.5f), //
        AxisAngleToQuaternion(Normalize(Vector3f(0.3f, 0.2f, -1)), 2.8f), //
    };
    for (const Quaternionf& q : rotations) {
        Quaternionf back;
        MatrixToQuaternion(RotationMatrix(q), back);
        EXPECT_TRUE(SameRotation(back, q, 1e-6f)) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
    // The result is normalised even for a scaled matrix.
    Matrix3x3f scaled = RotationMatrix(rotations[1]);
    // A uniform scale of 2 doubles every element of the rotation, so without normalisation the
    // result would not have length 1.
    scaled *= Matrix3x3f().SetScale(Vector3f(2, 2, 2));
    Quaternionf q;
    MatrixToQuaternion(scaled, q);
    EXPECT_NEAR(Magnitude(q), 1.0f, 1e-6f);
}

TEST(Quaternion, Slerp) {
    const Quaternionf a = Quaternionf();
    const Quaternionf b = AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI);
    EXPECT_TRUE(QuaternionNear(Slerp(a, b, 0), a, 1e-6f));
    EXPECT_TRUE(QuaternionNear(Slerp(a, b, 1), b, 1e-6f));
    EXPECT_TRUE(QuaternionNear(Slerp(a, b, 0.5f), AxisAngleToQuaternion(Vector3f::zAxis, kPI / 4), 1e-6f));
    // A quarter of the way along a 90 degree turn is 22.5 degrees, pi/8.
    EXPECT_TRUE(QuaternionNear(Slerp(a, b, 0.25f), AxisAngleToQuaternion(Vector3f::zAxis, kPI / 8), 1e-6f));

    // The short way: b and -b give the same path.
    EXPECT_TRUE(QuaternionNear(Slerp(a, -b, 0.5f), Slerp(a, b, 0.5f), 1e-6f));

    // a and -a: b is negated first, so the result is a at every t.
    const Quaternionf c = AxisAngleToQuaternion(Normalize(Vector3f(1, 1, 0)), 1.0f);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
        EXPECT_TRUE(QuaternionNear(Slerp(c, -c, t), c, 1e-6f)) << t;

    // Dot 0.96 takes the normalised linear path.
    const Quaternionf d(0, 0, sqrtf(1 - 0.96f * 0.96f), 0.96f);
    ASSERT_NEAR(Dot(a, d), 0.96f, 1e-7f);
    const float t = 0.3f;
    const Quaternionf lerp = a + (d - a) * t;
    EXPECT_TRUE(QuaternionNear(Slerp(a, d, t), lerp / Magnitude(lerp), 1e-7f));
    // Constant-speed interpolation has a half angle of 0.3 * acos(0.96), about 0.0851, while the
    // linear path gives atan(0.084 / 0.988), about 0.0848. The gap is far above the tolerance, so
    // this proves which path ran.
    EXPECT_FALSE(QuaternionNear(Slerp(a, d, t), AxisAngleToQuaternion(Vector3f::zAxis, 2 * acosf(0.96f) * t), 1e-6f));
}

TEST(Quaternion, AngleBetweenRotations) {
    const Quaternionf q = AxisAngleToQuaternion(Vector3f::xAxis, kHalfPI);
    EXPECT_NEAR(QuaternionAngle(Quaternionf(), q), kHalfPI, 1e-6f);
    // Near 1, acos(1 - e) is about sqrt(2e), so a rounding error of 6e-8 in the dot already
    // becomes an angle of about 7e-4.
    EXPECT_NEAR(QuaternionAngle(q, -q), 0.0f, 1e-3f); // acos is steep next to 1
    // A dot a hair above 1 is clamped rather than giving NaN.
    EXPECT_EQ(QuaternionAngle(Quaternionf(0, 0, 0, 1.0000001f), Quaternionf()), 0.0f);
}

TEST(Quaternion, FromToRotation) {
    // A zero or very short vector has no usable direction, and the identity is returned.
    EXPECT_TRUE(QuaternionNear(FromToRotation(Vector3f(0, 0, 0), Vector3f::xAxis), Quaternionf(), 0));
    EXPECT_TRUE(QuaternionNear(FromToRotation(Vector3f::yAxis, Vector3f(1e-6f, 0, 0)), Quaternionf(), 0));
    EXPECT_TRUE(SameRotation(FromToRotation(Vector3f(3, 0, 0), Vector3f(0, 0.5f, 0)),
                             AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI), 1e-6f));
    const Vector3f from(1, -2, 0.5f), to(-3, 1, 2);
    EXPECT_TRUE(VectorNear(FromToRotation(from, to) * Normalize(from), Normalize(to), 1e-5f));
    // Opposite vectors have a zero cross product, so the axis must come from elsewhere. Any
    // perpendicular axis is valid, hence only the rotated vector is checked.
    EXPECT_TRUE(VectorNear(FromToRotation(from, -from) * Normalize(from), -Normalize(from), 1e-5f));
}

TEST(Quaternion, LookRotation) {
    Quaternionf q(9, 9, 9, 9);
    EXPECT_TRUE(LookRotationToQuaternion(Vector3f::zAxis, Vector3f::yAxis, q));
    EXPECT_TRUE(SameRotation(q, Quaternionf(), 1e-7f));
    // The forward vector need not have unit length. Turning z onto x is a quarter turn about y.
    EXPECT_TRUE(LookRotationToQuaternion(Vector3f(4, 0, 0), Vector3f::yAxis, q));
    EXPECT_TRUE(SameRotation(q, AxisAngleToQuaternion(Vector3f::yAxis, kHalfPI), 1e-6f));
    EXPECT_TRUE(LookRotationToQuaternion(Vector3f(0, -1, 0), Vector3f::zAxis, q));
    EXPECT_TRUE(VectorNear(q * Vector3f::zAxis, Vector3f(0, -1, 0), 1e-6f));
    EXPECT_TRUE(VectorNear(q * Vector3f::yAxis, Vector3f(0, 0, 1), 1e-6f));

    // Failures leave the output alone (unlike the matrix form, which writes the identity).
    const Quaternionf before(9, 9, 9, 9);
    q = before;
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 0, 0), Vector3f::yAxis, q));
    EXPECT_TRUE(QuaternionNear(q, before, 0));
    // Forward parallel to up leaves the sideways axis undefined, because their cross product is
    // zero.
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 3, 0), Vector3f::yAxis, q));
    EXPECT_TRUE(QuaternionNear(q, before, 0));
}
