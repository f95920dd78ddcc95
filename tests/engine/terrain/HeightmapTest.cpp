// The height map's reads, normals, patch tables and physics samples over grids built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/TerrainRenderers.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

class HeightmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTerrainModuleStarted();
        terrain_fixtures::InstallTreePrototypeStandIn();
    }
    void TearDown() override {
        for (TerrainData* data : made)
            DestroyObjectImmediate(data);
    }
    Heightmap& Make(int levels, const Vector3f& scale, const terrain_fixtures::HeightFunction& height) {
        made.push_back(terrain_fixtures::MakeTerrainData("heights", levels, scale, height));
        return made.back()->GetHeightmap();
    }
    std::vector<TerrainData*> made;
};

TEST_F(HeightmapTest, PatchesAreIndexedFinestLevelFirstRowByRow) {
    Heightmap& heightmap = Make(1, Vector3f(1, 1, 1), nullptr);
    ASSERT_EQ(heightmap.GetWidth(), 33);
    EXPECT_EQ(heightmap.GetPatchCount(), 5);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 0), 0);
    EXPECT_EQ(heightmap.GetPatchIndex(1, 0, 0), 1);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 1, 0), 2);
    EXPECT_EQ(heightmap.GetPatchIndex(1, 1, 0), 3);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 1), 4);
    EXPECT_EQ(heightmap.GetPrecomputedErrors().size(), 5u);
    EXPECT_EQ(heightmap.GetMinMaxPatchHeights().size(), 10u);
}

TEST_F(HeightmapTest, SamplesAreClampedAndScaledBy32766) {
    // Sample value = 1000 x + z, so every sample tells where it was read.
    Heightmap& heightmap = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(1000 * x + z); });
    const struct {
        int x, z;
        float expected;
    } reads[] = {{-5, 3, 3}, {0, 3, 3}, {16 + 10, 0, 16000}, {16, 0, 16000}, {2, -1, 2000}, {1, 99, 1016}};
    for (const auto& read : reads)
        EXPECT_FLOAT_EQ(heightmap.GetHeight(read.x, read.z), read.expected) << read.x << "," << read.z;

    Heightmap& scaled = Make(0, Vector3f(1, 600, 1), [](int x, int) { return int16_t(x == 0 ? 32766 : 32767); });
    EXPECT_FLOAT_EQ(scaled.GetHeight(0, 0), 600.0f);
    EXPECT_GT(scaled.GetHeight(1, 0), 600.0f);
}

TEST_F(HeightmapTest, InterpolationSplitsCellsAlongTheRisingDiagonal) {
    // Only sample (1, 0) is raised: the lower triangle (b < a) sees it, the upper one does not.
    Heightmap& heightmap = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(x == 1 && z == 0 ? 100 : 0); });
    const float step = 1.0f / 16.0f;
    EXPECT_NEAR(heightmap.GetInterpolatedHeight(0.7f * step, 0.2f * step), 50.0f, 1e-2f); // h00 + a(h10-h00) + b(h11-h10)
    EXPECT_FLOAT_EQ(heightmap.GetInterpolatedHeight(0.5f * step, 0.5f * step), 0.0f);     // a == b: the upper triangle
    EXPECT_FLOAT_EQ(heightmap.GetInterpolatedHeight(step, 0), 100.0f);

    Heightmap& ramp = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(x * 17 + z); });
    EXPECT_FLOAT_EQ(ramp.GetInterpolatedHeight(1, 1), ramp.GetHeight(16, 16));
    EXPECT_FLOAT_EQ(ramp.GetInterpolatedHeight(0.5f, 0.5f), ramp.GetHeight(8, 8));
}

