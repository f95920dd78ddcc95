// Sprites added to the device's dynamic batch: vertices written in world space in the batch's layout, indices moved
// past the vertices already in the batch, and sprites that do not fit or index past their vertices refused. Sprite
// renderers split into device batches with their CPU fences, and drawn one by one when the device cannot batch.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/math/TransformType.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/mesh/SkinMesh.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/sprites/SpriteRendering.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/engine/sprites/SpriteTestSupport.h"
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
    void DrawChunk(const VertexChannelBindings&) override { ++draws; }

    std::vector<uint8_t> vertices;
    int draws = 0;
    std::vector<uint16_t> indices;
    int releasedVertices = -1, releasedIndices = -1;
};

class BatchingDevice : public GfxNullDevice {
public:
    DynamicVBO& GetDynamicVBO() override { return dynamic; }
    MemoryDynamicVBO dynamic;
};

// The recording device with a dynamic buffer that has room, fence IDs counting from 7, and the fences waited on.
class RecordingBatchingDevice : public RecordingGfxDevice {
public:
    DynamicVBO& GetDynamicVBO() override { return dynamic; }
    uint32_t GetNextCPUFence() override { return m_NextFence; }
    uint32_t InsertCPUFence() override {
        RecordingGfxDevice::InsertCPUFence();
        return m_NextFence++;
    }
    void WaitOnCPUFence(uint32_t fence) override { waited.push_back(fence); }
    void EndDynamicBatching(int transformType) override {
        batchTransformTypes.push_back(transformType);
        RecordingGfxDevice::EndDynamicBatching(transformType);
    }

    MemoryDynamicVBO dynamic;
    std::vector<uint32_t> waited;
    std::vector<int> batchTransformTypes;

private:
    uint32_t m_NextFence = 7;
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
    GetMeshDeviceHooks().appendDynamicBatchVertices = [](void*, const float*, const VertexDataRecord&, uint32_t,
                                                         uint32_t, uint32_t) { return 0u; };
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

    // With normals and tangents a scaled sprite's vertices carry minus the third column and the first column (w -1)
    // as they stand: position, normal, colour, uv, tangent, 52 bytes.
    const uint32_t lit = mask | 0x2u | 0x20u;
    ASSERT_TRUE(device.BeginDynamicBatching(channels, lit, 4, 6, kPrimitiveTriangles));
    const float scaled[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
    EXPECT_EQ(device.DynamicBatchSprite(scaled, &sprite, 4, sprite.indices.data(), 6, 0), 1);
    device.EndDynamicBatching(0);
    float normal[3], tangent[4];
    std::memcpy(normal, device.dynamic.vertices.data() + 12, 12);
    std::memcpy(tangent, device.dynamic.vertices.data() + 36, 16);
    EXPECT_EQ(std::vector<float>(normal, normal + 3), (std::vector<float>{-0.0f, -0.0f, -3.0f}));
    EXPECT_EQ(std::vector<float>(tangent, tangent + 4), (std::vector<float>{2.0f, 0.0f, 0.0f, -1.0f}));
    GetMeshDeviceHooks() = saved;
}

namespace {

const bool s_SpriteBatchModuleInstalled = (InitializeSpriteModule(), true);

// A sprite of three vertices whose triangle is listed indexCount / 3 times.
Sprite* MakeSpriteWithIndices(int indexCount) {
    Sprite* sprite = spritetest::MakeSquareSprite(nullptr, 0.5f);
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.vertices.resize(3);
    rd.indices.clear();
    for (int i = 0; i < indexCount; ++i)
        rd.indices.push_back(uint16_t(i % 3));
    return sprite;
}

class SpriteRendererBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedHooks = GetMeshDeviceHooks();
        m_Device = new RecordingBatchingDevice();
        SetGfxDevice(m_Device);
    }
    void TearDown() override {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        Renderer::UpdateAllRenderers();
        DestroyGfxDevice();
        GetMeshDeviceHooks() = m_SavedHooks;
    }
    // Renderers of sprites with these index counts (0: a renderer without a sprite), each placed 10 units further
    // along x; their sprites are returned in `sprites` (null for none).
    std::vector<SpriteBatchEntry> MakeEntries(std::initializer_list<int> indexCounts, std::vector<Sprite*>& sprites) {
        std::vector<SpriteBatchEntry> entries;
        for (int count : indexCounts) {
            GameObject* gameObject = CreateGameObject("Sprite", {"Transform", "SpriteRenderer"});
            m_Objects.push_back(gameObject);
            SpriteBatchEntry entry;
            entry.renderer = gameObject->QueryComponent<SpriteRenderer>();
            Sprite* sprite = count > 0 ? MakeSpriteWithIndices(count) : nullptr;
            entry.renderer->SetSprite(sprite);
            sprites.push_back(sprite);
            const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10.0f * float(entries.size()), 0, 0, 1};
            std::copy(matrix, matrix + 16, entry.worldMatrix);
            entries.push_back(entry);
        }
        return entries;
    }

    RecordingBatchingDevice* m_Device = nullptr;
    std::vector<GameObject*> m_Objects;
    MeshDeviceHooks m_SavedHooks;
};

} // namespace

