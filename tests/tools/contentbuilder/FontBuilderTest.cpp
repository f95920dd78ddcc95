#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/object/base/TextAsset.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/text/Font.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"
#include "tools/contentbuilder/FontBuilder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLabel = "TAVRO 42?";

} // namespace

class FontBuilderTest : public MediaBuildFixture {
protected:
    // Checks one built font against its own three objects: every character of the label has a glyph in the 2D
    // layer's data whose rectangle lies on the sheet with ink in it, and the engine font's character for it maps to
    // the same texels, the same placement against the baseline and the same advance. Rectangles never overlap.
    void CheckLabel(const std::string& path) {
        SCOPED_TRACE(path);
        auto* font = dynamic_object_cast<::Font>(Load(path).front());
        auto* data = LoadOne<TextAsset>(path);
        auto* sheet = LoadOne<Texture2D>(path);
        ASSERT_NE(font, nullptr) << "the engine font is the main object of the path";
        ASSERT_NE(data, nullptr);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(font->GetTexture(), sheet);
        const std::string& text = data->GetScript();
        GameFontData game;
        ASSERT_TRUE(ReadGameFontData(std::vector<uint8_t>(text.begin(), text.end()), game));
        EXPECT_EQ(game.sheetWidth, sheet->GetDataWidth());
        EXPECT_EQ(game.sheetHeight, sheet->GetDataHeight());
        EXPECT_EQ(font->GetFontSize(), game.em);
        const float W = float(game.sheetWidth), H = float(game.sheetHeight);
        std::vector<const GameFontGlyph*> used;
        for (const char* c = kLabel; *c; ++c) {
            SCOPED_TRACE(std::string(1, *c));
            const GameFontGlyph* g = nullptr;
            for (const GameFontGlyph& e : game.glyphs)
                if (e.code == *c)
                    g = &e;
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(font->HasCharacter(*c));
            Rectf vert, uv;
            bool flipped = true;
            font->GetCharacterRenderInfo(*c, 0, 0, vert, uv, flipped);
            EXPECT_FALSE(flipped);
            EXPECT_FLOAT_EQ(uv.x * W, float(g->u));
            // The layout pairs the placement's top (vert.y) with uv.y + uv.height: that edge is the glyph's top row.
            EXPECT_FLOAT_EQ((uv.y + uv.height) * H, H - float(g->v)) << "the glyph's top row on the sheet";
            EXPECT_FLOAT_EQ(uv.width * W, float(g->width));
            EXPECT_FLOAT_EQ(uv.height * H, float(g->height));
            EXPECT_EQ(vert.x, g->bearingX);
            EXPECT_EQ(vert.y, g->bearingY - game.ascent);
            EXPECT_NEAR(font->GetCharacterAdvance(*c, 0, 0), g->advance * game.em / 4096.0f, 1e-3f);
            EXPECT_GT(g->advance, 0);
            if (*c == ' ')
                continue;
            int ink = 0;
            for (int y = 0; y < g->height; ++y)
                for (int x = 0; x < g->width; ++x)
                    ink += sheet->GetPixel(0, g->u + x, game.sheetHeight - 1 - (g->v + y)).a > 0.5f;
            EXPECT_GT(ink, 0) << "the glyph's rectangle holds its pixels";
            for (const GameFontGlyph* o : used) {
                if (o != g) {
                    EXPECT_TRUE(o->u + o->width <= g->u || g->u + g->width <= o->u || o->v + o->height <= g->v ||
                                g->v + g->height <= o->v);
                }
            }
            used.push_back(g);
        }
    }
};

