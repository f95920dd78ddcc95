#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/support/LogCapture.h"

namespace {

BuiltinVector4 VectorOf(GfxDevice& device, int index) {
    return device.GetBuiltinParamValues().GetVector(index);
}

GfxVertexLight RedPointLight() {
    GfxVertexLight light;
    light.type = kLightPoint;
    light.position[0] = 1.0f;
    light.position[1] = 2.0f;
    light.position[2] = 3.0f;
    light.color[0] = 1.0f;
    light.color[3] = 1.0f;
    return light;
}

// A real device in Metal's depth convention (0..1, not the GL one).
class ZeroToOneDepthDevice : public RecordingGfxDevice {
public:
    ZeroToOneDepthDevice() { m_UsesOpenGLTextureCoords = false; }
};
class GLDepthDevice : public RecordingGfxDevice {
public:
    GLDepthDevice() { m_UsesOpenGLTextureCoords = true; }
};

// Makes real surfaces of its own, with fields a client record must not take over.
class SurfaceMakingDevice : public RecordingGfxDevice {
public:
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int, int,
                                                 int, uint32_t) override {
        return Make(texture, width, height, samples, true);
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int, int,
                                                 uint32_t) override {
        return Make(texture, width, height, samples, false);
    }
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override {
        delete surface.object;
        surface = RenderSurfaceHandle();
    }

private:
    RenderSurfaceHandle Make(TextureID texture, int width, int height, int samples, bool color) {
        auto* s = new RenderSurfaceBase;
        s->textureID = texture;
        s->width = width;
        s->height = height;
        s->samples = samples;
        s->colorSurface = color;
        return RenderSurfaceHandle(s);
    }
};

} // namespace

// A surface record the client hands out holds the size and, for depth, the depth format asked for; sample count 1
// and both flags clear; the real surface (made by the worker or at once) is kept beside it.
TEST(ClientStateMirrorTest, SurfaceRecordsHoldTheSizeAndTheDepthFormat) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        GfxDeviceClient client(new SurfaceMakingDevice, threaded);
        RenderSurfaceHandle color = client.CreateRenderColorSurface(TextureID(3), 64, 32, 4, 0, kTexDim2D, 0, 0);
        RenderSurfaceHandle depth = client.CreateRenderDepthSurface(TextureID(4), 64, 32, 4, kTexDim2D, 2, 0);
        client.Flush();
        for (RenderSurfaceHandle h : {color, depth}) {
            ASSERT_TRUE(h.IsValid());
            auto* record = static_cast<ClientRenderSurface*>(h.object);
            EXPECT_EQ(record->width, 64);
            EXPECT_EQ(record->height, 32);
            EXPECT_EQ(record->samples, 1);
            EXPECT_FALSE(record->colorSurface);
            EXPECT_FALSE(record->backBuffer);
            EXPECT_EQ(record->loadState, 0);
            EXPECT_EQ(record->depthFormat, h == depth ? 2 : 0);
            ASSERT_NE(record->real, nullptr);
            EXPECT_EQ(record->real->samples, 4);
        }
        client.DestroyRenderSurface(color);
        client.DestroyRenderSurface(depth);
        client.Flush();
    }
}

// The back-buffer records stand for the real device's back buffer and take nothing from its records: colour (one
// sample, colour and back-buffer flags) and depth (the back-buffer flag only), neither with a real surface.
TEST(ClientStateMirrorTest, BackBufferRecordsCarryOnlyTheirFlags) {
    auto* real = new SurfaceMakingDevice;
    RenderSurfaceBase realColor, realDepth;
    realColor.width = realDepth.width = 640;
    realColor.height = realDepth.height = 480;
    realColor.samples = realDepth.samples = 4;
    realDepth.colorSurface = false;
    realColor.backBuffer = realDepth.backBuffer = true;
    real->SetBackBufferColorSurface(RenderSurfaceHandle(&realColor));
    real->SetBackBufferDepthSurface(RenderSurfaceHandle(&realDepth));
    GfxDeviceClient client(real, false);
    auto* color = static_cast<ClientRenderSurface*>(client.GetBackBufferColorSurface().object);
    auto* depth = static_cast<ClientRenderSurface*>(client.GetBackBufferDepthSurface().object);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(client.GetActiveRenderColorSurface(0).object, color);
    EXPECT_EQ(client.GetActiveRenderDepthSurface().object, depth);
    for (ClientRenderSurface* record : {color, depth}) {
        EXPECT_EQ(record->width, 0);
        EXPECT_EQ(record->height, 0);
        EXPECT_EQ(record->colorSurface, record == color);
        EXPECT_TRUE(record->backBuffer);
        EXPECT_EQ(record->real, nullptr);
        EXPECT_EQ(record->samples, record == color ? 1 : 0);
    }
}

// The client's device-form projection (and the view-projection built from it) follows the real device's depth
// convention and the invert flag; the projection it answers stays the matrix given.
TEST(ClientStateMirrorTest, ProjectionIsKeptInTheRealDevicesForm) {
    Matrix4x4f projection;
    const float values[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, -3, -1, 0, 0, -4, 0};
    std::memcpy(projection.GetPtr(), values, sizeof(values));
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const bool glStyle : {false, true})
        for (const bool invert : {false, true}) {
            SCOPED_TRACE(testing::Message() << glStyle << invert);
            GfxDevice* real = glStyle ? static_cast<GfxDevice*>(new GLDepthDevice)
                                      : static_cast<GfxDevice*>(new ZeroToOneDepthDevice);
            GfxDeviceClient client(real, false);
            client.SetInvertProjectionMatrix(invert);
            client.SetProjectionMatrix(projection);
            client.SetViewMatrix(identity);
            Matrix4x4f expected = projection;
            if (!glStyle) {
                if (invert)
                    for (int i : {1, 5, 9, 13})
                        expected[i] = -expected[i];
                for (int c = 0; c < 4; ++c)
                    expected[4 * c + 2] = 0.5f * (expected[4 * c + 2] + expected[4 * c + 3]);
            }
            EXPECT_EQ(std::memcmp(client.GetProjectionMatrix(), values, sizeof(values)), 0);
            EXPECT_EQ(std::memcmp(client.GetDeviceProjectionMatrix(), expected.GetPtr(), sizeof(values)), 0);
            EXPECT_EQ(std::memcmp(client.GetBuiltinParamValues().GetMatrix(kShaderMatViewProj).GetPtr(),
                                  expected.GetPtr(), sizeof(values)),
                      0);
        }
}

