/*
 * Turns a triangle list into one long strip in two stages. Init copies the triangles into
 * adjacency records and links those that share an edge. Compute then visits them in the order a
 * radix sort of their neighbour counts gives, grows a strip from each one still unused and
 * collects the indices and lengths in chunked arrays. m_Used is shared by all strips of one
 * Compute, so a triangle lands in one strip. JoinStrips comes last, and the result points into
 * buffers the builder owns.
 */
#include "engine/assets/mesh/TriangleStripBuilder.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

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
    // The vertex order is the winding, so two neighbours wound alike hold their shared edge in
    // opposite directions: (0,1,2) has 1 to 2, (2,1,3) has 2 to 1.
    return (v[0] == from && v[1] == to) || (v[1] == from && v[2] == to) || (v[2] == from && v[0] == to);
}

} // namespace

// ---- TriangleAdjacency ----

bool TriangleAdjacency::Build(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16) {
    m_Triangles.clear();
    m_Triangles.reserve(triangleCount);
    for (size_t i = 0; i < size_t(triangleCount) * 3; i += 3) {
        Triangle t;
        for (size_t k = 0; k < 3; ++k)
            t.v[k] = indices32 != nullptr ? indices32[i + k] : indices16[i + k];
        // Degenerate triangles draw nothing, have no third vertex to track and would link through their repeated
        // vertex: they are left out.
        if (t.v[0] == t.v[1] || t.v[1] == t.v[2] || t.v[0] == t.v[2])
            continue;
        // A real link cannot equal -1: the edge number in its top two bits is at most 2, while -1
        // has both bits set.
        t.links[0] = t.links[1] = t.links[2] = -1;
        m_Triangles.push_back(t);
    }
    // Triangle indices go into 30 bits of a link.
    if (m_Triangles.size() >= (size_t(1) << 30)) {
        m_Triangles.clear();
        return false;
    }
    // Three entries per triangle (edges 0, 1, 2), endpoints in ascending order, as three key columns.
    const size_t edgeCount = m_Triangles.size() * 3;
    std::vector<int32_t> smaller(edgeCount), larger(edgeCount), owner(edgeCount);
    for (uint32_t t = 0; t < m_Triangles.size(); ++t) {
        const uint32_t* v = m_Triangles[t].v;
        const uint32_t pairs[3][2] = {{v[0], v[1]}, {v[0], v[2]}, {v[1], v[2]}};
        for (int e = 0; e < 3; ++e) {
            // Min and max are taken unsigned, then stored as signed keys. Indices from 2^31 up
            // sort as negative, which does not matter here, as the sort has to bring equal pairs
            // together and no more.
            smaller[t * 3 + e] = int32_t(std::min(pairs[e][0], pairs[e][1]));
            larger[t * 3 + e] = int32_t(std::max(pairs[e][0], pairs[e][1]));
            owner[t * 3 + e] = int32_t(t);
        }
    }
    // By larger vertex, then smaller vertex, then triangle: three stable sorts, the last key first.
    RadixSorter sorter;
    sorter.Sort(owner.data(), edgeCount);
    sorter.Sort(smaller.data(), edgeCount);
    const std::vector<uint32_t>& order = sorter.Sort(larger.data(), edgeCount);
    // Equal pairs now stand side by side. A run of one is a boundary edge and keeps its -1, a run
    // of two links two triangles, and a longer one fails the build.
    for (size_t i = 0; i < edgeCount;) {
        const uint32_t first = order[i];
        size_t end = i + 1;
        while (end < edgeCount && smaller[order[end]] == smaller[first] && larger[order[end]] == larger[first])
            ++end;
        if (end - i > 2) {
            m_Triangles.clear();
            return false;
        }
        if (end - i == 2) {
            const uint32_t second = order[i + 1];
            const uint32_t ta = uint32_t(owner[first]), tb = uint32_t(owner[second]);
            Triangle& a = m_Triangles[ta];
            Triangle& b = m_Triangles[tb];
            const uint32_t lo = uint32_t(smaller[first]), hi = uint32_t(larger[first]);
            const int ea = EdgeOf(a.v, lo, hi);
            const int eb = EdgeOf(b.v, lo, hi);
            if (ea < 0 || eb < 0) {
                m_Triangles.clear();
                return false;
            }
            // With tb 5 and eb 2 the link is 5 | 2 << 30, or 0x80000005. It is negative as
            // int32_t, so a link has to be compared with -1 and not tested for its sign.
            a.links[ea] = int32_t(tb | uint32_t(eb) << 30);
            b.links[eb] = int32_t(ta | uint32_t(ea) << 30);
        }
        i = end;
    }
    return true;
}

// ---- RadixSorter ----

