#include <gtest/gtest.h>

#include "engine/render/api/MeshApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"
#include "engine/text/StrokeFont.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIProgressBar.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/DeviceCapsScope.h"

#include <functional>
#include <string>
#include <vector>

using System::String;
using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::KeyCode;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {

// Exposes the label's placement of printed vertices.
class ProbeLabel : public UILabel {
    TAVRO_SCRIPT_CLASS(ProbeLabel, UILabel)
public:
    Vector2 Offset(BetterList<Vector3>& verts) { return ApplyOffset(verts, 0); }
};

class UILabelTest : public KitTextTest {
protected:
    // A label in the test font (glyphs 8 x 12, advance 10, size 16) on a new object.
    Obj<ProbeLabel> MakeLabel(const char* text, int32_t width = 200, int32_t height = 40) {
        Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(String("Label"));
        created.push_back(go.GetInstanceID());
        Obj<ProbeLabel> label = go->AddComponent<ProbeLabel>();
        if (font == nullptr)
            font = MakeFont();
        label->mWidth = width;
        label->mHeight = height;
        label->set_bitmapFont(font);
        label->set_text(String(text));
        return label;
    }
    // Printed size of `text` at the label's settings (what the engine itself measures).
    Vector2 Measure(const Obj<ProbeLabel>& label, const String& text) {
        label->UpdateLoomText();
        const Vector2 size = LoomText::CalculatePrintedSize(text);
        LoomText::bitmapFont = nullptr;
        return size;
    }
    struct Fill {
        BetterList<Vector3> verts;
        BetterList<Vector2> uvs;
        BetterList<Color32> cols;
    };
    void FillOf(const Obj<ProbeLabel>& label, Fill& fill) { label->OnFill(fill.verts, fill.uvs, fill.cols); }

    Obj<UIFont> font;
};

} // namespace

TAVRO_REGISTER_SCRIPT_CLASS(ProbeLabel, "", "Tovrin1.dll") {}

// Setters clamp instead of refusing, and only changes that alter the layout make the label stale.
TEST_F(UILabelTest, SettersClampAndRaiseProcessingOnlyForLayoutChanges) {
    Obj<ProbeLabel> label = MakeLabel("Hello");
    label->set_fontSize(300);
    EXPECT_EQ(label->fontSize(), 256);
    label->set_maxLineCount(-3);
    EXPECT_EQ(label->maxLineCount(), 0);
    label->set_multiLine(false);
    EXPECT_EQ(label->maxLineCount(), 1);
    label->mMaxLineCount = 3;
    label->set_multiLine(true);
    EXPECT_EQ(label->maxLineCount(), 3) << "already multi-line: unchanged";

    const struct {
        const char* what;
        std::function<void(UILabel&)> change;
        bool stale;
    } rows[] = {
        {"same text", [](UILabel& l) { l.set_text(String("Hello")); }, false},
        {"effect colour without effect", [](UILabel& l) { l.set_effectColor(Color(1, 0, 0, 1)); }, false},
        {"gradient colour without gradient", [](UILabel& l) { l.set_gradientTop(Color(1, 0, 0, 1)); }, false},
        {"effect distance", [](UILabel& l) { l.set_effectDistance(Vector2(2, 2)); }, true},
        {"overflow", [](UILabel& l) { l.set_overflowMethod(UILabel::Overflow::ClampContent); }, true},
        {"encoding", [](UILabel& l) { l.set_supportEncoding(false); }, true},
        {"effect colour with effect",
         [](UILabel& l) {
             l.mEffectStyle = UILabel::Effect::Shadow;
             l.set_effectColor(Color(0, 1, 0, 1));
         },
         true},
    };
    for (const auto& row : rows) {
        label->set_shouldBeProcessed(false);
        label->mChanged = false;
        row.change(*label);
        EXPECT_EQ(label->shouldBeProcessed(), row.stale) << row.what;
    }
}

namespace {

// A fill's vertices, coordinates and colours as bytes, so two fills compare to the bit.
std::vector<uint8_t> BytesOf(const BetterList<Vector3>& v, const BetterList<Vector2>& u, const BetterList<Color32>& c) {
    std::vector<uint8_t> bytes;
    auto add = [&bytes](const void* data, size_t size) {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), b, b + size);
    };
    const int32_t sizes[3] = {v.size, u.size, c.size};
    add(sizes, sizeof sizes);
    if (v.size > 0)
        add(v.buffer->Data(), sizeof(Vector3) * size_t(v.size));
    if (u.size > 0)
        add(u.buffer->Data(), sizeof(Vector2) * size_t(u.size));
    if (c.size > 0)
        add(c.buffer->Data(), sizeof(Color32) * size_t(c.size));
    return bytes;
}

} // namespace

