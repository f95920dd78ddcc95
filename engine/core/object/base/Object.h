#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/InstanceIDTable.h"

class Object;
class MemoryPool;
class TypeTreeTransfer;
class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
struct ScriptingWrapper;

// How an object is being produced.
enum class ObjectCreationMode : int32_t {
    CreateDefault = 0,
    // Made by a loading thread: it gets its IDs but enters the instance-ID map only when the persistent manager
    // integrates it (Object::RegisterInstanceID).
    CreateOnLoadingThread = 1,
    // The caller already holds the object-registry lock.
    CreateCallerHoldsLock = 2,
};

// The argument of AwakeFromLoad: a bit set chosen by the caller.
enum AwakeFromLoadMode : int32_t {
    kDefaultAwakeFromLoad = 0,
    kDidLoadFromDisk = 1,
    kDidLoadThreaded = 2,
    kPersistentManagerAwakeFromLoadMode = kDidLoadFromDisk | kDidLoadThreaded,
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4,
    kActivateAwakeFromLoad = 8,
};

// The script API's HideFlags values (4 bits of the flag word).
enum HideFlags : uint32_t {
    kHideNone = 0,
    kHideInHierarchy = 1,
    kHideInInspector = 2,
    kDontSave = 4,
    kNotEditable = 8,
    kHideAndDontSave = kHideInHierarchy | kDontSave | kNotEditable,
};

// Event types delivered to an object's listeners.
enum ObjectEventType : int32_t {
    kRendererBecameVisibleEvent = 0,
    kRendererBecameInvisibleEvent = 1,
    kWillDestroyEvent = 2, // sent before the object leaves the instance-ID map
    kAnimatorClearEvent = 3,
};

using ObjectEventCallback = void (*)(void* userData, Object* object, int eventType);
using ObjectFactory = Object* (*)(MemLabelId label, ObjectCreationMode mode);
using ClassCallback = void (*)();

struct ObjectEventNode {
    void* userData;
    ObjectEventNode* next;
    ObjectEventCallback callback;
};

// One registered class. Owned by the class registry until engine clean-up.
struct ClassRecord {
    const ClassRecord* base; // null for Object and for a class registered before its base
    ObjectFactory factory;   // null for abstract classes
    int32_t classID;
    const char* className; // the registry's own copy
    int32_t size;
    bool isAbstract;
};

// The root of everything the engine manages: an instance of a registered class, with a class ID and an instance
// ID, allocated under a memory label, reachable through the instance-ID map and able to tell listeners when it
// goes away. Objects are made by Object::Produce (or a class factory) and destroyed by DestroySingleObject; a
// plain `delete` does not compile, since it would bypass the registry and the memory label.
class Object {
public:
    using Super = void;
    static constexpr int32_t kClassID = 0;
    static constexpr bool kIsAbstract = true;
    static const char* GetClassStringStatic() { return "Object"; }

    // Class IDs live in 12 bits of the flag word.
    static constexpr int32_t kMaxClassID = 4095;
    // The derivation bit sets cover the engine's class IDs, 0 to 235; a class with a higher ID answers false to
    // every type test.
    static constexpr int32_t kClassCount = 236;
    static constexpr int32_t kFirstRuntimeInstanceIDCounter = -10;
    static constexpr int32_t kRuntimeInstanceIDFloor = -10000;

    Object(MemLabelId label, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Frees graphics or native resources ahead of destruction; true when it did.
    virtual bool ReleaseResources() { return false; }
    // Called once the object was created, loaded, cloned or activated.
    virtual void AwakeFromLoad(AwakeFromLoadMode) {}
    virtual void AfterLoadOnLoadingThread() {}
    // Repairs broken links after loading; logs each repair.
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void ResetToFit() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char*) {}
    virtual bool SkipInGarbageScan() const { return false; }
    virtual void SetHideFlags(uint32_t flags);
    // Bytes of run-time memory beyond the object itself.
    virtual size_t GetMemorySize() const { return 0; }
    virtual int32_t GetClassID() const { return kClassID; }
    virtual bool IsScriptBehaviour() const { return false; }

