// The label's drawn geometry (OnFill with its shadow and outline passes), the caret and selection overlay, and the
// queries about positions in its text. Each copies the label's settings into the text engine (UpdateLoomText),
// runs it and clears the engine's fonts again. Declared in UILabel.h.

#include "engine/script/api/Input.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "engine/text/api/FontGlyphStamp.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/Localization.h"
#include "game/uikit/SameBytes.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UIProgressBar.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

using System::String;
using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::KeyCode;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
Color Premultiplied(Color c) {
    if (c.a != 1) {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return c;
}
// The list's elements from `from` on, into `kept` (whose storage is reused).
template <class T> void KeepTail(std::vector<T>& kept, const BetterList<T>& list, int32_t from) {
    if (list.buffer == nullptr || list.size <= from) {
        kept.clear();
        return;
    }
    kept.assign(list.buffer->Data() + from, list.buffer->Data() + list.size);
}

// Every byte of the print record is a field's: two records compare as their bytes.
static_assert(offsetof(UILabel::PrintInputs, unused) + sizeof(UILabel::PrintInputs::unused) ==
                  sizeof(UILabel::PrintInputs) &&
              sizeof(UILabel::PrintInputs) % 16 == 0);

template <class T> void AppendKept(BetterList<T>& list, const std::vector<T>& kept) {
    const int32_t n = int32_t(kept.size());
    if (n > 0)
        std::copy_n(kept.data(), n, list.Extend(n));
}
} // namespace

void UILabel::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color32>& cols) {
    // isValid(), with the kit font looked up once for it and the shader test.
    UIFont* const font = mFont.Get();
    if (font == nullptr && mTrueTypeFont.Get() == nullptr)
        return;
    const bool pma = font != nullptr && font->premultipliedAlphaShader();
    Color tint = color();
    tint.a = finalAlpha;
    if (pma)
        tint = Premultiplied(tint);
    const String text = ProcessedTextWith(font);
    // A label that prints with a kit font alone first compares what it kept with the settings made without the
    // text engine's font handles (taking and dropping a hold each): when the kept glyphs serve, they are all the
    // fill needs, and the text engine is left as UpdateLoomText, the comparison and ClearFonts would leave it.
    if (mPrinted.valid && UpdateLoomTextPlainBitmap(font)) {
        LoomText::tint = tint;
        PrintInputs inputs;
        if (TakePrintInputs(inputs, pma, mFont.GetInstanceID()) && SameBytes(inputs, mPrinted.inputs) &&
            mPrinted.text == text) {
            AppendKept(verts, mPrinted.verts);
            AppendKept(uvs, mPrinted.uvs);
            AppendKept(cols, mPrinted.cols);
            if (LoomText::bitmapFont.GetInstanceID() != 0 || LoomText::dynamicFont.GetInstanceID() != 0)
                ClearFonts();
            return;
        }
    }
    UpdateLoomText();
    LoomText::tint = tint;
    // The characters are asked for first, as printing does, whether or not the kept glyphs serve: the request marks
    // them used this frame (what a texture rebuild keeps) and may itself rebuild the texture, which moves the stamp.
    // Only a TrueType font is asked: with no such font set (a handle of instance ID 0 names nothing) the request
    // does nothing.
    if (LoomText::dynamicFont.GetInstanceID() != 0 && !String::IsNullOrEmpty(text))
        LoomText::Prepare(text);
    PrintInputs inputs;
    const bool keepable = TakePrintInputs(inputs, pma, LoomText::bitmapFont.GetInstanceID());
    if (keepable && mPrinted.valid && SameBytes(inputs, mPrinted.inputs) &&
        mPrinted.text == text) {
        AppendKept(verts, mPrinted.verts);
        AppendKept(uvs, mPrinted.uvs);
        AppendKept(cols, mPrinted.cols);
        ClearFonts();
        return;
    }
    const int32_t v0 = verts.size, u0 = uvs.size, c0 = cols.size;
    PrintAnew(text, verts, uvs, cols);
    mPrinted.valid = keepable;
    if (!keepable)
        return;
    // A bitmap font may trim its glyphs as its atlas entry is first resolved, during the print: the generation is
    // the one after it.
    inputs.bitmapGeneration = inputs.bitmapFont != 0 ? UIFont::LayoutGeneration() : 0;
    std::memcpy(&mPrinted.inputs, &inputs, sizeof inputs);
    mPrinted.text = text;
    KeepTail(mPrinted.verts, verts, v0);
    KeepTail(mPrinted.uvs, uvs, u0);
    KeepTail(mPrinted.cols, cols, c0);
}

