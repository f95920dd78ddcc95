/*
 * Turns a change on one rect transform into a queued layout rebuild of the topmost rect that the
 * change can affect. A mark climbs through parents that hold an active layout group, then
 * registers one rebuilder for the root reached, with a map shared by the marking functions
 * preventing duplicates. When the canvas registry runs the layout stage, the rebuilder walks the
 * tree four times: width input, width control, height input, height control. Size queries pick one
 * value among a rect's layout elements by priority. Component lists are borrowed from a pool
 * throughout and must be released after use.
 */
#include "engine/ui/scripts/LayoutRebuilder.h"

#include <climits>
#include <unordered_map>

#include "engine/script/api/Behaviour.h"
#include "engine/ui/scripts/ObjectPool.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

namespace {

using LayoutComponentList = System::Collections::Generic::List<Obj<Component>>;

// The rebuilders waiting in the registry's layout queue, by root instance ID. An entry whose rebuilder the
// registry no longer holds (drained, or dropped for a destroyed root) is stale and replaced on the next mark.
std::unordered_map<int32_t, Ref<LayoutRebuilder>>& QueuedRebuilders() {
    // Allocated once and never deleted, so the map remains usable while other static objects are
    // destroyed at exit.
    static auto* s_Queued = new std::unordered_map<int32_t, Ref<LayoutRebuilder>>();
    return *s_Queued;
}

// Drops the map's references to rebuilders the registry has finished with. The iterator returned
// by erase continues the walk, since the erased one is no longer valid.
void PruneQueuedRebuilders() {
    auto& queued = QueuedRebuilders();
    for (auto it = queued.begin(); it != queued.end();) {
        if (!CanvasUpdateRegistry::IsQueuedForLayoutRebuild(it->second.Get()))
            it = queued.erase(it);
        else
            ++it;
    }
}

// Components that aren't behaviours have no enabled state and so take part. A null pointer also
// yields true here, so callers must rule out null themselves.
bool BehaviourTakesPart(Component* component) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    return behaviour == nullptr || (behaviour->enabled() && behaviour->isActiveAndEnabled());
}

// The caller owns the returned list until it hands it back with ComponentListPool::Release. Each
// level of a recursive walk holds its own list.
Ref<LayoutComponentList> ComponentsOf(const Obj<RectTransform>& rect) {
    Ref<LayoutComponentList> list = ComponentListPool::Get();
    rect->GetComponents<Component>(list);
    return list;
}

// Keeps only the components of interface T.
template <class T> void KeepInterface(LayoutComponentList& components) {
    components.RemoveAll([](const Obj<Component>& c) { return dynamic_cast<T*>(c.Get()) == nullptr; });
}

// The cast results are used unchecked: these two may only run on lists already filtered by
// KeepInterface<ILayoutElement>, and the two below only after KeepInterface<ILayoutController>.
void CalculateHorizontal(const Obj<Component>& c) { dynamic_cast<ILayoutElement*>(c.Get())->CalculateLayoutInputHorizontal(); }
void CalculateVertical(const Obj<Component>& c) { dynamic_cast<ILayoutElement*>(c.Get())->CalculateLayoutInputVertical(); }
void ControlHorizontal(const Obj<Component>& c) { dynamic_cast<ILayoutController*>(c.Get())->SetLayoutHorizontal(); }
void ControlVertical(const Obj<Component>& c) { dynamic_cast<ILayoutController*>(c.Get())->SetLayoutVertical(); }

// Plain functions, so that GetLayoutProperty can take any of these reads as a Property pointer.
float ReadMinWidth(ILayoutElement& e) { return e.minWidth(); }
float ReadPreferredWidth(ILayoutElement& e) { return e.preferredWidth(); }
float ReadFlexibleWidth(ILayoutElement& e) { return e.flexibleWidth(); }
float ReadMinHeight(ILayoutElement& e) { return e.minHeight(); }
float ReadPreferredHeight(ILayoutElement& e) { return e.preferredHeight(); }
float ReadFlexibleHeight(ILayoutElement& e) { return e.flexibleHeight(); }

Obj<RectTransform> RectParent(const Obj<RectTransform>& rect) {
    const Obj<Transform> parent = rect->parent();
    return parent ? parent.As<RectTransform>() : Obj<RectTransform>();
}

} // namespace

void StripDisabledBehavioursFromList(LayoutComponentList& components) {
    components.RemoveAll([](const Obj<Component>& c) { return !c || !BehaviourTakesPart(c.Get()); });
}

// The null test comes before the hash is read from the controller. The hash is stored because the
// rebuilder may outlive its root.
LayoutRebuilder::LayoutRebuilder(const Obj<RectTransform>& controller) : m_ToRebuild(controller) {
    if (!controller)
        throw System::NullReferenceException();
    m_CachedHashFromTransform = controller->GetHashCode();
}

