#include "engine/core/object/base/Object.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/memory/StlAllocator.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/object/base/IntHashMap.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/hooks/ScriptingWrapper.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/utility/StringUtilities.h"

int32_t Object::ms_ClassCount = 0;
const uint32_t* Object::ms_DerivationBits = nullptr;
uint32_t Object::ms_ClassRegistryVersion = 0;

namespace {

struct CStringLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

struct ClassCallbacks {
    ClassCallback registerClass = nullptr;
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;
    ClassCallback graphicsInitialize = nullptr;
};

// Class map, name map and the two bit sets; created by the registry's start-up callback (the record under
// BaseObject, the maps' nodes under Permanent: they live until engine clean-up).
using ClassMap = std::map<int32_t, ClassRecord, std::less<int32_t>,
                          StlAllocator<std::pair<const int32_t, ClassRecord>, kMemPermanent>>;
using ClassNameMap =
    std::map<const char*, int32_t, CStringLess, StlAllocator<std::pair<const char* const, int32_t>, kMemPermanent>>;
struct ClassRegistry {
    ClassMap classes; // walked in ascending class ID
    ClassNameMap names;
    std::vector<uint32_t> registeredBits;
    std::vector<uint32_t> derivationBits;
    // Classes above the bit sets that were already reported (each is said once, not at every rebuild).
    std::vector<int32_t> reportedOutside;
};
// The class-callback table: the record under BaseObject, its entries under Permanent.
using ClassCallbackTable = std::vector<ClassCallbacks, StlAllocator<ClassCallbacks, kMemPermanent>>;

using InstanceIDMap = IntHashMap<Object*>;

constexpr uint32_t kInstanceIDMapBuckets = 131072;

ClassRegistry* gRegistry = nullptr;
ClassCallbackTable* gClassCallbacks = nullptr;
InstanceIDMap* gIDToObject = nullptr;
int32_t gLowestInstanceID = Object::kFirstRuntimeInstanceIDCounter;
int gImmediateDestructionForbidden = 0;

std::recursive_mutex& ObjectRegistryMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// An InvokeEvent in progress keeps the node it will visit next here, so that a listener may unlink any node,
// not only its own, without the walk stepping onto freed memory.
struct EventWalk {
    ObjectEventNode* next;
    EventWalk* outer;
};
thread_local EventWalk* tActiveEventWalks = nullptr;

void ForgetNodeInActiveWalks(ObjectEventNode* node) {
    for (EventWalk* walk = tActiveEventWalks; walk != nullptr; walk = walk->outer) {
        if (walk->next == node)
            walk->next = node->next;
    }
}

// Event nodes come from one fixed-block pool, "EventManager", created and destroyed by its own start-up and
// clean-up pair. Listeners are main-thread work; the pool's lock only keeps a stray call from another thread from
// corrupting its free list.
MemoryPool* gEventPool = nullptr;
// Set once the pool is destroyed: the nodes went with it, so lists still held by leftover objects are dropped
// without being walked.
bool gEventPoolDestroyed = false;
std::mutex gEventPoolMutex;
constexpr int kEventPoolBubbleSize = 4096;

void CreateEventPool() {
    std::lock_guard<std::mutex> lock(gEventPoolMutex);
    if (gEventPool == nullptr)
        gEventPool = TAVRO_NEW(MemoryPool, kMemManager)(false, "EventManager", int(sizeof(ObjectEventNode)),
                                                        kEventPoolBubbleSize, kMemPoolAlloc);
    gEventPoolDestroyed = false;
}

void DestroyEventPool() {
    std::lock_guard<std::mutex> lock(gEventPoolMutex);
    TAVRO_DELETE(gEventPool, kMemManager);
    gEventPool = nullptr;
    gEventPoolDestroyed = true;
}

[[maybe_unused]] const bool gEventPoolRegistered =
    RuntimeInitCleanupRegistry::Register(0, &CreateEventPool, &DestroyEventPool);

ObjectEventNode* AllocateEventNode() {
    std::lock_guard<std::mutex> lock(gEventPoolMutex);
    if (gEventPool == nullptr)
        return nullptr; // before start-up or after clean-up: the listener is not added
    return static_cast<ObjectEventNode*>(gEventPool->Allocate(sizeof(ObjectEventNode)));
}
void FreeEventNode(ObjectEventNode* node) {
    std::lock_guard<std::mutex> lock(gEventPoolMutex);
    if (gEventPool != nullptr)
        gEventPool->Deallocate(node);
}
bool EventNodesAreGone() {
    std::lock_guard<std::mutex> lock(gEventPoolMutex);
    return gEventPoolDestroyed;
}

} // namespace

