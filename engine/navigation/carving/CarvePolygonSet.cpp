/*
 * Cuts obstacle volumes out of the ground polygons of one navmesh tile and writes the remainder as
 * new tile data. BuildCarveHull turns an obstacle box into planes grown by the agent's size; the
 * polygon set runs Setup, AddTile, Cut and Finish in that order, and WriteCarvedTile packs the
 * result with the source tile's detail mesh and connections. Hulls, set and writer must be given
 * the same centre. Vertices sit on a grid of m_Step, which lets corners be compared exactly, and
 * m_Sources remembers the tile polygon behind each piece.
 */
#include "engine/navigation/carving/CarvePolygonSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"
#include "engine/navigation/runtime/dtNavMesh.h"

namespace {

// Room for a clipped polygon. A convex polygon gains at most one corner per plane, so 6 corners
// and the 12 planes BuildCarveHull can produce give 18 at most.
constexpr int kClipMax = 32;
constexpr uint16_t kCarveNone = 0xFFFF;

struct Point3 {
    float v[3];
};

struct Piece {
    Point3 p[6];
    int n;
};

bool samePoint(const Point3& a, const Point3& b) { return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2]; }

// Four times the squared area of the triangle; zero marks one without usable area.
float crossLengthSq(const Point3& a, const Point3& b, const Point3& c) {
    float e0[3], e1[3];
    navVsub(e0, b.v, a.v);
    navVsub(e1, c.v, a.v);
    const float x = e0[1] * e1[2] - e0[2] * e1[1];
    const float y = e0[2] * e1[0] - e0[0] * e1[2];
    const float z = e0[0] * e1[1] - e0[1] * e1[0];
    return x * x + y * y + z * z;
}

// Merges piece b into a when they share an edge and the result stays convex with at most six corners.
bool tryMerge(Piece& a, const Piece& b) {
    const int na = a.n, nb = b.n;
    // The two shared corners are counted once: a triangle and a quad give 3 + 4 - 2 = 5 corners,
    // while a quad and a pentagon would give 7 and are refused.
    if (na < 3 || nb < 3 || na + nb - 2 > 6)
        return false;
    int s = -1, t = -1;
    // Both pieces wind the same way, so a shared edge runs in opposite directions: a's i to i+1
    // must match b's j to j-1. Exact comparison works because emit leaves its points on the grid.
    for (int i = 0; i < na && s < 0; ++i)
        for (int j = 0; j < nb; ++j)
            if (samePoint(b.p[j], a.p[i]) && samePoint(b.p[(j + nb - 1) % nb], a.p[(i + 1) % na])) {
                s = i;
                t = j;
                break;
            }
    if (s < 0)
        return false;
    const float* as = a.p[s].v;
    const float* asPrev = a.p[(s + na - 1) % na].v;
    const float* as1 = a.p[(s + 1) % na].v;
    const float* as2 = a.p[(s + 2) % na].v;
    const float* bt1 = b.p[(t + 1) % nb].v;
    const float* btm2 = b.p[(t + nb - 2) % nb].v;
    // Joining can bend the outline inward at the two ends of the shared edge, so these are tested
    // first, on x and z. A straight corner gives 0 and fails too.
    if (!((as[2] - asPrev[2]) * (bt1[0] - asPrev[0]) - (as[0] - asPrev[0]) * (bt1[2] - asPrev[2]) > 0.0f))
        return false;
    if (!((btm2[0] - as1[0]) * (as2[2] - as1[2]) - (btm2[2] - as1[2]) * (as2[0] - as1[0]) > 0.0f))
        return false;
    Piece merged;
    merged.n = 0;
    for (int k = 1; k < na; ++k)
        merged.p[merged.n++] = a.p[(s + k) % na];
    for (int k = 0; k < nb - 1; ++k)
        merged.p[merged.n++] = b.p[(t + k) % nb];
    // Tests the whole outline with a margin. The value is twice the area of three successive
    // corners, so a corner 0.005 off a line of length 1 rejects the merge. Up to here a is
    // unchanged.
    for (int k = 0; k < merged.n; ++k) {
        const float* v = merged.p[k].v;
        const float* v1 = merged.p[(k + merged.n - 1) % merged.n].v;
        const float* v2 = merged.p[(k + merged.n - 2) % merged.n].v;
        if (!((v[0] - v2[0]) * (v1[2] - v2[2]) - (v[2] - v2[2]) * (v1[0] - v2[0]) > 0.01f))
            return false;
    }
    a = merged;
    return true;
}

} // namespace

