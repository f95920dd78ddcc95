#include <gtest/gtest.h>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "tests/engine/gfx/threaded/ClientPictureScene.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"
#include "tests/support/LogCapture.h"

// The same frame on the GL ES 3 device: drawn through the threaded client it gives the pixels it gives directly.
TEST(ThreadedPictureGLES3Test, AFrameDrawnThreadedEqualsTheSameFrameDrawnDirectly) {
    if (!MakeGles3TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
    const DeviceCaps saved = GetDeviceCaps();
    ResetGlesFunctions();
    const client_picture::Comparison c = client_picture::CompareDirectAndThreaded([] {
        LogCapture quiet;
        return CreateGfxDeviceGLES(3);
    });
    GetDeviceCaps() = saved;
    EXPECT_TRUE(c.contextHandedOver);
    EXPECT_TRUE(c.contextBack);
    EXPECT_TRUE(c.workerThreadDrew);
    EXPECT_NE(c.direct.surface[0], c.direct.surface[(8 * 16 + 8) * 4 + 1]);
    EXPECT_NE(c.direct.back[0 * 4 + 2], c.direct.back[(8 * 32 + 8) * 4 + 2]);
    // The batched meshes and the textured stage drew over the clear colour.
    const std::vector<uint8_t> clear = client_picture::PixelAt(c.direct.back, client_picture::kBackSize, 0, 0);
    EXPECT_NE(client_picture::PixelAt(c.direct.back, client_picture::kBackSize, 6, 26), clear);
    EXPECT_NE(client_picture::PixelAt(c.direct.back, client_picture::kBackSize, 28, 3), clear);
    EXPECT_EQ(c.threaded.surface, c.direct.surface);
    EXPECT_EQ(c.threaded.back, c.direct.back);
    EXPECT_EQ(c.threadedTexture, c.directTexture);
}
