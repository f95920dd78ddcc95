#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include "engine/core/threads/Mutex.h"
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/memory/PoolNodeAllocator.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/serialize/CachedStreamReader.h"
#include "engine/serialize/InstanceIDRemapper.h"
#include "engine/serialize/PersistentReferences.h"
#include "engine/serialize/SerializedFile.h"

class BackgroundWorkAwaitsMainThread;
class AwakeFromLoadQueue;
class Object;
class ResourceImage;
class TypeTree;

// Progress of a batch load, shared with the level preloading: one Step per item. The target is written atomically
// (relaxed), so the main thread may read it through std::atomic_ref while the loading thread steps.
struct LoadProgress {
    float* target = nullptr; // receives the progress; may be null
    float share = 1.0f;      // the value reached when all items are done
    float total = 0.0f;
    float done = 0.0f;

    void Step() {
        done = done + 1.0f < total ? done + 1.0f : total;
        if (target != nullptr)
            std::atomic_ref<float>(*target).store(total == 0.0f ? 1.0f : done * share / total,
                                                  std::memory_order_relaxed);
    }
};

// An object read on the loading thread that the main thread has not integrated yet.
struct PendingRecord {
    int32_t instanceID = 0;
    TypeTree* typeTree = nullptr;
    Object* object = nullptr;
    bool typeTreeChanged = false;
    bool completed = false;
};

// The engine's one owner of serialized files. Every file objects are loaded from is known under a path name and a
// file index (dense, never reused); the file is opened on first use and stays open until it is unloaded. The
// manager converts references between (file ID, path ID) and instance IDs, loads objects on the main thread or
// the loading thread, hands loading-thread objects to the main thread, and, for the writer, maps references to
// (file, local ID) while a file is being written.
//
// Locks: the manager lock, then the integration mutex, then the object-registry mutex; the memory-stream mutex
// alone or directly under the manager lock. All three are recursive.
class MemoryPool;

// The fixed-block pools of the pending records' list nodes ("Remapper pool") and map nodes ("RemapperMap pool"):
// 16384-byte bubbles, no thread check (nodes are taken and given back under the integration mutex only). The block
// size is the node's, learnt from the first request (24 bytes in a 32-bit layout). Kept for the process's life and
// freed with the static pools at the engine's clean-up.
MemoryPool& PendingListNodePool(size_t nodeSize);
MemoryPool& PendingMapNodePool(size_t nodeSize);
void* PendingListNodeAllocate(size_t size);
void PendingListNodeFree(void* node, size_t size);
void* PendingMapNodeAllocate(size_t size);
void PendingMapNodeFree(void* node, size_t size);

class PersistentManager : public IPersistentManager, public PersistentReferenceConverter {
public:
    explicit PersistentManager(int cacheBlockCount);
    ~PersistentManager() override;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // --- Paths (no lock; callers hold the manager lock or run before the loading thread exists) --------------
    // The file index of a path, registering it when `create` is set; -1 otherwise.
    virtual int32_t InsertPathName(const std::string& path, bool create) = 0;
    // The path as first registered; empty for an unknown index.
    virtual std::string PathIDToPathName(int32_t fileIndex) = 0;

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // Once the global managers are loaded: file objects continue above 10000, run-time objects below -10000.
    void AdvanceInstanceIDCounters();

    // A non-empty real path adds (path, real path) unless the path is mapped already; an empty one removes it.
    void SetPathRemap(const std::string& path, const std::string& realPath);
    std::string RemapToAbsolutePath(const std::string& path) const;

    // --- Streams -----------------------------------------------------------------------------------------------
    // The file of an index, opened first when it is closed; null when it does not exist or cannot be read. The
    // caller holds the lock.
    SerializedFile* GetOrOpenSerializedFile(int32_t fileIndex);
    SerializedFile* GetSerializedFileAtPath(const std::string& path);
    bool IsStreamLoaded(const std::string& path);
    bool LoadExternalStream(const std::string& pathName, const std::string& realPath);
    // The caller's blocks (kSerializedFileMemoryBlockSize bytes each) must stay alive until the stream is unloaded.
    bool LoadStreamFromMemory(const std::string& pathName, uint8_t* const* blocks, uint32_t dataOffset,
                              size_t length);
    bool IsMemoryLoadedStream(const std::string& pathName);
    void UnloadStream(const std::string& pathName);
    // Closes every file opened from disk (memory and external streams stay, and so does a file being read or
    // written); loaded objects of a closed file stay. Logs how many were closed and how many stay open.
    void UnloadUnusedStreams();