// Builds the region in which an agent's base point would make its box touch the obstacle. Normals
// point outward, and a point is inside when dot(normal, point) + offset <= 0 for every plane.
// Returns false for an axis of almost no length; out may then hold planes of earlier axes and must
// not be used.
bool BuildCarveHull(const CarveShape& shape, const float* worldMin, const float* worldMax, const float* centre,
                    float agentHeight, float agentRadius, CarveHull& out) {
    const float R = agentRadius, A = agentHeight;
    const float* m = shape.matrix;
    const float c[3] = {m[12] - centre[0], m[13] - centre[1], m[14] - centre[2]};
    float n[3][3];
    out.count = 0;
    for (int i = 0; i < 3; ++i) {
        const float a[3] = {m[i * 4], m[i * 4 + 1], m[i * 4 + 2]};
        const float lenSq = navVlenSq(a);
        if (lenSq < 9.999999e-9f)
            return false;
        navVscale(n[i], a, 1.0f / std::sqrt(lenSq));
        const float e = shape.extents[i];
        const float* ni = n[i];
        // Low plane: -n, offset n . (c - a e + s) with s the agent-box corner farthest along -n.
        const float sLow[3] = {ni[0] > 0.0f ? -R : R, ni[1] > 0.0f ? -A : 0.0f, ni[2] > 0.0f ? -R : R};
        float pLow[3];
        for (int k = 0; k < 3; ++k)
            pLow[k] = c[k] - a[k] * e + sLow[k];
        float* low = out.planes[out.count++];
        navVset(low, -ni[0], -ni[1], -ni[2]);
        low[3] = navVdot(ni, pLow);
        // The agent reaches A upward from its base, so the hull grows down by A and not up. An
        // upright box spanning y 0 to 2 with A = 2 blocks base points from -2 to 2.
        const float sHigh[3] = {ni[0] < 0.0f ? -R : R, ni[1] < 0.0f ? -A : 0.0f, ni[2] < 0.0f ? -R : R};
        float pHigh[3];
        for (int k = 0; k < 3; ++k)
            pHigh[k] = c[k] + a[k] * e + sHigh[k];
        float* high = out.planes[out.count++];
        navVset(high, ni[0], ni[1], ni[2]);
        high[3] = -navVdot(ni, pHigh);
    }
    const float lo[3] = {worldMin[0] - centre[0], worldMin[1] - centre[1], worldMin[2] - centre[2]};
    const float hi[3] = {worldMax[0] - centre[0], worldMax[1] - centre[1], worldMax[2] - centre[2]};
    // The grown faces of a tilted box meet in corners that reach too far, so the world bounds,
    // grown likewise, trim them. With half size 1, a 45 degree turn and R = 0.5, the corner at
    // 2.41 on x is trimmed to 1.91. A world axis within about 10 degrees of a box axis needs no
    // extra pair.
    for (int axis = 0; axis < 3; ++axis) {
        bool aligned = false;
        for (int i = 0; i < 3; ++i)
            aligned |= std::fabs(n[i][axis]) > 0.98480773f;
        if (aligned)
            continue;
        const float grow = axis == 1 ? A : R;
        float* p0 = out.planes[out.count++];
        navVset(p0, 0, 0, 0);
        p0[axis] = -1.0f;
        p0[3] = lo[axis] - grow;
        float* p1 = out.planes[out.count++];
        navVset(p1, 0, 0, 0);
        p1[axis] = 1.0f;
        p1[3] = -(hi[axis] + (axis == 1 ? 0.0f : grow));
    }
    return true;
}

// Must run before AddTile: it empties the set and sizes the tables the vertex hash indexes.
void CarvePolygonSet::Setup(float weldingStep) {
    m_Polygons.clear();
    m_Vertices.clear();
    m_Sources.clear();
    m_Buckets.assign(4096, kCarveNone);
    m_Chain.assign(65536, kCarveNone);
    // Adjusts the step so that a whole number of steps makes one unit: 0.3 gives trunc(3.33) = 3
    // and a step of 0.333. A step above 1 becomes 1.
    const float whole = std::trunc(1.0f / weldingStep);
    m_Step = whole >= 1.0f ? 1.0f / whole : 1.0f;
    m_Full = false;
}

