/*
 * Keeps navigation tiles in a fixed array of slots, finds them by hashing their grid cell, and
 * joins their polygons with links drawn from a pool inside each tile's own data block. configure
 * fixes the slot count and how a reference is split into salt, tile and polygon, and has to
 * succeed before insertTile can place anything. insertTile points a slot into the data, registers
 * it in the lookup and then links it inwards and to its neighbours; dropTile reverses this and
 * changes the salt, so references to the removed tile stop matching. Queries turn a world box into
 * cells, tiles and then batches of polygons for a callback, and linking uses the same per-tile
 * query to find where connections touch the ground.
 */
#include "engine/navigation/runtime/dtNavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"

namespace {

// Copies the highest set bit into every lower bit, then adds one: 5 becomes 4, then 7, then 8,
// while 8 becomes 7 and returns to 8. Zero wraps to all ones and back to 0, which configure has to
// allow for.
uint32_t nextPowerOfTwo(uint32_t v) {
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v++;
    return v;
}

// Both 0 and 1 give 0 bits, so a zero from nextPowerOfTwo needs no case of its own; 8 gives 3.
uint32_t log2OfPowerOfTwo(uint32_t v) {
    uint32_t bits = 0;
    while (v > 1) {
        v >>= 1;
        ++bits;
    }
    return bits;
}

// The unsigned casts let negative cell coordinates wrap in a defined way. mask must be a power of
// two minus one. Different cells can share a bucket, so whoever walks the chain still has to
// compare coordinates.
uint32_t cellBucket(int x, int y, uint32_t mask) {
    const uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u + static_cast<uint32_t>(y) * 0xD8163841u;
    return h & mask;
}

// Position of t (0..1) along an edge as a byte; outside values clamp, NaN (a degenerate edge) counts as 0.
uint8_t edgeFractionByte(float t) {
    if (!(t >= 0.0f))
        return 0;
    if (t > 1.0f)
        return 255;
    // Truncates rather than rounds: 0.5 becomes 127, and 255 is reached only at 1.0.
    return static_cast<uint8_t>(t * 255.0f);
}

// Quantised tree coordinate; the clamp keeps the float-to-integer conversion defined for any tile.
int quantiseTreeCoord(float q) {
    // Written as a negated test so that NaN also ends up at 0; a plain q <= 0 would let it through
    // to the cast.
    if (!(q > 0.0f))
        return 0;
    if (q > 65535.0f)
        return 65535;
    return static_cast<int>(q);
}

// The slab view of a border edge: (along, height) of both ends, smaller along first (ties take b as min).
struct EdgeSlab {
    float minU, minY, maxU, maxY;
};

// Sides 0 and 4 face along x, so their edges run along z and are measured on that axis. The other
// sides are measured along x.
EdgeSlab slabOfEdge(const float* a, const float* b, int side) {
    const int u = (side == 0 || side == 4) ? 2 : 0;
    EdgeSlab s;
    if (a[u] < b[u])
        s = {a[u], a[1], b[u], b[1]};
    else
        s = {b[u], b[1], a[u], a[1]};
    return s;
}

float slabHeightAt(const EdgeSlab& s, float u) {
    // An edge with no extent along the axis would divide by zero. Otherwise this interpolates:
    // from (0, 1) to (4, 3), u = 1 gives 1 + 2 * 0.25 = 1.5.
    const float d = s.maxU - s.minU;
    if (d == 0.0f)
        return s.minY;
    return s.minY + (s.maxY - s.minY) * ((u - s.minU) / d);
}

const float* tileVertex(const dtMeshTile* tile, uint16_t index) { return &tile->vertices[index * 3]; }

// Corners of triangle t of a polygon's detail sub-mesh.
void detailTriangleCorners(const dtMeshTile* tile, const dtNavPoly* poly, const dtDetailSubMesh& sub,
                           const dtDetailTriangle& tri, const float* out[3]) {
    // Indices below vertexCount name the polygon's own corners, and higher ones count on into the
    // detail vertices. With 4 corners and vertexBase 10, index 6 is detail vertex 12, whose floats
    // start at 36.
    for (int k = 0; k < 3; ++k) {
        const uint16_t v = tri.vertices[k];
        if (v < poly->vertexCount)
            out[k] = tileVertex(tile, poly->vertices[v]);
        else
            out[k] = &tile->detailVertices[(sub.vertexBase + (v - poly->vertexCount)) * 3];
    }
}

// Keeps the closest polygon across however many batches the tile query delivers. The centre
// pointer is borrowed and must outlive the query; a best reference of 0 means that nothing was
// found.
class NearestInTileQuery final : public dtQueryCallback {
public:
    NearestInTileQuery(const dtNavMesh* mesh, const float* centre) : m_Mesh(mesh), m_Centre(centre) {}
    void visitPolygons(const dtMeshTile* tile, const dtNavRef* refs, const dtNavPoly* const* polys,
                       int count) override {
        for (int i = 0; i < count; ++i) {
            // Starts far away because nearestPointInTilePoly can return without writing a point,
            // and such a polygon must not win.
            float p[3] = {kNavFloatMax, kNavFloatMax, kNavFloatMax};
            m_Mesh->nearestPointInTilePoly(tile, polys[i], m_Centre, p);
            const float d = navVdistSq(p, m_Centre);
            // The strict comparison means that the polygon visited first wins a tie.
            if (d < m_BestDistance) {
                m_BestDistance = d;
                m_BestRef = refs[i];
                navVcopy(m_BestPoint, p);
            }
        }
    }
    const dtNavMesh* m_Mesh;
    const float* m_Centre;
    dtNavRef m_BestRef = 0;
    float m_BestDistance = kNavFloatMax;
    float m_BestPoint[3] = {0, 0, 0};
};

} // namespace

dtNavMesh::dtNavMesh() = default;

dtNavMesh::~dtNavMesh() {
    releaseDynamicData();
    if (m_Tiles != nullptr) {
        // Only blocks flagged as owned by the mesh are freed; the rest belong to whoever inserted
        // them. Slots that hold no tile have flags 0 and are passed over.
        for (int i = 0; i < m_TileCapacity; ++i)
            if (m_Tiles[i].flags & kNavTileFreeData)
                navFree(m_Tiles[i].data);
    }
    navFree(m_Lookup);
    navFree(m_Tiles);
}

// Builds the object in memory from navAlloc, so it has to be released through destroyNavMesh; a
// plain delete would hand the block to the wrong allocator. Returns null when the allocation
// fails.
dtNavMesh* createNavMesh() {
    void* mem = navAlloc(sizeof(dtNavMesh));
    if (mem == nullptr)
        return nullptr;
    return new (mem) dtNavMesh();
}

