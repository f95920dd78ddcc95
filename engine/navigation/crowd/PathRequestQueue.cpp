/*
 * Runs path searches in slices on one mesh query, a slot at a time. enqueuePath only fills a free
 * slot; pumpPathQueue begins, steps and collects the search, and takePathResult copies the
 * polygons out and frees the slot. A handle of 0 marks a free slot and a status of 0 a search not
 * yet begun. Path buffers belong to the slots and are reused from one request to the next.
 */
#include "engine/navigation/crowd/PathRequestQueue.h"

#include <algorithm>
#include <cstring>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"
#include "engine/navigation/runtime/dtNavMesh.h"

PathRequestQueue::PathRequestQueue() = default;

// Releases first, so it can be called again for another mesh. m_NextHandle is not reset, which
// keeps handles from before the call from matching new requests until the counter wraps.
bool PathRequestQueue::init(const dtNavMesh* mesh, int capacity, int nodeBudget) {
    release();
    m_Query = createNavMeshQuery(mesh, nodeBudget);
    if (m_Query == nullptr)
        return false;
    m_Capacity = capacity;
    for (Slot& s : m_Slots) {
        s.handle = 0;
        s.status = 0;
        s.path = static_cast<dtNavRef*>(navAlloc(sizeof(dtNavRef) * static_cast<size_t>(capacity)));
        if (s.path == nullptr)
            return false;
    }
    m_Head = 0;
    return true;
}

void PathRequestQueue::release() {
    destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (Slot& s : m_Slots) {
        navFree(s.path);
        s.path = nullptr;
        s.handle = 0;
        s.status = 0;
    }
    m_Capacity = 0;
}

// Returns 0 when there is no query or every slot is taken, so the caller has to try again later.
// Positions and filter are copied and need not outlive the call.
uint32_t PathRequestQueue::enqueuePath(dtNavRef startRef, dtNavRef endRef, const float* startPos, const float* endPos,
                                       const dtQueryFilter* filter) {
    if (m_Query == nullptr)
        return 0;
    for (Slot& s : m_Slots) {
        if (s.handle != 0)
            continue;
        s.handle = m_NextHandle++;
        // After the highest 32-bit value the counter wraps to 0, which is reserved for free slots.
        if (m_NextHandle == 0)
            m_NextHandle = 1;
        navVcopy(s.startPos, startPos);
        navVcopy(s.endPos, endPos);
        s.startRef = startRef;
        s.endRef = endRef;
        s.filter = *filter;
        s.pathCount = 0;
        s.status = 0;
        s.keepAlive = 0;
        return s.handle;
    }
    return 0;
}

void PathRequestQueue::pumpPathQueue(int budget) {
    if (m_Query == nullptr)
        return;
    int left = budget;
    for (int visit = 0; visit < kSlotCount; ++visit) {
        Slot& s = m_Slots[m_Head % kSlotCount];
        if (s.handle != 0) {
            if (s.status & (kNavSuccess | kNavFailure)) {
                // The counter reads 0, 1 and 2 on successive visits after the finish, so the third
                // visit frees an unclaimed slot.
                if (s.keepAlive++ >= 2) {
                    s.handle = 0;
                    s.status = 0;
                }
            } else {
                if (s.status == 0) {
                    s.status = m_Query->beginPathSearch(s.startRef, s.endRef, s.startPos, s.endPos, &s.filter);
                    // The stamp is the mesh revision at the start of the search, so the owner can
                    // tell if the mesh changed while it ran.
                    s.revisionStamp = static_cast<uint32_t>(m_Query->mesh()->revision());
                }
                if (navInProgress(s.status)) {
                    int done = 0;
                    s.status = m_Query->stepPathSearch(left, &done);
                    left -= done;
                }
                if (navSucceeded(s.status)) {
                    // Collected at once, before another slot begins a search on the shared query.
                    s.status = m_Query->collectPath(s.path, &s.pathCount, m_Capacity);
                }
            }
        }
        // Leaving m_Head in place makes the next pump resume this slot before it begins another
        // one.
        if (left < 1)
            return;
        ++m_Head;
    }
}

NavStatus PathRequestQueue::requestStatus(uint32_t handle) const {
    for (const Slot& s : m_Slots)
        if (s.handle == handle && handle != 0)
            return s.status;
    // Handles that were taken, discarded or never issued all read as failed.
    return kNavFailure;
}

// Success means only that the handle matched a slot; requestStatus tells whether the search has
// finished. A path longer than capacity is cut at its end, and revisionStamp may be null.
NavStatus PathRequestQueue::takePathResult(uint32_t handle, dtNavRef* path, int* count, uint32_t* revisionStamp,
                                           int capacity) {
    for (Slot& s : m_Slots) {
        if (s.handle != handle || handle == 0)
            continue;
        s.handle = 0;
        s.status = 0;
        const int n = std::min(s.pathCount, capacity);
        std::memcpy(path, s.path, sizeof(dtNavRef) * static_cast<size_t>(n));
        *count = n;
        if (revisionStamp != nullptr)
            *revisionStamp = s.revisionStamp;
        return kNavSuccess;
    }
    return kNavFailure;
}

// Zeroes the stamp, which a corridor reads as stale. A request still waiting to begin is left
// alone, as it takes a current stamp when it starts.
void PathRequestQueue::markPathStale(uint32_t handle) {
    for (Slot& s : m_Slots)
        if (s.handle == handle && handle != 0 && navInProgress(s.status))
            s.revisionStamp = 0;
}
