/*
 * Turns a label's text, font and box into wrapped text, a print size and a scale, and keeps the
 * shared LoomText settings in step with them. Setters store a value and raise mShouldBeProcessed;
 * some lay out at once through ProcessAndRequest, others leave it to the next getter that needs
 * the text or the size. ProcessText decides whether the last bitmap layout can stand, and
 * LayOutText does the work: it fills LoomText, wraps, shrinks the print size or resizes the box.
 * LoomText is static state shared by all labels, so it must be filled for this label before
 * wrapping or measuring. TrueType fonts are also counted per font, so that a rebuilt font texture
 * can refresh the labels in mList.
 */
#include "game/uikit/UILabel.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MaterialWrappers.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIRoot.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using System::String;
using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace {
// Stands in for "no limit" in LoomText::rectWidth and rectHeight, for legacy labels without a
// maximum and for the modes where the text sizes the box.
constexpr int32_t kUnbounded = 1000000;
// Replacement chains are refused when they would loop; stored data is walked no further than this.
constexpr int32_t kMaxReplacementDepth = 32;

int32_t Round(float f) { return TavroEngine::Mathf::RoundToInt(f); }
// Rounds odd sizes up, never down, so the box cannot end up smaller than the measured text: 151
// gives 152, 152 stays.
int32_t MakeEven(int32_t v) { return (v & 1) != 0 ? v + 1 : v; }

// Distance over all four channels, so a change in alpha alone counts, while float noise under 1e-5
// does not trigger a rebuild.
bool ColorsDiffer(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da) >= 1e-5f;
}

// The bitmap font's ratio of the requested size to its own; 1 for a font without a size (nothing to scale by).
float BitmapScale(int32_t requested, UIFont* font) {
    // With a font made at 20, a requested size of 30 gives 1.5. The test on `own` also keeps a
    // size of 0 out of the division.
    const int32_t own = font != nullptr ? font->defaultSize() : 0;
    return own > 0 ? float(requested) / float(own) : 1.0f;
}
} // namespace

// --- properties

void UILabel::RaiseProcessing() {
    // Only raises the flags; no layout runs here. A setter that stops at this call leaves the work
    // to the next getter that tests mShouldBeProcessed.
    mChanged = true;
    mShouldBeProcessed = true;
}

void UILabel::set_text(const String& value) {
    if (mText == value)
        return;
    // Null and empty count as the same text: giving null to a label that is already empty neither
    // marks nor lays out anything.
    if (String::IsNullOrEmpty(value)) {
        if (!String::IsNullOrEmpty(mText)) {
            mText = String::Empty();
            MarkAsChanged();
            ProcessAndRequest();
        }
    } else {
        mText = value;
        // Marking comes before the layout. MarkAsChanged raises mShouldBeProcessed and the layout
        // clears it again; the other way round the label would be laid out a second time on the
        // next read.
        MarkAsChanged();
        ProcessAndRequest();
    }
    // Comes after the layout, because the resizing overflow modes may just have changed the width
    // and height.
    if (autoResizeBoxCollider)
        ResizeCollider();
}

void UILabel::set_bitmapFont(const Obj<UIFont>& value) {
    if (mFont == value)
        return;
    // The label leaves its panel while material() still answers from the old font; after the next
    // lines it answers from the new one.
    RemoveFromPanel();
    mTrueTypeFont = nullptr;
    mFont = value;
    MarkAsChanged();
}

Obj<TavroEngine::Font> UILabel::trueTypeFont() {
    // The label's own TrueType font wins; otherwise a kit font may bring a dynamic one. A null
    // result therefore means plain bitmap text, and callers use it as that test.
    if (mTrueTypeFont != nullptr)
        return mTrueTypeFont;
    return mFont != nullptr ? mFont->dynamicFont() : Obj<TavroEngine::Font>();
}

void UILabel::set_trueTypeFont(const Obj<TavroEngine::Font>& value) {
    if (mTrueTypeFont == value)
        return;
    // Gives up the count on the old font first. The new font is counted below, once the fields
    // name it and mFont is cleared, so the two kinds of font are not both set when the layout
    // runs.
    SetActiveFont(nullptr);
    RemoveFromPanel();
    mTrueTypeFont = value;
    RaiseProcessing();
    mFont = nullptr;
    SetActiveFont(value);
    ProcessAndRequest();
    // Calls the base version on purpose: the label's own MarkAsChanged would raise
    // mShouldBeProcessed again straight after the layout. With a null font nothing is active and
    // this is skipped.
    if (mActiveTTF != nullptr)
        UIWidget::MarkAsChanged();
}

Obj<TavroEngine::Object> UILabel::ambigiousFont() {
    if (mFont != nullptr)
        return mFont;
    return mTrueTypeFont;
}

