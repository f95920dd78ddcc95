/*
 * Checks the 4x4 float matrix and its free functions against hand-worked results or against an
 * equivalent product of simpler matrices. Expected matrices are written row by row and turned by
 * MatrixFromRows into the column-major storage that the class uses. Where the arithmetic is exact,
 * or two calls should run the same steps, the comparison is bit for bit; where trigonometry or
 * division rounds, it allows a tolerance. Functions with a separate output are often run again
 * with the output aliasing an input, which must give the same bits. Each test builds its own
 * matrices, so the tests can run in any order.
 */
#include "engine/core/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Quaternion.h"
#include "tests/engine/core/math/MathTestHelpers.h"

namespace {

// Small integers keep each product and sum exact in float, so a * b can be compared bitwise. For
// example, row 0 of kA times column 0 of kB is 1*0 + 2*1 + 0*0 + 3*1 = 5, the first entry of kAB.
// The bottom row of kB is not 0, 0, 0, 1, so the product also needs the full four-row arithmetic.
const float kA[16] = {1, 2, 0, 3, //
                      0, 1, 4, 0, //
                      2, 0, 1, 1, //
                      0, 0, 0, 1};
const float kB[16] = {0, 1, 0, 2, //
                      1, 0, 0, 0, //
                      0, 3, 1, 0, //
                      1, 0, 2, 1};
const float kAB[16] = {5, 1,  6, 5, //
                       1, 12, 4, 0, //
                       1, 5,  3, 5, //
                       1, 0,  2, 1};

// Stricter than comparing floats: 0.0 and -0.0 differ here, while NaNs with equal bits match. Use
// it only where both sides are exact or come from the same sequence of operations.
bool BitwiseEqual(const Matrix4x4f& a, const Matrix4x4f& b) {
    return memcmp(a.m_Data, b.m_Data, sizeof(a.m_Data)) == 0;
}

} // namespace

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationInTwelveToFourteen) {
    Matrix4x4f m;
    m.SetTranslate(Vector3f(7, 8, 9));
    EXPECT_EQ(m[12], 7);
    EXPECT_EQ(m[13], 8);
    EXPECT_EQ(m[14], 9);
    EXPECT_EQ(m[15], 1);
    // Get takes row then column, so (1, 2) is slot 1 + 4 * 2 = 9.
    m.Get(1, 2) = 5;
    EXPECT_EQ(m[1 + 4 * 2], 5);
    EXPECT_TRUE(VectorNear(Matrix4x4f().SetTranslate(Vector3f(7, 8, 9)).MultiplyPoint3(Vector3f(1, 1, 1)),
                           Vector3f(8, 9, 10), 0));
    // A vector has no position, so the translation that moved the point to (8, 9, 10) leaves the
    // vector at (1, 1, 1).
    EXPECT_TRUE(VectorNear(Matrix4x4f().SetTranslate(Vector3f(7, 8, 9)).MultiplyVector3(Vector3f(1, 1, 1)),
                           Vector3f(1, 1, 1), 0));

    Matrix3x3f r(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // The 3x3 block goes to the upper left, and the added row and column are those of the
    // identity.
    Matrix4x4f from3(r);
    const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
    EXPECT_TRUE(BitwiseEqual(from3, MatrixFromRows(expected)));

    // A different value in each slot exposes a copy that reorders or drops elements; the
    // constructor takes the array in storage order.
    float raw[16];
    for (int i = 0; i < 16; ++i)
        raw[i] = static_cast<float>(i);
    Matrix4x4f copied(raw);
    Matrix4x4f target;
    CopyMatrix(copied, target);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(target[i], static_cast<float>(i));
}

TEST(Matrix4x4, ProductIsAThenBWithAnyAliasing) {
    const Matrix4x4f a = MatrixFromRows(kA), b = MatrixFromRows(kB), ab = MatrixFromRows(kAB);
    Matrix4x4f out;
    MultiplyMatrix4x4(a, b, out);
    EXPECT_TRUE(BitwiseEqual(out, ab));

    // With the output on top of an operand, a product that stored entries as it went would read
    // its own results for later entries. Both operand positions are tried because a row-wise and a
    // column-wise loop fail on different ones.
    Matrix4x4f intoA = a;
    MultiplyMatrix4x4(intoA, b, intoA);
    EXPECT_TRUE(BitwiseEqual(intoA, ab));
    Matrix4x4f intoB = b;
    MultiplyMatrix4x4(a, intoB, intoB);
    EXPECT_TRUE(BitwiseEqual(intoB, ab));

    Matrix4x4f viaOperator = a;
    viaOperator *= b;
    EXPECT_TRUE(BitwiseEqual(viaOperator, ab));
    EXPECT_TRUE(BitwiseEqual(a * b, ab));

    // Squaring in place reads the inputs before writing.
    Matrix4x4f quarter;
    // Two quarter turns about z make a half turn, which takes (1, 0, 0) to (-1, 0, 0). Here both
    // operands and the output are one object.
    QuaternionToMatrix4x4(AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI), quarter);
    quarter *= quarter;
    EXPECT_TRUE(VectorNear(quarter.MultiplyPoint3(Vector3f(1, 0, 0)), Vector3f(-1, 0, 0), 1e-6f));
}

