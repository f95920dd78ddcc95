#pragma once

#include <cstdint>

#include "engine/navigation/runtime/NavStatus.h"

class dtNavMeshQuery;
struct dtQueryFilter;

// A spatial hash of the crowd's agents and obstacles, rebuilt every frame from their swept boxes (from the position
// to two seconds ahead, widened by the radius), so a neighbour search visits at most 2 x 2 cells. Item ids are 16-bit
// places in the frame's active lists. Built on the main thread, read by every job of the perception phase.
class NeighbourHashGrid {
public:
    NeighbourHashGrid() = default;
    ~NeighbourHashGrid();
    NeighbourHashGrid(const NeighbourHashGrid&) = delete;
    NeighbourHashGrid& operator=(const NeighbourHashGrid&) = delete;

    bool init(int items);
    void gridReset(float cellX, float cellZ);
    void gridInsert(uint16_t id, float minX, float minZ, float maxX, float maxZ);
    int gridCollect(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int capacity, int flags) const;
    int itemCount() const { return m_ItemCount; }
    int itemCapacity() const { return m_ItemCapacity; }

private:
    struct Item {
        uint16_t id;
        uint16_t next;
        int16_t x;
        int16_t z;
    };
    uint32_t bucketOf(int x, int z) const {
        return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) &
               static_cast<uint32_t>(m_BucketCount - 1);
    }
    int cellX(float v) const;
    int cellZ(float v) const;
    void resetBounds();

    float m_InverseCellX = 1.0f;
    float m_InverseCellZ = 1.0f;
    Item* m_Items = nullptr;
    int m_ItemCount = 0;
    int m_ItemCapacity = 0;
    uint16_t* m_Buckets = nullptr;
    int m_BucketCount = 0;
    int m_MinX = 65535, m_MinZ = 65535, m_MaxX = -65535, m_MaxZ = -65535;
};

// The wall segments of the mesh nearest to an agent, kept in ascending order of distance and refreshed only after
// the agent moved a quarter of its range.
struct NearbyWalls {
    static constexpr int kMaxSegments = 8;
    struct Segment {
        float start[3];
        float end[3];
        float distanceSq;
    };
    float centre[3] = {kNavFloatMax, kNavFloatMax, kNavFloatMax};
    Segment segments[kMaxSegments];
    int count = 0;

    void clearWalls();
    void insertWall(float distanceSq, const float* segment);
    void refreshWalls(dtNavRef ref, const float* point, float range, dtNavMeshQuery* query,
                      const dtQueryFilter* filter);
};
