/*
 * Maintains a chain of polygons between a moving position and a moving target without a full
 * search for each step. A slide along the mesh reports the polygons it crossed, and the splice
 * functions merge them into the front or back of the path. The ray and search shortcuts replace
 * the front of the path with a more direct list. planCorners turns the chain into steering points,
 * and validateCorridor checks the part up to the first of them. The first path entry goes with the
 * position and the last with the target.
 */
#include "engine/navigation/crowd/PolygonCorridor.h"

#include <algorithm>
#include <cstring>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"
#include "engine/navigation/runtime/dtNavMesh.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"

// Looks for the furthest path polygon that was also visited and replaces everything up to it with
// the visited tail in reverse. Path 1 2 3 4 with visited 1 2 becomes 2 3 4; with visited 1 5, a
// step off the path, it becomes 5 1 2 3 4. With no common polygon the path stays as it is.
int spliceVisitedFront(dtNavRef* path, int n, int capacity, const dtNavRef* visited, int nv) {
    if (n <= 0 || nv <= 0)
        return n;
    int furthestPath = -1, furthestVisited = -1;
    for (int i = n - 1; i >= 0 && furthestPath < 0; --i)
        for (int j = nv - 1; j >= 0; --j)
            if (path[i] == visited[j]) {
                furthestPath = i;
                furthestVisited = j;
                break;
            }
    if (furthestPath < 0)
        return n;
    const int req = nv - furthestVisited;
    const int orig = std::min(furthestPath + 1, n);
    int size = std::max(0, n - orig);
    // When space runs out the far end of the path is cut, as the polygons near the agent matter
    // first.
    if (req + size > capacity)
        size = capacity - req;
    // The kept tail moves before the front is written, and memmove is needed because the two
    // ranges can overlap.
    if (size > 0)
        std::memmove(path + req, path + orig, sizeof(dtNavRef) * static_cast<size_t>(size));
    for (int i = 0; i < req; ++i)
        path[i] = visited[nv - 1 - i];
    return req + std::max(size, 0);
}

// Looks for the first path polygon that was also visited, cuts the path after it and appends what
// was visited later. Path 1 2 3 with visited 3 4 becomes 1 2 3 4; with visited 3 2, a step back,
// it becomes 1 2.
int spliceVisitedBack(dtNavRef* path, int n, int capacity, const dtNavRef* visited, int nv) {
    if (n <= 0 || nv <= 0)
        return n;
    int lowestPath = -1, lowestVisited = -1;
    for (int i = 0; i < n && lowestPath < 0; ++i)
        for (int j = nv - 1; j >= 0; --j)
            if (path[i] == visited[j]) {
                lowestPath = i;
                lowestVisited = j;
                break;
            }
    if (lowestPath < 0)
        return n;
    const int ppos = lowestPath + 1;
    const int vpos = lowestVisited + 1;
    const int k = std::max(0, std::min(nv - vpos, capacity - ppos));
    if (k > 0)
        std::memcpy(path + ppos, visited + vpos, sizeof(dtNavRef) * static_cast<size_t>(k));
    return ppos + k;
}

// The list is expected to start at the path's first polygon. Path 1 2 3 4 with list 1 5 4 becomes
// 1 5 4: the list supplies the polygons before the match, and the path supplies the match and all
// after it.
int spliceShortcut(dtNavRef* path, int n, int capacity, const dtNavRef* list, int nl) {
    if (n <= 0 || nl <= 0)
        return n;
    // A 64-bit mask of the list's references (by their low bits) skips most corridor polygons without the inner walk.
    uint64_t listMask = 0;
    for (int j = 0; j < nl; ++j)
        listMask |= uint64_t(1) << (list[j] & 63);
    int furthestPath = -1, furthestList = -1;
    for (int i = n - 1; i >= 0 && furthestPath < 0; --i) {
        // A clear bit proves the polygon is not in the list. A set bit does not prove it is, as
        // references 1 and 65 share a bit, so the exact comparison still follows.
        if (!(listMask & (uint64_t(1) << (path[i] & 63))))
            continue;
        for (int j = nl - 1; j >= 0; --j)
            if (path[i] == list[j]) {
                furthestPath = i;
                furthestList = j;
                break;
            }
    }
    // A match at the start of the list has nothing in front of it to put into the path.
    if (furthestPath < 0 || furthestList <= 0)
        return n;
    const int req = furthestList;
    int size = std::max(0, n - furthestPath);
    if (req + size > capacity)
        size = capacity - req;
    if (size > 0)
        std::memmove(path + req, path + furthestPath, sizeof(dtNavRef) * static_cast<size_t>(size));
    std::memcpy(path, list, sizeof(dtNavRef) * static_cast<size_t>(req));
    return req + std::max(size, 0);
}

