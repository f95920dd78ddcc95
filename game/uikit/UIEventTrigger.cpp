/*
 * Runs the callback list a handler picked, one trigger at a time, and registers the lists as
 * fields and the handlers as methods of the script class.
 */
#include "game/uikit/UIEventTrigger.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIEventTrigger, "", "Tovrin1.dll") {
    klass.Fields<&UIEventTrigger::onHoverOver, &UIEventTrigger::onHoverOut, &UIEventTrigger::onPress,
                 &UIEventTrigger::onRelease, &UIEventTrigger::onSelect, &UIEventTrigger::onDeselect,
                 &UIEventTrigger::onClick, &UIEventTrigger::onDoubleClick, &UIEventTrigger::onDragOver,
                 &UIEventTrigger::onDragOut>();
    klass.Method<&UIEventTrigger::OnHover>();
    klass.Method<&UIEventTrigger::OnPress>();
    klass.Method<&UIEventTrigger::OnSelect>();
    klass.Method<&UIEventTrigger::OnClick>();
    klass.Method<&UIEventTrigger::OnDoubleClick>();
    klass.Method<&UIEventTrigger::OnDragOver>();
    klass.Method<&UIEventTrigger::OnDragOut>();
}

Obj<UIEventTrigger> UIEventTrigger::current;

void UIEventTrigger::Run(const Ref<EventDelegate::List>& list) {
    if (current != nullptr)
        return;
    current = Obj<UIEventTrigger>(this);
    // The destructor clears `current` on every way out of Run, an exception from a callback
    // included. Left set, it would make the check above turn away later events.
    struct Clear {
        ~Clear() { UIEventTrigger::current = nullptr; }
    } clear;
    EventDelegate::Execute(list);
}
