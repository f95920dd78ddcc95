/*
 * Turns plain descriptions of navigation tiles into the bytes of stored tiles and tile sets.
 * GridTile lays out square cells and their adjacency as a TileDesc, BuildTile serialises such a
 * description, and BuildTileSet joins the results behind a set header, each with its reference and
 * size. The ready-made sets at the end chain these steps. They rely on GridParams' default limits
 * and the limits passed to TileRefFor being the same pair, 256 and 1024, since the limits decide
 * how a reference is split into bits.
 */
#include "tests/support/NavMeshFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace navfixture {

namespace {

// Appends the object's raw bytes, so T must be trivially copyable. The copy goes through memcpy
// because the end of the buffer need not be aligned for T.
template <class T> void appendRecord(std::vector<uint8_t>& out, const T& value) {
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Finds the smallest bit count whose power of two reaches `value`: 256 gives 8, 257 gives 9, and 0
// or 1 gives 0.
uint32_t bitsFor(int value) {
    uint32_t v = static_cast<uint32_t>(value);
    uint32_t bits = 0;
    while ((uint32_t(1) << bits) < v)
        ++bits;
    return bits;
}

} // namespace

TileDesc GridTile(int tx, int ty, float tileSize, int cells, const float origin[3], const std::vector<int>& holes,
                  float height) {
    const float o[3] = {origin ? origin[0] : 0.0f, origin ? origin[1] : 0.0f, origin ? origin[2] : 0.0f};
    TileDesc d;
    d.x = tx;
    d.y = ty;
    const float cell = tileSize / static_cast<float>(cells);
    const float x0 = o[0] + tx * tileSize, z0 = o[2] + ty * tileSize;
    // Vertices run row by row with cells + 1 in each row, matching the loop below. With 5 cells,
    // corner (1, 1) is 1 * 6 + 1 = 7. Indices are 16 bits wide, which limits `cells` to 255.
    auto vertexIndex = [cells](int i, int k) { return static_cast<uint16_t>(k * (cells + 1) + i); };
    for (int k = 0; k <= cells; ++k)
        for (int i = 0; i <= cells; ++i) {
            d.vertices.push_back(x0 + i * cell);
            d.vertices.push_back(o[1] + height);
            d.vertices.push_back(z0 + k * cell);
        }
    // Polygons are numbered in a pass of their own, because a cell's neighbours to +x and +z come
    // later in the order. Holes keep -1 and shift the numbers after them: with cells 10 to 13 left
    // out, cell 14 becomes polygon 10.
    std::vector<int> polyOfCell(static_cast<size_t>(cells * cells), -1);
    auto isHole = [&](int c) { return std::find(holes.begin(), holes.end(), c) != holes.end(); };
    for (int c = 0; c < cells * cells; ++c)
        if (!isHole(c))
            polyOfCell[c] = static_cast<int>(d.polys.size()), d.polys.emplace_back();
    for (int k = 0; k < cells; ++k)
        for (int i = 0; i < cells; ++i) {
            const int c = k * cells + i;
            if (polyOfCell[c] < 0)
                continue;
            PolyDesc& p = d.polys[polyOfCell[c]];
            p.vertices = {vertexIndex(i, k), vertexIndex(i, k + 1), vertexIndex(i + 1, k + 1), vertexIndex(i + 1, k)};
            auto inner = [&](int ni, int nk) -> uint16_t {
                const int n = polyOfCell[nk * cells + ni];
                // Neighbours are stored as index + 1, since 0 stands for a wall. A hole therefore
                // reads as a wall.
                return n < 0 ? 0 : static_cast<uint16_t>(n + 1);
            };
            // An edge on the tile's rim stores the border bit plus the side it faces: 4 for -x, 2
            // for +z, 0 for +x and 6 for -z. These follow the vertex winding set above, so
            // changing one means changing the other.
            p.neighbours[0] = i == 0 ? uint16_t(kNavBorderEdge | 4) : inner(i - 1, k);
            p.neighbours[1] = k == cells - 1 ? uint16_t(kNavBorderEdge | 2) : inner(i, k + 1);
            p.neighbours[2] = i == cells - 1 ? uint16_t(kNavBorderEdge | 0) : inner(i + 1, k);
            p.neighbours[3] = k == 0 ? uint16_t(kNavBorderEdge | 6) : inner(i, k - 1);
        }
    return d;
}

// Ground polygons come first and connection polygons after them. The detail meshes, the tree and
// firstConnectionPoly all depend on that split.
std::vector<uint8_t> BuildTile(const TileDesc& desc) {
    std::vector<float> verts = desc.vertices;
    std::vector<dtNavPoly> polys;
    int borderEdges = 0, innerEdges = 0;
    for (const PolyDesc& pd : desc.polys) {
        dtNavPoly p{};
        p.firstLink = kNavNullLink;
        p.vertexCount = static_cast<uint8_t>(pd.vertices.size());
        for (size_t k = 0; k < pd.vertices.size(); ++k) {
            p.vertices[k] = pd.vertices[k];
            p.neighbours[k] = pd.neighbours[k];
            if (pd.neighbours[k] & kNavBorderEdge)
                ++borderEdges;
            else if (pd.neighbours[k] != 0)
                ++innerEdges;
        }
        p.flags = pd.flags;
        p.setArea(pd.area);
        p.setType(kNavPolyTypeGround);
        polys.push_back(p);
    }
    const int groundCount = static_cast<int>(polys.size());
    std::vector<dtMeshConnection> connections;
    for (const ConnectionDesc& cd : desc.connections) {
        dtNavPoly p{};
        p.firstLink = kNavNullLink;
        p.vertexCount = 2;
        // The endpoints go behind the ground vertices, and each index is taken before its insert,
        // when size / 3 is still the next free vertex.
        p.vertices[0] = static_cast<uint16_t>(verts.size() / 3);
        verts.insert(verts.end(), cd.start, cd.start + 3);
        p.vertices[1] = static_cast<uint16_t>(verts.size() / 3);
        verts.insert(verts.end(), cd.end, cd.end + 3);
        // The flag is the bit numbered by the area, so the default area 2 gives flags 4, while
        // ground polygons carry the flags of their description. The area must stay below 32 for
        // the shift.
        p.flags = uint32_t(1) << cd.area;
        p.setArea(cd.area);
        p.setType(kNavPolyTypeConnection);
        dtMeshConnection c{};
        std::memcpy(c.start, cd.start, sizeof(c.start));
        std::memcpy(c.end, cd.end, sizeof(c.end));
        c.radius = cd.radius;
        c.costOverride = cd.costOverride;
        // Read before the push below, so it is the index this connection's polygon is about to
        // get.
        c.polygon = static_cast<uint16_t>(polys.size());
        c.flags = cd.bidirectional ? kNavConnectionBidirectional : 0;
        c.side = cd.side;
        c.owner = 0;
        polys.push_back(p);
        connections.push_back(c);
    }

    dtTileHeader h{};
    h.magic = kNavTileMagic;
    h.version = kNavTileVersion;
    h.tileX = desc.x;
    h.tileY = desc.y;
    h.tileLayer = desc.layer;
    h.polygonCount = static_cast<int32_t>(polys.size());
    h.vertexCount = static_cast<int32_t>(verts.size() / 3);
    // One slot for each inner edge, four for each border edge and four for each connection. A full
    // 5 x 5 tile has 80 inner and 20 border edges, so 80 + 80 = 160 slots. A negative extraLinks
    // shrinks this.
    h.linkCapacity = innerEdges + borderEdges * 4 + static_cast<int32_t>(connections.size()) * 4 + desc.extraLinks;
    h.detailSubMeshCount = groundCount;
    h.detailVertexCount = 0;
    int triangles = 0;
    for (int p = 0; p < groundCount; ++p)
        triangles += polys[p].vertexCount - 2;
    h.detailTriangleCount = triangles;
    h.connectionCount = static_cast<int32_t>(connections.size());
    h.firstConnectionPoly = groundCount;
    h.flags = desc.heightMesh ? kNavTileFlagHeightMesh : 0;
    h.agentHeight = desc.agentHeight;
    h.agentRadius = desc.agentRadius;
    h.agentClimb = desc.agentClimb;
    for (int a = 0; a < 3; ++a) {
        h.boundsMin[a] = 3.4e38f;
        h.boundsMax[a] = -3.4e38f;
    }
    // Only the described vertices count; connection endpoints were added to `verts` alone, so they
    // do not widen the bounds.
    for (size_t v = 0; v < desc.vertices.size() / 3; ++v)
        for (int a = 0; a < 3; ++a) {
            h.boundsMin[a] = std::min(h.boundsMin[a], desc.vertices[v * 3 + a]);
            h.boundsMax[a] = std::max(h.boundsMax[a], desc.vertices[v * 3 + a]);
        }
    // One scale serves all three axes. The minimum of 1 avoids dividing by zero for a degenerate
    // tile, and 60000 keeps the results within 16 bits. A 10-unit tile gets 6000 steps per unit.
    const float extent = std::max({h.boundsMax[0] - h.boundsMin[0], h.boundsMax[1] - h.boundsMin[1],
                                   h.boundsMax[2] - h.boundsMin[2], 1.0f});
    h.quantFactor = 60000.0f / extent;

    // Tree: one root spanning every leaf, then one leaf per ground polygon.
    std::vector<dtTreeNode> nodes;
    if (desc.tree && groundCount > 0) {
        dtTreeNode root{};
        root.boundsMin[0] = root.boundsMin[1] = root.boundsMin[2] = 0;
        root.boundsMax[0] = root.boundsMax[1] = root.boundsMax[2] = 65535;
        // A negative value marks an inner node and holds the number of nodes in its subtree,
        // itself included: -26 for 25 leaves. Leaves hold their polygon index, which is zero or
        // more.
        root.value = -(groundCount + 1);
        nodes.push_back(root);
        for (int p = 0; p < groundCount; ++p) {
            dtTreeNode leaf{};
            for (int a = 0; a < 3; ++a) {
                float lo = 3.4e38f, hi = -3.4e38f;
                for (int k = 0; k < polys[p].vertexCount; ++k) {
                    const float v = verts[polys[p].vertices[k] * 3 + a];
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                // Rounding down here and up below means the stored box never ends up smaller than
                // the polygon through quantisation. In a 10-unit tile at the origin, x from 2 to 4
                // becomes 12000 to 24000.
                leaf.boundsMin[a] = static_cast<uint16_t>(std::floor(h.quantFactor * (lo - h.boundsMin[a])));
                leaf.boundsMax[a] = static_cast<uint16_t>(std::ceil(h.quantFactor * (hi - h.boundsMin[a])));
            }
            leaf.value = p;
            nodes.push_back(leaf);
        }
    }
    h.treeNodeCount = static_cast<int32_t>(nodes.size());

    std::vector<uint8_t> out;
    // Sections follow one another without padding, and the header's counts are their only lengths,
    // so the order and number of records written below must agree with `h`.
    appendRecord(out, h);
    for (float f : verts)
        appendRecord(out, f);
    for (const dtNavPoly& p : polys)
        appendRecord(out, p);
    for (int i = 0; i < h.linkCapacity; ++i)
        appendRecord(out, dtPolyLink{0, kNavNullLink, 0, 0, 0, 0});
    int triangleBase = 0;
    for (int p = 0; p < groundCount; ++p) {
        const int count = polys[p].vertexCount - 2;
        // No extra detail vertices are used; the running base points at the polygon's first
        // triangle. Quads give bases 0, 2, 4 and so on.
        appendRecord(out, dtDetailSubMesh{0, static_cast<uint32_t>(triangleBase), 0, static_cast<uint16_t>(count)});
        triangleBase += count;
    }
    // Fans each polygon out from its vertex 0: a quad yields (0, 1, 2) and (0, 2, 3). This visits
    // polygons in the same order as the bases above.
    for (int p = 0; p < groundCount; ++p)
        for (int k = 1; k + 1 < polys[p].vertexCount; ++k)
            appendRecord(out, dtDetailTriangle{{0, static_cast<uint16_t>(k), static_cast<uint16_t>(k + 1)}, 0});
    for (const dtTreeNode& n : nodes)
        appendRecord(out, n);
    for (const dtMeshConnection& c : connections)
        appendRecord(out, c);
    return out;
}

// Packs salt, slot and polygon from high bits to low. Limits of 256 and 1024 take 8 and 10 bits,
// so slot 0 gives 1 << 18 = 262144 and slot 1 gives 263168. An index of maxTiles or more would
// spill into the salt.
uint32_t TileRefFor(int index, int maxTiles, int maxPolys) {
    const uint32_t tileBits = bitsFor(maxTiles), polyBits = bitsFor(maxPolys);
    return (uint32_t(1) << (tileBits + polyBits)) | (static_cast<uint32_t>(index) << polyBits);
}

std::vector<uint8_t> BuildTileSet(const dtTileMeshParams& params, const std::vector<SetEntry>& entries) {
    std::vector<uint8_t> out;
    dtTileSetHeader h{};
    h.magic = kNavTileSetMagic;
    h.version = kNavTileSetVersion;
    h.tileCount = static_cast<int32_t>(entries.size());
    h.params = params;
    appendRecord(out, h);
    for (const SetEntry& e : entries) {
        // The byte count is what separates one tile from the next. An entry with an empty tile
        // writes size 0 and no data, yet still counts in tileCount.
        appendRecord(out, dtTileSetEntry{e.tileRef, static_cast<int32_t>(e.tile.size())});
        out.insert(out.end(), e.tile.begin(), e.tile.end());
    }
    return out;
}

dtTileMeshParams GridParams(float tileSize, int maxTiles, int maxPolys, const float origin[3]) {
    dtTileMeshParams p{};
    if (origin != nullptr)
        std::memcpy(p.origin, origin, sizeof(p.origin));
    p.tileWidth = tileSize;
    p.tileDepth = tileSize;
    p.maxTiles = maxTiles;
    p.maxPolys = maxPolys;
    return p;
}

std::vector<uint8_t> FlatSquareSet() {
    return BuildTileSet(GridParams(10.0f), {{TileRefFor(0, 256, 1024), BuildTile(GridTile(0, 0, 10.0f, 5))}});
}

// The slot number is the entry count before the push, so slots run along x first, then z.
std::vector<uint8_t> GridSet(int tilesX, int tilesZ, int cells) {
    std::vector<SetEntry> entries;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x)
            entries.push_back({TileRefFor(static_cast<int>(entries.size()), 256, 1024),
                               BuildTile(GridTile(x, z, 10.0f, cells))});
    return BuildTileSet(GridParams(10.0f), entries);
}

std::vector<uint8_t> WallSet() {
    return BuildTileSet(GridParams(10.0f),
                        {{TileRefFor(0, 256, 1024), BuildTile(GridTile(0, 0, 10.0f, 5, nullptr, {10, 11, 12, 13}))}});
}

std::vector<uint8_t> IslandsSet(int westExtraLinks) {
    // Tile 0 keeps columns 0-3 of its 5 x 5 cells, tile 1 columns 1-4: a 4-unit gap from x = 8 to x = 12.
    TileDesc west = GridTile(0, 0, 10.0f, 5, nullptr, {4, 9, 14, 19, 24});
    // With the facing columns gone, neither tile has a border edge towards the other, which leaves
    // the connection as the only way across.
    TileDesc east = GridTile(1, 0, 10.0f, 5, nullptr, {0, 5, 10, 15, 20});
    ConnectionDesc jump{};
    // Each end lies 0.1 inside the nearest remaining cell: 7.9 in the column from 6 to 8, 12.1 in
    // the one from 12 to 14.
    const float start[3] = {7.9f, 0.0f, 5.0f}, end[3] = {12.1f, 0.0f, 5.0f};
    std::memcpy(jump.start, start, sizeof(start));
    std::memcpy(jump.end, end, sizeof(end));
    jump.side = 0;
    west.connections.push_back(jump);
    // Tile 0 has 62 inner edges, 13 border edges and one connection, so it starts from 62 + 52 + 4
    // = 118 slots before this is added.
    west.extraLinks = westExtraLinks;
    return BuildTileSet(GridParams(10.0f), {{TileRefFor(0, 256, 1024), BuildTile(west)},
                                            {TileRefFor(1, 256, 1024), BuildTile(east)}});
}

} // namespace navfixture
