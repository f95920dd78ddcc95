#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"

#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

#include "engine/script/api/events/BaseInvokableCall.h"
#include "platform/runtime/ScriptClass.h"

namespace TavroEngine::Events {

namespace EventDetail {
// Whether a method with these parameters can be called with arguments of the given classes: same count, and each
// parameter takes its argument (the same class, a base class, or object).
bool AcceptsArguments(const ScriptMethod& method, const ScriptClass* const* argumentClasses, int32_t count);
void InvokeMethod(const ScriptMethod& method, System::Object* target, const ScriptValue* arguments, int32_t count);
} // namespace EventDetail

// The delegate the runtime creates for a method found by name, bound to its target: empty when the method cannot
// take the action's arguments (or is static: persistent listeners call instance methods).
template <class... T> TavroAction<T...> CreateMethodDelegate(System::Object* target, MethodInfo method) {
    if (method == nullptr || method->IsStatic() || target == nullptr)
        return TavroAction<T...>();
    const std::array<const ScriptClass*, sizeof...(T) + 1> classes = {&EventArgument<T>::Class()..., nullptr};
    if (!EventDetail::AcceptsArguments(*method, classes.data(), int32_t(sizeof...(T))))
        return TavroAction<T...>();
    return TavroAction<T...>::Bind(target, MethodIdentityOf(method), [target, method](T... args) {
        const std::array<ScriptValue, sizeof...(T) + 1> values = {ToScriptValue(args)..., ScriptValue()};
        EventDetail::InvokeMethod(*method, target, values.data(), int32_t(sizeof...(T)));
    });
}

// The call record of a listener with one to four arguments: checks the event's argument array (length, then each
// argument's type), converts the arguments in order and runs the delegate chain with them.
template <class... T> class InvokableCall : public BaseInvokableCall {
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 4);

public:
    static constexpr int32_t kArgumentCount = int32_t(sizeof...(T));

    InvokableCall(System::Object* target, MethodInfo theFunction) : BaseInvokableCall(target, theFunction) {
        Delegate += CreateMethodDelegate<T...>(target, theFunction);
    }
    // Only the one-argument record wraps a runtime listener; the others are made for stored listeners.
    explicit InvokableCall(const TavroAction<T...>& callback) requires(sizeof...(T) == 1) { Delegate += callback; }

    void Invoke(ObjectArray* args) override {
        if (args == nullptr)
            throw System::NullReferenceException();
        if (args->Length() != kArgumentCount)
            ThrowWrongArgumentCount(kArgumentCount);
        CheckArguments(*args, std::index_sequence_for<T...>{});
        if (!AllowInvoke(Delegate))
            return;
        if (Delegate.IsNull())
            throw System::NullReferenceException();
        Run(*args, std::index_sequence_for<T...>{});
    }

    bool Find(const void* targetObj, const MethodIdentity& method) override {
        if (Delegate.IsNull())
            throw System::NullReferenceException();
        return Delegate.TargetIdentity() == targetObj && *Delegate.Method() == method;
    }

    static const void* TypedIdentity() {
        static const char identity = 0;
        return &identity;
    }
    const void* TypedKey() const override { return TypedIdentity(); }
    // The typed raise: the delegate with the arguments as they are.
    void InvokeTyped(const T&... args) {
        if (AllowInvoke(Delegate))
            Delegate.Invoke(args...);
    }

    TavroAction<T...> Delegate;

private:
    template <size_t... I> static void CheckArguments(ObjectArray& args, std::index_sequence<I...>) {
        (ThrowOnInvalidArg<T>(args[int32_t(I)].Get(), int32_t(I)), ...);
    }
    template <size_t... I> void Run(ObjectArray& args, std::index_sequence<I...>) {
        // Braced initialisation converts the arguments in order.
        std::tuple<T...> values{EventArgument<T>::Unbox(args[int32_t(I)].Get())...};
        Delegate.Invoke(std::get<I>(values)...);
    }

public:
    InvokableCall(const InvokableCall&) = delete;
    InvokableCall& operator=(const InvokableCall&) = delete;
};

// The call record of a listener without arguments: the event's arguments are ignored.
template <> class InvokableCall<> : public BaseInvokableCall {
public:
    InvokableCall(System::Object* target, MethodInfo theFunction);
    explicit InvokableCall(const TavroAction<>& action);

    void Invoke(ObjectArray* args) override;
    bool Find(const void* targetObj, const MethodIdentity& method) override;

    static const void* TypedIdentity() {
        static const char identity = 0;
        return &identity;
    }
    const void* TypedKey() const override { return TypedIdentity(); }
    void InvokeTyped() {
        if (AllowInvoke(Delegate))
            Delegate.Invoke();
    }

    TavroAction<> Delegate;
};

// A persistent listener with a value stored with it: every invocation calls the method with that value, whatever
// the event's own arguments are. The value is boxed once, here.
template <class T> class CachedInvokableCall : public InvokableCall<T> {
public:
    CachedInvokableCall(TavroEngine::Object* target, MethodInfo theFunction, const T& argument)
        : InvokableCall<T>(target, theFunction), m_Arg1(MakeRef<ObjectArray>(1)) {
        (*m_Arg1)[0] = EventArgument<T>::Box(argument);
    }

    void Invoke(ObjectArray*) override { InvokableCall<T>::Invoke(m_Arg1.Get()); }
    const void* TypedKey() const override { return nullptr; } // calls with its stored value

private:
    Ref<ObjectArray> m_Arg1;
};

// A persistent listener of the Object mode: calls the method with the stored engine object. The argument's class is
// only known from the serialised data, so the record keeps it as data instead of as a template argument; a stored
// object of another class is passed as null (the method would not take it).
class ObjectCachedInvokableCall : public BaseInvokableCall {
public:
    ObjectCachedInvokableCall(TavroEngine::Object* target, MethodInfo theFunction, const ScriptClass& argumentType,
                              const Obj<TavroEngine::Object>& argument);

    void Invoke(ObjectArray*) override;
    bool Find(const void* targetObj, const MethodIdentity& method) override;
    // The object the calls pass (null when the stored one was of another class).
    const Obj<TavroEngine::Object>& GetArgument() const { return m_Argument; }

private:
    // Held as the other records' delegates hold theirs: the call reaches the target while its wrapper lives, also
    // after its engine object was destroyed, and never reaches a freed wrapper.
    System::WeakReferenceBase m_Target;
    const void* m_TargetIdentity = nullptr;
    MethodInfo m_Method = nullptr;
    Obj<TavroEngine::Object> m_Argument;
};

} // namespace TavroEngine::Events
