#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"

namespace {
// A CPU-only back end that keeps the default rebuild, like the Metal and threaded buffers.
class MemoryVBO : public DynamicVBO {
public:
    explicit MemoryVBO(bool* destroyed) : m_Destroyed(destroyed) {}
    ~MemoryVBO() override { *m_Destroyed = true; }

    bool GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int renderMode, void*& outVertices,
                  void*& outIndices) override {
        m_ChunkChannelMask = channelMask;
        m_ChunkStride = 12;
        m_ChunkRenderMode = renderMode;
        m_Vertices.resize(size_t(vertexCount) * m_ChunkStride);
        m_Indices.resize(size_t(indexCount));
        outVertices = m_Vertices.data();
        outIndices = m_Indices.data();
        m_ChunkLocked = true;
        return true;
    }
    void ReleaseChunk(int actualVertices, int actualIndices) override {
        m_ChunkVertexCount = actualVertices;
        m_ChunkIndexCount = actualIndices;
        m_ChunkLocked = false;
    }
    void DrawChunk(const VertexChannelBindings&) override { ++m_Draws; }

    int m_Draws = 0;

private:
    bool* m_Destroyed;
    std::vector<unsigned char> m_Vertices;
    std::vector<uint16_t> m_Indices;
};
} // namespace

static_assert(std::is_abstract_v<DynamicVBO>, "the base has no chunk operations of its own");
static_assert(std::has_virtual_destructor_v<DynamicVBO>);

TEST(DynamicVBO, BaseStartsWithClearedChunkState) {
    bool destroyed = false;
    MemoryVBO vbo(&destroyed);
    EXPECT_EQ(vbo.GetChunkChannelMask(), 0u);
    EXPECT_EQ(vbo.GetChunkStride(), 0u);
    EXPECT_EQ(vbo.GetChunkVertexCount(), 0);
    EXPECT_EQ(vbo.GetChunkIndexCount(), 0);
    EXPECT_EQ(vbo.GetChunkRenderMode(), 0);
    EXPECT_FALSE(vbo.IsChunkLocked());
}

TEST(DynamicVBO, DefaultRebuildChangesNothingEvenMidChunk) {
    bool destroyed = false;
    MemoryVBO vbo(&destroyed);
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(0x7, 4, 6, 2, vertices, indices));
    DynamicVBO& base = vbo;
    base.Recreate();
    EXPECT_TRUE(vbo.IsChunkLocked());
    EXPECT_EQ(vbo.GetChunkChannelMask(), 0x7u);
    EXPECT_EQ(vbo.GetChunkRenderMode(), 2);
    vbo.ReleaseChunk(3, 3);
    base.Recreate();
    EXPECT_EQ(vbo.GetChunkVertexCount(), 3);
    EXPECT_EQ(vbo.GetChunkIndexCount(), 3);
    EXPECT_FALSE(vbo.IsChunkLocked());
}

TEST(DynamicVBO, DeletingThroughBaseRunsTheImplementationsDestructor) {
    bool destroyed = false;
    DynamicVBO* vbo = new MemoryVBO(&destroyed);
    delete vbo;
    EXPECT_TRUE(destroyed);
}

// The base offers the chunk operations and the rebuild, nothing more: what a device can give is the device's to say.
template <typename T>
constexpr bool kAsksWhetherItGivesChunks = requires(const T& vbo) { vbo.GivesChunks(); };

TEST(DynamicVBO, BaseHasOnlyTheChunkOperationsAndTheRebuild) {
    EXPECT_FALSE(kAsksWhetherItGivesChunks<DynamicVBO>);
}
