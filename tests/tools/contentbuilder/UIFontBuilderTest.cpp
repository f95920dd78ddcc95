// The UI kit's font kinds of the builder: the pixel font's glyph set against the sheet it is drawn from (every
// glyph's rectangle, counted from the sheet's top-left corner, holds exactly that glyph's pixels), the font's
// material over the sheet, the built-in typeface as a stored dynamic font, and the descriptions refused.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/text/Font.h"
#include "engine/text/StrokeFont.h"
#include "game/uikit/UIFont.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"
#include "tools/contentbuilder/PixelFont.h"
#include "tools/contentbuilder/UIFontBuilder.h"

namespace {

// Three glyphs of unequal width; "I" is narrower, so a wrong advance or a swapped rectangle shows.
const char* kUIPixelFont = R"({"size": 4, "ascent": 3, "glyphs": {
    "A": [".#.", "#.#", "###", "#.#"],
    "I": ["#", "#", "#", "#"],
    "L": ["#..", "#..", "#..", "###"]}})";

// The sheet is expected under _MainTex, and the shader's declared name, not its file name, is what
// the loaded materials are checked for.
const char* kUIFontShader = "Shader \"Unlit/Test Colored\" {\n"
                      "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
                      "  SubShader { Pass { SetTexture [_MainTex] { combine texture } } }\n"
                      "}\n";

std::vector<uint8_t> UIFontBytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// A missing member gives -1, so it fails even the checks that expect 0, such as the offsets.
// Fractions are cut off by the conversion to int.
int GlyphMember(const ios::JsonValue& o, const char* name) {
    const ios::JsonValue* v = o.Find(name);
    return v != nullptr ? int(v->number) : -1;
}

// Gives null both when the material saves no _MainTex entry and when the saved instance ID does
// not resolve to a texture.
Texture* UIFontMainTexture(Material& material) {
    auto& envs = material.GetSavedProperties().m_TexEnvs;
    auto it = envs.find(Tincture::PropertyNameRegistry::Init("_MainTex"));
    return it == envs.end() ? nullptr : dynamic_object_cast<Texture>(Object::IDToPointer(it->second.textureInstanceID));
}

} // namespace

// The kit's font is a script component: its instance is made when the prefab loads.
class UIFontBuilderTest : public ScriptedMediaBuildFixture {};