// A label refilled with the same inputs appends the glyphs it printed last time; a change of any input of the print
// (or of its font, once the font is told) prints anew. Each row changes what is printed, and the kept fill must be
// the bits a print from scratch gives.
TEST_F(UILabelTest, ARefillKeepsItsPrintedGlyphsUntilAnInputOfThePrintChanges) {
    Obj<ProbeLabel> label = MakeLabel("ab cd", 200, 40);
    Obj<UIFont> other = MakeFont("Other", 12, 6);
    auto fill = [&label]() {
        BetterList<Vector3> v;
        BetterList<Vector2> u;
        BetterList<Color32> c;
        label->OnFill(v, u, c);
        return BytesOf(v, u, c);
    };
    const struct {
        const char* what;
        std::function<void(ProbeLabel&, UIFont&)> change;
    } rows[] = {
        {"text", [](ProbeLabel& l, UIFont&) { l.set_text(String("ab ce")); }},
        {"a glyph, the font told",
         [](ProbeLabel&, UIFont& f) {
             f.bmFont()->GetGlyph('a')->x += 16;
             f.MarkAsChanged();
         }},
        {"the font's texture size", [](ProbeLabel&, UIFont& f) { f.set_texWidth(512); }},
        {"font size", [](ProbeLabel& l, UIFont&) { l.set_fontSize(24); }},
        {"width (wraps)", [](ProbeLabel& l, UIFont&) { l.set_width(40); }},
        {"colour", [](ProbeLabel& l, UIFont&) { l.set_color(Color(1, 0, 0, 1)); }},
        {"final alpha", [](ProbeLabel& l, UIFont&) { l.finalAlpha = 0.5f; }},
        {"pivot", [](ProbeLabel& l, UIFont&) { l.set_pivot(UIWidget::Pivot::TopLeft); }},
        {"effect", [](ProbeLabel& l, UIFont&) { l.set_effectStyle(UILabel::Effect::Shadow); }},
        {"effect colour", [](ProbeLabel& l, UIFont&) { l.set_effectColor(Color(0, 0, 1, 1)); }},
        {"effect distance", [](ProbeLabel& l, UIFont&) { l.set_effectDistance(Vector2(2, 3)); }},
        {"gradient", [](ProbeLabel& l, UIFont&) { l.set_applyGradient(true); }},
        {"gradient top", [](ProbeLabel& l, UIFont&) { l.set_gradientTop(Color(0, 1, 0, 1)); }},
        {"spacing", [](ProbeLabel& l, UIFont&) { l.set_spacingX(3); }},
        // Last: the font gives up its own glyphs for the replacement's.
        {"a replacement for the font", [&other](ProbeLabel&, UIFont& f) { f.set_replacement(other); }},
    };
    std::vector<uint8_t> before = fill();
    for (const auto& row : rows) {
        row.change(*label, *font);
        const std::vector<uint8_t> kept = fill();
        label->mPrinted.valid = false;
        const std::vector<uint8_t> fresh = fill();
        EXPECT_TRUE(kept == fresh) << row.what;
        EXPECT_FALSE(before == fresh) << row.what << " (the row must change what is printed)";
        before = fresh;
    }
    label->set_bitmapFont(other);
    const std::vector<uint8_t> kept = fill();
    label->mPrinted.valid = false;
    EXPECT_TRUE(kept == fill()) << "another font";

    // Marked as changed with nothing different, the label prints nothing: a glyph edited in place shows only once
    // its font is told, as for the layout.
    other->bmFont()->GetGlyph('a')->y += 16;
    label->MarkAsChanged();
    EXPECT_TRUE(fill() == kept) << "the glyphs kept";
    other->MarkAsChanged();
    EXPECT_FALSE(fill() == kept) << "printed again once the font was told";
}

// The text engine is given the last live font of the label's replacement chain, walked at most 32 links (a loop
// stored without the setter ends where the count runs out), and the label's size over the size the font answers
// (its chain's end's). A destroyed link ends the chain before it.
TEST_F(UILabelTest, TheTextEngineTakesTheLastLiveFontOfTheReplacementChain) {
    Obj<ProbeLabel> label = MakeLabel("abc");
    Obj<UIFont> b = MakeFont("B");
    b->mFont->set_charSize(32);
    Obj<UIFont> c = MakeFont("C");
    c->mFont->set_charSize(8);
    const struct {
        const char* what;
        std::function<void()> change;
        const Obj<UIFont>* given;
        float scale;
    } rows[] = {
        {"no replacement", [] {}, &font, 1.0f},
        {"one replacement", [&] { font->set_replacement(b); }, &b, 0.5f},
        {"two", [&] { b->set_replacement(c); }, &c, 2.0f},
        // b dropped its glyph set when it took c, so it answers the default size.
        {"the last destroyed", [&] { TavroEngine::Object::DestroyImmediate(c); }, &b, 1.0f},
        // font -> b -> font ...: 32 links end on font itself (the font's own answers stop at b).
        {"a stored loop", [&] { b->mReplacement = font; }, &font, 1.0f},
    };
    for (const auto& row : rows) {
        row.change();
        label->UpdateLoomText();
        EXPECT_EQ(LoomText::bitmapFont.GetInstanceID(), row.given->GetInstanceID()) << row.what;
        EXPECT_TRUE(LoomText::dynamicFont == nullptr) << row.what;
        EXPECT_EQ(LoomText::fontScale, row.scale) << row.what;
        LoomText::bitmapFont = nullptr;
    }
    b->mReplacement = nullptr;
}

