#pragma once

#include <cstdint>
#include <vector>

// Index data of one height-map patch (17 x 17 vertices, vertex (i, k) = 17 i + k with i along x and k along z).
// The edge mask says which sides are drawn at full resolution: bit d set (0 = -x, 1 = +x, 2 = +z, 3 = -z) keeps
// every edge vertex; clear stitches that side to a neighbour one level coarser by skipping every odd edge vertex,
// so the shared edge is the coarser patch's edge and no crack opens. Every triangle has the winding of the inner
// cells, and the triangles of any mask cover the patch exactly once (512 - 8 x stitched sides).
namespace terrain_patch {

constexpr int kPatchSide = 17;
constexpr int kPatchVertexCount = kPatchSide * kPatchSide;

// The triangle list of an edge mask (only its low 4 bits count), three indices a triangle.
void BuildPatchTriangles(int edgeMask, std::vector<uint32_t>& triangles);

// The module-wide strip of an edge mask, built on first request and kept until shutdown (main thread only). Empty
// when the list did not convert into a single strip; such patches draw nothing.
const std::vector<uint16_t>& GetPatchStrip(int edgeMask);

} // namespace terrain_patch
