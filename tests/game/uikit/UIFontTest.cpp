#include "game/uikit/UIFont.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/text/StrokeFont.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/support/LogCapture.h"

namespace UIFontTestCases {

using UIFontTest = KitTextTest;

// Every property answers for the end of the replacement chain, `isValid` for the font's own data: a font that takes
// a replacement drops its own glyphs, material and TrueType font.
TEST_F(UIFontTest, ReplacementAnswersForTheChainButNotForValidity) {
    Obj<UIFont> a = MakeFont("A");
    Obj<UIFont> b = MakeFont("B", 12);
    b->mFont->set_charSize(24);
    b->AddSymbol(System::String(u":)"), System::String(u"smile"));
    ASSERT_TRUE(a->isValid());

    a->set_replacement(b);
    EXPECT_TRUE(a->replacement() == b);
    EXPECT_EQ(a->mFont, nullptr) << "own glyph set dropped";
    EXPECT_FALSE(a->isValid());
    EXPECT_TRUE(b->isValid());
    EXPECT_EQ(a->bmFont(), b->mFont);
    EXPECT_EQ(a->size(), 24);
    EXPECT_EQ(a->texWidth(), 256);
    EXPECT_TRUE(a->hasSymbols());
    EXPECT_EQ(a->symbols(), b->mSymbols);

    // Setters reach the end of the chain too.
    a->set_texHeight(64);
    EXPECT_EQ(b->texHeight(), 64);
    a->set_spriteName(System::String(u"glyphs"));
    EXPECT_TRUE(b->spriteName() == System::String(u"glyphs"));

    // Without a glyph set the texture size is 1 and the size is the dynamic one.
    Obj<UIFont> bare = MakeEmptyFont("Bare");
    bare->mFont = nullptr;
    EXPECT_EQ(bare->texWidth(), 1);
    EXPECT_EQ(bare->texHeight(), 1);
    EXPECT_EQ(bare->size(), 16);
    EXPECT_FALSE(bare->isValid());
}

// A font is never its own replacement; a direct pair is broken on the other font; a longer loop is refused with an
// error and the old replacement stays, so no chain walk can go round for ever.
TEST_F(UIFontTest, ReplacementNeverClosesALoop) {
    Obj<UIFont> a = MakeFont("A");
    Obj<UIFont> b = MakeFont("B");
    Obj<UIFont> c = MakeFont("C");

    a->set_replacement(a);
    EXPECT_TRUE(a->replacement() == nullptr);
    EXPECT_TRUE(a->isValid()) << "setting itself counts as none: nothing changed";

    b->set_replacement(a);
    a->set_replacement(b);
    EXPECT_TRUE(a->replacement() == b);
    EXPECT_TRUE(b->replacement() == nullptr) << "B's replacement (A) is cleared first";

    // c -> a -> b; closing b -> c would make a loop of three.
    c->set_replacement(a);
    {
        LogCapture log;
        b->set_replacement(c);
        EXPECT_TRUE(log.Contains("may not close a loop")) << log.Text();
    }
    EXPECT_TRUE(b->replacement() == nullptr);
    EXPECT_EQ(c->size(), 16);
    EXPECT_TRUE(UIFont::CheckIfRelated(c, b));
    EXPECT_TRUE(UIFont::CheckIfRelated(b, c));
    EXPECT_FALSE(UIFont::CheckIfRelated(b, nullptr));

    // A loop that arrives without the setter (stored data) is cut where the walk meets a font again.
    b->mReplacement = c;
    EXPECT_EQ(c->size(), 16);
    c->MarkAsChanged();
    EXPECT_TRUE(UIFont::CheckIfRelated(a, c));
}

// Marking a font changed marks its whole chain, each font with its labels: A -> B and C -> B, so a label of C is
// related to B though not to A, and lays its text out again when A is marked. A label of an unrelated font is left.
TEST_F(UIFontTest, MarkingAFontRefreshesTheLabelsOfEveryFontOfItsChain) {
    Obj<UIFont> a = MakeFont("A");
    Obj<UIFont> b = MakeFont("B");
    Obj<UIFont> c = MakeFont("C");
    Obj<UIFont> d = MakeFont("D");
    a->set_replacement(b);
    c->set_replacement(b);
    const auto labelOf = [&](const Obj<UIFont>& font) {
        Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String("Label"));
        created.push_back(go.GetInstanceID());
        Obj<UILabel> label = go->AddComponent<UILabel>();
        label->OnInit(); // joins the list of labels, as at its start
        label->set_bitmapFont(font);
        label->set_text(System::String("x"));
        label->set_shouldBeProcessed(false);
        label->mChanged = false;
        return label;
    };
    Obj<UILabel> ofC = labelOf(c);
    Obj<UILabel> ofD = labelOf(d);
    ASSERT_FALSE(UIFont::CheckIfRelated(a, c));
    a->MarkAsChanged();
    EXPECT_TRUE(ofC->shouldBeProcessed()) << "related to B, the end of A's chain";
    EXPECT_FALSE(ofD->shouldBeProcessed());
    ofC->OnDisable();
    ofD->OnDisable();
}

