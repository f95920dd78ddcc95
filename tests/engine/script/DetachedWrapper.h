#pragma once

#include <type_traits>
#include <utility>

#include "engine/script/api/Object.h"

// A wrapper made without an engine object, for tests of its fields. Held through the root wrapper class, since a
// Ref<T> of an engine-object class does not compile.
template <class T> class DetachedWrapper {
public:
    template <class... A> static DetachedWrapper Make(A&&... arguments) {
        DetachedWrapper made;
        made.m_Object = new T(std::forward<A>(arguments)...);
        made.m_Keep = Ref<TavroEngine::Object>(made.m_Object);
        return made;
    }
    T* Get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    T& operator*() const { return *m_Object; }
    // As an owning reference of a class that may be held by Ref (System::Object, the root wrapper class).
    template <class U>
        requires(std::is_convertible_v<T*, U*> && !ScriptEngineObjectClass<U>)
    operator Ref<U>() const {
        return Ref<U>(m_Object);
    }

private:
    Ref<TavroEngine::Object> m_Keep;
    T* m_Object = nullptr;
};
template <class T, class... A> DetachedWrapper<T> MakeDetached(A&&... arguments) {
    return DetachedWrapper<T>::Make(std::forward<A>(arguments)...);
}
