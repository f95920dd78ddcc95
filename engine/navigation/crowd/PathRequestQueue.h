#pragma once

#include <cstdint>

#include "engine/navigation/runtime/NavStatus.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"

class dtNavMesh;

// Up to eight sliced path searches shared by all crowd agents, with one budget of search iterations per frame.
// Callers enqueue a search and get a handle, the crowd pumps the queue once per frame, and a finished result waits
// for its owner through two further pumps before it is discarded. Main thread only; the queue's query is its own.
class PathRequestQueue {
public:
    static constexpr int kSlotCount = 8;

    PathRequestQueue();
    ~PathRequestQueue() { release(); }
    PathRequestQueue(const PathRequestQueue&) = delete;
    PathRequestQueue& operator=(const PathRequestQueue&) = delete;

    bool init(const dtNavMesh* mesh, int capacity, int nodeBudget);
    void release();

    uint32_t enqueuePath(dtNavRef startRef, dtNavRef endRef, const float* startPos, const float* endPos,
                         const dtQueryFilter* filter);
    void pumpPathQueue(int budget);
    NavStatus requestStatus(uint32_t handle) const;
    NavStatus takePathResult(uint32_t handle, dtNavRef* path, int* count, uint32_t* revisionStamp, int capacity);
    void markPathStale(uint32_t handle);
    dtNavMeshQuery* query() const { return m_Query; }

private:
    struct Slot {
        uint32_t handle = 0;
        float startPos[3] = {0, 0, 0};
        float endPos[3] = {0, 0, 0};
        dtNavRef startRef = 0;
        dtNavRef endRef = 0;
        dtNavRef* path = nullptr;
        int pathCount = 0;
        NavStatus status = 0;
        int keepAlive = 0;
        uint32_t revisionStamp = 0;
        dtQueryFilter filter;
    };
    Slot m_Slots[kSlotCount];
    uint32_t m_NextHandle = 1;
    int m_Capacity = 0;
    uint32_t m_Head = 0;
    dtNavMeshQuery* m_Query = nullptr;
};
