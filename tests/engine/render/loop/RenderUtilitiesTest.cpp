// Lightmap keywords and bindings, pass options against the quality level, portal gates, and the shader warm-up
// counting shaders and passes once.
#include <gtest/gtest.h>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/lighting/ForwardLights.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/log/LogCallbacks.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class RenderUtilitiesTest : public ShaderRuntimeTest {
protected:
    void TearDown() override {
        SetRenderQuality(RenderQualityValues());
        g_ShaderKeywords.Clear();
        ShaderRuntimeTest::TearDown();
    }
    static bool On(const char* name) { return g_ShaderKeywords.IsEnabled(ShaderKeyword::Create(name)); }
};

TEST_F(RenderUtilitiesTest, LightmapKeywordsFollowTheIndexAndTheMode) {
    const float st[4] = {0.5f, 0.25f, 0.1f, 0.2f};
    LightmapSet none;
    EXPECT_FALSE(SetupLightmaps(none, 255, st, true));
    EXPECT_TRUE(On("LIGHTMAP_OFF"));
    EXPECT_TRUE(On("DIRLIGHTMAP_OFF"));
    EXPECT_FALSE(On("LIGHTMAP_ON"));

    const LightmapEntry entries[2] = {{0, 0, 0}, {42, 0, 0}};
    LightmapSet directional{entries, 2, 2};
    EXPECT_FALSE(SetupLightmaps(directional, 0, st, true)) << "an entry without a main texture is no lightmap";
    EXPECT_TRUE(SetupLightmaps(directional, 1, st, true));
    int lightmapSlot = -1;
    for (int i = 0; i < kBuiltinTextureCount; ++i)
        if (std::string(GetBuiltinTextureName(i)) == "tavro_Lightmap")
            lightmapSlot = i;
    ASSERT_GE(lightmapSlot, 0);
    EXPECT_EQ(GetGfxDevice().GetBuiltinParamValues().GetTexture(lightmapSlot).texture, TextureID(42))
        << "the entry's device texture ID is bound as it is";
    EXPECT_TRUE(On("LIGHTMAP_ON"));
    EXPECT_TRUE(On("DIRLIGHTMAP_ON"));
    EXPECT_FALSE(On("DIRLIGHTMAP_OFF"));
    const BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    EXPECT_EQ(values.GetVector(FindBuiltinVectorParam("tavro_LightmapST")).z, 0.1f);
    const Matrix4x4f& m = values.GetMatrix(FindBuiltinMatrixParam("tavro_LightmapMatrix"));
    EXPECT_EQ(m.m_Data[0], 0.5f);
    EXPECT_EQ(m.m_Data[13], 0.2f);

    LightmapSet dual{entries, 2, 1};
    EXPECT_TRUE(SetupLightmaps(dual, 1, st, false));
    EXPECT_TRUE(On("DIRLIGHTMAP_OFF"));

    // A lightmap without its second and third textures binds the built-in default texture in their slots.
    InitializeBuiltinTextures();
    const TextureID fallback = GetDefaultTextureIDForDimension(kTexDim2D);
    ASSERT_NE(fallback, TextureID());
    EXPECT_TRUE(SetupLightmaps(dual, 1, st, false));
    for (const char* slot : {"tavro_LightmapInd", "tavro_LightmapThird"}) {
        int index = -1;
        for (int i = 0; i < kBuiltinTextureCount; ++i)
            if (std::string(GetBuiltinTextureName(i)) == slot)
                index = i;
        ASSERT_GE(index, 0) << slot;
        EXPECT_EQ(values.GetTexture(index).texture, fallback) << slot;
    }
    CleanupBuiltinTextures();
}

TEST_F(RenderUtilitiesTest, ObjectScaleAndLODFadeSetTheScaleVectorAndTheFadeKeyword) {
    // The keyword is off only for a fade of exactly 0.999 (compared as single-precision floats).
    const struct {
        float fade;
        bool keyword;
    } cases[] = {{0.999f, false}, {0.9989f, true}, {0.5f, true}, {0.0f, true}, {1.0f, true}};
    GfxDevice& device = GetGfxDevice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fade);
        SetObjectScaleAndLODFade(device, c.fade, 0.25f);
        const BuiltinVector4& v = device.GetBuiltinParamValues().GetInstanceVector();
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(v.z, c.fade);
        EXPECT_EQ(v.w, 0.25f);
        EXPECT_EQ(On("ENABLE_LOD_FADE"), c.keyword);
    }
    EXPECT_EQ(LODFadeKeyword(), ShaderKeyword::Create("ENABLE_LOD_FADE"));
    // Registered at start-up: a new registry takes it right after the built-ins, whatever is created first.
    ShaderKeyword::Cleanup();
    const int first = ShaderKeyword::Create("SOME_OTHER_KEYWORD");
    EXPECT_EQ(ShaderKeyword::Create("ENABLE_LOD_FADE"), LODFadeKeyword());
    EXPECT_EQ(LODFadeKeyword(), int(ShaderKeyword::kBuiltinKeywordCount));
    EXPECT_GT(first, LODFadeKeyword());
}

