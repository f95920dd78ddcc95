/*
 * Moves a content rect inside a view rect in answer to drags, the wheel, scrollbar values and
 * leftover speed. Each of these paths measures view and content again in the view's local space,
 * and CalculateOffset tells how far a move would uncover an edge. Drag and wheel handlers move the
 * content at once. LateUpdate adds spring and inertia, compares the result with the snapshot of
 * the last report and, on a change, updates the scrollbars and raises the value event. Bounds mean
 * something only after layout has run, so the wheel, scrollbar and LateUpdate paths first make
 * sure of that.
 */
#include "engine/ui/scripts/ScrollRect.h"

#include <limits>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

using namespace EventSystems;

namespace {
// Returns a reference, so code that loops over the axes can write to the chosen component; 0 is x
// and every other index is y.
float& Axis(Vector2& v, int32_t axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector3& v, int32_t axis) { return axis == 0 ? v.x : v.y; }
bool LeftButton(const Ref<PointerEventData>& data) { return data->button == PointerEventData::InputButton::Left; }
} // namespace

// Looks up the control's own rect transform on first use and keeps it; an empty handle is looked
// up again on the next call.
Obj<RectTransform> ScrollRect::viewRect() {
    if (!m_ViewRect)
        m_ViewRect = transform().As<RectTransform>();
    return m_ViewRect;
}

// The listener must leave the old bar before the member is overwritten, or the old bar would go on
// moving this content. HorizontalListener builds a new action each time, so removal has to match
// by object and method, not by identity.
void ScrollRect::set_horizontalScrollbar(const Obj<Scrollbar>& value) {
    if (Scrollbar* old = m_HorizontalScrollbar.Get())
        old->onValueChanged()->RemoveListener(HorizontalListener());
    m_HorizontalScrollbar = value;
    if (Scrollbar* bar = m_HorizontalScrollbar.Get())
        bar->onValueChanged()->AddListener(HorizontalListener());
}

void ScrollRect::set_verticalScrollbar(const Obj<Scrollbar>& value) {
    if (Scrollbar* old = m_VerticalScrollbar.Get())
        old->onValueChanged()->RemoveListener(VerticalListener());
    m_VerticalScrollbar = value;
    if (Scrollbar* bar = m_VerticalScrollbar.Get())
        bar->onValueChanged()->AddListener(VerticalListener());
}

// Registering for a layout rebuild is what later brings the PostLayout call to Rebuild, where the
// first bounds are taken.
void ScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    if (Scrollbar* bar = m_HorizontalScrollbar.Get())
        bar->onValueChanged()->AddListener(HorizontalListener());
    if (Scrollbar* bar = m_VerticalScrollbar.Get())
        bar->onValueChanged()->AddListener(VerticalListener());
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
}

void ScrollRect::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (Scrollbar* bar = m_HorizontalScrollbar.Get())
        bar->onValueChanged()->RemoveListener(HorizontalListener());
    if (Scrollbar* bar = m_VerticalScrollbar.Get())
        bar->onValueChanged()->RemoveListener(VerticalListener());
    // Layout may change while the control is off, so the next use after enabling has to wait for,
    // or force, a fresh layout.
    m_HasRebuiltLayout = false;
    UIBehaviour::OnDisable();
}

// Acts only in the PostLayout step, because the rects read by UpdateBounds are final only then.
// Taking the snapshot last means that the next LateUpdate does not report this layout as a scroll.
void ScrollRect::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::PostLayout)
        return;
    UpdateBounds();
    UpdateScrollbars(Vector2(0, 0));
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

// With a view of 100, content of 400 and an overshoot of 20 the handle size is (100 - 20) / 400 =
// 0.2 instead of 0.25. Content without size gives a full handle and avoids the division. The bar
// may report its new value back through the listener; SetNormalizedPosition ignores it when the
// content is already within 0.01 of that place.
void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    // A handle is the visible share of the content, less what an elastic overshoot pulls away.
    if (Scrollbar* bar = m_HorizontalScrollbar.Get()) {
        const float contentSize = m_ContentBounds.size().x;
        bar->set_size(contentSize > 0 ? Mathf::Clamp01((m_ViewBounds.size().x - Mathf::Abs(offset.x)) / contentSize)
                                      : 1.0f);
        bar->Set(horizontalNormalizedPosition(), true);
    }
    if (Scrollbar* bar = m_VerticalScrollbar.Get()) {
        const float contentSize = m_ContentBounds.size().y;
        bar->set_size(contentSize > 0 ? Mathf::Clamp01((m_ViewBounds.size().y - Mathf::Abs(offset.y)) / contentSize)
                                      : 1.0f);
        bar->Set(verticalNormalizedPosition(), true);
    }
}

