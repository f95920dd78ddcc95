#include <gtest/gtest.h>

#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"
#include "engine/text/StrokeFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIProgressBar.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "engine/render/api/MeshApi.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"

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

} // namespace LabelDrawTests
