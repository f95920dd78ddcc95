// The tree, detail and splat databases: validation and editing of trees, detail geometry (counts, dither, vertex
// limit, repeatability, billboard bounds), prototype checks, splat weights and the base map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/render/TerrainDrawing.h"
#include "tests/support/LogCapture.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

class TerrainDatabasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTerrainModuleStarted();
        terrain_fixtures::InstallTreePrototypeStandIn();
    }
    void TearDown() override {
        // Destroys in reverse order of making, so an object made later, such as a texture a
        // terrain refers to, goes before the terrain data made ahead of it.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroyObjectImmediate(*it);
    }
    // Returns the pointer it was given so that it can wrap the making expression. A kept object
    // must not be destroyed by the test as well, because TearDown destroys each entry of the list.
    template <class T> T* Keep(T* object) {
        made.push_back(object);
        return object;
    }
    // A flat terrain of 33 x 33 samples (0 high) with `prototypes` tree prototypes.
    TerrainData* Flat(int prototypes = 2) {
        TerrainData* data = Keep(terrain_fixtures::MakeTerrainData("flat", 1, Vector3f(1, 10, 1), nullptr));
        // The new prototypes have no prefab set. Their count decides which tree indices are valid:
        // with the default of 2 these are 0 and 1.
        data->GetTreeDatabase().GetTreePrototypes().resize(size_t(prototypes));
        return data;
    }
    // Positions are fractions of the terrain's size, with 1 at the far edge, not world units. The
    // fields not set here keep their defaults.
    static TreeInstance Tree(float x, float y, float z, int index) {
        TreeInstance tree;
        tree.position = Vector3f(x, y, z);
        tree.index = index;
        return tree;
    }
    std::vector<Object*> made;
};

// --- trees ----------------------------------------------------------------------------------------------------------

class OnePrefabFile : public IPersistentManager {
public:
    // Answers for a single ID and gives null for others. The object is borrowed: the test that
    // made it still destroys it.
    OnePrefabFile(int32_t id, Object* object) : m_ID(id), m_Object(object) {}
    void MakeObjectUnpersistent(int32_t, bool) override {}
    Object* ReadObject(int32_t id) override { return id == m_ID ? m_Object : nullptr; }
    Object* ReadObjectByInstanceID(int32_t id) override { return ReadObject(id); }
    // Must agree with ReadObject: the ID reported as available is the one that can be read.
    bool IsObjectAvailable(int32_t id) override { return id == m_ID; }

private:
    int32_t m_ID;
    Object* m_Object;
};

// A prototype's prefab in a file not loaded yet is read through its reference; a prototype made without a stored
// bend factor bends fully.
TEST_F(TerrainDatabasesTest, APrototypesPrefabIsReadFromItsFileAndBendsByDefault) {
    TreeDatabase& trees = Flat(0)->GetTreeDatabase();
    GameObject* prefab = Keep(terrain_fixtures::MakeGameObject("Unread tree"));
    const int32_t unread = 0x3ffffff0; // positive: an ID of a file's object
    // The ID must not belong to a loaded object, or the reference would resolve in memory and the
    // read through the file would go untested.
    ASSERT_EQ(Object::IDToPointer(unread), nullptr);
    OnePrefabFile file(unread, prefab);
    // The installed manager is a local of this test, so it has to be taken out before the test
    // returns. No ASSERT may stand between the two calls, since a failing one returns at once.
    SetIPersistentManager(&file);
    TreePrototype prototype;
    EXPECT_FLOAT_EQ(prototype.bendFactor, 1.0f);
    prototype.prefab.SetInstanceID(unread);
    trees.GetTreePrototypes() = {prototype};
    LogCapture log;
    // Reads the prefab through its reference, which is why the refresh has to run while the file
    // is installed.
    trees.RefreshPrototypes();
    SetIPersistentManager(nullptr);
    EXPECT_FALSE(log.Contains("the prefab is missing"));
    ASSERT_EQ(trees.GetPrototypes().size(), 1u);
    // A found prefab lets the prototype's own bend factor through to the record; a missing one
    // gives 0, as a later test shows.
    EXPECT_FLOAT_EQ(trees.GetPrototypes()[0].bendFactor, 1.0f);
}

TEST_F(TerrainDatabasesTest, ValidationClampsPositionsAndDropsTreesOfMissingPrototypes) {
    TreeDatabase& trees = Flat()->GetTreeDatabase();
    // With two prototypes the indices 3 and 5 are invalid, so of the five trees the first and the
    // last stay. The first has x above 1 and y below 0, to be clamped at both ends: (1.2, -0.1,
    // 0.5) becomes (1, 0, 0.5).
    trees.GetInstances() = {Tree(1.2f, -0.1f, 0.5f, 1), Tree(0, 0, 0, 5), Tree(0.1f, 0, 0, 3), Tree(0, 0, 0, 5),
                            Tree(0.5f, std::nanf(""), 0.5f, 0)};
    LogCapture log;
    trees.ValidateTrees();
    ASSERT_EQ(trees.GetInstances().size(), 2u);
    EXPECT_EQ(trees.GetInstances()[0].position, Vector3f(1, 0, 0.5f));
    // The second survivor is the last tree given, so the remaining trees keep their order.
    EXPECT_EQ(trees.GetInstances()[1].index, 0);
    EXPECT_EQ(trees.GetInstances()[1].position.y, 0.0f); // a NaN read from data stays on the terrain
    const std::vector<LogCapture::Entry> entries = log.Entries();
    std::vector<std::string> texts;
    // Other messages may be logged too, so just the removal messages are picked out, each cut at
    // its first line break to compare the message alone.
    for (const LogCapture::Entry& entry : entries)
        if (entry.text.find("Tree removed") != std::string::npos)
            texts.push_back(entry.text.substr(0, entry.text.find('\n')));
    // One message per invalid index, in ascending order: index 5 comes first in the list and
    // occurs twice, yet is reported once and after 3.
    EXPECT_EQ(texts, (std::vector<std::string>{"Tree removed: invalid prototype index 3",
                                               "Tree removed: invalid prototype index 5"}));
}

