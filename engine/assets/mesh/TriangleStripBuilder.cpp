#include "engine/assets/mesh/TriangleStripBuilder.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using Edge = std::pair<uint32_t, uint32_t>;
Edge MakeEdge(uint32_t a, uint32_t b) { return a < b ? Edge(a, b) : Edge(b, a); }

// Whether (a, b, c) is the triangle t in the same winding (any rotation).
bool SameWinding(const uint32_t* t, uint32_t a, uint32_t b, uint32_t c) {
    for (int r = 0; r < 3; ++r) {
        if (t[r] == a && t[(r + 1) % 3] == b && t[(r + 2) % 3] == c)
            return true;
    }
    return false;
}

} // namespace

int TriangleStripBuilder::Init(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16) {
    m_Triangles.clear();
    if (triangleCount == 0 || (indices32 == nullptr && indices16 == nullptr))
        return 0;
    m_Triangles.reserve(size_t(triangleCount) * 3);
    for (size_t i = 0; i < size_t(triangleCount) * 3; i += 3) {
        uint32_t t[3];
        for (size_t k = 0; k < 3; ++k)
            t[k] = indices32 != nullptr ? indices32[i + k] : indices16[i + k];
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2])
            continue;
        m_Triangles.insert(m_Triangles.end(), t, t + 3);
    }
    return 1;
}

int TriangleStripBuilder::Compute(Result& result) {
    result = Result();
    const size_t count = m_Triangles.size() / 3;
    std::map<Edge, std::vector<uint32_t>> adjacency;
    for (uint32_t t = 0; t < count; ++t) {
        const uint32_t* v = &m_Triangles[size_t(t) * 3];
        for (int e = 0; e < 3; ++e)
            adjacency[MakeEdge(v[e], v[(e + 1) % 3])].push_back(t);
    }
    std::vector<bool> used(count, false);

    // The unused triangle that continues the strip (..., x, y) at a position of the given parity, and its third
    // vertex.
    auto findNext = [&](uint32_t x, uint32_t y, bool oddPosition, uint32_t* third) -> int64_t {
        auto found = adjacency.find(MakeEdge(x, y));
        if (found == adjacency.end())
            return -1;
        for (uint32_t t : found->second) {
            if (used[t])
                continue;
            const uint32_t* v = &m_Triangles[size_t(t) * 3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t d = v[k];
                if (d == x || d == y)
                    continue;
                const bool matches = oddPosition ? SameWinding(v, y, x, d) : SameWinding(v, x, y, d);
                if (matches) {
                    *third = d;
                    return int64_t(t);
                }
            }
        }
        return -1;
    };

    std::vector<std::vector<uint32_t>> strips;
    for (uint32_t start = 0; start < count; ++start) {
        if (used[start])
            continue;
        const uint32_t* v = &m_Triangles[size_t(start) * 3];
        // Start from the rotation that can be continued, when one can.
        int rotation = 0;
        for (int r = 0; r < 3; ++r) {
            uint32_t third = 0;
            used[start] = true;
            const bool continues = findNext(v[(r + 1) % 3], v[(r + 2) % 3], true, &third) >= 0;
            used[start] = false;
            if (continues) {
                rotation = r;
                break;
            }
        }
        std::vector<uint32_t> strip = {v[rotation], v[(rotation + 1) % 3], v[(rotation + 2) % 3]};
        used[start] = true;
        for (;;) {
            const size_t length = strip.size();
            uint32_t third = 0;
            const int64_t next = findNext(strip[length - 2], strip[length - 1], (length - 2) % 2 == 1, &third);
            if (next < 0)
                break;
            used[size_t(next)] = true;
            strip.push_back(third);
        }
        strips.push_back(std::move(strip));
    }

    for (const std::vector<uint32_t>& strip : strips) {
        std::vector<uint32_t>& joined = result.indices;
        if (!joined.empty()) {
            // The next strip must begin at an even position to keep its winding.
            if (joined.size() % 2 == 1)
                joined.push_back(joined.back());
            joined.push_back(joined.back());
            joined.push_back(strip.front());
        }
        joined.insert(joined.end(), strip.begin(), strip.end());
    }
    if (!result.indices.empty()) {
        result.stripCount = 1;
        result.stripLengths.push_back(uint32_t(result.indices.size()));
    }
    return 1;
}
