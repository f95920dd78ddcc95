#pragma once

// Boss 015's behaviour: the fire demon, on the shared forms (cBossFormsOf: the long aim-on, the turn toward the
// player after AIM_WAIT, the standard damage intake). Attack B lunges at the player in a damaging aura, dives under
// the road and rises out of a ground burst (guide: slide); attack C raises fire walls and lobs a fireball that leaves
// a wall where it lands (guide: jump); attack E throws a fan of five big fireballs from one side, each leaving a fire
// point racing at the player (guide: move); attack G spins a fire laser twice round (guide: slide); near attack A
// sets a fire laser and a fire wall (guide: jump); near attack B sweeps a rolling fire attack back past the player
// (guide: slide). Its aim-off does nothing while the aim is already off, and its death also stops the body's attached
// effects. Main thread only.

#include "game/boss/cBossFormsOf.h"

#include <array>

class cBoss015Behaviour : public cBossFormsOf<cBoss015Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss015Behaviour, cBossBehaviour)

public:
    static constexpr bool kLongAim = true;
    // Its aim-off does nothing while the aim is off already (m_AimRate 0 or below).
    static constexpr bool kAimOffOnlyAimed = true;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss008_Type001/";

    System::String STATE_ATTACK002 = u"attack002";
    System::String STATE_ATTACK002_01 = u"Attack002_01";
    System::String STATE_ATTACK005L = u"attack005_left";
    System::String STATE_ATTACK005R = u"attack005_right";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_ATTACK007 = u"Attack007";
    System::String STATE_ATTACK008 = u"Attack008";
    System::String STATE_ATTACK009 = u"Attack009";
    System::String STATE_ATTACK010 = u"Attack010";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_FIREBALL = u"se_chase_efreet_fireball";
    System::String SE_FIREBALL_HIT = u"se_chase_efreet_fireball_hit";
    System::String SE_FIREWALL_LOOP = u"se_chase_efreet_firewall_loop";
    System::String SE_FIREPILLAR = u"se_chase_efreet_firepillar";
    System::String SE_MOVE_LOOP = u"se_chase_efreet_move_loop";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_Z1 = 70.0f;
    float ATK_B_Z2 = 5.0f;
    float ATK_B_WAIT2 = 1.5f;
    float ATK_B_WAIT3 = 1.0f;
    float ATK_B_WAIT4 = 1.0f;
    float ATK_B_EF1_TIME = 0.5f;
    float ATK_B_EF2_TIME = 1.5f;
    float ATK_B_TUTORIAL = 2.0f;
    float ATK_C_WAIT1 = 0.6f;
    float ATK_C_WAIT2 = 0.4f;
    float ATK_C_Z1 = 70.0f;
    float ATK_C_EF1_TIME = 1.0f;
    float ATK_C_EF2_TIME = 2.0f;
    float ATK_C_EF3_TIME = 2.0f;
    float ATK_C_EF4_TIME = 3.0f;
    float ATK_C_BULLET_SPEED_Y = 5.0f;
    float ATK_C_BULLET_GRAVITY = 5.0f;
    float ATK_C_TUTORIAL = 2.0f;
    float ATK_E_WAIT1 = 0.4f;
    float ATK_E_WAIT2 = 3.0f;
    float ATK_E_Z1 = 50.0f;
    float ATK_E_Z2 = 50.0f;
    float ATK_E_TUTORIAL = 1.0f;
    float ATK_G_Z1 = 50.0f;
    float ATK_G_EF1_TIME = 1.0f;
    float ATK_G_EF2_TIME = 1.0f;
    float ATK_G_ROT1 = 1.0f;
    float ATK_G_ROT2 = 1.0f;
    float ATK_G_ROT_SCALE1 = 60.0f;
    float ATK_G_TUTORIAL = 1.0f;
    float ATK_NA_WAIT1 = 5.4f;
    float ATK_NA_WAIT2 = 2.0f;
    float ATK_NA_POS_Z1 = 60.0f;
    float ATK_NA_EF1_TIME = 1.0f;
    float ATK_NA_EF2_TIME = 2.0f;
    float ATK_NA_TUTORIAL = 2.0f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 1.0f;
    float ATK_NB_WAIT3 = 3.4f;
    float ATK_NB_WAIT4 = 1.0f;
    float ATK_NB_WAIT5 = 1.0f;
    float ATK_NB_WAIT6 = 1.0f;
    float ATK_NB_POS_Z1 = 60.0f;
    float ATK_NB_POS_Z2 = -20.0f;
    float ATK_NB_POS_Z3 = 20.0f;
    float ATK_NB_TUTORIAL = 2.0f;
    float ATK_NB_EF_TIME1 = 1.0f;
    float ATK_NB_EF_SCALE = 1.0f;
    float AIM_WAIT = 0.5f;
    float ATK_RS_AIMON_TIME = 3.0f;
    float ATK_G_AIMON_TIME = 0.5f;
    float ATK_B_AIMOFF_TIME = 0.5f;
    float ATK_B_AIMON_TIME = 0.5f;
    // The fan of attack E, a row a fireball: x offset, height, angle (degrees), fire time, speed X, speed Y. The
    // tables are each behaviour's own, built with it (a behaviour may be given other rows); being tables of rows
    // they are not stored fields.
    using FanRow = std::array<float, 6>;
    std::array<FanRow, 5> bulletER{{{-0.8f, 8.5f, 90, 0.1f, 1.5f, 1.5f},
                                    {-0.4f, 8.2f, 60, 0.2f, 1.2f, 1.0f},
                                    {0, 7.9f, 9, 0.3f, 1.0f, 0},
                                    {0.4f, 7.6f, -60, 0.4f, 1.5f, 1.5f},
                                    {0.8f, 7.3f, -90, 0.5f, 2.0f, 2.0f}}};
    std::array<FanRow, 5> bulletEL{{{0.8f, 8.5f, -90, 0.1f, 1.5f, 1.5f},
                                    {0.4f, 8.2f, -60, 0.2f, 1.2f, 1.0f},
                                    {0, 7.9f, -9, 0.3f, 1.0f, 0},
                                    {-0.4f, 7.6f, 60, 0.4f, 1.5f, 1.5f},
                                    {-0.8f, 7.3f, 90, 0.5f, 2.0f, 2.0f}}};

    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYDeg = 0;
    float m_AimRate = 0;
    float m_AimWait = 0;
    Obj<TavroEngine::GameObject> m_AtkBObj;
    Obj<TavroEngine::GameObject> m_FireLaser_00;
    Obj<TavroEngine::GameObject> m_FireLaser_01;
    Obj<TavroEngine::GameObject> m_NearRollingAttackObj;
    eBossAimFadeMode m_aimFadeMode = eBossAimFadeMode::NO;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Boost_00Org, m_NearRollingAttack_00Org, m_FireLaser_00Org,
        m_FireLaser_01Org, m_FireWall_00Org, m_FireWall_03Org, m_Attack_00Org;

    void preload() override;
    static void unload();
    void Start() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeAtkE() override;
    IEnumerator ActionTypeAtkG() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeRestart() override;
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    void Update() override { ShortUpdate(); }

    IEnumerator ActionMoveZAndAimReset(float zval);
    IEnumerator ActionTypeAtkBEnd();
    IEnumerator ActionTypeNAtkBEnd();
    IEnumerator ActionTypeAtkGEnd();
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkC(float& curTime, float deltaTime);
    void CheckAtkE(float& curTime, float deltaTime);
    void CheckAtkG(float& curTime, float deltaTime);
    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    // The move-and-reset's length for a distance of `dz`: 0.02 s a unit, at least 0.5 s.
    static float ResetTime(float dz);
    // The fan's rows fired in the clock's step from `t0` to `t1` (both ends included), in row order.
    static std::vector<int32_t> FanRowsIn(const std::array<FanRow, 5>& table, float t0, float t1);

    // What the attacks did, for the trace of a fight and the tests.
    int32_t m_Shots = 0;
    float m_SpinSum = 0;

private:
    float Ahead(float distance) const;
    bool Register(const Ref<cChaseEnemy>& shot, const Obj<TavroEngine::GameObject>& object);
    Obj<TavroEngine::GameObject> EffectAt(const Obj<TavroEngine::GameObject>& prefab,
                                          const Obj<TavroEngine::GameObject>& anchor);
    static void TagAttack(const Obj<TavroEngine::GameObject>& target, eStageParamKind kind, eStageParamKind decel);
    void Closing();
};