const std::vector<uint32_t>& RadixSorter::Sort(const int32_t* keys, size_t count) {
    if (count > m_Order.size()) {
        m_Order.resize(count);
        std::iota(m_Order.begin(), m_Order.end(), 0u);
    } else if (count < m_Order.size()) {
        // The last order of the indices this call has, in their relative order.
        m_Order.erase(std::remove_if(m_Order.begin(), m_Order.end(), [count](uint32_t i) { return i >= count; }),
                      m_Order.end());
    }
    bool ordered = true;
    for (size_t i = 1; i < count && ordered; ++i)
        ordered = keys[m_Order[i - 1]] <= keys[m_Order[i]];
    if (ordered)
        return m_Order;
    m_Scratch.resize(count);
    for (int pass = 0; pass < 4; ++pass) {
        // The top byte carries the sign: flipping its top bit orders negative keys first.
        auto byteOf = [&](uint32_t index) {
            const uint32_t key = uint32_t(keys[index]) ^ (pass == 3 ? 0x80000000u : 0u);
            return (key >> (8 * pass)) & 0xFFu;
        };
        size_t histogram[256] = {};
        for (uint32_t index : m_Order)
            ++histogram[byteOf(index)];
        if (histogram[byteOf(m_Order[0])] == count)
            continue;
        size_t offsets[256];
        size_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            offsets[b] = sum;
            sum += histogram[b];
        }
        // Walking the current order and filling each range upwards keeps equal bytes in their
        // order. Without that, a pass would undo the sorting by the lower bytes.
        for (uint32_t index : m_Order)
            m_Scratch[offsets[byteOf(index)]++] = index;
        m_Order.swap(m_Scratch);
    }
    return m_Order;
}

// ---- ChunkedIntArray ----

void ChunkedIntArray::Push(uint32_t value) {
    if (m_Blocks.empty() || m_Blocks.back().used == m_Blocks.back().capacity) {
        const size_t capacity = m_Blocks.empty() ? size_t(kFirstBlockValues) : m_Blocks.back().capacity * 2;
        m_Blocks.push_back(Block{std::make_unique<uint32_t[]>(capacity), capacity, 0});
    }
    Block& block = m_Blocks.back();
    block.values[block.used++] = value;
    ++m_Size;
}

const uint32_t* ChunkedIntArray::Collapse() {
    // Pointers from the previous collapse end here. The blocks stay, so values can still be pushed
    // and the next collapse holds the old ones too.
    m_Collapsed.reset();
    if (m_Size == 0)
        return nullptr;
    m_Collapsed = std::make_unique<uint32_t[]>(m_Size);
    size_t at = 0;
    for (const Block& block : m_Blocks) {
        std::memcpy(m_Collapsed.get() + at, block.values.get(), block.used * sizeof(uint32_t));
        at += block.used;
    }
    return m_Collapsed.get();
}

// ---- TriangleStripBuilder ----

int TriangleStripBuilder::Init(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16) {
    m_Adjacency.Clear();
    m_Ready = false;
    if (triangleCount == 0) {
        // No triangles link to nothing: the build succeeds and Compute gives no strip.
        m_Ready = true;
        return 1;
    }
    if (indices32 == nullptr && indices16 == nullptr)
        return 0;
    if (!m_Adjacency.Build(triangleCount, indices32, indices16))
        return 0;
    m_Ready = true;
    return 1;
}

