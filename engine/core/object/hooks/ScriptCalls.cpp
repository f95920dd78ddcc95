/*
 * Connects engine objects to script code through two hook tables. Wrapper creation climbs the
 * engine's class chain to find a script class, while method lookup climbs the script class chain.
 * Message sending builds on the lookup: a hierarchy call visits game objects, each of those walks
 * its script components, and each component is served either by the one-step hook or by a lookup
 * followed by a call. Called script code can destroy objects, so the walks keep instance IDs and
 * resolve them again before touching an object.
 */
#include "engine/core/object/hooks/ScriptCalls.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/memory/StlAllocator.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/transform/Transform.h"

namespace {

// The script search flag for instance methods, which the script components' messages use.
constexpr int kInstanceMethodsFlag = 1;
// The search flag that keeps a method search to the class itself.
constexpr int kThisClassOnlyFlag = 8;

} // namespace

ScriptingWrapper* GetOrCreateScriptingObject(Object* object) {
    if (object == nullptr)
        return nullptr;
    // An existing wrapper is returned before the class test below, so a script component whose
    // instance is already built does get its wrapper here.
    if (ScriptingWrapper* cached = object->GetCachedScriptingObject())
        return cached;
    // A script component gets its wrapper when its script instance is built, never here.
    if (object->GetClassID() == kScriptBehaviourClassID)
        return nullptr;
    const ScriptComponentHooks& componentHooks = GetScriptComponentHooks();
    const ScriptCallHooks& callHooks = GetScriptCallHooks();
    if (componentHooks.classIDToScriptingClass == nullptr || callHooks.newObject == nullptr)
        return nullptr;
    ScriptingClass* scriptClass = nullptr;
    // Climbs from the object's own class and stops at the first one with a script counterpart;
    // class ID 0 ends the climb. If a class has no counterpart but its direct base has one, the
    // second pass finds it and the wrapper is of the base's script class.
    for (int32_t classID = object->GetClassID(); classID != 0 && scriptClass == nullptr;
         classID = Object::GetSuperClassID(classID))
        scriptClass = componentHooks.classIDToScriptingClass(classID);
    if (scriptClass == nullptr)
        return nullptr;
    ScriptingWrapper* wrapper = callHooks.newObject(scriptClass);
    if (wrapper == nullptr)
        return nullptr;
    return Object::AttachScriptingObject(wrapper, object);
}

namespace {

// Null names are turned into empty strings, so the hook always receives valid C strings.
ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace, const char* className) {
    const ScriptCallHooks& hooks = GetScriptCallHooks();
    if (hooks.findClass == nullptr)
        return nullptr;
    return hooks.findClass(assemblyName != nullptr ? assemblyName : "", nameSpace != nullptr ? nameSpace : "",
                           className != nullptr ? className : "");
}

} // namespace

ScriptingMethod ScriptingFindMethodByClassName(const char* assemblyName, const char* nameSpace, const char* className,
                                               const char* methodName) {
    ScriptingClass* scriptClass = FindClass(assemblyName, nameSpace, className);
    const ScriptCallHooks& hooks = GetScriptCallHooks();
    if (scriptClass == nullptr || hooks.findMethod == nullptr || methodName == nullptr)
        return ScriptingMethod();
    return hooks.findMethod(scriptClass, methodName, -1);
}

ScriptingMethod ScriptingFindMethodInHierarchyByClassName(const char* assemblyName, const char* nameSpace,
                                                          const char* className, const char* methodName, int flags) {
    return ScriptingFindMethodInHierarchy(FindClass(assemblyName, nameSpace, className), methodName, flags);
}

ScriptingMethod ScriptingFindMethodInHierarchy(ScriptingClass* scriptClass, const char* methodName, int flags) {
    const ScriptCallHooks& hooks = GetScriptCallHooks();
    if (hooks.findMethodByFlags == nullptr || methodName == nullptr)
        return ScriptingMethod();
    // The hook looks at one class alone, so this loop supplies the search through the bases. With
    // flags 1 a miss moves on to the parent; with flags 9 (1 and 8) the first class's answer is
    // returned, found or not. Without a getParent hook the search also ends after the first class.
    for (; scriptClass != nullptr; scriptClass = hooks.getParent != nullptr ? hooks.getParent(scriptClass) : nullptr) {
        const ScriptingMethod method = hooks.findMethodByFlags(scriptClass, methodName, flags);
        if (!method.IsNull() || (flags & kThisClassOnlyFlag) != 0)
            return method;
    }
    return ScriptingMethod();
}

ScriptingMethod FindScriptComponentMethod(Component& behaviour, const char* methodName) {
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    if (behaviour.GetCachedScriptingObject() == nullptr)
        return ScriptingMethod();
    // When this hook is installed its answer is final: a null method from it does not lead to the
    // search by name below.
    if (hooks.findBehaviourMethod != nullptr)
        return hooks.findBehaviourMethod(&behaviour, methodName);
    if (hooks.getBehaviourClass == nullptr)
        return ScriptingMethod();
    return ScriptingFindMethodInHierarchy(hooks.getBehaviourClass(&behaviour), methodName, kInstanceMethodsFlag);
}