// The flip and the per-object scale are applied to the client's own built-in values in both modes, so that values
// prepared on this thread match the real device's; an unchanged flip changes nothing.
TEST(ClientStateMirrorTest, InvertAndInverseScaleUpdateTheClientsBuiltinValues) {
    Matrix4x4f projection;
    const float values[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, -3, -1, 0, 5, -4, 0};
    std::memcpy(projection.GetPtr(), values, sizeof(values));
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        GfxDeviceClient client(new GLDepthDevice, threaded);
        client.SetProjectionMatrix(projection);
        client.SetInvertProjectionMatrix(true);
        client.SetInvertProjectionMatrix(true);
        EXPECT_EQ(VectorOf(client, kShaderVecProjectionParams).x, -1.0f);
        const Matrix4x4f& device = client.GetBuiltinParamValues().GetMatrix(kShaderMatProj);
        EXPECT_EQ(device[5], -2.0f);
        EXPECT_EQ(device[13], -5.0f);
        client.SetInvertProjectionMatrix(false);
        EXPECT_EQ(VectorOf(client, kShaderVecProjectionParams).x, 1.0f);
        EXPECT_EQ(client.GetBuiltinParamValues().GetMatrix(kShaderMatProj)[5], 2.0f);
        client.SetInverseScale(0.25f);
        const BuiltinVector4 scale = client.GetBuiltinParamValues().GetInstanceVector();
        EXPECT_EQ(scale.x, 0.0f);
        EXPECT_EQ(scale.w, 0.25f);
    }
}

// Light values of the base follow SetLight, DisableLights and SetAmbient on the client in both modes; a light index above 7
// does nothing at all.
// Only a recording notes where its fog record lies (or that fog was disabled); the main queue never does.
TEST(ClientStateMirrorTest, OnlyARecordingNotesItsFogRecord) {
    auto* real = new RecordingGfxDevice;
    GfxDeviceClient client(real, true);
    GfxFogParams fog{};
    fog.mode = kFogLinear;
    client.EnableFog(fog);
    EXPECT_EQ(client.CurrentQueue().fogRecordPosition, -1);
    client.DisableFog();
    EXPECT_EQ(client.CurrentQueue().fogRecordPosition, -1);
    ASSERT_TRUE(client.BeginRecording());
    client.EnableFog(fog);
    EXPECT_GE(client.CurrentQueue().fogRecordPosition, 0);
    client.DisableFog();
    EXPECT_EQ(client.CurrentQueue().fogRecordPosition, -2);
    ThreadedDisplayList* list = nullptr;
    if (client.EndRecording(&list))
        list->Release();
    client.Flush();
}

TEST(ClientStateMirrorTest, LightsUpdateTheClientsLightValues) {
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        auto* real = new RecordingGfxDevice;
        GfxDeviceClient client(real, threaded);
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        client.SetViewMatrix(identity); // the built-in matrices start at zero
        client.SetLight(8, RedPointLight()); // counted below: only the two lights 0 and 2 reach the device
        EXPECT_EQ(VectorOf(client, kShaderVecLightColor0 + 7).x, 0.0f);

        client.SetLight(0, RedPointLight());
        client.SetLight(2, RedPointLight());
        const BuiltinVector4 position = VectorOf(client, kShaderVecLightPosition0 + 2);
        EXPECT_EQ(VectorOf(client, kShaderVecLightColor0 + 2).x, 1.0f);
        EXPECT_EQ(position.x, 1.0f); // identity view: the position itself, as a point
        EXPECT_EQ(position.z, 3.0f);
        EXPECT_EQ(position.w, 1.0f);

        client.DisableLights(1);
        EXPECT_EQ(VectorOf(client, kShaderVecLightColor0 + 0).x, 1.0f);
        EXPECT_EQ(VectorOf(client, kShaderVecLightColor0 + 2).x, 0.0f);
        const BuiltinVector4 cleared = VectorOf(client, kShaderVecLightPosition0 + 2);
        EXPECT_EQ(cleared.z, 1.0f);
        EXPECT_EQ(cleared.w, 0.0f);
        // The ambient colour too: program values prepared on the main thread read it from the client.
        const float ambient[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        client.SetAmbient(ambient);
        EXPECT_EQ(VectorOf(client, kShaderVecLightModelAmbient).y, 0.5f);
        EXPECT_EQ(VectorOf(client, kShaderVecLightModelAmbient).z, 0.75f);
        client.Flush();
        EXPECT_EQ(real->CountOf("SetLight"), 2);
        EXPECT_EQ(real->CountOf("DisableLights"), 1);
        EXPECT_EQ(real->CountOf("SetAmbient"), 1);
    }
}

namespace {

// A sheet stand-in: texture name n exists with generation mode n (names 1 to 5); others are missing.
int g_Texture = 0;
const void* FindTexture(int nameID, const Tincture::PropertySheet*) {
    return nameID >= 1 && nameID <= 5 ? &g_Texture : nullptr;
}
void PrepareData(const void*, int textureNameID, int, const Tincture::PropertySheet*, TexEnvData& out) {
    out.flags = kTexDim2D | (uint32_t(textureNameID) << 4);
}

// Accepts every stage set (the null device refuses them all).
class CombinerDevice : public RecordingGfxDevice {
public:
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet*, bool, bool) override {
        ++created;
        auto* handle = new TextureCombinersHandle;
        handle->count = count;
        handle->stages = stages;
        return handle;
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override {
        delete combiners;
        combiners = nullptr;
    }
    bool IsCombinerStageSupported(const TextureCombinerStage& stage) override {
        return stage.colorCombiner != kRefused;
    }
    void SetTexturesThreadable(TextureCombinersHandle& combiners, const TexEnvData* bindings,
                               const float (*colors)[4]) override {
        RecordingGfxDevice::SetTexturesThreadable(combiners, bindings, colors);
        appliedBindings.assign(bindings, bindings + combiners.count);
        appliedColors.assign(&colors[0][0], &colors[0][0] + 4 * combiners.count);
    }
    static constexpr uint32_t kRefused = 0xDEAD;
    int created = 0;
    std::vector<TexEnvData> appliedBindings;
    std::vector<float> appliedColors;
};

// Combiners made inside a recording are made by the list's one call at EndRecording, threaded or not, and the list
// is not kept; deleting them goes behind that creation.
TEST(ClientStateMirrorTest, CombinersMadeInARecordingAreMadeByItsCall) {
    const int savedUnits = GetDeviceCaps().maxTextureUnits;
    GetDeviceCaps().maxTextureUnits = 8;
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        auto* real = new CombinerDevice;
        GfxDeviceClient client(real, threaded);
        client.FinishRendering();
        TextureCombinerStage stage;
        ASSERT_TRUE(client.BeginRecording());
        TextureCombinersHandle* combiners = client.CreateTextureCombiners(1, &stage, nullptr, false, false);
        ASSERT_NE(combiners, nullptr);
        client.Flush();
        EXPECT_EQ(real->created, 0);
        ThreadedDisplayList* list = nullptr;
        EXPECT_FALSE(client.EndRecording(&list));
        client.Flush();
        EXPECT_EQ(real->created, 1);
        EXPECT_NE(static_cast<ClientTextureCombiners*>(combiners)->real, nullptr);
        client.DeleteTextureCombiners(combiners);
        client.Flush();
    }
    GetDeviceCaps().maxTextureUnits = savedUnits;
}