void destroyNavMesh(dtNavMesh* mesh) {
    if (mesh == nullptr)
        return;
    // The destructor reads the members to free the arrays, so it has to run before the memory
    // holding them is released.
    mesh->~dtNavMesh();
    navFree(mesh);
}

void dtNavMesh::bumpRevision() {
    // The addition is done unsigned because signed overflow is undefined. The count may run
    // through negative values, but a bump never leaves it at 0.
    m_Revision = static_cast<int32_t>(static_cast<uint32_t>(m_Revision) + 1u);
    if (m_Revision == 0)
        m_Revision = 1;
}

// Works once per mesh: a second call is refused as soon as the tile array exists. Nothing is
// stored until the parameters have passed the checks.
NavStatus dtNavMesh::configure(const dtTileMeshParams& params, int tileCapacity) {
    if (m_Tiles != nullptr || tileCapacity < 0 || params.maxTiles < 0 || params.maxPolys < 0)
        return kNavFailure | kNavInvalidParam;
    // Each field gets enough bits for its count rounded up to a power of two. 100 tiles round to
    // 128 and take 7 bits, 4096 polygons take 12, and 13 of the 32 remain for the salt.
    const uint32_t tileBits = log2OfPowerOfTwo(nextPowerOfTwo(static_cast<uint32_t>(params.maxTiles)));
    const uint32_t polyBits = log2OfPowerOfTwo(nextPowerOfTwo(static_cast<uint32_t>(params.maxPolys)));
    // The cap at 31 matters when both counts are tiny: dropTile shifts a 32-bit one by this
    // amount, and a shift by 32 would be undefined.
    const int saltBits = std::min(31, 32 - static_cast<int>(tileBits) - static_cast<int>(polyBits));
    if (saltBits < 10)
        return kNavFailure | kNavInvalidParam;
    // More slots than the tile field can name would give two tiles the same references.
    if (static_cast<uint64_t>(tileCapacity) > (uint64_t{1} << tileBits))
        return kNavFailure | kNavInvalidParam;

    m_Params = params;
    m_TileCapacity = tileCapacity;
    // About one bucket for every four slots, rounded up to a power of two so that a mask can
    // replace a division: 100 slots give 25, then 32. Fewer than 4 slots give 0, which the max
    // turns into a single bucket.
    m_LookupSize = static_cast<int32_t>(std::max<uint32_t>(1, nextPowerOfTwo(static_cast<uint32_t>(tileCapacity / 4))));
    m_LookupMask = static_cast<uint32_t>(m_LookupSize - 1);

    // A capacity of zero still allocates one slot, so no zero-byte block is requested and m_Tiles
    // ends up non-null, which marks the mesh as configured.
    const size_t slots = static_cast<size_t>(std::max(tileCapacity, 1));
    m_Dynamic = static_cast<dtTileDynamicData*>(navAlloc(sizeof(dtTileDynamicData) * slots));
    m_Tiles = static_cast<dtMeshTile*>(navAlloc(sizeof(dtMeshTile) * slots));
    m_Lookup = static_cast<dtMeshTile**>(navAlloc(sizeof(dtMeshTile*) * m_LookupSize));
    // All three arrays exist or none does. Clearing m_Tiles also lets configure be tried again,
    // since the guard at its top tests that pointer.
    if (m_Dynamic == nullptr || m_Tiles == nullptr || m_Lookup == nullptr) {
        navFree(m_Dynamic);
        navFree(m_Tiles);
        navFree(m_Lookup);
        m_Dynamic = nullptr;
        m_Tiles = nullptr;
        m_Lookup = nullptr;
        m_TileCapacity = 0;
        return kNavFailure | kNavOutOfMemory;
    }
    for (int i = 0; i < tileCapacity; ++i) {
        dtTileDynamicData& d = m_Dynamic[i];
        d = dtTileDynamicData{};
        d.linkPoolFree = -1;
        d.connPoolFree = -1;
        d.active = -1;
    }
    // The memory arrives raw. Null headers and zero flags are what mark a slot as empty for the
    // lookups, dropTile and the destructor.
    std::memset(static_cast<void*>(m_Tiles), 0, sizeof(dtMeshTile) * slots);
    std::memset(static_cast<void*>(m_Lookup), 0, sizeof(dtMeshTile*) * m_LookupSize);
    m_FreeTiles = nullptr;
    // Running backwards while pushing at the front leaves slot 0 at the head, so tiles fill the
    // slots in ascending order. Salts start at 1 because 0 would let slot 0, polygon 0 encode as
    // the null reference.
    for (int i = tileCapacity - 1; i >= 0; --i) {
        m_Tiles[i].salt = 1;
        m_Tiles[i].next = m_FreeTiles;
        m_FreeTiles = &m_Tiles[i];
    }
    m_TileBits = tileBits;
    m_PolyBits = polyBits;
    m_SaltBits = static_cast<uint32_t>(saltBits);
    return kNavSuccess;
}

// The set is validated as a whole before anything changes. Loading stops at the first tile that
// fails and returns its status, with the tiles inserted before it still in place.
NavStatus dtNavMesh::loadTileSet(const uint8_t* set, size_t size) {
    const NavStatus checked = validateTileSet(set, size);
    if (navFailed(checked))
        return checked;
    dtTileSetHeader header;
    std::memcpy(&header, set, sizeof(header));
    if (header.tileCount == 0) {
        // An empty set succeeds without configuring the mesh, so the arrays stay null and the
        // lookups find nothing.
        m_TilesInUse = 0;
        return kNavSuccess;
    }
    const NavStatus configured = configure(header.params, header.tileCount);
    if (navFailed(configured))
        return configured;
    size_t offset = sizeof(dtTileSetHeader);
    for (int i = 0; i < header.tileCount; ++i) {
        dtTileSetEntry entry;
        // Entries sit between data blocks of varying size, so each is copied out instead of being
        // read through a cast pointer that might be misaligned.
        std::memcpy(&entry, set + offset, sizeof(entry));
        offset += sizeof(entry);
        const uint8_t* bytes = set + offset;
        offset += static_cast<size_t>(entry.dataSize);
        // The offset has already moved past this entry's data, so skipping an empty one keeps the
        // walk in step.
        if (entry.tileRef == 0 || entry.dataSize == 0)
            continue;
        // Each tile needs a block of its own, because insertion writes links and snapped vertices
        // into it and the mesh frees it later. The caller's set is only read.
        uint8_t* copy = static_cast<uint8_t*>(navAlloc(static_cast<size_t>(entry.dataSize)));
        if (copy == nullptr)
            return kNavFailure | kNavOutOfMemory;
        std::memcpy(copy, bytes, static_cast<size_t>(entry.dataSize));
        // Passing the stored reference puts the tile back in the same slot with the same salt, so
        // references saved along with the set keep their meaning.
        const NavStatus inserted = insertTile(copy, entry.dataSize, kNavTileFreeData, entry.tileRef, nullptr);
        if (navFailed(inserted)) {
            navFree(copy);
            return inserted;
        }
    }
    return kNavSuccess;
}

