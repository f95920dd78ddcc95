#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextMeshGenerator.h"
#include "tests/engine/text/TextTestFonts.h"
#include "tests/support/LogCapture.h"

namespace {

// Records the sub-image uploads of the font texture.
class UploadRecorder : public GfxNullDevice {
public:
    struct Upload {
        int x, y, width, height, bytes;
    };
    std::vector<Upload> uploads;
    void UploadTextureSubData2D(TextureID, const uint8_t*, int dataSize, int, int x, int y, int width, int height, int,
                                int) override {
        uploads.push_back({x, y, width, height, dataSize});
    }
};

// Glyph sizes by code; every glyph is a solid block with the given advance.
struct FakeGlyph {
    int width, rows;
    float advance;
};
std::map<int, FakeGlyph> s_Glyphs;
std::vector<uint8_t> s_Pixels;
int s_Rendered = 0;

bool FakeRenderer(Font&, int code, int, int, Font::GlyphBitmap& out) {
    auto it = s_Glyphs.find(code);
    const FakeGlyph g = it != s_Glyphs.end() ? it->second : FakeGlyph{4, 4, 5.0f};
    ++s_Rendered;
    s_Pixels.assign(size_t(g.width) * g.rows, 255);
    out.pixels = g.width * g.rows != 0 ? s_Pixels.data() : nullptr;
    out.width = g.width;
    out.rows = g.rows;
    out.pitch = g.width;
    out.vert = Rectf(1.0f, 2.0f, float(g.width), -float(g.rows));
    out.advance = g.advance;
    return true;
}

class FontDynamicTexture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Device = new UploadRecorder();
        SetGfxDevice(m_Device);
        m_SavedMax = GetDeviceCaps().maxTextureSize;
        GetDeviceCaps().maxTextureSize = 4096;
        s_Glyphs.clear();
        s_Rendered = 0;
        Font::SetGlyphRenderer(&FakeRenderer);
    }
    void TearDown() override {
        Font::SetGlyphRenderer(nullptr);
        Font::SetTextureRebuiltCallback(nullptr);
        GetDeviceCaps().maxTextureSize = m_SavedMax;
        SetGfxDevice(CreateNullGfxDevice());
    }
    Font* Make(int fontSize) {
        Font* font = m_Owner.Keep(MakeDynamicTestFont(fontSize, float(fontSize), float(fontSize)));
        m_Device->uploads.clear();
        return font;
    }
    bool Request(Font& font, const char16_t* text, int size = 0) {
        const UTF16String s(text);
        return font.CacheFontForText(s.data(), int(s.size()), size, 0, {});
    }

    UploadRecorder* m_Device = nullptr;
    int m_SavedMax = 0;
    ObjectOwner m_Owner;
};

TEST_F(FontDynamicTexture, FirstGlyphGoesToTheCornerWithPaddingAndSpacing) {
    Font* font = Make(16);
    font->SetCharacterPadding(2);
    font->SetCharacterSpacing(1);
    s_Glyphs['A'] = {10, 12, 11.0f};
    ASSERT_TRUE(Request(*font, u"A"));
    ASSERT_EQ(m_Device->uploads.size(), 1u);
    EXPECT_EQ(m_Device->uploads[0].x, 2);
    EXPECT_EQ(m_Device->uploads[0].y, 2);
    EXPECT_EQ(m_Device->uploads[0].bytes, 10 * 12);
    Rectf vert, uv;
    bool flipped = true;
    font->GetCharacterRenderInfo('A', 0, 0, vert, uv, flipped);
    EXPECT_FALSE(flipped);
    EXPECT_FLOAT_EQ(uv.width, 14.0f / 256.0f);
    EXPECT_FLOAT_EQ(uv.height, -16.0f / 256.0f);
    EXPECT_FLOAT_EQ(uv.y, 16.0f / 256.0f);
    EXPECT_FLOAT_EQ(vert.x, -1.0f);
    EXPECT_FLOAT_EQ(vert.y, 4.0f);
    EXPECT_FLOAT_EQ(vert.width, 14.0f);
    EXPECT_FLOAT_EQ(vert.height, -16.0f);
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 0, 0), 11.0f);
}

