#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/navigation/runtime/NavMeshFormat.h"
#include "engine/navigation/runtime/NavStatus.h"

// The tile mesh: the tiles of one navigation mesh on a grid in xz, linked into one polygon graph.
//
// Tiles arrive as bytes (a tile set from a NavMesh asset, or a tile that carving built) and are read in place. The
// mesh finds tiles by grid cell and by reference, links polygons within a tile, across tile borders and through
// off-mesh connections, and carries the runtime off-mesh links that OffMeshLink components add. Queries
// (dtNavMeshQuery), the crowd and carving work on it.
//
// Threads: changed on the main thread only (loading, carving, runtime links). During the crowd step worker jobs read
// it through their own query objects while the main thread waits; it has no locks.
//
// References: salt | tile index | polygon index, widths fixed by configure. A dropped tile's slot takes a new salt, so
// references into it stop resolving. Polygon indices at or past a tile's polygonCount name runtime links.

struct dtTileDynamicData;

struct dtMeshTile {
    uint32_t salt;
    uint32_t linkFreeList;
    dtTileHeader* header;
    float* vertices;
    dtNavPoly* polygons;
    dtPolyLink* links;
    dtDetailSubMesh* detailSubMeshes;
    float* detailVertices;
    dtDetailTriangle* detailTriangles;
    dtTreeNode* treeNodes;
    dtMeshConnection* connections;
    uint8_t* data;
    int32_t dataSize;
    int32_t flags; // bit 0: the mesh owns data
    dtMeshTile* next;
};

inline constexpr int kNavTileFreeData = 0x01;

// A runtime off-mesh link. The first eight fields have the layout of dtMeshConnection.
struct dtDynamicConnection {
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t reserved;
    uint8_t flags;
    uint8_t side;
    uint32_t owner;
    int32_t firstLink;
    float attachedStart[3];
    float attachedEnd[3];
    uint8_t area;
    int32_t next;
};

struct dtTileDynamicData {
    int32_t polygonCount;
    int32_t* polyHeads;
    int32_t linkPoolFree;
    int32_t linkPoolCapacity;
    dtPolyLink* linkPool;
    int32_t connPoolFree;
    int32_t connPoolCapacity;
    dtDynamicConnection* connPool;
    int32_t active;
};

// Receives the polygons a box search finds: batches of at most 32 polygons of one tile.
class dtQueryCallback {
public:
    virtual ~dtQueryCallback() = default;
    virtual void visitPolygons(const dtMeshTile* tile, const dtNavRef* refs, const dtNavPoly* const* polys,
                               int count) = 0;
};

// Height providers for ground polygons (the NavMesh asset's height-mesh query).
class dtHeightQuery {
public:
    virtual ~dtHeightQuery() = default;
    virtual NavStatus getHeight(const dtMeshTile* tile, const dtNavPoly* poly, const float* position,
                                float* height) const = 0;
};

class dtNavMesh {
public:
    dtNavMesh();
    ~dtNavMesh();
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;

    NavStatus configure(const dtTileMeshParams& params, int tileCapacity);
    // Loads every tile of a set. The set is checked against `size` first; a failing tile stops the set, tiles added
    // before it stay.
    NavStatus loadTileSet(const uint8_t* set, size_t size);
    // Inserts one tile read in place. `data` must be 4-byte aligned and stay alive while the tile is in the mesh; with
    // flags bit 0 the mesh frees it (navFree). Nothing changes when the result is a failure.
    NavStatus insertTile(uint8_t* data, int dataSize, int flags, dtNavRef lastRef, dtNavRef* outRef);
    NavStatus dropTile(dtNavRef ref, uint8_t** outData, int* outDataSize);
    NavStatus reloadTileFromSet(const uint8_t* set, size_t size, int index);

    dtMeshTile* tileSlot(int index) { return &m_Tiles[index]; }
    const dtMeshTile* tileSlot(int index) const { return &m_Tiles[index]; }
    int tileCapacity() const { return m_TileCapacity; }
    int tilesInUse() const { return m_TilesInUse; }
    const dtTileMeshParams& params() const { return m_Params; }

    dtMeshTile* tileAtCell(int x, int y, int layer) const;
    int tilesInCell(int x, int y, dtMeshTile** out, int capacity) const;
    int neighbourTilesInCell(int x, int y, int side, dtMeshTile** out, int capacity) const;
    void cellOfPosition(const float* p, int* x, int* y) const;

    dtNavRef tileRefBase(const dtMeshTile* tile) const;
    dtMeshTile* tileByRef(dtNavRef ref) const;
    NavStatus resolveRef(dtNavRef ref, const dtMeshTile** tile, const dtNavPoly** poly) const;
    void resolveRefUnchecked(dtNavRef ref, const dtMeshTile** tile, const dtNavPoly** poly) const;
    bool refIsValid(dtNavRef ref) const;
    int connectionIndex(dtNavRef ref) const;
    dtNavRef connectionRef(int tileIndex, int connection) const;
    NavStatus connectionEndPoints(dtNavRef prev, dtNavRef ref, float* start, float* end) const;

    NavStatus visitPolys(const float* centre, const float* extents, dtQueryCallback* callback) const;
    void visitPolysInTile(const dtMeshTile* tile, const float* centre, const float* extents,
                          dtQueryCallback* callback) const;
    dtNavRef findNearestPolyInTile(const dtMeshTile* tile, const float* centre, const float* extents,
                                   float* nearest) const;
    void nearestPointInTilePoly(const dtMeshTile* tile, const dtNavPoly* poly, const float* p, float* out) const;

