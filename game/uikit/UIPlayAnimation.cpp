/*
 * Each notification handler checks `trigger`, then hands Play a direction and a flag saying
 * whether a repeat of the same direction is dropped. Play records dual-state directions in
 * mActivated, starts the animation and, when onFinished has entries, hooks OnFinished to the
 * ActiveAnimation it got back. OnFinished runs the callbacks while the static `current`, shared by
 * all instances, points at this component. Start fills in a missing animation component, and until
 * one is set Play does nothing.
 */
#include "game/uikit/UIPlayAnimation.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "game/uikit/ActiveAnimation.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIToggle.h"
#include "platform/runtime/ScriptClassBuilder.h"

using AnimationOrTween::Trigger;

TAVRO_REGISTER_SCRIPT_CLASS(UIPlayAnimation, "", "Tovrin1.dll") {
    klass.Fields<&UIPlayAnimation::target, &UIPlayAnimation::animator, &UIPlayAnimation::clipName,
                 &UIPlayAnimation::trigger, &UIPlayAnimation::playDirection, &UIPlayAnimation::resetOnPlay,
                 &UIPlayAnimation::clearSelection, &UIPlayAnimation::ifDisabledOnPlay,
                 &UIPlayAnimation::disableWhenFinished, &UIPlayAnimation::onFinished, &UIPlayAnimation::eventReceiver,
                 &UIPlayAnimation::callWhenFinished>();
    klass.Method<&UIPlayAnimation::OnHover>();
    klass.Method<&UIPlayAnimation::OnPress>();
    klass.Method<&UIPlayAnimation::OnClick>();
    klass.Method<&UIPlayAnimation::OnDoubleClick>();
    klass.Method<&UIPlayAnimation::OnSelect>();
    klass.Method<&UIPlayAnimation::OnDragOver>();
    klass.Method<&UIPlayAnimation::OnDragOut>();
    klass.Method<&UIPlayAnimation::OnDrop>();
    klass.Method<&UIPlayAnimation::OnToggle>();
    klass.Method<&UIPlayAnimation::OnFinished>();
}

Obj<UIPlayAnimation> UIPlayAnimation::current;

// Copies the button's flag once, so a later change to the button's dragHighlight is not seen here.
void UIPlayAnimation::Awake() {
    if (Obj<UIButton> button = GetComponent<UIButton>())
        dragHighlight = button->dragHighlight;
    // Usable delegates take precedence: the receiver and message pair is emptied so that one
    // finish is not reported both ways.
    if (EventDelegate::IsValid(onFinished)) {
        eventReceiver = nullptr;
        callWhenFinished = System::String();
    }
}

void UIPlayAnimation::Start() {
    mStarted = true;
    // The search runs only when neither component is assigned. The first Animator found wins, and
    // a legacy Animation is looked for only when there is none.
    if (target == nullptr && animator == nullptr) {
        Ref<System::Array<Obj<TavroEngine::Animator>>> found =
            gameObject()->GetComponentsInChildren<TavroEngine::Animator>();
        if (found->Length() > 0)
            animator = (*found)[0];
    }
    if (animator != nullptr) {
        if (animator->enabled())
            animator->set_enabled(false);
        return;
    }
    if (target == nullptr) {
        Ref<System::Array<Obj<TavroEngine::Animation>>> found =
            gameObject()->GetComponentsInChildren<TavroEngine::Animation>();
        if (found->Length() > 0)
            target = (*found)[0];
    }
    if (target != nullptr && target->enabled())
        target->set_enabled(false);
}

void UIPlayAnimation::OnEnable() {
    // Start has not yet run on the first enable, so hover is replayed only on later ones. That
    // catches up with a pointer that came or went while the component was off.
    if (mStarted)
        OnHover(UICamera::IsHighlighted(gameObject()));
    // Runs after the hover replay and overrides its mActivated. If the touch already presses this
    // object, a following OnPress(true) counts as a repeat and starts nothing.
    if (UICamera::currentTouch != nullptr) {
        if (trigger == Trigger::OnPress || trigger == Trigger::OnPressTrue)
            mActivated = UICamera::currentTouch->pressed == gameObject();
        if (trigger == Trigger::OnHover || trigger == Trigger::OnHoverTrue)
            mActivated = UICamera::currentTouch->current == gameObject();
    }
    if (Obj<UIToggle> toggle = GetComponent<UIToggle>())
        EventDelegate::Add(toggle->onChange, EventDelegate::Callback(this, &UIPlayAnimation::OnToggle));
}

void UIPlayAnimation::OnDisable() {
    if (Obj<UIToggle> toggle = GetComponent<UIToggle>())
        EventDelegate::Remove(toggle->onChange, EventDelegate::Callback(this, &UIPlayAnimation::OnToggle));
}

