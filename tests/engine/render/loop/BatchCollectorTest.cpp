// A loop's batch collector over renderers of a type with a run drawing function: what joins a run waits for the
// flush, a run of one is its renderer's own draw, and a draw that cannot join is drawn at once, ahead of the queued
// run of its own type (which stays queued) but after a queued run of another type. Mesh renderers join the mesh run
// even without a mesh.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/loop/BatchCollector.h"

namespace {

std::string g_Log;

class RunRenderer : public BaseRenderer {
public:
    RunRenderer(RendererType type, char name, bool joins) : BaseRenderer(type), m_Name(name), m_Joins(joins) {
        m_TransformDirty = m_BoundsDirty = false;
    }
    void Render(int, const VertexChannelBindings&) override {
        drawnX = GetGfxDevice().GetWorldMatrix()[12];
        g_Log += "alone:";
        g_Log += m_Name;
        g_Log += ' ';
    }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }

    char m_Name;
    bool m_Joins;
    float drawnX = 0; // the world matrix's x translation when it was drawn
};

void DrawRun(const RenderObjectData* const* objects, size_t count, const VertexChannelBindings&) {
    g_Log += "run:";
    for (size_t i = 0; i < count; ++i)
        g_Log += static_cast<const RunRenderer*>(objects[i]->node->renderer)->m_Name;
    g_Log += ' ';
}

class BatchCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGfxDevice(new GfxNullDevice());
        m_Saved = g_RendererRuns[kRendererParticleSystem];
        SetRendererRunDraw(
            kRendererParticleSystem,
            [](const BaseRenderer& renderer) { return static_cast<const RunRenderer&>(renderer).m_Joins; }, &DrawRun);
        m_Channels.Bind(kShaderChannelVertex, 1);
        g_Log.clear();
    }
    void TearDown() override {
        SetRendererRunDraw(kRendererParticleSystem, m_Saved.accepts, m_Saved.draw);
        DestroyGfxDevice();
    }
    // Hands the renderers to one collector in order, then flushes it; the draws in the order they were made. Mesh
    // renderers come without a mesh.
    std::string Draw(std::initializer_list<RunRenderer*> renderers) {
        std::vector<BatchItem> scratch;
        BatchCollector batcher(scratch);
        std::vector<RenderNode> nodes(renderers.size());
        std::vector<RenderObjectData> objects(renderers.size());
        size_t i = 0;
        for (RunRenderer* renderer : renderers) {
            nodes[i].renderer = renderer;
            objects[i].node = &nodes[i];
            ForwardObjectFacts facts;
            facts.rendererType = int16_t(renderer->GetRendererType());
            facts.batchesAsMesh = facts.rendererType == kRendererMesh;
            batcher.Add(*renderer, objects[i], facts, m_Channels);
            ++i;
        }
        batcher.Flush();
        EXPECT_EQ(batcher.GetCount(), 0u);
        if (!g_Log.empty())
            g_Log.pop_back();
        return g_Log;
    }

    RendererRunEntry m_Saved;
    VertexChannelBindings m_Channels;
};

TEST_F(BatchCollectorTest, RunsOfOneDrawAloneAndRefusedDrawsGoAheadOfTheirOwnTypesRun) {
    RunRenderer a(kRendererParticleSystem, 'a', true), b(kRendererParticleSystem, 'b', true);
    RunRenderer meshMode(kRendererParticleSystem, 'm', false), trail(kRendererTrail, 't', false);
    RunRenderer mesh(kRendererMesh, 'n', true), otherMesh(kRendererMesh, 'o', true);
    const struct {
        std::initializer_list<RunRenderer*> renderers;
        const char* drawn;
    } cases[] = {
        {{&a, &b}, "run:ab"},
        {{&a}, "alone:a"},
        {{&a, &b, &meshMode}, "alone:m run:ab"},
        {{&a, &meshMode, &b}, "alone:m run:ab"},
        {{&a, &b, &trail}, "run:ab alone:t"},
        {{&a, &trail, &b}, "alone:a alone:t alone:b"},
        // A mesh renderer without a mesh is still queued: alone it is its own draw; with another, the mesh
        // batcher draws nothing for either.
        {{&mesh}, "alone:n"},
        {{&mesh, &otherMesh}, ""},
        {{&a, &mesh, &b}, "alone:a alone:n alone:b"},
    };
    for (const auto& c : cases) {
        g_Log.clear();
        std::string names;
        for (const RunRenderer* r : c.renderers)
            names += r->m_Name;
        EXPECT_EQ(Draw(c.renderers), c.drawn) << names;
    }
}

// A queued item keeps the world matrix it was added with: the caller's copy may change before the flush.
TEST_F(BatchCollectorTest, QueuedItemsKeepTheirWorldMatrix) {
    RunRenderer mesh(kRendererMesh, 'n', true);
    RenderNode node;
    node.renderer = &mesh;
    node.worldMatrix.m_Data[12] = 3.0f;
    RenderObjectData object;
    object.node = &node;
    ForwardObjectFacts facts;
    facts.rendererType = kRendererMesh;
    facts.batchesAsMesh = true;
    std::vector<BatchItem> scratch;
    BatchCollector batcher(scratch);
    batcher.Add(mesh, object, facts, m_Channels);
    node.worldMatrix.m_Data[12] = 7.0f;
    batcher.Flush();
    EXPECT_EQ(g_Log, "alone:n ");
    EXPECT_EQ(mesh.drawnX, 3.0f);
}

} // namespace
