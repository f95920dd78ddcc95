/*
 * Implements a 4x4 float matrix whose fields are named by row, then column, and stored column by
 * column, so an element's flat index is row + 4 * column. Element access, products, comparison and
 * text are worked out here, while inversion, transposition, the identity test and the TRS and
 * projection builders go to engine functions. The indexer, the SIMD product and the field
 * registration depend on that storage order, so it cannot be changed in one place alone.
 */
#include "engine/script/api/Matrix4x4.h"

#include <bit>
#include <xmmintrin.h>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/api/ValueTypeHelpers.h"
#include "engine/script/bindings/MathBindings.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
InternalCall<MathBindings::MatrixUnary> s_Inverse("TavroEngine.Matrix4x4::INTERNAL_CALL_Inverse(TavroEngine.Matrix4x4&)");
InternalCall<MathBindings::MatrixUnary> s_Transpose(
    "TavroEngine.Matrix4x4::INTERNAL_CALL_Transpose(TavroEngine.Matrix4x4&)");
InternalCall<MathBindings::MatrixInvert> s_Invert(
    "TavroEngine.Matrix4x4::INTERNAL_CALL_Invert(TavroEngine.Matrix4x4&,TavroEngine.Matrix4x4&)");
InternalCall<MathBindings::MatrixIsIdentity> s_IsIdentity("TavroEngine.Matrix4x4::get_isIdentity()");
InternalCall<MathBindings::MatrixTRS> s_TRS(
    "TavroEngine.Matrix4x4::INTERNAL_CALL_TRS(TavroEngine.Vector3&,TavroEngine.Quaternion&,TavroEngine.Vector3&)");
InternalCall<MathBindings::MatrixOrtho> s_Ortho("TavroEngine.Matrix4x4::Ortho(System.Single,System.Single,System."
                                                "Single,System.Single,System.Single,System.Single)");
InternalCall<MathBindings::MatrixPerspective> s_Perspective(
    "TavroEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)");

// Elements in storage order, for the indexer.
float* Elements(Matrix4x4& m) {
    return &m.m00;
}
// Rules out padding, so the sixteen fields can be walked as one float array by the indexer and the
// SIMD loads.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));
} // namespace

Matrix4x4 Matrix4x4::identity() {
    // A new matrix starts zeroed, so only the diagonal needs setting.
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    // Keeps the fourth coordinate unchanged, so points can go through MultiplyPoint without being
    // rescaled.
    m.m33 = 1.0f;
    return m;
}

float& Matrix4x4::operator[](int32_t index) {
    // Checks the flat index, not a row or column number. Index 9, for example, is m12: row 1 plus
    // 4 times column 2.
    if (index < 0 || index > 15)
        ValueTypeDetail::ThrowInvalidIndex(u"Invalid matrix index!");
    return Elements(*this)[index];
}

Vector4 Matrix4x4::GetColumn(int32_t i) const {
    // A column is four neighbouring elements: column 2 covers indices 8 to 11.
    return Vector4((*this)[i * 4], (*this)[i * 4 + 1], (*this)[i * 4 + 2], (*this)[i * 4 + 3]);
}

Vector4 Matrix4x4::GetRow(int32_t i) const {
    // A row's elements lie four apart: row 1 covers indices 1, 5, 9 and 13.
    return Vector4((*this)[i], (*this)[i + 4], (*this)[i + 8], (*this)[i + 12]);
}

void Matrix4x4::SetColumn(int32_t i, const Vector4& v) {
    (*this)[i * 4] = v.x;
    (*this)[i * 4 + 1] = v.y;
    (*this)[i * 4 + 2] = v.z;
    (*this)[i * 4 + 3] = v.w;
}

// The row number must be 0 to 3. Elements are written one by one with the same stride of four that
// GetRow reads.
void Matrix4x4::SetRow(int32_t i, const Vector4& v) {
    (*this)[i] = v.x;
    (*this)[i + 4] = v.y;
    (*this)[i + 8] = v.z;
    (*this)[i + 12] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& v) const {
    Vector3 r(m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
              m20 * v.x + m21 * v.y + m22 * v.z + m23);
    // Treats the point as having a fourth coordinate of 1 and divides by the transformed one, as a
    // perspective matrix needs. If the bottom row yields 4, x, y and z are scaled by 0.25. The sum
    // must not be zero for a finite result.
    const float w = 1.0f / (m30 * v.x + m31 * v.y + m32 * v.z + m33);
    r.x *= w;
    r.y *= w;
    r.z *= w;
    return r;
}

// Leaves out the bottom row and the division, so it agrees with MultiplyPoint only for matrices
// whose bottom row is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& v) const {
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
                   m20 * v.x + m21 * v.y + m22 * v.z + m23);
}

// Leaves out the last column as well, so translation does not affect the vector; suited to
// directions rather than positions.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                   m20 * v.x + m21 * v.y + m22 * v.z);
}

