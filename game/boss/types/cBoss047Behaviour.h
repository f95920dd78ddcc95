#pragma once

// Bosses 047 and 050, the winged drainers: the fields their projectiles read (the drain's absorbed damage and its
// sounds, 050's tornado count and loop) and the attacks built so far: 047's course wave (attack E) and 050's
// tornadoes (attack A), each reading its stage tuning at its start and judging the dodge from DistanceMin. Their
// other attacks are still the base's. Main thread only.

#include "game/boss/cBossFormsOf.h"

class cBoss047Behaviour : public cBossFormsOf<cBoss047Behaviour> {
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
    int64_t m_AbsorpVal = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;

    cBoss047Behaviour() { m_DistanceMin = LARGE_NUM; }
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

class cBoss050Behaviour : public cBossFormsOf<cBoss050Behaviour> {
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
    int64_t m_AbsorpVal = 0;
    int32_t m_TornadeNum = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;

    cBoss050Behaviour() { m_DistanceMin = LARGE_NUM; }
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
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    // Attack A's block: BOSSVAR_001 (speed; 7 when not above 0, and then the interval 1 too) and BOSSVAR_002
    // (interval), clamped to 0.1 to 20 and 0.01 to 5.
    void ReadTornadoTuning();
    // Every value the tornadoes gave TornadeNum, for the tests.
    std::vector<int32_t> m_TornadeTrace;
    int32_t m_Dodges = 0, m_CoolDodges = 0;
};