TEST_F(FontDynamicTexture, WideGlyphsAreStoredRotated) {
    Font* font = Make(16);
    s_Glyphs['W'] = {20, 8, 21.0f};
    ASSERT_TRUE(Request(*font, u"W"));
    ASSERT_EQ(m_Device->uploads.size(), 1u);
    EXPECT_EQ(m_Device->uploads[0].width, 8);
    EXPECT_EQ(m_Device->uploads[0].height, 20);
    Rectf vert, uv;
    bool flipped = false;
    font->GetCharacterRenderInfo('W', 0, 0, vert, uv, flipped);
    EXPECT_TRUE(flipped);
}

TEST_F(FontDynamicTexture, RequestsRasteriseOnlyWhatIsMissing) {
    Font* font = Make(16);
    ASSERT_TRUE(Request(*font, u"\n\t\r"));
    EXPECT_EQ(s_Rendered, 0); // control characters are never rasterised
    ASSERT_TRUE(Request(*font, u"abca"));
    EXPECT_EQ(s_Rendered, 3);
    ASSERT_TRUE(Request(*font, u"abca"));
    EXPECT_EQ(s_Rendered, 3);
    // The halves of a surrogate pair are two characters.
    ASSERT_TRUE(Request(*font, u"\U0001F600"));
    EXPECT_EQ(s_Rendered, 5);
    // Another size is another glyph.
    ASSERT_TRUE(Request(*font, u"a", 20));
    EXPECT_EQ(s_Rendered, 6);
    EXPECT_TRUE(font->HasCharacterInTexture('a', 20, 0));
    EXPECT_TRUE(font->HasCharacterInTexture('a', 16, 0)); // its own size is size 0
}

TEST_F(FontDynamicTexture, FixedFontsChangeNothing) {
    ObjectOwner owner;
    Font* fixed = owner.Keep(MakeFixedTestFont());
    const size_t before = fixed->GetCharacterRects().size();
    EXPECT_TRUE(Request(*fixed, u"zzz"));
    EXPECT_EQ(fixed->GetCharacterRects().size(), before);
    EXPECT_EQ(s_Rendered, 0);
}

TEST_F(FontDynamicTexture, CellSizeFollowsFontSizeAndGrowth) {
    Font* font = Make(13);
    EXPECT_EQ(font->GetCellSize(), 128);
    font->GrowTexture(40);
    EXPECT_EQ(font->GetTexHeight(), 512);
    EXPECT_EQ(font->GetCellSize(), 256);
    font->GrowTexture(400);
    EXPECT_EQ(font->GetTexWidth(), 512);
    EXPECT_EQ(font->GetCellSize(), 512); // never above the width
}

// The glyph stamp moves with every change that can alter a character answer (new entries, lookups made again, the
// settings the lookups read, a reset) to a value no font had, and stays while requests only find what is there.
TEST_F(FontDynamicTexture, TheGlyphStampMovesWithEveryChangeOfTheCharacterAnswers) {
    Font* font = Make(16);
    ASSERT_TRUE(Request(*font, u"ab"));
    const struct {
        const char* what;
        std::function<void(Font&)> change;
        bool moves;
    } rows[] = {
        {"a request for present characters", [this](Font& f) { Request(f, u"ba"); }, false},
        {"a look-up", [](Font& f) { f.HasCharacterInTexture('a', 0, 0); }, false},
        {"a new character", [this](Font& f) { Request(f, u"c"); }, true},
        {"a new size", [this](Font& f) { Request(f, u"a", 20); }, true},
        {"the lookups made again", [](Font& f) { f.RebuildCharacterLookup(); }, true},
        {"the texture reset", [](Font& f) { f.ResetDynamicTexture(); }, true},
        {"the font size", [](Font& f) { f.SetFontSize(18); }, true},
        {"the kerning", [](Font& f) { f.SetKerning(1.5f); }, true},
        {"the case rule", [](Font& f) { f.SetConvertCase(Font::kUpperCase); }, true},
        {"the first code", [](Font& f) { f.SetAsciiStartOffset(1); }, true},
        {"a reset", [](Font& f) { f.Reset(); }, true},
    };
    for (const auto& row : rows) {
        const uint64_t before = font->GetGlyphStamp();
        row.change(*font);
        EXPECT_EQ(font->GetGlyphStamp() != before, row.moves) << row.what;
    }
    Font* other = Make(16);
    EXPECT_NE(other->GetGlyphStamp(), font->GetGlyphStamp()) << "a new font starts from a stamp of its own";
}

