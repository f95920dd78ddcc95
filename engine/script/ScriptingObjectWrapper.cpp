/*
 * Ties engine objects to their script wrappers and keeps script objects alive through a table of
 * strong handles. Wrappers are found from an object or an instance ID, and the way back uses the
 * wrapper's cached address or resolves its ID. Freed handles and objects released for the frame
 * gather in one deferred list, which FlushDeferredScriptReleases empties. The handle table is
 * shared between threads, so each access takes its mutex, and script objects are let go only
 * outside that lock.
 */
#include "engine/script/ScriptingObjectWrapper.h"

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/object/hooks/ScriptingWrapper.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/Obj.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Object.h"
#include "engine/script/bindings/BindingSupport.h"
#include "platform/runtime/ScriptClass.h"

namespace {

constexpr int32_t kThreadedLoadingTransferFlag = 0x800000;

// The mutex guards all other fields. A null slot is a free one and has its index in freeSlots;
// liveCount is the number of slots that are not null. Objects in deferred no longer have a handle
// there but stay referenced until the flush.
struct HandleTable {
    std::mutex mutex;
    std::vector<Ref<System::Object>> slots; // handle = index + 1
    std::vector<uint32_t> freeSlots;
    int liveCount = 0;
    std::vector<Ref<System::Object>> deferred;
};

HandleTable& GetHandleTable() {
    // Never destroyed: engine objects may free their handles during static destruction.
    static HandleTable* table = new HandleTable();
    return *table;
}

} // namespace

// --- Strong handles ----------------------------------------------------------------------------------------------

uint32_t CreateScriptingGCHandle(System::Object* object) {
    if (object == nullptr)
        return 0;
    HandleTable& table = GetHandleTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    uint32_t index;
    // The slot freed last is reused first: after handle 3 is freed, index 2 is on top and the next
    // object gets handle 3 again. A handle must therefore not be used once it is freed.
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
        table.slots[index] = Ref<System::Object>(object);
    } else {
        index = uint32_t(table.slots.size());
        table.slots.emplace_back(object);
    }
    ++table.liveCount;
    return index + 1;
}

void FreeScriptingGCHandle(uint32_t handle) {
    HandleTable& table = GetHandleTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Zero, a number past the table and a slot that is already empty are ignored, so the index can
    // not enter freeSlots twice and liveCount stays right.
    if (handle == 0 || handle > table.slots.size() || table.slots[handle - 1] == nullptr)
        return;
    // Moving the reference to the deferred list keeps the object's destructor from running here.
    // The mutex is not recursive, so a destructor that frees another handle would block on it.
    table.deferred.push_back(std::move(table.slots[handle - 1]));
    table.slots[handle - 1] = nullptr;
    table.freeSlots.push_back(handle - 1);
    --table.liveCount;
}

// The pointer comes back without a reference of its own, so it is good only while the handle or
// another owner keeps the object alive.
System::Object* ScriptingGCHandleGetTarget(uint32_t handle) {
    HandleTable& table = GetHandleTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return handle != 0 && handle <= table.slots.size() ? table.slots[handle - 1].Get() : nullptr;
}

int GetScriptingGCHandleCount() {
    HandleTable& table = GetHandleTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.liveCount;
}

void ReleaseScriptObjectAfterFrame(Ref<System::Object> object) {
    if (object == nullptr)
        return;
    HandleTable& table = GetHandleTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // No slot is involved, so the handle count does not change.
    table.deferred.push_back(std::move(object));
}

void FlushDeferredScriptReleases() {
    // A coroutine step running now relies on what it stepped staying allocated; the next flush releases it all.
    if (IsCoroutineStepRunning())
        return;
    // Coroutine handles released on other threads hand their records back here, on the main thread.
    ProcessPendingCoroutineReleases();
    // Released outside the lock: a destructor may free further handles.
    std::vector<Ref<System::Object>> released;
    {
        HandleTable& table = GetHandleTable();
        std::lock_guard<std::mutex> lock(table.mutex);
        // The swap leaves the shared list empty. Releases made by destructors during the clear
        // below go into that list and wait for the next flush.
        released.swap(table.deferred);
    }
    released.clear();
}

// --- Wrappers ----------------------------------------------------------------------------------------------------

TavroEngine::Object* AttachScriptingObject(Object* object, const Ref<TavroEngine::Object>& wrapper) {
    if (object == nullptr || wrapper == nullptr)
        return nullptr;
    if (!IsScriptingRuntimeStarted()) {
        ErrorString("A script wrapper can not be attached before the script runtime is started");
        return nullptr;
    }
    // Callers must go on with the returned pointer, as it can differ from the wrapper passed in.
    return static_cast<TavroEngine::Object*>(Object::AttachScriptingObject(wrapper.Get(), object));
}

