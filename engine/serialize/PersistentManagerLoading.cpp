// Object loading and the integration of loading-thread objects: the second half of PersistentManager.
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/threads/BackgroundWork.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/serialize/PersistentManager.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int kPendingPoolBubbleSize = 16384;

MemoryPool& MakePendingPool(const char* name, size_t nodeSize) {
    // The pool is allocated once and registered, and nothing here deletes it. Both callers bind
    // the returned reference to a function-local static, so it has to stay valid for as long as
    // list or map nodes are allocated and freed.
    MemoryPool* made =
        TAVRO_NEW(MemoryPool, kMemPoolAlloc)(false, name, int(nodeSize), kPendingPoolBubbleSize, kMemPoolAlloc);
    MemoryPool::RegisterStaticPool(made);
    return *made;
}
// Pushes a file on the active file stack for one read; references read meanwhile resolve against it.
class ActiveFileScope {
public:
    // Reads nest when a reference pulls in an object from another file. With file 2 being read and
    // file 5 needed on the way, the stack goes 2, then 2 5, then back to 2, so the rest of the
    // outer object resolves against file 2 again.
    ActiveFileScope(std::vector<int32_t>& stack, int32_t fileIndex) : m_Stack(stack) { m_Stack.push_back(fileIndex); }
    ~ActiveFileScope() { m_Stack.pop_back(); }
    ActiveFileScope(const ActiveFileScope&) = delete;
    ActiveFileScope& operator=(const ActiveFileScope&) = delete;

private:
    std::vector<int32_t>& m_Stack;
};
} // namespace

MemoryPool& PendingListNodePool(size_t nodeSize) {
    // The static is initialised on the first call, so nodeSize counts only then. Later calls get
    // the same pool whatever size they pass, which is why list nodes and map nodes have a pool
    // each.
    static MemoryPool& pool = MakePendingPool("Remapper pool", nodeSize);
    return pool;
}

MemoryPool& PendingMapNodePool(size_t nodeSize) {
    static MemoryPool& pool = MakePendingPool("RemapperMap pool", nodeSize);
    return pool;
}

void* PendingListNodeAllocate(size_t size) {
    // The size passed here must be passed again when the node is freed, since both calls hand it
    // to the pool.
    return MemoryPool::AllocateNode(PendingListNodePool(size), size);
}
void PendingListNodeFree(void* node, size_t size) {
    MemoryPool::FreeNode(PendingListNodePool(size), node, size);
}
void* PendingMapNodeAllocate(size_t size) {
    return MemoryPool::AllocateNode(PendingMapNodePool(size), size);
}
void PendingMapNodeFree(void* node, size_t size) {
    MemoryPool::FreeNode(PendingMapNodePool(size), node, size);
}

// --- Loading -----------------------------------------------------------------------------------------------------

Object* PersistentManager::ReadAndActivateObject(int32_t instanceID) {
    // Tries the cheapest source first: a record the loading thread has finished, then an object
    // already in memory, and only then the file. The manager mutex is held throughout, so no other
    // read that takes it can slip in between the lookups and the read.
    Mutex::AutoLock lock(m_Mutex);
    if (Object* activated = ActivatePendingObject(instanceID))
        return activated;
    // Reading an object that is already in memory would make a second one under the same ID.
    if (Object* loaded = Object::IDToPointerThreadSafe(instanceID))
        return loaded;
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.FindFileAndLocalID(instanceID, identifier) || identifier.fileIndex == -1)
        return nullptr;
    SerializedFile* file = GetOrOpenSerializedFile(identifier.fileIndex);
    if (file == nullptr)
        return nullptr;
    Object* object = nullptr;
    TypeTree* typeTree = nullptr;
    bool typeTreeChanged = false;
    {
        // The inner block ends before the awakening below, so the file is off the stack by the
        // time AwakeFromLoad runs and only references met during the read resolve against it.
        ActiveFileScope active(m_ActiveFiles, identifier.fileIndex);
        file->ReadObject(identifier.localID, instanceID, false, true, &typeTree, &typeTreeChanged, &object);
    }
    if (object != nullptr) {
        object->AwakeFromLoad(kDidLoadFromDisk);
        object->CheckConsistency();
    }
    return object;
}

