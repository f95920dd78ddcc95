#pragma once

// Boss 001's behaviour: a rider on a motorbike (the prefab carries a cPlayerBehaviour beside the rider's animator
// and one beside the bike's, and the behaviour drives both animators alike). On the base's action machine it adds
// five attacks: far A (three thunder balls joined by a fence), far B (a laser drum), near A (a fan of six plasma
// grenades that land together), near B (a charged shot from the muzzle that throws a mine) and near C (a spinning
// sweep across the road, then a stun when it missed); the action guides shown at fixed moments into each attack;
// its hit reaction and a death that fades the boss out.
//
// The start-up, the animators, the opening, holds and closing of the attacks, the damage reactions and the death are
// the rider frame's (cBossRider.h), shared with boss 002. The projectiles are the projectile family's classes,
// fired through cBossShots by class name. Main thread only; the attacks are coroutines of the component and wait
// for the base's moves and dead checks.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossRider.h"
#include "platform/runtime/Array.h"

#include <array>
#include <string>

namespace TavroEngine {
class Transform;
}

class cBoss001Behaviour : public cBossRiderOf<cBoss001Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss001Behaviour, cBossBehaviour)

public:
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss001_Type001/";
    static inline const char* SE_NAME = "bo_001001";
    // The projectile classes this boss fires, in preload order (0014 is the grenades' own blast).
    static constexpr const char* BULLET_CLASSES[5] = {
        "Tovrin1.Chase.cChaseBullet0011", "Tovrin1.Chase.cChaseBullet0012", "Tovrin1.Chase.cChaseBullet0013",
        "Tovrin1.Chase.cChaseBullet0014", "Tovrin1.Chase.cChaseBullet0015"};

    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    System::String SE_ENGINE_LOOP = u"se_chase_haldor_engine_loop";
    System::String SE_MAGIC_CAST = u"se_chase_haldor_magic_cast";
    System::String SE_MAGIC_CIRCLE = u"se_chase_haldor_magic_circle";
    System::String SE_THUNDERBALL = u"se_chase_haldor_thunderball";
    System::String SE_LASER_LOOP = u"se_chase_haldor_laser_loop";
    System::String SE_LASER_SHOT = u"se_chase_haldor_laser_shot";
    System::String SE_EXPLOSION_P_GRENADE = u"se_chase_haldor_explosion_p_grenade";
    System::String SE_SHOCKWAVE = u"se_chase_haldor_shockwave";
    System::String SE_STUN_LOOP = u"se_chase_haldor_stun_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_ATTACK01 = u"Attack01";
    System::String STATE_DAMAGE_L = u"damage_left";
    System::String STATE_DAMAGE_R = u"damage_right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_DEATH_R = u"Death_Right";
    System::String STATE_WILLY = u"Willy";
    System::String STATE_ATTACK03 = u"Attack003";
    System::String STATE_ATTACK05 = u"Attack005";
    System::String STATE_ATTACK08L = u"Attack008_L";
    System::String STATE_ATTACK08R = u"Attack008_R";
    System::String STATE_ATTACK_HIT = u"Attack_Hit";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    float ACTION_WAIT = 0.5f;
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_POS_Z = 55;
    float ATK_A_WAIT1 = 0.5f;
    float ATK_A_WAIT2 = 1.5f;
    float ATK_A_WAIT3 = 0.5f;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_POS_Z = 55;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_WAIT2 = 2.5f;
    float ATK_B_TUTORIAL = 2.0f;
    float ATK_B_OFFSET_Z = -3.0f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_POS_Z0 = 30;
    float ATK_NA_POS_Z = 55;
    float ATK_NA_POS_ZT = 40;
    float ATK_NA_WAIT1 = 1.0f;
    float ATK_NA_WAIT2 = 0.5f;
    float ATK_NA_WAIT3 = 2.0f;
    float ATK_NA_INTERVAL = 0.1f;
    float ATK_NA_BULLET_Y1 = 1.2f;
    float ATK_NA_BULLET_TOP_Y = 3.0f;
    float ATK_NA_BULLET_LIFE1 = 1.5f;
    float ATK_NA_BULLET_LIFE2 = 1.6f;
    float ATK_NA_BOMB_SPEED = 30;
    float ATK_NA_TUTORIAL = 2.0f;
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_POS_Z1 = 30;
    float ATK_NB_POS_Z2 = 70;
    float ATK_NB_POS_ZT = 40;
    float ATK_NB_BULLET_TOP_Y = 3.0f;
    float ATK_NB_BULLET_LAST_Y = 1.0f;
    float ATK_NB_BULLET_LIFE1 = 1.5f;
    float ATK_NB_BULLET_LIFE2 = 1.6f;
    float ATK_NB_BULLET_LIFE3 = 1.6f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 1.0f;
    float ATK_NB_EF1_TIME = 1.0f;
    float ATK_NB_EF2_TIME = 1.5f;
    float ATK_NB_EF3_TIME = 1.5f;
    float ATK_NB_TUTORIAL = 2.0f;
    float ATK_NC_POS_Z1 = 30;
    float ATK_NC_POS_Z2 = 70;
    float ATK_NC_WAIT1 = 1.0f;
    float ATK_NC_WAIT2 = 1.0f;
    float ATK_NC_WAIT3 = 1.0f;
    float ATK_NC_WAIT4 = 1.0f;
    float ATK_NC_WAIT5 = 1.0f;
    float ATK_NC_TUTORIAL = 2.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    // Offsets of far attack A's three balls, a prefab setting; a prefab that stores fewer leaves the rest out.
    Ref<System::Array<TavroEngine::Vector3>> bulletPos = DefaultBulletPos();
    Obj<TavroEngine::Animator> m_BikeAnim;

    static Ref<System::Array<TavroEngine::Vector3>> DefaultBulletPos();

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_Charge_00Org, m_MuzzleSmoke_00Org,
        m_SpinAttack_00Org, m_SpinAttack_01Org, m_ConfuMark_00Org;

    void preload() override;
    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeNAtkC() override;
    // The projectiles' sound fields (SE_LASER_SHOT ...) played through the boss's sound body.
    void PlayBulletSe(std::string_view seField, const Obj<TavroEngine::GameObject>& targetObj) override;

    IEnumerator ActionTypeNAtkA2();
    IEnumerator ActionTypeNAtkB2() { return ActionTypeNAtkA2(); }
    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    void CheckAtkNC(float& curTime, float deltaTime);

private:
    void MuzzleEffect(const Obj<TavroEngine::GameObject>& prefab);
    void ShootMine();
};
