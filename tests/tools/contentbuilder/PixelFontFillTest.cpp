// The 2D layer's font against the game's texts: every character of the localisation tables (both languages) has a
// glyph in the font as content.json describes it, the characters the pixel font does not draw being filled from
// the machine's pixel-exact font at build time; and the fill's own rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/text/StrokeFont.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/PixelFont.h"
#include "tools/contentbuilder/PixelFontFill.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(TAVRO_SOURCE_DIR) / "content";
const fs::path kFillFont = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The code units the built data file holds (the records after the header and the index).
std::set<int32_t> BuiltCodes(const std::vector<uint8_t>& data) {
    std::set<int32_t> codes;
    const int count = data[10] | (data[11] << 8);
    for (int i = 0; i < count; ++i)
        codes.insert(data[1040 + 12 * i] | (data[1041 + 12 * i] << 8));
    return codes;
}

std::string Utf8(int32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xc0 | (c >> 6));
        s += char(0x80 | (c & 0x3f));
    } else {
        s += char(0xe0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3f));
        s += char(0x80 | (c & 0x3f));
    }
    return s;
}

// The English column of a localisation table, one text per row ("\\n" and placeholders left as written: their
// characters are ASCII the font draws anyway). Quoted fields may hold commas; a doubled quote is one quote.
std::vector<std::pair<std::string, std::string>> EnglishTexts(const std::string& csv) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = csv.find('\n');
    while (at != std::string::npos && at + 1 < csv.size()) {
        std::vector<std::string> fields(1);
        size_t i = at + 1;
        bool quoted = false;
        for (; i < csv.size() && (quoted || csv[i] != '\n'); ++i) {
            const char c = csv[i];
            if (c == '"') {
                if (quoted && i + 1 < csv.size() && csv[i + 1] == '"')
                    fields.back() += csv[++i];
                else
                    quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else if (c != '\r') {
                fields.back() += c;
            }
        }
        if (fields.size() >= 3)
            out.emplace_back(fields[0], fields[2]);
        at = i < csv.size() ? i : std::string::npos;
    }
    return out;
}

// The resource entry of content.json for `path`.
const ios::JsonValue* Resource(const ios::JsonValue& root, const std::string& path) {
    const ios::JsonValue* player = root.Find("player");
    const ios::JsonValue* list = player != nullptr ? player->Find("resources") : nullptr;
    for (size_t i = 0; list != nullptr && i < list->array.size(); ++i) {
        const ios::JsonValue* p = list->array[i].Find("path");
        if (p != nullptr && p->string == path && list->array[i].Find("pixelFont") != nullptr)
            return &list->array[i];
    }
    return nullptr;
}

} // namespace

// A text line added with a character neither the pixel font nor the machine font has fails here, naming it.
TEST(PixelFontFillTest, TheTwoDLayersFontDrawsEveryCharacterOfTheLocalisationTables) {
    ios::JsonValue root;
    std::string error;
    ASSERT_TRUE(ios::ParseJson(ReadFile(kContent / "content.json"), root, error)) << error;
    const ios::JsonValue* entry = Resource(root, "Font/font24_x");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->Find("pixelFill"), nullptr) << "the font is filled for its texts";
    const std::string source = ReadFile(kContent / entry->Find("pixelFont")->string);

    std::map<int32_t, PixelGlyphRows> fill;
    std::vector<int32_t> lacking;
    bool fontMissing = false;
    ASSERT_TRUE(FillPixelFont(kContent.string(), *entry->Find("pixelFill"), source, fill, lacking, fontMissing,
                              error))
        << error << (fontMissing ? " (scripts/install-deps.sh installs fonts-misaki)" : "");
    PixelFontOutput built;
    ASSERT_TRUE(BuildPixelFont(source, "font24_x", built, error, 4, &fill)) << error;
    const std::set<int32_t> codes = BuiltCodes(built.data);

    for (const char* table : {"text/Localization.csv", "text/EarlyLocalization.csv"}) {
        std::vector<int32_t> used;
        ASSERT_TRUE(TextCharacters(ReadFile(kContent / table), used)) << table;
        std::string missing;
        for (int32_t c : used)
            if (codes.count(c) == 0)
                missing += Utf8(c);
        EXPECT_EQ(missing, "") << table << ": characters the built font has no glyph for";
    }
    // The pixel font's own glyphs are kept (its Latin letters, lower case too, and its few kana and kanji): the fill
    // adds only what it lacks.
    std::vector<int32_t> own;
    ASSERT_TRUE(TextCharacters("Aaz?(か字", own));
    for (int32_t c : own)
        EXPECT_EQ(fill.count(c), 0u) << Utf8(c);
    EXPECT_GT(fill.size(), 400u) << "the Japanese texts' kana and kanji";
}

// The menus' labels draw in the engine's stroke typeface ("UI/Font/Dynamic"), which draws no character it has no
// strokes for: a text added with one would show a gap where the character stands. The language list's own name of
// Japanese, written in its own script, is one of them.
TEST(PixelFontFillTest, TheLabelsFontDrawsEveryCharacterOfTheEnglishTexts) {
    Font* font = CreateStrokeFont(20);
    for (const char* table : {"text/Localization.csv", "text/EarlyLocalization.csv"}) {
        const auto texts = EnglishTexts(ReadFile(kContent / table));
        EXPECT_GT(texts.size(), 10u) << table;
        std::string missing;
        for (const auto& [key, text] : texts) {
            std::vector<int32_t> used;
            ASSERT_TRUE(TextCharacters(text, used)) << table << ": " << key;
            for (int32_t c : used) {
                Font::GlyphBitmap glyph;
                if (c != '\n' && !RenderStrokeGlyph(*font, c, 0, 0, glyph))
                    missing += key + " " + Utf8(c) + "; ";
            }
        }
        EXPECT_EQ(missing, "") << table << ": characters the labels' font has no strokes for";
    }
    Texture* texture = font->GetTexture();
    DestroySingleObject(font);
    DestroySingleObject(texture);
}

