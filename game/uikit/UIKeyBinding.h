#pragma once

// Binds one key (with an optional held modifier) to its object: `PressAndClick` sends "OnPress" on key-down and
// "OnPress"(false) then "OnClick" on key-up through the event camera, as a pointer would (not while a text field has
// the focus); `Select` makes the object the selection on key-up. On an object with a text field the key that
// submitted the field does not select it again on release. Main thread only.

#include <cstdint>

#include "engine/script/api/Input.h"
#include "engine/script/api/ScriptBehaviour.h"

class UIKeyBinding : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIKeyBinding, TavroEngine::ScriptBehaviour)
public:
    enum class Action : int32_t { PressAndClick = 0, Select = 1 };
    enum class Modifier : int32_t { None = 0, Shift = 1, Control = 2, Alt = 3 };

    TavroEngine::KeyCode keyCode = TavroEngine::KeyCode::None;
    Modifier modifier = Modifier::None;
    Action action = Action::PressAndClick;

    void Start();
    void Update();
    void OnSubmit();
    bool IsModifierActive();

    bool mIgnoreUp = false;
    bool mIsInput = false;
    bool mPress = false;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIKeyBinding::Action)
TAVRO_DECLARE_SCRIPT_TYPE(UIKeyBinding::Modifier)
