#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/events/BaseInvokableCall.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine::Events {

class InvokableCallList;
class TavroEventBase;

enum class PersistentListenerMode : int32_t {
    EventDefined = 0,
    Void = 1,
    Object = 2,
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};

enum class TavroEventCallState : int32_t {
    Off = 0,
    EditorAndRuntime = 1,
    RuntimeOnly = 2,
};

// The one stored argument of a serialised listener, by kind.
class ArgumentCache : public System::Object {
    TAVRO_SCRIPT_CLASS(ArgumentCache, System::Object)

    Obj<TavroEngine::Object> tavroObjectArgument() const { return m_ObjectArgument; }
    System::String tavroObjectArgumentAssemblyTypeName() const { return m_ObjectArgumentAssemblyTypeName; }
    int32_t intArgument() const { return m_IntArgument; }
    float floatArgument() const { return m_FloatArgument; }
    System::String stringArgument() const { return m_StringArgument; }
    bool boolArgument() const { return m_BoolArgument; }

    Obj<TavroEngine::Object> m_ObjectArgument;
    System::String m_ObjectArgumentAssemblyTypeName;
    int32_t m_IntArgument = 0;
    float m_FloatArgument = 0.0f;
    System::String m_StringArgument;
    bool m_BoolArgument = false;
};

// A serialised listener: the target object, the method by name, how it is called and its stored argument.
class PersistentCall : public System::Object {
    TAVRO_SCRIPT_CLASS(PersistentCall, System::Object)

    Obj<TavroEngine::Object> target() const { return m_Target; }
    System::String methodName() const { return m_MethodName; }
    PersistentListenerMode mode() const { return m_Mode; }
    Ref<ArgumentCache> arguments() const { return m_Arguments; }

    // The target is a live engine object and the method name is not empty.
    bool IsValid() const;
    // The call record for this listener on that event; null when the call is off, the method is not found or the
    // mode is not one this build makes calls for. A stored-argument mode without its ArgumentCache raises
    // NullReferenceException.
    Ref<BaseInvokableCall> GetRuntimeCall(TavroEventBase* theEvent) const;
    // The Object mode's record: the stored object is passed when it is of the class the ArgumentCache names (null
    // otherwise); that class is looked up among the registered classes only, TavroEngine.Object when unknown.
    static Ref<BaseInvokableCall> GetObjectCall(TavroEngine::Object* target, MethodInfo method,
                                                const ArgumentCache* arguments);

    Obj<TavroEngine::Object> m_Target;
    System::String m_MethodName;
    PersistentListenerMode m_Mode = PersistentListenerMode::EventDefined;
    Ref<ArgumentCache> m_Arguments = MakeRef<ArgumentCache>();
    TavroEventCallState m_CallState = TavroEventCallState::RuntimeOnly;
};

// The serialised listeners of one event, in order.
class PersistentCallGroup : public System::Object {
    TAVRO_SCRIPT_CLASS(PersistentCallGroup, System::Object)

    // Adds the call record of every valid listener that gives one, in order, to the list's persistent calls.
    void Initialize(InvokableCallList& invokableList, TavroEventBase* tavroEventBase) const;

    Ref<System::Collections::Generic::List<Ref<PersistentCall>>> m_Calls =
        MakeRef<System::Collections::Generic::List<Ref<PersistentCall>>>();
};

} // namespace TavroEngine::Events

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::Events::PersistentListenerMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::Events::TavroEventCallState)
