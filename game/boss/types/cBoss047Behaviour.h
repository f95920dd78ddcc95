#pragma once

// Bosses 047 and 050, the winged drainers, on one frame (cBossWingedOf<T>): the drain written once (047's attack F,
// 050's near attack B: the boss closes in, casts a circle and, with the player inside when the cast ends, drains
// the player and heals by what the drain took; otherwise "MISS!" shows over it and the escape is graded), 047's
// course wave (attack E) and 050's tornadoes (attack A), each reading its stage tuning at its start. Their other
// attacks are still the base's. Main thread only.

#include "game/boss/cBossFormsOf.h"

namespace Tovrin1::Chase {
class cChaseBullet0471;
class cChaseBullet0473;
class cChaseBullet0474;
class cChaseBullet0502;
class cChaseBullet0504;
class cChaseBullet0506;
} // namespace Tovrin1::Chase

// What the drain reads of its class (047's ATK_F_ fields, 050's ATK_NB_ fields), taken when the attack starts.
// Plain values only: the compiler destroyed a coroutine's by-value argument holding a string twice (the miss
// text comes from the class, MissName).
struct cBossDrainArgs {
    cBossBehaviour::eAction action;
    bool counted;                 // 047: drains are counted against ATK_F_DRAIN_NUM a battle
    bool stopInside;              // 047: the approach ends once the player is inside the circle
    float startWait1, startWait2; // WaitForRun's waits (047), 0 for none
    float moveSpeed0, radius, moveTime, moveSpeed, drainTime, drainScale, markPosY, tutorial, wait1A, t1, t2, t3,
        wait1B, y0, y1, missY, cool, wait2, holdAfterCatch, holdAfterMiss;
};

template <class T> class cBossWingedOf : public cBossFormsOf<T> {
public:
    // The drain; `a` holds the class's tuning as its stage block left it.
    IEnumerator Drain(cBossDrainArgs a);
    // What the drains did, for the trace and the tests.
    int32_t m_Drains = 0, m_Misses = 0, m_MissCool = 0;
    int64_t m_Healed = 0;
};

class cBoss047Behaviour : public cBossWingedOf<cBoss047Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss047Behaviour, cBossBehaviour)
public:
    static constexpr float ATK_E_POS_Z = 70.0f;
    static constexpr float LARGE_NUM = 10000.0f;
    System::String SE_NAME = u"bo_012002";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String SE_BULLET = u"se_chase_simorgh_bullet";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_DAMAGE = u"damage";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_E_WAIT1 = 1.0f;
    float ATK_E_WAIT2 = 1.5f;
    float ATK_E_EF_SPEED0 = 0.5f;
    float ATK_E_EF_SPEED = 5.0f;
    float ATK_E_EF_POSY = 1.0f;
    float ATK_E_TUTORIAL = 0.7f;
    System::String STATE_ATTACK006B = u"Attack006_bool";
    System::String STATE_ATTACK006T = u"Attack006_triger";
    System::String SE_MAGIC_CAST = u"se_magic_cast";
    System::String SE_MAGIC_CIRCLE = u"se_magic_circle";
    System::String SE_DRAIN_LOOP = u"se_chase_simorgh_drain_loop";
    System::String SE_RECOVER = u"se_chase_simorgh_recover";
    System::String SE_MISS = u"se_chase_simorgh_miss";
    float ATK_F_WAIT1A = 0.1f;
    float ATK_F_WAIT1B = 0.1f;
    float ATK_F_WAIT2 = 0.5f;
    float ATK_F_WAIT3 = 3.0f;
    float ATK_F_MARK_POSY = 0.1f;
    float ATK_F_MISS_Y = 3.0f;
    System::String ATK_F_MISS_NAME = u"MISS!";
    float ATK_F_MOVE_SPEED0 = 5.0f;
    float ATK_F_RADIUS = 2.3f;
    float ATK_F_MOVE_TIME = 3.0f;
    float ATK_F_MOVE_SPEED = 2.0f;
    float ATK_F_DRAIN_TIME = 2.0f;
    float ATK_F_DRAIN_SCALE = 2.0f;
    int32_t ATK_F_DRAIN_NUM = 1;
    float ATK_F_DRAIN_T1 = 0.7f;
    float ATK_F_DRAIN_T2 = 0.65f;
    float ATK_F_DRAIN_T3 = 0.75f;
    float ATK_F_DRAIN_Y0 = 0.88f;
    float ATK_F_DRAIN_Y1 = 0.0f;
    float ATK_F_TUTORIAL = -1.0f;
    float ATK_F_COOL = 2.0f;
    float ATK_F_START_WAIT1 = 3.0f;
    float ATK_F_START_WAIT2 = 2.0f;
    bool m_CancelAttack = false;
    int64_t m_AbsorpVal = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_Drain_getOrg;
    // Drains started in the battle, kept between the stages of one battle.
    static inline int32_t m_DrainNum = 0;
    using Mark = Tovrin1::Chase::cChaseBullet0471;
    using ShootOut = Tovrin1::Chase::cChaseBullet0473;
    using Hit = Tovrin1::Chase::cChaseBullet0474;

    cBoss047Behaviour() { m_DistanceMin = LARGE_NUM; }
    IEnumerator ActionTypeAtkF() override;
    // Attack F's block: BOSSVAR_012 to _015 and _017.
    void ReadDrainTuning();
    // The miss panel's text (ATK_F_MISS_NAME, ATK_NB_MISS_NAME).
    const System::String& MissName() const;
    // The drain's animator steps.
    void CastStarts();
    void CastEnds();
    void DrainEnds();
    void preload() override;
    static void unload();
    void Start() override;
    IEnumerator ActionTypeAtkE() override;
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    // Attack E's speed from BOSSVAR_011 (7 when not above 0), clamped to 0.1 to 20.
    void ReadWaveTuning();
    int32_t m_Waves = 0;
};

