// The bitmap-string font kind of the builder: the material over a 512 x 384 sheet whose glyph cells, at the string
// tables' rectangles, hold the pixel font's glyphs and, 192 rows lower, their widened outlines; descriptions that
// name no table or a wrong one are refused.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "game/gui3d/common/cCommonStringGlyphs.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

namespace {

// "1" is a five-pixel-wide glyph whose stem is its middle column; "0" a ring with a one-pixel hole in each row of
// its middle; "!" is left out of the font.
const char* kStringPixelFont = R"({"size": 7, "ascent": 6, "glyphs": {
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "0": [".###.", "#...#", "#.#.#", "#.#.#", "#.#.#", "#...#", ".###."]}})";

class StringFontBuilderTest : public MediaBuildFixture {};

} // namespace

TEST_F(StringFontBuilderTest, TheSheetHoldsEachGlyphAtItsTableCellOverItsOutline) {
    WriteSource("font/px.json",
                std::vector<uint8_t>(kStringPixelFont, kStringPixelFont + std::strlen(kStringPixelFont)));
    std::string error;
    ASSERT_TRUE(
        BuildMedia(R"([{"path": "Font/font_a", "stringFont": {"pixelFont": "font/px.json", "table": 0}}])", error))
        << error;
    Material* material = LoadOne<Material>("Font/font_a");
    Texture2D* sheet = LoadOne<Texture2D>("Font/font_a");
    ASSERT_TRUE(material && sheet);
    auto& envs = material->GetSavedProperties().m_TexEnvs;
    auto it = envs.find(Tincture::PropertyNameRegistry::Init("_MainTex"));
    ASSERT_NE(it, envs.end());
    EXPECT_EQ(it->second.textureInstanceID, sheet->GetInstanceID());
    ASSERT_EQ(sheet->GetDataWidth(), 512);
    ASSERT_EQ(sheet->GetDataHeight(), 384);

    // Sheet pixel (x, y) from the top left; textures keep rows bottom-up.
    auto ink = [&](int x, int y) { return sheet->GetPixel(0, x, 383 - y).a > 0.5f; };
    const Tovrin1::Common::StringGlyph one = Tovrin1::Common::kStringGlyphs0['1' - 32];
    const int left = one.u + (one.w - 20) / 2; // the 20-pixel glyph centred in its width
    EXPECT_TRUE(ink(left + 9, one.v + 10)) << "the stem";
    EXPECT_FALSE(ink(left + 2, one.v + 10)) << "beside the stem";
    EXPECT_FALSE(ink(left + 9, one.v + 29)) << "below the glyph's last row";
    EXPECT_TRUE(ink(left + 9, one.v + 10 + 192)) << "the outline under the stem";
    EXPECT_TRUE(ink(left + 6, one.v + 10 + 192)) << "two pixels beside it";
    EXPECT_FALSE(ink(left + 4, one.v + 10 + 192)) << "no further";
    // The outline frames a glyph from outside only: the holes inside a "0" keep the backdrop (outlined, they closed
    // at the HUD's sizes and a "0" read as an "8"), while the ring's outside is outlined as the stem's is.
    const Tovrin1::Common::StringGlyph zero = Tovrin1::Common::kStringGlyphs0['0' - 32];
    const int zeroLeft = zero.u + (zero.w - 20) / 2;
    EXPECT_TRUE(ink(zeroLeft + 1, zero.v + 12 + 192)) << "the outline under the ring's left side";
    EXPECT_FALSE(ink(zeroLeft + 5, zero.v + 13)) << "the hole beside the middle bar";
    EXPECT_FALSE(ink(zeroLeft + 5, zero.v + 13 + 192)) << "the hole, left open by the outline";
    EXPECT_FALSE(ink(zeroLeft + 14, zero.v + 13 + 192)) << "the other hole";
    EXPECT_TRUE(ink(zeroLeft - 1, zero.v + 12 + 192)) << "beside the ring, outside";
    const Tovrin1::Common::StringGlyph bang = Tovrin1::Common::kStringGlyphs0['!' - 32];
    EXPECT_FALSE(ink(bang.u + bang.w / 2, bang.v + 10)) << "a character the font lacks stays empty";

    for (const char* bad :
         {R"({"pixelFont": "font/px.json"})", R"({"pixelFont": "font/px.json", "table": 2})", R"({"table": 0})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BuildMedia(std::string(R"([{"path": "Font/font_b", "stringFont": )") + bad + "}]", error, "bad"));
        EXPECT_NE(error.find("Font/font_b"), std::string::npos) << error;
    }
}
