// Level choice, the neighbour constraint (also across terrains) and edge masks of the quadtree patch renderer,
// without a device: levels are chosen from plain camera values.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/terrain/render/QuadTreeTerrainRenderer.h"
#include "engine/terrain/render/TerrainDetailRenderer.h"
#include "engine/terrain/render/TerrainPools.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

using Node = QuadTreeTerrainRenderer::QuadTreeNode;

int16_t BumpyHeight(int x, int z) {
    return int16_t(4000 + 3000 * std::sin(x * 0.37) * std::cos(z * 0.23) + 500 * std::sin(x * 1.7 + z * 2.3));
}

class QuadTreeTerrainRendererTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTerrainModuleStarted(); }
    void TearDown() override {
        for (TerrainData* data : m_Data)
            DestroyObjectImmediate(data);
    }
    TerrainData* Make(int levels) {
        m_Data.push_back(terrain_fixtures::MakeTerrainData("lod", levels, Vector3f(1, 200, 1), BumpyHeight));
        return m_Data.back();
    }
    static std::multiset<int> DrawnLevels(const QuadTreeTerrainRenderer& r) {
        std::multiset<int> levels;
        for (const Node& node : r.GetNodes())
            if (node.visibility == 2)
                levels.insert(node.level);
        return levels;
    }
    // A drawn patch's same-level neighbour (looked up in `next` across the +x border) is drawn, split, absent or
    // inside a drawn patch exactly one level coarser.
    static void ExpectOneLevelSteps(QuadTreeTerrainRenderer& r, QuadTreeTerrainRenderer* right = nullptr) {
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        for (const Node& node : r.GetNodes()) {
            if (node.visibility != 2)
                continue;
            for (int d = 0; d < 4; ++d) {
                QuadTreeTerrainRenderer* owner = &r;
                int x = node.x + steps[d][0];
                const int y = node.y + steps[d][1];
                const int count = 1 << (r.GetNodes().back().level - node.level);
                if (x == count && right != nullptr) {
                    owner = right;
                    x = 0;
                }
                Node* n = owner->GetNode(x, y, node.level);
                if (n == nullptr || n->visibility != 0)
                    continue;
                Node* parent = owner->GetNode(x / 2, y / 2, node.level + 1);
                ASSERT_NE(parent, nullptr);
                EXPECT_EQ(parent->visibility, 2) << "patch (" << node.x << ", " << node.y << ", " << node.level
                                                 << ") borders a patch two or more levels coarser, direction " << d;
                EXPECT_EQ(r.ComputeEdgeMask(node) & (1 << d), 0) << "the side towards the coarser patch is stitched";
            }
        }
    }
    std::vector<TerrainData*> m_Data;
};

