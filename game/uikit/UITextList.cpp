/*
 * Keeps a limited history of paragraphs, wraps them to a label's width and shows the lines that
 * fit at the current scroll position. Add and label size changes go through Rebuild, which wraps
 * all paragraphs again and counts the lines; UpdateVisibleText then picks the window of lines from
 * that result. Scrolling only moves the window and does not wrap again. The scroll position is a
 * fraction from 0 to 1 and, when there is a scroll bar, changes travel through the bar's callback.
 */
#include "game/uikit/UITextList.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/LoomText.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIProgressBar.h"
#include "game/uikit/UIScrollBar.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

using System::String;

bool UITextList::isValid() { return textLabel != nullptr && textLabel->ambigiousFont() != nullptr; }

float UITextList::lineHeight() {
    return textLabel != nullptr ? float(textLabel->fontSize() + textLabel->spacingY()) : 20.0f;
}

// Counts hidden lines, not pixels. A label 100 high with 20 per line fits 5, so 12 lines in all
// give 7; zero means there is nothing to scroll.
int32_t UITextList::scrollHeight() {
    if (!isValid())
        return 0;
    const int32_t fit = int32_t(std::floor(float(textLabel->height()) / lineHeight()));
    return std::max(0, mTotalLines - fit);
}

void UITextList::set_scrollValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (!isValid() || mScroll == value)
        return;
    if (scrollBar != nullptr) {
        // The bar's change callback stores the value and refreshes the text.
        scrollBar->set_value(value);
    } else {
        mScroll = value;
        UpdateVisibleText();
    }
}

void UITextList::Clear() {
    mParagraphs.Clear();
    mTotalLines = 0;
    UpdateVisibleText();
}

void UITextList::Start() {
    if (textLabel == nullptr)
        textLabel = GetComponentInChildren<UILabel>();
    // Registered before the initial set_scrollValue below, so that a change of the bar's value
    // reaches OnScrollBar.
    if (scrollBar != nullptr)
        EventDelegate::Add(scrollBar->onChange, EventDelegate::Callback(this, &UITextList::OnScrollBar));
    if (textLabel == nullptr)
        return;
    textLabel->set_overflowMethod(UILabel::Overflow::ClampContent);
    if (style == Style::Chat) {
        // Chat text is anchored at the bottom and starts at the newest lines; the other style is
        // anchored at the top and starts at the oldest.
        textLabel->set_pivot(UIWidget::Pivot::BottomLeft);
        set_scrollValue(1);
    } else {
        textLabel->set_pivot(UIWidget::Pivot::TopLeft);
        set_scrollValue(0);
    }
}

void UITextList::Update() {
    if (!isValid())
        return;
    // The wrapping depends on the width and the number of visible lines on the height, so a change
    // of either needs a rebuild.
    if (textLabel->width() != mLastWidth || textLabel->height() != mLastHeight) {
        mLastWidth = textLabel->width();
        mLastHeight = textLabel->height();
        Rebuild();
    }
}

void UITextList::OnScroll(float val) {
    const int32_t sh = scrollHeight();
    // The zero check also protects the division. With 7 hidden lines and a line height of 20, a
    // val of 0.1 lowers the fraction by 0.1 * 20 / 7, about 0.29, which is two lines towards the
    // start.
    if (sh != 0)
        set_scrollValue(mScroll - val * lineHeight() / float(sh));
}

void UITextList::OnDrag(TavroEngine::Vector2 delta) {
    const int32_t sh = scrollHeight();
    // A drag of 40 with a line height of 20 is two lines; divided by 7 hidden lines it adds about
    // 0.29.
    if (sh != 0)
        set_scrollValue(mScroll + (delta.y / lineHeight()) / float(sh));
}

void UITextList::OnScrollBar() {
    if (UIProgressBar::current != nullptr)
        mScroll = UIProgressBar::current->value();
    UpdateVisibleText();
}

