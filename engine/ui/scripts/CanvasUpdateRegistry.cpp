/*
 * Collects interface elements that ask for a rebuild and processes them in one batch when canvases
 * are about to render. Registration puts an element in a layout or graphic queue and takes a
 * reference that keeps its script object alive. PerformUpdate drops destroyed entries, runs the
 * layout stages, then the graphic stages, and finally releases references no queue needs. Two
 * flags mark the running pass, and the registration and removal calls consult them to protect the
 * queue being walked.
 */
#include "engine/ui/scripts/CanvasUpdateRegistry.h"

#include <exception>

#include "engine/script/api/Debug.h"
#include "engine/ui/api/CanvasScripting.h"

namespace TavroEngine::UI {

namespace {

// Runs inside a catch handler, where an element that fails to give its transform must not throw
// out of the update loop; the log entry then simply has no context object.
Obj<Object> ContextOf(ICanvasElement* element) {
    try {
        return Obj<Object>(element->transform_());
    } catch (...) {
        return Obj<Object>();
    }
}

} // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry() {
    // Subscribing in the constructor means the first use of instance() also hooks the update to
    // rendering.
    Canvas::add_willRenderCanvases(Canvas::WillRenderCanvases([] { instance().PerformUpdate(); }));
}

CanvasUpdateRegistry& CanvasUpdateRegistry::instance() {
    // The registry is allocated once and not deleted, so the subscribed callback has a valid
    // instance even during static destruction at exit.
    static CanvasUpdateRegistry* s_Instance = new CanvasUpdateRegistry();
    return *s_Instance;
}

// A root or a null transform counts 0, and a grandchild of a root counts 2.
int32_t CanvasUpdateRegistry::ParentCount(const Obj<Transform>& transform) {
    int32_t count = 0;
    if (!transform)
        return 0;
    for (Obj<Transform> t = transform->parent(); t; t = t->parent())
        ++count;
    return count;
}

int32_t CanvasUpdateRegistry::SortLayoutList(ICanvasElement* a, ICanvasElement* b) {
    // Depths 1 and 3 give -2, which puts a first. The sort is stable, so elements of equal depth
    // keep their queue order.
    return ParentCount(a->transform_()) - ParentCount(b->transform_());
}

// The elements that are not components (layout rebuilders) answer IsDestroyed for their root: that drops them
// before the stages start, but one whose root dies during the update is still a live element and is still called.
bool CanvasUpdateRegistry::ObjectValidForUpdate(ICanvasElement* element) {
    if (element == nullptr)
        return false;
    // An engine object can outlive its native side, so converting the handle to bool tests whether
    // that side is still alive.
    if (auto* engineObject = dynamic_cast<Object*>(element->ElementObject()))
        return bool(Obj<Object>(engineObject));
    return true;
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    instance().InternalRegisterCanvasElementForLayoutRebuild(element);
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    instance().InternalRegisterCanvasElementForGraphicRebuild(element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    CanvasUpdateRegistry& registry = instance();
    registry.InternalUnRegisterCanvasElementForLayoutRebuild(element);
    registry.InternalUnRegisterCanvasElementForGraphicRebuild(element);
    // Has to follow both removals, because it looks at queue membership. If a removal was refused
    // during a pass, the element is still queued and keeps its reference.
    registry.ReleaseUnqueued(element);
}

void CanvasUpdateRegistry::InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    // Registering twice is harmless: the set and the map both ignore a key they already hold.
    // Layout registration is also accepted during the layout pass, where a new element is appended
    // and takes part from the current stage on.
    m_LayoutRebuildQueue.Add(element);
    m_KeepAlive.emplace(element, Ref<System::Object>(element->ElementObject()));
}

void CanvasUpdateRegistry::InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    // Only the graphic pass refuses this. A layout rebuild may still queue graphics, and the same
    // update then rebuilds them.
    if (m_PerformingGraphicUpdate) {
        Debug::LogError(System::String::Format(
            System::String(u"Trying to add {0} for graphic rebuild while we are already inside a graphic rebuild loop. "
                           u"This is not supported."),
            element->ElementName()));
        return;
    }
    m_GraphicRebuildQueue.Add(element);
    m_KeepAlive.emplace(element, Ref<System::Object>(element->ElementObject()));
}

