#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/gfx/TextureIDMap.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/gles/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles/GLES2VBO.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "tests/engine/gfx/CombinerWords.h"
#include "tests/engine/gfx/GlesCallLog.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr int kSize = 64;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A strict GL ES 2 device drawing into a 64 x 64 RGBA texture of its own (the headless back buffer stand-in).
class GlesDrawTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        glGenTextures(1, &m_Target);
        glBindTexture(GL_TEXTURE_2D, m_Target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        m_Device->SetViewport(0, 0, kSize, kSize);
        m_Device->SetWorldMatrix(kIdentity);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f());
    }
    void TearDown() override {
        if (m_Device) {
            m_Device->DeleteTexture(m_Texture);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteTextures(1, &m_Target);
        }
        GlesDeviceTest::TearDown();
    }

    // Unit 0 samples `m_Texture` and modulates it with the vertex colour.
    void UseTextureModulate() {
        m_Stage.colorCombiner = m_Stage.alphaCombiner = kModulateTexturePrev;
        TextureCombinersHandle handle{1, &m_Stage};
        TexEnvData data;
        data.texture = m_Texture;
        const float white[1][4] = {{1, 1, 1, 1}};
        m_Device->ApplyTextureCombinersThreadable(handle, &data, white);
    }
    void DrawFullQuad(float r, float g, float b, float a) {
        m_Device->ImmediateBegin(kPrimitiveQuads);
        m_Device->ImmediateColor(r, g, b, a);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            m_Device->ImmediateTexCoordAll((c[0] + 1) / 2, (c[1] + 1) / 2, 0);
            m_Device->ImmediateVertex(c[0], c[1], 0);
        }
        m_Device->ImmediateEnd();
    }
    std::vector<uint8_t> ReadTarget() {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        ImageReference image(kSize, kSize, kSize * 4, kTexFormatRGBA32, pixels.data());
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
        return pixels;
    }

    GLuint m_Target = 0, m_Framebuffer = 0;
    TextureID m_Texture{7001};
    TextureCombinerStage m_Stage;
};

} // namespace

// The picture test: a 4 x 4 texture uploaded in a format GL lacks, drawn on a full-target quad through the
// fixed-function path modulated by the vertex colour, and read back.
TEST_F(GlesDrawTest, TexturedQuadThroughTheFixedFunctionPathMatchesItsReference) {
    uint8_t argb[4 * 4 * 4];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = argb + (y * 4 + x) * 4;
            p[0] = 255;                        // alpha
            p[1] = uint8_t(x * 80);            // red
            p[2] = uint8_t(y * 80);            // green
            p[3] = uint8_t((x + y) % 2 * 200); // blue: a checker
        }
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, argb, sizeof(argb), 4, 4, kTexFormatARGB32, 1, 0, 0, 0, 0);
    m_Device->SetTextureParams(m_Texture, kTexDim2D, 0, 1, 1, false, 0);
    UseTextureModulate();
    EXPECT_FALSE(m_Device->IsShaderActive(kShaderVertex));
    m_Device->SetVertexColorsPresentGLES(true);
    DrawFullQuad(1.0f, 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const std::vector<uint8_t> pixels = ReadTarget();
    int worst = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int tx = x * 4 / kSize, ty = y * 4 / kSize;
            const int expected[4] = {tx * 80, ty * 80 * 127 / 255, (tx + ty) % 2 * 200, 255};
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(pixels[size_t((y * kSize + x) * 4 + c)] - expected[c]));
        }
    EXPECT_LE(worst, 2);
}

TEST_F(GlesDrawTest, ImmediateQuadsDrawWholeQuadsOnly) {
    GfxDeviceStats::Counters& counters = m_Device->GetFrameStats().GetWritableCounters();
    counters = GfxDeviceStats::Counters();
    m_Device->SetVertexColorsPresentGLES(true);
    // Six vertices: one whole quad and two left over, which must not be indexed.
    m_Device->ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 6; ++i)
        m_Device->ImmediateVertex(float(i % 2), float(i / 2), 0);
    m_Device->ImmediateEnd();
    EXPECT_EQ(counters.drawCalls, 1);
    EXPECT_EQ(counters.triangles, 2);
    EXPECT_EQ(counters.vertices, 6);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // An empty list draws nothing; a long quad list is cut after 2044 vertices.
    m_Device->ImmediateEnd();
    EXPECT_EQ(counters.drawCalls, 1);
    m_Device->ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 2047; ++i)
        m_Device->ImmediateVertex(0, 0, 0);
    EXPECT_EQ(counters.drawCalls, 2);
    EXPECT_EQ(counters.triangles, 2 + 1022);
    EXPECT_EQ(m_Device->GetCachedStateForTest().immediate.VertexCount(), 3u);
}

// Without client arrays for dynamic data the list is copied into the dynamic buffer's ring (one upload, attribute
// offsets into that buffer) and still draws its colour; with them it is drawn from the dynamic buffer's CPU block.
TEST_F(GlesDrawTest, ImmediateListsGoThroughTheDynamicBuffer) {
    for (const bool clientArrays : {false, true}) {
        SCOPED_TRACE(clientArrays ? "client arrays" : "ring buffers");
        m_Device.reset();
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
        GetDeviceCaps().clientArraysForDynamic = clientArrays;
        GetDeviceCaps().clientIndicesForCustomDraws = false;
        GetDeviceCaps().sharedDynamicBuffers = false;
        m_Device->SetViewport(0, 0, kSize, kSize);
        m_Device->SetWorldMatrix(kIdentity);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f());
        m_Device->SetVertexColorsPresentGLES(true);
        m_Device->GetDynamicVBOGLES(); // its rings are made before the count
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        GlesCallLog log;
        DrawFullQuad(0.0f, 1.0f, 0.0f, 1.0f);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        log.Clear();
        DrawFullQuad(0.0f, 0.0f, 1.0f, 1.0f); // the quad index buffer exists: only the list is uploaded
        EXPECT_EQ(log.Count("BufferSubData") + log.Count("BufferData"), clientArrays ? 0 : 1);
        const std::vector<uint8_t> pixels = ReadTarget();
        EXPECT_EQ(pixels[size_t((kSize / 2 * kSize + kSize / 2) * 4 + 2)], 255);
        EXPECT_EQ(pixels[size_t((kSize / 2 * kSize + kSize / 2) * 4 + 1)], 0);
    }
}

TEST_F(GlesDrawTest, ImmediateAttributesAreStoredAsTheDrawReadsThem) {
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    // A NaN component counts as 0 (the float-to-byte conversion is defined for every input).
    m_Device->ImmediateColor(1.5f, std::nanf(""), 0.5f, 1.0f);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&m_Device->GetCachedStateForTest().immediate.current.color)[1], 0);
    m_Device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    {
        LogCapture log;
        m_Device->ImmediateTexCoord(8, 1, 2, 3);
        EXPECT_TRUE(log.Contains("Invalid unit for texcoord"));
    }
    m_Device->ImmediateVertex(0, 0, 0);
    const ImmediateVertexGLES v = m_Device->GetCachedStateForTest().immediate.Vertex(0);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&v.color);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 127);
    EXPECT_EQ(bytes[3], 255);
    for (const float* uv : v.texCoords)
        EXPECT_EQ(uv[0], 0.0f);
    m_Device->ImmediateBegin(kPrimitiveTriangles);
}

