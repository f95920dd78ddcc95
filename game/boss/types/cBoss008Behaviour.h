#pragma once

// Boss 008's behaviour: the ice counterpart of boss 007 on the same flyer frame (cBossFlyer.h), boss 007's routines
// under other action slots and fields. Far attack A: 007's far attack A with an ice wall (guide: jump). Far attack
// B: 007's phased approach with the ice-pillar spell one second in, ice balls flung to lanes at least two apart, each
// raising a pillar (guide: move). Near attack A: 007's eased approach with a magic circle and the ice-fall spell,
// rows of falling ice centred on the player (guide: move). Near attack B: 007's laser attack with ice lasers (guide:
// slide). After each spell the player is credited a dodge when no ice hit them, a close dodge when the nearest ice
// came within the spell's limit. Stage parameters BOSSVAR_001 to 007 retune the spells. Main thread only.

#include "game/boss/cBossFlyer.h"

class cBoss008Behaviour : public cBossFlyerOf<cBoss008Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss008Behaviour, cBossBehaviour)

public:
    static constexpr bool kLongAim = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type002/";
    static constexpr float LARGE_NUM = 10000000.0f;

    System::String SE_NAME = u"bo_004002";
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
    System::String SE_DESTROY_ICE = u"se_chase_granade_destroy_ice";
    System::String SE_MAGIC_CAST = u"se_chase_granade_magic_cast";
    System::String SE_MAKE_ICE = u"se_chase_granade_make_ice";
    System::String SE_FALL_ICE = u"se_chase_granade_fall_ice";
    System::String SE_CRASH_ICE = u"se_chase_granade_crash_ice";
    float ACTION_WAIT = 0.5f;
    System::String STATE_ATTACK101 = u"close_attack001";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_DAMAGE = u"damage";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_WAIT2 = 2.0f;
    float ATK_A_EF_SCALE = 1.0f;
    float ATK_A_EF_WAIT = 1.0f;
    float ATK_A_EF2_WAIT = 1.0f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_WAIT1 = 0.9f;
    float ATK_B_WAIT1W = 0.1f;
    float ATK_B_WAIT2 = 5.0f;
    float ATK_B_Y2 = 1.0f;
    float ATK_B_WAIT2W = 5.0f;
    float ATK_B_WAIT3 = 5.0f;
    float ATK_B_WAIT3W = 5.0f;
    float ATK_B_POS_Z1 = 30.0f;
    float ATK_B_POS_Z2 = 60.0f;
    float ATK_B_EF1_WAIT = 1.0f;
    float ATK_B_EF1_OFSZ = -10.0f;
    float ATK_B_EF1_TOPY = 1.0f;
    float ATK_B_EF1_LIFE1 = 1.5f;
    float ATK_B_EF1_LIFE2 = 1.6f;
    float ATK_B_PILLAR_Y = 0.1f;
    float ATK_B_PILLAR_SPD = 10.0f;
    float ATK_B_SE3_WAIT = 1.0f;
    int32_t ATK_B_PILLAR_NUM = 1;
    float ATK_B_PILLAR_INT = 0.5f;
    float ATK_B_JUDGE_TIME = 2.0f;
    float ATK_B_COOL = 2.0f;
    float ATK_B_TUTORIAL = 1.0f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_WAIT1 = 0.9f;
    float ATK_NA_WAIT1W = 0.1f;
    float ATK_NA_WAIT2 = 0.1f;
    float ATK_NA_POS_Z1 = 30.0f;
    float ATK_NA_POS_Z2 = 60.0f;
    float ATK_NA_EF_WAIT = 1.0f;
    int32_t ATK_NA_ICE_TIME = 1;
    float ATK_NA_ICE_INT = 0.5f;
    int32_t ATK_NA_ICE_NUM = 1;
    float ATK_NA_ICE_GAP = 1.0f;
    float ATK_NA_ICE_FALL = 0.5f;
    float ATK_NA_CRASH_TIME = 0.6f;
    float ATK_NA_JUDGE_TIME = 0.7f;
    float ATK_NA_ICE_COOL = 2.0f;
    float ATK_NA_TUTORIAL = 1.0f;
    float ATK_NA_CAST = 1.0f;
    // m_DistanceMin (10,000,000 at construction) is the projectile link's, registered here in its place.
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_FIRE_INTERVAL = 0.5f;
    float ATK_NB_EF_SCALE = 1.0f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_EF_WAIT = 1.2f;
    float ATK_NB_EF_END = 3.2f;
    float ATK_NB_EF2_WAIT = 1.2f;
    float ATK_NB_EF2_END = 3.2f;
    float ATK_NB_POS_Z = 60.0f;
    float ATK_NB_TUTORIAL = 1.0f;
    float AIM_WAIT = 0.5f;
    static inline Obj<TavroEngine::GameObject> m_FireLaser_00Org, m_FireLaser_01LOrg, m_FireLaser_01ROrg,
        m_FireWall_01Org, m_WarmingUp_00Org, m_NearEnemyBall_01Org, m_Aria_Demo_00Org;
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
    int32_t m_NAside = 0;
    int32_t atkB_side = 0;
    Obj<TavroEngine::GameObject> FireLaser00;
    Obj<TavroEngine::GameObject> FireLaser01;
    float ATK_RS_AIMON_TIME = 3.0f;

    void preload() override;
    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeRestart() override { return ShortRestart(""); }
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    // The base's frame, then the turn toward the player from the first frame (the aim wait is not counted down).
    void Update() override;
    // The ice projectiles' sound fields (SE_PILLAR ...) played through this boss.
    void PlayBulletSe(std::string_view seField, const Obj<TavroEngine::GameObject>& targetObj) override;

    void CheckAtkA(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkB1();
    void CheckAtkB(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkNA1();
    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    IEnumerator ActionTypeNAtkBEnd() { return LaserEnd(); }

    // The next ice ball's lane after `lastX`: at least two lanes from it (-10 before the first ball: any lane).
    static int32_t PillarLane(int32_t lastX);
    // The dodge credit of a spell: a plain dodge beyond `limit`, a close one up to it, none after a hit (0).
    void CreditDodge(float limit);
    // BOSSVAR_001/002 onto the pillar spell's count and interval, BOSSVAR_003 to 007 onto the ice fall's rows.
    void ApplyPillarVars();
    void ApplyIceVars();

    // The flyer frame's hooks: far attack B's bottom hold, and near attack A's opening, trigger and hold.
    float PhasedBottom() const { return ATK_B_WAIT3W + ATK_B_PILLAR_INT * float(ATK_B_PILLAR_NUM); }
    void EasedOpening() { ApplyIceVars(); }
    void EasedTrigger() {}
    float EasedHold() const { return ATK_NA_WAIT1W + ATK_NA_ICE_INT * float(ATK_NA_ICE_TIME); }

    // Spells run and dodges credited, for the trace of a fight.
    int32_t m_Spells = 0;
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;
};
