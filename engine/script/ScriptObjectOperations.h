#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

class Behaviour;
class GameObject;
class Object;
struct ScriptClass;
namespace TavroEngine {
class Object;
}

// What script code asks of the engine object model beyond single bindings: destruction by script, searches of all
// objects of a script type, lookups by instance ID. Main thread only.

// The object of an instance ID: in memory, else loaded from its file; null for 0 or nothing found.
Object* ResolveInstanceID(int32_t instanceID);
// The same when the object is a Behaviour (class 8), else null.
Behaviour* GetBehaviourFromInstanceID(int32_t instanceID);
// The wrapper of an instance ID: null for 0 or nothing found.
TavroEngine::Object* ScriptingObjectFromInstanceID(int32_t instanceID);

// ScriptableObject.CreateInstance by class name: a new script object without game object for the script asset of
// that class name, which must be a scriptable object class (else a logged error and null). Its wrapper, or null.
TavroEngine::Object* CreateScriptableObject(const char* className);
// The same for a class (bound through its script asset when one names it, else to the class alone); null for a
// null class.
TavroEngine::Object* CreateScriptableObjectWithType(const ScriptClass* klass);
// A scriptable object made with `new` in script code gets its native side here (with a logged warning); one that
// has it already is left alone.
void BindScriptableObjectCreatedWithNew(TavroEngine::Object* instance);

// Object.Destroy: outside play mode an error and nothing else; an unknown object does nothing. With t not above 0
// the object (a behaviour), or every behaviour of the game object and of its direct children's game objects, is
// switched off at once, so it misses the rest of the frame's updates. The object itself goes after t seconds
// through the delayed-call manager. A NaN delay counts as 0 (it would otherwise never come due).
void DestroyObjectFromScript(int32_t instanceID, float t);
// Switches off every Behaviour among the game object's components, in component order.
void DisableBehavioursOfGameObject(GameObject& gameObject);

// The search of Object.FindObjectsOfType (mode 1) and Resources.FindObjectsOfTypeAll (mode 2): the wrappers of
// every loaded object of the type's engine class whose wrapper's class is the type or derives from it, in
// ascending instance-ID order. Mode 1 leaves out objects marked DontSave, objects of serialized files, inactive
// game objects and components of inactive game objects. False (with a logged error) for a null type or a type
// that is no engine-object type.
enum FindObjectsMode : int32_t {
    kFindActiveSceneObjects = 1,
    kFindAllObjects = 2,
};
// The kept objects are listed in `result`, reserved once for every object of the class: a list over a
// FoundObjectsBuffer stays on the caller's stack for up to kFoundObjectsOnStack objects and goes to the heap beyond.
using FoundObjectList = std::pmr::vector<TavroEngine::Object*>;
bool FindAllObjectsOfType(const ScriptClass* type, int32_t mode, FoundObjectList& result);

inline constexpr size_t kFoundObjectsOnStack = 496;
struct FoundObjectsBuffer {
    alignas(std::max_align_t) std::byte bytes[kFoundObjectsOnStack * sizeof(TavroEngine::Object*)];
    std::pmr::monotonic_buffer_resource resource{bytes, sizeof(bytes), std::pmr::new_delete_resource()};
    FoundObjectList list{&resource};
};
