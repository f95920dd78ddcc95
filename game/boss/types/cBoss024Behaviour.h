#pragma once

// The winged bosses 024 (the gryphon) and 025 (the garuda) on the shared forms (cBossFormsOf: the yaw follow in its
// atan2 form, the aim reset and recover, the standard damage with one hurt bool, the standard death with the
// mid-size fade; 024 the short restart, 025 the base's). Their near attack A (rise, mark on the road where the
// player is, swoop and slash) and their rush past the player (024's near attack B, 025's near attack C) are written
// once in cBossWingedBeastOf<T>, each class naming its stage parameters, animator bools, effects and mark class.
// 024's far attacks are the wing bomb and the searchlights with the laser sweep; 025's are the wind wall (far A)
// and the waves of thunder-line fans (near B). Main thread only.

#include "game/boss/cBossFormsOf.h"
#include "game/chase/runtime/cChaseInterpolate.h"

#include "engine/script/api/Vector3.h"

#include <array>

namespace Tovrin1::Chase {
class cChaseBullet0241;
class cChaseBullet0252;
} // namespace Tovrin1::Chase

// The rush's values under the class's own names (024's ATK_NB_, 025's ATK_NC_).
struct cBossRushFields {
    float &WAIT0, &WAIT1, &WAIT2, &WAIT3, &WAIT4, &WAIT5, &POS_SPD1, &POS_Z1, &POS_Z2, &POS_Z3, &POS_Z4, &EF_TIME,
        &EF_SCALE, &RUSH_SPEED, &TUTORIAL, &WIND_WAIT1, &WIND_WAIT2;
};

// T declares the near attack A and rush fields under 024's names (ATK_NA_..., the rush through RushFields()), the
// statics m_Slash_00Org and m_NearRushAttack_00Org, SE_ATK_SIGN, SE_SWOOP, SE_CLAW, and its choices: kSwoopVars
// (the stage parameters of ATK_NA_WAIT3, ATK_NA_SPEED, ATK_NA_WAIT5), kRushVars (of the rush speed and the
// return), kRushAction, kRushKind, kRushDecel, kRushCheck and kRushEnd (its own checker and end of the rush, which
// the rush calls: CheckAtkNB and ActionTypeNAtkBEnd, CheckAtkNC and ActionTypeNAtkCEnd), Mark (the mark class),
// SwoopBool(), RushBool(), SwoopWindOrg(), RushWindOrg(), and LandingWind(float) when it has one.
template <class T> class cBossWingedBeastOf : public cBossFormsOf<T> {
public:
    using eAction = cBossBehaviour::eAction;
    // The yaw follow's atan2 form (update D).
    static constexpr bool kYawFollowD = true;

    // What the fight did, for the trace.
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;
    int32_t m_Marks = 0;

    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkRush(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkNA1();
    IEnumerator RushEnd();

    // The mark's warning speed: its coloured phase ends ATK_NA_WAIT6 after the swoop.
    float MarkRedSpeed() const;
    // The swoop's stage tuning (ATK_NA_WAIT3, ATK_NA_SPEED, ATK_NA_TUTORIAL2, ATK_NA_WAIT5), read at the attack's
    // start: the whole block takes its defaults when its first value is not above 0.
    void TuneSwoop(float wait3, float speed, float wait5);
    // The dodge grade of a closest distance: above `cool` nice, above 0 cool, 0 (hit) nothing.
    void Grade(float distanceMin, float cool);

protected:
    T& Me() { return static_cast<T&>(*this); }
    void WingedStart();
    void Open(eAction action);
    void Close();
    // The m_Z of a point `distance` ahead of the player's line, and of an offset from the player's Z.
    float Ahead(float distance) const;
    float FromPlayer(float offset) const;
    // The wind effect at the entity's shadow into m_Wind_Obj.
    void WindAtShadow(const Obj<TavroEngine::GameObject>& org);
    void DropWind();
    void SetBool(const System::String& name, bool value);
    void SetBossAim(float value);
    // The entity's 2D collision (the boss's own, not the per-frame one).
    void BodyCollision(bool on);
    Obj<TavroEngine::GameObject> Attach(const Obj<TavroEngine::GameObject>& org,
                                        const Obj<TavroEngine::GameObject>& at);
    // The closest distance loop shared by the slash and the sweeps: a hit zeroes it.
    bool PlayerHit() const;

    IEnumerator Swoop();
    IEnumerator Rush();
};

class cBoss024Behaviour : public cBossWingedBeastOf<cBoss024Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss024Behaviour, cBossBehaviour)