TEST_F(HeightmapTest, NormalsOfAFlatGridPointUpAndOfASlopeLeanAway) {
    Heightmap& flat = Make(0, Vector3f(2, 50, 2), [](int, int) { return int16_t(1234); });
    const Vector3f up = flat.CalculateNormalSobel(5, 5);
    EXPECT_FLOAT_EQ(up.x, 0);
    EXPECT_FLOAT_EQ(up.y, 1);
    EXPECT_FLOAT_EQ(flat.GetInterpolatedNormal(0.3f, 0.6f).y, 1);

    Heightmap& slope = Make(0, Vector3f(1, 32766, 1), [](int x, int) { return int16_t(x); });
    const Vector3f n = slope.CalculateNormalSobel(5, 5);
    // gx = 8 (height 1 per step): normal (-8, 8, 0) normalised.
    EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5f);
}

TEST_F(HeightmapTest, PatchErrorsAndRangesSeeOnlyWhatTheLevelSamples) {
    // One spike at an odd sample: level 1 samples every second sample and never sees it.
    Heightmap& heightmap = Make(1, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(x == 3 && z == 5 ? 500 : 0); });
    EXPECT_EQ(heightmap.GetMaximalHeightError(0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(heightmap.GetMaximalHeightError(0, 0, 1), 500.0f);
    const AABB root = heightmap.GetPatchBounds(0, 0, 1);
    EXPECT_FLOAT_EQ(root.m_Extent.y, 0.0f); // the peak lies between the level's samples
    const AABB finest = heightmap.GetPatchBounds(0, 0, 0);
    EXPECT_FLOAT_EQ(finest.m_Center.y, 250.0f);
    EXPECT_FLOAT_EQ(finest.m_Extent.x, 8.0f);

    // Marked patches are recomputed, in index order, and only those.
    heightmap.InvalidatePatch(4);
    heightmap.InvalidatePatch(1);
    std::vector<int> recomputed;
    heightmap.RecomputeInvalidPatches(recomputed);
    EXPECT_EQ(recomputed, (std::vector<int>{1, 4}));
    EXPECT_FLOAT_EQ(heightmap.GetMaximalHeightError(0, 0, 1), 500.0f);
    heightmap.RecomputeInvalidPatches(recomputed);
    EXPECT_TRUE(recomputed.empty());
}

// A terrain renderer reduced to what the border reads walk: its height map and its neighbours.
class NeighborStandIn : public TerrainRenderer {
public:
    explicit NeighborStandIn(const Heightmap* heightmap) : m_Heightmap(heightmap) {}
    const TerrainRenderer* GetNeighbor(NeighborSide side) const override { return m_Neighbors[side]; }
    const Heightmap* GetHeightmap() const override { return m_Heightmap; }
    void Set(NeighborSide side, const TerrainRenderer* neighbor) { m_Neighbors[side] = neighbor; }

private:
    const Heightmap* m_Heightmap;
    const TerrainRenderer* m_Neighbors[4] = {};
};

TEST_F(HeightmapTest, ReadsAcrossTheBorderComeFromTheNeighbour) {
    Heightmap& centre = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(1000 + 10 * x + z); });
    Heightmap& left = Make(0, Vector3f(1, 2 * 32766, 1), [](int x, int z) { return int16_t(10 * x + z); });
    Heightmap& top = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(5000 + 10 * x + z); });
    NeighborStandIn centreRenderer(&centre), leftRenderer(&left), topRenderer(&top), dataless(nullptr);
    centreRenderer.Set(TerrainRenderer::kNeighborLeft, &leftRenderer);
    centreRenderer.Set(TerrainRenderer::kNeighborTop, &topRenderer);
    centreRenderer.Set(TerrainRenderer::kNeighborRight, &dataless);
    // x = -1 is the left terrain's x = 15, read in its own height scale.
    EXPECT_FLOAT_EQ(centre.GetHeightRespectingNeighbors(-1, 4, centreRenderer), 2 * (150 + 4));
    EXPECT_FLOAT_EQ(centre.GetHeightRespectingNeighbors(3, 17, centreRenderer), 5000 + 30 + 1);
    // A right neighbour whose data does not resolve is not entered: clamped to this grid.
    EXPECT_FLOAT_EQ(centre.GetHeightRespectingNeighbors(20, 2, centreRenderer), 1000 + 160 + 2);
    EXPECT_FLOAT_EQ(centre.GetHeightRespectingNeighbors(5, 5, centreRenderer), centre.GetHeight(5, 5));
}

