#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "engine/core/memory/MemoryPool.h"
#include "engine/core/memory/MemoryPoolAllocator.h"

// A file index and an object's local ID inside that file.
struct SerializedObjectIdentifier {
    int32_t fileIndex = -1;
    int32_t localID = 0;

    friend bool operator<(const SerializedObjectIdentifier& a, const SerializedObjectIdentifier& b) {
        return a.fileIndex != b.fileIndex ? a.fileIndex < b.fileIndex : a.localID < b.localID;
    }
    friend bool operator==(const SerializedObjectIdentifier& a, const SerializedObjectIdentifier& b) {
        return a.fileIndex == b.fileIndex && a.localID == b.localID;
    }
};

// The two-way mapping between instance IDs and (file index, local ID) for the persistent manager, which calls it
// only under its lock. IDs of file objects are positive and even and come from one counter; the file being loaded
// as a level is served from a reserved range (base + 2 x local ID) without recording anything.
class InstanceIDRemapper {
public:
    InstanceIDRemapper();
    // The maps' nodes belong to this remapper's pool.
    InstanceIDRemapper(const InstanceIDRemapper&) = delete;
    InstanceIDRemapper& operator=(const InstanceIDRemapper&) = delete;

    // Found or not; (-1, 0) when not.
    bool FindFileAndLocalID(int32_t instanceID, SerializedObjectIdentifier& identifier) const;
    // The instance ID of the pair, assigning the next one when new; 0 for file index -1 and when the counter is
    // used up (reported).
    int32_t GetOrAssignInstanceID(int32_t fileIndex, int32_t localID);
    // Ties an existing instance ID (a run-time object that is being written into a file) to a pair; any earlier
    // mapping of the ID or of the pair is dropped first.
    void SetupRemapping(int32_t instanceID, int32_t fileIndex, int32_t localID);
    void RemoveFile(int32_t fileIndex);
    void RemoveInstanceID(int32_t instanceID);
    // Adds the IDs of the file whose objects are in the instance-ID map.
    void GetLoadedInstanceIDsOfFile(int32_t fileIndex, std::set<int32_t>& instanceIDs) const;

    // Reserves base..base + 2 x greatestLocalID for the file, base = counter + 2. False (reported, nothing
    // reserved) when the range would pass the largest instance ID.
    bool ReserveRange(int32_t fileIndex, int32_t greatestLocalID);
    void ClearReservedRange();
    bool IsInReservedRange(int32_t instanceID) const {
        return m_ReservedFile != -1 && instanceID >= m_ReservedBegin && instanceID <= m_ReservedEnd;
    }
    bool HasReservedRange() const { return m_ReservedFile != -1; }

    // Raises the counter to `minimum` when it is lower.
    void AdvanceCounter(int32_t minimum);
    int32_t GetCounter() const { return m_Counter; }
    size_t GetMappingCount() const { return m_IDOfFileObject.size(); }
    const MemoryPool& GetPool() const { return m_Pool; }

    // Map nodes come from one fixed-block pool ("Remapper pool", 16384-byte bubbles), so a mapping costs no general
    // allocation. A block holds a red-black tree node: three links and a colour word, then the 12-byte entry.
    static constexpr int kPoolBlockSize = int(4 * sizeof(void*) + 16);
    static constexpr int kPoolBubbleSize = 16384;

private:
    using IDOfFileObjectMap =
        std::map<SerializedObjectIdentifier, int32_t, std::less<SerializedObjectIdentifier>,
                 MemoryPoolAllocator<std::pair<const SerializedObjectIdentifier, int32_t>>>;
    using FileObjectOfIDMap = std::map<int32_t, SerializedObjectIdentifier, std::less<int32_t>,
                                       MemoryPoolAllocator<std::pair<const int32_t, SerializedObjectIdentifier>>>;

    // Declared before the maps: destroyed after them, once their nodes are back.
    MemoryPool m_Pool;
    IDOfFileObjectMap m_IDOfFileObject;
    FileObjectOfIDMap m_FileObjectOfID;
    int32_t m_Counter;
    int32_t m_ReservedBegin;
    int32_t m_ReservedEnd;
    int32_t m_ReservedFile;
};