TEST(Matrix4x4, TranslateThenScaleOrderMatchesTheProduct) {
    Matrix4x4f t, s;
    t.SetTranslate(Vector3f(1, 2, 3));
    s.SetScale(Vector3f(2, 3, 4));
    // T * S scales first: the translation stays as it was.
    EXPECT_TRUE(VectorNear((t * s).GetPosition(), Vector3f(1, 2, 3), 0));
    // S * T translates first, so the offset is scaled as well: (1*2, 2*3, 3*4) = (2, 6, 12).
    EXPECT_TRUE(VectorNear((s * t).GetPosition(), Vector3f(2, 6, 12), 0));

    // Scale and Translate multiply on the right, so the new operation acts on a point before what
    // the matrix already held.
    Matrix4x4f viaScale = t;
    viaScale.Scale(Vector3f(2, 3, 4));
    EXPECT_TRUE(BitwiseEqual(viaScale, t * s));
    Matrix4x4f viaTranslate = s;
    viaTranslate.Translate(Vector3f(1, 2, 3));
    EXPECT_TRUE(BitwiseEqual(viaTranslate, s * t));
}

TEST(Matrix4x4, TranslateUpdatesAProjectiveBottomRow) {
    Matrix4x4f p;
    // The bottom row of a perspective matrix is 0, 0, -1, 0. Translating by z = 3 must therefore
    // change the corner element to -1 * 3 + 0 = -3; a shortcut that updated just the upper three
    // rows would leave it at 0.
    p.SetPerspective(60, 1.5f, 0.3f, 100);
    Matrix4x4f expected = p * Matrix4x4f().SetTranslate(Vector3f(1, 2, 3));
    p.Translate(Vector3f(1, 2, 3));
    EXPECT_TRUE(MatrixNear(p, expected, 1e-5f));
    EXPECT_FLOAT_EQ(p[15], -3.0f);
}

TEST(Matrix4x4, MultiplyAffineMatricesSkipsTheBottomRow) {
    Matrix4x4f a, b;
    a.SetTRS(Vector3f(1, -2, 3), AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 0.7f), Vector3f(2, 2, 3));
    b.SetTRS(Vector3f(-4, 5, 0.5f), AxisAngleToQuaternion(Vector3f::yAxis, -1.1f), Vector3f(1, 0.5f, 1));
    Matrix4x4f expected = a * b;
    Matrix4x4f out;
    // A default matrix is the identity and already has the bottom row 0, 0, 0, 1. Clearing it
    // first proves that the call writes that row itself, although it does not compute it from the
    // inputs.
    out.SetZero();
    MultiplyAffineMatrices(a, b, out);
    EXPECT_TRUE(MatrixNear(out, expected, 1e-5f));
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[7], 0);
    EXPECT_EQ(out[11], 0);
    EXPECT_EQ(out[15], 1);

    // Writing over an input is safe.
    Matrix4x4f aliased = a;
    MultiplyAffineMatrices(aliased, b, aliased);
    EXPECT_TRUE(BitwiseEqual(aliased, out));
    aliased = b;
    MultiplyAffineMatrices(a, aliased, aliased);
    EXPECT_TRUE(BitwiseEqual(aliased, out));
}