void UILabel::set_ambigiousFont(const Obj<TavroEngine::Object>& value) {
    // Whatever is not a UIFont, null included, goes down the TrueType path, where a failed cast
    // arrives as null.
    if (Obj<UIFont> bitmap = value.As<UIFont>(); bitmap != nullptr)
        set_bitmapFont(bitmap);
    else
        set_trueTypeFont(value.As<TavroEngine::Font>());
}

void UILabel::set_fontSize(int32_t value) {
    // Clamped before the comparison, so 300 on a label already at 256 changes nothing.
    value = std::clamp(value, 0, 256);
    if (mFontSize == value)
        return;
    mFontSize = value;
    RaiseProcessing();
    ProcessAndRequest();
}

int32_t UILabel::defaultFontSize() {
    // For a bitmap font the print size is the font's own size, and the requested mFontSize enters
    // later as a factor through BitmapScale. With an own size of 20 and mFontSize 30 this returns
    // 20 and the text is scaled by 1.5. Without a font it is 16.
    if (trueTypeFont() != nullptr)
        return mFontSize;
    return mFont != nullptr ? mFont->defaultSize() : 16;
}

void UILabel::set_fontStyle(TavroEngine::FontStyle value) {
    if (mFontStyle == value)
        return;
    mFontStyle = value;
    RaiseProcessing();
    ProcessAndRequest();
}

void UILabel::set_alignment(LoomText::Alignment value) {
    if (mAlignment == value)
        return;
    mAlignment = value;
    RaiseProcessing();
    ProcessAndRequest();
}

void UILabel::set_applyGradient(bool value) {
    if (mApplyGradient == value)
        return;
    mApplyGradient = value;
    MarkAsChanged();
}

void UILabel::set_gradientTop(const Color& value) {
    if (!ColorsDiffer(mGradientTop, value))
        return;
    mGradientTop = value;
    // The colour is kept even while the gradient is off, so switching it on later shows the latest
    // value; set_applyGradient does the marking then.
    if (mApplyGradient)
        MarkAsChanged();
}

void UILabel::set_gradientBottom(const Color& value) {
    if (!ColorsDiffer(mGradientBottom, value))
        return;
    mGradientBottom = value;
    if (mApplyGradient)
        MarkAsChanged();
}

void UILabel::set_spacingX(int32_t value) {
    if (mSpacingX == value)
        return;
    mSpacingX = value;
    MarkAsChanged();
}

void UILabel::set_spacingY(int32_t value) {
    if (mSpacingY == value)
        return;
    mSpacingY = value;
    MarkAsChanged();
}

void UILabel::set_supportEncoding(bool value) {
    if (mEncoding == value)
        return;
    mEncoding = value;
    RaiseProcessing();
}

void UILabel::set_symbolStyle(LoomText::SymbolStyle value) {
    if (mSymbols == value)
        return;
    mSymbols = value;
    RaiseProcessing();
}

void UILabel::set_overflowMethod(Overflow value) {
    if (mOverflow == value)
        return;
    mOverflow = value;
    RaiseProcessing();
}

void UILabel::set_effectStyle(Effect value) {
    if (mEffectStyle == value)
        return;
    mEffectStyle = value;
    RaiseProcessing();
}

void UILabel::set_effectColor(const Color& value) {
    if (!ColorsDiffer(mEffectColor, value))
        return;
    mEffectColor = value;
    // Without an effect the colour is not drawn, so it is stored and no work is raised.
    if (mEffectStyle != Effect::None)
        RaiseProcessing();
}

void UILabel::set_effectDistance(const Vector2& value) {
    const Vector2 d = mEffectDistance - value;
    if (std::sqrt(d.x * d.x + d.y * d.y) < 1e-5f)
        return;
    mEffectDistance = value;
    RaiseProcessing();
}

void UILabel::set_shrinkToFit(bool value) {
    // Works one way: false is ignored, since it would not say which other overflow mode to take.
    if (value && mOverflow != Overflow::ShrinkContent) {
        mOverflow = Overflow::ShrinkContent;
        RaiseProcessing();
    }
}

void UILabel::set_multiLine(bool value) {
    if (multiLine() == value)
        return;
    mMaxLineCount = value ? 0 : 1;
    RaiseProcessing();
}

void UILabel::set_maxLineCount(int32_t value) {
    if (mMaxLineCount == value)
        return;
    // Negative counts are stored as 0, the value set_multiLine uses for a multi-line label.
    mMaxLineCount = std::max(value, 0);
    RaiseProcessing();
    // A shrinking label has its box measured again at full size, and MakePixelPerfect may enlarge
    // it to hold the new number of lines.
    if (mOverflow == Overflow::ShrinkContent)
        MakePixelPerfect();
}

