#include "game/chase/enemy/mbChaseFlock.h"

#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Out of line: the enemy's handle needs its complete class.
mbChaseFlock::mbChaseFlock() = default;
mbChaseFlock::~mbChaseFlock() = default;

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseFlock, "", "Tovrin1.dll") {
    using C = mbChaseFlock;
    klass.Fields<&C::FLOCK_SEPARATION_VAL, &C::FLOCK_ALIGNMENT_VAL, &C::FLOCK_COHESION_VAL, &C::m_History, &C::m_full,
                 &C::m_FlockId, &C::m_Sleep>()
        .Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized)
        .Fields<&C::m_IsLeader, &C::m_FlockCenter, &C::m_Velocity, &C::m_Force, &C::m_RotForce, &C::m_Separation,
                &C::m_Alignment, &C::m_Cohesion, &C::m_Pos, &C::m_DeltaTime, &C::m_MakeMap, &C::m_Nearest>();
    klass.Method<&C::SetParam>();
}