TEST(Matrix4x4, TransposeDeterminantAndNearness) {
    Matrix4x4f a = MatrixFromRows(kA);
    Matrix4x4f at = a;
    at.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(at.Get(r, c), a.Get(c, r));
    // The two-pointer form, into other storage and in place; twice gives the input back.
    Matrix4x4f other;
    TransposeMatrix4x4(a.m_Data, other.m_Data);
    EXPECT_TRUE(std::equal(other.m_Data, other.m_Data + 16, at.m_Data));
    Matrix4x4f inPlace = a;
    TransposeMatrix4x4(inPlace.m_Data, inPlace.m_Data);
    EXPECT_TRUE(std::equal(inPlace.m_Data, inPlace.m_Data + 16, at.m_Data));
    // Swapping pairs in place must visit each pair once; a loop over all sixteen elements would
    // swap them back and leave the matrix unchanged.
    TransposeMatrix4x4(inPlace.m_Data, inPlace.m_Data);
    EXPECT_TRUE(std::equal(inPlace.m_Data, inPlace.m_Data + 16, a.m_Data));

    const float c[16] = {2, -1, 0, 3, 1, 3, 2, -2, 0, 1, 4, 1, 5, 0, -1, 2};
    EXPECT_EQ(MatrixFromRows(c).Determinant(), -38.0);
    // The bottom row of kA is 0, 0, 0, 1, so this is the determinant of the upper 3x3 block:
    // 1*(1*1 - 4*0) - 2*(0*1 - 4*2) = 1 + 16 = 17.
    EXPECT_EQ(a.Determinant(), 17.0);
    EXPECT_EQ(Matrix4x4f().SetScale(Vector3f(2, 3, 4)).Determinant(), 24.0);

    Matrix4x4f nearIdentity;
    // An error of 0.5e-5 on the diagonal is within the limit of 1e-5. The 2e-5 set below in a
    // translation slot is not, and that one element is enough to fail the whole matrix.
    nearIdentity[5] += 0.5e-5f;
    EXPECT_TRUE(nearIdentity.IsNearIdentity(1e-5f));
    nearIdentity[14] = 2e-5f;
    EXPECT_FALSE(nearIdentity.IsNearIdentity(1e-5f));

    // The comparison is strict.
    Matrix4x4f shifted;
    // 1.5 - 1 is exactly 0.5 in float, so the case sits right on the limit.
    shifted[0] += 0.5f;
    EXPECT_FALSE(MatricesNearlyEqual(shifted, Matrix4x4f(), 0.5f));
    EXPECT_TRUE(MatricesNearlyEqual(shifted, Matrix4x4f(), 0.5001f));
}