// The texture area: the whole texture without an atlas sprite, the sprite's rectangle grown by its padding when one
// resolves; then setting the area is ignored. Glyphs of a padded sprite are trimmed to its packed rectangle.
TEST_F(UIFontTest, AtlasSpriteDecidesTheTextureArea) {
    Obj<UIFont> font = MakeFont("Font");
    font->set_uvRect(TavroEngine::Rect(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(font->mUVRect, TavroEngine::Rect(0.0f, 0.0f, 0.5f, 0.5f)) << "stored while no sprite resolves";
    EXPECT_EQ(font->uvRect(), TavroEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f)) << "but without atlas the whole texture";

    Obj<UIAtlas> atlas = MakeAtlas(512, 256, {{"glyphs", 100, 20, 250, 120, 3, 0, 5, 0}, {"Named", 0, 0, 10, 10}});
    font->mFont->set_spriteName(System::String(u"missing"));
    font->set_atlas(atlas);
    // "missing" is not in the atlas and neither is the font's object name "Font": the name is cleared, once.
    EXPECT_EQ(font->sprite(), nullptr);
    EXPECT_TRUE(System::String::IsNullOrEmpty(font->spriteName()));
    EXPECT_EQ(font->uvRect(), TavroEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f));

    font->set_spriteName(System::String(u"glyphs"));
    Ref<UISpriteData> sprite = font->sprite();
    ASSERT_NE(sprite, nullptr);
    // Padded rectangle (97, 15, 253, 125) in a 512 x 256 texture, y from the top.
    const TavroEngine::Rect expected =
        TavroEngine::Rect::MinMaxRect(97.0f / 512, 1 - 140.0f / 256, 350.0f / 512, 1 - 15.0f / 256);
    EXPECT_FLOAT_EQ(font->uvRect().xMin(), expected.xMin());
    EXPECT_FLOAT_EQ(font->uvRect().yMin(), expected.yMin());
    EXPECT_FLOAT_EQ(font->uvRect().xMax(), expected.xMax());
    EXPECT_FLOAT_EQ(font->uvRect().yMax(), expected.yMax());
    font->set_uvRect(TavroEngine::Rect(0.0f, 0.0f, 0.25f, 0.25f));
    EXPECT_FLOAT_EQ(font->uvRect().xMin(), expected.xMin()) << "the sprite decides while it resolves";

    // Trimmed to the packed rectangle, which starts 3 pixels right of and 5 below the padded area's corner: the
    // glyph of "0" at (0, 48) loses 3 columns and its offset grows by them; "1" at (16, 48) is inside.
    const BMGlyph* zero = font->mFont->GetGlyph(48);
    EXPECT_EQ(zero->x, 3);
    EXPECT_EQ(zero->y, 48);
    EXPECT_EQ(zero->width, 5);
    EXPECT_EQ(zero->offsetX, 4);
    EXPECT_EQ(font->mFont->GetGlyph(49)->width, 8);

    // Dropping the atlas keeps the atlas's material and the area the font drew from.
    const TavroEngine::Rect area = font->uvRect();
    font->set_atlas(nullptr);
    EXPECT_TRUE(font->mMat == atlas->material);
    EXPECT_EQ(font->mUVRect, area);
    EXPECT_EQ(font->uvRect(), TavroEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f)) << "no atlas: the whole texture";
}

