// The lower-resolution blit texture: one hidden object made on first request, sized by the platform layer.
#include "engine/render/texture/LowerResBlitTexture.h"

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"

namespace {

TEST(LowerResBlitTextureTest, OneHiddenTextureSizedByThePlatform) {
    LowerResBlitTexture* texture = GetLowerResBlitTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(GetLowerResBlitTexture(), texture) << "made once";
    EXPECT_EQ(texture->GetHideFlags(), uint32_t(kHideAndDontSave));
    EXPECT_EQ(texture->GetClassID(), Texture::kClassID);
    texture->SetSize(320, 240);
    EXPECT_EQ(texture->GetDataWidth(), 320);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), -1.0f / 240.0f);
    EXPECT_EQ(texture->CountMipmaps(), 1);
    DestroySingleObject(texture);
    LowerResBlitTexture* again = GetLowerResBlitTexture();
    ASSERT_NE(again, nullptr) << "a destroyed one is made again";
    DestroySingleObject(again);
}

} // namespace