void Object::StaticInitializeRegistry() {
    if (gRegistry == nullptr)
        gRegistry = TAVRO_NEW(ClassRegistry, kMemBaseObject)();
    if (gIDToObject == nullptr) {
        gIDToObject = TAVRO_NEW(InstanceIDMap, kMemBaseObject)(kInstanceIDMapBuckets);
        gIDToObject->set_empty_key(-1);
        gIDToObject->set_deleted_key(-2);
    }
}

void Object::StaticDestroyRegistry() {
    if (gIDToObject != nullptr) {
        for (const auto& entry : *gIDToObject)
            if (InstanceIDSlot* slot = InstanceIDTable::Find(entry.first)) {
                slot->wrapper.store(nullptr, std::memory_order_release);
                slot->object.store(nullptr, std::memory_order_release);
                InstanceIDTable::NoteSlotWrite();
            }
    }
    TAVRO_DELETE(gIDToObject, kMemBaseObject);
    gIDToObject = nullptr;
    if (gRegistry != nullptr) {
        for (auto& entry : gRegistry->classes)
            TAVRO_FREE(kMemBaseObject, const_cast<char*>(entry.second.className));
        TAVRO_DELETE(gRegistry, kMemBaseObject);
        gRegistry = nullptr;
    }
    ms_ClassCount = 0;
    ms_DerivationBits = nullptr;
    ++ms_ClassRegistryVersion;
}

namespace {

[[maybe_unused]] const bool gRegistryRegistered =
    RuntimeInitCleanupRegistry::Register(0, &Object::StaticInitializeRegistry, &Object::StaticDestroyRegistry);

char* CopyClassName(const char* name) {
    const size_t length = std::strlen(name);
    char* copy = static_cast<char*>(TAVRO_MALLOC(kMemBaseObject, length + 1));
    if (copy != nullptr)
        std::memcpy(copy, name, length + 1);
    return copy;
}

bool IsValidClassID(int32_t classID) {
    return classID >= 0 && classID <= Object::kMaxClassID;
}

// The next run-time ID, or 0 when the negative range is used up (the counter never wraps into file IDs).
int32_t NextRuntimeInstanceID() {
    if (gLowestInstanceID < INT32_MIN + 2) {
        ErrorString("Object: the run-time instance IDs are used up; the object gets no instance ID");
        return 0;
    }
    gLowestInstanceID -= 2;
    return gLowestInstanceID;
}

template <typename TPass> void RunClassPass(TPass slotOf) {
    // A callback may register further classes and grow the table, so it is indexed afresh after every call.
    for (size_t i = 0; gClassCallbacks != nullptr && i < gClassCallbacks->size(); ++i) {
        ClassCallback callback = slotOf((*gClassCallbacks)[i]);
        if (callback != nullptr)
            callback();
    }
}

// Whether the allocator that serves the label answers GetAllocationRoot for the address (the default and the
// dynamic heap allocators do; the others answer null). Before the manager is active the fallback heap serves all.
bool IsAllocationRootOf(MemLabelId label, const void* address) {
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* allocator = manager.IsActive() ? manager.GetAllocator(label) : manager.GetFallbackAllocator();
    if (allocator == nullptr)
        allocator = manager.GetAllocator(kMemDefault);
    return allocator != nullptr && allocator->GetAllocationRoot(address) != nullptr;
}

} // namespace

// --- Construction ------------------------------------------------------------------------------------------------

// The instance-ID slot's copy of the wrapper, for the object that holds the slot (an object that lost its ID to an
// earlier one, or is not registered, leaves the slot alone).
void Object::MirrorWrapperInSlot(const Object& object) {
    if (object.m_InstanceID == 0 || (object.m_InstanceID & 1) != 0)
        return;
    InstanceIDSlot* slot = InstanceIDTable::Find(object.m_InstanceID);
    if (slot != nullptr && slot->object.load(std::memory_order_acquire) == &object) {
        slot->wrapper.store(object.m_ScriptWrapper, std::memory_order_release);
        InstanceIDTable::NoteSlotWrite();
    }
}

