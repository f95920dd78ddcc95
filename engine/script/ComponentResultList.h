#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "platform/runtime/List.h"

namespace TavroEngine {
class Component;
}

// The caller's list of a list-filling component search (GetComponents(type, results) and its relatives) as the
// engine sees it: without its element type, which only the script side knows. The script API hands the bindings a
// ComponentResultListOf<T> over its List<Obj<T>>, or null for a null list.
class ComponentResultList {
public:
    // Puts the found wrappers in place of the list's items (List::AssignItems: the storage is reused when it is
    // long enough, the slots after the results are cleared, the version moves on once).
    virtual void Assign(TavroEngine::Component* const* found, int32_t count) = 0;

protected:
    ~ComponentResultList() = default;
};

// The adapter over a script list of T. A wrapper that is not a T is stored as null: the search is by T, so only a
// caller that passes another element type than it searches for can see one.
template <class T> class ComponentResultListOf final : public ComponentResultList {
public:
    explicit ComponentResultListOf(System::Collections::Generic::List<Obj<T>>& list) : m_List(list) {}
    void Assign(TavroEngine::Component* const* found, int32_t count) override {
        m_List.AssignItems(count, [found](int32_t i) { return Obj<T>(dynamic_cast<T*>(found[i])); });
    }

private:
    System::Collections::Generic::List<Obj<T>>& m_List;
};
