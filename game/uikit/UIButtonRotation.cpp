/*
 * Turns a button's transform between rest, hover and pressed rotations. Start captures the rest
 * rotation once, and the goals are built from that value and not from the current rotation, so
 * interrupted tweens do not add up. The handlers choose a goal and TweenTo starts the motion.
 */
#include "game/uikit/UIButtonRotation.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/TweenRotation.h"
#include "game/uikit/UICamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIButtonRotation, "", "Tovrin1.dll") {
    klass.Fields<&UIButtonRotation::tweenTarget, &UIButtonRotation::hover, &UIButtonRotation::pressed,
                 &UIButtonRotation::duration>();
    klass.Method<&UIButtonRotation::OnHover>();
    klass.Method<&UIButtonRotation::OnPress>();
    klass.Method<&UIButtonRotation::OnSelect>();
}

void UIButtonRotation::Start() {
    // A handler may have run this before the engine does; a second capture could record a rotation
    // in mid-tween.
    if (mStarted)
        return;
    mStarted = true;
    if (tweenTarget == nullptr)
        tweenTarget = transform();
    mRot = tweenTarget->localRotation();
}

TavroEngine::Quaternion UIButtonRotation::Over() const {
    // The extra turn is multiplied on the right, so it acts about the rest pose's own axes. A rest
    // of 30 degrees about z with a hover of (0, 0, 10) gives 40 degrees.
    return mRot * TavroEngine::Quaternion::Euler(hover);
}

TavroEngine::Quaternion UIButtonRotation::Pressed() const {
    return mRot * TavroEngine::Quaternion::Euler(pressed);
}

void UIButtonRotation::TweenTo(const TavroEngine::Quaternion& value) {
    if (Obj<TweenRotation> tween = TweenRotation::Begin(tweenTarget->gameObject(), duration, value))
        tween->method = UITweener::Method::EaseInOut;
}

void UIButtonRotation::OnEnable() {
    if (mStarted)
        OnHover(UICamera::IsHighlighted(gameObject()));
}

void UIButtonRotation::OnDisable() {
    if (!mStarted || tweenTarget == nullptr)
        return;
    if (Obj<TweenRotation> tween = tweenTarget->GetComponent<TweenRotation>()) {
        tween->set_value(mRot);
        tween->set_enabled(false);
    }
}

void UIButtonRotation::OnPress(bool isPressed) {
    if (!enabled())
        return;
    if (!mStarted)
        Start();
    // A release goes back to the hover rotation if the object is still highlighted, otherwise to
    // rest.
    TweenTo(isPressed ? Pressed() : (UICamera::IsHighlighted(gameObject()) ? Over() : mRot));
}

void UIButtonRotation::OnHover(bool isOver) {
    if (!enabled())
        return;
    if (!mStarted)
        Start();
    TweenTo(isOver ? Over() : mRot);
}

void UIButtonRotation::OnSelect(bool isSelected) {
    if (enabled() && (!isSelected || UICamera::currentScheme == UICamera::ControlScheme::Controller))
        OnHover(isSelected);
}