// Rounds to the nearest grid point; with a step of 0.25, 0.3 becomes 0.25. weld and AddTile use
// the same formula, on which the exact comparisons depend.
void CarvePolygonSet::snap(const float* p, float* out) const {
    for (int k = 0; k < 3; ++k)
        out[k] = m_Step * std::floor(p[k] / m_Step + 0.5f);
}

uint16_t CarvePolygonSet::weld(const float* p) {
    int64_t cell[3];
    float s[3];
    for (int k = 0; k < 3; ++k) {
        const float f = std::floor(p[k] / m_Step + 0.5f);
        cell[k] = static_cast<int64_t>(f);
        s[k] = m_Step * f;
    }
    const uint32_t bucket = (static_cast<uint32_t>(cell[0]) * 0x8DA6B343u + static_cast<uint32_t>(cell[1]) * 0xD8163841u +
                             static_cast<uint32_t>(cell[2]) * 0xCB1AB31Fu) &
                            0xFFFu;
    // Different cells can share a bucket, so positions are compared; equal cells give identical
    // floats, which makes == enough.
    for (uint16_t i = m_Buckets[bucket]; i != kCarveNone; i = m_Chain[i]) {
        const float* v = &m_Vertices[static_cast<size_t>(i) * 3];
        if (v[0] == s[0] && v[1] == s[1] && v[2] == s[2])
            return i;
    }
    const size_t index = m_Vertices.size() / 3;
    // Index 65535 is taken by kCarveNone. A full table hands back 0, which is not p's vertex, and
    // m_Full makes Cut return false.
    if (index >= 65535) {
        m_Full = true;
        return 0;
    }
    m_Vertices.insert(m_Vertices.end(), s, s + 3);
    m_Chain[index] = m_Buckets[bucket];
    m_Buckets[bucket] = static_cast<uint16_t>(index);
    return static_cast<uint16_t>(index);
}

// Needs an empty set: polygon indices are copied unchanged, so tile vertex v must land at entry v.
bool CarvePolygonSet::AddTile(const dtMeshTile* tile, const float* centre) {
    if (tile == nullptr || tile->header == nullptr)
        return false;
    const dtTileHeader* h = tile->header;
    m_Vertices.reserve(static_cast<size_t>(h->vertexCount) * 3);
    m_Polygons.reserve(static_cast<size_t>(h->polygonCount));
    for (int v = 0; v < h->vertexCount && v < 65535; ++v) {
        float rel[3], s[3];
        navVsub(rel, &tile->vertices[v * 3], centre);
        snap(rel, s);
        // Each tile vertex keeps its own entry (tile indices stay valid) and joins the weld hash, so cut pieces
        // that end on it share it.
        const size_t index = m_Vertices.size() / 3;
        m_Vertices.insert(m_Vertices.end(), s, s + 3);
        int64_t cell[3];
        for (int k = 0; k < 3; ++k)
            cell[k] = static_cast<int64_t>(std::floor(rel[k] / m_Step + 0.5f));
        // Must stay the same hash as in weld, or a piece ending on a tile corner would get a
        // second vertex there and Finish could not pair its edges with the neighbour's.
        const uint32_t bucket = (static_cast<uint32_t>(cell[0]) * 0x8DA6B343u +
                                 static_cast<uint32_t>(cell[1]) * 0xD8163841u +
                                 static_cast<uint32_t>(cell[2]) * 0xCB1AB31Fu) &
                                0xFFFu;
        m_Chain[index] = m_Buckets[bucket];
        m_Buckets[bucket] = static_cast<uint16_t>(index);
    }
    for (int p = 0; p < h->polygonCount; ++p) {
        const dtNavPoly& poly = tile->polygons[p];
        if (poly.type() != kNavPolyTypeGround)
            continue;
        Polygon out{};
        out.vertexCount = poly.vertexCount;
        for (int k = 0; k < poly.vertexCount; ++k)
            out.vertices[k] = poly.vertices[k];
        m_Polygons.push_back(out);
        m_Sources.push_back(p);
    }
    return true;
}

