// Sprites added to the device's dynamic batch: vertices written in world space in the batch's layout, indices moved
// past the vertices already in the batch, and sprites that do not fit or index past their vertices refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/VertexData.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRendering.h"
#include "tests/support/LogCapture.h"

namespace {

// A dynamic buffer whose chunk is plain memory the test reads back.
class MemoryDynamicVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int, void*& outVertices,
                  void*& outIndices) override {
        m_ChunkChannelMask = channelMask;
        m_ChunkStride = 0;
        for (int channel = 0; channel < 6; ++channel)
            if (channelMask & (1u << channel))
                m_ChunkStride += uint32_t(GetDefaultVertexChannelSize(channel));
        vertices.assign(size_t(vertexCount) * m_ChunkStride, 0);
        indices.assign(size_t(indexCount), 0);
        outVertices = vertices.data();
        outIndices = indices.data();
        return true;
    }
    void ReleaseChunk(int actualVertices, int actualIndices) override {
        releasedVertices = actualVertices;
        releasedIndices = actualIndices;
    }
    void DrawChunk(const VertexChannelBindings&) override {}

    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    int releasedVertices = -1, releasedIndices = -1;
};

class BatchingDevice : public GfxNullDevice {
public:
    DynamicVBO& GetDynamicVBO() override { return dynamic; }
    MemoryDynamicVBO dynamic;
};

SpriteRenderData MakeQuadSprite() {
    SpriteRenderData rd;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        SpriteVertex v;
        v.pos = Vector3f(c[0], c[1], 0.0f);
        v.uv = Vector2f(c[0], c[1]);
        rd.vertices.push_back(v);
    }
    rd.indices = {0, 1, 2, 0, 2, 3};
    return rd;
}

} // namespace

TEST(SpriteBatchTest, SpritesAreWrittenInWorldSpaceWithTheirIndicesMovedOn) {
    MeshDeviceHooks saved = GetMeshDeviceHooks();
    GetMeshDeviceHooks().transformBatchVertices = [](const float*, const VertexDataRecord&, uint32_t, uint32_t,
                                                     uint32_t, void*) {};
    InstallSpriteBatchHook();
    BatchingDevice device;
    const SpriteRenderData sprite = MakeQuadSprite();
    const uint32_t mask = 0x1u | 0x4u | 0x8u; // position, colour, uv: 24 bytes
    VertexChannelBindings channels;
    ASSERT_TRUE(device.BeginDynamicBatching(channels, mask, 8, 12, kPrimitiveTriangles));
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1};
    EXPECT_EQ(device.DynamicBatchSprite(moved, &sprite, 4, sprite.indices.data(), 6, 0xFF0000FFu), 1);
    EXPECT_EQ(device.DynamicBatchSprite(moved, &sprite, 4, sprite.indices.data(), 6, 0x00FF00FFu), 2);
    {
        LogCapture log;
        EXPECT_EQ(device.DynamicBatchSprite(moved, &sprite, 4, sprite.indices.data(), 6, 0), 2) << "past capacity";
        EXPECT_TRUE(log.Contains("does not fit"));
    }
    device.EndDynamicBatching(0);
    EXPECT_EQ(device.dynamic.releasedVertices, 8);
    EXPECT_EQ(device.dynamic.releasedIndices, 12);
    EXPECT_EQ(device.dynamic.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Vertex 6: the second sprite's (1, 1) corner, moved by (10, 20), green, uv (1, 1).
    const uint8_t* v = device.dynamic.vertices.data() + 6 * 24;
    float position[3], uv[2];
    uint32_t color = 0;
    std::memcpy(position, v, 12);
    std::memcpy(&color, v + 12, 4);
    std::memcpy(uv, v + 16, 8);
    EXPECT_EQ(position[0], 11.0f);
    EXPECT_EQ(position[1], 21.0f);
    EXPECT_EQ(color, 0x00FF00FFu);
    EXPECT_EQ(uv[0], 1.0f);

    // A sprite whose indices name vertices it does not have adds nothing.
    ASSERT_TRUE(device.BeginDynamicBatching(channels, mask, 8, 12, kPrimitiveTriangles));
    const uint16_t bad[3] = {0, 1, 9};
    LogCapture log;
    EXPECT_EQ(device.DynamicBatchSprite(moved, &sprite, 4, bad, 3, 0), 0);
    EXPECT_TRUE(log.Contains("outside its vertices"));
    device.EndDynamicBatching(0);
    EXPECT_EQ(device.dynamic.releasedVertices, 0);
    GetMeshDeviceHooks() = saved;
}
