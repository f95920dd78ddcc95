#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/engine/gfx_metal/MetalTestHost.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(MetalDeviceState, FogEntriesAreWrittenOnlyWhenTheValuesChange) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.start = 10;
    fog.end = 20;
    fog.color[0] = 0.5f;
    device.EnableFog(fog);
    EXPECT_EQ(device.FogOffset(), 32);
    float params[4];
    std::memcpy(params, device.FogBuffer()->contents() + 32, 16);
    EXPECT_FLOAT_EQ(params[2], -0.1f);
    EXPECT_FLOAT_EQ(params[3], 2.0f);
    uint16_t half[4];
    std::memcpy(half, device.FogBuffer()->contents() + 48, 8);
    EXPECT_EQ(half[0], 0x3800);
    device.EnableFog(fog);
    EXPECT_EQ(device.FogOffset(), 32);
    fog.color[1] = 1.0f;
    device.EnableFog(fog);
    EXPECT_EQ(device.FogOffset(), 64);
    // Linear fog with end equal to start: no scale.
    fog.end = fog.start;
    device.EnableFog(fog);
    const BuiltinVector4& v = device.GetBuiltinParamValues().GetVector(kShaderVecGlesFogParams);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.w, 0.0f);
    // After 1023 changes the next entry wraps to offset 0.
    for (int i = 0; i < 1021; ++i) {
        fog.density = float(i + 1);
        device.EnableFog(fog);
    }
    EXPECT_EQ(device.FogOffset(), 0);
}

TEST(MetalDeviceState, MaterialLightsScissorAndTexGenSlots) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    const float c[4] = {0.2f, 0.2f, 0.2f, 0.2f};
    device.SetMaterial(c, c, c, c, 2.0f);
    device.SetLightingState(true, false, 0);
    device.DisableLights(0);
    for (int i = 0; i < 8; ++i) {
        const BuiltinVector4& p = device.GetBuiltinParamValues().GetVector(kShaderVecLightPosition0 + i);
        EXPECT_EQ(p.z, 1.0f);
        EXPECT_EQ(device.GetBuiltinParamValues().GetVector(kShaderVecLightColor0 + i).x, 0.0f);
    }
    device.SetScissorRect(1, 2, 3, 4);
    EXPECT_FALSE(device.IsScissorEnabled());
    int scissor[4];
    device.GetScissorRect(scissor);
    EXPECT_EQ(std::vector<int>(scissor, scissor + 4), (std::vector<int>{1, 2, 3, 4}));

    // Texture generation: without a vertex program the units answer; units beyond the count do not.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device.SetTextureTransform(0, kTexDim2D, 2, true, identity);
    device.SetTextureTransform(1, kTexDim2D, 1, true, identity);
    EXPECT_TRUE(device.TexGenQueryAnyA());
    EXPECT_TRUE(device.TexGenQueryAnyB());
    EXPECT_FALSE(device.TexGenQueryUnitA(0)); // no combiner units active yet
    // Projected: a 2D unit whose matrix has a last row other than (0, 0, 0, 1).
    float projective[16] = {1, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device.SetTextureTransform(2, kTexDim2D, 0, false, projective);
    EXPECT_EQ(device.GetTexUnit(2).projected, 1);
    device.SetTextureTransform(2, kTexDim3D, 0, false, projective);
    EXPECT_EQ(device.GetTexUnit(2).projected, 0);
}

TEST(MetalDeviceState, MaterialShininessIsScaledAndClamped) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    const float c[4] = {1, 1, 1, 0.5f};
    const struct { float in, out; } cases[] = {{2.0f, 128.0f}, {-1.0f, 0.0f}, {0.5f, 64.0f}, {std::nanf(""), 0.0f}};
    host.BeginFrame(1);
    for (const auto& t : cases) {
        device.SetMaterial(c, c, c, c, t.in);
        device.SetLightingState(true, false, 0);
        device.ImmediateBegin(kPrimitiveTriangles);
        for (int i = 0; i < 3; ++i)
            device.ImmediateVertex(0, 0, 0);
        device.ImmediateEnd();
        EXPECT_EQ(device.GetBuiltinParamValues().GetVector(kShaderVecGlesFrontMaterialShininess).x, t.out) << t.in;
        // Ambient, specular and emissive alpha become 1.
        EXPECT_EQ(device.GetBuiltinParamValues().GetVector(kShaderVecGlesFrontMaterialAmbient).w, 1.0f);
        EXPECT_EQ(device.GetBuiltinParamValues().GetVector(kShaderVecGlesFrontMaterialDiffuse).w, 0.5f);
    }
    host.EndFrame()->waitUntilCompleted();
}

