#pragma once

#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/YieldInstruction.h"
#include "platform/runtime/IEnumerator.h"

namespace TavroEngine {

// The base of every script component class. The engine calls its message methods (Awake, OnEnable, Start,
// Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy, the engine messages) by name: a class's member functions
// of those names are registered at compile time (ScriptClassBuilder.h). It runs the component's coroutines; a
// coroutine of a destroyed behaviour never resumes.
class ScriptBehaviour : public Behaviour {
    TAVRO_SCRIPT_CLASS(ScriptBehaviour, Behaviour)

    // Starts a coroutine and runs it to its first yield; the handle, or null when it ended within that step.
    Ref<Coroutine> StartCoroutine(IEnumerator routine);
    // The same with the instance method of that name (called with the value when it takes one parameter).
    Ref<Coroutine> StartCoroutine(System::String methodName);
    Ref<Coroutine> StartCoroutine(System::String methodName, Ref<System::Object> value);
    Ref<Coroutine> StartCoroutine_Auto(IEnumerator routine);
    // Typed forms: the coroutine method named by its member (`StartCoroutine<&mbEnemy::Run>()`), registered if
    // nobody did, so StopCoroutine by the same name finds it.
    template <auto Method> Ref<Coroutine> StartCoroutine() {
        return StartCoroutine(TypedMessageName<Method>());
    }
    template <auto Method> Ref<Coroutine> StartCoroutine(Ref<System::Object> value) {
        return StartCoroutine(TypedMessageName<Method>(), std::move(value));
    }
    template <auto Method> void StopCoroutine() { StopCoroutine(TypedMessageName<Method>()); }

    // Stops the first coroutine started by the method of that name (the pending steps of all of them).
    void StopCoroutine(System::String methodName);
    void StopCoroutine(IEnumerator routine);
    void StopCoroutine(Ref<Coroutine> routine);
    void StopAllCoroutines();

    bool useGUILayout();
    void set_useGUILayout(bool value);

    // Debug.Log of the message ("Null" for a null one).
    static void print(const DebugMessage& message) { Debug::Log(message); }
};

} // namespace TavroEngine
