#include "engine/assets/mesh/TriangleStripBuilder.h"

#include <algorithm>
#include <numeric>

namespace {

struct EdgeEntry {
    uint32_t smaller;
    uint32_t larger;
    uint32_t triangle;
};

// The edge number (0 (A,B), 1 (A,C), 2 (B,C)) of the pair in either direction, -1 when it is not an edge.
int EdgeOf(const uint32_t v[3], uint32_t a, uint32_t b) {
    auto is = [&](uint32_t x, uint32_t y) { return (x == a && y == b) || (x == b && y == a); };
    if (is(v[0], v[1]))
        return 0;
    if (is(v[0], v[2]))
        return 1;
    if (is(v[1], v[2]))
        return 2;
    return -1;
}

// Whether the triangle holds the directed edge from -> to (A to B, B to C, C to A).
bool HasDirectedEdge(const uint32_t v[3], uint32_t from, uint32_t to) {
    return (v[0] == from && v[1] == to) || (v[1] == from && v[2] == to) || (v[2] == from && v[0] == to);
}

} // namespace

int TriangleStripBuilder::Init(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16) {
    m_Triangles.clear();
    m_Ready = false;
    if (triangleCount == 0) {
        // No triangles link to nothing: the build succeeds and Compute gives no strip.
        m_Ready = true;
        return 1;
    }
    if (indices32 == nullptr && indices16 == nullptr)
        return 0;
    m_Triangles.reserve(triangleCount);
    for (size_t i = 0; i < size_t(triangleCount) * 3; i += 3) {
        Triangle t;
        for (size_t k = 0; k < 3; ++k)
            t.v[k] = indices32 != nullptr ? indices32[i + k] : indices16[i + k];
        // Degenerate triangles draw nothing, have no third vertex to track and would link through their repeated
        // vertex: they are left out.
        if (t.v[0] == t.v[1] || t.v[1] == t.v[2] || t.v[0] == t.v[2])
            continue;
        t.links[0] = t.links[1] = t.links[2] = -1;
        m_Triangles.push_back(t);
    }
    // Triangle indices go into 30 bits of a link.
    if (m_Triangles.size() >= (size_t(1) << 30)) {
        m_Triangles.clear();
        return 0;
    }
    std::vector<EdgeEntry> edges;
    edges.reserve(m_Triangles.size() * 3);
    for (uint32_t t = 0; t < m_Triangles.size(); ++t) {
        const uint32_t* v = m_Triangles[t].v;
        const uint32_t pairs[3][2] = {{v[0], v[1]}, {v[0], v[2]}, {v[1], v[2]}};
        for (const auto& p : pairs)
            edges.push_back(EdgeEntry{std::min(p[0], p[1]), std::max(p[0], p[1]), t});
    }
    std::stable_sort(edges.begin(), edges.end(), [](const EdgeEntry& a, const EdgeEntry& b) {
        if (a.larger != b.larger)
            return a.larger < b.larger;
        if (a.smaller != b.smaller)
            return a.smaller < b.smaller;
        return a.triangle < b.triangle;
    });
    for (size_t i = 0; i < edges.size();) {
        size_t end = i + 1;
        while (end < edges.size() && edges[end].smaller == edges[i].smaller && edges[end].larger == edges[i].larger)
            ++end;
        if (end - i > 2) {
            m_Triangles.clear();
            return 0;
        }
        if (end - i == 2) {
            Triangle& a = m_Triangles[edges[i].triangle];
            Triangle& b = m_Triangles[edges[i + 1].triangle];
            const int ea = EdgeOf(a.v, edges[i].smaller, edges[i].larger);
            const int eb = EdgeOf(b.v, edges[i].smaller, edges[i].larger);
            if (ea < 0 || eb < 0) {
                m_Triangles.clear();
                return 0;
            }
            a.links[ea] = int32_t(edges[i + 1].triangle | uint32_t(eb) << 30);
            b.links[eb] = int32_t(edges[i].triangle | uint32_t(ea) << 30);
        }
        i = end;
    }
    m_Ready = true;
    return 1;
}