void UILabel::set_shouldBeProcessed(bool value) {
    if (value)
        RaiseProcessing();
    else
        mShouldBeProcessed = false;
}

bool UILabel::isValid() const { return mFont != nullptr || mTrueTypeFont != nullptr; }

bool UILabel::keepCrisp() { return trueTypeFont() != nullptr && keepCrispWhenShrunk == Crispness::Always; }

const String& UILabel::processedText() {
    // The box is an input of the wrap, but mWidth and mHeight can change without RaiseProcessing,
    // as MakePixelPerfect's direct writes show. Comparing with the last seen size catches such
    // changes here.
    if (mLastWidth != mWidth || mLastHeight != mHeight) {
        mLastWidth = mWidth;
        mLastHeight = mHeight;
        mShouldBeProcessed = true;
    }
    if (mShouldBeProcessed)
        ProcessText(false, true);
    return mProcessedText;
}

// processedText() for a caller that has already looked the font up. `font` must be what mFont
// holds now, because the layout itself and the kept inputs still read mFont.
const String& UILabel::ProcessedTextWith(UIFont* font) {
    if (mLastWidth != mWidth || mLastHeight != mHeight) {
        mLastWidth = mWidth;
        mLastHeight = mHeight;
        mShouldBeProcessed = true;
    }
    if (mShouldBeProcessed)
        ProcessText(false, true, font);
    return mProcessedText;
}

Vector2 UILabel::printedSize() {
    if (mShouldBeProcessed)
        ProcessText();
    return mCalculatedSize;
}

// --- widget slots

bool UILabel::isAnchoredHorizontally() {
    // In ResizeFreely the text decides the width, so the label reports that axis as taken even
    // without anchors. ResizeHeight does the same below for the height alone.
    return UIWidget::isAnchoredHorizontally() || mOverflow == Overflow::ResizeFreely;
}

bool UILabel::isAnchoredVertically() {
    return UIWidget::isAnchoredVertically() || mOverflow == Overflow::ResizeFreely ||
           mOverflow == Overflow::ResizeHeight;
}

Vector3* UILabel::localCorners() {
    // The layout may resize the box, so it has to run before the base class computes corners. The
    // other geometry getters below do the same for the same reason.
    if (mShouldBeProcessed)
        ProcessText();
    return UIWidget::localCorners();
}

Vector3* UILabel::worldCorners() {
    if (mShouldBeProcessed)
        ProcessText();
    return UIWidget::worldCorners();
}

Vector3* UILabel::GetSides(const Obj<TavroEngine::Transform>& relativeTo) {
    if (mShouldBeProcessed)
        ProcessText();
    return UIWidget::GetSides(relativeTo);
}

Vector2 UILabel::localSize() {
    if (mShouldBeProcessed)
        ProcessText();
    return UIWidget::localSize();
}

Vector4 UILabel::drawingDimensions() {
    if (mShouldBeProcessed)
        ProcessText();
    return UIWidget::drawingDimensions();
}

Obj<TavroEngine::Material> UILabel::material() {
    // The label's own material overrides the font's. The same order is repeated in hasShader() and
    // materialInstanceID(), which must change together with this one.
    if (mMaterial != nullptr)
        return mMaterial;
    if (mFont != nullptr)
        return mFont->material();
    if (mTrueTypeFont != nullptr)
        return mTrueTypeFont->material().As<TavroEngine::Material>();
    return nullptr;
}

// material()'s choice without its handle: a set material that still lives, else the kit font's, else the TrueType
// font's.
bool UILabel::hasShader() {
    TavroEngine::Material* m = mMaterial.Get();
    // Declared outside the branch so that the handle lasts until the final test, while `m` is a
    // bare pointer to its object.
    Obj<TavroEngine::Material> held;
    if (m == nullptr) {
        if (UIFont* font = mFont.Get()) {
            m = font->materialPtr();
        } else {
            held = material();
            m = held.Get();
        }
    }
    return m != nullptr && TavroEngine::ShaderWrapperOf(*m) != nullptr;
}

int32_t UILabel::materialInstanceID() {
    // Tests the object, not the id: a material that was destroyed falls through to the font's, as
    // in material().
    if (mMaterial.Get() != nullptr)
        return mMaterial.GetInstanceID();
    if (UIFont* font = mFont.Get())
        return font->materialInstanceID();
    return material().GetInstanceID();
}

void UILabel::set_material(const Obj<TavroEngine::Material>& value) {
    if (mMaterial == value)
        return;
    MarkAsChanged();
    mMaterial = value;
    MarkAsChanged();
}

void UILabel::MarkAsChanged() {
    RaiseProcessing();
    UIWidget::MarkAsChanged();
}

