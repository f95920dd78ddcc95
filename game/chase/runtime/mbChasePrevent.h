#pragma once

// Keeps a part of the chase camera rig out of the boss's collision volumes. Each LateUpdate it tests a probe point
// in front of the object's rest pose against the sphere and capsule colliders of the boss's hit objects (layer
// LAYER_HIT_ENEMY, found through their cChaseCollision), pushes the object along m_Direction until the probe is
// clear, and after m_Delay seconds without contact eases it back to the rest pose (m_RecoverEase, taking
// push / m_RecoverSpeed seconds); a recovery step that would collide again holds at the last safe length.
// The stage manager finds the instance under its root camera, keeps it and switches it off; bosses that need it
// switch it on. A stage without a boss leaves it idle. The three frames it works in ("DummyCamera0" to 2) are
// made once under the object's parent. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "platform/runtime/Array.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}

class cMakeMap;

class mbChasePrevent : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChasePrevent, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_MakeMapObject;
    Obj<cMakeMap> m_MakeMap;
    TavroEngine::Vector3 m_CollisionCenter = TavroEngine::Vector3(0, 0, 1);
    float m_Radius = 1.0f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Targets;
    TavroEngine::Vector3 m_Direction = TavroEngine::Vector3(0, 0.7071f, 0.7071f);
    TavroEngine::Vector3 m_Center;
    float m_StretchLength = 0;
    float m_Delay = 0.5f;
    float m_DelayCount = 0;
    float m_RecoverSpeed = 1.0f;
    cChaseInterpolate::EaseType m_RecoverEase = cChaseInterpolate::EaseType::EaseInOutQuad;
    int32_t m_HitCount = 0;
    Obj<TavroEngine::GameObject> m_DummyCamera0;
    Obj<TavroEngine::GameObject> m_DummyCamera1;
    Obj<TavroEngine::GameObject> m_DummyCamera2;
    float m_MaxLength = 0;
    float m_MaxTime = 0;
    float m_MaxTimeCount = 0;

    void CheckTargets();
    void UpdateObj(const Obj<TavroEngine::GameObject>& obj);

    void Awake() {}
    void Start();
    void LateUpdate();

private:
    TavroEngine::Vector3 Probe();
    void Place();
    void Arm(float length);
};