// Element (row, column) is ((a(row, 0) b(0, column) + a(row, 1) b(1, column)) + a(row, 2) b(2, column)) +
// a(row, 3) b(3, column). A column of the result is worked out for its four rows at once: lane by lane the same
// products and sums in the same order, so the same bits (the build forms no fused multiply-add).
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    const float* ac = &a.m00;
    const float* bc = &b.m00;
    // These are the four columns of a, kept in registers for all four result columns. The
    // unaligned load is used because a float array guarantees only float alignment.
    const __m128 a0 = _mm_loadu_ps(ac), a1 = _mm_loadu_ps(ac + 4), a2 = _mm_loadu_ps(ac + 8),
                 a3 = _mm_loadu_ps(ac + 12);
    // One load per column of b, its four entries spread across the lanes by shuffles, the columns written in turn
    // into plain storage that becomes the result (a Matrix4x4 made first would be zeroed first): the same products
    // and sums in the same order as before.
    struct Columns {
        float values[16];
    } r;
    float* rc = r.values;
    const auto column = [&](int32_t k) {
        const __m128 bk = _mm_loadu_ps(bc + 4 * k);
        // The shuffle copies one entry of b's column into all four lanes, here the one from row 0.
        // For k = 2 the steps scale a's columns by m02, m12, m22 and m32 in turn, and their sum is
        // column 2 of the product.
        __m128 sum = _mm_mul_ps(a0, _mm_shuffle_ps(bk, bk, _MM_SHUFFLE(0, 0, 0, 0)));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_shuffle_ps(bk, bk, _MM_SHUFFLE(1, 1, 1, 1))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_shuffle_ps(bk, bk, _MM_SHUFFLE(2, 2, 2, 2))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_shuffle_ps(bk, bk, _MM_SHUFFLE(3, 3, 3, 3))));
        // Results go to separate storage, so b's remaining columns are still intact when read,
        // even if a and b are the same matrix.
        _mm_storeu_ps(rc + 4 * k, sum);
    };
    column(0);
    column(1);
    column(2);
    column(3);
    // Copies the bytes unchanged, which works because both types are sixteen floats in the same
    // column order.
    return std::bit_cast<Matrix4x4>(r);
}

// Uses the vector's own w and returns the transformed w without dividing by it, unlike
// MultiplyPoint.
Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return Vector4(
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w);
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int32_t i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i))
            return false;
    return true;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m) {
    MathBindings::Link();
    return s_Inverse.Get()(m);
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m) {
    return s_Transpose.Get()(m);
}

bool Matrix4x4::Invert(const Matrix4x4& inMatrix, Matrix4x4& dest) {
    return s_Invert.Get()(inMatrix, dest);
}

bool Matrix4x4::isIdentity() const {
    return s_IsIdentity.Get()(*this);
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    return s_TRS.Get()(pos, q, s);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return s_Ortho.Get()(left, right, bottom, top, zNear, zFar);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    return s_Perspective.Get()(fov, aspect, zNear, zFar);
}

bool Matrix4x4::Equals(const Matrix4x4& other) const {
    for (int32_t i = 0; i < 4; ++i)
        if (!GetColumn(i).Equals(other.GetColumn(i)))
            return false;
    return true;
}

int32_t Matrix4x4::GetHashCode() const {
    // The shifts make a column's position matter, so swapping two columns usually changes the
    // hash. Column hashes 1, 1, 4 and 2 combine as 1 ^ 4 ^ 1 ^ 1 = 5. Equal column hashes always
    // give equal results.
    return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^
           (GetColumn(3).GetHashCode() >> 1);
}

System::String Matrix4x4::ToString() const {
    // The text runs row by row although storage runs by column, hence the argument order m00, m01,
    // m02. Tabs separate elements, and each row ends in a newline, including the last.
    return TavroString::Format(u"{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n{8:F5}\t{9:F5}\t"
                               u"{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
                               m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

System::String Matrix4x4::ToString(const System::String& format) const {
    // Each element is turned into text with the caller's format first, so the template needs only
    // plain placeholders and the caller's format never becomes part of it.
    auto f = [&](float value) { return System::Single::ToString(value, format); };
    return TavroString::Format(u"{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n{12}\t{13}\t{14}\t"
                               u"{15}\n",
                               f(m00), f(m01), f(m02), f(m03), f(m10), f(m11), f(m12), f(m13), f(m20), f(m21), f(m22),
                               f(m23), f(m30), f(m31), f(m32), f(m33));
}

TAVRO_REGISTER_SCRIPT_CLASS(Matrix4x4, "TavroEngine", kEngineAssembly) {
    // Fields are listed in storage order, down each column in turn, not in reading order by row.
    klass.Field<&Matrix4x4::m00>().Field<&Matrix4x4::m10>().Field<&Matrix4x4::m20>();
    klass.Field<&Matrix4x4::m30>().Field<&Matrix4x4::m01>().Field<&Matrix4x4::m11>();
    klass.Field<&Matrix4x4::m21>().Field<&Matrix4x4::m31>().Field<&Matrix4x4::m02>();
    klass.Field<&Matrix4x4::m12>().Field<&Matrix4x4::m22>().Field<&Matrix4x4::m32>();
    klass.Field<&Matrix4x4::m03>().Field<&Matrix4x4::m13>().Field<&Matrix4x4::m23>();
    klass.Field<&Matrix4x4::m33>();
}

} // namespace TavroEngine
