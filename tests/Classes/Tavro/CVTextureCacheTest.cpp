#include "Classes/Tavro/CVTextureCache.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "Classes/Tavro/CMVideoSampling.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/TavroAppController.h"
#include "tests/Classes/ShellGlesDevice.h"
#include "tests/Classes/ShellTestFixture.h"
#include "platform/ios/AssetReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextureTexel.h"

namespace {

// On GL ES the cache belongs to the main display surface's context: none can be made before that surface exists.
// Its textures are GL names over GL ES compatible BGRA buffers; what it refuses is reported and gives no texture,
// and a missing image gives none silently.
TEST_F(ShellTest, GlesTextureCacheFollowsTheMainDisplaysContext) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    {
        LogCapture log;
        EXPECT_EQ(MakeCVTextureCache(), nullptr);
        EXPECT_TRUE(log.Contains("Error at CVOpenGLESTextureCacheCreate: -6661"));
    }
    DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
    ASSERT_NE(main, nullptr);
    main->createView(true, false);
    main->initRendering();
    ios::CVTextureCacheRef cache = MakeCVTextureCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->context, TavroMainDisplayGLContext());

    ios::CVPixelBufferRef buffer;
    ios::CVTextureRef texture = MakeCVTargetTexture(cache, 4, 2, &buffer);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->pixelFormat, 0x42475241u);
    EXPECT_TRUE(buffer->HasAttribute("OpenGLESCompatibility"));
    EXPECT_FALSE(buffer->HasAttribute(ios::kCVPixelBufferMetalCompatibilityKey));
    EXPECT_TRUE(buffer->HasAttribute(ios::kCVPixelBufferIOSurfacePropertiesKey));
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(GetGLTextureFromCVTextureCache(texture), 0u);
    EXPECT_EQ(GetTextureFromCVTextureCache(texture), uintptr_t(texture->glName));
    EXPECT_FALSE(IsCacheTextureFlipped(texture));

    LogCapture log;
    EXPECT_EQ(MakeTextureFromCVTextureCache(cache, nullptr, 4, 2), nullptr);
    EXPECT_EQ(MakeTextureFromCVTextureCache(nullptr, buffer, 4, 2), nullptr);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(MakeTextureFromCVTextureCache(cache, buffer, 8, 2), nullptr);
    EXPECT_TRUE(log.Contains("Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661"));
    EXPECT_EQ(GetMetalTextureFromCVTextureCache(texture), nullptr);
    EXPECT_TRUE(log.Contains("TavroSelectedRenderingAPI() == apiMetal"));
}

// A surface asked for a pixel-buffer target renders into the buffer's texture at the rendering size; dropping the
// request releases the three objects and goes back to presenting directly.
TEST_F(ShellTest, GlesSurfaceTargetCanLiveInAPixelBuffer) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
    ASSERT_NE(main, nullptr);
    main->createView(true, false);
    RenderingSurfaceParams params;
    params.useCVTextureCache = true;
    main->recreateSurface(params);
    TavroDisplaySurfaceGLES* surface = main->surfaceGLES();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->cvTextureCache, nullptr);
    ASSERT_NE(surface->cvTextureCacheTexture, nullptr);
    ASSERT_NE(surface->cvPixelBuffer, nullptr);
    EXPECT_EQ(surface->cvPixelBuffer->width, int(surface->targetW));
    EXPECT_EQ(surface->cvPixelBuffer->height, int(surface->targetH));
    EXPECT_EQ(surface->targetColorRT, surface->cvTextureCacheTexture->glName);
    {
        CurrentContextScope scope(surface->context.get());
        glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    EXPECT_NE(surface->engineColorBuffer, surface->systemColorBuffer) << "the engine renders into the target";

    main->recreateSurface(RenderingSurfaceParams{});
    EXPECT_EQ(surface->cvTextureCache, nullptr);
    EXPECT_EQ(surface->cvTextureCacheTexture, nullptr);
    EXPECT_EQ(surface->cvPixelBuffer, nullptr);
    EXPECT_EQ(surface->targetColorRT, 0u);
}

// With the main display's surface there, the frame sampler makes every frame a cache texture: the previous texture
// is released and the cache flushed first, padded rows reach the texture packed, and the flip is the cache texture's
// (the camera asks it through the sampler). Without a surface it falls back to its pair of plain textures.
TEST_F(ShellTest, TheFrameSamplerTurnsFramesIntoCacheTextures) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    {
        LogCapture log;
        CMVideoSampling plain;
        CMVideoSampling_Initialize(&plain);
        EXPECT_EQ(plain.cvTextureCache, nullptr);
        EXPECT_NE(plain.glTex[0], 0u);
        EXPECT_EQ(CMVideoSampling_LastSampledTexture(&plain), 0u);
        CMVideoSampling_Uninitialize(&plain);
    }
    DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
    ASSERT_NE(main, nullptr);
    main->createView(true, false);
    main->initRendering();

    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    ASSERT_NE(sampling.cvTextureCache, nullptr);
    EXPECT_EQ(sampling.glTex[0], 0u);
    EXPECT_EQ(sampling.glTex[1], 0u);

    // 2 x 2 BGRA with one padding pixel per row; rows bottom-up.
    auto frame = std::make_shared<ios::VideoSample>();
    frame->width = 2;
    frame->height = 2;
    frame->bytesPerRow = 12;
    frame->flipped = true;
    const uint8_t blue[4] = {0xFF, 0x00, 0x00, 0xFF}, red[4] = {0x00, 0x00, 0xFF, 0xFF};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            frame->pixels.insert(frame->pixels.end(), (y == 0 ? blue : red), (y == 0 ? blue : red) + 4);
    int width = 0, height = 0;
    const uintptr_t first = CMVideoSampling_SampleBuffer(&sampling, frame, &width, &height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    ASSERT_NE(sampling.cvTextureCacheTexture, nullptr);
    EXPECT_EQ(first, uintptr_t(sampling.cvTextureCacheTexture->glName));
    EXPECT_EQ(CMVideoSampling_LastSampledTexture(&sampling), first);
    EXPECT_EQ(sampling.cvTextureCache->flushes, 1);
    EXPECT_EQ(ReadTextureTexelRGB(first, 1, 0), 0x0000FFu);
    EXPECT_EQ(ReadTextureTexelRGB(first, 1, 1), 0xFF0000u);
    EXPECT_TRUE(CMVideoSampling_IsFlipped(&sampling));

    std::weak_ptr<ios::CVTexture> firstTexture = sampling.cvTextureCacheTexture;
    auto upright = std::make_shared<ios::VideoSample>(*frame);
    upright->flipped = false;
    const uintptr_t second = CMVideoSampling_SampleBuffer(&sampling, upright, &width, &height);
    EXPECT_TRUE(firstTexture.expired());
    EXPECT_EQ(sampling.cvTextureCache->flushes, 2);
    EXPECT_EQ(second, uintptr_t(sampling.cvTextureCacheTexture->glName));
    EXPECT_FALSE(CMVideoSampling_IsFlipped(&sampling));

    CMVideoSampling_Uninitialize(&sampling);
    EXPECT_EQ(sampling.cvTextureCache, nullptr);
    EXPECT_EQ(sampling.cvTextureCacheTexture, nullptr);
    EXPECT_EQ(sampling.cvImageBuffer, nullptr);
}

} // namespace
