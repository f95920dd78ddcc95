/*
 * Files boxes on the x-z plane under the grid cells they cover and gathers the ids found in a
 * queried box, then keeps a short sorted list of walls around a point. A frame runs gridReset,
 * then gridInsert per box, then gridCollect. Items live in one array and are chained by 16-bit
 * index from hashed buckets, with 0xFFFF ending a chain. The occupied bounds grow with the inserts
 * and clip later queries. The wall half is independent of the grid: refreshWalls pulls segments
 * from the mesh query and feeds them to insertWall.
 */
#include "engine/navigation/crowd/NeighbourHashGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"
#include "engine/navigation/runtime/dtNavMesh.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"

namespace {
// Cell coordinates are stored in 16 bits; the clamp keeps far-away agents in the outermost cells instead of wrapping.
int gridCell(float v) {
    // NaN is the one value unequal to itself. It would pass through the clamp, and converting it
    // to int is undefined, so it goes to cell 0.
    if (!(v == v))
        return 0;
    // Floor rather than truncation keeps cells equally wide across zero: -0.25 goes to cell -1,
    // not to cell 0.
    return static_cast<int>(std::floor(std::clamp(v, -32767.0f, 32767.0f)));
}
} // namespace

NeighbourHashGrid::~NeighbourHashGrid() {
    navFree(m_Items);
    navFree(m_Buckets);
}

// The bounds start inside out, so the first insert sets all four, and a query on an empty grid
// ends up with x0 > x1 and returns 0 without touching a bucket.
void NeighbourHashGrid::resetBounds() {
    m_MinX = m_MinZ = 65535;
    m_MaxX = m_MaxZ = -65535;
}

bool NeighbourHashGrid::init(int items) {
    // At most 65535 items means the highest index is 65534, which leaves 0xFFFF free as the
    // end-of-chain mark.
    items = std::clamp(items, 1, 65535);
    // Rounds up to a power of two, because bucketOf masks with the bucket count minus one. For 100
    // items, 99 smears to 127 and becomes 128; for 1 item the result is 1.
    uint32_t buckets = static_cast<uint32_t>(items) - 1;
    buckets |= buckets >> 1;
    buckets |= buckets >> 2;
    buckets |= buckets >> 4;
    buckets |= buckets >> 8;
    buckets |= buckets >> 16;
    ++buckets;
    void* b = navRealloc(m_Buckets, sizeof(uint16_t) * buckets);
    if (b == nullptr)
        return false;
    m_Buckets = static_cast<uint16_t*>(b);
    void* it = navRealloc(m_Items, sizeof(Item) * static_cast<size_t>(items));
    if (it == nullptr)
        return false;
    m_Items = static_cast<Item*>(it);
    m_BucketCount = static_cast<int>(buckets);
    m_ItemCapacity = items;
    std::fill(m_Buckets, m_Buckets + m_BucketCount, uint16_t(0xFFFF));
    m_ItemCount = 0;
    resetBounds();
    m_InverseCellX = m_InverseCellZ = 1.0f;
    return true;
}

void NeighbourHashGrid::gridReset(float cellX, float cellZ) {
    std::fill(m_Buckets, m_Buckets + m_BucketCount, uint16_t(0xFFFF));
    m_ItemCount = 0;
    resetBounds();
    // Stores the inverse so that lookups multiply: a cell of 4 gives 0.25, and v = 10 lands in
    // cell 2. A size that is zero, negative or NaN falls back to 1.
    m_InverseCellX = cellX > 0.0f ? 1.0f / cellX : 1.0f;
    m_InverseCellZ = cellZ > 0.0f ? 1.0f / cellZ : 1.0f;
}

int NeighbourHashGrid::cellX(float v) const { return gridCell(v * m_InverseCellX); }
int NeighbourHashGrid::cellZ(float v) const { return gridCell(v * m_InverseCellZ); }

// Adds one item per covered cell, so a box spanning 2 x 2 cells uses four items. With cells of
// size 2, x from 1 to 3 covers cells 0 and 1. Once the array is full, the remaining cells of the
// box are dropped.
void NeighbourHashGrid::gridInsert(uint16_t id, float minX, float minZ, float maxX, float maxZ) {
    const int x0 = cellX(minX), z0 = cellZ(minZ), x1 = cellX(maxX), z1 = cellZ(maxZ);
    m_MinX = std::min(m_MinX, x0);
    m_MinZ = std::min(m_MinZ, z0);
    m_MaxX = std::max(m_MaxX, x1);
    m_MaxZ = std::max(m_MaxZ, z1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            if (m_ItemCount >= m_ItemCapacity)
                return;
            const uint16_t index = static_cast<uint16_t>(m_ItemCount++);
            Item& item = m_Items[index];
            item.id = id;
            // The clamp in gridCell makes this narrowing lossless.
            item.x = static_cast<int16_t>(x);
            item.z = static_cast<int16_t>(z);
            const uint32_t bucket = bucketOf(x, z);
            // Pushes onto the head of the chain, so a bucket yields its newest item first.
            item.next = m_Buckets[bucket];
            m_Buckets[bucket] = index;
        }
}

