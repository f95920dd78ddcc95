#pragma once

// The kit's older alternative to callback lists: on one chosen event (`trigger`) sends the message `functionName`,
// with the own game object as its argument, to `target` (the own object when empty, remembered), or to the target
// and every active object below it. Nothing is sent while `functionName` is empty; a message nobody answers is
// dropped. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

class UIButtonMessage : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIButtonMessage, TavroEngine::ScriptBehaviour)
public:
    enum class Trigger : int32_t {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        OnDoubleClick = 5
    };

    Obj<TavroEngine::GameObject> target;
    System::String functionName;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;

    void Start();
    void OnEnable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);
    void OnClick();
    void OnDoubleClick();

    bool mStarted = false;

private:
    void Send();
};

TAVRO_DECLARE_SCRIPT_TYPE(UIButtonMessage::Trigger)
