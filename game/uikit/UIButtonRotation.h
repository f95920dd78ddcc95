#pragma once

// Tweens the local rotation of `tweenTarget` (the own transform when empty) toward a hover value while the object is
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

class UIButtonRotation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIButtonRotation, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Transform> tweenTarget;
    TavroEngine::Vector3 hover = TavroEngine::Vector3(0, 0, 0);
    TavroEngine::Vector3 pressed = TavroEngine::Vector3(0, 0, 0);
    float duration = 0.2f;

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);

    void Start();
    void OnEnable();
    void OnDisable();

    TavroEngine::Quaternion mRot;
    bool mStarted = false;

private:
    void TweenTo(const TavroEngine::Quaternion& value);
    TavroEngine::Quaternion Over() const;
    TavroEngine::Quaternion Pressed() const;
};
