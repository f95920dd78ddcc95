#pragma once

#include <cstdint>
#include <vector>

// Builds triangle strips from a triangle list and joins them into one strip whose triangles keep the input's
// winding. Triangles are linked to their neighbours across shared edges first (an edge shared by three triangles
// makes the build fail: the mesh must be manifold); strips then grow greedily from the triangles with the fewest
// neighbours, keeping the longest of three candidates per start, and are joined with degenerate triangles and a
// parity fix. Degenerate input triangles are dropped. The mesh code accepts the result when it is one strip.
class TriangleStripBuilder {
public:
    struct Result {
        int stripCount = 0;
        std::vector<uint32_t> stripLengths;
        std::vector<uint32_t> indices; // all strips joined into one
    };

    TriangleStripBuilder() = default;
    // 1 when the triangles were taken and linked (also for no triangles), 0 for a missing index list or a
    // non-manifold mesh (the builder is then empty). The 32-bit list is used when given, else the 16-bit one.
    int Init(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16);
    // 1 when the strip was built (one strip, or none when every triangle was degenerate); 0 after a failed Init.
    int Compute(Result& result);

private:
    struct Triangle {
        uint32_t v[3];
        int32_t links[3]; // per edge (A,B), (A,C), (B,C): neighbour index | its edge << 30, -1 at a boundary
    };
    int TrackStrip(uint32_t triangle, uint32_t oldest, uint32_t middle, int parity, std::vector<uint8_t>& used,
                   uint32_t* indices, int32_t* triangles) const;
    void ComputeBestStrip(uint32_t triangle, std::vector<uint32_t>& strip, std::vector<int32_t>& stripTriangles);

    std::vector<Triangle> m_Triangles;
    std::vector<uint8_t> m_Used;
    bool m_Ready = false;
};
