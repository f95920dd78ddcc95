// The batch builder: drawing order for batching (layers by overlap, drops), runs and sub-meshes, vertex
// transformation and tinting, and the 65535-vertex limit of a mesh.
#include "engine/ui/CanvasBatchBuilder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/ui/UIVertexData.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// Elements are placed by (material, rectangle) only; the sort reads nothing else.
UI::RenderElement Element(int32_t material, float x, float y, float size = 10, int32_t vertexCount = 4) {
    // The vertices pointer is not set here. A test that builds batches must point it at real data
    // first.
    UI::RenderElement e;
    e.material = material;
    e.vertexCount = vertexCount;
    e.canvasRect = Rectf(x, y, size, size);
    return e;
}

// Sorts a tagged copy and returns the input indices in drawing order. Dropped elements are missing
// from the result, so it can be shorter than the input.
std::vector<int32_t> SortedOrder(std::vector<UI::RenderElement> elements) {
    for (size_t i = 0; i < elements.size(); ++i) {
        elements[i].orderKey = int32_t(i);
        elements[i].texture = int32_t(i) + 1000; // remembers the index through the copy
        elements[i].texture = 0;
        // The index travels through the sort in groupAlpha; a float holds these small integers
        // exactly.
        elements[i].groupAlpha = float(i);
    }
    std::vector<UI::RenderElement> out(elements.size());
    // Just the first n entries of the output were written by the sort; the rest are default
    // elements and must not be read.
    const int32_t n = UI::SortForBatching(elements.data(), int32_t(elements.size()), out.data());
    std::vector<int32_t> order;
    for (int32_t i = 0; i < n; ++i)
        order.push_back(int32_t(out[size_t(i)].groupAlpha));
    return order;
}

TEST(CanvasBatchSort, OrdersByOverlapSoThatEqualMaterialsMeet) {
    struct Case {
        const char* name;
        std::vector<UI::RenderElement> elements;
        std::vector<int32_t> order;
    };
    // Nine squares of 10 at a spacing of 20 cover x 0 to 170. The 200 wide element of another
    // material lies over them and so has to come last.
    std::vector<UI::RenderElement> nineThenOne;
    for (int i = 0; i < 9; ++i)
        nineThenOne.push_back(Element(1, float(i) * 20, 0));
    nineThenOne.push_back(Element(2, 0, 0, 200));
    // Nine elements with materials 1 to 9, none touching another, so nothing forces or rewards a
    // move.
    std::vector<UI::RenderElement> eightMaterials;
    for (int i = 0; i < 9; ++i)
        eightMaterials.push_back(Element(i + 1, float(i) * 20, 0));
    std::vector<int32_t> straight(10);
    for (int i = 0; i < 10; ++i)
        straight[size_t(i)] = i;
    // In the overlap case element 2 touches nothing, so it may move forward to join element 0,
    // which has the same material; element 1 covers element 0 and stays above it. That gives 0, 2,
    // 1. In the touching case the first square ends at x = 10 and the second starts there: a
    // shared edge is enough to count as overlap.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"undrawable elements are dropped", {Element(1, 0, 0, 10, 0), Element(0, 0, 0), Element(1, 50, 0)}, {2}},
        {"apart, mixed materials keep their order", {Element(1, 0, 0), Element(2, 20, 0), Element(1, 40, 0)}, {0, 1, 2}},
        {"an overlapping element goes above what it covers",
         {Element(1, 0, 0), Element(2, 5, 5), Element(1, 40, 0)},
         {0, 2, 1}},
        {"touching rectangles overlap", {Element(1, 0, 0), Element(2, 10, 0), Element(1, 40, 0)}, {0, 2, 1}},
        {"one run of a key, then an overlapping other key", nineThenOne, straight},
        {"eight keys make one mixed group, the ninth starts another", eightMaterials,
         std::vector<int32_t>(straight.begin(), straight.begin() + 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SortedOrder(c.elements), c.order);
    }
}

class CanvasBatchBuild : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ended the test early, so the batches are released on that
    // path too.
    void TearDown() override { UI::ClearBatches(m_Batches); }

    // Makes an element whose rectangle matches its 10 x 10 vertices. The element points into
    // m_Vertices and holds no copy, so it must not be used after the fixture is gone.
    UI::RenderElement Quad(int32_t material, float x, float y, const ColorRGBAf& color = ColorRGBAf(1, 1, 1, 1)) {
        m_Vertices.push_back(canvastest::Quad(x, y, 10, 10));
        UI::RenderElement e = Element(material, x, y);
        e.vertices = m_Vertices.back().data();
        e.color = color;
        return e;
    }

    UI::BatchMap m_Batches;
    std::vector<std::vector<UI::UIVertexData>> m_Vertices;
};