TEST_F(GlesDrawTest, ReadbackChecksItsRectangleAndHonoursRowPadding) {
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Rows padded by 8 bytes, the rectangle placed at (1, 1): every row lands at its own offset.
    const int width = 4, height = 3, rowBytes = 6 * 4 + 8;
    std::vector<uint8_t> pixels(size_t(rowBytes) * 5, 0xAB);
    ImageReference image(6, 5, rowBytes, kTexFormatRGBA32, pixels.data());
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, width, height, 1, 1));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint8_t* p = &pixels[size_t(y * rowBytes + x * 4)];
            const bool inside = x >= 1 && x < 1 + width && y >= 1 && y < 1 + height;
            EXPECT_EQ(p[0], inside ? 255 : 0xAB) << x << "," << y;
            EXPECT_EQ(p[1], inside ? 0 : 0xAB) << x << "," << y;
        }
    EXPECT_EQ(pixels[size_t(6 * 4)], 0xAB); // the padding of row 0 is untouched

    LogCapture log;
    const struct {
        int w, h, dx, dy;
    } outside[] = {{6, 5, 1, 0}, {6, 5, 0, 1}, {7, 1, 0, 0}, {1, 1, -1, 0}, {0, 1, 0, 0}};
    for (const auto& r : outside)
        EXPECT_FALSE(m_Device->ReadbackImage(image, 0, 0, r.w, r.h, r.dx, r.dy));
    ImageReference shortRows(6, 5, 6 * 4 - 1, kTexFormatRGBA32, pixels.data());
    EXPECT_FALSE(m_Device->ReadbackImage(shortRows, 0, 0, 1, 1, 0, 0));
    ImageReference unsupported(4, 4, 8, kTexFormatDXT1, pixels.data());
    EXPECT_FALSE(m_Device->ReadbackImage(unsupported, 0, 0, 4, 4, 0, 0));
}

// Creation asks the shell for the main display's context and size before it probes, and the size becomes the render
// window rectangle; a shell without a main display leaves the rectangle alone.
TEST_F(GlesDeviceTest, CreationPreparesTheShellsContextAndSetsTheWindowRectangle) {
    static std::vector<std::string> calls;
    const RenderWindowRectHook previousRect = GetRenderWindowRectHook();
    SetRenderWindowRectHook([](int32_t x, int32_t y, int32_t w, int32_t h) {
        calls.push_back("rect " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                        std::to_string(h));
    });
    for (const bool hasDisplay : {true, false}) {
        calls.clear();
        m_Device.reset();
        GetDeviceCaps().rendererName.clear();
        bool (*withDisplay)(int*, int*) = [](int* w, int* h) {
            calls.push_back(GetDeviceCaps().rendererName.empty() ? "prepare" : "prepare after the probe");
            *w = 320;
            *h = 200;
            return true;
        };
        bool (*withoutDisplay)(int*, int*) = [](int*, int*) {
            calls.push_back("prepare");
            return false;
        };
        GetGfxDeviceShellHooks().prepareMainContextForDevice = hasDisplay ? withDisplay : withoutDisplay;
        LogCapture quiet;
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
        GetGfxDeviceShellHooks().prepareMainContextForDevice = nullptr;
        const std::vector<std::string> expected =
            hasDisplay ? std::vector<std::string>{"prepare", "rect 0 0 320 200"} : std::vector<std::string>{"prepare"};
        EXPECT_EQ(calls, expected);
    }
    SetRenderWindowRectHook(previousRect);
}

// The shell's present call gets the statistics of the frame being presented.
TEST_F(GlesDrawTest, PresentHandsTheFramesStatisticsToTheShell) {
    static const GfxDeviceStats* presented = nullptr;
    presented = nullptr;
    GetGfxDeviceShellHooks().presentFrame = [](const GfxDeviceStats& stats) { presented = &stats; };
    m_Device->PresentFrame();
    GetGfxDeviceShellHooks().presentFrame = nullptr;
    EXPECT_EQ(presented, &m_Device->GetFrameStats());
}

TEST_F(GlesDrawTest, CombinersFitTheAttributesAndTheEightEnvironmentColours) {
    GetDeviceCaps().maxVertexAttributes = 8;
    TextureCombinerStage stages[12];
    TextureCombinersHandle* four = m_Device->CreateTextureCombiners(4, stages, nullptr, true, false);
    EXPECT_NE(four, nullptr);
    EXPECT_EQ(m_Device->CreateTextureCombiners(5, stages, nullptr, true, false), nullptr);
    EXPECT_TRUE(m_Device->IsCombinerStageSupported(stages[0])) << "every single combiner is accepted";
    m_Device->DeleteTextureCombiners(four);
    EXPECT_EQ(four, nullptr);

    // More units than built-in environment colours: units 8 and up keep their colour in the unit state only, the
    // built-in values after the eight colours (the material) are untouched.
    GetDeviceCaps().maxTextureUnits = 12;
    BuiltinShaderParamValues& values = m_Device->GetBuiltinParamValues();
    values.SetVector(kShaderVecGlesFrontMaterialEmission, 0.25f, 0.5f, 0.75f, 1.0f);
    TexEnvData data[12];
    float colors[12][4];
    for (int i = 0; i < 12; ++i) {
        stages[i].colorCombiner = kModulateTexturePrev;
        stages[i].alphaCombiner = kModulateTexturePrev + unsigned(i);
        for (int c = 0; c < 4; ++c)
            colors[i][c] = float(i) / 16.0f;
    }
    TextureCombinersHandle handle{12, stages};
    m_Device->ApplyTextureCombinersThreadable(handle, data, colors);
    const auto& state = m_Device->GetCachedStateForTest();
    EXPECT_EQ(state.unitsInUse, 12);
    EXPECT_EQ(state.textureUnits[11].alphaCombiner, kModulateTexturePrev + 11u);
    EXPECT_EQ(state.textureUnits[11].envColor[0], 11.0f / 16.0f);
    {
        LogCapture quiet;
        m_Device->PrepareDrawState(0);
    }
    EXPECT_EQ(values.GetVector(kShaderVecGlesTextureEnvColor0 + 7).x, 7.0f / 16.0f);
    EXPECT_EQ(values.GetVector(kShaderVecGlesFrontMaterialEmission).x, 0.25f);
    EXPECT_EQ(values.GetVector(kShaderVecGlesFrontMaterialAmbient).x, 1.0f);
    EXPECT_EQ(state.activeTextureUnit, 0);

    // Without the shader system's property sheets the stage's own constant colour is used. The set-up's temporary
    // arrays live on the stack (no allocation) while they stay below 2,000 bytes.
    stages[0].constantColor[0].value = 0.5f;
    TextureCombinersHandle one{1, stages};
    m_Device->SetTextureCombiners(&one, nullptr);
    const uint64_t before = GetThreadHeapAllocationCount();
    m_Device->SetTextureCombiners(&one, nullptr);
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);
    EXPECT_EQ(state.textureUnits[0].envColor[0], 0.5f);
    EXPECT_EQ(state.unitsInUse, 1);
    EXPECT_FALSE(m_Device->IsShaderActive(kShaderFragment));

    // 30 units of 80-byte bindings: that array comes from the heap and gives the same set-up.
    GetDeviceCaps().maxTextureUnits = 30;
    TextureCombinerStage many[30];
    for (int i = 0; i < 30; ++i) {
        many[i].colorCombiner = kModulateTexturePrev;
        many[i].constantColor[0].value = float(i) / 32.0f;
    }
    TextureCombinersHandle thirty{30, many};
    const uint64_t beforeMany = GetThreadHeapAllocationCount();
    m_Device->SetTextureCombiners(&thirty, nullptr);
    EXPECT_GT(GetThreadHeapAllocationCount() - beforeMany, 0u);
    EXPECT_EQ(state.unitsInUse, 30);
    EXPECT_EQ(state.textureUnits[29].envColor[0], 29.0f / 32.0f);
    EXPECT_EQ(state.textureUnits[29].colorCombiner, kModulateTexturePrev);
}