TEST_F(RenderUtilitiesTest, SoftVegetationPassesRunOnlyWithTheSwitchOn) {
    OwnedObject<Material> material(Material::CreateMaterialFromShaderText(
        "Shader \"Veg\" { SubShader { Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } } Pass { } } }", 0));
    EXPECT_FALSE(CheckShaderPassRequireOptions(0, *material));
    EXPECT_TRUE(CheckShaderPassRequireOptions(1, *material));
    RenderQualityValues quality;
    quality.softVegetation = true;
    SetRenderQuality(quality);
    EXPECT_TRUE(CheckShaderPassRequireOptions(0, *material));
}

TEST_F(RenderUtilitiesTest, PortalGates) {
    EXPECT_TRUE(IsOcclusionPortalOpen(nullptr, false));
    GameObject* gameObject = CreateGameObject("Portal", {"Transform"});
    EXPECT_FALSE(IsOcclusionPortalOpen(gameObject, false));
    EXPECT_TRUE(IsOcclusionPortalOpen(gameObject, true));
    gameObject->SetActive(false);
    EXPECT_TRUE(IsOcclusionPortalOpen(gameObject, false)) << "an inactive portal counts as open";
    DestroyObjectImmediate(gameObject);
}

// A dynamic buffer with memory behind it that counts its draws.
class CountingVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t, int vertexCount, int, int, void*& outVertices, void*& outIndices) override {
        m_ChunkStride = 60;
        storage.assign(size_t(vertexCount) * 60, 0xff);
        outVertices = storage.data();
        outIndices = nullptr;
        return true;
    }
    void ReleaseChunk(int, int) override {}
    void DrawChunk(const VertexChannelBindings&) override { ++draws; }
    std::vector<uint8_t> storage;
    int draws = 0;
};
class WarmupDevice : public ShaderTestDevice {
public:
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    CountingVBO vbo;
};

std::string g_WarmupConsole;
int CaptureConsole(int, const char* format, va_list args) {
    char text[256];
    std::vsnprintf(text, sizeof(text), format, args);
    g_WarmupConsole += text;
    return 0;
}

TEST(RenderUtilitiesWarmupTest, ASharedPassIsWarmedOnceAndEveryShaderCounts) {
    auto* device = new WarmupDevice();
    SetGfxDevice(device);
    Tincture::InitializeGlobalProperties();
    auto warm = [&](int& shaders, int& combinations) {
        g_WarmupConsole.clear();
        SetConsoleCallback(&CaptureConsole);
        WarmupAllShaders();
        SetConsoleCallback(nullptr);
        ASSERT_EQ(std::sscanf(g_WarmupConsole.c_str(), "Shader warmup: %d shaders %d combinations", &shaders,
                              &combinations),
                  2)
            << g_WarmupConsole;
    };
    {
        OwnedObject<Material> first(Material::CreateMaterialFromShaderText(
            "Shader \"Warm/A\" { SubShader { Pass { Name \"BASE\" Color (1, 0, 0, 1) } } }", 0));
        int shadersBefore = 0, combinationsBefore = 0;
        warm(shadersBefore, combinationsBefore);
        EXPECT_TRUE(std::all_of(device->vbo.storage.begin(), device->vbo.storage.end(), [](uint8_t b) { return b == 0; }))
            << "the triangle is zeros";
        OwnedObject<Material> second(Material::CreateMaterialFromShaderText(
            "Shader \"Warm/B\" { SubShader { Pass { Bogus } } }", 0));
        int shaders = 0, combinations = 0;
        // A shader whose text fails to parse runs the error shader's form: it shares that shader's pass.
        ASSERT_EQ(second->GetShader()->GetParsedForm()->subShaders[0]->passes[0],
                  ::Shader::GetDefault()->GetParsedForm()->subShaders[0]->passes[0]);
        warm(shaders, combinations);
        EXPECT_EQ(shaders, shadersBefore + 1);
        EXPECT_EQ(combinations, combinationsBefore) << "the shared pass is not warmed a second time";
        EXPECT_GT(device->vbo.draws, 0);

        // A program with no variants is still the pass's program: its loop draws nothing.
        OwnedObject<Material> third(Material::CreateMaterialFromShaderText(
            "Shader \"Warm/C\" { SubShader { Pass { Color (0, 1, 0, 1) } } }", 0));
        auto* empty = new Tincture::Program(1, kShaderVertex);
        empty->programID = 7; // a device program with no variants yet is usable
        third->GetShader()->GetParsedForm()->subShaders[0]->passes[0]->state.SetProgram(kShaderVertex, empty);
        empty->Release();
        int shadersAfter = 0, combinationsAfter = 0;
        warm(shadersAfter, combinationsAfter);
        EXPECT_EQ(shadersAfter, shaders + 1);
        EXPECT_EQ(combinationsAfter, combinations);
    }
    ::Shader::CleanupClass();
    Tincture::CleanupGlobalProperties();
    DestroyGfxDevice();
}

} // namespace

