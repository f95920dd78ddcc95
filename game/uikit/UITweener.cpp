/*
 * Runs a factor between 0 and 1 over time and hands the eased value to OnUpdate. Update advances
 * mFactor by mAmountPerDelta, wraps it by style and calls Sample; a Once tween that passes an end
 * goes to Finish, which samples that end, disables the tween and notifies. The sign of
 * mAmountPerDelta is the direction, which Play, Toggle and the ping-pong turns change. While
 * mStarted is false, the next Update counts the delay afresh. The static current names the
 * notifying tween and blocks nested notifications.
 */
#include "game/uikit/UITweener.h"

#include <cmath>

#include "engine/script/api/Mathf.h"
#include "engine/script/api/SendMessageOptions.h"
#include "engine/script/api/Time.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UITable.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Mathf;

Obj<UITweener> UITweener::current;

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Four parabolas that meet at 1. The first climbs from 0 to 1 at about 0.3636; the others dip to
// 0.75, 0.9375 and 0.984375 and come back, so inputs 0 and 1 give 0 and 1.
float BounceLogic(float val) {
    if (val < 0.363636f)
        return 7.5625f * val * val;
    if (val < 0.727272f) {
        val -= 0.545454f;
        return 7.5625f * val * val + 0.75f;
    }
    if (val < 0.90909f) {
        val -= 0.818181f;
        return 7.5625f * val * val + 0.9375f;
    }
    val -= 0.9545454f;
    return 7.5625f * val * val + 0.984375f;
}

// Clears `current` however the notifications end: a value left set by a callback that threw would silence every
// later finish.
struct TweenerCurrentScope {
    explicit TweenerCurrentScope(UITweener* tween) { UITweener::current = Obj<UITweener>(tween); }
    ~TweenerCurrentScope() { UITweener::current = nullptr; }
};

} // namespace

UITweener::UITweener() : animationCurve(IdentityCurve()) {}

// Slope 1 at both ends makes a straight line. Each call builds a new curve, so changing one
// tween's curve leaves the others alone.
Ref<TavroEngine::AnimationCurve> UITweener::IdentityCurve() {
    auto keys = MakeRef<System::Array<TavroEngine::Keyframe>>(2);
    (*keys)[0] = TavroEngine::Keyframe(0, 0, 0, 1);
    (*keys)[1] = TavroEngine::Keyframe(1, 1, 1, 0);
    return MakeRef<TavroEngine::AnimationCurve>(keys);
}

float UITweener::amountPerDelta() {
    // Recomputed only when the duration has changed: 0.25 seconds gives 4 per second, zero or less
    // gives 1000. The new rate is positive, so Play applies its sign after asking for it.
    if (mDuration != duration) {
        mDuration = duration;
        mAmountPerDelta = duration > 0 ? std::fabs(1.0f / duration) : 1000.0f;
    }
    return mAmountPerDelta;
}

void UITweener::set_tweenFactor(float value) {
    mFactor = Mathf::Clamp01(value);
}

void UITweener::SetOnFinished(const EventDelegate::Callback& del) {
    EventDelegate::Set(onFinished, del);
}

void UITweener::SetOnFinished(const Ref<EventDelegate>& del) {
    EventDelegate::Set(onFinished, del);
}

void UITweener::AddOnFinished(const EventDelegate::Callback& del) {
    EventDelegate::Add(onFinished, del);
}

void UITweener::AddOnFinished(const Ref<EventDelegate>& del) {
    EventDelegate::Add(onFinished, del);
}

void UITweener::RemoveOnFinished(const Ref<EventDelegate>& del) {
    if (onFinished != nullptr)
        EventDelegate::Remove(onFinished, del);
    // While Finish is notifying, the entries sit in mTemp and are added back from there, so
    // removal from onFinished alone would not last.
    if (mTemp != nullptr)
        EventDelegate::Remove(mTemp, del);
}

void UITweener::Start() {
    Update();
}

void UITweener::Reset() {
    // Both ends take the current value, so a tween not yet given its ends moves nothing. Once
    // started, it keeps its ends.
    if (!mStarted) {
        SetStartToCurrentValue();
        SetEndToCurrentValue();
    }
}

void UITweener::OnDisable() {
    // Enabling it again waits for the delay once more, but goes on from the mFactor it had.
    mStarted = false;
}

