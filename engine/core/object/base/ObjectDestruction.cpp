#include "engine/core/object/base/ObjectDestruction.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/ComponentRequirement.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/StringUtilities.h"

namespace {


constexpr char kDestroyedMultipleTimes[] =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
constexpr char kGameObjectBeingActivated[] = "Cannot destroy GameObject while it is being activated or deactivated.";

void LogError(const char* text, const Object* context) {
    DebugStringToFile(text, 0, __FILE__, __LINE__, kError, context != nullptr ? context->GetInstanceID() : 0);
}

bool IsScriptComponent(const Component& component) {
    return Object::IsDerivedFrom(component.GetClassID(), kScriptBehaviourClassID);
}

ScriptingClass* BehaviourScriptClass(Component& component) {
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    return hooks.getBehaviourClass != nullptr ? hooks.getBehaviourClass(&component) : nullptr;
}

bool IsScriptDestructionBegun(Component& component) {
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    return IsScriptComponent(component) && hooks.isBehaviourDestructionBegun != nullptr &&
           hooks.isBehaviourDestructionBegun(&component);
}

// A Transform destroyed on its own (only with the dependency check skipped) must not leave its parent listing it
// or its children pointing at it.
void UnlinkTransformFromHierarchy(Transform& transform) {
    transform.RemoveFromParent(false);
    transform.GetParentInternal().SetObject(nullptr);
    Transform::TransformComList& children = transform.GetChildrenInternal();
    for (size_t i = 0; i < children.size(); ++i) {
        if (Transform* child = children[i].Get())
            child->GetParentInternal().SetObject(nullptr);
    }
    children.clear();
}

void DestroyComponentImmediate(Component& component, bool skipDependencyCheck) {
    if (IsScriptDestructionBegun(component)) {
        LogError(kDestroyedMultipleTimes, nullptr);
        return;
    }
    const int32_t instanceID = component.GetInstanceID();
    GameObject* gameObject = component.GetGameObject();
    // Loaded data can name a game object that does not list the component; that game object would neither destroy
    // it nor let it go, so it is destroyed alone, no longer naming a game object it could outlive.
    if (gameObject != nullptr && gameObject->FindComponentIndex(&component) == -1) {
        component.SetGameObjectInternal(nullptr);
        gameObject = nullptr;
    }
    if (gameObject == nullptr) {
        component.WillDestroy();
        if (!Object::IsAlive(&component, instanceID))
            return;
        // A transform without a game object (only loaded data makes one) still leaves its parent and children.
        if (Transform* transform = dynamic_object_cast<Transform>(&component))
            UnlinkTransformFromHierarchy(*transform);
        DestroySingleObject(&component);
        return;
    }
    if (IsImmediateDestructionForbidden()) {
        LogError("Destroying components immediately is not permitted during physics trigger/contact, animation event "
                 "callbacks or OnValidate. You must use Destroy instead.",
                 &component);
        return;
    }
    if (gameObject->IsDestroying()) {
        LogError(kDestroyedMultipleTimes, nullptr);
        return;
    }
    if (gameObject->IsActivating()) {
        LogError("Cannot destroy Component while GameObject is being activated or deactivated.", gameObject);
        return;
    }
    if (!skipDependencyCheck) {
        std::string text;
        if (!CanRemoveComponent(component, &text)) {
            if (!text.empty())
                LogError(text.c_str(), &component);
            return;
        }
    }
    if (component.GetClassID() == kRectTransformClassID) {
        const std::string text = FormatString(
            "Can't destroy RectTransform component of '%s'. If you want to destroy the game object, please call "
            "'Destroy' on the game object instead. Destroying the RectTransform component is not allowed.",
            gameObject->GetName());
        LogError(text.c_str(), &component);
        return;
    }

    // The notices may run code that destroys this very component; then there is nothing left to do.
    if (gameObject->IsActive()) {
        component.Deactivate(kWillDestroySingleComponentDeactivate);
        if (!Object::IsAlive(&component, instanceID))
            return;
    }
    component.WillDestroy();
    if (!Object::IsAlive(&component, instanceID))
        return;

    // Looked up again: the notices may have moved or destroyed the game object.
    gameObject = component.GetGameObject();
    const int index = gameObject != nullptr ? gameObject->FindComponentIndex(&component) : -1;
    if (index == -1)
        LogError("Component Removing internal failure", nullptr);
    else
        gameObject->DetachComponentAt(index);

    if (Transform* transform = dynamic_object_cast<Transform>(&component))
        UnlinkTransformFromHierarchy(*transform);
    DestroySingleObject(&component);
}

void DestroyGameObjectImmediate(GameObject& gameObject) {
    if (IsImmediateDestructionForbidden()) {
        LogError("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event "
                 "callbacks or OnValidate. You must use Destroy instead.",
                 &gameObject);
        return;
    }
    if (gameObject.IsDestroying()) {
        LogError(kDestroyedMultipleTimes, nullptr);
        return;
    }
    if (gameObject.IsActivating()) {
        LogError(kGameObjectBeingActivated, &gameObject);
        return;
    }
    if (Transform* transform = gameObject.GetTransform()) {
        Transform* parent = transform->GetParent();
        GameObject* parentObject = parent != nullptr ? parent->GetGameObject() : nullptr;
        if (parentObject != nullptr && parentObject->IsActivating()) {
            LogError(kGameObjectBeingActivated, &gameObject);
            return;
        }
    }
    DestroyGameObjectHierarchy(gameObject);
}

// The child game objects of a transform, read once: the walk below may take children out of the list.
std::vector<GameObject*> ChildGameObjects(const GameObject& gameObject) {
    std::vector<GameObject*> children;
    if (Transform* transform = gameObject.GetTransform()) {
        children.reserve(size_t(transform->GetChildrenCount()));
        for (int i = 0; i < transform->GetChildrenCount(); ++i) {
            Transform* child = transform->GetChild(i);
            if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
                children.push_back(childObject);
        }
    }
    return children;
}

// Pass 1: every game object, parents first, is marked and its components told, while the hierarchy is intact.
// Both passes walk with their own stack: loaded data may nest deeper than a recursion could go.
void WillDestroyHierarchy(GameObject& root, int& count) {
    // Answers the transform whose children are walked next, or null.
    auto mark = [&count](GameObject& gameObject) -> Transform* {
        if (gameObject.IsActivating()) {
            LogError(kGameObjectBeingActivated, &gameObject);
            return nullptr;
        }
        RunGameObjectDestroyHook(gameObject);
        gameObject.WillDestroyGameObject();
        count += gameObject.GetComponentCount() + 1;
        return gameObject.GetTransform();
    };
    std::vector<std::pair<Transform*, int>> stack;
    if (Transform* transform = mark(root))
        stack.emplace_back(transform, 0);
    while (!stack.empty()) {
        // By index with the count read again: a notice may destroy a child that has not been visited yet.
        Transform* transform = stack.back().first;
        const int next = stack.back().second++;
        if (next >= transform->GetChildrenCount()) {
            stack.pop_back();
            continue;
        }
        Transform* child = transform->GetChild(next);
        // A game object already marked is not walked again (loaded data may reach one twice).
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childObject != nullptr && !childObject->IsDestroying())
            if (Transform* childTransform = mark(*childObject))
                stack.emplace_back(childTransform, 0);
    }
}

