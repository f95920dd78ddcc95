// The tree renderer without a graphics device (no render textures, so no imposter and no billboard band): cells,
// bands, billboard vertices, camera categories, mesh-tree set-up and the tree lights; the prototype builder that
// feeds them; and the imposter's pure layout and billboard values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/terrain/Tree.h"
#include "engine/render/wind/WindSource.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/DetailDatabase.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainInstance.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/TreeDatabase.h"
#include "engine/terrain/render/TerrainDetailRenderer.h"
#include "engine/terrain/render/TerrainDrawing.h"
#include "engine/terrain/render/TerrainTreeRenderer.h"
#include "engine/terrain/render/TreeCells.h"
#include "engine/terrain/render/TreeImposterTexture.h"
#include "engine/terrain/render/TreePrototypeBuilder.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestWindSource.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

// Trees are stored in normalised coordinates, so this size turns them into units: x = 0.25 stands
// at 250. A step of 1/1000 in the cell tests below is therefore one unit.
const Vector3f kTreeTerrainSize(1000, 100, 1000);

// A database of trees at the given normalised (x, z) spots, no prototypes records: every tree box is its pivot.
struct LooseTrees {
    // The database has nothing behind it but what the constructor puts in; BuildTreeCells gets the
    // terrain's position and size as arguments instead.
    TreeDatabase database{nullptr};
    explicit LooseTrees(const std::vector<std::pair<float, float>>& spots) {
        // The instances never say which prototype they use, so one default entry is present for
        // them to refer to.
        database.GetTreePrototypes().resize(1);
        for (const auto& [x, z] : spots) {
            TreeInstance tree;
            tree.position = Vector3f(x, 0, z);
            tree.widthScale = tree.heightScale = 1;
            database.GetInstances().push_back(tree);
        }
    }
};

TEST(TreeCellsTest, SplitsAlongTheWiderSpreadUntilLeavesHoldTheLimit) {
    std::vector<std::pair<float, float>> spots;
    // Tree i stands at x = i units with z fixed at 500, so only x has any spread.
    for (int i = 0; i < 500; ++i)
        spots.emplace_back(float(i) / 1000.0f, 0.5f);
    {
        LooseTrees trees(spots);
        auto root = BuildTreeCells(trees.database, Vector3f(0, 0, 0), kTreeTerrainSize, 500);
        EXPECT_TRUE(root->IsLeaf()) << "500 trees make one leaf";
    }
    // One tree over the limit of 500. It stands at x = 500, which makes the x range 0 to 500 and
    // puts the middle at 250.
    spots.emplace_back(0.5f, 0.5f);
    LooseTrees trees(spots);
    auto root = BuildTreeCells(trees.database, Vector3f(0, 0, 0), kTreeTerrainSize, 500);
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_EQ(root->splitNormal, Vector3f(1, 0, 0));
    // The plane is stored as normal · p + distance = 0, so the split at x = 250 has a distance of
    // -250 and is negated here.
    EXPECT_FLOAT_EQ(-root->splitDistance, 250.0f) << "a plane of constant x through the middle of the x range";
    // Both halves together hold each tree once. The inner node must then keep no indices of its
    // own, or its trees would be counted both there and in a leaf.
    EXPECT_EQ(root->front->indices.size() + root->back->indices.size(), 501u);
    EXPECT_TRUE(root->indices.empty());

    // Both axes run from 0.1 to 0.9, a tie at 800 units, and three trees over a limit of two force
    // a split.
    LooseTrees square({{0.1f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}});
    auto equal = BuildTreeCells(square.database, Vector3f(0, 0, 0), kTreeTerrainSize, 2);
    EXPECT_EQ(equal->splitNormal, Vector3f(0, 0, 1)) << "equal spreads split along z";

    // Four times the limit, but with no spread on either axis a plane would leave every tree on
    // one side. Building has to stop at an oversized leaf here instead of splitting for ever.
    LooseTrees stacked(std::vector<std::pair<float, float>>(2000, {0.3f, 0.3f}));
    EXPECT_TRUE(BuildTreeCells(stacked.database, Vector3f(0, 0, 0), kTreeTerrainSize, 500)->IsLeaf())
        << "trees on one vertical line cannot split";
}