void UITweener::Update() {
    // Step and time come from the same clock, because mStartTime is compared with later readings
    // of it.
    const float delta = ignoreTimeScale ? RealTime::deltaTime() : TavroEngine::Time::deltaTime();
    const float time = ignoreTimeScale ? RealTime::time() : TavroEngine::Time::time();
    if (!mStarted) {
        mStarted = true;
        mStartTime = time + delay;
    }
    if (time < mStartTime)
        return;

    mFactor += amountPerDelta() * delta;
    if (style == Style::Loop) {
        // Keeps the overshoot, so the pace stays even: 1.25 becomes 0.25.
        if (mFactor > 1)
            mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        if (mFactor > 1) {
            // Mirrors the overshoot and turns round: 1.2 becomes 0.8 going down, and below, -0.2
            // becomes 0.2 going up. Dropping the whole part covers a step longer than a full pass,
            // 2.3 becoming 0.7.
            mFactor = 1 - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }
    // The comparisons are strict, so a factor of exactly 1 is sampled normally and finishes on the
    // next step.
    if (style == Style::Once && (duration == 0 || mFactor > 1 || mFactor < 0)) {
        Finish();
        return;
    }
    Sample(mFactor, false);
}

void UITweener::Finish() {
    mFactor = Mathf::Clamp01(mFactor);
    Sample(mFactor, true);
    // Disabled only at the end it is heading for. This comes before the notifications, so a
    // callback that plays the tween again is not undone.
    if (duration == 0 || (mFactor == 1 && mAmountPerDelta > 0) || (mFactor == 0 && mAmountPerDelta < 0))
        set_enabled(false);

    if (current != nullptr)
        return; // finished inside another tween's notifications: none of its own
    TweenerCurrentScope scope(this);
    if (onFinished != nullptr) {
        // The callbacks run from the old list while onFinished is a new empty one, so a callback
        // that adds another does not change the list being walked. What is left in the old list is
        // then added back with its one-shot flag.
        mTemp = onFinished;
        onFinished = MakeRef<EventDelegate::List>();
        EventDelegate::Execute(mTemp);
        for (int32_t i = 0; i < mTemp->Count(); ++i) {
            const Ref<EventDelegate>& entry = (*mTemp)[i];
            if (entry != nullptr)
                EventDelegate::Add(onFinished, entry, entry->oneShot);
        }
        mTemp = nullptr;
    }
    if (eventReceiver != nullptr && !System::String::IsNullOrEmpty(callWhenFinished))
        eventReceiver->SendMessage(callWhenFinished, Ref<System::Object>(this),
                                   TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// Expects 0 to 1, which Sample ensures. At 0.5 EaseIn gives about 0.293 and EaseOut about 0.707;
// steeper makes them about 0.086 and 0.914. Linear takes the default branch unchanged.
float UITweener::Ease(Method method, bool steeper, float val) {
    switch (method) {
    case Method::EaseIn:
        val = 1.0f - std::sin(kHalfPi * (1.0f - val));
        if (steeper)
            val *= val;
        break;
    case Method::EaseOut:
        val = std::sin(kHalfPi * val);
        if (steeper) {
            val = 1.0f - val;
            val = 1.0f - val * val;
        }
        break;
    case Method::EaseInOut:
        val = val - std::sin(kTwoPi * val) / kTwoPi;
        if (steeper) {
            // Stretched to -1 to 1 so that both halves are bent alike around the middle: an input
            // of 0.25 is first eased to about 0.091, then steepened to about 0.017, while 0.5
            // stays 0.5.
            val = val * 2.0f - 1.0f;
            const float sign = Mathf::Sign(val);
            val = 1.0f - std::fabs(val);
            val = 1.0f - val * val;
            val = sign * val * 0.5f + 0.5f;
        }
        break;
    case Method::BounceIn:
        val = BounceLogic(val);
        break;
    case Method::BounceOut:
        // The mirror image of BounceIn: here the bounces come at the start, there towards the end.
        val = 1.0f - BounceLogic(1.0f - val);
        break;
    default:
        break;
    }
    return val;
}

void UITweener::Sample(float factor, bool isFinished) {
    float val = Ease(method, steeperCurves, Mathf::Clamp01(factor));
    // The curve's result is not clamped, so OnUpdate can receive values outside 0 to 1 if the
    // curve goes there.
    if (animationCurve != nullptr)
        val = animationCurve->Evaluate(val);
    OnUpdate(val, isFinished);
}

void UITweener::UpdateTable(bool& updateTable, Obj<UITable>& table) {
    if (!updateTable)
        return;
    if (table == nullptr) {
        table = LoomTools::FindInParents<UITable>(gameObject());
        if (table == nullptr) {
            // Clearing the caller's flag stops the search through the parents from being repeated
            // on every update.
            updateTable = false;
            return;
        }
    }
    table->set_repositionNow(true);
}

// mFactor is kept, so playing back at 0.3 goes down from 0.3. The direct Update takes the first
// step now instead of on the next frame.
void UITweener::Play(bool forward) {
    mAmountPerDelta = std::fabs(amountPerDelta());
    if (!forward)
        mAmountPerDelta = -mAmountPerDelta;
    set_enabled(true);
    Update();
}

void UITweener::ResetToBeginning() {
    mStarted = false;
    // The beginning depends on the direction: a tween running backwards starts at 1. It is sampled
    // at once but not enabled.
    mFactor = mAmountPerDelta < 0 ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void UITweener::Toggle() {
    // At 0 there is nothing to go back to, so it goes forward; anywhere else the direction turns.
    if (mFactor > 0)
        mAmountPerDelta = -amountPerDelta();
    else
        mAmountPerDelta = std::fabs(amountPerDelta());
    set_enabled(true);
}

// Prepares an existing tween for reuse as a forward, single run with a straight curve. The method,
// delay and onFinished list keep their values.
void UITweener::Restart(UITweener& tween, float duration) {
    tween.mStarted = false;
    tween.duration = duration;
    tween.mFactor = 0;
    tween.mAmountPerDelta = std::fabs(tween.mAmountPerDelta);
    tween.style = Style::Once;
    tween.animationCurve = IdentityCurve();
    tween.eventReceiver = nullptr;
    tween.callWhenFinished = System::String();
    tween.set_enabled(true);
    // Without a positive duration the end value is applied at once and the tween switched off;
    // Finish is not called, so nothing is notified. Written this way, the test also catches NaN.
    if (!(duration > 0)) {
        tween.Sample(1, true);
        tween.set_enabled(false);
    }
}

TAVRO_REGISTER_SCRIPT_TYPE(UITweener::Method, "", "UITweener/Method", "Tovrin1.dll") {
    klass.EnumValue("Linear", UITweener::Method::Linear).EnumValue("EaseIn", UITweener::Method::EaseIn);
    klass.EnumValue("EaseOut", UITweener::Method::EaseOut).EnumValue("EaseInOut", UITweener::Method::EaseInOut);
    klass.EnumValue("BounceIn", UITweener::Method::BounceIn).EnumValue("BounceOut", UITweener::Method::BounceOut);
}
TAVRO_REGISTER_SCRIPT_TYPE(UITweener::Style, "", "UITweener/Style", "Tovrin1.dll") {
    klass.EnumValue("Once", UITweener::Style::Once).EnumValue("Loop", UITweener::Style::Loop);
    klass.EnumValue("PingPong", UITweener::Style::PingPong);
}
TAVRO_REGISTER_SCRIPT_TYPE(AnimationOrTween::Direction, "AnimationOrTween", "Direction", "Tovrin1.dll") {
    using D = AnimationOrTween::Direction;
    klass.EnumValue("Reverse", D::Reverse).EnumValue("Toggle", D::Toggle).EnumValue("Forward", D::Forward);
}
TAVRO_REGISTER_SCRIPT_TYPE(AnimationOrTween::EnableCondition, "AnimationOrTween", "EnableCondition", "Tovrin1.dll") {
    using E = AnimationOrTween::EnableCondition;
    klass.EnumValue("DoNothing", E::DoNothing).EnumValue("EnableThenPlay", E::EnableThenPlay);
}
TAVRO_REGISTER_SCRIPT_TYPE(AnimationOrTween::DisableCondition, "AnimationOrTween", "DisableCondition", "Tovrin1.dll") {
    using D = AnimationOrTween::DisableCondition;
    klass.EnumValue("DisableAfterReverse", D::DisableAfterReverse).EnumValue("DoNotDisable", D::DoNotDisable);
    klass.EnumValue("DisableAfterForward", D::DisableAfterForward);
}
TAVRO_REGISTER_SCRIPT_TYPE(AnimationOrTween::Trigger, "AnimationOrTween", "Trigger", "Tovrin1.dll") {
    using T = AnimationOrTween::Trigger;
    klass.EnumValue("OnClick", T::OnClick).EnumValue("OnHover", T::OnHover).EnumValue("OnPress", T::OnPress);
    klass.EnumValue("OnHoverTrue", T::OnHoverTrue).EnumValue("OnHoverFalse", T::OnHoverFalse);
    klass.EnumValue("OnPressTrue", T::OnPressTrue).EnumValue("OnPressFalse", T::OnPressFalse);
    klass.EnumValue("OnActivate", T::OnActivate).EnumValue("OnActivateTrue", T::OnActivateTrue);
    klass.EnumValue("OnActivateFalse", T::OnActivateFalse).EnumValue("OnDoubleClick", T::OnDoubleClick);
    klass.EnumValue("OnSelect", T::OnSelect).EnumValue("OnSelectTrue", T::OnSelectTrue);
    klass.EnumValue("OnSelectFalse", T::OnSelectFalse);
}

// Settings only: running state such as mFactor, mStarted and mAmountPerDelta is not registered.
TAVRO_REGISTER_SCRIPT_CLASS(UITweener, "", "Tovrin1.dll") {
    klass.Fields<&UITweener::method, &UITweener::style, &UITweener::animationCurve, &UITweener::ignoreTimeScale,
                 &UITweener::delay, &UITweener::duration, &UITweener::steeperCurves, &UITweener::tweenGroup,
                 &UITweener::onFinished, &UITweener::eventReceiver, &UITweener::callWhenFinished>();
}
