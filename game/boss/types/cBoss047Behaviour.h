#pragma once

// Bosses 047 and 050, the winged drainers, on one frame (cBossWingedOf<T>): the drain written once (047's attack F,
// 050's near attack B: the boss closes in, casts a circle and, with the player inside when the cast ends, drains
// the player and heals by what the drain took; otherwise "MISS!" shows over it and the escape is graded) and the
// swoop (047's attack C, 050's near attack A); 047's feathers (A), searchlights and laser (B), rush (D) and course
// wave (E), 050's tornadoes (A) and wind shot (B), each reading its stage tuning at its start. Main thread only.

#include "game/boss/cBossFormsOf.h"
#include "game/chase/runtime/cChaseInterpolate.h"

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
    bool waitsForRun;             // 047: the opening waits for the run (WaitForRun with the two waits)
    float startWait1, startWait2; // WaitForRun's waits
    float moveSpeed0, radius, moveTime, moveSpeed, drainTime, drainScale, markPosY, tutorial, wait1A, t1, t2, t3,
        wait1B, y0, y1, missY, cool, wait2, holdAfterCatch, holdAfterMiss;
};

// What the swoop reads of its class (047's ATK_C_ fields, 050's ATK_NA_ fields) once its stage block is read.
struct cBossSwoopArgs {
    cBossBehaviour::eAction action;
    bool waitsForRun;             // 047: the opening waits for the run (WaitForRun with the two waits)
    float startWait1, startWait2; // WaitForRun's waits
    float wait1, wait2, wait3, wait4, wait5, wait6, wait7, speed, windWait, windLand, posY2, markY, markScale, markWait,
        efZan, tutorial2, life1, life2, life3, slashLife, cool;
    bool landingWind; // 050: a second wind where it lands
    cChaseInterpolate::EaseType ease1, ease2;
    eStageParamKind kind, decel;
};

template <class T> class cBossWingedOf : public cBossFormsOf<T> {
public:
    // Update variant D: the short update with the yaw follow's atan2 form.
    static constexpr bool kYawFollowD = true;
    // The short aim-on (the restart's and attack C's recover fade in without an aim mode).
    static constexpr bool kLongAim = false;
    void Update() override { this->ShortUpdate(); }
    // The swoop: a mark where the player is, the rise, the hover, the swoop onto the mark with the claw slash
    // (its closest approach judged), the hold.
    // `a` gives its opening (action, start waits); the class's block is read after the opening and the rest of the
    // tuning taken then (T::ReadSwoopTuning, T::MakeSwoopArgs).
    IEnumerator Swoop(cBossSwoopArgs a);
    IEnumerator Slash(float life, float cool, eStageParamKind kind, eStageParamKind decel);
    // The running swoop's tuning, for its timed events and its slash (047's CheckAtkC and ActionTypeAtkC1, 050's
    // CheckAtkNA and ActionTypeAtkNA1).
    cBossSwoopArgs m_SwoopArgs{};
    float m_SwoopTimeMax = 0;
    // The swoop's timed events on its clock (the guide, the wind, the mark where the player is); adds the frame's
    // time to the clock.
    void SwoopEvents(float& curTime, float deltaTime);
    IEnumerator SwoopSlash();
    int32_t m_Slashes = 0, m_Marks = 0, m_SlashJudged = 0;
    // The drain; `a` gives its opening (action, count, start waits); the class's block is read after the opening
    // and the rest of the tuning taken from it then (T::ReadDrainTuning, T::MakeDrainArgs).
    IEnumerator Drain(cBossDrainArgs a);
    // What the drains did, for the trace and the tests.
    int32_t m_Drains = 0, m_Misses = 0, m_MissCool = 0;
    int64_t m_Healed = 0;
};

