#pragma once

// Four behaviours that shape colliders of course and enemy prefabs at run time; content places them, boss
// behaviours look up the resize and move ones in their children. Main thread only.
// - mbChaseColliderConnect: a box against one face of another object's box (chains settle from the far end in one
//   frame: a connect first runs the one it connects to). With m_OneAction it is computed once, at start.
// - mbChaseColliderResize: every box of the object grown to bound a sphere around its origin and one around the
//   target, once per frame whoever asks first.
// - mbChaseColliderMove: one sphere kept on each target object.
// - mbChaseColliderTorus: a ring of spheres or of unrotated boxes in the local x-z plane, built at start.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

enum class eConnectSide : int32_t {
    CONNECT_MX = 0,
    CONNECT_PX = 1,
    CONNECT_MY = 2,
    CONNECT_PY = 3,
    CONNECT_MZ = 4,
    CONNECT_PZ = 5
};

class mbChaseColliderConnect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseColliderConnect, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_Target;
    float m_Length = 1.0f;
    TavroEngine::Vector3 m_Adder;
    eConnectSide m_Side = eConnectSide::CONNECT_PY;
    bool m_AutoAttach = false;
    bool m_OneAction = false;
    TavroEngine::Vector3 m_Offset;
    bool m_OneActionDone = false;
    bool m_UpdateDone = false;

    void UpdateSub();

private:
    void Start();
    void Update();
    void LateUpdate();
};

class mbChaseColliderResize : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseColliderResize, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_Target;
    float m_MyRadius = 1.0f;
    float m_TargetRadius = 1.0f;
    bool m_Look = false;
    bool m_UpdateDone = false;
    Obj<TavroEngine::Transform> m_EffRoot;

    // Public: a connect that rests on this box runs it first.
    void Update();

private:
    void Start();
    void LateUpdate();
};

class mbChaseColliderMove : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseColliderMove, TavroEngine::ScriptBehaviour)

public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Target;
    float m_Radius = 1.0f;

private:
    void Start();
    void Update();
    void Place(bool addMissing);
};

class mbChaseColliderTorus : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseColliderTorus, TavroEngine::ScriptBehaviour)

public:
    float m_RadiusMin = 1.0f;
    float m_RadiusMax = 5.0f;
    float m_Height = 4.0f;
    int32_t m_Num = 8;
    int32_t m_Slice = 2;
    TavroEngine::Vector3 m_Center;
    bool m_StartEnable = false;
    bool m_Box = false;
    bool m_Partial = false;
    float m_CenterAng = 0;
    float m_RangeAng = 0;

    // Whether a ring angle (degrees) lies in the built part: always without m_Partial, else when it or it + 360
    // lies strictly inside m_CenterAng ± m_RangeAng.
    bool AngleOk(float deg);

private:
    void Start();
};

TAVRO_DECLARE_SCRIPT_TYPE(eConnectSide)