    // --- References and instance IDs ------------------------------------------------------------------------
    int32_t InstanceIDFromPathAndLocalID(const std::string& path, int32_t localID);
    int32_t GetClassIDFromPathAndLocalID(const std::string& path, int32_t localID);
    // A reference read from the active file; no lock (the read holds it).
    int32_t LocalIdentifierToInstanceID(int32_t fileID, int32_t pathID);
    // A reference written into the active file (or the file being written); no lock.
    FileAndPathID InstanceIDToLocalIdentifier(int32_t instanceID);
    bool ForgetInstanceIDsAtPath(const std::string& path);
    void GetLoadedInstanceIDsAtPath(const std::string& path, std::set<int32_t>& instanceIDs);
    bool IsObjectAvailable(int32_t instanceID) override;
    // The (file index, local ID) of an instance ID, under the lock.
    bool InstanceIDToSerializedObjectIdentifier(int32_t instanceID, SerializedObjectIdentifier& identifier);

    // PersistentReferenceConverter: the transfers' reference conversion.
    FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID) override {
        return InstanceIDToLocalIdentifier(instanceID);
    }
    int32_t FileAndPathIDToInstanceID(FileAndPathID id) override {
        return LocalIdentifierToInstanceID(id.fileID, id.pathID);
    }

    // --- Writing -----------------------------------------------------------------------------------------------
    // Ties an object (by instance ID) to a local ID of the file at `path`: references to it written from now on
    // name that file and ID, and a later load of the file finds it in memory. Sets its persistent bit.
    void MakeObjectPersistent(int32_t instanceID, const std::string& path, int32_t localID);
    // Starts writing the file at `path`: until EndWrite, references written on this thread convert against it,
    // starting from an empty externals table that grows in the order files are first referenced. Takes the
    // manager lock until EndWrite. Returns the file index.
    int32_t BeginWrite(const std::string& path);
    // Ends the innermost write and hands back its externals and the number of references that named objects of
    // no file (written as null).
    void EndWrite(std::vector<ExternalReference>& externals, int* unmappedReferences = nullptr);

    // --- Loading -----------------------------------------------------------------------------------------------
    // Main thread: the object of the ID, integrated from the loading thread, already loaded, or read from its
    // file and awakened (mode 1).
    Object* ReadAndActivateObject(int32_t instanceID);
    Object* ReadObjectByInstanceID(int32_t instanceID) override { return ReadAndActivateObject(instanceID); }
    // Loading thread: the object of the ID, read into a pending record when needed.
    Object* ReadObject(int32_t instanceID) override;
    void LoadObjectsThreaded(const int32_t* instanceIDs, int count, LoadProgress* progress);
    // All (count -1) or the listed objects of a file, on the loading thread; with `reserve` the file is served
    // from a reserved instance-ID range and its objects do not stay tied to it. True on failure.
    bool LoadFileCompletelyThreaded(const std::string& path, const int32_t* localIDs, int32_t* instanceIDs, int count,
                                    bool reserve, LoadProgress* progress);
    bool ReloadFromDisk(Object& object);
    // removeFromFile: also mark the object's entry destroyed in its open file.
    void MakeObjectUnpersistent(int32_t instanceID, bool removeFromFile) override;

    // --- Integration of loading-thread objects ---------------------------------------------------------------
    Object* FindPendingObject(int32_t instanceID);
    bool IsPendingOrRequested(int32_t instanceID);
    bool HasPendingObjects();
    void RemoveLoadedOrPendingIDs(int32_t* instanceIDs, int count);
    Object* ActivatePendingObject(int32_t instanceID);
    // The main thread's share of a frame: integrates pending objects until `budgetSeconds` of real time passed. It
    // never waits for the loading thread (the integration lock is only tried) unless `waitForLock`: a virtual clock
    // that let the loading thread settle first waits for the moment the thread still holds the lock, so what is
    // integrated does not depend on that moment.
    void IntegrateThreadedObjectsWithTimeout(float budgetSeconds, bool waitForLock = false);
    // Loading thread: lets the main thread integrate and looks every kIntegrationPollSeconds until the pending list
    // is empty.
    void WaitUntilIntegrated();
    static constexpr double kIntegrationPollSeconds = 0.1;
    void MoveThreadedObjectsToAwakeQueue(AwakeFromLoadQueue& queue);
    void IntegrateThreadedObjects();
    void AwakeThreadedObjects(AwakeFromLoadQueue& queue);

    // --- Inspection --------------------------------------------------------------------------------------------
    InstanceIDRemapper& GetRemapper() { return m_Remapper; }
    int32_t GetStreamCount() const { return int32_t(m_Streams.size()); }
    bool IsStreamOpen(int32_t fileIndex) const;
    // The global index for file ID `fileID` of the open file, -1 when none.
    int32_t GetGlobalFileIndex(int32_t fileIndex, int32_t fileID) const;
    ResourceImage* GetResourceImage(int32_t fileIndex, int group) const;
    bool IsIntegrationAllowed();
    // WaitUntilIntegrated sets the flag while it waits; a level preload that waits in its own way may set it too.
    void SetIntegrationAllowed(bool allowed);

