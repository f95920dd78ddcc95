/*
 * Builds and inverts 3x3 rotation and scale matrices. Inversion goes through the 4x4 elimination,
 * while the rotation builders write closed formulas straight into the column-major array.
 * Constructor arguments are given row by row, so the formulas read as on paper although storage is
 * by column.
 */
#include "engine/core/math/Matrix3x3.h"

#include <cmath>
#include <utility>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m) : m_Data{m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]} {}

// The product is gathered in a local because `other` may be this matrix, whose elements are needed
// until the last sum.
Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& other) {
    float r[9];
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 3; ++i)
            r[i + 3 * c] = Get(i, 0) * other.Get(0, c) + Get(i, 1) * other.Get(1, c) + Get(i, 2) * other.Get(2, c);
    for (int i = 0; i < 9; ++i)
        m_Data[i] = r[i];
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose() {
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert() {
    // The general 4x4 inverse does the work; after a failure it has left zeros, which are
    // copied back like a result.
    Matrix4x4f m(*this);
    bool ok = InvertMatrix4x4Full(m, m);
    *this = Matrix3x3f(m);
    return ok;
}

// Transposing after a failure is harmless, since the matrix is then all zeros.
bool Matrix3x3f::InvertTranspose() {
    bool ok = Invert();
    Transpose();
    return ok;
}

// With axis z and a quarter turn, s is 1, c is 0 and t is 1: the rows become (0, -1, 0), (1, 0,
// 0), (0, 0, 1), which takes x to y.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle) {
    float s = sinf(angle);
    float c = cosf(angle);
    float t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    *this = Matrix3x3f(c + t * x * x, t * x * y - s * z, t * x * z + s * y, //
                       t * x * y + s * z, c + t * y * y, t * y * z - s * x, //
                       t * x * z - s * y, t * y * z + s * x, c + t * z * z);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to) {
    const float e = Dot(from, to);
    // Nearly equal vectors leave early because their cross product is close to zero and h below
    // would divide by its square.
    if (static_cast<double>(e) > 0.999999)
        return SetIdentity();

    if (static_cast<double>(e) < -0.999999) {
        // Opposite vectors: a half turn about any axis perpendicular to `from`.
        const Vector3f& f = from;
        Vector3f u = Cross(f, Vector3f::xAxis);
        // The cross product with x has squared length y² + z², so a `from` along x needs the y
        // axis instead.
        if (static_cast<double>(f.y * f.y + f.z * f.z) < 1e-6)
            u = Cross(f, Vector3f::yAxis);
        u = Normalize(u);
        Vector3f c = Cross(u, f);
        // Keeps c and negates f and u, a half turn about c. For f = x, u is z and c is y, giving
        // the diagonal (-1, 1, -1).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                Get(i, j) = c[i] * c[j] - f[i] * f[j] - u[i] * u[j];
        return *this;
    }

    Vector3f v = Cross(from, to);
    // For unit vectors Dot(v, v) is 1 - e², so h equals 1 / (1 + e). From x to y, e is 0, v is z
    // and h is 1.
    float h = (1.0f - e) / Dot(v, v);
    float hvx = h * v.x;
    float hvxy = hvx * v.y;
    float hvxz = hvx * v.z;
    float hvyz = h * v.y * v.z;
    *this = Matrix3x3f(e + hvx * v.x, hvxy - v.z, hvxz + v.y,     //
                       hvxy + v.z, e + h * v.y * v.y, hvyz - v.x, //
                       hvxz - v.y, hvyz + v.x, e + h * v.z * v.z);
    return *this;
}

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out) {
    float viewLength = Magnitude(view);
    if (viewLength < 1e-5f) {
        out.SetIdentity();
        return false;
    }
    Vector3f z = view / viewLength;
    // The length of x shrinks with the sine of the angle between up and view, so the test below
    // catches parallel vectors, and also a very short up.
    Vector3f x = Cross(up, z);
    float xLength = Magnitude(x);
    if (xLength < 1e-5f) {
        out.SetIdentity();
        return false;
    }
    x = x / xLength;
    Vector3f y = Cross(z, x);
    // Written as a negated test so that a NaN basis fails too.
    if (!(fabsf(Dot(y, y) - 1.0f) < 1e-6f))
        return false;
    out.SetColumn(0, x);
    out.SetColumn(1, y);
    out.SetColumn(2, z);
    return true;
}

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out) {
    // Doubling first folds the formula's factor 2 into each product. For q = (0, 0, √½, √½), zz
    // and wz are 1, a quarter turn about z.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    out = Matrix3x3f(1.0f - (yy + zz), xy - wz, xz + wy, //
                     xy + wz, 1.0f - (xx + zz), yz - wx, //
                     xz - wy, yz + wx, 1.0f - (xx + yy));
}
