/*
 * Each handler is a stateless relay: it checks its own flag, then the target, and sends a message
 * with the handler's own name, so a component that handles these events directly can serve as the
 * target unchanged. The flags start false, so a new component forwards nothing until one is set
 * and a target is assigned.
 */
#include "game/uikit/UIForwardEvents.h"

#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::SendMessageOptions;

TAVRO_REGISTER_SCRIPT_CLASS(UIForwardEvents, "", "Tovrin1.dll") {
    // The flags differ from their handlers only in the case of the first letter: onHover is the
    // switch, OnHover the method.
    klass.Fields<&UIForwardEvents::target, &UIForwardEvents::onHover, &UIForwardEvents::onPress,
                 &UIForwardEvents::onClick, &UIForwardEvents::onDoubleClick, &UIForwardEvents::onSelect,
                 &UIForwardEvents::onDrag, &UIForwardEvents::onDrop, &UIForwardEvents::onSubmit,
                 &UIForwardEvents::onScroll>();
    klass.Method<&UIForwardEvents::OnHover>();
    klass.Method<&UIForwardEvents::OnPress>();
    klass.Method<&UIForwardEvents::OnClick>();
    klass.Method<&UIForwardEvents::OnDoubleClick>();
    klass.Method<&UIForwardEvents::OnSelect>();
    klass.Method<&UIForwardEvents::OnDrag>();
    klass.Method<&UIForwardEvents::OnDrop>();
    klass.Method<&UIForwardEvents::OnSubmit>();
    klass.Method<&UIForwardEvents::OnScroll>();
}

// The flag doesn't filter on the value: with onHover set, OnHover(false) is sent just as
// OnHover(true) is.
void UIForwardEvents::OnHover(bool isOver) {
    if (onHover && target != nullptr)
        target->SendMessage(System::String(u"OnHover"), isOver, SendMessageOptions::DontRequireReceiver);
}

// The flag is read per call, so clearing onPress between a press and its release leaves the target
// without the false.
void UIForwardEvents::OnPress(bool pressed) {
    if (onPress && target != nullptr)
        target->SendMessage(System::String(u"OnPress"), pressed, SendMessageOptions::DontRequireReceiver);
}

void UIForwardEvents::OnClick() {
    if (onClick && target != nullptr)
        target->SendMessage(System::String(u"OnClick"), SendMessageOptions::DontRequireReceiver);
}

void UIForwardEvents::OnDoubleClick() {
    if (onDoubleClick && target != nullptr)
        target->SendMessage(System::String(u"OnDoubleClick"), SendMessageOptions::DontRequireReceiver);
}

void UIForwardEvents::OnSelect(bool selected) {
    if (onSelect && target != nullptr)
        target->SendMessage(System::String(u"OnSelect"), selected, SendMessageOptions::DontRequireReceiver);
}

// Deltas aren't summed: calls with (3, 0) and (2, 0) send two messages, not one of (5, 0).
void UIForwardEvents::OnDrag(TavroEngine::Vector2 delta) {
    if (onDrag && target != nullptr)
        target->SendMessage(System::String(u"OnDrag"), delta, SendMessageOptions::DontRequireReceiver);
}

// Only target is tested for null; go is passed on as it came.
void UIForwardEvents::OnDrop(Obj<TavroEngine::GameObject> go) {
    if (onDrop && target != nullptr)
        target->SendMessage(System::String(u"OnDrop"), go, SendMessageOptions::DontRequireReceiver);
}

void UIForwardEvents::OnSubmit() {
    if (onSubmit && target != nullptr)
        target->SendMessage(System::String(u"OnSubmit"), SendMessageOptions::DontRequireReceiver);
}

// A zero or negative delta is sent too.
void UIForwardEvents::OnScroll(float delta) {
    if (onScroll && target != nullptr)
        target->SendMessage(System::String(u"OnScroll"), delta, SendMessageOptions::DontRequireReceiver);
}