TEST_F(GlesDrawTest, FixedFunctionCachesShareShadersBetweenKeys) {
    FixedFunctionCachesGLES& caches = GetFixedFunctionCachesGLES(2);
    caches.Clear();
    auto state = std::make_unique<GfxDeviceGLES::CachedState>();
    state->unitsInUse = 1;
    state->textureUnits[0].colorCombiner = state->textureUnits[0].alphaCombiner = kModulateTexturePrev;
    state->textureUnits[0].texGen = 0;
    FixedFunctionStateGLES plain, alphaTested, lit;
    BuildFixedFunctionState(*state, 0, plain);
    state->alphaFunc = kFuncGreater;
    BuildFixedFunctionState(*state, 0, alphaTested);
    state->alphaFunc = 255;
    state->lighting = true;
    state->colorMaterial = 0;
    BuildFixedFunctionState(*state, 0, lit);

    unsigned programInUse = 0;
    FixedFunctionProgramGLES& first = caches.GetProgram(plain, 200, programInUse);
    ASSERT_NE(first.GetGLProgram(), 0u);
    // Made current through the shadow of the program in use, and reflected into a parameter record: the matrix as a
    // per-object built-in, the colour as a built-in value parameter.
    EXPECT_EQ(programInUse, first.GetGLProgram());
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), first.GetGLProgram());
    EXPECT_GE(first.GetObjectParam(kShaderInstanceMatMVP).location, 0);
    EXPECT_EQ(first.GetObjectParam(kShaderInstanceMatMVP).components, 16);
    EXPECT_NE(first.GetVertexShader(), 0u);
    EXPECT_NE(first.GetFragmentShader(), first.GetVertexShader());
    EXPECT_EQ(&caches.GetProgram(plain, 200, programInUse), &first);
    caches.GetProgram(alphaTested, 200, programInUse);
    EXPECT_EQ(caches.vertexShaders.size(), 1u);
    EXPECT_EQ(caches.fragmentShaders.size(), 2u);
    FixedFunctionProgramGLES& litProgram = caches.GetProgram(lit, 200, programInUse);
    // The light-model uniform registers under the engine's built-in name: a built-in value parameter.
    bool ambient = false;
    for (const GpuProgramParameters::ValueParameter& p : litProgram.GetParameters().GetValueParams())
        ambient = ambient || p.nameID == (GpuProgramParameters::kBuiltinVectorFlag | kShaderVecLightModelAmbient);
    EXPECT_TRUE(ambient);
    EXPECT_GT(litProgram.GetUniformCache().GetCount(), 0);
    EXPECT_EQ(caches.vertexShaders.size(), 2u);
    EXPECT_EQ(caches.fragmentShaders.size(), 2u);
    EXPECT_EQ(caches.programs.size(), 3u);
    caches.Clear();
    EXPECT_TRUE(caches.programs.empty());
}

// A program that keeps its device in a static made before its first fixed-function draw, as a tool holding one device
// to its end does: the generated programs are then cached after the device was made, and the device, destroyed at
// exit after the statics made later, still deletes them whole (status 0, no heap fault).
void DrawFixedFunctionAndExitWithTheDeviceInAStatic() {
    if (!MakeGles2TestContextCurrent())
        std::_Exit(0);
    static std::unique_ptr<GfxDeviceGLES> device(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
    device->SetViewport(0, 0, kSize, kSize);
    device->SetWorldMatrix(kIdentity);
    device->PrepareDrawState(0);
    if (GetFixedFunctionCachesGLES(2).programs.empty())
        std::_Exit(3); // no fixed-function program was made: the exit below would show nothing
    std::exit(0);
}

TEST(GlesDeviceExitTest, DeviceDestroyedAtExitAfterItsFirstFixedFunctionDrawEndsCleanly) {
    // A fresh process: in this one the caches were made long before any static device.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DrawFixedFunctionAndExitWithTheDeviceInAStatic(), ::testing::ExitedWithCode(0), "");
}

TEST_F(GlesDrawTest, UnchangedUniformValuesAreNotWrittenAgain) {
    GlesUniformCache cache;
    cache.Allocate(4);
    EXPECT_TRUE(GetMemoryManager().GetAllocator(kMemGfxDevice)->Contains(cache.GetStorage()));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cache.GetStorage()) % 16, 0u);
    const GLuint program = [] {
        const char* vs = "attribute vec4 p; void main() { gl_Position = p; }";
        const char* fs = "precision mediump float; uniform vec4 u; void main() { gl_FragColor = u; }";
        GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
        glShaderSource(v, 1, &vs, nullptr);
        glShaderSource(f, 1, &fs, nullptr);
        glCompileShader(v);
        glCompileShader(f);
        GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        glDeleteShader(v);
        glDeleteShader(f);
        return p;
    }();
    glUseProgram(program);
    const GLint location = glGetUniformLocation(program, "u");
    const float a[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    cache.SetUniform(4, 0, location, a);
    // Written behind the cache's back: an identical request must not reach GL, a different one must.
    const float other[4] = {1, 1, 1, 1};
    glUniform4fv(location, 1, other);
    cache.SetUniform(4, 0, location, a);
    GLfloat read[4] = {};
    glGetUniformfv(program, location, read);
    EXPECT_EQ(read[0], 1.0f);
    const float b[4] = {0.5f, 0.5f, 0.75f, 1.0f};
    cache.SetUniform(4, 0, location, b);
    glGetUniformfv(program, location, read);
    EXPECT_EQ(read[0], 0.5f);
    glUseProgram(0);
    glDeleteProgram(program);
}

namespace {

// The first texel of a texture's GL level 0, read through a framebuffer of its own.
std::vector<uint8_t> ReadTextureLevel0(GLuint name, int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    std::vector<uint8_t> pixels(size_t(width * height * 4), 0xCD);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

} // namespace

TEST_F(GlesDrawTest, UploadsSkipAndDropLevelsAndNeverReadPastTheData) {
    // An 8 x 8 RGBA32 chain of 4 levels, each level one colour (level m red = 10 * (m + 1)).
    std::vector<uint8_t> chain;
    for (int m = 0, s = 8; m < 4; ++m, s /= 2)
        for (int p = 0; p < s * s; ++p)
            chain.insert(chain.end(), {uint8_t(10 * (m + 1)), 0, 0, 255});
    ASSERT_EQ(chain.size(), size_t((64 + 16 + 4 + 1) * 4));

    // Skip 1 level, drop the 4 x 4 one (larger than the limit): the 2 x 2 level becomes GL level 0.
    GetDeviceCaps().maxTextureSize = 2;
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, chain.data(), int(chain.size()), 8, 8, kTexFormatRGBA32, 4, 0, 1, 0,
                              0);
    EXPECT_EQ(GetTextureMemoryGLES(m_Texture), int64_t(chain.size()));
    EXPECT_EQ(ReadTextureLevel0(GetTextureNameGLES(m_Texture), 2, 2)[0], 30);