// Forces one canvas update if the content is used before its first layout. During a running layout
// rebuild it does nothing, since forcing another from inside would re-enter it.
void ScrollRect::EnsureLayoutHasRebuilt() {
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

// Measures the content as an axis-aligned box in the view's local space, so scale or rotation
// between the two is already included. Without content the result is an empty box.
Bounds ScrollRect::GetBounds() {
    RectTransform* content = m_Content.Get();
    if (content == nullptr)
        return Bounds();
    const float big = std::numeric_limits<float>::max();
    // Starting from inverted extremes lets the first corner replace both limits.
    Vector3 vMin(big, big, big), vMax(-big, -big, -big);
    const Matrix4x4 toLocal = viewRect()->worldToLocalMatrix();
    content->GetWorldCorners(m_Corners);
    for (int32_t i = 0; i < 4; ++i) {
        const Vector3 v = toLocal.MultiplyPoint3x4((*m_Corners)[i]);
        vMin = Vector3::Min(v, vMin);
        vMax = Vector3::Max(v, vMax);
    }
    // The constructor takes centre and size, so the box begins as a point at the minimum and is
    // grown to the maximum.
    Bounds bounds(vMin, Vector3(0, 0, 0));
    bounds.Encapsulate(vMax);
    return bounds;
}

// Content smaller than the view is treated as if it filled the view, so that CalculateOffset finds
// no uncovered edge to pull on. The padding is spread by the pivot: with a view of 100, content at
// 0 to 40 and pivot 0, the excess is 60, the centre moves from 20 to 50 and the box becomes 0 to
// 100, leaving the left edge in place.
void ScrollRect::UpdateBounds() {
    const Rect view = viewRect()->rect();
    m_ViewBounds = Bounds(Vector3(view.center().x, view.center().y, 0), Vector3(view.width(), view.height(), 0));
    m_ContentBounds = GetBounds();
    RectTransform* content = m_Content.Get();
    if (content == nullptr)
        return;
    Vector3 size = m_ContentBounds.size();
    Vector3 center = m_ContentBounds.center();
    const Vector3 excess = m_ViewBounds.size() - size;
    const Vector2 pivot = content->pivot();
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_ViewBounds.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_ViewBounds.size().y;
    }
    m_ContentBounds.set_size(size);
    m_ContentBounds.set_center(center);
}

// Returns the correction that, added to a move by delta, makes the content cover the view again.
// With the view at -50 to 50 and the moved content at -30 to 170, the left edge is open and
// offset.x is -50 - -30 = -20. A locked axis, or unrestricted movement, yields 0. UpdateBounds
// must have run before, as the boxes are read from the members.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) {
    Vector2 offset(0, 0);
    if (m_MovementType == MovementType::Unrestricted)
        return offset;
    Vector2 min(m_ContentBounds.min().x, m_ContentBounds.min().y);
    Vector2 max(m_ContentBounds.max().x, m_ContentBounds.max().y);
    if (m_Horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > m_ViewBounds.min().x)
            offset.x = m_ViewBounds.min().x - min.x;
        else if (max.x < m_ViewBounds.max().x)
            offset.x = m_ViewBounds.max().x - max.x;
    }
    if (m_Vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < m_ViewBounds.max().y)
            offset.y = m_ViewBounds.max().y - max.y;
        else if (min.y > m_ViewBounds.min().y)
            offset.y = m_ViewBounds.min().y - min.y;
    }
    return offset;
}

// Turns an overstretch into a smaller one with the same sign that approaches viewSize but does not
// reach it: 100 past the edge of a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. viewSize
// must not be 0.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// Records where pointer and content start. OnDrag works from these two points rather than from
// steps between events, so rounding does not add up during a long drag.
void ScrollRect::OnBeginDrag(const Ref<PointerEventData>& data) {
    if (!LeftButton(data) || !IsActive())
        return;
    UpdateBounds();
    // Cleared first so that a failed conversion does not leave the start point of the previous
    // drag.
    m_PointerStartLocalCursor = Vector2(0, 0);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data->position, data->pressEventCamera(),
                                                             m_PointerStartLocalCursor);
    m_ContentStartPosition = m_Content->anchoredPosition();
    m_Dragging = true;
}

