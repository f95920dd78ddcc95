/*
 * Walks over the polygons of the tile mesh from a start polygon whose reference is checked first,
 * crossing edges through links or same-tile neighbour indices that the filter admits. The slide
 * and the neighbourhood search spread breadth first; both clear and refill the shared small pool,
 * so neither may run inside the other. The two ray casts keep their state on the stack and follow
 * a single chain of polygons, while the wall query looks at one polygon and its direct neighbours.
 * All of them dereference the mesh without a test, so setup must have succeeded before the first
 * call.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/dtNavMesh.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"

// The bounded surface searches: slide, ray casts, neighbourhoods and wall segments. They run on the query's small
// pool (64 nodes) and a 48-entry first-in first-out list, so they never allocate and never disturb a path search.

namespace {

constexpr NavStatus kSurfaceInvalid = kNavFailure | kNavInvalidParam;
// Counts the polygons ever queued in one search, not those waiting: head and tail only move
// forward, so a slot is not reused after its polygon has been expanded.
constexpr int kSurfaceListSize = 48;
constexpr int kEdgeNeighbourMax = 8;
constexpr int kWallIntervalMax = 16;
// Turns a link's range byte into a fraction of its edge, so 0 gives the first vertex, 255 the
// second and 51 a point 0.2 of the way along.
constexpr float kSurfaceInv255 = 0.003921569f;

const float* surfaceVertex(const dtMeshTile* tile, const dtNavPoly* poly, int k) {
    return &tile->vertices[poly->vertices[k] * 3];
}

int gatherVertices(const dtMeshTile* tile, const dtNavPoly* poly, float* out) {
    for (int k = 0; k < poly->vertexCount; ++k)
        navVcopy(&out[k * 3], surfaceVertex(tile, poly, k));
    return poly->vertexCount;
}

// A reference that no longer resolves counts as not admitted, so callers may pass link targets
// unchecked and afterwards use resolveRefUnchecked on those that pass. A polygon needs just one
// flag in common with includeMask.
bool polyAdmitted(const dtNavMesh* mesh, dtNavRef ref, const dtQueryFilter* filter) {
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(mesh->resolveRef(ref, &tile, &poly)))
        return false;
    return (poly->flags & filter->includeMask) != 0;
}

// The part of a border edge covered by one link, in 1/255 steps. The bounds are 16-bit because the
// end markers use -1 and 256, which a range byte cannot hold; those markers carry ref 0.
struct WallInterval {
    dtNavRef ref;
    int16_t min;
    int16_t max;
};

// Keeps the list ascending by inserting before the first entry whose min is not below the new max.
// With 0-100 and 200-255 present, 100-200 stops at the entry starting at 200 and lands between
// them. Intervals are expected not to overlap, and once the list is full a new one is dropped
// without notice.
void insertInterval(WallInterval* list, int& count, dtNavRef ref, int16_t min, int16_t max) {
    if (count >= kWallIntervalMax)
        return;
    int at = 0;
    while (at < count && list[at].min < max)
        ++at;
    for (int k = count; k > at; --k)
        list[k] = list[k - 1];
    list[at] = {ref, min, max};
    ++count;
}

} // namespace

// Moves from startPos towards target without leaving the admitted surface, and returns the
// polygons from the start to the one holding the result. If the target lies in no polygon reached,
// the result is the closest point on the edges of those polygons. On an early return only
// visitedCount has been written, so outPos must not be read.
NavStatus dtNavMeshQuery::slideAlongSurface(dtNavRef startRef, const float* startPos, const float* target,
                                            const dtQueryFilter* filter, float* outPos, dtNavRef* visited,
                                            int* visitedCount, int capacity) {
    *visitedCount = 0;
    if (startRef == 0 || !m_Mesh->refIsValid(startRef))
        return kSurfaceInvalid;
    if (!polyAdmitted(m_Mesh, startRef, filter))
        return kNavFailure;
    NavStatus status = kNavSuccess;
    m_SmallPool->clear();
    // The pool has just been cleared, so this first request is used without a null test; the
    // requests further down can meet a full pool and are tested.
    SearchNode* start = m_SmallPool->get(startRef);
    start->cost = 0.0f;
    start->total = 0.0f;
    start->word = SearchNode::kClosed;
    start->setParent(0);
    SearchNode* list[kSurfaceListSize];
    int head = 0, tail = 0;
    list[tail++] = start;

    float bestPos[3];
    navVcopy(bestPos, startPos);
    float bestDist = kNavFloatMax;
    SearchNode* bestNode = nullptr;
    float centre[3];
    // The search is confined to a circle around the midpoint of the move. Going from x = 0 to x =
    // 4 gives centre 2 and radius 2.001; the extra 0.001 keeps edges that touch the circle, and
    // leaves a usable radius when start and target coincide.
    navVlerp(centre, startPos, target, 0.5f);
    const float radius = navVdist(startPos, target) * 0.5f + 0.001f;
    const float radiusSq = radius * radius;

    float verts[kNavMaxPolyVertices * 3];
    while (head < tail) {
        SearchNode* current = list[head++];
        const dtMeshTile* tile;
        const dtNavPoly* poly;
        m_Mesh->resolveRefUnchecked(current->ref, &tile, &poly);
        const int n = gatherVertices(tile, poly, verts);
        // Reaching the target ends the search at once, and overrides any edge point found earlier.
        if (insideConvexPolygon(target, verts, n)) {
            bestNode = current;
            navVcopy(bestPos, target);
            break;
        }
        for (int i = 0, j = n - 1; i < n; j = i++) {
            dtNavRef neighbours[kEdgeNeighbourMax];
            int nn = 0;
            const uint16_t nb = poly->neighbours[j];
            // A border edge may touch several polygons of other tiles, so its neighbours come from
            // the link list. An inner edge stores a 1-based polygon index within the same tile,
            // with 0 for a wall: a value of 5 means polygon 4, which is combined with the tile's
            // base reference.
            if (nb & kNavBorderEdge) {
                for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next) {
                    const dtPolyLink& link = tile->links[k];
                    if (link.edge == j && link.target != 0 && polyAdmitted(m_Mesh, link.target, filter) &&
                        nn < kEdgeNeighbourMax)
                        neighbours[nn++] = link.target;
                }
            } else if (nb != 0) {
                const dtNavRef ref = m_Mesh->tileRefBase(tile) | static_cast<dtNavRef>(nb - 1);
                if (polyAdmitted(m_Mesh, ref, filter))
                    neighbours[nn++] = ref;
            }
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float t;
            const float d = segmentDistanceSq(target, vj, vi, t);
            // Edges that can be crossed compete as well as walls, so there is still a best point
            // when the neighbour is outside the circle or finds no room in the list. The strict
            // comparison keeps the polygon found first on a tie.
            if (d < bestDist) {
                bestDist = d;
                navVlerp(bestPos, vj, vi, t);
                bestNode = current;
            }
            for (int k = 0; k < nn; ++k) {
                SearchNode* node = m_SmallPool->get(neighbours[k]);
                if (node == nullptr || node->isClosed())
                    continue;
                float tc;
                if (segmentDistanceSq(centre, vj, vi, tc) > radiusSq)
                    continue;
                if (tail >= kSurfaceListSize)
                    continue;
                // Closing at queueing time, not at expansion, keeps a polygon that is reachable
                // over two edges from entering the list twice.
                node->word |= SearchNode::kClosed;
                node->setParent(m_SmallPool->indexOf(current));
                list[tail++] = node;
            }
        }
    }

    int count = 0;
    if (bestNode != nullptr) {
        SearchNode* prev = nullptr;
        SearchNode* node = bestNode;
        // Parents lead from the result back to the start, so the chain is reversed in place to
        // write it in walking order. For A, B, C with C as the result, the loop leaves A pointing
        // to B, B to C and C to 0, and prev ends on A. The next link must be read before setParent
        // overwrites it.
        do {
            SearchNode* next = m_SmallPool->atIndex(node->parent());
            node->setParent(m_SmallPool->indexOf(prev));
            prev = node;
            node = next;
        } while (node != nullptr);
        for (node = prev; node != nullptr; node = m_SmallPool->atIndex(node->parent())) {
            visited[count++] = node->ref;
            // The flag is raised as soon as the array is full, so a path that fits exactly carries
            // it too. A cut path keeps the start end, not the result end.
            if (count >= capacity) {
                status |= kNavBufferTooSmall;
                break;
            }
        }
    }
    navVcopy(outPos, bestPos);
    *visitedCount = count;
    return status;
}

// Follows the segment from polygon to polygon until it ends or no link lets it through. A hitT of
// kNavFloatMax means the end was reached; otherwise it is the fraction of the segment at the stop.
// hitPos is written only when an edge stops the ray, so test hitT first. hitPos, visited and
// visitedCount may be null, hitNormal may not. The start polygon is not tested against the filter.
NavStatus dtNavMeshQuery::castRay(dtNavRef startRef, const float* startPos, const float* endPos,
                                  const dtQueryFilter* filter, float* hitT, float* hitPos, float* hitNormal,
                                  dtNavRef* visited, int* visitedCount, int capacity) const {
    *hitT = 0.0f;
    if (visitedCount != nullptr)
        *visitedCount = 0;
    if (startRef == 0 || !m_Mesh->refIsValid(startRef))
        return kSurfaceInvalid;
    navVset(hitNormal, 0, 0, 0);
    NavStatus status = kNavSuccess;
    int count = 0;
    auto writeCount = [&]() {
        if (visitedCount != nullptr)
            *visitedCount = count;
    };
    float verts[kNavMaxPolyVertices * 3];
    dtNavRef current = startRef;
    // Every step moves to another polygon; a walk longer than the pool of polygons is going round in circles.
    for (int steps = 0; current != 0 && steps < 65536; ++steps) {
        const dtMeshTile* tile;
        const dtNavPoly* poly;
        m_Mesh->resolveRefUnchecked(current, &tile, &poly);
        const int n = gatherVertices(tile, poly, verts);
        float tMin, tMax;
        int segMin, segMax;
        if (!clipSegmentByPolygon(startPos, endPos, verts, n, tMin, tMax, segMin, segMax)) {
            if (segMax != -1) {
                writeCount();
                return status;
            }
        }
        // hitT only grows, so a polygon that is merely grazed cannot pull the result back.
        if (tMax > *hitT)
            *hitT = tMax;
        // A null visited array takes the same branch as a full one, so kNavBufferTooSmall then
        // says nothing about the ray itself.
        if (visited != nullptr && count < capacity)
            visited[count++] = current;
        else
            status |= kNavBufferTooSmall;
        // No exit edge means that the segment ends inside this polygon.
        if (segMax == -1) {
            *hitT = kNavFloatMax;
            writeCount();
            return status;
        }
        dtNavRef next = 0;
        for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next) {
            const dtPolyLink& link = tile->links[k];
            if (link.edge != segMax)
                continue;
            const dtMeshTile* nt;
            const dtNavPoly* np;
            if (navFailed(m_Mesh->resolveRef(link.target, &nt, &np)) || np->type() == kNavPolyTypeConnection ||
                (np->flags & filter->includeMask) == 0)
                continue;
            // A link within the tile, or one covering the whole edge, needs no position test.
            // Anything else is open only along part of the edge, and the crossing point must fall
            // in that part.
            if (link.side == kNavSideNone || (link.rangeMin == 0 && link.rangeMax == 255)) {
                next = link.target;
                break;
            }
            if (link.side > 6 || link.side == 1 || link.side == 3 || link.side == 5)
                continue;
            const float* a = &verts[link.edge * 3];
            const float* b = &verts[((link.edge + 1) % n) * 3];
            // Sides 0 and 4 are compared along z, sides 2 and 6 along x. On an edge running from z
            // = 0 to z = 10, a range of 51 to 102 opens z = 2 to 4: a ray crossing at 3 passes,
            // one crossing at 5 tries the next link.
            const int axis = (link.side == 0 || link.side == 4) ? 2 : 0;
            float lo = a[axis] + (b[axis] - a[axis]) * (link.rangeMin * kSurfaceInv255);
            float hi = a[axis] + (b[axis] - a[axis]) * (link.rangeMax * kSurfaceInv255);
            // The edge may run towards smaller coordinates, which would turn the interval round
            // and make the test below fail for every point.
            if (lo > hi)
                std::swap(lo, hi);
            const float x = startPos[axis] + (endPos[axis] - startPos[axis]) * tMax;
            if (x >= lo && x <= hi) {
                next = link.target;
                break;
            }
        }
        if (next != 0) {
            current = next;
            continue;
        }
        const float* a = &verts[segMax * 3];
        const float* b = &verts[((segMax + 1) % n) * 3];
        const float dx = b[0] - a[0], dz = b[2] - a[2];
        const float len = std::sqrt(dx * dx + dz * dz);
        // The edge direction turned by a right angle in the xz plane. An edge without length
        // leaves the zero normal set at the start.
        if (len > 0.0f)
            navVset(hitNormal, dz / len, 0.0f, -dx / len);
        if (hitPos != nullptr) {
            hitPos[0] = startPos[0] + (endPos[0] - startPos[0]) * *hitT;
            hitPos[2] = startPos[2] + (endPos[2] - startPos[2]) * *hitT;
            // The height is taken from the wall edge, not from the ray: u is the hit's projection
            // on the edge as a fraction of its length, used to interpolate between the two vertex
            // heights.
            const float u = len > 0.0f ? ((hitPos[0] - a[0]) * dx + (hitPos[2] - a[2]) * dz) / (len * len) : 0.0f;
            hitPos[1] = a[1] + (b[1] - a[1]) * u;
        }
        writeCount();
        return status;
    }
    writeCount();
    return status;
}

// Walks like castRay but also adds up length times area cost, and tells by stopFlags why it ended:
// the flags of the last polygon at the full length, those of the refusing polygon at a filter
// stop, or 0 at an edge with no valid neighbour. Here a completed ray gives hitT 1, not
// kNavFloatMax. normal, cost and height may be null; hitT and stopFlags may not.
NavStatus dtNavMeshQuery::castRayWithCost(dtNavRef startRef, const float* startPos, const float* endPos,
                                          const dtQueryFilter* filter, float* hitT, float* normal,
                                          uint32_t* stopFlags, float* cost, float* height) const {
    if (startRef == 0 || !m_Mesh->refIsValid(startRef))
        return kSurfaceInvalid;
    const float dx = endPos[0] - startPos[0], dz = endPos[2] - startPos[2];
    const float lenSq = dx * dx + dz * dz;
    const float L = std::sqrt(lenSq);
    float current = 0.0f, total = 0.0f;
    float edge[2] = {0.0f, 0.0f};
    dtNavRef ref = startRef, lastAdmitted = startRef;
    float t = 0.0f;
    uint32_t flagsOut = 0;
    float verts[kNavMaxPolyVertices * 3];
    for (int steps = 0; steps < 65536; ++steps) {
        const dtMeshTile* tile;
        const dtNavPoly* poly;
        m_Mesh->resolveRefUnchecked(ref, &tile, &poly);
        // The test comes on entering a polygon, so the start is covered too: if it is refused,
        // hitT is 0 and the cost kNavFloatMax.
        if ((poly->flags & filter->includeMask) == 0) {
            total = kNavFloatMax;
            t = current;
            flagsOut = poly->flags;
            break;
        }
        lastAdmitted = ref;
        const int n = gatherVertices(tile, poly, verts);
        // Starts at the end of the ray, so if no edge is crossed earlier, the rest of the length
        // is charged to this polygon.
        float bestExit = 1.0f;
        dtNavRef next = 0;
        float travelled = L * (1.0f - current);
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const float xj = verts[j * 3] - startPos[0], zj = verts[j * 3 + 2] - startPos[2];
            const float xi = verts[i * 3] - startPos[0], zi = verts[i * 3 + 2] - startPos[2];
            // s tells on which side of the ray a vertex lies, t how far along it, both scaled by
            // the ray's length. Only edges going from positive to negative s are exits; entry
            // edges go the other way, and an edge lying along the ray has both values near zero
            // and is skipped.
            const float sj = dx * zj - dz * xj, si = dx * zi - dz * xi;
            const float tj = dx * xj + dz * zj, ti = dx * xi + dz * zi;
            if (!((sj > 1e-4f && si <= 0.0f) || (sj >= 0.0f && si < -1e-4f)))
                continue;
            if (lenSq == 0.0f)
                continue;
            // Interpolates t to the point where s is zero, then divides by the squared length to
            // get a fraction. For a ray from (0,0) to (10,0) and an edge from (4,1) to (4,-1), s
            // is 10 and -10 and t is 40 twice: 800 / 20 / 100 = 0.4.
            const float param = (sj * ti - si * tj) / (sj - si) / lenSq;
            // When the ray leaves through a corner, two edges give the same fraction; the second
            // may replace the first if that one had no link.
            if (param < bestExit || (param == bestExit && next == 0)) {
                bestExit = param;
                next = 0;
                for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next)
                    if (tile->links[k].edge == j) {
                        next = tile->links[k].target;
                        break;
                    }
                // Stored so that the normal built after the loop is the same right-angle turn of
                // the edge as in castRay.
                edge[0] = xj - xi;
                edge[1] = zi - zj;
                travelled = L * (param - current);
            }
        }
        const uint8_t area = poly->area();
        // An area number beyond the cost table is charged kNavFloatMax per unit of length, which
        // makes the ray prohibitively dear without stopping it.
        total += travelled * (area < 32 ? filter->areaCost[area] : kNavFloatMax);
        if (bestExit > 0.9999f) {
            t = 1.0f;
            flagsOut = poly->flags;
            break;
        }
        current = std::max(0.0f, bestExit);
        if (next == 0 || !m_Mesh->refIsValid(next)) {
            t = current;
            flagsOut = 0;
            break;
        }
        ref = next;
    }
    *hitT = t;
    *stopFlags = flagsOut;
    if (normal != nullptr) {
        const float len = std::sqrt(edge[0] * edge[0] + edge[1] * edge[1]);
        if (t == 1.0f || len == 0.0f)
            navVset(normal, 0, 0, 0);
        else
            navVset(normal, edge[1] / len, 0.0f, edge[0] / len);
    }
    if (cost != nullptr)
        *cost = total;
    // Uses the last polygon that passed the filter, since ref may already be the one that refused
    // the ray. If no surface height is found there, the y of the straight line is returned.
    if (height != nullptr) {
        float p[3];
        navVlerp(p, startPos, endPos, t);
        float h;
        *height = navSucceeded(surfaceHeight(lastAdmitted, p, &h)) ? h : p[1];
    }
    return kNavSuccess;
}

// Collects polygons around centre breadth first, leaving out those that overlap one already
// collected. refs starts with startRef, which is not tested against the filter; parents, if given,
// holds for each entry the polygon it was reached from, and 0 for the start.
NavStatus dtNavMeshQuery::gatherNeighbourhood(dtNavRef startRef, const float* centre, float radius,
                                              const dtQueryFilter* filter, dtNavRef* refs, dtNavRef* parents,
                                              int* count, int capacity) {
    *count = 0;
    if (startRef == 0 || !m_Mesh->refIsValid(startRef))
        return kSurfaceInvalid;
    m_SmallPool->clear();
    SearchNode* start = m_SmallPool->get(startRef);
    start->word = SearchNode::kClosed;
    NavStatus status = kNavSuccess | kNavBufferTooSmall;
    int n = 0;
    if (capacity >= 1) {
        refs[0] = startRef;
        if (parents != nullptr)
            parents[0] = 0;
        n = 1;
        status = kNavSuccess;
    }
    const float radiusSq = radius * radius;
    SearchNode* list[kSurfaceListSize];
    int head = 0, tail = 0;
    list[tail++] = start;
    float verts[kNavMaxPolyVertices * 3], otherVerts[kNavMaxPolyVertices * 3];
    while (head < tail) {
        SearchNode* current = list[head++];
        const dtMeshTile* tile;
        const dtNavPoly* poly;
        m_Mesh->resolveRefUnchecked(current->ref, &tile, &poly);
        for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next) {
            const dtNavRef target = tile->links[k].target;
            if (target == 0)
                continue;
            SearchNode* node = m_SmallPool->get(target);
            if (node == nullptr || node->isClosed())
                continue;
            const dtMeshTile* nt;
            const dtNavPoly* np;
            if (navFailed(m_Mesh->resolveRef(target, &nt, &np)) || np->type() == kNavPolyTypeConnection ||
                (np->flags & filter->includeMask) == 0)
                continue;
            float left[3], right[3];
            if (navFailed(portalBetweenResolved(current->ref, tile, poly, target, nt, np, left, right, nullptr, nullptr)))
                continue;
            float t;
            // The distance is measured to the portal, not to the polygon: a neighbour counts only
            // if the opening leading to it comes within the radius.
            if (segmentDistanceSq(centre, left, right, t) > radiusSq)
                continue;
            // Closed before the overlap test, so a polygon refused there is not tried again from
            // another side, and the search does not continue through it.
            node->word |= SearchNode::kClosed;
            node->setParent(m_SmallPool->indexOf(current));
            const int nv = gatherVertices(nt, np, verts);
            bool overlaps = false;
            for (int c = 0; c < n && !overlaps; ++c) {
                bool linked = false;
                // Results that the current polygon links to are exempt from the overlap test, as
                // they border the same polygon as the candidate.
                for (uint32_t m = poly->firstLink; m != kNavNullLink; m = tile->links[m].next)
                    if (tile->links[m].target == refs[c]) {
                        linked = true;
                        break;
                    }
                if (linked)
                    continue;
                const dtMeshTile* ct;
                const dtNavPoly* cp;
                m_Mesh->resolveRefUnchecked(refs[c], &ct, &cp);
                const int cn = gatherVertices(ct, cp, otherVerts);
                overlaps = polygonsOverlap(verts, nv, otherVerts, cn);
            }
            if (overlaps)
                continue;
            if (n < capacity) {
                refs[n] = target;
                if (parents != nullptr)
                    parents[n] = current->ref;
                ++n;
            } else {
                status |= kNavBufferTooSmall;
            }
            // Runs even when refs is full, so the search goes on and the status reports the
            // shortage. When the list itself is full, the polygon stays in the result but its own
            // neighbours are not explored, and no flag tells of it.
            if (tail < kSurfaceListSize)
                list[tail++] = node;
        }
    }
    *count = n;
    return status;
}

// Writes six floats per segment, the two end points along the edge. Without segmentRefs only walls
// are written; with it, openings are written too, and a ref of 0 marks a wall.
NavStatus dtNavMeshQuery::collectWallSegments(dtNavRef ref, const dtQueryFilter* filter, float* segments,
                                              dtNavRef* segmentRefs, int* count, int capacity) const {
    *count = 0;
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &poly)))
        return kSurfaceInvalid;
    NavStatus status = kNavSuccess;
    int n = 0;
    auto write = [&](const float* a, const float* b, float t0, float t1, dtNavRef r) {
        if (n >= capacity) {
            status |= kNavBufferTooSmall;
            return;
        }
        float* seg = &segments[n * 6];
        navVlerp(&seg[0], a, b, t0);
        navVlerp(&seg[3], a, b, t1);
        if (segmentRefs != nullptr)
            segmentRefs[n] = r;
        ++n;
    };
    const int nv = poly->vertexCount;
    for (int i = 0, j = nv - 1; i < nv; j = i++) {
        const float* vj = surfaceVertex(tile, poly, j);
        const float* vi = surfaceVertex(tile, poly, i);
        const uint16_t nb = poly->neighbours[j];
        if (nb & kNavBorderEdge) {
            WallInterval list[kWallIntervalMax];
            int ic = 0;
            for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next) {
                const dtPolyLink& link = tile->links[k];
                if (link.edge != j || link.target == 0 || !polyAdmitted(m_Mesh, link.target, filter))
                    continue;
                insertInterval(list, ic, link.target, link.rangeMin, link.rangeMax);
            }
            // Markers just outside both ends of the edge let the loop below treat the stretches
            // before the first and after the last link as ordinary gaps. A single link over 64-128
            // yields walls over 0-64 and 128-255; with no admitted link, the whole edge becomes
            // one wall.
            insertInterval(list, ic, 0, -1, 0);
            insertInterval(list, ic, 0, 255, 256);
            if (ic < 2)
                continue;
            for (int k = 1; k < ic; ++k) {
                if (segmentRefs != nullptr && list[k].ref != 0)
                    write(vj, vi, list[k].min * kSurfaceInv255, list[k].max * kSurfaceInv255, list[k].ref);
                const int16_t gapStart = list[k - 1].max, gapEnd = list[k].min;
                // Adjoining links share a bound, so equal values mean there is no wall between
                // them.
                if (gapStart != gapEnd)
                    write(vj, vi, gapStart * kSurfaceInv255, gapEnd * kSurfaceInv255, 0);
            }
            continue;
        }
        if (nb != 0) {
            const dtNavRef neighbour = m_Mesh->tileRefBase(tile) | static_cast<dtNavRef>(nb - 1);
            if (segmentRefs != nullptr)
                write(vj, vi, 0.0f, 1.0f, neighbour);
            else if (!polyAdmitted(m_Mesh, neighbour, filter))
                write(vj, vi, 0.0f, 1.0f, 0);
            continue;
        }
        write(vj, vi, 0.0f, 1.0f, 0);
    }
    *count = n;
    return status;
}
