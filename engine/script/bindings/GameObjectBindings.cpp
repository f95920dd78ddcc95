#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ComponentLookup.h"
#include "engine/script/ComponentResultList.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"
#include "engine/script/bindings/ComponentShortcuts.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClass.h"

namespace {

using Wrapper = TavroEngine::GameObject;
using ScriptComponent = TavroEngine::Component;

GameObject& Self(Wrapper* self) {
    return ResolveOrRaise<GameObject>(self);
}

ScriptComponent* GetComponent(Wrapper* self, const ScriptClass* type) {
    return GetComponentByType(Self(self), type);
}

// The array crosses with one reference, which the script API takes over; with isGenericTypeArray its element type
// is the search type.
System::Object* GetComponentsInternal(Wrapper* self, const ScriptClass* type, bool isGenericTypeArray, bool recursive,
                                      bool includeInactive, bool reverse) {
    return GetComponentsByType(Self(self), type, isGenericTypeArray, recursive, includeInactive, reverse);
}

// The list's element type lives in the script side's adapter, so the class given for it is not needed here.
void GetComponentsForListInternal(Wrapper* self, const ScriptClass* searchType, const ScriptClass*, bool recursive,
                                  bool includeInactive, bool reverse, ComponentResultList* resultList) {
    GetComponentsIntoList(Self(self), searchType, recursive, includeInactive, reverse, resultList);
}

TavroEngine::Transform* get_transform(Wrapper* self) {
    return WrapperAs<TavroEngine::Transform>(Self(self).GetTransform());
}

template <const ComponentShortcut& shortcut> ScriptComponent* GetShortcut(Wrapper* self) {
    return WrapperAs<ScriptComponent>(QueryShortcut(Self(self), shortcut));
}

TavroEngine::Light* get_light(Wrapper* self) {
    return WrapperAs<TavroEngine::Light>(QueryShortcut(Self(self), kLightShortcut));
}

void set_isStatic(Wrapper* self, bool value) {
    Self(self).SetIsStatic(value);
}

int32_t get_layer(Wrapper* self) {
    return int32_t(Self(self).GetLayer());
}

void set_layer(Wrapper* self, int32_t value) {
    Self(self).SetLayer(value);
}

bool get_active(Wrapper* self) {
    return Self(self).IsActive();
}

bool get_activeSelf(Wrapper* self) {
    return Self(self).IsSelfActive();
}

void SetActive(Wrapper* self, bool value) {
    Self(self).SetActive(value);
}

void SetActiveRecursively(Wrapper* self, bool value) {
    Self(self).SetActiveRecursively(value);
}

void set_tag(Wrapper* self, System::String value) {
    GameObject& gameObject = Self(self);
    const int32_t tag = TagFromScriptString(ToUTF8(value).c_str());
    if (tag >= 0)
        gameObject.SetTag(uint32_t(tag));
}

Wrapper* FindWithTag(System::String tag) {
    const int32_t tagNumber = TagFromScriptString(ToUTF8(tag).c_str());
    return tagNumber >= 0 ? WrapperAs<Wrapper>(::FindGameObjectWithTag(uint32_t(tagNumber))) : nullptr;
}

void SendMessage(Wrapper* self, System::String methodName, System::Object* value, TavroEngine::SendMessageOptions) {
    // The option changes nothing: a message that no script component takes is dropped silently.
    CallScriptMethodOnGameObject(Self(self), ToUTF8(methodName), reinterpret_cast<ScriptingObject*>(value));
}

ScriptComponent* FinishAddComponent(GameObject& gameObject, Component* added, const std::string& error) {
    if (added == nullptr) {
        TAVRO_LOG_AT(error.c_str(), kLog, gameObject.GetInstanceID());
        return nullptr;
    }
    return WrapperAs<ScriptComponent>(added);
}

ScriptComponent* AddComponentNamed(Wrapper* self, System::String className) {
    GameObject& gameObject = Self(self);
    const int32_t instanceID = gameObject.GetInstanceID();
    std::string error;
    Component* added = AddComponentByName(gameObject, ToUTF8(className).c_str(), &error);
    // Script code run by the addition may have destroyed the game object.
    if (added == nullptr && Object::IDToPointer(instanceID) != &gameObject) {
        TAVRO_LOG_AT(error.c_str(), kLog, instanceID);
        return nullptr;
    }
    return FinishAddComponent(gameObject, added, error);
}

ScriptComponent* Internal_AddComponentWithType(Wrapper* self, const ScriptClass* type) {
    GameObject& gameObject = Self(self);
    if (type == nullptr)
        return nullptr;
    const int32_t instanceID = gameObject.GetInstanceID();
    std::string error;
    Component* added = nullptr;
    const ScriptClass* scriptBehaviour = GetCommonScriptingClasses().scriptBehaviour;
    if (scriptBehaviour != nullptr && ScriptingClassIsSubclassOf(type, scriptBehaviour)) {
        // A script class without a script asset gets one made at run time; later additions find it.
        ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
        if (manager != nullptr && manager->FindScriptAssetForClass(type) == nullptr)
            CreateScriptAssetForClass(type);
        added = ::AddComponent(gameObject, kScriptBehaviourClassID,
                               reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(type)), &error);
    } else {
        added = ::AddComponent(gameObject, Object::StringToClassID(type->name), nullptr, &error);
    }
    if (added == nullptr && Object::IDToPointer(instanceID) != &gameObject) {
        TAVRO_LOG_AT(error.c_str(), kLog, instanceID);
        return nullptr;
    }
    return FinishAddComponent(gameObject, added, error);
}

