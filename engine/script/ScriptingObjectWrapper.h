#pragma once

#include <cstdint>

#include "platform/runtime/Ref.h"

class GameObject;
class Object;
class Transform;
struct ScriptClass;
namespace System {
class Object;
}
namespace TavroEngine {
class Object;
}

// The link between engine objects and their script wrappers.

// The wrapper of an engine object (the core's GetOrCreateScriptingObject, typed): made on first request through
// the script host's hooks: null for null, the cached wrapper when there is one, null for a script component
// without its script instance (it gets its wrapper when the instance is made); otherwise a new object of the script
// class registered for the engine class or its nearest base class that has one (the script manager's class
// table), attached to the object. Null when no class fits or the script runtime is not started.
TavroEngine::Object* GetScriptingWrapper(Object* object);

// Installs the script host's functions into the core's hooks (ScriptCallHooks, ScriptComponentHooks): class and
// method lookups, wrapper creation, exceptions, script records, the script component's class, name, destruction
// flag, script assignment and calls; and registers the script component's internal calls. The script runtime
// start calls it.
void InstallScriptingHooks();

// Attaches a wrapper to an engine object under the object-registry lock: when the object has gained a wrapper
// meanwhile, that one is returned and the new one dropped; else the wrapper gets the object's address and
// instance ID, and the object holds it through a strong handle. Null (and nothing attached) without a started
// script runtime, since nothing would keep the wrapper alive.
TavroEngine::Object* AttachScriptingObject(Object* object, const Ref<TavroEngine::Object>& wrapper);
// Clears the wrapper's address and drops the object's handle; the wrapper keeps its instance ID. The wrapper is
// freed after the frame at the earliest (FlushDeferredScriptReleases), so code running inside it stays valid.
void DetachScriptingObject(Object* object);

int32_t GetInstanceIDFromScriptingWrapper(const TavroEngine::Object* wrapper);
Object* GetCachedPtrFromScriptingWrapper(const TavroEngine::Object* wrapper);

// The wrapper of an instance ID (0 gives null): resolved (loading from its file when needed) and wrapped. With
// transfer flag 0x800000 (loading thread) an object in memory, else the persistent manager's loading-thread read
// (ReadObject: pending in the batch or read into a pending record), never the main thread's load and awake.
// The engine object a serialized reference names, or null (ID 0, missing, or failing to load): with the threaded
// loading flag through the loaded-object map and the persistent manager's ReadObject, else through PPtr.
Object* ResolveScriptReference(int32_t instanceID, int32_t transferFlags);
TavroEngine::Object* InstanceIDToScriptingObject(int32_t instanceID, int32_t transferFlags);

// The bound object of a binding: null for a null wrapper or instance ID 0; the cached address as it is (no class
// check); else the instance ID resolved, accepted only when its class derives from classID.
Object* ScriptingToObject(const TavroEngine::Object* wrapper, int32_t classID);
// The same, raising NullReferenceException with an empty message when there is no object.
Object* ScriptingToObjectOrRaise(const TavroEngine::Object* wrapper, int32_t classID);
// The lookups the bindings use for the classes they expect; the OrRaise forms raise as above. Unlike
// ScriptingToObject they test the class of a cached address too, so a wrapper that reaches a binding through a bad
// cast is never taken for an object of the expected class.
GameObject* ScriptingToGameObject(const TavroEngine::Object* wrapper);
GameObject* ScriptingToGameObjectOrRaise(const TavroEngine::Object* wrapper);
Transform* ScriptingToTransformOrRaise(const TavroEngine::Object* wrapper);

// --- Strong handles -------------------------------------------------------------------------------------------------

// A strong handle keeps its object alive until freed. 0 is never a handle.
uint32_t CreateScriptingGCHandle(System::Object* object);
// The object stays alive until the next FlushDeferredScriptReleases.
void FreeScriptingGCHandle(uint32_t handle);
System::Object* ScriptingGCHandleGetTarget(uint32_t handle);
int GetScriptingGCHandleCount();

// Keeps an object alive until the next flush (the end of the frame).
void ReleaseScriptObjectAfterFrame(Ref<System::Object> object);
// Drops what was kept for the frame. The player loop calls it once per frame, on the main thread.
void FlushDeferredScriptReleases();