TEST(Matrix4x4, InvertFullOfAKnownMatrix) {
    const float c[16] = {2, -1, 0, 3, 1, 3, 2, -2, 0, 1, 4, 1, 5, 0, -1, 2};
    // Fractions over the determinant, -38, with some reduced to nineteenths. As a check, row 0 of
    // c times column 0 here is (2*-25 - 1*59 + 0*-27 + 3*49) / 38 = 38 / 38 = 1.
    const float exact[16] = {-25.f / 38, -6.f / 19, 11.f / 38,  10.f / 19,  //
                             59.f / 38,  21.f / 19, -29.f / 38, -16.f / 19, //
                             -27.f / 38, -8.f / 19, 21.f / 38,  7.f / 19,   //
                             49.f / 38,  11.f / 19, -17.f / 38, -12.f / 19};
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrix4x4Full(MatrixFromRows(c), inverse));
    EXPECT_TRUE(MatrixNear(inverse, MatrixFromRows(exact), 1e-6f));

    // In place.
    Matrix4x4f m = MatrixFromRows(c);
    ASSERT_TRUE(InvertMatrix4x4Full(m, m));
    EXPECT_TRUE(BitwiseEqual(m, inverse));

    // A projection inverts too (not affine).
    Matrix4x4f p, pi;
    // The corner element of a projection is 0 and its bottom row is not 0, 0, 0, 1, so an inverse
    // that assumed an affine matrix could not handle it.
    p.SetPerspective(75, 16.0f / 9.0f, 0.1f, 500);
    ASSERT_TRUE(InvertMatrix4x4Full(p, pi));
    EXPECT_TRUE((p * pi).IsNearIdentity(1e-4f));
}

TEST(Matrix4x4, InvertFullPivotsThroughARowPermutation) {
    // Rows of the identity in the order 3, 0, 2, 1: every column needs a swap.
    const float permuted[16] = {0, 0, 0, 1, //
                                1, 0, 0, 0, //
                                0, 0, 1, 0, //
                                0, 1, 0, 0};
    Matrix4x4f m = MatrixFromRows(permuted), inverse;
    ASSERT_TRUE(InvertMatrix4x4Full(m, inverse));
    // The inverse of a permutation matrix is its transpose. The entries are just 0 and 1, so
    // elimination does not round and the result can be compared bitwise.
    Matrix4x4f transposed = m;
    transposed.Transpose();
    EXPECT_TRUE(BitwiseEqual(inverse, transposed));
}

TEST(Matrix4x4, InvertFullFailsOnAnExactZeroPivotAndLeavesZeros) {
    const float zeroColumn[16] = {0, 1, 2, 3, //
                                  0, 5, 6, 7, //
                                  0, 9, 1, 2, //
                                  0, 4, 5, 1};
    // Rows 0 and 1 are equal and go through the same elimination steps, so one cancels the other
    // to exact zeros and no pivot is left. In zeroColumn the very first column already has no
    // pivot.
    const float repeatedRow[16] = {1, 2, 3, 4, //
                                   1, 2, 3, 4, //
                                   0, 1, 0, 2, //
                                   3, 0, 1, 1};
    for (const auto* rows : {&zeroColumn, &repeatedRow}) {
        // The output starts with non-zero entries, so the zeros found afterwards were written by
        // the failing call. A caller that ignores the return value gets a zero matrix, not its old
        // contents.
        Matrix4x4f out = MatrixFromRows(kA);
        EXPECT_FALSE(InvertMatrix4x4Full(MatrixFromRows(*rows), out));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(out[i], 0.0f);
    }
}

TEST(Matrix4x4, InvertAffine) {
    Matrix4x4f m;
    m.SetTRS(Vector3f(3, -1, 2), AxisAngleToQuaternion(Normalize(Vector3f(1, 1, 0)), 0.9f), Vector3f(2, 0.5f, 4));
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertAffineMatrix(m, inverse));
    EXPECT_TRUE((m * inverse).IsNearIdentity(1e-5f));
    // Exact comparison: the bottom row is set to constants and carries no rounding error.
    EXPECT_EQ(inverse[3], 0);
    EXPECT_EQ(inverse[7], 0);
    EXPECT_EQ(inverse[11], 0);
    EXPECT_EQ(inverse[15], 1);

    // Agrees with the general inverse, and may write over its input.
    Matrix4x4f full;
    ASSERT_TRUE(InvertMatrix4x4Full(m, full));
    // The two inverses reach the result by different arithmetic, so they agree within a tolerance
    // and not bit for bit.
    EXPECT_TRUE(MatrixNear(inverse, full, 1e-5f));
    Matrix4x4f inPlace = m;
    ASSERT_TRUE(InvertAffineMatrix(inPlace, inPlace));
    EXPECT_TRUE(BitwiseEqual(inPlace, inverse));
}