// Splits polygon k by one hull. False means no contact, and the polygon stays. True means the
// caller must drop it; the parts outside the hull are in added, and there are none when the
// polygon lay wholly inside.
bool CarvePolygonSet::cutPolygon(int k, const CarveHull& hull, std::vector<Polygon>& added,
                                 std::vector<int>& addedSources) {
    const Polygon& poly = m_Polygons[static_cast<size_t>(k)];
    const int n = poly.vertexCount;
    // Copied because weld may reallocate m_Vertices further down.
    Point3 src[6];
    for (int i = 0; i < n; ++i)
        navVcopy(src[i].v, &m_Vertices[static_cast<size_t>(poly.vertices[i]) * 3]);

    // Inside part: the polygon clipped by every plane, keeping d <= 0.
    Point3 in[kClipMax], tmp[kClipMax];
    // label[i] tells what the edge ending at corner i lies on: a source edge, numbered by its end
    // corner, or a hull plane as 0x80 + plane index.
    uint8_t label[kClipMax], tmpLabel[kClipMax];
    int m = n;
    for (int i = 0; i < n; ++i) {
        in[i] = src[i];
        label[i] = static_cast<uint8_t>(i);
    }
    for (int pi = 0; pi < hull.count && m > 0; ++pi) {
        const float* pl = hull.planes[pi];
        float d[kClipMax];
        bool allBelow = true, allAbove = true;
        for (int i = 0; i < m; ++i) {
            d[i] = navVdot(pl, in[i].v) + pl[3];
            // Corners within one grid step of the plane count as lying on it; thinner cuts would
            // give slivers that collapse when snapped.
            if (std::fabs(d[i]) < m_Step)
                d[i] = 0.0f;
            allBelow &= d[i] < 0.0f;
            allAbove &= d[i] > 0.0f;
        }
        if (allBelow || m == 1)
            continue;
        if (allAbove) {
            m = 0;
            break;
        }
        int out = 0;
        for (int i = 0, j = m - 1; i < m && out < kClipMax - 1; j = i++) {
            const float da = d[j], db = d[i];
            // Entering the hull. Here and when leaving, the point is weighted from the inside
            // corner towards the outside one, so two polygons that share the edge in opposite
            // directions compute identical points. With da = 3 and db = -1, t is 0.25, a quarter
            // of the way out.
            if (db < 0.0f && da > 0.0f) {
                const float t = -db / (da - db);
                for (int c = 0; c < 3; ++c)
                    tmp[out].v[c] = in[j].v[c] * t + in[i].v[c] * (1.0f - t);
                tmpLabel[out++] = static_cast<uint8_t>(0x80 + pi);
            } else if (db > 0.0f && da < 0.0f) {
                const float t = -da / (db - da);
                for (int c = 0; c < 3; ++c)
                    tmp[out].v[c] = in[i].v[c] * t + in[j].v[c] * (1.0f - t);
                tmpLabel[out++] = label[i];
            }
            if (db <= 0.0f && out < kClipMax) {
                tmp[out] = in[i];
                // When the walk comes from outside to a corner on the plane, the closing edge runs
                // along the plane and takes its label.
                tmpLabel[out++] = (da > 0.0f && db == 0.0f) ? static_cast<uint8_t>(0x80 + pi) : label[i];
            }
        }
        m = out;
        std::copy(tmp, tmp + m, in);
        std::copy(tmpLabel, tmpLabel + m, label);
    }
    if (m == 0)
        return false;

    // Outside part as triangles.
    bool marked[6] = {false, false, false, false, false, false};
    // marked[v] stands for the source edge from v - 1 to v. Edges that still border the inside
    // part are marked so that the walks below stop there.
    for (int e = 0; e < m; ++e)
        if (label[e] < 0x80 && label[e] < n)
            marked[label[e]] = true;
    std::vector<Piece> pieces;
    // Hull points are snapped here, while source corners already are. The area is tested again
    // afterwards, since rounding can flatten a thin triangle.
    auto emit = [&](const Point3& a, const Point3& b, const Point3& c, bool snapSecond) {
        if (crossLengthSq(a, b, c) == 0.0f)
            return;
        Piece piece;
        piece.n = 3;
        snap(a.v, piece.p[0].v);
        if (snapSecond)
            snap(b.v, piece.p[1].v);
        else
            piece.p[1] = b;
        piece.p[2] = c;
        if (crossLengthSq(piece.p[0], piece.p[1], piece.p[2]) == 0.0f)
            return;
        pieces.push_back(piece);
    };
    // Contact at a single point: the polygon is fanned from it, and emit drops the triangles
    // without area at the point's own corner.
    if (m == 1) {
        for (int v = 0; v < n; ++v)
            if (!marked[v])
                emit(in[0], src[v], src[(v + 1) % n], false);
    } else {
        // An inside edge on a hull plane gets a triangle to the source corner farthest beyond that
        // plane. Each inside corner notes the apex of its arriving edge in inApex and of its
        // leaving edge in outApex, or -1.
        int inApex[kClipMax], outApex[kClipMax];
        std::fill(inApex, inApex + m, -1);
        std::fill(outApex, outApex + m, -1);
        for (int e = 0; e < m; ++e) {
            if (label[e] < 0x80)
                continue;
            const float* pl = hull.planes[label[e] - 0x80];
            int apex = -1;
            float best = 0.0f;
            for (int v = 0; v < n; ++v) {
                const float dist = navVdot(pl, src[v].v) + pl[3];
                if (dist > best) {
                    best = dist;
                    apex = v;
                }
            }
            if (apex < 0)
                continue;
            const int prev = (e + m - 1) % m;
            inApex[e] = apex;
            outApex[prev] = apex;
            emit(in[e], in[prev], src[apex], true);
        }
        // Fills the gaps by fanning from hull corners over source edges, forward from inApex and
        // backward from outApex; marking an edge keeps it from being covered twice. Take a square
        // with corners 0 and 1 inside and hull points P on edge 3-0 and X on edge 1-2: the loop
        // above emits P, X, 2 and this one P, 2, 3, which can merge into one quad.
        for (int e = 0; e < m; ++e) {
            if (inApex[e] != -1 && inApex[e] != outApex[e]) {
                int a = inApex[e];
                for (int guard = 0; guard < n; ++guard) {
                    const int h = (a + 1) % n;
                    if (marked[h])
                        break;
                    emit(in[e], src[a], src[h], false);
                    marked[h] = true;
                    a = h;
                    if (a == outApex[e])
                        break;
                }
            }
            if (outApex[e] != -1 && outApex[e] != inApex[e]) {
                int b = outApex[e];
                for (int guard = 0; guard < n; ++guard) {
                    if (marked[b])
                        break;
                    emit(in[e], src[(b + n - 1) % n], src[b], false);
                    marked[b] = true;
                    b = (b + n - 1) % n;
                    if (b == inApex[e])
                        break;
                }
            }
        }
    }

    // Merge the triangles back into convex pieces of at most six corners.
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = pieces.size() - 1; j > i; --j)
            if (tryMerge(pieces[i], pieces[j]))
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
    // Polygon k may itself be a piece from an earlier hull; passing its source on keeps area and
    // detail lookups tied to the tile polygon.
    for (const Piece& piece : pieces) {
        Polygon out{};
        out.vertexCount = static_cast<uint8_t>(piece.n);
        out.carved = 1;
        for (int v = 0; v < piece.n; ++v)
            out.vertices[v] = weld(piece.p[v].v);
        added.push_back(out);
        addedSources.push_back(m_Sources[static_cast<size_t>(k)]);
    }
    return true;
}

