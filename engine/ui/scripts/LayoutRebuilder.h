#pragma once

#include <cstdint>
#include <functional>

#include "engine/script/api/RectTransform.h"
#include "engine/ui/scripts/CanvasUpdateRegistry.h"
#include "platform/runtime/Object.h"

// The canvas UI's automatic layout. A change never lays anything out at once: it marks the layout root above the
// changed rect transform (the topmost of an unbroken chain of enabled layout groups), which queues one
// LayoutRebuilder with the canvas update registry; its Layout stage then runs four passes over the root's subtree:
// horizontal input (children first), horizontal control (self controllers, then the rest, parents first), and the
// same two vertically, so heights may depend on widths. LayoutUtility resolves an object's effective sizes from all
// its layout elements (highest priority that gives a value wins, then the largest value). Main thread only.
namespace TavroEngine::UI {

// A component that reports its minimum, preferred and flexible sizes; a value below 0 means "not specified".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() = 0;
    virtual float preferredWidth() = 0;
    virtual float flexibleWidth() = 0;
    virtual float minHeight() = 0;
    virtual float preferredHeight() = 0;
    virtual float flexibleHeight() = 0;
    virtual int32_t layoutPriority() = 0;
};

// A component that sets rect transforms during the control passes.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Marker: the controller sets its children.
class ILayoutGroup : public virtual ILayoutController {};
// Marker: the controller sets its own rect transform (run before the groups of the same object).
class ILayoutSelfController : public virtual ILayoutController {};

// Lets a child opt out of its parent group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() = 0;
};

// One queued layout root. Two rebuilders of one root are the same queue entry: marking a root already queued does
// nothing until the registry has drained it.
class LayoutRebuilder : public System::Object, public ICanvasElement {
    TAVRO_SCRIPT_CLASS(LayoutRebuilder, System::Object)

    // A null root is a NullReferenceException.
    explicit LayoutRebuilder(const Obj<RectTransform>& controller);
    LayoutRebuilder() = default;

    static void MarkLayoutForRebuild(const Obj<RectTransform>& rect);

    void Rebuild(CanvasUpdate executing) override;
    Obj<Transform> transform_() override { return Obj<Transform>(m_ToRebuild); }
    Obj<RectTransform> transform() const { return m_ToRebuild; }
    bool IsDestroyed() override { return !m_ToRebuild; }
    System::String ElementName() override { return ToString(); }
    System::Object* ElementObject() override { return this; }
    // Equal when both name the same root (engine-object equality).
    bool Equals(const System::Object* other) const override;
    int32_t GetHashCode() const override { return m_CachedHashFromTransform; }
    System::String ToString() const override;

    // Queued roots this side keeps to find a second mark of one root (tests read it).
    static int32_t QueuedRootCount();

private:
    static void MarkLayoutRootForRebuild(const Obj<RectTransform>& controller);
    static void PerformLayoutCalculation(const Obj<RectTransform>& rect,
                                         void (*action)(const Obj<Component>& component));
    static void PerformLayoutControl(const Obj<RectTransform>& rect, void (*action)(const Obj<Component>& component));
    static bool ValidLayoutGroup(const Obj<RectTransform>& parent);
    static bool ValidController(const Obj<RectTransform>& layoutRoot);

    Obj<RectTransform> m_ToRebuild;
    int32_t m_CachedHashFromTransform = 0;
};

// Removes from `components` every behaviour that is disabled or on an inactive game object; other components stay.
void StripDisabledBehavioursFromList(System::Collections::Generic::List<Obj<Component>>& components);

class LayoutUtility {
public:
    using Property = float (*)(ILayoutElement& element);

    static float GetMinSize(const Obj<RectTransform>& rect, int32_t axis);
    static float GetPreferredSize(const Obj<RectTransform>& rect, int32_t axis);
    static float GetFlexibleSize(const Obj<RectTransform>& rect, int32_t axis);
    static float GetMinWidth(const Obj<RectTransform>& rect);
    static float GetPreferredWidth(const Obj<RectTransform>& rect);
    static float GetFlexibleWidth(const Obj<RectTransform>& rect);
    static float GetMinHeight(const Obj<RectTransform>& rect);
    static float GetPreferredHeight(const Obj<RectTransform>& rect);
    static float GetFlexibleHeight(const Obj<RectTransform>& rect);
    static float GetLayoutProperty(const Obj<RectTransform>& rect, Property property, float defaultValue);
    // The resolved value and the component that supplied it (null when none specified a value: the default).
    static float GetLayoutProperty(const Obj<RectTransform>& rect, Property property, float defaultValue,
                                   Obj<Component>& source);
};

} // namespace TavroEngine::UI
