#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

template <class T> class Obj; // engine-object handles (engine/script/Obj.h): weak, so a delegate may hold them

namespace System {

namespace DelegateDetail {
// A fresh identity for each delegate made from a callable object (the script side's anonymous methods): copies of
// that delegate share it, so removing a copy removes it, while another lambda with the same body does not match.
uint64_t NextCallableIdentity();
[[noreturn]] void ThrowNullDelegate();

// The method a delegate calls, as a comparable value: the C++ type of the member or function pointer and its bytes.
struct MethodKey {
    const std::type_info* type = nullptr;
    unsigned char bytes[16] = {};
    uint64_t callable = 0;

    template <class Pointer> static MethodKey Of(Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(bytes) && std::is_trivially_copyable_v<Pointer>);
        MethodKey key;
        key.type = &typeid(Pointer);
        std::memcpy(key.bytes, &pointer, sizeof(Pointer));
        return key;
    }
    bool operator==(const MethodKey& other) const {
        if (callable != 0 || other.callable != 0)
            return callable == other.callable;
        return type != nullptr && other.type != nullptr && *type == *other.type &&
               std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
    }
};
} // namespace DelegateDetail

template <class Signature> class Delegate;
class IAsyncResult; // AsyncResult.h, which also defines BeginInvoke and EndInvoke
using AsyncCallback = Delegate<void(Ref<IAsyncResult>)>;

// The opt-out from the capture rule below: a callable whose state the delegate may hold as it is. Meant where the
// captured state outlives every call by construction (a test body's locals, a closure owned by the same scope as
// the delegate and dropped with it); never for game objects, which are bound as targets instead. Spelled
// `System::Unbound(...)` so every use can be found.
template <class F> struct UnboundCallable { F callable; };
template <class F> UnboundCallable<std::decay_t<F>> Unbound(F&& callable) {
    return UnboundCallable<std::decay_t<F>>{std::forward<F>(callable)};
}

namespace DelegateDetail {
template <class T> struct IsUnbound : std::false_type {};
template <class F> struct IsUnbound<UnboundCallable<F>> : std::true_type {};
// A handle that reaches its object through Get() (Ref<T>, Obj<T>).
template <class H, class = void> struct IsHandle : std::false_type {};
template <class H>
struct IsHandle<H, std::void_t<decltype(std::declval<const H&>().Get())>>
    : std::bool_constant<std::is_pointer_v<decltype(std::declval<const H&>().Get())>> {};
// Values a target lambda may be given beside its target: plain values and weak forms, which neither keep nor
// reach a freed object.
template <class S> struct IsBindable : std::bool_constant<std::is_arithmetic_v<S> || std::is_enum_v<S>> {};
template <> struct IsBindable<String> : std::true_type {};
template <class T> struct IsBindable<WeakReference<T>> : std::true_type {};
template <class T> struct IsBindable<::Obj<T>> : std::true_type {};
} // namespace DelegateDetail