bool UILabel::TakePrintInputs(PrintInputs& k, bool pma, int32_t bitmapFontID) const {
    if (LoomText::mColors.size != 0)
        return false;
    // Every field is written below (the fonts' four as 0 where no such font is set), so no byte is left as it was.
    k.bitmapFont = 0;
    k.dynamicFont = 0;
    k.bitmapGeneration = 0;
    k.glyphStamp = 0;
    std::memset(k.unused, 0, sizeof k.unused);
    auto colour = [](float (&to)[4], const Color& c) {
        to[0] = c.r;
        to[1] = c.g;
        to[2] = c.b;
        to[3] = c.a;
    };
    // The kit font comes from UpdateLoomText, which sets it only from a handle it found alive, or from the label's
    // own live font, and nothing since has destroyed objects (the characters' request runs for TrueType fonts only,
    // with no kit font set): a kit font named is a live one.
    if (bitmapFontID != 0) {
        k.bitmapFont = bitmapFontID;
        k.bitmapGeneration = UIFont::LayoutGeneration();
    } else if (TavroEngine::Font* dynamic = LoomText::dynamicFont.Get()) {
        k.dynamicFont = LoomText::dynamicFont.GetInstanceID();
        k.glyphStamp = TavroEngine::GlyphStampOf(*dynamic);
        if (k.glyphStamp == 0)
            return false;
    }
    colour(k.tint, LoomText::tint);
    colour(k.gradientTop, LoomText::gradientTop);
    colour(k.gradientBottom, LoomText::gradientBottom);
    colour(k.effectColor, mEffectColor);
    k.effectDistance[0] = mEffectDistance.x;
    k.effectDistance[1] = mEffectDistance.y;
    k.finalAlpha = finalAlpha;
    k.calculatedHeight = mCalculatedSize.y;
    k.fontScale = LoomText::fontScale;
    k.pixelDensity = LoomText::pixelDensity;
    k.spacingX = LoomText::spacingX;
    k.spacingY = LoomText::spacingY;
    k.finalSpacingX = LoomText::finalSpacingX;
    k.finalLineHeight = LoomText::finalLineHeight;
    k.baseline = LoomText::baseline;
    k.fontSize = LoomText::fontSize;
    k.finalSize = LoomText::finalSize;
    k.rectWidth = LoomText::rectWidth;
    k.rectHeight = LoomText::rectHeight;
    k.maxLines = LoomText::maxLines;
    k.width = mWidth;
    k.height = mHeight;
    k.fontStyle = int32_t(LoomText::fontStyle);
    k.alignment = int32_t(LoomText::alignment);
    k.symbolStyle = int32_t(LoomText::symbolStyle);
    k.pivot = int32_t(mPivot);
    k.effectStyle = int32_t(mEffectStyle);
    k.gradient = LoomText::gradient;
    k.encoding = LoomText::encoding;
    k.premultiply = LoomText::premultiply;
    k.useSymbols = LoomText::useSymbols;
    k.pma = pma;
    return true;
}

void UILabel::PrintAnew(const String& text, BetterList<Vector3>& verts, BetterList<Vector2>& uvs,
                        BetterList<Color32>& cols) {
    int32_t offset = verts.size;
    LoomText::PrintPrepared(text, verts, &uvs, &cols);
    ClearFonts();
    ApplyOffset(verts, offset);
    // Packed fonts keep one glyph per colour channel: shifted copies would sample the wrong channels.
    if (mFont != nullptr && mFont->packedFontShader())
        return;
    if (mEffectStyle == Effect::None)
        return;
    const float dx = mEffectDistance.x;
    const float dy = mEffectDistance.y;
    int32_t end = verts.size;
    ApplyShadow(verts, uvs, cols, offset, end, dx, -dy);
    if (mEffectStyle != Effect::Outline)
        return;
    const float shifts[3][2] = {{-dx, dy}, {dx, dy}, {-dx, -dy}};
    for (const auto& shift : shifts) {
        offset = end;
        end = verts.size;
        ApplyShadow(verts, uvs, cols, offset, end, shift[0], shift[1]);
    }
}

