#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/ScriptingArrayResults.h"
#include "platform/runtime/Array.h"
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

// The array of an array-returning component search asked for its search type as element type (isGenericTypeArray):
// the engine knows that type only as a class record, the C++ element type only the typed forms know. Each typed
// form registers once, for its T, how an array of T is made; the search builds its array through that maker, and
// the typed form hands the very same array back (AsComponentArray), so no copy is made. A maker returns the new
// array with one reference, which the caller adopts.
using ComponentArrayMaker = System::Object* (*)(TavroEngine::Component* const* found, int32_t count);
void RegisterComponentArrayMaker(const ScriptClass& element, ComponentArrayMaker maker);
// Null when no typed form registered one for the class.
ComponentArrayMaker FindComponentArrayMaker(const ScriptClass* element);

namespace ComponentArrayDetail {
[[noreturn]] void ThrowInvalidCast();
} // namespace ComponentArrayDetail

// The search was by T, so every wrapper found is a T; one that is not raises InvalidCastException, as storing it
// in a T[] would.
template <class T> System::Object* MakeComponentArray(TavroEngine::Component* const* found, int32_t count) {
    Ref<System::Array<Obj<T>>> array = NewScriptingArray<Obj<T>>(count);
    for (int32_t i = 0; i < count; ++i)
        if (!ScriptingArraySetElement(array.Get(), i, found[i]))
            ComponentArrayDetail::ThrowInvalidCast();
    return array.Detach();
}

// The class record of T, its array maker registered: what a typed array form hands the search as its type.
template <class T> const ScriptClass* ComponentArrayElement() {
    static const ScriptClass* element = [] {
        RegisterComponentArrayMaker(ScriptClassOf<T>(), &MakeComponentArray<T>);
        return &ScriptClassOf<T>();
    }();
    return element;
}

// The search's array as an array of T: the same object, once its element type is verified to be T
// (InvalidCastException otherwise). Null stays null.
template <class T> Ref<System::Array<Obj<T>>> AsComponentArray(const Ref<System::Object>& found) {
    auto* typed = dynamic_cast<System::Array<Obj<T>>*>(found.Get());
    if (found != nullptr && typed == nullptr)
        ComponentArrayDetail::ThrowInvalidCast();
    return Ref<System::Array<Obj<T>>>(typed);
}
