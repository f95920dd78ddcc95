#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/navigation/runtime/NavStatus.h"

// The stored forms of navigation meshes: a tile set (what a NavMesh asset keeps) and the tiles inside it.
//
// A tile is read in place: after its bytes sit in a 16-byte aligned block, the header is followed directly by eight
// arrays and the tile mesh points into them. Every record below therefore has exactly its stored size and only 4-byte
// members. All values are little-endian; the magics are compared as 32-bit integers, so 'MSET' is stored "TESM" and
// 'DNAV' is stored "VAND".
//
// Tile bytes come from downloaded bundles and from carving, so nothing is read before validateTileData or
// validateTileSet accepted it: counts, array extents, and every vertex, polygon, link, detail and tree index are
// checked against the bytes and against each other.

inline constexpr uint32_t kNavTileSetMagic = 0x4D534554u; // 'MSET'
inline constexpr int32_t kNavTileSetVersion = 1;
inline constexpr uint32_t kNavTileMagic = 0x444E4156u; // 'DNAV'
inline constexpr int32_t kNavTileVersion = 13;

inline constexpr int kNavMaxPolyVertices = 6;
inline constexpr uint16_t kNavBorderEdge = 0x8000;
inline constexpr uint32_t kNavNullLink = 0xFFFFFFFFu;
inline constexpr uint8_t kNavTileFlagHeightMesh = 0x01;
inline constexpr uint8_t kNavPolyTypeGround = 0;
inline constexpr uint8_t kNavPolyTypeConnection = 1;
inline constexpr uint8_t kNavConnectionBidirectional = 0x01;
inline constexpr uint8_t kNavSideNone = 0xFF;

struct dtTileMeshParams {
    float origin[3];
    float tileWidth;
    float tileDepth;
    int32_t maxTiles;
    int32_t maxPolys;
};

struct dtTileSetHeader {
    uint32_t magic;
    int32_t version;
    int32_t tileCount;
    dtTileMeshParams params;
};

struct dtTileSetEntry {
    uint32_t tileRef;
    int32_t dataSize;
};

struct dtTileHeader {
    uint32_t magic;
    int32_t version;
    int32_t tileX;
    int32_t tileY;
    int32_t tileLayer;
    uint32_t userValue;
    int32_t polygonCount;
    int32_t vertexCount;
    int32_t linkCapacity;
    int32_t detailSubMeshCount;
    int32_t detailVertexCount;
    int32_t detailTriangleCount;
    int32_t treeNodeCount;
    int32_t connectionCount;
    int32_t firstConnectionPoly;
    uint8_t flags;
    uint8_t reserved[3];
    float agentHeight;
    float agentRadius;
    float agentClimb;
    float boundsMin[3];
    float boundsMax[3];
    float quantFactor;
};

struct dtNavPoly {
    uint32_t firstLink;
    uint16_t vertices[kNavMaxPolyVertices];
    uint16_t neighbours[kNavMaxPolyVertices];
    uint32_t flags;
    uint8_t vertexCount;
    uint8_t areaAndType;
    uint8_t reserved[2];

    uint8_t area() const { return areaAndType & 0x3F; }
    uint8_t type() const { return areaAndType >> 6; }
    void setArea(uint8_t a) { areaAndType = static_cast<uint8_t>((areaAndType & 0xC0) | (a & 0x3F)); }
    void setType(uint8_t t) { areaAndType = static_cast<uint8_t>((areaAndType & 0x3F) | (t << 6)); }
};

struct dtPolyLink {
    uint32_t target;
    uint32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t rangeMin;
    uint8_t rangeMax;
};

struct dtDetailSubMesh {
    uint32_t vertexBase;
    uint32_t triangleBase;
    uint16_t vertexCount;
    uint16_t triangleCount;
};

struct dtDetailTriangle {
    uint16_t vertices[3];
    uint16_t edgeFlags;
};

struct dtTreeNode {
    uint16_t boundsMin[3];
    uint16_t boundsMax[3];
    int32_t value;
};

struct dtMeshConnection {
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t polygon;
    uint8_t flags;
    uint8_t side;
    uint32_t owner;
};

static_assert(sizeof(dtTileMeshParams) == 28);
static_assert(sizeof(dtTileSetHeader) == 40);
static_assert(sizeof(dtTileSetEntry) == 8);
static_assert(sizeof(dtTileHeader) == 104);
static_assert(sizeof(dtNavPoly) == 36);
static_assert(sizeof(dtPolyLink) == 12);
static_assert(sizeof(dtDetailSubMesh) == 12);
static_assert(sizeof(dtDetailTriangle) == 8);
static_assert(sizeof(dtTreeNode) == 16);
static_assert(sizeof(dtMeshConnection) == 40);

// Byte size the header's counts call for (0 when a count is negative). 64-bit, so no count overflows it.
uint64_t tileDataSizeFor(const dtTileHeader& header);

// Checks one tile's bytes. Magic and version failures answer the wrong-magic and wrong-version statuses; everything
// else that does not hold (negative counts, arrays past dataSize, indices out of range, a polygon count the reference
// width cannot hold, bounds that are not finite) answers invalid parameter. polyBits is the tile mesh's polygon field
// width, or -1 to skip that check.
NavStatus validateTileData(const uint8_t* data, size_t dataSize, int polyBits);

// Checks a tile set's header and that every entry lies within the bytes (tiles themselves are checked on insertion).
NavStatus validateTileSet(const uint8_t* data, size_t size);