TEST(MetalReadback, RectanglesAreReadFromTheBottomAndFlipped) {
    MetalTestHost host(16, 100);
    GfxDeviceMetal& device = host.device();
    host.BeginFrame(1);
    // Row r of the drawable (top first) holds the value r in every byte.
    auto& store = host.color().texture->Storage(0, 0);
    for (int r = 0; r < 100; ++r)
        std::memset(store.data() + r * 16 * 4, r, 16 * 4);
    host.trace().Clear();
    std::vector<uint8_t> pixels(10 * 10 * 4);
    ImageReference image(10, 10, 40, kTexFormatBGRA32, pixels.data());
    ASSERT_TRUE(device.ReadbackImage(image, 0, 0, 10, 10, 0, 0));
    // y = 0 is the bottom: rows 90-99 of the texture, bottom row first in the image.
    EXPECT_EQ(host.trace().LinesStartingWith("getBytes"),
              (std::vector<std::string>{"getBytes drawable level=0 origin=(0,90) size=(10,10)"}));
    EXPECT_EQ(pixels[0], 99);
    EXPECT_EQ(pixels[9 * 40], 90);
    // The read ended the command buffer and waited; a new one continues the frame.
    EXPECT_EQ(host.trace().Count("commit"), 1);
    EXPECT_EQ(host.trace().Count("completed"), 1);
    ASSERT_NE(GetCommandBufferMetal(), nullptr);
    // A rectangle that does not fit the image is refused.
    EXPECT_FALSE(device.ReadbackImage(image, 0, 0, 10, 10, 5, 0));
    std::vector<uint8_t> shot(4 * 4 * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 96, 4, 4, shot.data()));
    EXPECT_EQ(shot[0], 3); // top row of the rectangle (texture row 3) ends up last after the flip, RGBA
    EXPECT_EQ(shot[3 * 16], 0);
    host.EndFrame()->waitUntilCompleted();
}

TEST(MetalReadback, GrabsCopyOnTheGpuOrConvertAcrossFormats) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.BeginFrame(1);
    RenderSurfaceHandle same = device.CreateRenderColorSurface(TextureID(), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle half = device.CreateRenderColorSurface(TextureID(), 8, 8, 1, 0, kTexDim2D, 2, 0);
    // Outside a pass: nothing.
    device.GrabIntoRenderTexture(same, RenderSurfaceHandle(), 0, 0, 8, 8);
    EXPECT_EQ(host.trace().Count("copyFromTexture"), 0);
    auto& store = host.color().texture->Storage(0, 0);
    std::fill(store.begin(), store.end(), uint8_t(255));
    const float black[4] = {0, 0, 0, 1};
    device.Clear(kGfxClearDepth, black, 1.0f, 0);
    device.GrabIntoRenderTexture(same, RenderSurfaceHandle(), 0, 0, 8, 8);
    EXPECT_EQ(host.trace().Count("copyFromTexture"), 1);
    EXPECT_EQ(host.trace().Count("commit"), 0);
    EXPECT_EQ(static_cast<MetalSurface*>(same.object)->texture->Storage(0, 0)[0], 255);
    device.Clear(kGfxClearDepth, black, 1.0f, 0);
    device.GrabIntoRenderTexture(half, RenderSurfaceHandle(), 0, 0, 8, 8);
    EXPECT_EQ(host.trace().Count("commit"), 1);
    uint16_t h = 0;
    std::memcpy(&h, static_cast<MetalSurface*>(half.object)->texture->Storage(0, 0).data(), 2);
    EXPECT_EQ(h, 0x3C00); // 1.0
    // A rectangle larger than the destination is refused.
    device.Clear(kGfxClearDepth, black, 1.0f, 0);
    device.GrabIntoRenderTexture(same, RenderSurfaceHandle(), 0, 0, 16, 16);
    EXPECT_EQ(host.trace().Count("copyFromTexture"), 1);
    device.DestroyRenderSurface(same);
    device.DestroyRenderSurface(half);
    host.EndFrame()->waitUntilCompleted();
}

