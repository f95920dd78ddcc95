#include "game/uikit/BMSymbol.h"

#include "engine/render/api/TextureApi.h"
#include "tests/game/uikit/KitTextFixture.h"

namespace BMSymbolTestCases {

using BMSymbolTest = KitTextTest;

// Validation resolves the sprite once and keeps its metrics; a missing sprite is tried again at the next call, a
// missing texture forgets the sprite; marking the symbol changed resolves again.
TEST_F(BMSymbolTest, ValidationResolvesLazilyAndAgainAfterAChange) {
    Obj<UIAtlas> atlas = MakeAtlas(64, 32, {{"icon", 8, 4, 10, 6, 1, 2, 3, 0}});
    BMSymbol symbol;
    symbol.sequence = System::String(u"(c)");
    EXPECT_EQ(symbol.length(), 3);
    EXPECT_FALSE(symbol.Validate(nullptr));
    EXPECT_FALSE(symbol.Validate(atlas)) << "no sprite name";

    symbol.spriteName = System::String(u"later");
    EXPECT_FALSE(symbol.Validate(atlas));
    Ref<UISpriteData> later = MakeRef<UISpriteData>();
    later->name = System::String(u"later");
    later->width = later->height = 4;
    atlas->mSprites->Add(later);
    EXPECT_TRUE(symbol.Validate(atlas)) << "a missing sprite is looked up again";

    symbol.spriteName = System::String(u"icon");
    EXPECT_TRUE(symbol.Validate(atlas));
    EXPECT_EQ(symbol.width(), 4) << "still the cached sprite until marked changed";
    symbol.MarkAsChanged();
    ASSERT_TRUE(symbol.Validate(atlas));
    EXPECT_EQ(symbol.offsetX(), 1);
    EXPECT_EQ(symbol.offsetY(), 3);
    EXPECT_EQ(symbol.width(), 10);
    EXPECT_EQ(symbol.height(), 6);
    EXPECT_EQ(symbol.advance(), 13);
    // (8, 4, 10, 6) in a 64 x 32 texture, y from the top.
    EXPECT_FLOAT_EQ(symbol.uvRect().xMin(), 8.0f / 64);
    EXPECT_FLOAT_EQ(symbol.uvRect().xMax(), 18.0f / 64);
    EXPECT_FLOAT_EQ(symbol.uvRect().yMin(), 1 - 10.0f / 32);
    EXPECT_FLOAT_EQ(symbol.uvRect().yMax(), 1 - 4.0f / 32);

    Obj<UIAtlas> bare = MakeAtlas(0, 0, {{"icon", 0, 0, 4, 4}});
    symbol.MarkAsChanged();
    EXPECT_FALSE(symbol.Validate(bare)) << "an atlas without texture";
    EXPECT_FALSE(symbol.Validate(bare));
}

} // namespace BMSymbolTestCases
