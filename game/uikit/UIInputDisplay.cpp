// What a text field shows through its label: the value or the placeholder, the password mask, the composition string
// at the caret, the horizontal scroll of a single clipped line, and the caret and selection overlays.

#include <algorithm>
#include <string>

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "game/uikit/BMFont.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UITexture.h"

using System::String;
using UIPivot = UIWidget::Pivot;

namespace {

// Chooses the character that hides a password: '*' (code 42), or 'x' when the label's bitmap font
// has a glyph table without that code. A label with no bitmap font, or a font with no table, also
// gets '*'.
char16_t MaskCharacter(const Obj<UILabel>& label) {
    Obj<UIFont> font = label->bitmapFont();
    if (font != nullptr) {
        Ref<BMFont> glyphs = font->bmFont();
        if (glyphs != nullptr && glyphs->GetGlyph(42) == nullptr)
            return u'x';
    }
    return u'*';
}

} // namespace

// Rebuilds the label in two steps whose order matters. The first picks the text and settles
// mDrawStart; the second places the caret and highlight relative to mDrawStart, so it must run
// after the scroll has been decided and the label has its new text.
void UIInput::UpdateLabel() {
    if (label == nullptr)
        return;
    if (mDoInit)
        Init();
    const bool selected = isSelected();
    const String ime = TavroEngine::Input::compositionString();
    const bool empty = String::IsNullOrEmpty(mValue) && String::IsNullOrEmpty(ime);
    // The placeholder colour needs both an empty value and no focus; a pending composition string
    // already counts as text.
    label->set_color(empty && !selected ? mDefaultColor : activeTextColor);

    String shown;
    if (empty) {
        shown = selected ? String(u"") : mDefaultText;
        RestoreLabelPivot();
    } else {
        std::u16string text;
        // One mask character per UTF-16 unit keeps the masked text as long as mValue, so caret and
        // selection indices fit both.
        if (inputType == InputType::Password)
            text.assign(size_t(mValue.Length()), MaskCharacter(label));
        else
            text.assign(mValue.View());
        // The composition string is spliced in at the caret without touching mValue: with "abcd",
        // the caret at 2 and "xy" being composed, the label gets "abxycd". The clamp keeps both
        // substr calls within the text.
        const int32_t split = selected ? std::clamp(cursorPosition(), 0, int32_t(text.size())) : 0;
        std::u16string spliced = text.substr(0, size_t(split));
        if (selected && !ime.IsNull())
            spliced.append(ime.View());
        spliced.append(text.substr(size_t(split)));
        shown = String(std::u16string_view(spliced));

        // Only a focused, clipped, one-line label scrolls. An offset of 0 ends scrolling.
        // Otherwise mDrawStart moves just when it has to: with mDrawStart 5 and the caret at 3 it
        // becomes 3 and the text is pinned to the left edge, while a caret past the right end
        // raises it and pins the text to the right edge. If no case applies, the previous scroll
        // and pivot stay, so the text does not jump as the caret moves inside the visible part.
        if (selected && label->overflowMethod() == UILabel::Overflow::ClampContent && label->maxLineCount() == 1) {
            const int32_t offset = label->CalculateOffsetToFit(shown);
            if (offset == 0) {
                mDrawStart = 0;
                RestoreLabelPivot();
            } else if (split < mDrawStart) {
                mDrawStart = split;
                SetPivotToLeft();
            } else if (offset < mDrawStart) {
                mDrawStart = offset;
                SetPivotToLeft();
            } else {
                const int32_t before = label->CalculateOffsetToFit(shown.Substring(0, split));
                if (before > mDrawStart) {
                    mDrawStart = before;
                    SetPivotToRight();
                }
            }
            if (mDrawStart != 0)
                shown = shown.Substring(std::min(mDrawStart, shown.Length()));
        } else {
            mDrawStart = 0;
            RestoreLabelPivot();
        }
    }
    label->set_text(shown);

    if (selected && (mKeyboard == nullptr || inputShouldBeHidden())) {
        // Selection indices count from the start of the value, the overlay's from the first shown
        // character: 7 to 9 with mDrawStart 5 becomes 2 to 4.
        const int32_t start = mSelectionStart - mDrawStart;
        const int32_t end = mSelectionEnd - mDrawStart;
        // Must exist before PrepareOverlay, which hands it to the widgets. Cleanup destroys it, so
        // it is built again the next time the overlays are shown.
        if (mBlankTex == nullptr) {
            mBlankTex = TavroEngine::Texture2D::Create(2, 2, TavroEngine::TextureFormat::ARGB32, false);
            for (int32_t y = 0; y < 2; ++y)
                for (int32_t x = 0; x < 2; ++x)
                    mBlankTex->SetPixel(x, y, TavroEngine::Color::white());
            mBlankTex->Apply();
        }
        if (start != end)
            PrepareOverlay(mHighlight, u"Input Highlight");
        PrepareOverlay(mCaret, u"Input Caret");
        if (start != end) {
            label->PrintOverlay(start, end, *mCaret->geometry, mHighlight->geometry.Get(), caretColor,
                                selectionColor);
            mHighlight->set_enabled(mHighlight->hasVertices());
        } else {
            label->PrintOverlay(start, start, *mCaret->geometry, nullptr, caretColor, selectionColor);
            if (mHighlight != nullptr)
                mHighlight->set_enabled(false);
        }
        // Each rebuild leaves the caret enabled and puts the next blink half a second away, so the
        // caret stays visible while the user keeps typing.
        mNextBlink = RealTime::time() + 0.5f;
        mLastAlpha = label->finalAlpha;
    } else {
        Cleanup();
    }
}