TEST_F(TerrainDatabasesTest, AddingAndRemovingTreesKeepsThemOnTheSurface) {
    // The ground rises along x alone, 10 per sample. The height of 32766 makes a raw sample value
    // equal to its height in world units.
    TerrainData* data = Keep(terrain_fixtures::MakeTerrainData("slope", 1, Vector3f(1, 32766, 1),
                                                               [](int x, int) { return int16_t(x * 10); }));
    TreeDatabase& trees = data->GetTreeDatabase();
    trees.GetTreePrototypes().resize(2);
    {
        LogCapture log;
        // The two refused indices, -1 and 2, lie just outside the valid range of 0 to 1 on either
        // side. A refused tree is not stored, which the later reading of instance 0 relies on.
        EXPECT_FALSE(trees.AddTree(Tree(0.5f, 0, 0.5f, -1)));
        EXPECT_TRUE(log.Contains("Cannot add tree instance: invalid prototype index -1"));
        EXPECT_FALSE(trees.AddTree(Tree(0.5f, 0, 0.5f, 2)));
    }
    // The y of 0.9 passed in is discarded: an added tree is placed on the ground below it.
    EXPECT_TRUE(trees.AddTree(Tree(0.5f, 0.9f, 0.5f, 1)));
    // Sample 16 of 32 is 160 high; the terrain is 32766 high: the tree stands at 160 / 32766.
    EXPECT_FLOAT_EQ(trees.GetInstances()[0].position.y, 160.0f / 32766.0f);

    // Together with the first tree at (0.5, 0.5) these two, at (0.25, 0.5) and (0.5, 0.75), each
    // lie 0.25 from the centre. That value is exact in binary, so the test at the radius below has
    // no rounding in it.
    EXPECT_TRUE(trees.AddTree(Tree(0.25f, 0, 0.5f, 0)));
    EXPECT_TRUE(trees.AddTree(Tree(0.5f, 0, 0.75f, 0)));
    // An index of -1 matches trees of any prototype. The nearest tree is more than 0.4 away from
    // this point, so nothing is removed and the count returned is 0.
    EXPECT_EQ(trees.RemoveTrees(Vector2f(0.9f, 0.9f), 0.01f, -1), 0);
    EXPECT_EQ(trees.RemoveTrees(Vector2f(0.5f, 0.5f), 0, 0), 0);   // only prototype 0, none at the point
    EXPECT_EQ(trees.RemoveTrees(Vector2f(0.5f, 0.5f), 0, -1), 1);  // radius 0: exactly at the point
    EXPECT_EQ(trees.RemoveTrees(Vector2f(0.5f, 0.5f), 0.25f, -1), 2); // exactly at the radius counts as inside
    EXPECT_TRUE(trees.GetInstances().empty());
}

TEST_F(TerrainDatabasesTest, PrototypeRecordsComeFromTheMeshBoundsAndSurviveAMissingPrefab) {
    TreeDatabase::Prototype record;
    // The box is given as centre and half size, so it reaches from 0 to 10 in height and spans 4
    // by 6 on the ground.
    record.SetBounds(AABB(Vector3f(0, 5, 0), Vector3f(2, 5, 3)));
    EXPECT_FLOAT_EQ(record.treeHeight, 10);
    EXPECT_FLOAT_EQ(record.treeVisibleHeight, 10);
    // The wider ground side is 6 and the expected width is 0.95 of it, 5.7. The aspect ratio is
    // width over height: 5.7 / 10 = 0.57.
    EXPECT_FLOAT_EQ(record.treeWidth, 5.7f);
    EXPECT_FLOAT_EQ(record.treeAspectRatio, 0.57f);

    TerrainData* data = Flat();
    // The reference holds an ID, but no object is found for it, which is a different state from
    // the empty reference of prototype 1.
    data->GetTreeDatabase().GetTreePrototypes()[0].prefab = PPtr<GameObject>::FromInstanceID(123456);
    LogCapture log;
    data->GetTreeDatabase().RefreshPrototypes();
    EXPECT_TRUE(log.Contains("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of "
                             "the flat asset"));
    // The record of a missing prefab stays in the list. Trees name their prototype by index, so
    // dropping a record would shift the later ones onto wrong trees.
    ASSERT_EQ(data->GetTreeDatabase().GetPrototypes().size(), 2u);
    // The record stays at 0 although the prototype itself asks for full bending by default.
    EXPECT_EQ(data->GetTreeDatabase().GetPrototypes()[0].bendFactor, 0.0f);
}