TEST(TreeCellsTest, AddingTreesFillsALeafToTwiceTheLimitAndGrowsBoundsOnThePath) {
    // Starts with a leaf exactly at the limit. Building stops at 500 trees, while adding may go on
    // to 1000 before a rebuild is needed.
    LooseTrees trees(std::vector<std::pair<float, float>>(500, {0.2f, 0.2f}));
    auto root = BuildTreeCells(trees.database, Vector3f(0, 0, 0), kTreeTerrainSize, 500);
    for (int i = 500; i < 1000; ++i) {
        TreeInstance tree = trees.database.GetInstances()[0];
        // The added trees move away from the first ones: i = 500 lands at x = 250 and i = 999 at
        // about 299.9, so the leaf's box has to widen as they arrive.
        tree.position = Vector3f(0.2f + float(i) * 1e-4f, 0, 0.2f);
        // AddLastTree takes no tree argument and works on the last instance in the database, so
        // the tree must be appended before the call.
        trees.database.GetInstances().push_back(tree);
        ASSERT_TRUE(root->AddLastTree(Vector3f(0, 0, 0), kTreeTerrainSize, 500)) << i;
    }
    EXPECT_EQ(root->indices.size(), 1000u);
    EXPECT_GT(root->bounds.GetCenter().x + root->bounds.GetExtent().x, 299.0f) << "bounds grew with the added trees";
    trees.database.GetInstances().push_back(trees.database.GetInstances()[0]);
    EXPECT_FALSE(root->AddLastTree(Vector3f(0, 0, 0), kTreeTerrainSize, 500)) << "a full leaf asks for a rebuild";
    // A refused add leaves the leaf as it was: the database now has 1001 trees, the leaf still
    // 1000. The caller has to rebuild the cells to get the last one in.
    EXPECT_EQ(root->indices.size(), 1000u);
}

TEST(TreeCellsTest, HorizontalDistanceIgnoresHeight) {
    // Centre and half-size, so the box covers 8 to 12 on both x and z.
    const AABB box(Vector3f(10, 0, 10), Vector3f(2, 1, 2));
    EXPECT_FLOAT_EQ(HorizontalSqrDistance(Vector3f(11, 500, 9), box), 0.0f);
    // x = 15 is 3 beyond the maximum and z = 4 is 4 below the minimum, giving 3² + 4². The first
    // point is over the box, so its height of 500 adds nothing.
    EXPECT_FLOAT_EQ(HorizontalSqrDistance(Vector3f(15, 0, 4), box), 9.0f + 16.0f);
}

TEST(TreeRendererBandsTest, BandsFromTheThreeDistances) {
    // The first four fields are the inputs, the last three the expected bands. Distances are
    // written plainly here and squared in the checks, because ComputeBands returns squares.
    struct Case {
        bool imposters;
        float billboard, tree, fade;
        float treeDistance, fadeLength, fadeEnd;
    };
    // With imposters the fade length is the wanted one held between 0 and tree minus billboard
    // distance, and the band ends that far past the smaller of the two. In the third row 30 is cut
    // to 60 - 50 = 10 and the end is 50 + 10 = 60; in the fourth 80 - 100 is negative, so the
    // length is 0 and the end 80.
    const Case cases[] = {
        {true, 50, 5000, 5, 5000, 5, 55},  // the usual bands
        {true, 50, 5000, -1, 5000, 0, 50}, // no cross-fade band
        {true, 50, 60, 30, 60, 10, 60},    // cross-fade cut to what lies between the distances
        {true, 100, 80, 5, 80, 0, 80},     // billboards beyond the tree distance: meshes only
        {false, 50, 5000, 5, 50, 0, 50},   // no imposter: meshes out to the billboard distance
    };
    for (const Case& c : cases) {
        const auto bands = TerrainTreeRenderer::ComputeBands(c.imposters, c.billboard, c.tree, c.fade);
        EXPECT_FLOAT_EQ(bands.sqrTreeDistance, c.treeDistance * c.treeDistance);
        EXPECT_FLOAT_EQ(bands.crossFadeLength, c.fadeLength);
        EXPECT_FLOAT_EQ(bands.sqrFadeEndDistance, c.fadeEnd * c.fadeEnd);
    }
    // The arguments are the band's length, its end and the squared distance. The fade is (end -
    // distance) / length: at 55 units (60 - 55) / 10 = 0.5. A length of zero cannot be divided by,
    // so the last check expects a full mesh right up to the end.
    EXPECT_FLOAT_EQ(TerrainTreeRenderer::MeshFade(10, 60, 50 * 50), 1.0f) << "start of the band";
    EXPECT_FLOAT_EQ(TerrainTreeRenderer::MeshFade(10, 60, 55 * 55), 0.5f) << "halfway";
    EXPECT_LT(TerrainTreeRenderer::MeshFade(10, 60, 59.9f * 59.9f), 0.01f);
    EXPECT_FLOAT_EQ(TerrainTreeRenderer::MeshFade(0, 60, 59.9f * 59.9f), 1.0f) << "no band: always full";
}

