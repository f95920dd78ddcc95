#include "game/uikit/UIGeometry.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>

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

// Lane L of `from` in all four lanes, in one shuffle that leaves `from` as it is.
template <int L> inline __m128 Spread(__m128 from) {
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(from), _MM_SHUFFLE(L, L, L, L)));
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
    // Emptied and extended by `count`: a widget refilled with as many vertices as before (or fewer) has the room,
    // and the list's storage is read once for it.
    Vector3* out;
    System::Array<Vector3>* storage = mRtpVerts.buffer.Get();
    if (storage != nullptr && storage->Length() >= count) {
        mRtpVerts.size = count;
        out = storage->Data();
    } else {
        out = mRtpVerts.Extend(count);
    }
    // Matrix4x4::MultiplyPoint3x4 for the three rows at once: lane r of ((c0 x + c1 y) + c2 z) + c3 is
    // ((m_r0 x + m_r1 y) + m_r2 z) + m_r3, the same operations in the same order as the scalar form, so the same bits
    // (no fused multiply-add is ever formed). The columns are the matrix's storage order; lane 3 is unused.
    const __m128 c0 = _mm_loadu_ps(&m.m00);
    const __m128 c1 = _mm_loadu_ps(&m.m01);
    const __m128 c2 = _mm_loadu_ps(&m.m02);
    const __m128 c3 = _mm_loadu_ps(&m.m03);
    // x, y and z each spread over the four lanes.
    auto transform = [&](__m128 x, __m128 y, __m128 z) {
        __m128 r = _mm_mul_ps(c0, x);
        r = _mm_add_ps(r, _mm_mul_ps(c1, y));
        r = _mm_add_ps(r, _mm_mul_ps(c2, z));
        return _mm_add_ps(r, c3);
    };
    int32_t i = 0;
    // Four vertices (a quad) a pass: their twelve floats come in with three full loads and leave with three full
    // stores (exactly the quad's 48 bytes either way), each coordinate spread over the lanes by one shuffle from the
    // loaded registers instead of a load and a shuffle of its own, and the loop's own steps are paid once a quad.
    const float* in = &local[0].x;
    float* to = &out[0].x;
    for (; i + 4 <= count; i += 4, in += 12, to += 12) {
        const __m128 a = _mm_loadu_ps(in);     // x0 y0 z0 x1
        const __m128 b = _mm_loadu_ps(in + 4); // y1 z1 x2 y2
        const __m128 c = _mm_loadu_ps(in + 8); // z2 x3 y3 z3
        const __m128 r0 = transform(Spread<0>(a), Spread<1>(a), Spread<2>(a));
        const __m128 r1 = transform(Spread<3>(a), Spread<0>(b), Spread<1>(b));
        const __m128 r2 = transform(Spread<2>(b), Spread<3>(b), Spread<0>(c));
        const __m128 r3 = transform(Spread<1>(c), Spread<2>(c), Spread<3>(c));
        const __m128 z0x1 = _mm_shuffle_ps(r0, r1, _MM_SHUFFLE(0, 0, 2, 2));  // z0 z0 x1 x1
        const __m128 z2x3 = _mm_shuffle_ps(r2, r3, _MM_SHUFFLE(0, 0, 2, 2));  // z2 z2 x3 x3
        _mm_storeu_ps(to, _mm_shuffle_ps(r0, z0x1, _MM_SHUFFLE(2, 0, 1, 0))); // x0 y0 z0 x1
        _mm_storeu_ps(to + 4, _mm_shuffle_ps(r1, r2, _MM_SHUFFLE(1, 0, 2, 1))); // y1 z1 x2 y2
        _mm_storeu_ps(to + 8, _mm_shuffle_ps(z2x3, r3, _MM_SHUFFLE(2, 1, 2, 0))); // z2 x3 y3 z3
    }
    for (; i < count; ++i)
        StoreXYZ(transform(_mm_set1_ps(local[i].x), _mm_set1_ps(local[i].y), _mm_set1_ps(local[i].z)), out[i]);
    // The normal and tangent are the matrix's -z and x axes normalized (Matrix4x4::MultiplyVector of (0, 0, -1) and
    // (1, 0, 0), term for term as above): worked out again only when the three columns they come from changed in
    // any bit (a widget refilled where it stands keeps its matrix). The columns' bits are compared as they were
    // loaded, which is cheaper than forming both axes to compare them.
    const __m128i same = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi32(_mm_castps_si128(c0), _mm_loadu_si128(reinterpret_cast<const __m128i*>(mRtpColumns))),
                      _mm_cmpeq_epi32(_mm_castps_si128(c1),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(mRtpColumns + 4)))),
        _mm_cmpeq_epi32(_mm_castps_si128(c2), _mm_loadu_si128(reinterpret_cast<const __m128i*>(mRtpColumns + 8))));
    if (mRtpAxesKnown && _mm_movemask_epi8(same) == 0xFFFF)
        return;
    mRtpAxesKnown = true;
    _mm_storeu_ps(mRtpColumns, c0);
    _mm_storeu_ps(mRtpColumns + 4, c1);
    _mm_storeu_ps(mRtpColumns + 8, c2);
    const __m128 zero = _mm_setzero_ps();
    Vector3 axisZ, axisX;
    StoreXYZ(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, zero), _mm_mul_ps(c1, zero)), _mm_mul_ps(c2, _mm_set1_ps(-1.0f))),
             axisZ);
    StoreXYZ(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(1.0f)), _mm_mul_ps(c1, zero)), _mm_mul_ps(c2, zero)),
             axisX);
    mRtpNormal = axisZ.normalized();
    const Vector3 tangent = axisX.normalized();
    mRtpTan = Vector4(tangent.x, tangent.y, tangent.z, -1);
}