// --- details --------------------------------------------------------------------------------------------------------

class DetailGeometryTest : public TerrainDatabasesTest {
protected:
    // One patch of S x S cells holding `count` instances of a texture prototype each.
    DetailDatabase& Details(int samples, int count, int mode) {
        // Goes through the fixture's Flat, so the terrain data is kept and destroyed with the
        // other objects of the test.
        data = Flat();
        grass = Keep(terrain_fixtures::MakeSolidTexture(2, 2, 1, 2, 3, 4));
        DetailDatabase& details = data->GetDetailDatabase();
        DetailPrototype prototype;
        prototype.prototypeTexture = PPtr<Texture2D>(grass);
        prototype.renderMode = mode;
        details.GetDetailPrototypes() = {prototype};
        // The grid has to be set before a patch is touched, because it makes the patches: here a
        // single one, whose side is the number of samples.
        details.SetPatchGrid(1, samples);
        // Layer 0 of the patch stands for prototype 0, the one set above. The counts that follow
        // belong to this layer.
        details.GetPatches()[0].layerIndices = {0};
        // One byte per cell, row after row, so a count can be 255 at most.
        details.GetPatches()[0].numberOfObjects.assign(size_t(samples) * size_t(samples), uint8_t(count));
        // Comes last because the quads are built from the prototypes set above. With a packer
        // installed this refresh also packs the atlas, which the atlas test counts.
        details.RefreshPrototypes();
        return details;
    }
    // Turns the counted vertices into instances, each a quad of 4 vertices and 6 indices, and
    // checks that both counts agree. 64 instances, for example, give 256 vertices and 384 indices.
    int Instances(DetailDatabase& details, float density, int mode) {
        int vertices = 0, indices = 0;
        details.CountPatchGeometry(details.GetPatches()[0], mode, density, vertices, indices);
        EXPECT_EQ(indices, vertices / 4 * 6);
        return vertices / 4;
    }
    TerrainData* data = nullptr;
    Texture2D* grass = nullptr;
};

TEST_F(DetailGeometryTest, DensityThinsCellsByTheDitherMatrix) {
    DetailDatabase& details = Details(8, 1, kDetailModeWaving);
    // The patch has 8 x 8 cells of one instance each, so full density keeps 64.
    EXPECT_EQ(Instances(details, 1, kDetailModeWaving), 64);
    EXPECT_EQ(Instances(details, 0, kDetailModeWaving), 0);
    EXPECT_EQ(Instances(details, 0.5f, kDetailModeWaving), 32); // cells whose threshold is 33 or more
    EXPECT_EQ(Instances(details, 1, kDetailModeBillboard), 0);  // another mode builds nothing
    DetailPatchGeometry geometry;
    // Returns false when no instance comes out, and BuildPatchMesh below gives null in the same
    // case, so callers must be ready for an empty patch.
    EXPECT_FALSE(details.BuildPatchGeometry(0, 0, Vector3f(32, 10, 32), kDetailModeWaving, 0, geometry));

    // The patch mesh holds the counted geometry with its bounds, hidden and not saved; nothing to emit gives none.
    EXPECT_EQ(details.BuildPatchMesh(0, 0, Vector3f(32, 10, 32), kDetailModeWaving, 0), nullptr);
    // The geometry is built separately with the same arguments, to have something to compare the
    // mesh with.
    ASSERT_TRUE(details.BuildPatchGeometry(0, 0, Vector3f(32, 10, 32), kDetailModeWaving, 1, geometry));
    Mesh* mesh = details.BuildPatchMesh(0, 0, Vector3f(32, 10, 32), kDetailModeWaving, 1);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), geometry.positions.size());
    EXPECT_EQ(mesh->GetHideFlags(), uint32_t(kHideAndDontSave));
    EXPECT_EQ(mesh->GetLocalAABB().GetCenter(), geometry.bounds.GetCenter());
    // The mesh belongs to the caller and was not handed to Keep, so it is destroyed here.
    DestroySingleObject(mesh);
}

// Filling writes the counted geometry into a mesh emptied first: nothing the mesh held before stays.
TEST_F(DetailGeometryTest, FillingAPatchMeshEmptiesItFirst) {
    DetailDatabase& details = Details(4, 1, kDetailModeBillboard);
    int vertices = 0, indices = 0;
    // Filling is told the counts in advance, so they have to come from the same patch, mode and
    // density as the fill itself.
    details.CountPatchGeometry(details.GetPatches()[0], kDetailModeBillboard, 1, vertices, indices);
    DetailPatchGeometry geometry;
    ASSERT_TRUE(details.BuildPatchGeometry(0, 0, Vector3f(32, 10, 32), kDetailModeBillboard, 1, geometry));
    Mesh* mesh = Keep(static_cast<Mesh*>(
        Object::Produce(Mesh::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault)));
    // An object produced by hand has to be reset and then awakened, in this order, before it is
    // used.
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The old vertices outnumber the new ones, 300 against 4 x 4 x 4 = 64, and lie at 90, far
    // outside the terrain of 32. Any that stayed would show in both the count and the bounds.
    const std::vector<Vector3f> stale(300, Vector3f(90, 90, 90));
    mesh->SetVertices(stale.data(), stale.size());
    // Three submeshes are set so that the single one expected afterwards proves the reset.
    mesh->SetSubMeshCount(3, false);
    details.FillPatchMesh(*mesh, 0, 0, Vector3f(32, 10, 32), kDetailModeBillboard, 1, vertices, indices);
    EXPECT_EQ(mesh->GetVertexCount(), size_t(vertices));
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    // Billboard bounds: the vertices' box grown by the quads.
    EXPECT_EQ(mesh->GetLocalAABB().GetCenter(), geometry.bounds.GetCenter());
    EXPECT_EQ(mesh->GetLocalAABB().GetExtent(), geometry.bounds.GetExtent());
}