// Pops the head of the tile's free list without clearing the slot, so the caller must fill in
// every field, next included. Returns kNavNullLink when the pool is used up, and callers then go
// without that link.
uint32_t dtNavMesh::takeLink(dtMeshTile* tile) {
    const uint32_t index = tile->linkFreeList;
    if (index == kNavNullLink)
        return kNavNullLink;
    tile->linkFreeList = tile->links[index].next;
    return index;
}

// The mesh takes over data only on success; after a failure the block is still the caller's. The
// address must be a multiple of 4 because the arrays are used in place rather than copied.
NavStatus dtNavMesh::insertTile(uint8_t* data, int dataSize, int flags, dtNavRef lastRef, dtNavRef* outRef) {
    if (m_Tiles == nullptr || data == nullptr || dataSize < 0 || (reinterpret_cast<uintptr_t>(data) & 3) != 0)
        return kNavFailure | kNavInvalidParam;
    const NavStatus valid = validateTileData(data, static_cast<size_t>(dataSize), static_cast<int>(m_PolyBits));
    if (navFailed(valid))
        return valid;
    dtTileHeader* header = reinterpret_cast<dtTileHeader*>(data);
    // A cell and layer hold at most one tile; the old one has to be dropped before a replacement
    // goes in.
    if (tileAtCell(header->tileX, header->tileY, header->tileLayer) != nullptr)
        return kNavFailure;

    dtMeshTile* tile = nullptr;
    if (lastRef == 0) {
        tile = m_FreeTiles;
        if (tile == nullptr)
            return kNavFailure | kNavOutOfMemory;
    } else {
        // A non-zero lastRef asks for one particular slot. The walk through the free list proves
        // that it is unoccupied, and there is no fallback to another slot.
        const uint32_t index = tileIndexOf(lastRef);
        if (index >= static_cast<uint32_t>(m_TileCapacity))
            return kNavFailure | kNavOutOfMemory;
        tile = &m_Tiles[index];
        bool isFree = false;
        for (dtMeshTile* t = m_FreeTiles; t != nullptr; t = t->next)
            if (t == tile) {
                isFree = true;
                break;
            }
        if (!isFree)
            return kNavFailure | kNavOutOfMemory;
    }
    // The runtime-link heads are the one allocation; made before anything changes so a failure leaves no trace.
    int32_t* heads = nullptr;
    if (header->polygonCount > 0) {
        heads = static_cast<int32_t*>(navAlloc(sizeof(int32_t) * static_cast<size_t>(header->polygonCount)));
        if (heads == nullptr)
            return kNavFailure | kNavOutOfMemory;
    }

    // Unlink the slot from the free list.
    if (m_FreeTiles == tile) {
        m_FreeTiles = tile->next;
    } else {
        // The slot is known to be on the list and is not its head, so the search ends before prev
        // can become null.
        dtMeshTile* prev = m_FreeTiles;
        while (prev->next != tile)
            prev = prev->next;
        prev->next = tile->next;
    }
    if (lastRef != 0) {
        // Takes the salt from the old reference so that it resolves again, and keeps 0 out of use.
        tile->salt = saltOf(lastRef);
        if (tile->salt == 0)
            tile->salt = 1;
    }

    const uint32_t bucket = cellBucket(header->tileX, header->tileY, m_LookupMask);
    // next serves both the free list and the bucket chain, so the slot has to be off the first
    // before it joins the second.
    tile->next = m_Lookup[bucket];
    m_Lookup[bucket] = tile;

    // The arrays lie back to back behind the header in exactly this order, and each start is the
    // previous start plus count times element size. With 10 vertices, polygons begin 120 bytes
    // after the header. A change to the order or an element size has to be matched by whatever
    // writes the data.
    uint8_t* p = data + sizeof(dtTileHeader);
    tile->vertices = reinterpret_cast<float*>(p);
    p += 12 * header->vertexCount;
    tile->polygons = reinterpret_cast<dtNavPoly*>(p);
    p += sizeof(dtNavPoly) * header->polygonCount;
    tile->links = reinterpret_cast<dtPolyLink*>(p);
    p += sizeof(dtPolyLink) * header->linkCapacity;
    tile->detailSubMeshes = reinterpret_cast<dtDetailSubMesh*>(p);
    p += sizeof(dtDetailSubMesh) * header->detailSubMeshCount;
    tile->detailVertices = reinterpret_cast<float*>(p);
    p += 12 * header->detailVertexCount;
    tile->detailTriangles = reinterpret_cast<dtDetailTriangle*>(p);
    p += sizeof(dtDetailTriangle) * header->detailTriangleCount;
    // A null tree pointer tells visitPolysInTile to test the polygons one by one.
    tile->treeNodes = header->treeNodeCount > 0 ? reinterpret_cast<dtTreeNode*>(p) : nullptr;
    p += sizeof(dtTreeNode) * header->treeNodeCount;
    tile->connections = reinterpret_cast<dtMeshConnection*>(p);

    // Threads all link slots into one free list, 0 to 1 to 2 and so on, discarding whatever link
    // chain the data carried.
    tile->linkFreeList = kNavNullLink;
    if (header->linkCapacity > 0) {
        for (int k = 0; k < header->linkCapacity - 1; ++k)
            tile->links[k].next = static_cast<uint32_t>(k + 1);
        tile->links[header->linkCapacity - 1].next = kNavNullLink;
        tile->linkFreeList = 0;
    }
    tile->header = header;
    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;

    // The order matters: linkInterior resets the firstLink of every polygon, so running it after
    // linkOffMeshStarts would lose the connection links. Both need the header, array pointers and
    // salt set above.
    linkInterior(tile);
    linkOffMeshStarts(tile);

    dtMeshTile* others[32];
    int count = tilesInCell(header->tileX, header->tileY, others, 32);
    // The tile is already in the lookup and so finds itself here. For other layers in the same
    // cell, -1 makes border edges on every side candidates. Both directions are linked because
    // each tile stores only its own outgoing links.
    for (int i = 0; i < count; ++i) {
        if (others[i] == tile)
            continue;
        linkTileEdges(tile, others[i], -1);
        linkTileEdges(others[i], tile, -1);
        linkOffMeshLandings(tile, others[i], -1);
        linkOffMeshLandings(others[i], tile, -1);
    }
    for (int side = 0; side < 8; ++side) {
        count = neighbourTilesInCell(header->tileX, header->tileY, side, others, 32);
        for (int i = 0; i < count; ++i) {
            linkTileEdges(tile, others[i], side);
            // Seen from the neighbour, this tile lies on the opposite side, so the return call
            // flips the side as well as the arguments.
            linkTileEdges(others[i], tile, navOppositeSide(side));
            linkOffMeshLandings(tile, others[i], side);
            linkOffMeshLandings(others[i], tile, navOppositeSide(side));
        }
    }
    if (outRef != nullptr)
        *outRef = tileRefBase(tile);

    const int slot = static_cast<int>(tileIndex(tile));
    navFree(m_Dynamic[slot].polyHeads);
    // The head array has one entry for each polygon of this tile, so it must be in place before
    // the slot is reset with the same count.
    m_Dynamic[slot].polyHeads = heads;
    resetDynamicSlot(slot, header->polygonCount);

    ++m_TilesInUse;
    // These bounds only grow, as dropTile does not shrink them. visitPolys uses them merely to
    // limit the cells it walks, so a range that is too wide costs time and not correctness.
    m_MinTileX = std::min(m_MinTileX, header->tileX);
    m_MaxTileX = std::max(m_MaxTileX, header->tileX);
    m_MinTileY = std::min(m_MinTileY, header->tileY);
    m_MaxTileY = std::max(m_MaxTileY, header->tileY);
    return kNavSuccess;
}