    // Data that ends inside the chain: the levels it holds are uploaded, the rest is refused with an error.
    GetDeviceCaps().maxTextureSize = 4096;
    LogCapture log;
    std::vector<uint8_t> levelZeroOnly(chain.begin(), chain.begin() + 64 * 4);
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, levelZeroOnly.data(), int(levelZeroOnly.size()), 8, 8,
                              kTexFormatRGBA32, 4, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("shorter than its mip levels"));
    EXPECT_EQ(ReadTextureLevel0(GetTextureNameGLES(m_Texture), 8, 8)[0], 10);

    log.Clear();
    m_Device->UploadTexture2D(m_Texture, kTexDimCUBE, chain.data(), int(chain.size()), 8, 8, kTexFormatRGBA32, 1, 0, 0,
                              0, 0);
    EXPECT_TRUE(log.Contains("Incorrect texture dimension! (dimension = 4)"));
    m_Device->UploadTexture3D(m_Texture, chain.data(), int(chain.size()), 2, 2, 2, kTexFormatRGBA32, 1, 0);
    EXPECT_TRUE(log.Contains("3D textures are not supported by OpenGLES!"));
}

TEST_F(GlesDrawTest, AFormatThatCannotBeDecompressedUploadsZerosNotGarbage) {
    GetDeviceCaps().textureFormatSupported[kTexFormatPVRTC_RGBA4] = false;
    const std::vector<uint8_t> blocks(32, 0x5A); // a 8 x 8 PVRTC image, its decoder taken away
    const ExtraTextureDecoder installed = GetExtraTextureDecoder();
    SetExtraTextureDecoder(nullptr);
    LogCapture log;
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, blocks.data(), int(blocks.size()), 8, 8, kTexFormatPVRTC_RGBA4, 1,
                              0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("WARNING: PVRTC texture format is not supported, decompressing texture"));
    SetExtraTextureDecoder(installed);
    EXPECT_EQ(log.Entries().size(), 1u) << "the family warning only: the decompression's result is not reported";
    const std::vector<uint8_t> texels = ReadTextureLevel0(GetTextureNameGLES(m_Texture), 8, 8);
    EXPECT_EQ(texels, std::vector<uint8_t>(texels.size(), 0));
}

TEST_F(GlesDrawTest, TextureBindingsAndTransformsGoThroughTheUnitCache) {
    const uint8_t texel[4] = {1, 2, 3, 4};
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, texel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    const auto& state = m_Device->GetCachedStateForTest();
    const GLuint name = GetTextureNameGLES(m_Texture);
    // The name is the ID's GL ES record in the process-wide texture-ID map (the one Metal's entries live in too).
    ASSERT_NE(TextureIDMap::Find(m_Texture, TextureRecordKind::kGLES), nullptr);
    EXPECT_EQ(TextureIDMap::Find(m_Texture, TextureRecordKind::kMetal), nullptr);
    m_Device->SetTexture(kShaderFragment, 2, 2, m_Texture, kTexDim2D, 0.0f);
    EXPECT_EQ(state.textureUnits[2].texture, name);
    EXPECT_EQ(state.unitsInUse, 3);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), name);

    // An ID without a GL name binds texture 0.
    m_Device->SetTexture(kShaderFragment, 2, 2, TextureID(999999), kTexDim2D, 0.0f);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    float projective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0.5f, 0, 0, 0, 1};
    m_Device->SetTextureTransform(1, kTexDim2D, 2, false, projective);
    EXPECT_TRUE(state.textureUnits[1].projected);
    EXPECT_TRUE(state.texGenPositionMask & 2u);
    projective[11] = 0.0f;
    m_Device->SetTextureTransform(1, kTexDim2D, 0, false, projective);
    EXPECT_FALSE(state.textureUnits[1].projected);
    EXPECT_FALSE(state.texGenPositionMask & 2u);

    // Deleting a bound texture forgets the unit, so the next bind of a new name reaches GL, and its native object,
    // so nobody is handed the deleted texture's.
    m_Device->SetTexture(kShaderFragment, 0, 0, m_Texture, kTexDim2D, 0.0f);
    m_Device->RegisterNativeTexture(m_Texture, 4711);
    ASSERT_EQ(m_Device->GetNativeTextureID(m_Texture), 4711);
    m_Device->DeleteTexture(m_Texture);
    EXPECT_EQ(m_Device->GetNativeTextureID(m_Texture), 0);
    EXPECT_EQ(state.textureUnits[0].texture, GLuint(-1));
    EXPECT_EQ(GetTextureNameGLES(m_Texture), 0u);
    EXPECT_EQ(TextureIDMap::Find(m_Texture, TextureRecordKind::kGLES), nullptr);
    m_Device->DeleteTexture(m_Texture); // nothing left: harmless
}

TEST_F(GlesDrawTest, DrawPreparationWritesFogValues) {
    const struct {
        int mode;
        float start, end, density;
        float expected[4];
    } cases[] = {
        {kFogLinear, 10, 10, 0, {0, 0, 0, 0}},
        {kFogLinear, 0, 100, 0, {0, 0, -0.01f, 1}},
        {kFogExp, 0, 0, 1, {1.2011224f, 1.442695f, 0, 0}},
    };
    for (const auto& c : cases) {
        GfxFogParams fog;
        fog.mode = c.mode;
        fog.start = c.start;
        fog.end = c.end;
        fog.density = c.density;
        m_Device->EnableFog(fog);
        m_Device->PrepareDrawState(0);
        const BuiltinVector4& v = m_Device->GetBuiltinParamValues().GetVector(kShaderVecGlesFogParams);
        EXPECT_FLOAT_EQ(v.x, c.expected[0]);
        EXPECT_FLOAT_EQ(v.y, c.expected[1]);
        EXPECT_FLOAT_EQ(v.z, c.expected[2]);
        EXPECT_FLOAT_EQ(v.w, c.expected[3]);
    }
}

TEST_F(GlesDrawTest, DrawPreparationComputesTextureMatricesByGenerationMode) {
    // Unit 3 reflects a cube direction: world-view with its rotation columns divided by the length of the world's
    // first column, without translation. Units at or past the count get the identity.
    TextureCombinerStage stages[4];
    TexEnvData data[4];
    for (auto& stage : stages)
        stage.colorCombiner = stage.alphaCombiner = kModulateTexturePrev;
    data[3].flags = kTexDim2D | (4u << 4);
    const float colors[4][4] = {};
    m_Device->ApplyTextureCombinersThreadable(TextureCombinersHandle{4, stages}, data, colors);
    const float world[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 6, 0, 1, 2, 3, 1};
    m_Device->SetWorldMatrix(world);
    FixedFunctionCachesGLES& caches = GetFixedFunctionCachesGLES(2);
    m_Device->PrepareDrawState(0);
    const size_t programs = caches.programs.size();
    m_Device->PrepareDrawState(0);
    EXPECT_EQ(caches.programs.size(), programs); // the same state links nothing new

    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    const GLint location = glGetUniformLocation(GLuint(current), "glstate_matrix_texture3");
    ASSERT_GE(location, 0);
    GLfloat m[16] = {};
    glGetUniformfv(GLuint(current), location, m);
    const float expected[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m[i], expected[i]) << i;
    EXPECT_TRUE(m_Device->TexGenQueryUnitB(3));
    EXPECT_TRUE(m_Device->TexGenQueryAnyB());
    EXPECT_FALSE(m_Device->TexGenQueryUnitA(3));
    EXPECT_FALSE(m_Device->TexGenQueryUnitB(4));
}