TEST_F(DetailGeometryTest, APatchStopsAtFiftyThousandVertices) {
    // Asks for 64 x 64 x 255 = 1044480 instances, far more than one patch may hold.
    DetailDatabase& details = Details(64, 255, kDetailModeWaving);
    // The limit of 50000 vertices divided by 4 per quad gives 12500 instances. Counting has to
    // stop where building stops, or the counts passed to a fill would not match.
    EXPECT_EQ(Instances(details, 1, kDetailModeWaving), 12500);
    DetailPatchGeometry geometry;
    ASSERT_TRUE(details.BuildPatchGeometry(0, 0, Vector3f(32, 10, 32), kDetailModeWaving, 1, geometry));
    EXPECT_EQ(geometry.positions.size(), 50000u);
    EXPECT_EQ(geometry.indices.size(), 75000u);
    // Indices are 16 bits wide and reach 65535. The vertex limit keeps the largest at 49999, so
    // none wraps round to an earlier vertex.
    uint16_t largest = 0;
    for (uint16_t index : geometry.indices)
        largest = std::max(largest, index);
    EXPECT_EQ(largest, 49999);
}

TEST_F(DetailGeometryTest, RebuildingGivesTheSameGeometryInsideThePatch) {
    Flat(); // unrelated work between the builds must not matter
    DetailDatabase& details = Details(4, 3, kDetailModeVertexLit);
    // The new grid replaces the single patch filled by Details with 2 x 2 patches, so layers and
    // counts are set again for each.
    details.SetPatchGrid(2, 4);
    for (DetailPatch& patch : details.GetPatches()) {
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(16, 3);
    }
    DetailPatchGeometry first, second, other;
    ASSERT_TRUE(details.BuildPatchGeometry(1, 0, Vector3f(32, 10, 32), kDetailModeVertexLit, 1, first));
    // Building another patch in between moves the random generator on. The second build of (1, 0)
    // can match the first only if the generator is seeded anew from the place, not carried over.
    ASSERT_TRUE(details.BuildPatchGeometry(0, 1, Vector3f(32, 10, 32), kDetailModeVertexLit, 1, other));
    ASSERT_TRUE(details.BuildPatchGeometry(1, 0, Vector3f(32, 10, 32), kDetailModeVertexLit, 1, second));
    // 4 x 4 cells with 3 instances of 4 vertices each: 192 vertices, as full density drops none.
    EXPECT_EQ(first.positions.size(), 4u * 4u * 3u * 4u);
    for (size_t i = 0; i < first.positions.size(); ++i) {
        ASSERT_EQ(first.positions[i], second.positions[i]);
        ASSERT_EQ(first.colors[i], second.colors[i]);
        // Every vertex carries its instance's place on the terrain, inside patch (1, 0).
        EXPECT_GE(first.uv2[i].x, 0.5f);
        EXPECT_LE(first.uv2[i].x, 1.0f);
        EXPECT_LE(first.uv2[i].y, 0.5f);
        // The index is rounded down to the first vertex of the same quad: vertex 6 is compared
        // with vertex 4.
        EXPECT_EQ(first.uv2[i], first.uv2[i - i % 4]);
        // Texture quads have no normals of their own: vertex-lit copies stand upright.
        EXPECT_FLOAT_EQ(first.normals[i].y, 1.0f);
    }
}

// An instance's place is patch / P + cell / (P x S) + draw / (P x S), divided as written: on a 2 x 2 grid of 13 x 13
// cells (1 / 26 is not exact) products by the reciprocal differ in the last bit for about one place in five.
TEST_F(DetailGeometryTest, InstancePlacesAreDividedToTheLastBit) {
    DetailDatabase& details = Details(13, 1, kDetailModeVertexLit);
    const int P = 2, S = 13;
    details.SetPatchGrid(P, S);
    for (DetailPatch& patch : details.GetPatches()) {
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(size_t(S * S), 1);
    }
    const int patchX = 1, patchY = 1;
    DetailPatchGeometry geometry;
    ASSERT_TRUE(details.BuildPatchGeometry(patchX, patchY, Vector3f(32, 10, 32), kDetailModeVertexLit, 1, geometry));
    // One instance per cell and 4 vertices each, 676 in all. The loop below indexes by cell, so
    // the size has to be right before it starts.
    ASSERT_EQ(geometry.uv2.size(), size_t(S * S * 4));
    for (int r = 0; r < S; ++r)
        for (int c = 0; c < S; ++c) {
            // The seed combines patch and cell, so each cell can be rebuilt alone. For patch (1,
            // 1), row 1 and column 2 it is 3 x 1013 + 13 + 2 = 3054.
            details.Seed(uint32_t((patchX * P + patchY) * 1013 + r * S + c));
            // The draws must be taken in this order: the first after seeding moves the instance in
            // x, the second in y.
            const float f1 = details.RandomFloat();
            const float f2 = details.RandomFloat();
            // For column 0 this is 0.5 + 0 + f1 / 26. Each term is divided by itself and the sum
            // runs from left to right; regrouping it could change the last bit.
            const float u = float(patchX) / float(P) + float(c) / float(P * S) + f1 / float(P * S);
            const float v = float(patchY) / float(P) + float(r) / float(P * S) + f2 / float(P * S);
            // Instances come out row by row with 4 vertices each, so cell (r, c) starts at vertex
            // (r x 13 + c) x 4.
            const Vector2f place = geometry.uv2[size_t(r * S + c) * 4];
            // Compared exactly: a float comparison with a tolerance of some last places would let
            // through the very difference this test looks for.
            ASSERT_EQ(place.x, u) << r << " " << c;
            ASSERT_EQ(place.y, v) << r << " " << c;
        }
}

