/*
 * Answers spatial questions on a tile mesh: which polygon lies nearest a point, how high its
 * surface is, which polygons join two places, and which corners a walker turns at. The path search
 * runs in slices: beginPathSearch seeds the node pool and open heap, stepPathSearch expands nodes
 * as often as its budget allows, and collectPath or collectPathTowards turns the parent chain into
 * a reference list and ends the search. The slices share the m_Search*, m_LastBest* and pool
 * state, so one query object holds one search at a time. buildCorners needs no search state; it
 * pulls a path of references tight through the same portal code the search uses. References that
 * resolveRef refuses are tried as runtime off-mesh links.
 */
#include "engine/navigation/runtime/dtNavMeshQuery.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"
#include "engine/navigation/runtime/dtNavMesh.h"

namespace {

constexpr NavStatus kQueryInvalid = kNavFailure | kNavInvalidParam;
// One 255th, which turns the byte ranges of a border link into fractions of an edge.
constexpr float kInv255 = 0.003921569f;

// Copies the highest set bit of v - 1 into every lower bit, then adds one: 25 becomes 24 (11000),
// then 31 (11111), then 32. A power of two comes back unchanged, and 0 wraps round to 0.
uint32_t roundUpPowerOfTwo(uint32_t v) {
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v++;
    return v;
}

// Hands out raw memory for a T without running its constructor. The caller has to construct the
// object in place before storing the pointer where deleteOnNav can reach it, since that runs the
// destructor.
template <class T> T* newOnNav() {
    void* mem = navAlloc(sizeof(T));
    return mem ? static_cast<T*>(mem) : nullptr;
}

// Counterpart of newOnNav plus placement new: the destructor has to run by hand because the memory
// came from navAlloc, not from operator new.
template <class T> void deleteOnNav(T* object) {
    if (object == nullptr)
        return;
    object->~T();
    navFree(object);
}

const float* polyVertex(const dtMeshTile* tile, const dtNavPoly* poly, int k) {
    return &tile->vertices[poly->vertices[k] * 3];
}

} // namespace

// ---- node pool and heap ----

SearchNodePool::SearchNodePool(int capacity, int buckets) : m_Capacity(capacity), m_Buckets(buckets) {
    // Three parallel arrays form a chained hash table: m_Heads holds the first node index of each
    // bucket, m_Links the next index in the same chain, and 0xFFFF ends a chain. Indices have 16
    // bits, so the capacity must stay below 65536; setup caps it at 65534. A constructor returns
    // no status, so setup asks valid() afterwards.
    m_Nodes = static_cast<SearchNode*>(navAlloc(sizeof(SearchNode) * static_cast<size_t>(capacity)));
    m_Heads = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * static_cast<size_t>(buckets)));
    m_Links = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * static_cast<size_t>(capacity)));
    if (valid()) {
        std::fill(m_Heads, m_Heads + buckets, uint16_t(0xFFFF));
        std::fill(m_Links, m_Links + capacity, uint16_t(0xFFFF));
    }
}

SearchNodePool::~SearchNodePool() {
    navFree(m_Nodes);
    navFree(m_Heads);
    navFree(m_Links);
}

// Mixes all bits of the reference before masking, because neighbouring polygons differ in the low
// bits alone. The mask works as a modulo just for a power-of-two bucket count, which is why setup
// rounds the count up.
uint32_t SearchNodePool::bucketOf(dtNavRef ref) const {
    uint32_t a = ref;
    a += ~(a << 15);
    a ^= (a >> 10);
    a += (a << 3);
    a ^= (a >> 6);
    a += ~(a << 11);
    a ^= (a >> 16);
    return a & static_cast<uint32_t>(m_Buckets - 1);
}

// Resetting the heads is enough to forget every node. Old links and node contents stay behind but
// cannot be reached, and get overwrites them when it hands the slot out again. Node pointers taken
// before this call must not be used after it.
void SearchNodePool::clear() {
    std::fill(m_Heads, m_Heads + m_Buckets, uint16_t(0xFFFF));
    m_Count = 0;
}

// Looks a node up without creating one, so null means that the search never touched this polygon.
SearchNode* SearchNodePool::find(dtNavRef ref) const {
    for (uint16_t i = m_Heads[bucketOf(ref)]; i != 0xFFFF; i = m_Links[i])
        if (m_Nodes[i].ref == ref)
            return &m_Nodes[i];
    return nullptr;
}

// Returns the node of ref, creating it on first use, and null once the pool is full. A new node
// has word 0, which the search reads as not yet visited and without a parent. Nodes never move, so
// pointers to them hold until clear.
SearchNode* SearchNodePool::get(dtNavRef ref) {
    const uint32_t bucket = bucketOf(ref);
    for (uint16_t i = m_Heads[bucket]; i != 0xFFFF; i = m_Links[i])
        if (m_Nodes[i].ref == ref)
            return &m_Nodes[i];
    if (m_Count >= m_Capacity)
        return nullptr;
    const uint16_t index = static_cast<uint16_t>(m_Count++);
    SearchNode& node = m_Nodes[index];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.word = 0;
    node.ref = ref;
    // The new node becomes the head of its chain. Its link must take the old head before the head
    // is overwritten, or the rest of the chain would be lost.
    m_Links[index] = m_Heads[bucket];
    m_Heads[bucket] = index;
    return &node;
}

// A binary min-heap of node pointers ordered by total; the children of slot i sit at 2i + 1 and 2i
// + 2. The extra slot matches push, which still accepts a node when the size equals the capacity.
SearchNodeHeap::SearchNodeHeap(int capacity) : m_Capacity(capacity) {
    m_Heap = static_cast<SearchNode**>(navAlloc(sizeof(SearchNode*) * static_cast<size_t>(capacity + 1)));
}

SearchNodeHeap::~SearchNodeHeap() { navFree(m_Heap); }

