/*
 * Carries script calls on a component over to the engine. A typical method holds a function-local
 * static InternalCall, built on its first use with the binding's full signature as text, and calls
 * through it with `this` as the first argument. Raw pointers that come back are wrapped in Obj or
 * Ref before the caller sees them. The shorter SendMessage and BroadcastMessage overloads fill in
 * defaults and end in the one full form that makes the call.
 */
#include "engine/script/api/Component.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Obj<Transform> Component::transform() {
    // The template argument fixes the native signature and the text names the binding; the
    // compiler cannot check one against the other, so both must change together with the engine's
    // side.
    static InternalCall<Transform* (*)(Component*)> s_Call("TavroEngine.Component::InternalGetTransform()");
    return Obj<Transform>(s_Call.Get()(this));
}

Obj<GameObject> Component::gameObject() {
    static InternalCall<GameObject* (*)(Component*)> s_Call("TavroEngine.Component::InternalGetGameObject()");
    return Obj<GameObject>(s_Call.Get()(this));
}

Obj<Light> Component::light() {
    static InternalCall<Light* (*)(Component*)> s_Call("TavroEngine.Component::get_light()");
    return Obj<Light>(s_Call.Get()(this));
}

// The result is typed as the base class; the template form in the header narrows it with As<T>.
Obj<Component> Component::GetComponent(const ScriptClass* type) {
    static InternalCall<Component* (*)(Component*, const ScriptClass*)> s_Call(
        "TavroEngine.Component::GetComponent(System.Type)");
    return Obj<Component>(s_Call.Get()(this, type));
}

Obj<Component> Component::GetComponentInChildren(const ScriptClass* t) {
    // The search belongs to the game object, so this makes one call to fetch the owner and leaves
    // the rest to it.
    Obj<GameObject> owner = gameObject();
    // A component without game object: a null reference in script code.
    return owner->GetComponentInChildren(t);
}

Ref<System::Object> Component::GetComponentsWithCorrectReturnType(const ScriptClass* type) {
    static InternalCall<System::Object* (*)(Component*, const ScriptClass*)> s_Call(
        "TavroEngine.Component::GetComponentsWithCorrectReturnType(System.Type)");
    // The binding hands over a new array with its one reference.
    System::Object* found = s_Call.Get()(this, type);
    // The Ref takes a reference of its own, which makes two; releasing the binding's leaves the
    // Ref as sole owner. Without the Release each call would leak an array, and releasing before
    // the Ref exists would destroy it. A null answer skips the Release and comes back as a null
    // Ref.
    Ref<System::Object> result(found);
    if (found != nullptr)
        found->Release();
    return result;
}

// Hands all arguments on unchanged, a null resultList included; GetComponents and the typed list
// forms in the header come through here.
void Component::GetComponentsForListInternal(const ScriptClass* searchType, const ScriptClass* listElementType,
                                             bool recursive, bool includeInactive, ComponentResultList* resultList) {
    static InternalCall<void (*)(Component*, const ScriptClass*, const ScriptClass*, bool, bool, ComponentResultList*)>
        s_Call("TavroEngine.Component::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,"
               "System.Boolean,System.Object)");
    s_Call.Get()(this, searchType, listElementType, recursive, includeInactive, resultList);
}

void Component::GetComponents(const ScriptClass* type,
                              const Ref<System::Collections::Generic::List<Obj<Component>>>& results) {
    // A null list is still sent to the binding rather than dropped here, so the engine decides how
    // to answer it. It cannot take the path below, which dereferences `results`.
    if (results == nullptr) {
        GetComponentsForListInternal(type, &Component::StaticClass(), false, true, nullptr);
        return;
    }
    // The adapter wraps the caller's own list and lives on this stack frame, so its address is
    // good only during the call. The flags mean this object only, with inactive ones included.
    ComponentResultListOf<Component> list(*results);
    GetComponentsForListInternal(type, &Component::StaticClass(), false, true, &list);
}

System::String Component::tag() {
    static InternalCall<System::String (*)(Component*)> s_Call("TavroEngine.Component::get_tag()");
    return s_Call.Get()(this);
}

void Component::set_tag(System::String value) {
    static InternalCall<void (*)(Component*, System::String)> s_Call("TavroEngine.Component::set_tag(System.String)");
    s_Call.Get()(this, std::move(value));
}

// The value crosses as a borrowed raw pointer; the caller's Ref keeps it alive while the call
// runs.
void Component::SendMessage(System::String methodName, const Ref<System::Object>& value, SendMessageOptions options) {
    static InternalCall<void (*)(Component*, System::String, System::Object*, SendMessageOptions)> s_Call(
        "TavroEngine.Component::SendMessage(System.String,System.Object,TavroEngine.SendMessageOptions)");
    s_Call.Get()(this, std::move(methodName), value.Get(), options);
}

// Leaving out the options means RequireReceiver, here and in the name-only form.
void Component::SendMessage(System::String methodName, const Ref<System::Object>& value) {
    SendMessage(std::move(methodName), value, SendMessageOptions::RequireReceiver);
}

void Component::SendMessage(System::String methodName) {
    SendMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

// A separate overload so that options given as the second argument are not taken for the message's
// value; the boxing template in the header excludes SendMessageOptions for the same reason.
void Component::SendMessage(System::String methodName, SendMessageOptions options) {
    SendMessage(std::move(methodName), nullptr, options);
}

// Same argument handling as SendMessage, with its own binding; the three overloads below default
// in the same way.
void Component::BroadcastMessage(System::String methodName, const Ref<System::Object>& parameter,
                                 SendMessageOptions options) {
    static InternalCall<void (*)(Component*, System::String, System::Object*, SendMessageOptions)> s_Call(
        "TavroEngine.Component::BroadcastMessage(System.String,System.Object,TavroEngine.SendMessageOptions)");
    s_Call.Get()(this, std::move(methodName), parameter.Get(), options);
}

void Component::BroadcastMessage(System::String methodName, const Ref<System::Object>& parameter) {
    BroadcastMessage(std::move(methodName), parameter, SendMessageOptions::RequireReceiver);
}

void Component::BroadcastMessage(System::String methodName) {
    BroadcastMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

void Component::BroadcastMessage(System::String methodName, SendMessageOptions options) {
    BroadcastMessage(std::move(methodName), nullptr, options);
}

// The class has no fields of its own to list, so the body is empty.
TAVRO_REGISTER_SCRIPT_CLASS(Component, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
