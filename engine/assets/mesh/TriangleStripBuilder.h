#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Builds triangle strips from a triangle list and joins them into one strip whose triangles keep the input's
// winding. Triangles are linked to their neighbours across shared edges first (TriangleAdjacency; an edge shared by
// three triangles makes the build fail: the mesh must be manifold); strips then grow greedily from the triangles
// with the fewest neighbours, keeping the longest of three candidates per start, and are joined with degenerate
// triangles and a parity fix. Degenerate input triangles are dropped. The mesh code (Stripify) calls Init, then
// Compute, and accepts the result when it is one strip. Single-threaded; one builder per call.

// Triangles and their neighbours across shared edges.
class TriangleAdjacency {
public:
    // Three vertex indices in input order, then one link per edge (0 (A,B), 1 (A,C), 2 (B,C), either direction):
    // the neighbour's index in bits 0-29 and its own edge number for the shared edge in bits 30-31, -1 at a boundary.
    struct Triangle {
        uint32_t v[3];
        int32_t links[3];
    };
    static_assert(sizeof(Triangle) == 24, "adjacency records are 24 bytes");

    // False (and no triangles) for a non-manifold or inconsistent edge, or more triangles than a link can name.
    bool Build(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16);
    void Clear() { m_Triangles.clear(); }
    uint32_t GetCount() const { return uint32_t(m_Triangles.size()); }
    const Triangle& operator[](uint32_t index) const { return m_Triangles[index]; }

private:
    std::vector<Triangle> m_Triangles;
};

// Sorts 32-bit keys, compared as signed, by byte-wise radix passes and answers the index order. It keeps its order
// between calls of equal or smaller size (a smaller call keeps the relative order of the indices it has) and sorts
// stably from it, so sorting by k1, then k2, then k3 orders by (k3, k2, k1); a larger call starts from the identity. A pass whose byte all keys share is skipped, and so is the
// whole sort when the keys already stand in order.
class RadixSorter {
public:
    const std::vector<uint32_t>& Sort(const int32_t* keys, size_t count);
    const std::vector<uint32_t>& GetOrder() const { return m_Order; }

private:
    std::vector<uint32_t> m_Order;
    std::vector<uint32_t> m_Scratch;
};

// A growable array of 32-bit values kept as a chain of blocks (the first of 4096 bytes, each further one twice the
// last), so growing copies nothing; Collapse copies all blocks into one buffer, owned by the array until the next
// collapse or its destruction.
class ChunkedIntArray {
public:
    enum { kFirstBlockValues = 4096 / sizeof(uint32_t) };
    void Push(uint32_t value);
    size_t Size() const { return m_Size; }
    // Null when empty.
    const uint32_t* Collapse();

private:
    struct Block {
        std::unique_ptr<uint32_t[]> values;
        size_t capacity;
        size_t used;
    };
    std::vector<Block> m_Blocks;
    size_t m_Size = 0;
    std::unique_ptr<uint32_t[]> m_Collapsed;
};

class TriangleStripBuilder {
public:
    // Strips one after another; after Compute one joined strip (or none). The pointers stay valid until the next
    // Init or Compute of the builder, or its destruction.
    struct Result {
        int stripCount = 0;
        const uint32_t* stripLengths = nullptr;
        const uint32_t* indices = nullptr;
        uint32_t indexCount = 0;
    };

    TriangleStripBuilder() = default;
    // 1 when the triangles were taken and linked (also for no triangles), 0 for a missing index list or a
    // non-manifold mesh (the builder is then empty). The 32-bit list is used when given, else the 16-bit one.
    int Init(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16);
    // 1 when the strip was built (one strip, or none when there were no triangles); 0 after a failed Init.
    int Compute(Result& result);

private:
    int TrackStrip(uint32_t triangle, uint32_t oldest, uint32_t middle, int parity, std::vector<uint8_t>& used,
                   uint32_t* indices, int32_t* triangles) const;
    // Appends the best strip from `triangle` to the output arrays and marks its triangles used.
    void ComputeBestStrip(uint32_t triangle);
    void JoinStrips(uint32_t stripCount, const uint32_t* lengths, const uint32_t* indices);

    TriangleAdjacency m_Adjacency;
    std::vector<uint8_t> m_Used;
    bool m_Ready = false;
    std::unique_ptr<ChunkedIntArray> m_StripLengths, m_StripIndices, m_Joined;
    uint32_t m_JoinedLength = 0;
};
