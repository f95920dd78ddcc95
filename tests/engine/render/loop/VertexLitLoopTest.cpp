// The vertex-lit loop's pass rule and orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/render/loop/RenderLoop.h"

namespace {

// Checks which passes draw, and in what order, by calling the loop's rule functions and
// comparators directly, without setting up a graphics device. Tables of cases go through the two
// pass rules, the RGBM check is read against altered global capabilities, and std::sort runs the
// comparators over hand-built items.
TEST(VertexLitLoopTest, PassesByLightModeLightmapAndOptions) {
    struct Case {
        uint32_t options, required;
        int mode;
        bool lightmap, rgbm, draws;
    };
    // Mode 1 draws without a lightmap, mode 2 with a plain one and mode 3 with an RGBM one. In the
    // last row options 1 and required 2 share no bit, so having some option set is not enough.
    const Case cases[] = {
        {0, 0, 0, false, false, true},  {0, 0, 1, false, false, true},  {0, 0, 1, true, false, false},
        {0, 0, 2, true, false, true},   {0, 0, 2, false, false, false}, {0, 0, 2, true, true, false},
        {0, 0, 3, true, true, true},    {0, 0, 4, false, false, false}, {0, 0, 5, false, false, false},
        {0, 1, 0, false, false, false}, {1, 1, 0, false, false, true},  {1, 2, 0, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRenderVertexLitPass(c.options, c.required, c.mode, c.lightmap, c.rgbm), c.draws)
            << c.options << " " << c.required << " " << c.mode << " " << c.lightmap << " " << c.rgbm;
}

// A vertex-lit sub-shader in a forward camera draws by the same rule, "VERTEXLMRGBM" included; RGBM lightmaps need
// the capability and more than two texture units.
TEST(VertexLitLoopTest, ForwardCamerasDrawVertexLitPassesByTheRGBMState) {
    struct Case {
        int mode;
        bool lightmap, rgbm, vertexLit, draws;
    };
    // An RGBM state without a lightmap does not let mode 3 draw. The last two rows clear
    // vertexLit: mode 3 stops drawing, while mode 4, refused by the vertex-lit rule, now draws.
    const Case cases[] = {
        {2, true, false, true, true},  {2, true, true, true, false}, {3, true, true, true, true},
        {3, true, false, true, false}, {3, false, true, true, false}, {1, false, true, true, true},
        {3, true, true, false, false}, {4, false, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRenderPass(0, 0, c.mode, c.lightmap, c.rgbm, c.vertexLit, false), c.draws)
            << c.mode << " " << c.lightmap << " " << c.rgbm << " " << c.vertexLit;
    EXPECT_FALSE(ShouldRenderPass(0, 1, 0, false, false, true, false)) << "a required option missing";

    DeviceCaps& caps = GetDeviceCaps();
    // A copy, because caps refers to the global itself. EXPECT failures do not leave the test, so
    // the restore at the end still runs after one.
    const DeviceCaps saved = caps;
    caps.hasRGBMLightmaps = false;
    caps.maxTextureUnits = 8;
    EXPECT_FALSE(UsesRGBMLightmaps());
    caps.hasRGBMLightmaps = true;
    EXPECT_TRUE(UsesRGBMLightmaps());
    // The boundary: exactly two units are too few, even with the capability on.
    caps.maxTextureUnits = 2;
    EXPECT_FALSE(UsesRGBMLightmaps());
    caps = saved;
}

TEST(VertexLitLoopTest, OrdersIgnoreTheShaderAndSortStaticBatchesUp) {
    RenderObjectData objects[3];
    objects[0].staticBatchKey = 7;
    objects[1].staticBatchKey = 3;
    objects[2].staticBatchKey = 3;
    objects[1].distance = 1.0f;
    objects[2].distance = 5.0f;
    std::vector<ForwardPassItem> items(3);
    for (int i = 0; i < 3; ++i) {
        items[size_t(i)].object = &objects[i];
        items[size_t(i)].objectIndex = i;
        // The same word in each item, so the pass cannot decide the order. The items point at the
        // objects, which lets the second sort see the values changed below.
        items[size_t(i)].passWord = 1u << 16;
    }
    std::sort(items.begin(), items.end(), &CompareOpaqueVertexLit);
    EXPECT_EQ(items[0].objectIndex, 2) << "static batch 3 before 7; within it the distance key descends";
    EXPECT_EQ(items[1].objectIndex, 1);
    EXPECT_EQ(items[2].objectIndex, 0);

    // Transparent: back to front, then the sorting-order extra value.
    objects[0].distance = objects[1].distance = objects[2].distance = 2.0f;
    objects[0].sortingOrderExtra = 2;
    objects[1].sortingOrderExtra = 0;
    objects[2].sortingOrderExtra = 1;
    // Object 2 now has distance 1 against 2 for the others and comes first, although its extra
    // value 1 is above object 1's 0. Objects 0 and 1 tie on distance, so their extra values 2 and
    // 0 put object 1 ahead.
    objects[2].distance = 1.0f;
    std::sort(items.begin(), items.end(), &CompareTransparentVertexLit);
    EXPECT_EQ(items[0].objectIndex, 2);
    EXPECT_EQ(items[1].objectIndex, 1);
    EXPECT_EQ(items[2].objectIndex, 0);
}

} // namespace
