#include "game/boss/types/cBoss020Behaviour.h"

#include "game/boss/cBossScorpionImpl.h"

#include "game/boss/types/cChaseBossPlainTypes.h"
#include "game/chase/bullet/cChaseBulletBoss020.h"
#include "platform/runtime/ScriptClassBuilder.h"

template class cBossFormsOf<cBoss020Behaviour>;
template class cBossScorpionOf<cBoss020Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cBoss020Behaviour, "", "Tovrin1.dll") {
    using C = cBoss020Behaviour;
    RegisterScorpionFields<C>(klass);
    klass.Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LaserGunObj>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_LastYDeg>(kFieldPrivate);
    klass.Method<&C::unload>();
}