void Internal_CreateGameObject(Wrapper* self, System::String name) {
    NullCheckArgument(self);
    const std::string text = name.IsNull() ? std::string("New Game Object") : ToUTF8(name);
    GameObject* gameObject = CreateGameObject(text.c_str(), {"Transform"});
    if (gameObject != nullptr)
        AttachScriptingObject(gameObject, Ref<TavroEngine::Object>(self));
}

Wrapper* Find(System::String name) {
    Transform* transform = FindActiveTransformWithPath(ToUTF8(name).c_str());
    return transform != nullptr ? WrapperAs<Wrapper>(transform->GetGameObject()) : nullptr;
}

} // namespace

void RegisterGameObjectBindings() {
    RegisterInternalCall("TavroEngine.GameObject::GetComponent", &GetComponent);
    RegisterInternalCall("TavroEngine.GameObject::GetComponentsInternal", &GetComponentsInternal);
    RegisterInternalCall("TavroEngine.GameObject::GetComponentsForListInternal", &GetComponentsForListInternal);
    RegisterInternalCall("TavroEngine.GameObject::get_transform", &get_transform);
    RegisterInternalCall("TavroEngine.GameObject::get_camera", &GetShortcut<kCameraShortcut>);
    RegisterInternalCall("TavroEngine.GameObject::get_light", &get_light);
    RegisterInternalCall("TavroEngine.GameObject::get_animation", &GetShortcut<kAnimationShortcut>);
    RegisterInternalCall("TavroEngine.GameObject::get_renderer", &GetShortcut<kRendererShortcut>);
    RegisterInternalCall("TavroEngine.GameObject::get_audio", &GetShortcut<kAudioShortcut>);
    RegisterInternalCall("TavroEngine.GameObject::get_collider", &GetShortcut<kColliderShortcut>);
    RegisterInternalCall("TavroEngine.GameObject::get_particleSystem", &GetShortcut<kParticleSystemShortcut>);
    RegisterInternalCall("TavroEngine.GameObject::set_isStatic", &set_isStatic);
    RegisterInternalCall("TavroEngine.GameObject::get_layer", &get_layer);
    RegisterInternalCall("TavroEngine.GameObject::set_layer", &set_layer);
    RegisterInternalCall("TavroEngine.GameObject::get_active", &get_active);
    RegisterInternalCall("TavroEngine.GameObject::get_activeInHierarchy", &get_active);
    RegisterInternalCall("TavroEngine.GameObject::get_activeSelf", &get_activeSelf);
    RegisterInternalCall("TavroEngine.GameObject::SetActive", &SetActive);
    RegisterInternalCall("TavroEngine.GameObject::SetActiveRecursively", &SetActiveRecursively);
    RegisterInternalCall("TavroEngine.GameObject::set_tag", &set_tag);
    RegisterInternalCall("TavroEngine.GameObject::FindGameObjectWithTag", &FindWithTag);
    RegisterInternalCall("TavroEngine.GameObject::SendMessage", &SendMessage);
    RegisterInternalCall("TavroEngine.GameObject::AddComponent", &AddComponentNamed);
    RegisterInternalCall("TavroEngine.GameObject::Internal_AddComponentWithType", &Internal_AddComponentWithType);
    RegisterInternalCall("TavroEngine.GameObject::Internal_CreateGameObject", &Internal_CreateGameObject);
    RegisterInternalCall("TavroEngine.GameObject::Find", &Find);
}
