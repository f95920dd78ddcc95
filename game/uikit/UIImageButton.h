#pragma once

// A button without colour tweens: it shows `normalSprite`, `hoverSprite`, `pressedSprite` or `disabledSprite` on
// its `target` sprite (the first `UISprite` in the object or below it when empty), each only when the target's atlas
// has it. Its enabled flag is its collider's. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/String.h"

class UISprite;

class UIImageButton : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIImageButton, TavroEngine::ScriptBehaviour)
public:
    Obj<UISprite> target;
    System::String normalSprite;
    System::String hoverSprite;
    System::String pressedSprite;
    System::String disabledSprite;
    bool pixelSnap = true;

    bool isEnabled();
    void set_isEnabled(bool value);

    void OnEnable();
    void OnValidate();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);

private:
    void UpdateImage();
    void SetSprite(const System::String& name);
};
