#pragma once

// Reveals the label on its game object character by character: `charsPerSecond` (at least 1), extra pauses after a
// sentence's ".", "!" or "?" (followed by a space, a control character or the end) and after line ends, an
// optional fade-in per character, and `keepFullDimensions`, which lays out the whole text from the start and hides
// the rest behind an alpha tag "[00]". Markup tags are never revealed half-typed: a tag appears with the character
// after it. Times are the kit's real time, so typing goes on while the game is paused; the schedule accumulates,
// so a slow frame reveals several characters. When the text and all fades are complete, `onFinished` runs once
// with `current` naming the effect. A new enable (or ResetToBeginning while typing) starts again from the label's
// processed text at that moment. Main thread only.

#include <cstdint>

#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/EventDelegate.h"
#include "platform/runtime/String.h"

class UILabel;
class UIScrollView;

class TypewriterEffect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(TypewriterEffect, TavroEngine::ScriptBehaviour)
public:
    // One revealed piece still fading in.
    struct FadeEntry {
        int32_t index = 0;
        System::String text;
        float alpha = 0;
        bool operator==(const FadeEntry&) const = default;

        static const ScriptClass& StaticClass();
    };

    // The effect whose onFinished callbacks are running.
    inline static Obj<TypewriterEffect> current;

    int32_t charsPerSecond = 20;
    float fadeInTime = 0;
    float delayOnPeriod = 0;
    float delayOnNewLine = 0;
    bool keepFullDimensions = false;
    // Moved along as the text grows.
    Obj<UIScrollView> scrollView;
    Ref<EventDelegate::List> onFinished = MakeRef<EventDelegate::List>();

    Obj<UILabel> mLabel;
    System::String mFullText = System::String::Empty();
    int32_t mCurrentOffset = 0;
    float mNextChar = 0;
    bool mReset = true;
    bool mActive = false;
    BetterList<FadeEntry> mFade;

    bool isActive() const { return mActive; }
    void ResetToBeginning() { mReset = true; }
    // Shows the whole text at once and runs onFinished; nothing while inactive.
    void Finish();

private:
    void OnEnable();
    void Update();
    // The revealed part, with the hidden rest behind "[00]" when keeping the full dimensions.
    System::String Revealed() const;
    void RunFinished();
    void UpdateScrollView();
};
