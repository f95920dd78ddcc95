#include "game/boss/types/cBoss009Behaviour.h"

#include "game/boss/cBossScorpionImpl.h"

#include "game/boss/types/cChaseBoss009.h"
#include "game/chase/bullet/cChaseBulletBoss009.h"
#include "platform/runtime/ScriptClassBuilder.h"

template class cBossFormsOf<cBoss009Behaviour>;
template class cBossScorpionOf<cBoss009Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cBoss009Behaviour, "", "Tovrin1.dll") {
    using C = cBoss009Behaviour;
    RegisterScorpionFields<C>(klass);
    klass.Fields<&C::m_Interpolation, &C::m_DetectionMode>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LaserGunObj>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_LastYDeg>(kFieldPrivate);
    klass.Method<&C::unload>();
}