// Past a corner the read goes on from the side terrain reached first: into the diagonal terrain when that one has
// a neighbour there, else clamped in the side terrain, never into this terrain's other neighbour.
TEST_F(HeightmapTest, ReadsPastACornerComeFromTheDiagonalTerrain) {
    Heightmap& centre = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(1000 + 10 * x + z); });
    Heightmap& left = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(2000 + 10 * x + z); });
    Heightmap& top = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(3000 + 10 * x + z); });
    Heightmap& bottom = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(4000 + 10 * x + z); });
    Heightmap& topLeft = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(5000 + 10 * x + z); });
    Heightmap& right = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(6000 + 10 * x + z); });
    Heightmap& bottomRight = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(7000 + 10 * x + z); });
    NeighborStandIn c(&centre), l(&left), t(&top), b(&bottom), tl(&topLeft), r(&right), br(&bottomRight);
    c.Set(TerrainRenderer::kNeighborLeft, &l);
    c.Set(TerrainRenderer::kNeighborTop, &t);
    c.Set(TerrainRenderer::kNeighborBottom, &b);
    c.Set(TerrainRenderer::kNeighborRight, &r);
    l.Set(TerrainRenderer::kNeighborTop, &tl);
    r.Set(TerrainRenderer::kNeighborBottom, &br);
    struct Case {
        int x, z;
        float height;
    };
    const Case cases[] = {
        {-1, 17, 5000 + 150 + 1}, // up-left: the left terrain's top neighbour, at (15, 1)
        {-1, -1, 2000 + 150 + 0}, // down-left: the left terrain has no bottom neighbour, clamped there at (15, 0)
        {17, -1, 7000 + 10 + 15}, // down-right: the right terrain's bottom neighbour, at (1, 15)
        {17, 17, 6000 + 10 + 16}, // up-right: the right terrain has no top neighbour, clamped there at (1, 16)
    };
    for (const Case& each : cases)
        EXPECT_FLOAT_EQ(centre.GetHeightRespectingNeighbors(each.x, each.z, c), each.height)
            << "(" << each.x << ", " << each.z << ")";
    // The corner normal reads the diagonal terrain too: a raised diagonal corner tilts it.
    const Vector3f flat = centre.CalculateNormalSobelRespectingNeighbors(0, 16, c);
    Heightmap& raised = Make(0, Vector3f(1, 32766, 1), [](int x, int z) { return int16_t(x == 15 && z == 1 ? 9000 : 0); });
    NeighborStandIn raisedRenderer(&raised);
    l.Set(TerrainRenderer::kNeighborTop, &raisedRenderer);
    const Vector3f tilted = centre.CalculateNormalSobelRespectingNeighbors(0, 16, c);
    EXPECT_NE(flat.x, tilted.x);
}

TEST_F(HeightmapTest, PhysicsSamplesCarryTheHeightMaterialAndTessellationBits) {
    Heightmap& heightmap = Make(0, Vector3f(1, 1, 1), [](int x, int z) { return int16_t(x == 1 && z == 2 ? -2 : x); });
    const std::vector<uint32_t> samples = heightmap.BuildPhysicsSamples();
    ASSERT_EQ(samples.size(), 17u * 17u);
    // Row = x, column = z; -2 as an unsigned 16-bit value; material 0; bit 23 set.
    EXPECT_EQ(samples[1 * 17 + 2], 0xfffeu | (1u << 23));
    EXPECT_EQ(samples[3 * 17 + 0], 3u | (1u << 23));

    // The height map's field names its sample format; a description that names none is refused by the kit.
    physkit::HeightField* field = heightmap.GetPhysicsHeightField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getHeight(1, 2), -2);
    physkit::HeightFieldDesc unnamed;
    unnamed.rows = unnamed.columns = 17;
    unnamed.samples = samples.data();
    LogCapture log;
    EXPECT_EQ(physkit::createHeightField(unnamed), nullptr);
    unnamed.format = physkit::kHeightFieldS16TessMaterials;
    physkit::HeightField* named = physkit::createHeightField(unnamed);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getHeight(1, 2), -2);
    physkit::releaseHeightField(named);
}