// Turns the neighbour indices stored per edge into links between polygons of the same tile, with
// the tile's current salt in each target.
void dtNavMesh::linkInterior(dtMeshTile* tile) {
    const dtNavRef base = tileRefBase(tile);
    for (int p = 0; p < tile->header->polygonCount; ++p) {
        dtNavPoly& poly = tile->polygons[p];
        // Connection polygons are reset too, before being skipped, because linkOffMeshStarts
        // pushes onto their chain next.
        poly.firstLink = kNavNullLink;
        if (poly.type() == kNavPolyTypeConnection)
            continue;
        // Links are pushed at the front, so counting down leaves the chain in ascending edge
        // order.
        for (int k = poly.vertexCount - 1; k >= 0; --k) {
            // Neighbours are stored one-based, so 5 means polygon 4 and 0 means none. Border
            // values with the top bit set turn negative in the signed cast, and the single test
            // below skips both kinds.
            const int16_t nb = static_cast<int16_t>(poly.neighbours[k]);
            if (nb < 1)
                continue;
            const uint32_t index = takeLink(tile);
            if (index == kNavNullLink)
                continue;
            dtPolyLink& link = tile->links[index];
            link.target = base | static_cast<dtNavRef>(nb - 1);
            link.edge = static_cast<uint8_t>(k);
            link.side = kNavSideNone;
            link.rangeMin = link.rangeMax = 0;
            link.next = poly.firstLink;
            poly.firstLink = index;
        }
    }
}

// Ties each connection's start to the ground polygon nearest to it, and its end as well when that
// lies in this tile. Ends in a neighbouring cell are left to linkOffMeshLandings.
void dtNavMesh::linkOffMeshStarts(dtMeshTile* tile) {
    const dtNavRef base = tileRefBase(tile);
    for (int k = 0; k < tile->header->connectionCount; ++k) {
        const dtMeshConnection& con = tile->connections[k];
        dtNavPoly& owner = tile->polygons[con.polygon];
        const float ext[3] = {con.radius, tile->header->agentClimb, con.radius};
        for (int end = 0; end < 2; ++end) {
            if (end == 1 && con.side != kNavSideNone)
                continue;
            const float* point = end == 0 ? con.start : con.end;
            float nearest[3];
            const dtNavRef r = findNearestPolyInTile(tile, point, ext, nearest);
            // The query searches a box, whose corners reach beyond the radius. With radius 1, a
            // point off by 0.9 in both x and z is inside the box, but 1.62 exceeds 1 and it is
            // refused.
            if (r == 0 || navVdist2DSq(nearest, point) > con.radius * con.radius)
                continue;
            // Moves the connection polygon's vertex onto the surface found, so later path points
            // start on the mesh. This writes into the tile's data block.
            navVcopy(&tile->vertices[owner.vertices[end] * 3], nearest);
            const uint32_t index = takeLink(tile);
            if (index == kNavNullLink)
                continue;
            dtPolyLink& link = tile->links[index];
            link.target = r;
            link.edge = static_cast<uint8_t>(end);
            link.side = kNavSideNone;
            link.rangeMin = link.rangeMax = 0;
            link.next = owner.firstLink;
            owner.firstLink = index;
            // The ground polygon at the start gets a link into the connection in every case. The
            // one at the far end gets it only if the connection can be travelled backwards.
            if (end == 1 && !(con.flags & kNavConnectionBidirectional))
                continue;
            const uint32_t back = takeLink(tile);
            if (back == kNavNullLink)
                continue;
            dtNavPoly& landing = tile->polygons[polyIndexOf(r)];
            dtPolyLink& bl = tile->links[back];
            bl.target = base | con.polygon;
            // 0xFF stands for no edge: the connection is entered from inside the landing polygon,
            // not across one of its borders.
            bl.edge = 0xFF;
            bl.side = kNavSideNone;
            bl.rangeMin = bl.rangeMax = 0;
            bl.next = landing.firstLink;
            landing.firstLink = back;
        }
    }
}

