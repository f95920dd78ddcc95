/*
 * Ties boss 009 to the script runtime by instantiating the scorpion frame for it and registering
 * its fields and its unload; no attack logic is written here.
 */
#include "game/boss/types/cBoss009Behaviour.h"

#include "game/boss/cBossScorpionImpl.h"

#include "game/boss/types/cChaseBoss009.h"
#include "game/chase/bullet/cChaseBulletBoss009.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Both templates are instantiated for this class here, with the scorpion Impl header in scope, so
// the member definitions visible at this point are emitted in this unit.
template class cBossFormsOf<cBoss009Behaviour>;
template class cBossScorpionOf<cBoss009Behaviour>;

// Entries are member pointers, so removing or renaming a field stops the build here, whereas a new
// field that is not added still compiles and just stays unregistered.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss009Behaviour, "", "Tovrin1.dll") {
    using C = cBoss009Behaviour;
    // Its stored order: the scorpion frame's names, then the projectiles' rigid-body settings.
    klass.Fields<
        &C::STATE_ATTACK001A, &C::STATE_ATTACK001B, &C::STATE_ATTACK001C, &C::STATE_ATTACK002, &C::STATE_ATTACK005L,
        &C::STATE_ATTACK005R, &C::STATE_ATTACK006, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH,
        &C::STATE_RESTART, &C::SE_MOVE_LOOP, &C::SE_THUNDER_CIRCLE_LOOP, &C::SE_SWORD_HIT, &C::WALL_ATTACK_RADIUS,
        &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_AIMOFF_TIME, &C::ATK_AIMON_TIME, &C::ATK_RS_AIMON_TIME,
        &C::ATK_A_POS_Z, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_WAIT3, &C::ATK_A_WAIT4, &C::ATK_A_INTERVAL,
        &C::ATK_A_LANDING_X, &C::ATK_A_LANDING_Z, &C::ATK_A_LANDING_I, &C::ATK_A_XSCALE, &C::ATK_A_EF_SCALE,
        &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_COOL, &C::ATK_B_POS_Z, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2,
        &C::ATK_B_INTERVAL, &C::ATK_NA_POS_Z, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_EF_WAIT, &C::ATK_NA_EF_END,
        &C::ATK_NA_EF_SCALE, &C::ATK_NA_TUTORIAL, &C::ATK_NB_POS_Z, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2,
        &C::ATK_NB_WAIT3, &C::ATK_NB_EF_WAIT, &C::ATK_NB_EF_INTERVAL, &C::ATK_NB_EF_TOP, &C::ATK_NB_EF_TIME1,
        &C::ATK_NB_EF_TIME2, &C::ATK_NB_TUTORIAL, &C::m_Angle1, &C::m_Angle2, &C::m_DistanceMin, &C::m_BulletNum>();
    // These continue the sequence above. The last five use single Field calls because each carries
    // the private flag.
    klass.Fields<&C::m_Interpolation, &C::m_DetectionMode>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LaserGunObj>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_LastYDeg>(kFieldPrivate);
    // Registered as a method, apart from the fields, so the runtime knows the class's unload too.
    klass.Method<&C::unload>();
}
