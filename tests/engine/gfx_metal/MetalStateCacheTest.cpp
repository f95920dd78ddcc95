#include <gtest/gtest.h>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "tests/engine/gfx_metal/MetalTestHost.h"
#include "tests/support/LogCapture.h"

namespace {

// A frame with the test programs bound and a quad mesh ready to draw.
struct DrawFixture {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestMesh mesh;
    VBO* vbo = device.CreateVBO();
    MetalTestPrograms programs{device};
    VertexChannelBindings bindings;
    DrawFixture() {
        vbo->UpdateVertexData(mesh.vertexRecord());
        vbo->UpdateIndexData(mesh.indexRecord());
        bindings.Bind(kShaderChannelVertex, 13);
        host.BeginFrame(1);
        programs.Bind(device);
    }
    ~DrawFixture() {
        host.EndFrame()->waitUntilCompleted();
        device.DeleteVBO(vbo);
    }
    void Draw() { vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4); }
};

TEST(MetalStateCaches, PipelineAndDepthStencilStatesAreMadeOncePerKey) {
    DrawFixture f;
    GfxBlendStateDesc opaque;
    GfxBlendStateDesc alpha;
    alpha.srcBlend = kBlendSrcAlpha;
    alpha.dstBlend = kBlendOneMinusSrcAlpha;
    EXPECT_EQ(f.device.CreateBlendState(alpha), f.device.CreateBlendState(alpha));

    f.device.SetBlendState(f.device.CreateBlendState(opaque), 0.0f);
    f.Draw();
    f.Draw();
    EXPECT_EQ(f.device.PipelineCacheSize(), 1);
    EXPECT_EQ(f.host.trace().Count("setRenderPipelineState"), 1);
    f.device.SetBlendState(f.device.CreateBlendState(alpha), 0.0f);
    f.Draw();
    f.device.SetBlendState(f.device.CreateBlendState(alpha), 0.0f);
    f.Draw();
    EXPECT_EQ(f.device.PipelineCacheSize(), 2);
    EXPECT_EQ(f.host.api().PipelineStatesCreated(), 2);

    // Depth-stencil: made once per key, sent again only when something changed; a new reference alone re-sends.
    GfxDepthStateDesc depth;
    f.device.SetDepthState(f.device.CreateDepthState(depth));
    f.Draw();
    f.Draw();
    const int sent = f.host.trace().Count("setDepthStencilState");
    f.device.SetStencilState(nullptr, 3);
    f.Draw();
    EXPECT_EQ(f.host.trace().Count("setDepthStencilState"), sent + 1);
    EXPECT_EQ(f.host.trace().LinesStartingWith("setStencilReferenceValue").back(), "setStencilReferenceValue 3");
    EXPECT_EQ(f.device.DepthStencilCacheSize(), 2); // no depth state (the first draws), then `depth`
}

// The key holds the formats of the pass's colour surfaces and no count of them: a second colour slot holding a
// placeholder (no storage) gives the key of the pass without it, and the same pipeline.
TEST(MetalStateCaches, APlaceholderColourSlotSharesThePipelineOfThePassWithoutIt) {
    DrawFixture f;
    RenderSurfaceHandle colors[2] = {f.device.CreateRenderColorSurface(TextureID(), 16, 16, 1, 0, kTexDim2D, 0, 0),
                                     f.device.CreateRenderColorSurface(TextureID(), 16, 16, 1, 0, kTexDim2D, 0, 0x40)};
    RenderSurfaceHandle depth = f.device.CreateRenderDepthSurface(TextureID(), 16, 16, 1, kTexDim2D, 2, 0);
    f.device.SetRenderTargets(1, colors, depth, 0, 0);
    f.Draw();
    const int made = f.device.PipelineCacheSize();
    f.device.SetRenderTargets(2, colors, depth, 0, 0);
    f.Draw();
    EXPECT_EQ(f.device.PipelineCacheSize(), made);
    RenderSurfaceHandle back = f.device.GetBackBufferColorSurface();
    f.device.SetRenderTargets(1, &back, f.device.GetBackBufferDepthSurface(), 0, 0);
    for (RenderSurfaceHandle* h : {&colors[0], &colors[1], &depth})
        f.device.DestroyRenderSurface(*h);
}

