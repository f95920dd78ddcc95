#pragma once

// The flock component of a swarming enemy: the members that share a flock id steer together (separation,
// alignment, cohesion, the leader's common and rotation forces). This is its stored form only, as the rider
// behaviours that add it and keep it in m_Flock need it; the flock's steering and its group list are the flock's
// own issue. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"

#include <cstdint>

class cMakeMap;

namespace Tovrin1::Chase {
class cChaseEnemy;
}

class mbChaseFlock : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseFlock, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t HISTORY_NUM = 8;

    mbChaseFlock();
    ~mbChaseFlock() override;

    float FLOCK_SEPARATION_VAL = 0.01f;
    float FLOCK_ALIGNMENT_VAL = 3.0f;
    float FLOCK_COHESION_VAL = 0.125f;
    int32_t m_History = 0;
    bool m_full = false;
    int32_t m_FlockId = 0;
    bool m_Sleep = false;
    // The enemy whose 2D collision object this member moves; a run-time object, not stored.
    Ref<Tovrin1::Chase::cChaseEnemy> m_Enemy;
    bool m_IsLeader = false;
    TavroEngine::Vector3 m_FlockCenter;
    TavroEngine::Vector3 m_Velocity;
    TavroEngine::Vector3 m_Force;
    TavroEngine::Vector3 m_RotForce;
    TavroEngine::Vector3 m_Separation;
    TavroEngine::Vector3 m_Alignment;
    TavroEngine::Vector3 m_Cohesion;
    Ref<System::Array<TavroEngine::Vector3>> m_Pos = MakeRef<System::Array<TavroEngine::Vector3>>(HISTORY_NUM);
    Ref<System::Array<float>> m_DeltaTime = MakeRef<System::Array<float>>(HISTORY_NUM);
    Obj<cMakeMap> m_MakeMap;
    bool m_Nearest = false;

    void SetParam(float separation, float alignment, float cohesion) {
        FLOCK_SEPARATION_VAL = separation;
        FLOCK_ALIGNMENT_VAL = alignment;
        FLOCK_COHESION_VAL = cohesion;
    }
};
