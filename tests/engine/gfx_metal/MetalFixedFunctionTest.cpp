/*
 * Generates Metal shader source from a fixed-function state key, builds cached programs from such
 * keys, and draws immediate-mode geometry that runs them. The source tests work on plain strings
 * and the layout test on a local cache, so neither needs a device. Tests that create programs or
 * draw start with a MetalTestHost. Their draws sit between BeginFrame and EndFrame, and the
 * results are read from the call trace, the log or the buffer memory before the frame ends.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/metal/FixedFunctionMetal.h"
#include "engine/gfx/metal/MetalVBO.h"
#include "engine/gfx/metal/MetalVertexLayouts.h"
#include "tests/engine/gfx_metal/MetalTestHost.h"
#include "tests/support/LogCapture.h"

namespace {

// Combiner words: modulate texture by previous, and replace with previous.
constexpr uint32_t kModulateTexturePrev = (1u << 24) | (1u << 16) | (1u << 8) | 0u;
// Shares its top byte with the modulate word; only the two lower selectors differ, so the tests
// can switch a unit between reading its texture and passing the colour on.
constexpr uint32_t kReplacePrev = (1u << 24) | (0u << 16) | (0u << 8);

// Baseline key for the lighting tests: one directional light, a bound normal and no vertex colour.
// Callers take a copy and change only the fields their case is about.
FixedFunctionStateMetal LitKey() {
    FixedFunctionStateMetal k;
    // Fields not assigned below must be zero, or the generated text would depend on whatever was
    // in memory.
    std::memset(&k, 0, sizeof(k));
    k.flags = FixedFunctionStateMetal::kLighting | FixedFunctionStateMetal::kNoVertexColor |
              FixedFunctionStateMetal::kHasNormal | FixedFunctionStateMetal::kAllDirectional;
    k.lightCount = 1;
    k.lightTypes = 1;
    return k;
}

// Matches exact text, tabs and spaces included, so a change of indentation in the generator fails
// these tests too.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(MetalFixedFunction, LightingWithoutVertexColourReadsTheMaterial) {
    const std::string vs = GenerateVertexProgramSource(LitKey());
    // rfind with position 0 can match only at index 0, which makes this a prefix test: the source
    // must begin with exactly this header and input struct.
    EXPECT_EQ(vs.rfind("#include <metal_stdlib>\nusing namespace metal;\nstruct ffpMtlVProgInput\n{\n"
                       "\tfloat4\tpos [[attribute(0)]];\n\tfloat3 normal [[attribute(1)]];\n};\n",
                       0),
              0u)
        << vs;
    EXPECT_FALSE(Has(vs, "vertexColor"));
    EXPECT_TRUE(
        Has(vs, "\tfloat3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * mtl_u.lightmodel_ambient.rgb;\n"));
    EXPECT_TRUE(Has(vs, "\tcolor += computeDirLight(light0, eyeNormal, mat);\n"));
    // Alpha comes straight from the material's diffuse alpha and takes no part in the light sum.
    EXPECT_TRUE(Has(vs, "    float alpha = mtl_u.mat_diffuse.a;\n    mtl_o.v_color = float4(color, alpha);\n"));
    // Only directional lights and no sphere-map units: no eye position.
    EXPECT_FALSE(Has(vs, "eyePosition  ="));

    // Without a bound normal: emission and ambient only.
    FixedFunctionStateMetal noNormal = LitKey();
    // lightCount stays 1 here, so the missing normal alone must suppress the light code.
    noNormal.flags &= ~FixedFunctionStateMetal::kHasNormal;
    const std::string flat = GenerateVertexProgramSource(noNormal);
    EXPECT_FALSE(Has(flat, "MaterialParameters mat;"));
    EXPECT_FALSE(Has(flat, "computeDirLight(light0"));

    // A point light needs the eye position.
    FixedFunctionStateMetal point = LitKey();
    point.lightTypes = 2;
    // The flag has to change together with lightTypes; left set, the key would claim that all
    // lights are directional while light 0 is a point light.
    point.flags &= ~FixedFunctionStateMetal::kAllDirectional;
    const std::string lit = GenerateVertexProgramSource(point);
    EXPECT_TRUE(Has(lit, "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n"));
    EXPECT_TRUE(Has(lit, "\tcolor += computePointLight(light0, eyePosition, eyeNormal, mat);\n"));
}

TEST(MetalFixedFunction, CombinersSamplingAndAlphaTests) {
    FixedFunctionStateMetal k;
    std::memset(&k, 0, sizeof(k));
    k.texUnitCount = 2;
    k.colorCombiners[0] = k.alphaCombiners[0] = kModulateTexturePrev;
    k.colorCombiners[1] = kReplacePrev;
    k.alphaCombiners[1] = kModulateTexturePrev;
    k.colorCombiners[1] = kReplacePrev;
    k.alphaCombiners[1] = kReplacePrev;
    // Both words of unit 1 replace with the previous colour at this point, so neither of them
    // reads the texture.
    EXPECT_TRUE(UnitSamplesTexture(k, 0));
    EXPECT_FALSE(UnitSamplesTexture(k, 1));
    const std::string fs = GenerateFragmentShaderSource(k);
    // Unit 1 never reads its texture: no coordinates or lookup, but its texture, sampler and combiner block.
    EXPECT_TRUE(Has(fs, "\ttexture2d<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],\n"));
    EXPECT_FALSE(Has(fs, "texcoord1"));
    // The first combiner takes the interpolated vertex colour as its previous value. Its colour
    // and alpha words are equal, so a single rgba statement covers both.
    EXPECT_TRUE(Has(fs, "    {\n        /* Combiner 0 */\n\t\tfloat4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);\n"
                        "\t\tfloat4 prev = mtl_i.v_color;\n\t\t(void)prev;\n"
                        "        color = (texture).rgba * (prev).rgba;\n    }\n"));
    // Later combiners chain through color, the variable the combiner before them wrote, so the
    // order of the blocks matters.
    EXPECT_TRUE(Has(fs, "    {\n        /* Combiner 1 */\n\t\tfloat4 prev = color;\n\t\t(void)prev;\n"
                        "        color = (prev).rgba;\n    }\n"));
    // Different colour and alpha words: two statements.
    k.alphaCombiners[1] = kModulateTexturePrev;
    EXPECT_TRUE(Has(GenerateFragmentShaderSource(k),
                    "        color.rgb = (prev).rgb;\n        color.a = (texture).a * (prev).a;\n"));

    // The generated condition is the inverse of the test, because it says when to discard. With a
    // reference of 0.5, an alpha of 0.5 is discarded under function 5 (<=) but kept under function
    // 3 (!=). A null entry means that no discard may appear at all.
    const struct {
        uint8_t func;
        const char* test;
    } alphaTests[] = {
        {0, nullptr},
        {8, nullptr},
        {1, "        discard_fragment();\n"},
        {5, "    if(color.a <= mtl_u.alphaTestReference.a)\n        discard_fragment();\n"},
        {3, "    if(color.a != mtl_u.alphaTestReference.a)\n        discard_fragment();\n"},
    };
    for (const auto& c : alphaTests) {
        k.alphaTestFunc = c.func;
        const std::string text = GenerateFragmentShaderSource(k);
        // The null case needs its own branch: Has takes a std::string, which must not be
        // constructed from a null pointer.
        if (c.test == nullptr)
            EXPECT_FALSE(Has(text, "discard_fragment")) << int(c.func);
        else
            EXPECT_TRUE(Has(text, c.test)) << int(c.func);
    }
    EXPECT_TRUE(Has(GenerateFixedFunctionSource(k), "\n\n/* Vertex Program */\n\n"));
}