// Finds polygons of target whose border edge on the given side touches the edge va to vb, and
// returns how many. Each polygon counts once, at its first matching edge. ranges receives a pair
// per result: the shared stretch in world units along the border.
int dtNavMesh::collectEdgePolys(const dtMeshTile* target, const float* va, const float* vb, int side, dtNavRef* refs,
                                float* ranges, int capacity) const {
    const EdgeSlab a = slabOfEdge(va, vb, side);
    const int across = (side == 0 || side == 4) ? 0 : 2;
    const float climb = target->header->agentClimb;
    const uint16_t wanted = static_cast<uint16_t>(kNavBorderEdge | side);
    const dtNavRef base = tileRefBase(target);
    int n = 0;
    for (int p = 0; p < target->header->polygonCount && n < capacity; ++p) {
        const dtNavPoly& poly = target->polygons[p];
        for (int k = 0; k < poly.vertexCount; ++k) {
            if (poly.neighbours[k] != wanted)
                continue;
            const float* vc = tileVertex(target, poly.vertices[k]);
            const float* vd = tileVertex(target, poly.vertices[(k + 1) % poly.vertexCount]);
            // Both edges must lie on the same border line, to within 0.01.
            if (std::fabs(vc[across] - va[across]) > 0.01f)
                continue;
            const EdgeSlab b = slabOfEdge(vc, vd, side);
            // Trimming 0.01 from each end rejects edges that meet only at a corner: 0..4 against
            // 4..8 gives lo 4.01 and hi 3.99.
            const float lo = std::max(a.minU + 0.01f, b.minU + 0.01f);
            const float hi = std::min(a.maxU - 0.01f, b.maxU - 0.01f);
            if (lo > hi)
                continue;
            // Compares heights at both ends of the shared stretch. Opposite signs mean that the
            // edges cross; otherwise one end must be within twice the climb height. With climb 0.5
            // the squared limit is 1, so a gap of 0.8 passes with 0.64.
            const float dLo = slabHeightAt(b, lo) - slabHeightAt(a, lo);
            const float dHi = slabHeightAt(b, hi) - slabHeightAt(a, hi);
            const float reach = (2.0f * climb) * (2.0f * climb);
            if (!(dLo * dHi < 0.0f || dHi * dHi <= reach || dLo * dLo <= reach))
                continue;
            refs[n] = base | static_cast<dtNavRef>(p);
            // The stored stretch is the full overlap, without the 0.01 trim, so that adjoining
            // ranges leave no gap.
            ranges[n * 2] = std::max(a.minU, b.minU);
            ranges[n * 2 + 1] = std::min(a.maxU, b.maxU);
            ++n;
            break;
        }
    }
    return n;
}

// Adds links from tile to target only; the opposite direction takes a second call with the two
// swapped. A side of -1 accepts border edges on every side.
void dtNavMesh::linkTileEdges(dtMeshTile* tile, dtMeshTile* target, int side) {
    for (int p = 0; p < tile->header->polygonCount; ++p) {
        dtNavPoly& poly = tile->polygons[p];
        for (int k = 0; k < poly.vertexCount; ++k) {
            const uint16_t nb = poly.neighbours[k];
            if (!(nb & kNavBorderEdge))
                continue;
            const int edgeSide = nb & 0xFF;
            if (side != -1 && edgeSide != side)
                continue;
            const float* va = tileVertex(tile, poly.vertices[k]);
            const float* vb = tileVertex(tile, poly.vertices[(k + 1) % poly.vertexCount]);
            dtNavRef refs[4];
            float ranges[8];
            // An edge may face several smaller polygons, and up to four of them get a link each.
            const int found = collectEdgePolys(target, va, vb, navOppositeSide(edgeSide), refs, ranges, 4);
            const int u = (edgeSide == 0 || edgeSide == 4) ? 2 : 0;
            for (int i = 0; i < found; ++i) {
                const uint32_t index = takeLink(tile);
                if (index == kNavNullLink)
                    continue;
                dtPolyLink& link = tile->links[index];
                link.target = refs[i];
                link.edge = static_cast<uint8_t>(k);
                link.side = static_cast<uint8_t>(edgeSide);
                // Converts the shared stretch into fractions along va to vb. An edge may run
                // towards smaller coordinates: from 8 to 0 with overlap 2..4, t0 is 0.75 and t1 is
                // 0.5, so min and max put them in order and the stored range is 127 to 191.
                const float span = vb[u] - va[u];
                const float t0 = (ranges[i * 2] - va[u]) / span;
                const float t1 = (ranges[i * 2 + 1] - va[u]) / span;
                link.rangeMin = edgeFractionByte(std::min(t0, t1));
                link.rangeMax = edgeFractionByte(std::max(t0, t1));
                link.next = poly.firstLink;
                poly.firstLink = index;
            }
        }
    }
}

void dtNavMesh::linkOffMeshLandings(dtMeshTile* tile, dtMeshTile* target, int side) {
    // Connections name the neighbouring cell their end lies in; none names another layer of the same cell, so tiles
    // sharing a cell take no landings from each other.
    if (side < 0 || tile == target)
        return;
    // side points from tile to target, whereas a connection in target records the direction its
    // end lies in, which is from target towards tile. Hence the comparison with the opposite side.
    const int o = navOppositeSide(side);
    const dtNavRef targetBase = tileRefBase(target);
    for (int k = 0; k < target->header->connectionCount; ++k) {
        const dtMeshConnection& con = target->connections[k];
        if (con.side != o)
            continue;
        const float ext[3] = {con.radius, target->header->agentClimb, con.radius};
        float nearest[3];
        const dtNavRef r = findNearestPolyInTile(tile, con.end, ext, nearest);
        if (r == 0 || navVdist2DSq(nearest, con.end) > con.radius * con.radius)
            continue;
        dtNavPoly& owner = target->polygons[con.polygon];
        // The end vertex belongs to the connection's own polygon, so the snapped position goes
        // into target's data and not into the landing tile's.
        navVcopy(&target->vertices[owner.vertices[1] * 3], nearest);
        // The way out and the way back take slots of different tiles: a target with no slot left loses only the
        // way out, and a bidirectional connection still gets its way back from the landing tile.
        const uint32_t index = takeLink(target);
        if (index != kNavNullLink) {
            dtPolyLink& link = target->links[index];
            link.target = r;
            // Edge 1 marks the end of the connection and edge 0 its start; connectionEndPoints
            // relies on this to work out the travel direction.
            link.edge = 1;
            link.side = static_cast<uint8_t>(o);
            link.rangeMin = link.rangeMax = 0;
            link.next = owner.firstLink;
            owner.firstLink = index;
        }
        if (!(con.flags & kNavConnectionBidirectional))
            continue;
        const uint32_t back = takeLink(tile);
        if (back == kNavNullLink)
            continue;
        dtNavPoly& landing = tile->polygons[polyIndexOf(r)];
        dtPolyLink& bl = tile->links[back];
        bl.target = targetBase | con.polygon;
        bl.edge = 0xFF;
        // The side must be a real one, because unlinkTileFrom treats links marked kNavSideNone as
        // internal and would leave this one pointing at a removed tile.
        bl.side = static_cast<uint8_t>(side);
        bl.rangeMin = bl.rangeMax = 0;
        bl.next = landing.firstLink;
        landing.firstLink = back;
    }
}

