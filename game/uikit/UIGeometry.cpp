#include "game/uikit/UIGeometry.h"

#include <algorithm>
#include <cstring>
#include <xmmintrin.h>

#include "platform/runtime/ScriptClassBuilder.h"

// The script API's value types by their short names (the engine's own classes of the same names stay qualified).
using TavroEngine::Color32;
using TavroEngine::Matrix4x4;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace {

// Lanes 0 to 2 into a three-float vector (which has no room for the fourth).
inline void StoreXYZ(__m128 r, Vector3& to) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&to.x), r);
    _mm_store_ss(&to.z, _mm_movehl_ps(r, r));
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// A widget's run is a few quads (a sprite one, a label one per character): copied a quad at a time with a copy of
// fixed size, which the compiler does in registers, where a call to the library's copy per run cost more than the
// copy itself.
template <class T> void CopyQuads(const T* from, int32_t count, T* to) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(to + i, from + i, 4 * sizeof(T));
    for (; i < count; ++i)
        to[i] = from[i];
}

} // namespace

void UIGeometry::Clear() {
    verts.Clear();
    uvs.Clear();
    cols.Clear();
    mRtpVerts.Clear();
}

void UIGeometry::ApplyTransform(const Matrix4x4& widgetToPanel) {
    const int32_t count = verts.size;
    mRtpVerts.Clear();
    if (count == 0)
        return;
    const Matrix4x4& m = widgetToPanel;
    const Vector3* local = verts.buffer->Data();
    Vector3* out = mRtpVerts.Extend(count);
    // Matrix4x4::MultiplyPoint3x4 for the three rows at once: lane r of ((c0 x + c1 y) + c2 z) + c3 is
    // ((m_r0 x + m_r1 y) + m_r2 z) + m_r3, the same operations in the same order as the scalar form, so the same bits
    // (no fused multiply-add is ever formed). The columns are the matrix's storage order; lane 3 is unused.
    const __m128 c0 = _mm_loadu_ps(&m.m00);
    const __m128 c1 = _mm_loadu_ps(&m.m01);
    const __m128 c2 = _mm_loadu_ps(&m.m02);
    const __m128 c3 = _mm_loadu_ps(&m.m03);
    for (int32_t i = 0; i < count; ++i) {
        const Vector3 v = local[i];
        __m128 r = _mm_mul_ps(c0, _mm_set1_ps(v.x));
        r = _mm_add_ps(r, _mm_mul_ps(c1, _mm_set1_ps(v.y)));
        r = _mm_add_ps(r, _mm_mul_ps(c2, _mm_set1_ps(v.z)));
        r = _mm_add_ps(r, c3);
        StoreXYZ(r, out[i]);
    }
    // The normal and tangent are the matrix's -z and x axes normalized (Matrix4x4::MultiplyVector of (0, 0, -1) and
    // (1, 0, 0), term for term as above): worked out again only when those changed (a widget refilled where it stands
    // keeps its matrix).
    const __m128 zero = _mm_setzero_ps();
    Vector3 axisZ, axisX;
    StoreXYZ(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, zero), _mm_mul_ps(c1, zero)), _mm_mul_ps(c2, _mm_set1_ps(-1.0f))),
             axisZ);
    StoreXYZ(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(1.0f)), _mm_mul_ps(c1, zero)), _mm_mul_ps(c2, zero)),
             axisX);
    if (!mRtpAxesKnown || !SameBits(axisZ, mRtpAxisZ) || !SameBits(axisX, mRtpAxisX)) {
        mRtpAxesKnown = true;
        mRtpAxisZ = axisZ;
        mRtpAxisX = axisX;
        mRtpNormal = axisZ.normalized();
        const Vector3 tangent = axisX.normalized();
        mRtpTan = Vector4(tangent.x, tangent.y, tangent.z, -1);
    }
}

void UIGeometry::WriteToBuffers(BetterList<Vector3>& v, BetterList<Vector2>& u, BetterList<Color32>& c,
                                BetterList<Vector3>* n, BetterList<Vector4>* t) {
    const int32_t count = mRtpVerts.size;
    if (count == 0)
        return;
    if (uvs.capacity() < count || cols.capacity() < count) {
        // Outside the fill contract: the indexer refuses the shorter storage, as element-wise copying did.
        for (int32_t i = 0; i < count; ++i) {
            v.Add(mRtpVerts.buffer->Data()[i]);
            u.Add(uvs[i]);
            c.Add(cols[i]);
        }
        return;
    }
    CopyQuads(mRtpVerts.buffer->Data(), count, v.Extend(count));
    CopyQuads(uvs.buffer->Data(), count, u.Extend(count));
    CopyQuads(cols.buffer->Data(), count, c.Extend(count));
    if (n == nullptr)
        return;
    std::fill_n(n->Extend(count), count, mRtpNormal);
    std::fill_n(t->Extend(count), count, mRtpTan);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIGeometry, "", "Tovrin1.dll") {}