// A refill that keeps its glyphs leaves the text engine as UpdateLoomText sets it up for a print (every setting and
// derived size, the tint) and with no fonts set, whatever an earlier user left there.
TEST_F(UILabelTest, AKeptRefillLeavesTheTextEngineAsUpdateLoomTextSetsIt) {
    Obj<ProbeLabel> label = MakeLabel("ab cd", 120, 40);
    label->set_pivot(UIWidget::Pivot::Right);
    label->set_spacingX(2);
    label->set_spacingY(1);
    label->set_applyGradient(true);
    label->set_color(Color(0.5f, 0.25f, 1, 1));
    label->finalAlpha = 0.75f;
    Fill first;
    FillOf(label, first);
    const auto state = [] {
        const Color colours[3] = {LoomText::tint, LoomText::gradientTop, LoomText::gradientBottom};
        std::vector<double> v = {double(LoomText::fontSize),      LoomText::fontScale,
                                 LoomText::pixelDensity,          double(LoomText::fontStyle),
                                 double(LoomText::alignment),     double(LoomText::rectWidth),
                                 double(LoomText::rectHeight),    double(LoomText::maxLines),
                                 double(LoomText::gradient),      double(LoomText::encoding),
                                 LoomText::spacingX,              LoomText::spacingY,
                                 double(LoomText::premultiply),   double(LoomText::symbolStyle),
                                 double(LoomText::finalSize),     LoomText::finalSpacingX,
                                 LoomText::finalLineHeight,       double(LoomText::useSymbols),
                                 double(LoomText::bitmapFont.GetInstanceID()),
                                 double(LoomText::dynamicFont.GetInstanceID())};
        for (const Color& c : colours)
            v.insert(v.end(), {c.r, c.g, c.b, c.a});
        return v;
    };
    // Everything but the baseline (an input of the print that neither sets for a bitmap font).
    const auto scramble = [this] {
        LoomText::fontSize = 3;
        LoomText::fontScale = 7;
        LoomText::pixelDensity = 2;
        LoomText::fontStyle = TavroEngine::FontStyle::Bold;
        LoomText::alignment = LoomText::Alignment::Justified;
        LoomText::rectWidth = LoomText::rectHeight = LoomText::maxLines = 5;
        LoomText::gradient = LoomText::encoding = LoomText::premultiply = LoomText::useSymbols = false;
        LoomText::spacingX = LoomText::spacingY = LoomText::finalSpacingX = LoomText::finalLineHeight = 9;
        LoomText::symbolStyle = LoomText::SymbolStyle::Colored;
        LoomText::finalSize = 11;
        LoomText::tint = LoomText::gradientTop = LoomText::gradientBottom = Color(0, 0, 0, 0);
        LoomText::bitmapFont = font;
    };
    // A glyph edited without telling the font shows only in a print: the next fill must keep the first one's.
    font->bmFont()->GetGlyph('a')->x += 16;
    scramble();
    label->MarkAsChanged();
    Fill kept;
    FillOf(label, kept);
    ASSERT_TRUE(BytesOf(kept.verts, kept.uvs, kept.cols) == BytesOf(first.verts, first.uvs, first.cols));
    const std::vector<double> afterKept = state();

    scramble();
    label->UpdateLoomText();
    LoomText::tint = Color(0.5f, 0.25f, 1, 0.75f);
    LoomText::bitmapFont = nullptr;
    LoomText::dynamicFont = nullptr;
    EXPECT_EQ(afterKept, state());
}

