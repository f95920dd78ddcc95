#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/script/Obj.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Ref.h"

// The script side's once-per-render rebuild scheduler: elements queue themselves for the layout stages or the
// graphic stages, and the registry runs every queued element through each stage when the engine announces that
// canvases are about to render (Canvas.willRenderCanvases). Layout first, shallowest elements first; graphics after.
namespace TavroEngine::UI {

inline constexpr const char* kUIAssembly = "TavroEngine.UI.dll";

enum class CanvasUpdate : int32_t {
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
    MaxUpdateValue = 5,
};

// What the registry rebuilds. Implemented by script components, which the queues hold weakly (by handle).
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    virtual Obj<Transform> transform_() = 0;
    virtual bool IsDestroyed() = 0;
    // The element's string form for messages.
    virtual System::String ElementName() = 0;
    // The script object behind the element: a queued element is kept alive by the registry until it is dequeued,
    // so a component destroyed while queued is asked IsDestroyed, never called through freed memory.
    virtual System::Object* ElementObject() = 0;
};

namespace Collections {

// A list without duplicates with constant-time add, remove (swap with the last) and membership test; its order
// changes on removal. Positional insertion is refused.
template <class T> class IndexedSet {
public:
    void Add(const T& item) {
        if (m_Dictionary.count(item) != 0)
            return;
        m_List.push_back(item);
        m_Dictionary[item] = int32_t(m_List.size()) - 1;
    }
    bool Remove(const T& item) {
        auto it = m_Dictionary.find(item);
        if (it == m_Dictionary.end())
            return false;
        RemoveAt(it->second);
        return true;
    }
    void RemoveAt(int32_t index) {
        const T item = m_List[size_t(index)];
        m_Dictionary.erase(item);
        if (index == int32_t(m_List.size()) - 1) {
            m_List.pop_back();
            return;
        }
        m_List[size_t(index)] = m_List.back();
        m_Dictionary[m_List[size_t(index)]] = index;
        m_List.pop_back();
    }
    bool Contains(const T& item) const { return m_Dictionary.count(item) != 0; }
    int32_t IndexOf(const T& item) const {
        auto it = m_Dictionary.find(item);
        return it != m_Dictionary.end() ? it->second : -1;
    }
    int32_t Count() const { return int32_t(m_List.size()); }
    const T& operator[](int32_t index) const {
        if (index < 0 || index >= Count())
            throw System::ArgumentOutOfRangeException();
        return m_List[size_t(index)];
    }
    // The indexer's set: the old element loses its mapping, `value` takes the place and is mapped to it.
    void Set(int32_t index, const T& value) {
        const T& old = (*this)[index];
        m_Dictionary.erase(old);
        m_List[size_t(index)] = value;
        m_Dictionary[value] = index;
    }
    bool IsReadOnly() const { return false; }
    void CopyTo(T* array, int32_t arrayIndex) const {
        std::copy(m_List.begin(), m_List.end(), array + arrayIndex);
    }
    void Clear() {
        m_List.clear();
        m_Dictionary.clear();
    }
    // Callers walk the set by index: it has no enumerator.
    [[noreturn]] void GetEnumerator() const { throw System::NotImplementedException(); }
    void Insert(int32_t, const T&) {
        throw System::NotSupportedException(
            u"Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    }
    void RemoveAll(const std::function<bool(const T&)>& match) {
        int32_t i = 0;
        while (i < Count()) {
            if (match(m_List[size_t(i)]))
                Remove(m_List[size_t(i)]);
            else
                ++i;
        }
    }
    // `compare(a, b)` below 0 puts a first (a comparison, not a less-than test).
    template <class Comparison> void Sort(Comparison compare) {
        std::stable_sort(m_List.begin(), m_List.end(),
                         [&compare](const T& a, const T& b) { return compare(a, b) < 0; });
        for (int32_t i = 0; i < Count(); ++i)
            m_Dictionary[m_List[size_t(i)]] = i;
    }

private:
    std::vector<T> m_List;
    std::unordered_map<T, int32_t> m_Dictionary;
};

} // namespace Collections

class CanvasUpdateRegistry {
public:
    static CanvasUpdateRegistry& instance();
    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    // Whether the element waits in the layout queue (the layout rebuilder's test for a root marked twice).
    static bool IsQueuedForLayoutRebuild(ICanvasElement* element);
    static bool IsRebuildingGraphics();

    // Runs both queues through their stages (subscribed to Canvas.willRenderCanvases).
    void PerformUpdate();

private:
    CanvasUpdateRegistry();
    // The checks behind the static operations.
    void InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    void InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    void InternalUnRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    void InternalUnRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    // A component is valid while its native object lives; any other element while it is there at all.
    static bool ObjectValidForUpdate(ICanvasElement* element);
    static int32_t ParentCount(const Obj<Transform>& transform);
    // Fewer ancestors first.
    static int32_t SortLayoutList(ICanvasElement* a, ICanvasElement* b);
    using Comparison = int32_t (*)(ICanvasElement*, ICanvasElement*);
    static inline const Comparison s_SortLayoutFunction = &SortLayoutList;

    bool m_PerformingLayoutUpdate = false;
    bool m_PerformingGraphicUpdate = false;
    Collections::IndexedSet<ICanvasElement*> m_LayoutRebuildQueue;
    Collections::IndexedSet<ICanvasElement*> m_GraphicRebuildQueue;
    std::unordered_map<ICanvasElement*, Ref<System::Object>> m_KeepAlive;
    void ReleaseUnqueued(ICanvasElement* element);
};

} // namespace TavroEngine::UI