// Removes tile's links into target and returns their slots to tile's own pool. Only the outgoing
// direction is handled.
void dtNavMesh::unlinkTileFrom(dtMeshTile* tile, dtMeshTile* target) {
    const uint32_t targetIndex = tileIndex(target);
    for (int p = 0; p < tile->header->polygonCount; ++p) {
        dtNavPoly& poly = tile->polygons[p];
        // prevNext points at whichever field leads to the current link, so removing the first link
        // and one in mid-chain take the same path.
        uint32_t* prevNext = &poly.firstLink;
        uint32_t index = poly.firstLink;
        while (index != kNavNullLink) {
            dtPolyLink& link = tile->links[index];
            // Read before the link is released, since release overwrites next with the free list.
            const uint32_t next = link.next;
            if (link.side != kNavSideNone && tileIndexOf(link.target) == targetIndex) {
                *prevNext = next;
                link.next = tile->linkFreeList;
                tile->linkFreeList = index;
            } else {
                prevNext = &link.next;
            }
            index = next;
        }
    }
}

// Refuses a reference whose salt is out of date or whose slot is empty, so dropping the same tile
// twice fails harmlessly. outData returns the block when the caller owns it, and null when the
// mesh has freed it.
NavStatus dtNavMesh::dropTile(dtNavRef ref, uint8_t** outData, int* outDataSize) {
    if (ref == 0 || m_Tiles == nullptr)
        return kNavFailure | kNavInvalidParam;
    const uint32_t index = tileIndexOf(ref);
    if (index >= static_cast<uint32_t>(m_TileCapacity))
        return kNavFailure | kNavInvalidParam;
    dtMeshTile* tile = &m_Tiles[index];
    if (tile->salt != saltOf(ref) || tile->header == nullptr)
        return kNavFailure | kNavInvalidParam;

    // Done first, while the slot's header and arrays are still in place.
    dropTileRuntimeLinks(static_cast<int>(index));

    const int x = tile->header->tileX, y = tile->header->tileY;
    const uint32_t bucket = cellBucket(x, y, m_LookupMask);
    dtMeshTile* prev = nullptr;
    // The slot leaves its bucket before next is reused for the free list further down; otherwise
    // the chain would run on into free slots.
    for (dtMeshTile* t = m_Lookup[bucket]; t != nullptr; prev = t, t = t->next) {
        if (t == tile) {
            if (prev != nullptr)
                prev->next = t->next;
            else
                m_Lookup[bucket] = t->next;
            break;
        }
    }
    // Only links held by other tiles need removing. This tile's own links live in its data block
    // and go with it.
    dtMeshTile* others[32];
    int count = tilesInCell(x, y, others, 32);
    for (int i = 0; i < count; ++i)
        if (others[i] != tile)
            unlinkTileFrom(others[i], tile);
    for (int side = 0; side < 8; ++side) {
        count = neighbourTilesInCell(x, y, side, others, 32);
        for (int i = 0; i < count; ++i)
            unlinkTileFrom(others[i], tile);
    }

    if (tile->flags & kNavTileFreeData) {
        navFree(tile->data);
        if (outData != nullptr)
            *outData = nullptr;
        if (outDataSize != nullptr)
            *outDataSize = 0;
    } else {
        if (outData != nullptr)
            *outData = tile->data;
        if (outDataSize != nullptr)
            *outDataSize = tile->dataSize;
    }
    tile->data = nullptr;
    tile->dataSize = 0;
    tile->flags = 0;
    tile->header = nullptr;
    tile->vertices = nullptr;
    tile->polygons = nullptr;
    tile->links = nullptr;
    tile->detailSubMeshes = nullptr;
    tile->detailVertices = nullptr;
    tile->detailTriangles = nullptr;
    tile->treeNodes = nullptr;
    tile->connections = nullptr;
    tile->linkFreeList = kNavNullLink;

    // Moves to the next salt within its bit width, skipping 0: with 13 bits, 8191 wraps to 0 and
    // becomes 1. References made before the drop then no longer match the slot.
    tile->salt = (tile->salt + 1) & ((uint32_t(1) << m_SaltBits) - 1);
    if (tile->salt == 0)
        tile->salt = 1;
    // Goes to the head of the free list, so the next insertTile without a lastRef reuses this
    // slot.
    tile->next = m_FreeTiles;
    m_FreeTiles = tile;
    --m_TilesInUse;
    return kNavSuccess;
}

// Replaces the tile in slot index with the set's entry of the same index. The old tile goes first,
// so a failure after that point leaves the slot empty.
NavStatus dtNavMesh::reloadTileFromSet(const uint8_t* set, size_t size, int index) {
    const NavStatus checked = validateTileSet(set, size);
    if (navFailed(checked))
        return checked;
    dtTileSetHeader header;
    std::memcpy(&header, set, sizeof(header));
    if (index < 0 || index >= header.tileCount || index >= m_TileCapacity)
        return kNavFailure;
    // The status is ignored on purpose of the flow: an empty slot makes dropTile fail, and loading
    // can still go ahead.
    dropTile(encodeRef(m_Tiles[index].salt, static_cast<uint32_t>(index), 0), nullptr, nullptr);
    size_t offset = sizeof(dtTileSetHeader);
    dtTileSetEntry entry{};
    // Entries vary in length, so the wanted one is reached by stepping over those before it. The
    // loop ends with offset at the start of its data.
    for (int i = 0; i <= index; ++i) {
        std::memcpy(&entry, set + offset, sizeof(entry));
        offset += sizeof(entry);
        if (i < index)
            offset += static_cast<size_t>(entry.dataSize);
    }
    if (entry.tileRef == 0 || entry.dataSize == 0)
        return kNavFailure;
    uint8_t* copy = static_cast<uint8_t*>(navAlloc(static_cast<size_t>(entry.dataSize)));
    if (copy == nullptr)
        return kNavFailure | kNavOutOfMemory;
    std::memcpy(copy, set + offset, static_cast<size_t>(entry.dataSize));
    // With no lastRef the head of the free list is used, which is the slot just emptied if the
    // drop succeeded. It keeps its new salt, so references to the old tile stay invalid.
    const NavStatus inserted = insertTile(copy, entry.dataSize, kNavTileFreeData, 0, nullptr);
    if (navFailed(inserted))
        navFree(copy);
    return inserted;
}

// The bucket can also hold tiles of other cells and other layers, hence the full comparison.
// Before configure there is no lookup and the result is null.
dtMeshTile* dtNavMesh::tileAtCell(int x, int y, int layer) const {
    if (m_Lookup == nullptr)
        return nullptr;
    for (dtMeshTile* t = m_Lookup[cellBucket(x, y, m_LookupMask)]; t != nullptr; t = t->next)
        if (t->header != nullptr && t->header->tileX == x && t->header->tileY == y && t->header->tileLayer == layer)
            return t;
    return nullptr;
}

