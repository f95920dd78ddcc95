#pragma once

// Tweens the local position of `tweenTarget` (the own transform when empty) toward a hover value while the object is
// hovered (or selected under the controller scheme) and a pressed value while pressed, and back to the value captured
// at start; every tween lasts `duration` seconds and eases in and out. Disabling puts the transform back at rest at
// once. Looks only at its own enabled flag. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"

namespace TavroEngine {
class Transform;
}

class UIButtonOffset : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIButtonOffset, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Transform> tweenTarget;
    TavroEngine::Vector3 hover = TavroEngine::Vector3(0, 0, 0);
    TavroEngine::Vector3 pressed = TavroEngine::Vector3(2, -2, 0);
    float duration = 0.2f;

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);

    void Start();
    void OnEnable();
    void OnDisable();

    TavroEngine::Vector3 mPos;
    bool mStarted = false;

private:
    void TweenTo(const TavroEngine::Vector3& value);
    TavroEngine::Vector3 Over() const;
    TavroEngine::Vector3 Pressed() const;
};