TEST_F(QuadTreeTerrainRendererTest, LevelChoiceByDistanceErrorAndMaximumLOD) {
    struct Case {
        int levels;
        Vector3f camera;
        int maxLOD;
        float pixelError;
        std::multiset<int> drawn;
    };
    const Case cases[] = {
        // One patch: the root is always drawn.
        {0, Vector3f(8, 10, 8), 0, 1, {0}},
        // maxLOD beyond the levels: the root is always drawn, even with the camera inside it.
        {2, Vector3f(32, 10, 32), 5, 1, {2}},
        // Camera inside the bounds (distance 0): split down to level 0 (maxLOD -1 behaves as 0) ...
        {2, Vector3f(32, 10, 32), -1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // ... or down to maxLOD.
        {2, Vector3f(32, 10, 32), 1, 1, {1, 1, 1, 1}},
        // Far away with a generous error: the root.
        {2, Vector3f(5000, 10, 5000), 0, 50, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels * 100 + c.maxLOD);
        QuadTreeTerrainRenderer renderer(PPtr<TerrainData>(Make(c.levels)), Vector3f(0, 0, 0), -1);
        renderer.ComputeLODsAt(c.camera, 60, 0.3f, 480, c.maxLOD, c.pixelError, 100);
        renderer.EnforceNeighborConstraints();
        EXPECT_EQ(DrawnLevels(renderer), c.drawn);
    }
    // A lone root has no neighbours: all four sides full.
    QuadTreeTerrainRenderer single(PPtr<TerrainData>(Make(0)), Vector3f(0, 0, 0), -1);
    single.ComputeLODsAt(Vector3f(8, 10, 8), 60, 0.3f, 480, 0, 1, 100);
    EXPECT_EQ(single.ComputeEdgeMask(single.GetNodes().back()), 15);
}

TEST_F(QuadTreeTerrainRendererTest, ErrorFactorAndBasemapDistanceMarkNearPatches) {
    QuadTreeTerrainRenderer renderer(PPtr<TerrainData>(Make(3)), Vector3f(0, 0, 0), -1);
    renderer.ComputeLODsAt(Vector3f(1, 5, 1), 60, 0.3f, 480, 0, 40, 40);
    EXPECT_NEAR(renderer.GetLODFactor(), 480.0f / (2 * 40 * std::tan(3.1415927f / 6)), 1e-2f);
    int near = 0, far = 0;
    for (const Node& node : renderer.GetNodes())
        if (node.visibility == 2) {
            const bool isNear = (node.flags & QuadTreeTerrainRenderer::kNodeNear) != 0;
            (isNear ? near : far)++;
            // The distance test uses the patch bounds: a near patch lies within the base-map distance.
            const float dx = std::max(0.0f, std::fabs(1 - node.bounds.GetCenter().x) - node.bounds.GetExtent().x);
            const float dz = std::max(0.0f, std::fabs(1 - node.bounds.GetCenter().z) - node.bounds.GetExtent().z);
            if (isNear) {
                EXPECT_LT(dx * dx + dz * dz, 40.0f * 40.0f);
            }
        }
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0);
    const std::multiset<int> drawn = DrawnLevels(renderer);
    EXPECT_GT(std::set<int>(drawn.begin(), drawn.end()).size(), 1u)
        << "a camera at a corner sees several levels";
}

TEST_F(QuadTreeTerrainRendererTest, NeighbourConstraintLeavesOneLevelStepsWithinAndAcrossTerrains) {
    QuadTreeTerrainRenderer single(PPtr<TerrainData>(Make(3)), Vector3f(0, 0, 0), -1);
    single.ComputeLODsAt(Vector3f(0, 2, 0), 60, 0.3f, 1080, 0, 0.5f, 1000);
    single.EnforceNeighborConstraints();
    ExpectOneLevelSteps(single);

    // Two terrains side by side along x; the camera at the left one's border: the right one starts fine next to it.
    TerrainData* leftData = Make(3);
    TerrainData* rightData = Make(3);
    QuadTreeTerrainRenderer left(PPtr<TerrainData>(leftData), Vector3f(0, 0, 0), -1);
    QuadTreeTerrainRenderer right(PPtr<TerrainData>(rightData), Vector3f(128, 0, 0), -1);
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    // The right terrain chosen coarse (as from far away), the left one fine at the shared border.
    right.ComputeLODsAt(Vector3f(-3000, 2, 64), 60, 0.3f, 1080, 0, 50, 1000);
    left.ComputeLODsAt(Vector3f(127, 2, 64), 60, 0.3f, 1080, 0, 0.5f, 1000);
    const std::multiset<int> before = DrawnLevels(right);
    ASSERT_EQ(before, std::multiset<int>{3});
    left.EnforceNeighborConstraints();
    right.EnforceNeighborConstraints();
    ExpectOneLevelSteps(left, &right);
    EXPECT_NE(DrawnLevels(right), before) << "the right terrain was split next to the finer border";
}

// Keeps every property block handed to the device.
class BlockRecordingDevice : public GfxNullDevice {
public:
    void SetMaterialProperties(const MaterialPropertyBlock& properties) override {
        blocks.push_back(properties);
        GfxNullDevice::SetMaterialProperties(properties);
    }
    std::vector<MaterialPropertyBlock> blocks;
};

