#pragma once

#include "engine/core/math/Vector3.h"

class Matrix4x4f;
struct Quaternionf;

// 3x3 float matrix, column-major: element (row r, column c) at r + 3c. Vectors are columns.
class Matrix3x3f {
public:
    float m_Data[9];

    // The default is the identity.
    constexpr Matrix3x3f() : m_Data{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    constexpr Matrix3x3f(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                         float m22)
        : m_Data{m00, m10, m20, m01, m11, m21, m02, m12, m22} {}
    // The upper-left 3x3 of a 4x4 matrix.
    explicit Matrix3x3f(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator()(int row, int column) { return m_Data[row + column * 3]; }
    const float& operator()(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }
    Vector3f GetColumn(int c) const { return Vector3f(m_Data[c * 3], m_Data[c * 3 + 1], m_Data[c * 3 + 2]); }
    void SetColumn(int c, const Vector3f& v) {
        m_Data[c * 3] = v.x;
        m_Data[c * 3 + 1] = v.y;
        m_Data[c * 3 + 2] = v.z;
    }

    Matrix3x3f& SetIdentity() { return *this = Matrix3x3f(); }
    Matrix3x3f& SetZero() {
        for (float& e : m_Data)
            e = 0.0f;
        return *this;
    }
    // Element (0, j) = a[j], (1, j) = b[j], (2, j) = c[j].
    Matrix3x3f& SetRows(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
        *this = Matrix3x3f(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z);
        return *this;
    }
    Matrix3x3f& SetScale(const Vector3f& s) {
        *this = Matrix3x3f(s.x, 0.0f, 0.0f, 0.0f, s.y, 0.0f, 0.0f, 0.0f, s.z);
        return *this;
    }
    // Rotation of `angle` radians about `axis`, which must be of unit length.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angle);
    // Rotation taking the unit vector `from` onto the unit vector `to`.
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    // this = this * other.
    Matrix3x3f& operator*=(const Matrix3x3f& other);
    Matrix3x3f& Transpose();
    // Inverts in place; a singular matrix becomes all zeros and the result is false.
    bool Invert();
    // The inverse transposed (normal matrix); zeros and false for a singular matrix.
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    Vector3f MultiplyPoint3(const Vector3f& v) const { return MultiplyVector3(v); }
};

inline Vector3f operator*(const Matrix3x3f& m, const Vector3f& v) {
    return m.MultiplyVector3(v);
}
inline Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b) {
    Matrix3x3f r = a;
    r *= b;
    return r;
}

// Orthonormal basis whose column 2 looks along `view` and column 1 leans toward `up`.
// Degenerate view or up parallel to view: writes the identity and returns false. A basis
// that fails the orthonormality check returns false and leaves `out` as it was.
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out);
// Rotation of a unit quaternion (not normalised first).
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);
