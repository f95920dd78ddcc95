#pragma once

// Effects that move or turn themselves: random drift or sway, spinning at set or random rates after a random first
// turn, a fixed step per frame, looking at a transform, a lightning bolt's random tilt; and Eff_Billboard, which faces
// the main camera freely or about one fixed axis of its parent (the basis turned into a rotation by Mat2Quat).
// Main thread only.

#include "engine/script/api/Quaternion.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"

#include <cstdint>

namespace TavroEngine {
class Transform;
}

class Eff_RandomMove : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_RandomMove, TavroEngine::ScriptBehaviour)
public:
    float X_moveMAX = 1.0f, X_moveMINI = 0.5f;
    float Y_moveMAX = 1.0f, Y_moveMINI = 0.5f;
    float Z_moveMAX = 1.0f, Z_moveMINI = 0.5f;
    bool WaveMove = false;
    float X_WaveTime = 1.0f, Y_WaveTime = 1.0f, Z_WaveTime = 1.0f;

private:
    void Start();
    void Update();
    float x_move = 0, y_move = 0, z_move = 0;
    float x_WaveTime = 0, y_WaveTime = 0, z_WaveTime = 0;
    float DelTime = 0;
};

class Eff_RotationObject : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_RotationObject, TavroEngine::ScriptBehaviour)
public:
    float X_rotation = 0, Y_rotation = 0, Z_rotation = 0;

private:
    void Start() { rotate = TavroEngine::Vector3(X_rotation, Y_rotation, Z_rotation); }
    void Update();
    TavroEngine::Vector3 rotate;
};

class Eff_RollingEffect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_RollingEffect, TavroEngine::ScriptBehaviour)
public:
    float NumberOfTimes = 0, Interval = 0;
    // Degrees per frame for a turn of `round` frames; a round of 0 or less gives no usable step and turns nothing.
    static float StepFor(float round) { return round > 0 ? 360.0f / round : 0.0f; }
    float Step() const { return RollingSpeed; }

private:
    void Start();
    void Update();
    float Round = 0, RollingSpeed = 0;
};

// The three random spinners differ only in which axes their first turn draws.
class RandomRotationObjectBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(RandomRotationObjectBase, TavroEngine::ScriptBehaviour)
public:
    float rotationMAX = 360.0f, rotationMINI = 0;
    float rotationM_MAX = 360.0f, rotationM_MINI = 1.0f;
    float SpinRate() const { return rotationM_RealValue; }

protected:
    void Spin(bool x, bool y, bool z);
    void Turn();
    float rotationM_RealValue = 0;
};

class RandomRotationObject_X_Y_Z : public RandomRotationObjectBase {
    TAVRO_SCRIPT_CLASS(RandomRotationObject_X_Y_Z, RandomRotationObjectBase)
    void Start() { Spin(true, true, true); }
    void Update() { Turn(); }
};
class RandomRotationObject_X_Z : public RandomRotationObjectBase {
    TAVRO_SCRIPT_CLASS(RandomRotationObject_X_Z, RandomRotationObjectBase)
    void Start() { Spin(true, false, true); }
    void Update() { Turn(); }
};
class RandomRotationObject_Z : public RandomRotationObjectBase {
    TAVRO_SCRIPT_CLASS(RandomRotationObject_Z, RandomRotationObjectBase)
    void Start() { Spin(false, false, true); }
    void Update() { Turn(); }
};

class Eff_LookAt : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_LookAt, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Transform> target;

private:
    void LateUpdate();
};

class Eff_Thunder01_RandomPos : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Thunder01_RandomPos, TavroEngine::ScriptBehaviour)
public:
    float m_angle = 20.0f;

private:
    void Update();
};

class Eff_Billboard : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Billboard, TavroEngine::ScriptBehaviour)
public:
    enum class eAxisId : int32_t { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2, AXIS_NONE = 3 };
    eAxisId m_LockAxis = eAxisId::AXIS_Z;

    // The rotation taking the local axes to the columns m1, m2, m3.
    static TavroEngine::Quaternion Mat2Quat(const TavroEngine::Vector3& m1, const TavroEngine::Vector3& m2,
                                            const TavroEngine::Vector3& m3);

private:
    void Update();
};

TAVRO_DECLARE_SCRIPT_TYPE(Eff_Billboard::eAxisId)
