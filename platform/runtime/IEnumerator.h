#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptMemberName.h"
#include "platform/runtime/ScriptTraits.h"

namespace System::Collections {

// The enumerator object behind an IEnumerator: what the coroutine scheduler steps (MoveNext) and asks for the
// value yielded last (Current). Coroutine bodies make one; hand-written enumerators may derive from it as well.
class EnumeratorObject : public Object {
    TAVRO_SCRIPT_CLASS(EnumeratorObject, Object)

    virtual bool MoveNext() = 0;
    virtual Ref<Object> Current() const = 0;
    virtual void Reset();
    // MoveNext for a scheduler that keeps this enumerator and `heldOwner` alive through the step (the coroutine
    // scheduler: the enumerator and a behaviour's script instance are only ever released after the frame's steps).
    // A coroutine body of `heldOwner` then skips taking its own references for the step.
    virtual bool MoveNextHeld(const Object* heldOwner) {
        (void)heldOwner;
        return MoveNext();
    }
    // The same with `heldOwnerDestroyed` given: what heldOwner->IsDestroyedEngineObject() answers now (null: false),
    // for a scheduler that can tell without the virtual call.
    virtual bool MoveNextHeldKnown(const Object* heldOwner, bool heldOwnerDestroyed) {
        (void)heldOwnerDestroyed;
        return MoveNextHeld(heldOwner);
    }
    // The value yielded last, read in place, for an enumerator whose Current neither throws nor runs script code
    // (a coroutine body's); null when Current has to be called. The scheduler reads the common yields this way, and
    // asks only once, when the coroutine starts: the place must stay the same for as long as MoveNext answers true.
    virtual const Ref<Object>* CurrentInPlace() const noexcept { return nullptr; }
};

// The return type of coroutine methods (`IEnumerator Run(float delay) { co_yield WaitForSeconds(delay); }`) and
// the script handle to an enumerator: copies share one enumerator, so the handle given to StartCoroutine and the
// one kept to stop it later are the same enumerator. The body runs from the first MoveNext, like an iterator
// block. `co_yield` takes null, a reference object (yield instructions, Coroutine handles, operations), a
// value of a class derived from System::Object (moved into a new object), another IEnumerator, or a number
// (boxed, as `yield return 0` boxes). Parameters must be taken by value: the body runs after the call returns.
class IEnumerator {
public:
    using ScriptHandleTag = void;
    struct promise_type;

    IEnumerator() noexcept = default;
    IEnumerator(std::nullptr_t) noexcept {}
    explicit IEnumerator(Ref<EnumeratorObject> enumerator) noexcept : m_Enumerator(std::move(enumerator)) {}

    // Runs the body to its next yield; false once it has finished. An exception thrown by the body ends it and
    // propagates from here. A null handle throws NullReferenceException, a call from inside the body's own step
    // InvalidOperationException.
    bool MoveNext() const { return Object()->MoveNext(); }
    // The value yielded last (null before the first step and after the end).
    Ref<System::Object> Current() const { return Object()->Current(); }

    const Ref<EnumeratorObject>& GetObject() const noexcept { return m_Enumerator; }
    explicit operator bool() const noexcept { return m_Enumerator != nullptr; }
    friend bool operator==(const IEnumerator& a, const IEnumerator& b) noexcept {
        return a.m_Enumerator == b.m_Enumerator;
    }
    friend bool operator==(const IEnumerator& a, std::nullptr_t) noexcept { return a.m_Enumerator == nullptr; }

private:
    const Ref<EnumeratorObject>& Object() const;

    Ref<EnumeratorObject> m_Enumerator;
};

struct IEnumerator::promise_type {
    promise_type() noexcept = default;
    // A coroutine member of a script object (the object comes first): the frame holds its object weakly and ends,
    // instead of resuming, once the object is freed or stands for a destroyed engine object.
    template <class First, class... Args> promise_type(First& first, Args&...) {
        // Decided by overload resolution, not by a type trait: the class of a member coroutine is still being
        // defined where the compiler makes the promise, and traits may not see its bases there.
        if (const System::Object* object = ScriptObjectOf(&first)) {
            owner = System::WeakReferenceBase(object);
            hasOwner = true;
        }
    }
    static const System::Object* ScriptObjectOf(const System::Object* object) noexcept { return object; }
    static const System::Object* ScriptObjectOf(const volatile void*) noexcept { return nullptr; }

    IEnumerator get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept {
        current = nullptr;
        return {};
    }
    template <class T> std::suspend_always yield_value(Ref<T> value) noexcept {
        current = std::move(value);
        return {};
    }
    std::suspend_always yield_value(const IEnumerator& value) noexcept {
        current = value.GetObject();
        return {};
    }
    template <class T, class = std::enable_if_t<std::is_base_of_v<System::Object, std::decay_t<T>>>>
    std::suspend_always yield_value(T&& value) {
        current = MakeRef<std::decay_t<T>>(std::forward<T>(value));
        return {};
    }
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>, class = void>
    std::suspend_always yield_value(T value) {
        current = MakeRef<System::Boxed<T>>(value);
        return {};
    }

