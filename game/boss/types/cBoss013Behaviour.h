#pragma once

// Boss 013's behaviour: the second behemoth, on the behemoth frame (cBossBehemoth.h) it shares with 012. Attack A
// sends a shock wave at a speed the stage may retune (BOSSVAR_001; guide: jump); attack B rises to 40 ahead and drops
// a volley of comets about the player (BOSSVAR_002 to 004 set their count and interval), graded as a dodge (guide:
// move); near attack A is a rolling charge that lines up beside the player and runs through its line; near attack B
// the maelstrom the player slides under; near attack C casts and regenerates the boss's hit points (BOSSVAR_010 to
// 012). Its own mechanism is the counter: an orbium hit of a damage effect type the stage enables (BOSSVAR_005 to
// 009 > 0) shows the counter aura, pulses the rim red and forces attack B next. Main thread only.

#include "game/boss/cBossBehemoth.h"

#include "engine/script/api/Vector3.h"

#include <array>

class cBoss013Behaviour : public cBossBehemothOf<cBoss013Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss013Behaviour, cBossBehaviour)

public:
    using eActionGuide = Tovrin1::Chase::eActionGuide;
    static constexpr const char* EFFCOMM = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/";
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type002/";
    static constexpr float DOSIN_CAMERA_COUNT = 0.5f, DOSIN_CAMERA_COUNT1 = 0.2f, DOSIN_CAMERA_RANGE = 0.4f,
                           DOSIN_CAMERA_SCALE = 0.7f;
    static constexpr float DAMAGE_FADE_START = 0.25f, DAMAGE_FADE_TIME = 0.2f, DAMAGE_FADE_VALUE = 2.0f;
    static constexpr float COUNTER_FADE_CYCLE = 1.0f;
    static constexpr int32_t BULLET_NUM = 1;
    // A death in the maelstrom takes its charge and storm down and closes the attack.
    static constexpr bool NB_DEATH_KEEPS_EFFECTS = false;
    // The killing hit plays no hit sound.
    static constexpr bool kKillingHitSounds = false;
    static inline System::String SE_NAME = u"bo_006002";

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_NearRollingAttack_00Org, m_NearMaelstrom_00Org, m_NearMaelstrom_01Org,
        m_Restart_00Org, m_Aria_Demo_00Org, m_Counter_00Org, m_Regen_00Org, m_SeObjOrg;

    System::String SE_RUN = u"se_chase_behemoth_run";
    System::String SE_SHOCKWAVE = u"se_chase_behemoth_shockwave";
    System::String SE_FIREWAVE = u"se_chase_behemoth_firewave";
    System::String SE_CHARGE = u"se_chase_behemoth_charge";
    System::String SE_CHARGE_END = u"se_chase_behemoth_charge_end";
    System::String SE_COUNTER = u"se_chase_grumhorn_counter";
    System::String SE_COMET_AURA = u"se_chase_behemoth_comet_aura";
    System::String SE_MAGIC_CAST = u"se_chase_grumhorn_magic_cast";
    System::String SE_REGENE = u"se_chase_grumhorn_regene";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    float ACTION_WAIT = 0.5f;
    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH = u"Death";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK006 = u"Attack006";
    System::String STATE_JUMP = u"Jump";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String STATE_RUN = u"Base Layer.Run_Natural";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_WAIT1 = 0.25f;
    float ATK_A_WAIT2 = 1.5f;
    float ATK_A_TUTORIAL = 0.7f;
    eActionGuide ATK_A_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_A_BULLET_SPEED0 = 0.8f;
    float ATK_A_BULLET_SPEED = 1.0f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_WAIT1 = 1.4f;
    float ATK_NA_WAIT2 = 2.0f;
    float ATK_NA_WAIT3 = 0.0f;
    float ATK_NA_SE_TIME = 1.2f;
    float ATK_NA_EF_TIME = 0.05f;
    float ATK_NA_CL_TIME1 = 2.8f;
    float ATK_NA_CL_TIME2 = 3.2f;
    float ATK_NA_POS_Z1 = 60.0f;
    float ATK_NA_POS_Z2 = -20.0f;
    float ATK_NA_POS_Z3 = 15.0f;
    float ATK_NA_TUTORIAL = 2.0f;
    eActionGuide ATK_NA_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_NA_MOVE_XRATE = 2.0f;
    float ATK_NA_OFFSETX = 1.0f;
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_TUTORIAL = 1.6f;
    eActionGuide ATK_NB_TUTORIAL_MARK = eActionGuide::SLIDE;
    float ATK_NB_WAIT1 = 0.25f;
    float ATK_NB_WAIT2 = 5.0f;
    float ATK_NB_POS_Z0 = 26.0f;
    float ATK_NB_POS_Z = 33.0f;
    float ATK_NB_CHARGE_TIME = -2.0f;
    float ATK_NB_CHARGE_SE0 = -2.0f;
    float ATK_NB_CHARGE_SE1 = -0.5f;
    float ATK_NB_CHARGE_SE2 = 0.0f;
    float ATK_NB_CHARGE_SE3 = 0.0f;
    float ATK_NB_STORM_TIME = 1.9f;
    float ATK_NB_LAND_EF_TIME = 3.5f;
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_TUTORIAL = 0.5f;
    eActionGuide ATK_B_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_WAIT2 = 2.5f;
    int32_t ATK_B_BULLTE_NUM = 4;
    float ATK_B_BULLTE_INT = 0.5f;
    float ATK_B_BULLTE_SCALE = 1.0f;
    float ATK_B_BULLET_COOL = 2.0f;
    float ATK_B_WAIT3 = 2.0f;
    float ATK_B_POS_Z0 = 20.0f;
    float ATK_B_POS_Z1 = 40.0f;
    float ATK_NC_KEY_WAIT = 0.4f;
    float ATK_NC_POS_Z = 50.0f;
    float ATK_NC_WAIT1 = 2.0f;
    float ATK_NC_CAST_TIME = 1.0f;
    float ATK_NC_REGENE_TIME = 2.0f;
    float ATK_NC_HEAL_INT = 1.5f;
    float ATK_NC_HEAL = 1000.0f;
    float ATK_NC_HEAL_TIME = 4.0f;
    float ATK_NC_TUTORIAL = 2.0f;
    eActionGuide ATK_NC_TUTORIAL_MARK = eActionGuide::NONE;
    float RESTART_EF_TIME = 0.4f;
    float RESTART_EF_SCALE = 1.0f;
    float LAYER_Y = 0.25f;
    int32_t m_Affinity = 0;
    bool m_CounterAttack = false;
    // m_DistanceMin is the projectile link's (the comets lower it), registered here.
    Obj<TavroEngine::GameObject> m_CounterObj;
    std::array<TavroEngine::Vector3, 3> bulletPosC{TavroEngine::Vector3(0, 0, 0), TavroEngine::Vector3(-0.1f, 0, -10),
                                                   TavroEngine::Vector3(0.1f, 0, 10)};
    std::array<TavroEngine::Vector3, 1> bulletPosA{TavroEngine::Vector3(0, 6, 0)};
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    bool m_InCounter2Model = false;
    Obj<TavroEngine::GameObject> m_NearRollingAttack;
    Obj<TavroEngine::GameObject> m_ChargeObj;
    Obj<TavroEngine::GameObject> m_StormObj;
    Obj<TavroEngine::GameObject> restartObj;

    cBoss013Behaviour() { m_DistanceMin = 10000.0f; }
    void preload() override;
    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkC() override;

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkNC(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkB1();
    // The regeneration: ATK_NC_HEAL every ATK_NC_HEAL_INT while ATK_NC_HEAL_TIME lasts; it outlives the attack.
    IEnumerator ActionTypeNAtkC1();
    // The counter pulse: the rim toward (2, 0, 0) and back each second while the counter is pending.
    IEnumerator Counter2Model();

    // The stage's retuning, read as each attack starts: attack A's speed, attack B's volley, near attack C's heals.
    void ReadAttackA();
    void ReadAttackB();
    void ReadNearC();
    // Whether a hit of `kind` and effect type `type` makes the counter pending with the affinity bits `affinity`.
    static bool CounterHit(int32_t affinity, eStageParamKind kind, Tovrin1::GM::eEffectType type);

    // The behemoth frame's hooks.
    void StartMore();
    void UpdateMore();
    void AfterDamage(int64_t damageValue);
    eActionGuide NaGuide() const { return ATK_NA_TUTORIAL_MARK; }
    eActionGuide NbGuide() const { return ATK_NB_TUTORIAL_MARK; }
    static void StormMade(const Obj<TavroEngine::GameObject>& storm);

    // Heals given and counters taken, for the trace of a fight and the tests.
    int32_t m_Heals = 0;
    int32_t m_Counters = 0;
};