// A TrueType label keeps its glyphs by the font's glyph stamp: characters placed elsewhere in a rebuilt texture
// are printed anew, and the characters are asked for at every fill (they stay marked as used this frame).
TEST_F(UILabelTest, ATrueTypeLabelPrintsAnewOnceItsFontsCharactersMoved) {
    ProbedTextureSizeScope caps;
    Font* native = CreateStrokeFont(16);
    created.push_back(native->GetInstanceID());
    Obj<TavroEngine::Font> ttf(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(native)));
    Obj<ProbeLabel> label = MakeLabel("abc");
    label->set_trueTypeFont(ttf);
    auto fill = [&label]() {
        BetterList<Vector3> v;
        BetterList<Vector2> u;
        BetterList<Color32> c;
        label->OnFill(v, u, c);
        return BytesOf(v, u, c);
    };
    const std::vector<uint8_t> first = fill();
    ASSERT_GT(first.size(), 3 * sizeof(int32_t));
    EXPECT_TRUE(fill() == first);

    native->ResetDynamicTexture();
    const UTF16String others(u"zyxw");
    native->CacheFontForText(others.data(), int(others.size()), 0, 0, {});
    const std::vector<uint8_t> moved = fill();
    EXPECT_TRUE(native->HasCharacterInTexture('a', 0, 0)) << "the fill asked for its characters";
    label->mPrinted.valid = false;
    EXPECT_TRUE(moved == fill());
    EXPECT_FALSE(moved == first) << "the characters sit elsewhere in the texture";
}

// ShrinkContent steps the size down by 2 from the font's size; a label that is not kept crisp scales instead of
// changing its printed size. Text that fits at once is printed at full size.
// A label marked as changed keeps its last layout while its text, size and font stayed the same; a change of any of
// them, or of its font, lays the text out again. Glyphs edited in place count once their font is marked as changed.
TEST_F(UILabelTest, TheLayoutIsMadeAgainOnlyWhenTextSizeOrFontChanged) {
    Obj<ProbeLabel> label = MakeLabel("aaaa bbbb", 100, 40);
    label->set_overflowMethod(UILabel::Overflow::ClampContent);
    ASSERT_EQ(label->processedText(), String("aaaa bbbb"));
    const Vector2 size = label->printedSize();

    BMGlyph* b = font->bmFont()->GetGlyph('b');
    ASSERT_NE(b, nullptr);
    b->advance = 20; // "bbbb" no longer fits beside "aaaa " in 100 pixels
    label->MarkAsChanged();
    EXPECT_TRUE(label->shouldBeProcessed());
    EXPECT_EQ(label->processedText(), String("aaaa bbbb")) << "the font was not told";
    EXPECT_EQ(label->printedSize(), size);
    EXPECT_FALSE(label->shouldBeProcessed());

    font->MarkAsChanged();
    label->MarkAsChanged();
    EXPECT_EQ(label->processedText(), String("aaaa\nbbbb"));

    label->set_width(200);
    EXPECT_EQ(label->processedText(), String("aaaa bbbb"));
    label->set_text(String("bbbb aaaa bbbb"));
    EXPECT_EQ(label->processedText(), String("bbbb aaaa\nbbbb"));
}

// The panel asks each label for its material's ID and whether it has a shader without making handles: the answers
// are material()'s, whether the label's own material, its font's or none draws it, and once its own is destroyed.
TEST_F(UILabelTest, HandleFreeMaterialAnswersAreThoseOfMaterial) {
    Obj<ProbeLabel> label = MakeLabel("abc");
    const auto sameAnswers = [&](const char* state) {
        const Obj<TavroEngine::Material> m = label->material();
        EXPECT_EQ(label->materialInstanceID(), m.GetInstanceID()) << state;
        EXPECT_EQ(label->hasShader(), m != nullptr && m->shader() != nullptr) << state;
    };
    sameAnswers("a font without a material");
    font->set_material(MakeMaterial("Test/Text"));
    sameAnswers("the font's material");
    Obj<TavroEngine::Material> own = MakeMaterial("Test/Own");
    label->set_material(own);
    EXPECT_TRUE(label->material() == own);
    sameAnswers("the label's own material");
    TavroEngine::Object::DestroyImmediate(own);
    sameAnswers("its own material destroyed: the font's again");
    label->set_bitmapFont(nullptr);
    sameAnswers("no font");
}

TEST_F(UILabelTest, ShrinkingStepsByTwoAndScalesTheFont) {
    Obj<ProbeLabel> label = MakeLabel("aaaa aaaa", 50, 12);
    label->ProcessText();
    EXPECT_FLOAT_EQ(label->mScale, 0.5f) << "90 units fit 50 at 8 of 16";
    EXPECT_EQ(label->mPrintedSize, 16);
    EXPECT_EQ(label->processedText().ToUTF8(), "aaaa aaaa") << "on one line";

    label->mWidth = 200;
    label->mHeight = 40;
    label->ProcessText();
    EXPECT_FLOAT_EQ(label->mScale, 1.0f);

    // Nothing fits a zero height: the search runs to its last size, 2 for even sizes and 1 for odd ones.
    for (const auto& [size, last] : {std::pair{16, 2}, std::pair{15, 1}}) {
        font->mFont->set_charSize(size);
        label->mFontSize = size;
        label->mHeight = 0;
        label->ProcessText();
        EXPECT_FLOAT_EQ(label->mScale, float(last) / float(size)) << "size " << size;
    }
}