// Moves the hole at i towards the root while the parent has a larger total, and writes the node
// once at the end. Equal totals do not swap.
void SearchNodeHeap::siftUp(int i, SearchNode* node) {
    int parent = (i - 1) / 2;
    while (i > 0 && m_Heap[parent]->total > node->total) {
        m_Heap[i] = m_Heap[parent];
        i = parent;
        parent = (i - 1) / 2;
    }
    m_Heap[i] = node;
}

// Pulls the smaller child up into the hole until the hole reaches a leaf, without comparing
// against the node on the way. The node may then be too small for that leaf, so siftUp carries it
// back to its place.
void SearchNodeHeap::siftDown(int i, SearchNode* node) {
    int child = i * 2 + 1;
    while (child < m_Size) {
        if (child + 1 < m_Size && m_Heap[child]->total > m_Heap[child + 1]->total)
            ++child;
        m_Heap[i] = m_Heap[child];
        i = child;
        child = i * 2 + 1;
    }
    siftUp(i, node);
}

void SearchNodeHeap::push(SearchNode* node) {
    if (m_Size > m_Capacity)
        return;
    ++m_Size;
    siftUp(m_Size - 1, node);
}

// The heap must not be empty. The last entry is taken out of its slot and sifted in from the root,
// which closes the gap at the end of the array.
SearchNode* SearchNodeHeap::pop() {
    SearchNode* result = m_Heap[0];
    --m_Size;
    siftDown(0, m_Heap[m_Size]);
    return result;
}

// Restores the order after a node's total went down; it sifts upwards only, so a raised total
// would leave the heap out of order. The node is found by a linear scan, and one that is not in
// the heap is ignored.
void SearchNodeHeap::update(SearchNode* node) {
    for (int i = 0; i < m_Size; ++i)
        if (m_Heap[i] == node) {
            siftUp(i, node);
            return;
        }
}

// ---- creation ----

dtNavMeshQuery::dtNavMeshQuery() = default;

dtNavMeshQuery::~dtNavMeshQuery() {
    deleteOnNav(m_SmallPool);
    deleteOnNav(m_NodePool);
    deleteOnNav(m_OpenHeap);
}

// Can be called again to change the mesh or the budget: the small pool is kept, the node pool and
// the heap are rebuilt. A budget of 0 leaves both out, which still allows point, height and corner
// queries, while beginPathSearch then refuses to start.
NavStatus dtNavMeshQuery::setup(const dtNavMesh* mesh, int nodeBudget) {
    if (mesh == nullptr || nodeBudget < 0 || nodeBudget > 65534)
        return kQueryInvalid;
    // Budgets of 1 to 3 would give no buckets; the smallest working pool is 4 nodes.
    if (nodeBudget > 0 && nodeBudget < 4)
        nodeBudget = 4;
    m_Mesh = mesh;
    if (m_SmallPool == nullptr) {
        if (SearchNodePool* p = newOnNav<SearchNodePool>()) {
            new (p) SearchNodePool(64, 32);
            m_SmallPool = p;
        }
        if (m_SmallPool == nullptr || !m_SmallPool->valid())
            return kNavFailure | kNavOutOfMemory;
    }
    deleteOnNav(m_NodePool);
    deleteOnNav(m_OpenHeap);
    // Cleared before the new allocations, so that an early return on lack of memory leaves no
    // pointer to freed objects for the destructor to free again.
    m_NodePool = nullptr;
    m_OpenHeap = nullptr;
    if (nodeBudget != 0) {
        // About four nodes share a bucket when the pool is full: a budget of 100 gives 25, rounded
        // up to 32 buckets.
        const int buckets = static_cast<int>(roundUpPowerOfTwo(static_cast<uint32_t>(nodeBudget / 4)));
        if (SearchNodePool* p = newOnNav<SearchNodePool>()) {
            new (p) SearchNodePool(nodeBudget, buckets);
            m_NodePool = p;
        }
        if (m_NodePool == nullptr || !m_NodePool->valid())
            return kNavFailure | kNavOutOfMemory;
        if (SearchNodeHeap* h = newOnNav<SearchNodeHeap>()) {
            new (h) SearchNodeHeap(nodeBudget);
            m_OpenHeap = h;
        }
        if (m_OpenHeap == nullptr || !m_OpenHeap->valid())
            return kNavFailure | kNavOutOfMemory;
    }
    return kNavSuccess;
}

dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int nodeBudget) {
    void* mem = navAlloc(sizeof(dtNavMeshQuery));
    if (mem == nullptr)
        return nullptr;
    dtNavMeshQuery* query = new (mem) dtNavMeshQuery();
    // A query whose setup failed is destroyed together with whatever it had allocated, so a
    // non-null result is ready for use.
    if (!navSucceeded(query->setup(mesh, nodeBudget))) {
        destroyNavMeshQuery(query);
        return nullptr;
    }
    return query;
}

void destroyNavMeshQuery(dtNavMeshQuery* query) { deleteOnNav(query); }

// Status 0 stands for no search at all; collectPath and collectPathTowards reject it. The node
// pool is left as it is, since beginPathSearch clears it before use.
void dtNavMeshQuery::clearSearchState() {
    m_SearchStatus = 0;
    m_LastBestNode = nullptr;
    m_LastBestNodeCost = 0.0f;
    m_StartRef = m_EndRef = 0;
    navVset(m_StartPos, 0, 0, 0);
    navVset(m_EndPos, 0, 0, 0);
    m_Filter = nullptr;
}

// ---- filters ----

int dtNavMeshQuery::admitsResolved(dtNavRef ref, const dtNavPoly* poly, const dtQueryFilter* filter) const {
    if (poly != nullptr)
        return (poly->flags & filter->includeMask) != 0 ? 1 : 0;
    // The area is checked against 32 before the shift, because shifting a 32-bit value by 32 or
    // more is undefined. A link whose firstLink is -1 has nothing attached and is refused.
    if (const dtDynamicConnection* link = m_Mesh->runtimeLink(ref))
        return (link->area < 32 && (filter->includeMask & (uint32_t(1) << link->area)) != 0 && link->firstLink != -1)
                   ? 1
                   : 0;
    return 0;
}