// Turns the block [start, end) into the effect copy and appends the unchanged block after everything, so the text
// always ends up last and is drawn on top.
void UILabel::ApplyShadow(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color32>& cols,
                          int32_t start, int32_t end, float x, float y) {
    Color c = mEffectColor;
    c.a *= finalAlpha;
    const bool pma = mFont != nullptr && mFont->premultipliedAlphaShader();
    const Color32 effect = pma ? Color32(Premultiplied(c)) : Color32(c);
    for (int32_t i = start; i < end; ++i) {
        const Vector3 v = verts[i];
        const Vector2 uv = uvs[i];
        const Color32 uc = cols[i];
        verts.Add(v);
        uvs.Add(uv);
        cols.Add(uc);
        verts[i] = Vector3(v.x + x, v.y + y, v.z);
        if (uc.a == 255) {
            cols[i] = effect;
        } else {
            Color faint = c;
            faint.a = (float(uc.a) / 255.0f) * c.a;
            cols[i] = pma ? Color32(Premultiplied(faint)) : Color32(faint);
        }
    }
}

Vector2 UILabel::ApplyOffset(BetterList<Vector3>& verts, int32_t start) {
    const Vector2 po = pivotOffset();
    const float w = float(mWidth);
    const float h = float(mHeight);
    const float fx = float(TavroEngine::Mathf::RoundToInt(LoomMath::Lerp(0, -w, po.x)));
    const float fy = float(TavroEngine::Mathf::RoundToInt(LoomMath::Lerp(h, 0, po.y) +
                                                          LoomMath::Lerp(mCalculatedSize.y - h, 0, po.y)));
    for (int32_t i = start; i < verts.size; ++i) {
        verts[i].x += fx;
        verts[i].y += fy;
    }
    return Vector2(fx, fy);
}

void UILabel::PrintOverlay(int32_t start, int32_t end, UIGeometry& caret, UIGeometry* highlight,
                           const Color& caretColor, const Color& highlightColor) {
    caret.Clear();
    if (highlight != nullptr)
        highlight->Clear();
    if (!isValid())
        return;
    const String text = processedText();
    UpdateLoomText();
    const int32_t caretStart = caret.verts.size;
    const Vector2 center(0.5f, 0.5f);
    const float alpha = finalAlpha;
    if (highlight != nullptr && start != end) {
        const int32_t highlightStart = highlight->verts.size;
        LoomText::PrintCaretAndSelection(text, start, end, &caret.verts, &highlight->verts);
        if (highlight->verts.size > highlightStart) {
            ApplyOffset(highlight->verts, highlightStart);
            Color c = highlightColor;
            c.a *= alpha;
            const Color32 c32(c);
            for (int32_t i = highlightStart; i < highlight->verts.size; ++i) {
                highlight->uvs.Add(center);
                highlight->cols.Add(c32);
            }
        }
    } else {
        LoomText::PrintCaretAndSelection(text, start, end, &caret.verts, nullptr);
    }
    ApplyOffset(caret.verts, caretStart);
    Color c = caretColor;
    c.a *= alpha;
    const Color32 c32(c);
    for (int32_t i = caretStart; i < caret.verts.size; ++i) {
        caret.uvs.Add(center);
        caret.cols.Add(c32);
    }
    ClearFonts();
}

bool UILabel::PrintCharacterPositions(const String& text) {
    LoomText::PrintCharacterPositions(text, mTempVerts, mTempIndices);
    if (mTempVerts.size == 0)
        return false;
    ApplyOffset(mTempVerts, 0);
    return true;
}

int32_t UILabel::GetCharacterIndexAtPosition(const Vector3& worldPos) {
    const Vector3 local = cachedTransform()->InverseTransformPoint(worldPos);
    return GetCharacterIndexAtPosition(Vector2(local.x, local.y));
}

int32_t UILabel::GetCharacterIndexAtPosition(const Vector2& localPos) {
    if (!isValid())
        return 0;
    const String text = processedText();
    if (String::IsNullOrEmpty(text))
        return 0;
    UpdateLoomText();
    int32_t result = 0;
    if (PrintCharacterPositions(text))
        result = mTempIndices[LoomText::GetClosestCharacter(mTempVerts, localPos)];
    mTempVerts.Clear();
    mTempIndices.Clear();
    ClearFonts();
    return result;
}

