#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/api/MeshApi.h"
#include "game/gui3d/bitmapfont/Renderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

// Meshes are script objects: the script host runs.
const bool g_RendererTestScriptHost = StartScriptHostForTestProgram();

using BitmapFont::Align;
using BitmapFont::Renderer;
using BitmapFont::VerticalAlign;
using TavroEngine::Color;
using TavroEngine::Vector3;
using Tovrin1::Sys::eOriginIs;

namespace {

// A font of em 24 and ascent 20 whose glyphs are 10 x 20 pixels standing on the baseline with no bearing, advance
// half an em (12 units at size 24): the capitals, "?" (unless left out), and a few kana and kanji; with a space
// glyph too when asked.
Ref<BitmapFont::Data> TestFont(bool withQuestionMark = true, bool withSpace = false) {
    std::u16string codes = withSpace ? u" " : u"";
    codes += u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (withQuestionMark)
        codes += u"?";
    codes += u"\u304B\u3058\u3093\u5B57\u6F22"; // sorted within their groups
    std::vector<uint8_t> b;
    auto put = [&](int v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(unsigned(v) >> 8));
    };
    put(0), put(0), put(0), put(24), put(20), put(int(codes.size())), put(256), put(256);
    int offset[256] = {}, size[256] = {};
    for (size_t i = 0; i < codes.size(); ++i) {
        const int k = codes[i] >> 8;
        if (size[k]++ == 0)
            offset[k] = int(i);
    }
    for (int k = 0; k < 256; ++k)
        put(offset[k]), put(size[k]);
    std::sort(codes.begin(), codes.end());
    for (size_t i = 0; i < codes.size(); ++i) {
        put(codes[i]), put(2048), put(int(i % 16) * 12), put(int(i / 16) * 22);
        b.insert(b.end(), {0, 20, 10, 20});
    }
    b.push_back(0);
    std::string error;
    Ref<BitmapFont::Data> data = BitmapFont::Data::Read(b, "test font", error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { Renderer::Install(TestFont(), nullptr); }
    void TearDown() override { Renderer::Install(nullptr, nullptr); }

    static Ref<Renderer> Make(float width = 0, float height = 0, Align align = Align::LEFT,
                              VerticalAlign verticalAlign = VerticalAlign::TOP) {
        return MakeRef<Renderer>("font", 24.0f, width, height, align, verticalAlign, 0.25f, 1.0f, 0.0f, 4.0f, 0.0f,
                                 0.0f);
    }
    static std::vector<Vector3> Vertices(const Renderer& r) {
        Ref<System::Array<Vector3>> v = r.mesh()->vertices();
        return v != nullptr ? std::vector<Vector3>(v->begin(), v->end()) : std::vector<Vector3>();
    }
    static std::vector<Color> Colors(const Renderer& r) {
        Ref<System::Array<Color>> c = r.mesh()->colors();
        return c != nullptr ? std::vector<Color>(c->begin(), c->end()) : std::vector<Color>();
    }
    // Left and top of quad q (its third vertex is the top left).
    static std::pair<float, float> Corner(const std::vector<Vector3>& v, size_t q) {
        return {v.at(4 * q + 2).x, v.at(4 * q + 2).y};
    }
};

TEST_F(RendererTest, GlyphsSpacesAndLineFeedsMoveThePen) {
    Ref<Renderer> r = Make();
    ASSERT_TRUE(r->SetText(u"AB", eOriginIs::LEFT_TOP));
    EXPECT_EQ(r->charLength(), 2);
    std::vector<Vector3> v = Vertices(*r);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(r->mesh()->triangles()->Length(), 12);
    EXPECT_EQ(Corner(v, 0), std::make_pair(0.0f, 0.0f)) << "the first line's top is y 0";
    EXPECT_FLOAT_EQ(Corner(v, 1).first, 12) << "advance 2048 at size 24";
    EXPECT_FLOAT_EQ(r->textWid(), 22);
    EXPECT_FLOAT_EQ(r->textHei(), 20);

    // A space moves by the space advance / 8192 (0.25 of "M"'s 2048 at size 24: 1.5), a tab by four of those,
    // an ideographic space by twice; none of them draws or counts.
    const struct {
        std::u16string text;
        float bX;
    } gaps[] = {{u"A B", 13.5f}, {u"A\tB", 18}, {u"A\u3000B", 15}};
    for (const auto& g : gaps) {
        r->SetText(g.text, eOriginIs::LEFT_TOP);
        EXPECT_EQ(r->charLength(), 2);
        EXPECT_FLOAT_EQ(Corner(Vertices(*r), 1).first, g.bX);
    }
    // A font with a space glyph moves by its advance (half an em here), as it would for a letter; tabs and
    // ideographic spaces keep the advance made from "M".
    Renderer::Install(TestFont(true, true), nullptr);
    Ref<Renderer> spaced = Make();
    for (const auto& g : {std::pair<std::u16string, float>{u"A B", 24}, {u"A  B", 36}, {u"A\tB", 18}}) {
        spaced->SetText(g.first, eOriginIs::LEFT_TOP);
        EXPECT_EQ(spaced->charLength(), 2);
        EXPECT_FLOAT_EQ(Corner(Vertices(*spaced), 1).first, g.second);
    }
    spaced->SetText(u"AB C", eOriginIs::LEFT_TOP);
    EXPECT_FLOAT_EQ(spaced->textWid(), 46) << "the space counts in the text's width";
    Renderer::Install(TestFont(), nullptr);

    r->SetText(u"A\nB", eOriginIs::LEFT_TOP);
    EXPECT_EQ(r->charLength(), 2);
    EXPECT_EQ(Corner(Vertices(*r), 1), std::make_pair(0.0f, -24.0f)) << "left margin, one line spacing lower";
    EXPECT_FLOAT_EQ(r->textHei(), 44);

    r->SetText(u"", eOriginIs::LEFT_TOP);
    EXPECT_TRUE(r->empty());
    EXPECT_EQ(r->mesh()->vertexCount(), 0);
    EXPECT_EQ(r->charLength(), 0);
    EXPECT_EQ(r->textWid(), 0) << "nothing measures 0 x 0";
}

TEST_F(RendererTest, MarkupColoursOutlinesAndShadows) {
    Ref<Renderer> r = Make();
    r->SetText(u"[c#FF0000]A[<c#00FF00]B[>]C", eOriginIs::LEFT_TOP);
    std::vector<Color> c = Colors(*r);
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0], Color(1, 0, 0, 1));
    EXPECT_EQ(c[4], Color(0, 1, 0, 1));
    EXPECT_EQ(c[8], Color(1, 0, 0, 1)) << "restored";

    // Outline: four copies one unit around; shadow two units down right of it; the glyph last. One character.
    r->SetText(u"[e#0000FF k#000000]A", eOriginIs::LEFT_TOP);
    EXPECT_EQ(r->charLength(), 1);
    std::vector<Vector3> v = Vertices(*r);
    c = Colors(*r);
    ASSERT_EQ(v.size(), 24u);
    const std::pair<float, float> expected[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, -2}, {0, 0}};
    for (size_t q = 0; q < 6; ++q) {
        EXPECT_EQ(Corner(v, q), expected[q]) << q;
        EXPECT_EQ(c[4 * q], q < 4 ? Color(0, 0, 1, 1) : q == 4 ? Color(0, 0, 0, 1) : Color::white()) << q;
    }
    r->SetText(u"[k#000000]A", eOriginIs::LEFT_TOP);
    EXPECT_EQ(Corner(Vertices(*r), 0), std::make_pair(1.0f, -1.0f)) << "a shadow alone sits one unit off";

    r->SetText(u"[c#FF0000][k#000000]X", eOriginIs::LEFT_TOP);
    EXPECT_EQ(Vertices(*r).size(), 4u) << "one record per position: the shadow never comes";
    r->SetText(u"A[x40]B[w-4]C", eOriginIs::LEFT_TOP);
    v = Vertices(*r);
    EXPECT_FLOAT_EQ(Corner(v, 1).first, 40);
    EXPECT_FLOAT_EQ(Corner(v, 2).first, 48);

    r->readAttr(u"c#00FF00");
    r->SetText(u"A", eOriginIs::LEFT_TOP);
    EXPECT_EQ(Colors(*r)[0], Color(0, 1, 0, 1)) << "the initial attributes";
}