void PersistentManager::ReadObjectThreaded(int32_t fileIndex, SerializedFile& file, int32_t localID,
                                           int32_t instanceID, bool persistent) {
    // The record goes in before the read, so an object stands in the list ahead of those its
    // references pull in. If A refers to B, the list is A, B although B completes first. Until
    // CompletePendingRecord runs, the record has no object and counts as unfinished.
    AddPendingRecord(instanceID);
    Object* object = nullptr;
    TypeTree* typeTree = nullptr;
    bool typeTreeChanged = false;
    {
        ActiveFileScope active(m_ActiveFiles, fileIndex);
        // Stores the address of the local pointer, not its value, because the object does not
        // exist yet. A nested ReadObject for the same ID then sees whatever the file read has put
        // there so far. The entry must be popped before this function returns, or it would point
        // into a dead stack frame.
        m_ReadsInProgress.emplace_back(instanceID, &object);
        file.ReadObject(localID, instanceID, true, persistent, &typeTree, &typeTreeChanged, &object);
        m_ReadsInProgress.pop_back();
    }
    // Runs before the record is completed, so integration cannot awaken an object whose
    // loading-thread step is still under way.
    if (object != nullptr)
        object->AfterLoadOnLoadingThread();
    CompletePendingRecord(instanceID, object, typeTree, typeTreeChanged);
}

// Resolves one ID on demand, reading it if necessary, without awakening it. When A names B and B
// names A, the inner request for A finds no object in A's unfinished record, falls through to the
// reads in progress and gets A's pointer from there, which ends the recursion.
Object* PersistentManager::ReadObject(int32_t instanceID) {
    Mutex::AutoLock lock(m_Mutex);
    if (Object* pending = FindPendingObject(instanceID))
        return pending;
    // Reading it again would never end (a behaviour naming itself, two naming each other).
    for (const auto& [id, object] : m_ReadsInProgress) {
        if (id == instanceID)
            return *object;
    }
    if (Object* loaded = Object::IDToPointerThreadSafe(instanceID))
        return loaded;
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.FindFileAndLocalID(instanceID, identifier) || identifier.fileIndex == -1)
        return nullptr;
    SerializedFile* file = GetOrOpenSerializedFile(identifier.fileIndex);
    if (file == nullptr)
        return nullptr;
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        // Noted so that a batch load running further up the stack skips this ID when its own loop
        // reaches it. The pending record alone would not do, because the main thread may have
        // integrated and removed it by then.
        m_Requested.insert(instanceID);
    }
    // Objects loaded into a reserved range are not persistent, and neither are those their
    // references pull in from that range. The range must therefore stay reserved until the last
    // read of the batch is over.
    const bool persistent = !m_Remapper.IsInReservedRange(instanceID);
    ReadObjectThreaded(identifier.fileIndex, *file, identifier.localID, instanceID, persistent);
    return FindPendingObject(instanceID);
}

void PersistentManager::LoadObjectsThreaded(const int32_t* instanceIDs, int count, LoadProgress* progress) {
    if (count <= 0 || instanceIDs == nullptr)
        return;
    Mutex::AutoLock lock(m_Mutex);
    // Works on a copy, because the filter below overwrites entries with 0 and the caller's array
    // is const.
    std::vector<int32_t> ids(instanceIDs, instanceIDs + count);
    RemoveLoadedOrPendingIDs(ids.data(), count);
    for (int32_t id : ids) {
        bool requested = false;
        if (id != 0) {
            Mutex::AutoLock integration(m_IntegrationMutex);
            // Asked again for each ID, since the reads of earlier entries can add to the set. For
            // IDs 10, 11 where 10 refers to 11, reading 10 has already read 11, and the second
            // pass only steps the progress.
            requested = m_Requested.count(id) != 0;
        }
        SerializedObjectIdentifier identifier;
        SerializedFile* file = nullptr;
        if (id != 0 && !requested && m_Remapper.FindFileAndLocalID(id, identifier) && identifier.fileIndex != -1)
            file = GetOrOpenSerializedFile(identifier.fileIndex);
        if (file != nullptr)
            ReadObjectThreaded(identifier.fileIndex, *file, identifier.localID, id, true);
        // Steps for skipped and unreadable IDs too, so the number of steps equals count.
        if (progress != nullptr)
            progress->Step();
    }
    // Cleared only after the whole batch. A leftover entry would make a later batch skip an ID
    // that has been unloaded since.
    Mutex::AutoLock integration(m_IntegrationMutex);
    m_Requested.clear();
}