// Symbols are matched from the font's own list in list order (the first match wins, not the longest); a sequence
// longer than the rest of the text, an empty one or one whose sprite is missing never matches.
TEST_F(UIFontTest, SymbolsMatchInListOrder) {
    Obj<UIFont> font = MakeFont("Font");
    Obj<UIAtlas> atlas = MakeAtlas(64, 64, {{"colon", 0, 0, 4, 8}, {"smile", 8, 0, 10, 10, 1, 2, 0, 0}});
    font->set_atlas(atlas);
    font->AddSymbol(System::String(u":)"), System::String(u"smile"));
    font->AddSymbol(System::String(u""), System::String(u"colon"));
    font->AddSymbol(System::String(u"<3"), System::String(u"heart")); // no such sprite
    font->AddSymbol(System::String(u":"), System::String(u"colon"));
    ASSERT_EQ(font->symbols()->Count(), 4);

    const System::String text(u"a:)<3:");
    const struct {
        int32_t offset, length;
        const char16_t* expected; // sequence of the match, null for none
    } rows[] = {{1, 6, u":)"}, {1, 2, u":"}, {3, 6, nullptr}, {5, 6, u":"}, {0, 6, nullptr}};
    for (const auto& row : rows) {
        BMSymbol* match = font->MatchSymbol(text, row.offset, row.length);
        SCOPED_TRACE(row.offset * 10 + row.length);
        if (row.expected == nullptr) {
            EXPECT_EQ(match, nullptr);
        } else {
            ASSERT_NE(match, nullptr);
            EXPECT_TRUE(match->sequence == System::String(row.expected));
        }
    }
    BMSymbol* smile = font->MatchSymbol(text, 1, 6);
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ(smile->advance(), 13) << "left padding + width + right padding";

    // Renaming changes what matches (the cached length goes with it).
    font->RenameSymbol(System::String(u":)"), System::String(u":-)"));
    BMSymbol* renamed = font->MatchSymbol(System::String(u":-)"), 0, 3);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->length(), 3);
    font->RemoveSymbol(System::String(u":-)"));
    EXPECT_EQ(font->symbols()->Count(), 3);

    EXPECT_TRUE(font->UsesSprite(System::String(u"smile")) == false) << "removed with its symbol";
    EXPECT_TRUE(font->UsesSprite(System::String(u"colon")));
    EXPECT_FALSE(font->UsesSprite(System::String(u""))) << "even though a symbol has an empty sequence";
    EXPECT_FALSE(font->UsesSprite(System::String()));
}

