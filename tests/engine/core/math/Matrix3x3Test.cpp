/*
 * Tests 3x3 matrices against results worked out by hand and against properties any rotation must
 * have. Products, inverses and axis-angle matrices are checked first, then the rotations built
 * from two vectors, a view direction or a quaternion. A default-constructed Matrix3x3f is the
 * identity and serves as the expected value in many checks. Where rounding is expected, a small
 * tolerance is used; a tolerance of 0 demands exact results.
 */
#include "engine/core/math/Matrix3x3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "tests/engine/core/math/MathTestHelpers.h"

namespace {

// The transpose times the matrix must be the identity, which proves orthonormal axes but also
// accepts mirrors. The determinant rules those out: diag(1, 1, -1) passes the first test but has
// determinant -1.
bool IsRotation(const Matrix3x3f& m, float tolerance) {
    Matrix3x3f t = m;
    t.Transpose();
    return MatrixNear(t * m, Matrix3x3f(), tolerance) &&
           std::fabs(Matrix4x4f(m).Determinant() - 1.0) < static_cast<double>(tolerance);
}

} // namespace

TEST(Matrix3x3, LayoutConstructionAndProductOrder) {
    const float rows[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Matrix3x3f upper(MatrixFromRows(rows));
    // The conversion keeps the upper left 3x3 block and drops the fourth row and column, here 4,
    // 8, 12 and 13 to 16.
    EXPECT_TRUE(MatrixNear(upper, Matrix3x3f(1, 2, 3, 5, 6, 7, 9, 10, 11), 0));
    EXPECT_EQ(upper[1], 5); // (1, 0) at 1 + 3 * 0
    EXPECT_EQ(upper[3], 2); // (0, 1) at 0 + 3 * 1

    Matrix3x3f r;
    r.SetRows(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    EXPECT_TRUE(MatrixNear(r, Matrix3x3f(1, 2, 3, 4, 5, 6, 7, 8, 9), 0));
    // Vectors are columns on the right of the matrix, so the x axis picks out the first column.
    EXPECT_TRUE(VectorNear(r * Vector3f(1, 0, 0), Vector3f(1, 4, 7), 0));

    Matrix3x3f s;
    s.SetScale(Vector3f(2, 3, 4));
    Matrix3x3f rs = r;
    rs *= s; // columns scaled
    EXPECT_TRUE(MatrixNear(rs, Matrix3x3f(2, 6, 12, 8, 15, 24, 14, 24, 36), 0));
    Matrix3x3f sr = s;
    sr *= r; // rows scaled
    EXPECT_TRUE(MatrixNear(sr, Matrix3x3f(2, 4, 6, 12, 15, 18, 28, 32, 36), 0));
    Matrix3x3f self = r;
    // Both operands are the same object, so the product must not overwrite elements it still has
    // to read. The first element is 1 * 1 + 2 * 4 + 3 * 7 = 30.
    self *= self;
    EXPECT_TRUE(MatrixNear(self, Matrix3x3f(30, 36, 42, 66, 81, 96, 102, 126, 150), 0));
}

TEST(Matrix3x3, InvertAndInvertTranspose) {
    // The single off-diagonal 1 makes the matrix asymmetric, so the inverse and its transpose
    // differ and cannot be confused.
    Matrix3x3f m(2, 1, 0, 0, 1, 0, 0, 0, 4);
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    EXPECT_TRUE(MatrixNear(inverse, Matrix3x3f(0.5f, -0.5f, 0, 0, 1, 0, 0, 0, 0.25f), 1e-7f));
    Matrix3x3f normal = m;
    ASSERT_TRUE(normal.InvertTranspose());
    EXPECT_TRUE(MatrixNear(normal, Matrix3x3f(0.5f, 0, 0, -0.5f, 1, 0, 0, 0, 0.25f), 1e-7f));

    // Singular: zeros and false, and InvertTranspose keeps the zeros.
    Matrix3x3f singular(1, 2, 3, 2, 4, 6, 0, 1, 1);
    Matrix3x3f s1 = singular, s2 = singular;
    EXPECT_FALSE(s1.Invert());
    EXPECT_FALSE(s2.InvertTranspose());
    EXPECT_TRUE(MatrixNear(s1, Matrix3x3f().SetZero(), 0));
    EXPECT_TRUE(MatrixNear(s2, Matrix3x3f().SetZero(), 0));
}

TEST(Matrix3x3, AxisAngleFollowsTheRightHandRule) {
    struct Case {
        Vector3f axis, in, out;
    };
    // A positive quarter turn about one axis carries the next axis onto the one after it, in the
    // cycle x, y, z. A turn in the wrong direction would give the negated output.
    const Case cases[] = {
        {Vector3f::zAxis, Vector3f::xAxis, Vector3f::yAxis},
        {Vector3f::xAxis, Vector3f::yAxis, Vector3f::zAxis},
        {Vector3f::yAxis, Vector3f::zAxis, Vector3f::xAxis},
    };
    for (const Case& c : cases) {
        Matrix3x3f m;
        m.SetAxisAngle(c.axis, kHalfPI);
        EXPECT_TRUE(VectorNear(m * c.in, c.out, 1e-6f));
        EXPECT_TRUE(VectorNear(m * c.axis, c.axis, 1e-6f));
    }
    // Agrees with the quaternion of the same axis and angle.
    const Vector3f axis = Normalize(Vector3f(1, -2, 0.5f));
    Matrix3x3f fromAxis, fromQuat;
    fromAxis.SetAxisAngle(axis, 2.3f);
    QuaternionToMatrix3x3(AxisAngleToQuaternion(axis, 2.3f), fromQuat);
    EXPECT_TRUE(MatrixNear(fromAxis, fromQuat, 1e-6f));
}

TEST(Matrix3x3, FromToRotation) {
    Matrix3x3f m;
    // This is a quarter turn about z: the first column (0, 1, 0) is where x goes, and the second
    // is where y goes.
    m.SetFromToRotation(Vector3f::xAxis, Vector3f::yAxis);
    EXPECT_TRUE(MatrixNear(m, Matrix3x3f(0, -1, 0, 1, 0, 0, 0, 0, 1), 0));

    m.SetFromToRotation(Vector3f::xAxis, Vector3f::xAxis);
    EXPECT_TRUE(MatrixNear(m, Matrix3x3f(), 0));

    // Opposite vectors, both for the near-x-axis branch and the general one.
    const Vector3f opposites[] = {Vector3f::xAxis, Vector3f::zAxis, Normalize(Vector3f(1, 2, -3)),
                                  Vector3f(0.9999999f, 0.0001f, 0)};
    // The turn axis for opposite vectors is not unique, so only the effect is checked. IsRotation
    // is needed as well, since the negated identity also maps f to -f but is a mirror.
    for (const Vector3f& f : opposites) {
        m.SetFromToRotation(f, -f);
        EXPECT_TRUE(VectorNear(m * f, -f, 1e-5f)) << f.x << " " << f.y << " " << f.z;
        EXPECT_TRUE(IsRotation(m, 1e-5f));
    }

    // Both are normalised because a rotation keeps length and could not otherwise map one onto the
    // other.
    const Vector3f from = Normalize(Vector3f(0.3f, -1, 2)), to = Normalize(Vector3f(-2, 0.5f, 1));
    m.SetFromToRotation(from, to);
    EXPECT_TRUE(VectorNear(m * from, to, 1e-6f));
    EXPECT_TRUE(IsRotation(m, 1e-5f));
}

TEST(Matrix3x3, LookRotationToMatrix) {
    Matrix3x3f m;
    EXPECT_TRUE(LookRotationToMatrix(Vector3f(0, 0, 5), Vector3f::yAxis, m));
    EXPECT_TRUE(MatrixNear(m, Matrix3x3f(), 0));

    // The view direction becomes column 2 and up becomes column 1, both at unit length. Column 0
    // is up cross view, here y cross x = -z.
    EXPECT_TRUE(LookRotationToMatrix(Vector3f(2, 0, 0), Vector3f(0, 3, 0), m));
    EXPECT_TRUE(VectorNear(m.GetColumn(0), Vector3f(0, 0, -1), 0));
    EXPECT_TRUE(VectorNear(m.GetColumn(1), Vector3f(0, 1, 0), 0));
    EXPECT_TRUE(VectorNear(m.GetColumn(2), Vector3f(1, 0, 0), 0));

    // The basis is orthonormal even for an up that is not perpendicular to the view.
    EXPECT_TRUE(LookRotationToMatrix(Vector3f(1, 2, 3), Vector3f(0, 1, 0.2f), m));
    EXPECT_TRUE(IsRotation(m, 1e-5f));
    // When up is tilted, the view direction is the one that is kept and up is adjusted to it.
    EXPECT_TRUE(VectorNear(m.GetColumn(2), Normalize(Vector3f(1, 2, 3)), 1e-6f));

    // Degenerate view and up parallel to view: identity and false.
    Matrix3x3f out(9, 9, 9, 9, 9, 9, 9, 9, 9);
    // The nines written beforehand show that the identity is really stored on this failure and was
    // not just left there.
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 1e-6f), Vector3f::yAxis, out));
    EXPECT_TRUE(MatrixNear(out, Matrix3x3f(), 0));
    out = Matrix3x3f(9, 9, 9, 9, 9, 9, 9, 9, 9);
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 2, 0), Vector3f(0, 1, 0), out));
    EXPECT_TRUE(MatrixNear(out, Matrix3x3f(), 0));

    // A basis that fails its own check (here a NaN up) leaves the output as it was.
    out = Matrix3x3f(9, 9, 9, 9, 9, 9, 9, 9, 9);
    // Unlike the two failures above, this one does not write the output, so a false result alone
    // does not tell a caller what the matrix holds.
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 1), Vector3f(NAN, 1, 0), out));
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[8], 9);
}