void DetachScriptingObject(Object* object) {
    if (object == nullptr)
        return;
    // Lock and unlock are plain calls without a scope guard, so no early return may be put between
    // them.
    LockObjectCreation();
    Object::SetCachedScriptingObject(object, nullptr);
    UnlockObjectCreation();
}

TavroEngine::Object* GetScriptingWrapper(Object* object) {
    // Every wrapper the host makes or attaches is a TavroEngine::Object.
    return static_cast<TavroEngine::Object*>(GetOrCreateScriptingObject(object));
}

int32_t GetInstanceIDFromScriptingWrapper(const TavroEngine::Object* wrapper) {
    return wrapper != nullptr ? wrapper->instanceID : 0;
}

Object* GetCachedPtrFromScriptingWrapper(const TavroEngine::Object* wrapper) {
    return wrapper != nullptr ? wrapper->cachedPtr : nullptr;
}

Object* ResolveScriptReference(int32_t instanceID, int32_t transferFlags) {
    if (instanceID == 0)
        return nullptr;
    // Only this one bit selects the path: flags 0x800001 take the loading-thread way below, flags
    // 1 go through PPtrResolve.
    if ((transferFlags & kThreadedLoadingTransferFlag) == 0)
        return PPtrResolve(instanceID);
    // On the loading thread: an object in memory (under the registry lock), else the persistent manager's object of
    // the loading thread's batch (pending, or read into a pending record of its own). PPtr would take the main
    // thread's way and read and awaken the object outside the batch.
    Object* object = Object::IDToPointerThreadSafe(instanceID);
    if (object == nullptr) {
        // Without a persistent manager the reference stays null.
        if (IPersistentManager* manager = GetIPersistentManager())
            object = manager->ReadObject(instanceID);
    }
    return object;
}

TavroEngine::Object* InstanceIDToScriptingObject(int32_t instanceID, int32_t transferFlags) {
    Object* object = ResolveScriptReference(instanceID, transferFlags);
    return object != nullptr ? GetScriptingWrapper(object) : nullptr;
}

Object* ScriptingToObject(const TavroEngine::Object* wrapper, int32_t classID) {
    // The ID is tested before the cached address, so a wrapper with ID 0 gives null even if it
    // holds an address.
    if (wrapper == nullptr || wrapper->instanceID == 0)
        return nullptr;
    if (wrapper->cachedPtr != nullptr)
        return wrapper->cachedPtr;
    // A detached wrapper has lost its address but kept its ID, so it comes through here. The
    // object found is not written back to the wrapper, and the lookup repeats on each call until
    // an address is set.
    Object* object = PPtrResolve(wrapper->instanceID);
    return object != nullptr && object->IsDerivedFromClass(classID) ? object : nullptr;
}

// A null wrapper, ID 0, an object that can not be resolved and one of the wrong class all end in
// the same exception.
Object* ScriptingToObjectOrRaise(const TavroEngine::Object* wrapper, int32_t classID) {
    Object* object = ScriptingToObject(wrapper, classID);
    if (object == nullptr)
        RaiseNullExceptionObject(nullptr);
    return object;
}

GameObject* ScriptingToGameObject(const TavroEngine::Object* wrapper) {
    return ResolveOrNull<::GameObject>(wrapper);
}

GameObject* ScriptingToGameObjectOrRaise(const TavroEngine::Object* wrapper) {
    // The raising lookup yields a reference, so the address taken here is never null.
    return &ResolveOrRaise<::GameObject>(wrapper);
}

Transform* ScriptingToTransformOrRaise(const TavroEngine::Object* wrapper) {
    return &ResolveOrRaise<::Transform>(wrapper);
}

// --- Obj<T> ------------------------------------------------------------------------------------------------------

TavroEngine::Object* ObjHandleBase::Resolve(const ScriptClass& wanted) const {
    TavroEngine::Object* wrapper = GetScriptingWrapper(PPtrResolve(m_InstanceID));
    // The null test must come first, since the class is read from the wrapper. On failure the
    // remembered wrapper is cleared too, so an earlier result does not outlive its object or a
    // class mismatch.
    if (wrapper == nullptr || !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), &wanted)) {
        m_Wrapper = nullptr;
        return nullptr;
    }
    m_Wrapper = wrapper;
    return wrapper;
}

void ObjHandleBase::ThrowNullReference(const ScriptClass& wanted) const {
    // An empty reference gets the plain exception. Otherwise the text names the ID: for 42 and a
    // class Game.Door named Door it reads "Obj<Game.Door> of instance ID 42: the object is
    // destroyed, missing or not a Door".
    if (m_InstanceID == 0)
        throw System::NullReferenceException();
    const std::string text = "Obj<" + wanted.fullName + "> of instance ID " + std::to_string(m_InstanceID) +
                             ": the object is destroyed, missing or not a " + wanted.name;
    throw System::NullReferenceException(System::String(text.c_str()));
}
