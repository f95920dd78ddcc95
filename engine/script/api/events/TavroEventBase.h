#pragma once

#include <utility>

#include <span>

#include "engine/script/api/events/BaseInvokableCall.h"
#include "engine/script/api/events/InvokableCallList.h"
#include "engine/script/api/events/PersistentCall.h"

namespace TavroEngine::Events {

// The base of every script event: a call list of persistent calls, built from the serialised listeners at the first
// invocation after they changed, and runtime listeners added by script code. Raising the event runs the persistent
// calls in their serialised order, then the runtime listeners in the order they were added. Main thread only.
class TavroEventBase : public System::Object {
    TAVRO_SCRIPT_CLASS(TavroEventBase, System::Object)

    TavroEventBase();

    // Stores the event's class name in m_TypeName when it has none yet. The script runtime's constructor fills it
    // from the object's own class; a C++ base constructor cannot see the derived class, so the name is filled
    // here, before the first write, and the stored form is the same.
    virtual void OnBeforeSerialize();
    // The serialised listeners may have changed: they are rebuilt at the next invocation; m_TypeName is set again
    // to the event's own class, whatever the data held.
    virtual void OnAfterDeserialize();
    // The method a listener of mode EventDefined calls: one taking the event's own arguments.
    virtual MethodInfo FindMethod_Impl(System::String name, System::Object* targetObj) = 0;
    // The call record of such a listener.
    virtual Ref<BaseInvokableCall> GetDelegate(System::Object* target, MethodInfo theFunction) = 0;

    // The method a serialised listener names, looked up as its mode asks (Object mode: one parameter of the type
    // its ArgumentCache names, TavroEngine.Object when that name is empty or unknown).
    MethodInfo FindMethod(const PersistentCall& call);
    // The registered class an assembly-qualified name in serialised data names ("Ns.Class, Assembly"), or null.
    // Only the class registry is searched: nothing is loaded by a name read from data.
    static const ScriptClass* ArgumentTypeFromName(const System::String& assemblyQualifiedName);
    MethodInfo FindMethod(System::String name, System::Object* listener, PersistentListenerMode mode,
                          const ScriptClass* argumentType);
    // An instance method of that name whose parameters take exactly these types, searched from the object's class
    // up to (not including) System.Object. A method the runtime's binder would accept only through a conversion
    // between a primitive and a non-primitive type (an int for an object parameter) is not taken. Null when none;
    // a null object raises NullReferenceException.
    static MethodInfo GetValidMethodInfo(System::Object* obj, const System::String& functionName,
                                         std::span<const ScriptClass* const> argumentTypes);

    void DirtyPersistentCalls();
    void RebuildPersistentCallsIfNeeded();
    // The object's text, a blank and the event's class name.
    System::String ToString() const override;

    // The assembly-qualified name of the event's class.
    System::String GetTypeName() const;

    Ref<PersistentCallGroup> m_PersistentCalls = MakeRef<PersistentCallGroup>();
    // The assembly-qualified name of the event's own class (GetTypeName), kept with the stored listeners.
    System::String m_TypeName;

protected:
    // Appends a runtime listener (no check of the record).
    void AddCall(Ref<BaseInvokableCall> call);
    void RemoveListener(const void* targetObj, const MethodIdentity& method);
    void Invoke(ObjectArray* parameters);

    const InvokableCallList& GetCalls() const { return m_Calls; }
    // The typed raise over the calls (InvokableCallList::InvokeTyped), after the persistent calls are rebuilt.
    template <class Run> bool InvokeTyped(const void* key, Run&& run) {
        if (m_CallsDirty) // the check inline: a raise is per frame, a rebuild once after a change
            RebuildPersistentCallsIfNeeded();
        return m_Calls.InvokeTyped(key, std::forward<Run>(run));
    }

private:
    InvokableCallList m_Calls;
    bool m_CallsDirty = true;
};

} // namespace TavroEngine::Events