TEST(TreeRendererBandsTest, CameraCategoriesAroundALeaf) {
    // The leaf spans -10 to 10 on x and z. The category is column + 3 * row: columns count below,
    // within and above on x, while rows start with the camera above on z and end with it below. A
    // camera at (20, 0) is in column 2 of row 1, which gives 5.
    const AABB leaf(Vector3f(0, 0, 0), Vector3f(10, 5, 10));
    struct Case {
        float x, z;
        int category;
    };
    for (const Case c : {Case{-20, 20, 0}, Case{0, 20, 1}, Case{20, 20, 2}, Case{-20, 0, 3}, Case{0, 0, 4},
                         Case{20, 0, 5}, Case{-20, -20, 6}, Case{0, -20, 7}, Case{20, -20, 8},
                         Case{-10, 0, 3} /* on the minimum: below */, Case{10, 10, 4} /* on the maximum: within */}) {
        // The camera's height of 100 is far over the leaf's top and must not change the category.
        EXPECT_EQ(TerrainTreeRenderer::CameraCategory(Vector3f(c.x, 100, c.z), leaf), c.category) << c.x << ", " << c.z;
    }
}

TEST(TreeImposterLayoutTest, WidthsAreTheNearerPowerOfTwoAndAreasKeepATexelFree) {
    struct Case {
        std::vector<float> aspects;
        int width;
    };
    // An aspect of 1 stands for 256 texels, and larger aspects count no more than that: {1, 3}
    // gives 512 where 4 * 256 would be 1024, and 383 / 256 gives 256. Twelve aspects of 1 would
    // need over 3000 texels, and the width stops at 2048.
    const Case cases[] = {{{0.5f}, 128}, {{1, 3}, 512}, {std::vector<float>(12, 1.0f), 2048}, {{383.0f / 256}, 256}};
    for (const Case& c : cases) {
        std::vector<TreeImposterTexture::Area> areas;
        EXPECT_EQ(TreeImposterTexture::ComputeLayout(c.aspects, areas), c.width);
        EXPECT_EQ(areas.size(), c.aspects.size());
    }
    std::vector<TreeImposterTexture::Area> areas;
    TreeImposterTexture::ComputeLayout({0.5f}, areas);
    EXPECT_FLOAT_EQ(areas[0].x, 1.0f / 128);
    // The strip takes 128 of 129 parts of the width, since one extra texel is counted per strip.
    // One texel is then left free on each side, hence the 2 / 128; the area starts one texel in
    // for the same reason.
    EXPECT_FLOAT_EQ(areas[0].width, 128.0f / 129 - 2.0f / 128);
    // An aspect that is not a number (a mesh of no height) gets an empty strip, not a width from undefined arithmetic.
    EXPECT_EQ(TreeImposterTexture::ComputeLayout({std::nanf(""), 1}, areas), 256);
    // Halfway between two powers of two takes the larger: two prototypes of 0.75 and 0.74609375 give e = 384.
    EXPECT_EQ(TreeImposterTexture::ComputeLayout({191.0f / 256, 191.0f / 256}, areas), 512);

    // Set to zero first, then overwritten through references. Looking level, the second value
    // stays at 0.1 and does not reach zero; looking straight down, both are 1.
    float first = 0, second = 0;
    TreeImposterTexture::BillboardParamsForPitch(0, first, second);
    EXPECT_FLOAT_EQ(first, 0);
    EXPECT_FLOAT_EQ(second, 0.1f);
    TreeImposterTexture::BillboardParamsForPitch(3.14159265f / 2, first, second);
    // Half of pi is not exact as a float, so this value is compared with a tolerance.
    EXPECT_NEAR(first, 1, 1e-6);
    EXPECT_FLOAT_EQ(second, 1);
}

