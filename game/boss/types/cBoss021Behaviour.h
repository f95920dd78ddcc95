#pragma once

// Boss 021's behaviour: a rider on a bike who calls in a helicopter, on the rider frame (cBossRiderOf: the start-up
// with both animators and the sound body, the opening that switches the riders off, the holds on the attack's
// clock, the closing, the damage intake through both animators with its death trigger, the standard death with the
// mid-size fade). Far attack A holds 55 ahead while the helicopter's first action parks three rockets at its muzzles
// and fires them; far attack B casts a circle and fires five homing ray balls (the first that reaches the player
// traps it in a pyramid) and grades the dodge; far attack C is the spin dash; near attack A throws six mines that
// land in a row across the road together; near attacks B and C keep their distance while the helicopter rushes, or
// marks two rows of danger spots and machine-guns them. The helicopter actions outlive their attacks and end every
// object they made. Its restart speaks a line by the boss's health; LateUpdate turns the tyres. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossRider.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

#include <vector>

namespace TavroEngine {
class Animator;
}

class cBoss021Behaviour : public cBossRiderOf<cBoss021Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss021Behaviour, cBossBehaviour)

public:
    // The fatal hit clears the lock-on of the active collisions only.
    static constexpr bool kDeathActiveCollisionsOnly = true;
    // A held step puts the 2D collision on the boss before its guide clock runs.
    static constexpr bool kGuideCheckAfterReset = true;
    using eActionGuide = Tovrin1::Chase::eActionGuide;
    static constexpr float kBodyRadius = 0.5f;
    static constexpr float TireRadius = 0.6f;
    static constexpr float RADIAN2DEGREE = 57.29576f;
    static constexpr float LARGE_NUM = 10000.0f;
    static inline const System::String SE_NAME = u"bo_010000";
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss010_Type001/";

    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    System::String SE_ENGINE_LOOP = u"se_chase_haldor_engine_loop";
    System::String SE_MAGIC_CIRCLE = u"se_chase_haldor_magic_circle";
    System::String SE_HELI_LOOP = u"se_chase_dask_heli_loop";
    System::String SE_HELI_ROCKET_SHOT = u"se_chase_dask_heli_rocket_shot";
    System::String SE_HELI_ROCKET_EXPLOSION = u"se_chase_dask_heli_rocket_explosion";
    System::String SE_PYRAMID = u"se_chase_dask_pyramid";
    System::String SE_GUIDE_SHOT = u"se_chase_dask_guide_shot";
    System::String SE_EXPLOSION_P_GRENADE = u"se_chase_haldor_explosion_p_grenade";
    System::String SE_HELI_RUSH = u"se_chase_dask_heli_rush";
    System::String SE_HELI_GUN_LOOP = u"se_chase_dask_heli_gun_loop";
    System::String SE_SPIN_LOOP = u"se_chase_haldor_spin_loop";
    System::String SE_LIGHTNING = u"se_chase_dask_lightning";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String NA_04_001_002 = u"na_04_001_002_dask";
    System::String NA_04_002_001 = u"na_04_002_001_dask";
    System::String NA_04_003_001 = u"na_04_003_001_dask";
    float ATK_RS_WAITNA = 0.5f;
    System::String NA_07_001_001 = u"na_07_001_001_dask";
    System::String NA_07_002_001 = u"na_07_002_001_dask";
    System::String STATE_ATTACK01 = u"Attack01";
    System::String STATE_DAMAGE_L = u"damage_left";
    System::String STATE_DAMAGE_R = u"damage_right";
    System::String STATE_DEATH = u"Death";
    System::String STATE_ATTACK02 = u"Attack002";
    System::String STATE_ATTACK03 = u"Attack003";
    System::String STATE_ATTACK04 = u"Attack004";
    System::String STATE_ATTACK05 = u"Attack005";
    System::String STATE_ATTACK07 = u"Attack007";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    float ACTION_WAIT = 0.5f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_A_WAITH1 = 1.0f;
    float ATK_A_WAITH2 = 3.0f;
    float ATK_A_WAITH3 = 1.0f;
    float ATK_A_WAITH4 = 1.5f;
    float ATK_A_WAITH4NA = 0.1f;
    float ATK_A_WAITHINT = 0.1f;
    float ATK_A_WAIT1 = 0.5f;
    float ATK_A_WAIT2 = 0.5f;
    float ATK_A_BULLET_Z1 = -10.0f;
    int32_t ATK_A_BULLET_NUM = 3;
    float ATK_A_BULLET_TOP_Y = 1.0f;
    float ATK_A_BULLET_LIFE1 = 1.5f;
    float ATK_A_BULLET_LIFE2 = 1.6f;
    float ATK_A_BOMB_SPEED = 30.0f;
    float ATK_A_TUTORIAL = 1.0f;
    eActionGuide ATK_A_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_B_POS_Z = 55.0f;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_WAIT2 = 1.7f;
    float ATK_B_WAIT3 = 1.7f;
    int32_t ATK_B_BULLET_NUM = 5;
    float ATK_B_BULLET_INTERVAL = 0.3f;
    float ATK_B_BULLET_Y = 1.0f;
    float ATK_B_BULLET_SPEED = 30.0f;
    float ATK_B_BULLET_RANGE_WIDTH = 0.3f;
    float ATK_B_BULLET_HORMING = 1.0f;
    float ATK_B_BULLET_COOL = 2.0f;
    float ATK_B_PYRAMID_WAIT = 10.0f;
    float ATK_B_TUTORIAL = 2.0f;
    eActionGuide ATK_B_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_NA_POS_Z0 = 30.0f;
    float ATK_NA_POS_Z = 55.0f;
    float ATK_NA_POS_ZT1 = 40.0f;
    float ATK_NA_POS_ZT2 = 40.0f;
    float ATK_NA_WAIT1 = 1.0f;
    float ATK_NA_WAIT2 = 0.5f;
    float ATK_NA_WAIT3 = 2.0f;
    float ATK_NA_INTERVAL = 0.1f;
    float ATK_NA_BULLET_Y1 = 1.2f;
    float ATK_NA_BULLET_TOP_Y = 3.0f;
    float ATK_NA_BULLET_LIFE1 = 1.5f;
    float ATK_NA_BULLET_LIFE2 = 1.6f;
    float ATK_NA_BOMB_SPEED = 30.0f;
    float ATK_NA_TUTORIAL = 2.0f;
    eActionGuide ATK_NA_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_NB_WAITH1 = 1.0f;
    float ATK_NB_WAITH2 = 3.0f;
    float ATK_NB_WAITH3 = 1.0f;
    float ATK_NB_WAITH3NA = 0.5f;
    float ATK_NB_WAITH4 = 1.5f;
    float ATK_NB_POS_Z1 = 30.0f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 5.0f;
    float ATK_NB_TUTORIAL = 2.0f;
    eActionGuide ATK_NB_TUTORIAL_MARK = eActionGuide::SLIDE;
    float ATK_NC_WAITH1 = 1.0f;
    float ATK_NC_WAITH2 = 3.0f;
    float ATK_NC_WAITH3 = 1.0f;
    float ATK_NC_WAITH4 = 1.5f;
    float ATK_NC_WAITH4NA = 1.5f;
    float ATK_NC_WAITH5 = 1.5f;
    float ATK_NC_WAITH5INT = 0.2f;
    int32_t ATK_NC_MARK_NUM = 6;
    float ATK_NC_MARK_X = 1.0f;
    float ATK_NC_MARK_Z0 = 10.0f;
    float ATK_NC_MARK_INTZ = 1.0f;
    float ATK_NC_POS_Z1 = 30.0f;
    float ATK_NC_POS_Z2 = 70.0f;
    float ATK_NC_WAIT2 = 5.0f;
    float ATK_NC_TUTORIAL = 2.0f;
    eActionGuide ATK_NC_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_C_POS_Z1 = 30.0f;
    float ATK_C_WAIT1 = 1.0f;
    float ATK_C_WAIT2 = 1.0f;
    float ATK_C_WAIT3 = 1.0f;
    float ATK_C_WAIT4 = 1.0f;
    float ATK_C_LENGTH = 5.0f;
    float ATK_C_LIMIT_X = 2.0f;
    float ATK_C_LIMIT_Z2 = 18.0f;
    float ATK_C_TUTORIAL = 2.0f;
    eActionGuide ATK_C_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_C_EF_TIME1 = 1.0f;
    float ATK_C_EF_TIME2 = 2.0f;
    float ATK_C_SE_SPIN_ON = 2.0f;
    float ATK_C_SE_SPIN_OFF = 3.0f;
    float ATK_C_EF_TIME3 = 4.0f;
    float ATK_C_RADIUS = 3.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    // m_DistanceMin is the projectile link's (10000 at far attack B's start).
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    Obj<TavroEngine::Animator> m_BikeAnim;
    Obj<TavroEngine::GameObject> m_SpinAttack00Obj;
    Obj<TavroEngine::GameObject> m_SpinAttack01Obj;
    Obj<TavroEngine::GameObject> m_FrontTireObj;
    Obj<TavroEngine::GameObject> m_RearTireObj;
    float m_TireAngle = 0;
    float addTimeC = 0;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_MuzzleSmoke_00Org,
        m_NearRushAttack_00Org, m_MachineGun_MuzzleFlash_00Org, m_SpinAttack_00Org, m_SpinAttack_01Org;

    cBoss021Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    // The tyres, found by name; the frame's start-up looks for them before it starts the engine loop.
    void FindParts();
    void LateUpdate();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeNAtkC() override;
    IEnumerator ActionTypeRestart() override;
    // The death: the helicopter actions stop with every coroutine of the boss, so what they made and had not ended
    // yet ends here; then the standard death.
    IEnumerator ActionTypeDead() override;
    // The death: the one death trigger on both animators.
    void DeathTrigger() { SetAnimTrigger(STATE_DEATH); }

    void CheckAtkA(float& curTime, float deltaTime) {
        GuideAt(curTime, deltaTime, ATK_A_TUTORIAL, ATK_A_TUTORIAL_MARK);
    }
    void CheckAtkB(float& curTime, float deltaTime) {
        GuideAt(curTime, deltaTime, ATK_B_TUTORIAL, ATK_B_TUTORIAL_MARK);
    }
    void CheckAtkNA(float& curTime, float deltaTime) {
        GuideAt(curTime, deltaTime, ATK_NA_TUTORIAL, ATK_NA_TUTORIAL_MARK);
    }
    void CheckAtkNB(float& curTime, float deltaTime) {
        GuideAt(curTime, deltaTime, ATK_NB_TUTORIAL, ATK_NB_TUTORIAL_MARK);
    }
    void CheckAtkNC(float& curTime, float deltaTime) {
        GuideAt(curTime, deltaTime, ATK_NC_TUTORIAL, ATK_NC_TUTORIAL_MARK);
    }
    void CheckAtkC(float& curTime, float deltaTime);
    IEnumerator HeliAction1();
    IEnumerator HeliAction2();
    IEnumerator HeliAction3();
    IEnumerator PlayNa(System::String na, float waitTime);

    // The wheel turn of one late update (the angle wraps by exactly 360).
    static float NextTireAngle(float angle, float deltaTime);
    // Far attack C's dash plan in scaled road coordinates: from (bx, bz) toward (px, pz), cut at the side limit `L`
    // and the depth limit `Z`; answers the end and the share `r` of the full length kept (1 when uncut).
    static void PlanDash(float bx, float bz, float px, float pz, float length, float L, float Z, float& tx, float& tz,
                         float& r);

    // What the fight did, for the trace: helicopter actions started and ended, dodges.
    int32_t m_HeliStarted = 0;
    int32_t m_HeliEnded = 0;
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;

private:
    void GuideAt(float& curTime, float deltaTime, float at, eActionGuide guide);
    Obj<TavroEngine::GameObject> Place(const Ref<cChaseEnemy>& shot, float x, float y, float z);
    float Ahead(float distance) const;
    IEnumerator Wait(float t);
};
