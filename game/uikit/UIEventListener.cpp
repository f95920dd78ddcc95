/*
 * Passes input messages on to delegates and registers the handlers with the script runtime, which
 * is what lets them be called by name. The handlers keep no state between messages, so a callback
 * assigned, chained or cleared now takes effect with the next message.
 */
#include "game/uikit/UIEventListener.h"

#include "platform/runtime/ScriptClassBuilder.h"

// Looks before it adds, so a second call for the same object gets the listener of the first, and
// callbacks from several callers gather on one component.
Obj<UIEventListener> UIEventListener::Get(const GameObjectRef& go) {
    Obj<UIEventListener> listener = go->GetComponent<UIEventListener>();
    if (listener == nullptr)
        listener = go->AddComponent<UIEventListener>();
    return listener;
}

void UIEventListener::OnSubmit() {
    if (onSubmit)
        onSubmit(gameObject());
}

void UIEventListener::OnClick() {
    if (onClick)
        onClick(gameObject());
}

void UIEventListener::OnDoubleClick() {
    if (onDoubleClick)
        onDoubleClick(gameObject());
}

void UIEventListener::OnHover(bool isOver) {
    if (onHover)
        onHover(gameObject(), isOver);
}

void UIEventListener::OnPress(bool isPressed) {
    if (onPress)
        onPress(gameObject(), isPressed);
}

void UIEventListener::OnSelect(bool selected) {
    if (onSelect)
        onSelect(gameObject(), selected);
}

void UIEventListener::OnScroll(float delta) {
    if (onScroll)
        onScroll(gameObject(), delta);
}

void UIEventListener::OnDrag(TavroEngine::Vector2 delta) {
    if (onDrag)
        onDrag(gameObject(), delta);
}

void UIEventListener::OnDragOver() {
    if (onDragOver)
        onDragOver(gameObject());
}

void UIEventListener::OnDragOut() {
    if (onDragOut)
        onDragOut(gameObject());
}

// Two objects are passed: first the one that received the message, then `go` as the message
// brought it.
void UIEventListener::OnDrop(GameObjectRef go) {
    if (onDrop)
        onDrop(gameObject(), go);
}

void UIEventListener::OnKey(TavroEngine::KeyCode key) {
    if (onKey)
        onKey(gameObject(), key);
}

// A new handler has to join this list too, or the runtime has no method of that name to call.
TAVRO_REGISTER_SCRIPT_CLASS(UIEventListener, "", "Tovrin1.dll") {
    klass.Methods<&UIEventListener::OnSubmit, &UIEventListener::OnClick, &UIEventListener::OnDoubleClick,
                  &UIEventListener::OnHover, &UIEventListener::OnPress, &UIEventListener::OnSelect,
                  &UIEventListener::OnScroll, &UIEventListener::OnDrag, &UIEventListener::OnDragOver,
                  &UIEventListener::OnDragOut, &UIEventListener::OnDrop, &UIEventListener::OnKey>();
}
