/*
 * Creates and destroys engine objects for script code and searches the loaded ones by script type.
 * Creation follows one sequence: produce a bare ScriptBehaviour, bind its class, then reset and
 * awake it. Binding, awaking and disabling can run script code that destroys the object in hand,
 * so its instance ID is noted first and checked against Object::IDToPointer before the object is
 * touched again. Destruction switches behaviours off at once and hands the object itself to
 * DestroyObjectDelayed. A search maps the script type to an engine class ID, then filters that
 * class's objects by state and by their wrapper's class.
 */
#include "engine/script/ScriptObjectOperations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/DelayedDestruction.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptAssetCache.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClass.h"

Object* ResolveInstanceID(int32_t instanceID) {
    return instanceID != 0 ? PPtrResolve(instanceID) : nullptr;
}

Behaviour* GetBehaviourFromInstanceID(int32_t instanceID) {
    // An ID that resolves to nothing reaches the cast as null and comes out as null, like an
    // object of another class.
    return dynamic_object_cast<Behaviour>(ResolveInstanceID(instanceID));
}

TavroEngine::Object* ScriptingObjectFromInstanceID(int32_t instanceID) {
    return InstanceIDToScriptingObject(instanceID, 0);
}

namespace {

// Yields a behaviour with no script bound and no Awake run; the callers must do both, in that
// order.
ScriptBehaviour* NewScriptObject() {
    auto* behaviour = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    return behaviour;
}

} // namespace

TavroEngine::Object* CreateScriptableObject(const char* className) {
    // The name goes into a %s format and a string_view, and neither accepts a null pointer.
    const char* name = className != nullptr ? className : "";
    ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
    // The namespace plays no part: of two scripts with the same class name, the one with the lower
    // instance ID is taken.
    ScriptAsset* script = manager != nullptr ? manager->FindScriptByClassName(name) : nullptr;
    if (script == nullptr) {
        const std::string message =
            FormatString("Instance of %s couldn't be created because there is no script with that name.", name);
        ErrorString(message.c_str());
        return nullptr;
    }
    // Tested before anything is produced, so a refusal leaves no half-made object behind.
    if (script->GetScriptType() != 1) {
        const std::string message = FormatString(
            "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", name);
        ErrorString(message.c_str());
        return nullptr;
    }
    ScriptBehaviour* behaviour = NewScriptObject();
    if (behaviour == nullptr)
        return nullptr;
    // The ID has to be read now: after SetScript the pointer may dangle and could not be asked for
    // it.
    const int32_t instanceID = behaviour->GetInstanceID();
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    // The constructor run by SetScript may have destroyed the new object.
    if (Object::IDToPointer(instanceID) != behaviour)
        return nullptr;
    ScriptBehaviour::ResetAndAwakeNewObject(*behaviour);
    // Awake code can destroy the object as well, so the wrapper is read only while the ID still
    // leads to this behaviour.
    return Object::IDToPointer(instanceID) == behaviour ? behaviour->GetInstance() : nullptr;
}

TavroEngine::Object* CreateScriptableObjectWithType(const ScriptClass* klass) {
    if (klass == nullptr)
        return nullptr;
    ScriptBehaviour* behaviour = NewScriptObject();
    if (behaviour == nullptr)
        return nullptr;
    const int32_t instanceID = behaviour->GetInstanceID();
    // The class is taken as given; the script type test of the lookup by name has no counterpart
    // here.
    behaviour->SetScriptByClass(klass);
    if (Object::IDToPointer(instanceID) != behaviour)
        return nullptr;
    ScriptBehaviour::ResetAndAwakeNewObject(*behaviour);
    return Object::IDToPointer(instanceID) == behaviour ? behaviour->GetInstance() : nullptr;
}

void BindScriptableObjectCreatedWithNew(TavroEngine::Object* instance) {
    // A nonzero ID means the wrapper already belongs to a native object, and going on would give
    // it a second one.
    if (instance == nullptr || instance->GetInstanceID() != 0)
        return;
    const ScriptClass* klass = ScriptingObjectGetClass(instance);
    const char* namespaceName = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    // The dot appears only with a namespace: class Item in Game prints "Game.Item must be",
    // without one "Item must be".
    const std::string message =
        FormatString("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                     namespaceName, namespaceName[0] == '\0' ? "" : ".", name, name);
    WarningString(message.c_str());
    ScriptBehaviour* behaviour = NewScriptObject();
    if (behaviour == nullptr)
        return;
    const int32_t instanceID = behaviour->GetInstanceID();
    // Passes the instance that script code has already constructed, so the new behaviour is bound
    // to that one.
    behaviour->SetScriptByClass(klass, Ref<System::Object>(instance));
    if (Object::IDToPointer(instanceID) == behaviour)
        ScriptBehaviour::ResetAndAwakeNewObject(*behaviour);
}

void DisableBehavioursOfGameObject(GameObject& gameObject) {
    // Switching a behaviour off runs its script code, which may change or destroy the game object: the list is read
    // anew at every step and the walk ends when the game object is gone.
    const int32_t instanceID = gameObject.GetInstanceID();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        // The class ID is enough to rule out other components before their pointer is fetched.
        if (!Object::IsDerivedFrom(gameObject.GetComponentClassIDAt(i), Behaviour::kClassID))
            continue;
        if (auto* behaviour = dynamic_object_cast<Behaviour>(gameObject.GetComponentAt(i)))
            behaviour->SetEnabled(false);
        // Only the address of gameObject is used, since the reference may name freed memory by
        // now. Returning also avoids the loop condition, which would call into it.
        if (Object::IDToPointer(instanceID) != &gameObject)
            return;
    }
}

