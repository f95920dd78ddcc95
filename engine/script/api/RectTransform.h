#pragma once

#include "engine/script/api/Rect.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"

namespace TavroEngine {

// The script-side rectangle transform of the canvas UI (engine class 224): the five layout values through the
// internal calls of the canvas module (engine/ui), and the geometry computed here (corners, edge insets, sizes from
// anchors). The static event `reapplyDrivenProperties` is raised by the engine when driven values must be re-applied.
class RectTransform : public Transform {
    TAVRO_SCRIPT_CLASS(RectTransform, Transform)

    enum class Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    using ReapplyDrivenProperties = System::Delegate<void(Obj<RectTransform>)>;

    Rect rect();
    Vector2 anchorMin();
    void set_anchorMin(const Vector2& value);
    Vector2 anchorMax();
    void set_anchorMax(const Vector2& value);
    Vector2 anchoredPosition();
    void set_anchoredPosition(const Vector2& value);
    Vector2 sizeDelta();
    void set_sizeDelta(const Vector2& value);
    Vector2 pivot();
    void set_pivot(const Vector2& value);

    static void add_reapplyDrivenProperties(const ReapplyDrivenProperties& handler);
    static void remove_reapplyDrivenProperties(const ReapplyDrivenProperties& handler);
    // Called by the engine (by name) with the rect transform whose driven values must be re-applied.
    static void SendReapplyDrivenProperties(Obj<RectTransform> driven);

    // Errors (logged) for a null array or one of fewer than four elements.
    void GetLocalCorners(const Ref<System::Array<Vector3>>& fourCornersArray);
    void GetWorldCorners(const Ref<System::Array<Vector3>>& fourCornersArray);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    static ReapplyDrivenProperties reapplyDrivenProperties;

private:
    Vector2 GetParentSize();
};

// Records which properties a layout component drives; this build records nothing.
enum class DrivenTransformProperties : int32_t {
    None = 0,
    All = -1,
    AnchoredPositionX = 2,
    AnchoredPositionY = 4,
    AnchoredPositionZ = 8,
    Rotation = 16,
    ScaleX = 32,
    ScaleY = 64,
    ScaleZ = 128,
    AnchorMinX = 256,
    AnchorMinY = 512,
    AnchorMaxX = 1024,
    AnchorMaxY = 2048,
    SizeDeltaX = 4096,
    SizeDeltaY = 8192,
    PivotX = 16384,
    PivotY = 32768,
    AnchoredPosition = 6,
    AnchoredPosition3D = 14,
    Scale = 224,
    AnchorMin = 768,
    AnchorMax = 3072,
    Anchors = 3840,
    SizeDelta = 12288,
    Pivot = 49152,
};

struct DrivenRectTransformTracker {
    void Add(const Obj<Object>&, const Obj<RectTransform>&, DrivenTransformProperties) {}
    void Clear() {}
};

} // namespace TavroEngine