// Float and vector properties of the stand-in sheet: float name n is n / 2 plus g_Offset, every vector is
// (g_Offset, 1, 2, 3).
float g_Offset = 0.0f;
float FindFloat(int nameID, const Tincture::PropertySheet*) {
    return float(nameID) * 0.5f + g_Offset;
}
void FindVector(int, const Tincture::PropertySheet*, float out[4]) {
    out[0] = g_Offset;
    out[1] = 1.0f;
    out[2] = 2.0f;
    out[3] = 3.0f;
}
const void* FindVolume(int nameID, const Tincture::PropertySheet*) {
    return nameID == 30 ? &g_Texture : FindTexture(nameID, nullptr);
}
void PrepareVolume(const void*, int textureNameID, int, const Tincture::PropertySheet*, TexEnvData& out) {
    out.texture.m_ID = textureNameID * 10;
    out.flags = textureNameID == 30 ? uint32_t(kTexDim3D) : kTexDim2D | (uint32_t(textureNameID) << 4);
}

} // namespace

// SetTextureCombiners takes each unit's generation mode from its stage's texture in the sheet (modes 2 and 3 set
// the first mask, 1, 4 and 5 the second) and clears the units above the stage count.
TEST(ClientStateMirrorTest, CombinersSetTheTexGenMasksFromTheSheet) {
    Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    const Tincture::TexEnvHooks saved = hooks;
    hooks.findTextureAnyDimension = FindTexture;
    hooks.prepareData = PrepareData;
    const int savedUnits = GetDeviceCaps().maxTextureUnits;
    GetDeviceCaps().maxTextureUnits = 8;
    {
        GfxDeviceClient client(new CombinerDevice, true);
        TextureCombinerStage stages[4];
        const int modes[4] = {2, 4, 9 /* no such texture */, 3};
        for (int i = 0; i < 4; ++i)
            stages[i].textureNameID = modes[i];
        TextureCombinersHandle* four = client.CreateTextureCombiners(4, stages, nullptr, false, false);
        TextureCombinersHandle* one = client.CreateTextureCombiners(1, &stages[1], nullptr, false, false);
        ASSERT_NE(four, nullptr);
        ASSERT_NE(one, nullptr);

        client.SetTextureCombiners(four, nullptr);
        const bool expectA[4] = {true, false, false, true}, expectB[4] = {false, true, false, false};
        for (int unit = 0; unit < 4; ++unit) {
            EXPECT_EQ(client.TexGenQueryUnitA(unit), expectA[unit]) << unit;
            EXPECT_EQ(client.TexGenQueryUnitB(unit), expectB[unit]) << unit;
        }
        client.SetTextureCombiners(one, nullptr);
        EXPECT_TRUE(client.TexGenQueryUnitB(0));
        EXPECT_FALSE(client.TexGenQueryUnitA(0));
        EXPECT_FALSE(client.TexGenQueryAnyA()); // unit 3's bit went with the shorter set
        // A texture transform sets its unit's bits from its own mode, and a mode of neither kind clears them.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        client.SetTextureTransform(5, kTexDim2D, 3, true, identity);
        client.SetTextureTransform(0, kTexDim2D, 0, true, identity);
        EXPECT_TRUE(client.TexGenQueryUnitA(5));
        EXPECT_FALSE(client.TexGenQueryUnitB(5));
        EXPECT_FALSE(client.TexGenQueryUnitB(0));
        client.SetTextureTransform(5, kTexDim2D, 5, true, identity);
        EXPECT_FALSE(client.TexGenQueryUnitA(5));
        EXPECT_TRUE(client.TexGenQueryUnitB(5));
        client.DeleteTextureCombiners(four);
        client.DeleteTextureCombiners(one);
        EXPECT_EQ(four, nullptr);
    }
    GetDeviceCaps().maxTextureUnits = savedUnits;
    hooks = saved;
}