// The resizing overflows make the widget even and at least 2 around the printed text; ResizeHeight keeps the width.
TEST_F(UILabelTest, ResizingOverflowsFitTheWidgetToThePrintedText) {
    Obj<ProbeLabel> label = MakeLabel("abc def", 30, 10);
    label->set_overflowMethod(UILabel::Overflow::ResizeFreely);
    label->ProcessText();
    const Vector2 one = Measure(label, String("abc def"));
    EXPECT_EQ(label->mWidth % 2, 0);
    EXPECT_EQ(label->mHeight % 2, 0);
    EXPECT_GE(label->mWidth, one.x);
    EXPECT_LT(label->mWidth, one.x + 2);
    EXPECT_GE(label->mHeight, one.y);
    EXPECT_LT(label->mHeight, one.y + 2);

    label->set_overflowMethod(UILabel::Overflow::ResizeHeight);
    label->mWidth = 40;
    label->ProcessText();
    EXPECT_EQ(label->mWidth, 40);
    EXPECT_EQ(label->processedText().ToUTF8(), "abc\ndef") << "wrapped at the width, the same length";
    EXPECT_GE(label->mHeight, label->printedSize().y);
    EXPECT_GT(label->printedSize().y, one.y) << "two lines";

}

// Automatic alignment follows the pivot's column.
TEST_F(UILabelTest, AutomaticAlignmentFollowsThePivot) {
    Obj<ProbeLabel> label = MakeLabel("x");
    using P = UIWidget::Pivot;
    using A = LoomText::Alignment;
    const std::pair<P, A> rows[] = {{P::TopLeft, A::Left},    {P::Left, A::Left},     {P::BottomLeft, A::Left},
                                    {P::Top, A::Center},      {P::Center, A::Center}, {P::Bottom, A::Center},
                                    {P::TopRight, A::Right},  {P::Right, A::Right},   {P::BottomRight, A::Right}};
    for (const auto& [pivot, alignment] : rows) {
        label->mPivot = pivot;
        label->UpdateLoomText();
        EXPECT_EQ(LoomText::alignment, alignment) << int(pivot);
    }
    label->set_alignment(A::Justified);
    label->UpdateLoomText();
    EXPECT_EQ(LoomText::alignment, A::Justified);
    LoomText::bitmapFont = nullptr;
}

// Printed text is placed inside the rectangle by the pivot: top pivots put the first line at the top edge, bottom
// pivots the last line at the bottom edge.
TEST_F(UILabelTest, ThePivotPlacesThePrintedBlock) {
    Obj<ProbeLabel> label = MakeLabel("x", 100, 40);
    label->mCalculatedSize = Vector2(60, 30);
    using P = UIWidget::Pivot;
    const std::pair<P, Vector2> rows[] = {
        {P::Center, Vector2(-50, 15)}, {P::TopLeft, Vector2(0, 0)}, {P::BottomRight, Vector2(-100, 30)},
        {P::Top, Vector2(-50, 0)},     {P::Left, Vector2(0, 15)},
    };
    for (const auto& [pivot, offset] : rows) {
        label->mPivot = pivot;
        BetterList<Vector3> verts;
        verts.Add(Vector3(1, -2, 0));
        EXPECT_EQ(label->Offset(verts), offset) << int(pivot);
        EXPECT_EQ(verts[0], Vector3(1 + offset.x, -2 + offset.y, 0)) << int(pivot);
    }
}