// A default physic material stored in a file not loaded yet is read through its reference: the samples carry its
// index, not material 0.
TEST_F(HeightmapTest, ADefaultMaterialNotLoadedYetIsReadForTheSamples) {
    Heightmap& heightmap = Make(0, Vector3f(1, 1, 1), nullptr);
    auto* material = static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    const uint32_t index = uint32_t(material->GetMaterialIndex());
    ASSERT_NE(index & 0x7fu, 0u);
    const int32_t unread = 0x3fffff20;
    ASSERT_EQ(Object::IDToPointer(unread), nullptr);
    heightmap.SetDefaultPhysicMaterial(PPtr<PhysicMaterial>::FromInstanceID(unread));
    {
        terrain_fixtures::UnloadedFile file({{unread, material}});
        EXPECT_EQ(heightmap.GetDefaultPhysicMaterialIndex(), int(index));
        EXPECT_EQ(heightmap.BuildPhysicsSamples()[0], ((index & 0x7fu) << 16) | (1u << 23) | ((index & 0x7fu) << 24));
    }
    DestroyObjectImmediate(material);
    EXPECT_EQ(heightmap.GetDefaultPhysicMaterialIndex(), 0);
}

// Whether a height field is made or refreshed is the physics module's presence: without it a made field keeps
// its samples; with it the field takes the new heights.
TEST_F(HeightmapTest, OnlyThePhysicsModuleRefreshesAMadeHeightField) {
    Heightmap& heightmap = Make(0, Vector3f(1, 1, 1), [](int, int) { return int16_t(5); });
    physkit::HeightField* field = heightmap.GetPhysicsHeightField();
    ASSERT_NE(field, nullptr);
    heightmap.SetData(17, 17, 0, Vector3f(1, 1, 1), std::vector<int16_t>(17 * 17, int16_t(9)));
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    SetIPhysics(nullptr);
    heightmap.UpdatePhysics();
    SetIPhysics(module);
    EXPECT_EQ(field->getHeight(3, 3), 5);
    heightmap.UpdatePhysics();
    EXPECT_EQ(heightmap.GetPhysicsHeightField(), field);
    EXPECT_EQ(field->getHeight(3, 3), 9);
}

// Only grids the patch reads would overrun are refused: longer or unequal sides are kept and read as they stand.
TEST_F(HeightmapTest, OnlyGridsTooSmallForTheirLevelsAreRefused) {
    const struct {
        int width, height, levels;
        bool kept;
    } cases[] = {{33, 33, 1, true}, {40, 35, 1, true}, {33, 60, 1, true}, {32, 33, 1, false}, {33, 32, 1, false}};
    for (const auto& row : cases) {
        Heightmap& heightmap = Make(1, Vector3f(1, 32766, 1), nullptr);
        std::vector<int16_t> heights(size_t(row.width) * size_t(row.height));
        for (int x = 0; x < row.width; ++x)
            for (int z = 0; z < row.height; ++z)
                heights[size_t(z) + size_t(x) * size_t(row.height)] = int16_t(100 * x + z);
        heightmap.SetData(row.width, row.height, row.levels, Vector3f(1, 32766, 1), std::move(heights));
        LogCapture log;
        EXPECT_EQ(heightmap.ValidateAfterLoad(), row.kept) << row.width << " x " << row.height;
        EXPECT_EQ(log.Contains("the height map is refused"), !row.kept);
        if (!row.kept)
            continue;
        // The far corner of the grid and the root patch's range (its corner sample (32, 32)).
        EXPECT_FLOAT_EQ(heightmap.GetHeight(row.width - 1, row.height - 1),
                        float(100 * (row.width - 1) + row.height - 1));
        EXPECT_FLOAT_EQ(heightmap.GetMinMaxPatchHeights()[2 * 4 + 1], (100 * 32 + 32) / 32766.0f);
        EXPECT_FLOAT_EQ(heightmap.GetSize().z, float(row.height - 1));
    }
}

} // namespace
