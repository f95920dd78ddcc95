#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/ComponentLookup.h"
#include "engine/script/ComponentResultList.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"
#include "engine/script/bindings/ComponentShortcuts.h"

Component* QueryShortcut(GameObject& gameObject, const ComponentShortcut& shortcut) {
    return shortcut.exactClass ? gameObject.QueryComponentExactClassID(shortcut.classID)
                               : gameObject.QueryComponent(shortcut.classID);
}

namespace {

using Wrapper = TavroEngine::Component;

GameObject& RequireGameObject(Wrapper* self) {
    GameObject* gameObject = ResolveOrRaise<Component>(self).GetGameObject();
    if (gameObject == nullptr)
        RaiseTavroException("The component is not attached to any game object!");
    return *gameObject;
}

TavroEngine::Transform* InternalGetTransform(Wrapper* self) {
    return WrapperAs<TavroEngine::Transform>(RequireGameObject(self).GetTransform());
}

TavroEngine::GameObject* InternalGetGameObject(Wrapper* self) {
    return WrapperAs<TavroEngine::GameObject>(ResolveOrRaise<Component>(self).GetGameObject());
}

template <const ComponentShortcut& shortcut> Wrapper* GetShortcut(Wrapper* self) {
    return WrapperAs<Wrapper>(QueryShortcut(RequireGameObject(self), shortcut));
}

TavroEngine::Light* get_light(Wrapper* self) {
    return WrapperAs<TavroEngine::Light>(QueryShortcut(RequireGameObject(self), kLightShortcut));
}

Wrapper* GetComponent(Wrapper* self, const ScriptClass* type) {
    return GetComponentByType(RequireGameObject(self), type);
}

// The array crosses with one reference, which the script API takes over. Its element type is the search type.
System::Object* GetComponentsWithCorrectReturnType(Wrapper* self, const ScriptClass* type) {
    return GetComponentsByType(RequireGameObject(self), type, true, false, true, false);
}

// The list's element type lives in the script side's adapter.
void GetComponentsForListInternal(Wrapper* self, const ScriptClass* searchType, const ScriptClass*, bool recursive,
                                  bool includeInactive, ComponentResultList* resultList) {
    GetComponentsIntoList(RequireGameObject(self), searchType, recursive, includeInactive, false, resultList);
}

System::String get_tag(Wrapper* self) {
    const std::string& name = TagName(RequireGameObject(self).GetTag());
    if (name.empty())
        RaiseTavroException("GameObject has undefined tag!");
    return ScriptingStringNew(name.c_str());
}

void set_tag(Wrapper* self, System::String value) {
    GameObject& gameObject = RequireGameObject(self);
    const int32_t tag = TagFromScriptString(ToUTF8(value).c_str());
    if (tag >= 0)
        gameObject.SetTag(uint32_t(tag));
}

void SendMessage(Wrapper* self, System::String methodName, System::Object* value, TavroEngine::SendMessageOptions) {
    CallScriptMethodOnGameObject(RequireGameObject(self), ToUTF8(methodName),
                                 reinterpret_cast<ScriptingObject*>(value));
}

void BroadcastMessage(Wrapper* self, System::String methodName, System::Object* value,
                      TavroEngine::SendMessageOptions) {
    CallScriptMethodOnHierarchy(RequireGameObject(self), ToUTF8(methodName),
                                reinterpret_cast<ScriptingObject*>(value));
}

} // namespace

void RegisterComponentBindings() {
    RegisterInternalCall("TavroEngine.Component::InternalGetTransform", &InternalGetTransform);
    RegisterInternalCall("TavroEngine.Component::InternalGetGameObject", &InternalGetGameObject);
    RegisterInternalCall("TavroEngine.Component::get_rigidbody", &GetShortcut<kRigidbodyShortcut>);
    RegisterInternalCall("TavroEngine.Component::get_camera", &GetShortcut<kCameraShortcut>);
    RegisterInternalCall("TavroEngine.Component::get_light", &get_light);
    RegisterInternalCall("TavroEngine.Component::get_animation", &GetShortcut<kAnimationShortcut>);
    RegisterInternalCall("TavroEngine.Component::get_renderer", &GetShortcut<kRendererShortcut>);
    RegisterInternalCall("TavroEngine.Component::get_audio", &GetShortcut<kAudioShortcut>);
    RegisterInternalCall("TavroEngine.Component::get_guiText", &GetShortcut<kGUITextShortcut>);
    RegisterInternalCall("TavroEngine.Component::get_collider", &GetShortcut<kColliderShortcut>);
    RegisterInternalCall("TavroEngine.Component::get_particleSystem", &GetShortcut<kParticleSystemShortcut>);
    RegisterInternalCall("TavroEngine.Component::GetComponent", &GetComponent);
    RegisterInternalCall("TavroEngine.Component::GetComponentsWithCorrectReturnType",
                         &GetComponentsWithCorrectReturnType);
    RegisterInternalCall("TavroEngine.Component::GetComponentsForListInternal", &GetComponentsForListInternal);
    RegisterInternalCall("TavroEngine.Component::get_tag", &get_tag);
    RegisterInternalCall("TavroEngine.Component::set_tag", &set_tag);
    RegisterInternalCall("TavroEngine.Component::SendMessage", &SendMessage);
    RegisterInternalCall("TavroEngine.Component::BroadcastMessage", &BroadcastMessage);
}