// Same rules as admitsResolved, starting from the bare reference. A reference that is neither a
// runtime link nor a resolvable polygon is refused.
int dtNavMeshQuery::admitsRef(dtNavRef ref, const dtQueryFilter* filter) const {
    if (const dtDynamicConnection* link = m_Mesh->runtimeLink(ref))
        return (link->area < 32 && (filter->includeMask & (uint32_t(1) << link->area)) != 0 && link->firstLink != -1)
                   ? 1
                   : 0;
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &poly)))
        return 0;
    return (poly->flags & filter->includeMask) != 0 ? 1 : 0;
}

// Gives the cost per unit of length, which stepPathSearch multiplies by the distance walked. An
// override of 0 or more on a connection replaces the area cost; a negative one means there is
// none. Unknown references get kNavFloatMax.
float dtNavMeshQuery::traversalCost(const dtQueryFilter* filter, dtNavRef ref) const {
    // Areas past the cost table (6-bit areas of 32 and above) cannot be priced; they cost as much as a wall.
    auto areaCost = [filter](uint8_t area) { return area < 32 ? filter->areaCost[area] : kNavFloatMax; };
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (!navFailed(m_Mesh->resolveRef(ref, &tile, &poly))) {
        if (poly->type() == kNavPolyTypeConnection) {
            // Connection polygons are numbered in one run from firstConnectionPoly, in the order
            // of the connections array: with a first index of 40, polygon 42 uses connections[2].
            const int index = static_cast<int>(m_Mesh->polyIndexOf(ref)) - tile->header->firstConnectionPoly;
            if (index >= 0 && index < tile->header->connectionCount && tile->connections[index].costOverride >= 0.0f)
                return tile->connections[index].costOverride;
        }
        return areaCost(poly->area());
    }
    if (const dtDynamicConnection* link = m_Mesh->runtimeLink(ref)) {
        if (link->costOverride >= 0.0f)
            return link->costOverride;
        return areaCost(link->area);
    }
    return kNavFloatMax;
}

// ---- points on polygons ----

int dtNavMeshQuery::polygonVertices(const dtMeshTile* tile, const dtNavPoly* poly, float* out) const {
    for (int k = 0; k < poly->vertexCount; ++k)
        navVcopy(&out[k * 3], polyVertex(tile, poly, k));
    return poly->vertexCount;
}

// Tries the sources in order: the line between the ends for a connection, then the height provider
// if one is set, then the detail triangles. Failure means that no surface was found at this
// position, and height is then not written by the code here.
NavStatus dtNavMeshQuery::heightInResolvedPoly(const dtMeshTile* tile, const dtNavPoly* poly, const float* position,
                                               float* height) const {
    if (poly->type() == kNavPolyTypeConnection) {
        const float* v0 = polyVertex(tile, poly, 0);
        const float* v1 = polyVertex(tile, poly, 1);
        if (height != nullptr) {
            // Weights the two end heights by distance: with ends at heights 1 and 3 and distances
            // 1 and 3, the result is 1 + 2 * 1 / 4 = 1.5. The sum is 0 only when both ends lie on
            // the position, and the division is then skipped.
            const float d0 = navVdist(position, v0), d1 = navVdist(position, v1);
            const float sum = d0 + d1;
            *height = sum > 0.0f ? v0[1] + (v1[1] - v0[1]) * d0 / sum : v0[1];
        }
        return kNavSuccess;
    }
    if (m_HeightQuery != nullptr)
        return m_HeightQuery->getHeight(tile, poly, position, height);
    // A tile with this flag gets its heights from the provider, so without one the detail
    // triangles are not consulted.
    if (tile->header->flags & kNavTileFlagHeightMesh)
        return kNavFailure;
    const int index = static_cast<int>(poly - tile->polygons);
    const dtDetailSubMesh& sub = tile->detailSubMeshes[index];
    if (sub.triangleCount == 0)
        return kQueryInvalid;
    for (int t = 0; t < sub.triangleCount; ++t) {
        const dtDetailTriangle& tri = tile->detailTriangles[sub.triangleBase + t];
        const float* c[3];
        for (int k = 0; k < 3; ++k) {
            // Triangle indices below vertexCount name the polygon's own corners, and the rest
            // count on into the submesh's extra vertices. In a polygon of 4 corners, index 6 is
            // detail vertex vertexBase + 2.
            const uint16_t v = tri.vertices[k];
            c[k] = v < poly->vertexCount ? polyVertex(tile, poly, v)
                                         : &tile->detailVertices[(sub.vertexBase + (v - poly->vertexCount)) * 3];
        }
        float h;
        if (heightOnTriangle(position, c[0], c[1], c[2], h)) {
            if (height != nullptr)
                *height = h;
            return kNavSuccess;
        }
    }
    return kQueryInvalid;
}

NavStatus dtNavMeshQuery::surfaceHeight(dtNavRef ref, const float* position, float* height) const {
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &poly)))
        return kQueryInvalid;
    // The height provider is given a real place to write even when the caller wants just the
    // status. The connection branch handles null itself.
    if (poly->type() != kNavPolyTypeConnection && height == nullptr) {
        float ignored;
        return heightInResolvedPoly(tile, poly, position, &ignored);
    }
    return heightInResolvedPoly(tile, poly, position, height);
}