void UILabel::OnInit() {
    UIWidget::OnInit();
    // OnFontTextureChanged reaches labels through mList, so the label joins it before its font is
    // counted. OnDisable undoes both steps.
    mList.Add(Obj<UILabel>(this));
    SetActiveFont(trueTypeFont());
}

void UILabel::OnStart() {
    UIWidget::OnStart();
    // Carries an older field over to mMaxLineWidth, then zeroes it so the conversion does not
    // repeat.
    if (mLineWidth > 0) {
        mMaxLineWidth = Round(mLineWidth);
        mLineWidth = 0;
    }
    // The older single-line flag becomes a line limit of 1. Setting it back to true marks it as
    // converted, so a later change of mMaxLineCount is not overwritten.
    if (!mMultiline) {
        mMaxLineCount = 1;
        mMultiline = true;
    }
    // Found before the layout below, which passes mPremultiply on to LoomText. Without a material
    // or shader it is false.
    Obj<TavroEngine::Material> mat = material();
    Obj<TavroEngine::Shader> shader = mat != nullptr ? mat->shader() : Obj<TavroEngine::Shader>();
    mPremultiply = shader != nullptr && shader->name().Contains(String(u"Premultiplied"));
    ProcessAndRequest();
}

void UILabel::OnDisable() {
    SetActiveFont(nullptr);
    mList.Remove(Obj<UILabel>(this));
    UIWidget::OnDisable();
}

void UILabel::OnAnchor() {
    // With both top and bottom anchored the anchors fix the height, so text that also set it would
    // work against them. The label shrinks its text instead; with one of the two anchors it keeps
    // its mode.
    if (mOverflow == Overflow::ResizeHeight) {
        if (topAnchor->target != nullptr && bottomAnchor->target != nullptr)
            mOverflow = Overflow::ShrinkContent;
    } else if (mOverflow == Overflow::ResizeFreely) {
        if (isFullyAnchored())
            mOverflow = Overflow::ShrinkContent;
    }
    UIWidget::OnAnchor();
}

void UILabel::UpgradeFrom265() {
    // Must run first: the old format keeps the print size in the transform's scale, and this pass
    // turns it into a width and height and resets the scale to 1.
    ProcessText(true, true);
    if (mShrinkToFit) {
        set_overflowMethod(Overflow::ShrinkContent);
        mMaxLineCount = 0;
    }
    // A label with a maximum width keeps that width, and grows in height only if it has a line
    // limit. A shrinking label had its limit set to 0 just above, so it stays ShrinkContent here.
    // Without a maximum width the text sizes the box freely.
    if (mMaxLineWidth != 0) {
        set_width(mMaxLineWidth);
        set_overflowMethod(mMaxLineCount > 0 ? Overflow::ResizeHeight : Overflow::ShrinkContent);
    } else {
        set_overflowMethod(Overflow::ResizeFreely);
    }
    if (mMaxLineHeight != 0)
        set_height(mMaxLineHeight);
    if (mFont != nullptr) {
        const int32_t min = mFont->defaultSize();
        if (height() < min)
            set_height(min);
    }
    mMaxLineWidth = 0;
    mMaxLineHeight = 0;
    mShrinkToFit = false;
    // Last, so that the collider takes the final size; true includes inactive objects.
    LoomTools::UpdateWidgetCollider(gameObject(), true);
}

void UILabel::MakePixelPerfect() {
    if (!isValid()) {
        UIWidget::MakePixelPerfect();
        return;
    }
    Obj<TavroEngine::Transform> t = cachedTransform();
    Vector3 pos = t->localPosition();
    pos.x = float(Round(pos.x));
    pos.y = float(Round(pos.y));
    pos.z = float(Round(pos.z));
    t->set_localPosition(pos);
    t->set_localScale(Vector3(1, 1, 1));
    if (mOverflow == Overflow::ResizeFreely) {
        AssumeNaturalSize();
        return;
    }
    const int32_t w = width();
    const int32_t h = height();
    const Overflow over = mOverflow;
    // Measures the text in a box too large to force shrinking. ResizeHeight keeps its width, since
    // that width decides where lines break. ShrinkContent is set for the pass because it leaves
    // mWidth and mHeight alone, and the real mode is put back right after.
    if (over != Overflow::ResizeHeight)
        mWidth = 100000;
    mHeight = 100000;
    mOverflow = Overflow::ShrinkContent;
    ProcessText(false, true);
    mOverflow = over;
    const int32_t minX = std::max(Round(mCalculatedSize.x), minWidth());
    const int32_t minY = std::max(Round(mCalculatedSize.y), minHeight());
    // The box only grows: a width of 120 with text measuring 150 becomes 150, with text measuring
    // 90 it stays 120.
    mWidth = std::max(w, minX);
    mHeight = std::max(h, minY);
    MarkAsChanged();
}

