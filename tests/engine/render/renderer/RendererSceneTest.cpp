// The renderer scene with recording renderers: handles move when a node is removed, deferred removals run highest
// first, and visibility notifications come once per appearance however many cameras see a renderer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/renderer/BaseRenderer.h"
#include "engine/player/PlayerHooks.h"
#include "engine/render/renderer/RendererScene.h"
#include "tests/support/LogCapture.h"

namespace {

// An intermediate-kind renderer, so the scene does not treat it as a component when handles move.
class RecordingRenderer : public BaseRenderer {
public:
    RecordingRenderer() : BaseRenderer(kRendererIntermediate) { m_TransformDirty = m_BoundsDirty = false; }
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    void RendererBecameVisible() override { ++becameVisible; }
    void RendererBecameInvisible() override { ++becameInvisible; }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }

    int becameVisible = 0;
    int becameInvisible = 0;
};

class RendererSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (RecordingRenderer& renderer : m_Renderers)
            m_Scene.AddRenderer(renderer);
    }
    std::vector<const BaseRenderer*> Order() const {
        std::vector<const BaseRenderer*> order;
        for (int i = 0; i < m_Scene.GetNodeCount(); ++i)
            order.push_back(m_Scene.GetNodes()[i].renderer);
        return order;
    }

    RendererScene m_Scene;
    RecordingRenderer m_Renderers[5];
};

TEST_F(RendererSceneTest, RemovalMovesTheLastNodeIntoTheFreedSlot) {
    EXPECT_EQ(m_Scene.RemoveRenderer(3), &m_Renderers[3]);
    EXPECT_EQ(Order(), (std::vector<const BaseRenderer*>{&m_Renderers[0], &m_Renderers[1], &m_Renderers[2],
                                                         &m_Renderers[4]}));
    EXPECT_EQ(m_Scene.RemoveRenderer(3), &m_Renderers[4]) << "the last handle: nothing moves";
    EXPECT_EQ(m_Scene.GetNodeCount(), 3);

    LogCapture log;
    EXPECT_EQ(m_Scene.RemoveRenderer(3), nullptr);
    EXPECT_EQ(m_Scene.RemoveRenderer(-1), nullptr);
    EXPECT_TRUE(log.Contains("Invalid SceneHandle"));
    EXPECT_EQ(m_Scene.GetNodeCount(), 3);
}

TEST_F(RendererSceneTest, RemovalsWhileGuardedWaitAndRunHighestFirst) {
    m_Scene.SetAddRemoveGuard(true);
    RecordingRenderer late;
    EXPECT_EQ(m_Scene.AddRenderer(late), -1) << "additions fail while guarded";
    m_Scene.RemoveRenderer(2);
    m_Scene.RemoveRenderer(4);
    EXPECT_EQ(m_Scene.GetNodeCount(), 5);
    EXPECT_TRUE(m_Scene.GetNodes()[2].disabled);
    m_Scene.SetAddRemoveGuard(false);
    // A node waiting for removal is never told it became visible (its renderer may be gone).
    const int seen[] = {2, 3};
    m_Scene.UpdateVisibility(seen, 2);
    EXPECT_EQ(m_Renderers[2].becameVisible, 0);
    EXPECT_EQ(m_Renderers[3].becameVisible, 1);
    m_Scene.EndCameraRender();
    // 4 first (nothing moves), then 2 (node 3 moves into slot 2).
    EXPECT_EQ(Order(), (std::vector<const BaseRenderer*>{&m_Renderers[0], &m_Renderers[1], &m_Renderers[3]}));
}

TEST_F(RendererSceneTest, VisibilityIsNotifiedOncePerAppearance) {
    const int visible[] = {1};
    // Frame 1: two cameras see renderer 1.
    m_Scene.UpdateVisibility(visible, 1);
    m_Scene.UpdateVisibility(visible, 1);
    m_Scene.EndOfFrameVisibility();
    // Frame 2: seen again, no new notice.
    m_Scene.UpdateVisibility(visible, 1);
    m_Scene.EndOfFrameVisibility();
    EXPECT_EQ(m_Renderers[1].becameVisible, 1);
    EXPECT_EQ(m_Renderers[1].becameInvisible, 0);
    // Frame 3: unseen; told at the end of that frame, once.
    m_Scene.EndOfFrameVisibility();
    m_Scene.EndOfFrameVisibility();
    EXPECT_EQ(m_Renderers[1].becameInvisible, 1);
    EXPECT_EQ(m_Renderers[0].becameVisible, 0);
}