namespace {
const char16_t* const kRemovalRefusal =
    u"Trying to remove {0} from rebuild list while we are already inside a rebuild loop. This is not supported.";
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    // Removal moves the last element into the gap, which would upset a walk by index: removing A
    // from A, B, C while at index 0 puts C there, and the walk goes on to B without visiting C.
    if (m_PerformingLayoutUpdate)
        Debug::LogError(System::String::Format(System::String(kRemovalRefusal), element->ElementName()));
    else
        m_LayoutRebuildQueue.Remove(element);
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    if (m_PerformingGraphicUpdate)
        Debug::LogError(System::String::Format(System::String(kRemovalRefusal), element->ElementName()));
    else
        m_GraphicRebuildQueue.Remove(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
    return instance().m_PerformingLayoutUpdate;
}

bool CanvasUpdateRegistry::IsQueuedForLayoutRebuild(ICanvasElement* element) {
    return instance().m_LayoutRebuildQueue.Contains(element);
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() {
    return instance().m_PerformingGraphicUpdate;
}

void CanvasUpdateRegistry::ReleaseUnqueued(ICanvasElement* element) {
    if (!m_LayoutRebuildQueue.Contains(element) && !m_GraphicRebuildQueue.Contains(element))
        m_KeepAlive.erase(element);
}

void CanvasUpdateRegistry::PerformUpdate() {
    // Made once: the update runs every frame.
    static const std::function<bool(ICanvasElement* const&)> s_IsLayoutInvalid =
        [](ICanvasElement* const& element) { return element == nullptr || element->IsDestroyed(); };
    static const std::function<bool(ICanvasElement* const&)> s_IsGraphicInvalid = s_IsLayoutInvalid;
    // Must precede the sort, which calls transform_() on the queued elements with no null check or
    // exception handler around it.
    m_LayoutRebuildQueue.RemoveAll(s_IsLayoutInvalid);
    m_GraphicRebuildQueue.RemoveAll(s_IsGraphicInvalid);

    auto runStages = [](Collections::IndexedSet<ICanvasElement*>& queue, CanvasUpdate first, CanvasUpdate last) {
        // Stages form the outer loop, so the whole queue finishes one stage before any element
        // starts the next.
        for (int32_t stage = int32_t(first); stage <= int32_t(last); ++stage) {
            // The count is read again on each step, so elements appended by a Rebuild are reached
            // too.
            for (int32_t j = 0; j < queue.Count(); ++j) {
                ICanvasElement* element = queue[j];
                // Catching per element lets the others continue and ensures that the pass flag is
                // cleared afterwards.
                try {
                    if (ObjectValidForUpdate(element))
                        element->Rebuild(CanvasUpdate(stage));
                } catch (...) {
                    Debug::LogException(std::current_exception(), ContextOf(element));
                }
            }
        }
    };
    m_PerformingLayoutUpdate = true;
    m_LayoutRebuildQueue.Sort(s_SortLayoutFunction);
    runStages(m_LayoutRebuildQueue, CanvasUpdate::Prelayout, CanvasUpdate::PostLayout);
    // Cleared before the graphic pass, so layout requests made by graphic rebuilds stay queued for
    // the next update.
    m_LayoutRebuildQueue.Clear();
    m_PerformingLayoutUpdate = false;

    m_PerformingGraphicUpdate = true;
    runStages(m_GraphicRebuildQueue, CanvasUpdate::PreRender, CanvasUpdate::LatePreRender);
    m_GraphicRebuildQueue.Clear();
    m_PerformingGraphicUpdate = false;

    // Elements queued again during the update (layout work for the next one) stay alive; the rest are let go.
    for (auto it = m_KeepAlive.begin(); it != m_KeepAlive.end();) {
        if (!m_LayoutRebuildQueue.Contains(it->first) && !m_GraphicRebuildQueue.Contains(it->first))
            it = m_KeepAlive.erase(it);
        else
            ++it;
    }
}

} // namespace TavroEngine::UI
