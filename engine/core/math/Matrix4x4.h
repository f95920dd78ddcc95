#pragma once

#include "engine/core/math/Matrix3x3.h"
#include "engine/core/math/TransformType.h"
#include "engine/core/math/Vector3.h"

struct Quaternionf;

// 4x4 float matrix, column-major: element (row r, column c) at r + 4c, translation in
// elements 12..14, bottom row 3, 7, 11, 15. Vectors are columns: a point p maps to
// M * (p, 1), a direction d to M * (d, 0). Projections follow the OpenGL conventions
// (view space looks along -z, clip depth -1..1).
class Matrix4x4f {
public:
    float m_Data[16];

    // The default is the identity.
    constexpr Matrix4x4f()
        : m_Data{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    // 16 values in storage (column-major) order.
    explicit Matrix4x4f(const float* data) {
        for (int i = 0; i < 16; ++i)
            m_Data[i] = data[i];
    }
    // The 3x3 in the upper-left, no translation, bottom row (0, 0, 0, 1).
    explicit Matrix4x4f(const Matrix3x3f& m)
        : m_Data{m[0], m[1], m[2], 0.0f, m[3], m[4], m[5], 0.0f, m[6], m[7], m[8], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator()(int row, int column) { return m_Data[row + column * 4]; }
    const float& operator()(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    void SetPosition(const Vector3f& p) {
        m_Data[12] = p.x;
        m_Data[13] = p.y;
        m_Data[14] = p.z;
    }

    Matrix4x4f& SetIdentity() { return *this = Matrix4x4f(); }
    Matrix4x4f& SetZero() {
        for (float& e : m_Data)
            e = 0.0f;
        return *this;
    }
    Matrix4x4f& SetScale(const Vector3f& s) {
        SetIdentity();
        m_Data[0] = s.x;
        m_Data[5] = s.y;
        m_Data[10] = s.z;
        return *this;
    }
    Matrix4x4f& SetTranslate(const Vector3f& t) {
        SetIdentity();
        SetPosition(t);
        return *this;
    }
    // Rows 0..2 of the 3x3 part are a, b, c; no translation; bottom row (0, 0, 0, 1).
    Matrix4x4f& SetBasisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Columns 0..2 are x, y, z and column 3 is (pos, 1).
    Matrix4x4f& SetPositionAndBasis(const Vector3f& pos, const Vector3f& x, const Vector3f& y, const Vector3f& z);

    // this = this * scale(s).
    Matrix4x4f& Scale(const Vector3f& s) {
        for (int r = 0; r < 4; ++r) {
            m_Data[r] *= s.x;
            m_Data[4 + r] *= s.y;
            m_Data[8 + r] *= s.z;
        }
        return *this;
    }
    // this = this * translation(t); all four rows, so a projective bottom row is kept right.
    Matrix4x4f& Translate(const Vector3f& t) {
        for (int r = 0; r < 4; ++r)
            m_Data[12 + r] = m_Data[12 + r] + (m_Data[r] * t.x + m_Data[4 + r] * t.y + m_Data[8 + r] * t.z);
        return *this;
    }

    // this = this * other; other may be this.
    Matrix4x4f& operator*=(const Matrix4x4f& other);
    Matrix4x4f& Transpose();
    // Full 4x4 determinant, accumulated in double precision.
    double Determinant() const;
    // True when every element differs from the identity's by strictly less than epsilon.
    bool IsNearIdentity(float epsilon = 1e-5f) const;

    // Rotation q (not normalised first), translation pos, bottom row (0, 0, 0, 1).
    Matrix4x4f& SetTR(const Vector3f& pos, const Quaternionf& q);
    // As SetTR with the rotation's columns scaled by s.
    Matrix4x4f& SetTRS(const Vector3f& pos, const Quaternionf& q, const Vector3f& s);
    // The inverse of SetTR(pos, q) for a unit q.
    Matrix4x4f& SetInverseTR(const Vector3f& pos, const Quaternionf& q);

    // fovY in degrees.
    Matrix4x4f& SetPerspective(float fovY, float aspect, float zNear, float zFar);
    // cotangent = cot(fovY / 2); aspect 1.
    Matrix4x4f& SetPerspectiveFromCotangent(float cotangent, float zNear, float zFar);
    // Off-centre perspective. The vertical terms divide by (bottom - top), so for
    // bottom < top the image comes out upside down compared with SetOrtho; callers pass
    // their bounds accordingly.
    Matrix4x4f& SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    Vector3f MultiplyPoint3(const Vector3f& v) const {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    Vector3f MultiplyVector3(const Vector3f& v) const {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    // Point transform with the projective divide; a w of 0 leaves the point undivided.
    Vector3f PerspectiveMultiplyPoint3(const Vector3f& v) const {
        Vector3f r = MultiplyPoint3(v);
        float w = m_Data[3] * v.x + m_Data[7] * v.y + m_Data[11] * v.z + m_Data[15];
        return w != 0.0f ? r / w : r;
    }
};

// Copies 16 floats.
inline void CopyMatrix(const float* source, float* destination) {
    for (int i = 0; i < 16; ++i)
        destination[i] = source[i];
}
inline void CopyMatrix(const Matrix4x4f& source, Matrix4x4f& destination) {
    CopyMatrix(source.m_Data, destination.m_Data);
}

// destination[4i + j] = source[4j + i]. Every input is read before destination is written, so the two may be the
// same storage (a transpose in place).
inline void TransposeMatrix4x4(const float* source, float* destination) {
    float t[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t[4 * i + j] = source[4 * j + i];
    CopyMatrix(t, destination);
}

// out = a * b. Every input is read before out is written, so out may be a or b.
inline void MultiplyMatrix4x4(const float* a, const float* b, float* out) {
    float r[16];
    for (int j = 0; j < 4; ++j) {
        const float* bj = b + 4 * j;
        for (int i = 0; i < 4; ++i)
            r[4 * j + i] = a[i] * bj[0] + a[4 + i] * bj[1] + a[8 + i] * bj[2] + a[12 + i] * bj[3];
    }
    CopyMatrix(r, out);
}
inline void MultiplyMatrix4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out) {
    MultiplyMatrix4x4(a.m_Data, b.m_Data, out.m_Data);
}
inline Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& other) {
    MultiplyMatrix4x4(m_Data, other.m_Data, m_Data);
    return *this;
}
inline Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b) {
    Matrix4x4f r;
    MultiplyMatrix4x4(a, b, r);
    return r;
}

// out = a * b for matrices whose bottom row is (0, 0, 0, 1); only the upper three rows
// are computed. out may be a or b.
void MultiplyAffineMatrices(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// True when all 16 element differences are strictly below epsilon.
bool MatricesNearlyEqual(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);
// General inverse by Gauss-Jordan elimination with partial pivoting; in and out may be
// the same. An exact zero pivot fails: out becomes all zeros and the result is false.
bool InvertMatrix4x4Full(const Matrix4x4f& in, Matrix4x4f& out);
// Inverse of a matrix whose bottom row is (0, 0, 0, 1); in and out may be the same.
// A (nearly) singular 3x3 part fails: out becomes all zeros and the result is false.
bool InvertAffineMatrix(const Matrix4x4f& in, Matrix4x4f& out);
// Scale classification from the lengths of the first three columns; uniformScale is the
// common scale for kUniformScale and 1 otherwise.
TransformType ComputeTransformType(const Matrix4x4f& m, float& uniformScale, float epsilon = 1e-5f);
// Rotation of q in the upper 3x3, no translation, bottom row (0, 0, 0, 1).
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out);

// Array transforms. Each input vector is read completely before its output is written,
// so out may be in.
void TransformPoints(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformDirections(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
// As above over vectors spaced by byte strides.
void TransformPointsStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count);
void TransformDirectionsStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count);