// Threaded, the client prepares each stage's binding and constant colour from the sheet at the call, and the worker
// applies exactly those: a sheet changed after the call does not reach the device. Combiners the device cannot run
// are refused on the client, with no command.
TEST(ClientStateMirrorTest, ThreadedCombinersCarryTheBindingsAndColoursOfTheCall) {
    Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    const Tincture::TexEnvHooks saved = hooks;
    DeviceCaps& caps = GetDeviceCaps();
    const DeviceCaps savedCaps = caps;
    hooks.findTextureAnyDimension = FindVolume;
    hooks.prepareData = PrepareVolume;
    hooks.findFloat = FindFloat;
    hooks.findVector = FindVector;
    caps.maxTextureUnits = 4;
    caps.supports3DTextures = false;
    g_Offset = 0.0f;
    {
        auto* real = new CombinerDevice;
        GfxDeviceClient client(real, true);
        TextureCombinerStage stages[2];
        stages[0].textureNameID = 2;
        stages[0].constantColor[0].value = 0.25f;
        stages[0].constantColor[1].nameID = 4; // a float property: 2
        stages[1].textureNameID = 9;                // missing: the preparation's own answer
        stages[1].colorNameID = 7;                  // a vector property
        TextureCombinersHandle* combiners = client.CreateTextureCombiners(2, stages, nullptr, true, false);
        ASSERT_NE(combiners, nullptr);
        client.SetTextureCombiners(combiners, nullptr);
        g_Offset = 100.0f;
        client.Flush();
        EXPECT_EQ(real->CountOf("SetTextureCombiners"), 0);
        ASSERT_EQ(real->appliedBindings.size(), 2u);
        EXPECT_EQ(real->appliedBindings[0].texture.m_ID, 20);
        EXPECT_EQ(real->appliedBindings[0].GetTexGen(), 2);
        EXPECT_EQ(real->appliedBindings[1].texture.m_ID, 90);
        const std::vector<float> expected = {0.25f, 2.0f, 0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f};
        EXPECT_EQ(real->appliedColors, expected);
        EXPECT_TRUE(client.TexGenQueryUnitA(0));

        TextureCombinerStage refused[1];
        refused[0].colorCombiner = CombinerDevice::kRefused;
        TextureCombinerStage volume[1];
        volume[0].textureNameID = 30;
        TextureCombinerStage five[5];
        client.Flush();
        const int before = real->created;
        {
            // Forwarding, the client refuses the same sets before the real device is asked.
            auto* direct = new CombinerDevice;
            GfxDeviceClient forwarding(direct, false);
            EXPECT_EQ(forwarding.CreateTextureCombiners(1, refused, nullptr, false, false), nullptr);
            EXPECT_EQ(forwarding.CreateTextureCombiners(1, volume, nullptr, false, false), nullptr);
            EXPECT_EQ(forwarding.CreateTextureCombiners(5, five, nullptr, false, false), nullptr);
            EXPECT_EQ(direct->created, 0);
        }
        EXPECT_EQ(client.CreateTextureCombiners(1, refused, nullptr, false, false), nullptr);
        EXPECT_EQ(client.CreateTextureCombiners(1, volume, nullptr, false, false), nullptr);
        EXPECT_EQ(client.CreateTextureCombiners(5, five, nullptr, false, false), nullptr);
        caps.supports3DTextures = true;
        TextureCombinersHandle* volumeCombiners = client.CreateTextureCombiners(1, volume, nullptr, false, false);
        EXPECT_NE(volumeCombiners, nullptr);
        client.Flush();
        EXPECT_EQ(real->created, before + 1);
        // No combiners: a command with no object and no stages, which binds nothing; the worker goes on after it.
        const int applied = real->CountOf("SetTexturesThreadable");
        const int colored = real->CountOf("SetColor");
        const float white[4] = {1, 1, 1, 1};
        client.SetTextureCombiners(nullptr, nullptr);
        client.SetColor(white);
        client.Flush();
        EXPECT_EQ(real->CountOf("SetTexturesThreadable"), applied);
        EXPECT_EQ(real->CountOf("SetColor"), colored + 1);
        client.DeleteTextureCombiners(volumeCombiners);
        client.DeleteTextureCombiners(combiners);
    }
    caps = savedCaps;
    hooks = saved;
    g_Offset = 0.0f;
}

namespace {
// The stand-in sheets of a recorded stage: texture 2 is the material's own, 3 the global sheet's, 6 a built-in,
// anything else is found nowhere; float 4 is the global sheet's (g_GlobalFloat), vector 7 the material's own, and
// matrix property 8 the global sheet's.
float g_GlobalFloat = 2.0f;
const float g_OwnVector[4] = {4, 5, 6, 7};
const void* FindRecordedTexture(int nameID, int, const Tincture::PropertySheet*, int* source) {
    using Hooks = Tincture::DisplayListValueHooks;
    *source = nameID == 2 ? Hooks::kFromSheet : nameID == 3 ? Hooks::kFromGlobal : nameID == 6 ? Hooks::kFromBuiltin
                                                                                              : Hooks::kNotFound;
    return &g_Texture;
}
int RecordedMatrixSource(const void*, int matrixNameID, const Tincture::PropertySheet*) {
    return matrixNameID == 8 ? Tincture::DisplayListValueHooks::kFromGlobal : -1;
}
void PrepareRecorded(const void*, int nameID, int, const Tincture::PropertySheet*, TexEnvData& out) {
    out.texture.m_ID = nameID * 10 + int(g_Offset);
}
void PrepareRecordedAtCall(const void*, int nameID, int, TexEnvData& out) {
    out.texture.m_ID = nameID * 10 + int(g_Offset);
}
const float* FindRecordedFloat(const Tincture::FastPropertyName* name, const Tincture::PropertySheet*,
                               int32_t* nameID, int* source) {
    *nameID = name->index;
    *source = Tincture::DisplayListValueHooks::kFromGlobal;
    return &g_GlobalFloat;
}
const float* FindRecordedVector(const Tincture::FastPropertyName* name, const Tincture::PropertySheet*,
                                int32_t* nameID, int* source) {
    *nameID = name->index;
    *source = Tincture::DisplayListValueHooks::kFromSheet;
    return g_OwnVector;
}
} // namespace

