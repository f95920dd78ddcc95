/*
 * Forwards the game object's script calls to engine functions, which are picked by a signature
 * string and get the wrapper as their first argument except in the static searches. Creation runs
 * in two steps: a bare wrapper is made, then bound to a new engine object, and only then are
 * components added to it. Raw object pointers coming back are wrapped in Obj handles, and the
 * component array in a Ref. GetComponentInChildren is the one search done on this side, by
 * recursion over the transforms; the others run in the engine.
 */
#include "engine/script/api/GameObject.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Obj<GameObject> GameObject::Create() {
    return Create(System::String());
}

Obj<GameObject> GameObject::Create(System::String name) {
    // The wrapper is kept alive by the engine object once it is bound; this reference only bridges the binding.
    GameObject* created = new GameObject();
    Ref<Object> self(created);
    Internal_CreateGameObject(created, std::move(name));
    // The handle is built before `self` is released at scope exit, so the wrapper is still
    // referenced while the handle is made.
    return Obj<GameObject>(created);
}

// Nothing is undone here on failure: if adding the second of three components raises, this code
// removes neither the game object nor the first component, and the caller gets no handle.
Obj<GameObject> GameObject::Create(System::String name, std::initializer_list<const ScriptClass*> components) {
    Obj<GameObject> created = Create(std::move(name));
    GameObject* self = created.Get();
    for (const ScriptClass* component : components) {
        // The script API adds through the wrapper it created, also when an earlier addition destroyed the game
        // object (the binding then raises NullReferenceException).
        if (self == nullptr)
            throw System::NullReferenceException(System::String(u""));
        // The returned handle is ignored, so a component that comes back null does not stop the
        // ones after it.
        self->Internal_AddComponentWithType(component);
    }
    return created;
}

void GameObject::Internal_CreateGameObject(GameObject* self, System::String name) {
    static InternalCall<void (*)(GameObject*, System::String)> s_Call(
        "TavroEngine.GameObject::Internal_CreateGameObject(TavroEngine.GameObject,System.String)");
    s_Call.Get()(self, std::move(name));
}

Obj<GameObject> GameObject::Find(System::String name) {
    static InternalCall<GameObject* (*)(System::String)> s_Call("TavroEngine.GameObject::Find(System.String)");
    return Obj<GameObject>(s_Call.Get()(std::move(name)));
}

Obj<GameObject> GameObject::FindGameObjectWithTag(System::String tag) {
    static InternalCall<GameObject* (*)(System::String)> s_Call(
        "TavroEngine.GameObject::FindGameObjectWithTag(System.String)");
    return Obj<GameObject>(s_Call.Get()(std::move(tag)));
}

Obj<Component> GameObject::GetComponent(const ScriptClass* type) {
    static InternalCall<Component* (*)(GameObject*, const ScriptClass*)> s_Call(
        "TavroEngine.GameObject::GetComponent(System.Type)");
    return Obj<Component>(s_Call.Get()(this, type));
}