TEST(MetalReadback, ResolvingPointsTheDestinationAtTheResolveTexture) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    const TextureID msaaID = device.CreateTextureID(), destID = device.CreateTextureID();
    RenderSurfaceHandle msaa = device.CreateRenderColorSurface(msaaID, 8, 8, 4, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle dest = device.CreateRenderColorSurface(destID, 8, 8, 1, 0, kTexDim2D, 0, 0);
    auto* source = static_cast<MetalSurface*>(msaa.object);
    ASSERT_NE(source->extraTexture, nullptr);
    EXPECT_EQ(source->texture->textureType(), metal::kTextureType2DMultisample);
    EXPECT_EQ(GetTextureEntryMetal(msaaID), source->texture);
    device.ResolveColorSurface(msaa, dest);
    EXPECT_EQ(GetTextureEntryMetal(destID), source->extraTexture);
    // A cube surface with the mip flag has a full chain.
    RenderSurfaceHandle cube = device.CreateRenderColorSurface(TextureID(), 64, 64, 1, 0, kTexDimCUBE, 0, 0x2);
    EXPECT_EQ(static_cast<MetalSurface*>(cube.object)->texture->mipmapLevelCount(), 7);
    EXPECT_EQ(static_cast<MetalSurface*>(cube.object)->texture->sliceCount(), 6);
    for (RenderSurfaceHandle* h : {&msaa, &dest, &cube})
        device.DestroyRenderSurface(*h);
    EXPECT_EQ(GetTextureEntryMetal(msaaID), nullptr);

    // The host's own texture: under the surface's ID, or a new ID without a surface.
    const TextureID hostID = BindHostTextureMetal(nullptr, host.color().texture);
    EXPECT_TRUE(hostID.IsValid());
    EXPECT_EQ(GetTextureEntryMetal(hostID), host.color().texture);
    SetTextureWhiteMetal(hostID);
    EXPECT_EQ(GetTextureEntryMetal(hostID)->pixelFormat(), metal::kPixelFormatBGRA8Unorm);
    EXPECT_EQ(GetTextureEntryMetal(hostID)->width(), 4);
}

} // namespace