// Threaded, a recorded SetTextureCombiners notes what a later call must prepare again: a stage texture from the
// global sheet or the built-ins (or whose matrix property is the global sheet's), and a colour component from the
// global sheet. The material's own texture and colour and a literal component stay as recorded. A stage whose
// texture is found nowhere makes the recording not reusable.
TEST(ClientStateMirrorTest, RecordedCombinersPatchOnlyWhatIsNotTheMaterialsOwn) {
    Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    const Tincture::TexEnvHooks saved = hooks;
    Tincture::DisplayListValueHooks& listHooks = Tincture::GetDisplayListValueHooks();
    const Tincture::DisplayListValueHooks savedListHooks = listHooks;
    hooks.findTextureAnyDimension = FindTexture;
    hooks.findTexture = FindRecordedTexture;
    hooks.matrixSource = RecordedMatrixSource;
    hooks.prepareData = PrepareRecorded;
    hooks.findFloat = FindFloat;
    hooks.findVector = FindVector;
    listHooks.findFloat = FindRecordedFloat;
    listHooks.findVector = FindRecordedVector;
    listHooks.prepareTexture = PrepareRecordedAtCall;
    const int savedUnits = GetDeviceCaps().maxTextureUnits;
    GetDeviceCaps().maxTextureUnits = 4;
    g_Offset = 0.0f;
    g_GlobalFloat = 2.0f;
    {
        auto* real = new CombinerDevice;
        GfxDeviceClient client(real, true);
        TextureCombinerStage stages[4];
        stages[0].textureNameID = 2; // the material's own
        stages[0].constantColor[0].value = 0.25f;
        stages[0].constantColor[1].nameID = 4; // the global sheet's float
        stages[1].textureNameID = 3; // the global sheet's
        stages[1].colorNameID = 7;   // the material's own vector
        stages[2].textureNameID = 2; // the material's own, with the global sheet's matrix
        stages[2].matrixNameID = 8;
        stages[3].textureNameID = 6; // a built-in
        TextureCombinersHandle* combiners = client.CreateTextureCombiners(4, stages, nullptr, false, false);
        ASSERT_NE(combiners, nullptr);
        ASSERT_TRUE(client.BeginRecording());
        client.SetTextureCombiners(combiners, nullptr);
        ThreadedDisplayList* list = nullptr;
        ASSERT_TRUE(client.EndRecording(&list));
        ASSERT_NE(list, nullptr);
        const PatchableData& commands = list->Commands();
        EXPECT_EQ(commands.floatPatches.size(), 1u);
        EXPECT_TRUE(commands.vectorPatches.empty());
        ASSERT_EQ(commands.texturePatches.size(), 3u);
        EXPECT_EQ(commands.texturePatches[0].nameID, 3);
        EXPECT_EQ(commands.texturePatches[0].parts, 1u);
        EXPECT_EQ(commands.texturePatches[1].matrixNameID, 8);
        EXPECT_EQ(commands.texturePatches[1].parts, 2u);
        EXPECT_EQ(commands.texturePatches[2].nameID, 6);
        client.Flush();
        ASSERT_EQ(real->appliedBindings.size(), 4u);
        EXPECT_EQ(real->appliedBindings[1].texture.m_ID, 30);

        g_Offset = 5.0f;
        g_GlobalFloat = 9.0f;
        real->appliedBindings.clear();
        list->Call(client);
        client.Flush();
        ASSERT_EQ(real->appliedBindings.size(), 4u);
        EXPECT_EQ(real->appliedBindings[0].texture.m_ID, 20); // the material's own, as recorded
        EXPECT_EQ(real->appliedBindings[1].texture.m_ID, 35); // the global sheet's, now
        EXPECT_EQ(real->appliedBindings[3].texture.m_ID, 65); // the built-in, now
        const std::vector<float> colors = {0.25f, 9.0f, 0, 0, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(real->appliedColors, colors);
        list->Release();

        TextureCombinerStage missing[1];
        missing[0].textureNameID = 11;
        TextureCombinersHandle* missingCombiners = client.CreateTextureCombiners(1, missing, nullptr, false, false);
        ASSERT_NE(missingCombiners, nullptr);
        ASSERT_TRUE(client.BeginRecording());
        client.SetTextureCombiners(missingCombiners, nullptr);
        ThreadedDisplayList* notReusable = nullptr;
        EXPECT_FALSE(client.EndRecording(&notReusable));
        EXPECT_EQ(notReusable, nullptr);
        client.DeleteTextureCombiners(missingCombiners);
        client.DeleteTextureCombiners(combiners);
    }
    GetDeviceCaps().maxTextureUnits = savedUnits;
    hooks = saved;
    listHooks = savedListHooks;
    g_Offset = 0.0f;
}

namespace {
// A stage preparation that makes a texture on demand the first time, through the client, as a default texture is.
GfxDeviceClient* g_UploadingClient = nullptr;
void PrepareUploading(const void*, int nameID, int, const Tincture::PropertySheet*, TexEnvData& out) {
    if (GfxDeviceClient* client = std::exchange(g_UploadingClient, nullptr)) {
        const uint8_t texel[4] = {255, 255, 255, 255};
        client->UploadTexture2D(TextureID(77), kTexDim2D, texel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    }
    out.texture.m_ID = nameID * 10;
}
} // namespace

// A stage whose preparation writes a command of its own (a texture made on demand) still gives the worker a whole
// SetTextureCombiners: the stage is prepared before the command is written, in a recording as over the ring.
TEST(ClientStateMirrorTest, ACombinerStageThatMakesATextureLeavesTheCommandWhole) {
    Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    const Tincture::TexEnvHooks saved = hooks;
    hooks.findTextureAnyDimension = FindTexture;
    hooks.findTexture = FindRecordedTexture;
    hooks.prepareData = PrepareUploading;
    Tincture::DisplayListValueHooks& listHooks = Tincture::GetDisplayListValueHooks();
    const Tincture::DisplayListValueHooks savedListHooks = listHooks;
    listHooks.prepareTexture = PrepareRecordedAtCall;
    g_Offset = 0.0f;
    const int savedUnits = GetDeviceCaps().maxTextureUnits;
    GetDeviceCaps().maxTextureUnits = 4;
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording);
        auto* real = new CombinerDevice;
        GfxDeviceClient client(real, true);
        TextureCombinerStage stages[2];
        stages[0].textureNameID = 3;
        stages[1].textureNameID = 2;
        TextureCombinersHandle* combiners = client.CreateTextureCombiners(2, stages, nullptr, false, false);
        ASSERT_NE(combiners, nullptr);
        client.Flush();
        if (recording) {
            ASSERT_TRUE(client.BeginRecording());
        }
        g_UploadingClient = &client;
        client.SetTextureCombiners(combiners, nullptr);
        if (recording) {
            ThreadedDisplayList* list = nullptr;
            EXPECT_FALSE(client.EndRecording(&list)); // the upload must not run twice
        }
        client.Flush();
        EXPECT_EQ(real->CountOf("UploadTexture2D"), 1);
        ASSERT_EQ(real->appliedBindings.size(), 2u);
        EXPECT_EQ(real->appliedBindings[0].texture.m_ID, 30);
        EXPECT_EQ(real->appliedBindings[1].texture.m_ID, 20);
        client.DeleteTextureCombiners(combiners);
    }
    GetDeviceCaps().maxTextureUnits = savedUnits;
    hooks = saved;
    listHooks = savedListHooks;
}