bool PolygonCorridor::init(const dtNavMesh* mesh, int capacity) {
    release();
    m_Path = static_cast<dtNavRef*>(navAlloc(sizeof(dtNavRef) * static_cast<size_t>(capacity)));
    if (m_Path == nullptr)
        return false;
    m_Mesh = mesh;
    m_Capacity = capacity;
    m_Count = 0;
    m_Flags = kValid;
    markFresh();
    return true;
}

void PolygonCorridor::release() {
    navFree(m_Path);
    m_Path = nullptr;
    m_Count = 0;
    m_Capacity = 0;
}

// Without a mesh the stamp becomes 0, which isStale treats as out of date whatever the revision.
void PolygonCorridor::markFresh() { m_RevisionStamp = m_Mesh ? static_cast<uint32_t>(m_Mesh->revision()) : 0; }

bool PolygonCorridor::isStale() const {
    return m_RevisionStamp == 0 || m_Mesh == nullptr || m_RevisionStamp != static_cast<uint32_t>(m_Mesh->revision());
}

// Changes the point alone; the path is not adjusted, so p has to lie on the first polygon.
void PolygonCorridor::setPosition(const float* p) { navVcopy(m_Position, p); }

void PolygonCorridor::resetCorridor(dtNavRef ref, const float* point) {
    navVcopy(m_Position, point);
    navVcopy(m_Target, point);
    if (m_Capacity > 0) {
        m_Path[0] = ref;
        m_Count = 1;
    }
    m_Flags = kValid;
    markFresh();
}

// Takes over a new path and target but leaves the position and the revision stamp alone. An empty
// path clears the valid flag. The path may overlap the corridor's own buffer, hence memmove.
void PolygonCorridor::assignCorridor(const float* target, const dtNavRef* path, int count, bool partial,
                                     const dtNavMeshQuery* query) {
    navVcopy(m_Target, target);
    count = std::min(count, m_Capacity);
    if (count > 0)
        std::memmove(m_Path, path, sizeof(dtNavRef) * static_cast<size_t>(count));
    m_Count = std::max(count, 0);
    m_Flags = static_cast<uint8_t>((count > 0 ? kValid : 0) | (partial ? kPartial : 0));
    if (count > 0) {
        float h = target[1];
        // The target takes the surface height of the last polygon; if the lookup fails, the given
        // height stays.
        if (navSucceeded(query->surfaceHeight(m_Path[count - 1], m_Target, &h)))
            m_Target[1] = h;
    }
}

void PolygonCorridor::slideCorridorStart(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter) {
    if (m_Count <= 0)
        return;
    // Height is ignored here, so a purely vertical change costs no query.
    if (point[0] == m_Position[0] && point[2] == m_Position[2])
        return;
    float q[3];
    dtNavRef visited[16];
    int nv = 0;
    const NavStatus s = query->slideAlongSurface(m_Path[0], m_Position, point, filter, q, visited, &nv, 16);
    if (!navSucceeded(s)) {
        setValid(false);
        return;
    }
    // The splice comes before the height lookup because it makes the first entry the polygon the
    // slide ended on.
    m_Count = spliceVisitedFront(m_Path, m_Count, m_Capacity, visited, nv);
    float h = m_Position[1];
    query->surfaceHeight(m_Path[0], q, &h); // a failed lookup keeps the old height
    navVset(m_Position, q[0], h, q[2]);
}

void PolygonCorridor::slideCorridorEnd(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter) {
    if (m_Count <= 0)
        return;
    float q[3];
    dtNavRef visited[16];
    int nv = 0;
    const NavStatus s = query->slideAlongSurface(m_Path[m_Count - 1], m_Target, point, filter, q, visited, &nv, 16);
    if (!navSucceeded(s)) {
        setValid(false);
        return;
    }
    m_Count = spliceVisitedBack(m_Path, m_Count, m_Capacity, visited, nv);
    float h = m_Target[1];
    query->surfaceHeight(m_Path[m_Count - 1], q, &h);
    navVset(m_Target, q[0], h, q[2]);
}

void PolygonCorridor::collapseCorridorToEnd() {
    navVcopy(m_Position, m_Target);
    if (m_Count > 0) {
        m_Path[0] = m_Path[m_Count - 1];
        m_Count = 1;
    }
}