public:
    using Mark = Tovrin1::Chase::cChaseBullet0241;
    static constexpr bool kLongAim = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type001/";
    static constexpr std::array<eStageParamKind, 3> kSwoopVars = {
        eStageParamKind::BOSSVAR_005, eStageParamKind::BOSSVAR_006, eStageParamKind::BOSSVAR_008};
    static constexpr std::array<eStageParamKind, 2> kRushVars = {eStageParamKind::BOSSVAR_007,
                                                                 eStageParamKind::BOSSVAR_009};
    static constexpr eAction kRushAction = eAction::ACTION_NEAR_ATTACK_B;
    static constexpr eStageParamKind kRushKind = eStageParamKind::BOSS_ATTACK_NB;
    static constexpr eStageParamKind kRushDecel = eStageParamKind::BOSS_DECELERATION_NB;

    System::String SE_NAME = u"bo_012001";
    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_ATTACK002B = u"Attack002_bool";
    System::String STATE_ATTACK002T = u"Attack002_trigger";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String SE_ATK_SIGN = u"se_chase_gryphon_atk_sign";
    System::String SE_SWOOP = u"se_chase_gryphon_swoop";
    System::String SE_CLAW = u"se_chase_gryphon_claw";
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
    float ATK_A_WAIT3 = 1.0f;
    float ATK_A_AIM_TIME = 0.5f;
    float ATK_A_WIND_WAIT = 0.5f;
    float ATK_A_EF_WAIT = 1.0f;
    float ATK_A_EF_TIME = 0.5f;
    float ATK_A_EF_FADE = 0.5f;
    float ATK_A_EF_SPEED = 1.0f;
    float ATK_A_EF_MAX = 20.0f;
    float ATK_A_POS_SPD = 0.5f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_POS_Z2 = 15.0f;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_A_FEATHER_SPEED = 1.0f;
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
    float ATK_B_EF2_END = 4.4f;
    float ATK_B_EF2_FADE = 0.2f;
    float ATK_B_POS_SPD = 0.5f;
    float ATK_B_POS_Z = 60.0f;
    float ATK_B_ROT_DEGREE = 60.0f;
    float ATK_B_COOL = 2.0f;
    float ATK_B_TUTORIAL1 = 3.0f;
    float ATK_B_TUTORIAL = 3.0f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_WAIT1 = 0.9f;
    float ATK_NA_WAIT2 = 0.9f;
    float ATK_NA_WAIT3 = 0.9f;
    float ATK_NA_WAIT4 = 0.9f;
    float ATK_NA_WAIT5 = 0.9f;
    float ATK_NA_WAIT6 = -0.3f;
    float ATK_NA_WAIT7 = 0.3f;
    float ATK_NA_SPEED = 1.0f;
    float ATK_NA_WIND_WAIT = 0.5f;
    float ATK_NA_POS_Z1 = 30.0f;
    float ATK_NA_POS_Y2 = 20.0f;
    float ATK_NA_POS_Z2 = 60.0f;
    float ATK_NA_MARK_Y = 0.1f;
    float ATK_NA_MARK_WAIT = 1.0f;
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
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_WAIT0 = 0.5f;
    float ATK_NB_WAIT1 = 1.5f;
    float ATK_NB_WAIT2 = 2.0f;
    float ATK_NB_WAIT3 = 2.0f;
    float ATK_NB_WAIT4 = 1.5f;
    float ATK_NB_WAIT5 = 0.5f;
    float ATK_NB_POS_SPD1 = 0.3f;
    float ATK_NB_POS_Z1 = 10.0f;
    float ATK_NB_POS_Z2 = 90.0f;
    float ATK_NB_POS_Z3 = -50.0f;
    float ATK_NB_POS_Z4 = 30.0f;
    float ATK_NB_EF_TIME = 0.01f;
    float ATK_NB_EF_END = 3.94f;
    float ATK_NB_EF_SCALE = 1.0f;
    float ATK_NB_SE_TIME = 1.0f;
    float ATK_NB_RUSH_SPEED = 2.0f;
    float ATK_NB_TUTORIAL = 2.0f;
    float ATK_NB_WIND_WAIT1 = 0.1f;
    float ATK_NB_WIND_WAIT2 = 0.4f;
    float AIM_RATE = 1.0f;
    Obj<TavroEngine::GameObject> m_Wind_Obj;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;
    float m_TargetX = 0;
    float m_TargetZ = 0;
    System::String m_oldName;
    int32_t m_oldLayer = 0;
    int32_t atkB_side = 0;
    Obj<TavroEngine::GameObject> rushEffect;
    float ATK_RS_AIMON_TIME = 3.0f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Wing_L_00Org, m_Wing_bombOrg, m_Wind_00Org, m_Wind_01Org,
        m_Searchlight_00Org, m_Searchlight_01Org, m_Laser_00Org, m_Slash_00Org, m_NearRushAttack_00Org, m_SeObjOrg;

    void preload() override;
    static void unload();
    void Start() override { WingedStart(); }
    void Update() override { ShortUpdate(); }
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override { return Swoop(); }
    IEnumerator ActionTypeNAtkB() override { return Rush(); }
    IEnumerator ActionTypeRestart() override { return ShortRestart(""); }
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime) { CheckAtkRush(curTime, deltaTime); }
    IEnumerator ActionTypeAtkA2();
    IEnumerator ActionTypeAtkB0() { return Searchlight(false); }
    IEnumerator ActionTypeAtkB1() { return Searchlight(true); }
    IEnumerator ActionTypeAtkB2();
    IEnumerator ActionTypeNAtkBEnd() { return RushEnd(); }
    // The rush's checker and end by this class's names (the frame's rush steps through them).
    static constexpr auto kRushCheck = &cBoss024Behaviour::CheckAtkNB;
    static constexpr auto kRushEnd = &cBoss024Behaviour::ActionTypeNAtkBEnd;

    // Far attack B's stage tuning (BOSSVAR_002 to _004; the block's defaults when the first is not above 0).
    void TuneSweep(float life, float sweep, float angle);

    cBossRushFields RushFields() {
        return {ATK_NB_WAIT0,      ATK_NB_WAIT1,     ATK_NB_WAIT2,    ATK_NB_WAIT3,      ATK_NB_WAIT4,
                ATK_NB_WAIT5,      ATK_NB_POS_SPD1,  ATK_NB_POS_Z1,   ATK_NB_POS_Z2,     ATK_NB_POS_Z3,
                ATK_NB_POS_Z4,     ATK_NB_EF_TIME,   ATK_NB_EF_SCALE, ATK_NB_RUSH_SPEED, ATK_NB_TUTORIAL,
                ATK_NB_WIND_WAIT1, ATK_NB_WIND_WAIT2};
    }
    const System::String& SwoopBool() const { return STATE_ATTACK003; }
    const System::String& RushBool() const { return STATE_ATTACK004; }
    static Obj<TavroEngine::GameObject> SwoopWindOrg() { return m_Wind_01Org; }
    static Obj<TavroEngine::GameObject> RushWindOrg() { return m_Wind_00Org; }

    // Sweeps made and searchlights shown, for the trace.
    int32_t m_Sweeps = 0;
    int32_t m_Bombs = 0;