namespace {

// Keeps the program values the real device is given.
class ProgramValuesDevice : public RecordingGfxDevice {
public:
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override {
        RecordingGfxDevice::SetShadersThreadable(channels, programs, params, values);
        handedChannels = channels != nullptr ? channels->sourceMask : 0u;
        appliedParams = params[kShaderFragment];
        const int size = params[kShaderFragment] != nullptr ? params[kShaderFragment]->GetValuesSize() : 0;
        if (values[kShaderFragment] != nullptr)
            applied.assign(values[kShaderFragment], values[kShaderFragment] + size);
    }
    std::vector<uint8_t> applied;
    const GpuProgramParameters* appliedParams = nullptr;
    uint32_t handedChannels = 0; // the channel mask of the inputs handed with the last programs (0: none)
};

// The global values by name: name n gives n + g_Global in its first float and n in its last.
float g_Global = 0.0f;
bool LookupGlobal(int nameID, int, float out[16]) {
    out[0] = float(nameID) + g_Global;
    out[15] = float(nameID);
    return true;
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
    float value = 0.0f;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// The property IDs of the names the program-value tests give their parameters (ascending in the order they are
// added, so the prepared units keep that order).
int32_t TestNameID(const char* name) {
    static const std::pair<const char*, int32_t> kNames[] = {
        {"_Own", 2}, {"_Global", 3}, {"_GlobalMatrix", 4}, {"_GlobalFloat", 5}};
    for (const auto& [known, id] : kNames)
        if (std::strcmp(known, name) == 0)
            return id;
    return -1;
}

// What the recording's lookups find in the sheet: per property ID its floats and whether it came from the global
// sheet, a built-in or nowhere (a later call must look it up again); handles likewise.
struct SheetValue {
    std::vector<float> floats;
    bool refresh = false;
};
std::vector<std::pair<int, SheetValue>> g_SheetValues;
std::vector<std::pair<int, std::pair<uint32_t, bool>>> g_SheetHandles;
int FindSheetValue(void*, int nameID, int wanted, float* out, bool& refresh) {
    for (const auto& [id, value] : g_SheetValues)
        if (id == nameID) {
            refresh = value.refresh;
            const int found = std::min(wanted, int(value.floats.size()));
            std::copy(value.floats.begin(), value.floats.begin() + found, out);
            return found;
        }
    refresh = true;
    return 0;
}
uint32_t FindSheetHandle(void*, int nameID, bool& refresh) {
    for (const auto& [id, handle] : g_SheetHandles)
        if (id == nameID) {
            refresh = handle.second;
            return handle.first;
        }
    refresh = true;
    return 0;
}

// A shader sub-program as the client reaches it through the sub-program access: its program and its one record.
struct TestSubProgram {
    GpuProgram* program;
    GpuProgramParameters* params;
};

// Records a pass whose fragment sub-program has the record `params`, its values found by the recording lookups
// above (the client prepares them and notes the places a call looks up again); the finished list (null when the
// recording failed).
ThreadedDisplayList* RecordFragmentValues(GfxDeviceClient& client, GpuProgramParameters& params) {
    struct TestProgram : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    static TestProgram program; // the worker may still name it after the recording
    SubProgramAccess& access = GetSubProgramAccess();
    const SubProgramAccess saved = access;
    access.program = [](SubProgram* sub) { return reinterpret_cast<TestSubProgram*>(sub)->program; };
    access.parametersToDraw = [](SubProgram* sub, int) { return reinterpret_cast<TestSubProgram*>(sub)->params; };
    access.lookupRecordedValue = &FindSheetValue;
    access.lookupRecordedHandle = &FindSheetHandle;
    TestSubProgram fragment{&program, &params};
    SubProgram* subPrograms[kShaderTypeCount] = {};
    subPrograms[kShaderFragment] = reinterpret_cast<SubProgram*>(&fragment);
    ThreadedDisplayList* list = nullptr;
    if (client.BeginRecording()) {
        client.SetShadersMainThread(subPrograms, nullptr);
        if (!client.EndRecording(&list))
            list = nullptr;
    }
    access = saved;
    return list;
}

} // namespace

// Program values noted as global (a vector and a matrix) are looked up again by name at every call of the list,
// over the worker's ring; the material's own value keeps what was recorded. A matrix no longer found is the identity.
TEST(ClientStateMirrorTest, RecordedProgramValuesAreLookedUpAgainAtEveryCall) {
    Tincture::DisplayListValueHooks& hooks = Tincture::GetDisplayListValueHooks();
    const Tincture::DisplayListValueHooks saved = hooks;
    hooks.lookupValue = LookupGlobal;
    g_Global = 0.0f;
    Tincture::SetPropertyNameInitFunction(&TestNameID);
    {
        auto* real = new ProgramValuesDevice;
        GfxDeviceClient client(real, true);
        GpuProgramParameters params;
        params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_Own", -1);    // offset 0, 16 bytes
        params.AddVectorParam(1, GpuProgramParameters::kFloat, 4, "_Global", -1); // offset 16
        params.AddMatrixParam(2, GpuProgramParameters::kFloat, "_GlobalMatrix", 4, 4, -1); // count at 32, floats at 36
        ASSERT_EQ(params.GetValuesSize(), 100);
        const int globalVector = 3, globalMatrix = 4;
        // The material's own vector, and a vector and a matrix the global sheet gives.
        g_SheetValues = {{2, {{9.0f, 0.0f, 0.0f, 0.0f}, false}},
                         {globalVector, {{0.0f, 0.0f, 0.0f, 0.0f}, true}},
                         {globalMatrix, {std::vector<float>(16, 0.0f), true}}};
        ThreadedDisplayList* list = RecordFragmentValues(client, params);
        ASSERT_NE(list, nullptr);
        client.Flush();
        EXPECT_EQ(FloatAt(real->applied, 16), float(globalVector)); // the first call already looks the values up

        g_Global = 5.0f;
        list->Call(client);
        client.Flush();
        ASSERT_EQ(real->applied.size(), 100u);
        EXPECT_EQ(FloatAt(real->applied, 0), 9.0f);                          // the sheet's own value, as recorded
        EXPECT_EQ(FloatAt(real->applied, 16), float(globalVector) + 5.0f);   // the vector afresh
        EXPECT_EQ(FloatAt(real->applied, 36), float(globalMatrix) + 5.0f);   // the matrix's first float
        EXPECT_EQ(FloatAt(real->applied, 36 + 60), float(globalMatrix));     // and its last
        int32_t count = 0;
        std::memcpy(&count, real->applied.data() + 32, 4);
        EXPECT_EQ(count, 16);                                                // the count word, as recorded

        // Names the global sheet no longer holds: the vector reads zeros, the matrix the identity.
        hooks.lookupValue = [](int, int, float*) { return false; };
        list->Call(client);
        client.Flush();
        ASSERT_EQ(real->applied.size(), 100u);
        EXPECT_EQ(FloatAt(real->applied, 16), 0.0f);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(FloatAt(real->applied, 36 + 4 * size_t(i)), i % 5 == 0 ? 1.0f : 0.0f) << i;
        list->Release();
    }
    Tincture::SetPropertyNameInitFunction(nullptr);
    g_SheetValues.clear();
    hooks = saved;
    g_Global = 0.0f;
}

// A handle the global sheet gave at recording is looked up again at every call, after the values, over the ring
// and at once; one the global sheet no longer has reads 0. A float value is looked up as a float (4 bytes), a
// vector as a vector.
uint32_t g_GlobalHandle = 0;
TEST(ClientStateMirrorTest, RecordedProgramHandlesAreLookedUpAgainAtEveryCall) {
    Tincture::DisplayListValueHooks& hooks = Tincture::GetDisplayListValueHooks();
    const Tincture::DisplayListValueHooks saved = hooks;
    hooks.lookupValue = LookupGlobal;
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        hooks.lookupHandle = [](int nameID) { return uint32_t(nameID) * 100u + g_GlobalHandle; };
        // The first float tells the name and how many floats were asked for; the rest are ones.
        hooks.lookupValue = [](int nameID, int floats, float out[16]) {
            std::fill(out, out + 16, 1.0f);
            out[0] = float(nameID * 10 + floats) + g_Global;
            return true;
        };
        g_Global = 0.0f;
        g_GlobalHandle = 1;
        auto* real = new ProgramValuesDevice;
        GfxDeviceClient client(real, threaded);
        Tincture::SetPropertyNameInitFunction(&TestNameID);
        GpuProgramParameters params;
        params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_Global", -1);      // offset 0
        params.AddVectorParam(1, GpuProgramParameters::kFloat, 1, "_GlobalFloat", -1); // offset 16
        params.AddHandleParam(0, 7);                                                   // offset 32
        Tincture::SetPropertyNameInitFunction(nullptr);
        ASSERT_EQ(params.GetValuesSize(), 36);
        // All three from the global sheet at recording.
        g_SheetValues = {{3, {{0.0f, 0.0f, 0.0f, 0.0f}, true}}, {5, {{0.0f}, true}}};
        g_SheetHandles = {{7, {701u, true}}};
        ThreadedDisplayList* list = RecordFragmentValues(client, params);
        ASSERT_NE(list, nullptr);
        client.Flush();

        g_Global = 5.0f;
        g_GlobalHandle = 9;
        list->Call(client);
        client.Flush();
        ASSERT_EQ(real->applied.size(), 36u);
        EXPECT_EQ(FloatAt(real->applied, 0), 39.0f);  // the vector, afresh
        EXPECT_EQ(FloatAt(real->applied, 16), 56.0f); // the float, looked up as one
        EXPECT_EQ(FloatAt(real->applied, 20), 0.0f);  // its zero words stay
        uint32_t handle = 0;
        std::memcpy(&handle, real->applied.data() + 32, 4);
        EXPECT_EQ(handle, 709u);

        hooks.lookupHandle = nullptr; // nothing holds it now
        list->Call(client);
        client.Flush();
        std::memcpy(&handle, real->applied.data() + 32, 4);
        EXPECT_EQ(handle, 0u);
        list->Release();
    }
    g_SheetValues.clear();
    g_SheetHandles.clear();
    hooks = saved;
    g_Global = 0.0f;
}

