/*
 * Polls one key per frame and turns it into press and click notifications or into a selection
 * change, both through UICamera. Start looks for a text field on the same object and subscribes to
 * its submit event. When the bound key submits that field, OnSubmit raises a flag which Update
 * consumes at the key's release, so the two methods work as a pair.
 */
#include "game/uikit/UIKeyBinding.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIInput.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Input;
using TavroEngine::KeyCode;

// The callback is given by name, so the string must match the OnSubmit method registered at the
// end of the file. mIsInput is determined once, here.
void UIKeyBinding::Start() {
    Obj<UIInput> input = GetComponent<UIInput>();
    mIsInput = input != nullptr;
    if (input != nullptr)
        EventDelegate::Add(input->onSubmit, MakeRef<EventDelegate>(Obj<TavroEngine::ScriptBehaviour>(this),
                                                                   System::String(u"OnSubmit")));
}

void UIKeyBinding::OnSubmit() {
    if (UICamera::currentKey == keyCode && IsModifierActive())
        mIgnoreUp = true;
}

bool UIKeyBinding::IsModifierActive() {
    switch (modifier) {
    case Modifier::None:
        return true;
    case Modifier::Shift:
        return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    case Modifier::Control:
        return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    case Modifier::Alt:
        return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    }
    // Reached only by a value outside the enum; such a binding stays inactive.
    return false;
}

void UIKeyBinding::Update() {
    if (keyCode == KeyCode::None || !IsModifierActive())
        return;
    if (action == Action::PressAndClick) {
        if (UICamera::inputHasFocus)
            return;
        // Set before the notifications so that handlers reading the current touch find the
        // controller touch with this object on it. The object is cleared again below, once they
        // have run.
        UICamera::currentTouch = UICamera::controller;
        UICamera::currentScheme = UICamera::ControlScheme::Mouse;
        if (UICamera::currentTouch != nullptr)
            UICamera::currentTouch->current = gameObject();
        if (Input::GetKeyDown(keyCode)) {
            mPress = true;
            UICamera::Notify(gameObject(), System::String(u"OnPress"), true);
        }
        if (Input::GetKeyUp(keyCode)) {
            UICamera::Notify(gameObject(), System::String(u"OnPress"), false);
            // A click needs a key-down seen by this binding. If the key went down while a text
            // field had the focus and comes up after the focus is gone, only the OnPress(false) is
            // sent.
            if (mPress) {
                UICamera::Notify(gameObject(), System::String(u"OnClick"));
                mPress = false;
            }
        }
        if (UICamera::currentTouch != nullptr)
            UICamera::currentTouch->current = nullptr;
    } else if (action == Action::Select && Input::GetKeyUp(keyCode)) {
        // The flag suppresses one release. If Return submits the field, its key-up selects nothing
        // and clears mIgnoreUp, and the next key-up can select the field again.
        if (mIsInput) {
            if (!mIgnoreUp && !UICamera::inputHasFocus)
                UICamera::set_selectedObject(gameObject());
            mIgnoreUp = false;
        } else {
            UICamera::set_selectedObject(gameObject());
        }
    }
}

TAVRO_REGISTER_SCRIPT_TYPE(UIKeyBinding::Action, "", "UIKeyBinding/Action", "Tovrin1.dll") {
    klass.EnumValue("PressAndClick", UIKeyBinding::Action::PressAndClick);
    klass.EnumValue("Select", UIKeyBinding::Action::Select);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIKeyBinding::Modifier, "", "UIKeyBinding/Modifier", "Tovrin1.dll") {
    klass.EnumValue("None", UIKeyBinding::Modifier::None);
    klass.EnumValue("Shift", UIKeyBinding::Modifier::Shift);
    klass.EnumValue("Control", UIKeyBinding::Modifier::Control);
    klass.EnumValue("Alt", UIKeyBinding::Modifier::Alt);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIKeyBinding, "", "Tovrin1.dll") {
    klass.Fields<&UIKeyBinding::keyCode, &UIKeyBinding::modifier, &UIKeyBinding::action>();
    klass.Method<&UIKeyBinding::OnSubmit>();
}