Object::Object(MemLabelId label, ObjectCreationMode) {
    if (uint32_t(label) > kLabelMask)
        ErrorString("Object: the memory label does not fit the flag word; the object will be freed under the wrong "
                    "label");
    // Class ID bits are filled when the object gets its instance ID.
    m_Flags = uint32_t(label) & kLabelMask;
    if (IsAllocationRootOf(label, this))
        m_Flags |= kAllocationRootBit;
}

Object::~Object() {
    if (m_ScriptWrapper != nullptr) {
        m_ScriptWrapper->cachedPtr = nullptr;
        ScriptingGCHandleFree(m_ScriptHandle);
        m_ScriptWrapper = nullptr;
        m_ScriptHandle = 0;
        MirrorWrapperInSlot(*this);
    }
    // Normally already done by DetachFromRegistry; a deletion that skipped it must not leak the nodes.
    if (m_EventIndex != nullptr)
        FreeAllEventNodes();
}

void Object::operator delete(void*) {
    ErrorString("Object: objects are destroyed with DestroySingleObject, not with delete; the memory is leaked");
}

void Object::SetHideFlags(uint32_t flags) {
    m_Flags = (m_Flags & ~(0xfu << kHideFlagsShift)) | ((flags & 0xfu) << kHideFlagsShift);
}

void Object::SetIsPersistent(bool persistent) {
    m_Flags = persistent ? (m_Flags | kPersistentBit) : (m_Flags & ~kPersistentBit);
}

void Object::SetTemporaryMark(bool mark) {
    m_Flags = mark ? (m_Flags | kTemporaryMarkBit) : (m_Flags & ~kTemporaryMarkBit);
}

void Object::SetClassIDBits(int32_t classID) {
    m_Flags = (m_Flags & ((1u << kClassIDShift) - 1)) | (uint32_t(classID) << kClassIDShift);
}

// --- Class registry ----------------------------------------------------------------------------------------------

void Object::RegisterClassCallbacks(int32_t classID, ClassCallback registerClass, ClassCallback initialize,
                                    ClassCallback postInitialize, ClassCallback cleanup,
                                    ClassCallback graphicsInitialize) {
    if (!IsValidClassID(classID)) {
        const std::string text =
            FormatString("ClassID: %d is outside the class ID range 0 to %d; its callbacks are not registered", classID,
                         kMaxClassID);
        DebugStringToFile(text.c_str(), 0, "", 0, kStartupError);
        return;
    }
    if (gClassCallbacks == nullptr)
        gClassCallbacks = TAVRO_NEW(ClassCallbackTable, kMemBaseObject)();
    if (gClassCallbacks->size() <= size_t(classID))
        gClassCallbacks->resize(size_t(classID) + 1);
    ClassCallbacks& entry = (*gClassCallbacks)[size_t(classID)];
    if (entry.registerClass != nullptr || entry.initialize != nullptr || entry.postInitialize != nullptr ||
        entry.cleanup != nullptr || entry.graphicsInitialize != nullptr) {
        const std::string text =
            FormatString("ClassID: %d is already registered. ClassID's have to be unique", classID);
        DebugStringToFile(text.c_str(), 0, "", 0, kStartupError);
    }
    entry = ClassCallbacks{registerClass, initialize, postInitialize, cleanup, graphicsInitialize};
}

void Object::RegisterClass(int32_t classID, int32_t baseClassID, const char* className, int32_t size,
                           ObjectFactory factory, bool isAbstract) {
    if (gRegistry == nullptr) {
        ErrorString("Object::RegisterClass: the class registry has not been started");
        return;
    }
    if (!IsValidClassID(classID) || className == nullptr) {
        const std::string text =
            FormatString("Object::RegisterClass: class ID %d (%s) is not a valid class; it is not registered", classID,
                         className != nullptr ? className : "no name");
        DebugStringToFile(text.c_str(), 0, "", 0, kStartupError);
        return;
    }
    if (gRegistry->classes.count(classID) != 0)
        return;
    auto baseIt = gRegistry->classes.find(baseClassID);
    const ClassRecord* base = baseIt != gRegistry->classes.end() ? &baseIt->second : nullptr;
    char* name = CopyClassName(className);
    if (name == nullptr)
        return;
    ClassRecord& record = gRegistry->classes[classID];
    record = ClassRecord{base, factory, classID, name, size, isAbstract};
    gRegistry->names[record.className] = classID;
}

