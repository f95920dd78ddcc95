#pragma once

// The UI kit's storable callback. A delegate names a behaviour (`target`) and one of its methods by name
// (`methodName`), optionally with parameters whose values are read from other objects at call time, so prefabs
// and scenes wire events to methods without code; or it wraps an in-memory `Callback` ("raw"). Every notification
// list of the kit (a tween's onFinished, a button's onClick, ...) is a list of delegates run with the static
// `Execute(list)`, which tolerates callbacks that change the list they are run from and drops one-shot entries
// after their call.
//
// Methods are found through the class registry (registered methods, the engine messages and the typed calls'
// methods): the target's class first, then its bases; a method declared twice on one class (overloads) counts as
// not found there. A parameterless method is then called through a bound callback, one with parameters by
// reflection with one argument buffer per delegate. A callback bound to a behaviour's method keeps that method's
// name when the registry knows it; otherwise the delegate keeps the callback itself (raw), since nothing could
// find the method again by name. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptValue.h"
#include "platform/runtime/String.h"

struct ScriptMethod;
struct ScriptField;
struct ScriptType;

class EventDelegate : public System::Object {
    TAVRO_SCRIPT_CLASS(EventDelegate, System::Object)
public:
    // A callback without arguments or result; a chain of subscribers called in the order added.
    using Callback = System::Action<>;

    // One argument of a method with parameters: `obj` itself, or its public property or field named `field`.
    class Parameter : public System::Object {
        TAVRO_SCRIPT_CLASS(Parameter, System::Object)
    public:
        Parameter() = default;
        Parameter(Obj<TavroEngine::Object> object, System::String fieldName)
            : obj(std::move(object)), field(std::move(fieldName)) {}

        // Read afresh at each call; the member lookup runs once. No conversion to `expectedType`.
        ScriptValue value();
        // The class of `obj`, or null (the void type) without one.
        const ScriptClass* type() const;

        Obj<TavroEngine::Object> obj;
        System::String field;
        // The declared type of the parameter it feeds (set by the owning delegate's lookup); null is void.
        const ScriptType* expectedType = nullptr;
        bool cached = false;
        const ScriptMethod* propInfo = nullptr; // the property's getter
        const ScriptField* fieldInfo = nullptr;
    };

    using List = System::Collections::Generic::List<Ref<EventDelegate>>;
    using ParameterArray = System::Array<Ref<Parameter>>;

    EventDelegate() = default;
    explicit EventDelegate(const Callback& call) { Set(call); }
    EventDelegate(Obj<TavroEngine::ScriptBehaviour> target, System::String methodName) {
        Set(std::move(target), std::move(methodName));
    }

    const Obj<TavroEngine::ScriptBehaviour>& target() const { return mTarget; }
    void set_target(Obj<TavroEngine::ScriptBehaviour> value);
    const System::String& methodName() const { return mMethodName; }
    void set_methodName(System::String value);
    const Ref<ParameterArray>& parameters();
    bool isValid();
    bool isEnabled();

    void Set(Obj<TavroEngine::ScriptBehaviour> target, System::String methodName);
    void Clear();
    // Calls the delegate; true when something was called.
    bool Execute();

    bool Equals(const System::Object* other) const override;
    bool Equals(const Callback& callback) const;
    int32_t GetHashCode() const override;
    System::String ToString() const override;

    // List operations; a null list is allowed everywhere.
    static void Execute(const Ref<List>& list);
    static bool IsValid(const Ref<List>& list);
    static Ref<EventDelegate> Set(const Ref<List>& list, const Callback& callback);
    static void Set(const Ref<List>& list, const Ref<EventDelegate>& del);
    static Ref<EventDelegate> Add(const Ref<List>& list, const Callback& callback);
    static Ref<EventDelegate> Add(const Ref<List>& list, const Callback& callback, bool oneShot);
    static void Add(const Ref<List>& list, const Ref<EventDelegate>& ev);
    static void Add(const Ref<List>& list, const Ref<EventDelegate>& ev, bool oneShot);
    static bool Remove(const Ref<List>& list, const Callback& callback);
    static bool Remove(const Ref<List>& list, const Ref<EventDelegate>& ev);

    // Stored (prefabs carry them); the rest is derived by the lookup.
    Obj<TavroEngine::ScriptBehaviour> mTarget;
    System::String mMethodName;
    Ref<ParameterArray> mParameters;
    bool oneShot = false;

    Callback mCachedCallback;
    bool mRawDelegate = false;
    bool mCached = false;
    const ScriptMethod* mMethod = nullptr;
    // The lookup found the method but it returns a value.
    bool mReturnsValue = false;
    std::vector<ScriptValue> mArgs;

private:
    void Set(const Callback& call);
    void Cache();
    void Forget();
    static System::String GetMethodName(const Callback& callback);
    static bool IsValid(const Callback& callback) { return !callback.IsNull(); }
    // The behaviour a callback is bound to, or null.
    static TavroEngine::ScriptBehaviour* BehaviourOf(const Callback& callback);
};