// A multicast delegate of the script runtime: an immutable invocation list of (target, method) pairs. `+=`
// appends the other delegate's list, `-=` removes the last occurrence of the other's whole list, and two delegates
// are equal when their lists name the same targets and methods in the same order, so `handler -= obj.Method` undoes
// `handler += obj.Method` without keeping the delegate object around. Invoking calls every entry in order and
// returns the last result; a null delegate throws NullReferenceException.
//
// A target that is a script object is held weakly: the delegate never keeps it alive, so an object that stores a
// delegate to its own method (its own event's listener, a completion callback of a request it owns) is freed
// once nothing else holds it, and an entry whose target is gone is skipped (a skipped last entry answers R()).
//
// Lambdas hold no state: C++ cannot see what a lambda captures, and a captured `this`, Ref or local reference
// outlives its object silently. So a lambda without a target must capture nothing (it is a static method), and a
// lambda that needs an object names it as its target and receives it as its first parameter:
//
//     onClick->AddListener(TavroAction<>(this, [](mbFoo& self) { self.Flash(); }));
//
// The target is held weakly like a method's, and a target lambda is not called once its engine object was
// destroyed either. Anything else the lambda needs is bound after it as plain values or weak forms (Obj<T>,
// WeakReference<T>), or read from the target's fields. System::Unbound(...) is the explicit exception.
template <class R, class... A> class Delegate<R(A...)> {
public:
    using ScriptHandleTag = void; // a reference type for the class registry

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    // An instance method on a target (`obj.Method`).
    template <class T, class C, std::enable_if_t<std::is_base_of_v<C, T>, int> = 0>
    Delegate(T* target, R (C::*method)(A...)) {
        MakeSingle(target, DelegateDetail::MethodKey::Of(method),
                   [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); });
    }
    template <class T, class C, std::enable_if_t<std::is_base_of_v<C, T>, int> = 0>
    Delegate(T* target, R (C::*method)(A...) const) {
        MakeSingle(target, DelegateDetail::MethodKey::Of(method),
                   [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); });
    }
    // A method or a lambda (and its bound values) on the object a handle (Ref<T>, Obj<T>) holds.
    template <class H, class Method, class... S, std::enable_if_t<DelegateDetail::IsHandle<H>::value, int> = 0>
    Delegate(const H& target, Method&& method, S&&... values)
        : Delegate(target.Get(), std::forward<Method>(method), std::forward<S>(values)...) {}
    // A lambda bound to a target object, which it takes as its first parameter: called only while the target lives
    // and, for an engine object, until it is destroyed (`Delegate(this, [](mbFoo& self, int x) { ... })`).
    template <class T, class F,
              std::enable_if_t<!std::is_member_function_pointer_v<std::decay_t<F>> &&
                                   (std::is_invocable_r_v<R, F&, T&, A...> || std::is_invocable_r_v<R, F&, A...>),
                               int> = 0>
    Delegate(T* target, F&& callable) {
        constexpr bool kObject = std::is_base_of_v<Object, T>;
        constexpr bool kTakesTarget = std::is_invocable_r_v<R, F&, T&, A...>;
        constexpr bool kStateless = std::is_empty_v<std::decay_t<F>>;
        static_assert(kObject, "a lambda's target is a script or engine object, held weakly");
        static_assert(kTakesTarget, "a lambda bound to a target takes it as its first parameter instead of capturing "
                                    "it: Delegate(target, [](Target& self, ...) { ... })");
        static_assert(kStateless || !kTakesTarget,
                      "a lambda bound to a target captures nothing: further values are bound after it "
                      "(Delegate(target, [](Target& self, int32_t i, ...) { ... }, i)) or read from the target");
        if constexpr (kObject && kTakesTarget && kStateless)
            MakeTargetLambda(target, std::decay_t<F>(std::forward<F>(callable)), std::tuple<>());
    }
    // A lambda bound to a target with values of its own, passed to it after the target: numbers, enums, strings and
    // weak forms (Obj<T>, WeakReference<T>) only (`Delegate(this, [](mbMenu& self, int32_t i) { self.Pick(i); }, i)`).
    template <class T, class F, class S0, class... S,
              std::enable_if_t<
                  std::is_invocable_r_v<R, F&, T&, const std::decay_t<S0>&, const std::decay_t<S>&..., A...>, int> = 0>
    Delegate(T* target, F&& callable, S0&& first, S&&... rest) {
        constexpr bool kObject = std::is_base_of_v<Object, T>;
        constexpr bool kStateless = std::is_empty_v<std::decay_t<F>>;
        constexpr bool kBindable = (DelegateDetail::IsBindable<std::decay_t<S0>>::value && ... &&
                                    DelegateDetail::IsBindable<std::decay_t<S>>::value);
        static_assert(kObject, "a lambda's target is a script or engine object, held weakly");
        static_assert(kStateless, "a lambda bound to a target captures nothing: further values are bound after it "
                                  "(Delegate(target, [](Target& self, int32_t i, ...) { ... }, i)) or read from the "
                                  "target");
        static_assert(kBindable, "values bound to a delegate are numbers, enums, strings or weak forms (Obj<T>, "
                                 "WeakReference<T>): a Ref, pointer or reference would outlive its object");
        if constexpr (kObject && kStateless && kBindable)
            MakeTargetLambda(
                target, std::decay_t<F>(std::forward<F>(callable)),
                std::make_tuple(std::decay_t<S0>(std::forward<S0>(first)), std::decay_t<S>(std::forward<S>(rest))...));
    }
    // A static method.
    Delegate(R (*function)(A...)) {
        if (function == nullptr)
            return;
        MakeSingle<void>(nullptr, DelegateDetail::MethodKey::Of(function),
                         [function](A... args) -> R { return function(std::forward<A>(args)...); });
    }
    // An anonymous method: a lambda that captures nothing (a static method whose identity is shared only by copies
    // of this delegate).
    template <class F, std::enable_if_t<
                           !std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                               !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                               !DelegateDetail::IsUnbound<std::decay_t<F>>::value && std::is_invocable_r_v<R, F&, A...>,
                           int> = 0>
    Delegate(F&& callable) {
        static_assert(std::is_empty_v<std::decay_t<F>>,
                      "a capturing lambda needs a target: Delegate(target, [](Target& self, ...) { ... }), or "
                      "System::Unbound(...) where its captures outlive every call");
        MakeAnonymous(std::function<R(A...)>(std::forward<F>(callable)));
    }
    // Any callable, its state held as it is (System::Unbound).
    template <class F> Delegate(UnboundCallable<F> unbound) {
        static_assert(std::is_invocable_r_v<R, F&, A...>, "the callable does not take the delegate's arguments");
        MakeAnonymous(std::function<R(A...)>(std::move(unbound.callable)));
    }

    bool IsNull() const noexcept { return m_List == nullptr; }
    explicit operator bool() const noexcept { return m_List != nullptr; }
    int32_t GetInvocationCount() const noexcept { return m_List != nullptr ? int32_t(m_List->size()) : 0; }
    // The target of the last entry (null for static and anonymous methods, and for a null delegate).
    Object* Target() const noexcept { return m_List != nullptr ? m_List->back().target : nullptr; }
    // The identity of the last entry's target: the script object, or the address of any other target; null for
    // static and anonymous methods and for a null delegate.
    const void* TargetIdentity() const noexcept {
        if (m_List == nullptr)
            return nullptr;
        const Entry& last = m_List->back();
        return last.target != nullptr ? static_cast<const void*>(last.target) : last.rawTarget;
    }
    // The method of the last entry, or null for a null delegate.
    const DelegateDetail::MethodKey* Method() const noexcept {
        return m_List != nullptr ? &m_List->back().method : nullptr;
    }
    // A delegate of a method known only at run time (a method record found by name): `call` runs it, `target` and
    // `method` are its identity. A null target stands for a static method.
    static Delegate Bind(Object* target, const DelegateDetail::MethodKey& method, std::function<R(A...)> call) {
        Delegate result;
        if (target != nullptr)
            result.MakeSingle(target, method, std::move(call));
        else
            result.template MakeSingle<void>(nullptr, method, std::move(call));
        return result;
    }
    std::vector<Delegate> GetInvocationList() const {
        std::vector<Delegate> list;
        if (m_List != nullptr)
            for (const Entry& entry : *m_List)
                list.push_back(Delegate(std::make_shared<const std::vector<Entry>>(1, entry)));
        return list;
    }

    static Delegate Combine(const Delegate& a, const Delegate& b) {
        if (a.m_List == nullptr)
            return b;
        if (b.m_List == nullptr)
            return a;
        auto list = std::make_shared<std::vector<Entry>>(*a.m_List);
        list->insert(list->end(), b.m_List->begin(), b.m_List->end());
        return Delegate(std::move(list));
    }
    // Removes the last occurrence of `value`'s whole list from `source`; `source` unchanged when it is absent.
    static Delegate Remove(const Delegate& source, const Delegate& value) {
        if (source.m_List == nullptr || value.m_List == nullptr)
            return source;
        const std::vector<Entry>& from = *source.m_List;
        const std::vector<Entry>& cut = *value.m_List;
        if (cut.size() > from.size())
            return source;
        for (size_t start = from.size() - cut.size() + 1; start-- > 0;) {
            bool match = true;
            for (size_t i = 0; i < cut.size() && match; ++i)
                match = from[start + i].SameAs(cut[i]);
            if (!match)
                continue;
            if (cut.size() == from.size())
                return Delegate();
            auto list = std::make_shared<std::vector<Entry>>();
            list->insert(list->end(), from.begin(), from.begin() + std::ptrdiff_t(start));
            list->insert(list->end(), from.begin() + std::ptrdiff_t(start + cut.size()), from.end());
            return Delegate(std::move(list));
        }
        return source;
    }
    Delegate& operator+=(const Delegate& other) { return *this = Combine(*this, other); }
    Delegate& operator-=(const Delegate& other) { return *this = Remove(*this, other); }
    friend Delegate operator+(const Delegate& a, const Delegate& b) { return Combine(a, b); }
    friend Delegate operator-(const Delegate& a, const Delegate& b) { return Remove(a, b); }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (a.m_List == b.m_List)
            return true;
        if (a.m_List == nullptr || b.m_List == nullptr || a.m_List->size() != b.m_List->size())
            return false;
        for (size_t i = 0; i < a.m_List->size(); ++i)
            if (!(*a.m_List)[i].SameAs((*b.m_List)[i]))
                return false;
        return true;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return a.m_List == nullptr; }

    // Calls every entry in order with the same arguments; the list is the one at the start of the call, so
    // handlers may add or remove handlers meanwhile.
    R Invoke(A... args) const {
        const std::shared_ptr<const std::vector<Entry>> list = m_List;
        if (list == nullptr)
            DelegateDetail::ThrowNullDelegate();
        const size_t count = list->size();
        for (size_t i = 0; i + 1 < count; ++i)
            CallEntry((*list)[i], args...);
        return CallEntry((*list)[count - 1], std::forward<A>(args)...);
    }
    R operator()(A... args) const { return Invoke(std::forward<A>(args)...); }
    // The asynchronous call on the runtime's pool (defined in AsyncResult.h, which callers include).
    Ref<IAsyncResult> BeginInvoke(A... args, const AsyncCallback& callback, const Ref<Object>& state) const;
    R EndInvoke(const Ref<IAsyncResult>& result) const;