TEST(TextureFormats, CompressedLevelSizesAndConversions) {
    EXPECT_EQ(CalculateImageSize(2, 2, kTexFormatPVRTC_RGBA4), 32);
    EXPECT_EQ(CalculateImageSize(1, 1, kTexFormatDXT5), 16);
    EXPECT_EQ(CalculateImageSize(5, 5, kTexFormatDXT1), 32);
    // ETC, ETC2 and EAC count whole 4x4 blocks: sides that are no multiple of 4 never under-size the data.
    EXPECT_EQ(CalculateImageSize(5, 3, kTexFormatETC_RGB4), 2 * 1 * 8);
    EXPECT_EQ(CalculateImageSize(6, 6, kTexFormatETC2_RGBA8), 2 * 2 * 16);
    EXPECT_EQ(CalculateImageSize(1, 1, kTexFormatEAC_R), 8);
    EXPECT_EQ(CalculateImageSize(7, 9, kTexFormatEAC_RG), 2 * 3 * 16);
    EXPECT_EQ(CalculateImageSize(4, 4, 15), 0); // a format of unknown size
    EXPECT_EQ(CalculateImageSize(4, 4, 8), 48); // BGR24
}

TEST_F(GlesDrawTest, FormatsWithoutGlFormatUploadConvertedByTheSoftwareBlitter) {
    // ARGB32 and BGR24 have no GL ES 2 format: their levels go up as RGBA32 and RGB24, converted on the CPU.
    struct Case {
        int format;
        std::vector<uint8_t> texel;
        uint8_t r, g, b, a;
    };
    const Case cases[] = {
        {kTexFormatARGB32, {40, 10, 20, 30}, 10, 20, 30, 40},
        {kTexFormatBGR24, {30, 20, 10}, 10, 20, 30, 255},
    };
    for (const Case& c : cases) {
        m_Device->UploadTexture2D(m_Texture, kTexDim2D, c.texel.data(), int(c.texel.size()), 1, 1, c.format, 1, 0, 0,
                                  0, 0);
        const std::vector<uint8_t> texel = ReadTextureLevel0(GetTextureNameGLES(m_Texture), 1, 1);
        EXPECT_EQ(std::vector<uint8_t>(texel.begin(), texel.begin() + 4), std::vector<uint8_t>({c.r, c.g, c.b, c.a}))
            << c.format;
    }
}

TEST_F(GlesDrawTest, ParametersLeaveUnitZeroUnboundAndClampTheirValues) {
    const uint8_t texel[4] = {1, 2, 3, 4};
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, texel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    m_Device->SetTextureParams(m_Texture, kTexDim2D, 2, 1, 16, false, 0); // trilinear without mipmaps
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    glBindTexture(GL_TEXTURE_2D, GetTextureNameGLES(m_Texture));
    GLint minFilter = 0, magFilter = 0, wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_Device->InvalidateState();
}

TEST_F(GlesDrawTest, AForgottenColourIsNotWrittenAsTheConstantColour) {
    m_Device->InvalidateState(); // the cached colour becomes the "unknown" marker
    m_Device->PrepareDrawState(0);
    const BuiltinVector4& color = m_Device->GetBuiltinParamValues().GetVector(kShaderVecGlesFFColor);
    EXPECT_EQ(color.x, 1.0f);
    EXPECT_EQ(color.w, 1.0f);
    const float red[4] = {1, 0, 0, 1};
    m_Device->SetColor(red);
    m_Device->PrepareDrawState(0);
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(kShaderVecGlesFFColor).y, 0.0f);
}

namespace {

// One interleaved stream: position (3 floats), colour (4 bytes), uv0 (2 floats); 24 bytes per vertex.
struct MeshVertex {
    float position[3];
    uint8_t color[4];
    float uv[2];
};

VertexDataRecord InterleavedRecord(const MeshVertex* vertices, int count) {
    VertexDataRecord record;
    record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    record.channels[kShaderChannelColor] = {0, 12, 2, 1};
    record.channels[kShaderChannelTexCoord0] = {0, 16, 0, 2};
    record.streams[0].channelMask =
        1u << kShaderChannelVertex | 1u << kShaderChannelColor | 1u << kShaderChannelTexCoord0;
    record.streams[0].stride = sizeof(MeshVertex);
    record.data = reinterpret_cast<const uint8_t*>(vertices);
    record.dataSize = int(sizeof(MeshVertex)) * count;
    record.vertexCount = count;
    return record;
}

VertexChannelBindings StandardBindings() {
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    bindings.Bind(kShaderChannelTexCoord0, 5);
    return bindings;
}

} // namespace