namespace {

// Saved device matrices come back in full, or only view and projection, with the clip planes of what came back.
TEST(SavedDeviceMatricesTest, TheSavedMatricesAndTheirClipPlanesComeBack) {
    SetGfxDevice(new GfxNullDevice());
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f world, view, projection;
    world.SetTranslate(Vector3f(1, 2, 3));
    view.SetTranslate(Vector3f(0, 0, -5));
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    const int first = FindBuiltinVectorParam("tavro_CameraWorldClipPlanes0");
    for (bool viewAndProjectionOnly : {false, true}) {
        // A view matrix resets the world matrix (as on the GL devices): the world goes last.
        device.SetViewMatrix(view.m_Data);
        device.SetWorldMatrix(world.m_Data);
        device.SetProjectionMatrix(projection);
        SetCameraClipPlaneConstants(device);
        const BuiltinVector4 nearPlane = device.GetBuiltinParamValues().GetVector(first + 4);
        {
            const SavedDeviceMatrices saved(viewAndProjectionOnly);
            Matrix4x4f other;
            other.SetOrtho(-1, 1, -1, 1, -1, 1);
            device.SetWorldMatrix(other.m_Data);
            device.SetViewMatrix(other.m_Data);
            device.SetProjectionMatrix(other);
            SetCameraClipPlaneConstants(device);
        }
        EXPECT_FLOAT_EQ(device.GetViewMatrix()[14], -5.0f);
        EXPECT_FLOAT_EQ(device.GetProjectionMatrix()[0], projection.m_Data[0]);
        EXPECT_EQ(device.GetWorldMatrix()[12] == 1.0f, !viewAndProjectionOnly) << "the world matrix comes back too";
        const BuiltinVector4 restored = device.GetBuiltinParamValues().GetVector(first + 4);
        EXPECT_FLOAT_EQ(restored.z, nearPlane.z);
        EXPECT_FLOAT_EQ(restored.w, nearPlane.w);
    }
    DestroyGfxDevice();
}

} // namespace

namespace {

// A device whose conventions the test chooses: rows counted from the top (no OpenGL conventions), texels sampled at
// their corners (half-pixel offset), a current target of a given height.
class ConventionDevice : public GfxNullDevice {
public:
    ConventionDevice(bool openGLConventions, bool halfTexelOffset, int renderer, int targetHeight)
        : m_TargetHeight(targetHeight) {
        m_UsesOpenGLTextureCoords = openGLConventions;
        m_UsesHalfTexelOffset = halfTexelOffset;
        m_Renderer = renderer;
    }
    int GetCurrentTargetHeight() const override { return m_TargetHeight; }
    void SetInvertProjectionMatrix(bool enable) override { m_InvertProjectionMatrix = enable; }

private:
    int m_TargetHeight;
};

// Bottom-up pixel rectangles become top-down ones only where the device counts rows from the top and draws to the
// screen; an OpenGL-style device flips only with an inverted projection.
TEST(ViewportFlipTest, RectanglesFlipOnlyWhereTheDeviceCountsFromTheTop) {
    int dummyTexture = 0;
    struct Case {
        const char* name;
        bool openGL, inverted, intoTexture;
        int rect[4], expected[4];
    };
    const Case cases[] = {
        {"top-down screen", false, false, false, {10, 20, 100, 50}, {10, 430, 100, 50}},
        {"taller than the rest", false, false, false, {0, 300, 50, 400}, {0, 0, 50, 200}},
        {"into a texture", false, false, true, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"OpenGL", true, false, false, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"OpenGL inverted", true, true, false, {10, 20, 100, 50}, {10, 430, 100, 50}},
    };
    for (const Case& c : cases) {
        ConventionDevice device(c.openGL, false, kGfxRendererMetal, 500);
        device.SetInvertProjectionMatrix(c.inverted);
        device.SetActiveRenderTexture(c.intoTexture ? &dummyTexture : nullptr);
        int rect[4] = {c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
        SetViewportFlipped(device, rect);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rect[i], c.expected[i]) << c.name << " " << i;
    }
    // Rounded before the flip: x and y to the nearest, the size by + 0.5.
    ConventionDevice device(false, false, kGfxRendererMetal, 500);
    SetViewportFromRect(device, 9.6f, 19.5f, 100.4f, 49.6f);
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[1], 500 - 20 - 50);
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 50);
}