// Writes ids to the caller's array and returns how many. Bit 1 of flags walks x backwards and bit
// 2 walks z backwards, which decides whose ids are kept when capacity runs out.
int NeighbourHashGrid::gridCollect(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int capacity,
                                   int flags) const {
    int x0 = std::max(cellX(minX), m_MinX), z0 = std::max(cellZ(minZ), m_MinZ);
    int x1 = std::min(cellX(maxX), m_MaxX), z1 = std::min(cellZ(maxZ), m_MaxZ);
    int n = 0;
    // A single cell needs no duplicate search, as one insert puts an id into a cell only once.
    if (x0 == x1 && z0 == z1) {
        for (uint16_t i = m_Buckets[bucketOf(x0, z0)]; i != 0xFFFF && n < capacity; i = m_Items[i].next)
            if (m_Items[i].x == x0 && m_Items[i].z == z0)
                ids[n++] = m_Items[i].id;
        return n;
    }
    if (x0 > x1 || z0 > z1)
        return 0;
    const int zStep = (flags & 2) ? -1 : 1, xStep = (flags & 1) ? -1 : 1;
    const int zFirst = (flags & 2) ? z1 : z0, zLast = (flags & 2) ? z0 : z1;
    const int xFirst = (flags & 1) ? x1 : x0, xLast = (flags & 1) ? x0 : x1;
    // The loops end on equality with the last cell because the step may be negative; the emptiness
    // test above guarantees that the last cell is reached.
    for (int z = zFirst;; z += zStep) {
        for (int x = xFirst;; x += xStep) {
            // A box spanning several cells appears in each of them. Only ids from earlier cells
            // are searched, since the current cell holds an inserted box once.
            const int before = n;
            for (uint16_t i = m_Buckets[bucketOf(x, z)]; i != 0xFFFF; i = m_Items[i].next) {
                // Different cells can share a bucket, so the stored coordinates must be compared
                // too.
                if (m_Items[i].x != x || m_Items[i].z != z)
                    continue;
                if (std::find(ids, ids + before, m_Items[i].id) != ids + before)
                    continue;
                ids[n++] = m_Items[i].id;
                if (n >= capacity)
                    return n;
            }
            if (x == xLast)
                break;
        }
        if (z == zLast)
            break;
    }
    return n;
}

void NearbyWalls::clearWalls() {
    navVset(centre, kNavFloatMax, kNavFloatMax, kNavFloatMax);
    count = 0;
}

// Keeps the list sorted and bounded. The segment is six floats, start then end. A full list
// rejects a wall no nearer than its last entry; otherwise that last entry falls off.
void NearbyWalls::insertWall(float distanceSq, const float* segment) {
    int at;
    if (count == 0) {
        at = 0;
    } else if (distanceSq >= segments[count - 1].distanceSq) {
        if (count >= kMaxSegments)
            return;
        at = count;
    } else {
        at = 0;
        while (at < count && segments[at].distanceSq < distanceSq)
            ++at;
        // With 8 entries and at = 2, five entries move up and the old last one is overwritten;
        // with 3 entries and at = 1, two move and none is lost.
        const int moved = std::min(count, kMaxSegments - 1) - at;
        for (int k = at + moved; k > at; --k)
            segments[k] = segments[k - 1];
    }
    navVcopy(segments[at].start, segment);
    navVcopy(segments[at].end, segment + 3);
    segments[at].distanceSq = distanceSq;
    count = std::min(count + 1, kMaxSegments);
}

void NearbyWalls::refreshWalls(dtNavRef ref, const float* point, float range, dtNavMeshQuery* query,
                               const dtQueryFilter* filter) {
    if (ref == 0) {
        clearWalls();
        return;
    }
    // Records where the list was gathered, so a caller can measure how far the agent has moved
    // since.
    navVcopy(centre, point);
    dtNavRef polys[16];
    int n = 0;
    query->gatherNeighbourhood(ref, point, range, filter, polys, nullptr, &n, 16);
    count = 0;
    const float rangeSq = range * range;
    for (int i = 0; i < n; ++i) {
        float segs[18 * 6];
        dtNavRef refs[18];
        int ns = 0;
        query->collectWallSegments(polys[i], filter, segs, refs, &ns, 18);
        for (int k = 0; k < ns; ++k) {
            // An edge without a neighbour is a wall, and so is one whose neighbour shares no flag
            // with the filter's include mask.
            bool wall = refs[k] == 0;
            if (!wall) {
                const dtMeshTile* tile;
                const dtNavPoly* poly;
                query->mesh()->resolveRefUnchecked(refs[k], &tile, &poly);
                wall = (poly->flags & filter->includeMask) == 0;
            }
            if (!wall)
                continue;
            float t;
            const float d = segmentDistanceSq(point, &segs[k * 6], &segs[k * 6 + 3], t);
            if (d <= rangeSq)
                insertWall(d, &segs[k * 6]);
        }
    }
}