const ClassRecord* Object::ClassIDToRTTI(int32_t classID) {
    if (gRegistry == nullptr)
        return nullptr;
    auto it = gRegistry->classes.find(classID);
    return it != gRegistry->classes.end() ? &it->second : nullptr;
}

const char* Object::ClassIDToString(int32_t classID) {
    const ClassRecord* record = ClassIDToRTTI(classID);
    return record != nullptr ? record->className : "";
}

int32_t Object::StringToClassID(const char* className) {
    if (gRegistry == nullptr || className == nullptr)
        return -1;
    auto it = gRegistry->names.find(className);
    return it != gRegistry->names.end() ? it->second : -1;
}

int32_t Object::GetSuperClassID(int32_t classID) {
    const ClassRecord* record = ClassIDToRTTI(classID);
    return record != nullptr && record->base != nullptr ? record->base->classID : 0;
}

void Object::FindAllDerivedClasses(int32_t classID, std::vector<int32_t>* result, bool onlyConcrete) {
    if (gRegistry == nullptr || result == nullptr)
        return;
    for (const auto& entry : gRegistry->classes) {
        if (IsDerivedFrom(entry.first, classID) && !(onlyConcrete && entry.second.isAbstract))
            result->push_back(entry.first);
    }
}

void Object::RegisterClassesFromCallbacks() {
    RunClassPass([](const ClassCallbacks& c) { return c.registerClass; });
    if (gRegistry == nullptr)
        return;
    // The engine's classes use IDs 0 to 235, and the sets cover exactly those. A class registered with a higher ID
    // gets no row: it answers false to every type test (and so is never found by a query), which is said once.
    constexpr int32_t count = kClassCount;
    const size_t matrixBits = size_t(count) * size_t(count);
    gRegistry->registeredBits.assign((size_t(count) + 31) / 32, 0u);
    gRegistry->derivationBits.assign((matrixBits + 31) / 32, 0u);
    for (const auto& entry : gRegistry->classes) {
        if (entry.first >= count) {
            std::vector<int32_t>& reported = gRegistry->reportedOutside;
            if (std::find(reported.begin(), reported.end(), entry.first) != reported.end())
                continue;
            reported.push_back(entry.first);
            const std::string text = FormatString(
                "Object: class ID %d (%s) is outside the class IDs 0 to %d; type tests of this class answer false",
                entry.first, entry.second.className, count - 1);
            ErrorString(text.c_str());
            continue;
        }
        const size_t derived = size_t(entry.first);
        gRegistry->registeredBits[derived >> 5] |= 1u << (derived & 31);
        for (const ClassRecord* r = &entry.second; r != nullptr && r->classID < count; r = r->base) {
            const size_t bit = derived * size_t(count) + size_t(r->classID);
            gRegistry->derivationBits[bit >> 5] |= 1u << (bit & 31);
        }
    }
    ms_DerivationBits = gRegistry->derivationBits.data();
    ms_ClassCount = count;
    ++ms_ClassRegistryVersion;
}

void Object::InitializeClasses() {
    RunClassPass([](const ClassCallbacks& c) { return c.initialize; });
}

void Object::PostInitializeClasses() {
    RunClassPass([](const ClassCallbacks& c) { return c.postInitialize; });
}

void Object::CallGraphicsInitializeClassCallbacks() {
    RunClassPass([](const ClassCallbacks& c) { return c.graphicsInitialize; });
}

void Object::CleanupClasses() {
    RunClassPass([](const ClassCallbacks& c) { return c.cleanup; });
    TAVRO_DELETE(gClassCallbacks, kMemBaseObject);
    gClassCallbacks = nullptr;
}

// --- Objects -----------------------------------------------------------------------------------------------------

Object* Object::Produce(int32_t classID, int32_t instanceID, MemLabelId label, ObjectCreationMode mode) {
    if ((instanceID & 1) != 0) {
        const std::string text = FormatString(
            "Object::Produce: instance ID %d is odd; instance IDs are even. Nothing is produced", instanceID);
        ErrorString(text.c_str());
        return nullptr;
    }
    // An unknown or abstract class gives null without a word: the callers that can meet one say so in their own
    // terms (the component adder, the loader).
    const ClassRecord* record = ClassIDToRTTI(classID);
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    if (instanceID != 0) {
        object->m_InstanceID = instanceID;
        object->SetClassIDBits(object->GetClassID());
        if (mode == ObjectCreationMode::CreateDefault) {
            std::lock_guard<std::recursive_mutex> lock(ObjectRegistryMutex());
            RegisterInstanceIDNoLock(object);
        } else if (mode == ObjectCreationMode::CreateCallerHoldsLock) {
            RegisterInstanceIDNoLock(object);
        }
    } else if (mode == ObjectCreationMode::CreateCallerHoldsLock) {
        object->m_InstanceID = NextRuntimeInstanceID();
        object->SetClassIDBits(object->GetClassID());
        RegisterInstanceIDNoLock(object);
    } else {
        AllocateAndAssignInstanceID(object);
    }
    return object;
}