// An additive light's scissor is its screen rectangle in the camera's pixels, rounded, and mirrored like a viewport
// on a device that counts rows from the top.
TEST(ViewportFlipTest, TheLightScissorFlipsLikeTheViewport) {
    struct Case {
        const char* name;
        bool openGL;
        int expected[4];
    };
    const Case cases[] = {
        {"OpenGL", true, {30, 70, 100, 50}},
        {"top-down", false, {30, 380, 100, 50}},
    };
    const float screenRect[4] = {0.1f, 0.1f, 0.5f, 0.125f};
    const int viewport[4] = {10, 30, 200, 400};
    for (const Case& c : cases) {
        ConventionDevice device(c.openGL, false, kGfxRendererMetal, 500);
        SetLightScissorRect(device, screenRect, viewport, false);
        int scissor[4];
        device.GetScissorRect(scissor);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(scissor[i], c.expected[i]) << c.name << " " << i;
    }
}

// The full-screen and pixel orthographic projections move by half a pixel on a device that needs it (y the other
// way when drawing to the screen), unless the caller asks for exact corners.
TEST(ViewportFlipTest, OrthographicProjectionsTakeTheHalfPixelOffset) {
    int dummyTexture = 0;
    ConventionDevice device(true, true, kGfxRendererNull, 0);
    device.SetViewport(0, 0, 200, 100);
    struct Case {
        bool noOffset, intoTexture;
        float dx, dy;
    };
    const Case cases[] = {{false, false, 0.5f / 200, -0.5f / 100}, {false, true, 0.5f / 200, 0.5f / 100},
                          {true, false, 0, 0}};
    for (const Case& c : cases) {
        device.SetActiveRenderTexture(c.intoTexture ? &dummyTexture : nullptr);
        SetupFullScreenOrthoMatrix(-1, 100, c.noOffset, device);
        Matrix4x4f expected;
        expected.SetOrtho(c.dx, c.dx + 1, c.dy, c.dy + 1, -1, 100);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(device.GetProjectionMatrix()[i], expected.m_Data[i]) << c.noOffset << c.intoTexture << i;
    }
    device.SetActiveRenderTexture(nullptr);
    Matrix4x4f pixels = SetupOrthoMatrixForRect(0, 0, 200, 100);
    const Matrix4x4f plain = pixels;
    ApplyHalfPixelOffset(device, pixels);
    EXPECT_FLOAT_EQ(pixels.m_Data[12], plain.m_Data[12] - 0.5f * (2.0f / 200));
    EXPECT_FLOAT_EQ(pixels.m_Data[13], plain.m_Data[13] + 0.5f * (2.0f / 100)) << "negated on the screen";
    ConventionDevice exact(true, false, kGfxRendererNull, 0);
    Matrix4x4f untouched = plain;
    ApplyHalfPixelOffset(exact, untouched);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(untouched.m_Data[i], plain.m_Data[i]) << "no offset on this device " << i;
    // Pixel drawing over the window: the viewport is the window, the projection its rectangle (with no half-pixel
    // offset, even on a device that takes one), the view identity.
    SetupWindowPixelMatrix(device, 0, 0, 320, 240);
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    const Matrix4x4f window = SetupOrthoMatrixForRect(0, 0, 320, 240);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(device.GetProjectionMatrix()[i], window.m_Data[i]) << i;
    EXPECT_FLOAT_EQ(window.m_Data[10], -2.0f / 101.0f) << "near -1, far 100";
}

} // namespace
