/*
 * Declares the scrolling control and keeps its settings apart from its running state. Input
 * arrives through the drag and scroll handler interfaces, layout through Rebuild, and time through
 * LateUpdate; these share the bounds, speed and snapshot members below. Most setters only store a
 * value, which takes effect the next time one of those entry points runs. The scrollbar setters
 * and the normalized position setters act at once.
 */
#pragma once

#include "engine/script/api/Bounds.h"
#include "engine/script/api/events/TavroEvent.h"
#include "engine/ui/scripts/ExecuteEvents.h"
#include "engine/ui/scripts/Graphic.h"
#include "engine/ui/scripts/Selectable.h"

// Lets the user drag or wheel-scroll a content rect transform inside the view (its own rect transform): the
// content follows the pointer, is held to the view by the movement rule (free, elastic with a rubber band, or
// clamped) and keeps moving after release with decelerating inertia, in LateUpdate on unscaled time.
// Optional scrollbars follow the content (their handle shrinks with an elastic overshoot) and move it when dragged.
namespace TavroEngine::UI {

class ScrollRect : public EventSystems::UIBehaviour,
                   public EventSystems::IBeginDragHandler,
                   public EventSystems::IInitializePotentialDragHandler,
                   public EventSystems::IDragHandler,
                   public EventSystems::IEndDragHandler,
                   public EventSystems::IScrollHandler,
                   public ICanvasElement {
    TAVRO_SCRIPT_CLASS(ScrollRect, UIBehaviour)

    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    // Carries the normalized position, horizontal in x and vertical in y.
    class ScrollRectEvent : public Events::TavroEvent<Vector2> {
        TAVRO_SCRIPT_CLASS(ScrollRectEvent, TavroEvent<Vector2>)
    };

    // While this is empty the control counts as inactive, see IsActive.
    Obj<RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    // The smoothing time, in seconds, of the spring back to the edge; larger values return more
    // slowly.
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    // Meant to lie between 0 and 1: 0 stops the content in the next moving frame, 1 never slows it
    // down.
    float m_DecelerationRate = 0.135f;
    // Content units moved per unit of wheel delta.
    float m_ScrollSensitivity = 1.0f;
    Obj<Scrollbar> m_HorizontalScrollbar;
    Obj<Scrollbar> m_VerticalScrollbar;
    // Created with the control, so listeners can be added right away. LateUpdate invokes it
    // without a null test, so a replacement must be a real event.
    Ref<ScrollRectEvent> m_OnValueChanged = MakeRef<ScrollRectEvent>();

    Obj<RectTransform> content() const { return m_Content; }
    // Only stores the handle; the next LateUpdate notices the different bounds and then updates
    // scrollbars and listeners.
    void set_content(const Obj<RectTransform>& value) { m_Content = value; }
    bool horizontal() const { return m_Horizontal; }
    void set_horizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Vertical; }
    void set_vertical(bool value) { m_Vertical = value; }
    MovementType movementType() const { return m_MovementType; }
    void set_movementType(MovementType value) { m_MovementType = value; }
    float elasticity() const { return m_Elasticity; }
    void set_elasticity(float value) { m_Elasticity = value; }
    bool inertia() const { return m_Inertia; }
    void set_inertia(bool value) { m_Inertia = value; }
    float decelerationRate() const { return m_DecelerationRate; }
    void set_decelerationRate(float value) { m_DecelerationRate = value; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    // Setting a scrollbar moves the position listener from the old one to the new one.
    Obj<Scrollbar> horizontalScrollbar() const { return m_HorizontalScrollbar; }
    void set_horizontalScrollbar(const Obj<Scrollbar>& value);
    Obj<Scrollbar> verticalScrollbar() const { return m_VerticalScrollbar; }
    void set_verticalScrollbar(const Obj<Scrollbar>& value);
    void set_onValueChanged(const Ref<ScrollRectEvent>& value) { m_OnValueChanged = value; }
    Vector2 velocity() const { return m_Velocity; }
    void set_velocity(const Vector2& value) { m_Velocity = value; }
    Ref<ScrollRectEvent> onValueChanged() const { return m_OnValueChanged; }
    Vector2 normalizedPosition() { return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition()); }
    // The axes are set one after the other, and each call measures the bounds again, so the second
    // works with the result of the first.
    void set_normalizedPosition(const Vector2& value) {
        SetNormalizedPosition(value.x, 0);
        SetNormalizedPosition(value.y, 1);
    }
    float horizontalNormalizedPosition() { return NormalizedPosition(0); }
    float verticalNormalizedPosition() { return NormalizedPosition(1); }
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    virtual void StopMovement() { m_Velocity = Vector2(0, 0); }
    void OnScroll(const Ref<EventSystems::PointerEventData>& data) override;
    // A press on coasting content stops it before it is known whether a drag will follow.
    void OnInitializePotentialDrag(const Ref<EventSystems::PointerEventData>&) override { m_Velocity = Vector2(0, 0); }
    void OnBeginDrag(const Ref<EventSystems::PointerEventData>& data) override;
    void OnEndDrag(const Ref<EventSystems::PointerEventData>& data) override;
    void OnDrag(const Ref<EventSystems::PointerEventData>& data) override;
    virtual void LateUpdate();