// Finds the point in xz first and then its height. A connection has no area, so the nearer of its
// two ends is the answer, and the second end wins a tie.
void dtNavMeshQuery::pointInResolvedPoly(const dtMeshTile* tile, const dtNavPoly* poly, dtNavRef ref,
                                         const float* position, float* out) const {
    (void)ref;
    if (poly->type() == kNavPolyTypeConnection) {
        const float* v0 = polyVertex(tile, poly, 0);
        const float* v1 = polyVertex(tile, poly, 1);
        navVcopy(out, navVdistSq(position, v0) < navVdistSq(position, v1) ? v0 : v1);
        return;
    }
    float verts[kNavMaxPolyVertices * 3], dist[kNavMaxPolyVertices], ts[kNavMaxPolyVertices];
    const int n = polygonVertices(tile, poly, verts);
    if (polygonEdgeDistances(position, verts, n, dist, ts)) {
        navVcopy(out, position);
    } else {
        // Outside the polygon the answer lies on the closest edge; ts holds how far along each
        // edge its nearest point is. The modulo lets the last edge run back to corner 0.
        int best = 0;
        for (int k = 1; k < n; ++k)
            if (dist[k] < dist[best])
                best = k;
        navVlerp(out, &verts[best * 3], &verts[((best + 1) % n) * 3], ts[best]);
    }
    float h;
    if (navSucceeded(heightInResolvedPoly(tile, poly, out, &h))) {
        out[1] = h;
        return;
    }
    // Fallback for height-mesh tiles when the lookup failed: the flat polygon is split into a fan
    // around corner 0, so five corners give (0,1,2), (0,2,3) and (0,3,4). If no triangle covers
    // the point either, out keeps the height it already has.
    if (tile->header->flags & kNavTileFlagHeightMesh) {
        for (int k = 2; k < n; ++k) {
            if (heightOnTriangle(out, &verts[0], &verts[(k - 1) * 3], &verts[k * 3], h)) {
                out[1] = h;
                return;
            }
        }
    }
}

// On failure out is not written.
NavStatus dtNavMeshQuery::nearestPointInPoly(dtNavRef ref, const float* position, float* out) const {
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &poly)))
        return kQueryInvalid;
    pointInResolvedPoly(tile, poly, ref, position, out);
    return kNavSuccess;
}

// A position inside the polygon comes back unchanged; one outside moves to the nearest edge. No
// surface height is looked up, so y is either the caller's own or interpolated between two
// corners.
NavStatus dtNavMeshQuery::nearestPointOnPolyBorder(dtNavRef ref, const float* position, float* out) const {
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &poly)))
        return kQueryInvalid;
    float verts[kNavMaxPolyVertices * 3], dist[kNavMaxPolyVertices], ts[kNavMaxPolyVertices];
    const int n = polygonVertices(tile, poly, verts);
    if (polygonEdgeDistances(position, verts, n, dist, ts)) {
        navVcopy(out, position);
    } else {
        int best = 0;
        for (int k = 1; k < n; ++k)
            if (dist[k] < dist[best])
                best = k;
        navVlerp(out, &verts[best * 3], &verts[((best + 1) % n) * 3], ts[best]);
    }
    return kNavSuccess;
}

// ---- nearest polygon ----

namespace {
// Keeps the closest admitted polygon over all batches of one box search. Distances are squared and
// measured in 3D from the surface point, so floors above each other are told apart; on a tie the
// first one found stays.
class NearestPolyQuery final : public dtQueryCallback {
public:
    NearestPolyQuery(const dtNavMeshQuery* query, const dtQueryFilter* filter, const float* centre)
        : m_Query(query), m_Filter(filter), m_Centre(centre) {}
    void visitPolygons(const dtMeshTile*, const dtNavRef* refs, const dtNavPoly* const* polys, int count) override {
        for (int i = 0; i < count; ++i) {
            if ((polys[i]->flags & m_Filter->includeMask) == 0)
                continue;
            float p[3];
            m_Query->nearestPointInPoly(refs[i], m_Centre, p);
            const float d = navVdistSq(p, m_Centre);
            if (d < m_BestDistance) {
                m_BestDistance = d;
                m_BestRef = refs[i];
                navVcopy(m_BestPoint, p);
            }
        }
    }
    const dtNavMeshQuery* m_Query;
    const dtQueryFilter* m_Filter;
    const float* m_Centre;
    dtNavRef m_BestRef = 0;
    float m_BestDistance = kNavFloatMax;
    float m_BestPoint[3] = {0, 0, 0};
};
} // namespace

// Finding nothing is not reported as a failure of its own: ref is then 0 and point is the origin,
// so callers have to test ref. The filter is read for each candidate and must not be null.
NavStatus dtNavMeshQuery::findNearestPoly(const float* centre, const float* extents, const dtQueryFilter* filter,
                                          dtNavRef* ref, float* point) const {
    NearestPolyQuery query(this, filter, centre);
    const NavStatus status = m_Mesh->visitPolys(centre, extents, &query);
    if (ref != nullptr)
        *ref = query.m_BestRef;
    if (point != nullptr)
        navVcopy(point, query.m_BestPoint);
    return status;
}

// ---- portals ----

NavStatus dtNavMeshQuery::portalBetween(dtNavRef from, dtNavRef to, float* left, float* right, uint8_t* fromType,
                                        uint8_t* toType) const {
    const dtMeshTile* fromTile = nullptr;
    const dtNavPoly* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtNavPoly* toPoly = nullptr;
    if (navFailed(m_Mesh->resolveRef(from, &fromTile, &fromPoly)))
        fromPoly = nullptr;
    if (navFailed(m_Mesh->resolveRef(to, &toTile, &toPoly)))
        toPoly = nullptr;
    return portalBetweenResolved(from, fromTile, fromPoly, to, toTile, toPoly, left, right, fromType, toType);
}

