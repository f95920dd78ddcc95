#pragma once

// Passes the chosen event camera events, with their arguments, on to `target` by message (no receiver required).
// The enabled flag is not consulted. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"

namespace TavroEngine {
class GameObject;
}

class UIForwardEvents : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIForwardEvents, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> target;
    bool onHover = false;
    bool onPress = false;
    bool onClick = false;
    bool onDoubleClick = false;
    bool onSelect = false;
    bool onDrag = false;
    bool onDrop = false;
    bool onSubmit = false;
    bool onScroll = false;

    void OnHover(bool isOver);
    void OnPress(bool pressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool selected);
    void OnDrag(TavroEngine::Vector2 delta);
    void OnDrop(Obj<TavroEngine::GameObject> go);
    void OnSubmit();
    void OnScroll(float delta);
};
