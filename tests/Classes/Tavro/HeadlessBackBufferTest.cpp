#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/PngFile.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

// The headless back buffer end to end: the platform's context makes and binds its framebuffer, the device created
// afterwards draws its frame there, reads it back, and the platform captures the same picture to a PNG.
TEST_F(ShellTest, TheDeviceDrawsIntoAndReadsTheHeadlessBackBuffer) {
    std::unique_ptr<ios::GLContext> context = ios::GLContext::Create(ios::kGLApiGLES2);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(ios::GLContext::SetCurrent(context.get()));
    ASSERT_TRUE(context->CreateBackBuffer(24, 12));

    const DeviceCaps savedCaps = GetDeviceCaps();
    ResetGlesFunctions();
    ResetGlesExtensionCache();
    std::unique_ptr<GfxDeviceGLES> device;
    {
        LogCapture quiet;
        device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
    }
    device->SetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    device->BeginFrame();
    // Half the frame cleared again in blue, through the device's viewport and scissor.
    device->SetScissorRect(0, 0, 12, 12);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    device->Clear(kGfxClearColor, blue, 1.0f, 0);
    device->DisableScissor();
    device->EndFrame();

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), context->BackBufferFramebuffer());
    std::vector<uint8_t> pixels(24 * 12 * 4);
    ASSERT_TRUE(device->CaptureScreenshot(0, 0, 24, 12, pixels.data()));
    EXPECT_EQ(pixels[2], 255);              // (0, 0) blue
    EXPECT_EQ(pixels[size_t(23 * 4)], 255); // (23, 0) red

    const std::string path = m_Temp.Path() + "/frame.png";
    ASSERT_TRUE(context->CaptureBackBufferToPng(path));
    ios::PngImage image;
    ASSERT_TRUE(ios::ReadPngRGBA(path, image));
    EXPECT_EQ(image.PixelAt(0, 11), 0x0000FFFFu);
    EXPECT_EQ(image.PixelAt(23, 0), 0xFF0000FFu);

    device.reset();
    GetDeviceCaps() = savedCaps;
    ResetGlesExtensionCache();
    ios::GLContext::SetCurrent(nullptr);
}