TEST_F(DetailGeometryTest, BillboardBoundsGrowByTheLargestQuad) {
    DetailDatabase& details = Details(4, 1, kDetailModeBillboard);
    DetailPatchGeometry geometry;
    ASSERT_TRUE(details.BuildPatchGeometry(0, 0, Vector3f(32, 10, 32), kDetailModeBillboard, 1, geometry));
    // Low and high enclose the vertex positions alone. The size of a billboard is not yet part of
    // its positions; it travels in the tangents, with the width in x and the height in y.
    Vector3f low = geometry.positions[0], high = low;
    float tallest = 0, widest = 0;
    for (size_t i = 0; i < geometry.positions.size(); ++i) {
        low = Vector3f(std::min(low.x, geometry.positions[i].x), std::min(low.y, geometry.positions[i].y),
                       std::min(low.z, geometry.positions[i].z));
        high = Vector3f(std::max(high.x, geometry.positions[i].x), std::max(high.y, geometry.positions[i].y),
                        std::max(high.z, geometry.positions[i].z));
        tallest = std::max(tallest, geometry.tangents[i].y);
        widest = std::max(widest, geometry.tangents[i].x);
    }
    // The sides grow by the larger of the two sizes, so a tall narrow quad widens the box by its
    // height.
    const float side = std::max(widest, tallest);
    EXPECT_NEAR(geometry.bounds.GetMax().y, high.y + tallest, 1e-4f);
    // The bottom does not grow: the quads add height at the top only.
    EXPECT_NEAR(geometry.bounds.GetMin().y, low.y, 1e-4f);
    EXPECT_NEAR(geometry.bounds.GetMax().x, high.x + side, 1e-4f);
    EXPECT_NEAR(geometry.bounds.GetMin().z, low.z - side, 1e-4f);
}

TEST_F(DetailGeometryTest, PrototypesAreCheckedAndTextureQuadsBuilt) {
    DetailDatabase& details = Details(1, 1, kDetailModeWaving);
    GameObject* named = Keep(terrain_fixtures::MakeGameObject("Fern"));
    std::vector<DetailPrototype>& prototypes = details.GetDetailPrototypes();
    // The added prototypes start without texture or object, and the lines below give each of them
    // another reason to be refused.
    prototypes.resize(4);
    prototypes[1].prototype = PPtr<GameObject>(named);              // no texture, object alive
    prototypes[2].prototype = PPtr<GameObject>::FromInstanceID(98); // no texture, object gone
    prototypes[3].prototype = PPtr<GameObject>(named);              // a mesh prototype: no mesh source yet
    prototypes[3].usePrototypeMesh = 1;
    std::vector<Texture2D*> textures;
    std::vector<std::string> rejections;
    // Gives one texture entry per prototype, null for a refused one, so the indices of both lists
    // stay in step. Rejections are collected in prototype order.
    details.SetupPrototypeGeometry(textures, &rejections);
    // The object's name is added where the object can be found. Prototype 2 refers to one that
    // cannot, so its message ends without a name.
    EXPECT_EQ(rejections, (std::vector<std::string>{"Missing prototype Fern", "Missing prototype", "Missing renderer Fern"}));
    EXPECT_EQ(textures, (std::vector<Texture2D*>{grass, nullptr, nullptr, nullptr}));
    EXPECT_EQ(prototypes[0].vertices.size(), 4u);
    // Two triangles share the diagonal from corner 0 to corner 2, and these are the 6 indices
    // counted per instance.
    EXPECT_EQ(prototypes[0].triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_TRUE(prototypes[1].vertices.empty());
}

TEST_F(DetailGeometryTest, TheGeneratorIsXorshiftSeededLikeTheBuilder) {
    DetailDatabase& details = Details(1, 1, kDetailModeWaving);
    details.Seed(0);
    // t = 0 ^ 0 = 0; w = 1900727103 ^ (1900727103 >> 19) ^ 0 ^ 0.
    EXPECT_EQ(details.RandomStep(), 1900727103u ^ (1900727103u >> 19));
    details.Seed(7);
    const float value = details.RandomFloat();
    EXPECT_GE(value, 0.0f);
    // The upper end is included: a draw may be exactly 1, so an instance may lie on the far edge
    // of its cell.
    EXPECT_LE(value, 1.0f);
}

// The atlas packer stand-in: texture i of a distinct texture gets the rectangle (0.25 k, 0, 0.25, 0.5) for the k-th
// distinct texture; identical textures share it, null entries get the empty rectangle.
int gPackCount = 0;
bool FakePacker(Texture2D&, const std::vector<Texture2D*>& textures, int, int, bool, std::vector<DetailAtlasRect>& rects) {
    ++gPackCount;
    std::vector<Texture2D*> distinct;
    // All entries start as the empty rectangle, so null textures can simply be skipped.
    rects.assign(textures.size(), DetailAtlasRect());
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] == nullptr)
            continue;
        auto it = std::find(distinct.begin(), distinct.end(), textures[i]);
        // The position is taken before the texture is appended, so a new texture gets the old size
        // as its number. The list a, null, b, a gives x of 0, empty, 0.25 and 0.
        const size_t k = size_t(it - distinct.begin());
        if (it == distinct.end())
            distinct.push_back(textures[i]);
        rects[i] = DetailAtlasRect{0.25f * float(k), 0, 0.25f, 0.5f};
    }
    return true;
}

