/*
 * Exercises a font through its public calls: mapping codes to indices, glyph lookup, line height,
 * the stored bytes, the type tree and the conversions done on load. Tests fill in a font with
 * setters and by pushing entries into GetCharacterRects, then call AwakeFromLoad where the lookups
 * or the load-time conversion are needed. The order matters, because the checks after
 * AwakeFromLoad read what it derived from the state set before it. Fonts belong to an ObjectOwner
 * in the test, while textures and materials are destroyed by hand at the end.
 */
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include "engine/core/utility/DynamicArray.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "tests/engine/text/TextTestFonts.h"
#include "tests/support/LogCapture.h"

namespace {

// Resets the new object before handing it to the owner, whose Keep returns the same font for the
// test to use. Callers therefore do not destroy the font themselves.
Font* NewFont(ObjectOwner& owner) {
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    font->Reset();
    return owner.Keep(font);
}

// Fields not named here keep what the default constructor gives them. Size 0 with style 0 is the
// pair under which a font that is not dynamic finds its glyphs, so most entries leave both out.
CharacterInfo Info(uint32_t index, float width, int size = 0, int style = 0) {
    CharacterInfo info;
    info.index = index;
    info.width = width;
    info.size = size;
    info.style = style;
    return info;
}

TEST(Font, CharacterIndexFollowsCaseConversionAndOffset) {
    ObjectOwner owner;
    Font* font = NewFont(owner);
    struct Case {
        int convertCase;
        int offset;
        int code;
        int index;
    };
    // With conversion 0 the offset is subtracted: 65 - 32 = 33. Conversions 1 and 2 work on the
    // low byte as a signed char: 0x141 becomes 0x41, which is 'A', or 'a' in lower case, and 0xE9
    // (233) becomes 233 - 256 = -23. Conversions 0 and 3 leave the code whole.
    const Case cases[] = {
        {0, 32, 65, 33},   {1, 0, 'a', 'A'},   {2, 0, 'A', 'a'},   {0, 0, 'a', 'a'},     {3, 0, 'a', 'a'},
        {2, 0, 0xE9, -23}, {1, 0, 0x141, 'A'}, {2, 0, 0x141, 'a'}, {0, 0, 0x141, 0x141},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        font->SetConvertCase(c.convertCase);
        font->SetAsciiStartOffset(c.offset);
        EXPECT_EQ(font->CharacterToIndex(c.code), c.index);
    }
}

// Low indices are answered from a table and high ones from a keyed list, and the two treat
// duplicates in opposite ways: the last entry wins in the table, the first one in the list.
TEST(Font, LookupsReadTableAndKeyedList) {
    ObjectOwner owner;
    Font* font = NewFont(owner);
    font->SetFontSize(12);
    font->SetAsciiStartOffset(32);
    auto& rects = font->GetCharacterRects();
    rects.push_back(Info(33, 7.0f)); // 'A' with offset 32
    rects.push_back(Info(33, 9.0f)); // a later entry for the same index replaces the earlier one in the table
    rects.push_back(Info(300, 5.0f));
    rects.push_back(Info(300, 6.0f)); // the earlier keyed entry stays
    // Four entries are in place, so filling positions 4 to 199 makes the next push land at
    // position 200. The filler indices start at 1004, clear of the ones looked up below.
    for (uint32_t k = 4; k < 200; ++k)
        rects.push_back(Info(1000 + k, 1.0f));
    rects.push_back(Info(0xFFFFFFFFu, 4.0f)); // entry 200 takes index 200
    // Has to follow the pushes: this call builds the lookups from the list and writes the position
    // into the entry whose index was 0xFFFFFFFF.
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);

    EXPECT_EQ(rects[200].index, 200u);
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 0, 0), 9.0f);
    // The offset is taken off first: 332 - 32 = 300 finds the keyed entry, and 232 - 32 = 200
    // finds the one numbered by its position.
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance(332, 0, 0), 5.0f);
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance(232, 0, 0), 4.0f);
    // This kerning is a factor on the advance, not an addition: 9 * 2 = 18.
    font->SetKerning(2.0f);
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 0, 0), 18.0f);
    EXPECT_TRUE(font->HasCharacter('A'));
    EXPECT_FALSE(font->HasCharacter('B'));
    // A code below the offset is looked up as a large unsigned index in the keyed list and is not there.
    EXPECT_FALSE(font->HasCharacter(10));

    LogCapture log;
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 12, 0), 18.0f); // its own size: no override
    EXPECT_FALSE(log.Contains("overrides"));
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 14, 1), 18.0f); // answered from size 0, style 0
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
}