    Ref<System::Object> current;
    std::exception_ptr exception;
    System::WeakReferenceBase owner;
    bool hasOwner = false;
};

namespace EnumeratorDetail {
template <class T> inline constexpr bool kByValue = !std::is_reference_v<T> && !std::is_pointer_v<T>;
template <class T>
inline constexpr bool kObjectParameter =
    std::is_lvalue_reference_v<T>&& std::is_base_of_v<System::Object, std::remove_cvref_t<T>>;
template <class... Args> inline constexpr bool kParametersByValue = true;
template <class First, class... Rest>
inline constexpr bool kParametersByValue<First, Rest...> = (kByValue<First> ||
                                                            kObjectParameter<First>)&&(kByValue<Rest>&&...);

// A lambda's call operator comes with its closure first: the captures live in the closure, which is gone by the
// time the body resumes.
template <class... Args> inline constexpr bool kLambda = false;
template <class First, class... Rest>
inline constexpr bool kLambda<First, Rest...> =
    std::is_reference_v<First>&& kIsLambdaClosure<std::remove_cvref_t<First>>;

// Parameters that only look at the caller's data, taken by value or not: the data is gone when the body runs.
template <class T> struct IsView : std::false_type {};
template <class C, class Tr> struct IsView<std::basic_string_view<C, Tr>> : std::true_type {};
template <class E, size_t N> struct IsView<std::span<E, N>> : std::true_type {};
template <class E> struct IsView<std::initializer_list<E>> : std::true_type {};
template <class T> struct IsView<std::reference_wrapper<T>> : std::true_type {};
template <class C> struct IsCharPointer : std::false_type {};
template <> struct IsCharPointer<char> : std::true_type {};
template <> struct IsCharPointer<char16_t> : std::true_type {};
template <class T>
inline constexpr bool kView = IsView<std::remove_cvref_t<T>>::value ||
                              (std::is_pointer_v<std::remove_cvref_t<T>> &&
                               IsCharPointer<std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<T>>>>::value);
template <class... Args> inline constexpr bool kAnyView = (kView<Args> || ...);
} // namespace EnumeratorDetail

} // namespace System::Collections

// The body of a coroutine runs after its call has returned, so whatever a parameter refers to may be gone by then:
// a coroutine that takes a reference, a pointer or a view, or that is a lambda, does not compile. (The object of a
// member coroutine comes first and is held weakly by the frame.) One message per rule; a later rule is not
// reported for a coroutine an earlier one refused.
template <class... Args> struct std::coroutine_traits<System::Collections::IEnumerator, Args...> {
    static constexpr bool kLambda = System::Collections::EnumeratorDetail::kLambda<Args...>;
    static constexpr bool kView = !kLambda && System::Collections::EnumeratorDetail::kAnyView<Args...>;
    static_assert(!kLambda, "a lambda cannot be a coroutine: its captures are gone once the lambda is, while the body "
                            "still runs; write a member coroutine of the script class");
    static_assert(!kView, "coroutine parameters own their data: std::string_view, std::span and character pointers "
                          "look at the caller's, which is gone when the body runs; take System::String or a Ref");
    static constexpr bool kByValueOrRefused = [] {
        if constexpr (kLambda || kView)
            return true; // already refused; the closure type may not be complete here
        else
            return System::Collections::EnumeratorDetail::kParametersByValue<Args...>;
    }();
    static_assert(kByValueOrRefused,
                  "coroutine parameters are taken by value, not by reference or pointer: script objects through "
                  "Ref<T> or Obj<T>");
    using promise_type = System::Collections::IEnumerator::promise_type;
};

using IEnumerator = System::Collections::IEnumerator;

template <> struct ScriptValueTraits<System::Collections::IEnumerator> {
    static ScriptType MakeType() {
        return {ScriptTypeCode::Class, &ScriptClassOf<System::Collections::EnumeratorObject>()};
    }
    static bool From(const ScriptValue& value, System::Collections::IEnumerator& out) {
        if (value.IsNull()) {
            out = nullptr;
            return true;
        }
        Ref<System::Collections::EnumeratorObject> enumerator;
        if (!ScriptValueTraits<Ref<System::Collections::EnumeratorObject>>::From(value, enumerator))
            return false;
        out = System::Collections::IEnumerator(std::move(enumerator));
        return true;
    }
    static ScriptValue To(const System::Collections::IEnumerator& value) {
        return ScriptValue::FromObject(value.GetObject());
    }
};
