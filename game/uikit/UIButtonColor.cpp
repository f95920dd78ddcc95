/*
 * Turns pointer and selection messages into one of four states and starts a colour tween whenever
 * that state changes. The hover, press and drag handlers check the enabled flag, run OnInit if it
 * has not succeeded yet, and go through SetState, which drops repeats and hands over to
 * UpdateColor. OnInit captures the rest colour from the target, and set_defaultColor can replace
 * it later. OnDisable returns the target to that colour without a fade.
 */
#include "game/uikit/UIButtonColor.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "game/uikit/TweenColor.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(UIButtonColor::State, "", "UIButtonColor/State", "Tovrin1.dll") {
    klass.EnumValue("Normal", UIButtonColor::State::Normal);
    klass.EnumValue("Hover", UIButtonColor::State::Hover);
    klass.EnumValue("Pressed", UIButtonColor::State::Pressed);
    klass.EnumValue("Disabled", UIButtonColor::State::Disabled);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIButtonColor, "", "Tovrin1.dll") {
    klass.Fields<&UIButtonColor::tweenTarget, &UIButtonColor::hover, &UIButtonColor::pressed,
                 &UIButtonColor::disabledColor, &UIButtonColor::duration>();
    klass.Method<&UIButtonColor::OnHover>();
    klass.Method<&UIButtonColor::OnPress>();
    klass.Method<&UIButtonColor::OnDragOver>();
    klass.Method<&UIButtonColor::OnDragOut>();
    klass.Method<&UIButtonColor::OnSelect>();
}

// Initialises on demand, so a caller that comes before Awake still gets the target's own colour.
TavroEngine::Color UIButtonColor::defaultColor() {
    if (!mInitDone)
        OnInit();
    return mDefaultColor;
}

void UIButtonColor::set_defaultColor(const TavroEngine::Color& value) {
    if (!mInitDone)
        OnInit();
    mDefaultColor = value;
    // Writing Disabled first makes SetState restart the tween toward the present state's colour.
    const State st = mState;
    mState = State::Disabled;
    // If the button is in Disabled already, the states match and no tween starts; the disabled
    // colour does not depend on the default one.
    SetState(st, false);
}

// The handlers ask this virtual method and not enabled(), so an override changes when they react.
bool UIButtonColor::isEnabled() {
    return enabled();
}

void UIButtonColor::set_isEnabled(bool value) {
    set_enabled(value);
}

void UIButtonColor::Awake() {
    if (!mInitDone)
        OnInit();
}

void UIButtonColor::Start() {
    if (!isEnabled())
        SetState(State::Disabled, true);
}

void UIButtonColor::OnInit() {
    mInitDone = true;
    if (tweenTarget == nullptr)
        tweenTarget = gameObject();
    mWidget = tweenTarget->GetComponent<UIWidget>();
    // The order matters when the target carries several of these components: a widget wins over a
    // renderer, and a renderer over a light.
    if (mWidget != nullptr) {
        mDefaultColor = mWidget->color();
    } else if (Obj<TavroEngine::Renderer> ren = tweenTarget->GetComponent<TavroEngine::Renderer>()) {
        Obj<TavroEngine::Material> mat =
            TavroEngine::Application::isPlaying() ? ren->material() : ren->sharedMaterial();
        if (mat == nullptr) {
            tweenTarget = nullptr;
            mInitDone = false;
            return;
        }
        mDefaultColor = mat->color();
    } else if (Obj<TavroEngine::Light> lt = tweenTarget->GetComponent<TavroEngine::Light>()) {
        mDefaultColor = lt->color();
    } else {
        // With the target cleared, the next attempt examines the button's own game object and not
        // the one that failed.
        tweenTarget = nullptr;
        mInitDone = false;
        return;
    }
    mStartingColor = mDefaultColor;
}

