#include "engine/physics/2d/ConvexPieces2D.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>

bool IsValidConvexPolygon(const Vector2f* points, int count) {
    constexpr int kMaxPieceVertices = 8;
    if (points == nullptr || count < 3 || count > kMaxPieceVertices)
        return false;
    Vector2f kept[kMaxPieceVertices];
    int keptCount = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int k = 0; k < keptCount && unique; ++k) {
            const float dx = points[i].x - kept[k].x, dy = points[i].y - kept[k].y;
            unique = dx * dx + dy * dy >= 0.0025f;
        }
        if (unique)
            kept[keptCount++] = points[i];
    }
    if (keptCount < 3)
        return false;
    // Gift wrapping from the rightmost point (lowest among equal x).
    int start = 0;
    for (int i = 1; i < keptCount; ++i) {
        if (kept[i].x > kept[start].x || (kept[i].x == kept[start].x && kept[i].y < kept[start].y))
            start = i;
    }
    int hull[kMaxPieceVertices];
    int hullCount = 0;
    int current = start;
    for (;;) {
        if (hullCount == kMaxPieceVertices)
            return false;
        hull[hullCount++] = current;
        int next = 0;
        for (int j = 1; j < keptCount; ++j) {
            if (next == current) {
                next = j;
                continue;
            }
            const Vector2f e(kept[next].x - kept[current].x, kept[next].y - kept[current].y);
            const Vector2f v(kept[j].x - kept[current].x, kept[j].y - kept[current].y);
            const float cross = e.x * v.y - e.y * v.x;
            if (cross < 0 || (cross == 0 && v.x * v.x + v.y * v.y > e.x * e.x + e.y * e.y))
                next = j;
        }
        current = next;
        if (current == start)
            break;
    }
    if (hullCount < 3)
        return false;
    float area = 0;
    for (int i = 0; i < hullCount; ++i) {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        const float dx = b.x - a.x, dy = b.y - a.y;
        if (dx * dx + dy * dy <= 1.4210855e-14f)
            return false;
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    return std::isfinite(area) && area > 1.1920929e-7f;
}

namespace {

// What the GLU callbacks fill: the vertices (the paths' and those made at crossings) and the triangles by index.
struct TessOutput2D {
    std::deque<GLdouble> storage; // stable addresses for the tessellator's coordinates
    std::vector<Vector2f> vertices;
    std::vector<int> triangleIndices;
    int pending[3] = {0, 0, 0};
    int pendingCount = 0;
};

void TessBegin2D(GLenum, void*) {}

void TessVertex2D(void* vertex, void* data) {
    auto& out = *static_cast<TessOutput2D*>(data);
    out.triangleIndices.push_back(int(reinterpret_cast<intptr_t>(vertex)));
}

// Only present so that the tessellator emits separate triangles (no fans or strips).
void TessEdgeFlag2D(GLboolean, void*) {}

void TessCombine2D(GLdouble coords[3], void*[4], GLfloat[4], void** outData, void* data) {
    auto& out = *static_cast<TessOutput2D*>(data);
    out.vertices.emplace_back(float(coords[0]), float(coords[1]));
    *outData = reinterpret_cast<void*>(intptr_t(out.vertices.size() - 1));
}

// Present so that the tessellator reports errors here rather than to its default handler; they change nothing.
void TessError2D(GLenum, void*) {}

float Cross2D(const Vector2f& o, const Vector2f& a, const Vector2f& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool IsConvexRing(const std::vector<int>& ring, const std::vector<Vector2f>& vertices) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross2D(vertices[size_t(ring[i])], vertices[size_t(ring[(i + 1) % n])],
                    vertices[size_t(ring[(i + 2) % n])]) < -1e-7f)
            return false;
    }
    return true;
}

// Joins two counter-clockwise rings over a shared edge (a->b in the first, b->a in the second); empty when they do
// not share one.
std::vector<int> JoinRings(const std::vector<int>& first, const std::vector<int>& second) {
    const size_t n = first.size(), m = second.size();
    for (size_t i = 0; i < n; ++i) {
        const int a = first[i], b = first[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            if (second[j] != b || second[(j + 1) % m] != a)
                continue;
            std::vector<int> joined;
            joined.reserve(n + m - 2);
            for (size_t k = 0; k < n; ++k) // first ring from b round to a
                joined.push_back(first[(i + 1 + k) % n]);
            for (size_t k = 2; k < m; ++k) // second ring's vertices between a and b
                joined.push_back(second[(j + k) % m]);
            return joined;
        }
    }
    return {};
}

} // namespace

std::vector<std::vector<Vector2f>> TessellateConvexPieces(const std::vector<std::vector<Vector2f>>& paths,
                                                          int maxVertices) {
    TessOutput2D out;
    for (const auto& path : paths)
        out.vertices.insert(out.vertices.end(), path.begin(), path.end());
    std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> tess(gluNewTess(), &gluDeleteTess);
    if (!tess)
        return {};
    using Callback = void (*)();
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&TessBegin2D));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&TessVertex2D));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&TessEdgeFlag2D));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&TessCombine2D));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&TessError2D));
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess.get(), 0, 0, 1);
    gluTessBeginPolygon(tess.get(), &out);
    size_t index = 0;
    for (const auto& path : paths) {
        gluTessBeginContour(tess.get());
        for (const Vector2f& point : path) {
            out.storage.push_back(point.x);
            GLdouble* coords = &out.storage.back();
            out.storage.push_back(point.y);
            out.storage.push_back(0);
            gluTessVertex(tess.get(), coords, reinterpret_cast<void*>(intptr_t(index++)));
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    // A reported error is not a failure of its own: what triangles came out are used (every index names a path
    // point or a crossing the tessellator made), and none means no pieces.

    std::vector<std::vector<int>> rings;
    for (size_t t = 0; t + 2 < out.triangleIndices.size(); t += 3) {
        std::vector<int> ring{out.triangleIndices[t], out.triangleIndices[t + 1], out.triangleIndices[t + 2]};
        const float area = Cross2D(out.vertices[size_t(ring[0])], out.vertices[size_t(ring[1])],
                                   out.vertices[size_t(ring[2])]);
        if (area == 0)
            continue;
        if (area < 0)
            std::swap(ring[1], ring[2]);
        rings.push_back(std::move(ring));
    }
    // Greedy merging across shared edges while the result stays convex and within the vertex limit.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rings.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rings.size() && !merged; ++j) {
                if (int(rings[i].size() + rings[j].size()) - 2 > maxVertices)
                    continue;
                std::vector<int> joined = JoinRings(rings[i], rings[j]);
                if (joined.empty() || !IsConvexRing(joined, out.vertices))
                    continue;
                rings[i] = std::move(joined);
                rings.erase(rings.begin() + std::ptrdiff_t(j));
                merged = true;
            }
        }
    }
    std::vector<std::vector<Vector2f>> pieces;
    pieces.reserve(rings.size());
    for (const auto& ring : rings) {
        std::vector<Vector2f> piece;
        for (int v : ring)
            piece.push_back(out.vertices[size_t(v)]);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}