    // The transfer seam: each concrete class routes these to its one templated transfer body, which first
    // transfers the base class's fields. Object has no serialized fields.
    virtual void VirtualTransfer(BinaryWriteTransfer&) {}
    virtual void VirtualTransfer(BinaryReadTransfer&) {}
    virtual void VirtualTransfer(PPtrRemapTransfer&) {}
    virtual void VirtualTransfer(TypeTreeTransfer&) {}
    // The base of every class's transfer body: a derived body calls Super::Transfer first.
    template <class TransferFunction> void Transfer(TransferFunction&) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    // The class ID recorded in the flag word when the object got its instance ID (no virtual call).
    int32_t GetCachedClassID() const { return int32_t(m_Flags >> kClassIDShift); }
    MemLabelId GetMemoryLabel() const { return MemLabelId(m_Flags & kLabelMask); }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    uint32_t GetHideFlags() const { return (m_Flags >> kHideFlagsShift) & 0xfu; }
    // A short-lived mark any subsystem may set and clear again.
    bool GetTemporaryMark() const { return (m_Flags & kTemporaryMarkBit) != 0; }
    void SetTemporaryMark(bool mark);
    bool IsAllocationRoot() const { return (m_Flags & kAllocationRootBit) != 0; }
    const char* GetClassName() const { return ClassIDToString(GetCachedClassID()); }
    bool IsDerivedFromClass(int32_t classID) const { return IsDerivedFrom(GetCachedClassID(), classID); }

    // --- Class registry ------------------------------------------------------------------------------------------
    static void RegisterClassCallbacks(int32_t classID, ClassCallback registerClass, ClassCallback initialize,
                                       ClassCallback postInitialize, ClassCallback cleanup,
                                       ClassCallback graphicsInitialize = nullptr);
    // Registering an existing class ID again is ignored; the first record stays.
    static void RegisterClass(int32_t classID, int32_t baseClassID, const char* className, int32_t size,
                              ObjectFactory factory, bool isAbstract);
    static const ClassRecord* ClassIDToRTTI(int32_t classID);
    // An unknown ID gives "".
    static const char* ClassIDToString(int32_t classID);
    // Case-sensitive; -1 when no class has exactly that name.
    static int32_t StringToClassID(const char* className);
    static int32_t StringToClassID(const std::string& className) { return StringToClassID(className.c_str()); }
    // 0 when the class is unknown or has no base record.
    static int32_t GetSuperClassID(int32_t classID);
    // One bit read: whether `derived` is `base` or derives from it. False for IDs outside the registry.
    static bool IsDerivedFrom(int32_t derived, int32_t base) {
        const uint32_t count = uint32_t(ms_ClassCount);
        if (uint32_t(derived) >= count || uint32_t(base) >= count)
            return false;
        const size_t bit = size_t(derived) * count + uint32_t(base);
        return ((ms_DerivationBits[bit >> 5] >> (bit & 31)) & 1u) != 0;
    }
    // Appends, in ascending class ID, every registered class derived from classID (abstract ones skipped when
    // onlyConcrete is set).
    static void FindAllDerivedClasses(int32_t classID, std::vector<int32_t>* result, bool onlyConcrete);
    // The size of the derivation bit sets: 236 once they are built, 0 before.
    static int32_t GetClassCount() { return ms_ClassCount; }
    // Changes every time the derivation bits are rebuilt, so tables expanded from them (the component
    // requirement table) know when classes registered later make them stale. 0 before the first build.
    static uint32_t GetClassRegistryVersion() { return ms_ClassRegistryVersion; }

    // The registry's start-up and clean-up pair: class and name maps, bit sets and the instance-ID map.
    static void StaticInitializeRegistry();
    static void StaticDestroyRegistry();