// The material: the atlas's, else the font's own, else the TrueType font's. The shader flags come from the shader
// name, cached until the material, atlas or replacement is set again; an atlas font is never packed.
TEST_F(UIFontTest, MaterialAndShaderFlags) {
    Obj<UIFont> font = MakeFont("Font");
    // The panel's handle-free questions name what material() names, in every state below.
    const auto sameAnswers = [&](const char* state) {
        const Obj<TavroEngine::Material> m = font->material();
        EXPECT_EQ(font->materialInstanceID(), m.GetInstanceID()) << state;
        EXPECT_EQ(font->materialPtr(), m.Get()) << state;
    };
    sameAnswers("none");
    EXPECT_TRUE(font->material() == nullptr);
    EXPECT_FALSE(font->premultipliedAlphaShader());

    Obj<TavroEngine::Material> plain = MakeMaterial("Test/Plain");
    Obj<TavroEngine::Material> pma = MakeMaterial("Test/Premultiplied Packed");
    font->set_material(pma);
    EXPECT_TRUE(font->material() == pma);
    EXPECT_TRUE(font->premultipliedAlphaShader());
    EXPECT_TRUE(font->packedFontShader());
    sameAnswers("own material");
    font->set_material(plain);
    EXPECT_FALSE(font->premultipliedAlphaShader()) << "setting the material resets the cached flag";
    EXPECT_TRUE(font->packedFontShader()) << "the packed flag is cached for good once read";

    Obj<UIAtlas> atlas = MakeAtlas(16, 16, {});
    atlas->material = pma;
    font->set_atlas(atlas);
    EXPECT_TRUE(font->material() == pma);
    sameAnswers("the atlas's material");
    EXPECT_TRUE(font->premultipliedAlphaShader());
    EXPECT_FALSE(font->packedFontShader()) << "atlas fonts are never packed";
    EXPECT_TRUE(font->texture() == nullptr) << "the material has no texture yet";
    Obj<TavroEngine::Texture2D> tex = TavroEngine::Texture2D::Create(8, 8);
    created.push_back(tex.GetInstanceID());
    pma->set_mainTexture(tex);
    EXPECT_TRUE(font->texture() == tex);

    font->set_atlas(nullptr);
    sameAnswers("the atlas dropped: its material kept");
    TavroEngine::Object::DestroyImmediate(pma);
    sameAnswers("the material destroyed");
}

// A kit font over a TrueType font is dynamic; two such fonts over the same family are related even when neither
// replaces the other. Changing the TrueType font drops the font's own material first.
TEST_F(UIFontTest, DynamicKitFonts) {
    auto wrap = [&](Font* native) {
        created.push_back(native->GetInstanceID());
        return Obj<TavroEngine::Font>(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(native)));
    };
    Font* native16 = CreateStrokeFont(16);
    Obj<TavroEngine::Font> stroke16 = wrap(native16);
    Obj<TavroEngine::Font> stroke24 = wrap(CreateStrokeFont(24));
    Obj<UIFont> a = MakeEmptyFont("A");
    Obj<UIFont> b = MakeEmptyFont("B");
    EXPECT_FALSE(a->isValid());
    a->set_dynamicFont(stroke16);
    EXPECT_TRUE(a->isDynamic());
    EXPECT_TRUE(a->isValid());
    a->set_size(20);
    EXPECT_EQ(a->size(), 20) << "a dynamic font's size is its own setting";
    // The font's own material draws it, with the TrueType font's glyph texture.
    const Obj<TavroEngine::Material> glyphs = MakeMaterial("Test/Glyphs");
    Obj<TavroEngine::Texture2D> glyphTexture = TavroEngine::Texture2D::Create(8, 8);
    created.push_back(glyphTexture.GetInstanceID());
    glyphs->set_mainTexture(glyphTexture);
    native16->SetMaterialInstanceID(glyphs.GetInstanceID());
    Obj<TavroEngine::Material> own = MakeMaterial("Test/Text");
    a->set_material(own);
    EXPECT_TRUE(a->material() == own);
    EXPECT_TRUE(own->mainTexture() == glyphTexture);
    EXPECT_FALSE(UIFont::CheckIfRelated(a, b));
    b->set_dynamicFont(stroke24);
    EXPECT_TRUE(UIFont::CheckIfRelated(a, b)) << "same family name";

    a->set_dynamicFont(stroke24);
    EXPECT_TRUE(a->mMat == nullptr) << "the material goes with the old TrueType font";
    EXPECT_TRUE(a->dynamicFont() == stroke24);
    a->set_dynamicFontStyle(TavroEngine::FontStyle::Bold);
    EXPECT_EQ(a->dynamicFontStyle(), TavroEngine::FontStyle::Bold);
}

} // namespace UIFontTestCases