TEST(MetalStateCaches, BlendAttachmentsFollowTheBlendState) {
    DrawFixture f;
    std::vector<metal::RenderPipelineDescriptor> made;
    f.host.api().faults().pipelineFails = [&made](const metal::RenderPipelineDescriptor& d) {
        made.push_back(d);
        return false;
    };
    GfxBlendStateDesc mask7;
    mask7.renderTargetWriteMask = 7;
    f.device.SetBlendState(f.device.CreateBlendState(mask7), 0.0f);
    f.Draw();
    ASSERT_EQ(made.size(), 1u);
    const auto& a = made[0].colorAttachments[0];
    // A write mask alone turns blending on, with one/zero factors.
    EXPECT_TRUE(a.blendingEnabled);
    EXPECT_EQ(a.writeMask, 7u);
    EXPECT_EQ(a.sourceRGBBlendFactor, 1u);
    EXPECT_EQ(a.destinationRGBBlendFactor, 0u);
    EXPECT_EQ(a.pixelFormat, metal::kPixelFormatBGRA8Unorm);
    EXPECT_EQ(made[0].depthAttachmentPixelFormat, metal::kPixelFormatDepth32Float);
    EXPECT_EQ(made[0].stencilAttachmentPixelFormat, metal::kPixelFormatStencil8);

    GfxBlendStateDesc additive;
    additive.dstBlend = kBlendOne;
    additive.blendOp = kBlendOpRevSub;
    f.device.SetBlendState(f.device.CreateBlendState(additive), 0.0f);
    f.Draw();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].colorAttachments[0].destinationRGBBlendFactor, 1u);
    EXPECT_EQ(made[1].colorAttachments[0].rgbBlendOperation, 2u);
}

TEST(MetalStateCaches, InvertedProjectionChangesWindingAndDepthStencilKey) {
    DrawFixture f;
    GfxRasterStateDesc raster;
    f.device.SetRasterState(f.device.CreateRasterState(raster));
    f.Draw();
    const int dsBefore = f.device.DepthStencilCacheSize();
    Matrix4x4f projection;
    projection[5] = 2.0f;
    projection[13] = 0.25f;
    f.device.SetProjectionMatrix(projection);
    f.device.SetInvertProjectionMatrix(true);
    // The device's own part of the inversion: programs read it in _ProjectionParams.x and the built-in projection.
    const BuiltinShaderParamValues& builtins = f.device.GetBuiltinParamValues();
    EXPECT_EQ(builtins.GetVector(kShaderVecProjectionParams).x, -1.0f);
    EXPECT_EQ(builtins.GetMatrix(kShaderMatProj)[5], -2.0f);
    EXPECT_EQ(builtins.GetMatrix(kShaderMatProj)[13], -0.25f);
    f.Draw();
    EXPECT_EQ(f.host.trace().LinesStartingWith("setFrontFacingWinding"),
              (std::vector<std::string>{"setFrontFacingWinding 0", "setFrontFacingWinding 1"}));
    EXPECT_EQ(f.device.DepthStencilCacheSize(), dsBefore + 1);
    // Metal's depth range: z row halved and offset, y negated while inverted; the draws' projection takes the flip
    // at once, with no new projection set (render loops draw into a new target so).
    const float* p = f.device.GetDeviceProjectionMatrix();
    EXPECT_FLOAT_EQ(p[5], -2.0f);
    EXPECT_FLOAT_EQ(p[10], 0.5f);
    f.device.SetInvertProjectionMatrix(false);
    EXPECT_EQ(builtins.GetVector(kShaderVecProjectionParams).x, 1.0f);
    EXPECT_EQ(builtins.GetMatrix(kShaderMatProj)[5], 2.0f);
    EXPECT_FLOAT_EQ(f.device.GetDeviceProjectionMatrix()[5], 2.0f);
}

TEST(MetalStateCaches, FailedPipelinesPrintOnceAndSkipTheirDraws) {
    DrawFixture f;
    f.host.api().faults().pipelineFails = [](const metal::RenderPipelineDescriptor&) { return true; };
    LogCapture log;
    f.Draw();
    f.Draw();
    EXPECT_EQ(f.host.trace().Count("error newRenderPipelineState"), 1);
    EXPECT_TRUE(log.Contains("Metal: Error creating pipeline state: Render pipeline state creation failed\n"
                             "the pipeline fault point is armed\n"));
    EXPECT_EQ(f.host.trace().Count("drawIndexedPrimitives"), 0);
    EXPECT_EQ(f.host.trace().Count("error draw"), 0);
    EXPECT_EQ(f.device.PipelineCacheSize(), 1);
}