TEST_F(DetailGeometryTest, TheAtlasIsPackedOnceAndTheLoadingThreadsAtlasIsTakenOver) {
    // Installed before Details is called, because its refresh already packs once.
    DetailDatabase::SetAtlasPacker(&FakePacker);
    gPackCount = 0;
    DetailDatabase& details = Details(1, 1, kDetailModeWaving); // refreshes once
    EXPECT_EQ(gPackCount, 1);
    std::vector<DetailPrototype>& prototypes = details.GetDetailPrototypes();
    prototypes.push_back(prototypes[0]); // the same texture: the same rectangle
    details.SetDetailPrototypesDirty();
    details.UpdateDetailPrototypesIfDirty();
    // The second call finds nothing dirty and must not pack again, so the count rises by one for
    // both.
    details.UpdateDetailPrototypesIfDirty();
    EXPECT_EQ(gPackCount, 2);
    ASSERT_NE(details.GetAtlasTexture(), nullptr);
    EXPECT_EQ(prototypes[1].uvs[2], prototypes[0].uvs[2]);
    EXPECT_EQ(prototypes[0].uvs[0], Vector2f(0, 0));
    // Corner 0 takes the rectangle's origin and corner 2 the opposite corner: (0 + 0.25, 0 + 0.5).
    EXPECT_EQ(prototypes[0].uvs[2], Vector2f(0.25f, 0.5f));

    // A preload list with an entry per prototype: packed on the loading thread, registered by the next refresh.
    details.GetPreloadTextureAtlasData() = {PPtr<Texture2D>(grass), PPtr<Texture2D>(grass)};
    // Other textures may be waiting already, so the count is compared with its value before the
    // call.
    const size_t queued = Texture2D::GetQueuedTextureCount();
    details.SetupPreloadedAtlas();
    EXPECT_EQ(gPackCount, 3);
    // An ID of 0 marks an atlas not yet registered as an object; registering is left to the
    // refresh below.
    EXPECT_EQ(details.GetAtlasTexture()->GetInstanceID(), 0);
    EXPECT_EQ(Texture2D::GetQueuedTextureCount(), queued + 1) << "queued for the main thread's upload";
    details.SetDetailPrototypesDirty();
    details.UpdateDetailPrototypesIfDirty();
    // The refresh takes over the atlas already packed, so the count stays at 3 while the atlas
    // gets an ID.
    EXPECT_EQ(gPackCount, 3);
    EXPECT_NE(details.GetAtlasTexture()->GetInstanceID(), 0);
    EXPECT_EQ(prototypes[1].uvs[2], Vector2f(0.25f, 0.5f));

    // A list shorter than the prototypes would leave prototypes without a rectangle: it is not used.
    details.GetPreloadTextureAtlasData() = {PPtr<Texture2D>(grass)};
    const Texture2D* registered = details.GetAtlasTexture();
    details.SetupPreloadedAtlas();
    EXPECT_EQ(details.GetAtlasTexture(), registered);
    EXPECT_EQ(gPackCount, 3);
    // The packer is set on the class, not on one database, so it would outlast this test.
    DetailDatabase::SetAtlasPacker(nullptr);
}

TEST_F(DetailGeometryTest, TheInstalledPackerPutsEachTextureInItsOwnRectangle) {
    Texture2D* first = Keep(terrain_fixtures::MakeSolidTexture(2, 2, 1, 2, 3, 4));
    Texture2D* other = Keep(terrain_fixtures::MakeSolidTexture(4, 4, 200, 10, 10, 255));
    // The list holds a null and a repeated texture, so the result shows that rectangles follow the
    // positions of the list and not the distinct textures.
    std::vector<Texture2D*> textures = {first, nullptr, other, first};
    std::vector<DetailAtlasRect> rects;
    Texture2D& atlas = *Keep(terrain_fixtures::MakeSolidTexture(2, 2, 0, 0, 0, 0));
    ASSERT_TRUE(PackDetailAtlas(atlas, textures, 2048, 0, false, rects));
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_GT(rects[0].width, 0.0f);
    EXPECT_GT(rects[2].width, 0.0f);
    EXPECT_EQ(rects[1].width, 0.0f); // no texture, no rectangle
    EXPECT_EQ(rects[3].x, rects[0].x); // a repeated texture shares its rectangle
    // Two rectangles may share a row or a column, so it is enough that one coordinate differs.
    EXPECT_TRUE(rects[0].x != rects[2].x || rects[0].y != rects[2].y);
    std::vector<DetailAtlasRect> none;
    // With no texture to place the packer reports failure.
    EXPECT_FALSE(PackDetailAtlas(atlas, {}, 2048, 0, false, none));
}

