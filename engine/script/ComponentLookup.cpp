/*
 * Finds the components of game objects that match a script type and hands them out as script
 * wrappers, singly, as an array or in a caller's list. GetComponentSearchClassID first decides
 * whether the type is matched by engine class or by script class, and that decision holds for the
 * whole search. VisitOnGameObject then tests the components of one game object, and the collecting
 * functions repeat this over a subtree or a chain of parents. Wrappers are requested only after
 * the native search has ended.
 */
#include "engine/script/ComponentLookup.h"

#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/ComponentResultList.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Component.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClass.h"

namespace {


bool MatchesClassID(int32_t componentClassID, int32_t wanted) {
    if (componentClassID == wanted)
        return true;
    // The position between the two other tests matters: a plain Camera has already matched above,
    // and a class derived from it is turned away here before the inheritance check could accept
    // it.
    if (wanted == kCameraClassID || wanted == kAnimationClassID)
        return false;
    return Object::IsDerivedFrom(componentClassID, wanted);
}

bool MatchesScriptClass(int32_t componentClassID, Component* component, const ScriptClass* wanted) {
    if (componentClassID != kScriptBehaviourClassID || component == nullptr)
        return false;
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    // The script class can be learned only through this hook. While it is not installed, no script
    // component matches and the search comes back empty.
    if (hooks.getBehaviourClass == nullptr)
        return false;
    // The cast relies on the installed hook really returning a ScriptClass pointer.
    const auto* klass = reinterpret_cast<const ScriptClass*>(hooks.getBehaviourClass(component));
    return ScriptingClassIsSubclassOf(klass, wanted);
}

// Calls `found` with each match in component order until it answers false.
template <class F>
void VisitOnGameObject(GameObject& gameObject, int32_t classID, const ScriptClass* type, bool includeInactive,
                       F found) {
    if (!includeInactive && !gameObject.IsActive())
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        const int32_t componentClassID = gameObject.GetComponentClassIDAt(i);
        Component* component = gameObject.GetComponentAt(i);
        // A classID of 0 or more selects the engine class test and leaves type unused; a negative
        // one selects the script class test.
        const bool matches = classID >= 0 ? MatchesClassID(componentClassID, classID)
                                          : MatchesScriptClass(componentClassID, component, type);
        // A slot with a null component is skipped even if its class ID matches, so the callback
        // receives only non-null pointers.
        if (matches && component != nullptr && !found(component))
            return;
    }
}

void FindOnGameObject(GameObject& gameObject, int32_t classID, const ScriptClass* type, bool includeInactive,
                      std::vector<Component*>& result) {
    VisitOnGameObject(gameObject, classID, type, includeInactive, [&](Component* component) {
        // Storage is reserved on the first match, so a search without matches allocates nothing
        // here. Starting from an empty vector, ten matches fit in the first allocation.
        if (result.capacity() == 0)
            result.reserve(10);
        result.push_back(component);
        return true;
    });
}

// Depth first, each game object before its children; a loop with its own stack, since loaded data may nest deeper
// than a recursion could go.
void CollectInChildren(GameObject& root, int32_t classID, const ScriptClass* type, bool includeInactive,
                       std::vector<Component*>& result) {
    // Each entry holds a transform and the index of its next child. For a root with children A and
    // B, where A has a child C, the visits run root, A, C, B.
    std::vector<std::pair<Transform*, int>> stack;
    auto visit = [&](GameObject& gameObject) {
        FindOnGameObject(gameObject, classID, type, includeInactive, result);
        // An inactive object may add no matches, but its transform is still pushed, so its
        // children are tested too.
        if (Transform* transform = gameObject.GetTransform())
            stack.emplace_back(transform, 0);
    };
    visit(root);
    while (!stack.empty()) {
        Transform* transform = stack.back().first;
        // The transform and index are copied and the index advanced before the visit, because
        // visit may push onto the stack and reallocate it, which would invalidate a reference to
        // the top entry.
        const int next = stack.back().second++;
        if (next >= transform->GetChildrenCount()) {
            stack.pop_back();
            continue;
        }
        if (Transform* child = transform->GetChild(next))
            if (GameObject* childObject = child->GetGameObject())
                visit(*childObject);
    }
}

// The wrappers of the matches (created on first use), one per match: a component that has none (a script component
// whose instance could not be made) keeps its place as null, so the results line up with the matches.
std::vector<TavroEngine::Component*> CollectWrappers(GameObject& gameObject, const ScriptClass* type, bool recursive,
                                                     bool includeInactive, bool towardsParents) {
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    std::vector<Component*> found;
    CollectComponentsOfType(gameObject, type, recursive, includeInactive, towardsParents, found);
    std::vector<TavroEngine::Component*> wrappers;
    wrappers.reserve(found.size());
    for (Component* component : found)
        wrappers.push_back(dynamic_cast<TavroEngine::Component*>(GetScriptingWrapper(component)));
    return wrappers;
}

} // namespace

