#include "Classes/Tavro/CVTextureCache.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/TavroAppController.h"
#include "tests/Classes/ShellGlesDevice.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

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

} // namespace