TEST_F(GlesDrawTest, AQuadMeshDrawsItsTextureThroughTheFixedFunctionPath) {
    const uint8_t texels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, texels, sizeof(texels), 2, 2, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    m_Device->SetTextureParams(m_Texture, kTexDim2D, 0, 1, 1, false, 0);
    UseTextureModulate();
    const MeshVertex vertices[4] = {{{-1, -1, 0}, {255, 255, 255, 255}, {0, 0}},
                                    {{1, -1, 0}, {255, 255, 255, 255}, {1, 0}},
                                    {{1, 1, 0}, {255, 255, 255, 255}, {1, 1}},
                                    {{-1, 1, 0}, {255, 255, 255, 255}, {0, 1}}};
    const uint16_t indices[4] = {0, 1, 2, 3};
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(InterleavedRecord(vertices, 4));
    vbo->UpdateIndexData(IndexDataRecord{indices, 4, 0});
    GfxDeviceStats::Counters& counters = m_Device->GetFrameStats().GetWritableCounters();
    counters = GfxDeviceStats::Counters();
    vbo->DrawVBO(StandardBindings(), 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(counters.triangles, 2);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const std::vector<uint8_t> pixels = ReadTarget();
    auto at = [&](int x, int y) { return &pixels[size_t((y * kSize + x) * 4)]; };
    EXPECT_EQ(at(8, 8)[0], 255);   // bottom left: red
    EXPECT_EQ(at(56, 8)[1], 255);  // bottom right: green
    EXPECT_EQ(at(8, 56)[2], 255);  // top left: blue
    EXPECT_EQ(at(56, 56)[0], 255); // top right: white
    EXPECT_EQ(at(56, 56)[1], 255);

    // A range past the mesh's indices is refused instead of read.
    LogCapture log;
    vbo->DrawVBO(StandardBindings(), 2, 4, kPrimitiveQuads, 0, 4);
    EXPECT_TRUE(log.Contains("the index range passes the mesh's indices"));
    EXPECT_EQ(counters.drawCalls, 1);
    m_Device->DeleteVBO(vbo);
}

TEST_F(GlesDrawTest, SmallDynamicMeshesStayInClientMemory) {
    GetDeviceCaps().clientArraysForDynamic = true;
    std::vector<MeshVertex> vertices(43); // 1032 bytes: above the client-memory limit of 1024
    GLES2VBO small(*m_Device), large(*m_Device);
    small.SetVertexStreamMode(0, 2);
    large.SetVertexStreamMode(0, 2);
    small.UpdateVertexData(InterleavedRecord(vertices.data(), 42)); // 1008 bytes
    large.UpdateVertexData(InterleavedRecord(vertices.data(), 43));
    EXPECT_FALSE(small.AreVerticesInGL());
    EXPECT_TRUE(large.AreVerticesInGL());
    EXPECT_NE(large.GetVertexBuffer(2), 0u);

    // Behind a render thread small dynamic meshes and their indices go to GL buffers too.
    SetGfxThreadingMode(kGfxThreadingClientThreaded);
    GLES2VBO threaded(*m_Device);
    threaded.SetVertexStreamMode(0, 2);
    threaded.SetIndicesDynamic(true);
    threaded.UpdateVertexData(InterleavedRecord(vertices.data(), 42));
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    threaded.UpdateIndexData(IndexDataRecord{indices, 6, 0});
    SetGfxThreadingMode(kGfxThreadingDirect);
    EXPECT_TRUE(threaded.AreVerticesInGL());
    EXPECT_TRUE(threaded.AreIndicesInGL());

    // Vertex data shorter than its stream is not read past its end.
    LogCapture log;
    VertexDataRecord truncated = InterleavedRecord(vertices.data(), 43);
    truncated.dataSize -= 1;
    small.UpdateVertexData(truncated);
    EXPECT_TRUE(log.Contains("Vertex data is shorter than its streams"));
}

// Every fill of a GL buffer counts as an upload (with its bytes) in the device statistics, and the buffer's memory is
// recorded as an outside allocation under its GL name tagged 0xC0000000 until the buffer goes.
TEST_F(GlesDrawTest, BufferUploadsAreCountedAndTheirMemoryRecorded) {
    GfxDeviceStats::Counters& counters = m_Device->GetFrameStats().GetWritableCounters();
    counters = GfxDeviceStats::Counters();
    auto recorded = [](unsigned name) {
        OutsideAllocation record{};
        return FindRegisteredAllocation(reinterpret_cast<const void*>(uintptr_t(0xC0000000u | name)), record)
                   ? int64_t(record.size)
                   : int64_t(-1);
    };
    std::vector<MeshVertex> vertices(43);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    unsigned names[4] = {};
    {
        GLES2VBO dynamic(*m_Device);
        dynamic.SetVertexStreamMode(0, 2); // three rotating buffers, each filled
        dynamic.UpdateVertexData(InterleavedRecord(vertices.data(), 43));
        dynamic.UpdateIndexData(IndexDataRecord{indices, 6, 0});
        ASSERT_TRUE(dynamic.AreVerticesInGL());
        const int64_t vertexBytes = counters.vertexBufferUploadBytes / 3;
        EXPECT_GE(vertexBytes, int64_t(43 * sizeof(MeshVertex)));
        EXPECT_EQ(counters.vertexBufferUploads, 3);
        EXPECT_EQ(counters.indexBufferUploads, 1);
        EXPECT_EQ(counters.indexBufferUploadBytes, 12);
        for (int i = 0; i < 3; ++i) {
            names[i] = dynamic.GetVertexBuffer(i);
            EXPECT_EQ(recorded(names[i]), vertexBytes) << i;
        }
        names[3] = dynamic.GetIndexBuffer();
        EXPECT_EQ(recorded(names[3]), 12);

        // Refilled in place: counted again, recorded once with the same size.
        dynamic.UpdateVertexData(InterleavedRecord(vertices.data(), 43));
        EXPECT_EQ(counters.vertexBufferUploads, 6);
        EXPECT_EQ(recorded(names[0]), vertexBytes);
    }
    for (unsigned name : names)
        EXPECT_EQ(recorded(name), -1) << "buffer " << name << " still recorded after it went";
}

// A shader sub-program as the devices see it: a GPU program, a parameter record per fog mode and channel bindings.
struct FakeSubProgram {
    GpuProgram* program = nullptr;
    GpuProgramParameters records[4];
    VertexChannelBindings channels;
};
struct FakeSubProgramAccess {
    FakeSubProgramAccess() {
        saved = GetSubProgramAccess();
        SubProgramAccess& access = GetSubProgramAccess();
        access.program = [](SubProgram* sub) { return reinterpret_cast<FakeSubProgram*>(sub)->program; };
        access.parameters = [](SubProgram* sub, int fogMode) {
            return &reinterpret_cast<FakeSubProgram*>(sub)->records[fogMode];
        };
        access.channels = [](SubProgram* sub) { return &reinterpret_cast<FakeSubProgram*>(sub)->channels; };
        access.destroy = [](SubProgram* sub) { delete reinterpret_cast<FakeSubProgram*>(sub); };
    }
    ~FakeSubProgramAccess() { GetSubProgramAccess() = saved; }
    SubProgramAccess saved;
};

// A GLSL program whose fragment colour is the "_Tint" value.
const char kTintProgram[] = "!!GLES\n"
                            "#ifdef VERTEX\n"
                            "attribute vec4 _glesVertex;\n"
                            "uniform highp mat4 glstate_matrix_mvp;\n"
                            "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                            "#endif\n"
                            "#ifdef FRAGMENT\n"
                            "uniform lowp vec4 _Tint;\n"
                            "void main() { gl_FragColor = _Tint; }\n"
                            "#endif\n";

// A GLSL pass without fog code of its own drawn under the device's fog: the pass asks for the fog mode's parameters,
// which builds the variant from the patched texts into the mode's own record; drawn with that record the variant
// draws the pass's values blended towards the fog colour. Mode 0 builds nothing, other modes only when asked; the
// record of mode 0 draws the program without fog.
TEST_F(GlesDrawTest, GlslProgramsDrawTheirFogVariantUnderFog) {
    FakeSubProgramAccess access;
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kTintProgram, output));
    ASSERT_TRUE(created && created->IsSupported());
    EXPECT_TRUE(output.parametersPerFogMode);
    // The creation output names the properties the program reads that are not built-ins, with their bytes.
    EXPECT_EQ(output.usedProperties.ids, (std::set<int32_t>{Tincture::PropertyName::Init("_Tint").index}));
    EXPECT_EQ(output.usedProperties.bytes, 16);
    auto& program = static_cast<GlslGpuProgramGLES&>(*created);
    FakeSubProgram fake;
    fake.program = created.get();
    fake.records[0] = output.GetParameters();
    auto* sub = reinterpret_cast<SubProgram*>(&fake);
    EXPECT_EQ(m_Device->CreateShaderParameters(sub, 0), nullptr);
    EXPECT_EQ(program.GetGLProgram(kFogLinear), 0u) << "mode 0 creates nothing";
    GpuProgramParameters* linear = m_Device->CreateShaderParameters(sub, kFogLinear);
    ASSERT_EQ(linear, &fake.records[kFogLinear]);
    EXPECT_EQ(m_Device->CreateShaderParameters(sub, kFogLinear), linear) << "built once, found again";
    EXPECT_NE(program.GetGLProgram(kFogLinear), 0u);
    EXPECT_EQ(program.GetGLProgram(kFogExp), 0u) << "variants are built only for modes asked for";
    EXPECT_EQ(linear->GetValueParams().size(), fake.records[0].GetValueParams().size());

    auto prepare = [](const GpuProgramParameters& params) {
        std::vector<uint8_t> values;
        params.PrepareValues(
            values,
            [](void*, int, int wanted, float* out) {
                out[0] = 1.0f, out[1] = 0.0f, out[2] = 0.0f, out[3] = 1.0f; // the tint: red
                return wanted;
            },
            nullptr);
        return values;
    };
    auto draw = [&](const GpuProgramParameters& params) {
        const std::vector<uint8_t> values = prepare(params);
        GpuProgram* programs[kShaderTypeCount] = {nullptr, created.get()};
        const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, &params};
        const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};
        m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
        DrawFullQuad(1, 1, 1, 1);
    };
    auto centre = [&] {
        const std::vector<uint8_t> pixels = ReadTarget();
        const uint8_t* p = &pixels[(kSize / 2 * kSize + kSize / 2) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    auto near = [](const std::vector<int>& got, std::vector<int> want) {
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(got[c] - want[c]) > 3)
                return false;
        return true;
    };
    // Clip-space depth is 0 here, so linear fog's factor is end / (end - start).
    struct Case {
        float start, end;
        std::vector<int> expected;
    } cases[] = {{-1.0f, 0.0f, {0, 255, 0, 255}}, {-1.0f, 1.0f, {128, 128, 0, 255}}, {0.0f, 1.0f, {255, 0, 0, 255}}};
    for (const Case& c : cases) {
        GfxFogParams fog;
        fog.mode = kFogLinear;
        fog.color[0] = 0, fog.color[1] = 1, fog.color[2] = 0, fog.color[3] = 1;
        fog.start = c.start, fog.end = c.end;
        m_Device->EnableFog(fog);
        draw(*linear);
        EXPECT_TRUE(near(centre(), c.expected)) << "fog from " << c.start << " to " << c.end;
    }
    m_Device->DisableFog();
    draw(fake.records[0]);
    EXPECT_TRUE(near(centre(), {255, 0, 0, 255}));
    GpuProgram* none[kShaderTypeCount] = {};
    m_Device->SetShadersThreadable(nullptr, none, nullptr, nullptr);

    // A sub-program given to the device to destroy is gone with it.
    auto* owned = new FakeSubProgram();
    m_Device->DestroySubProgram(reinterpret_cast<SubProgram*>(owned));
    m_Device->DestroySubProgram(nullptr);
}