// In the player loop the frame's end only releases the temporary renderers; whether a renderer left visibility is
// settled at the next frame's start.
TEST(RendererScenePlayerLoop, DeparturesAreToldAtTheNextFramesStart) {
    const PlayerHooks& hooks = GetPlayerHooks();
    ASSERT_NE(hooks.sceneBeginFrame, nullptr);
    ASSERT_NE(hooks.sceneEndFrame, nullptr);
    RendererScene& scene = GetRendererScene();
    RecordingRenderer renderer;
    const int handle = scene.AddRenderer(renderer);
    ASSERT_GE(handle, 0);
    hooks.sceneBeginFrame();
    scene.UpdateVisibility(&handle, 1); // frame 1: seen
    hooks.sceneEndFrame();
    hooks.sceneBeginFrame(); // frame 2 starts; not seen in it
    hooks.sceneEndFrame();
    EXPECT_EQ(renderer.becameInvisible, 0) << "the end of frame 2 tells nothing yet";
    hooks.sceneBeginFrame(); // frame 3 starts
    EXPECT_EQ(renderer.becameInvisible, 1);
    scene.RemoveRenderer(handle);
}

// More nodes than one machine word of visibility bytes, so the end of frame's shifts run eight at a time and one by
// one, with nodes seen last frame (told they left) between the ones kept.
TEST(RendererSceneVisibility, ManyNodesAreToldEachAppearanceAndDeparture) {
    constexpr int kCount = 19;
    RendererScene scene;
    RecordingRenderer renderers[kCount];
    for (RecordingRenderer& renderer : renderers)
        scene.AddRenderer(renderer);
    const std::vector<std::vector<int>> frames = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
        {1, 3, 5, 7, 9, 11, 13, 15, 17},
        {1, 3, 5, 7, 9, 11, 13, 15, 17},
        {},
        {0, 8, 16, 17, 18},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    };
    bool seenBefore[kCount] = {};
    int appeared[kCount] = {}, left[kCount] = {};
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        scene.UpdateVisibility(frames[f].data(), frames[f].size());
        scene.EndOfFrameVisibility();
        bool seen[kCount] = {};
        for (int i : frames[f])
            seen[i] = true;
        for (int i = 0; i < kCount; ++i) {
            appeared[i] += seen[i] && !seenBefore[i];
            left[i] += !seen[i] && seenBefore[i];
            seenBefore[i] = seen[i];
            EXPECT_EQ(renderers[i].becameVisible, appeared[i]) << "renderer " << i;
            EXPECT_EQ(renderers[i].becameInvisible, left[i]) << "renderer " << i;
        }
    }
}

} // namespace

#include "engine/render/renderer/IntermediateRenderer.h"

namespace {

int g_OneFrameRenderersAlive = 0;
class CountedOneFrameRenderer : public MeshIntermediateRenderer {
public:
    CountedOneFrameRenderer() : MeshIntermediateRenderer(Matrix4x4f(), nullptr, AABB(), 0, 0, false, false, 0) {
        ++g_OneFrameRenderersAlive;
    }
    ~CountedOneFrameRenderer() override { --g_OneFrameRenderersAlive; }
};

// The scene owns its one-frame renderers: the frame's end clears them, and so does the scene's destruction. The
// visibility bookkeeping is a step of its own and leaves them alone.
TEST(RendererSceneIntermediates, TheSceneClearsItsOneFrameRenderersAtTheFramesEndAndWhenDestroyed) {
    {
        RendererScene scene;
        scene.GetIntermediateRenderers().Add(new CountedOneFrameRenderer());
        EXPECT_EQ(g_OneFrameRenderersAlive, 1);
        scene.EndOfFrameVisibility();
        EXPECT_EQ(g_OneFrameRenderersAlive, 1);
        scene.ClearIntermediateRenderers();
        EXPECT_EQ(g_OneFrameRenderersAlive, 0);
        scene.GetIntermediateRenderers().Add(new CountedOneFrameRenderer());
    }
    EXPECT_EQ(g_OneFrameRenderersAlive, 0);
}

} // namespace