class cBoss047Behaviour : public cBossWingedOf<cBoss047Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss047Behaviour, cBossBehaviour)
public:
    // The effects' folder (the prefab paths are written out in preload).
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/";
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
    float ATK_E_WIND_WAIT = 0.01f;
    float ATK_E_EF_SPEED0 = 0.5f;
    float ATK_E_EF_SPEED = 5.0f;
    float ATK_E_EF_POSY = 1.0f;
    float ATK_E_TUTORIAL = 0.7f;
    float ATK_E_START_WAIT1 = 3.0f;
    float ATK_E_START_WAIT2 = 2.0f;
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
    // ATK_F_SPEED, ATK_F_POS_Z1, ATK_F_AIMON_TIME, ATK_F_AIMOFF_TIME and AIM_RATE are tuning the prefabs carry but
    // nothing reads (likewise the other attacks' KEY_WAIT, POS_Z and EASE3 fields below).
    float ATK_F_SPEED = 1.0f;
    float ATK_F_POS_Z1 = 30.0f;
    float ATK_F_TUTORIAL = -1.0f;
    float ATK_F_AIMON_TIME = 0.5f;
    float ATK_F_AIMOFF_TIME = 1.0f;
    float ATK_F_COOL = 2.0f;
    float ATK_F_START_WAIT1 = 3.0f;
    float ATK_F_START_WAIT2 = 2.0f;
    float AIM_RATE = 1.0f;
    bool m_CancelAttack = false;
    System::String STATE_ATTACK003 = u"Attack003";
    System::String SE_ATK_SIGN = u"se_chase_gryphon_atk_sign";
    System::String SE_SWOOP = u"se_chase_gryphon_swoop";
    System::String SE_CLAW = u"se_chase_gryphon_claw";
    float ATK_C_KEY_WAIT = 0.4f;
    float ATK_C_WAIT1 = 0.9f;
    float ATK_C_WAIT2 = 0.9f;
    float ATK_C_WAIT3 = 0.9f;
    float ATK_C_WAIT4 = 0.9f;
    float ATK_C_WAIT5 = 0.9f;
    float ATK_C_WAIT6 = -0.3f;
    float ATK_C_WAIT7 = 0.3f;
    float ATK_C_SPEED = 1.0f;
    float ATK_C_WIND_WAIT = 0.5f;
    float ATK_C_POS_Z1 = 30.0f;
    float ATK_C_POS_Y2 = 20.0f;
    float ATK_C_POS_Z2 = 60.0f;
    float ATK_C_MARK_Y = 0.1f;
    float ATK_C_MARK_WAIT = 1.0f;
    float ATK_C_EF_ZAN = 0.5f;
    float ATK_C_MARK_SCALE = 1.0f;
    float ATK_C_TUTORIAL = -0.5f;
    float ATK_C_TUTORIAL2 = 0.5f;
    float ATK_C_LIFE_TIME1 = 0.833333f;
    float ATK_C_LIFE_TIME2 = 1.0f;
    float ATK_C_LIFE_TIME3 = 0.166666f;
    float ATK_C_SLASH_LIFE = 0.3f;
    float ATK_C_COOL = 3.0f;
    cChaseInterpolate::EaseType ATK_C_EASE1 = cChaseInterpolate::EaseType::EaseInQuad;
    cChaseInterpolate::EaseType ATK_C_EASE2 = cChaseInterpolate::EaseType::EaseOutQuad;
    cChaseInterpolate::EaseType ATK_C_EASE3 = cChaseInterpolate::EaseType::EaseInOutQuad;
    float ATK_C_START_WAIT1 = 3.0f;
    float ATK_C_START_WAIT2 = 2.0f;
    System::String STATE_ATTACK001 = u"Attack001";
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_WAIT2 = 2.0f;
    float ATK_A_WAIT3 = 1.0f;
    float ATK_A_AIM_TIME = 0.5f;
    float ATK_A_WIND_WAIT = 0.5f;
    float ATK_A_EF_WAIT = 1.0f;
    float ATK_A_EF_WAIT2 = 0.2f;
    float ATK_A_EF_TIME = 0.5f;
    float ATK_A_EF_FADE = 0.5f;
    float ATK_A_EF_PLAY_SPEED = 0.2f;
    float ATK_A_EF_SPEED = 1.0f;
    float ATK_A_EF_MAX = 20.0f;
    float ATK_A_POS_SPD = 0.5f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_POS_Z2 = 15.0f;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_A_FEATHER_SPEED = 1.0f;
    float ATK_A_FEATHER_ANGLE = 30.0f;
    float ATK_A_COOL = 2.0f;
    float ATK_A_START_WAIT1 = 3.0f;
    float ATK_A_START_WAIT2 = 2.0f;
    System::String STATE_ATTACK004 = u"Attack004";
    float ATK_D_KEY_WAIT = 0.4f;
    float ATK_D_WAIT0 = 0.5f;
    float ATK_D_WAIT1 = 1.5f;
    float ATK_D_WAIT2 = 2.0f;
    float ATK_D_WAIT3 = 2.0f;
    float ATK_D_WAIT4 = 1.5f;
    float ATK_D_WAIT5 = 0.5f;
    float ATK_D_POS_SPD1 = 0.3f;
    float ATK_D_POS_Z1 = 10.0f;
    float ATK_D_POS_Z2 = 90.0f;
    float ATK_D_POS_Z3 = -50.0f;
    float ATK_D_POS_Z4 = 30.0f;
    float ATK_D_EF_TIME = 0.01f;
    float ATK_D_EF_END = 3.94f;
    float ATK_D_EF_SCALE = 1.0f;
    float ATK_D_SE_TIME = 1.0f;
    float ATK_D_RUSH_SPEED = 2.0f;
    float ATK_D_TUTORIAL = 2.0f;
    float ATK_D_WIND_WAIT1 = 0.1f;
    float ATK_D_WIND_WAIT2 = 0.4f;
    float ATK_D_START_WAIT1 = 3.0f;
    float ATK_D_START_WAIT2 = 2.0f;
    System::String STATE_ATTACK002B = u"Attack002_bool";
    System::String STATE_ATTACK002T = u"Attack002_trigger";
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_WAIT1 = 6.0f;
    float ATK_B_WAIT2 = 2.0f;
    float ATK_B_WAIT3 = 0.5f;
    float ATK_B_EF_WAIT = 1.0f;
    float ATK_B_EF_END = 4.4f;
    float ATK_B_EF1_WAIT = 1.0f;
    float ATK_B_EF1_END = 4.4f;
    float ATK_B_EF2_WAIT0 = 0.1f;
    float ATK_B_EF2_WAIT = 2.5f;
    float ATK_B_EF2_WAIT2 = 1.0f;
    float ATK_B_EF2_END = 4.4f;
    float ATK_B_EF2_FADE = 0.2f;
    float ATK_B_POS_SPD = 0.5f;
    float ATK_B_POS_Z = 60.0f;
    float ATK_B_ROT_DEGREE = 60.0f;
    float ATK_B_COOL = 2.0f;
    float ATK_B_TUTORIAL1 = 3.0f;
    float ATK_B_TUTORIAL = 3.0f;
    float ATK_B_START_WAIT1 = 3.0f;
    float ATK_B_START_WAIT2 = 2.0f;
    int32_t atkB_side = 0;
    Obj<TavroEngine::GameObject> m_LaserObj;
    int64_t m_AbsorpVal = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_TargetX = 0, m_TargetZ = 0;
    System::String m_oldName;
    int32_t m_oldLayer = 0;
    Obj<TavroEngine::GameObject> m_Wind_Obj;
    Obj<TavroEngine::GameObject> rushEffect;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;
    float ATK_RS_AIMON_TIME = 3.0f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_Drain_getOrg, m_Slash_00Org,
        m_Wind_01Org, m_Wind_00Org, m_NearRushAttack_00Org, m_Wing_bombOrg, m_Searchlight_00Org, m_Searchlight_01Org,
        m_Laser_00Org;
    // The swoop's wind (the near-attack wind).
    static Obj<TavroEngine::GameObject> SwoopWind() { return m_Wind_01Org; }
    // Drains started in the battle, kept between the stages of one battle.
    static inline int32_t m_DrainNum = 0;
    using Mark = Tovrin1::Chase::cChaseBullet0471;
    using ShootOut = Tovrin1::Chase::cChaseBullet0473;
    using Hit = Tovrin1::Chase::cChaseBullet0474;

    cBoss047Behaviour() { m_DistanceMin = LARGE_NUM; }
    IEnumerator ActionTypeAtkF() override;
    // The drain's guide: MOVE after waitTime.
    IEnumerator ActionTypeAtkF1(float waitTime) { return FollowUpGuide(waitTime, Tovrin1::Chase::eActionGuide::MOVE); }
    IEnumerator ActionTypeAtkC() override;
    void CheckAtkC(float& curTime, float deltaTime) { SwoopEvents(curTime, deltaTime); }
    // Attack C's block: BOSSVAR_006 to _008, read once the attack has opened; then its tuning for the swoop.
    void ReadSwoopTuning();
    cBossSwoopArgs MakeSwoopArgs() const;
    // The claw slash of the swoop.
    IEnumerator ActionTypeAtkC1() { return SwoopSlash(); }
    void SwoopBool(bool on);
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkA2();
    // Attack A's timed events: the aim stops, the guide, the wing wind, the feathers; adds the frame's time.
    void CheckAtkA(float& curTime, float deltaTime);
    // The feathers' headings: yaw + 180 + angle x (i - 1), less 360 once it reaches 360.
    static float FeatherAngle(float yaw, float angle, int32_t i);
    // The player's distance outside a bomb's box (local x and z against its half extents), 0 inside.
    static float BoxDistance(const TavroEngine::Vector3& q, const TavroEngine::Vector3& center,
                             const TavroEngine::Vector3& size);
    int32_t m_Feathers = 0, m_FeatherJudged = 0;
    // Attack B: two searchlights, then the laser that sweeps across the road toward the player's side; its hit
    // is dodged by moving until the sweep starts and by sliding under it after.
    IEnumerator ActionTypeAtkB() override;
    void CheckAtkB(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkB0() { return Searchlight(false); }
    IEnumerator ActionTypeAtkB1() { return Searchlight(true); }
    IEnumerator ActionTypeAtkB2();
    IEnumerator ActionTypeAtkB3();
    // Attack B's block: BOSSVAR_003 (the lights' life), _004 (the laser's), _005 (the sweep's angle), _018 (the
    // laser's time before it sweeps); all four fall back (5, 2, 40, 1) when BOSSVAR_003 is not above 0. The phase
    // times follow from them.
    void ReadSweepTuning();
    // The laser's yaw `t` seconds before its end: from `ydeg1` by `degree` toward the player's side (a player at
    // local x > 0 turns it by -degree, at x <= 0 by +degree), the turn running over the last `rotTime` seconds.
    static float SweepYaw(float ydeg1, float degree, float playerX, float rotTime, float t);
    // Searchlights shown, lasers made and sweeps graded, for the trace and the tests.
    int32_t m_Lights = 0, m_Lasers = 0, m_SweepJudged = 0;
    IEnumerator ActionTypeAtkD() override;
    void CheckAtkD(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkDEnd();
    // Charges run (attack D), for the trace and the tests.
    int32_t m_Rushes = 0;
    // Attack F's block: BOSSVAR_012 to _015 and _017.
    void ReadDrainTuning();
    cBossDrainArgs MakeDrainArgs() const;
    static constexpr float kDrainZBack = 3.333333f;
    static float DrainHold(float t1, float t3, float wait1B) { return t1 + t3 + wait1B; }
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
    // Attack E's timed events: the wing wind under the boss, the guide; adds the frame's time.
    void CheckAtkE(float& curTime, float deltaTime);
    IEnumerator ActionTypeDead() override;
    // Restart variant A: the short restart.
    IEnumerator ActionTypeRestart() override { return ShortRestart(""); }
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    // Attack E's speed from BOSSVAR_011 (7 when not above 0), clamped to 0.1 to 20.
    void ReadWaveTuning();
    int32_t m_Waves = 0;

private:
    IEnumerator Searchlight(bool second);
};

class cBoss050Behaviour : public cBossWingedOf<cBoss050Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss050Behaviour, cBossBehaviour)
public:
    // The folder of three of the effects (the prefab paths are written out in preload).
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type002/";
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
    // SE_RISING, STATE_ATTACK101, ATK_NA_POS_Z1/Z2, ATK_NA_EASE3, ATK_NB_SPEED, ATK_NB_POS_Z1, ATK_NB_AIMON_TIME,
    // ATK_NB_AIMOFF_TIME and AIM_RATE are tuning the prefabs carry but nothing reads.
    System::String SE_RISING = u"se_chase_garuda_rising";
    System::String STATE_ATTACK101 = u"close_attack001";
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
    float ATK_NB_SPEED = 1.0f;
    float ATK_NB_POS_Z1 = 30.0f;
    float ATK_NB_TUTORIAL = 1.0f;
    float ATK_NB_AIMON_TIME = 0.5f;
    float ATK_NB_AIMOFF_TIME = 1.0f;
    float ATK_NB_COOL = 3.0f;
    float AIM_RATE = 0.7f;
    bool m_CancelAttack = false;
    System::String STATE_ATTACK007 = u"Attack007";
    System::String SE_ATK_SIGN = u"se_chase_garuda_atk_sign";
    System::String SE_SWOOP = u"se_chase_garuda_swoop";
    System::String SE_CLAW = u"se_chase_garuda_claw";
    float ATK_NA_WAIT1 = 0.9f;
    float ATK_NA_WAIT2 = 0.9f;
    float ATK_NA_WAIT3 = 0.9f;
    float ATK_NA_WAIT4 = 0.9f;
    float ATK_NA_WAIT5 = 0.9f;
    float ATK_NA_WAIT6 = -0.3f;
    float ATK_NA_WAIT7 = 0.3f;
    float ATK_NA_SPEED = 1.0f;
    float ATK_NA_WIND_WAIT = 0.5f;
    float ATK_NA_WIND_LAND = -0.2f;
    float ATK_NA_POS_Z1 = 30.0f;
    float ATK_NA_POS_Y2 = 20.0f;
    float ATK_NA_POS_Z2 = 60.0f;
    float ATK_NA_MARK_Y = 0.1f;
    float ATK_NA_MARK_WAIT = 1.0f;
    float ATK_NA_MARK_SCALE = 2.0f;
    float ATK_NA_EF_ZAN = 0.5f;
    float ATK_NA_TUTORIAL = -0.5f;
    float ATK_NA_TUTORIAL2 = 0.5f;
    float ATK_NA_LIFE_TIME1 = 0.833333f;
    float ATK_NA_LIFE_TIME2 = 1.0f;
    float ATK_NA_LIFE_TIME3 = 0.166666f;
    float ATK_NA_SLASH_LIFE = 0.3f;
    float ATK_NA_COOL = 3.0f;
    cChaseInterpolate::EaseType ATK_NA_EASE1 = cChaseInterpolate::EaseType::EaseInQuad;
    cChaseInterpolate::EaseType ATK_NA_EASE2 = cChaseInterpolate::EaseType::EaseOutQuad;
    cChaseInterpolate::EaseType ATK_NA_EASE3 = cChaseInterpolate::EaseType::EaseInOutQuad;
    int64_t m_AbsorpVal = 0;
    int32_t m_TornadeNum = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_TargetX = 0, m_TargetZ = 0;
    Obj<TavroEngine::GameObject> m_Wind_Obj;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_Aria_Demo_00Org, m_Drain_getOrg, m_Slash_00Org,
        m_Wind_00Org;
    static Obj<TavroEngine::GameObject> SwoopWind() { return m_Wind_00Org; }
    using Mark = Tovrin1::Chase::cChaseBullet0502;
    using ShootOut = Tovrin1::Chase::cChaseBullet0506;
    using Hit = Tovrin1::Chase::cChaseBullet0504;

    cBoss050Behaviour() { m_DistanceMin = LARGE_NUM; }
    IEnumerator ActionTypeNAtkB() override;
    // The drain's guide: MOVE after waitTime.
    IEnumerator ActionTypeNAtkB1(float waitTime) { return FollowUpGuide(waitTime, Tovrin1::Chase::eActionGuide::MOVE); }
    IEnumerator ActionTypeNAtkA() override;
    void CheckAtkNA(float& curTime, float deltaTime) { SwoopEvents(curTime, deltaTime); }
    // The claw slash of the swoop.
    IEnumerator ActionTypeAtkNA1() { return SwoopSlash(); }
    void SwoopBool(bool on);
    // The landing wind, waitTime after the swoop starts.
    IEnumerator ActionTypeAtkNA2(float waitTime);
    // Near attack A's block: BOSSVAR_004 to _006, read once the attack has opened; then its tuning for the swoop.
    void ReadSwoopTuning();
    cBossSwoopArgs MakeSwoopArgs() const;
    // Near attack B's tuning for the drain, as its block left it.
    cBossDrainArgs MakeDrainArgs() const;
    // The drain's step back from the scaled plane along the course, and its hold after the drain: the margin first.
    static constexpr float kDrainZBack = 3.3333333f;
    static float DrainHold(float t1, float t3, float wait1B) { return wait1B + t1 + t3; }
    // Near attack B's block: BOSSVAR_007 to _011.
    void ReadDrainTuning();
    // The miss panel's text (ATK_F_MISS_NAME, ATK_NB_MISS_NAME).
    const System::String& MissName() const;
    // The drain's animator steps.
    void CastStarts();
    void CastEnds();
    void DrainEnds();
    int32_t get_TornadeNum() const { return m_TornadeNum; }
    void set_TornadeNum(int32_t value) { m_TornadeNum = value; }
    void preload() override;
    static void unload();
    void Start() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkA1();
    // Attack A's and B's timed events (the guide) on the attack's clock; each adds the frame's time to it.
    void CheckAtkA(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkB() override;
    void CheckAtkB(float& curTime, float deltaTime);
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    // Attack A's block: BOSSVAR_001 (speed; 7 when not above 0, and then the interval 1 too) and BOSSVAR_002
    // (interval), clamped to 0.1 to 20 and 0.01 to 5.
    void ReadTornadoTuning();
    int32_t m_Dodges = 0, m_CoolDodges = 0, m_Waves = 0;
};
