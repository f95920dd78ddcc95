#pragma once

#include <cstdint>

#include "engine/navigation/runtime/NavStatus.h"

// Queries over one tile mesh: nearest polygons, points and heights on polygons, portals, the sliced A* path search,
// corner paths (a funnel over the portals) and the surface searches (slide, ray casts, neighbourhoods, walls).
//
// A query object owns its search nodes and open heap, so one object serves one thread at a time; the crowd gives
// each worker job its own. Nothing allocates after setup: a full node pool is reported, not grown. The tile mesh
// must not change during a call; the sliced search re-checks its end references on every step because carving may
// replace tiles between steps.

class dtNavMesh;
class dtHeightQuery;
struct dtMeshTile;
struct dtNavPoly;

inline constexpr int kNavCornerStart = 1;
inline constexpr int kNavCornerEnd = 2;
inline constexpr int kNavCornerOffMesh = 4;

struct dtQueryFilter {
    float areaCost[32];
    uint32_t includeMask;

    dtQueryFilter() {
        for (float& c : areaCost)
            c = 1.0f;
        includeMask = 0xFFFFFFFFu;
    }
};

struct SearchNode {
    float position[3];
    float cost;
    float total;
    uint32_t word; // parent index (bits 0-29, 1-based), open (bit 30), closed (bit 31)
    dtNavRef ref;

    static constexpr uint32_t kParentMask = 0x3FFFFFFFu;
    static constexpr uint32_t kOpen = 0x40000000u;
    static constexpr uint32_t kClosed = 0x80000000u;
    uint32_t parent() const { return word & kParentMask; }
    void setParent(uint32_t p) { word = (word & ~kParentMask) | (p & kParentMask); }
    bool isOpen() const { return (word & kOpen) != 0; }
    bool isClosed() const { return (word & kClosed) != 0; }
    bool visited() const { return (word & (kOpen | kClosed)) != 0; }
};

class SearchNodePool {
public:
    SearchNodePool(int capacity, int buckets);
    ~SearchNodePool();
    SearchNodePool(const SearchNodePool&) = delete;
    SearchNodePool& operator=(const SearchNodePool&) = delete;
    bool valid() const { return m_Nodes != nullptr && m_Heads != nullptr && m_Links != nullptr; }

    void clear();
    SearchNode* find(dtNavRef ref) const;
    SearchNode* get(dtNavRef ref);
    uint32_t indexOf(const SearchNode* node) const { return node ? static_cast<uint32_t>(node - m_Nodes) + 1 : 0; }
    SearchNode* atIndex(uint32_t index) const { return index ? &m_Nodes[index - 1] : nullptr; }
    int inUse() const { return m_Count; }

private:
    uint32_t bucketOf(dtNavRef ref) const;
    SearchNode* m_Nodes = nullptr;
    uint16_t* m_Heads = nullptr;
    uint16_t* m_Links = nullptr;
    int m_Capacity;
    int m_Buckets;
    int m_Count = 0;
};

class SearchNodeHeap {
public:
    explicit SearchNodeHeap(int capacity);
    ~SearchNodeHeap();
    SearchNodeHeap(const SearchNodeHeap&) = delete;
    SearchNodeHeap& operator=(const SearchNodeHeap&) = delete;
    bool valid() const { return m_Heap != nullptr; }

    void clear() { m_Size = 0; }
    bool empty() const { return m_Size == 0; }
    void push(SearchNode* node);
    SearchNode* pop();
    void update(SearchNode* node);

private:
    void siftUp(int i, SearchNode* node);
    void siftDown(int i, SearchNode* node);
    SearchNode** m_Heap = nullptr;
    int m_Capacity;
    int m_Size = 0;
};

class dtNavMeshQuery {
public:
    dtNavMeshQuery();
    ~dtNavMeshQuery();
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    NavStatus setup(const dtNavMesh* mesh, int nodeBudget);
    const dtNavMesh* mesh() const { return m_Mesh; }
    void setHeightQuery(const dtHeightQuery* heightQuery) { m_HeightQuery = heightQuery; }
    const dtHeightQuery* heightQuery() const { return m_HeightQuery; }
    bool hasPathSearch() const { return m_NodePool != nullptr; }

