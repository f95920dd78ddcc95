#pragma once

// The UI kit's text widget. A label holds a text (with colour and symbol markup when `supportEncoding` is on), a
// font (a kit bitmap font, UIFont, or an engine TrueType Font; setting one clears the other), size, style,
// alignment, spacing, an overflow rule, an optional vertical colour gradient and an optional shadow or outline.
//
// Processing turns the text into the *processed text* that fits the widget's rectangle, through the kit's text
// engine (LoomText): the label copies its settings into LoomText (UpdateLoomText), wraps, measures, and clears the
// engine's fonts again; one such sequence runs at a time. Overflow rules: ShrinkContent tries the requested size,
// then 2 smaller per try, until everything fits (a TrueType label with `keepCrispWhenShrunk == Always` is
// re-rasterised at that size, any other is scaled); ClampContent keeps the size and shows the lines that fit;
// ResizeFreely and ResizeHeight set the widget's size (even, at least 2) to the printed text.
//
// Processing is lazy: setters raise a stale flag, and a read that depends on the layout (processedText,
// printedSize, the corners, drawingDimensions, GetSides; processedText also after a size change) processes first.
// `text`, `fontSize`, `fontStyle`, `alignment` and `trueTypeFont` process at once when a font is set. The panel
// asks for geometry through OnFill: the glyph quads placed inside the rectangle by the pivot, tinted with the
// widget's colour and final alpha, with effect copies (one for Shadow, four for Outline) drawn before the text.
//
// Position queries (character under a point, caret moves, word and link under a point), the caret and selection
// overlay of the text field, and small services (wrapping a foreign text with the label's settings, the offset at
// which a single line's tail fits) use the same settings. TrueType fonts an enabled label prints with are counted
// per font; while a font is counted, its texture-rebuild callback makes every listed label request its characters
// again and refill. A label without any font is inert. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "engine/text/api/TextScripting.h"
#include "game/uikit/LoomText.h"
#include "game/uikit/UIWidget.h"

class UIFont;

namespace TavroEngine {
enum class KeyCode : int32_t;
} // namespace TavroEngine

class UILabel : public UIWidget {
    TAVRO_SCRIPT_CLASS(UILabel, UIWidget)
public:
    enum class Effect : int32_t { None = 0, Shadow = 1, Outline = 2 };
    enum class Overflow : int32_t { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
    enum class Crispness : int32_t { Never = 0, OnDesktop = 1, Always = 2 };

    // Settings.
    Crispness keepCrispWhenShrunk = Crispness::OnDesktop;
    Obj<TavroEngine::Font> mTrueTypeFont;
    Obj<UIFont> mFont;
    System::String mText = System::String::Empty();
    int32_t mFontSize = 16;
    TavroEngine::FontStyle mFontStyle = TavroEngine::FontStyle::Normal;
    LoomText::Alignment mAlignment = LoomText::Alignment::Automatic;
    bool mEncoding = true;
    int32_t mMaxLineCount = 0;
    Effect mEffectStyle = Effect::None;
    TavroEngine::Color mEffectColor = TavroEngine::Color(0, 0, 0, 1);
    LoomText::SymbolStyle mSymbols = LoomText::SymbolStyle::Normal;
    TavroEngine::Vector2 mEffectDistance = TavroEngine::Vector2(1, 1);
    Overflow mOverflow = Overflow::ShrinkContent;
    Obj<TavroEngine::Material> mMaterial;
    bool mApplyGradient = false;
    TavroEngine::Color mGradientTop = TavroEngine::Color(1, 1, 1, 1);
    TavroEngine::Color mGradientBottom = TavroEngine::Color(0.7f, 0.7f, 0.7f, 1);
    int32_t mSpacingX = 0;
    int32_t mSpacingY = 0;
    // Older data layout, read by the legacy upgrade.
    bool mShrinkToFit = false;
    int32_t mMaxLineWidth = 0;
    int32_t mMaxLineHeight = 0;
    float mLineWidth = 0;
    bool mMultiline = true;

