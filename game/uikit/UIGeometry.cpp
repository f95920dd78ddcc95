#include "game/uikit/UIGeometry.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/ScriptClassBuilder.h"

// The script API's value types by their short names (the engine's own classes of the same names stay qualified).
using TavroEngine::Color32;
using TavroEngine::Matrix4x4;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace {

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
    // Matrix4x4::MultiplyPoint3x4, term for term.
    for (int32_t i = 0; i < count; ++i) {
        const Vector3 v = local[i];
        out[i] = Vector3(m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13,
                         m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23);
    }
    // The normal and tangent are the matrix's -z and x axes normalized: worked out again only when those changed
    // (a widget refilled where it stands keeps its matrix).
    const Vector3 axisZ = m.MultiplyVector(Vector3(0, 0, -1));
    const Vector3 axisX = m.MultiplyVector(Vector3(1, 0, 0));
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