// Runs are cut from the sorted copies: each starts inside the copy buffer and covers the copies of one material
// and texture, a nested canvas alone and without geometry.
TEST(CanvasBatchRuns, RunsSplitTheSortedCopiesByMaterialTextureAndNestedCanvas) {
    // The start is an index into the copies; the check below turns it into the address that the
    // run should hold.
    struct Run {
        int32_t start, elementCount, vertexCount;
        uint8_t hasGeometry;
    };
    struct Case {
        const char* name;
        std::vector<UI::RenderElement> elements;
        std::vector<Run> runs;
    };
    // Same material as its neighbours, so in the last case the nested flag alone has to break the
    // run.
    UI::RenderElement nested = Element(1, 0, 0, 10, 0);
    nested.nestedCanvas = true;
    // Differs from its neighbour in texture but not in material, which isolates the texture as the
    // reason for the cut.
    UI::RenderElement otherTexture = Element(1, 0, 0, 10, 8);
    otherTexture.texture = 7;
    // The vertex counts are sums over the run: 4 + 8 = 12 for the two elements of one material,
    // and 0 for the nested canvas.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one material", {Element(1, 0, 0), Element(1, 0, 0, 10, 8)}, {{0, 2, 12, 1}}},
        {"a material change", {Element(1, 0, 0), Element(2, 0, 0), Element(2, 0, 0)}, {{0, 1, 4, 1}, {1, 2, 8, 1}}},
        {"a texture change", {Element(1, 0, 0), otherTexture}, {{0, 1, 4, 1}, {1, 1, 8, 1}}},
        {"a nested canvas between", {Element(1, 0, 0), nested, Element(1, 0, 0)},
         {{0, 1, 4, 1}, {1, 1, 0, 0}, {2, 1, 4, 1}}},
    };
    for (const Case& c : cases) {
        // The runs hold pointers into this vector, so it has to stay alive and unchanged until the
        // checks below are done.
        const std::vector<UI::RenderElement> copies = c.elements;
        std::vector<UI::BatchRun> runs;
        UI::MakeRuns(copies.data(), copies.data() + copies.size(), runs);
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
        for (size_t r = 0; r < runs.size(); ++r) {
            EXPECT_EQ(runs[r].first, copies.data() + c.runs[r].start) << c.name << " run " << r;
            EXPECT_EQ(runs[r].elementCount, c.runs[r].elementCount) << c.name << " run " << r;
            EXPECT_EQ(runs[r].vertexCount, c.runs[r].vertexCount) << c.name << " run " << r;
            EXPECT_EQ(runs[r].hasGeometry, c.runs[r].hasGeometry) << c.name << " run " << r;
        }
    }
}