    // Including the content here lets the drag and wheel handlers use m_Content without a test of
    // their own once IsActive has passed.
    bool IsActive() override { return UIBehaviour::IsActive() && m_Content; }
    void OnEnable() override;
    void OnDisable() override;

    // ICanvasElement
    void Rebuild(CanvasUpdate executing) override;
    Obj<Transform> transform_() override { return transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    System::String ElementName() override { return ToString(); }
    System::Object* ElementObject() override { return this; }

    // Depends on its arguments alone; viewSize must not be 0.
    static float RubberDelta(float overStretching, float viewSize);

protected:
    // Drag, wheel and LateUpdate moves pass through here, so an override can adjust them.
    // Normalized positions, and with them the scrollbars, write the local position directly and
    // bypass it.
    virtual void SetContentAnchoredPosition(Vector2 position);
    Obj<RectTransform> viewRect();

private:
    void EnsureLayoutHasRebuilt();
    void UpdateBounds();
    Bounds GetBounds();
    Vector2 CalculateOffset(const Vector2& delta);
    void UpdatePrevData();
    void UpdateScrollbars(const Vector2& offset);
    // These two fix the axis, because a scrollbar event passes a single float.
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Returns a new action on each call, equal in object and method to the one added before.
    Events::TavroAction<float> HorizontalListener() {
        return Events::TavroAction<float>(this, &ScrollRect::SetHorizontalNormalizedPosition);
    }
    Events::TavroAction<float> VerticalListener() {
        return Events::TavroAction<float>(this, &ScrollRect::SetVerticalNormalizedPosition);
    }
    float NormalizedPosition(int32_t axis);
    void SetNormalizedPosition(float value, int32_t axis);

    // In the view's local space, taken when the drag begins.
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    Obj<RectTransform> m_ViewRect;
    // Both boxes are in the view's local space; the content box is widened to at least the size of
    // the view.
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    // In units per second of anchored position; written by the drag estimate, the spring and the
    // inertia.
    Vector2 m_Velocity;
    bool m_Dragging = false;
    // The state at the last report, against which LateUpdate detects a change and estimates the
    // drag speed.
    Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    // Set by the first PostLayout rebuild after enabling and cleared when the control is disabled.
    bool m_HasRebuiltLayout = false;
    // One array of four corners used again by every measurement, since the bounds are taken
    // several times per frame.
    Ref<System::Array<Vector3>> m_Corners = MakeRef<System::Array<Vector3>>(4);
};

} // namespace TavroEngine::UI

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::ScrollRect::MovementType)
