#pragma once

// A scrolling text log on a label: paragraphs added to it (at most `paragraphHistory`, the oldest recycled) are
// wrapped with the label's settings and no height limit, and the label shows the slice of lines that fits it at the
// scroll value (0 top, 1 bottom). `Text` style starts at the top, `Chat` style is anchored at the bottom. Scrolls by
// drag and scroll wheel ("OnDrag", "OnScroll" from the event camera) or through an attached bar, whose size follows
// the part of the lines that fits. Without a label with a font it records paragraphs and shows nothing.
// Main thread only.

#include <cstdint>

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

class UILabel;
class UIProgressBar;

class UITextList : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UITextList, TavroEngine::ScriptBehaviour)
public:
    enum class Style : int32_t { Text = 0, Chat = 1 };

    class Paragraph : public System::Object {
        TAVRO_SCRIPT_CLASS(Paragraph, System::Object)
    public:
        System::String text;
        Ref<System::Array<System::String>> lines;
    };

    Obj<UILabel> textLabel;
    Obj<UIProgressBar> scrollBar;
    Style style = Style::Text;
    int32_t paragraphHistory = 50;

    BetterList<Ref<Paragraph>> mParagraphs;
    float mScroll = 0;
    int32_t mTotalLines = 0;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;

    bool isValid();
    float scrollValue() const { return mScroll; }
    void set_scrollValue(float value);
    void Clear();
    void Add(const System::String& text) { Add(text, true); }

    void OnScroll(float val);
    void OnDrag(TavroEngine::Vector2 delta);

protected:
    float lineHeight();
    int32_t scrollHeight();
    void Add(const System::String& text, bool updateVisible);
    void Rebuild();
    void UpdateVisibleText();

private:
    void Start();
    void Update();
    void OnScrollBar();
};

TAVRO_DECLARE_SCRIPT_TYPE(UITextList::Style)