void UIButtonColor::OnEnable() {
    // OnDisable left the state at Normal, so the highlight has to be looked up afresh.
    if (mInitDone)
        OnHover(UICamera::IsHighlighted(gameObject()));
    if (UICamera::currentTouch != nullptr) {
        // A touch in progress refines that result: being pressed by it wins over merely lying
        // under it.
        if (UICamera::currentTouch->pressed == gameObject())
            OnPress(true);
        else if (UICamera::currentTouch->current == gameObject())
            OnHover(true);
    }
}

void UIButtonColor::OnDisable() {
    if (mInitDone && tweenTarget != nullptr) {
        SetState(State::Normal, true);
        // SetState does nothing if the state is Normal already, so a fade back to Normal that is
        // still running is finished here by hand.
        if (Obj<TweenColor> tc = tweenTarget->GetComponent<TweenColor>()) {
            tc->set_value(mDefaultColor);
            tc->set_enabled(false);
        }
    }
}

void UIButtonColor::OnHover(bool isOver) {
    if (!isEnabled())
        return;
    if (!mInitDone)
        OnInit();
    // OnInit can clear the target, so the test has to come after it.
    if (tweenTarget != nullptr)
        SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnPress(bool isPressed) {
    if (!isEnabled() || UICamera::currentTouch == nullptr)
        return;
    if (!mInitDone)
        OnInit();
    if (tweenTarget == nullptr)
        return;
    if (isPressed) {
        SetState(State::Pressed, false);
        return;
    }
    // After a release the colour falls back to Hover only if the pointer is still on this object,
    // under the controller scheme or under the mouse scheme with the object hovered. A touch
    // release ends in Normal.
    const Obj<TavroEngine::GameObject> self = gameObject();
    if (UICamera::currentTouch->current == self) {
        if (UICamera::currentScheme == UICamera::ControlScheme::Controller) {
            SetState(State::Hover, false);
            return;
        }
        if (UICamera::currentScheme == UICamera::ControlScheme::Mouse && UICamera::hoveredObject == self) {
            SetState(State::Hover, false);
            return;
        }
    }
    SetState(State::Normal, false);
}

void UIButtonColor::OnDragOver() {
    if (!isEnabled())
        return;
    if (!mInitDone)
        OnInit();
    // UICamera sends this to whatever object a drag passes over, so a drag that began elsewhere
    // shows the pressed colour too.
    if (tweenTarget != nullptr)
        SetState(State::Pressed, false);
}

void UIButtonColor::OnDragOut() {
    if (!isEnabled())
        return;
    if (!mInitDone)
        OnInit();
    if (tweenTarget != nullptr)
        SetState(State::Normal, false);
}

void UIButtonColor::OnSelect(bool isSelected) {
    if (!isEnabled() || tweenTarget == nullptr)
        return;
    // Under the controller scheme selection stands in for hover both ways; under the others only
    // losing the selection has an effect.
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        OnHover(isSelected);
    else if (!isSelected)
        OnHover(false);
}

void UIButtonColor::SetState(State st, bool instant) {
    if (!mInitDone) {
        mInitDone = true;
        OnInit();
    }
    // Asking for the present state is ignored even with instant set, so a tween already under way
    // runs on.
    if (mState == st)
        return;
    mState = st;
    UpdateColor(instant);
}

void UIButtonColor::UpdateColor(bool instant) {
    if (tweenTarget == nullptr)
        return;
    TavroEngine::Color col;
    switch (mState) {
    case State::Hover:
        col = hover;
        break;
    case State::Pressed:
        col = pressed;
        break;
    case State::Disabled:
        col = disabledColor;
        break;
    default:
        col = mDefaultColor;
        break;
    }
    Obj<TweenColor> tc = TweenColor::Begin(tweenTarget, duration, col);
    // An instant change uses the same tween component, moved straight to its end colour and
    // switched off.
    if (tc != nullptr && instant) {
        tc->set_value(tc->to);
        tc->set_enabled(false);
    }
}
