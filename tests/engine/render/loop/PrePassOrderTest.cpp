// The pre-pass order's keys, first difference deciding, and the layer stencil table.
#include <gtest/gtest.h>

#include "engine/render/loop/PrePassOrder.h"
#include "engine/render/loop/RenderLoop.h"

namespace {

TEST(PrePassOrderTest, FirstDifferingKeyDecides) {
    struct Case {
        const char* what;
        void (*change)(RenderObjectData& later);
    };
    // Each case makes `b` later than an otherwise equal `a` by one key.
    const Case cases[] = {
        {"sorting layer", [](RenderObjectData& o) { o.sortingKey = 1; }},
        {"sorting order", [](RenderObjectData& o) { o.sortingKey = 1u << 16; }},
        {"queue", [](RenderObjectData& o) { o.queue = 2001; }},
        {"lightmap", [](RenderObjectData& o) { o.lightmapIndex = 3; }},
        {"static batch descending", [](RenderObjectData& o) { o.staticBatchKey = -1; }},
        {"distance descending (nearer first)", [](RenderObjectData& o) { o.distance = -5.0f; }},
        {"extra descending", [](RenderObjectData& o) { o.sortingOrderExtra = 0; }},
    };
    for (const Case& c : cases) {
        RenderObjectData a;
        a.queue = 2000;
        a.lightmapIndex = 2;
        a.sortingOrderExtra = 1;
        RenderObjectData b = a;
        c.change(b);
        EXPECT_TRUE(PrePassRenderObjectLess(a, b)) << c.what;
        EXPECT_FALSE(PrePassRenderObjectLess(b, a)) << c.what;
    }
    // A negative sorting layer sorts first (signed halves).
    RenderObjectData negative, zero;
    negative.sortingKey = 0xffffu;
    EXPECT_TRUE(PrePassRenderObjectLess(negative, zero));
    EXPECT_FALSE(PrePassRenderObjectLess(zero, zero)) << "equal records are unordered";
}

TEST(PrePassOrderTest, FirstFourExcludedLayersGetStencilBits) {
    int table[34];
    // Five excluded layers: 2, 5, 6, 9, 30.
    BuildPrePassLayerStencilTable((1u << 2) | (1u << 5) | (1u << 6) | (1u << 9) | (1u << 30), table);
    EXPECT_EQ(table[33], 5);
    EXPECT_EQ(table[1 + 2], 3);
    EXPECT_EQ(table[1 + 5], 2);
    EXPECT_EQ(table[1 + 6], 1);
    EXPECT_EQ(table[1 + 9], 0);
    EXPECT_EQ(table[1 + 30], -1) << "the fifth gets no bit";
    EXPECT_EQ(table[1 + 0], -1);
    BuildPrePassLayerStencilTable(0u, table);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[33], 0);
}

} // namespace
