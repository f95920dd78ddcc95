#pragma once

#include <cstdint>

#include "engine/navigation/runtime/NavStatus.h"

class dtNavMesh;
class dtNavMeshQuery;
struct dtQueryFilter;

// The chain of polygons from the one a crowd agent stands on to the one holding its target, with the agent's
// position and the target kept on the mesh. The agent moves freely and the corridor follows by sliding and merging
// the polygons crossed instead of searching again; corners for steering are pulled through its portals. One per crowd
// agent, touched only by the job that owns the agent's slice.
class PolygonCorridor {
public:
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kPartial = 2;

    PolygonCorridor() = default;
    ~PolygonCorridor() { release(); }
    PolygonCorridor(const PolygonCorridor&) = delete;
    PolygonCorridor& operator=(const PolygonCorridor&) = delete;

    bool init(const dtNavMesh* mesh, int capacity);
    void release();

    void resetCorridor(dtNavRef ref, const float* point);
    void assignCorridor(const float* target, const dtNavRef* path, int count, bool partial,
                        const dtNavMeshQuery* query);
    void slideCorridorStart(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void slideCorridorEnd(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void collapseCorridorToEnd();
    NavStatus planCorners(float* points, uint8_t* flags, dtNavRef* refs, int* count, int capacity,
                          const dtNavMeshQuery* query) const;
    void shortcutByRay(const float* next, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool shortcutBySearch(dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool takeLink(dtNavRef link, float* start, float* end, const dtNavMeshQuery* query);
    void validateCorridor(const dtNavRef* cornerRefs, int cornerCount, const dtNavMeshQuery* query,
                          const dtQueryFilter* filter);

    void markStale() { m_RevisionStamp = 0; }
    void markFresh();
    bool isStale() const;
    void setRevisionStamp(uint32_t stamp) { m_RevisionStamp = stamp; }

    const float* position() const { return m_Position; }
    const float* target() const { return m_Target; }
    void setPosition(const float* p);
    const dtNavRef* path() const { return m_Path; }
    dtNavRef* path() { return m_Path; }
    int count() const { return m_Count; }
    int capacity() const { return m_Capacity; }
    dtNavRef firstPoly() const { return m_Count > 0 ? m_Path[0] : 0; }
    dtNavRef lastPoly() const { return m_Count > 0 ? m_Path[m_Count - 1] : 0; }
    bool valid() const { return (m_Flags & kValid) != 0; }
    bool partial() const { return (m_Flags & kPartial) != 0; }
    void setValid(bool v) { m_Flags = v ? (m_Flags | kValid) : (m_Flags & ~kValid); }
    void setPartial(bool p) { m_Flags = p ? (m_Flags | kPartial) : (m_Flags & ~kPartial); }
    uint8_t flags() const { return m_Flags; }

private:
    float m_Position[3] = {0, 0, 0};
    float m_Target[3] = {0, 0, 0};
    const dtNavMesh* m_Mesh = nullptr;
    dtNavRef* m_Path = nullptr;
    int m_Count = 0;
    int m_Capacity = 0;
    uint8_t m_Flags = 0;
    uint32_t m_RevisionStamp = 0;
};

// Splices of a corridor's path with other polygon lists; each returns the new count and never exceeds capacity.
int spliceVisitedFront(dtNavRef* path, int n, int capacity, const dtNavRef* visited, int nv);
int spliceVisitedBack(dtNavRef* path, int n, int capacity, const dtNavRef* visited, int nv);
int spliceShortcut(dtNavRef* path, int n, int capacity, const dtNavRef* list, int nl);
