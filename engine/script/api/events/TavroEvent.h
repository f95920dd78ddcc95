#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/script/api/events/InvokableCall.h"
#include "engine/script/api/events/TavroEventBase.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::Events {

namespace EventDetail {
// "TavroEvent" without type arguments, else "TavroEvent`2[System.Single,System.String]".
std::string GenericClassName(const char* name, std::initializer_list<const ScriptClass*> arguments);
} // namespace EventDetail

// An event whose listeners take the arguments T... (none, or one to four): TavroEvent<> is the plain event,
// TavroEvent<float> one with a float, and so on. An event whose listeners are all runtime listeners of its own
// argument types passes the arguments to their delegates as they are. Otherwise the arguments travel in an array
// made once and reused by every invocation, so reference-type arguments allocate nothing (a string goes in a box the
// event keeps for the next raise) and value-type arguments are boxed each time.
//
//     Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
//     changed->AddListener(TavroAction<float>(this, &mbSlider::OnChanged));
//     changed->Invoke(0.5f);
//
// Each instantiation is its own script class ("TavroEngine.Events.TavroEvent`1[System.Single]"), so classes that
// derive from one (a slider's event) can register with it as their parent.
template <class... T> class TavroEvent : public TavroEventBase {
    TAVRO_SCRIPT_CLASS(TavroEvent, TavroEventBase)
    static_assert(sizeof...(T) <= 4, "events take at most four arguments");
    static constexpr int32_t kArgumentCount = int32_t(sizeof...(T));

    TavroEvent() : m_InvokeArray(MakeRef<ObjectArray>(kArgumentCount)) {}

    // Typed listeners, the typed raise and the static GetDelegate belong to events of at most one argument; the
    // events of two to four arguments take stored listeners only.
    static constexpr bool kTypedListeners = sizeof...(T) <= 1;

    // A null delegate is accepted; raising the event then raises NullReferenceException when it reaches it.
    void AddListener(const TavroAction<T...>& call) requires kTypedListeners { AddCall(GetDelegate(call)); }
    // Removes every runtime listener made for the same target and method; a null delegate raises
    // NullReferenceException.
    void RemoveListener(const TavroAction<T...>& call) requires kTypedListeners {
        if (call.IsNull())
            throw System::NullReferenceException();
        TavroEventBase::RemoveListener(call.TargetIdentity(), *call.Method());
    }

    MethodInfo FindMethod_Impl(System::String name, System::Object* targetObj) override {
        const std::array<const ScriptClass*, sizeof...(T)> types = {&EventArgument<T>::Class()...};
        return GetValidMethodInfo(targetObj, name, types);
    }
    Ref<BaseInvokableCall> GetDelegate(System::Object* target, MethodInfo theFunction) override {
        return MakeRef<InvokableCall<T...>>(target, theFunction);
    }
    static Ref<BaseInvokableCall> GetDelegate(const TavroAction<T...>& action) requires kTypedListeners {
        return MakeRef<InvokableCall<T...>>(action);
    }

    // Runs the persistent calls, then the runtime listeners, with these arguments. An exception from a listener
    // propagates; the calls after it do not run.
    void Invoke(T... args) requires kTypedListeners {
        // Only runtime listeners of these argument types: their delegates are called with the values as they are.
        if (InvokeTyped(InvokableCall<T...>::TypedIdentity(), [&](BaseInvokableCall& call) {
                static_cast<InvokableCall<T...>&>(call).InvokeTyped(args...);
            }))
            return;
        ObjectArray& array = *m_InvokeArray;
        // A listener may raise this event again, which refills the shared array; the calls after it still get
        // this invocation's arguments. The array is left as it was found, so it keeps no argument alive.
        struct Restore {
            TavroEvent& event;
            std::array<Ref<System::Object>, sizeof...(T)> saved;
            ~Restore() {
                for (int32_t i = 0; i < kArgumentCount; ++i)
                    (*event.m_InvokeArray)[i] = std::move(saved[size_t(i)]);
                int32_t index = 0;
                (ReleaseSpare<T>(event.m_Spares[size_t(index++)]), ...);
            }
        } restore{*this, {}};
        int32_t index = 0;
        ((restore.saved[size_t(index)] = std::move(array[index]),
          array[index] = BoxArgument<T>(m_Spares[size_t(index)], args), ++index),
         ...);
        TavroEventBase::Invoke(m_InvokeArray.Get());
    }

private:
    // Strings are boxed once per event and the box reused; value types are boxed per raise, script objects go in
    // as they are.
    template <class A> static Ref<System::Object> BoxArgument(Ref<System::Object>& spare, const A& value) {
        if constexpr (requires { EventArgument<A>::BoxReusing(spare, value); })
            return EventArgument<A>::BoxReusing(spare, value);
        else
            return EventArgument<A>::Box(value);
    }
    template <class A> static void ReleaseSpare(Ref<System::Object>& spare) {
        if constexpr (requires { EventArgument<A>::ReleaseSpare(spare); })
            EventArgument<A>::ReleaseSpare(spare);
    }

    Ref<ObjectArray> m_InvokeArray;
    std::array<Ref<System::Object>, sizeof...(T)> m_Spares;
};

template <class... T> const ScriptClass& TavroEvent<T...>::StaticClass() {
    static ScriptClassDetail::ScriptClassSlot slot;
    static const std::string name = EventDetail::GenericClassName("TavroEvent", {&EventArgument<T>::Class()...});
    // Events are stored in the fields of the components that hold them.
    return slot.Get<TavroEvent>("TavroEngine.Events", name.c_str(), kEngineAssembly,
                                [](ScriptClassBuilder<TavroEvent>& klass) { klass.Flags(kClassSerializable); });
}

} // namespace TavroEngine::Events
