#pragma once

// Boss 031's behaviour: the storm caster, on the shared forms (cBossFormsOf: the short update with its aim wait and
// AIM_RATE, the aim reset and recover, the standard damage with one hurt bool, the standard death with the mid-size
// fade; the base's restart). Far attack B sweeps in casting a magic circle and, when its clock reaches it, sends a
// tornado down the boss's lane (its speed from BOSSVAR_002); far attack C casts and raises a strong wind from one of
// four sides (its speed and side weights from BOSSVAR_013 to _017, never the side of the last wind twice running
// while another has weight) that pushes the player until the next far attack C or the boss's death; near attack B
// raises one whirlwind ring the player must jump (its speed and hold from BOSSVAR_010, _011). Main thread only.

#include "game/boss/cBossCaster.h"
#include "game/chase/runtime/eItemKind.h"

#include <array>
#include <vector>

class cBoss031Behaviour : public cBossCasterOf<cBoss031Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss031Behaviour, cBossBehaviour)

public:
    static constexpr bool kLongAim = false;
    static constexpr float LARGE_NUM = 10000000.0f;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type004/";

    System::String SE_NAME = u"bo_004004";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK007 = u"Attack007";
    System::String STATE_ATTACK003M = u"Attack006";
    System::String STATE_ATTACK008 = u"Attack008";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    System::String SE_STRONGWIND_LOOP = u"se_chase_hurricane_strongwind_loop";
    System::String SE_TORNADE_LOOP = u"se_chase_hurricane_tornado_loop";
    System::String SE_FLY_LOOP = u"se_chase_thunderstorm_move_loop";
    System::String SE_LASER_LOOP = u"se_chase_risky_laser_loop";
    System::String SE_PILLAR = u"se_chase_thunderstorm_pillar";
    System::String SE_PILLAR_LOOP = u"se_chase_thunderstorm_stream_loop";
    System::String SE_SHOCKWAVE = u"se_chase_hurricane_shockwave";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_MAGIC_CAST = u"se_chase_thunderstorm_magic_cast";
    System::String STATE_DEATH = u"Death";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String STATE_DAMAGE = u"Damage";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_WAIT1 = 6.0f;
    float ATK_A_FIRE_INTERVAL = 0.7f;
    float ATK_A_EF_SCALE = 0.1f;
    float ATK_A_EF_WAIT = 1.0f;
    float ATK_A_EF_END = 4.4f;
    float ATK_A_EF2_WAIT = 2.5f;
    float ATK_A_EF2_END = 4.4f;
    float ATK_A_EF2_FADE = 0.5f;
    float ATK_A_POS_Z = 60.0f;
    float ATK_A_ANIM_SPEED = 1.0f;
    float ATK_A_TUTORIAL = 3.0f;
    Tovrin1::Chase::eActionGuide ATK_A_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::SLIDE;
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_WAIT1 = 0.77f;
    float ATK_B_WAIT1W = 0.13f;
    float ATK_B_CAST = 0.13f;
    float ATK_B_WAIT2 = 0.53f;
    float ATK_B_Y2 = 0.0f;
    float ATK_B_POS_Z1 = 30.0f;
    float ATK_B_POS_Z2 = 60.0f;
    float ATK_B_EF_POSZ1 = -3.0f;
    float ATK_B_EF_POSZ2 = -13.0f;
    float ATK_B_EF1_WAIT = 3.3f;
    float ATK_B_PILLAR_SPD0 = 6.0f;
    float ATK_B_PILLAR_SPD = 6.0f;
    float ATK_B_JUDGE_TIME = 2.0f;
    float ATK_B_COOL = 3.0f;
    float ATK_B_TUTORIAL = 4.0f;
    Tovrin1::Chase::eActionGuide ATK_B_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_C_KEY_WAIT = 0.4f;
    float ATK_C_WAIT1 = 0.77f;
    float ATK_C_WAIT2 = 1.5f;
    float ATK_C_WIND_Z_SCALE = 0.5f;
    float ATK_C_WAIT_ARIA1 = 1.0f;
    float ATK_C_WAIT_ARIA2 = 1.0f;
    float ATK_C_POS_Z1 = 30.0f;
    float ATK_NA_WAIT1 = 1.0f;
    float ATK_NA_WAIT2 = 4.0f;
    float ATK_NA_POS_Z1 = 30.0f;
    float ATK_NA_POS_Z2 = 60.0f;
    float ATK_NA_EF_WAIT = 1.0f;
    float ATK_NA_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_NA_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_NA_SERVANT_INT = 0.5f;
    int32_t ATK_NA_SERVANT_NUM = 1;
    float ATK_NA_SERVANT_SPEED = 1.0f;
    float ATK_NA_SERVANT_TIME1 = 0.5f;
    float ATK_NA_SERVANT_TIME2 = 1.0f;
    float ATK_NA_SERVANT_BULLET_SCALE = 1.0f;
    float ATK_NA_SERVANT_TIME3 = 2.0f;
    float ATK_NA_SERVANT_BULLET_SPEED = 1.0f;
    Tovrin1::Chase::eItemKind ATK_NA_SERVANT_KIND = Tovrin1::Chase::eItemKind::ENEMY_033_02;
    // m_DistanceMin is the projectile link's (10000000 while nothing was measured).
    float ATK_NB_WAIT1 = 3.0f;
    float ATK_NB_WAIT2 = 2.0f;
    float ATK_NB_EF_SCALE = 0.1f;
    float ATK_NB_EF_WAIT = 1.55f;
    float ATK_NB_EF2_WAIT = 1.55f;
    float ATK_NB_POS_Z = 70.0f;
    float ATK_NB_TUTORIAL = 1.8f;
    Tovrin1::Chase::eActionGuide ATK_NB_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::JUMP;
    float ATK_NB_JUDGE_TIME = 2.0f;
    float ATK_NB_RING_SPEED0 = 0.2f;
    float ATK_NB_RING_SPEED = 5.0f;
    float ATK_NB_SLOWDOWN_TIME = 3.0f;
    float ATK_NB_COLLISION_SCALE = 1.0f;
    float ATK_NB_COLLISION_RADIUS = 0.5f;
    float ATK_NB_COOL = 3.0f;
    float AIM_RATE = 0.7f;
    float START_SE_WAIT = 0.5f;
    float AIM_WAIT = 0.5f;
    Obj<TavroEngine::GameObject> m_WindObj;
    int32_t m_WindSide = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;
    float m_AimWait = 0;
    Obj<TavroEngine::GameObject> FireLaser00;
    Obj<TavroEngine::GameObject> FireLaser01;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_wind_00Org, m_Laser_00Org, m_Laser_01Org, m_Aria_Demo_00Org,
        m_Aria_Loop_00Org, m_SeObjOrg;

    cBoss031Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void Update() override { ShortUpdate(); }
    IEnumerator ActionTypeAtkA() override { return CasterLaser(); }
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeNAtkA() override { return CasterServants(); }
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }

    void CheckAtkB(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkB1();
    IEnumerator ActionTypeAtkC1();
    IEnumerator StopWind();
    IEnumerator ActionTypeAtkNA2(float wait) { return FollowUpGuide(wait, ATK_NA_TUTORIAL_MARK); }
    void CheckAtkNB(float& curTime, float deltaTime);
    IEnumerator ActionTypeNAtkB1();
    IEnumerator ActionTypeNAtkB2(float wait) { return FollowUpGuide(wait, ATK_NB_TUTORIAL_MARK); }

    // Far attack C's side weights (w[k] the weight of side k) after the stage's block (defaults when the speed is
    // not above 0; each clamped to 0..100), and the draw: the last side's weight taken out, then r in [0, sum) picks
    // side 1, 3, 2, 0 in that order; a sum of 0 keeps the last side.
    static std::array<float, 4> WindWeights(float w1, float w3, float w2, float w0);
    static float WindSum(std::array<float, 4> w, int32_t previous);
    static int32_t PickWindSide(std::array<float, 4> w, int32_t previous, float r);
    // The wind the player is given for `side` at `speed`: (WindX, WindZ).
    static std::array<float, 2> WindOf(int32_t side, float speed, float zScale);

    // The casters' form: the main laser lasts BOSSVAR_001 seconds (3.5 when not above 0, at least 0.01; the speed
    // unclamped), the charge and main lasers, the deceleration of attack A, the class's guide; the servants' block
    // (BOSSVAR_003 to _009 unclamped, all at their defaults when the interval is not above 0), type 033 released
    // with the body's 2D collision off, the hold to the third time, the entry table.
    void TuneLaser();
    static Obj<TavroEngine::GameObject> LaserCharge() { return m_Laser_00Org; }
    static Obj<TavroEngine::GameObject> LaserMain() { return m_Laser_01Org; }
    static constexpr eStageParamKind kLaserDecel = eStageParamKind::BOSS_DECELERATION_A;
    Tovrin1::Chase::eActionGuide LaserGuide() const { return ATK_A_TUTORIAL_MARK; }
    void TuneServants();
    static constexpr int32_t kServantType = 33;
    static constexpr bool kServantBodyOff = true;
    float ServantHold() const {
        return ATK_NA_WAIT2 + ATK_NA_SERVANT_TIME1 + ATK_NA_SERVANT_TIME2 + ATK_NA_SERVANT_TIME3;
    }
    void ServantTable(std::vector<int32_t>& tbl) const;

    // What the fight did, for the trace.
    int32_t m_Winds = 0;
    int32_t m_Tornadoes = 0;
    int32_t m_Rings = 0;

private:
    // The wind taken away at once (the boss's death): the effect, its sound and the player's push.
    void ClearWind();
};
