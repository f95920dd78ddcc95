#pragma once

// Boss 004's behaviour: a rider on a motorbike (the rider frame, cBossRider.h, with the blade riders' shared names
// and charge, cBossSettings.h) who throws a spinning weapon in a loop out to the player and back (far A, dodged by
// sliding), lays a row of lightning caltrops across the road with random gaps (far B, jumped), splits into four
// bodies that race through the corners of a rectangle ahead of the player throwing bombs at the player's place (near
// A; a hit on the real body stuns it and dispels the copies, a hit on a copy makes it vanish) and charges at the
// player in a burning spin (near B; a charge that ends against a side wall without hurting the player stuns it).
// Every body (the main one in slot 0, the copies in slots 1 to 3, made through the boss factory with the copy prefab)
// has its own component; the statics are shared. Each attack judges the player's dodge once from m_DistanceMin.
//
// The projectiles are game/chase/bullet/cChaseBulletBoss004.h, fired directly. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossRider.h"
#include "game/boss/cBossSettings.h"

#include <cstdint>
#include <vector>

namespace Tovrin1::Chase {
class cChaseBoss004;
}

class cBoss004Behaviour : public cBossBladeRiderOf<cBoss004Behaviour, cBossRiderOf<cBoss004Behaviour>> {
    TAVRO_SCRIPT_CLASS(cBoss004Behaviour, cBossBehaviour)

public:
    using Entity = Tovrin1::Chase::cChaseBoss004;
    static constexpr const char* kName = "cBoss004Behaviour";
    // The blade riders' forms (cBossBladeRiderOf): the stun's loop sounds with its mark only, a copy fades out over
    // ATK_NA_FADE2 and one without its entity is held for 10 s instead.
    static constexpr bool kStunNeedsMark = true;
    static constexpr bool kCopyHeldWithoutEntity = true;
    // The start-up leaves m_AcceptPiyo as the prefab holds it.
    static constexpr bool kStartDisarmsStun = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type002/";
    static constexpr int32_t ATK_NA_BUNSIN_NUM = 4;
    static constexpr float LARGE_NUM = 1e7f;
    // The projectile classes, in preload order (0045 is made by the bombs 0044 only).
    static constexpr const char* BULLET_CLASSES[5] = {
        "Tovrin1.Chase.cChaseBullet0041", "Tovrin1.Chase.cChaseBullet0042", "Tovrin1.Chase.cChaseBullet0043",
        "Tovrin1.Chase.cChaseBullet0044", "Tovrin1.Chase.cChaseBullet0045"};

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Aria_Demo_00Org, m_SeObjOrg, m_Gun_01Org, m_Smoke_00Org,
        m_Rush_ConfuMark_00Org, m_SpinAttack_00Org, m_SpinAttack_01Org;