TEST_F(RendererTest, WordsWrapWholeOnceAndLongWordsSplit) {
    const struct {
        const char* what;
        std::u16string text;
        float width;
        std::vector<std::pair<float, float>> corners;
    } cases[] = {
        // E fits at 49.5, F does not: E and F start the next line.
        {"moved word", u"ABCD EF", 70, {{0, 0}, {12, 0}, {24, 0}, {36, 0}, {0, -24}, {12, -24}}},
        {"split word", u"ABCDEFG", 60, {{0, 0}, {12, 0}, {24, 0}, {36, 0}, {48, 0}, {0, -24}, {12, -24}}},
        // Moved once, still too long: split where it overflows again.
        {"moved then split", u"A BCDEF", 50, {{0, 0}, {0, -24}, {12, -24}, {24, -24}, {36, -24}, {0, -48}}},
        {"kanji wrap alone", u"\u6F22\u5B57\u6F22", 30, {{0, 0}, {12, 0}, {0, -24}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Renderer> r = Make(c.width);
        r->SetText(c.text, eOriginIs::LEFT_TOP);
        EXPECT_EQ(r->charLength(), int32_t(c.corners.size()));
        const std::vector<Vector3> v = Vertices(*r);
        ASSERT_EQ(v.size(), 4 * c.corners.size()) << "each drawn once";
        for (size_t q = 0; q < c.corners.size(); ++q)
            EXPECT_EQ(Corner(v, q), c.corners[q]) << q;
    }
}

TEST_F(RendererTest, AlignmentAndOriginPlaceTheText) {
    const struct {
        const char* what;
        float w, h;
        Align align;
        VerticalAlign valign;
        eOriginIs origin;
        std::pair<float, float> first;
    } cases[] = {
        {"centred in 200", 200, 0, Align::CENTER, VerticalAlign::TOP, eOriginIs::LEFT_TOP, {89, 0}},
        {"right in 200", 200, 0, Align::RIGHT, VerticalAlign::TOP, eOriginIs::LEFT_TOP, {178, 0}},
        {"bottom of 100", 0, 100, Align::LEFT, VerticalAlign::BOTTOM, eOriginIs::LEFT_TOP, {0, -80}},
        {"middle of 100", 0, 100, Align::LEFT, VerticalAlign::MIDDLE, eOriginIs::LEFT_TOP, {0, -40}},
        {"origin at the centre", 0, 0, Align::LEFT, VerticalAlign::TOP, eOriginIs::CENTER, {-11, 10}},
        {"origin at the box's right bottom",
         200,
         100,
         Align::LEFT,
         VerticalAlign::TOP,
         eOriginIs::RIGHT_BOTTOM,
         {-200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Renderer> r = Make(c.w, c.h, c.align, c.valign);
        r->SetText(u"AB", c.origin);
        EXPECT_EQ(Corner(Vertices(*r), 0), c.first);
        EXPECT_FLOAT_EQ(r->textWid(), 22);
    }
}

TEST_F(RendererTest, RubyStandsHalfSizeOverItsBaseAndCountsWithItsLastCharacter) {
    Ref<Renderer> r = Make();
    r->SetText(u"{\u6F22\u5B57:\u304B\u3093\u3058}", eOriginIs::LEFT_TOP);
    EXPECT_EQ(r->charLength(), 2);
    const std::vector<Vector3> v = Vertices(*r);
    ASSERT_EQ(v.size(), 20u) << "two base glyphs and three ruby glyphs";
    // The base runs from 0 to 22: thirds of 22/3, each ruby glyph (5 wide) centred in its third, its top half a
    // size above the base's top less the ruby's own ascent (20 x 0.5).
    const float step = 22.0f / 3;
    for (int k = 0; k < 3; ++k) {
        const auto [x, y] = Corner(v, size_t(2 + k));
        EXPECT_NEAR(x, step * (float(k) + 0.5f) - 2.5f, 1e-4) << k;
        EXPECT_NEAR(y, 12 - 10 + 10, 1e-4) << k;
        EXPECT_NEAR(v[size_t(4 * (2 + k))].x - x, 5, 1e-4) << "half size";
    }
    r->setMeshPartial(0, 1);
    EXPECT_EQ(r->mesh()->vertexCount(), 4) << "the first base glyph without the ruby";
    r->setMeshPartial(1, 1);
    EXPECT_EQ(r->mesh()->vertexCount(), 16) << "the second with the ruby";
    EXPECT_EQ((*r->mesh()->triangles())[0], 0) << "indices count from the first quad shown";
}

// A missing character is logged and drawn as "?"; a font without "?" skips it.
TEST_F(RendererTest, MissingGlyphsShowTheStandInOrNothing) {
    Ref<Renderer> r = Make();
    {
        LogCapture log;
        r->SetText(u"A\u00E9B", eOriginIs::LEFT_TOP);
        EXPECT_TRUE(log.Contains("font not found : \u00E9:00E9")) << log.Text();
    }
    EXPECT_EQ(r->charLength(), 3);
    EXPECT_FLOAT_EQ(Corner(Vertices(*r), 2).first, 24);

    Renderer::Install(TestFont(false), nullptr);
    Ref<Renderer> bare = Make();
    LogCapture quiet;
    bare->SetText(u"A\u00E9B", eOriginIs::LEFT_TOP);
    EXPECT_EQ(bare->charLength(), 2);
    EXPECT_FLOAT_EQ(Corner(Vertices(*bare), 1).first, 12);
}

} // namespace
