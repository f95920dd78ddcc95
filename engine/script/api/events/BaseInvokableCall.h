#pragma once

#include <cstdint>

#include "engine/script/api/events/EventArgument.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Object.h"

struct ScriptMethod;

namespace TavroEngine::Events {

// A method found by name among a class's registered methods (the script runtime's MethodInfo).
using MethodInfo = const ScriptMethod*;
// The identity of a delegate's method, compared when listeners are removed by target and method.
using MethodIdentity = System::DelegateMethod;
MethodIdentity MethodIdentityOf(MethodInfo method);

// The listener delegates: TavroAction<> takes no argument, TavroAction<T0> ... TavroAction<T0, T1, T2, T3> one to four.
template <class... T> using TavroAction = System::Action<T...>;

// One entry of an event's call list: a persistent call made from serialised data, or a runtime listener.
class BaseInvokableCall : public System::Object {
public:
    BaseInvokableCall() = default;
    // Raises ArgumentNullException naming "target", then "function", for a null argument.
    BaseInvokableCall(const System::Object* target, MethodInfo function);

    // `args` is the event's argument array (null is possible); records check and convert it themselves.
    virtual void Invoke(ObjectArray* args) = 0;
    // Whether the record calls `method` on the target of that identity.
    virtual bool Find(const void* targetObj, const MethodIdentity& method) = 0;
    // Records that call a delegate with the event's own argument types answer the identity of those types, so a
    // typed raise can call them without boxing (TavroEvent::Invoke); null for every other record.
    virtual const void* TypedKey() const { return nullptr; }

    // Returns when `arg` is null or a T; otherwise raises ArgumentException naming the argument's type and T.
    template <class T> static void ThrowOnInvalidArg(System::Object* arg, int32_t index = 0) {
        if (arg != nullptr && !EventArgument<T>::Is(*arg))
            ThrowWrongArgumentType(*arg, EventArgument<T>::Class(), index);
    }

    // Whether a delegate may be called: a null delegate raises NullReferenceException; a static (or anonymous)
    // method always may, an instance method when its target is there. A destroyed engine object still counts as a
    // target: the test is by identity only.
    template <class... A> static bool AllowInvoke(const TavroAction<A...>& delegate) {
        if (delegate.IsNull() || delegate.Method() == nullptr)
            ThrowNullDelegate();
        // A delegate here cannot be made for an instance method without its target (the runtime refuses it), so
        // every delegate that exists passes.
        return true;
    }

protected:
    [[noreturn]] static void ThrowWrongArgumentType(const System::Object& arg, const ScriptClass& expected,
                                                    int32_t index);
    [[noreturn]] static void ThrowWrongArgumentCount(int32_t expected);
    [[noreturn]] static void ThrowNullDelegate();
};

} // namespace TavroEngine::Events