// Rebuilders are equal when they serve the same root. Two whose roots are both gone are equal as
// well, while a live root never equals a missing one.
bool LayoutRebuilder::Equals(const System::Object* other) const {
    const auto* rebuilder = dynamic_cast<const LayoutRebuilder*>(other);
    if (rebuilder == nullptr)
        return false;
    if (!m_ToRebuild || !rebuilder->m_ToRebuild)
        return !m_ToRebuild && !rebuilder->m_ToRebuild;
    return m_ToRebuild.Get() == rebuilder->m_ToRebuild.Get();
}

System::String LayoutRebuilder::ToString() const {
    return System::String(u"(Layout Rebuilder for) ") +
           (m_ToRebuild ? m_ToRebuild->ToString() : System::String(u"null"));
}

int32_t LayoutRebuilder::QueuedRootCount() {
    PruneQueuedRebuilders();
    return int32_t(QueuedRebuilders().size());
}

// True when the rect has at least one active ILayoutGroup. False for null, which ends the climb in
// MarkLayoutForRebuild at the top of the hierarchy.
bool LayoutRebuilder::ValidLayoutGroup(const Obj<RectTransform>& parent) {
    if (!parent)
        return false;
    Ref<LayoutComponentList> components = ComponentsOf(parent);
    KeepInterface<ILayoutGroup>(*components);
    StripDisabledBehavioursFromList(*components);
    // Counted before the release, since the list belongs to the pool afterwards.
    const bool valid = components->Count() > 0;
    ComponentListPool::Release(components);
    return valid;
}

// Wider than ValidLayoutGroup: any active ILayoutController counts, including one that only sizes
// its own rect.
bool LayoutRebuilder::ValidController(const Obj<RectTransform>& layoutRoot) {
    if (!layoutRoot)
        return false;
    Ref<LayoutComponentList> components = ComponentsOf(layoutRoot);
    KeepInterface<ILayoutController>(*components);
    StripDisabledBehavioursFromList(*components);
    const bool valid = components->Count() > 0;
    ComponentListPool::Release(components);
    return valid;
}

// Finds the root by climbing while the direct parent has an active group. For a label in a row in
// a column under a plain panel, the root moves from label to row to column and stops there,
// because the panel has no group. A parent without a group ends the climb even if a group exists
// further up.
void LayoutRebuilder::MarkLayoutForRebuild(const Obj<RectTransform>& rect) {
    // The engine's request to re-apply driven values marks like any change; subscribed once, never removed.
    static const bool s_Subscribed = [] {
        RectTransform::add_reapplyDrivenProperties(
            RectTransform::ReapplyDrivenProperties([](Obj<RectTransform> driven) { MarkLayoutForRebuild(driven); }));
        return true;
    }();
    (void)s_Subscribed;
    if (!rect)
        return;
    Obj<RectTransform> layoutRoot = rect;
    for (;;) {
        const Obj<RectTransform> parent = RectParent(layoutRoot);
        if (!ValidLayoutGroup(parent))
            break;
        layoutRoot = parent;
    }
    // If the climb moved, the root is already known to hold a group. If it didn't, the rect needs
    // a controller of its own, or there is nothing to rebuild.
    if (layoutRoot.Get() == rect.Get() && !ValidController(layoutRoot))
        return;
    MarkLayoutRootForRebuild(layoutRoot);
}

// Repeated marks of a root that is still queued do nothing. The map entry alone doesn't prove
// that, so the registry is asked too.
void LayoutRebuilder::MarkLayoutRootForRebuild(const Obj<RectTransform>& controller) {
    if (!controller)
        return;
    auto& queued = QueuedRebuilders();
    const int32_t key = controller->GetInstanceID();
    auto it = queued.find(key);
    if (it != queued.end() && CanvasUpdateRegistry::IsQueuedForLayoutRebuild(it->second.Get()))
        return;
    // Scanning only from 64 entries keeps ordinary marks cheap while limiting stale entries. The
    // map can still grow past 64 when that many roots are really waiting.
    if (queued.size() >= 64)
        PruneQueuedRebuilders();
    Ref<LayoutRebuilder> rebuilder(new LayoutRebuilder(controller));
    queued[key] = rebuilder;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(rebuilder.Get());
}

// Widths are applied before heights are calculated, so an element's height may depend on its final
// width, as with wrapped text. Other canvas stages are ignored.
void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::Layout)
        return;
    PerformLayoutCalculation(m_ToRebuild, &CalculateHorizontal);
    PerformLayoutControl(m_ToRebuild, &ControlHorizontal);
    PerformLayoutCalculation(m_ToRebuild, &CalculateVertical);
    PerformLayoutControl(m_ToRebuild, &ControlVertical);
}

// Children are calculated before their parent, whose own totals are built from theirs. A rect
// without an active layout element ends the descent, so nothing below it is visited.
void LayoutRebuilder::PerformLayoutCalculation(const Obj<RectTransform>& rect,
                                               void (*action)(const Obj<Component>& component)) {
    if (!rect)
        return;
    Ref<LayoutComponentList> components = ComponentsOf(rect);
    KeepInterface<ILayoutElement>(*components);
    StripDisabledBehavioursFromList(*components);
    if (components->Count() > 0) {
        for (int32_t i = 0; i < rect->childCount(); ++i)
            PerformLayoutCalculation(rect->GetChild(i).As<RectTransform>(), action);
        for (int32_t i = 0; i < components->Count(); ++i)
            action((*components)[i]);
    }
    ComponentListPool::Release(components);
}