int32_t GetComponentSearchClassID(const ScriptClass* type) {
    if (type == nullptr)
        return -1;
    if (ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr())
        return manager->GetClassIDForScriptingClass(type);
    // Without a script manager (tools, tests): the engine class of the type's own name, never a script class that
    // only maps to the script component class.
    const int32_t classID = ScriptingClassToClassID(type);
    if (classID < 0)
        return -1;
    // ScriptableObject is accepted without the name comparison. For other types the names must
    // agree: a script class Enemy that maps to the script component class differs from it in name,
    // so it gives -1 and is searched by script class.
    const bool isScriptableObject = type->namespaceName == "TavroEngine" && type->name == "ScriptableObject";
    return isScriptableObject || std::strcmp(Object::ClassIDToString(classID), type->name.c_str()) == 0 ? classID : -1;
}

// Appends to result without clearing it, so a caller that reuses a vector must empty it first if
// it wants only the new matches.
void FindComponentsOfType(GameObject& gameObject, const ScriptClass* type, bool includeInactive,
                          std::vector<Component*>& result) {
    if (type == nullptr)
        return;
    FindOnGameObject(gameObject, GetComponentSearchClassID(type), type, includeInactive, result);
}

void CollectComponentsOfType(GameObject& gameObject, const ScriptClass* type, bool recursive, bool includeInactive,
                             bool towardsParents, std::vector<Component*>& result) {
    if (type == nullptr)
        return;
    const int32_t classID = GetComponentSearchClassID(type);
    // Without recursive, towardsParents has no effect.
    if (!recursive) {
        FindOnGameObject(gameObject, classID, type, includeInactive, result);
    } else if (!towardsParents) {
        CollectInChildren(gameObject, classID, type, includeInactive, result);
    } else {
        // Bounded by the hierarchy depth; a parent link that loops (corrupt data) cannot make it run forever.
        int depthLeft = 1 << 20;
        // Starts with the game object itself and covers at most 1,048,576 objects (1 << 20). An
        // inactive object does not stop the walk; a missing transform, parent or parent game
        // object does.
        for (GameObject* current = &gameObject; current != nullptr && depthLeft-- > 0;) {
            FindOnGameObject(*current, classID, type, includeInactive, result);
            Transform* transform = current->GetTransform();
            Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
            current = parent != nullptr ? parent->GetGameObject() : nullptr;
        }
    }
}

TavroEngine::Component* GetComponentByType(GameObject& gameObject, const ScriptClass* type) {
    // Null has to be refused here, since GetComponentByClass answers it with null, which script
    // code would read as no match.
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    return GetComponentByClass(gameObject, type);
}

TavroEngine::Component* GetComponentByClass(GameObject& gameObject, const ScriptClass* type) {
    if (type == nullptr)
        return nullptr;
    // The first match answers, even when it has no wrapper; the search stops there and collects nothing, so a
    // lookup repeated every frame allocates nothing.
    Component* first = nullptr;
    // The true argument includes inactive game objects. Returning false from the callback ends the
    // visit, so with two matching components the second is never tested.
    VisitOnGameObject(gameObject, GetComponentSearchClassID(type), type, true, [&](Component* component) {
        first = component;
        return false;
    });
    return first == nullptr ? nullptr : dynamic_cast<TavroEngine::Component*>(GetScriptingWrapper(first));
}

System::Object* GetComponentsByType(GameObject& gameObject, const ScriptClass* type, bool isGenericTypeArray,
                                    bool recursive, bool includeInactive, bool towardsParents) {
    const std::vector<TavroEngine::Component*> wrappers =
        CollectWrappers(gameObject, type, recursive, includeInactive, towardsParents);
    // If no maker is registered for the type, control falls through to the plain Component array
    // below.
    if (isGenericTypeArray)
        if (ComponentArrayMaker maker = FindComponentArrayMaker(type))
            return maker(wrappers.data(), int32_t(wrappers.size()));
    Ref<System::Array<Obj<TavroEngine::Component>>> array =
        NewScriptingArray<Obj<TavroEngine::Component>>(int32_t(wrappers.size()));
    // Null wrappers are stored as well, so the array length equals the number of matches, and no
    // match gives a length of zero.
    for (size_t i = 0; i < wrappers.size(); ++i)
        SetScriptingArrayElement(*array, int32_t(i), wrappers[i]);
    // Detach gives up ownership without releasing the reference; otherwise the Ref would drop it
    // on leaving this function.
    return array.Detach();
}

void GetComponentsIntoList(GameObject& gameObject, const ScriptClass* type, bool recursive, bool includeInactive,
                           bool towardsParents, ComponentResultList* list) {
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    // The search finishes before the list is touched, so a null type raises while the list still
    // has its old contents.
    const std::vector<TavroEngine::Component*> wrappers =
        CollectWrappers(gameObject, type, recursive, includeInactive, towardsParents);
    list->Assign(wrappers.data(), int32_t(wrappers.size()));
}
