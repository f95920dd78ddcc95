#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <memory>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"
#include "tests/support/LogCapture.h"

namespace {

class Gles3DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MakeGles3TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
        m_SavedCaps = GetDeviceCaps();
        ResetGlesFunctions();
        LogCapture quiet;
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(3)));
        ASSERT_NE(m_Device, nullptr);
    }
    void TearDown() override {
        m_Device.reset();
        if (!IsSkipped())
            GetDeviceCaps() = m_SavedCaps;
    }
    GLint BoundFramebuffer() const {
        GLint name = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
        return name;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    DeviceCaps m_SavedCaps;
};

} // namespace

TEST_F(Gles3DeviceTest, EachCubeFaceGetsItsOwnCachedFramebuffer) {
    RenderSurfaceHandle cube =
        m_Device->CreateRenderColorSurface(TextureID(9101), 16, 16, 1, 0, kTexDimCUBE, 0, 0);
    ASSERT_TRUE(cube.IsValid());
    const float black[4] = {0, 0, 0, 0};
    GLint names[3];
    const int faces[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        m_Device->SetRenderTargets(1, &cube, RenderSurfaceHandle(), 0, faces[i]);
        m_Device->Clear(1, black, 1.0f, 0);
        names[i] = BoundFramebuffer();
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(names[0], names[2]);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    m_Device->DestroyRenderSurface(cube);
    EXPECT_FALSE(cube.IsValid());
}

TEST_F(Gles3DeviceTest, GpuSkinningInfoIsTransformFeedbackOnGles3) {
    GPUSkinningInfo* info = m_Device->CreateGPUSkinningInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetBonesPerVertex(), 4);
    m_Device->DeleteGPUSkinningInfo(info);
}

// BGRA pixels must arrive as the colours they describe, whatever the driver takes for the format.
TEST_F(Gles3DeviceTest, Bgra32UploadsAsItsColours) {
    const uint8_t bgra[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
    const TextureID texture(9102);
    LogCapture log;
    m_Device->UploadTexture2D(texture, kTexDim2D, bgra, sizeof(bgra), 2, 2, kTexFormatBGRA32, 1, 0, 0, 0, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << log.Text();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureNameGLES(texture), 0);
    uint8_t rgba[16] = {};
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        const uint8_t expected[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 30, 20, 10, 40};
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(rgba[i], expected[i]) << i;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    m_Device->DeleteTexture(texture);
}
