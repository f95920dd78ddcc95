#include "game/boss/cBossSettings.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(cBoss005Behaviour, "", "Tovrin1.dll") {
    using C = cBoss005Behaviour;
    klass
        .Fields<&C::STATE_ATTACK001, &C::STATE_ATTACK001DIR, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH,
                &C::STATE_RESTART, &C::STATE_ATTACK003, &C::SE_ENGINE_LOOP, &C::SE_FIRE_LOOP, &C::SE_MISSILE_HIT,
                &C::SE_SUPPORT_TAKEOFF, &C::SE_SUPPORT_FLY_LOOP, &C::SE_SUPPORT_LASER_LOOP, &C::SE_SWORD_HIT,
                &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_KEY_WAIT, &C::ATK_A_WAIT1,
                &C::ATK_A_WAIT2, &C::ATK_A_WAIT3, &C::ATK_A_BULLET_LIFE1, &C::ATK_A_BULLET_LIFE2,
                &C::ATK_A_BULLET_TOP_Y, &C::ATK_A_SIGNAL_TIME, &C::ATK_A_POS_Z, &C::ATK_A_TUTORIAL, &C::ATK_B_KEY_WAIT,
                &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_WAIT3, &C::ATK_B_MUZZLE_SCALE, &C::ATK_B_POS_Z,
                &C::ATK_B_SUPPORT_LIFE, &C::ATK_B_TUTORIAL, &C::ATK_NA_KEY_WAIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2,
                &C::ATK_NA_WAIT3, &C::ATK_NA_POS_Z, &C::ATK_NA_POS_Z2, &C::ATK_NA_BULLET_LIFE1, &C::ATK_NA_BULLET_LIFE2,
                &C::ATK_NA_BULLET_TOP_Y, &C::ATK_NA_TUTORIAL, &C::ATK_NB_KEY_WAIT, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2,
                &C::ATK_NB_WAIT3, &C::ATK_NB_MUZZLE_SCALE, &C::ATK_NB_POS_Z, &C::ATK_NB_SUPPORT_POS_Z,
                &C::ATK_NB_SUPPORT_WAIT1, &C::ATK_NB_SUPPORT_WAIT2, &C::ATK_NB_TUTORIAL, &C::DISTANCE_OFFSET>()
        .Field<&C::m_Angle1>(kFieldPrivate)
        .Field<&C::m_Angle2>(kFieldPrivate)
        .Field<&C::m_TireSmokeObj>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss006Behaviour, "", "Tovrin1.dll") {
    using C = cBoss006Behaviour;
    klass
        .Fields<&C::m_AudioClip, &C::STATE_ATTACK001, &C::STATE_ATTACK001DIR, &C::STATE_ATTACK002, &C::STATE_DAMAGE_L,
                &C::STATE_DAMAGE_R, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_ATTACK003, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_SIGNAL_TIME,
                &C::ATK_A_POS_Z, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_WAIT3, &C::ATK_B_MUZZLE_SCALE,
                &C::ATK_B_POS_Z, &C::ATK_B_SUPPORT_LIFE, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_WAIT3,
                &C::ATK_NA_POS_Z, &C::ATK_NA_POS_Z2, &C::ATK_NA_BULLET_LIFE1, &C::ATK_NA_BULLET_LIFE2,
                &C::ATK_NA_BULLET_TOP_Y>()
        .Field<&C::m_Angle1>(kFieldPrivate)
        .Field<&C::m_Angle2>(kFieldPrivate)
        .Field<&C::m_TireSmokeObj>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_oldName>(kFieldPrivate)
        .Field<&C::m_oldLayer>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss085Behaviour, "", "Tovrin1.dll") {
    using C = cBoss085Behaviour;
    klass.Fields<
        &C::STATE_ATTACK001, &C::STATE_DAMAGE, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_ATTACK002,
        &C::STATE_ATTACK003, &C::STATE_ATTACK004, &C::STATE_ATTACK004_DIR, &C::STATE_ATTACK005, &C::STATE_ATTACK006,
        &C::SE_DATA, &C::SE_MOVE_LOOP, &C::SE_ICE_PILLAR, &C::SE_ICE_PILLAR_SMASH, &C::SE_SPAIR_MAKE,
        &C::SE_SPAIR_SPIN_LOOP, &C::SE_SPAIR_SHOT, &C::SE_SPAIR_FALL, &C::SE_SPAIR_HIT, &C::SE_ROCK_MAKE,
        &C::SE_ROCK_FALL, &C::SE_ROCK_HIT, &C::SE_ROCK_BREATH_LOOP, &C::SE_ROCK_SWORD_MAKE, &C::SE_ROCK_SWORD_HIT,
        &C::SE_ROCK_STORM_LOOP, &C::SE_SWORD_HIT, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT,
        &C::ATK_A_LIMIT_X, &C::ATK_A_LIMIT_Z, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_WAIT0,
        &C::ATK_A_WAIT1, &C::ATK_A_EF_POS_Y, &C::ATK_A_EF_NUM, &C::ATK_A_EF_START, &C::ATK_A_EF_LENGTH,
        &C::ATK_A_EF_ANGLE, &C::ATK_A_EF_INT_TIME, &C::ATK_A_EF_INT_LEN, &C::ATK_A_WAIT2, &C::ATK_A_SLIP_RATE,
        &C::ATK_A_SLIP_TIME, &C::ATK_A_SLIP_INTERVAL, &C::ATK_A_SLIP_DAMAGE, &C::ATK_A_COOL, &C::ATK_A_AIMOFF_TIME,
        &C::ATK_A_AIMON_TIME, &C::ATK_A_START_WAIT1, &C::ATK_A_START_WAIT2, &C::ATK_B_WAIT0, &C::ATK_B_POS_Z1,
        &C::ATK_B_POS_Z2, &C::ATK_B_TUTORIAL, &C::ATK_B_TUTORIAL_MARK, &C::ATK_B_LOCKON_TIME, &C::ATK_B_EF_AREA,
        &C::ATK_B_EF_OFFSET, &C::ATK_B_EF_ROT_SPEED, &C::ATK_B_EF_POS_Y, &C::ATK_B_EF_TOP_Y, &C::ATK_B_EF_BOTTOM_Y,
        &C::ATK_B_EF_NUM, &C::ATK_B_EF_FIRE_INT, &C::ATK_B_EF_TIME0, &C::ATK_B_EF_TIME1, &C::ATK_B_EF_TIME2,
        &C::ATK_B_EF_TIME3, &C::ATK_B_EF_TIME4, &C::ATK_B_EF_INTERVAL, &C::ATK_B_EF_SPEED0, &C::ATK_B_EF_SPEED,
        &C::ATK_B_WAIT2, &C::ATK_B_SLIP_RATE, &C::ATK_B_SLIP_TIME, &C::ATK_B_SLIP_INTERVAL, &C::ATK_B_SLIP_DAMAGE,
        &C::ATK_B_EF_SPEED2, &C::ATK_B_COOL, &C::ATK_B_START_WAIT1, &C::ATK_B_START_WAIT2, &C::ATK_C_WAIT1,
        &C::ATK_C_POS_Z1, &C::ATK_C_TUTORIAL, &C::ATK_C_TUTORIAL_MARK, &C::ATK_C_EF_TIME2, &C::ATK_C_EF_INTERVAL,
        &C::ATK_C_EF_NUM, &C::ATK_C_EF_TIME1, &C::ATK_C_EF_SPEED0, &C::ATK_C_EF_SPEED, &C::ATK_C_WAIT2,
        &C::ATK_C_SLIP_RATE, &C::ATK_C_SLIP_TIME, &C::ATK_C_SLIP_INTERVAL, &C::ATK_C_SLIP_DAMAGE, &C::ATK_C_COOL,
        &C::ATK_C_EF_X2, &C::ATK_C_EF_Z1, &C::ATK_C_EF_Z2, &C::ATK_C_SHADOW_A, &C::ATK_C_SHADOW_B, &C::ATK_C_GAP_X,
        &C::ATK_C_GAP_Z, &C::ATK_C_EF_WAIT1, &C::ATK_C_COLLISION_SCALE, &C::ATK_C_COLLISION_RADIUS,
        &C::ATK_C_JUDGE_TIME, &C::ATK_C_DOSIN_WAIT, &C::ATK_C_START_WAIT1, &C::ATK_C_START_WAIT2,
        &C::ATK_D_POS_Z0_SPEED, &C::ATK_D_POS_Z0, &C::ATK_D_POS_Z, &C::ATK_D_KEY_WAIT, &C::ATK_D_WAIT1, &C::ATK_D_WAIT2,
        &C::ATK_D_STORM_TIME1, &C::ATK_D_STORM_TIME2, &C::ATK_D_STORM_TIME3, &C::ATK_D_AIMOFF_TIME,
        &C::ATK_D_AIMON_TIME, &C::ATK_D_TUTORIAL, &C::ATK_D_TUTORIAL_MARK, &C::ATK_D_SLIP_RATE, &C::ATK_D_SLIP_TIME,
        &C::ATK_D_SLIP_INTERVAL, &C::ATK_D_SLIP_DAMAGE, &C::ATK_D_COOL, &C::ATK_D_START_WAIT1, &C::ATK_D_START_WAIT2,
        &C::ATK_E_WAIT0, &C::ATK_E_WAIT1MIN, &C::ATK_E_TUTORIAL, &C::ATK_E_TUTORIAL_MARK, &C::ATK_E_SPEED0,
        &C::ATK_E_SPEED, &C::ATK_E_TIME1, &C::ATK_E_WAIT2, &C::ATK_E_SLIP_RATE, &C::ATK_E_SLIP_TIME,
        &C::ATK_E_SLIP_INTERVAL, &C::ATK_E_SLIP_DAMAGE, &C::ATK_E_COOL, &C::ATK_E_AREA, &C::ATK_E_BREAK_TIME1,
        &C::ATK_E_BREAK_TIME2, &C::ATK_E_START_WAIT1, &C::ATK_E_START_WAIT2, &C::ATK_E_BURST_POS, &C::ATK_E_SWORD_ROT,
        &C::ATK_F_WAIT0, &C::ATK_F_EF_TIME, &C::ATK_F_POS_Z1_SPEED, &C::ATK_F_POS_Z1, &C::ATK_F_TUTORIAL,
        &C::ATK_F_TUTORIAL_MARK, &C::ATK_F_EF_SIZE0, &C::ATK_F_EF_SIZE, &C::ATK_F_EF_LIFE, &C::ATK_F_SPEED0,
        &C::ATK_F_SPEED, &C::ATK_F_WAIT2, &C::ATK_F_SLIP_RATE, &C::ATK_F_SLIP_TIME, &C::ATK_F_SLIP_INTERVAL,
        &C::ATK_F_SLIP_DAMAGE, &C::ATK_F_COOL, &C::ATK_F_EF_FADE, &C::ATK_F_START_WAIT1, &C::ATK_F_START_WAIT2,
        &C::ATK_F_AREA, &C::ATK_RS_WARP_TIME, &C::ATK_RS_WARP_LIFE, &C::ATK_RS_AIMON_TIME, &C::DISTANCE_OFFSET,
        &C::m_DistanceMin, &C::m_BulletNum, &C::m_BulletCount, &C::m_PlayerX, &C::m_PlayerZ, &C::m_HandPosObj,
        &C::m_RightHandObj, &C::m_ControlObject, &C::m_LastZ, &C::m_LastYdeg, &C::m_AimRate, &C::m_ActionC1done,
        &C::m_StormObj, &C::m_IceSwordObj>();
}