// A terrain with tree prototypes built by the real prototype builder: cube prefabs drawn with a tree shader whose
// "BillboardShader" dependency exists.
class TreeRendererTest : public ::testing::Test {
protected:
    // The order matters: the global properties, the prototype builder and the shaders must all be
    // in place before RefreshPrototypes at the end, which makes the prototype records from the
    // prefab.
    void SetUp() override {
        EnsureTerrainModuleStarted();
        Tincture::InitializeGlobalProperties();
        // The builder is a static hook shared by all tree databases in the process. TearDown puts
        // the fixtures' own builder back, so tests that run later don't get this one.
        TreeDatabase::SetPrototypeBuilder(&BuildTreePrototype);
        // Registered before the tree shader that names it as its "BillboardShader" dependency.
        AddShader("Shader \"Test/Tree Imposter\" { SubShader { Pass { } } }");
        // The cut-off of 0.25 and the white colour have no override in the material, so the
        // prototype records must show these defaults.
        m_TreeShader = AddShader("Shader \"Test/Tree\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1) "
                                 "_Cutoff (\"Cut\", Float) = 0.25 } SubShader { Pass { Color [_Color] } } "
                                 "Dependency \"BillboardShader\" = \"Test/Tree Imposter\" }");
        for (const char* name : {"Hidden/TerrainEngine/BillboardTree", "Hidden/TerrainEngine/Details/Vertexlit",
                                 "Hidden/TerrainEngine/Details/WavingDoublePass",
                                 "Hidden/TerrainEngine/Details/BillboardWavingDoublePass"})
            AddShader(std::string("Shader \"") + name + "\" { SubShader { Pass { } } }");
        // 17 x 17 samples: a terrain of 62.5 x 62.5 units.
        m_Data = terrain_fixtures::MakeTerrainData("trees", 0, Vector3f(62.5f / 16, 100, 62.5f / 16),
                                                   [](int, int) { return int16_t(0); });
        m_Mesh = RenderContent::MakeSplitCubesMesh(2);
        m_Material = Material::CreateMaterial(m_TreeShader, 0);
        m_Prefab = RenderContent::MakeMeshObject("Tree", m_Mesh, m_Material, Vector3f(0, 0, 0));
        auto* renderer = m_Prefab->QueryComponent<MeshRenderer>();
        // Three materials on a mesh of two sub-meshes, on purpose: records keep all three, drawing
        // uses two, and the prefab is refused as a mesh detail for having more than one.
        renderer->SetMaterialCount(3);
        for (int i = 0; i < 3; ++i)
            renderer->SetMaterial(m_Material, i);
        TreeDatabase& trees = m_Data->GetTreeDatabase();
        TreePrototype prototype;
        prototype.prefab = PPtr<GameObject>(m_Prefab);
        prototype.bendFactor = 1;
        trees.GetTreePrototypes() = {prototype};
        // Changing the prototype list alone does not update the records that the renderer reads;
        // this call does.
        trees.RefreshPrototypes();
    }
    // Users go before what they use: the terrain data before the prefab, the prefab before its
    // material and mesh, and the material before its shader.
    void TearDown() override {
        DestroyObjectImmediate(m_Data);
        DestroyObjectImmediate(m_Prefab);
        DestroySingleObject(m_Material);
        DestroySingleObject(m_Mesh);
        for (::Shader* shader : m_Shaders) {
            // A shader leaves the mapper before it is destroyed, or the mapper would keep a
            // pointer to a dead object and could return it for a later lookup by name.
            GetScriptMapper().RemoveShader(shader);
            DestroySingleObject(shader);
        }
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        terrain_fixtures::InstallTreePrototypeStandIn();
    }
    ::Shader* AddShader(const std::string& text) {
        ::Shader* shader = ::Shader::CreateShaderFromText(text);
        GetScriptMapper().AddShader(shader);
        m_Shaders.push_back(shader);
        return shader;
    }
    // Takes normalised coordinates, so 0.5 is 31.25 units on this terrain. It only appends to the
    // database: a tree renderer that already exists learns of the tree through InjectTree or
    // ReloadTrees.
    void AddTree(float x, float z, uint8_t lightmap = 255) {
        TreeInstance tree;
        tree.position = Vector3f(x, 0, z);
        tree.widthScale = tree.heightScale = 1;
        tree.color = ColorRGBA32(255, 255, 255, 255);
        tree.lightmapColor = ColorRGBA32(lightmap, lightmap, lightmap, 255);
        m_Data->GetTreeDatabase().GetInstances().push_back(tree);
    }

