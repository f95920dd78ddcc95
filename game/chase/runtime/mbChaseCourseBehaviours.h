#pragma once

// Small behaviours of course objects, bosses and the player's effects, each driven by engine messages only:
// - mbChaseResize stretches its direct children along one axis so that they reach from its own radius to the far
//   side of a target (beams and links of bosses), once per frame;
// - mbChaseLookAt turns its object towards a target after every update;
// - mbChaseRoot marks an effect root: the collision dispatch stops its search for one at an object that carries it;
// - mbChaseInstanceID carries the tag the orbium skills put on the objects they create;
// - mbChasePyxenSpeed sets the playback speed of every particle system below it once at start.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/ScriptTraits.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}

enum class eChaseResizeAxis : int32_t { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2 };
TAVRO_DECLARE_SCRIPT_TYPE(eChaseResizeAxis)

class mbChaseResize : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseResize, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_Target;
    TavroEngine::Vector3 m_Scale = TavroEngine::Vector3(1, 1, 1);
    eChaseResizeAxis m_Axis1 = eChaseResizeAxis::AXIS_Z;
    eChaseResizeAxis m_Axis2 = eChaseResizeAxis::AXIS_Y;
    float m_MyRadius = 1.0f;
    float m_TargetRadius = 1.0f;
    bool m_Look = false;
    bool m_UpdateDone = false;

    // From the own radius behind to the target's far side: max(r, h + R) - min(-r, h - R), h the target's offset
    // on m_Axis1 in the object's frame; 0 for an axis outside 0 to 2.
    static float StretchLength(float h, float myRadius, float targetRadius, eChaseResizeAxis axis);

    void Start() { m_UpdateDone = false; }
    void Update();
    void LateUpdate() { m_UpdateDone = false; }
};

class mbChaseLookAt : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseLookAt, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_Target;

    void Start() {}
    void LateUpdate();
};

class mbChaseRoot : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseRoot, TavroEngine::ScriptBehaviour)
};

class mbChaseInstanceID : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseInstanceID, TavroEngine::ScriptBehaviour)

public:
    int32_t m_InstanceID = 0;
};

class mbChasePyxenSpeed : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChasePyxenSpeed, TavroEngine::ScriptBehaviour)

public:
    float m_Speed = 1.0f;

    void Awake() {}
    void Start();
};
