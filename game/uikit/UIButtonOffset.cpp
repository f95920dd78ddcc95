/*
 * Moves a button's transform between rest, hover and pressed positions. Start captures the rest
 * position once, and the goals are computed from that value and not from the current position, so
 * interrupted tweens do not add up to a drift. The handlers choose a goal and TweenTo starts the
 * motion.
 */
#include "game/uikit/UIButtonOffset.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/TweenPosition.h"
#include "game/uikit/UICamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIButtonOffset, "", "Tovrin1.dll") {
    klass.Fields<&UIButtonOffset::tweenTarget, &UIButtonOffset::hover, &UIButtonOffset::pressed,
                 &UIButtonOffset::duration>();
    klass.Method<&UIButtonOffset::OnHover>();
    klass.Method<&UIButtonOffset::OnPress>();
    klass.Method<&UIButtonOffset::OnSelect>();
}

void UIButtonOffset::Start() {
    // A handler may have run this before the engine does; a second capture could record a position
    // that a tween has already shifted.
    if (mStarted)
        return;
    mStarted = true;
    if (tweenTarget == nullptr)
        tweenTarget = transform();
    mPos = tweenTarget->localPosition();
}

TavroEngine::Vector3 UIButtonOffset::Over() const {
    return mPos + hover;
}

// With a rest position of (10, 20, 0) and the default offset (2, -2, 0) the goal is (12, 18, 0).
TavroEngine::Vector3 UIButtonOffset::Pressed() const {
    return mPos + pressed;
}

void UIButtonOffset::TweenTo(const TavroEngine::Vector3& value) {
    if (Obj<TweenPosition> tween = TweenPosition::Begin(tweenTarget->gameObject(), duration, value))
        tween->method = UITweener::Method::EaseInOut;
}

void UIButtonOffset::OnEnable() {
    if (mStarted)
        OnHover(UICamera::IsHighlighted(gameObject()));
}

void UIButtonOffset::OnDisable() {
    if (!mStarted || tweenTarget == nullptr)
        return;
    if (Obj<TweenPosition> tween = tweenTarget->GetComponent<TweenPosition>()) {
        tween->set_value(mPos);
        tween->set_enabled(false);
    }
}

void UIButtonOffset::OnPress(bool isPressed) {
    if (!enabled())
        return;
    if (!mStarted)
        Start();
    // A release goes back to the hover position if the object is still highlighted, otherwise to
    // rest.
    TweenTo(isPressed ? Pressed() : (UICamera::IsHighlighted(gameObject()) ? Over() : mPos));
}

void UIButtonOffset::OnHover(bool isOver) {
    if (!enabled())
        return;
    if (!mStarted)
        Start();
    TweenTo(isOver ? Over() : mPos);
}

void UIButtonOffset::OnSelect(bool isSelected) {
    if (enabled() && (!isSelected || UICamera::currentScheme == UICamera::ControlScheme::Controller))
        OnHover(isSelected);
}