int32_t UILabel::GetCharacterIndex(int32_t currentIndex, KeyCode key) {
    if (!isValid())
        return currentIndex;
    const String text = processedText();
    if (String::IsNullOrEmpty(text))
        return 0;
    const float lineStep = float(defaultFontSize() + mSpacingY);
    UpdateLoomText();
    if (PrintCharacterPositions(text)) {
        for (int32_t i = 0; i < mTempIndices.size; ++i) {
            if (mTempIndices[i] != currentIndex)
                continue;
            Vector2 pos(mTempVerts[i].x, mTempVerts[i].y);
            if (key == KeyCode::UpArrow)
                pos.y += lineStep;
            else if (key == KeyCode::DownArrow)
                pos.y -= lineStep;
            else if (key == KeyCode::Home)
                pos.x -= 1000;
            else if (key == KeyCode::End)
                pos.x += 1000;
            const int32_t found = mTempIndices[LoomText::GetClosestCharacter(mTempVerts, pos)];
            if (found == currentIndex)
                break;
            // The text engine's fonts stay set here: whatever uses the engine next sets them from its own label.
            mTempVerts.Clear();
            mTempIndices.Clear();
            return found;
        }
        mTempVerts.Clear();
        mTempIndices.Clear();
    }
    ClearFonts();
    if (key == KeyCode::UpArrow || key == KeyCode::Home)
        return 0;
    if (key == KeyCode::DownArrow || key == KeyCode::End)
        return text.Length();
    return currentIndex;
}

String UILabel::GetWordAtPosition(const Vector3& worldPos) {
    return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(worldPos));
}

String UILabel::GetWordAtPosition(const Vector2& localPos) {
    return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(localPos));
}

String UILabel::GetWordAtCharacterIndex(int32_t characterIndex) {
    if (characterIndex == -1 || characterIndex < 0 || characterIndex >= mText.Length())
        return nullptr;
    const std::u16string_view text = mText.View();
    size_t start = size_t(characterIndex);
    while (start > 0 && text[start - 1] != u' ')
        --start;
    if (text[size_t(characterIndex)] == u' ')
        start = size_t(characterIndex) + 1;
    size_t end = size_t(characterIndex);
    while (end < text.size() && text[end] != u' ')
        ++end;
    if (end <= start)
        return nullptr;
    return LoomText::StripSymbols(String(text.substr(start, end - start)));
}

String UILabel::GetUrlAtPosition(const Vector3& worldPos) {
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(worldPos));
}

String UILabel::GetUrlAtPosition(const Vector2& localPos) {
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(localPos));
}

String UILabel::GetUrlAtCharacterIndex(int32_t characterIndex) {
    if (characterIndex < 0 || characterIndex >= mText.Length())
        return nullptr;
    const std::u16string_view text = mText.View();
    const std::u16string_view open = u"[url=";
    // The last opening tag that starts at or before the character.
    const size_t from = std::min(size_t(characterIndex), text.size() - 1);
    const size_t tag = text.rfind(open, from);
    if (tag == std::u16string_view::npos)
        return nullptr;
    const size_t target = tag + open.size();
    const size_t close = text.find(u']', target);
    if (close == std::u16string_view::npos)
        return nullptr;
    return String(text.substr(target, close - target));
}

int32_t UILabel::CalculateOffsetToFit(const String& text) {
    UpdateLoomText();
    LoomText::encoding = false;
    LoomText::symbolStyle = LoomText::SymbolStyle::None;
    const int32_t offset = LoomText::CalculateOffsetToFit(text);
    ClearFonts();
    return offset;
}

bool UILabel::Wrap(const String& text, String& final, int32_t height) {
    UpdateLoomText();
    LoomText::rectHeight = height;
    const bool fits = LoomText::WrapText(text, final);
    ClearFonts();
    return fits;
}

void UILabel::SetCurrentProgress() {
    if (UIProgressBar::current != nullptr)
        set_text(System::String::Format(u"{0:F}", UIProgressBar::current->value()));
}

void UILabel::SetCurrentPercent() {
    if (UIProgressBar::current != nullptr)
        set_text(System::String::Format(u"{0}%", TavroEngine::Mathf::RoundToInt(UIProgressBar::current->value() * 100)));
}

void UILabel::SetCurrentSelection() {
    if (UIPopupList::current != nullptr) {
        const System::String v = UIPopupList::current->value();
        set_text(UIPopupList::current->isLocalized ? Localization::Get(v) : v);
    }
}