// A program texture binding noted at recording is prepared again at every call: only the parts it was noted for
// (the texture, the matrix), the identity bit of its flags staying as recorded; over the ring and at once.
int g_TextureNow = 0;
uint32_t g_TextureParts = 0; // where the binding found at recording came from: 1 the global sheet, 2 its matrix too
TEST(ClientStateMirrorTest, RecordedProgramTexturesArePreparedAgainAtEveryCall) {
    Tincture::DisplayListValueHooks& hooks = Tincture::GetDisplayListValueHooks();
    const Tincture::DisplayListValueHooks saved = hooks;
    Tincture::TexEnvHooks& texHooks = Tincture::GetTexEnvHooks();
    const Tincture::TexEnvHooks savedTexHooks = texHooks;
    using Sources = Tincture::DisplayListValueHooks;
    static const int binding = 0; // any address: the hook only tells whether one was kept
    texHooks.findTexture = [](int, int, const Tincture::PropertySheet*, int* source) -> const void* {
        *source = (g_TextureParts & 1u) != 0 ? Sources::kFromGlobal : Sources::kFromSheet;
        return &binding;
    };
    texHooks.matrixSource = [](const void*, int, const Tincture::PropertySheet*) {
        return (g_TextureParts & 2u) != 0 ? Sources::kFromGlobal : -1;
    };
    // The binding at recording: texture 5 of property 31, its identity bit set.
    texHooks.prepareData = [](const void*, int, int, const Tincture::PropertySheet*, TexEnvData& out) {
        out = TexEnvData();
        out.texture = TextureID(5);
        out.propertyID = 31;
    };
    hooks.prepareTexture = [](const void* texEnv, int nameID, int matrixNameID, TexEnvData& out) {
        out.texture = TextureID(g_TextureNow + (texEnv != nullptr ? 1000 : 0) + (matrixNameID == -1 ? 0 : 100));
        out.propertyID = nameID;
        out.flags = uint16_t(kTexDim2D); // identity bit clear
        out.matrix[12] = float(g_TextureNow);
    };
    struct Case {
        uint32_t parts;
        int texture, translation;
    } cases[] = {
        {1u, 1009, 0}, // the texture
        {2u, 5, 9},    // the matrix
        {3u, 1009, 9}, // both
    };
    for (const bool threaded : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << threaded << " " << c.parts);
            g_TextureNow = 1;
            auto* real = new ProgramValuesDevice;
            GfxDeviceClient client(real, threaded);
            GpuProgramParameters params;
            params.AddTextureParam(0, 0, 31, kTexDim2D);
            ASSERT_EQ(params.GetValuesSize(), 80);
            g_TextureParts = c.parts;
            ThreadedDisplayList* list = RecordFragmentValues(client, params);
            ASSERT_NE(list, nullptr);
            client.Flush();

            g_TextureNow = 9;
            list->Call(client);
            client.Flush();
            ASSERT_EQ(real->applied.size(), 80u);
            TexEnvData applied;
            std::memcpy(&applied, real->applied.data(), 80);
            EXPECT_EQ(applied.texture.m_ID, c.texture);
            EXPECT_EQ(applied.matrix[12], float(c.translation));
            EXPECT_TRUE(applied.IsIdentity()); // as recorded
            list->Release();
        }
    hooks = saved;
    texHooks = savedTexHooks;
    g_TextureNow = 0;
}