// Gives the segment through which a walker passes from one polygon to the next. left and right are
// the ends of the shared edge between ground polygons, and the same point when a connection is
// involved. The polygons must be linked in the direction from to; otherwise the call fails.
NavStatus dtNavMeshQuery::portalBetweenResolved(dtNavRef from, const dtMeshTile* fromTile, const dtNavPoly* fromPoly,
                                                dtNavRef to, const dtMeshTile* toTile, const dtNavPoly* toPoly,
                                                float* left, float* right, uint8_t* fromType, uint8_t* toType) const {
    const bool fromResolved = fromPoly != nullptr;
    const bool toResolved = toPoly != nullptr;
    if (!fromResolved)
        fromTile = m_Mesh->tileByRef(from);
    if (!toResolved)
        toTile = m_Mesh->tileByRef(to);
    const uint8_t ft = fromResolved ? fromPoly->type() : kNavPolyTypeConnection;
    const uint8_t tt = toResolved ? toPoly->type() : kNavPolyTypeConnection;
    if (fromType != nullptr)
        *fromType = ft;
    if (toType != nullptr)
        *toType = tt;

    if (fromResolved && toResolved) {
        const dtPolyLink* link = nullptr;
        for (uint32_t i = fromPoly->firstLink; i != kNavNullLink; i = fromTile->links[i].next)
            if (fromTile->links[i].target == to) {
                link = &fromTile->links[i];
                break;
            }
        if (link == nullptr)
            return kQueryInvalid;
        if (ft == kNavPolyTypeGround && tt == kNavPolyTypeGround) {
            const int e = link->edge % fromPoly->vertexCount;
            const float* a = polyVertex(fromTile, fromPoly, e);
            const float* b = polyVertex(fromTile, fromPoly, (e + 1) % fromPoly->vertexCount);
            // Links inside a tile and fully overlapping borders use the whole edge. A neighbour
            // across a tile border may cover just a part: a range of 51 to 204 gives the stretch
            // from 0.2 to 0.8. The clamp stops rounding from carrying 255 past the end.
            if (link->side == kNavSideNone || (link->rangeMin == 0 && link->rangeMax == 255)) {
                navVcopy(left, a);
                navVcopy(right, b);
            } else {
                navVlerp(left, a, b, std::max(link->rangeMin * kInv255, 0.0f));
                navVlerp(right, a, b, std::min(link->rangeMax * kInv255, 1.0f));
            }
            return kNavSuccess;
        }
        if (ft == kNavPolyTypeGround) {
            // The link from the ground polygon does not say which end of the connection it
            // touches. The connection's own link back does: its edge, 0 or 1, is the index of the
            // end vertex.
            const dtPolyLink* back = nullptr;
            for (uint32_t i = toPoly->firstLink; i != kNavNullLink; i = toTile->links[i].next)
                if (toTile->links[i].target == from) {
                    back = &toTile->links[i];
                    break;
                }
            if (back == nullptr || back->edge > 1)
                return kQueryInvalid;
            navVcopy(left, polyVertex(toTile, toPoly, back->edge));
            navVcopy(right, left);
            return kNavSuccess;
        }
        if (link->edge > 1)
            return kQueryInvalid;
        navVcopy(left, polyVertex(fromTile, fromPoly, link->edge));
        navVcopy(right, left);
        return kNavSuccess;
    }

    if (fromTile == nullptr)
        return kNavFailure;
    const dtPolyLink* found = nullptr;
    for (const dtPolyLink* l = m_Mesh->firstRuntimeLink(fromTile, from); l != nullptr;
         l = m_Mesh->nextRuntimeLink(fromTile, l))
        if (l->target == to) {
            found = l;
            break;
        }
    if (found == nullptr)
        return kNavFailure;
    // One of the two references is the runtime link, and its record holds both end points. The
    // edge of the link that was found tells which end is used.
    const dtDynamicConnection* record = m_Mesh->runtimeLink(from);
    if (record == nullptr)
        record = m_Mesh->runtimeLink(to);
    if (record == nullptr)
        return kNavFailure;
    navVcopy(left, found->edge == 0 ? record->start : record->end);
    navVcopy(right, left);
    return kNavSuccess;
}

// ---- sliced path search ----

NavStatus dtNavMeshQuery::beginPathSearch(dtNavRef startRef, dtNavRef endRef, const float* startPos,
                                          const float* endPos, const dtQueryFilter* filter) {
    clearSearchState();
    // Set before the checks, so that after a rejected start the later step and collect calls fail
    // as well.
    m_SearchStatus = kNavFailure;
    m_StartRef = startRef;
    m_EndRef = endRef;
    navVcopy(m_StartPos, startPos);
    navVcopy(m_EndPos, endPos);
    m_Filter = filter;
    if (startRef == 0 || endRef == 0 || !m_Mesh->refIsValid(startRef) || !m_Mesh->refIsValid(endRef) ||
        m_NodePool == nullptr || filter == nullptr)
        return kQueryInvalid;
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    m_Mesh->resolveRef(startRef, &tile, &poly);
    // The goal is not tested here. If the filter refuses it, expand skips it and the search ends
    // with a partial path.
    if ((poly->flags & filter->includeMask) == 0)
        return kNavFailure;
    if (startRef == endRef) {
        m_SearchStatus = kNavSuccess;
        return kNavSuccess;
    }
    m_NodePool->clear();
    m_OpenHeap->clear();
    float nearest[3];
    nearestPointInPoly(startRef, endPos, nearest);
    // The estimate stays just below the straight distance: 10 units count as 9.99. It also becomes
    // the mark that another polygon has to beat to count as closer to the goal.
    const float h = 0.999f * navVdist(endPos, nearest);
    SearchNode* start = m_NodePool->get(startRef);
    navVcopy(start->position, startPos);
    start->cost = 0.0f;
    start->total = h;
    start->word = SearchNode::kOpen;
    start->ref = startRef;
    m_OpenHeap->push(start);
    m_LastBestNode = start;
    m_LastBestNodeCost = h;
    m_SearchStatus = kNavInProgress;
    return kNavInProgress;
}