// Line height scales with the asked size over the font's own: 20 * 32 / 16 = 40, and
// GetSizeForLineHeight inverts it, 40 * 16 / 20 = 32. An asked size of 0 means the font's own
// size. A font size of 0 gives no ratio, so the line spacing comes back unscaled.
TEST(Font, LineHeightForSize) {
    ObjectOwner owner;
    Font* font = NewFont(owner);
    font->SetFontSize(16);
    font->SetLineSpacing(20.0f);
    EXPECT_FLOAT_EQ(font->GetLineHeightForSize(0), 20.0f);
    EXPECT_FLOAT_EQ(font->GetLineHeightForSize(32), 40.0f);
    EXPECT_FLOAT_EQ(font->GetSizeForLineHeight(40.0f), 32.0f);
    font->SetFontSize(0);
    EXPECT_FLOAT_EQ(font->GetLineHeightForSize(32), 20.0f);
}

TEST(Font, StoredFormKeepsFixedGlyphsDropsDynamicOnesAndSortsKerning) {
    ObjectOwner owner;
    Font* font = MakeFixedTestFont();
    owner.Keep(font);
    // Given out of order on purpose: the copy must hold the pairs sorted by first character and
    // then by second, so AB, AV, BA.
    font->SetKerningValues({{'B', 'A', -1.0f}, {'A', 'V', -2.0f}, {'A', 'B', 3.0f}});
    DynamicArray<uint8_t> fixedBytes;
    ASSERT_TRUE(WriteObjectToBuffer(*font, fixedBytes, 0));
    const size_t glyphs = font->GetCharacterRects().size();

    Font* copy = NewFont(owner);
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, fixedBytes, 0));
    // Reading restores only the stored fields; the advance of 'Q' below is asked after this call
    // has prepared the lookups.
    copy->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(copy->GetCharacterRects().size(), glyphs);
    EXPECT_FLOAT_EQ(copy->GetCharacterAdvance('Q', 0, 0), 10.0f);
    EXPECT_EQ(copy->GetFontSize(), 16);
    const auto& kerning = copy->GetKerningValues();
    ASSERT_EQ(kerning.size(), 3u);
    EXPECT_EQ(kerning[0].second, 'B');
    EXPECT_EQ(kerning[1].second, 'V');
    EXPECT_EQ(kerning[2].first, 'B');

    // Each glyph takes 44 bytes: a dynamic font's copy is smaller by exactly the glyphs it leaves out.
    font->SetConvertCase(Font::kDynamicFont);
    DynamicArray<uint8_t> dynamicBytes;
    ASSERT_TRUE(WriteObjectToBuffer(*font, dynamicBytes, 0));
    EXPECT_EQ(fixedBytes.size() - dynamicBytes.size(), glyphs * 44);
    Font* dynamicCopy = NewFont(owner);
    // A leftover glyph in the target shows that reading replaces the list: the count ends at
    // glyphs, not glyphs + 1.
    dynamicCopy->GetCharacterRects().push_back(Info(65, 1.0f));
    font->SetConvertCase(0);
    ASSERT_TRUE(ReadObjectFromBuffer(*dynamicCopy, fixedBytes, 0)); // a fixed font's bytes read as fixed
    EXPECT_EQ(dynamicCopy->GetCharacterRects().size(), glyphs);
}