// Forwarded, the vertex program's inputs reach the real device with the programs; the threaded command carries
// none.
TEST(ClientStateMirrorTest, ProgramInputsGoWithForwardedPrograms) {
    VertexChannelBindings inputs;
    inputs.Bind(kShaderChannelVertex, 1);
    inputs.Bind(kShaderChannelTexCoord0, 5);
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        auto* real = new ProgramValuesDevice;
        GfxDeviceClient client(real, threaded);
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        client.SetShadersThreadable(&inputs, programs, params, values);
        client.Flush();
        EXPECT_EQ(real->handedChannels, threaded ? 0u : inputs.sourceMask);
    }
}

namespace {
// A GLSL program: vertex and fragment program at once.
struct MainThreadGlslProgram : GpuProgram {
    MainThreadGlslProgram() { m_ImplType = kImplGLSL; }
    void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
};
// A sub-program with its own record and one fog variant's (for every mode above 0); notes the mode it was asked for.
struct FogSubProgram {
    GpuProgram* program;
    GpuProgramParameters* own;
    GpuProgramParameters* fogged;
    int asked = -1;
};
// The program values by name: the first float is the property ID.
int NamedValue(void*, int nameID, int wanted, float* out) {
    out[0] = float(nameID);
    return wanted;
}
class RendererValuesDevice : public ProgramValuesDevice {
public:
    explicit RendererValuesDevice(int renderer) { m_Renderer = renderer; }
};
} // namespace

// The client binds a pass's sub-programs itself: each program with the record of the fog mode set last (none below
// 0) and the values prepared from the sheet; a GLSL program makes vertex and fragment active. Forwarded, only the
// renderers whose programs have fog variants (kinds 0, 8, 10 and 11) draw one. Serialized, the stream holds the
// 72-byte table and the blocks exactly as the programs set with those values would.
TEST(ClientStateMirrorTest, SetShadersMainThreadPreparesTheFogVariantsValues) {
    SubProgramAccess& access = GetSubProgramAccess();
    const SubProgramAccess saved = access;
    access.program = [](SubProgram* sub) { return reinterpret_cast<FogSubProgram*>(sub)->program; };
    access.parametersToDraw = [](SubProgram* sub, int fogMode) {
        auto* fog = reinterpret_cast<FogSubProgram*>(sub);
        fog->asked = fogMode;
        return fogMode > 0 ? fog->fogged : fog->own;
    };
    access.lookupValue = &NamedValue;
    Tincture::SetPropertyNameInitFunction(&TestNameID);
    GpuProgramParameters own, fogged;
    own.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_Own", -1);
    fogged.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_Global", -1);
    Tincture::SetPropertyNameInitFunction(nullptr);
    static MainThreadGlslProgram program;
    struct Case {
        bool threaded;
        int renderer, fog;
        bool variant;
    } cases[] = {
        {false, kGfxRendererOpenGLES20, 2, true}, {false, kGfxRendererOpenGLES30, 3, true},
        {false, kGfxRendererNull, 2, false},      {false, kGfxRendererMetal, 1, false},
        {true, kGfxRendererNull, 2, true},        {true, kGfxRendererOpenGLES20, 0, false},
        {true, kGfxRendererOpenGLES20, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threaded << " " << c.renderer << " " << c.fog);
        auto* real = new RendererValuesDevice(c.renderer);
        GfxDeviceClient client(real, c.threaded);
        GfxFogParams fog;
        fog.mode = c.fog;
        client.EnableFog(fog);
        FogSubProgram fragment{&program, &own, &fogged};
        SubProgram* subPrograms[kShaderTypeCount] = {};
        subPrograms[kShaderFragment] = reinterpret_cast<SubProgram*>(&fragment);
        client.SetShadersMainThread(subPrograms, nullptr);
        EXPECT_TRUE(client.IsShaderActive(kShaderVertex));
        EXPECT_TRUE(client.IsShaderActive(kShaderFragment));
        EXPECT_FALSE(client.IsShaderActive(ShaderType(0)));
        client.Flush();
        EXPECT_EQ(fragment.asked, c.variant ? c.fog : 0);
        EXPECT_EQ(real->appliedParams, c.variant ? &fogged : &own);
        EXPECT_EQ(FloatAt(real->applied, 0), c.variant ? 3.0f : 2.0f);
    }

    // Recorded, the same bytes as the threadable form with the values prepared by the caller.
    auto* real = new ProgramValuesDevice;
    GfxDeviceClient client(real, false);
    access.lookupRecordedValue = [](void* context, int nameID, int wanted, float* out, bool& refresh) {
        refresh = false;
        return NamedValue(context, nameID, wanted, out);
    };
    FogSubProgram fragment{&program, &own, &fogged};
    SubProgram* subPrograms[kShaderTypeCount] = {};
    subPrograms[kShaderFragment] = reinterpret_cast<SubProgram*>(&fragment);
    std::vector<uint8_t> lists[2];
    for (int form = 0; form < 2; ++form) {
        ASSERT_TRUE(client.BeginRecording());
        if (form == 0) {
            client.SetShadersMainThread(subPrograms, nullptr);
        } else {
            std::vector<uint8_t> prepared;
            own.PrepareValues(prepared, &NamedValue, nullptr);
            GpuProgram* programs[kShaderTypeCount] = {};
            const GpuProgramParameters* params[kShaderTypeCount] = {};
            const uint8_t* values[kShaderTypeCount] = {};
            programs[kShaderFragment] = &program;
            params[kShaderFragment] = &own;
            values[kShaderFragment] = prepared.data();
            client.SetShadersThreadable(nullptr, programs, params, values);
        }
        ThreadedDisplayList* list = nullptr;
        ASSERT_TRUE(client.EndRecording(&list));
        lists[form] = list->Commands().bytes;
        list->Release();
    }
    EXPECT_FALSE(lists[0].empty());
    EXPECT_EQ(lists[0], lists[1]);
    access = saved;
}
