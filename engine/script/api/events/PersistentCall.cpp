/*
 * Turns an event's serialised listeners into call records and registers the listener classes and
 * enums with the script runtime. The group walks its stored listeners in order, passes over the
 * unusable ones and asks each of the others for a record. The listener has the event resolve its
 * method name, then picks the record type by its mode, so the method search and the record must
 * agree on the argument type. The finished records go to the persistent part of the event's call
 * list.
 */
#include "engine/script/api/events/PersistentCall.h"

#include "engine/script/api/events/InvokableCall.h"
#include "engine/script/api/events/InvokableCallList.h"
#include "engine/script/api/events/TavroEventBase.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::Events {

// Needed before GetRuntimeCall: the method search behind it raises NullReferenceException for a
// null target.
bool PersistentCall::IsValid() const {
    return m_Target != nullptr && !System::String::IsNullOrEmpty(m_MethodName);
}

Ref<BaseInvokableCall> PersistentCall::GetRuntimeCall(TavroEventBase* theEvent) const {
    // Off is the only state told apart here; EditorAndRuntime and RuntimeOnly both give a record.
    // Testing it first spares an off listener the method search.
    if (m_CallState == TavroEventCallState::Off || theEvent == nullptr)
        return nullptr;
    // The search already takes the mode into account: in Int mode it asks for one int32 parameter,
    // which is what the CachedInvokableCall<int32_t> below is made for.
    MethodInfo method = theEvent->FindMethod(*this);
    if (method == nullptr)
        return nullptr;
    TavroEngine::Object* target = m_Target.Get();
    switch (m_Mode) {
    // Only the event knows its own argument types, so it makes the record: a TavroEvent<float>
    // gives an InvokableCall<float>.
    case PersistentListenerMode::EventDefined:
        return theEvent->GetDelegate(target, method);
    case PersistentListenerMode::Void:
        return MakeRef<InvokableCall<>>(target, method);
    case PersistentListenerMode::Int:
        return MakeRef<CachedInvokableCall<int32_t>>(target, method, m_Arguments->m_IntArgument);
    case PersistentListenerMode::Float:
        return MakeRef<CachedInvokableCall<float>>(target, method, m_Arguments->m_FloatArgument);
    case PersistentListenerMode::String:
        return MakeRef<CachedInvokableCall<System::String>>(target, method, m_Arguments->m_StringArgument);
    case PersistentListenerMode::Bool:
        return MakeRef<CachedInvokableCall<bool>>(target, method, m_Arguments->m_BoolArgument);
    // The pointer goes on unchecked because GetObjectCall accepts null, while the stored-value
    // modes above dereference m_Arguments.
    case PersistentListenerMode::Object:
        return GetObjectCall(target, method, m_Arguments.Get());
    // A mode outside the enum has already ended at the null method, as FindMethod answers null for
    // it.
    default:
        return nullptr;
    }
}

Ref<BaseInvokableCall> PersistentCall::GetObjectCall(TavroEngine::Object* target, MethodInfo method,
                                                    const ArgumentCache* arguments) {
    // The type is looked up among the registered classes only: a name read from the data never loads anything.
    const ScriptClass* type = arguments != nullptr
                                  ? TavroEventBase::ArgumentTypeFromName(arguments->m_ObjectArgumentAssemblyTypeName)
                                  : nullptr;
    // The same fallback as in TavroEventBase::FindMethod, so the method is searched with the type
    // the record is given. Changing one without the other would pair a method with the wrong
    // argument class.
    if (type == nullptr)
        type = &TavroEngine::Object::StaticClass();
    const Obj<TavroEngine::Object> value = arguments != nullptr ? arguments->m_ObjectArgument : Obj<TavroEngine::Object>();
    return MakeRef<ObjectCachedInvokableCall>(target, method, *type, value);
}

// Only appends, so the list's persistent calls must be empty beforehand; DirtyPersistentCalls
// clears them. A second run without that would make each listener fire twice.
void PersistentCallGroup::Initialize(InvokableCallList& invokableList, TavroEventBase* tavroEventBase) const {
    if (m_Calls == nullptr)
        return;
    for (const Ref<PersistentCall>& call : *m_Calls) {
        if (call == nullptr || !call->IsValid())
            continue;
        Ref<BaseInvokableCall> runtimeCall = call->GetRuntimeCall(tavroEventBase);
        // A listener without a record is dropped and the others keep their order: of three valid
        // listeners with the second Off, the first and third are added.
        if (runtimeCall != nullptr)
            invokableList.AddPersistentInvokableCall(std::move(runtimeCall));
    }
}

// A further kind of stored argument needs a field here, a mode, and a case in both GetRuntimeCall
// and TavroEventBase::FindMethod.
TAVRO_REGISTER_SCRIPT_CLASS(ArgumentCache, "TavroEngine.Events", kEngineAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&ArgumentCache::m_ObjectArgument>(kFieldPrivate)
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&ArgumentCache::m_ObjectArgumentAssemblyTypeName>(kFieldPrivate)
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&ArgumentCache::m_IntArgument>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&ArgumentCache::m_FloatArgument>(kFieldPrivate)
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&ArgumentCache::m_StringArgument>(kFieldPrivate)
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&ArgumentCache::m_BoolArgument>(kFieldPrivate)
        .Attribute("TavroEngine.SerializeField");
}

// m_Mode and m_CallState are enums whose script types are registered below, outside the namespace.
TAVRO_REGISTER_SCRIPT_CLASS(PersistentCall, "TavroEngine.Events", kEngineAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&PersistentCall::m_Target>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&PersistentCall::m_MethodName>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&PersistentCall::m_Mode>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&PersistentCall::m_Arguments>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&PersistentCall::m_CallState>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}

TAVRO_REGISTER_SCRIPT_CLASS(PersistentCallGroup, "TavroEngine.Events", kEngineAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&PersistentCallGroup::m_Calls>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::Events

// The names are given as text, so renaming a C++ enumerator leaves the name registered for scripts
// unchanged.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::Events::PersistentListenerMode, "TavroEngine.Events", "PersistentListenerMode",
                           TavroEngine::kEngineAssembly) {
    using TavroEngine::Events::PersistentListenerMode;
    klass.EnumValue("EventDefined", PersistentListenerMode::EventDefined);
    klass.EnumValue("Void", PersistentListenerMode::Void);
    klass.EnumValue("Object", PersistentListenerMode::Object);
    klass.EnumValue("Int", PersistentListenerMode::Int);
    klass.EnumValue("Float", PersistentListenerMode::Float);
    klass.EnumValue("String", PersistentListenerMode::String);
    klass.EnumValue("Bool", PersistentListenerMode::Bool);
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::Events::TavroEventCallState, "TavroEngine.Events", "TavroEventCallState",
                           TavroEngine::kEngineAssembly) {
    using TavroEngine::Events::TavroEventCallState;
    klass.EnumValue("Off", TavroEventCallState::Off);
    klass.EnumValue("EditorAndRuntime", TavroEventCallState::EditorAndRuntime);
    klass.EnumValue("RuntimeOnly", TavroEventCallState::RuntimeOnly);
}
