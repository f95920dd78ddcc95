// The lower-resolution blit texture: one hidden object the screen manager makes on first request, sized by the
// platform layer and released with the manager.
#include "engine/render/texture/LowerResBlitTexture.h"

#include <gtest/gtest.h>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ObjectDestruction.h"

namespace {

// Follows one screen manager's texture through creation, a repeated request, destruction from
// outside and a second creation, then does the same start with a second manager. The manager is
// installed globally, so each InitScreenManager is paired with a ReleaseScreenManager, and the
// reference and textures taken from the first one are not used after its release. Only the
// instance ID outlives it, which is why the ID is saved beforehand: it can still be looked up when
// the pointer no longer may be followed.
TEST(LowerResBlitTextureTest, OneHiddenTextureSizedByThePlatform) {
    InitScreenManager(TAVRO_NEW(ScreenManager, kMemManager)());
    ScreenManager& screen = *GetScreenManager();
    LowerResBlitTexture* texture = screen.GetLowerResBlitTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(screen.GetLowerResBlitTexture(), texture) << "made once";
    EXPECT_EQ(texture->GetHideFlags(), uint32_t(kHideAndDontSave));
    EXPECT_EQ(texture->GetClassID(), Texture::kClassID);
    texture->SetSize(320, 240);
    EXPECT_EQ(texture->GetDataWidth(), 320);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 320.0f);
    // The vertical texel size is negative: a height of 240 gives -1/240, while the width gives a
    // positive 1/320.
    EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), -1.0f / 240.0f);
    EXPECT_EQ(texture->CountMipmaps(), 1);
    EXPECT_EQ(texture->GetPlatformValue(), 0);
    DestroySingleObject(texture);
    LowerResBlitTexture* again = screen.GetLowerResBlitTexture();
    ASSERT_NE(again, nullptr) << "a destroyed one is made again";
    const int32_t id = again->GetInstanceID();
    ReleaseScreenManager();
    EXPECT_EQ(Object::IDToPointer(id), nullptr) << "released with the screen manager";

    InitScreenManager(TAVRO_NEW(ScreenManager, kMemManager)());
    LowerResBlitTexture* next = GetScreenManager()->GetLowerResBlitTexture();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetInstanceID(), id) << "a new manager makes its own";
    DestroySingleObject(next);
    ReleaseScreenManager() /* one destroyed first is not destroyed twice */;
}

} // namespace