private:
    IEnumerator Searchlight(bool second);
};

class cBoss025Behaviour : public cBossWingedBeastOf<cBoss025Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss025Behaviour, cBossBehaviour)

public:
    using Mark = Tovrin1::Chase::cChaseBullet0252;
    static constexpr bool kLongAim = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type001/";
    static constexpr float ATK_A_POS_Z = 70.0f;
    static constexpr float LARGE_NUM = 10000.0f;
    static constexpr std::array<eStageParamKind, 3> kSwoopVars = {
        eStageParamKind::BOSSVAR_002, eStageParamKind::BOSSVAR_003, eStageParamKind::BOSSVAR_004};
    static constexpr std::array<eStageParamKind, 2> kRushVars = {eStageParamKind::BOSSVAR_010,
                                                                 eStageParamKind::BOSSVAR_011};
    static constexpr eAction kRushAction = eAction::ACTION_NEAR_ATTACK_C;
    static constexpr eStageParamKind kRushKind = eStageParamKind::BOSS_ATTACK_NC;
    static constexpr eStageParamKind kRushDecel = eStageParamKind::BOSS_DECELERATION_NC;

    System::String SE_NAME = u"bo_013001";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK006 = u"Attack006";
    System::String STATE_ATTACK007 = u"Attack007";
    System::String SE_WALLWIND = u"se_chase_garuda_wallwind";
    System::String SE_RISING = u"se_chase_garuda_rising";
    System::String SE_ATK_SIGN = u"se_chase_garuda_atk_sign";
    System::String SE_SWOOP = u"se_chase_garuda_swoop";
    System::String SE_CLAW = u"se_chase_garuda_claw";
    System::String SE_MAGIC_CAST = u"se_magic_cast";
    System::String SE_SIGN_LOOP = u"se_chase_garuda_sign_loop";
    System::String SE_LIGHTNING_LOOP = u"se_chase_garuda_lightning_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_ATTACK101 = u"close_attack001";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_DAMAGE = u"damage";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_WAIT1 = 0.4f;
    float ATK_A_WAIT2 = 1.3f;
    float ATK_A_WIND_WAIT = 0.5f;
    float ATK_A_EF_SPEED0 = 0.5f;
    float ATK_A_EF_SPEED = 5.0f;
    float ATK_A_EF_POSY = 1.0f;
    float ATK_A_TUTORIAL = 1.0f;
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
    float ATK_NB_WAIT1 = 0.43f;
    float ATK_NB_WAIT2 = 0.5f;
    float ATK_NB_EF_XWID = 0.5f;
    float ATK_NB_EF_POSY = 3.5f;
    Ref<System::Array<float>> ATK_NB_EF_WAITS;
    Ref<System::Array<float>> ATK_NB_EF_WAITE;
    float ATK_NB_NOTICE_TIME = 2.0f;
    float ATK_NB_ANGLE_RANGE = 45.0f;
    float ATK_NB_EF_TIME = 2.0f;
    int32_t ATK_NB_ATTACK_COUNT = 2;
    float ATK_NB_AFTER_TIME = 3.0f;
    float ATK_NB_SPEED = 1.0f;
    float ATK_NB_POS_Z1 = 30.0f;
    float ATK_NB_TUTORIAL = 1.0f;
    float ATK_NB_AIMON_TIME = 0.5f;
    float ATK_NB_AIMOFF_TIME = 1.0f;
    float ATK_NB_COOL = 3.0f;
    float ATK_NC_WAIT0 = 0.5f;
    float ATK_NC_WAIT1 = 1.5f;
    float ATK_NC_WAIT2 = 2.0f;
    float ATK_NC_WAIT3 = 2.0f;
    float ATK_NC_WAIT4 = 1.5f;
    float ATK_NC_WAIT5 = 0.5f;
    float ATK_NC_POS_SPD1 = 0.3f;
    float ATK_NC_POS_Z1 = 10.0f;
    float ATK_NC_POS_Z2 = 90.0f;
    float ATK_NC_POS_Z3 = -50.0f;
    float ATK_NC_POS_Z4 = 30.0f;
    float ATK_NC_EF_TIME = 0.01f;
    float ATK_NC_EF_END = 3.94f;
    float ATK_NC_EF_SCALE = 1.0f;
    float ATK_NC_SE_TIME = 1.0f;
    float ATK_NC_RUSH_SPEED = 2.0f;
    float ATK_NC_TUTORIAL = 2.0f;
    float ATK_NC_WIND_WAIT1 = 0.1f;
    float ATK_NC_WIND_WAIT2 = 0.4f;
    float AIM_RATE = 0.7f;
    Obj<TavroEngine::GameObject> m_Wind_Obj;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;
    float m_TargetX = 0;
    float m_TargetZ = 0;
    // m_DistanceMin is the projectile link's: near attack B's closest sideways approach to a striking line.
    Obj<TavroEngine::GameObject> rushEffect;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Aria_Demo_00Org, m_Wind_00Org, m_Slash_00Org, m_NearRushAttack_00Org,
        m_SeObjOrg;
    static inline std::array<Obj<TavroEngine::GameObject>, 4> m_ThunderLine_Org;

    cBoss025Behaviour();
    void preload() override;
    static void unload();
    void Start() override { WingedStart(); }
    void Update() override { ShortUpdate(); }
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeNAtkA() override { return Swoop(); }
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeNAtkC() override { return Rush(); }
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkNC(float& curTime, float deltaTime) { CheckAtkRush(curTime, deltaTime); }
    IEnumerator ActionTypeAtkNA2(float waitTime);
    IEnumerator ActionTypeNAtkCEnd() { return RushEnd(); }
    static constexpr auto kRushCheck = &cBoss025Behaviour::CheckAtkNC;
    static constexpr auto kRushEnd = &cBoss025Behaviour::ActionTypeNAtkCEnd;
    IEnumerator ActionTypeNAtkB1(float waitTime);
    IEnumerator ActionTypeNAtkB2(int32_t idx, TavroEngine::Vector3 pos, TavroEngine::Vector3 ang, float w1, float w2);
    IEnumerator ActionTypeNAtkB3(float waitTime, float val);

    // Near attack B's stage tuning (BOSSVAR_005 to _009; the block's defaults when the first is not above 0).
    void TuneWaves(float p5, float p6, float p7, float p8, float p9);

    cBossRushFields RushFields() {
        return {ATK_NC_WAIT0,      ATK_NC_WAIT1,     ATK_NC_WAIT2,    ATK_NC_WAIT3,      ATK_NC_WAIT4,
                ATK_NC_WAIT5,      ATK_NC_POS_SPD1,  ATK_NC_POS_Z1,   ATK_NC_POS_Z2,     ATK_NC_POS_Z3,
                ATK_NC_POS_Z4,     ATK_NC_EF_TIME,   ATK_NC_EF_SCALE, ATK_NC_RUSH_SPEED, ATK_NC_TUTORIAL,
                ATK_NC_WIND_WAIT1, ATK_NC_WIND_WAIT2};
    }
    const System::String& SwoopBool() const { return STATE_ATTACK007; }
    const System::String& RushBool() const { return STATE_ATTACK005; }
    static Obj<TavroEngine::GameObject> SwoopWindOrg() { return m_Wind_00Org; }
    static Obj<TavroEngine::GameObject> RushWindOrg() { return m_Wind_00Org; }
    void LandingWind(float waitTime) { StartCoroutine(ActionTypeAtkNA2(waitTime)); }

    // Walls and waves made, striking lines placed, for the trace.
    int32_t m_Walls = 0;
    int32_t m_Waves = 0;
    int32_t m_Lines = 0;

private:
    // Far attack A's holds (no dead check) and near attack B's (with it).
    IEnumerator HoldAtkA(float t, float oldX);
    IEnumerator HoldWave(float t);
    float m_ClockA = 0;
};