// Runs up to budget expansions of an A* search and can be called until the status is no longer in
// progress. done receives the number of expansions made by this call; it is not written when the
// call returns before the loop.
NavStatus dtNavMeshQuery::stepPathSearch(int budget, int* done) {
    if (!navInProgress(m_SearchStatus))
        return m_SearchStatus;
    // Tiles can be dropped or replaced between slices, which makes old references stop resolving.
    // The popped node and its parent are checked again below for the same reason.
    if (!m_Mesh->refIsValid(m_StartRef) || !m_Mesh->refIsValid(m_EndRef)) {
        m_SearchStatus = kNavFailure;
        return kNavFailure;
    }
    int iterations = 0;
    auto finish = [&](NavStatus s) {
        if (done != nullptr)
            *done = iterations;
        return s;
    };
    while (iterations < budget && !m_OpenHeap->empty()) {
        SearchNode* best = m_OpenHeap->pop();
        best->word = (best->word & ~SearchNode::kOpen) | SearchNode::kClosed;
        ++iterations;
        // The goal counts as reached when it is popped, not when it is first seen, because a
        // cheaper way in may still be waiting in the heap. The detail bits gathered so far are
        // carried into the result.
        if (best->ref == m_EndRef) {
            m_LastBestNode = best;
            m_SearchStatus = kNavSuccess | (m_SearchStatus & kNavDetailMask);
            return finish(m_SearchStatus);
        }
        const dtMeshTile* bestTile = nullptr;
        const dtNavPoly* bestPoly = nullptr;
        if (navFailed(m_Mesh->resolveRef(best->ref, &bestTile, &bestPoly))) {
            bestPoly = nullptr;
            bestTile = m_Mesh->tileByRef(best->ref);
        }
        if (bestTile == nullptr) {
            m_SearchStatus = kNavFailure;
            return finish(kNavFailure);
        }
        SearchNode* parentNode = m_NodePool->atIndex(best->parent());
        const dtNavRef parentRef = parentNode ? parentNode->ref : 0;
        if (parentRef != 0) {
            const dtMeshTile* pt;
            const dtNavPoly* pp;
            if (m_Mesh->tileByRef(parentRef) == nullptr ||
                (m_Mesh->runtimeLink(parentRef) == nullptr && navFailed(m_Mesh->resolveRef(parentRef, &pt, &pp)))) {
                m_SearchStatus = kNavFailure;
                return finish(kNavFailure);
            }
        }
        const float bestCostPerUnit = traversalCost(m_Filter, best->ref);
        auto expand = [&](dtNavRef n) {
            // The parent is skipped because stepping straight back cannot shorten the path.
            if (n == 0 || n == parentRef || admitsRef(n, m_Filter) != 1)
                return;
            SearchNode* node = m_NodePool->get(n);
            // A full pool does not stop the search. New polygons are dropped, the status remembers
            // it, and the nodes that already exist can still be improved.
            if (node == nullptr) {
                m_SearchStatus |= kNavOutOfNodes;
                return;
            }
            // A node's position is chosen on the first visit and kept, even if a cheaper way in
            // through another portal turns up later.
            if (!node->visited()) {
                float left[3], right[3];
                if (navFailed(portalBetween(best->ref, n, left, right, nullptr, nullptr)))
                    return;
                float seg[3];
                navVsub(seg, right, left);
                const float len2 = navVlenSq(seg);
                // Portals shorter than 0.01 units, such as the single point of a connection, use
                // that point; this also avoids a division by nearly zero.
                if (len2 <= 1e-4f) {
                    navVcopy(node->position, left);
                } else {
                    float rel[3];
                    navVsub(rel, best->position, left);
                    // Takes the point of the portal closest to the current position, but keeps 5%
                    // away from either end. On a portal from x = 0 to x = 10 with the walker at x
                    // = 12, t is cut from 1.2 to 0.95 and the node sits at 9.5.
                    const float t = std::clamp(navVdot(rel, seg) / len2, 0.05f, 0.95f);
                    navVmad(node->position, left, seg, t);
                }
            }
            // The stretch between the two positions crosses the current polygon, so it is priced
            // with that polygon's cost and not with the neighbour's.
            float cost = best->cost + navVdist(node->position, best->position) * bestCostPerUnit;
            float heuristic;
            // The last leg, from the portal to the goal position, is added here, so the total is
            // the full cost and nothing is left to estimate.
            if (n == m_EndRef) {
                cost += navVdist(m_EndPos, node->position) * traversalCost(m_Filter, m_EndRef);
                heuristic = 0.0f;
            } else if (const dtDynamicConnection* record = m_Mesh->runtimeLink(n)) {
                heuristic = std::min(navVdist(m_EndPos, record->start), navVdist(m_EndPos, record->end));
            } else {
                float nearest[3];
                if (navFailed(nearestPointInPoly(n, m_EndPos, nearest)))
                    heuristic = 0.0f;
                else
                    heuristic = 0.999f * navVdist(m_EndPos, nearest);
            }
            // Remembers the node estimated closest to the goal, from which collectPath builds a
            // partial path if the goal is never reached.
            if (heuristic < m_LastBestNodeCost) {
                m_LastBestNodeCost = heuristic;
                m_LastBestNode = node;
            }
            const float total = cost + heuristic;
            // A node that was seen before is taken up again just for a strictly lower total, which
            // also ends loops between polygons.
            if (node->isOpen() && total >= node->total)
                return;
            if (node->isClosed() && total >= node->total)
                return;
            // Read before the flags change, since it decides between moving an entry that is
            // already in the heap and adding a new one. A closed node that got cheaper is pushed
            // again.
            const bool wasOpen = node->isOpen();
            node->setParent(m_NodePool->indexOf(best));
            node->cost = cost;
            node->total = total;
            node->ref = n;
            node->word &= ~SearchNode::kClosed;
            if (wasOpen) {
                // The total has gone down at this point, which is the one direction update can
                // handle.
                m_OpenHeap->update(node);
            } else {
                node->word |= SearchNode::kOpen;
                m_OpenHeap->push(node);
            }
        };
        // Runtime links are kept in lists of their own beside the tile's links. A node that is
        // itself a runtime link has no polygon, so this list is all it has.
        for (const dtPolyLink* l = m_Mesh->firstRuntimeLink(bestTile, best->ref); l != nullptr;
             l = m_Mesh->nextRuntimeLink(bestTile, l))
            expand(l->target);
        if (bestPoly != nullptr)
            for (uint32_t i = bestPoly->firstLink; i != kNavNullLink; i = bestTile->links[i].next)
                expand(bestTile->links[i].target);
    }
    // With nothing left to expand the search is complete, even if the goal was never reached;
    // collectPath then marks the result as partial.
    if (m_OpenHeap->empty())
        m_SearchStatus = kNavSuccess | (m_SearchStatus & kNavDetailMask);
    return finish(m_SearchStatus);
}