bool CallScriptMethodOnGameObject(GameObject& gameObject, const char* methodName, ScriptingObject* argument) {
    if (!gameObject.IsActive() || methodName == nullptr)
        return false;
    const auto callByName = GetScriptComponentHooks().callBehaviourMethodByName;
    const ScriptCallHooks& hooks = GetScriptCallHooks();
    // One of the two ways to call is enough. Past this test, a null callByName means
    // callMethodWithArgument is set, which the two-step branch below relies on.
    if (callByName == nullptr && hooks.callMethodWithArgument == nullptr)
        return false;
    // The ID is taken before any script runs, because the game object itself cannot be asked for
    // it once a call has destroyed it.
    const int32_t instanceID = gameObject.GetInstanceID();
    const std::string_view name(methodName);
    bool called = false;
    // The count is read anew before every step: called code may add or remove components.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        if (gameObject.GetComponentClassIDAt(i) != kScriptBehaviourClassID)
            continue;
        Component* behaviour = gameObject.GetComponentAt(i);
        if (behaviour == nullptr || behaviour->GetCachedScriptingObject() == nullptr)
            continue;
        if (callByName != nullptr) {
            // False means that the component has no such method, so it does not count as called
            // and the walk goes on.
            if (!callByName(behaviour, name, argument))
                continue;
        } else {
            const ScriptingMethod method = FindScriptComponentMethod(*behaviour, methodName);
            if (method.IsNull())
                continue;
            hooks.callMethodWithArgument(behaviour, method, argument);
        }
        // The call destroyed the game object: nothing of it may be touched any more.
        if (Object::IDToPointer(instanceID) == nullptr)
            return true;
        called = true;
    }
    return called;
}

bool CallScriptMethodOnHierarchy(GameObject& root, const char* methodName, ScriptingObject* argument) {
    // Each game object, then the children it had once called (those still alive by then), depth first. A loop with
    // its own stack: loaded data may nest deeper than a recursion could go.
    // The saved child IDs and the stack live in temporary memory (label TempAlloc), as the engine's other
    // temporary arrays do: the broadcast runs every frame for some messages.
    using ChildIDs = std::vector<int32_t, StlAllocator<int32_t, kMemTempAlloc>>;
    using Level = std::pair<ChildIDs, size_t>;
    bool result = false;
    std::vector<Level, StlAllocator<Level, kMemTempAlloc>> stack;
    // Calls the method on one game object and, if that object survives, pushes the IDs of its
    // children as a new level. An inactive game object makes no calls, yet its children are still
    // pushed and each is tested for itself.
    auto call = [&](GameObject& gameObject) {
        const int32_t instanceID = gameObject.GetInstanceID();
        // The call stands to the left of the || so that it runs even when result is already true;
        // with the operands swapped, the broadcast would stop calling after the first success.
        result = CallScriptMethodOnGameObject(gameObject, methodName, argument) || result;
        if (Object::IDToPointer(instanceID) == nullptr)
            return;
        Transform* transform = gameObject.GetTransform();
        if (transform == nullptr)
            return;
        ChildIDs children;
        children.reserve(size_t(transform->GetChildrenCount()));
        for (int i = 0; i < transform->GetChildrenCount(); ++i) {
            Transform* child = transform->GetChild(i);
            if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
                children.push_back(childObject->GetInstanceID());
        }
        // A game object without children pushes an empty level, which the loop below pops on its
        // next pass.
        stack.emplace_back(std::move(children), 0);
    };
    call(root);
    // Each level holds child IDs and the index of the next one to visit. For a root with children
    // A and B, where A has a child C, the levels are [A, B], then [C] above it once A is called,
    // so the order is root, A, C, B.
    while (!stack.empty()) {
        if (stack.back().second >= stack.back().first.size()) {
            stack.pop_back();
            continue;
        }
        // The ID is copied and the index advanced before the call, because call pushes onto this
        // stack and may move its storage, which would leave a reference to the current level
        // dangling.
        const int32_t childID = stack.back().first[stack.back().second++];
        if (GameObject* child = dynamic_object_cast<GameObject>(Object::IDToPointer(childID)))
            call(*child);
    }
    return result;
}

bool CallScriptMethodOnGameObject(GameObject& gameObject, const std::string& methodName, ScriptingObject* argument) {
    // The name is passed on as a C string, so it ends at its first null character.
    return CallScriptMethodOnGameObject(gameObject, methodName.c_str(), argument);
}

bool CallScriptMethodOnHierarchy(GameObject& root, const std::string& methodName, ScriptingObject* argument) {
    return CallScriptMethodOnHierarchy(root, methodName.c_str(), argument);
}

void DestroyObjectImmediateFromScript(Object* object, bool) {
    DestroyObjectImmediate(object, false);
}

void UnloadObjectFromScript(Object* object) {
    if (object != nullptr)
        UnloadObject(object);
}
