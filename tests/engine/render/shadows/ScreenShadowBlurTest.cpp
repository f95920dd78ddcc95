// The screen-space shadow blur's window factor, and its answer without blur shaders.
#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/shadows/ScreenShadowBlur.h"
#include "engine/render/texture/RenderTexture.h"

namespace {

TEST(ScreenShadowBlurTest, WindowScaleStaysBetweenOneAndTwo) {
    struct Case {
        float width, height, scale;
    };
    const Case cases[] = {
        {320, 240, 1.0f}, {640, 480, 1.0f}, {800, 600, 1.5625f}, {1280, 960, 2.0f}, {2048, 1536, 2.0f}, {0, 0, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScreenShadowBlurWindowScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

TEST(ScreenShadowBlurTest, WithoutBlurShadersTheCollectedShadowsComeBackUnblurred) {
    EXPECT_EQ(BlurScreenShadowMap(nullptr, 100.0f, 4.0f, 1.0f), nullptr);
    // No blur shader is known in this program: the source is handed back, not released.
    auto* source = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    EXPECT_EQ(BlurScreenShadowMap(source, 100.0f, 4.0f, 1.0f), source);
    DestroySingleObject(source);
}

} // namespace