// The two keys differ only in the alpha test, which affects the fragment stage alone. The vertex
// program is therefore shared by pointer while each key gets its own fragment program.
TEST(MetalFixedFunction, ProgramsAreSharedPerStageOrdering) {
    MetalTestHost host;
    FixedFunctionStateMetal a;
    std::memset(&a, 0, sizeof(a));
    a.flags = FixedFunctionStateMetal::kNoVertexColor;
    FixedFunctionStateMetal b = a;
    b.alphaTestFunc = 5;
    const FixedFunctionPrograms pa = GetFixedFunctionPrograms(a);
    const FixedFunctionPrograms pb = GetFixedFunctionPrograms(b);
    ASSERT_NE(pa.vertex, nullptr);
    ASSERT_NE(pa.fragment, nullptr);
    EXPECT_EQ(pa.vertex, pb.vertex);
    EXPECT_NE(pa.fragment, pb.fragment);
    // These are exact totals, so they hold only if the program caches are empty when the test
    // starts.
    EXPECT_EQ(FixedFunctionVertexProgramCount(), 1);
    EXPECT_EQ(FixedFunctionFragmentProgramCount(), 2);
    // The shared parameter sets: 53 members in 1424 bytes, 5 in the fragment block.
    EXPECT_EQ(FixedFunctionVertexParams().GetConstantBuffers()[0].size, 1424);
    EXPECT_EQ(FixedFunctionVertexParams().GetConstantBuffers()[0].values.size(), 41u);
    EXPECT_EQ(FixedFunctionVertexParams().GetBuiltinObjectParam(kShaderInstanceMatNormal).location, 192);
    EXPECT_EQ(FixedFunctionFragmentParams().GetConstantBuffers()[0].values.size(), 5u);
}

