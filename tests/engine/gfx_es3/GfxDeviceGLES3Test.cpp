#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <memory>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesFunctions.h"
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