TEST_F(CanvasBatchBuild, RunsOfOneMaterialShareASubMesh) {
    // Room for more quads than the test adds, so the outer vector is not reallocated while
    // elements point into it.
    m_Vertices.reserve(8);
    std::vector<UI::RenderElement> elements = {Quad(1, 0, 0), Quad(1, 20, 0), Quad(2, 40, 0)};
    UI::BuildBatches(elements.data(), int32_t(elements.size()), 1.0f, m_Batches);
    // Three quads are 12 vertices, far below the limit, so one mesh holds both materials.
    ASSERT_EQ(m_Batches.size(), 1u);
    const UI::Batch& batch = m_Batches[0];
    ASSERT_NE(batch.mesh, nullptr);
    EXPECT_STREQ(batch.mesh->GetName(), "BatchedMesh");
    // One material slot per sub-mesh: the first two quads share slot 0 and the third gets slot 1.
    EXPECT_EQ(batch.materials, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(batch.nestedFlags, (std::vector<uint8_t>{0, 0}));
    ASSERT_EQ(batch.mesh->GetSubMeshCount(), 2u);
    // A quad of 4 vertices takes 6 indices, so two quads make 12.
    EXPECT_EQ(batch.mesh->GetSubMesh(0).indexCount, 12u);
    EXPECT_EQ(batch.mesh->GetSubMesh(1).indexCount, 6u);
    // Each sub-mesh's vertex range is the span its indices reach.
    EXPECT_EQ(batch.mesh->GetSubMesh(0).firstVertex, 0u);
    EXPECT_EQ(batch.mesh->GetSubMesh(0).vertexCount, 8u);
    EXPECT_EQ(batch.mesh->GetSubMesh(1).firstVertex, 8u);
    EXPECT_EQ(batch.mesh->GetSubMesh(1).vertexCount, 4u);
    EXPECT_EQ(batch.mesh->GetVertexCount(), 12u);
    std::vector<uint32_t> triangles;
    batch.mesh->GetTriangles(triangles, 1);
    // The third quad follows two others in the shared vertex buffer, so its pattern 0 1 2, 2 3 0
    // is shifted by 2 x 4 = 8.
    EXPECT_EQ(triangles, (std::vector<uint32_t>{8, 9, 10, 10, 11, 8}));
    EXPECT_FLOAT_EQ(batch.mesh->GetLocalAABB().GetMax().x, 50);
    // Each sub-mesh carries the box of its own run.
    EXPECT_FLOAT_EQ(batch.mesh->GetSubMesh(0).localAABB.GetMin().x, 0);
    // The second quad starts at 20 and is 10 wide, so the first run ends at 30, well before the
    // other run's 40.
    EXPECT_FLOAT_EQ(batch.mesh->GetSubMesh(0).localAABB.GetMax().x, 30);
    EXPECT_FLOAT_EQ(batch.mesh->GetSubMesh(1).localAABB.GetMin().x, 40);
    EXPECT_FLOAT_EQ(batch.mesh->GetSubMesh(1).localAABB.GetMax().x, 50);
}

// Every rebuild replaces the meshes it fills: the last rebuild's mesh is destroyed, not refilled.
TEST_F(CanvasBatchBuild, ARebuildMakesNewMeshesAndDestroysTheOldOnes) {
    m_Vertices.reserve(4);
    std::vector<UI::RenderElement> elements = {Quad(1, 0, 0), Quad(2, 20, 0)};
    UI::BuildBatches(elements.data(), 2, 1.0f, m_Batches);
    ASSERT_NE(m_Batches[0].mesh, nullptr);
    // The id is taken now because the mesh pointer is dead after the next build.
    const int32_t oldID = m_Batches[0].mesh->GetInstanceID();
    // Passing a count of 1 leaves out the second element. A mesh that kept old contents would
    // still show two sub-meshes or 8 vertices below.
    UI::BuildBatches(elements.data(), 1, 1.0f, m_Batches);
    ASSERT_NE(m_Batches[0].mesh, nullptr);
    EXPECT_NE(m_Batches[0].mesh->GetInstanceID(), oldID);
    // An id that no longer resolves shows that the old mesh was destroyed and not just dropped
    // from the batch.
    EXPECT_EQ(Object::IDToPointer(oldID), nullptr);
    EXPECT_STREQ(m_Batches[0].mesh->GetName(), "BatchedMesh");
    EXPECT_EQ(m_Batches[0].mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(m_Batches[0].mesh->GetVertexCount(), 4u);
    EXPECT_EQ(m_Batches[0].materials, (std::vector<int32_t>{1}));
}

TEST_F(CanvasBatchBuild, EmptyCanvasLeavesAnEmptyMesh) {
    // A null element pointer goes with a count of 0. There is still one batch with a mesh, so
    // readers of batch 0 need no special case.
    UI::BuildBatches(nullptr, 0, 1.0f, m_Batches);
    ASSERT_EQ(m_Batches.size(), 1u);
    EXPECT_NE(m_Batches[0].mesh, nullptr);
    EXPECT_TRUE(m_Batches[0].materials.empty());
    EXPECT_EQ(m_Batches[0].mesh->GetSubMeshCount(), 0u);
}

TEST_F(CanvasBatchBuild, VerticesAreTransformedAndTinted) {
    m_Vertices.reserve(4);
    UI::RenderElement e = Quad(1, 0, 0, ColorRGBAf(1, 0.5f, 1, 1));
    e.matrix.SetTranslate(Vector3f(100, 0, 0));
    e.matrix.Get(0, 0) = 2; // x scaled: normals are divided by the x axis's length only
    e.groupAlpha = 0.5f;
    UI::BuildBatches(&e, 1, 0.5f, m_Batches);
    const Mesh& mesh = *m_Batches[0].mesh;
    const VertexData& vd = mesh.GetVertexData();
    StrideIterator<Vector3f> positions = vd.MakeChannelIterator<Vector3f>(kShaderChannelVertex);
    StrideIterator<uint8_t> colors = vd.MakeChannelIterator<uint8_t>(kShaderChannelColor);
    StrideIterator<Vector3f> normals = vd.MakeChannelIterator<Vector3f>(kShaderChannelNormal);
    // Corner 2 of the quad is at (10, 10): x becomes 10 x 2 + 100 = 120, and y is left as it was.
    EXPECT_FLOAT_EQ(positions[2].x, 120);
    EXPECT_FLOAT_EQ(positions[2].y, 10);
    EXPECT_EQ((&colors[0])[0], 255);
    // Green 0.5 becomes 0.5 x 255 = 127.5, which rounds up to 128.
    EXPECT_EQ((&colors[0])[1], 128);
    // Canvas alpha 0.5 is the byte 128; times the group alpha 0.5.
    EXPECT_EQ((&colors[0])[3], uint8_t(std::floor(128.0f / 255.0f * 0.5f * 255.0f + 0.5f)));
    // The z axis is not scaled, yet the normal is halved, because the divisor is the x axis's
    // length of 2.
    EXPECT_FLOAT_EQ(normals[0].z, -0.5f);
}

TEST_F(CanvasBatchBuild, ARunPastTheVertexLimitGetsABatchWithoutGeometry) {
    // 70000 copies of one corner are enough, since the test looks at counts and not at shapes.
    std::vector<UI::UIVertexData> many(70000, canvastest::Quad(0, 0, 1, 1)[0]);
    UI::RenderElement e = Element(1, 0, 0, 10, 70000);
    e.vertices = many.data();
    // Has to exist before the build, or the message would be logged with nobody listening.
    LogCapture log;
    UI::BuildBatches(&e, 1, 1.0f, m_Batches);
    // The run does not fit the first batch, which stays empty, and moves on to a second one. That
    // batch keeps the material slot but gets no sub-mesh.
    ASSERT_EQ(m_Batches.size(), 2u);
    EXPECT_TRUE(m_Batches[0].materials.empty());
    EXPECT_EQ(m_Batches[1].materials, (std::vector<int32_t>{1}));
    EXPECT_EQ(m_Batches[1].mesh->GetSubMeshCount(), 0u) << "no geometry: nothing will be drawn for the slot";
    EXPECT_TRUE(log.Contains("Canvas element contains more than 65535 vertices. This is not supported"));
}

TEST_F(CanvasBatchBuild, ABatchThatOverflowsOnARebuildKeepsNothingOfItsLastFill) {
    // 40000 + 30000 vertices fill two batches; then the second run grows past the limit.
    std::vector<UI::UIVertexData> first(40000, canvastest::Quad(0, 0, 1, 1)[0]);
    // Sized for the larger count from the start: the first build reads 30000 of these vertices,
    // and raising the count later stays inside the vector.
    std::vector<UI::UIVertexData> second(70000, canvastest::Quad(500, 500, 1, 1)[0]);
    std::vector<UI::RenderElement> elements = {Element(1, 0, 0, 10, 40000), Element(2, 20, 0, 10, 30000)};
    elements[0].vertices = first.data();
    elements[1].vertices = second.data();
    UI::BuildBatches(elements.data(), 2, 1.0f, m_Batches);
    ASSERT_EQ(m_Batches.size(), 2u);
    ASSERT_EQ(m_Batches[1].mesh->GetVertexCount(), 30000u);
    // The second run lies near x = 500, so its bounds are clearly not zero before the rebuild.
    // Zero bounds afterwards therefore mean that they were reset.
    EXPECT_GT(UI::GetBatchBounds(m_Batches[1]).GetCenter().x, 100.0f);

    // Just the count changes. The run now exceeds 65535 by itself, so a fresh batch cannot hold it
    // either.
    elements[1].vertexCount = 70000;
    LogCapture log;
    UI::BuildBatches(elements.data(), 2, 1.0f, m_Batches);
    const UI::Batch& overflow = m_Batches[1];
    EXPECT_EQ(overflow.materials, (std::vector<int32_t>{2}));
    EXPECT_EQ(overflow.mesh->GetSubMeshCount(), 0u);
    EXPECT_EQ(overflow.mesh->GetVertexCount(), 0u);
    // Both centre and extent must be zero; bounds left from the last fill would still sit near x =
    // 500.
    const AABB bounds = UI::GetBatchBounds(overflow);
    EXPECT_EQ(bounds.GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0, 0, 0));
}

} // namespace
