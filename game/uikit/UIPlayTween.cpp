/*
 * Event handlers turn a matching notification into Play(forward), which collects the target's
 * tweeners, starts those in tweenGroup and counts them in mActive. Each tweener reports to
 * OnFinished, and the callbacks run when the count reaches zero. Separately, Update polls the
 * collected mTweens to decide whether to deactivate the target. mActivated marks a hover, press or
 * select play that OnDragOut may still play back.
 */
#include "game/uikit/UIPlayTween.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIToggle.h"
#include "game/uikit/UITweener.h"
#include "platform/runtime/ScriptClassBuilder.h"

using AnimationOrTween::DisableCondition;
using AnimationOrTween::EnableCondition;
using AnimationOrTween::Trigger;

TAVRO_REGISTER_SCRIPT_CLASS(UIPlayTween, "", "Tovrin1.dll") {
    klass.Fields<&UIPlayTween::tweenTarget, &UIPlayTween::tweenGroup, &UIPlayTween::trigger,
                 &UIPlayTween::playDirection, &UIPlayTween::resetOnPlay, &UIPlayTween::resetIfDisabled,
                 &UIPlayTween::ifDisabledOnPlay, &UIPlayTween::disableWhenFinished, &UIPlayTween::includeChildren,
                 &UIPlayTween::onFinished, &UIPlayTween::eventReceiver, &UIPlayTween::callWhenFinished>();
    klass.Method<&UIPlayTween::OnHover>();
    klass.Method<&UIPlayTween::OnPress>();
    klass.Method<&UIPlayTween::OnClick>();
    klass.Method<&UIPlayTween::OnDoubleClick>();
    klass.Method<&UIPlayTween::OnSelect>();
    klass.Method<&UIPlayTween::OnDragOut>();
    klass.Method<&UIPlayTween::OnToggle>();
    klass.Method<&UIPlayTween::OnFinished>();
}

Obj<UIPlayTween> UIPlayTween::current;

void UIPlayTween::Awake() {
    // Usable delegates replace the receiver and message pair, so a finish is reported one way
    // only.
    if (eventReceiver != nullptr && EventDelegate::IsValid(onFinished)) {
        eventReceiver = nullptr;
        callWhenFinished = System::String();
    }
}

void UIPlayTween::Start() {
    mStarted = true;
    if (tweenTarget == nullptr)
        tweenTarget = gameObject();
}

void UIPlayTween::OnEnable() {
    // Skipped on the first enable, which comes before Start. On a later one the OnHover trigger
    // plays in either direction, because Play has no filter for repeats.
    if (mStarted)
        OnHover(UICamera::IsHighlighted(gameObject()));
    // Must follow the hover replay, which also writes mActivated; the touch's own record has the
    // last word.
    if (UICamera::currentTouch != nullptr) {
        if (trigger == Trigger::OnPress || trigger == Trigger::OnPressTrue)
            mActivated = UICamera::currentTouch->pressed == gameObject();
        if (trigger == Trigger::OnHover || trigger == Trigger::OnHoverTrue)
            mActivated = UICamera::currentTouch->current == gameObject();
    }
    if (Obj<UIToggle> toggle = GetComponent<UIToggle>())
        EventDelegate::Add(toggle->onChange, EventDelegate::Callback(this, &UIPlayTween::OnToggle));
}

void UIPlayTween::OnDisable() {
    if (Obj<UIToggle> toggle = GetComponent<UIToggle>())
        EventDelegate::Remove(toggle->onChange, EventDelegate::Callback(this, &UIPlayTween::OnToggle));
}

void UIPlayTween::OnHover(bool isOver) {
    if (!enabled())
        return;
    if (trigger == Trigger::OnHover || (trigger == Trigger::OnHoverTrue && isOver) ||
        (trigger == Trigger::OnHoverFalse && !isOver)) {
        // Only the two-way OnHover trigger arms the drag-out playback. With OnHoverTrue the flag
        // ends up false, so dragging away leaves the tween as it is.
        mActivated = isOver && trigger == Trigger::OnHover;
        Play(isOver);
    }
}

void UIPlayTween::OnPress(bool isPressed) {
    if (!enabled())
        return;
    if (trigger == Trigger::OnPress || (trigger == Trigger::OnPressTrue && isPressed) ||
        (trigger == Trigger::OnPressFalse && !isPressed)) {
        mActivated = isPressed && trigger == Trigger::OnPress;
        Play(isPressed);
    }
}

void UIPlayTween::OnSelect(bool isSelected) {
    if (!enabled())
        return;
    if (trigger == Trigger::OnSelect || (trigger == Trigger::OnSelectTrue && isSelected) ||
        (trigger == Trigger::OnSelectFalse && !isSelected)) {
        mActivated = isSelected && trigger == Trigger::OnSelect;
        Play(isSelected);
    }
}

void UIPlayTween::OnClick() {
    if (enabled() && trigger == Trigger::OnClick)
        Play(true);
}