// --- splats ---------------------------------------------------------------------------------------------------------

TEST_F(TerrainDatabasesTest, SplatWeightsInterleaveTheAlphamapChannelsAndMissingMapsWeighNothing) {
    TerrainData* data = Flat();
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(2);
    // An alphamap has four channels, one per splat: splats 0 to 3 read the first map, and 4 and 5
    // would read the second.
    splats.GetSplatPrototypes().resize(6); // needs two alphamaps; only one is given
    splats.GetAlphaTextures() = {PPtr<Texture2D>(Keep(terrain_fixtures::MakeSolidTexture(2, 2, 10, 20, 30, 40)))};
    std::vector<uint8_t> weights;
    LogCapture quiet;
    splats.GetSplatWeights(weights);
    ASSERT_EQ(weights.size(), 4u * 6u);
    // The weights of one texel lie together, one byte per splat, so texel 2 starts at byte 12.
    // Splats 4 and 5 get 0 because their map is missing.
    for (int texel = 0; texel < 4; ++texel)
        EXPECT_EQ(std::vector<uint8_t>(weights.begin() + texel * 6, weights.begin() + texel * 6 + 6),
                  (std::vector<uint8_t>{10, 20, 30, 40, 0, 0}));
}

// Alphamaps beyond the ones the splats need write nothing, but an unusable one is still reported.
TEST_F(TerrainDatabasesTest, SurplusAlphamapsThatCannotServeAreReported) {
    SplatDatabase& splats = Flat()->GetSplatDatabase();
    splats.SetAlphamapResolution(2);
    splats.GetSplatPrototypes().resize(2);
    // Two splats need map 0 alone. Map 1 has a size of 4 where 2 is set and is reported; map 2 has
    // the right size and passes without a message, though it is not needed either.
    splats.GetAlphaTextures() = {PPtr<Texture2D>(Keep(terrain_fixtures::MakeSolidTexture(2, 2, 10, 20, 30, 40))),
                                 PPtr<Texture2D>(Keep(terrain_fixtures::MakeSolidTexture(4, 4, 1, 1, 1, 1))),
                                 PPtr<Texture2D>(Keep(terrain_fixtures::MakeSolidTexture(2, 2, 9, 9, 9, 9)))};
    std::vector<uint8_t> weights;
    LogCapture log;
    splats.GetSplatWeights(weights);
    // Two of the four channels are used, so each of the 4 texels gives 10 and 20.
    EXPECT_EQ(weights, (std::vector<uint8_t>{10, 20, 10, 20, 10, 20, 10, 20}));
    EXPECT_TRUE(log.Contains("splatdatabase alphamap 1 is invalid"));
    EXPECT_FALSE(log.Contains("splatdatabase alphamap 2 is invalid"));
}

TEST_F(TerrainDatabasesTest, BaseMapBlendsTheSplatsByTheirWeights) {
    TerrainData* data = Flat();
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(4);
    // The base map is finer than the alphamap, 8 against 4. Uniform textures keep the expected
    // colour the same whatever the scaling.
    splats.SetBaseMapResolution(8);
    SplatPrototype red, blue;
    red.texture = PPtr<Texture2D>(Keep(terrain_fixtures::MakeSolidTexture(4, 4, 200, 0, 0, 255)));
    blue.texture = PPtr<Texture2D>(Keep(terrain_fixtures::MakeSolidTexture(4, 4, 0, 0, 100, 255)));
    splats.GetSplatPrototypes() = {red, blue};
    // Weights 128 and 64: red 200 x 128 >> 8 = 100, blue 100 x 64 >> 8 = 25.
    splats.GetAlphaTextures() = {PPtr<Texture2D>(Keep(terrain_fixtures::MakeSolidTexture(4, 4, 128, 64, 0, 0)))};
    splats.RecalculateBasemap(false);
    Texture2D* basemap = splats.GetBasemap();
    ASSERT_NE(basemap, nullptr);
    EXPECT_FALSE(splats.IsBasemapDirty());
    EXPECT_EQ(basemap->GetDataWidth(), 8);
    // Row 3, column 5 at 4 bytes a texel, byte 116: a texel away from the edges and corners.
    const uint8_t* texel = basemap->GetRawImageData(0) + (3 * 8 + 5) * 4;
    // The last byte is 0 although both splat textures hold 255 there, so their alpha is not
    // blended in.
    EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4), (std::vector<uint8_t>{100, 0, 25, 0}));

    splats.GetSplatPrototypes().clear();
    splats.RecalculateBasemap(false);
    // Read through the pointer taken earlier, because recalculating refills the same texture.
    // Without splats the map turns white.
    EXPECT_EQ(basemap->GetRawImageData(0)[0], 255);

    // A missing splat texture counts as white and is reported.
    splats.GetSplatPrototypes() = {SplatPrototype()};
    LogCapture log;
    splats.RecalculateBasemap(false);
    EXPECT_TRUE(log.Contains("Terrain splat 0 is null."));
    // The alphamap is still the one with weight 128 for splat 0, so white comes out as 255 x 128
    // >> 8 = 127.
    EXPECT_EQ(basemap->GetRawImageData(0)[0], (255 * 128) >> 8);
}