void UILabel::AssumeNaturalSize() {
    if (!isValid())
        return;
    // The huge box keeps the present size from limiting the text. The measured size then replaces
    // it, so unlike in MakePixelPerfect the box can also become smaller.
    mWidth = 100000;
    mHeight = 100000;
    ProcessText(false, true);
    mWidth = MakeEven(std::max(Round(mCalculatedSize.x), minWidth()));
    mHeight = MakeEven(std::max(Round(mCalculatedSize.y), minHeight()));
    MarkAsChanged();
}

// --- processing

void UILabel::ProcessAndRequest() {
    if (isValid())
        ProcessText(false, true);
}

void UILabel::ProcessText() { ProcessText(false, true); }

void UILabel::ProcessText(bool legacyMode, bool full) { ProcessText(legacyMode, full, mFont.Get()); }

void UILabel::ProcessText(bool legacyMode, bool full, UIFont* font) {
    // The two fonts are looked up once (isValid() and the tests below ask the same handles; `font` is mFont's).
    const bool trueType = mTrueTypeFont.Get() != nullptr;
    // Returns with mShouldBeProcessed still raised, so the text is laid out once a font is there.
    if (font == nullptr && !trueType)
        return;
    // A full layout with a bitmap font depends only on the inputs kept in mLaidOut: with the same inputs it gives
    // the same text, sizes and scale as last time, which are still held. Legacy layouts (sized by the transform's
    // scale) and dynamic fonts (whose glyphs come and go with the font texture) are always made anew.
    const bool reusable = full && !legacyMode && !trueType && (font == nullptr || !font->isDynamic());
    // A reused layout must leave the same flags as a real one: mChanged raised and nothing
    // pending.
    if (reusable && mLaidOut.valid && SameLayoutInputs(font)) {
        mChanged = true;
        mShouldBeProcessed = false;
        return;
    }
    LayOutText(legacyMode, full);
    if (reusable) KeepLayoutInputs();
    else mLaidOut.valid = false;
}

// Must cover what LayOutText reads for a bitmap font. A new input belongs both here and in
// KeepLayoutInputs, or a stale layout would be taken as current. Gradient and effect colours are
// left out because they do not move the text. The text, the longest comparison, comes last.
bool UILabel::SameLayoutInputs(const UIFont* font) const {
    const LayoutInputs& k = mLaidOut;
    return k.fontGeneration == UIFont::LayoutGeneration() && k.font == static_cast<const void*>(font) &&
           k.width == mWidth && k.height == mHeight && k.fontSize == mFontSize && k.maxLineCount == mMaxLineCount &&
           k.spacingX == mSpacingX && k.spacingY == mSpacingY && k.fontStyle == mFontStyle &&
           k.alignment == mAlignment && k.symbols == mSymbols && k.overflow == mOverflow && k.pivot == mPivot &&
           k.encoding == mEncoding && k.gradient == mApplyGradient && k.premultiply == mPremultiply &&
           k.text == mText;
}

// Runs after the layout, so it keeps the box as resized. A ResizeFreely label that grew from 100
// to 140 wide keeps 140 and matches on the next call.
void UILabel::KeepLayoutInputs() {
    LayoutInputs& k = mLaidOut;
    k.valid = true;
    k.fontGeneration = UIFont::LayoutGeneration();
    k.font = mFont.Get();
    k.text = mText;
    k.width = mWidth;
    k.height = mHeight;
    k.fontSize = mFontSize;
    k.maxLineCount = mMaxLineCount;
    k.spacingX = mSpacingX;
    k.spacingY = mSpacingY;
    k.fontStyle = mFontStyle;
    k.alignment = mAlignment;
    k.symbols = mSymbols;
    k.overflow = mOverflow;
    k.pivot = mPivot;
    k.encoding = mEncoding;
    k.gradient = mApplyGradient;
    k.premultiply = mPremultiply;
}