// Stops at the first match. For a root with children A and B, where A has a child A1, the order is
// root, A, A1, B. An inactive object skips only its own components; its children are still
// visited, and each tests its own state.
Obj<Component> GameObject::GetComponentInChildren(const ScriptClass* type) {
    if (activeInHierarchy()) {
        Obj<Component> component = GetComponent(type);
        if (component != nullptr)
            return component;
    }
    Obj<Transform> self = transform();
    // Without a transform there are no children to walk, so the search ends as not found.
    if (self == nullptr)
        return nullptr;
    // Children in child order, each looked up anew: script code may change the hierarchy meanwhile only through
    // the lookups, which change nothing.
    for (int32_t i = 0; i < self->childCount(); ++i) {
        Obj<Component> found = self->GetChild(i)->gameObject()->GetComponentInChildren(type);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

Ref<System::Object> GameObject::GetComponentsInternal(const ScriptClass* type, bool isGenericTypeArray, bool recursive,
                                                      bool includeInactive, bool reverse) {
    static InternalCall<System::Object* (*)(GameObject*, const ScriptClass*, bool, bool, bool, bool)> s_Call(
        "TavroEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,"
        "System.Boolean)");
    // The binding hands over a new array with its one reference.
    System::Object* found = s_Call.Get()(this, type, isGenericTypeArray, recursive, includeInactive, reverse);
    // The Ref adds its own reference, taking the count from 1 to 2, and the Release below brings
    // it back to 1, held by `result`. Releasing first would drop the last reference before the Ref
    // had taken one; leaving the release out would keep the array alive for good.
    Ref<System::Object> result(found);
    if (found != nullptr)
        found->Release();
    return result;
}

void GameObject::GetComponentsForListInternal(const ScriptClass* searchType, const ScriptClass* listElementType,
                                              bool recursive, bool includeInactive, bool reverse,
                                              ComponentResultList* resultList) {
    // The results travel through `resultList`, so nothing is returned. It is declared as
    // System.Object in the signature string but passed as a ComponentResultList pointer; null goes
    // through to the binding as it is.
    static InternalCall<void (*)(GameObject*, const ScriptClass*, const ScriptClass*, bool, bool, bool,
                                 ComponentResultList*)>
        s_Call("TavroEngine.GameObject::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,"
               "System.Boolean,System.Boolean,System.Object)");
    s_Call.Get()(this, searchType, listElementType, recursive, includeInactive, reverse, resultList);
}

Obj<Component> GameObject::AddComponent(const ScriptClass* componentType) {
    return Internal_AddComponentWithType(componentType);
}

Obj<Component> GameObject::Internal_AddComponentWithType(const ScriptClass* componentType) {
    static InternalCall<Component* (*)(GameObject*, const ScriptClass*)> s_Call(
        "TavroEngine.GameObject::Internal_AddComponentWithType(System.Type)");
    return Obj<Component>(s_Call.Get()(this, componentType));
}

Obj<Component> GameObject::AddComponent(System::String className) {
    static InternalCall<Component* (*)(GameObject*, System::String)> s_Call(
        "TavroEngine.GameObject::AddComponent(System.String)");
    return Obj<Component>(s_Call.Get()(this, std::move(className)));
}

Obj<Transform> GameObject::transform() {
    static InternalCall<Transform* (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_transform()");
    return Obj<Transform>(s_Call.Get()(this));
}

Obj<Light> GameObject::light() {
    static InternalCall<Light* (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_light()");
    return Obj<Light>(s_Call.Get()(this));
}

int32_t GameObject::layer() {
    static InternalCall<int32_t (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_layer()");
    return s_Call.Get()(this);
}

void GameObject::set_layer(int32_t value) {
    static InternalCall<void (*)(GameObject*, int32_t)> s_Call("TavroEngine.GameObject::set_layer(System.Int32)");
    s_Call.Get()(this, value);
}

bool GameObject::active() {
    static InternalCall<bool (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_active()");
    return s_Call.Get()(this);
}

bool GameObject::activeSelf() {
    static InternalCall<bool (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_activeSelf()");
    return s_Call.Get()(this);
}

bool GameObject::activeInHierarchy() {
    static InternalCall<bool (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_activeInHierarchy()");
    return s_Call.Get()(this);
}

void GameObject::SetActive(bool value) {
    static InternalCall<void (*)(GameObject*, bool)> s_Call("TavroEngine.GameObject::SetActive(System.Boolean)");
    s_Call.Get()(this, value);
}

void GameObject::SetActiveRecursively(bool state) {
    static InternalCall<void (*)(GameObject*, bool)> s_Call(
        "TavroEngine.GameObject::SetActiveRecursively(System.Boolean)");
    s_Call.Get()(this, state);
}

void GameObject::set_isStatic(bool value) {
    static InternalCall<void (*)(GameObject*, bool)> s_Call("TavroEngine.GameObject::set_isStatic(System.Boolean)");
    s_Call.Get()(this, value);
}

void GameObject::set_tag(System::String value) {
    static InternalCall<void (*)(GameObject*, System::String)> s_Call("TavroEngine.GameObject::set_tag(System.String)");
    s_Call.Get()(this, std::move(value));
}

// The engine gets a borrowed raw pointer: the caller's Ref keeps the value alive for the length of
// the call. The shorter overloads end up here, with a null value or RequireReceiver filled in for
// what the caller left out.
void GameObject::SendMessage(System::String methodName, const Ref<System::Object>& value, SendMessageOptions options) {
    static InternalCall<void (*)(GameObject*, System::String, System::Object*, SendMessageOptions)> s_Call(
        "TavroEngine.GameObject::SendMessage(System.String,System.Object,TavroEngine.SendMessageOptions)");
    s_Call.Get()(this, std::move(methodName), value.Get(), options);
}

void GameObject::SendMessage(System::String methodName, const Ref<System::Object>& value) {
    SendMessage(std::move(methodName), value, SendMessageOptions::RequireReceiver);
}

void GameObject::SendMessage(System::String methodName) {
    SendMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

// Takes a lone options argument as options, not as the message's value: the header's boxing
// template excludes SendMessageOptions, so the call lands here and goes on with a null value.
void GameObject::SendMessage(System::String methodName, SendMessageOptions options) {
    SendMessage(std::move(methodName), nullptr, options);
}

// The class is registered with no methods or fields; the calls above go from script code to the
// engine, not the other way.
TAVRO_REGISTER_SCRIPT_CLASS(GameObject, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