// Returns true on failure and false on success. A count of -1 loads everything the file lists,
// using local arrays in place of the caller's. Otherwise instanceIDs is an output, filled entry by
// entry to match localIDs, with 0 for entries that are not read.
bool PersistentManager::LoadFileCompletelyThreaded(const std::string& path, const int32_t* localIDs,
                                                   int32_t* instanceIDs, int count, bool reserve,
                                                   LoadProgress* progress) {
    Mutex::AutoLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, true);
    SerializedFile* file = GetOrOpenSerializedFile(index);
    if (file == nullptr)
        return true;

    std::vector<int32_t> ownLocalIDs;
    std::vector<int32_t> ownInstanceIDs;
    if (count == -1) {
        file->ListLoadableLocalIDs(ownLocalIDs);
        count = int32_t(ownLocalIDs.size());
        localIDs = ownLocalIDs.data();
        ownInstanceIDs.assign(size_t(count), 0);
        instanceIDs = ownInstanceIDs.data();
        // The caller could not know the number of objects in advance, so the total grows here. A
        // file with 12 loadable objects adds 12, matched by 12 steps in the loop below.
        if (progress != nullptr)
            progress->total += float(count);
    } else if (count < 0 || (count > 0 && (localIDs == nullptr || instanceIDs == nullptr))) {
        ErrorString("LoadFileCompletelyThreaded: the local IDs or the instance IDs to fill are missing");
        return true;
    }

    if (reserve) {
        // The range is sized by the greatest local ID, not by count. Local IDs 4, -2 and 9 reserve
        // up to 9; the entry for -2 gets instance ID 0 and is skipped, while the other two are
        // read.
        int32_t greatest = 0;
        for (int i = 0; i < count; ++i)
            greatest = localIDs[i] > greatest ? localIDs[i] : greatest;
        if (!m_Remapper.ReserveRange(index, greatest))
            return true;
        for (int i = 0; i < count; ++i) {
            // A negative local ID would land below the range, on IDs handed out before.
            if (localIDs[i] < 0) {
                const std::string text = "LoadFileCompletelyThreaded: local ID " + std::to_string(localIDs[i]) +
                                         " of '" + path + "' cannot be loaded into a reserved range";
                ErrorString(text.c_str());
                instanceIDs[i] = 0;
            } else {
                instanceIDs[i] = m_Remapper.GetOrAssignInstanceID(index, localIDs[i]);
            }
        }
    } else {
        for (int i = 0; i < count; ++i)
            instanceIDs[i] = m_Remapper.GetOrAssignInstanceID(index, localIDs[i]);
        // Zeroes the entries in place instead of removing them, so that index i still pairs
        // localIDs[i] with instanceIDs[i] in the loop below. The caller sees those zeros as well.
        RemoveLoadedOrPendingIDs(instanceIDs, count);
    }

    for (int i = 0; i < count; ++i) {
        const int32_t id = instanceIDs[i];
        bool requested = false;
        if (id != 0) {
            Mutex::AutoLock integration(m_IntegrationMutex);
            requested = m_Requested.count(id) != 0;
        }
        if (id != 0 && !requested)
            ReadObjectThreaded(index, *file, localIDs[i], id, !reserve);
        if (progress != nullptr)
            progress->Step();
    }
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_Requested.clear();
    }
    // Comes after the last read, because ReadObject asks the remapper about the reserved range
    // while references are being followed.
    if (reserve)
        m_Remapper.ClearReservedRange();
    return false;
}

