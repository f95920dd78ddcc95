#pragma once

// Boss 065's behaviour: the fire flyer. Every frame the control object turns about its local z toward the player by
// the aim weight m_AimRate. Attack A swings ahead and rushes back through the player's lane over its rush effect;
// B opens a fire hole and raises fire pillars on a grid ahead of the player; C marks the player's place, rises and
// dives on the mark with a slash and an explosion; D charges two lasers at its head and sweeps a third across the
// road toward the player's side; E makes swooping passes dropping ground fires; F summons enemies of type 058 near it
// and waits until none is left. Each attack reads its block of the stage's BOSSVAR_001 to _047 (the block takes its
// defaults when its first value is not above 0, or below 1 for E and F) and B to F rate the dodge; A to D roll the
// burn on a hit. The entity hands over the head part "headPos". It stands on the elemental flyers' frame
// (cBossElemental.h) with boss 085. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/boss/cBossElemental.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/eItemKind.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

#include <array>
#include <vector>

namespace TavroEngine {
class GameObject;
}

class cBoss065Behaviour : public cBossElementalOf<cBoss065Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss065Behaviour, cBossBehaviour)

public:
    using eActionGuide = Tovrin1::Chase::eActionGuide;
    using EaseType = cChaseInterpolate::EaseType;
    static constexpr float LARGE_NUM = 10000.0f;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss017_Type001/";

    System::String SE_NAME = u"bo_013001";
    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_ATTACK002 = u"Attack002";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_PILLAR = u"se_chase_cindrel_pillar";
    System::String SE_EXPLOSION = u"se_chase_cindrel_explosion";
    System::String SE_ATK_SIGN = u"se_chase_cindrel_atk_sign";
    System::String SE_SWOOP = u"se_chase_cindrel_swoop";
    System::String SE_CLAW = u"se_chase_cindrel_claw";
    System::String SE_FLAME = u"se_chase_cindrel_flame";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_DAMAGE = u"damage";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    // Attack A.
    float ATK_A_WAIT0 = 0.5f, ATK_A_WAIT1 = 1.5f, ATK_A_WAIT2 = 14.0f, ATK_A_WAIT3 = 1.0f, ATK_A_WAIT4 = 3.0f,
          ATK_A_WAIT5 = 0.3f;
    float ATK_A_POS_SPD1 = 1.0f, ATK_A_POS_Z1 = 90.0f, ATK_A_POS_Z2 = 90.0f, ATK_A_POS_Z3 = -50.0f, ATK_A_POS_Z4 = 5.0f;
    float ATK_A_EF_TIME = -0.25f, ATK_A_EF_SCALE = 1.0f, ATK_A_RUSH_SPEED = 2.0f, ATK_A_TUTORIAL = 2.0f;
    eActionGuide ATK_A_TUTORIAL_MARK = eActionGuide::SLIDE;
    float ATK_A_WIND_WAIT1 = 0.1f, ATK_A_WIND_WAIT2 = 0.4f;
    float ATK_A_SLIP_RATE = 70.0f, ATK_A_SLIP_TIME = 10.0f, ATK_A_SLIP_INTERVAL = 1.5f, ATK_A_SLIP_DAMAGE = 100.0f;
    float ATK_A_START_WAIT1 = 3.0f, ATK_A_START_WAIT2 = 2.0f;
    // Attack B.
    float ATK_B_WAIT2 = 1.0f, ATK_B_WAIT3 = 1.0f, ATK_B_WAIT4 = 1.0f, ATK_B_VIS1 = 1.0f, ATK_B_POS_Z1 = 23.0f;
    float ATK_B_EF_X2 = 2.5f, ATK_B_EF_Z1 = 12.0f, ATK_B_EF_Z2 = 28.0f, ATK_B_SHADOW_A = 0.1f, ATK_B_SHADOW_B = 5.0f;
    float ATK_B_GAP_X = 1.0f, ATK_B_GAP_Z = 5.0f, ATK_B_EF_WAIT1 = 0.95f, ATK_B_EF_WAIT1B = 1.5f, ATK_B_EF_WAIT2 = 2.0f;
    int32_t ATK_B_EF_NUM = 3;
    float ATK_B_EF_INTERVAL = 0.7f, ATK_B_EF_SCALE0 = 1.0f, ATK_B_EF_SCALE = 1.0f, ATK_B_EF_RANGE = 1.0f,
          ATK_B_TUTORIAL = 1.1f;
    eActionGuide ATK_B_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_B_COOL = 3.0f, ATK_B_DOSIN_TIME = 1.0f, ATK_B_DOSIN_WAIT = 1.0f;
    float ATK_B_SLIP_RATE = 70.0f, ATK_B_SLIP_TIME = 10.0f, ATK_B_SLIP_INTERVAL = 10.0f, ATK_B_SLIP_DAMAGE = 100.0f;
    float ATK_B_START_WAIT1 = 3.0f, ATK_B_START_WAIT2 = 2.0f;
    // Attack C.
    float ATK_C_WAIT1 = 0.43f, ATK_C_WAIT2 = 0.5f, ATK_C_WAIT3 = 0.9f, ATK_C_WAIT4 = 0.5f, ATK_C_WAIT5 = 0.4f,
          ATK_C_WAIT6 = -0.8f, ATK_C_WAIT7 = 0.3f, ATK_C_SPEED = 1.0f;
    float ATK_C_EF_SCALE0 = 1.0f, ATK_C_EF_SCALE1 = 0.5f, ATK_C_EF_SCALE = 1.0f, ATK_C_WIND_WAIT = 0.15f,
          ATK_C_WIND_LAND = -0.2f, ATK_C_POS_Y2 = 18.0f, ATK_C_MARK_Y = 0.1f, ATK_C_MARK_WAIT = 1.0f,
          ATK_C_EF_ZAN = 0.1f, ATK_C_EXP_TIME = 0.3f, ATK_C_TUTORIAL = -2.0f;
    eActionGuide ATK_C_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_C_LIFE_TIME1 = 1.5f, ATK_C_LIFE_TIME2 = 1.5f, ATK_C_LIFE_TIME3 = 0.2f, ATK_C_SLASH_LIFE = 0.9f,
          ATK_C_EXPLOSION_LIFE = 0.9f, ATK_C_COOL = 3.0f;
    EaseType ATK_C_EASE1 = EaseType::EaseOutQuad, ATK_C_EASE2 = EaseType::EaseOutQuad;
    float ATK_C_SLIP_RATE = 70.0f, ATK_C_SLIP_TIME = 10.0f, ATK_C_SLIP_INTERVAL = 10.0f, ATK_C_SLIP_DAMAGE = 100.0f;
    float ATK_C_START_WAIT1 = 3.0f, ATK_C_START_WAIT2 = 2.0f;
    // Attack D.
    float ATK_D_WAIT1 = 1.0f, ATK_D_WAIT2 = 1.5f, ATK_D_WAIT3 = 0.3f, ATK_D_EF_WAIT = 1.0f, ATK_D_EF_END = 2.0f,
          ATK_D_EF1_WAIT = 1.5f, ATK_D_EF1_END = 4.25f, ATK_D_EF2_WAIT0 = 0.1f, ATK_D_EF2_WAIT = 2.9f,
          ATK_D_EF2_END = 4.5f, ATK_D_EF2_FADE = 0.4f, ATK_D_EF2_HIT_WAIT = 0.1f, ATK_D_POS_Z = 50.0f,
          ATK_D_ROT_DEGREE = 60.0f, ATK_D_COOL = 2.0f, ATK_D_TUTORIAL = -0.5f;
    eActionGuide ATK_D_TUTORIAL_MARK = eActionGuide::SLIDE;
    float ATK_D_SLIP_RATE = 70.0f, ATK_D_SLIP_TIME = 10.0f, ATK_D_SLIP_INTERVAL = 10.0f, ATK_D_SLIP_DAMAGE = 100.0f;
    float ATK_D_START_WAIT1 = 3.0f, ATK_D_START_WAIT2 = 2.0f;
    // Attack E.
    float ATK_E_WAIT0A = 0.5f, ATK_E_WAIT0B = 0.5f, ATK_E_WAIT1A = 1.0f, ATK_E_WAIT1B = 1.0f, ATK_E_WAIT2 = 0.5f,
          ATK_E_WAIT3 = 3.0f;
    int32_t ATK_E_NUM = 2;
    float ATK_E_INTERVAL = 1.5f, ATK_E_SPEED0 = 3.0f, ATK_E_SPEED = 7.0f;
    TavroEngine::Vector3 ATK_E_POS1 = TavroEngine::Vector3(5, 20, 50), ATK_E_POS2 = TavroEngine::Vector3(0, 0, 10),
                         ATK_E_POS3 = TavroEngine::Vector3(-5, 20, -10), ATK_E_POS4 = TavroEngine::Vector3(0, 0, 20);
    float ATK_E_POS_Z1 = 50.0f, ATK_E_POS_X = 5.0f, ATK_E_YDEG = 15.0f, ATK_E_EF_WAIT1 = 1.0f, ATK_E_EF_WAIT2 = 1.0f,
          ATK_E_EF_WAIT3 = 0.1f, ATK_E_EF_WAIT1A = 0.1f, ATK_E_EF_INTERVAL = 0.5f;
    TavroEngine::Vector3 ATK_E_EF_POS = TavroEngine::Vector3(1, 0, 20);
    float ATK_E_TUTORIAL = -0.5f;
    eActionGuide ATK_E_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_E_SLIP_RATE = 70.0f, ATK_E_SLIP_TIME = 10.0f, ATK_E_SLIP_INTERVAL = 10.0f, ATK_E_SLIP_DAMAGE = 100.0f;
    EaseType ATK_E_EASE1 = EaseType::EaseOutQuad, ATK_E_EASE2 = EaseType::EaseInQuad,
             ATK_E_EASE2Y = EaseType::EaseInQuad, ATK_E_EASE3 = EaseType::EaseInQuad,
             ATK_E_EASE3Y = EaseType::EaseInQuad;
    float ATK_E_COOL = 3.0f, ATK_E_START_WAIT1 = 3.0f, ATK_E_START_WAIT2 = 2.0f;
    // Attack F.
    float ATK_F_WAIT1 = 1.0f, ATK_F_POS_Z = 50.0f;
    int32_t ATK_F_SERVANT_ID = 58;
    Tovrin1::Chase::eItemKind ATK_F_SERVANT_KIND = Tovrin1::Chase::eItemKind::ENEMY_058_01;
    int32_t ATK_F_SERVANT_NUM = 3;
    float ATK_F_SERVANT_INTERVAL = 1.5f, ATK_F_SERVANT_WAIT1 = 2.0f, ATK_F_SERVANT_SPEED = 10.0f,
          ATK_F_SERVANT_WAIT2 = 2.0f;
    float ATK_F_SLIP_RATE = 70.0f, ATK_F_SLIP_TIME = 10.0f, ATK_F_SLIP_INTERVAL = 10.0f, ATK_F_SLIP_DAMAGE = 100.0f;
    float ATK_F_TUTORIAL = -0.5f, ATK_F_COOL = 2.0f, ATK_F_EF_X1 = 1.0f, ATK_F_EF_X2 = 2.0f, ATK_F_EF_MAX_X = 2.6f;
    float ATK_F_START_WAIT1 = 3.0f, ATK_F_START_WAIT2 = 2.0f;

    // m_DistanceMin (10000 at the start) and m_BulletNum are the projectile link's.
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;
    float m_TargetX = 0, m_TargetZ = 0;
    Obj<TavroEngine::GameObject> m_HeadPosObj;
    Obj<TavroEngine::GameObject> rushEffect;
    bool m_ActionNA1done = false;
    int32_t atkB_side = 0;
    int32_t m_Atk_side = 0;
    float ATK_C_TUTORIAL2 = 0.5f;
    float ATK_D_TUTORIAL1 = 3.0f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Attack_00Org, m_FireHole_00Org, m_FireHole_01Org,
        m_ExplosionSlash_00Org, m_Explosion_00Org, m_FireLaser_00Org, m_FireLaser_01Org, m_FireLaser_02Org,
        m_GroundFire_00Org;

    cBoss065Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void Update() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeAtkD() override;
    IEnumerator ActionTypeAtkE() override;
    IEnumerator ActionTypeAtkF() override;
    IEnumerator ActionTypeDead() override;

    IEnumerator ActionAimReset(float time1);
    IEnumerator ActionAimRecover(float time1);
    void SetWind();
    void FadeLaser(const Obj<TavroEngine::GameObject>& laser);
    void CheckAtkA(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkAEnd();
    IEnumerator ActionTypeAtkB1(float wait);
    IEnumerator ActionTypeAtkB2();
    IEnumerator ActionTypeAtkB3(float wait, bool value);
    IEnumerator ActionTypeAtkB4();
    void CheckAtkC(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkC1();
    IEnumerator ActionTypeAtkC2(float waitTime);
    IEnumerator ActionTypeAtkC3(float waitTime);
    void CheckAtkD(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkD0();
    IEnumerator ActionTypeAtkD1();
    IEnumerator ActionTypeAtkD2();
    IEnumerator ActionTypeAtkE1();
    IEnumerator ActionTypeAtkE2();
    IEnumerator ActionTypeAtkE3();
    IEnumerator ActionTypeAtkF1();
    IEnumerator ActionTypeAtkF2(float wait);

    // Each attack's block of stage tunings, read at its start (D and C with their derived fields).
    void TuneA();
    void TuneB();
    void TuneC();
    void TuneD();
    void TuneE();
    void TuneF();
    // The burn roll with an attack's four settings (the frame's ailment roll of fire).
    static void RollBurn(float rate, float time, float interval, float damage) {
        RollAilment(GameEnum::Element::Fire, rate, time, interval, damage);
    }
    // Attack B's grid: columns and rows (each at least 1) and the course place of cell r.
    void PillarGrid(int32_t& nx, int32_t& nz) const;
    void PillarCell(int32_t r, int32_t nx, int32_t nz, float& x, float& z) const;
    // Attack F's summon place: the boss's x plus the side offset, clamped to the road, as posX ((x + 2) x 10).
    static int32_t SummonPosX(float x, float maxX);

    // What the fight did, for the trace.
    int32_t m_Summons = 0;
    int32_t m_Lasers = 0;
    int32_t m_Sweeps = 0;

private:
    void Closing();
    void Roll(float rate, float time, float interval, float damage);
    IEnumerator LaserStage(Obj<TavroEngine::GameObject> prefab, float life, bool stopAim);
};
