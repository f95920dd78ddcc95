/*
 * Resizes a button's transform between rest, hover and pressed scales with eased tweens. Start
 * captures the rest scale once, and the goals are multiples of that value and not of the current
 * scale, so quick repeated presses do not compound. OnDisable sets the rest scale at once.
 */
#include "game/uikit/UIButtonScale.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/TweenScale.h"
#include "game/uikit/UICamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIButtonScale, "", "Tovrin1.dll") {
    klass.Fields<&UIButtonScale::tweenTarget, &UIButtonScale::hover, &UIButtonScale::pressed,
                 &UIButtonScale::duration>();
    klass.Method<&UIButtonScale::OnHover>();
    klass.Method<&UIButtonScale::OnPress>();
    klass.Method<&UIButtonScale::OnSelect>();
}

void UIButtonScale::Start() {
    // A handler may have run this before the engine does; a second capture could record a scale in
    // mid-tween.
    if (mStarted)
        return;
    mStarted = true;
    if (tweenTarget == nullptr)
        tweenTarget = transform();
    mScale = tweenTarget->localScale();
}

TavroEngine::Vector3 UIButtonScale::Over() const {
    // The factors apply per axis: a rest of (2, 2, 1) with a hover of (1.1, 1.1, 1) gives (2.2,
    // 2.2, 1). A factor of 1 changes nothing.
    return TavroEngine::Vector3::Scale(mScale, hover);
}

TavroEngine::Vector3 UIButtonScale::Pressed() const {
    return TavroEngine::Vector3::Scale(mScale, pressed);
}

void UIButtonScale::TweenTo(const TavroEngine::Vector3& value) {
    if (Obj<TweenScale> tween = TweenScale::Begin(tweenTarget->gameObject(), duration, value))
        tween->method = UITweener::Method::EaseInOut;
}

void UIButtonScale::OnEnable() {
    if (mStarted)
        OnHover(UICamera::IsHighlighted(gameObject()));
}

void UIButtonScale::OnDisable() {
    if (!mStarted || tweenTarget == nullptr)
        return;
    if (Obj<TweenScale> tween = tweenTarget->GetComponent<TweenScale>()) {
        tween->set_value(mScale);
        tween->set_enabled(false);
    }
}

void UIButtonScale::OnPress(bool isPressed) {
    if (!enabled())
        return;
    if (!mStarted)
        Start();
    // A release goes back to the hover scale if the object is still highlighted, otherwise to
    // rest.
    TweenTo(isPressed ? Pressed() : (UICamera::IsHighlighted(gameObject()) ? Over() : mScale));
}

void UIButtonScale::OnHover(bool isOver) {
    if (!enabled())
        return;
    if (!mStarted)
        Start();
    TweenTo(isOver ? Over() : mScale);
}

void UIButtonScale::OnSelect(bool isSelected) {
    if (enabled() && (!isSelected || UICamera::currentScheme == UICamera::ControlScheme::Controller))
        OnHover(isSelected);
}