// Creates the widget on first use and stores it through the reference; later calls re-enable it.
// The pivot is copied every time because scrolling changes the label's pivot, and the texture
// because Cleanup may have replaced it. fillGeometry is off since PrintOverlay supplies the
// geometry.
Obj<UITexture> UIInput::PrepareOverlay(Obj<UITexture>& widget, const char16_t* name) {
    if (widget == nullptr) {
        widget = LoomTools::AddWidget<UITexture>(label->cachedGameObject());
        widget->set_name(String(name));
        widget->set_mainTexture(mBlankTex);
        widget->fillGeometry = false;
        widget->set_pivot(label->pivot());
        widget->SetAnchor(label->cachedTransform());
    } else {
        widget->set_pivot(label->pivot());
        widget->set_mainTexture(mBlankTex);
        widget->MarkAsChanged();
        widget->set_enabled(true);
    }
    return widget;
}

void UIInput::RestoreLabelPivot() {
    if (label != nullptr && label->pivot() != mPivot)
        label->set_pivot(mPivot);
}

// Changes only the horizontal side. The row comes from mPivot rather than the label's current
// pivot, so repeated scrolling cannot drift: y 0 is bottom, 1 is top, anything else the middle.
void UIInput::SetPivotToLeft() {
    const float row = LoomMath::GetPivotOffset(mPivot).y;
    label->set_pivot(row == 0 ? UIPivot::BottomLeft : row == 1 ? UIPivot::TopLeft : UIPivot::Left);
}

void UIInput::SetPivotToRight() {
    const float row = LoomMath::GetPivotOffset(mPivot).y;
    label->set_pivot(row == 0 ? UIPivot::BottomRight : row == 1 ? UIPivot::TopRight : UIPivot::Right);
}

// Also runs on every UpdateLabel that shows no overlays, so it has to tolerate repeated calls. The
// widgets are kept disabled for reuse; only the texture is destroyed.
void UIInput::Cleanup() {
    if (mHighlight != nullptr)
        mHighlight->set_enabled(false);
    if (mCaret != nullptr)
        mCaret->set_enabled(false);
    if (mBlankTex != nullptr) {
        LoomTools::Destroy(mBlankTex);
        mBlankTex = nullptr;
    }
}