    System::String SE_NAME = u"bo_002002";
    System::String SE_LIGHTNING = u"se_chase_sennaiboss_lightning";
    System::String SE_LIGHTNING_LOOP = u"se_chase_sennaiboss_lightning_loop";
    System::String SE_THUNDER = u"se_chase_sennaiboss_thunder";
    System::String SE_SMOKE = u"se_chase_sennaiboss_smoke";
    System::String STATE_ATTACK04 = u"Attack004";
    System::String STATE_ATTACK08 = u"Attack008";
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0.0f;
    float ATK_A_CATCH_TIME = 0.01f;
    float ATK_B_POS_Z0 = 30.0f;
    float ATK_B_POS_ZT = 40.0f;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_WAIT2 = 0.5f;
    float ATK_B_WAIT3 = 2.0f;
    float ATK_B_BULLET_Y1 = 1.2f;
    float ATK_B_BULLET_Z1 = -1.0f;
    float ATK_B_BULLET_TOP_Y = 3.0f;
    float ATK_B_BULLET_LIFE1 = 1.5f;
    float ATK_B_BULLET_LIFE2 = 1.6f;
    cChaseInterpolate::EaseType ATK_B_EASE = cChaseInterpolate::EaseType::EaseOutQuad;
    float ATK_B_BOMB_RANGE = 1.0f;
    float ATK_B_BOMB_MINGAP = 5.0f;
    float ATK_B_BOMB_SPEED0 = 5.0f;
    float ATK_B_BOMB_SPEED = 30.0f;
    int32_t ATK_B_BOMB_NUM = 3;
    float ATK_B_SLIP_RATE = 70.0f;
    float ATK_B_SLIP_TIME = 10.0f;
    float ATK_B_SCALE_TIME = 0.3f;
    float ATK_B_TUTORIAL = 2.0f;
    float ATK_B_ROAD_W = 15.0f;
    Tovrin1::Chase::eActionGuide ATK_B_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::JUMP;
    float ATK_B_COOL = 0.2f;
    float ATK_B_Z_LIMIT = 10.0f;
    float ATK_NA_BUN_POS_X = 2.5f;
    float ATK_NA_BUN_POS_Z1 = 20.0f;
    float ATK_NA_BUN_POS_Z2 = 40.0f;
    float ATK_NA_SMOKE_Y = 0.0f;
    float ATK_NA_BOMB_INT0 = 1.0f;
    float ATK_NA_BUNSIN_SPEED = 10.0f;
    float ATK_NA_BOMB_INT1 = 1.0f;
    float ATK_NA_BOMB_INT2 = 5.0f;
    float ATK_NA_BUNSIN_TIME = 10.0f;
    float ATK_NA_BOMB_SPEED0 = 2.0f;
    float ATK_NA_BOMB_SPEED = 7.0f;
    float ATK_NA_BOMB_Y1 = 1.2f;
    float ATK_NA_BOMB_FIRE = 1.0f;
    float ATK_NA_BOMB_TIME1 = 1.5f;
    float ATK_NA_BOMB_TIME2 = 1.51f;
    float ATK_NA_FADE2 = 1.0f;
    cChaseInterpolate::EaseType ATK_NA_EASE1 = cChaseInterpolate::EaseType::EaseInOutQuad;
    cChaseInterpolate::EaseType ATK_NA_EASE2 = cChaseInterpolate::EaseType::EaseInOutQuad;
    float ATK_NA_NOBANK_TIME1 = 0.5f;
    float ATK_NA_NOBANK_TIME2 = 0.5f;
    int32_t m_BulletCount = 0;
    bool m_CW = false;
    float m_WaitCount = 0.0f;
    Obj<TavroEngine::Animator> m_BikeAnim; // run-time state
    TavroEngine::Vector3 SEMI_CENTER_BOSS = TavroEngine::Vector3(-2.0f, 1.5f, 0.0f);
    TavroEngine::Vector3 SEMI_SIZE_BOSS = TavroEngine::Vector3(5.0f, 3.8f, 5.0f);
    TavroEngine::Vector3 m_HandPos;                 // run-time state
    Obj<TavroEngine::GameObject> m_SpinAttack00Obj; // run-time state
    Obj<TavroEngine::GameObject> m_SpinAttack01Obj; // run-time state

    // The formation steps walked, for the trace of a fight (the dodges are the frame's).
    int32_t m_Steps = 0;

    // A copy's formation corner: slot - 1 up to the main body's corner, else slot (the main body's is skipped).
    static int32_t CopyLane(int32_t slot, int32_t mainBodyX) { return slot <= mainBodyX ? slot - 1 : slot; }
    // The corner after `corner` going round clockwise (seen from above) or counter-clockwise.
    static int32_t NextCorner(int32_t corner, bool cw);
    // A corner's lane and its distance ahead of the player.
    TavroEngine::Vector3 Corner(int32_t corner) const;
    // Far attack B's row: the count of bombs the road's width leaves room for (range, gap, count from the stage),
    // the row's width with it, and the first bomb's lane before its gap.
    struct Row {
        int32_t count;
        float width;
        float firstX;
    };
    static Row BombRow(float range, float gap, int32_t count, float roadWidth);
    // The formation's steps: the first in ATK_NA_WAIT2, then ATK_NA_WAIT3 / speed each, while the time lasts.
    static int32_t FormationSteps(float time, float wait2, float wait3, float speed);

    void preload() override;
    static void unload();
    void StartControl();
    void StartDone();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    void PlayBulletSe(std::string_view seField, const Obj<TavroEngine::GameObject>& targetObj) override;

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    IEnumerator ActionTypeNAtkA2();
    IEnumerator ActionTypeNAtkA3();
    IEnumerator ActionTypeNAtkA4(float waitTime);
    IEnumerator ActionTypeNAtkA5(float waitTime);

    // The charge's hooks (cBossBladeRiderOf::Charge).
    Obj<TavroEngine::GameObject> ChargeSpin() const { return m_SpinAttack00Obj; }
    void ChargeFaded();
    void ChargeDone();

    // The frame's split and copy-death hooks.
    void PrepareCopy(cBoss004Behaviour& copy, const Ref<cChaseEnemy>& entity, int32_t slot);
    void CopySmoke();
    float CopyFadeTime() const { return ATK_NA_FADE2; }

private:
    // The hold step pinned at (x1, z1) while `t` lasts and `more` holds, the clock run each step; ends on death
    // (m_HoldDead).
    IEnumerator HoldWhile(float t, Clock clock, float x1, float z1, bool (cBoss004Behaviour::*more)() const);
    // The step of far attack A: the boss keeps ATK_A_POS_Z ahead of the player at x1.
    IEnumerator KeepAhead(float t, float x1, bool untilCaught);
    bool BombsOnRoad() const { return m_BulletCount >= 1; }
    void SetBossAim(int32_t on);
};
