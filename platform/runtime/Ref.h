#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// The null check of every script-side dereference; defined with the exceptions so this header stays light.
[[noreturn]] void ThrowNullReferenceException();

// Engine objects (TavroEngine::Object and the classes derived from it: game objects, components, script
// behaviours) live as long as the engine says, not as long as references do: script code reaches them through
// Obj<T>, whose handle reads null once the object is destroyed. Only engine code holds the root wrapper class.
template <class T>
concept ScriptEngineObjectClass =
    requires { typename T::ScriptEngineObjectRoot; } && !std::is_same_v<std::remove_cv_t<T>, typename T::ScriptEngineObjectRoot>;

// A class derived from a script class without a TAVRO_SCRIPT_CLASS line of its own: it would answer to its base's
// record, so AddComponent<Derived>() would make the base and hand back a handle typed as Derived. Refused wherever
// a class is used as a script class (MakeRef, ScriptClassOf and what builds on it: Obj<T>, components, fields).
template <class T>
concept ScriptClassWithoutOwnLine = requires { typename T::ScriptDeclaredClass; } &&
                                    !std::is_same_v<std::remove_cv_t<T>, typename T::ScriptDeclaredClass>;
#define TAVRO_SCRIPT_CLASS_WITHOUT_OWN_LINE_TEXT                                                                       \
    "the class derives from a script class but has no TAVRO_SCRIPT_CLASS line of its own"

// An owning reference to a script object (anything derived from System::Object): an intrusive reference count,
// so a raw pointer to a live object (`this` included) can always become a Ref again. Dereferencing a null Ref
// throws System::NullReferenceException, as the script runtime does for a null reference.
template <class T> class Ref {
public:
    using element_type = T;
    using ScriptHandleTag = void; // not a value type for the script class registry

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept : m_Ptr(object) {
        static_assert(!ScriptEngineObjectClass<T>, "engine objects are held through Obj<T>, not Ref<T>");
        if (m_Ptr != nullptr)
            m_Ptr->Retain();
    }
    Ref(const Ref& other) noexcept : Ref(other.m_Ptr) {}
    Ref(Ref&& other) noexcept : m_Ptr(other.m_Ptr) { other.m_Ptr = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : Ref(static_cast<T*>(other.Get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : m_Ptr(other.Detach()) {}
    ~Ref() {
        static_assert(!ScriptEngineObjectClass<T>, "engine objects are held through Obj<T>, not Ref<T>");
        if (m_Ptr != nullptr)
            m_Ptr->Release();
    }

    Ref& operator=(const Ref& other) noexcept {
        Ref(other).Swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).Swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }

    T* operator->() const {
        if (m_Ptr == nullptr)
            ThrowNullReferenceException();
        return m_Ptr;
    }
    T& operator*() const { return *operator->(); }
    T* Get() const noexcept { return m_Ptr; }
    explicit operator bool() const noexcept { return m_Ptr != nullptr; }

    void Reset() noexcept { Ref().Swap(*this); }
    void Swap(Ref& other) noexcept { std::swap(m_Ptr, other.m_Ptr); }
    // Gives up ownership without releasing; the caller takes over the reference.
    T* Detach() noexcept {
        T* object = m_Ptr;
        m_Ptr = nullptr;
        return object;
    }

    template <class U> friend bool operator==(const Ref& a, const Ref<U>& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.m_Ptr == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.m_Ptr == b; }
    friend bool operator<(const Ref& a, const Ref& b) noexcept { return std::less<T*>()(a.m_Ptr, b.m_Ptr); }

private:
    T* m_Ptr = nullptr;
};

// `new T(args...)` of the script side.
template <class T, class... Args> Ref<T> MakeRef(Args&&... args) {
    static_assert(!ScriptClassWithoutOwnLine<T>, TAVRO_SCRIPT_CLASS_WITHOUT_OWN_LINE_TEXT);
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// The script `as` operator: the object as a T, or null when it is not one.
template <class T, class U> Ref<T> RefAs(const Ref<U>& object) {
    return Ref<T>(dynamic_cast<T*>(object.Get()));
}

template <class T> struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.Get()); }
};
