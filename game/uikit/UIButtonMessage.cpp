/*
 * Narrows the messages a button receives down to the one chosen trigger and relays it by name
 * through Send. The handlers check the enabled flag first, and selection has no trigger of its own
 * but is passed on as hover. Send settles the target, then messages it alone or goes through the
 * transforms below it.
 */
#include "game/uikit/UIButtonMessage.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(UIButtonMessage::Trigger, "", "UIButtonMessage/Trigger", "Tovrin1.dll") {
    klass.EnumValue("OnClick", UIButtonMessage::Trigger::OnClick);
    klass.EnumValue("OnMouseOver", UIButtonMessage::Trigger::OnMouseOver);
    klass.EnumValue("OnMouseOut", UIButtonMessage::Trigger::OnMouseOut);
    klass.EnumValue("OnPress", UIButtonMessage::Trigger::OnPress);
    klass.EnumValue("OnRelease", UIButtonMessage::Trigger::OnRelease);
    klass.EnumValue("OnDoubleClick", UIButtonMessage::Trigger::OnDoubleClick);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIButtonMessage, "", "Tovrin1.dll") {
    klass.Fields<&UIButtonMessage::target, &UIButtonMessage::functionName, &UIButtonMessage::trigger,
                 &UIButtonMessage::includeChildren>();
    klass.Method<&UIButtonMessage::OnHover>();
    klass.Method<&UIButtonMessage::OnPress>();
    klass.Method<&UIButtonMessage::OnSelect>();
    klass.Method<&UIButtonMessage::OnClick>();
    klass.Method<&UIButtonMessage::OnDoubleClick>();
}

void UIButtonMessage::Start() {
    // Until this is set OnEnable stays silent, so the first enabling cannot send a hover message.
    mStarted = true;
}

void UIButtonMessage::OnEnable() {
    // A button that is not highlighted when enabled again reports false, which sends the message
    // if the trigger is OnMouseOut.
    if (mStarted)
        OnHover(UICamera::IsHighlighted(gameObject()));
}

void UIButtonMessage::OnHover(bool isOver) {
    if (enabled() && ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)))
        Send();
}

void UIButtonMessage::OnPress(bool isPressed) {
    if (enabled() && ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease)))
        Send();
}

void UIButtonMessage::OnSelect(bool isSelected) {
    // Losing the selection counts as hover out under every scheme, but gaining it counts as hover
    // only under the controller scheme.
    if (enabled() && (!isSelected || UICamera::currentScheme == UICamera::ControlScheme::Controller))
        OnHover(isSelected);
}

void UIButtonMessage::OnClick() {
    if (enabled() && trigger == Trigger::OnClick)
        Send();
}

void UIButtonMessage::OnDoubleClick() {
    if (enabled() && trigger == Trigger::OnDoubleClick)
        Send();
}

void UIButtonMessage::Send() {
    if (System::String::IsNullOrEmpty(functionName))
        return;
    if (target == nullptr)
        target = gameObject();
    const Obj<TavroEngine::GameObject> self = gameObject();
    if (!includeChildren) {
        target->SendMessage(functionName, self, TavroEngine::SendMessageOptions::DontRequireReceiver);
        return;
    }
    // The transforms are collected once, before the first message, so objects that a receiver adds
    // are not messaged.
    Ref<System::Array<Obj<TavroEngine::Transform>>> transforms =
        target->GetComponentsInChildren<TavroEngine::Transform>();
    for (int32_t i = 0; i < transforms->Length(); ++i) {
        const Obj<TavroEngine::Transform>& t = (*transforms)[i];
        if (t != nullptr)
            t->gameObject()->SendMessage(functionName, self, TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
}