// Follows the strip from one triangle across the edge of its two newest vertices and returns the
// number of indices written, which is the number of triangles plus 2. The first triangle is taken
// without looking at its used flag, which lets ComputeBestStrip start from it a second time. For
// (0,1,2) and (2,1,3), starting with 0 and 1, it writes 0 1 2 3 and returns 4.
int TriangleStripBuilder::TrackStrip(uint32_t triangle, uint32_t oldest, uint32_t middle, int parity,
                                     std::vector<uint8_t>& used, uint32_t* indices, int32_t* triangles) const {
    int count = 0;
    indices[count++] = oldest;
    indices[count++] = middle;
    int triangleCount = 0;
    for (;;) {
        const uint32_t* v = m_Adjacency[triangle].v;
        uint32_t newest = v[0];
        for (int k = 0; k < 3; ++k)
            if (v[k] != oldest && v[k] != middle)
                newest = v[k];
        indices[count++] = newest;
        triangles[triangleCount++] = int32_t(triangle);
        used[triangle] = 1;
        const int edge = EdgeOf(v, middle, newest);
        const int32_t link = edge >= 0 ? m_Adjacency[triangle].links[edge] : -1;
        if (link == -1)
            break;
        const uint32_t next = uint32_t(link) & 0x3FFFFFFFu;
        const uint32_t* nv = m_Adjacency[next].v;
        // At parity 0 the triangle holds middle to newest, so a neighbour with the same winding
        // holds newest to middle; at parity 1 it is the other way round. A neighbour wound
        // differently ends the strip.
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

// Tries each of the triangle's three edges as a start. A candidate is tracked one way, reversed,
// and then tracked on from the same triangle the other way. For example 0 1 2 3 becomes 3 2 1 0,
// and the second run rewrites 2 1 0 and goes on over edge (1,0), perhaps to 4, giving 3 2 1 0 4.
void TriangleStripBuilder::ComputeBestStrip(uint32_t triangle) {
    const uint32_t* v = m_Adjacency[triangle].v;
    const uint32_t starts[3][2] = {{v[0], v[1]}, {v[2], v[0]}, {v[1], v[2]}};
    const size_t n = m_Adjacency.GetCount();
    std::vector<uint32_t> bestIndices;
    std::vector<int32_t> bestTriangles;
    int bestLength = 0;
    int bestFirst = 0;
    for (const auto& start : starts) {
        std::vector<uint32_t> indices(n + 5, ~0u);
        std::vector<int32_t> triangles(n + 2, -1);
        // Each candidate works on a copy, so the losers leave no marks; both runs share it, so the
        // second cannot enter a triangle of the first.
        std::vector<uint8_t> used = m_Used;
        const int first = TrackStrip(triangle, start[0], start[1], 0, used, indices.data(), triangles.data());
        std::reverse(indices.begin(), indices.begin() + first);
        std::reverse(triangles.begin(), triangles.begin() + (first - 2));
        const int second = TrackStrip(triangle, indices[size_t(first - 3)], indices[size_t(first - 2)], 1, used,
                                      indices.data() + (first - 3), triangles.data() + (first - 3));
        // Both runs wrote the start triangle's three indices: 4 + 4 - 3 = 5 in the example above.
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
    // After the first reversal the start triangle stands at position first - 3 with its vertices
    // backwards, which is right only at an odd position. An odd first puts it at an even one.
    if (bestFirst % 2 == 1) {
        // The strip would start with the opposite winding: swap for short strips, reverse longer ones (and shift by
        // a repeated first index when the reversal alone leaves the parity odd).
        if (bestLength <= 4) {
            // Indices 1 and 2 belong to both triangles of a strip of four, so one swap flips both:
            // 2 1 0 4 becomes 2 0 1 4.
            std::swap(bestIndices[1], bestIndices[2]);
        } else {
            // The start triangle's vertices now run forwards and need an even position. With
            // length 6 and first 3 it lands at 6 - 3 = 3, and the repeated index moves it to 4;
            // with length 5 it lands at 2 and nothing is added.
            std::reverse(bestIndices.begin(), bestIndices.end());
            if ((bestLength - bestFirst) % 2 == 1)
                bestIndices.insert(bestIndices.begin(), bestIndices.front());
        }
    }
    for (uint32_t index : bestIndices)
        m_StripIndices->Push(index);
    m_StripLengths->Push(uint32_t(bestIndices.size()));
}

// The last index of one strip and the first of the next make degenerate triangles; an odd running length would flip
// the winding of the next strip, so its first index is repeated (or dropped when already doubled).
void TriangleStripBuilder::JoinStrips(uint32_t stripCount, const uint32_t* lengths, const uint32_t* indices) {
    uint32_t last = 0;
    auto push = [&](uint32_t index) {
        m_Joined->Push(index);
        last = index;
    };
    const uint32_t* strip = indices;
    for (uint32_t s = 0; s < stripCount; ++s) {
        const uint32_t* p = strip;
        uint32_t length = lengths[s];
        strip += lengths[s];
        if (s > 0) {
            // Read before the bridge is pushed. After 3 indices the bridge is 3 long and after 4
            // it is 2 long, so the strip starts at position 6 both times.
            const bool odd = m_Joined->Size() % 2 == 1;
            push(last);
            push(p[0]);
            if (odd) {
                if (length >= 2 && p[0] == p[1]) {
                    ++p;
                    --length;
                } else {
                    push(p[0]);
                }
            }
        }
        for (uint32_t i = 0; i < length; ++i)
            push(p[i]);
    }
    m_JoinedLength = uint32_t(m_Joined->Size());
}

int TriangleStripBuilder::Compute(Result& result) {
    result = Result();
    if (!m_Ready)
        return 0;
    m_StripLengths = std::make_unique<ChunkedIntArray>();
    m_StripIndices = std::make_unique<ChunkedIntArray>();
    m_Joined = std::make_unique<ChunkedIntArray>();
    m_JoinedLength = 0;
    const uint32_t n = m_Adjacency.GetCount();
    m_Used.assign(n, 0);
    // Starts from the least-connected triangles, ties by index.
    std::vector<int32_t> neighbours(n, 0);
    for (uint32_t t = 0; t < n; ++t)
        for (int32_t link : m_Adjacency[t].links)
            neighbours[t] += link != -1 ? 1 : 0;
    RadixSorter sorter;
    const std::vector<uint32_t>& order = sorter.Sort(neighbours.data(), n);
    uint32_t stripCount = 0;
    for (uint32_t t : order) {
        if (m_Used[t])
            continue;
        ComputeBestStrip(t);
        ++stripCount;
    }
    const uint32_t* lengths = m_StripLengths->Collapse();
    const uint32_t* indices = m_StripIndices->Collapse();
    JoinStrips(stripCount, lengths, indices);
    result.stripCount = m_JoinedLength > 0 ? 1 : 0;
    result.stripLengths = m_JoinedLength > 0 ? &m_JoinedLength : nullptr;
    result.indices = m_Joined->Collapse();
    result.indexCount = m_JoinedLength;
    return 1;
}