// The stored form's type tree: version 4, the font file's bytes a "vector" of "char", meta flag 1 on "m_Texture" to
// "m_FallbackFonts", alignment marked after "m_PixelScale", "m_FontData" and "m_FallbackFonts".
TEST(Font, TypeTreeNamesTheFieldsAsStored) {
    ObjectOwner owner;
    Font* font = NewFont(owner);
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    TransferObject(*font, transfer);
    EXPECT_EQ(tree.m_Version, 4);
    const TypeTree* data = tree.FindChildByPath("m_FontData");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->m_TypeName == "vector");
    const TypeTree* element = tree.FindChildByPath("m_FontData.Array.data");
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->m_TypeName == "char") << element->m_TypeName.c_str();
    EXPECT_EQ(element->m_ByteSize, 1);
    // Meta flags are a bit set, so the loop masks out bit 1 and the alignment bit 0x4000 and
    // compares them separately; other bits may be set without failing the test.
    const struct {
        const char* field;
        int metaFlag;
        bool alignAfter;
    } rows[] = {
        {"m_DefaultMaterial", 0, false}, {"m_Texture", 1, false},      {"m_PixelScale", 1, true},
        {"m_FontData", 1, true},         {"m_FallbackFonts", 1, true}, {"m_FontRenderingMode", 0, false},
    };
    for (const auto& row : rows) {
        const TypeTree* node = tree.FindChildByPath(row.field);
        ASSERT_NE(node, nullptr) << row.field;
        EXPECT_EQ(node->m_MetaFlags & 1, row.metaFlag) << row.field;
        EXPECT_EQ((node->m_MetaFlags & 0x4000) != 0, row.alignAfter) << row.field;
    }
}

TEST(Font, OldAssetsAreConvertedFromPixelScale) {
    ObjectOwner owner;
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(512, 4, kTexFormatAlpha8));
    Font* font = NewFont(owner);
    // The texture must be set before AwakeFromLoad, since its width of 512 sets the new scale. The
    // negative scale -1000 turns into 1000 / 512, and lengths are multiplied by the inverse, 512 /
    // 1000: an advance of 1 becomes 0.512 and a line spacing of 10 becomes 5.12.
    font->SetTexture(texture);
    font->SetPixelScale(-1000.0f);
    font->SetLineSpacing(10.0f);
    font->GetCharacterRects().push_back(Info(65, 1.0f));
    font->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(font->GetPixelScale(), 1000.0f / 512.0f);
    const CharacterInfo& info = font->GetCharacterRects()[0];
    EXPECT_NEAR(info.vert.width, 0.512f, 1e-6f);
    EXPECT_NEAR(info.vert.height, -0.512f, 1e-6f);
    EXPECT_NEAR(info.width, 0.512f, 1e-6f);
    EXPECT_NEAR(font->GetLineSpacing(), 5.12f, 1e-5f);
    DestroySingleObject(texture);
}

// Without a texture of its own, an old asset takes its scale from its material's main texture.
TEST(Font, OldAssetsWithoutATextureAskTheirMaterial) {
    ObjectOwner owner;
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(256, 4, kTexFormatAlpha8));
    Material* material = Material::CreateMaterialFromShaderText(
        "Shader \"Test/Font\" { Properties { _MainTex (\"Font\", 2D) = \"white\" {} } SubShader { Pass { } } }", 0);
    ASSERT_NE(material, nullptr);
    material->SetTexture(Tincture::PropertyNameRegistry::Init("_MainTex"), texture);
    Font* font = NewFont(owner);
    // The font refers to its material by instance ID, so the material has to be alive, with its
    // texture set, when AwakeFromLoad looks for a width. Here that width is 256, which gives a
    // scale of 1000 / 256 and lengths times 0.256.
    font->SetMaterialInstanceID(material->GetInstanceID());
    font->SetPixelScale(-1000.0f);
    font->GetCharacterRects().push_back(Info(65, 1.0f));
    font->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(font->GetPixelScale(), 1000.0f / 256.0f);
    EXPECT_NEAR(font->GetCharacterRects()[0].vert.width, 0.256f, 1e-6f);
    DestroySingleObject(material);
    DestroySingleObject(texture);
}

TEST(Font, DynamicFontWithoutNamesGetsArialAndAnswersByCode) {
    ObjectOwner owner;
    Font* font = NewFont(owner);
    font->SetConvertCase(Font::kDynamicFont);
    // Capturing starts before AwakeFromLoad because the message is logged during that call.
    LogCapture log;
    font->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(log.Contains("Font does not contain font names!"));
    ASSERT_EQ(font->GetFontNames().size(), 1u);
    EXPECT_EQ(font->GetFontNames()[0], "Arial");
    // The font has no glyph entries at this point, so the answer comes from the code alone: the
    // space and an ideograph count as present, the line feed does not.
    EXPECT_TRUE(font->HasCharacter(32));
    EXPECT_TRUE(font->HasCharacter(0x4E00));
    EXPECT_FALSE(font->HasCharacter(10));
}

} // namespace