namespace {

TEST(MetalDeviceState, PerDrawMatricesFollowNormalizationAndTextureUnits) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestPrograms programs(device);
    // A vertex program that reads four per-object matrices at 0, 64, 128 and 192.
    GpuProgramParameters params;
    params.AddConstantBuffer(0, 256, 0);
    params.AddMatrixParam(0, GpuProgramParameters::kFloat, "glstate_matrix_invtrans_modelview0", 4, 4, 0);
    params.AddMatrixParam(64, GpuProgramParameters::kFloat, "_World2Object", 4, 4, 0);
    params.AddMatrixParam(128, GpuProgramParameters::kFloat, "_glesNormalMatrix", 4, 4, 0);
    params.AddMatrixParam(192, GpuProgramParameters::kFloat, "glstate_matrix_texture3", 4, 4, 0);
    GpuProgram* list[kShaderTypeCount] = {nullptr, programs.vertex.get(), programs.fragment.get()};
    const GpuProgramParameters* sets[kShaderTypeCount] = {nullptr, &params, &programs.fragmentParams};
    host.BeginFrame(1);
    device.SetShadersThreadable(nullptr, list, sets, nullptr);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float scaled[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 0, 0, 1};
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(scaled);
    device.SetInverseScale(0.5f);
    device.SetNormalizationBackface(1, false);
    const uint8_t* block = device.ConstBuffers().StageBlock(kShaderVertex);
    // Until a draw applies a program each kind has the device's empty slot table; then the program's.
    EXPECT_EQ(device.GetBuiltinSlotTable(kShaderVertex)[kShaderInstanceMatInvTransMV].location, -1);
    device.PrepareDrawState(0);
    EXPECT_EQ(device.GetBuiltinSlotTable(kShaderVertex), &params.GetBuiltinObjectParam(0));
    EXPECT_EQ(device.GetBuiltinSlotTable(kShaderFragment), &programs.fragmentParams.GetBuiltinObjectParam(0));
    EXPECT_EQ(device.GetBuiltinSlotTable(kShaderGeometry)[GpuProgramParameters::kBuiltinObjectScale].location, -1);
    const uint8_t* written = block; // the block just committed
    float m[4][16];
    std::memcpy(m, written, sizeof(m));
    // Normalization mode 1 halves the 3x3 before inverting: the inverse of a unit-scale world.
    EXPECT_FLOAT_EQ(m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(m[1][0], 1.0f);
    EXPECT_FLOAT_EQ(m[1][12], -5.0f);
    EXPECT_FLOAT_EQ(m[2][0], 1.0f);
    EXPECT_FLOAT_EQ(m[2][12], 0.0f);
    // A texture matrix used beyond the active unit count is the identity.
    EXPECT_EQ(std::vector<float>(m[3], m[3] + 16), std::vector<float>(identity, identity + 16));
    // A program without a vertex stage leaves kind 1 inactive: the units answer the generation queries.
    GpuProgram* fragmentOnly[kShaderTypeCount] = {nullptr, nullptr, programs.fragment.get()};
    device.SetShadersThreadable(nullptr, fragmentOnly, sets, nullptr);
    EXPECT_FALSE(device.IsShaderActive(kShaderVertex));
    EXPECT_TRUE(device.IsShaderActive(kShaderFragment));
    host.EndFrame()->waitUntilCompleted();
}

// From BGRA (14) up, the format flags name BGRA, the four PVRTC formats and the seven further compressed formats, and
// nothing else: ETC1 (34) has no Metal pixel format.
TEST(MetalDeviceState, TextureFormatFlagsAreBgraPvrtcAndSevenCompressed) {
    MetalTestHost host;
    const DeviceCaps& caps = GetDeviceCaps();
    std::vector<int> flagged;
    for (int format = 14; format < DeviceCaps::kTextureFormatCount; ++format)
        if (caps.textureFormatSupported[format])
            flagged.push_back(format);
    EXPECT_EQ(flagged, (std::vector<int>{14, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47}));
}

// A used texture matrix of an active unit follows the unit's generation mode; a mode that is none of 0-5 (the reset
// value 255 too) is reported and leaves the identity.
TEST(MetalDeviceState, TextureMatrixOfAnUnknownTexGenModeIsReported) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestPrograms programs(device);
    GpuProgramParameters params;
    params.AddConstantBuffer(0, 64, 0);
    params.AddMatrixParam(0, GpuProgramParameters::kFloat, "glstate_matrix_texture1", 4, 4, 0);
    GpuProgram* list[kShaderTypeCount] = {nullptr, programs.vertex.get(), programs.fragment.get()};
    const GpuProgramParameters* sets[kShaderTypeCount] = {nullptr, &params, &programs.fragmentParams};
    TextureCombinerStage stages[2];
    TextureCombinersHandle* combiners = device.CreateTextureCombiners(2, stages, nullptr, false, false);
    ASSERT_NE(combiners, nullptr);
    TexEnvData bindings[2];
    const float colors[2][4] = {};
    host.BeginFrame(1);
    device.SetTexturesThreadable(*combiners, bindings, colors);
    device.SetShadersThreadable(nullptr, list, sets, nullptr);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1};
    for (int mode : {255, 9}) {
        device.SetTextureTransform(1, kTexDim2D, mode, false, shifted);
        LogCapture log;
        device.PrepareDrawState(0);
        EXPECT_TRUE(log.Contains("Unknown TexGen mode " + std::to_string(mode))) << mode;
        float m[16];
        std::memcpy(m, device.ConstBuffers().StageBlock(kShaderVertex), sizeof(m));
        EXPECT_EQ(std::vector<float>(m, m + 16), std::vector<float>(identity, identity + 16)) << mode;
    }
    // Mode 0 takes the unit's own matrix, silently.
    device.SetTextureTransform(1, kTexDim2D, 0, false, shifted);
    LogCapture log;
    device.PrepareDrawState(0);
    EXPECT_FALSE(log.Contains("Unknown TexGen"));
    float m[16];
    std::memcpy(m, device.ConstBuffers().StageBlock(kShaderVertex), sizeof(m));
    EXPECT_FLOAT_EQ(m[12], 3.0f);
    host.EndFrame()->waitUntilCompleted();
    device.DeleteTextureCombiners(combiners);
}

} // namespace

