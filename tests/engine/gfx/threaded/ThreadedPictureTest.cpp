#include <gtest/gtest.h>

#include "engine/gfx/DeviceCaps.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/engine/gfx/threaded/ClientPictureScene.h"
#include "tests/support/LogCapture.h"

// The GL ES 2 device drawing a small frame directly and through the threaded client: the same pixels in the render
// texture, the back buffer and the uploaded texture, with every GL call made by the worker, which holds the context
// from the client's start to its end.
TEST_F(GlesDeviceTest, AFrameDrawnThreadedEqualsTheSameFrameDrawnDirectly) {
    m_Device.reset();
    const client_picture::Comparison c = client_picture::CompareDirectAndThreaded([] {
        LogCapture quiet;
        return CreateGfxDeviceGLES(2);
    });
    EXPECT_TRUE(c.contextHandedOver);
    EXPECT_TRUE(c.contextBack);
    EXPECT_TRUE(c.workerThreadDrew);
    EXPECT_EQ(c.modeWhileThreaded, kGfxThreadingClientThreaded);
    EXPECT_EQ(c.modeAfter, kGfxThreadingDirect);
    // The frame drew something in each place.
    ASSERT_EQ(c.direct.surface.size(), size_t(16 * 16 * 4));
    EXPECT_NE(c.direct.surface[0], c.direct.surface[(8 * 16 + 8) * 4 + 1]);
    EXPECT_NE(c.direct.back[0 * 4 + 2], c.direct.back[(8 * 32 + 8) * 4 + 2]);
    // The batched meshes and the textured stage drew over the clear colour.
    const std::vector<uint8_t> clear = client_picture::PixelAt(c.direct.back, client_picture::kBackSize, 0, 0);
    EXPECT_NE(client_picture::PixelAt(c.direct.back, client_picture::kBackSize, 6, 26), clear);
    EXPECT_NE(client_picture::PixelAt(c.direct.back, client_picture::kBackSize, 28, 3), clear);
    EXPECT_EQ(c.threaded.surface, c.direct.surface);
    EXPECT_EQ(c.threaded.back, c.direct.back);
    EXPECT_EQ(c.threadedTexture, c.directTexture);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Threaded, combiners are made by the worker while the client answers at once: it refuses a set the GL ES device
// would refuse (one vertex attribute per stage beside position, normal and colour) instead of handing out
// combiners that do nothing when set.
TEST_F(GlesDeviceTest, ThreadedCombinersTheDeviceWouldRefuseAreRefusedAtCreation) {
    DeviceCaps& caps = GetDeviceCaps();
    const DeviceCaps saved = caps;
    caps.maxVertexAttributes = 6;
    caps.maxTextureUnits = 8;
    TextureCombinerStage stages[3];
    EXPECT_EQ(m_Device->CreateTextureCombiners(3, stages, nullptr, false, false), nullptr);
    client_picture::InstallContextHooks();
    {
        GfxDeviceClient client(m_Device.get(), true, false);
        EXPECT_EQ(client.CreateTextureCombiners(3, stages, nullptr, false, false), nullptr);
        TextureCombinersHandle* two = client.CreateTextureCombiners(2, stages, nullptr, false, false);
        EXPECT_NE(two, nullptr);
        client.SetTextureCombiners(two, nullptr);
        client.Flush();
        EXPECT_NE(static_cast<ClientTextureCombiners*>(two)->real, nullptr);
        client.DeleteTextureCombiners(two);
    }
    client_picture::RemoveContextHooks();
    caps = saved;
}