TEST(Matrix3x3, QuaternionToMatrixOfAQuarterTurnAboutY) {
    const float h = sqrtf(0.5f);
    Matrix3x3f m;
    // A quaternion holds the sine and cosine of half the angle, so a 90 degree turn uses sqrt(0.5)
    // for both y and w.
    QuaternionToMatrix3x3(Quaternionf(0, h, 0, h), m);
    EXPECT_TRUE(MatrixNear(m, Matrix3x3f(0, 0, 1, 0, 1, 0, -1, 0, 0), 1e-6f));
    // Not normalised first: a scaled quaternion gives a scaled-and-shifted result.
    QuaternionToMatrix3x3(Quaternionf(0, 0, 0, 2), m);
    // w enters only through products with x, y and z, so with those at zero its value of 2 has no
    // effect.
    EXPECT_TRUE(MatrixNear(m, Matrix3x3f(), 0));
    QuaternionToMatrix3x3(Quaternionf(0, 0, 1, 1), m);
    // With z = w = 1 the diagonal is 1 - 2 * 1 = -1 and the off-diagonal terms are 2 * 1 * 1 = 2.
    // The same quaternion at unit length would give a plain quarter turn about z.
    EXPECT_TRUE(MatrixNear(m, Matrix3x3f(-1, -2, 0, 2, -1, 0, 0, 0, 1), 0));
}
