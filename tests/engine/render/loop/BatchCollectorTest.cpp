// A loop's batcher over renderers of a type with a run drawing function: what joins a run waits for the flush, a
// run of one is its renderer's own draw, and a draw that cannot join is drawn at once, ahead of the queued run of
// its own type (which stays queued) but after a queued run of another type.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/loop/LoopBatcher.h"

namespace {

std::string g_Log;

class RunRenderer : public BaseRenderer {
public:
    RunRenderer(RendererType type, char name, bool joins) : BaseRenderer(type), m_Name(name), m_Joins(joins) {
        m_TransformDirty = m_BoundsDirty = false;
    }
    void Render(int, const VertexChannelBindings&) override {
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
};

void DrawRun(const RenderObjectData* const* objects, size_t count, const VertexChannelBindings&) {
    g_Log += "run:";
    for (size_t i = 0; i < count; ++i)
        g_Log += static_cast<const RunRenderer*>(objects[i]->node->renderer)->m_Name;
    g_Log += ' ';
}

class LoopBatcherTest : public ::testing::Test {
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
    // Hands the renderers to one batcher in order, then flushes it; the draws in the order they were made.
    std::string Draw(std::initializer_list<RunRenderer*> renderers) {
        std::vector<MeshBatchItem> scratch;
        LoopBatcher batcher(scratch);
        batcher.SetChannels(&m_Channels);
        std::vector<RenderNode> nodes(renderers.size());
        std::vector<RenderObjectData> objects(renderers.size());
        size_t i = 0;
        for (RunRenderer* renderer : renderers) {
            nodes[i].renderer = renderer;
            objects[i].node = &nodes[i];
            ForwardObjectFacts facts;
            facts.rendererType = int16_t(renderer->GetRendererType());
            batcher.Add(*renderer, objects[i], facts);
            ++i;
        }
        batcher.Flush();
        EXPECT_EQ(batcher.GetCount(), 0u);
        g_Log.pop_back();
        return g_Log;
    }

    RendererRunEntry m_Saved;
    VertexChannelBindings m_Channels;
};

TEST_F(LoopBatcherTest, RunsOfOneDrawAloneAndRefusedDrawsGoAheadOfTheirOwnTypesRun) {
    RunRenderer a(kRendererParticleSystem, 'a', true), b(kRendererParticleSystem, 'b', true);
    RunRenderer meshMode(kRendererParticleSystem, 'm', false), trail(kRendererTrail, 't', false);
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
    };
    for (const auto& c : cases) {
        g_Log.clear();
        std::string names;
        for (const RunRenderer* r : c.renderers)
            names += r->m_Name;
        EXPECT_EQ(Draw(c.renderers), c.drawn) << names;
    }
}

} // namespace