// A combiner set remembers the generation mode its pass's sheet gives each stage's texture, and that mode wins over
// the one of the binding prepared from the drawing material's sheet; a stage whose texture the pass sheet lacks
// keeps the drawing binding's mode. Bindings handed to the threadable entry (a threaded client's worker) are bound
// as they were prepared.
TEST(MetalDeviceState, CombinerStagesKeepTheirPassTexGen) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    Tincture::InitializeGlobalProperties();
    const int32_t passTex = Tincture::PropertyNameRegistry::Init("_CombinerPassTex");
    const int32_t materialTex = Tincture::PropertyNameRegistry::Init("_CombinerMaterialTex");
    Tincture::PropertySheet passSheet, materialSheet;
    passSheet.SetTextureWithID(passTex, TextureID(5), 4, 4, 0.25f, 0.25f, 1, 1)->SetTexGenMode(3);
    materialSheet.SetTextureWithID(passTex, TextureID(5), 4, 4, 0.25f, 0.25f, 1, 1)->SetTexGenMode(0);
    materialSheet.SetTextureWithID(materialTex, TextureID(6), 4, 4, 0.25f, 0.25f, 1, 1)->SetTexGenMode(2);
    TextureCombinerStage stages[2];
    stages[0].textureNameID = passTex;
    stages[1].textureNameID = materialTex;
    TextureCombinersHandle* combiners = device.CreateTextureCombiners(2, stages, &passSheet, false, false);
    ASSERT_NE(combiners, nullptr);
    device.SetTextureCombiners(combiners, &materialSheet);
    EXPECT_EQ(device.GetTexUnit(0).texGen, 3);
    EXPECT_TRUE(device.TexGenQueryUnitA(0));
    EXPECT_EQ(device.GetTexUnit(1).texGen, 2);

    TexEnvData prepared[2];
    prepared[0].flags = uint16_t(kTexDim2D | (1u << 4));
    prepared[1].flags = uint16_t(kTexDim2D | (5u << 4));
    const float colors[2][4] = {};
    device.SetTexturesThreadable(*combiners, prepared, colors);
    EXPECT_EQ(device.GetTexUnit(0).texGen, 1);
    EXPECT_EQ(device.GetTexUnit(1).texGen, 5);
    device.DeleteTextureCombiners(combiners);
}

namespace {

// A renderer's texture reaches a program that samples it even when the program has no uniforms at all.
TEST(MetalDeviceState, RendererTexturesBindForProgramsWithoutUniforms) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestPrograms programs(device);
    const TextureID id = device.CreateTextureID();
    const std::vector<uint8_t> pixels(8 * 8 * 4, 0x7F);
    device.UploadTexture2D(id, kTexDim2D, pixels.data(), int(pixels.size()), 8, 8, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    GpuProgramParameters samplerOnly;
    samplerOnly.AddTextureParam(3, 3, 4242, kTexDim2D);
    GpuProgram* list[kShaderTypeCount] = {nullptr, programs.vertex.get(), programs.fragment.get()};
    const GpuProgramParameters* sets[kShaderTypeCount] = {nullptr, &programs.vertexParams, &samplerOnly};
    host.BeginFrame(1);
    device.SetShadersThreadable(nullptr, list, sets, nullptr);
    MaterialPropertyBlock::Property texture;
    texture.nameID = 4242;
    texture.textureDimension = kTexDim2D;
    texture.offset = 0;
    float bits = 0.0f;
    const int32_t raw = id.m_ID;
    std::memcpy(&bits, &raw, 4);
    device.SetMaterialProperties(MaterialPropertyBlock(&texture, 1, &bits, 1));
    host.trace().Clear();
    device.PrepareDrawState(0);
    const auto bound = host.trace().LinesStartingWith("setFragmentTexture");
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_NE(bound[0].find("index=3"), std::string::npos) << bound[0];
    host.EndFrame()->waitUntilCompleted();
}

} // namespace