    // Run-time state.
    Obj<TavroEngine::Font> mActiveTTF;
    float mDensity = 1;
    bool mShouldBeProcessed = true;
    System::String mProcessedText;
    bool mPremultiply = false;
    TavroEngine::Vector2 mCalculatedSize = TavroEngine::Vector2(0, 0);
    float mScale = 1;
    int32_t mPrintedSize = 0;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;
    // What the last layout of a bitmap font's text was made from (after it, so sizes it set itself count as
    // given): a label marked as changed with none of them different keeps that layout instead of wrapping again.
    struct LayoutInputs {
        bool valid = false;
        uint64_t fontGeneration = 0;
        const void* font = nullptr;
        System::String text;
        int32_t width = 0, height = 0, fontSize = 0, maxLineCount = 0, spacingX = 0, spacingY = 0;
        TavroEngine::FontStyle fontStyle = TavroEngine::FontStyle::Normal;
        LoomText::Alignment alignment = LoomText::Alignment::Automatic;
        LoomText::SymbolStyle symbols = LoomText::SymbolStyle::Normal;
        Overflow overflow = Overflow::ShrinkContent;
        Pivot pivot = Pivot::Center;
        bool encoding = true, gradient = false, premultiply = false;
    };
    LayoutInputs mLaidOut;
    // What a fill prints from, besides the processed text: the text engine's settings once the label has set them,
    // the fonts (by instance ID) with their change counters (the bitmap fonts' layout generation, the TrueType
    // font's glyph stamp), and the label's own inputs to the offset and the effect copies. Floats are compared by
    // their bits: the record has no padding (`unused` fills its tail) and every byte is written, so it compares as
    // bytes, sixteen at a time.
    struct PrintInputs {
        int32_t bitmapFont, dynamicFont;
        uint64_t bitmapGeneration, glyphStamp;
        float tint[4], gradientTop[4], gradientBottom[4], effectColor[4];
        float effectDistance[2], finalAlpha, calculatedHeight;
        float fontScale, pixelDensity, spacingX, spacingY, finalSpacingX, finalLineHeight, baseline;
        int32_t fontSize, finalSize, rectWidth, rectHeight, maxLines, width, height;
        int32_t fontStyle, alignment, symbolStyle, pivot, effectStyle;
        uint8_t gradient, encoding, premultiply, useSymbols, pma;
        uint8_t unused[7];
    };
    // The geometry the last full fill appended (in the label's own space: offset into the rectangle, effect copies
    // included) and what it was made from. A fill whose inputs are all the same appends these again instead of
    // printing, so a label refilled unchanged (marked as changed, or hidden and shown again by a clip) costs a copy;
    // the panel takes the copy through the widget's current matrix as it would the printed glyphs.
    struct PrintedGlyphs {
        bool valid = false;
        PrintInputs inputs{};
        System::String text;
        std::vector<TavroEngine::Vector3> verts;
        std::vector<TavroEngine::Vector2> uvs;
        std::vector<TavroEngine::Color32> cols;
    };
    PrintedGlyphs mPrinted;

    // Every label initialised and not disabled.
    inline static BetterList<Obj<UILabel>> mList;
    // Labels per TrueType font they print with.
    inline static std::map<int32_t, int32_t> mFontUsage;
    inline static BetterList<TavroEngine::Vector3> mTempVerts;
    inline static BetterList<int32_t> mTempIndices;

