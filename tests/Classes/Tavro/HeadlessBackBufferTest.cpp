#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/player/ScreenshotStore.h"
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
    device->BeginFrame();
    // Half the frame cleared in blue, through the device's viewport and scissor; the frame's start clears the whole
    // buffer to black when it is first bound, whatever scissor is in force.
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
    EXPECT_EQ(pixels[2], 255);                  // (0, 0) blue
    EXPECT_EQ(pixels[size_t(23 * 4)], 0);       // (23, 0) black
    EXPECT_EQ(pixels[size_t(23 * 4 + 2)], 0);
    EXPECT_EQ(pixels[size_t(23 * 4 + 3)], 255);

    const std::string path = m_Temp.Path() + "/frame.png";
    ASSERT_TRUE(context->CaptureBackBufferToPng(path));
    ios::PngImage image;
    ASSERT_TRUE(ios::ReadPngRGBA(path, image));
    EXPECT_EQ(image.PixelAt(0, 11), 0x0000FFFFu);
    EXPECT_EQ(image.PixelAt(23, 0), 0x000000FFu);

    device.reset();
    GetDeviceCaps() = savedCaps;
    ResetGlesExtensionCache();
    ios::GLContext::SetCurrent(nullptr);
}

// On GL ES 3 a multisampled render texture is read, grabbed and resolved through single-sampled copies: GL cannot read
// multisampled pixels directly, and a readback must not report success for pixels it never got.
TEST_F(ShellTest, MultisampledTargetsOfTheGles3DeviceAreReadThroughResolvedCopies) {
    std::unique_ptr<ios::GLContext> context = ios::GLContext::Create(ios::kGLApiGLES3);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(ios::GLContext::SetCurrent(context.get()));
    ASSERT_TRUE(context->CreateBackBuffer(8, 8));
    const DeviceCaps savedCaps = GetDeviceCaps();
    ResetGlesFunctions();
    ResetGlesExtensionCache();
    std::unique_ptr<GfxDeviceGLES> device;
    {
        LogCapture quiet;
        device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(3)));
    }
    ASSERT_GE(GetDeviceCaps().maxSamples, 4);
    RenderSurfaceHandle msaa = device->CreateRenderColorSurface(TextureID(), 8, 8, 4, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(TextureID(), 8, 8, 4, kTexDim2D, 2, 0);
    RenderSurfaceHandle resolved =
        device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle grabbed =
        device->CreateRenderColorSurface(device->CreateTextureID(), 4, 4, 1, 0, kTexDim2D, 0, 0);
    ASSERT_EQ(msaa.object->samples, 4);
    device->SetRenderTargets(1, &msaa, depth, 0, -1);
    device->SetViewport(0, 0, 8, 8);
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    device->Clear(kGfxClearColor | kGfxClearDepth, green, 1.0f, 0);

    std::vector<uint8_t> pixels(8 * 8 * 4, 7);
    ASSERT_TRUE(device->CaptureScreenshot(0, 0, 8, 8, pixels.data()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(pixels[1], 255);
    EXPECT_EQ(pixels[size_t(63 * 4)], 0);
    device->GrabIntoRenderTexture(grabbed, RenderSurfaceHandle(), 2, 2, 4, 4);
    device->ResolveColorSurface(msaa, resolved);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    RenderSurfaceHandle noDepth = device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 0, 0);
    for (RenderSurfaceHandle target : {resolved, grabbed}) {
        device->SetRenderTargets(1, &target, noDepth, 0, -1);
        std::vector<uint8_t> copy(4 * 4 * 4, 7);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, 4, 4, copy.data()));
        EXPECT_EQ(copy[0], 0);
        EXPECT_EQ(copy[1], 255);
        EXPECT_EQ(copy[size_t(15 * 4 + 1)], 255);
    }
    for (RenderSurfaceHandle* s : {&msaa, &depth, &resolved, &grabbed, &noDepth})
        device->DestroyRenderSurface(*s);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    device.reset();
    GetDeviceCaps() = savedCaps;
    ResetGlesExtensionCache();
    ios::GLContext::SetCurrent(nullptr);
}

// The shell's screenshot entries are the engine's pending script request: taken once, and a capture without a device
// says so.
TEST_F(ShellTest, TheScreenshotEntriesTakeTheScriptsPendingRequest) {
    EXPECT_FALSE(IosScreenshotPending());
    RequestScreenshot(m_Temp.Path() + "/shot.png", 1);
    EXPECT_TRUE(IosScreenshotPending());
    LogCapture log;
    IosTakePendingScreenshot();
    EXPECT_FALSE(IosScreenshotPending());
    EXPECT_TRUE(log.Contains("Failed to capture screen shot"));
}
