/*
 * Finds game objects and components by hierarchy, class, script or tag, broadcasts a message to
 * active game objects, and turns tags and objects into script-facing values. The downward searches
 * share one walk over the transform tree and differ in the test they hand to it; the upward search
 * follows parent links instead. Tag lookups read the shared list of tagged active game objects, so
 * an inactive one is not found, and they find nothing while the lists do not exist. Script-related
 * functions go through hook tables whose entries may be null, and each entry is tested before it
 * is called.
 */
#include "engine/core/object/gameobject/GameObjectSearch.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/hooks/ScriptCallHooks.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

// The camera class of the rendering module, and the built-in tag "MainCamera".
constexpr uint32_t kMainCameraTag = 5;

} // namespace

namespace {

// Depth first in child order, each game object before its children; `visit(gameObject)` answers whether the walk
// goes below it. A loop with its own stack: loaded data may nest deeper than a recursion could go.
// Each game object's child count is read once, as it is entered.
template <typename Visit> void WalkGameObjects(GameObject& root, Visit visit) {
    // One game object being walked: the next child index to enter and the child count on entry.
    // With children A and B under the root and C under A, the order is root, A, C, B; while C is
    // visited, the root's level waits with next = 1 of 2.
    struct Level {
        Transform* transform;
        int next;
        int count;
    };
    std::vector<Level> stack;
    auto enter = [&](GameObject& gameObject) {
        // A refusal pushes no level, so the whole subtree is left out, not just this game object.
        if (!visit(gameObject))
            return;
        // The count is read after the visit, so it includes children the visit itself added.
        // Without a transform the game object is still visited but has nothing below it.
        if (Transform* transform = gameObject.GetTransform())
            stack.push_back({transform, 0, transform->GetChildrenCount()});
    };
    enter(root);
    while (!stack.empty()) {
        Transform* transform = stack.back().transform;
        // The index is advanced in the stack before the child is entered, because entering may
        // push a level and reallocate the vector; a reference to the top level would then dangle.
        const int next = stack.back().next++;
        if (next >= stack.back().count) {
            stack.pop_back();
            continue;
        }
        // A child gone since the count was read is passed over rather than read past the list's end.
        Transform* child = next < transform->GetChildrenCount() ? transform->GetChild(next) : nullptr;
        if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
            enter(*childObject);
    }
}

} // namespace

void GetComponentsInChildren(GameObject& root, bool includeInactive, int32_t classID,
                             DynamicArray<Component*>& result) {
    WalkGameObjects(root, [&](GameObject& gameObject) {
        // The activity test is per game object: an inactive one ends the walk below it too.
        if (!includeInactive && !gameObject.IsActive())
            return false;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
            // Tests the class ID stored in the entry, so components of other classes are never
            // dereferenced. Derived classes match as well.
            if (!Object::IsDerivedFrom(gameObject.GetComponentClassIDAt(i), classID))
                continue;
            if (Component* component = gameObject.GetComponentAt(i))
                result.push_back(component);
        }
        return true;
    });
}

// Takes inactive game objects too, and a component of a derived class does not match. Results are
// appended; what the array already holds stays.
void GetComponentsInChildrenExactClass(GameObject& root, int32_t classID, DynamicArray<Component*>& result) {
    WalkGameObjects(root, [&](GameObject& gameObject) {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
            if (gameObject.GetComponentClassIDAt(i) != classID)
                continue;
            if (Component* component = gameObject.GetComponentAt(i))
                result.push_back(component);
        }
        return true;
    });
}

Component* GetComponentInParents(GameObject& gameObject, int32_t classID) {
    // Starts at the game object itself, so its own component wins over an ancestor's. Activity is
    // not tested.
    for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent()) {
        GameObject* owner = transform->GetGameObject();
        if (owner == nullptr)
            continue;
        if (Component* component = owner->QueryComponentExactClassID(classID))
            return component;
    }
    return nullptr;
}

Component* GetComponentByClassIDOrScript(GameObject& gameObject, int32_t classID, ScriptAsset* script) {
    if (classID != kScriptBehaviourClassID)
        return gameObject.QueryComponent(classID);
    const ScriptCallHooks& callHooks = GetScriptCallHooks();
    const ScriptComponentHooks& componentHooks = GetScriptComponentHooks();
    ScriptingClass* scriptClass = script != nullptr && componentHooks.getScriptAssetClass != nullptr
                                      ? componentHooks.getScriptAssetClass(script)
                                      : nullptr;
    // A script class that cannot be resolved yields null rather than the first script component
    // found.
    if (scriptClass == nullptr || callHooks.classOfObject == nullptr || componentHooks.isSubclassOf == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        if (!Object::IsDerivedFrom(gameObject.GetComponentClassIDAt(i), kScriptBehaviourClassID))
            continue;
        Component* component = gameObject.GetComponentAt(i);
        ScriptingWrapper* wrapper = component != nullptr ? component->GetCachedScriptingObject() : nullptr;
        // The class is read from the wrapper, so a component that has no cached one cannot match;
        // none is created here.
        if (wrapper == nullptr)
            continue;
        ScriptingClass* componentClass = callHooks.classOfObject(wrapper);
        if (componentClass != nullptr && componentHooks.isSubclassOf(componentClass, scriptClass))
            return component;
    }
    return nullptr;
}