TEST(MetalPrograms, CompileFailuresAndMissingEntriesAreReportedCleanly) {
    MetalTestHost host;
    host.api().faults().libraryErrorMarker = "BROKEN";
    LogCapture log;
    GpuProgramCreateInfo info;
    std::unique_ptr<GpuProgram> broken(host.device().CreateGpuProgram(TestVertexProgramText() + "// BROKEN\n", info));
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_TRUE(log.Contains("Compilation failed\nprogram_source: error: 'BROKEN'\n\n"));
    EXPECT_TRUE(log.Contains("vertex xlatMtlShaderOutput xlatMtlMain")); // the source follows, line by line

    // A library that compiles with a warning is used, and the warning is printed with the source all the same.
    log.Clear();
    host.api().faults().libraryWarningMarker = "WARNED";
    std::unique_ptr<GpuProgram> warned(host.device().CreateGpuProgram(TestVertexProgramText() + "// WARNED\n", info));
    ASSERT_NE(warned, nullptr);
    EXPECT_TRUE(warned->IsSupported());
    EXPECT_TRUE(log.Contains("Compilation succeeded with: \nprogram_source: warning: 'WARNED'\n\n"));
    EXPECT_TRUE(log.Contains("vertex xlatMtlShaderOutput xlatMtlMain"));

    log.Clear();
    std::string renamed = TestFragmentProgramText();
    renamed.replace(renamed.find("xlatMtlMain"), 11, "otherMain");
    std::unique_ptr<GpuProgram> missing(host.device().CreateGpuProgram(renamed, info));
    EXPECT_FALSE(missing->IsSupported());
    EXPECT_TRUE(log.Contains("Metal: Failed to get shader entry point 'xlatMtlMain'\n"));
    EXPECT_EQ(CreateGpuProgramMetalFromSource(1, "vertex float4 f() {", "f"), nullptr);
    // A text that is not a Metal program is not made by the Metal device.
    EXPECT_EQ(host.device().CreateGpuProgram("!!GLES\nvoid main(){}", info), nullptr);
}

TEST(MetalPrograms, FogVariantsArePatchedOnFirstUse) {
    MetalTestHost host;
    MetalTestPrograms programs(host.device());
    auto* vertex = static_cast<GpuProgramMetal*>(programs.vertex.get());
    auto* fragment = static_cast<GpuProgramMetal*>(programs.fragment.get());
    EXPECT_EQ(vertex->GetStage(), 1);
    EXPECT_EQ(fragment->GetStage(), 2);
    const int compiled = host.api().LibrariesCompiled();
    EXPECT_EQ(vertex->GetFunction(0), vertex->GetFunction(0));
    EXPECT_EQ(host.api().LibrariesCompiled(), compiled);
    auto linear = vertex->GetFunction(1);
    ASSERT_NE(linear, nullptr);
    EXPECT_NE(linear, vertex->GetFunction(0));
    EXPECT_EQ(vertex->GetFunction(1), linear);
    EXPECT_EQ(host.api().LibrariesCompiled(), compiled + 1);

    std::string text = TestVertexProgramText();
    ASSERT_TRUE(PatchVertexFog(text, 1));
    EXPECT_NE(text.find("struct metalFogStruct { float4 fogParams; };\nvertex xlatMtlShaderOutput xlatMtlMain"),
              std::string::npos);
    EXPECT_NE(text.find("(xlatMtlShaderInput _mtl_i [[stage_in]], constant metalFogStruct& _mtl_fog [[buffer(6)]], "
                        "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])"),
              std::string::npos);
    EXPECT_NE(text.find("  float4 gl_Position [[position]];\n  half fogVar;\n};"), std::string::npos);
    EXPECT_NE(text.find("  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + "
                        "_mtl_fog.fogParams.w);\nreturn _mtl_o;"),
              std::string::npos);
    std::string fragmentText = TestFragmentProgramText();
    ASSERT_TRUE(PatchFragmentFog(fragmentText));
    EXPECT_NE(fragmentText.find("constant metalFogStruct& _mtl_fog [[buffer(1)]], constant xlatMtlShaderUniform&"),
              std::string::npos);
    EXPECT_NE(fragmentText.find("  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, "
                                "_mtl_o._glesFragData_0.rgb, _mtl_i.fogVar);\nreturn _mtl_o;"),
              std::string::npos);

    // Without the position output a vertex text has no fog variants: the fog-free function, failure remembered.
    std::string noPosition = TestVertexProgramText();
    noPosition.replace(noPosition.find("float4 gl_Position [[position]]"), 31, "float4 gl_Position");
    noPosition.replace(noPosition.find("_mtl_o.gl_Position ="), 20, "_mtl_o.gl_Position =");
    std::unique_ptr<GpuProgramMetal> plain(CreateGpuProgramMetal(noPosition));
    ASSERT_TRUE(plain->IsSupported());
    EXPECT_EQ(plain->GetFunction(2), plain->GetFunction(0));
    EXPECT_EQ(plain->GetFailedFogVariants(), 1u << 2);
}

