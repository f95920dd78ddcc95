/*
 * Forwards coroutine control and the GUI layout flag from script components to the engine through
 * internal calls named by signature text. Each forwarding method keeps its call in a
 * function-local static, so it is built on the method's first use and then shared by all
 * behaviours, and the behaviour itself travels as the first argument. The enumerator start goes
 * through StartCoroutine_Auto, and the name-only start through the overload that takes a value.
 * The block at the end registers the methods under their script names.
 */
#include "engine/script/api/ScriptBehaviour.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Ref<Coroutine> ScriptBehaviour::StartCoroutine(IEnumerator routine) {
    return StartCoroutine_Auto(std::move(routine));
}

Ref<Coroutine> ScriptBehaviour::StartCoroutine_Auto(IEnumerator routine) {
    // The pointer type lists the signature's parameters with the receiver added in front, so a
    // change to one must be matched in the other.
    static InternalCall<Ref<Coroutine> (*)(ScriptBehaviour*, IEnumerator)> s_Call(
        "TavroEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
    return s_Call.Get()(this, std::move(routine));
}

Ref<Coroutine> ScriptBehaviour::StartCoroutine(System::String methodName) {
    // Starting by name alone and starting with an explicit null value reach the engine as the same
    // call.
    return StartCoroutine(std::move(methodName), nullptr);
}

Ref<Coroutine> ScriptBehaviour::StartCoroutine(System::String methodName, Ref<System::Object> value) {
    static InternalCall<Ref<Coroutine> (*)(ScriptBehaviour*, System::String, Ref<System::Object>)> s_Call(
        "TavroEngine.ScriptBehaviour::StartCoroutine(System.String,System.Object)");
    return s_Call.Get()(this, std::move(methodName), std::move(value));
}

void ScriptBehaviour::StopCoroutine(System::String methodName) {
    static InternalCall<void (*)(ScriptBehaviour*, System::String)> s_Call(
        "TavroEngine.ScriptBehaviour::StopCoroutine(System.String)");
    s_Call.Get()(this, std::move(methodName));
}

void ScriptBehaviour::StopCoroutine(IEnumerator routine) {
    // The engine uses a different entry name for each kind of argument to stop by, so this text
    // cannot be derived from the C++ method name.
    static InternalCall<void (*)(ScriptBehaviour*, IEnumerator)> s_Call(
        "TavroEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)");
    s_Call.Get()(this, std::move(routine));
}

void ScriptBehaviour::StopCoroutine(Ref<Coroutine> routine) {
    static InternalCall<void (*)(ScriptBehaviour*, Ref<Coroutine>)> s_Call(
        "TavroEngine.ScriptBehaviour::StopCoroutine_Auto(TavroEngine.Coroutine)");
    s_Call.Get()(this, std::move(routine));
}

void ScriptBehaviour::StopAllCoroutines() {
    static InternalCall<void (*)(ScriptBehaviour*)> s_Call("TavroEngine.ScriptBehaviour::StopAllCoroutines()");
    s_Call.Get()(this);
}

bool ScriptBehaviour::useGUILayout() {
    static InternalCall<bool (*)(ScriptBehaviour*)> s_Call("TavroEngine.ScriptBehaviour::get_useGUILayout()");
    return s_Call.Get()(this);
}

void ScriptBehaviour::set_useGUILayout(bool value) {
    static InternalCall<void (*)(ScriptBehaviour*, bool)> s_Call(
        "TavroEngine.ScriptBehaviour::set_useGUILayout(System.Boolean)");
    s_Call.Get()(this, value);
}

TAVRO_REGISTER_SCRIPT_CLASS(ScriptBehaviour, "TavroEngine", kEngineAssembly) {
    // The cast picks one overload, because the address of an overloaded method names no single
    // function.
    klass.Method("StartCoroutine", static_cast<Ref<Coroutine> (ScriptBehaviour::*)(IEnumerator)>(
                                       &ScriptBehaviour::StartCoroutine));
    klass.Method("StartCoroutine", static_cast<Ref<Coroutine> (ScriptBehaviour::*)(System::String)>(
                                       &ScriptBehaviour::StartCoroutine));
    klass.Method("StartCoroutine",
                 static_cast<Ref<Coroutine> (ScriptBehaviour::*)(System::String, Ref<System::Object>)>(
                     &ScriptBehaviour::StartCoroutine));
    klass.Method<&ScriptBehaviour::StartCoroutine_Auto>();
    klass.Method("StopCoroutine",
                 static_cast<void (ScriptBehaviour::*)(System::String)>(&ScriptBehaviour::StopCoroutine));
    klass.Method("StopCoroutine", static_cast<void (ScriptBehaviour::*)(IEnumerator)>(&ScriptBehaviour::StopCoroutine));
    klass.Method("StopCoroutine",
                 static_cast<void (ScriptBehaviour::*)(Ref<Coroutine>)>(&ScriptBehaviour::StopCoroutine));
    klass.Method<&ScriptBehaviour::StopAllCoroutines>();
    // The C++ getter lacks the get_ prefix, so its script name is spelled out here.
    klass.Method("get_useGUILayout", &ScriptBehaviour::useGUILayout);
    klass.Method<&ScriptBehaviour::set_useGUILayout>();
}

} // namespace TavroEngine