// Under the per-bind flag (set by the GL ES 3 probe) a program made current again writes every uniform again, so a
// value written while another program was bound does not survive; without it the value cache skips the write.
TEST_F(GlesDrawTest, AProgramMadeCurrentAgainWritesItsUniformsAgainUnderThePerBindFlag) {
    FakeSubProgramAccess access;
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kTintProgram, output));
    ASSERT_TRUE(created && created->IsSupported());
    const GpuProgramParameters params = output.GetParameters();
    const GLuint glProgram = static_cast<GlslGpuProgramGLES&>(*created).GetGLProgram(0);
    auto drawRed = [&] {
        std::vector<uint8_t> values;
        params.PrepareValues(
            values,
            [](void*, int, int wanted, float* out) {
                out[0] = 1.0f, out[1] = 0.0f, out[2] = 0.0f, out[3] = 1.0f;
                return wanted;
            },
            nullptr);
        GpuProgram* programs[kShaderTypeCount] = {nullptr, created.get()};
        const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, &params};
        const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};
        m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
        DrawFullQuad(1, 1, 1, 1);
    };
    auto centreRed = [&] {
        const std::vector<uint8_t> pixels = ReadTarget();
        return pixels[(kSize / 2 * kSize + kSize / 2) * 4] > 200;
    };
    const bool saved = GetDeviceCaps().resetProgramRecordsOnBind;
    for (bool flag : {false, true}) {
        GetDeviceCaps().resetProgramRecordsOnBind = flag;
        auto drawFixedFunction = [&] { // the fixed-function program becomes current
            GpuProgram* none[kShaderTypeCount] = {};
            m_Device->SetShadersThreadable(nullptr, none, nullptr, nullptr);
            DrawFullQuad(0, 1, 0, 1);
        };
        drawFixedFunction();
        drawRed();
        ASSERT_TRUE(centreRed());
        drawFixedFunction();
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        glUseProgram(glProgram);
        glUniform4f(glGetUniformLocation(glProgram, "_Tint"), 0, 0, 1, 1);
        glUseProgram(GLuint(current));
        drawRed();
        EXPECT_EQ(centreRed(), flag) << "per-bind flag " << flag;
    }
    GetDeviceCaps().resetProgramRecordsOnBind = saved;
    GpuProgram* none[kShaderTypeCount] = {};
    m_Device->SetShadersThreadable(nullptr, none, nullptr, nullptr);
}

// A fragment text that writes no known output colour cannot take fog: the failure is reported once and the program
// draws without fog from then on.
TEST_F(GlesDrawTest, AFogVariantThatCannotBePatchedFallsBackToTheProgram) {
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(
        m_Device->CreateGpuProgram("!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                                   "void main() { gl_Position = _glesVertex; }\n#endif\n"
                                   "#ifdef FRAGMENT\nvoid main() { }\n#endif\n",
                                   output));
    ASSERT_TRUE(created && created->IsSupported());
    auto& program = static_cast<GlslGpuProgramGLES&>(*created);
    GpuProgramParameters record;
    VertexChannelBindings channels;
    LogCapture log;
    EXPECT_EQ(program.CreateFogVariant(kFogExp2, record, channels), 0);
    EXPECT_TRUE(log.Contains("failed to patch fog code into shader"));
    EXPECT_TRUE(program.FogVariantFailed(kFogExp2));
    LogCapture again;
    EXPECT_EQ(program.CreateFogVariant(kFogExp2, record, channels), 0);
    EXPECT_FALSE(again.Contains("failed to patch")) << "a failed variant is not tried again";
    EXPECT_EQ(program.CreateFogVariant(0, record, channels), 0);
    EXPECT_EQ(program.FogModeOfParameters(&record), 0);
}

namespace {

// GL ES 2 buffers normalise locations 2-10 when their channel is signed bytes, GL ES 3 buffers every byte channel
// there; neither normalises the position. The device keeps the enabled mask of the locations it bound.
TEST_F(GlesDrawTest, ByteChannelsAreNormalisedByTheBuffersRulesButNotThePosition) {
    static const uint8_t bytes[16] = {};
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);    // location 0
    bindings.Bind(kShaderChannelTexCoord0, 5); // location 3
    bindings.Bind(kShaderChannelTexCoord1, 6); // location 4
    VertexAttribSourceGLES sources[6];
    sources[kShaderChannelVertex] = VertexAttribSourceGLES{bytes, 4, 4, GL_BYTE, 0};
    sources[kShaderChannelTexCoord0] = VertexAttribSourceGLES{bytes, 4, 4, GL_BYTE, 0};
    sources[kShaderChannelTexCoord1] = VertexAttribSourceGLES{bytes, 4, 4, GL_UNSIGNED_BYTE, 0};
    const struct {
        VertexAttribRulesGLES rules;
        GLint expected[3][2];
    } cases[] = {{VertexAttribRulesGLES::kES2, {{0, GL_FALSE}, {3, GL_TRUE}, {4, GL_FALSE}}},
                 {VertexAttribRulesGLES::kES3, {{0, GL_FALSE}, {3, GL_TRUE}, {4, GL_TRUE}}}};
    for (const auto& c : cases) {
        DisableAllVertexAttribsGLES(*m_Device);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        BindVertexAttribsGLES(*m_Device, bindings, sources,
                              (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0) |
                                  (1u << kShaderChannelTexCoord1),
                              c.rules);
        for (const auto& e : c.expected) {
            GLint normalized = -1;
            glGetVertexAttribiv(GLuint(e[0]), GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
            EXPECT_EQ(normalized, e[1]) << "location " << e[0] << " es3 " << (c.rules == VertexAttribRulesGLES::kES3);
        }
        EXPECT_EQ(m_Device->EnabledVertexAttribMask(), (1u << 0) | (1u << 3) | (1u << 4));
    }
    DisableAllVertexAttribsGLES(*m_Device);
    EXPECT_EQ(m_Device->EnabledVertexAttribMask(), 0u);
}

// Texture-coordinate generation that reads the position is fed, by GL ES 2 buffers, from the position channel only
// when the program's assignment requires that channel, not merely because the mesh has it; GL ES 3 buffers feed it
// whenever the mesh has the channel.
TEST_F(GlesDrawTest, TexGenIsFedFromTheChannelsTheBuffersRulesName) {
    static const float positions[12] = {};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_Device->SetTexture(kShaderFragment, 0, 0, TextureID(), kTexDim2D, std::numeric_limits<float>::infinity());
    m_Device->SetTextureTransform(0, kTexDim2D, 2, true, identity); // unit 0 generates from the position
    ASSERT_TRUE(m_Device->TexGenQueryUnitA(0));
    VertexAttribSourceGLES sources[6];
    sources[kShaderChannelVertex] = VertexAttribSourceGLES{positions, 12, 3, GL_FLOAT, 0};
    sources[kShaderChannelColor] = VertexAttribSourceGLES{positions, 12, 4, GL_UNSIGNED_BYTE, 0};
    const uint32_t present = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    for (const bool es3 : {false, true}) {
        for (const bool requiresPosition : {false, true}) {
            SCOPED_TRACE(std::string(es3 ? "es3 " : "es2 ") + (requiresPosition ? "position required" : "colour only"));
            VertexChannelBindings bindings;
            bindings.Bind(kShaderChannelColor, 2); // location 1
            if (requiresPosition)
                bindings.Bind(kShaderChannelVertex, 1);
            DisableAllVertexAttribsGLES(*m_Device);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            BindVertexAttribsGLES(*m_Device, bindings, sources, present,
                                  es3 ? VertexAttribRulesGLES::kES3 : VertexAttribRulesGLES::kES2);
            EXPECT_EQ((m_Device->EnabledVertexAttribMask() >> 3) & 1u, requiresPosition || es3 ? 1u : 0u);
        }
    }
    DisableAllVertexAttribsGLES(*m_Device);
    m_Device->SetTextureTransform(0, kTexDim2D, 0, true, identity);
}

} // namespace

