#pragma once

// A widget's vertex store. The widget's fill (UIWidget::OnFill) appends quads to `verts`, `uvs` and `cols` in the
// widget's local space; when the widget changed or moved, ApplyTransform turns the local vertices into the panel's
// space with the widget-to-panel matrix; when the panel refills a draw call, WriteToBuffers appends the panel-space
// vertices, coordinates and colours (and one normal and tangent per vertex when asked) to the draw call's buffers.
// Keeping the local fill apart from its panel-space copy lets a widget that only moved be retransformed without
// being refilled. The lists keep their storage when cleared, so a widget refilled every frame stops allocating.
// Owned by its widget; main thread only.

#include <cstdint>
#include <cstring>

#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/Object.h"

class UIGeometry : public System::Object {
    TAVRO_SCRIPT_CLASS(UIGeometry, System::Object)
public:
    BetterList<TavroEngine::Vector3> verts;
    BetterList<TavroEngine::Vector2> uvs;
    BetterList<TavroEngine::Color32> cols;
    // The vertices in the panel's space.
    BetterList<TavroEngine::Vector3> mRtpVerts;
    // One normal (-z) and tangent (+x, w = -1) in panel space serve every vertex: a widget is flat.
    TavroEngine::Vector3 mRtpNormal;
    TavroEngine::Vector4 mRtpTan;
    // The matrix's first three columns (storage order, four floats each) mRtpNormal and mRtpTan were last worked out
    // from.
    float mRtpColumns[12] = {};
    bool mRtpAxesKnown = false;

    bool hasVertices() const { return verts.size > 0; }
    bool hasTransformed() const { return mRtpVerts.size > 0 && mRtpVerts.size == verts.size; }

    // Empties the four lists (storage kept).
    void Clear();
    // Nothing happens to an empty geometry (normal and tangent keep their last values).
    void ApplyTransform(const TavroEngine::Matrix4x4& widgetToPanel);
    // Writes nothing until the geometry was transformed since its last fill. `n` and `t` are given together or not
    // at all.
    void WriteToBuffers(BetterList<TavroEngine::Vector3>& v, BetterList<TavroEngine::Vector2>& u,
                        BetterList<TavroEngine::Color32>& c, BetterList<TavroEngine::Vector3>* n,
                        BetterList<TavroEngine::Vector4>* t);

    // A widget's run is a few quads (a sprite one, a label one per character): copied a quad at a time with a copy
    // of fixed size, which the compiler does in registers, where a call to the library's copy per run cost more than
    // the copy itself.
    template <class T> static void CopyQuads(const T* from, int32_t count, T* to) {
        int32_t i = 0;
        for (; i + 4 <= count; i += 4)
            std::memcpy(to + i, from + i, 4 * sizeof(T));
        for (; i < count; ++i)
            to[i] = from[i];
    }
};
