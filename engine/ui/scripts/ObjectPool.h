#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/script/api/Component.h"
#include "engine/script/api/Debug.h"
#include "engine/ui/api/CanvasScripting.h"
#include "platform/runtime/List.h"
#include "platform/runtime/Ref.h"

// A pool of reusable reference objects (lists, mostly) so that per-frame UI work allocates nothing: Get hands out
// a released object (or a new one), Release takes it back. Main thread only.
namespace TavroEngine::UI {

template <class T> class ObjectPool {
public:
    using Action = std::function<void(const Ref<T>&)>;
    ObjectPool(Action onGet, Action onRelease) : m_ActionOnGet(std::move(onGet)), m_ActionOnRelease(std::move(onRelease)) {}

    // Every object the pool made; only the pool counts.
    int32_t countAll() const { return m_CountAll; }
    int32_t countInactive() const { return int32_t(m_Stack.size()); }
    int32_t countActive() const { return m_CountAll - countInactive(); }

    Ref<T> Get() {
        Ref<T> element;
        if (m_Stack.empty()) {
            element = Ref<T>(new T());
            ++m_CountAll;
        } else {
            element = m_Stack.back();
            m_Stack.pop_back();
        }
        if (m_ActionOnGet)
            m_ActionOnGet(element);
        return element;
    }

    // A second release of an object still in the pool is reported and ignored, wherever it lies in the stack, so
    // that two later Gets never hand one object to two users.
    void Release(const Ref<T>& element) {
        if (std::find(m_Stack.begin(), m_Stack.end(), element) != m_Stack.end()) {
            Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease)
            m_ActionOnRelease(element);
        m_Stack.push_back(element);
    }

private:
    int32_t m_CountAll = 0;
    std::vector<Ref<T>> m_Stack;
    Action m_ActionOnGet, m_ActionOnRelease;
};

// The shared pool of one kind of list: no on-get action, released lists come back cleared.
template <class E> class ListPool {
public:
    using ListType = System::Collections::Generic::List<E>;
    static Ref<ListType> Get() { return Pool().Get(); }
    static void Release(const Ref<ListType>& list) { Pool().Release(list); }

private:
    static ObjectPool<ListType>& Pool() {
        static ObjectPool<ListType> s_Pool(nullptr, [](const Ref<ListType>& list) { list->Clear(); });
        return s_Pool;
    }
};

// The canvas UI's two shared list pools: the canvases above an element (graphics) and the components of a game
// object (graphics, masks, event dispatch, the layout walks), each taken, filled, read and released within one
// operation.
class CanvasListPool : public ListPool<Obj<TavroEngine::Canvas>> {};
class ComponentListPool : public ListPool<Obj<TavroEngine::Component>> {};

} // namespace TavroEngine::UI