// A queued patch draw with shader values of its own hands them to the device when it is drawn; one without hands
// nothing.
TEST_F(QuadTreeTerrainRendererTest, APatchDrawsOwnShaderValuesReachTheDevice) {
    const bool hadDevice = IsGfxDevice();
    auto* device = new BlockRecordingDevice();
    SetGfxDevice(device);
    {
        QuadTreeTerrainRenderer renderer(PPtr<TerrainData>(Make(1)), Vector3f(0, 0, 0), -1);
        renderer.ComputeLODsAt(Vector3f(16, 0, 16), 60, 0.3f, 480, -1, 5, 1000);
        renderer.EnforceNeighborConstraints();
        IntermediateRenderers& queued = GetSceneIntermediateRenderers();
        const size_t before = queued.GetCount();
        renderer.Render(nullptr, 0, false, nullptr);
        const RendererList list = queued.GetList();
        std::vector<QuadTreeNodeRenderer*> draws;
        for (int i = int(before); i < list.count; ++i)
            if (auto* draw = dynamic_cast<QuadTreeNodeRenderer*>(list.nodes[i].renderer))
                draws.push_back(draw);
        ASSERT_GE(draws.size(), 2u);
        MaterialPropertyBlock block;
        const float tint[4] = {0.25f, 0.5f, 0.75f, 1};
        const int32_t tintID = Tincture::PropertyNameRegistry::Init("_TerrainTint");
        block.AddPropertyVector(tintID, tint);
        draws[0]->SetPropertyBlock(block);
        VertexChannelBindings channels;
        draws[1]->Render(0, channels);
        EXPECT_TRUE(device->blocks.empty());
        draws[0]->Render(0, channels);
        ASSERT_EQ(device->blocks.size(), 1u);
        ASSERT_EQ(device->blocks[0].GetProperties().size(), 1u);
        EXPECT_EQ(device->blocks[0].GetProperties()[0].nameID, tintID);
        queued.Clear(before);
    }
    if (hadDevice)
        SetGfxDevice(new GfxNullDevice());
    else
        DestroyGfxDevice();
}

} // namespace

// Patch draws, made and destroyed every frame, and the detail renderer's map nodes come from the module's two
// fixed-block pools; a freed block is handed out again.
TEST(TerrainPoolsTest, PatchDrawsAndDetailMapNodesComeFromTheirPools) {
    MemoryPool& draws = terrain_pools::PatchDrawPool(sizeof(QuadTreeNodeRenderer));
    Matrix4x4f matrix;
    matrix.SetIdentity();
    auto* first = new QuadTreeNodeRenderer(matrix, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), 0, 0, false, {}, 0);
    EXPECT_GE(draws.GetBubbleCount(), 1u);
    EXPECT_EQ(draws.GetBlockSize() >= int(sizeof(QuadTreeNodeRenderer)), true);
    void* const block = first;
    delete first;
    auto* again = new QuadTreeNodeRenderer(matrix, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), 0, 0, false, {}, 0);
    EXPECT_EQ(static_cast<void*>(again), block) << "the freed block is the pool's next";
    delete again;

    TerrainDetailRenderer::PatchCache cache;
    cache[7].x = 3;
    EXPECT_GE(terrain_pools::DetailNodePool(0).GetBubbleCount(), 1u);
    EXPECT_EQ(cache.at(7).x, 3);
}

// The mesh-tree renderers' storage: blocks of at least 8192 bytes handed out in order, a new block when the rest of
// the last one cannot take the aligned request, and a reset that keeps the first block for reuse.
TEST(TerrainPoolsTest, LinearBlocksGrowByBlockAndResetKeepingTheFirst) {
    terrain_pools::LinearBlockAllocator blocks;
    char* first = static_cast<char*>(blocks.Allocate(100, 16));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    char* second = static_cast<char*>(blocks.Allocate(10, 16));
    EXPECT_EQ(second, first + 112) << "the cursor aligned past the first allocation";
    EXPECT_EQ(blocks.GetBlockCount(), 1u);
    blocks.Allocate(8100, 4);
    EXPECT_EQ(blocks.GetBlockCount(), 2u) << "the rest of the first block is too small";
    blocks.Allocate(20000, 4);
    EXPECT_EQ(blocks.GetBlockCount(), 3u) << "a request above the minimum gets a block of its own size";
    blocks.Reset(true);
    EXPECT_EQ(blocks.GetBlockCount(), 1u);
    EXPECT_EQ(blocks.Allocate(100, 16), first) << "the kept block starts over";
    blocks.Reset(false);
    EXPECT_EQ(blocks.GetBlockCount(), 0u);
}
