// A shader text becomes pixels: parsed, built for the GL ES 2 device, applied through a material's SetPass and
// drawn into a render target that is read back.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/DynamicGLES2VBO.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/engine/shaders/ShaderTestSupport.h"

namespace {

constexpr int kDrawTarget = 16;
const float kDrawIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A pass whose fragment program declares `declaration` and fills with `color`; `header` names the shader, its
// properties and tags.
std::string PassShaderText(const std::string& header, const std::string& declaration, const std::string& color) {
    return header +
           "  Pass { ZWrite Off Cull Off\n"
           "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
           "#ifdef VERTEX\n"
           "attribute vec4 _glesVertex;\n"
           "uniform mat4 glstate_matrix_mvp;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n" +
           declaration + "\nvoid main() { gl_FragColor = " + color + "; }\n"
           "#endif\n"
           "\" } }\n"
           "  }\n"
           "}\n"
           "}\n";
}
// The pass filling with the vector `uniform`.
std::string FillShaderText(const std::string& header, const char* uniform) {
    return PassShaderText(header, std::string("uniform lowp vec4 ") + uniform + ";", uniform);
}

const std::string kTintShader = FillShaderText("Shader \"Test/Tint\" {\n"
                                               "Properties { _Color (\"Tint\", Color) = (0, 1, 0, 1) }\n"
                                               "SubShader { Tags { \"Queue\" = \"Transparent+1\" }\n",
                                               "_Color");

class MaterialDrawTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        // The shader system owns the device while the test runs.
        SetGfxDevice(InstalledDevice());
        Tincture::InitializeGlobalProperties();
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &m_Target);
        glBindTexture(GL_TEXTURE_2D, m_Target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDrawTarget, kDrawTarget, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        m_Device->SetViewport(0, 0, kDrawTarget, kDrawTarget);
        m_Device->SetWorldMatrix(kDrawIdentity);
        m_Device->SetViewMatrix(kDrawIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f());
    }
    void TearDown() override {
        if (m_Device) {
            m_Material.reset();
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteTextures(1, &m_Target);
            m_Device.release();
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }
    // A quad over the whole target, positions only.
    void DrawQuad(const VertexChannelBindings& channels) {
        DynamicGLES2VBO& dynamic = m_Device->GetDynamicVBOGLES();
        const uint32_t mask = 1u << kShaderChannelVertex;
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, 4, 6, 0, vertices, indices));
        const float corners[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        std::memcpy(vertices, corners, sizeof(corners));
        const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
        std::memcpy(indices, quad, sizeof(quad));
        dynamic.ReleaseChunk(4, 6);
        dynamic.DrawChunk(channels);
    }
    std::vector<uint8_t> ReadTarget() {
        std::vector<uint8_t> pixels(kDrawTarget * kDrawTarget * 4);
        glReadPixels(0, 0, kDrawTarget, kDrawTarget, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // What the shader system draws through (it takes ownership).
    virtual GfxDevice* InstalledDevice() { return m_Device.get(); }

    GLuint m_Target = 0, m_Framebuffer = 0;
    OwnedObject<Material> m_Material;
};

bool Near(const uint8_t* pixel, int r, int g, int b, int a) {
    return std::abs(pixel[0] - r) <= 2 && std::abs(pixel[1] - g) <= 2 && std::abs(pixel[2] - b) <= 2 &&
           std::abs(pixel[3] - a) <= 2;
}

} // namespace

