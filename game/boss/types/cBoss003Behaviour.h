#pragma once

// Boss 003's behaviour: a rider on a motorbike (the rider frame, cBossRider.h, with the blade riders' shared names,
// cBossSettings.h) who throws a blade in a loop (far A, dodged by sliding), lobs a row of bombs toward the player,
// each announced by a mark (far B), splits into five bodies that rush the player one after another (near A; a hit
// on the main body during the split stuns it and ends the copies) and rolls at the player in fire (near B; a roll
// that ends against a side wall without hurting the player stuns the boss). Every body (the main one in slot 0, the
// copies in slots 1 to 4, made through the boss factory with the copy prefab) has its own component; the statics are
// shared. Each attack judges the player's dodge once from m_DistanceMin (nice, cool or none).
//
// The projectiles are game/chase/bullet/cChaseBulletBoss003.h, fired directly. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossRider.h"
#include "game/boss/cBossSettings.h"

#include <cstdint>
#include <string_view>

namespace Tovrin1::Chase {
class cChaseBoss003;
}

class cBoss003Behaviour : public cBossBladeRiderOf<cBoss003Behaviour, cBossRiderOf<cBoss003Behaviour>> {
    TAVRO_SCRIPT_CLASS(cBoss003Behaviour, cBossBehaviour)

public:
    using Entity = Tovrin1::Chase::cChaseBoss003;
    static constexpr const char* kName = "cBoss003Behaviour";
    // The blade riders' forms (cBossBladeRiderOf): the stun's loop sounds whether its mark came or not; a copy
    // whose slot has no entity is held as the main body is.
    static constexpr bool kStunNeedsMark = false;
    static constexpr bool kCopyHeldWithoutEntity = true;
    // The start-up leaves the split's stun unarmed whatever the prefab holds.
    static constexpr bool kStartDisarmsStun = true;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type001/";
    static constexpr int32_t ATK_NA_BUNSIN_NUM = 5;
    static constexpr float LARGE_NUM = 1e7f;
    // The projectile classes, in preload order.
    static constexpr const char* BULLET_CLASSES[5] = {
        "Tovrin1.Chase.cChaseBullet0031", "Tovrin1.Chase.cChaseBullet0032", "Tovrin1.Chase.cChaseBullet0033",
        "Tovrin1.Chase.cChaseBullet0034", "Tovrin1.Chase.cChaseBullet0035"};

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_Rush_ConfuMark_00Org,
        m_Rush_smoke_00Org, m_Rush_01Org, m_Smoke_00Org, m_Gun_01Org, m_NearRollingAttack_00Org,
        m_NearRollingAttack_01Org;

    System::String SE_NAME = u"bo_002001";
    System::String SE_RUSH = u"se_chase_sennaiboss_rush";
    System::String STATE_ATTACK02 = u"Attack002";
    System::String STATE_ATTACK02B = u"Attack002_bunshin";
    System::String STATE_ATTACK02C = u"Attack002_Off";
    Obj<TavroEngine::GameObject> m_ControlObject; // run-time state
    float m_LastZ = 0.0f;                         // run-time state
    float ATK_B_POS_SPD = 0.5f;
    float ATK_B_WAIT1 = 0.5f;
    float ATK_B_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_B_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_B_EF_MARKY = 0.2f;
    float ATK_B_EF_TIME = 2.5f;
    float ATK_B_EF_SCALE = 1.0f;
    float ATK_B_EF_INTERVAL = 0.5f;
    float ATK_B_EF_TIME2 = 0.5f;
    Ref<System::Array<float>> ATK_B_EF_TOP;
    float ATK_B_EF_SPEED = 40.0f;
    float ATK_B_COOL = 2.0f;
    float ATK_NA_WAIT2B = 0.5f;
    float ATK_NA_WAIT2C = 10.0f;
    float ATK_NA_WAIT4 = 0.5f;
    float ATK_NA_SCALE_X = 1.1f;
    float ATK_NA_POS_Z1 = 70.0f;
    float ATK_NA_POS_Z2 = 0.0f;
    float ATK_NA_POS_Z3 = 20.0f;
    float ATK_NA_SONIC_Y = 0.0f;
    float ATK_NA_SMOKE = 1.0f;
    float ATK_NA_SPEED = 10.0f;
    float ATK_NA_INTERVAL = 0.3f;
    float ATK_NA_PIYOZ = 10.0f;
    Obj<TavroEngine::Animator> m_BikeAnim;           // run-time state
    TavroEngine::Vector3 m_HandPos;                  // run-time state
    Obj<TavroEngine::GameObject> m_RollingAttackObj; // run-time state

    // A copy's body lane: slot - 3 when that lies below the main body's lane, else slot - 2 (the main body's lane is
    // skipped).
    static int32_t CopyLane(int32_t slot, int32_t mainBodyX) { return slot - 3 < mainBodyX ? slot - 3 : slot - 2; }
    // Far attack A's blade speed from the stage value (0 or less keeps `current`): clamped to 0.1 to 10.
    static float BladeSpeed(float stage, float current);
    // Far attack B's scale and interval from the stage values: a first value of 0 or less gives 1.0 and 0.3.
    static void BombValues(float a, float b, float& scale, float& interval);
    void preload() override;
    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    void PlayBulletSe(std::string_view seField, const Obj<TavroEngine::GameObject>& targetObj) override;

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    // The charge's hooks (cBossBladeRiderOf::Charge): the roll's fire, its end.
    Obj<TavroEngine::GameObject> ChargeSpin() const { return m_RollingAttackObj; }
    void ChargeFaded() {}
    void ChargeDone();
    IEnumerator ActionTypeAtkB2();
    IEnumerator ActionTypeAtkB3(int32_t idx, float x1, float z1, float targetZ);
    IEnumerator ActionTypeNAtkA2();

    // The frame's split and copy-death hooks.
    void PrepareCopy(cBoss003Behaviour& copy, const Ref<cChaseEnemy>& entity, int32_t slot);
    void CopySmoke();
    float CopyFadeTime() const { return ATK_NA_FADE; }

private:
    // A hold of `t` seconds at lane x1 and `ahead` in front of the player (NaN: z1 pinned), the clock run each frame;
    // guarded frames end it on death (m_HoldDead).
    IEnumerator HoldAt(float t, Clock clock, float x1, float ahead, bool guarded, bool clockFirst = false);
    // -2 while the player is right of the middle, else 2.
    float SideAwayFromPlayer() const;
};