TEST_F(SpriteRendererBatchTest, BatchesSplitAt2048IndicesAndEverySpriteRecordsItsBatchsFence) {
    InstallMeshDeviceHooks();
    InstallSpriteBatchHook();
    std::vector<Sprite*> sprites;
    // 1500 + 600 exceeds 2048: the first alone, then the rest (the renderer without a sprite passed over).
    const std::vector<SpriteBatchEntry> entries = MakeEntries({1500, 600, 0, 1000}, sprites);
    VertexChannelBindings channels;
    channels.sourceMask = 0x1u | 0x4u | 0x8u;
    SpriteRenderer::RenderMultipleSprites(entries.data(), entries.size(), channels);
    EXPECT_EQ(m_Device->CountOf("BeginDynamicBatching"), 2);
    EXPECT_EQ(m_Device->CountOf("DynamicBatchSprite"), 3);
    EXPECT_EQ(m_Device->CountOf("InsertCPUFence"), 2);
    EXPECT_EQ(m_Device->dynamic.draws, 2);
    EXPECT_EQ(m_Device->dynamic.releasedIndices, 1600);
    EXPECT_EQ(m_Device->dynamic.releasedVertices, 6);
    // The last sprite's vertices were moved by its own matrix (the fourth entry: x + 30).
    float x = 0;
    std::memcpy(&x, m_Device->dynamic.vertices.data() + 3 * 24, 4);
    EXPECT_EQ(x, 30.0f - 0.5f);
    // Destroying a sprite waits for the batch that read it.
    for (Sprite* sprite : sprites)
        if (sprite != nullptr)
            DestroySingleObject(sprite);
    EXPECT_EQ(m_Device->waited, (std::vector<uint32_t>{7, 8, 8}));
}

TEST_F(SpriteRendererBatchTest, MirroredSpritesBatchApartAndKeepTheirMirror) {
    InstallMeshDeviceHooks();
    InstallSpriteBatchHook();
    std::vector<Sprite*> sprites;
    std::vector<SpriteBatchEntry> entries = MakeEntries({6, 6, 6, 6}, sprites);
    entries[1].transformType = entries[2].transformType = kMirroredScale | kNonUniformScale;
    VertexChannelBindings channels;
    channels.sourceMask = 0x1u | 0x4u | 0x8u;
    SpriteRenderer::RenderMultipleSprites(entries.data(), entries.size(), channels);
    EXPECT_EQ(m_Device->batchTransformTypes, (std::vector<int>{0, kMirroredScale, 0}));
    EXPECT_EQ(m_Device->dynamic.draws, 3);
    for (Sprite* sprite : sprites)
        DestroySingleObject(sprite);
}

TEST_F(SpriteRendererBatchTest, ABatchTheDeviceRefusesIsDrawnSpriteBySprite) {
    // Without the vertex writers behind the device it cannot batch.
    GetMeshDeviceHooks() = MeshDeviceHooks();
    std::vector<Sprite*> sprites;
    const std::vector<SpriteBatchEntry> entries = MakeEntries({6, 0, 6}, sprites);
    VertexChannelBindings channels;
    channels.sourceMask = 0x1u | 0x4u | 0x8u;
    SpriteRenderer::RenderMultipleSprites(entries.data(), entries.size(), channels);
    EXPECT_EQ(m_Device->CountOf("DynamicBatchSprite"), 0);
    EXPECT_EQ(m_Device->CountOf("SetWorldMatrixAndType"), 3);
    EXPECT_EQ(m_Device->dynamic.draws, 2) << "both sprites drawn, the empty renderer nothing";
    for (Sprite* sprite : sprites)
        if (sprite != nullptr)
            DestroySingleObject(sprite);
    EXPECT_TRUE(m_Device->waited.empty()) << "no batch read the sprites";
}