// Does not ask IsActive, so the drag flag is cleared even if the control was switched off or lost
// its content during the drag.
void ScrollRect::OnEndDrag(const Ref<PointerEventData>& data) {
    if (LeftButton(data))
        m_Dragging = false;
}

void ScrollRect::OnDrag(const Ref<PointerEventData>& data) {
    if (!LeftButton(data) || !IsActive())
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data->position,
                                                                  data->pressEventCamera(), localCursor))
        return;
    // View or content may have been resized since the drag began, so the bounds are taken again
    // for each event.
    UpdateBounds();
    Vector2 position = m_ContentStartPosition + (localCursor - m_PointerStartLocalCursor);
    // CalculateOffset expects a move relative to where the content is now, not relative to the
    // drag's start.
    const Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    position = position + offset;
    // Adding the offset put the content exactly at the edge; subtracting the rubber amount lets it
    // go part of the way past. Dragged 50 beyond the edge of a view of 100, the offset is -50,
    // RubberDelta gives about -21.6 and the content ends 21.6 past the edge.
    if (m_MovementType == MovementType::Elastic) {
        // A view without size has no rubber band to stretch: the content stays at the edge.
        const Vector3 viewSize = m_ViewBounds.size();
        if (offset.x != 0)
            position.x -= viewSize.x > 0 ? RubberDelta(offset.x, viewSize.x) : 0.0f;
        if (offset.y != 0)
            position.y -= viewSize.y > 0 ? RubberDelta(offset.y, viewSize.y) : 0.0f;
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(const Ref<PointerEventData>& data) {
    if (!IsActive())
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = data->scrollDelta;
    // A positive wheel delta has to move the content down to show what lies above, hence the
    // change of sign.
    delta.y *= -1;
    // With a single free axis the stronger wheel direction drives it, so a sideways wheel also
    // scrolls a vertical list. A scroll of (3, 1) is (3, -1) after the sign change and becomes (0,
    // 3) here.
    if (m_Vertical && !m_Horizontal) {
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    const Vector2 anchored = m_Content->anchoredPosition();
    Vector2 position = anchored + delta * m_ScrollSensitivity;
    // Only clamped movement is cut off here; elastic content may overshoot and is pulled back by
    // LateUpdate.
    if (m_MovementType == MovementType::Clamped)
        position = position + CalculateOffset(position - anchored);
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// Keeps the present coordinate on a locked axis and writes nothing if the position is unchanged.
// After a write the bounds are refreshed, so callers can go on using them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 current = m_Content->anchoredPosition();
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    if (position == current)
        return;
    m_Content->set_anchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    if (!m_Content)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2(0, 0));
    // While the pointer holds the content, neither spring nor inertia may move it.
    if (!m_Dragging && (offset != Vector2(0, 0) || m_Velocity != Vector2(0, 0))) {
        const Vector2 anchored = m_Content->anchoredPosition();
        Vector2 position = anchored;
        for (int32_t axis = 0; axis < 2; ++axis) {
            const float axisOffset = axis == 0 ? offset.x : offset.y;
            float& speed = Axis(m_Velocity, axis);
            // SmoothDamp updates speed through the reference, so the speed left from a drag runs
            // on into the spring without a jump.
            if (m_MovementType == MovementType::Elastic && axisOffset != 0) {
                const float current = axis == 0 ? anchored.x : anchored.y;
                Axis(position, axis) = Mathf::SmoothDamp(current, current + axisOffset, speed, m_Elasticity,
                                                         std::numeric_limits<float>::infinity(), dt);
            } else if (m_Inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135 a speed of 1000 is 135 after one second and about 367 after half a
                // second. Below 1 unit per second the axis stops, since the power alone would not
                // reach zero.
                speed *= Mathf::Pow(m_DecelerationRate, dt);
                if (Mathf::Abs(speed) < 1)
                    speed = 0;
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // The speeds were changed in the loop, so this tests the new ones; when both are zero the
        // position is not written.
        if (m_Velocity != Vector2(0, 0)) {
            if (m_MovementType == MovementType::Clamped) {
                offset = CalculateOffset(position - anchored);
                position = position + offset;
            }
            SetContentAnchoredPosition(position);
        }
    }
    // Follows the pointer's speed smoothly, so one uneven frame does not decide the throw. At dt =
    // 0.02 the stored speed moves 0.2 of the way to the new one; from 0.1 seconds per frame it is
    // replaced. A zero dt is skipped because it would divide by zero.
    if (m_Dragging && m_Inertia && dt > 0) {
        const Vector2 anchored = m_Content->anchoredPosition();
        const Vector2 newVelocity((anchored.x - m_PrevPosition.x) / dt, (anchored.y - m_PrevPosition.y) / dt);
        const float t = Mathf::Clamp01(dt * 10);
        m_Velocity = Vector2(m_Velocity.x + (newVelocity.x - m_Velocity.x) * t,
                             m_Velocity.y + (newVelocity.y - m_Velocity.y) * t);
    }
    // The snapshot is renewed after the event, so content moved by a listener counts as reported
    // and does not raise the event again in the next frame. It must also stay behind the speed
    // estimate above, which needs the old position.
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        m_Content->anchoredPosition() != m_PrevPosition) {
        UpdateScrollbars(offset);
        m_OnValueChanged->Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    m_PrevPosition = m_Content ? m_Content->anchoredPosition() : Vector2(0, 0);
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

// 0 means the left or bottom edges meet, 1 the right or top edges. With the view starting at 0 and
// 100 long, content of 400 starting at -150 gives 150 / 300 = 0.5. An overshoot goes below 0 or
// above 1. Content no larger than the view has nothing to divide by and gives 0 or 1.
float ScrollRect::NormalizedPosition(int32_t axis) {
    UpdateBounds();
    const float contentSize = AxisOf(m_ContentBounds.size(), axis);
    const float viewSize = AxisOf(m_ViewBounds.size(), axis);
    const float viewMin = AxisOf(m_ViewBounds.min(), axis);
    const float contentMin = AxisOf(m_ContentBounds.min(), axis);
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// The inverse of NormalizedPosition: for 0.5 with 300 units hidden and the view starting at 0, the
// content's lower edge belongs at -150, and the content is shifted by the difference.
void ScrollRect::SetNormalizedPosition(float value, int32_t axis) {
    if (!m_Content)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hidden = AxisOf(m_ContentBounds.size(), axis) - AxisOf(m_ViewBounds.size(), axis);
    const float contentMinPosition = AxisOf(m_ViewBounds.min(), axis) - value * hidden;
    Vector3 local = m_Content->localPosition();
    const float current = axis == 0 ? local.x : local.y;
    const float newLocal = current + contentMinPosition - AxisOf(m_ContentBounds.min(), axis);
    // Ignoring tiny moves ends the exchange with a scrollbar that reports back the value it was
    // just given. A real move clears the speed, or inertia would carry the content away from the
    // place asked for.
    if (Mathf::Abs(current - newLocal) > 0.01f) {
        (axis == 0 ? local.x : local.y) = newLocal;
        m_Content->set_localPosition(local);
        Axis(m_Velocity, axis) = 0;
        UpdateBounds();
    }
}

// Lists the settings that are stored; drag state, speed, bounds and snapshots are left out because
// they are built up again at run time.
TAVRO_REGISTER_SCRIPT_CLASS(ScrollRect, "TavroEngine.UI", "TavroEngine.UI.dll") {
    klass.Field<&ScrollRect::m_Content>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_Horizontal>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_Vertical>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_MovementType>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_Elasticity>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_Inertia>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_DecelerationRate>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_ScrollSensitivity>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_HorizontalScrollbar>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_VerticalScrollbar>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ScrollRect::m_OnValueChanged>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(ScrollRect::ScrollRectEvent, "TavroEngine.UI", "ScrollRect/ScrollRectEvent",
                                  "TavroEngine.UI.dll") {
    // Needed because the event is stored nested inside the ScrollRect field that holds it.
    klass.Flags(kClassSerializable);
}

} // namespace TavroEngine::UI

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::ScrollRect::MovementType, "TavroEngine.UI", "ScrollRect/MovementType",
                           "TavroEngine.UI.dll") {
    using M = TavroEngine::UI::ScrollRect::MovementType;
    klass.EnumValue("Unrestricted", M::Unrestricted).EnumValue("Elastic", M::Elastic).EnumValue("Clamped", M::Clamped);
}