void UIPlayTween::OnDoubleClick() {
    if (enabled() && trigger == Trigger::OnDoubleClick)
        Play(true);
}

void UIPlayTween::OnDragOut() {
    // The flag is cleared before playing back, so a second drag out does nothing until a new
    // hover, press or select arms it again.
    if (enabled() && mActivated) {
        mActivated = false;
        Play(false);
    }
}

// Plays on each matching change, forward for true and back for false, and leaves mActivated alone.
void UIPlayTween::OnToggle() {
    if (!enabled() || UIToggle::current == nullptr)
        return;
    const bool v = UIToggle::current->value();
    if (trigger == Trigger::OnActivate || (trigger == Trigger::OnActivateTrue && v) ||
        (trigger == Trigger::OnActivateFalse && !v))
        Play(v);
}

void UIPlayTween::Play(bool forward) {
    mActive = 0;
    // Falls back to the own object because Play may be called before Start has filled in
    // tweenTarget.
    Obj<TavroEngine::GameObject> go = tweenTarget != nullptr ? tweenTarget : gameObject();
    // The target has to be active before the tweeners are collected, since the search through
    // children covers active objects only. Without EnableThenPlay an inactive target ends the play
    // here.
    if (!LoomTools::GetActive(go)) {
        if (ifDisabledOnPlay != EnableCondition::EnableThenPlay)
            return;
        LoomTools::SetActive(go, true);
    }
    mTweens = includeChildren ? go->GetComponentsInChildren<UITweener>() : go->GetComponents<UITweener>();
    // With no tweeners nothing will ever report a finish, so the target is deactivated at once if
    // deactivation is wanted, and onFinished does not run.
    if (mTweens->Length() == 0) {
        if (disableWhenFinished != DisableCondition::DoNotDisable && tweenTarget != nullptr)
            LoomTools::SetActive(tweenTarget, false);
        return;
    }
    // Play(true) with Reverse runs the tweeners backward and Play(false) runs them forward. Toggle
    // ignores `forward` altogether.
    if (playDirection == Direction::Reverse)
        forward = !forward;
    bool activated = false;
    for (int32_t i = 0; i < mTweens->Length(); ++i) {
        Obj<UITweener> tw = (*mTweens)[i];
        if (tw == nullptr || tw->tweenGroup != tweenGroup)
            continue;
        if (!activated && !LoomTools::GetActive(go)) {
            activated = true;
            LoomTools::SetActive(go, true);
        }
        // Counts only live tweeners of the chosen group, because only those get the OnFinished
        // hook. Three matches out of five tweeners give 3.
        ++mActive;
        if (playDirection == Direction::Toggle) {
            EventDelegate::Add(tw->onFinished, EventDelegate::Callback(this, &UIPlayTween::OnFinished), true);
            tw->Toggle();
            continue;
        }
        // The rewind comes before Play so that the tweener starts from its beginning.
        // resetIfDisabled spares one that is still running, which then continues from where it is.
        if (resetOnPlay || (resetIfDisabled && !tw->enabled()))
            tw->ResetToBeginning();
        EventDelegate::Add(tw->onFinished, EventDelegate::Callback(this, &UIPlayTween::OnFinished), true);
        tw->Play(forward);
    }
}

void UIPlayTween::OnFinished() {
    // The count drops even when `current` blocks the callbacks. With three tweeners it goes 3, 2,
    // 1, 0, and only the last call gets past this test.
    if (--mActive != 0 || current != nullptr)
        return;
    current = Obj<UIPlayTween>(this);
    // Clears `current` however the function ends, even by an exception, so that later finishes are
    // not blocked.
    struct Clear {
        ~Clear() { UIPlayTween::current = nullptr; }
    } clear;
    EventDelegate::Execute(onFinished);
    if (eventReceiver != nullptr && !System::String::IsNullOrEmpty(callWhenFinished))
        eventReceiver->SendMessage(callWhenFinished, TavroEngine::SendMessageOptions::DontRequireReceiver);
    eventReceiver = nullptr;
}

// Deactivation waits until every tweener of the group is disabled, which is taken as finished. The
// polling stops once mTweens is dropped and starts again with the next Play.
void UIPlayTween::Update() {
    if (disableWhenFinished == DisableCondition::DoNotDisable || mTweens == nullptr)
        return;
    bool allInDirection = true;
    for (int32_t i = 0; i < mTweens->Length(); ++i) {
        Obj<UITweener> tw = (*mTweens)[i];
        if (tw == nullptr || tw->tweenGroup != tweenGroup)
            continue;
        if (tw->enabled())
            return;
        // The two enums are compared by number, so their values must agree. If one tweener ended
        // forward and another in reverse, the target stays active.
        if (int32_t(tw->direction()) != int32_t(disableWhenFinished))
            allInDirection = false;
    }
    if (allInDirection && tweenTarget != nullptr)
        LoomTools::SetActive(tweenTarget, false);
    // Dropped whether or not the target was deactivated, so one play is judged once and a target
    // enabled again later is not switched off by old results.
    mTweens = nullptr;
}