TEST(PixelFontFillTest, FilledGlyphsAreTheMachineFontsPixelsInTheSourcesRows) {
    if (!fs::exists(kFillFont))
        GTEST_SKIP() << "fonts-misaki is not installed";
    const std::string bytes = ReadFile(kFillFont);
    std::map<int32_t, PixelGlyphRows> out;
    std::vector<int32_t> lacking, codes;
    std::string error;
    // U+4E00 (one), U+3002 (the full stop), U+E000 (private use: no glyph).
    ASSERT_TRUE(TextCharacters("\u4e00\u3002\ue000", codes));
    ASSERT_TRUE(RenderFillGlyphs(std::vector<uint8_t>(bytes.begin(), bytes.end()), 8, 7, codes, out, lacking, error))
        << error;
    EXPECT_EQ(lacking, std::vector<int32_t>{0xe000});
    ASSERT_EQ(out.count(0x4e00), 1u);
    const PixelGlyphRows& one = out[0x4e00];
    ASSERT_EQ(one.size(), 7u);
    EXPECT_EQ(one[0].size(), 7u) << "a full-width cell less the layout's gap";
    // A horizontal stroke across the cell's middle: one row inked nearly through, the top and bottom rows clear.
    size_t widest = 0;
    for (const std::string& row : one)
        widest = std::max(widest, size_t(std::count(row.begin(), row.end(), '#')));
    EXPECT_GE(widest, 6u);
    for (int r : {0, 1, 5, 6})
        EXPECT_EQ(one[size_t(r)].find('#'), std::string::npos) << r;
    // The full stop sits low in its cell.
    const PixelGlyphRows& stop = out[0x3002];
    EXPECT_EQ(stop[0].find('#'), std::string::npos);
    EXPECT_NE((stop[4] + stop[5] + stop[6]).find('#'), std::string::npos);

    // A built font takes filled glyphs beside its own, whose rows must match the source's size.
    const std::string source = R"({"size": 7, "ascent": 6, "glyphs": {"?": [".", ".", ".", ".", ".", ".", "#"]}})";
    PixelFontOutput built;
    ASSERT_TRUE(BuildPixelFont(source, "f", built, error, 1, &out)) << error;
    EXPECT_EQ(BuiltCodes(built.data), (std::set<int32_t>{'?', 0x3002, 0x4e00}));
    std::map<int32_t, PixelGlyphRows> bad{{0x4e8c, PixelGlyphRows(8, ".......")}};
    EXPECT_FALSE(BuildPixelFont(source, "f", built, error, 1, &bad));
}

TEST(PixelFontFillTest, BadFillMembersAndNamesAreRefused) {
    for (const char* name : {"../etc/passwd", "/usr/share/x.ttf", "x.ttf", "a/b/c.ttf", "a/", "a/..", "a/b c.ttf"}) {
        std::string full;
        EXPECT_FALSE(MachineFontPath(name, full)) << name;
    }
    std::string full;
    ASSERT_TRUE(MachineFontPath("misaki/misaki_gothic.ttf", full));
    EXPECT_EQ(full, kFillFont.string());

    const std::string source = R"({"size": 7, "ascent": 6, "glyphs": {"?": [".", ".", ".", ".", ".", ".", "#"]}})";
    for (const char* spec : {
             R"({"pixels": 8, "textsOf": ["text/Localization.csv"]})",
             R"({"machineFont": "misaki/misaki_gothic.ttf", "pixels": 8.5, "textsOf": ["text/Localization.csv"]})",
             R"({"machineFont": "misaki/misaki_gothic.ttf", "pixels": 8, "textsOf": []})",
             R"({"machineFont": "misaki/misaki_gothic.ttf", "pixels": 8, "textsOf": ["../README.md"]})",
             R"({"machineFont": "misaki/misaki_gothic.ttf", "pixels": 8, "textsOf": ["text/none.csv"]})",
         }) {
        ios::JsonValue v;
        std::string error;
        ASSERT_TRUE(ios::ParseJson(spec, v, error)) << spec;
        std::map<int32_t, PixelGlyphRows> fill;
        std::vector<int32_t> lacking;
        bool missing = true;
        EXPECT_FALSE(FillPixelFont(kContent.string(), v, source, fill, lacking, missing, error)) << spec;
        EXPECT_FALSE(missing) << spec;
        EXPECT_FALSE(error.empty()) << spec;
    }
    // A machine font that is not installed is told apart, so the builder can go on without it.
    ios::JsonValue v;
    std::string error;
    ASSERT_TRUE(ios::ParseJson(
        R"({"machineFont": "nosuchfolder/none.ttf", "pixels": 8, "textsOf": ["text/Localization.csv"]})", v, error));
    std::map<int32_t, PixelGlyphRows> fill;
    std::vector<int32_t> lacking;
    bool missing = false;
    EXPECT_FALSE(FillPixelFont(kContent.string(), v, source, fill, lacking, missing, error));
    EXPECT_TRUE(missing) << error;
}