namespace {

// The channel record is the bound vertex program's, handed with the programs (a fresh one when none is handed); a
// fixed-function immediate draw puts its own inputs there. An immediate draw with a program builds its vertex
// descriptor from the program's inputs. OwnedQuery answers the host's API device.
TEST(MetalDeviceState, ChannelBindingsBelongToTheBoundProgram) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    EXPECT_EQ(device.OwnedQuery(), int(uint32_t(reinterpret_cast<uintptr_t>(&host.api()))));
    EXPECT_NE(device.OwnedQuery(), 0);
    std::vector<metal::VertexDescriptor> built;
    host.api().faults().pipelineFails = [&built](const metal::RenderPipelineDescriptor& d) {
        if (d.vertexDescriptor)
            built.push_back(*d.vertexDescriptor);
        return false;
    };
    auto drawTriangle = [&device] {
        device.ImmediateBegin(kPrimitiveTriangles);
        for (int i = 0; i < 3; ++i) {
            device.ImmediateColor(1, 0, 0, 1);
            device.ImmediateTexCoord(0, 0.5f, 0.5f, 0);
            device.ImmediateVertex(float(i), 0, 0);
        }
        device.ImmediateEnd();
    };
    host.BeginFrame(1);
    const float red[4] = {1, 0, 0, 1};
    device.SetColor(red);
    drawTriangle();
    EXPECT_EQ(host.trace().Count("drawPrimitives"), 1);
    EXPECT_EQ(device.GetChannelBindings().sources[1], kShaderChannelVertex);
    EXPECT_NE(device.GetChannelBindings().targetMask & (1u << 1), 0u);

    // Every unit of the combiners gets coordinates, past the four the immediate vertex holds too (those read the
    // last unit's).
    TextureCombinerStage stages[6];
    TextureCombinersHandle six;
    six.count = 6;
    six.stages = stages;
    TexEnvData data[6];
    const float colors[6][4] = {};
    device.ApplyTextureCombiners(six, data, colors);
    built.clear();
    drawTriangle();
    ASSERT_EQ(built.size(), 1u);
    int coordinates = 0;
    for (const metal::VertexAttributeDescriptor& a : built[0].attributes)
        coordinates += a.format == 30u && a.offset >= 28u ? 1 : 0;
    EXPECT_EQ(coordinates, 6);
    EXPECT_EQ(device.GetChannelBindings().sources[10], kShaderChannelTexCoord0);
    device.ApplyTextureCombiners(TextureCombinersHandle(), data, colors);

    MetalTestPrograms programs(device);
    // The program reads the position and the first texture coordinates.
    VertexChannelBindings inputs;
    inputs.Bind(kShaderChannelVertex, 1);
    inputs.Bind(kShaderChannelTexCoord0, 5);
    GpuProgram* list[kShaderTypeCount] = {nullptr, programs.vertex.get(), programs.fragment.get()};
    const GpuProgramParameters* sets[kShaderTypeCount] = {nullptr, &programs.vertexParams, &programs.fragmentParams};
    device.SetShadersThreadable(&inputs, list, sets, nullptr);
    EXPECT_EQ(device.GetChannelBindings().targetMask, inputs.targetMask);
    EXPECT_EQ(device.GetChannelBindings().sourceMask, inputs.sourceMask);
    EXPECT_EQ(std::memcmp(device.GetChannelBindings().sources, inputs.sources, sizeof(inputs.sources)), 0);
    built.clear();
    drawTriangle();
    EXPECT_EQ(host.trace().Count("drawPrimitives"), 3);
    ASSERT_EQ(built.size(), 1u);
    const metal::VertexDescriptor& d = built[0];
    EXPECT_EQ(d.attributes[0].format, 30u); // position, Float3 at 0
    EXPECT_EQ(d.attributes[0].offset, 0u);
    EXPECT_EQ(d.attributes[0].bufferIndex, 1u);
    EXPECT_EQ(d.attributes[1].format, 30u); // texture coordinates of unit 0
    EXPECT_EQ(d.attributes[1].offset, 28u);
    EXPECT_EQ(d.attributes[2].format, 0u);
    EXPECT_EQ(d.layouts[1].stride, 76u);
    // A clear inside the pass goes to the clear quad (none installed here) and leaves the program's inputs in place.
    device.Clear(kGfxClearColor, red, 1.0f, 0);
    EXPECT_EQ(host.trace().Count("drawIndexedPrimitives"), 0);
    EXPECT_EQ(device.GetChannelBindings().sourceMask, inputs.sourceMask);

    // Programs handed without bindings leave a fresh record.
    device.SetShadersThreadable(nullptr, list, sets, nullptr);
    EXPECT_EQ(device.GetChannelBindings().targetMask, 0u);
    EXPECT_TRUE(device.GetChannelBindings().isDirect);
    host.EndFrame()->waitUntilCompleted();
}

} // namespace
