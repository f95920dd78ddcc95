#pragma once

// The blade riders' shared names (003, 004) and the behaviour class of boss 085 with every instance field of their
// stored form, in declaration order with the construction defaults: the part names and settings their entities read or
// fill at entry, and the attack tunings, sound names and animator names their attacks use. A public field is a
// serialised setting (a prefab's value replaces the default); the fields marked as run-time state are registered
// private and not stored. The dodge distance m_DistanceMin and the projectile count m_BulletNum that some of them list
// are the projectile link's members (cBossBulletLink), stored under those names at the class's own place. Each boss's
// own issue completes its class in place with its actions. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Animator;
class AudioClip;
class GameObject;
} // namespace TavroEngine

// What bosses 003 and 004 (the blade riders) declare alike: the same names with the same defaults. Each class's
// registration gives its own stored order. Base: the frame the class stands on (boss 003 the rider frame,
// types/cBoss003Behaviour.h).
template <class T, class Base = cBossBehaviour> class cBossBladeRiderOf : public Base {
public:
    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String RIGHT_HAND = u"RightHand";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    System::String SE_ENGINE_LOOP = u"se_chase_haldor_engine_loop";
    System::String SE_WEAPON_SPIN_LOOP = u"se_chase_sennaiboss_weapon_spin_loop";
    System::String SE_WEAPON_CATCH = u"se_chase_sennaiboss_weapon_catch";
    System::String SE_BOMB_EXPLO = u"se_chase_sennaiboss_bomb_explo";
    System::String SE_TURN = u"se_chase_sennaiboss_turn";
    System::String SE_MAGIC_CAST = u"se_magic_cast";
    System::String SE_DIVISION = u"se_chase_sennaiboss_division";
    System::String SE_SPIN = u"se_chase_sennaiboss_spin";
    System::String SE_STUN_LOOP = u"se_chase_sennaiboss_stun_loop";
    System::String SE_WEAPON_STANDBY = u"se_chase_sennaiboss_weapon_standby";
    System::String SE_FIRE_SPIN = u"se_chase_sennaiboss_fire_spin";
    System::String SE_CRASH = u"se_chase_sennaiboss_crash";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_ATTACK07 = u"Attack007";
    System::String STATE_ATTACK07_OFF = u"Attack007_Off";
    System::String STATE_ATTACK05 = u"Attack005";
    System::String STATE_ATTACK01 = u"Attack001";
    System::String STATE_DAMAGE_SPIN = u"Damage_Spin";
    System::String STATE_SPIN_OFF = u"Damage_Spin_Off";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_DEATH_R = u"Death_Right";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_A_POS_SPD = 0.5f;
    float ATK_A_WAIT1 = 0.5f;
    float ATK_A_WAIT2 = 0.5f;
    float ATK_A_WAIT3 = 0.5f;
    float ATK_A_SE_CATCH = 0.01f;
    float ATK_A_GUN01_TIME = 0.1f;
    float ATK_A_EF_TIME = 0.5f;
    float ATK_A_EF_POS_Y = 1.5f;
    float ATK_A_EF_SPEED = 3.0f;
    float ATK_A_EF_RATE = 0.7f;
    float ATK_A_EF_ASPECT = 0.2f;
    float ATK_A_COOL_TIME_RATE = 0.75f;
    float ATK_A_COOL_TIME = 0.5f; // run-time state
    float ATK_A_COOL = 0.2f;
    cChaseInterpolate::EaseType ATK_A_EASE = cChaseInterpolate::EaseType::EaseInOutQuad;
    int32_t ATK_A_EF_DIV = 40;
    float ATK_A_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_A_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::SLIDE;
    float ATK_B_POS_Z = 55.0f;
    float ATK_NA_WAIT1 = 0.5f;
    float ATK_NA_WAIT2 = 0.5f;
    float ATK_NA_WAIT3 = 0.5f;
    float ATK_NA_WAIT5 = 0.5f;
    float ATK_NA_TUTORIAL = 2.5f;
    Tovrin1::Chase::eActionGuide ATK_NA_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_NA_BUNSIN = 1.0f;
    float ATK_NA_PIYO_TIME0 = 1.0f;
    float ATK_NA_PIYO_SPEED = 1.0f;
    float ATK_NA_PIYO_TIME = 4.0f;
    float ATK_NA_SPIN_TIME = 1.0f;
    float ATK_NA_FADE = 1.0f;
    float ATK_NA_COOL = 2.0f;
    bool m_AcceptPiyo = false;
    Obj<TavroEngine::GameObject> m_RushObj; // run-time state
    float ATK_NB_WAIT1 = 0.5f;
    float ATK_NB_WAIT2 = 0.5f;
    float ATK_NB_MO_TIME = 0.5f;
    float ATK_NB_EF1_TIME = 0.1f;
    float ATK_NB_EF_TIME = 0.5f;
    float ATK_NB_SE_TIME = 0.5f;
    float ATK_NB_SPEED = 10.0f;
    float ATK_NB_AFTER_WAIT = 1.0f;
    float ATK_NB_PIYO_WAIT = 3.0f;
    float ATK_NB_MIN_TIME = 0.5f;
    float ATK_NB_LENGTH = 12.0f;
    float ATK_NB_LIMIT_X = 2.3f;
    float ATK_NB_LIMIT_Z2 = 20.0f;
    float ATK_NB_RADIUS = 3.0f;
    float ATK_NB_COOL = 2.0f;
    float ATK_NB_POS_Z1 = 20.0f;
    float ATK_NB_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_NB_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::JUMP;
    int32_t m_BodyX = 0;

    // Near attack B's charge end in the scaled plane from the boss B toward the player P: ATK_NB_LENGTH long,
    // stopped at the front wall (ATK_NB_LIMIT_Z2 x 0.3, `clipped`) or else at a side wall (ATK_NB_LIMIT_X lanes,
    // `crash`); the time ATK_NB_WAIT2 scaled by the part of the length run, at least ATK_NB_MIN_TIME.
    struct Roll {
        TavroEngine::Vector3 end;
        float time;
        bool crash, clipped;
    };
    Roll AimRoll(TavroEngine::Vector3 b, TavroEngine::Vector3 p, float sx) const;

protected:
    // The charge of near attack B after its wind-up, the same in both riders (cBossBladeRiderImpl.h): planned with
    // AimRoll, eased in (into a side wall) or in and out, measuring the player's closest approach; a jump near the
    // spin clears it; the dodge is judged, and a side-wall crash that did not hurt the player stuns the boss for
    // `piyoWait` beside the final hold. T gives ChargeSpin() (its body-spin effect), ChargeFaded() and ChargeDone()
    // (its spin effects fade and go), Judge, CheckAtkNB and ActionTypeNAtkB1.
    IEnumerator Charge(float piyoWait);
};