bool PersistentManager::ReloadFromDisk(Object& object) {
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.FindFileAndLocalID(object.GetInstanceID(), identifier)) {
        DebugStringToFile("Trying to reload asset from disk that is not stored on disk", 0, __FILE__, __LINE__,
                          kError, object.GetInstanceID());
        return false;
    }
    SerializedFile* file = identifier.fileIndex != -1 ? GetOrOpenSerializedFile(identifier.fileIndex) : nullptr;
    if (file == nullptr) {
        DebugStringToFile("Trying to reload asset but can't find object on disk", 0, __FILE__, __LINE__, kError,
                          object.GetInstanceID());
        return false;
    }
    // The pointer handed to the file read already names the existing object, where the other reads
    // start from null. The object keeps its address and its instance ID.
    Object* target = &object;
    TypeTree* typeTree = nullptr;
    bool typeTreeChanged = false;
    {
        ActiveFileScope active(m_ActiveFiles, identifier.fileIndex);
        file->ReadObject(identifier.localID, object.GetInstanceID(), false, true, &typeTree, &typeTreeChanged,
                         &target);
    }
    object.AwakeFromLoad(kDidLoadFromDisk);
    object.CheckConsistency();
    return true;
}

// Cuts the link between an object and its file. It also works for an ID with no object in memory:
// the mapping is dropped all the same. An object that is in memory but not persistent is left
// alone.
void PersistentManager::MakeObjectUnpersistent(int32_t instanceID, bool removeFromFile) {
    Object* object = Object::IDToPointer(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    // The lookup has to precede RemoveInstanceID, which drops the mapping it reads. Only a stream
    // that is already open is marked; the file is not opened for this.
    if (removeFromFile && m_Remapper.FindFileAndLocalID(instanceID, identifier) && IsStreamOpen(identifier.fileIndex))
        m_Streams[size_t(identifier.fileIndex)].file->MarkDestroyed(identifier.localID);
    m_Remapper.RemoveInstanceID(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

// --- Pending records ---------------------------------------------------------------------------------------------

PendingRecord* PersistentManager::AddPendingRecord(int32_t instanceID) {
    Mutex::AutoLock integration(m_IntegrationMutex);
    PendingRecord record;
    record.instanceID = instanceID;
    // The list keeps the order of integration and the map finds a record by ID. The map stores
    // list iterators, so the list must be a container whose iterators survive insertions and the
    // removal of other records, and each removal has to touch both.
    m_PendingList.push_back(record);
    auto node = std::prev(m_PendingList.end());
    m_PendingMap[instanceID] = node;
    return &*node;
}

void PersistentManager::CompletePendingRecord(int32_t instanceID, Object* object, TypeTree* typeTree,
                                              bool typeTreeChanged) {
    // The fields are filled under the integration mutex, so the main thread's timed integration, which takes only
    // that mutex, never sees a half-written record.
    Mutex::AutoLock integration(m_IntegrationMutex);
    auto found = m_PendingMap.find(instanceID);
    if (found == m_PendingMap.end()) {
        // The records were moved to an awake queue while this read ran; keep the object reachable all the same.
        AddPendingRecord(instanceID);
        found = m_PendingMap.find(instanceID);
    }
    PendingRecord& record = *found->second;
    record.object = object;
    record.typeTree = typeTree;
    record.typeTreeChanged = typeTreeChanged;
    record.completed = true;
}

Object* PersistentManager::FindPendingObject(int32_t instanceID) {
    Mutex::AutoLock integration(m_IntegrationMutex);
    auto found = m_PendingMap.find(instanceID);
    // Null can mean two things: no record, or a record whose read has not finished or gave no
    // object. ReadObject relies on this to go on to the reads in progress.
    return found != m_PendingMap.end() ? found->second->object : nullptr;
}

bool PersistentManager::IsPendingOrRequested(int32_t instanceID) {
    Mutex::AutoLock integration(m_IntegrationMutex);
    return m_PendingMap.count(instanceID) != 0 || m_Requested.count(instanceID) != 0;
}

bool PersistentManager::HasPendingObjects() {
    Mutex::AutoLock integration(m_IntegrationMutex);
    return !m_PendingList.empty();
}

bool PersistentManager::IsIntegrationAllowed() {
    Mutex::AutoLock integration(m_IntegrationMutex);
    return m_IntegrationAllowed;
}

void PersistentManager::SetIntegrationAllowed(bool allowed) {
    Mutex::AutoLock integration(m_IntegrationMutex);
    m_IntegrationAllowed = allowed;
}

// Overwrites with 0 each ID that needs no read, and leaves the array's length and order alone.
// With 7 pending, the IDs 5, 7, 9 become 5, 0, 9 before loaded objects are looked at. The
// integration mutex is released before object creation is locked, so this function does not hold
// both.
void PersistentManager::RemoveLoadedOrPendingIDs(int32_t* instanceIDs, int count) {
    if (instanceIDs == nullptr || count <= 0)
        return;
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        for (int i = 0; i < count; ++i) {
            if (m_PendingMap.count(instanceIDs[i]) != 0)
                instanceIDs[i] = 0;
        }
    }
    LockObjectCreation();
    Object::ClearLoadedInstanceIDs(instanceIDs, count);
    UnlockObjectCreation();
}

// Must be entered with the integration mutex held, and releases it on both paths. The ID is
// registered under the lock, so a record taken off the list is findable as an object before
// another thread can look. The awakening runs unlocked, because it may take long and may load
// further objects.
void PersistentManager::ActivatePendingRecord(const PendingRecord& record) {
    if (record.object == nullptr) {
        m_IntegrationMutex.Unlock();
        return;
    }
    Object::RegisterInstanceID(record.object);
    m_IntegrationMutex.Unlock();
    record.object->AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
    // Every object read from a file is repaired after its awakening.
    record.object->CheckConsistency();
}

Object* PersistentManager::ActivatePendingObject(int32_t instanceID) {
    m_IntegrationMutex.Lock();
    auto found = m_PendingMap.find(instanceID);
    if (found == m_PendingMap.end()) {
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    if (!found->second->completed) {
        ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    // Copied because the erase below destroys the list node. The list entry goes first, while the
    // map iterator that leads to it is still valid.
    const PendingRecord record = *found->second;
    m_PendingList.erase(found->second);
    m_PendingMap.erase(found);
    NotePendingRemoved();
    ActivatePendingRecord(record);
    return record.object;
}

// Awakens finished records from the front of the list until the list is empty, the budget is
// spent, or integration is switched off. A record that is not finished stops the pass even if
// later ones are ready, so the order of the list is kept.
void PersistentManager::IntegrateThreadedObjectsWithTimeout(float budgetSeconds, bool waitForLock) {
    // The main thread never waits here for the loading thread (unless asked): the flag is read without the mutex,
    // and the mutex is only ever tried.
    const auto lockIntegration = [this, waitForLock] {
        if (!waitForLock)
            return m_IntegrationMutex.TryLock();
        m_IntegrationMutex.Lock();
        return true;
    };
    if (!m_IntegrationAllowed.load())
        return;
    if (!lockIntegration())
        return;
    // The flag is looked at again under the mutex, since it may have changed between the unlocked
    // check and the lock.
    if (m_PendingList.empty() || !m_IntegrationAllowed) {
        m_IntegrationMutex.Unlock();
        return;
    }
    const double start = GetTimeSinceStartup();
    for (;;) {
        const PendingRecord record = m_PendingList.front();
        if (!record.completed) {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            m_IntegrationMutex.Unlock();
            return;
        }
        // The record leaves both containers before it is activated, because activation gives up
        // the mutex and another thread may then change them.
        m_PendingMap.erase(record.instanceID);
        m_PendingList.pop_front();
        NotePendingRemoved();
        ActivatePendingRecord(record);

        // Activation released the mutex, so it has to be won again for the next record. If the
        // loading thread holds it and waiting is not asked for, the rest stays for a later call.
        if (!lockIntegration())
            return;
        if (!m_IntegrationAllowed) {
            m_IntegrationMutex.Unlock();
            return;
        }
        const double now = GetTimeSinceStartup();
        // Time is checked only after an object, so a call that gets this far integrates at least
        // one record even with a budget of 0. With a budget of 0.005 s and 0.003 s per object,
        // 0.003 lets it go on and 0.006 ends it after the second.
        if (m_PendingList.empty() || now - start > double(budgetSeconds)) {
            m_IntegrationMutex.Unlock();
            return;
        }
    }
}

void PersistentManager::WaitUntilIntegrated() {
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_IntegrationAllowed = true;
    }
    // The main thread integrates; this thread looks at the list every tenth of a second until it is empty. While it
    // sleeps it waits for the main thread, so its background work does not hold back a virtual clock (the main thread
    // waiting for it, and it for the main thread, would stand until the clock's time-out). The main thread counts it
    // again as it empties the list, before this thread next looks: a frame that follows then waits for this thread's
    // next step, and what that frame finds does not depend on when the sleep ends.
    // Suspended under the lock and only when it is going to sleep: a main thread that saw the work settle must find
    // the list as this thread left it.
    for (;;) {
        // Declared outside the locked block so that it lives through the sleep. Its address is
        // taken out of the waiter list under the lock before it is destroyed, so
        // NotePendingRemoved cannot resume a dead waiter.
        std::optional<BackgroundWorkAwaitsMainThread> awaiting;
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            if (m_PendingList.empty())
                break;
            awaiting.emplace();
            m_IntegrationWaiters.push_back(&*awaiting);
        }
        Thread::Sleep(kIntegrationPollSeconds);
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_IntegrationWaiters.erase(std::remove(m_IntegrationWaiters.begin(), m_IntegrationWaiters.end(), &*awaiting),
                                   m_IntegrationWaiters.end());
    }
    Mutex::AutoLock integration(m_IntegrationMutex);
    m_IntegrationAllowed = false;
}

// Has to be called after the removal, not before it, or the list would not yet look empty and the
// waiters would not be resumed.
void PersistentManager::NotePendingRemoved() {
    // Under the integration lock. Only the list running empty can end a wait.
    if (!m_PendingList.empty())
        return;
    for (BackgroundWorkAwaitsMainThread* waiter : m_IntegrationWaiters)
        waiter->Resume();
}

void PersistentManager::MoveThreadedObjectsToAwakeQueue(AwakeFromLoadQueue& queue) {
    Mutex::AutoLock integration(m_IntegrationMutex);
    queue.Reserve(m_PendingList.size());
    // Records without an object, whether the read failed or is still running, are dropped here.
    // For one still running, CompletePendingRecord adds a fresh record later.
    for (const PendingRecord& record : m_PendingList) {
        if (record.object != nullptr)
            queue.Add(*record.object);
    }
    m_PendingList.clear();
    m_PendingMap.clear();
    NotePendingRemoved();
}

// Integrates everything in one go, with no time budget. All IDs are registered before the first
// awakening, so an object awakened early can already find the later ones by ID; the timed
// integration registers and awakens one object at a time instead.
void PersistentManager::IntegrateThreadedObjects() {
    AwakeFromLoadQueue queue(kMemTempAlloc);
    MoveThreadedObjectsToAwakeQueue(queue);
    queue.RegisterObjectInstanceIDs();
    AwakeThreadedObjects(queue);
}

void PersistentManager::AwakeThreadedObjects(AwakeFromLoadQueue& queue) {
    // The whole queue is awakened before consistency is checked, whereas ActivatePendingRecord
    // checks each object right after its own awakening.
    queue.AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
    queue.CheckConsistency();
}