// Returns false when no polygon was cut, and also when the vertex table overflowed; the polygons
// have changed by then, so the set must be discarded.
bool CarvePolygonSet::Cut(const std::vector<CarveHull>& hulls) {
    bool any = false;
    for (const CarveHull& hull : hulls) {
        // Pieces made by this hull wait in added, so they meet the later hulls but not this one
        // again.
        const int count = static_cast<int>(m_Polygons.size());
        std::vector<Polygon> added;
        std::vector<int> addedSources;
        int removed = 0;
        for (int k = 0; k < count; ++k) {
            if (!cutPolygon(k, hull, added, addedSources))
                continue;
            any = true;
            // Slots below removed are dead: the first kept polygon moves into the cut slot, and
            // the front is erased in one go. With polygons 0 to 3 and cuts at 1 and 3, the order
            // left is 2, 0. m_Sources has to move in step.
            m_Polygons[static_cast<size_t>(k)] = m_Polygons[static_cast<size_t>(removed)];
            m_Sources[static_cast<size_t>(k)] = m_Sources[static_cast<size_t>(removed)];
            ++removed;
        }
        m_Polygons.erase(m_Polygons.begin(), m_Polygons.begin() + removed);
        m_Sources.erase(m_Sources.begin(), m_Sources.begin() + removed);
        m_Polygons.insert(m_Polygons.end(), added.begin(), added.end());
        m_Sources.insert(m_Sources.end(), addedSources.begin(), addedSources.end());
    }
    return any && !m_Full;
}