TEST(Matrix4x4, InvertAffineFailsBelowTheDeterminantLimit) {
    // det = 1e-13, det^2 = 1e-26 < 1e-25.
    Matrix4x4f tiny;
    tiny.SetScale(Vector3f(1e-5f, 1e-4f, 1e-4f));
    tiny.SetPosition(Vector3f(1, 2, 3));
    Matrix4x4f out;
    EXPECT_FALSE(InvertAffineMatrix(tiny, out));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], 0.0f);

    // det = 1e-12 passes.
    tiny.SetScale(Vector3f(1e-4f, 1e-4f, 1e-4f));
    // The squared determinant is now 1e-24, above the limit of 1e-25. The inverse of the x scale
    // is 1 / 1e-4 = 1e4.
    EXPECT_TRUE(InvertAffineMatrix(tiny, out));
    EXPECT_NEAR(out[0], 1e4f, 1.0f);

    Matrix4x4f nan;
    // The determinant becomes NaN, and every ordered comparison with NaN is false. The limit check
    // must therefore be phrased so that a false comparison means failure; testing for "below the
    // limit" would let NaN through.
    nan[0] = NAN;
    EXPECT_FALSE(InvertAffineMatrix(nan, out));
}

TEST(Matrix4x4, ComputeTransformTypeClassifiesColumnLengths) {
    struct Case {
        Vector3f lengths;
        TransformType type;
        // The scale reported next to the type. It is the common length for a uniform scale and 1
        // for the other two types, including three equal lengths of zero, which count as
        // non-uniform.
        float uniformScale;
    };
    const Case cases[] = {
        {Vector3f(1, 1, 1), kUnitScale, 1},
        {Vector3f(1, 1, 1.000001f), kUnitScale, 1},
        {Vector3f(2, 2, 2), kUniformScale, 2},
        {Vector3f(0.5f, 0.5f, 0.500001f), kUniformScale, 0.5f},
        {Vector3f(1, 2, 3), kNonUniformScale, 1},
        {Vector3f(0, 1, 1), kNonUniformScale, 1},
        {Vector3f(0, 0, 0), kNonUniformScale, 1},
        // A negative scale still has positive column lengths.
        {Vector3f(-2, 2, -2), kUniformScale, 2},
    };
    const Quaternionf rotation = AxisAngleToQuaternion(Vector3f::zAxis, 0.25f);
    for (const Case& c : cases) {
        Matrix4x4f m;
        // Rotation leaves the column lengths as they are (up to rounding) and exercises all three rows.
        m.SetTRS(Vector3f(4, 5, 6), c.type == kUnitScale ? Quaternionf() : rotation, c.lengths);
        // No case expects -1, so a path that forgets to write the output shows up.
        float uniformScale = -1;
        EXPECT_EQ(ComputeTransformType(m, uniformScale, 1e-5f), c.type)
            << c.lengths.x << " " << c.lengths.y << " " << c.lengths.z;
        EXPECT_FLOAT_EQ(uniformScale, c.uniformScale);
    }
}

TEST(Matrix4x4, SetTRSComposesTranslationRotationScale) {
    // The three scale factors differ and one is negative, so a wrong order of scale and rotation,
    // or a lost sign, changes the result.
    const Vector3f pos(1, 2, 3), scale(2, -1, 0.5f);
    const Quaternionf q = AxisAngleToQuaternion(Normalize(Vector3f(-1, 2, 1)), 2.0f);
    Matrix4x4f trs, tr, r, s, t;
    trs.SetTRS(pos, q, scale);
    tr.SetTR(pos, q);
    QuaternionToMatrix4x4(q, r);
    s.SetScale(scale);
    t.SetTranslate(pos);
    EXPECT_TRUE(MatrixNear(trs, t * r * s, 1e-6f));
    EXPECT_TRUE(MatrixNear(tr, t * r, 1e-6f));
    // The same composition on a single point: scale, then rotate, then add the position.
    EXPECT_TRUE(VectorNear(trs.MultiplyPoint3(Vector3f(1, 1, 1)), pos + q * Scale(scale, Vector3f(1, 1, 1)), 1e-5f));

    Matrix4x4f inverseTR;
    inverseTR.SetInverseTR(pos, q);
    // Both orders are checked, since a true inverse cancels from either side.
    EXPECT_TRUE((inverseTR * tr).IsNearIdentity(1e-5f));
    EXPECT_TRUE((tr * inverseTR).IsNearIdentity(1e-5f));
}