TEST(MetalFixedFunction, DrawsWithoutProgramsUseTheGeneratedPair) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.BeginFrame(1);
    const float red[4] = {1, 0, 0, 1};
    // No ImmediateColor follows, so the device colour set here is what must arrive in the vertex
    // constants checked below.
    device.SetColor(red);
    device.ImmediateBegin(kPrimitiveTriangles);
    for (int i = 0; i < 3; ++i)
        device.ImmediateVertex(float(i), 0, 0);
    device.ImmediateEnd();
    EXPECT_EQ(host.trace().Count("newRenderPipelineState ffpMtlVProgMain ffpMtlFShaderMain"), 1);
    EXPECT_EQ(host.trace().LinesStartingWith("drawPrimitives"),
              (std::vector<std::string>{"drawPrimitives type=3 start=0 count=3"}));
    // The colour reached the vertex block (ff_color at byte 816).
    const auto& ring = device.ConstBuffers();
    // The draw has already moved the ring offset past its own block, so its constants lie one
    // blockSize back. This holds because nothing else is drawn in between.
    const uint8_t* previous = ring.contents + ring.offset - ring.blockSize;
    float color[4];
    std::memcpy(color, previous + ring.stageOffset[kShaderVertex] + 816, 16);
    EXPECT_EQ(std::vector<float>(color, color + 4), std::vector<float>(red, red + 4));
    host.EndFrame()->waitUntilCompleted();
}

// A long batch is split only after whole primitives: 2046 vertices are 682 triangles and 2044 are
// 1022 lines. Exactly 2046 triangle vertices give one draw with no empty one after it, and a
// single leftover vertex is still submitted as a draw of its own.
TEST(MetalImmediate, BatchesAreCutAtPrimitiveBoundaries) {
    const struct {
        GfxPrimitiveType mode;
        int vertices;
        std::vector<std::string> draws;
    } cases[] = {
        {kPrimitiveTriangles, 2046, {"drawPrimitives type=3 start=0 count=2046"}},
        {kPrimitiveTriangles,
         2047,
         {"drawPrimitives type=3 start=0 count=2046", "drawPrimitives type=3 start=0 count=1"}},
        {kPrimitiveLines, 2045, {"drawPrimitives type=1 start=0 count=2044", "drawPrimitives type=1 start=0 count=1"}},
    };
    for (const auto& c : cases) {
        // A fresh host per case keeps the trace free of the draws of earlier cases.
        MetalTestHost host;
        GfxDeviceMetal& device = host.device();
        host.BeginFrame(1);
        device.ImmediateBegin(c.mode);
        for (int i = 0; i < c.vertices; ++i)
            device.ImmediateVertex(float(i), 0, 0);
        device.ImmediateEnd();
        EXPECT_EQ(host.trace().LinesStartingWith("drawPrimitives"), c.draws) << c.vertices;
        host.EndFrame()->waitUntilCompleted();
    }
}

TEST(MetalImmediate, ColoursAndTexCoordsAreStoredAsTheRecordSays) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.BeginFrame(1);
    LogCapture log;
    device.ImmediateBegin(kPrimitiveTriangles);
    // Components are clamped to 0..1 and NaN becomes 0 before the conversion to bytes: 1.5 gives
    // 255, -1 gives 0, and 0.5 gives 127.5, which rounds up to 128.
    device.ImmediateColor(1.5f, -1.0f, std::nanf(""), 0.5f);
    // Unit 4 is one past the last valid unit. The call is reported in the log, and the batch must
    // still draw normally afterwards.
    device.ImmediateTexCoord(4, 1, 1, 1);
    EXPECT_TRUE(log.Contains("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"));
    for (int i = 0; i < 3; ++i)
        device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    // The drawn vertices sit at the start of this frame's dynamic ring: colour bytes at 24..27 of each record.
    auto& dynamic = static_cast<DynamicMetalVBO&>(device.GetDynamicVBO());
    const uint8_t* record = dynamic.CurrentVertexRing().buffer->contents();
    EXPECT_EQ(std::vector<uint8_t>(record + 24, record + 28), (std::vector<uint8_t>{255, 0, 0, 128}));
    EXPECT_EQ(host.trace().Count("drawPrimitives"), 1);
    host.EndFrame()->waitUntilCompleted();
}

