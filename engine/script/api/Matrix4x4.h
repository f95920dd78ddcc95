#pragma once

#include <cstdint>

#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"

struct ScriptClass;

namespace TavroEngine {

// The script side's 4x4 matrix: sixteen floats in column-major order (element (row r, column c) at r + 4c, named
// m<r><c>), laid out like the engine's Matrix4x4f. Products run here; inversion, transposition and the
// constructors of transforms and projections are internal calls.
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    static Matrix4x4 zero() { return Matrix4x4(); }
    static Matrix4x4 identity();
    static Matrix4x4 Scale(const Vector3& v);

    // Storage order 0..15, or (row, column); any index outside 0..15 throws IndexOutOfRangeException
    // "Invalid matrix index!".
    float& operator[](int32_t index);
    float operator[](int32_t index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    float& operator()(int32_t row, int32_t column) { return (*this)[row + column * 4]; }
    float operator()(int32_t row, int32_t column) const { return (*this)[row + column * 4]; }

    Vector4 GetColumn(int32_t i) const;
    Vector4 GetRow(int32_t i) const;
    void SetColumn(int32_t i, const Vector4& v);
    void SetRow(int32_t i, const Vector4& v);

    // The projective transform (divides by w, unguarded), the affine one, and the 3x3 part alone.
    Vector3 MultiplyPoint(const Vector3& v) const;
    Vector3 MultiplyPoint3x4(const Vector3& v) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
    friend Vector4 operator*(const Matrix4x4& lhs, const Vector4& v);
    // Column by column with the approximate Vector4 equality.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

    // Internal calls.
    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    static Matrix4x4 Inverse(const Matrix4x4& m);
    static Matrix4x4 Transpose(const Matrix4x4& m);
    static bool Invert(const Matrix4x4& inMatrix, Matrix4x4& dest);
    bool isIdentity() const;
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

    bool Equals(const Matrix4x4& other) const;
    int32_t GetHashCode() const;
    // The rows with "F5", tab-separated, each line ending in a line feed.
    System::String ToString() const;
    System::String ToString(const System::String& format) const;

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