// Collects the tiles of every layer in the cell, stopping the output at capacity; the return value
// is the number written.
int dtNavMesh::tilesInCell(int x, int y, dtMeshTile** out, int capacity) const {
    if (m_Lookup == nullptr)
        return 0;
    int n = 0;
    for (dtMeshTile* t = m_Lookup[cellBucket(x, y, m_LookupMask)]; t != nullptr; t = t->next) {
        if (t->header != nullptr && t->header->tileX == x && t->header->tileY == y) {
            if (n < capacity)
                out[n++] = t;
        }
    }
    return n;
}

// Sides go round the cell in eighths starting at +x: even ones share an edge and odd ones only a
// corner. Side 3, for instance, is the cell at x - 1, y + 1.
int dtNavMesh::neighbourTilesInCell(int x, int y, int side, dtMeshTile** out, int capacity) const {
    static const int kSideDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kSideDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    if (side < 0 || side > 7)
        return 0;
    return tilesInCell(x + kSideDx[side], y + kSideDy[side], out, capacity);
}

// The cell's y comes from world z, since height is the second coordinate. floor matters left of
// the origin: with width 32, x = -10 gives -0.31 and cell -1, where a plain cast would give 0. NaN
// yields 0, and the clamp keeps the cast within the range of int.
void dtNavMesh::cellOfPosition(const float* p, int* x, int* y) const {
    auto cell = [](float f) {
        if (!(f == f))
            return 0;
        f = std::clamp(f, -16777216.0f, 16777216.0f);
        return static_cast<int>(std::floor(f));
    };
    *x = cell((p[0] - m_Params.origin[0]) / m_Params.tileWidth);
    *y = cell((p[2] - m_Params.origin[2]) / m_Params.tileDepth);
}

// The reference of polygon 0 in this tile. Callers OR a polygon index into it to name the others.
dtNavRef dtNavMesh::tileRefBase(const dtMeshTile* tile) const {
    if (tile == nullptr)
        return 0;
    return encodeRef(tile->salt, tileIndex(tile), 0);
}

dtMeshTile* dtNavMesh::tileByRef(dtNavRef ref) const {
    if (ref == 0 || m_Tiles == nullptr)
        return nullptr;
    const uint32_t index = tileIndexOf(ref);
    if (index >= static_cast<uint32_t>(m_TileCapacity))
        return nullptr;
    dtMeshTile* tile = &m_Tiles[index];
    if (tile->salt != saltOf(ref))
        return nullptr;
    return tile;
}

// Indexes straight into the arrays without checking salt, range or emptiness, so ref must already
// be known to be valid.
void dtNavMesh::resolveRefUnchecked(dtNavRef ref, const dtMeshTile** tile, const dtNavPoly** poly) const {
    const dtMeshTile* t = &m_Tiles[tileIndexOf(ref)];
    *tile = t;
    *poly = &t->polygons[polyIndexOf(ref)];
}

bool dtNavMesh::refIsValid(dtNavRef ref) const {
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    return !navFailed(resolveRef(ref, &tile, &poly));
}

// Connection polygons follow one another from firstConnectionPoly, so with that at 40, polygon 42
// is connection 2. Returns -1 for ground polygons and for references that do not resolve.
int dtNavMesh::connectionIndex(dtNavRef ref) const {
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(resolveRef(ref, &tile, &poly)) || poly->type() == kNavPolyTypeGround)
        return -1;
    const int index = static_cast<int>(polyIndexOf(ref)) - tile->header->firstConnectionPoly;
    if (index < 0 || index >= tile->header->connectionCount)
        return -1;
    return index;
}

// The inverse of connectionIndex. connection must be below the tile's connectionCount for the
// result to name a connection polygon.
dtNavRef dtNavMesh::connectionRef(int tileIndexValue, int connection) const {
    if (tileIndexValue < 0 || tileIndexValue >= m_TileCapacity)
        return 0;
    const dtMeshTile* tile = &m_Tiles[tileIndexValue];
    if (tile->header == nullptr)
        return 0;
    return encodeRef(tile->salt, static_cast<uint32_t>(tileIndexValue),
                     static_cast<uint32_t>(connection + tile->header->firstConnectionPoly));
}

NavStatus dtNavMesh::connectionEndPoints(dtNavRef prev, dtNavRef ref, float* start, float* end) const {
    int slot, record;
    // References to links added at run time name a pool record and not a tile polygon, so they
    // have to be recognised before the normal lookup.
    if (splitRuntimeRef(ref, &slot, &record))
        return runtimeLinkEndPoints(prev, &m_Dynamic[slot].connPool[record], slot, start, end);
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(resolveRef(ref, &tile, &poly)) || poly->type() == kNavPolyTypeGround)
        return kNavFailure;
    // Orders the end points in the direction of travel. The link on edge 0 leads to the polygon at
    // the start; if prev is a different polygon, the connection was entered from its far end and
    // the points swap.
    int first = 0, second = 1;
    for (uint32_t i = poly->firstLink; i != kNavNullLink; i = tile->links[i].next) {
        if (tile->links[i].edge == 0) {
            if (tile->links[i].target != prev) {
                first = 1;
                second = 0;
            }
            break;
        }
    }
    navVcopy(start, tileVertex(tile, poly->vertices[first]));
    navVcopy(end, tileVertex(tile, poly->vertices[second]));
    return kNavSuccess;
}