    NavStatus findNearestPoly(const float* centre, const float* extents, const dtQueryFilter* filter, dtNavRef* ref,
                              float* point) const;
    NavStatus nearestPointInPoly(dtNavRef ref, const float* position, float* out) const;
    NavStatus nearestPointOnPolyBorder(dtNavRef ref, const float* position, float* out) const;
    NavStatus surfaceHeight(dtNavRef ref, const float* position, float* height) const;
    NavStatus portalBetween(dtNavRef from, dtNavRef to, float* left, float* right, uint8_t* fromType,
                            uint8_t* toType) const;
    int admitsRef(dtNavRef ref, const dtQueryFilter* filter) const;
    float traversalCost(const dtQueryFilter* filter, dtNavRef ref) const;

    NavStatus beginPathSearch(dtNavRef startRef, dtNavRef endRef, const float* startPos, const float* endPos,
                              const dtQueryFilter* filter);
    NavStatus stepPathSearch(int budget, int* done);
    NavStatus collectPath(dtNavRef* path, int* count, int capacity);
    NavStatus collectPathTowards(const dtNavRef* existing, int existingCount, dtNavRef* path, int* count,
                                 int capacity);
    NavStatus buildCorners(const float* startPos, const float* endPos, const dtNavRef* path, int pathCount,
                           float* points, uint8_t* flags, dtNavRef* refs, int* count, int capacity) const;

    // Surface searches on the small pool.
    NavStatus slideAlongSurface(dtNavRef startRef, const float* startPos, const float* target,
                                const dtQueryFilter* filter, float* outPos, dtNavRef* visited, int* visitedCount,
                                int capacity);
    NavStatus castRay(dtNavRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                      float* hitT, float* hitPos, float* hitNormal, dtNavRef* visited, int* visitedCount,
                      int capacity) const;
    NavStatus castRayWithCost(dtNavRef startRef, const float* startPos, const float* endPos,
                              const dtQueryFilter* filter, float* hitT, float* normal, uint32_t* stopFlags,
                              float* cost, float* height) const;
    NavStatus gatherNeighbourhood(dtNavRef startRef, const float* centre, float radius, const dtQueryFilter* filter,
                                  dtNavRef* refs, dtNavRef* parents, int* count, int capacity);
    NavStatus collectWallSegments(dtNavRef ref, const dtQueryFilter* filter, float* segments, dtNavRef* segmentRefs,
                                  int* count, int capacity) const;

    NavStatus searchStatus() const { return m_SearchStatus; }

private:
    // portalBetween with both ends already looked up (a null poly: the reference did not resolve), so that a walk
    // along a path resolves each polygon once.
    NavStatus portalBetweenResolved(dtNavRef from, const dtMeshTile* fromTile, const dtNavPoly* fromPoly, dtNavRef to,
                                    const dtMeshTile* toTile, const dtNavPoly* toPoly, float* left, float* right,
                                    uint8_t* fromType, uint8_t* toType) const;
    void clearSearchState();
    void pointInResolvedPoly(const dtMeshTile* tile, const dtNavPoly* poly, dtNavRef ref, const float* position,
                             float* out) const;
    NavStatus heightInResolvedPoly(const dtMeshTile* tile, const dtNavPoly* poly, const float* position,
                                   float* height) const;
    int admitsResolved(dtNavRef ref, const dtNavPoly* poly, const dtQueryFilter* filter) const;
    NavStatus writePathFrom(SearchNode* last, dtNavRef* path, int* count, int capacity, NavStatus status);
    int polygonVertices(const dtMeshTile* tile, const dtNavPoly* poly, float* out) const;

    const dtNavMesh* m_Mesh = nullptr;
    const dtHeightQuery* m_HeightQuery = nullptr;
    // Sliced-search state; clearSearchState zeroes all of it.
    NavStatus m_SearchStatus = 0;
    SearchNode* m_LastBestNode = nullptr;
    float m_LastBestNodeCost = 0.0f;
    dtNavRef m_StartRef = 0;
    dtNavRef m_EndRef = 0;
    float m_StartPos[3] = {0, 0, 0};
    float m_EndPos[3] = {0, 0, 0};
    const dtQueryFilter* m_Filter = nullptr;

    SearchNodePool* m_SmallPool = nullptr;
    SearchNodePool* m_NodePool = nullptr;
    SearchNodeHeap* m_OpenHeap = nullptr;
};

// Creates a query over `mesh` with `nodeBudget` A* nodes (0: no path search; 1 to 3 are raised to 4). Null on failure.
dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int nodeBudget);
void destroyNavMeshQuery(dtNavMeshQuery* query);
