#include "game/uikit/UIGeometry.h"

#include <algorithm>

#include "platform/runtime/ScriptClassBuilder.h"

// The script API's value types by their short names (the engine's own classes of the same names stay qualified).
using TavroEngine::Color32;
using TavroEngine::Matrix4x4;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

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
    const Vector3* local = verts.buffer->Data();
    Vector3* out = mRtpVerts.Extend(count);
    for (int32_t i = 0; i < count; ++i)
        out[i] = widgetToPanel.MultiplyPoint3x4(local[i]);
    mRtpNormal = widgetToPanel.MultiplyVector(Vector3(0, 0, -1)).normalized();
    const Vector3 tangent = widgetToPanel.MultiplyVector(Vector3(1, 0, 0)).normalized();
    mRtpTan = Vector4(tangent.x, tangent.y, tangent.z, -1);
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
    std::copy_n(mRtpVerts.buffer->Data(), count, v.Extend(count));
    std::copy_n(uvs.buffer->Data(), count, u.Extend(count));
    std::copy_n(cols.buffer->Data(), count, c.Extend(count));
    if (n == nullptr)
        return;
    std::fill_n(n->Extend(count), count, mRtpNormal);
    std::fill_n(t->Extend(count), count, mRtpTan);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIGeometry, "", "Tovrin1.dll") {}