Object* Object::ProduceWithoutInstanceID(int32_t classID, MemLabelId label) {
    const ClassRecord* record = ClassIDToRTTI(classID);
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, ObjectCreationMode::CreateOnLoadingThread);
    if (object != nullptr)
        object->SetClassIDBits(object->GetClassID());
    return object;
}

void Object::AllocateAndAssignInstanceID(Object* object) {
    if (object == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(ObjectRegistryMutex());
    object->m_InstanceID = NextRuntimeInstanceID();
    object->SetClassIDBits(object->GetClassID());
    RegisterInstanceIDNoLock(object);
}

void Object::RegisterInstanceIDNoLock(Object* object) {
    if (object == nullptr)
        return;
    if (gIDToObject == nullptr) {
        ErrorString("Object: the instance-ID map does not exist; the object is not registered");
        return;
    }
    const int32_t instanceID = object->m_InstanceID;
    if (instanceID == 0 || (instanceID & 1) != 0) {
        const std::string text =
            FormatString("Object: instance ID %d cannot be registered (0 is none, IDs are even)", instanceID);
        ErrorString(text.c_str());
        return;
    }
    auto result = gIDToObject->insert(instanceID, object);
    if (result.second) {
        InstanceIDSlot& slot = InstanceIDTable::FindOrCreate(instanceID);
        slot.wrapper.store(object->m_ScriptWrapper, std::memory_order_release);
        slot.object.store(object, std::memory_order_release);
        InstanceIDTable::NoteSlotWrite();
    }
    if (!result.second && result.first != gIDToObject->end() && result.first->second != object) {
        const std::string text = FormatString(
            "Object: instance ID %d is already used by another object, which keeps it; the new %s is not registered",
            instanceID, object->GetClassName());
        DebugStringToFile(text.c_str(), 0, __FILE__, __LINE__, kError, instanceID);
    }
}

void Object::RegisterInstanceID(Object* object) {
    std::lock_guard<std::recursive_mutex> lock(ObjectRegistryMutex());
    RegisterInstanceIDNoLock(object);
}

void Object::RegisterWithClassIDNoLock(Object* object) {
    if (object == nullptr)
        return;
    object->SetClassIDBits(object->GetClassID());
    RegisterInstanceIDNoLock(object);
}

void Object::RaiseInstanceIDFloor() {
    std::lock_guard<std::recursive_mutex> lock(ObjectRegistryMutex());
    if (gLowestInstanceID > kRuntimeInstanceIDFloor)
        gLowestInstanceID = kRuntimeInstanceIDFloor;
}

Object* Object::IDToPointerThreadSafe(int32_t instanceID) {
    std::lock_guard<std::recursive_mutex> lock(ObjectRegistryMutex());
    return IDToPointer(instanceID);
}

bool Object::IsInstanceIDAvailable(int32_t instanceID) {
    if (IDToPointer(instanceID) != nullptr)
        return true;
    IPersistentManager* manager = GetIPersistentManager();
    return manager != nullptr && manager->IsObjectAvailable(instanceID);
}

void Object::ClearLoadedInstanceIDs(int32_t* instanceIDs, int count) {
    if (instanceIDs == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        if (IDToPointer(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    }
}

int Object::FindAllDerivedObjects(int32_t classID, std::vector<int32_t>* result, bool sortByInstanceID) {
    if (gIDToObject == nullptr)
        return 0;
    int count = 0;
    const size_t firstNew = result != nullptr ? result->size() : 0;
    for (const auto& entry : *gIDToObject) {
        if (entry.second != nullptr && IsDerivedFrom(entry.second->GetCachedClassID(), classID)) {
            ++count;
            if (result != nullptr)
                result->push_back(entry.first);
        }
    }
    if (sortByInstanceID && result != nullptr && count != 0)
        std::sort(result->begin() + std::ptrdiff_t(firstNew), result->end());
    return count;
}

int Object::FindObjectsOfType(int32_t classID, std::vector<Object*>* result, bool sortByInstanceID) {
    if (gIDToObject == nullptr)
        return 0;
    int count = 0;
    const size_t firstNew = result != nullptr ? result->size() : 0;
    for (const auto& entry : *gIDToObject) {
        if (entry.second != nullptr && IsDerivedFrom(entry.second->GetCachedClassID(), classID)) {
            ++count;
            if (result != nullptr)
                result->push_back(entry.second);
        }
    }
    if (sortByInstanceID && result != nullptr && count != 0) {
        std::sort(result->begin() + std::ptrdiff_t(firstNew), result->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    }
    return count;
}

void Object::DetachFromRegistry(Object* object) {
    if (object == nullptr)
        return;
    if (object->m_EventIndex != nullptr) {
        if (!EventNodesAreGone())
            object->InvokeEvent(kWillDestroyEvent);
        object->FreeAllEventNodes();
    }
    // Only the object's own entry goes: an object that lost its ID to an earlier one must not unregister that one.
    if (gIDToObject != nullptr && object->m_InstanceID != 0) {
        auto it = gIDToObject->find(object->m_InstanceID);
        if (it != gIDToObject->end() && it->second == object) {
            gIDToObject->erase(object->m_InstanceID);
            InstanceIDSlot& slot = InstanceIDTable::FindOrCreate(object->m_InstanceID);
            slot.object.store(nullptr, std::memory_order_release);
            slot.wrapper.store(nullptr, std::memory_order_release);
            InstanceIDTable::NoteSlotWrite();
        }
    }
    object->m_InstanceID = 0;
}

// --- Events ------------------------------------------------------------------------------------------------------

void Object::AddEvent(ObjectEventCallback callback, void* userData) {
    ObjectEventNode* node = AllocateEventNode();
    if (node == nullptr)
        return;
    *node = ObjectEventNode{userData, m_EventIndex, callback};
    m_EventIndex = node;
}

bool Object::HasEvent(ObjectEventCallback callback, void* userData) const {
    for (const ObjectEventNode* node = m_EventIndex; node != nullptr; node = node->next) {
        if (node->callback == callback && node->userData == userData)
            return true;
    }
    return false;
}

void Object::RemoveEvent(ObjectEventCallback callback, void* userData) {
    for (ObjectEventNode** link = &m_EventIndex; *link != nullptr; link = &(*link)->next) {
        ObjectEventNode* node = *link;
        if (node->callback == callback && node->userData == userData) {
            *link = node->next;
            ForgetNodeInActiveWalks(node);
            FreeEventNode(node);
            return;
        }
    }
}

void Object::InvokeEvent(int eventType) {
    EventWalk walk{m_EventIndex, tActiveEventWalks};
    tActiveEventWalks = &walk;
    while (walk.next != nullptr) {
        ObjectEventNode* node = walk.next;
        walk.next = node->next;
        node->callback(node->userData, this, eventType);
    }
    tActiveEventWalks = walk.outer;
}

const MemoryPool* Object::GetEventPool() {
    std::lock_guard<std::mutex> lock(gEventPoolMutex);
    return gEventPool;
}

void Object::FreeAllEventNodes() {
    ObjectEventNode* node = m_EventIndex;
    m_EventIndex = nullptr;
    if (node != nullptr && EventNodesAreGone())
        return;
    while (node != nullptr) {
        ObjectEventNode* next = node->next;
        ForgetNodeInActiveWalks(node);
        FreeEventNode(node);
        node = next;
    }
}

// --- Script wrapper ----------------------------------------------------------------------------------------------

void Object::SetCachedScriptingObject(Object* object, ScriptingWrapper* wrapper) {
    if (object == nullptr)
        return;
    // A wrapper cached before is released first, so its handle is not leaked and it stops pointing here.
    if (object->m_ScriptWrapper != nullptr) {
        object->m_ScriptWrapper->cachedPtr = nullptr;
        ScriptingGCHandleFree(object->m_ScriptHandle);
        object->m_ScriptWrapper = nullptr;
        object->m_ScriptHandle = 0;
    }
    if (wrapper != nullptr) {
        object->m_ScriptHandle = ScriptingGCHandleNew(wrapper, true);
        object->m_ScriptWrapper = wrapper;
    }
    MirrorWrapperInSlot(*object);
}

ScriptingWrapper* Object::AttachScriptingObject(ScriptingWrapper* wrapper, Object* object) {
    if (object == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(ObjectRegistryMutex());
    // Another thread was quicker: its wrapper stays, this one is left to the script runtime's collector.
    if (object->m_ScriptWrapper != nullptr || wrapper == nullptr)
        return object->m_ScriptWrapper;
    wrapper->instanceID = object->GetInstanceID();
    wrapper->cachedPtr = object;
    SetCachedScriptingObject(object, wrapper);
    return wrapper;
}

// --- Destruction -------------------------------------------------------------------------------------------------

void DeleteObjectNoUnregister(Object* object) {
    if (object == nullptr)
        return;
    const MemLabelId label = object->GetMemoryLabel();
    object->~Object();
    TAVRO_FREE(label, object);
}

void DeleteObjectInternal(Object* object) {
    if (object == nullptr)
        return;
    Object::DetachFromRegistry(object);
    DeleteObjectNoUnregister(object);
}

namespace {

// Once detached the object cannot be found from any thread, so its destructor runs after the registry lock is
// released: a destructor that waits for a thread which looks objects up would otherwise deadlock. One does: a
// procedural material's destructor takes the substance input lock, which the substance worker holds while it looks
// objects up by ID under this lock (the batch destruction releases the lock before its destructors for the same
// reason).
void DetachUnderLockThenDelete(Object* object) {
    {
        std::lock_guard<std::recursive_mutex> lock(ObjectRegistryMutex());
        Object::DetachFromRegistry(object);
    }
    DeleteObjectNoUnregister(object);
}

} // namespace

void DestroySingleObject(Object* object) {
    if (object == nullptr)
        return;
    if (object->IsPersistent()) {
        if (IPersistentManager* manager = GetIPersistentManager())
            manager->MakeObjectUnpersistent(object->GetInstanceID(), true);
    }
    DetachUnderLockThenDelete(object);
}

void UnloadObject(Object* object) {
    if (object == nullptr)
        return;
    DetachUnderLockThenDelete(object);
}

void UnloadObjectByInstanceID(int32_t instanceID) {
    if (IPersistentManager* manager = GetIPersistentManager())
        manager->MakeObjectUnpersistent(instanceID, false);
    UnloadObject(Object::IDToPointer(instanceID));
}

void LockObjectCreation() {
    ObjectRegistryMutex().lock();
}
void UnlockObjectCreation() {
    ObjectRegistryMutex().unlock();
}

void SetImmediateDestructionForbidden(int forbidden) {
    gImmediateDestructionForbidden = forbidden;
}
int IsImmediateDestructionForbidden() {
    return gImmediateDestructionForbidden;
}

Object* InstanceIDToObjectThreadSafe(int32_t instanceID) {
    // The main thread is the one engine start-up records; it may record it again later in start-up.
    if (Thread::CurrentThreadIsMainThread())
        return PPtrResolve(instanceID);
    {
        std::lock_guard<std::recursive_mutex> lock(ObjectRegistryMutex());
        if (Object* object = Object::IDToPointer(instanceID))
            return object;
    }
    IPersistentManager* manager = GetIPersistentManager();
    return manager != nullptr ? manager->ReadObject(instanceID) : nullptr;
}

// --- The direct instance-ID table --------------------------------------------------------------------------------

std::atomic<InstanceIDSlot*> InstanceIDTable::s_Pages[InstanceIDTable::kPageCount];
std::atomic<uint64_t> InstanceIDTable::s_SlotWrites{1};

InstanceIDSlot* InstanceIDTable::CreatePage(uint32_t pageIndex) {
    // Pages come from the system heap, not the memory manager: handles are made and dropped before the manager
    // starts and after it retires its allocators, and a page lives as long as the process.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    InstanceIDSlot* page = s_Pages[pageIndex].load(std::memory_order_acquire);
    if (page != nullptr)
        return page;
    page = static_cast<InstanceIDSlot*>(std::calloc(size_t(1) << kPageBits, sizeof(InstanceIDSlot)));
    if (page == nullptr) {
        std::fputs("Object: out of memory for the instance-ID table\n", stderr);
        std::abort();
    }
    for (size_t i = 0; i < (size_t(1) << kPageBits); ++i)
        new (&page[i]) InstanceIDSlot();
    s_Pages[pageIndex].store(page, std::memory_order_release);
    return page;
}
