#pragma once

// Boss 085's behaviour: the ice caster. The entity stores the prefab parts "handPos" and "RightHand" in m_HandPosObj
// and m_RightHandObj. Every frame the control object turns toward the player by the aim weight m_AimRate, which the
// attacks switch off and ramp back. Attack A raises a fan of ice spikes ring by ring toward the player; B fires
// spinning spears that fall on the position locked at its start; C drops ice blocks on a grid of cells ahead of the
// player; D breathes a cold breath at a held distance; E chases the player with an ice sword that bursts; F carries
// a tornado at the player. Each attack reads its block of the stage's BOSSVAR_001 to _046 (the block takes its
// defaults when its first value is not above 0) and A, B, C, E and F judge the dodge. Its dodge distance starts at
// 10000 (the projectile link's own start is 1e7). It stands on the elemental flyers' frame (cBossElemental.h) with
// boss 065: its hurt and death animations are triggers, its opening leaves the 2D collision and its start-up starts
// the move loop. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/boss/cBossElemental.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

#include <vector>

namespace TavroEngine {
class GameObject;
}

class cBoss085Behaviour : public cBossElementalOf<cBoss085Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss085Behaviour, cBossBehaviour)
public:
    static constexpr float LARGE_NUM = 10000.0f;
    static constexpr bool kAnimTriggers = true;
    static constexpr bool kOpenCollision = true;
    static constexpr float kBodyRadius = 0.5f;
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

    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss022_Type001/";
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_ColdBreath_00Org, m_IceSword_00Org,
        m_Tornado_00Org;

    void preload() override;
    static void unload();
    void Update() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeAtkD() override;
    IEnumerator ActionTypeAtkE() override;
    IEnumerator ActionTypeAtkF() override;
    IEnumerator ActionTypeRestart() override;
    IEnumerator ActionTypeDead() override;

    int32_t get_BulletCount() const { return m_BulletCount; }
    void set_BulletCount(int32_t v) { m_BulletCount = v; }

    IEnumerator ActionAimOn(float waitTime);
    IEnumerator ActionAimOff(float waitTime);
    IEnumerator PlayNa(System::String na, float waitTime);
    IEnumerator PlayNaForce(System::String na, float waitTime);
    IEnumerator ActionTypeAtkA1();
    IEnumerator ActionTypeAtkA2();
    IEnumerator ActionTypeAtkB1();
    IEnumerator ActionTypeAtkB2();
    IEnumerator ActionTypeAtkB3();
    IEnumerator ActionTypeAtkB4();
    IEnumerator ActionTypeAtkC1();
    IEnumerator ActionTypeAtkC2(float wait);
    IEnumerator ActionTypeAtkC3();
    IEnumerator ActionTypeAtkD1();
    IEnumerator ActionTypeAtkD2();
    IEnumerator ActionTypeAtkE1();
    IEnumerator ActionTypeAtkE2();
    IEnumerator ActionTypeAtkF1();
    IEnumerator ActionTypeAtkF2();

    // The dodge judgement's grade (cBossForms::DodgeGrade) in this boss's numbering: 2 a nice dodge (above the
    // limit), 1 a cool one (above 0), 0 none (hit).
    static int32_t DodgeGrade(float d, float cool);
    // The freeze roll's test (the frame's ailment test).
    static bool FreezeRolls(float rate, float draw) { return AilmentRolls(rate, draw); }
    // The freeze roll with an attack's four ailment settings (the frame's ailment roll of freeze).
    static void RollFreeze(float rate, float time, float interval, float damage) {
        RollAilment(GameEnum::Element::Freeze, rate, time, interval, damage);
    }
    // The start-up's sound: the move loop once the sound body is wired.
    void SoundWired() { PlayAudio(SE_MOVE_LOOP, nullptr); }
    // Attack C's grid (columns by rows; neither raised to 1) and the course position of cell r.
    void RockGrid(int32_t& cols, int32_t& rows) const;
    void RockCell(int32_t r, int32_t cols, int32_t rows, float& x, float& z) const;
    // The smallest free cell at or above r0 among the `taken` ones (cBossForms::FreeCell).
    static int32_t FreeCell(int32_t r0, const std::vector<int32_t>& taken);
    // Each attack's block of stage tunings (BOSSVAR_001 to _046), read at its start.
    void TuneA();
    void TuneB();
    void TuneC();
    void TuneD();
    void TuneE();
    void TuneF();
    // Attack A's ring count: ATK_A_EF_LENGTH / ATK_A_EF_INT_TIME in single precision, truncated.
    int32_t RingCount() const;

    // What the fight did, for the trace.
    int32_t m_Rings = 0;
    int32_t m_Pillars = 0;
    int32_t m_Restarts = 0;

private:
    void Open(eAction action);
    void Close();
    IEnumerator Window(float t);
    void Grade(float cool) { Rate(m_DistanceMin, cool); }
    void HitMark();
    bool ChaseStep(float speed, float area, bool inclusive);
};