// A shadow doubles the glyph's vertices and an outline makes five copies: the effect copies first, in the order
// right-down, left-up, right-up, left-down, the text last; effect colours take the widget's alpha and a glyph's own
// transparency.
TEST_F(UILabelTest, ShadowAndOutlineDrawShiftedCopiesBeforeTheText) {
    Obj<ProbeLabel> label = MakeLabel("x");
    label->mPivot = UIWidget::Pivot::TopLeft;
    Fill plain;
    FillOf(label, plain);
    ASSERT_EQ(plain.verts.size, 4);

    label->set_effectStyle(UILabel::Effect::Shadow);
    Fill shadow;
    FillOf(label, shadow);
    ASSERT_EQ(shadow.verts.size, 8);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shadow.verts[i], plain.verts[i] + Vector3(1, -1, 0));
        EXPECT_EQ(shadow.verts[4 + i], plain.verts[i]) << "the text after its shadow";
        EXPECT_EQ(shadow.cols[i], Color32(0, 0, 0, 255));
        EXPECT_EQ(shadow.cols[4 + i], plain.cols[i]);
    }

    label->set_effectStyle(UILabel::Effect::Outline);
    Fill outline;
    FillOf(label, outline);
    ASSERT_EQ(outline.verts.size, 20);
    const Vector3 shifts[] = {Vector3(1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(-1, -1, 0),
                              Vector3(0, 0, 0)};
    for (int32_t copy = 0; copy < 5; ++copy)
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(outline.verts[copy * 4 + i], plain.verts[i] + shifts[copy]) << "copy " << copy;

    // Effect alpha 0.5 on a widget at final alpha 0.5: the text is tinted to 127 of 255, and an effect under a glyph
    // that is not opaque is as faint again: 127 / 255 x 0.25, truncated to 31.
    label->set_effectStyle(UILabel::Effect::Shadow);
    label->set_effectColor(Color(0, 0, 0, 0.5f));
    label->finalAlpha = 0.5f;
    Fill faint;
    FillOf(label, faint);
    EXPECT_EQ(faint.cols[0].a, 31);
    EXPECT_EQ(faint.cols[4].a, 127) << "the text at the widget's alpha";
    BetterList<Vector3> v;
    BetterList<Vector2> u;
    BetterList<Color32> c;
    v.Add(Vector3());
    u.Add(Vector2());
    c.Add(Color32(255, 255, 255, 128));
    label->mEffectStyle = UILabel::Effect::Shadow;
    label->set_text(String(""));
    label->OnFill(v, u, c); // empty text: nothing printed, nothing shadowed
    EXPECT_EQ(v.size, 1);
}

// The word and link under a character read the raw text: words end at spaces, a link's target covers every
// character after its opening tag.
TEST_F(UILabelTest, WordsAndLinksAtACharacter) {
    Obj<ProbeLabel> label = MakeLabel("");
    label->mText = String("go [url=a.b]here[/url] now [FF0000]red[-]");
    const struct {
        int32_t index;
        const char* word;
        const char* url;
    } rows[] = {
        {0, "go", nullptr},   {2, nullptr, nullptr}, {13, "here", "a.b"}, {24, "now", "a.b"},
        {30, "red", "a.b"},   {-1, nullptr, nullptr}, {99, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        const String word = label->GetWordAtCharacterIndex(row.index);
        const String url = label->GetUrlAtCharacterIndex(row.index);
        EXPECT_EQ(word.IsNull(), row.word == nullptr) << row.index;
        EXPECT_EQ(url.IsNull(), row.url == nullptr) << row.index;
        if (row.word != nullptr) {
            EXPECT_EQ(word.ToUTF8(), row.word) << row.index;
        }
        if (row.url != nullptr) {
            EXPECT_EQ(url.ToUTF8(), row.url) << row.index;
        }
    }
}

// Caret keys on a single line: up and home go to the start, down and end to the end of the processed text.
TEST_F(UILabelTest, CaretKeysOnOneLineReachTheEnds) {
    Obj<ProbeLabel> label = MakeLabel("abc def");
    EXPECT_EQ(label->GetCharacterIndex(3, KeyCode::UpArrow), 0);
    EXPECT_EQ(label->GetCharacterIndex(3, KeyCode::Home), 0);
    EXPECT_EQ(label->GetCharacterIndex(3, KeyCode::DownArrow), 7);
    EXPECT_EQ(label->GetCharacterIndex(3, KeyCode::End), 7);
    EXPECT_EQ(label->GetCharacterIndex(3, KeyCode::A), 3);
    EXPECT_TRUE(LoomText::bitmapFont == nullptr) << "the engine's fonts are cleared";
}

// Caret keys across lines move to the character a line above or below; an index that moves leaves the text engine's
// fonts set (the next text-engine use sets them again), one that stays put clears them.
TEST_F(UILabelTest, CaretKeysAcrossLinesMoveALine) {
    Obj<ProbeLabel> label = MakeLabel("abc\ndef");
    EXPECT_EQ(label->GetCharacterIndex(5, KeyCode::UpArrow), 1);
    EXPECT_TRUE(LoomText::bitmapFont == font) << "a moved index returns with the fonts set";
    LoomText::bitmapFont = nullptr;
    EXPECT_EQ(label->GetCharacterIndex(1, KeyCode::DownArrow), 5);
    EXPECT_EQ(label->GetCharacterIndex(5, KeyCode::DownArrow), 7) << "no line below: the end of the text";
    EXPECT_TRUE(LoomText::bitmapFont == nullptr);
}

// A shrinking label switches to shrinking once both vertical anchors hold it, a freely resized one once all four do.
TEST_F(UILabelTest, AnchoredResizingLabelsShrinkInstead) {
    Obj<ProbeLabel> label = MakeLabel("x");
    Obj<TavroEngine::GameObject> target = TavroEngine::GameObject::Create(String("Target"));
    created.push_back(target.GetInstanceID());
    label->mOverflow = UILabel::Overflow::ResizeHeight;
    label->topAnchor->target = target->transform();
    label->OnAnchor();
    EXPECT_EQ(label->mOverflow, UILabel::Overflow::ResizeHeight) << "one anchor is not enough";
    label->bottomAnchor->target = target->transform();
    label->OnAnchor();
    EXPECT_EQ(label->mOverflow, UILabel::Overflow::ShrinkContent);
}

// The percentage callback rounds halves away from zero and leaves the text without a current bar.
TEST_F(UILabelTest, ProgressCallbacksPrintTheCurrentBar) {
    Obj<ProbeLabel> label = MakeLabel("keep");
    label->SetCurrentPercent();
    EXPECT_EQ(label->text().ToUTF8(), "keep");
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(String("Bar"));
    created.push_back(go.GetInstanceID());
    Obj<UIProgressBar> bar = go->AddComponent<UIProgressBar>();
    bar->mValue = 0.125f;
    UIProgressBar::current = bar;
    label->SetCurrentPercent();
    EXPECT_EQ(label->text().ToUTF8(), "13%");
    label->SetCurrentProgress();
    EXPECT_EQ(label->text().ToUTF8(), "0.13");
    UIProgressBar::current = nullptr;
}

// TrueType fonts are counted per font over enabled labels; the rebuild callback stays while any label prints with
// the font.
TEST_F(UILabelTest, TrueTypeFontsAreCountedPerFont) {
    Font* native = CreateStrokeFont(16);
    created.push_back(native->GetInstanceID());
    Obj<TavroEngine::Font> ttf(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(native)));
    Obj<ProbeLabel> a = MakeLabel("a");
    Obj<ProbeLabel> b = MakeLabel("b");
    a->set_trueTypeFont(ttf);
    b->set_trueTypeFont(ttf);
    EXPECT_EQ(UILabel::mFontUsage[ttf.GetInstanceID()], 2);
    EXPECT_FALSE(ttf->textureRebuildCallback().IsNull());
    EXPECT_TRUE(a->mFont == nullptr) << "setting one font clears the other";
    // The font's rebuilt texture makes every listed label request its characters and refill.
    a->OnInit();
    EXPECT_EQ(UILabel::mFontUsage[ttf.GetInstanceID()], 2) << "the same font is counted once per label";
    a->set_shouldBeProcessed(false);
    ttf->textureRebuildCallback().Invoke();
    EXPECT_TRUE(a->shouldBeProcessed());
    a->OnDisable();
    EXPECT_EQ(UILabel::mFontUsage[ttf.GetInstanceID()], 1);
    EXPECT_FALSE(ttf->textureRebuildCallback().IsNull());
    b->OnDisable();
    EXPECT_EQ(UILabel::mFontUsage.count(ttf.GetInstanceID()), 0u);
    EXPECT_TRUE(ttf->textureRebuildCallback().IsNull());
}