int TriangleStripBuilder::TrackStrip(uint32_t triangle, uint32_t oldest, uint32_t middle, int parity,
                                     std::vector<uint8_t>& used, uint32_t* indices, int32_t* triangles) const {
    int count = 0;
    indices[count++] = oldest;
    indices[count++] = middle;
    int triangleCount = 0;
    for (;;) {
        const uint32_t* v = m_Triangles[triangle].v;
        uint32_t newest = v[0];
        for (int k = 0; k < 3; ++k)
            if (v[k] != oldest && v[k] != middle)
                newest = v[k];
        indices[count++] = newest;
        triangles[triangleCount++] = int32_t(triangle);
        used[triangle] = 1;
        const int edge = EdgeOf(v, middle, newest);
        const int32_t link = edge >= 0 ? m_Triangles[triangle].links[edge] : -1;
        if (link == -1)
            break;
        const uint32_t next = uint32_t(link) & 0x3FFFFFFFu;
        const uint32_t* nv = m_Triangles[next].v;
        const bool directed = parity == 0 ? HasDirectedEdge(nv, newest, middle) : HasDirectedEdge(nv, middle, newest);
        if (!directed || used[next])
            break;
        triangle = next;
        oldest = middle;
        middle = newest;
        parity ^= 1;
    }
    return count;
}

void TriangleStripBuilder::ComputeBestStrip(uint32_t triangle, std::vector<uint32_t>& strip,
                                            std::vector<int32_t>& stripTriangles) {
    const uint32_t* v = m_Triangles[triangle].v;
    const uint32_t starts[3][2] = {{v[0], v[1]}, {v[2], v[0]}, {v[1], v[2]}};
    const size_t n = m_Triangles.size();
    std::vector<uint32_t> bestIndices;
    std::vector<int32_t> bestTriangles;
    int bestLength = 0;
    int bestFirst = 0;
    for (const auto& start : starts) {
        std::vector<uint32_t> indices(n + 5, ~0u);
        std::vector<int32_t> triangles(n + 2, -1);
        std::vector<uint8_t> used = m_Used;
        const int first = TrackStrip(triangle, start[0], start[1], 0, used, indices.data(), triangles.data());
        std::reverse(indices.begin(), indices.begin() + first);
        std::reverse(triangles.begin(), triangles.begin() + (first - 2));
        const int second = TrackStrip(triangle, indices[size_t(first - 3)], indices[size_t(first - 2)], 1, used,
                                      indices.data() + (first - 3), triangles.data() + (first - 3));
        const int length = first + second - 3;
        if (length > bestLength) {
            bestLength = length;
            bestFirst = first;
            bestIndices.assign(indices.begin(), indices.begin() + length);
            bestTriangles.assign(triangles.begin(), triangles.begin() + (length - 2));
        }
    }
    for (int32_t t : bestTriangles)
        if (t >= 0)
            m_Used[size_t(t)] = 1;
    if (bestFirst % 2 == 1) {
        // The strip would start with the opposite winding: swap for short strips, reverse longer ones (and shift by
        // a repeated first index when the reversal alone leaves the parity odd).
        if (bestLength <= 4) {
            std::swap(bestIndices[1], bestIndices[2]);
        } else {
            std::reverse(bestIndices.begin(), bestIndices.end());
            if ((bestLength - bestFirst) % 2 == 1)
                bestIndices.insert(bestIndices.begin(), bestIndices.front());
        }
    }
    strip = std::move(bestIndices);
    stripTriangles = std::move(bestTriangles);
}

int TriangleStripBuilder::Compute(Result& result) {
    result = Result();
    if (!m_Ready)
        return 0;
    const size_t n = m_Triangles.size();
    m_Used.assign(n, 0);
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    auto neighbours = [this](uint32_t t) {
        int count = 0;
        for (int32_t link : m_Triangles[t].links)
            count += link != -1 ? 1 : 0;
        return count;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return neighbours(a) < neighbours(b); });
    std::vector<std::vector<uint32_t>> strips;
    for (uint32_t t : order) {
        if (m_Used[t])
            continue;
        std::vector<uint32_t> strip;
        std::vector<int32_t> triangles;
        ComputeBestStrip(t, strip, triangles);
        strips.push_back(std::move(strip));
    }
    // Join: the last index of one strip and the first of the next make degenerate triangles; an odd running length
    // would flip the winding of the next strip, so its first index is repeated (or dropped when already doubled).
    std::vector<uint32_t> joined;
    for (size_t s = 0; s < strips.size(); ++s) {
        std::vector<uint32_t>& strip = strips[s];
        if (s > 0) {
            const bool odd = joined.size() % 2 == 1;
            joined.push_back(joined.back());
            joined.push_back(strip.front());
            if (odd) {
                if (strip.size() >= 2 && strip[0] == strip[1])
                    strip.erase(strip.begin());
                else
                    joined.push_back(strip.front());
            }
        }
        joined.insert(joined.end(), strip.begin(), strip.end());
    }
    result.stripCount = joined.empty() ? 0 : 1;
    if (!joined.empty())
        result.stripLengths.push_back(uint32_t(joined.size()));
    result.indices = std::move(joined);
    return 1;
}
