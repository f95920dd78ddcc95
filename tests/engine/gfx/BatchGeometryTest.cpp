#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/BatchGeometry.h"
#include "engine/gfx/MeshDeviceHooks.h"

namespace {

// Strips are joined by two degenerate indices and keep their winding by repeating the last index of an odd strip;
// triangle lists are appended as they are.
TEST(BatchGeometryTest, StaticBatchIndicesJoinStrips) {
    const uint16_t first[] = {0, 1, 2};
    const uint16_t second[] = {5, 6, 7, 8};
    struct Case {
        bool strip;
        std::vector<uint16_t> expected;
    } cases[] = {
        {true, {0, 1, 2, 2, 2, 5, 5, 6, 7, 8}}, // 3 + 1 (odd repeat) + 2 (join) + 4
        {false, {0, 1, 2, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strip);
        std::vector<uint16_t> buffer(16, 0xFFFF);
        int count = 0;
        AppendStaticBatchIndices(buffer.data(), count, first, 3, c.strip);
        AppendStaticBatchIndices(buffer.data(), count, second, 4, c.strip);
        ASSERT_EQ(count, int(c.expected.size()));
        EXPECT_EQ(std::vector<uint16_t>(buffer.begin(), buffer.begin() + count), c.expected);
        EXPECT_EQ(buffer[size_t(count)], 0xFFFF) << "nothing past the count";
    }
}

// Dynamic batches move each source range onto the batch vertices; a strip joins the indices before it only when
// there are any (a batch may hold vertices whose quads wrote no index).
TEST(BatchGeometryTest, DynamicBatchIndicesMoveToTheBatchVertices) {
    const uint16_t source[] = {10, 11, 12};
    struct Case {
        const char* name;
        size_t writtenBefore;
        uint32_t base;
        bool strip;
        std::vector<uint16_t> expected; // after the one index written before
    } cases[] = {
        {"first strip", 0, 0, true, {0, 1, 2, 2}},
        {"joined strip", 1, 4, true, {9, 4, 4, 5, 6, 6}},
        {"vertices but no indices before", 0, 4, true, {4, 5, 6, 6}},
        {"triangles", 1, 4, false, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> buffer(12, 0xFFFF);
        buffer[0] = 9;
        const int written = AppendDynamicBatchIndices(buffer.data() + 1, c.writtenBefore, source, 3, 10, c.base, c.strip);
        ASSERT_EQ(written, int(c.expected.size()));
        EXPECT_EQ(std::vector<uint16_t>(buffer.begin() + 1, buffer.begin() + 1 + written), c.expected);
    }
}

// A sprite's indices land after the batch vertices already written; its vertices go through the sprite module's hook
// with the normal and tangent bits of the channel mask.
TEST(BatchGeometryTest, SpriteGeometryIsOffsetByTheBaseVertex) {
    MeshDeviceHooks& hooks = GetMeshDeviceHooks();
    const auto saved = hooks.transformSpriteVertices;
    static bool s_Normal = false, s_Tangent = false;
    hooks.transformSpriteVertices = [](const float*, const SpriteRenderData&, int, uint32_t, bool normal, bool tangent,
                                       void*) {
        s_Normal = normal;
        s_Tangent = tangent;
    };
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const uint16_t source[] = {0, 1, 2, 2, 1, 3};
    uint8_t vertices[4];
    for (uint32_t base : {0u, 7u}) {
        SCOPED_TRACE(base);
        uint16_t indices[6] = {};
        ASSERT_TRUE(AppendBatchGeometry(vertices, indices, 0x2u | 0x20u, identity,
                                        *reinterpret_cast<const SpriteRenderData*>(vertices), 4, source, 6, 0, base));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(indices[i], source[i] + base);
        EXPECT_TRUE(s_Normal);
        EXPECT_TRUE(s_Tangent);
    }
    hooks.transformSpriteVertices = nullptr;
    uint16_t untouched[6] = {};
    EXPECT_FALSE(AppendBatchGeometry(vertices, untouched, 0, identity,
                                     *reinterpret_cast<const SpriteRenderData*>(vertices), 4, source, 6, 0, 7));
    EXPECT_EQ(untouched[1], 0);
    hooks.transformSpriteVertices = saved;
}

} // namespace