void UITextList::Add(const String& text, bool) {
    Ref<Paragraph> ce;
    if (mParagraphs.size < paragraphHistory) {
        ce = MakeRef<Paragraph>();
    } else {
        // With the history full, the oldest paragraph object is reused for the new text and moves
        // to the end, which keeps the list in order of arrival.
        ce = mParagraphs[0];
        mParagraphs.RemoveAt(0);
    }
    ce->text = text;
    mParagraphs.Add(ce);
    Rebuild();
}

void UITextList::Rebuild() {
    if (!isValid())
        return;
    // WrapText works from static LoomText settings, so the label's own have to be loaded first.
    // The very large height is set afterwards so that the label's height does not cut the wrapping
    // short.
    textLabel->UpdateLoomText();
    LoomText::rectHeight = 1000000;
    mTotalLines = 0;
    for (int32_t i = 0; i < mParagraphs.size; ++i) {
        Paragraph& p = *mParagraphs[i];
        String wrapped;
        LoomText::WrapText(p.text, wrapped);
        // A null result becomes an empty array, so the paragraph adds no lines.
        p.lines = wrapped.IsNull() ? MakeRef<System::Array<String>>(0) : wrapped.Split(u'\n');
        mTotalLines += p.lines->Length();
    }
    // These are shared statics; clearing them keeps this label's fonts from lingering there.
    LoomText::bitmapFont = nullptr;
    LoomText::dynamicFont = nullptr;
    if (Obj<UIScrollBar> bar = scrollBar.As<UIScrollBar>(); bar != nullptr)
        bar->set_barSize(mTotalLines == 0 ? 1.0f : 1.0f - float(scrollHeight()) / float(mTotalLines));
    UpdateVisibleText();
}

void UITextList::UpdateVisibleText() {
    if (!isValid())
        return;
    if (mTotalLines == 0) {
        textLabel->set_text(String::Empty());
        return;
    }
    const int32_t maxLines = int32_t(std::floor(float(textLabel->height()) / lineHeight()));
    const int32_t offset =
        std::max(0, TavroEngine::Mathf::RoundToInt(mScroll * float(std::max(0, mTotalLines - maxLines))));
    std::u16string text;
    int32_t lineIndex = 0;
    int32_t taken = 0;
    for (int32_t i = 0; i < mParagraphs.size && taken < maxLines; ++i) {
        const Ref<System::Array<String>>& lines = mParagraphs[i]->lines;
        if (lines == nullptr)
            continue;
        // lineIndex counts across all paragraphs and advances for skipped lines too, as offset is
        // a position in the whole history.
        for (int32_t b = 0; b < lines->Length() && taken < maxLines; ++b, ++lineIndex) {
            if (lineIndex < offset)
                continue;
            // Tests the number of lines taken rather than the text, so a blank first line still
            // gets its line break.
            if (taken > 0)
                text += u'\n';
            text += (*lines)[b].View();
            ++taken;
        }
    }
    textLabel->set_text(String(std::u16string_view(text)));
}

TAVRO_REGISTER_SCRIPT_TYPE(UITextList::Style, "", "UITextList/Style", "Tovrin1.dll") {
    klass.EnumValue("Text", UITextList::Style::Text);
    klass.EnumValue("Chat", UITextList::Style::Chat);
}

TAVRO_REGISTER_SCRIPT_CLASS_NAMED(UITextList::Paragraph, "", "UITextList/Paragraph", "Tovrin1.dll") {
    klass.Fields<&UITextList::Paragraph::text, &UITextList::Paragraph::lines>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UITextList, "", "Tovrin1.dll") {
    klass.Fields<&UITextList::textLabel, &UITextList::scrollBar, &UITextList::style, &UITextList::paragraphHistory>();
    // Nothing in this class calls these two; registering them makes them known to the script
    // runtime.
    klass.Method<&UITextList::OnScroll>();
    klass.Method<&UITextList::OnDrag>();
}
