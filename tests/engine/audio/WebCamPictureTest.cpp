/*
 * Camera frames are followed into real textures here: one test reads pixels back through OpenGL
 * ES, the other compares texture entries on the Metal device. In both, a fake camera is listed and
 * Play opens it. The GL test then delivers each frame, runs the module's update pass and reads the
 * texture. The graphics device and the camera list are global, so each test hands back a null
 * device and an empty list.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "engine/audio/video/WebCamTexture.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/IAudio.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalContext.h"
#include "platform/ios/CameraCapture.h"
#include "tests/engine/gfx/GlesTestContext.h"

namespace {

// Level 0 of a device texture, read through a framebuffer of the test's own, as RGBA bytes.
std::vector<uint8_t> ReadWebCamTextureGL(TextureID id, int width, int height) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureNameGLES(id), 0);
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    // An incomplete framebuffer leaves the pixels at zero, so the comparison fails instead of
    // using undefined data.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

class WebCamPictureTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        // Ownership leaves the base fixture here, so TearDown has to replace the device rather
        // than rely on the base to free it.
        SetGfxDevice(m_Device.release());
    }
    void TearDown() override {
        // The texture goes while the GL device is still installed, and that device is replaced
        // before the base fixture is torn down.
        if (m_Texture != nullptr)
            DestroySingleObject(m_Texture);
        ios::SetCaptureDevices({});
        if (!IsSkipped())
            SetGfxDevice(CreateNullGfxDevice());
        GlesDeviceTest::TearDown();
    }
    WebCamTexture* m_Texture = nullptr;
};

TEST_F(WebCamPictureTest, EachNewFrameShowsInTheDeviceTexture) {
    ios::SetCaptureDevices({{"Cam", false, 4, 2}});
    m_Texture = dynamic_object_cast<WebCamTexture>(
        Object::Produce(WebCamTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    ASSERT_NE(m_Texture, nullptr);
    ASSERT_TRUE(m_Texture->Play());
    // Camera pixels are BGRA in memory: blue, then red.
    for (uint32_t bgra : {0xFF0000FFu, 0xFFFF0000u}) {
        ios::DeliverCameraFrame(m_Texture->GetCaptureController(), bgra);
        GetIAudio()->UpdateVideoTextures();
        const std::vector<uint8_t> rgba = ReadWebCamTextureGL(m_Texture->GetTextureID(), 4, 2);
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&bgra);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            ASSERT_EQ(rgba[i + 0], b[2]) << i;
            ASSERT_EQ(rgba[i + 1], b[1]) << i;
            ASSERT_EQ(rgba[i + 2], b[0]) << i;
            ASSERT_EQ(rgba[i + 3], b[3]) << i;
        }
    }
}

} // namespace

namespace {

// On Metal an open capture shows the device's one shared placeholder until its first frame, not an image of its own.
TEST(WebCamMetal, AnOpenCaptureShowsTheSharedPlaceholder) {
    metal::Device api("Test GPU");
    GetMetalHostHooks() = MetalHostHooks();
    GetMetalHostHooks().device = &api;
    GetMetalHostHooks().commandQueue = api.newCommandQueue();
    GetMetalHostHooks().screenWidth = 64;
    GetMetalHostHooks().screenHeight = 32;
    SetGfxDevice(CreateGfxDeviceMetal());
    auto* device = dynamic_cast<GfxDeviceMetal*>(GetGfxDevicePtr());
    ASSERT_NE(device, nullptr);
    ios::SetCaptureDevices({{"Cam", false, 4, 2}});
    auto* texture = dynamic_object_cast<WebCamTexture>(
        Object::Produce(WebCamTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->Play());
    const TextureID other = device->CreateTextureID();
    SetTextureWhiteMetal(other);
    // Without this check, two missing entries would compare equal below.
    ASSERT_NE(GetTextureEntryMetal(other), nullptr);
    EXPECT_EQ(GetTextureEntryMetal(texture->GetTextureID()), GetTextureEntryMetal(other));
    DestroySingleObject(texture);
    ios::SetCaptureDevices({});
    // The Metal device has to go before the hooks are cleared, and the hooks before api leaves
    // scope, since they point at that local object.
    SetGfxDevice(CreateNullGfxDevice());
    GetMetalHostHooks() = MetalHostHooks();
    ResetMetalFrameState();
}

} // namespace
