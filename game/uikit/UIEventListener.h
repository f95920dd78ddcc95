#pragma once

// Input events of any game object without a component of its own: `UIEventListener::Get(go)` finds or adds the
// listener, and code assigns or chains callbacks to its fields (`onClick += ...`). The event camera sends the kit's
// events to the touched object as messages by name ("OnClick", "OnPress", ...); the listener answers them like any
// behaviour and passes each to its callback with its own game object first. An empty callback does nothing. Main
// thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/Delegate.h"

class UIEventListener : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIEventListener, TavroEngine::ScriptBehaviour)
public:
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    using VoidDelegate = System::Action<GameObjectRef>;
    using BoolDelegate = System::Action<GameObjectRef, bool>;
    using FloatDelegate = System::Action<GameObjectRef, float>;
    using VectorDelegate = System::Action<GameObjectRef, TavroEngine::Vector2>;
    using ObjectDelegate = System::Action<GameObjectRef, GameObjectRef>;
    using KeyCodeDelegate = System::Action<GameObjectRef, TavroEngine::KeyCode>;

    // The first listener on `go`, else a new one; NullReferenceException for a missing object.
    static Obj<UIEventListener> Get(const GameObjectRef& go);

    // A free value for code to attach; the listener does not read it.
    Ref<System::Object> parameter;
    VoidDelegate onSubmit;
    VoidDelegate onClick;
    VoidDelegate onDoubleClick;
    BoolDelegate onHover;
    BoolDelegate onPress;
    BoolDelegate onSelect;
    FloatDelegate onScroll;
    VectorDelegate onDrag;
    VoidDelegate onDragOver;
    VoidDelegate onDragOut;
    ObjectDelegate onDrop;
    KeyCodeDelegate onKey;

    // The event camera's messages, called by name.
    void OnSubmit();
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnScroll(float delta);
    void OnDrag(TavroEngine::Vector2 delta);
    void OnDragOver();
    void OnDragOut();
    void OnDrop(GameObjectRef go);
    void OnKey(TavroEngine::KeyCode key);
};