TEST(Matrix4x4, SetBasisRowsAndPositionAndBasis) {
    Matrix4x4f rows;
    // The vectors become rows here, whereas SetPositionAndBasis below puts them in columns, with
    // the position as the fourth. Mixing the two up gives the transposed rotation.
    rows.SetBasisRows(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    const float expectedRows[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
    EXPECT_TRUE(BitwiseEqual(rows, MatrixFromRows(expectedRows)));

    Matrix4x4f basis;
    basis.SetPositionAndBasis(Vector3f(10, 11, 12), Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    const float expectedBasis[16] = {1, 4, 7, 10, 2, 5, 8, 11, 3, 6, 9, 12, 0, 0, 0, 1};
    EXPECT_TRUE(BitwiseEqual(basis, MatrixFromRows(expectedBasis)));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipDepthLimits) {
    Matrix4x4f p;
    // A 90 degree field of view has cot(45) = 1. With near 1 and far 10 the depth terms are -(10 +
    // 1) / (10 - 1) = -11/9 and -2*10*1 / (10 - 1) = -20/9.
    p.SetPerspective(90, 1, 1, 10);
    EXPECT_NEAR(p.Get(0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(p.Get(1, 1), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.Get(2, 2), -11.0f / 9.0f);
    EXPECT_FLOAT_EQ(p.Get(2, 3), -20.0f / 9.0f);
    EXPECT_EQ(p.Get(3, 2), -1.0f);
    EXPECT_EQ(p.Get(3, 3), 0.0f);
    // The camera looks down -z. At z = -1, clip z is 11/9 - 20/9 = -1 and w is 1, giving -1; at z
    // = -10, clip z is 110/9 - 20/9 = 10 and w is 10, giving 1.
    EXPECT_NEAR(p.PerspectiveMultiplyPoint3(Vector3f(0, 0, -1)).z, -1.0f, 1e-6f);
    EXPECT_NEAR(p.PerspectiveMultiplyPoint3(Vector3f(0, 0, -10)).z, 1.0f, 1e-6f);

    Matrix4x4f wide;
    wide.SetPerspective(60, 2, 0.3f, 1000);
    // The angle is the full vertical field of view in degrees, so half of 60 is used. The aspect
    // ratio of 2 divides only the x term.
    const float cot = 1.0f / tanf(30 * kDeg2Rad);
    EXPECT_NEAR(wide.Get(1, 1), cot, 1e-5f);
    EXPECT_NEAR(wide.Get(0, 0), cot / 2, 1e-5f);

    Matrix4x4f fromCot;
    fromCot.SetPerspectiveFromCotangent(cot, 0.3f, 1000);
    // This form takes no aspect ratio, so the cotangent goes unchanged into x. Its depth terms
    // equal those of SetPerspective exactly.
    EXPECT_EQ(fromCot.Get(0, 0), cot);
    EXPECT_EQ(fromCot.Get(2, 2), wide.Get(2, 2));
    EXPECT_EQ(fromCot.Get(2, 3), wide.Get(2, 3));
}

TEST(Matrix4x4, FrustumDividesVerticalTermsByBottomMinusTop) {
    Matrix4x4f f;
    // The arguments are left, right, bottom, top, near, far. Horizontally, 2*1 / (1 + 2) = 2/3 and
    // (1 - 2) / (1 + 2) = -1/3; vertically the divisor is -1 - 3 = -4.
    f.SetFrustum(-2, 1, -1, 3, 1, 10);
    EXPECT_FLOAT_EQ(f.Get(0, 0), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(f.Get(0, 2), -1.0f / 3.0f);
    EXPECT_FLOAT_EQ(f.Get(1, 1), 2.0f / -4.0f);
    EXPECT_FLOAT_EQ(f.Get(1, 2), 2.0f / -4.0f);
    EXPECT_FLOAT_EQ(f.Get(2, 2), -11.0f / 9.0f);
    EXPECT_FLOAT_EQ(f.Get(2, 3), -20.0f / 9.0f);
    EXPECT_EQ(f.Get(3, 2), -1.0f);
    EXPECT_EQ(f.Get(3, 3), 0.0f);
    EXPECT_EQ(f.Get(0, 1), 0.0f);
    EXPECT_EQ(f.Get(0, 3), 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheClipCube) {
    Matrix4x4f o;
    o.SetOrtho(-2, 6, -1, 3, 0.5f, 10.5f);
    // Near and far are distances along -z, so the box corner on the near plane has z = -0.5. For x
    // the mapping is 2/8 * x - 4/8, which takes -2 to -1 and 6 to 1.
    EXPECT_TRUE(VectorNear(o.MultiplyPoint3(Vector3f(-2, -1, -0.5f)), Vector3f(-1, -1, -1), 1e-6f));
    EXPECT_TRUE(VectorNear(o.MultiplyPoint3(Vector3f(6, 3, -10.5f)), Vector3f(1, 1, 1), 1e-6f));
    EXPECT_EQ(o.Get(3, 3), 1.0f);
    EXPECT_EQ(o.Get(3, 2), 0.0f);
}

TEST(Matrix4x4, ArrayTransformsAllowInPlaceAndStrides) {
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI), Vector3f(2, 2, 2));
    m.Get(3, 0) = 7; // a projective row is ignored by these transforms
    Vector3f v[2] = {Vector3f(1, 0, 0), Vector3f(0, 1, 1)};
    // Traced for (1, 0, 0): scaling gives (2, 0, 0), the quarter turn (0, 2, 0), and the
    // translation (1, 4, 3). The directions below stop before the translation. Dividing by w would
    // spoil this, since the row set above makes w = 7 + 1 = 8.
    const Vector3f points[2] = {Vector3f(1, 4, 3), Vector3f(-1, 2, 5)};
    const Vector3f directions[2] = {Vector3f(0, 2, 0), Vector3f(-2, 0, 2)};

    Vector3f out[2];
    TransformPoints(m, v, out, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(VectorNear(out[i], points[i], 1e-6f));
    TransformDirections(m, v, out, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(VectorNear(out[i], directions[i], 1e-6f));

    Vector3f inPlace[2] = {v[0], v[1]};
    // In place, x, y and z of an element must all be read before its result is stored, or the new
    // x would feed into y.
    TransformPoints(m, inPlace, inPlace, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(VectorNear(inPlace[i], points[i], 1e-6f));

    // Interleaved vertices: position then a float of something else, 16 bytes apart;
    // output packed at 12 bytes.
    float interleaved[8] = {1, 0, 0, 99, 0, 1, 1, 99};
    float packed[6];
    // Strides are in bytes and separate for input and output: 16 steps over four floats, 12 over
    // three.
    TransformPointsStrided(m, interleaved, 16, packed, 12, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(VectorNear(Vector3f(packed + 3 * i), points[i], 1e-6f));
    TransformDirectionsStrided(m, interleaved, 16, interleaved, 16, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(VectorNear(Vector3f(interleaved + 4 * i), directions[i], 1e-6f));
        // The fourth float of each vertex must survive, so a write may cover only the 12 bytes of
        // the vector and not the whole stride.
        EXPECT_EQ(interleaved[4 * i + 3], 99);
    }
}