void UILabel::LayOutText(bool legacyMode, bool full) {
    mChanged = true;
    // Cleared before the work, so a geometry getter reached during the layout does not start
    // another one.
    mShouldBeProcessed = false;
    if (legacyMode) {
        LoomText::rectWidth = mMaxLineWidth != 0 ? mMaxLineWidth : kUnbounded;
        LoomText::rectHeight = mMaxLineHeight != 0 ? mMaxLineHeight : kUnbounded;
        // Legacy labels store their size as scale: a scale of 24.3 prints at 24. The absolute
        // value allows for mirrored transforms.
        mPrintedSize = std::abs(Round(cachedTransform()->localScale().x));
    } else {
        LoomText::rectWidth = mWidth;
        LoomText::rectHeight = mHeight;
        mPrintedSize = std::abs(defaultFontSize());
    }
    mScale = 1;
    // A box without width or with negative height can hold nothing. This returns before LoomText's
    // fonts are set, so there are none to clear.
    if (LoomText::rectWidth < 1 || LoomText::rectHeight < 0) {
        mProcessedText = String::Empty();
        return;
    }
    const bool isDynamic = trueTypeFont() != nullptr;
    const bool crisp = keepCrisp();
    // Crisp text follows the root's pixel size. mDensity is brought up to date before
    // UpdateLoomText, which compares it and would otherwise ask for another layout.
    if (isDynamic && crisp) {
        if (Obj<UIRoot> rt = root(); rt != nullptr)
            mDensity = rt->pixelSizeAdjustment();
    } else {
        mDensity = 1;
    }
    if (full)
        UpdateLoomText();
    // Has to follow UpdateLoomText, which writes the label's own width and height into the
    // rectangle and would undo these limits.
    if (mOverflow == Overflow::ResizeFreely)
        LoomText::rectWidth = kUnbounded;
    if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight)
        LoomText::rectHeight = kUnbounded;

    if (mPrintedSize > 0) {
        const int32_t requested = mPrintedSize;
        // Tries the requested size and, for ShrinkContent, steps down until the text fits: 20, 18
        // and so on to 2, or from 21 down to 1. The other modes accept the first wrap.
        for (int32_t ps = requested; ps > 0;) {
            if (crisp) {
                // Crisp text lowers the real font size, so glyphs are drawn at their final size
                // and mScale stays 1.
                mPrintedSize = ps;
                LoomText::fontSize = ps;
            } else {
                // Otherwise the font size stays and the glyphs are scaled: a try at 14 of 20 gives
                // 0.7. For a bitmap font this multiplies the factor from its own size, so 1.5
                // becomes 1.05.
                mScale = float(ps) / float(requested);
                LoomText::fontScale = isDynamic ? mScale : BitmapScale(mFontSize, mFont.Get()) * mScale;
            }
            // Wrapping relies on values derived from the size or scale just set, so they are
            // refreshed on every try.
            LoomText::Update(false);
            const bool fits = LoomText::WrapText(mText, mProcessedText, true);
            if (mOverflow == Overflow::ShrinkContent && !fits) {
                // The size drops by 2 per try; the last wrap stands when even the smallest size does not fit.
                if (ps - 1 > 1) {
                    ps -= 2;
                    continue;
                }
                break;
            }
            mCalculatedSize = LoomText::CalculatePrintedSize(mProcessedText);
            if (mOverflow == Overflow::ResizeFreely) {
                mWidth = MakeEven(std::max(minWidth(), Round(mCalculatedSize.x)));
                mHeight = MakeEven(std::max(minHeight(), Round(mCalculatedSize.y)));
            } else if (mOverflow == Overflow::ResizeHeight) {
                mHeight = MakeEven(std::max(minHeight(), Round(mCalculatedSize.y)));
            }
            // The size now lies in the width and height, so the scale that used to carry it
            // returns to 1.
            if (legacyMode) {
                set_width(Round(mCalculatedSize.x));
                set_height(Round(mCalculatedSize.y));
                cachedTransform()->set_localScale(Vector3(1, 1, 1));
            }
            break;
        }
    } else {
        // A print size of 0 shows no text and skips the wrap.
        cachedTransform()->set_localScale(Vector3(1, 1, 1));
        mProcessedText = String::Empty();
        mScale = 1;
    }
    // Drops the fonts from the shared state so they do not linger for the next user. With `full`
    // false the caller, UpdateLoomText, still needs the fonts it has just chosen.
    if (full)
        ClearFonts();
}

void UILabel::ClearFonts() {
    LoomText::bitmapFont = nullptr;
    LoomText::dynamicFont = nullptr;
}