    // Holds every shader made through AddShader, including those a test adds itself, so that
    // TearDown can take them all out again.
    std::vector<::Shader*> m_Shaders;
    ::Shader* m_TreeShader = nullptr;
    TerrainData* m_Data = nullptr;
    Mesh* m_Mesh = nullptr;
    Material* m_Material = nullptr;
    GameObject* m_Prefab = nullptr;
};

TEST_F(TreeRendererTest, PrototypeRecordsCopyMaterialsColoursCutoffsAndImposterShaders) {
    const TreeDatabase::Prototype& record = m_Data->GetTreeDatabase().GetPrototypes()[0];
    // Records keep instance IDs rather than pointers, which is why the imposter material below has
    // to be looked up before use.
    EXPECT_EQ(record.mesh, m_Mesh->GetInstanceID());
    // One entry per material of the prefab's renderer, not per sub-mesh: the mesh has only two.
    ASSERT_EQ(record.materials.size(), 3u);
    EXPECT_FLOAT_EQ(record.inverseAlphaCutoff[0], 2.0f) << "0.5 / the material's cut-off 0.25";
    EXPECT_EQ(record.sourceMaterialColors[1], ColorRGBAf(1, 1, 1, 1));
    auto* imposter = dynamic_object_cast<Material>(Object::IDToPointer(record.imposterMaterials[2]));
    ASSERT_NE(imposter, nullptr);
    EXPECT_EQ(imposter->GetShader()->GetName(), std::string("Test/Tree Imposter"));
    EXPECT_NE(record.materials[0], m_Material->GetInstanceID()) << "run-time copies, not the prefab's own";
}

TEST_F(TreeRendererTest, InertWithoutMaterialsAndOneRendererPerDrawableSubMesh) {
    AddTree(0.5f, 0.5f);
    AddTree(0.6f, 0.5f);
    {
        // No prototypes means no materials to draw with, which leaves the renderer inert.
        TreeDatabase empty(nullptr);
        TerrainTreeRenderer inert(empty, Vector3f(0, 0, 0), -1);
        EXPECT_TRUE(inert.IsInert());
    }
    TerrainTreeRenderer renderer(m_Data->GetTreeDatabase(), Vector3f(0, 0, 0), -1);
    ASSERT_FALSE(renderer.IsInert());
    EXPECT_NE(renderer.GetRootCell(), nullptr);
    // Three materials over a mesh of two sub-meshes: two renderers per tree.
    EXPECT_EQ(renderer.GetRendererCount(), 4u);
    ASSERT_EQ(renderer.GetInstanceRenderers().size(), 2u);
    // A tree's renderers lie next to each other in tree order, and each tree keeps its first index
    // and count. Tree 0 has renderers 0 and 1, so tree 1 starts at 2.
    EXPECT_EQ(renderer.GetInstanceRenderers()[1].first, 2);
    EXPECT_EQ(renderer.GetInstanceRenderers()[1].count, 2);
    EXPECT_FALSE(renderer.GetImposter()->IsEnabled()) << "no device: no render textures";

    // A tree added to a leaf gets its renderers; a reload rebuilds them all.
    AddTree(0.7f, 0.5f);
    // The instance is already the database's last when it is handed over, as adding to a leaf
    // requires. Two more renderers bring the count from 4 to 6.
    renderer.InjectTree(m_Data->GetTreeDatabase().GetInstances().back());
    EXPECT_EQ(renderer.GetRendererCount(), 6u);
    EXPECT_EQ(renderer.GetRootCell()->indices.size(), 3u);
    renderer.ReloadTrees();
    // Still 6: a reload drops the old renderers first. Appending to them would give 12.
    EXPECT_EQ(renderer.GetRendererCount(), 6u);
    EXPECT_EQ(renderer.GetInstanceRenderers().size(), 3u);
}