// What pass 2 has collected: each game object once, and the transforms among the components.
struct HierarchyCollection {
    std::unordered_set<const GameObject*> gameObjects;
    std::unordered_set<Transform*> transforms;
    // Every component added to the batch: a list never repaired (objects destroyed after a failed load) may name
    // one twice, or one of another game object of the hierarchy, and it must be deleted once.
    std::unordered_set<const Component*> components;
};

// Pass 2: children first, then the components in list order, then the game object itself.
void CollectHierarchyForDestruction(GameObject& root, ObjectDestructionBatch& batch, HierarchyCollection& collected) {
    // False when the game object is not collected (already seen, or left alive).
    auto enter = [&collected](GameObject& gameObject) {
        if (!collected.gameObjects.insert(&gameObject).second)
            return false;
        if (gameObject.IsActivating()) {
            // Left alive as the root of a hierarchy of its own.
            if (Transform* transform = gameObject.GetTransform()) {
                transform->RemoveFromParent(true);
                transform->GetParentInternal().SetObject(nullptr);
            }
            LogError(kGameObjectBeingActivated, &gameObject);
            return false;
        }
        return true;
    };
    struct Step {
        GameObject* gameObject;
        std::vector<GameObject*> children;
        size_t next;
    };
    std::vector<Step> stack;
    if (enter(root))
        stack.push_back(Step{&root, ChildGameObjects(root), 0});
    while (!stack.empty()) {
        Step& top = stack.back();
        if (top.next < top.children.size()) {
            GameObject* child = top.children[top.next++];
            if (enter(*child))
                stack.push_back(Step{child, ChildGameObjects(*child), 0});
            continue;
        }
        GameObject& gameObject = *top.gameObject;
        stack.pop_back();
        for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
            Component* component = gameObject.GetComponentAt(i);
            if (component != nullptr && !collected.components.insert(component).second)
                continue;
            if (Transform* transform = dynamic_object_cast<Transform>(component))
                collected.transforms.insert(transform);
            batch.Add(component);
        }
        batch.Add(&gameObject);
    }
}