int s_RebuiltCalls = 0;

TEST_F(FontDynamicTexture, FullTextureRebuildsThenGrowsAndTellsScriptsOnce) {
    Font* font = Make(64);
    ASSERT_EQ(font->GetCellSize(), 256); // one cell of the whole texture
    Font::SetTextureRebuiltCallback([](Font&) { ++s_RebuiltCalls; });
    s_RebuiltCalls = 0;
    for (int c = 'A'; c <= 'Z'; ++c)
        s_Glyphs[c] = {60, 60, 61.0f};
    // 16 glyphs of 61 x 61 fit a 256 x 256 cell; 26 do not: the request rebuilds, then grows to 256 x 512.
    ASSERT_TRUE(Request(*font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(font->GetTexWidth(), 256);
    EXPECT_EQ(font->GetTexHeight(), 512);
    EXPECT_EQ(s_RebuiltCalls, 1);
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        EXPECT_TRUE(font->HasCharacterInTexture(c, 0, 0)) << char(c);
}

// The frame that stamps the characters in use is the time manager's: a rebuild keeps the characters of the request
// and those used in the time manager's current frame, and drops those of earlier frames.
TEST_F(FontDynamicTexture, ARebuildKeepsTheCharactersOfTheTimeManagersFrame) {
    struct FrameClock : ITimeManager {
        int32_t frame = 1;
        double GetCurTime() const override { return 0.0; }
        int32_t GetFrameCount() const override { return frame; }
    } clock;
    ITimeManager* saved = GetITimeManager();
    SetITimeManager(&clock);
    Font* font = Make(64);
    for (int c = 'A'; c <= 'Z'; ++c)
        s_Glyphs[c] = {60, 60, 61.0f};
    // 16 glyphs of 61 x 61 fill the one 256 x 256 cell.
    ASSERT_TRUE(Request(*font, u"AB"));
    clock.frame = 2;
    ASSERT_TRUE(Request(*font, u"CDEFGHIJKLMNOP"));
    ASSERT_TRUE(Request(*font, u"QR"));
    EXPECT_EQ(font->GetTexHeight(), 256) << "the request and this frame's 14 fit without growing";
    EXPECT_FALSE(font->HasCharacterInTexture('A', 0, 0));
    EXPECT_FALSE(font->HasCharacterInTexture('B', 0, 0));
    for (char16_t c = u'C'; c <= u'R'; ++c)
        EXPECT_TRUE(font->HasCharacterInTexture(c, 0, 0)) << char(c);
    EXPECT_EQ(font->GetCharacterRects().back().lastUsedFrame, 2);
    SetITimeManager(saved);
}

TEST_F(FontDynamicTexture, TextureThatCannotGrowFailsOnceAndKeepsTheLimit) {
    GetDeviceCaps().maxTextureSize = 256;
    Font* font = Make(64);
    for (int c = 'A'; c <= 'Z'; ++c)
        s_Glyphs[c] = {60, 60, 61.0f};
    LogCapture log;
    EXPECT_FALSE(Request(*font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_TRUE(log.Contains("Failed to generate dynamic font texture"));
    EXPECT_EQ(font->GetTexWidth(), 256);
    EXPECT_EQ(font->GetTexHeight(), 256);
}

TEST_F(FontDynamicTexture, BadGlyphBitmapsAreNotReadPastTheirRows) {
    Font* font = Make(16);
    Font::SetGlyphRenderer([](Font&, int, int, int, Font::GlyphBitmap& out) {
        static uint8_t tiny[4] = {1, 2, 3, 4};
        out.pixels = tiny;
        out.width = 8; // wider than its rows
        out.rows = 2;
        out.pitch = 2;
        out.advance = 3.0f;
        return true;
    });
    ASSERT_TRUE(Request(*font, u"x"));
    EXPECT_TRUE(m_Device->uploads.empty());
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('x', 0, 0), 0.0f); // an empty image and no advance
}

// A hand-written BDF face of one 8-pixel strike holding "A".
const char kPixelBdf[] = "STARTFONT 2.1\n"
                         "FONT -tavro-Tavro Pixel-Medium-R-Normal--8-80-72-72-C-80-ISO10646-1\n"
                         "SIZE 8 72 72\n"
                         "FONTBOUNDINGBOX 8 8 0 0\n"
                         "STARTPROPERTIES 4\n"
                         "FAMILY_NAME \"Tavro Pixel\"\n"
                         "PIXEL_SIZE 8\n"
                         "FONT_ASCENT 8\n"
                         "FONT_DESCENT 0\n"
                         "ENDPROPERTIES\n"
                         "CHARS 1\n"
                         "STARTCHAR A\n"
                         "ENCODING 65\n"
                         "SWIDTH 1000 0\n"
                         "DWIDTH 8 0\n"
                         "BBX 8 8 0 0\n"
                         "BITMAP\n18\n24\n42\n42\n7E\n42\n42\n00\n"
                         "ENDCHAR\n"
                         "ENDFONT\n";

// A glyph the rasteriser cannot draw takes its place as an empty image with advance 0, and the request answers
// true without a message: the character is held, so it is not rasterised again. Cases: a font of bitmaps alone
// (here a hand-written BDF face with one 8-pixel strike) asked for a size it has no strike of, and fonts with no
// face at all (data that is not a font, or none, and no device font by their names).
TEST_F(FontDynamicTexture, AGlyphNoFaceCanDrawIsHeldEmptyWithoutAdvance) {
    ASSERT_TRUE(IsFreeTypeStarted());
    Font::SetGlyphRenderer(nullptr);
    SetOSFontDirectories({});
    ResetOSFontTable();
    const struct {
        const char* what;
        std::vector<char> data;
        std::vector<std::string> names;
        const char16_t* text;
        int size;
    } cases[] = {
        {"a bitmap-only face at a size it has no strike of",
         std::vector<char>(kPixelBdf, kPixelBdf + sizeof kPixelBdf - 1),
         {"Tavro Pixel"},
         u"A",
         16},
        {"data that is not a font", std::vector<char>(64, 0x5A), {"Nowhere Sans"}, u"Hi", 16},
        {"no data", {}, {"Nowhere Sans"}, u"Hi", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Font* font = Make(8);
        font->GetFontNames() = c.names;
        font->SetFontData(c.data);
        SetBuiltinFallbackFontOverride(font); // no built-in typeface to fall back on
        {
            LogCapture loading;
            LoadFacesFromFontData(*font);
        }
        LogCapture log;
        EXPECT_TRUE(Request(*font, c.text, c.size));
        EXPECT_TRUE(log.Text().empty()) << log.Text();
        EXPECT_TRUE(m_Device->uploads.empty());
        const size_t held = font->GetCharacterRects().size();
        EXPECT_EQ(held, std::char_traits<char16_t>::length(c.text));
        for (const char16_t* p = c.text; *p != 0; ++p) {
            EXPECT_TRUE(font->HasCharacterInTexture(*p, c.size, 0)) << char(*p);
            EXPECT_FLOAT_EQ(font->GetCharacterAdvance(*p, c.size, 0), 0.0f);
            Rectf vert, uv;
            bool flipped = true;
            font->GetCharacterRenderInfo(*p, c.size, 0, vert, uv, flipped);
            EXPECT_FLOAT_EQ(uv.width, 0.0f);
            EXPECT_FALSE(flipped);
        }
        EXPECT_TRUE(Request(*font, c.text, c.size));
        EXPECT_EQ(font->GetCharacterRects().size(), held) << "held characters are not asked for again";
        SetBuiltinFallbackFontOverride(nullptr);
    }
}

// The bitmap-only face still draws the size it holds.
TEST_F(FontDynamicTexture, ABitmapOnlyFaceDrawsTheSizeOfItsStrike) {
    ASSERT_TRUE(IsFreeTypeStarted());
    Font::SetGlyphRenderer(nullptr);
    Font* font = Make(8);
    font->SetFontData(std::vector<char>(kPixelBdf, kPixelBdf + sizeof kPixelBdf - 1));
    font->GetFontNames() = {"Tavro Pixel"};
    LoadFacesFromFontData(*font);
    ASSERT_GT(font->GetFaceCache().Size(), 0u) << "the BDF face did not load";
    EXPECT_TRUE(Request(*font, u"A"));
    EXPECT_EQ(m_Device->uploads.size(), 1u);
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 8, 0), 8.0f);
}

} // namespace
