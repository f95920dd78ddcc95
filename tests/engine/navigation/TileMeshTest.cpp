/*
 * Checks how stored tile sets become a linked mesh: which bytes are accepted, which polygons get
 * linked within and across tiles, and when a reference stops resolving. Many tests build a set in
 * memory, load it through LoadedNavMesh and compare status and links; others configure a dtNavMesh
 * directly to control insertion and removal. A reference packs salt, tile slot and polygon index
 * into 32 bits, and dropping a tile changes its slot's salt, which makes older references fail.
 * The refusal cases patch bytes at fixed offsets and so depend on the layout of the stored
 * structures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"
#include "tests/engine/navigation/NavTestHelpers.h"
#include "tests/support/NavMeshFixtures.h"

using namespace navfixture;

namespace {

// The polygon index occupies the lowest bits of a reference and is zero in the tile's base, so an
// OR is enough. poly must fit the mesh's polygon bits, or it would run into the slot number.
dtNavRef PolyRef(const dtNavMesh& mesh, int slot, int poly) {
    return mesh.tileRefBase(mesh.tileSlot(slot)) | static_cast<dtNavRef>(poly);
}

// Each limit takes the bits needed to number that many items, and the salt gets the rest of the
// 32. 256 and 1024 take 8 and 10 and leave 14; 300 is not a power of two and takes 9, as 8 bits
// reach only 256. With 1 and 0 nothing is taken, yet the salt is held to 31.
TEST(TileMeshTest, ConfigureSplitsTheReferenceBits) {
    struct Case {
        int maxTiles, maxPolys;
        NavStatus status;
        uint32_t tileBits, polyBits, saltBits;
    } cases[] = {
        {256, 1024, kNavSuccess, 8, 10, 14},
        {4096, 65536, kNavFailure | kNavInvalidParam, 0, 0, 0}, // 4 salt bits left
        {1, 0, kNavSuccess, 0, 0, 31},
        {300, 1000, kNavSuccess, 9, 10, 13},
    };
    for (const Case& c : cases) {
        dtNavMesh mesh;
        const NavStatus s = mesh.configure(GridParams(10.0f, c.maxTiles, c.maxPolys), 1);
        EXPECT_EQ(s, c.status) << c.maxTiles << " " << c.maxPolys;
        // The bit counts in a refused row are fillers and are not compared.
        if (navSucceeded(s)) {
            EXPECT_EQ(mesh.tileBits(), c.tileBits);
            EXPECT_EQ(mesh.polyBits(), c.polyBits);
            EXPECT_EQ(mesh.saltBits(), c.saltBits);
        }
    }
}

TEST(TileMeshTest, FlatTileLinksInteriorEdgesInEdgeOrder) {
    LoadedNavMesh m(FlatSquareSet());
    ASSERT_EQ(m.status, kNavSuccess);
    EXPECT_EQ(m.mesh->tilesInUse(), 1);
    const dtMeshTile* tile = m.mesh->tileAtCell(0, 0, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->header->polygonCount, 25);
    // Centre cell 12: neighbours -x (11), +z (17), +x (13), -z (7), linked in ascending edge order.
    const std::vector<dtNavRef> expected = {PolyRef(*m.mesh, 0, 11), PolyRef(*m.mesh, 0, 17), PolyRef(*m.mesh, 0, 13),
                                            PolyRef(*m.mesh, 0, 7)};
    // The order matters as well as the set of targets, since the vectors are compared element by
    // element. Cells are numbered row by row, five to a row, so 12 is column 2 of row 2 and its z
    // neighbours are 5 away.
    EXPECT_EQ(LinkTargets(*m.mesh, PolyRef(*m.mesh, 0, 12)), expected);
    // A corner cell's outer edges face no tile: only its two inner neighbours.
    EXPECT_EQ(LinkTargets(*m.mesh, PolyRef(*m.mesh, 0, 0)).size(), 2u);
}

std::vector<uint8_t> SetWithTile(const std::vector<uint8_t>& tile, uint32_t tileRef = TileRefFor(0, 256, 1024)) {
    return BuildTileSet(GridParams(10.0f), {{tileRef, tile}});
}

// Overwrites a value inside serialized bytes. memcpy allows offsets that are not aligned for T.
// Nothing checks the range, so offset + sizeof(T) must lie within bytes.
template <class T> void Poke(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// Each case damages one thing in an otherwise good set, so the expected status points at a single
// check. The offsets assume one entry: set header, entry, tile header, nine vertices of 12 bytes,
// then the polygons.
TEST(TileMeshTest, BrokenSetsAreRefusedWithoutInsertingTheBadTile) {
    const std::vector<uint8_t> good = BuildTile(GridTile(0, 0, 10.0f, 2));
    const size_t tileAt = sizeof(dtTileSetHeader) + sizeof(dtTileSetEntry);
    const size_t polysAt = tileAt + sizeof(dtTileHeader) + 12 * 9; // 3 x 3 grid vertices
    struct Case {
        const char* name;
        std::vector<uint8_t> set;
        NavStatus status;
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> s = SetWithTile(good);
        std::memcpy(s.data(), "MSET", 4); // the magic in reading order instead of stored order
        cases.push_back({"set magic in reading order", s, kNavFailure | kNavWrongMagic});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        Poke<int32_t>(s, 4, 2);
        cases.push_back({"set version 2", s, kNavFailure | kNavWrongVersion});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        std::memcpy(s.data() + tileAt, "DNAV", 4);
        cases.push_back({"tile magic DNAV in stored order", s, kNavFailure | kNavWrongMagic});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        Poke<int32_t>(s, tileAt + 4, 12);
        cases.push_back({"tile version 12", s, kNavFailure | kNavWrongVersion});
    }
    // Both entries hold the same tile and so claim the same grid cell; differing slots do not make
    // that acceptable.
    cases.push_back({"repeated cell",
                     BuildTileSet(GridParams(10.0f), {{TileRefFor(0, 256, 1024), good}, {TileRefFor(1, 256, 1024), good}}),
                     kNavFailure});
    cases.push_back({"tileRef slot out of range", SetWithTile(good, TileRefFor(5, 256, 1024)),
                     kNavFailure | kNavOutOfMemory});
    {
        // The tile's counts ask for more bytes than its entry holds.
        std::vector<uint8_t> tile(good.begin(), good.end() - 16);
        cases.push_back({"truncated arrays", SetWithTile(tile), kNavFailure | kNavInvalidParam});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        s.resize(s.size() - 1); // the entry runs past the set
        cases.push_back({"entry past the end", s, kNavFailure | kNavInvalidParam});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        // The count is the largest int32_t, so multiplying it by an entry size in 32 bits would
        // overflow. It has to be refused against the bytes present.
        Poke<int32_t>(s, 8, 0x7FFFFFFF);
        cases.push_back({"tile count beyond the bytes", s, kNavFailure | kNavInvalidParam});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        // The vertex indices start 4 bytes into a polygon, so this is the first index of polygon
        // 0. Nine vertices allow 0 to 8.
        Poke<uint16_t>(s, polysAt + 4, 9); // vertex index 9 of 9 vertices
        cases.push_back({"vertex index out of range", s, kNavFailure | kNavInvalidParam});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        // Inner neighbours are stored as index plus one, since 0 means no neighbour. In a tile of
        // four polygons the valid values are therefore 1 to 4. The extra 4 bytes skip two 16-bit
        // neighbours and reach edge 2.
        Poke<uint16_t>(s, polysAt + 16 + 4, 5); // inner neighbour 5 = polygon 4 of 4
        cases.push_back({"neighbour index out of range", s, kNavFailure | kNavInvalidParam});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        Poke<int32_t>(s, tileAt + 24, -1);
        cases.push_back({"negative polygon count", s, kNavFailure | kNavInvalidParam});
    }
    {
        std::vector<uint8_t> s = SetWithTile(good);
        Poke<float>(s, tileAt + 100, 1e30f);
        cases.push_back({"tree quantisation past 16 bits still loads", s, kNavSuccess});
    }
    for (const Case& c : cases) {
        LoadedNavMesh m(c.set);
        EXPECT_EQ(m.status, c.status) << c.name;
        // The repeated-cell row expects plain kNavFailure and is left out: its first tile is good
        // and may already be in the mesh when the second is refused.
        if (c.status != kNavSuccess && c.status != kNavFailure) {
            EXPECT_EQ(m.mesh->tilesInUse(), 0) << c.name;
        }
    }
}

TEST(TileMeshTest, PolygonCountsBeyondTheReferenceWidthAreRefused) {
    // maxPolys 2 leaves one polygon bit; a tile of four polygons cannot be named.
    const std::vector<uint8_t> set =
        BuildTileSet(GridParams(10.0f, 4, 2), {{TileRefFor(0, 4, 2), BuildTile(GridTile(0, 0, 10.0f, 2))}});
    LoadedNavMesh m(set);
    EXPECT_EQ(m.status, kNavFailure | kNavInvalidParam);
    // Polygon 2 would need a second bit, which belongs to the slot number, so its reference would
    // name a different tile.
    EXPECT_EQ(m.mesh->tilesInUse(), 0);
}

TEST(TileMeshTest, EmptyEntryIsSteppedOver) {
    std::vector<SetEntry> entries = {{TileRefFor(0, 256, 1024), BuildTile(GridTile(0, 0, 10.0f, 1))},
                                     {TileRefFor(1, 256, 1024), {}},
                                     {TileRefFor(2, 256, 1024), BuildTile(GridTile(1, 0, 10.0f, 1))}};
    LoadedNavMesh m(BuildTileSet(GridParams(10.0f), entries));
    ASSERT_EQ(m.status, kNavSuccess);
    EXPECT_EQ(m.mesh->tilesInUse(), 2);
    // The slot comes from the entry's reference, not from a running count of loaded tiles, so the
    // third entry stays in slot 2 and slot 1 remains empty.
    EXPECT_NE(m.mesh->tileSlot(2)->header, nullptr);
    EXPECT_EQ(m.mesh->tileSlot(1)->header, nullptr);
}

TEST(TileMeshTest, TilesWithoutTreeOrLinkSlotsLoad) {
    TileDesc noTree = GridTile(0, 0, 10.0f, 2);
    noTree.tree = false;
    LoadedNavMesh a(SetWithTile(BuildTile(noTree)));
    ASSERT_EQ(a.status, kNavSuccess);
    dtNavRef ref = 0;
    float nearest[3];
    const float c[3] = {7.5f, 0.0f, 7.5f}, e[3] = {0.1f, 1.0f, 0.1f};
    ref = a.mesh->findNearestPolyInTile(a.mesh->tileAtCell(0, 0, 0), c, e, nearest);
    // Without a tree the lookup must still find the polygon. The cells are 5 units wide, so (7.5,
    // 7.5) is column 1 of row 1, index 1 * 2 + 1 = 3.
    EXPECT_EQ(ref, PolyRef(*a.mesh, 0, 3));

    std::vector<uint8_t> tile = BuildTile(GridTile(0, 0, 10.0f, 2));
    dtTileHeader h;
    std::memcpy(&h, tile.data(), sizeof(h));
    // Links follow the vertices and polygons. The whole link array is cut out using the old
    // capacity, and only then is the header's capacity set to 0; the arrays behind it are found
    // from the header's counts, so both changes must go together.
    const size_t linksAt = sizeof(dtTileHeader) + 12 * h.vertexCount + sizeof(dtNavPoly) * h.polygonCount;
    tile.erase(tile.begin() + linksAt, tile.begin() + linksAt + sizeof(dtPolyLink) * h.linkCapacity);
    h.linkCapacity = 0;
    std::memcpy(tile.data(), &h, sizeof(h));
    LoadedNavMesh b(SetWithTile(tile));
    ASSERT_EQ(b.status, kNavSuccess);
    // With no slots to hold them even the interior links are absent, yet the load succeeds.
    EXPECT_TRUE(LinkTargets(*b.mesh, PolyRef(*b.mesh, 0, 0)).empty());
}

TEST(TileMeshTest, BorderEdgesLinkAcrossTilesAndDroppedTilesRelinkTheSame) {
    LoadedNavMesh m(GridSet(2, 2));
    ASSERT_EQ(m.status, kNavSuccess);
    ASSERT_EQ(m.mesh->tilesInUse(), 4);
    // Tile 0 cell 1 (column 1, row 0) touches tile 1's cell 0 through its +x edge.
    const dtNavRef east = PolyRef(*m.mesh, 0, 1);
    const dtNavRef neighbour = PolyRef(*m.mesh, 1, 0);
    const std::vector<dtNavRef> before = LinkTargets(*m.mesh, east);
    ASSERT_NE(std::find(before.begin(), before.end(), neighbour), before.end());

    const dtNavRef tile1 = m.mesh->tileRefBase(m.mesh->tileSlot(1));
    uint8_t* data = nullptr;
    int size = 0;
    const dtMeshTile* slot1 = m.mesh->tileSlot(1);
    // The bytes are copied before the drop because the mesh owns the tile's memory, and
    // slot1->data must not be read once the tile has gone.
    std::vector<uint8_t> copy(slot1->data, slot1->data + slot1->dataSize);
    ASSERT_EQ(m.mesh->dropTile(tile1, &data, &size), kNavSuccess);
    EXPECT_EQ(data, nullptr); // the mesh owned it
    EXPECT_FALSE(m.mesh->refIsValid(neighbour));
    const std::vector<dtNavRef> dropped = LinkTargets(*m.mesh, east);
    EXPECT_EQ(std::find(dropped.begin(), dropped.end(), neighbour), dropped.end());
    // The same reference cannot drop the tile twice: its salt is out of date after the first drop.
    EXPECT_EQ(m.mesh->dropTile(tile1, nullptr, nullptr), kNavFailure | kNavInvalidParam);

    // kNavTileFreeData hands the buffer to the mesh, which will release it itself, so it must come
    // from navAlloc and not from new or a vector.
    uint8_t* again = static_cast<uint8_t*>(navAlloc(copy.size()));
    std::memcpy(again, copy.data(), copy.size());
    dtNavRef newBase = 0;
    ASSERT_EQ(m.mesh->insertTile(again, static_cast<int>(copy.size()), kNavTileFreeData, 0, &newBase), kNavSuccess);
    EXPECT_EQ(m.mesh->tileIndexOf(newBase), 1u); // the freed slot is the head of the free list
    // The slot had salt 1 and the drop raised it to 2. The number of the slot is the same, but the
    // old references stay invalid.
    EXPECT_EQ(m.mesh->saltOf(newBase), 2u);
    const std::vector<dtNavRef> after = LinkTargets(*m.mesh, east);
    EXPECT_EQ(after.size(), before.size());
    // The relinked target is polygon 0 under the new salt, so searching for the old neighbour
    // value would fail.
    EXPECT_NE(std::find(after.begin(), after.end(), newBase | 0), after.end());
}

// The way out of a landing takes a slot of the connection's tile, the way back one of the landing tile: a
// connection tile with no slot left loses only the way out.
TEST(TileMeshTest, ALandingsWayBackNeedsOnlyASlotOfTheLandingTile) {
    // Collects the link targets of a tile polygon by polygon. It serves both to count the slots in
    // use and to compare one tile between two meshes.
    const auto linksOf = [](const dtNavMesh& mesh, int slot) {
        std::vector<std::vector<dtNavRef>> links;
        for (int p = 0; p < mesh.tileSlot(slot)->header->polygonCount; ++p)
            links.push_back(LinkTargets(mesh, PolyRef(mesh, slot, p)));
        return links;
    };
    LoadedNavMesh full(IslandsSet());
    ASSERT_EQ(full.status, kNavSuccess);
    const int connection = full.mesh->tileSlot(0)->header->firstConnectionPoly;
    const float end[3] = {12.1f, 0.0f, 5.0f}, extents[3] = {0.5f, 0.5f, 0.5f};
    float nearest[3];
    const dtNavRef landing = full.mesh->findNearestPolyInTile(full.mesh->tileSlot(1), end, extents, nearest);
    ASSERT_NE(landing, 0u);
    const dtNavRef connectionRef = PolyRef(*full.mesh, 0, connection);
    const std::vector<dtNavRef> wayOut = LinkTargets(*full.mesh, connectionRef);
    ASSERT_NE(std::find(wayOut.begin(), wayOut.end(), landing), wayOut.end());
    size_t used = 0;
    for (const std::vector<dtNavRef>& each : linksOf(*full.mesh, 0))
        used += each.size();

    // One slot fewer than the full load used: the landing's way out, taken last, finds none.
    LoadedNavMesh short_(IslandsSet(int(used) - 1 - full.mesh->tileSlot(0)->header->linkCapacity));
    ASSERT_EQ(short_.status, kNavSuccess);
    const std::vector<dtNavRef> shortWayOut = LinkTargets(*short_.mesh, PolyRef(*short_.mesh, 0, connection));
    EXPECT_EQ(std::find(shortWayOut.begin(), shortWayOut.end(), landing), shortWayOut.end());
    const std::vector<dtNavRef> wayBack = LinkTargets(*short_.mesh, landing);
    EXPECT_NE(std::find(wayBack.begin(), wayBack.end(), PolyRef(*short_.mesh, 0, connection)), wayBack.end());
    // Both meshes load their tiles into the same slots with the same references, so the landing
    // tile's links can be compared directly and must not differ at all.
    EXPECT_EQ(linksOf(*short_.mesh, 1), linksOf(*full.mesh, 1));
}

TEST(TileMeshTest, SaltWrapsToOneAndSaltZeroNeverResolves) {
    // maxTiles 2^11, maxPolys 2^11: ten salt bits, so the 1023rd drop wraps the salt.
    const std::vector<uint8_t> tile = BuildTile(GridTile(0, 0, 10.0f, 1));
    dtNavMesh mesh;
    ASSERT_EQ(mesh.configure(GridParams(10.0f, 2048, 2048), 1), kNavSuccess);
    ASSERT_EQ(mesh.saltBits(), 10u);
    std::vector<uint8_t> buffer(tile);
    dtNavRef ref = 0;
    // Ten bits hold salts up to 1023. Starting from 1, 1022 drops reach 1023, and the next would
    // give 1024, which is 0 in ten bits; 0 is skipped and the salt becomes 1. Flags 0 leave the
    // buffer with the test, so the same bytes can be inserted again each round.
    for (int i = 0; i < 1023; ++i) {
        ASSERT_EQ(mesh.insertTile(buffer.data(), static_cast<int>(buffer.size()), 0, 0, &ref), kNavSuccess);
        ASSERT_EQ(mesh.dropTile(ref, nullptr, nullptr), kNavSuccess);
    }
    EXPECT_EQ(mesh.tileSlot(0)->salt, 1u);
    ASSERT_EQ(mesh.insertTile(buffer.data(), static_cast<int>(buffer.size()), 0, 0, &ref), kNavSuccess);
    EXPECT_TRUE(mesh.refIsValid(ref));
    // Slot 0, polygon 0 with salt 0 encodes to the value 0, which stands for no polygon, so it
    // must not resolve even while that slot holds a tile.
    EXPECT_FALSE(mesh.refIsValid(mesh.encodeRef(0, 0, 0)));
    // buffer is declared after mesh and so is destroyed first. Dropping the tile here leaves the
    // mesh without a pointer into freed bytes.
    mesh.dropTile(ref, nullptr, nullptr);
}

// Two one-polygon tiles side by side whose shared border is offset across by `gap`.
bool TilesLinkWithGap(float gap, float overlapLength) {
    TileDesc a, b;
    a.vertices = {0, 0, 0, 0, 0, 10, 10, 0, 10, 10, 0, 0};
    a.polys.push_back({{0, 1, 2, 3}, {0, 0, uint16_t(kNavBorderEdge | 0), 0}});
    b.x = 1;
    const float x = 10.0f + gap;
    b.vertices = {x, 0, 10 - overlapLength, x, 0, 10, x + 10, 0, 10, x + 10, 0, 10 - overlapLength};
    b.polys.push_back({{0, 1, 2, 3}, {uint16_t(kNavBorderEdge | 4), 0, 0, 0}});
    LoadedNavMesh m(BuildTileSet(GridParams(10.0f), {{TileRefFor(0, 256, 1024), BuildTile(a)},
                                                     {TileRefFor(1, 256, 1024), BuildTile(b)}}));
    if (m.status != kNavSuccess)
        return false;
    return !LinkTargets(*m.mesh, PolyRef(*m.mesh, 0, 0)).empty();
}

// The pairs bracket two limits: a gap of 0.009 links and 0.011 does not, and a shared length of
// 0.03 links while 0.015 is too short.
TEST(TileMeshTest, BorderEdgesLinkWithinTheTolerances) {
    EXPECT_TRUE(TilesLinkWithGap(0.009f, 10.0f));
    EXPECT_FALSE(TilesLinkWithGap(0.011f, 10.0f));
    EXPECT_TRUE(TilesLinkWithGap(0.0f, 0.03f));
    EXPECT_FALSE(TilesLinkWithGap(0.0f, 0.015f));
}

TEST(TileMeshTest, CellOfPositionFloorsAndClamps) {
    dtNavMesh mesh;
    ASSERT_EQ(mesh.configure(GridParams(10.0f), 1), kNavSuccess);
    struct Case {
        float x, z;
        int cx, cy;
    } cases[] = {{10.0f, 0.0f, 1, 0}, {9.999f, -0.001f, 0, -1}, {1e10f, -1e10f, 16777216, -16777216}};
    for (const Case& c : cases) {
        const float p[3] = {c.x, 0.0f, c.z};
        int x, y;
        mesh.cellOfPosition(p, &x, &y);
        EXPECT_EQ(x, c.cx);
        EXPECT_EQ(y, c.cy);
    }
}

// Keeps the size of each callback separately from the references, so a test can check how polygons
// are grouped as well as which ones arrive.
struct Collect : dtQueryCallback {
    void visitPolygons(const dtMeshTile*, const dtNavRef* refs, const dtNavPoly* const*, int count) override {
        batches.push_back(count);
        refsSeen.insert(refsSeen.end(), refs, refs + count);
    }
    std::vector<int> batches;
    std::vector<dtNavRef> refsSeen;
};

TEST(TileMeshTest, VisitPolysBatchesAndIgnoresBoxesOutsideTheGrid) {
    // 6 x 6 cells: 36 polygons arrive as a batch of 32 and one of 4.
    LoadedNavMesh m(BuildTileSet(GridParams(10.0f), {{TileRefFor(0, 256, 1024), BuildTile(GridTile(0, 0, 10.0f, 6))}}));
    ASSERT_EQ(m.status, kNavSuccess);
    Collect all;
    // The box spans -5 to 15 in x and z and so covers the whole tile.
    const float c[3] = {5, 0, 5}, e[3] = {10, 1, 10};
    EXPECT_EQ(m.mesh->visitPolys(c, e, &all), kNavSuccess);
    EXPECT_EQ(all.batches, (std::vector<int>{32, 4}));
    Collect none;
    // This box spans 499 to 501, where no tile lies. The visit still succeeds, and the callback
    // receives no references.
    const float far[3] = {500, 0, 500}, small[3] = {1, 1, 1};
    EXPECT_EQ(m.mesh->visitPolys(far, small, &none), kNavSuccess);
    EXPECT_TRUE(none.refsSeen.empty());
}

TEST(TileMeshTest, NearestPolyInTileKeepsTheFirstOfEqualCandidates) {
    LoadedNavMesh m(FlatSquareSet());
    // (2, 0, 1) lies on the edge between cells 0 and 1: both are at distance 0.
    const float c[3] = {2.0f, 0.0f, 1.0f}, e[3] = {0.5f, 1.0f, 0.5f};
    float nearest[3];
    // Cell 1 is as near as cell 0, so a later candidate may replace the best one only when it is
    // strictly nearer. Accepting equal distances would return cell 1.
    EXPECT_EQ(m.mesh->findNearestPolyInTile(m.mesh->tileAtCell(0, 0, 0), c, e, nearest), PolyRef(*m.mesh, 0, 0));
}

// Sides count in eighths of a turn from +x towards +z, so opposite sides differ by 4, as in the
// border marks 0 and 4 above. 0xFF means inside. The last case, x exactly 10, counts as outside on
// +x: the upper bound does not belong to the box.
TEST(TileMeshTest, GeometryClassifiesOutsidePoints) {
    const float bmin[3] = {0, 0, 0}, bmax[3] = {10, 1, 10};
    struct Case {
        float x, z;
        uint8_t side;
    } cases[] = {{11, 5, 0}, {11, 11, 1}, {5, 11, 2}, {-1, 11, 3}, {-1, 5, 4},
                 {-1, -1, 5}, {5, -1, 6}, {11, -1, 7}, {5, 5, 0xFF}, {10, 5, 0}};
    for (const Case& c : cases) {
        const float p[3] = {c.x, 0, c.z};
        EXPECT_EQ(classifyOutsidePoint(p, bmin, bmax), c.side) << c.x << "," << c.z;
    }
}

} // namespace