// Pixel-perfect sizing grows a clamped label to the whole text at full size and never shrinks it.
TEST_F(UILabelTest, PixelPerfectGrowsAClampedLabelToItsWholeText) {
    Obj<ProbeLabel> label = MakeLabel("abc def ghi", 30, 10);
    label->set_overflowMethod(UILabel::Overflow::ClampContent);
    label->MakePixelPerfect();
    EXPECT_EQ(label->mWidth, 110) << "eleven advances of 10 on one line";
    EXPECT_EQ(label->mHeight, 16) << "one line of the font's size";
    EXPECT_EQ(label->mOverflow, UILabel::Overflow::ClampContent) << "the overflow is restored";
    label->mWidth = 300;
    label->mHeight = 100;
    label->MakePixelPerfect();
    EXPECT_EQ(label->mWidth, 300);
    EXPECT_EQ(label->mHeight, 100);
}

// Labels saved in the old layout kept their font size in the scale: the upgrade measures the text at that size,
// sets the widget's size from it and picks the overflow from the old line width.
TEST_F(UILabelTest, OldLabelsTakeTheirSizeFromTheScale) {
    Obj<ProbeLabel> freeLabel = MakeLabel("abc def", 100, 100);
    freeLabel->cachedTransform()->set_localScale(Vector3(16, 16, 1));
    freeLabel->UpgradeFrom265();
    EXPECT_EQ(freeLabel->mWidth, 70);
    EXPECT_EQ(freeLabel->mHeight, 16);
    EXPECT_EQ(freeLabel->mOverflow, UILabel::Overflow::ResizeFreely);
    EXPECT_EQ(freeLabel->cachedTransform()->localScale(), Vector3(1, 1, 1));

    Obj<ProbeLabel> lined = MakeLabel("abc def ghi", 100, 100);
    lined->cachedTransform()->set_localScale(Vector3(16, 16, 1));
    lined->mMaxLineWidth = 50;
    lined->mMaxLineCount = 2;
    lined->UpgradeFrom265();
    EXPECT_EQ(lined->mWidth, 50);
    EXPECT_EQ(lined->mOverflow, UILabel::Overflow::ResizeHeight) << "a line count keeps the height growing";
    EXPECT_EQ(lined->mMaxLineWidth, 0) << "the old fields are cleared";
}

