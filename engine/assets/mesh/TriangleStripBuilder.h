#pragma once

#include <cstdint>
#include <vector>

// Builds triangle strips from a triangle list: greedy strips along shared edges that keep every triangle's
// winding, joined into one strip with degenerate triangles (and a parity fix where a strip would start at an odd
// position). Degenerate input triangles are dropped.
class TriangleStripBuilder {
public:
    struct Result {
        int stripCount = 0;
        std::vector<uint32_t> stripLengths;
        std::vector<uint32_t> indices; // all strips joined into one
    };

    TriangleStripBuilder() = default;
    // 1 when the triangles were taken (at least one triangle and an index list), else 0. Exactly one of the lists
    // is used: the 32-bit one when given, else the 16-bit one.
    int Init(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16);
    // 1 when the strip was built; the result then holds one strip (or none when every triangle is degenerate).
    int Compute(Result& result);

private:
    std::vector<uint32_t> m_Triangles;
};
