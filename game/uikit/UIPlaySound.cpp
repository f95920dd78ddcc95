/*
 * Turns hover, press, click and select notifications into one sound, with canPlay gating the
 * handlers but not a direct Play. The hover and press handlers share mIsOver as their last seen
 * state, which works because `trigger` lets only one of them use it at a time.
 */
#include "game/uikit/UIPlaySound.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UICamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(UIPlaySound::Trigger, "", "UIPlaySound/Trigger", "Tovrin1.dll") {
    klass.EnumValue("OnClick", UIPlaySound::Trigger::OnClick);
    klass.EnumValue("OnMouseOver", UIPlaySound::Trigger::OnMouseOver);
    klass.EnumValue("OnMouseOut", UIPlaySound::Trigger::OnMouseOut);
    klass.EnumValue("OnPress", UIPlaySound::Trigger::OnPress);
    klass.EnumValue("OnRelease", UIPlaySound::Trigger::OnRelease);
    klass.EnumValue("Custom", UIPlaySound::Trigger::Custom);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIPlaySound, "", "Tovrin1.dll") {
    klass.Fields<&UIPlaySound::audioClip, &UIPlaySound::trigger, &UIPlaySound::volume, &UIPlaySound::pitch>();
    klass.Method<&UIPlaySound::OnHover>();
    klass.Method<&UIPlaySound::OnPress>();
    klass.Method<&UIPlaySound::OnClick>();
    klass.Method<&UIPlaySound::OnSelect>();
    klass.Method<&UIPlaySound::Play>();
}

// An object without a UIButton needs only the enabled check.
bool UIPlaySound::canPlay() {
    if (!enabled())
        return false;
    Obj<UIButton> button = GetComponent<UIButton>();
    return button == nullptr || button->isEnabled();
}

void UIPlaySound::OnHover(bool isOver) {
    if (trigger == Trigger::OnMouseOver) {
        // The state is recorded before canPlay is asked. A pointer that enters while the button is
        // disabled therefore makes no sound when the button is enabled later; it must leave and
        // enter again. OnMouseOut skips this filter.
        if (mIsOver == isOver)
            return;
        mIsOver = isOver;
    }
    if (canPlay() && ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)))
        Play();
}

void UIPlaySound::OnPress(bool isPressed) {
    if (trigger == Trigger::OnPress) {
        if (mIsOver == isPressed)
            return;
        mIsOver = isPressed;
    }
    if (canPlay() && ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease)))
        Play();
}

void UIPlaySound::OnClick() {
    if (canPlay() && trigger == Trigger::OnClick)
        Play();
}

void UIPlaySound::OnSelect(bool isSelected) {
    // Selection acts as hover only under the Controller scheme, while deselection is passed on
    // under any scheme, so it can also sound an OnMouseOut trigger.
    if (canPlay() && (!isSelected || UICamera::currentScheme == UICamera::ControlScheme::Controller))
        OnHover(isSelected);
}

void UIPlaySound::Play() {
    LoomTools::PlaySound(audioClip, volume, pitch);
}