    // Properties.
    const System::String& text() const { return mText; }
    void set_text(const System::String& value);
    Obj<UIFont> bitmapFont() const { return mFont; }
    void set_bitmapFont(const Obj<UIFont>& value);
    Obj<UIFont> font() const { return mFont; }
    void set_font(const Obj<UIFont>& value) { set_bitmapFont(value); }
    Obj<TavroEngine::Font> trueTypeFont();
    void set_trueTypeFont(const Obj<TavroEngine::Font>& value);
    Obj<TavroEngine::Object> ambigiousFont();
    void set_ambigiousFont(const Obj<TavroEngine::Object>& value);
    int32_t fontSize() const { return mFontSize; }
    void set_fontSize(int32_t value);
    int32_t defaultFontSize();
    TavroEngine::FontStyle fontStyle() const { return mFontStyle; }
    void set_fontStyle(TavroEngine::FontStyle value);
    LoomText::Alignment alignment() const { return mAlignment; }
    void set_alignment(LoomText::Alignment value);
    bool applyGradient() const { return mApplyGradient; }
    void set_applyGradient(bool value);
    TavroEngine::Color gradientTop() const { return mGradientTop; }
    void set_gradientTop(const TavroEngine::Color& value);
    TavroEngine::Color gradientBottom() const { return mGradientBottom; }
    void set_gradientBottom(const TavroEngine::Color& value);
    int32_t spacingX() const { return mSpacingX; }
    void set_spacingX(int32_t value);
    int32_t spacingY() const { return mSpacingY; }
    void set_spacingY(int32_t value);
    bool supportEncoding() const { return mEncoding; }
    void set_supportEncoding(bool value);
    LoomText::SymbolStyle symbolStyle() const { return mSymbols; }
    void set_symbolStyle(LoomText::SymbolStyle value);
    Overflow overflowMethod() const { return mOverflow; }
    void set_overflowMethod(Overflow value);
    Effect effectStyle() const { return mEffectStyle; }
    void set_effectStyle(Effect value);
    TavroEngine::Color effectColor() const { return mEffectColor; }
    void set_effectColor(const TavroEngine::Color& value);
    TavroEngine::Vector2 effectDistance() const { return mEffectDistance; }
    void set_effectDistance(const TavroEngine::Vector2& value);
    bool shrinkToFit() const { return mOverflow == Overflow::ShrinkContent; }
    void set_shrinkToFit(bool value);
    bool multiLine() const { return mMaxLineCount != 1; }
    void set_multiLine(bool value);
    int32_t maxLineCount() const { return mMaxLineCount; }
    void set_maxLineCount(int32_t value);
    int32_t lineWidth() const { return width(); }
    void set_lineWidth(int32_t value) { set_width(value); }
    int32_t lineHeight() const { return height(); }
    void set_lineHeight(int32_t value) { set_height(value); }
    bool shouldBeProcessed() const { return mShouldBeProcessed; }
    void set_shouldBeProcessed(bool value);
    const System::String& processedText();
    TavroEngine::Vector2 printedSize();

    // UIRect and UIWidget slots.
    bool isAnchoredHorizontally() override;
    bool isAnchoredVertically() override;
    TavroEngine::Vector3* localCorners() override;
    bool localCornersPending() override { return mShouldBeProcessed; }
    TavroEngine::Vector3* worldCorners() override;
    TavroEngine::Vector3* GetSides(const Obj<TavroEngine::Transform>& relativeTo) override;
    void OnInit() override;
    void OnDisable() override;
    void OnAnchor() override;
    void OnStart() override;
    TavroEngine::Vector2 localSize() override;
    TavroEngine::Vector4 drawingDimensions() override;
    Obj<TavroEngine::Material> material() override;
    // Whether shader() (the widget's: material()'s shader) answers one, asked of the material as a bare wrapper.
    bool hasShader() override;
    // material()'s instance ID without a handle (the panel's same-run test asks it of every label).
    int32_t materialInstanceID() override;
    void set_material(const Obj<TavroEngine::Material>& value) override;
    void MarkAsChanged() override;
    void UpgradeFrom265() override;
    void MakePixelPerfect() override;
    void OnFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                BetterList<TavroEngine::Color32>& cols) override;

    void ProcessText();
    void UpdateLoomText();
    void AssumeNaturalSize();