// Works in memory, without a media build: the pixel font is built, its data read back, and the
// glyph set made from that is compared with the source drawing.
TEST_F(UIFontBuilderTest, EveryGlyphOfTheSetCutsItsOwnPixelsFromTheSheet) {
    PixelFontOutput built;
    std::string error;
    ASSERT_TRUE(BuildPixelFont(kUIPixelFont, "px", built, error)) << error;
    GameFontData font;
    ASSERT_TRUE(ReadGameFontData(built.data, font));
    const ios::JsonValue set = UIFontGlyphSet(font);
    // Size and base are the source's "size" of 4 and "ascent" of 3; the sheet's own size is the
    // packer's choice, so it is compared with the build output instead of fixed numbers.
    EXPECT_EQ(GlyphMember(set, "mSize"), 4);
    EXPECT_EQ(GlyphMember(set, "mBase"), 3);
    EXPECT_EQ(GlyphMember(set, "mWidth"), built.sheetWidth);
    EXPECT_EQ(GlyphMember(set, "mHeight"), built.sheetHeight);
    const ios::JsonValue* glyphs = set.Find("mSaved");
    ASSERT_NE(glyphs, nullptr);
    // Fatal on a mismatch, since the loop below indexes exactly three glyphs.
    ASSERT_EQ(glyphs->array.size(), 3u);

    // The source is parsed again here, so the expected pixels come from the drawing itself and not
    // from anything the builder made.
    ios::JsonValue source;
    ASSERT_TRUE(ios::ParseJson(kUIPixelFont, source, error)) << error;
    // The advance is the width plus one: 3 gives 4 for A and L, 1 gives 2 for I. The rows stand in
    // character code order, which the loop relies on to pair them with the saved glyphs.
    const struct {
        char code;
        int width, advance;
    } expected[] = {{'A', 3, 4}, {'I', 1, 2}, {'L', 3, 4}};
    for (size_t i = 0; i < 3; ++i) {
        const ios::JsonValue& g = glyphs->array[i];
        SCOPED_TRACE(std::string(1, expected[i].code));
        EXPECT_EQ(GlyphMember(g, "index"), expected[i].code) << "glyphs in code order";
        EXPECT_EQ(GlyphMember(g, "width"), expected[i].width);
        EXPECT_EQ(GlyphMember(g, "height"), 4);
        EXPECT_EQ(GlyphMember(g, "advance"), expected[i].advance) << "the glyph's width and a one-pixel gap";
        EXPECT_EQ(GlyphMember(g, "offsetX"), 0);
        EXPECT_EQ(GlyphMember(g, "offsetY"), 0) << "whole cells: every glyph starts at the line top";
        // The rectangle, counted from the sheet's top-left corner, holds the source rows exactly (the sheet's rows
        // run bottom-up as textures keep them).
        const std::vector<ios::JsonValue>& rows = source.Find("glyphs")->Find(std::string(1, expected[i].code))->array;
        // The sheet position is read from the glyph, not assumed, so the packing may change as
        // long as each rectangle still finds its own pixels.
        const int x0 = GlyphMember(g, "x"), y0 = GlyphMember(g, "y");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < expected[i].width; ++x) {
                // Turns a row counted from the top into one counted from the bottom. In a sheet 8
                // rows high, the first row of a glyph at y0 = 1 is buffer row 8 - 1 - 1 = 6.
                const size_t row = size_t(built.sheetHeight - 1 - (y0 + y));
                // Texels take four bytes, with alpha last at +3.
                const uint8_t alpha = built.rgba[(row * size_t(built.sheetWidth) + size_t(x0 + x)) * 4 + 3];
                // Compared in both directions: a '#' needs some alpha, and a '.' must have none,
                // so pixels leaking in from a neighbouring glyph fail as well.
                EXPECT_EQ(alpha != 0, rows[size_t(y)].string[size_t(x)] == '#') << "texel " << x << ", " << y;
            }
    }
}

// One asset path holds the prefab, its sheet and its material, so each is loaded by type from that
// same path.
TEST_F(UIFontBuilderTest, TheFontPrefabCarriesTheSheetAndAMaterialOverIt) {
    WriteSource("font/px.json", UIFontBytes(kUIPixelFont));
    WriteSource("shaders/test.shader", UIFontBytes(kUIFontShader));
    std::string error;
    ASSERT_TRUE(BuildMedia(R"([{"path": "UI/PixelFont.prefab", "main": true,
        "uiFont": {"pixelFont": "font/px.json", "shader": "shaders/test.shader"}}])",
                           error))
        << error;
    auto* go = LoadOne<GameObject>("UI/PixelFont.prefab");
    auto* sheet = LoadOne<Texture2D>("UI/PixelFont.prefab");
    auto* material = LoadOne<Material>("UI/PixelFont.prefab");
    ASSERT_NE(go, nullptr);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(material, nullptr);
    // Compares pointers: the material must refer to the very sheet stored with the prefab, not to
    // an equal copy.
    EXPECT_EQ(UIFontMainTexture(*material), sheet);
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_STREQ(material->GetShader()->GetName(), "Unlit/Test Colored");
    EXPECT_EQ(sheet->GetSettings().m_FilterMode, 0) << "pixel glyphs stay sharp";
    for (const std::string& p : m_Placeholders)
        EXPECT_EQ(p.find("UI/PixelFont.prefab"), std::string::npos) << p;

    // Read back through the kit's own font: its glyph set is the pixel font's, and it draws from the sheet.
    auto* behaviour = go->QueryComponent<ScriptBehaviour>();
    // The null check lets a missing script component and an instance of another class both end in
    // the one assertion below.
    auto* font = behaviour != nullptr ? dynamic_cast<UIFont*>(behaviour->GetInstance()) : nullptr;
    ASSERT_NE(font, nullptr) << "the prefab carries the kit's font";
    EXPECT_TRUE(font->isValid());
    EXPECT_EQ(font->size(), 4);
    // Glyph rectangles are in sheet pixels, so the size the font reports must be the real size of
    // the texture or the glyphs would be cut from the wrong places.
    EXPECT_EQ(font->texWidth(), sheet->GetDataWidth());
    EXPECT_EQ(font->texHeight(), sheet->GetDataHeight());
    ASSERT_TRUE(font->material() != nullptr);
    EXPECT_EQ(font->material().GetInstanceID(), material->GetInstanceID());
    ASSERT_NE(font->bmFont(), nullptr);
    EXPECT_EQ(font->bmFont()->baseOffset(), 3);
    EXPECT_EQ(font->bmFont()->glyphCount(), 3);
    // The same numbers as in the glyph set test, now after storing and loading: one pixel wide,
    // four high, advance 2.
    BMGlyph* narrow = font->bmFont()->GetGlyph('I');
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->width, 1);
    EXPECT_EQ(narrow->height, 4);
    EXPECT_EQ(narrow->advance, 2);
    EXPECT_EQ(font->bmFont()->GetGlyph('Z'), nullptr);
}