// Boss 085, an ice caster; the entity stores the prefab parts "handPos" and "RightHand" in m_HandPosObj and
// m_RightHandObj. Its dodge distance starts at 10000 (the projectile link's own start is 1e7).
class cBoss085Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss085Behaviour, cBossBehaviour)
public:
    static constexpr float LARGE_NUM = 10000.0f;
    cBoss085Behaviour() { m_DistanceMin = LARGE_NUM; }

    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_DEATH = u"Death";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String STATE_ATTACK002 = u"Attack002";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK004_DIR = u"Attack004_dir";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK006 = u"Attack006";
    System::String SE_DATA = u"bo_022001";
    System::String SE_MOVE_LOOP = u"se_chase_frostel_move_loop";
    System::String SE_ICE_PILLAR = u"se_chase_frostel_pillar";
    System::String SE_ICE_PILLAR_SMASH = u"se_chase_frostel_pillar_smash";
    System::String SE_SPAIR_MAKE = u"se_chase_frostel_spair_make";
    System::String SE_SPAIR_SPIN_LOOP = u"se_chase_frostel_spair_spin_loop";
    System::String SE_SPAIR_SHOT = u"se_chase_frostel_spair_shot";
    System::String SE_SPAIR_FALL = u"se_chase_frostel_spair_fall";
    System::String SE_SPAIR_HIT = u"se_chase_frostel_spair_hit";
    System::String SE_ROCK_MAKE = u"se_chase_frostel_rock_make";
    System::String SE_ROCK_FALL = u"se_chase_frostel_rock_fall";
    System::String SE_ROCK_HIT = u"se_chase_frostel_rock_hit";
    System::String SE_ROCK_BREATH_LOOP = u"se_chase_frostel_breath_loop";
    System::String SE_ROCK_SWORD_MAKE = u"se_chase_frostel_sword_make";
    System::String SE_ROCK_SWORD_HIT = u"se_chase_frostel_sword_hit";
    System::String SE_ROCK_STORM_LOOP = u"se_chase_frostel_storm_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_LIMIT_X = 2.7f;
    float ATK_A_LIMIT_Z = 5.0f;
    float ATK_A_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_A_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_A_WAIT0 = 1.0f;
    float ATK_A_WAIT1 = 1.0f;
    float ATK_A_EF_POS_Y = 0.0f;
    int32_t ATK_A_EF_NUM = 5;
    float ATK_A_EF_START = 1.0f;
    float ATK_A_EF_LENGTH = 15.0f;
    float ATK_A_EF_ANGLE = 45.0f;
    float ATK_A_EF_INT_TIME = 0.3f;
    float ATK_A_EF_INT_LEN = 2.0f;
    float ATK_A_WAIT2 = 3.0f;
    float ATK_A_SLIP_RATE = 70.0f;
    float ATK_A_SLIP_TIME = 10.0f;
    float ATK_A_SLIP_INTERVAL = 1.5f;
    float ATK_A_SLIP_DAMAGE = 100.0f;
    float ATK_A_COOL = 2.5f;
    float ATK_A_AIMOFF_TIME = 1.0f;
    float ATK_A_AIMON_TIME = 1.0f;
    float ATK_A_START_WAIT1 = 3.0f;
    float ATK_A_START_WAIT2 = 2.0f;
    float ATK_B_WAIT0 = 1.0f;
    float ATK_B_POS_Z1 = 70.0f;
    float ATK_B_POS_Z2 = 30.0f;
    float ATK_B_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_B_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_B_LOCKON_TIME = 0.5f;
    float ATK_B_EF_AREA = 1.5f;
    float ATK_B_EF_OFFSET = 2.0f;
    float ATK_B_EF_ROT_SPEED = 100.0f;
    float ATK_B_EF_POS_Y = 0.0f;
    float ATK_B_EF_TOP_Y = 20.0f;
    float ATK_B_EF_BOTTOM_Y = -1.0f;
    int32_t ATK_B_EF_NUM = 1;
    float ATK_B_EF_FIRE_INT = 0.2f;
    float ATK_B_EF_TIME0 = 0.5f;
    float ATK_B_EF_TIME1 = 3.0f;
    float ATK_B_EF_TIME2 = 2.0f;
    float ATK_B_EF_TIME3 = 1.0f;
    float ATK_B_EF_TIME4 = 1.0f;
    float ATK_B_EF_INTERVAL = 0.7f;
    float ATK_B_EF_SPEED0 = 1.0f;
    float ATK_B_EF_SPEED = 15.0f;
    float ATK_B_WAIT2 = 3.0f;
    float ATK_B_SLIP_RATE = 70.0f;
    float ATK_B_SLIP_TIME = 10.0f;
    float ATK_B_SLIP_INTERVAL = 1.5f;
    float ATK_B_SLIP_DAMAGE = 100.0f;
    float ATK_B_EF_SPEED2 = 10.0f;
    float ATK_B_COOL = 2.5f;
    float ATK_B_START_WAIT1 = 3.0f;
    float ATK_B_START_WAIT2 = 2.0f;
    float ATK_C_WAIT1 = 0.95f;
    float ATK_C_POS_Z1 = 70.0f;
    float ATK_C_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_C_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_C_EF_TIME2 = -0.7f;
    float ATK_C_EF_INTERVAL = 0.7f;
    int32_t ATK_C_EF_NUM = 4;
    float ATK_C_EF_TIME1 = 2.5f;
    float ATK_C_EF_SPEED0 = 1.0f;
    float ATK_C_EF_SPEED = 5.0f;
    float ATK_C_WAIT2 = 3.0f;
    float ATK_C_SLIP_RATE = 70.0f;
    float ATK_C_SLIP_TIME = 10.0f;
    float ATK_C_SLIP_INTERVAL = 1.5f;
    float ATK_C_SLIP_DAMAGE = 100.0f;
    float ATK_C_COOL = 2.5f;
    float ATK_C_EF_X2 = 2.0f;
    float ATK_C_EF_Z1 = 12.0f;
    float ATK_C_EF_Z2 = 23.0f;
    float ATK_C_SHADOW_A = 0.1f;
    float ATK_C_SHADOW_B = 8.0f;
    float ATK_C_GAP_X = 0.769f;
    float ATK_C_GAP_Z = 6.666f;
    float ATK_C_EF_WAIT1 = 0.95f;
    float ATK_C_COLLISION_SCALE = 4.5f;
    float ATK_C_COLLISION_RADIUS = 0.5f;
    float ATK_C_JUDGE_TIME = 2.0f;
    float ATK_C_DOSIN_WAIT = 1.0f;
    float ATK_C_START_WAIT1 = 3.0f;
    float ATK_C_START_WAIT2 = 2.0f;
    float ATK_D_POS_Z0_SPEED = 0.5f;
    float ATK_D_POS_Z0 = 26.0f;
    float ATK_D_POS_Z = 33.0f;
    float ATK_D_KEY_WAIT = 0.4f;
    float ATK_D_WAIT1 = 0.25f;
    float ATK_D_WAIT2 = 5.0f;
    float ATK_D_STORM_TIME1 = 1.9f;
    float ATK_D_STORM_TIME2 = 1.9f;
    float ATK_D_STORM_TIME3 = 1.5f;
    float ATK_D_AIMOFF_TIME = 1.0f;
    float ATK_D_AIMON_TIME = 1.0f;
    float ATK_D_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_D_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::SLIDE;
    float ATK_D_SLIP_RATE = 70.0f;
    float ATK_D_SLIP_TIME = 10.0f;
    float ATK_D_SLIP_INTERVAL = 1.5f;
    float ATK_D_SLIP_DAMAGE = 100.0f;
    float ATK_D_COOL = 2.5f;
    float ATK_D_START_WAIT1 = 3.0f;
    float ATK_D_START_WAIT2 = 2.0f;
    float ATK_E_WAIT0 = 1.0f;
    float ATK_E_WAIT1MIN = 1.0f;
    float ATK_E_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_E_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_E_SPEED0 = 1.0f;
    float ATK_E_SPEED = 5.0f;
    float ATK_E_TIME1 = 5.0f;
    float ATK_E_WAIT2 = 3.0f;
    float ATK_E_SLIP_RATE = 70.0f;
    float ATK_E_SLIP_TIME = 10.0f;
    float ATK_E_SLIP_INTERVAL = 1.5f;
    float ATK_E_SLIP_DAMAGE = 100.0f;
    float ATK_E_COOL = 2.5f;
    float ATK_E_AREA = 2.5f;
    float ATK_E_BREAK_TIME1 = 1.0f;
    float ATK_E_BREAK_TIME2 = 1.5f;
    float ATK_E_START_WAIT1 = 3.0f;
    float ATK_E_START_WAIT2 = 2.0f;
    TavroEngine::Vector3 ATK_E_BURST_POS = TavroEngine::Vector3(0.0f, 0.0f, 1.86f);
    TavroEngine::Vector3 ATK_E_SWORD_ROT = TavroEngine::Vector3(90.0f, 0.0f, 0.0f);
    float ATK_F_WAIT0 = 1.0f;
    float ATK_F_EF_TIME = 1.0f;
    float ATK_F_POS_Z1_SPEED = 0.5f;
    float ATK_F_POS_Z1 = 70.0f;
    float ATK_F_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_F_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_F_EF_SIZE0 = 2.0f;
    float ATK_F_EF_SIZE = 1.0f;
    float ATK_F_EF_LIFE = 2.0f;
    float ATK_F_SPEED0 = 1.0f;
    float ATK_F_SPEED = 3.0f;
    float ATK_F_WAIT2 = 3.0f;
    float ATK_F_SLIP_RATE = 70.0f;
    float ATK_F_SLIP_TIME = 10.0f;
    float ATK_F_SLIP_INTERVAL = 1.5f;
    float ATK_F_SLIP_DAMAGE = 100.0f;
    float ATK_F_COOL = 0.5f;
    float ATK_F_EF_FADE = 1.0f;
    float ATK_F_START_WAIT1 = 3.0f;
    float ATK_F_START_WAIT2 = 2.0f;
    float ATK_F_AREA = 1.5f;
    float ATK_RS_WARP_TIME = 0.5f;
    float ATK_RS_WARP_LIFE = 3.0f;
    float ATK_RS_AIMON_TIME = 0.2f;
    float DISTANCE_OFFSET = 5.0f;
    int32_t m_BulletCount = 0;
    float m_PlayerX = 0.0f;
    float m_PlayerZ = 0.0f;
    Obj<TavroEngine::GameObject> m_HandPosObj;
    Obj<TavroEngine::GameObject> m_RightHandObj;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0.0f;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;
    bool m_ActionC1done = false;
    Obj<TavroEngine::GameObject> m_StormObj;
    Obj<TavroEngine::GameObject> m_IceSwordObj;
};