// Belongs after the last Cut: it drops unused vertices and renumbers the rest, while the weld hash
// still holds the old numbers.
void CarvePolygonSet::Finish() {
    std::vector<int> remap(m_Vertices.size() / 3, -1);
    std::vector<float> compact;
    for (Polygon& p : m_Polygons)
        for (int k = 0; k < p.vertexCount; ++k) {
            int& r = remap[p.vertices[k]];
            if (r < 0) {
                r = static_cast<int>(compact.size() / 3);
                compact.insert(compact.end(), &m_Vertices[static_cast<size_t>(p.vertices[k]) * 3],
                               &m_Vertices[static_cast<size_t>(p.vertices[k]) * 3] + 3);
            }
            p.vertices[k] = static_cast<uint16_t>(r);
        }
    m_Vertices.swap(compact);
    // Edges a -> b with a < b are registered under a; their partners b -> a look them up.
    struct Edge {
        int other, poly, edge, next;
    };
    std::vector<int> first(m_Vertices.size() / 3, -1);
    std::vector<Edge> edges;
    for (size_t p = 0; p < m_Polygons.size(); ++p) {
        Polygon& poly = m_Polygons[p];
        for (int k = 0; k < 6; ++k)
            poly.neighbours[k] = 0;
        for (int k = 0; k < poly.vertexCount; ++k) {
            const int a = poly.vertices[k], b = poly.vertices[(k + 1) % poly.vertexCount];
            if (a < b) {
                edges.push_back({b, static_cast<int>(p), k, first[a]});
                first[a] = static_cast<int>(edges.size()) - 1;
            }
        }
    }
    for (size_t p = 0; p < m_Polygons.size(); ++p) {
        Polygon& poly = m_Polygons[p];
        for (int k = 0; k < poly.vertexCount; ++k) {
            const int a = poly.vertices[k], b = poly.vertices[(k + 1) % poly.vertexCount];
            if (a <= b)
                continue;
            for (int e = first[b]; e != -1; e = edges[static_cast<size_t>(e)].next) {
                const Edge& reg = edges[static_cast<size_t>(e)];
                if (reg.other != a)
                    continue;
                // Neighbours are stored as index + 1, with 0 for an open edge. If polygon 0 has
                // edge 3 to 7 and polygon 2 has 7 to 3, polygon 0 gets 3 and polygon 2 gets 1.
                m_Polygons[static_cast<size_t>(reg.poly)].neighbours[reg.edge] = static_cast<uint16_t>(p + 1);
                poly.neighbours[k] = static_cast<uint16_t>(reg.poly + 1);
                break;
            }
        }
    }
}

