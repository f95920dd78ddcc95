#pragma once

// Boss 007's behaviour: a flying boss that fights with fire, on the flyer frame (cBossFlyer.h) that boss 008 shares.
// Far attack A holds 70 ahead and lays a fire wall on the road (guide: jump); far attack B holds 60 ahead and fires
// an emitter laser and a side laser from a random side (guide: slide); near attack A comes close, turns a fire ball
// to one side, raises a fire wave there and rises and sinks (guide: move); near attack B comes close, lays two fire
// walls and pulls back (guide: jump). Its start, turn toward the player, restart, damage and death are the shared
// forms. Main thread only.

#include "game/boss/cBossFlyer.h"

class cBoss007Behaviour : public cBossFlyerOf<cBoss007Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss007Behaviour, cBossBehaviour)

public:
    static constexpr bool kLongAim = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type001/";

    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_ATTACK002 = u"Attack002";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK003M = u"Attack006";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    System::String SE_FIREWALL_LOOP = u"se_chase_risky_firewall_loop";
    System::String SE_FLY_LOOP = u"se_chase_risky_fly_loop";
    System::String SE_LASER_LOOP = u"se_chase_risky_laser_loop";
    System::String SE_BOMB_EXPLOSION = u"se_chase_bomb_explosion";
    System::String SE_PILLAR = u"se_chase_risky_pillar";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_ATTACK101 = u"close_attack001";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_DAMAGE = u"damage";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_WAIT2 = 2.0f;
    float ATK_A_EF_SCALE = 1.0f;
    float ATK_A_EF_WAIT = 1.0f;
    float ATK_A_EF2_WAIT = 1.0f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_FIRE_INTERVAL = 0.5f;
    float ATK_B_EF_SCALE = 1.0f;
    float ATK_B_EF_WAIT = 1.2f;
    float ATK_B_EF_END = 3.2f;
    float ATK_B_EF2_WAIT = 1.2f;
    float ATK_B_EF2_END = 3.2f;
    float ATK_B_POS_Z = 60.0f;
    float ATK_B_TUTORIAL = 1.0f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_WAIT1 = 0.9f;
    float ATK_NA_WAIT1W = 0.1f;
    float ATK_NA_WAIT2 = 5.0f;
    float ATK_NA_Y2 = 1.0f;
    float ATK_NA_WAIT2W = 5.0f;
    float ATK_NA_WAIT3 = 5.0f;
    float ATK_NA_WAIT3W = 5.0f;
    float ATK_NA_POS_Z1 = 30.0f;
    float ATK_NA_POS_Z2 = 60.0f;
    float ATK_NA_EF1_WAIT = 1.0f;
    float ATK_NA_EF2_WAIT = 1.0f;
    float ATK_NA_EF2_OFS = 1.0f;
    float ATK_NA_SE3_WAIT = 1.0f;
    float ATK_NA_TUTORIAL = 1.0f;
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_WAIT1 = 0.9f;
    float ATK_NB_WAIT1W = 0.1f;
    float ATK_NB_WAIT2 = 0.1f;
    float ATK_NB_POS_Z1 = 30.0f;
    float ATK_NB_POS_Z2 = 60.0f;
    float ATK_NB_EF_WAIT = 1.0f;
    float ATK_NB_TUTORIAL = 1.0f;
    float AIM_WAIT = 0.5f;
    static inline Obj<TavroEngine::GameObject> m_GrandFire_Loop_00Org, m_FireLaser_00Org, m_FireLaser_01LOrg,
        m_FireLaser_01ROrg, m_NearEnemyBall_00Org, m_FireWall_01Org, m_WarmingUp_00Org;
    static inline bool m_Loaded = false;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;
    float m_LastYDeg = 0;
    float m_AimRate = 0;
    float m_AimWait = 0;
    float atkATime = 0;
    int32_t atkAphase = 0;
    Obj<TavroEngine::GameObject> atkAeffect1;
    System::String m_oldName;
    int32_t m_oldLayer = 0;
    int32_t atkB_side = 0;
    Obj<TavroEngine::GameObject> FireLaser00;
    Obj<TavroEngine::GameObject> FireLaser01;
    int32_t m_NAside = 0;
    float ATK_RS_AIMON_TIME = 3.0f;

    void preload() override;
    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeRestart() override { return ShortRestart("Start : ActionAimOn"); }
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    void Update() override { ShortUpdate(); }

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkBEnd() { return LaserEnd(); }

    // The flyer frame's hooks: the bottom hold of near attack A, and near attack B's opening, trigger and hold.
    float PhasedBottom() const { return ATK_NA_WAIT3W; }
    void EasedOpening() {}
    void EasedTrigger();
    float EasedHold() const { return ATK_NB_WAIT1W; }
};