// last must not be null. Reversing the chain overwrites the parent indices, so the search cannot
// go on afterwards and both callers clear its state.
NavStatus dtNavMeshQuery::writePathFrom(SearchNode* last, dtNavRef* path, int* count, int capacity,
                                        NavStatus status) {
    // Reverse the parent chain so it can be walked from the start.
    SearchNode* prev = nullptr;
    SearchNode* node = last;
    do {
        SearchNode* next = m_NodePool->atIndex(node->parent());
        node->setParent(m_NodePool->indexOf(prev));
        prev = node;
        node = next;
    } while (node != nullptr);
    int n = 0;
    node = prev;
    while (node != nullptr) {
        if (n >= capacity) {
            status |= kNavBufferTooSmall;
            break;
        }
        path[n++] = node->ref;
        // Reports a buffer that is full, even if the path ends exactly there: three polygons in a
        // buffer of three also set the flag. Since the walk begins at the start, a cut path keeps
        // its first part.
        if (n >= capacity) {
            status |= kNavBufferTooSmall;
            break;
        }
        node = m_NodePool->atIndex(node->parent());
    }
    *count = n;
    return status;
}

// May be called while the search is still in progress and then gives the path to the best node so
// far. The search state is cleared, so a second call fails.
NavStatus dtNavMeshQuery::collectPath(dtNavRef* path, int* count, int capacity) {
    *count = 0;
    if (navFailed(m_SearchStatus) || m_SearchStatus == 0) {
        clearSearchState();
        return kNavFailure;
    }
    NavStatus status = m_SearchStatus;
    if (m_StartRef == m_EndRef) {
        // The path is the start polygon alone; it fills a buffer of one without being cut short.
        int n = 0;
        if (capacity > 0)
            path[n++] = m_StartRef;
        else
            status |= kNavBufferTooSmall;
        *count = n;
    } else {
        // The best node is the goal only if the search got there; otherwise the path leads to the
        // closest polygon found.
        if (m_LastBestNode->ref != m_EndRef)
            status |= kNavPartialResult;
        status = writePathFrom(m_LastBestNode, path, count, capacity, status);
    }
    clearSearchState();
    return kNavSuccess | (status & kNavDetailMask);
}

// Like collectPath, but ends at the polygon furthest along an existing path that the search has
// touched, which lets a caller join the new path to the old one.
NavStatus dtNavMeshQuery::collectPathTowards(const dtNavRef* existing, int existingCount, dtNavRef* path, int* count,
                                             int capacity) {
    *count = 0;
    if (existingCount <= 0)
        return kNavFailure;
    if (navFailed(m_SearchStatus) || m_SearchStatus == 0) {
        clearSearchState();
        return kNavFailure;
    }
    NavStatus status = m_SearchStatus;
    if (m_StartRef == m_EndRef) {
        // The path is the start polygon alone; it fills a buffer of one without being cut short.
        int n = 0;
        if (capacity > 0)
            path[n++] = m_StartRef;
        else
            status |= kNavBufferTooSmall;
        *count = n;
    } else {
        SearchNode* node = nullptr;
        // Goes backwards so that the furthest match wins: with an existing path A, B, C, D and
        // nodes for A, B and C, the path ends at C.
        for (int i = existingCount - 1; i >= 0 && node == nullptr; --i)
            node = m_NodePool->find(existing[i]);
        if (node == nullptr)
            return kNavFailure;
        status = writePathFrom(node, path, count, capacity, status);
    }
    clearSearchState();
    return kNavSuccess | (status & kNavDetailMask);
}

// ---- corners ----