private:
    struct Entry {
        Object* target = nullptr;        // the script object called (identity and Target())
        const void* rawTarget = nullptr; // any other target, for identity
        WeakReferenceBase weakTarget;    // of `target`
        DelegateDetail::MethodKey method;
        std::function<R(A...)> call;

        bool SameAs(const Entry& other) const {
            return target == other.target && rawTarget == other.rawTarget && method == other.method;
        }
    };

    explicit Delegate(std::shared_ptr<const std::vector<Entry>> list) : m_List(std::move(list)) {}

    template <class... P> static R CallEntry(const Entry& entry, P&&... args) {
        if (entry.target == nullptr)
            return entry.call(std::forward<P>(args)...);
        // Held for the call, so a target that drops the last other reference to itself stays valid meanwhile.
        Ref<Object> keep;
        if (entry.weakTarget.Lock(keep) == nullptr)
            return SkippedResult();
        return entry.call(std::forward<P>(args)...);
    }
    // What a skipped entry answers.
    static R SkippedResult() {
        if constexpr (std::is_void_v<R>)
            return;
        else if constexpr (std::is_default_constructible_v<R>)
            return R();
        else
            ThrowNullReferenceException();
    }

    // A target lambda's entry, with the values bound after it. The entry locks the target before the call, so it
    // is alive there. A target whose engine object was destroyed is still a target (the script object lives on and
    // compares with null by identity only), so its entry is called like any other.
    template <class T, class F, class Values> void MakeTargetLambda(T* target, F callable, Values values) {
        DelegateDetail::MethodKey key;
        key.callable = DelegateDetail::NextCallableIdentity();
        MakeSingle(target, key, [target, callable = std::move(callable), values = std::move(values)](A... args) -> R {
            return std::apply(
                [&](const auto&... bound) -> R { return callable(*target, bound..., std::forward<A>(args)...); },
                values);
        });
    }

    void MakeAnonymous(std::function<R(A...)> call) {
        DelegateDetail::MethodKey key;
        key.callable = DelegateDetail::NextCallableIdentity();
        MakeSingle<void>(nullptr, key, std::move(call));
    }

    template <class T, class Call> void MakeSingle(T* target, const DelegateDetail::MethodKey& key, Call&& call) {
        if constexpr (!std::is_void_v<T>) {
            if (target == nullptr)
                throw ArgumentException(String(u"Delegate to an instance method cannot have null 'this'."));
        }
        Entry entry;
        if constexpr (std::is_base_of_v<Object, T>) {
            entry.target = static_cast<Object*>(target);
            entry.weakTarget = WeakReferenceBase(entry.target);
        } else {
            entry.rawTarget = target;
        }
        entry.method = key;
        entry.call = std::function<R(A...)>(std::forward<Call>(call));
        m_List = std::make_shared<const std::vector<Entry>>(1, std::move(entry));
    }

    std::shared_ptr<const std::vector<Entry>> m_List;
};

namespace DelegateDetail {
template <class R, class Tuple, class Sequence> struct FuncOf;
template <class R, class Tuple, size_t... I> struct FuncOf<R, Tuple, std::index_sequence<I...>> {
    using Type = Delegate<R(std::tuple_element_t<I, Tuple>...)>;
};
template <class... T> struct MakeFunc {
    using Tuple = std::tuple<T...>;
    static constexpr size_t kCount = sizeof...(T);
    using Type =
        typename FuncOf<std::tuple_element_t<kCount - 1, Tuple>, Tuple, std::make_index_sequence<kCount - 1>>::Type;
};
} // namespace DelegateDetail

// The method a delegate calls, as a comparable identity (Delegate::Method).
using DelegateMethod = DelegateDetail::MethodKey;

// The runtime's delegate types: Action<T1, T2...> returns nothing, Func<T1, ..., TResult> returns its last type.
template <class... A> using Action = Delegate<void(A...)>;
template <class... T> using Func = typename DelegateDetail::MakeFunc<T...>::Type;
template <class T> using Predicate = Delegate<bool(T)>;
template <class T> using Comparison = Delegate<int32_t(T, T)>;

} // namespace System
