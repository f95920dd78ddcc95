// The pre-pass order's keys, first difference deciding, the layer stencil table, and the stencil rules of the base
// pass and of each light's draws.
#include <gtest/gtest.h>

#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/render/loop/PrePassOrder.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/loop/RenderLoop.h"

namespace {

// Each pair is compared in both directions, so a comparison that treated the changed field as a
// tie, or answered true both ways, fails as well as one with the order reversed.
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
        // The shared starting values leave room to move either way: the extra starts at 1 so that
        // its case can lower it to 0, while the lightmap index goes from 2 up to 3. Fields not set
        // here keep their defaults in both records.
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
    // The low half holds the layer, so 0xffff reads as -1 when signed and comes before 0. Read as
    // unsigned it would be 65535 and sort last.
    negative.sortingKey = 0xffffu;
    EXPECT_TRUE(PrePassRenderObjectLess(negative, zero));
    EXPECT_FALSE(PrePassRenderObjectLess(zero, zero)) << "equal records are unordered";
}

// Entry 1 + layer holds the layer's stencil bit number, or -1 for none, and entry 33 counts the
// excluded layers, including those that got no bit. Bits are handed out from 3 down to 0 in
// ascending layer order, so layer 2 gets bit 3 and layer 9 gets bit 0.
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
    // Building again into the used array shows that the earlier count of 5 does not survive an
    // empty mask.
    BuildPrePassLayerStencilTable(0u, table);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[33], 0);
}

// Either of the first two flags drops 0x40 from the base 0xC0, and the third adds 0x20
// independently. With the first and third set, 0x80 | 0x20 gives 0xA0.
TEST(PrePassStencilTest, BaseValueMarksObjectsWithoutBakedLightAndBeyondShadows) {
    EXPECT_EQ(PrePassBaseStencilValue(false, false, false), 0xC0);
    EXPECT_EQ(PrePassBaseStencilValue(true, false, false), 0x80);
    EXPECT_EQ(PrePassBaseStencilValue(false, true, false), 0x80);
    EXPECT_EQ(PrePassBaseStencilValue(false, false, true), 0xE0);
    EXPECT_EQ(PrePassBaseStencilValue(true, false, true), 0xA0);
}

TEST(PrePassStencilTest, LightDrawsSelectPixelsByLightmapping) {
    struct Case {
        const char* what;
        int mode;
        bool dual;
        int layerBits;
        bool volume;
        int count;
        PrePassLightDraw draws[2];
    };
    // Layer bits widen the read mask but not the reference, so under an equality test a pixel
    // carrying one of them is rejected: 0x9 turns mask 0x80 into 0x89. In the two-draw cases a
    // base value matches at most one draw: 0xE0 & 0xC0 is 0xC0, which suits the first, while 0xA0
    // suits neither, because 0xA0 & 0xE0 is not 0x80.
    const Case cases[] = {
        {"real time", 0, false, 0, false, 1, {{0x80, 0x80, 0xff, false, false}, {}}},
        {"real time, layer bits", 0, true, 0x9, false, 1, {{0x80, 0x89, 0xff, false, false}, {}}},
        {"real time, volume", 0, false, 0, true, 1, {{0x90, 0x90, 0x10, true, false}, {}}},
        {"auto, single lightmaps", 1, false, 0, false, 1, {{0xC0, 0xC0, 0xff, false, false}, {}}},
        {"auto, dual lightmaps", 1, true, 0, false, 2,
         {{0xC0, 0xC0, 0xff, false, false}, {0x80, 0xE0, 0xff, false, true}}},
        {"baked only", 2, false, 0x2, false, 2, {{0xC0, 0xC2, 0xff, false, false}, {0x80, 0xE2, 0xff, false, true}}},
    };
    for (const Case& c : cases) {
        PrePassLightDraw draws[2];
        // The count must match before the loop reads the array, since only that many entries are
        // compared.
        ASSERT_EQ(PlanPrePassLightDraws(c.mode, c.dual, c.layerBits, c.volume, draws), c.count) << c.what;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(draws[i].stencilRef, c.draws[i].stencilRef) << c.what << " draw " << i;
            EXPECT_EQ(draws[i].readMask, c.draws[i].readMask) << c.what << " draw " << i;
            EXPECT_EQ(draws[i].writeMask, c.draws[i].writeMask) << c.what << " draw " << i;
            EXPECT_EQ(draws[i].clearsVolumeMark, c.draws[i].clearsVolumeMark) << c.what << " draw " << i;
            EXPECT_EQ(draws[i].fullFade, c.draws[i].fullFade) << c.what << " draw " << i;
        }
    }
}

TEST(PrePassStencilTest, LayerBitsAndStencilVolume) {
    int table[34];
    BuildPrePassLayerStencilTable(0x8000'0013u, table); // layers 0, 1, 4, 31 excluded: bits 3, 2, 1, 0
    EXPECT_EQ(PrePassLightLayerBits(0xffffffffu, table), 0);
    // A layer missing from the light's mask contributes its table bit: layer 0 holds bit 3, giving
    // 0x8, and layers 4 and 31 together give 0x2 | 0x1 = 0x3.
    EXPECT_EQ(PrePassLightLayerBits(~0x1u, table), 0x8);
    EXPECT_EQ(PrePassLightLayerBits(~0x8000'0010u, table), 0x3);
    EXPECT_EQ(PrePassLightLayerBits(~0x4u, table), 0) << "a layer without a stencil bit";

    EXPECT_TRUE(PrePassUsesStencilVolume(kLightPoint, false, false, 0));
    EXPECT_TRUE(PrePassUsesStencilVolume(kLightSpot, false, false, 0));
    EXPECT_FALSE(PrePassUsesStencilVolume(kLightDirectional, false, false, 0));
    // From here each call changes one argument of the accepted point light, so each condition
    // alone is enough to refuse the volume.
    EXPECT_FALSE(PrePassUsesStencilVolume(kLightPoint, true, false, 0));
    EXPECT_FALSE(PrePassUsesStencilVolume(kLightPoint, false, true, 0));
    EXPECT_FALSE(PrePassUsesStencilVolume(kLightPoint, false, false, 1));
}

} // namespace

// The light volumes take the pass's position binding only, and the normal with it on the Metal device.
TEST(PrePassLightVolumeTest, VolumesBindPositionsOnlyAndTheNormalOnMetal) {
    VertexChannelBindings pass;
    pass.Bind(kShaderChannelVertex, 1);
    pass.Bind(kShaderChannelNormal, 3);
    pass.Bind(kShaderChannelTexCoord0, 5);
    struct Case {
        int renderer;
        uint32_t targets, sources;
    };
    for (const Case& c : {Case{kGfxRendererOpenGLES20, 1u << 1, 1u}, Case{kGfxRendererOpenGLES30, 1u << 1, 1u},
                          Case{kGfxRendererMetal, (1u << 1) | (1u << 3), 3u}}) {
        const VertexChannelBindings volume = PrePassLightVolumeChannels(pass, c.renderer);
        // The target mask has one bit per bound target and the source mask one per channel read,
        // so targets 1 and 3 give 0xA while their channels give 3.
        EXPECT_EQ(volume.targetMask, c.targets) << c.renderer;
        EXPECT_EQ(volume.sourceMask, c.sources) << c.renderer;
        EXPECT_EQ(volume.sources[1], kShaderChannelVertex) << c.renderer;
        // The sources are indexed by target, and the pass had bound target 5, so 255 here shows
        // that the binding was dropped.
        EXPECT_EQ(volume.sources[5], 255) << "no texture coordinates";
    }
}