TEST_F(TreeRendererTest, BillboardVerticesFollowTheTreeSizeAndColour) {
    AddTree(0.5f, 0.5f, 128);
    TreeDatabase& trees = m_Data->GetTreeDatabase();
    // Made before the record's sizes are changed below. BuildBillboardMesh reads the record at
    // each call, so one renderer serves both cases.
    TerrainTreeRenderer renderer(trees, Vector3f(0, 0, 0), -1);
    // treeWidth 6 and treeHeight 10 standing on the ground (visible height 10), then the wide case.
    auto& record = const_cast<TreeDatabase::Prototype&>(trees.GetPrototypes()[0]);
    struct Case {
        float width, height;
        float bottom, top, halfWidth, firstV;
    };
    // The half width is width / 2. Vertically the billboard is centred on half the height and
    // reaches out by half the larger side: 6 x 10 gives 5 - 5 = 0 to 5 + 5 = 10, and 10 x 6 gives
    // 3 - 5 = -2 to 3 + 5 = 8.
    for (const Case c : {Case{6, 10, 0, 10, 3, 5}, Case{10, 6, -2, 8, 5, 5}}) {
        record.treeWidth = c.width;
        record.treeHeight = c.height;
        record.treeVisibleHeight = c.height;
        // Starting from a mesh that already holds a cube shows that the build replaces the old
        // vertices and indices and does not add to them.
        Mesh* mesh = RenderContent::MakeCubeMesh();
        renderer.BuildBillboardMesh(*mesh, {0}, true);
        ASSERT_EQ(mesh->GetVertexCount(), 4u);
        std::vector<Vector2f> uv(4), uv2(4);
        mesh->ExtractUvArray(0, uv.data());
        mesh->ExtractUvArray(1, uv2.data());
        // Vertex 0 is the lower left corner and vertex 3 the upper right one.
        EXPECT_EQ(uv2[0], Vector2f(-c.halfWidth, c.bottom));
        EXPECT_EQ(uv2[3], Vector2f(c.halfWidth, c.top));
        EXPECT_FLOAT_EQ(uv[0].y, -c.firstV);
        EXPECT_FLOAT_EQ(uv[2].y, c.firstV);
        std::vector<ColorRGBAf> colors(4);
        mesh->ExtractColorArray(colors.data());
        EXPECT_NEAR(colors[0].r * 255, 128, 0.01) << "255 x 128 / 255 + 0.5 truncated";
        std::vector<uint32_t> triangles;
        mesh->GetTriangles(triangles, 0);
        // Two triangles that share the diagonal from vertex 1 to vertex 2.
        EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
        DestroySingleObject(mesh);
    }
    // Trees stacked on one spot never split into smaller leaves: a mesh takes at most what 16-bit indices and the
    // 65,000-vertex limit allow.
    Mesh* mesh = RenderContent::MakeCubeMesh();
    // The same tree is listed 17000 times, which would need 68000 vertices. At four per tree,
    // 65000 is exactly 16250 whole billboards with six indices each, and the trees after those are
    // left out.
    renderer.BuildBillboardMesh(*mesh, std::vector<int>(17000, 0), true);
    EXPECT_EQ(mesh->GetVertexCount(), 65000u);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 6u * 16250);
    DestroySingleObject(mesh);
}

TEST_F(TreeRendererTest, NearTreesAreMeshTreesWithFadeShadowsLayerAndLights) {
    AddTree(0.5f, 0.5f);  // at (31.25, 31.25): 11.25 units from the camera
    AddTree(0.5f, 0.9f);  // 36.25 units away
    AddTree(0.5f, 0.05f); // behind the camera, 16.9 units away
    // The last argument is 3 here and not -1 as in the other tests, which makes this a lightmapped
    // terrain.
    TerrainTreeRenderer renderer(m_Data->GetTreeDatabase(), Vector3f(0, 0, 0), 3);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(31.25f, 2, 20));
    // No imposter: meshes out to the billboard distance (30), nothing beyond.
    renderer.Render(camera, 30, 5000, 5, 7);
    // Tree 2 is listed although it stands behind the camera: this choice goes by distance alone,
    // not by the view.
    EXPECT_EQ(renderer.GetMeshTrees(), (std::vector<int>{0, 2})) << "the tree beyond 30 units is not drawn";
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    renderer.CollectTreeRenderers(&nodes, &bounds);
    // Two trees with two sub-meshes each. Nodes and bounds are parallel lists, one entry per
    // renderer.
    ASSERT_EQ(nodes.size(), 4u);
    ASSERT_EQ(bounds.size(), 4u);
    // The layer is the last argument of Render and must reach both the scene node and the renderer
    // itself.
    EXPECT_EQ(nodes[0].layer, 7);
    TreeMeshIntermediateRenderer* first = renderer.GetRenderer(0);
    EXPECT_EQ(first->GetLayer(), 7);
    EXPECT_TRUE(first->GetCastShadows()) << "no cross-fade without an imposter: full meshes cast shadows";
    EXPECT_EQ(first->GetLightmapIndex(), 254) << "a lightmapped terrain's trees use 254";
    // No directional light: the four colour slots are zero.
    const float* color =
        Tincture::GetGlobalProperties().GetVectorRef(Tincture::PropertyNameRegistry::Init("_TerrainTreeLightColors0"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color[0] + color[1] + color[2] + color[3], 0.0f);
    DestroyObjectImmediate(camera->GetGameObject());
}

