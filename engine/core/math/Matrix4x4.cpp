/*
 * Builds, multiplies, inverts and classifies 4x4 column-major matrices and applies them to arrays
 * of vectors. Rotations come from the 3x3 quaternion conversion and are then scaled or given a
 * position in place. There are two inverses: a general one by elimination with row pivoting, and a
 * shorter one for affine matrices from cofactors and the determinant. Both write zeros and return
 * false on failure, and both finish reading the input before writing, so input and output may be
 * the same matrix.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Quaternion.h"

// The vectors land in the rows, so a vector v becomes (a·v, b·v, c·v). For an orthonormal basis
// this undoes the rotation that SetPositionAndBasis builds from the same three vectors.
Matrix4x4f& Matrix4x4f::SetBasisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    const float d[16] = {a.x, b.x, c.x, 0.0f, a.y, b.y, c.y, 0.0f, a.z, b.z, c.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    CopyMatrix(d, m_Data);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndBasis(const Vector3f& pos, const Vector3f& x, const Vector3f& y,
                                            const Vector3f& z) {
    // Each group of four is a column: the point (1, 0, 0) goes to pos + x, and the origin goes to
    // pos.
    const float d[16] = {x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, pos.x, pos.y, pos.z, 1.0f};
    CopyMatrix(d, m_Data);
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose() {
    TransposeMatrix4x4(m_Data, m_Data);
    return *this;
}

double Matrix4x4f::Determinant() const {
    double m[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = Get(r, c);
    // Expansion along the first row with 2x2 minors of the lower two rows: the 24 products
    // of the full expansion, all in double.
    double s0 = m[2][2] * m[3][3] - m[2][3] * m[3][2];
    // s0 to s5 take rows 2 and 3 with the column pairs 23, 13, 12, 03, 02 and 01. Each cofactor c0
    // to c3 leaves out the column of its own number and so uses the three pairs without it.
    double s1 = m[2][1] * m[3][3] - m[2][3] * m[3][1];
    double s2 = m[2][1] * m[3][2] - m[2][2] * m[3][1];
    double s3 = m[2][0] * m[3][3] - m[2][3] * m[3][0];
    double s4 = m[2][0] * m[3][2] - m[2][2] * m[3][0];
    double s5 = m[2][0] * m[3][1] - m[2][1] * m[3][0];
    double c0 = m[1][1] * s0 - m[1][2] * s1 + m[1][3] * s2;
    double c1 = m[1][0] * s0 - m[1][2] * s3 + m[1][3] * s4;
    double c2 = m[1][0] * s1 - m[1][1] * s3 + m[1][3] * s5;
    double c3 = m[1][0] * s2 - m[1][1] * s4 + m[1][2] * s5;
    return m[0][0] * c0 - m[0][1] * c1 + m[0][2] * c2 - m[0][3] * c3;
}

// The comparison is strict, so an epsilon of 0 rejects even the exact identity.
bool Matrix4x4f::IsNearIdentity(float epsilon) const {
    return MatricesNearlyEqual(*this, Matrix4x4f(), epsilon);
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& pos, const Quaternionf& q) {
    QuaternionToMatrix4x4(q, *this);
    SetPosition(pos);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& pos, const Quaternionf& q, const Vector3f& s) {
    QuaternionToMatrix4x4(q, *this);
    // Scaling the columns applies the scale before the rotation, along the local axes. With s =
    // (2, 1, 1) and a quarter turn about z, the point (1, 0, 0) goes to (0, 2, 0) plus pos.
    for (int r = 0; r < 3; ++r) {
        m_Data[r] *= s.x;
        m_Data[4 + r] *= s.y;
        m_Data[8 + r] *= s.z;
    }
    SetPosition(pos);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetInverseTR(const Vector3f& pos, const Quaternionf& q) {
    // Negating x, y and z gives the conjugate, which is the opposite rotation only when q is of
    // unit length.
    QuaternionToMatrix4x4(Quaternionf(-q.x, -q.y, -q.z, q.w), *this);
    Translate(-pos);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovY, float aspect, float zNear, float zFar) {
    // fovY is in degrees, unlike the radians used elsewhere: 90 gives a half angle of π/4 and a
    // cotangent of 1.
    float halfAngle = fovY * 0.5f / 360.0f * 2.0f * kPI;
    float cotangent = cosf(halfAngle) / sinf(halfAngle);
    SetPerspectiveFromCotangent(cotangent, zNear, zFar);
    // Must follow the call above, which clears the matrix and puts the plain cotangent here.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveFromCotangent(float cotangent, float zNear, float zFar) {
    SetZero();
    float deltaZ = zNear - zFar;
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    // Row 3 makes w = -z, so the view runs down negative z, and depth maps to -1 at the near plane
    // and 1 at the far one. With planes 1 and 3 the two entries are -2 and -3: z = -1 gives -1 /
    // 1, and z = -3 gives 3 / 3.
    Get(2, 2) = (zNear + zFar) / deltaZ;
    Get(2, 3) = 2.0f * zNear * zFar / deltaZ;
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    SetZero();
    float width = right - left;
    float height = bottom - top;
    float depth = zFar - zNear;
    Get(0, 0) = 2.0f * zNear / width;
    Get(0, 2) = (left + right) / width;
    Get(1, 1) = 2.0f * zNear / height;
    Get(1, 2) = (bottom + top) / height;
    // The same depth mapping as in SetPerspectiveFromCotangent; the signs differ because depth is
    // zFar - zNear here.
    Get(2, 2) = -(zNear + zFar) / depth;
    Get(2, 3) = -(2.0f * zFar * zNear) / depth;
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar) {
    SetZero();
    float width = right - left;
    float height = top - bottom;
    float depth = zFar - zNear;
    Get(0, 0) = 2.0f / width;
    Get(0, 3) = -(left + right) / width;
    Get(1, 1) = 2.0f / height;
    Get(1, 3) = -(bottom + top) / height;
    // Depth is linear, as w stays 1. With planes 1 and 3 the entries are -1 and -2, so z = -1
    // gives -1 and z = -3 gives 1.
    Get(2, 2) = -2.0f / depth;
    Get(2, 3) = -(zNear + zFar) / depth;
    Get(3, 3) = 1.0f;
    return *this;
}

void MultiplyAffineMatrices(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out) {
    // Built in a local so that out may alias an input. The bottom row of b is taken as
    // (0, 0, 0, 1), so each column needs three terms (plus a's translation for column 3).
    // Four lanes are computed because that vectorises; the fourth is then overwritten.
    float r[16];
    // For column 3 this turns b's translation by a's 3x3 part; a's own translation is added
    // afterwards. Neither bottom row is checked, so a projection matrix must not be passed here.
    for (int j = 0; j < 4; ++j) {
        const float* bj = b.m_Data + 4 * j;
        for (int i = 0; i < 4; ++i)
            r[4 * j + i] = a.m_Data[i] * bj[0] + a.m_Data[4 + i] * bj[1] + a.m_Data[8 + i] * bj[2];
    }
    for (int i = 0; i < 4; ++i)
        r[12 + i] += a.m_Data[12 + i];
    // The bottom row goes straight to out: patching r first would stall reloading it.
    CopyMatrix(r, out.m_Data);
    out.m_Data[3] = out.m_Data[7] = out.m_Data[11] = 0.0f;
    out.m_Data[15] = 1.0f;
}

bool MatricesNearlyEqual(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon) {
    // The tolerance is absolute for each element, not relative to its size. The negated test makes
    // a NaN in either matrix count as a difference.
    for (int i = 0; i < 16; ++i)
        if (!(fabsf(a.m_Data[i] - b.m_Data[i]) < epsilon))
            return false;
    return true;
}

bool InvertMatrix4x4Full(const Matrix4x4f& in, Matrix4x4f& out) {
    // Four work rows: (row i of the matrix | row i of the identity).
    float work[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 4; ++c) {
            work[i][c] = in.Get(i, c);
            work[i][4 + c] = i == c ? 1.0f : 0.0f;
        }
    }
    // Pivoting swaps these pointers rather than the rows themselves, so both halves of a row move
    // together.
    float* r0 = work[0];
    float* r1 = work[1];
    float* r2 = work[2];
    float* r3 = work[3];
    // The input is already copied into the work rows, so clearing out is allowed even when it is
    // the input; Matrix3x3f::Invert calls it that way.
    auto fail = [&out] {
        out.SetZero();
        return false;
    };

    // Column 0: one bubbling pass from the bottom brings the largest magnitude to row 0.
    if (fabsf(r3[0]) > fabsf(r2[0]))
        std::swap(r3, r2);
    if (fabsf(r2[0]) > fabsf(r1[0]))
        std::swap(r2, r1);
    if (fabsf(r1[0]) > fabsf(r0[0]))
        std::swap(r1, r0);
    // The pivot has the largest magnitude in its column, so zero here means the whole column is
    // zero. The test is exact: a nearly singular matrix still gets an inverse, with large
    // elements.
    if (r0[0] == 0.0f)
        return fail();
    {
        // For finite elements the pivot choice keeps these factors within -1 to 1, which limits
        // the growth of rounding errors. Column 0 of the lower rows is not cleared, because
        // nothing reads it again.
        float m1 = r1[0] / r0[0], m2 = r2[0] / r0[0], m3 = r3[0] / r0[0];
        for (int k = 1; k < 4; ++k) {
            float s = r0[k];
            r1[k] -= m1 * s;
            r2[k] -= m2 * s;
            r3[k] -= m3 * s;
        }
        for (int k = 4; k < 8; ++k) {
            float s = r0[k];
            // The right half starts as the identity and is mostly zero at this stage, so many of
            // these updates can be skipped.
            if (s != 0.0f) {
                r1[k] -= m1 * s;
                r2[k] -= m2 * s;
                r3[k] -= m3 * s;
            }
        }
    }

    // Column 1.
    if (fabsf(r3[1]) > fabsf(r2[1]))
        std::swap(r3, r2);
    // Row 0 is finished and stays out of the search; the larger of the remaining entries rises to
    // r1.
    if (fabsf(r2[1]) > fabsf(r1[1]))
        std::swap(r2, r1);
    if (r1[1] == 0.0f)
        return fail();
    {
        float m2 = r2[1] / r1[1], m3 = r3[1] / r1[1];
        for (int k = 2; k < 4; ++k) {
            r2[k] -= m2 * r1[k];
            r3[k] -= m3 * r1[k];
        }
        for (int k = 4; k < 8; ++k) {
            float s = r1[k];
            if (s != 0.0f) {
                r2[k] -= m2 * s;
                r3[k] -= m3 * s;
            }
        }
    }

    // Column 2.
    if (fabsf(r3[2]) > fabsf(r2[2]))
        std::swap(r3, r2);
    if (r2[2] == 0.0f)
        return fail();
    {
        float m3 = r3[2] / r2[2];
        for (int k = 3; k < 8; ++k)
            r3[k] -= m3 * r2[k];
    }

    // No row is left to swap with, so a zero last pivot means the matrix is singular.
    if (r3[3] == 0.0f)
        return fail();

    // Back substitution.
    float s = 1.0f / r3[3];
    // The rows are solved from the bottom up, each needing the finished rows below it. r3 is
    // scaled to a pivot of 1 first, so its right half is already the last row of the inverse.
    for (int k = 4; k < 8; ++k)
        r3[k] *= s;
    for (int k = 4; k < 8; ++k)
        r2[k] = (r2[k] - r2[3] * r3[k]) / r2[2];
    for (int k = 4; k < 8; ++k) {
        r1[k] -= r1[3] * r3[k];
        r0[k] -= r0[3] * r3[k];
    }
    for (int k = 4; k < 8; ++k)
        r1[k] = (r1[k] - r1[2] * r2[k]) / r1[1];
    for (int k = 4; k < 8; ++k)
        r0[k] -= r0[2] * r2[k];
    for (int k = 4; k < 8; ++k)
        r0[k] = (r0[k] - r0[1] * r1[k]) / r0[0];

    // Row r of the inverse belongs to pivot column r, so the pointer order is the right one and
    // the swaps need no undoing.
    const float* rows[4] = {r0, r1, r2, r3};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = rows[r][4 + c];
    return true;
}

bool InvertAffineMatrix(const Matrix4x4f& in, Matrix4x4f& out) {
    // Read up front so that out may be in.
    const float m00 = in.Get(0, 0), m01 = in.Get(0, 1), m02 = in.Get(0, 2);
    const float m10 = in.Get(1, 0), m11 = in.Get(1, 1), m12 = in.Get(1, 2);
    const float m20 = in.Get(2, 0), m21 = in.Get(2, 1), m22 = in.Get(2, 2);
    const Vector3f t = in.GetPosition();

    // Positive and negative products are summed apart, which keeps more precision when
    // they nearly cancel.
    float pos = 0.0f, neg = 0.0f;
    const float terms[6] = {m00 * m11 * m22,  m10 * m21 * m02,  m20 * m01 * m12,
                            -m20 * m11 * m02, -m10 * m01 * m22, -m00 * m21 * m12};
    // Scale, rotation and shear all reach the determinant through these six products; the bottom
    // row of the input is not read.
    for (float term : terms) {
        if (term >= 0.0f)
            pos += term;
        else
            neg += term;
    }
    float det = pos + neg;
    // Squaring drops the sign, so mirrored matrices pass. The limit is a determinant of about
    // 3.2e-13 in magnitude: a uniform scale of 1e-4 (determinant 1e-12) inverts, one of 1e-5
    // (1e-15) fails.
    float det2 = det * det;
    // Negated so that a NaN determinant fails too.
    if (!(static_cast<double>(det2) >= 1e-25)) {
        out.SetZero();
        return false;
    }

    float invDet = 1.0f / det;
    Matrix3x3f r(((m11 * m22) - (m21 * m12)) * invDet, -((m01 * m22) - (m21 * m02)) * invDet,
                 ((m01 * m12) - (m11 * m02)) * invDet, //
                 -((m10 * m22) - (m20 * m12)) * invDet, ((m00 * m22) - (m20 * m02)) * invDet,
                 -((m00 * m12) - (m10 * m02)) * invDet, //
                 ((m10 * m21) - (m20 * m11)) * invDet, -((m00 * m21) - (m20 * m01)) * invDet,
                 ((m00 * m11) - (m10 * m01)) * invDet);
    out = Matrix4x4f(r);
    // Solving p = M·x + t for x gives M⁻¹·p - M⁻¹·t. With scale 2 and position (4, 0, 0), the
    // inverse has scale 0.5 and position (-2, 0, 0).
    out.SetPosition(-r.MultiplyVector3(t));
    return true;
}

// Judges only the lengths of the three axes, so mirroring and shear do not show in the result.
// uniformScale is other than 1 only when kUniformScale is returned.
TransformType ComputeTransformType(const Matrix4x4f& m, float& uniformScale, float epsilon) {
    float lengths[3] = {Magnitude(m.GetAxisX()), Magnitude(m.GetAxisY()), Magnitude(m.GetAxisZ())};
    float minLength = lengths[0], maxLength = lengths[0];
    for (int i = 1; i < 3; ++i) {
        minLength = lengths[i] < minLength ? lengths[i] : minLength;
        maxLength = lengths[i] > maxLength ? lengths[i] : maxLength;
    }
    const double eps = epsilon;
    uniformScale = 1.0f;
    if (static_cast<double>(minLength) >= 1.0 - eps && static_cast<double>(maxLength) <= 1.0 + eps)
        return kUnitScale;
    // Must come before the division below; a collapsed axis counts as non-uniform, even when all
    // three are zero.
    if (minLength == 0.0f)
        return kNonUniformScale;
    // With an epsilon of 0.001, lengths 2, 2 and 2.001 have the ratio 1.0005 and count as uniform,
    // with the smallest length, 2, as the scale.
    if (static_cast<double>(maxLength / minLength) < 1.0 + eps) {
        uniformScale = minLength;
        return kUniformScale;
    }
    return kNonUniformScale;
}

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out) {
    Matrix3x3f r;
    QuaternionToMatrix3x3(q, r);
    out = Matrix4x4f(r);
}

// Each element is read before its own slot is written, so out may be the same array as in; arrays
// that overlap at an offset may not work.
void TransformPoints(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count) {
    for (int i = 0; i < count; ++i)
        out[i] = m.MultiplyPoint3(in[i]);
}

void TransformDirections(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count) {
    // Taking the 3x3 part drops the translation. Scale stays in, so unit directions can come out
    // with another length.
    const Matrix3x3f r(m);
    for (int i = 0; i < count; ++i)
        out[i] = r.MultiplyVector3(in[i]);
}

// Strided vectors need not be aligned: they are moved with memcpy.
void TransformPointsStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count) {
    const char* src = static_cast<const char*>(in);
    char* dst = static_cast<char*>(out);
    for (int i = 0; i < count; ++i) {
        Vector3f v;
        // The index is widened before multiplying, so a byte offset beyond the int range, such as
        // 100,000,000 × 32, does not overflow.
        memcpy(&v, src + static_cast<std::ptrdiff_t>(i) * inStride, sizeof(v));
        v = m.MultiplyPoint3(v);
        // Only the vector's own bytes are written at each step, so other data between the strides
        // is kept.
        memcpy(dst + static_cast<std::ptrdiff_t>(i) * outStride, &v, sizeof(v));
    }
}

void TransformDirectionsStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                int count) {
    const Matrix3x3f r(m);
    const char* src = static_cast<const char*>(in);
    char* dst = static_cast<char*>(out);
    for (int i = 0; i < count; ++i) {
        // Going through a local copy lets source and destination be the same buffer when the
        // strides are equal.
        Vector3f v;
        memcpy(&v, src + static_cast<std::ptrdiff_t>(i) * inStride, sizeof(v));
        v = r.MultiplyVector3(v);
        memcpy(dst + static_cast<std::ptrdiff_t>(i) * outStride, &v, sizeof(v));
    }
}
