#pragma once

// Visibility behaviours of course, enemy and boss prefabs.
// - mbChaseBlink: setting Trigger (an escort vehicle does when hit) makes the object blink for m_BlinkTime seconds:
//   every renderer below it follows the sign of sin(t x BLINK_SPEED) (about 0.052 s per switch); it always ends
//   visible, and a Trigger written while a blink runs is ignored, so a hit during a blink does not extend it.
// - mbChaseEvent: shows or hides named child objects' renderers on request by name (messages and animation events
//   of the prefab call DispOn and DispOff).
// - mbChaseIgnoreScale: follows another object's world pose without being its child (after every update).
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

class mbChaseBlink : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseBlink, TavroEngine::ScriptBehaviour)

public:
    static constexpr float BLINK_SPEED = 60.475f;

    float m_BlinkTime = 0;
    bool m_Trigger = false;
    bool m_Running = false;

    bool Trigger() const { return m_Trigger; }
    void set_Trigger(bool value) {
        if (!m_Running)
            m_Trigger = value;
    }

    IEnumerator ActionBlink();

    void Update();
};

class mbChaseEvent : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseEvent, TavroEngine::ScriptBehaviour)

public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Objects;

    void DispOn(System::String str) { SetDisp(std::move(str), true); }
    void DispOff(System::String str) { SetDisp(std::move(str), false); }
    void SetDisp(System::String str, bool val);
};

class mbChaseIgnoreScale : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseIgnoreScale, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_ReferObj;

    void LateUpdate();
};
