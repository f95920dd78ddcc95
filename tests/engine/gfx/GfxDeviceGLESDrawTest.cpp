#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr uint32_t kModulateTexturePrev = (1u << 24) | (1u << 16) | (1u << 8);
constexpr int kSize = 64;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A strict GL ES 2 device drawing into a 64 x 64 RGBA texture of its own (the headless back buffer stand-in).
class GlesDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MakeGles2TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL";
        ResetGlesTestState();
        m_SavedCaps = GetDeviceCaps();
        ResetGlesFunctions();
        {
            LogCapture quiet;
            m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
        }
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
        m_Device.reset();
        GetDeviceCaps() = m_SavedCaps;
        ResetGlesExtensionCache();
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
        ImageReference image{kTexFormatRGBA32, kSize, kSize, kSize * 4, pixels.data()};
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
        return pixels;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    DeviceCaps m_SavedCaps;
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
            p[0] = 255;                     // alpha
            p[1] = uint8_t(x * 80);         // red
            p[2] = uint8_t(y * 80);         // green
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
    EXPECT_EQ(m_Device->GetCachedStateForTest().immediate.vertices.size(), 3u);
}

TEST_F(GlesDrawTest, ImmediateAttributesAreStoredAsTheDrawReadsThem) {
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    {
        LogCapture log;
        m_Device->ImmediateTexCoord(8, 1, 2, 3);
        EXPECT_TRUE(log.Contains("Invalid unit for texcoord"));
    }
    m_Device->ImmediateVertex(0, 0, 0);
    const ImmediateVertexGLES& v = m_Device->GetCachedStateForTest().immediate.vertices.at(0);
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
    ImageReference image{kTexFormatRGBA32, 6, 5, rowBytes, pixels.data()};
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
    ImageReference shortRows{kTexFormatRGBA32, 6, 5, 6 * 4 - 1, pixels.data()};
    EXPECT_FALSE(m_Device->ReadbackImage(shortRows, 0, 0, 1, 1, 0, 0));
    ImageReference unsupported{kTexFormatDXT1, 4, 4, 8, pixels.data()};
    EXPECT_FALSE(m_Device->ReadbackImage(unsupported, 0, 0, 4, 4, 0, 0));
}