TEST_F(TreeRendererTest, ACameraCullDrawsATerrainsMeshTreesThroughTheManager) {
    AddTree(0.5f, 0.5f);
    // Installed before the cull, whose entry for the camera must hold the concrete tree and detail
    // renderers checked below.
    InstallTerrainDrawing();
    GameObject* gameObject = terrain_fixtures::MakeGameObject("terrain", true);
    TerrainInstance terrain(gameObject);
    terrain.SetTerrainData(PPtr<TerrainData>(m_Data));
    // Only trees and details are switched on, so the single tree's renderers account for the whole
    // terrain list and its count can be known in advance.
    terrain.SetEditorRenderFlags(kTerrainRenderTrees | kTerrainRenderDetails);
    terrain.OnEnable();
    GetTerrainManager()->AddTerrainAndSetActive(&terrain);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(31.25f, 2, 20));
    CullResults results;
    // The terrain has no renderers for this camera until the cull asks for them; the one entry
    // checked next is made on the way.
    camera->Cull(results);
    ASSERT_EQ(terrain.GetRendererEntries().size(), 1u);
    const TerrainInstance::CameraRenderers* entry = &terrain.GetRendererEntries()[0];
    EXPECT_EQ(entry->camera, camera);
    EXPECT_NE(dynamic_cast<TerrainTreeRenderer*>(entry->trees), nullptr);
    EXPECT_NE(dynamic_cast<TerrainDetailRenderer*>(entry->details), nullptr);
    // The tree's two renderers (two sub-meshes) are culled as the camera's terrain list and drawn.
    EXPECT_EQ(results.sceneCullParameters.renderers[kTerrainRenderers].count, 2);
    EXPECT_EQ(results.visibleIndices[kTerrainRenderers].size, 2);
    // The terrain lives on the stack and the manager holds its address, so it must be taken out
    // and disabled before its game object is destroyed and the scope ends.
    GetTerrainManager()->RemoveTerrain(&terrain);
    terrain.OnDisable();
    DestroyObjectImmediate(camera->GetGameObject());
    DestroyObjectImmediate(gameObject);
}

// A mesh detail prototype copies its game object's mesh: positions, the first uvs and every sub-mesh's triangles,
// white colours and upward normals where the mesh has none, and the material's "_MainTex"; a renderer with more
// than one material, or a mesh without uvs, is refused with the game object's name.
TEST_F(TreeRendererTest, MeshDetailPrototypesCopyTheirObjectsMesh) {
    DetailDatabase& details = m_Data->GetDetailDatabase();
    Mesh* mesh = RenderContent::MakeCubeMesh();
    Shader* detailShader =
        AddShader("Shader \"Test/Detail\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } }");
    Material* material = Material::CreateMaterial(detailShader, 0);
    Texture2D* grass = terrain_fixtures::MakeSolidTexture(4, 4, 10, 200, 10, 255);
    material->SetTexture(Tincture::PropertyNameRegistry::Init("_MainTex"), grass);
    GameObject* fern = RenderContent::MakeMeshObject("Fern", mesh, material, Vector3f(0, 0, 0));
    std::vector<DetailPrototype>& prototypes = details.GetDetailPrototypes();
    // Two default records. The geometry is later written into these same elements, so the
    // reference taken above stays good for reading the results.
    prototypes.assign(2, DetailPrototype());
    prototypes[0].prototype = PPtr<GameObject>(fern);
    prototypes[0].usePrototypeMesh = 1;
    prototypes[1].prototype = PPtr<GameObject>(m_Prefab); // three materials
    prototypes[1].usePrototypeMesh = 1;
    std::vector<Texture2D*> textures;
    std::vector<std::string> rejections;
    // The cube has no uvs yet, so this first run refuses both prototypes. The reasons come in
    // prototype order.
    details.SetupPrototypeGeometry(textures, &rejections);
    EXPECT_EQ(rejections, (std::vector<std::string>{"No uvs available Fern", "Tree must have exactly one material."}));

    // The same uv for each vertex is enough, as the copy is checked by its count.
    const std::vector<Vector2f> uvs(mesh->GetVertexCount(), Vector2f(0.25f, 0.75f));
    mesh->SetUv(0, uvs.data(), uvs.size());
    // Emptied so that the list shows the second run's refusals only. The fern now passes and the
    // prefab is still refused.
    rejections.clear();
    details.SetupPrototypeGeometry(textures, &rejections);
    EXPECT_EQ(rejections, std::vector<std::string>{"Tree must have exactly one material."});
    const DetailPrototype& copied = prototypes[0];
    ASSERT_EQ(copied.vertices.size(), size_t(mesh->GetVertexCount()));
    EXPECT_EQ(copied.uvs.size(), copied.vertices.size());
    // A cube is 12 triangles of three indices.
    EXPECT_EQ(copied.triangles.size(), 36u);
    EXPECT_EQ(copied.colors.front().r, 255);
    EXPECT_EQ(copied.normals.front().y, 1.0f);
    EXPECT_EQ(textures[0], grass);
    // Textures are indexed like the prototypes, so a refused one keeps its place with a null and
    // does not shift those after it.
    EXPECT_EQ(textures[1], nullptr);
    DestroyObjectImmediate(fern);
    DestroySingleObject(material);
    DestroySingleObject(mesh);
    DestroySingleObject(grass);
}

