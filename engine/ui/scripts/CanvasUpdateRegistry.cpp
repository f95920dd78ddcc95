#include "engine/ui/scripts/CanvasUpdateRegistry.h"

#include <exception>

#include "engine/script/api/Debug.h"
#include "engine/ui/api/CanvasScripting.h"

namespace TavroEngine::UI {

namespace {

int32_t ParentCount(Obj<Transform> transform) {
    int32_t count = 0;
    if (!transform)
        return 0;
    for (Obj<Transform> t = transform->parent(); t; t = t->parent())
        ++count;
    return count;
}

bool ObjectValidForUpdate(ICanvasElement* element) {
    return element != nullptr && !element->IsDestroyed();
}

Obj<Object> ContextOf(ICanvasElement* element) {
    try {
        return Obj<Object>(element->transform_());
    } catch (...) {
        return Obj<Object>();
    }
}

} // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry() {
    Canvas::add_willRenderCanvases(Canvas::WillRenderCanvases([] { instance().PerformUpdate(); }));
}

CanvasUpdateRegistry& CanvasUpdateRegistry::instance() {
    static CanvasUpdateRegistry* s_Instance = new CanvasUpdateRegistry();
    return *s_Instance;
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    CanvasUpdateRegistry& registry = instance();
    registry.m_LayoutRebuildQueue.Add(element);
    registry.m_KeepAlive.emplace(element, Ref<System::Object>(element->ElementObject()));
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    CanvasUpdateRegistry& registry = instance();
    if (registry.m_PerformingGraphicUpdate) {
        Debug::LogError(System::String::Format(
            System::String(u"Trying to add {0} for graphic rebuild while we are already inside a graphic rebuild loop. "
                           u"This is not supported."),
            element->ElementName()));
        return;
    }
    registry.m_GraphicRebuildQueue.Add(element);
    registry.m_KeepAlive.emplace(element, Ref<System::Object>(element->ElementObject()));
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    CanvasUpdateRegistry& registry = instance();
    const System::String refusal(
        u"Trying to remove {0} from rebuild list while we are already inside a rebuild loop. This is not supported.");
    if (registry.m_PerformingLayoutUpdate)
        Debug::LogError(System::String::Format(refusal, element->ElementName()));
    else
        registry.m_LayoutRebuildQueue.Remove(element);
    if (registry.m_PerformingGraphicUpdate)
        Debug::LogError(System::String::Format(refusal, element->ElementName()));
    else
        registry.m_GraphicRebuildQueue.Remove(element);
    registry.ReleaseUnqueued(element);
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
    auto invalid = [](ICanvasElement* const& element) { return !ObjectValidForUpdate(element); };
    m_LayoutRebuildQueue.RemoveAll(invalid);
    m_GraphicRebuildQueue.RemoveAll(invalid);

    auto runStages = [](Collections::IndexedSet<ICanvasElement*>& queue, CanvasUpdate first, CanvasUpdate last) {
        for (int32_t stage = int32_t(first); stage <= int32_t(last); ++stage) {
            for (int32_t j = 0; j < queue.Count(); ++j) {
                ICanvasElement* element = queue[j];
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
    m_LayoutRebuildQueue.Sort([](ICanvasElement* a, ICanvasElement* b) {
        return ParentCount(a->transform_()) < ParentCount(b->transform_());
    });
    runStages(m_LayoutRebuildQueue, CanvasUpdate::Prelayout, CanvasUpdate::PostLayout);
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