TEST_F(TerrainDatabasesTest, ResolutionsAndLayerCountsBeyondTheLimitsMakeNothing) {
    SplatDatabase& splats = Flat()->GetSplatDatabase();
    LogCapture log;
    splats.SetAlphamapResolution(SplatDatabase::kMaxResolution + 1);
    EXPECT_FALSE(splats.ValidateAfterLoad());
    // Filled beforehand to show that a refused read empties the output and leaves no old weights
    // in it.
    std::vector<uint8_t> weights(3, 1);
    splats.GetSplatWeights(weights);
    EXPECT_TRUE(weights.empty());
    splats.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(splats.GetAlphaTextures().empty());

    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(4096);
    // This comes to 335544320 bytes, although the count and the resolution are each accepted when
    // set.
    splats.GetSplatPrototypes().resize(20); // 20 x 4096^2 bytes of blending
    Texture2D* before = splats.GetBasemap();
    splats.RecalculateBasemap(false);
    EXPECT_TRUE(log.Contains("20 splats over a 4096 x 4096 base map are too many"));
    EXPECT_EQ(splats.GetBasemap(), before);
    // The flag is cleared although nothing was blended, so a refused map does not count as still
    // to be done.
    EXPECT_FALSE(splats.IsBasemapDirty());

    // Nor are alphamaps made for more weights than may be read (the terrain fuzz target's slowest inputs made
    // dozens of 4096 x 4096 alphamaps).
    splats.SetAlphamapResolution(4096);
    // The base map is made small again so that the alphamaps alone are over the limit.
    splats.SetBaseMapResolution(16);
    splats.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(log.Contains("20 splats over a 4096 x 4096 alphamap are too many; no alphamaps are made"));
    EXPECT_TRUE(splats.GetAlphaTextures().empty());
}

TEST_F(TerrainDatabasesTest, MissingAlphamapsAreCreatedOnAMainThreadLoad) {
    TerrainData* data = Flat();
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(4);
    // Five splats at four per map need two alphamaps, the second with three channels to spare.
    splats.GetSplatPrototypes().resize(5);
    splats.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(splats.GetAlphaTextures().size(), 2u);
    Texture2D* first = splats.GetAlphaTexture(0);
    Texture2D* second = splats.GetAlphaTexture(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The database made these textures, so they did not pass through Keep and are added to the
    // list by hand.
    made.push_back(first);
    made.push_back(second);
    EXPECT_STREQ(first->GetName(), "SplatAlpha 2");
    // Format ARGB32: bytes A, R, G, B; all weight on splat 0.
    EXPECT_EQ(std::vector<uint8_t>(first->GetRawImageData(0), first->GetRawImageData(0) + 4),
              (std::vector<uint8_t>{0, 255, 0, 0}));
    // New alphamaps change the weights, so the base map has to be blended again.
    EXPECT_TRUE(splats.IsBasemapDirty());
    // An index past the last alphamap gives null, so a caller can ask without checking the size
    // first.
    EXPECT_EQ(splats.GetAlphaTexture(2), nullptr);
}

// An alphamap stored in a file that is not read yet is read through its reference: it keeps its slot and its
// painted weights rather than being replaced by a blank one.
TEST_F(TerrainDatabasesTest, AStoredAlphamapNotReadYetIsReadRatherThanReplaced) {
    SplatDatabase& splats = Flat()->GetSplatDatabase();
    splats.SetAlphamapResolution(4);
    splats.GetSplatPrototypes().resize(2);
    // Made after the resolution is set, so that its size fits. Its full weight is in the second
    // channel, unlike a blank map, which puts it on splat 0.
    Texture2D* painted = Keep(splats.CreateAlphamapTexture(ColorRGBAf(0, 1, 0, 0)));
    ASSERT_NE(painted, nullptr);
    const int32_t unread = 0x3ffffff2;
    ASSERT_EQ(Object::IDToPointer(unread), nullptr);
    OnePrefabFile file(unread, painted);
    SetIPersistentManager(&file);
    splats.GetAlphaTextures() = {PPtr<Texture2D>::FromInstanceID(unread)};
    splats.AwakeFromLoad(kDidLoadFromDisk);
    // Asked while the file is still installed, and with EXPECT, which does not return on failure,
    // so the manager is taken out in either case.
    EXPECT_EQ(splats.GetAlphaTexture(0), painted);
    SetIPersistentManager(nullptr);
    ASSERT_EQ(splats.GetAlphaTextures().size(), 1u);
    // The slot keeps the stored ID, so the reference still points to the file's object after
    // loading.
    EXPECT_EQ(splats.GetAlphaTextures()[0].GetInstanceID(), unread);
}

} // namespace