TEST_F(FontBuilderTest, ALabelHasItsGlyphRectsInEachFontKind) {
    WriteSource("font/pixel.json", ReadFileBytes(fs::path(TAVRO_SOURCE_DIR) / "content/font/font24_x.json"));
    std::string assets = R"([{"path": "Font/pixel", "bitmapFont": {"pixelFont": "font/pixel.json"}})";
    const bool ttf = fs::exists(kDejaVu);
    if (ttf)
        assets += R"(, {"path": "Font/sans", "ttfFont": {"systemFont": "DejaVuSans.ttf", "size": 20,
                       "characters": "ATVRO 0123456789"}})";
    assets += "]";
    std::string error;
    ASSERT_TRUE(BuildMedia(assets, error, "a")) << error;
    CheckLabel("Font/pixel");
    if (!ttf)
        GTEST_SKIP() << "fonts-dejavu-core is not installed: the FreeType kind is not checked";
    CheckLabel("Font/sans");
    // The same font and settings give the same bytes.
    const std::vector<uint8_t> first = BundleBytes();
    ASSERT_TRUE(BuildMedia(assets, error, "b")) << error;
    EXPECT_TRUE(first == BundleBytes());
}

TEST_F(FontBuilderTest, MalformedFontsAreErrorsNamingTheAssetOrFile) {
    WriteSource("font/garbage.ttf", std::vector<uint8_t>(64, 0x5a));
    WriteSource("font/bad.json", {'{', '"', 's', 'i', 'z', 'e', '"', ':', ' ', '0', '}'});
    const struct {
        const char* desc;
        const char* named;
    } cases[] = {
        {R"("ttfFont": {"file": "font/garbage.ttf", "size": 16})", "font/garbage.ttf"},
        {R"("ttfFont": {"systemFont": "../../../etc/passwd", "size": 16})", "system font"},
        {R"("ttfFont": {"systemFont": "NoSuchFont.ttf", "size": 16})", "NoSuchFont.ttf"},
        {R"("ttfFont": {"file": "font/garbage.ttf", "size": 0})", "size"},
        {R"("ttfFont": {"file": "font/garbage.ttf", "size": 16, "characters": "\ud83d\ude00"})", "characters"},
        {R"("bitmapFont": {"pixelFont": "font/bad.json"})", "font/bad.json"},
        {R"("bitmapFont": {"pixelFont": "../content.json"})", "climbs out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desc);
        std::string error;
        EXPECT_FALSE(BuildMedia(std::string(R"([{"path": "Font/bad", )") + c.desc + "}]", error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

namespace {

// A bitmap-only font (BDF) of 8 pixels, written here: "A", "T" and "?" at the given encodings (-1: unencoded), and
// no space.
std::vector<uint8_t> BitmapFont(int encodingA, int encodingT, int encodingQ) {
    std::string bdf = "STARTFONT 2.1\nFONT -tavro-test-medium-r-normal--8-80-75-75-c-80-iso10646-1\nSIZE 8 75 75\n"
                      "FONTBOUNDINGBOX 8 8 0 -1\nSTARTPROPERTIES 5\nFONT_ASCENT 7\nFONT_DESCENT 1\nPIXEL_SIZE 8\n"
                      "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS 3\n";
    for (const auto& [name, encoding] : {std::pair{"A", encodingA}, {"T", encodingT}, {"question", encodingQ}})
        bdf += std::string("STARTCHAR ") + name + "\nENCODING " + std::to_string(encoding) +
               "\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 -1\nBITMAP\n18\n24\n42\n7E\n42\n42\n42\n00\nENDCHAR\n";
    bdf += "ENDFONT\n";
    return std::vector<uint8_t>(bdf.begin(), bdf.end());
}

} // namespace

// A bitmap-only font builds at its own strike size (its one-bit glyphs become full coverage), and at another size
// is refused saying the sizes it has; a font without a space gets a blank space rather than the font's "missing" box,
// with a warning; a font whose character map maps none of the characters asked for is refused by name.
TEST_F(FontBuilderTest, BitmapFontsMissingSpacesAndEmptyCharacterMapsAreSaid) {
    WriteSource("font/strike.bdf", BitmapFont('A', 'T', '?'));
    WriteSource("font/unmapped.bdf", BitmapFont(-1, -1, -1));
    std::string error;
    ASSERT_TRUE(BuildMedia(R"([{"path": "Font/strike", "ttfFont": {"file": "font/strike.bdf", "size": 8,
                               "characters": " AT"}}])",
                           error))
        << error;
    auto* data = LoadOne<TextAsset>("Font/strike");
    auto* sheet = LoadOne<Texture2D>("Font/strike");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(sheet, nullptr);
    GameFontData game;
    const std::string& text = data->GetScript();
    ASSERT_TRUE(ReadGameFontData(std::vector<uint8_t>(text.begin(), text.end()), game));
    const GameFontGlyph* space = nullptr;
    const GameFontGlyph* a = nullptr;
    for (const GameFontGlyph& g : game.glyphs) {
        space = g.code == ' ' ? &g : space;
        a = g.code == 'A' ? &g : a;
    }
    ASSERT_NE(space, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(space->width, 0) << "the space draws nothing";
    EXPECT_EQ(space->advance, 1024) << "a quarter em";
    EXPECT_EQ(a->width, 8);
    float strongest = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
            strongest = std::max(strongest, sheet->GetPixel(0, a->u + x, game.sheetHeight - 1 - (a->v + y)).a);
    EXPECT_FLOAT_EQ(strongest, 1.0f) << "a strike's set pixels are full ink";
    ASSERT_EQ(m_Warnings.size(), 1u);
    EXPECT_EQ(m_Warnings[0], "font/strike.bdf: the font has no space; the space is a blank of a quarter em");

    const struct {
        const char* desc;
        const char* says;
    } refused[] = {
        {R"("file": "font/strike.bdf", "size": 20)", "font/strike.bdf: is a bitmap-only font, drawn at 8 pixels only, not 20"},
        {R"("file": "font/unmapped.bdf", "size": 8)",
         "font/unmapped.bdf: the font's character map maps none of the characters asked for"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.desc);
        EXPECT_FALSE(BuildMedia(std::string(R"([{"path": "Font/bad", "ttfFont": {)") + c.desc + "}}]", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Characters a font lacks are left out with a warning naming each (as itself and by its code point), "?" apart: a
// fallback font without it would draw nothing for what it lacks. A font with all it is asked for says nothing.
TEST_F(FontBuilderTest, CharactersTheFontLacksAreNamedInAWarning) {
    WriteSource("font/noquery.bdf", BitmapFont('A', 'T', -1));
    struct Case {
        const char* characters;
        std::vector<std::string> warnings;
    };
    const std::string noSpace = "font/noquery.bdf: the font has no space; the space is a blank of a quarter em";
    const Case cases[] = {
        {"AT\u6f22\u5b57",
         {"font/noquery.bdf: the font lacks 2 characters asked for, which are left out: \"\u5b57\" U+5B57, "
          "\"\u6f22\" U+6F22; the font has no \"?\", which stands for the characters a font lacks: they draw "
          "nothing"}},
        {" ATA", {noSpace, "font/noquery.bdf: the font has no \"?\", which stands for the characters a font lacks: "
                           "they draw nothing"}},
    };
    int build = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        m_Warnings.clear();
        std::string error;
        ASSERT_TRUE(BuildMedia(std::string(R"([{"path": "Font/lacks", "ttfFont": {"file": "font/noquery.bdf", )"
                                           R"("size": 8, "characters": ")") +
                                   c.characters + "\"}}]",
                               error, "out" + std::to_string(build++)))
            << error;
        EXPECT_EQ(m_Warnings, c.warnings);
    }
    // With "?" in the font, the characters it lacks are drawn as "?", and the warning says so.
    WriteSource("font/query.bdf", BitmapFont('A', 'T', '?'));
    m_Warnings.clear();
    std::string error;
    ASSERT_TRUE(BuildMedia(R"([{"path": "Font/lacks", "ttfFont": {"file": "font/query.bdf", "size": 8,
                               "characters": "ATé"}}])",
                           error, "out-query"))
        << error;
    EXPECT_EQ(m_Warnings, std::vector<std::string>{"font/query.bdf: the font lacks 1 character asked for, which is left "
                                                   "out (drawn as \"?\"): \"é\" U+00E9"});
}