    // The four passes over the class-callback table, in ascending class ID.
    static void RegisterClassesFromCallbacks();
    static void InitializeClasses();
    static void PostInitializeClasses();
    // Each class's graphics-initialise callback, once a graphics device can be used (engine start-up with
    // graphics).
    static void CallGraphicsInitializeClassCallbacks();
    static void CleanupClasses();

    // --- Objects --------------------------------------------------------------------------------------------------
    // A new object of the class, or null (reported) for an unknown or abstract class or an odd instance ID.
    // Instance ID 0 means: allocate a run-time ID.
    static Object* Produce(int32_t classID, int32_t instanceID, MemLabelId label, ObjectCreationMode mode);
    // For a loading thread: a new object of a concrete class with no instance ID and outside the registry;
    // AllocateAndAssignInstanceID gives it both later, on the main thread. Null as Produce answers it.
    static Object* ProduceWithoutInstanceID(int32_t classID, MemLabelId label);
    static void AllocateAndAssignInstanceID(Object* object);
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDNoLock(Object* object);
    static void RegisterWithClassIDNoLock(Object* object);
    static void RaiseInstanceIDFloor();
    // The loaded object of an ID, or null; never loads. No locking (main thread, or under the registry lock).
    // Inline: every script handle use asks it. The direct table mirrors the map (and is empty while the registry
    // does not exist).
    static Object* IDToPointer(int32_t instanceID) {
        const InstanceIDSlot* slot = InstanceIDTable::Find(instanceID);
        return slot != nullptr && (instanceID & 1) == 0 ? slot->object.load(std::memory_order_acquire) : nullptr;
    }
    static Object* IDToPointerThreadSafe(int32_t instanceID);
    // The cached script wrapper of the loaded object of an ID, or null, read from the ID's slot (the object's own
    // memory is not touched). Same rules as IDToPointer.
    static ScriptingWrapper* IDToCachedScriptingObject(int32_t instanceID) {
        const InstanceIDSlot* slot = InstanceIDTable::Find(instanceID);
        return slot != nullptr && (instanceID & 1) == 0 ? slot->wrapper.load(std::memory_order_acquire) : nullptr;
    }
    // Whether `object`, whose ID was taken before a call that may destroy it, is still the loaded object of that ID.
    static bool IsAlive(const Object* object, int32_t instanceID) {
        return instanceID != 0 && IDToPointer(instanceID) == object;
    }
    static bool IsInstanceIDAvailable(int32_t instanceID);
    // Zeroes every ID of the array that is loaded; the caller holds the registry lock.
    static void ClearLoadedInstanceIDs(int32_t* instanceIDs, int count);
    // Objects whose class derives from classID; counted only when result is null. Optionally sorted by ID.
    static int FindAllDerivedObjects(int32_t classID, std::vector<int32_t>* result, bool sortByInstanceID);
    static int FindObjectsOfType(int32_t classID, std::vector<Object*>* result, bool sortByInstanceID);
    // First half of deletion: event 2 to the listeners, listeners dropped, the ID leaves the map.
    static void DetachFromRegistry(Object* object);

    // --- Events ---------------------------------------------------------------------------------------------------
    // Puts a listener at the front; no duplicate check (ask HasEvent first).
    void AddEvent(ObjectEventCallback callback, void* userData);
    bool HasEvent(ObjectEventCallback callback, void* userData) const;
    void RemoveEvent(ObjectEventCallback callback, void* userData);
    // Calls every listener from the front. A listener may remove itself or any other listener meanwhile.
    void InvokeEvent(int eventType);
    // The "EventManager" pool the listener nodes come from (null before start-up and after clean-up).
    static const MemoryPool* GetEventPool();

