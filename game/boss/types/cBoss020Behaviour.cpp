/*
 * Emits the scorpion frame's code for cBoss020Behaviour and registers the class, its fields and
 * its unload with the script runtime. No behaviour is written here: the attacks run from the frame
 * templates, which read the types and constants in the class's header.
 */
#include "game/boss/types/cBoss020Behaviour.h"

#include "game/boss/cBossScorpionImpl.h"

#include "game/boss/types/cChaseBossPlainTypes.h"
#include "game/chase/bullet/cChaseBulletBoss020.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The frames' member bodies come from the Impl header, so these explicit instantiations give other
// units something to link against.
template class cBossFormsOf<cBoss020Behaviour>;
template class cBossScorpionOf<cBoss020Behaviour>;

// Field order runs on through the chained calls, so a private field splits the list where it
// stands: m_Angle1 and m_Angle2 come after ATK_NB_TUTORIAL and before m_DistanceMin.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss020Behaviour, "", "Tovrin1.dll") {
    using C = cBoss020Behaviour;
    // 020's own stored order (not 009's): the distances after each attack's times, the aim lean and the aim fades'
    // times private, the state stored with the tunings, the restart's aim-on last.
    klass
        .Fields<&C::STATE_ATTACK001A, &C::STATE_ATTACK001B, &C::STATE_ATTACK001C, &C::STATE_ATTACK002,
                &C::STATE_ATTACK005L, &C::STATE_ATTACK005R, &C::STATE_ATTACK006, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R,
                &C::STATE_DEATH, &C::STATE_RESTART, &C::SE_MOVE_LOOP, &C::SE_THUNDER_CIRCLE_LOOP, &C::SE_SWORD_HIT,
                &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2,
                &C::ATK_A_WAIT3, &C::ATK_A_WAIT4, &C::ATK_A_INTERVAL, &C::ATK_A_LANDING_X, &C::ATK_A_LANDING_Z,
                &C::ATK_A_LANDING_I, &C::ATK_A_XSCALE, &C::ATK_A_POS_Z, &C::ATK_A_EF_SCALE, &C::ATK_A_TUTORIAL,
                &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_COOL, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_INTERVAL,
                &C::ATK_B_POS_Z, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_EF_WAIT, &C::ATK_NA_EF_END,
                &C::ATK_NA_EF_SCALE, &C::ATK_NA_POS_Z, &C::ATK_NA_TUTORIAL, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2,
                &C::ATK_NB_WAIT3, &C::ATK_NB_EF_WAIT, &C::ATK_NB_EF_INTERVAL, &C::ATK_NB_EF_TOP, &C::ATK_NB_EF_TIME1,
                &C::ATK_NB_EF_TIME2, &C::ATK_NB_POS_Z, &C::ATK_NB_TUTORIAL>()
        .Field<&C::m_Angle1>(kFieldPrivate)
        .Field<&C::m_Angle2>(kFieldPrivate)
        .Fields<&C::m_DistanceMin, &C::m_BulletNum, &C::m_ControlObject, &C::m_LastZ, &C::m_LaserGunObj, &C::m_AimRate,
                &C::m_LastYDeg>()
        .Field<&C::ATK_AIMOFF_TIME>(kFieldPrivate)
        .Field<&C::ATK_AIMON_TIME>(kFieldPrivate)
        .Field<&C::ATK_RS_AIMON_TIME>();
    // The class declares no unload of its own; the name resolves to the one inherited from its
    // frame.
    klass.Method<&C::unload>();
}
