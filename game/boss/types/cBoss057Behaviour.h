#pragma once

// Boss 057's behaviour: a rider on a bike with a gun hand, on the rider frame (cBossRiderOf: the start-up with both
// animators and the sound body, the opening that switches the riders off, the closing after a frame, the damage
// intake through both animators, the standard death with the mid-size fade). Attack A aims for two seconds from 70
// ahead and throws an explosive whose landing point starts a shock ring the player jumps; attack B slides to the
// side, closes in and sweeps a flame cone; attack C fires a needle gun along its axis while it follows the player
// sideways; attack D rushes at the player, clipped at the road's edges, and is stunned when it ends at a side;
// attack E turns on the spot and fires fireballs from its muzzle. Each is judged by the player's closest approach.
// LateUpdate turns the tyres by the angle the entity advances. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossRider.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

namespace TavroEngine {
class Animator;
}
namespace Tovrin1::Chase {
class cChaseBullet0571;
}

class cBoss057Behaviour : public cBossRiderOf<cBoss057Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss057Behaviour, cBossBehaviour)

public:
    using eActionGuide = Tovrin1::Chase::eActionGuide;
    static constexpr float LARGE_NUM = 10000000.0f;
    static constexpr bool kSlotted = true;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss015_Type001/";

    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String RIGHT_HAND = u"RightHand";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    // The sound prefab preload loads; a prefab may name another.
    System::String SE_NAME = u"bo_015001";
    System::String SE_ENGINE_LOOP = u"se_chase_haldor_engine_loop";
    System::String SE_G_SHOT = u"se_chase_zelk_g_shot";
    System::String SE_G_HIT = u"se_chase_zelk_g_hit";
    System::String SE_L_SHOT_LOOP = u"se_chase_zelk_l_shot_loop";
    System::String SE_N_SHOT_LOOP = u"se_chase_zelk_n_shot_loop";
    System::String SE_CRASH = u"se_chase_zelk_crash";
    System::String SE_STUN_LOOP = u"se_chase_zelk_stun_loop";
    System::String SE_SPIN1_LOOP = u"se_chase_zelk_spin_loop";
    System::String SE_SPIN_LOOP = u"se_chase_zelk_spin_loop";
    System::String SE_F_SHOT = u"se_chase_zelk_f_shot";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_ATTACK01 = u"Attack001";
    System::String STATE_ATTACK02 = u"Attack002";
    System::String STATE_ATTACK03 = u"Attack003";
    System::String STATE_ATTACK04 = u"Attack004";
    System::String STATE_ATTACK05L = u"Attack005_L";
    System::String STATE_ATTACK05R = u"Attack005_R";
    System::String STATE_DAMAGE_SPIN = u"Damage_Spin";
    System::String STATE_SPIN_OFF = u"Damage_Spin_Off";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_DEATH_R = u"Death_Right";
    System::String STATE_DIRECTION = u"Direction";

    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ACTION_WAIT = 0.5f;
    // Attack A.
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_WAIT2 = 2.0f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_POS_Z_SPD = 0.5f;
    float ATK_A_BULLET_Y1 = 1.2f;
    float ATK_A_BULLET_TOP_Y = 3.0f;
    float ATK_A_BULLET_LIFE1 = 1.5f;
    float ATK_A_BULLET_LIFE2 = 1.6f;
    float ATK_A_BOMB_SPEED = 30.0f;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_A_JUDGE_TIME = 2.0f;
    float ATK_A_RING_SPEED0 = 0.2f;
    float ATK_A_RING_SPEED = 5.0f;
    eActionGuide ATK_A_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_A_COLLISION_SCALE = 1.0f;
    float ATK_A_COLLISION_RADIUS = 0.5f;
    float ATK_A_COOL = 3.0f;
    float ATK_A_BOMB_X = 2.3f;
    float ATK_A_BOMB_Z1 = 20.0f;
    float ATK_A_BOMB_Z2 = 25.0f;
    // Attack B.
    float ATK_B_POS_X = 2.5f;
    float ATK_B_POS_Z_SPD = 0.5f;
    float ATK_B_WAIT1 = 1.0f;
    TavroEngine::Vector3 ATK_B_HEAP_POS = TavroEngine::Vector3(0, 0, 0);
    float ATK_B_Z_SPEED0 = 1.0f;
    float ATK_B_Z_SPEED1 = 7.0f;
    float ATK_B_Z_SPEED2 = 3.0f;
    float ATK_B_WAIT2 = 4.0f;
    float ATK_B_RANGE_LEN0 = 0.2f;
    float ATK_B_RANGE_LEN = 20.0f;
    float ATK_B_RANGE_ANG = 70.0f;
    float ATK_B_ATTACK_TIME = 3.0f;
    float ATK_B_WAIT3 = 2.0f;
    float ATK_B_TUTORIAL = 2.0f;
    float ATK_B_ROAD_W = 15.0f;
    eActionGuide ATK_B_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_B_COOL = 0.2f;
    float ATK_B_Z_LIMIT = 10.0f;
    float ATK_B_FADE = 1.0f;
    float ATK_B_HIT_INTERVAL = 1.0f;
    // Attack C.
    float ATK_C_POS_Z1 = 20.0f;
    float ATK_C_POS_Z1_SPD = 0.5f;
    float ATK_C_WAIT1 = 0.5f;
    float ATK_C_TUTORIAL = 2.5f;
    eActionGuide ATK_C_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_C_X_SPEED0 = 1.0f;
    float ATK_C_X_SPEED1 = 7.0f;
    float ATK_C_X_SPEED2 = 3.0f;
    float ATK_C_WAIT2 = 4.0f;
    float ATK_C_ATTACK_TIME = 3.0f;
    float ATK_C_WAIT3 = 2.0f;
    float ATK_C_FADE = 1.0f;
    float ATK_C_COOL = 0.2f;
    float ATK_C_HIT_RANGE = 1.0f;
    float ATK_C_HIT_INTERVAL = 1.0f;
    float ATK_C_DIR_SCALE = 1.0f;
    float ATK_C_DIR_FADETIME = 0.5f;
    // Attack D.
    float ATK_D_WAIT1 = 2.2f;
    float ATK_D_WAIT2 = 3.5f;
    float ATK_D_MO_TIME = 1.0f;
    float ATK_D_EF1_TIME = 0.8f;
    float ATK_D_EF_TIME = 2.4f;
    float ATK_D_SE_TIME = 2.4f;
    float ATK_D_SPEED = 10.0f;
    float ATK_D_AFTER_WAIT = 1.0f;
    float ATK_D_PIYO_WAIT = 3.0f;
    float ATK_D_PIYO_WAIT0 = 0.2f;
    float ATK_D_MIN_TIME = 0.5f;
    float ATK_D_LENGTH = 40.0f;
    float ATK_D_LIMIT_X = 2.6f;
    float ATK_D_LIMIT_Z2 = 20.0f;
    float ATK_D_RADIUS = 6.0f;
    float ATK_D_COOL = 5.0f;
    float ATK_D_POS_Z1 = 20.0f;
    float ATK_D_TUTORIAL = 2.0f;
    eActionGuide ATK_D_TUTORIAL_MARK = eActionGuide::JUMP;
    // Attack E.
    float ATK_E_WAIT1 = 0.5f;
    float ATK_E_WAIT3 = 0.55f;
    float ATK_E_WAIT4 = 0.55f;
    float ATK_E_GUN_SPEED0 = 1.0f;
    float ATK_E_GUN_INTERVAL = 0.25f;
    float ATK_E_GUN_SPEED = 10.0f;
    float ATK_E_WAIT2 = 2.0f;
    float ATK_E_ROTATE_TIME = 0.5f;
    float ATK_E_COOL = 2.0f;
    float ATK_E_POS_Z1 = 20.0f;
    float ATK_E_POS_Z1_SPD = 0.5f;
    float ATK_E_TUTORIAL = 0.5f;
    eActionGuide ATK_E_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_E_EF_POS_Y = 1.2f;
    // m_DistanceMin and m_BulletNum are the projectile link's.
    Obj<TavroEngine::GameObject> m_FrontTireObj;
    Obj<TavroEngine::GameObject> m_RearTireObj;
    float m_TireAngle = 0.0f;
    Obj<TavroEngine::GameObject> m_MuzzlePosObject;
    bool m_BombFlag = false;
    float m_BombX = 0;
    float m_BombZ = 0;
    Obj<TavroEngine::Animator> m_BikeAnim;
    float m_TanSita = 0;
    Obj<TavroEngine::GameObject> m_RollingAttackObj;
    Obj<TavroEngine::GameObject> m_RollingAttack1Obj;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;
    static inline Obj<TavroEngine::GameObject> m_Bomb_Org;
    static inline Obj<TavroEngine::GameObject> m_MuzzleSmoke_00Org, m_AttackRange_00Org, m_MolotovCocktail_heap_00Org,
        m_MolotovCocktail_00Org, m_NeedleGun_00Org, m_NeedleGunSign_00Org, m_RollingAttack_00Org, m_RollingAttack_01Org,
        m_Rush_ConfuMark_00Org, m_FireBall_ShootOut_00Org;

    cBoss057Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void LateUpdate();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeAtkD() override;
    IEnumerator ActionTypeAtkE() override;
    // The death by the side the player is on (level counts as the left).
    void DeathTrigger();

    IEnumerator ActionTypeAtkA1(float wait);
    // The ring waits for its shell's landing; a shell gone without landing ends it without a ring.
    IEnumerator ActionTypeAtkA2(Ref<Tovrin1::Chase::cChaseBullet0571> shell);
    IEnumerator ActionTypeAtkB1();
    IEnumerator ActionTypeAtkB2();
    IEnumerator ActionTypeAtkB3();
    IEnumerator ActionTypeAtkB4(float waitTime, float moveSpeed);
    IEnumerator ActionTypeAtkB5(float wait);
    IEnumerator ActionTypeAtkC1();
    IEnumerator ActionTypeAtkC2();
    IEnumerator ActionTypeAtkC3(float waitTime, float moveSpeed);
    IEnumerator ActionTypeAtkC4(float wait);
    IEnumerator ActionTypeAtkD1(float waitTime);
    void CheckAtkD(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkE1(float wait);
    IEnumerator ActionTypeAtkE2();
    IEnumerator ActionTypeAtkE3();

    // The stage's ring speed setting for attack A (0 or less: 5), clamped to 0.1 to 20.
    static float RingSpeedSetting(float var1);
    // The flame cone's margin for a player at (px, pz) in the control object's frame: negative inside the cone, not
    // measured (false) beside, behind or beyond the cone's length.
    static bool ConeMargin(float px, float pz, float length, float tanSita, float& margin);
    // Attack D's aim in the scaled plane from the boss (bx, bz) toward the player (px, pz): the target and the rush
    // time, and whether the road's edges cut it (side-clipped or clipped at the near edge).
    struct RushAim {
        float tx, tz, time;
        bool sideClipped, zClipped;
    };
    RushAim AimRush(float bx, float bz, float px, float pz) const;

    // What the fight did, for the trace: dodges by grade, rings placed, stuns.
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;
    int32_t m_Rings = 0;
    int32_t m_Stuns = 0;
    int32_t m_Hits = 0;

private:
    void Grade(float cool);
    // The player-hit marker of attacks B and C (when the interval has run out).
    void MarkPlayer(eStageParamKind kind, eStageParamKind decel, float& interval, float every);
    Obj<TavroEngine::GameObject> ControlEffect(const Obj<TavroEngine::GameObject>& prefab);
    void StopFade(const Obj<TavroEngine::GameObject>& o);
    void RushCollisionOff(bool& on);
    // The muzzle in the control object's frame (false when either is missing).
    bool MuzzleLocal(TavroEngine::Vector3& pos) const;
};