GameObject* FindGameObjectWithTag(uint32_t tag) {
    GameObjectLists* lists = GetGameObjectLists();
    if (lists == nullptr)
        return nullptr;
    GameObjectListLink& head = lists->tagged;
    // The list is circular and ends on coming back to the head. The null test covers a head that
    // was never linked to itself.
    for (GameObjectListLink* link = head.next; link != nullptr && link != &head; link = link->next) {
        if (link->owner != nullptr && link->owner->GetTag() == tag)
            return link->owner;
    }
    return nullptr;
}

// Appends in the order of linking and does not clear the result first.
void FindGameObjectsWithTag(uint32_t tag, DynamicArray<GameObject*>& result) {
    GameObjectLists* lists = GetGameObjectLists();
    if (lists == nullptr)
        return;
    GameObjectListLink& head = lists->tagged;
    for (GameObjectListLink* link = head.next; link != nullptr && link != &head; link = link->next) {
        if (link->owner != nullptr && link->owner->GetTag() == tag)
            result.push_back(link->owner);
    }
}

// Gives the first match in tagged-list order. One component per game object is looked at: if the
// first of the exact class is disabled, the search moves to the next game object, even if this one
// holds a second.
Component* FindEnabledComponentWithTag(uint32_t tag, int32_t classID) {
    DynamicArray<GameObject*> tagged(kMemTempAlloc);
    FindGameObjectsWithTag(tag, tagged);
    for (GameObject* gameObject : tagged) {
        Component* component = gameObject->QueryComponentExactClassID(classID);
        if (component == nullptr)
            continue;
        const Behaviour* behaviour = dynamic_object_cast<Behaviour>(component);
        // A component that is not a Behaviour has no enabled state here and counts as enabled.
        if (behaviour == nullptr || behaviour->GetEnabled())
            return component;
    }
    return nullptr;
}

Component* FindMainCamera() {
    return FindEnabledComponentWithTag(kMainCameraTag, kCameraClassID);
}

void SendMessageToEveryone(const MessageDefinition& message, MessageArgument& argument) {
    std::vector<Object*> gameObjects;
    Object::FindObjectsOfType(GameObject::kClassID, &gameObjects, false);
    // Instance IDs are kept instead of pointers because a handler may destroy game objects still
    // waiting their turn; an ID can be looked up again, a stale pointer cannot. Game objects
    // created or activated during the broadcast are not in the list and get nothing.
    DynamicArray<int32_t> receivers(kMemTempAlloc);
    receivers.reserve(gameObjects.size());
    for (Object* object : gameObjects) {
        if (static_cast<GameObject*>(object)->IsActive())
            receivers.push_back(object->GetInstanceID());
    }
    // Makes the order depend on the IDs alone, not on how the search returned the objects. The IDs
    // are signed, so 12, -4, 10 are served as -4, 10, 12.
    std::sort(receivers.begin(), receivers.end());
    for (int32_t instanceID : receivers) {
        // Only what is loaded: a receiver may have destroyed or deactivated a later one.
        GameObject* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(instanceID));
        if (gameObject != nullptr && gameObject->IsActive())
            gameObject->SendMessageAny(message, argument);
    }
}

int32_t TagFromScriptString(const char* name) {
    // A null name is looked up as the empty string, since a std::string must not be built from
    // null.
    const std::string text = name != nullptr ? name : "";
    const int32_t tag = TagFromName(text);
    if (tag != -1)
        return tag;
    const std::string message = FormatString("Tag: %s is not defined!", text.c_str());
    if (GetScriptCallHooks().raiseException != nullptr)
        GetScriptCallHooks().raiseException(message.c_str());
    // Reached only without a script host, whose exception does not return.
    ErrorString(message.c_str());
    return -1;
}

std::string ObjectToString(Object* object) {
    if (object == nullptr)
        return "null";
    std::string typeName;
    // Compares the exact class; any other class takes the engine-prefixed name below.
    if (object->GetClassID() == kScriptBehaviourClassID) {
        const ScriptCallHooks& hooks = GetScriptCallHooks();
        const char* scriptName = hooks.getScriptFullClassName != nullptr
                                     ? hooks.getScriptFullClassName(static_cast<Component*>(object))
                                     : "";
        // A missing script name leaves the parentheses empty: an object named Door becomes "Door
        // ()". In the other branch, a class name of Camera gives "Door (TavroEngine.Camera)".
        typeName = scriptName != nullptr ? scriptName : "";
    } else {
        typeName = std::string("TavroEngine.") + object->GetClassName();
    }
    return std::string(object->GetName()) + " (" + typeName + ")";
}