void UILabel::UpdateLoomText() {
    // The fonts are read through their handles' objects here, without copying handles: every refill runs this.
    UIFont* const font = mFont.Get();
    // trueTypeFont() != nullptr.
    const bool isDynamic = mTrueTypeFont.Get() != nullptr || (font != nullptr && font->isDynamic());
    SetLoomTextSettings(font, isDynamic);

    if (font != nullptr) {
        // The last live font of the replacement chain, and the handle that names it.
        UIFont* fnt = font;
        const Obj<UIFont>* named = &mFont;
        // `named` moves along with `fnt`, so a bitmap font is handed over by the handle that
        // points at it; with no replacement that is mFont itself.
        for (int32_t depth = 0; depth < kMaxReplacementDepth; ++depth) {
            UIFont* next = fnt->mReplacement.Get();
            if (next == nullptr)
                break;
            named = &fnt->mReplacement;
            fnt = next;
        }
        if (fnt->isDynamic()) {
            LoomText::dynamicFont = fnt->dynamicFont();
            LoomText::bitmapFont = nullptr;
        } else {
            LoomText::bitmapFont = *named;
            LoomText::dynamicFont = nullptr;
        }
    } else {
        LoomText::dynamicFont = trueTypeFont();
        LoomText::bitmapFont = nullptr;
    }

    if (isDynamic && keepCrisp()) {
        if (Obj<UIRoot> rt = root(); rt != nullptr)
            LoomText::pixelDensity = rt->pixelSizeAdjustment();
    } else {
        LoomText::pixelDensity = 1;
    }
    // The root's pixel size has changed since the last layout, so the text is wrapped again.
    // Passing false for `full` keeps that layout from calling back into this method. It may leave
    // the rectangle unbounded or resize the box, so the real size is written again.
    if (mDensity != LoomText::pixelDensity) {
        ProcessText(false, false);
        LoomText::rectWidth = mWidth;
        LoomText::rectHeight = mHeight;
    }
    SetLoomTextAlignment();
    LoomText::Update();
}

// Returns false before touching LoomText, so the caller can then take the full UpdateLoomText. The
// replacement is tested by id, without looking up its object.
bool UILabel::UpdateLoomTextPlainBitmap(UIFont* font) {
    // UpdateLoomText's path for such a label: the chain ends at `font`, no TrueType font, a pixel density of 1
    // (so mDensity of 1 lays nothing out again), and Update without a dynamic font derives the sizes only.
    if (font == nullptr || font->mReplacement.GetInstanceID() != 0 || font->isDynamic() ||
        mTrueTypeFont.Get() != nullptr || mDensity != 1.0f)
        return false;
    SetLoomTextSettings(font, false);
    LoomText::pixelDensity = 1;
    SetLoomTextAlignment();
    LoomText::UpdateSizes(font);
    return true;
}

void UILabel::SetLoomTextSettings(UIFont* font, bool isDynamic) {
    // mPrintedSize and mScale are results of the last layout, not the requested values, so shrunk
    // text is also drawn shrunk.
    LoomText::fontSize = mPrintedSize;
    LoomText::fontStyle = mFontStyle;
    LoomText::rectWidth = mWidth;
    LoomText::rectHeight = mHeight;
    // A font with a packed shader turns the gradient off whatever the label asks for.
    LoomText::gradient = mApplyGradient && (font == nullptr || !font->packedFontShader());
    LoomText::gradientTop = mGradientTop;
    LoomText::gradientBottom = mGradientBottom;
    LoomText::encoding = mEncoding;
    LoomText::premultiply = mPremultiply;
    LoomText::symbolStyle = mSymbols;
    LoomText::maxLines = mMaxLineCount;
    LoomText::spacingX = float(mSpacingX);
    LoomText::spacingY = float(mSpacingY);
    LoomText::fontScale = isDynamic ? mScale : BitmapScale(mFontSize, font) * mScale;
}

void UILabel::SetLoomTextAlignment() {
    // Automatic follows the pivot's column: left pivots align left, right pivots right, and the
    // middle column is centred.
    if (mAlignment == LoomText::Alignment::Automatic) {
        switch (mPivot) {
        case Pivot::TopLeft:
        case Pivot::Left:
        case Pivot::BottomLeft:
            LoomText::alignment = LoomText::Alignment::Left;
            break;
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight:
            LoomText::alignment = LoomText::Alignment::Right;
            break;
        default:
            LoomText::alignment = LoomText::Alignment::Center;
            break;
        }
    } else {
        LoomText::alignment = mAlignment;
    }
}

// --- TrueType font usage

void UILabel::SetActiveFont(const Obj<TavroEngine::Font>& font) {
    // Also keeps a repeated call with the same font from counting the label twice.
    if (font == mActiveTTF)
        return;
    if (mActiveTTF != nullptr) {
        auto found = mFontUsage.find(mActiveTTF.GetInstanceID());
        if (found != mFontUsage.end()) {
            // The rebuild callback is shared by all labels using the font and goes with the last
            // one. Two labels count 1 then 2; disabling one leaves 1 and the callback, disabling
            // the other removes both.
            found->second = std::max(0, found->second - 1);
            if (found->second == 0) {
                mActiveTTF->set_textureRebuildCallback(nullptr);
                mFontUsage.erase(found);
            }
        } else {
            mActiveTTF->set_textureRebuildCallback(nullptr);
        }
    } else {
        // A font destroyed while counted leaves its entry: drop it with the handle.
        mFontUsage.erase(mActiveTTF.GetInstanceID());
    }
    mActiveTTF = font;
    if (font != nullptr) {
        // try_emplace leaves an existing count alone, so the callback is installed only for the
        // font's first label.
        auto [entry, added] = mFontUsage.try_emplace(font.GetInstanceID(), 0);
        if (added)
            font->set_textureRebuildCallback(&UILabel::OnFontTextureChanged);
        ++entry->second;
    }
}