namespace LabelDrawTests {

using TavroEngine::GameObject;

// A label in a panel reaches the screen through the panel's draw call: its glyphs (with effect copies) become the
// mesh, and a new text refills it.
class UILabelDrawTest : public UIKitTests::UIKitTest {
protected:
    Obj<UIFont> MakeFont() {
        Obj<UIFont> font = Add<UIFont>("Font", nullptr);
        BMFont& set = *font->mFont;
        set.set_texWidth(256);
        set.set_texHeight(128);
        for (int32_t c = 32; c < 127; ++c) {
            BMGlyph* g = set.GetGlyph(c, true);
            g->x = (c % 16) * 16;
            g->y = (c / 16 % 8) * 16;
            g->width = 8;
            g->height = 12;
            g->advance = 10;
        }
        font->set_material(NewMaterial());
        return font;
    }
};

TEST_F(UILabelDrawTest, GlyphsReachThePanelsDrawCall) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    Obj<UILabel> label = Add<UILabel>("Label", panel->gameObject());
    label->set_bitmapFont(MakeFont());
    label->set_text(String("Hi there"));
    label->set_effectStyle(UILabel::Effect::Shadow);
    Step();
    ASSERT_EQ(panel->drawCalls.size, 1);
    Obj<UIDrawCall> dc = panel->drawCalls[0];
    ASSERT_TRUE(dc->mMesh != nullptr);
    EXPECT_EQ(dc->mMesh->vertexCount(), 8 * 4 * 2) << "eight glyphs (this font draws its space) and their shadows";
    label->set_text(String("Hi"));
    Step();
    EXPECT_EQ(dc->mMesh->vertexCount(), 2 * 4 * 2);

    // A font change lays the label out again.
    EXPECT_FALSE(label->shouldBeProcessed());
    Obj<UIFont> font = label->bitmapFont();
    font->MarkAsChanged();
    EXPECT_TRUE(label->shouldBeProcessed());
    EXPECT_TRUE(label->bitmapFont() == font);
}

// The glyphs a label keeps are in its own space and go through its current matrix: moved and marked as changed in
// one frame, its panel-space vertices follow the move. Scrolled out of a clip and back, it shows the glyphs it kept
// without printing (a glyph edited meanwhile, the font not told, does not show), where its matrix puts them.
TEST_F(UILabelDrawTest, KeptGlyphsFollowTheMatrixAndComeBackIntoTheClip) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    panel->set_clipping(UIDrawCall::Clipping::SoftClip);
    panel->set_baseClipRegion(TavroEngine::Vector4(0, 0, 200, 100));
    panel->cullWhileDragging = true;
    Obj<UILabel> label = Add<UILabel>("Label", panel->gameObject());
    Obj<UIFont> font = MakeFont();
    label->set_bitmapFont(font);
    label->set_text(String("Hi"));
    Step();
    Step();
    ASSERT_TRUE(label->mIsVisibleByPanel);
    auto panelVerts = [&label]() {
        const BetterList<Vector3>& r = label->geometry->mRtpVerts;
        return std::vector<Vector3>(r.buffer->Data(), r.buffer->Data() + r.size);
    };
    const std::vector<Vector3> placed = panelVerts();
    ASSERT_EQ(placed.size(), 8u);

    label->transform()->set_localPosition(Vector3(10, 5, 0));
    label->MarkAsChanged();
    Step();
    const std::vector<Vector3> moved = panelVerts();
    ASSERT_EQ(moved.size(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(moved[i], placed[i] + Vector3(10, 5, 0)) << "vertex " << i;
    const Vector2 uv = label->geometry->uvs[0];

    auto scroll = [&panel](float by) {
        panel->transform()->set_localPosition(panel->transform()->localPosition() + Vector3(by, 0, 0));
        panel->set_clipOffset(panel->clipOffset() - Vector2(by, 0));
    };
    scroll(-400);
    Step();
    ASSERT_FALSE(label->mIsVisibleByPanel);
    font->bmFont()->GetGlyph('H')->x += 16;
    scroll(400);
    Step();
    ASSERT_TRUE(label->mIsVisibleByPanel);
    EXPECT_EQ(panelVerts(), moved);
    EXPECT_EQ(label->geometry->uvs[0], uv) << "the kept glyphs, not printed again";
    ASSERT_EQ(panel->drawCalls.size, 1);
    EXPECT_EQ(panel->drawCalls[0]->mMesh->vertexCount(), 8);
}

} // namespace LabelDrawTests