    // Reference fields.
    dtNavRef encodeRef(uint32_t salt, uint32_t tile, uint32_t poly) const {
        return (salt << (m_PolyBits + m_TileBits)) | (tile << m_PolyBits) | poly;
    }
    uint32_t saltOf(dtNavRef ref) const {
        return (ref >> (m_PolyBits + m_TileBits)) & ((uint32_t(1) << m_SaltBits) - 1);
    }
    uint32_t tileIndexOf(dtNavRef ref) const { return (ref >> m_PolyBits) & ((uint32_t(1) << m_TileBits) - 1); }
    uint32_t polyIndexOf(dtNavRef ref) const { return ref & ((uint32_t(1) << m_PolyBits) - 1); }
    uint32_t tileIndex(const dtMeshTile* tile) const { return static_cast<uint32_t>(tile - m_Tiles); }
    uint32_t saltBits() const { return m_SaltBits; }
    uint32_t tileBits() const { return m_TileBits; }
    uint32_t polyBits() const { return m_PolyBits; }
    int32_t revision() const { return m_Revision; }
    void bumpRevision();

    // Runtime off-mesh links (OffMeshLink components) and run-time changes of baked connections.
    dtNavRef addRuntimeLink(const float* start, const float* end, uint32_t owner, bool bidirectional, uint8_t area);
    void removeRuntimeLink(dtNavRef ref);
    dtDynamicConnection* runtimeLink(dtNavRef ref) const;
    bool splitRuntimeRef(dtNavRef ref, int* slot, int* record) const;
    NavStatus runtimeLinkEndPoints(dtNavRef from, const dtDynamicConnection* record, int slot, float* start,
                                   float* end) const;
    const dtPolyLink* firstRuntimeLink(const dtMeshTile* tile, dtNavRef ref) const;
    const dtPolyLink* nextRuntimeLink(const dtMeshTile* tile, const dtPolyLink* link) const;
    bool hasRuntimeLinkTo(dtNavRef poly, dtNavRef runtimeRef) const;
    void resetRuntimeLinks();
    bool staticConnection(dtNavRef ref, dtMeshConnection** connection, const dtNavPoly** poly) const;
    NavStatus setConnectionOwner(dtNavRef ref, uint32_t owner);
    NavStatus connectionOwner(dtNavRef ref, uint32_t* owner) const;
    NavStatus setConnectionActive(dtNavRef ref, int active);
    NavStatus setConnectionCost(dtNavRef ref, float cost);
    const dtTileDynamicData& dynamicData(int slot) const { return m_Dynamic[slot]; }

private:
    uint32_t takeLink(dtMeshTile* tile);
    void linkInterior(dtMeshTile* tile);
    void linkOffMeshStarts(dtMeshTile* tile);
    void linkTileEdges(dtMeshTile* tile, dtMeshTile* target, int side);
    void linkOffMeshLandings(dtMeshTile* tile, dtMeshTile* target, int side);
    void unlinkTileFrom(dtMeshTile* tile, dtMeshTile* target);
    int collectEdgePolys(const dtMeshTile* target, const float* va, const float* vb, int side, dtNavRef* refs,
                         float* ranges, int capacity) const;
    void resetDynamicSlot(int slot, int polygonCount);
    void dropTileRuntimeLinks(int slot);
    void releaseDynamicData();
    int32_t takeDynamicLink(dtTileDynamicData& d);
    int32_t takeDynamicConnection(dtTileDynamicData& d);
    void removeDynamicLinksTo(int slot, int poly, dtNavRef target);

    dtTileDynamicData* m_Dynamic = nullptr;
    dtTileMeshParams m_Params{};
    int32_t m_TileCapacity = 0;
    int32_t m_LookupSize = 0;
    uint32_t m_LookupMask = 0;
    int32_t m_TilesInUse = 0;
    dtMeshTile** m_Lookup = nullptr;
    dtMeshTile* m_FreeTiles = nullptr;
    dtMeshTile* m_Tiles = nullptr;
    uint32_t m_SaltBits = 0;
    uint32_t m_TileBits = 0;
    uint32_t m_PolyBits = 0;
    int32_t m_Revision = 1;
    int32_t m_MinTileX = 2147483647;
    int32_t m_MinTileY = 2147483647;
    int32_t m_MaxTileX = -2147483647 - 1;
    int32_t m_MaxTileY = -2147483647 - 1;
};

// Creation through the navigation allocator; null when memory runs out.
dtNavMesh* createNavMesh();
void destroyNavMesh(dtNavMesh* mesh);

// Inline: every walk along a path or a ray looks polygons up through it.
inline NavStatus dtNavMesh::resolveRef(dtNavRef ref, const dtMeshTile** tile, const dtNavPoly** poly) const {
    if (ref == 0)
        return kNavFailure;
    if (m_Tiles == nullptr)
        return kNavFailure | kNavInvalidParam;
    const uint32_t index = tileIndexOf(ref);
    if (index >= static_cast<uint32_t>(m_TileCapacity))
        return kNavFailure | kNavInvalidParam;
    const dtMeshTile* t = &m_Tiles[index];
    const uint32_t p = polyIndexOf(ref);
    if (t->salt != saltOf(ref) || t->header == nullptr || p >= static_cast<uint32_t>(t->header->polygonCount))
        return kNavFailure | kNavInvalidParam;
    *tile = t;
    *poly = &t->polygons[p];
    return kNavSuccess;
}