NavStatus dtNavMeshQuery::buildCorners(const float* startPos, const float* endPos, const dtNavRef* path,
                                       int pathCount, float* points, uint8_t* flags, dtNavRef* refs, int* count,
                                       int capacity) const {
    *count = 0;
    if (pathCount <= 0 || path == nullptr || path[0] == 0 || capacity <= 0)
        return kQueryInvalid;
    int n = 0;
    // Does not check the capacity, so each use has to come after a test that room is left.
    auto append = [&](const float* p, uint8_t flag, dtNavRef ref) {
        navVcopy(&points[n * 3], p);
        if (flags != nullptr)
            flags[n] = flag;
        if (refs != nullptr)
            refs[n] = ref;
        ++n;
    };
    append(startPos, kNavCornerStart, path[0]);
    if (n >= capacity) {
        // Only the end step can follow on one polygon: a start that is the goal gives way to the goal. On a longer
        // path a corner would have to be written past the buffer, so the start alone is the answer.
        if (pathCount == 1 && navVequal(startPos, endPos)) {
            n = 0;
            append(endPos, kNavCornerEnd, 0);
        }
        *count = n;
        return kNavSuccess | kNavBufferTooSmall;
    }
    if (pathCount >= 2) {
        float apex[3], left[3], right[3];
        navVcopy(apex, startPos);
        navVcopy(left, startPos);
        navVcopy(right, startPos);
        dtNavRef leftRef = path[0], rightRef = path[0];
        uint8_t leftType = 0, rightType = 0;
        int leftIndex = 0, rightIndex = 0;
        // Degenerate portals could make the funnel restart at the same corner forever; a bound ends it.
        long guard = (static_cast<long>(pathCount) + 1) * (static_cast<long>(capacity) + 2) + 16;
        // The polygon at resolvedIndex, looked up once for the portal before it and the one after it.
        int resolvedIndex = -1;
        const dtMeshTile* fromTile = nullptr;
        const dtNavPoly* fromPoly = nullptr;
        auto resolve = [&](dtNavRef ref, const dtMeshTile** tile, const dtNavPoly** poly) {
            if (navFailed(m_Mesh->resolveRef(ref, tile, poly)))
                *poly = nullptr;
        };
        for (int i = 0; i < pathCount; ++i) {
            if (--guard < 0)
                break;
            float l[3], r[3];
            uint8_t toType = 0;
            if (i + 1 < pathCount) {
                uint8_t fromType;
                // After the funnel restarts at an earlier polygon, the remembered lookup belongs
                // to a later index and has to be done again.
                if (resolvedIndex != i)
                    resolve(path[i], &fromTile, &fromPoly);
                const dtMeshTile* toTile = nullptr;
                const dtNavPoly* toPoly = nullptr;
                resolve(path[i + 1], &toTile, &toPoly);
                const NavStatus portal = portalBetweenResolved(path[i], fromTile, fromPoly, path[i + 1], toTile, toPoly,
                                                               l, r, &fromType, &toType);
                fromTile = toTile;
                fromPoly = toPoly;
                resolvedIndex = i + 1;
                // The path is broken here, for instance by a dropped tile. The corners end at the
                // point of the last good polygon nearest the goal, and the result is marked
                // partial.
                if (navFailed(portal)) {
                    float q[3];
                    if (navFailed(nearestPointOnPolyBorder(path[i], endPos, q)))
                        return kQueryInvalid;
                    append(q, 0, path[i]);
                    *count = n;
                    return kNavSuccess | kNavPartialResult | (n >= capacity ? kNavBufferTooSmall : 0);
                }
                if (i == 0) {
                    float t;
                    // A first portal within 0.001 units of the start gives the funnel no direction
                    // and would produce a corner at the start itself, so it is passed over.
                    if (segmentDistanceSq(apex, l, r, t) < 1e-6f)
                        continue;
                }
            } else {
                // The goal acts as a last portal of zero width, which closes the funnel. Its
                // reference stays 0, and this is how the corner code recognises the end.
                navVcopy(l, endPos);
                navVcopy(r, endPos);
            }
            const dtNavRef nextRef = i + 1 < pathCount ? path[i + 1] : 0;
            bool cornerFound = false;
            const float* corner = nullptr;
            dtNavRef cornerRef = 0;
            uint8_t cornerType = 0;
            int cornerIndex = 0;
            // The right side moves only if the new point does not widen the funnel. While it stays
            // short of the left side the funnel tightens; once it passes over, the left point is a
            // corner. An apex equal to right means the side is still fresh and takes any point.
            if (navTriArea2D(apex, right, r) <= 0.0f) {
                if (navVequal(apex, right) || navTriArea2D(apex, left, r) > 0.0f) {
                    navVcopy(right, r);
                    rightRef = nextRef;
                    rightType = toType;
                    rightIndex = i;
                } else {
                    cornerFound = true;
                    corner = left;
                    cornerRef = leftRef;
                    cornerType = leftType;
                    cornerIndex = leftIndex;
                }
            }
            // Mirror image of the right side. It is skipped once a corner is found, because the
            // funnel then starts afresh.
            if (!cornerFound && navTriArea2D(apex, left, l) >= 0.0f) {
                if (navVequal(apex, left) || navTriArea2D(apex, right, l) < 0.0f) {
                    navVcopy(left, l);
                    leftRef = nextRef;
                    leftType = toType;
                    leftIndex = i;
                } else {
                    cornerFound = true;
                    corner = right;
                    cornerRef = rightRef;
                    cornerType = rightType;
                    cornerIndex = rightIndex;
                }
            }
            if (!cornerFound)
                continue;
            navVcopy(apex, corner);
            const uint8_t flag = cornerRef == 0 ? kNavCornerEnd : (cornerType == 1 ? kNavCornerOffMesh : 0);
            // A corner at the same place as the previous one updates that entry instead of adding
            // a duplicate, so the later flag and reference win.
            if (navVequal(apex, &points[(n - 1) * 3])) {
                if (flags != nullptr)
                    flags[n - 1] = flag;
                if (refs != nullptr)
                    refs[n - 1] = cornerRef;
            } else {
                append(apex, flag, cornerRef);
                if (flag == kNavCornerEnd || n >= capacity) {
                    *count = n;
                    return kNavSuccess | (n >= capacity ? kNavBufferTooSmall : 0);
                }
            }
            // Both sides collapse onto the corner and the scan goes back to the portal it came
            // from. If the scan was at portal 7 and the corner belongs to portal 3, the loop goes
            // on with 4 and looks at 4 to 7 again from the new apex.
            navVcopy(left, apex);
            navVcopy(right, apex);
            leftIndex = rightIndex = cornerIndex;
            leftRef = rightRef = path[cornerIndex];
            leftType = rightType = 0;
            i = cornerIndex;
        }
    }
    // A last corner that already lies on the goal is replaced, so the goal appears once and
    // carries the end flag and reference 0.
    if (n > 0 && navVequal(&points[(n - 1) * 3], endPos))
        --n;
    if (n < capacity)
        append(endPos, kNavCornerEnd, 0);
    *count = n;
    // As with paths, the flag means that the buffer is full, which includes an exact fit.
    return kNavSuccess | (n >= capacity ? kNavBufferTooSmall : 0);
}