// This description names no font source, only a size and a shader, since the typeface is built in.
TEST_F(UIFontBuilderTest, TheStrokeFontIsTheBuiltInTypefaceStoredAsADynamicFont) {
    WriteSource("shaders/test.shader", UIFontBytes(kUIFontShader));
    std::string error;
    ASSERT_TRUE(BuildMedia(R"([{"path": "UI/Dynamic", "strokeFont": {"size": 20, "shader": "shaders/test.shader"}}])",
                           error))
        << error;
    // Takes the first object of the path without asking for a type, so the cast fails if anything
    // but the font comes first.
    auto* font = dynamic_object_cast<::Font>(Load("UI/Dynamic").front());
    ASSERT_NE(font, nullptr) << "the font is the main object of the path";
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_TRUE(NamesStrokeFont(*font)) << "it gets the built-in rasteriser back when it loads";
    EXPECT_EQ(font->GetFontSize(), 20);
    auto* material = LoadOne<Material>("UI/Dynamic");
    ASSERT_NE(material, nullptr);
    // The material has to draw from the font's own texture, the one its glyphs are rasterised
    // into.
    EXPECT_EQ(UIFontMainTexture(*material), font->GetTexture());
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_STREQ(material->GetShader()->GetName(), "Unlit/Test Colored");
}

// Every case must fail the build with a message holding the given fragment. The good font source
// is written too, so a case that uses it fails for its other fault alone.
TEST_F(UIFontBuilderTest, MalformedFontDescriptionsAreErrorsNamingTheAsset) {
    WriteSource("font/px.json", UIFontBytes(kUIPixelFont));
    WriteSource("font/bad.json", UIFontBytes(R"({"size": 0})"));
    // Some fragments begin with the asset path and others with the source file, depending on where
    // the fault lies. Unknown members such as "colour" and "style" are errors, not ignored. Of the
    // two stroke sizes, 2 is below the range, while 12.5 is inside it and refused for not being
    // whole.
    const struct {
        const char* desc;
        const char* message;
    } cases[] = {
        {R"("uiFont": {})", "UI/Bad: a UI font names its \"pixelFont\" source"},
        {R"("uiFont": {"pixelFont": "font/bad.json"})", "font/bad.json: a pixel font needs"},
        {R"("uiFont": {"pixelFont": "../font/px.json"})", "climbs out"},
        {R"("uiFont": {"pixelFont": "font/px.json", "colour": 1})", "UI/Bad: a UI font has no \"colour\""},
        {R"("uiFont": {"pixelFont": "font/px.json", "shader": "font/px.json"})", "declares no shader"},
        {R"("strokeFont": {"size": 2})", "UI/Bad: a stroke font gives a \"size\" of 4 to 128 pixels"},
        {R"("strokeFont": {"size": 12.5})", "a \"size\" of 4 to 128"},
        {R"("strokeFont": {"size": 12, "style": "Bold"})", "a stroke font has no \"style\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desc);
        std::string error;
        // Each description is a complete member with its own braces, so only the outer object and
        // the array are closed here.
        EXPECT_FALSE(BuildMedia(std::string(R"([{"path": "UI/Bad", )") + c.desc + "}]", error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