// Fills points, flags and refs in parallel and returns success even with no corners, so callers
// must look at the count. Only the partial-result bit of the query's status is passed on.
NavStatus PolygonCorridor::planCorners(float* points, uint8_t* flags, dtNavRef* refs, int* count, int capacity,
                                       const dtNavMeshQuery* query) const {
    *count = 0;
    if (m_Count <= 0)
        return kNavSuccess;
    int n = 0;
    const NavStatus s = query->buildCorners(m_Position, m_Target, m_Path, m_Count, points, flags, refs, &n, capacity);
    if (n == 0)
        return kNavSuccess;
    int drop = 0;
    // Corners within 0.01 units of the agent on the ground plane give no usable direction and are
    // dropped. An off-mesh corner is kept even at that distance, since the agent still has to take
    // the link.
    while (drop < n && !(flags[drop] & kNavCornerOffMesh) && navVdist2DSq(&points[drop * 3], m_Position) <= 0.0001f)
        ++drop;
    if (drop > 0) {
        n -= drop;
        std::memmove(points, points + drop * 3, sizeof(float) * 3 * static_cast<size_t>(n));
        std::memmove(flags, flags + drop, static_cast<size_t>(n));
        std::memmove(refs, refs + drop, sizeof(dtNavRef) * static_cast<size_t>(n));
    }
    // Nothing after the first off-mesh corner is kept, because the agent must cross that link
    // before it can steer further.
    for (int i = 0; i < n; ++i)
        if (flags[i] & kNavCornerOffMesh) {
            n = i + 1;
            break;
        }
    *count = n;
    return kNavSuccess | (s & kNavPartialResult);
}

void PolygonCorridor::shortcutByRay(const float* next, const dtNavMeshQuery* query, const dtQueryFilter* filter) {
    if (m_Count <= 0)
        return;
    float t, hit[3], normal[3];
    dtNavRef visited[32];
    int nv = 0;
    query->castRay(m_Path[0], m_Position, next, filter, &t, hit, normal, visited, &nv, 32);
    // The ray has to cross into another polygon and get practically all the way to the point.
    // Testing nv first means t is not read when the ray reports no polygons.
    if (nv >= 2 && t > 0.99f)
        m_Count = spliceShortcut(m_Path, m_Count, m_Capacity, visited, nv);
}

// True means that a list was found and spliced, not that the path became shorter. Paths of one or
// two polygons have nothing in between to replace.
bool PolygonCorridor::shortcutBySearch(dtNavMeshQuery* query, const dtQueryFilter* filter) {
    if (m_Count < 3 || !query->hasPathSearch())
        return false;
    NavStatus s = query->beginPathSearch(m_Path[0], m_Path[m_Count - 1], m_Position, m_Target, filter);
    if (navFailed(s))
        return false;
    s = query->stepPathSearch(8, nullptr);
    if (!navSucceeded(s))
        return false;
    dtNavRef list[8];
    int n = 0;
    s = query->collectPathTowards(m_Path, m_Count, list, &n, 8);
    if (!navSucceeded(s) || n < 1)
        return false;
    m_Count = spliceShortcut(m_Path, m_Count, m_Capacity, list, n);
    return true;
}

// Moves the position to the far end of the link and drops the path up to and including it. Path 1
// 2 9 4 with link 9 becomes 4, and prev = 2 tells the mesh from which side the link is entered. A
// link at the front leaves the path as it is.
bool PolygonCorridor::takeLink(dtNavRef link, float* start, float* end, const dtNavMeshQuery* query) {
    if (m_Count <= 0)
        return false;
    int k = -1;
    dtNavRef prev = 0;
    if (m_Path[0] == link) {
        k = 0;
    } else {
        for (int i = 1; i < m_Count; ++i)
            if (m_Path[i] == link) {
                k = i;
                break;
            }
        // A link in last place is refused, as removing it would empty the path.
        if (k < 0 || k == m_Count - 1)
            return false;
        prev = m_Path[k - 1];
        const int removed = k + 1;
        std::memmove(m_Path, m_Path + removed, sizeof(dtNavRef) * static_cast<size_t>(m_Count - removed));
        m_Count -= removed;
    }
    if (navFailed(query->mesh()->connectionEndPoints(prev, link, start, end)))
        return false;
    navVcopy(m_Position, end);
    return true;
}

// Checks only the stretch up to the next corner's polygon, which keeps the cost low on long paths.
// For path 1 2 3 4 and reference 3, it asks whether the filter admits 1, 2 and 3 and whether 2
// still links to 3. A corridor already marked invalid is not checked again.
void PolygonCorridor::validateCorridor(const dtNavRef* cornerRefs, int cornerCount, const dtNavMeshQuery* query,
                                       const dtQueryFilter* filter) {
    if (!valid() || m_Count <= 0)
        return;
    dtNavRef reference = 0;
    // Without a usable corner reference the second polygon serves, or the first if it is alone.
    if (cornerCount > 0 && cornerRefs[0] != 0)
        reference = cornerRefs[0];
    else
        reference = m_Count > 1 ? m_Path[1] : m_Path[0];
    if (reference == 0)
        return;
    bool ok = true;
    for (int i = 0; i < m_Count; ++i) {
        if (query->admitsRef(m_Path[i], filter) != 1) {
            ok = false;
            break;
        }
        if (m_Path[i] == reference) {
            ok = i == 0 || query->mesh()->hasRuntimeLinkTo(m_Path[i - 1], reference);
            break;
        }
    }
    setValid(ok);
}
