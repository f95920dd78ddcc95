/*
 * Two components that follow a toggle, one switching game objects and the other script behaviours.
 * In both, Awake files the older single target in a list and subscribes Toggle to onChange; each
 * announcement then reads the state from UIToggle::current. The toggle announces its initial state
 * from its own Start, so Awake has to come before that for it to be mirrored.
 */
#include "game/uikit/UIToggledObjects.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIToggle.h"
#include "game/uikit/UIToggledComponents.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIToggledObjects, "", "Tovrin1.dll") {
    klass.Fields<&UIToggledObjects::activate, &UIToggledObjects::deactivate, &UIToggledObjects::target,
                 &UIToggledObjects::inverse>();
    klass.Method<&UIToggledObjects::Toggle>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UIToggledComponents, "", "Tovrin1.dll") {
    klass.Fields<&UIToggledComponents::activate, &UIToggledComponents::deactivate, &UIToggledComponents::target,
                 &UIToggledComponents::inverse>();
    klass.Method<&UIToggledComponents::Toggle>();
}

namespace {

// The single older target goes into a list only when both lists are empty; otherwise it is dropped.
template <class L, class T> void MoveTarget(const Ref<L>& activate, const Ref<L>& deactivate, T& target, bool inverse) {
    if (target == nullptr)
        return;
    // With inverse set the target goes to the deactivate list. It is not cleared after the move,
    // but a second run would find a filled list and clear it instead of adding it twice.
    if (activate->Count() == 0 && deactivate->Count() == 0)
        (inverse ? deactivate : activate)->Add(target);
    else
        target = nullptr;
}

template <class B> void Subscribe(B* self) {
    if (Obj<UIToggle> toggle = self->template GetComponent<UIToggle>())
        EventDelegate::Add(toggle->onChange, EventDelegate::Callback(self, &B::Toggle));
}

} // namespace

void UIToggledObjects::Awake() {
    MoveTarget(activate, deactivate, target, inverse);
    Subscribe(this);
}

void UIToggledObjects::Set(const Obj<TavroEngine::GameObject>& go, bool state) {
    if (go != nullptr)
        LoomTools::SetActive(go, state);
}

void UIToggledObjects::Toggle() {
    // current is set only while a toggle announces, so a call at another time does nothing.
    if (!enabled() || UIToggle::current == nullptr)
        return;
    bool v = UIToggle::current->value();
    for (int32_t i = 0; i < activate->Count(); ++i)
        Set((*activate)[i], v);
    // Runs second, so an object in both lists ends up with the opposite of the toggle's state.
    for (int32_t i = 0; i < deactivate->Count(); ++i)
        Set((*deactivate)[i], !v);
}

void UIToggledComponents::Awake() {
    MoveTarget(activate, deactivate, target, inverse);
    Subscribe(this);
}

void UIToggledComponents::Toggle() {
    if (!enabled() || UIToggle::current == nullptr)
        return;
    bool v = UIToggle::current->value();
    // Empty entries are skipped here, because set_enabled is called through the entry itself.
    for (int32_t i = 0; i < activate->Count(); ++i)
        if (Obj<TavroEngine::ScriptBehaviour> b = (*activate)[i]; b != nullptr)
            b->set_enabled(v);
    for (int32_t i = 0; i < deactivate->Count(); ++i)
        if (Obj<TavroEngine::ScriptBehaviour> b = (*deactivate)[i]; b != nullptr)
            b->set_enabled(!v);
}