    // Geometry, overlays and text queries.
    void PrintOverlay(int32_t start, int32_t end, UIGeometry& caret, UIGeometry* highlight,
                      const TavroEngine::Color& caretColor, const TavroEngine::Color& highlightColor);
    int32_t GetCharacterIndexAtPosition(const TavroEngine::Vector3& worldPos);
    int32_t GetCharacterIndexAtPosition(const TavroEngine::Vector2& localPos);
    int32_t GetCharacterIndex(const TavroEngine::Vector3& worldPos) { return GetCharacterIndexAtPosition(worldPos); }
    int32_t GetCharacterIndex(const TavroEngine::Vector2& localPos) { return GetCharacterIndexAtPosition(localPos); }
    int32_t GetCharacterIndex(int32_t currentIndex, TavroEngine::KeyCode key);
    System::String GetWordAtPosition(const TavroEngine::Vector3& worldPos);
    System::String GetWordAtPosition(const TavroEngine::Vector2& localPos);
    System::String GetWordAtCharacterIndex(int32_t characterIndex);
    System::String GetUrlAtPosition(const TavroEngine::Vector3& worldPos);
    System::String GetUrlAtPosition(const TavroEngine::Vector2& localPos);
    System::String GetUrlAtCharacterIndex(int32_t characterIndex);
    int32_t CalculateOffsetToFit(const System::String& text);
    bool Wrap(const System::String& text, System::String& final) { return Wrap(text, final, 1000000); }
    bool Wrap(const System::String& text, System::String& final, int32_t height);
    void SetCurrentProgress();
    void SetCurrentPercent();
    // Change callback of a popup list: shows its value (translated when the list is localised).
    void SetCurrentSelection();

protected:
    void SetActiveFont(const Obj<TavroEngine::Font>& font);
    TavroEngine::Vector2 ApplyOffset(BetterList<TavroEngine::Vector3>& verts, int32_t start);

private:
    bool keepCrisp();
    bool isValid() const;
    void RaiseProcessing();
    void ProcessAndRequest();
    void ProcessText(bool legacyMode, bool full);
    // The same with mFont's object already looked up (null when it is gone), for a caller that holds it.
    void ProcessText(bool legacyMode, bool full, UIFont* font);
    const System::String& ProcessedTextWith(UIFont* font);
    void LayOutText(bool legacyMode, bool full);
    bool SameLayoutInputs(const UIFont* font) const;
    void KeepLayoutInputs();
    // The print inputs as they stand after UpdateLoomText and the characters' request, with `bitmapFontID` for the
    // kit font the text engine prints with (0 for none); false when the glyphs may not be kept (a font without its
    // engine object, or the text engine's colour stack not empty).
    bool TakePrintInputs(PrintInputs& into, bool pma, int32_t bitmapFontID) const;
    // UpdateLoomText for a label that prints with `font` (mFont's object) alone: no replacement, no TrueType font,
    // a density of 1. It leaves every setting UpdateLoomText would, but not the font handles; false (and nothing
    // set) for any other label.
    bool UpdateLoomTextPlainBitmap(UIFont* font);
    void SetLoomTextSettings(UIFont* font, bool isDynamic);
    void SetLoomTextAlignment();
    void PrintAnew(const System::String& text, BetterList<TavroEngine::Vector3>& verts,
                   BetterList<TavroEngine::Vector2>& uvs, BetterList<TavroEngine::Color32>& cols);
    void ApplyShadow(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                     BetterList<TavroEngine::Color32>& cols, int32_t start, int32_t end, float x, float y);
    // The processed text's character positions in the scratch lists, offset into the rectangle; false for none.
    bool PrintCharacterPositions(const System::String& text);
    static void ClearFonts();
    static void OnFontTextureChanged();
};

// The text engine's enumerations are stored with labels, so their records are declared here with the label's.
TAVRO_DECLARE_SCRIPT_TYPE(LoomText::Alignment)
TAVRO_DECLARE_SCRIPT_TYPE(LoomText::SymbolStyle)
TAVRO_DECLARE_SCRIPT_TYPE(UILabel::Effect)
TAVRO_DECLARE_SCRIPT_TYPE(UILabel::Overflow)
TAVRO_DECLARE_SCRIPT_TYPE(UILabel::Crispness)
