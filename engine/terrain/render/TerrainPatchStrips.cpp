/*
 * Produces the index data of a terrain patch for the sixteen combinations of full and stitched
 * sides. BuildPatchTriangles splits the patch into three regions that must neither overlap nor
 * leave gaps: stitched border segments, corners, and a regular grid for the rest. GetPatchStrip
 * turns that list into a strip on the first request for a mask and returns the stored one
 * afterwards.
 */
#include "engine/terrain/render/TerrainPatchStrips.h"

#include "engine/assets/mesh/TriangleStrips.h"

namespace terrain_patch {
namespace {

// Takes three grid points as (i, k) pairs and appends their vertex numbers to the caller's vector,
// which it holds by reference. Point (1, 15) becomes 17 * 1 + 15 = 32.
struct PatchTriangleWriter {
    std::vector<uint32_t>& out;
    void Add(int i0, int k0, int i1, int k1, int i2, int k2) {
        out.push_back(uint32_t(kPatchSide * i0 + k0));
        out.push_back(uint32_t(kPatchSide * i1 + k1));
        out.push_back(uint32_t(kPatchSide * i2 + k2));
    }
};

// One coarse segment from w to w + 2 of a stitched side: it skips the edge vertex at w + 1.
void AddStitchedSegment(PatchTriangleWriter& t, int side, int w) {
    switch (side) {
    // Three triangles replace the four of two border cells. For w = 2 the middle one is (0, 2),
    // (0, 4), (1, 3), so its outer edge runs straight past (0, 3), and the other two fill the gaps
    // on either side.
    case 0:
        t.Add(1, w, 0, w, 1, w + 1);
        t.Add(0, w, 0, w + 2, 1, w + 1);
        t.Add(0, w + 2, 1, w + 2, 1, w + 1);
        break;
    case 1:
        t.Add(15, w, 15, w + 1, 16, w);
        t.Add(16, w, 15, w + 1, 16, w + 2);
        t.Add(16, w + 2, 15, w + 1, 15, w + 2);
        break;
    case 2:
        t.Add(w, 16, w + 1, 15, w, 15);
        t.Add(w + 1, 15, w, 16, w + 2, 16);
        t.Add(w + 2, 16, w + 2, 15, w + 1, 15);
        break;
    default:
        t.Add(w, 0, w, 1, w + 1, 1);
        t.Add(w + 1, 1, w + 2, 0, w, 0);
        t.Add(w + 2, 0, w + 1, 1, w + 2, 1);
        break;
    }
}

// A corner's triangles: `xFull`/`zFull` tell whether the corner's x side (-x or +x) and z side are drawn in full.
// Corners: 0 = (-x, +z), 1 = (+x, +z), 2 = (-x, -z), 3 = (+x, -z).
void AddCorner(PatchTriangleWriter& t, int corner, bool xFull, bool zFull) {
    using Tri = int[6];
    // With both sides stitched, four triangles cover the three border cells around the corner. For
    // corner 0 they leave out the odd edge vertices (0, 15) and (1, 16).
    static const Tri kBoth[4][4] = {
        {{0, 14, 1, 15, 1, 14}, {1, 15, 2, 16, 2, 15}, {0, 16, 1, 15, 0, 14}, {2, 16, 1, 15, 0, 16}},
        {{15, 15, 16, 14, 15, 14}, {14, 16, 15, 15, 14, 15}, {15, 15, 16, 16, 16, 14}, {15, 15, 14, 16, 16, 16}},
        {{1, 1, 0, 2, 1, 2}, {2, 0, 1, 1, 2, 1}, {1, 1, 0, 0, 0, 2}, {1, 1, 2, 0, 0, 0}},
        {{16, 2, 15, 1, 15, 2}, {15, 1, 14, 0, 14, 1}, {16, 0, 15, 1, 16, 2}, {14, 0, 15, 1, 16, 0}},
    };
    // With one side full, its border cells belong to the grid, so three triangles cover the two
    // remaining cells along the stitched side.
    static const Tri kXFull[4][3] = {
        {{0, 16, 1, 15, 0, 15}, {1, 15, 2, 16, 2, 15}, {2, 16, 1, 15, 0, 16}},
        {{15, 15, 16, 16, 16, 15}, {14, 16, 15, 15, 14, 15}, {15, 15, 14, 16, 16, 16}},
        {{1, 1, 0, 0, 0, 1}, {2, 0, 1, 1, 2, 1}, {1, 1, 2, 0, 0, 0}},
        {{16, 0, 15, 1, 16, 1}, {15, 1, 14, 0, 14, 1}, {14, 0, 15, 1, 16, 0}},
    };
    static const Tri kZFull[4][3] = {
        {{1, 15, 1, 14, 0, 14}, {0, 16, 1, 15, 0, 14}, {1, 15, 0, 16, 1, 16}},
        {{15, 14, 15, 15, 16, 14}, {15, 15, 16, 16, 16, 14}, {16, 16, 15, 15, 15, 16}},
        {{1, 2, 1, 1, 0, 2}, {1, 1, 0, 0, 0, 2}, {0, 0, 1, 1, 1, 0}},
        {{15, 1, 15, 2, 16, 2}, {16, 0, 15, 1, 16, 2}, {15, 1, 16, 0, 15, 0}},
    };
    if (xFull && zFull)
        return;
    if (!xFull && !zFull) {
        for (const Tri& tri : kBoth[corner])
            t.Add(tri[0], tri[1], tri[2], tri[3], tri[4], tri[5]);
    } else {
        const Tri* tris = xFull ? kXFull[corner] : kZFull[corner];
        for (int n = 0; n < 3; ++n)
            t.Add(tris[n][0], tris[n][1], tris[n][2], tris[n][3], tris[n][4], tris[n][5]);
    }
}

} // namespace

void BuildPatchTriangles(int edgeMask, std::vector<uint32_t>& triangles) {
    triangles.clear();
    PatchTriangleWriter t{triangles};
    const auto full = [edgeMask](int side) { return (edgeMask & (1 << side)) != 0; };
    // Segments run from 2 to 14 along a side, since AddCorner covers 0 to 2 and 14 to 16.
    for (int side = 0; side < 4; ++side)
        if (!full(side))
            for (int w = 2; w <= 12; w += 2)
                AddStitchedSegment(t, side, w);
    // Corner x sides: -x for corners 0 and 2, +x for 1 and 3; z sides: +z for 0 and 1, -z for 2 and 3.
    static const int kCornerX[4] = {0, 1, 0, 1};
    static const int kCornerZ[4] = {2, 2, 3, 3};
    for (int corner = 0; corner < 4; ++corner)
        AddCorner(t, corner, full(kCornerX[corner]), full(kCornerZ[corner]));
    // The grid gives up the border row of a stitched side. For mask 0 it has 14 x 14 cells, or 392
    // triangles; with 72 from segments and 16 from corners that makes 480.
    const int i0 = full(0) ? 0 : 1, i1 = full(1) ? 16 : 15;
    const int k0 = full(3) ? 0 : 1, k1 = full(2) ? 16 : 15;
    for (int k = k0; k < k1; ++k)
        for (int i = i0; i < i1; ++i) {
            t.Add(i, k, i, k + 1, i + 1, k + 1);
            t.Add(i, k, i + 1, k + 1, i + 1, k);
        }
}

const std::vector<uint16_t>& GetPatchStrip(int edgeMask) {
    struct Entry {
        bool built = false;
        std::vector<uint16_t> strip;
    };
    static Entry s_Strips[16];
    Entry& entry = s_Strips[edgeMask & 15];
    if (!entry.built) {
        // Set before the conversion, so a mask that fails to convert is not tried again and keeps
        // its empty strip. Vertex numbers end at 288, so 16 bits hold them.
        entry.built = true;
        std::vector<uint32_t> triangles;
        BuildPatchTriangles(edgeMask & 15, triangles);
        std::vector<uint32_t> strip;
        if (Stripify(triangles.data(), triangles.size(), strip))
            entry.strip.assign(strip.begin(), strip.end());
    }
    return entry.strip;
}

} // namespace terrain_patch