// With the OnHover trigger and mActivated false, the calls true, true, false play forward,
// nothing, then back. OnHoverTrue and OnHoverFalse have no such filter and play on each matching
// call, OnHoverFalse against playDirection.
void UIPlayAnimation::OnHover(bool isOver) {
    if (!enabled())
        return;
    if (trigger == Trigger::OnHover || (trigger == Trigger::OnHoverTrue && isOver) ||
        (trigger == Trigger::OnHoverFalse && !isOver))
        Play(isOver, dualState());
}

void UIPlayAnimation::OnPress(bool isPressed) {
    if (!enabled())
        return;
    if (trigger == Trigger::OnPress || (trigger == Trigger::OnPressTrue && isPressed) ||
        (trigger == Trigger::OnPressFalse && !isPressed))
        Play(isPressed, dualState());
}

void UIPlayAnimation::OnClick() {
    if (enabled() && trigger == Trigger::OnClick)
        Play(true, false);
}

void UIPlayAnimation::OnDoubleClick() {
    if (enabled() && trigger == Trigger::OnDoubleClick)
        Play(true, false);
}

// dualState() is false for the select triggers, so repeated notifications with the same value play
// again.
void UIPlayAnimation::OnSelect(bool isSelected) {
    if (!enabled())
        return;
    if (trigger == Trigger::OnSelect || (trigger == Trigger::OnSelectTrue && isSelected) ||
        (trigger == Trigger::OnSelectFalse && !isSelected))
        Play(isSelected, dualState());
}

void UIPlayAnimation::OnDragOver() {
    if (!enabled() || !dualState())
        return;
    // An object dragged back over itself resumes its highlight. Something else dragged over it
    // counts only with dragHighlight and the OnPress trigger.
    const bool draggedHere = UICamera::currentTouch != nullptr && UICamera::currentTouch->dragged == gameObject();
    if (draggedHere || (dragHighlight && trigger == Trigger::OnPress))
        Play(true, true);
}

void UIPlayAnimation::OnDragOut() {
    // If the pointer still hovers over this object, the forward state is kept.
    if (enabled() && dualState() && UICamera::hoveredObject != gameObject())
        Play(false, true);
}

// Ends the highlight that a foreign drag began in OnDragOver. When the dropped object is this one,
// nothing is played back here.
void UIPlayAnimation::OnDrop(Obj<TavroEngine::GameObject>) {
    if (!enabled() || trigger != Trigger::OnPress)
        return;
    if (UICamera::currentTouch == nullptr || UICamera::currentTouch->dragged != gameObject())
        Play(false, true);
}

void UIPlayAnimation::OnToggle() {
    // UIToggle::current names the toggle being reported, so a call with none set has no value to
    // read.
    if (!enabled() || UIToggle::current == nullptr)
        return;
    const bool v = UIToggle::current->value();
    if (trigger == Trigger::OnActivate || (trigger == Trigger::OnActivateTrue && v) ||
        (trigger == Trigger::OnActivateFalse && !v))
        Play(v, dualState());
}

// Plays with onlyIfDifferent false neither read nor write mActivated, so clicks replay each time
// and leave the dual state alone.
void UIPlayAnimation::Play(bool forward, bool onlyIfDifferent) {
    if (target == nullptr && animator == nullptr)
        return;
    if (onlyIfDifferent) {
        if (mActivated == forward)
            return;
        // Stored before the animation starts, so the direction counts as shown even if no
        // ActiveAnimation comes back.
        mActivated = forward;
    }
    if (clearSelection && UICamera::selectedObject() == gameObject())
        UICamera::set_selectedObject(nullptr);
    // Playing back negates the enum's number, which relies on opposite directions having opposite
    // values.
    const Direction dir = forward ? playDirection : Direction(-int32_t(playDirection));
    // With both components set, target is the one played.
    Obj<ActiveAnimation> anim =
        target != nullptr ? ActiveAnimation::Play(target, clipName, dir, ifDisabledOnPlay, disableWhenFinished)
                          : ActiveAnimation::Play(animator, clipName, dir, ifDisabledOnPlay, disableWhenFinished);
    if (anim == nullptr)
        return;
    if (resetOnPlay)
        anim->Reset();
    if (onFinished->Count() > 0)
        EventDelegate::Add(anim->onFinished, EventDelegate::Callback(this, &UIPlayAnimation::OnFinished), true);
}

void UIPlayAnimation::OnFinished() {
    // A finish that arrives while another instance's callbacks, or this one's, are running is
    // dropped, so `current` is never overwritten midway.
    if (current != nullptr)
        return;
    current = Obj<UIPlayAnimation>(this);
    // The destructor clears `current` on every way out, including an exception from a callback.
    // Left set, it would block all later finishes.
    struct Clear {
        ~Clear() { UIPlayAnimation::current = nullptr; }
    } clear;
    EventDelegate::Execute(onFinished);
    if (eventReceiver != nullptr && !System::String::IsNullOrEmpty(callWhenFinished))
        eventReceiver->SendMessage(callWhenFinished, TavroEngine::SendMessageOptions::DontRequireReceiver);
    eventReceiver = nullptr;
}