namespace {
std::vector<std::string> g_NamesGivenIDs;
int32_t RecordingNameInit(const char* name) {
    g_NamesGivenIDs.emplace_back(name);
    return int32_t(g_NamesGivenIDs.size()) + 500;
}
} // namespace

// The generated vertex shaders' block names get their property IDs when the engine's graphics start (before any
// fixed-function program reflects them), in this order.
TEST_F(GlesDrawTest, FixedFunctionBlockNamesAreRegisteredWhenGraphicsStart) {
    g_NamesGivenIDs.clear();
    Tincture::SetPropertyNameInitFunction(&RecordingNameInit);
    GlobalCallbacks::Get()[GlobalCallbacks::kInitializedEngineGraphics].Invoke();
    Tincture::SetPropertyNameInitFunction(nullptr);
    const std::vector<std::string> first(g_NamesGivenIDs.begin(),
                                         g_NamesGivenIDs.begin() + std::min<size_t>(g_NamesGivenIDs.size(), 2));
    EXPECT_EQ(first, (std::vector<std::string>{"_ffTransform", "_ffUVTransform"}));
    m_Device.reset();
    g_NamesGivenIDs.clear();
    Tincture::SetPropertyNameInitFunction(&RecordingNameInit);
    GlobalCallbacks::Get()[GlobalCallbacks::kInitializedEngineGraphics].Invoke();
    Tincture::SetPropertyNameInitFunction(nullptr);
    EXPECT_TRUE(g_NamesGivenIDs.empty()) << "no device, no registration";
}

namespace {
int g_Finishes = 0;
void CountingFinish() {
    ++g_Finishes;
    glFinish();
}
int64_t RecordedTextureBytes(TextureID texture) {
    OutsideAllocation record{};
    return FindRegisteredAllocation(reinterpret_cast<const void*>(uintptr_t(uint32_t(texture.m_ID))), record)
               ? int64_t(record.size)
               : int64_t(-1);
}
} // namespace

// GL ES 2 finishes once per frame before re-uploading a texture that exists, by a full, a partial or a cube upload;
// full uploads report the texture's memory to the memory manager under its ID and deleting the texture removes it.
TEST_F(GlesDrawTest, TextureReuploadsFinishOncePerFrameAndUploadsReportTheirMemory) {
    GetDeviceCaps().finishBeforeTextureReupload = true;
    GetGlesFunctions().Finish = &CountingFinish;
    g_Finishes = 0;
    ClearTextureReuploadFinishMarkGLES();
    const TextureID plane(7101), cube(7102);
    std::vector<uint8_t> texels(4 * 4 * 4 * 6, 200);
    m_Device->UploadTexture2D(plane, kTexDim2D, texels.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    EXPECT_EQ(g_Finishes, 0) << "a first upload";
    EXPECT_EQ(RecordedTextureBytes(plane), 64);
    m_Device->UploadTextureCube(cube, texels.data(), 6 * 64, 64, 4, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(g_Finishes, 0);
    EXPECT_EQ(RecordedTextureBytes(cube), 6 * 64);
    m_Device->UploadTextureSubData2D(plane, texels.data(), 16, 0, 0, 0, 2, 2, kTexFormatRGBA32, 0);
    EXPECT_EQ(g_Finishes, 1) << "a partial re-upload";
    EXPECT_EQ(RecordedTextureBytes(plane), 64) << "unchanged by a partial upload";
    m_Device->UploadTextureCube(cube, texels.data(), 6 * 64, 64, 4, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(g_Finishes, 1) << "once per frame";
    ClearTextureReuploadFinishMarkGLES();
    m_Device->UploadTextureCube(cube, texels.data(), 6 * 64, 64, 4, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(g_Finishes, 2) << "a cube re-upload in the next frame";
    // An upload that ends in an error leaves the texture without a record (not a 0-byte one); a chain of no
    // levels records 0 bytes.
    {
        LogCapture log;
        GetDeviceCaps().textureFormatSupported[kTexFormatPVRTC_RGBA4] = true;
        m_Device->UploadTexture2D(plane, kTexDim2D, texels.data(), 32, 8, 8, kTexFormatPVRTC_RGBA4, 1, 0, 0, 0, 1);
        EXPECT_TRUE(log.Contains("Format not supported: 33!")) << "no sRGB PVRTC";
        EXPECT_EQ(RecordedTextureBytes(plane), -1);
        EXPECT_EQ(GetTextureMemoryGLES(plane), 0);
        m_Device->UploadTextureCube(cube, texels.data(), 64, 64, 4, kTexFormatRGBA32, 1, 0, 0);
        EXPECT_EQ(RecordedTextureBytes(cube), -1) << "five faces short";
    }
    m_Device->UploadTexture2D(plane, kTexDim2D, texels.data(), 64, 4, 4, kTexFormatRGBA32, 0, 0, 0, 0, 0);
    EXPECT_EQ(RecordedTextureBytes(plane), 0);
    glGetError(); // the chain's last level, -1, is refused by GL where the max-level parameter is set
    m_Device->DeleteTexture(plane);
    m_Device->DeleteTexture(cube);
    EXPECT_EQ(RecordedTextureBytes(plane), -1);
    EXPECT_EQ(RecordedTextureBytes(cube), -1);
    GetGlesFunctions().Finish = &glFinish;
    ClearTextureReuploadFinishMarkGLES();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Parameters of a texture whose dimension has no GL target are not set (no GL error); GL ES 2 still leaves unit 0
// without a 2D texture.
TEST_F(GlesDrawTest, TextureParamsOfADimensionWithoutTargetOnlyUnbind) {
    const TextureID plane(7103);
    std::vector<uint8_t> texels(64, 1);
    m_Device->UploadTexture2D(plane, kTexDim2D, texels.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    m_Device->SetTexture(kShaderFragment, 0, 0, plane, kTexDim2D, std::numeric_limits<float>::infinity());
    m_Device->SetTextureParams(plane, kTexDim3D, 0, 1, 1, false, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint bound = -1;
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "unit 0 left without a 2D texture";
    m_Device->DeleteTexture(plane);
}