void UILabel::OnFontTextureChanged() {
    // The callback does not say which font changed, so every listed label with a TrueType font is
    // refreshed.
    for (int32_t i = 0; i < mList.size; ++i) {
        Obj<UILabel> lbl = mList[i];
        if (lbl == nullptr)
            continue;
        Obj<TavroEngine::Font> fnt = lbl->trueTypeFont();
        if (fnt == nullptr)
            continue;
        // Asks for the glyphs at the size the layout settled on, which for shrunk crisp text is
        // below mFontSize. MarkAsChanged then has the label laid out and drawn again from the new
        // texture.
        fnt->RequestCharactersInTexture(lbl->mText, lbl->mPrintedSize, lbl->mFontStyle);
        lbl->MarkAsChanged();
    }
}

// The registered names are separate strings, so renaming a C++ enumerator does not change them,
// and a new enumerator needs its own line here.
TAVRO_REGISTER_SCRIPT_TYPE(LoomText::Alignment, "", "LoomText/Alignment", "Tovrin1.dll") {
    klass.EnumValue("Automatic", LoomText::Alignment::Automatic);
    klass.EnumValue("Left", LoomText::Alignment::Left);
    klass.EnumValue("Center", LoomText::Alignment::Center);
    klass.EnumValue("Right", LoomText::Alignment::Right);
    klass.EnumValue("Justified", LoomText::Alignment::Justified);
}

TAVRO_REGISTER_SCRIPT_TYPE(LoomText::SymbolStyle, "", "LoomText/SymbolStyle", "Tovrin1.dll") {
    klass.EnumValue("None", LoomText::SymbolStyle::None);
    klass.EnumValue("Normal", LoomText::SymbolStyle::Normal);
    klass.EnumValue("Colored", LoomText::SymbolStyle::Colored);
}

TAVRO_REGISTER_SCRIPT_TYPE(UILabel::Effect, "", "UILabel/Effect", "Tovrin1.dll") {
    klass.EnumValue("None", UILabel::Effect::None);
    klass.EnumValue("Shadow", UILabel::Effect::Shadow);
    klass.EnumValue("Outline", UILabel::Effect::Outline);
}

TAVRO_REGISTER_SCRIPT_TYPE(UILabel::Overflow, "", "UILabel/Overflow", "Tovrin1.dll") {
    klass.EnumValue("ShrinkContent", UILabel::Overflow::ShrinkContent);
    klass.EnumValue("ClampContent", UILabel::Overflow::ClampContent);
    klass.EnumValue("ResizeFreely", UILabel::Overflow::ResizeFreely);
    klass.EnumValue("ResizeHeight", UILabel::Overflow::ResizeHeight);
}

TAVRO_REGISTER_SCRIPT_TYPE(UILabel::Crispness, "", "UILabel/Crispness", "Tovrin1.dll") {
    klass.EnumValue("Never", UILabel::Crispness::Never);
    klass.EnumValue("OnDesktop", UILabel::Crispness::OnDesktop);
    klass.EnumValue("Always", UILabel::Crispness::Always);
}

TAVRO_REGISTER_SCRIPT_CLASS(UILabel, "", "Tovrin1.dll") {
    klass.Field<&UILabel::keepCrispWhenShrunk>();
    // The list includes the older fields, such as mShrinkToFit, mLineWidth and mMultiline, because
    // OnStart and UpgradeFrom265 convert labels from them.
    klass.Fields<&UILabel::mTrueTypeFont, &UILabel::mFont, &UILabel::mText, &UILabel::mFontSize,
                 &UILabel::mFontStyle, &UILabel::mAlignment, &UILabel::mEncoding, &UILabel::mMaxLineCount,
                 &UILabel::mEffectStyle, &UILabel::mEffectColor, &UILabel::mSymbols, &UILabel::mEffectDistance,
                 &UILabel::mOverflow, &UILabel::mMaterial, &UILabel::mApplyGradient, &UILabel::mGradientTop,
                 &UILabel::mGradientBottom, &UILabel::mSpacingX, &UILabel::mSpacingY, &UILabel::mShrinkToFit,
                 &UILabel::mMaxLineWidth, &UILabel::mMaxLineHeight, &UILabel::mLineWidth, &UILabel::mMultiline>();
    // Change callbacks named in content.
    klass.Method<&UILabel::SetCurrentProgress>();
    klass.Method<&UILabel::SetCurrentPercent>();
    klass.Method<&UILabel::SetCurrentSelection>();
}