void DestroyObjectFromScript(int32_t instanceID, float t) {
    if (!GameObject::IsWorldPlaying()) {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                    "really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    Object* object = ResolveInstanceID(instanceID);
    if (object == nullptr)
        return;
    // NaN compares false with everything, so without this the branch below would be skipped and
    // nothing switched off.
    if (std::isnan(t))
        t = 0.0f;
    // With t = 2.5 the object keeps running until it is due; with 0 or -1 it is silenced now.
    // Objects that are neither behaviours nor game objects pass through unchanged.
    if (t <= 0.0f) {
        if (auto* behaviour = dynamic_object_cast<Behaviour>(object)) {
            behaviour->SetEnabled(false);
        } else if (auto* gameObject = dynamic_object_cast<GameObject>(object)) {
            DisableBehavioursOfGameObject(*gameObject);
            // The direct children as they are now; a child destroyed by an earlier OnDisable is skipped.
            std::vector<int32_t> children;
            if (Object::IDToPointer(instanceID) == gameObject)
                if (Transform* transform = gameObject->GetTransform())
                    for (int i = 0; i < transform->GetChildrenCount(); ++i)
                        if (Transform* child = transform->GetChild(i))
                            if (GameObject* childObject = child->GetGameObject())
                                children.push_back(childObject->GetInstanceID());
            // IDs are kept instead of pointers because disabling one child can destroy a sibling.
            // IDToPointer is used so that a destroyed child is not resolved anew.
            for (int32_t childID : children)
                if (auto* child = dynamic_object_cast<GameObject>(Object::IDToPointer(childID)))
                    DisableBehavioursOfGameObject(*child);
        }
        // The object may have been destroyed by the script code run above.
        object = Object::IDToPointer(instanceID);
        if (object == nullptr)
            return;
    }
    DestroyObjectDelayed(object, t);
}

namespace {

bool IsCandidate(Object& object, int32_t mode) {
    if ((object.GetHideFlags() & kDontSave) != 0 && mode != kFindAllObjects)
        return false;
    if (mode != kFindActiveSceneObjects)
        return true;
    // From here on only mode 1 is left, so the tests below need not look at the mode.
    if (object.IsPersistent())
        return false;
    if (auto* gameObject = dynamic_object_cast<GameObject>(&object))
        return gameObject->IsActive();
    if (auto* component = dynamic_object_cast<Component>(&object)) {
        // A scriptable object (script type 1) lives without a game object and is always a candidate.
        if (auto* behaviour = dynamic_object_cast<ScriptBehaviour>(&object))
            if (behaviour->GetScriptType() == kScriptTypeScriptableObject)
                return true;
        GameObject* gameObject = component->GetGameObject();
        return gameObject != nullptr && gameObject->IsActive();
    }
    // Other objects have no active state that could exclude them.
    return true;
}

} // namespace

bool FindAllObjectsOfType(const ScriptClass* type, int32_t mode, FoundObjectList& result) {
    result.clear();
    if (type == nullptr) {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return false;
    }
    const int32_t classID = ScriptingClassToClassID(type);
    if (classID < 0 || classID >= Object::GetClassCount()) {
        const std::string message =
            "FindAllObjectsOfType: The type has to be derived from TavroEngine.Object. Type is " + type->name + ".";
        ErrorString(message.c_str());
        return false;
    }
    std::vector<int32_t> instanceIDs;
    Object::FindAllDerivedObjects(classID, &instanceIDs, false);
    std::sort(instanceIDs.begin(), instanceIDs.end());
    // Reserves for the upper bound: with 10 objects of the engine class and 3 of the wanted type,
    // room for 10 is taken and 3 are listed.
    result.reserve(instanceIDs.size());
    for (int32_t instanceID : instanceIDs) {
        Object* object = PPtrResolve(instanceID);
        if (object == nullptr || !IsCandidate(*object, mode))
            continue;
        TavroEngine::Object* wrapper = GetScriptingWrapper(object);
        // The engine class is only a coarse filter, since many script classes share
        // ScriptBehaviour; the wrapper's class decides.
        if (ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), type))
            result.push_back(wrapper);
    }
    // Finding nothing is still a success, with an empty list.
    return true;
}