// Needs a finished set, whose neighbours it copies. The block comes from navAlloc and passes to
// the caller; failures return null with a size of 0.
uint8_t* WriteCarvedTile(const CarvePolygonSet& set, const dtMeshTile* source, const float* centre, int* dataSize) {
    *dataSize = 0;
    const auto& polys = set.polygons();
    const int n = static_cast<int>(polys.size());
    if (n > kMaxCarvedTilePolygons) {
        char message[128];
        std::snprintf(message, sizeof(message),
                      "NavMesh carving failed. Too many polygons created (%i where maximum is %i)", n,
                      kMaxCarvedTilePolygons);
        ErrorString(message);
        return nullptr;
    }
    const dtTileHeader* sh = source->header;
    // The connections' end points are the tile's last 2c vertices; a tile with fewer cannot be rewritten.
    if (sh->vertexCount < 2 * sh->connectionCount)
        return nullptr;
    const bool heightMesh = (sh->flags & kNavTileFlagHeightMesh) != 0;
    const int V = set.vertexCount();
    const int c = sh->connectionCount;
    // Counting pass. Its choice between a fan and copied detail must match the writing loop below,
    // since the block's size and offsets come from these sums.
    int S = 0, detailVerts = 0, detailTris = 0;
    for (int i = 0; i < n; ++i) {
        const auto& p = polys[static_cast<size_t>(i)];
        S += p.vertexCount;
        const dtDetailSubMesh& sub = source->detailSubMeshes[set.sources()[static_cast<size_t>(i)]];
        if (!heightMesh && p.carved) {
            detailTris += p.vertexCount - 2;
        } else {
            detailVerts += sub.vertexCount;
            detailTris += sub.triangleCount;
        }
    }
    // Sections are summed in the order the cursor walks them. One link is reserved per polygon
    // edge and four per connection; that area stays zeroed.
    const size_t size = sizeof(dtTileHeader) + 12u * static_cast<size_t>(V + 2 * c) +
                        sizeof(dtNavPoly) * static_cast<size_t>(n + c) +
                        sizeof(dtPolyLink) * static_cast<size_t>(S + 4 * c) + sizeof(dtDetailSubMesh) * static_cast<size_t>(n) +
                        12u * static_cast<size_t>(detailVerts) + sizeof(dtDetailTriangle) * static_cast<size_t>(detailTris) +
                        sizeof(dtMeshConnection) * static_cast<size_t>(c);
    uint8_t* data = static_cast<uint8_t*>(navAlloc(size));
    if (data == nullptr)
        return nullptr;
    std::memset(data, 0, size);
    dtTileHeader* h = reinterpret_cast<dtTileHeader*>(data);
    uint8_t* cursor = data + sizeof(dtTileHeader);
    float* verts = reinterpret_cast<float*>(cursor);
    cursor += 12u * static_cast<size_t>(V + 2 * c);
    dtNavPoly* outPolys = reinterpret_cast<dtNavPoly*>(cursor);
    cursor += sizeof(dtNavPoly) * static_cast<size_t>(n + c);
    cursor += sizeof(dtPolyLink) * static_cast<size_t>(S + 4 * c);
    dtDetailSubMesh* subs = reinterpret_cast<dtDetailSubMesh*>(cursor);
    cursor += sizeof(dtDetailSubMesh) * static_cast<size_t>(n);
    float* dverts = reinterpret_cast<float*>(cursor);
    cursor += 12u * static_cast<size_t>(detailVerts);
    dtDetailTriangle* dtris = reinterpret_cast<dtDetailTriangle*>(cursor);
    cursor += sizeof(dtDetailTriangle) * static_cast<size_t>(detailTris);
    dtMeshConnection* cons = reinterpret_cast<dtMeshConnection*>(cursor);

    for (int v = 0; v < V; ++v)
        navVadd(&verts[v * 3], &set.vertices()[static_cast<size_t>(v) * 3], centre);
    const float* bmin = sh->boundsMin;
    const float* bmax = sh->boundsMax;
    for (int i = 0; i < n; ++i) {
        const auto& p = polys[static_cast<size_t>(i)];
        const dtNavPoly& src = source->polygons[set.sources()[static_cast<size_t>(i)]];
        dtNavPoly& out = outPolys[i];
        out.firstLink = kNavNullLink;
        out.vertexCount = p.vertexCount;
        for (int k = 0; k < 6; ++k) {
            out.vertices[k] = p.vertices[k];
            out.neighbours[k] = p.neighbours[k];
        }
        // Flags are rebuilt from the area, not copied: area 3 gives 8, and areas from 32 up give
        // 0.
        const uint8_t area = src.area();
        out.flags = area < 32 ? (uint32_t(1) << area) : 0;
        out.areaAndType = area;
        // An open edge lying on the tile bounds, within 0.01, becomes a portal to the adjoining
        // tile: 0x8000 plus 0 for max x, 2 for max z, 4 for min x and 6 for min z. The direction
        // test follows the winding, so an edge running the other way does not qualify. Edges cut
        // by a hull inside the tile keep 0.
        for (int k = 0; k < p.vertexCount; ++k) {
            if (out.neighbours[k] != 0)
                continue;
            const float* a = &verts[p.vertices[k] * 3];
            const float* b = &verts[p.vertices[(k + 1) % p.vertexCount] * 3];
            auto near = [](float x, float edge) { return std::fabs(x - edge) <= 0.01f; };
            if (b[2] < a[2] && near(a[0], bmax[0]) && near(b[0], bmax[0]))
                out.neighbours[k] = 0x8000;
            else if (b[0] > a[0] && near(a[2], bmax[2]) && near(b[2], bmax[2]))
                out.neighbours[k] = 0x8002;
            else if (b[2] > a[2] && near(a[0], bmin[0]) && near(b[0], bmin[0]))
                out.neighbours[k] = 0x8004;
            else if (b[0] < a[0] && near(a[2], bmin[2]) && near(b[2], bmin[2]))
                out.neighbours[k] = 0x8006;
        }
    }
    int vertexBase = 0, triangleBase = 0;
    for (int i = 0; i < n; ++i) {
        const auto& p = polys[static_cast<size_t>(i)];
        const int srcIndex = set.sources()[static_cast<size_t>(i)];
        const dtNavPoly& src = source->polygons[srcIndex];
        const dtDetailSubMesh& ssub = source->detailSubMeshes[srcIndex];
        if (!heightMesh && p.carved) {
            const int count = p.vertexCount - 2;
            subs[i] = {0, static_cast<uint32_t>(triangleBase), 0, static_cast<uint16_t>(count)};
            for (int k = 0; k < count; ++k) {
                // Marks the triangle edges that lie on the polygon's outline. In a fan the middle
                // edge does, the first edge just in the first triangle and the last edge just in
                // the last, so a pentagon yields 5, 4 and 20.
                uint16_t flags = 4;
                if (k == 0)
                    flags |= 1;
                if (k == count - 1)
                    flags |= 16;
                dtris[triangleBase + k] = {{0, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 2)}, flags};
            }
            triangleBase += count;
            continue;
        }
        subs[i] = {static_cast<uint32_t>(vertexBase), static_cast<uint32_t>(triangleBase), ssub.vertexCount,
                   ssub.triangleCount};
        std::memcpy(&dverts[vertexBase * 3], &source->detailVertices[ssub.vertexBase * 3], 12u * ssub.vertexCount);
        // Detail indices count the polygon's corners first and its detail vertices after them. A
        // triangle cut from a quad shifts by 3 - 4 = -1, so index 4, the first detail vertex,
        // becomes 3.
        const int shift = heightMesh ? p.vertexCount - src.vertexCount : 0;
        for (int t = 0; t < ssub.triangleCount; ++t) {
            dtDetailTriangle tri = source->detailTriangles[ssub.triangleBase + t];
            if (heightMesh) {
                for (uint16_t& v : tri.vertices)
                    v = static_cast<uint16_t>(v + shift);
                tri.edgeFlags = 0;
            }
            dtris[triangleBase + t] = tri;
        }
        vertexBase += ssub.vertexCount;
        triangleBase += ssub.triangleCount;
    }
    const dtTileHeader& srcHeader = *sh;
    std::memcpy(&verts[V * 3], &source->vertices[(srcHeader.vertexCount - 2 * c) * 3], 12u * static_cast<size_t>(2 * c));
    for (int i = 0; i < c; ++i) {
        dtNavPoly p = source->polygons[srcHeader.firstConnectionPoly + i];
        p.firstLink = kNavNullLink;
        // Connection polygons follow the n ground polygons, and their end points follow the V
        // ground vertices: with V = 10, connection 1 takes vertices 12 and 13.
        p.vertices[0] = static_cast<uint16_t>(V + 2 * i);
        p.vertices[1] = static_cast<uint16_t>(V + 2 * i + 1);
        outPolys[n + i] = p;
        cons[i] = source->connections[i];
        cons[i].polygon = static_cast<uint16_t>(n + i);
    }
    *h = srcHeader;
    // Bounds and the other fields stay as copied from the source; the counts must describe the new
    // block. No tree nodes are written, hence 0.
    h->polygonCount = n + c;
    h->vertexCount = V + 2 * c;
    h->linkCapacity = S + 4 * c;
    h->detailSubMeshCount = n;
    h->detailVertexCount = detailVerts;
    h->detailTriangleCount = detailTris;
    h->treeNodeCount = 0;
    h->firstConnectionPoly = n;
    h->connectionCount = c;
    *dataSize = static_cast<int>(size);
    return data;
}