    // --- Script wrapper -------------------------------------------------------------------------------------------
    static void SetCachedScriptingObject(Object* object, ScriptingWrapper* wrapper);
    // Makes `wrapper` the object's wrapper (its instance ID and address set, cached with a strong handle) unless
    // another thread attached one meanwhile; returns the wrapper that is now the object's. Thread-safe: under the
    // object-registry lock, so two threads asking for one object's wrapper end up with the same one.
    static ScriptingWrapper* AttachScriptingObject(ScriptingWrapper* wrapper, Object* object);
    ScriptingWrapper* GetCachedScriptingObject() const { return m_ScriptWrapper; }
    uint32_t GetScriptHandle() const { return m_ScriptHandle; }

protected:
    // Objects are freed by DestroySingleObject under their own label; a delete-expression would not know it.
    static void operator delete(void* pointer);

private:
    friend void DeleteObjectNoUnregister(Object* object);

    static constexpr uint32_t kLabelMask = 0x1fffu;
    static constexpr uint32_t kAllocationRootBit = 1u << 13;
    static constexpr uint32_t kTemporaryMarkBit = 1u << 14;
    static constexpr uint32_t kHideFlagsShift = 15;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr uint32_t kClassIDShift = 20;

    void SetClassIDBits(int32_t classID);
    void FreeAllEventNodes();
    static void MirrorWrapperInSlot(const Object& object);

    int32_t m_InstanceID = 0;
    uint32_t m_Flags = 0;
    ObjectEventNode* m_EventIndex = nullptr;
    uint32_t m_ScriptHandle = 0;
    ScriptingWrapper* m_ScriptWrapper = nullptr;

    static int32_t ms_ClassCount;
    static const uint32_t* ms_DerivationBits;
    static uint32_t ms_ClassRegistryVersion;
};

// Destroys one object now: its file membership is dropped, listeners hear event 2, the ID leaves the map, the
// destructor runs and the memory is freed under the object's label. Null is ignored. The destructor runs after the
// registry lock is released (the object is unreachable by then), as it does in UnloadObject.
void DestroySingleObject(Object* object);
// Detach and delete under the lock the caller holds, without touching file membership.
void DeleteObjectInternal(Object* object);
// Second half of deletion: destructor and free, for callers that detached many objects first.
void DeleteObjectNoUnregister(Object* object);
// Deletes a loaded object but keeps its file membership, so it can be loaded again.
void UnloadObject(Object* object);
void UnloadObjectByInstanceID(int32_t instanceID);

void LockObjectCreation();
void UnlockObjectCreation();

// Physics and animation forbid immediate destruction around their callbacks.
void SetImmediateDestructionForbidden(int forbidden);
int IsImmediateDestructionForbidden();

// On the main thread: resolve as a reference does (loading if needed); elsewhere the map under the lock, then
// the persistent manager.
Object* InstanceIDToObjectThreadSafe(int32_t instanceID);

// A checked downcast through the derivation bits.
template <typename T> T* dynamic_object_cast(Object* object) {
    return object != nullptr && object->IsDerivedFromClass(T::kClassID) ? static_cast<T*>(object) : nullptr;
}
template <typename T> const T* dynamic_object_cast(const Object* object) {
    return object != nullptr && object->IsDerivedFromClass(T::kClassID) ? static_cast<const T*>(object) : nullptr;
}

// Declares the members every engine class has; put it first in the class body (it leaves access public).
#define TAVRO_DECLARE_OBJECT_CLASS(ClassName, BaseClassName, classID, isAbstract)                                      \
public:                                                                                                                \
    using Super = BaseClassName;                                                                                       \
    static constexpr int32_t kClassID = (classID);                                                                     \
    static constexpr bool kIsAbstract = (isAbstract);                                                                  \
    static const char* GetClassStringStatic() {                                                                        \
        return #ClassName;                                                                                             \
    }                                                                                                                  \
    int32_t GetClassID() const override {                                                                              \
        return kClassID;                                                                                               \
    }
