#pragma once

// Animation behaviours of course, enemy and boss prefabs.
// - mbChaseAnimKey: keyboard control of a boss's animator, for viewing a boss outside a stage: it removes itself
//   when a stage runs (cMakeMap's map root exists). Per entry: a key press fires a trigger or flips a bool; a held
//   key raises a float parameter by m_FloatSpeed per second up to 1, a released one lowers it to 0.
// - mbChaseAnimSpeed: pushes changes of m_Speed into the object's animator (the default 1 is never pushed).
// - mbChaseAnimTrigger: stops the listed objects' animations at Awake and starts them once m_ReferObject (the
//   player, set by the gimmick entry) comes within m_TriggerLen.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Animator;
class GameObject;
} // namespace TavroEngine

class cBossBehaviour;

// One key and the animator parameter it drives.
class cChaseAnimKey : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseAnimKey, System::Object)

public:
    TavroEngine::KeyCode m_Key = TavroEngine::KeyCode(0);
    System::String m_Name;
};

class mbChaseAnimKey : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseAnimKey, TavroEngine::ScriptBehaviour)

public:
    using Keys = Ref<System::Array<Ref<cChaseAnimKey>>>;

    Keys m_Trigger;
    Keys m_Bool;
    Keys m_Float;
    float m_FloatSpeed = 1.0f;
    Obj<cBossBehaviour> m_Beh;

    void Start();
    void Update();
};

class mbChaseAnimSpeed : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseAnimSpeed, TavroEngine::ScriptBehaviour)

public:
    float m_Speed = 1.0f;
    float m_LastSpeed = 1.0f;
    Obj<TavroEngine::Animator> m_Anim;

    void Start();
    void Update();
};

class mbChaseAnimTrigger : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseAnimTrigger, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_ReferObject;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_AnimObject;
    float m_TriggerLen = 100.0f;
    bool m_Triggered = false;

    // Plays (true) or stops (false) each listed object's legacy animation and switches its animator.
    void SetAnimator(bool value);

    void Awake() { SetAnimator(false); }
    void Update();
};