// Runs in the opposite direction to the calculation: a parent sets its children's rects before
// they divide their own space. A rect without an active controller ends the descent.
void LayoutRebuilder::PerformLayoutControl(const Obj<RectTransform>& rect,
                                           void (*action)(const Obj<Component>& component)) {
    if (!rect)
        return;
    Ref<LayoutComponentList> components = ComponentsOf(rect);
    KeepInterface<ILayoutController>(*components);
    StripDisabledBehavioursFromList(*components);
    if (components->Count() > 0) {
        // Self controllers go first because they change this rect's own size, which the other
        // controllers then share out among the children.
        for (int32_t i = 0; i < components->Count(); ++i)
            if (dynamic_cast<ILayoutSelfController*>((*components)[i].Get()) != nullptr)
                action((*components)[i]);
        for (int32_t i = 0; i < components->Count(); ++i)
            if (dynamic_cast<ILayoutSelfController*>((*components)[i].Get()) == nullptr)
                action((*components)[i]);
        for (int32_t i = 0; i < rect->childCount(); ++i)
            PerformLayoutControl(rect->GetChild(i).As<RectTransform>(), action);
    }
    ComponentListPool::Release(components);
}

// Axis 0 is width; any other value reads height.
float LayoutUtility::GetMinSize(const Obj<RectTransform>& rect, int32_t axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const Obj<RectTransform>& rect, int32_t axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const Obj<RectTransform>& rect, int32_t axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}
float LayoutUtility::GetMinWidth(const Obj<RectTransform>& rect) { return GetLayoutProperty(rect, &ReadMinWidth, 0); }
float LayoutUtility::GetMinHeight(const Obj<RectTransform>& rect) { return GetLayoutProperty(rect, &ReadMinHeight, 0); }
// Preferred size is never below the minimum: a minimum of 80 with a preferred 50 gives 80. The two
// values are looked up separately and may come from different components.
float LayoutUtility::GetPreferredWidth(const Obj<RectTransform>& rect) {
    return std::max(GetLayoutProperty(rect, &ReadMinWidth, 0), GetLayoutProperty(rect, &ReadPreferredWidth, 0));
}
float LayoutUtility::GetPreferredHeight(const Obj<RectTransform>& rect) {
    return std::max(GetLayoutProperty(rect, &ReadMinHeight, 0), GetLayoutProperty(rect, &ReadPreferredHeight, 0));
}
float LayoutUtility::GetFlexibleWidth(const Obj<RectTransform>& rect) {
    return GetLayoutProperty(rect, &ReadFlexibleWidth, 0);
}
float LayoutUtility::GetFlexibleHeight(const Obj<RectTransform>& rect) {
    return GetLayoutProperty(rect, &ReadFlexibleHeight, 0);
}

float LayoutUtility::GetLayoutProperty(const Obj<RectTransform>& rect, Property property, float defaultValue) {
    Obj<Component> source;
    return GetLayoutProperty(rect, property, defaultValue, source);
}

// The highest priority wins, and the largest value wins among equals. With 40 at priority 0, then
// 30 and 35 at priority 1, the result goes 40, 30, 35. The source reports the component that
// supplied the result and stays empty when none did.
float LayoutUtility::GetLayoutProperty(const Obj<RectTransform>& rect, Property property, float defaultValue,
                                       Obj<Component>& source) {
    source = Obj<Component>();
    if (!rect)
        return 0;
    float min = defaultValue;
    int32_t maxPriority = INT32_MIN;
    Ref<LayoutComponentList> components = ComponentsOf(rect);
    for (int32_t i = 0; i < components->Count(); ++i) {
        const Obj<Component>& component = (*components)[i];
        auto* layoutComp = dynamic_cast<ILayoutElement*>(component.Get());
        if (layoutComp == nullptr || !BehaviourTakesPart(component.Get()))
            continue;
        const int32_t priority = layoutComp->layoutPriority();
        // Lower priorities are skipped before their property is even read.
        if (priority < maxPriority)
            continue;
        // Rejected before maxPriority is raised, so an element answering -1 at a high priority
        // doesn't hide a usable value from a lower one.
        const float prop = property(*layoutComp);
        // Negative and NaN values leave the size unspecified.
        if (!(prop >= 0))
            continue;
        if (priority > maxPriority) {
            min = prop;
            maxPriority = priority;
            source = component;
        } else if (prop > min) {
            min = prop;
            source = component;
        }
    }
    ComponentListPool::Release(components);
    return min;
}

TAVRO_REGISTER_SCRIPT_CLASS(LayoutRebuilder, "TavroEngine.UI", kUIAssembly) {}

} // namespace TavroEngine::UI