class cBoss050Behaviour : public cBossWingedOf<cBoss050Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss050Behaviour, cBossBehaviour)
public:
    static constexpr float ATK_A_POS_Z = 70.0f;
    static constexpr float LARGE_NUM = 10000.0f;
    System::String SE_NAME = u"bo_013001";
    System::String STATE_ATTACK006 = u"Attack006";
    System::String SE_TORNADE_LOOP = u"se_chase_simorgh_tornado_loop";
    System::String SE_BULLET = u"se_chase_simorgh_bullet";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_DAMAGE = u"damage";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_WAIT1 = 0.4f;
    float ATK_A_WAIT2 = 1.3f;
    float ATK_A_EF_SPEED0 = 0.5f;
    float ATK_A_EF_SPEED = 5.0f;
    float ATK_A_EF_INTERVAL = 1.0f;
    float ATK_A_EF_POSY = 0.0f;
    int32_t ATK_A_EF_NUM = 2;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_A_COOL = 3.0f;
    static constexpr float ATK_B_POS_Z = 70.0f;
    System::String SE_WALLWIND = u"se_chase_garuda_wallwind";
    float ATK_B_WAIT1 = 0.4f;
    float ATK_B_WAIT2 = 1.3f;
    float ATK_B_EF_SPEED0 = 0.5f;
    float ATK_B_EF_SPEED = 5.0f;
    float ATK_B_EF_POSY = 1.0f;
    float ATK_B_TUTORIAL = 1.0f;
    System::String STATE_ATTACK004 = u"Attack004";
    System::String SE_DRAIN_LOOP = u"se_chase_simorgh_drain_loop";
    System::String SE_RECOVER = u"se_chase_simorgh_recover";
    System::String SE_MISS = u"se_chase_simorgh_miss";
    System::String SE_MAGIC_CAST = u"se_magic_cast";
    System::String SE_MAGIC_CIRCLE = u"se_magic_circle";
    float ATK_NB_WAIT1A = 0.43f;
    float ATK_NB_WAIT1B = 0.43f;
    float ATK_NB_WAIT2 = 0.5f;
    float ATK_NB_WAIT3 = 0.5f;
    float ATK_NB_MARK_POSY = 0.1f;
    float ATK_NB_MISS_Y = 1.5f;
    System::String ATK_NB_MISS_NAME = u"MISS!";
    float ATK_NB_MOVE_SPEED0 = 10.0f;
    float ATK_NB_RADIUS = 2.0f;
    float ATK_NB_MOVE_TIME = 3.0f;
    float ATK_NB_MOVE_SPEED = 2.0f;
    float ATK_NB_DRAIN_SCALE = 2.0f;
    float ATK_NB_DRAIN_TIME = 2.0f;
    float ATK_NB_SLOWDOWN_TIME = 3.0f;
    float ATK_NB_DRAIN_T1 = 0.1f;
    float ATK_NB_DRAIN_T2 = 1.4f;
    float ATK_NB_DRAIN_T3 = 1.5f;
    float ATK_NB_DRAIN_Y0 = 0.88f;
    float ATK_NB_DRAIN_Y1 = 0.88f;
    float ATK_NB_TUTORIAL = 1.0f;
    float ATK_NB_COOL = 3.0f;
    bool m_CancelAttack = false;
    int64_t m_AbsorpVal = 0;
    int32_t m_TornadeNum = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_Drain_getOrg;
    using Mark = Tovrin1::Chase::cChaseBullet0502;
    using ShootOut = Tovrin1::Chase::cChaseBullet0506;
    using Hit = Tovrin1::Chase::cChaseBullet0504;

    cBoss050Behaviour() { m_DistanceMin = LARGE_NUM; }
    IEnumerator ActionTypeNAtkB() override;
    // Near attack B's block: BOSSVAR_007 to _011.
    void ReadDrainTuning();
    // The miss panel's text (ATK_F_MISS_NAME, ATK_NB_MISS_NAME).
    const System::String& MissName() const;
    // The drain's animator steps.
    void CastStarts();
    void CastEnds();
    void DrainEnds();
    int32_t get_TornadeNum() const { return m_TornadeNum; }
    void set_TornadeNum(int32_t value) {
        m_TornadeNum = value;
        m_TornadeTrace.push_back(value);
    }
    void preload() override;
    static void unload();
    void Start() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkA1();
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    // Attack A's block: BOSSVAR_001 (speed; 7 when not above 0, and then the interval 1 too) and BOSSVAR_002
    // (interval), clamped to 0.1 to 20 and 0.01 to 5.
    void ReadTornadoTuning();
    // Every value the tornadoes gave TornadeNum, for the tests.
    std::vector<int32_t> m_TornadeTrace;
    int32_t m_Dodges = 0, m_CoolDodges = 0, m_Waves = 0;
};
