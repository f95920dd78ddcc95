#pragma once

// Switches `target` to the activation `state` on every click; nothing without a target. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine {
class GameObject;
}

class UIButtonActivate : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIButtonActivate, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> target;
    bool state = true;

    void OnClick();
};