protected:
    // Adds the per-file slots of a newly registered path.
    void AddStreamSlot();

private:
    struct StreamRecord {
        SerializedFile* file = nullptr;
        ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, nullptr};
    };
    using IntMap = std::vector<std::pair<int32_t, int32_t>>;
    struct WriteContext {
        int32_t fileIndex;
        size_t activeDepth;
        IntMap globalToLocal;
        std::vector<ExternalReference> externals;
        int unmapped;
    };

    static int32_t* FindInMap(IntMap& map, int32_t key);
    static const int32_t* FindInMap(const IntMap& map, int32_t key);
    static void SetInMap(IntMap& map, int32_t key, int32_t value);

    void BuildFileIDTables(int32_t fileIndex);
    void DestroyStream(int32_t fileIndex);
    void StoreOpenedFile(int32_t fileIndex, SerializedFile* file, ResourceImage* images[kResourceImageCount]);
    bool IsBuiltinResourcesFile(const std::string& pathName) const;

    PendingRecord* AddPendingRecord(int32_t instanceID);
    // After records left the pending list (integration lock held): once it is empty, counts the threads in
    // WaitUntilIntegrated as working again (a virtual clock then waits for their next step).
    void NotePendingRemoved();
    void CompletePendingRecord(int32_t instanceID, Object* object, TypeTree* typeTree, bool typeTreeChanged);
    // Reads one object into a pending record (threaded); the file index is pushed and popped here.
    void ReadObjectThreaded(int32_t fileIndex, SerializedFile& file, int32_t localID, int32_t instanceID,
                            bool persistent);
    // Enters the record's object in the map and awakens it; entered holding the integration mutex, which it
    // releases.
    void ActivatePendingRecord(const PendingRecord& record);

    std::vector<StreamRecord> m_Streams;
    std::vector<IntMap> m_GlobalToLocal;
    std::vector<IntMap> m_LocalToGlobal;
    InstanceIDRemapper m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemap;
    int m_CacheBlockCount;
    std::vector<int32_t> m_ActiveFiles;
    std::vector<WriteContext> m_WriteContexts;
    std::set<std::string> m_MemoryStreams;

    Mutex m_Mutex;
    Mutex m_IntegrationMutex;
    Mutex m_MemoryStreamsMutex;

    // Written under m_IntegrationMutex; atomic so that the timed integration may look at it without waiting for the
    // mutex.
    std::atomic<bool> m_IntegrationAllowed;
    // Threads in WaitUntilIntegrated (under the integration mutex): resumed in a virtual clock's count when the
    // list runs empty.
    std::vector<BackgroundWorkAwaitsMainThread*> m_IntegrationWaiters;
    // Nodes from the "Remapper pool" and "RemapperMap pool" (below): a record costs no general allocation.
    using PendingList =
        std::list<PendingRecord, PoolNodeAllocator<PendingRecord, PendingListNodeAllocate, PendingListNodeFree>>;
    using PendingMap = std::map<
        int32_t, PendingList::iterator, std::less<int32_t>,
        PoolNodeAllocator<std::pair<const int32_t, PendingList::iterator>, PendingMapNodeAllocate, PendingMapNodeFree>>;
    PendingList m_PendingList;
    PendingMap m_PendingMap;
    std::set<int32_t> m_Requested;
    // The loading thread's reads in progress (under the manager lock): the object a read has produced is the answer
    // to a reference back to it from its own data, or from an object that data reads in turn.
    std::vector<std::pair<int32_t, Object* const*>> m_ReadsInProgress;
};

// The singleton: created during start-up (before any file is read) with two cache blocks per file, installed as
// the object registry's persistent manager and the transfers' reference converter.
void InitPersistentManager();
PersistentManager* GetPersistentManager();
void CleanupPersistentManager();

// Holds the manager lock for a scope.
class PersistentManagerLock {
public:
    explicit PersistentManagerLock(PersistentManager& manager) : m_Manager(manager) { m_Manager.Lock(); }
    ~PersistentManagerLock() { m_Manager.Unlock(); }
    PersistentManagerLock(const PersistentManagerLock&) = delete;
    PersistentManagerLock& operator=(const PersistentManagerLock&) = delete;

private:
    PersistentManager& m_Manager;
};
