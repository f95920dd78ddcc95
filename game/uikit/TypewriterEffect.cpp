/*
 * Types a label's text out against a clock. After a reset Update loads the text, then moves
 * mCurrentOffset past each character that is due and rewrites the label from that offset. Pieces
 * still fading wait in mFade, in reveal order, and are written with their own alpha tags. Update
 * and Finish both report completion through RunFinished.
 */
#include "game/uikit/TypewriterEffect.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/LoomText.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

using System::String;

void TypewriterEffect::OnEnable() {
    mReset = true;
    mActive = true;
}

String TypewriterEffect::Revealed() const {
    const String shown = mFullText.Substring(0, mCurrentOffset);
    if (!keepFullDimensions)
        return shown;
    return shown + String(u"[00]") + mFullText.Substring(mCurrentOffset);
}

void TypewriterEffect::Update() {
    if (!mActive)
        return;
    if (mReset) {
        mCurrentOffset = 0;
        mReset = false;
        mLabel = GetComponent<UILabel>();
        mFullText = mLabel != nullptr ? mLabel->processedText() : String::Empty();
        if (mFullText.IsNull())
            mFullText = String::Empty();
        mFade.Clear();
        if (keepFullDimensions)
            UpdateScrollView();
    }
    const float now = RealTime::time();
    const int32_t length = mFullText.Length();
    // Reveals everything already due. With 20 characters per second, a frame that comes 0.2 s late
    // catches up by about four characters.
    while (mCurrentOffset < length && mNextChar <= now) {
        const int32_t last = mCurrentOffset;
        // Keeps the division below from meeting zero or a negative rate.
        charsPerSecond = std::max(1, charsPerSecond);
        // ParseSymbol moves the offset past a tag, so the empty loop swallows several in a row.
        // With [b] as a tag, "[b]Hi" goes from 0 to 3, and the increment to 4 reveals "[b]H" in
        // one piece. Text that ends in a tag would step beyond the end, hence the clamp.
        while (LoomText::ParseSymbol(mFullText, mCurrentOffset)) {
        }
        ++mCurrentOffset;
        if (mCurrentOffset > length)
            mCurrentOffset = length;
        float delay = 1.0f / float(charsPerSecond);
        const char16_t c = last < length ? mFullText[last] : u' ';
        if (c == u'\n') {
            delay += delayOnNewLine;
        } else if (last + 1 == length || mFullText[last + 1] <= u' ') {
            if (c == u'.' || c == u'!' || c == u'?')
                delay += delayOnPeriod;
        }
        // Zero means nothing is scheduled yet, so the first character counts from now; later ones
        // count from the previous due time, which keeps the average rate steady.
        mNextChar = mNextChar == 0 ? now + delay : mNextChar + delay;
        if (fadeInTime != 0) {
            mFade.Add(FadeEntry{last, mFullText.Substring(last, mCurrentOffset - last), 0});
        } else {
            if (mLabel != nullptr)
                mLabel->set_text(Revealed());
            if (!keepFullDimensions)
                UpdateScrollView();
        }
    }
    if (mFade.size > 0) {
        // The index moves on only when the entry stays, because a removal brings the next entry
        // into the same slot. With a fade time of 0.5, a frame of 0.1 s adds 0.2 to the alpha.
        for (int32_t i = 0; i < mFade.size;) {
            FadeEntry fe = mFade[i];
            fe.alpha += RealTime::deltaTime() / fadeInTime;
            if (fe.alpha < 1) {
                mFade[i] = fe;
                ++i;
            } else {
                mFade.RemoveAt(i);
            }
        }
        if (mLabel == nullptr)
            return;
        // The last fade has ended, so the label gets its text without fade tags. Completion is
        // noticed by the next update, which finds the list empty.
        if (mFade.size == 0) {
            mLabel->set_text(Revealed());
            return;
        }
        // Older entries are never behind newer ones in alpha, so they leave from the front. All
        // text before the first entry's index is therefore fully shown, and the remaining pieces
        // follow it without gaps.
        std::u16string text(mFullText.View().substr(0, size_t(mFade[0].index)));
        for (int32_t i = 0; i < mFade.size; ++i) {
            text += u'[';
            text += LoomText::EncodeAlpha(mFade[i].alpha).View();
            text += u']';
            text += mFade[i].text.View();
        }
        if (keepFullDimensions) {
            text += u"[00]";
            text += mFullText.View().substr(size_t(mCurrentOffset));
        }
        mLabel->set_text(String(std::u16string_view(text)));
    } else if (mCurrentOffset == length) {
        RunFinished();
        mActive = false;
    }
}

void TypewriterEffect::Finish() {
    if (!mActive)
        return;
    // Cleared before the callbacks, so that a callback calling Finish again returns at once.
    mActive = false;
    // While a reset is pending, mFullText does not belong to this run and must not be written to
    // the label.
    if (!mReset) {
        mCurrentOffset = mFullText.Length();
        mFade.Clear();
        if (mLabel != nullptr)
            mLabel->set_text(mFullText);
    }
    if (keepFullDimensions)
        UpdateScrollView();
    RunFinished();
}

void TypewriterEffect::UpdateScrollView() {
    if (scrollView != nullptr)
        scrollView->UpdatePosition();
}

void TypewriterEffect::RunFinished() {
    // Set only while the callbacks run; one that needs the effect later has to keep its own
    // reference.
    current = Obj<TypewriterEffect>(this);
    EventDelegate::Execute(onFinished);
    current = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS_NAMED(TypewriterEffect::FadeEntry, "", "TypewriterEffect/FadeEntry", "Tovrin1.dll") {
    klass.Fields<&TypewriterEffect::FadeEntry::index, &TypewriterEffect::FadeEntry::text,
                 &TypewriterEffect::FadeEntry::alpha>();
}

TAVRO_REGISTER_SCRIPT_CLASS(TypewriterEffect, "", "Tovrin1.dll") {
    klass.Fields<&TypewriterEffect::charsPerSecond, &TypewriterEffect::fadeInTime, &TypewriterEffect::delayOnPeriod,
                 &TypewriterEffect::delayOnNewLine, &TypewriterEffect::scrollView,
                 &TypewriterEffect::keepFullDimensions, &TypewriterEffect::onFinished>();
}