// A tree hands the wind at its mesh renderer's bounds to the renderer as its one per-renderer "_Wind", turned into
// the tree's local space with the turbulence kept; other per-renderer values are dropped.
TEST_F(TreeRendererTest, TreesHandTheirWindToTheirRenderer) {
    Mesh* mesh = RenderContent::MakeCubeMesh();
    GameObject* tree = CreateGameObject("Windy", {"Transform", "MeshFilter", "MeshRenderer", "Tree"});
    tree->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = tree->QueryComponent<MeshRenderer>();
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(m_Material, 0);
    // Turned a quarter about y, so the local wind differs from the world wind.
    tree->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f / 2));
    GameObject* windObject = MakeTestGameObject("Wind");
    WindSource& wind = *AddTestWindSource(*windObject);
    wind.strength = 2;
    wind.turbulence = 0.5f;
    // Without a pulse the wind does not change with time, so the force computed below can be
    // compared with the one the tree computed for itself.
    wind.pulseMagnitude = 0;
    // The wind is found through the global list of zones, so the source has to be on it before the
    // tree asks.
    wind.AddToManager();
    const int32_t windID = Tincture::PropertyNameRegistry::Init("_Wind");
    const int32_t otherID = Tincture::PropertyNameRegistry::Init("_Other");
    const float other[4] = {1, 2, 3, 4};
    // Put in the block beforehand to show that the tree replaces the block's content and does not
    // merely add "_Wind" to it.
    renderer->GetOrCreatePropertyBlock().AddPropertyVector(otherID, other);
    // Called directly, so no camera or cull is needed to make the tree set its wind.
    tree->QueryComponent<Tree>()->OnWillRenderObject();
    const AABB& bounds = renderer->GetWorldAABB();
    const WindForce force = ComputeWindForce(GetWindZones(), bounds.GetCenter(), bounds.GetExtent());
    // Only the direction is turned; the tree's position plays no part. With the quarter turn, a
    // wind along world z falls on the local x axis, so passing the world wind on unchanged would
    // fail the checks below.
    const Vector3f local = tree->GetTransform()->InverseTransformDirection(Vector3f(force.x, force.y, force.z));
    const MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    const float* values = block.FindVector(windID);
    ASSERT_NE(values, nullptr);
    // Guards the comparisons that follow: with no wind at all they would hold trivially, as zero
    // against zero.
    EXPECT_GT(std::fabs(force.z), 0.1f) << "the source blows along +z";
    EXPECT_NEAR(values[0], local.x, 1e-5f);
    EXPECT_NEAR(values[2], local.z, 1e-5f);
    // The fourth component is the turbulence. It is not part of the direction and must come
    // through unturned.
    EXPECT_FLOAT_EQ(values[3], force.w);
    EXPECT_EQ(block.FindVector(otherID), nullptr);
    DestroyTestHierarchy(windObject); // leaves the list
    DestroyObjectImmediate(tree);
    DestroySingleObject(mesh);
}

} // namespace