TEST(MetalVertexLayouts, LayoutsFollowBindingsChannelsAndTexGen) {
    VertexLayoutCacheMetal cache;
    VertexChannelBindings program;
    program.Bind(kShaderChannelVertex, 13);
    // Attributes are numbered by the rank of their target, not by the target itself: 13 and 14
    // become attributes 0 and 1, just as 1 and 2 do in the fixed-function case below.
    program.Bind(kShaderChannelColor, 14);
    VertexChannelDesc channels[6];
    channels[kShaderChannelVertex] = VertexChannelDesc{0, 0, 0, 3};
    // A mesh without colours, drawn with a program that reads them: a float4 from buffer 5 (the white constant).
    const MetalVertexLayout* layout = cache.Get(program, channels, 12, 0, 0, {});
    EXPECT_TRUE(layout->usesConstantColor);
    EXPECT_EQ(layout->descriptor->attributes[0].format, 30u);
    EXPECT_EQ(layout->descriptor->attributes[0].bufferIndex, 1u);
    EXPECT_EQ(layout->descriptor->attributes[1].format, 31u);
    EXPECT_EQ(layout->descriptor->attributes[1].bufferIndex, 5u);
    EXPECT_EQ(layout->descriptor->layouts[1].stride, 12u);
    // Step function 0 is Metal's constant step: all vertices read the same element, so one colour
    // in buffer 5 serves the whole mesh.
    EXPECT_EQ(layout->descriptor->layouts[5].stepFunction, 0u);
    // Equal arguments must return the very same object, so callers can compare layouts by pointer.
    EXPECT_EQ(cache.Get(program, channels, 12, 0, 0, {}), layout);
    // Differing only in the generation masks: another layout.
    EXPECT_NE(cache.Get(program, channels, 12, 1, 0, {}), layout);
    // Fixed function: an input marked bound with no channel behind it reads the constant too.
    VertexChannelBindings fixed;
    fixed.Bind(kShaderChannelVertex, 1);
    // Sets the target bit directly instead of calling Bind, so target 2 counts as an input
    // although no source channel was recorded for it.
    fixed.targetMask |= 1u << 2;
    const MetalVertexLayout* constant = cache.Get(fixed, channels, 12, 0, 0, {});
    EXPECT_TRUE(constant->usesConstantColor);
    EXPECT_EQ(constant->descriptor->attributes[1].format, 31u);
    EXPECT_EQ(constant->descriptor->attributes[1].bufferIndex, 5u);
    // Combinations without a Metal equivalent, such as format 1 with one component or the unknown
    // format 7, give 0, the value an unused attribute also has.
    const struct {
        int format, dimension;
        uint32_t expected;
    } formats[] = {{0, 1, 28}, {0, 4, 31}, {1, 2, 25}, {1, 1, 0}, {2, 4, 9}, {3, 4, 3}, {7, 4, 0}};
    for (const auto& f : formats)
        EXPECT_EQ(MetalVertexFormat(f.format, f.dimension), f.expected) << f.format << " " << f.dimension;
    // Immediate layouts: position, colour, two units of coordinates, then the constant colour.
    const MetalVertexLayout* immediate = cache.GetImmediate(2, 1 | 4 | 32, 0, 0);
    const auto& a = immediate->descriptor->attributes;
    EXPECT_EQ(a[1].format, 9u);
    EXPECT_EQ(a[1].offset, 24u);
    EXPECT_EQ(a[3].offset, 40u);
    EXPECT_EQ(a[4].bufferIndex, 5u);
    // The stride covers the whole immediate record whatever the number of units asked for:
    // coordinates start at byte 28 and take 12 bytes per unit, so unit 1 is at 40 and four units
    // end at 28 + 4 * 12 = 76.
    EXPECT_EQ(immediate->descriptor->layouts[1].stride, 76u);
}

} // namespace