// A child transform that stays alive while its parent goes (loaded data can give a game object a second transform,
// or a transform no game object) becomes a root rather than keep a link to freed memory, and a parent that stays
// loses the entries of the transforms that go.
void DetachSurvivingChildren(const HierarchyCollection& collected) {
    for (Transform* transform : collected.transforms) {
        Transform* parent = transform->GetParent();
        if (parent != nullptr && collected.transforms.count(parent) == 0)
            transform->RemoveFromParent(false);
        const Transform::TransformComList& children = transform->GetChildrenInternal();
        for (size_t i = 0; i < children.size(); ++i) {
            Transform* child = children[i].Get();
            if (child != nullptr && collected.transforms.count(child) == 0 && child->GetParent() == transform)
                child->GetParentInternal().SetObject(nullptr);
        }
    }
}

} // namespace

// --- Batch -------------------------------------------------------------------------------------------------------

ObjectDestructionBatch::ObjectDestructionBatch(int capacity) {
    if (capacity > 0) {
        m_Items =
            static_cast<Object**>(TAVRO_MALLOC_ALIGNED(kMemGarbageCollector, sizeof(Object*) * size_t(capacity), 16));
        if (m_Items != nullptr)
            m_Capacity = capacity;
    }
}

ObjectDestructionBatch::~ObjectDestructionBatch() {
    TAVRO_FREE(kMemGarbageCollector, m_Items);
}

void ObjectDestructionBatch::AddKeepingFile(Object* object) {
    if (m_Count == m_Capacity) {
        // More objects than counted (a notice added components): grow rather than leave them alive with a
        // deleted game object, or write past the end.
        const int32_t grown = std::max<int32_t>(m_Capacity * 2, 16);
        Object** items =
            static_cast<Object**>(TAVRO_MALLOC_ALIGNED(kMemGarbageCollector, sizeof(Object*) * size_t(grown), 16));
        if (items == nullptr) {
            ErrorString("ObjectDestructionBatch: out of memory; the object is not destroyed");
            return;
        }
        if (m_Count != 0)
            std::memcpy(items, m_Items, sizeof(Object*) * size_t(m_Count));
        TAVRO_FREE(kMemGarbageCollector, m_Items);
        m_Items = items;
        m_Capacity = grown;
    }
    m_Items[m_Count++] = object;
}

void ObjectDestructionBatch::Add(Object* object) {
    if (object != nullptr && object->IsPersistent()) {
        if (IPersistentManager* manager = GetIPersistentManager())
            manager->MakeObjectUnpersistent(object->GetInstanceID(), true);
    }
    AddKeepingFile(object);
}

void ObjectDestructionBatch::DestroyAll() {
    // Nothing can find the objects once they have left the instance-ID map, so their destructors run after the
    // lock is released: a destructor that waits for another thread which looks an object up would otherwise
    // deadlock.
    LockObjectCreation();
    for (int32_t i = 0; i < m_Count; ++i) {
        if (m_Items[i] != nullptr)
            Object::DetachFromRegistry(m_Items[i]);
    }
    UnlockObjectCreation();
    for (int32_t i = 0; i < m_Count; ++i) {
        if (m_Items[i] != nullptr)
            DeleteObjectNoUnregister(m_Items[i]);
    }
    m_Count = 0;
}

// --- Entry points ------------------------------------------------------------------------------------------------