namespace {

// Every case WriteToBuffers' own steps leave: an empty geometry, normals and tangents, a target list short of room,
// a fill that broke the contract. Kept out of line so that the common steps need few registers saved.
[[gnu::noinline]] void WriteEveryOtherCase(UIGeometry& g, BetterList<Vector3>& v, BetterList<Vector2>& u,
                                           BetterList<Color32>& c, BetterList<Vector3>* n, BetterList<Vector4>* t) {
    const int32_t count = g.mRtpVerts.size;
    if (count == 0)
        return;
    if (g.uvs.capacity() < count || g.cols.capacity() < count) {
        // Outside the fill contract: the indexer refuses the shorter storage, as element-wise copying did.
        for (int32_t i = 0; i < count; ++i) {
            v.Add(g.mRtpVerts.buffer->Data()[i]);
            u.Add(g.uvs[i]);
            c.Add(g.cols[i]);
        }
        return;
    }
    UIGeometry::CopyQuads(g.mRtpVerts.buffer->Data(), count, v.Extend(count));
    UIGeometry::CopyQuads(g.uvs.buffer->Data(), count, u.Extend(count));
    UIGeometry::CopyQuads(g.cols.buffer->Data(), count, c.Extend(count));
    if (n == nullptr)
        return;
    std::fill_n(n->Extend(count), count, g.mRtpNormal);
    std::fill_n(t->Extend(count), count, g.mRtpTan);
}

} // namespace

void UIGeometry::WriteToBuffers(BetterList<Vector3>& v, BetterList<Vector2>& u, BetterList<Color32>& c,
                                BetterList<Vector3>* n, BetterList<Vector4>* t) {
    // A run's draw call keeps its lists' storage from one rebuild to the next, so the room is nearly always there:
    // each list's storage and size are read once and the three lists of a quad are copied in one pass, where three
    // Extends and three copy loops read the storage again after every store.
    const int32_t count = mRtpVerts.size;
    System::Array<Vector3>* fromV = mRtpVerts.buffer.Get();
    System::Array<Vector2>* fromU = uvs.buffer.Get();
    System::Array<Color32>* fromC = cols.buffer.Get();
    System::Array<Vector3>* toV = v.buffer.Get();
    System::Array<Vector2>* toU = u.buffer.Get();
    System::Array<Color32>* toC = c.buffer.Get();
    const int32_t sv = v.size, su = u.size, sc = c.size;
    if (n != nullptr || count == 0 || fromV == nullptr || fromU == nullptr || fromC == nullptr || toV == nullptr ||
        toU == nullptr || toC == nullptr || fromU->Length() < count || fromC->Length() < count ||
        toV->Length() - sv < count || toU->Length() - su < count || toC->Length() - sc < count) {
        WriteEveryOtherCase(*this, v, u, c, n, t);
        return;
    }
    v.size = sv + count;
    u.size = su + count;
    c.size = sc + count;
    const Vector3* fv = fromV->Data();
    const Vector2* fu = fromU->Data();
    const Color32* fc = fromC->Data();
    Vector3* tv = toV->Data() + sv;
    Vector2* tu = toU->Data() + su;
    Color32* tc = toC->Data() + sc;
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        std::memcpy(tv + i, fv + i, 4 * sizeof(Vector3));
        std::memcpy(tu + i, fu + i, 4 * sizeof(Vector2));
        std::memcpy(tc + i, fc + i, 4 * sizeof(Color32));
    }
    for (; i < count; ++i) {
        tv[i] = fv[i];
        tu[i] = fu[i];
        tc[i] = fc[i];
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(UIGeometry, "", "Tovrin1.dll") {}
