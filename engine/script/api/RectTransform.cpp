/*
 * Reads and writes the layout values of a rectangle transform through internal calls, and computes
 * corners, edge insets and anchor-relative sizes on top of them. The geometry methods keep no
 * state of their own: each fetches the current values, changes one axis and writes the whole
 * vector back. A static delegate, shared by all instances, carries the event for re-applying
 * driven values.
 */
#include "engine/script/api/RectTransform.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Debug.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// One delegate for the whole class; it tests false until a handler is added.
RectTransform::ReapplyDrivenProperties RectTransform::reapplyDrivenProperties;

// Defines a getter and setter pair for one Vector2 value. The name is pasted into the method names
// and into the call signature string, so it has to match both the header and the registered
// internal call. Vectors cross the call by pointer.
#define TAVRO_RECT_VALUE(name)                                                                                         \
    Vector2 RectTransform::name() {                                                                                    \
        static InternalCall<void (*)(RectTransform*, Vector2*)> s_Call(                                                \
            "TavroEngine.RectTransform::INTERNAL_get_" #name "(TavroEngine.Vector2&)");                                \
        Vector2 value;                                                                                                 \
        s_Call.Get()(this, &value);                                                                                    \
        return value;                                                                                                  \
    }                                                                                                                  \
    void RectTransform::set_##name(const Vector2& value) {                                                             \
        static InternalCall<void (*)(RectTransform*, const Vector2*)> s_Call(                                          \
            "TavroEngine.RectTransform::INTERNAL_set_" #name "(TavroEngine.Vector2&)");                                \
        s_Call.Get()(this, &value);                                                                                    \
    }
TAVRO_RECT_VALUE(anchorMin)
TAVRO_RECT_VALUE(anchorMax)
TAVRO_RECT_VALUE(anchoredPosition)
TAVRO_RECT_VALUE(sizeDelta)
TAVRO_RECT_VALUE(pivot)
#undef TAVRO_RECT_VALUE

Rect RectTransform::rect() {
    static InternalCall<void (*)(RectTransform*, Rect*)> s_Call(
        "TavroEngine.RectTransform::INTERNAL_get_rect(TavroEngine.Rect&)");
    Rect value;
    s_Call.Get()(this, &value);
    return value;
}

void RectTransform::add_reapplyDrivenProperties(const ReapplyDrivenProperties& handler) {
    // Combine returns the joined delegate, so the result must be stored back for the handler to
    // take effect.
    reapplyDrivenProperties = ReapplyDrivenProperties::Combine(reapplyDrivenProperties, handler);
}

void RectTransform::remove_reapplyDrivenProperties(const ReapplyDrivenProperties& handler) {
    reapplyDrivenProperties = ReapplyDrivenProperties::Remove(reapplyDrivenProperties, handler);
}

void RectTransform::SendReapplyDrivenProperties(Obj<RectTransform> driven) {
    // With no handler subscribed there is nothing to invoke, so the event is dropped.
    if (reapplyDrivenProperties)
        reapplyDrivenProperties(driven);
}

void RectTransform::GetLocalCorners(const Ref<System::Array<Vector3>>& corners) {
    if (corners == nullptr || corners->Length() < 4) {
        Debug::LogError("Calling GetLocalCorners with an array that is null or has less than 4 elements.");
        return;
    }
    // One snapshot serves all four corners, which run from (x, y) along the y side first: for a 4
    // by 2 rectangle at (0, 0) they are (0,0), (0,2), (4,2), (4,0).
    const Rect r = rect();
    (*corners)[0] = Vector3(r.x(), r.y(), 0);
    (*corners)[1] = Vector3(r.x(), r.y() + r.height(), 0);
    (*corners)[2] = Vector3(r.x() + r.width(), r.y() + r.height(), 0);
    (*corners)[3] = Vector3(r.x() + r.width(), r.y(), 0);
}

void RectTransform::GetWorldCorners(const Ref<System::Array<Vector3>>& corners) {
    // Checked here as well, so that the log names this method and the loop below never indexes a
    // short array.
    if (corners == nullptr || corners->Length() < 4) {
        Debug::LogError("Calling GetWorldCorners with an array that is null or has less than 4 elements.");
        return;
    }
    // The caller's array first receives the local corners and is then transformed in place;
    // elements past the fourth stay untouched.
    GetLocalCorners(corners);
    Obj<Transform> t = transform();
    for (int i = 0; i < 4; ++i)
        (*corners)[i] = t->TransformPoint((*corners)[i]);
}

Vector2 RectTransform::GetParentSize() {
    // A parent that is not a RectTransform counts as size zero, which makes
    // SetSizeWithCurrentAnchors store the requested size as it is.
    Obj<RectTransform> parentRect = parent().As<RectTransform>();
    if (!parentRect)
        return Vector2(0, 0);
    const Rect r = parentRect->rect();
    return Vector2(r.width(), r.height());
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    // Axis 1 is y and 0 is x; the component on the other axis keeps its value throughout.
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Right || edge == Edge::Top;
    Vector2 value = anchorMin();
    // Both anchors go to the same edge, 1 for Right and Top, 0 for Left and Bottom. With no anchor
    // span on this axis, the size delta below is the size itself.
    value[axis] = end ? 1.0f : 0.0f;
    set_anchorMin(value);
    value = anchorMax();
    value[axis] = end ? 1.0f : 0.0f;
    set_anchorMax(value);
    Vector2 delta = sizeDelta();
    delta[axis] = size;
    set_sizeDelta(delta);
    Vector2 position = anchoredPosition();
    const Vector2 p = pivot();
    // Places the pivot so that the near side sits at the inset. With inset 10, size 100 and pivot
    // 0.5, Left gives 10 + 50 = 60 and Right gives -10 - 50 = -60.
    position[axis] = end ? -inset - size * (1.0f - p[axis]) : inset + size * p[axis];
    set_anchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = int(axis);
    Vector2 delta = sizeDelta();
    const Vector2 parentSize = GetParentSize();
    // Subtracts the part of the size that the anchors already span: parent 400, anchors 0.25 to
    // 0.75 and size 300 give 300 - 400 * 0.5 = 100.
    delta[a] = size - parentSize[a] * (anchorMax()[a] - anchorMin()[a]);
    set_sizeDelta(delta);
}

TAVRO_REGISTER_SCRIPT_CLASS(RectTransform, "TavroEngine", kEngineAssembly) {
    // Registered because the engine raises the event by this method name.
    klass.Method<&RectTransform::SendReapplyDrivenProperties>();
}

} // namespace TavroEngine
