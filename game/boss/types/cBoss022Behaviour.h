#pragma once

// Boss 022's behaviour: the sword speaker, on the shared forms (cBossFormsOf: the standard damage intake with its
// hurt and death triggers and the dying line after the stop; the turn's arithmetic; the guides) with the standard
// death and the mid-size fade. Every attack first reads its block of stage tunings (cBossForms::ReadStageTuning)
// and drives its events from one phase clock: far attack A's sword stroke sends a crack down the road; far attack B
// follows the player's lane and dashes in with a kick and a slash under a slow-motion window that grades how late
// the player slid (the time scale is put back however the window ends, the boss's death included); far attack C's
// charged shot; near attack A's earth hand (the stage's boss camera) and ice wave; near attack B steps back and fans
// five dark balls across the road, graded by their closest approach; near attack C drops a black spot under the
// player that raises a tornado, graded the same way (the grading ends without a grade once the spot is gone and no
// tornado came). Its restart turns it round, speaks and warps in; its update turns it toward the player. Main thread
// only.

#include "game/boss/cBossFormsOf.h"
#include "game/chase/runtime/cChaseInterpolate.h"

class cBoss022Behaviour : public cBossFormsOf<cBoss022Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss022Behaviour, cBossBehaviour)

public:
    static constexpr bool kDamageTriggers = true;
    // The short aim-on; the aim-off only fades the aim weight out, the body left as turned.
    static constexpr bool kLongAim = false;
    static constexpr bool kAimOffFades = true;
    static constexpr float LARGE_NUM = 10000.0f;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss011_Type001/";

    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_DEATH = u"Death";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String STATE_ATTACK002 = u"Attack002";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK006 = u"Attack005";
    System::String SE_DATA = u"bo_011001";
    System::String SE_MOVE_LOOP = u"se_chase_malvekos_move_loop";
    System::String SE_SCRATCH_ROAD = u"se_chase_malvekos_scratch_road";
    System::String SE_SHOCKWAVE_FIRE = u"se_chase_malvekos_shockwave_fire";
    System::String SE_WHITE_SMOKE = u"se_chase_malvekos_white_smoke";
    System::String SE_ICE_PILLAR = u"se_chase_malvekos_ice_pillar";
    System::String SE_DARKBALL = u"se_chase_malvekos_darkball";
    System::String SE_BLACK_SPOT = u"se_chase_malvekos_black_spot";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String NA_04_001_001 = u"na_04_001_001_malvek";
    System::String NA_04_002_001 = u"na_04_002_001_malvek";
    System::String NA_04_003_001 = u"na_04_003_001_malvek";
    System::String NA_04_004_001 = u"na_04_004_001_malvek";
    System::String NA_04_005_001 = u"na_04_005_001_malvek";
    System::String NA_04_006_001 = u"na_04_006_001_malvek";
    System::String NA_04_006_002 = u"na_04_006_002_malvek";
    System::String NA_07_003_001 = u"na_07_003_001_malvek";
    System::String NA_07_004_001 = u"na_07_004_001_malvek";
    float ATK_RS_WAITNA = 0.5f;
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_SWISH_TIME = 1.0f;
    float ATK_A_SHINE_TIME = 1.0f;
    float ATK_A_NA_TIME = 1.0f;
    float ATK_A_SCRATCH_TIME = 1.5f;
    float ATK_A_BULLET_SPEED0 = 4.0f;
    float ATK_A_BULLET_SPEED = 1.5f;
    float ATK_A_BULLET_Y = 0.0f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_POS_Z_SPD = 0.5f;
    float ATK_A_TUTORIAL = 0.5f;
    float ATK_B_WAIT1 = 2.0f;
    float ATK_B_WAIT2 = 0.5f;
    float ATK_B_WAIT3 = 2.0f;
    float ATK_B_DASH_TIME = 1.5f;
    float ATK_B_KICK_TIME = 1.5f;
    float ATK_B_SLOW_ON = 1.5f;
    float ATK_B_SLOW_OFF = 1.5f;
    float ATK_B_SLOW_TIME = 0.4f;
    float ATK_B_SLASH_TIME = 1.5f;
    float ATK_B_SLASH_Y = 0.5f;
    float ATK_B_POS_Z1 = 70.0f;
    float ATK_B_POS_Z2 = 30.0f;
    float ATK_B_TUTORIAL = 0.5f;
    float ATK_B_NA1_TIME = 1.0f;
    float ATK_B_NA2_TIME = 2.0f;
    float ATK_B_BULLET_COOL = 0.5f;
    float ATK_B_AIMOFF_TIME = 0.5f;
    float ATK_B_AIMON_TIME = 0.5f;
    cChaseInterpolate::EaseType ATK_B_EASE = cChaseInterpolate::EaseType::EaseInOutQuad;
    float ATK_C_WAIT1 = 2.0f;
    float ATK_C_WAIT2 = 2.0f;
    float ATK_C_CHARGE_TIME = 1.0f;
    float ATK_C_CHARGE_OFF = 1.0f;
    float ATK_C_SHOT_TIME = 1.5f;
    float ATK_C_SHOT_OFF = 1.5f;
    float ATK_C_BULLET_TIME = 1.5f;
    float ATK_C_BULLET_SPEED0 = 2.0f;
    float ATK_C_BULLET_SPEED = 1.5f;
    float ATK_C_POS_Z1 = 70.0f;
    float ATK_C_POS_Z1_SPEED = 0.5f;
    float ATK_C_NA_TIME = 1.0f;
    float ATK_C_TUTORIAL = 0.5f;
    float ATK_NA_WAIT1 = 2.0f;
    float ATK_NA_WAIT2 = 2.0f;
    float ATK_NA_HAND_TIME = 1.0f;
    float ATK_NA_BULLET_TIME = 1.5f;
    float ATK_NA_BULLET_SPEED0 = 4.0f;
    float ATK_NA_BULLET_SPEED = 1.5f;
    float ATK_NA_POS_Z1 = 70.0f;
    float ATK_NA_POS_Z1_SPEED = 0.5f;
    float ATK_NA_NA_TIME = 1.0f;
    float ATK_NA_TUTORIAL = 0.5f;
    float ATK_NA_DOSIN_WAIT = 1.0f;
    float ATK_NB_WAIT1 = 2.0f;
    float ATK_NB_WAIT2 = 2.0f;
    float ATK_NB_BACK_TIME = 0.2f;
    float ATK_NB_BULLET_TIME = 1.5f;
    float ATK_NB_BULLET_INTERVAL = 0.2f;
    float ATK_NB_BULLET_Y = 1.0f;
    float ATK_NB_BULLET_STEP = 0.5f;
    int32_t ATK_NB_BULLET_NUM = 5;
    float ATK_NB_BULLET_WID = 6.0f;
    float ATK_NB_BULLET_WAIT = 2.0f;
    float ATK_NB_BULLET_SPEED0 = 40.0f;
    float ATK_NB_BULLET_SPEED1 = 4.0f;
    float ATK_NB_BULLET_SPEED2 = 10.0f;
    float ATK_NB_BULLET_SPEED3 = 5.0f;
    float ATK_NB_POS_Z1 = 30.0f;
    float ATK_NB_POS_Z1_SPEED = 0.5f;
    float ATK_NB_POS_Z2 = 70.0f;
    float ATK_NB_NA_TIME = 1.0f;
    float ATK_NB_TUTORIAL = 0.5f;
    cChaseInterpolate::EaseType ATK_NB_EASE = cChaseInterpolate::EaseType::EaseInOutQuad;
    float ATK_NB_COOL = 0.5f;
    float ATK_NC_WAIT1 = 2.0f;
    float ATK_NC_WAIT2 = 2.0f;
    float ATK_NC_BULLET_TIME = 1.5f;
    float ATK_NC_BULLET_SPEED = 1.5f;
    float ATK_NC_STAIN_RADIUS = 0.5f;
    float ATK_NC_TORNADE_TIME = 1.0f;
    float ATK_NC_STAIN_SCALE = 1.0f;
    float ATK_NC_TORNADE_LIFE = 1.0f;
    float ATK_NC_POS_Z1 = 70.0f;
    float ATK_NC_NA_TIME = 1.0f;
    float ATK_NC_TUTORIAL = 0.5f;
    float ATK_NC_COOL = 0.5f;
    float ATK_DEAD_NA_TIME = 0.5f;
    float ATK_RS_WARP_TIME = 0.5f;
    float ATK_RS_WARP_LIFE = 3.0f;
    float ATK_RS_AIMON_TIME = 0.2f;
    float DISTANCE_OFFSET = 5.0f;
    // The tornado's loop, played by the tornado (0226) on itself.
    System::String SE_TORNADO_LOOP = u"se_chase_malvekos_tornado_loop";
    // m_DistanceMin and m_BulletNum are the projectile link's.
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;
    Obj<TavroEngine::GameObject> m_ChargeObj;
    Obj<TavroEngine::GameObject> m_ShotObj;
    bool m_ActionTypeNAtkB1 = false;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Attack_SwordLine_01Org, m_Attack_Swordshine_00Org,
        m_FarAttack2_Dash_00Org, m_FarAttack2_Kick_00Org, m_FarAttack3_Charge_00Org, m_FarAttack3_Shot_00Org,
        m_BackStep_00Org, m_EarthHand_00Org, m_Warp_00Org;

    cBoss022Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void Start() override;
    void Update() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeNAtkC() override;
    IEnumerator ActionTypeRestart() override;
    IEnumerator ActionTypeRestart2() override;
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    // After the killing hit's stop: the dying line.
    void AfterDeath() { StartCoroutine(PlayNaForce(NA_07_004_001, ATK_DEAD_NA_TIME)); }

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkC(float& curTime, float deltaTime);
    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    void CheckAtkNC(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkB1();
    IEnumerator ActionTypeNAtkB1();
    IEnumerator ActionTypeNAtkC1();
    IEnumerator PlayNa(System::String na, float waitTime);
    IEnumerator PlayNaForce(System::String na, float waitTime);

    // The stage tunings of each attack (the blocks of BOSSVAR_001 to _013), read when the attack starts.
    void TuneAtkA();
    void TuneAtkB();
    void TuneAtkC();
    void TuneNAtkA();
    void TuneNAtkB();
    void TuneNAtkC();
    // The slow-motion window's grade from the share of the window left when the player slid (none when hit).
    static int32_t SlideGrade(bool hit, bool semi, float rateLeft, float cool);
    // The spot of the running near attack C (its grading ends without a grade once the spot is gone untornadoed).
    Ref<cChaseEnemy> m_Stain;

    // Whether far attack B's slow-motion window is open (the time scale lowered).
    bool SlowWindowOpen() const { return m_SlowRestore >= 0; }

    // What the fight did, for the trace.
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;
    int32_t m_SlowWindows = 0;

private:
    // The time scale the open slow-motion window lowered, restored when it ends however it ends (-1: none open).
    float m_SlowRestore = -1;
    float Ahead(float distance) const;
    void Grade(float cool);
    void EndAction();
    Obj<TavroEngine::GameObject> AtBoss(const Obj<TavroEngine::GameObject>& prefab);
    Obj<TavroEngine::GameObject> OnBoss(const Obj<TavroEngine::GameObject>& prefab);
    Obj<TavroEngine::GameObject> AtControl(const Obj<TavroEngine::GameObject>& prefab);
    bool Enter(const Ref<cChaseEnemy>& shot, const Obj<TavroEngine::GameObject>& object);
    void RestoreTimeScale();
};