void DestroyObjectImmediate(Object* object, bool skipDependencyCheck) {
    if (object == nullptr)
        return;
    if (Component* component = dynamic_object_cast<Component>(object)) {
        DestroyComponentImmediate(*component, skipDependencyCheck);
    } else if (GameObject* gameObject = dynamic_object_cast<GameObject>(object)) {
        DestroyGameObjectImmediate(*gameObject);
    } else if (object->IsDerivedFromClass(kAssetBundleClassID)) {
        LogError("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset "
                 "bundle.",
                 object);
    } else {
        DestroySingleObject(object);
    }
}

bool CanRemoveComponent(Component& component, std::string* error) {
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr || gameObject->FindComponentIndex(&component) == -1)
        return false;
    const int32_t classID = component.GetClassID();
    if (classID == Transform::kClassID) {
        if (error != nullptr)
            *error = FormatString("Can't destroy Transform component of '%s'. If you want to destroy the game object, "
                                  "please call 'Destroy' on the game object instead. Destroying the transform "
                                  "component is not allowed.",
                                  gameObject->GetName());
        return false;
    }

    const bool isScript = IsScriptComponent(component);
    ScriptingClass* scriptClass = isScript ? BehaviourScriptClass(component) : nullptr;
    std::string dependants;
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
        const int32_t entryClassID = gameObject->GetComponentClassIDAt(i);
        // The requirement must name this exact class; a requirement of one of its bases does not count.
        if (ClassListContains(GetRequiredComponentClasses(entryClassID), classID)) {
            if (!dependants.empty())
                dependants += ", ";
            dependants += Object::ClassIDToString(entryClassID);
        }
        if (isScript) {
            if (entryClassID == kScriptBehaviourClassID && scriptClass != nullptr &&
                BehaviourScriptClass(*gameObject->GetComponentAt(i)) == scriptClass)
                ++sameKind;
        } else if (entryClassID == classID) {
            ++sameKind;
        }
    }
    if (!dependants.empty() && sameKind < 2) {
        if (error != nullptr)
            *error = FormatString("Can't remove %s because %s depends on it",
                                  GetComponentDisplayName(component).c_str(), dependants.c_str());
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

void DestroyGameObjectHierarchy(GameObject& gameObject) {
    const int32_t instanceID = gameObject.GetInstanceID();
    gameObject.Deactivate(kWillDestroyGameObjectDeactivate);
    if (!Object::IsAlive(&gameObject, instanceID))
        return;

    int count = 0;
    WillDestroyHierarchy(gameObject, count);
    if (!Object::IsAlive(&gameObject, instanceID))
        return;

    if (Transform* transform = gameObject.GetTransform())
        transform->RemoveFromParent(true);

    ObjectDestructionBatch batch(count);
    HierarchyCollection collected;
    CollectHierarchyForDestruction(gameObject, batch, collected);
    DetachSurvivingChildren(collected);
    batch.DestroyAll();
}

void DestroyObjectsWithHierarchies(const int32_t* instanceIDs, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(instanceIDs[i]));
        if (gameObject != nullptr &&
            (gameObject->GetTransform() == nullptr || gameObject->GetTransform()->GetParent() == nullptr))
            DestroyObjectImmediate(gameObject);
    }
    for (int i = 0; i < count; ++i) {
        Object* object = Object::IDToPointer(instanceIDs[i]);
        if (object == nullptr)
            continue;
        if (GameObject* gameObject = dynamic_object_cast<GameObject>(object))
            DestroyObjectImmediate(gameObject);
        else if (Component* component = dynamic_object_cast<Component>(object))
            DestroyObjectImmediate(component, true);
        else
            DestroySingleObject(object);
    }
}

void DestroyObjectsByInstanceID(const int32_t* instanceIDs, int count) {
    if (instanceIDs == nullptr || count <= 0)
        return;
    ObjectDestructionBatch batch(count);
    // An ID listed twice must not delete its object twice.
    std::unordered_set<Object*> seen;
    for (int i = 0; i < count; ++i) {
        Object* object = Object::IDToPointer(instanceIDs[i]);
        if (object != nullptr && seen.insert(object).second)
            batch.AddKeepingFile(object);
    }
    batch.DestroyAll();
}

std::string GetComponentDisplayName(Component& component) {
    if (IsScriptComponent(component)) {
        const ScriptComponentHooks& hooks = GetScriptComponentHooks();
        const char* name = hooks.getBehaviourClassName != nullptr ? hooks.getBehaviourClassName(&component) : nullptr;
        return std::string(name != nullptr ? name : "") + " (Script)";
    }
    return component.GetClassName();
}
