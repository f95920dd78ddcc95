/*
 * Keeps two maps that mirror each other, pair to ID and ID to pair, so an insert or erase in one
 * is matched in the other. New IDs come from a counter that steps by two. One file at a time can
 * instead be answered by arithmetic from a reserved range, without a map lookup. Reserving moves
 * the counter to the end of that range, so IDs assigned later lie beyond it.
 */
#include "engine/serialize/InstanceIDRemapper.h"

#include <climits>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"

InstanceIDRemapper::InstanceIDRemapper()
    : m_Pool(false, "Remapper pool", kPoolBlockSize, kPoolBubbleSize, kMemSerialization),
      m_IDOfFileObject(IDOfFileObjectMap::allocator_type(m_Pool, kMemSerialization)),
      m_FileObjectOfID(FileObjectOfIDMap::allocator_type(m_Pool, kMemSerialization)), m_Counter(0), m_ReservedBegin(0),
      m_ReservedEnd(0), m_ReservedFile(-1) {}

bool InstanceIDRemapper::FindFileAndLocalID(int32_t instanceID, SerializedObjectIdentifier& identifier) const {
    if (IsInReservedRange(instanceID)) {
        identifier.fileIndex = m_ReservedFile;
        // Inverse of the formula in GetOrAssignInstanceID: with the range starting at 102, ID 108
        // is local ID 3.
        identifier.localID = (instanceID - m_ReservedBegin) / 2;
        return true;
    }
    auto found = m_FileObjectOfID.find(instanceID);
    if (found != m_FileObjectOfID.end()) {
        identifier = found->second;
        return true;
    }
    identifier = SerializedObjectIdentifier();
    return false;
}

int32_t InstanceIDRemapper::GetOrAssignInstanceID(int32_t fileIndex, int32_t localID) {
    if (fileIndex == -1)
        return 0;
    // Tested before the maps, so a mapping recorded earlier for this file is not consulted while
    // the range stands.
    if (m_ReservedFile != -1 && fileIndex == m_ReservedFile)
        return int32_t(int64_t(m_ReservedBegin) + 2 * int64_t(localID));
    const SerializedObjectIdentifier key{fileIndex, localID};
    auto found = m_IDOfFileObject.find(key);
    if (found != m_IDOfFileObject.end())
        return found->second;
    // The counter must never wrap into the run-time (negative) range.
    if (m_Counter > INT32_MAX - 2) {
        ErrorString("The instance IDs of file objects are used up; the object gets no instance ID");
        return 0;
    }
    // A counter at 2147483644 still yields 2147483646, the largest even ID; the check above
    // refuses the call after that.
    m_Counter += 2;
    m_IDOfFileObject.emplace(key, m_Counter);
    m_FileObjectOfID.emplace(m_Counter, key);
    return m_Counter;
}

void InstanceIDRemapper::SetupRemapping(int32_t instanceID, int32_t fileIndex, int32_t localID) {
    // Both old ties must go first: emplace leaves an existing key as it is, so a leftover entry
    // would make the two maps disagree.
    RemoveInstanceID(instanceID);
    const SerializedObjectIdentifier key{fileIndex, localID};
    auto previous = m_IDOfFileObject.find(key);
    if (previous != m_IDOfFileObject.end()) {
        m_FileObjectOfID.erase(previous->second);
        m_IDOfFileObject.erase(previous);
    }
    // With ID 0 or file index -1 the call only unties, since the removals above have already
    // happened.
    if (instanceID == 0 || fileIndex == -1)
        return;
    m_IDOfFileObject.emplace(key, instanceID);
    m_FileObjectOfID.emplace(instanceID, key);
}

void InstanceIDRemapper::RemoveFile(int32_t fileIndex) {
    // Pairs sort by file index first, so one file's entries form a single run between these two
    // bounds.
    auto first = m_IDOfFileObject.lower_bound(SerializedObjectIdentifier{fileIndex, INT32_MIN});
    auto last = m_IDOfFileObject.upper_bound(SerializedObjectIdentifier{fileIndex, INT32_MAX});
    for (auto it = first; it != last; ++it) {
        if (it->first.fileIndex != fileIndex)
            ErrorString("i->first.serializedFileIndex != serializedFileIndex");
        m_FileObjectOfID.erase(it->second);
    }
    m_IDOfFileObject.erase(first, last);
}

void InstanceIDRemapper::RemoveInstanceID(int32_t instanceID) {
    auto found = m_FileObjectOfID.find(instanceID);
    if (found == m_FileObjectOfID.end())
        return;
    // The key is read out of the node found, so that node is erased last.
    m_IDOfFileObject.erase(found->second);
    m_FileObjectOfID.erase(found);
}

void InstanceIDRemapper::GetLoadedInstanceIDsOfFile(int32_t fileIndex, std::set<int32_t>& instanceIDs) const {
    auto first = m_IDOfFileObject.lower_bound(SerializedObjectIdentifier{fileIndex, INT32_MIN});
    auto last = m_IDOfFileObject.upper_bound(SerializedObjectIdentifier{fileIndex, INT32_MAX});
    for (auto it = first; it != last; ++it) {
        if (Object::IDToPointer(it->second) != nullptr)
            instanceIDs.insert(it->second);
    }
}

bool InstanceIDRemapper::ReserveRange(int32_t fileIndex, int32_t greatestLocalID) {
    // Computed in 64 bits so the sum cannot overflow before the check. With the counter at 100 and
    // a greatest local ID of 5, the range is 102 to 112 and the next assigned ID is 114.
    const int64_t base = int64_t(m_Counter) + 2;
    const int64_t end = base + 2 * int64_t(greatestLocalID < 0 ? 0 : greatestLocalID);
    if (end > INT32_MAX - 1) {
        ErrorString("The local IDs of the file are too large to be given instance IDs; nothing is reserved");
        return false;
    }
    m_Counter = int32_t(end);
    m_ReservedBegin = int32_t(base);
    m_ReservedEnd = int32_t(end);
    m_ReservedFile = fileIndex;
    return true;
}

void InstanceIDRemapper::ClearReservedRange() {
    // The counter is not moved back, so it does not hand out the range's IDs a second time.
    m_ReservedBegin = 0;
    m_ReservedEnd = 0;
    m_ReservedFile = -1;
}

// Later IDs keep the parity of the counter, so an even minimum is needed for them to stay even.
void InstanceIDRemapper::AdvanceCounter(int32_t minimum) {
    if (m_Counter < minimum)
        m_Counter = minimum;
}
