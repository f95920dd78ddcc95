#pragma once

// Boss 002's behaviour: the second form of boss 001, the same rider on a motorbike on the rider frame (cBossRider.h).
// Its five attacks: far A (a fan of six mines that land together and turn into thunder sparks), far B (a double
// laser drum), near A (one mine thrown to the road's middle that sends a shock wave), near B (a wheelie, then two
// riders of enemy type 024 called in) and near C (six riders of type 024 called in by pairs). Every attack first
// resizes the player's semi-auto box to its own centre and size (the box keeps the last attack's size), and during
// the near attacks the boss keeps a fixed distance ahead of the player instead of pinning its place.
//
// The projectiles are the projectile family's classes, fired through cBossShots by class name; the riders are
// made by the enemy factory by type number (cChaseEnemy::CreateEnemy), so this class never sees the enemy's class.
// Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossRider.h"
#include "game/chase/runtime/eItemKind.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class cBoss002Behaviour : public cBossRiderOf<cBoss002Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss002Behaviour, cBossBehaviour)

public:
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss001_Type002/";
    static constexpr float ANGLE_SCALE = 2.5f;
    static constexpr int32_t BULLET_NUM = 7;
    static constexpr float THUNDER_WAIT1 = 0.2f;
    static constexpr float THUNDER_WAIT2 = 2.5f;
    static constexpr float THUNDER_OFFSET_Z1 = -3.0f;
    static constexpr float THUNDER_OFFSET_Z2 = 3.0f;
    static inline const char* SE_NAME = "bo_001001";
    // The projectile classes this boss fires or whose landings it loads for, in preload order.
    static constexpr const char* BULLET_CLASSES[5] = {
        "Tovrin1.Chase.cChaseBullet0021", "Tovrin1.Chase.cChaseBullet0022", "Tovrin1.Chase.cChaseBullet0023",
        "Tovrin1.Chase.cChaseBullet0024", "Tovrin1.Chase.cChaseBullet0025"};
    // The enemy type the near attacks call in.
    static constexpr int32_t CALLED_ENEMY = 24;
    // The rows handed whole to the called enemy as its target array (its third value is the lane position).
    static constexpr std::array<std::array<int32_t, 3>, 2> m_NBtable = {{{100, 8, 0}, {100, 8, 40}}};
    static constexpr std::array<std::array<int32_t, 9>, 6> m_NCtable = {{{200, 300, 10, 180, 30, 300, 1, 1, 0},
                                                                         {200, 300, 10, 180, 30, 300, 1, 1, 40},
                                                                         {170, 250, 10, 180, 30, 300, 1, 1, 0},
                                                                         {170, 250, 10, 180, 30, 300, 1, 1, 40},
                                                                         {140, 200, 10, 180, 30, 300, 1, 1, 0},
                                                                         {140, 200, 10, 180, 30, 300, 1, 1, 40}}};

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_WheelieSmoke_00Org;

    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String BIKE_BODY_NAME = u"bi_002_005_body";
    System::String SE_ENGINE_LOOP = u"se_chase_haldor_engine_loop";
    System::String SE_EXPLOSION_P_GRENADE = u"se_chase_haldor_explosion_p_grenade";
    System::String SE_MAGIC_CIRCLE = u"se_chase_haldor_magic_circle";
    System::String SE_EXPLOSION_MINE = u"se_chase_haldor_explosion_mine";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_LASER_LOOP = u"se_chase_haldor_laser_loop";
    System::String SE_LASER_SHOT = u"se_chase_haldor_laser_shot";
    System::String STATE_ATTACK01 = u"Attack01";
    System::String STATE_DAMAGE_L = u"damage_left";
    System::String STATE_DAMAGE_R = u"damage_right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_DEATH_R = u"Death_Right";
    System::String STATE_ATTACK03 = u"Attack03";
    System::String STATE_WILLY = u"Attack03";
    System::String STATE_ATTACK06 = u"Attack03";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_A_POS_ZT = 40.0f;
    float ATK_A_WAIT1 = 1.0f;
    float ATK_A_WAIT2 = 0.5f;
    float ATK_A_WAIT3 = 2.0f;
    float ATK_A_INTERVAL = 0.1f;
    float ATK_A_BULLET_Y1 = 1.2f;
    float ATK_A_BULLET_TOP_Y = 3.0f;
    float ATK_A_BULLET_LIFE1 = 1.5f;
    float ATK_A_BULLET_LIFE2 = 1.6f;
    float ATK_A_BOMB_SPEED = 30.0f;
    float ATK_A_TUTORIAL = 2.0f;
    TavroEngine::Vector3 ATK_A_SEMI_CENTER = TavroEngine::Vector3(-2.0f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_A_SEMI_SIZE = TavroEngine::Vector3(7.0f, 3.8f, 5.0f);
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_POS_Z = 55.0f;
    float ATK_B_TUTORIAL = 2.0f;
    TavroEngine::Vector3 ATK_B_SEMI_CENTER = TavroEngine::Vector3(-0.5f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_B_SEMI_SIZE = TavroEngine::Vector3(5.0f, 3.8f, 5.0f);
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_WAIT1 = 2.0f;
    float ATK_NA_WAIT2 = 2.0f;
    float ATK_NA_POS_Z = 70.0f;
    float ATK_NA_POS_ZT = 55.0f;
    float ATK_NA_BULLET_Y1 = 1.2f;
    float ATK_NA_BULLET_TOP_Y = 3.0f;
    float ATK_NA_BULLET_LIFE1 = 1.5f;
    float ATK_NA_BULLET_LIFE2 = 1.6f;
    float ATK_NA_BOMB_SPEED = 30.0f;
    float ATK_NA_TUTORIAL = 1.0f;
    TavroEngine::Vector3 ATK_NA_SEMI_CENTER = TavroEngine::Vector3(-2.0f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_NA_SEMI_SIZE = TavroEngine::Vector3(7.0f, 3.8f, 5.0f);
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_POS_Z = 70.0f;
    float ATK_NB_POS_Z2 = 80.0f;
    float ATK_NB_WAIT1 = 2.0f;
    float ATK_NB_WAIT2 = 4.0f;
    float ATK_NB_TUTORIAL = 3.0f;
    TavroEngine::Vector3 ATK_NB_SEMI_CENTER = TavroEngine::Vector3(-0.5f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_NB_SEMI_SIZE = TavroEngine::Vector3(5.0f, 3.8f, 5.0f);
    float ATK_NC_KEY_WAIT = 0.4f;
    float ATK_NC_POS_Z = 70.0f;
    float ATK_NC_WAIT1 = 2.0f;
    float ATK_NC_INTERVAL = 0.5f;
    float ATK_NC_WAIT2 = 4.0f;
    float ATK_NC_TUTORIAL = 3.0f;
    TavroEngine::Vector3 ATK_NC_SEMI_CENTER = TavroEngine::Vector3(-2.0f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_NC_SEMI_SIZE = TavroEngine::Vector3(7.0f, 3.8f, 5.0f);
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0.0f;
    Obj<TavroEngine::Animator> m_BikeAnim;

    void preload() override;
    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeNAtkC() override;
    // The projectiles' sound fields (SE_LASER_SHOT ...) played through the boss's sound body.
    void PlayBulletSe(std::string_view seField, const Obj<TavroEngine::GameObject>& targetObj) override;

    IEnumerator ActionTypeNAtkB2();
    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    void CheckAtkNC(float& curTime, float deltaTime);

private:
    // Calls one enemy of the called type with `kind` and the target row; registers it when its entry placed it.
    void CallEnemy(Tovrin1::Chase::eItemKind kind, std::span<const int32_t> row, bool quakeIgnore);
};