TEST_F(MaterialDrawTest, ShaderTextColourPropertyReachesThePixels) {
    m_Material.reset(Material::CreateMaterialFromShaderText(kTintShader, 0));
    Shader* shader = m_Material->GetShader();
    ASSERT_TRUE(shader->IsSupported());
    EXPECT_EQ(m_Material->GetRenderQueue(), 3001);
    ASSERT_EQ(m_Material->GetPassCount(), 1);

    // The declared default first.
    const VertexChannelBindings* channels = m_Material->SetPass(0);
    ASSERT_NE(channels, nullptr);
    DrawQuad(*channels);
    std::vector<uint8_t> pixels = ReadTarget();
    EXPECT_TRUE(Near(&pixels[0], 0, 255, 0, 255)) << int(pixels[0]) << " " << int(pixels[1]);

    // Then the material's own value.
    const int32_t color = Tincture::PropertyNameRegistry::Init("_Color");
    m_Material->SetColor(color, ColorValue{0.25f, 0.5f, 0.75f, 1.0f});
    channels = m_Material->SetPass(0);
    ASSERT_NE(channels, nullptr);
    DrawQuad(*channels);
    pixels = ReadTarget();
    for (int i : {0, kDrawTarget * kDrawTarget / 2 + kDrawTarget / 2, kDrawTarget * kDrawTarget - 1})
        EXPECT_TRUE(Near(&pixels[size_t(i) * 4], 64, 128, 191, 255))
            << i << ": " << int(pixels[size_t(i) * 4]) << " " << int(pixels[size_t(i) * 4 + 1]) << " "
            << int(pixels[size_t(i) * 4 + 2]);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {
// A program reading a value no material declares: it comes from the global sheet.
const std::string kGlobalTintShader = FillShaderText("Shader \"Test/GlobalTint\" {\nSubShader {\n", "_GlobalTint");

// The shader system draws through an unthreaded device client over the GL ES device (the client owns it).
class RecordedMaterialDrawTest : public MaterialDrawTest {
protected:
    GfxDevice* InstalledDevice() override {
        m_Client = new GfxDeviceClient(m_Device.get(), false, true);
        return m_Client;
    }
    // Records the shader's pass with "_GlobalTint" red, then calls the list with it blue; the target's first pixel
    // shows the tint times `share`.
    void ExpectRecordedPassFollowsGlobalTint(const std::string& shaderText, float share = 1.0f) {
        GfxDeviceClient& client = *m_Client;
        m_Material.reset(Material::CreateMaterialFromShaderText(shaderText, 0));
        ASSERT_TRUE(m_Material->GetShader()->IsSupported());
        const int32_t tint = Tincture::PropertyNameRegistry::Init("_GlobalTint");
        const float red[4] = {1, 0, 0, 1};
        Tincture::GetGlobalProperties().SetVector(tint, red);

        ASSERT_TRUE(client.BeginRecording());
        const VertexChannelBindings* channels = m_Material->SetPass(0);
        ASSERT_NE(channels, nullptr);
        ThreadedDisplayList* list = nullptr;
        ASSERT_TRUE(client.EndRecording(&list)); // runs the list once
        ASSERT_NE(list, nullptr);
        DrawQuad(*channels);
        std::vector<uint8_t> pixels = ReadTarget();
        auto level = [share](float c) { return int(c * share * 255.0f + 0.5f); };
        EXPECT_TRUE(Near(&pixels[0], level(1), 0, 0, 255)) << int(pixels[0]) << " " << int(pixels[1]);

        const float blue[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        Tincture::GetGlobalProperties().SetVector(tint, blue);
        list->Call(client);
        DrawQuad(*channels);
        const std::vector<uint8_t> called = ReadTarget();
        EXPECT_TRUE(Near(&called[0], level(0.25f), level(0.5f), level(0.75f), 255))
            << int(called[0]) << " " << int(called[1]) << " " << int(called[2]);
        m_Material->SetPass(0);
        DrawQuad(*channels);
        EXPECT_EQ(called, ReadTarget());
        list->Release();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    GfxDeviceClient* m_Client = nullptr;
};

} // namespace

// A pass recorded into a display list through the device client reads its global values afresh at every call of
// the list, as a pass set directly then would: the list recorded with red draws blue once the global is blue.
TEST_F(RecordedMaterialDrawTest, ARecordedPassTakesTheGlobalValuesOfEachCall) {
    ExpectRecordedPassFollowsGlobalTint(kGlobalTintShader);
}

// A pass sampling a texture no material declares takes the global sheet's texture of each call of the list: the
// list recorded with a red global texture draws blue once the global texture is the blue one.
TEST_F(RecordedMaterialDrawTest, ARecordedPassTakesTheGlobalTextureOfEachCall) {
    GfxDeviceClient& client = *m_Client;
    const std::string shaderText = PassShaderText("Shader \"Test/GlobalTexture\" {\nSubShader {\n",
                                                  "uniform sampler2D _GlobalTex;",
                                                  "texture2D(_GlobalTex, vec2(0.5, 0.5))");
    m_Material.reset(Material::CreateMaterialFromShaderText(shaderText, 0));
    ASSERT_TRUE(m_Material->GetShader()->IsSupported());
    GfxDevice& device = GetGfxDevice();
    const uint8_t redTexel[4] = {255, 0, 0, 255}, blueTexel[4] = {0, 0, 255, 255};
    const TextureID red = device.CreateTextureID(), blue = device.CreateTextureID();
    device.UploadTexture2D(red, kTexDim2D, redTexel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device.UploadTexture2D(blue, kTexDim2D, blueTexel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    const int32_t name = Tincture::PropertyNameRegistry::Init("_GlobalTex");
    Tincture::PropertySheet& global = Tincture::GetGlobalProperties();
    global.SetTextureWithID(name, red, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f);

    ASSERT_TRUE(client.BeginRecording());
    const VertexChannelBindings* channels = m_Material->SetPass(0);
    ASSERT_NE(channels, nullptr);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    ASSERT_NE(list, nullptr);
    DrawQuad(*channels);
    std::vector<uint8_t> pixels = ReadTarget();
    EXPECT_TRUE(Near(&pixels[0], 255, 0, 0, 255)) << int(pixels[0]) << " " << int(pixels[2]);

    global.SetTextureWithID(name, blue, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f);
    list->Call(client);
    DrawQuad(*channels);
    pixels = ReadTarget();
    EXPECT_TRUE(Near(&pixels[0], 0, 0, 255, 255)) << int(pixels[0]) << " " << int(pixels[2]);

    // The list keeps the binding it found: a material that gains the property after recording does not take it
    // over at a call.
    struct OwnTexture : Tincture::TexEnvTexture {
        TextureID id;
        TextureID GetGpuTextureID() const override { return id; }
        int GetDimension() const override { return kTexDim2D; }
        int GetWidth() const override { return 1; }
        int GetHeight() const override { return 1; }
    } own;
    own.id = red;
    m_Material->SetTexture(name, &own);
    list->Call(client);
    DrawQuad(*channels);
    pixels = ReadTarget();
    EXPECT_TRUE(Near(&pixels[0], 0, 0, 255, 255)) << int(pixels[0]) << " " << int(pixels[2]);
    list->Release();
    m_Material.reset();
    device.DeleteTexture(red);
    device.DeleteTexture(blue);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A pass whose program reads a texture found nowhere binds the dimension's default, which no call of the list would
// bring up to date: the recording runs once and gives no list.
TEST_F(RecordedMaterialDrawTest, ARecordedPassWithATextureFoundNowhereIsNotReusable) {
    GfxDeviceClient& client = *m_Client;
    const std::string shaderText = PassShaderText("Shader \"Test/NowhereTexture\" {\nSubShader {\n",
                                                  "uniform sampler2D _NowhereTex;",
                                                  "texture2D(_NowhereTex, vec2(0.5, 0.5))");
    m_Material.reset(Material::CreateMaterialFromShaderText(shaderText, 0));
    ASSERT_TRUE(m_Material->GetShader()->IsSupported());
    // Drawn once first, so that the default texture exists before the recording (its creation alone would make
    // the recording not reusable).
    ASSERT_NE(m_Material->SetPass(0), nullptr);
    ASSERT_TRUE(client.BeginRecording());
    ASSERT_NE(m_Material->SetPass(0), nullptr);
    ThreadedDisplayList* list = nullptr;
    EXPECT_FALSE(client.EndRecording(&list));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A list's value look-up at a call gives a built-in matrix whole (all 16 floats), as a matrix patch needs it.
TEST_F(RecordedMaterialDrawTest, AListLooksUpABuiltInMatrixWhole) {
    GfxDeviceClient& client = *m_Client;
    m_Material.reset(Material::CreateMaterialFromShaderText(kGlobalTintShader, 0));
    ASSERT_TRUE(client.BeginRecording());
    ASSERT_NE(m_Material->SetPass(0), nullptr);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    ASSERT_NE(list, nullptr);
    auto lookup = Tincture::GetDisplayListValueHooks().lookupValue;
    ASSERT_NE(lookup, nullptr);
    Matrix4x4f view;
    for (int i = 0; i < 16; ++i)
        view.GetPtr()[i] = float(i + 2);
    GetGfxDevice().GetBuiltinParamValues().SetMatrix(0, view);
    float out[16] = {};
    EXPECT_TRUE(lookup(int32_t(Tincture::kPropertyBuiltinMatrix), 16, out));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], float(i + 2)) << i;
    // A float reads a float of the name before a vector of it, a vector the vector; a matrix of fewer than 16
    // floats (or a vector of its name) is no matrix: the call takes the identity.
    Tincture::PropertySheet& global = Tincture::GetGlobalProperties();
    const int32_t both = Tincture::PropertyNameRegistry::Init("_BothKinds");
    global.SetFloat(both, 2.0f);
    global.SetVector4(both, 5.0f, 6.0f, 7.0f, 8.0f);
    float value[16] = {};
    EXPECT_TRUE(lookup(both, 1, value));
    EXPECT_EQ(value[0], 2.0f);
    EXPECT_TRUE(lookup(both, 4, value));
    EXPECT_EQ(value[1], 6.0f);
    EXPECT_FALSE(lookup(both, 16, value));
    // A name that holds only the other kind is absent for this one: the call reads the shared zero, not a vector's
    // first component for a float nor a float padded with zeros for a vector.
    const int32_t onlyFloat = Tincture::PropertyNameRegistry::Init("_OnlyAFloat");
    const int32_t onlyVector = Tincture::PropertyNameRegistry::Init("_OnlyAVector");
    global.SetFloat(onlyFloat, 3.0f);
    global.SetVector4(onlyVector, 4.0f, 5.0f, 6.0f, 7.0f);
    EXPECT_FALSE(lookup(onlyFloat, 4, value));
    EXPECT_FALSE(lookup(onlyVector, 1, value));
    EXPECT_TRUE(lookup(onlyFloat, 1, value));
    EXPECT_EQ(value[0], 3.0f);
    const int32_t shortMatrix = Tincture::PropertyNameRegistry::Init("_ShortMatrix");
    const float twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    global.SetMatrix(shortMatrix, 12, twelve);
    EXPECT_FALSE(lookup(shortMatrix, 16, value));
    list->Release();
}

// The same for a fixed-function pass's constant colour: the client records the colour with the place it lives, not
// its value at recording.
TEST_F(RecordedMaterialDrawTest, ARecordedFixedFunctionPassTakesItsColourPropertyAtEachCall) {
    ExpectRecordedPassFollowsGlobalTint(
        "Shader \"Test/FixedTint\" { SubShader { Pass { ZWrite Off Cull Off Color [_GlobalTint] } } }");
}

// And for a fixed-function pass's fog colour, recorded with its range.
TEST_F(RecordedMaterialDrawTest, ARecordedFixedFunctionPassTakesItsFogColourPropertyAtEachCall) {
    ExpectRecordedPassFollowsGlobalTint("Shader \"Test/FixedFog\" { SubShader { Pass { ZWrite Off Cull Off "
                                        "Color (0, 0, 0, 1) Fog { Mode Linear Color [_GlobalTint] Range -1, 1 } } } }",
                                        0.5f);
}

// A pass under linear fog draws its program's fog variant with the values prepared for that variant (the device
// builds the variant into the sub-program's record of the fog mode on the first draw under it); the same program
// in a pass without fog draws its own colour.
TEST_F(MaterialDrawTest, APassUnderFogDrawsItsProgramsFogVariant) {
    const std::string fogged = FillShaderText("Shader \"Test/FoggedTint\" {\n"
                                              "Properties { _Color (\"Tint\", Color) = (1, 0, 0, 1) }\n"
                                              "SubShader { Fog { Mode Linear Color (0, 1, 0, 1) Range -1, 1 }\n",
                                              "_Color");
    for (const auto& [text, expected] :
         {std::pair<std::string, std::vector<int>>{fogged, {128, 128, 0, 255}},
          std::pair<std::string, std::vector<int>>{kTintShader, {0, 255, 0, 255}}}) {
        m_Material.reset(Material::CreateMaterialFromShaderText(text, 0));
        ASSERT_TRUE(m_Material->GetShader()->IsSupported());
        const VertexChannelBindings* channels = m_Material->SetPass(0);
        ASSERT_NE(channels, nullptr);
        DrawQuad(*channels);
        const std::vector<uint8_t> pixels = ReadTarget();
        const uint8_t* centre = &pixels[size_t(kDrawTarget * kDrawTarget / 2 + kDrawTarget / 2) * 4];
        EXPECT_TRUE(Near(centre, expected[0], expected[1], expected[2], expected[3]))
            << int(centre[0]) << " " << int(centre[1]) << " " << int(centre[2]) << " " << int(centre[3]);
    }
}