// Draws the test quad with its positions at input 13; the caller deletes the buffer.
VBO* DrawTestQuad(GfxDeviceMetal& device) {
    MetalTestMesh mesh;
    VBO* vbo = device.CreateVBO();
    vbo->UpdateVertexData(mesh.vertexRecord());
    vbo->UpdateIndexData(mesh.indexRecord());
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 13);
    vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
    return vbo;
}

TEST(MetalPrograms, PreparedTexturesAndPropertyBlocksReachTheDraw) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestPrograms programs(device);
    const TextureID texture = device.CreateTextureID();
    const uint8_t pixel[4] = {1, 2, 3, 4};
    device.UploadTexture2D(texture, kTexDim2D, pixel, 4, 1, 1, 4, 1, 0, 0, 0, 0);
    programs.fragmentParams.AddTextureParam(2, 1, 77, kTexDim2D);
    // The prepared buffer: the constant buffer's colour, the texture record, then the handle parameter's word.
    programs.fragmentParams.AddHandleParam(0, 78);
    ASSERT_EQ(programs.fragmentParams.GetValuesSize(), 16 + 80 + 4);
    TexEnvData prepared;
    prepared.texture = texture;
    uint8_t buffer[16 + sizeof(TexEnvData) + 4] = {};
    std::memcpy(buffer + 16, &prepared, sizeof(prepared));
    std::memset(buffer + 16 + sizeof(prepared), 0xEE, 4);
    const uint8_t* values[kShaderTypeCount] = {nullptr, nullptr, buffer};
    GpuProgram* list[kShaderTypeCount] = {nullptr, programs.vertex.get(), programs.fragment.get()};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &programs.vertexParams, &programs.fragmentParams};
    host.BeginFrame(1);
    device.SetShadersThreadable(nullptr, list, params, values);
    const auto bound = host.trace().LinesStartingWith("setFragmentTexture");
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].rfind("setFragmentTexture texture#", 0), 0u);
    EXPECT_NE(bound[0].find("index=2"), std::string::npos);
    EXPECT_NE(host.trace().LinesStartingWith("setFragmentSamplerState")[0].find("index=1"), std::string::npos);

    // A property block value lands at its parameter's place in the draw's block, then the block is emptied.
    MaterialPropertyBlock::Property record{programs.vertexParams.GetConstantBuffers()[0].values[0].nameID, 1, 4, 0, 0, 1, 0};
    float recordValues[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    device.SetMaterialProperties(MaterialPropertyBlock(&record, 1, recordValues, 4));
    VBO* vbo = DrawTestQuad(device);
    const auto& ring = device.ConstBuffers();
    float written[4];
    std::memcpy(written, ring.contents + ring.offset + ring.stageOffset[kShaderVertex] + 64, 16);
    EXPECT_EQ(std::vector<float>(written, written + 4), std::vector<float>(recordValues, recordValues + 4));
    EXPECT_TRUE(device.GetMaterialProperties().IsEmpty());
    host.EndFrame()->waitUntilCompleted();
    device.DeleteVBO(vbo);
}