void dtNavMesh::visitPolysInTile(const dtMeshTile* tile, const float* centre, const float* extents,
                                 dtQueryCallback* callback) const {
    const int kBatch = 32;
    dtNavRef refs[kBatch];
    const dtNavPoly* polys[kBatch];
    int n = 0;
    const dtNavRef base = tileRefBase(tile);
    auto add = [&](int p) {
        // Hands over a full batch before storing the next polygon. The last, partly filled batch
        // is delivered at the end of the method.
        if (n == kBatch) {
            callback->visitPolygons(tile, refs, polys, n);
            n = 0;
        }
        refs[n] = base | static_cast<dtNavRef>(p);
        polys[n] = &tile->polygons[p];
        ++n;
    };
    float qmin[3], qmax[3];
    navVsub(qmin, centre, extents);
    navVadd(qmax, centre, extents);
    const dtTileHeader* h = tile->header;
    if (tile->treeNodes != nullptr) {
        // Clamping a box that misses the tile onto its bounds would report the polygons on the nearest face; a box
        // that does not touch the tile finds nothing, as without a tree.
        for (int k = 0; k < 3; ++k)
            if (qmin[k] > h->boundsMax[k] || qmax[k] < h->boundsMin[k])
                return;
        int bmin[3], bmax[3];
        for (int k = 0; k < 3; ++k) {
            const float lo = std::clamp(qmin[k], h->boundsMin[k], h->boundsMax[k]);
            const float hi = std::clamp(qmax[k], h->boundsMin[k], h->boundsMax[k]);
            // Rounds the low side down to even and the high side up to odd, so the quantised box
            // never gets smaller than the real one. With quantFactor 10, offsets 1.53 to 2.0
            // become 14 to 21.
            bmin[k] = quantiseTreeCoord(h->quantFactor * (lo - h->boundsMin[k])) & 0xFFFE;
            bmax[k] = quantiseTreeCoord(h->quantFactor * (hi - h->boundsMin[k]) + 1.0f) | 1;
        }
        int i = 0;
        // The tree is a flat array in depth-first order. A value of 0 or more is a polygon index;
        // a negative one is the distance past the node's subtree. Missing node 3 with value -5
        // jumps to node 8, while a hit simply steps on to its first child.
        while (i < h->treeNodeCount) {
            const dtTreeNode& node = tile->treeNodes[i];
            const bool overlap = node.boundsMax[0] >= bmin[0] && node.boundsMin[0] <= bmax[0] &&
                                 node.boundsMax[1] >= bmin[1] && node.boundsMin[1] <= bmax[1] &&
                                 node.boundsMax[2] >= bmin[2] && node.boundsMin[2] <= bmax[2];
            if (overlap && node.value >= 0)
                add(node.value);
            if (!overlap && node.value < 0)
                i += -node.value;
            else
                ++i;
        }
    } else {
        for (int p = 0; p < h->polygonCount; ++p) {
            const dtNavPoly& poly = tile->polygons[p];
            if (poly.type() == kNavPolyTypeConnection)
                continue;
            // Without a tree, each ground polygon's box is built from its corners and tested in
            // world units.
            float pmin[3], pmax[3];
            navVcopy(pmin, tileVertex(tile, poly.vertices[0]));
            navVcopy(pmax, pmin);
            for (int k = 1; k < poly.vertexCount; ++k) {
                const float* v = tileVertex(tile, poly.vertices[k]);
                for (int a = 0; a < 3; ++a) {
                    pmin[a] = std::min(pmin[a], v[a]);
                    pmax[a] = std::max(pmax[a], v[a]);
                }
            }
            if (pmin[0] <= qmax[0] && pmax[0] >= qmin[0] && pmin[1] <= qmax[1] && pmax[1] >= qmin[1] &&
                pmin[2] <= qmax[2] && pmax[2] >= qmin[2])
                add(p);
        }
    }
    if (n > 0)
        callback->visitPolygons(tile, refs, polys, n);
}

NavStatus dtNavMesh::visitPolys(const float* centre, const float* extents, dtQueryCallback* callback) const {
    // True only while no tile has ever been inserted, as the bounds are not reset by dropTile.
    if (m_TilesInUse <= 0 && m_MinTileX > m_MaxTileX)
        return kNavSuccess;
    float lo[3], hi[3];
    navVsub(lo, centre, extents);
    navVadd(hi, centre, extents);
    int minX, minY, maxX, maxY;
    cellOfPosition(lo, &minX, &minY);
    cellOfPosition(hi, &maxX, &maxY);
    // Clamping to the cells that have held tiles keeps a huge query box from walking endless empty
    // cells.
    minX = std::max(minX, m_MinTileX);
    minY = std::max(minY, m_MinTileY);
    maxX = std::min(maxX, m_MaxTileX);
    maxY = std::min(maxY, m_MaxTileY);
    if (minY > maxY)
        return kNavSuccess;
    dtMeshTile* tiles[32];
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const int n = tilesInCell(x, y, tiles, 32);
            for (int i = 0; i < n; ++i)
                visitPolysInTile(tiles[i], centre, extents, callback);
        }
    }
    return kNavSuccess;
}

// Nearest is by 3D distance among the polygons the box touches. If there are none, the result is 0
// and nearest receives the origin, so callers must test the reference before using the point.
dtNavRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* centre, const float* extents,
                                          float* nearest) const {
    NearestInTileQuery query(this, centre);
    visitPolysInTile(tile, centre, extents, &query);
    if (nearest != nullptr)
        navVcopy(nearest, query.m_BestPoint);
    return query.m_BestRef;
}

// Measures against one of two surfaces: the polygon's own corners when the tile has the height
// mesh flag, or else its detail triangles.
void dtNavMesh::nearestPointInTilePoly(const dtMeshTile* tile, const dtNavPoly* poly, const float* p,
                                       float* out) const {
    float best = kNavFloatMax;
    float candidate[3];
    if (tile->header->flags & kNavTileFlagHeightMesh) {
        navVset(out, kNavFloatMax, kNavFloatMax, kNavFloatMax);
        const float* v0 = tileVertex(tile, poly->vertices[0]);
        // Splits the polygon into a fan around corner 0: a quad gives corners 0, 1, 2 and 0, 2, 3.
        // With only two corners there is no triangle, and out keeps the far-off value set above.
        for (int k = 1; k + 1 < poly->vertexCount; ++k) {
            closestPointOnTriangle(candidate, p, v0, tileVertex(tile, poly->vertices[k]),
                                   tileVertex(tile, poly->vertices[k + 1]));
            const float d = navVdistSq(candidate, p);
            if (d < best) {
                best = d;
                navVcopy(out, candidate);
            }
        }
        return;
    }
    // out is left untouched here, so callers must give it a starting value, as NearestInTileQuery
    // does.
    if (poly->type() != kNavPolyTypeGround)
        return;
    // Detail sub-meshes run parallel to the polygon array, so poly must point into this tile's own
    // polygons for the subtraction to give its index.
    const int polyIndex = static_cast<int>(poly - tile->polygons);
    const dtDetailSubMesh& sub = tile->detailSubMeshes[polyIndex];
    for (int t = 0; t < sub.triangleCount; ++t) {
        const float* corners[3];
        detailTriangleCorners(tile, poly, sub, tile->detailTriangles[sub.triangleBase + t], corners);
        closestPointOnTriangle(candidate, p, corners[0], corners[1], corners[2]);
        const float d = navVdistSq(candidate, p);
        if (d < best) {
            best = d;
            navVcopy(out, candidate);
        }
    }
}