// A property-block vector is stored by the parameter's data type with its column count: floats, halves, 16-bit
// integers, and 32-bit integers for every other type (a bool too: a block value is not a one-byte flag).
TEST(MetalPrograms, PropertyBlockVectorsAreStoredByTheParameterType) {
    struct Case {
        int type;
        std::vector<uint8_t> bytes; // the first 16 bytes of the parameter's place after the draw
    };
    const uint32_t h1 = 0x3C00, hm2 = 0xC000;
    const Case cases[] = {
        {2, {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
        {4, {1, 0, 0xFE, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {uint8_t(h1), uint8_t(h1 >> 8), uint8_t(hm2), uint8_t(hm2 >> 8), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MetalTestHost host;
        GfxDeviceMetal& device = host.device();
        MetalTestPrograms programs(device);
        // The value lands over the colour's place (offset 64), written last, so its bytes are the block's.
        GpuProgramParameters vertexParams = programs.vertexParams;
        vertexParams.AddVectorParam(64, c.type, c.type == 4 ? 2 : 3, "_TestBlockVector", 0);
        GpuProgram* list[kShaderTypeCount] = {nullptr, programs.vertex.get(), programs.fragment.get()};
        const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertexParams, &programs.fragmentParams};
        host.BeginFrame(1);
        device.SetShadersThreadable(nullptr, list, params, nullptr);
        MaterialPropertyBlock::Property record{vertexParams.GetConstantBuffers()[0].values.back().nameID, 1, 4};
        float recordValues[4] = {1.0f, -2.0f, 0.0f, 5.0f};
        device.SetMaterialProperties(MaterialPropertyBlock(&record, 1, recordValues, 4));
        VBO* vbo = DrawTestQuad(device);
        const auto& ring = device.ConstBuffers();
        const uint8_t* written = ring.contents + ring.offset + ring.stageOffset[kShaderVertex] + 64;
        EXPECT_EQ(std::vector<uint8_t>(written, written + 16), c.bytes);
        host.EndFrame()->waitUntilCompleted();
        device.DeleteVBO(vbo);
    }
}

TEST(MetalPrograms, ConstantValuesAreWrittenByTheirType) {
    const float values[4] = {1.5f, -2.0f, 0.0f, 70000.0f};
    uint8_t out[16] = {};
    WriteConstantValue(out, 2, 3, values); // bools: one byte each
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{1, 1, 0, 0}));
    WriteConstantValue(out, 1, 4, values);
    int32_t ints[4];
    std::memcpy(ints, out, 16);
    EXPECT_EQ(std::vector<int32_t>(ints, ints + 4), (std::vector<int32_t>{1, -2, 0, 70000}));
    // Half floats truncate: the float just below 1 is the largest half below 1.
    EXPECT_EQ(FloatToHalf(std::nextafter(1.0f, 0.0f)), 0x3BFF);
    EXPECT_EQ(FloatToHalf(1.0f), 0x3C00);
    EXPECT_EQ(FloatToHalf(-2.0f), 0xC000);
    EXPECT_EQ(FloatToHalf(1e6f), 0x7C00);
    // The array form gives the same halves, and a half-typed value writes them two bytes apart.
    const float many[5] = {std::nextafter(1.0f, 0.0f), 1.0f, -2.0f, 1e6f, 0.5f};
    uint16_t halves[5] = {};
    FloatToHalf(many, halves, 5);
    EXPECT_EQ(std::vector<uint16_t>(halves, halves + 5),
              (std::vector<uint16_t>{0x3BFF, 0x3C00, 0xC000, 0x7C00, 0x3800}));
    uint8_t written[10] = {};
    WriteConstantValue(written, 3, 5, many);
    EXPECT_EQ(std::memcmp(written, halves, 10), 0);
}

} // namespace

namespace {
int LookupFilled(void*, int nameID, int wanted, float* out) {
    for (int i = 0; i < 16; ++i)
        out[i] = float(i + 1) + ((uint32_t(nameID) & 0xC0000000u) != 0 ? 100.0f : 0.0f);
    return wanted;
}
} // namespace

// The block takes every value from the prepared buffer in its order: a matrix unit is its count and its floats, so
// the vector after it lands whole, and a built-in's prepared value wins over the device's current one.
TEST(MetalPrograms, PreparedValuesFillTheBlockPastMatricesAndBuiltins) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestPrograms programs(device);
    GpuProgramParameters params;
    params.AddConstantBuffer(0, 112, 0);
    params.AddMatrixParam(0, GpuProgramParameters::kFloat, "_PreparedMatrix", 4, 4, 0);
    params.AddVectorParam(64, 0, 4, "_PreparedTint", 0);
    params.AddVectorParam(80, 0, 4, "_glesFFColor", 0);
    params.AddVectorParam(96, 0, 4, "_PreparedAfter", 0);
    std::vector<uint8_t> prepared;
    params.PrepareValues(prepared, &LookupFilled, nullptr);
    device.GetBuiltinParamValues().SetVector(kShaderVecGlesFFColor, 9, 9, 9, 9);
    const uint8_t* values[kShaderTypeCount] = {nullptr, prepared.data(), nullptr};
    GpuProgram* list[kShaderTypeCount] = {nullptr, programs.vertex.get(), programs.fragment.get()};
    const GpuProgramParameters* sets[kShaderTypeCount] = {nullptr, &params, &programs.fragmentParams};
    host.BeginFrame(1);
    device.SetShadersThreadable(nullptr, list, sets, values);
    float block[28];
    std::memcpy(block, device.ConstBuffers().StageBlock(kShaderVertex), sizeof(block));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[i], float(i + 1)) << i;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(block[16 + i], float(i + 1)) << i;
        EXPECT_EQ(block[20 + i], float(i + 101)) << i; // the built-in as prepared, not the device's 9s
        EXPECT_EQ(block[24 + i], float(i + 1)) << i;
    }
    host.EndFrame()->waitUntilCompleted();
}
